// The on-screen stick: deflection from a touch (dead zone, curve, knob), the three placement
// modes, the visibility levels, narrow screens, and the axes it hands to the input layer.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/input/InputConfig.h"
#include "engine/input/InputMapping.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/RegisterGame.h"
#include "game/controls/VirtualJoystick.h"
#include "game/shell/Options.h"
#include "game/shell/foundation/Errors.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/TestWorld.h"

using namespace game;
using engine::Vector2;

namespace {

// Loads the real input configuration from the source tree, so the axis names and the stick's
// controller come from the shipped JSON. A failed load is recorded with its message and an empty
// configuration returned: a function with a return value cannot use ASSERT, so the test goes on
// and fails at its own checks.
engine::InputConfig Shipped() {
    std::string error;
    auto config = engine::InputConfig::Load(
        std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets/config/input.json", error);
    EXPECT_TRUE(config) << error;
    return config ? *config : engine::InputConfig{};
}

// A stick of radius 100 px whose lower-left corner (its pivot) sits at (200, 100) on a 1920 x
// 1080 overlay canvas: its centre is (300, 200). The touch zone covers the left of the screen.
struct Stick {
    // Declared before the world, so it is built first and destroyed last.
    test::TempFolder folder;  // an empty preferences store
    test::TestWorld tw;
    VirtualJoystick* stick = nullptr;
    engine::Image* background = nullptr;
    engine::Image* knob = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::RectTransform* zone = nullptr;

    // Builds the scene in a fixed order: shared options reset, preferences reread, then arrange,
    // then the stick. Options that arrange stores therefore survive the reset and are there when
    // the stick starts. With configure false the caller sets up the input mapping itself.
    explicit Stick(
        int width = 1920, int height = 1080, bool configure = true,
        const std::function<void()>& arrange = [] {}) {
        Options::ResetStaticState();
        engine::PlayerPrefs::ReloadForTests();
        arrange();
        engine::Screen::SetResolution(width, height);
        if (configure) engine::InputMapping::Of(tw.world()).Configure(Shipped());
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        auto* c = canvas->AddComponent<engine::Canvas>();
        auto* zoneObject = engine::GameObject::Create("Zone", &canvas->transform());
        zone = zoneObject->AddComponent<engine::RectTransform>();
        // Anchors and pivot at the lower left make anchoredPosition the corner's distance from the
        // canvas corner, so the numbers in the tests read as screen pixels.
        zone->anchorMin = zone->anchorMax = zone->pivot = {0.0f, 0.0f};
        zone->anchoredPosition = {0.0f, 0.0f};
        zone->sizeDelta = {900.0f, 800.0f};
        auto* go = engine::GameObject::Create("Stick", &canvas->transform());
        // Stays inactive until the knob, zone and canvas are assigned below, so the stick is never
        // activated with those pointers null.
        go->SetActive(false);
        rect = go->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 0.0f};
        rect->anchoredPosition = {200.0f, 100.0f};
        rect->sizeDelta = {200.0f, 200.0f};
        background = go->AddComponent<engine::Image>();
        // An alpha that is neither 0 nor 1, so a test can tell the authored value coming back from
        // a plain reset to opaque.
        background->color.a = 0.6f;
        auto* knobObject = engine::GameObject::Create("Knob", &go->transform());
        auto* knobRect = knobObject->AddComponent<engine::RectTransform>();
        knobRect->sizeDelta = {60.0f, 60.0f};
        knob = knobObject->AddComponent<engine::Image>();
        stick = go->AddComponent<VirtualJoystick>();
        stick->joystickImage = knob;
        stick->interactiveZoneRect = zone;
        stick->rootCanvas = c;
        go->SetActive(true);
        tw.Frame();  // started: radii and the stored options applied
    }
    // Options are static and outlive the world; without this a stored mode or visibility would
    // leak into the next test.
    ~Stick() { Options::ResetStaticState(); }

    // Calls the handler directly, with no hit test, so a touch reaches the stick wherever it
    // lands, even outside its rectangle.
    void Touch(Vector2 at) {
        engine::PointerEventData data;
        data.position = at;
        stick->OnPointerDown(data);
    }
    void Drag(Vector2 at) {
        engine::PointerEventData data;
        data.position = at;
        stick->OnDrag(data);
    }
    Vector2 Knob() const {
        return knob->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition;
    }
    Vector2 Output() const { return {stick->horizontalAxis(), stick->verticalAxis()}; }
};

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Expected values follow from a dead zone of 10 px and a radius of 100 px: t = (distance - 10) /
// 90, held between 0 and 1, then put through the curve. At 55 px, t = 45 / 90 = 0.5, which the
// quadratic turns into 0.25. The knob shows the distance itself, held at 100, and not the curve's
// result.
TEST(VirtualJoystick, ATouchBecomesAKnobPositionAndADeflection) {
    const engine::AnimationCurve linear = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve quadratic;
    // Slope 0 at the start and 2 at the end make the cubic between the keys exactly t squared; at
    // t = 0.5 it gives 0.25.
    quadratic.keys = {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, 2.0f}};  // t squared
    struct Case {
        const char* what;
        Vector2 offset;           // from the centre, px
        float knob;               // distance of the knob from the centre, canvas units
        float linear, quadratic;  // output length
    };
    // The touch at 10.1 px is 0.1 px into the 90 px of travel, about 0.0011.
    const float t101 = 0.1f / 90.0f;
    const std::vector<Case> cases = {
        {"inside the dead zone", {5.0f, 0.0f}, 0.0f, 0.0f, 0.0f},
        {"on the dead zone's edge", {10.0f, 0.0f}, 0.0f, 0.0f, 0.0f},
        {"just beyond it: the knob jumps to the edge", {10.1f, 0.0f}, 10.1f, t101, t101 * t101},
        {"half way through the travel", {55.0f, 0.0f}, 55.0f, 0.5f, 0.25f},
        {"at the rim", {0.0f, -100.0f}, 100.0f, 1.0f, 1.0f},
        {"beyond the rim: held at it", {-150.0f, 0.0f}, 100.0f, 1.0f, 1.0f},
        {"a diagonal", {60.0f, 80.0f}, 100.0f, 1.0f, 1.0f},
    };
    for (bool quad : {false, true}) {
        Stick s;
        s.stick->curve = quad ? quadratic : linear;
        for (const Case& c : cases) {
            s.Touch(Vector2(300.0f, 200.0f) + c.offset);
            const float expected = quad ? c.quadratic : c.linear;
            EXPECT_NEAR(Length(s.Output()), expected, 1e-4f) << c.what << (quad ? " (quadratic)" : "");
            EXPECT_NEAR(Length(s.Knob()), c.knob, 1e-3f) << c.what;
            // Inside the dead zone both lengths are 0 and the divisions below would give NaN, so
            // direction is compared only when there is a deflection.
            if (expected > 0.0f) {
                const Vector2 direction = c.offset / Length(c.offset);
                EXPECT_NEAR(s.Output().x / Length(s.Output()), direction.x, 1e-4f) << c.what;
                EXPECT_NEAR(s.Output().y / Length(s.Output()), direction.y, 1e-4f) << c.what;
                EXPECT_NEAR(s.Knob().x / Length(s.Knob()), direction.x, 1e-4f) << c.what;
            }
            EXPECT_LE(Length(s.Output()), 1.0f);
            // Clears output and knob, so a case that expects zero cannot pass or fail on what the
            // one before it left behind.
            s.stick->Restart();
            EXPECT_EQ(s.Output(), Vector2(0.0f));
            EXPECT_EQ(s.Knob(), Vector2(0.0f));
        }
    }
}

TEST(VirtualJoystick, TheDeflectionReachesTheAimAtTheNextInputUpdateAndAReleaseZeroesIt) {
    Stick s;
    auto& player = engine::InputMapping::Of(s.tw.world()).player();
    player.mapEnabler().Find("TouchMode")->enabled = true;
    player.mapEnabler().Apply();
    // 55 px right of the centre: (55 - 10) / 90 = 0.5. The curve is not set here, so the 0.5
    // expected below also relies on the stick's default curve keeping the midpoint.
    s.Touch({355.0f, 200.0f});
    EXPECT_EQ(player.GetAxis("Rotate Horizontal"), 0.0f);  // not before the layer's update
    s.tw.Frame();
    EXPECT_FLOAT_EQ(player.GetAxis("Rotate Horizontal"), 0.5f);
    s.tw.Frame();  // resting finger: written again
    EXPECT_FLOAT_EQ(player.GetAxis("Rotate Horizontal"), 0.5f);
    engine::PointerEventData up;
    s.stick->OnPointerUp(up);
    s.tw.Frame();
    EXPECT_EQ(player.GetAxis("Rotate Horizontal"), 0.0f);
}

TEST(VirtualJoystick, FingerFollowingModesWaitHiddenOverTheZoneAndComeToTheFinger) {
    Stick s;
    s.stick->SetJoystickMode(JoystickMode::SpawnOnFinger);
    EXPECT_TRUE(s.stick->hidden());
    // While waiting, the stick takes over the zone's rectangle, so its invisible but enabled
    // background can catch a touch anywhere in the zone.
    EXPECT_EQ(s.rect->anchoredPosition, s.zone->anchoredPosition);
    EXPECT_EQ(s.rect->sizeDelta, s.zone->sizeDelta);
    EXPECT_EQ(s.background->color.a, 0.0f);
    EXPECT_FALSE(s.knob->enabled());
    EXPECT_TRUE(s.background->enabled());  // still takes the touch

    s.Touch({600.0f, 500.0f});  // lands centred on the finger, with its own size
    EXPECT_FALSE(s.stick->hidden());
    EXPECT_EQ(s.rect->sizeDelta, s.zone->sizeDelta) << "the zone's size until the layout returns";
    s.stick->SetJoystickMode(JoystickMode::Static);  // back to the authored layout
    EXPECT_EQ(s.rect->anchoredPosition, Vector2(200.0f, 100.0f));
    EXPECT_EQ(s.rect->sizeDelta, Vector2(200.0f, 200.0f));

    // With the authored size: a first touch centres the stick under the finger.
    s.stick->SetJoystickMode(JoystickMode::SnapToFinger);
    // Waiting gave the stick the zone's size, so the test puts 200 x 200 back by hand.
    // RecalculateFields must follow, so that the radius matches the new size before the touch.
    s.rect->sizeDelta = {200.0f, 200.0f};
    s.stick->RecalculateFields();
    s.Touch({600.0f, 500.0f});
    // The pivot is the lower-left corner, so centring on (600, 500) means 100 less on each axis.
    EXPECT_EQ(s.rect->anchoredPosition, Vector2(500.0f, 400.0f));
    EXPECT_EQ(s.Output(), Vector2(0.0f));
    // Dragged 50 px beyond the rim: the stick follows so the finger is just inside it.
    s.Drag({750.0f, 500.0f});
    // The centre was at x = 600 and the rim at 700, so a finger at 750 pulls the stick by 50 plus
    // a margin of 0.001: 500 + 50.001 = 550.001. The finger is then 99.999 px from the centre.
    EXPECT_NEAR(s.rect->anchoredPosition.x, 550.001f, 1e-3f);
    EXPECT_NEAR(s.rect->screenRect().center().x + 100.0f - 750.0f, 0.001f, 1e-3f);
    EXPECT_NEAR(s.Output().x, 1.0f, 1e-4f);
    // Released: hidden over the zone again.
    engine::PointerEventData up;
    s.stick->OnPointerUp(up);
    EXPECT_TRUE(s.stick->hidden());
    EXPECT_EQ(s.rect->anchoredPosition, s.zone->anchoredPosition);
}

TEST(VirtualJoystick, VisibilityLevelsAndTheStoredOptionsBeforeTheFirstFrame) {
    {
        // The inner block destroys this stick before the second is built, so two worlds never
        // share the static options.
        Stick s;
        struct Case {
            JoystickVisibility level;
            float alpha;
            bool knob;
        };
        for (const Case& c :
             {Case{JoystickVisibility::Full, 0.6f, true}, Case{JoystickVisibility::Partial, 0.0f, true},
              Case{JoystickVisibility::None, 0.0f, false}}) {
            s.stick->SetJoystickVisibility(c.level);
            EXPECT_FLOAT_EQ(s.background->color.a, c.alpha);
            EXPECT_EQ(s.knob->enabled(), c.knob);
            // Lower levels hide the background through its alpha and leave the component enabled,
            // since it has to go on receiving touches.
            EXPECT_TRUE(s.background->enabled());
        }
        EXPECT_THROW(s.stick->SetJoystickVisibility(static_cast<JoystickVisibility>(3)),
                     ArgumentOutOfRangeError);
        EXPECT_THROW(s.stick->SetJoystickMode(static_cast<JoystickMode>(-1)), ArgumentOutOfRangeError);
    }
    // A mission loaded with stored options takes both before its first frame.
    Stick stored(1920, 1080, true, [] {
        // Runs inside the constructor, after the reset and before the stick exists.
        Options::SetJoystickMode(JoystickMode::SpawnOnFinger);
        Options::SetJoystickVisibility(JoystickVisibility::Partial);
    });
    EXPECT_EQ(stored.stick->joystickMode(), JoystickMode::SpawnOnFinger);
    EXPECT_TRUE(stored.stick->hidden());
    EXPECT_EQ(stored.stick->visibility(), JoystickVisibility::Partial);
}

TEST(VirtualJoystick, NarrowScreensShrinkTheStickAndItsZoneTheAuthoredLayoutIsKeptFromCreation) {
    for (auto [w, h, scale] : {std::tuple{1024, 768, 0.8f}, std::tuple{1920, 1080, 1.0f}}) {
        Stick s(w, h);
        EXPECT_FLOAT_EQ(s.rect->sizeDelta.x, 200.0f * scale) << w << "x" << h;
        EXPECT_FLOAT_EQ(s.zone->sizeDelta.x, 900.0f * scale);
        EXPECT_FLOAT_EQ(s.stick->radiusScreenSpace(), 100.0f * scale);
        ASSERT_TRUE(s.stick->initialSize() && s.stick->initialPosition());
        // The size kept is the one already shrunk, 160 on the 1024 x 768 screen, while the
        // position stays at the authored (200, 100).
        EXPECT_FLOAT_EQ(s.stick->initialSize()->x, 200.0f * scale);
        EXPECT_EQ(*s.stick->initialPosition(), Vector2(200.0f, 100.0f));
    }
}

TEST(VirtualJoystick, AStickNoLargerThanItsDeadZoneIsFullBeyondItAndAMissingControllerIsLoggedOnce) {
    Stick s(1920, 1080, false);
    engine::InputMapping::Of(s.tw.world()).Configure(engine::InputConfig{});  // no custom controller
    // A dead zone as large as the radius leaves 100 - 100 = 0 px of travel, so the usual division
    // would be by zero. The stick must then act as a switch: 0 at 50 px, full at 101 px, and no
    // NaN in the knob.
    s.stick->deadzoneRadius = 1.0f;
    s.stick->RecalculateFields();
    s.Touch({300.0f, 250.0f});
    EXPECT_NEAR(s.Output().y, 0.0f, 1e-6f);  // 50 px: inside
    s.Touch({300.0f, 301.0f});
    EXPECT_NEAR(s.Output().y, 1.0f, 1e-6f);
    EXPECT_FALSE(std::isnan(s.Knob().x) || std::isnan(s.Knob().y));
    s.tw.log().ExpectError("no custom controller tagged 'Virtual Joystick'");
    s.tw.Frames(3);
    // Three more frames must not add a second error, so the stick reports the lack once and not at
    // each update.
    EXPECT_EQ(s.tw.log().Count(engine::LogLevel::Error), 1);
}

}  // namespace

namespace {

// Tries one value on either side of the allowed range. Types are registered first, so the loader
// knows VirtualJoystick and the failure comes from the field, which the error names as type, dot,
// field.
TEST(VirtualJoystickContent, ADeadZoneOutsideZeroToOneIsALoadErrorNamingTheField) {
    test::ContentWorld cw;
    engine::RegisterEngine(cw.types());
    game::RegisterGame(cw.types());
    for (const char* value : {"1.5", "-0.1"}) {
        cw.Write("templates/Stick.json",
                 std::string(
                     R"({"name": "Stick", "components": [{"type": "VirtualJoystick", "deadzoneRadius": )") +
                     value + "}]}");
        auto loaded = cw.content().LoadTemplate("Stick");
        ASSERT_FALSE(loaded.ok()) << value;
        EXPECT_EQ(loaded.error().field, "VirtualJoystick.deadzoneRadius") << loaded.error().ToString();
    }
}

}  // namespace
