/*
 * Prepares the social manager's tests in steps that build on each other. The constructor writes
 * one config file per achievement and a template that refers to them all, Spawn instantiates that
 * template, and SignIn also runs frames until the log reports the table as built. Built and Lines
 * read the log of the same world, so clearing that log makes Built answer false again.
 */
#pragma once

// A game-services manager made from a template of its own, with a few achievement definitions,
// in a world whose data folder is fresh.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Assets.h"
#include "engine/serialize/Instantiate.h"
#include "game/RegisterGame.h"
#include "game/shell/Achievement.h"
#include "game/shell/GameController.h"
#include "game/shell/services/SocialManager.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/ContentWorld.h"

namespace test {

// The members are pasted into JSON text as they are, so a quote or backslash in them would break
// the config file.
struct AchievementDefinition {
    std::string type;  ///< an AchievementType name
    std::string id;
    int target = 1;
};

// Owns the world in which the manager lives; the references that Spawn and SignIn return are not
// the caller's to delete.
class SocialRig {
public:
    explicit SocialRig(std::vector<AchievementDefinition> definitions = {{"FirstBlood", "first", 1},
                                                                         {"KillEnemiesOne", "kill100", 100},
                                                                         {"BuildTowersOne", "build10", 10}}) {
        // Members are constructed before this body, so the world already exists when the static
        // state and the preferences are reset.
        game::GameController::ResetStaticState();
        engine::PlayerPrefs::ReloadForTests();
        engine::RegisterEngine(cw.types());
        game::RegisterGame(cw.types());
        std::string refs;
        for (std::size_t i = 0; i < definitions.size(); ++i) {
            const AchievementDefinition& d = definitions[i];
            // The index keeps two definitions with the same id in separate files: the first
            // default becomes "ach/0_first". The same name serves as the file path and as the
            // asset reference.
            const std::string name = "ach/" + std::to_string(i) + "_" + d.id;
            cw.Write("config/" + name + ".json",
                     R"({"type": "Achievement", "fields": {"_title": "Title of )" + d.id +
                         R"(", "_idAndroid": ")" + d.id + R"(", "_achievementType": ")" + d.type +
                         R"(", "_targetValue": )" + std::to_string(d.target) + "}}");
            // The comma goes before every entry but the first. With no definitions `refs` stays
            // empty and the template gets an empty array.
            refs += (i ? ", " : "") + std::string(R"({"asset": ")") + name + "\"}";
        }
        cw.Write("templates/Social.json", R"({"name": "Social", "components": [{"type": "SocialManager",
                 "_achievementDefinitions": [)" +
                                              refs + "]}]}");
    }

    std::filesystem::path data() const { return engine::Paths::persistentDataPath(); }
    // Only the path; nothing here creates the file.
    std::filesystem::path store() const { return data() / "achievements.json"; }

    /// The manager; it signs in on its first frame.
    game::SocialManager& Spawn() {
        auto t = engine::Assets::LoadTemplate("Social");
        engine::GameObject* go = t ? engine::Instantiate(t.value()) : nullptr;
        // A second Spawn points `social` at the new manager and leaves the earlier object in the
        // world.
        social = go ? go->GetComponent<game::SocialManager>() : nullptr;
        return *social;
    }
    /// Spawns and runs frames until the achievement table is built.
    game::SocialManager& SignIn() {
        Spawn();
        // Gives up quietly after ten frames, so a test that depends on the table can check Built()
        // afterwards.
        for (int i = 0; i < 10 && !Built(); ++i) cw.tw().Frame();
        return *social;
    }
    bool Built() {
        // Tied to the exact wording of the manager's message: if that changes, SignIn runs all ten
        // frames and Built stays false.
        return cw.log().Contains(engine::LogLevel::Info,
                                 "[SocialManager] The '_achievementMap' has been initialized.");
    }
    /// The messages of the log that contain `fragment`, in order.
    std::vector<std::string> Lines(const std::string& fragment) {
        // Records of every level are searched, and the result holds copies that outlast a clearing
        // of the log.
        std::vector<std::string> out;
        for (const auto& r : cw.log().records())
            if (r.message.find(fragment) != std::string::npos) out.push_back(r.message);
        return out;
    }

    ContentWorld cw;
    // Null until Spawn has run.
    game::SocialManager* social = nullptr;
};

}  // namespace test
