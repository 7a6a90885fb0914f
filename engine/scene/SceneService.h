#pragma once

// Internal to engine/scene: the per-world state behind SceneManager and Assets.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace engine {

/// An operation that is done once its work ran at the start of a frame.
class FrameStartOperation : public AsyncOperation {
public:
    bool isDone() const override { return done; }
    float progress() const override { return done ? 1.0f : 0.0f; }
    bool done = false;
};

class SceneService : public WorldService {
public:
    explicit SceneService(World& world) : _world(world) {}

    /// The service of the current world, added on first use.
    static SceneService& Current();

    /// Applies what was asked before this frame: unloading unused assets, then scene loads
    /// in the order they were asked (stopping at one that waits for activation).
    void OnFrameBegin() override;

    const std::vector<std::string>& buildList();
    /// Scenes for development ("developmentScenes" in the build list): loadable by name, with
    /// build indices after the list's, but not counted among the game's scenes.
    const std::vector<std::string>& developmentScenes() {
        buildList();
        return _developmentScenes;
    }
    /// Why the build list could not be read (empty when it could); the list is then empty.
    const std::string& buildListError() {
        buildList();
        return _buildListError;
    }
    std::shared_ptr<SceneLoadOperation> Queue(std::string name, int buildIndex, LoadSceneMode mode);
    std::shared_ptr<SceneLoadOperation> Failed(std::string name, std::string error);
    std::shared_ptr<AsyncOperation> QueueUnloadUnusedAssets();

    Event<Scene, LoadSceneMode> sceneLoaded;
    Event<Scene> sceneUnloaded;
    double levelLoadTime = 0.0;  ///< game time when the last scene loaded alone was activated

private:
    void Build(SceneLoadOperation& op);
    void Activate(SceneLoadOperation& op);

    World& _world;
    bool _buildListRead = false;
    std::vector<std::string> _buildList;
    std::vector<std::string> _developmentScenes;
    std::string _buildListError;
    std::vector<std::shared_ptr<SceneLoadOperation>> _loads;
    std::vector<std::shared_ptr<FrameStartOperation>> _unloads;
};

}  // namespace engine
