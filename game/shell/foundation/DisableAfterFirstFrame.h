#pragma once

#include "engine/core/Engine.h"

namespace game {

/// Shows its object for one frame, then deactivates it once; activated again later, the object
/// stays active.
class DisableAfterFirstFrame : public engine::Behaviour {
public:
    void OnCreate() override { gameObject().SetActive(true); }
    void OnAfterFrame() override {
        if (_disabled) return;
        _disabled = true;
        gameObject().SetActive(false);
    }

private:
    bool _disabled = false;
};

}  // namespace game
