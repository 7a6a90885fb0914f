// Per-frame cost of the controls and the objectives panel: 30 screen indicators following moving
// targets and sorted in their canvases, a rail mover shuttling between stations (alone and with
// the station list following it), and the panel refreshing its rows while a count changes every
// frame. Also reports the heap allocations made per frame; the paths must read 0.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Content.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "game/RegisterGame.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/SplineController.h"
#include "game/camera/SplineStop.h"
#include "game/controls/ScreenIndicator.h"
#include "game/controls/ScreenIndicatorTarget.h"
#include "game/controls/ScreenIndicators.h"
#include "game/missions/Challenges.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionDefinition.h"
#include "game/ui/hud/HorizontalDragMenu.h"
#include "game/ui/hud/ObjectivesOverview.h"
#include "game/ui/hud/StationList.h"

#include "bench/support/CountedFrames.h"

namespace {

/// Circles its object about the origin, so the markers move on and off the screen and their
/// order changes.
class Orbit : public engine::Behaviour {
public:
    // Angle in radians. OnFrame adds the frame's seconds to it, so a full turn takes about 6.28
    // seconds of world time. The starting value decides where on the circle an object begins.
    float phase = 0.0f;
    void OnFrame() override {
        phase += engine::Time::deltaTime();
        // The circle has radius 60 and is centred on z = 10. A phase of 0 gives (0, 0, 70), and a
        // phase of pi gives roughly (0, 0, -50).
        transform().SetPosition({std::sin(phase) * 60.0f, 0.0f, std::cos(phase) * 60.0f + 10.0f});
    }
};

// Gives the object a 40 by 40 rect. The component is returned rather than the object, so callers
// reach further components through gameObject(), as the station list's Piece and Number do.
engine::RectTransform* Rect(engine::GameObject* go) {
    auto* r = go->AddComponent<engine::RectTransform>();
    r->sizeDelta = {40.0f, 40.0f};
    return r;
}

void BM_ThirtyIndicators(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::RegisterEngine(engine::Content::Of(world).types());
    game::RegisterGame(engine::Content::Of(world).types());
    auto* nav = engine::GameObject::Create("CameraNavigator");
    engine::GameObject::Create("Camera", &nav->transform())->AddComponent<engine::Camera>();
    nav->AddComponent<game::CameraNavigator>();
    auto* root = engine::GameObject::Create("ScreenIndicators");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    root->AddComponent<game::ScreenIndicators>();
    auto* templateObject = engine::GameObject::Create("Indicator");
    // The template stays inactive for the whole run. Targets are handed its ScreenIndicator as the
    // thing to show, so it must not act as a marker itself.
    templateObject->SetActive(false);
    Rect(templateObject);
    auto* form = Rect(engine::GameObject::Create("Arrow", &templateObject->transform()));
    auto* indicator = templateObject->AddComponent<game::ScreenIndicator>();
    const auto& info = engine::StructInfoOf<game::ScreenIndicator>();
    // The two fields are set by name through the type's registered field information. Both names
    // have to match registered fields, because the result of Find is used directly. Both fields
    // get the same Arrow rect, so one form serves on and off the screen.
    for (const char* name : {"_onScreenIndicator", "_offScreenIndicator"})
        info.Find(name)->type->setRef(info.Find(name)->Get(indicator), form);
    for (int i = 0; i < 30; ++i) {
        auto* go = engine::GameObject::Create("Target");
        // Each target is held inactive until it has its template and its starting phase, so it is
        // complete when it first becomes active.
        go->SetActive(false);
        go->AddComponent<game::ScreenIndicatorTarget>()->SetScreenIndicatorTemplate(indicator);
        // Steps of 0.21 radians spread the targets round the circle. The last starts at 29 * 0.21
        // = 6.09, just short of a full turn of 6.28, so no two targets start at the same place.
        go->AddComponent<Orbit>()->phase = static_cast<float>(i) * 0.21f;
        go->SetActive(true);
    }
    world.RunFrames(3);
    bench::RunCountedFrames(state, world);
    // One iteration is one frame with 30 indicators, so the item rate reads as indicators per
    // second: 100 iterations count as 3000 items. The factor has to follow the loop that creates
    // the targets.
    state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BM_ThirtyIndicators)->Name("ScreenIndicators/ThirtyFollowingAndSorted");

/// The first mission's rail: a straight line with stations at 0, 0.5 and 1 and a mover (not
/// yet active) that starts at the first.
struct Rail {
    // Plain pointers that own nothing. The constructor creates game objects, so both benchmarks
    // declare the World first and the Rail after it. The order here is the order along the rail,
    // and Shuttle indexes into it.
    std::vector<game::SplineStop*> stops;
    engine::GameObject* stations = nullptr;
    game::SplineController* mover = nullptr;

    Rail() {
        auto* spline = engine::GameObject::Create("Rail")->AddComponent<engine::Spline>();
        // Seven points 13.33 apart in x, from 40 to 120, all at z = -110. For example, i = 3 gives
        // x = 80.
        for (int i = 0; i <= 6; ++i)
            spline->points.emplace_back(40.0f + 80.0f * static_cast<float>(i) / 6.0f, 0.0f, -110.0f);
        stations = engine::GameObject::Create("Stations");
        for (float t : {0.0f, 0.5f, 1.0f}) {
            auto* stop =
                engine::GameObject::Create("Station", &stations->transform())->AddComponent<game::SplineStop>();
            stop->SetSpline(spline);
            stop->SetSplineT(t);
            // The stored point is sampled from the same spline at the same t as the line before,
            // so position and parameter agree. A change to one needs the other worked out again.
            stop->SetSplinePoint(spline->GetPoint(t));
            stops.push_back(stop);
        }
        auto* moverObject = engine::GameObject::Create("Tower");
        // The mover is left inactive, with its spline, stops and first target set. The benchmark
        // activates it once the Rail is complete, then runs a few frames before it measures.
        moverObject->SetActive(false);
        mover = moverObject->AddComponent<game::SplineController>();
        mover->SetSpline(spline);
        mover->SetSplineStopsRoot(&stations->transform());
        mover->SetStopping(20.0f, 0.1f);
        mover->SetTargetSplineStopDefault(stops[0]);
    }
    /// Sends the mover on to the next station whenever it has arrived.
    void Shuttle() {
        // Runs before or after each frame as the benchmark's callback. While a move is under way
        // it returns at once, so the move is not restarted and a new one begins only after
        // arrival.
        if (mover->isRunning()) return;
        mover->MoveTo(stops[next], false);
        // Wraps round the list. With three stops the targets run 2, 0, 1, 2, 0 and so on, which is
        // t = 1, 0, 0.5, 1, 0, so trips of full and half length both occur.
        next = (next + 1) % stops.size();
    }
    // Index of the next stop to send the mover to. It starts at 2 because the mover's default stop
    // is 0, so the first trip covers the whole rail instead of ending where it began.
    size_t next = 2;
};

// The rail with no list attached. BM_StationList drives the same Rail in the same way, so the
// difference between the two results is roughly the cost of the list and its canvas.
void BM_RailStep(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    Rail rail;
    rail.mover->gameObject().SetActive(true);
    world.RunFrames(3);
    bench::RunCountedFrames(state, world, [&] { rail.Shuttle(); });
}
BENCHMARK(BM_RailStep)->Name("SplineController/ShuttlingBetweenStations");

void BM_StationList(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::RegisterEngine(engine::Content::Of(world).types());  // the templates copy by their fields
    game::RegisterGame(engine::Content::Of(world).types());
    Rail rail;
    rail.mover->gameObject().SetActive(true);
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* templates = engine::GameObject::Create("Templates");
    // Row and Item hang under an inactive parent, so they serve as sources for copies and take no
    // part in the canvas themselves.
    templates->SetActive(false);
    auto* row = engine::GameObject::Create("Row", &templates->transform());
    row->AddComponent<engine::RectTransform>()->Stretch();
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    // With both width flags off the layout leaves the items' widths alone, so they keep the 40
    // units given by Rect.
    layout->childControlWidth = layout->childForceExpandWidth = false;
    auto* item = engine::GameObject::Create("Item", &templates->transform());
    Rect(item);
    auto* toggle = item->AddComponent<engine::Toggle>();
    Rect(engine::GameObject::Create("Piece", &item->transform()))->gameObject().AddComponent<engine::Image>();
    Rect(engine::GameObject::Create("Number", &item->transform()))->gameObject().AddComponent<engine::TextLabel>();
    auto* listObject = engine::GameObject::Create("StationList", &canvas->transform());
    // The list is activated only after its templates, indicator, stations and mover are all
    // assigned, since it builds its items from them.
    listObject->SetActive(false);
    Rect(listObject);
    auto* area = Rect(engine::GameObject::Create("Area", &listObject->transform()));
    auto* list = listObject->AddComponent<game::StationList>();
    list->contentLayoutGroupTemplate = layout;
    list->itemTemplate = toggle;
    list->positionIndicatorArea = area;
    list->splineControllerPositionIndicator = Rect(engine::GameObject::Create("Indicator", &area->transform()));
    list->stationsRoot = &rail.stations->transform();
    list->splineController = rail.mover;
    listObject->SetActive(true);
    world.RunFrames(5);
    // Guards against measuring an empty list, which would look fast and allocation-free. The null
    // test comes first because items() may be null. The 3 stands for the three stations made by
    // Rail and has to change with them.
    if (!list->items() || list->items()->size() != 3 || !list->marksStored()) {
        state.SkipWithError("the station list built no items");
        return;
    }
    // The indicator slides, the numbers fade and the indicator resizes near the marks.
    bench::RunCountedFrames(state, world, [&] { rail.Shuttle(); });
}
BENCHMARK(BM_StationList)->Name("StationList/IndicatorFollowingTheRail");

void BM_ObjectivesPanel(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::GameObject* controllerObject = engine::GameObject::Create("MissionController");
    // The controller's object stays inactive while the overview gets its panel and the controller
    // gets its mission definition. Both components sit on this object, so they become active
    // together.
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<game::MissionController>();
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* panel = engine::GameObject::Create("ObjectivesPanel", &canvas->transform());
    auto* panelRect = panel->AddComponent<engine::RectTransform>();
    panelRect->sizeDelta = {400.0f, 300.0f};
    panel->AddComponent<game::HorizontalDragMenu>();
    auto* overview = controllerObject->AddComponent<game::ObjectivesOverview>();
    // A single rect plays both parts, so the rows go straight into the panel without a separate
    // content object.
    overview->rootElement = panelRect;
    overview->contentElement = panelRect;
    engine::GameObject* definitionObject = engine::GameObject::Create("MissionDefinition");
    definitionObject->SetActive(false);
    controller->missionDefinition = definitionObject->AddComponent<game::MissionDefinition>();
    auto* waves = definitionObject->AddComponent<game::ClearAllWavesObjective>();
    waves->_waveDelay = 0.0f;
    // One wave with one group. The reference points into nested containers, so the group is filled
    // in before anything else is added to them; growth could move the element.
    auto& group = waves->waves.emplace_back().groups.emplace_back();
    // The interval of 1e9 is far longer than the run, with two appearances in the group.
    group.interval = 1e9f;
    group.appearances.resize(2);
    definitionObject->AddComponent<game::MaxMovesObjective>()->maxMoves = 500;
    definitionObject->AddComponent<game::KillEnemiesObjective>()->targetAmount = 50;
    definitionObject->AddComponent<game::DefeatBossInUnderSecondsObjective>()->seconds = 600;
    for (game::ObjectiveBase* objective : definitionObject->GetComponents<game::ObjectiveBase>())
        if (objective != waves) objective->optional = true;
    controllerObject->SetActive(true);
    definitionObject->SetActive(true);
    world.RunFrames(3);
    // The stage is changed only after three frames with controller and definition active. Ten more
    // frames then let the panel settle before counting starts.
    controller->SetMissionStage2();
    world.RunFrames(10);
    // A move every frame changes a count, so its row is written each frame.
    bench::RunCountedFrames(state, world, [&] { controller->statistics()->moves.OnMoved(); });
    // Items are panel rows, not frames. The number of rows is read from the overview after the
    // run, so four rows over 100 iterations would count as 400 items.
    state.SetItemsProcessed(state.iterations() *
                            static_cast<int64_t>(overview->objectivePresenters().size()));
}
BENCHMARK(BM_ObjectivesPanel)->Name("ObjectivesOverview/RefreshWithAChangingCount");

}  // namespace
