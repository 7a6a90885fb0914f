/*
 * Checks explosions by igniting pooled instances beside boxes that carry health, then reading the
 * health lost, the calls made, the push and the statistics. A test places its targets, takes an
 * explosion by template name, calls Ignite and asserts straight away without stepping a frame, so
 * damage must be applied before Ignite returns. Tests that ignite more than once destroy the old
 * target, place the targets out of each other's reach, or add up the damage on purpose. Shot ids
 * from the accuracy statistic go into Ignite, which ties hits to shots.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/Explosion.h"
#include "game/enemies/EnemyBase.h"
#include "game/shell/foundation/ObjectPoolManager.h"
#include "tests/game/combat/CombatRange.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

class BomberRecord : public EnemyBase {
public:
    std::unique_ptr<IGlobalStatusEffectAggregator> GetGlobalStatusEffectAggregatorInstance() override { return nullptr; }
};

struct Blast : ::testing::Test, test::CombatRange {
    Blast() {
        // The damage of 2.5 is a tie on purpose: rounding half to even gives 2, where rounding
        // half up would give 3.
        cw.Write("templates/ObjectiveBlast.json",
                 R"({"name": "ObjectiveBlast", "layer": "Explosion", "components": [
            {"type": "Explosion", "explosionGfx": {"template": "BlastFx"}, "damage": 2.5, "radius": 3,
             "damageObjectives": true}]})");
        cw.Write("templates/ForceBlast.json", R"({"name": "ForceBlast", "layer": "Explosion", "components": [
            {"type": "Explosion", "explosionGfx": {"template": "BlastFx"}, "damage": 5, "radius": 0,
             "explosionForce": 10}]})");
    }
    // The fixed type key makes every call for one template draw from the same pool, so an
    // explosion that has finished can be handed out again. Gives null if the pool yields no
    // object.
    Explosion* Take(const char* name, const Vector3& at = Vector3(0.0f)) {
        GameObject* go =
            ObjectPoolManager::Get(typeid(Blast), Template(name), at, engine::Quaternion(1, 0, 0, 0));
        return go ? go->GetComponent<Explosion>() : nullptr;
    }
    /// Every offset a health is asked for, vetoed or not (the hook lets each through).
    std::vector<float>& Calls(GameObject* go) {
        // Each list has its own heap allocation, so the pointer held by the hook and the reference
        // returned here stay valid when _calls grows and moves its elements.
        auto& calls = _calls.emplace_back(std::make_unique<std::vector<float>>());
        go->GetComponent<Health>()->SetValidateOffsetFunc(
            [list = calls.get()](Health&, const HealthOffsetInfo& info) {
                list->push_back(info.value);
                return true;
            });
        return *calls;
    }
    static float HealthOf(GameObject* go) { return go->GetComponent<Health>()->currentHealth(); }

private:
    std::vector<std::unique_ptr<std::vector<float>>> _calls;
};

// SmallExplosion: 5 at the centre, radius 3. Distances are to the nearest face of 1 m boxes.
TEST_F(Blast, FalloffTable) {
    struct Row {
        const char* name;
        Vector3 boxAt;
        bool directImpact;
        float damage;
    };
    // Positions are box centres, so the near face lies 0.5 closer. A centre at 2.0 puts the face
    // at 1.5, and 5 * (1 - 1.5 / 3) = 2.5. The first row's face is at 2.0, where falloff alone
    // would give about 1.67; the full 5 shows that a direct impact skips falloff.
    const Row rows[] = {
        {"the direct-impact collider, 2 m away", {0, 0, 2.5f}, true, 5.0f},
        {"bounds holding the point", {0, 0, 0.2f}, false, 5.0f},
        {"half the radius", {0, 0, 2.0f}, false, 2.5f},
        {"at the radius", {0, 0, 3.5f}, false, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameObject* target = Box("Target", row.boxAt, Vector3(1.0f), "Enemy", 100.0f);
        auto& calls = Calls(target);
        Take("SmallExplosion")
            ->Ignite({0, 0, 0}, engine::Quaternion(1, 0, 0, 0), nullptr,
                     row.directImpact ? target->GetComponent<engine::Collider>() : nullptr,
                     GunType::BaseSecondary, nullptr, statistics().accuracy.OnFire());
        // This holds for the row at the radius too: its health is called although it loses
        // nothing.
        ASSERT_EQ(calls.size(), 1u) << "every health in the sphere is called once";
        EXPECT_NEAR(100.0f - HealthOf(target), row.damage, 1e-4f);
        // Destroyed at once, because the next row's explosion goes off at the same point and would
        // reach this box as well.
        engine::DestroyImmediate(target);
    }
    // Three hits of four shots: the one at the radius did nothing.
    EXPECT_FLOAT_EQ(statistics().accuracy.GetValueRaw(), 0.75f);
}

TEST_F(Blast, ABodyOfSeveralCollidersIsDamagedOnceAtItsNearestAndPushedOnce) {
    auto body = [&](const char* name, float x, std::initializer_list<float> faces) {
        GameObject* root = GameObject::Create(name);
        // Kept inactive until layer, health, body and colliders are in place, so that everything
        // starts with its final values.
        root->SetActive(false);
        root->layer = engine::LayerMask::NameToLayer("Enemy");
        root->transform().SetPosition({x, 0, 0});
        root->AddComponent<Health>()->maxHealth = 100.0f;
        auto* rb = root->AddComponent<engine::Rigidbody>();
        rb->SetUseGravity(false);
        for (float face : faces) {
            GameObject* part = GameObject::Create("Part", &root->transform());
            part->layer = root->layer;
            // The part's centre sits half a box behind the requested face distance.
            part->transform().SetLocalPosition({0, 0, face + 0.5f});
            part->AddComponent<engine::BoxCollider>();
        }
        root->SetActive(true);
        // Pins the same centre of mass for three colliders as for one, so the two velocities can
        // be compared.
        rb->SetCenterOfMass({0, 0, 2.0f});
        return root;
    };
    GameObject* three = body("Three", 0.0f, {1.5f, 2.0f, 2.4f});
    auto& calls = Calls(three);
    Take("SmallExplosion")
        ->Ignite({0, 0, 0}, engine::Quaternion(1, 0, 0, 0), nullptr, nullptr, std::nullopt, nullptr, -1);
    ASSERT_EQ(calls.size(), 1u);
    // Only the nearest face, at 1.5, counts. Adding the faces at 2.0 and 2.4 would give about 2.5
    // + 1.67 + 1.0 = 5.17.
    EXPECT_NEAR(100.0f - HealthOf(three), 2.5f, 1e-4f);
    const Vector3 pushed = three->GetComponent<engine::Rigidbody>()->velocity();
    engine::DestroyImmediate(three);

    GameObject* one = body("One", 0.0f, {1.5f});
    Take("SmallExplosion")
        ->Ignite({0, 0, 0}, engine::Quaternion(1, 0, 0, 0), nullptr, nullptr, std::nullopt, nullptr, -1);
    const Vector3 once = one->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_GT(glm::length(once), 0.0f);
    EXPECT_NEAR(glm::length(pushed - once), 0.0f, 1e-4f) << "one impulse, however many colliders";
}

TEST_F(Blast, ObjectiveDamageIsRoundedHalfToEvenFlatAndNeverAHit) {
    // The near face is at 1.9, where falloff would leave about 0.92 of the 2.5. A loss of 2
    // therefore shows that distance plays no part.
    GameObject* objective = Box("Objective", {0, 0, 2.4f}, Vector3(1.0f), "Objective", 10.0f);
    GameObject* enemy = Box("Enemy", {0, 0, -2.0f}, Vector3(1.0f), "Enemy", 10.0f);
    Take("ObjectiveBlast")
        ->Ignite({0, 0, 0}, engine::Quaternion(1, 0, 0, 0), nullptr, nullptr, std::nullopt, nullptr,
                 statistics().accuracy.OnFire());
    EXPECT_FLOAT_EQ(HealthOf(objective), 8.0f) << "2.5 rounds to 2, at any distance";
    EXPECT_FLOAT_EQ(HealthOf(enemy), 10.0f) << "an enemy's explosion spares enemies";
    EXPECT_FLOAT_EQ(statistics().accuracy.GetValueRaw(), 0.0f);
}

// Radius 0 runs only for the force: no distance can be weighed against it, so no damage,
// but the health is still called and the body pushed.
TEST_F(Blast, ARadiusOfZeroPushesAndDamagesNothing) {
    // The box spans z from -1 to 1, so the ignition at z = -0.5 is inside it but behind its
    // centre, and the push goes towards +z.
    GameObject* target = Box("Target", {0, 0, 0}, Vector3(2.0f), "Enemy", 10.0f);
    target->SetActive(false);
    target->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    target->SetActive(true);
    auto& calls = Calls(target);
    Take("ForceBlast")
        ->Ignite({0, 0, -0.5f}, engine::Quaternion(1, 0, 0, 0), nullptr,
                 target->GetComponent<engine::Collider>(), std::nullopt, nullptr, -1);
    ASSERT_EQ(calls.size(), 1u);
    // An exact comparison, which also fails on NaN, the result a 0 / 0 falloff would give.
    EXPECT_EQ(calls[0], 0.0f);
    EXPECT_FLOAT_EQ(HealthOf(target), 10.0f);
    EXPECT_GT(target->GetComponent<engine::Rigidbody>()->velocity().z, 0.0f);
}

TEST_F(Blast, AnOverwrittenDamageLastsOneIgnition) {
    GameObject* target = Box("Target", {0, 0, 0}, Vector3(1.0f), "Enemy", 100.0f);
    Explosion* e = Take("SmallExplosion");
    // Changes the pooled instance itself. The losses are 1 and then the template's 5, so health
    // goes 100, 99, 94.
    e->damage = 1.0f;
    e->Ignite({0, 0, 0}, engine::Quaternion(1, 0, 0, 0), nullptr, nullptr, std::nullopt, nullptr, -1);
    EXPECT_FLOAT_EQ(HealthOf(target), 99.0f);
    Explosion* again = Take("SmallExplosion");
    EXPECT_EQ(again, e) << "the same pooled explosion";
    again->Ignite({0, 0, 0}, engine::Quaternion(1, 0, 0, 0), nullptr, nullptr, std::nullopt, nullptr, -1);
    EXPECT_FLOAT_EQ(HealthOf(target), 94.0f);
}

TEST_F(Blast, AnExplodingMediumBomberCountsTheEnemiesItKills) {
    // The causing bomber only has to name its kind: it stays an inactive record here.
    GameObject* bomberObject = GameObject::Create("Bomber");
    bomberObject->SetActive(false);
    bomberObject->AddComponent<BomberRecord>()->_enemyType = EnemyType::MediumBomber;
    // The outer victims' nearest corners are about 1.77 away, which leaves about 2.05 damage,
    // enough for 1 health. The survivor is hit as well but must not be counted.
    for (float x : {-1.5f, 1.5f, 0.0f}) Box("Victim", {x, 0, 1.5f}, Vector3(0.5f), "Enemy", 1.0f);
    Box("Survivor", {0, 0, -1.5f}, Vector3(0.5f), "Enemy", 100.0f);
    Take("SmallExplosion")
        ->Ignite({0, 0, 0}, engine::Quaternion(1, 0, 0, 0), nullptr, nullptr, std::nullopt,
                 bomberObject->GetComponent<EnemyBase>(), -1);
    EXPECT_EQ(statistics().enemiesKilledByKillingBomber.GetValueRaw(), 3u)
        << "the dead bomber is not counted";
}

// A health handler that ignites another explosion: that one waits until the first has
// finished with the shared buffers, then runs in full.
TEST_F(Blast, AnIgnitionFromInsideADamageStepRunsWhenThatStepEnds) {
    GameObject* first = Box("First", {0, 0, 1}, Vector3(1.0f), "Enemy", 100.0f);
    // At 20 m it is far outside the first explosion's radius of 3, so any loss here comes from the
    // nested one.
    GameObject* second = Box("Second", {20, 0, 0}, Vector3(1.0f), "Enemy", 100.0f);
    size_t pendingInside = 0;
    first->GetComponent<Health>()->onCurrentHealthChanged().AddListener([&](HealthOffsetInfo) {
        // Keeps a further health change from igniting yet another explosion once one has been
        // queued.
        if (pendingInside) return;
        Take("SmallExplosion", {20, 0, 0})
            ->Ignite({20, 0, 0}, engine::Quaternion(1, 0, 0, 0), nullptr, nullptr, std::nullopt, nullptr, -1);
        // Read while the outer damage step is still running: 1 means the nested ignition was
        // queued, not run on the spot.
        pendingInside = Explosion::pendingIgnitionCount();
    });
    Take("SmallExplosion")
        ->Ignite({0, 0, 0}, engine::Quaternion(1, 0, 0, 0), nullptr, nullptr, std::nullopt, nullptr, -1);
    EXPECT_EQ(pendingInside, 1u);
    EXPECT_LT(HealthOf(first), 100.0f);
    EXPECT_FLOAT_EQ(HealthOf(second), 95.0f) << "the nested explosion ran after the first";
    // The queue is empty as soon as the outer Ignite returns, with no frame in between.
    EXPECT_EQ(Explosion::pendingIgnitionCount(), 0u);
}

}  // namespace
