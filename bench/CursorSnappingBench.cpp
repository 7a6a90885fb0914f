// The controller cursor following the virtual mouse over the first mission's build markers:
// each position change looks for the nearest marker within the snapping radius. Reports the
// heap allocations per position change; the path must read 0.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Paths.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/Content.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/RegisterGame.h"
#include "game/combat/SpawnBeacon.h"
#include "game/combat/TowerSpawner.h"
#include "game/controls/JoystickController.h"
#include "game/controls/ScreenIndicator.h"
#include "game/controls/ScreenIndicatorTarget.h"
#include "game/controls/UIPointerEx.h"

#include "bench/support/CountedFrames.h"

namespace {

void BM_CursorOverBuildMarkers(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::World world;
    engine::Content& content = engine::Content::Of(world);
    engine::RegisterEngine(content.types());
    game::RegisterGame(content.types());
    // The path comes from a build-time definition, so the assets are found whatever directory the
    // benchmark is started from.
    const std::filesystem::path assets = std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets";
    content.SetRoot(assets);
    engine::Paths::SetAssetsRoot(assets);
    engine::LoadPhysicsSettings(assets / "config/physics.json");
    // The controller layer keeps static state that outlives a World. It is reset here so that an
    // earlier benchmark in the same process does not influence this one.
    game::JoystickController::ResetStaticState();
    game::JoystickController::SetBlockControllerControls(false);
    if (!engine::SceneManager::LoadScene("mission_01")) {
        state.SkipWithError("mission_01 did not load");
        return;
    }
    world.RunFrame(bench::kFrameSeconds);  // the load happens here: objects made before it go with the old scene
    auto* canvasObject = engine::GameObject::Create("CursorCanvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>();
    auto* cursorObject = engine::GameObject::Create("Cursor", &canvasObject->transform());
    cursorObject->AddComponent<engine::RectTransform>();
    auto* cursor = cursorObject->AddComponent<game::UIPointerEx>();
    // The pad is announced before the 30 frames, which take in the event and also give the scene
    // time to put its markers on the screen.
    engine::InputSystem::Of(world).Push(engine::InputEvent::ControllerConnect(0, "Pad"));
    for (int i = 0; i < 30; ++i) world.RunFrame(bench::kFrameSeconds);

    // On each marker, beside it, and between markers.
    std::vector<engine::Vector2> points;
    // Any link may be missing: the spawner, a beacon, its target or the target's indicator. Each
    // is tested before use, so only beacons with an existing marker add points.
    if (game::TowerSpawner* spawner = game::TowerSpawner::instance.get())
        for (const auto& beacon : spawner->spawnBeacons())
            if (game::ScreenIndicatorTarget* target = beacon ? beacon->screenIndicatorTarget() : nullptr)
                if (game::ScreenIndicator* marker = target->screenIndicatorInstance()) {
                    const engine::Rect r = marker->gameObject().GetComponent<engine::RectTransform>()->screenRect();
                    // The centre of the marker. A rect with its minimum at (100, 200) and size
                    // (40, 40) gives (120, 220), and the three points become (120, 220), (150,
                    // 200) and (320, 370).
                    const engine::Vector2 at = r.min() + r.size() * 0.5f;
                    points.push_back(at);
                    points.push_back(at + engine::Vector2(30.0f, -20.0f));
                    points.push_back(at + engine::Vector2(200.0f, 150.0f));
                }
    // Besides having nothing to measure, an empty list would make the index below a remainder by
    // zero.
    if (points.empty()) {
        state.SkipWithError("no build markers on the screen");
        return;
    }
    // A trial pass over all the points, outside the measurement. It proves that at least one of
    // them snaps, as otherwise only failed searches would be timed. It also lets first-use
    // allocations happen before counting.
    int snaps = 0;
    for (const engine::Vector2& p : points) {
        cursor->OnScreenPositionChanged(p);
        snaps += cursor->snappedScreenIndicator() != nullptr;
    }
    if (snaps == 0) {
        state.SkipWithError("the cursor snapped to no marker");
        return;
    }
    size_t i = 0;
    // The count is taken by hand because no world frames run in the loop. One iteration is one
    // position change, so allocs_per_frame here means allocations per call.
    const long long before = bench::Allocations();
    // The index cycles through the points, so hits and misses keep alternating in the same order
    // however many iterations run.
    for (auto _ : state) cursor->OnScreenPositionChanged(points[i++ % points.size()]);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CursorOverBuildMarkers)->Name("Controls/CursorOverBuildMarkers");

}  // namespace
