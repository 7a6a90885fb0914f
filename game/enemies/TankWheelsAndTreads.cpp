/*
 * Turns the distance driven in each physics step into wheel rotation and tread texture offsets.
 * OnCreate measures the wheels and finds the tread renderers; OnPhysicsStep then projects the
 * movement since `_lastPosition` on the forward axis and feeds it to the two static conversions.
 * With neither wheels nor treads configured, the step does nothing.
 */
#include "game/enemies/TankWheelsAndTreads.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"

namespace game {

// With the default 194.8 m and 9, driving 97.4 m gives 4.5. A tread without length returns 0
// instead of dividing by zero.
float TankWheelsAndTreads::TreadOffsetFor(const Tread& tread, float d) {
    if (tread.treadLength <= 0.0f) return 0.0f;
    return d * tread.offsetMaxValue / tread.treadLength;
}

// A radius of 0.5 m gives a circumference of about 3.14 m, so 1.57 m turns the wheel about 180
// degrees.
float TankWheelsAndTreads::WheelDegreesFor(const Wheel& wheel, float d) {
    if (wheel.radius <= 0.0f) return 0.0f;
    return d / (2.0f * std::numbers::pi_v<float> * wheel.radius) * 360.0f;
}

void TankWheelsAndTreads::OnCreate() {
    if (wheels.empty() && treads.empty()) {
        engine::Log::Error("There are no wheels nor treads configured.", &gameObject());
        return;
    }
    _configured = true;
    _lastPosition = transform().position();
    for (Wheel& wheel : wheels) {
        engine::Transform* t = wheel.transform.get();
        if (!t) continue;
        if (engine::Collider* other = ignoreCollision.get())
            if (engine::Collider* own = t->gameObject().GetComponent<engine::Collider>())
                engine::Physics::IgnoreCollision(*own, *other);
        engine::Renderer* renderer = t->gameObject().GetComponentInChildren<engine::Renderer>(true);
        if (!renderer) {
            engine::Log::Error("Wheel '" + t->gameObject().name + "' renderer not found.", &gameObject());
            // Zero makes OnPhysicsStep skip this wheel.
            wheel.radius = 0.0f;
            continue;
        }
        const engine::Vector3 e = renderer->bounds().extents;
        // The largest half-size serves as the radius, whichever axis the wheel is thin along.
        wheel.radius = std::max({e.x, e.y, e.z});
    }
    for (Tread& tread : treads) {
        engine::Transform* t = tread.transform.get();
        if (!t) continue;
        tread.renderer = t->gameObject().GetComponentInChildren<engine::Renderer>(true);
        if (!tread.renderer)
            engine::Log::Error("Tread '" + t->gameObject().name + "' renderer not found.", &gameObject());
    }
}

void TankWheelsAndTreads::OnPhysicsStep() {
    if (!_configured) return;
    const engine::Vector3 position = transform().position();
    // Signed: reversing gives a negative distance, and purely sideways movement gives 0.
    const float d = engine::Dot(position - _lastPosition, transform().forward());
    for (const Wheel& wheel : wheels)
        if (engine::Transform* t = wheel.transform.get(); t && wheel.radius > 0.0f)
            t->SetLocalRotation(t->localRotation() *
                                engine::AngleAxis(WheelDegreesFor(wheel, d), engine::Vector3(1, 0, 0)));
    for (Tread& tread : treads) {
        const float a = TreadOffsetFor(tread, d);
        const float wrap = tread.offsetMaxValue;
        // Keeps offsets in one turn's range so they don't grow with distance. `fmod` keeps the
        // sign, hence the added turn: with a wrap of 9, -0.5 becomes 8.5.
        auto wrapped = [wrap](float v) {
            if (wrap <= 0.0f) return 0.0f;
            v = std::fmod(v, wrap);
            return v < 0.0f ? v + wrap : v;
        };
        tread.mainTextureOffsetX = wrapped(tread.mainTextureOffsetX + a);
        tread.bumpTextureOffsetX = wrapped(tread.bumpTextureOffsetX + a);
        if (engine::Renderer* renderer = tread.renderer.get())
            if (engine::Material* material = renderer->material()) {
                material->SetTextureOffset(TreadMainTextureName,
                                           engine::Vector2(tread.mainTextureOffsetX, 0.0f));
                material->SetTextureOffset(TreadBumpTextureName,
                                           engine::Vector2(tread.bumpTextureOffsetX, 0.0f));
            }
    }
    _lastPosition = position;
}

}  // namespace game
