/*
 * Passes a press on to listeners with the same event data object, by reference. The event is not
 * listed in `Describe`, so listeners are added in code.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"
#include "engine/ui/EventHandlers.h"

namespace game {

/// Forwards a pointer-down on its object, with the pointer data, to `onPointerDown`.
class OnPointerDownDelegate : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    static void Describe(engine::Fields<OnPointerDownDelegate>& f) { f.Base<engine::Behaviour>(); }
    engine::Event<engine::PointerEventData&> onPointerDown;

    void OnPointerDown(engine::PointerEventData& data) override {
        // With no listener, each press logs a warning that names the object, which makes a
        // forgotten hookup visible.
        if (onPointerDown.listenerCount() == 0) {
            engine::Log::Warning("'" + gameObject().name + "': this OnPointerDownDelegate is not being used.",
                                 &gameObject());
            return;
        }
        onPointerDown.Invoke(data);
    }
};

}  // namespace game
