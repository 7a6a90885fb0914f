/*
 * Checks which parents are told that their list of children changed, when, and how often. Objects
 * built by the fixture carry a probe that writes its object's name and child count at the moment
 * of the call into one shared list, reached through a global pointer the fixture sets and clears.
 * The test empties that list between groups of changes, so an expectation holds the calls since
 * the last clearing, in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialize/Instantiate.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;

namespace {

std::vector<std::string>* g_heard = nullptr;

/// Notes every change of its object's children as "<object>:<child count>".
class ChildrenProbe : public engine::Behaviour {
public:
    void OnChildrenChanged() override {
        if (g_heard) g_heard->push_back(gameObject().name + ":" + std::to_string(transform().childCount()));
    }
};

struct ChildrenChanged : ::testing::Test {
    std::vector<std::string> heard;
    test::TestWorld tw;
    ChildrenChanged() { g_heard = &heard; }
    // Cleared before the members go, so probes called while the world is torn down find null and
    // write nothing.
    ~ChildrenChanged() override { g_heard = nullptr; }
    GameObject* Make(const char* name, GameObject* parent = nullptr) {
        // The link to the parent is made inside Create, so a parent made here earlier already has
        // its probe and hears of it.
        GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
        go->AddComponent<ChildrenProbe>();
        return go;
    }
};

TEST_F(ChildrenChanged, OnlyTheParentsWhoseOwnListChangedHear) {
    GameObject* grand = Make("Grand");
    GameObject* a = Make("A", grand);
    GameObject* b = Make("B", grand);
    EXPECT_EQ(heard, (std::vector<std::string>{"Grand:1", "Grand:2"})) << "made under it at run time";

    heard.clear();
    GameObject* child = Make("Child", a);
    a->SetActive(false);  // inactive parents hear too
    child->transform().SetParent(&b->transform());
    EXPECT_EQ(heard, (std::vector<std::string>{"A:1", "A:0", "B:1"}))
        << "made under A, moved from A to B; the grandparent does not hear";

    heard.clear();
    child->transform().SetParent(&b->transform());
    EXPECT_TRUE(heard.empty()) << "the same parent again is no change";
    child->transform().SetParent(nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"B:0"}));

    GameObject* plain = GameObject::Create("Plain");
    heard.clear();
    GameObject* copy = engine::Instantiate(plain, &a->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"A:1"})) << "an instance heard once it is built";

    heard.clear();
    engine::DestroyImmediate(copy);
    EXPECT_EQ(heard, (std::vector<std::string>{"A:0"})) << "a destroyed child, after it left";
    heard.clear();
    engine::DestroyImmediate(grand);
    EXPECT_TRUE(heard.empty()) << "a parent that goes with its children does not hear";
}

}  // namespace
