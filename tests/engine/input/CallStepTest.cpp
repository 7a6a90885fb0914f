// The "call" step calls a method that a component lists in its method table, by name, on the
// component of the named type at an object path; what cannot be called fails the play, naming
// the step.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/PersistentEvent.h"
#include "tests/support/ContentWorld.h"

namespace test {

/// Notes what was called on it.
class CallTarget : public engine::Behaviour {
public:
    // A step finds a method by the name listed here, not by its C++ name, so a method left out
    // cannot be called. The entries cover no argument, int, float, string and bool.
    static void Methods(engine::MethodTable<CallTarget>& m) {
        m.Method("Ring", &CallTarget::Ring).Method("Add", &CallTarget::Add).Method("Scale", &CallTarget::Scale);
        m.Method("Name", &CallTarget::Name).Method("Switch", &CallTarget::Switch).Method("Fail", &CallTarget::Fail);
    }
    void Ring() { ++rings; }
    // A plain int sum: the caller must order its calls so that no step of it overflows.
    void Add(int n) { total += n; }
    void Scale(float f) { factor = f; }
    void Name(const std::string& s) { name = s; }
    void Switch(bool on) { switched = on; }
    // Throws so that a test can see the exception's text end up in the play's error.
    void Fail() { throw std::runtime_error("out of order"); }

    int rings = 0, total = 0;
    // Starts away from the 0.5 that the test passes, so that a call that did nothing would show.
    float factor = 1.0f;
    std::string name;
    bool switched = false;
};

}  // namespace test

namespace {

namespace fs = std::filesystem;

class CallStep : public ::testing::Test {
protected:
    CallStep() {
        engine::RegisterEngine(cw.types());
        // The name registered here is the one a step gives as "component".
        cw.types().Register<test::CallTarget>("CallTarget");
        cw.Write("scenes/build.json", R"({"scenes": ["ButtonPress"]})");
        cw.Write("scenes/ButtonPress.scene.json",
                 test::TempFolder::Read(fs::path(GUNWARD_SOURCE_DIR) / "tests/content/scenes/ButtonPress.scene.json"));
        EXPECT_TRUE(engine::SceneManager::LoadScene("ButtonPress"));
        cw.tw().Frame();
        // Added once the scene is active. No other object gets this component here, which lets
        // Canvas/Play serve as the object that lacks it. The scene's object owns it; the fixture
        // only keeps a pointer.
        target = engine::FindObjectAtPath("Canvas/Label")->AddComponent<test::CallTarget>();
    }
    /// Plays one step at the next frame and returns the play's error ("" when it called).
    std::string PlayStep(const std::string& keys) {
        // Computed anew for each step, because every play moves the frame count on.
        const int64_t frame = engine::Time::frameCount() + 1;
        // The keys are pasted in as bare JSON members, without braces around them or a comma at
        // either end.
        auto script = engine::InputScript::Parse(
            R"([{"frame": )" + std::to_string(frame) + R"(, "step": "call", )" + keys + "}]", "call.json");
        EXPECT_TRUE(script.ok()) << script.error().ToString();
        auto& player = engine::InputScriptPlayer::Play(cw.world(), std::move(script.value()));
        cw.tw().Frames(2);
        // Copied while the player is still registered; nothing touches the player after its
        // removal.
        std::string error = player.error();
        // Several steps are played in one test, so a finished player must not stay among the input
        // sources.
        engine::InputSystem::Of(cw.world()).RemoveSource(player);
        return error;
    }

    test::ContentWorld cw;
    test::CallTarget* target = nullptr;
};

TEST_F(CallStep, CallsByNameWithNoArgumentOrOneConstant) {
    EXPECT_EQ(PlayStep(R"("path": "Canvas/Label", "component": "CallTarget", "method": "Ring")"), "");
    // The order of the three sums keeps the total in range: 4, then -2147483644, then 3. Adding
    // 2147483647 straight after 4 would overflow.
    EXPECT_EQ(PlayStep(R"("path": "Canvas/Label", "component": "CallTarget", "method": "Add", "argument": 4)"), "");
    // The ends of the int range pass as they are.
    EXPECT_EQ(PlayStep(R"("path": "Canvas/Label", "component": "CallTarget", "method": "Add",
                          "argument": -2147483648)"),
              "");
    EXPECT_EQ(PlayStep(R"("path": "Canvas/Label", "component": "CallTarget", "method": "Add",
                          "argument": 2147483647)"),
              "");
    EXPECT_EQ(PlayStep(R"("path": "Canvas/Label", "component": "CallTarget", "method": "Scale", "argument": 0.5)"),
              "");
    EXPECT_EQ(PlayStep(R"("path": "Canvas/Label", "component": "CallTarget", "method": "Name", "argument": "x")"), "");
    EXPECT_EQ(PlayStep(R"("path": "Canvas/Label", "component": "CallTarget", "method": "Switch", "argument": true)"),
              "");
    EXPECT_EQ(target->rings, 1);
    EXPECT_EQ(target->total, 3);  // 4 + 2147483647 - 2147483648
    // Exact comparison works because 0.5 has an exact float form.
    EXPECT_EQ(target->factor, 0.5f);
    EXPECT_EQ(target->name, "x");
    EXPECT_TRUE(target->switched);
}

// Each case goes one stage further than the one before: object, component type, component on the
// object, method name, argument, and at last the call itself.
TEST_F(CallStep, WhatCannotBeCalledFailsThePlayNamingTheStep) {
    struct Case {
        const char* keys;
        const char* problem;
    };
    const Case cases[] = {
        {R"("path": "Canvas/Nothing", "component": "CallTarget", "method": "Ring")",
         "there is no object \"Canvas/Nothing\" in the loaded scenes"},
        {R"("path": "Canvas/Label", "component": "Nonsense", "method": "Ring")",
         "there is no component type \"Nonsense\""},
        {R"("path": "Canvas/Play", "component": "CallTarget", "method": "Ring")",
         "the object \"Canvas/Play\" has no CallTarget"},
        {R"("path": "Canvas/Label", "component": "CallTarget", "method": "Explode")",
         "CallTarget has no method \"Explode\" that content may call with no argument"},
        {R"("path": "Canvas/Label", "component": "CallTarget", "method": "Ring", "argument": 3)",
         "CallTarget has no method \"Ring\" that content may call with this argument"},
        {R"("path": "Canvas/Label", "component": "CallTarget", "method": "Fail")",
         "CallTarget.Fail of \"Canvas/Label\" failed: out of order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Holds just the part of the message that differs by case; the step and frame stand in
        // front of it.
        cw.log().ExpectError(c.problem);
        const std::string error = PlayStep(c.keys);
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        // Every play has a single step, hence step 1. The text stops before the frame number,
        // which changes from case to case.
        EXPECT_NE(error.find("call.json: step 1 (\"call\" at frame"), std::string::npos) << error;
    }
    // The case with argument 3 names a real method, so this shows it was refused and not called
    // with the argument dropped.
    EXPECT_EQ(target->rings, 0);
}

}  // namespace
