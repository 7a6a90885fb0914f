#pragma once

#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Fields.h"
#include "game/enemies/FadeOutConfigBase.h"
#include "game/enemies/IFadeOut.h"

namespace game {

class EnemyBase;

/// What every fade-out shares, apart from its configuration's type.
class FadeOutCommon : public engine::Behaviour, public IFadeOut {
public:
    static void Describe(engine::Fields<FadeOutCommon>& f) {
        f.Base<engine::Behaviour>();
        f.Field("transparentRenderer", &FadeOutCommon::transparentRenderer);
    }

    /// A transparent part whose "_TintColor" alpha fades with the burn; optional.
    engine::Ref<engine::Renderer> transparentRenderer;

    /// Appends the accessors at and below `root`, depth first, skipping every subtree that
    /// carries a module other than `ownModule` (modules dissolve by themselves).
    static void CollectAccessors(engine::Transform& root, const IModule* ownModule,
                                 std::vector<StandardShaderPropertyAccessor*>* results);

    engine::GameObject& sceneObject() override { return gameObject(); }
    engine::Renderer* renderer() const { return _renderer.get(); }
    void SetRenderer(engine::Renderer* renderer) override { _renderer = renderer; }
    engine::Rigidbody* rigidbody() const { return _rigidbody.get(); }
    const std::vector<StandardShaderPropertyAccessor*>& standardShaderPropertyAccessors() const override {
        return _standardShaderPropertyAccessors;
    }
    bool fadedOut() const override { return _fadedOut; }
    bool isFading() const { return _isFading; }
    bool burnTintEnabled() const { return _burnTintEnabled; }
    void SetBurnTintEnabled(bool value) override { _burnTintEnabled = value; }
    float fadeTimeLocal() const { return _fadeTimeLocal; }
    bool dissolveLocal() const { return _dissolveLocal; }
    virtual const FadeOutConfigBase& configGeneric() const = 0;

    void StartFading() override;
    void OnModuleKilled(IModule& module) override {}

    void OnCreate() override;
    void OnFrame() override;

protected:
    virtual void FadeUpdate(float timeSinceStart, float progress);
    virtual void OnStartedFading();
    virtual void OnFadedOut();
    /// The burned tint of the mission's shared configuration, or its default.
    static engine::Color BurnedTint();

    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<engine::Rigidbody> _rigidbody;
    std::vector<StandardShaderPropertyAccessor*> _standardShaderPropertyAccessors;
    engine::Ref<EnemyBase> _enemy;
    bool _isFading = false;
    float _timeStartedFading = 0.0f;
    bool _fadedOut = false;
    engine::Color _colorWhenStartedFading = engine::Color::white;
    float _emissionMapIntensityWhenStartedFading = 1.0f;
    bool _burnTintEnabled = true;
    float _fadeTimeLocal = 1.0f;
    bool _dissolveLocal = true;
    engine::Color _transparentMaterialColorWhenStartedFading = engine::Color::white;
};

/// A death fade-out with its own configuration type.
template <typename TConfig>
class FadeOutBase : public FadeOutCommon {
public:
    static void Describe(engine::Fields<FadeOutBase>& f) {
        f.template Base<FadeOutCommon>();
        f.Field("config", &FadeOutBase::config);
    }

    engine::Ref<TConfig> config;  ///< required: a missing one behaves as the defaults

    const FadeOutConfigBase& configGeneric() const override {
        if (const TConfig* c = config.get()) return *c;
        static const TConfig defaults;
        return defaults;
    }
    const TConfig& configTyped() const { return static_cast<const TConfig&>(configGeneric()); }
};

}  // namespace game
