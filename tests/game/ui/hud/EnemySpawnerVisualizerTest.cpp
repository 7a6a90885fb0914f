#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/serialize/Content.h"
#include "engine/ui/Image.h"
#include "game/RegisterGame.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/combat/Health.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/HoverCar.h"
#include "game/ui/hud/EnemySpawnerIndicatorStage1.h"
#include "game/ui/hud/EnemySpawnerVisualizer.h"
#include "tests/game/missions/MissionFixture.h"

using namespace game;

namespace {

// A mission with one wave objective, spawners A and B with their visualizers (each with its
// two marker targets) and enemy templates.
struct Spawners {
    test::MissionFixture m;
    std::vector<EnemySpawner*> spawners;
    std::vector<EnemySpawnerVisualizer*> visualizers;
    std::vector<HoverCar*> templates;
    ClearAllWavesObjective* waves = nullptr;

    explicit Spawners(int kinds = 2) {
        engine::RegisterEngine(engine::Content::Of(m.tw.world()).types());  // the grid copies its item
        RegisterGame(engine::Content::Of(m.tw.world()).types());
        m.tw.log().ExpectError("no spawner marker template");  // the visualizers are made here
        auto* holder = engine::GameObject::Create("Templates");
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
            go->SetActive(false);
            auto* v = go->AddComponent<EnemySpawnerVisualizer>();
            v->_stage1IndicatorTarget = engine::GameObject::Create("Stage1")->AddComponent<ScreenIndicatorTarget>();
            v->_stage2IndicatorTarget = engine::GameObject::Create("Stage2")->AddComponent<ScreenIndicatorTarget>();
            v->SetTargetEnemySpawner(spawners.back());
            visualizers.push_back(v);
        }
    }
    ClearAllWavesObjective::Group& Group(int wave, int spawner, std::vector<int> kinds) {
        auto& groups = waves->waves[static_cast<size_t>(wave)].groups;
        if (groups.size() == 1 && !groups[0].spawner) groups.clear();
        ClearAllWavesObjective::Group g;
        g.spawner = spawners[static_cast<size_t>(spawner)];
        for (int k : kinds) {
            ClearAllWavesObjective::Appearance a;
            a.enemyTemplate = templates[static_cast<size_t>(k)];
            g.appearances.push_back(a);
        }
        g.appearancesNotStarted = static_cast<int>(kinds.size());
        groups.push_back(std::move(g));
        return groups.back();
    }
    void Start() {
        m.Start();
        for (auto* v : visualizers) v->gameObject().SetActive(true);
        m.tw.Frame();
    }
    static bool On(const engine::Ref<ScreenIndicatorTarget>& t) { return t->enabled(); }
};

TEST(EnemySpawnerVisualizer, ThePreviewCountsEachKindOfTheSpawnersGroups) {
    Spawners s;
    s.Group(0, 0, {0, 1});
    s.Group(0, 0, {0, 0});
    s.Group(1, 1, {1});
    s.Start();
    const auto& icons = s.visualizers[0]->enemyTemplateVsEnemyIcons();
    ASSERT_EQ(icons.size(), 2u) << "the same template in two groups: one icon";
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

TEST(EnemySpawnerVisualizer, AMissionWithoutWavesHasNoPreview) {
    test::MissionFixture m;
    m.Start();
    auto* go = engine::GameObject::Create("Marker");
    go->SetActive(false);
    auto* v = go->AddComponent<EnemySpawnerVisualizer>();
    m.tw.log().ExpectError("_clearAllWavesObjective == null");
    go->SetActive(true);
    m.tw.Frames(2);
    EXPECT_TRUE(v->enemyTemplateVsEnemyIcons().empty());
}

TEST(EnemySpawnerIndicatorStage1, TheGridFillsColumnsFromTheTop) {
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
        std::vector<int> all;
        for (int k = 0; k < c.kinds; ++k) all.push_back(k);
        s.Group(0, 0, all);
        s.Start();
        auto* widgetObject = engine::GameObject::Create("Widget");
        auto* widget = widgetObject->AddComponent<EnemySpawnerIndicatorStage1>();
        auto* root = engine::GameObject::Create("Items", &widgetObject->transform())->AddComponent<engine::RectTransform>();
        root->anchorMin = root->anchorMax = {0.0f, 1.0f};
        root->pivot = {0.0f, 1.0f};
        root->sizeDelta = {0.0f, 0.0f};
        root->anchoredPosition = {8.0f, -8.0f};  // the margin p = 8
        auto* holder = engine::GameObject::Create("ItemHolder");
        holder->SetActive(false);
        auto* item = engine::GameObject::Create("Item", &holder->transform())->AddComponent<engine::RectTransform>();
        item->sizeDelta = {40.0f, 30.0f};
        item->gameObject().AddComponent<engine::Image>();
        engine::GameObject::Create("Count", &item->transform())->AddComponent<engine::TextLabel>();
        widget->_itemsRoot = root;
        widget->_itemTemplate = item;
        widget->_horizontalItemSpacing = 4;
        widget->_verticalItemSpacing = 2;
        auto* marker = engine::GameObject::Create("Marker")->AddComponent<engine::RectTransform>();
        widget->Refresh(*s.visualizers[0], *marker);
        ASSERT_EQ(root->transform().childCount(), c.kinds);
        for (int i = 0; i < c.kinds; ++i) {
            const auto* cell = root->transform().GetChild(i)->gameObject().GetComponent<engine::RectTransform>();
            EXPECT_FLOAT_EQ(cell->anchoredPosition.x, 44.0f * static_cast<float>(c.cells[static_cast<size_t>(i)].first));
            EXPECT_FLOAT_EQ(cell->anchoredPosition.y, -32.0f * static_cast<float>(c.cells[static_cast<size_t>(i)].second));
            EXPECT_EQ(root->transform().GetChild(i)->gameObject().GetComponentInChildren<engine::TextLabel>()->text, "1");
        }
        EXPECT_FLOAT_EQ(marker->sizeDelta.x, 16.0f + static_cast<float>(c.columns) * 44.0f - 4.0f);
        EXPECT_FLOAT_EQ(marker->sizeDelta.y, 16.0f + static_cast<float>(c.rows) * 32.0f - 2.0f);
    }
}

}  // namespace
