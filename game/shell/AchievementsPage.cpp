/*
 * Fills a reused list of rows from the social manager's achievement definitions and shows it as a
 * screen overlay. Show has Build grow the list to the number needed, writes the texts and bar
 * lengths, and activates the object last, so the page appears with its values already set. The
 * rows stay in _rowList between showings. Hide, reached from the close button or the cancel input,
 * only deactivates the object.
 */
#include "game/shell/AchievementsPage.h"

#include <algorithm>

#include "engine/input/InputMapping.h"
#include "engine/ui/Canvas.h"
#include "game/shell/Achievement.h"
#include "game/shell/GameController.h"
#include "game/shell/services/SocialManager.h"

namespace game {

namespace {

engine::RectTransform* Rect(engine::GameObject& go, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                            engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size) {
    auto* r = go.AddComponent<engine::RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}

engine::TextLabel* Label(engine::GameObject& go, engine::TextAlignment alignment, float size) {
    auto* label = go.AddComponent<engine::TextLabel>();
    label->fontSize = size;
    label->alignment = alignment;
    label->wordWrapping = false;
    label->color = {0.92f, 0.95f, 1.0f, 1.0f};
    return label;
}

}  // namespace

void AchievementsPage::OnCreate() {
    if (auto* canvas = gameObject().GetComponent<engine::Canvas>()) {
        canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
        // Below the loading screen's 32766, so a scene load still covers the page.
        canvas->sortingOrder = SortingOrder;
    }
    if (engine::Button* close = _closeButton.get()) close->onClick.AddListener([this] { Hide(); });
}

// Only adds rows: a call for as many as exist, or fewer, changes nothing. Without the _rows
// container none are made, and Show then has no row to fill.
void AchievementsPage::Build(std::size_t count) {
    engine::RectTransform* rows = _rows.get();
    if (!rows) return;
    while (_rowList.size() < count) {
        // The new row's index gives its offset from the top: at the default height of 62 the third
        // row gets -2 * 62 = -124.
        const float y = -static_cast<float>(_rowList.size()) * _rowHeight;
        engine::GameObject* row = engine::GameObject::Create("Row", &rows->transform());
        Rect(*row, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, {0.0f, _rowHeight});
        Row entry;
        engine::GameObject* title = engine::GameObject::Create("Title", &row->transform());
        Rect(*title, {0.0f, 0.0f}, {0.55f, 1.0f}, {0.0f, 0.5f}, {20.0f, 0.0f}, {-20.0f, 0.0f});
        entry.title = Label(*title, engine::TextAlignment::MiddleLeft, 28.0f);
        // This local hides the parameter inside the loop body only; the loop condition still reads
        // the requested number.
        engine::GameObject* count = engine::GameObject::Create("Count", &row->transform());
        Rect(*count, {0.55f, 0.0f}, {0.7f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
        entry.count = Label(*count, engine::TextAlignment::MiddleRight, 28.0f);
        engine::GameObject* bar = engine::GameObject::Create("Bar", &row->transform());
        Rect(*bar, {0.72f, 0.5f}, {0.98f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 22.0f});
        bar->AddComponent<engine::Image>()->color = {0.2f, 0.24f, 0.3f, 1.0f};
        engine::GameObject* fill = engine::GameObject::Create("Fill", &bar->transform());
        // Both x anchors are 0, so the bar starts empty; Show sets its length through anchorMax.x.
        entry.fill = Rect(*fill, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
        fill->AddComponent<engine::Image>()->color = {0.95f, 0.75f, 0.2f, 1.0f};
        _rowList.push_back(std::move(entry));
    }
}

void AchievementsPage::Show(const SocialManager& social) {
    const auto& definitions = social.achievementDefinitions();
    Build(definitions.size());
    for (std::size_t i = 0; i < _rowList.size(); ++i) {
        const Achievement* a = i < definitions.size() ? definitions[i].get() : nullptr;
        const Row& row = _rowList[i];
        if (row.title) row.title->gameObject().SetActive(a != nullptr);
        if (!a) continue;
        // Bound definitions count from the stored percentage; a completed one shows its target.
        const int target = std::max(a->targetValue(), 1);
        const ServiceAchievement* native = a->nativeAchievement();
        // The minimum target of 1 keeps the clamp's bounds in order and the division below away
        // from zero. With a target of 10, a value of 4 gives "4/10" and a bar of 0.4, while 13 is
        // held at 10.
        int count = std::clamp(a->currentValue(), 0, target);
        if (native && native->completed) count = target;
        if (row.title) row.title->SetText(a->title());
        if (row.count) row.count->SetText(std::to_string(count) + "/" + std::to_string(target));
        if (row.fill) row.fill->anchorMax.x = static_cast<float>(count) / static_cast<float>(target);
    }
    if (auto* canvas = gameObject().GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
    gameObject().SetActive(true);
}

void AchievementsPage::Hide() {
    gameObject().SetActive(false);
}

void AchievementsPage::OnFrame() {
    // The filter keeps one cancel press from also closing this page when its own marker lies under
    // another visible overlay dialog.
    if (engine::InputMapping::Current().player().GetButtonDown("UICancel") &&
        GameController::FilterOverlayDialogInput(this))
        Hide();
}

}  // namespace game
