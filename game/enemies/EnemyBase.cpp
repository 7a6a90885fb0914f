/*
 * Runs an enemy from creation to death. OnCreate gathers its parts; OnFrame checks the health,
 * updates the status effects, tints the unit and sends its agent from waypoint to waypoint;
 * touching an objective damages that objective and kills the unit. A kill only changes the health:
 * the next OnFrame notices it, disables the component and calls OnKilled, which reports the score,
 * clears the effects, stops the agent, explodes and hides the unit.
 */
#include "game/enemies/EnemyBase.h"

#include <cmath>
#include <typeindex>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/Instantiate.h"
#include "engine/time/Time.h"
#include "game/combat/StatusEffectAggregators.h"
#include "game/missions/MissionController.h"
#include "game/missions/Objective.h"
#include "game/missions/ScoreManager.h"
#include "game/shell/foundation/MathHelper.h"
#include "game/shell/foundation/ObjectPoolManager.h"
#include "game/shell/foundation/StandardShaderPropertyAccessor.h"
#include "game/shell/foundation/TransformHelper.h"

namespace game {

using engine::Vector3;

EnemyBase::~EnemyBase() = default;

void EnemyBase::OnCreate() {
    // 1. The agent and its stepper.
    WaypointsNavigator::OnCreate();
    // 2. The death explosion's pool.
    if (_explosionTemplate)
        ObjectPoolManager::CreateObjectPool(typeid(*this), _explosionTemplate.get(), ObjectType::PlainObject,
                                            1, true);
    // 3. What the enemy is made of.
    _renderer = _rendererOverride ? _rendererOverride.get() : gameObject().GetComponent<engine::Renderer>();
    _health = gameObject().GetComponent<Health>();
    RefillLists();
    _fadeOut = gameObject().GetComponent<IFadeOut>();
    if (_fadeOut && _rendererOverride) _fadeOut->SetRenderer(_rendererOverride.get());
    _rigidbody = gameObject().GetComponent<engine::Rigidbody>();
    // 4. The status-effect registry.
    _globalStatusEffectAggregator = GetGlobalStatusEffectAggregatorInstance();
    _statusEffectTypeBlacklist = GetStatusEffectTypeBlacklist();
    // 5. The ground decal, a child that keeps a fixed world rotation.
    if (_groundDecalTemplate) {
        engine::GameObject* decal =
            engine::Instantiate(_groundDecalTemplate.get(), transform().position(),
                                _groundDecalTemplate->transform().rotation(), &transform());
        if (decal) {
            _groundDecalInstance = decal;
            // The random turn is drawn once and kept. BalancedUpdate writes it back as a world
            // rotation, because the decal is a child and would otherwise turn with the unit.
            _groundDecalInstanceInitialRotation =
                MathHelper::RandomRotationAlongAxis(Vector3(0, 1, 0)) * decal->transform().rotation();
            // Only a particle decal takes the scale; another kind keeps its template's size.
            if (decal->GetComponent<engine::ParticleSystem>() &&
                !engine::Mathf::Approximately(_groundDecalScale, 1.0f))
                decal->transform().SetLocalScale(decal->transform().localScale() * _groundDecalScale);
        }
    }
    // 6. The decal's ray, one frame in four.
    _groundDecalRaycastFrameLoadBalancer = std::make_unique<FrameLoadBalancer<EnemyBase>>(this, 4);
    _layerMask = engine::LayerMask::GetMask({"Terrain"});
    // Without its health an enemy can neither die nor be followed: a template error.
    if (!_health) {
        engine::Log::Error("Enemy '" + gameObject().name + "' has no Health; it is disabled.", &gameObject());
        SetEnabled(false);
    }
}

// Rebuilds both lists from scratch, so children that have left drop out and none is listed twice.
void EnemyBase::RefillLists() {
    _healthComponents.clear();
    for (Health* h : gameObject().GetComponentsInChildren<Health>(true)) _healthComponents.emplace_back(h);
    _rotateAroundRandomAxisComponents.clear();
    for (RotateAroundRandomAxis* r : gameObject().GetComponentsInChildren<RotateAroundRandomAxis>(true))
        _rotateAroundRandomAxisComponents.emplace_back(r);
}

void EnemyBase::OnChildrenChanged() {
    RefillLists();
}

void EnemyBase::OnFrame() {
    Health* health = _health.get();
    if (!health) return;
    // 1. Death is noticed here, once.
    if (!health->isAlive()) {
        // Switched off before OnKilled runs, so no later frame comes through here and kills the
        // unit a second time.
        SetEnabled(false);
        OnKilled();
        return;
    }
    // 2. The status effects.
    StatusEffectAggregatorSlowMovement* slow = nullptr;
    if (_globalStatusEffectAggregator) {
        // Updated before the slow effect is read, so the tint and the spin speed below use this
        // frame's state.
        _globalStatusEffectAggregator->Update();
        slow = _globalStatusEffectAggregator->GetStatusEffectAggregator<StatusEffectAggregatorSlowMovement>(
            StatusEffectType::SlowMovement);
    }
    // 3. The frozen tint, unless a fade-out holds the colour.
    if (IFadeOut* fade = _fadeOut.get();
        slow && fade && !fade->standardShaderPropertyAccessors().empty() &&
        !fade->standardShaderPropertyAccessors().front()->color().IsLocked()) {
        // The share of the remaining way covered this frame: 0.04 at a frame time of 0.02 s. The
        // tint therefore eases towards its target, quickly at first and then more slowly.
        const float t = 2.0f * engine::Time::deltaTime();
        if (!slow->statusEffectInstances().empty()) {
            const MissionController* mc = MissionController::instance.get();
            const EnemyUnitsSharedConfiguration* shared =
                mc ? mc->enemyUnitsSharedConfiguration.get() : nullptr;
            // Without a mission or its shared configuration, a default-constructed one supplies
            // the tint.
            const engine::Color frozen =
                shared ? shared->frozenTint() : EnemyUnitsSharedConfiguration{}.frozenTint();
            SetColor(engine::Color::Lerp(_explicitColor, frozen, t));
            _colorAdjusted = true;
        } else if (_colorAdjusted) {
            // Only a unit that was tinted fades back. The flag drops once white is reached, so a
            // colour set in some other way is not washed out afterwards.
            const engine::Color c = engine::Color::Lerp(_explicitColor, engine::Color::white, t);
            SetColor(c);
            if (c == engine::Color::white) _colorAdjusted = false;
        }
    }
    // 4. The path.
    FollowWaypoints();
    // 5. The ground decal.
    _groundDecalRaycastFrameLoadBalancer->Update();
    // 6. Spinning parts turn slower with the unit.
    if (_isAlive && slow) {
        // The aggregated value is a fraction despite its name: 0.3 leaves the parts spinning at
        // 0.7 of their speed.
        const float multiplier = 1.0f - slow->aggregatedPercentage;
        for (const auto& r : _rotateAroundRandomAxisComponents)
            if (RotateAroundRandomAxis* spin = r.get()) spin->SetRotationSpeedMultiplier(multiplier);
    }
}

Vector3 EnemyBase::RandomOffset() const {
    // A point in the unit circle can be the centre: draw a random angle instead, which gives
    // the same uniform direction and never a zero vector.
    const float angle = engine::Random::Range(0.0f, 6.28318530718f);
    // The offset is level and WaypointOffset long at every angle, so units sharing a marker aim at
    // points on a ring around it, not all at one spot.
    return Vector3(std::cos(angle), 0.0f, std::sin(angle)) * WaypointOffset;
}

void EnemyBase::FollowWaypoints() {
    engine::NavMeshAgent* agent = _navigationAgent.get();
    // Nothing is decided while the agent is off the navmesh, still computing a path or on a
    // partial one. The health is used unchecked, because OnFrame returns earlier when there is
    // none.
    if (!_health->isAlive() || _waypoints.empty() || !agent || !agent->isOnNavMesh() ||
        agent->pathPending() || agent->pathStatus() == engine::NavMeshPathStatus::PathPartial)
        return;
    const float remaining = agent->remainingDistance();
    const int n = static_cast<int>(_waypoints.size());
    // _destinationIndex is the next waypoint to hand out, so the one being approached is one less.
    // With three waypoints, an index of 1 or 2 lets the unit turn off within MinRemainingDistance,
    // while 3 means it heads for the last and must cover the whole distance.
    const int current = std::max(_destinationIndex - 1, 0);
    const float threshold = current < n - 1 ? MinRemainingDistance : 0.0f;
    if (remaining > threshold) return;
    if (_destinationIndex == n) {
        if (_loop) {
            _destinationIndex = 0;
            if (Waypoint* first = _waypoints[0].get())
                agent->SetDestination(first->transform().position() + RandomOffset());
        }
        // Set on a looping path as well, so there it means the end of the list was reached, not
        // that the unit has stopped.
        _reachedDestination = true;
        return;
    }
    Waypoint* waypoint = _waypoints[static_cast<size_t>(_destinationIndex)].get();
    // Only the last waypoint of a path that does not loop is aimed at exactly: of three, the first
    // two get a random offset and the third none.
    const bool exact = !_loop && _destinationIndex == n - 1;
    // Advanced before the null test, so a destroyed marker is not tried again on the next call.
    ++_destinationIndex;
    if (!waypoint) return;  // a destroyed marker: go on to the next
    agent->SetDestination(waypoint->transform().position() + (exact ? Vector3(0.0f) : RandomOffset()));
}

void EnemyBase::BalancedUpdate() {
    engine::GameObject* decal = _groundDecalInstance.get();
    if (!decal) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(transform().position(), Vector3(0, -1, 0), hit, GroundDecalRaycastLength,
                                  _layerMask, engine::QueryTriggerInteraction::Ignore)) {
        // With no ground in reach, the decal keeps its place relative to the unit and only its
        // world rotation is restored.
        decal->transform().SetRotation(_groundDecalInstanceInitialRotation);
        return;
    }
    Vector3 position = hit.point;
    // The first hit puts the decal straight on the ground; later ones make it glide there. The
    // step grows with height: 10 above the ground at a frame time of 0.02 s allows 0.8 per call.
    if (_groundDecalInstanceInitialPositionSet)
        position = engine::MoveTowards(decal->transform().position(), hit.point,
                                       hit.distance * engine::Time::deltaTime() * 4.0f);
    _groundDecalInstanceInitialPositionSet = true;
    decal->transform().SetPositionAndRotation(position, _groundDecalInstanceInitialRotation);
}

void EnemyBase::SetColor(const engine::Color& color) {
    // Stored even when there is no fade-out or a lock is refused, since the next tint step starts
    // from this value.
    _explicitColor = color;
    IFadeOut* fade = _fadeOut.get();
    if (!fade) return;
    for (StandardShaderPropertyAccessor* accessor : fade->standardShaderPropertyAccessors()) {
        // An accessor whose colour is locked by another owner is skipped. The lock is given back
        // at once, so a fade-out can take it later.
        if (!accessor->color().RequestLock(this)) continue;
        accessor->color().SetValue(this, color);
        accessor->color().ReleaseLock(this);
    }
}

bool EnemyBase::isDangerous() const {
    // With a fade-out, a killed unit still counts as dangerous until it has faded; without one,
    // the alive flag decides.
    if (const IFadeOut* fade = _fadeOut.get()) return !fade->fadedOut();
    return _isAlive;
}

void EnemyBase::OnContactEnter(engine::Collider& other) {
    // A unit already killed (gliding or fading) is out of the fight: it damages nothing.
    if (_objectiveHit || !_isAlive || !_health || !_health->isAlive()) return;
    if (!other.gameObject().CompareTag("Objective")) return;
    Objective* objective = other.gameObject().GetComponentInParent<Objective>(true);
    // Set before the objective is handled, so touching a second collider of it does no more
    // damage. It also makes GetScoreOnce give nothing for a unit that ended itself this way.
    _objectiveHit = true;
    OnObjectiveHit(objective);
}

void EnemyBase::OnObjectiveHit(Objective* objective) {
    if (objective) {
        if (Health* target = objective->health()) {
            HealthOffsetInfo info;
            info.enemy = this;
            info.value = static_cast<float>(_objectiveDamage);
            target->DecreaseDirectly(info);
        }
    }
    // Runs even if no objective or no health was found above, so a unit that touches the tag still
    // dies. The explosion and the hiding follow from OnFrame.
    if (_health) _health->Kill();
}

void EnemyBase::GetScoreOnce() {
    if (_objectiveHit || _hasReportedToScoreManager) return;
    if (ScoreManager* score = ScoreManager::instance.get()) score->OnEnemyKilled(*this);
    // Set even when no score manager exists, so the report is not made up for later.
    _hasReportedToScoreManager = true;
}

void EnemyBase::OnKilled() {
    _isAlive = false;
    GetScoreOnce();
    if (_globalStatusEffectAggregator) {
        // Updated straight after clearing, because OnFrame, which otherwise does it, no longer
        // runs for a killed unit.
        _globalStatusEffectAggregator->Clear();
        _globalStatusEffectAggregator->Update();
    }
    if (engine::NavMeshAgent* agent = _navigationAgent.get(); agent && !agent->isStopped)
        agent->isStopped = true;
    // Comes before Hide, which may switch the whole object off.
    Explode();
    Hide();
}

void EnemyBase::IgniteExplosion(engine::GameObject* explosionTemplate, const Vector3& position,
                                bool damageEnabled) {
    const engine::Quaternion rotation = MathHelper::RandomRotationAlongAxis(Vector3(0, 1, 0));
    engine::GameObject* instance =
        ObjectPoolManager::Get(typeid(*this), explosionTemplate, position, rotation);
    if (!instance) return;
    Explosion* explosion = instance->GetComponent<Explosion>();
    if (!explosion) {
        engine::Log::Error("Explosion template '" + explosionTemplate->name + "' has no Explosion.",
                           &gameObject());
        instance->SetActive(false);
        return;
    }
    if (!damageEnabled) explosion->damage = 0.0f;
    explosion->Ignite(position, rotation, nullptr, nullptr, std::nullopt, this, -1);
}

void EnemyBase::Explode() {
    if (!_explosionTemplate) return;
    const Vector3 position =
        _explosionOutbreakFromCenter ? TransformHelper::GetObjectCenter(transform()) : transform().position();
    IgniteExplosion(_explosionTemplate.get(), position, _isExplosionDamageEnabled);
}

void EnemyBase::Hide() {
    // Without a fade-out the unit vanishes at once. With one it stays in the scene for a while, so
    // its agent gives up avoidance, its stepper brings it to a smooth stop, and the decal and the
    // listed effects stop emitting.
    IFadeOut* fade = _fadeOut.get();
    if (!fade) {
        gameObject().SetActive(false);
        return;
    }
    if (engine::NavMeshAgent* agent = _navigationAgent.get()) {
        agent->obstacleAvoidanceType = engine::ObstacleAvoidanceType::NoObstacleAvoidance;
        if (NavigationAgentStepper* stepper = _navigationAgentStepper.get())
            stepper->SetIsSmoothStopped(true);
    }
    fade->StartFading();
    if (engine::GameObject* decal = _groundDecalInstance.get())
        if (auto* particles = decal->GetComponent<engine::ParticleSystem>()) particles->Stop(true);
    for (const auto& p : _particleSystemsToStop)
        if (engine::ParticleSystem* particles = p.get()) particles->Stop(true);
}

void EnemyBase::OnModuleKilled(IModule& module) {
    if (IFadeOut* fade = _fadeOut.get()) fade->OnModuleKilled(module);
}

}  // namespace game
