// The wave schedule: enemies made inactive when a wave spawns, the groups' timetable with the
// bombers' portals and hand starts, the cleared test, the reward, banner and next wave, and
// the set-up errors that keep a mission from being won.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/combat/Projectile.h"
#include "game/enemies/AirborneEnemy.h"
#include "game/enemies/FadeOutAirborne.h"
#include "game/enemies/IModule.h"
#include "game/enemies/Warp.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/missions/Objective.h"
#include "game/ui/hud/EnemyApproachProgressBars.h"
#include "game/ui/hud/NotificationDisplay.h"
#include "game/ui/hud/WaveCompletedAnimation.h"
#include "game/ui/kit/AnimationKinds.h"
#include "game/ui/kit/ImageAnimator.h"
#include "tests/game/missions/MissionFixture.h"

using namespace game;
using engine::LogLevel;
using engine::Vector3;
using S = ClearAllWavesObjective::WaveState;

namespace {

/// An enemy whose danger the test can take away (a dead one is harmless too); it stays where
/// it is made.
class FakeEnemy : public EnemyBase {
public:
    static void Describe(engine::Fields<FakeEnemy>& f) { f.Base<EnemyBase>(); }
    bool dangerous = true;
    bool isDangerous() const override { return dangerous && EnemyBase::isDangerous(); }

protected:
    std::unique_ptr<IGlobalStatusEffectAggregator> GetGlobalStatusEffectAggregatorInstance() override {
        return nullptr;
    }
};

/// A knocked-off part lying in the scene.
class FakeModule : public engine::Behaviour, public IModule {
public:
    static void Describe(engine::Fields<FakeModule>& f) { f.Base<engine::Behaviour>(); }
    engine::GameObject& sceneObject() const override { return gameObject(); }
    engine::Transform& transform() const override { return Component::transform(); }
    engine::Rigidbody* rigidbody() const override { return nullptr; }
    game::Health* health() const override { return nullptr; }
};

/// A mission of the fixture with templates of a ground enemy, a bomber arriving through a
/// portal, and the heads-up widgets the waves talk to.
struct WaveMission {
    WaveMission() {
        m.types().Register<FakeEnemy>("FakeEnemy");
        m.types().Register<FakeModule>("FakeModule");
        ground = Template("Grunt")->AddComponent<FakeEnemy>();
        ground->gameObject().AddComponent<Health>();
        engine::GameObject* portalObject = Template("Portal");
        portal = portalObject->AddComponent<Warp>();
        portal->SetSpawnDelay(3.0f);
        bomber = Template("Bomber")->AddComponent<AirborneEnemy>();
        bomber->gameObject().AddComponent<Health>();
        // A bomber flies only with its payload, the point it leaves from and its fade-out.
        bomber->gameObject().AddComponent<FadeOutAirborne>();
        engine::GameObject* payload = Template("Payload");
        payload->AddComponent<engine::Rigidbody>();
        bomber->_payloadTemplate = payload->AddComponent<Projectile>();
        bomber->_payloadSpawner =
            &engine::GameObject::Create("PayloadSpawner", &bomber->transform())->transform();
        bomber->_warpTemplate = portal;
        bomber->_warpZOffset = 5.0f;
        auto* line = engine::GameObject::Create("NotificationsTop");
        line->AddComponent<engine::TextLabel>();
        top = line->AddComponent<NotificationDisplay>();
        top->_notifications = &m.notificationAssets;
        m.controller->notificationDisplayTop = top;
        // The banner as the scenes hold it: active, so that its creation hides it at once.
        auto* bannerObject = engine::GameObject::Create("Banner");
        bannerObject->AddComponent<engine::RectTransform>();
        bannerObject->AddComponent<FadeInOut>()->deactivateOnFadedOut = true;
        auto* picture = bannerObject->AddComponent<ImageAnimator>();
        picture->_image = bannerObject->AddComponent<engine::Image>();
        expand._duration = 2.0f;
        picture->_animationConfigurations.emplace_back(&expand);
        banner = bannerObject->AddComponent<WaveCompletedAnimation>();
        spawner = m.AddSpawner("Spawner", Vector3(0, 0, 100), engine::Euler(0, 180, 0));
        m.fade->autoFadeInOnEnable = true;  // back in each preparation stage, as in the scenes
    }
    static engine::GameObject* Template(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        return object;
    }
    /// A wave objective of the waves given as groups of (delay, interval, appearances).
    struct GroupPlan {
        float delay;
        float interval;
        std::vector<EnemyBase*> appearances;
    };
    ClearAllWavesObjective& Waves(const std::vector<std::vector<GroupPlan>>& plan) {
        auto& waves = m.Add<ClearAllWavesObjective>();
        waves.waveCompletedAnimation = banner;
        for (const auto& wavePlan : plan) {
            auto& wave = waves.waves.emplace_back();
            for (const GroupPlan& g : wavePlan) {
                auto& group = wave.groups.emplace_back();
                group.delay = g.delay;
                group.interval = g.interval;
                group.spawner = spawner;
                for (EnemyBase* t : g.appearances) group.appearances.emplace_back().enemyTemplate = t;
            }
        }
        return waves;
    }
    /// Starts the mission and its conflict stage; returns when the current wave has started.
    void StartConflict(ClearAllWavesObjective& waves) {
        if (!m.controller->gameObject().activeSelf()) m.Start();
        // Pressed as a player does: once faded in, again after a warning about build points.
        for (int i = 0; i < 600 && waves.currentWave()->state == S::Spawned; ++i) {
            if (m.controller->missionStage == MissionStage::Preparation &&
                m.fade->fadeStatus == FadeInOutBase::FadeStatus::FadedIn)
                m.controller->OnStartWaveButtonClicked();
            m.tw.Frame();
        }
        ASSERT_NE(waves.currentWave()->state, S::Spawned);
    }
    /// Game seconds since the wave's start at which each appearance of its groups started, by
    /// "group.appearance"; runs `seconds` of frames.
    std::map<std::string, float> StartTimes(ClearAllWavesObjective::Wave& wave, double seconds) {
        std::map<std::string, float> times;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            for (size_t g = 0; g < wave.groups.size(); ++g)
                for (size_t a = 0; a < wave.groups[g].appearances.size(); ++a) {
                    const std::string key = std::to_string(g) + "." + std::to_string(a);
                    if (wave.groups[g].appearances[a].started && !times.contains(key))
                        times[key] = engine::Time::time() - wave._startTime;
                }
            m.tw.Frame();
        }
        return times;
    }

    test::MissionFixture m;
    FakeEnemy* ground = nullptr;
    AirborneEnemy* bomber = nullptr;
    Warp* portal = nullptr;
    NotificationDisplay* top = nullptr;
    ExpandAnimation expand;
    WaveCompletedAnimation* banner = nullptr;
    EnemySpawner* spawner = nullptr;
};

/// Frames are 1/60 s: an appearance starts in the first frame past its due time.
constexpr float kFrameSlack = 1.0f / 60.0f + 1e-4f;

TEST(WavesTest, TheTimetableStartsEachAppearanceAtItsTime) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> groups;  ///< 0 ground, 1 bomber, per group
        std::vector<std::pair<float, float>> delayInterval;
        std::map<std::string, float> expected;  ///< start times after the wave's start
        int inbound;                            ///< bomber notifications
    };
    const std::vector<Case> cases = {
        {"delay 2, interval 3", {{0, 0, 0}}, {{2, 3}}, {{"0.0", 2}, {"0.1", 5}, {"0.2", 8}}, 0},
        {"a bomber's portal holds only the bomber", {{1, 0}}, {{0, 3}}, {{"0.0", 3}, {"0.1", 0}}, 1},
        {"groups run side by side", {{0, 0}, {0}}, {{0, 2}, {4, 3}}, {{"0.0", 0}, {"0.1", 2}, {"1.0", 4}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaveMission w;
        std::vector<WaveMission::GroupPlan> groups;
        for (size_t g = 0; g < c.groups.size(); ++g) {
            WaveMission::GroupPlan plan{c.delayInterval[g].first, c.delayInterval[g].second, {}};
            for (int kind : c.groups[g])
                plan.appearances.push_back(kind == 1 ? static_cast<EnemyBase*>(w.bomber) : w.ground);
            groups.push_back(plan);
        }
        auto& waves = w.Waves({groups});
        w.StartConflict(waves);
        auto& wave = *waves.currentWave();
        const auto times = w.StartTimes(wave, 10.0);
        ASSERT_EQ(times.size(), c.expected.size());
        for (const auto& [key, at] : c.expected) {
            ASSERT_TRUE(times.contains(key)) << key;
            EXPECT_GE(times.at(key), at) << key;
            EXPECT_LT(times.at(key), at + kFrameSlack) << key;
        }
        EXPECT_EQ(wave.state, S::Started);
        EXPECT_EQ(w.top->enqueuedCount(), c.inbound);
        for (auto& group : wave.groups) {
            EXPECT_TRUE(group.allAppearancesStarted);
            EXPECT_EQ(group.appearancesNotStarted, 0);
            for (auto& appearance : group.appearances)
                EXPECT_TRUE(appearance.instance->gameObject().activeSelf());
        }
        if (c.inbound) {
            // The portal opened at the spawner when the bomber was due.
            AirborneEnemy* bomber = wave.groups[0].appearances[0].airborneEnemyInstance.get();
            ASSERT_NE(bomber, nullptr);
            ASSERT_NE(bomber->warpInstance(), nullptr);
            EXPECT_EQ(bomber->warpInstance()->transform().parent(), &w.spawner->transform());
        }
    }
}

TEST(WavesTest, AHandStartPushesNothingBackAndEmptyGroupsHoldNothingUp) {
    WaveMission w;
    w.m.tw.log().ExpectError("There are no appearances in the group.");
    auto& waves = w.Waves({{{0, 3, {w.ground, w.ground, w.ground}}, {1, 3, {}}}, {{0, 3, {}}, {5, 3, {}}}});
    w.m.Start();
    // The second appearance starts by hand before the wave does: the others keep their times.
    waves.currentWave()->groups[0].appearances[1].StartManually();
    EXPECT_TRUE(waves.currentWave()->groups[0].appearances[1].instance->gameObject().activeSelf());
    EXPECT_EQ(waves.currentWave()->groups[0].appearancesStarted, 1);
    w.StartConflict(waves);
    const auto times = w.StartTimes(*waves.currentWave(), 8.0);
    EXPECT_NEAR(times.at("0.0"), 0.0f, kFrameSlack);
    EXPECT_NEAR(times.at("0.2"), 3.0f, kFrameSlack);
    EXPECT_EQ(waves.currentWave()->state, S::Started);
    // An enemy that is gone altogether threatens nothing either.
    auto& first = waves.currentWave()->groups[0].appearances;
    engine::Destroy(&first[0].instance->gameObject());
    for (size_t a = 1; a < first.size(); ++a)
        static_cast<FakeEnemy*>(first[a].instance.get())->dangerous = false;
    w.m.tw.Frame();
    EXPECT_EQ(first[0].instance.get(), nullptr);
    EXPECT_TRUE(waves.currentWave()->Cleared());
    // A wave of empty groups is started and cleared at once.
    w.m.Seconds(4.0);
    ASSERT_EQ(waves.currentWaveIndex(), 1);
    w.StartConflict(waves);
    w.m.tw.Frame();
    EXPECT_EQ(waves.currentWave()->state, S::Started);
    EXPECT_TRUE(waves.currentWave()->Cleared());
}

TEST(WavesTest, TheWaveStartsItsDelayOfGameTimeAfterTheConflictBeganAndAPauseStretchesIt) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused for 2 s" : "running");
        WaveMission w;
        auto& waves = w.Waves({{{0, 3, {w.ground}}}});
        w.m.Start();
        w.m.controller->OnStartWaveButtonClicked();
        for (int i = 0; i < 120 && w.m.controller->missionStage != MissionStage::Conflict; ++i)
            w.m.tw.Frame();
        ASSERT_EQ(w.m.controller->missionStage, MissionStage::Conflict);
        if (paused) {
            TimeController::Pause();
            w.m.Seconds(2.0);
            TimeController::Resume();
        }
        w.m.Seconds(2.9);
        EXPECT_EQ(waves.currentWave()->state, S::Spawned);
        w.m.Seconds(0.15);
        EXPECT_EQ(waves.currentWave()->state, S::Started);
        EXPECT_TRUE(w.m.tw.log().Contains(LogLevel::Info, "StartWave"));
    }
}

TEST(WavesTest, SpawningMakesEveryEnemyInactiveAtItsSpawnerOnItsPath) {
    WaveMission w;
    engine::Random::InitState(7);
    auto& waves = w.Waves({{{0, 3, {w.ground, w.ground, w.ground, w.ground}}, {0, 3, {w.bomber}}}});
    w.m.Start();
    auto& wave = *waves.currentWave();
    EXPECT_EQ(wave.state, S::Spawned);
    EXPECT_TRUE(w.m.tw.log().Contains(LogLevel::Info, "SpawnWave"));
    ASSERT_EQ(w.m.controller->allEnemies.size(), 5u);
    // The spawner faces −z, so its right is −x: ground units scatter along x within 10 units.
    for (auto& appearance : wave.groups[0].appearances) {
        EnemyBase* enemy = appearance.instance.get();
        ASSERT_NE(enemy, nullptr);
        EXPECT_FALSE(enemy->gameObject().activeSelf());
        EXPECT_EQ(enemy->enemySpawner(), w.spawner);
        const Vector3 p = enemy->transform().position();
        EXPECT_LE(std::abs(p.x), 10.0f);
        EXPECT_NEAR(p.z, 100.0f, 1e-3f);
        EXPECT_FALSE(enemy->isLastInWave);
    }
    // The bomber waits behind the spawner (+z here) by half its length (a unit box) and its
    // offset; only it, the last appearance, starts the slow motion.
    auto& last = wave.groups[1].appearances[0];
    EXPECT_TRUE(last.isLastInWave);
    EXPECT_TRUE(last.instance->isLastInWave);
    ASSERT_EQ(last.airborneEnemyInstance.get(), last.instance.get());
    const Vector3 p = last.instance->transform().position();
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.z, 100.0f + 0.5f + 5.0f, 1e-3f);
    // The path lengths run from the spawner through the waypoints.
    EXPECT_FLOAT_EQ(wave.groups[0].waypointsPathTotalLength, 0.0f);
}

TEST(WavesTest, PathLengthsRunFromTheSpawnerThroughTheWaypoints) {
    WaveMission w;
    auto& waves = w.Waves({{{0, 3, {w.ground}}}});
    auto& group = waves.waves[0].groups[0];
    for (const Vector3 at : {Vector3(0, 0, 70), Vector3(40, 0, 40), Vector3(40, 0, 0)}) {
        engine::GameObject* object = engine::GameObject::Create("Waypoint");
        object->transform().SetPosition(at);
        group.waypoints.emplace_back(object->AddComponent<Waypoint>());
    }
    w.m.Start();
    ASSERT_EQ(group.waypointRuntimeInfo.size(), 3u);
    EXPECT_FLOAT_EQ(group.waypointRuntimeInfo[0].previousSegmentsLength, 30.0f);
    EXPECT_FLOAT_EQ(group.waypointRuntimeInfo[0].segmentLength, 50.0f);
    EXPECT_FLOAT_EQ(group.waypointRuntimeInfo[1].previousSegmentsLength, 80.0f);
    EXPECT_FLOAT_EQ(group.waypointRuntimeInfo[1].segmentLength, 40.0f);
    EXPECT_FLOAT_EQ(group.waypointRuntimeInfo[2].previousSegmentsLength, 120.0f);
    EXPECT_FLOAT_EQ(group.waypointRuntimeInfo[2].segmentLength, 0.0f);
    EXPECT_FLOAT_EQ(group.waypointsPathTotalLength, 120.0f);
    EXPECT_EQ(waves.currentWave()->groups[0].appearances[0].instance->waypoints(), group.waypoints);
}

TEST(WavesTest, AClearedWaveRewardsShowsItsBannerAndMakesWayForTheNext) {
    WaveMission w;
    auto& waves = w.Waves({{{0, 3, {w.ground, w.ground}}}, {{0, 3, {w.ground}}}});
    waves.waves[0].energyBudgetReward = 2;
    w.StartConflict(waves);
    w.m.Seconds(3.5);
    auto& first = waves.waves[0];
    ASSERT_EQ(first.state, S::Started);
    // A knocked-off part lying idle goes with the wave; a live one stays.
    engine::GameObject* idlePart = engine::GameObject::Create("Part");
    idlePart->AddComponent<FakeModule>();
    idlePart->SetActive(false);
    engine::GameObject* livePart = engine::GameObject::Create("LivePart");
    livePart->AddComponent<FakeModule>();
    // One enemy out of play (inactive), one still active but harmless (fading out finished).
    auto* gone = static_cast<FakeEnemy*>(first.groups[0].appearances[0].instance.get());
    auto* wreck = static_cast<FakeEnemy*>(first.groups[0].appearances[1].instance.get());
    gone->dangerous = false;
    gone->gameObject().SetActive(false);
    w.m.Seconds(1.0);
    EXPECT_FALSE(first.Cleared());
    wreck->dangerous = false;
    w.m.tw.Frame();
    EXPECT_TRUE(w.m.tw.log().Contains(LogLevel::Info, "WaveCleared"));
    EXPECT_EQ(w.m.controller->remainingEnergyBudget, 2);  // the reward before the banner
    EXPECT_FALSE(w.banner->gameObject().activeSelf());
    // 1.5 s of real time, also while paused.
    TimeController::Pause();
    w.m.Seconds(1.45);
    EXPECT_FALSE(w.banner->gameObject().activeSelf());
    w.m.Seconds(0.1);
    EXPECT_TRUE(w.banner->gameObject().activeSelf());
    EXPECT_EQ(w.banner->text(), "WAVE 1 CLEARED");
    EXPECT_EQ(waves.wavesCleared(), 1);
    // Then 2 s of game time: none pass while paused.
    w.m.Seconds(3.0);
    EXPECT_EQ(waves.currentWaveIndex(), 0);
    TimeController::Resume();
    w.m.Seconds(1.95);
    EXPECT_EQ(waves.currentWaveIndex(), 0);
    EXPECT_EQ(w.m.controller->missionStage, MissionStage::Conflict);
    w.m.Seconds(0.1);
    ASSERT_EQ(waves.currentWaveIndex(), 1);
    EXPECT_EQ(first.state, S::Destroyed);
    EXPECT_EQ(w.m.controller->missionStage, MissionStage::Preparation);
    EXPECT_EQ(waves.currentWave()->state, S::Spawned);
    // The first wave's enemies left the list; the inactive one and the idle part are gone.
    ASSERT_EQ(w.m.controller->allEnemies.size(), 1u);
    EXPECT_EQ(w.m.controller->allEnemies[0].get(),
              waves.currentWave()->groups[0].appearances[0].instance.get());
    EXPECT_EQ(first.groups[0].appearances[0].instance.get(), nullptr);
    EXPECT_NE(first.groups[0].appearances[1].instance.get(), nullptr);
    EXPECT_NE(livePart->GetComponent<FakeModule>(), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<FakeModule>(true).size(), 1u);

    // The last wave is not destroyed; its clearance succeeds 3.5 s later.
    w.StartConflict(waves);
    w.m.Seconds(0.5);
    static_cast<FakeEnemy*>(waves.currentWave()->groups[0].appearances[0].instance.get())->dangerous = false;
    w.m.tw.Frame();
    w.m.Seconds(3.45);
    EXPECT_EQ(waves.status(), ObjectiveStatus::Unresolved);
    w.m.Seconds(0.1);
    EXPECT_EQ(waves.status(), ObjectiveStatus::Success);
    EXPECT_EQ(waves.waves[1].state, S::Started);
    EXPECT_EQ(w.m.controller->allEnemies.size(), 1u);
    EXPECT_EQ(waves.stringOptimized[0] + waves.stringOptimized[1] + waves.stringOptimized[2], "2/2");
}

TEST(WavesTest, TheClearedBannerIsPutAwayWhenTheNextWaveStartsWhateverHeldIt) {
    struct Case {
        const char* name;
        float timeScale;     // from the banner to the next wave's start: a slow motion stretches the hold
        bool displayHidden;  // the gunner display (the banner's parent) off in the preparation
    };
    const Case cases[] = {
        {"at normal speed", 1.0f, false},
        {"in a slow motion", 0.5f, false},
        {"its display hidden mid-hold", 1.0f, true},
        {"its display hidden mid-hold in a slow motion", 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaveMission w;
        // The shipped banner: a 2.5 s expand and a 0.4 s fade hold it 2.14 s of game time, past
        // the 2 s after which the next wave spawns and the preparation begins.
        engine::GameObject* display = engine::GameObject::Create("GunnerDisplay");
        w.banner->transform().SetParent(&display->transform());
        auto& waves = w.Waves({{{0, 3, {w.ground}}}, {{0, 3, {w.ground}}}});
        w.expand._duration = 2.5f;
        w.banner->gameObject().GetComponent<FadeInOut>()->duration = 0.4f;
        w.banner->gameObject().SetActive(true);
        w.banner->OnCreate();  // the hold of the changed animation
        ASSERT_NEAR(w.banner->holdSeconds(), 2.14f, 1e-4f);
        w.m.controller->OnMissionStageChanged.AddListener([&](MissionStage stage) {
            if (c.displayHidden) display->SetActive(stage == MissionStage::Conflict);
        });
        w.StartConflict(waves);
        w.m.Seconds(0.5);
        static_cast<FakeEnemy*>(waves.currentWave()->groups[0].appearances[0].instance.get())->dangerous =
            false;
        w.m.Seconds(1.6);  // the 1.5 s before the banner
        ASSERT_TRUE(w.banner->isShown());
        TimeController::ChangeTimeScale(c.timeScale);
        for (int i = 0; i < 60 * 60 && waves.currentWaveIndex() == 0; ++i) w.m.tw.Frame();
        ASSERT_EQ(waves.currentWaveIndex(), 1);
        EXPECT_TRUE(w.banner->isShown()) << "still held when the preparation begins";
        w.StartConflict(waves);
        EXPECT_FALSE(w.banner->isShown()) << "put away when the next wave starts";
        TimeController::ChangeTimeScale(1.0f);
        w.m.Seconds(5.0);
        EXPECT_FALSE(w.banner->isShown()) << "and it stays away through the wave";
        EXPECT_TRUE(display->activeSelf());
        // The next clearance shows it again, from a fade in.
        static_cast<FakeEnemy*>(waves.currentWave()->groups[0].appearances[0].instance.get())->dangerous =
            false;
        w.m.Seconds(1.6);
        EXPECT_TRUE(w.banner->isShown());
        EXPECT_EQ(w.banner->text(), "WAVE 2 CLEARED");
    }
}

TEST(WavesTest, AnEnemyIsActivatedWhateverTheApproachBarsAndItsOwnStateSay) {
    for (const bool withBars : {false, true}) {
        SCOPED_TRACE(withBars ? "with the approach bars" : "without the approach bars");
        WaveMission w;
        EnemyApproachProgressBars* bars = nullptr;
        if (withBars) {
            // The panel with a bare bar template and a protected structure to listen to.
            auto* bar = engine::GameObject::Create("Bar", &WaveMission::Template("BarHolder")->transform());
            bar->AddComponent<engine::RectTransform>();
            auto* barTemplate = bar->AddComponent<EnemyApproachProgressBar>();
            auto* structures = engine::GameObject::Create("Structures");
            auto* hq = engine::GameObject::Create("HQ", &structures->transform());
            hq->AddComponent<Health>();
            hq->AddComponent<Objective>();
            auto* panel = WaveMission::Template("ApproachBars");
            panel->AddComponent<engine::RectTransform>();
            bars = panel->AddComponent<EnemyApproachProgressBars>();
            bars->_objectivesRoot = &structures->transform();
            bars->_enemyApproachProgressBarTemplate = barTemplate;
            bars->_approachPathColors = {engine::Color(0.94f, 0.33f, 0.25f, 1.0f)};
            panel->SetActive(true);
        }
        auto& waves = w.Waves({{{0, 3, {w.ground, w.ground}}}});
        w.m.Start();
        if (bars) {
            // The preview built one bar for the spawner and gave the spawner its colour.
            ASSERT_EQ(bars->items().size(), 1u);
            EXPECT_EQ(w.spawner->pathColor(), bars->_approachPathColors[0]);
        }
        // An enemy already active when its time comes is reported, and still counts as started.
        auto& second = waves.currentWave()->groups[0].appearances[1];
        second.instance->gameObject().SetActive(true);
        w.m.tw.log().ExpectError("is already active when its appearance starts.");
        w.StartConflict(waves);
        w.m.Seconds(3.5);
        for (auto& appearance : waves.currentWave()->groups[0].appearances) {
            EXPECT_TRUE(appearance.started);
            EXPECT_TRUE(appearance.instance->gameObject().activeSelf());
        }
        if (bars) EXPECT_EQ(bars->items()[0]->enemiesAlive(), 2);
        for (auto& appearance : waves.currentWave()->groups[0].appearances)
            appearance.instance->health()->Kill();
        w.m.Seconds(4.0);
        EXPECT_EQ(waves.status(), ObjectiveStatus::Success);
    }
}

TEST(WavesTest, AWaveThatCannotSpawnIsReportedAndTheObjectiveNeverResolves) {
    struct Case {
        const char* name;
        bool spawner;
        bool enemyTemplate;
        const char* error;
    };
    for (const Case c : {Case{"a group without a spawner", false, true, "Wave '1' Group '0' has no spawner."},
                         Case{"an appearance without a template", true, false,
                              "Wave '1' Group '0' Appearance '1' has no enemy template."}}) {
        SCOPED_TRACE(c.name);
        WaveMission w;
        auto& waves = w.Waves({{{0, 3, {w.ground}}}, {{0, 3, {w.ground, w.ground}}}});
        auto& group = waves.waves[1].groups[0];
        if (!c.spawner) group.spawner = nullptr;
        if (!c.enemyTemplate) group.appearances[1].enemyTemplate = nullptr;
        w.m.tw.log().ExpectError(c.error);
        w.m.Start();
        w.m.Seconds(1.0);
        EXPECT_FALSE(waves.enabled());
        EXPECT_EQ(waves.currentWaveIndex(), -1);
        EXPECT_EQ(waves.status(), ObjectiveStatus::Unresolved);
    }
}

}  // namespace
