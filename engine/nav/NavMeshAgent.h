#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/nav/NavMesh.h"
#include "engine/serialize/Fields.h"

namespace engine {

enum class ObstacleAvoidanceType {
    NoObstacleAvoidance = 0,
    LowQualityObstacleAvoidance = 1,
    MedQualityObstacleAvoidance = 2,
    GoodQualityObstacleAvoidance = 3,
    HighQualityObstacleAvoidance = 4,
};

inline void DescribeEnum(EnumValues<ObstacleAvoidanceType>& e) {
    e.Value("NoObstacleAvoidance", ObstacleAvoidanceType::NoObstacleAvoidance)
        .Value("LowQualityObstacleAvoidance", ObstacleAvoidanceType::LowQualityObstacleAvoidance)
        .Value("MedQualityObstacleAvoidance", ObstacleAvoidanceType::MedQualityObstacleAvoidance)
        .Value("GoodQualityObstacleAvoidance", ObstacleAvoidanceType::GoodQualityObstacleAvoidance)
        .Value("HighQualityObstacleAvoidance", ObstacleAvoidanceType::HighQualityObstacleAvoidance);
}

/// A path planner on the current navmesh. It never moves anything: the game moves its units
/// and tells the agent where they are; the agent answers where to go next.
///
/// Position
/// - The agent plans from `nextPosition`, a point on the navmesh surface. Enabling the agent
///   places it at its transform's position less `baseOffset` (along world up); so does a
///   change of the current navmesh (a new build), from the last position it was given.
/// - `SetNextPosition(p)` moves it: p is taken to the nearest surface point within the agent's
///   reach (agentRadius sideways, agentHeight up or down), so points slightly off the mesh are
///   fine. A point beyond reach is walked toward along the surface and the agent stops at the
///   mesh's edge; it stays on the mesh.
/// - With `updatePosition` on, the agent also follows its transform: whenever the transform
///   has moved, its position (less `baseOffset`) is taken as by `SetNextPosition`. With it off
///   (the game's enemies), only `SetNextPosition` and `Warp` move the agent.
/// - `Warp(p)` places the agent at p (within reach) wherever it was; with `updatePosition` on
///   it also sets the transform to the placed point plus `baseOffset`. It keeps the
///   destination and plans again from there. With no surface within reach of p it returns
///   false and changes nothing.
/// - `isOnNavMesh` is false while the agent is disabled or inactive, while there is no navmesh,
///   and when its placement found no surface within reach (it then stays off until a
///   `SetNextPosition` or `Warp` within reach). Off the mesh it has no path.
///
/// Planning
/// - `SetDestination(p)` plans at once (`pathPending` is always false) from `nextPosition` and
///   returns whether a path was found. The target is taken to the mesh as in
///   `NavMesh::CalculatePath`: a target that is off the mesh or cannot be reached gives a
///   partial path to the reachable point nearest to it (`pathStatus` PathPartial). It returns
///   false, and changes nothing, when the agent is off the mesh or p is not finite; a target
///   with no mesh near it leaves no path. Setting the same destination again keeps the path.
/// - `path()` holds the corners from `nextPosition` to the end of the path and follows the
///   agent as it moves; `steeringTarget` is the next corner. When the agent strays out of its
///   planned corridor the path is planned again to the same destination.
/// - `hasPath` is true while a path (complete or partial) is held; `pathStatus` is
///   PathInvalid without one. `ResetPath` drops the path and the destination.
/// - `autoRepath`: when the navmesh is replaced, an agent with a path plans it again on the
///   new mesh; with `autoRepath` off the path is dropped instead.
///
/// Reading the plan
/// - `remainingDistance` is the length of the path from `nextPosition` to its end: 0 without a
///   path, and exactly 0 once it is below `kArrivalDistance` (arrival). It is not reduced by
///   `stoppingDistance`.
/// - `desiredVelocity` points from `nextPosition` to `steeringTarget` with magnitude `speed`.
///   It is zero when the agent is stopped (`isStopped`), has no path, is off the mesh, or is
///   within `stoppingDistance` of the end (or has arrived). With `autoBraking` the magnitude
///   is at most sqrt(2 · acceleration · (remainingDistance − stoppingDistance)), so that a unit
///   that keeps to `acceleration` comes to rest at the end.
/// - `isStopped` only zeroes `desiredVelocity`; the path is kept.
/// - `velocity` is what the game last wrote (the agent does not simulate).
/// - `angularSpeed`, `acceleration` (apart from braking), `updateRotation` and `updateUpAxis`
///   are kept for the game's own stepper; the agent does not use them.
/// - Local avoidance is not simulated: `obstacleAvoidanceType` and `avoidancePriority` are
///   stored only; the priority is clamped to 0..99 (0 is the most important).
/// - A disabled or inactive agent has no path, reads zeros and refuses `SetDestination`.
class NavMeshAgent : public Behaviour {
public:
    /// Metres; a remaining distance below this reads as 0.
    static constexpr float kArrivalDistance = 0.01f;

    /// Takes the room of a usual path at once: agents are made when their unit is (a wave makes
    /// its cars before they enter), so entering play allocates nothing.
    NavMeshAgent();

    static void Describe(Fields<NavMeshAgent>& f) {
        f.Base<Behaviour>();
        f.Field("speed", &NavMeshAgent::speed).Min(0.0);
        f.Field("acceleration", &NavMeshAgent::acceleration).Min(0.0);
        f.Field("angularSpeed", &NavMeshAgent::angularSpeed).Min(0.0);
        f.Field("baseOffset", &NavMeshAgent::baseOffset);
        f.Field("stoppingDistance", &NavMeshAgent::stoppingDistance).Min(0.0);
        f.Field("autoBraking", &NavMeshAgent::autoBraking);
        f.Field("autoRepath", &NavMeshAgent::autoRepath);
        f.Field("updatePosition", &NavMeshAgent::updatePosition);
        f.Field("updateRotation", &NavMeshAgent::updateRotation);
        f.Field("updateUpAxis", &NavMeshAgent::updateUpAxis);
        f.Field("areaMask", &NavMeshAgent::areaMask);
        f.Field("agentTypeID", &NavMeshAgent::agentTypeID);
        f.Field("obstacleAvoidanceType", &NavMeshAgent::obstacleAvoidanceType);
        f.Field("avoidancePriority", &NavMeshAgent::_avoidancePriority).Min(0.0).Max(99.0);
    }

    float speed = 3.5f;             ///< metres per second
    float acceleration = 8.0f;      ///< metres per second squared
    float angularSpeed = 120.0f;    ///< degrees per second
    float baseOffset = 0.0f;        ///< metres from the surface up to the transform's position
    float stoppingDistance = 0.0f;  ///< metres
    bool autoBraking = true;
    bool autoRepath = true;
    bool updatePosition = true;
    bool updateRotation = true;
    bool updateUpAxis = true;
    bool isStopped = false;  ///< run-time state, not a field
    int areaMask = NavMesh::AllAreas;
    int agentTypeID = 0;
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
    Vector3 velocity{0.0f};  ///< as last written; not simulated

    int avoidancePriority() const { return _avoidancePriority; }
    /// Clamped to 0..99.
    void SetAvoidancePriority(int priority);

    /// Plans a path to `target` at once; see the class comment.
    bool SetDestination(const Vector3& target);
    /// The point last given to `SetDestination`, or `nextPosition` when there is none.
    Vector3 destination();
    void ResetPath();
    /// Plans from `nextPosition` to `target` into `path` without taking it; false as
    /// `NavMesh::CalculatePath`, and when the agent is off the mesh.
    bool CalculatePath(const Vector3& target, NavMeshPath& path);
    bool Warp(const Vector3& position);

    Vector3 nextPosition();
    void SetNextPosition(const Vector3& position);

    const NavMeshPath& path();
    Vector3 steeringTarget();
    Vector3 desiredVelocity();
    float remainingDistance();
    bool pathPending() const { return false; }
    NavMeshPathStatus pathStatus();
    bool hasPath();
    bool isOnNavMesh();

    void OnEnable() override;
    void OnDisable() override;

private:
    /// Brings the agent up to date with the navmesh and, with `updatePosition`, its transform.
    /// Returns the navmesh when the agent is live, else null.
    const NavMeshData* Sync();
    void Place(const NavMeshData& mesh, const Vector3& point);
    void MoveTo(const NavMeshData& mesh, const Vector3& point);
    void Replan(const NavMeshData& mesh);
    void DropPath();
    void RefreshCorners(const NavMeshData& mesh);
    Vector3 FromTransform() const;
    float RawRemaining(const NavMeshData& mesh);

    int _avoidancePriority = 50;  ///< 0..99; 0 is the most important
    // Run-time state.
    Vector3 _position{0.0f};  // on the surface when _location is set, else the point last given
    NavMeshLocation _location;
    bool _hasDestination = false;
    Vector3 _destination{0.0f};
    bool _hasPath = false;
    NavMeshPathStatus _status = NavMeshPathStatus::PathInvalid;
    Vector3 _end{0.0f};  // where the path ends on the mesh
    std::vector<uint32_t> _corridor;
    NavMeshPortals _portals;  // of `_corridor`, as far as a corner search has reached
    NavMeshPath _path;
    bool _cornersDirty = false;
    bool _lengthKept = false;  // `_length` is the length of the corners held
    float _length = 0.0f;
    bool _cornersMoved = false;   // since the corners were found, only the start has moved
    uint32_t _secondPolygon = 0;  // the polygon the second corner opens onto
    uint64_t _meshVersion = ~uint64_t{0};
    NavigationService* _service = nullptr;  // the world's, found once
    Vector3 _transformSeen{0.0f};
    // The last move that snapped onto the mesh, while nothing else has placed the agent or
    // planned since: the same move again changes nothing (a unit hands back its position each
    // step and again each frame).
    bool _movedValid = false;
    int _movedMask = 0;
    Vector3 _movedTo{0.0f};
};

}  // namespace engine
