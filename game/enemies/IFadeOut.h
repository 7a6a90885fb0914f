#pragma once

#include <vector>

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

namespace game {

class IModule;
class StandardShaderPropertyAccessor;

/// The death sequence of a destroyed unit or structure: burn, emission dim and dissolve, then
/// the object is deactivated. The unit stays dangerous while it runs.
class IFadeOut {
public:
    virtual ~IFadeOut() = default;
    virtual engine::GameObject& sceneObject() = 0;
    /// Set by an enemy with a renderer override, before or after the fade-out is created.
    virtual void SetRenderer(engine::Renderer* renderer) = 0;
    virtual const std::vector<StandardShaderPropertyAccessor*>& standardShaderPropertyAccessors() const = 0;
    virtual bool fadedOut() const = 0;
    virtual void SetBurnTintEnabled(bool value) = 0;
    /// Starts the sequence once; later calls do nothing.
    virtual void StartFading() = 0;
    virtual void OnModuleKilled(IModule& module) = 0;
};

}  // namespace game
