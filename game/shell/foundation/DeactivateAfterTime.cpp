/*
 * Counts down a lifetime drawn on each enable, then deactivates the object, first exploding it if
 * creation found a projectile component.
 */
#include "game/shell/foundation/DeactivateAfterTime.h"

#include "engine/math/Random.h"
#include "game/shell/foundation/Errors.h"

namespace game {

void DeactivateAfterTime::OnCreate() {
    if (gameObject().GetComponent<IExplodingProjectile>()) _objectType = ObjectType::Projectile;
}

void DeactivateAfterTime::OnEnable() {
    // With 5 and 0.5 the result lies between 4.5 and 5.5; a delta above the mean can give a
    // negative time, which ends on the first frame.
    _timeLeft = seconds + engine::Random::Range(-1.0f, 1.0f) * delta;
    _isRunning = true;
}

void DeactivateAfterTime::OnFrame() {
    if (!_isRunning) return;
    _timeLeft -= engine::Time::deltaTime();
    if (_timeLeft > 0.0f) return;
    switch (_objectType) {
        case ObjectType::None:
            break;
        case ObjectType::Projectile:
            if (auto* projectile = gameObject().GetComponent<IExplodingProjectile>()) projectile->Explode();
            break;
        default:
            throw ArgumentOutOfRangeError("_objectType", static_cast<long long>(_objectType),
                                          "Unknown object type.");
    }
    _isRunning = false;
    gameObject().SetActive(false);
}

}  // namespace game
