// The first mission, asked for from the campaign map as its start button does, by a later world
// of the process: it plays as it did in the first world, frame for frame (cars, shells, towers,
// health, the random stream), when it is asked for on the same frame with the frame load
// balancers' counters where a fresh process has them. So nothing else that outlives a world
// (caches by name or type, pools, ids, statics of the engine or the game) changes play.
//
// Those counters are kept for the whole run on purpose, one per balanced type: the towers'
// line-of-sight and the enemies' ground checks fall on frames by the global frame count and a
// slot from the counter, so a counter left by an earlier mission shifts every such check of the
// next one by the same few frames, exactly as asking for the mission a few frames later does. The
// same goes for the clocks, read as floats: a delay measured thirty seconds into the run may end
// a frame apart from the same delay at its start. A player meets both on every play, the first
// included, since they depend on how long the map was open.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/combat/CompoundGun.h"
#include "game/combat/Health.h"
#include "game/enemies/EnemyBase.h"
#include "game/missions/MissionController.h"
#include "tests/game/ui/ShippedGameRun.h"

namespace {

struct Entry {
    std::string name;
    engine::Vector3 position;
    float health;
};
using Digest = std::vector<Entry>;

bool Same(const Entry& a, const Entry& b) {
    return a.name == b.name && std::memcmp(&a.position, &b.position, sizeof(a.position)) == 0 &&
           std::memcmp(&a.health, &b.health, sizeof(a.health)) == 0;
}

Digest Take(engine::World& world) {
    Digest d;
    const engine::Random::State s = engine::Random::state();
    d.push_back({"random " + std::to_string(s.s0) + " " + std::to_string(s.s1) + " " + std::to_string(s.s2) +
                     " " + std::to_string(s.s3),
                 {},
                 0.0f});
    world.ForEachObject([&](engine::GameObject& go) {
        if (!go.activeInHierarchy()) return;
        const auto* health = go.GetComponent<game::Health>();
        d.push_back({go.name, go.transform().position(), health ? health->currentHealth() : -1.0f});
    });
    return d;
}

// What a button press at `path` (root object, then the path below it) does.
void Press(const std::string& path) {
    const size_t slash = path.find('/');
    engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
    ASSERT_NE(root, nullptr) << path;
    engine::Transform* t = root->transform().Find(path.substr(slash + 1));
    ASSERT_NE(t, nullptr) << path;
    auto* button = t->gameObject().GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    button->Press();
}

struct Play {
    int64_t asked = 0;       // the frame count when the load was asked for
    double askedTime = 0.0;  // and the game clock
    int gunSlots = 0;        // the balancers' counters then
    int enemySlots = 0;
    int64_t loadFrames = 0;
    std::vector<Digest> frames;
};

// From the map: into the first mission, two cannons bought, the wave's start pressed, then
// `frames` of play with the random stream seeded at the mission's first frame.
Play PlayFirstMission(test::ShippedGameRun& run, int frames) {
    Play play;
    play.asked = engine::Time::frameCount();
    play.askedTime = run.cw.world().clock().time;
    play.gunSlots = game::FrameLoadBalancer<game::CompoundGun>::Current;
    play.enemySlots = game::FrameLoadBalancer<game::EnemyBase>::Current;
    run.Load("mission_01");
    play.loadFrames = engine::Time::frameCount() - play.asked;
    engine::Random::InitState(7);
    const std::vector<std::pair<int, std::string>> presses = {
        {46, "ScreenIndicators/BuildMarker/BuildPoint1/Build"},
        {76, "BuildMenu/Area/Cannon"},
        {96, "ScreenIndicators/BuildMarker/BuildPoint3/Build"},
        {126, "BuildMenu/Area/Cannon"},
        {200, "CanvasStage1/StartWaveButton"},
    };
    size_t next = 0;
    for (int f = 0; f < frames; ++f) {
        if (next < presses.size() && presses[next].first == f) Press(presses[next++].second);
        run.cw.tw().Frame();
        play.frames.push_back(Take(run.cw.world()));
    }
    return play;
}

void ExpectSamePlay(const Play& fresh, const Play& replay) {
    for (size_t f = 0; f < fresh.frames.size(); ++f) {
        const Digest& a = fresh.frames[f];
        const Digest& b = replay.frames[f];
        const size_t n = std::min(a.size(), b.size());
        size_t i = 0;
        while (i < n && Same(a[i], b[i])) ++i;
        if (i == n && a.size() == b.size()) continue;
        std::ostringstream why;
        why << "frame " << f << " of the mission: " << a.size() << " objects fresh, " << b.size()
            << " replayed";
        if (i < n)
            why << "; first difference '" << a[i].name << "' at (" << a[i].position.x << ", "
                << a[i].position.y << ", " << a[i].position.z << ") health " << a[i].health << " vs '"
                << b[i].name << "' at (" << b[i].position.x << ", " << b[i].position.y << ", "
                << b[i].position.z << ") health " << b[i].health;
        FAIL() << why.str();
    }
}

Play FirstPlayAskedOn(int64_t frame, int gunSlots, int enemySlots, int frames) {
    test::ShippedGameRun run;
    while (engine::Time::frameCount() < frame) run.cw.tw().Frame();
    EXPECT_EQ(engine::Time::frameCount(), frame) << "the boot took longer than the frame asked for";
    game::FrameLoadBalancer<game::CompoundGun>::Current = gunSlots;
    game::FrameLoadBalancer<game::EnemyBase>::Current = enemySlots;
    Play play = PlayFirstMission(run, frames);
    EXPECT_EQ(game::MissionController::instance->missionStage, game::MissionStage::Conflict);
    // The play reached the fight: cars were hit.
    int hurt = 0;
    for (game::EnemyBase* enemy : engine::FindObjectsOfType<game::EnemyBase>())
        if (auto* health = enemy->gameObject().GetComponent<game::Health>();
            health && health->currentHealth() < health->maxHealth)
            ++hurt;
    EXPECT_GT(hurt, 0);
    return play;
}

constexpr int kFrames = 1800;  // the preparation, then the first cars under the towers' fire

TEST(MissionReplay, TheFirstMissionInALaterWorldOfTheProcessPlaysAsInTheFirstWhenAskedForOnTheSameFrame) {
    const Play first = FirstPlayAskedOn(120, 0, 0, kFrames);
    const Play later = FirstPlayAskedOn(first.asked, 0, 0, kFrames);
    ASSERT_EQ(later.askedTime, first.askedTime);
    ASSERT_EQ(later.loadFrames, first.loadFrames) << "the load took another number of frames";
    ExpectSamePlay(later, first);
}

}  // namespace
