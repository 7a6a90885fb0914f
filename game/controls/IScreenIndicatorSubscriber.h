#pragma once

namespace game {

class ScreenIndicator;

/// A component inside a screen indicator, told when the indicator is given to a target and when
/// it is released.
class IScreenIndicatorSubscriber {
public:
    virtual ~IScreenIndicatorSubscriber() = default;
    virtual void OnScreenIndicatorReinitialized(ScreenIndicator& indicator) = 0;
    virtual void OnScreenIndicatorDeinitialized(ScreenIndicator& indicator) = 0;
};

}  // namespace game
