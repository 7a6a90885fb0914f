#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/spline/Spline.h"
#include "game/camera/SplineStop.h"

namespace game {

/// Moves its object along a rail (a spline) toward a target station, at full speed away from
/// stations and slower near the nearest one, in the physics step. On a looping rail it takes
/// the way round that passes fewer stations and wraps across the seam; it turns the object
/// along the rail's direction and twist. A rail without stations runs to
/// `fallbackTargetSplineT` (the escort vehicles' lines).
///
/// Running is the component's enabled flag: stopping disables it, so a mover at rest costs
/// nothing per step.
class SplineController : public engine::Behaviour {
public:
    enum class StoppingParametersCalculationMode { DistanceFromDuration = 0, DurationFromDistance = 1 };

    static void Describe(engine::Fields<SplineController>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_isRunning", &SplineController::_isRunning);
        f.Field("_spline", &SplineController::_spline);
        f.Field("_splineStopsRoot", &SplineController::_splineStopsRoot);
        f.Field("_targetSplineStopDefault", &SplineController::_targetSplineStopDefault);
        f.Field("_fallbackTargetSplineT", &SplineController::_fallbackTargetSplineT);
        f.Field("_splineT", &SplineController::_splineT);
        f.Field("_desiredVelocity", &SplineController::_desiredVelocity).Min(0.0);
        f.Field("_freezePosition", &SplineController::_freezePosition);
        f.Field("_freezeRotation", &SplineController::_freezeRotation);
        f.Field("_stoppingParametersCalculationMode", &SplineController::_stoppingParametersCalculationMode);
        f.Field("_minVelocityMultiplier", &SplineController::_minVelocityMultiplier).Min(0.0);
        f.Field("_stoppingDistance", &SplineController::_stoppingDistance).Min(0.0);
        f.Field("_stoppingDuration", &SplineController::_stoppingDuration).Min(0.0);
        f.Field("_audioSource", &SplineController::_audioSource);
    }

    /// Heads for `splineStop`: true when a move started, false when the mover already stands
    /// there (it stops). With `logStatistics` a started move counts in the mission's moves.
    /// A missing station raises `ArgumentNullError`; on a looping rail a station not among
    /// the mover's raises `ArgumentOutOfRangeError`.
    bool MoveTo(SplineStop* splineStop, bool logStatistics);
    /// Without stations: runs forward toward `fallbackTargetSplineT`.
    void StartMovingForwardIfEmpty();
    /// Sets the direction and, unless 0, starts running.
    void StartMovingInDirection(int direction);
    /// `MoveTo` the station nearest the current point, uncounted, when there is one.
    void MoveToNearest();

    bool isRunning() const { return _isRunning && isActiveAndEnabled(); }
    /// Starts or stops: stores the flag and enables or disables the component; stopping sets
    /// the speed to 0; the moving sound plays while running.
    void SetIsRunning(bool value);

    /// The station nearest `splinePoint` by the rules of the current position (see the .cpp),
    /// with its distance; none and an infinite distance without one.
    SplineStop* GetNearestSplineStop(const engine::Vector3& splinePoint, float& distance) const;
    /// The station's index in `splineStops`; `ArgumentOutOfRangeError` for one not in it.
    int GetSplineStopIndex(const SplineStop* splineStop) const;
    /// Stations between index and the nearer end of the list.
    int GetDistanceToNearestEdge(int splineStopIndex) const;
    /// 1 when the index is at least as near the last station as the first, else 0.
    int GetNearestEdge(int splineStopIndex) const;
    float CalculateStoppingDistanceFromDuration(float duration) const {
        return _desiredVelocity * duration * 0.5f;
    }
    float CalculateStoppingDurationFromDistance(float distance) const {
        return distance / (_desiredVelocity * 0.5f);
    }
    /// Places and turns the object for position t.
    void UpdatePosition(float t);

    engine::Spline* spline() const { return _spline.get(); }
    void SetSpline(engine::Spline* value) { _spline = value; }
    engine::Transform* splineStopsRoot() const { return _splineStopsRoot.get(); }
    void SetSplineStopsRoot(engine::Transform* value) { _splineStopsRoot = value; }
    /// The stations under the root, gathered and ordered by position on creation.
    const std::vector<engine::Ref<SplineStop>>& splineStops() const { return _splineStops; }
    SplineStop* targetSplineStopDefault() const { return _targetSplineStopDefault.get(); }
    void SetTargetSplineStopDefault(SplineStop* value) { _targetSplineStopDefault = value; }
    SplineStop* targetSplineStop() const { return _targetSplineStop.get(); }
    void SetTargetSplineStop(SplineStop* value) { _targetSplineStop = value; }
    float fallbackTargetSplineT() const { return _fallbackTargetSplineT; }
    void SetFallbackTargetSplineT(float value) { _fallbackTargetSplineT = value; }
    float splineT() const { return _splineT; }
    void SetSplineT(float value) { _splineT = value; }
    float desiredVelocity() const { return _desiredVelocity; }
    void SetDesiredVelocity(float value) { _desiredVelocity = value; }
    float velocity() const { return _velocity; }
    int movementDirection() const { return _movementDirection; }
    bool freezePosition() const { return _freezePosition; }
    void SetFreezePosition(bool value) { _freezePosition = value; }
    bool freezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool value) { _freezeRotation = value; }
    void SetStopping(float distance, float minVelocityMultiplier) {
        _stoppingDistance = distance;
        _minVelocityMultiplier = minVelocityMultiplier;
    }

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    void GatherSplineStops();
    /// The station the mover counts as standing at, for the way round a loop.
    SplineStop* CurrentStationForLoop() const;
    /// Direction toward `station` by position alone (the way round through the seam when shorter).
    void HeadByPosition(const SplineStop& station, bool loop);

    bool _isRunning = false;
    int _movementDirection = 0;  ///< +1 toward larger positions, -1 toward smaller, 0 at rest
    engine::Ref<engine::Spline> _spline;
    engine::Ref<engine::Transform> _splineStopsRoot;
    std::vector<engine::Ref<SplineStop>> _splineStops;
    engine::Ref<SplineStop> _targetSplineStopDefault;
    engine::Ref<SplineStop> _targetSplineStop;
    float _fallbackTargetSplineT = 0.0f;
    float _splineT = 0.0f;
    float _desiredVelocity = 100.0f;  ///< world units per second at full speed
    float _velocity = 0.0f;
    bool _freezePosition = false;
    bool _freezeRotation = false;
    StoppingParametersCalculationMode _stoppingParametersCalculationMode =
        StoppingParametersCalculationMode::DistanceFromDuration;
    float _minVelocityMultiplier = 0.1f;
    float _stoppingDistance = 0.0f;  ///< world units from the nearest station where slowing starts
    float _stoppingDuration = 0.0f;  ///< seconds of an even slow-down over that distance
    engine::Ref<engine::AudioSource> _audioSource;  ///< optional moving sound
};

inline void DescribeEnum(engine::EnumValues<SplineController::StoppingParametersCalculationMode>& e) {
    using M = SplineController::StoppingParametersCalculationMode;
    e.Value("DistanceFromDuration", M::DistanceFromDuration)
        .Value("DurationFromDistance", M::DurationFromDistance);
}

}  // namespace game
