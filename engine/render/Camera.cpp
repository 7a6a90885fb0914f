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

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()),
            screen.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float z = viewport.z;
    const Vector3 local((viewport.x * 2.0f - 1.0f) * z * tanHalf * aspect(),
                        (viewport.y * 2.0f - 1.0f) * z * tanHalf, z);
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

bool Camera::SeesBounds(const Bounds& b) const {
    const float tanY = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float tanX = tanY * aspect();
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        const Vector3 p(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                        i & 4 ? b.max().z : b.min().z);
        corners[i] = WorldToCameraPoint(p);
    }
    // A side of the volume culls the box when every corner lies beyond it.
    auto allOutside = [&](auto outside) {
        for (const Vector3& c : corners)
            if (!outside(c)) return false;
        return true;
    };
    if (allOutside([&](const Vector3& c) { return c.z < nearClipPlane; })) return false;
    if (allOutside([&](const Vector3& c) { return c.z > farClipPlane; })) return false;
    if (allOutside([&](const Vector3& c) { return c.x > c.z * tanX; })) return false;
    if (allOutside([&](const Vector3& c) { return c.x < -c.z * tanX; })) return false;
    if (allOutside([&](const Vector3& c) { return c.y > c.z * tanY; })) return false;
    if (allOutside([&](const Vector3& c) { return c.y < -c.z * tanY; })) return false;
    return true;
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
