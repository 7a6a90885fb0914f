#pragma once

namespace game {

class ScreenIndicator;

/// A component inside a screen indicator (a health bar, a build button, a spawner icon), told
/// when the indicator is bound to a target and when it is released.
class IScreenIndicatorSubscriber {
public:
    virtual ~IScreenIndicatorSubscriber() = default;
    /// The indicator has just been bound: its `target` and `yOffset` are set.
    virtual void OnScreenIndicatorReinitialized(ScreenIndicator& screenIndicator) = 0;
    /// The indicator has just been released: its `target` is none and its object inactive.
    virtual void OnScreenIndicatorDeinitialized(ScreenIndicator& screenIndicator) = 0;
};

}  // namespace game
