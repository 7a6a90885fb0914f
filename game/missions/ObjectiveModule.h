#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/enemies/IFadeOut.h"

namespace game {

/// A part of a protected structure that breaks off in a destruction phase: it explodes without
/// damage and fades out (without a fade-out, its object is deactivated).
class ObjectiveModule : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ObjectiveModule>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_explosionTemplate", &ObjectiveModule::_explosionTemplate);
    }

    bool isAlive() const { return _isAlive; }
    /// Breaks the part off; acts once.
    void Kill();

    void OnCreate() override;

    // Editor-set.
    engine::Ref<engine::GameObject> _explosionTemplate;  ///< an `Explosion` template, optional

private:
    engine::Ref<IFadeOut> _fadeOut;
    bool _isAlive = true;
};

}  // namespace game
