/*
 * Tracks how far the foremost enemy of the listed groups has come and shows it on a slider, with a
 * count of the enemies alive. RefreshData drops enemies that no longer count, finds the front one
 * and stores its fraction; RefreshUi moves the slider towards that fraction and plays the blinks,
 * the fade and the vertical move. Health listeners only arm a blink, and the next RefreshUi draws
 * it. Each listener is removed with its enemy or with the bar, since it holds a pointer to the
 * bar.
 */
#include "game/ui/hud/EnemyApproachProgressBar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/math/VectorMath.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/Waypoint.h"
#include "game/missions/Objective.h"
#include "game/shell/foundation/Constants.h"
#include "game/shell/foundation/MathHelper.h"
#include "game/ui/hud/EnemyApproachProgressBars.h"

namespace game {

engine::AnimationCurve EnemyApproachProgressBar::DefaultBlinkCurve() {
    // Rises from 0 to 1 at half the time and falls back to 0.
    return engine::AnimationCurve{{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
}

engine::RectTransform* EnemyApproachProgressBar::rectTransform() {
    if (!_rectTransform) _rectTransform = gameObject().GetComponent<engine::RectTransform>();
    return _rectTransform.get();
}

engine::Slider* EnemyApproachProgressBar::slider() {
    if (!_slider) _slider = gameObject().GetComponentInChildren<engine::Slider>(true);
    return _slider.get();
}

engine::Image* EnemyApproachProgressBar::fillImage() {
    // Looked up again on each call until the slider and its fill are there.
    if (!_fillImage)
        if (engine::Slider* s = slider(); s && s->fillRect)
            _fillImage = s->fillRect->gameObject().GetComponent<engine::Image>();
    return _fillImage.get();
}

engine::Keyframe EnemyApproachProgressBar::TopKey(const engine::AnimationCurve& curve) {
    engine::Keyframe top;
    bool any = false;
    for (const engine::Keyframe& key : curve.keys)
        if (!any || key.value > top.value) {
            top = key;
            any = true;
        }
    return top;
}

void EnemyApproachProgressBar::OnCreate() {
    // The height at creation later sets the speed of the vertical move.
    if (engine::RectTransform* rect = rectTransform()) _initialSizeDelta = rect->sizeDelta;
    slider();
    fillImage();
    _canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
    ShowCount();
    _enemyBlink.topKeyframe = TopKey(enemyDamagedBlinkCurve);
    _objectiveBlink.topKeyframe = TopKey(objectiveDamagedBlinkCurve);
    // Taken before any blink recolours the images, as each blink starts from this colour and
    // blends away from it.
    if (enemyDamagedImage) _enemyBlink.startColor = enemyDamagedImage->color;
    if (objectiveDamagedImage) _objectiveBlink.startColor = objectiveDamagedImage->color;
}

void EnemyApproachProgressBar::OnStart() {
    EnemyApproachProgressBars* panel = EnemyApproachProgressBars::instance.get();
    Objective* objective = panel ? panel->objective() : nullptr;
    Health* health = objective ? objective->health() : nullptr;
    if (!health) {
        engine::Log::Error("EnemyApproachProgressBars.instance.objective == null", panel);
        return;
    }
    _objectiveHealth = health;
    // The handle is kept because OnDestroy needs it to remove the listener.
    _objectiveListener =
        health->onCurrentHealthChanged().AddListener([this](const HealthOffsetInfo& info) { NotifyObjectiveDamaged(info); });
}

void EnemyApproachProgressBar::OnDestroy() {
    // No later hit may call into a destroyed bar.
    if (Health* health = _objectiveHealth.get()) health->onCurrentHealthChanged().RemoveListener(_objectiveListener);
    for (EnemyGroup& pair : _enemyGroups)
        for (ListedEnemy& listed : pair.enemies)
            if (EnemyBase* enemy = listed.enemy.get())
                if (Health* health = enemy->health()) health->onCurrentHealthChanged().RemoveListener(listed.listener);
    _enemyGroups.clear();
}

void EnemyApproachProgressBar::ShowCount() {
    if (engine::TextLabel* label = _enemiesAliveText.get()) label->text = Constants::Strings::numbers(_enemiesAlive);
}

void EnemyApproachProgressBar::AddEnemy(const ClearAllWavesObjective::Group& group, EnemyBase* enemy) {
    if (!enemy) return;
    for (EnemyGroup& pair : _enemyGroups) {
        // Groups are matched by address, not by content, and an enemy of a group that is not
        // listed is neither counted nor listened to.
        if (pair.group != &group) continue;
        ListedEnemy listed{enemy, 0};
        if (Health* health = enemy->health())
            listed.listener =
                health->onCurrentHealthChanged().AddListener([this](const HealthOffsetInfo& info) { NotifyEnemyDamaged(info); });
        // The entry is copied into the list, so its listener has to be set before this. An enemy
        // without health is still counted.
        pair.enemies.push_back(listed);
        ++_enemiesAlive;
        ShowCount();
        return;
    }
}

void EnemyApproachProgressBar::SetColor(const engine::Color& color) {
    if (engine::Image* fill = fillImage()) fill->color = color;
}

void EnemyApproachProgressBar::RemoveEnemy(std::vector<ListedEnemy>& list, size_t index) {
    // Copied first, because the erase below destroys the entry whose listener is still to be
    // removed.
    const ListedEnemy listed = list[index];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    --_enemiesAlive;
    ShowCount();
    if (EnemyBase* enemy = listed.enemy.get())
        if (Health* health = enemy->health()) health->onCurrentHealthChanged().RemoveListener(listed.listener);
}

float EnemyApproachProgressBar::ComputeFraction(const ClearAllWavesObjective::Group& group, int destinationIndex,
                                                float distanceToDestination) {
    // The bar is full 20 units before the end of the path. With a length of 120 the divisor is
    // 100, so 90 units travelled give 0.9 and the full 120 give 1.2: the result is not capped at
    // 1.
    const float usable = group.waypointsPathTotalLength - 20.0f;
    if (usable <= 0.0f) return 1.0f;  // a path this short counts as travelled
    const auto& records = group.waypointRuntimeInfo;
    float travelled = 0.0f;
    if (!records.empty()) {
        const int last = static_cast<int>(records.size()) - 1;
        if (destinationIndex >= 1) {
            // The record before the destination describes the segment being walked. With 50 units
            // before it, a length of 70 and 30 still to go, 90 are travelled. A destination past
            // the records uses the last one.
            const WaypointRuntimeInfo& previous = records[static_cast<size_t>(std::min(destinationIndex - 1, last))];
            travelled = previous.previousSegmentsLength + previous.segmentLength - distanceToDestination;
        } else {
            travelled = records[0].previousSegmentsLength - distanceToDestination;
        }
    }
    // An enemy still short of the first waypoint can come out negative and counts as 0.
    return std::max(travelled, 0.0f) / usable;
}

void EnemyApproachProgressBar::RefreshData() {
    // A destroyed target counts as dead.
    if (_hasTarget && (!_target || !_target->isAlive())) {
        _absoluteFrontEnemyT = 0.0f;
        _target = nullptr;
        _hasTarget = false;
    }
    EnemyBase* best = nullptr;
    // Neither loop header advances its index: after an erase the next element already stands in
    // the same place.
    for (size_t p = 0; p < _enemyGroups.size();) {
        EnemyGroup& pair = _enemyGroups[p];
        EnemyBase* front = nullptr;
        int frontIndex = std::numeric_limits<int>::min();
        float frontSqr = std::numeric_limits<float>::max();
        bool pairRemoved = false;
        for (size_t e = 0; e < pair.enemies.size();) {
            EnemyBase* enemy = pair.enemies[e].enemy.get();
            if (!enemy || !enemy->isAlive() || !enemy->isDangerous()) {
                RemoveEnemy(pair.enemies, e);
                // An empty group stays listed while more of its enemies are still to appear.
                if (pair.group && pair.group->allAppearancesStarted && pair.enemies.empty()) {
                    _enemyGroups.erase(_enemyGroups.begin() + static_cast<std::ptrdiff_t>(p));
                    pairRemoved = true;
                    if (_enemyGroups.empty()) FadeOut();
                    // The erase has made `pair` refer to something else, so the inner loop must
                    // end here.
                    break;
                }
                continue;
            }
            const auto& path = enemy->waypoints();
            // Inactive enemies and those without a path stay listed and counted, but cannot be the
            // front one.
            if (enemy->gameObject().activeInHierarchy() && !path.empty()) {
                const int k = enemy->destinationIndex();
                const Waypoint* waypoint = path[static_cast<size_t>(std::min(k, static_cast<int>(path.size()) - 1))].get();
                const float sqr = waypoint ? engine::SqrMagnitude(enemy->transform().position() -
                                                                  waypoint->transform().position())
                                           : 0.0f;
                // The later destination wins, and distance decides only between equals: an enemy
                // heading for waypoint 3 from far away beats one right at waypoint 2. Squared
                // distances are enough for that, so the root is taken once, for the winner.
                if (k > frontIndex || (k == frontIndex && sqr < frontSqr)) {
                    front = enemy;
                    frontIndex = k;
                    frontSqr = sqr;
                }
            }
            ++e;
        }
        if (pairRemoved) continue;  // the next pair moved into this place
        if (front && pair.group) {
            const float fraction = ComputeFraction(*pair.group, frontIndex, std::sqrt(frontSqr));
            // With equal fractions the later group wins. A front enemy behind the stored fraction
            // changes nothing while the target lives.
            if (fraction >= _absoluteFrontEnemyT) {
                _absoluteFrontEnemyT = fraction;
                best = front;
            }
        }
        ++p;
    }
    if (best && best != _target.get()) SetTarget(best);
}

void EnemyApproachProgressBar::StepBlink(Blink& blink, engine::Image* image, const engine::Color& color,
                                         float duration, const engine::AnimationCurve& curve) {
    // A negative start time means that no blink is running.
    if (blink.startTime < 0.0f) return;
    const float now = engine::Time::time();
    const float peak = blink.topKeyframe.time * duration;
    // A hit during the falling part puts the blink back at its peak instead of starting over. With
    // a duration of 1 and the peak at 0.5, a blink begun at 10 and hit at 10.8 gets the start 10.3
    // and ends at 11.3. A hit during the rise waits until the peak has passed.
    if (blink.invalidate && now > blink.startTime + peak) {
        blink.invalidate = false;
        blink.startTime = now - peak;
    }
    // A duration of zero goes straight to the end, which also avoids dividing by it.
    const float t = duration > 0.0f ? engine::Mathf::Clamp01((now - blink.startTime) / duration) : 1.0f;
    if (image) image->color = engine::Color::Lerp(blink.startColor, color, curve.Evaluate(t));
    if (t >= 1.0f) blink.startTime = -1.0f;
}

void EnemyApproachProgressBar::RefreshUi() {
    // Approaches the fraction at a limited speed, so a new target does not make the slider jump,
    // and does so without raising its change event.
    if (engine::Slider* s = slider())
        s->SetValueWithoutNotify(engine::Mathf::MoveTowards(s->value(), _absoluteFrontEnemyT,
                                                            engine::Time::deltaTime() * _sliderSpeed));
    StepBlink(_enemyBlink, enemyDamagedImage.get(), enemyDamagedBlinkColor, enemyDamagedBlinkDuration,
              enemyDamagedBlinkCurve);
    StepBlink(_objectiveBlink, objectiveDamagedImage.get(), objectiveDamagedBlinkColor, objectiveDamagedBlinkDuration,
              objectiveDamagedBlinkCurve);
    if (_fadeOutStartTime >= 0.0f) {
        // The fade and the vertical move use unscaled time and go on while the game's time is
        // stopped, unlike the slider and the blinks.
        const float t = _fadeOutDuration > 0.0f
                            ? engine::Mathf::Clamp01((engine::Time::unscaledTime() - _fadeOutStartTime) / _fadeOutDuration)
                            : 1.0f;
        if (engine::CanvasGroup* group = _canvasGroup.get())
            group->alpha = engine::Mathf::Lerp(1.0f, 0.0f, _fadeOutCurve.Evaluate(t));
        if (t >= 1.0f) {
            // Back to the idle value, so that the fade is finished once and not repeated.
            _fadeOutStartTime = -1.0f;
            _fadedOut = true;
            SetEnabled(false);
        }
    }
    if (_targetAnchoredPositionY)
        if (engine::RectTransform* rect = rectTransform()) {
            // Moves two bar heights a second: a bar 30 high covers 60 units.
            const float y = engine::Mathf::MoveTowards(rect->anchoredPosition.y, *_targetAnchoredPositionY,
                                                       2.0f * _initialSizeDelta.y * engine::Time::unscaledDeltaTime());
            // False means that the bar is already there, so the target is dropped and the move
            // ends.
            if (!SetAnchoredPositionY(*rect, rect->anchoredPosition, y)) _targetAnchoredPositionY.reset();
        }
}

void EnemyApproachProgressBar::FadeOut() {
    _fadeOutStartTime = engine::Time::unscaledTime();
}

void EnemyApproachProgressBar::SetTargetAnchoredPositionY(float y) {
    engine::RectTransform* rect = rectTransform();
    // A bar already at this height needs no move.
    if (rect && MathHelper::Approximately(rect->anchoredPosition.y, y)) return;
    _targetAnchoredPositionY = y;
}

bool EnemyApproachProgressBar::SetAnchoredPositionY(engine::RectTransform& rect, engine::Vector2 anchoredPosition,
                                                    float y) {
    if (MathHelper::Approximately(anchoredPosition.y, y)) return false;
    rect.anchoredPosition = {anchoredPosition.x, y};
    return true;
}

void EnemyApproachProgressBar::Arm(Blink& blink, const HealthOffsetInfo& info) {
    // Damage arrives as a negative value, so -5 arms the blink while 3 or -0.00001 does not.
    if (info.value > -0.0001f) return;  // a heal, or no real change
    // A running blink keeps its start time; the flag below makes StepBlink hold or return it to
    // the peak.
    if (blink.startTime < 0.0f) blink.startTime = engine::Time::time();
    blink.invalidate = true;
}

void EnemyApproachProgressBar::NotifyEnemyDamaged(const HealthOffsetInfo& info) {
    Arm(_enemyBlink, info);
}

void EnemyApproachProgressBar::NotifyObjectiveDamaged(const HealthOffsetInfo& info) {
    // The two blinks have separate states, so a hit on the objective leaves the enemy blink alone.
    Arm(_objectiveBlink, info);
}

}  // namespace game
