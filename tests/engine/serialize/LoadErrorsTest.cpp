/*
 * Checks that a load that fails says exactly where, and that it leaves the world as it was. A
 * table lists small sets of files with one fault each, together with the file, object, field and
 * message the error must name. The first test runs each entry in a world of its own: it writes the
 * files, makes the load call chosen by the entry, then compares the error and counts the objects
 * left. The second test fails a load, corrects the file on disk and loads again in the same world.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/serialize/Content.h"
#include "tests/engine/serialize/TestTypes.h"
#include "tests/support/ContentWorld.h"

namespace {

// Selects the loading call in the test's switch. A scene is built into a scene that the test
// creates first, while templates and assets are loaded by name alone.
enum class Load { Scene, Template, Asset };

// One faulty load and the error it must give. The file and the message are matched as parts of the
// actual text, so the folder in front and wording around them may vary, but object and field must
// be equal. An empty object or field means that the error must leave it empty, not that it goes
// unchecked.
struct ErrorCase {
    const char* title;
    // A case can need several files: the fault may sit in a template or asset that is reached only
    // through the one being loaded.
    std::map<std::string, std::string> files;  // path inside the assets folder -> text
    Load load;
    // The name without folder and suffix, as the loader takes it: "Bad" stands for
    // scenes/Bad.scene.json and "Loop" for templates/Loop.json.
    const char* name;  // what is loaded
    // What the error must name.
    const char* file;
    // Names from the root down, joined by slashes. An entry that only names a template has no name
    // of its own and appears under the template's, so the missing "Ghost" below Root is
    // Root/Ghost. In an asset there are no objects and this is empty.
    const char* object;
    // The component type, a dot and the path to the value, with list positions counted from 0: in
    // "waves": [{}, {"count": -2}] the empty first element is fine and the error is at
    // AllKinds.waves[1].count. A second component of the same type gets its number, as in
    // Target#1.bad. Keys of the object entry and fields of an asset stand without a type in front.
    const char* field;
    // Only the telling part of the message. For a fault in a file reached through another one it
    // is the note that says what was being loaded, such as "(loading asset 'X' for".
    const char* message;
};

// The argument is pasted between the brackets as it is, so it may hold several objects separated
// by commas, as in the case with two objects named Twin.
std::string Scene(const std::string& objects) {
    return "{\"objects\": [" + objects + "]}";
}
// The argument is pasted right after the comma that follows the type, so it must be at least one
// "key": value pair without a comma at either end.
std::string Kinds(const std::string& fields) {
    return Scene(R"({"name": "Root", "components": [{"type": "AllKinds", )" + fields + "}]}");
}
// Has to stay above kCases. Both are set up at run time in the order of definition, and the table
// copies this string into its maps.
const std::string kScene = "scenes/Bad.scene.json";

// The entries differ in how far the load gets. Text that is no valid JSON, or that repeats a key,
// fails before there is any object to name, so object and field are empty. A fault inside a used
// template is reported for that template's file and tree: the scene asks for Broken, and the error
// names Broken.json and Broken/Part. A template that contains itself is caught at the inner entry,
// at Loop/Inner/Loop, and not by running out of stack.
const ErrorCase kCases[] = {
    {"unknown component type",
     {{kScene,
       Scene(R"({"name": "Root", "children": [{"name": "Child", "components": [{"type": "Nope"}]}]})")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root/Child",
     "components[0].type",
     "unknown component type 'Nope'"},
    {"unknown field",
     {{kScene, Scene(R"({"name": "Root", "components": [{"type": "Target", "hitz": 3}]})")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root",
     "Target.hitz",
     "unknown field 'hitz' of Target"},
    {"unknown field of the second component of a type",
     {{kScene,
       Scene(
           R"({"name": "Root", "components": [{"type": "Target"}, {"type": "Target", "fields": {"bad": 1}}]})")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root",
     "Target#1.bad",
     "unknown field 'bad'"},
    {"field given twice",
     {{kScene, Kinds(R"("ints": [1], "fields": {"ints": [2]})")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root",
     "AllKinds.ints",
     "given both in \"fields\" and beside it"},
    {"unknown key in an object entry",
     {{kScene, Scene(R"({"name": "Root", "colour": 1})")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root",
     "colour",
     "unknown key 'colour'"},
    {"wrong JSON type",
     {{kScene, Kinds(R"("f": "fast")")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root",
     "AllKinds.f",
     "expected a number, got a string"},
    {"wrong JSON type in a list",
     {{kScene, Kinds(R"("ints": [1, "x"])")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root",
     "AllKinds.ints[1]",
     "expected an integer, got a string"},
    {"wrong number of vector components",
     {{kScene, Kinds(R"("v3": [1, 2])")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root",
     "AllKinds.v3",
     "expected 3 numbers, got 2"},
    {"rotation without z",
     {{kScene, Scene(R"({"name": "Root", "transform": {"rotation": {"x": 1, "y": 2}}})")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root",
     "transform.rotation",
     "needs \"x\", \"y\" and \"z\""},
    {"below the minimum",
     {{kScene, Kinds(R"("speed": -1)")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root",
     "AllKinds.speed",
     "value -1 is below the minimum 0"},
    {"above the maximum, in a list",
     {{kScene, Kinds(R"("ints": [6])")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root",
     "AllKinds.ints[0]",
     "value 6 is above the maximum 5"},
    {"out of the integer type's range",
     {{kScene, Kinds(R"("u8": 300)")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root",
     "AllKinds.u8",
     "out of range 0..255"},
    {"out of range in a nested struct",
     {{kScene, Kinds(R"("waves": [{}, {"count": -2}])")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root",
     "AllKinds.waves[1].count",
     "below the minimum 0"},
    {"unknown enum name",
     {{kScene, Kinds(R"("mode": "Fly")")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root",
     "AllKinds.mode",
     "unknown value 'Fly' of Mode (expected one of: Idle, Run, Jump)"},
    {"enum number that is no value",
     {{kScene, Kinds(R"("mode": 7)")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root",
     "AllKinds.mode",
     "7 is not a value of Mode"},
    {"unknown layer name",
     {{kScene, Scene(R"({"name": "Root", "layer": "Lava"})")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root",
     "layer",
     "unknown layer 'Lava'"},
    {"tag that the settings do not list",
     {{kScene, Scene(R"({"name": "Root", "children": [{"name": "Tank", "tag": "Enemyy"}]})")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root/Tank",
     "tag",
     "unknown tag 'Enemyy'"},
    {"missing reference",
     {{kScene, Kinds(R"("object": {"ref": "Root/Nobody"})")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root",
     "AllKinds.object",
     "'Root' has no child named 'Nobody'"},
    {"ambiguous reference",
     {{kScene, Scene(R"({"name": "Root", "components": [{"type": "AllKinds", "object": {"ref": "Twin"}}]},
                        {"name": "Twin"}, {"name": "Twin"})")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root",
     "AllKinds.object",
     "more than one object is named 'Twin'"},
    {"reference to an object without the field's type",
     {{kScene, Kinds(R"("component": {"ref": "Root"})")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root",
     "AllKinds.component",
     "has no component of type Target"},
    {"missing template of an object",
     {{kScene, Scene(R"({"name": "Root", "children": [{"template": "Ghost"}]})")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root/Ghost",
     "template",
     "no template 'Ghost'"},
    {"missing template of a reference",
     {{kScene, Kinds(R"("prefab": {"template": "Ghost"})")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root",
     "AllKinds.prefab",
     "{\"template\": \"Ghost\"}: no such template"},
    {"missing asset",
     {{kScene, Kinds(R"("settings": {"asset": "Nope"})")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root",
     "AllKinds.settings",
     "no such asset"},
    {"unknown method of an event",
     {{kScene, Kinds(R"("onFire": [{"target": {"ref": "Root"}, "method": "Explode"}])")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root",
     "AllKinds.onFire[0]",
     "no method 'Explode'"},
    {"event constant the method does not take",
     {{kScene, Scene(R"({"name": "Root", "components": [{"type": "Target"}, {"type": "AllKinds",
        "onFire": [{"target": {"ref": "Root"}, "method": "Hit", "argument": "x"}]}]})")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "Root",
     "AllKinds.onFire[0]",
     "method 'Hit' takes no string argument"},
    {"error in an override of a template",
     {{"templates/Turret.json", R"({"name": "Turret", "components": [{"type": "Target"}]})"},
      {kScene,
       Scene(R"({"template": "Turret", "name": "T1", "components": [{"type": "Target", "hitz": 1}]})")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "T1",
     "Target.hitz",
     "unknown field 'hitz'"},
    {"error inside a template a scene uses",
     {{"templates/Broken.json",
       R"({"name": "Broken", "children": [{"name": "Part", "components": [{"type": "Target", "hits": "many"}]}]})"},
      {kScene, Scene(R"({"name": "Root", "children": [{"template": "Broken"}]})")}},
     Load::Scene,
     "Bad",
     "Broken.json",
     "Broken/Part",
     "Target.hits",
     "(loading template 'Broken' for"},
    {"template containing itself",
     {{"templates/Loop.json",
       R"({"name": "Loop", "children": [{"name": "Inner", "children": [{"template": "Loop"}]}]})"}},
     Load::Template,
     "Loop",
     "Loop.json",
     "Loop/Inner/Loop",
     "template",
     "template 'Loop' contains itself"},
    {"not valid JSON",
     {{kScene, R"({"objects": [)"}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "",
     "",
     "not valid JSON"},
    {"key given twice",
     {{kScene, Scene(R"({"name": "A", "name": "B"})")}},
     Load::Scene,
     "Bad",
     "Bad.scene.json",
     "",
     "",
     "the key 'name' is given twice"},
    {"unknown asset type",
     {{"config/X.json", R"({"type": "Nope", "fields": {}})"}},
     Load::Asset,
     "X",
     "X.json",
     "",
     "type",
     "unknown asset type 'Nope'"},
    {"component type as an asset",
     {{"config/X.json", R"({"type": "Target"})"}},
     Load::Asset,
     "X",
     "X.json",
     "",
     "type",
     "is a component type"},
    {"object reference in an asset",
     {{"config/X.json", R"({"type": "Settings", "fields": {"prefab": {"ref": "A"}}})"}},
     Load::Asset,
     "X",
     "X.json",
     "",
     "prefab",
     "holds no objects"},
    {"asset field below its minimum",
     {{"config/X.json", R"({"type": "Settings", "fields": {"level": 0}})"}},
     Load::Asset,
     "X",
     "X.json",
     "",
     "level",
     "below the minimum 1"},
    {"error in an asset a template refers to",
     {{"config/X.json", R"({"type": "Settings", "fields": {"level": "high"}})"},
      {"templates/T.json",
       R"({"name": "T", "components": [{"type": "AllKinds", "settings": {"asset": "X"}}]})"}},
     Load::Template,
     "T",
     "X.json",
     "",
     "level",
     "(loading asset 'X' for"},
};

// Both the parts of the error and its printed form are checked, because code reads the first and
// people the second.
TEST(LoadErrors, NameTheFileTheObjectAndTheFieldAndLeaveNothingBehind) {
    for (const ErrorCase& c : kCases) {
        // Adds the title to any failure below, since all cases run inside a single test.
        SCOPED_TRACE(c.title);
        // A new world for each case: many of them write the same scenes/Bad.scene.json, and the
        // object count at the end has to start from zero.
        test::ContentWorld cw;
        test::RegisterTestTypes(cw.types());
        // All files are in place before the load starts, so the order of the map, sorted by path,
        // has no effect on the result.
        for (const auto& [path, text] : c.files) cw.Write(path, text);
        engine::Content& content = cw.content();
        // Stays empty if the load succeeds. The assertion after the switch then ends the whole
        // test, and the remaining cases do not run.
        std::optional<engine::LoadError> error;
        switch (c.load) {
            case Load::Scene: {
                // The scene exists before the load and outlives its failure, so it can be asked
                // whether any root was left in it.
                int scene = cw.world().CreateScene("Bad", -1);
                if (auto r = content.BuildScene(c.name, scene); !r) error = r.error();
                EXPECT_TRUE(cw.world().SceneRoots(scene).empty());
                break;
            }
            case Load::Template:
                if (auto r = content.LoadTemplate(c.name); !r) error = r.error();
                break;
            case Load::Asset:
                if (auto r = content.LoadAsset(c.name); !r) error = r.error();
                break;
        }
        ASSERT_TRUE(error) << "the load must fail";
        const std::string text = error->ToString();
        // A find and not a comparison, since the error may give a longer path than the bare file
        // name in the table.
        EXPECT_NE(error->file.find(c.file), std::string::npos) << text;
        EXPECT_EQ(error->object, c.object) << text;
        EXPECT_EQ(error->field, c.field) << text;
        EXPECT_NE(error->message.find(c.message), std::string::npos) << text;
        // Looks at the first character, which is the terminator for an empty string. Cases that
        // expect no object skip the search, as the printed text has no name to look for; the field
        // below is handled the same way.
        if (*c.object)
            EXPECT_NE(text.find("object '" + std::string(c.object) + "'"), std::string::npos) << text;
        if (*c.field) EXPECT_NE(text.find("field '" + std::string(c.field) + "'"), std::string::npos) << text;
        // Also covers objects of templates brought in on the way. In the override case Turret
        // itself loads without a fault and only the scene's change to it is wrong, yet its objects
        // must be gone too.
        EXPECT_EQ(cw.world().objectCount(), 0u) << "a failed load leaves no object behind: " << text;
    }
}

// The loads share one world on purpose of the retry: what the first one leaves in the content's
// memory would show in the second.
TEST(LoadErrors, AFailedLoadTakesBackTheTemplatesItBroughtInAndCanBeRetried) {
    test::ContentWorld cw;
    test::RegisterTestTypes(cw.types());
    cw.Write("templates/Good.json", R"({"name": "Good", "components": [{"type": "Target", "hits": 2}]})");
    // Bad fails on its own field "f", while the template it refers to is in order. That makes it
    // possible to see whether Good is dropped along with it.
    cw.Write(
        "templates/Bad.json",
        R"({"name": "Bad", "components": [{"type": "AllKinds", "prefab": {"template": "Good"}, "f": "x"}]})");
    EXPECT_FALSE(cw.content().LoadTemplate("Bad").ok());
    // Zero means that neither Bad nor Good has kept an object.
    EXPECT_EQ(cw.world().objectCount(), 0u);
    // Same path with "f" left out. The next load has to read the file anew; a remembered failure
    // or a half-built Bad would make it fail.
    cw.Write("templates/Bad.json",
             R"({"name": "Bad", "components": [{"type": "AllKinds", "prefab": {"template": "Good"}}]})");
    auto again = cw.content().LoadTemplate("Bad");
    ASSERT_TRUE(again.ok()) << again.error().ToString();
    // Follows the reference from Bad into Good and finds the 2 from Good's file, so Good was
    // brought in again with its values and the reference does not point at the objects taken back.
    EXPECT_EQ(again.value()->GetComponent<test::AllKinds>()->prefab->GetComponent<test::Target>()->hits, 2);
}

}  // namespace
