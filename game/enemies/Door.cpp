/*
 * Slides two door wings apart along the line between their centres. OnCreate stores the closed
 * positions and directions, Open stamps the start time, and each physics step works out both
 * positions afresh from the stored ones, so no error builds up.
 */
#include "game/enemies/Door.h"

#include "engine/math/Mathf.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace game {

using engine::Vector3;

namespace {
// A wing's pivot need not lie in its middle. If both pivots sat at the door's origin, their
// positions would give no direction to slide in.
Vector3 Centre(engine::GameObject& wing) {
    if (auto* renderer = wing.GetComponent<engine::Renderer>()) return renderer->bounds().center;
    return wing.transform().position();
}
}  // namespace

void Door::OnCreate() {
    engine::GameObject* left = _leftWing.get();
    engine::GameObject* right = _rightWing.get();
    if (!left || !right) {
        engine::Log::Error("Door '" + gameObject().name + "': both wings must be set.", &gameObject());
        SetEnabled(false);
        return;
    }
    _leftWingStartPositionLocal = left->transform().localPosition();
    _rightWingStartPositionLocal = right->transform().localPosition();
    // Points from the right wing to the left in the door's own space: centres at x = -1 and x = 1
    // give (-1, 0, 0) for the left wing and the opposite for the right.
    _leftWingSlideDirectionLocal =
        engine::Normalize(transform().InverseTransformDirection(Centre(*left) - Centre(*right)));
    _rightWingSlideDirectionLocal = -_leftWingSlideDirectionLocal;
}

void Door::Open() {
    // Calling this again replays the slide from the closed position, because the steps start from
    // the stored positions.
    _slideStartTime = engine::Time::time();
}

void Door::OnPhysicsStep() {
    if (!isSliding()) return;
    engine::GameObject* left = _leftWing.get();
    engine::GameObject* right = _rightWing.get();
    if (!left || !right) return;
    // Ends with the normalised time, whatever the curve's last value; 0 opens at once.
    const float t = _slideDuration > 0.0f
                        ? engine::Mathf::Clamp01((engine::Time::time() - _slideStartTime) / _slideDuration)
                        : 1.0f;
    const float c = _slideCurve.Evaluate(t);
    // Unclamped, so a curve that rises above 1 overshoots: a value of 1.1 with a distance of 2
    // moves the wing 2.2.
    left->transform().SetLocalPosition(engine::LerpUnclamped(
        _leftWingStartPositionLocal,
        _leftWingStartPositionLocal + _leftWingSlideDirectionLocal * _slideDistance, c));
    right->transform().SetLocalPosition(engine::LerpUnclamped(
        _rightWingStartPositionLocal,
        _rightWingStartPositionLocal + _rightWingSlideDirectionLocal * _slideDistance, c));
    if (t >= 1.0f) _slideStartTime = -1.0f;
}

}  // namespace game
