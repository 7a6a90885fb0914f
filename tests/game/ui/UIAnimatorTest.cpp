/*
 * Plays UI animations in a stepped test world and reads the animated size, scale, font size, alpha
 * or text after a chosen number of frames. The test owns each configuration and lends it to an
 * animator as a raw pointer. Initialize comes before Play or SetNumeric, and stepping the world is
 * then what moves the values. At 60 frames a second, 30 frames stand for half a second.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/RegisterEngine.h"
#include "engine/serialize/Content.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/RegisterGame.h"
#include "game/shell/foundation/Errors.h"
#include "game/ui/kit/AnimationKinds.h"
#include "game/ui/kit/RichTextAnimator.h"
#include "game/ui/kit/StarRewardMultiAnimator.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

struct Kit {
    test::TestWorld tw;
    Kit() {
        RegisterEngine(Content::Current().types());
        RegisterGame(Content::Current().types());
    }
    // Each element starts 10 by 10, and the expected sizes count from there: halfway to 100 is 10
    // + 90 * 0.5 = 55.
    GameObject* Element(const char* name, Transform* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->AddComponent<RectTransform>()->sizeDelta = {10.0f, 10.0f};
        return go;
    }
    // The caller keeps the returned configuration alive while an animator points to it. With the
    // default curve the progress equals the elapsed share of the duration.
    template <typename T>
    std::unique_ptr<T> Config(float delay, float duration,
                              AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1)) {
        auto c = std::make_unique<T>();
        c->_delay = delay;
        c->_duration = duration;
        c->_animationCurve = curve;
        return c;
    }
};

TEST(UIAnimator, RunsOnRealTimeWithItsDelayAndEnds) {
    struct Case {
        float delay, duration;
        double at;
        float size;
        bool running;
    };
    // Times count from Play, delay included: at 1.25 with a delay of 1 and a duration of 0.5, half
    // the run is done. An animator waiting out its delay already counts as running.
    const Case cases[] = {
        {0.0f, 0.5f, 0.25, 55.0f, true},   // halfway
        {0.0f, 0.5f, 0.6, 100.0f, false},  // ended at curve(1)
        {1.0f, 0.5f, 0.9, 10.0f, true},    // held through the delay
        {1.0f, 0.5f, 1.25, 55.0f, true},    {1.0f, 0.5f, 1.55, 100.0f, false},
        {0.0f, 0.0f, 0.02, 100.0f, false},  // no length: over in its first step
        {0.0f, -1.0f, 0.02, 100.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "delay " << c.delay << " duration " << c.duration << " at " << c.at);
        Kit k;
        auto config = k.Config<ExpandAnimation>(c.delay, c.duration);
        config->_expandDimensions = ExpandDimensions::WidthAndHeight;
        auto* animator = k.Element("Banner")->AddComponent<UIAnimator>();
        animator->_animationConfigurations = {config.get()};
        animator->Initialize();
        Time::SetTimeScale(0.0f);  // real time: the game's pause does not slow it
        animator->Play();
        // Adding 0.5 before the cut rounds to the nearest frame: 0.02 s gives 1.7, so one frame,
        // and 1.55 s gives 93.
        const int frames = static_cast<int>(c.at * 60.0 + 0.5);
        k.tw.Frames(frames);
        // One frame of a half-second run moves the size by 90 / 30 = 3, so the tolerance is half a
        // frame's step.
        EXPECT_NEAR(animator->rectTransform()->sizeDelta.x, c.size, 1.5f);
        EXPECT_EQ(animator->isRunning(), c.running);
        EXPECT_EQ(config->target(), nullptr) << "the shared configuration stays unbound";
    }
}

TEST(UIAnimator, OvershootingCurvesOvershootOnlyWhereUnclamped) {
    Kit k;
    AnimationCurve over;
    // The curve ends at 1.5 instead of 1, so an unclamped value finishes half its distance past
    // the target: the scale from 1 to 2 ends at 2.5, the font size from 20 to 40 at 50. The alpha
    // from 1 to 0 would reach -0.5 and has to stop at 0.
    over.keys = {{0.0f, 0.0f}, {1.0f, 1.5f}};
    auto expand = k.Config<ExpandAnimation>(0, 0.5f, over);
    expand->_expandDimensions = ExpandDimensions::Width;
    auto scale = k.Config<ScaleAnimation>(0, 0.5f, over);
    scale->_targetLocalScale = {2.0f, 2.0f, 2.0f};
    auto* go = k.Element("Element");
    auto* animator = go->AddComponent<UIAnimator>();
    animator->_animationConfigurations = {expand.get(), scale.get()};
    auto* labelObject = k.Element("Label", &go->transform());
    auto* label = labelObject->AddComponent<TextLabel>();
    label->fontSize = 20.0f;
    auto size = k.Config<FontSizeAnimation>(0, 0.5f, over);
    size->_fontSizeTo = 40.0f;
    auto fade = k.Config<RichTextFadeAnimation>(0, 0.5f, over);
    fade->_targetColorAlpha = 0.0f;
    label->color.a = 1.0f;
    auto* text = labelObject->AddComponent<RichTextAnimator>();
    text->_richText = label;
    text->_animationConfigurationsRichText = {size.get(), fade.get()};
    animator->Initialize();
    text->Initialize();
    animator->Play();
    text->Play();
    // The run takes 30 frames; the 31st puts the reading past its end, where the last key's value
    // holds.
    k.tw.Frames(31);
    EXPECT_NEAR(animator->rectTransform()->sizeDelta.x, 10.0f + 90.0f * 1.5f, 1e-3f);
    EXPECT_NEAR(go->transform().localScale().x, 2.5f, 1e-3f);
    EXPECT_NEAR(label->fontSize, 50.0f, 1e-3f);
    EXPECT_NEAR(label->color.a, 0.0f, 1e-6f) << "fades stop at their target";
}

TEST(UIAnimator, RestartWhileRunningOnlyWhereAllowed) {
    Kit k;
    auto free = k.Config<ExpandAnimation>(0, 1.0f);
    free->_expandDimensions = ExpandDimensions::Width;
    auto kept = k.Config<ScaleAnimation>(0, 1.0f);
    // Only this configuration refuses a restart, so after half of its second the scale is 1 + 2 *
    // 0.5 = 2 and a second Play leaves it there.
    kept->_isRestartWhileRunningEnabled = false;
    kept->_targetLocalScale = {3.0f, 3.0f, 3.0f};
    auto* go = k.Element("Element");
    auto* animator = go->AddComponent<UIAnimator>();
    animator->_animationConfigurations = {free.get(), kept.get()};
    animator->Initialize();
    animator->Play();
    k.tw.Frames(30);
    // No frame follows this call, so the width must be back at 10 by the time Play returns.
    animator->Play();
    EXPECT_NEAR(animator->rectTransform()->sizeDelta.x, 10.0f, 1e-3f) << "restarted from its initial state";
    EXPECT_NEAR(go->transform().localScale().x, 2.0f, 0.05f) << "kept running";
}

TEST(UIAnimator, ACounterCountsFromItsBoundValueAndRejectsOtherText) {
    Kit k;
    auto counter = k.Config<NumericCounterAnimation>(0, 1.0f);
    auto* go = k.Element("Score");
    auto* label = go->AddComponent<TextLabel>();
    // The text is set before Initialize, which reads the counter's starting number from it.
    label->SetText("100");
    auto* animator = go->AddComponent<RichTextAnimator>();
    animator->_richText = label;
    animator->_animationConfigurationsRichText = {counter.get()};
    animator->Initialize();
    // Setting a number starts the count, with no Play call. From 100 to 300 in 60 frames is about
    // 3.3 a frame, so the first reading is near 103 and the one after 30 frames near 200.
    animator->SetNumeric(300);
    k.tw.Frame();
    EXPECT_NEAR(std::stoi(label->text), 100, 8) << "counting from the bound value";
    k.tw.Frames(29);
    EXPECT_NEAR(std::stoi(label->text), 200, 4);
    k.tw.Frames(40);
    EXPECT_EQ(label->text, "300");
    // A further number counts on without another Initialize, and large values are written as bare
    // digits with no grouping.
    animator->SetNumeric(1234567);
    k.tw.Frames(70);
    EXPECT_EQ(label->text, "1234567");
    EXPECT_EQ(animator->GetNumeric(), 1234567);

    // The three texts are a number with a letter behind it, a number too large for 32 bits and a
    // sign without digits. std::stoi alone would accept the first as 12, so the whole text has to
    // be checked.
    for (const char* bad : {"12a", "99999999999", "-"}) {
        SCOPED_TRACE(bad);
        auto* other = k.Element("Other")->AddComponent<TextLabel>();
        other->SetText(bad);
        auto c = k.Config<NumericCounterAnimation>(0, 1.0f);
        EXPECT_THROW(c->Initialize(other), FormatError);
    }
}

TEST(UIAnimator, StarsPlayNoMoreThanAskedThereAreAndThree) {
    struct Case {
        int count, children;
        int played;
        const char* error;
    };
    // A count out of range is reported and then limited, not refused: 5 plays three stars, -1
    // plays none, and 3 with two animators plays two.
    const Case cases[] = {
        {2, 3, 2, nullptr},
        {5, 3, 3, "can't be greater than 3"},
        {-1, 3, 0, "can't be lower than 0"},
        {3, 2, 2, "only 2 star animators"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Kit k;
        // One configuration serves all the stars at once, which works because an animator leaves
        // the shared object unbound.
        auto pop = k.Config<ScaleAnimation>(0, 0.5f);
        pop->_targetLocalScale = {2.0f, 2.0f, 2.0f};
        auto* root = k.Element("Stars");
        auto* stars = root->AddComponent<StarRewardMultiAnimator>();
        std::vector<UIAnimator*> children;
        for (int i = 0; i < c.children; ++i) {
            auto* star = k.Element("Star", &root->transform())->AddComponent<UIAnimator>();
            star->_animationConfigurations = {pop.get()};
            stars->_animators.push_back(star);
            children.push_back(star);
        }
        int finished = 0;
        stars->finished.AddListener([&] { ++finished; });
        stars->Initialize();
        // The error is logged inside Play, so it has to be announced first.
        if (c.error) k.tw.log().ExpectError(c.error);
        stars->Play(c.count);
        int running = 0;
        // Counted before a frame has run: the stars asked for are running as soon as Play returns.
        for (UIAnimator* s : children) running += s->isRunning();
        EXPECT_EQ(running, c.played);
        k.tw.Frames(40);
        // This holds for -1 as well, so a caller waiting for the notice gets it even when no star
        // plays.
        EXPECT_EQ(finished, 1) << "the finished notice once, when the last star has ended";
    }
}

}  // namespace
