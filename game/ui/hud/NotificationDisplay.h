#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

enum class NotificationId { AirborneEnemyInbound = 0, UnspentBuildPoints = 1 };

/// One notification line of the heads-up display. Members so far: `Enqueue` and the queue (the
/// display timers and counts come with the interface).
class NotificationDisplay : public engine::Behaviour {
public:
    static void Describe(engine::Fields<NotificationDisplay>& f) { f.Base<engine::Behaviour>(); }
    void Enqueue(NotificationId id) { _queue.push_back(id); }
    const std::vector<NotificationId>& queue() const { return _queue; }

private:
    std::vector<NotificationId> _queue;
};

}  // namespace game
