#pragma once

#include "game/enemies/FadeOutBase.h"

namespace game {

class NavigationAgentStepper;

/// The fade-out of ground units: the common burn and dissolve, and with `useGravity` a hop
/// and a fall onto the terrain.
class FadeOutLanded final : public FadeOutBase<FadeOutLandedConfig> {
public:
    static void Describe(engine::Fields<FadeOutLanded>& f) { f.Base<FadeOutBase<FadeOutLandedConfig>>(); }

    /// The unit's height above its navigation height; written each step by a living hover car.
    float yOffset() const { return _yOffset; }
    void SetYOffset(float value) { _yOffset = value; }

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;

protected:
    void OnStartedFading() override;

private:
    engine::Ref<NavigationAgentStepper> _navigationAgentStepper;
    float _yVelocity = 0.0f;
    float _yOffset = 0.0f;
    int _terrainLayerMask = 0;
    bool _useGravityLocal = false;
};

}  // namespace game
