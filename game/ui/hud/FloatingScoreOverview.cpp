/*
 * Shows score awards in a fixed set of reused rows, with a running sum. An award is merged into a
 * matching one, played in the bottom row, or queued; the after-frame pass releases queued awards,
 * slides the rows and hides the list. `_items` follows the rows' sibling order, so its back is the
 * bottom row and the next one to be reused. Code that changes the sibling order must therefore
 * call SortItems before anyone reads the back.
 */
#include "game/ui/hud/FloatingScoreOverview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/serialize/Instantiate.h"
#include "engine/time/Time.h"
#include "game/ui/kit/AnimationKinds.h"
#include "game/ui/kit/ItemListBase.h"

namespace game {

namespace {

/// The height a row takes once shown: the target height of its first expand animation, else
/// its rectangle's height.
float RowHeight(const FloatingScoreOverviewItem& row) {
    for (const auto& configuration : row.animationConfigurations())
        if (const auto* expand = dynamic_cast<const ExpandAnimation*>(configuration.get()))
            return expand->targetSize().y;
    const auto* rect = row.gameObject().GetComponent<engine::RectTransform>();
    return rect ? rect->size().y : 0.0f;
}

}  // namespace

void FloatingScoreOverview::OnCreate() {
    _queue.reserve(30);
    _ready = CreateItems();
    if (!_ready) {
        // Add tests this flag and not `_ready`, so awards that arrive before creation can still
        // queue, while those after a failed set-up are dropped.
        _setUpError = true;
        _queue.clear();
        SetEnabled(false);
        return;
    }
    // Awards that came before the list was first active wait in the queue: hiding now would
    // leave them there, since a hidden list releases nothing.
    if (_queue.empty()) gameObject().SetActive(false);
}

bool FloatingScoreOverview::CreateItems() {
    if (!CheckRequiredField(*this, "_itemsContainer", static_cast<bool>(_itemsContainer)) ||
        !CheckRequiredField(*this, "_itemTemplate", static_cast<bool>(_itemTemplate)) ||
        !CheckRequiredField(*this, "_animatorSum", static_cast<bool>(_animatorSum)))
        return false;
    const FloatingScoreOverviewItem& rowTemplate = *_itemTemplate;
    if (!rowTemplate.hasLabelAndValue()) {
        // Child 1 is the value: without it every award would write past the row's animators.
        engine::Log::Error(
            "FloatingScoreOverview: the row template '" + rowTemplate.gameObject().name + "' has " +
                std::to_string(rowTemplate.animators().size()) +
                " child animators; it needs two (0 the label, 1 the value). The list is disabled.",
            &gameObject());
        return false;
    }
    const float rowHeight = RowHeight(rowTemplate);
    const float containerHeight = _itemsContainer->size().y;
    int fitting = 0;
    // The negated comparison also catches NaN, which `rowHeight <= 0.0f` would let through.
    if (!(rowHeight > 0.0f)) {
        // Dividing by it would ask for rows without bound.
        char height[32];
        std::snprintf(height, sizeof height, "%g", static_cast<double>(rowHeight));
        engine::Log::Error(
            "FloatingScoreOverview: the row template '" + rowTemplate.gameObject().name +
                "' has a height of " + height +
                " (its rectangle, or its expand animation's target); it must be above 0. One row is made.",
            &gameObject());
    } else {
        // A container 200 high with rows of 60 gives floor(3.33) = 3, and the loop below then
        // makes 4 rows, since it counts up to and including `fitting`.
        fitting = std::max(0, static_cast<int>(std::floor(containerHeight / rowHeight)));
    }
    _items.reserve(static_cast<size_t>(fitting) + 1);
    for (int i = 0; i <= fitting; ++i) {
        FloatingScoreOverviewItem* row = engine::Instantiate(&rowTemplate, &_itemsContainer->transform());
        // A failed copy is skipped; set-up fails only when no row at all could be made.
        if (!row) continue;
        row->Initialize();
        _items.emplace_back(row);
    }
    if (_items.empty()) return false;
    SortItems();
    _animatorSum->Initialize();
    return true;
}

void FloatingScoreOverview::Add(const ScoreDefinition& scoreDefinition) {
    if (_setUpError) return;  // logged once, at creation
    const bool stackable = scoreDefinition.isStackable();
    bool allIdle = true;
    // Both flags start true, so before any row exists `allRunning` stays true and the award goes
    // to the queue. Otherwise AddInternal would call back() on an empty vector.
    bool allRunning = true;
    for (const auto& ref : _items) {
        FloatingScoreOverviewItem* row = ref.get();
        if (!row) continue;
        const bool running = row->isRunning();
        // Definitions are matched by address, so two separate definitions with equal contents
        // don't stack.
        if (stackable && running && row->scoreDefinition() == &scoreDefinition) {
            // The row replays with the combined value, while the sum grows by the new award alone:
            // a row at 50 that gets another 50 shows 100 and adds 50 to the sum.
            row->Play(scoreDefinition, row->GetValue() + scoreDefinition.value());
            MoveToTop(*row, true);
            // A merge restarts the release delay too, so waiting awards hold back after it.
            _itemDequeueLastTime = engine::Time::time();
            _sum += scoreDefinition.value();
            ShowSum();
            return;
        }
        allIdle = allIdle && !running;
        allRunning = allRunning && running;
    }
    // The sum stays untouched here; AddInternal adds the entry's whole combined value when it is
    // released.
    if (stackable)
        for (QueueItem& waiting : _queue)
            if (&waiting.scoreDefinition() == &scoreDefinition) {
                waiting.set_value(waiting.value() + scoreDefinition.value());
                return;
            }
    // A free row isn't enough while older awards wait: the new one joins the queue behind them,
    // which keeps the order of arrival.
    if (_queue.empty() && !allRunning) {
        // The sum starts again from 0 only when no row and no sum animation is running, which is
        // when the list may have hidden itself and has to be activated again.
        if (allIdle && !SumRunning()) {
            _sum = 0;
            gameObject().SetActive(true);
        }
        AddInternal(scoreDefinition, scoreDefinition.value());
        return;
    }
    _queue.insert(_queue.begin(), QueueItem(scoreDefinition, scoreDefinition.value()));
    // The first award to wait starts the delay from now; later ones leave it alone, or steady
    // arrivals would keep postponing the release.
    if (_queue.size() == 1) _itemDequeueLastTime = engine::Time::time();
}

void FloatingScoreOverview::AddInternal(const ScoreDefinition& scoreDefinition, int value) {
    FloatingScoreOverviewItem* row = _items.back().get();
    if (!row) return;
    if (row->isRunning())
        engine::Log::Error("AddInternal failed. There are no available items.", &gameObject());
    row->Play(scoreDefinition, value);
    MoveToTop(*row, false);
    _sum += value;
    ShowSum();
}

void FloatingScoreOverview::MoveToTop(FloatingScoreOverviewItem& item, bool animated) {
    // A newly played row jumps straight to the top instead of travelling up from the bottom. A
    // merged row keeps its position, and OnAfterFrame slides it up.
    if (!animated)
        if (engine::RectTransform* rect = item.rectTransform()) rect->anchoredPosition.y = 0.0f;
    item.transform().SetAsFirstSibling();
    SortItems();
}

void FloatingScoreOverview::SortItems() {
    std::sort(_items.begin(), _items.end(), [](const auto& a, const auto& b) {
        // Missing rows get -1 and sort to the front, so after a sort the back is a live row as
        // long as one is left.
        const int ia = a ? a->transform().GetSiblingIndex() : -1;
        const int ib = b ? b->transform().GetSiblingIndex() : -1;
        return ia < ib;
    });
}

void FloatingScoreOverview::ShowSum() {
    if (RichTextAnimator* animator = _animatorSum.get()) animator->SetNumeric(_sum);
}

bool FloatingScoreOverview::SumRunning() const {
    const RichTextAnimator* animator = _animatorSum.get();
    return animator && animator->isRunning();
}

bool FloatingScoreOverview::AllIdle() const {
    // A missing row counts as idle, so it can't keep the list open.
    return std::none_of(_items.begin(), _items.end(),
                        [](const auto& row) { return row && row->isRunning(); });
}

void FloatingScoreOverview::OnAfterFrame() {
    if (!_ready) return;
    // 1. Release the oldest waiting award into the bottom row once it is free.
    const float now = engine::Time::time();
    // A negative time means nothing has started the delay yet, so the release needn't wait. The
    // comparison is strict: with a delay of 0.5 and a last time of 10.0, exactly 10.5 is still too
    // early.
    if (!_queue.empty() &&
        (_itemDequeueLastTime < 0.0f || now - _itemDequeueLastTime > _itemDequeueMinDelay)) {
        const FloatingScoreOverviewItem* last = _items.back().get();
        if (last && !last->isRunning()) {
            // The entry is copied because pop_back destroys the original before its values are
            // used.
            const QueueItem oldest = _queue.back();
            _queue.pop_back();
            AddInternal(oldest.scoreDefinition(), oldest.value());
            _itemDequeueLastTime = now;
        }
    }
    // 2. Slide every row toward its place under the rows above it, hidden ones included.
    const float maxStep = engine::Time::deltaTime() * _itemMaxSpeed;
    // Targets run downward as negative offsets: three rows of height 40 aim for 0, -40 and -80. At
    // speed 500 and a frame of 0.02 seconds, a row moves at most 10 units.
    float offset = 0.0f;
    for (const auto& ref : _items) {
        FloatingScoreOverviewItem* row = ref.get();
        engine::RectTransform* rect = row ? row->rectTransform() : nullptr;
        if (!rect) continue;
        rect->anchoredPosition.y = engine::Mathf::MoveTowards(rect->anchoredPosition.y, -offset, maxStep);
        offset += rect->size().y;
    }
    // 3. Hide once nothing shows or waits.
    if (AllIdle() && !SumRunning() && _queue.empty()) gameObject().SetActive(false);
}

}  // namespace game
