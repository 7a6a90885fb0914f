#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The timed chain of explosions a boss plays when it dies: each event explodes once at its
/// place, `delay` seconds of game time after the start. A boss stays dangerous while more than
/// four events have still to start.
class DestructionDirector : public engine::Behaviour {
public:
    class DestructionEvent {
    public:
        static void Describe(engine::Fields<DestructionEvent>& f) {
            f.Field("_delay", &DestructionEvent::_delay).Min(0.0);
            f.Field("_transform", &DestructionEvent::_transform);
            f.Field("_explosionTemplate", &DestructionEvent::_explosionTemplate);
        }

        float _delay = 1.0f;  ///< seconds of game time after the director's start
        engine::Ref<engine::Transform> _transform;
        engine::Ref<engine::GameObject> _explosionTemplate;  ///< an `Explosion` template, optional

        bool started() const { return _started; }
        float delay() const { return _delay; }
        /// Fires the event's explosion, once.
        void Play();
        void Initialize();

    private:
        bool _initialized = false;
        bool _started = false;
    };

    static void Describe(engine::Fields<DestructionDirector>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_destructionEvents", &DestructionDirector::_destructionEvents);
    }

    std::vector<DestructionEvent> _destructionEvents;

    bool hasStarted() const { return _hasStarted; }
    bool isPlaying() const { return _startTime >= 0.0f; }
    int destructionEventCount() const { return static_cast<int>(_destructionEvents.size()); }
    int destructionEventStartedCount() const { return _destructionEventStartedCount; }
    int destructionEventRemainingCount() const { return _destructionEventRemainingCount; }
    /// Whether a boss with this chain (or none) is still dangerous by it: once the chain has
    /// started, until no more than four of its events are left to start.
    static bool KeepsOwnerDangerous(const DestructionDirector* director) {
        return director && director->hasStarted() && director->destructionEventRemainingCount() > 4;
    }

    /// Starts the chain. A replay after the chain finished starts the clock over for the
    /// events that have not fired, which are none: it keeps the count at what is left.
    void Play();

    void OnCreate() override;
    void OnFrame() override;

private:
    void Initialize();

    bool _initialized = false;
    bool _hasStarted = false;
    float _startTime = -1.0f;
    int _destructionEventStartedCount = 0;
    int _destructionEventRemainingCount = 0;
};

}  // namespace game
