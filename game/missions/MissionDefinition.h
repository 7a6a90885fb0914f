#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/serialize/Fields.h"
#include "game/combat/GunType.h"
#include "game/combat/TowerType.h"
#include "game/missions/ObjectiveBase.h"

namespace game {

class CampaignMapMissionModel;

enum class EnvironmentType { Planet = 0, Moon = 1 };

inline void DescribeEnum(engine::EnumValues<EnvironmentType>& e) {
    e.Value("Planet", EnvironmentType::Planet).Value("Moon", EnvironmentType::Moon);
}

/// Describes one mission: its identity for the saved progress, its title and number, its
/// scene, its environment and world settings, the guns and towers the player may use, the
/// build points it starts with and what its first completion unlocks. The mission's objective
/// components sit on the same object, in the order they are evaluated.
///
/// The build list is laid out as "Loading", "start_scene", then the missions: the mission
/// numbered at least the scene count minus 2 is the last one.
class MissionDefinition : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MissionDefinition>& f) {
        f.Base<engine::Behaviour>();
        f.Field("uniqueId", &MissionDefinition::uniqueId);
        f.Field("environmentType", &MissionDefinition::environmentType);
        f.Field("allowedGuns", &MissionDefinition::allowedGuns);
        f.Field("unlockedGuns", &MissionDefinition::unlockedGuns);
        f.Field("gunUnlocks", &MissionDefinition::gunUnlocks);
        f.Field("allowedTowers", &MissionDefinition::allowedTowers);
        f.Field("unlockedTowers", &MissionDefinition::unlockedTowers);
        f.Field("towerUnlocks", &MissionDefinition::towerUnlocks);
        f.Field("unlockSprite", &MissionDefinition::unlockSprite);
        f.Field("energyBudget", &MissionDefinition::energyBudget).Min(0);
        f.Field("sceneName", &MissionDefinition::sceneName);
        f.Field("title", &MissionDefinition::title);
        f.Field("number", &MissionDefinition::number);
        f.Field("reflectionProbeTexture", &MissionDefinition::reflectionProbeTexture);
        f.Field("dynamicFogDensityDuringNavigation", &MissionDefinition::dynamicFogDensityDuringNavigation);
        f.Field("navigationAnimationFogDensityCurve", &MissionDefinition::navigationAnimationFogDensityCurve);
        f.Field("fogDensityPreparationView", &MissionDefinition::fogDensityPreparationView).Min(0.0);
        f.Field("fogDensityConflictView", &MissionDefinition::fogDensityConflictView).Min(0.0);
        f.Field("reverseStationListDirection", &MissionDefinition::reverseStationListDirection);
        f.Field("lookupTexture", &MissionDefinition::lookupTexture);
    }

    /// The gravity of a planet mission, set to (0, -9.81, 0) the first time world properties
    /// are applied.
    static inline std::optional<engine::Vector3> DefaultGravity;

    // Editor-set.
    std::string uniqueId;  ///< key of the mission's record in the player profile
    EnvironmentType environmentType = EnvironmentType::Planet;
    GunType allowedGuns = GunType::BasePrimary;  ///< flags
    std::vector<GunType> unlockedGuns;           ///< read by no code
    std::vector<GunType> gunUnlocks;             ///< unlocked by the first completion
    TowerType allowedTowers = TowerType::None;   ///< flags
    std::vector<TowerType> unlockedTowers;       ///< read by no code
    std::vector<TowerType> towerUnlocks;         ///< unlocked by the first completion
    std::string unlockSprite;                    ///< picture of the unlock announcement
    int energyBudget = 0;                        ///< build points at the start
    std::string sceneName;                       ///< a name of the build list
    std::string title;
    int number = 0;
    /// Name of the texture set as the shader-global "_Cube" (assets/textures); empty: none.
    std::string reflectionProbeTexture;
    bool dynamicFogDensityDuringNavigation = false;
    engine::AnimationCurve navigationAnimationFogDensityCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float fogDensityPreparationView = 0.0f;
    float fogDensityConflictView = 0.0f;
    bool reverseStationListDirection = false;
    /// The colour-lookup strip the mission's cameras grade through (a texture name under
    /// assets/textures/, n * n pixels wide and n high); "" grades nothing.
    std::string lookupTexture;

    // Run-time.
    /// The objective components of this object, in component order.
    std::vector<engine::Ref<ObjectiveBase>> objectives;
    /// The same, stably ordered by priority (Primary, Secondary, Optional).
    std::vector<engine::Ref<ObjectiveBase>> objectivesSorted;
    bool completed = false;                          ///< a saved record exists, set by `Load`
    std::shared_ptr<CampaignMapMissionModel> model;  ///< the saved record, set by `Load`

    /// `number` is 0 or less.
    bool firstLevel() const { return number <= 0; }
    /// `number` is at least the number of scenes in the build list minus 2.
    bool lastLevel() const;

    /// Sets the physics gravity for the environment (Planet: the default, Moon: half of it) and
    /// the global "_Cube" texture; a texture that cannot be read is logged and none is set.
    void ApplyWorldProperties();
    /// Sets the physics gravity back to the default, once it was set.
    static void RevertWorldProperties();
    /// Looks up this mission's record in the application controller's player profile.
    void Load();

    /// The first objective (component order) that is a `T`, or null.
    template <typename T>
    T* GetObjective() const {
        for (const auto& objective : objectives)
            if (T* t = dynamic_cast<T*>(objective.get())) return t;
        return nullptr;
    }
    /// Whether `towerType` has no flag outside `allowedTowers` (`None` is always allowed).
    bool IsTowerUnlocked(TowerType towerType) const {
        return (static_cast<int>(towerType) & ~static_cast<int>(allowedTowers)) == 0;
    }
    /// 1 plus the optional objectives that succeeded.
    int GetStarCount() const;
    /// Whether the last group of the wave objective's last wave has a boss (bombers count).
    bool GetIsBossMission() const;

    void OnCreate() override;
};

}  // namespace game
