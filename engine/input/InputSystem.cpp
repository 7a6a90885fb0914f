/*
 * Finds or creates the world's input system and runs its frame step: sources feed the queue, the
 * state begins a new frame and applies the queue, then sources act on the result.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

InputSystem& InputSystem::Of(World& world) {
    if (auto* s = world.GetService<InputSystem>()) return *s;
    auto owned = std::make_unique<InputSystem>();
    InputSystem* s = owned.get();
    world.AddService(std::move(owned));
    return *s;
}

InputSource& InputSystem::AddSource(std::unique_ptr<InputSource> source) {
    _sources.push_back(std::move(source));
    return *_sources.back();
}

void InputSystem::RemoveSource(const InputSource& source) {
    std::erase_if(_sources, [&](const std::unique_ptr<InputSource>& s) { return s.get() == &source; });
}

void InputSystem::OnFrameInput() {
    // Sources are walked by index: acting (a button's click) may add one.
    for (size_t i = 0; i < _sources.size(); ++i) _sources[i]->Feed(*this);
    _state.BeginFrame(Time::realtimeSinceStartup());
    for (const InputEvent& e : _queue) _state.Apply(e);
    // Emptied before the sources act, so an event pushed from Act waits for the next frame.
    _queue.clear();
    for (size_t i = 0; i < _sources.size(); ++i) _sources[i]->Act(*this);
}

}  // namespace engine
