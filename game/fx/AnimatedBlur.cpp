/*
 * Drives the blur strength of one camera from an animated curve. Each frame CurrentCamera picks
 * the camera, EffectOf finds its Uber through a cache, and the lerp's value is written into it.
 * mainCamera doubles as the memory of the camera used last, which is how a switch is noticed.
 */
#include "game/fx/AnimatedBlur.h"

#include "engine/render/Camera.h"
#include "game/camera/CameraNavigator.h"
#include "game/fx/Uber.h"
#include "game/missions/MissionController.h"
#include "game/ui/campaign/CampaignMapCamera.h"
#include "game/ui/campaign/CampaignMapController.h"

namespace game {

void AnimatedBlur::Reset(Uber& uber) {
    uber.kernelSize = Uber::BlurKernelSize::Small;
    uber.interpolation = 0.0f;
    uber.downsample = 1;
    uber.iterations = 1;
    uber.gammaCorrection = false;
}

// In following mode a running mission wins over the campaign map. With neither, the result is
// null, mainCamera is emptied and the camera left behind is still reset.
engine::Camera* AnimatedBlur::CurrentCamera() {
    if (!alwaysUseCurrentCamera) return mainCamera.get();
    engine::Camera* current = nullptr;
    MissionController* mission = MissionController::instance.get();
    CampaignMapController* map = CampaignMapController::instance.get();
    if (!mission && map) {
        if (CampaignMapCamera* c = map->campaignMapCamera.get()) current = c->camera();
    } else if (mission) {
        if (CameraNavigator* nav = CameraNavigator::instance.get()) current = nav->currentCamera();
    }
    engine::Camera* previous = mainCamera.get();
    if (previous && previous != current)
        if (Uber* old = EffectOf(*previous)) Reset(*old);
    mainCamera = current;
    return current;
}

Uber* AnimatedBlur::EffectOf(engine::Camera& camera) {
    // An entry whose Uber has gone is passed over, so the component is looked up afresh.
    for (auto& [cam, uber] : _cameraBlurs)
        if (cam.get() == &camera && uber) return uber.get();
    Uber* uber = camera.gameObject().GetComponent<Uber>();
    if (!uber) {
        for (const auto& r : _reported)
            if (r.get() == &camera) return nullptr;
        engine::Log::Error(
            "Camera '" + camera.gameObject().name + "' has to have the 'Uber' component attached to it.",
            &gameObject());
        _reported.emplace_back(&camera);
        return nullptr;
    }
    // Done once, on adoption; resetting on each call would wipe the strength OnFrame wrote.
    Reset(*uber);
    _cameraBlurs.emplace_back(&camera, uber);
    return uber;
}

void AnimatedBlur::OnStart() {
    if (engine::Camera* camera = CurrentCamera()) EffectOf(*camera);
}

void AnimatedBlur::OnFrame() {
    engine::Camera* camera = CurrentCamera();
    if (!camera) return;
    Uber* uber = EffectOf(*camera);
    // Advances even when the camera has no Uber, so blurred() keeps up with the menu. Without a
    // camera the lerp stands still.
    animatedLerp.Update();
    if (uber) uber->interpolation = animatedLerp.animationCurveInstance().currentValue();
}

}  // namespace game
