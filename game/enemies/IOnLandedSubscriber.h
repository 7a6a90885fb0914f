#pragma once

namespace game {

/// Wants to know when the landing craft it rides on has landed.
class IOnLandedSubscriber {
public:
    virtual ~IOnLandedSubscriber() = default;
    virtual void OnLanded() = 0;
};

}  // namespace game
