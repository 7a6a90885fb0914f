/*
 * Steps a shipped enemy health bar through frames and checks its label, its two fills, its damage
 * blink, its release and its status effect icons. A test builds the world with Bars, gets a target
 * with a health from Target, and reaches the slider on that target's marker through BarOf. Health
 * is then changed directly and frames are run before the bar is read. Bars fills the static
 * mission pointer and clears it on destruction, so two of them must not overlap. The loading test
 * at the end needs no bar and uses a bare content world.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/serialize/Content.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraNavigator.h"
#include "game/combat/GlobalStatusEffectAggregator.h"
#include "game/combat/Health.h"
#include "game/controls/ScreenIndicator.h"
#include "game/controls/ScreenIndicatorTarget.h"
#include "game/controls/ScreenIndicators.h"
#include "game/missions/MissionController.h"
#include "game/shell/foundation/ObjectPool.h"
#include "game/shell/foundation/ObjectPoolManager.h"
#include "game/ui/hud/HealthSlider.h"
#include "game/ui/hud/StatusEffectIcon.h"
#include "game/ui/hud/StatusEffectIcons.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/FakeStatusEffects.h"
#include "tests/support/ShippedGame.h"

using engine::GameObject;
using game::HealthSlider;
using game::StatusEffectType;

namespace {

using AffectedTarget = test::FakeAffected;

// The shipped enemy bar over a plain target with a health, seen by a camera at the origin.
struct Bars {
    // Members are destroyed after the body of ~Bars has run, so the mission pointer is cleared
    // while the mission object still exists.
    test::ContentWorld cw;
    GameObject* indicatorTemplate = nullptr;
    GameObject* missionObject = nullptr;

    // The camera is already a child of the navigator's object when the navigator component is
    // added. Load failures are recorded with EXPECT because the ASSERT macros return from their
    // function and cannot be used in a constructor.
    Bars() {
        test::PrepareShippedGame(cw);
        cw.types().Register<AffectedTarget>("AffectedTarget");
        auto* nav = GameObject::Create("CameraNavigator");
        GameObject::Create("Camera", &nav->transform())->AddComponent<engine::Camera>();
        nav->AddComponent<game::CameraNavigator>();
        auto* root = GameObject::Create("ScreenIndicators");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        root->AddComponent<game::ScreenIndicators>();
        auto loaded = cw.content().LoadTemplate("Indicator_EnemyHealth");
        EXPECT_TRUE(loaded.ok()) << loaded.error().ToString();
        indicatorTemplate = loaded.value();
        // A stand-in mission: only its icons asset is read.
        missionObject = GameObject::Create("Mission");
        // The object is switched off before the controller is added and stays off, so the static
        // instance is set by hand below.
        missionObject->SetActive(false);
        auto* mission = missionObject->AddComponent<game::MissionController>();
        auto icons = cw.content().LoadAsset<game::StatusEffectIcons>("StatusEffectIcons");
        EXPECT_TRUE(icons.ok()) << icons.error().ToString();
        mission->statusEffectIcons = icons.value();
        game::MissionController::instance = mission;
    }
    ~Bars() { game::MissionController::instance = nullptr; }

    // The object stays inactive until its maximum health, the optional effect receiver and the
    // marker template are all set, so the components wake with their final values. It stands 20
    // units along z from the camera at the origin.
    game::Health* Target(float maxHealth, bool affected = false) {
        auto* go = GameObject::Create("Target");
        go->transform().SetPosition({0, 0, 20});
        go->SetActive(false);
        auto* health = go->AddComponent<game::Health>();
        health->maxHealth = maxHealth;
        if (affected) go->AddComponent<AffectedTarget>();
        go->AddComponent<game::ScreenIndicatorTarget>()->SetScreenIndicatorTemplate(
            indicatorTemplate->GetComponent<game::ScreenIndicator>());
        go->SetActive(true);
        // One frame lets the target get its marker, so callers can use BarOf straight away.
        cw.tw().Frame();
        return health;
    }
    // The slider sits on the marker's object, not on the target's. The health must come from
    // Target, as its marker target is used unchecked; a missing marker gives null, which the tests
    // assert against.
    static HealthSlider* BarOf(game::Health* health) {
        game::ScreenIndicator* marker =
            health->gameObject().GetComponent<game::ScreenIndicatorTarget>()->screenIndicatorInstance();
        return marker ? marker->gameObject().GetComponent<HealthSlider>() : nullptr;
    }
    void Seconds(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame at 60 per second: 0.95 s gives 57
        // frames. A product landing just under a whole number would otherwise lose a frame.
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) cw.tw().Frame();
    }
};

void Damage(game::Health* health, float amount) {
    health->Decrease({std::nullopt, nullptr, amount});
}

TEST(HealthSlider, TheLabelShowsRoundedNumbersAndIsWrittenOnlyWhenItChanges) {
    Bars b;
    game::Health* health = b.Target(120.0f);
    HealthSlider* bar = Bars::BarOf(health);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->richTextHealth->text, "120/120");
    Damage(health, 83.0f);
    b.cw.tw().Frame();
    EXPECT_EQ(bar->richTextHealth->text, "37/120");
    // The count is taken after the label has settled on 37, so writes made up to here do not
    // matter, only later ones.
    const int writes = bar->labelWrites();
    b.Seconds(0.5f);
    Damage(health, 0.25f);  // 36.75 still reads 37
    b.Seconds(0.5f);
    EXPECT_EQ(bar->richTextHealth->text, "37/120");
    EXPECT_EQ(bar->labelWrites(), writes) << "the same numbers are not written again";
    // Quarters are exact in a float, so 36.5 is a true tie. Rounding halves up would give 37 again
    // and the label would not change.
    Damage(health, 0.25f);  // 36.5 rounds to the even 36
    b.cw.tw().Frame();
    EXPECT_EQ(bar->richTextHealth->text, "36/120");
}

TEST(HealthSlider, TheTrailingFillWaitsItsDelayThenFallsWithinItsDuration) {
    Bars b;
    game::Health* health = b.Target(100.0f);
    HealthSlider* bar = Bars::BarOf(health);
    ASSERT_NE(bar, nullptr);
    Damage(health, 10.0f);
    b.cw.tw().Frame();
    EXPECT_FLOAT_EQ(bar->sliderCurrent->value(), 90.0f) << "the current fill is immediate";
    // With the frame already run this is 58 frames after the hit, about 0.97 s, so still inside
    // the delay.
    b.Seconds(0.95f);
    EXPECT_FLOAT_EQ(bar->sliderAnimated->value(), 100.0f) << "the trailing fill waits 1 s";
    // 88 frames after the hit, about 1.47 s: the fall is under way, so the value lies strictly
    // between 100 and 90.
    b.Seconds(0.5f);
    EXPECT_GT(bar->sliderAnimated->value(), 90.0f);
    EXPECT_LT(bar->sliderAnimated->value(), 100.0f);
    b.Seconds(0.6f);
    // By now 124 frames have passed, about 2.07 s, more than the delay and the fall together. The
    // comparison is exact, so a fill that only creeps towards 90 fails.
    EXPECT_EQ(bar->sliderAnimated->value(), 90.0f) << "it lands exactly on the health within 1 s";
    // The current fill is coloured by the trailing fill's share.
    const engine::Color expected = bar->gradient.Evaluate(0.9f);
    EXPECT_NEAR(bar->sliderCurrent->targetGraphic->color.g, expected.g, 1e-4f);
}

TEST(HealthSlider, DamageBlinksToThePeakAndAHitInTheFadingHalfReturnsToIt) {
    Bars b;
    game::Health* health = b.Target(100.0f);
    HealthSlider* bar = Bars::BarOf(health);
    ASSERT_NE(bar, nullptr);
    const engine::Color start = bar->backgroundStartColor();
    const engine::Color peak = bar->blinkColor;
    // The key's time is a share of the blink's length. At 0.5 the rise and the fade take equal
    // halves of the 0.2 s, 0.1 s each.
    EXPECT_FLOAT_EQ(bar->blinkCurveTopKeyframe().time, 0.5f);
    health->Increase({std::nullopt, nullptr, 0.0f});  // nothing changes: no event
    Damage(health, 1.0f);
    b.Seconds(0.1f);  // the peak: 0.5 of 0.2 s
    EXPECT_NEAR(bar->background->color.r, peak.r, 0.05f);
    EXPECT_NEAR(bar->background->color.g, peak.g, 0.05f);
    b.Seconds(0.05f);  // fading
    // Proves that the colour has really left the peak; without it the check after the second hit
    // could pass on a blink that never faded.
    EXPECT_LT(bar->background->color.g, peak.g - 0.1f);
    Damage(health, 1.0f);
    b.cw.tw().Frame();
    EXPECT_NEAR(bar->background->color.g, peak.g, 0.05f) << "back at the peak at once";
    b.Seconds(0.1f + 1.0f / 60.0f);  // a frame of slack for the clock's rounding
    // A negative start time means that no blink is running.
    EXPECT_LT(bar->blinkStartTime(), 0.0f) << "the blink ends 0.1 s after the repeated peak";
    EXPECT_NEAR(bar->background->color.g, start.g, 1e-4f);
    // A heal starts no blink.
    health->Increase({std::nullopt, nullptr, 1.0f});
    b.cw.tw().Frame();
    EXPECT_LT(bar->blinkStartTime(), 0.0f);
}

TEST(HealthSlider, ADeadTargetKeepsItsBarUntilTheTrailingFillReachesZero) {
    Bars b;
    game::Health* health = b.Target(20.0f);
    HealthSlider* bar = Bars::BarOf(health);
    ASSERT_NE(bar, nullptr);
    // Kept in a local so the same marker can be inspected after the bar has been released.
    game::ScreenIndicator* marker = bar->screenIndicator();
    health->Kill();
    // Still within the 2 s that the delay and the fall take, so the dead target must not have lost
    // its marker yet.
    b.Seconds(1.5f);
    EXPECT_EQ(marker->target(), health->gameObject().GetComponent<game::ScreenIndicatorTarget>());
    EXPECT_EQ(bar->screenIndicator(), marker) << "still bound while the trailing fill runs";
    b.Seconds(0.6f);
    EXPECT_EQ(bar->sliderAnimated->value(), 0.0f);
    b.Seconds(0.5f);  // the marker's fade
    EXPECT_EQ(marker->target(), nullptr) << "released";
    EXPECT_FALSE(marker->gameObject().activeSelf());
    EXPECT_EQ(bar->health(), nullptr);
    // A listener left behind would let this health go on driving a bar that has been released.
    EXPECT_EQ(health->onCurrentHealthChanged().listenerCount(), 0u);
}

TEST(HealthSlider, EitherTheTargetOrTheBarMayBeDestroyedFirst) {
    {
        Bars b;
        // The effect receiver is added so that the bar has both a health and an effect target to
        // let go of.
        game::Health* health = b.Target(20.0f, true);
        HealthSlider* bar = Bars::BarOf(health);
        ASSERT_NE(bar, nullptr);
        engine::Destroy(&health->gameObject());
        b.Seconds(0.2f);
        EXPECT_EQ(bar->health(), nullptr);
        EXPECT_EQ(bar->statusEffectTarget(), nullptr);
    }
    {
        Bars b;
        game::Health* health = b.Target(20.0f, true);
        HealthSlider* bar = Bars::BarOf(health);
        ASSERT_NE(bar, nullptr);
        // The slider shares its object with the marker, so this destroys the whole marker while
        // the target lives on.
        engine::Destroy(&bar->gameObject());
        b.cw.tw().Frame();
        EXPECT_EQ(health->onCurrentHealthChanged().listenerCount(), 0u);
        Damage(health, 5.0f);  // no call into the destroyed bar
        b.cw.tw().Frame();
    }
}

TEST(HealthSlider, EffectIconsFadeInFromThePoolAndAllReturnWhenTheBarIsReleased) {
    Bars b;
    game::Health* health = b.Target(20.0f, true);
    HealthSlider* bar = Bars::BarOf(health);
    ASSERT_NE(bar, nullptr);
    auto* target = health->gameObject().GetComponent<AffectedTarget>();
    const StatusEffectType types[] = {StatusEffectType::SlowMovement, StatusEffectType::Healing,
                                      StatusEffectType::Corrosion};
    for (StatusEffectType type : types) target->registry.Slot(type).SetActive(true);
    // Long enough for the icons to finish fading in, which is checked for each of them below.
    b.Seconds(0.6f);
    engine::Transform& row = bar->statusEffectIconRoot->transform();
    ASSERT_EQ(row.childCount(), 3);
    EXPECT_TRUE(row.gameObject().GetComponent<engine::HorizontalLayoutGroup>()->enabled());
    const game::StatusEffectIcons& icons = *game::MissionController::instance->statusEffectIcons;
    for (StatusEffectType type : types) {
        game::StatusEffectIcon* icon = target->registry.Slot(type).statusEffectIcon();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->image()->sprite, icons.GetIcon(type)->sprite());
        EXPECT_EQ(icon->fadeStatus, game::FadeInOutBase::FadeStatus::FadedIn);
        EXPECT_FLOAT_EQ(icon->gameObject().GetComponent<engine::LayoutElement>()->preferredWidth, 16.0f);
    }
    // An effect that ends fades its icon out of the row.
    target->registry.Slot(StatusEffectType::Healing).SetActive(false);
    b.cw.tw().Frame();
    // The slot lets go of its icon within a frame, while the icon itself stays in the row until
    // its fade out is over; the child count is therefore checked only after 0.6 s.
    EXPECT_EQ(target->registry.Slot(StatusEffectType::Healing).statusEffectIcon(), nullptr);
    b.Seconds(0.6f);
    EXPECT_EQ(row.childCount(), 2);
    // The new icon has had one frame of its fade when the marker is released, while the other two
    // are fully shown, so the release meets icons in different states.
    target->registry.Slot(StatusEffectType::Healing).SetActive(true);
    b.cw.tw().Frame();
    ASSERT_EQ(row.childCount(), 3);
    // Releasing the marker returns all three, whatever their fade.
    bar->screenIndicator()->Disable(true);
    EXPECT_EQ(row.childCount(), 0);
    EXPECT_FALSE(row.gameObject().GetComponent<engine::HorizontalLayoutGroup>()->enabled());
    for (StatusEffectType type : types) EXPECT_EQ(target->registry.Slot(type).statusEffectIcon(), nullptr);
    const game::ObjectPool* pool =
        game::ObjectPoolManager::instance().Find(typeid(HealthSlider), bar->statusEffectIconTemplate.get());
    ASSERT_NE(pool, nullptr);
    int idle = 0;
    // An empty entry counts towards the pool's size but not as idle, so the equality below fails
    // on a lost object as well as on one still in use.
    for (const auto& pooled : pool->pooledObjects()) idle += pooled && !pooled->activeSelf();
    EXPECT_EQ(idle, static_cast<int>(pool->pooledObjects().size()));
    EXPECT_GE(idle, 3);
}

TEST(HealthSlider, ATrailingRateOfZeroOrLessDoesNotLoad) {
    for (const char* value : {"0", "-1"}) {
        // A new world for each value keeps the template written for one from being found by the
        // next.
        test::ContentWorld cw;
        test::PrepareShippedGame(cw);
        cw.Write("templates/Bar_Bad.json", std::string(R"({"name": "Bar_Bad", "components": [
            {"type": "HealthSlider", "animationDuration": )") +
                                               value + "}]}");
        auto loaded = cw.content().LoadTemplate("Bar_Bad");
        ASSERT_FALSE(loaded.ok()) << value;
        // Any load error would satisfy the check above; the field's name in the message ties the
        // failure to the rate.
        EXPECT_NE(loaded.error().ToString().find("animationDuration"), std::string::npos)
            << loaded.error().ToString();
    }
}

}  // namespace
