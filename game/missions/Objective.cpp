/*
 * Watches the structure's health each frame, breaking parts off as it falls and blowing the
 * structure up when it is gone. OnCreate prepares the explosion pool that Destroyed later ignites
 * from, under the same type key and template.
 */
#include "game/missions/Objective.h"

#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/missions/StructureExplosion.h"

namespace game {

void Objective::OnCreate() {
    StructureExplosion::CreatePool(typeid(Objective), _explosionTemplate.get(), 1);
    _health = gameObject().GetComponent<Health>();
    _fadeOut = gameObject().GetComponent<IFadeOut>();
    // The last of several sequences is never picked (a range that excludes its end, kept as
    // the content was tuned with it); a single sequence is always the one.
    if (!_destructionPhaseSequences.empty())
        _currentDestructionPhaseSequenceIndex =
            engine::Random::Range(0, static_cast<int>(_destructionPhaseSequences.size()) - 1);
    if (!_health) {
        engine::Log::Error("Objective '" + gameObject().name + "' has no Health; it counts as no structure.",
                           &gameObject());
        SetEnabled(false);
    }
}

void Objective::OnFrame() {
    Health* health = _health.get();
    if (!health) return;
    if (!health->isAlive()) {
        // Disabled first so that Destroyed runs once; phases still waiting for their delay are
        // dropped.
        SetEnabled(false);
        Destroyed();
        return;
    }
    if (_destructionPhaseSequences.empty()) return;
    // The cast drops any fraction: health 50.7 counts as 50 and already meets a threshold of 50.
    const int h = static_cast<int>(health->currentHealth());
    const float now = engine::Time::time();
    auto& phases =
        _destructionPhaseSequences[static_cast<size_t>(_currentDestructionPhaseSequenceIndex)].destructionPhases;
    for (DestructionPhase& phase : phases) {
        ObjectiveModule* module = phase.targetModule.get();
        if (!module) continue;
        // A triggered phase stays triggered even if health rises again. Triggered at 10.0 with a
        // delay of 0.5, its part is killed on the first frame past 10.5; even a zero delay waits
        // for a later frame.
        if (phase.startTime < 0.0f) {
            if (phase.healthThreshold >= h) phase.startTime = now;
        } else if (now - phase.startTime > _destructionPhaseDelay && module->isAlive()) {
            module->Kill();
        }
    }
}

void Objective::Destroyed() {
    _isAlive = false;
    StructureExplosion::Ignite(typeid(Objective), _explosionTemplate.get(), transform().position(), true,
                               gameObject());
    if (IFadeOut* fade = _fadeOut.get())
        fade->StartFading();
    else
        gameObject().SetActive(false);
}

}  // namespace game
