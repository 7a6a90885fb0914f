/*
 * Polls the crate's health and, on the first frame it is dead, reports the score, ignites the
 * pooled explosion and removes the crate. The pool made in OnCreate is keyed by the same type and
 * template that Destroyed uses.
 */
#include "game/missions/ObjectiveCrate.h"

#include "game/missions/ScoreManager.h"
#include "game/missions/StructureExplosion.h"

namespace game {

void ObjectiveCrate::OnCreate() {
    StructureExplosion::CreatePool(typeid(ObjectiveCrate), _explosionTemplate.get(), 1);
    _health = gameObject().GetComponent<Health>();
    _fadeOut = gameObject().GetComponent<IFadeOut>();
    if (!_health) {
        engine::Log::Error("ObjectiveCrate '" + gameObject().name + "' has no Health; it is disabled.", &gameObject());
        SetEnabled(false);
    }
}

void ObjectiveCrate::OnFrame() {
    if (const Health* health = _health.get(); health && !health->isAlive()) {
        // Stops the polling, so later frames do not reach Destroyed again.
        SetEnabled(false);
        Destroyed();
    }
}

void ObjectiveCrate::Destroyed() {
    if (!_isAlive) return;
    _isAlive = false;
    if (!_hasReportedToScoreManager) {
        // Set even when there is no score manager, so the crate is not reported later.
        _hasReportedToScoreManager = true;
        if (ScoreManager* score = ScoreManager::instance.get()) score->OnCrateDestroyed(_scoreOnKilled.get());
    }
    StructureExplosion::Ignite(typeid(ObjectiveCrate), _explosionTemplate.get(), transform().position(), false,
                               gameObject());
    // A crate without a fade-out simply goes.
    if (IFadeOut* fade = _fadeOut.get())
        fade->StartFading();
    else
        gameObject().SetActive(false);
}

}  // namespace game
