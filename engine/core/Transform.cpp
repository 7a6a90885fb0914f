/*
 * Stores each transform's placement relative to its parent and derives world values by walking the
 * parent chain. The placement setters and SetParent run Changed(), which stamps the transform from
 * a global counter, drops its local matrix and queues it in the shared s_changes list. The cached
 * world matrix and rotation are checked against those stamps, so a write never has to visit
 * descendants. World-space setters convert through the parent and end in the local setters.
 * Hierarchy edits work on one ordered list, the parent's children or the scene's roots, and
 * SetParent then notifies the World.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"

namespace engine {

Transform::~Transform() {
    // The entry is nulled, not erased, because the other queued transforms hold indices into this
    // list.
    if (_changeSlot < 0) return;
    s_changes[static_cast<size_t>(_changeSlot)] = nullptr;
    ++s_changeHoles;
}

void Transform::QueueChange() {
    // Closes the list up once more than 64 entries, and over half, are null: 200 entries with 101
    // holes shrink to 99, with 100 holes they stay. Runs only for a transform that holds no slot,
    // and may move the storage behind a span taken from changes().
    if (s_changeHoles > 64 && s_changeHoles * 2 > s_changes.size()) {
        size_t out = 0;
        for (Transform* t : s_changes)
            if (t) {
                // Survivors keep their order; out never passes the reading position, so they can
                // move down in place.
                t->_changeSlot = static_cast<int>(out);
                s_changes[out++] = t;
            }
        s_changes.resize(out);
        s_changeHoles = 0;
    }
    _changeSlot = static_cast<int>(s_changes.size());
    s_changes.push_back(this);
}

void* Transform::operator new(size_t size) {
    return detail::PooledNew<Transform>(size);
}
void Transform::operator delete(void* p, size_t size) {
    detail::PooledDelete<Transform>(p, size);
}

void Transform::ClearChanges() {
    // Slots go back to -1 before the list empties; otherwise Changed() would not queue these
    // transforms again and their destructors would index a cleared list.
    for (Transform* t : s_changes)
        if (t) t->_changeSlot = -1;
    s_changes.clear();
    s_changeHoles = 0;
}

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    Changed();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Scaled to its largest component first, so that a length whose square overflows a float
    // still normalises to the rotation given.
    const float largest = std::max({std::fabs(q.w), std::fabs(q.x), std::fabs(q.y), std::fabs(q.z)});
    // For example, a lone component of 2e20 squares to 4e40, beyond a float, but scales to 1
    // first. A zero quaternion skips the division, and GLM normalises it to identity.
    _localRotation =
        largest > 0.0f && std::isfinite(largest) ? glm::normalize(q / largest) : glm::normalize(q);
    Changed();
}
void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    Changed();
}
Vector3 Transform::localEulerAngles() const {
    return EulerAngles(_localRotation);
}
void Transform::SetLocalEulerAngles(const Vector3& d) {
    SetLocalRotation(Euler(d));
}

// World values walk up the parent chain in a loop, never by recursion: a hierarchy built
// through the API may be any number of levels deep.
const Matrix4x4& Transform::LocalMatrix() const {
    // Changed() clears this flag, so a run of writes costs one rebuild at the next read.
    if (!_localMatrixValid) {
        _localMatrix = TRS(_localPosition, _localRotation, _localScale);
        _localMatrixValid = true;
    }
    return _localMatrix;
}

bool Transform::FreshSince(uint64_t computedAt) const {
    if (computedAt == 0) return false;
    // Undoes the stored plus one. A value computed at count 7 is stored as 8: a later write to an
    // ancestor stamps it 8 or more and makes the value stale, while a write elsewhere leaves the
    // chain's stamps at 7 or below and the value holds.
    const uint64_t at = computedAt - 1;
    if (at == s_changeCount) return true;  // nothing anywhere was written since
    for (const Transform* t = this; t; t = t->_parent)
        if (t->_changeStamp > at) return false;
    return true;
}

// The product is taken from this transform up, as it always was (floats do not associate:
// the parent's cached matrix times this one's would differ in the last bits), so a cached
// value is the very one a fresh computation gives; only the local matrices are shared.
Matrix4x4 Transform::localToWorldMatrix() const {
    if (FreshSince(_worldMatrixAt)) return _worldMatrix;
    Matrix4x4 m = LocalMatrix();
    for (const Transform* t = _parent; t; t = t->_parent) m = t->LocalMatrix() * m;
    _worldMatrix = m;
    _worldMatrixAt = s_changeCount + 1;
    return m;
}
Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    // Uses the parent's matrix rather than this one's, so moving a child repeatedly keeps reusing
    // the parent's cached matrix.
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}
Quaternion Transform::rotation() const {
    if (!_parent) return _localRotation;
    if (FreshSince(_worldRotationAt)) return _worldRotation;
    Quaternion q = _localRotation;
    // Normalised at each level so that rounding does not build up in deep hierarchies.
    for (const Transform* t = _parent; t; t = t->_parent) q = glm::normalize(t->_localRotation * q);
    _worldRotation = q;
    _worldRotationAt = s_changeCount + 1;
    return q;
}
Vector3 Transform::lossyScale() const {
    Vector3 s = _localScale;
    // Multiplies component by component and ignores rotation, so the skew that a rotated child
    // gets from an unevenly scaled parent does not show here.
    for (const Transform* t = _parent; t; t = t->_parent) s = t->_localScale * s;
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(const Quaternion& q) {
    // Chosen so that the parent's rotation times the new local one gives q again.
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * q : q);
}
Vector3 Transform::eulerAngles() const {
    return EulerAngles(rotation());
}
void Transform::SetEulerAngles(const Vector3& d) {
    SetRotation(Euler(d));
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // Both calls convert through the parent alone, so neither depends on the other's result; the
    // change count rises by two.
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::forward() const {
    return rotation() * vec3::forward;
}
Vector3 Transform::right() const {
    return rotation() * vec3::right;
}
Vector3 Transform::up() const {
    return rotation() * vec3::up;
}
void Transform::SetForward(const Vector3& d) {
    SetRotation(LookRotation(d, vec3::up));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // A w of 1 lets the matrix's translation apply; the vector versions below pass 0 to leave it
    // out.
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::TransformDirection(const Vector3& d) const {
    return rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    return Vector3(localToWorldMatrix() * Vector4(v, 0.0f));
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return Vector3(worldToLocalMatrix() * Vector4(v, 0.0f));
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    // A Self offset is rotated but not scaled, so its length is in world units whatever the
    // object's scale.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& euler, Space relativeTo) {
    Quaternion q = Euler(euler);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    // The setters normalise, so repeated small turns do not drift from unit length.
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * AngleAxis(degrees, axis));
    else
        SetRotation(AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = AngleAxis(degrees, axis);
    // Swings the offset from the point, then turns the object by the same amount. At (3,0,0), 180
    // degrees about Y around (1,0,0) takes the offset (2,0,0) to (-2,0,0) and the position to
    // (-1,0,0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 d = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays and no
    // change is recorded.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(LookRotation(d, worldUp));
}
void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

std::vector<Transform*>& Transform::SiblingList() {
    // The answer follows the current _parent and scene, so SetParent fetches it once before
    // relinking and again after.
    return _parent ? _parent->_children : World::Current().SceneRoots(gameObject()._scene);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    // Starts at newParent itself, so parenting an object to itself is refused too, before anything
    // has been altered.
    for (Transform* t = newParent; t; t = t->_parent)
        if (t == this) {
            Log::Error("SetParent would make an object its own ancestor", &gameObject());
            return;
        }
    // Read while the old chain is still linked; after the relink these would give different
    // values.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    Transform* oldParent = _parent;
    auto& oldList = SiblingList();
    oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
    _parent = newParent;
    ++s_parentChangeCount;
    // Must come before the new list is fetched. With a null parent the object stays in its scene
    // and joins that scene's roots.
    if (newParent) World::Current().MoveToScene(gameObject(), newParent->gameObject()._scene);
    auto& newList = SiblingList();
    // The size before the append is the index it will take, which the World uses to remove a root
    // without searching.
    if (!newParent) _rootSlot = newList.size();
    newList.push_back(this);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = _parent ? _parent->lossyScale() : Vector3(1.0f);
        // Divides out the new parent's scale: a world scale of 6 under a parent of 3 becomes 2. A
        // parent component of 0 gives 0 instead of a division by zero.
        SetLocalScale(Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                              ps.z != 0 ? worldScale.z / ps.z : 0));
    }
    // Needed even when no setter ran above: the new parent alone makes cached world values stale
    // here and in all descendants.
    Changed();
    World::Current().HierarchyChanged(gameObject());
    World::Current().ParentChanged(gameObject());
    // By handle: the hooks above may have destroyed the old parent.
    if (oldParent) {
        auto oldHandle = oldParent->Handle();
        auto newHandle = _parent ? _parent->Handle() : nullptr;
        if (oldHandle->object) World::Current().ChildrenChanged(oldParent);
        if (newHandle && newHandle->object)
            World::Current().ChildrenChanged(static_cast<Transform*>(newHandle->object));
    } else if (_parent) {
        World::Current().ChildrenChanged(_parent);
    }
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // An empty path returns this transform, and a trailing slash is ignored. The first child with
    // a matching name is taken without backtracking, so a later sibling of the same name is not
    // tried if the rest of the path fails.
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->_children)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    // For a root this may close up the scene's holes first, so destroyed roots are not counted.
    auto& list = const_cast<Transform*>(this)->SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The index counts positions after removal: in A B C D, moving A to 2 gives B C A D, and 9 is
    // clamped to 3, the end. A root's stored slot is not updated; the World renumbers when it
    // finds a mismatch.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    auto& list = SiblingList();
    SetSiblingIndex(static_cast<int>(list.size()));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Begins with this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

// Works from the back because SetParent erases each child from this same list. Children keep their
// world placement and join the roots in reverse: A B C are appended as C B A.
void Transform::DetachChildren() {
    while (!_children.empty()) _children.back()->SetParent(nullptr, true);
}

}  // namespace engine
