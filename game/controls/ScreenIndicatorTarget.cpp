/*
 * Ties a world object to a pooled indicator. The pool is made and asked with the same pair, this
 * class's type and the template's object, so creation has to run before enabling. Enabling borrows
 * a copy, and disabling and destroying share one release path.
 */
#include "game/controls/ScreenIndicatorTarget.h"

#include <typeindex>

#include "game/shell/foundation/ObjectPoolManager.h"

namespace game {

void ScreenIndicatorTarget::OnCreate() {
    _renderer = gameObject().GetComponent<engine::Renderer>();
    _creationRenderedFrameCount = engine::Time::frameCount();
    if (ScreenIndicator* t = _screenIndicatorTemplate.get())
        ObjectPoolManager::CreateObjectPool(typeid(ScreenIndicatorTarget), &t->gameObject(),
                                            ObjectType::InterfaceObject, 1, true);
}

void ScreenIndicatorTarget::OnEnable() {
    // A target still holding an indicator keeps it, so enabling twice does not borrow a second
    // copy.
    if (_screenIndicatorInstance) return;
    ScreenIndicator* t = _screenIndicatorTemplate.get();
    if (!t) return;
    engine::GameObject* copy = ObjectPoolManager::Get(typeid(ScreenIndicatorTarget), &t->gameObject(),
                                                      engine::Vector3(0.0f), engine::QuaternionIdentity());
    ScreenIndicator* indicator = copy ? copy->GetComponent<ScreenIndicator>() : nullptr;
    if (!indicator) return;
    copy->name = gameObject().name;  // found by its target's name (input scripts press markers by path)
    indicator->Reinitialize(*this);
    _screenIndicatorInstance = indicator;
    indicator->Enable();
}

void ScreenIndicatorTarget::DisableScreenIndicatorInstance(std::optional<bool> immediately) {
    ScreenIndicator* indicator = _screenIndicatorInstance.get();
    // A pooled indicator may by now follow another target, and then it is not this target's to
    // disable.
    if (!indicator || indicator->target() != this) return;
    const bool now = immediately ? *immediately : engine::Time::frameCount() == _creationRenderedFrameCount;
    // Cleared before the indicator is disabled, so destruction following a disable finds nothing
    // left to release.
    _screenIndicatorInstance = nullptr;
    indicator->Disable(now);
}

void ScreenIndicatorTarget::SetAdditionalYOffset(float value) {
    _additionalYOffset = value;
    // The new offset is stored first, so the recalculation can already read it.
    if (ScreenIndicator* indicator = _screenIndicatorInstance.get()) indicator->RecalculateYOffset();
}

engine::Vector3 ScreenIndicatorTarget::position() const {
    if (const engine::Renderer* r = _renderer.get()) return r->bounds().center;
    return transform().position();
}

}  // namespace game
