/*
 * Responds when a control gains or loses availability by moving it into or out of the chain of
 * links around it. The enable, disable and frame hooks compare the present state with the last one
 * seen, and a change rewires all four directions. Each direction walks the stored default links to
 * find a neighbour on both sides, then writes the live links of the control and those neighbours.
 * Searching the defaults and writing only the live navigation keeps the search independent of
 * earlier rewiring, so a control that returns can find its place again.
 */
#include "game/ui/kit/NavigationRewire.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "game/shell/foundation/Errors.h"

namespace game {

namespace {
using Node = NavigationRewire::NavigationNode;

// Picks the link as a pointer to member, so one piece of code can serve four directions. A number
// cast to the enum that matches no case falls out of the switch and throws.
engine::Ref<engine::Selectable> engine::Navigation::*Link(Node node) {
    switch (node) {
        case Node::Up:
            return &engine::Navigation::selectOnUp;
        case Node::Down:
            return &engine::Navigation::selectOnDown;
        case Node::Left:
            return &engine::Navigation::selectOnLeft;
        case Node::Right:
            return &engine::Navigation::selectOnRight;
    }
    throw ArgumentOutOfRangeError("navigationNode", static_cast<long long>(node));
}

engine::Ref<engine::Selectable> NavigationDefaults::*DefaultLink(Node node) {
    switch (node) {
        case Node::Up:
            return &NavigationDefaults::selectOnUp;
        case Node::Down:
            return &NavigationDefaults::selectOnDown;
        case Node::Left:
            return &NavigationDefaults::selectOnLeft;
        case Node::Right:
            return &NavigationDefaults::selectOnRight;
    }
    throw ArgumentOutOfRangeError("navigationNode", static_cast<long long>(node));
}

// Replaces one link by copying the navigation value, changing it and storing it whole, which
// carries the mode and the other three links over unchanged.
void SetLink(engine::Selectable& s, Node node, engine::Selectable* target) {
    engine::Navigation n = s.navigation;
    n.*Link(node) = target;
    s.navigation = n;
}
}  // namespace

// Looks the control up on demand, so callers need not wait for `OnCreate`. Without a control the
// result is null and the next call searches again.
engine::Selectable* NavigationRewire::selectable() {
    if (!_selectable) _selectable = gameObject().GetComponent<engine::Selectable>();
    return _selectable.get();
}

void NavigationRewire::OnCreate() {
    engine::Selectable* s = selectable();
    // This only reports the wrong mode; `RewireNavigation` tests the mode again and leaves such a
    // control's links alone.
    if (s && s->navigation.mode != engine::Navigation::Mode::Explicit)
        engine::Log::Warning(
            "The 'NavigationRewire' component works only on Selectables with explicit navigation mode.",
            &gameObject());
}

bool NavigationRewire::isNavigationEnabled() {
    engine::Selectable* s = selectable();
    return s && s->gameObject().activeInHierarchy() && s->enabled() && s->IsInteractable();
}

void NavigationRewire::RewireNavigationIfNeeded() {
    const bool enabledNow = isNavigationEnabled();
    // The remembered state starts as false, so a control that is available at the first check is
    // linked in at once, while one that starts unavailable changes nothing until it has become
    // available.
    if (enabledNow == _lastIsNavigationEnabled) return;
    _lastIsNavigationEnabled = enabledNow;
    RewireNavigation(enabledNow);
}

void NavigationRewire::RewireNavigation(bool e) {
    engine::Selectable* s = selectable();
    if (!s || s->navigation.mode != engine::Navigation::Mode::Explicit) return;
    RewireNavigationNode(Node::Up, e);
    RewireNavigationNode(Node::Down, e);
    RewireNavigationNode(Node::Left, e);
    RewireNavigationNode(Node::Right, e);
}

// Copies the live links only when the component is first added. Later calls return that same
// component, so changes made by `SetLink` afterwards do not reach the stored defaults.
NavigationDefaults* NavigationRewire::GetDefaults(engine::Selectable* s) {
    if (!s) return nullptr;
    if (auto* d = s->gameObject().GetComponent<NavigationDefaults>()) return d;
    auto* d = s->gameObject().AddComponent<NavigationDefaults>();
    d->selectOnUp = s->navigation.selectOnUp;
    d->selectOnDown = s->navigation.selectOnDown;
    d->selectOnLeft = s->navigation.selectOnLeft;
    d->selectOnRight = s->navigation.selectOnRight;
    return d;
}

engine::Selectable* NavigationRewire::GetNavigationNodeSelectable(Node node) {
    const auto member = DefaultLink(node);  // checks the node first
    NavigationDefaults* d = GetDefaults(selectable());
    return d ? (d->*member).get() : nullptr;
}

// Follows the default links one way and stops at the first available node. If the chain ends or
// circles before that, the last node reached is returned although it is unavailable. Null means
// that the first step found no other node with this component.
NavigationRewire* NavigationRewire::FindNearestNavigationEnabledNode(Node node) {
    NavigationRewire* current = this;
    NavigationRewire* result = nullptr;
    // The start counts as met, so a default link leading back to it also ends the walk; without
    // this list a circle of unavailable nodes would loop forever.
    std::vector<const NavigationRewire*> met{this};
    for (;;) {
        engine::Selectable* next = current->GetNavigationNodeSelectable(node);
        if (!next) break;
        auto* rewire = next->gameObject().GetComponent<NavigationRewire>();
        if (!rewire) break;
        if (std::find(met.begin(), met.end(), rewire) != met.end()) {
            engine::Log::Warning(
                "'" + rewire->gameObject().name +
                    "' was met twice while looking for the nearest available navigation node; "
                    "the default links lead in a circle",
                &rewire->gameObject());
            break;
        }
        met.push_back(rewire);
        result = current = rewire;
        if (rewire->isNavigationEnabled()) break;
    }
    return result;
}

// Either direction of an axis handles both of its sides. Take A, B and C from top to bottom: when
// B becomes unavailable, A's down link goes to C and C's up link to A. When B returns, B links up
// to A and down to C, and both link back to B.
void NavigationRewire::RewireNavigationNode(Node node, bool e) {
    Node towardsFirst, towardsSecond;
    switch (node) {
        case Node::Up:
        case Node::Down:
            towardsFirst = Node::Up, towardsSecond = Node::Down;
            break;
        case Node::Left:
        case Node::Right:
            towardsFirst = Node::Left, towardsSecond = Node::Right;
            break;
        default:
            throw ArgumentOutOfRangeError("navigationNode", static_cast<long long>(node));
    }
    engine::Selectable* self = selectable();
    if (!self) return;
    NavigationRewire* u = FindNearestNavigationEnabledNode(towardsFirst);
    NavigationRewire* d = FindNearestNavigationEnabledNode(towardsSecond);
    engine::Selectable* us = u ? u->selectable() : nullptr;
    engine::Selectable* ds = d ? d->selectable() : nullptr;
    if (e && us) SetLink(*self, towardsFirst, us);
    // A missing neighbour is skipped, and joining the two sides needs both of them. B's own links
    // are not touched when it leaves.
    if (us) {
        if (e)
            SetLink(*us, towardsSecond, self);
        else if (ds)
            SetLink(*us, towardsSecond, ds);
    }
    if (e && ds) SetLink(*self, towardsSecond, ds);
    if (ds) {
        if (e)
            SetLink(*ds, towardsFirst, self);
        else if (us)
            SetLink(*ds, towardsFirst, us);
    }
}

}  // namespace game
