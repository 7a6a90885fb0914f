// Building templates, assets and scenes from their JSON files.

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonText.h"
#include "engine/render/Model.h"
#include "engine/serialize/CheckedFields.h"
#include "engine/serialize/Content.h"
#include "engine/serialize/FieldIO.h"
#include "engine/serialize/Instantiate.h"

namespace engine {

using json = nlohmann::json;
using detail::PendingRef;
using detail::ReadContext;
using detail::RefKind;

namespace {

std::string Kind(const json& j) {
    return detail::JsonKind(&j);
}

// JSON with comments allowed; a key given twice in one object is an error (the library would
// keep the last one silently).
Result<json> Parse(std::string_view text, const std::string& file) {
    json doc;
    if (std::string error = detail::ParseJsonText(text, &doc, true); !error.empty())
        return LoadError{file, "", "", error};
    return doc;
}

// Read and parse failures both come back with the path filled in. Callers return such an error as
// it stands, while an error whose file is empty still has to be placed by the caller (see
// Template).
Result<json> ParseFile(const std::filesystem::path& path) {
    auto text = ReadTextFile(path);
    if (!text) return LoadError{path.string(), "", "", text.error()};
    return Parse(text.value(), path.string());
}

// Makes the object paths used in messages and by FindPath: Join("", "Tank") gives "Tank", and
// Join("Tank", "Turret") gives "Tank/Turret". An empty parent adds no slash, so a path starts with
// the name of a root.
std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// Roots are created in the scene being built: the world puts new roots in the active scene.
class ActiveSceneScope {
public:
    // The previous scene is remembered before the switch and put back by the destructor, so early
    // returns on errors restore it too. Scopes nest: a template loaded halfway through a scene
    // switches to the template scene and then back to the scene being built.
    ActiveSceneScope(World& world, int scene) : _world(world), _previous(world.activeScene()) {
        world.SetActiveScene(scene);
    }
    ~ActiveSceneScope() { _world.SetActiveScene(_previous); }
    ActiveSceneScope(const ActiveSceneScope&) = delete;
    ActiveSceneScope& operator=(const ActiveSceneScope&) = delete;

private:
    World& _world;
    int _previous;
};

}  // namespace

/// One load (of a template, an asset or a scene) and the loads it needs on the way.
class ContentBuilder {
public:
    explicit ContentBuilder(Content& content) : _c(content), _world(content._world) {}

    // With `forInstance` the caller is about to copy the template, otherwise it just refers to it.
    // That choice decides how nesting is counted and how a cycle is worded. An error with an empty
    // file describes a cycle, and the caller reports it at its own file, object and field.
    Result<GameObject*> Template(std::string_view name, bool forInstance);
    Result<Asset*> AssetNamed(std::string_view name);
    Result<std::vector<GameObject*>> Scene(const json& doc, const std::string& file, int scene);

    class Round {
    public:
        explicit Round(Content& c);
        ~Round();
        Round(const Round&) = delete;
        Round& operator=(const Round&) = delete;
        // Starts false, so a return before the result is known, such as after a parse error,
        // counts as a failure. Set it once the load has succeeded.
        bool ok = false;

    private:
        Content& _c;
    };

private:
    // The state of one file while it is built. A template, an asset and a scene each get a scope
    // of their own, so a path reference is looked up among the roots of its own file and a nested
    // load cannot disturb the outer file's pending references.
    struct Scope {
        std::string file;
        std::vector<std::pair<std::string, GameObject*>> roots;  // as named in the file
        std::vector<PendingRef> refs;
    };

    // `publish`, when given, receives the new object before its entry is applied; Template passes
    // the Ref of its cache entry here. A null `parent` makes the object a root of the scope.
    Result<GameObject*> BuildObject(const json& entry, Transform* parent, Scope& scope,
                                    const std::string& parentPath, Ref<GameObject>* publish);
    // `isOverride` is true when `go` came from a template copy: its components and children are
    // then matched against the entry, and just the unmatched ones are added.
    Status ApplyEntry(const json& entry, GameObject& go, Scope& scope, const std::string& path,
                      bool isOverride);
    // One per key of an object entry.
    Status ApplyTag(const json& value, GameObject& go, Scope& scope, const std::string& path);
    Status ApplyLayer(const json& value, GameObject& go, Scope& scope, const std::string& path);
    Status ApplyActive(const json& value, GameObject& go, Scope& scope, const std::string& path);
    Status ApplyTransform(const json& value, GameObject& go, Scope& scope, const std::string& path);
    Status ApplyComponents(const json& value, GameObject& go, Scope& scope, const std::string& path,
                           bool isOverride);
    Status ApplyChildren(const json& value, GameObject& go, Scope& scope, const std::string& path,
                         bool isOverride);
    LoadError EntryError(const Scope& scope, const std::string& path, std::string field,
                         std::string message) const;
    Status ApplyComponent(const json& entry, Component& c, const TypeRecord& rec, ReadContext& ctx,
                          const std::string& label);
    Status Resolve(Scope& scope);
    GameObject* FindPath(const Scope& scope, std::string_view path, std::string& error) const;
    LoadError Nested(LoadError inner, const LoadError& where, const char* what, std::string_view name) const;
    ReadContext Context(Scope& scope, const std::string& path) {
        ReadContext ctx;
        ctx.file = scope.file;
        ctx.object = path;
        ctx.refs = &scope.refs;
        ctx.types = &_c._types;
        return ctx;
    }
    // BuildObject lists a root before applying its entry, so a half-built root is destroyed here
    // too. Children are not listed, because they hang below their root.
    void Discard(Scope& scope) {
        for (auto& [name, go] : scope.roots)
            if (Ref<GameObject> alive(go); alive) _world.DestroyImmediate(go);
        scope.roots.clear();
    }

    /// Counts one more level of nesting (objects in objects, templates loaded for templates)
    /// while it lives; `ok()` is false beyond the limit, so deep files cannot exhaust the stack.
    class Nesting {
    public:
        // With `levels` 0 nothing is added and `ok()` merely tests the current depth. The limit
        // itself is allowed: 128 levels pass, the 129th fails.
        explicit Nesting(int& depth, int levels = 1) : _depth(depth), _levels(levels) { _depth += levels; }
        ~Nesting() { _depth -= _levels; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        bool ok() const { return _depth <= Content::kMaxDepth; }

    private:
        int& _depth;
        int _levels;
    };
    LoadError TooDeep(const std::string& file, const std::string& path) const;
    /// Counts `count` more objects made by this load; an error beyond the limit.
    Status Create(size_t count, const std::string& file, const std::string& path);
    std::string Chain(size_t from) const;

    // A template being loaded, and whether the one below it in the list copies it or only
    // refers to it: for the messages of cycles and limits.
    struct Loading {
        std::string name;
        bool copied;
    };

    Content& _c;
    World& _world;
    std::vector<Loading> _loading;  // outermost first
    // Shared by the recursion through ApplyEntry and by nested template loads, so that a deep file
    // and a long chain of templates use up the same limit.
    int _depth = 0;
    // Grows over the whole life of the builder. The entry points make a new builder for each call,
    // which gives that call its own count.
    size_t _created = 0;  // objects made by this load, copies of templates included
};

namespace {

struct TreeSize {
    size_t objects = 0;
    int depth = 0;  // levels below the root
};

// Walks the tree with a list of open nodes instead of recursion. The root is at depth 0, so a root
// with one child that has one child itself gives 3 objects and a depth of 2.
TreeSize SizeOf(const GameObject& root) {
    TreeSize size;
    std::vector<std::pair<const Transform*, int>> open{{&root.transform(), 0}};
    while (!open.empty()) {
        auto [t, depth] = open.back();
        open.pop_back();
        ++size.objects;
        size.depth = std::max(size.depth, depth);
        for (int i = 0; i < t->childCount(); ++i) open.emplace_back(t->GetChild(i), depth + 1);
    }
    return size;
}

// Counts the transform itself: null gives 0, a root 1, its child 2. BuildObject relies on the 0
// for a copy that has no parent.
int DepthOf(const Transform* t) {
    int depth = 0;
    for (; t; t = t->parent()) ++depth;
    return depth;
}

}  // namespace

// Lists the templates being loaded from index `from` inwards; the wording between two names says
// how the later one was reached. With 20 names from 0, names 0 to 7 are written, then "... (4
// more)" at i = 8. There i is set to 11, the loop steps it to 12, and names 12 to 19 follow. Up to
// 16 names are written in full.
std::string ContentBuilder::Chain(size_t from) const {
    // A long chain shows its two ends.
    constexpr size_t kEnds = 8;
    std::string chain;
    for (size_t i = from; i < _loading.size(); ++i) {
        if (i - from == kEnds && _loading.size() - from > 2 * kEnds) {
            chain += ", ... (" + std::to_string(_loading.size() - from - 2 * kEnds) + " more)";
            i = _loading.size() - kEnds - 1;
            continue;
        }
        if (i > from) chain += _loading[i].copied ? ", which contains " : ", which refers to ";
        chain += _loading[i].name;
    }
    return chain;
}

LoadError ContentBuilder::TooDeep(const std::string& file, const std::string& path) const {
    std::string message = "objects nest deeper than " + std::to_string(Content::kMaxDepth) + " levels";
    if (!_loading.empty()) message += " (with the templates " + Chain(0) + ")";
    return LoadError{file, path, "", message};
}

// Call this before making the objects, so that a huge copy is refused without being built. A
// template's own objects count when this load builds it, and again for each copy. With a limit of
// 100000, first loading a template of 60000 objects passes, and copying it brings the count to
// 120000 and fails. Reaching the limit exactly is allowed.
Status ContentBuilder::Create(size_t count, const std::string& file, const std::string& path) {
    _created += count;
    if (_created <= _c.maxObjectsPerLoad()) return {};
    std::string message = "this load makes more than " + std::to_string(_c.maxObjectsPerLoad()) +
                          " objects, the limit of one load";
    if (!_loading.empty()) message += " (copying the templates " + Chain(0) + ")";
    return LoadError{file, path, "", message};
}

// Keeps the file, object and field of `inner`, the deepest place that failed, and appends to its
// message where the load was asked for. The levels already told are counted by searching the
// message for " (loading ", so that text must stay the same in the search and in the append below.
LoadError ContentBuilder::Nested(LoadError inner, const LoadError& where, const char* what,
                                 std::string_view name) const {
    // Deep chains name their templates in the message already: a few levels of where each
    // was loaded are enough, and keep the message readable.
    constexpr size_t kShown = 8;
    size_t shown = 0;
    for (size_t at = inner.message.find(" (loading "); at != std::string::npos;
         at = inner.message.find(" (loading ", at + 1))
        ++shown;
    if (shown > kShown) return inner;
    if (shown == kShown) {
        inner.message += " (...)";
        return inner;
    }
    inner.message += " (loading " + std::string(what) + " '" + std::string(name) + "' for " + where.file;
    if (!where.object.empty()) inner.message += ", object '" + where.object + "'";
    if (!where.field.empty()) inner.message += ", field '" + where.field + "'";
    inner.message += ")";
    return inner;
}

// Returns the cached root when the template is finished, reports a cycle when it is still being
// built, and otherwise reads the file, builds the tree and resolves its references. A template is
// refused while unfinished because a copy of it would lack what has not been read or resolved yet.
Result<GameObject*> ContentBuilder::Template(std::string_view name, bool forInstance) {
    if (auto it = _c._templates.find(name); it != _c._templates.end()) {
        if (it->second.building) {
            // Finds where the cycle starts, so that the message leaves out the templates outside
            // it. With A, B and C being loaded and C copying B, `from` is 1 and the chain reads
            // "B, which contains C, which contains B", without A.
            size_t from = 0;
            while (from < _loading.size() && _loading[from].name != name) ++from;
            if (!forInstance) {
                // A template reached again through its own fields: its copies would make copies
                // of it at run time (a pool filling itself), without end.
                return LoadError{"", "", "",
                                 "template '" + std::string(name) + "' refers to itself (" + Chain(from) +
                                     ", which refers to " + std::string(name) + ")"};
            }
            // The links inside the cycle begin at from + 1, since the flag at `from` says how the
            // first template itself was reached. If one link is a mere reference, the template
            // does not contain itself. An example is A referring to B while B copies A: A is then
            // still resolving its references and cannot be copied yet.
            bool contains = true;
            for (size_t i = from + 1; i < _loading.size(); ++i) contains = contains && _loading[i].copied;
            const std::string chain = Chain(from) + ", which contains " + std::string(name);
            return LoadError{"", "", "",
                             contains ? "template '" + std::string(name) + "' contains itself (" + chain + ")"
                                      : "template '" + std::string(name) +
                                            "' is copied before it is finished (" + chain + ")"};
        }
        if (GameObject* root = it->second.root.get()) return root;
        _c._templates.erase(it);  // destroyed by someone: load it again
    }
    auto& files = _c.listing().templates;
    auto file = files.find(name);
    if (file == files.end())
        return LoadError{(_c.root() / "templates" / (std::string(name) + ".json")).string(), "", "",
                         "no such template"};
    const std::string label = file->second.string();
    // A copied template's root sits at the level of the object that copies it; a template only
    // referred to adds a level of its own, so that chains of references are bounded too.
    Nesting nesting(_depth, forInstance ? 0 : 1);
    if (!nesting.ok()) return TooDeep(label, "");
    Result<json> doc = ParseFile(file->second);
    if (!doc) return doc.error();
    if (!doc.value().is_object())
        return LoadError{label, "", "", "a template is one object entry, got " + Kind(doc.value())};

    const std::string key(name);
    // The entry is made after the file has been read and checked, so those failures leave nothing
    // in the cache. Nested loads may insert more templates while this one is built; elements of a
    // std::map stay in place on insertion, so the `entry.root` address given to BuildObject
    // remains valid.
    Content::TemplateEntry& entry = _c._templates[key];
    entry.building = true;
    // Recorded even though this template may succeed: if the outermost load fails later, Round
    // drops it by this name. If this template itself fails, it is erased below and Round finds
    // nothing under the name.
    _c._newTemplates.push_back(key);
    ActiveSceneScope inTemplates(_world, _c.TemplateScene());
    Scope scope{label, {}, {}};
    // Stays on the list through both BuildObject and Resolve, because copies are met in the first
    // and references in the second. Popping it earlier would lose the start of the cycle in the
    // messages.
    _loading.push_back({key, forInstance});
    Result<GameObject*> root = BuildObject(doc.value(), nullptr, scope, "", &entry.root);
    Status resolved = root ? Resolve(scope) : Status(root.error());
    _loading.pop_back();
    if (!resolved) {
        Discard(scope);
        _c._templates.erase(key);
        return resolved.error();
    }
    _c._templates[key].building = false;
    return root.value();
}

// Unlike Template, this hands out an asset that is still being loaded, so assets may refer to each
// other in a circle. If A refers to B and B to A, B is loaded while A resolves its references,
// gets the unfinished A, and runs its OnLoaded before A does. An OnLoaded must therefore not count
// on the assets it refers to being ready.
Result<Asset*> ContentBuilder::AssetNamed(std::string_view name) {
    if (auto it = _c._assets.find(name); it != _c._assets.end()) return it->second.asset.get();
    auto& files = _c.listing().assets;
    auto file = files.find(name);
    if (file == files.end())
        return LoadError{(_c.root() / "config" / (std::string(name) + ".json")).string(), "", "",
                         "no such asset"};
    Result<json> parsed = ParseFile(file->second);
    if (!parsed) return parsed.error();
    const json& doc = parsed.value();
    const std::string label = file->second.string();
    if (!doc.is_object())
        return LoadError{label, "", "", "expected {\"type\": ..., \"fields\": {...}}, got " + Kind(doc)};
    for (const auto& [k, v] : doc.items())
        if (k != "type" && k != "fields")
            return LoadError{label, "", k, "unknown key '" + k + "' in an asset file"};
    if (!doc.contains("type") || !doc["type"].is_string())
        return LoadError{label, "", "type", "an asset file needs \"type\": the asset's type name"};
    const std::string typeName = doc["type"].get<std::string>();
    const TypeRecord* rec = _c._types.Find(typeName);
    if (!rec) return LoadError{label, "", "type", "unknown asset type '" + typeName + "'"};
    if (!rec->isAsset)
        return LoadError{label, "", "type", "'" + typeName + "' is a component type, not an asset type"};
    if (doc.contains("fields") && !doc["fields"].is_object())
        return LoadError{label, "", "fields", "expected an object of fields, got " + Kind(doc["fields"])};

    const std::string key(name);
    // The asset enters the cache before its fields are read and its references resolved. Without
    // that, a circle of assets would load the first one again instead of finding it here.
    Content::AssetEntry& entry = _c._assets[key];
    entry.asset = rec->createAsset();
    entry.building = true;
    entry.asset->name = key;
    _c._newAssets.push_back(key);
    Asset* asset = entry.asset.get();
    Scope scope{label, {}, {}};
    ReadContext ctx = Context(scope, "");
    // An asset file has no objects, so there are no roots from which a path reference could start.
    ctx.allowPaths = false;
    Status status;
    if (doc.contains("fields"))
        for (const auto& [k, v] : doc["fields"].items())
            if (!(status = detail::ReadField(*rec->fields, rec->self(asset), k, &v, ctx, ""))) break;
    if (status) status = Resolve(scope);
    if (status) {
        // OnLoaded runs after the fields are read and the references applied, so it can build on
        // both. A standard exception from it becomes a load error, and the asset is then dropped
        // like one with a bad field.
        try {
            asset->OnLoaded();
        } catch (const std::exception& e) {
            status = LoadError{label, "", "", std::string("OnLoaded failed: ") + e.what()};
        }
    }
    if (!status) {
        _c._assets.erase(key);
        return status.error();
    }
    _c._assets[key].building = false;
    return asset;
}

// Builds the objects in file order and resolves references afterwards, so the returned roots are
// in file order too. A scene without "objects" is valid and gives an empty list. A failure in
// either step destroys the roots built so far, including those whose own entries were right.
Result<std::vector<GameObject*>> ContentBuilder::Scene(const json& doc, const std::string& file, int scene) {
    if (!doc.is_object())
        return LoadError{file, "", "", "a scene file is {\"objects\": [...]}, got " + Kind(doc)};
    for (const auto& [k, v] : doc.items())
        if (k != "objects") return LoadError{file, "", k, "unknown key '" + k + "' in a scene file"};
    Scope scope{file, {}, {}};
    if (doc.contains("objects")) {
        const json& objects = doc["objects"];
        if (!objects.is_array())
            return LoadError{file, "", "objects", "expected a list of objects, got " + Kind(objects)};
        ActiveSceneScope inScene(_world, scene);
        for (const json& entry : objects) {
            Result<GameObject*> go = BuildObject(entry, nullptr, scope, "", nullptr);
            if (!go) {
                Discard(scope);
                return go.error();
            }
        }
    }
    if (Status s = Resolve(scope); !s) {
        Discard(scope);
        return s.error();
    }
    std::vector<GameObject*> roots;
    for (auto& [name, go] : scope.roots) roots.push_back(go);
    return roots;
}

// Makes the object, either as a copy of a template or as a new one, then puts the entry's values
// on top through ApplyEntry. ApplyEntry comes back here through ApplyChildren for new children,
// which is how a whole tree is built.
Result<GameObject*> ContentBuilder::BuildObject(const json& e, Transform* parent, Scope& scope,
                                                const std::string& parentPath, Ref<GameObject>* publish) {
    if (!e.is_object())
        return LoadError{scope.file, parentPath, "", "expected an object entry, got " + Kind(e)};
    std::string name;
    if (e.contains("name")) {
        if (!e["name"].is_string())
            return LoadError{scope.file, Join(parentPath, "?"), "name",
                             "expected a string, got " + Kind(e["name"])};
        name = e["name"].get<std::string>();
    }
    GameObject* go = nullptr;
    const bool isInstance = e.contains("template");
    if (isInstance) {
        const json& t = e["template"];
        // Until the template is loaded the object is named after it.
        const std::string path = Join(parentPath, !name.empty()   ? name
                                                  : t.is_string() ? t.get<std::string>()
                                                                  : std::string("?"));
        if (!t.is_string() || t.get_ref<const std::string&>().empty())
            return LoadError{scope.file, path, "template", "expected a template name, got " + Kind(t)};
        const std::string tname = t.get<std::string>();
        LoadError where{scope.file, path, "template", ""};
        // Checked here although Template checks it too: the error then names the object that asks
        // for the template, rather than the template file that does not exist.
        if (!_c.listing().templates.contains(tname)) {
            where.message = "no template '" + tname + "' (no file " +
                            (_c.root() / "templates" / (tname + ".json")).string() + ")";
            return where;
        }
        Result<GameObject*> source = Template(tname, true);
        if (!source) {
            // An empty file marks a cycle found by Template. The entry being read closes that
            // cycle, so the error is reported here and not as a nested one.
            if (source.error().file.empty()) {
                where.message = source.error().message;
                return where;
            }
            return Nested(source.error(), where, "template", tname);
        }
        const TreeSize size = SizeOf(*source.value());
        // The children of a copy are made without passing through ApplyEntry, so their depth has
        // to be checked here. The copy's root sits at level DepthOf(parent) + 1 and its deepest
        // object size.depth levels below. Under a parent at level 126, a template of depth 1 gives
        // 126 + 1 = 127 and passes, with its deepest object at level 128; depth 2 gives 128 and is
        // refused.
        if (DepthOf(parent) + size.depth >= Content::kMaxDepth) return TooDeep(scope.file, path);
        if (Status s = Create(size.objects, scope.file, path); !s) return s.error();
        std::string error;
        go = detail::CloneUnderConstruction(*source.value(), parent, _c._types, error);
        if (!go) {
            where.message = error;
            return where;
        }
        // Without a name in the entry, the copy keeps the one it was cloned with. The real name is
        // used from here on, in place of the template's name that stood in for it in earlier
        // messages.
        if (!name.empty()) go->name = name;
    } else {
        if (Status s = Create(1, scope.file, Join(parentPath, name.empty() ? "GameObject" : name)); !s)
            return s.error();
        go = _world.CreateGameObject(name.empty() ? "GameObject" : name, parent, false);
    }
    go->transform().name = go->name;
    if (publish) publish->Reset(go);
    // Must come before ApplyEntry, so that Discard finds this root if its entry fails. The name is
    // the object's final one, so a path can also start from a copy that was given no name in the
    // file.
    if (!parent) scope.roots.emplace_back(go->name, go);
    if (Status s = ApplyEntry(e, *go, scope, Join(parentPath, go->name), isInstance); !s) return s.error();
    return go;
}

// Keys are checked first, so a misspelt one is reported before the object is changed. The parts
// are then applied in the fixed order below, whatever their order in the file.
Status ContentBuilder::ApplyEntry(const json& e, GameObject& go, Scope& scope, const std::string& path,
                                  bool isOverride) {
    // "template" and "name" are read by BuildObject, before the object exists.
    static const char* const kKeys[] = {"template", "name",      "tag",        "layer",
                                        "active",   "transform", "components", "children"};
    // Lives until the entry and its children are done. A child reaches ApplyEntry through
    // ApplyChildren, either directly or by way of BuildObject, so each level of the tree adds one.
    Nesting nesting(_depth);
    if (!nesting.ok()) return TooDeep(scope.file, path);
    for (const auto& [key, value] : e.items()) {
        bool known = false;
        for (const char* k : kKeys) known = known || key == k;
        if (!known) return EntryError(scope, path, key, "unknown key '" + key + "' in an object entry");
    }
    // A default Status is a success, and the tests of `s` below skip the remaining parts after the
    // first error.
    Status s;
    if (s && e.contains("tag")) s = ApplyTag(e["tag"], go, scope, path);
    if (s && e.contains("layer")) s = ApplyLayer(e["layer"], go, scope, path);
    if (s && e.contains("active")) s = ApplyActive(e["active"], go, scope, path);
    if (s && e.contains("transform")) s = ApplyTransform(e["transform"], go, scope, path);
    if (s && e.contains("components")) s = ApplyComponents(e["components"], go, scope, path, isOverride);
    if (s && e.contains("children")) s = ApplyChildren(e["children"], go, scope, path, isOverride);
    return s;
}

LoadError ContentBuilder::EntryError(const Scope& scope, const std::string& path, std::string field,
                                     std::string message) const {
    return LoadError{scope.file, path, std::move(field), std::move(message)};
}

Status ContentBuilder::ApplyTag(const json& t, GameObject& go, Scope& scope, const std::string& path) {
    if (!t.is_string()) return EntryError(scope, path, "tag", "expected a string, got " + Kind(t));
    const std::string& tag = t.get_ref<const std::string&>();
    // A misspelt tag would make every CompareTag on the object silently false.
    if (!IsDefinedTag(tag))
        return EntryError(scope, path, "tag",
                          "unknown tag '" + tag + "' (the tags are listed in config/physics.json)");
    go.tag = tag;
    return {};
}

Status ContentBuilder::ApplyLayer(const json& l, GameObject& go, Scope& scope, const std::string& path) {
    if (l.is_string()) {
        // A negative result means the name is unknown; it must not reach `go.layer`.
        int layer = LayerMask::NameToLayer(l.get<std::string>());
        if (layer < 0)
            return EntryError(scope, path, "layer", "unknown layer '" + l.get<std::string>() + "'");
        go.layer = layer;
    } else if (l.is_number_integer()) {
        // The range is tested on 64-bit values before narrowing to int. 4294967299 would become 3
        // in 32 bits and pass as a valid layer; here it is refused. A number written with a
        // fraction, such as 3.0, is not an integer in the parsed JSON and ends in the error below.
        if (l.get<int64_t>() < 0 || l.get<int64_t>() > 31 ||
            (l.is_number_unsigned() && l.get<uint64_t>() > 31))
            return EntryError(scope, path, "layer", "layer " + l.dump() + " is out of range 0..31");
        go.layer = l.get<int>();
    } else {
        return EntryError(scope, path, "layer", "expected a layer number or name, got " + Kind(l));
    }
    return {};
}

Status ContentBuilder::ApplyActive(const json& a, GameObject& go, Scope& scope, const std::string& path) {
    if (!a.is_boolean()) return EntryError(scope, path, "active", "expected true or false, got " + Kind(a));
    go.SetActive(a.get<bool>());  // under construction: only the flag changes
    return {};
}

Status ContentBuilder::ApplyTransform(const json& t, GameObject& go, Scope& scope, const std::string& path) {
    if (!t.is_object())
        return EntryError(scope, path, "transform",
                          "expected {\"position\",\"rotation\",\"scale\"}, got " + Kind(t));
    ReadContext ctx = Context(scope, path);
    Transform& tr = go.transform();
    for (const auto& [key, value] : t.items()) {
        const std::string field = "transform." + key;
        if (key == "position" || key == "scale") {
            // Starts from the current value, and keys missing from the entry are not visited, so a
            // template copy keeps its own position, rotation or scale wherever the entry gives
            // none.
            Vector3 v = key == "position" ? tr.localPosition() : tr.localScale();
            if (Status s = detail::ReadValue(ValueTypeOf<Vector3>(), &v, &value, ctx, field, nullptr); !s)
                return s;
            key == "position" ? tr.SetLocalPosition(v) : tr.SetLocalScale(v);
        } else if (key == "rotation") {
            Quaternion q = tr.localRotation();
            if (Status s = detail::ReadValue(ValueTypeOf<Quaternion>(), &q, &value, ctx, field, nullptr); !s)
                return s;
            tr.SetLocalRotation(q);
        } else {
            return EntryError(scope, path, field, "unknown key '" + key + "' in a transform");
        }
    }
    return {};
}

// Adds the listed components to the object, or on a template copy first looks for one to change.
// References in the fields go into the scope's list and are applied by Resolve, after the whole
// file is built.
Status ContentBuilder::ApplyComponents(const json& list, GameObject& go, Scope& scope,
                                       const std::string& path, bool isOverride) {
    if (!list.is_array())
        return EntryError(scope, path, "components", "expected a list of components, got " + Kind(list));
    ReadContext ctx = Context(scope, path);
    std::map<std::string, int> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& ce = list[i];
        const std::string at = "components[" + std::to_string(i) + "]";
        if (!ce.is_object())
            return EntryError(scope, path, at, "expected a component {\"type\": ...}, got " + Kind(ce));
        if (!ce.contains("type") || !ce["type"].is_string())
            return EntryError(scope, path, at + ".type", "a component needs \"type\": its type name");
        const std::string type = ce["type"].get<std::string>();
        if (type == "Transform")
            return EntryError(scope, path, at + ".type",
                              "the transform is set with the object's \"transform\" key");
        const TypeRecord* rec = _c._types.Find(type);
        if (!rec) return EntryError(scope, path, at + ".type", "unknown component type '" + type + "'");
        if (rec->isAsset)
            return EntryError(scope, path, at + ".type",
                              "'" + type + "' is an asset type, not a component type");
        // Counts entries per type name: the list Gun, Health, Gun gives the indices 0, 0 and 1 and
        // the labels "Gun", "Health" and "Gun#1" in messages.
        const int index = seen[type]++;
        const std::string label = index == 0 ? type : type + "#" + std::to_string(index);
        Component* target = nullptr;
        if (isOverride) {
            // `n` goes up on components of exactly this type, since && skips the increment for
            // others; a derived type does not match. The second Gun entry thus changes the copy's
            // second Gun. If the copy has just one, no match is found and a new Gun is added,
            // which a third Gun entry, with index 2, will not take for its own.
            int n = 0;
            for (const auto& c : go.components()) {
                Component& existing = *c;
                if (std::type_index(typeid(existing)) == rec->type && n++ == index) {
                    target = &existing;
                    break;
                }
            }
        }
        if (!target) target = go.AddComponent(rec->createComponent(), rec->hookMask);
        if (Status s = ApplyComponent(ce, *target, *rec, ctx, label); !s) return s;
        // Runs once the entry's fields are read, so a rule that links several fields sees their
        // new values together and not a half-read mix. References given in the entry are still
        // pending at this point.
        if (const auto* checked = dynamic_cast<const CheckedFields*>(target))
            if (std::optional<FieldProblem> problem = checked->CheckFields())
                return ctx.Error(label + "." + problem->field, problem->message);
    }
    return {};
}

Status ContentBuilder::ApplyChildren(const json& list, GameObject& go, Scope& scope, const std::string& path,
                                     bool isOverride) {
    if (!list.is_array())
        return EntryError(scope, path, "children", "expected a list of objects, got " + Kind(list));
    Transform& tr = go.transform();
    // The children the copy had before this list is applied. Those added below are not in it, so a
    // later entry cannot change a child that an earlier one added.
    std::vector<Transform*> existing;
    if (isOverride)
        for (int i = 0; i < tr.childCount(); ++i) existing.push_back(tr.GetChild(i));
    for (const json& ce : list) {
        // An entry with "template" asks for a new copy and is added even when a child has the same
        // name. An entry that is not an object also goes on to BuildObject, which reports it.
        if (isOverride && ce.is_object() && !ce.contains("template") && ce.contains("name") &&
            ce["name"].is_string()) {
            const std::string& childName = ce["name"].get_ref<const std::string&>();
            // Takes the first child of that name not yet used; a used one is set to null below.
            // Two entries named "Wheel" therefore change the copy's first and second Wheel, and a
            // third would be added as a new child.
            auto match = std::find_if(existing.begin(), existing.end(),
                                      [&](Transform* t) { return t && t->gameObject().name == childName; });
            if (match != existing.end()) {
                GameObject& child = (*match)->gameObject();
                *match = nullptr;
                // A matched child was counted by Create when the template was copied, so it is not
                // counted again. Its entry is an override as well, so matching goes on at the
                // levels below.
                if (Status s = ApplyEntry(ce, child, scope, Join(path, childName), true); !s) return s;
                continue;
            }
        }
        if (Result<GameObject*> child = BuildObject(ce, &tr, scope, path, nullptr); !child)
            return child.error();
    }
    return {};
}

// Reads the entry's keys into the component, stopping at the first error. Fields beside "type" and
// fields inside "fields" go through the same ReadField; the label in front of the field name tells
// components of one type apart in messages.
Status ContentBuilder::ApplyComponent(const json& e, Component& c, const TypeRecord& rec, ReadContext& ctx,
                                      const std::string& label) {
    // The field table works on the address that `self` returns for the component, so pass this
    // pointer to ReadField and not `&c`.
    void* self = rec.self(&c);
    for (const auto& [key, value] : e.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
            auto* b = dynamic_cast<Behaviour*>(&c);
            if (!b) return ctx.Error(label + ".enabled", rec.name + " has no enabled flag");
            if (!value.is_boolean())
                return ctx.Error(label + ".enabled", "expected true or false, got " + Kind(value));
            b->SetEnabled(value.get<bool>());  // under construction: only the flag changes
        } else if (key == "fields") {
            if (!value.is_object())
                return ctx.Error(label + ".fields", "expected an object of fields, got " + Kind(value));
            // Inside "fields" the names "type", "enabled" and "fields" are ordinary field names.
            // They are exempt from the duplicate test because beside it the same words are keys of
            // the entry itself.
            for (const auto& [k, v] : value.items()) {
                // Read once only: a second read would replace lists that pending references point into.
                if (k != "type" && k != "enabled" && k != "fields" && e.contains(k))
                    return ctx.Error(label + "." + k, "the field is given both in \"fields\" and beside it");
                if (Status s = detail::ReadField(*rec.fields, self, k, &v, ctx, label + "."); !s) return s;
            }
        } else if (Status s = detail::ReadField(*rec.fields, self, key, &value, ctx, label + "."); !s) {
            return s;
        }
    }
    return {};
}

// Walks one name at a time: "Tank/Turret" finds the root Tank, then its child Turret, and returns
// it once no slash is left. The first name is sought among this file's roots, not in the rest of
// the scene. An empty path, "A//B" and "A/" all give an empty part and fail.
GameObject* ContentBuilder::FindPath(const Scope& scope, std::string_view path, std::string& error) const {
    GameObject* current = nullptr;
    std::string walked;
    while (true) {
        size_t slash = path.find('/');
        std::string part(path.substr(0, slash));
        if (part.empty()) {
            error = "a path is names separated by '/'";
            return nullptr;
        }
        GameObject* next = nullptr;
        // Counting goes on after the first match, because a name shared by two siblings is an
        // error. Taking the first would let the reference change its target when the file is
        // reordered.
        int count = 0;
        if (!current) {
            for (const auto& [name, go] : scope.roots)
                if (name == part) next = go, ++count;
        } else {
            Transform& t = current->transform();
            for (int i = 0; i < t.childCount(); ++i)
                if (t.GetChild(i)->gameObject().name == part) next = &t.GetChild(i)->gameObject(), ++count;
        }
        if (count == 0) {
            error = current ? "'" + walked + "' has no child named '" + part + "'"
                            : "no object named '" + part + "' at the top of the file";
            return nullptr;
        }
        if (count > 1) {
            error = "more than one object is named '" + Join(walked, part) + "'";
            return nullptr;
        }
        current = next;
        walked = Join(walked, part);
        if (slash == std::string_view::npos) return current;
        path = path.substr(slash + 1);
    }
}

// Runs after the whole file is built and stops at the first reference that fails. Loads started
// from here collect references in their own scopes, so this list does not grow during the loop and
// `p` stays valid.
Status ContentBuilder::Resolve(Scope& scope) {
    for (size_t i = 0; i < scope.refs.size(); ++i) {
        PendingRef& p = scope.refs[i];
        auto fail = [&](std::string message) {
            // The place was recorded when the field was read; the message is added here, with the
            // kind and target of the reference in front.
            LoadError e = p.where;
            e.message = detail::DescribeRef(p.kind, p.target) + ": " + message;
            return e;
        };
        Object* target = nullptr;
        switch (p.kind) {
            case RefKind::Path: {
                std::string error;
                target = FindPath(scope, p.target, error);
                if (!target) return fail(error);
                break;
            }
            case RefKind::Template: {
                // Tested before loading, so that a missing template is reported at the field that
                // refers to it. Assets are tested in the same way below.
                if (!_c.listing().templates.contains(p.target))
                    return fail("no such template (no file " +
                                (_c.root() / "templates" / (p.target + ".json")).string() + ")");
                // Passing false marks a mere reference: it adds a nesting level of its own, and a
                // template still being built is refused, even if just referred to.
                Result<GameObject*> t = Template(p.target, false);
                if (!t)
                    return t.error().file.empty() ? fail(t.error().message)
                                                  : Nested(t.error(), p.where, "template", p.target);
                target = t.value();
                break;
            }
            case RefKind::Asset: {
                // Must come before the test of the listing: a model's mesh comes from ModelStore,
                // not from a file under config, so the listing would report it as missing.
                if (IsModelAssetName(p.target)) {  // a model's mesh, read by the render layer
                    Result<Mesh*> m = ModelStore::Of(_c._world).LoadMesh(p.target);
                    if (!m) return Nested(m.error(), p.where, "asset", p.target);
                    target = m.value();
                    break;
                }
                if (!_c.listing().assets.contains(p.target))
                    return fail("no such asset (no file " +
                                (_c.root() / "config" / (p.target + ".json")).string() + ")");
                Result<Asset*> a = AssetNamed(p.target);
                if (!a) return Nested(a.error(), p.where, "asset", p.target);
                target = a.value();
                break;
            }
        }
        // Writes the target into the waiting field. An empty string is success; otherwise the text
        // says why the target could not be used, and the error is reported at that field.
        if (std::string error = p.apply(target); !error.empty()) return fail(error);
    }
    return {};
}

// ---------------------------------------------------------------- the public entry points

// A load and the loads nested in it: when the outermost one fails, every template and asset
// first loaded during it is dropped too (they may refer to what failed).
ContentBuilder::Round::Round(Content& c) : _c(c) {
    ++_c._loadDepth;
}

// Acts for the outermost load alone; inner ones just lower the count and leave the lists as they
// are. A template or asset that failed by itself has already left the cache, so names without an
// entry are expected here.
ContentBuilder::Round::~Round() {
    if (--_c._loadDepth > 0) return;
    if (!ok) {
        for (const auto& n : _c._newTemplates)
            if (auto it = _c._templates.find(n); it != _c._templates.end()) {
                // The root is fetched before the erase, because the entry that refers to it is
                // gone afterwards.
                GameObject* root = it->second.root.get();
                _c._templates.erase(it);
                if (root) _c._world.DestroyImmediate(root);
            }
        for (const auto& n : _c._newAssets) _c._assets.erase(n);
    }
    // Cleared after a success too. Names left over would make a later failed load drop content
    // that had been loaded properly before.
    _c._newTemplates.clear();
    _c._newAssets.clear();
}

Result<GameObject*> Content::LoadTemplate(std::string_view name) {
    ContentBuilder::Round round(*this);
    // A new builder starts with its own depth and object count, whereas the lists that Round uses
    // live in Content and span nested calls. `round` is declared first and so is destroyed last,
    // after the result has been recorded in `ok`.
    ContentBuilder builder(*this);
    Result<GameObject*> r = builder.Template(name, false);
    round.ok = r.ok();
    return r;
}

Result<Asset*> Content::LoadAsset(std::string_view name) {
    ContentBuilder::Round round(*this);
    ContentBuilder builder(*this);
    Result<Asset*> r = builder.AssetNamed(name);
    round.ok = r.ok();
    return r;
}

// Finds and reads the file, then leaves the rest to BuildSceneText. No Round is needed before that
// point, since reading text adds nothing to the caches. The file's path is passed on as its name
// in messages.
Result<std::vector<GameObject*>> Content::BuildScene(std::string_view name, int scene) {
    auto path = ScenePath(name);
    if (!path)
        return LoadError{(root() / "scenes" / (std::string(name) + ".scene.json")).string(), "", "",
                         "no such scene"};
    auto text = ReadTextFile(*path);
    if (!text) return LoadError{path->string(), "", "", text.error()};
    return BuildSceneText(text.value(), path->string(), scene);
}

Result<std::vector<GameObject*>> Content::BuildSceneText(std::string_view text, const std::string& file,
                                                         int scene) {
    ContentBuilder::Round round(*this);
    Result<json> doc = Parse(text, file);
    if (!doc) return doc.error();
    ContentBuilder builder(*this);
    // On failure, Scene has already destroyed its objects when it returns. They are gone before
    // Round drops the templates and assets they may refer to.
    Result<std::vector<GameObject*>> r = builder.Scene(doc.value(), file, scene);
    round.ok = r.ok();
    return r;
}

}  // namespace engine
