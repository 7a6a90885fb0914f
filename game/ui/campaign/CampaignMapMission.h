#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/math/Types.h"
#include "engine/serialize/Fields.h"
#include "game/missions/MissionDefinition.h"

namespace game {

class Planet;

/// A mission's entry on the campaign map: its definition (a live copy of the definition
/// template, made in the map scene on first use and loaded from the player profile), its lock
/// flag, its place on the planet and the texts of its overview, built once when the entry is
/// created.
///
/// The tower name and the mission time are drawn from the engine's random generator seeded
/// with the FNV-1a hash of the template object's name, so a mission reads the same on every
/// run; the generator's state is saved before and restored after, so the map leaves every
/// other draw as it was.
class CampaignMapMission : public engine::Behaviour {
public:
    static constexpr std::string_view UpperCaseLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr std::string_view LowerCaseLetters = "abcdefghijklmnopqrstuvwxyz";
    static constexpr std::string_view Digits = "0123456789";
    static constexpr std::string_view PlayerTowerNameTemplate = "X12-d640.22";

    static void Describe(engine::Fields<CampaignMapMission>& f) {
        f.Base<engine::Behaviour>();
        f.Field("missionDefinitionTemplate", &CampaignMapMission::missionDefinitionTemplate);
        f.Field("thumbnail", &CampaignMapMission::thumbnail);
        f.Field("planetPosition", &CampaignMapMission::planetPosition);
    }

    // Editor-set.
    engine::Ref<MissionDefinition> missionDefinitionTemplate;
    std::string thumbnail;  ///< picture of the overview (assets/textures); empty: none
    engine::Vector2 planetPosition{0.0f, 0.0f};  ///< in the planet's local space

    /// The live definition, made on first use (null without a template).
    MissionDefinition* missionDefinitionInstance();
    Planet* planet() const { return _planet.get(); }
    bool isLocked() const { return _isLocked; }
    void SetIsLocked(bool value) { _isLocked = value; }
    const std::string& playerTowerName() const { return _playerTowerName; }
    const std::string& missionDescription() const { return _missionDescription; }
    const std::string& missionObjectives() const { return _missionObjectives; }
    const std::string& missionUnlocks() const { return _missionUnlocks; }

    /// The 32-bit FNV-1a hash of `text`.
    static uint32_t Fnv1a(std::string_view text);
    /// The tower name of a template named `name`, drawn as above ("" for an empty name).
    static std::string MakeTowerName(std::string_view name);
    /// The time of day ("HH:mm", 07:00 to 15:59) of a template named `name`.
    static std::string MakeMissionTime(std::string_view name);

    void OnCreate() override;

private:
    void BuildTexts();

    engine::Ref<Planet> _planet;
    engine::Ref<MissionDefinition> _missionDefinitionInstance;
    bool _isLocked = false;
    std::string _playerTowerName;
    std::string _missionDescription;
    std::string _missionObjectives;
    std::string _missionUnlocks;
};

}  // namespace game
