#pragma once

#include <string>
#include <vector>

#include "game/camera/CinematicSequence.h"
#include "game/enemies/EnemyBase.h"
#include "game/missions/ObjectiveBase.h"
#include "game/ui/hud/WaveCompletedAnimation.h"

namespace game {

/// The mission's main objective and its wave schedule: each wave is spawned while the player
/// prepares, started `_waveDelay` seconds after the conflict stage begins, and once no enemy of
/// it is dangerous any more its reward is added, the banner shown and the next wave spawned,
/// which returns the mission to preparation; after the last wave the objective succeeds.
///
/// Members so far: the schedule, the wave states and timetable, the wave routine, the rewards,
/// the banner and the wave label. Enemies are not created yet (they come with the enemies): an
/// appearance stands for its enemy until its time in the timetable comes.
class ClearAllWavesObjective : public ObjectiveBase {
public:
    enum class WaveState { Pending = 0, Spawned = 1, Starting = 2, Started = 3, Destroyed = 4 };

    struct Group;

    struct Appearance {
        static void Describe(engine::Fields<Appearance>& f) {
            f.Field("enemyTemplate", &Appearance::enemyTemplate);
        }
        engine::Ref<EnemyBase> enemyTemplate;
        // Run-time.
        bool isLastInWave = false;
        bool started = false;
        bool startedManually = false;
        engine::Ref<EnemyBase> instance;

        /// The enemy enters the fight.
        void Start() { started = true; }
        /// Started outside the timetable (by a cinematic).
        void StartManually() {
            startedManually = true;
            Start();
        }
        /// The enemy is still to come, or alive and active.
        bool isDangerous() const { return !started || (instance && instance->isActiveAndEnabled()); }
    };

    struct Group {
        static void Describe(engine::Fields<Group>& f) {
            f.Field("delay", &Group::delay).Min(0.0);
            f.Field("interval", &Group::interval).Min(0.0);
            f.Field("appearances", &Group::appearances);
        }
        float delay = 0.0f;     ///< game seconds after the wave's start before its first appearance
        float interval = 3.0f;  ///< game seconds between appearances
        std::vector<Appearance> appearances;
    };

    struct Wave {
        static void Describe(engine::Fields<Wave>& f) {
            f.Field("groups", &Wave::groups);
            f.Field("energyBudgetReward", &Wave::energyBudgetReward).Min(0);
            f.Field("cinematicSequenceTemplate", &Wave::cinematicSequenceTemplate);
            f.Field("cinematicSequenceTransform", &Wave::cinematicSequenceTransform);
        }
        std::vector<Group> groups;
        int energyBudgetReward = 0;  ///< build points added when the wave is cleared
        engine::Ref<CinematicSequence> cinematicSequenceTemplate;
        engine::Ref<engine::Transform> cinematicSequenceTransform;
        // Run-time.
        float _startTime = -1.0f;
        engine::Ref<CinematicSequence> cinematicSequenceInstance;
        WaveState state = WaveState::Pending;

        /// The first appearance whose enemy is a boss, with its group; both null without one.
        struct PointOfInterest {
            Appearance* appearance = nullptr;
            Group* group = nullptr;
        };
        PointOfInterest GetPointOfInterest();
        void Spawn();
        void Start();
        void Update();
        bool Cleared() const;
        void Destroy();
    };

    static void Describe(engine::Fields<ClearAllWavesObjective>& f) {
        f.Base<ObjectiveBase>();
        f.Field("_waveDelay", &ClearAllWavesObjective::_waveDelay).Min(0.0);
        f.Field("waves", &ClearAllWavesObjective::waves);
        f.Field("waveCompletedAnimation", &ClearAllWavesObjective::waveCompletedAnimation);
    }

    float _waveDelay = 3.0f;  ///< game seconds from the conflict stage to the wave's start
    std::vector<Wave> waves;
    engine::Ref<WaveCompletedAnimation> waveCompletedAnimation;

    int currentWaveIndex() const { return _currentWaveIndex; }
    /// The current wave; null before the first is spawned.
    Wave* currentWave() {
        return _currentWaveIndex >= 0 ? &waves[static_cast<size_t>(_currentWaveIndex)] : nullptr;
    }
    int wavesCleared() const { return _wavesCleared; }

    /// The conflict stage asks for the current wave; it starts `_waveDelay` later.
    void StartWave();
    void VisualizeCurrentWave();
    void HideCurrentWaveVisualization();
    bool IsLastWave() const { return _currentWaveIndex >= static_cast<int>(waves.size()) - 1; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    ObjectiveStatus Evaluate() override;

protected:
    std::string GetDescription() override;

private:
    engine::Routine UpdateRoutine();
    void TrySpawnWave();
    void RefreshProgress();

    engine::Coroutine _updateRoutine{};
    int _currentWaveIndex = -1;
    int _wavesCleared = 0;
    float _waveDelayStart = 0.0f;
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
