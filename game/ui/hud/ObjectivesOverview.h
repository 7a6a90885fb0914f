#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The objectives panel on the mission controller's object. Members so far: `Collapse` and
/// `Expand` as the camera navigator calls them (the rows and their animation come with the
/// interface).
class ObjectivesOverview : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ObjectivesOverview>& f) { f.Base<engine::Behaviour>(); }
    void Collapse() { _expanded = false; }
    void Expand() { _expanded = true; }
    [[nodiscard]] bool expanded() const { return _expanded; }

private:
    bool _expanded = true;
};

}  // namespace game
