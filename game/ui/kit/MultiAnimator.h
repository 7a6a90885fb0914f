#pragma once

#include "game/ui/kit/UIAnimator.h"

namespace game {

/// An animator over child animators: binding binds them too, and it runs while any child runs
/// (each child steps itself). When the last running child has ended it calls
/// `OnMultiAnimatorFinished` once. A restart restarts its own instances, not the children.
template <typename TUIAnimator>
class MultiAnimator : public UIAnimator {
public:
    static void Describe(engine::Fields<MultiAnimator>& f) {
        f.template Base<UIAnimator>();
        f.Field("_animators", &MultiAnimator::_animators);
    }
    std::vector<engine::Ref<TUIAnimator>> _animators;
    const std::vector<engine::Ref<TUIAnimator>>& animators() const { return _animators; }

    bool isRunning() const override { return UIAnimator::isRunning() || _multiRunning; }
    void Initialize() override {
        UIAnimator::Initialize();
        for (auto& a : _animators)
            if (a) a->Initialize();
    }
    void Restart() override {
        UIAnimator::Restart();
        _multiRunning = true;
    }

protected:
    void StepAnimations() override {
        UIAnimator::StepAnimations();
        bool any = false;
        for (auto& a : _animators) any = any || (a && a->isRunning());
        if (_multiRunning && !any) OnMultiAnimatorFinished();
        _multiRunning = any;
    }
    virtual void OnMultiAnimatorFinished() {}

    bool _multiRunning = false;
};

}  // namespace game
