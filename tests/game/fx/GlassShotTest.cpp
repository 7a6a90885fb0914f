// A shell against the shipped glass pane: too fast and the pane too thin for the simulation
// to see them touch, the shell's sweep tells the pane of the crossing once, before the shell
// explodes; the pane breaks only when the shell is faster than its threshold.

#include <gtest/gtest.h>

#include "game/combat/FireProjectileAbility.h"
#include "game/combat/Projectile.h"
#include "game/fx/BreakableSurface.h"
#include "tests/game/combat/CombatRange.h"

namespace {

using engine::GameObject;
using engine::Vector3;

struct GlassShot : ::testing::Test, test::CombatRange {
    GlassShot() {
        cw.Write("config/RangeCannon.json",
                 R"({"type": "FireProjectileAbilityConfig", "fields": {"cooldown": 1}})");
        cw.Write("templates/GlassShell.json",
                 R"({"name": "GlassShell", "layer": "Fast Moving", "components": [
            {"type": "Rigidbody", "mass": 1, "useGravity": false},
            {"type": "SphereCollider", "radius": 0.05},
            {"type": "FastNarrowVirtualCollider"},
            {"type": "Projectile", "explosionTemplate": {"template": "SmallExplosion"}, "ricochetChance": 0}]})");
    }
    // A gun at the origin firing 1 kg shells along +Z at `speed`.
    game::FireProjectileAbility* Gun(float speed) {
        const std::string name = "GlassTower" + std::to_string(speed);
        WriteTower(name, R"({"type": "Gun", "_gunType": "BasePrimary"})",
                   R"({"type": "FireProjectileAbility", "_config": {"asset": "RangeCannon"},
                       "_barrels": [{"ref": ")" +
                       name +
                       R"(/Slot/Gun/Muzzle"}], "projectile": {"template": "GlassShell"}, "shootForce": )" +
                       std::to_string(speed) + R"(, "gunfireGfx": {"template": "MuzzleFlash"}})",
                   {"Muzzle"});
        GameObject* tower = Spawn(name);
        return tower ? tower->transform()
                           .Find("Slot/Gun")
                           ->gameObject()
                           .GetComponent<game::FireProjectileAbility>()
                     : nullptr;
    }
};

TEST_F(GlassShot, AShellFasterThanTheThresholdBreaksThePaneOnce) {
    struct Case {
        float speed;
        bool breaks;
    };
    for (const Case c : {Case{40.0f, false}, Case{100.0f, true}}) {
        SCOPED_TRACE(c.speed);
        cw.log().Clear();
        GameObject* pane = Spawn("GlassPane", Vector3(0, 0, 30));
        ASSERT_NE(pane, nullptr);
        auto* surface = pane->GetComponent<game::BreakableSurface>();
        const engine::Ref<game::BreakableSurface> watched = surface;
        Frame();  // the slab is built
        game::FireProjectileAbility* gun = Gun(c.speed);
        ASSERT_NE(gun, nullptr);
        gun->ZeroOutCooldowns();
        gun->Activate(game::ControllerType::Player);
        Frame();
        gun->Deactivate();
        ASSERT_FALSE(gun->projectiles().empty());
        game::Projectile* shell = gun->projectiles().back().get();
        for (int i = 0; i < 90 && shell->gameObject().activeSelf(); ++i) Frame();
        EXPECT_FALSE(shell->gameObject().activeSelf()) << "the shell exploded on the pane";
        int breaks = 0;
        for (const auto& r : cw.log().records()) breaks += r.message.find("broke into") != std::string::npos;
        EXPECT_EQ(breaks, c.breaks ? 1 : 0);
        EXPECT_EQ(!watched, c.breaks) << "a broken pane goes; an unbroken one stays";
        if (watched) engine::Destroy(pane);
        Frames(2);
    }
}

}  // namespace
