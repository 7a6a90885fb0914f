#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Types.h"
#include "game/camera/CinematicSequence.h"
#include "game/enemies/AirborneEnemy.h"
#include "game/camera/SplineStop.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/Waypoint.h"
#include "game/missions/NavigationPathsVisualizer.h"
#include "game/missions/ObjectiveBase.h"
#include "game/missions/WaypointRuntimeInfo.h"
#include "game/ui/hud/WaveCompletedAnimation.h"

namespace game {

/// The mission's main objective and its wave schedule: each wave is spawned inactive while the
/// player prepares and previewed, started `_waveDelay` seconds of game time after the conflict
/// stage asked for it, and its enemies are activated on the groups' timetable. Once no enemy of
/// the wave is dangerous any more its reward is added, the banner shown and the next wave
/// spawned, which returns the mission to preparation; after the last wave the objective
/// succeeds. It resolves only through the wave routine, so the mission cannot be won before.
class ClearAllWavesObjective : public ObjectiveBase {
public:
    static constexpr float RandomOffsetRadius = 10.0f;  ///< half-width of the ground units' scatter

    enum class WaveState { Pending = 0, Spawned = 1, Starting = 2, Started = 3, Destroyed = 4 };

    /// Something the timetable starts.
    class IStartAutomatically {
    public:
        virtual ~IStartAutomatically() = default;
        virtual void Start() = 0;
    };

    struct Group;

    /// One enemy of a group: made from its template when the wave spawns, activated when its
    /// time in the timetable comes.
    struct Appearance : IStartAutomatically {
        static void Describe(engine::Fields<Appearance>& f) {
            f.Field("enemyTemplate", &Appearance::enemyTemplate);
        }
        // Run-time.
        Group* group = nullptr;
        bool isLastInWave = false;  ///< the last appearance of the last group of its wave
        bool started = false;
        bool startedManually = false;
        // Editor-set.
        engine::Ref<EnemyBase> enemyTemplate;
        // Run-time.
        engine::Ref<EnemyBase> instance;
        engine::Ref<AirborneEnemy> airborneEnemyTemplate;  ///< the template's bomber, or none
        engine::Ref<AirborneEnemy> airborneEnemyInstance;  ///< the instance's bomber, or none

        /// Takes its group and last-in-wave flag, and the template's bomber with its portal pool.
        void Initialize(Group& owner, bool lastInWave);
        /// Hands the enemy to the approach bars and activates it; it counts as started in every
        /// case, so a failed activation never holds its wave.
        void Start() override;
        /// Started outside the timetable (by a cinematic); its landing craft lands.
        void StartManually();
    };

    struct Group {
        static void Describe(engine::Fields<Group>& f) {
            f.Field("delay", &Group::delay).Min(0.0);
            f.Field("interval", &Group::interval).Min(0.0);
            f.Field("spawner", &Group::spawner);
            f.Field("appearances", &Group::appearances);
            f.Field("waypoints", &Group::waypoints);
        }
        float delay = 0.0f;     ///< game seconds after the wave's start before its first appearance
        float interval = 3.0f;  ///< game seconds between appearances
        engine::Ref<EnemySpawner> spawner;
        std::vector<Appearance> appearances;
        std::vector<engine::Ref<Waypoint>> waypoints;  ///< the path
        // Run-time.
        float waypointsPathTotalLength = 0.0f;
        std::vector<WaypointRuntimeInfo> waypointRuntimeInfo;  ///< one per waypoint
        bool allAppearancesStarted = false;
        int appearancesStarted = 0;
        int appearancesNotStarted = 0;

        /// Recounts the started appearances, unless all had started already.
        void RefreshAppearancesStarted();
    };

    struct Wave {
        static void Describe(engine::Fields<Wave>& f) {
            f.Field("groups", &Wave::groups);
            f.Field("energyBudgetReward", &Wave::energyBudgetReward).Min(0);
            f.Field("cinematicSequenceTemplate", &Wave::cinematicSequenceTemplate);
            f.Field("cinematicSequenceTransform", &Wave::cinematicSequenceTransform);
            f.Field("playerTowerLookAt", &Wave::playerTowerLookAt);
            f.Field("splineControllerMoveTo", &Wave::splineControllerMoveTo);
        }
        // Run-time.
        float _startTime = -1.0f;  ///< game seconds; −1 before the start
        // Editor-set.
        std::vector<Group> groups;
        int energyBudgetReward = 0;  ///< build points added when the wave is cleared
        engine::Ref<CinematicSequence> cinematicSequenceTemplate;  ///< optional cut scene
        engine::Ref<SplineStop> splineControllerMoveTo;  ///< the rail station for the wave, optional
        // Run-time.
        engine::Ref<CinematicSequence> cinematicSequenceInstance;
        // Editor-set.
        engine::Ref<engine::Transform> cinematicSequenceTransform;  ///< the cut-scene camera's pose
        // Run-time.
        WaveState state = WaveState::Pending;
        // Editor-set.
        engine::Vector3 playerTowerLookAt{0.0f};  ///< where the tower turns under look-at control

        /// The first appearance whose enemy is a boss, with its group; both null without one.
        struct PointOfInterest {
            Appearance* appearance = nullptr;
            Group* group = nullptr;
        };
        PointOfInterest GetPointOfInterest();
        /// Creates every enemy inactive at its spawner (only from `Pending`).
        void Spawn();
        /// The start of the timetable (only from `Spawned`).
        void Start();
        /// The timetable: starts the appearances that are due (only while `Starting`).
        void Update();
        /// Nothing of the started wave is dangerous any more (always after `Destroy`).
        bool Cleared() const;
        /// Releases the wave's enemies that are out of play and the scene's idle modules.
        void Destroy();
    };

    static void Describe(engine::Fields<ClearAllWavesObjective>& f) {
        f.Base<ObjectiveBase>();
        f.Field("_waveDelay", &ClearAllWavesObjective::_waveDelay).Min(0.0);
        f.Field("waves", &ClearAllWavesObjective::waves);
        f.Field("waveCompletedAnimation", &ClearAllWavesObjective::waveCompletedAnimation);
        f.Field("agentsPathsVisualizer", &ClearAllWavesObjective::agentsPathsVisualizer);
    }

    // Editor-set.
    float _waveDelay = 3.0f;  ///< game seconds from the conflict stage to the wave's start
    std::vector<Wave> waves;
    engine::Ref<WaveCompletedAnimation> waveCompletedAnimation;
    engine::Ref<NavigationPathsVisualizer> agentsPathsVisualizer;

    int currentWaveIndex() const { return _currentWaveIndex; }
    /// The current wave; null before the first is spawned.
    Wave* currentWave() {
        return _currentWaveIndex >= 0 && _currentWaveIndex < static_cast<int>(waves.size())
                   ? &waves[static_cast<size_t>(_currentWaveIndex)]
                   : nullptr;
    }
    int wavesCleared() const { return _wavesCleared; }

    /// The conflict stage asks for the current wave; it starts `_waveDelay` later.
    void StartWave();
    /// The preview of the current wave: its number, the approach bars and the paths.
    void VisualizeCurrentWave();
    /// Warp-portal previews at the spawners of the current wave's bombers.
    void RefreshWarpPortalPreviews();
    /// Hides the wave number and the path preview.
    void HideCurrentWaveVisualization();
    /// The approach-bars panel on, or off with its bars cleared.
    void ShowEnemyApproachProgressBars();
    void HideEnemyApproachProgressBars();
    bool IsLastWave() const { return _currentWaveIndex >= static_cast<int>(waves.size()) - 1; }
    bool CanSpawnWave() const { return _currentWaveIndex < static_cast<int>(waves.size()) - 1; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    ObjectiveStatus Evaluate() override;

protected:
    std::string GetDescription() override;

private:
    engine::Routine UpdateRoutine();
    void TrySpawnWave();
    void SpawnWave();
    void RefreshProgress();

    engine::Coroutine _updateRoutine{};
    int _currentWaveIndex = -1;
    int _wavesCleared = 0;
    float _waveDelayStart = 0.0f;  ///< game seconds; 0 while no start is pending
};

inline void DescribeEnum(engine::EnumValues<ClearAllWavesObjective::WaveState>& e) {
    using S = ClearAllWavesObjective::WaveState;
    e.Value("Pending", S::Pending)
        .Value("Spawned", S::Spawned)
        .Value("Starting", S::Starting)
        .Value("Started", S::Started)
        .Value("Destroyed", S::Destroyed);
}

}  // namespace game
