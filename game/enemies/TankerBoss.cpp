/*
 * Runs the boss from its count of living important modules and its forward speed. OnCreate gathers
 * those modules and records the starting heights and particle settings that later frames scale
 * from. OnModuleKilled recounts, stops the agent when none is left and sets the damage sound's
 * volume; OnFrame then waits for the boss to come to rest before killing it. The same forward
 * speed share moves the generators and feeds emission and particles each frame while the boss
 * lives.
 */
#include "game/enemies/TankerBoss.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/VectorMath.h"
#include "engine/time/Time.h"
#include "game/enemies/ArmorModule.h"
#include "game/enemies/EnemyModule.h"
#include "game/missions/EnemyMovementSfx.h"
#include "game/missions/MissionController.h"

namespace game {

namespace {

// Also clears particles already out, so nothing shows until UpdateParticleRelations plays the
// system.
void InitializeParticleSystem(engine::ParticleSystem& particles) {
    particles.main.playOnAwake = false;
    if (particles.isEmitting()) {
        particles.Stop(true);
        particles.Clear(true);
    }
}

}  // namespace

void TankerBoss::OnCreate() {
    Boss::OnCreate();
    if (NavigationAgentStepper* stepper = navigationAgentStepper())
        stepper->SetInstantInitialAcceleration(false);
    _destructionDirector = gameObject().GetComponent<DestructionDirector>();
    _deadlyZoneLayerMask = engine::LayerMask::GetMask({"Enemy"});
    for (engine::BoxCollider* zone : {_deadlyZoneRegularEnemyLeft.get(), _deadlyZoneRegularEnemyRight.get()})
        if (zone) zone->gameObject().SetActive(false);
    const float now = engine::Time::time();
    for (Generator& g : _generators) {
        if (engine::Transform* t = g.transform.get()) g._initialYPosition = t->localPosition().y;
        // Created at 10 s with an offset of 1.5, a generator starts moving at 11.5 s; different
        // offsets keep generators out of step.
        g._animationStartTime = now + g.animationOffset;
    }
    for (ParticleSystemsToHealthRelation& r : _particleSystemsToHealthRelations) {
        r._particleSystemsInitialSettings.clear();
        for (const auto& ref : r.particleSystems) {
            ParticleSystemInitialSettings settings;
            if (engine::ParticleSystem* p = ref.get()) {
                // Read before any scaling: UpdateParticleRelations overwrites both values on the
                // system and needs the originals.
                settings.mainStartSizeConstant = p->main.startSize;
                settings.maxParticles = static_cast<float>(p->main.maxParticles);
                InitializeParticleSystem(*p);
            }
            // Pushed even for an empty reference, because the settings are looked up by the
            // particle system's index.
            r._particleSystemsInitialSettings.push_back(settings);
        }
    }
    for (EnemyModule* module : gameObject().GetComponentsInChildren<EnemyModule>(true))
        if (!dynamic_cast<ArmorModule*>(module)) _importantModules.emplace_back(module);
    GroundBossParts::RefuseBrokenSetUp(
        *this, "Tanker", static_cast<bool>(_fadeOut),
        _importantModules.empty() ? "it has no module other than armour, so nothing could stop it" : "");
}

void TankerBoss::OnStart() {
    // The mission's movement sounds make the source (mixer, looping, 3D, pitch following the
    // time scale); a tanker outside a mission makes a plain looping 3D one.
    const MissionController* mission = MissionController::instance.get();
    const EnemyMovementSfx* sfx = mission ? mission->enemyMovementSfx.get() : nullptr;
    engine::AudioSource* source = nullptr;
    if (sfx) {
        source = sfx->CreateAndAddAudioSource(gameObject(), *this);
    } else {
        source = gameObject().AddComponent<engine::AudioSource>();
        source->loop = true;
        source->playOnAwake = false;
        source->spatialBlend = 1.0f;
    }
    // Playback is not started here; OnModuleKilled does that once the volume rises above zero.
    source->clip = _damagedSfx.get();
    source->rolloffMode = engine::AudioRolloffMode::Custom;
    source->customRolloffCurve = _damagedSfxVolumeRolloff;
    source->minDistance = _damagedSfxMinDistance;
    source->maxDistance = _damagedSfxMaxDistance;
    _damagedSfxAudioSource = source;
}

void TankerBoss::OnFrame() {
    Boss::OnFrame();
    if (!_isAlive || !isActiveAndEnabled()) return;
    GroundBossParts::CrushZone(_deadlyZoneRegularEnemyLeft.get(), _deadlyZoneLayerMask, _deadlyZoneResults);
    GroundBossParts::CrushZone(_deadlyZoneRegularEnemyRight.get(), _deadlyZoneLayerMask, _deadlyZoneResults);
    const NavigationAgentStepper* stepper = navigationAgentStepper();
    const float s = GroundBossParts::ForwardSpeedShare(stepper, transform());
    // Squared speed below 0.0001 means slower than 0.01 m/s. A boss without a stepper has no speed
    // to wait for and is killed at once.
    if (!_anyImportantModulesAlive && (!stepper || engine::SqrMagnitude(stepper->velocity()) < 0.0001f))
        if (Health* h = _health.get()) h->KillForced();
    const float now = engine::Time::time();
    for (Generator& g : _generators) {
        if (g._animationStartTime >= 0.0f && now >= g._animationStartTime && g.animationLoopDuration > 0.0f)
            if (engine::Transform* t = g.transform.get()) {
                // Position in the loop from 0 to 1: 7.5 s after the start, a 3 s loop is at 0.5.
                const float tt =
                    engine::Mathf::Clamp01(std::fmod(now - g._animationStartTime, g.animationLoopDuration) /
                                           g.animationLoopDuration);
                const float h = g._initialYPosition;
                const float k = generatorAnimationCurve.Evaluate(tt);
                engine::Vector3 p = t->localPosition();
                // Works out as h - GeneratorTravel * s * k, computed from the starting height so
                // no error builds up. With h 30, s 0.5 and k 1, y is 16.95; at standstill the
                // generator rests at h.
                p.y = h + (h - GeneratorTravel * s - h) * k;
                t->SetLocalPosition(p);
            }
        GroundBossParts::SetEmission(g.standardShaderPropertyAccessor.get(), this, s);
    }
    for (const Filter& f : _filters)
        GroundBossParts::SetEmission(f.standardShaderPropertyAccessor.get(), this, s);
    for (const Jet& j : _jets) GroundBossParts::SetEmission(j.standardShaderPropertyAccessor.get(), this, s);
    UpdateParticleRelations(s);
}

void TankerBoss::UpdateParticleRelations(float s) {
    for (ParticleSystemsToHealthRelation& r : _particleSystemsToHealthRelations) {
        if (r.isDone) continue;
        int live = 0;
        for (const auto& h : r.healthComponents)
            if (Health* health = h.get(); health && health->isAlive()) ++live;
        // A relation without health components ends here on its first pass, which also keeps the
        // division below from dividing by zero.
        if (live == 0) {
            r.isDone = true;
            for (const auto& p : r.particleSystems)
                if (engine::ParticleSystem* particles = p.get()) particles->Stop(true);
            continue;
        }
        // The smaller share wins: with 2 of 4 alive, a speed share of 0.8 gives 0.5 and one of 0.3
        // gives 0.3.
        const float m = std::min(static_cast<float>(live) / static_cast<float>(r.healthComponents.size()), s);
        for (size_t i = 0; i < r.particleSystems.size(); ++i) {
            engine::ParticleSystem* particles = r.particleSystems[i].get();
            if (!particles) continue;
            const ParticleSystemInitialSettings& initial = r._particleSystemsInitialSettings[i];
            // Blends from 0.01 up to the original size: an original of 2 at m 0.5 becomes 1.005.
            particles->main.startSize = 0.01f + (initial.mainStartSizeConstant - 0.01f) * m;
            particles->main.maxParticles = static_cast<int>(std::lround(initial.maxParticles * m));
            // At a standstill emission stops but the relation isn't done, so the system plays
            // again when the boss moves.
            if (m < 0.0001f) {
                if (particles->isEmitting()) particles->Stop(true);
            } else if (!particles->isEmitting()) {
                particles->Play(true);
            }
        }
    }
}

void TankerBoss::OnModuleKilled(IModule& module) {
    Boss::OnModuleKilled(module);
    int live = 0;
    // A destroyed module reads as null and counts as lost, while `count` below still includes it.
    for (const auto& ref : _importantModules)
        if (EnemyModule* m = ref.get(); m && m->isAlive()) ++live;
    const size_t count = _importantModules.size();
    const bool wasAlive = _anyImportantModulesAlive;
    _anyImportantModulesAlive = live > 0;
    // Acts only on the change from some alive to none; OnFrame does the killing once the boss has
    // slowed down.
    if (wasAlive && !_anyImportantModulesAlive)
        if (engine::NavMeshAgent* agent = navigationAgent()) agent->isStopped = true;
    _lastImportantModulesT = count > 0 ? static_cast<float>(live) / static_cast<float>(count) : 0.0f;
    if (engine::AudioSource* source = _damagedSfxAudioSource.get()) {
        // With 3 of 4 modules alive the share is 0.75 and the volume 0.25; the last loss brings it
        // to 1.
        const float volume = engine::Mathf::Clamp01(1.0f - _lastImportantModulesT);
        source->SetVolume(volume);
        if (volume > 0.0001f) {
            // A sound already playing is left running, so further losses raise its volume without
            // restarting it.
            if (!source->isPlaying()) source->Play();
        } else {
            source->Stop();
        }
    }
}

void TankerBoss::Explode() {
    if (DestructionDirector* director = _destructionDirector.get()) director->Play();
}

void TankerBoss::OnKilled() {
    Boss::OnKilled();
    // OnFrame returns early for a dead boss, so the particle relations no longer update and their
    // systems must be stopped here.
    for (ParticleSystemsToHealthRelation& r : _particleSystemsToHealthRelations)
        for (const auto& p : r.particleSystems)
            if (engine::ParticleSystem* particles = p.get()) particles->Stop(true);
}

// Once the base class says no, the destruction chain decides, so a wreck can still count as
// dangerous.
bool TankerBoss::isDangerous() const {
    if (Boss::isDangerous()) return true;
    return DestructionDirector::KeepsOwnerDangerous(_destructionDirector.get());
}

}  // namespace game
