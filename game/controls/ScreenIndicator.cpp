#include "game/controls/ScreenIndicator.h"

namespace game {

void ScreenIndicator::GatherSubscribers() {
    if (_gathered) return;
    _gathered = true;
    for (engine::Component* c : gameObject().GetComponentsInChildren<engine::Component>(true))
        if (auto* s = dynamic_cast<IScreenIndicatorSubscriber*>(c)) _subscribers.emplace_back(s);
}

void ScreenIndicator::Initialize(engine::GameObject& target) {
    GatherSubscribers();
    _target = &target;
    gameObject().SetActive(true);
    for (const auto& s : _subscribers)
        if (IScreenIndicatorSubscriber* subscriber = s.get()) subscriber->OnScreenIndicatorReinitialized(*this);
}

void ScreenIndicator::Deinitialize() {
    GatherSubscribers();
    for (const auto& s : _subscribers)
        if (IScreenIndicatorSubscriber* subscriber = s.get()) subscriber->OnScreenIndicatorDeinitialized(*this);
    _target = nullptr;
    gameObject().SetActive(false);
}

}  // namespace game
