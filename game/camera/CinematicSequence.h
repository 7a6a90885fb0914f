#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/EventSystem.h"
#include "game/fx/BlackBars.h"
#include "game/shell/foundation/FadeInOutScreenSpace.h"

namespace game {

/// A wave's short cut scene: the screen fades to black, the wave's boss appearance (when it has
/// one) is started, the navigation camera takes a fixed shot (`targetTransform`) or rides a
/// spline follower, the interface is hidden and the letterbox slides in, the picture clears and
/// the shot holds `_duration` seconds of game time; then everything is put back. The object is
/// active only while it plays; the camera navigator runs `Play` and waits for it.
class CinematicSequence : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CinematicSequence>& f) {
        f.Base<engine::Behaviour>();
        f.Field("targetTransform", &CinematicSequence::targetTransform);
        f.Field("_splineFollow", &CinematicSequence::_splineFollow);
        f.Field("_duration", &CinematicSequence::_duration).Min(0.0);
    }
    engine::Ref<engine::Transform> targetTransform;     ///< the fixed shot's pose (set by the wave)
    engine::Ref<engine::SplineFollower> _splineFollow;  ///< optional: the camera rides it instead
    float _duration = 4.0f;                             ///< game seconds the shot is held

    engine::SplineFollower* splineFollow() const { return _splineFollow.get(); }
    FadeInOutScreenSpace* fadeInOutScreenSpace() const { return _fadeInOutScreenSpace.get(); }
    BlackBars* blackBars() const { return _blackBars.get(); }

    /// The cut scene; the caller runs it and waits for it. Abandoned once the interface is
    /// hidden, it still deactivates the sequence and shows the interface again.
    engine::Routine Play();

    void OnCreate() override;

private:
    struct FinishOnExit;
    void TakeReferences();
    void Finish();
    /// Every frame from now on, the navigation camera takes the follower's pose; ends with the
    /// sequence's object.
    engine::Routine SynchronizeRoutine();

    engine::Ref<engine::EventSystem> _eventSystemTmp;
    engine::Ref<FadeInOutScreenSpace> _fadeInOutScreenSpace;
    engine::Ref<BlackBars> _blackBars;
};

}  // namespace game
