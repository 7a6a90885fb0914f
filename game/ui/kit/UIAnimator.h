#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/CloneAsset.h"
#include "engine/serialize/Fields.h"
#include "game/ui/kit/AnimationBase.h"

namespace engine {
class RectTransform;
}

namespace game {

/// Plays a list of animation configurations on an interface element. `Initialize` (once, by
/// the owner, before the first frame) clones every configuration and binds the clone to its
/// element; the assets themselves never change, so one serves many elements.
///
/// `Play` restarts the instances (while running, only those that allow a restart while
/// running), plays the animator's own start effects (whatever the instances' delays) and
/// lets the restarted instances read their target's new state. Each frame every instance
/// steps; when the last running one ends, the animator's end effects play once.
class UIAnimator : public engine::Behaviour {
public:
    static void Describe(engine::Fields<UIAnimator>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_animationConfigurations", &UIAnimator::_animationConfigurations);
        f.Field("_onStartedSfx", &UIAnimator::_onStartedSfx);
        f.Field("_onStartedSfxAudioScale", &UIAnimator::_onStartedSfxAudioScale);
        f.Field("_onStartedCameraShakes", &UIAnimator::_onStartedCameraShakes);
        f.Field("_onStartedCameraShakesScale", &UIAnimator::_onStartedCameraShakesScale);
        f.Field("_onEndedSfx", &UIAnimator::_onEndedSfx);
        f.Field("_onEndedSfxAudioScale", &UIAnimator::_onEndedSfxAudioScale);
        f.Field("_onEndedCameraShakes", &UIAnimator::_onEndedCameraShakes);
        f.Field("_onEndedCameraShakesScale", &UIAnimator::_onEndedCameraShakesScale);
    }
    std::vector<engine::Ref<AnimationAnimatorBase>> _animationConfigurations;
    engine::Ref<engine::AudioClip> _onStartedSfx;
    float _onStartedSfxAudioScale = 1.0f;
    std::vector<engine::Ref<CameraShakeConfiguration>> _onStartedCameraShakes;
    float _onStartedCameraShakesScale = 1.0f;
    engine::Ref<engine::AudioClip> _onEndedSfx;
    float _onEndedSfxAudioScale = 1.0f;
    std::vector<engine::Ref<CameraShakeConfiguration>> _onEndedCameraShakes;
    float _onEndedCameraShakesScale = 1.0f;

    virtual bool isRunning() const { return _isRunning; }
    bool isInitialized() const { return _isInitialized; }
    engine::RectTransform* rectTransform() const { return _rectTransform.get(); }
    const std::vector<engine::Ref<AnimationAnimatorBase>>& animationConfigurations() const {
        return _animationConfigurations;
    }
    /// The bound instances, in binding order.
    const std::vector<IAnimation*>& animationInstances() const { return _animationInstances; }
    /// The first bound instance of a kind, or null.
    template <typename T>
    T* GetInstance() const {
        for (IAnimation* a : _animationInstances)
            if (auto* t = dynamic_cast<T*>(a)) return t;
        return nullptr;
    }

    virtual void Initialize();
    virtual int GetAnimationConfigurationsCount() const;
    virtual void Restart();
    /// Restarts, then lets the restarted instances read their target's new state.
    void Play();
    /// The instances restarted in this frame read their target's new state.
    void OnTargetStateRestarted();

    void OnFrame() override { StepAnimations(); }

protected:
    virtual void OnAnimationsStarted();
    /// The per-frame step.
    virtual void StepAnimations();
    virtual void OnAnimationsEnded();

    template <typename TConfig, typename TTarget>
    void InstantiateAnimations(const std::vector<engine::Ref<TConfig>>& configurations, TTarget* target) {
        for (const auto& configuration : configurations) {
            if (!configuration) continue;
            std::unique_ptr<TConfig> clone = engine::CloneAsset(*configuration);
            if (!clone) continue;
            clone->Initialize(target);
            _animationInstances.push_back(clone.get());
            _owned.push_back(std::move(clone));
        }
    }

    bool _isRunning = false;

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    std::vector<IAnimation*> _animationInstances;
    std::vector<std::unique_ptr<engine::Asset>> _owned;
    bool _isInitialized = false;
};

}  // namespace game
