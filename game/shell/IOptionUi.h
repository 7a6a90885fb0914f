#pragma once

namespace game {

/// An options label that shows the current value of its setting.
class IOptionUi {
public:
    virtual ~IOptionUi() = default;
    virtual void RefreshValuePresentation() = 0;
};

}  // namespace game
