/*
 * Clamps angles in degrees under three different wrapping rules, finds a centre point for an
 * object and sets layers down a hierarchy. The functions keep no state and do not depend on each
 * other, apart from the two half-circle helpers that serve ClampAngle1.
 */
#include "game/shell/foundation/TransformHelper.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"

namespace game {

float TransformHelper::ClampAngleSimple(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    // std::clamp requires that min does not exceed max.
    return std::clamp(angle, min, max);
}

float TransformHelper::ClampAngleAroundZero(float angle, float min, float max) {
    // For example 350 becomes -10, which a range of -30..30 then leaves alone; without this step
    // it would clamp to 30.
    if (angle > 180.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

namespace {
// The angle folded onto its half circle, and which half it is on.
float Half(float a) {
    return a > 180.0f ? a - 180.0f : a;
}
bool OppositeHalves(float a, float b) {
    return (a > 180.0f) != (b > 180.0f);
}
}  // namespace

float TransformHelper::ClampAngle1(float angle, float min, float max) {
    angle = engine::Mathf::Repeat(angle, 360.0f);
    min = engine::Mathf::Repeat(min, 360.0f);
    max = engine::Mathf::Repeat(max, 360.0f);

    // With less than half a turn between two angles, the folded values order them correctly even
    // across 0: for min 350 and angle 10 the halves differ and 10 < 170, so 10 counts as past min.
    const bool passesMin = OppositeHalves(angle, min) ? Half(angle) < Half(min) : Half(angle) > Half(min);
    const float w = passesMin ? angle : min;
    const bool passesMax = OppositeHalves(w, max) ? Half(w) > Half(max) : Half(w) < Half(max);
    return passesMax ? w : max;
}

engine::Vector3 TransformHelper::GetObjectCenter(const engine::Transform& transform) {
    const engine::GameObject& object = transform.gameObject();
    if (const auto* renderer = object.GetComponent<engine::Renderer>()) return renderer->bounds().center;
    if (const auto* body = object.GetComponent<engine::Rigidbody>()) return body->worldCenterOfMass();
    return transform.position();
}

void TransformHelper::SetLayerR(engine::GameObject* object, int layer) {
    if (!object) return;
    object->layer = layer;
    engine::Transform& t = object->transform();
    for (int i = 0; i < t.childCount(); ++i) SetLayerR(&t.GetChild(i)->gameObject(), layer);
}

}  // namespace game
