/*
 * Steers energy balls toward whatever lies under the laser crosshair. OnCreate finds the gunner
 * camera and OnStart converts the crosshair's centre to a viewport point once; the projectile
 * callbacks then show the beam, cast a ray from that point each update and hide the beam after the
 * last ball.
 */
#include "game/combat/FireEnergyBallAbility.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/GunnerCamera.h"
#include "game/combat/EnergyBall.h"
#include "game/ui/hud/CrosshairHub.h"
#include "game/ui/hud/GunnerCameraGui.h"

namespace game {

void FireEnergyBallAbility::OnCreate() {
    FireProjectileAbility::OnCreate();
    if (CameraNavigator* navigator = CameraNavigator::instance.get())
        _gunnerCamera = navigator->gunnerCameraInstance();
    if (engine::LineRenderer* line = laserPointerLineRenderer.get()) line->gameObject().SetActive(false);
}

void FireEnergyBallAbility::OnStart() {
    CameraNavigator* navigator = CameraNavigator::instance.get();
    GunnerCameraGui* gui = navigator ? navigator->gunnerCameraGuiInstance() : nullptr;
    CrosshairHub* hub = gui ? gui->crosshairHub() : nullptr;
    LaserCrosshair* crosshair = hub ? hub->crosshairLaser() : nullptr;
    engine::Camera* worldCamera = gui ? gui->worldCamera() : nullptr;
    auto* rect = crosshair ? crosshair->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // If any link of the chain above is missing, the viewport point keeps its zero default.
    if (!rect || !worldCamera) return;
    const engine::Vector2 center = rect->screenRect().center();
    // Viewport coordinates run from 0 to 1, so a crosshair centred at (960, 540) on a 1920 by 1080
    // view becomes (0.5, 0.5).
    _crosshairImageCenterViewportPoint = worldCamera->ScreenToViewportPoint({center.x, center.y, 0.0f});
}

void FireEnergyBallAbility::OnProjectileAdded(Projectile& projectile) {
    if (engine::LineRenderer* line = laserPointerLineRenderer.get()) line->gameObject().SetActive(true);
}

void FireEnergyBallAbility::OnProjectileUpdate(Projectile& projectile) {
    auto* ball = dynamic_cast<EnergyBall*>(&projectile);
    GunnerCamera* gunner = _gunnerCamera.get();
    engine::Camera* camera = gunner ? gunner->camera() : nullptr;
    // Without a camera, or for a projectile of another type, no new target is set.
    if (!ball || !camera) return;
    // At depth 0 the viewport point is the camera's own position.
    const engine::Vector3 origin = camera->ViewportToWorldPoint(_crosshairImageCenterViewportPoint);
    const engine::Vector3 forward = camera->transform().forward();
    // The default layerMask of -1 has all bits set and so includes every layer. A miss aims at the
    // far end of the ray, 3000 units ahead, so the ball still gets a target.
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, forward, hit, LaserPointerMaxDistance, layerMask,
                                 engine::QueryTriggerInteraction::Ignore))
        ball->SetTargetPoint(hit.point);
    else
        ball->SetTargetPoint(origin + forward * LaserPointerMaxDistance);
}

void FireEnergyBallAbility::OnProjectileRemoved(Projectile& projectile) {
    // Other balls may still be flying: when one of two ends, the list is not empty and the beam
    // stays on.
    if (projectiles().empty())
        if (engine::LineRenderer* line = laserPointerLineRenderer.get()) line->gameObject().SetActive(false);
}

}  // namespace game
