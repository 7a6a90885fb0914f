#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/combat/Health.h"
#include "game/enemies/IFadeOut.h"
#include "game/missions/ObjectiveModule.h"

namespace game {

/// A protected structure of the mission scene with its own health, damaged by enemies that
/// reach its trigger or explode near it. As its health falls it breaks off parts in destruction
/// phases (one of its alternative sequences, picked on creation); destroyed, it explodes and
/// fades out, or without a fade-out is deactivated.
class Objective : public engine::Behaviour {
public:
    /// A part breaks off `_destructionPhaseDelay` after the health fell to the threshold.
    struct DestructionPhase {
        static void Describe(engine::Fields<DestructionPhase>& f) {
            f.Field("healthThreshold", &DestructionPhase::healthThreshold);
            f.Field("targetModule", &DestructionPhase::targetModule);
        }
        int healthThreshold = 0;
        engine::Ref<ObjectiveModule> targetModule;
        float startTime = -1.0f;  ///< game seconds; −1 until triggered
    };
    struct DestructionPhaseSequence {
        static void Describe(engine::Fields<DestructionPhaseSequence>& f) {
            f.Field("destructionPhases", &DestructionPhaseSequence::destructionPhases);
        }
        std::vector<DestructionPhase> destructionPhases;
    };

    static void Describe(engine::Fields<Objective>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_explosionTemplate", &Objective::_explosionTemplate);
        f.Field("_destructionPhaseSequences", &Objective::_destructionPhaseSequences);
        f.Field("_destructionPhaseDelay", &Objective::_destructionPhaseDelay).Min(0.0);
    }

    /// The structure's own health; null when its object carries none (an error on creation).
    Health* health() const { return _health.get(); }
    bool isAlive() const { return _isAlive; }
    std::vector<DestructionPhaseSequence>& destructionPhaseSequences() { return _destructionPhaseSequences; }
    void SetDestructionPhaseSequences(std::vector<DestructionPhaseSequence> value) {
        _destructionPhaseSequences = std::move(value);
    }
    /// The sequence picked on creation.
    int currentDestructionPhaseSequenceIndex() const { return _currentDestructionPhaseSequenceIndex; }

    void OnCreate() override;
    void OnFrame() override;

    // Editor-set.
    engine::Ref<engine::GameObject> _explosionTemplate;  ///< an `Explosion` template, optional
    std::vector<DestructionPhaseSequence> _destructionPhaseSequences;
    float _destructionPhaseDelay = 0.5f;  ///< game seconds from a phase's trigger to its part's fall

private:
    void Destroyed();

    engine::Ref<Health> _health;
    bool _isAlive = true;
    engine::Ref<IFadeOut> _fadeOut;
    int _currentDestructionPhaseSequenceIndex = 0;
};

}  // namespace game
