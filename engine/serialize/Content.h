#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/serialize/Asset.h"
#include "engine/serialize/LoadError.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {

/// The content of one world: the registered types, the template objects and configuration
/// assets loaded so far, and the content folder they come from (`Paths::assetsRoot()`).
///
/// Content files are found by listing the folder: a name from data ("Enemies/Tank") is looked
/// up in that listing and never joined into a path.
/// - templates: templates/<name>.json, one object tree (the format of a scene's objects);
/// - configuration assets: config/<name>.json, {"type": "TypeName", "fields": {...}};
/// - scenes: scenes/<name>.scene.json, {"objects": [object, ...]}.
///
/// An object entry: {"name", "tag", "layer" (number or layer name), "active",
/// "transform": {"position", "rotation" (Euler degrees, or a quaternion with "w"), "scale"},
/// "components": [{"type": "TypeName", "enabled": bool, <field>: value, ...}],
/// "children": [object, ...]}. A component's fields may also be given inside "fields": {...}
/// (needed for a field named "type", "enabled" or "fields"). {"template": "name", ...} makes
/// the object a copy of the template with the entry's values on top: components are matched
/// by type and by index among those of that type (an unmatched one is added), children by
/// name (an unmatched one is added), the transform key by key.
///
/// References: {"ref": "Root/Child"} (a path of names inside the same file, from one of its
/// root objects), {"template": "name"} (the template object), {"asset": "name"}; they are
/// resolved once the whole file is built, so they may point forwards. A reference to a
/// component names its object; the first component of the field's type on it is taken.
///
/// Limits, so that no file can exhaust the stack or the memory: objects nest at most
/// `kMaxDepth` levels (children, copies of templates and templates loaded for templates
/// counted together), and one load makes at most `maxObjectsPerLoad()` objects.
///
/// Anything unknown or wrong is an error that names the file, the object path and the field:
/// an unknown key, type or field, a value of the wrong JSON type or out of range, a missing
/// reference, template or asset. Nothing is skipped. When a load fails, what it built is
/// discarded, together with the templates and assets first loaded for it.
class Content : public WorldService {
public:
    explicit Content(World& world);
    ~Content() override;

    /// The content of `world`, added to it on first use.
    static Content& Of(World& world);
    /// The content of the current world.
    static Content& Current() { return Of(World::Current()); }

    /// The deepest nesting of objects in any content (see above).
    static constexpr int kMaxDepth = 128;
    static constexpr size_t kDefaultMaxObjectsPerLoad = 100000;

    TypeRegistry& types() { return _types; }

    /// The most objects one load (of a scene, template or asset, with everything it brings
    /// in) may make; beyond it the load fails, naming the templates being copied.
    size_t maxObjectsPerLoad() const { return _maxObjectsPerLoad; }
    void SetMaxObjectsPerLoad(size_t count) { _maxObjectsPerLoad = count; }
    const TypeRegistry& types() const { return _types; }

    /// The content folder: `Paths::assetsRoot()` unless set here.
    std::filesystem::path root() const;
    /// Reads content from another folder from now on; forgets the file listings (not what
    /// is already loaded).
    void SetRoot(std::filesystem::path root);

    /// The names found in the content folder, sorted.
    std::vector<std::string> TemplateNames();
    std::vector<std::string> AssetNames();
    std::vector<std::string> SceneNames();
    /// The file of scene `name`, when there is one.
    std::optional<std::filesystem::path> ScenePath(std::string_view name);
    /// Media files (textures/<name>.png, sounds/<name>.wav, fonts/<name>.ttf): the names found
    /// under `folder` with `suffix`, sorted, and the file of one of them. Read from the folder
    /// at each call (media are loaded once and cached by their stores).
    std::vector<std::string> MediaNames(std::string_view folder, std::string_view suffix) const;
    std::optional<std::filesystem::path> MediaFile(std::string_view folder, std::string_view suffix,
                                                   std::string_view name) const;

    /// The template object `name`, loaded on first use: an object tree kept out of every
    /// scene and never made live (no hook runs on it), which `Instantiate` copies.
    [[nodiscard]] Result<GameObject*> LoadTemplate(std::string_view name);
    /// The configuration asset `name`, loaded on first use.
    [[nodiscard]] Result<Asset*> LoadAsset(std::string_view name);
    template <typename T>
    [[nodiscard]] Result<T*> LoadAsset(std::string_view name) {
        Result<Asset*> a = LoadAsset(name);
        if (!a) return a.error();
        if (T* t = dynamic_cast<T*>(a.value())) return t;
        return LoadError{AssetFile(name), "", "type",
                         "asset '" + std::string(name) + "' is not a " + DemangledName(typeid(T))};
    }

    /// Builds scene `name` into `scene` (a scene of the world): its objects are left under
    /// construction, so no hook has run when this returns; references are resolved. The
    /// caller makes the roots live (`World::FinishConstruction`) in the order returned (file
    /// order). On error nothing is left in the scene.
    [[nodiscard]] Result<std::vector<GameObject*>> BuildScene(std::string_view name, int scene);
    /// The same from text; `file` names it in messages.
    [[nodiscard]] Result<std::vector<GameObject*>> BuildSceneText(std::string_view text,
                                                                  const std::string& file, int scene);

    /// The template's name when `object` is the root of a loaded template object.
    const std::string* TemplateNameOf(const Object* object) const;
    /// The asset's name when `object` is a loaded asset.
    const std::string* AssetNameOf(const Object* object) const;
    /// True for objects of template trees (kept out of the scenes).
    bool IsTemplateObject(const GameObject& object) const;

    /// An object tree in the template format (every field written, defaults included).
    /// References inside the tree are written as paths; to a template object or an asset by
    /// name; any other reference is an error.
    [[nodiscard]] Result<std::string> WriteTemplate(const GameObject& root) const;
    /// An asset in the configuration format.
    [[nodiscard]] Result<std::string> WriteAsset(const Asset& asset) const;

    /// Drops every loaded template and asset that nothing refers to and returns how many.
    /// Any `Ref` counts as a use, wherever it is kept; references between dropped items do not.
    int UnloadUnused();

private:
    friend class ContentBuilder;
    struct TemplateEntry {
        Ref<GameObject> root;
        bool building = false;
    };
    struct AssetEntry {
        std::unique_ptr<Asset> asset;
        bool building = false;
    };
    struct Listing {
        bool read = false;
        std::map<std::string, std::filesystem::path, std::less<>> templates, assets, scenes;
    };
    Listing& listing();
    std::string AssetFile(std::string_view name);
    int TemplateScene();

    World& _world;
    TypeRegistry _types;
    std::optional<std::filesystem::path> _root;
    Listing _listing;
    std::map<std::string, TemplateEntry, std::less<>> _templates;
    std::map<std::string, AssetEntry, std::less<>> _assets;
    int _templateScene = 0;
    size_t _maxObjectsPerLoad = kDefaultMaxObjectsPerLoad;
    // Loads in progress (nested through templates and assets) and what they added, so that a
    // failed load can take back everything it brought in.
    int _loadDepth = 0;
    std::vector<std::string> _newTemplates, _newAssets;
};

}  // namespace engine
