// Every content file shipped in assets/ loads without an error (this keeps passing as
// content is added: a file that does not load fails it).

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/RegisterEngine.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/Content.h"
#include "game/RegisterGame.h"
#include "tests/support/TestWorld.h"

namespace {

// Runs on the real assets folder of the source tree, whose path is fixed at compile time, and not
// on files that a test writes.
class ShippedContent : public ::testing::Test {
protected:
    ShippedContent() : content(engine::Content::Of(tw.world())) {
        // As the game starts: the layer and tag names first, which the files use.
        engine::LoadPhysicsSettings(root / "config/physics.json");
        content.SetRoot(root);
        engine::RegisterEngine(content.types());
        game::RegisterGame(content.types());
    }
    // Layer names are shared by the whole process, so the ones read from the configuration file
    // must not remain for later tests.
    ~ShippedContent() override { engine::Layers::ResetToDefaults(); }
    const std::filesystem::path root = std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets";
    // Has to stay above content, which is a reference obtained from this world during
    // construction.
    test::TestWorld tw;
    engine::Content& content;
};

TEST_F(ShippedContent, EveryTemplateAssetAndSceneLoads) {
    for (const std::string& name : content.TemplateNames()) {
        auto r = content.LoadTemplate(name);
        // A failed expectation does not end the loop, so one run reports every file that does not
        // load. The error is read only on failure, as the streamed message is not evaluated
        // otherwise.
        EXPECT_TRUE(r.ok()) << r.error().ToString();
    }
    for (const std::string& name : content.AssetNames()) {
        auto r = content.LoadAsset(name);
        EXPECT_TRUE(r.ok()) << r.error().ToString();
    }
    // A wrong root would give empty lists and let the loops pass without loading a thing.
    ASSERT_FALSE(content.SceneNames().empty());
    for (const std::string& name : content.SceneNames()) {
        int scene = tw.world().CreateScene(name, -1);
        auto r = content.BuildScene(name, scene);
        EXPECT_TRUE(r.ok()) << r.error().ToString();
        tw.world().RemoveScene(scene);  // never made live: no hook runs
    }
}

TEST_F(ShippedContent, EveryTextureDecodes) {
    int decoded = 0;
    // The iterator throws when the folder does not exist, which also fails the test.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "textures")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        // Textures are named by their path below the folder, with forward slashes and no suffix:
        // textures/a/b.png becomes a/b. The filter above ensures that the four characters cut off
        // are the suffix.
        std::string name = std::filesystem::relative(entry.path(), root / "textures").generic_string();
        name.resize(name.size() - 4);
        auto t = engine::Texture2D::Load(name);
        // Stops the test here, because the next line needs a value.
        ASSERT_TRUE(t.ok()) << t.error().ToString();
        EXPECT_GT(t.value()->width, 0) << name;
        ++decoded;
    }
    EXPECT_GT(decoded, 0) << "a loop over an empty folder proves nothing";
}

// Goes the opposite way from the loading test: from the files on disk to the names the loader
// lists. A file with a misspelt suffix is never listed, so the loading test would pass over it in
// silence.
TEST_F(ShippedContent, EveryFileInTheContentFoldersIsOneTheLoaderReads) {
    auto listed = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    const auto templates = content.TemplateNames(), assets = content.AssetNames(),
               scenes = content.SceneNames();
    // Media: every texture, font and sound in its folder has the suffix its loader reads.
    for (auto [folder, suffix] : {std::pair{"textures", ".png"}, {"fonts", ".ttf"}, {"sounds", ".wav"}}) {
        if (!std::filesystem::exists(root / folder)) continue;
        // Licence texts may lie beside the media, so a file with LICENSE in its name is exempt
        // from the suffix rule.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() &&
                entry.path().filename().string().find("LICENSE") == std::string::npos)
                EXPECT_EQ(entry.path().extension(), suffix) << entry.path();
    }
    for (const char* folder : {"scenes", "templates", "config"}) {
        if (!std::filesystem::exists(root / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file()) continue;
            std::string rel = std::filesystem::relative(entry.path(), root / folder).generic_string();
            const std::string f = folder;
            // Each branch checks the suffix before cutting it off, so the length subtraction
            // cannot go below zero. For example, Menu.scene.json loses 11 characters and is looked
            // up as Menu. The build list is let through by name, as it lists scenes and is not one
            // itself.
            bool known =
                (f == "scenes" && rel == "build.json") ||
                (f == "scenes" && rel.ends_with(".scene.json") &&
                 listed(scenes, rel.substr(0, rel.size() - std::strlen(".scene.json")))) ||
                (f == "templates" && rel.ends_with(".json") &&
                 listed(templates, rel.substr(0, rel.size() - 5))) ||
                (f == "config" && rel.ends_with(".json") && listed(assets, rel.substr(0, rel.size() - 5)));
            EXPECT_TRUE(known) << entry.path() << " is not a scene, template or configuration file";
        }
    }
}

TEST_F(ShippedContent, TheBuildListStartsWithLoadingAndEverySceneInItRuns) {
    ASSERT_GE(engine::SceneManager::sceneCountInBuildSettings(), 1);
    EXPECT_EQ(engine::SceneManager::GetSceneNameByBuildIndex(0), "Loading");
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i) {
        auto op = engine::SceneManager::LoadSceneAsync(i);
        // The load takes effect in the first frame; the second runs the scene once more after its
        // start.
        tw.Frames(2);
        EXPECT_TRUE(op->isDone() && !op->failed()) << op->error();
        EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), i);
    }
}

}  // namespace
