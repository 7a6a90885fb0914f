// Writes the by-hand input scripts: a player that looks at the screen as a person does (where a
// button is drawn, where a hover car stands in the gunner's picture) and answers with mouse and
// key steps only, which are recorded with their frames. The game steps fixed frames from a fixed
// seed, so the recorded script replays the same game. Run it again when the content moves what
// the script clicks or aims at:
//
//     build/release/tests/record_by_hand campaign tests/scripts/start_scene_mission_01_by_hand.json
//     build/release/tests/record_by_hand keys tests/scripts/mission_01_by_hand_keys.json
//
// A third argument names a folder for a picture every 100 frames, to look at what it did.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"
#include "engine/present/Presenter.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/GunnerCamera.h"
#include "game/combat/Tower.h"
#include "game/combat/WeaponSelector.h"
#include "game/missions/MissionController.h"
#include "game/missions/Statistics.h"
#include "game/missions/TutorialController.h"
#include "game/shell/GameControllerRecurrent.h"
#include "game/shell/TimeController.h"
#include "game/ui/hud/AbilityButton.h"
#include "game/ui/hud/GunnerCameraGui.h"
#include "tests/game/ui/ShippedGameRun.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vector2;

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

/// The recorded steps, and the events they stand for pushed into the frame being fed.
class Recorder {
public:
    void Begin(engine::InputSystem& input, int64_t frame) {
        _input = &input;
        _frame = frame;
    }
    void Key(const std::string& key, bool down) {
        if (down == Held(key)) return;
        if (down)
            _keys.push_back(key);
        else
            std::erase(_keys, key);
        Add("{\"frame\": " + std::to_string(_frame) + ", \"step\": \"key " + (down ? "down" : "up") +
                "\", \"key\": " + Quote(key) + "}",
            engine::InputEvent::Key(key, down));
    }
    bool Held(const std::string& key) const {
        return std::find(_keys.begin(), _keys.end(), key) != _keys.end();
    }
    void Move(Vector2 p) {
        p = {std::round(p.x), std::round(p.y)};
        if (p == _mouse) return;
        const Vector2 delta = p - _mouse;
        _mouse = p;
        Add("{\"frame\": " + std::to_string(_frame) + ", \"step\": \"mouse move\", \"position\": [" +
                std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + "]}",
            engine::InputEvent::MouseMove(p, delta));
    }
    void Button(bool down) {
        if (down == _button) return;
        _button = down;
        Add("{\"frame\": " + std::to_string(_frame) + ", \"step\": \"mouse " + (down ? "down" : "up") +
                "\", \"button\": 0}",
            engine::InputEvent::MouseButton(0, down));
    }
    void Wheel(int notches) {
        Add("{\"frame\": " + std::to_string(_frame) + ", \"step\": \"wheel\", \"scroll\": [0, " +
                std::to_string(notches) + "]}",
            engine::InputEvent::MouseWheel({0.0f, static_cast<float>(notches)}));
    }
    bool buttonDown() const { return _button; }
    Vector2 mouse() const { return _mouse; }

    void Write(const fs::path& file) const {
        std::ofstream out(file);
        out << "[\n";
        for (size_t i = 0; i < _lines.size(); ++i)
            out << "  " << _lines[i] << (i + 1 < _lines.size() ? ",\n" : "\n");
        out << "]\n";
    }

private:
    void Add(std::string line, engine::InputEvent e) {
        _lines.push_back(std::move(line));
        _input->Push(std::move(e));
    }
    engine::InputSystem* _input = nullptr;
    int64_t _frame = 0;
    std::vector<std::string> _lines;
    std::vector<std::string> _keys;
    Vector2 _mouse{0.0f, 0.0f};
    bool _button = false;
};

/// Where a person sees `object` drawn: the centre of its rectangle, if the interface would take
/// a click there for it (it, or a child of it, is the top graphic under that point).
std::optional<Vector2> ClickPoint(GameObject* object) {
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    const engine::Rect r = rect->screenRect();
    const Vector2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return std::nullopt;
    std::vector<engine::RaycastResult> hits;
    events->RaycastAll(centre, hits);
    if (hits.empty()) return std::nullopt;
    for (engine::Transform* t = &hits.front().gameObject->transform(); t; t = t->parent())
        if (&t->gameObject() == object) return centre;
    return std::nullopt;
}

GameObject* Find(const char* path) {
    return engine::FindObjectAtPath(path);
}

enum class Plan { Campaign, Keys };

/// The player: one decision a frame, from what the last frame left on the screen.
class Player final : public engine::InputSource {
public:
    Player(Plan plan, Recorder& recorder) : _plan(plan), _rec(recorder) {}
    void Feed(engine::InputSystem& input) override {
        const int64_t frame = engine::Time::frameCount();
        _rec.Begin(input, frame);
        if (frame < _busyUntil) return;
        Decide(frame);
    }
    std::string problem;
    bool done = false;

private:
    // A click takes three frames: move, press, release.
    void Click(Vector2 p, int64_t frame, int waitAfter) {
        _clickAt = p;
        _clickStage = 0;
        _busyUntil = frame;  // the click's own frames
        _afterClick = waitAfter;
    }
    bool Clicking(int64_t frame) {
        if (_clickStage < 0) return false;
        if (_clickStage == 0)
            _rec.Move(_clickAt);
        else if (_clickStage == 1)
            _rec.Button(true);
        else {
            _rec.Button(false);
            _clickStage = -1;
            _busyUntil = frame + _afterClick;
            return true;
        }
        ++_clickStage;
        return true;
    }
    bool TryClick(const char* path, int64_t frame, int waitAfter) {
        if (auto p = ClickPoint(Find(path))) {
            Click(*p, frame, waitAfter);
            Clicking(frame);
            return true;
        }
        return false;
    }
    void Tap(const std::string& key, int64_t frame, int waitAfter) {
        _rec.Key(key, true);
        _tapKey = key;
        _busyUntil = frame + 2;
        _afterTap = waitAfter;
    }

    void Decide(int64_t frame) {
        if (Clicking(frame)) return;
        if (!_tapKey.empty()) {
            _rec.Key(_tapKey, false);
            _tapKey.clear();
            _busyUntil = frame + _afterTap;
            return;
        }
        const std::string scene = engine::SceneManager::GetActiveScene().name();
        game::MissionController* mission = game::MissionController::instance.get();
        if (scene == "start_scene") {
            if (_won) {
                done = true;
                return;
            }
            if (frame > 60) TryClick("CampaignMap/Overview/StartButton", frame, 30);
            return;
        }
        if (!mission || scene.rfind("mission_", 0) != 0) return;
        if (mission->missionState != game::MissionState::Unresolved) {
            if (!_reported) {
                _reported = true;
                game::Statistics* st = mission->statistics();
                std::printf(
                    "mission ended at frame %lld: %s; gun kills: cannon %llu rocket %llu, all %llu; accuracy "
                    "%s of %d shots\n",
                    static_cast<long long>(frame),
                    mission->missionState == game::MissionState::Victory ? "victory" : "defeat",
                    static_cast<unsigned long long>(
                        st->gunKills.GetGunKillsByGunType(game::GunType::BasePrimary)),
                    static_cast<unsigned long long>(
                        st->gunKills.GetGunKillsByGunType(game::GunType::RocketPrimary)),
                    static_cast<unsigned long long>(st->enemiesKilled.GetValueRaw()),
                    st->accuracy.GetValue().c_str(), static_cast<int>(st->accuracy.shotsFired()));
            }
            _won = mission->missionState == game::MissionState::Victory;
            ReleaseAll();
            if (TryClick("CanvasMissionState/MissionState/Root/ContinueButton", frame, 90)) return;
            return;
        }
        // A tutorial in the way is read and closed.
        if (game::GameController* app = game::GameController::instance.get())
            if (game::GameControllerRecurrent* recurrent = app->recurrentInstance())
                if (game::TutorialController* tutorial = recurrent->tutorialControllerInstance())
                    if (engine::Transform* ok = tutorial->transform().Find("OkButton"))
                        if (auto p = ClickPoint(&ok->gameObject())) {
                            ReleaseAll();
                            _busyUntil = frame + 60;  // read it first
                            if (!_readTutorial) {
                                _readTutorial = true;
                                return;
                            }
                            if (_plan == Plan::Keys) {
                                Tap("Space", frame, 30);
                                return;
                            }
                            Click(*p, frame, 30);
                            Clicking(frame);
                            return;
                        }
        if (mission->missionStage == game::MissionStage::Preparation) {
            ReleaseAll();
            Prepare(frame, *mission);
            return;
        }
        Fight(frame, *mission);
    }

    void ReleaseAll() {
        for (const char* k : {"A", "D", "W", "S", "Space"}) _rec.Key(k, false);
        if (_rec.buttonDown()) _rec.Button(false);
    }

    void Prepare(int64_t frame, game::MissionController& mission) {
        _conflictFrames = 0;
        // Buy a cannon tower on each free build point while points are left.
        if (mission.remainingEnergyBudget > 0) {
            if (Find("BuildMenu") && Find("BuildMenu")->activeInHierarchy()) {
                if (TryClick("BuildMenu/Area/Cannon", frame, 20)) return;
                return;
            }
            for (const char* marker : {"ScreenIndicators/BuildMarker/BuildPoint1/Build",
                                       "ScreenIndicators/BuildMarker/BuildPoint3/Build",
                                       "ScreenIndicators/BuildMarker/BuildPoint2/Build"})
                if (TryClick(marker, frame, 25)) return;
            return;
        }
        if (_plan == Plan::Keys) {
            Tap("Return", frame, 40);
            return;
        }
        if (TryClick("CanvasStage1/StartWaveButton", frame, 40)) return;
    }

    void Fight(int64_t frame, game::MissionController& mission) {
        game::CameraNavigator* navigator = game::CameraNavigator::instance.get();
        game::GunnerCamera* gunner = navigator ? navigator->gunnerCameraInstance() : nullptr;
        engine::Camera* camera = gunner ? gunner->camera() : nullptr;
        if (!camera || navigator->currentCamera() != camera) return;
        if (_conflictFrames++ == 0) ++_wave;
        // Now and then what a player does besides shooting, at its moment of the wave.
        if (const Chore* chore = ChoreAt(_wave, _conflictFrames)) {
            ReleaseAll();
            if (chore->key)
                Tap(chore->key, frame, chore->wait);
            else {
                _rec.Wheel(chore->wheel);
                _busyUntil = frame + chore->wait;
            }
            return;
        }
        // Under the menu nothing is aimed or fired.
        if (game::TimeController::isPaused()) {
            ReleaseAll();
            return;
        }
        // The target: the live enemy nearest the crosshair, among those in sight in front of the
        // gun; aimed at where it will be when the shot arrives.
        const Vector2 centre(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
        const engine::Vector3 eye = camera->transform().position();
        game::EnemyBase* target = nullptr;
        Vector2 aim{0.0f, 0.0f};
        float bestDistance = 1e9f, targetRange = 0.0f;
        game::WeaponSelector* weapons =
            mission.playerTower ? mission.playerTower->gameObject().GetComponent<game::WeaponSelector>()
                                : nullptr;
        const float shotSpeed = weapons && weapons->currentWeaponIndex() == 1 ? kRocketSpeed : kShellSpeed;
        for (const auto& ref : mission.allEnemies) {
            game::EnemyBase* enemy = ref.get();
            if (!enemy || !enemy->isAlive() || !enemy->gameObject().activeInHierarchy()) continue;
            const engine::Vector3 origin = enemy->transform().position();
            engine::Vector3 at = origin + engine::Vector3(0.0f, kHullHeight, 0.0f);
            if (!InSight(eye, at)) continue;
            if (enemy == _target) {
                const float flight = engine::Magnitude(at - eye) / shotSpeed;
                at = at + (origin - _targetLast) * (60.0f * flight);
            }
            const engine::Vector3 p = camera->WorldToScreenPoint(at);
            if (p.z <= 0.0f) continue;
            const float d = engine::Magnitude(Vector2(p.x, p.y) - centre) - (enemy == _target ? 80.0f : 0.0f);
            if (d < bestDistance) {
                bestDistance = d;
                target = enemy;
                aim = Vector2(p.x, p.y);
                targetRange = p.z;
            }
        }
        if (target != _target)
            _targetLast = target ? target->transform().position() : engine::Vector3{};
        else if (target)
            _targetLast = target->transform().position();
        _target = target;
        if (!target) {
            ReleaseAll();
            return;
        }
        const Vector2 error = aim - centre;
        Steer("D", "A", error.x, _turningX);
        Steer("W", "S", error.y, _turningY);
        // Fired when the shot would land within its blast of the hull: so many pixels at that range.
        const float metresPerPixel = targetRange * 2.0f *
                                     std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.0f) /
                                     engine::Screen::height();
        const float within = kFireWithin / std::max(metresPerPixel, 1e-3f);
        const bool onTarget = _target == target && std::abs(error.x) < within && std::abs(error.y) < within;
        if (_plan == Plan::Keys || _wave >= 2) {
            _rec.Key("Space", onTarget);
            return;
        }
        // The first wave is fired with the mouse on the fire button.
        game::GunnerCameraGui* gui = navigator->gunnerCameraGuiInstance();
        game::AbilityButton* fire = gui ? gui->primaryAbilityButton.get() : nullptr;
        const std::optional<Vector2> button = fire ? ClickPoint(&fire->gameObject()) : std::nullopt;
        if (onTarget && button && !_rec.buttonDown()) {
            if (_rec.mouse() != Vector2(std::round(button->x), std::round(button->y)))
                _rec.Move(*button);
            else
                _rec.Button(true);
        } else if (!onTarget && _rec.buttonDown()) {
            _rec.Button(false);
        }
    }

    // Nothing but the enemy between the eye and it (the rock, the buildings and the ground hide).
    static bool InSight(const engine::Vector3& eye, const engine::Vector3& at) {
        const engine::Vector3 to = at - eye;
        const float distance = engine::Magnitude(to);
        if (distance > kRange) return false;
        static const int mask = engine::LayerMask::GetMask({"Default", "Terrain", "Obstacle", "Objective"});
        return !engine::Physics::Raycast(eye, to / distance, distance - 2.0f, mask,
                                         engine::QueryTriggerInteraction::Ignore);
    }

    // A turn starts when the aim is off by more than a few pixels and goes on until it is
    // nearly there, as a person's hold on a key would.
    void Steer(const char* plus, const char* minus, float error, int& turning) {
        if (turning == 0 && std::abs(error) > kStartTurn)
            turning = error > 0.0f ? 1 : -1;
        else if (turning != 0 && (std::abs(error) < kStopTurn || (error > 0.0f) != (turning > 0)))
            turning = 0;
        _rec.Key(plus, turning > 0);
        _rec.Key(minus, turning < 0);
    }

    struct Chore {
        int wave, frame;
        const char* key;  ///< a key tapped, or none for the wheel
        int wheel, wait;
    };
    // The campaign script opens and shuts the menu with Escape, picks the rockets with 2 for the
    // rest of the mission, and zooms in and out with the wheel; the keyboard script does the
    // same with keys alone, and opens and shuts the objectives with Tab.
    static constexpr Chore kCampaignChores[] = {
        {1, 90, "Escape", 0, 45}, {1, 140, "Escape", 0, 20}, {1, 500, "2", 0, 10},
        {2, 30, "2", 0, 10},      {2, 60, nullptr, 1, 30},   {2, 400, nullptr, -1, 20},
    };
    static constexpr Chore kKeyChores[] = {
        {1, 60, "Z", 0, 30},       {1, 120, "Tab", 0, 40}, {1, 170, "Tab", 0, 20}, {1, 230, "Escape", 0, 45},
        {1, 280, "Escape", 0, 20}, {1, 330, "2", 0, 10},   {1, 400, "Z", 0, 20},   {1, 440, "Z", 0, 20},
        {2, 60, "1", 0, 10},       {2, 200, "2", 0, 10},
    };
    const Chore* ChoreAt(int wave, int conflictFrame) const {
        auto find = [&](const auto& chores) -> const Chore* {
            for (const Chore& c : chores)
                if (c.wave == wave && c.frame == conflictFrame) return &c;
            return nullptr;
        };
        return _plan == Plan::Keys ? find(kKeyChores) : find(kCampaignChores);
    }

    static constexpr float kRange = 160.0f;  // metres: farther cars are left for later
    static constexpr float kShellSpeed = 100.0f, kRocketSpeed = 120.0f;  // metres a second
    static constexpr float kHullHeight = 0.8f;                           // metres over the car's origin
    static constexpr float kStartTurn = 10.0f, kStopTurn = 3.0f;         // pixels
    static constexpr float kFireWithin = 2.0f;                           // metres
    game::EnemyBase* _target = nullptr;
    engine::Vector3 _targetLast{};
    int _turningX = 0, _turningY = 0;
    int _wave = 0;

    Plan _plan;
    Recorder& _rec;
    int64_t _busyUntil = 0;
    Vector2 _clickAt{0.0f, 0.0f};
    int _clickStage = -1;
    int _afterClick = 0;
    std::string _tapKey;
    int _afterTap = 0;
    int _conflictFrames = 0;
    bool _won = false;
    bool _reported = false;
    bool _readTutorial = false;
};

std::string g_plan, g_out, g_pictures;

TEST(RecordByHand, PlaysAndWritesTheScript) {
    ASSERT_FALSE(g_out.empty());
    const Plan plan = g_plan == "keys" ? Plan::Keys : Plan::Campaign;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::PresenterOptions options;
    options.visible = false;
    std::string error;
    auto presenter = engine::Presenter::Open(options, error);
    ASSERT_TRUE(presenter) << error;
    test::ShippedGameRun run;
    Recorder recorder;
    auto& player = static_cast<Player&>(
        engine::InputSystem::Of(run.cw.world()).AddSource(std::make_unique<Player>(plan, recorder)));
    for (int frame = 0; frame < 12000 && !player.done; ++frame) {
        presenter->PumpEvents(run.cw.world());
        run.cw.tw().Frame();
        if (!g_pictures.empty() && engine::Time::frameCount() % 100 == 0) {
            presenter->Draw(run.cw.world());
            std::string e;
            presenter->SaveScreenshot(g_pictures + "/f" + std::to_string(engine::Time::frameCount()) + ".png",
                                      e);
        }
    }
    recorder.Write(g_out);
    EXPECT_TRUE(player.done) << "the player did not get back to the map";
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: record_by_hand campaign|keys OUT.json [PICTURES]\n");
        return 2;
    }
    g_plan = argv[1];
    g_out = argv[2];
    if (argc > 3) g_pictures = argv[3];
    return RUN_ALL_TESTS();
}
