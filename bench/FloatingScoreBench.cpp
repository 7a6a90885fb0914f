// Per-frame cost of the floating score list while awards keep coming faster than rows free:
// a stackable award every frame (merged into its running row or its waiting entry) and other
// kinds queued several at a time, so the queue is never empty, rows are released every half
// second of game time, restacked, counted up and slid into place. The heap allocations per
// frame in steady play must read 0.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/serialize/Content.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/RegisterGame.h"
#include "game/missions/ScoreDefinition.h"
#include "game/ui/hud/FloatingScoreOverview.h"
#include "game/ui/kit/AnimationKinds.h"

#include "bench/support/CountedFrames.h"

namespace {

game::RichTextAnimator* Text(engine::Transform& parent, const char* name, const char* text,
                             std::initializer_list<game::AnimationRichTextBase*> runs) {
    auto* go = engine::GameObject::Create(name, &parent);
    go->AddComponent<engine::RectTransform>();
    auto* label = go->AddComponent<engine::TextLabel>();
    label->SetText(text);
    auto* animator = go->AddComponent<game::RichTextAnimator>();
    animator->_richText = label;
    for (auto* run : runs) animator->_animationConfigurationsRichText.emplace_back(run);
    return animator;
}

void Define(game::ScoreDefinition& d, const char* label, int value, bool stackable) {
    d._label = label;
    d._value = value;
    d._isStackable = stackable;
}

void BM_QueuedScoreList(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::RegisterEngine(engine::Content::Of(world).types());
    game::RegisterGame(engine::Content::Of(world).types());
    auto expand = std::make_unique<game::ExpandAnimation>();
    expand->_duration = 0.2f;
    expand->_targetSize = {400.0f, 44.0f};
    auto fade = std::make_unique<game::RichTextFadeAnimation>();
    fade->_duration = 1.5f;
    fade->_targetColorAlpha = 0.0f;
    auto counter = std::make_unique<game::NumericCounterAnimation>();
    counter->_duration = 0.4f;
    auto pop = std::make_unique<game::FontSizeAnimation>();
    pop->_duration = 0.4f;

    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>();
    auto* listObject = engine::GameObject::Create("FloatingScore", &canvasObject->transform());
    listObject->SetActive(false);
    listObject->AddComponent<engine::RectTransform>()->sizeDelta = {420.0f, 340.0f};
    auto* list = listObject->AddComponent<game::FloatingScoreOverview>();
    auto* items = engine::GameObject::Create("Items", &listObject->transform());
    auto* container = items->AddComponent<engine::RectTransform>();
    container->sizeDelta = {400.0f, 264.0f};
    auto* rowObject = engine::GameObject::Create("Row");
    rowObject->SetActive(false);
    rowObject->AddComponent<engine::RectTransform>()->sizeDelta = {400.0f, 0.0f};
    auto* row = rowObject->AddComponent<game::FloatingScoreOverviewItem>();
    row->_animationConfigurations = {expand.get()};
    row->_animators = {Text(rowObject->transform(), "Label", "", {fade.get()}),
                       Text(rowObject->transform(), "Value", "0", {counter.get(), fade.get()})};
    list->_itemsContainer = container;
    list->_itemTemplate = row;
    list->_animatorSum = Text(listObject->transform(), "Sum", "0", {counter.get(), pop.get()});
    listObject->SetActive(true);

    game::ScoreDefinition hoverCar, multiKill, crate, challenge;
    Define(hoverCar, "Hover car", 100, true);
    Define(multiKill, "Multi-kill", 50, true);
    Define(crate, "Supply crate", 250, false);
    Define(challenge, "Challenge", 1000, false);
    int frame = 0;
    auto pushFrame = [&] {
        ++frame;
        list->Add(hoverCar);
        if (frame % 3 == 0) list->Add(multiKill);
        if (list->queue().size() < 6) {
            list->Add(crate);
            list->Add(challenge);
        }
    };
    for (int i = 0; i < 1200; ++i) {
        pushFrame();
        world.RunFrame(bench::kFrameSeconds);
    }
    bench::RunCountedFrames(state, world, pushFrame);
    state.counters["queued"] = benchmark::Counter(static_cast<double>(list->queue().size()));
}
BENCHMARK(BM_QueuedScoreList)->Name("FloatingScore/QueuedListEachFrame");

}  // namespace
