/*
 * Switches a tower's weapon slots by keeping a desired and a current index and letting the slide
 * animation bring them together. SetDesiredWeaponIndex only records the request and starts or
 * turns the animation; OnFrame advances it, calls SwitchWeapon when the models are fully in and
 * sends them out again. For a tower under player control, the swap also refreshes the gunner
 * camera and its display. OnStart shows the first slot without any animation.
 */
#include "game/combat/WeaponSelector.h"

#include "game/camera/CameraNavigator.h"
#include "game/combat/Tower.h"
#include "game/missions/MissionController.h"
#include "game/missions/Statistics.h"
#include "game/shell/foundation/Errors.h"

namespace game {

const std::vector<engine::Ref<CompoundGun>>& WeaponSelector::weapons() const {
    // The list is gathered once, so slots added later are not seen. Inactive ones have to be
    // included because HideWeapons and SwitchWeapon deactivate slots.
    if (!_weaponsGathered) {
        for (CompoundGun* gun : gameObject().GetComponentsInChildren<CompoundGun>(true)) _weapons.emplace_back(gun);
        _weaponsGathered = true;
    }
    return _weapons;
}

CompoundGun* WeaponSelector::At(int index) const {
    const auto& all = weapons();
    if (index < 0 || index >= static_cast<int>(all.size())) return nullptr;
    return all[static_cast<size_t>(index)].get();
}

bool WeaponSelector::playerControlled() const {
    const Tower* t = tower.get();
    return t && t->IsPlayerControlled();
}

void WeaponSelector::SetDesiredWeaponIndex(int value) {
    if (value < 0 || value >= static_cast<int>(weapons().size()))
        throw ArgumentOutOfRangeError("value", value, "The weapon index is outside the tower's weapon slots.");
    if (value == _desiredWeaponIndex) return;
    // A new request during the slide in turns the animation round. With slot 0 current and 1 on
    // its way, asking for 2 slides out, and OnFrame then goes in again because 2 differs from 0.
    // Asking for 0 instead slides out and leaves slot 0 in place.
    const AnimatedLerpState state = _animatedLerp.state();
    if (state == AnimatedLerpState::AnimatingIn || state == AnimatedLerpState::AnimatedIn)
        _animatedLerp.AnimateOut();
    else
        _animatedLerp.AnimateIn();
    _desiredWeaponIndex = value;
}

void WeaponSelector::OnCreate() {
    _animatedLerp.onAnimationStateChanged.AddListener(
        [this](AnimatedLerpState state) { OnAnimationStateChanged(state); });
}

void WeaponSelector::OnStart() {
    // Hides the slots first, since SwitchWeapon deactivates only the current one and others may be
    // active in the scene.
    HideWeapons();
    SwitchWeapon();
}

void WeaponSelector::HideWeapons() {
    for (const auto& w : weapons())
        if (CompoundGun* slot = w.get()) slot->gameObject().SetActive(false);
}

void WeaponSelector::SwitchWeapon() {
    // Hiding comes before showing, so that when both indices are equal, as on a start with no
    // request, the slot ends up visible.
    if (CompoundGun* current = currentWeapon()) current->gameObject().SetActive(false);
    _currentWeaponIndex = _desiredWeaponIndex;
    if (CompoundGun* current = currentWeapon()) current->gameObject().SetActive(true);
    if (playerControlled()) {
        if (CameraNavigator* navigator = CameraNavigator::instance.get())
            if (GunnerCamera* camera = navigator->gunnerCameraInstance())
                if (AggregatorFloat* aggregator = camera->gfxOnShotAggregator()) aggregator->Restart();
        EnsureInitialized();
    }
}

// Returns quietly while the tower, slot or navigator is missing, and skips whichever display parts
// do not exist yet. It changes no selector state, so it can be called again once they do.
void WeaponSelector::EnsureInitialized() {
    Tower* t = tower.get();
    if (!t || !t->isPlayable) return;
    CompoundGun* slot = currentWeapon();
    CameraNavigator* navigator = CameraNavigator::instance.get();
    if (!slot || !navigator) return;
    if (GunnerCameraGui* gui = navigator->gunnerCameraGuiInstance()) {
        gui->SetAbilities(*slot);
        if (CrosshairHub* hub = gui->crosshairHub())
            if (IGun* gun = slot->primaryGun()) hub->SetCurrentCrosshair(gun->gunType());
        // A slot whose highest zoom level is 0 has nothing to zoom to, so its button is hidden.
        if (engine::Button* zoom = gui->zoomButton()) zoom->gameObject().SetActive(slot->maxZoomLevelIndex() > 0);
    }
    if (GunnerCamera* camera = navigator->gunnerCameraInstance())
        if (CameraZoomWithLevels* zoom = camera->cameraZoomWithLevels())
            zoom->SetMaxZoomLevelIndex(slot->maxZoomLevelIndex());
}

void WeaponSelector::OnFrame() {
    // 1-2. The animation, and the display models while it overrides.
    _animatedLerp.Update();
    // Read once after the update; the steps below work with this value even after one of them has
    // started another animation.
    const AnimatedLerpState state = _animatedLerp.state();
    // AnimatedIn counts as well, so the models stay visible and the override holds through the
    // frame of the swap, even if nothing is playing then.
    const bool overriding = _animatedLerp.isPlaying() || state == AnimatedLerpState::AnimatedIn;
    if (overriding)
        for (auto& instance : _animatedLerp.animationCurveInstances())
            if (engine::Transform* p = instance.parameter()) p->SetLocalPosition(instance.currentValue());
    // 3. Entering or leaving the override.
    if (overriding != _updateAnimation) {
        // Runs only on the frame the override begins or ends, not on each frame in between.
        if (CameraNavigator* navigator = CameraNavigator::instance.get())
            if (GunnerCameraGui* gui = navigator->gunnerCameraGuiInstance())
                gui->SetAbilityButtonsInteractableOverride(overriding, !overriding);
        for (auto& instance : _animatedLerp.animationCurveInstances())
            if (engine::Transform* p = instance.parameter()) p->gameObject().SetActive(overriding);
        _updateAnimation = overriding;
    }
    // 4. Swap when fully in; go in for a pending request.
    if (state == AnimatedLerpState::AnimatedIn) {
        // The swap happens while the display models are fully in. SwitchWeapon makes the indices
        // equal, so the slide out ends at rest unless another request arrives.
        SwitchWeapon();
        _animatedLerp.AnimateOut();
    } else if (state == AnimatedLerpState::AnimatedOut && _desiredWeaponIndex != _currentWeaponIndex) {
        _animatedLerp.AnimateIn();
    }
    // 5. The favourite-weapon statistic.
    if (playerControlled())
        if (MissionController* mission = MissionController::instance.get())
            if (Statistics* statistics = mission->statistics()) statistics->favoriteWeapon.Update(*this);
}

void WeaponSelector::OnAnimationStateChanged(AnimatedLerpState state) {
    switch (state) {
        case AnimatedLerpState::AnimatingIn:
            PlayAudioClip(_animatingInAudioClip.get());
            break;
        case AnimatedLerpState::AnimatingOut:
            PlayAudioClip(_animatingOutAudioClip.get());
            break;
        // The resting states have no sound; they are listed so that only an unknown value reaches
        // the error below.
        case AnimatedLerpState::AnimatedOut:
        case AnimatedLerpState::AnimatedIn:
            break;
        default:
            throw ArgumentOutOfRangeError("state", static_cast<long long>(state));
    }
}

void WeaponSelector::PlayAudioClip(engine::AudioClip* clip) {
    engine::AudioSource* source = _audioSource.get();
    if (!source || !clip) return;
    // Both sounds share one source, so a slide that turns round replaces the clip of the slide
    // before it.
    source->clip = clip;
    source->loop = false;
    source->Play();
}

}  // namespace game
