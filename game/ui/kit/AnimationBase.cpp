/*
 * Plays a clip and camera shakes through the interface camera singleton; without that camera
 * neither plays, but a missing clip or audio source still lets the shakes run.
 */
#include "game/ui/kit/AnimationBase.h"

#include "game/camera/CameraShaker.h"
#include "game/camera/GUICamera.h"

namespace game {

void AnimationEffects::Play(engine::AudioClip* clip, float audioScale,
                            const std::vector<engine::Ref<CameraShakeConfiguration>>& shakes,
                            float shakesScale) {
    GUICamera* gui = GUICamera::instance.get();
    if (!gui) return;
    if (clip)
        if (engine::AudioSource* source = gui->audioSourceGui()) source->PlayOneShot(clip, audioScale);
    if (shakes.empty()) return;
    CameraShaker* shaker = gui->cameraShaker();
    if (!shaker) return;
    for (const auto& configuration : shakes) {
        // Empty list entries are passed over, so the remaining shakes still play.
        if (!configuration) continue;
        if (auto shake = shaker->Play(configuration.get())) shake->SetMultiplier(shakesScale);
    }
}

}  // namespace game
