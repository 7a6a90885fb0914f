// The guns' shots and the explosions are heard in the first mission played headless by its
// victory script: each shot plays its gun's clip once on the gun's own 3D source, each explosion
// its clip on a pooled 3D source of its own at a pitch drawn apart, both through the effects
// volume; a shot and an explosion reach the device, an explosion far from the view fainter by
// its roll-off.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/combat/Explosion.h"
#include "game/combat/FireProjectileAbility.h"
#include "game/enemies/EnemySpawner.h"
#include "game/shell/foundation/ObjectPool.h"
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

// The sources of the explosions' sound pools.
std::set<const engine::AudioSource*> ExplosionSources() {
    std::set<const engine::AudioSource*> sources;
    for (auto* pool : engine::FindObjectsOfType<game::ObjectPool>(true))
        if (pool->context() == std::type_index(typeid(game::Explosion)) &&
            pool->objectType() == game::ObjectType::AudioSource)
            for (const auto& instance : pool->pooledObjects())
                if (auto* source = instance ? instance->GetComponent<engine::AudioSource>() : nullptr)
                    sources.insert(source);
    return sources;
}

// The loudest sample the device gets while `source` plays its clip afresh at `where`, every other
// source muted.
/// The loudest sample the device gets over 0.3 s with every source muted but those `heard`
/// gives (asked again each frame, as pooled sources come and go).
float PeakHeard(test::ContentWorld& cw, const std::function<std::set<const engine::AudioSource*>()>& heard) {
    const std::vector<float> left = test::RecordMixer(cw.tw(), 0.3, [&](double) {
        const std::set<const engine::AudioSource*> now = heard();
        for (auto* source : engine::FindObjectsOfType<engine::AudioSource>())
            source->mute = now.count(source) == 0;
    });
    EXPECT_FALSE(left.empty());
    float peak = 0.0f;
    for (float sample : left) peak = std::max(peak, std::fabs(sample));
    return peak;
}

float PeakFrom(test::ContentWorld& cw, engine::AudioSource& source, const engine::Vector3& where) {
    source.transform().SetPosition(where);
    source.Play();
    return PeakHeard(cw, [&] { return std::set<const engine::AudioSource*>{&source}; });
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
    const float peak = PeakHeard(cw, [&] { return guns; });
    EXPECT_GT(peak, 1e-3f) << "the shot is silent at the device";
}

TEST(CombatSounds, EveryShippedExplosionHasAPooledSoundWithAClip) {
    test::ContentWorld cw;
    test::PrepareShippedGame(cw);
    int explosions = 0;
    for (const std::string& name : cw.content().TemplateNames()) {
        auto loaded = cw.content().LoadTemplate(name);
        ASSERT_TRUE(loaded.ok()) << name << ": " << loaded.error().ToString();
        auto* explosion = loaded.value()->GetComponent<game::Explosion>();
        if (!explosion) continue;
        ++explosions;
        ASSERT_NE(explosion->explosionSfx.get(), nullptr) << name << " is silent";
        auto* source = explosion->explosionSfx->GetComponent<engine::AudioSource>();
        ASSERT_NE(source, nullptr) << name << "'s sound has no source";
        ASSERT_NE(source->clip.get(), nullptr) << name << "'s sound has no clip";
        EXPECT_FALSE(source->playOnAwake) << name << ": played when taken, not only when ignited";
        EXPECT_FALSE(source->loop) << name;
        ExpectEffectSource(*source, name);
    }
    EXPECT_GE(explosions, 5) << "the shells', rockets', missile's, payload's and cars' explosions";
}

TEST(CombatSounds, TheFirstMissionsExplosionsPlayTheirClipEachOnAPooledSourceAtAPitchDrawnApart) {
    test::ContentWorld cw;
    auto& player = PlayVictory(cw);
    std::map<const engine::AudioSource*, uint32_t> playsSeen;  // each pooled source's play count
    std::map<const engine::AudioSource*, bool> soundingBefore;
    std::set<float> pitches;
    int plays = 0;
    for (int frame = 0; frame < 5400 && plays < 6; ++frame) {
        cw.tw().Frame();
        for (auto* pool : engine::FindObjectsOfType<game::ObjectPool>(true)) {
            if (pool->context() != std::type_index(typeid(game::Explosion))) continue;
            if (pool->objectType() != game::ObjectType::AudioSource) continue;
            engine::AudioClip* clip = pool->templateObject()->GetComponent<engine::AudioSource>()->clip.get();
            for (const auto& instance : pool->pooledObjects()) {
                auto* source = instance ? instance->GetComponent<engine::AudioSource>() : nullptr;
                if (!source) continue;
                const uint32_t before = playsSeen[source];
                if (source->playCount() != before) {
                    SCOPED_TRACE("frame " + std::to_string(frame));
                    EXPECT_EQ(source->playCount(), before + 1) << "one explosion a source";
                    EXPECT_FALSE(soundingBefore[source]) << "a source still sounding was taken again";
                    EXPECT_TRUE(source->isClipSounding());
                    EXPECT_EQ(source->clip.get(), clip) << "the template's clip";
                    EXPECT_GE(source->pitch, 0.85f);
                    EXPECT_LE(source->pitch, 1.15f);
                    ExpectEffectSource(*source, "explosion");
                    pitches.insert(source->pitch);
                    ++plays;
                }
                playsSeen[source] = source->playCount();
                // Sounding on past the next frame (one that ends in it may be taken again then).
                soundingBefore[source] =
                    source->isClipSounding() && source->time() + 0.1f < source->clip->length / source->pitch;
            }
        }
    }
    ASSERT_FALSE(player.failed()) << player.error();
    ASSERT_GE(plays, 6) << "too few explosions were heard";
    EXPECT_GE(playsSeen.size(), 2u) << "overlapping explosions on sources of their own";
    EXPECT_GE(pitches.size(), 5u) << "each explosion draws its own pitch";
}

TEST(CombatSounds, TheMixerGivesTheDeviceAnExplosionWhileEverythingElseIsMuted) {
    test::ContentWorld cw;
    auto& player = PlayVictory(cw);
    // To the first explosion heard, headless.
    bool exploded = false;
    for (int frame = 0; frame < 5400 && !exploded; ++frame) {
        cw.tw().Frame();
        for (const engine::AudioSource* source : ExplosionSources())
            exploded = exploded || source->isClipSounding();
    }
    ASSERT_FALSE(player.failed()) << player.error();
    ASSERT_TRUE(exploded) << "nothing exploded";
    // The explosions alone, as the device gets them.
    EXPECT_GT(PeakHeard(cw, ExplosionSources), 1e-3f) << "the explosion is silent at the device";
}

// The mission hears from its view: the first explosion's own source, played again in front of
// the camera and then at the enemy spawner farthest from it, is faint there by its roll-off.
TEST(CombatSounds, AnExplosionAtAFarSpawnerIsFainterAtTheDeviceThanOneAtTheView) {
    test::ContentWorld cw;
    auto& player = PlayVictory(cw);
    engine::AudioSource* boom = nullptr;
    for (int frame = 0; frame < 5400 && !boom; ++frame) {
        cw.tw().Frame();
        for (const engine::AudioSource* source : ExplosionSources())
            if (source->isClipSounding()) boom = const_cast<engine::AudioSource*>(source);
    }
    ASSERT_FALSE(player.failed()) << player.error();
    ASSERT_NE(boom, nullptr) << "nothing exploded";
    const engine::AudioListener* ear = engine::AudioSystem::Current().listener();
    ASSERT_NE(ear, nullptr) << "the mission has no listener";
    const engine::Vector3 view = ear->transform().position();
    engine::Vector3 spawner = view;
    for (const auto* s : engine::FindObjectsOfType<game::EnemySpawner>(true))
        if (glm::length(s->transform().position() - view) > glm::length(spawner - view))
            spawner = s->transform().position();
    const float far = glm::length(spawner - view);
    ASSERT_GT(far, 4.0f * boom->minDistance) << "no spawner lies far from the view";
    // The game held, so no other explosion takes the source meanwhile; sound runs on real time.
    engine::Time::SetTimeScale(0.0f);
    const float near = PeakFrom(cw, *boom, view + ear->transform().forward() * 2.0f);
    const float faint = PeakFrom(cw, *boom, spawner);
    ASSERT_GT(near, 1e-2f) << "the explosion is silent at the view";
    // Fainter by the source's roll-off at that distance from the view, and still heard. The two
    // recordings run on real time, so on a busy machine they catch different stretches of the
    // noise burst: the level is held to within a factor of two of the roll-off's.
    const float expected = near * boom->RolloffGain(far);
    EXPECT_LT(expected, near * 0.25f) << far << " m is within the explosion's reach";
    EXPECT_GT(faint, expected * 0.5f) << far << " m away: " << faint << " against " << near << " at the view";
    EXPECT_LT(faint, expected * 2.0f) << far << " m away: " << faint << " against " << near << " at the view";
}

}  // namespace
