#pragma once

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputState.h"

namespace engine {

class InputSystem;

/// Something that feeds input at the start of every frame (an input script). Owned by the
/// input system.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Before this frame's events are applied (`Time::frameCount` already reads the new
    /// frame): push the events that belong to this frame.
    virtual void Feed(InputSystem& input) {}
    /// After they are applied, still before any other hook of the frame.
    virtual void Act(InputSystem& input) {}
};

/// The world's input: the state every hook of a frame reads (`Input`), and the queue that
/// writers fill between frames. The presenter pushes its SDL events here exactly as an input
/// script does; at the start of the next frame, before any hook runs, the state ends the last
/// frame's one-frame values and applies the queue in order. Added to the world on first use.
class InputSystem : public WorldService {
public:
    /// The world's input system, created on first use.
    static InputSystem& Of(World& world);
    static InputSystem& Current() { return Of(World::Current()); }

    const InputState& state() const { return _state; }

    /// Queues an event for the start of the next frame.
    void Push(InputEvent event) { _queue.push_back(std::move(event)); }
    /// Events queued and not yet applied.
    const std::vector<InputEvent>& queued() const { return _queue; }
    /// A touch screen is present (the presenter asks SDL); touches then stop coming from the mouse.
    void SetTouchSupported(bool supported) { _state.SetTouchSupported(supported); }

    /// Adds a source fed at the start of every frame, in the order added.
    InputSource& AddSource(std::unique_ptr<InputSource> source);
    void RemoveSource(const InputSource& source);

    void OnFrameInput() override;

private:
    InputState _state;
    std::vector<InputEvent> _queue;
    std::vector<std::unique_ptr<InputSource>> _sources;
};

}  // namespace engine
