/*
 * Drives several independent particle and impact effects: lines between nearby particles, a pull
 * towards a target, pausing by visibility, eruptions at random intervals, and fading rings on a
 * shield. The plexus and seek effects copy the live particles into a reused buffer after the
 * frame's updates and work in the simulation space they recorded at creation. The culling effect
 * reacts to callbacks from a visibility group that it owns and keeps aligned with the object and
 * the current camera. The shield stores hits in a fixed number of slots, whose indices match
 * numbered shader properties.
 */
#include "game/fx/ParticleEffects.h"

#include <algorithm>
#include <string>

#include "engine/math/Random.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/serialize/Instantiate.h"
#include "game/camera/CameraNavigator.h"
#include "game/combat/Projectile.h"

namespace game {

using engine::ParticleSystemSimulationSpace;
using engine::Vector3;

namespace {

// Yields null while there is no navigator, so callers must accept having no camera.
engine::Camera* CurrentCamera() {
    CameraNavigator* navigator = CameraNavigator::instance.get();
    return navigator ? navigator->currentCamera() : nullptr;
}

const char* SpaceName(ParticleSystemSimulationSpace space) {
    switch (space) {
        case ParticleSystemSimulationSpace::Local:
            return "Local";
        case ParticleSystemSimulationSpace::World:
            return "World";
        case ParticleSystemSimulationSpace::Custom:
            return "Custom";
    }
    return "?";
}

// Room for the system's particle limit, made only when the limit grew.
int ReadParticles(engine::ParticleSystem& system, std::vector<engine::Particle>& buffer) {
    const size_t limit = static_cast<size_t>(std::max(system.main.maxParticles, 0));
    // The buffer never shrinks, so entries past the returned count may be left over from earlier
    // frames and must not be read.
    if (buffer.size() < limit) buffer.resize(limit);
    return system.GetParticles(buffer.data(), static_cast<int>(buffer.size()));
}

}  // namespace

// ------------------------------------------------------------------------------------ plexus

void ParticlePlexus::OnCreate() {
    _particleSystem = gameObject().GetComponent<engine::ParticleSystem>();
    if (engine::ParticleSystem* system = _particleSystem.get()) {
        // The space is recorded once here; OnAfterFrame uses this copy and does not follow later
        // changes to the particle system.
        _simulationSpace = system->main.simulationSpace;
        _customSimulationSpace = system->main.customSimulationSpace;
    }
    _lineRenderers.reserve(static_cast<size_t>(std::max(_maxLineRenderers, 0)));
}

void ParticlePlexus::OnAfterFrame() {
    engine::ParticleSystem* system = _particleSystem.get();
    if (!system) return;
    // 1-3. The buffer, the lowered cap, the live particles.
    const int cap = std::max(_maxLineRenderers, 0);
    // Lowering the cap at run time destroys the surplus line objects from the back, so the lines
    // that remain keep their indices.
    while (static_cast<int>(_lineRenderers.size()) > cap) {
        if (engine::LineRenderer* line = _lineRenderers.back().get()) engine::Destroy(&line->gameObject());
        _lineRenderers.pop_back();
    }
    const int n = ReadParticles(*system, _particleBuffer);
    // 4. Where new line objects go, and whether their points are world points.
    engine::Transform* parent = nullptr;
    // Particle positions are expressed in the simulation space. For Local and Custom the lines are
    // parented to that space's transform and use local points, so positions can be copied without
    // conversion.
    switch (_simulationSpace) {
        case ParticleSystemSimulationSpace::Custom:
            parent = _customSimulationSpace.get();
            break;
        case ParticleSystemSimulationSpace::World:
            break;
        case ParticleSystemSimulationSpace::Local:
            parent = &transform();
            break;
        default:
            engine::Log::Error(
                std::string("Unsupported simulation space '") + SpaceName(_simulationSpace) + "'.", this);
            return;
    }
    const bool worldSpace = _simulationSpace == ParticleSystemSimulationSpace::World;
    // 5. Each close pair once, capped per particle and in all.
    const float reach = _maxDistance * _maxDistance;
    // Counts the lines shown this frame and is also the index of the next pooled line to use.
    int used = 0;
    for (int i = 0; i < n && used < cap; ++i) {
        const Vector3 a = _particleBuffer[static_cast<size_t>(i)].position;
        int fromHere = 0;
        // Starting at i + 1 visits each pair once and never pairs a particle with itself. The work
        // still grows with the square of the count: 100 particles can mean 4950 distance tests.
        for (int k = i + 1; k < n; ++k) {
            const Vector3 b = _particleBuffer[static_cast<size_t>(k)].position;
            // Squared lengths avoid a root per pair. With a maximum distance of 2 the limit is 4,
            // so an offset of (1, 1, 1), squared length 3, is linked.
            if (engine::SqrMagnitude(a - b) > reach) continue;
            // A line is created only when all pooled ones are already taken this frame.
            if (used == static_cast<int>(_lineRenderers.size())) {
                engine::LineRenderer* made = nullptr;
                if (engine::LineRenderer* original = _lineRendererTemplate.get()) {
                    if (engine::GameObject* copy = engine::Instantiate(&original->gameObject(), parent))
                        made = copy->GetComponent<engine::LineRenderer>();
                } else {
                    made = engine::GameObject::Create("Plexus Line", parent)
                               ->AddComponent<engine::LineRenderer>();
                }
                // Nothing needs hiding on this exit: the pool is grown only when every line in it
                // is in use.
                if (!made) return;
                _lineRenderers.emplace_back(made);
            }
            engine::LineRenderer* line = _lineRenderers[static_cast<size_t>(used)].get();
            // A line destroyed elsewhere leaves an empty slot that still counts as used, so the
            // index moves on.
            if (line) {
                line->useWorldSpace = worldSpace;
                if (line->positionCount() != 2) line->SetPositionCount(2);
                line->SetPosition(0, a);
                line->SetPosition(1, b);
                line->SetEnabled(true);
            }
            ++used;
            ++fromHere;
            // The per-particle limit counts only links to later particles. With a limit of 1 and
            // three particles close together, 0 links to 1 and 1 links to 2, so the middle one
            // carries two lines. Zero or less means no per-particle limit.
            if (used >= cap || (_maxConnections > 0 && fromHere >= _maxConnections)) break;
        }
    }
    // 6. The rest are hidden, kept for later frames.
    for (size_t j = static_cast<size_t>(used); j < _lineRenderers.size(); ++j)
        if (engine::LineRenderer* line = _lineRenderers[j].get()) line->SetEnabled(false);
}

// ------------------------------------------------------------------------------------ seek

void ParticleSeek::OnCreate() {
    _particleSystem = gameObject().GetComponent<engine::ParticleSystem>();
    if (engine::ParticleSystem* system = _particleSystem.get()) {
        _simulationSpace = system->main.simulationSpace;
        _customSimulationSpace = system->main.customSimulationSpace;
    }
}

void ParticleSeek::OnAfterFrame() {
    engine::ParticleSystem* system = _particleSystem.get();
    engine::Transform* goal = _target.get();
    if (!system || !goal) return;
    const int n = ReadParticles(*system, _particleBuffer);
    // The target is brought into the space the particle positions use; subtracting points from
    // different spaces would give a wrong direction. A Custom space without a transform keeps the
    // world point.
    Vector3 point = goal->position();
    switch (_simulationSpace) {
        case ParticleSystemSimulationSpace::Custom:
            if (engine::Transform* custom = _customSimulationSpace.get())
                point = custom->InverseTransformPoint(point);
            break;
        case ParticleSystemSimulationSpace::World:
            break;
        case ParticleSystemSimulationSpace::Local:
            point = transform().InverseTransformPoint(point);
            break;
        default:
            engine::Log::Error(
                std::string("Unsupported simulation space '") + SpaceName(_simulationSpace) + "'.", this);
            return;
    }
    // Force acts as an acceleration: 10 over a 0.02 s frame changes the speed by 0.2, at any
    // distance from the target.
    const float pull = _force * engine::Time::deltaTime();
    for (int i = 0; i < n; ++i) {
        engine::Particle& p = _particleBuffer[static_cast<size_t>(i)];
        // The pull is added to the existing velocity, so particles keep their momentum and can
        // overshoot the target.
        p.velocity += engine::Normalize(point - p.position) * pull;
    }
    // The loop changed only the copies in the buffer; this hands them back to the system.
    system->SetParticles(_particleBuffer.data(), n);
}

// ------------------------------------------------------------------------------------ culling

namespace KestruneGames::General {

void CustomParticleSystemCulling::OnCreate() {
    if (!_particleSystem) engine::Log::Error("The 'Particle System' field is empty.", this);
    _cullingGroup = std::make_unique<engine::VisibilityGroup>();
    _cullingGroup->targetCamera = CurrentCamera();
    // The length of the scale vector is used, so a uniform scale of 1 enlarges the radius by about
    // 1.73. It is computed once, and later scale changes do not alter it.
    const float radius = _cullingRadius * engine::Magnitude(transform().lossyScale());
    _cullingGroup->SetBoundingSpheres({{transform().position(), radius}});
    // The callback captures this object, so the group must not outlive it; OnDestroy disposes of
    // the group for that reason.
    _cullingGroup->onStateChanged = [this](const engine::VisibilityStateChange& change) {
        OnStateChanged(change);
    };
}

void CustomParticleSystemCulling::OnFrame() {
    if (!_cullingGroup) return;
    engine::Camera* current = CurrentCamera();
    // The current camera can change during play, so the group is pointed at the new one when it
    // differs.
    if (_cullingGroup->targetCamera.get() != current) _cullingGroup->targetCamera = current;
    // Reading the sphere back and replacing only its position preserves the radius set at
    // creation.
    engine::BoundingSphere sphere = _cullingGroup->sphere(0);
    sphere.position = transform().position();
    _cullingGroup->SetBoundingSphere(0, sphere);
}

void CustomParticleSystemCulling::OnStateChanged(const engine::VisibilityStateChange& change) {
    engine::ParticleSystem* system = _particleSystem.get();
    if (!system) return;
    if (change.isVisible)
        system->Play(true);
    else
        system->Pause(true);
}

void CustomParticleSystemCulling::OnDestroy() {
    if (_cullingGroup) _cullingGroup->Dispose();
    _cullingGroup.reset();
}

}  // namespace KestruneGames::General

// ------------------------------------------------------------------------------------ volcano

void VolcanicEruption::OnCreate() {
    _particleSystem = gameObject().GetComponent<engine::ParticleSystem>();
    _interval = engine::Random::Range(_intervalFrom, _intervalTo);
}

void VolcanicEruption::OnFrame() {
    const float now = engine::Time::time();
    // The wait is measured from the last eruption and must be strictly exceeded.
    if (now - _lastEruptionTime <= _interval) return;
    if (engine::ParticleSystem* system = _particleSystem.get()) system->Play(true);
    engine::AudioSource* source = _audioSource.get();
    engine::AudioClip* clip = _eruptionClip.get();
    if (source && clip) source->PlayOneShot(clip, engine::Random::Range(0.9f, 1.0f));
    // The timer restarts and a new random wait is drawn even if the particle system, source or
    // clip is absent.
    _lastEruptionTime = now;
    _interval = engine::Random::Range(_intervalFrom, _intervalTo);
}

// ------------------------------------------------------------------------------------ shield

float ShieldEffect::ShieldEffectNode::radius() const {
    // The ring grows linearly with its age. A hit added with radius 10 and lifetime 4 has k = 0.25
    // after one second, hence radius 2.5. A lifetime of zero or less counts as finished.
    const float k = maxLifeTime > 0.0f ? std::clamp(t / maxLifeTime, 0.0f, 1.0f) : 1.0f;
    return minRadius + (maxRadius - minRadius) * k;
}

float ShieldEffect::ShieldEffectNode::intensity() const {
    const float k = maxLifeTime > 0.0f ? std::clamp(t / maxLifeTime, 0.0f, 1.0f) : 1.0f;
    // Fades as the ring grows: a starting intensity of 3 is 2.25 at a quarter of the lifetime and
    // 0 at its end.
    return startIntensity * (1.0f - k);
}

void ShieldEffect::OnCreate() {
    nodes.reserve(static_cast<size_t>(std::max(maxPositions, 0)));
    PropertyIds();
}

void ShieldEffect::PropertyIds() {
    // The names are made once: the per-frame writes go by id.
    _positionIds.clear();
    _intensityIds.clear();
    // Index i in both lists belongs to nodes[i], so a node's slot decides which shader properties
    // it writes.
    for (int i = 0; i < maxPositions; ++i) {
        _positionIds.push_back(engine::Shader::PropertyToID("_Position" + std::to_string(i)));
        _intensityIds.push_back(engine::Shader::PropertyToID("_Intensity" + std::to_string(i)));
    }
    _scaleId = engine::Shader::PropertyToID("_Scale");
}

void ShieldEffect::OnCollisionEnter(const engine::Collision& collision) {
    // The contact count is checked first because the first contact point is read below.
    if (!collision.gameObject || collision.contactCount < 1) return;
    if (!collision.gameObject->GetComponent<Projectile>()) return;
    Add(collision.GetContact(0).point, 3.0f, 10.0f, 4.0f);
}

void ShieldEffect::Add(const Vector3& impactPosition, float maxIntensity, float radius, float maxLifeTime) {
    // Only the direction from the centre is kept, so a ring stays attached to the shield as it
    // moves.
    const Vector3 direction = engine::Normalize(impactPosition - transform().position());
    ShieldEffectNode* node = nullptr;
    // Slots are added up to the limit and then reused once free. Nodes are never erased, which
    // would shift the others onto different shader properties.
    if (static_cast<int>(nodes.size()) < maxPositions) {
        node = &nodes.emplace_back();
    } else {
        for (ShieldEffectNode& n : nodes)
            if (n.free()) {
                node = &n;
                break;
            }
    }
    if (!node) return;  // every ring is in use: the impact shows nothing
    node->pos = direction;
    node->minRadius = 0.0f;
    node->maxRadius = radius;
    // Resetting the age restarts a reused slot; its old value would make the new ring begin
    // part-way through.
    node->t = 0.0f;
    node->maxLifeTime = maxLifeTime;
    node->startIntensity = maxIntensity;
}

void ShieldEffect::OnFrame() {
    // A limit changed at run time rebuilds the ids before the loop indexes them.
    if (static_cast<int>(_positionIds.size()) != maxPositions) PropertyIds();
    engine::MeshRenderer* renderer = meshR.get();
    engine::Material* material = renderer ? renderer->material() : nullptr;
    const float dt = engine::Time::deltaTime();
    // Bounded by both the nodes present and the limit, so i stays within the id lists even after
    // the limit is lowered.
    const size_t count = std::min(nodes.size(), static_cast<size_t>(std::max(maxPositions, 0)));
    for (size_t i = 0; i < count; ++i) {
        ShieldEffectNode& node = nodes[i];
        if (node.free()) continue;
        // Age advances even without a material, so slots still run out and can be reused.
        node.t += dt;
        // The frame it runs out it writes intensity 0 at its full radius, then it is skipped.
        if (material) {
            material->SetVector(_positionIds[i], engine::Vector4(node.pos, node.radius()));
            material->SetFloat(_intensityIds[i], node.intensity());
        }
    }
    if (material) material->SetFloat(_scaleId, transform().lossyScale().x);
    // The same rotation is set again every frame, so turns applied in between do not last. Impact
    // directions are stored as plain position differences, with no rotation taken into account.
    transform().SetRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace game
