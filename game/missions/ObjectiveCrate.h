#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/combat/Health.h"
#include "game/enemies/IFadeOut.h"
#include "game/missions/ScoreDefinition.h"

namespace game {

/// A supply crate the player destroys for score: once its health is gone it reports itself to
/// the score manager (once), explodes without damage and fades out (without a fade-out, its
/// object is deactivated).
class ObjectiveCrate : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ObjectiveCrate>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_scoreOnKilled", &ObjectiveCrate::_scoreOnKilled);
        f.Field("_explosionTemplate", &ObjectiveCrate::_explosionTemplate);
    }

    bool isAlive() const { return _isAlive; }
    ScoreDefinition* scoreOnKilled() const { return _scoreOnKilled.get(); }

    void OnCreate() override;
    void OnFrame() override;

    // Editor-set.
    engine::Ref<ScoreDefinition> _scoreOnKilled;
    engine::Ref<engine::GameObject> _explosionTemplate;  ///< an `Explosion` template, optional

private:
    void Destroyed();

    engine::Ref<Health> _health;
    engine::Ref<IFadeOut> _fadeOut;
    bool _isAlive = true;
    bool _hasReportedToScoreManager = false;
};

}  // namespace game
