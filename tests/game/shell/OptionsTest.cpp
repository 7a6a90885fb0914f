/*
 * Drives the game options and checks what arrives at the far end: the screen, the frame pacing,
 * the texture limit, the joystick and the log. Settings start in the preferences store, are read
 * through Options, and reach the engine either together through Apply or one at a time through the
 * setters, which store as well as apply. Options, the store and the display are reached through
 * static calls, so the fixture puts them in a known state before each test body. The last test
 * stands apart and feeds an audio mixer directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "game/controls/VirtualJoystick.h"
#include "game/missions/MissionController.h"
#include "game/shell/Options.h"
#include "game/shell/foundation/Errors.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/TestWorld.h"

using namespace game;
using engine::PlayerPrefs;

namespace {

class OptionsFixture : public ::testing::Test {
protected:
    // The members are built before this body runs, so the store is reloaded once the temporary
    // folder exists. The display size has to be fixed as well, since expected sizes are fractions
    // of it: 0.75 of 2340x1080 is 1755x810.
    OptionsFixture() {
        Options::ResetStaticState();
        PlayerPrefs::ReloadForTests();
        engine::Display::SetSystemSize(2340, 1080);
    }
    // This body runs before tw and folder are destroyed, so Options drops its state while both
    // still exist.
    ~OptionsFixture() override { Options::ResetStaticState(); }
    test::TempFolder folder;  // an empty preferences store
    test::TestWorld tw;
};

TEST_F(OptionsFixture, ResolutionsAreScaledFromTheDisplayRoundingHalvesToEven) {
    const auto& list = Options::availableResolutions();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name(), "1170x540");
    EXPECT_EQ(list[1].name(), "1755x810");
    EXPECT_EQ(list[2].name(), "2340x1080");
    // 1366 * 0.75 = 1024.5 lies exactly between two integers and goes to the even 1024, where
    // rounding halves up would give 1025. Halving gives 683x384 with no rounding at all.
    const Resolution native(ResolutionTier::Native, 1366, 768);
    EXPECT_EQ(native.Scale(0.75f, ResolutionTier::Medium).name(), "1024x576");
    EXPECT_EQ(native.Scale(0.5f, ResolutionTier::Low).name(), "683x384");
    EXPECT_EQ(Resolution(ResolutionTier::Low, 5, 3).Scale(0.5f, ResolutionTier::Low).name(), "2x2") << "2.5 -> 2, 1.5 -> 2";
    EXPECT_EQ(OptionEnumHelper::GetPresentation(ResolutionTier::Medium), "1755x810");
    // A cast can carry a number that no tier has; the label then reads N/A instead of a size.
    EXPECT_EQ(OptionEnumHelper::GetPresentation(static_cast<ResolutionTier>(7)), "N/A");
}

// A fresh install: the defaults of every setting, and what applying them does.
TEST_F(OptionsFixture, AFreshInstallAppliesTheDefaults) {
    Options::Apply();
    EXPECT_FLOAT_EQ(Options::sfxVolume(), 0.9f);
    EXPECT_FLOAT_EQ(Options::musicVolume(), 0.7f);
    EXPECT_EQ(engine::Screen::width(), 1755);
    EXPECT_EQ(engine::Screen::height(), 810);
    EXPECT_TRUE(engine::Screen::fullScreen());
    EXPECT_EQ(engine::Screen::refreshRate(), 60);
    EXPECT_EQ(engine::Application::vSyncCount(), 1);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 0);
    EXPECT_EQ(Options::postProcessing(), PostProcessing::Low);
    EXPECT_EQ(Options::waterReflections(), WaterReflections::Runtime);
    EXPECT_EQ(Options::joystickVisibility(), JoystickVisibility::Full);
    EXPECT_EQ(Options::joystickMode(), JoystickMode::Static);
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Info, "Applying Resolution '1755x810' (60Hz)"));
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Info, "Applying Joystick Mode 'Static'"));
    // An empty store is normal on a first start, so missing keys must not be warned about, unlike
    // stored values that are out of range.
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0);
}

TEST_F(OptionsFixture, VolumesInDecibels) {
    struct Row {
        float volume, sfx, sfx2;
    };
    // Decibels are 20 * log10(volume): 0.9 gives 20 * -0.0458 = -0.915. A volume of 0 would give
    // minus infinity, so the floor of -80 takes its place. The last column is the same figure 4 dB
    // lower, capped at 0.
    const Row rows[] = {{0.9f, -0.915f, -4.915f}, {0.7f, -3.098f, -7.098f}, {1.0f, 0.0f, -4.0f}, {0.0f, -80.0f, -84.0f}};
    for (const Row& r : rows) {
        const float d = Options::ToDecibels(r.volume);
        EXPECT_NEAR(d, r.sfx, 1e-3f) << r.volume;
        EXPECT_TRUE(std::isfinite(d));
        EXPECT_NEAR(std::min(d - 4.0f, 0.0f), r.sfx2, 1e-3f) << r.volume;
    }
    EXPECT_TRUE(tw.log().records().empty());
}

TEST_F(OptionsFixture, FrameRateLimitsSetVSyncTargetAndTheRefreshRate) {
    struct Row {
        FrameRateLimit limit;
        int vSync, target, refresh;
    };
    // Unlimited must stay the last row: the check after the loop expects its target of 120 to be
    // still in force once the bad value has thrown.
    const Row rows[] = {{FrameRateLimit::Low, 2, 30, 30}, {FrameRateLimit::High, 1, 60, 60}, {FrameRateLimit::Unlimited, 0, 120, 0}};
    for (const Row& r : rows) {
        Options::SetFrameRateLimit(r.limit);
        EXPECT_EQ(engine::Application::vSyncCount(), r.vSync);
        EXPECT_EQ(engine::Application::targetFrameRate(), r.target);
        EXPECT_EQ(engine::Screen::refreshRate(), r.refresh) << "the stored resolution again, at the limit's rate";
        EXPECT_EQ(Options::frameRateLimit(), r.limit);
    }
    EXPECT_THROW(Options::ApplyFrameRateLimit(static_cast<FrameRateLimit>(3), false), ArgumentOutOfRangeError);
    EXPECT_EQ(engine::Application::targetFrameRate(), 120) << "nothing set for a bad value";
}

TEST_F(OptionsFixture, ChangingTheTierRaisesTheEventOnceRestoringDefaultsNever) {
    std::vector<std::string> raised;
    Options::OnResolutionChanged.AddListener([&](const Resolution& r) { raised.push_back(r.name()); });
    Options::SetResolutionTier(ResolutionTier::Low);
    EXPECT_EQ(raised, std::vector<std::string>{"1170x540"});
    EXPECT_EQ(engine::Screen::width(), 1170);
    PlayerPrefs::SetInt("FirstMissionStart", 1);
    Options::SetPostProcessing(PostProcessing::High);
    // Restoring takes the width from 1170 back to 1755, a real change of tier, yet the list stays
    // at one entry: the event belongs to the setter's path.
    Options::RestoreDefaults();
    EXPECT_EQ(raised.size(), 1u);
    EXPECT_EQ(engine::Screen::width(), 1755);
    EXPECT_FALSE(PlayerPrefs::HasKey("FirstMissionStart")) << "the tutorial flag goes with the options";
    EXPECT_EQ(Options::postProcessing(), PostProcessing::Low) << "the cache was forgotten";
}

// Values a player edited into the store: each falls back to its default, and the rest apply.
TEST_F(OptionsFixture, StoredValuesOutOfRangeFallBackToTheirDefaults) {
    PlayerPrefs::SetInt("resolution_tier", 7);
    PlayerPrefs::SetInt("texture_quality", -2);
    PlayerPrefs::SetInt("frame_rate_limit", 99);
    PlayerPrefs::SetInt("joystick_mode", 3);
    PlayerPrefs::SetFloat("sfx_volume", 4.0f);
    // NaN compares false with both bounds, so a check written as v < 0 || v > 1 would let it
    // through. This row keeps that case covered.
    PlayerPrefs::SetFloat("music_volume", std::nanf(""));
    PlayerPrefs::SetInt("water_reflections", 1);
    Options::Apply();
    EXPECT_EQ(engine::Screen::width(), 1755);
    EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 0);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_FLOAT_EQ(Options::sfxVolume(), 0.9f);
    EXPECT_FLOAT_EQ(Options::musicVolume(), 0.7f);
    EXPECT_EQ(Options::waterReflections(), WaterReflections::Skybox) << "a valid value is kept";
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Warning, "stored 'resolution_tier' is 7"));
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Info, "Applying Joystick Mode 'Static'"));
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
}

TEST_F(OptionsFixture, TheJoystickOptionsReachARunningMission) {
    Options::SetJoystickMode(JoystickMode::SnapToFinger);  // no mission: only logged and stored
    EXPECT_EQ(Options::joystickMode(), JoystickMode::SnapToFinger);
    auto* go = engine::GameObject::Create("Mission");
    // The object stays inactive while its fields are filled in, so the definition and the joystick
    // are in place when activation runs. The setters below are not handed the joystick; they have
    // to find it through the running mission.
    go->SetActive(false);
    auto* mission = go->AddComponent<MissionController>();
    mission->missionDefinition = go->AddComponent<MissionDefinition>();
    mission->joystick = go->AddComponent<VirtualJoystick>();
    go->SetActive(true);
    Options::SetJoystickVisibility(JoystickVisibility::Partial);
    Options::SetJoystickMode(JoystickMode::SpawnOnFinger);
    EXPECT_EQ(mission->joystick->visibility(), JoystickVisibility::Partial);
    EXPECT_EQ(mission->joystick->joystickMode(), JoystickMode::SpawnOnFinger);
}

TEST(AudioMixer, KeepsExposedParametersAndFloorsSilence) {
    engine::AudioMixer mixer;
    mixer.exposedParameters = {"MusicVol"};
    // Starting at 1 makes the 0 read back proof that GetFloat wrote to v.
    float v = 1.0f;
    EXPECT_TRUE(mixer.GetFloat("MusicVol", v));
    EXPECT_EQ(v, 0.0f);
    EXPECT_TRUE(mixer.SetFloat("MusicVol", -INFINITY));
    mixer.GetFloat("MusicVol", v);
    EXPECT_EQ(v, engine::AudioMixer::MinimumDecibels);
    // A name absent from exposedParameters is refused by both calls through their return value.
    EXPECT_FALSE(mixer.SetFloat("SfxVol", -3.0f));
    EXPECT_FALSE(mixer.GetFloat("SfxVol", v));
}

}  // namespace
