// Writing object trees and assets back in the content format (tools and tests).

#include <set>

#include <nlohmann/json.hpp>

#include "engine/serialize/Content.h"
#include "engine/serialize/FieldIO.h"

namespace engine {

using json = nlohmann::json;
using detail::RefKind;

namespace {

// The path of `go` from `root` ("Root/Child"), or an error when a name on the way is shared
// by a sibling (the path would be ambiguous).
std::optional<std::string> PathInside(const GameObject& root, const GameObject& go, std::string& error) {
    // Climbs from `go` towards `root`, so `chain` holds the names in reverse. Starting from `root`
    // itself gives a chain of one, and the path is then just the root's name.
    std::vector<const GameObject*> chain;
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        chain.push_back(&t->gameObject());
        if (&t->gameObject() == &root) break;
    }
    // The climb ran past the top without meeting `root`, so `go` lies outside the tree. `error`
    // stays untouched here, which is how the caller tells this case from an ambiguous path.
    if (chain.back() != &root) return std::nullopt;
    std::string path;
    for (size_t i = chain.size(); i-- > 0;) {
        const GameObject* g = chain[i];
        // The root's own siblings are not counted, since the path starts at the root and never has
        // to choose among them. With children "Gun", "Gun" and "Hat", "Root/Hat" can be written
        // but "Root/Gun" is an error.
        if (const Transform* parent = g->transform().parent(); parent && g != &root) {
            int same = 0;
            for (int k = 0; k < parent->childCount(); ++k)
                same += parent->GetChild(k)->gameObject().name == g->name;
            if (same > 1) {
                error = "the path to '" + g->name +
                        "' is ambiguous: its parent has several children of that name";
                return std::nullopt;
            }
        }
        path += (path.empty() ? "" : "/") + g->name;
    }
    return path;
}

// Keys that the component object uses for itself. A field with one of these names is written under
// a nested "fields" object instead of beside them.
const std::set<std::string> kReservedKeys = {"type", "enabled", "fields"};

}  // namespace

Result<std::string> Content::WriteTemplate(const GameObject& root) const {
    detail::WriteContext ctx;
    ctx.file = "template '" + root.name + "'";
    ctx.types = &_types;
    // Tries a path inside the tree first, then a template name, then an asset name. `error` must
    // be empty on entry, because its state after `PathInside` decides whether the search goes on.
    ctx.name = [&](Object* target, std::string& error) -> std::optional<std::pair<RefKind, std::string>> {
        auto* comp = dynamic_cast<Component*>(target);
        auto* go = comp ? &comp->gameObject() : dynamic_cast<GameObject*>(target);
        if (go) {
            // The name written for a component is that of its object, with no component index. A
            // second component of the same exact type could not be told from the first, so it is
            // refused, even when the object is outside the tree.
            if (comp && comp != go->components().front().get()) {
                for (const auto& c : go->components()) {
                    const Component& other = *c;
                    if (&other == comp) break;
                    if (typeid(other) == typeid(*comp)) {
                        error = "the component is not the first of its type on '" + go->name + "'";
                        return std::nullopt;
                    }
                }
            }
            if (auto path = PathInside(root, *go, error)) return std::make_pair(RefKind::Path, *path);
            // A message means the object is inside the tree but its path is ambiguous, so the
            // other kinds of name are not tried.
            if (!error.empty()) return std::nullopt;
            if (const std::string* name = TemplateNameOf(go)) return std::make_pair(RefKind::Template, *name);
        }
        if (const std::string* name = AssetNameOf(target)) return std::make_pair(RefKind::Asset, *name);
        error = "'" + target->name + "' is outside the tree and is neither a template object nor an asset";
        return std::nullopt;
    };

    // Held in a `std::function` because the lambda calls itself for the children. It captures by
    // reference and so must not outlive this call.
    std::function<Status(const GameObject&, json&, const std::string&)> write =
        [&](const GameObject& go, json& out, const std::string& path) -> Status {
        // One context serves the whole recursion, and each child overwrites this path. The
        // transform and components are therefore written before the children, while errors still
        // name the right object.
        ctx.object = path;
        out = json::object();
        out["name"] = go.name;
        out["tag"] = go.tag;
        out["layer"] = go.layer;
        out["active"] = go.activeSelf();
        const Transform& t = go.transform();
        // Indexing creates the key as null, and indexing that null turns it into an object, so
        // `tr` needs no setup.
        json& tr = out["transform"];
        if (Status s = detail::WriteValue(ValueTypeOf<Vector3>(), &t.localPosition(), &tr["position"], ctx,
                                          "transform.position");
            !s)
            return s;
        if (Status s = detail::WriteValue(ValueTypeOf<Quaternion>(), &t.localRotation(), &tr["rotation"], ctx,
                                          "transform.rotation");
            !s)
            return s;
        if (Status s = detail::WriteValue(ValueTypeOf<Vector3>(), &t.localScale(), &tr["scale"], ctx,
                                          "transform.scale");
            !s)
            return s;
        json components = json::array();
        // Starts at 1 because the transform is written under its own key above. Messages use `i -
        // 1` to match the position in the written array: the component at index 1 is
        // "components[0]".
        for (size_t i = 1; i < go.components().size(); ++i) {
            Component& c = *go.components()[i];
            const TypeRecord* rec = _types.Of(c);
            if (!rec)
                return ctx.Error("components[" + std::to_string(i - 1) + "]",
                                 "the component type " + DemangledName(typeid(c)) + " is not registered");
            // Fields go to a separate object first, so a field called "type" cannot overwrite the
            // registered type name set below.
            json fields = json::object();
            if (Status s = detail::WriteFields(*rec->fields, rec->self(&c), &fields, ctx, rec->name + ".");
                !s)
                return s;
            json cj = json::object();
            cj["type"] = rec->name;
            if (auto* b = dynamic_cast<Behaviour*>(&c)) cj["enabled"] = b->enabled();
            // A field "speed" becomes `cj["speed"]`, while a field "enabled" becomes
            // `cj["fields"]["enabled"]` and leaves the behaviour's own flag alone.
            for (auto& [key, value] : fields.items()) {
                if (kReservedKeys.contains(key))
                    cj["fields"][key] = value;
                else
                    cj[key] = value;
            }
            components.push_back(std::move(cj));
        }
        // Empty "components" and "children" arrays are left out of the output.
        if (!components.empty()) out["components"] = std::move(components);
        if (t.childCount() > 0) {
            json& children = out["children"] = json::array();
            for (int i = 0; i < t.childCount(); ++i) {
                const GameObject& child = t.GetChild(i)->gameObject();
                json cj;
                // The child is built in its own `cj` and moved in only on success. The first error
                // ends the recursion at every level.
                if (Status s = write(child, cj, path + "/" + child.name); !s) return s;
                children.push_back(std::move(cj));
            }
        }
        return {};
    };
    json out;
    // A failure anywhere returns only the error, never a partly written text.
    if (Status s = write(root, out, root.name); !s) return s.error();
    return out.dump(2) + "\n";
}

// Unlike a template, an asset has no object tree, so references are never written as paths and
// errors carry no object path. All its fields sit under "fields", so no key can clash with "type".
Result<std::string> Content::WriteAsset(const Asset& asset) const {
    const TypeRecord* rec = _types.Of(asset);
    if (!rec) return LoadError{"asset '" + asset.name + "'", "", "", "the asset's type is not registered"};
    detail::WriteContext ctx;
    ctx.file = "asset '" + asset.name + "'";
    ctx.types = &_types;
    ctx.name = [&](Object* target, std::string& error) -> std::optional<std::pair<RefKind, std::string>> {
        if (const std::string* name = TemplateNameOf(target)) return std::make_pair(RefKind::Template, *name);
        // A component of a template object is written under the name of the object that owns it.
        if (auto* c = dynamic_cast<Component*>(target))
            if (const std::string* name = TemplateNameOf(&c->gameObject()))
                return std::make_pair(RefKind::Template, *name);
        if (const std::string* name = AssetNameOf(target)) return std::make_pair(RefKind::Asset, *name);
        error = "'" + target->name + "' is neither a template object nor an asset";
        return std::nullopt;
    };
    json out = json::object();
    out["type"] = rec->name;
    json& fields = out["fields"] = json::object();
    // The cast only satisfies `self`, which is given a non-const pointer; `WriteFields` takes the
    // owner as `const void*`.
    if (Status s = detail::WriteFields(*rec->fields, rec->self(const_cast<Asset*>(&asset)), &fields, ctx, "");
        !s)
        return s.error();
    return out.dump(2) + "\n";
}

}  // namespace engine
