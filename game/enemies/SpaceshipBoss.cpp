/*
 * Brings the boss down when too few propellers are left. OnModuleKilled records where each module
 * was lost and recounts the propellers; the loss that crosses the minimum starts the crash, whose
 * hook reads the recorded points through crashPoint. From then on OnFrame sees the cleared flag
 * and forces the health to its end.
 */
#include "game/enemies/SpaceshipBoss.h"

#include "engine/physics/Rigidbody.h"
#include "game/enemies/BomberPropellerModule.h"
#include "game/enemies/FadeOutAirborne.h"

namespace game {

using engine::Vector3;

void SpaceshipBoss::OnCreate() {
    AirborneEnemy::OnCreate();
    _destructionDirector = gameObject().GetComponent<DestructionDirector>();
}

void SpaceshipBoss::OnFrame() {
    AirborneEnemy::OnFrame();
    if (!_enoughBomberPropellerModulesAlive)
        if (Health* h = _health.get(); h && h->isAlive()) h->KillForced();
}

void SpaceshipBoss::OnModuleKilled(IModule& module) {
    // Replaces the bomber's rule: one propeller is not enough to bring this one down.
    int count = 0;
    int alive = 0;
    for (BomberPropellerModule* propeller :
         gameObject().GetComponentsInChildren<BomberPropellerModule>(true)) {
        ++count;
        // A propeller that dies through ModuleBase::Kill because its health ran out reports here
        // with that health already dead, so it is not counted as alive.
        if (Health* h = propeller->health(); h && h->isAlive()) ++alive;
    }
    if (!_killedPositionsCreated) {
        _killedBomberPropellerModulePositions.reserve(static_cast<size_t>(count));
        _killedPositionsCreated = true;
    }
    Vector3 point;
    // IModule is no component itself, hence the cast. Without a body on the module, a point one
    // unit ahead of the boss's centre of mass, or else of its position, stands in.
    const auto* component = dynamic_cast<engine::Component*>(&module);
    if (const engine::Rigidbody* body =
            component ? component->gameObject().GetComponent<engine::Rigidbody>() : nullptr)
        point = body->worldCenterOfMass();
    else if (const engine::Rigidbody* own = _rigidbody.get())
        point = own->worldCenterOfMass() + transform().forward();
    else
        point = transform().position() + transform().forward();
    // Stored in local space so the points move with the boss, and before StartCrashing so that the
    // mean includes this last module.
    _killedBomberPropellerModulePositions.push_back(transform().InverseTransformPoint(point));
    const bool wasEnough = _enoughBomberPropellerModulesAlive;
    // With a minimum of 3 and four propellers, the first loss leaves 3 and changes nothing; the
    // second leaves 2 and starts the crash. Further losses find wasEnough false and do not start
    // it again.
    _enoughBomberPropellerModulesAlive = alive >= _minBomberPropellerModuleCount;
    if (wasEnough && !_enoughBomberPropellerModulesAlive) StartCrashing();
}

Vector3 SpaceshipBoss::crashPoint() const {
    if (_killedBomberPropellerModulePositions.empty()) return transform().position();
    Vector3 sum(0.0f);
    for (const Vector3& p : _killedBomberPropellerModulePositions) sum += p;
    // Local points (2, 0, 0) and (0, 0, 4) average to (1, 0, 2), which is then placed by the
    // boss's current transform.
    return transform().TransformPoint(sum / static_cast<float>(_killedBomberPropellerModulePositions.size()));
}

void SpaceshipBoss::OnStartedCrashing() {
    AirborneEnemy::OnStartedCrashing();
    if (auto* fade = gameObject().GetComponent<FadeOutAirborne>())
        fade->StartFadingOutTowardsPoint(crashPoint());
    if (DestructionDirector* director = _destructionDirector.get()) director->Play();
}

bool SpaceshipBoss::isDangerous() const {
    if (AirborneEnemy::isDangerous()) return true;
    return DestructionDirector::KeepsOwnerDangerous(_destructionDirector.get());
}

}  // namespace game
