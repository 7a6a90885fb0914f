#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Fields.h"

namespace game {

enum class InputStates { Down = 0, Up = 1 };

/// A pointer event on a world object: the physics hit and whether the pointer went down or up.
struct InputInfo {
    engine::RaycastHit HitInfo;
    InputStates InputState = InputStates::Up;
    InputInfo(const engine::RaycastHit& hit, InputStates state) : HitInfo(hit), InputState(state) {}
};

/// Receives the taps that `InputEventsPublisher` sends to world objects.
class IInputEventsSubscriber {
public:
    virtual ~IInputEventsSubscriber() = default;
    virtual void OnInputEvent(const InputInfo& info) = 0;
};

/// Sends a single tap (or, without touches, the release of "Fire1") to the first
/// `IInputEventsSubscriber` on the object its camera's ray hits or above it.
class InputEventsPublisher : public engine::Behaviour {
public:
    static void Describe(engine::Fields<InputEventsPublisher>& f) { f.Base<engine::Behaviour>(); }
    void OnStart() override { _camera = gameObject().GetComponent<engine::Camera>(); }
    void OnFrame() override;

private:
    engine::Ref<engine::Camera> _camera;
};

/// A marker component with no behaviour.
class InputHandler : public engine::Behaviour {
public:
    static void Describe(engine::Fields<InputHandler>& f) { f.Base<engine::Behaviour>(); }
};

}  // namespace game
