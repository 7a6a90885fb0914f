#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

using engine::GameObject;
using test::LifecycleProbe;

namespace {

struct Journal {
    std::vector<std::string> lines;
    Journal() { LifecycleProbe::NextJournal() = &lines; }
    ~Journal() { LifecycleProbe::NextJournal() = nullptr; }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

TEST(Lifecycle, ParentAndTwoChildrenThroughCreationFrameDisableEnableDestroy) {
    test::TestWorld tw;
    Journal j;
    GameObject* parent = GameObject::Create("P");
    parent->AddComponent<LifecycleProbe>();
    GameObject* a = GameObject::Create("A", &parent->transform());
    a->AddComponent<LifecycleProbe>();
    GameObject* b = GameObject::Create("B", &parent->transform());
    b->AddComponent<LifecycleProbe>();
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"P.OnCreate", "P.OnEnable", "A.OnCreate", "A.OnEnable",
                                                  "B.OnCreate", "B.OnEnable"}));

    tw.Frame();
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"P.OnStart", "A.OnStart", "B.OnStart", "P.OnFrame", "A.OnFrame",
                                                  "B.OnFrame", "P.OnAfterFrame", "A.OnAfterFrame", "B.OnAfterFrame"}));

    parent->SetActive(false);
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"P.OnDisable", "A.OnDisable", "B.OnDisable"}));
    tw.Frame();
    EXPECT_TRUE(j.Take().empty());

    parent->SetActive(true);
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"P.OnEnable", "A.OnEnable", "B.OnEnable"}));

    engine::Destroy(parent);
    EXPECT_TRUE(j.Take().empty()) << "destruction waits for the end of the frame";
    tw.Frame();
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"P.OnFrame", "A.OnFrame", "B.OnFrame", "P.OnAfterFrame",
                                                  "A.OnAfterFrame", "B.OnAfterFrame", "P.OnDisable", "A.OnDisable",
                                                  "B.OnDisable", "P.OnDestroy", "A.OnDestroy", "B.OnDestroy"}));
    EXPECT_EQ(tw.world().objectCount(), 0u);
}

}  // namespace
