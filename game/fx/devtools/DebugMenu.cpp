/*
 * Draws two stacked columns of buttons at the left of the screen, sized from it on every GUI pass.
 * The menu keeps no choice of its own: the toggled looks come from the options and the current
 * resolution, so a change made elsewhere shows on the next pass. It is registered with the GUI
 * system only while enabled; F1 just flips `showGui`, which makes the pass return early.
 */
#include "game/fx/devtools/DebugMenu.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/QualityLevels.h"
#include "engine/render/Screen.h"
#include "game/shell/Options.h"

namespace game {

void DebugMenu::OnEnable() {
    engine::GuiSystem::Current().Add(this);
}

void DebugMenu::OnDisable() {
    engine::GuiSystem::Current().Remove(this);
}

void DebugMenu::OnFrame() {
    if (engine::Input::GetKeyDown("F1")) showGui = !showGui;
}

void DebugMenu::OnGUI(engine::Gui& gui) {
    using engine::GuiButtonStyle;
    if (!showGui) return;
    // At 1920 x 1080 a row is 192 by 54 and its button 184 by 46; three levels take 162 in height,
    // so the resolution box starts at y = 222.
    const float W = 0.1f * gui.screenWidth(), h = 0.05f * gui.screenHeight();
    const float bw = W - 8.0f, bh = h - 8.0f;
    const auto& levels = engine::QualityLevels::names();
    const float n = static_cast<float>(levels.size());

    gui.BeginArea({10.0f, 60.0f, W, h * n});
    gui.BeginVertical("Box", W);
    // The levels are the post-processing the game reads (Off, Low and High, lowest first), so
    // the one in use is the options' and a click sets both.
    const int current = static_cast<int>(Options::postProcessing());
    for (size_t i = 0; i < levels.size(); ++i) {
        const int level = static_cast<int>(i);
        if (gui.LayoutButton(levels[i], level == current ? GuiButtonStyle::Toggled : GuiButtonStyle::Normal,
                             bw, bh)) {
            engine::QualityLevels::SetQualityLevel(level, true);
            // An index past `High` is held to `High`, so the cast yields a listed value.
            Options::SetPostProcessing(static_cast<PostProcessing>(std::clamp(
                level, static_cast<int>(PostProcessing::Off), static_cast<int>(PostProcessing::High))));
            break;
        }
    }
    gui.EndVertical();
    gui.EndArea();

    gui.Space(30.0f);

    gui.BeginArea({10.0f, h * n + 60.0f, W, 2.0f * h});
    gui.BeginVertical("Box", W);
    // The toggled look marks the resolution in use.
    const int sw = engine::Screen::width(), sh = engine::Screen::height();
    const bool atDefault = sw == 1920 && sh == 1080, atLow = sw == 1280 && sh == 720;
    // The button stands before the test in the `&&`, so it is drawn even when its resolution is
    // active; only the switch is skipped.
    if (gui.LayoutButton("Default Resolution", atDefault ? GuiButtonStyle::Toggled : GuiButtonStyle::Normal,
                         bw, bh) &&
        !atDefault)
        engine::Screen::SetResolution(1920, 1080, true);
    if (gui.LayoutButton("Low Resolution", atLow ? GuiButtonStyle::Toggled : GuiButtonStyle::Normal, bw,
                         bh) &&
        !atLow)
        engine::Screen::SetResolution(1280, 720, true);
    gui.EndVertical();
    gui.EndArea();
}

}  // namespace game
