/*
 * Runs one weapon slot: it picks a target from trigger contacts, turns the yaw and pitch parts
 * toward it and switches the primary gun's fire ability on or off. OnTriggerStay feeds
 * SelectTarget, which stores the target and its squared distances; OnFrame reads that target in
 * UpdateAI, and OnAfterFrame limits the resulting angles. The controller type decides which of
 * these steps act, and under Player the slot neither aims nor selects by itself.
 */
#include "game/combat/CompoundGun.h"

#include <algorithm>
#include <cmath>

#include "engine/math/QuaternionMath.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/combat/Tower.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionDefinition.h"
#include "game/shell/foundation/TransformHelper.h"

namespace game {

namespace {
// Marks a distance that does not exist. Every ordered comparison with NaN is false, so code that
// must tell "none" from "farther" has to ask std::isnan.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
}

IGun* CompoundGun::primaryGun() const {
    // Looks the interface up on first use and caches it, even from this const method. A lookup
    // that finds nothing is repeated on the next call.
    if (!_primaryGunNonSerialized && _primaryGun) _primaryGunNonSerialized = _primaryGun->GetComponent<IGun>();
    return _primaryGunNonSerialized.get();
}

IGun* CompoundGun::secondaryGun() const {
    if (!_secondaryGunNonSerialized && _secondaryGun) _secondaryGunNonSerialized = _secondaryGun->GetComponent<IGun>();
    return _secondaryGunNonSerialized.get();
}

IFireAbility* CompoundGun::primaryGunFireAbility() const {
    IGun* gun = primaryGun();
    return gun ? gun->GetFireAbility() : nullptr;
}

IFireAbility* CompoundGun::secondaryGunFireAbility() const {
    IGun* gun = secondaryGun();
    return gun ? gun->GetFireAbility() : nullptr;
}

// The primary gun alone answers for the slot's tower, although SetTower tells both guns; without a
// primary gun the slot has no tower.
Tower* CompoundGun::tower() const {
    IGun* gun = primaryGun();
    return gun ? gun->tower() : nullptr;
}

void CompoundGun::SetTower(Tower* value) {
    if (IGun* gun = primaryGun()) gun->SetTower(value);
    if (IGun* gun = secondaryGun()) gun->SetTower(value);
}

// Replaces the target together with both distances, so that figures of the previous target cannot
// be compared with the new one. Distances are squared and measured from this slot; pass kNone for
// one that does not apply.
void CompoundGun::SetTargetInfo(engine::Collider* collider, float enemyDistanceSqr, float enemyModuleDistanceSqr) {
    _targetInfo.SetInfo(collider);
    _enemyDistanceSqr = enemyDistanceSqr;
    _enemyModuleDistanceSqr = enemyModuleDistanceSqr;
}

void CompoundGun::OnCreate() {
    _health = gameObject().GetComponent<Health>();
    // A ray hit on one of these layers counts as an obstruction in BalancedUpdate.
    _clearLineOfSightLayerMask =
        engine::LayerMask::GetMask({"Default", "Terrain", "Spawner", "Objective", "Obstacle", "PlayerSpawnedTower", "Debris"});
    if (_controllerType == ControllerType::AI)
        _clearLineOfSightRaycastFrameLoadBalancer =
            std::make_unique<FrameLoadBalancer<CompoundGun>>(this, kLineOfSightFrameSpan);
    // Trigger contacts are reported only for colliders with a body.
    if (!gameObject().GetComponent<engine::Rigidbody>())
        gameObject().AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
}

void CompoundGun::OnStart() {
    // Without a mission, a definition or this objective the pointer stays null, and the
    // LookAtAnimation branch of OnFrame then does nothing.
    if (MissionController* mission = MissionController::instance.get())
        if (MissionDefinition* definition = mission->missionDefinition.get())
            _clearAllWavesObjective = definition->GetObjective<ClearAllWavesObjective>();
}

void CompoundGun::OnFrame() {
    // 1. A dead slot stops for good.
    if (isDead()) {
        SetEnabled(false);
        return;
    }
    engine::Transform* pitch = _xAxisTransform.get();
    engine::Transform* yaw = _yAxisTransform.get();
    if (!pitch || !yaw) return;
    switch (_controllerType) {
        case ControllerType::AI:
            UpdateAI(*pitch, *yaw);
            break;
        case ControllerType::LookAtAnimation:
            if (ClearAllWavesObjective* waves = _clearAllWavesObjective.get())
                if (ClearAllWavesObjective::Wave* wave = waves->currentWave())
                    if (Tower* t = tower()) t->LookAt(wave->playerTowerLookAt, true);
            break;
        case ControllerType::Player:
            break;
    }
}

// The order matters: a dead target is dropped before it can be aimed at, and the parts turn before
// the sight test and the firing decision, which both depend on where the gun points now.
void CompoundGun::UpdateAI(engine::Transform& pitch, engine::Transform& yaw) {
    // A slot handed to the AI after its creation (the player's tower) gets its balancer now;
    // without one its line of sight would never be tested and it would never fire.
    if (!_clearLineOfSightRaycastFrameLoadBalancer)
        _clearLineOfSightRaycastFrameLoadBalancer =
            std::make_unique<FrameLoadBalancer<CompoundGun>>(this, kLineOfSightFrameSpan);
    // 1. A target that is gone or dead is cleared.
    if (!_targetInfo.isAlive()) SetTargetInfo(nullptr, kNone, kNone);
    // 2. The aim point, or the tower's front.
    IGun* gun = primaryGun();
    // Read after the clearing step, so a target that died since the last frame no longer counts.
    const bool hasTarget = _targetInfo.sourceCollider() != nullptr;
    engine::Vector3 aim;
    if (hasTarget && gun) {
        aim = gun->GetAimPosition(_targetInfo);
    } else {
        // With nothing to aim at, the slot turns back to face the way its tower faces, or its own
        // way without a tower.
        Tower* t = tower();
        const engine::Vector3 front = t ? t->transform().forward() : transform().forward();
        // The point lies ahead of the pitch part at its own height, so the gun also levels out
        // relative to that direction.
        aim = pitch.position() + front;
    }
    // 3-5. Turn toward it at the slot's rates.
    engine::Quaternion qy, qx;
    // Fills qy, which is compared with the yaw part's world rotation, and qx, which is compared
    // with the pitch part's local one. Mixing the two spaces would turn the parts wrongly.
    Tower::DesiredRotations(pitch, yaw, aim, qy, qx);
    const float dt = engine::Time::deltaTime();
    // The rate is per second and scaled by the frame time: 90 degrees per second over a 0.02 s
    // frame allows at most 1.8 degrees.
    yaw.SetRotation(engine::RotateTowards(yaw.rotation(), qy, turretDegreesPerSecond * dt));
    pitch.SetLocalRotation(engine::RotateTowards(pitch.localRotation(), qx, gunDegreesPerSecond * dt));
    // 6. The line of sight on this slot's frame.
    _clearLineOfSightRaycastFrameLoadBalancer->Update();
    // 7. Fire while aimed with a clear line; the AI never uses the secondary gun.
    IFireAbility* ability = gun ? gun->GetFireAbility() : nullptr;
    // Tested this late so that a slot without a fire ability still turns.
    if (!ability) return;
    // Each condition can be switched off by its own setting and then counts as met. A target is
    // needed in any case; without one the ability is deactivated.
    const bool clear = !_activateOnlyWhenClearLineOfSight || _clearLineOfSight;
    const bool aimed = !_activateOnlyWhenFullyAimed ||
                       (engine::Angle(yaw.rotation(), qy) < kAimedDegrees && engine::Angle(pitch.localRotation(), qx) < kAimedDegrees);
    if (hasTarget && clear && aimed)
        ability->Activate(_controllerType);
    else
        ability->Deactivate();
}

// The raycast is spread over frames by the load balancer, so UpdateAI works with the last stored
// answer in between. Without a target the old answer is kept.
void CompoundGun::BalancedUpdate() {
    if (_controllerType != ControllerType::AI || !_targetInfo.sourceCollider()) return;
    engine::Transform* pitch = _xAxisTransform.get();
    if (!pitch) return;
    // The ray follows the gun's present forward direction and is as long as the way from the slot
    // to the target's center, so obstacles beyond that length do not count.
    const float distance = engine::Distance(_targetInfo.center(), transform().position());
    _clearLineOfSight = !engine::Physics::Raycast(pitch->position(), pitch->forward(), distance,
                                                  _clearLineOfSightLayerMask, engine::QueryTriggerInteraction::Ignore);
}

// Runs after OnFrame, so it limits the turns made by the AI as well as those of the look-at
// animation. Player aiming is left untouched here.
void CompoundGun::OnAfterFrame() {
    if (_controllerType == ControllerType::Player) return;
    engine::Transform* pitch = _xAxisTransform.get();
    engine::Transform* yaw = _yAxisTransform.get();
    Tower* t = tower();
    if (!pitch || !yaw || !t) return;
    if (t->clampHorizontalAngle) {
        // Reads all three angles and changes one, so the other two are written back as they were.
        engine::Vector3 e = yaw->localEulerAngles();
        e.y = TransformHelper::ClampAngle1(e.y, t->minY, t->maxY);
        yaw->SetLocalEulerAngles(e);
    }
    if (t->clampVerticalAngle) {
        engine::Vector3 e = pitch->localEulerAngles();
        e.x = TransformHelper::ClampAngle1(e.x, t->minX, t->maxX);
        pitch->SetLocalEulerAngles(e);
    }
}

void CompoundGun::OnTriggerStay(engine::Collider& other) {
    // 1. A dead slot and the player's own slot ignore contacts.
    if (isDead() || _controllerType == ControllerType::Player) return;
    // 2. The AI fights for the player only, and only enemies.
    if (_controllerType == ControllerType::AI) {
        // A slot without a tower passes this test and goes on to the tag check.
        Tower* t = tower();
        if (t && t->faction != Faction::Player) {
            // Logged once rather than raised on every contact of every physics step.
            if (!_factionErrorLogged)
                engine::Log::Error("CompoundGun: AI targeting exists for the Player faction only; the slot of '" +
                                       t->gameObject().name + "' picks no target.",
                                   &gameObject());
            _factionErrorLogged = true;
            return;
        }
        if (!other.gameObject().CompareTag("Enemy")) return;
    }
    SelectTarget(other);
}

// Handles one contact at a time, so the choice builds up over the contacts of successive physics
// steps. The rules run from most to least specific, and the first that applies ends the call;
// moving the plain distance test up would let it override the module rules.
void CompoundGun::SelectTarget(engine::Collider& other) {
    const engine::Vector3 p = transform().position();
    // 3. The current target: only its distances change.
    if (&other == _targetInfo.sourceCollider()) {
        // A targeted module keeps two distances, its owner's and its own; a plain enemy has only
        // the first.
        if (EnemyModule* module = _targetInfo.enemyModule()) {
            EnemyBase* owner = module->owner();
            _enemyDistanceSqr =
                owner ? engine::SqrMagnitude(TargetInfo::GetCenterThisStep(owner->transform()) - p) : kNone;
            _enemyModuleDistanceSqr =
                engine::SqrMagnitude(TargetInfo::GetCenterThisStep(other.transform()) - p);
        } else {
            _enemyDistanceSqr = engine::SqrMagnitude(TargetInfo::GetCenterThisStep(other.transform()) - p);
        }
        // The target must not compete with itself below, so the call ends here.
        return;
    }
    // 4. A live enemy or a live module.
    EnemyBase* enemy = nullptr;
    EnemyModule* module = nullptr;
    // Fills enemy or module for a usable collider; anything else leaves the current target alone.
    if (!TargetInfo::Validate(other, enemy, module)) return;
    const float c = engine::SqrMagnitude(TargetInfo::GetCenterThisStep(other.transform()) - p);
    EnemyModule* currentModule = _targetInfo.enemyModule();
    EnemyBase* currentEnemy = _targetInfo.enemy();
    if (!module) {
        // 5. A module keeps precedence over its own enemy.
        if (currentModule && currentModule->owner() == enemy) return;
    } else {
        EnemyBase* owner = module->owner();
        // 6. A module of the current target enemy takes over at once.
        if (currentEnemy && !currentModule && owner == currentEnemy) {
            // Distance plays no part here: the module wins even when farther away than the enemy.
            // The owner is unchanged, so its distance carries over.
            const float enemyDistance = _enemyDistanceSqr;
            SetTargetInfo(&other, enemyDistance, c);
            return;
        }
        // 7. Another module of the same owner: the nearer one.
        if (currentModule && currentModule->owner() == owner) {
            // Strictly nearer, so two modules at equal distance do not take the target from each
            // other in turn.
            if (c < _enemyModuleDistanceSqr) {
                const float enemyDistance = _enemyDistanceSqr;
                SetTargetInfo(&other, enemyDistance, c);
            }
            return;
        }
    }
    // 8. Any other candidate must be nearer than the current target.
    if (!std::isnan(_enemyDistanceSqr)) {
        // The candidate has to beat the nearer of the two stored distances. With the enemy at 100
        // and its module at 81, a candidate at 90 is refused and one at 80 wins. Without a target
        // this test is skipped and the first valid candidate is taken.
        float nearest = _enemyDistanceSqr;
        if (!std::isnan(_enemyModuleDistanceSqr)) nearest = std::min(nearest, _enemyModuleDistanceSqr);
        if (!(c < nearest)) return;
    }
    if (!module) {
        // A plain enemy has no module distance; kNone clears the one a former module target may
        // have left.
        SetTargetInfo(&other, c, kNone);
    } else {
        EnemyBase* owner = module->owner();
        const float ownerDistance =
            owner ? engine::SqrMagnitude(TargetInfo::GetCenterThisStep(owner->transform()) - p) : c;
        SetTargetInfo(&other, ownerDistance, c);
    }
}

void CompoundGun::OnTriggerExit(engine::Collider& other) {
    // Other colliders may leave without effect. Once the target is cleared, the next valid contact
    // in OnTriggerStay becomes the new one.
    if (&other == _targetInfo.sourceCollider()) SetTargetInfo(nullptr, kNone, kNone);
}

}  // namespace game
