#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Fields.h"

namespace game {

/// Turns a vehicle's wheels and scrolls its tread textures with the distance it drove along
/// its forward axis (backwards when reversing).
class TankWheelsAndTreads : public engine::Behaviour {
public:
    static constexpr const char* TreadMainTextureName = "_MainTex";
    static constexpr const char* TreadBumpTextureName = "_BumpMap";

    struct Wheel {
        static void Describe(engine::Fields<Wheel>& f) { f.Field("transform", &Wheel::transform); }
        engine::Ref<engine::Transform> transform;
        float radius = 0.0f;  ///< metres, measured on creation; 0 turns nothing
    };

    struct Tread {
        static void Describe(engine::Fields<Tread>& f) {
            f.Field("transform", &Tread::transform);
            f.Field("treadLength", &Tread::treadLength).Min(0.0);
            f.Field("offsetMaxValue", &Tread::offsetMaxValue).Min(0.0);
        }
        engine::Ref<engine::Transform> transform;
        float treadLength = 194.8f;   ///< metres of tread around the wheels
        float offsetMaxValue = 9.0f;  ///< the texture offset of one whole turn of the tread
        engine::Ref<engine::Renderer> renderer;
        float mainTextureOffsetX = 0.0f;
        float bumpTextureOffsetX = 0.0f;
    };

    static void Describe(engine::Fields<TankWheelsAndTreads>& f) {
        f.Base<engine::Behaviour>();
        f.Field("wheels", &TankWheelsAndTreads::wheels);
        f.Field("ignoreCollision", &TankWheelsAndTreads::ignoreCollision);
        f.Field("treads", &TankWheelsAndTreads::treads);
    }

    std::vector<Wheel> wheels;
    engine::Ref<engine::Collider> ignoreCollision;
    std::vector<Tread> treads;

    /// The texture offset a tread scrolls by over `d` metres: the offset of one turn of the
    /// tread times the turns driven. The texture's height drops out, so none is needed.
    static float TreadOffsetFor(const Tread& tread, float d);
    /// Degrees a wheel turns over `d` metres; 0 for a wheel without a measured radius.
    static float WheelDegreesFor(const Wheel& wheel, float d);

    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    engine::Vector3 _lastPosition{0.0f};
    bool _configured = false;
};

}  // namespace game
