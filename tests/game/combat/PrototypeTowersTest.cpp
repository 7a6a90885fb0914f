/*
 * Checks the turret's static geometry helpers on plain vectors first, then the turret, the orbital
 * spawner and the gravity source as live components in a loaded scene. The fixture fills a content
 * folder with the project's assets plus a test scene and shot template, and registers the engine
 * and game types. A scene test calls Load before it looks anything up, advances the world in
 * frames counted at 60 to the second, and reads the outcome from the log, transforms, rigid bodies
 * or popup state. Anything a test changes in the scene file must be written before Load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/gui/Gui.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/RegisterGame.h"
#include "game/camera/CameraNavigator.h"
#include "game/combat/GravitySource.h"
#include "game/combat/OrbitalTowerSpawner.h"
#include "game/combat/TowerBase.h"
#include "game/shell/TimeController.h"
#include "tests/support/ContentWorld.h"

using engine::GameObject;
using engine::Vector3;
using game::TowerBase;

namespace {

constexpr float kEps = 1e-4f;

TEST(TowerBaseGeometry, LinePlaneIntersection) {
    struct Case {
        const char* name;
        Vector3 linePoint, lineVec, normal, planePoint;
        bool hits;
        Vector3 expected;
    };
    // The line runs both ways from its point, so a negative distance is still a hit: from (0, 0,
    // 1) along (0, 0, 2), the plane z = -3 is met at t = -2. The direction need not have unit
    // length either: from y = 7 along -20, the plane y = 2 is met at t = 0.25. A line within the
    // plane counts as parallel, not as a hit.
    const Case cases[] = {
        {"vertical line onto the ground", {3, 7, -2}, {0, 1, 0}, {0, 1, 0}, {0, 0, 0}, true, {3, 0, -2}},
        {"a long direction downwards", {3, 7, -2}, {0, -20, 0}, {0, 1, 0}, {5, 2, 5}, true, {3, 2, -2}},
        {"slanted line, upright plane", {0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {4, 0, 0}, true, {4, 4, 0}},
        {"line pointing away from the plane", {0, 0, 1}, {0, 0, 2}, {0, 0, 1}, {0, 0, -3}, true, {0, 0, -3}},
        {"parallel line", {3, 7, -2}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, false, {0, 0, 0}},
        {"parallel line lying in the plane", {3, 0, -2}, {0, 0, 1}, {0, 1, 0}, {0, 0, 0}, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Vector3 at(9, 9, 9);  // overwritten either way
        EXPECT_EQ(TowerBase::LinePlaneIntersection(at, c.linePoint, c.lineVec, c.normal, c.planePoint),
                  c.hits)
            << c.name;
        // For the parallel cases the expected point is zero, so the out parameter has to be reset
        // on a miss. Starting from (9, 9, 9) exposes a result that was left untouched.
        EXPECT_NEAR(engine::Distance(at, c.expected), 0.0f, kEps) << c.name;
    }
}

// The expected sign is that of Dot(Cross(fwd, dir), up). For dir = (1, 0, 1) the cross product is
// (0, 1, 0), giving +1 for the right side; for (-1, 0, -5) it is (0, -1, 0), giving -1. Only the
// sign comes back, so exact comparison works, and straight ahead and straight behind both give 0.
TEST(TowerBaseGeometry, AngleDirSigns) {
    const Vector3 up(0, 1, 0), fwd(0, 0, 1);
    EXPECT_EQ(TowerBase::AngleDir(fwd, Vector3(1, 0, 1), up), 1.0f);
    EXPECT_EQ(TowerBase::AngleDir(fwd, Vector3(-1, 0, 1), up), -1.0f);
    EXPECT_EQ(TowerBase::AngleDir(fwd, Vector3(-1, 0, -5), up), -1.0f);  // behind, to the left
    EXPECT_EQ(TowerBase::AngleDir(fwd, Vector3(0, 3, 2), up), 0.0f);     // in the vertical plane
    EXPECT_EQ(TowerBase::AngleDir(fwd, Vector3(0, 0, -1), up), 0.0f);    // straight behind
    // Flipping the axis flips the sign.
    EXPECT_EQ(TowerBase::AngleDir(fwd, Vector3(1, 0, 1), -up), -1.0f);
}

/// The prototype scene: a navigation rig looking down at an orbital spawner (with
/// "CannonTower") and a prototype turret aiming at "TurretTarget", and a gravity source.
class PrototypeScene : public ::testing::Test {
protected:
    // The member cw is built before this body runs, so its folder is ready to be filled. copy_file
    // throws if its destination exists, so the assets must not already hold a scene or template
    // under these names.
    PrototypeScene() {
        namespace fs = std::filesystem;
        const fs::path source = GUNWARD_SOURCE_DIR;
        fs::copy(source / "assets", cw.assets(), fs::copy_options::recursive);
        fs::copy_file(source / "tests/content/scenes/PrototypeTowers.scene.json",
                      cw.assets() / "scenes/PrototypeTowers.scene.json");
        fs::copy_file(source / "tests/content/templates/TestShot.json",
                      cw.assets() / "templates/TestShot.json");
        // Written after the assets are copied, so this list stands even if they bring a build list
        // of their own.
        cw.Write("scenes/build.json", R"({"scenes": ["PrototypeTowers"]})");
        engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
        game::TimeController::Reset();
        engine::RegisterEngine(cw.types());
        game::RegisterGame(cw.types());
        // Expected up front because loading the scene logs this error, whichever test does it.
        cw.log().ExpectError("GravitySource: the method or operation is not implemented.");
    }
    // The time controller and the layers are reached through static calls, so their state outlives
    // the fixture. Without these resets, a test that ends paused would hand its pause to the next
    // one.
    ~PrototypeScene() override {
        game::TimeController::Reset();
        engine::Layers::ResetToDefaults();
    }
    // Returns void because ASSERT_TRUE can only be used in such a function. The one frame
    // afterwards lets the components act, so the turret's first shot is already out when Load
    // returns.
    void Load() {
        ASSERT_TRUE(engine::SceneManager::LoadScene("PrototypeTowers"));
        cw.tw().Frame();
    }
    GameObject* Find(const char* path) { return GameObject::Find(path); }
    /// A part of the prototype turret.
    engine::Transform& Part(const char* path) { return *Find("Turret")->transform().Find(path); }
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number is
    // not cut short: 6.9 s gives 414 frames, not 413.
    void Seconds(double s) { cw.tw().Frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Matches on the start of the name, so a suffix on an instance's name does no harm. The
    // pointers are plain ones and good only while the bodies exist; a test that outlasts a shot
    // has to hold it in a Ref.
    std::vector<engine::Rigidbody*> Shots() {
        std::vector<engine::Rigidbody*> shots;
        for (auto* body : engine::FindObjectsOfType<engine::Rigidbody>())
            if (body->gameObject().name.rfind("TestShot", 0) == 0) shots.push_back(body);
        return shots;
    }
    game::OrbitalTowerSpawner* Spawner() {
        return Find("OrbitalSpawner")->GetComponent<game::OrbitalTowerSpawner>();
    }
    /// The spawner's screen point in the navigation camera (pixels from the bottom left).
    engine::Vector2 SpawnerOnScreen() {
        const Vector3 p = game::CameraNavigator::instance->navigationCamera()->WorldToScreenPoint(
            Find("OrbitalSpawner")->transform().position());
        return {p.x, p.y};
    }

    // gtest constructs the fixture anew for each test, so files edited by one test are not seen by
    // another.
    test::ContentWorld cw;
};

TEST_F(PrototypeScene, GravitySourceLogsAndDisablesItselfWhileTheSceneLoads) {
    Load();
    auto* gravity = Find("Gravity")->GetComponent<game::GravitySource>();
    ASSERT_NE(gravity, nullptr);
    EXPECT_FALSE(gravity->enabled());
    EXPECT_EQ(gravity->radius, 5.0f);
    EXPECT_NE(Spawner(), nullptr);  // the rest of the scene is there
}

TEST_F(PrototypeScene, TurretFacesItsRaisedTargetAtOnce) {
    Load();
    EXPECT_TRUE(cw.log().Contains(engine::LogLevel::Info, "firingAngle = "));
    EXPECT_TRUE(cw.log().Contains(engine::LogLevel::Info, "magic number = "));
    auto* turret = Find("Turret")->GetComponent<TowerBase>();
    engine::Transform* aim = turret->target.get();
    ASSERT_NE(aim, nullptr);
    ASSERT_NE(aim, &Find("TurretTarget")->transform());  // replaced by the raised point
    const Vector3 original = Find("TurretTarget")->transform().position();
    EXPECT_NEAR(aim->position().x, original.x, kEps);
    EXPECT_NEAR(aim->position().z, original.z, kEps);
    // The aim point moves up by the logged "magic number" (d / a: down for a negative angle).
    float magic = NAN;
    // The prefix is 15 characters long, so substr(15) starts at the number. If no record matches,
    // magic stays NaN and the isfinite check stops the test; if several match, the last one
    // counts.
    for (const engine::LogRecord& r : cw.log().records())
        if (r.message.rfind("magic number = ", 0) == 0) magic = std::stof(r.message.substr(15));
    ASSERT_TRUE(std::isfinite(magic));
    EXPECT_NE(magic, 0.0f);
    // Looser than kEps because the value has been through text, which may drop digits.
    EXPECT_NEAR(aim->position().y, original.y + magic, 1e-3f);

    // Moving the aim point: the parts follow in the next frame.
    aim->SetPosition(Vector3(-30, 12, 25));
    cw.tw().Frame();
    engine::Transform& pitch = Part("Yaw/Pitch");
    const Vector3 toAim = engine::Normalize(aim->position() - pitch.position());
    // A dot product above 0.9999 means the two directions are less than about 0.8 degrees apart.
    EXPECT_GT(engine::Dot(pitch.forward(), toAim), 0.9999f);
    engine::Transform& yaw = Part("Yaw");
    EXPECT_NEAR(engine::Dot(yaw.up(), Vector3(0, 1, 0)), 1.0f, kEps);  // the yaw part stays level
}

TEST_F(PrototypeScene, TurretFiresEverySecondAndItsShotsGoAfterTenSeconds) {
    Load();
    std::vector<engine::Rigidbody*> first = Shots();
    ASSERT_EQ(first.size(), 1u);
    // A Ref turns false once its body is destroyed, which is how the end of the shot's life is
    // seen below. A raw pointer would dangle there.
    engine::Ref<engine::Rigidbody> shot = first.front();

    Seconds(1.0);
    std::vector<engine::Rigidbody*> two = Shots();
    ASSERT_EQ(two.size(), 2u);
    // The order in which the search returns bodies is not relied on: the new shot is whichever is
    // not the first one.
    engine::Rigidbody* second = two[0] == shot.get() ? two[1] : two[0];
    cw.tw().Frame();
    // Out of the muzzle, which by now faces the aim point, at the launch speed.
    engine::Transform& muzzle = Part("Yaw/Pitch/Muzzle");
    EXPECT_NEAR(engine::Magnitude(second->velocity()), 100.0f, 1.0f);
    EXPECT_GT(engine::Dot(engine::Normalize(second->velocity()), muzzle.forward()), 0.99f);

    // Together with the second and the single frame above, this brings the clock to just over 3 s.
    // The next wait ends near 9.92 s, with the first shot still alive, and the last near 10.12 s,
    // after its ten seconds are up.
    Seconds(2.0);
    EXPECT_EQ(Shots().size(), 4u);  // at 0, 1, 2 and 3 s
    Seconds(6.9);
    EXPECT_TRUE(shot);
    Seconds(0.2);  // past 10 s
    EXPECT_FALSE(shot);
    EXPECT_LE(Shots().size(), 11u);  // the turret fires forever, its shots do not pile up
}

TEST_F(PrototypeScene, TurretWithoutAFiringSolutionRaisesItsTargetByNothing) {
    // 2 km away: beyond the 1 km reach of a 100 m/s shot.
    std::string scene = test::TempFolder::Read(cw.assets() / "scenes/PrototypeTowers.scene.json");
    // Has to match the scene file character for character, spaces included. If that text changes,
    // the assertion on find stops the test instead of letting it run on the unedited scene.
    const std::string near = R"("TurretTarget", "transform": {"position": {"x": 40, "y": 2, "z": 60}})";
    const size_t at = scene.find(near);
    ASSERT_NE(at, std::string::npos);
    scene.replace(at, near.size(),
                  R"("TurretTarget", "transform": {"position": {"x": 2000, "y": 2, "z": 0}})");
    cw.Write("scenes/PrototypeTowers.scene.json", scene);
    Load();
    EXPECT_TRUE(cw.log().Contains(engine::LogLevel::Info, "No Solution"));
    EXPECT_TRUE(cw.log().Contains(engine::LogLevel::Info, "magic number = 0"));
    auto* turret = Find("Turret")->GetComponent<TowerBase>();
    ASSERT_TRUE(turret->target);
    const Vector3 aim = turret->target->position();
    EXPECT_NEAR(engine::Distance(aim, Vector3(2000, 2, 0)), 0.0f, kEps);
    cw.tw().Frame();
    // With the target 2000 units out along x, the direction to it is all but +x, and 0.999 leaves
    // about 2.5 degrees for the turret's own position.
    EXPECT_GT(engine::Dot(Part("Yaw/Pitch").forward(), Vector3(1, 0, 0)), 0.999f);
}

TEST_F(PrototypeScene, PopupOpensWithinThirtyPixelsOfTheSpawner) {
    Load();
    const engine::Vector2 at = SpawnerOnScreen();
    struct Case {
        engine::Vector2 offset;
        bool shows;
    };
    // The limit is inclusive and measured as a circle: 30 px opens the popup and 31 does not.
    const Case cases[] = {{{30, 0}, true},  {{31, 0}, false}, {{0, -30}, true},
                          {{0, 31}, false}, {{18, 24}, true}, {{0, 0}, true}};  // (18, 24) is 30 px away
    for (const Case& c : cases) {
        // Clicks up and to the left, as the popup hangs down and to the right, so that each case
        // starts from a closed popup.
        cw.tw().Click(at + engine::Vector2(-300, 300));  // far off: closes the popup
        ASSERT_FALSE(Spawner()->showGui());
        cw.tw().Click(at + c.offset);
        EXPECT_EQ(Spawner()->showGui(), c.shows) << c.offset.x << ", " << c.offset.y;
    }
}

TEST_F(PrototypeScene, AReleaseOverTheOpenPopupLeavesItOpenForItsButton) {
    Load();
    const engine::Vector2 at = SpawnerOnScreen();
    cw.tw().Click(at);
    ASSERT_TRUE(Spawner()->showGui());
    // The popup hangs right and down of the point, beyond the 30 px: a release on its rim, off
    // its button, leaves it open.
    game::OrbitalTowerSpawner::PopupLayout layout;
    ASSERT_TRUE(Spawner()->GetPopupLayout(layout));
    // The layout counts y from the top and clicks count it from the bottom, hence the subtraction
    // from 1080. The point ends up 2 px inside the right and top edges, some 190 px from the
    // spawner for a popup 192 px wide.
    const engine::Vector2 rim(layout.area.x + layout.area.width - 2.0f, 1080.0f - (layout.area.y + 2.0f));
    ASSERT_GT(engine::Distance(rim, at), 30.0f);
    cw.tw().Click(rim);
    EXPECT_TRUE(Spawner()->showGui());
    EXPECT_EQ(Spawner()->spawnedTower(), nullptr);
    cw.tw().Click(at + engine::Vector2(-96, 27));  // as far off the other way
    EXPECT_FALSE(Spawner()->showGui());
}

TEST_F(PrototypeScene, PopupHidesWhilePaused) {
    Load();
    cw.tw().Click(SpawnerOnScreen());
    ASSERT_TRUE(Spawner()->showGui());
    // Frames still run during the pause, and the next one closes the popup. The fixture's
    // destructor lifts the pause.
    game::TimeController::Pause();
    cw.tw().Frame();
    EXPECT_FALSE(Spawner()->showGui());
    cw.tw().Click(SpawnerOnScreen());  // no clicks while paused either
    EXPECT_FALSE(Spawner()->showGui());
}

TEST_F(PrototypeScene, PopupLayoutSitsAtTheSpawnerScreenPoint) {
    Load();
    game::OrbitalTowerSpawner::PopupLayout layout;
    // The layout can be asked for without opening the popup first; no click comes before this.
    ASSERT_TRUE(Spawner()->GetPopupLayout(layout));
    const engine::Vector2 at = SpawnerOnScreen();
    EXPECT_NEAR(layout.area.x, at.x, 0.01f);
    EXPECT_NEAR(layout.area.y, 1080.0f - at.y, 0.01f);  // GUI pixels count from the top
    EXPECT_NEAR(layout.area.width, 192.0f, 0.01f);
    EXPECT_NEAR(layout.area.height, 54.0f, 0.01f);  // one template
    // The button is 8 px smaller than the area both ways: 192 - 184 and 54 - 46.
    EXPECT_NEAR(layout.buttonWidth, 184.0f, 0.01f);
    EXPECT_NEAR(layout.buttonHeight, 46.0f, 0.01f);
}

TEST_F(PrototypeScene, SpawnedTowerLandsOnTheSpawnerAfterThreeSecondsAndClicksAreThenIgnored) {
    Load();
    game::OrbitalTowerSpawner* spawner = Spawner();
    cw.tw().Click(SpawnerOnScreen());
    ASSERT_TRUE(spawner->showGui());
    // The popup draws a button named after its one template: a person clicks its middle.
    const engine::GuiElement* button = nullptr;
    for (const engine::GuiElement& e : engine::GuiSystem::Of(cw.world()).gui().elements())
        if (e.kind == engine::GuiElement::Kind::Button &&
            e.text == spawner->towerTemplates.front()->gameObject().name)
            button = &e;
    // Stays null if no drawn button carries the template's name, so this guards the dereference
    // below.
    ASSERT_NE(button, nullptr);
    const engine::Vector2 middle(button->rect.x + button->rect.width / 2.0f,
                                 1080.0f - (button->rect.y + button->rect.height / 2.0f));
    cw.tw().Click(middle);
    EXPECT_FALSE(spawner->showGui());
    game::Tower* tower = spawner->spawnedTower();
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->transform().parent(), &Find("Towers")->transform());
    const Vector3 start = tower->transform().position();
    EXPECT_NEAR(start.y, 100.0f, kEps);
    EXPECT_NEAR(start.x, -10.0f, kEps);
    EXPECT_NEAR(start.z, 10.0f, kEps);

    // Halfway through the three seconds. The bounds are wide, so the test does not fix how the
    // speed is spread over the descent.
    Seconds(1.5);
    EXPECT_GT(tower->transform().position().y, 1.0f);  // still on the way down
    EXPECT_LT(tower->transform().position().y, 99.0f);
    Seconds(1.5);
    // Two spare frames, so that rounding in the summed frame times cannot leave the last move
    // undone.
    cw.tw().Frames(2);
    const Vector3 landed = tower->transform().position();
    EXPECT_NEAR(engine::Distance(landed, Find("OrbitalSpawner")->transform().position()), 0.0f, 1e-3f);
    EXPECT_NEAR(engine::Angle(tower->transform().rotation(), engine::Euler(0, 40, 0)), 0.0f, 0.05f);
    EXPECT_FALSE(spawner->isMoving());

    // Not moved again, and no popup while the tower stands.
    tower->transform().SetPosition(Vector3(5, 0, 5));
    cw.tw().Click(SpawnerOnScreen());
    Seconds(1.0);
    EXPECT_FALSE(spawner->showGui());
    // Had the flight kept writing the position after landing, the tower would have been pulled
    // back to the spawner.
    EXPECT_NEAR(engine::Distance(tower->transform().position(), Vector3(5, 0, 5)), 0.0f, kEps);
}

}  // namespace
