#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/controls/IScreenIndicatorSubscriber.h"

namespace game {

/// An on-screen marker that follows a world object. Members so far: `target`, `Initialize` and
/// `Deinitialize`, which tell the subscribers inside it (projection onto the screen and pooling
/// come with the screen indicators).
class ScreenIndicator : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ScreenIndicator>& f) { f.Base<engine::Behaviour>(); }

    /// The world object the marker follows; none while released.
    engine::GameObject* target() const { return _target.get(); }
    /// Gives the marker to `target`: activates it and tells every subscriber below it.
    void Initialize(engine::GameObject& target);
    /// Releases it: tells every subscriber, forgets the target and deactivates the marker.
    void Deinitialize();

private:
    void GatherSubscribers();

    engine::Ref<engine::GameObject> _target;
    std::vector<engine::Ref<IScreenIndicatorSubscriber>> _subscribers;
    bool _gathered = false;
};

}  // namespace game
