/*
 * Builds the texts a mission shows on the campaign map. OnCreate finds the planet and then
 * BuildTexts fills the tower name, the description, the objectives and the rewards, which the
 * getters hand out afterwards. The name and the time are derived from the template object's name
 * alone, while titles, objectives and rewards come from the live definition that
 * missionDefinitionInstance makes. The steps run from the least to the most dependent, so a
 * missing definition or missing reward titles cost only the texts that need them.
 */
#include "game/ui/campaign/CampaignMapMission.h"

#include <cstdio>
#include <stdexcept>

#include "engine/math/Random.h"
#include "engine/serialize/Instantiate.h"
#include "game/shell/GameController.h"
#include "game/ui/campaign/Planet.h"
#include "game/ui/menus/MissionUnlocksDetails.h"

namespace game {

namespace {

// Seeds the shared generator for one draw sequence and gives the old state back afterwards.
class SeededRandom {
public:
    explicit SeededRandom(uint32_t seed) : _saved(engine::Random::state()) {
        engine::Random::InitState(static_cast<int>(seed));
    }
    ~SeededRandom() { engine::Random::SetState(_saved); }
    SeededRandom(const SeededRandom&) = delete;
    SeededRandom& operator=(const SeededRandom&) = delete;

private:
    engine::Random::State _saved;
};

// Range leaves out its upper bound, so the index stays inside the text; `from` must not be empty.
char Pick(std::string_view from) {
    return from[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(from.size())))];
}

const std::string kRewardSuffix = " <sprite name=\"Information_Icon\" color=#FFFFFF>";

}  // namespace

uint32_t CampaignMapMission::Fnv1a(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (const char c : text) {
        // The cast keeps bytes above 127 from being sign-extended, which would change the hash
        // where char is signed.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::string CampaignMapMission::MakeTowerName(std::string_view name) {
    if (name.empty()) return {};
    const SeededRandom seeded(Fnv1a(name));
    std::string result(PlayerTowerNameTemplate);
    // Each character is replaced by a random one of its own kind and punctuation stays, so
    // "X12-d640.22" could become "K07-q315.98". The draws follow the template from left to right:
    // another template or order renames every tower.
    for (char& c : result) {
        if (c >= '0' && c <= '9')
            c = Pick(Digits);
        else if (c >= 'A' && c <= 'Z')
            c = Pick(UpperCaseLetters);
        else if (c >= 'a' && c <= 'z')
            c = Pick(LowerCaseLetters);
    }
    return result;
}

std::string CampaignMapMission::MakeMissionTime(std::string_view name) {
    const SeededRandom seeded(Fnv1a(name));
    // A draw of 0 to 539 is added to 420 minutes: 125 gives 545, printed as "09:05".
    const int minutes = 7 * 60 + engine::Random::Range(0, 540);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
    return text;
}

MissionDefinition* CampaignMapMission::missionDefinitionInstance() {
    if (!_missionDefinitionInstance && missionDefinitionTemplate) {
        engine::GameObject* copy = engine::Instantiate(&missionDefinitionTemplate->gameObject());
        if (auto* definition = copy ? copy->GetComponent<MissionDefinition>() : nullptr) {
            // The copy is kept before Load runs, so later calls return this one and load nothing
            // again.
            _missionDefinitionInstance = definition;
            definition->Load();
        }
    }
    return _missionDefinitionInstance.get();
}

void CampaignMapMission::OnCreate() {
    // The planet has to be known before the texts are built, as the location line reads its name.
    _planet = gameObject().GetComponentInParent<Planet>(true);
    BuildTexts();
}

void CampaignMapMission::BuildTexts() {
    const std::string templateName = missionDefinitionTemplate ? missionDefinitionTemplate->gameObject().name : "";
    // Set ahead of the definition check, so the tower has its name even when no definition can be
    // made.
    _playerTowerName = MakeTowerName(templateName);
    MissionDefinition* definition = missionDefinitionInstance();
    if (!definition) {
        engine::Log::Error("Component 'CampaignMapMission' field 'missionDefinitionTemplate' is NULL.", &gameObject());
        return;
    }
    const char* br = "\n";
    _missionDescription = std::string("<b>MISSION</b>") + br + definition->title + br + "<b>TIME</b>" + br + "Day " +
                          std::to_string(definition->number) + " - " + MakeMissionTime(templateName) + br +
                          "<b>LOCATION</b>" + br + (_planet ? _planet->planetName() : std::string()) + br +
                          "<b>IDENTIFICATION</b>" + br + _playerTowerName;

    std::string assignments, challenges;
    for (const auto& objective : definition->objectivesSorted) {
        if (!objective) continue;
        std::string& into = objective->optional ? challenges : assignments;
        // The break goes between entries only, so neither list starts or ends with an empty line.
        if (!into.empty()) into += br;
        into += objective->GetOverview();
    }
    _missionObjectives = std::string("<b>ASSIGNMENTS</b>") + br + assignments + br + br + "<b>CHALLENGES</b>" + br +
                         challenges;

    // The heading stands over the rewards only: a mission without one shows no empty heading.
    _missionUnlocks.clear();
    const GameController* controller = GameController::instance.get();
    const MissionUnlocksDetails* details = controller ? controller->missionUnlocksDetails() : nullptr;
    if (!details) {
        if (!definition->gunUnlocks.empty() || !definition->towerUnlocks.empty())
            engine::Log::Warning("CampaignMapMission: no application controller's unlock titles; the rewards are left out.", &gameObject());
        return;
    }
    bool first = true;
    const auto add = [&](const std::string& title) {
        // The heading is written with the first reward, gun or tower, and later ones get just a
        // line break.
        _missionUnlocks += first ? std::string("<b>REWARDS</b>") + br : br;
        _missionUnlocks += title + kRewardSuffix;
        first = false;
    };
    // A type without a title ends the listing: rewards already added stay, and those after it are
    // left out.
    try {
        for (GunType gun : definition->gunUnlocks) add(details->GetGunTypeTitle(gun));
        for (TowerType tower : definition->towerUnlocks) add(details->GetTowerTypeTitle(tower));
    } catch (const std::out_of_range& e) {
        engine::Log::Error(std::string("Mission '") + gameObject().name + "' has a reward outside the titles: " + e.what(),
                           &gameObject());
    }
}

}  // namespace game
