// Per-frame cost of the controller layer over the mapped actions, and of the gunner display's
// two ability buttons refreshing their cooldowns; heap allocations per frame must read 0.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/CountedFrames.h"
#include "engine/core/Engine.h"
#include "engine/input/InputMapping.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/combat/IAbility.h"
#include "game/controls/JoystickController.h"
#include "game/controls/VirtualJoystick.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionDefinition.h"
#include "game/ui/hud/AbilityButton.h"

namespace {

class SteadyAbility : public engine::Behaviour, public game::IFireAbility {
public:
    game::Cooldown cooldown{3.0f};
    const game::AbilityConfigBase* config() const override { return nullptr; }
    bool HasAlternateAbility() const override { return false; }
    game::Cooldown& currentCooldown() override { return cooldown; }
    bool isReady() override { return !cooldown.isRunning(); }
    bool alternateModeActive() const override { return false; }
    void Activate(game::ControllerType) override {
        if (!cooldown.isRunning()) cooldown.Restart();
    }
    void Deactivate() override {}
    void ZeroOutCooldowns() override { cooldown.ZeroOut(); }
};

game::AbilityButton* MakeButton(const char* name) {
    auto* go = engine::GameObject::Create(name);
    go->SetActive(false);
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    engine::GameObject::Create("Seconds", &go->transform())
        ->AddComponent<engine::TextLabel>()
        ->text.reserve(8);
    auto* button = go->AddComponent<game::AbilityButton>();
    go->SetActive(true);
    button->SetInteractable(true);
    button->SetAbility(engine::GameObject::Create("Ability")->AddComponent<SteadyAbility>());
    return button;
}

// A conflict with a usable pad: the layer dispatches fire, zoom and stations each frame, the
// stick feeds the custom controller, two buttons count down.
// A mission with its on-screen stick, and the controller layer beside it.
game::MissionController* MissionWithLayer() {
    auto* missionObject = engine::GameObject::Create("Mission");
    missionObject->SetActive(false);
    auto* mission = missionObject->AddComponent<game::MissionController>();
    mission->missionDefinition = missionObject->AddComponent<game::MissionDefinition>();
    auto* stickObject = engine::GameObject::Create("Stick");
    stickObject->AddComponent<engine::RectTransform>();
    stickObject->AddComponent<engine::Image>();
    mission->joystick = stickObject->AddComponent<game::VirtualJoystick>();
    missionObject->SetActive(true);
    engine::GameObject::Create("Layer")->AddComponent<game::JoystickController>();
    return mission;
}

void BM_ControllerLayerAndTwoButtons(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::World world;
    auto& input = engine::InputSystem::Of(world);
    // The shipped maps (run from the source tree, as the other benchmarks are).
    engine::InputMapping::Of(world);
    game::JoystickController::ResetStaticState();
    game::JoystickController::SetBlockControllerControls(false);
    game::MissionController* mission = MissionWithLayer();
    game::AbilityButton* primary = MakeButton("Primary");
    MakeButton("Secondary");
    input.Push(engine::InputEvent::ControllerConnect(0, "Pad"));
    for (int i = 0; i < 4; ++i) world.RunFrame(bench::kFrameSeconds);
    mission->missionStage = game::MissionStage::Conflict;
    int frame = 0;
    bench::RunCountedFrames(state, world, [&] {
        ++frame;
        input.Push(engine::InputEvent::ControllerAxis(0, "righttrigger", frame % 2 ? 1.0f : 0.0f));
        input.Push(engine::InputEvent::ControllerButton(0, "rightshoulder", frame % 3 == 0));
        input.Push(engine::InputEvent::ControllerAxis(0, "rightx", static_cast<float>(frame % 100) / 100.0f));
        if (frame % 2) primary->Activate();
    });
}
BENCHMARK(BM_ControllerLayerAndTwoButtons)->Name("Controls/ControllerLayerAndTwoButtons");

// No pad (touch mode): the keys dispatch through the same layer each frame, in the conflict
// (fire, station, objectives, the left button) and in the preparation (the start-wave key).
void BM_ControllerLayerKeyboard(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::World world;
    auto& input = engine::InputSystem::Of(world);
    engine::InputMapping::Of(world);
    game::JoystickController::ResetStaticState();
    game::MissionController* mission = MissionWithLayer();
    MakeButton("Primary");
    for (int i = 0; i < 4; ++i) world.RunFrame(bench::kFrameSeconds);
    int frame = 0;
    bench::RunCountedFrames(state, world, [&] {
        ++frame;
        mission->missionStage =
            frame % 50 < 25 ? game::MissionStage::Conflict : game::MissionStage::Preparation;
        input.Push(engine::InputEvent::Key("Space", frame % 2 == 0));
        input.Push(engine::InputEvent::Key("E", frame % 3 == 0));
        input.Push(engine::InputEvent::Key("Return", frame % 4 == 0));
        input.Push(engine::InputEvent::MouseButton(0, frame % 5 == 0));
    });
}
BENCHMARK(BM_ControllerLayerKeyboard)->Name("Controls/ControllerLayerKeyboard");

}  // namespace
