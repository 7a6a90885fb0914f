/*
 * Runs a mission's enemy waves one after another, from validating the configured waves to
 * finishing the objective with success after the last one. A wave moves through the states
 * Pending, Spawned, Starting, Started and Destroyed, and its methods ignore calls that do not fit
 * the current state. Two drivers share the current wave: UpdateRoutine notices a cleared wave,
 * pays its reward and spawns the next, while Evaluate starts a spawned wave and releases its
 * enemies on schedule. Between them stands StartWave, which must be called for each wave, since a
 * spawned wave stays inactive and uncleared until then. Enemies are created inactive by
 * Wave::Spawn and activated later by Appearance::Start.
 */
#include "game/missions/ClearAllWavesObjective.h"

#include <algorithm>
#include <exception>

#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/serialize/Instantiate.h"
#include "game/enemies/AirborneEnemySpawner.h"
#include "game/enemies/Boss.h"
#include "game/enemies/IModule.h"
#include "game/shell/LocalizationManager.h"
#include "game/missions/MissionController.h"
#include "game/shell/StabilityAPI.h"
#include "game/shell/foundation/BoundsHelper.h"
#include "game/shell/foundation/Constants.h"
#include "game/shell/foundation/ObjectPoolManager.h"
#include "game/ui/hud/EnemyApproachProgressBars.h"
#include "game/ui/hud/NotificationDisplay.h"

namespace game {

using engine::Vector3;

namespace {

float Now() {
    return engine::Time::time();
}

/// Logs an error raised by one step of an enemy's start; the start goes on.
void LogStartError(const char* step, const std::exception& e, engine::GameObject* context) {
    engine::Log::Error(std::string("Appearance start (") + step + "): " + e.what(), context);
}

}  // namespace

// ---------------------------------------------------------------- appearances and groups

void ClearAllWavesObjective::Appearance::Initialize(Group& owner, bool lastInWave) {
    // Keeps a pointer to the owning group, so the group must stay at the same address from here
    // on. Growing or reordering the wave or group lists after OnCreate would leave this pointer
    // dangling.
    group = &owner;
    isLastInWave = lastInWave;
    // The template reference may name the airborne component itself or another enemy component on
    // the same object, so the cast is tried first and the component lookup second. A null result
    // marks a ground unit for Spawn, Update and the portal previews.
    airborneEnemyTemplate = enemyTemplate ? dynamic_cast<AirborneEnemy*>(enemyTemplate.get()) : nullptr;
    if (!airborneEnemyTemplate)
        if (EnemyBase* t = enemyTemplate.get()) airborneEnemyTemplate = t->gameObject().GetComponent<AirborneEnemy>();
    // The pool is registered under the Appearance type and the portal object. Wave::Update fetches
    // portals with the same pair, so both places must change together.
    if (AirborneEnemy* bomber = airborneEnemyTemplate.get())
        if (Warp* portal = bomber->warpTemplate())
            ObjectPoolManager::CreateObjectPool(typeid(Appearance), &portal->gameObject(), ObjectType::PlainObject,
                                                1, true);
}

// Activates the enemy made by Wave::Spawn and records the start. Without an enemy the appearance
// is still marked as started; otherwise Wave::Update would retry it on every pass and the wave
// would not reach Started.
void ClearAllWavesObjective::Appearance::Start() {
    EnemyBase* enemy = instance.get();
    engine::GameObject* object = enemy ? &enemy->gameObject() : nullptr;
    // Each step is guarded on its own: whatever the first two report, the enemy is activated,
    // since an enemy left inactive yet alive would keep its wave open for good.
    if (object) {
        try {
            if (object->activeSelf())
                engine::Log::Error("Enemy '" + object->name + "' is already active when its appearance starts.",
                                   object);
        } catch (const std::exception& e) {
            LogStartError("active check", e, object);
        }
        try {
            if (EnemyApproachProgressBars* bars = EnemyApproachProgressBars::instance.get(); bars && group)
                bars->AddEnemy(*group, enemy);
        } catch (const std::exception& e) {
            LogStartError("approach bars", e, object);
        }
        try {
            // The spawner may have turned since the enemy was made, because
            // RefreshWarpPortalPreviews rotates it toward a bomber's target after Spawn. The
            // rotation is therefore taken again just before activation.
            if (group && group->spawner) object->transform().SetRotation(group->spawner->transform().rotation());
            object->SetActive(true);
        } catch (const std::exception& e) {
            LogStartError("activation", e, object);
        }
    }
    // Set outside the guarded steps, so a throwing step cannot prevent it. The group's counters
    // are derived from this flag and must be refreshed after it.
    started = true;
    if (group) group->RefreshAppearancesStarted();
}

// Starts the enemy outside the schedule. The startedManually flag makes Wave::Update leave this
// appearance's interval out of the running offset, so the ones behind it are not pushed back by
// it.
void ClearAllWavesObjective::Appearance::StartManually() {
    startedManually = true;
    Start();
    if (EnemyBase* enemy = instance.get())
        if (auto* craft = enemy->gameObject().GetComponentInChildren<AirborneEnemySpawner>(true)) craft->Land();
}

void ClearAllWavesObjective::Group::RefreshAppearancesStarted() {
    // Once everything has started the result is final, so later calls cost nothing. A group
    // without appearances has 0 left to start and becomes complete on its first refresh in
    // OnCreate.
    if (allAppearancesStarted) return;
    int startedCount = 0;
    for (const Appearance& appearance : appearances)
        if (appearance.started) ++startedCount;
    appearancesStarted = startedCount;
    appearancesNotStarted = static_cast<int>(appearances.size()) - startedCount;
    allAppearancesStarted = appearancesNotStarted == 0;
}

// ---------------------------------------------------------------- waves

ClearAllWavesObjective::Wave::PointOfInterest ClearAllWavesObjective::Wave::GetPointOfInterest() {
    for (Group& group : groups)
        for (Appearance& appearance : group.appearances)
            if (appearance.enemyTemplate &&
                appearance.enemyTemplate->gameObject().GetComponentInChildren<Boss>(true))
                return {&appearance, &group};
    return {};
}

// Creates the wave's enemies ahead of time and holds them inactive. The state changes before the
// work begins, so a second call does nothing and cannot create the enemies twice.
void ClearAllWavesObjective::Wave::Spawn() {
    if (state != WaveState::Pending) return;
    StabilityAPI::Log(LogEntrySeverity::Info, "SpawnWave");
    state = WaveState::Spawned;
    MissionController* controller = MissionController::instance.get();
    for (Group& group : groups) {
        EnemySpawner* spawner = group.spawner.get();
        if (!spawner) continue;
        const engine::Transform& at = spawner->transform();
        const Vector3 spawnPoint = at.position() + spawner->spawnPointOffset();
        Vector3 sideways = at.right();
        // Dropping the vertical part keeps the scatter level, so a tilted spawner does not lift
        // units off the ground or sink them.
        sideways.y = 0.0f;
        sideways = engine::Normalize(sideways);
        for (Appearance& appearance : group.appearances) {
            if (!appearance.enemyTemplate) continue;
            // 1. Ground units scatter sideways; bombers come in at the spawn point.
            Vector3 position = spawnPoint;
            if (!appearance.airborneEnemyTemplate)
                position += sideways * engine::Random::Range(-RandomOffsetRadius, RandomOffsetRadius);
            // 2. Made at its place, given its path, then held inactive until its time comes.
            EnemyBase* enemy = engine::Instantiate(appearance.enemyTemplate.get(), position, at.rotation());
            if (!enemy) continue;
            // The spawner and path are handed over while the new object has not yet been
            // deactivated, and before anything else refers to the enemy.
            enemy->Initialize(spawner, group.waypoints);
            enemy->gameObject().SetActive(false);
            // 3. Its record.
            appearance.instance = enemy;
            enemy->isLastInWave = appearance.isLastInWave;
            appearance.airborneEnemyInstance = enemy->gameObject().GetComponent<AirborneEnemy>();
            if (controller) controller->allEnemies.emplace_back(enemy);
            // 4. A bomber waits behind the spawner, out of sight, by its own length and more.
            if (AirborneEnemy* bomber = appearance.airborneEnemyInstance.get()) {
                const engine::Bounds bounds = BoundsHelper::GetEncapsulatedBoundsLocalSpace(bomber->gameObject(), true);
                const Vector3 centre = bomber->transform().TransformPoint(bounds.center);
                // The offset is measured from the centre of the bounds, turned into world space,
                // because the model's pivot need not be at its middle. With extents.z of 4 and a
                // warpZOffset of 2, the bomber is set 6 units behind that centre along the
                // spawner's forward axis.
                bomber->transform().SetPosition(centre - at.forward() * (bounds.extents.z + bomber->warpZOffset()));
            }
        }
    }
    if (cinematicSequenceTemplate)
        cinematicSequenceInstance = engine::Instantiate(cinematicSequenceTemplate.get());
}

// Begins the schedule without activating anyone: _startTime becomes the zero point for the group
// delays, and Update releases the enemies from there. A wave that is not in Spawned is left alone.
void ClearAllWavesObjective::Wave::Start() {
    if (state != WaveState::Spawned) return;
    StabilityAPI::Log(LogEntrySeverity::Info, "StartWave");
    _startTime = Now();
    state = WaveState::Starting;
}

// Releases enemies as their times come, and needs to be called repeatedly while the wave is
// Starting. With a start at 10, a group delay of 2 and an interval of 3, three ground units are
// due just after 12, 15 and 18. Had the second been started manually, the third would be due after
// 15.
void ClearAllWavesObjective::Wave::Update() {
    if (state != WaveState::Starting) return;
    bool allStarted = true;
    for (Group& group : groups) {
        // An empty group has nobody to release, so its delay must not hold the wave in Starting.
        if (group.appearances.empty()) continue;
        if (!(Now() > _startTime + group.delay)) {
            allStarted = false;
            continue;
        }
        // Offset of the next appearance from the group's delay. It is rebuilt on each pass from
        // the appearances already started, so no schedule has to be stored.
        float sum = 0.0f;
        for (Appearance& appearance : group.appearances) {
            if (!appearance.started) {
                const float due = _startTime + group.delay + sum;
                float wait = 0.0f;
                AirborneEnemy* bomber = appearance.airborneEnemyInstance.get();
                Warp* portalTemplate =
                    appearance.airborneEnemyTemplate ? appearance.airborneEnemyTemplate->warpTemplate() : nullptr;
                if (bomber && portalTemplate) {
                    // The portal opens when the bomber is due, and the bomber follows once the
                    // portal's spawnDelay has passed too: due at 12 with a delay of 2, it is
                    // activated after 14. The check for an existing warp instance keeps later
                    // passes from fetching another portal during that wait.
                    if (Now() > due && !bomber->warpInstance() && group.spawner) {
                        engine::Transform& at = group.spawner->transform();
                        if (engine::GameObject* portal =
                                ObjectPoolManager::Get(typeid(Appearance), &portalTemplate->gameObject(),
                                                       at.position(), at.rotation(), &at))
                            bomber->SetWarpInstance(portal->GetComponent<Warp>());
                    }
                    wait = portalTemplate->spawnDelay();
                }
                if (Now() > due + wait) {
                    appearance.Start();
                    if (bomber)
                        if (MissionController* controller = MissionController::instance.get();
                            controller && controller->notificationDisplayTop)
                            controller->notificationDisplayTop->Enqueue(NotificationId::AirborneEnemyInbound);
                } else {
                    allStarted = false;
                }
                if (!appearance.started) continue;
            }
            if (!appearance.startedManually) sum += group.interval;
        }
    }
    // Reached when no group is still delayed and no appearance is still waiting. From then on
    // Update returns at once.
    if (allStarted) state = WaveState::Started;
}

// Tells UpdateRoutine whether the wave is over. Pending and Spawned count as not cleared even when
// the wave has no enemies, so no wave is rewarded before it was started. While Starting, enemies
// still waiting for their turn are asked as well.
bool ClearAllWavesObjective::Wave::Cleared() const {
    if (state == WaveState::Pending || state == WaveState::Spawned) return false;
    if (state == WaveState::Destroyed) return true;
    // An appearance whose enemy was never made, or is gone, threatens nothing.
    for (const Group& group : groups)
        for (const Appearance& appearance : group.appearances)
            if (const EnemyBase* enemy = appearance.instance.get(); enemy && enemy->isDangerous()) return false;
    return true;
}

// Removes the wave's enemies from the controller's list, but destroys just those whose object is
// inactive; an object still active stays in the scene.
void ClearAllWavesObjective::Wave::Destroy() {
    if (state != WaveState::Spawned && state != WaveState::Starting && state != WaveState::Started) return;
    state = WaveState::Destroyed;
    MissionController* controller = MissionController::instance.get();
    for (Group& group : groups)
        for (Appearance& appearance : group.appearances) {
            EnemyBase* enemy = appearance.instance.get();
            if (!enemy) continue;
            if (controller) std::erase(controller->allEnemies, engine::Ref<EnemyBase>(enemy));
            if (!enemy->gameObject().activeSelf()) engine::Destroy(&enemy->gameObject());
        }
    // Parts knocked off earlier units lie idle in the scene until now.
    for (IModule* module : engine::FindObjectsOfType<IModule>(true))
        if (auto* component = dynamic_cast<engine::Component*>(module);
            component && !component->gameObject().activeInHierarchy())
            engine::Destroy(&component->gameObject());
    // The forced collection of released memory has no counterpart here: destruction frees at once.
}

// ---------------------------------------------------------------- objective

void ClearAllWavesObjective::OnCreate() {
    MissionController* controller = MissionController::instance.get();
    if (!controller) {
        ObjectiveBase::OnCreate();
        return;
    }
    if (controller->warpPreviewTemplate)
        ObjectPoolManager::CreateObjectPool(typeid(Wave), controller->warpPreviewTemplate.get(),
                                            ObjectType::PlainObject, 1, true);
    bool valid = true;
    if (waves.empty()) {
        engine::Log::Error("No waves defined.", &gameObject());
        valid = false;
    }
    for (size_t w = 0; w < waves.size(); ++w) {
        Wave& wave = waves[w];
        if (wave.groups.empty()) {
            engine::Log::Error("Empty wave.", &gameObject());
            valid = false;
            continue;
        }
        for (size_t g = 0; g < wave.groups.size(); ++g) {
            Group& group = wave.groups[g];
            const std::string where = "Wave '" + std::to_string(w) + "' Group '" + std::to_string(g) + "'";
            // A group or an appearance without what it is made from would spawn nothing and
            // hold its wave; refused as an empty wave is.
            if (!group.spawner && !group.appearances.empty()) {
                engine::Log::Error(where + " has no spawner.", &gameObject());
                valid = false;
            }
            for (size_t a = 0; a < group.appearances.size(); ++a)
                if (!group.appearances[a].enemyTemplate) {
                    engine::Log::Error(where + " Appearance '" + std::to_string(a) + "' has no enemy template.",
                                       &gameObject());
                    valid = false;
                }
            group.RefreshAppearancesStarted();
            group.waypointRuntimeInfo.clear();
            group.waypointRuntimeInfo.reserve(group.waypoints.size());
            // Distances are measured from the spawner, so the way to the first waypoint counts
            // toward the path. For a spawner at 0 and waypoints at 3 and 7 on one axis, the
            // running lengths are 3 and 7 and the total is 7.
            Vector3 previous = group.spawner ? group.spawner->transform().position() : Vector3(0.0f);
            float length = 0.0f;
            for (const engine::Ref<Waypoint>& waypoint : group.waypoints) {
                // A missing waypoint takes the previous position and so adds a segment of length
                // 0, which keeps the entries parallel to the waypoint list.
                const Vector3 here = waypoint ? waypoint->transform().position() : previous;
                const float segment = engine::Distance(previous, here);
                // An entry's segmentLength is the distance to the waypoint after it, known only
                // now, so it is filled in one step late. In the example above the first entry
                // receives 4.
                if (!group.waypointRuntimeInfo.empty()) group.waypointRuntimeInfo.back().segmentLength = segment;
                length += segment;
                group.waypointRuntimeInfo.push_back({waypoint, length, 0.0f});
                previous = here;
            }
            group.waypointsPathTotalLength = length;
            // Just the final appearance of the final group gets the last-in-wave mark, which Spawn
            // copies to the enemy.
            for (size_t a = 0; a < group.appearances.size(); ++a)
                group.appearances[a].Initialize(group, g + 1 == wave.groups.size() &&
                                                           a + 1 == group.appearances.size());
        }
    }
    // Slots 1 and 3 are fixed here; RefreshProgress keeps the cleared count in slot 0 and the wave
    // count in slot 2.
    stringOptimized[1] = "/";
    stringOptimized[3] = "Clear waves";
    RefreshProgress();
    ObjectiveBase::OnCreate();
    if (!valid) SetEnabled(false);
}

void ClearAllWavesObjective::OnEnable() {
    // The handle guards against two routines at once, which would reward and advance the same wave
    // twice. OnDisable clears it so that enabling again starts a new routine.
    if (!_updateRoutine) _updateRoutine = StartCoroutine(UpdateRoutine());
}

void ClearAllWavesObjective::OnDisable() {
    if (_updateRoutine) StopCoroutine(_updateRoutine);
    _updateRoutine = {};
}

std::string ClearAllWavesObjective::GetDescription() {
    // One wave or many, worded by the texts ("{0}" the count); English when they are not loaded.
    const int count = static_cast<int>(waves.size());
    const bool one = count == 1;
    std::string format = one ? "Clear {0} wave" : "Clear {0} waves";
    if (LocalizationManager::IsLoaded("general"))
        if (const std::string* text =
                LocalizationManager::GetValue("general", one ? "objective_clear_waves_one" : "objective_clear_waves_other"))
            format = *text;
    // With three waves and the English wording this gives "Clear 3 waves". A text without the
    // placeholder is returned unchanged, and only the first placeholder is replaced.
    const size_t at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, Constants::Strings::numbers(count));
    return format;
}

void ClearAllWavesObjective::RefreshProgress() {
    stringOptimized[0] = Constants::Strings::numbers(_wavesCleared);
    stringOptimized[2] = Constants::Strings::numbers(static_cast<int>(waves.size()));
}

// Requests the start of the current wave. It merely notes the time; Evaluate starts the wave once
// _waveDelay has passed. Calling it again before then restarts the countdown.
void ClearAllWavesObjective::StartWave() {
    _waveDelayStart = Now();
    // The last wave's banner is done once the next wave is asked for, whatever its hold.
    if (WaveCompletedAnimation* banner = waveCompletedAnimation.get()) banner->Hide();
}

// Shows the wave's number, approach bars and paths. It must follow Wave::Spawn, because each path
// is taken from the enemy instance of a group's first appearance.
void ClearAllWavesObjective::VisualizeCurrentWave() {
    const MissionController* controller = MissionController::instance.get();
    Wave* wave = currentWave();
    if (!controller || !wave) return;
    if (controller->waveNumberDisplay) controller->waveNumberDisplay->Show(_currentWaveIndex + 1);
    if (EnemyApproachProgressBars* bars = EnemyApproachProgressBars::instance.get()) bars->VisualizeWave(*wave);
    std::vector<NavigationPathsVisualizer::NavigationPathVisualization> paths;
    for (size_t g = 0; g < wave->groups.size(); ++g) {
        const Group& group = wave->groups[g];
        if (group.appearances.empty()) {
            engine::Log::Error("Wave '" + std::to_string(_currentWaveIndex) + "' Group '" + std::to_string(g) +
                                   "' could not be visualized. There are no appearances in the group.",
                               &gameObject());
            continue;
        }
        // Groups with the same waypoints share one line instead of drawing over each other. Each
        // further group strengthens the colour by 0.1, so three such groups give one path with 0.2
        // added, in the colour of the first group's spawner.
        auto same = [&group](const NavigationPathsVisualizer::NavigationPathVisualization& v) {
            return v.waypointsNavigator && v.waypointsNavigator->waypoints() == group.waypoints;
        };
        if (auto existing = std::find_if(paths.begin(), paths.end(), same); existing != paths.end()) {
            existing->colorStrength += 0.1f;
            continue;
        }
        NavigationPathsVisualizer::NavigationPathVisualization path;
        path.waypointsNavigator = group.appearances.front().instance.get();
        path.lineRenderer = controller->visualizationPathRendererTemplate;
        if (group.spawner) path.spawnerPathColor = group.spawner->pathColor();
        paths.push_back(std::move(path));
    }
    if (NavigationPathsVisualizer* visualizer = agentsPathsVisualizer.get()) {
        visualizer->SetVisualizations(std::move(paths));
        visualizer->Show();
    }
}

void ClearAllWavesObjective::RefreshWarpPortalPreviews() {
    const MissionController* controller = MissionController::instance.get();
    Wave* wave = currentWave();
    if (!controller || !wave) return;
    // The previous wave's previews are taken down first. Clearing the reference matters as much as
    // hiding the object, because a spawner that still holds a preview is skipped below and would
    // get none for this wave.
    if (_currentWaveIndex > 0)
        for (Group& group : waves[static_cast<size_t>(_currentWaveIndex - 1)].groups)
            if (EnemySpawner* spawner = group.spawner.get())
                if (engine::GameObject* preview = spawner->warpPreviewInstance()) {
                    preview->SetActive(false);
                    spawner->SetWarpPreviewInstance(nullptr);
                }
    engine::GameObject* previewTemplate = controller->warpPreviewTemplate.get();
    if (!previewTemplate) return;
    for (Group& group : wave->groups) {
        EnemySpawner* spawner = group.spawner.get();
        if (!spawner || spawner->warpPreviewInstance()) continue;
        for (Appearance& appearance : group.appearances) {
            AirborneEnemy* bomber = appearance.airborneEnemyTemplate.get();
            if (!bomber || !bomber->warpTemplate()) continue;
            engine::Transform& at = spawner->transform();
            if (AirborneEnemy* instance = appearance.airborneEnemyInstance.get())
                bomber = instance;  // the template's target may lie outside the scene
            if (engine::Transform* target = bomber->target()) {
                // The spawner is turned level toward the bomber's target. A target straight above
                // or below leaves no direction to look in, so the rotation is then kept. The turn
                // comes before the preview is placed, since its position 3 units ahead uses the
                // new forward axis.
                Vector3 toTarget = target->position() - at.position();
                toTarget.y = 0.0f;
                if (engine::SqrMagnitude(toTarget) > 0.0f) at.SetRotation(engine::LookRotation(toTarget));
            }
            if (engine::GameObject* preview = ObjectPoolManager::Get(
                    typeid(Wave), previewTemplate, at.position() + at.forward() * 3.0f, at.rotation(), &at))
                spawner->SetWarpPreviewInstance(preview);
            // One preview per spawner is enough, so the first bomber with a portal decides the
            // direction.
            break;
        }
    }
}

void ClearAllWavesObjective::HideCurrentWaveVisualization() {
    if (const MissionController* controller = MissionController::instance.get())
        if (controller->waveNumberDisplay) controller->waveNumberDisplay->Hide();
    if (NavigationPathsVisualizer* visualizer = agentsPathsVisualizer.get()) visualizer->Hide();
}

void ClearAllWavesObjective::ShowEnemyApproachProgressBars() {
    if (EnemyApproachProgressBars* bars = EnemyApproachProgressBars::instance.get())
        bars->gameObject().SetActive(true);
}

void ClearAllWavesObjective::HideEnemyApproachProgressBars() {
    if (EnemyApproachProgressBars* bars = EnemyApproachProgressBars::instance.get()) {
        bars->gameObject().SetActive(false);
        bars->ClearItems();
    }
}

// Drives the current wave's schedule and does not judge the outcome: success is set by SpawnWave,
// and this returns the status as it stands.
ObjectiveStatus ClearAllWavesObjective::Evaluate() {
    if (Wave* wave = currentWave()) {
        // A _waveDelayStart of 0 means that no start is requested. It is reset after use so that
        // the next wave waits for its own StartWave call.
        if (_waveDelayStart > 0.0001f && Now() - _waveDelayStart >= _waveDelay) {
            wave->Start();
            _waveDelayStart = 0.0f;
        }
        wave->Update();
    }
    RefreshProgress();
    return status();
}

void ClearAllWavesObjective::TrySpawnWave() {
    SpawnWave();
}

// Advances to the next wave, or finishes the objective when the current one is the last. The index
// moves first because currentWave depends on it. Paths and portal previews are shown here for the
// first wave only, and after Spawn, since both use the enemy instances.
void ClearAllWavesObjective::SpawnWave() {
    if (IsLastWave()) {
        TryFinish(ObjectiveStatus::Success);
        return;
    }
    ++_currentWaveIndex;
    currentWave()->Spawn();
    if (_currentWaveIndex == 0) {
        VisualizeCurrentWave();
        RefreshWarpPortalPreviews();
    }
    if (MissionController* controller = MissionController::instance.get();
        controller && controller->missionStage == MissionStage::Conflict)
        controller->SetMissionStage1();
}

// Watches for the current wave to be cleared and moves on, once per frame at its end. After a
// clear, the reward is paid at once, the banner follows 1.5 seconds of real time later, and the
// next wave is spawned after 2 more seconds.
engine::Routine ClearAllWavesObjective::UpdateRoutine() {
    co_await engine::NextFrame{};
    while (true) {
        co_await engine::WaitForEndOfFrame{};
        Wave* wave = currentWave();
        // With no current wave yet, the first one is spawned; the next pass then finds it Spawned
        // and waits for it to be cleared.
        if (!wave) {
            TrySpawnWave();
            continue;
        }
        if (!wave->Cleared()) continue;
        StabilityAPI::Log(LogEntrySeverity::Info, "WaveCleared");
        if (MissionController* controller = MissionController::instance.get())
            controller->remainingEnergyBudget += wave->energyBudgetReward;
        co_await engine::WaitForSecondsRealtime{1.5f};
        if (waveCompletedAnimation)
            waveCompletedAnimation->Restart("WAVE " + std::to_string(_currentWaveIndex + 1) + " CLEARED");
        ++_wavesCleared;
        co_await engine::WaitForSeconds{2.0f};
        // The wave is fetched again after the waits. The last wave is not destroyed, so its
        // remains stay in the scene when TrySpawnWave finishes the objective.
        wave = currentWave();
        if ((wave->state == WaveState::Spawned || wave->state == WaveState::Starting ||
             wave->state == WaveState::Started) &&
            !IsLastWave())
            wave->Destroy();
        TrySpawnWave();
    }
}

}  // namespace game
