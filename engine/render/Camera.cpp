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
    // The rotation as `Sees` applies it (glm's v + 2w(u x v) + 2u x (u x v)) is |q|^2 times a
    // rotation plus (1 - |q|^2) times the identity, so it stretches no vector by more than
    // `stretch`. Rounding in floats moves each corner by at most 2^-24 |v| (1 + 68 s^2) per
    // axis, s the largest component of q, and the corner's own subtraction by 2^-24 |v| before
    // the stretch: `roundingScale` holds both over three axes, with more than twice the room.
    const Quaternion& q = v.toCamera;
    const double n2 = double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w;
    const double s = std::max({std::fabs(q.x), std::fabs(q.y), std::fabs(q.z), std::fabs(q.w)});
    v.stretch = n2 + std::fabs(1.0 - n2);
    v.roundingScale = 2.5e-7 * (2.0 + 72.0 * s * s + v.stretch);
    v.slopeX = std::sqrt(1.0 + double(v.tanX) * v.tanX);
    v.slopeY = std::sqrt(1.0 + double(v.tanY) * v.tanY);
    // Only where every float step stays finite and well away from overflow.
    const auto within = [](double x, double limit) { return std::fabs(x) < limit; };
    v.quick = s <= 2.0 && within(v.tanX, 1e6) && within(v.tanY, 1e6) && within(v.halfX, 1e20) &&
              within(v.halfY, 1e20) && within(v.nearClip, 1e30) && within(v.farClip, 1e30) &&
              within(v.eye.x, 1e20) && within(v.eye.y, 1e20) && within(v.eye.z, 1e20);
    return v;
}

namespace {
// What a side of the view volume makes of the box, judged from a sphere around it.
enum class Side { Culls, Keeps, Unsure };
}  // namespace

// The quick test answers as `SeesCorners` does, bit for bit, or defers to it. In real numbers
// every corner the exact test computes lies within `reach` of the box centre placed in camera
// space (computed here in doubles, whose own error the float allowance covers many times): the
// stretch times the half diagonal, plus the float rounding of the corner's placement (bounded in
// `cullView`) and of the corner itself (min() and max() round against the centre's size). A side
// whose test reads a linear function f of the corner (z - near, x - z tan, ...) with slope k
// then sees each corner's f within k reach of the centre's; the product z tan rounds by at most
// 2^-24 of itself, covered by the 1e-6 terms. When every corner is beyond a side, the exact test
// culls there too, whatever the order of sides it tries; when every corner is within every side,
// it keeps the box; anything else goes to the exact test.
bool Camera::Sees(const CullView& v, const Bounds& b) {
    if (!v.quick) return SeesCorners(v, b);
    const double ex = std::fabs(b.extents.x), ey = std::fabs(b.extents.y), ez = std::fabs(b.extents.z);
    const double dx = double(b.center.x) - v.eye.x, dy = double(b.center.y) - v.eye.y,
                 dz = double(b.center.z) - v.eye.z;
    const double emax = std::max({ex, ey, ez});
    const double span = std::max({std::fabs(dx), std::fabs(dy), std::fabs(dz)}) + emax;
    const double size =
        std::max({std::fabs(b.center.x), std::fabs(b.center.y), std::fabs(b.center.z)}) + emax;
    if (!(span < 1e20) || !(size < 1e20)) return SeesCorners(v, b);  // also NaN
    // The centre in camera space, the same formula in doubles.
    const double qx = v.toCamera.x, qy = v.toCamera.y, qz = v.toCamera.z, qw = v.toCamera.w;
    const double ux = qy * dz - qz * dy, uy = qz * dx - qx * dz, uz = qx * dy - qy * dx;
    const double uux = qy * uz - qz * uy, uuy = qz * ux - qx * uz, uuz = qx * uy - qy * ux;
    const double cx = dx + (ux * qw + uux) * 2.0, cy = dy + (uy * qw + uuy) * 2.0,
                 cz = dz + (uz * qw + uuz) * 2.0;
    const double reach = v.stretch * std::sqrt(ex * ex + ey * ey + ez * ez) * (1.0 + 1e-6) +
                         v.roundingScale * span * 1.001 + 2e-7 * v.stretch * size + 1e-30;
    // f of every corner lies in [f - room, f + room]; beyond is f > 0.
    auto judge = [](double f, double room) {
        if (f - room > 0.0) return Side::Culls;
        if (f + room < 0.0) return Side::Keeps;
        return Side::Unsure;
    };
    bool unsure = false;
    auto side = [&](double f, double room) {
        const Side s = judge(f, room);
        unsure = unsure || s == Side::Unsure;
        return s == Side::Culls;
    };
    if (side(v.nearClip - cz, reach)) return false;  // beyond: z < near
    if (side(cz - v.farClip, reach)) return false;   // beyond: z > far
    if (v.orthographic) {
        if (side(cx - v.halfX, reach) || side(-v.halfX - cx, reach)) return false;
        if (side(cy - v.halfY, reach) || side(-v.halfY - cy, reach)) return false;
    } else {
        const double wx = cz * v.tanX, wy = cz * v.tanY;
        const double roomX = v.slopeX * reach * (1.0 + 1e-6) + 1e-6 * (std::fabs(cx) + std::fabs(wx)) + 1e-30;
        const double roomY = v.slopeY * reach * (1.0 + 1e-6) + 1e-6 * (std::fabs(cy) + std::fabs(wy)) + 1e-30;
        if (side(cx - wx, roomX) || side(-wx - cx, roomX)) return false;  // x > z tan, x < -z tan
        if (side(cy - wy, roomY) || side(-wy - cy, roomY)) return false;
    }
    return unsure ? SeesCorners(v, b) : true;
}

bool Camera::SeesCorners(const CullView& v, const Bounds& b) {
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
