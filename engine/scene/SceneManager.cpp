/*
 * Queues scene loads and asset unloads and carries them out at the start of a later frame. A name
 * or build index is checked against the build list, read once on first use; a bad one yields an
 * operation that has already failed, a good one joins a queue in the per-world service. At frame
 * start the service unloads unused assets, then takes the loads in order: each is built into a
 * staging scene and, once activation is allowed, swapped in. The static functions are a thin front
 * over that service and the current world.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonText.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneService.h"
#include "engine/serialize/Content.h"
#include "engine/time/LevelTime.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// The enabled scene settings on active objects of a subtree, depth first in file order (the
// objects are not constructed yet, so their own flags are read, not `activeInHierarchy`).
void CollectSceneRenderSettings(const GameObject& go, std::vector<const SceneRenderSettings*>& out) {
    // An inactive object cuts off its whole subtree, so settings on an active child of an inactive
    // parent are not used.
    if (!go.activeSelf()) return;
    for (const auto& c : go.components())
        if (const auto* settings = dynamic_cast<const SceneRenderSettings*>(c.get());
            settings && settings->enabled())
            out.push_back(settings);
    const Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) CollectSceneRenderSettings(t.GetChild(i)->gameObject(), out);
}

// A full load replaces the world's render settings: the defaults, then the scene's own.
void ApplySceneRenderSettings(const std::string& scene, const std::vector<Ref<GameObject>>& roots) {
    std::vector<const SceneRenderSettings*> found;
    for (const Ref<GameObject>& go : roots)
        if (go) CollectSceneRenderSettings(*go, found);
    // The reset comes before the empty check: a scene without settings gets the defaults, not what
    // the previous scene left behind.
    RenderSettings::ResetToDefaults();
    if (found.empty()) return;
    RenderSettings::Apply(*found.front());
    if (found.size() > 1)
        Log::Error("Scene '" + scene + "': " + std::to_string(found.size()) + " SceneRenderSettings (on '" +
                   found[0]->gameObject().name + "' and '" + found[1]->gameObject().name +
                   "'); a scene has one, the first is used");
}

}  // namespace

// ---------------------------------------------------------------- the service

SceneService& SceneService::Current() {
    World& world = World::Current();
    if (auto* s = world.GetService<SceneService>()) return *s;
    Content::Of(world);  // content first: services run in the order they were added
    auto owned = std::make_unique<SceneService>(world);
    SceneService& s = *owned;
    world.AddService(std::move(owned));
    return s;
}

const std::vector<std::string>& SceneService::buildList() {
    if (_buildListRead) return _buildList;
    // Set before the read, so a failure is kept too: the file is read and its error logged once
    // per service, and later calls return the same empty list.
    _buildListRead = true;
    Content& content = Content::Of(_world);
    const std::filesystem::path path = content.root() / "scenes" / "build.json";
    auto fail = [&](const std::string& message) {
        _buildListError = path.string() + ": " + message;
        Log::Error(_buildListError);
        _buildList.clear();  // a damaged list names no scene, not the first few
        // The reference wrapper matters: returning the vector itself would make the lambda return
        // a copy, and the function would then hand out a reference to a temporary.
        return std::cref(_buildList);
    };
    auto text = ReadTextFile(path);
    if (!text) return fail(text.error());
    nlohmann::json doc;
    if (std::string error = detail::ParseJsonText(text.value(), &doc, true); !error.empty())
        return fail(error);
    const bool hasDevelopment = doc.is_object() && doc.contains("developmentScenes");
    // The size check rejects any extra key: with developmentScenes exactly two members are
    // allowed, without it exactly one.
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array() ||
        doc.size() != (hasDevelopment ? 2u : 1u) || (hasDevelopment && !doc["developmentScenes"].is_array()))
        return fail(
            "expected {\"scenes\": [scene names in build-index order], \"developmentScenes\": [optional]}");
    // One set covers both lists, so a name in scenes and again in developmentScenes counts as a
    // duplicate; a name has one build index.
    std::set<std::string> seen;
    std::vector<std::string> development;
    for (const char* key : {"scenes", "developmentScenes"}) {
        if (!doc.contains(key)) continue;
        std::vector<std::string>& into = std::string_view(key) == "scenes" ? _buildList : development;
        for (size_t i = 0; i < doc[key].size(); ++i) {
            const auto& entry = doc[key][i];
            const std::string at = std::string("field '") + key + "[" + std::to_string(i) + "]': ";
            if (!entry.is_string() || entry.get_ref<const std::string&>().empty())
                return fail(at + "expected a scene name");
            std::string name = entry.get<std::string>();
            if (!seen.insert(name).second) return fail(at + "scene '" + name + "' is listed twice");
            // Kept in its place (the indices of the others must not move); loading it will fail.
            if (!content.ScenePath(name))
                Log::Error(path.string() + ": " + at + "no scene file for '" + name + "'");
            into.push_back(std::move(name));
        }
    }
    // Stored only after every entry passed, so a failed read leaves the development list empty as
    // well.
    _developmentScenes = std::move(development);
    return _buildList;
}

std::shared_ptr<SceneLoadOperation> SceneService::Queue(std::string name, int buildIndex,
                                                        LoadSceneMode mode) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->_name = std::move(name);
    op->_buildIndex = buildIndex;
    op->_mode = mode;
    _loads.push_back(op);
    return op;
}

// The operation never enters the queue, so it is already done when the caller gets it and holds up
// no other load.
std::shared_ptr<SceneLoadOperation> SceneService::Failed(std::string name, std::string error) {
    Log::Error(error);
    auto op = std::make_shared<SceneLoadOperation>();
    op->_name = std::move(name);
    op->_failed = true;
    op->_done = true;
    op->_error = std::move(error);
    return op;
}

std::shared_ptr<AsyncOperation> SceneService::QueueUnloadUnusedAssets() {
    auto op = std::make_shared<FrameStartOperation>();
    _unloads.push_back(op);
    return op;
}

void SceneService::OnFrameBegin() {
    if (!_unloads.empty()) {
        // The list is taken out first, so an unload asked for while this one runs waits for the
        // next frame instead of being marked done too early.
        auto unloads = std::move(_unloads);
        _unloads.clear();
        Content::Of(_world).UnloadUnused();
        for (auto& op : unloads) op->done = true;
    }
    // Loads asked for during this pass (by a notice or a creation hook) wait for the next frame.
    const size_t count = _loads.size();
    size_t finished = 0;
    for (; finished < count; ++finished) {
        // A copy of the pointer, because a notice or hook may queue a load and reallocate the
        // vector while this operation is in use.
        std::shared_ptr<SceneLoadOperation> op = _loads[finished];
        if (!op->_built) Build(*op);
        if (op->_failed) continue;
        // A held load keeps its place, and those behind it are not even built. With loads A, B, C
        // and B held, A is activated, finished ends at 1, only A is erased, and B is first next
        // frame.
        if (!op->allowSceneActivation) break;
        Activate(*op);
    }
    if (finished > 0) _loads.erase(_loads.begin(), _loads.begin() + static_cast<std::ptrdiff_t>(finished));
}

void SceneService::Build(SceneLoadOperation& op) {
    // Set first, so a held load is read once and not again on each frame it waits.
    op._built = true;
    // Read into a scene that is not loaded: while it waits, its objects are not found or listed.
    op._staging = _world.CreateScene(op._name, op._buildIndex);
    _world.UnloadSceneObjects(op._staging);
    Result<std::vector<GameObject*>> roots = Content::Of(_world).BuildScene(op._name, op._staging);
    if (!roots) {
        _world.RemoveScene(op._staging);
        op._staging = 0;
        op._failed = true;
        op._done = true;
        op._error = "LoadScene '" + op._name + "': " + roots.error().ToString();
        Log::Error(op._error);
        return;
    }
    for (GameObject* go : roots.value()) op._roots.emplace_back(go);
    op._progress = 0.9f;
}

void SceneService::Activate(SceneLoadOperation& op) {
    // 1. Single mode: the old scenes' objects go (disable, destroy), then their notices.
    std::vector<int> old;
    if (op._mode == LoadSceneMode::Single) old = _world.loadedScenes();
    _world.UnloadSceneObjects(old);
    // The notices are all raised before the first scene is removed, so a handler can still ask
    // about any of the old scenes.
    for (int s : old) sceneUnloaded.Invoke(Scene(s));
    for (int s : old) _world.RemoveScene(s);  // also takes what a notice made in it

    // 2. The new scene takes the staged roots and, in single mode, becomes the active one.
    const int scene = _world.CreateScene(op._name, op._buildIndex);
    auto& staged = _world.SceneRoots(op._staging);
    auto& roots = _world.SceneRoots(scene);
    // The moved roots leave the staged list in one pass (one removal each would be quadratic in
    // a large flat scene); what is left there goes with the staging scene.
    std::vector<const Transform*> moved;
    moved.reserve(op._roots.size());
    roots.reserve(roots.size() + op._roots.size());
    for (const Ref<GameObject>& go : op._roots) {
        if (!go) continue;
        moved.push_back(&go->transform());
        _world.MoveToScene(*go, scene);
        roots.push_back(&go->transform());
    }
    std::sort(moved.begin(), moved.end());
    staged.erase(
        std::remove_if(staged.begin(), staged.end(),
                       [&](const Transform* t) { return std::binary_search(moved.begin(), moved.end(), t); }),
        staged.end());
    // Only now, after the moved roots have left its list; removed earlier, it would still list
    // objects that belong to the new scene.
    _world.RemoveScene(op._staging);
    op._staging = 0;
    if (op._mode == LoadSceneMode::Single) {
        _world.SetActiveScene(scene);
        // Set before the creation hooks, so timeSinceLevelLoad already counts from this activation
        // when they ask.
        levelLoadTime = _world.clock().time;
        // Before the creation hooks, which may adjust them (a mission's fog density).
        ApplySceneRenderSettings(op._name, op._roots);
    }

    // 3. Creation hooks in file order; 4. the notice.
    for (const Ref<GameObject>& go : op._roots)
        if (go) _world.FinishConstruction(*go);
    // The operation's state is complete before the notice: a handler sees it done with its scene
    // set, and an operation the caller keeps no longer refers to the roots.
    op._roots.clear();
    op._scene = scene;
    op._progress = 1.0f;
    op._done = true;
    sceneLoaded.Invoke(Scene(scene), op._mode);
}

// ---------------------------------------------------------------- the facade

float LevelTime::timeSinceLevelLoad() {
    // Subtracted in double and narrowed last, since a small difference between two large times
    // would lose precision in float. Additive loads do not move the starting point.
    return static_cast<float>(Time::timeAsDouble() - SceneService::Current().levelLoadTime);
}

const std::string& SceneManager::buildListError() {
    return SceneService::Current().buildListError();
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(SceneService::Current().buildList().size());
}

std::string SceneManager::GetSceneNameByBuildIndex(int index) {
    SceneService& s = SceneService::Current();
    const auto& list = s.buildList();
    const auto& development = s.developmentScenes();
    const int n = static_cast<int>(list.size());
    if (index >= 0 && index < n) return list[static_cast<size_t>(index)];
    // Development indices follow the game's. With 3 scenes and 2 development scenes, index 2 is
    // the last game scene, 4 gives development[1], and 5 or -1 gives an empty name.
    if (index >= n && index < n + static_cast<int>(development.size()))
        return development[static_cast<size_t>(index - n)];
    return {};
}

int SceneManager::GetBuildIndexByName(std::string_view name) {
    SceneService& s = SceneService::Current();
    const auto& list = s.buildList();
    if (auto it = std::find(list.begin(), list.end(), name); it != list.end())
        return static_cast<int>(it - list.begin());
    const auto& development = s.developmentScenes();
    auto it = std::find(development.begin(), development.end(), name);
    // The inverse of GetSceneNameByBuildIndex: with 3 scenes, development[1] has index 3 + 1 = 4.
    return it == development.end() ? -1 : static_cast<int>(list.size() + (it - development.begin()));
}

Scene SceneManager::GetActiveScene() {
    return Scene(World::Current().activeScene());
}

bool SceneManager::SetActiveScene(Scene scene) {
    World& w = World::Current();
    if (scene.handle() == w.keptScene() || !w.SceneIsLoaded(scene.handle())) return false;
    w.SetActiveScene(scene.handle());
    return true;
}

int SceneManager::sceneCount() {
    return static_cast<int>(World::Current().loadedScenes().size());
}

Scene SceneManager::GetSceneAt(int index) {
    auto scenes = World::Current().loadedScenes();
    return index >= 0 && index < static_cast<int>(scenes.size()) ? Scene(scenes[static_cast<size_t>(index)])
                                                                 : Scene();
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    World& w = World::Current();
    for (int s : w.loadedScenes())
        if (w.SceneName(s) == name) return Scene(s);
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    World& w = World::Current();
    // A negative index finds nothing, even if a loaded scene reports the same value.
    for (int s : w.loadedScenes())
        if (buildIndex >= 0 && w.SceneBuildIndex(s) == buildIndex) return Scene(s);
    return Scene();
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    // True means only that the load was queued. A scene file that cannot be read is found at a
    // later frame start, after this has returned; callers who need that result keep the operation
    // from LoadSceneAsync.
    return !LoadSceneAsync(name, mode)->failed();
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    return !LoadSceneAsync(buildIndex, mode)->failed();
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    SceneService& s = SceneService::Current();
    int index = GetBuildIndexByName(name);
    if (index < 0)
        return s.Failed(std::string(name),
                        "LoadScene: unknown scene '" + std::string(name) + "': it is not in " +
                            (Content::Current().root() / "scenes" / "build.json").string());
    return s.Queue(std::string(name), index, mode);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    SceneService& s = SceneService::Current();
    std::string name = GetSceneNameByBuildIndex(buildIndex);
    // An empty name can only mean an index out of range, because the build list accepts no empty
    // names. The count in the message leaves out development scenes.
    if (name.empty())
        return s.Failed("", "LoadScene: no scene with build index " + std::to_string(buildIndex) +
                                " (the build list has " + std::to_string(sceneCountInBuildSettings()) + ")");
    return s.Queue(std::move(name), buildIndex, mode);
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
    return SceneService::Current().sceneLoaded;
}
Event<Scene>& SceneManager::sceneUnloaded() {
    return SceneService::Current().sceneUnloaded;
}

}  // namespace engine
