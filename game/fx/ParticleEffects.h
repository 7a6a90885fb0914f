#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/VisibilityGroup.h"
#include "engine/serialize/Fields.h"

namespace game {

/// Joins near particles of the particle system on its object with line segments (a web),
/// at most `maxConnections` from each particle and `maxLineRenderers` in all. The line
/// objects are made from `_lineRendererTemplate` as needed and kept for reuse.
class ParticlePlexus : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ParticlePlexus>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_lineRendererTemplate", &ParticlePlexus::_lineRendererTemplate);
        f.Field("_maxDistance", &ParticlePlexus::_maxDistance).Min(0.0);
        f.Field("_maxConnections", &ParticlePlexus::_maxConnections);
        f.Field("_maxLineRenderers", &ParticlePlexus::_maxLineRenderers).Min(0);
    }
    float maxDistance() const { return _maxDistance; }
    void SetMaxDistance(float v) { _maxDistance = v; }
    int maxConnections() const { return _maxConnections; }
    void SetMaxConnections(int v) { _maxConnections = v; }
    int maxLineRenderers() const { return _maxLineRenderers; }
    void SetMaxLineRenderers(int v) { _maxLineRenderers = v; }
    void SetLineRendererTemplate(engine::LineRenderer* t) { _lineRendererTemplate = t; }
    /// The line objects made so far (enabled ones drawn this frame first).
    const std::vector<engine::Ref<engine::LineRenderer>>& lineRenderers() const { return _lineRenderers; }

    void OnCreate() override;
    void OnAfterFrame() override;

private:
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::ParticleSystemSimulationSpace _simulationSpace = engine::ParticleSystemSimulationSpace::Local;
    engine::Ref<engine::Transform> _customSimulationSpace;
    std::vector<engine::Particle> _particleBuffer;
    std::vector<engine::Ref<engine::LineRenderer>> _lineRenderers;
    engine::Ref<engine::LineRenderer> _lineRendererTemplate;
    float _maxDistance = 1.0f;
    int _maxConnections = 5;  ///< 0 or less: no limit
    int _maxLineRenderers = 100;
};

/// Pulls every particle of the particle system on its object toward `target`.
class ParticleSeek : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ParticleSeek>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_target", &ParticleSeek::_target);
        f.Field("_force", &ParticleSeek::_force);
    }
    engine::Transform* target() const { return _target.get(); }
    void SetTarget(engine::Transform* t) { _target = t; }
    float force() const { return _force; }
    void SetForce(float v) { _force = v; }

    void OnCreate() override;
    void OnAfterFrame() override;

private:
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::ParticleSystemSimulationSpace _simulationSpace = engine::ParticleSystemSimulationSpace::Local;
    engine::Ref<engine::Transform> _customSimulationSpace;
    std::vector<engine::Particle> _particleBuffer;
    engine::Ref<engine::Transform> _target;
    float _force = 10.0f;  ///< units per second squared
};

namespace KestruneGames::General {

/// Pauses a particle system (with its children) while a sphere around this object is out of
/// the current camera's view, and plays it again when the sphere comes back.
class CustomParticleSystemCulling : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CustomParticleSystemCulling>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_particleSystem", &CustomParticleSystemCulling::_particleSystem);
        f.Field("_cullingRadius", &CustomParticleSystemCulling::_cullingRadius).Min(0.0);
    }
    void SetParticleSystem(engine::ParticleSystem* p) { _particleSystem = p; }
    void SetCullingRadius(float r) { _cullingRadius = r; }
    const engine::VisibilityGroup* cullingGroup() const { return _cullingGroup.get(); }

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void OnStateChanged(const engine::VisibilityStateChange& change);

    std::unique_ptr<engine::VisibilityGroup> _cullingGroup;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    float _cullingRadius = 10.0f;
};

}  // namespace KestruneGames::General

/// Plays the particle system on its object (with its children) and a sound at random
/// intervals of game time.
class VolcanicEruption : public engine::Behaviour {
public:
    static void Describe(engine::Fields<VolcanicEruption>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_audioSource", &VolcanicEruption::_audioSource);
        f.Field("_intervalFrom", &VolcanicEruption::_intervalFrom);
        f.Field("_intervalTo", &VolcanicEruption::_intervalTo);
        f.Field("_eruptionClip", &VolcanicEruption::_eruptionClip);
    }
    float interval() const { return _interval; }
    float lastEruptionTime() const { return _lastEruptionTime; }

    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::ParticleSystem> _particleSystem;
    float _lastEruptionTime = 0.0f;
    float _interval = 0.0f;
    engine::Ref<engine::AudioSource> _audioSource;
    float _intervalFrom = 4.0f;
    float _intervalTo = 7.0f;
    engine::Ref<engine::AudioClip> _eruptionClip;
};

/// A shield surface showing up to `maxPositions` expanding, fading rings, one per projectile
/// that strikes it, through its renderer's own material ("_Position<i>": direction and radius,
/// "_Intensity<i>", "_Scale").
class ShieldEffect : public engine::Behaviour {
public:
    /// One impact ring.
    struct ShieldEffectNode {
        engine::Vector3 pos{0.0f};  ///< unit direction from the shield's centre
        float startIntensity = 2.0f;
        float minRadius = 1.0f;
        float maxRadius = 3.0f;
        float t = 0.0f;  ///< age, seconds
        float maxLifeTime = 1.0f;

        bool free() const { return t >= maxLifeTime; }
        float radius() const;
        float intensity() const;
        void Step(float deltaT) { t += deltaT; }
    };

    static void Describe(engine::Fields<ShieldEffect>& f) {
        f.Base<engine::Behaviour>();
        f.Field("meshR", &ShieldEffect::meshR);
        f.Field("maxPositions", &ShieldEffect::maxPositions).Min(0);
    }
    std::vector<ShieldEffectNode> nodes;
    engine::Ref<engine::MeshRenderer> meshR;
    int maxPositions = 16;

    void Add(const engine::Vector3& impactPosition, float maxIntensity, float radius, float maxLifeTime);

    void OnCreate() override;
    void OnFrame() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void PropertyIds();
    std::vector<int> _positionIds, _intensityIds;
    int _scaleId = -1;
};

}  // namespace game
