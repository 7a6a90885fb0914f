/*
 * Makes directional navigation pass over neighbours that cannot be used. Each overridden search
 * hands its base class's search to a common routine, which follows the links in one direction
 * until it meets a usable element or the chain ends. Since a skipped neighbour may run the same
 * routine for itself, a static list and depth counter span the nested calls and expose circular
 * links. That shared state assumes searches run on one thread.
 */
#include "game/ui/kit/SelectableExtensions.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace game {

namespace {
enum class Way { Up, Down, Left, Right };

engine::Selectable* Next(const engine::Selectable& s, Way way) {
    switch (way) {
        case Way::Up:
            return s.FindSelectableOnUp();
        case Way::Down:
            return s.FindSelectableOnDown();
        case Way::Left:
            return s.FindSelectableOnLeft();
        case Way::Right:
            return s.FindSelectableOnRight();
    }
    return nullptr;
}

// Searches may nest (a skipping neighbour skips by the same rule); one list of the
// neighbours met serves the outermost search.
std::vector<const engine::Selectable*>& Met() {
    static std::vector<const engine::Selectable*> met;
    return met;
}
// Counts the searches in progress; it is back at 0 when the outermost one returns, so the next
// search starts with a fresh list.
int& Depth() {
    static int depth = 0;
    return depth;
}

// Example: s links to a disabled B, which links to a usable C. B is recorded and passed over, and
// C is returned. If B and C are both unusable and link to each other, one of them turns up again
// in the list and the result is null.
engine::Selectable* Skip(const engine::Selectable& s, const std::function<engine::Selectable*()>& base,
                         Way way) {
    engine::Selectable* r = base();
    // Outside explicit mode the base result is returned as it is, even if unusable, and before the
    // depth is touched.
    if (s.navigation.mode != engine::Navigation::Mode::Explicit) return r;
    auto& met = Met();
    // The post-increment is 0 just for the outermost search; a nested one must keep the list, or a
    // circle running through it would go unnoticed.
    if (Depth()++ == 0) met.clear();
    // The destructor lowers the depth on every way out, including the early return for a circle.
    struct Leave {
        ~Leave() { --Depth(); }
    } leave;
    // A nested search finds s already listed by its caller, so it is not added twice.
    if (std::find(met.begin(), met.end(), &s) == met.end()) met.push_back(&s);
    // A usable element ends the loop before the list is consulted, so a link back to a usable
    // starting element returns that element.
    while (r && !SelectableExtensions::ValidateSelectableForNavigation(r)) {
        if (std::find(met.begin(), met.end(), r) != met.end()) {
            engine::Log::Warning(
                "'" + r->gameObject().name +
                    "' was met twice while skipping unusable navigation neighbours; the links "
                    "lead in a circle, so there is no neighbour that way",
                &r->gameObject());
            return nullptr;
        }
        met.push_back(r);
        // This may enter Skip again for r and come back with a neighbour several links further on,
        // or null, which ends the loop.
        r = Next(*r, way);
    }
    return r;
}
}  // namespace

// Null counts as unusable, so callers need no check of their own.
bool SelectableExtensions::ValidateSelectableForNavigation(const engine::Selectable* s) {
    return s && s->gameObject().activeInHierarchy() && s->enabled() && s->IsInteractable();
}

engine::Selectable* SelectableExtensions::FindSelectableOnUpEx(
    const engine::Selectable& s, const std::function<engine::Selectable*()>& base) {
    return Skip(s, base, Way::Up);
}
engine::Selectable* SelectableExtensions::FindSelectableOnDownEx(
    const engine::Selectable& s, const std::function<engine::Selectable*()>& base) {
    return Skip(s, base, Way::Down);
}
engine::Selectable* SelectableExtensions::FindSelectableOnLeftEx(
    const engine::Selectable& s, const std::function<engine::Selectable*()>& base) {
    return Skip(s, base, Way::Left);
}
engine::Selectable* SelectableExtensions::FindSelectableOnRightEx(
    const engine::Selectable& s, const std::function<engine::Selectable*()>& base) {
    return Skip(s, base, Way::Right);
}

// Defines the four overrides for one class. The base search is called by its qualified name, which
// bypasses virtual dispatch; an unqualified call would enter the override again without end. The
// lambda runs within the call, so capturing this is enough.
#define GUNWARD_SKIPPING_SEARCHES(Class, Base)                                                            \
    engine::Selectable* Class::FindSelectableOnUp() const {                                               \
        return SelectableExtensions::FindSelectableOnUpEx(*this,                                          \
                                                          [this] { return Base::FindSelectableOnUp(); }); \
    }                                                                                                     \
    engine::Selectable* Class::FindSelectableOnDown() const {                                             \
        return SelectableExtensions::FindSelectableOnDownEx(                                              \
            *this, [this] { return Base::FindSelectableOnDown(); });                                      \
    }                                                                                                     \
    engine::Selectable* Class::FindSelectableOnLeft() const {                                             \
        return SelectableExtensions::FindSelectableOnLeftEx(                                              \
            *this, [this] { return Base::FindSelectableOnLeft(); });                                      \
    }                                                                                                     \
    engine::Selectable* Class::FindSelectableOnRight() const {                                            \
        return SelectableExtensions::FindSelectableOnRightEx(                                             \
            *this, [this] { return Base::FindSelectableOnRight(); });                                     \
    }

// Base must be the class whose plain search supplies the first neighbour, here the engine's
// selectable and button.
GUNWARD_SKIPPING_SEARCHES(SelectableEx, engine::Selectable)
GUNWARD_SKIPPING_SEARCHES(ButtonEx, engine::Button)

#undef GUNWARD_SKIPPING_SEARCHES

}  // namespace game
