// Damaged and hostile content files, each one a player could end up with (a broken download, a
// modded scene, a disk error): none may crash the game, hang it or eat its memory. Every case
// runs twice on the same files: through the loader in this process, as the runner drives it,
// and through the built executable, judged by its exit status and what it prints.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Model.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Font.h"
#include "game/RegisterGame.h"
#include "tests/engine/integration/GameRun.h"
#include "tests/engine/integration/StoryTypes.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/Glb.h"

namespace {

namespace fs = std::filesystem;

// File texts that stand for other kinds of file.
const std::string kFifo =
    "\x01"
    "fifo";
// Byte 1 and "link " make six characters; WriteFiles compares those six and takes the rest as the
// link's target. No content text in the cases starts with byte 1, so a marker cannot be mistaken
// for one. The literal is split to end the hex escape: in kFifo the f would otherwise be read as
// one more hex digit.
const std::string kToDevZero =
    "\x01"
    "link /dev/zero";

using Files = std::map<std::string, std::string>;  // path inside the assets folder -> text

std::string Objects(const std::string& objects) {
    return R"({"objects": [)" + objects + "]}";
}

// Objects whose children nest `levels` deep.
std::string NestedChildren(int levels) {
    // Written in loops, openings first and closings last, so that building the text needs no deep
    // recursion. One level gives an N whose only child is Leaf; the brackets always balance, which
    // leaves the depth as the one reason to refuse the file.
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < levels; ++i) text += "]}";
    return Objects(text);
}

// Templates T0 > T1 > ... each holding the next one.
Files TemplateChain(int length) {
    // The scene names only T0, so the loader must follow the chain itself. The last template has
    // no children, which ends the chain in a file that exists: with length 200, T199 is a plain
    // object.
    Files files{{"scenes/Main.scene.json", Objects(R"({"template": "T0"})")}};
    for (int i = 0; i < length; ++i) {
        const std::string name = "T" + std::to_string(i);
        files["templates/" + name + ".json"] = i + 1 < length ? R"({"name": ")" + name +
                                                                    R"(", "children": [{"template": "T)" +
                                                                    std::to_string(i + 1) + R"("}]})"
                                                              : R"({"name": ")" + name + R"("})";
    }
    return files;
}

// Templates R0 > R1 > ... each referring to the next one (a field, not a child).
Files ReferenceChain(int length) {
    Files files{{"scenes/Main.scene.json", Objects(R"({"template": "R0"})")}};
    for (int i = 0; i < length; ++i) {
        const std::string name = "R" + std::to_string(i);
        // Made for the last template too, where it would name a file that is not written (R300 for
        // a length of 300); the condition below leaves it out there.
        const std::string next =
            R"(, "components": [{"type": "ActiveStateSynchronizer", "_target": {"template": "R)" +
            std::to_string(i + 1) + R"("}}])";
        files["templates/" + name + ".json"] =
            R"({"name": ")" + name + "\"" + (i + 1 < length ? next : std::string()) + "}";
    }
    return files;
}

// Templates where each holds two copies of the one before: the last one is 2^levels objects.
Files DoublingTemplates(int levels) {
    // The scene asks for the top template, and each file stays tiny. D1 is itself plus two D0, 3
    // objects; D2 is 7; D30 comes to 2,147,483,647. The nesting is only 31 deep, below the limit
    // of 128, so the object limit has to stop it.
    Files files{{"scenes/Main.scene.json", Objects(R"({"template": "D)" + std::to_string(levels) + R"("})")},
                {"templates/D0.json", R"({"name": "D0"})"}};
    for (int i = 1; i <= levels; ++i) {
        const std::string before = R"({"template": "D)" + std::to_string(i - 1) + R"("})";
        files["templates/D" + std::to_string(i) + ".json"] =
            R"({"name": "D)" + std::to_string(i) + R"(", "children": [)" + before + ", " + before + "]}";
    }
    return files;
}

std::string Surface(const std::string& settings) {
    return R"({"name": "Navigation", "components": [{"type": "NavMeshSurface", "settings": {)" + settings +
           "}}]}";
}

// One damaged content folder and what must come of it. The cases fill the fields by position, so a
// new field goes at the end with a default value. The same status and texts are expected of both
// runs, while check looks at the world in this process and is not called when executableOnly is
// set.
struct Case {
    const char* title;
    Files files;                    // on top of a complete content folder whose build list is Loading, Main
    int status;                     // the runner's exit status
    std::vector<std::string> says;  // each in what the run reports
    // Checks on the world loaded in this process (for a load that succeeds).
    std::function<void()> check = nullptr;
    bool executableOnly = false;         // about the runner's choice of folder
    Files data = {};                     // in the data folder (--data-dir)
    std::vector<std::string> args = {};  // more options for the executable
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    // Nesting: each reader refuses deep input instead of overflowing the stack.
    cases.push_back({"children nested 1,000 deep",
                     {{"scenes/Main.scene.json", NestedChildren(1000)}},
                     1,
                     {"Main.scene.json", "nest deeper than 256 levels"}});
    // The brackets balance, so the text is well formed and only its depth is refused; the message
    // must still name the field, objects[0].tag.
    cases.push_back(
        {"a field value of lists nested 10,000 deep",
         {{"scenes/Main.scene.json",
           Objects(R"({"name": "A", "tag": )" + std::string(10000, '[') + std::string(10000, ']') + "}")}},
         1,
         {"Main.scene.json", "nest deeper than 256 levels", "objects[0].tag"}});
    // Every file here is shallow, so the limit of 256 levels inside one file cannot stop the
    // chain. The depth has to be counted across templates, where 200 passes the limit of 128.
    cases.push_back({"templates holding each other 200 deep",
                     TemplateChain(200),
                     1,
                     {"objects nest deeper than 128 levels", "T0, which contains T1, which contains T2"}});
    // Nothing is nested as a child here, yet references count towards the same 128 levels. The
    // expected chain says "refers to" where the case before says "contains".
    cases.push_back({"templates referring to each other 300 deep",
                     ReferenceChain(300),
                     1,
                     {"objects nest deeper than 128 levels", "R0, which refers to R1, which refers to R2"}});
    // Memory: one load makes at most so many objects.
    cases.push_back({"templates doubling 30 times",
                     DoublingTemplates(30),
                     1,
                     {"more than 100000 objects, the limit of one load", "D30, which contains D29"}});
    // Numbers and keys.
    cases.push_back({"a number beyond the double range",
                     {{"scenes/Main.scene.json",
                       Objects(R"({"name": "A", "transform": {"position": {"x": 1e400, "y": 0, "z": 0}}})")}},
                     1,
                     {"Main.scene.json", "number overflow", "line 1"}});
    cases.push_back(
        {"a key given twice deep inside a file",
         {{"scenes/Main.scene.json",
           Objects(
               R"({"name": "A"}, {"name": "B", "components": [{"type": "BoxCollider", "size": {"x": 1, "x": 2}}]})")}},
         1,
         {"Main.scene.json", "the key 'x' is given twice in the object at objects[1].components[0].size"}});
    // 3e38 still fits a float, whose largest value is about 3.4e38, so no overflow check can
    // refuse it; only the range of the setting does.
    cases.push_back({"navmesh agent radius of 3e38",
                     {{"scenes/Main.scene.json", Objects(Surface(R"("agentRadius": 3e38)"))}},
                     1,
                     {"NavMeshSurface.settings.agentRadius", "above the maximum 100"}});
    cases.push_back({"navmesh region size of 1e20",
                     {{"scenes/Main.scene.json", Objects(Surface(R"("regionMinSize": 1e20)"))}},
                     1,
                     {"NavMeshSurface.settings.regionMinSize", "above the maximum 1000"}});
    // Status 0: the scene loads although its navigation mesh cannot be built, and the failure is
    // only reported. At this width the grid would go far beyond the 33,554,432 cells allowed.
    cases.push_back(
        {"a terrain box scaled to 1e12",
         {{"scenes/Main.scene.json", Objects(Surface("") + R"(, {"name": "Ground", "layer": "Terrain",
                           "transform": {"scale": {"x": 1e12, "y": 1, "z": 1e12}},
                           "components": [{"type": "BoxCollider"}]})")}},
         0,
         {"step 2 (heightfield) failed", "cells is too large (the limit is 33554432 cells"}});
    // Misleading or silent before.
    cases.push_back(
        {"a mesh collider with two indices",
         {{"scenes/Main.scene.json", Objects(R"({"name": "Mesh", "components": [{"type": "MeshCollider",
                           "vertices": [{"x": 0, "y": 0, "z": 0}], "indices": [0, 0]}]})")}},
         0,
         {"MeshCollider on 'Mesh'", "the index count 2 is not a multiple of 3"}});
    cases.push_back(
        {"a quaternion whose length overflows a float",
         {{"scenes/Main.scene.json",
           Objects(
               R"({"name": "Turned", "transform": {"rotation": {"x": 3e38, "y": 0, "z": 0, "w": 3e38}}})")}},
         0,
         {"Scene 'Main' loaded"},
         [] {
             // Squaring 3e38 gives 9e76, far past a float's range, so a length worked out in float
             // would be infinite. x and w are equal, so the unit quaternion has 1/sqrt(2), about
             // 0.7071, in both.
             const engine::Quaternion q = engine::GameObject::Find("Turned")->transform().rotation();
             EXPECT_NEAR(q.w, std::sqrt(0.5f), 1e-6f);
             EXPECT_NEAR(q.x, std::sqrt(0.5f), 1e-6f) << "a quarter turn about x, not the identity";
         }});
    // The loop closes through one reference and one child: making A needs B, and B holds a copy of
    // A, which is still unfinished at that point.
    cases.push_back(
        {"a template referring to one that contains it",
         {{"scenes/Main.scene.json", Objects(R"({"template": "A"})")},
          {"templates/A.json",
           R"({"name": "A", "components": [{"type": "ActiveStateSynchronizer", "_target": {"template": "B"}}]})"},
          {"templates/B.json", R"({"name": "B", "children": [{"template": "A"}]})"}},
         1,
         {"template 'A' is copied before it is finished (A, which refers to B, which contains A)"}});
    cases.push_back({"a projectile whose explosion is the projectile itself",
                     {{"scenes/Main.scene.json", Objects(R"({"template": "Shell"})")},
                      {"templates/Shell.json", R"({"name": "Shell", "components": [{"type": "Rigidbody"},
                                       {"type": "Projectile", "explosionTemplate": {"template": "Shell"}}]})"}},
                     1,
                     {"template 'Shell' refers to itself (Shell, which refers to Shell)",
                      "Projectile.explosionTemplate"}});
    cases.push_back(
        {"two templates referring to each other",
         {{"scenes/Main.scene.json", Objects(R"({"template": "A"})")},
          {"templates/A.json",
           R"({"name": "A", "components": [{"type": "ActiveStateSynchronizer", "_target": {"template": "B"}}]})"},
          {"templates/B.json",
           R"({"name": "B", "components": [{"type": "ActiveStateSynchronizer", "_target": {"template": "A"}}]})"}},
         1,
         {"template 'A' refers to itself (A, which refers to B, which refers to A)"}});
    // The length 17 is given because the text holds a NUL: built from a plain literal, the string
    // would end after "Bad" and the test would no longer look for the rest of the name.
    cases.push_back({"a NUL in a name",
                     {{"scenes/Main.scene.json",
                       Objects(R"({"name": "Bad\u0000Name", "components": [{"type": "Nope"}]})")}},
                     1,
                     {std::string("object 'Bad\0Name'", 17), "unknown component type 'Nope'"}});
    cases.push_back({"a truncated build list",
                     {{"scenes/build.json", R"({"scenes": ["Loading", "Ma)"}},
                     1,
                     {"build.json", "not valid JSON"}});
    // The second list alone would be right, so a reader that lets the last key win would start the
    // game without a word.
    cases.push_back({"a build list giving its scenes twice",
                     {{"scenes/build.json", R"({"scenes": ["Loading"], "scenes": ["Loading", "Main"]})"}},
                     1,
                     {"build.json", "the key 'scenes' is given twice"}});
    // Files that are not regular files: read without blocking, refused.
    cases.push_back({"a build list that is a pipe",
                     {{"scenes/build.json", kFifo}},
                     1,
                     {"build.json", "not a regular file"}});
    // Opening a pipe for reading normally waits for a writer, and none ever comes, so a blocking
    // open would hang the test here instead of failing it.
    cases.push_back({"a scene that is a pipe",
                     {{"scenes/Main.scene.json", kFifo}},
                     1,
                     {"Main.scene.json", "not a regular file"}});
    // The link leads to a device that never ends, so reading up to the end of the file would take
    // memory without bound. The type that counts is that of the target, not of the link.
    cases.push_back({"a template linked to /dev/zero",
                     {{"scenes/Main.scene.json", Objects(R"({"template": "Zero"})")},
                      {"templates/Zero.json", kToDevZero}},
                     1,
                     {"Zero.json", "not a regular file"}});
    cases.push_back({"physics settings linked to /dev/zero",
                     {{"config/physics.json", kToDevZero}},
                     1,
                     {"physics.json", "not a regular file"}});
    // An empty text for this one path tells WriteFiles to write no file. Only the executable is
    // run, as its choice of folder is what reports the missing list.
    cases.push_back({"a content folder without a build list",
                     {{"scenes/build.json", ""}},
                     1,
                     {"is incomplete (missing scenes/build.json)"},
                     nullptr,
                     true});
    // The data folder is settled before the window reads its controller mappings.
    cases.push_back(
        {"controller mappings in the data folder",
         {},
         0,
         {"data/gamecontrollerdb.txt:1: unknown target 'fire'"},
         nullptr,
         true,
         {{"gamecontrollerdb.txt", "03000000aaaa0000bbbb000000000001,Broken Pad,a:b0,fire:b1,\n"}},
         {"--screenshot", "shot.png"}});
    // Models: binary files read by a library, each refused before it is trusted.
    const std::string carScene = Objects(
        R"({"name": "Car", "components": [{"type": "MeshFilter", "sharedMesh": {"asset": "models/Car#Hull"}}]})");
    const std::string car = test::Glb({test::Triangle("Hull")});
    test::GlbMesh pastEnd = test::Triangle("Hull");
    // The first triangle is valid and the second ends at vertex 4,000,000,000 of a mesh with 3.
    // The number fits 32 bits unsigned, so it survives being stored and must be compared with the
    // vertex count.
    pastEnd.indices = {0, 1, 2, 2, 1, 4000000000u};
    cases.push_back(
        {"a model cut in half",
         {{"scenes/Main.scene.json", carScene}, {"models/Car.glb", car.substr(0, car.size() / 2)}},
         1,
         {"Car.glb", "cannot read the model", "MeshFilter.sharedMesh"}});
    cases.push_back({"a model whose triangle indexes vertex 4,000,000,000",
                     {{"scenes/Main.scene.json", carScene}, {"models/Car.glb", test::Glb({pastEnd})}},
                     1,
                     {"Car.glb", "mesh 'Car#Hull' indexes vertex 4000000000 of 3"}});
    cases.push_back({"a model linked to /dev/zero",
                     {{"scenes/Main.scene.json", carScene}, {"models/Car.glb", kToDevZero}},
                     1,
                     {"Car.glb", "not a regular file"}});
    return cases;
}

void WriteFiles(const fs::path& assets, const Files& files) {
    Files all{{"scenes/build.json", R"({"scenes": ["Loading", "Main"]})"},
              {"scenes/Loading.scene.json", Objects("")},
              {"scenes/Main.scene.json", Objects("")}};
    for (const auto& [path, text] : files) all[path] = text;
    fs::create_directories(assets / "config");
    // Copied before the loop, so that a case with its own config/physics.json replaces it there.
    fs::copy_file(fs::path(GUNWARD_SOURCE_DIR) / "assets/config/physics.json",
                  assets / "config/physics.json");
    for (const auto& [path, text] : all) {
        const fs::path file = assets / path;
        fs::create_directories(file.parent_path());
        // The pipe and the link can only be made where nothing exists yet, and physics.json may
        // already have been copied. Removing a path that is not there is no error.
        fs::remove(file);
        if (text == kFifo) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        } else if (text.starts_with(kToDevZero.substr(0, 6))) {
            fs::create_symlink(text.substr(6), file);
        } else if (!(path == "scenes/build.json" && text.empty())) {
            // Reached for plain texts. The build list with an empty text is passed over, and as
            // any old entry was removed above, the folder then has none.
            test::TempFolder::Write(file, text);
        }
    }
}

/// What app/main.cpp does, in this process: physics settings, the build list, the scene.
int RunInProcess(test::ContentWorld& cw) {
    engine::PhysicsWorld::Install(cw.world());
    engine::RegisterEngine(cw.types());
    game::RegisterGame(cw.types());
    if (!engine::LoadPhysicsSettings(cw.assets() / "config/physics.json")) return 1;
    if (!engine::SceneManager::buildListError().empty()) return 1;
    auto load = engine::SceneManager::LoadSceneAsync("Main");
    // Logs the line the executable also prints, so that one expected text serves both runs. The
    // load goes on during the frames below, which is why a listener added after the call still
    // hears it.
    engine::SceneManager::sceneLoaded().AddListener(
        [](engine::Scene s, engine::LoadSceneMode) { engine::Log::Info("Scene '" + s.name() + "' loaded"); });
    // Five frames, as the executable gets with --frames 5; a failed load ends the loop early. A
    // load that has not failed by then counts as status 0.
    for (int frame = 0; frame < 5 && !load->failed(); ++frame) cw.tw().Frame();
    return load->failed() ? 1 : 0;
}

TEST(HostileFiles, EachIsAClearErrorInProcessAndThroughTheExecutable) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.title);
        story::ShippedPhysicsSettings restored;  // a case may load other settings
        test::ContentWorld cw;
        WriteFiles(cw.assets(), c.files);
        cw.content().SetRoot(cw.assets());  // the listing again, with the files written

        if (!c.executableOnly) {
            cw.log().ExpectError("");  // every error is looked at below
            const int status = RunInProcess(cw);
            std::string logged;
            for (const engine::LogRecord& r : cw.log().records()) logged += r.message + "\n";
            EXPECT_EQ(status, c.status) << logged;
            for (const std::string& s : c.says)
                EXPECT_NE(logged.find(s), std::string::npos) << s << "\n" << logged;
            if (c.status == 0 && c.check) c.check();
        }

        const fs::path folder = cw.assets().parent_path();
        for (const auto& [name, text] : c.data) test::TempFolder::Write(folder / "data" / name, text);
        // --headless without --screenshot makes RunGame leave the leak check as it is; the case
        // about controller mappings adds --screenshot and so runs with it turned off.
        std::vector<std::string> args{
            "--headless", "--scene", "Main", "--frames", "5", "--data-dir", (folder / "data").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::GameRun run = test::RunGame(folder, args);
        EXPECT_EQ(run.status, c.status) << run.output;
        for (const std::string& s : c.says)
            EXPECT_NE(run.output.find(s), std::string::npos) << s << "\n" << run.output;
        // The status alone cannot show a sanitizer report: AddressSanitizer exits with 1 by
        // default, which many cases expect anyway, and the undefined behaviour sanitizer prints
        // "runtime error" and by default carries on.
        EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
    }
}

// Fonts, pictures, sounds and models are read by libraries that would block on a pipe or read
// /dev/zero without end: each reader goes through the same checks as every other file.
TEST(HostileFiles, AFontPictureSoundOrModelThatIsNoRegularFileIsRefusedWithoutWaiting) {
    using Reader = std::function<std::string(const fs::path&)>;  // the load error, "" when it loaded
    auto problem = [](const auto& result) { return result.ok() ? std::string() : result.error().ToString(); };
    const std::pair<const char*, Reader> readers[] = {
        {"Font.ttf", [&](const fs::path& f) { return problem(engine::Font::Read(f.string())); }},
        {"Picture.png",
         [&](const fs::path& f) { return problem(engine::Texture2D::Decode(f.string(), "Picture")); }},
        {"Sound.wav", [&](const fs::path& f) { return problem(engine::ReadWavFile(f.string())); }},
        {"Car.glb", [&](const fs::path& f) { return problem(engine::ReadModelFile(f, "Car")); }},
    };
    // A folder belongs here because on Linux it can be opened for reading and fails only at the
    // read, so a successful open proves nothing.
    const std::pair<const char*, std::function<void(const fs::path&)>> kinds[] = {
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
    };
    test::TempFolder folder;
    for (const auto& [kind, make] : kinds)
        for (const auto& [name, read] : readers) {
            SCOPED_TRACE(std::string(name) + " as " + kind);
            const fs::path file = folder.path() / name;
            // The same names are used for each kind, so the entry left by the kind before must go
            // first; it may be a folder. A link is removed itself, never its target.
            fs::remove_all(file);
            make(file);
            const std::string error = read(file);
            EXPECT_NE(error.find(file.string()), std::string::npos) << error;
            EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
        }
}

// A damaged font (a cut download, flipped bits) is a load error naming the file, or it reads and
// draws its broken glyphs empty: never a crash, under the sanitizers either.
TEST(HostileFiles, ACutOrBitFlippedFontIsALoadErrorOrReadsWithoutCrashing) {
    const fs::path shipped = fs::path(GUNWARD_SOURCE_DIR) / "assets/fonts/DejaVuSans.ttf";
    std::string original = test::TempFolder::Read(shipped);
    ASSERT_GT(original.size(), 100000u);
    std::vector<std::pair<std::string, std::string>> damaged;  // title, bytes
    for (size_t length : std::initializer_list<size_t>{1, 4, 11, 12, 100, 300, 1000, 2000, 5000, 10000, 20000,
                                                       40000, 60000, 80000, 100000, 200000, 400000, 600000,
                                                       original.size() / 2, original.size() - 1})
        damaged.emplace_back("cut to " + std::to_string(length), original.substr(0, length));
    // The seed is fixed and the standard defines the numbers mt19937 gives, so mutant 17 has the
    // same bytes in each run and a failure can be repeated.
    std::mt19937 random(20261229);
    for (int mutant = 0; mutant < 40; ++mutant) {
        std::string bytes = original;
        // Most flips land in the tables' directory and headers, where a reader trusts offsets.
        const int flips = 1 + mutant % 8;
        for (int f = 0; f < flips; ++f) {
            // Odd mutants flip bits anywhere in the file, even ones only in its first 4,096 bytes.
            // Mutant 3 gets 4 flips over the whole file, mutant 4 gets 5 near the start.
            const size_t limit = mutant % 2 ? bytes.size() : 4096;
            // One bit of one byte is turned over; hitting the same bit twice restores it. Since
            // C++17 the right side of the assignment is evaluated first, so the bit is drawn
            // before the position with every compiler.
            bytes[random() % limit] ^= static_cast<char>(1u << (random() % 8));
        }
        damaged.emplace_back("mutant " + std::to_string(mutant), bytes);
    }
    test::TempFolder folder;
    int loaded = 0;
    for (const auto& [title, bytes] : damaged) {
        SCOPED_TRACE(title);
        const fs::path file = folder.path() / "Damaged.ttf";
        test::TempFolder::Write(file, bytes);
        auto font = engine::Font::Read(file.string());
        if (!font) {
            EXPECT_NE(font.error().ToString().find(file.string()), std::string::npos) << font.error().ToString();
            continue;
        }
        ++loaded;
        // Reading may succeed while glyph outlines are broken, so an atlas is made at three sizes
        // and used.
        for (int size : {12, 24, 64}) {
            const engine::FontAtlas& atlas = font.value()->Atlas(size);
            float x = 0.0f;
            // x runs through the whole text and is checked after it: once infinite or NaN, it
            // cannot become finite again by adding advances.
            for (char c : std::string("Wave 3 cleared")) atlas.Glyph(static_cast<unsigned char>(c), x, 0.0f);
            EXPECT_TRUE(std::isfinite(x));
            EXPECT_GE(atlas.width, 256);
        }
    }
    // Without this the test would pass if each damaged font were refused and no glyph ever drawn.
    EXPECT_GT(loaded, 0) << "some mutants keep a readable font";
}

// Through the API, any depth: world values are computed in a loop.
TEST(HostileFiles, ATransformChainTenThousandDeepHasWorldValues) {
    test::TestWorld tw;
    engine::Transform* parent = nullptr;
    for (int i = 0; i < 10000; ++i) {
        engine::GameObject* go = tw.world().CreateGameObject("Link", parent);
        go->transform().SetLocalPosition(engine::Vector3(0.0f, 0.0f, 1.0f));
        parent = &go->transform();
    }
    // Each link adds 1 to z. Floats hold whole numbers exactly up to 16,777,216, so the sum of
    // 10,000 steps needs hardly any tolerance.
    EXPECT_NEAR(parent->position().z, 10000.0f, 1e-2f);
    EXPECT_EQ(parent->lossyScale(), engine::Vector3(1.0f));
    EXPECT_NEAR(parent->rotation().w, 1.0f, 1e-6f);
    EXPECT_NEAR(parent->InverseTransformPoint(engine::Vector3(0.0f)).z, -10000.0f, 1e-2f);
}

}  // namespace
