// The music on a fake real-time clock: frames of exactly one fade step (0.05 s), so every
// frame of a fade is one of its steps.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/RegisterGame.h"
#include "game/missions/MissionController.h"
#include "game/shell/AudioSourceHelper.h"
#include "game/shell/CrossFadingAudioSource.h"
#include "game/shell/MusicController.h"
#include "game/shell/SynchronizeAudioPitchWithTimeScale.h"
#include "game/shell/foundation/Errors.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/ShippedGame.h"

using namespace game;
using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using GameState = MusicController::GameState;
using CrossFadeType = MusicController::CrossFadeType;

namespace {

constexpr double kStep = MusicController::AudioLoopDeltaTime;

// Builds a controller with its two sources on a persistent object, over a content folder with
// three nearly empty scenes. Tests change the scene or the mission stage, step the clock, and read
// from the two sources which clip plays, how loud and from where. The main source carries the
// settled music; the other one is used while two clips sound together.
class Music : public ::testing::Test {
protected:
    Music() {
        // These pointers are static and outlast a test, so they are cleared before this world
        // makes its own controllers.
        MusicController::instance = nullptr;
        MissionController::instance = nullptr;
        engine::RegisterEngine(cw.types());
        RegisterGame(cw.types());
        // The position in this list is the build index: "mission_01" gets 2, the number a log line
        // below is checked for.
        cw.Write("scenes/build.json", R"({"scenes": ["Loading", "start_scene", "mission_01"]})");
        for (const char* name : {"Loading", "start_scene", "mission_01"})
            cw.Write(std::string("scenes/") + name + ".scene.json", R"({"objects": [{"name": "Ground"}]})");

        GameObject* root = GameObject::Create("Music");
        // The object stays inactive until its sources, clips and volumes are set, so the
        // controller does not start half configured.
        root->SetActive(false);
        // The tests load one scene after another, and the music object has to live through these
        // loads.
        engine::DontDestroyOnLoad(root);
        main = GameObject::Create("Main", &root->transform())->AddComponent<AudioSource>();
        crossFade = GameObject::Create("CrossFade", &root->transform())->AddComponent<AudioSource>();
        music = root->AddComponent<MusicController>();
        music->_mainAudioSource = main;
        music->_crossFadeAudioSource = crossFade;
        music->_menuClipCrossFade._clip = &menuClip;
        music->_menuClipCrossFade._volume = 0.8f;
        music->_preparationStageClipCrossFade._clip = &preparationClip;
        music->_preparationStageClipCrossFade._volume = 0.7f;
        music->_conflictStageClipCrossFade._clip = &conflictClip;
        music->_conflictStageClipCrossFade._volume = 0.9f;
        // Activation prepares the sources and sets MusicController::instance; the first test
        // checks both without running a frame.
        root->SetActive(true);
    }
    ~Music() override {
        // The mission pointer and the listener's pause are global, so they would carry over into
        // the next test.
        MissionController::instance = nullptr;
        engine::AudioListener::SetPause(false);
    }

    void Step(int n = 1) { cw.tw().Frames(n, kStep); }
    void Load(const char* scene) {
        auto op = engine::SceneManager::LoadSceneAsync(scene);
        // One frame completes the load. It is also a fade step, which the step counts in the tests
        // have to allow for. A failed assertion below leaves just this helper, not the test that
        // called it.
        Step();
        ASSERT_TRUE(op->isDone() && !op->failed()) << op->error();
    }
    // A mission scene's controller at `stage`, without its set-up (only its stage is read).
    MissionController* Mission(MissionStage stage) {
        GameObject* object = GameObject::Create("MissionController");
        object->SetActive(false);
        auto* mission = object->AddComponent<MissionController>();
        mission->missionStage = stage;
        // The object is never activated, so the pointer through which the music finds the mission
        // is set by hand.
        MissionController::instance = mission;
        return mission;
    }
    // Menu music playing at its volume.
    void SettleInMenu() {
        Load("start_scene");
        // No clip was playing before, so there is nothing to fade out and just the 0.5 s fade-in
        // remains: 10 steps of 0.08 up to 0.8. Twelve steps leave a little room.
        Step(12);
        ASSERT_EQ(main->clip.get(), &menuClip);
        ASSERT_NEAR(main->volume, 0.8f, 1e-5f);
        ASSERT_FALSE(music->isCrossFading());
    }

    test::ContentWorld cw;
    AudioClip menuClip{"music_menu", 24.0f};
    AudioClip preparationClip{"music_preparation", 32.0f};
    AudioClip conflictClip{"music_conflict", 32.0f};
    // These point at components owned by objects in the test world, so the fixture does not delete
    // them.
    AudioSource* main = nullptr;
    AudioSource* crossFade = nullptr;
    MusicController* music = nullptr;
};

TEST_F(Music, SourcesArePreparedSilentLoopingAndDeafToThePause) {
    for (AudioSource* s : {main, crossFade}) {
        EXPECT_TRUE(s->loop);
        EXPECT_FALSE(s->playOnAwake);
        EXPECT_FLOAT_EQ(s->volume, 0.0f);
        // Without this flag the pause set through AudioListener would also hold the music;
        // PausingTheGameHoldsNothing relies on it.
        EXPECT_TRUE(s->ignoreListenerPause);
    }
    EXPECT_EQ(MusicController::instance.get(), music);
}

TEST_F(Music, StatesFollowTheSceneAndTheMissionStage) {
    Load("Loading");
    EXPECT_EQ(MusicController::GetGameState(), GameState::Loading);
    Load("start_scene");
    EXPECT_EQ(MusicController::GetGameState(), GameState::Menu);
    Load("mission_01");
    MissionController* mission = Mission(MissionStage::Preparation);
    EXPECT_EQ(MusicController::GetGameState(), GameState::MissionPreparationStage);
    // The state is worked out at the call: the stage changes here without a frame, and the next
    // line already sees it.
    mission->missionStage = MissionStage::Conflict;
    EXPECT_EQ(MusicController::GetGameState(), GameState::MissionConflictStage);
    // 7 matches no known stage, and an unknown stage is an error instead of counting as some
    // default state.
    mission->missionStage = static_cast<MissionStage>(7);
    EXPECT_THROW((void)MusicController::GetGameState(), ArgumentOutOfRangeError);
    // A known stage is put back so that a later reading of the state does not throw.
    mission->missionStage = MissionStage::Conflict;
}

TEST_F(Music, MenuToPreparationIsSequentialAndConflictSeamlessInRealTime) {
    SettleInMenu();
    engine::Time::SetTimeScale(0.0f);  // fades run in real time: a stopped game changes nothing

    Load("mission_01");  // no mission controller yet in this frame's scene: no state
    Mission(MissionStage::Preparation);
    std::vector<float> out, in;
    // The fade may not have begun on entry, so an empty `out` keeps the loop going until a first
    // sample is taken. The limit of 30 frames ends it if the fade hangs. A sequential fade uses
    // the main source for both halves, so the clip it holds tells which half a sample belongs to.
    for (int i = 0; i < 30 && (music->isCrossFading() || out.empty()); ++i) {
        Step();
        (main->clip.get() == &menuClip ? out : in).push_back(main->volume);
    }
    ASSERT_FALSE(music->isCrossFading());
    // 0.8 down to 0 in 0.05 steps over half the 1 s duration, then 0 up to 0.7 over the other.
    ASSERT_GE(out.size(), 9u);
    // One step of 0.05 s is a tenth of the 0.5 s half, so the volume drops from 0.8 to 0.72.
    EXPECT_NEAR(out.front(), 0.8f * 0.9f, 1e-4f) << "the first step, at the change";
    for (size_t i = 1; i < out.size(); ++i) EXPECT_LE(out[i], out[i - 1]);
    EXPECT_NEAR(out.back(), 0.0f, 1e-5f);
    // The samples of both halves should add up to about 20 steps, or 1 s; the tolerance of 0.15 s
    // allows three steps either way.
    EXPECT_NEAR(static_cast<double>(out.size() + in.size()) * kStep, 1.0, 0.15);
    for (size_t i = 1; i < in.size(); ++i) EXPECT_GE(in[i], in[i - 1]);
    EXPECT_NEAR(in.back(), 0.7f, 1e-5f);
    EXPECT_EQ(main->clip.get(), &preparationClip);
    EXPECT_FALSE(crossFade->isPlaying());

    // The conflict: both clips at once over 1 s, then the new clip hands over to the main
    // source where it had got to, without starting again.
    Step(40);  // 2 s into the preparation music
    MissionController::instance->missionStage = MissionStage::Conflict;
    Step(10);  // half way
    EXPECT_EQ(main->clip.get(), &preparationClip);
    EXPECT_EQ(crossFade->clip.get(), &conflictClip);
    // After 10 of 20 steps both volumes are half way: 0.7 × 0.5 = 0.35 and 0.9 × 0.5 = 0.45. The
    // tolerances come to about one step.
    EXPECT_NEAR(main->volume, 0.35f, 0.04f);
    EXPECT_NEAR(crossFade->volume, 0.45f, 0.05f);
    EXPECT_TRUE(main->isPlaying() && crossFade->isPlaying());
    // The counters are read before the handover, because afterwards they tell a jump to a position
    // apart from a new start.
    const uint32_t plays = main->playCount();
    const uint32_t seeks = main->seekCount();
    // Ten steps finish the fade and two are spare for the handover.
    Step(12);
    ASSERT_FALSE(music->isCrossFading());
    EXPECT_EQ(main->clip.get(), &conflictClip);
    EXPECT_NEAR(main->volume, 0.9f, 1e-5f);
    // The clip has been playing for the whole fade, a little over 1 s. Started anew at the
    // handover, it would stand near 0.1 s here.
    EXPECT_NEAR(main->time(), 1.05f, 0.11f) << "the conflict clip's position at the handover, going on";
    EXPECT_EQ(main->playCount(), plays) << "not restarted";
    EXPECT_EQ(main->seekCount(), seeks + 1) << "moved: a mixer's voice starts over at the position";
    EXPECT_FALSE(crossFade->isPlaying());
    // The second source gives up its clip after the handover, so it is empty when the next fade
    // needs it.
    EXPECT_EQ(crossFade->clip.get(), nullptr);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(Music, AChangeMidFadeStartsFromTheVolumesReached) {
    SettleInMenu();
    Load("mission_01");
    MissionController* mission = Mission(MissionStage::Preparation);
    Step(4);  // the menu music is fading out: 0.8 × (1 − 0.4)
    // Four steps of a tenth each take 0.4 off: 0.8 × 0.6 = 0.48.
    ASSERT_NEAR(main->volume, 0.8f * 0.6f, 1e-4f);
    mission->missionStage = MissionStage::Conflict;  // preparation to conflict: seamless
    Step();  // the old fade's fifth step (0.4), then the change after the frame
    const float reached = 0.8f * 0.5f;
    // The kind of fade follows the change of stage, but what fades out is whatever is still
    // sounding, here the menu clip that the first fade had not yet replaced.
    EXPECT_EQ(main->clip.get(), &menuClip);
    // The old fade got down to 0.4, and one step of the new one gives 0.4 × 0.95 = 0.38. Starting
    // from the menu clip's own volume would jump up to 0.76.
    EXPECT_NEAR(main->volume, reached * (1.0f - 0.05f), 1e-4f) << "from where the last fade left it";
    EXPECT_EQ(crossFade->clip.get(), &conflictClip);
    EXPECT_NEAR(crossFade->volume, 0.9f * 0.05f, 1e-4f);
    // 19 steps of the new fade are left; the others leave room for the handover.
    Step(25);
    EXPECT_EQ(main->clip.get(), &conflictClip);
    EXPECT_NEAR(main->volume, 0.9f, 1e-5f);
    EXPECT_FALSE(crossFade->isPlaying());
}

TEST_F(Music, RestartFadesTheStageMusicInFromSilence) {
    Load("mission_01");
    Mission(MissionStage::Preparation);
    // 1.5 s is enough for the fade-in to end and for the clip to get past 1 s, so a return to its
    // start can be seen.
    Step(30);
    ASSERT_EQ(main->clip.get(), &preparationClip);
    ASSERT_NEAR(main->volume, 0.7f, 1e-5f);
    const float before = main->time();
    ASSERT_GT(before, 1.0f);

    // Restart takes its first fade step inside the call: the checks below run without a frame and
    // already see 0.7 × 0.1 = 0.07.
    music->Restart();
    EXPECT_EQ(main->clip.get(), &preparationClip);
    EXPECT_NEAR(main->volume, 0.7f * 0.1f, 1e-4f) << "the first step of 0.5 s up from 0";
    EXPECT_LT(main->time(), 0.01f) << "from the start of the clip";
    EXPECT_FALSE(crossFade->isPlaying());
    // Nine steps remain after the one taken by Restart, and one is spare.
    Step(10);
    EXPECT_NEAR(main->volume, 0.7f, 1e-5f);

    // Stopped, it stays silent whatever the state does.
    music->Stop();
    EXPECT_FALSE(main->isPlaying());
    EXPECT_EQ(main->clip.get(), nullptr);
    // On a running controller this change would start a fade to the conflict clip. After Stop,
    // neither the source nor the desired clip takes it up.
    MissionController::instance->missionStage = MissionStage::Conflict;
    Step(5);
    EXPECT_FALSE(main->isPlaying());
    EXPECT_EQ(music->desiredAudioClip(), nullptr);
}

TEST_F(Music, PausingTheGameHoldsNothing) {
    SettleInMenu();
    // Both kinds of pause are set together: the listener's pause for sounds and a time scale of 0
    // for game time.
    engine::AudioListener::SetPause(true);
    engine::Time::SetTimeScale(0.0f);
    const float before = main->time();
    Step(20);
    EXPECT_TRUE(main->isPlaying());
    // 20 steps of 0.05 s move the clip on by 1 s of real time.
    EXPECT_NEAR(main->time() - before, 1.0f, 1e-3f);
    EXPECT_NEAR(main->volume, 0.8f, 1e-5f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(Music, AMissionSceneWithoutItsControllerGivesNoStateLoggedOnce) {
    SettleInMenu();
    Load("mission_01");
    // The controller meets the missing mission in frame after frame here, and the direct call
    // below adds one more request, yet a single line may be logged.
    Step(20);
    EXPECT_EQ(MusicController::GetGameState(), std::nullopt);
    int lines = 0;
    // The lines are counted by hand because the number matters; Contains would also accept
    // repeats.
    for (const auto& r : cw.log().records())
        if (r.message.find("Active scene 'mission_01' with build index '2' mission controller not found.") !=
            std::string::npos)
            ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(cw.log().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(main->clip.get(), &menuClip) << "the last state's music goes on";
    EXPECT_NEAR(main->volume, 0.8f, 1e-5f);
}

TEST_F(Music, CrossFadeTypeOfEveryPair) {
    const AudioClip* m = &menuClip;
    const AudioClip* p = &preparationClip;
    const AudioClip* c = &conflictClip;
    // A clip that is none of the controller's three, for the pairs that must be refused.
    AudioClip other{"other", 1.0f};
    struct Case {
        const AudioClip* from;
        const AudioClip* to;
        CrossFadeType type;
    };
    // A null clip on either side means silence and gives a sequential fade, as do the pairs with
    // the menu clip. Preparation and conflict fade seamlessly in both directions.
    for (const Case& k :
         {Case{nullptr, m, CrossFadeType::Sequential}, Case{p, nullptr, CrossFadeType::Sequential},
          Case{m, p, CrossFadeType::Sequential}, Case{c, m, CrossFadeType::Sequential},
          Case{p, c, CrossFadeType::Seamless}, Case{c, p, CrossFadeType::Seamless}})
        EXPECT_EQ(music->GetCrossFadeType(k.from, k.to), k.type);

    // The text lists which of the three known clips occur in the pair. It shows why a pair is
    // refused: the menu clip with itself sets one flag, and so does a known clip paired with a
    // foreign one.
    struct Bad {
        const AudioClip* from;
        const AudioClip* to;
        const char* text;
    };
    for (
        const Bad& k :
        {Bad{m, m,
             "isMenuClipPresent=True; isPreparationStageClipPresent=False; isConflictStageClipPresent=False"},
         Bad{&other, c,
             "isMenuClipPresent=False; isPreparationStageClipPresent=False; isConflictStageClipPresent=True"},
         Bad{p, &other,
             "isMenuClipPresent=False; isPreparationStageClipPresent=True; "
             "isConflictStageClipPresent=False"}}) {
        // EXPECT_THROW does not look at the message, so the error is caught here. The failure
        // after the call is reached if nothing was thrown.
        try {
            (void)music->GetCrossFadeType(k.from, k.to);
            ADD_FAILURE() << "no error for " << k.text;
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_NE(std::string(e.what()).find(k.text), std::string::npos) << e.what();
        }
    }
    // GetCrossFadeType accepts null as silence, but as the target of CrossFadeToClip it is an
    // error.
    EXPECT_THROW(music->CrossFadeToClip(nullptr), ArgumentNullError);
}

TEST(MusicContent, NegativeFadeDurationsAreLoadErrors) {
    test::ContentWorld cw;
    engine::RegisterEngine(cw.types());
    RegisterGame(cw.types());
    for (const char* field : {"_sequentialCrossFadeDuration", "_seamlessCrossFadeDuration"}) {
        // Each pass overwrites the same template with one negative field, so an error can come
        // from that field alone, and its text must name it.
        cw.Write("templates/Music.json",
                 std::string(R"({"name": "Music", "components": [{"type": "MusicController", ")") + field +
                     R"(": -1}]})");
        auto r = cw.content().LoadTemplate("Music");
        ASSERT_FALSE(r.ok()) << field;
        EXPECT_NE(r.error().ToString().find(field), std::string::npos) << r.error().ToString();
    }
}

TEST(MusicContent, TheShippedMusicIsOnThePersistentCompanionAndTheMusicVolume) {
    test::ContentWorld cw;
    test::PrepareShippedGame(cw);
    auto t = cw.content().LoadTemplate("GameControllerPersistent");
    ASSERT_TRUE(t.ok()) << t.error().ToString();
    auto* music = t.value()->GetComponent<MusicController>();
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->sequentialCrossFadeDuration(), 1.0f);
    EXPECT_FLOAT_EQ(music->seamlessCrossFadeDuration(), 1.0f);
    // Refers to the controller's own entries without copying them, so it is used while the
    // template is loaded.
    struct Entry {
        const AudioClipCrossFade& entry;
        float volume;
        float seconds;
    };
    for (const Entry& e : {Entry{music->menuClipCrossFade(), 0.8f, 24.0f},
                           Entry{music->preparationStageClipCrossFade(), 0.7f, 32.0f},
                           Entry{music->conflictStageClipCrossFade(), 0.9f, 32.0f}}) {
        ASSERT_NE(e.entry.clip(), nullptr);
        EXPECT_FLOAT_EQ(e.entry.volume(), e.volume);
        EXPECT_NEAR(e.entry.clip()->length, e.seconds, 1e-3f) << e.entry.clip()->file;
        // Samples show that the sound file itself was read, and not just an entry with a name and
        // a length.
        ASSERT_TRUE(e.entry.clip()->samples) << e.entry.clip()->file;
        EXPECT_EQ(e.entry.clip()->samples->frequency, 22050);
        EXPECT_EQ(e.entry.clip()->samples->channels, 1);
    }
    for (AudioSource* s : {music->mainAudioSource(), music->crossFadeAudioSource()}) {
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->outputAudioMixer.get(), nullptr);
        EXPECT_EQ(s->outputVolumeParameter, "MusicVol");
        // The mixer takes decibels: 10^(-6.0206 / 20) is 0.5, the gain expected below. It shows
        // that the source really follows this parameter.
        ASSERT_TRUE(s->outputAudioMixer->SetFloat("MusicVol", -6.0206f));
        EXPECT_NEAR(s->mixerGain(), 0.5f, 1e-3f);
    }
}

// A sound object's own clip switcher, in game time.
TEST(CrossFadingAudio, ANewClipFadesOutOver19SecondsThenInAtTheSameRate) {
    test::TestWorld tw;
    AudioClip first{"first", 100.0f}, second{"second", 100.0f};
    GameObject* object = GameObject::Create("Radio");
    // The source gets its clip and settings before anything is enabled. Since playOnAwake is off,
    // the playing source below was started by the switcher.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = &first;
    source->loop = true;
    source->playOnAwake = false;
    auto* fading = object->AddComponent<CrossFadingAudioSource>();
    object->SetActive(true);
    EXPECT_FLOAT_EQ(source->volume, 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "enabled: played";
    // Starts the fade-out from a known full volume instead of waiting for the slow fade-in.
    source->volume = 1.0f;
    tw.Frames(2, 0.1);  // the fade in settles (already above its target)
    ASSERT_EQ(fading->fadeState(), CrossFadingAudioSource::FadeState::None);
    fading->Fade(&first, 1.0f, true);
    EXPECT_EQ(fading->fadeState(), CrossFadingAudioSource::FadeState::None) << "the clip it plays: nothing";

    fading->Fade(&second, 1.0f, false);
    EXPECT_EQ(fading->fadeState(), CrossFadingAudioSource::FadeState::FadingOut);
    double seconds = 0.0;
    // The clip is swapped at the quietest point, which ends this loop; the 30 s limit ends it if
    // the swap does not come.
    while (fading->Clip() == &first && seconds < 30.0) {
        tw.Frame(0.1);
        seconds += 0.1;
    }
    // The volume falls by 0.05 per second and the clips change at about 0.05, so the way down
    // takes 0.95 / 0.05 = 19 s.
    EXPECT_NEAR(seconds, 19.0, 0.25);
    EXPECT_EQ(fading->Clip(), &second);
    EXPECT_FALSE(fading->Loop());
    EXPECT_EQ(fading->fadeState(), CrossFadingAudioSource::FadeState::FadingIn);
    const float start = fading->Volume();
    EXPECT_LE(start, 0.05f + 1e-4f);
    // The same counter runs on, so it ends near 19 + 19 = 38 s.
    while (fading->fadeState() == CrossFadingAudioSource::FadeState::FadingIn && seconds < 60.0) {
        tw.Frame(0.1);
        seconds += 0.1;
    }
    EXPECT_NEAR(seconds, 38.0, 0.5);  // float sums of 0.005 steps drift a few frames
    EXPECT_GE(fading->Volume(), 1.0f);
    EXPECT_TRUE(fading->IsPlaying());

    // Half a game speed, half the rate; a disabled switcher stops the source.
    engine::Time::SetTimeScale(0.5f);
    fading->Fade(&first, 1.0f, true);
    const float v = fading->Volume();
    tw.Frames(10, 0.1);
    // Ten frames of 0.1 s are 1 s of real time but 0.5 s of game time, so the volume falls by 0.05
    // × 0.5 = 0.025.
    EXPECT_NEAR(v - fading->Volume(), 0.05f * 0.5f, 1e-3f);
    engine::Time::SetTimeScale(1.0f);
    fading->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // Disabling the switcher also switches off the source component, beyond stopping its sound.
    EXPECT_FALSE(source->isEnabledSelf());
}

TEST(AudioPitch, SetPitchKeepsATimeScaleFollowingSourceInStep) {
    test::TestWorld tw;
    engine::Time::SetTimeScale(0.5f);
    GameObject* synced = GameObject::Create("Blast");
    auto* a = synced->AddComponent<AudioSource>();
    auto* sync = synced->AddComponent<SynchronizeAudioPitchWithTimeScale>();
    auto* b = GameObject::Create("Plain")->AddComponent<AudioSource>();
    // For a source with a follower, the pitch goes into the follower's base value and is scaled at
    // once: 1.2 × 0.5 = 0.6. The plain source gets 1.2 as given.
    AudioSourceHelper::SetPitch(*a, 1.2f);
    AudioSourceHelper::SetPitch(*b, 1.2f);
    EXPECT_NEAR(a->pitch, 0.6f, 1e-6f) << "at once";
    EXPECT_FLOAT_EQ(sync->baseValue(), 1.2f);
    EXPECT_FLOAT_EQ(b->pitch, 1.2f);
    engine::Time::SetTimeScale(1.0f);
    // The follower works from its base value, so one frame at full speed brings the pitch back to
    // 1.2 × 1.
    tw.Frame();
    EXPECT_NEAR(a->pitch, 1.2f, 1e-6f) << "and kept in step";
}

}  // namespace
