#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/Explosion.h"
#include "game/combat/FireProjectileAbility.h"
#include "game/combat/Grenade.h"
#include "game/combat/Projectile.h"
#include "game/combat/TVMissile.h"
#include "game/shell/foundation/DeactivateAfterTime.h"
#include "game/shell/foundation/ObjectPool.h"
#include "game/shell/foundation/ObjectPoolManager.h"
#include "tests/game/combat/CombatRange.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

struct Lifetime : ::testing::Test, test::CombatRange {};

// A projectile that misses must end on its own, or a long mission keeps every miss in flight
// with its pool instance and its body: gravity brings it down onto the ground, a fuse blows it,
// the camera missile blows when it leaves its flight box, and anything else carries a lifetime.
TEST_F(Lifetime, EveryShippedProjectileTemplateHasAWayToEndWhenItMisses) {
    namespace fs = std::filesystem;
    int projectiles = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(GUNWARD_SOURCE_DIR) / "assets/templates")) {
        const std::string name = entry.path().stem().string();
        GameObject* t = Template(name);
        if (!t || !t->GetComponent<Projectile>()) continue;
        ++projectiles;
        const auto* body = t->GetComponent<engine::Rigidbody>();
        const auto* grenade = t->GetComponent<Grenade>();
        const bool falls = body && body->useGravity();
        const bool fused = grenade && grenade->explosionDelay > 0.0f;
        const bool boxed = t->GetComponent<TVMissile>() != nullptr;
        const auto* lifetime = t->GetComponent<DeactivateAfterTime>();
        EXPECT_TRUE(falls || fused || boxed || lifetime) << name << " flies on forever when it misses";
        if (lifetime) EXPECT_GT(lifetime->seconds - lifetime->delta, 0.0f) << name;
    }
    EXPECT_GE(projectiles, 7)
        << "the shell, rocket, grenade, its cluster, mortar shell, payload, camera missile";
}

// Fired at its shipped launch impulse into the empty sky, a straight-flying projectile lives
// between `seconds` - `delta` and `seconds` + `delta`, then explodes where it is and goes back
// to its pool, from which the next shot takes it again.
TEST_F(Lifetime, AStraightShotIntoTheEmptySkyExplodesAtTheEndOfItsLifetimeAndReturnsToItsPool) {
    struct Case {
        const char* projectile;
        float force;  // the slowest shipped launch of it
    };
    const Case cases[] = {{"Shell", 100.0f}, {"Rocket", 90.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.projectile);
        const std::string name = std::string("Sky") + c.projectile;
        cw.Write("config/SkyCannon.json",
                 R"({"type": "FireProjectileAbilityConfig", "fields": {"cooldown": 0}})");
        WriteTower(name, R"({"type": "Gun", "_gunType": "BasePrimary"})",
                   R"({"type": "FireProjectileAbility", "_config": {"asset": "SkyCannon"},
                       "_barrels": [{"ref": ")" +
                       name + R"(/Slot/Gun/Muzzle"}], "projectile": {"template": ")" + c.projectile +
                       R"("}, "shootForce": )" + std::to_string(c.force) +
                       R"(, "gunfireGfx": {"template": "MuzzleFlash"}})",
                   {"Muzzle"});
        GameObject* tower = Spawn(name, Vector3(0.0f, 50.0f, 0.0f));
        ASSERT_NE(tower, nullptr);
        auto* ability =
            tower->transform().Find("Slot/Gun")->gameObject().GetComponent<FireProjectileAbility>();
        ASSERT_NE(ability, nullptr);

        ability->Activate(ControllerType::Player);
        Frame();
        ability->Deactivate();
        ASSERT_FALSE(ability->projectiles().empty());
        Projectile* shot = ability->projectiles().back().get();
        auto* lifetime = shot->gameObject().GetComponent<DeactivateAfterTime>();
        ASSERT_NE(lifetime, nullptr);
        ASSERT_TRUE(lifetime->isRunning());
        EXPECT_GE(lifetime->timeLeft(), lifetime->seconds - lifetime->delta);
        EXPECT_LE(lifetime->timeLeft(), lifetime->seconds + lifetime->delta);

        const float dt = engine::Time::deltaTime();
        Vector3 last = shot->transform().position();
        float flown = dt;
        while (shot->gameObject().activeSelf() && flown < lifetime->seconds + lifetime->delta + 1.0f) {
            last = shot->transform().position();
            Frame();
            flown += dt;
        }
        EXPECT_FALSE(shot->gameObject().activeSelf()) << "still flying after " << flown << " s";
        EXPECT_GE(flown, lifetime->seconds - lifetime->delta);
        EXPECT_LE(flown, lifetime->seconds + lifetime->delta + 2.0f * dt);
        EXPECT_GT(engine::Distance(last, Vector3(0.0f, 50.0f, 0.0f)),
                  0.9f * c.force * (lifetime->seconds - lifetime->delta))
            << "it flew at its launch speed all along";

        // Its explosion's effect plays in the air where it ended.
        ObjectPool* blasts = ObjectPoolManager::instance().Find(typeid(Explosion), Template("BlastFx"));
        ASSERT_NE(blasts, nullptr);
        bool blastThere = false;
        std::string seen;
        for (const auto& o : blasts->pooledObjects()) {
            if (!o || !o->activeSelf()) continue;
            const Vector3 at = o->transform().position();
            seen +=
                " (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) + ")";
            if (engine::Distance(at, last) < 0.1f * c.force) blastThere = true;
        }
        EXPECT_TRUE(blastThere) << "ended at (" << last.x << ", " << last.y << ", " << last.z
                                << "), blasts at" << seen;

        // Back in its pool: the next shot reuses the same instance with a fresh lifetime.
        ability->ZeroOutCooldowns();
        ability->Activate(ControllerType::Player);
        Frame();
        ability->Deactivate();
        ASSERT_FALSE(ability->projectiles().empty());
        EXPECT_EQ(ability->projectiles().back().get(), shot);
        EXPECT_TRUE(shot->gameObject().activeSelf());
        EXPECT_TRUE(lifetime->isRunning());
        EXPECT_GT(lifetime->timeLeft(), lifetime->seconds - lifetime->delta - dt);
    }
}

}  // namespace
