// Per-frame cost of counting achievements: every frame four kills are counted toward
// achievements the player has completed, so no percentage rises and nothing is reported or
// written. Reports heap allocations per frame (must be 0).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Assets.h"
#include "engine/serialize/Content.h"
#include "engine/serialize/Instantiate.h"
#include "game/RegisterGame.h"
#include "game/shell/GameController.h"
#include "game/shell/services/SocialManager.h"

#include "bench/support/CountedFrames.h"

namespace {

namespace fs = std::filesystem;

// The temporary stream closes at the end of its statement, so the file can be read as soon as this
// returns. Missing folders are made first, because ofstream does not create them.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Each name serves as file name, achievement id and type, and key in the stored progress, so one
// spelling ties the definition to its saved state.
const char* const kKills[] = {"FirstBlood", "KillEnemiesOne", "KillEnemiesTwo", "KillEnemiesThree"};

void BM_KillsRaisingNoPercentage(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    // The process id keeps two runs at the same time apart, and the folder is emptied in case an
    // earlier process left one of that name.
    const fs::path root = fs::temp_directory_path() / ("gunward-bench-social-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // Set before the prefs are reloaded, so that they are looked for in the fresh folder and not
    // among a player's own data.
    engine::Paths::SetPersistentDataPath(root / "data");
    engine::PlayerPrefs::ReloadForTests();
    game::GameController::ResetStaticState();
    std::string refs, store;
    for (const char* type : kKills) {
        Write(root / "assets/config" / (std::string(type) + ".json"),
              std::string(R"({"type": "Achievement", "fields": {"_idAndroid": ")") + type +
                  R"(", "_achievementType": ")" + type + R"(", "_targetValue": 100}})");
        // The separator goes in front of each entry but the first, so the list needs no trimming
        // before it is put between brackets.
        refs += std::string(refs.empty() ? "" : ", ") + R"({"asset": ")" + type + "\"}";
        // Stored as 100 percent and completed, so the kills counted later have nothing left to
        // raise.
        store += std::string(store.empty() ? "" : ", ") + "\"" + type +
                 R"(": {"percentage": 100, "completed": true})";
    }
    Write(root / "assets/templates/Social.json",
          R"({"name": "Social", "components": [{"type": "SocialManager", "_achievementDefinitions": [)" +
              refs + "]}]}");
    Write(root / "data/achievements.json", "{" + store + "}");
    {
        // The inner block destroys the world before the static state is reset and the folder is
        // deleted.
        engine::World world;
        engine::Content& content = engine::Content::Of(world);
        content.SetRoot(root / "assets");
        engine::RegisterEngine(content.types());
        game::RegisterGame(content.types());
        auto t = engine::Assets::LoadTemplate("Social");
        // A failed load leaves go null and then social null, which ends in the skip below instead
        // of a null dereference.
        engine::GameObject* go = t ? engine::Instantiate(t.value()) : nullptr;
        game::SocialManager* social = go ? go->GetComponent<game::SocialManager>() : nullptr;
        world.RunFrames(10);  // signed in, the completed achievements bound
        if (!social || !social->GetAchievement(game::AchievementType::KillEnemiesThree)) {
            state.SkipWithError("the achievements were not bound");
        } else {
            bench::RunCountedFrames(state, world, [social] {
                social->AddProgress(game::AchievementType::FirstBlood, 1);
                social->AddProgress(game::AchievementType::KillEnemiesOne, 1);
                social->AddProgress(game::AchievementType::KillEnemiesTwo, 1);
                social->AddProgress(game::AchievementType::KillEnemiesThree, 1);
            });
        }
    }
    game::GameController::ResetStaticState();
    fs::remove_all(root);
}
BENCHMARK(BM_KillsRaisingNoPercentage)->Name("Social/KillsRaisingNoPercentage");

}  // namespace
