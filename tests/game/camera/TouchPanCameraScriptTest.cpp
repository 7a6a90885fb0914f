#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/TouchPanCameraScript.h"
#include "game/controls/InputHelper.h"
#include "game/controls/UIInputModuleExt.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::InputEvent;
using engine::Vector2;
using engine::Vector3;
using game::TouchPanCameraScript;

namespace {

// The 400 x 400 ground (top at y 0), the event system with the game's module, and a rig at
// (0, 60, -150) pitched down by `pitch`, facing +z, its camera a child.
struct Panning {
    test::TestWorld tw;
    std::unique_ptr<engine::Mesh> cube = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
    GameObject* rig = nullptr;
    TouchPanCameraScript* panner = nullptr;
    game::UIInputModuleExt* module = nullptr;

    explicit Panning(float pitch = 55.0f) {
        auto* ground = GameObject::Create("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->transform().SetLocalScale({400, 1, 400});
        ground->AddComponent<engine::MeshFilter>()->sharedMesh = cube.get();
        ground->AddComponent<engine::MeshRenderer>();
        auto* events = GameObject::Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        module = events->AddComponent<game::UIInputModuleExt>();
        rig = GameObject::Create("StrategicRig");
        rig->SetActive(false);
        rig->transform().SetPosition({0, 60, -150});
        rig->transform().SetRotation(engine::Euler(pitch, 0, 0));
        GameObject::Create("Camera", &rig->transform())->AddComponent<engine::Camera>();
        panner = rig->AddComponent<TouchPanCameraScript>();
        panner->terrainRootObjectForBoundsTest = ground;
        panner->terrainBoundsCenterYOffset = 0.5f;
        rig->SetActive(true);
    }
    engine::InputSystem& input() { return engine::InputSystem::Of(tw.world()); }
    Vector3 at() const { return rig->transform().position(); }
    void Press(Vector2 p) {
        input().Push(InputEvent::MouseMove(p, {0, 0}));
        input().Push(InputEvent::MouseButton(0, true));
        tw.Frame();
    }
    void MoveTo(Vector2 p, Vector2 from) {
        input().Push(InputEvent::MouseMove(p, p - from));
        tw.Frame();
    }
    void Release() {
        input().Push(InputEvent::MouseButton(0, false));
        tw.Frame();
    }
};

TEST(TouchPanCameraScript, TheLimitsComeFromTheCamerasViewOfTheTerrainPlane) {
    {
        Panning p;
        // W 126.20, F 128.67, N 5.25 for this rig.
        EXPECT_TRUE(p.panner->clampXAxis());
        EXPECT_TRUE(p.panner->clampZAxis());
        EXPECT_NEAR(p.panner->minX(), -73.80f, 0.01f);
        EXPECT_NEAR(p.panner->maxX(), 73.80f, 0.01f);
        // Facing +z: the near edge bounds the low side, the far edge the high side.
        EXPECT_NEAR(p.panner->minZ(), -194.75f, 0.01f);
        EXPECT_NEAR(p.panner->maxZ(), 71.33f, 0.01f);
        EXPECT_NEAR(p.at().z, -150.0f, 1e-3f) << "inside the limits: left where it is";
    }

    // At 45 degrees the far edge lies beyond the terrain: z cannot be clamped and sits on the
    // fallback position.
    Panning flat(45.0f);
    EXPECT_FALSE(flat.panner->clampZAxis());
    EXPECT_NEAR(flat.at().z, -100.0f, 0.01f);
    EXPECT_NEAR(flat.at().x, 0.0f, 0.01f);
}

TEST(TouchPanCameraScript, ACameraLookingAboveTheHorizonDisablesThePanner) {
    test::TestWorld tw;
    tw.log().ExpectError("does not meet the terrain's plane");
    auto cube = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
    auto* ground = GameObject::Create("Ground");
    ground->AddComponent<engine::MeshFilter>()->sharedMesh = cube.get();
    ground->AddComponent<engine::MeshRenderer>();
    auto* rig = GameObject::Create("Rig");
    rig->SetActive(false);
    rig->transform().SetPosition({0, 60, 0});
    rig->transform().SetRotation(engine::Euler(-20, 0, 0));  // looking up
    GameObject::Create("Camera", &rig->transform())->AddComponent<engine::Camera>();
    auto* panner = rig->AddComponent<TouchPanCameraScript>();
    panner->terrainRootObjectForBoundsTest = ground;
    rig->SetActive(true);
    EXPECT_FALSE(panner->enabled());

    // Without a terrain: off, quietly.
    auto* bare = GameObject::Create("Bare");
    bare->SetActive(false);
    GameObject::Create("Camera", &bare->transform())->AddComponent<engine::Camera>();
    auto* second = bare->AddComponent<TouchPanCameraScript>();
    game::TouchPanCameraScript::instance = nullptr;
    bare->SetActive(true);
    EXPECT_FALSE(second->enabled());
}

TEST(TouchPanCameraScript, AShortPressIsATapADragMovesTheGroundWithThePointerAndAReleaseCoasts) {
    Panning p;
    const Vector3 start = p.at();
    // Under 1% of the height (10.8 px): a tap, no move.
    p.Press({960, 540});
    p.MoveTo({968, 545}, {960, 540});
    EXPECT_FALSE(p.panner->isDragging);
    p.Release();
    EXPECT_NEAR(glm::length(p.at() - start), 0.0f, 1e-4f);

    // A drag to the left moves the rig to the right, on the ground plane.
    p.Press({960, 540});
    p.MoveTo({940, 540}, {960, 540});
    EXPECT_TRUE(p.panner->isDragging);
    p.MoveTo({900, 540}, {940, 540});
    p.MoveTo({860, 540}, {900, 540});
    EXPECT_GT(p.at().x, start.x + 1.0f);
    EXPECT_FLOAT_EQ(p.at().y, 60.0f);
    p.Release();
    EXPECT_FALSE(p.panner->isDragging) << "cleared after the frame of release";
    const float released = p.at().x;
    p.tw.Frames(30);
    EXPECT_GT(p.at().x, released) << "coasting on";
    EXPECT_LE(p.at().x, p.panner->maxX() + 1e-3f);
}

TEST(TouchPanCameraScript, CoastingLoses20PercentPerRealSecondAtAnyFrameRateAndTimeScale) {
    struct Case {
        double frame;
        float timeScale;
        float distance;  // travelled in the second, at 30 units a second to begin with
    };
    // v(t) = 30 * 0.8^t: 30 * (1 - 0.8) / ln(1.25) = 26.89 units in the first second.
    const Case cases[] = {
        {1.0 / 30.0, 1.0f, 26.89f}, {1.0 / 120.0, 1.0f, 26.89f}, {1.0 / 60.0, 0.5f, 13.44f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << " " << c.timeScale);
        Panning p;
        p.rig->transform().SetPosition({-70, 60, -150});
        engine::Time::SetTimeScale(c.timeScale);
        const int frames = static_cast<int>(std::lround(1.0 / c.frame));
        // The rig held and moved at 30 units a second: the release hands that speed to the coast.
        p.input().Push(InputEvent::MouseButton(0, true));
        p.tw.Frame(c.frame);
        for (int i = 0; i < 3; ++i) {
            p.rig->transform().SetPosition(p.at() +
                                           Vector3(30.0f * static_cast<float>(c.frame) * c.timeScale, 0, 0));
            p.tw.Frame(c.frame);
        }
        p.input().Push(InputEvent::MouseButton(0, false));
        p.tw.Frame(c.frame);
        EXPECT_NEAR(p.panner->velocity().x, 30.0f, 0.5f) << "after the release frame's coast";
        const float x0 = p.at().x;
        const Vector3 v0 = p.panner->velocity();
        p.tw.Frames(frames, c.frame);
        EXPECT_NEAR(p.panner->velocity().x / v0.x, 0.8f, 0.01f);
        EXPECT_NEAR(p.at().x - x0, c.distance * v0.x / 30.0f, 0.6f);
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST(TouchPanCameraScript, APressOverTheInterfaceStartsNoDragUnlessItIsASelectableMarker) {
    for (const char* tag : {"Untagged", "Screen Indicator Selectable"}) {
        SCOPED_TRACE(tag);
        Panning p;
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        auto* button = GameObject::Create("Marker", &canvas->transform());
        button->tag = tag;
        auto* r = button->AddComponent<engine::RectTransform>();
        r->sizeDelta = {200, 200};
        button->AddComponent<engine::Image>();
        const Vector3 start = p.at();
        p.Press({960, 540});
        EXPECT_EQ(game::InputHelper::IsAnyPointerOverUiObject(), std::string(tag) == "Untagged");
        p.MoveTo({900, 540}, {960, 540});
        p.MoveTo({800, 540}, {900, 540});
        const bool moved = glm::length(p.at() - start) > 1.0f;
        EXPECT_EQ(moved, std::string(tag) != "Untagged");
        p.Release();
    }
}

TEST(TouchPanCameraScript, EdgeScrollingPushesIntoThe192PixelZonesAndWaitsAfterAModeSwitch) {
    Panning p;
    const Vector3 start = p.at();
    // Already in the right zone when the mode switches: nothing until the pointer rests.
    p.input().Push(InputEvent::MouseMove({1800, 540}, {0, 0}));
    p.tw.Frame();
    p.panner->SetPanningMode(game::PanningMode::PointerNearEdge);
    p.MoveTo({1810, 540}, {1800, 540});
    EXPECT_NEAR(p.at().x, start.x, 1e-4f) << "waiting after the mode switch";
    p.tw.Frame();  // at rest: the wait ends
    p.MoveTo({1820, 540}, {1810, 540});
    EXPECT_NEAR(p.at().x - start.x, 30.0f / 60.0f, 1e-3f) << "one frame at 30 units a second";
    // Resting at the edge does not scroll; moving right outside the zone (x 1727 < 1728) neither.
    const float x = p.at().x;
    p.tw.Frames(5);
    p.MoveTo({1727, 540}, {1717, 540});
    EXPECT_NEAR(p.at().x, x, 1e-4f);
    // Into the left zone moving left; into the bottom zone moving down (192 px deep there too).
    p.MoveTo({191, 540}, {201, 540});
    EXPECT_LT(p.at().x, x);
    const float z = p.at().z;
    p.MoveTo({960, 191}, {960, 201});
    EXPECT_LT(p.at().z, z) << "the rig's down, flattened";
}

}  // namespace
