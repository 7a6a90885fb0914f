#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"

namespace game {

/// Lets an object drop away under gravity, out of every collision, and deactivates it after
/// `fadeTime` seconds of game time. Started by scene bindings (`StartFading`).
class FadeOutByFalling : public engine::Behaviour {
public:
    static void Describe(engine::Fields<FadeOutByFalling>& f) {
        f.Base<engine::Behaviour>();
        f.Field("fadeTime", &FadeOutByFalling::fadeTime);
    }
    static void Methods(engine::MethodTable<FadeOutByFalling>& m) {
        m.Base<engine::Behaviour>();
        m.Method("StartFading", &FadeOutByFalling::StartFading);
    }

    float fadeTime = 10.0f;  ///< seconds

    bool isFading() const { return _isFading; }
    void StartFading();

    void OnCreate() override;
    void OnFrame() override;

private:
    std::vector<engine::Ref<engine::Collider>> _colliders;
    std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
    bool _isFading = false;
    float _timeStartedFading = 0.0f;
};

}  // namespace game
