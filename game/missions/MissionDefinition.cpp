/*
 * Applies a mission's gravity, sky and reflection texture to the global engine state, and answers
 * questions about its progress and objectives. OnCreate must run first, since the star count, the
 * boss test and GetObjective all read the list it fills.
 */
#include "game/missions/MissionDefinition.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "game/enemies/Boss.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/shell/GameController.h"
#include "game/shell/PlayerProfile.h"

namespace game {

bool MissionDefinition::lastLevel() const {
    // With 12 scenes in the build list, missions numbered 10 and above are last.
    return number >= engine::SceneManager::sceneCountInBuildSettings() - 2;
}

void MissionDefinition::ApplyWorldProperties() {
    // Set once and then kept as the base for both environments, so applying Moon repeatedly gives
    // (0, -4.905, 0) each time instead of halving again.
    if (!DefaultGravity) DefaultGravity = engine::Vector3(0.0f, -9.81f, 0.0f);
    // The environment is checked when the content loads: only Planet and Moon reach here.
    engine::Physics::SetGravity(environmentType == EnvironmentType::Moon ? *DefaultGravity * 0.5f
                                                                         : *DefaultGravity);
    engine::RenderSettings::SetSky(environmentType == EnvironmentType::Moon ? engine::SkyType::Moon
                                                                            : engine::SkyType::Planet);
    engine::Texture2D* cube = nullptr;
    if (!reflectionProbeTexture.empty()) {
        engine::Result<engine::Texture2D*> loaded = engine::Texture2D::Load(reflectionProbeTexture);
        if (loaded)
            cube = loaded.value();
        else
            engine::Log::Error("MissionDefinition: 'reflectionProbeTexture': " + loaded.error().ToString(),
                               &gameObject());
    }
    // Set even when null, so a mission without a readable texture does not keep the previous
    // one's.
    engine::Shader::SetGlobalTexture("_Cube", cube);
}

void MissionDefinition::RevertWorldProperties() {
    // Gravity is left alone if no mission ever applied its properties; the sky is cleared in
    // either case.
    if (DefaultGravity) engine::Physics::SetGravity(*DefaultGravity);
    engine::RenderSettings::SetSky(engine::SkyType::None);
}

void MissionDefinition::Load() {
    // Reset first, so a missing controller or profile leaves the mission uncompleted rather than
    // keeping an old record.
    model = nullptr;
    if (const GameController* controller = GameController::instance.get();
        controller && controller->playerProfile)
        model = controller->playerProfile->GetMissionStatus(*this);
    completed = model != nullptr;
}

int MissionDefinition::GetStarCount() const {
    // Starts at 1 for the victory itself; two successful optional objectives make 3.
    int stars = 1;
    for (const auto& objective : objectives)
        if (objective && objective->optional && objective->status() == ObjectiveStatus::Success) ++stars;
    return stars;
}

bool MissionDefinition::GetIsBossMission() const {
    const auto* waves = GetObjective<ClearAllWavesObjective>();
    // Guards the back() calls below, which need a non-empty list.
    if (!waves || waves->waves.empty() || waves->waves.back().groups.empty()) return false;
    // A boss in an earlier wave, or in an earlier group of the last wave, does not count.
    for (const auto& appearance : waves->waves.back().groups.back().appearances)
        if (appearance.enemyTemplate && appearance.enemyTemplate->gameObject().GetComponent<Boss>())
            return true;
    return false;
}

void MissionDefinition::OnCreate() {
    objectives.clear();
    for (ObjectiveBase* objective : gameObject().GetComponents<ObjectiveBase>())
        objectives.emplace_back(objective);
    // A sorted copy, because `objectives` must keep component order for evaluation. Equal
    // priorities keep their order: Optional A, Primary B, Primary C becomes B, C, A.
    objectivesSorted = objectives;
    std::stable_sort(objectivesSorted.begin(), objectivesSorted.end(), [](const auto& a, const auto& b) {
        return static_cast<int>(a->priority()) < static_cast<int>(b->priority());
    });
    if (dynamicFogDensityDuringNavigation) engine::RenderSettings::SetFogDensity(fogDensityPreparationView);
}

}  // namespace game
