// The input of a frame is fixed before its first hook: what is pushed during a frame shows in
// the next one, in every hook alike.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Input;
using engine::InputEvent;
using engine::InputSystem;

/// Notes "<hook>:<Space held>" in every hook, and pushes a key release from its first frame hook.
class InputReader : public engine::Behaviour {
public:
    std::vector<std::string>* notes = nullptr;
    bool releaseInFrame = false;

    void OnStart() override { Note("start"); }
    void OnPhysicsStep() override { Note("step"); }
    void OnFrame() override {
        Note("frame");
        if (releaseInFrame) {
            releaseInFrame = false;
            InputSystem::Current().Push(InputEvent::Key("Space", false));
            Note("frame-after-push");
        }
    }
    void OnAfterFrame() override { Note("after"); }

private:
    void Note(const char* hook) {
        notes->push_back(std::string(hook) + ":" + (Input::GetKey("Space") ? "held" : "-") +
                         (Input::GetKeyDown("Space") ? "+down" : "") +
                         (Input::GetKeyUp("Space") ? "+up" : ""));
    }
};

TEST(InputFrame, EveryHookOfAFrameReadsTheInputAppliedBeforeIt) {
    test::TestWorld tw;
    engine::Time::SetFixedDeltaTime(1.0f / 60.0f);  // one step per frame
    std::vector<std::string> notes;
    auto* reader = engine::GameObject::Create("Reader")->AddComponent<InputReader>();
    reader->notes = &notes;

    tw.Frame();  // started
    notes.clear();

    InputSystem::Of(tw.world()).Push(InputEvent::Key("Space", true));
    tw.Frame();
    EXPECT_EQ(notes, (std::vector<std::string>{"step:held+down", "frame:held+down", "after:held+down"}));

    notes.clear();
    reader->releaseInFrame = true;
    tw.Frame();  // the release pushed in OnFrame waits for the next frame
    EXPECT_EQ(notes,
              (std::vector<std::string>{"step:held", "frame:held", "frame-after-push:held", "after:held"}));

    notes.clear();
    tw.Frame();
    EXPECT_EQ(notes, (std::vector<std::string>{"step:-+up", "frame:-+up", "after:-+up"}));

    notes.clear();
    tw.Frame();
    EXPECT_EQ(notes, (std::vector<std::string>{"step:-", "frame:-", "after:-"}));
}

/// Notes whether Space went down this frame when it is enabled.
class EnableReader : public engine::Behaviour {
public:
    static inline std::vector<std::string>* notes = nullptr;
    void OnEnable() override { notes->push_back(Input::GetKeyDown("Space") ? "enable:down" : "enable:-"); }
};

TEST(InputFrame, TheObjectsOfASceneActivatedInAFrameReadThatFramesInput) {
    test::ContentWorld cw;
    cw.types().Register<EnableReader>("EnableReader");
    cw.Write("scenes/build.json", R"({"scenes": ["Menu"]})");
    cw.Write("scenes/Menu.scene.json",
             R"({"objects": [{"name": "R", "components": [{"type": "EnableReader"}]}]})");
    std::vector<std::string> notes;
    EnableReader::notes = &notes;
    ASSERT_TRUE(engine::SceneManager::LoadScene("Menu"));  // activates at the start of the next frame
    InputSystem::Of(cw.world()).Push(InputEvent::Key("Space", true));
    cw.tw().Frame();
    EXPECT_EQ(notes, (std::vector<std::string>{"enable:down"}));
    EnableReader::notes = nullptr;
}

TEST(InputFrame, AnUnknownClassicAxisOrButtonIsAnErrorAndReadsNothing) {
    test::TestWorld tw;
    tw.log().ExpectError("no axis 'Mouse Z'");
    tw.log().ExpectError("no button 'Fire9'");
    EXPECT_EQ(Input::GetAxis("Mouse Z"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Fire9"));
}

}  // namespace

namespace {

TEST(InputFrame, QuickTapsAtOnePlaceAreCountedAndASlowOrDistantOneStartsAgain) {
    test::TestWorld tw;
    InputSystem& input = InputSystem::Of(tw.world());
    auto tap = [&](engine::Vector2 at) {
        input.Push(InputEvent::TouchBegin(3, at));
        tw.Frame();
        const int count = Input::GetTouch(0).tapCount;
        input.Push(InputEvent::TouchEnd(3, at));
        tw.Frame();
        tw.Frame();
        return count;
    };
    EXPECT_EQ(tap({100, 100}), 1);
    EXPECT_EQ(tap({110, 95}), 2);
    EXPECT_EQ(tap({100, 100}), 3);
    EXPECT_EQ(tap({300, 100}), 1) << "too far from the last";
    tw.Frames(40);  // two thirds of a second
    EXPECT_EQ(tap({300, 100}), 1) << "too late after the last";
    // A cancelled touch is no tap.
    input.Push(InputEvent::TouchBegin(3, {300, 100}));
    tw.Frame();
    input.Push(InputEvent::TouchCancel(3));
    tw.Frames(2);
    EXPECT_EQ(tap({300, 100}), 1);
}

}  // namespace
