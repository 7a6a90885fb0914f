/*
 * Drives a WeaponSelector over two child guns and checks that a slot change waits for its slide
 * animation. The fixture builds the tower and runs one frame; each test then requests an index,
 * steps frames where time matters, and reads back the indices, the guns' active flags and the
 * animation state.
 */
#include <gtest/gtest.h>

#include "game/combat/CompoundGun.h"
#include "game/combat/WeaponSelector.h"
#include "game/shell/foundation/Errors.h"
#include "tests/support/TestWorld.h"

using namespace game;
using engine::GameObject;

namespace {

/// A selector over two slots whose switch animation takes 0.25 s.
struct Switching : ::testing::Test {
    Switching() {
        GameObject* tower = GameObject::Create("Tower");
        // Kept inactive while it is put together, so the selector starts with its duration set and
        // both guns already below it.
        tower->SetActive(false);
        selector = tower->AddComponent<WeaponSelector>();
        selector->_animatedLerp._duration = 0.25f;
        for (const char* name : {"Slot0", "Slot1"})
            GameObject::Create(name, &tower->transform())->AddComponent<CompoundGun>();
        tower->SetActive(true);
        tw.Frame();
    }
    bool Shown(int i) { return selector->weapons()[static_cast<size_t>(i)]->gameObject().activeSelf(); }

    test::TestWorld tw;
    WeaponSelector* selector = nullptr;
};

TEST_F(Switching, ARequestSlidesInSwapsWhenFullyInAndSlidesOut) {
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    selector->SetDesiredWeaponIndex(1);
    // At 60 frames a second this is about 0.17 s of the 0.25 s slide; the next ten bring it to
    // 0.33 s, past the swap.
    tw.Frames(10);
    EXPECT_EQ(selector->currentWeaponIndex(), 0) << "still going in";
    tw.Frames(10);
    EXPECT_EQ(selector->currentWeaponIndex(), 1);
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(0));
    tw.Frames(30);
    EXPECT_EQ(selector->animatedLerp().state(), AnimatedLerpState::AnimatedOut);
}

TEST_F(Switching, AskingForTheShownSlotWhileGoingInTurnsBackWithoutASwap) {
    selector->SetDesiredWeaponIndex(1);
    tw.Frames(5);
    // Slot 0 is still the current one, so the slide only has to reverse.
    selector->SetDesiredWeaponIndex(0);
    EXPECT_EQ(selector->animatedLerp().state(), AnimatedLerpState::AnimatingOut);
    tw.Frames(40);
    EXPECT_EQ(selector->currentWeaponIndex(), 0);
    EXPECT_TRUE(Shown(0));
}

TEST_F(Switching, AnIndexOutsideTheSlotsIsAnErrorThatChangesNothing) {
    EXPECT_THROW(selector->SetDesiredWeaponIndex(2), ArgumentOutOfRangeError);
    EXPECT_THROW(selector->SetDesiredWeaponIndex(-1), ArgumentOutOfRangeError);
    EXPECT_EQ(selector->desiredWeaponIndex(), 0);
    EXPECT_EQ(selector->animatedLerp().state(), AnimatedLerpState::AnimatedOut);
}

}  // namespace
