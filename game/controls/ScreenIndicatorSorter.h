#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

class ScreenIndicator;

/// Orders the indicators of one canvas after every frame so that the nearest target draws on
/// top (later siblings draw over earlier ones).
class ScreenIndicatorSorter final : public engine::Behaviour {
public:
    /// A strict weak order of indicators: those without a target or with an inactive object
    /// first (by sibling index among themselves), then the others by distance from the current
    /// camera, farther first, ties by sibling index.
    class ScreenIndicatorComparer {
    public:
        /// Negative when x comes before y, positive when after, 0 for the same indicator.
        int Compare(const ScreenIndicator* x, const ScreenIndicator* y) const;
        /// The camera position distances are measured from (taken once per sort).
        engine::Vector3 cameraPosition{0.0f};
        bool hasCamera = false;
    };

    static void Describe(engine::Fields<ScreenIndicatorSorter>& f) { f.Base<engine::Behaviour>(); }

    const std::vector<ScreenIndicator*>& screenIndicators() const { return _screenIndicators; }

    void OnCreate() override;
    void OnChildrenChanged() override;
    void OnAfterFrame() override;

private:
    /// What the comparer reads of one indicator, read once per sort.
    struct SortKey {
        ScreenIndicator* indicator;
        float distance;  // squared, from the camera
        int sibling;
        bool invalid;
    };
    static int Compare(const SortKey& x, const SortKey& y, bool byDistance);

    ScreenIndicatorComparer _comparer;
    std::vector<SortKey> _keys;  // keeps its room between frames
    bool _ignoreChildrenChanged = false;
    std::vector<ScreenIndicator*> _screenIndicators;  // refreshed whenever the children change
};

}  // namespace game
