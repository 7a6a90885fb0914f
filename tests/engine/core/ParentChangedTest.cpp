/*
 * Re-parents small object trees and checks which objects hear of it, in what order, and what a
 * hook may do meanwhile. Each object gets a probe whose hook appends the object's name to a list
 * owned by the fixture and reached through a global pointer. A test can also hang its own action
 * on a probe, to destroy, move or throw in the middle of a delivery.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestWorld.h"

using engine::GameObject;

namespace {

std::vector<std::string>* g_heard = nullptr;

/// Notes every parent change it hears as "<object>"; may run an action from the hook.
class ParentProbe : public engine::Behaviour {
public:
    std::function<void()> onHeard;
    void OnParentChanged() override {
        // The name goes in before the action runs, so an outer call is listed ahead of any nested
        // one, and a hook that throws is still listed.
        if (g_heard) g_heard->push_back(gameObject().name);
        if (onHeard) onHeard();
    }
};

/// Overrides nothing: its type is never asked.
class Silent : public engine::Behaviour {};

struct ParentChanged : ::testing::Test {
    std::vector<std::string> heard;
    test::TestWorld tw;
    ParentChanged() { g_heard = &heard; }
    // This body runs before the members are destroyed, so a hook raised while the world is torn
    // down records nothing.
    ~ParentChanged() override { g_heard = nullptr; }
    GameObject* Make(const char* name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
        go->AddComponent<ParentProbe>();
        return go;
    }
};

TEST_F(ParentChanged, TheMovedObjectAndEveryDescendantHearAfterTheMoveActiveOrNot) {
    GameObject* oldParent = Make("Old");
    GameObject* newParent = Make("New");
    GameObject* moved = Make("Moved", oldParent);
    GameObject* child = Make("Child", moved);
    GameObject* grandchild = Make("Grandchild", child);
    // Stays under Old, so its absence from the lists shows that only the moved subtree is told.
    Make("Sibling", oldParent);
    child->SetActive(false);  // inactive objects hear too: their lookups must not go stale
    // A disabled behaviour is expected to hear as well.
    grandchild->GetComponent<ParentProbe>()->SetEnabled(false);
    moved->AddComponent<Silent>();
    ASSERT_TRUE(heard.empty()) << "creating under a parent is no parent change";

    engine::Transform* seenParent = nullptr;
    moved->GetComponent<ParentProbe>()->onHeard = [&] { seenParent = moved->transform().parent(); };
    moved->transform().SetParent(&newParent->transform());
    EXPECT_EQ(heard, (std::vector<std::string>{"Moved", "Child", "Grandchild"}));
    EXPECT_EQ(seenParent, &newParent->transform()) << "raised after the move";

    heard.clear();
    moved->transform().SetParent(&newParent->transform());
    EXPECT_TRUE(heard.empty()) << "the same parent again is no change";
    moved->transform().SetParent(nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"Moved", "Child", "Grandchild"})) << "to the scene root too";
}

TEST_F(ParentChanged, AHookMayDestroyOrMoveWhatComesLater) {
    GameObject* target = Make("Target");
    GameObject* moved = Make("Moved");
    GameObject* doomed = Make("Doomed", moved);
    Make("Kept", moved);
    // Moved hears first, so Doomed is gone before its turn and the delivery passes on to Kept.
    moved->GetComponent<ParentProbe>()->onHeard = [&] { engine::DestroyImmediate(doomed); };
    moved->transform().SetParent(&target->transform());
    EXPECT_EQ(heard, (std::vector<std::string>{"Moved", "Kept"}));

    // A hook that moves its own object again: the nested move is heard in full, then the rest.
    heard.clear();
    GameObject* other = Make("Other");
    bool movedAgain = false;
    moved->GetComponent<ParentProbe>()->onHeard = [&] {
        // The exchange gives false once and true afterwards, so only the first call moves the
        // object.
        if (std::exchange(movedAgain, true)) return;
        moved->transform().SetParent(&other->transform());
    };
    moved->transform().SetParent(nullptr);
    // Outer Moved, then the nested move's Moved and Kept, then the outer delivery's own Kept.
    EXPECT_EQ(heard, (std::vector<std::string>{"Moved", "Moved", "Kept", "Kept"}));
    EXPECT_EQ(moved->transform().parent(), &other->transform());
}

TEST_F(ParentChanged, AnExceptionInAHookIsLoggedAndTheOthersStillHear) {
    GameObject* moved = Make("Moved");
    Make("Child", moved);
    GameObject* target = Make("Target");
    moved->GetComponent<ParentProbe>()->onHeard = [] { throw std::runtime_error("lookup failed"); };
    tw.log().ExpectError("lookup failed");
    moved->transform().SetParent(&target->transform());
    EXPECT_EQ(heard, (std::vector<std::string>{"Moved", "Child"}));
}

}  // namespace
