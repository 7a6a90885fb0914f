// A scene's fog and ambient light belong to it: a full load replaces the previous scene's (the
// defaults where the new scene has none), an additive load keeps them, and the new scene's
// creation hooks see its settings already in place.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/ContentWorld.h"

using engine::Color;
using engine::LoadSceneMode;
using engine::RenderSettings;
using engine::SceneManager;

namespace {

/// Stands for a scene component that adjusts the fog when it is created (a mission's
/// strategic-view density), and notes what it found.
class FogOnCreate : public engine::Behaviour {
public:
    // Describing the field is what lets the scene file set density; the value has to be in place
    // before OnCreate passes it on.
    static void Describe(engine::Fields<FogOnCreate>& f) {
        f.Base<engine::Behaviour>();
        f.Field("density", &FogOnCreate::density);
    }
    float density = 0.0f;
    // Static, so the test can read it without finding the component, and after the scene that held
    // it has been unloaded.
    static inline bool foundFog = false;
    void OnCreate() override {
        // Read first, so it records the state that the scene load left and not this hook's own
        // change.
        foundFog = RenderSettings::fog();
        RenderSettings::SetFogDensity(density);
    }
};

// The one red value goes into both the fog and the ambient colour, so a single number tells scenes
// apart in both. Text given as extra lands just before the closing brace and must bring its own
// leading comma.
std::string Settings(bool fog, float r, float density, const std::string& extra = "") {
    return R"({"type": "SceneRenderSettings", "fog": )" + std::string(fog ? "true" : "false") +
           R"(, "fogColor": {"r": )" + std::to_string(r) +
           R"(, "g": 0.5, "b": 0.5, "a": 1}, "fogDensity": )" + std::to_string(density) +
           R"(, "ambientLight": {"r": )" + std::to_string(r) + R"(, "g": 0.1, "b": 0.1, "a": 1})" + extra +
           "}";
}

std::string SceneWith(const std::string& components, bool active = true) {
    return R"({"objects": [{"name": "Environment", "active": )" + std::string(active ? "true" : "false") +
           R"(, "components": [)" + components + "]}]}";
}

class SceneRenderSettingsTest : public ::testing::Test {
protected:
    SceneRenderSettingsTest() {
        engine::RegisterRender(cw.types());
        cw.types().Register<FogOnCreate>("FogOnCreate");
        cw.Write("scenes/build.json",
                 R"({"scenes": ["Loading", "Bare", "Misty", "Hidden", "Adjusting", "Broken"]})");
        cw.Write("scenes/Loading.scene.json", SceneWith(Settings(true, 0.55f, 0.025f)));
        cw.Write("scenes/Bare.scene.json", R"({"objects": [{"name": "Ground"}]})");
        cw.Write("scenes/Misty.scene.json", SceneWith(Settings(true, 0.9f, 0.1f)));
        cw.Write("scenes/Hidden.scene.json", SceneWith(Settings(true, 0.9f, 0.1f), false));
        // The hook's component is listed before the settings on purpose: applying settings in
        // component order would let it run too early. Expected is density 0.1 from the settings,
        // then 0.004 from the hook, with the red of 0.9 left alone.
        cw.Write("scenes/Adjusting.scene.json",
                 SceneWith(R"({"type": "FogOnCreate", "density": 0.004}, )" + Settings(true, 0.9f, 0.1f)));
        cw.Write("scenes/Broken.scene.json",
                 R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    }
    // Drops the operation, so a failed load shows only in the log and in the settings it leaves.
    // One frame is enough for the load to take effect.
    void Load(const std::string& scene, LoadSceneMode mode) {
        SceneManager::LoadSceneAsync(scene, mode);
        cw.tw().Frame();
    }
    test::ContentWorld cw;
};

// Red stands for the whole colour, since green and blue are the same in every scene that Settings
// writes.
struct Expected {
    bool fog;
    float fogColorR;
    float fogDensity;
    float ambientR;
};
// Must match the values written for the Loading scene in the fixture.
constexpr Expected kLoading{true, 0.55f, 0.025f, 0.55f};
constexpr Expected kDefaults{RenderSettings::kDefaultFog, RenderSettings::kDefaultFogColor.r,
                             RenderSettings::kDefaultFogDensity, RenderSettings::kDefaultAmbientLight.r};

TEST_F(SceneRenderSettingsTest, AFullLoadReplacesTheSettingsAndAnAdditiveOneKeepsThem) {
    struct Case {
        const char* scene;
        LoadSceneMode mode;
        Expected after;
    };
    const Case cases[] = {
        {"Bare", LoadSceneMode::Single, kDefaults},                        // no settings: the defaults
        {"Misty", LoadSceneMode::Single, {true, 0.9f, 0.1f, 0.9f}},        // its own
        {"Hidden", LoadSceneMode::Single, kDefaults},                      // on an inactive object
        {"Adjusting", LoadSceneMode::Single, {true, 0.9f, 0.004f, 0.9f}},  // a creation hook adjusts
        {"Bare", LoadSceneMode::Additive, kLoading},
        {"Misty", LoadSceneMode::Additive, kLoading},  // an added scene's are not the active scene's
        {"Broken", LoadSceneMode::Single, kLoading},   // a failed load changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Loading -> ") + c.scene +
                     (c.mode == LoadSceneMode::Single ? " single" : " additive"));
        // Starting each case from a fresh single load clears what the previous case left, added
        // scenes included.
        Load("Loading", LoadSceneMode::Single);
        // Without fog on at this point, the cases that expect the settings to be kept would not
        // show anything.
        ASSERT_TRUE(RenderSettings::fog());
        if (std::string(c.scene) == "Broken") cw.log().ExpectError("Nope");
        Load(c.scene, c.mode);
        EXPECT_EQ(RenderSettings::fog(), c.after.fog);
        // The values have passed through decimal text, so they are compared with a tolerance for
        // rounding.
        EXPECT_FLOAT_EQ(RenderSettings::fogColor().r, c.after.fogColorR);
        EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), c.after.fogDensity);
        EXPECT_FLOAT_EQ(RenderSettings::ambientLight().r, c.after.ambientR);
    }
    // Only the Adjusting case creates the component, so this is what its hook saw in that case.
    EXPECT_TRUE(FogOnCreate::foundFog) << "the scene's settings are in place before its creation hooks";
}

TEST_F(SceneRenderSettingsTest, ASecondSettingsComponentIsReportedAndTheFirstIsUsed) {
    // Replaces the fixture's Bare scene before it is first loaded. The two components differ in
    // fog, red and density, so the checks below can tell which one won: A gives fog on and 0.3, B
    // fog off and 0.7.
    cw.Write("scenes/Bare.scene.json",
             R"({"objects": [{"name": "A", "components": [)" + Settings(true, 0.3f, 0.2f) +
                 R"(]}, {"name": "B", "components": [)" + Settings(false, 0.7f, 0.0f) + "]}]}");
    cw.log().ExpectError("Scene 'Bare': 2 SceneRenderSettings (on 'A' and 'B')");
    Load("Bare", LoadSceneMode::Single);
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_FLOAT_EQ(RenderSettings::fogColor().r, 0.3f);
}

}  // namespace
