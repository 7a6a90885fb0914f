/*
 * Runs the campaign map from start-up to mission launch. OnCreate builds the planet and mission
 * lists and sets the locks, so it has to come before OnStart, which picks a planet and shows it.
 * From then on Step moves the glide, pulses the marker, refreshes the arrow buttons and reads
 * input. Navigate hides the overview and stores the glide's two ends; on landing, Step calls
 * ShowPlanetOverview, which fills the list and hands a mission to ShowMissionOverview.
 * _campaignMapState ties these together, while the chosen mission is not stored but read back from
 * the list's toggles.
 */
#include "game/ui/campaign/CampaignMapController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/InputMapping.h"
#include "engine/math/Mathf.h"
#include "engine/math/VectorMath.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/controls/JoystickController.h"
#include "game/shell/GameController.h"
#include "game/shell/foundation/Errors.h"
#include "game/ui/campaign/CampaignMapUnlockDetailsDialog.h"
#include "game/ui/kit/AutoSelectElement.h"
#include "game/ui/kit/GUIHelper.h"

namespace game {

// Null when the index has no planet behind it. The index starts at 0 even while _planets is empty,
// so the upper bound matters as much as the lower one.
Planet* CampaignMapController::selectedPlanet() const {
    if (_selectedPlanetIndex < 0 || _selectedPlanetIndex >= static_cast<int>(_planets.size())) return nullptr;
    return _planets[static_cast<size_t>(_selectedPlanetIndex)].get();
}

void CampaignMapController::OnCreate() {
    // Set before the set-up check below, so an inert map is reachable through `instance` too.
    instance = this;
    // 1. The planets with missions, left to right.
    if (planetsRoot)
        for (Planet* planet : planetsRoot->gameObject().GetComponentsInChildren<Planet>(true))
            if (!planet->missions().empty()) _planets.emplace_back(planet);
    // Navigation moves by index, so this order is what makes index + 1 the neighbour on the right.
    // The stable sort keeps planets with equal x in the order they were found.
    std::stable_sort(_planets.begin(), _planets.end(), [](const auto& a, const auto& b) {
        return a->transform().position().x < b->transform().position().x;
    });
    // Runs after the sort because the unlock rule counts through this flat list: the last mission
    // of one planet is followed directly by the first mission of the next one to the right. Null
    // entries are left out and take no index.
    for (const auto& planet : _planets)
        for (const auto& mission : planet->missions())
            if (mission) _allMissions.push_back(mission);
    if (contentRootGui) _overviewRootGuiFadeInOut = contentRootGui->gameObject().GetComponent<FadeInOut>();
    if (missionPlanetPositionIndicator) missionPlanetPositionIndicator->gameObject().SetActive(false);
    if (_planets.empty() || _allMissions.empty()) {
        engine::Log::Error("CampaignMapController: no planet with missions under 'planetsRoot'; the map is inert.",
                           &gameObject());
        // OnStart, Navigate and Step return early on this flag; OnStart and Navigate dereference
        // selectedPlanet() without a check of their own and rely on it.
        _inert = true;
        return;
    }
    // 2. Every mission up to one past the last completed one is open.
    int lastCompleted = -1;
    for (size_t i = 0; i < _allMissions.size(); ++i)
        if (const MissionDefinition* d = _allMissions[i]->missionDefinitionInstance(); d && d->completed)
            lastCompleted = static_cast<int>(i);
    // Index of the first locked mission. With missions 0 to 2 completed, lastCompleted is 2 and
    // the result 4, so 0 to 3 are open; with none completed it is 1 and only mission 0 is open. A
    // gap does not matter: completing mission 2 alone opens 0 and 1 as well.
    const int firstLocked = lastCompleted >= 0 ? lastCompleted + 2 : 1;
    for (size_t i = 0; i < _allMissions.size(); ++i) _allMissions[i]->SetIsLocked(static_cast<int>(i) >= firstLocked);
}

void CampaignMapController::OnStart() {
    if (_inert) return;
    // 3. The rightmost planet with an open mission, or the next one when its last is done.
    int i = -1;
    // Walks from the right and stops at the first hit, since `i < 0` ends the outer loop and the
    // break ends the inner one. It depends on the locks OnCreate has set.
    for (int p = static_cast<int>(_planets.size()) - 1; p >= 0 && i < 0; --p)
        for (const auto& mission : _planets[static_cast<size_t>(p)]->missions())
            if (mission && !mission->isLocked()) {
                i = p;
                break;
            }
    if (i < 0) i = std::max(static_cast<int>(_planets.size()) - 1, 0);
    if (i + 1 < static_cast<int>(_planets.size())) {
        const auto& missions = _planets[static_cast<size_t>(i)]->missions();
        const CampaignMapMission* last = missions.empty() ? nullptr : missions.back().get();
        const MissionDefinition* d = last ? const_cast<CampaignMapMission*>(last)->missionDefinitionInstance() : nullptr;
        if (d && d->completed) ++i;
    }
    // Has to be set before the camera is placed and the overview shown, as both go through
    // selectedPlanet().
    _selectedPlanetIndex = i;
    if (CampaignMapCamera* cam = campaignMapCamera.get(); cam && cam->owner())
        cam->owner()->SetPosition(GetCameraTarget(*selectedPlanet()));
    ShowPlanetOverview(selectedPlanet());
    if (buttonNavigateLeft) buttonNavigateLeft->onClick.AddListener([this] { Navigate(NavigationDirection::Left); });
    if (buttonNavigateRight) buttonNavigateRight->onClick.AddListener([this] { Navigate(NavigationDirection::Right); });
    if (missionOverviewGuiStartButton) missionOverviewGuiStartButton->onClick.AddListener([this] { OnStartButtonClicked(); });
}

// Keeps the owner's y and z and works out x alone, so the result does not depend on how far along
// x the owner already is. h is the height the camera sees at the planet's depth, and h * aspect
// the width. A quarter of that width to the right leaves the planet midway between left edge and
// centre: at distance 10, a 90 degree field of view and aspect 2, h is 20, the width 40 and the
// shift 10. Without an owner or a camera the planet's own position is returned.
engine::Vector3 CampaignMapController::GetCameraTarget(const Planet& planet) {
    const engine::Vector3 at = planet.transform().position();
    CampaignMapCamera* cam = campaignMapCamera.get();
    engine::Transform* owner = cam ? cam->owner() : nullptr;
    engine::Camera* camera = cam ? cam->camera() : nullptr;
    if (!owner || !camera) return at;
    const engine::Vector3 o = owner->position();
    const float d = std::abs(o.z - at.z);
    const float h = 2.0f * d * std::tan(camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    return {at.x + h * camera->aspect() * 0.25f, o.y, o.z};
}

// Refuses while a glide is running, so the index and the glide's ends cannot change under it, and
// refuses at either end of the row. The size is cast to int before 1 is taken off, so an empty
// list gives -1 instead of wrapping round.
bool CampaignMapController::CanNavigate(NavigationDirection direction) const {
    switch (direction) {
        case NavigationDirection::Left:
            return _campaignMapState != CampaignMapState::Navigating && _selectedPlanetIndex > 0;
        case NavigationDirection::Right:
            return _campaignMapState != CampaignMapState::Navigating &&
                   _selectedPlanetIndex < static_cast<int>(_planets.size()) - 1;
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    throw ArgumentOutOfRangeError("navigationDirection", static_cast<long long>(direction));
}

// CanNavigate has to be asked first: HidePlanetOverview already switches the state to Navigating,
// after which it would refuse. Its range check also guarantees that the planet exists on both
// sides of the index change.
void CampaignMapController::Navigate(NavigationDirection direction) {
    if (_inert || !CanNavigate(direction)) return;
    HidePlanetOverview();
    // Taken before the index changes, _endPosition after it. Both are kept after landing, because
    // ShowPlanetOverview reads the direction of travel from them.
    _startPosition = GetCameraTarget(*selectedPlanet());
    _selectedPlanetIndex += direction == NavigationDirection::Right ? 1 : -1;
    _endPosition = GetCameraTarget(*selectedPlanet());
    _campaignMapState = CampaignMapState::Navigating;
    _navigationStartTime = engine::Time::time();
    if (navigationDuration <= 0.0f) Step(false);  // lands at once
}

// Picks the mission to present: the first open one not yet completed, otherwise an open one chosen
// by the direction of arrival, otherwise none. The PlanetOverview state lasts only until
// ShowMissionOverview replaces it further down.
void CampaignMapController::ShowPlanetOverview(Planet* planet) {
    _campaignMapState = CampaignMapState::PlanetOverview;
    // The list must hold this planet's missions before ShowMissionOverview looks for the toggle to
    // turn on.
    if (MissionList* list = planetOverviewGuiMissionList.get()) list->SelectPlanet(planet);
    if (FadeInOut* fade = _overviewRootGuiFadeInOut.get()) fade->FadeIn(false);
    CampaignMapMission* show = nullptr;
    if (planet) {
        const auto& missions = planet->missions();
        for (const auto& m : missions)
            if (m && !m->isLocked() && !(m->missionDefinitionInstance() && m->missionDefinitionInstance()->completed)) {
                show = m.get();
                break;
            }
        if (!show) {
            // Arriving from the right selects the last open mission, arriving from the left the
            // first, so stepping through missions carries on across planets. On the first display
            // both positions are still zero, which counts as not leftwards.
            const bool leftwards = _startPosition.x > _endPosition.x;
            if (leftwards) {
                for (auto it = missions.rbegin(); it != missions.rend() && !show; ++it)
                    if (*it && !(*it)->isLocked()) show = it->get();
            } else {
                for (const auto& m : missions)
                    if (m && !m->isLocked()) {
                        show = m.get();
                        break;
                    }
            }
        }
    }
    ShowMissionOverview(show);
    // The description may have changed length: the scroll view takes it anew from its start.
    if (engine::ScrollRect* scroll = missionOverviewGuiDescriptionScrollRect.get()) {
        engine::RectTransform* viewport = scroll->viewport();
        scroll->SetViewport(nullptr);
        scroll->SetViewport(viewport);
    }
}

// Sets Navigating itself, so a caller has to start a glide as Navigate does; Step would otherwise
// work from the previous start time and positions.
void CampaignMapController::HidePlanetOverview() {
    _campaignMapState = CampaignMapState::Navigating;
    if (FadeInOut* fade = _overviewRootGuiFadeInOut.get()) fade->FadeOut(false);
    if (missionPlanetPositionIndicator) missionPlanetPositionIndicator->gameObject().SetActive(false);
}

// Brings toggles, texts, picture, start button and marker in line with one mission.
void CampaignMapController::ShowMissionOverview(CampaignMapMission* mission) {
    if (mission && mission->isLocked()) mission = nullptr;
    _campaignMapState = CampaignMapState::MissionOverview;
    if (MissionList* list = planetOverviewGuiMissionList.get()) {
        // Turning an item on calls back here with the same mission; the copy keeps this loop
        // whole whatever that call does.
        const std::vector<MissionList::MetaPtr> items = list->items() ? *list->items() : std::vector<MissionList::MetaPtr>{};
        for (const MissionList::MetaPtr& item : items) {
            engine::Toggle* toggle = item->itemInstance.get();
            if (!toggle) continue;
            const bool on = mission && MissionList::MissionOf(*item) == mission;
            // Items already in the wanted state are left alone, so the call that comes back for
            // the same mission does not switch them again.
            if (toggle->isOn() != on) {
                toggle->SetIsOn(on);
                AutoSelectElement::ForceSelectSelectable(toggle);
            }
        }
    }
    engine::Image* thumbnail = missionOverviewGuiThumbnailImage.get();
    const auto setText = [](const engine::Ref<RichTextTypeOut>& label, const std::string& text, bool animated) {
        if (label) label->SetText(text, animated);
    };
    if (!mission) {
        if (thumbnail) {
            thumbnail->SetEnabled(false);
            thumbnail->sprite.clear();
        }
        setText(missionOverviewGuiDescription, {}, false);
        setText(missionOverviewGuiObjectives, {}, false);
        setText(missionOverviewGuiUnlocks, {}, false);
        if (richTextShowUnlockDetailsDialog) richTextShowUnlockDetailsDialog->SetEnabled(false);
        if (missionOverviewGuiStartButton) missionOverviewGuiStartButton->gameObject().SetActive(false);
        if (missionPlanetPositionIndicator) missionPlanetPositionIndicator->gameObject().SetActive(false);
    } else {
        if (thumbnail) {
            thumbnail->sprite = mission->thumbnail;
            // An enabled image with no sprite name would have nothing to show, so a mission
            // without a thumbnail turns it off.
            thumbnail->SetEnabled(!mission->thumbnail.empty());
        }
        setText(missionOverviewGuiDescription, mission->missionDescription(), true);
        setText(missionOverviewGuiObjectives, mission->missionObjectives(), true);
        setText(missionOverviewGuiUnlocks, mission->missionUnlocks(), true);
        if (richTextShowUnlockDetailsDialog) {
            const MissionDefinition* d = mission->missionDefinitionInstance();
            // The hint needs both something to show, a gun or a tower, and a connected joystick.
            const bool rewards = d && (!d->gunUnlocks.empty() || !d->towerUnlocks.empty());
            richTextShowUnlockDetailsDialog->SetEnabled(rewards && JoystickController::IsAnyJoystickConnected());
        }
        if (missionOverviewGuiStartButton) missionOverviewGuiStartButton->gameObject().SetActive(true);
        UpdateMissionPlanetPositionIndicatorPosition(mission);
    }
    // Refreshes the marker's scale and the arrow buttons at once instead of on the next frame.
    // Input stays off because ReadInput can call this method: the same key press would be read
    // again within the frame. The state is no longer Navigating here, so this call cannot lead
    // back into ShowPlanetOverview.
    Step(false);
}

CampaignMapMission* CampaignMapController::GetSelectedMission(int* index) const {
    if (index) *index = -1;
    const MissionList* list = planetOverviewGuiMissionList.get();
    if (!list) return nullptr;
    // The first toggle that is on wins. The index is a position in the planet's list, not in
    // _allMissions, and fits ToggleAt and MissionAt.
    for (size_t i = 0; i < list->missionCount(); ++i)
        if (const engine::Toggle* toggle = list->ToggleAt(i); toggle && toggle->isOn()) {
            if (index) *index = static_cast<int>(i);
            return list->MissionAt(i);
        }
    return nullptr;
}

void CampaignMapController::UpdateMissionPlanetPositionIndicatorPosition(CampaignMapMission* mission) {
    engine::RectTransform* marker = missionPlanetPositionIndicator.get();
    CampaignMapCamera* cam = campaignMapCamera.get();
    if (!marker || !mission || !cam || !cam->camera()) return;
    const Planet* planet = mission->planet();
    // planetPosition is an offset in the planet's own space, so the marker follows the planet's
    // position, rotation and scale. Without a planet it is taken as a world position.
    const engine::Vector3 local(mission->planetPosition.x, mission->planetPosition.y, 0.0f);
    const engine::Vector3 world = planet ? planet->transform().TransformPoint(local) : local;
    const auto* canvas = marker->gameObject().GetComponentInParent<engine::Canvas>();
    const auto* canvasRect = canvas ? canvas->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (canvasRect) {
        // The marker's local position (from the canvas's pivot) is (x, y); rectangles are
        // placed by their anchored position, so it is written as one.
        const engine::Vector3 p = GUIHelper::WorldToCanvasPosition(*cam->camera(), *canvasRect, world);
        const engine::Vector2 size = canvasRect->size();
        // The point, as a fraction of the canvas, from which anchoredPosition is measured. With a
        // 1920 x 1080 canvas, its pivot at 0.5 and the marker anchored at the lower left corner, p
        // = (100, 50) becomes (1060, 590); with centred anchors nothing is added.
        const engine::Vector2 anchor = marker->anchorMin + (marker->anchorMax - marker->anchorMin) * marker->pivot;
        marker->anchoredPosition = engine::Vector2(p.x, p.y) + (canvasRect->pivot - anchor) * size;
    }
    marker->gameObject().SetActive(true);
}

void CampaignMapController::Step(bool readInput) {
    if (_inert) return;
    if (_campaignMapState == CampaignMapState::Navigating) {
        // Share of the glide that has passed: a start at 12.0 with a duration of 2 gives 0.25 at
        // 12.5. The zero case is split off to avoid a division by zero.
        const float t = navigationDuration > 0.0f
                            ? engine::Mathf::Clamp01((engine::Time::time() - _navigationStartTime) / navigationDuration)
                            : 1.0f;
        if (CampaignMapCamera* cam = campaignMapCamera.get(); cam && cam->owner())
            cam->owner()->SetPosition(
                engine::Lerp(_startPosition, _endPosition, engine::Mathf::Clamp01(navigationCurve.Evaluate(t))));
        // Comes after the camera has been moved, so the last position is applied before the
        // overview takes over and ends the Navigating state.
        if (t >= 1.0f) ShowPlanetOverview(selectedPlanet());
    }
    if (engine::RectTransform* marker = missionPlanetPositionIndicator.get();
        marker && marker->gameObject().activeSelf()) {
        // PingPong climbs from 0 to 1 in two seconds of game time and falls back in two more, so
        // the marker swings between scales 0.5 and 0.65 every four seconds.
        const float s =
            engine::Mathf::SmoothStep(0.5f, 0.65f, engine::Mathf::PingPong(engine::Time::time() * 0.5f, 1.0f));
        marker->transform().SetLocalScale({s, s, s});
    }
    // Each arrow shows only while its direction can be taken, so both vanish during a glide and
    // one is missing at each end of the row.
    if (buttonNavigateLeft) buttonNavigateLeft->gameObject().SetActive(CanNavigate(NavigationDirection::Left));
    if (buttonNavigateRight) buttonNavigateRight->gameObject().SetActive(CanNavigate(NavigationDirection::Right));
    if (readInput && !MenuOpen()) ReadInput();
}

// A missing link anywhere in the chain counts as a closed menu, so the map still takes input
// without a GameController.
bool CampaignMapController::MenuOpen() {
    const GameController* game = GameController::instance.get();
    const GameControllerRecurrent* recurrent = game ? game->recurrentInstance() : nullptr;
    const Menu* menu = recurrent ? recurrent->canvasMenuInstance() : nullptr;
    const engine::RectTransform* panel = menu ? menu->menuPanel() : nullptr;
    return panel && panel->gameObject().activeInHierarchy();
}

void CampaignMapController::ReadInput() {
    engine::InputPlayer& player = engine::InputMapping::Current().player();
    const engine::EventSystem* events = engine::EventSystem::current();
    const engine::GameObject* focus = events ? events->currentSelectedGameObject() : nullptr;
    int index = -1;
    CampaignMapMission* selected = GetSelectedMission(&index);
    MissionList* list = planetOverviewGuiMissionList.get();
    const bool listShown = list && list->gameObject().activeInHierarchy();
    engine::Button* start = missionOverviewGuiStartButton.get();
    // The axes count on the frame on which they leave their rest only.
    const float horizontal = player.GetAxis("UIHorizontal");
    if (horizontal != 0.0f && player.GetAxisTimeActive("UIHorizontal") == 0.0f) {
        // Left moves the focus from the start button back to the chosen mission's toggle. A
        // non-null `selected` means GetSelectedMission has set the index, so the cast cannot start
        // from -1.
        if (horizontal < 0.0f && start && focus == &start->gameObject() && listShown && selected) {
            if (engine::Toggle* toggle = list->ToggleAt(static_cast<size_t>(index))) toggle->Select();
        } else if (horizontal > 0.0f && focus && focus->GetComponent<engine::Toggle>() && start &&
                   start->gameObject().activeInHierarchy()) {
            start->Select();
        }
    }
    const float vertical = player.GetAxis("UIVertical");
    if (vertical != 0.0f && player.GetAxisTimeActive("UIVertical") == 0.0f && selected && listShown) {
        if (vertical < 0.0f) {
            // Down goes to the next mission, and from the last one on to the next planet: in a
            // list of three, index 2 gives 3 < 3, which is false, so Navigate runs. Up mirrors
            // this from index 0.
            if (index + 1 < static_cast<int>(list->missionCount()))
                ShowMissionOverview(list->MissionAt(static_cast<size_t>(index + 1)));
            else
                Navigate(NavigationDirection::Right);
        } else {
            if (index > 0)
                ShowMissionOverview(list->MissionAt(static_cast<size_t>(index - 1)));
            else
                Navigate(NavigationDirection::Left);
        }
    }
    if (player.GetButtonDown("Navigate To Previous Planet")) Navigate(NavigationDirection::Left);
    if (player.GetButtonDown("Navigate To Next Planet")) Navigate(NavigationDirection::Right);
    // Ignored while the dialog is already open, so a second press does not start it again.
    if (player.GetButtonDown("Show Mission Unlock Details"))
        if (const CampaignMapUnlockDetailsDialog* dialog = unlockDetailsDialog.get();
            !dialog || !dialog->isActiveAndEnabled())
            ShowMissionUnlocksDetails();
}

// Opens the dialog for a single reward: the first gun if there is one, otherwise the first tower.
// With neither, nothing opens.
void CampaignMapController::ShowMissionUnlocksDetails() {
    CampaignMapMission* mission = GetSelectedMission();
    const MissionDefinition* definition = mission ? mission->missionDefinitionTemplate.get() : nullptr;
    CampaignMapUnlockDetailsDialog* dialog = unlockDetailsDialog.get();
    if (!definition || !dialog) return;
    CampaignMapUnlockDetailsDialogArgs args;
    args.missionDefinition = const_cast<MissionDefinition*>(definition);
    if (!definition->gunUnlocks.empty())
        args.gunType = definition->gunUnlocks.front();
    else if (!definition->towerUnlocks.empty())
        args.towerType = definition->towerUnlocks.front();
    else
        return;
    dialog->Show(args);
}

void CampaignMapController::ShowMenu() {
    if (GameController* controller = GameController::instance.get()) controller->SetIsMenuOpen(true);
}

// Without a definition to name the scene, or a controller to load it, the error is logged and the
// map stays as it is.
void CampaignMapController::StartMission(CampaignMapMission* mission) {
    MissionDefinition* definition = mission ? mission->missionDefinitionInstance() : nullptr;
    GameController* controller = GameController::instance.get();
    if (!definition || !controller) {
        engine::Log::Error("StartMission: no mission definition or no application controller.", &gameObject());
        return;
    }
    controller->LoadScene(definition->sceneName, true, false);
}

void CampaignMapController::OnStartButtonClicked() {
    // Read from the toggles at the moment of the click, so the mission started is the one marked
    // in the list.
    CampaignMapMission* mission = GetSelectedMission();
    if (!mission) {
        engine::Log::Error("OnStartButtonClicked::selectedMission == null", &gameObject());
        return;
    }
    StartMission(mission);
}

}  // namespace game
