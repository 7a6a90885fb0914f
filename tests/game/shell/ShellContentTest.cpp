/*
 * Checks the shell components through the JSON that scenes and templates are written in. One test
 * writes a small template, a clip and a text table into a content world, instantiates the
 * template, reads the fields back and then fades the panel out so that its bound event fires. The
 * other makes no engine objects: it parses the project's own scene and template files and walks
 * them for sound sources. The first test changes the process-wide assets root and text tables, so
 * it undoes both at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/RegisterEngine.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/RegisterGame.h"
#include "game/shell/LocalizedComponent.h"
#include "game/shell/foundation/AggregatorFloat.h"
#include "game/shell/foundation/FadeInOut.h"
#include "game/shell/foundation/FadeInOutAudioSource.h"
#include "game/shell/foundation/FadeInOutScreenSpace.h"
#include "tests/support/ContentWorld.h"

using namespace game;
using engine::GameObject;

namespace {

// The shell's types as scenes and templates write them.
TEST(ShellContent, TemplatesSetTheEditorFieldsAndBindEvents) {
    // Both registrations come before the load, because the template names its components only by
    // strings such as "FadeInOut" and "TextLabel".
    test::ContentWorld cw;
    engine::RegisterEngine(cw.types());
    RegisterGame(cw.types());
    // The file's stem is the asset's name: the Hum child below asks for {"asset": "Beep"} and
    // should get this clip with its 0.5 s length.
    cw.Write("config/Beep.json", R"({"type": "AudioClip", "fields": {"length": 0.5}})");
    // The event's target "Menu/Quit" is a path to a child declared further down in the same text,
    // so the reference can only be resolved once the whole tree exists.
    cw.Write("templates/Menu.json", R"({"name": "Menu",
        "components": [
            {"type": "CanvasGroup"},
            {"type": "FadeInOut", "duration": 0.25, "minValue": 0.1, "fadeStatus": "FadedIn",
             "deactivateOnFadedOut": true,
             "onFadedOut": [{"target": {"ref": "Menu/Quit"}, "component": "QuitGameMenuFunction", "method": "Quit"}]},
            {"type": "AggregatorFloat", "_aggregationType": "Multiply", "_capacity": 4}
        ],
        "children": [
            {"name": "Quit", "components": [{"type": "QuitGameMenuFunction"}]},
            {"name": "Title", "components": [{"type": "TextLabel"},
                {"type": "LocalizedText", "resourceKey": {"fileName": "general", "key": "menu_title"}}]},
            {"name": "Hum", "components": [{"type": "AudioSource", "clip": {"asset": "Beep"}, "volume": 0.5},
                                           {"type": "FadeInOutAudioSource"}]},
            {"name": "Fader", "components": [{"type": "FadeInOutScreenSpace", "color": [1, 0, 0, 1],
                                               "autoFadeOut": true, "autoFadeOutDelay": 1.5}]}
        ]})");
    // A text table for the label, in the content folder's resource folder.
    cw.Write("Resources/Texts/general_en.json", R"({"items": [{"key": "menu_title", "value": "Paused"}]})");
    // The root is shared by the whole process. It is remembered here and must be switched before
    // the text table is loaded, which is looked up beneath it.
    const auto previousRoot = engine::Paths::assetsRoot();
    engine::Paths::SetAssetsRoot(cw.assets());
    // Tables are emptied and loaded before the template is instantiated. No frame runs before the
    // Title label is read, so the text has to be there when the component starts.
    LocalizationManager::ClearLocalizationData();
    LocalizationManager::LoadLocalizationData({"general"}, LocalizationManager::LoadMode::Replace);

    auto loaded = cw.content().LoadTemplate("Menu");
    ASSERT_TRUE(loaded.ok()) << loaded.error().ToString();
    GameObject* menu = engine::Instantiate(loaded.value());
    ASSERT_NE(menu, nullptr);

    auto* fade = menu->GetComponent<FadeInOut>();
    EXPECT_FLOAT_EQ(fade->duration, 0.25f);
    EXPECT_FLOAT_EQ(fade->minValue, 0.1f);
    EXPECT_EQ(fade->fadeStatus, FadeInOutBase::FadeStatus::FadedIn);
    auto* aggregator = menu->GetComponent<AggregatorFloat>();
    EXPECT_EQ(aggregator->_aggregationType, AggregatorFloat::AggregationType::Multiply);
    EXPECT_EQ(aggregator->Capacity(), 4);
    // The template gives this label no text of its own; "Paused" can only come from the
    // "menu_title" key of the table.
    EXPECT_EQ(menu->transform().Find("Title")->gameObject().GetComponent<engine::TextLabel>()->text,
              "Paused");
    auto* hum = menu->transform().Find("Hum")->gameObject().GetComponent<engine::AudioSource>();
    // An ASSERT, because the next line dereferences the clip.
    ASSERT_TRUE(hum->clip);
    EXPECT_FLOAT_EQ(hum->clip->length, 0.5f);
    auto* overlay = menu->transform().Find("Fader")->gameObject().GetComponent<FadeInOutScreenSpace>();
    EXPECT_FLOAT_EQ(overlay->autoFadeOutDelay, 1.5f);
    // Fader's template lists no Image, so the red of [1, 0, 0, 1] must have passed from the
    // component's own field to the image it draws with.
    EXPECT_EQ(overlay->image()->color.r, 1.0f);

    // The bound event runs when the panel has faded out.
    fade->FadeOut();
    // At a sixtieth of a second per frame the 0.25 s fade needs 15 frames; 20 leaves a small
    // margin.
    cw.tw().Frames(20);
    EXPECT_FALSE(menu->activeSelf());
    // The test never calls Quit itself, so the request shows that the binding to the Quit child
    // was resolved and invoked.
    EXPECT_TRUE(engine::Application::isQuitRequested());

    LocalizationManager::ClearLocalizationData();
    engine::Paths::SetAssetsRoot(previousRoot);
}

// The options' two volumes move every sound the game plays: each shipped sound source, in every
// scene and template, follows the mixer's music or effects parameter.
TEST(ShellContent, EveryShippedSoundSourceFollowsAVolumeOfTheOptions) {
    namespace fs = std::filesystem;
    // The source folder is fixed when the test is built, so the files are found whatever the
    // working directory is.
    const fs::path assets = fs::path(GUNWARD_SOURCE_DIR) / "assets";
    int files = 0, sources = 0;
    // A std::function rather than a plain lambda, since the walk calls itself by name. `where` is
    // passed down unchanged so that a failure deep in the tree still names its file.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& node,
                                                                              const std::string& where) {
        if (node.is_array())
            for (const auto& item : node) walk(item, where);
        if (!node.is_object()) return;
        // The default covers objects without a "type", such as a field's value or a reference.
        if (node.value("type", "") == "AudioSource") {
            ++sources;
            const std::string parameter = node.value("outputVolumeParameter", "");
            // A source that leaves the parameter out reads as an empty string and fails here too,
            // rather than being skipped.
            EXPECT_TRUE(parameter == "MusicVol" || parameter == "SfxVol")
                << where << ": '" << parameter << "'";
            EXPECT_TRUE(node.contains("outputAudioMixer")) << where;
        }
        // The walk goes on below a sound source as well; numbers, strings and the like return at
        // the object check above.
        for (const auto& [key, value] : node.items()) walk(value, where);
    };
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : fs::recursive_directory_iterator(assets / folder)) {
            if (entry.path().extension() != ".json") continue;
            ++files;
            std::ifstream in(entry.path());
            walk(nlohmann::json::parse(in), entry.path().filename().string());
        }
    // Without these lower bounds the test would pass on empty folders, having checked nothing.
    EXPECT_GT(files, 20);
    EXPECT_GE(sources, 6) << "the music's two sources, the wind's and the interface's of both missions";
}

}  // namespace
