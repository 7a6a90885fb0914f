#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputMapper.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/menus/MapControlsItem.h"

namespace engine {
class ControllerMap;
class InputPlayer;
}  // namespace engine

namespace game {

/// The controls page of the in-game menu: one row per action of the gunner's category (three
/// for an axis: the whole axis, its positive and its negative direction) with the element of
/// the first game controller bound to it, and the keys beside it for reference. Clicking a
/// row's value listens for the next element the player moves on the controller (every map off
/// meanwhile) and binds it there; closing the page saves the controller maps in the data folder.
class MapControlsView : public engine::Behaviour {
public:
    static constexpr std::string_view CategoryMission = "Mission";
    static constexpr std::string_view CategoryGunnerCamera = "Gunner Camera";
    static constexpr std::string_view Layout = "Default";
    /// The rule set that switches every map off while the page listens.
    static constexpr std::string_view TemporaryRuleSetTag = "MapControlsView Temporary";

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
    const engine::InputMapper& inputMapper() const { return _inputMapper; }
    int selectedControllerId() const { return _selectedControllerId; }

    /// Saves the controller maps, drops the temporary rule set and deactivates the page.
    void Hide();
    /// Rebinds row `index`, replacing the binding `actionElementMapToReplaceId` (-1: adds one).
    void OnInputFieldClicked(int index, int actionElementMapToReplaceId);

    /// What a person reads for a bound element: "Space", "Left Mouse Button", "A",
    /// "Right Trigger", "Left Stick X".
    static std::string ElementDisplayName(engine::ControllerType type, std::string_view element);
    /// The elements of `type` bound to the row (`action` in `range`), display names joined by
    /// " / " in map order; empty when nothing is bound.
    static std::string BoundElements(const engine::InputPlayer& player, engine::ControllerType type,
                                     std::string_view action, engine::AxisRange range, bool axisAction);
    /// Whether the page shows `binding` in the row of `range` (an axis action's whole axis, or
    /// a direction; a button action's one row is its positive one).
    static bool ShowsInRow(const engine::ActionElementMap& binding, engine::ControllerType type,
                           bool axisAction, engine::AxisRange range);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void EnsureInitialized(bool forceReinitialize);
    int GetFirstControllerId() const;
    const engine::Controller* controller() const;
    void InitializeUI();
    void CreateItem(engine::ControllerMap* map, const engine::InputAction& action, engine::AxisRange range,
                    const std::string& label);
    void RedrawUI();
    void ClearUI();
    void OnControllerChanged();
    void OnInputMapped();
    void OnStopped();
    void RemoveTemporaryRuleSetNow();
    engine::Routine StartListeningDelayed(int index, int actionElementMapToReplaceId);
    engine::Routine RemoveTemporaryRuleSet();

    engine::InputMapper _inputMapper;
    engine::InputPlayer* _player = nullptr;
    engine::ControllerMap* _controllerMapMission = nullptr;
    engine::ControllerMap* _controllerMapGunnerCamera = nullptr;
    std::vector<engine::Ref<MapControlsItem>> _items;
    int _selectedControllerId = -1;
    engine::ListenerId _connectedListener = 0, _disconnectedListener = 0;
    bool _subscribed = false;
};

/// The menu's button to the controls page: interactable only while a usable controller is
/// connected, since the page is worked with the controller.
class MapControlsButton : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MapControlsButton>& f) { f.Base<engine::Behaviour>(); }
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Button> _button;
};

}  // namespace game
