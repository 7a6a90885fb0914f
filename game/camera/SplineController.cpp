/*
 * Moves an object along a spline to chosen stations, with its place held as `_splineT`, a fraction
 * of the rail from 0 to 1. `MoveTo` picks the target and the direction, and `OnPhysicsStep` then
 * advances the fraction, slows near stations, detects arrival and hands over to `UpdatePosition`
 * for the pose. The station list must be sorted by `splineT`, since the nearest-station search and
 * the counting of stations both rely on neighbours in the list being neighbours on the rail. On a
 * looped rail the two ends meet at a seam, and the shorter way may lead through it.
 */
#include "game/camera/SplineController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/math/Mathf.h"
#include "game/camera/CameraNavigator.h"
#include "game/missions/MissionController.h"
#include "game/shell/foundation/Errors.h"
#include "game/ui/hud/GunnerCameraGui.h"
#include "game/ui/hud/StationList.h"

namespace game {

namespace {

// +1 for 0 and above, -1 below 0.
int SignOf(float v) {
    return v >= 0.0f ? 1 : -1;
}

// Enough for comparing distances; the root is taken only for the final result.
float SquaredDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

void SplineController::OnCreate() {
    if (!_spline) {
        engine::Log::Error("Spline field is empty.", &gameObject());
        SetEnabled(false);
        return;
    }
    GatherSplineStops();
    if (engine::AudioSource* audio = _audioSource.get()) audio->SetVolume(_minVelocityMultiplier);
}

void SplineController::GatherSplineStops() {
    engine::Transform* root = _splineStopsRoot.get();
    if (!root) return;
    _splineStops.clear();
    for (SplineStop* stop : root->gameObject().GetComponentsInChildren<SplineStop>(false))
        _splineStops.emplace_back(stop);
    // Stations at equal places keep the order in which they were found. The order is fixed here,
    // so a station whose `splineT` changes later needs a new gathering.
    std::stable_sort(_splineStops.begin(), _splineStops.end(),
                     [](const engine::Ref<SplineStop>& a, const engine::Ref<SplineStop>& b) {
                         return a->splineT() < b->splineT();
                     });
}

void SplineController::OnStart() {
    // A scene's objects are created in file order: a rail listed after its rider was not live
    // yet when the rider was created, so look again once the whole scene is.
    if (_splineStops.empty()) GatherSplineStops();
    // Without a default station, or when already marked as running, it just runs; otherwise it
    // heads for the default, which is not counted as a player's move.
    if (!_targetSplineStopDefault || _isRunning)
        SetIsRunning(true);
    else
        MoveTo(_targetSplineStopDefault.get(), false);
}

// The enabled state follows the running state. The sound is started only when silent, so choosing
// a new target on the way does not restart it.
void SplineController::SetIsRunning(bool value) {
    _isRunning = value;
    SetEnabled(value);
    if (!value) _velocity = 0.0f;
    if (engine::AudioSource* audio = _audioSource.get()) {
        if (!value)
            audio->Stop();
        else if (!audio->isPlaying())
            audio->Play();
    }
}

void SplineController::StartMovingForwardIfEmpty() {
    if (!_splineStops.empty()) return;
    _movementDirection = 1;
    SetIsRunning(true);
}

// Direction 0 is stored but does not start the mover.
void SplineController::StartMovingInDirection(int direction) {
    _movementDirection = direction;
    if (direction != 0) SetIsRunning(true);
}

void SplineController::MoveToNearest() {
    if (!_spline) return;
    float distance = 0.0f;
    if (SplineStop* nearest = GetNearestSplineStop(_spline->GetPoint(_splineT), distance))
        MoveTo(nearest, false);
}

// Needs a spline: `MoveTo` calls it only after finding a looped one.
SplineStop* SplineController::CurrentStationForLoop() const {
    // The player's rail asks the gunner display's list which mark its indicator is nearest.
    if (CameraNavigator* navigator = CameraNavigator::instance.get())
        if (GunnerCameraGui* gui = navigator->gunnerCameraGuiInstance())
            if (StationList* list = gui->stationList.get(); list && list->splineController == this)
                if (SplineStop* station = list->GetNearestSplineStopUi()) return station;
    float distance = 0.0f;
    return GetNearestSplineStop(_spline->GetPoint(_splineT), distance);
}

void SplineController::HeadByPosition(const SplineStop& station, bool loop) {
    const float delta = station.splineT() - _splineT;
    _movementDirection = SignOf(delta);
    if (loop) {
        const float d = std::fabs(delta);
        // From 0.9 to 0.1 the delta is -0.8, which says backward; 0.8 is more than the 0.2 across
        // the seam, so the direction flips to forward.
        if (d > 1.0f - d) _movementDirection = -_movementDirection;  // through the seam is shorter
    }
}

// Returns true when a move starts and false when the mover already stands at the station, in which
// case it stops. A null station throws, and on a looped rail so does one that is not in the list.
bool SplineController::MoveTo(SplineStop* splineStop, bool logStatistics) {
    if (!splineStop) throw ArgumentNullError("splineStop");
    _targetSplineStop = splineStop;
    const bool loop = _spline && _spline->loop;
    const bool arrived = engine::Mathf::Approximately(_splineT, splineStop->splineT());
    if (loop) {
        SplineStop* current = CurrentStationForLoop();
        const int j = GetSplineStopIndex(splineStop);
        const int i = current ? GetSplineStopIndex(current) : j;  // no current station: by position
        if (i == j) {
            if (arrived) {
                _movementDirection = 0;
                SetIsRunning(false);
                return false;
            }
            // The nearest station is the target itself, so indices cannot tell the side; the
            // positions do.
            HeadByPosition(*splineStop, true);
        } else {
            const int b = std::abs(i - j);
            const int c = GetDistanceToNearestEdge(i);
            const int e = GetDistanceToNearestEdge(j);
            _movementDirection = j > i ? 1 : -1;
            // The way through the seam is both distances to the ends plus one step. With six
            // stations, from 0 to 4 that is 0 + 1 + 1 = 2 against 4 direct, so forward turns to
            // backward. From 1 to 4 it is 3 against 3, and a tie keeps the direct way.
            if (c + e + 1 < b) _movementDirection = -_movementDirection;  // fewer stations through the seam
        }
    } else {
        if (arrived) {
            _movementDirection = 0;
            SetIsRunning(false);
            return false;
        }
        _movementDirection = _splineT < splineStop->splineT() ? 1 : -1;
    }
    SetIsRunning(true);
    if (logStatistics)
        if (MissionController* mission = MissionController::instance.get())
            if (Statistics* statistics = mission->statistics()) statistics->moves.OnMoved();
    return true;
}

// Distances are straight lines in space, not lengths along the rail. With no station found the
// result is null and `distance` is infinite, as on an open rail before the first or after the last
// station.
SplineStop* SplineController::GetNearestSplineStop(const engine::Vector3& splinePoint,
                                                   float& distance) const {
    distance = std::numeric_limits<float>::infinity();
    const size_t n = _splineStops.size();
    if (n == 0) return nullptr;
    auto d = [&](size_t k) { return SquaredDistance(splinePoint, _splineStops[k]->splinePoint()); };
    auto tOf = [&](size_t k) { return _splineStops[k]->splineT(); };
    const float t = _splineT;
    SplineStop* found = nullptr;
    float squared = std::numeric_limits<float>::infinity();
    // With stations at 0.1, 0.5 and 0.9, a place of 0.95 or 0.05 lies between no two list
    // neighbours, so the ends are compared.
    if (_spline && _spline->loop && (t < tOf(0) || t > tOf(n - 1))) {
        // In the stretch across the seam: the first or the last station.
        const bool first = d(0) < d(n - 1);
        found = _splineStops[first ? 0 : n - 1].get();
        squared = d(first ? 0 : n - 1);
    } else {
        for (size_t k = 1; k < n; ++k) {
            // `n` means that this pair does not enclose the place. With the same stations, 0.6
            // skips the first pair and is decided between 0.5 and 0.9; a tie goes to the earlier
            // one.
            size_t pick = n;
            if (engine::Mathf::Approximately(t, tOf(k - 1)))
                pick = k - 1;
            else if (engine::Mathf::Approximately(t, tOf(k)))
                pick = k;
            else if (tOf(k - 1) < t && t < tOf(k))
                pick = d(k) < d(k - 1) ? k : k - 1;
            if (pick == n) continue;
            found = _splineStops[pick].get();
            squared = d(pick);
            break;
        }
    }
    if (found) distance = std::sqrt(squared);
    return found;
}

int SplineController::GetSplineStopIndex(const SplineStop* splineStop) const {
    for (size_t i = 0; i < _splineStops.size(); ++i)
        if (_splineStops[i] == splineStop) return static_cast<int>(i);
    throw ArgumentOutOfRangeError("splineStop", "", "The station is not one of the mover's stations.");
}

// Counted in stations: of six, index 4 is one step from the end.
int SplineController::GetDistanceToNearestEdge(int splineStopIndex) const {
    const int count = static_cast<int>(_splineStops.size());
    return std::min(splineStopIndex, count - 1 - splineStopIndex);
}

// 1 stands for the last end and 0 for the first; the middle of an odd count gives 1, as index 2 of
// five does.
int SplineController::GetNearestEdge(int splineStopIndex) const {
    const int count = static_cast<int>(_splineStops.size());
    return splineStopIndex >= count - 1 - splineStopIndex ? 1 : 0;
}

void SplineController::OnPhysicsStep() {
    if (!_spline || !_isRunning) return;
    const engine::Spline& spline = *_spline;
    const float step = engine::Time::deltaTime();
    // 1-3. Slower near the nearest station.
    float distance = 0.0f;
    GetNearestSplineStop(spline.GetPoint(_splineT), distance);
    float f = 1.0f;
    // A distance of 2 within a stopping distance of 8 gives a quarter of the speed, unless the
    // minimum is higher. The minimum keeps the mover from creeping ever slower and not arriving.
    // Any nearby station slows it, not only the target.
    if (std::isfinite(distance) && distance < _stoppingDistance)
        f = std::max(distance / _stoppingDistance, _minVelocityMultiplier);
    _velocity = f * _desiredVelocity;
    if (engine::AudioSource* audio = _audioSource.get()) audio->SetVolume(f);
    // 4-7. Advance toward the target; a degenerate stretch of rail must not give inf or NaN.
    const float c = _targetSplineStop ? _targetSplineStop->splineT() : _fallbackTargetSplineT;
    const int s0 = SignOf(_splineT - c);
    // Converts distance into a fraction of the whole rail. With a spline velocity of length 10 and
    // 4 curves the rate is 40, so 0.02 s at speed 8 moves 0.16 / 40 = 0.004.
    const float rate = std::max(glm::length(spline.GetVelocity(_splineT)), 1e-4f) *
                       static_cast<float>(std::max(spline.curveCount(), 1));
    const float next = _splineT + step * _velocity / rate * static_cast<float>(_movementDirection);
    const int s1 = SignOf(next - c);
    // 8. Arrival, also when the target was passed across the seam.
    const float r = engine::Mathf::Repeat(next, 1.0f);
    // A change of side means the target was passed: 0.48 to 0.51 passes 0.5. Across the seam the
    // side can stay the same, so the wrapped place is compared: from 0.99 to 1.02 with the target
    // at 0.01, 0.02 is beyond it.
    const bool arrived = s0 != s1 || engine::Mathf::Approximately(next, c) ||
                         (next < 0.0f && r < c && _movementDirection < 0) ||
                         (next > 1.0f && r > c && _movementDirection > 0);
    if (arrived) {
        // Snaps to the target, so an overshoot within the step is not shown.
        _splineT = c;
        SetIsRunning(false);
    } else {
        _splineT = r;
    }
    UpdatePosition(_splineT);
}

void SplineController::UpdatePosition(float t) {
    if (!_spline) return;
    engine::Transform& tr = transform();
    const engine::Vector3 p = _spline->GetPoint(t);
    if (!_freezePosition) tr.SetPosition(p);
    if (_freezeRotation) return;
    const engine::Vector3 a = _spline->GetDirection(t);
    // Measured from where the object really stands: with a frozen position it turns toward the
    // rail point from there.
    const engine::Vector3 look = p + a - tr.position();
    const float length = glm::length(look);
    // Looking straight up or down has no heading: keep the rotation.
    if (length < 1e-5f || glm::length(glm::cross(engine::Vector3(0.0f, 1.0f, 0.0f), look / length)) < 1e-5f)
        return;
    tr.LookAt(p + a);
    // Comes after `LookAt`, which sets the whole rotation and would wipe out the twist.
    const float twist = _spline->GetTwist(t);
    if (twist != 0.0f) tr.RotateAround(p, a, twist);
}

}  // namespace game
