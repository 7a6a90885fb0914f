#pragma once

#include "engine/serialize/Fields.h"

namespace game {

/// What a pool holds; decides which recycler a new instance receives.
enum class ObjectType {
    PlainObject = 0,      ///< `PooledObject`
    InterfaceObject = 1,  ///< `PooledObject`; re-parenting keeps local placement
    ParticleSystem = 2,   ///< `ParticleSystemDisable`
    AudioSource = 3,      ///< `AudioSourceDisable`
    TrailRenderer = 4,    ///< `TrailRendererDisable`
    CameraShakeSource = 5 ///< `CameraShakeSourceDisable`
};
inline void DescribeEnum(engine::EnumValues<ObjectType>& e) {
    e.Value("PlainObject", ObjectType::PlainObject)
        .Value("InterfaceObject", ObjectType::InterfaceObject)
        .Value("ParticleSystem", ObjectType::ParticleSystem)
        .Value("AudioSource", ObjectType::AudioSource)
        .Value("TrailRenderer", ObjectType::TrailRenderer)
        .Value("CameraShakeSource", ObjectType::CameraShakeSource);
}

/// A component of a pooled instance that the pool resets each time it hands the instance out.
class IObjectPoolInitializable {
public:
    virtual ~IObjectPoolInitializable() = default;
    virtual void Reinitialize() = 0;
};

}  // namespace game
