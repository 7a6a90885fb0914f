#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Selectable.h"

namespace game {

/// The explicit links a selectable had when first asked for (added beside it at run time and
/// never changed afterwards).
class NavigationDefaults : public engine::Behaviour {
public:
    static void Describe(engine::Fields<NavigationDefaults>& f) { f.Base<engine::Behaviour>(); }
    engine::Ref<engine::Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
};

/// Keeps explicit navigation through a chain of controls usable while some are unavailable
/// (hidden, disabled or not interactable): when its control's availability changes, it links
/// itself between its nearest available neighbours (by the default links), or joins its two
/// neighbours to each other. A walk that meets a node twice (default links in a circle of
/// unavailable nodes) stops there with a warning.
class NavigationRewire : public engine::Behaviour {
public:
    enum class NavigationNode { Up = 0, Down = 1, Left = 2, Right = 3 };
    static void Describe(engine::Fields<NavigationRewire>& f) { f.Base<engine::Behaviour>(); }

    engine::Selectable* selectable();
    /// The control is active in the hierarchy, enabled and interactable.
    bool isNavigationEnabled();

    void RewireNavigationIfNeeded();
    void RewireNavigation(bool navigationEnabled);
    /// Throws `ArgumentOutOfRangeError` on "navigationNode" for another value.
    void RewireNavigationNode(NavigationNode node, bool navigationEnabled);
    engine::Selectable* GetNavigationNodeSelectable(NavigationNode node);
    static NavigationDefaults* GetDefaults(engine::Selectable* selectable);
    NavigationRewire* FindNearestNavigationEnabledNode(NavigationNode node);

    void OnCreate() override;
    void OnEnable() override { RewireNavigationIfNeeded(); }
    void OnDisable() override { RewireNavigationIfNeeded(); }
    void OnFrame() override { RewireNavigationIfNeeded(); }

private:
    engine::Ref<engine::Selectable> _selectable;
    bool _lastIsNavigationEnabled = false;
};

}  // namespace game
