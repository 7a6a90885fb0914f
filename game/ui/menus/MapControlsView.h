#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputAction.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/menus/MapControlsItem.h"

namespace engine {
class InputPlayer;
}

namespace game {

/// The controls page of the in-game menu: one row per action (three for an axis: the whole
/// axis, its positive and its negative direction) with the keys and mouse buttons and the game
/// controller's element bound to it, read from player 0's controller maps each time the page
/// opens, so it shows the bindings as they stand. Rows fill `itemsRoot` from its top, a new
/// column starting to the right when one is full. The close button (or a controller's cancel)
/// hides the page. Rebinding from the page is not built yet.
class MapControlsView : public engine::Behaviour {
public:
    static constexpr std::string_view CategoryMission = "Mission";
    static constexpr std::string_view CategoryGunnerCamera = "Gunner Camera";
    static constexpr std::string_view Layout = "Default";
    /// The categories whose actions are listed, in this order: the gunner's first, then the
    /// mission's, the ones that hold everywhere and the campaign map's, so every key the game
    /// reads is on the page. The menu's own navigation ("UI") is left out.
    static constexpr std::string_view ListedCategories[] = {"Gunner Camera", "Mission", "Default",
                                                            "Campaign Map"};

    static void Describe(engine::Fields<MapControlsView>& f) {
        f.Base<engine::Behaviour>();
        f.Field("itemsRoot", &MapControlsView::itemsRoot);
        f.Field("itemTemplate", &MapControlsView::itemTemplate);
        f.Field("richTextControllerName", &MapControlsView::richTextControllerName);
        f.Field("panelStatus", &MapControlsView::panelStatus);
        f.Field("richTextStatus", &MapControlsView::richTextStatus);
        f.Field("buttonClose", &MapControlsView::buttonClose);
        f.Field("overrideSorting", &MapControlsView::overrideSorting);
    }
    static void Methods(engine::MethodTable<MapControlsView>& m) {
        m.Base<engine::Behaviour>();
        m.Method("Hide", &MapControlsView::Hide);
    }

    // Editor-set.
    engine::Ref<engine::RectTransform> itemsRoot;
    engine::Ref<MapControlsItem> itemTemplate;  ///< an inactive row, copied for each row
    engine::Ref<engine::TextLabel> richTextControllerName;
    engine::Ref<engine::RectTransform> panelStatus;
    engine::Ref<engine::TextLabel> richTextStatus;
    engine::Ref<engine::Button> buttonClose;
    bool overrideSorting = false;  ///< the page's canvas, when it has one, sorts above everything

    const std::vector<engine::Ref<MapControlsItem>>& items() const { return _items; }

    /// Deactivates the page.
    void Hide();

    /// What a person reads for a bound element: "Space", "Left Mouse Button", "A",
    /// "Right Trigger", "Left Stick X".
    static std::string ElementDisplayName(engine::ControllerType type, std::string_view element);
    /// The elements of `type` bound to the row (`action` in `range`), display names joined by
    /// " / " in map order; empty when nothing is bound.
    static std::string BoundElements(const engine::InputPlayer& player, engine::ControllerType type,
                                     std::string_view action, engine::AxisRange range, bool axisAction);

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    void InitializeUI();
    void CreateItem(const std::string& action, engine::AxisRange range, const std::string& label);
    void RedrawUI();

    std::vector<engine::Ref<MapControlsItem>> _items;
};

}  // namespace game
