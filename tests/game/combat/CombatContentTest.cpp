/*
 * Writes small JSON assets and templates into a temporary content world, loads them through the
 * real loaders and checks the resulting objects. The fixture registers the engine's, the game's
 * and the test's own types before anything loads. One test covers defaults and overridden fields
 * of effect and ability assets; the other instantiates a template and follows a health change
 * through an event bound in JSON.
 */
#include <gtest/gtest.h>

#include "engine/RegisterEngine.h"
#include "engine/serialize/Instantiate.h"
#include "game/RegisterGame.h"
#include "game/combat/AbilityGroup.h"
#include "game/combat/FireAOEAbilityConfig.h"
#include "game/combat/FireLaserAbilityConfig.h"
#include "game/combat/FireProjectileAbilityConfig.h"
#include "game/combat/Health.h"
#include "game/combat/StatusEffect.h"
#include "tests/support/ContentWorld.h"

using namespace game;
using engine::GameObject;

namespace {

/// Receives a health's change event through a binding made in content.
class HealthBar : public engine::Behaviour {
public:
    // Publishes the handler under the name that a template's "method" entry uses; the binding in
    // the Crate template relies on it.
    static void Methods(engine::MethodTable<HealthBar>& m) {
        m.Method("OnHealthChanged", &HealthBar::OnHealthChanged);
    }
    float last = 0.0f;
    void OnHealthChanged(HealthOffsetInfo info) { last = info.value; }
};

struct CombatContent : ::testing::Test {
    test::ContentWorld cw;
    CombatContent() {
        // Registration must precede loading, because the JSON names its types by these registered
        // strings.
        engine::RegisterEngine(cw.types());
        RegisterGame(cw.types());
        cw.types().Register<HealthBar>("HealthBar");
    }
    // Loads an asset by name. A failure is recorded with the loader's error, which is only read in
    // that case, and gives null.
    template <typename T>
    T* Asset(const char* name) {
        auto r = cw.content().LoadAsset<T>(name);
        EXPECT_TRUE(r.ok()) << r.error().ToString();
        return r.ok() ? r.value() : nullptr;
    }
};

TEST_F(CombatContent, EffectAndAbilityAssetsLoadWithTheirDefaults) {
    // Each name serves as both file name and type, so "StatusEffectHealing" yields
    // config/StatusEffectHealing.json with that type and no fields. Whatever is read back must
    // then come from the class.
    const char* empty[] = {"StatusEffectSlowMovement", "StatusEffectHealing",
                           "StatusEffectEnergyShield", "StatusEffectCorrosion",
                           "StatusEffectContext",      "AbilityGroupConfig",
                           "AbilityConfigBase",        "FireProjectileAbilityConfig",
                           "FireAOEAbilityConfig",     "FireLaserAbilityConfig"};
    for (const char* type : empty)
        cw.Write(std::string("config/") + type + ".json",
                 std::string(R"({"type": ")") + type + R"(", "fields": {}})");
    // Here the asset name differs from the type: it is looked up as "Freeze", after the file.
    cw.Write("config/Freeze.json",
             R"({"type": "StatusEffectSlowMovement", "fields": {"_duration": 3, "_percentage": 0.4}})");
    cw.Write(
        "config/Cannon.json",
        R"({"type": "FireProjectileAbilityConfig", "fields": {"cooldown": 0.5, "alternateCooldown": 2}})");

    EXPECT_FLOAT_EQ(Asset<StatusEffectSlowMovement>("StatusEffectSlowMovement")->duration(), -1.0f);
    EXPECT_FLOAT_EQ(Asset<StatusEffectSlowMovement>("StatusEffectSlowMovement")->percentage(), 0.0f);
    EXPECT_FLOAT_EQ(Asset<StatusEffectHealing>("StatusEffectHealing")->rate(), 0.0f);
    EXPECT_FLOAT_EQ(Asset<StatusEffectEnergyShield>("StatusEffectEnergyShield")->damageDeflection(), 0.5f);
    EXPECT_FLOAT_EQ(Asset<StatusEffectCorrosion>("StatusEffectCorrosion")->rate(), 0.0f);
    // Only loading as the right type is checked here, as for the two other null checks below.
    EXPECT_NE(Asset<StatusEffectContext>("StatusEffectContext"), nullptr);
    EXPECT_FLOAT_EQ(Asset<AbilityGroupConfig>("AbilityGroupConfig")->globalCooldown(), 0.0f);
    EXPECT_FLOAT_EQ(Asset<FireLaserAbilityConfig>("FireLaserAbilityConfig")->cooldown, 0.0f);
    EXPECT_NE(Asset<FireAOEAbilityConfig>("FireAOEAbilityConfig"), nullptr);
    EXPECT_NE(Asset<AbilityConfigBase>("AbilityConfigBase"), nullptr);

    auto* freeze = Asset<StatusEffectSlowMovement>("Freeze");
    EXPECT_FLOAT_EQ(freeze->duration(), 3.0f);
    EXPECT_FLOAT_EQ(freeze->percentage(), 0.4f);
    // The JSON does not give this value, so it has to come from the effect's class.
    EXPECT_EQ(freeze->statusEffectType(), StatusEffectType::SlowMovement);
    auto* cannon = Asset<FireProjectileAbilityConfig>("Cannon");
    EXPECT_FLOAT_EQ(cannon->cooldown, 0.5f);
    EXPECT_FLOAT_EQ(cannon->alternateCooldown, 2.0f);
}

TEST_F(CombatContent, ATemplateSetsTheMaximumBindsTheChangeEventAndConfiguresTheGroup) {
    cw.Write("config/Slot.json", R"({"type": "AbilityGroupConfig", "fields": {"_globalCooldown": 1.5}})");
    // The event's target is a path from the template's root, "Crate/Bar", and points at a child
    // declared further down. The group's configuration is a reference by asset name to the Slot
    // file written above.
    cw.Write("templates/Crate.json", R"({"name": "Crate",
        "components": [
            {"type": "AbilityGroup", "_config": {"asset": "Slot"}},
            {"type": "Health", "maxHealth": 40,
             "_onCurrentHealthChanged": [{"target": {"ref": "Crate/Bar"}, "method": "OnHealthChanged"}]}
        ],
        "children": [{"name": "Bar", "components": [{"type": "HealthBar"}]}]})");
    auto loaded = cw.content().LoadTemplate("Crate");
    ASSERT_TRUE(loaded.ok()) << loaded.error().ToString();
    GameObject* crate = engine::Instantiate(loaded.value());
    auto* health = crate->GetComponent<Health>();
    // The template sets only maxHealth, so the current health must have been filled from it.
    EXPECT_FLOAT_EQ(health->currentHealth(), 40.0f);
    health->Decrease({std::nullopt, nullptr, 15});
    // The event carries the signed change, -15, not the remaining 25. Reading the instance's own
    // Bar also shows that the binding leads to the copy and not to the template's child.
    EXPECT_FLOAT_EQ(crate->transform().Find("Bar")->gameObject().GetComponent<HealthBar>()->last, -15.0f);
    // The 1.5 travels from the Slot asset through the group's configuration into its cooldown.
    EXPECT_FLOAT_EQ(crate->GetComponent<AbilityGroup>()->globalCooldown().duration, 1.5f);
}

}  // namespace
