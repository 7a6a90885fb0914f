/*
 * Builds the stacked approach bars for a wave and then drives them after each frame. VisualizeWave
 * replaces the bar list, AddEnemy routes started enemies to the bar whose spawner matches, and
 * OnAfterFrame refreshes the bars and closes gaps. A bar's index in the shared list decides its
 * slot and its colour, so faded bars stay listed until the next wave or a ClearItems call.
 * AddEnemy finds nothing until VisualizeWave has built the bars.
 */
#include "game/ui/hud/EnemyApproachProgressBars.h"

#include <algorithm>
#include <utility>

#include "engine/serialize/Instantiate.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemySpawner.h"
#include "game/missions/Objective.h"

namespace game {

engine::RectTransform* EnemyApproachProgressBars::rectTransform() {
    if (!_rectTransform) _rectTransform = gameObject().GetComponent<engine::RectTransform>();
    return _rectTransform.get();
}

// A second panel is only logged: it still takes over `instance`. Without an objectives root the
// objective stays unset.
void EnemyApproachProgressBars::OnCreate() {
    if (instance) engine::Log::Error("There are more than one 'EnemyApproachProgressBars' instances in the existence!");
    instance = this;
    rectTransform();
    if (!_objectivesRoot) {
        engine::Log::Error(
            "Component 'EnemyApproachProgressBars' field 'Objectives Root' is NULL. Run the MissionEditor.",
            &gameObject());
        return;
    }
    _objective = _objectivesRoot->gameObject().GetComponentInChildren<Objective>(true);
}

// Leaves `_hasItems` set, so a later wave takes the clearing path again. The list is emptied at
// once, which keeps the outgoing bars out of the spawner lookup while the next wave is built.
void EnemyApproachProgressBars::ClearItems() {
    if (!_hasItems) return;
    for (const auto& bar : _items)
        if (EnemyApproachProgressBar* b = bar.get()) engine::Destroy(&b->gameObject());
    _items.clear();
}

void EnemyApproachProgressBars::VisualizeWave(const ClearAllWavesObjective::Wave& wave) {
    if (_hasItems) {
        ClearItems();
    } else {
        _items.reserve(std::max(wave.groups.size(), size_t{10}));
        _hasItems = true;
    }
    if (_approachPathColors.empty() && !_colorsErrorLogged) {
        engine::Log::Error("Component 'EnemyApproachProgressBars' field '_approachPathColors' is empty.", &gameObject());
        _colorsErrorLogged = true;
    }
    engine::RectTransform* panel = rectTransform();
    const EnemyApproachProgressBar* barTemplate = _enemyApproachProgressBarTemplate.get();
    if (!barTemplate) {
        engine::Log::Error("Component 'EnemyApproachProgressBars' field '_enemyApproachProgressBarTemplate' is NULL.",
                           &gameObject());
        return;
    }
    const auto* templateRect = barTemplate->gameObject().GetComponent<engine::RectTransform>();
    const float templateHeight = templateRect ? templateRect->sizeDelta.y : 0.0f;
    for (const ClearAllWavesObjective::Group& group : wave.groups) {
        EnemySpawner* spawner = group.spawner.get();
        // Groups sharing a spawner share one bar: for spawners A, B, A the third group is skipped,
        // because the bar made for the first already holds both A groups.
        const bool known = std::any_of(_items.begin(), _items.end(),
                                       [&](const auto& bar) { return bar && bar->enemySpawner() == spawner; });
        if (known) continue;
        engine::GameObject* copy = engine::Instantiate(&barTemplate->gameObject(), &transform());
        auto* bar = copy ? copy->GetComponent<EnemyApproachProgressBar>() : nullptr;
        if (!bar) continue;
        if (engine::RectTransform* rect = bar->rectTransform())
            rect->anchoredPosition.y = -((rect->sizeDelta.y + _itemSpacing) * static_cast<float>(_items.size()));
        bar->SetEnemySpawner(spawner);
        auto& pairs = bar->enemyGroups();
        pairs.reserve(wave.groups.size());
        for (const ClearAllWavesObjective::Group& other : wave.groups)
            if (other.spawner.get() == spawner) {
                // The pair points into `wave.groups` instead of copying the group, so the wave
                // must stay alive and its vector must not reallocate while the bars use it.
                EnemyApproachProgressBar::EnemyGroup pair{&other, {}};
                pair.enemies.reserve(other.appearances.size());
                pairs.push_back(std::move(pair));
            }
        engine::Color color = engine::Color::white;
        // Spawners beyond the list reuse the last colour: with three colours, the fifth spawner
        // (index 4) gets index 2. The empty check must come first, since `size() - 1` would wrap
        // around.
        if (!_approachPathColors.empty())
            color = _approachPathColors[std::min(_items.size(), _approachPathColors.size() - 1)];
        if (spawner) spawner->SetPathColor(color);
        bar->SetColor(color);
        _items.emplace_back(bar);
    }
    // There is one gap fewer than there are bars: three bars of height 40 with spacing 20 give 60
    // * 3 - 20 = 160.
    if (panel)
        panel->sizeDelta.y = (templateHeight + _itemSpacing) * static_cast<float>(_items.size()) - _itemSpacing;
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void EnemyApproachProgressBars::AddEnemy(const ClearAllWavesObjective::Group& group, EnemyBase* enemy) {
    for (const auto& item : _items)
        if (EnemyApproachProgressBar* bar = item.get(); bar && bar->enemySpawner() == group.spawner.get()) {
            bar->AddEnemy(group, enemy);
            return;
        }
}

void EnemyApproachProgressBars::OnAfterFrame() {
    if (!_hasItems) return;
    // The flag is read once, so all bars refresh their data in the same frame. RefreshData runs
    // before RefreshUi so that the display works from the new values.
    const bool dataFrame = engine::Time::frameCount() % 5 == 0;
    int faded = 0;
    bool closeGap = false;
    for (size_t i = 0; i < _items.size(); ++i) {
        EnemyApproachProgressBar* bar = _items[i].get();
        if (!bar) continue;
        if (bar->fadedOut()) {
            ++faded;
            continue;
        }
        if (dataFrame) bar->RefreshData();
        bar->RefreshUi();
        // Checked again because the fade can finish inside RefreshUi. Only in that frame do the
        // later bars get new slots.
        if (bar->fadedOut()) {
            ++faded;
            closeGap = true;
            continue;
        }
        if (closeGap) {
            const engine::RectTransform* rect = bar->rectTransform();
            const float height = rect ? rect->sizeDelta.y : 0.0f;
            // The slot is the index less the faded bars before it. With bar 1 already faded and
            // bar 2 finishing now, bar 3 moves to slot 3 - 2 = 1.
            bar->SetTargetAnchoredPositionY(-((_itemSpacing + height) * static_cast<float>(static_cast<int>(i) - faded)));
        }
    }
}

}  // namespace game
