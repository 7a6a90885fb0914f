// The first mission played as a person plays it, from the campaign map, by the scripts that
// tests/tools/RecordByHand.cpp wrote: mouse moves, clicks, the wheel and keys at the places the
// picture shows, nothing pressed or called by name. Played from an empty data folder at
// 1280 x 720 with every frame's picture drawn as a window draws it, and looked at on the way: at
// twelve moments from the map to the map again no picture is mostly one colour, the preparation
// shows the ground in its own colour, the start-wave button and the options stand where they are
// laid out; at the end the mission is won, the player's own gun has killed, and the win is saved.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/platform/Paths.h"
#include "engine/present/Presenter.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/CameraZoomWithLevels.h"
#include "game/camera/GunnerCamera.h"
#include "game/combat/TowerSpawnerMenu.h"
#include "game/combat/WeaponSelector.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/missions/MissionController.h"
#include "game/missions/Statistics.h"
#include "game/missions/TutorialController.h"
#include "game/shell/GameController.h"
#include "game/shell/GameControllerRecurrent.h"
#include "game/shell/PlayerProfile.h"
#include "game/ui/hud/HorizontalDragMenu.h"
#include "game/ui/hud/ObjectivesOverview.h"
#include "game/ui/hud/WaveCompletedAnimation.h"
#include "game/ui/menus/Menu.h"
#include "game/ui/menus/MissionStatePresenter.h"
#include "tests/game/ui/ShippedGameRun.h"

using namespace game;

namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(GUNWARD_SOURCE_DIR) / "tests/scripts";

struct Rgb {
    int r = 0, g = 0, b = 0;
    int DistanceTo(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

Rgb Of(const engine::Color& c) {
    return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
            static_cast<int>(c.b * 255.0f + 0.5f)};
}

/// The shipped game booted to the map with a script playing, drawn every frame by a presenter
/// in a hidden 1280 x 720 window, as the window runner draws it.
class DrawnRun {
public:
    explicit DrawnRun(const fs::path& script) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::PresenterOptions options;
        options.visible = false;
        std::string error;
        _presenter = engine::Presenter::Open(options, error);
        EXPECT_TRUE(_presenter) << error;
        _run = std::make_unique<test::ShippedGameRun>(script);
    }
    test::ShippedGameRun& run() { return *_run; }
    bool failed() const { return !_run->script || _run->script->failed(); }

    void Frame() {
        _presenter->PumpEvents(_run->cw.world());  // the window's size, as a window run takes it
        _run->cw.tw().Frame();
    }
    void Draw() {
        _presenter->Draw(_run->cw.world());
        _presenter->ReadPixels(_rgba, _w, _h);
    }
    /// The pixel at (x, y) from the bottom left.
    Rgb At(int x, int y) const {
        const size_t i =
            (static_cast<size_t>(_h - 1 - y) * static_cast<size_t>(_w) + static_cast<size_t>(x)) * 4;
        return {_rgba[i], _rgba[i + 1], _rgba[i + 2]};
    }
    /// The share of the picture taken by its most frequent colour.
    double LargestColourShare() const {
        std::unordered_map<uint32_t, int> counts;
        int most = 0;
        for (size_t i = 0; i + 3 < _rgba.size(); i += 4) {
            const uint32_t key = (uint32_t{_rgba[i]} << 16) | (uint32_t{_rgba[i + 1]} << 8) | _rgba[i + 2];
            most = std::max(most, ++counts[key]);
        }
        return static_cast<double>(most) / (static_cast<double>(_w) * _h);
    }
    /// The drawn colour in the middle of the lower band of `graphic`'s rectangle (under a label).
    Rgb InLowerBand(const engine::Graphic& graphic) const {
        const engine::Rect r = graphic.gameObject().GetComponent<engine::RectTransform>()->screenRect();
        return At(static_cast<int>(r.x + r.width * 0.5f), static_cast<int>(r.y + r.height * 0.2f));
    }
    int width() const { return _w; }

private:
    std::unique_ptr<engine::Presenter> _presenter;
    std::unique_ptr<test::ShippedGameRun> _run;
    std::vector<uint8_t> _rgba;
    int _w = 0, _h = 0;
};

engine::GameObject* FindNamed(engine::Transform& root, const std::string& name) {
    if (root.gameObject().name == name) return &root.gameObject();
    for (int i = 0; i < root.childCount(); ++i)
        if (engine::GameObject* found = FindNamed(*root.GetChild(i), name)) return found;
    return nullptr;
}

// What the moments read of the game.
bool OnScene(const char* name) {
    return engine::SceneManager::GetActiveScene().name() == name && GameController::instance &&
           !GameController::instance->isLoadingScene();
}
MissionController* Mission() {
    return OnScene("mission_01") ? MissionController::instance.get() : nullptr;
}
TutorialController* Tutorial() {
    GameControllerRecurrent* r =
        GameController::instance ? GameController::instance->recurrentInstance() : nullptr;
    return r ? r->tutorialControllerInstance() : nullptr;
}
Menu* MenuShown() {
    GameControllerRecurrent* r =
        GameController::instance ? GameController::instance->recurrentInstance() : nullptr;
    Menu* menu = r ? r->canvasMenuInstance() : nullptr;
    return menu && menu->gameObject().activeInHierarchy() ? menu : nullptr;
}
bool BuildMenuShown() {
    engine::GameObject* menu = engine::FindObjectAtPath("BuildMenu");
    return menu && menu->activeInHierarchy();
}
bool InGunnerView() {
    CameraNavigator* navigator = CameraNavigator::instance.get();
    GunnerCamera* gunner = navigator ? navigator->gunnerCameraInstance() : nullptr;
    return gunner && gunner->camera() && navigator->currentCamera() == gunner->camera();
}
int WaveIndex() {
    MissionController* m = Mission();
    auto* waves = m ? m->missionDefinition->gameObject().GetComponent<ClearAllWavesObjective>() : nullptr;
    return waves ? waves->currentWaveIndex() : -1;
}
bool BannerShown() {
    MissionController* m = Mission();
    auto* waves = m ? m->missionDefinition->gameObject().GetComponent<ClearAllWavesObjective>() : nullptr;
    return waves && waves->waveCompletedAnimation && waves->waveCompletedAnimation->isShown();
}
bool EndPanelShown() {
    MissionController* m = Mission();
    return m && m->missionStatePresenter && m->missionStatePresenter->shown();
}

struct Moment {
    const char* name;
    std::function<bool()> when;  ///< the picture is taken once this has held for 20 frames
    std::function<void(DrawnRun&)> look;
};

constexpr double kMostOneColour = 0.6;

TEST(ByHand, TheFirstMissionFromTheMapWithTheMouseAndTheKeysToItsWinAndBack) {
    DrawnRun drawn(kScripts / "start_scene_mission_01_by_hand.json");
    ASSERT_FALSE(drawn.failed());
    bool menuSeen = false, buildMenuSeen = false, onMapAgain = false;
    const Rgb fog = Of(engine::Color{0.55f, 0.64f, 0.72f, 1.0f});  // the loading scene's
    const std::vector<Moment> moments = {
        {"the map", [] { return OnScene("start_scene"); }, nullptr},
        {"the tutorial", [] { return Tutorial() && Tutorial()->isShown(); }, nullptr},
        {"the preparation",
         [] {
             MissionController* m = Mission();
             return m && m->missionStage == MissionStage::Preparation &&
                    !(Tutorial() && Tutorial()->isShown()) && !BuildMenuShown();
         },
         [&](DrawnRun& d) {
             // The ground below the build points, in its own colours: neither the fog's nor one flat colour.
             const Rgb ground = d.At(640, 160);
             EXPECT_GT(ground.DistanceTo(fog), 40) << "the ground is the fog's colour";
             auto* button = engine::FindObjectAtPath("CanvasStage1/StartWaveButton");
             ASSERT_NE(button, nullptr);
             auto* image = button->GetComponent<engine::Image>();
             ASSERT_NE(image, nullptr);
             EXPECT_LT(d.InLowerBand(*image).DistanceTo(Of(image->color)), 60)
                 << "the start-wave button's colour";
         }},
        {"the build menu",
         [&] { return buildMenuSeen = buildMenuSeen || BuildMenuShown(), BuildMenuShown(); }, nullptr},
        {"after the build menu", [&] { return buildMenuSeen && !BuildMenuShown() && Mission(); }, nullptr},
        {"the conflict", [] { return InGunnerView(); }, nullptr},
        {"the menu open", [&] { return menuSeen = MenuShown() != nullptr; },
         [&](DrawnRun& d) {
             Menu* menu = MenuShown();
             ASSERT_NE(menu, nullptr);
             engine::GameObject* fill = FindNamed(menu->transform(), "Fill");
             ASSERT_NE(fill, nullptr) << "the options' volume slider";
             auto* image = fill->GetComponent<engine::Image>();
             EXPECT_LT(d.InLowerBand(*image).DistanceTo(Of(image->color)), 60)
                 << "the options' slider where it stands";
         }},
        {"the menu closed", [&] { return menuSeen && !MenuShown() && InGunnerView(); }, nullptr},
        {"the wave-cleared banner", [] { return BannerShown(); }, nullptr},
        {"the second wave", [] { return WaveIndex() == 1 && InGunnerView() && !BannerShown(); }, nullptr},
        {"the end panel", [] { return EndPanelShown(); }, nullptr},
        {"the map again", [&] { return onMapAgain = OnScene("start_scene"); }, nullptr},
    };

    size_t next = 0;
    int held = 0;
    int playerKills = -1;
    MissionState outcome = MissionState::Unresolved;
    for (int frame = 0; frame < 12000 && next < moments.size(); ++frame) {
        drawn.Frame();
        ASSERT_FALSE(drawn.failed()) << drawn.run().script->error();
        if (MissionController* m = Mission()) {
            outcome = m->missionState;
            playerKills =
                static_cast<int>(m->statistics()->gunKills.GetGunKillsByGunType(GunType::RocketPrimary));
        }
        held = moments[next].when() ? held + 1 : 0;
        if (held < 20) continue;
        SCOPED_TRACE(std::string(moments[next].name) + " at frame " +
                     std::to_string(engine::Time::frameCount()));
        drawn.Draw();
        ASSERT_EQ(drawn.width(), 1280);
        EXPECT_LE(drawn.LargestColourShare(), kMostOneColour) << "mostly one colour";
        if (moments[next].look) moments[next].look(drawn);
        ++next;
        held = 0;
    }
    ASSERT_EQ(next, moments.size()) << "never came to " << moments[std::min(next, moments.size() - 1)].name;
    EXPECT_EQ(outcome, MissionState::Victory);
    // The rockets are the player's tower's alone: their kills are the player's own.
    EXPECT_GE(playerKills, 3) << "kills by the player's rockets";
    PlayerProfile* profile = GameController::instance->playerProfile.get();
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->missions.ContainsKey("mission_01")) << "the win's record";
    EXPECT_TRUE(fs::exists(engine::Paths::persistentDataPath() / "savedGame.pp"));
}

// The same mission with the keyboard alone once the towers stand: Return starts each wave, the
// arrows of A, D, W and S aim, Space fires, Z zooms, 1 and 2 pick the gun, Tab opens and shuts the
// objectives, Escape opens and shuts the menu. Nothing but keys is played while a wave runs.
TEST(ByHand, TheFirstMissionWithTheKeyboardAloneOnceTheTowersStand) {
    const fs::path file = kScripts / "mission_01_by_hand_keys.json";
    DrawnRun drawn(file);
    ASSERT_FALSE(drawn.failed());
    auto steps = engine::InputScript::Load(file);
    ASSERT_TRUE(steps.ok()) << steps.error().ToString();
    std::vector<bool> conflictFrames(20000, false);
    std::set<int> zooms, weapons;
    bool objectivesOpened = false, objectivesShutAgain = false, menuOpened = false, menuShutAgain = false;
    int wavesStarted = 0, playerKills = 0;
    bool wasConflict = false;
    MissionState outcome = MissionState::Unresolved;
    for (int frame = 0; frame < 12000 && !(outcome != MissionState::Unresolved && OnScene("start_scene"));
         ++frame) {
        drawn.Frame();
        ASSERT_FALSE(drawn.failed()) << drawn.run().script->error();
        MissionController* m = Mission();
        if (!m) continue;
        outcome = m->missionState;
        playerKills =
            static_cast<int>(m->statistics()->gunKills.GetGunKillsByGunType(GunType::RocketPrimary));
        const bool conflict =
            m->missionStage == MissionStage::Conflict && outcome == MissionState::Unresolved;
        if (conflict && !wasConflict) ++wavesStarted;
        wasConflict = conflict;
        if (!conflict) continue;
        conflictFrames[static_cast<size_t>(engine::Time::frameCount())] = true;
        CameraNavigator* navigator = CameraNavigator::instance.get();
        GunnerCamera* gunner = navigator ? navigator->gunnerCameraInstance() : nullptr;
        if (CameraZoomWithLevels* zoom = gunner ? gunner->cameraZoomWithLevels() : nullptr)
            zooms.insert(zoom->selectedZoomLevelIndex());
        if (auto* selector = m->playerTower->gameObject().GetComponent<WeaponSelector>())
            weapons.insert(selector->currentWeaponIndex());
        HorizontalDragMenu* panel =
            m->objectivesOverview ? m->objectivesOverview->horizontalDragMenu() : nullptr;
        const bool open = panel && panel->width() > panel->collapsedWidth() + 1.0f;
        objectivesShutAgain = objectivesShutAgain || (objectivesOpened && !open);
        objectivesOpened = objectivesOpened || open;
        menuShutAgain = menuShutAgain || (menuOpened && !MenuShown());
        menuOpened = menuOpened || MenuShown();
    }
    EXPECT_EQ(outcome, MissionState::Victory);
    EXPECT_TRUE(OnScene("start_scene")) << "back on the map";
    EXPECT_EQ(wavesStarted, 2) << "both waves started by Return";
    EXPECT_GE(playerKills, 3) << "kills by the player's rockets";
    EXPECT_GE(zooms.size(), 2u) << "Z zoomed";
    EXPECT_EQ(weapons, (std::set<int>{0, 1})) << "1 and 2 picked the gun";
    EXPECT_TRUE(objectivesOpened && objectivesShutAgain) << "Tab opened and shut the objectives";
    EXPECT_TRUE(menuOpened && menuShutAgain) << "Escape opened and shut the menu";
    for (const auto& step : steps.value().steps())
        if (step.frame < static_cast<int64_t>(conflictFrames.size()) &&
            conflictFrames[static_cast<size_t>(step.frame)])
            EXPECT_EQ(step.kind.rfind("key ", 0), 0u) << step.Describe() << " while a wave runs";
}

}  // namespace
