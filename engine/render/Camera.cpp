#include "engine/render/Camera.h"

#include <cmath>

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

float Camera::aspect() const {
    if (_aspectSet) return _aspect;
    const Rect r = pixelRect();  // once: each read of the screen size looks up the render system
    return std::max(1.0f, std::round(r.width)) / std::max(1.0f, std::round(r.height));
}

void Camera::SetAspect(float value) {
    _aspect = value;
    _aspectSet = true;
}

Rect Camera::pixelRect() const {
    const RenderTexture* target = targetTexture.get();
    const float w = static_cast<float>(target ? target->width() : Screen::width()),
                h = static_cast<float>(target ? target->height() : Screen::height());
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f),
                y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

int Camera::pixelWidth() const {
    return std::max(1, static_cast<int>(std::lround(pixelRect().width)));
}
int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(pixelRect().height)));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return _worldToCameraSet ? _worldToCamera : defaultWorldToCameraMatrix();
}

Matrix4x4 Camera::defaultWorldToCameraMatrix() const {
    return glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * transform().worldToLocalMatrix();
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4& m) {
    _worldToCamera = m;
    _worldToCameraSet = true;
}

Matrix4x4 Camera::projectionMatrix() const {
    const float a = aspect();
    const float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n * 1.001f);
    if (orthographic) {
        const float h = orthographicSize;
        return glm::orthoRH_NO(-h * a, h * a, -h, h, n, f);
    }
    return glm::perspectiveRH_NO(glm::radians(fieldOfView), a, n, f);
}

Vector3 Camera::WorldToCameraPoint(const Vector3& world) const {
    const Transform& t = transform();
    return glm::inverse(t.rotation()) * (world - t.position());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 p = WorldToCameraPoint(world);
    if (orthographic) {
        const float h = std::max(orthographicSize, 1e-7f);
        return {(p.x / (h * aspect()) + 1.0f) * 0.5f, (p.y / h + 1.0f) * 0.5f, p.z};
    }
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point in the camera's plane has no projection; keep the sign and avoid infinities.
    const float z = std::fabs(p.z) < 1e-7f ? (p.z < 0.0f ? -1e-7f : 1e-7f) : p.z;
    const float ndcX = p.x / (z * tanHalf * aspect());
    const float ndcY = p.y / (z * tanHalf);
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, p.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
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

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Transform& t = transform();
    const float x = viewport.x * 2.0f - 1.0f, y = viewport.y * 2.0f - 1.0f;
    if (orthographic) {
        const Vector3 local(x * orthographicSize * aspect(), y * orthographicSize, 0.0f);
        return Ray(t.position() + t.rotation() * local, t.rotation() * Vector3(0.0f, 0.0f, 1.0f));
    }
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    return Ray(t.position(), t.rotation() * Vector3(x * tanHalf * aspect(), y * tanHalf, 1.0f));
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::SampleVelocity(float deltaTime) {
    const Vector3 position = transform().position();
    _velocity = _hasLastPosition && deltaTime > 0.0f ? (position - _lastPosition) / deltaTime : Vector3(0.0f);
    _lastPosition = position;
    _hasLastPosition = true;
}

bool Camera::SeesBounds(const Bounds& b) const {
    return Sees(cullView(), b);
}

Camera::CullView Camera::cullView() const {
    CullView v;
    const float a = aspect();
    v.tanY = std::tan(glm::radians(fieldOfView) * 0.5f);
    v.tanX = v.tanY * a;
    v.halfY = orthographicSize;
    v.halfX = orthographicSize * a;
    // The camera's placement once, not per corner: it walks the parent chain.
    const Transform& t = transform();
    v.toCamera = glm::inverse(t.rotation());
    v.eye = t.position();
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    v.orthographic = orthographic;
    v.cullingMask = cullingMask;
    return v;
}

bool Camera::Sees(const CullView& v, const Bounds& b) {
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        const Vector3 p(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                        i & 4 ? b.max().z : b.min().z);
        corners[i] = v.toCamera * (p - v.eye);
    }
    // A side of the volume culls the box when every corner lies beyond it.
    auto allOutside = [&](auto outside) {
        for (const Vector3& c : corners)
            if (!outside(c)) return false;
        return true;
    };
    if (allOutside([&](const Vector3& c) { return c.z < v.nearClip; })) return false;
    if (allOutside([&](const Vector3& c) { return c.z > v.farClip; })) return false;
    // Half the view's width and height at a depth.
    auto hx = [&](const Vector3& c) { return v.orthographic ? v.halfX : c.z * v.tanX; };
    auto hy = [&](const Vector3& c) { return v.orthographic ? v.halfY : c.z * v.tanY; };
    if (allOutside([&](const Vector3& c) { return c.x > hx(c); })) return false;
    if (allOutside([&](const Vector3& c) { return c.x < -hx(c); })) return false;
    if (allOutside([&](const Vector3& c) { return c.y > hy(c); })) return false;
    if (allOutside([&](const Vector3& c) { return c.y < -hy(c); })) return false;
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
    _hasLastPosition = false;
    _velocity = Vector3(0.0f);
    RenderSystem::Current().AddCamera(*this);
    RenderFrame::Current();  // the frame that runs the cameras' render callbacks
}
void Camera::OnDisable() {
    RenderSystem::Current().RemoveCamera(*this);
}

}  // namespace engine
