#include "game/controls/ScreenIndicatorTarget.h"

#include "engine/serialize/Instantiate.h"

namespace game {

ScreenIndicator* ScreenIndicatorTarget::screenIndicator() const {
    ScreenIndicator* indicator = _screenIndicator.get();
    return indicator && indicator->target() == &gameObject() ? indicator : nullptr;
}

void ScreenIndicatorTarget::OnEnable() {
    if (!_screenIndicator && screenIndicatorTemplate) {
        engine::Transform* parent = screenIndicatorParent ? &screenIndicatorParent->transform() : nullptr;
        if (engine::GameObject* copy = engine::Instantiate(screenIndicatorTemplate.get(), parent)) {
            copy->name = gameObject().name;
            _screenIndicator = copy->GetComponent<ScreenIndicator>();
            if (!_screenIndicator)
                engine::Log::Error("ScreenIndicatorTarget: the marker template has no ScreenIndicator.", &gameObject());
        }
    }
    if (ScreenIndicator* indicator = _screenIndicator.get()) indicator->Initialize(gameObject());
}

void ScreenIndicatorTarget::DisableScreenIndicatorInstance(bool immediately) {
    (void)immediately;
    if (ScreenIndicator* indicator = screenIndicator()) indicator->Deinitialize();
}

}  // namespace game
