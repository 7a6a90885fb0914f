/*
 * Breaks a flat pane into Voronoi fragments and, with two helper components, presents such a pane
 * to the current camera. Prepare turns the scaled box into an outline and a slab mesh; a hard
 * enough collision, or a direct call, leads to Break, which clips cells to that outline and makes
 * a copy of the pane for each. Fragments are themselves breakable surfaces and can break again
 * while large enough. The enabler reveals a pane after a delay and keeps it placed, and the camera
 * component mirrors the current camera's view while taking over its own layers.
 */
#include "game/fx/BreakableSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/geometry/Voronoi.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Instantiate.h"
#include "game/camera/CameraNavigator.h"
#include "game/missions/MissionController.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265358979f;

engine::Camera* CurrentCamera() {
    CameraNavigator* navigator = CameraNavigator::instance.get();
    return navigator ? navigator->currentCamera() : nullptr;
}

// The area centroid of a convex outline (its mean point when it has no area).
Vector2 Centroid(const std::vector<Vector2>& polygon) {
    // Sums are kept in double, since thin fragments give small cross products. For the unit square
    // from (0, 0), twice is 2 and cx is 3, so x = 3 / (3 * 2) = 0.5. The winding does not matter,
    // because its sign cancels in the division.
    double twice = 0.0, cx = 0.0, cy = 0.0, mx = 0.0, my = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const double cross = static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        twice += cross;
        cx += (a.x + b.x) * cross;
        cy += (a.y + b.y) * cross;
        mx += a.x;
        my += a.y;
    }
    if (std::abs(twice) > 1e-12)
        return Vector2(static_cast<float>(cx / (3.0 * twice)), static_cast<float>(cy / (3.0 * twice)));
    // An empty outline divides by 1 and yields the origin.
    const double n = polygon.empty() ? 1.0 : static_cast<double>(polygon.size());
    return Vector2(static_cast<float>(mx / n), static_cast<float>(my / n));
}

// a may be the larger end, which reverses the direction: for a = 2, b = -2 and value 1 the result
// is -1 / -4 = 0.25. Equal ends give 0 rather than a division by zero.
float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

template <typename T>
T* Cached(engine::Ref<T>& cache, const engine::GameObject& go) {
    // Looked up on first use, so the accessors work before OnStart. A component that is absent is
    // searched for again on each call.
    if (!cache) cache = go.GetComponent<T>();
    return cache.get();
}

}  // namespace

engine::MeshFilter* BreakableSurface::meshFilter() {
    return Cached(_meshFilter, gameObject());
}
engine::MeshRenderer* BreakableSurface::meshRenderer() {
    return Cached(_meshRenderer, gameObject());
}
engine::MeshCollider* BreakableSurface::meshCollider() {
    return Cached(_meshCollider, gameObject());
}
engine::Rigidbody* BreakableSurface::rigidbody() {
    return Cached(_rigidbody, gameObject());
}

// A negative _area means not yet computed, so code that replaces the outline has to set it back to
// -1, as Prepare does.
float BreakableSurface::Area() {
    if (_area < 0.0f) _area = std::abs(engine::VoronoiDiagram::SignedArea(_polygon));
    return _area;
}

float BreakableSurface::NextGaussian() {
    float u, v, s;
    do {
        u = 2.0f * engine::Random::value() - 1.0f;
        v = 2.0f * engine::Random::value() - 1.0f;
        s = u * u + v * v;
    } while (s >= 1.0f || s == 0.0f);
    return u * std::sqrt(-2.0f * std::log(s) / s);
}

float BreakableSurface::NextGaussian(float mean, float standardDeviation) {
    return mean + NextGaussian() * standardDeviation;
}

float BreakableSurface::NextGaussian(float mean, float standardDeviation, float min, float max) {
    // An empty range would be drawn from for ever.
    if (!(min <= max))
        throw std::invalid_argument("NextGaussian: min " + Number(min) + " is above max " + Number(max));
    float x;
    // Values outside the range are drawn again, not clamped, so they do not pile up at the bounds.
    // A range far out in the tail takes many draws.
    do {
        x = NextGaussian(mean, standardDeviation);
    } while (x < min || x > max);
    return x;
}

// The outline has to be convex, for the fans, and counter-clockwise, for the side normals to point
// outwards. It lies in the local xy plane, with the thickness split evenly to both sides along z.
void BreakableSurface::MeshFromPolygon(engine::Mesh& mesh, const std::vector<Vector2>& polygon,
                                       float thickness, const std::vector<Vector2>& frame) {
    // 1. The texture's frame: the whole pane's bounds, so fragments keep their part of it.
    const std::vector<Vector2>& bounds = frame.empty() ? polygon : frame;
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    for (size_t i = 0; i < bounds.size(); ++i) {
        const Vector2 p = bounds[i];
        // The first point seeds all four bounds; starting from 0 would stretch the frame of an
        // outline that does not contain the origin.
        minX = i ? std::min(minX, p.x) : p.x;
        maxX = i ? std::max(maxX, p.x) : p.x;
        minY = i ? std::min(minY, p.y) : p.y;
        maxY = i ? std::max(maxY, p.y) : p.y;
    }
    // 2. Front, back, then four vertices per side.
    const size_t n = polygon.size();
    const float half = thickness * 0.5f;
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    vertices.reserve(6 * n);
    normals.reserve(6 * n);
    uv.reserve(6 * n);
    for (const Vector2& p : polygon) {
        vertices.emplace_back(p.x, p.y, half);
        normals.emplace_back(0.0f, 0.0f, 1.0f);
        // u runs against x on the front and with x on the back, so the picture reads the same way
        // round from both sides. In a frame from -2 to 2, x = 1 gets 0.25 here and 0.75 on the
        // back.
        uv.emplace_back(InverseLerp(maxX, minX, p.x), InverseLerp(minY, maxY, p.y));
    }
    for (const Vector2& p : polygon) {
        vertices.emplace_back(p.x, p.y, -half);
        normals.emplace_back(0.0f, 0.0f, -1.0f);
        uv.emplace_back(InverseLerp(minX, maxX, p.x), InverseLerp(minY, maxY, p.y));
    }
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % n];
        // This is the edge turned clockwise: the bottom edge from (-1, -1) to (1, -1) gives (0,
        // -1), pointing down and out.
        const Vector3 normal = engine::Normalize(Vector3(b.y - a.y, -(b.x - a.x), 0.0f));
        // Each side has its own four vertices, since sharing them with the faces would blend the
        // normals and soften the edges.
        for (const Vector3& v : {Vector3(a, half), Vector3(a, -half), Vector3(b, -half), Vector3(b, half)}) {
            vertices.push_back(v);
            normals.push_back(normal);
            uv.emplace_back(0.0f, 0.0f);
        }
    }
    // 3. Fans on the faces, two triangles per side.
    std::vector<uint32_t> triangles;
    // The faces take 6n - 12 indices and the sides 6n: a four-cornered pane has 36. The other
    // branch keeps the unsigned subtraction from wrapping when n is 0.
    triangles.reserve(n >= 2 ? 12 * n - 12 : 6 * n);
    const uint32_t un = static_cast<uint32_t>(n);
    for (uint32_t k = 2; k < un; ++k) triangles.insert(triangles.end(), {0u, k - 1, k});
    // The back uses the opposite winding so that it faces away from the front. Writing k + 3 <= un
    // avoids an unsigned underflow for outlines under three points.
    for (uint32_t k = 0; k + 3 <= un; ++k) triangles.insert(triangles.end(), {un, un + k + 2, un + k + 1});
    for (uint32_t i = 0; i < un; ++i) {
        // Side vertices start after the two faces' 2n, four to a side.
        const uint32_t b = 2 * un + 4 * i;
        triangles.insert(triangles.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    mesh.vertices = std::move(vertices);
    mesh.triangles = std::move(triangles);
    mesh.normals = std::move(normals);
    mesh.uv = std::move(uv);
    // Old tangents would not match the new vertices.
    mesh.tangents.clear();
    mesh.RecalculateBounds();
    mesh.MarkChanged();
}

void BreakableSurface::OnStart() {
    Prepare();
}

void BreakableSurface::OnDestroy() {
    // The filter's Ref to the mesh goes empty with it.
    _mesh.reset();
}

// May be called repeatedly: an outline that exists is kept, which is also how a fragment keeps the
// cell Break gave it.
void BreakableSurface::Prepare() {
    if (_polygon.empty()) {
        // A unit box scaled in the scene becomes a slab of that size with the same look.
        const Vector3 scale = transform().localScale();
        const Vector2 h(scale.x * 0.5f, scale.y * 0.5f);
        // Counter-clockwise, as MeshFromPolygon needs. A scale of (4, 3, 0.1) gives corners at 2
        // and 1.5 from the centre and a thickness of 0.1.
        _polygon = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
        _thickness = scale.z;
        _area = -1.0f;
        // The size is now in the vertices; leaving the scale would apply it twice.
        transform().SetLocalScale(Vector3(1.0f));
    }
    EnsureMeshGenerated();
}

void BreakableSurface::EnsureMeshGenerated() {
    if (_meshGenerated) return;
    _mesh = std::make_unique<engine::Mesh>(gameObject().name + " Slab");
    MeshFromPolygon(*_mesh, _polygon, _thickness, _rootPolygon);
    // The filter merely points at the mesh, which _mesh owns, so the mesh has to live as long as
    // the filter shows it.
    if (engine::MeshFilter* filter = meshFilter()) filter->sharedMesh = _mesh.get();
    if (engine::MeshCollider* collider = meshCollider()) {
        std::vector<int> indices(_mesh->triangles.begin(), _mesh->triangles.end());
        (void)collider->SetMesh(_mesh->vertices, std::move(indices));
    }
    _meshGenerated = true;
}

void BreakableSurface::OnCollisionEnter(const engine::Collision& collision) {
    if (_broken || !gameObject().activeInHierarchy() || collision.contactCount < 1) return;
    // Compares squares to spare a root: with a limit of 5, the squared speed must exceed 25. An
    // impact exactly at the limit does not break the pane.
    if (engine::SqrMagnitude(collision.relativeVelocity) > minImpactToBreak * minImpactToBreak) {
        // The outline is in local space, so the world contact point is converted and its depth
        // dropped.
        const Vector3 local = transform().InverseTransformPoint(collision.GetContact(0).point);
        Break(Vector2(local.x, local.y));
    }
}

void BreakableSurface::Break(Vector2 localPosition) {
    // 1. Once only.
    if (_broken) {
        engine::Log::Warning("Breakable surface already broken!", this);
        return;
    }
    // Called from outside before its first frame: the outline is made first.
    Prepare();
    // 2. Too small to break further.
    const float area = Area();
    // Written as a negation so that an area that is not a number is refused too.
    if (!(area > minBreakArea)) return;
    // 3. Sites around the impact, their distances drawn within one deviation of the mean.
    const float mean = sitePositionOffsetMean, deviation = std::abs(sitePositionOffsetStandardDeviation);
    _lastSites.clear();
    // The clamp keeps a negative count from becoming a huge unsigned size.
    _lastSites.reserve(static_cast<size_t>(std::max(siteCount, 0)));
    for (int i = 0; i < siteCount; ++i) {
        float d;
        // With mean 1 and deviation 0.3 the distance falls between 0.7 and 1.3. A deviation of 0
        // accepts the mean at once.
        do {
            d = mean + deviation * NextGaussian();
        } while (d < mean - deviation || d > mean + deviation);
        const float theta = engine::Random::value() * 2.0f * kPi;
        // The angle is uniform over the full circle, and a negative distance is used by its size.
        _lastSites.push_back(localPosition + std::abs(d) * Vector2(std::cos(theta), std::sin(theta)));
    }
    // 4. The diagram.
    const engine::VoronoiDiagram diagram(_lastSites);
    // 5. Gone from the scene; the pose and motion the fragments take are read first.
    engine::Rigidbody* body = rigidbody();
    const Vector3 position = body ? body->position() : transform().position();
    const engine::Quaternion rotation = body ? body->rotation() : transform().rotation();
    const Vector3 velocity = body ? body->velocity() : Vector3(0.0f);
    const float mass = body ? body->mass() : 1.0f;
    // Done before copying, so the copies start inactive and take part in the scene only when each
    // is fully set up.
    gameObject().SetActive(false);
    _broken = true;
    // The copies get outlines of their own: the pane's triangles, which copying would
    // duplicate into each of them only to be replaced, go first.
    if (engine::MeshCollider* collider = meshCollider()) (void)collider->SetMesh({}, {});
    // 6. A fragment per cell that keeps a part of the outline.
    _fragments.clear();
    _fragments.reserve(static_cast<size_t>(diagram.siteCount()));
    float massSum = 0.0f;
    int raised = 0;
    // The first pane's outline is passed down through repeated breaks, so even a fragment of a
    // fragment keeps its place in the texture.
    const std::vector<Vector2>& root = _rootPolygon.empty() ? _polygon : _rootPolygon;
    for (int i = 0; i < diagram.siteCount(); ++i) {
        std::vector<Vector2> cell = diagram.ClippedCell(i, _polygon);
        // A cell lying wholly outside the outline makes no fragment.
        if (cell.empty()) continue;
        engine::GameObject* copy = engine::Instantiate(&gameObject(), transform().position(),
                                                       transform().rotation(), transform().parent());
        if (!copy) continue;
        copy->name = gameObject().name;
        BreakableSurface* fragment = copy->GetComponent<BreakableSurface>();
        fragment->_thickness = _thickness;
        fragment->_rootPolygon = root;
        fragment->_polygon = std::move(cell);
        // A dynamic body cannot move a triangle mesh: the fragment collides as its hull (set
        // first, so its shape is made once).
        if (engine::MeshCollider* collider = fragment->meshCollider()) collider->SetConvex(true);
        fragment->EnsureMeshGenerated();
        if (engine::Rigidbody* rb = fragment->rigidbody()) {
            rb->SetPosition(position);
            rb->SetRotation(rotation);
            rb->SetIsKinematic(false);
            rb->SetVelocity(velocity);
            rb->SetAngularVelocity(Vector3(0.0f));
            // Mass is shared by area: from a pane of area 12 and mass 24, a piece of area 3 weighs
            // 6. Slivers are raised to minFragmentMass, so the fragments together can outweigh the
            // pane.
            const float share = fragment->Area() / area * mass;
            if (share < minFragmentMass) ++raised;
            rb->SetMass(std::max(share, minFragmentMass));
            rb->SetCollisionDetectionMode(fragmentCollisionDetectionMode);
            // The fragment shares the pane's origin, often metres off its own glass: it turns
            // about its own middle, else it rocks on the ground about a point beside it.
            rb->SetCenterOfMass(Vector3(Centroid(fragment->_polygon), 0.0f));
            massSum += rb->mass();
        }
        // Comes last, after the shape, pose, velocity and mass have been set.
        copy->SetActive(true);
        _fragments.emplace_back(fragment);
    }
    engine::Log::Info("Breakable surface '" + gameObject().name + "' broke into " +
                          std::to_string(_fragments.size()) + " fragments, mass " + Number(mass) + " -> " +
                          Number(massSum) + " (" + std::to_string(raised) + " raised to the minimum)",
                      this);
    // 7. The pane itself goes at the end of the frame.
    engine::Destroy(&gameObject());
}

// ------------------------------------------------------------------------------------ enabler

void BreakableSurfaceEnabler::SetBreakableSurfaceEnabled(bool value) {
    // With the surface gone, both the countdown and the enabled state are dropped, so nothing goes
    // on acting on it.
    BreakableSurface* surface = breakableSurface.get();
    if (!surface) {
        _startTime = -1.0f;
        _enabled = false;
        return;
    }
    _enabled = value;
    // Just the renderer and collider are switched; the pane's object stays as it is.
    if (engine::MeshRenderer* r = surface->meshRenderer()) r->SetEnabled(value);
    if (engine::MeshCollider* c = surface->meshCollider()) c->SetEnabled(value);
}

void BreakableSurfaceEnabler::StartCounting() {
    // Starts the delay without waiting for the conflict stage. Calling it again before the pane is
    // shown restarts the count.
    if (!_enabled) _startTime = engine::Time::time();
}

void BreakableSurfaceEnabler::OnFrame() {
    const float now = engine::Time::time();
    // A negative _startTime means that no countdown is running.
    if (_startTime < 0.0f) {
        // Outside a mission there is no conflict stage to count from.
        MissionController* mission = MissionController::instance.get();
        if (mission && mission->missionStage == MissionStage::Conflict && !_enabled) _startTime = now;
        return;
    }
    if (_enabled) return;
    // With a start at 10 and a delay of 2, the pane appears on the first frame later than 12.
    if (now - _startTime > enableDelay) {
        SetBreakableSurfaceEnabled(true);
        _startTime = -1.0f;
        // This call turns the pane without moving it; the calls below do the placing.
        UpdateBreakableSurfacePosition(true, true, std::nullopt);
        if (showInFrontOfCamera) {
            UpdateBreakableSurfacePosition(true, false, std::nullopt);
        } else if (spawnRightBehindGunnerCamera) {
            if (engine::Camera* camera = CurrentCamera()) {
                const engine::Transform& c = camera->transform();
                UpdateBreakableSurfacePosition(true, false, c.position() - 6.0f * c.forward());
            }
        }
    }
}

void BreakableSurfaceEnabler::OnPhysicsStep() {
    // Runs in the physics step because the pane may be moved through its body and the travel is
    // measured in fixed steps.
    if (_enabled) UpdateBreakableSurfacePosition(false, false, std::nullopt);
}

// forceInstant skips the gradual approach. forceRotation makes the call turn the pane only, and
// lets it through even when keepInFrontOfGunnerCamera is off.
void BreakableSurfaceEnabler::UpdateBreakableSurfacePosition(bool forceInstant, bool forceRotation,
                                                             std::optional<Vector3> targetPositionOverride) {
    BreakableSurface* surface = breakableSurface.get();
    if (!surface) {
        _startTime = -1.0f;
        _enabled = false;
        return;
    }
    if (!keepInFrontOfGunnerCamera && !forceRotation) return;
    engine::Camera* camera = CurrentCamera();
    if (!camera) return;
    const engine::Transform& c = camera->transform();
    const Vector3 cameraPosition = c.position();
    const Vector3 target = targetPositionOverride
                               ? *targetPositionOverride
                               : cameraPosition + c.forward() * keepInFrontOfGunnerCameraDistance;
    engine::Transform& pane = surface->transform();
    engine::Rigidbody* body = surface->rigidbody();
    // A kinematic or missing body is moved through the transform, a dynamic one through the body;
    // position and rotation must both take the same route.
    const bool onTransform = !body || body->isKinematic();
    const Vector3 present = onTransform ? pane.position() : body->position();
    // Without an instant move the pane travels at most speed * step: 10 * 0.02 = 0.2 units per
    // call.
    const Vector3 next =
        (forceInstant || keepInFrontOfGunnerCameraInstant)
            ? target
            : engine::MoveTowards(present, target,
                                  keepInFrontOfGunnerCameraSpeed * engine::Time::fixedDeltaTime());
    if (!forceRotation) {
        if (onTransform)
            pane.SetPosition(next);
        else
            body->SetPosition(next);
    }
    // A target on the camera leaves no direction to face.
    const Vector3 look = engine::Normalize(cameraPosition - target);
    if (look == Vector3(0.0f)) return;
    const engine::Quaternion rotation = engine::LookRotation(look);
    if (onTransform)
        pane.SetRotation(rotation);
    else
        body->SetRotation(rotation);
}

// ------------------------------------------------------------------------------------ camera

void BreakableSurfaceCamera::OnCreate() {
    _camera = gameObject().GetComponent<engine::Camera>();
}

// Clears this camera's layers from the current one, so they are not drawn by both: masks 0111 and
// 0100 leave 0011. When the current camera is this one, nothing is taken, as it would erase its
// own mask.
engine::Camera* BreakableSurfaceCamera::TakeLayers() {
    engine::Camera* own = _camera.get();
    engine::Camera* current = CurrentCamera();
    if (!own || !current || current == own) return nullptr;
    current->cullingMask &= ~own->cullingMask;
    return current;
}

void BreakableSurfaceCamera::OnPreCull(engine::Camera& camera) {
    // The callback receives the camera about to cull, and others are ignored. Copying the pose
    // this late picks up movement made earlier in the frame.
    if (&camera == _camera.get()) Follow();
}

void BreakableSurfaceCamera::Follow() {
    engine::Camera* current = TakeLayers();
    if (!current) return;
    // Not null here, since TakeLayers returns a camera only when this one exists.
    engine::Camera* own = _camera.get();
    transform().SetPositionAndRotation(current->transform().position(), current->transform().rotation());
    own->fieldOfView = current->fieldOfView;
    // A custom view matrix overrides the pose, so it has to be copied too. The reset drops one
    // left from an earlier frame, which would otherwise hold the view in place.
    if (current->isWorldToCameraMatrixSet())
        own->SetWorldToCameraMatrix(current->worldToCameraMatrix());
    else
        own->ResetWorldToCameraMatrix();
}

}  // namespace game
