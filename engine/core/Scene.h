#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

/// A value handle to a loaded (or once loaded) scene. Handle 0 is no scene.
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : _handle(handle) {}

    int handle() const { return _handle; }
    bool IsValid() const;
    bool isLoaded() const;
    const std::string& name() const;
    int buildIndex() const;  ///< -1 for the kept scene and scenes made at run time
    /// Root objects in order.
    std::vector<GameObject*> GetRootGameObjects() const;

    friend bool operator==(const Scene& a, const Scene& b) { return a._handle == b._handle; }

private:
    int _handle = 0;
};

}  // namespace engine
