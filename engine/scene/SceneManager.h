#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/routines/Routine.h"
#include "engine/serialize/PersistentEvent.h"

namespace engine {

class SceneService;

/// A scene load started by `SceneManager::LoadSceneAsync`; a routine may `co_await` it.
/// `progress` is 0 until the scene has been read (at the start of the next frame), then 0.9
/// while it waits for `allowSceneActivation`, and 1 once the scene is active (`isDone`).
class SceneLoadOperation : public AsyncOperation {
public:
    /// While false, the load holds at 0.9; once true, the scene is activated at the start of
    /// the next frame. Later loads wait behind a held one.
    bool allowSceneActivation = true;

    bool isDone() const override { return _done; }
    float progress() const override { return _progress; }
    /// The load failed (an unknown scene, a broken file; the error is logged): it is done,
    /// and nothing was changed.
    bool failed() const { return _failed; }
    const std::string& error() const { return _error; }
    /// The scene, once activated.
    Scene scene() const { return Scene(_scene); }
    const std::string& sceneName() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    LoadSceneMode mode() const { return _mode; }

private:
    friend class SceneService;
    std::string _name;
    int _buildIndex = -1;
    LoadSceneMode _mode = LoadSceneMode::Single;
    float _progress = 0.0f;
    bool _done = false;
    bool _failed = false;
    bool _built = false;
    std::string _error;
    int _staging = 0;
    std::vector<Ref<GameObject>> _roots;
    int _scene = 0;
};

/// Scenes of the current world, as the mainstream engine's scene manager has them.
///
/// The build list is assets/scenes/build.json, {"scenes": ["Loading", ...]}: scene names in
/// build-index order (index 0 is "Loading"). A scene name given to a load is looked up in the
/// build list (an unknown name is a logged error) and its file in the content folder's listing;
/// names are never joined into paths.
///
/// Loads take effect at the start of a later frame (in the frame's first phase, before the
/// fixed steps), never in the middle of the caller's frame. Activation of a scene:
///  1. in single mode, every loaded scene's objects are disabled and destroyed (`OnDisable`,
///     `OnDestroy`), then the scene-unloaded notice is raised for each of those scenes;
///  2. the new scene becomes the active one (single mode), so that objects its creation
///     hooks make land in it, and the world's `RenderSettings` become the scene's (the
///     defaults where it has none); an additive load keeps them;
///  3. its objects are created in file order (`OnCreate`, `OnEnable`);
///  4. the scene-loaded notice is raised (scene, mode);
///  5. `OnStart` runs in the same frame's start phase, before its first `OnFrame`.
/// The scene is read before anything is unloaded: a scene that fails to load changes nothing.
/// The kept scene (`DontDestroyOnLoad`) is never unloaded and never listed.
class SceneManager {
public:
    static int sceneCountInBuildSettings();
    /// Why the build list could not be read (logged when it was read), or "" when it was: a
    /// damaged list holds no scene, so every load fails.
    static const std::string& buildListError();
    /// The name of the build list's scene `index`, or "" when out of range.
    static std::string GetSceneNameByBuildIndex(int index);
    /// The build index of scene `name`, or -1.
    static int GetBuildIndexByName(std::string_view name);

    static Scene GetActiveScene();
    /// False (nothing changes) for a scene that is not loaded or is the kept scene.
    static bool SetActiveScene(Scene scene);
    /// The loaded scenes (without the kept scene), in load order.
    static int sceneCount();
    static Scene GetSceneAt(int index);
    /// The first loaded scene with this name / build index, or an invalid scene.
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneByBuildIndex(int buildIndex);

    /// Loads the scene at the start of the next frame (single mode: replaces every loaded
    /// scene). False, with a logged error, for a name that is not in the build list.
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Starts a load; an unknown name gives an operation that is done and failed (logged).
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name,
                                                              LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex,
                                                              LoadSceneMode mode = LoadSceneMode::Single);

    /// Raised after a scene's objects were created (scene, mode).
    static Event<Scene, LoadSceneMode>& sceneLoaded();
    /// Raised after a scene's objects were destroyed, before the scene is dropped.
    static Event<Scene>& sceneUnloaded();
};

}  // namespace engine
