#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;

namespace {

std::vector<std::string> RootNames() {
    std::vector<std::string> out;
    for (GameObject* go : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        out.push_back(go->name);
    return out;
}

// Destroyed roots are taken out of their scene's list lazily: what the list shows, the sibling
// indices and the lookups must not see the difference.
TEST(SceneRoots, KeepTheirOrderThroughDestructionsReparentingAndSiblingMoves) {
    test::TestWorld tw;
    std::vector<GameObject*> roots;
    std::vector<std::string> expected;
    for (int i = 0; i < 60; ++i) roots.push_back(GameObject::Create("R" + std::to_string(i)));
    for (int i = 0; i < 60; ++i) {
        if (i % 3 == 0)
            engine::DestroyImmediate(roots[static_cast<size_t>(i)]);
        else
            expected.push_back("R" + std::to_string(i));
    }
    EXPECT_EQ(RootNames(), expected);
    EXPECT_EQ(roots[4]->transform().GetSiblingIndex(), 2);  // R1, R2, R4
    EXPECT_EQ(GameObject::Find("R5"), roots[5]);
    EXPECT_EQ(GameObject::Find("R6"), nullptr);

    // A root put under another and back comes last; one moved to the front is found there and
    // can still be destroyed.
    roots[1]->transform().SetParent(&roots[2]->transform());
    roots[1]->transform().SetParent(nullptr);
    expected.erase(expected.begin());
    expected.push_back("R1");
    roots[59]->transform().SetAsFirstSibling();
    expected.erase(expected.end() - 2);
    expected.insert(expected.begin(), "R59");
    EXPECT_EQ(RootNames(), expected);
    engine::DestroyImmediate(roots[59]);
    engine::DestroyImmediate(roots[1]);
    expected.erase(expected.begin());
    expected.pop_back();
    GameObject* late = GameObject::Create("Late");
    expected.push_back("Late");
    EXPECT_EQ(RootNames(), expected);
    EXPECT_EQ(late->transform().GetSiblingIndex(), static_cast<int>(expected.size()) - 1);

    // Deferred destructions of many roots at the end of the frame.
    for (size_t i = 0; i < expected.size(); i += 2) engine::Destroy(GameObject::Find(expected[i]));
    std::vector<std::string> left;
    for (size_t i = 1; i < expected.size(); i += 2) left.push_back(expected[i]);
    tw.Frame();
    EXPECT_EQ(RootNames(), left);
}

}  // namespace
