// The guns' shots are heard in the first mission played headless by its victory script: each shot
// plays its gun's clip once on the gun's own 3D source, through the effects volume, and reaches
// the device.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/SceneManager.h"
#include "game/combat/FireProjectileAbility.h"
#include "tests/support/MixerRecording.h"
#include "tests/support/ShippedGame.h"

namespace {

// The first mission under its victory script, loaded in `cw`.
engine::InputScriptPlayer& PlayVictory(test::ContentWorld& cw) {
    test::PrepareShippedGame(cw);
    engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
    EXPECT_TRUE(engine::SceneManager::LoadScene("mission_01"));
    auto script = engine::InputScript::Load(std::filesystem::path(GUNWARD_SOURCE_DIR) /
                                            "tests/scripts/mission_01_victory.json");
    EXPECT_TRUE(script.ok()) << script.error().ToString();
    return engine::InputScriptPlayer::Play(cw.world(), std::move(script.value()));
}

// A 3D source on the scene's mixer, under the effects volume.
void ExpectEffectSource(const engine::AudioSource& source, const std::string& what) {
    EXPECT_EQ(source.spatialBlend, 1.0f) << what;
    EXPECT_NE(source.outputAudioMixer.get(), nullptr) << what;
    EXPECT_EQ(source.outputVolumeParameter, "SfxVol") << what;
}

TEST(CombatSounds, EveryGunHasAShotAndTheTowersShotsPlayTheirClipInTheFirstMission) {
    test::ContentWorld cw;
    auto& player = PlayVictory(cw);
    std::set<std::string> gunsHeard;  // the clips the shots played
    for (int frame = 0; frame < 5400 && gunsHeard.empty(); ++frame) {
        cw.tw().Frame();
        for (auto* ability : engine::FindObjectsOfType<game::FireProjectileAbility>()) {
            engine::AudioSource* source = ability->audioSourceOneShot.get();
            ASSERT_NE(source, nullptr) << ability->gameObject().name << " has no shot source";
            ASSERT_NE(ability->gunshot.get(), nullptr) << ability->gameObject().name << " has no shot clip";
            if (source->oneShotCount() == 0) continue;
            EXPECT_EQ(source->lastOneShot(), ability->gunshot.get()) << "the gun's own clip";
            EXPECT_FALSE(source->loop);
            ExpectEffectSource(*source, "gun");
            gunsHeard.insert(ability->gunshot->name);
        }
    }
    ASSERT_FALSE(player.failed()) << player.error();
    ASSERT_FALSE(gunsHeard.empty()) << "no shot was heard";
    EXPECT_NE(gunsHeard.begin()->find("cannon_shot"), std::string::npos) << *gunsHeard.begin();
}

TEST(CombatSounds, TheMixerGivesTheDeviceAShotWhileEverythingElseIsMuted) {
    test::ContentWorld cw;
    auto& player = PlayVictory(cw);
    // To the first shot, headless.
    std::set<const engine::AudioSource*> guns;
    const engine::AudioSource* fired = nullptr;
    for (int frame = 0; frame < 5400 && !fired; ++frame) {
        cw.tw().Frame();
        for (auto* ability : engine::FindObjectsOfType<game::FireProjectileAbility>()) {
            guns.insert(ability->audioSourceOneShot.get());
            if (ability->audioSourceOneShot && ability->audioSourceOneShot->oneShotLeft() > 0.0f)
                fired = ability->audioSourceOneShot.get();
        }
    }
    ASSERT_FALSE(player.failed()) << player.error();
    ASSERT_NE(fired, nullptr) << "no shot was fired";
    // The music, hums and explosions muted, what the device gets is the guns'.
    const std::vector<float> left = test::RecordMixer(cw.tw(), 0.3, [&](double) {
        for (auto* source : engine::FindObjectsOfType<engine::AudioSource>())
            source->mute = guns.count(source) == 0;
    });
    ASSERT_FALSE(left.empty());
    float peak = 0.0f;
    for (float sample : left) peak = std::max(peak, std::fabs(sample));
    EXPECT_GT(peak, 1e-3f) << "the shot is silent at the device";
}

}  // namespace
