#pragma once

#include "engine/serialize/Fields.h"

#include "engine/core/Component.h"
#include "engine/spline/Spline.h"

namespace engine {

/// Moves its object along a spline at `speed` world units per second of game time while
/// running, placing it at the spline's point and turning it along the spline's direction (world
/// up as up) rolled by the twist. A looping spline is ridden round and round; on an open one
/// the follower stops at the end. `ResetToStart` puts it back at position 0.
class SplineFollower : public Behaviour {
public:
    static void Describe(Fields<SplineFollower>& f) {
        f.Base<Behaviour>();
        f.Field("spline", &SplineFollower::spline);
        f.Field("speed", &SplineFollower::speed);
        f.Field("isRunning", &SplineFollower::isRunning);
    }
    Ref<Spline> spline;
    float speed = 10.0f;    ///< world units per second of game time
    bool isRunning = true;  ///< moves each frame while set

    /// The position on the spline, 0..1.
    float splineT() const { return _splineT; }
    /// Back to position 0, placed there at once.
    void ResetToStart();
    /// Places the object at position t (clamped or wrapped as the spline does).
    void Place(float t);

    void OnFrame() override;

private:
    float _splineT = 0.0f;
};

/// The rotation that looks along `direction` with world up as up, then rolls by `twistDegrees`
/// about it. A vertical or zero direction has no heading: `current` is returned unchanged.
Quaternion SplineRotation(const Vector3& direction, float twistDegrees, const Quaternion& current);

}  // namespace engine
