#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace test {

/// Records the contact events its object receives as "<Hook>:<other object's name>", for
/// step-by-step physics stories. `onEvent` (optional) runs after each record, to act inside a
/// callback.
class ContactLog : public engine::Behaviour {
public:
    std::vector<std::string> events;
    engine::Collision lastCollision;
    std::function<void(const std::string& hook, engine::Collider& other)> onEvent;

    void OnTriggerEnter(engine::Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const engine::Collision& c) override { NoteCollision("CollisionEnter", c); }
    void OnCollisionStay(const engine::Collision& c) override { NoteCollision("CollisionStay", c); }
    void OnCollisionExit(const engine::Collision& c) override { NoteCollision("CollisionExit", c); }

    /// The records so far, cleared.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    /// The records so far without the stays, cleared.
    std::vector<std::string> TakeChanges() {
        std::vector<std::string> out;
        for (auto& e : events)
            if (e.find("Stay:") == std::string::npos) out.push_back(e);
        events.clear();
        return out;
    }
    int Count(std::string_view record) const {
        int n = 0;
        for (auto& e : events) n += e == record ? 1 : 0;
        return n;
    }

private:
    void Note(const char* hook, engine::Collider& other) {
        events.push_back(std::string(hook) + ":" + other.gameObject().name);
        if (onEvent) onEvent(hook, other);
    }
    void NoteCollision(const char* hook, const engine::Collision& c) {
        lastCollision = c;
        Note(hook, *c.collider);
    }
};

}  // namespace test
