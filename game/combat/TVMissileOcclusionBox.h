#pragma once

#include <optional>

#include "engine/core/Engine.h"
#include "engine/math/Bounds.h"
#include "engine/serialize/Fields.h"
#include "game/fx/TextureAnimators.h"

namespace game {

/// The camera missile's flight box, hidden until the missile flies. On its first activation it
/// sits on the terrain's bottom centre, scaled to the terrain's largest size, and takes its
/// renderer's world bounds as the region the missile may fly in; without terrain bounds it
/// disables itself and has none. `Show` plays its appearing animation; `Hide` hides it.
class TVMissileOcclusionBox : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TVMissileOcclusionBox>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_textureGeneralAnimator", &TVMissileOcclusionBox::_textureGeneralAnimator);
    }
    engine::Ref<TextureGeneralAnimator> _textureGeneralAnimator;  ///< the visual's; optional

    /// None until measured, and for a box without terrain bounds.
    const std::optional<engine::Bounds>& tvMissileBounds() const { return _tvMissileBounds; }
    TextureGeneralAnimator* textureGeneralAnimator() const { return _textureGeneralAnimator.get(); }

    /// Hidden until shown; a first `Show` (which creates it) keeps it shown.
    void OnCreate() override {
        if (!_shown) gameObject().SetActive(false);
    }
    void OnStart() override;
    /// Restarts the appearing animation, which activates the box (the box itself without one).
    void Show();
    void Hide() {
        _shown = false;
        gameObject().SetActive(false);
    }

private:
    std::optional<engine::Bounds> _tvMissileBounds;
    bool _shown = false;
};

}  // namespace game
