/*
 * Lets a mortar tower built from its shipped template find and shell a standing enemy on its own,
 * with no test code pressing fire. The fixture places ground, enemy and tower; the test then steps
 * frames until a shell exists, checks its target and its steep climb, and goes on stepping until
 * the enemy loses health.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/Health.h"
#include "game/combat/MortarShell.h"
#include "game/combat/Tower.h"
#include "tests/game/combat/CombatRange.h"

using engine::GameObject;
using engine::Vector3;

namespace {

/// The shipped mortar tower on level ground beside a standing enemy 35 m away.
struct MortarTower : ::testing::Test, test::CombatRange {
    MortarTower() {
        Box("Ground", {0, -0.5f, 0}, Vector3(300, 1, 300), "Terrain");
        enemy = GameObject::Create("Enemy");
        // Inactive while its components are added, so that it enters play with its collider,
        // health and tag already set.
        enemy->SetActive(false);
        enemy->tag = "Enemy";
        enemy->layer = engine::LayerMask::NameToLayer("Enemy");
        enemy->transform().SetPosition({10, 1, 33});
        enemy->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2.0f));
        enemy->AddComponent<game::Health>()->maxHealth = 1000.0f;
        enemy->AddComponent<test::StandingEnemy>()->SetEnabled(false);
        enemy->SetActive(true);
        tower = Spawn("MortarTower");
        Frame();
    }
    GameObject* enemy = nullptr;
    GameObject* tower = nullptr;
};

TEST_F(MortarTower, LobsItsShellsHighOntoTheEnemy) {
    const game::Tower* t = tower->GetComponent<game::Tower>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->towerType, game::TowerType::Mortar);
    EXPECT_EQ(t->cost, 1);

    game::MortarShell* shell = nullptr;
    // Polls for up to 300 frames and stops at the first frame in which a shell exists.
    for (int i = 0; i < 5 * 60 && !shell; ++i) {
        Frame();
        for (auto* s : engine::FindObjectsOfType<game::MortarShell>()) shell = s;
    }
    ASSERT_NE(shell, nullptr) << "no shell within 5 s";
    EXPECT_EQ(shell->target.get(), &enemy->transform());
    Frame();
    const Vector3 v = shell->gameObject().GetComponent<engine::Rigidbody>()->velocity();
    const float flat = std::sqrt(v.x * v.x + v.z * v.z);
    EXPECT_GT(v.y, flat) << "a high arc climbs steeper than 45 degrees";

    auto* health = enemy->GetComponent<game::Health>();
    int frames = 0;
    // Ends at the first loss of health or after 1200 frames; the count then serves as the flight
    // time, which must exceed 120 frames.
    for (; frames < 20 * 60 && health->currentHealth() >= health->maxHealth; ++frames) Frame();
    EXPECT_LT(health->currentHealth(), health->maxHealth) << "no shell came down on the enemy within 20 s";
    EXPECT_GT(frames, 2 * 60) << "a lobbed shell is seconds in the air";
}

}  // namespace
