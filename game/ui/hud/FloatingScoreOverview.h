#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/RectTransform.h"
#include "game/missions/ScoreDefinition.h"
#include "game/ui/hud/FloatingScoreOverviewItem.h"
#include "game/ui/kit/RichTextAnimator.h"

namespace game {

/// The heads-up list of the mission's score awards, newest on top, with the running sum of
/// the awards shown since the list last came up. A stackable award adds to a running row of
/// its kind, or to a waiting entry of its kind; awards beyond the free rows wait in a queue
/// and leave it one at a time, at least `_itemDequeueMinDelay` of game time apart and only
/// when the bottom row is idle. Rows slide into place on game time (so neither sliding nor
/// releasing happens during a pause, while the rows' own animations run on real time). The
/// list hides itself on the first after-frame pass in which the rows, the sum and the queue
/// are all idle.
class FloatingScoreOverview : public engine::Behaviour {
public:
    static void Describe(engine::Fields<FloatingScoreOverview>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_itemsContainer", &FloatingScoreOverview::_itemsContainer);
        f.Field("_itemTemplate", &FloatingScoreOverview::_itemTemplate);
        f.Field("_animatorSum", &FloatingScoreOverview::_animatorSum);
        f.Field("_itemDequeueMinDelay", &FloatingScoreOverview::_itemDequeueMinDelay).Min(0.0);
        f.Field("_itemMaxSpeed", &FloatingScoreOverview::_itemMaxSpeed).Min(0.0);
    }

    /// An award waiting for a free row.
    class QueueItem {
    public:
        QueueItem(const ScoreDefinition& scoreDefinition, int value)
            : _scoreDefinition(&scoreDefinition), _value(value) {}
        const ScoreDefinition& scoreDefinition() const { return *_scoreDefinition; }
        int value() const { return _value; }
        void set_value(int value) { _value = value; }

    private:
        const ScoreDefinition* _scoreDefinition;
        int _value;
    };

    // Editor-set.
    engine::Ref<engine::RectTransform> _itemsContainer;  ///< parent of the rows
    /// A row: at least two child animators (label, value); fewer is a set-up error.
    engine::Ref<FloatingScoreOverviewItem> _itemTemplate;
    engine::Ref<RichTextAnimator> _animatorSum;
    float _itemDequeueMinDelay = 0.5f;  ///< seconds of game time between two releases
    float _itemMaxSpeed = 500.0f;       ///< interface units per second of game time

    /// Shows one award; the mission controller calls it once per award.
    void Add(const ScoreDefinition& scoreDefinition);

    /// The rows, top first.
    const std::vector<engine::Ref<FloatingScoreOverviewItem>>& items() const { return _items; }
    const std::vector<QueueItem>& queue() const { return _queue; }
    int sum() const { return _sum; }

    /// Creates the rows (enough to fill the container, plus one), then hides the list.
    void OnCreate() override;
    void OnAfterFrame() override;

private:
    bool CreateItems();
    void AddInternal(const ScoreDefinition& scoreDefinition, int value);
    void MoveToTop(FloatingScoreOverviewItem& item, bool animated);
    void SortItems();
    void ShowSum();
    bool AllIdle() const;
    bool SumRunning() const;

    std::vector<engine::Ref<FloatingScoreOverviewItem>> _items;
    int _sum = 0;
    std::vector<QueueItem> _queue;  ///< newest at the front, released from the back
    float _itemDequeueLastTime = -1.0f;
    bool _ready = false;       ///< the rows exist
    bool _setUpError = false;  ///< the list is disabled
};

}  // namespace game
