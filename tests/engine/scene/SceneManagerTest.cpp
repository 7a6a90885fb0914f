/*
 * Steps a test world frame by frame and compares the exact order of lifecycle hooks, scene notices
 * and coroutine resumes during scene loads. The fixture writes four scenes and a build list, and
 * its listeners write to the same journal as the probe components, so all of them form one
 * sequence. A test asks for a load, runs a frame for it to take effect, then takes the journal,
 * which also empties it for the next step.
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/engine/serialize/TestTypes.h"
#include "tests/support/ContentWorld.h"

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Scene;
using engine::SceneManager;
using test::LifecycleProbe;

namespace {

using test::Journal;

/// Waits in a routine for a scene load and notes when it resumes.
class Waiter : public engine::Behaviour {
public:
    // Borrowed from the fixture; it must be set before Wait resumes, as the routine writes through
    // it unchecked.
    std::vector<std::string>* journal = nullptr;
    // The operation is taken by value, so the coroutine frame holds its own share of it for as
    // long as the routine is suspended.
    engine::Routine Wait(std::shared_ptr<engine::SceneLoadOperation> op) {
        co_await op;
        journal->push_back("waiter resumed at " + std::to_string(op->progress()));
    }
};

// Leaves the object's closing brace to the caller, so that more keys can follow: M2 gets its
// children key appended before the brace is added.
std::string Probe(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "LifecycleProbe"}])";
}

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() {
        test::RegisterTestTypes(cw.types());
        // The position in this list is the build index: Loading 0, Menu 1, Level 2, Broken 3.
        cw.Write("scenes/build.json", R"({"scenes": ["Loading", "Menu", "Level", "Broken"]})");
        cw.Write("scenes/Loading.scene.json", "{\"objects\": [" + Probe("L") + "}]}");
        cw.Write("scenes/Menu.scene.json", "{\"objects\": [" + Probe("M1") + "}, " + Probe("M2") +
                                               ", \"children\": [" + Probe("M2a") + "}]}]}");
        cw.Write("scenes/Level.scene.json", "{\"objects\": [" + Probe("Lv") + "}]}");
        // This is valid JSON in a listed scene, so a request for it is accepted and the failure
        // comes only when its unregistered component type is met.
        cw.Write("scenes/Broken.scene.json",
                 R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
        SceneManager::sceneLoaded().AddListener([this](Scene s, LoadSceneMode mode) {
            journal.lines.push_back("loaded " + s.name() +
                                    (mode == LoadSceneMode::Single ? " single" : " additive"));
        });
        SceneManager::sceneUnloaded().AddListener(
            [this](Scene s) { journal.lines.push_back("unloaded " + s.name()); });
    }
    // Only the creation and destruction hooks and the notices, in order.
    std::vector<std::string> Changes() {
        // Taking the journal discards the per-frame lines for good, so a later call reports only
        // what happened after this one.
        std::vector<std::string> out;
        for (auto& line : journal.Take())
            if (line.find("OnFrame") == std::string::npos && line.find("OnAfterFrame") == std::string::npos)
                out.push_back(line);
        return out;
    }
    // Brings a scene in and throws away the lines its load produced, so a test's later
    // expectations begin from an empty journal.
    void StartAt(const char* scene) {
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        cw.tw().Frame();
        journal.Take();
    }

    Journal journal;  // first: the world's teardown hooks still write to it
    test::ContentWorld cw;
};

TEST_F(SceneManagerTest, TheBuildListGivesNamesAndIndices) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 4);
    EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(0), "Loading");
    // Lookups report a miss by value, not by an error: an index one past the end gives an empty
    // name, and an unknown name gives -1.
    EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(4), "");
    EXPECT_EQ(SceneManager::GetBuildIndexByName("Level"), 2);
    EXPECT_EQ(SceneManager::GetBuildIndexByName("Nope"), -1);
    StartAt("Menu");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1), SceneManager::GetActiveScene());
    EXPECT_EQ(SceneManager::GetSceneByName("Menu"), SceneManager::GetActiveScene());
    // Level is in the build list but not loaded; this lookup covers loaded scenes only.
    EXPECT_FALSE(SceneManager::GetSceneByName("Level").IsValid());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    auto roots = SceneManager::GetActiveScene().GetRootGameObjects();
    // M2a is a child of M2, so the scene's three objects give two roots.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name, "M1");
}

TEST_F(SceneManagerTest, LoadSceneTakesEffectAtTheStartOfTheNextFrame) {
    ASSERT_TRUE(SceneManager::LoadScene(0));
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_EQ(GameObject::Find("L"), nullptr);
    cw.tw().Frame();
    // The world starts with a scene named Untitled, which the first single load unloads. The swap
    // comes early enough in the frame for the new object to get its start and frame hooks in that
    // same frame.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"unloaded Untitled", "L.OnCreate", "L.OnEnable",
                                                        "loaded Loading single", "L.OnStart", "L.OnFrame",
                                                        "L.OnAfterFrame"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationThenReplacesTheScenesButNotTheKeptOne) {
    StartAt("Loading");
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<LifecycleProbe>();
    engine::DontDestroyOnLoad(keeper);
    // The waiter sits on the kept object because its routine must outlive the unloading of the
    // Loading scene.
    auto* waiter = keeper->AddComponent<Waiter>();
    waiter->journal = &journal.lines;
    // Lets the keeper's own first hooks run now, so that they don't mix with the lines of the
    // load.
    cw.tw().Frame();
    journal.Take();

    auto op = SceneManager::LoadSceneAsync("Menu");
    // This has to be set before the next frame, which would otherwise finish the load at once.
    op->allowSceneActivation = false;
    waiter->StartCoroutine(waiter->Wait(op));
    EXPECT_EQ(op->progress(), 0.0f);
    // The first frame already brings progress to 0.9; the other three show that it stays there
    // however long activation is held back.
    for (int i = 0; i < 4; ++i) {
        cw.tw().Frame();
        EXPECT_FLOAT_EQ(op->progress(), 0.9f);
        EXPECT_FALSE(op->isDone());
    }
    EXPECT_TRUE(Changes().empty()) << "nothing of the new scene runs while it waits";
    EXPECT_EQ(GameObject::Find("M1"), nullptr);
    EXPECT_FALSE(SceneManager::GetSceneByName("Menu").IsValid());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");

    op->allowSceneActivation = true;
    EXPECT_FALSE(op->isDone());
    cw.tw().Frame();
    // The old scene is torn down and announced before anything new is created. Creation then goes
    // parent before child in file order, each object getting OnCreate and OnEnable together;
    // OnStart waits until after the loaded notice, and the routine resumes last.
    EXPECT_EQ(Changes(),
              (std::vector<std::string>{"L.OnDisable", "L.OnDestroy", "unloaded Loading", "M1.OnCreate",
                                        "M1.OnEnable", "M2.OnCreate", "M2.OnEnable", "M2a.OnCreate",
                                        "M2a.OnEnable", "loaded Menu single", "M1.OnStart", "M2.OnStart",
                                        "M2a.OnStart", "waiter resumed at 1.000000"}));
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(op->scene(), SceneManager::GetActiveScene());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    // The keeper's scene is still there but is not counted.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_TRUE(keeper->activeInHierarchy()) << "the kept scene is untouched";
    EXPECT_EQ(keeper->scene().handle(), cw.world().keptScene());
    EXPECT_NE(GameObject::Find("M2a"), nullptr);
}

TEST_F(SceneManagerTest, AdditiveLoadsKeepTheActiveSceneAndASingleLoadUnloadsThemAll) {
    StartAt("Loading");
    // A Scene is a handle, not the scene itself: this copy can still be asked about after the
    // unload, and then reports itself invalid.
    Scene loading = SceneManager::GetActiveScene();
    auto op = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
    cw.tw().Frame();
    EXPECT_EQ(Changes(), (std::vector<std::string>{"Lv.OnCreate", "Lv.OnEnable", "loaded Level additive",
                                                   "Lv.OnStart"}));
    EXPECT_EQ(SceneManager::GetActiveScene(), loading);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(op->scene().name(), "Level");

    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    cw.tw().Frame();
    auto changes = Changes();
    // Guards the range below, since stepping six past the beginning of a shorter vector is
    // undefined.
    ASSERT_GE(changes.size(), 6u);
    // Objects of both scenes are destroyed before either unloaded notice goes out. Only this part
    // is compared; the creation of Menu is covered by the test above.
    EXPECT_EQ(std::vector<std::string>(changes.begin(), changes.begin() + 6),
              (std::vector<std::string>{"L.OnDisable", "L.OnDestroy", "Lv.OnDisable", "Lv.OnDestroy",
                                        "unloaded Loading", "unloaded Level"}));
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_FALSE(loading.IsValid());
}

TEST_F(SceneManagerTest, UnknownScenesAreErrorsAndABrokenSceneChangesNothing) {
    StartAt("Loading");
    cw.log().ExpectError("unknown scene 'Nope'");
    EXPECT_FALSE(SceneManager::LoadScene("Nope"));
    cw.log().ExpectError("no scene with build index 9");
    EXPECT_FALSE(SceneManager::LoadScene(9));
    auto op = SceneManager::LoadSceneAsync("../Loading");
    // An unknown name still yields an operation, already done and failed without a frame having
    // run, so a caller can wait on it as on any other.
    EXPECT_TRUE(op->isDone() && op->failed()) << "names are looked up, never joined into a path";
    cw.log().ExpectError("unknown scene '../Loading'");

    cw.log().ExpectError("unknown component type 'Nope'");
    auto broken = SceneManager::LoadSceneAsync("Broken");
    cw.tw().Frame();
    EXPECT_TRUE(broken->isDone() && broken->failed());
    // The message leads from the file to the object to the field, down to the index in the
    // component list.
    EXPECT_NE(broken->error().find("Broken.scene.json: object 'X': field 'components[0].type'"),
              std::string::npos)
        << broken->error();
    // An empty list means that the old scene got no disable or destroy hook: the failure came
    // before any teardown.
    EXPECT_TRUE(Changes().empty());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
    EXPECT_NE(GameObject::Find("L"), nullptr);
    // Only L is left, so nothing of the half-built object X remains in the world.
    EXPECT_EQ(cw.world().objectCount(), 1u);

    ASSERT_TRUE(SceneManager::LoadScene("Level")) << "a failed load does not block the next";
    cw.tw().Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
}

TEST_F(SceneManagerTest, LoadsAskedDuringANoticeWaitForTheNextFrame) {
    bool asked = false;
    SceneManager::sceneLoaded().AddListener([&](Scene s, LoadSceneMode) {
        // The flag limits this to one request. A load asked for here comes while the Loading load
        // is still being announced, so it must be queued and not run inside it: Loading stays
        // active for this frame and Menu follows in the next.
        if (s.name() == "Loading" && !asked) asked = SceneManager::LoadScene("Menu");
    });
    ASSERT_TRUE(SceneManager::LoadScene("Loading"));
    cw.tw().Frame();
    EXPECT_TRUE(asked);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
    cw.tw().Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
}

}  // namespace
