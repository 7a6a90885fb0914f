#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/missions/ObjectiveBase.h"

namespace game {

/// Obsolete: rewards for met objectives are no longer used; one left in a scene warns.
class RewardBase : public engine::Behaviour {
public:
    static void Describe(engine::Fields<RewardBase>& f) {
        f.Base<engine::Behaviour>();
        f.Field("conditions", &RewardBase::conditions);
    }
    std::vector<engine::Ref<ObjectiveBase>> conditions;
    bool claimed() const { return _claimed; }

    /// Claims once, when every condition succeeded (no conditions counts as met).
    void TryClaim() {
        if (_claimed) return;
        for (const auto& condition : conditions)
            if (!condition || condition->status() != ObjectiveStatus::Success) return;
        _claimed = true;
        OnClaim();
    }
    std::string ToString() const { throw std::logic_error("The method or operation is not implemented."); }

    void OnCreate() override {
        engine::Log::Warning(
            "[OBSOLETE] Rewards are now obsolete! Please remove the Reward component from the game object.",
            &gameObject());
    }

protected:
    virtual void OnClaim() {}

private:
    bool _claimed = false;
};

class CreditsReward : public RewardBase {
public:
    static void Describe(engine::Fields<CreditsReward>& f) {
        f.Base<RewardBase>();
        f.Field("amount", &CreditsReward::amount);
    }
    int amount = 0;
};

}  // namespace game
