#include "game/combat/Gun.h"

#include <cmath>

#include "engine/math/QuaternionMath.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/CameraShaker.h"
#include "game/combat/TrajectoryHelper.h"
#include "game/shell/foundation/MathHelper.h"

namespace game {

void Gun::OnCreate() {
    GunBase::OnCreate();
    for (Barrel& barrel : barrels) barrel.Initialize(_kickbackBarrelConfiguration, _kickbackAdditiveConfiguration);
    _projectileVelocity = 0.0f;
    FireProjectileAbility* ability = fireAbility();
    engine::GameObject* projectileTemplate = ability ? ability->projectile.get() : nullptr;
    engine::Rigidbody* body = projectileTemplate ? projectileTemplate->GetComponent<engine::Rigidbody>() : nullptr;
    // Without a launch speed the lead would divide by zero: such a gun aims at the centre. A
    // template without a body is already logged by the fire ability.
    if (!body) {
        // nothing: the ability names the template
    } else if (!(ability->shootForce > 0.0f))
        engine::Log::Error("Gun: the fire ability's 'shootForce' is not above 0; the gun aims at the target's centre.",
                           &gameObject());
    else
        _projectileVelocity = ability->shootForce / body->mass();
}

void Gun::OnFrame() {
    for (Barrel& barrel : barrels) barrel.Update();
}

engine::Vector3 Gun::GetAimPosition(const TargetInfo& targetInfo) {
    // 1. The target's centre.
    engine::Vector3 p = targetInfo.center();
    FireProjectileAbility* ability = fireAbility();
    engine::GameObject* projectileTemplate = ability ? ability->projectile.get() : nullptr;
    engine::Rigidbody* body = projectileTemplate ? projectileTemplate->GetComponent<engine::Rigidbody>() : nullptr;
    if (!body || _projectileVelocity <= 0.0f) return p;
    // 2. Lead, for low shots only.
    const engine::Vector3 v = targetInfo.velocity();
    if (engine::SqrMagnitude(v) > 0.0f && !_useHighTrajectory) {
        const engine::Transform* target = targetInfo.transform();
        const float d = engine::Distance(target ? target->position() : p, transform().position());
        p += v * (d / _projectileVelocity);
    }
    // 3. A shell without gravity flies straight.
    if (!body->useGravity() || ability->barrels().empty() || !ability->barrels().front()) return p;
    // 4. The horizontal direction from the first barrel; straight above it there is none.
    const engine::Vector3 b = ability->barrels().front()->position();
    engine::Vector3 h = p - b;
    h.y = 0.0f;
    const float distance = engine::Magnitude(h);
    if (distance < 1e-6f) return p;
    const engine::Vector3 u = h / distance;
    // 5. The elevation.
    float theta;
    if (_useHighTrajectory) {
        const float speed = TrajectoryHelper::LaunchSpeed(distance, (b - p).y, std::fabs(engine::Physics::gravity().y),
                                                          kHighTrajectoryRadians);
        // A speed of 0 (or none) would drop the shells at the muzzle: the impulse stays.
        if (std::isfinite(speed) && speed > 0.0f) ability->shootForce = speed * body->mass();
        theta = 60.0f;
    } else {
        theta = TrajectoryHelper::CalculateAngleToHitTarget(b, p, ability->shootForce, body->mass()).value_or(0.0f);
    }
    // 6. The launch direction.
    const engine::Vector3 w = engine::AngleAxis(theta, engine::Cross(u, engine::vec3::up)) * u;
    // 7. Where the launch line passes over the target.
    engine::Vector3 onLaunchLine, onVertical;
    if (!MathHelper::ClosestPointsOnTwoLines(b, w, p, engine::vec3::up, onLaunchLine, onVertical)) return p;
    return engine::Vector3(p.x, onLaunchLine.y, p.z);
}

void Gun::OnSpawnProjectile(engine::Transform& muzzle, int muzzleIndex, engine::GameObject& projectile) {
    (void)muzzle;
    if (muzzleIndex < 0 || muzzleIndex >= static_cast<int>(barrels.size())) return;
    OnSpawnProjectile(barrels[static_cast<size_t>(muzzleIndex)], muzzleIndex, projectile);
}

void Gun::OnSpawnProjectile(Barrel& barrel, int barrelIndex, engine::GameObject& projectile) {
    (void)barrelIndex;
    (void)projectile;
    Tower* t = tower();
    if (t && t->IsPlayerControlled()) {
        ShakeCamera();
        ChromaticAbberation();
    }
    barrel.OnShot();
}

void Gun::ShakeCamera() {
    Tower* t = tower();
    if (!t || !t->IsPlayerControlled()) return;
    if (CameraShaker* shaker = CameraShaker::globalShakerInstance.get())
        if (CameraShakeConfiguration* configuration = _cameraShakeConfiguration.get()) shaker->Play(configuration);
}

void Gun::ChromaticAbberation() {
    const AggregatorItemFloat* item = gfxOnShotItem();
    Tower* t = tower();
    CameraNavigator* navigator = CameraNavigator::instance.get();
    GunnerCamera* camera = navigator ? navigator->gunnerCameraInstance() : nullptr;
    AggregatorFloat* aggregator = camera ? camera->gfxOnShotAggregator() : nullptr;
    if (item && aggregator && t && t->IsPlayerControlled()) aggregator->AddItem(*item);
}

}  // namespace game
