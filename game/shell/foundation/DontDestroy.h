#pragma once

#include "engine/core/Engine.h"

namespace game {

/// Marks its (root) object to survive scene loads.
class DontDestroy : public engine::Behaviour {
public:
    void OnCreate() override { engine::DontDestroyOnLoad(&gameObject()); }
};

}  // namespace game
