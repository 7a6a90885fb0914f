#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/camera/TouchPanCameraScript.h"
#include "game/combat/SpawnBeacon.h"
#include "game/combat/Tower.h"
#include "game/combat/TowerSpawner.h"
#include "game/combat/TowerSpawnerDeployBox.h"
#include "game/combat/TowerSpawnerIndicator.h"
#include "game/combat/TowerSpawnerMenu.h"
#include "game/controls/JoystickController.h"
#include "game/enemies/IFadeOut.h"
#include "game/missions/MissionDefinition.h"
#include "tests/game/combat/CombatRange.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace test {

/// A fade-out that only notes when it was started.
class NotedFadeOut : public engine::Behaviour, public IFadeOut {
public:
    float startedAt = -1.0f;
    engine::GameObject& sceneObject() override { return gameObject(); }
    void SetRenderer(engine::Renderer*) override {}
    const std::vector<StandardShaderPropertyAccessor*>& standardShaderPropertyAccessors() const override {
        return _none;
    }
    bool fadedOut() const override { return false; }
    void SetBurnTintEnabled(bool) override {}
    void StartFading() override {
        if (startedAt < 0.0f) startedAt = engine::Time::time();
    }
    void OnModuleKilled(IModule&) override {}

private:
    std::vector<StandardShaderPropertyAccessor*> _none;
};

}  // namespace test

namespace {

/// A spawner 30 units up over a terrain block (top at y 0) with two build points, a deploy box
/// (one kinematic piece, a noted fade-out) and towers of the four types.
struct Deployment : ::testing::Test, test::CombatRange {
    Deployment() {
        cw.types().Register<test::NotedFadeOut>("NotedFadeOut");
        terrain = Box("Terrain", {0, -5, 0}, Vector3(200, 1, 200), "Terrain");
        terrain->transform().SetLocalScale(Vector3(1, 10, 1));  // the terrain bounds: 10 high
        terrain->AddComponent<engine::MeshFilter>()->sharedMesh = Asset<engine::Mesh>("Cube");
        terrain->AddComponent<engine::MeshRenderer>();
        cw.Write("templates/Box.json", R"({"name": "Box", "components": [{"type": "TowerSpawnerDeployBox"},
            {"type": "NotedFadeOut"}], "children": [{"name": "Lid", "components": [
            {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]}]})");
        for (const char* type : {"Cannon", "Gauss", "Freeze", "Mortar"})
            cw.Write(std::string("templates/") + type + "Tower.json", std::string(R"({"name": ")") + type +
                         R"(Tower", "components": [{"type": "Tower", "towerType": ")" + type + R"(", "cost": )" +
                         (std::string(type) == "Gauss" ? "2" : "1") + "}]}");
        GameObject* points = GameObject::Create("BuildPoints");
        for (int i = 0; i < 2; ++i) {
            GameObject* p = GameObject::Create("BuildPoint" + std::to_string(i));
            p->transform().SetParent(&points->transform(), false);
            p->transform().SetPosition({20.0f * i, 2, 10});
            p->transform().SetRotation(engine::Euler(0, 30.0f + 10 * i, 0));
            beacons.push_back(p->AddComponent<SpawnBeacon>());
        }
        this->points = points;
        MakeSpawner(nullptr);
        mission->remainingEnergyBudget = 3;
        Frame();
    }
    /// The spawner 30 units up, with the build menu given: on the strategic rig, or on an object
    /// of its own beside a rig carrying the panner.
    void MakeSpawner(RadialMenu* menu, bool onRig = true) {
        if (spawner) {
            engine::Destroy(&spawner->gameObject());
            if (&panner->gameObject() != &spawner->gameObject()) engine::Destroy(&panner->gameObject());
            Frame();
        }
        GameObject* rig = GameObject::Create("Rig");
        rig->SetActive(false);
        rig->transform().SetPosition({0, 30, 0});
        panner = rig->AddComponent<TouchPanCameraScript>();
        panner->terrainRootObjectForBoundsTest = terrain;
        GameObject* own = onRig ? rig : GameObject::Create("TowerSpawner");
        if (!onRig) {
            own->SetActive(false);
            own->transform().SetPosition({0, 30, 0});
        }
        spawner = own->AddComponent<TowerSpawner>();
        spawner->spawnersRoot = points;
        spawner->radialMenu = menu;
        spawner->deployBoxTemplate = Template("Box")->GetComponent<TowerSpawnerDeployBox>();
        rig->SetActive(true);
        own->SetActive(true);
    }
    Tower* TowerTemplate(const char* type) { return Template(std::string(type) + "Tower")->GetComponent<Tower>(); }
    std::vector<TowerSpawnerDeployBox*> Boxes() {
        std::vector<TowerSpawnerDeployBox*> all;
        for (auto* box : engine::FindObjectsOfType<TowerSpawnerDeployBox>()) all.push_back(box);
        return all;
    }

    GameObject* terrain = nullptr;
    GameObject* points = nullptr;
    TowerSpawner* spawner = nullptr;
    TouchPanCameraScript* panner = nullptr;
    std::vector<SpawnBeacon*> beacons;
};

// Points are spent once, never below 0, and only when everything the buy needs is there.
TEST_F(Deployment, BuildPointsAreSpentOnceAndOnlyForACompleteBuy) {
    struct Case {
        const char* what;
        int points;
        const char* tower;  // nullptr: no template
        bool usedPoint, withBox, bought;
    };
    for (const Case c : {Case{"cost 1 of 1", 1, "Cannon", false, true, true},
                         Case{"cost 2 of 1", 1, "Gauss", false, true, false},
                         Case{"cost 2 of 2", 2, "Gauss", false, true, true},
                         Case{"a used point", 3, "Cannon", true, true, false},
                         Case{"no tower template", 3, nullptr, false, true, false},
                         Case{"no deploy box", 3, "Cannon", false, false, false}}) {
        SCOPED_TRACE(c.what);
        SpawnBeacon* beacon = beacons[0];
        beacon->gameObject().SetActive(true);
        beacon->SetIsAvailable(!c.usedPoint);
        auto box = spawner->deployBoxTemplate;
        if (!c.withBox) spawner->deployBoxTemplate = nullptr;
        mission->remainingEnergyBudget = c.points;
        const size_t boxes = Boxes().size();
        spawner->Spawn(beacon, c.tower ? TowerTemplate(c.tower) : nullptr);
        spawner->deployBoxTemplate = box;
        const int cost = c.tower ? TowerTemplate(c.tower)->cost : 0;
        EXPECT_EQ(mission->remainingEnergyBudget, c.bought ? c.points - cost : c.points);
        EXPECT_EQ(Boxes().size(), boxes + (c.bought ? 1 : 0));
        EXPECT_EQ(beacon->isAvailable(), !c.usedPoint && !c.bought);
        if (c.bought) {
            spawner->Spawn(beacon, TowerTemplate("Cannon"));  // the same point again
            EXPECT_EQ(mission->remainingEnergyBudget, c.points - cost) << "spent once";
        }
        // A box lost before it lands gives nothing back.
        for (auto* b : Boxes()) engine::Destroy(&b->gameObject());
        Frame();
        EXPECT_EQ(mission->remainingEnergyBudget, c.bought ? c.points - cost : c.points);
        beacon->SetIsAvailable(true);
    }
}

// With the defaults the box hangs 1 s and descends 3 s: the tower stands at the ground under the
// point with the point's yaw at 4 s; the box bursts at 5 s and dissolves at 11 s.
TEST_F(Deployment, TheDeployBoxLandsTheTowerOnTheGroundThenBurstsAndDissolves) {
    const float bought = engine::Time::time();
    spawner->Spawn(beacons[1], TowerTemplate("Cannon"));
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    TowerSpawnerDeployBox* box = boxes[0];
    auto* lid = box->transform().Find("Lid")->gameObject().GetComponent<engine::Rigidbody>();
    auto* fade = box->gameObject().GetComponent<test::NotedFadeOut>();
    float landedAt = -1.0f, burstAt = -1.0f;
    for (int frame = 0; frame < 12 * 60 && fade->startedAt < 0.0f; ++frame) {
        Frame();
        if (landedAt < 0.0f && box->tower()) landedAt = engine::Time::time() - bought;
        if (burstAt < 0.0f && !lid->isKinematic()) burstAt = engine::Time::time() - bought;
    }
    EXPECT_NEAR(landedAt, 4.0f, 0.05f);
    EXPECT_NEAR(burstAt, 5.0f, 0.05f);
    EXPECT_NEAR(fade->startedAt - bought, 11.0f, 0.05f);
    ASSERT_TRUE(box->tower());
    const engine::Transform& tower = box->tower()->transform();
    EXPECT_NEAR(tower.position().x, 20.0f, 1e-3f);
    EXPECT_NEAR(tower.position().y, 0.0f, 1e-3f) << "on the ground hit, not above it";
    EXPECT_NEAR(engine::EulerAngles(tower.rotation()).y, 40.0f, 0.01f);
}

// A spawner apart from the strategic rig reaches the rig's panner: its terrain bounds give the
// ground ray, the build menu switches panning off and on, and a menu shutting while the spawner
// is off (the gunner view, the mission's end) leaves panning off.
TEST_F(Deployment, ASpawnerApartFromTheRigUsesTheRigsPanner) {
    MakeSpawner(nullptr, false);
    Frame();
    ASSERT_NE(&spawner->gameObject(), &panner->gameObject());
    spawner->Spawn(beacons[0], TowerTemplate("Cannon"));
    Frames(5 * 60);
    ASSERT_EQ(Boxes().size(), 1u);
    ASSERT_TRUE(Boxes()[0]->tower());
    EXPECT_NEAR(Boxes()[0]->tower()->transform().position().y, 0.0f, 1e-3f)
        << "on the ground 2 below the point, not at the point's height";

    spawner->ShowRadialMenu(*beacons[1]);
    EXPECT_FALSE(panner->enabled());
    spawner->HideRadialMenu();
    EXPECT_TRUE(panner->enabled());
    spawner->ShowRadialMenu(*beacons[1]);
    spawner->SetEnabled(false);
    spawner->HideRadialMenu();
    EXPECT_FALSE(panner->enabled());
}

TEST_F(Deployment, WithoutGroundTheTowerLandsAtThePointsHeight) {
    engine::Destroy(terrain);
    Frame();
    spawner->Spawn(beacons[0], TowerTemplate("Cannon"));
    Frames(5 * 60);
    ASSERT_EQ(Boxes().size(), 1u);
    ASSERT_TRUE(Boxes()[0]->tower());
    EXPECT_NEAR(Boxes()[0]->tower()->transform().position().y, 2.0f, 1e-3f);
}

// A used point stops its effects at once, fades out and is deactivated only once its hide effect
// has ended (or at the end of the fade without one); the spawner re-shows only available points.
TEST_F(Deployment, AUsedPointFadesOutAfterItsHideEffectAndStaysHidden) {
    GameObject* fx = GameObject::Create("HideFx");
    fx->SetActive(false);
    fx->transform().SetParent(&beacons[0]->transform(), false);
    auto* hide = fx->AddComponent<engine::ParticleSystem>();
    hide->main.loop = false;
    hide->main.duration = 2.0f;
    hide->main.startLifetime = 0.1f;
    beacons[0]->OnHideFX = hide;
    beacons[0]->SetIsAvailable(false);
    beacons[1]->SetIsAvailable(false);  // without a hide effect
    Frames(70);  // past the 1 s fade
    EXPECT_TRUE(beacons[0]->gameObject().activeSelf()) << "the hide effect still plays";
    EXPECT_FALSE(beacons[1]->gameObject().activeSelf());
    Frames(120);
    EXPECT_FALSE(beacons[0]->gameObject().activeSelf());
    beacons[1]->SetIsAvailable(true);
    spawner->SetEnabled(false);
    spawner->SetEnabled(true);
    EXPECT_FALSE(beacons[0]->gameObject().activeSelf());
    EXPECT_TRUE(beacons[1]->gameObject().activeSelf());
}

/// The build menu: four items in the grid (Cannon, Gauss; Freeze, Mortar) under an inactive canvas,
/// an event system, and the spawner's menu set to it.
struct Menu : Deployment {
    Menu() {
        GameObject* events = GameObject::Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        GameObject* canvas = GameObject::Create("BuildMenu");
        canvas->SetActive(false);
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        menu = canvas->AddComponent<TowerSpawnerMenu>();
        for (const char* type : {"Cannon", "Gauss", "Freeze", "Mortar"}) {
            GameObject* item = GameObject::Create(type);
            item->transform().SetParent(&canvas->transform(), false);
            item->AddComponent<engine::RectTransform>();
            item->AddComponent<engine::Image>();
            item->AddComponent<engine::Button>();
            auto* radialItem = item->AddComponent<RadialMenuItem>();
            radialItem->towerTemplate = TowerTemplate(type);
            items.push_back(radialItem);
        }
        menu->_buttonCannonTower = items[0];
        menu->_buttonGaussTower = items[1];
        menu->_buttonFreezeTower = items[2];
        menu->_buttonMortarTower = items[3];
        menu->_defaultButton = items[0];
        MakeSpawner(menu);
        menu->onItemClick.AddListener([this](RadialMenuItem* item) { clicks.push_back(item); });
        mission->missionDefinition->allowedTowers = TowerType::Cannon | TowerType::Gauss | TowerType::Freeze |
                                                     TowerType::Mortar;
    }
    void Press(RadialMenuItem* item) { item->button()->Press(); }

    TowerSpawnerMenu* menu = nullptr;
    std::vector<RadialMenuItem*> items;
    std::vector<RadialMenuItem*> clicks;
};

TEST_F(Menu, AnItemIsAvailableAtExactlyItsCostAndABuyNeedsTheSelectionFirst) {
    mission->remainingEnergyBudget = 1;  // Gauss costs 2
    spawner->ShowRadialMenu(*beacons[0]);
    Frame();
    EXPECT_TRUE(items[0]->isAvailable());
    EXPECT_FALSE(items[1]->isAvailable());
    EXPECT_FALSE(items[1]->button()->IsInteractable());
    EXPECT_EQ(menu->selectedMenuItem(), items[0]) << "the default button";
    Press(items[2]);
    EXPECT_TRUE(clicks.empty()) << "a first press only selects";
    EXPECT_EQ(menu->selectedMenuItem(), items[2]);
    Press(items[2]);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], items[2]);
    EXPECT_EQ(mission->remainingEnergyBudget, 0) << "the spawner built it";
    EXPECT_FALSE(menu->gameObject().activeSelf()) << "and closed the menu";

    mission->remainingEnergyBudget = 2;
    spawner->ShowRadialMenu(*beacons[1]);
    Frame();
    EXPECT_TRUE(items[1]->isAvailable());
    EXPECT_EQ(menu->selectedMenuItem(), items[2]) << "the selection survives closing";
}

// Points reaching 0 turn every marker's button off in that frame.
TEST_F(Menu, MarkersTurnOffInTheFrameThePointsReachZero) {
    GameObject* marker = GameObject::Create("Marker");
    GameObject* button = GameObject::Create("Build");
    button->transform().SetParent(&marker->transform(), false);
    button->AddComponent<engine::RectTransform>();
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    auto* indicator = marker->AddComponent<TowerSpawnerIndicator>();
    mission->remainingEnergyBudget = 1;
    Frame();
    EXPECT_TRUE(indicator->button()->interactable);
    spawner->Spawn(beacons[0], TowerTemplate("Cannon"));
    Frame();
    EXPECT_FALSE(indicator->button()->interactable);
    cw.tw().log().ExpectError("Insufficient build points.");
    spawner->ShowRadialMenu(*beacons[1]);
    EXPECT_FALSE(menu->gameObject().activeSelf());
}

// With a controller: right on Cannon gives Gauss, down on Gauss gives Mortar, a move onto a
// button that is off does nothing, a held axis moves once.
TEST_F(Menu, AControllerMovesTheSelectionOnTheGridOncePerPress) {
    auto& input = engine::InputSystem::Of(cw.tw().world());
    input.Push(engine::InputEvent::ControllerConnect(0, "pad"));
    JoystickController::SetBlockControllerControls(false);  // the player chose the controller
    mission->remainingEnergyBudget = 1;  // Gauss is off
    spawner->ShowRadialMenu(*beacons[0]);
    Frame();
    auto axis = [&](const char* name, float value) {
        input.Push(engine::InputEvent::ControllerAxis(0, name, value));
        Frames(3);
    };
    axis("leftx", 1.0f);
    EXPECT_EQ(menu->selectedMenuItem(), items[0]) << "Gauss is not interactable";
    axis("leftx", 0.0f);
    axis("lefty", 1.0f);  // down (SDL's y grows downwards)
    EXPECT_EQ(menu->selectedMenuItem(), items[2]) << "Cannon to Freeze";
    axis("lefty", 0.0f);
    axis("leftx", 1.0f);
    EXPECT_EQ(menu->selectedMenuItem(), items[3]) << "Freeze to Mortar";
    Frames(30);
    EXPECT_EQ(menu->selectedMenuItem(), items[3]) << "held: no repeat";
    axis("leftx", 0.0f);
    axis("lefty", -1.0f);
    EXPECT_EQ(menu->selectedMenuItem(), items[3]) << "Gauss, above Mortar, is off";
    JoystickController::ResetStaticState();
}

}  // namespace
