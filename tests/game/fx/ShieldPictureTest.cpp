// The shipped shield material as a person sees it: a faint blue sphere, and a bright ring
// where a shell struck it, drawn by the shield's own shader from the rings the effect writes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/RegisterEngine.h"
#include "engine/render/RenderSystem.h"
#include "engine/serialize/Content.h"
#include "game/fx/ParticleEffects.h"
#include "game/fx/RegisterFx.h"
#include "tests/engine/present/PresentFixture.h"

namespace test {
namespace {

using engine::Color;
using engine::Vector3;

class ShieldPicture : public PresentTest {
protected:
    void SetUp() override {
        PresentTest::SetUp();
        engine::Content& content = engine::Content::Of(tw.world());
        content.SetRoot(std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets");
        engine::RegisterEngine(content.types());
        game::RegisterFx(content.types());
        engine::RenderSystem::Of(tw.world()).ambientLight = Color(0.2f, 0.2f, 0.2f, 1.0f);
    }

    // A shield of radius `radius` at the origin, in front of a black camera at (0, 0, -5).
    game::ShieldEffect* Shield(float radius) {
        camera = AddCamera(Vector3(0, 0, -5), Color::black);
        auto loaded = engine::Content::Of(tw.world()).LoadAsset<engine::Material>("materials/Shield");
        EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error().ToString());
        if (!loaded.ok()) return nullptr;
        EXPECT_NE(loaded.value()->shaderAsset.get(), nullptr) << "the material names the shield's shader";
        auto* go = tw.world().CreateGameObject("Shield", nullptr);
        go->transform().SetLocalScale(Vector3(radius * 2.0f));
        go->AddComponent<engine::MeshFilter>()->sharedMesh = Primitive(engine::PrimitiveType::Sphere);
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(loaded.value());
        go->SetActive(false);
        auto* shield = go->AddComponent<game::ShieldEffect>();
        shield->meshR = renderer;
        go->SetActive(true);
        return shield;
    }
    Color AtWorld(const Vector3& p) const {
        const Vector3 s = camera->WorldToScreenPoint(p);
        return At(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    static float Brightness(const Color& c) { return c.r + c.g + c.b; }
    // Kept for a look when asked (GUNWARD_TEST_PICTURES names a folder).
    void Keep(const char* name) {
        if (const char* folder = std::getenv("GUNWARD_TEST_PICTURES")) {
            std::string error;
            presenter->SaveScreenshot((std::filesystem::path(folder) / (std::string(name) + ".png")).string(),
                                      error);
        }
    }

    engine::Camera* camera = nullptr;
};

TEST_F(ShieldPicture, AStruckShieldShowsTheRingWhereItWasStruckAndNotOnTheOtherSide) {
    game::ShieldEffect* shield = Shield(1.0f);
    ASSERT_NE(shield, nullptr);
    // Both points face the camera, mirrored left and right of the sphere's centre.
    const Vector3 struck(-0.6f, 0.0f, -0.8f), mirrored(0.6f, 0.0f, -0.8f);
    const Vector3 front(0.0f, 0.0f, -1.0f);
    Draw();
    const Color before = AtWorld(struck), frontBefore = AtWorld(front);
    EXPECT_GT(before.b, 0.02f) << "the faint sphere is drawn";
    EXPECT_LT(Brightness(before), 0.6f) << "and faint";
    EXPECT_TRUE(Near(before, AtWorld(mirrored), 0.03f)) << "the same on both sides";

    shield->Add(struck, 3.0f, 10.0f, 4.0f);
    Draw();  // a frame old: the ring is still at the strike
    Keep("shield_struck");
    const Color ring = AtWorld(struck), other = AtWorld(mirrored);
    EXPECT_GT(Brightness(ring), Brightness(before) + 1.0f) << "the ring at the strike";
    EXPECT_GT(ring.b, ring.r) << "in the shield's blue";
    EXPECT_TRUE(Near(other, before, 0.03f)) << "the far side shows the sphere alone";

    // The ring spreads: a quarter second on (radius 0.67 m) it crosses the sphere's front,
    // 0.64 m along the surface from the strike, and the strike itself has dimmed.
    for (int i = 0; i < 15; ++i) tw.Frame();
    Draw();
    Keep("shield_quarter_second_on");
    EXPECT_GT(Brightness(AtWorld(front)), Brightness(frontBefore) + 0.5f) << "the ring at the front";
    EXPECT_GT(Brightness(AtWorld(front)), Brightness(AtWorld(struck)) + 0.3f) << "brighter than its middle";

    // 1 s on it has gone round to the far side, 2.5 m out along the surface.
    for (int i = 0; i < 44; ++i) tw.Frame();
    Draw();
    Keep("shield_one_second_on");
    EXPECT_LT(Brightness(AtWorld(struck)), Brightness(ring) - 1.0f);
}

}  // namespace
}  // namespace test
