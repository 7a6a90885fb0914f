#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// Shakes its object (usually a camera's parent) with two damped springs, one moving it along
/// an axis and one turning it about another, each physics step until both come to rest.
class SpringCameraShake : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SpringCameraShake>& f) {
        f.Base<engine::Behaviour>();
        f.Field("copyFromOther", &SpringCameraShake::copyFromOther);
        f.Field("posSpeed", &SpringCameraShake::posSpeed);
        f.Field("rotSpeed", &SpringCameraShake::rotSpeed);
        f.Field("Hooke", &SpringCameraShake::Hooke);
        f.Field("HookeRot", &SpringCameraShake::HookeRot);
        f.Field("posDamping", &SpringCameraShake::posDamping);
        f.Field("rotDamping", &SpringCameraShake::rotDamping);
        f.Field("shakeOnStart", &SpringCameraShake::shakeOnStart);
        f.Field("delay", &SpringCameraShake::delay).Min(0.0);
    }
    static constexpr float cminPos = 0.001f;
    static constexpr float cminRot = 0.001f;

    engine::Ref<SpringCameraShake> copyFromOther;
    engine::Vector3 posSpeed{0.0f, 100.0f, 0.0f};  ///< direction: the axis; length: the speed
    engine::Vector3 rotSpeed{0.0f, 0.0f, 0.0f};    ///< degrees a second about its direction
    float Hooke = 0.0f, HookeRot = 0.0f;           ///< stiffness; below 0.001 taken from the speeds
    float posDamping = 0.9f, rotDamping = 0.9f;    ///< speed factor per physics step
    bool shakeOnStart = false;
    float delay = 0.0f;  ///< seconds before a shake moves

    // Run-time state.
    engine::Vector3 posSpeed0{}, rotSpeed0{};
    float delay0 = 0.0f;
    bool posover = true, rotover = true;
    engine::Vector3 axis{}, axisRot{};
    float curPos = 0.0f, curRot = 0.0f, curPosSpeed = 0.0f, curRotSpeed = 0.0f, curDelay = 0.0f;

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;

    void doShake();
    void doShake(const engine::Vector3& positionSpeed, float stiffness, const engine::Vector3& rotationSpeed,
                 float rotationStiffness);
    void doRandomShake(float speed, float stiffness, float rotationSpeed, float rotationStiffness);
    void doRandomShake(float minScale, float maxScale);
    /// One step of `dt` seconds (the physics step calls it with the fixed step).
    void Step(float dt);

    static float randSign();
};

/// Shakes a set of springs together: its `shakers`, or else every spring among its children.
class SpringCameraRandomShaker : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SpringCameraRandomShaker>& f) {
        f.Base<engine::Behaviour>();
        f.Field("minScale", &SpringCameraRandomShaker::minScale);
        f.Field("maxScale", &SpringCameraRandomShaker::maxScale);
        f.Field("shakers", &SpringCameraRandomShaker::shakers);
        f.Field("shakeOnStart", &SpringCameraRandomShaker::shakeOnStart);
    }
    static inline engine::Ref<SpringCameraRandomShaker> instance;

    float minScale = 0.5f, maxScale = 2.0f;
    std::vector<engine::Ref<SpringCameraShake>> shakers;
    bool shakeOnStart = false;

    void OnStart() override;
    void doShake();
    void doRandomShake();
};

/// Four shakes held together, with no behaviour of its own.
struct ObjShake {
    engine::Ref<SpringCameraShake> shakeYellow, shakeGreen, shakeRed;
    engine::Ref<SpringCameraRandomShaker> shakeRand;
};

}  // namespace game
