// SDL's events in a window (under Xvfb) read in the input state on the same frames as the
// same input pushed as an input script pushes it, headless.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/present/InputFeed.h"
#include "engine/present/Presenter.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/TestWorld.h"
#include "tests/support/Xvfb.h"

namespace {

using engine::InputState;

// The height also fixes the script's mouse position below: a click 30 from the top is 100 - 30 =
// 70 from the bottom.
constexpr int kW = 200, kH = 100;

// What a frame's hooks read, as text, so two runs can be compared frame by frame.
std::string Reading(const InputState& s) {
    // Down, held and up are written separately, so a press that arrives one frame early or late
    // changes the text. The frame of a press reads "space down;space held;", the next one only
    // "space held;".
    std::string r;
    if (s.GetKeyDown("Space")) r += "space down;";
    if (s.GetKey("Space")) r += "space held;";
    if (s.GetKeyUp("Space")) r += "space up;";
    if (s.GetMouseButtonDown(0)) r += "click;";
    if (s.GetMouseButtonUp(0)) r += "release;";
    const engine::Vector3 m = s.mousePosition();
    // Cut to whole pixels, so fractions of a pixel do not make the two runs differ.
    r += "mouse " + std::to_string(static_cast<int>(m.x)) + "," + std::to_string(static_cast<int>(m.y)) + ";";
    for (const auto& c : s.controllers()) {
        // Written once per controller even when no button is pressed, so the frame of its arrival
        // and the number of controllers are compared too.
        r += "pad;";
        if (c.GetButtonDown("a")) r += "a down;";
        if (c.GetButton("a")) r += "a held;";
    }
    return r;
}

void PushSdl(SDL_Event e) {
    // SDL copies the event into its queue, so the local may end here. A result of 0 means an event
    // filter dropped it, which fails as well. The assertion leaves only this helper, and the
    // calling test runs on.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

SDL_Event Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Only the key code is filled in. The scancode stays zero, so the feed has to recognise the
    // key by `sym`.
    e.key.keysym.sym = key;
    return e;
}

SDL_Event Click(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Window coordinates count from the top left, unlike the input state's mouse position, which
    // counts from the bottom left.
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST(InputFeed, KeysClicksAndAControllerReadAsTheSameInputScriptHeadless) {
    // SDL's video stays up for the whole process once a presenter opened it (see
    // `Presenter::Open`), so its driver cannot be switched to the X server afterwards.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetCurrentVideoDriver() &&
        std::string(SDL_GetCurrentVideoDriver()) != "x11")
        GTEST_SKIP() << "needs a process of its own: video already runs on "
                     << SDL_GetCurrentVideoDriver();
    test::Xvfb x;
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    // Both variables must be set before SDL's video starts below, as SDL reads them when it picks
    // and opens its driver. The server object sits outside the block, so it outlives the window.
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // Each run has a world of its own in its own block. Only these texts outlive the blocks, so no
    // input state passes from one run to the other.
    std::vector<std::string> windowed, scripted;
    {
        test::TestWorld tw;
        // The X pointer starts at the screen's centre, inside the centred window, where its
        // moves would reach the game too: park it in a corner first.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_WarpMouseGlobal(5, 5);
        engine::PresenterOptions options;
        options.width = kW;
        options.height = kH;
        std::string error;
        auto presenter = engine::Presenter::Open(options, error);
        ASSERT_TRUE(presenter) << error;
        // A virtual game controller: SDL reports it like a plugged-in one.
        const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        // The test needs this handle of its own to press the virtual button later.
        SDL_Joystick* stick = SDL_JoystickOpen(device);
        ASSERT_TRUE(stick) << SDL_GetError();
        auto frame = [&] {
            // Events are pumped before the world's frame and the state is read after it, so
            // whatever was pushed before a call shows in that call's reading. Entry i of
            // `windowed` is the script's frame i + 1.
            presenter->PumpEvents(tw.world());
            tw.Frame();
            windowed.push_back(Reading(engine::InputSystem::Of(tw.world()).state()));
        };
        frame();  // the controller arrives
        PushSdl(Key(SDLK_SPACE, true));
        frame();
        frame();
        // No motion event is sent. The feed must take the mouse position from the click itself,
        // which the script below spells out as a separate move in frame 4.
        PushSdl(Click(50, 30, true));
        PushSdl(Key(SDLK_SPACE, false));
        frame();
        PushSdl(Click(50, 30, false));
        // Followed by two frames, so both the press and the held state of the button are compared.
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
        frame();
        frame();
        // The handle is closed before its device is detached.
        SDL_JoystickClose(stick);
        SDL_JoystickDetachVirtual(device);
    }
    {
        // The same input as a script: SDL's (50, 30) from the top left of a 200 x 100 window
        // is (50, 70) from the bottom left.
        auto script = engine::InputScript::Parse(R"([
            {"frame": 1, "step": "controller connect", "controller": 0, "name": "Virtual"},
            {"frame": 2, "step": "key down", "key": "Space"},
            {"frame": 4, "step": "mouse move", "position": [50, 70]},
            {"frame": 4, "step": "mouse down", "button": 0},
            {"frame": 4, "step": "key up", "key": "Space"},
            {"frame": 5, "step": "mouse up", "button": 0},
            {"frame": 5, "step": "controller button down", "controller": 0, "button": "a"}])",
                                                 "feed.json");
        ASSERT_TRUE(script) << script.error().ToString();
        test::TestWorld tw;
        engine::InputScriptPlayer::Play(tw.world(), std::move(script.value()));
        // Six frames, one for each call of `frame` above.
        for (int i = 0; i < 6; ++i) {
            tw.Frame();
            scripted.push_back(Reading(engine::InputSystem::Of(tw.world()).state()));
        }
    }
    ASSERT_EQ(windowed.size(), scripted.size());
    for (size_t i = 0; i < windowed.size(); ++i) EXPECT_EQ(windowed[i], scripted[i]) << "frame " << i;
    // Two runs that both missed the controller would still be equal, so the button press of the
    // fifth frame is checked on its own.
    EXPECT_NE(windowed[4].find("a down"), std::string::npos) << windowed[4];
}

TEST(ControllerMappings, EveryFieldOfALineIsChecked) {
    const std::string guid = "030000005e0400008e02000014010000";
    // The first two rows are good lines: one uses an inverted axis, a half axis, a hat and a
    // platform with a closing comma, the other has a single field and none of these. The length
    // rows lie beyond their limits, with 129 characters for a name of at most 128.
    const struct {
        std::string line;
        std::string problem;  // "" for a good line
    } cases[] = {
        {guid + ",Pad,a:b0,b:b1,leftx:a0,lefty:a1~,+righty:a4,dpup:h0.1,platform:Linux,", ""},
        {guid + ",Pad,a:b0", ""},
        {"030000005e04,Pad,a:b0", "the GUID must be 32 hexadecimal digits"},
        {"zz0000005e0400008e02000014010000,Pad,a:b0", "the GUID must be 32 hexadecimal digits"},
        {guid + ",,a:b0", "the name must be 1 to 128 printable characters"},
        {guid + "," + std::string(129, 'n') + ",a:b0", "the name must be 1 to 128 printable characters"},
        {guid + ",Pad", "expected GUID,name,mappings"},
        {guid + ",Pad,a", "field 'a' is not target:source"},
        {guid + ",Pad,jump:b0", "unknown target 'jump'"},
        {guid + ",Pad,+a:b0", "only an axis can be split into halves"},
        {guid + ",Pad,a:b999", "source 'b999' of 'a' is not bN, aN or hN.M"},
        {guid + ",Pad,a:q1", "source 'q1'"},
        {guid + ",Pad,dpup:h0.3", "source 'h0.3'"},
        {guid + ",Pad,a:b0,platform:Amiga", "unknown platform 'Amiga'"},
        {guid + ",Pad," + std::string(1100, 'x'), "longer than 1024 characters"},
    };
    for (const auto& c : cases) {
        const std::string problem = engine::ControllerMappingProblem(c.line);
        // Good lines need their own branch: searching for an empty text succeeds in any string, so
        // a wrongly reported problem would go unnoticed.
        if (c.problem.empty())
            EXPECT_EQ(problem, "") << c.line;
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.line << " -> " << problem;
    }
}

TEST(ControllerMappings, AFileAddsItsGoodLinesAndNamesTheLineOfEachBadOne) {
    test::TestWorld tw;
    test::TempFolder folder;
    const auto file = folder.path() / "gamecontrollerdb.txt";
    test::TempFolder::Write(
        file,
        "# a comment\n"
        "03000000aaaa0000bbbb000000000000,Test Pad,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,\r\n"
        "\n"
        "03000000aaaa0000bbbb000000000001,Broken Pad,a:b0,fire:b1,\n");
    tw.log().ExpectError("gamecontrollerdb.txt:4: unknown target 'fire'");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // The result counts the lines that were added. The bad line after the good one does not undo
    // it.
    EXPECT_EQ(engine::AddControllerMappings(file), 1);
    // Exactly one error also shows that the comment and the blank line are passed over in silence.
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 1);
    // Balances the start above, as SDL counts how often a subsystem was started.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
