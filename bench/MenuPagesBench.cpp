// Per-frame cost of the menu's controls page while it is open (its rows are made when it opens,
// each frame only asks for the controller's cancel). Also reports the heap allocations made per
// frame; steady frames must read 0.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/input/InputConfig.h"
#include "engine/input/InputMapping.h"
#include "engine/serialize/Content.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/RegisterGame.h"
#include "game/ui/menus/MapControlsView.h"

#include "bench/support/CountedFrames.h"

namespace {

// Puts a controls page together in a fresh world, opens it and times the frames that follow. The
// JSON below is parsed into the world's input mapping, and a MapControlsView gets a place for its
// rows and a row template to make them from. Types are registered and the mapping is configured
// before the page is activated, because opening is the moment the rows are made. The opening
// itself falls in uncounted warm-up frames.
constexpr const char* kConfig = R"({"type": "InputConfiguration", "fields": {
  "categories": ["UI", "Gunner Camera"], "layouts": ["Default"],
  "actions": [{"name": "UICancel", "kind": "Button", "category": "UI"},
              {"name": "Primary Fire", "kind": "Button", "category": "Gunner Camera"},
              {"name": "Rotate Horizontal", "kind": "Axis", "category": "Gunner Camera"}],
  "maps": [{"controller": "Keyboard", "category": "UI", "enabled": true,
            "bindings": [{"action": "UICancel", "element": "Escape"}]},
           {"controller": "Keyboard", "category": "Gunner Camera", "enabled": true,
            "bindings": [{"action": "Primary Fire", "element": "Space"},
                         {"action": "Rotate Horizontal", "element": "D"},
                         {"action": "Rotate Horizontal", "element": "A", "range": "Negative"}]}]}})";

// Returns the label component, not its object, so the result can be assigned straight to a field
// of the row template.
engine::TextLabel* Label(const char* name, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>()->sizeDelta = {300.0f, 40.0f};
    return go->AddComponent<engine::TextLabel>();
}

void BM_ControlsPageOpen(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::RegisterEngine(engine::Content::Of(world).types());
    game::RegisterGame(engine::Content::Of(world).types());
    std::string error;
    auto config = engine::InputConfig::Parse(kConfig, "bench", error);
    // On a parse failure the run is reported as skipped with the parser's own text, and the return
    // keeps the empty result from being dereferenced below.
    if (!config) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::InputMapping::Of(world).Configure(*config);

    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* page = engine::GameObject::Create("Page", &canvas->transform());
    // The page stays inactive while it is put together, so the view does not open before itemsRoot
    // and itemTemplate are set.
    page->SetActive(false);
    page->AddComponent<engine::RectTransform>();
    engine::GameObject* items = engine::GameObject::Create("Items", &page->transform());
    items->AddComponent<engine::RectTransform>()->sizeDelta = {900.0f, 700.0f};
    engine::GameObject* row = engine::GameObject::Create("Row", &page->transform());
    // The template is a child of the page, so without its own inactive flag it would show up as
    // one more row once the page is activated.
    row->SetActive(false);
    row->AddComponent<engine::RectTransform>()->sizeDelta = {880.0f, 44.0f};
    auto* item = row->AddComponent<game::MapControlsItem>();
    item->richTextLabel = Label("Label", &row->transform());
    item->richTextKeyboard = Label("Keys", &row->transform());
    item->buttonRichText = Label("Pad", &row->transform());
    auto* view = page->AddComponent<game::MapControlsView>();
    view->itemsRoot = items->GetComponent<engine::RectTransform>();
    view->itemTemplate = item;
    page->SetActive(true);
    // These frames take the cost of opening, so that the counted ones hold only the steady page.
    for (int i = 0; i < 60; ++i) world.RunFrame(bench::kFrameSeconds);
    bench::RunCountedFrames(state, world);
    // Read after the loop, so it adds nothing to a frame.
    benchmark::DoNotOptimize(view->items().size());
}
BENCHMARK(BM_ControlsPageOpen)->Name("ControlsPage/Open");

}  // namespace
