/*
 * Builds a whole campaign map in code and checks unlocking, the mission list, the glide between
 * planets, the camera target, the overview panel and the generated texts. The fixture's
 * constructor creates planets, missions and saved records, wires the controller while its object
 * is inactive, then activates it and runs one frame, so a test starts with the first view shown.
 * Tests then call the controller or a toggle, advance time in frames of 0.1 s and read results
 * through small accessors. The controller's static instance pointer is shared state, which the
 * fixture's destructor clears.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/RegisterGame.h"
#include "game/missions/Challenges.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/shell/PlayerProfile.h"
#include "game/ui/campaign/CampaignMapController.h"
#include "tests/support/ContentWorld.h"

using namespace game;
using engine::Vector3;

namespace {

// A campaign map built in code: planets from left to right (given in another order, to be
// sorted), each with its missions, a camera and its owner, the mission list with its item
// template, the overview labels, the arrows, the start button and the marker.
struct Map {
    // Declared first, so it is constructed before the other members and destroyed after them.
    test::ContentWorld cw;
    engine::GameObject* templates = nullptr;
    engine::Transform* planetsRoot = nullptr;
    std::vector<Planet*> planets;                 // left to right
    std::vector<CampaignMapMission*> missions;    // overall order
    CampaignMapController* map = nullptr;
    MissionList* list = nullptr;
    engine::Transform* owner = nullptr;

    // `perPlanet`: missions of each planet; `completed`: overall indices with a saved record
    // (and its star count).
    Map(std::vector<int> perPlanet, std::vector<std::pair<int, int>> completed = {},
        std::vector<std::string> expectedErrors = {},
        std::function<void(engine::GameObject&)> decorate = nullptr) {
        // The list and the first view are built inside this constructor, so a test that expects an
        // error from them must hand it in here; after the constructor returns it would be too
        // late.
        for (const std::string& e : expectedErrors) cw.log().ExpectError(e);
        engine::RegisterEngine(cw.types());
        RegisterGame(cw.types());
        // The list's pictures, which its items take their sizes from.
        for (const char* picture : {"mission_locked", "mission_bronze", "mission_silver", "mission_gold"}) {
            // The files come from the source tree's assets. They are written under textures/ui/
            // with .png, while the list below names the same pictures as "ui/mission_locked" and
            // so on.
            const std::string file = std::string("textures/ui/") + picture + ".png";
            std::ifstream in(std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets" / file, std::ios::binary);
            cw.Write(file, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        templates = engine::GameObject::Create("Templates");
        // Definitions, the list item and the column live under this inactive object, so they serve
        // as templates and do not run in the scene themselves.
        templates->SetActive(false);
        planetsRoot = &engine::GameObject::Create("Planets")->transform();
        int number = 1;
        // Sized up front because the loop below fills the slots from the last index down.
        planets.resize(perPlanet.size());
        // Created right to left: the map sorts them by x.
        for (int p = static_cast<int>(perPlanet.size()) - 1; p >= 0; --p) {
            auto* go = engine::GameObject::Create("Planet" + std::to_string(p), planetsRoot);
            // The spacing of 100 units is what the glide test measures: one planet to the left
            // moves the camera by 100 in x.
            go->transform().SetPosition(Vector3(100.0f * static_cast<float>(p), 0.0f, 0.0f));
            auto* planet = go->AddComponent<Planet>();
            planet->_planetName = "Planet " + std::to_string(p);
            planets[static_cast<size_t>(p)] = planet;
        }
        // Missions are numbered across planets. With {2, 2}, planet 0 gets numbers 1 and 2 and
        // planet 1 gets 3 and 4; the overall index used by the tests is the number minus one.
        for (size_t p = 0; p < perPlanet.size(); ++p)
            for (int m = 0; m < perPlanet[p]; ++m) {
                auto* definitionObject = engine::GameObject::Create("Definition_" + std::to_string(number),
                                                                    &templates->transform());
                auto* definition = definitionObject->AddComponent<MissionDefinition>();
                definition->uniqueId = "m" + std::to_string(number);
                definition->title = "Mission " + std::to_string(number);
                definition->number = number;
                definition->sceneName = "mission_" + std::to_string(number);
                // Runs after the definition's fields are set and before the mission that refers to
                // it exists, so extra objectives are already on the template when the mission gets
                // it.
                if (decorate) decorate(*definitionObject);
                auto* go = engine::GameObject::Create("Mission" + std::to_string(number), &planets[p]->transform());
                // Kept inactive until the definition, position and thumbnail are filled in, so
                // that activation finds a complete mission.
                go->SetActive(false);
                auto* mission = go->AddComponent<CampaignMapMission>();
                mission->missionDefinitionTemplate = definition;
                mission->planetPosition = {1.0f, 2.0f};
                mission->thumbnail = "ui/thumbnail_mission_01";
                go->SetActive(true);
                planets[p]->_missions.emplace_back(mission);
                missions.push_back(mission);
                ++number;
            }
        // The record goes on the mission's own definition instance, not on the template. It must
        // be in place before the map object is activated below, since the locks, the ratings and
        // the first view follow from it. For example {4, 2} marks the fifth mission as completed
        // with two stars.
        for (auto [index, stars] : completed) {
            MissionDefinition* d = missions[static_cast<size_t>(index)]->missionDefinitionInstance();
            d->completed = true;
            d->model = std::make_shared<CampaignMapMissionModel>(d->uniqueId);
            d->model->highestStarCount = stars;
        }
        auto* cameraObject = engine::GameObject::Create("CameraOwner");
        // The planets lie at y 0 and z 0, so the camera is 50 units in front of them and 10 above.
        // The camera target test computes with this distance and expects y and z to stay as they
        // are.
        cameraObject->transform().SetPosition(Vector3(0.0f, 10.0f, -50.0f));
        owner = &cameraObject->transform();
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        // Set by hand because the horizontal camera offset depends on the aspect; the expected
        // value in the camera target test uses the same 16 / 9.
        camera->SetAspect(16.0f / 9.0f);
        auto* mapCamera = cameraObject->AddComponent<CampaignMapCamera>();
        mapCamera->_owner = owner;

        auto* canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();
        const auto child = [&](const char* name) {
            auto* go = engine::GameObject::Create(name, &canvasObject->transform());
            go->AddComponent<engine::RectTransform>();
            return go;
        };
        auto* item = engine::GameObject::Create("Item", &templates->transform());
        // The item's size of 80 by 80 differs from the pictures' 64 by 64, so a test can tell
        // which of the two a plate took.
        item->AddComponent<engine::RectTransform>()->sizeDelta = {80.0f, 80.0f};
        auto* toggle = item->AddComponent<engine::Toggle>();
        auto* plate = engine::GameObject::Create("Plate", &item->transform());
        plate->AddComponent<engine::RectTransform>();
        // The toggle's graphic sits on a child, not on the item itself. The sprite accessor relies
        // on it being an Image.
        toggle->targetGraphic = plate->AddComponent<engine::Image>();
        auto* label = engine::GameObject::Create("Number", &item->transform());
        label->AddComponent<engine::RectTransform>();
        label->AddComponent<engine::TextLabel>();
        auto* column = engine::GameObject::Create("Column", &templates->transform());
        column->AddComponent<engine::RectTransform>();
        auto* listObject = child("MissionList");
        list = listObject->AddComponent<MissionList>();
        list->contentLayoutGroupTemplate = column->AddComponent<engine::VerticalLayoutGroup>();
        list->itemTemplate = toggle;
        list->lockedSprite = "ui/mission_locked";
        list->bronzeSprite = "ui/mission_bronze";
        list->silverSprite = "ui/mission_silver";
        list->goldSprite = "ui/mission_gold";

        auto* mapObject = engine::GameObject::Create("CampaignMap");
        // The controller's references are assigned while the object is inactive; activating it any
        // earlier would start the map with empty fields.
        mapObject->SetActive(false);
        map = mapObject->AddComponent<CampaignMapController>();
        map->campaignMapCamera = mapCamera;
        map->planetsRoot = planetsRoot;
        map->planetOverviewGuiMissionList = list;
        map->buttonNavigateLeft = child("Left")->AddComponent<engine::Button>();
        map->buttonNavigateRight = child("Right")->AddComponent<engine::Button>();
        map->missionOverviewGuiStartButton = child("Start")->AddComponent<engine::Button>();
        map->missionOverviewGuiThumbnailImage = child("Thumbnail")->AddComponent<engine::Image>();
        // The label is added before the type-out component on the same object, which is where the
        // typed text is shown.
        const auto typed = [&](const char* name) {
            auto* go = child(name);
            go->AddComponent<engine::TextLabel>();
            return go->AddComponent<RichTextTypeOut>();
        };
        map->missionOverviewGuiDescription = typed("Description");
        map->missionOverviewGuiObjectives = typed("Objectives");
        map->missionOverviewGuiUnlocks = typed("Unlocks");
        map->missionPlanetPositionIndicator = child("Marker")->GetComponent<engine::RectTransform>();
        mapObject->SetActive(true);
        cw.tw().Frame(0.1);  // the map's start: the first view
    }
    // The static pointer outlives the fixture. Clearing it keeps a later map, such as the next
    // case of a loop, from starting with a pointer left by this one.
    ~Map() { CampaignMapController::instance = nullptr; }

    // Gives the locks in overall order, so that a test compares the whole campaign with one
    // expected vector.
    std::vector<bool> locks() const {
        std::vector<bool> out;
        for (const CampaignMapMission* m : missions) out.push_back(m->isLocked());
        return out;
    }
    // Returns -1 for a null pointer as well as for a foreign mission, because the list holds no
    // null. The tests read -1 as "nothing selected".
    int Index(const CampaignMapMission* m) const {
        for (size_t i = 0; i < missions.size(); ++i)
            if (missions[i] == m) return static_cast<int>(i);
        return -1;
    }
    int selected() const { return Index(map->GetSelectedMission()); }
    // Reads the object's own flag, without regard to whether a parent is inactive.
    bool active(const engine::Component* c) const { return c->gameObject().activeSelf(); }
    engine::Toggle& toggle(size_t i) const { return *list->ToggleAt(i); }
    const std::string& sprite(size_t i) const {
        // The cast is unchecked and holds because the item template above uses an Image as the
        // toggle's graphic.
        return static_cast<engine::Image*>(list->ToggleAt(i)->targetGraphic.get())->sprite;
    }
    // Returns the full text of the label even while it is still being typed out, so a test can
    // compare it right after a selection.
    static const std::string& text(const engine::Ref<RichTextTypeOut>& label) { return label->richText()->text; }
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest frame count, so a product such as 5.999 still gives 6
        // frames instead of 5.
        for (int i = 0; i < static_cast<int>(s * 10.0 + 0.5); ++i) cw.tw().Frame(0.1);
    }
};

// Missions are open up to one past the last completed one, even if earlier ones were skipped. With
// {3, 3, 2} and indices 1 and 4 completed, 0 to 5 are open and 6 and 7 locked. The view goes to
// the planet that holds index 5, and there to its first mission without a record, index 3.
TEST(CampaignMap, MissionsUnlockOneAfterAnotherAndTheFirstViewFollows) {
    struct Case {
        const char* name;
        std::vector<int> planets;
        std::vector<std::pair<int, int>> completed;
        std::vector<bool> locked;
        int planet;    // in view
        int selected;  // overall mission index
    };
    const Case cases[] = {
        {"fresh profile: only the first mission is open", {2, 2}, {}, {false, true, true, true}, 0, 0},
        {"one past the last completed one", {3, 3, 2}, {{1, 1}, {4, 2}}, {false, false, false, false, false, false,
                                                                          true, true}, 1, 3},
        {"nothing locked when one past reaches the end", {3, 3}, {{4, 1}}, {false, false, false, false, false, false},
         1, 3},
        {"a finished planet leads to the next one", {2, 2}, {{0, 1}, {1, 3}}, {false, false, false, true}, 1, 2},
        {"all done: the first open mission of the last planet", {1, 1}, {{0, 1}, {1, 1}}, {false, false}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh map for each case, destroyed at the end of the iteration, so no record or
        // selection carries over.
        Map m(c.planets, c.completed);
        EXPECT_EQ(m.locks(), c.locked);
        EXPECT_EQ(m.map->selectedPlanetIndex(), c.planet);
        EXPECT_EQ(m.selected(), c.selected);
        EXPECT_EQ(m.map->campaignMapState(), CampaignMapState::MissionOverview);
    }
}

TEST(CampaignMap, TheListShowsLocksRatingsAndNumbers) {
    // Covers the states a list entry can show: one, two and three stars at indices 0 to 2, open
    // but not completed at 3, and locked at 4.
    Map m({5}, {{0, 1}, {1, 2}, {2, 3}});
    ASSERT_EQ(m.list->missionCount(), 5u);
    EXPECT_EQ(m.list->contentLayoutGroupInstance()->transform().childCount(), 5) << "under the list's column";
    EXPECT_EQ(m.sprite(0), "ui/mission_bronze");
    EXPECT_EQ(m.sprite(1), "ui/mission_silver");
    EXPECT_EQ(m.sprite(2), "ui/mission_gold");
    EXPECT_EQ(m.sprite(3), "") << "an open mission keeps the template's picture";
    EXPECT_EQ(m.sprite(4), "ui/mission_locked");
    // The plate is given no size in the fixture, so 64 by 64 can only come from the picture that
    // was assigned.
    EXPECT_EQ(m.list->ToggleAt(0)->targetGraphic->gameObject().GetComponent<engine::RectTransform>()->sizeDelta,
              engine::Vector2(64.0f, 64.0f))
        << "the picture's own size";
    EXPECT_FALSE(m.toggle(4).interactable);
    auto* number = m.toggle(4).gameObject().GetComponentInChildren<engine::TextLabel>(true);
    EXPECT_FALSE(number->enabled()) << "a locked mission hides its number";
    EXPECT_EQ(m.toggle(3).gameObject().GetComponentInChildren<engine::TextLabel>(true)->text, "4");
    EXPECT_EQ(m.list->MissionAt(3), m.missions[3]);
    // An index just past the end yields null, so callers may probe without checking the count
    // first.
    EXPECT_EQ(m.list->MissionAt(5), nullptr);
}

// Ratings have pictures for 1 to 3 stars. Zero and four lie just outside on either side and have
// different messages, and both leave the sprite empty. The message names the mission's object, not
// its title.
TEST(CampaignMap, ACompletedMissionWithoutAStarRatingIsLoggedAndKeepsTheTemplatesPicture) {
    Map zero({2}, {{0, 0}}, {"Mission 'Mission1' is completed with zero star rating."});
    EXPECT_EQ(zero.sprite(0), "");
    Map four({2}, {{0, 4}}, {"Mission 'Mission1' unhandled star count of '4'."});
    EXPECT_EQ(four.sprite(0), "");
}

TEST(CampaignMap, GlidesBetweenPlanetsWithTheArrowsHiddenAtTheEndsAndDuringTheGlide) {
    // With every mission completed the first view is the last planet, which leaves two planets to
    // glide across.
    Map m({1, 1, 1}, {{0, 1}, {1, 1}, {2, 1}});
    EXPECT_EQ(m.map->selectedPlanetIndex(), 2);
    EXPECT_TRUE(m.active(m.map->buttonNavigateLeft.get()));
    EXPECT_FALSE(m.active(m.map->buttonNavigateRight.get())) << "the last planet";
    // A copy of the position, so it keeps the starting point while the owner moves.
    const Vector3 from = m.owner->position();
    m.map->Navigate(NavigationDirection::Right);
    EXPECT_EQ(m.map->selectedPlanetIndex(), 2) << "nothing to the right";
    m.map->Navigate(NavigationDirection::Left);
    EXPECT_EQ(m.map->campaignMapState(), CampaignMapState::Navigating);
    // The state changes within the call, but the arrows and the marker are looked at after a frame
    // has run.
    m.cw.tw().Frame(0.1);
    EXPECT_FALSE(m.active(m.map->buttonNavigateLeft.get()));
    EXPECT_FALSE(m.active(m.map->buttonNavigateRight.get()));
    EXPECT_FALSE(m.active(m.map->missionPlanetPositionIndicator.get()));
    // Together with the frame above this makes 0.5 s of the glide, so x should have moved by 50 of
    // the 100 units.
    m.Seconds(0.4);
    EXPECT_NEAR(m.owner->position().x, from.x - 50.0f, 1.0f) << "half way after half the second";
    // Brings the total to 1.1 s, one frame more than the glide lasts, so the landing has happened
    // for certain.
    m.Seconds(0.6);
    EXPECT_EQ(m.map->campaignMapState(), CampaignMapState::MissionOverview);
    EXPECT_NEAR(m.owner->position().x, from.x - 100.0f, 1e-3);
    EXPECT_EQ(m.selected(), 1) << "arrived from the right with all done: its last open mission";
    EXPECT_TRUE(m.active(m.map->buttonNavigateRight.get()));

    m.map->navigationDuration = 0.0f;
    // No frame is run after this call: the state, the planet index and the left arrow must be
    // right when it returns.
    m.map->Navigate(NavigationDirection::Left);
    EXPECT_EQ(m.map->campaignMapState(), CampaignMapState::MissionOverview) << "a duration of 0 lands at once";
    EXPECT_EQ(m.map->selectedPlanetIndex(), 0);
    EXPECT_FALSE(m.active(m.map->buttonNavigateLeft.get()));
}

TEST(CampaignMap, TheCameraTargetPutsThePlanetHalfWayToTheLeftEdge) {
    // The single planet stands at x 0, so the target's x is the offset itself.
    Map m({1});
    // d = 50, h = 2 * 50 * tan(30 degrees), a = 16 / 9: offset = h * a / 4.
    const float h = 2.0f * 50.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    const Vector3 target = m.map->GetCameraTarget(*m.planets[0]);
    // The visible height is about 57.74 and the width about 102.64. Half way from the centre to
    // the left edge is a quarter of the width, so the camera moves right by about 25.66 and the
    // planet appears left of the centre.
    EXPECT_NEAR(target.x, h * 16.0f / 9.0f * 0.25f, 1e-3);
    EXPECT_FLOAT_EQ(target.y, 10.0f);
    EXPECT_FLOAT_EQ(target.z, -50.0f);
    EXPECT_NEAR(m.owner->position().x, target.x, 1e-3) << "placed there at once on the first view";
}

TEST(CampaignMap, ALockedMissionShowsTheEmptyOverview) {
    Map m({3});
    // These checks establish that the button, the marker and the text were there before, so that
    // their absence below is due to the locked mission.
    EXPECT_TRUE(m.active(m.map->missionOverviewGuiStartButton.get()));
    EXPECT_TRUE(m.active(m.map->missionPlanetPositionIndicator.get()));
    EXPECT_FALSE(m.text(m.map->missionOverviewGuiDescription).empty());
    // Called directly because a locked mission's toggle is not interactable and could not be
    // clicked.
    m.map->ShowMissionOverview(m.missions[2]);
    EXPECT_EQ(m.selected(), -1) << "no toggle on";
    EXPECT_FALSE(m.map->missionOverviewGuiThumbnailImage->enabled());
    EXPECT_EQ(m.text(m.map->missionOverviewGuiDescription), "");
    EXPECT_EQ(m.text(m.map->missionOverviewGuiObjectives), "");
    EXPECT_FALSE(m.map->missionOverviewGuiDescription->isTyping()) << "set at once";
    EXPECT_FALSE(m.active(m.map->missionOverviewGuiStartButton.get()));
    EXPECT_FALSE(m.active(m.map->missionPlanetPositionIndicator.get()));
    // The start button is hidden now, so its handler is called by hand. With no mission selected
    // it reports this error, which has to be announced before the call.
    m.cw.log().ExpectError("OnStartButtonClicked::selectedMission == null");
    m.map->OnStartButtonClicked();
}

TEST(CampaignMap, ClickingAToggleShowsItsMissionAndTheMarkerPulses) {
    // With index 0 completed, index 1 opens and is the first view's choice. Index 0 stays open, so
    // its toggle can be switched on to change the selection.
    Map m({3}, {{0, 1}});
    EXPECT_EQ(m.selected(), 1);
    m.toggle(0).SetIsOn(true);
    EXPECT_EQ(m.selected(), 0);
    EXPECT_EQ(m.text(m.map->missionOverviewGuiDescription), m.missions[0]->missionDescription());
    EXPECT_TRUE(m.map->missionOverviewGuiDescription->isTyping()) << "typed out";
    for (size_t i = 0; i < m.list->missionCount(); ++i)
        EXPECT_EQ(m.toggle(i).isOn(), m.list->MissionAt(i) == m.missions[0]) << "one toggle on";
    // Both start outside the pulse's range of 0.5 to 0.65, on the wrong side, so the first sample
    // replaces them.
    float low = 1.0f, high = 0.0f;
    // Samples 4.5 s of the pulse. A sample every 0.1 s may miss the exact turning points, hence
    // the tolerance of 0.01 below.
    for (int i = 0; i < 45; ++i) {
        m.cw.tw().Frame(0.1);
        const float s = m.map->missionPlanetPositionIndicator->transform().localScale().x;
        low = std::min(low, s);
        high = std::max(high, s);
    }
    EXPECT_NEAR(low, 0.5f, 0.01f);
    EXPECT_NEAR(high, 0.65f, 0.01f);
}

TEST(CampaignMap, TheMissionTextsAndTheirDrawsAreTheSameOnEveryRun) {
    // The tower name is derived from the given name alone: the same input repeats it, another
    // input changes it, and an empty input gives an empty result. The pattern accepts a form such
    // as "K12-b345.67".
    const std::string name = CampaignMapMission::MakeTowerName("MissionDefinition_mission_01");
    EXPECT_TRUE(std::regex_match(name, std::regex("[A-Z][0-9]{2}-[a-z][0-9]{3}\\.[0-9]{2}"))) << name;
    EXPECT_EQ(CampaignMapMission::MakeTowerName("MissionDefinition_mission_01"), name);
    EXPECT_NE(CampaignMapMission::MakeTowerName("MissionDefinition_mission_02"), name);
    EXPECT_EQ(CampaignMapMission::MakeTowerName(""), "");
    // Collects the times of five names. More than one distinct value shows that the time depends
    // on the name and is not a constant; the pattern limits it to 07:00 up to 15:59.
    std::set<std::string> times;
    for (const char* n : {"a", "b", "c", "d", "MissionDefinition_mission_01"}) {
        const std::string t = CampaignMapMission::MakeMissionTime(n);
        ASSERT_TRUE(std::regex_match(t, std::regex("(0[7-9]|1[0-5]):[0-5][0-9]"))) << t;
        EXPECT_EQ(CampaignMapMission::MakeMissionTime(n), t);
        times.insert(t);
    }
    EXPECT_GT(times.size(), 1u);
    // The generator's next draw is the one it would have made without the map.
    engine::Random::InitState(1234);
    const uint32_t expected = engine::Random::NextUInt();
    engine::Random::InitState(1234);
    CampaignMapMission::MakeTowerName("MissionDefinition_mission_01");
    CampaignMapMission::MakeMissionTime("MissionDefinition_mission_01");
    EXPECT_EQ(engine::Random::NextUInt(), expected);
    // An empty string leaves the 32-bit FNV-1a offset basis untouched. The one-letter case fixes
    // the order of the steps, xor before multiply, which the empty case cannot show.
    EXPECT_EQ(CampaignMapMission::Fnv1a(""), 2166136261u);
    EXPECT_EQ(CampaignMapMission::Fnv1a("a"), 0xe40c292cu);
}

TEST(CampaignMap, TheOverviewTexts) {
    // The wave count is worded by its number; a mission without rewards has no rewards heading.
    const struct {
        size_t waves;
        const char* assignment;
    } cases[] = {{1, "Clear 1 wave"}, {2, "Clear 2 waves"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assignment);
        Map m({1}, {}, {}, [&](engine::GameObject& definition) {
            // The challenge is added before the assignment, yet the expected text lists
            // assignments first, so the grouping follows the optional flag and not the order of
            // the components.
            definition.AddComponent<MaxMovesObjective>()->optional = true;
            definition.AddComponent<ClearAllWavesObjective>()->waves.resize(c.waves);
        });
        CampaignMapMission* mission = m.missions[0];
        // The time and the tower name are drawn from the definition object's name, "Definition_1",
        // and not from its title or unique id.
        const std::string time = CampaignMapMission::MakeMissionTime("Definition_1");
        EXPECT_EQ(mission->missionDescription(), "<b>MISSION</b>\nMission 1\n<b>TIME</b>\nDay 1 - " + time +
                                                     "\n<b>LOCATION</b>\nPlanet 0\n<b>IDENTIFICATION</b>\n" +
                                                     CampaignMapMission::MakeTowerName("Definition_1"));
        EXPECT_EQ(mission->missionObjectives(),
                  std::string("<b>ASSIGNMENTS</b>\n") + c.assignment + "\n\n<b>CHALLENGES</b>\nDon't move");
        EXPECT_EQ(mission->missionUnlocks(), "");
    }
}

}  // namespace
