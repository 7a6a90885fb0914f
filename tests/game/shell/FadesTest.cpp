/*
 * Drives fades frame by frame and checks their value, status and end notice. A call to FadeIn or
 * FadeOut applies a first value at once through Lerp; after that the frames of the test world
 * advance it until OnFaded reports the direction. ProbeFade records these two callbacks, so the
 * base class can be tested without a visible or audible effect. The later tests use the fades for
 * panel opacity, sound volume and a screen overlay, and read the result from the engine
 * components.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/foundation/Errors.h"
#include "game/shell/foundation/FadeInOut.h"
#include "game/shell/foundation/FadeInOutAudioSource.h"
#include "game/shell/foundation/FadeInOutScreenSpace.h"
#include "tests/support/TestWorld.h"

using namespace game;
using engine::GameObject;
using Dir = FadeInOutBase::FadeDirection;
using Status = FadeInOutBase::FadeStatus;

namespace {

// A fade that records what it is handed.
class ProbeFade : public FadeInOutBase {
public:
    TimeKind kind = TimeKind::Unscaled;
    std::vector<float> lerps;
    std::vector<Dir> faded;
    TimeKind timeKind() const override { return kind; }
    // Returns -1 before the first value, which lies outside the 0 to 1 range of a fade and so
    // cannot pass for a real one.
    float last() const { return lerps.empty() ? -1.0f : lerps.back(); }

protected:
    void Lerp(float t) override { lerps.push_back(t); }
    void OnFaded(Dir d) override { faded.push_back(d); }
};

// Members are initialised in the order of their declaration, so tw must stay above fade, whose
// initialiser creates an object in that world.
struct FadeFixture : ::testing::Test {
    test::TestWorld tw;
    ProbeFade* fade = GameObject::Create("Panel")->AddComponent<ProbeFade>();
    // Frames of 1/60 s; a 0.5 s fade takes 30. Times below are in frames.
    void Frames(int n) { tw.Frames(n); }
};

TEST_F(FadeFixture, StateTable) {
    // (None, FadedOut) --FadeIn--> (In, FadingIn), first value applied at once.
    fade->FadeIn();
    EXPECT_EQ(fade->fadeDirection(), Dir::In);
    EXPECT_EQ(fade->fadeStatus, Status::FadingIn);
    EXPECT_FLOAT_EQ(fade->last(), 0.0f);

    Frames(12);      // t = 0.4
    fade->FadeIn();  // not forced: not restarted (one step is run)
    EXPECT_NEAR(fade->last(), 0.4f, 1e-4f);
    fade->FadeIn(true);  // forced: restarted
    EXPECT_NEAR(fade->last(), 0.0f, 1e-6f);

    Frames(6);  // 0.1 s into the fade in: reverse, keeping the elapsed fraction
    // Reversing keeps the elapsed time, not the value. The fade in has run 0.1 s of 0.5 s and
    // stands at 0.2; the fade out takes over the same 0.1 s, a fifth of its way from 1 down to 0,
    // so the value becomes 0.8.
    fade->FadeOut();
    EXPECT_EQ(fade->fadeStatus, Status::FadingOut);
    EXPECT_NEAR(fade->last(), 0.8f, 1e-4f) << "t 0.2 of the way out";
    Frames(3);  // 0.15 s elapsed: the value falls on from 0.8
    EXPECT_NEAR(fade->last(), 0.7f, 1e-4f);

    // Reversing a fade out at 0.1 s continues the fade in at t = 0.2: the value jumps.
    fade->FadeOut(true);
    Frames(6);
    EXPECT_NEAR(fade->last(), 0.8f, 1e-4f);
    fade->FadeIn();
    EXPECT_NEAR(fade->last(), 0.2f, 1e-4f);
    // With the 6 frames carried over this makes 29 of 30, so no end has been reported yet, neither
    // by this fade nor by those cut short above. The next two frames cross the end with one to
    // spare.
    Frames(23);
    EXPECT_TRUE(fade->faded.empty());
    Frames(2);
    EXPECT_EQ(fade->fadeDirection(), Dir::None);
    EXPECT_EQ(fade->fadeStatus, Status::FadedIn);
    EXPECT_EQ(fade->faded, std::vector<Dir>{Dir::In});
    EXPECT_FLOAT_EQ(fade->last(), 1.0f);

    // A fade in asked for while faded in replays from 0.
    fade->FadeIn();
    EXPECT_FLOAT_EQ(fade->last(), 0.0f);
    EXPECT_EQ(fade->fadeStatus, Status::FadingIn);

    // Restart: stops at once, nothing applied, no OnFaded.
    const size_t applied = fade->lerps.size();
    fade->Restart();
    EXPECT_EQ(fade->fadeDirection(), Dir::None);
    EXPECT_EQ(fade->fadeStatus, Status::FadedOut);
    // Runs longer than a whole fade of 30 frames, so a fade still alive after Restart would have
    // added values or a second end notice.
    Frames(40);
    EXPECT_EQ(fade->lerps.size(), applied);
    EXPECT_EQ(fade->faded.size(), 1u);

    // ToggleFade goes the other way from the status.
    fade->ToggleFade();
    EXPECT_EQ(fade->fadeStatus, Status::FadingIn);
    fade->ToggleFade();
    EXPECT_EQ(fade->fadeStatus, Status::FadingOut);
    fade->fadeStatus = static_cast<Status>(7);
    EXPECT_THROW(fade->ToggleFade(), ArgumentOutOfRangeError);
}

TEST_F(FadeFixture, BothClocksPausedAndNot) {
    struct Case {
        TimeKind kind;
        bool paused;
        bool moves;
    };
    const Case cases[] = {{TimeKind::Unscaled, false, true},
                          {TimeKind::Unscaled, true, true},
                          {TimeKind::Scaled, false, true},
                          {TimeKind::Scaled, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " paused " << c.paused);
        engine::Time::SetTimeScale(c.paused ? 0.0f : 1.0f);
        fade->kind = c.kind;
        // Gives each case the same start, faded out and idle. Restart does not empty the recorded
        // lists, so the end notices are cleared by hand; old entries in lerps do not matter, as
        // last() reads the newest.
        fade->Restart();
        fade->faded.clear();
        fade->FadeIn();
        Frames(15);
        // After 15 of 30 frames a moving fade is halfway, while a scaled one at time scale 0 still
        // shows the 0 that FadeIn applied.
        EXPECT_NEAR(fade->last(), c.moves ? 0.5f : 0.0f, 1e-4f);
        Frames(20);
        EXPECT_EQ(fade->fadeStatus, c.moves ? Status::FadedIn : Status::FadingIn);
        EXPECT_EQ(fade->faded.size(), c.moves ? 1u : 0u);
    }
}

TEST_F(FadeFixture, ZeroOrNegativeDurationCompletesAtOnce) {
    for (float d : {0.0f, -1.0f}) {
        fade->duration = d;
        fade->faded.clear();
        // No frame runs in this loop, so the final value, the status and the end notice must all
        // be produced inside the call itself.
        fade->FadeIn();
        EXPECT_FLOAT_EQ(fade->last(), 1.0f);
        EXPECT_EQ(fade->fadeStatus, Status::FadedIn);
        fade->FadeOut();
        EXPECT_FLOAT_EQ(fade->last(), 0.0f);
        EXPECT_EQ(fade->fadeStatus, Status::FadedOut);
        EXPECT_EQ(fade->faded, (std::vector<Dir>{Dir::In, Dir::Out}));
    }
}

TEST_F(FadeFixture, FadeOnAnInactiveObjectActivatesItAndPauseOnDisabledHoldsTheClock) {
    fade->gameObject().SetActive(false);
    fade->FadeOut();
    EXPECT_TRUE(fade->gameObject().activeSelf());

    fade->pauseOnDisabled = true;
    fade->FadeIn(true);
    Frames(15);  // halfway
    fade->SetEnabled(false);
    // This is twenty times the length of the fade, so a clock that ran on would have finished it.
    // The 14 frames further down bring it to 29 of 30, and two more complete it.
    Frames(600);  // 10 s disabled
    fade->SetEnabled(true);
    EXPECT_NEAR(fade->last(), 0.5f, 1e-3f) << "continues from halfway";
    Frames(14);
    EXPECT_EQ(fade->fadeStatus, Status::FadingIn);
    Frames(2);
    EXPECT_EQ(fade->fadeStatus, Status::FadedIn);

    // Without pauseOnDisabled the clock runs on while disabled.
    fade->pauseOnDisabled = false;
    fade->FadeOut();
    Frames(6);
    fade->SetEnabled(false);
    Frames(60);
    fade->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(fade->fadeStatus, Status::FadedOut);
}

TEST(FadeInOut, PanelOpacityAndInputFollowTheFadeInRealTime) {
    test::TestWorld tw;
    GameObject* panel = GameObject::Create("Menu");
    auto* fade = panel->AddComponent<FadeInOut>();
    // Opacity runs from this value to 1, so halfway it is 0.2 + 0.5 * 0.8 = 0.6, and a faded-out
    // panel stays at 0.2.
    fade->minValue = 0.2f;
    int fadedOut = 0;
    fade->onFadedOut.AddListener([&] { ++fadedOut; });
    fade->deactivateOnFadedOut = true;
    engine::CanvasGroup& group = fade->canvasGroup();
    EXPECT_EQ(panel->GetComponent<engine::CanvasGroup>(), &group) << "added when missing";

    engine::Time::SetTimeScale(0.0f);  // the menu fades while the game is paused
    fade->FadeIn();
    EXPECT_FALSE(group.interactable);
    EXPECT_NEAR(group.alpha, 0.2f, 1e-6f);
    tw.Frames(15);
    EXPECT_NEAR(group.alpha, 0.6f, 1e-4f);
    tw.Frames(16);
    EXPECT_NEAR(group.alpha, 1.0f, 1e-6f);
    EXPECT_TRUE(group.interactable);

    fade->FadeOut();
    EXPECT_FALSE(group.interactable);
    tw.Frames(31);
    EXPECT_EQ(fadedOut, 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(group.interactable) << "input comes back only with a fade in";

    // Enabling fades in by itself when asked; an instant fade leaves the panel usable.
    fade->autoFadeInOnEnable = true;
    fade->duration = 0.0f;
    // With a zero duration the whole fade in happens within SetActive, since no frame runs before
    // the checks. Switching input off for the start of a fade must therefore come before the
    // instant completion that switches it on.
    panel->SetActive(true);
    EXPECT_EQ(fade->fadeStatus, FadeInOutBase::FadeStatus::FadedIn);
    EXPECT_TRUE(group.interactable);
    // An instant fade out shuts input off like any other fade out.
    fade->deactivateOnFadedOut = false;
    fade->FadeOut();
    EXPECT_EQ(fade->fadeStatus, FadeInOutBase::FadeStatus::FadedOut);
    EXPECT_NEAR(group.alpha, 0.2f, 1e-6f);
    EXPECT_FALSE(group.interactable) << "a faded-out panel takes no input until it fades in";
}

TEST(FadeInOutAudioSource, SoundFadesInGameTimeAndStopsWhenFadedOut) {
    test::TestWorld tw;
    engine::AudioClip clip("hum", 100.0f);
    GameObject* go = GameObject::Create("Hum");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip = &clip;
    // Set before the fade is added, this volume is the level that a full fade in returns to: 0 at
    // the start, 0.4 halfway, 0.8 at the end.
    source->volume = 0.8f;
    auto* fade = go->AddComponent<FadeInOutAudioSource>();
    EXPECT_FALSE(source->enabled());

    fade->FadeIn();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.0f);
    tw.Frames(15);
    EXPECT_NEAR(source->volume, 0.4f, 1e-4f);
    engine::Time::SetTimeScale(0.0f);
    tw.Frames(30);
    EXPECT_NEAR(source->volume, 0.4f, 1e-4f) << "stops with game time";
    engine::Time::SetTimeScale(1.0f);
    tw.Frames(16);
    EXPECT_NEAR(source->volume, 0.8f, 1e-6f);

    fade->FadeOut();
    tw.Frames(31);
    EXPECT_FALSE(source->enabled());
    EXPECT_FALSE(source->isPlaying());
}

TEST(FadeInOutScreenSpace, BuildsItsOverlayAndFadesOutByItselfAfterTheDelay) {
    test::TestWorld tw;
    GameObject* go = GameObject::Create("Fader");
    auto* fade = go->AddComponent<FadeInOutScreenSpace>();
    fade->autoFadeOut = true;

    engine::Transform* canvasT = go->transform().Find("FadeInOutScreenSpace");
    // The overlay is built while the component is added, so it exists before the first frame. A
    // null pointer ends the test here, because the lines below dereference it.
    ASSERT_NE(canvasT, nullptr);
    engine::Transform* imageT = canvasT->Find("Image ScreenOverlay");
    ASSERT_NE(imageT, nullptr);
    auto* canvas = canvasT->gameObject().GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas->renderMode, engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->sortingOrder, 10);
    auto* rect = imageT->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->size(), engine::Vector2(1920, 1080)) << "stretched over the screen";
    EXPECT_EQ(fade->image(), imageT->gameObject().GetComponent<engine::Image>());
    EXPECT_TRUE(fade->image()->raycastTarget);
    EXPECT_FALSE(canvasT->gameObject().activeSelf());

    fade->FadeIn();
    EXPECT_TRUE(canvasT->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(fade->image()->color.a, 0.0f);
    tw.Frames(15);
    EXPECT_NEAR(fade->image()->color.a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(fade->image()->color.r, 0.0f) << "colour kept, alpha replaced";
    tw.Frames(16);  // faded in
    EXPECT_EQ(fade->fadeStatus, FadeInOutBase::FadeStatus::FadedIn);
    // The fade in ended at about frame 30, and the delay is another 30 frames. These 29 bring the
    // count since FadeIn to 60, the edge of the delay, and two more start the fade out without a
    // call from the test.
    tw.Frames(29);  // 0.5 s of game time has not yet passed
    EXPECT_EQ(fade->fadeStatus, FadeInOutBase::FadeStatus::FadedIn);
    tw.Frames(2);
    EXPECT_EQ(fade->fadeStatus, FadeInOutBase::FadeStatus::FadingOut);
    tw.Frames(31);
    EXPECT_EQ(fade->fadeStatus, FadeInOutBase::FadeStatus::FadedOut);
    EXPECT_FALSE(canvasT->gameObject().activeSelf());
}

}  // namespace
