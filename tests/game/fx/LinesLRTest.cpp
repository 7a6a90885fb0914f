// The line-drawing sample: a held stroke draws its lines in the object's space, sharing one
// material a colour; "C" clears them.

#include <gtest/gtest.h>

#include <set>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/fx/samples/LinesLR.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;

namespace {

TEST(LinesLR, AHeldStrokeDrawsLinesAndCClearsThem) {
    test::TestWorld w;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
    cam->AddComponent<engine::Camera>();
    auto* lines = GameObject::Create("Lines")->AddComponent<game::LinesLR>();
    auto& input = engine::InputSystem::Of(w.world());
    input.Push(engine::InputEvent::MouseMove({900.0f, 500.0f}, {0.0f, 0.0f}));
    input.Push(engine::InputEvent::MouseButton(0, true));
    w.Frame();
    for (int i = 1; i <= 10; ++i) {
        input.Push(engine::InputEvent::MouseMove({900.0f + 4.0f * i, 500.0f}, {4.0f, 0.0f}));
        w.Frame();
    }
    input.Push(engine::InputEvent::MouseButton(0, false));
    w.Frame();
    EXPECT_EQ(lines->points().size(), 11u);
    EXPECT_GE(lines->lineCount(), 10) << "ten thick lines, thin ones by chance";
    std::set<const engine::Material*> materials;
    const engine::Transform& t = lines->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        auto* r = t.GetChild(i)->gameObject().GetComponent<engine::LineRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->useWorldSpace);
        materials.insert(r->sharedMaterial());
    }
    EXPECT_LE(materials.size(), 2u) << "one material for each of the two colours";
    EXPECT_EQ(t.GetChild(0)->gameObject().name, "canvas0");
    // The points lie at the camera's distance in front of it: on the plane z = 0.
    EXPECT_NEAR(lines->points().front().z, 0.0f, 1e-3f);

    input.Push(engine::InputEvent::Key("C", true));
    w.Frame();
    w.Frame();
    EXPECT_EQ(t.childCount(), 0);
    EXPECT_TRUE(lines->points().empty());
}

}  // namespace
