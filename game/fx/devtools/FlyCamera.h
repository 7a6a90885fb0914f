#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// A free-flying camera: the mouse turns it, the "Vertical" and "Horizontal" axes move it
/// (Shift fast, Control slow), Q and E sink and climb, End frees or confines the cursor.
class FlyCamera : public engine::Behaviour {
public:
    static void Describe(engine::Fields<FlyCamera>& f) {
        f.Base<engine::Behaviour>();
        f.Field("cameraSensitivity", &FlyCamera::cameraSensitivity);
        f.Field("climbSpeed", &FlyCamera::climbSpeed);
        f.Field("normalMoveSpeed", &FlyCamera::normalMoveSpeed);
        f.Field("slowMoveFactor", &FlyCamera::slowMoveFactor);
        f.Field("fastMoveFactor", &FlyCamera::fastMoveFactor);
    }
    float cameraSensitivity = 180.0f;  ///< degrees a second per unit of mouse axis
    float climbSpeed = 60.0f;          ///< units a second
    float normalMoveSpeed = 120.0f;
    float slowMoveFactor = 0.25f;
    float fastMoveFactor = 3.0f;

    void OnCreate() override;
    void OnFrame() override;

private:
    float rotationX = 0.0f, rotationY = 0.0f;
};

}  // namespace game
