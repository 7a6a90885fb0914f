#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Types.h"
#include "engine/render/Material.h"
#include "engine/serialize/Fields.h"

namespace engine {

class ParticleSystemService;
class World;

/// Where particle positions are kept: in the system's own object's space, in the world, or in
/// the space of a chosen transform (`main.customSimulationSpace`; without one, as Local).
enum class ParticleSystemSimulationSpace { Local = 0, World = 1, Custom = 2 };
inline void DescribeEnum(EnumValues<ParticleSystemSimulationSpace>& e) {
    e.Value("Local", ParticleSystemSimulationSpace::Local)
        .Value("World", ParticleSystemSimulationSpace::World)
        .Value("Custom", ParticleSystemSimulationSpace::Custom);
}

/// How a setting of the main module is given: one value, or a random value between two.
enum class ParticleSystemCurveMode { Constant = 0, TwoConstants = 3 };
inline void DescribeEnum(EnumValues<ParticleSystemCurveMode>& e) {
    e.Value("Constant", ParticleSystemCurveMode::Constant)
        .Value("TwoConstants", ParticleSystemCurveMode::TwoConstants);
}

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

/// The main settings of a particle system.
struct ParticleSystemMainModule {
    static void Describe(Fields<ParticleSystemMainModule>& f) {
        f.Field("duration", &ParticleSystemMainModule::duration).Min(0.05);
        f.Field("loop", &ParticleSystemMainModule::loop);
        f.Field("startDelay", &ParticleSystemMainModule::startDelay).Min(0.0);
        f.Field("startLifetime", &ParticleSystemMainModule::startLifetime).Min(0.0);
        f.Field("startSpeed", &ParticleSystemMainModule::startSpeed);
        f.Field("startSize", &ParticleSystemMainModule::startSize).Min(0.0);
        f.Field("startSizeMode", &ParticleSystemMainModule::startSizeMode);
        f.Field("startSizeMax", &ParticleSystemMainModule::startSizeMax).Min(0.0);
        f.Field("startColor", &ParticleSystemMainModule::startColor);
        f.Field("maxParticles", &ParticleSystemMainModule::maxParticles).Min(0).Max(100000);
        f.Field("playOnAwake", &ParticleSystemMainModule::playOnAwake);
        f.Field("simulationSpace", &ParticleSystemMainModule::simulationSpace);
        f.Field("customSimulationSpace", &ParticleSystemMainModule::customSimulationSpace);
    }
    float duration = 5.0f;       ///< seconds of game time one emission cycle lasts
    bool loop = true;            ///< start a new cycle when one ends
    float startDelay = 0.0f;     ///< seconds before the first cycle starts
    float startLifetime = 5.0f;  ///< seconds a particle lives
    float startSpeed = 5.0f;     ///< units per second along the object's forward at emission
    float startSize = 1.0f;      ///< with `TwoConstants`, the smaller end
    ParticleSystemCurveMode startSizeMode = ParticleSystemCurveMode::Constant;
    float startSizeMax = 1.0f;        ///< with `TwoConstants`, the larger end
    Color startColor = Color::white;  ///< a particle's colour and alpha at birth
    int maxParticles = 1000;          ///< live particles at most; room for them is made once
    bool playOnAwake = true;          ///< play whenever the system's object becomes active
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    Ref<Transform> customSimulationSpace;  ///< the space of `Custom`
};

/// A number of particles emitted at once, `time` seconds into each cycle.
struct ParticleSystemBurst {
    static void Describe(Fields<ParticleSystemBurst>& f) {
        f.Field("time", &ParticleSystemBurst::time).Min(0.0);
        f.Field("count", &ParticleSystemBurst::count).Min(0);
    }
    float time = 0.0f;
    int count = 30;
};

struct ParticleSystemEmissionModule {
    static void Describe(Fields<ParticleSystemEmissionModule>& f) {
        f.Field("enabled", &ParticleSystemEmissionModule::enabled);
        f.Field("rateOverTime", &ParticleSystemEmissionModule::rateOverTime).Min(0.0);
        f.Field("bursts", &ParticleSystemEmissionModule::bursts);
    }
    bool enabled = true;
    float rateOverTime = 10.0f;  ///< particles per second while emitting
    std::vector<ParticleSystemBurst> bursts;
};

/// A particle's size over its life: the start size times `size` at the fraction of its
/// lifetime that has passed (0 at birth, 1 at death). A curve without keys keeps the start size.
struct ParticleSystemSizeOverLifetimeModule {
    static void Describe(Fields<ParticleSystemSizeOverLifetimeModule>& f) {
        f.Field("enabled", &ParticleSystemSizeOverLifetimeModule::enabled);
        f.Field("size", &ParticleSystemSizeOverLifetimeModule::size);
    }
    bool enabled = false;
    AnimationCurve size;
};

/// A particle's colour over its life: the start colour times `color` at the fraction of its
/// lifetime that has passed (alpha included, so a particle can fade out).
struct ParticleSystemColorOverLifetimeModule {
    static void Describe(Fields<ParticleSystemColorOverLifetimeModule>& f) {
        f.Field("enabled", &ParticleSystemColorOverLifetimeModule::enabled);
        f.Field("color", &ParticleSystemColorOverLifetimeModule::color);
    }
    bool enabled = false;
    Gradient color;
};

class ParticleSystem;

/// One live particle. The position is in the system's simulation space: the world's, the
/// object's (Local) or the custom transform's.
struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float startLifetime = 0.0f;
    float remainingLifetime = 0.0f;
    float startSize = 1.0f;
    Color startColor = Color::white;
    /// The size now, after the system's size over lifetime.
    float GetCurrentSize(const ParticleSystem& system) const;
    /// The colour now, after the system's colour over lifetime.
    Color GetCurrentColor(const ParticleSystem& system) const;
};

/// A particle effect, simulated headless: emission by rate and bursts over cycles of
/// `main.duration`, particles that move in a straight line and die after their lifetime. The
/// simulation advances with game time at the start of every frame, so a paused game holds it.
/// Nothing is drawn headless; a presenter draws the live particles as quads facing its camera,
/// `GetCurrentSize` across, in `GetCurrentColor` times the colour of `material` (blended as the
/// material says; white and alpha-blended without one).
///
/// States: `Play` starts emitting (after `startDelay`); a cycle that ends without `loop`
/// stops emitting, and the system stops playing once its last particle has died. `Stop`
/// stops emitting at once (and clears the particles with `StopEmittingAndClear`). A system
/// whose object is deactivated stops and clears; with `main.playOnAwake` it plays again
/// whenever the object becomes active. The calls taking `withChildren` act on the particle
/// systems of the descendants too (inactive ones included), as effects built of several
/// systems expect.
///
/// Room for `main.maxParticles` particles is made when the system is created, so playing
/// allocates nothing; particles beyond that number are not emitted.
class ParticleSystem : public Component {
public:
    static void Describe(Fields<ParticleSystem>& f) {
        f.Field("main", &ParticleSystem::main);
        f.Field("emission", &ParticleSystem::emission);
        f.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
        f.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
        f.Field("material", &ParticleSystem::material);
    }
    ParticleSystem() = default;
    ~ParticleSystem() override;

    ParticleSystemMainModule main;
    ParticleSystemEmissionModule emission;
    ParticleSystemSizeOverLifetimeModule sizeOverLifetime;
    ParticleSystemColorOverLifetimeModule colorOverLifetime;
    Ref<Material> material;  ///< what the particles are drawn with; optional

    /// Starts a new cycle; a paused system resumes where it stood instead.
    void Play(bool withChildren = true);
    /// Holds the system as it is (particles neither move, age nor emit) until `Play`.
    void Pause(bool withChildren = true);
    [[nodiscard]] bool isPaused() const { return _paused; }
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    /// Removes every live particle (the system keeps playing if it was).
    void Clear(bool withChildren = true);
    /// Emits `count` particles at once (within `maxParticles`), playing or not.
    void Emit(int count);
    /// True while the system emits or has live particles (or a child system does).
    [[nodiscard]] bool IsAlive(bool withChildren = true) const;
    /// Between `Play` and `Stop`, or until the last particle of a finished cycle died.
    [[nodiscard]] bool isPlaying() const { return _playing; }
    [[nodiscard]] bool isStopped() const { return !_playing && _particles.empty(); }
    /// Emits new particles now (playing, past the start delay, in a running cycle).
    [[nodiscard]] bool isEmitting() const { return _emitting; }
    [[nodiscard]] int particleCount() const { return static_cast<int>(_particles.size()); }
    /// Seconds into the current cycle.
    [[nodiscard]] float time() const { return _cycleTime; }
    /// Copies up to `capacity` live particles into `out`; returns the number copied.
    int GetParticles(Particle* out, int capacity) const;
    const std::vector<Particle>& particles() const { return _particles; }
    /// Replaces the live particles with the first `count` of `in` (at most `main.maxParticles`);
    /// with room made at creation this allocates nothing.
    void SetParticles(const Particle* in, int count);
    /// The particle systems on active objects of `world`, for a presenter; entries may be null
    /// (a system removed during the frame).
    static const std::vector<ParticleSystem*>& Active(World& world);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ParticleSystemService;
    template <typename Fn>
    void ForEachInTree(Fn&& fn);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void Advance(float dt);
    void EmitOne();
    void Track(bool value);

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _emitting = false;
    bool _paused = false;
    float _delayLeft = 0.0f;
    float _cycleTime = 0.0f;
    float _emissionCarry = 0.0f;  // fractions of a particle owed by the rate
    ParticleSystemService* _service = nullptr;
    int _serviceSlot = -1;
};

}  // namespace engine
