// A conflict frame of the mission widgets: the approach panel with three bars (one per
// spawner) following 20 enemies, hit every frame so the bars blink, a notification line
// raising one notification after another, and the floating score list with its queue kept
// full. The heap allocations per frame in steady play ("allocs_per_frame") must read 0.
// Nothing here asserts a time.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/serialize/Content.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/RegisterGame.h"
#include "game/combat/Health.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/HoverCar.h"
#include "game/enemies/Waypoint.h"
#include "game/missions/Objective.h"
#include "game/ui/hud/EnemyApproachProgressBars.h"
#include "game/ui/hud/NotificationDisplay.h"

#include "bench/support/CountedFrames.h"
#include "bench/support/ScoreListRig.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Builds the approach panel, the notification line and the score list in one world, then loads
// them before every frame with hits, notifications and score entries. The waypoints, the bar
// template and the wave come first, since the panel needs them to make its bars; the cars are then
// added to the groups of that same wave. Nothing is destroyed in the run: health is set so high
// that the 0.5 taken by a hit never matters, which keeps the number of enemies and bars steady.
// One lambda feeds both the warm-up and the counted frames, so both see the same load.
void BM_ConflictWidgets(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::RegisterEngine(engine::Content::Of(world).types());
    game::RegisterGame(engine::Content::Of(world).types());  // the score rows clone their animations
    auto* objectives = GameObject::Create("Objectives");
    auto* hq = GameObject::Create("HQ", &objectives->transform());
    game::Health* hqHealth = hq->AddComponent<game::Health>();
    hqHealth->maxHealth = 1e9f;
    hq->AddComponent<game::Objective>();
    std::vector<engine::Ref<game::Waypoint>> path;
    // Ordered from the far end to the last waypoint at z = 0; the distances given to each group
    // below rely on this order and on the 30 m spacing.
    for (float z : {60.0f, 30.0f, 0.0f}) {
        auto* w = GameObject::Create("Waypoint")->AddComponent<game::Waypoint>();
        w->transform().SetPosition(Vector3(0.0f, 0.0f, z));
        path.emplace_back(w);
    }
    // The bar template, under an inactive holder.
    auto* holder = GameObject::Create("Templates");
    // Everything under an inactive holder is inactive too, so the template is not shown and its
    // parts can be wired in any order.
    holder->SetActive(false);
    auto* bar = GameObject::Create("Bar", &holder->transform());
    bar->AddComponent<engine::RectTransform>()->sizeDelta = {300.0f, 40.0f};
    bar->AddComponent<engine::CanvasGroup>();
    auto* sliderObject = GameObject::Create("Slider", &bar->transform());
    sliderObject->AddComponent<engine::RectTransform>();
    auto* slider = sliderObject->AddComponent<engine::Slider>();
    auto* fill = GameObject::Create("Fill", &sliderObject->transform());
    slider->fillRect = fill->AddComponent<engine::RectTransform>();
    fill->AddComponent<engine::Image>();
    auto* barTemplate = bar->AddComponent<game::EnemyApproachProgressBar>();
    barTemplate->_enemiesAliveText = GameObject::Create("Count", &bar->transform())->AddComponent<engine::TextLabel>();
    barTemplate->enemyDamagedImage = GameObject::Create("Blink", &bar->transform())->AddComponent<engine::Image>();
    barTemplate->objectiveDamagedImage = GameObject::Create("HqBlink", &bar->transform())->AddComponent<engine::Image>();

    auto* panelObject = GameObject::Create("ApproachBars");
    // Activated only when the root, the bar template and the colours are set, so the panel does
    // not start without them.
    panelObject->SetActive(false);
    panelObject->AddComponent<engine::RectTransform>();
    auto* panel = panelObject->AddComponent<game::EnemyApproachProgressBars>();
    panel->_objectivesRoot = &objectives->transform();
    panel->_enemyApproachProgressBarTemplate = barTemplate;
    panel->_approachPathColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    panelObject->SetActive(true);

    game::ClearAllWavesObjective::Wave wave;
    for (int s = 0; s < 3; ++s) {
        game::ClearAllWavesObjective::Group group;
        group.spawner = GameObject::Create("Spawner")->AddComponent<game::EnemySpawner>();
        // Three groups of seven make 21 appearances, enough for the 20 cars: dealt out by i % 3,
        // the first two groups get seven cars and the last gets six.
        group.appearances.resize(7);
        // The first figure is the path length up to the waypoint, the second the leg after it: 40
        // + 30 = 70, 70 + 30 = 100, then 0 because nothing follows. The last sum has to agree with
        // the total length set below.
        group.waypointRuntimeInfo = {{path[0], 40.0f, 30.0f}, {path[1], 70.0f, 30.0f}, {path[2], 100.0f, 0.0f}};
        group.waypointsPathTotalLength = 100.0f;
        wave.groups.push_back(std::move(group));
    }
    panel->VisualizeWave(wave);
    std::vector<game::HoverCar*> cars;
    for (int i = 0; i < 20; ++i) {
        auto* go = GameObject::Create("Car");
        go->SetActive(false);
        // Set while the car is inactive, so the health is in place before its components first
        // run.
        go->AddComponent<game::Health>()->maxHealth = 1e9f;
        auto* car = go->AddComponent<game::HoverCar>();
        go->transform().SetPosition(Vector3(0.0f, 0.0f, 70.0f + static_cast<float>(i)));
        go->SetActive(true);
        // A reference, not a copy: AddEnemy must get the very group object that was passed to
        // VisualizeWave.
        auto& group = wave.groups[static_cast<size_t>(i % 3)];
        car->Initialize(group.spawner.get(), path);
        go->SetActive(false);
        panel->AddEnemy(group, car);
        go->SetActive(true);
        cars.push_back(car);
    }

    game::Notification notification;
    notification._text = "AIRBORNE ENEMY INBOUND";
    // Shorter than the 20 frames (about 0.33 s) between two notifications, so one can run out
    // before the next is raised.
    notification._duration = 0.25f;
    game::Notifications notifications;
    notifications._airborneEnemyInbound = &notification;
    notifications._unspentBuildPoints = &notification;
    auto* line = GameObject::Create("NotificationsTop");
    line->AddComponent<engine::TextLabel>();
    auto* display = line->AddComponent<game::NotificationDisplay>();
    display->_notifications = &notifications;

    bench::ScoreListRig scores;

    int frame = 0;
    const auto beforeFrame = [&] {
        ++frame;
        scores.Feed();
        // Each frame hits the next car, so a given car is hit once in 20 frames. On frame 20 all
        // three loads meet: car 0 is hit, the HQ is hit and a notification is raised.
        cars[static_cast<size_t>(frame % 20)]->health()->Decrease({std::nullopt, nullptr, 0.5f});
        if (frame % 10 == 0) hqHealth->Decrease({std::nullopt, nullptr, 0.5f});
        if (frame % 20 == 0) display->Enqueue(game::NotificationId::AirborneEnemyInbound);
    };
    // 1200 frames are 20 s of play: 60 hits for each car, 120 for the HQ and 60 notifications.
    for (int i = 0; i < 1200; ++i) {  // warm up: every buffer at its size, the score queue full
        beforeFrame();
        world.RunFrame(bench::kFrameSeconds);
    }
    bench::RunCountedFrames(state, world, beforeFrame);
}
BENCHMARK(BM_ConflictWidgets)->Unit(benchmark::kMicrosecond);

}  // namespace
