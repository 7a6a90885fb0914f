// Per-frame cost of the credits while they scroll and of
// the tip display turning its tips and fading them. Also reports the heap allocations made per
// frame; steady frames must read 0 (a tip's turn copies its text into the label).
#include <benchmark/benchmark.h>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/serialize/Content.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/RegisterGame.h"
#include "game/ui/menus/CreditsDisplay.h"
#include "game/ui/menus/GameTipDisplay.h"

#include "bench/support/CountedFrames.h"

namespace {

// Builds a sized text object under the given parent and returns its label. The rect is added and
// sized before the label, and callers get back to the object through gameObject().
engine::TextLabel* Label(const char* name, engine::Transform* parent, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    return go->AddComponent<engine::TextLabel>();
}

void BM_CreditsScroll(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::RegisterEngine(engine::Content::Of(world).types());
    game::RegisterGame(engine::Content::Of(world).types());
    engine::GameObject* root = engine::GameObject::Create("Credits");
    // The root stays inactive until the credits have their two labels and their speed, so
    // scrolling starts from a complete setup.
    root->SetActive(false);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>()->referenceResolution = {1920.0f, 1080.0f};
    engine::TextLabel* text = Label("Text", &root->transform(), {1200.0f, 1e7f});  // never ends
    text->SetText("GUNWARD\nThe Gunward team");
    // The last line is a child of the tall text, so it moves along with it.
    engine::TextLabel* line = Label("LastLine", &text->transform(), {1200.0f, 60.0f});
    line->SetText("Thank you for playing");
    auto* credits = root->AddComponent<game::CreditsDisplay>();
    credits->SetRichText(text, line);
    // At 90 units a second, a text 1e7 units high takes about 111,000 seconds to pass, far longer
    // than the measured frames cover. Every counted frame therefore scrolls.
    credits->SetScrollSpeed(90.0f);
    root->SetActive(true);
    for (int i = 0; i < 120; ++i) world.RunFrame(bench::kFrameSeconds);
    bench::RunCountedFrames(state, world);
    benchmark::DoNotOptimize(text->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition);
}
BENCHMARK(BM_CreditsScroll)->Name("Credits/Scroll");

void BM_TipsTurnAndFade(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::RegisterEngine(engine::Content::Of(world).types());
    game::RegisterGame(engine::Content::Of(world).types());
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::TextLabel* label = Label("Tip", &canvas->transform(), {1500.0f, 80.0f});
    // The label's object is switched off while the display gets its label, curve and tips, and
    // back on once all three are set.
    label->gameObject().SetActive(false);
    auto* tips = label->gameObject().AddComponent<game::GameTipDisplay>();
    tips->SetRichText(label);
    engine::AnimationCurve curve;
    // The alpha climbs from 0 to 1 at the middle and falls back to 0 at the end. The label is thus
    // transparent at both ends of the curve.
    curve.AddKey(0.0f, 0.0f);
    curve.AddKey(0.5f, 1.0f);
    curve.AddKey(1.0f, 0.0f);
    tips->SetAlphaCurve(curve);
    std::vector<game::GameTip> list(3);
    list[0]._richText = "First tip";
    list[1]._richText = "Second tip";
    list[2]._richText = "Third tip";
    tips->SetGameTips(list);
    label->gameObject().SetActive(true);
    for (int i = 0; i < 600; ++i) world.RunFrame(bench::kFrameSeconds);  // every tip shown once
    // The frames before this have already put the longest text, "Second tip", into the label, so
    // later copies can reuse the storage it has.
    bench::RunCountedFrames(state, world);
    benchmark::DoNotOptimize(label->color);
}
BENCHMARK(BM_TipsTurnAndFade)->Name("Tips/TurnAndFade");

}  // namespace
