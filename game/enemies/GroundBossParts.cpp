/*
 * Stateless helpers that work on what the caller passes in, including the result buffer of the
 * crush query and the component that holds the emission lock. Missing optional objects lead to a
 * zero result or to no action.
 */
#include "game/enemies/GroundBossParts.h"

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"
#include "game/combat/Health.h"
#include "game/enemies/Boss.h"

namespace game {

int GroundBossParts::CrushZone(const engine::BoxCollider* zone, int layerMask, DeadlyZoneResults& results) {
    if (!zone) return 0;
    const engine::Transform& t = zone->transform();
    const engine::Vector3 center = t.TransformPoint(zone->center());
    const int n = engine::Physics::OverlapBoxNonAlloc(center, zone->size() * 0.5f, results, t.rotation(),
                                                      layerMask, engine::QueryTriggerInteraction::Ignore);
    int killed = 0;
    for (int i = 0; i < n; ++i) {
        // The first n entries belong to this query; those beyond may be left from an earlier call
        // with the same buffer.
        engine::Collider* c = results[static_cast<size_t>(i)];
        if (!c) continue;
        Health* health = c->gameObject().GetComponentInParent<Health>(true);
        // Tested anew for each collider, so a unit with several colliders in the zone isn't killed
        // or counted again once its health is no longer alive.
        if (!health || !health->isAlive()) continue;
        if (c->gameObject().GetComponentInParent<Boss>(true)) continue;
        health->KillForced();
        ++killed;
    }
    return killed;
}

float GroundBossParts::ForwardSpeedShare(const NavigationAgentStepper* stepper,
                                         const engine::Transform& boss) {
    // Also keeps the division below from a zero initial speed.
    if (!stepper || stepper->initialSpeed() <= 0.0f) return 0.0f;
    const engine::Vector3 v = stepper->velocity();
    // Compared squared: under 0.1 metres per second counts as standing.
    if (engine::SqrMagnitude(v) < 0.01f) return 0.0f;
    // The dot product keeps the forward part of the velocity: 5 ahead with an initial speed of 10
    // gives 0.5, while sideways gives 0 and reversing is clamped to 0.
    return engine::Mathf::Clamp01(engine::Dot(v, boss.forward()) / stepper->initialSpeed());
}

void GroundBossParts::SetEmission(StandardShaderPropertyAccessor* accessor, engine::Component* holder,
                                  float value) {
    if (!accessor || !accessor->gameObject().activeInHierarchy()) return;
    auto& property = accessor->emissionMapIntensity();
    if (!property.RequestLock(holder)) return;
    property.SetValue(holder, value);
    // Released at once, so another holder can take the property between calls.
    property.ReleaseLock(holder);
}

void GroundBossParts::RefuseBrokenSetUp(engine::Behaviour& boss, std::string_view kind, bool hasFadeOut,
                                        std::string fault) {
    // Overrides a fault passed in, so the fade-out is the one reported.
    if (hasFadeOut) fault = "a ground boss carries no fade-out (its wreck would count as dangerous for good)";
    if (fault.empty()) return;
    engine::Log::Error(std::string(kind) + " '" + boss.gameObject().name + "': " + fault + "; it is disabled.",
                       &boss.gameObject());
    boss.SetEnabled(false);
}

}  // namespace game
