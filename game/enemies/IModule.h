#pragma once

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class Health;

/// A detachable enemy part with a health of its own, as weapon slots, fade-outs and the wave
/// see it.
class IModule {
public:
    virtual ~IModule() = default;
    virtual engine::GameObject& sceneObject() const = 0;
    virtual engine::Transform& transform() const = 0;
    /// The rigid body on the module's own object; null when it has none.
    virtual engine::Rigidbody* rigidbody() const = 0;
    /// The health on the module's own object; null when it has none.
    virtual Health* health() const = 0;
};

}  // namespace game
