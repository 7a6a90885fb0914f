#pragma once

#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/combat/Health.h"
#include "game/missions/ClearAllWavesObjective.h"

namespace game {

class EnemySpawner;

/// One bar of the approach panel: how far the front-most enemy from its spawner has come along
/// its path, how many of them are in play, a blink when one of them or the protected structure
/// is hit, and a fade-out once all of the spawner's enemies have started and are gone.
///
/// The slider and the blinks follow game time; the fade-out and the slide into a freed slot
/// follow real time. A bar that is destroyed (the panel clears its bars) stops listening to
/// every enemy it still lists and to the protected structure.
class EnemyApproachProgressBar : public engine::Behaviour {
public:
    static void Describe(engine::Fields<EnemyApproachProgressBar>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_sliderSpeed", &EnemyApproachProgressBar::_sliderSpeed).Min(0.0);
        f.Field("_enemiesAliveText", &EnemyApproachProgressBar::_enemiesAliveText);
        f.Field("enemyDamagedImage", &EnemyApproachProgressBar::enemyDamagedImage);
        f.Field("enemyDamagedBlinkColor", &EnemyApproachProgressBar::enemyDamagedBlinkColor);
        f.Field("enemyDamagedBlinkDuration", &EnemyApproachProgressBar::enemyDamagedBlinkDuration);
        f.Field("enemyDamagedBlinkCurve", &EnemyApproachProgressBar::enemyDamagedBlinkCurve);
        f.Field("objectiveDamagedImage", &EnemyApproachProgressBar::objectiveDamagedImage);
        f.Field("objectiveDamagedBlinkColor", &EnemyApproachProgressBar::objectiveDamagedBlinkColor);
        f.Field("objectiveDamagedBlinkDuration", &EnemyApproachProgressBar::objectiveDamagedBlinkDuration);
        f.Field("objectiveDamagedBlinkCurve", &EnemyApproachProgressBar::objectiveDamagedBlinkCurve);
        f.Field("_fadeOutDuration", &EnemyApproachProgressBar::_fadeOutDuration);
        f.Field("_fadeOutCurve", &EnemyApproachProgressBar::_fadeOutCurve);
    }

    /// An enemy of a group, with its health listener.
    struct ListedEnemy {
        engine::Ref<EnemyBase> enemy;
        engine::ListenerId listener = 0;
    };
    /// One group of the wave that starts at this bar's spawner, and its started enemies that
    /// are still alive and dangerous.
    struct EnemyGroup {
        const ClearAllWavesObjective::Group* group = nullptr;
        std::vector<ListedEnemy> enemies;
    };

    // Editor-set.
    float _sliderSpeed = 0.2f;  ///< fraction per second of game time
    engine::Ref<engine::TextLabel> _enemiesAliveText;
    engine::Ref<engine::Image> enemyDamagedImage;
    engine::Color enemyDamagedBlinkColor = engine::Color::white;
    float enemyDamagedBlinkDuration = 0.2f;
    engine::AnimationCurve enemyDamagedBlinkCurve = DefaultBlinkCurve();
    engine::Ref<engine::Image> objectiveDamagedImage;
    engine::Color objectiveDamagedBlinkColor = engine::Color::white;
    float objectiveDamagedBlinkDuration = 0.2f;
    engine::AnimationCurve objectiveDamagedBlinkCurve = DefaultBlinkCurve();
    float _fadeOutDuration = 1.0f;  ///< real seconds
    engine::AnimationCurve _fadeOutCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    engine::RectTransform* rectTransform();
    engine::Slider* slider();
    engine::Image* fillImage();
    bool fadedOut() const { return _fadedOut; }
    EnemySpawner* enemySpawner() const { return _enemySpawner.get(); }
    void SetEnemySpawner(EnemySpawner* spawner) { _enemySpawner = spawner; }
    std::vector<EnemyGroup>& enemyGroups() { return _enemyGroups; }
    EnemyBase* target() const { return _target.get(); }
    void SetTarget(EnemyBase* enemy) {
        _target = enemy;
        _hasTarget = enemy != nullptr;
    }
    int enemiesAlive() const { return _enemiesAlive; }
    /// The progress fraction the slider moves toward.
    float absoluteFrontEnemyT() const { return _absoluteFrontEnemyT; }

    /// Lists a started enemy under its group's pair (a group without a pair is ignored),
    /// counts it and blinks when it is hit.
    void AddEnemy(const ClearAllWavesObjective::Group& group, EnemyBase* enemy);
    void SetColor(const engine::Color& color);
    /// Every fifth frame: drops the enemies that are gone and finds the front enemy and its
    /// progress (it only rises while its target lives).
    void RefreshData();
    /// Every frame: the slider, the blinks, the fade-out and the slide.
    void RefreshUi();
    void FadeOut();
    void SetTargetAnchoredPositionY(float y);
    /// Sets the anchored Y unless it is already approximately `y`; false when nothing changed.
    static bool SetAnchoredPositionY(engine::RectTransform& rect, engine::Vector2 anchoredPosition, float y);
    void NotifyEnemyDamaged(const HealthOffsetInfo& info);
    void NotifyObjectiveDamaged(const HealthOffsetInfo& info);

    /// The progress of the front enemy of a group: the path it has travelled over the path
    /// length less 20 units (1 for a path of 20 units or less); a destination past the
    /// group's records reads the last record.
    static float ComputeFraction(const ClearAllWavesObjective::Group& group, int destinationIndex,
                                 float distanceToDestination);
    static engine::AnimationCurve DefaultBlinkCurve();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    struct Blink {
        bool invalidate = false;
        float startTime = -1.0f;  ///< game seconds; below 0: no blink
        engine::Keyframe topKeyframe;
        engine::Color startColor;
    };
    void ShowCount();
    static void StepBlink(Blink& blink, engine::Image* image, const engine::Color& color, float duration,
                          const engine::AnimationCurve& curve);
    static void Arm(Blink& blink, const HealthOffsetInfo& info);
    static engine::Keyframe TopKey(const engine::AnimationCurve& curve);
    void RemoveEnemy(std::vector<ListedEnemy>& list, size_t index);

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Vector2 _initialSizeDelta{0.0f, 0.0f};
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Image> _fillImage;
    float _absoluteFrontEnemyT = 0.0f;
    engine::Ref<EnemySpawner> _enemySpawner;
    std::vector<EnemyGroup> _enemyGroups;
    engine::Ref<EnemyBase> _target;
    bool _hasTarget = false;
    int _enemiesAlive = 0;
    std::optional<float> _targetAnchoredPositionY;
    Blink _enemyBlink;
    Blink _objectiveBlink;
    float _fadeOutStartTime = -1.0f;  ///< real seconds; below 0: not fading
    bool _fadedOut = false;
    engine::Ref<Health> _objectiveHealth;  ///< the structure listened to
    engine::ListenerId _objectiveListener = 0;
};

}  // namespace game
