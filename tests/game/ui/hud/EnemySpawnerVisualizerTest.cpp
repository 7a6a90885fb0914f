/*
 * Builds a small mission in code, lets a spawner's markers run for a few frames, and checks what
 * they show before and during the conflict. `Spawners` holds the world, the wave groups and the
 * visualizers, and `Markers` adds the canvas and the marker templates that the widget tests need.
 * Groups and marker templates go in before `Start()`, which starts the mission and then switches
 * the visualizers on. From there a test changes `missionStage` or a group's
 * `appearancesNotStarted` by hand, runs frames and reads the targets and widgets back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/serialize/Content.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/RegisterGame.h"
#include "game/controls/ScreenIndicators.h"
#include "game/combat/Health.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/HoverCar.h"
#include "game/ui/hud/EnemySpawnerIndicatorStage1.h"
#include "game/ui/hud/EnemySpawnerIndicatorStage2.h"
#include "game/ui/hud/EnemySpawnerVisualizer.h"
#include "tests/game/missions/MissionFixture.h"

using namespace game;

namespace {

// A mission with one wave objective, spawners A and B with their visualizers (each with its
// two marker targets) and enemy templates.
struct Spawners {
    // Declared first, so the world exists before the constructor creates objects in it and
    // outlives the pointers below, which own nothing.
    test::MissionFixture m;
    std::vector<EnemySpawner*> spawners;
    std::vector<EnemySpawnerVisualizer*> visualizers;
    std::vector<HoverCar*> templates;
    ClearAllWavesObjective* waves = nullptr;

    // `kinds` is the number of distinct enemy templates. Everything is wired here but nothing is
    // started: the marker objects stay inactive until `Start()`, which leaves a test time to add
    // groups and marker templates.
    explicit Spawners(int kinds = 2) {
        engine::RegisterEngine(engine::Content::Of(m.tw.world()).types());  // the grid copies its item
        RegisterGame(engine::Content::Of(m.tw.world()).types());
        m.tw.log().ExpectError("no spawner marker template");  // the visualizers are made here
        auto* holder = engine::GameObject::Create("Templates");
        // Under an inactive parent the templates never run as live enemies; they serve as
        // identities to count by.
        holder->SetActive(false);
        for (int k = 0; k < kinds; ++k) {
            auto* go = engine::GameObject::Create("Kind" + std::to_string(k), &holder->transform());
            go->AddComponent<Health>();
            templates.push_back(go->AddComponent<HoverCar>());
        }
        waves = &m.AddWaves(2);
        for (const char* name : {"SpawnerA", "SpawnerB"}) {
            spawners.push_back(engine::GameObject::Create(name)->AddComponent<EnemySpawner>());
            auto* go = engine::GameObject::Create(std::string(name) + "Marker");
            // Inactive while it is wired, so the visualizer has its targets and its spawner before
            // it first runs.
            go->SetActive(false);
            auto* v = go->AddComponent<EnemySpawnerVisualizer>();
            v->_stage1IndicatorTarget =
                engine::GameObject::Create("Stage1", &go->transform())->AddComponent<ScreenIndicatorTarget>();
            v->_stage2IndicatorTarget =
                engine::GameObject::Create("Stage2", &go->transform())->AddComponent<ScreenIndicatorTarget>();
            // Comes after both targets are set, because choosing a spawner also sets the height
            // offsets of the targets.
            v->SetTargetEnemySpawner(spawners.back());
            visualizers.push_back(v);
        }
    }
    // Adds a group to a wave, with one appearance for each entry of `kinds`, so {0, 0} means two
    // enemies of kind 0. The indices are not checked: wave and spawner are 0 or 1, and a kind must
    // be below the count given to the constructor. The returned reference points into the wave's
    // vector, so another call for the same wave can invalidate it; tests that keep it make a
    // single call.
    ClearAllWavesObjective::Group& Group(int wave, int spawner, std::vector<int> kinds) {
        auto& groups = waves->waves[static_cast<size_t>(wave)].groups;
        // A lone group without a spawner is a placeholder and is dropped by the first call. On the
        // second call the lone group has a spawner, so it stays and the new one joins it.
        if (groups.size() == 1 && !groups[0].spawner) groups.clear();
        ClearAllWavesObjective::Group g;
        g.spawner = spawners[static_cast<size_t>(spawner)];
        for (int k : kinds) {
            ClearAllWavesObjective::Appearance a;
            a.enemyTemplate = templates[static_cast<size_t>(k)];
            g.appearances.push_back(a);
        }
        // No appearance has started yet. Tests lower this number themselves to stand for enemies
        // that have come out.
        g.appearancesNotStarted = static_cast<int>(kinds.size());
        groups.push_back(std::move(g));
        return groups.back();
    }
    // The mission starts before the visualizers are activated, so they find its wave objective in
    // place. The frame gives them one update, after which the preview can be read.
    void Start() {
        m.Start();
        for (auto* v : visualizers) v->gameObject().SetActive(true);
        m.tw.Frame();
    }
    static bool On(const engine::Ref<ScreenIndicatorTarget>& t) { return t->enabled(); }
};

// Spawner A has kind 0 once in its first group and twice in the second, 1 + 2 = 3, and kind 1
// once. Spawner B appears in the second wave alone, so its preview is empty while the first wave
// is the coming one.
TEST(EnemySpawnerVisualizer, ThePreviewCountsEachKindOfTheSpawnersGroups) {
    Spawners s;
    s.Group(0, 0, {0, 1});
    s.Group(0, 0, {0, 0});
    s.Group(1, 1, {1});
    s.Start();
    const auto& icons = s.visualizers[0]->enemyTemplateVsEnemyIcons();
    ASSERT_EQ(icons.size(), 2u) << "the same template in two groups: one icon";
    // An icon refers to the template's game object, not to its `HoverCar` component, and the icons
    // follow the order in which the kinds are first met.
    EXPECT_EQ(icons[0].enemyTemplate.get(), &s.templates[0]->gameObject());
    EXPECT_EQ(icons[0].icon.count, 3);
    EXPECT_EQ(icons[1].icon.count, 1);
    EXPECT_TRUE(Spawners::On(s.visualizers[0]->_stage1IndicatorTarget));
    EXPECT_FALSE(Spawners::On(s.visualizers[0]->_stage2IndicatorTarget));
    EXPECT_TRUE(s.visualizers[1]->enemyTemplateVsEnemyIcons().empty());
    EXPECT_FALSE(Spawners::On(s.visualizers[1]->_stage1IndicatorTarget)) << "not used by the coming wave";
}

TEST(EnemySpawnerVisualizer, DuringTheConflictTheCountOfEnemiesStillToCome) {
    Spawners s;
    auto& group = s.Group(0, 0, {0, 0, 0, 0});
    s.Start();
    // The stage is set directly, with no real wave running, so the count below changes by the
    // test's hand alone.
    s.m.controller->missionStage = MissionStage::Conflict;
    group.appearancesNotStarted = 1;  // three of four have started
    s.m.tw.Frame();
    EXPECT_EQ(s.visualizers[0]->remainingEnemyCount(), 1);
    EXPECT_FALSE(Spawners::On(s.visualizers[0]->_stage1IndicatorTarget));
    EXPECT_TRUE(Spawners::On(s.visualizers[0]->_stage2IndicatorTarget));
    group.appearancesNotStarted = 0;
    s.m.tw.Frame();
    EXPECT_FALSE(Spawners::On(s.visualizers[0]->_stage2IndicatorTarget)) << "released after the last start";
}

// Uses the bare fixture because `Spawners` adds waves in its constructor. The visualizer gets no
// targets and no spawner either, and must still get through its frames with an empty preview.
TEST(EnemySpawnerVisualizer, AMissionWithoutWavesHasNoPreview) {
    test::MissionFixture m;
    m.Start();
    auto* go = engine::GameObject::Create("Marker");
    go->SetActive(false);
    auto* v = go->AddComponent<EnemySpawnerVisualizer>();
    // Announced ahead of the activation, since the error can come from that moment on.
    m.tw.log().ExpectError("_clearAllWavesObjective == null");
    go->SetActive(true);
    m.tw.Frames(2);
    EXPECT_TRUE(v->enemyTemplateVsEnemyIcons().empty());
}

// The markers' root canvas and a marker template of each stage: the preparation widget inside
// the on-screen form (its grid root with a margin of 8, items of 40 x 30), the conflict
// widget's label inside its form.
struct Markers {
    engine::RectTransform* onForm = nullptr;
    engine::RectTransform* offForm = nullptr;
    ScreenIndicator* stage1 = nullptr;
    ScreenIndicator* stage2 = nullptr;

    // Needs a live world, so tests make it after their `Spawners`.
    Markers() {
        auto* root = engine::GameObject::Create("ScreenIndicators");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        root->AddComponent<ScreenIndicators>();
        auto* holder = engine::GameObject::Create("MarkerTemplates");
        holder->SetActive(false);
        auto* one = Rect("Stage1Marker", holder);
        onForm = Rect("OnScreen", one);
        offForm = Rect("OffScreen", one);
        stage1 = one->gameObject().AddComponent<ScreenIndicator>();
        SetForm(*stage1, "_onScreenIndicator", onForm);
        SetForm(*stage1, "_offScreenIndicator", offForm);
        auto* widget = onForm->gameObject().AddComponent<EnemySpawnerIndicatorStage1>();
        auto* items = Rect("Items", onForm);
        // Both anchors and the pivot sit in the top left corner, so cell positions count from
        // there: x grows to the right and y goes negative downwards.
        items->anchorMin = items->anchorMax = {0.0f, 1.0f};
        items->pivot = {0.0f, 1.0f};
        items->sizeDelta = {0.0f, 0.0f};
        items->anchoredPosition = {8.0f, -8.0f};  // the margin p = 8
        auto* itemHolder = Rect("ItemHolder", onForm);
        // The item template is kept beside `Items` and not in it, so the children of `Items` are
        // exactly the copies made for the preview.
        itemHolder->gameObject().SetActive(false);
        auto* item = Rect("Item", itemHolder);
        item->sizeDelta = {40.0f, 30.0f};
        item->gameObject().AddComponent<engine::Image>();
        engine::GameObject::Create("Count", &item->transform())->AddComponent<engine::TextLabel>();
        widget->_itemsRoot = items;
        widget->_itemTemplate = item;
        // With items of 40 x 30 these gaps give a step of 44 from column to column and 32 from row
        // to row.
        widget->_horizontalItemSpacing = 4;
        widget->_verticalItemSpacing = 2;
        auto* two = Rect("Stage2Marker", holder);
        auto* twoForm = Rect("OnScreen", two);
        stage2 = two->gameObject().AddComponent<ScreenIndicator>();
        SetForm(*stage2, "_onScreenIndicator", twoForm);
        twoForm->gameObject().AddComponent<EnemySpawnerIndicatorStage2>();
        engine::GameObject::Create("Count", &twoForm->transform())->AddComponent<engine::TextLabel>();
    }
    static engine::RectTransform* Rect(const char* name, engine::Component* parent) {
        return Rect(name, &parent->gameObject());
    }
    static engine::RectTransform* Rect(const char* name, engine::GameObject* parent) {
        return engine::GameObject::Create(name, &parent->transform())->AddComponent<engine::RectTransform>();
    }
    // Fields set through the reflection, as content does.
    static void SetForm(ScreenIndicator& indicator, const char* name, engine::RectTransform* value) {
        const auto& info = engine::StructInfoOf<ScreenIndicator>();
        info.Find(name)->type->setRef(info.Find(name)->Get(&indicator), value);
    }
    // The live widget of the marker `target` holds.
    template <typename T>
    static T* Widget(const engine::Ref<ScreenIndicatorTarget>& target) {
        ScreenIndicator* marker = target->screenIndicatorInstance();
        return marker ? marker->gameObject().GetComponentInChildren<T>(true) : nullptr;
    }
    // Call it before `Start()`, so that a target already has its template when it first asks for a
    // marker.
    void Give(Spawners& s) {
        for (EnemySpawnerVisualizer* v : s.visualizers) {
            v->_stage1IndicatorTarget->SetScreenIndicatorTemplate(stage1);
            v->_stage2IndicatorTarget->SetScreenIndicatorTemplate(stage2);
        }
    }
};

// A column takes up to three items before the next one begins: with 7 kinds, item 6 lands in
// column 2, row 0. Two kinds stay in one column of two rows.
TEST(EnemySpawnerIndicatorStage1, TheGridFillsColumnsFromTheTopAndSizesTheFormItSitsIn) {
    struct Case {
        int kinds;
        std::vector<std::pair<int, int>> cells;  // (column, row)
        int columns, rows;
    };
    const Case cases[] = {
        {7, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}, 3, 3},
        {2, {{0, 0}, {0, 1}}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kinds);
        Spawners s(c.kinds);
        Markers markers;
        markers.Give(s);
        // One enemy of each kind, so there is one cell for each kind and each count reads 1.
        std::vector<int> all;
        for (int k = 0; k < c.kinds; ++k) all.push_back(k);
        s.Group(0, 0, all);
        s.Start();
        s.m.tw.Frame();  // the widget takes the preview over
        auto* widget = Markers::Widget<EnemySpawnerIndicatorStage1>(s.visualizers[0]->_stage1IndicatorTarget);
        ASSERT_NE(widget, nullptr) << "the marker is borrowed with its widget";
        EXPECT_EQ(widget->enemySpawnerVisualizer(), s.visualizers[0]);
        EXPECT_EQ(widget->screenIndicatorType(), ScreenIndicatorType::OnScreen) << "it sits in the on-screen form";
        const engine::Transform& root = widget->_itemsRoot->transform();
        ASSERT_EQ(root.childCount(), c.kinds);
        for (int i = 0; i < c.kinds; ++i) {
            const auto* cell = root.GetChild(i)->gameObject().GetComponent<engine::RectTransform>();
            EXPECT_FLOAT_EQ(cell->anchoredPosition.x, 44.0f * static_cast<float>(c.cells[static_cast<size_t>(i)].first));
            EXPECT_FLOAT_EQ(cell->anchoredPosition.y, -32.0f * static_cast<float>(c.cells[static_cast<size_t>(i)].second));
            EXPECT_EQ(root.GetChild(i)->gameObject().GetComponentInChildren<engine::TextLabel>()->text, "1");
        }
        const engine::RectTransform* form = widget->screenIndicator()->onScreenIndicator();
        // The margin of 8 counts on both sides, and the gap after the last cell is taken off
        // again. Seven kinds give 16 + 3 * 44 - 4 = 144 by 16 + 3 * 32 - 2 = 110; two kinds give
        // 56 by 78.
        EXPECT_FLOAT_EQ(form->sizeDelta.x, 16.0f + static_cast<float>(c.columns) * 44.0f - 4.0f);
        EXPECT_FLOAT_EQ(form->sizeDelta.y, 16.0f + static_cast<float>(c.rows) * 32.0f - 2.0f);

        // The conflict releases the marker: the widget forgets its spawner.
        s.m.controller->missionStage = MissionStage::Conflict;
        // One frame is enough for the visualizer to switch its target; the second lets the widget
        // follow.
        s.m.tw.Frames(2);
        // `widget` was fetched before the release, so these reads depend on the marker object
        // surviving it.
        EXPECT_EQ(widget->enemySpawnerVisualizer(), nullptr);
        EXPECT_EQ(widget->screenIndicator(), nullptr);
        EXPECT_FALSE(widget->screenIndicatorType().has_value());
    }
}

TEST(EnemySpawnerIndicatorStage2, ShowsTheEnemiesStillToComeInThePathColourAndNeverZero) {
    Spawners s;
    Markers markers;
    markers.Give(s);
    auto& group = s.Group(0, 0, {0, 0, 0, 0});
    s.Start();
    s.spawners[0]->SetPathColor({0.9f, 0.3f, 0.2f, 1.0f});
    s.m.controller->missionStage = MissionStage::Conflict;
    group.appearancesNotStarted = 1;  // three of four have started
    s.m.tw.Frames(2);
    auto* widget = Markers::Widget<EnemySpawnerIndicatorStage2>(s.visualizers[0]->_stage2IndicatorTarget);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->richText()->text, "1");
    EXPECT_EQ(widget->richText()->color, s.spawners[0]->pathColor());
    // Raised from 1 to 3 to show that the label follows the group's number in either direction.
    group.appearancesNotStarted = 3;
    s.m.tw.Frames(2);
    EXPECT_EQ(widget->richText()->text, "3");
    group.appearancesNotStarted = 0;
    s.m.tw.Frames(2);
    EXPECT_EQ(widget->screenIndicator(), nullptr) << "released after the last start";
    EXPECT_EQ(widget->richText()->text, "3") << "not rewritten once released";
}

// Spawner A has no renderer and keeps the defaults: no override, a null renderer and an offset of
// 0. Spawner B has one on an inactive child and passes it on with its own extra offset of 2.5.
TEST(EnemySpawnerVisualizer, TheMarkersStandAboveTheSpawnersOwnModel) {
    Spawners s;
    auto* model = engine::GameObject::Create("Model", &s.spawners[1]->transform());
    model->SetActive(false);
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    s.spawners[1]->_screenIndicatorAdditionalYOffset = 2.5f;
    for (int i = 0; i < 2; ++i) {
        EnemySpawnerVisualizer* v = s.visualizers[static_cast<size_t>(i)];
        // Called again because the constructor's call came before the model and the offset
        // existed. No `Start()` is needed, as the targets are filled in by the call itself.
        v->SetTargetEnemySpawner(s.spawners[static_cast<size_t>(i)]);
        for (const auto& target : {v->_stage1IndicatorTarget, v->_stage2IndicatorTarget}) {
            EXPECT_EQ(target->manualYOffsetOverride(), i == 1) << "a renderer below the spawner, inactive or not";
            EXPECT_EQ(target->manualYOffsetRenderer(), i == 1 ? renderer : nullptr);
            EXPECT_FLOAT_EQ(target->additionalYOffset(), i == 1 ? 2.5f : 0.0f);
        }
    }
}

}  // namespace
