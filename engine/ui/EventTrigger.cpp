/*
 * Keeps one entry per added listener and, when an event is raised, invokes the entries of that
 * kind in list order, passing all the same data.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::AddListener(EventTriggerType type, std::function<void(BaseEventData&)> fn) {
    Entry& e = triggers.emplace_back();
    e.eventID = type;
    e.callback.AddListener(std::move(fn));
}

void EventTrigger::Raise(EventTriggerType type, BaseEventData& data) {
    // By index: a listener may add entries.
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == type) triggers[i].callback.Invoke(data);
}

}  // namespace engine
