// Enemy modules on units built in code: how and when a module dies (with or without a health,
// with its owner or alone, hinged or not, after an objective hit), what its death costs the
// owner, the burst and the explosion, the debris, the fade-out some seconds of game time later,
// the effects handed to the owner, shields and healing fields, and the set-ups refused at start.

#include <cmath>
#include <memory>
#include <string>

#include "engine/math/VectorMath.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/time/Time.h"
#include "game/combat/StatusEffect.h"
#include "game/combat/StatusEffectAggregators.h"
#include "game/enemies/ArmorModule.h"
#include "game/enemies/Boss.h"
#include "game/enemies/EnergyShield.h"
#include "game/enemies/HealingField.h"
#include "game/enemies/SpotlightModule.h"
#include "game/enemies/StructuralPartDefinition.h"
#include "game/fx/LightAnimation.h"
#include "game/missions/Objective.h"
#include "game/shell/foundation/ObjectPool.h"
#include "game/shell/foundation/ObjectPoolManager.h"
#include "tests/game/enemies/ModuleRig.h"

using engine::GameObject;
using engine::Vector3;
using namespace game;
using test::RecordingFade;
using test::RigEnemy;

namespace {

// Builds enemies and their modules in code, kills one part at a time and reads what the next
// frames did to the module, its owner and the pooled explosion. Modules act on a death from their
// frame update, so a test sets the fields, activates the unit and its parts, runs a frame to let
// them start, changes a health and then steps again before it checks the outcome. Fields go in
// before activation because start-up work such as making the explosion pool depends on them. The
// shield tests extend this fixture with units that carry trigger spheres.
class EnemyModules : public test::ModuleWorld {
protected:
    /// The explosion the module's class took from its pool, if any.
    Explosion* PooledExplosion(const std::type_info& moduleType, GameObject* tmpl) {
        // Pools are found by the module's exact type together with the template. DeathTable asks
        // for a template again in each case, and the first pooled object is taken as that case's
        // explosion.
        ObjectPool* pool = ObjectPoolManager::instance().Find(moduleType, tmpl);
        // Null stands both for a missing pool and for an empty one. DeathTable requires an
        // explosion even in the rows that never explode, so the pool has to be filled at start and
        // not at the first death.
        if (!pool || pool->pooledObjects().empty()) return nullptr;
        return pool->pooledObjects().front()->GetComponent<Explosion>();
    }
};

// The table fills this struct by position: the inputs come first, then the expected results. A
// field inserted in the middle shifts each value behind it, so every row has to change with it.
struct DeathCase {
    const char* name;
    bool moduleHealth;  // the module has a health of its own
    bool killOwner;     // the owner dies (else the module's own health is killed)
    bool objectiveHit;  // the owner reached an objective first
    bool detachOnKilled;
    DestroyStyle style;
    float explodeChance;
    // Expected:
    bool dies;
    // The three outcomes are 93 (100 - 7) when the module dies alone, 0 when the owner itself was
    // killed, and 100 when the module never dies.
    float ownerHealthAfter;  // 100 less the owner damage of 7 when the module dies alone
    int explosions;
    // The template carries 4. A module that dies alone ignites with those 4, while one that dies
    // with its owner ignites with 0, so the blast is still shown but does no damage.
    float explosionDamage;  // of the ignition, when there is one
    bool burst;             // thrown away from below the owner
};

// Runs every row through the same life: build, start, kill, one frame, check, wait for the fade,
// destroy. In the first row the plate's own health is killed, so the owner drops from 100 to 93
// and one explosion ignites with 4. In the second the owner is killed, so its health is 0, the
// ignition carries 0 and the plate is thrown upwards.
TEST_F(EnemyModules, DeathTable) {
    const DeathCase cases[] = {
        {"own health, owner alive", true, false, false, true, DestroyStyle::ExplodeAndDissolve, 1.0f, true,
         93.0f, 1, 4.0f, false},
        {"no health, owner dies", false, true, false, true, DestroyStyle::ExplodeAndDissolve, 1.0f, true,
         0.0f, 1, 0.0f, true},
        {"health, owner dies", true, true, false, true, DestroyStyle::ExplodeAndDissolve, 1.0f, true, 0.0f, 1,
         0.0f, true},
        {"stays on when not detaching", true, false, false, false, DestroyStyle::ExplodeAndDissolve, 1.0f,
         true, 93.0f, 1, 4.0f, false},
        {"dissolve never explodes", true, false, false, true, DestroyStyle::Dissolve, 1.0f, true, 93.0f, 0,
         0.0f, false},
        {"chance 0 never explodes", true, true, false, true, DestroyStyle::ExplodeAndDissolve, 0.0f, true,
         0.0f, 0, 0.0f, true},
        {"objective hit: never dies", true, false, true, true, DestroyStyle::ExplodeAndDissolve, 1.0f, false,
         100.0f, 0, 0.0f, false},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* boom = ExplosionTemplate(4.0f);
        RigEnemy* owner = Unit(std::string("Owner ") + c.name, Vector3(0, 10, 0));
        // A health of 0 asks for a module without a Health component. Such a row must set
        // killOwner, because the other branch below calls Kill through plate->health().
        auto* plate = Part<ArmorModule>(owner->gameObject(), "Plate", c.moduleHealth ? 10.0f : 0.0f);
        plate->gameObject().AddComponent<RecordingFade>();
        plate->detachOnKilled = c.detachOnKilled;
        plate->destroyStyle = c.style;
        plate->explodeChance = c.explodeChance;
        plate->explosionTemplate = boom;
        plate->isExplosionDamageEnabled = true;
        plate->ownerDamageOnKilled = 7.0f;
        // From here on the module may read its settings, so the template, the style and the chance
        // are all assigned above this line.
        owner->gameObject().SetActive(true);
        plate->gameObject().SetActive(true);
        Frame();
        auto* fade = plate->gameObject().GetComponent<RecordingFade>();
        // The burn tint is switched off in just one combination, a detaching module that only
        // dissolves. Among the rows that is "dissolve never explodes"; a module that stays on
        // keeps the tint whatever its style.
        EXPECT_EQ(fade->burnTint, !(c.detachOnKilled && c.style == DestroyStyle::Dissolve));
        ASSERT_TRUE(plate->rigidbody()->isKinematic()) << "the part rides on its owner";
        // The mark has to be set before the kill, since it is what makes the module ignore the
        // death that follows.
        if (c.objectiveHit) owner->MarkObjectiveHit();

        if (c.killOwner)
            owner->health()->Kill();
        else
            plate->health()->Kill();
        Frame();
        EXPECT_EQ(plate->isAlive(), !c.dies) << "the kill handling runs in the frame the death is seen";
        EXPECT_FLOAT_EQ(owner->health()->currentHealth(), c.ownerHealthAfter);
        Explosion* explosion = PooledExplosion(typeid(ArmorModule), boom);
        ASSERT_NE(explosion, nullptr) << "the pool is made at start";
        EXPECT_EQ(explosion->ignitions(), c.explosions);
        // The damage is compared only after an ignition; rows without one have no last damage to
        // speak of.
        if (c.explosions) EXPECT_EQ(explosion->lastDamage(), c.explosionDamage);
        // The object goes back to a pool, so the 0 used for a death with the owner must not stick
        // to it. In those rows lastDamage is 0 while damage reads 4 again.
        EXPECT_EQ(explosion->damage, 4.0f) << "the template's damage is back for the next use";

        engine::Rigidbody* body = plate->rigidbody();
        // Becoming debris takes both a death and detachOnKilled. The row "stays on when not
        // detaching" dies, yet its body stays kinematic, its parent stays set and its layer is not
        // Debris. The three checks below must flip together.
        const bool debris = c.dies && c.detachOnKilled;
        EXPECT_EQ(body->isKinematic(), !debris);
        EXPECT_EQ(plate->transform().parent() == nullptr, debris) << "debris lies at the scene root";
        EXPECT_EQ(plate->gameObject().layer == engine::LayerMask::NameToLayer("Debris"), debris);
        if (c.burst) {
            // Away from 130 below the owner: nearly straight up, at 50 per unit of mass.
            const Vector3 v = body->velocity();
            EXPECT_GT(v.y, 45.0f);
            EXPECT_LT(std::abs(v.x) + std::abs(v.z), 1.0f);
        }

        // The fade-out follows 6 s of game time after the death.
        const float diedAt = engine::Time::time();
        while (engine::Time::time() - diedAt < 5.9f) Frame();
        // The two loops bracket the start of the fade: nothing may have begun by about 5.9 s, and
        // it must have begun by about 6.05 s. The fade is expected for every module that dies,
        // detached or not.
        EXPECT_EQ(fade->starts, 0);
        while (engine::Time::time() - diedAt < 6.05f) Frame();
        EXPECT_EQ(fade->starts, c.dies ? 1 : 0);
        Frames(60);
        EXPECT_EQ(fade->starts, c.dies ? 1 : 0) << "once";
        // The tolerance of 0.02 s is little more than one frame at 60 frames a second (about 0.017
        // s).
        if (c.dies) EXPECT_NEAR(fade->startedAt - diedAt, 6.0f, 0.02f);
        engine::Destroy(&owner->gameObject());
        // Debris has left the owner's hierarchy and would outlive it, so the plate is destroyed by
        // itself. The frame after this clears both away before the next row builds its unit in the
        // same world.
        engine::Destroy(&plate->gameObject());
        Frame();
    }
}

TEST_F(EnemyModules, AModuleDeadBeforeItsFirstFrameStillDissolves) {
    // The first frame runs at game time 0 in a fresh world: a death then is a death too.
    RigEnemy* owner = Unit("Owner");
    auto* plate = Part<ArmorModule>(owner->gameObject(), "Plate", 10.0f);
    auto* fade = plate->gameObject().AddComponent<RecordingFade>();
    // Shortened so that the 70 frames below, about 1.17 s, are enough to pass the delay.
    plate->dissolveDelay = 1.0f;
    owner->gameObject().SetActive(true);
    plate->gameObject().SetActive(true);
    // The health is taken from the object because the module has not had its first frame yet.
    // Start and death handling then both fall into the one frame that follows.
    plate->gameObject().GetComponent<Health>()->Kill();
    Frame();
    ASSERT_FALSE(plate->isAlive());
    // This can be 0 here, which is why a start time of 0 must not be read as "not dead yet"; the
    // dissolve would then never begin.
    const float diedAt = plate->dissolveDelayStart();
    Frames(70);
    EXPECT_EQ(fade->starts, 1) << "died at game time " << diedAt;
}

TEST_F(EnemyModules, AHingedModuleRefusesHitsWhileAHingeLivesAndDiesTheFrameAfterTheLast) {
    RigEnemy* owner = Unit("Shielder");
    auto* left = Part<ArmorModule>(owner->gameObject(), "Left", 10.0f, Vector3(-2, 0, 0));
    auto* right = Part<ArmorModule>(owner->gameObject(), "Right", 10.0f, Vector3(2, 0, 0));
    auto* core = Part<ArmorModule>(owner->gameObject(), "Core", 10.0f, Vector3(0, 2, 0));
    // The core depends on both hinges: it refuses damage until the last of them is dead, and it
    // then dies without being hit.
    core->hingeModules = {engine::Ref<EnemyModule>(left), engine::Ref<EnemyModule>(right)};
    owner->gameObject().SetActive(true);
    for (EnemyModule* m :
         {static_cast<EnemyModule*>(left), static_cast<EnemyModule*>(right), static_cast<EnemyModule*>(core)})
        m->gameObject().SetActive(true);
    Frame();

    HealthOffsetInfo hit;
    hit.value = 5.0f;
    // An accepted hit of 5 would leave 5 of the 10. The value staying at 10 shows that the hit was
    // refused outright and not merely reduced.
    core->health()->Decrease(hit);
    EXPECT_EQ(core->health()->currentHealth(), 10.0f) << "both hinges live";
    left->health()->Kill();
    Frame();
    core->health()->Decrease(hit);
    // Kill is refused just like Decrease, so one living hinge is enough to protect the core from
    // both.
    core->health()->Kill();
    EXPECT_EQ(core->health()->currentHealth(), 10.0f) << "one hinge lives";
    Frame();
    EXPECT_TRUE(core->isAlive());

    right->health()->Kill();
    // Killing the hinge's health does not reach the core at once. The core notices it in its own
    // update, so a frame has to pass first.
    EXPECT_TRUE(core->isAlive());
    Frame();
    EXPECT_FALSE(right->isAlive());
    EXPECT_FALSE(core->isAlive()) << "in the frame after the last hinge's health reached 0";
    // The module's death takes its health along, although that health refused each earlier change.
    EXPECT_FALSE(core->health()->isAlive());
}

TEST_F(EnemyModules, EffectsGoToTheOwnerByForceAndABossRefusesTheOwnerDamage) {
    auto slow = std::make_unique<StatusEffectSlowMovement>();
    // The effect stays owned by the test; the plate's list only refers to it.
    slow->_percentage = 0.5f;
    Boss* boss = Unit<Boss>("Boss");
    auto* plate = Part<ArmorModule>(boss->gameObject(), "Plate", 10.0f);
    plate->ownerStatusEffectsOnKilled = {engine::Ref<StatusEffect>(slow.get())};
    plate->ownerDamageOnKilled = 30.0f;
    auto* bare = Part<ArmorModule>(boss->gameObject(), "Bare", 10.0f);
    boss->gameObject().SetActive(true);
    plate->gameObject().SetActive(true);
    bare->gameObject().SetActive(true);
    Frame();
    // Looked up afresh on each call, because the boss has no slow-movement aggregator until the
    // first such effect is accepted. Null therefore means that nothing was ever given.
    auto slowOf = [&] {
        return boss->globalStatusEffectAggregator()
            ->GetStatusEffectAggregator<StatusEffectAggregatorSlowMovement>(StatusEffectType::SlowMovement);
    };
    // The third argument is the force flag. Left false, the boss answers with null; the same
    // effect gets through below because a dying module hands its effects over by force.
    EXPECT_EQ(boss->globalStatusEffectAggregator()->Add(*slow, nullptr, false,
                                                        StatusEffectInstanceAddMode::MultiStack),
              nullptr)
        << "a boss takes nothing that is not forced";

    // The control case: this module dies in the same way but has no effects listed, so the boss
    // must stay without an aggregator.
    bare->health()->Kill();
    Frame();
    EXPECT_EQ(slowOf(), nullptr) << "an empty list gives nothing";
    plate->health()->Kill();
    Frames(2);
    ASSERT_NE(slowOf(), nullptr);
    EXPECT_EQ(slowOf()->statusEffectInstances().size(), 1u);
    EXPECT_FLOAT_EQ(slowOf()->aggregatedPercentagePermanent, 0.5f);
    // The 30 would have left 70. Forcing applies to the effects alone, and the owner damage goes
    // through the ordinary path that a boss refuses.
    EXPECT_EQ(boss->health()->currentHealth(), 100.0f) << "a boss's health refuses the owner damage";
    EXPECT_TRUE(boss->isAlive());
}

TEST_F(EnemyModules, ABossRefusesEveryHitDestroysTheObjectiveItReachesAndFallsOnlyByForce) {
    Boss* boss = Unit<Boss>("Boss");
    GameObject* hq = GameObject::Create("HQ");
    // Kept inactive while it is put together, so that the tag, the trigger and the health of 5 are
    // in place when Objective wakes.
    hq->SetActive(false);
    hq->tag = "Objective";
    auto* wall = hq->AddComponent<engine::BoxCollider>();
    wall->SetIsTrigger(true);
    hq->AddComponent<Health>()->maxHealth = 5.0f;
    hq->AddComponent<Objective>();
    hq->SetActive(true);
    boss->gameObject().SetActive(true);
    Frame();

    HealthOffsetInfo info;
    info.value = 30.0f;
    Health* health = boss->health();
    // Four separate entry points into the health are tried in turn, since a refusal that covered
    // only Decrease would leave the others open.
    health->Decrease(info);
    health->DecreaseDirectly(info);
    health->Increase(info);
    health->Kill();
    EXPECT_EQ(health->currentHealth(), 100.0f) << "every change is refused";

    // The contact is reported by hand, so the test needs neither a path nor real movement to bring
    // the boss to the trigger.
    boss->OnContactEnter(*wall);
    Frame();
    EXPECT_FALSE(hq->GetComponent<Health>()->isAlive()) << "the objective it reached is destroyed";
    EXPECT_TRUE(boss->isAlive()) << "and it drives on";
    EXPECT_TRUE(boss->objectiveHit()) << "so its kill will never score";

    // The forced kill passes the refusal that stopped Kill above, and having reached an objective
    // does not keep the boss alive.
    health->KillForced();
    Frame();
    EXPECT_FALSE(boss->isAlive());
}

// The validation hooks hold their boss or module weakly: with the component destroyed before
// the health, a hit lands on a hook whose owner is gone, is refused as before, and a forced
// kill still kills.
TEST_F(EnemyModules, AHealthOutlivingItsBossOrHingedModuleStillRefusesAndCanBeForced) {
    Boss* boss = Unit<Boss>("Boss");
    auto* hinge = Part<ArmorModule>(boss->gameObject(), "Hinge", 10.0f, Vector3(-2, 0, 0));
    auto* hinged = Part<ArmorModule>(boss->gameObject(), "Hinged", 10.0f, Vector3(2, 0, 0));
    hinged->hingeModules = {engine::Ref<EnemyModule>(hinge)};
    boss->gameObject().SetActive(true);
    hinge->gameObject().SetActive(true);
    hinged->gameObject().SetActive(true);
    Frame();

    // Both healths are fetched beforehand, as the components that lead to them are about to be
    // destroyed.
    Health* hull = boss->health();
    Health* plate = hinged->health();
    // This removes the component and leaves its object and Health in place. The immediate form is
    // used so that no frame lies between the loss of the owner and the hits.
    engine::DestroyImmediate(boss);
    engine::DestroyImmediate(hinged);
    HealthOffsetInfo hit;
    hit.value = 5.0f;
    // The boss's hook refuses whatever the hit is, and the module's hook refuses because of a
    // hinge that still lives. Both have to reach that answer without their owner.
    for (Health* h : {hull, plate}) {
        h->Decrease(hit);
        h->Kill();
    }
    EXPECT_EQ(hull->currentHealth(), 100.0f);
    EXPECT_EQ(plate->currentHealth(), 10.0f);
    hull->KillForced();
    plate->KillForced();
    EXPECT_FALSE(hull->isAlive());
    EXPECT_FALSE(plate->isAlive());
    // One more frame is run with the two dead healths and no owner, so that their updates are
    // exercised as well.
    Frame();
}

TEST_F(EnemyModules, AModuleTakesCorrosionOnlyUnlessForced) {
    RigEnemy* owner = Unit("Owner");
    auto* plate = Part<ArmorModule>(owner->gameObject(), "Plate", 10.0f);
    owner->gameObject().SetActive(true);
    plate->gameObject().SetActive(true);
    Frame();
    auto corrosion = std::make_unique<StatusEffectCorrosion>();
    auto healing = std::make_unique<StatusEffectHealing>();
    // The module has an aggregator of its own besides the owner's. It filters by effect type,
    // unlike the boss's, which turned down an unforced effect in the test above.
    IGlobalStatusEffectAggregator* registry = plate->globalStatusEffectAggregator();
    // Add gives back the new instance, or null when the effect is refused, so its result is the
    // whole check.
    EXPECT_NE(registry->Add(*corrosion, nullptr, false, StatusEffectInstanceAddMode::MultiStack), nullptr);
    EXPECT_EQ(registry->Add(*healing, nullptr, false, StatusEffectInstanceAddMode::MultiStack), nullptr);
}

class Shields : public EnemyModules {
protected:
    /// A unit at `at` carrying a shield of radius 6 in a trigger sphere on its own body.
    EnergyShield* Shielder(const char* name, Vector3 at, StatusEffectEnergyShield* effect) {
        RigEnemy* unit = Unit(name, at);
        auto* shield = Part<EnergyShield>(unit->gameObject(), "Shield", 10.0f, Vector3(0.0f));
        GameObject& o = shield->gameObject();
        // With the box off, the sphere alone decides who counts as inside the shield.
        o.GetComponent<engine::BoxCollider>()->SetEnabled(false);
        auto* sphere = o.AddComponent<engine::SphereCollider>();
        sphere->SetRadius(6.0f);
        sphere->SetIsTrigger(true);
        // Collider and effect are assigned before activation, as the shield needs both once it
        // starts. The caller has to step frames afterwards before contacts show.
        shield->_sphereCollider = sphere;
        shield->_energyShieldStatusEffect = effect;
        unit->gameObject().SetActive(true);
        o.SetActive(true);
        return shield;
    }
    static size_t ShieldsOn(const EnemyBase& unit) {
        auto* a =
            unit.globalStatusEffectAggregator()->GetStatusEffectAggregator(StatusEffectType::EnergyShield);
        // A unit that was never shielded may have no aggregator of this type, which counts as 0
        // instances.
        return a ? a->statusEffectInstances().size() : 0u;
    }
};

// Measured from the centres, A covers x from -10 to 2 and B from -2 to 10, so a car at 0 is inside
// both. At 7 it is 11 away from A but only 3 from B, so A's instance goes and B's stays.
TEST_F(Shields, TwoShieldsGiveTwoInstancesLeavingOneRemovesItsOwnAndADeadShieldLetsGo) {
    auto effect = std::make_unique<StatusEffectEnergyShield>();
    EnergyShield* a = Shielder("ShielderA", Vector3(-4, 0, 0), effect.get());
    EnergyShield* b = Shielder("ShielderB", Vector3(4, 0, 0), effect.get());
    RigEnemy* car = Unit("Car", Vector3(0, 0, 0));
    car->gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(ShieldsOn(*car), 2u) << "one instance from each shield";

    // Out of A's sphere, still in B's.
    car->transform().SetPosition(Vector3(7, 0, 0));
    // The body is moved along with the transform, so that physics tests the contacts at the new
    // place.
    car->gameObject().GetComponent<engine::Rigidbody>()->SetPosition(Vector3(7, 0, 0));
    Frames(3);
    EXPECT_EQ(ShieldsOn(*car), 1u);

    // B dies: its body stops detecting, and the exit takes its instance away.
    b->health()->Kill();
    // The car has not moved. The instance goes because the dead shield's body leaves the contact,
    // not because the car does.
    Frames(3);
    EXPECT_FALSE(b->isAlive());
    EXPECT_EQ(ShieldsOn(*car), 0u) << "a dead shield shields nothing";
    (void)a;
}

TEST_F(EnemyModules, AHealingFieldRenewsWhileInsideAndStopsWhenDead) {
    auto heal = std::make_unique<StatusEffectHealing>();
    // Half a second is 30 frames, so an instance given once could not last through the 60 frames
    // below. Finding one at the end proves that it was renewed.
    heal->_duration = 0.5f;
    RigEnemy* healer = Unit("Healer", Vector3(0, 0, 0));
    auto* field = Part<HealingField>(healer->gameObject(), "Field", 10.0f, Vector3(0.0f));
    field->gameObject().GetComponent<engine::BoxCollider>()->SetEnabled(false);
    auto* sphere = field->gameObject().AddComponent<engine::SphereCollider>();
    sphere->SetRadius(6.0f);
    sphere->SetIsTrigger(true);
    field->_sphereCollider = sphere;
    field->_healingStatusEffect = heal.get();
    RigEnemy* car = Unit("Car", Vector3(3, 0, 0));
    healer->gameObject().SetActive(true);
    field->gameObject().SetActive(true);
    car->gameObject().SetActive(true);
    auto healingOn = [&] {
        auto* a = car->globalStatusEffectAggregator()->GetStatusEffectAggregator(StatusEffectType::Healing);
        return a ? a->statusEffectInstances().size() : 0u;
    };
    Frames(60);
    EXPECT_EQ(healingOn(), 1u) << "renewed, never stacked";
    // Unlike a shield, a dead field does not take its instance back. After 2 frames it is still
    // there, and after 42 in all, about 0.7 s, its 0.5 s have run out.
    field->health()->Kill();
    Frames(2);
    EXPECT_EQ(healingOn(), 1u) << "the instance given runs out by itself";
    Frames(40);
    EXPECT_EQ(healingOn(), 0u);
}

TEST_F(EnemyModules, ASpotlightFlickersAtFiftyAndGoesOutWithItsModule) {
    RigEnemy* owner = Unit("Boss");
    auto* spot = Part<SpotlightModule>(owner->gameObject(), "Spot", 100.0f);
    // The lamp is a child of the module and is there before activation, so that the module can
    // find the light and its animation when it starts.
    GameObject* lamp = GameObject::Create("Lamp", &spot->transform());
    auto* light = lamp->AddComponent<engine::Light>();
    light->type = engine::LightType::Spot;
    auto* animation = lamp->AddComponent<LightAnimation>();
    owner->gameObject().SetActive(true);
    spot->gameObject().SetActive(true);
    Frame();
    EXPECT_FALSE(animation->enabled()) << "off until badly damaged";
    HealthOffsetInfo hit;
    hit.value = 40.0f;
    spot->health()->Decrease(hit);
    Frame();
    EXPECT_FALSE(animation->enabled()) << "60 left";
    // The first hit leaves 60 of 100 and this one exactly 50, so the limit itself already counts
    // as badly damaged.
    hit.value = 10.0f;
    spot->health()->Decrease(hit);
    Frame();
    EXPECT_TRUE(animation->enabled()) << "50 left";
    spot->health()->Kill();
    Frame();
    // Death switches off the whole lamp object and not just the flicker.
    EXPECT_FALSE(lamp->activeSelf());
}

TEST_F(EnemyModules, AStructuralPartFallsAwayOnceItsWeakPointsHaveFadedOut) {
    GameObject* weak = GameObject::Create("Weak");
    auto* weakFade = weak->AddComponent<RecordingFade>();
    GameObject* plate = GameObject::Create("Plate");
    plate->SetActive(false);
    auto* plateFade = plate->AddComponent<RecordingFade>();
    auto* part = plate->AddComponent<StructuralPartDefinition>();
    // The part waits on this list. A weak point counts as gone when its object is destroyed, as
    // happens below without its fade ever being started.
    part->_structuralWeaknesses = {engine::Ref<IFadeOut>(weakFade)};
    plate->SetActive(true);
    Frames(3);
    EXPECT_EQ(plateFade->starts, 0) << "the weak point is still there";
    engine::Destroy(weak);
    Frames(2);
    EXPECT_EQ(plateFade->starts, 1);
    // The part disables itself once its fade has started, so it does not go on checking the list.
    EXPECT_FALSE(part->enabled());
}

// The name does more than label the case: the test compares it to choose what to build. A name
// that matches no branch falls through to the module without an owner.
struct SetupCase {
    const char* name;
    const char* error;
};

TEST_F(EnemyModules, BrokenSetUpsAreLoggedAndTheModuleIsDisabled) {
    const SetupCase cases[] = {
        {"hinged without health", "Hinged module 'Hinged': it has no Health"},
        {"hinge without health", "its hinge 'Hinge' has no Health"},
        {"empty hinge", "hingeModules[0] is not a module"},
        {"shield without body", "Energy shield 'Shield' has no Rigidbody"},
        {"field without body", "Healing field 'Field' has no Rigidbody"},
        {"spotlight without animation", "Spotlight module 'Spot' has no LightAnimation"},
        {"no owner", "Module 'Loose' is not nested to a 'EnemyBase' component."},
    };
    for (const SetupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Announced before activation, since the error is logged when the module starts.
        cw.log().ExpectError(c.error);
        RigEnemy* owner = Unit(std::string("Owner ") + c.name);
        GameObject& o = owner->gameObject();
        EnemyModule* broken = nullptr;
        const std::string name = c.name;
        if (name == "hinged without health" || name == "hinge without health" || name == "empty hinge") {
            auto* hinge = Part<ArmorModule>(o, "Hinge", name == "hinge without health" ? 0.0f : 10.0f);
            hinge->gameObject().SetActive(true);
            broken = Part<ArmorModule>(o, "Hinged", name == "hinged without health" ? 0.0f : 10.0f);
            // For "empty hinge" the list has one entry that refers to nothing, which differs from
            // an empty list: the module is meant to have a hinge but has none it can wait for.
            broken->hingeModules = {engine::Ref<EnemyModule>(name == "empty hinge" ? nullptr : hinge)};
        } else if (name == "shield without body") {
            broken = Part<EnergyShield>(o, "Shield", 10.0f);
        } else if (name == "field without body") {
            broken = Part<HealingField>(o, "Field", 10.0f);
        } else if (name == "spotlight without animation") {
            broken = Part<SpotlightModule>(o, "Spot", 10.0f);
        } else {
            // Built by hand and not with Part, so that no enemy stands above it in the hierarchy.
            GameObject* loose = GameObject::Create("Loose");
            loose->SetActive(false);
            broken = loose->AddComponent<ArmorModule>();
        }
        // Part supplies a body, so it is taken away here while the module is still inactive and
        // has not looked for it.
        if (name == "shield without body" || name == "field without body")
            engine::DestroyImmediate(broken->gameObject().GetComponent<engine::Rigidbody>());
        o.SetActive(true);
        broken->gameObject().SetActive(true);
        Frame();
        EXPECT_TRUE(cw.log().Contains(engine::LogLevel::Error, c.error));
        // Only the component is switched off, so a broken module stops working without its object
        // vanishing from the unit.
        EXPECT_FALSE(broken->enabled());
        engine::Destroy(&o);
        // A nested module goes with its owner, but Loose has no parent and would stay in the world
        // for the next case.
        if (broken->transform().parent() == nullptr) engine::Destroy(&broken->gameObject());
        Frame();
    }
}

}  // namespace
