#include "engine/serialize/Content.h"

#include <algorithm>
#include <system_error>
#include <unordered_map>

#include "engine/platform/Paths.h"
#include "engine/serialize/FieldIO.h"

namespace engine {

Content::Content(World& world) : _world(world) {}

Content::~Content() = default;  // the world frees the template objects with its other objects

Content& Content::Of(World& world) {
    if (auto* c = world.GetService<Content>()) return *c;
    auto owned = std::make_unique<Content>(world);
    Content& c = *owned;
    world.AddService(std::move(owned));
    return c;
}

std::filesystem::path Content::root() const {
    return _root ? *_root : Paths::assetsRoot();
}

void Content::SetRoot(std::filesystem::path root) {
    _root = std::move(root);
    _listing = Listing{};
}

namespace {
void List(const std::filesystem::path& folder, std::string_view suffix,
          std::map<std::string, std::filesystem::path, std::less<>>& out) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    auto it = std::filesystem::recursive_directory_iterator(
        folder, std::filesystem::directory_options::skip_permission_denied, ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Anything but a folder is listed: a pipe or a device in a file's place is then refused
        // by name when it is read, instead of passing for a missing file.
        std::error_code kind;  // of this entry only: the walk goes on
        if (it->is_directory(kind)) continue;
        // By the name in the folder, not where a link leads.
        std::string rel = it->path().lexically_relative(folder).generic_string();
        if (rel.size() <= suffix.size() ||
            rel.compare(rel.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        out.emplace(rel.substr(0, rel.size() - suffix.size()), it->path());
    }
}
template <typename Map>
std::vector<std::string> Keys(const Map& m) {
    std::vector<std::string> out;
    for (const auto& [k, v] : m) out.push_back(k);
    return out;
}
}  // namespace

Content::Listing& Content::listing() {
    if (!_listing.read) {
        const std::filesystem::path r = root();
        List(r / "templates", ".json", _listing.templates);
        List(r / "config", ".json", _listing.assets);
        List(r / "scenes", ".scene.json", _listing.scenes);
        _listing.read = true;
    }
    return _listing;
}

std::string Content::AssetFile(std::string_view name) {
    auto it = listing().assets.find(name);
    return it != listing().assets.end() ? it->second.string()
                                        : (root() / "config" / (std::string(name) + ".json")).string();
}

std::vector<std::string> Content::MediaNames(std::string_view folder, std::string_view suffix) const {
    std::map<std::string, std::filesystem::path, std::less<>> files;
    List(root() / folder, suffix, files);
    return Keys(files);
}

std::optional<std::filesystem::path> Content::MediaFile(std::string_view folder, std::string_view suffix,
                                                        std::string_view name) const {
    std::map<std::string, std::filesystem::path, std::less<>> files;
    List(root() / folder, suffix, files);
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> Content::TemplateNames() {
    return Keys(listing().templates);
}
std::vector<std::string> Content::AssetNames() {
    return Keys(listing().assets);
}
std::vector<std::string> Content::SceneNames() {
    return Keys(listing().scenes);
}

std::optional<std::filesystem::path> Content::ScenePath(std::string_view name) {
    auto& scenes = listing().scenes;
    auto it = scenes.find(name);
    if (it == scenes.end()) return std::nullopt;
    return it->second;
}

int Content::TemplateScene() {
    if (_templateScene == 0 || !_world.SceneExists(_templateScene)) {
        // A scene that is never loaded: its objects are not found, listed or torn down with
        // the loaded scenes.
        _templateScene = _world.CreateScene("Templates", -1);
        _world.UnloadSceneObjects(_templateScene);
    }
    return _templateScene;
}

const std::string* Content::TemplateNameOf(const Object* object) const {
    if (!object) return nullptr;
    for (const auto& [name, entry] : _templates)
        if (entry.root.get() == object) return &name;
    return nullptr;
}

const std::string* Content::AssetNameOf(const Object* object) const {
    if (!object) return nullptr;
    for (const auto& [name, entry] : _assets)
        if (entry.asset.get() == object) return &name;
    return nullptr;
}

bool Content::IsTemplateObject(const GameObject& object) const {
    return _templateScene != 0 && object.scene().handle() == _templateScene;
}

int Content::UnloadUnused() {
    // An item is a template tree or an asset. Every Ref holds a share of its target's handle,
    // so a handle's use count, less the object's own share (and the cache's for a template
    // root), is the number of Refs to it. Refs held by loaded items are counted separately:
    // an item is in use when something else refers to it, or an item in use does.
    struct Item {
        bool isTemplate = false;
        std::string name;
        std::vector<Object*> objects;
        long uses = 0;
        long internal = 0;
        std::vector<size_t> refersTo;
        bool used = false;
    };
    std::vector<Item> items;
    std::unordered_map<const Object*, size_t> owner;
    for (const auto& [name, entry] : _templates) {
        GameObject* root = entry.root.get();
        if (!root || entry.building) continue;
        Item item;
        item.isTemplate = true;
        item.name = name;
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            item.objects.push_back(go);
            for (const auto& c : go->components()) item.objects.push_back(c.get());
            for (int i = 0; i < go->transform().childCount(); ++i)
                stack.push_back(&go->transform().GetChild(i)->gameObject());
        }
        items.push_back(std::move(item));
    }
    for (const auto& [name, entry] : _assets)
        if (entry.asset && !entry.building) {
            Item item;
            item.isTemplate = false;
            item.name = name;
            item.objects.push_back(entry.asset.get());
            items.push_back(std::move(item));
        }
    for (size_t i = 0; i < items.size(); ++i)
        for (Object* o : items[i].objects) {
            owner[o] = i;
            items[i].uses += o->Handle().use_count() - 1;
        }
    for (Item& item : items)
        if (item.isTemplate) item.uses -= 1;  // the cache's own Ref to the root
    auto countRefs = [&](size_t from, const StructInfo& info, const void* self) {
        detail::ForEachRef(info, self, [&](Object* target) {
            auto it = owner.find(target);
            if (it == owner.end()) return;
            items[it->second].internal += 1;
            items[from].refersTo.push_back(it->second);
        });
    };
    for (size_t i = 0; i < items.size(); ++i)
        for (Object* o : items[i].objects) {
            if (dynamic_cast<Transform*>(o) || dynamic_cast<GameObject*>(o)) continue;
            if (const TypeRecord* rec = _types.Of(*o)) countRefs(i, *rec->fields, rec->self(o));
        }
    std::vector<size_t> work;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].uses - items[i].internal > 0) {
            items[i].used = true;
            work.push_back(i);
        }
    while (!work.empty()) {
        size_t i = work.back();
        work.pop_back();
        for (size_t j : items[i].refersTo)
            if (!items[j].used) {
                items[j].used = true;
                work.push_back(j);
            }
    }
    int dropped = 0;
    for (const Item& item : items) {
        if (item.used) continue;
        ++dropped;
        if (item.isTemplate) {
            auto it = _templates.find(item.name);
            GameObject* root = it->second.root.get();
            _templates.erase(it);
            if (root) _world.DestroyImmediate(root);
        } else {
            _assets.erase(_assets.find(item.name));
        }
    }
    return dropped;
}

}  // namespace engine
