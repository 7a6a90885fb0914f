#include "engine/render/Camera.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

float Camera::aspect() const {
    if (_aspectSet) return _aspect;
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

void Camera::SetAspect(float value) {
    _aspect = value;
    _aspectSet = true;
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

Vector3 Camera::WorldToCameraPoint(const Vector3& world) const {
    const Transform& t = transform();
    return glm::inverse(t.rotation()) * (world - t.position());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 p = WorldToCameraPoint(world);
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point in the camera's plane has no projection; keep the sign and avoid infinities.
    const float z = std::fabs(p.z) < 1e-7f ? (p.z < 0.0f ? -1e-7f : 1e-7f) : p.z;
    const float ndcX = p.x / (z * tanHalf * aspect());
    const float ndcY = p.y / (z * tanHalf);
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, p.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Camera* Camera::main() {
    for (Camera* c : RenderSystem::Current().cameras())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

int Camera::allCamerasCount() {
    return static_cast<int>(RenderSystem::Current().cameras().size());
}

void Camera::OnEnable() {
    RenderSystem::Current().AddCamera(*this);
}
void Camera::OnDisable() {
    RenderSystem::Current().RemoveCamera(*this);
}

}  // namespace engine
