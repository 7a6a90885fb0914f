// The "press" step clicks an interface button (or flips a toggle) the way the pointer would,
// only when it can be clicked; otherwise the play fails naming the step. Uses the scene and the
// scripts the headless runner is given.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "tests/support/ContentWorld.h"

namespace {

namespace fs = std::filesystem;

// Plays input scripts against the ButtonPress scene and checks which buttons were clicked, what a
// toggle reported and which error a failing play ends with. The fixture copies the scene from the
// source tree into a content folder, loads it and hooks a counter on each button. Scripts are
// either built as text, with frame numbers taken from the current frame count, or loaded from
// tests/scripts. A play advances only as the test runs frames, so results are read after enough of
// them have passed.
const fs::path kSource = GUNWARD_SOURCE_DIR;

/// The button scene loaded and started, with every button's clicks counted by path.
class ButtonPressTest : public ::testing::Test {
protected:
    // The engine's component types are registered first, because loading the scene has to find
    // them by name.
    ButtonPressTest() {
        engine::RegisterEngine(cw.types());
        cw.Write("scenes/build.json", R"({"scenes": ["ButtonPress"]})");
        cw.Write("scenes/ButtonPress.scene.json",
                 test::TempFolder::Read(kSource / "tests/content/scenes/ButtonPress.scene.json"));
        EXPECT_TRUE(engine::SceneManager::LoadScene("ButtonPress"));
        // The loaded scene becomes active in this frame; the search for buttons below has to come
        // after it.
        cw.tw().Frame();
        // Passing true includes inactive objects. Canvas/Next starts hidden and is clicked later,
        // so it needs its counter now.
        for (auto* button : engine::FindObjectsOfType<engine::Button>(true)) {
            std::string path = button->gameObject().name;
            // Builds the path from the leaf upwards: "Deep", "Own/Deep", "Panel/Own/Deep",
            // "Canvas/Panel/Own/Deep". This is the form a step's path has, so the counts can be
            // looked up by it.
            for (auto* t = button->transform().parent(); t; t = t->parent())
                path = t->gameObject().name + "/" + path;
            // The path is captured by copy because the local ends with this pass of the loop.
            button->onClick.AddListener([this, path] { ++clicks[path]; });
        }
    }
    engine::InputScriptPlayer& Play(const std::string& text) {
        // The name given here opens the error of a failing step, as in "press.json: step 1".
        auto script = engine::InputScript::Parse(text, "press.json");
        EXPECT_TRUE(script.ok()) << script.error().ToString();
        return engine::InputScriptPlayer::Play(cw.world(), std::move(script.value()));
    }
    // The path goes into the JSON unescaped, so it must hold no quotes or backslashes.
    static std::string Step(int64_t frame, const std::string& path) {
        return R"({"frame": )" + std::to_string(frame) + R"(, "step": "press", "path": ")" + path + R"("})";
    }
    // The object must exist, as the result is not checked; an inactive one is found too.
    bool Active(const char* path) { return engine::FindObjectAtPath(path)->activeInHierarchy(); }

    test::ContentWorld cw;
    std::map<std::string, int> clicks;
};

TEST_F(ButtonPressTest, APressClicksOnlyAButtonThatIsActiveAndInteractable) {
    struct Case {
        const char* path;
        const char* problem;  ///< empty when the press clicks
    };
    // The order matters: Canvas/Play comes first and its click changes the scene for the cases
    // after it.
    const Case cases[] = {
        {"Canvas/Play", ""},
        {"Canvas/Panel/Own/Deep", ""},  // its own group ignores the panel's
        {"Canvas/Next", "the button \"Canvas/Next\" is not active"},
        {"Canvas/Off", "the button \"Canvas/Off\" is not active"},
        {"Canvas/Locked", "the button \"Canvas/Locked\" is not interactable"},
        {"Canvas/Panel/Inside", "the button \"Canvas/Panel/Inside\" is not interactable"},
        {"Canvas/Label", "the object \"Canvas/Label\" has no Button or Toggle"},
        {"Canvas/Nothing", "there is no object \"Canvas/Nothing\" in the loaded scenes"},
        {"Nowhere/Play", "there is no object \"Nowhere/Play\" in the loaded scenes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        clicks.clear();
        // The step is set for the next frame to run, and the same number has to appear in the
        // error text.
        const int64_t frame = engine::Time::frameCount() + 1;
        const std::string expected = std::string("press.json: step 1 (\"press\" at frame ") +
                                     std::to_string(frame) + "): " + c.problem;
        // The expectation has to stand before the frames run, since the error is logged during
        // them.
        if (*c.problem) cw.log().ExpectError(expected);
        auto& player = Play(R"([{"frame": )" + std::to_string(frame) + R"(, "step": "press", "path": ")" +
                            c.path + R"("}])");
        // The frames after the step's own would reveal a second click.
        cw.tw().Frames(3);
        // Indexing adds a zero for a path without a counter, so missing objects and labels compare
        // as unclicked.
        EXPECT_EQ(clicks[c.path], *c.problem ? 0 : 1);
        EXPECT_EQ(player.failed(), *c.problem != 0);
        EXPECT_EQ(player.error(), *c.problem ? expected : "");
        // Takes this play out of the input before the next case adds its own.
        engine::InputSystem::Of(cw.world()).RemoveSource(player);
        // Play's click brought Next out; it is hidden again so that its own case finds it
        // inactive.
        if (std::string(c.path) == "Canvas/Play") engine::FindObjectAtPath("Canvas/Next")->SetActive(false);
    }
}

TEST_F(ButtonPressTest, APressFlipsAToggleAsAClickDoesOnlyWhenItIsInteractable) {
    auto* toggle = engine::FindObjectAtPath("Canvas/Switch")->GetComponent<engine::Toggle>();
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    const int64_t frame = engine::Time::frameCount() + 1;
    // The third step falls two frames after the first, one step per frame.
    const std::string stuck = "press.json: step 3 (\"press\" at frame " + std::to_string(frame + 2) +
                              "): the toggle \"Canvas/StuckSwitch\" is not interactable";
    cw.log().ExpectError(stuck);
    auto& player = Play("[" + Step(frame, "Canvas/Switch") + ", " + Step(frame + 1, "Canvas/Switch") + ", " +
                        Step(frame + 2, "Canvas/StuckSwitch") + "]");
    cw.tw().Frames(5);
    // On and off again: two changes from the two presses, and none from the failed third step.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(engine::FindObjectAtPath("Canvas/StuckSwitch")->GetComponent<engine::Toggle>()->isOn());
    EXPECT_EQ(player.error(), stuck);
}

TEST_F(ButtonPressTest, TheClickedScriptClicksEachButtonOnceAndTheClicksTakeEffect) {
    auto script = engine::InputScript::Load(kSource / "tests/scripts/ButtonPress_clicked.json");
    ASSERT_TRUE(script.ok()) << script.error().ToString();
    auto& player = engine::InputScriptPlayer::Play(cw.world(), std::move(script.value()));
    cw.tw().Frames(10);
    // Comparing the whole map also proves that no other button was clicked, since entries appear
    // only when a listener fires.
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Canvas/Play", 1}, {"Canvas/Next", 1}}));
    EXPECT_FALSE(Active("Canvas/Play"));  // Next's click put Play away
    EXPECT_TRUE(Active("Canvas/Next"));   // Play's click brought Next out
    EXPECT_TRUE(player.finished());
    EXPECT_FALSE(player.failed());
}

TEST_F(ButtonPressTest, PressingAButtonThatAClickPutAwayFailsThePlayAndStopsIt) {
    auto script = engine::InputScript::Load(kSource / "tests/scripts/ButtonPress_pressed_when_gone.json");
    ASSERT_TRUE(script.ok()) << script.error().ToString();
    // Only the tail of the message is given; the file name in front of it is left out.
    cw.log().ExpectError("step 3 (\"press\" at frame 4): the button \"Canvas/Play\" is not active");
    auto& player = engine::InputScriptPlayer::Play(cw.world(), std::move(script.value()));
    cw.tw().Frames(10);
    EXPECT_TRUE(player.failed());
    // The first two steps had clicked before the third failed, and the remaining frames add
    // nothing.
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Canvas/Play", 1}, {"Canvas/Next", 1}}));
}

TEST(InputScripts, EveryScriptInTheScriptsFolderReads) {
    int read = 0;
    for (const auto& entry : fs::directory_iterator(kSource / "tests/scripts")) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        auto script = engine::InputScript::Load(entry.path());
        EXPECT_TRUE(script.ok()) << script.error().ToString();
        ++read;
    }
    // Without a lower bound, a folder with no scripts would pass unnoticed.
    EXPECT_GE(read, 2);
}

}  // namespace
