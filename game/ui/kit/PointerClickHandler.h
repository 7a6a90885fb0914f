#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"
#include "engine/ui/EventHandlers.h"

namespace game {

/// Turns a pointer click on its object into `onPointerClick` (the click data is not passed).
class PointerClickHandler : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    static void Describe(engine::Fields<PointerClickHandler>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_onPointerClick", &PointerClickHandler::_onPointerClick);
    }
    engine::PersistentEvent<>& onPointerClick() { return _onPointerClick; }
    void OnPointerClick(engine::PointerEventData&) override { _onPointerClick.Invoke(); }

private:
    engine::PersistentEvent<> _onPointerClick;
};

}  // namespace game
