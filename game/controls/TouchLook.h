#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// Turns its object by dragging the first finger: 180 degrees of yaw across the screen's width,
/// 90 of pitch across its height.
class TouchLook : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TouchLook>& f) { f.Base<engine::Behaviour>(); }
    engine::Vector3 firstpoint{0.0f}, secondpoint{0.0f};
    float xAngle = 0.0f, yAngle = 0.0f, xAngTemp = 0.0f, yAngTemp = 0.0f;

    void OnStart() override { xAngle = yAngle = 0.0f; }
    void OnFrame() override;
};

}  // namespace game
