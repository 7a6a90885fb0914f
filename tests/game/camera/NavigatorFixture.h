#pragma once

#include <memory>

#include "engine/RegisterEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Content.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/RegisterGame.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/CameraOwner.h"
#include "game/camera/CameraShaker.h"
#include "game/camera/CameraZoomWithLevels.h"
#include "game/camera/GunnerCamera.h"
#include "game/camera/SplineController.h"
#include "game/camera/TouchPanCameraScript.h"
#include "game/combat/SpawnBeacon.h"
#include "game/combat/TVMissile.h"
#include "game/combat/Tower.h"
#include "game/combat/TowerSpawner.h"
#include "game/controls/VirtualJoystick.h"
#include "game/fx/Uber.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionDefinition.h"
#include "game/shell/TimeController.h"
#include "game/shell/foundation/AggregatorFloat.h"
#include "game/shell/foundation/FadeInOutAudioSource.h"
#include "game/shell/foundation/FadeInOutScreenSpace.h"
#include "game/ui/hud/GunnerCameraGui.h"
#include "game/ui/hud/ObjectivesOverview.h"
#include "tests/support/TestWorld.h"

namespace test {

/// A camera missile that was never fired: it neither steers nor falls, so a test can turn and
/// place it by hand.
inline game::TVMissile* UnlaunchedMissile(const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    return object->AddComponent<game::TVMissile>();
}

/// A mission scene built in code around a real camera navigator: the mission controller with its
/// definition (two waves of one empty group, the first naming a rail station), the conflict
/// canvas, the joystick, the objectives panel, a tower spawner with one build point, the
/// player's tower with its camera mount, the transitions' overlay, a global shaker and the
/// strategic rig (panner; navigator with the wind fade; navigation camera), with the gunner
/// camera (levels 1x, 2x, 4x, a post effect) and the gunner display as templates.
/// Nothing is created until `Start`, so a test sets the navigator's values first.
class NavigatorFixture {
public:
    using ZoomLevel = game::CameraZoomWithLevels::ZoomLevel;

    /// `navigatorOnRig`: the navigator and its wind sit on the rig object itself.
    explicit NavigatorFixture(bool navigatorOnRig = false) {
        game::TimeController::Reset();
        // The templates are copied by their registered fields.
        engine::RegisterEngine(engine::Content::Of(tw.world()).types());
        game::RegisterGame(engine::Content::Of(tw.world()).types());
        engine::RenderSettings::SetFogDensity(0.25f);

        controllerObject = Inactive("MissionController");
        controller = controllerObject->AddComponent<game::MissionController>();
        controllerObject->AddComponent<game::ObjectivesOverview>();
        definitionObject = Inactive("MissionDefinition");
        definition = definitionObject->AddComponent<game::MissionDefinition>();
        definition->uniqueId = "camera_test";
        definition->number = 2;  // no tutorial
        controller->missionDefinition = definition;
        // Groups without enemies: previewing them is a logged set-up error.
        tw.log().ExpectError("There are no appearances in the group.");
        waves = definitionObject->AddComponent<game::ClearAllWavesObjective>();
        waves->waves.resize(2);
        for (auto& wave : waves->waves) wave.groups.resize(1);
        station = engine::GameObject::Create("Station")->AddComponent<game::SplineStop>();
        waves->waves[0].splineControllerMoveTo = station;
        waves->waves[1].splineControllerMoveTo = station;

        controller->canvasStage2 = engine::GameObject::Create("CanvasStage2")->AddComponent<engine::Canvas>();
        joystick = engine::GameObject::Create("Joystick")->AddComponent<game::VirtualJoystick>();
        controller->joystick = joystick;
        auto* spawnerObject = Inactive("TowerSpawner");
        engine::GameObject* beacon = engine::GameObject::Create("BuildPoint");
        beacon->transform().SetParent(&spawnerObject->transform());
        beacon->AddComponent<game::SpawnBeacon>();
        spawner = spawnerObject->AddComponent<game::TowerSpawner>();
        spawner->spawnersRoot = spawnerObject;

        towerObject = Inactive("PlayerTower");
        towerObject->transform().SetPosition({10, 5, 30});
        tower = towerObject->AddComponent<game::Tower>();
        tower->isPlayable = true;
        engine::GameObject* mountObject = engine::GameObject::Create("Mount");
        mountObject->transform().SetParent(&towerObject->transform());
        mountObject->transform().SetLocalPosition({0, 2, 0});
        mountObject->transform().SetLocalRotation(engine::Euler(5, 40, 0));
        mount = mountObject->AddComponent<game::CameraOwner>();
        controller->playerTower = tower;

        overlay = Inactive("Overlay")->AddComponent<game::FadeInOutScreenSpace>();
        globalShaker = Inactive("GlobalShaker")->AddComponent<game::CameraShaker>();

        // Templates stay inactive: a copy of one is inactive too, as the gunner camera must be.
        engine::GameObject* gunnerTemplate = Inactive("GunnerCameraTemplate");
        gunnerTemplate->AddComponent<engine::Camera>();
        gunnerTemplate->AddComponent<game::Uber>()->vignettePower = 0.5f;
        auto* aggregator = gunnerTemplate->AddComponent<game::AggregatorFloat>();
        gunnerTemplate->AddComponent<game::GunnerCamera>()->_gfxOnShotAggregator = aggregator;
        auto* zoom = gunnerTemplate->AddComponent<game::CameraZoomWithLevels>();
        for (size_t i = 0; i < zoom->zoomLevels.size(); ++i)
            zoom->zoomLevels[i].towerRotationSpeed = 1.0f - 0.25f * static_cast<float>(i);
        engine::GameObject* guiTemplate = Inactive("GunnerDisplayTemplate");
        guiTemplate->AddComponent<engine::Canvas>();
        auto* gui = guiTemplate->AddComponent<game::GunnerCameraGui>();
        engine::GameObject* zoomButton = engine::GameObject::Create("ZoomButton");
        zoomButton->transform().SetParent(&guiTemplate->transform());
        gui->_zoomButton = zoomButton->AddComponent<engine::Button>();
        engine::GameObject* label = engine::GameObject::Create("Label");
        label->transform().SetParent(&zoomButton->transform());
        label->AddComponent<engine::TextLabel>();
        engine::GameObject* fire = engine::GameObject::Create("PrimaryAbilityButton");
        fire->transform().SetParent(&guiTemplate->transform());
        fire->AddComponent<engine::Image>();
        gui->primaryAbilityButton = fire->AddComponent<game::AbilityButton>();

        rig = Inactive("Rig");
        rig->transform().SetPosition({0, 50, -40});
        rig->transform().SetRotation(engine::Euler(45, 0, 0));
        panner = rig->AddComponent<game::TouchPanCameraScript>();
        // A wide drawn ground, so the panner has bounds and the rig stays where it is put.
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->transform().SetLocalScale({2000, 1, 2000});
        ground->AddComponent<engine::MeshFilter>()->sharedMesh = cube.get();
        ground->AddComponent<engine::MeshRenderer>();
        panner->terrainRootObjectForBoundsTest = ground;
        if (navigatorOnRig) {
            navigatorObject = rig;
        } else {
            navigatorObject = engine::GameObject::Create("CameraNavigator");
            navigatorObject->transform().SetParent(&rig->transform(), false);
        }
        navigatorObject->AddComponent<engine::AudioSource>();
        wind = navigatorObject->AddComponent<game::FadeInOutAudioSource>();
        navigator = navigatorObject->AddComponent<game::CameraNavigator>();
        navigator->attachableCameraTemplate = gunnerTemplate->GetComponent<game::GunnerCamera>();
        navigator->gunnerCameraGuiTemplate = gui;
        navigator->fadeInOutScreenSpace = overlay;
        navigator->duration = 1.5f;
        navigator->navigationScreenSpaceEffectThreshold = 0.9f;
        engine::GameObject* missileCameraTemplate = Inactive("MissileCameraTemplate");
        missileCameraTemplate->AddComponent<engine::Camera>();
        auto* missileCamera = missileCameraTemplate->AddComponent<game::TVMissileCamera>();
        navigator->tvMissileCameraTemplate = missileCamera;
        engine::GameObject* movementShake = engine::GameObject::Create("MovementShake");
        movementShake->transform().SetParent(&missileCameraTemplate->transform());
        missileMovementShake._loop = true;
        auto* movementSource = movementShake->AddComponent<game::CameraShakeSource>();
        movementSource->_configuration = &missileMovementShake;
        missileCamera->_movementCameraShakeSource = movementSource;
        navigator->tvMissileCameraGuiTemplate =
            Inactive("MissileDisplayTemplate")->AddComponent<engine::Canvas>();
        navigator->tvMissileOcclusionBoxTemplate =
            Inactive("FlightBoxTemplate")->AddComponent<game::TVMissileOcclusionBox>();
        // The tower's rail: a straight line with the waves' station half way along it.
        engine::GameObject* rail = Inactive("Rail");
        auto* line = rail->AddComponent<engine::Spline>();
        line->points = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}};
        station->transform().SetParent(&rail->transform());
        station->SetSpline(line);
        station->SetSplineT(0.5f);
        station->SetSplinePoint({15, 0, 0});
        auto* mover = rail->AddComponent<game::SplineController>();
        mover->SetSpline(line);
        mover->SetSplineStopsRoot(&rail->transform());
        navigator->SetSplineController(mover);
        engine::GameObject* cameraObject = engine::GameObject::Create("NavigationCamera");
        cameraObject->transform().SetParent(&navigatorObject->transform(), false);
        navigationCamera = cameraObject->AddComponent<engine::Camera>();
    }
    ~NavigatorFixture() {
        game::TimeController::Reset();
        engine::Time::SetTimeScale(1.0f);
    }

    /// Creates the mission in scene order and runs its first frame.
    void Start() {
        for (engine::GameObject* o : {controllerObject, definitionObject, &spawner->gameObject(),
                                      &navigator->splineController()->gameObject(), towerObject,
                                      &overlay->gameObject(), &globalShaker->gameObject(), rig})
            o->SetActive(true);
        tw.Frame();
    }
    void Seconds(double seconds) { tw.Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    game::GunnerCamera* gunner() const { return navigator->gunnerCameraInstance(); }
    game::CameraZoomWithLevels* zoom() const { return gunner()->cameraZoomWithLevels(); }
    engine::Camera* gunnerCamera() const { return gunner()->camera(); }
    std::string zoomLabel() const { return navigator->gunnerCameraGuiInstance()->zoomButtonRichText()->text; }
    /// Goes into the gunner view and lets the glide finish.
    void EnterGunnerView() {
        navigator->Navigate(nullptr, tower);
        Seconds(navigator->duration + 0.2);
    }

    game::CameraShakeConfiguration missileMovementShake;  // first: the world's objects refer to it
    TestWorld tw;
    std::unique_ptr<engine::Mesh> cube = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
    engine::GameObject* controllerObject = nullptr;
    game::MissionController* controller = nullptr;
    engine::GameObject* definitionObject = nullptr;
    game::MissionDefinition* definition = nullptr;
    game::ClearAllWavesObjective* waves = nullptr;
    game::SplineStop* station = nullptr;
    game::VirtualJoystick* joystick = nullptr;
    game::TowerSpawner* spawner = nullptr;
    engine::GameObject* towerObject = nullptr;
    game::Tower* tower = nullptr;
    game::CameraOwner* mount = nullptr;
    game::FadeInOutScreenSpace* overlay = nullptr;
    game::CameraShaker* globalShaker = nullptr;
    engine::GameObject* rig = nullptr;
    game::TouchPanCameraScript* panner = nullptr;
    engine::GameObject* navigatorObject = nullptr;
    game::FadeInOutAudioSource* wind = nullptr;
    game::CameraNavigator* navigator = nullptr;
    engine::Camera* navigationCamera = nullptr;

private:
    static engine::GameObject* Inactive(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        return object;
    }
};

}  // namespace test
