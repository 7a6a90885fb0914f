#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The steerable missile's flight box, hidden until the missile flies. Members so far: `Show`
/// and `Hide` (its bounds and appearing animation come with the special projectiles).
class TVMissileOcclusionBox : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TVMissileOcclusionBox>& f) { f.Base<engine::Behaviour>(); }
    /// Hidden until shown; a first `Show` (which creates it) keeps it shown.
    void OnCreate() override {
        if (!_shown) Hide();
    }
    void Show() {
        _shown = true;
        gameObject().SetActive(true);
    }
    void Hide() {
        _shown = false;
        gameObject().SetActive(false);
    }

private:
    bool _shown = false;
};

}  // namespace game
