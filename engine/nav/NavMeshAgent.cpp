/*
 * Plans a path to a destination and reports the next point to walk to, from a position the game
 * supplies. Most public calls, getters included, start with Sync, which takes in a changed navmesh
 * or a moved transform and may therefore replan. Place sets the position afresh, MoveTo tracks it
 * and trims the corridor, and Replan searches for a new corridor. Corners are found only when
 * read, by RefreshCorners, guided by the dirty flags. Corridor, portals and corners describe one
 * plan, so DropPath resets them together.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Bit for bit: a search from -0 need not end where one from +0 does.
bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

}  // namespace

NavMeshAgent::NavMeshAgent() {
    _corridor.reserve(NavMeshData::kUsualCorridor);
    _portals.Reserve(NavMeshData::kUsualCorridor);
    _path.corners.reserve(NavMeshData::kUsualCorners);
}

void NavMeshAgent::SetAvoidancePriority(int priority) {
    _avoidancePriority = std::clamp(priority, 0, 99);
}

Vector3 NavMeshAgent::FromTransform() const {
    // Inverse of the offset added in Warp: a transform at height 2.0 with baseOffset 0.5 plans
    // from 1.5.
    return transform().position() - Vector3(0.0f, baseOffset, 0.0f);
}

void NavMeshAgent::OnEnable() {
    // Remembered so that the first Sync does not mistake the starting position for a move.
    _transformSeen = transform().position();
    _position = FromTransform();
    _location = {};
    DropPath();
    _hasDestination = false;
    // Also stores the current version, even when there is no mesh, so Sync places the agent again
    // only after a later change.
    if (const NavMeshData* mesh = NavMesh::CurrentAndVersion(_service, _meshVersion)) Place(*mesh, _position);
}

void NavMeshAgent::OnDisable() {
    DropPath();
    _hasDestination = false;
    _location = {};
}

const NavMeshData* NavMeshAgent::Sync() {
    if (!isActiveAndEnabled()) return nullptr;
    uint64_t version = 0;
    const NavMeshData* mesh = NavMesh::CurrentAndVersion(_service, version);
    if (version != _meshVersion) {
        // The old mesh's polygons mean nothing on the new one: place the agent afresh.
        _meshVersion = version;
        _location = {};
        // Read before DropPath clears it. If there is no mesh at this point the path is lost for
        // good: when a mesh appears later, `had` is false and nothing is replanned here, though
        // the destination is still kept.
        const bool had = _hasPath;
        DropPath();
        if (!mesh) return nullptr;
        Place(*mesh, _position);
        if (had && autoRepath) Replan(*mesh);
    }
    if (!mesh) return nullptr;
    if (updatePosition) {
        const Vector3 seen = transform().position();
        // Compares with the transform last seen, not with _position, so a point given through
        // SetNextPosition stands until the transform itself moves.
        if (seen != _transformSeen) {
            _transformSeen = seen;
            MoveTo(*mesh, FromTransform());
        }
    }
    return mesh;
}

// Leaves an existing corridor untouched when the point snaps, so callers must drop the path before
// or replan after. When nothing is within reach, the raw point is kept as the position and a later
// mesh is tried from there.
void NavMeshAgent::Place(const NavMeshData& mesh, const Vector3& point) {
    _movedValid = false;
    const NavMeshLocation loc = mesh.FindNearest(point, mesh.agentReach(), areaMask);
    _location = loc;
    _position = loc ? loc.position : point;
    if (!loc) DropPath();
    _cornersDirty = true;
    _cornersMoved = false;
}

void NavMeshAgent::MoveTo(const NavMeshData& mesh, const Vector3& point) {
    // The same snapped move again finds the same polygon and point, and the corridor already
    // starts there; the corners a second refresh at the same start would find are the ones
    // held (see RefreshCorners), so nothing is marked for it either.
    if (_movedValid && areaMask == _movedMask && SameBits(point, _movedTo)) return;
    _movedValid = false;
    const NavMeshLocation near = mesh.FindNearest(point, mesh.agentReach(), areaMask, _location.polygon);
    if (near) {
        _location = near;
    } else if (_location) {
        // Too far off to snap: walk toward it and stop where the mesh ends.
        _location = mesh.MoveAlongSurface(_location, point, areaMask);
    } else {
        _position = point;
        return;
    }
    _position = _location.position;
    // Has to run before the dirty flag is set. Corners already dirty from a new plan belong to an
    // older corridor, and marking them as merely moved would let RefreshCorners reuse them.
    if (!_cornersDirty) _cornersMoved = true;
    _cornersDirty = true;
    // Only snapped moves are remembered. A walk along the surface starts from the current
    // location, so repeating it may lead further.
    if (near) {
        _movedValid = true;
        _movedMask = areaMask;
        _movedTo = point;
    }
    if (!_hasPath) return;
    // Follow the corridor: drop the polygons passed. Leaving it means planning again.
    auto it = std::find(_corridor.begin(), _corridor.end(), _location.polygon);
    if (it == _corridor.end())
        Replan(mesh);
    else if (it != _corridor.begin()) {
        // Both drops use the same count, and the portals go first because the erase invalidates
        // `it`. With corridor 7, 4, 9, 2 and the agent now in 9, two entries go and 9, 2 remain.
        _portals.DropFront(static_cast<size_t>(it - _corridor.begin()));
        _corridor.erase(_corridor.begin(), it);
    }
}

// Drops the old path first, so every early return leaves the agent without one. The destination
// survives, and a later Warp can try it again.
void NavMeshAgent::Replan(const NavMeshData& mesh) {
    DropPath();
    if (!_location || !_hasDestination) return;
    NavMeshLocation end = mesh.FindNearest(_destination, mesh.agentReach(), areaMask);
    const bool targetOnMesh = static_cast<bool>(end);
    if (!end) end = mesh.FindNearest(_destination, Vector3(NavMesh::kTargetSearchDistance), areaMask);
    if (!end) return;
    const NavMeshPathStatus status = mesh.FindCorridor(_location, end, areaMask, _corridor, _end);
    _portals.Clear();
    if (status == NavMeshPathStatus::PathInvalid) return;
    _hasPath = true;
    _status = targetOnMesh ? status : NavMeshPathStatus::PathPartial;
    _cornersDirty = true;
    _cornersMoved = false;
}

// Keeps the destination; callers that want it forgotten clear _hasDestination themselves.
void NavMeshAgent::DropPath() {
    _movedValid = false;
    _hasPath = false;
    _status = NavMeshPathStatus::PathInvalid;
    _corridor.clear();
    _portals.Clear();
    _path.ClearCorners();
    _lengthKept = false;
    _cornersDirty = false;
    _cornersMoved = false;
}

void NavMeshAgent::RefreshCorners(const NavMeshData& mesh) {
    if (!_cornersDirty) return;
    _cornersDirty = false;
    // The start corner may change below even if the others stay, so the kept length is stale
    // either way.
    _lengthKept = false;
    const bool moved = std::exchange(_cornersMoved, false);
    if (!_hasPath) {
        _path.ClearCorners();
        return;
    }
    // An agent walking its path mostly keeps its next corner, and with it every corner after.
    if (moved && _path.corners.size() >= 2) {
        Vector3 first(0.0f), second(0.0f);
        uint32_t polygon = 0;
        // Both the second corner and the polygon it opens onto must match the last full search;
        // then only the start is replaced. Any difference falls through to the full search.
        if (mesh.SecondCorner(_position, _end, _corridor, _portals, first, second, polygon) &&
            polygon == _secondPolygon && second == _path.corners[1]) {
            _path.corners[0] = first;
            return;
        }
    }
    mesh.Corners(_position, _end, _corridor, _path.corners, &_secondPolygon);
    _path.status = _status;
}

float NavMeshAgent::RawRemaining(const NavMeshData& mesh) {
    if (!_hasPath) return 0.0f;
    // Must precede the test of _lengthKept, which a refresh clears.
    RefreshCorners(mesh);
    // Read each step by the unit and each frame by its enemy, mostly over the same corners.
    if (!_lengthKept) {
        _length = _path.Length();
        _lengthKept = true;
    }
    return _length;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    const NavMeshData* mesh = Sync();
    if (!mesh || !_location || !Finite(target)) return false;
    // The same target is planned again only if no path is held, so repeating the call each frame
    // is cheap while one is.
    if (_hasDestination && _hasPath && target == _destination) return true;
    // Recorded before planning, so the target is remembered even when no path is found and this
    // returns false.
    _hasDestination = true;
    _destination = target;
    Replan(*mesh);
    return _hasPath;
}

Vector3 NavMeshAgent::destination() {
    Sync();
    return _hasDestination ? _destination : _position;
}

void NavMeshAgent::ResetPath() {
    DropPath();
    _hasDestination = false;
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& out) {
    const NavMeshData* mesh = Sync();
    if (!mesh || !_location) {
        out.ClearCorners();
        return false;
    }
    return NavMesh::CalculatePath(_position, target, NavMeshQueryFilter{agentTypeID, areaMask}, out);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    const NavMeshData* mesh = Sync();
    // Checked ahead of Place, which would drop the path and take the raw point if no surface were
    // in reach.
    if (!mesh || !Finite(position) || !mesh->FindNearest(position, mesh->agentReach(), areaMask))
        return false;
    Place(*mesh, position);
    if (updatePosition) {
        transform().SetPosition(_position + Vector3(0.0f, baseOffset, 0.0f));
        // Read back, not copied from the value set, so that the next Sync compares equal to what
        // the transform reports and sees no move.
        _transformSeen = transform().position();
    }
    Replan(*mesh);
    return true;
}

Vector3 NavMeshAgent::nextPosition() {
    Sync();
    return _position;
}

void NavMeshAgent::SetNextPosition(const Vector3& position) {
    const NavMeshData* mesh = Sync();
    if (!Finite(position)) return;
    if (!mesh) {
        // Kept as the point from which Sync places the agent once a mesh exists.
        _position = position;
        return;
    }
    MoveTo(*mesh, position);
}

const NavMeshPath& NavMeshAgent::path() {
    // The reference is to the agent's own path, so later calls on the agent can change what it
    // shows.
    if (const NavMeshData* mesh = Sync()) RefreshCorners(*mesh);
    return _path;
}

Vector3 NavMeshAgent::steeringTarget() {
    const NavMeshData* mesh = Sync();
    if (!mesh || !_hasPath) return _position;
    RefreshCorners(*mesh);
    return _path.corners.size() >= 2 ? _path.corners[1] : _position;
}

float NavMeshAgent::remainingDistance() {
    const NavMeshData* mesh = Sync();
    if (!mesh) return 0.0f;
    const float d = RawRemaining(*mesh);
    return d < kArrivalDistance ? 0.0f : d;
}

Vector3 NavMeshAgent::desiredVelocity() {
    const NavMeshData* mesh = Sync();
    if (!mesh || isStopped || !_hasPath || !_location) return Vector3(0.0f);
    const float remaining = RawRemaining(*mesh);
    const float left = remaining - stoppingDistance;
    if (remaining < kArrivalDistance || left <= 0.0f) return Vector3(0.0f);
    Vector3 toward(0.0f);
    // Skips corners within about 1e-5 m of the agent, which give no usable direction; if all are
    // that close, the length test below returns zero.
    for (size_t i = 1; i < _path.corners.size(); ++i) {
        toward = _path.corners[i] - _position;
        if (glm::dot(toward, toward) > 1e-10f) break;
    }
    const float length = glm::length(toward);
    if (length <= 1e-5f) return Vector3(0.0f);
    float magnitude = std::max(speed, 0.0f);
    // Speed from which `acceleration` can stop within `left`. With speed 3.5 and acceleration 8, 4
    // m left allows 8 m/s, so speed rules; 0.5 m left allows about 2.83 m/s, so braking does.
    if (autoBraking && acceleration > 0.0f)
        magnitude = std::min(magnitude, std::sqrt(2.0f * acceleration * left));
    return toward * (magnitude / length);
}

NavMeshPathStatus NavMeshAgent::pathStatus() {
    Sync();
    return _hasPath ? _status : NavMeshPathStatus::PathInvalid;
}

bool NavMeshAgent::hasPath() {
    Sync();
    return _hasPath;
}

bool NavMeshAgent::isOnNavMesh() {
    return Sync() != nullptr && static_cast<bool>(_location);
}

}  // namespace engine
