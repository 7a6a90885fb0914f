/*
 * Exercises UI controls through their public calls, mostly without running frames, so each effect
 * must be visible as soon as the call returns. Sliders are checked for clamping, events and fill
 * anchors, toggles for the one-on rule of their group, and the event system for which instance is
 * current. The last test changes the object tree around a toggle and asks after each change
 * whether it is still interactable.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

TEST(Controls, SlidersClampRoundAndNotifyOnlyWhenAsked) {
    test::TestWorld tw;
    auto* slider = GameObject::Create("Volume")->AddComponent<Slider>();
    slider->maxValue = 10.0f;
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    // 12 is clamped to 10 before the event, so the listener hears 10 and the next call changes
    // nothing.
    slider->SetValue(12.0f);
    slider->SetValue(10.0f);  // unchanged: no event
    slider->SetValueWithoutNotify(4.0f);
    slider->wholeNumbers = true;
    // Rounds to 6. The silent 4 before it is missing from the heard list, and 6 out of 10 gives
    // the normalized 0.6.
    slider->SetValue(6.4f);
    EXPECT_EQ(heard, (std::vector<float>{10.0f, 6.0f}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.6f);
}

TEST(Controls, ASlidersFillSpansItsValue) {
    test::TestWorld tw;
    auto* go = GameObject::Create("Bar");
    go->AddComponent<RectTransform>();
    auto* slider = go->AddComponent<Slider>();
    auto* fill = GameObject::Create("Fill", &go->transform())->AddComponent<RectTransform>();
    fill->Stretch();
    slider->minValue = 2.0f;
    slider->maxValue = 6.0f;
    slider->fillRect = fill;
    // The silent setter skips the event but still moves the fill: (3 - 2) / (6 - 2) = 0.25.
    slider->SetValueWithoutNotify(3.0f);
    EXPECT_FLOAT_EQ(fill->anchorMin.x, 0.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax.y, 1.0f) << "the vertical anchors are left alone";
    slider->maxValue = 4.0f;
    // The fill must be recomputed even though the value is equal: (3 - 2) / (4 - 2) = 0.5. An
    // early return on an unchanged value would leave it at 0.25.
    slider->SetValue(3.0f);  // unchanged value, changed range
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);
    // Clamps to the minimum, 2, so the fill has no width.
    slider->SetValue(-1.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.0f);
}

TEST(Controls, AGroupKeepsOneToggleOn) {
    test::TestWorld tw;
    auto* group = GameObject::Create("Group")->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> events(3, 0);
    for (int i = 0; i < 3; ++i) {
        auto* t = GameObject::Create("T", &group->transform())->AddComponent<Toggle>();
        t->SetGroup(group);
        // Captures i by value, since the loop variable is gone when the event fires; events is
        // sized beforehand and outlives the calls.
        t->onValueChanged.AddListener([&events, i](bool) { ++events[i]; });
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    toggles[2]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    // Toggle 0 hears two changes, on and then off when toggle 2 takes over; toggle 2 hears one.
    EXPECT_EQ(events, (std::vector<int>{2, 0, 1}));
    toggles[2]->SetIsOn(false);
    EXPECT_TRUE(toggles[2]->isOn()) << "no switching off without allowSwitchOff";
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(toggles[2]->isOn());
    EXPECT_EQ(events, (std::vector<int>{2, 0, 1})) << "without notice, also for the one turned off";
    toggles[0]->SetIsOn(true);
    // Toggle 0 goes on for its third event, and toggle 1, switched on silently before, hears its
    // first as it goes off.
    EXPECT_EQ(events, (std::vector<int>{3, 1, 1})) << "a notified change tells the one it turns off";
}

TEST(Controls, TheFirstEnabledEventSystemIsCurrent) {
    test::TestWorld tw;
    EXPECT_EQ(EventSystem::current(), nullptr);
    auto* a = GameObject::Create("A")->AddComponent<EventSystem>();
    auto* b = GameObject::Create("B")->AddComponent<EventSystem>();
    // Enabling a second system does not displace the first.
    EXPECT_EQ(EventSystem::current(), a);
    a->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), b);
    // Order follows enabling, not creation: once re-enabled, a stands behind b and becomes current
    // again only when b is destroyed.
    a->SetEnabled(true);
    EXPECT_EQ(EventSystem::current(), b);
    DestroyImmediate(&b->gameObject());
    EXPECT_EQ(EventSystem::current(), a);
}

// A control keeps the canvas groups it found above it: groups added, destroyed, switched or
// left behind by a move must still count.
TEST(Controls, TheCanvasGroupsAboveAControlAreFollowedAsTheTreeChanges) {
    test::TestWorld tw;
    GameObject* root = GameObject::Create("Root");
    GameObject* panel = GameObject::Create("Panel", &root->transform());
    auto* toggle = GameObject::Create("Toggle", &panel->transform())->AddComponent<Toggle>();
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    EXPECT_TRUE(toggle->IsInteractable());

    auto* rootGroup = root->AddComponent<CanvasGroup>();
    // Set after the group was attached, so the control must see the flag's present value.
    rootGroup->interactable = false;
    EXPECT_FALSE(toggle->IsInteractable()) << "a group added above later";
    auto* panelGroup = panel->AddComponent<CanvasGroup>();
    panelGroup->ignoreParentGroups = true;
    EXPECT_TRUE(toggle->IsInteractable()) << "a nearer group ignores its parents'";
    // Disabling also suspends ignoreParentGroups, so the root group's false reaches the toggle
    // again.
    panelGroup->SetEnabled(false);
    EXPECT_FALSE(toggle->IsInteractable()) << "a disabled group counts for nothing";
    // The control may have kept this group, so it must let go of it before the next query reads a
    // destroyed object.
    engine::DestroyImmediate(panelGroup);
    EXPECT_FALSE(toggle->IsInteractable());

    toggle->transform().SetParent(&elsewhere->transform());
    EXPECT_TRUE(toggle->IsInteractable()) << "moved away from the group";
    // The panel moves first and the toggle follows, so the chain is now Elsewhere, Panel, Toggle
    // and the root's group is no longer above it.
    panel->transform().SetParent(&elsewhere->transform());
    toggle->transform().SetParent(&panel->transform());
    EXPECT_TRUE(toggle->IsInteractable()) << "back under the panel, which left the root";
    // This group sits two levels up, past a panel that has none.
    elsewhere->AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_FALSE(toggle->IsInteractable());
    engine::DestroyImmediate(elsewhere->GetComponent<CanvasGroup>());
    EXPECT_TRUE(toggle->IsInteractable()) << "the group destroyed";
    toggle->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_FALSE(toggle->IsInteractable()) << "a group on the control's own object";
}

}  // namespace
