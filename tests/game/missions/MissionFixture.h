#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/serialize/Content.h"
#include "engine/serialize/TypeRegistry.h"
#include "game/RegisterGame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/camera/CameraNavigator.h"
#include "game/combat/Tower.h"
#include "game/enemies/EnemySpawner.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionDefinition.h"
#include "game/shell/GameController.h"
#include "game/shell/PlayerProfile.h"
#include "game/shell/TimeController.h"
#include "game/shell/foundation/FadeInOut.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/hud/NotificationDisplay.h"
#include "game/ui/menus/MissionStatePresenter.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace test {

/// A fixed-outcome objective whose outcome the test sets.
class ScriptedObjective : public game::ObjectiveBase {
public:
    game::ObjectiveStatus outcome = game::ObjectiveStatus::Unresolved;
    game::ObjectiveStatus Evaluate() override { return outcome; }
    void OnCreate() override {
        stringOptimized = {"0", "/", "1", "Scripted"};
        ObjectiveBase::OnCreate();
    }

protected:
    std::string GetDescription() override { return "Scripted"; }
};

/// An indeterminate objective whose outcome and early status the test sets.
class ScriptedIndeterminate : public game::IndeterminateObjectiveBase {
public:
    game::ObjectiveStatus outcome = game::ObjectiveStatus::Unresolved;
    game::ObjectiveStatus early = game::ObjectiveStatus::Success;
    game::ObjectiveStatus earlyResolvedObjectiveStatus() const override { return early; }
    game::ObjectiveStatus Evaluate() override { return outcome; }
    void OnCreate() override {
        stringOptimized = {"0", "/", "1", "Scripted"};
        ObjectiveBase::OnCreate();
    }

protected:
    std::string GetDescription() override { return "Scripted indeterminate"; }
};

/// A mission built in code: the controller (created first, as the scene file places it), the
/// definition with the objectives a test adds, the preparation canvas with its fade bound to
/// the conflict stage, the conflict canvas, the end panel, the centre notification line, the
/// camera navigator and the player's tower; an application controller holding a profile.
/// Nothing is created until `Start`, so a test adds its objectives first.
class MissionFixture {
public:
    MissionFixture() {
        TempFolder::Write(tmp.assets() / "scenes/build.json",
                          R"({"scenes": ["Loading", "start_scene", "mission_01", "mission_02"]})");
        for (const char* name : {"Loading", "start_scene", "mission_01", "mission_02"})
            TempFolder::Write(tmp.assets() / "scenes" / (std::string(name) + ".scene.json"),
                              R"({"objects": []})");
        game::TimeController::Reset();
        game::MissionDefinition::DefaultGravity.reset();
        // The waves copy their enemies from templates.
        engine::RegisterEngine(types());
        game::RegisterGame(types());

        auto* application = Inactive("GameController")->AddComponent<game::GameController>();
        game::GameController::instance = application;
        profile = std::make_shared<game::PlayerProfile>();
        application->playerProfile = profile;

        controllerObject = Inactive("MissionController");
        controller = controllerObject->AddComponent<game::MissionController>();
        definitionObject = Inactive("MissionDefinition");
        definition = definitionObject->AddComponent<game::MissionDefinition>();
        definition->uniqueId = "mission_01";
        definition->title = "First";
        definition->number = 1;
        controller->missionDefinition = definition;

        auto* stage1 = engine::GameObject::Create("CanvasStage1");
        controller->canvasStage1 = stage1->AddComponent<engine::Canvas>();
        fade = stage1->AddComponent<game::FadeInOut>();
        fade->fadeStatus = game::FadeInOutBase::FadeStatus::FadedIn;
        fade->onFadedOut.AddListener([this] { controller->SetMissionStage2(); });
        controller->canvasStage1FadeInOut = fade;
        controller->canvasStage2 = engine::GameObject::Create("CanvasStage2")->AddComponent<engine::Canvas>();
        auto* missionState = engine::GameObject::Create("CanvasMissionState");
        controller->canvasMissionState = missionState->AddComponent<engine::Canvas>();
        missionState->AddComponent<engine::CanvasScaler>();
        presenter = engine::GameObject::Create("MissionState")->AddComponent<game::MissionStatePresenter>();
        controller->missionStatePresenter = presenter;
        unspentBuildPoints._text = "Build points left";
        notificationAssets._unspentBuildPoints = &unspentBuildPoints;
        notificationAssets._airborneEnemyInbound = &airborneEnemyInbound;
        auto* line = engine::GameObject::Create("Notifications");
        line->AddComponent<engine::TextLabel>();
        notifications = line->AddComponent<game::NotificationDisplay>();
        notifications->_notifications = &notificationAssets;
        controller->notificationDisplayCenter = notifications;
        navigator = engine::GameObject::Create("CameraNavigator")->AddComponent<game::CameraNavigator>();
        tower = engine::GameObject::Create("PlayerTower")->AddComponent<game::Tower>();
        controller->playerTower = tower;
    }
    ~MissionFixture() { game::TimeController::Reset(); }

    engine::TypeRegistry& types() { return engine::Content::Of(tw.world()).types(); }

    template <typename T>
    T& Add() {
        return *definitionObject->AddComponent<T>();
    }
    /// A wave objective of `waves` waves, each of one group without appearances (which the
    /// preview reports: such a group has no path to show).
    game::ClearAllWavesObjective& AddWaves(int waves) {
        tw.log().ExpectError("There are no appearances in the group.");
        auto& objective = Add<game::ClearAllWavesObjective>();
        objective.waves.resize(static_cast<size_t>(waves));
        for (auto& wave : objective.waves) wave.groups.resize(1);
        return objective;
    }

    /// An enemy spawner at `position` facing `rotation`, created with the scene after the
    /// controller (it makes its marker from the controller's template).
    game::EnemySpawner* AddSpawner(const char* name, const engine::Vector3& position,
                                   const engine::Quaternion& rotation = engine::Quaternion(1, 0, 0, 0)) {
        if (!controller->enemySpawnerVisualizerTemplate) {
            engine::GameObject* marker = Inactive("SpawnerMarker");
            controller->enemySpawnerVisualizerTemplate = marker;
        }
        engine::GameObject* object = AddSceneObject(name);
        object->transform().SetPositionAndRotation(position, rotation);
        return object->AddComponent<game::EnemySpawner>();
    }
    /// An object of the scene, created with it after the controller (by `Start`).
    engine::GameObject* AddSceneObject(const char* name) {
        engine::GameObject* object = Inactive(name);
        _afterController.push_back(object);
        return object;
    }

    /// Creates the controller, then the spawners, the definition and its objectives, and runs
    /// the first frame.
    void Start() {
        controllerObject->SetActive(true);
        for (engine::GameObject* object : _afterController) object->SetActive(true);
        definitionObject->SetActive(true);
        tw.Frame();
    }
    void Seconds(double seconds) { tw.Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    TempFolder tmp;  // first: the build list and the data folder live in it
    game::Notification unspentBuildPoints, airborneEnemyInbound;  // outlive the world
    game::Notifications notificationAssets;
    TestWorld tw;
    std::shared_ptr<game::PlayerProfile> profile;
    engine::GameObject* controllerObject = nullptr;
    game::MissionController* controller = nullptr;
    engine::GameObject* definitionObject = nullptr;
    game::MissionDefinition* definition = nullptr;
    game::FadeInOut* fade = nullptr;
    game::MissionStatePresenter* presenter = nullptr;
    game::NotificationDisplay* notifications = nullptr;
    game::CameraNavigator* navigator = nullptr;
    game::Tower* tower = nullptr;

private:
    std::vector<engine::GameObject*> _afterController;
    static engine::GameObject* Inactive(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        return object;
    }
};

}  // namespace test
