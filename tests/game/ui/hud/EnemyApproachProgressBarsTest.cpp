/*
 * Checks how far the leading enemy of each spawner is shown to have come, first as plain
 * arithmetic on path records, then on a live panel. The fixture builds spawners, a short path, a
 * bar template and the panel. A test adds groups to the wave, lets the panel build its bars from
 * it, and then starts enemies, which are listed with the panel before they are activated. Bars
 * refresh their data on every fifth frame, so tests step to such a frame before reading the
 * target. Some tests change the global time scale, and the panel has a static instance; both must
 * be reset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/RegisterGame.h"
#include "game/combat/Health.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/HoverCar.h"
#include "game/enemies/Waypoint.h"
#include "game/missions/Objective.h"
#include "game/ui/hud/EnemyApproachProgressBars.h"
#include "tests/support/ContentWorld.h"

using namespace game;
using engine::Vector3;

namespace {

using Group = ClearAllWavesObjective::Group;

// A group whose path records are given directly: (previous, segment) per waypoint.
Group PathGroup(std::vector<std::pair<float, float>> records, float total) {
    Group g;
    // The waypoint pointer stays null because the fraction is computed from the recorded lengths
    // alone.
    for (auto [previous, segment] : records) g.waypointRuntimeInfo.push_back({nullptr, previous, segment});
    g.waypointsPathTotalLength = total;
    return g;
}

// The travelled length is the record's "previous" minus the distance still to go, divided by the
// total less 20 units. In the first case that is (30 - 5) / (120 - 20) = 0.25.
TEST(EnemyApproachProgressBar, TheFractionOfTheFrontEnemy) {
    struct Case {
        const char* name;
        Group group;
        int destination;
        float distance;
        float fraction;
    };
    // A destination past the records counts the last record's segment too: (70 + 50 - 20) / (140 -
    // 20) = 100 / 120. A total of 20 or less would make the divisor zero or negative and gives 1
    // instead. Results below 0 are raised to 0, while those above 1 stay, as in (100 + 0 + 10) /
    // 100 = 1.1.
    const Case cases[] = {
        {"heading for waypoint 0, 5 units from it", PathGroup({{30, 40}, {70, 50}}, 120), 0, 5.0f, 0.25f},
        {"heading for waypoint 2, 10 units from it", PathGroup({{20, 40}, {60, 40}, {100, 20}}, 120), 2, 10.0f,
         0.9f},
        {"behind its spawner's first stretch: never below 0", PathGroup({{30, 40}}, 120), 0, 50.0f, 0.0f},
        {"20 units short of the end: 1, not capped", PathGroup({{100, 0}}, 120), 1, -10.0f, 1.1f},
        {"a path of 20 units: travelled at once", PathGroup({{20, 0}}, 20), 0, 15.0f, 1.0f},
        {"a shorter path: the same, no division by a negative", PathGroup({{5, 0}}, 5), 0, 1.0f, 1.0f},
        {"a destination past the records reads the last", PathGroup({{30, 40}, {70, 50}}, 140), 7, 20.0f,
         100.0f / 120.0f},
        {"no records", PathGroup({}, 120), 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(EnemyApproachProgressBar::ComputeFraction(c.group, c.destination, c.distance), c.fraction, 1e-5);
    }
}

// A mission's approach panel on a canvas, its protected structure, spawners A, B and C, and a
// bar template: a slider with a fill image, a group opacity control, the count label and the
// two blink images. Frames of 0.1 s.
struct Panel {
    test::ContentWorld cw;
    EnemyApproachProgressBars* panel = nullptr;
    EnemyApproachProgressBar* barTemplate = nullptr;
    Health* hq = nullptr;
    std::vector<EnemySpawner*> spawners;
    std::vector<engine::Ref<Waypoint>> path;
    // The bars point at the groups in this wave and do not copy them, so the groups must stay at
    // their addresses while bars exist.
    ClearAllWavesObjective::Wave wave;

    Panel() {
        // Has to be announced before the spawners are created further down.
        cw.log().ExpectError("no spawner marker template");  // spawners outside a mission
        engine::RegisterEngine(cw.types());
        RegisterGame(cw.types());
        auto* objectives = engine::GameObject::Create("Objectives");
        auto* hqObject = engine::GameObject::Create("HQ", &objectives->transform());
        hq = hqObject->AddComponent<Health>();
        hqObject->AddComponent<Objective>();
        for (const char* name : {"SpawnerA", "SpawnerB", "SpawnerC"})
            spawners.push_back(engine::GameObject::Create(name)->AddComponent<EnemySpawner>());
        // Both waypoints lie on the z axis, 40 units apart, which matches the segment of 40 in the
        // first path record. Distances in the tests can therefore be read off z.
        for (float z : {40.0f, 0.0f}) {
            auto* w = engine::GameObject::Create("Waypoint")->AddComponent<Waypoint>();
            w->transform().SetPosition(Vector3(0.0f, 0.0f, z));
            path.emplace_back(w);
        }
        // The template sits under an inactive holder, so that it never runs itself.
        auto* holder = engine::GameObject::Create("Templates");
        holder->SetActive(false);
        auto* bar = engine::GameObject::Create("Bar", &holder->transform());
        // The height of 40 determines the stacking step, the panel height and the sliding speed
        // that the tests expect.
        bar->AddComponent<engine::RectTransform>()->sizeDelta = {300.0f, 40.0f};
        bar->AddComponent<engine::CanvasGroup>();
        auto* sliderObject = engine::GameObject::Create("Slider", &bar->transform());
        sliderObject->AddComponent<engine::RectTransform>();
        auto* slider = sliderObject->AddComponent<engine::Slider>();
        auto* fill = engine::GameObject::Create("Fill", &sliderObject->transform());
        // The fill's rectangle and its Image share one object; the path colour is read from that
        // Image.
        slider->fillRect = fill->AddComponent<engine::RectTransform>();
        fill->AddComponent<engine::Image>();
        barTemplate = bar->AddComponent<EnemyApproachProgressBar>();
        barTemplate->_enemiesAliveText =
            engine::GameObject::Create("Count", &bar->transform())->AddComponent<engine::TextLabel>();
        barTemplate->enemyDamagedImage =
            engine::GameObject::Create("EnemyBlink", &bar->transform())->AddComponent<engine::Image>();
        // Opaque black at rest, so a blink shows as a rise of the red channel from 0.
        barTemplate->enemyDamagedImage->color = {0.0f, 0.0f, 0.0f, 1.0f};
        barTemplate->objectiveDamagedImage =
            engine::GameObject::Create("HqBlink", &bar->transform())->AddComponent<engine::Image>();
        barTemplate->objectiveDamagedImage->color = {0.0f, 0.0f, 0.0f, 1.0f};

        auto* panelObject = engine::GameObject::Create("ApproachBars");
        panelObject->SetActive(false);
        // Starts with no height, so a height found later was set by the panel when it laid out its
        // bars.
        panelObject->AddComponent<engine::RectTransform>()->sizeDelta = {300.0f, 0.0f};
        panel = panelObject->AddComponent<EnemyApproachProgressBars>();
        panel->_objectivesRoot = &objectives->transform();
        panel->_enemyApproachProgressBarTemplate = barTemplate;
        // Two colours for three spawners, so that the third one has to fall back on the last
        // colour.
        panel->_approachPathColors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
        // Activated after the references are set, because a missing objectives root is reported as
        // soon as the component comes alive.
        panelObject->SetActive(true);
        wave.groups.reserve(8);  // the tests keep references to the groups they add
    }
    // Clears the static pointer so that the next test does not find this panel.
    ~Panel() { EnemyApproachProgressBars::instance = nullptr; }

    // A group at spawner `s` with `n` appearances, its path 120 units long.
    Group& AddGroup(int s, int n) {
        Group g;
        g.spawner = spawners[static_cast<size_t>(s)];
        g.appearances.resize(static_cast<size_t>(n));
        // With a total of 70 the divisor is 70 - 20 = 50. An enemy heading for waypoint 0 has
        // travelled 30 minus its distance, so one 10 units away stands at 20 / 50 = 0.4.
        g.waypointRuntimeInfo = {{path[0], 30.0f, 40.0f}, {path[1], 70.0f, 0.0f}};
        g.waypointsPathTotalLength = 70.0f;
        g.appearancesNotStarted = n;
        wave.groups.push_back(std::move(g));
        // The reference stays valid as long as the wave holds no more than the eight groups
        // reserved in the constructor.
        return wave.groups.back();
    }
    // An enemy of group `g`, started as the wave starts it: listed, then activated, at `at`.
    HoverCar* Start(Group& g, Vector3 at, bool activate = true) {
        auto* go = engine::GameObject::Create("Car");
        go->SetActive(false);
        go->AddComponent<Health>();
        auto* car = go->AddComponent<HoverCar>();
        go->transform().SetPosition(at);
        // The car is active briefly so that it can be initialised with its spawner and path, then
        // switched off again, so the panel receives an enemy that is not yet active.
        go->SetActive(true);
        car->Initialize(g.spawner.get(), path);
        go->SetActive(false);
        panel->AddEnemy(g, car);
        // Without activation the enemy stays listed and counted, but it is passed over in the
        // search for the front one.
        if (activate) go->SetActive(true);
        // Keeps the group's books as a running wave would. The flag turns true with the last
        // appearance, and a bar may fade out on an empty list only after that.
        --g.appearancesNotStarted;
        g.allAppearancesStarted = g.appearancesNotStarted == 0;
        return car;
    }
    EnemyApproachProgressBar* bar(size_t i) const { return panel->items()[i].get(); }
    std::string count(size_t i) const { return bar(i)->_enemiesAliveText->text; }
    // Runs frames until the next data frame has been refreshed.
    void ToDataFrame() {
        // Runs at least one frame, so a call made on a data frame goes on to the next one: from
        // frame 10 to frame 15, not back to 10.
        do cw.tw().Frame(0.1);
        while ((engine::Time::frameCount() % 5) != 0);
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 10.0 + 0.5); ++i) cw.tw().Frame(0.1);
    }
};

TEST(EnemyApproachProgressBars, OneBarPerSpawnerInOrderWithThePathColours) {
    Panel p;
    // Spawner A appears twice, with B between. Bars follow the first appearance of each spawner,
    // so four groups make three bars.
    p.AddGroup(0, 1);
    p.AddGroup(1, 1);
    p.AddGroup(0, 2);
    p.AddGroup(2, 1);
    p.panel->VisualizeWave(p.wave);
    ASSERT_EQ(p.panel->items().size(), 3u);
    EXPECT_EQ(p.bar(0)->enemySpawner(), p.spawners[0]);
    EXPECT_EQ(p.bar(0)->enemyGroups().size(), 2u) << "both groups of spawner A, in wave order";
    // Compares addresses: the bar refers to the wave's own group.
    EXPECT_EQ(p.bar(0)->enemyGroups()[1].group, &p.wave.groups[2]);
    EXPECT_EQ(p.bar(1)->enemySpawner(), p.spawners[1]);
    EXPECT_EQ(p.spawners[0]->pathColor(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(p.spawners[1]->pathColor(), engine::Color(0, 1, 0, 1));
    EXPECT_EQ(p.spawners[2]->pathColor(), engine::Color(0, 1, 0, 1)) << "past the colours: the last one";
    EXPECT_EQ(p.bar(2)->fillImage()->color, engine::Color(0, 1, 0, 1));
    // The step is the height of 40 plus a spacing of 20. Three bars and two gaps give 3 * 40 + 2 *
    // 20 = 160 for the panel.
    EXPECT_FLOAT_EQ(p.bar(1)->rectTransform()->anchoredPosition.y, -60.0f) << "stacked down by height + spacing";
    EXPECT_FLOAT_EQ(p.bar(2)->rectTransform()->anchoredPosition.y, -120.0f);
    EXPECT_FLOAT_EQ(p.panel->rectTransform()->sizeDelta.y, 160.0f);
    EXPECT_EQ(p.count(0), "0");

    p.panel->VisualizeWave(p.wave);
    // Gives the destruction of the old bars a frame to finish before counting; leftovers would
    // make six.
    p.cw.tw().Frame(0.1);
    EXPECT_EQ(p.panel->items().size(), 3u) << "the old bars are destroyed, new ones built";
}

TEST(EnemyApproachProgressBars, NoColoursIsASetUpErrorAndTheBarsStayWhite) {
    Panel p;
    // Emptied before the wave is shown, because the colours are handed out while the bars are
    // built.
    p.panel->_approachPathColors.clear();
    p.AddGroup(0, 1);
    p.cw.log().ExpectError("field '_approachPathColors' is empty");
    p.panel->VisualizeWave(p.wave);
    EXPECT_EQ(p.bar(0)->fillImage()->color, engine::Color::white);
}

TEST(EnemyApproachProgressBars, TheFrontEnemyLeadsAndItsDeathDropsTheBarToTheNext) {
    Panel p;
    Group& g = p.AddGroup(0, 4);
    p.panel->VisualizeWave(p.wave);
    // All heading for waypoint 0 at z 40: the nearer one is in front.
    HoverCar* far = p.Start(g, Vector3(0, 0, 90));    // 50 from it: travelled 0
    HoverCar* near = p.Start(g, Vector3(0, 0, 50));   // 10 from it: travelled 20
    HoverCar* tie = p.Start(g, Vector3(0, 0, 30));    // as near, later in the list
    // It stands on waypoint 0 and would lead with 30 travelled if it were active, so choosing
    // another target proves that inactive enemies are skipped.
    HoverCar* idle = p.Start(g, Vector3(0, 0, 40), false);  // spawned, not active: skipped
    EXPECT_EQ(p.count(0), "4");
    p.ToDataFrame();
    EnemyApproachProgressBar* bar = p.bar(0);
    // "near" and "tie" have both travelled 20. The earlier one in the list is kept, so a later
    // enemy must be strictly ahead to take over.
    EXPECT_EQ(bar->target(), near);
    EXPECT_NEAR(bar->absoluteFrontEnemyT(), 20.0f / 50.0f, 1e-5);
    (void)tie;
    (void)idle;
    // The slider creeps toward it at 0.2 a second of game time.
    const float before = bar->slider()->value();
    // One second at this speed covers 0.2, less than the 0.4 the front enemy stands at, so the
    // slider should be moving for the whole interval.
    p.Seconds(1.0);
    EXPECT_NEAR(bar->slider()->value() - before, 0.2f, 1e-4);

    near->health()->Kill();
    p.ToDataFrame();  // the car notices its death in its frame, the bar at its next data frame
    p.ToDataFrame();
    EXPECT_EQ(p.count(0), "3");
    // "tie" leads with 20 over "far" with 0. The inactive car is still counted in the 3 but still
    // cannot be the target.
    EXPECT_EQ(bar->target(), tie) << "the next front enemy";
    const float sliderAtDeath = bar->slider()->value();
    p.Seconds(0.5);
    // The small margin lets a slider that stands still pass as well as one that falls.
    EXPECT_LT(bar->slider()->value(), sliderAtDeath + 1e-6) << "moving toward the new front, never up";
    (void)far;
}

TEST(EnemyApproachProgressBars, PausedSlidersStandStillWhileFadesAndSlidesComplete) {
    Panel p;
    // One appearance, so its group is finished once this enemy is started and dead, and bar A may
    // go. The other two groups have not started and keep their bars.
    Group& a = p.AddGroup(0, 1);
    p.AddGroup(1, 1);
    p.AddGroup(2, 1);
    p.panel->VisualizeWave(p.wave);
    HoverCar* onlyA = p.Start(a, Vector3(0, 0, 50));
    p.ToDataFrame();
    onlyA->health()->Kill();
    // Two data frames, because the first may come before the car has noticed its death.
    p.ToDataFrame();
    p.ToDataFrame();
    engine::Time::SetTimeScale(0.0f);
    const float slider = p.bar(1)->slider()->value();
    p.Seconds(1.2);  // the fade-out of bar A takes 1 s of real time
    EXPECT_TRUE(p.bar(0)->fadedOut());
    EXPECT_FALSE(p.bar(0)->enabled());
    EXPECT_FLOAT_EQ(p.bar(0)->gameObject().GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    // Each remaining bar has 60 units to move at 2 * 40 = 80 units a second, which takes 0.75 s.
    p.Seconds(1.5);  // each slides at twice its height a second of real time
    EXPECT_FLOAT_EQ(p.bar(1)->rectTransform()->anchoredPosition.y, 0.0f) << "into slot 0";
    EXPECT_FLOAT_EQ(p.bar(2)->rectTransform()->anchoredPosition.y, -60.0f) << "into slot 1";
    EXPECT_FLOAT_EQ(p.bar(1)->slider()->value(), slider);
    // The time scale is global and would leave the following tests paused.
    engine::Time::SetTimeScale(1.0f);
}

TEST(EnemyApproachProgressBars, AGroupStillToStartKeepsItsBarWithAnEmptyList) {
    Panel p;
    // Two appearances with one started: the group is not finished, so its empty list must not
    // start the fade-out.
    Group& a = p.AddGroup(0, 2);
    p.panel->VisualizeWave(p.wave);
    HoverCar* first = p.Start(a, Vector3(0, 0, 50));
    first->health()->Kill();
    // Twice the length of a fade-out, so a bar that had wrongly begun to fade would be gone by
    // now.
    p.Seconds(2.0);
    EXPECT_EQ(p.count(0), "0");
    EXPECT_FALSE(p.bar(0)->fadedOut());
    EXPECT_EQ(p.bar(0)->enemyGroups().size(), 1u);
}

TEST(EnemyApproachProgressBars, HitsBlinkAndAClearedBarNoLongerListens) {
    Panel p;
    Group& a = p.AddGroup(0, 2);
    p.panel->VisualizeWave(p.wave);
    HoverCar* car = p.Start(a, Vector3(0, 0, 50));
    p.cw.tw().Frame(0.1);  // the bar's start: it listens to the structure
    EnemyApproachProgressBar* bar = p.bar(0);
    car->health()->Increase({std::nullopt, nullptr, 5.0f});
    // Half-length frames, so that the blink can be read on its way up as well as at its peak.
    p.cw.tw().Frame(0.05);
    EXPECT_EQ(bar->enemyDamagedImage->color, engine::Color(0, 0, 0, 1)) << "a heal does not blink";
    car->health()->Decrease({std::nullopt, nullptr, 5.0f});
    p.cw.tw().Frame(0.05);
    EXPECT_NEAR(bar->enemyDamagedImage->color.r, 0.5f, 0.05f) << "half way up at 0.05 s";
    p.cw.tw().Frame(0.05);
    EXPECT_NEAR(bar->enemyDamagedImage->color.r, 1.0f, 1e-4) << "the peak at 0.1 s";
    // The structure's hit drives the second image; the enemy's blink uses its own.
    p.hq->Decrease({std::nullopt, nullptr, 1.0f});
    p.cw.tw().Frame(0.05);
    EXPECT_GT(bar->objectiveDamagedImage->color.r, 0.3f) << "the structure's blink";

    // The panel clears its bars with the car still listed: a later hit reaches no bar.
    p.panel->ClearItems();
    p.cw.tw().Frame(0.1);
    EXPECT_TRUE(p.panel->items().empty());
    // No value is compared after these hits. The test passes if they and the next frame run
    // through without a cleared bar being reached.
    car->health()->Decrease({std::nullopt, nullptr, 5.0f});
    p.hq->Decrease({std::nullopt, nullptr, 1.0f});
    p.cw.tw().Frame(0.1);
}

TEST(EnemyApproachProgressBars, WithoutObjectivesRootTheBarsNeverBlinkForTheStructure) {
    test::ContentWorld cw;
    auto* go = engine::GameObject::Create("ApproachBars");
    go->AddComponent<engine::RectTransform>();
    // The object is already active, so the error is logged while the component is being added and
    // must be expected before that.
    cw.log().ExpectError("field 'Objectives Root' is NULL. Run the MissionEditor.");
    auto* panel = go->AddComponent<EnemyApproachProgressBars>();
    EXPECT_EQ(panel->objective(), nullptr);
    // Done by hand, since this test does not use the fixture whose destructor would do it.
    EnemyApproachProgressBars::instance = nullptr;
}

}  // namespace
