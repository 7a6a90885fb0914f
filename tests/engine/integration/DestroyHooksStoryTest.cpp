// Destruction hooks that reshape the tree being destroyed, as game code does when a dying
// object leaves an effect behind or hands a child over: whatever they do, the whole tree goes
// and nothing is left pointing into it.

#include <gtest/gtest.h>

#include <map>

#include "tests/engine/integration/StoryTypes.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Vector3;

namespace {

/// Reads its world position every frame (it walks the parent chain).
class Follower : public engine::Behaviour {
public:
    int frames = 0;
    Vector3 seen{0.0f};
    void OnFrame() override {
        ++frames;
        seen = transform().position();
    }
};

enum class Reshape { DetachChildOnDestroy, AddChildOnDestroy, AddChildOnDisable, AddChainOnDisable };

/// When destroyed, makes a sibling under its parent (which is going too).
class MakesSibling : public engine::Behaviour {
public:
    void OnDestroy() override {
        GameObject::Create("Sibling", transform().parent())->AddComponent<story::Witness>();
    }
};

/// On its object's destruction, changes that object's children.
class Reshaper : public engine::Behaviour {
public:
    Reshape how = Reshape::DetachChildOnDestroy;
    engine::Ref<GameObject> made;
    void OnDisable() override {
        if (how == Reshape::AddChildOnDisable || how == Reshape::AddChainOnDisable) Make();
    }
    void OnDestroy() override {
        if (how == Reshape::DetachChildOnDestroy) transform().GetChild(0)->SetParent(nullptr);
        if (how == Reshape::AddChildOnDestroy) Make();
    }

private:
    void Make() {
        made = GameObject::Create("Made", &transform());
        made->AddComponent<story::Witness>();
        made->AddComponent<Follower>();
        if (how == Reshape::AddChainOnDisable) made->AddComponent<MakesSibling>();
    }
};

TEST(DestroyHooksStory, ObjectsMovedOutOfOrIntoADyingTreeByItsHooksGoWithIt) {
    struct Case {
        const char* name;
        Reshape how;
        const char* moved;  // the object the hook moved
        std::map<std::string, int> movedHooks;
    };
    const std::map<std::string, int> lived{{"Created", 1}, {"Enabled", 1}, {"Disabled", 1}, {"Destroyed", 1}};
    const Case cases[] = {
        {"a child taken out in OnDestroy", Reshape::DetachChildOnDestroy, "Child", lived},
        // Made under an object that is already inactive: it never lived, so it hears nothing.
        {"a child made in OnDestroy", Reshape::AddChildOnDestroy, "Made", {}},
        {"a child made in OnDisable", Reshape::AddChildOnDisable, "Made", lived},
        // ... whose own destruction puts one more under the dying object.
        {"a child made by a child made in OnDisable", Reshape::AddChainOnDisable, "Sibling", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        story::Journal journal;
        test::TestWorld tw;
        GameObject* root = GameObject::Create("Root");
        GameObject* child = GameObject::Create("Child", &root->transform());
        child->AddComponent<story::Witness>();
        child->AddComponent<Follower>();
        root->AddComponent<Reshaper>()->how = c.how;
        GameObject* bystander = GameObject::Create("Bystander");
        auto* watching = bystander->AddComponent<Follower>();
        tw.Frame();
        const engine::Ref<GameObject> kept(child);

        engine::Destroy(root);
        tw.Frames(3);  // the frames after run hooks over whatever is left

        EXPECT_FALSE(kept) << "the child went with its parent";
        EXPECT_EQ(tw.world().objectCount(), 1u) << "only the bystander is left";
        std::vector<std::string> listed;
        tw.world().ForEachObject([&](GameObject& go) { listed.push_back(go.name); });
        EXPECT_EQ(listed, std::vector<std::string>{"Bystander"});
        EXPECT_EQ(watching->frames, 4);
        std::map<std::string, int> heard;
        for (const std::string& l : journal.Of(c.moved)) heard[l.substr(l.find('.') + 1)]++;
        EXPECT_EQ(heard, c.movedHooks) << "each hook once: a dying object does not come back to life";
    }
}

/// When destroyed, destroys another tree at once (a dying unit taking its escort with it).
class TakesAlong : public engine::Behaviour {
public:
    engine::Ref<GameObject> other;
    void OnDestroy() override {
        if (other) engine::DestroyImmediate(other.get());
    }
};

/// A tree "<name>" with children "<name>/0" .. "<name>/2", each with a witness.
GameObject* MakeTree(const std::string& name) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<story::Witness>();
    for (int i = 0; i < 3; ++i)
        GameObject::Create(name + "/" + std::to_string(i), &root->transform())
            ->AddComponent<story::Witness>();
    return root;
}

TEST(DestroyHooksStory, ADestructionInsideADestructionLeavesTheOuterOneWhole) {
    story::Journal journal;
    test::TestWorld tw;
    GameObject* bystander = GameObject::Create("Bystander");
    // Three rounds in one world: the later ones run on the lists the first ones left behind.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        journal.Take();
        // A's middle child takes B along as it dies; B's first child takes C along, in turn.
        GameObject* a = MakeTree("A");
        GameObject* b = MakeTree("B");
        GameObject* c = MakeTree("C");
        a->transform().GetChild(1)->gameObject().AddComponent<TakesAlong>()->other = b;
        b->transform().GetChild(0)->gameObject().AddComponent<TakesAlong>()->other = c;
        tw.Frame();
        journal.Take();

        engine::Destroy(a);
        tw.Frame();

        EXPECT_EQ(tw.world().objectCount(), 1u) << "only the bystander is left";
        std::vector<std::string> listed;
        tw.world().ForEachObject([&](GameObject& go) { listed.push_back(go.name); });
        EXPECT_EQ(listed, std::vector<std::string>{"Bystander"});
        for (const char* tree : {"A", "B", "C"})
            for (const std::string& name : {std::string(tree), std::string(tree) + "/0",
                                            std::string(tree) + "/1", std::string(tree) + "/2"})
                EXPECT_EQ(journal.Of(name),
                          (std::vector<std::string>{name + ".Disabled", name + ".Destroyed"}))
                    << name << " went once, whole";
    }
    EXPECT_TRUE(bystander->activeInHierarchy());
}

}  // namespace
