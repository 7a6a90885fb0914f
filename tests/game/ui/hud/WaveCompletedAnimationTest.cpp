/*
 * Checks when the banner for a cleared wave appears, how long it holds and when it fades away.
 * Restart sets the text and shows the banner, the fade brings it in, and after the hold the same
 * fade takes it out and deactivates the object. The hold is worked out from the picture's expand
 * animation and the fade's duration, and it runs on game time while the fades run on real time.
 * Frames here are a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/serialize/Content.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/RegisterGame.h"
#include "game/ui/hud/WaveCompletedAnimation.h"
#include "game/ui/kit/AnimationKinds.h"
#include "tests/support/TestWorld.h"

using namespace game;

namespace {

// The banner as the scene holds it: active at first, a half-second fade that hides it when
// faded out, its picture's animator (an expand animation of `expand` seconds, or none) and
// its text's animator.
struct Banner {
    test::TestWorld tw;
    ExpandAnimation expand;
    WaveCompletedAnimation* banner = nullptr;
    FadeInOut* fade = nullptr;
    engine::TextLabel* label = nullptr;

    explicit Banner(std::optional<float> expandSeconds, const char* expectedError = nullptr) {
        RegisterGame(engine::Content::Of(tw.world()).types());  // the animators clone their configurations
        // Announced before the banner is built, because the missing animation is reported during
        // its creation.
        if (expectedError) tw.log().ExpectError(expectedError);
        auto* go = engine::GameObject::Create("WaveCleared");
        // The object stays inactive while it is put together, so the components start up at the
        // activation below, when their fields and references are set.
        go->SetActive(false);
        go->AddComponent<engine::RectTransform>();
        fade = go->AddComponent<FadeInOut>();
        fade->duration = 0.5f;
        fade->deactivateOnFadedOut = true;
        auto* picture = go->AddComponent<engine::Image>();
        auto* images = go->AddComponent<ImageAnimator>();
        images->_image = picture;
        if (expandSeconds) {
            expand._duration = *expandSeconds;
            // The configuration list points at this struct's own member, so a Banner must stay
            // where it was built and not be copied.
            images->_animationConfigurations.emplace_back(&expand);
        }
        auto* text = engine::GameObject::Create("Text", &go->transform());
        text->AddComponent<engine::RectTransform>();
        label = text->AddComponent<engine::TextLabel>();
        auto* texts = text->AddComponent<RichTextAnimator>();
        texts->_richText = label;
        banner = go->AddComponent<WaveCompletedAnimation>();
        banner->_richTextAnimator = texts;
        go->SetActive(true);  // its creation hides it again
    }
    bool shown() const { return banner->gameObject().activeSelf(); }
    bool fadingOut() const { return fade->fadeDirection() == FadeInOutBase::FadeDirection::Out; }
};

TEST(WaveCompletedAnimation, TheBannerHoldsOnGameTimeUntilItsExpandHasNinetyPercentOfAFadeLeft) {
    struct Case {
        const char* name;
        std::optional<float> expand;
        float hold;  // game seconds after the restart when the fade-out begins
        const char* error = nullptr;
    };
    // The hold is the expand time less 90 percent of the fade: 2.0 - 0.9 * 0.5 = 1.55. For 0.3 the
    // result would be -0.15, so it becomes 0. The value -1 stands for a wait of one frame.
    const Case cases[] = {
        {"expand of 2 s, fade of 0.5 s", 2.0f, 1.55f},
        {"an expand shorter than the fade: no hold", 0.3f, 0.0f},
        {"no expand animation: one frame", std::nullopt, -1.0f, "Expand animation configuration not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Banner b(c.expand, c.error);
        EXPECT_FALSE(b.shown()) << "hidden on creation";
        EXPECT_FLOAT_EQ(b.banner->holdSeconds(), c.hold);
        b.banner->Restart("WAVE 2 CLEARED");
        EXPECT_TRUE(b.shown());
        EXPECT_EQ(b.label->text, "WAVE 2 CLEARED");
        if (c.hold > 0.0f) {
            // A hold of 1.55 s is 93 frames; 91 are run here and three more below, so the start of
            // the fade-out is pinned to within a few frames.
            b.tw.Frames(static_cast<int>(c.hold * 60.0f) - 2);
            EXPECT_FALSE(b.fadingOut()) << "still held";
        }
        b.tw.Frames(3);
        EXPECT_TRUE(b.fadingOut() || !b.shown()) << "fading out";
        // Forty frames are about 0.67 s, longer than the fade of 0.5 s.
        b.tw.Frames(40);
        EXPECT_FALSE(b.shown()) << "the fade hides it";
    }
}

TEST(WaveCompletedAnimation, ThePausedGameStretchesTheHoldWhileItsFadesRunOnRealTime) {
    Banner b(2.0f);
    b.banner->Restart("WAVE 1 CLEARED");
    engine::Time::SetTimeScale(0.0f);
    // Four real seconds, far beyond the hold of 1.55 s, so a hold on real time would have ended by
    // now.
    b.tw.Frames(240);
    EXPECT_EQ(b.fade->fadeStatus, FadeInOutBase::FadeStatus::FadedIn) << "faded in on real time";
    EXPECT_FALSE(b.fadingOut()) << "held while paused";
    engine::Time::SetTimeScale(1.0f);
    // 95 frames are about 1.58 s of game time, just over the whole hold: none of it was used up
    // during the pause.
    b.tw.Frames(95);
    EXPECT_TRUE(b.fadingOut() || !b.shown());
}

}  // namespace
