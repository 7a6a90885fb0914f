/*
 * Connects the collider components to the physics backend, which does the actual work. The enable,
 * disable and destroy hooks forward to it, as do the bounds and body queries, while setters store
 * a value and then report it through ShapeChanged. Setters of single values return early when
 * nothing changes, which avoids a needless shape rebuild; SetMesh validates its input instead and
 * does not compare.
 */
#include "engine/physics/Collider.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

using detail::PhysicsBackend;

namespace {
// Walks up the parents and prepends each name, so a Door under Wall under Level reads
// "Level/Wall/Door".
std::string PathOf(const GameObject& go) {
    std::string path = go.name;
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}
}  // namespace

Collider::~Collider() = default;

void Collider::SetIsTrigger(bool value) {
    if (_isTrigger == value) return;
    _isTrigger = value;
    ShapeChanged();
}

Bounds Collider::bounds() const {
    return PhysicsBackend::ColliderBounds(*this);
}
Rigidbody* Collider::attachedRigidbody() const {
    return PhysicsBackend::AttachedBody(*this);
}

void Collider::OnEnable() {
    PhysicsBackend::AddCollider(*this);
}
void Collider::OnDisable() {
    PhysicsBackend::RemoveCollider(*this);
}
void Collider::OnDestroy() {
    PhysicsBackend::ColliderDestroyed(*this);
}
// Must run after the new value is stored, since the backend receives only the collider itself and
// no description of the change.
void Collider::ShapeChanged() {
    PhysicsBackend::ColliderChanged(*this);
}

void BoxCollider::SetCenter(const Vector3& value) {
    if (_center == value) return;
    _center = value;
    ShapeChanged();
}
void BoxCollider::SetSize(const Vector3& value) {
    if (_size == value) return;
    _size = value;
    ShapeChanged();
}

void SphereCollider::SetCenter(const Vector3& value) {
    if (_center == value) return;
    _center = value;
    ShapeChanged();
}
void SphereCollider::SetRadius(float value) {
    // The comparison is exact, with no tolerance, so even a tiny difference counts as a change.
    if (_radius == value) return;
    _radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetCenter(const Vector3& value) {
    if (_center == value) return;
    _center = value;
    ShapeChanged();
}
void CapsuleCollider::SetRadius(float value) {
    if (_radius == value) return;
    _radius = value;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float value) {
    if (_height == value) return;
    _height = value;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int value) {
    if (_direction == value) return;
    _direction = value;
    ShapeChanged();
}

// Returns the first problem found, or an empty string when the lists are usable. With 4 vertices
// the valid indices are 0 to 3, so a 4 or a -1 is reported with its position. Two empty lists
// pass, which lets a caller clear the mesh.
std::string MeshCollider::Problem(const std::vector<Vector3>& vertices, const std::vector<int>& indices) {
    if (indices.size() % 3 != 0)
        return "the index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size())
            return "index " + std::to_string(i) + " is " + std::to_string(indices[i]) + ", outside the " +
                   std::to_string(vertices.size()) + " vertices";
    return {};
}

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    if (std::string problem = Problem(vertices, indices); !problem.empty()) {
        Log::Error(
            "MeshCollider on '" + PathOf(gameObject()) + "': " + problem + "; the mesh was not changed",
            &gameObject());
        return false;
    }
    // Both lists are replaced only after the check has passed, so a rejected call leaves the old
    // vertices and indices intact and still matching each other.
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    ShapeChanged();
    return true;
}

void MeshCollider::SetConvex(bool value) {
    if (_convex == value) return;
    _convex = value;
    ShapeChanged();
}

}  // namespace engine
