#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/enemies/IFadeOut.h"

namespace game {

/// A part of a boss that falls away once all its weak points have faded out.
class StructuralPartDefinition : public engine::Behaviour {
public:
    static void Describe(engine::Fields<StructuralPartDefinition>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_structuralWeaknesses", &StructuralPartDefinition::_structuralWeaknesses);
    }

    std::vector<engine::Ref<IFadeOut>> _structuralWeaknesses;

    IFadeOut* partBody() const { return _partBody.get(); }
    const std::vector<engine::Ref<IFadeOut>>& structuralWeaknesses() const { return _structuralWeaknesses; }

    /// Starts the part body's fade-out and ends the check.
    void Detach();

    void OnCreate() override { _partBody = gameObject().GetComponent<IFadeOut>(); }
    void OnFrame() override;

private:
    engine::Ref<IFadeOut> _partBody;
};

}  // namespace game
