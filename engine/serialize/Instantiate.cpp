/*
 * Copies a tree of game objects in two stages: the clone is built completely while under
 * construction, then it is renamed, placed and made live. Building lists the source nodes, checks
 * their component types, creates the objects and components, and copies field values last through
 * a map from source to copy. The public calls all go through one helper, which takes null for a
 * position or rotation that should stay as copied. Copying a component copies its whole object and
 * picks the counterpart by index.
 */
#include "engine/serialize/Instantiate.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/serialize/Content.h"
#include "engine/serialize/FieldIO.h"

namespace engine {

namespace detail {

namespace {

// One source object and the index of its parent's entry in the node list; -1 marks the root, whose
// copy goes under the caller's parent.
struct Node {
    const GameObject* source;
    int parent;
};

/// The lists of one copy, kept from one copy to the next so that copying allocates only what
/// the copy is made of.
struct CloneScratch {
    std::vector<Node> nodes;
    std::vector<GameObject*> copies;
    std::vector<std::pair<const Component*, Component*>> components;
    RefMap map;
    bool busy = false;
};
CloneScratch g_scratch;

}  // namespace

GameObject* CloneUnderConstruction(const GameObject& original, Transform* parent, const TypeRegistry& types,
                                   std::string& error) {
    World& world = World::Current();
    // No hook runs while a tree is copied, so copies do not nest; one that did would get lists
    // of its own.
    CloneScratch own;
    CloneScratch& scratch = g_scratch.busy ? own : g_scratch;
    // Runs on every way out, including the early error return, so the lists never carry entries
    // into the next copy. Clearing a vector keeps its capacity, which is what makes reuse
    // worthwhile.
    struct Release {
        CloneScratch& s;
        ~Release() {
            s.busy = false;
            s.nodes.clear();
            s.copies.clear();
            s.components.clear();
            s.map.Clear();
        }
    } release{scratch};
    scratch.busy = true;
    auto& nodes = scratch.nodes;
    auto& copies = scratch.copies;
    auto& components = scratch.components;
    RefMap& map = scratch.map;
    // 1. The source tree is listed first: the copy may be going under the original itself.
    nodes.push_back({&original, -1});
    // The list grows while it is walked, so it is indexed rather than iterated. Parents always
    // precede their children: a root with children A and B, and C under A, gives parents -1, 0, 0,
    // 1.
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Transform& t = nodes[i].source->transform();
        for (int k = 0; k < t.childCount(); ++k)
            nodes.push_back({&t.GetChild(k)->gameObject(), static_cast<int>(i)});
    }
    // 2. Every component type must be known before anything is created.
    for (const Node& n : nodes)
        for (size_t k = 1; k < n.source->components().size(); ++k) {
            const Component& c = *n.source->components()[k];
            // Later steps use the looked-up record without a null test and rely on this pass
            // having covered each component.
            if (!types.Of(c)) {
                error = "the component type " + DemangledName(typeid(c)) + " on '" + n.source->name +
                        "' is not registered";
                return nullptr;
            }
        }
    // 3. Objects and default-constructed components.
    copies.resize(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const GameObject& src = *nodes[i].source;
        // The parent's copy already exists here because its index is lower than i.
        Transform* under =
            nodes[i].parent < 0 ? parent : &copies[static_cast<size_t>(nodes[i].parent)]->transform();
        GameObject* go = world.CreateGameObject(src.name, under, false);
        copies[i] = go;
        go->tag = src.tag;
        go->layer = src.layer;
        if (!src.activeSelf()) go->SetActive(false);
        Transform& t = go->transform();
        const Transform& st = src.transform();
        t.SetLocalPosition(st.localPosition());
        t.SetLocalRotation(st.localRotation());
        t.SetLocalScale(st.localScale());
        map.Add(&src, go);
        map.Add(&st, &t);
        // Starts at 1 because the transform was already copied by hand above; adding components in
        // source order keeps the indexes of both objects aligned, which InstantiateComponent
        // relies on.
        for (size_t k = 1; k < src.components().size(); ++k) {
            const Component& c = *src.components()[k];
            const TypeRecord* rec = types.Of(c);
            Component* added = go->AddComponent(rec->createComponent(), rec->hookMask);
            if (auto* b = dynamic_cast<const Behaviour*>(&c); b && !b->enabled())
                static_cast<Behaviour*>(added)->SetEnabled(false);
            map.Add(&c, added);
            components.emplace_back(&c, added);
        }
    }
    // Fields wait until the whole tree is mapped, since a reference may point to an object or
    // component that comes later in the list.
    map.Seal();
    // 4. Field values, references into the tree redirected to the copy.
    for (auto& [src, dst] : components) {
        const TypeRecord* rec = types.Of(*src);
        CopyFields(*rec->fields, rec->self(dst), rec->self(const_cast<Component*>(src)), &map);
    }
    return copies[0];
}

namespace {
GameObject* InstantiateObject(const GameObject* original, Transform* parent, const Vector3* position,
                              const Quaternion* rotation) {
    if (!original) {
        Log::Error("Instantiate: the object to copy is null (or destroyed)");
        return nullptr;
    }
    std::string error;
    GameObject* copy = CloneUnderConstruction(*original, parent, Content::Current().types(), error);
    if (!copy) {
        Log::Error("Instantiate: cannot copy '" + original->name + "': " + error, original);
        return nullptr;
    }
    copy->name += "(Clone)";
    // The transform carries its own name, so it has to follow the object's new one.
    copy->transform().name = copy->name;
    // World placement is set before construction finishes, so the creation hooks already see the
    // final position and rotation.
    if (position) copy->transform().SetPosition(*position);
    if (rotation) copy->transform().SetRotation(*rotation);
    Ref<GameObject> alive(copy);  // a creation hook may destroy it at once
    World::Current().FinishConstruction(*copy);
    // Null when a hook destroyed the copy, so a null result does not always mean that copying
    // failed.
    return alive.get();
}
}  // namespace

Component* InstantiateComponent(const Component* original, Transform* parent, const Vector3* position,
                                const Quaternion* rotation) {
    if (!original) {
        Log::Error("Instantiate: the component to copy is null (or destroyed)");
        return nullptr;
    }
    const GameObject& go = original->gameObject();
    // Finds the component's position by identity, not by type, so the right one is chosen when an
    // object has several of the same type.
    size_t index = 0;
    while (index < go.components().size() && go.components()[index].get() != original) ++index;
    GameObject* copy = InstantiateObject(&go, parent, position, rotation);
    // The hooks have run by now, so the copy's component count is checked again before indexing.
    if (!copy || index >= copy->components().size()) return nullptr;
    return copy->components()[index].get();
}

}  // namespace detail

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    return detail::InstantiateObject(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return detail::InstantiateObject(original, parent, &position, &rotation);
}

}  // namespace engine
