#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/ui/kit/RichTextAnimator.h"

namespace game {

/// The build-point label: it shows the mission's remaining build points, counting through its
/// animator whenever they change.
///
/// Needs a `RichTextAnimator` on its object.
class EnergyBudgetUpdater : public engine::Behaviour {
public:
    static void Describe(engine::Fields<EnergyBudgetUpdater>& f) { f.Base<engine::Behaviour>(); }

    int lastRemainingEnergyBudget() const { return _lastRemainingEnergyBudget; }

    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<RichTextAnimator> _richTextAnimator;
    int _lastRemainingEnergyBudget = 0;
};

}  // namespace game
