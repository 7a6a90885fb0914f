#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Canvas.h"

namespace game {

/// The in-game and campaign-map menu. So far only its canvas exists (the application
/// controller makes it the single visible canvas while the menu is open); its buttons and
/// options page come with the menus.
class Menu : public engine::Behaviour {
public:
    static constexpr int SortingOrder = 9999;
    static void Describe(engine::Fields<Menu>& f) {
        f.Base<engine::Behaviour>();
        f.Field("canvas", &Menu::canvas);
    }
    engine::Ref<engine::Canvas> canvas;  ///< its own canvas; found on its object when not set

    void OnCreate() override {
        if (!canvas) canvas = gameObject().GetComponent<engine::Canvas>();
    }
};

}  // namespace game
