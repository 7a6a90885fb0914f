// What the presenter draws beyond plain meshes, read back from the picture: particles as quads
// facing the camera (added or mixed by their material), trails and lines as ribbons with their
// widths and colours, a mesh's main texture shifted and repeated, the sky's gradient behind
// everything, and the sun's shadow on the ground.

#include "tests/engine/present/PresentFixture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/present/EffectList.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"

namespace test {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

const Color kGrey{0.2f, 0.2f, 0.2f, 1.0f};

class EffectsTest : public PresentTest {
protected:
    engine::Material* EffectMaterial(Color color, engine::BlendMode blend) {
        engine::Material* m = AddMaterial(color);
        m->transparent = true;
        m->blend = blend;
        return m;
    }
    /// A system holding `count` still particles of `size` at `position`, emitting nothing more.
    engine::ParticleSystem* StillParticles(Vector3 position, int count, float size, engine::Material* m) {
        auto* go = tw.world().CreateGameObject("Particles", nullptr);
        go->transform().SetPosition(position);
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->main.startSpeed = 0.0f;
        ps->main.startLifetime = 100.0f;
        ps->main.startSize = size;
        ps->material = m;
        ps->Emit(count);
        return ps;
    }
    engine::Color AtWorld(const engine::Camera& camera, Vector3 p) const {
        const Vector3 s = camera.WorldToScreenPoint(p);
        return At(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    static float Luminance(const Color& c) { return (c.r + c.g + c.b) / 3.0f; }

    std::vector<std::unique_ptr<engine::Texture2D>> textures;
};

TEST_F(EffectsTest, AdditiveParticlesBrightenWhatIsBehindAndAlphaParticlesCoverIt) {
    auto* cam = AddCamera({0, 0, -5}, kGrey);
    // Two particles on one spot each: added, they sum over the grey; mixed, the top one covers.
    StillParticles({-1.2f, 0, 0}, 2, 1.5f,
                   EffectMaterial({0.3f, 0.0f, 0.0f, 1.0f}, engine::BlendMode::Additive));
    StillParticles({1.2f, 0, 0}, 2, 1.5f, EffectMaterial({0.3f, 0.0f, 0.0f, 1.0f}, engine::BlendMode::Alpha));
    Draw();
    EXPECT_TRUE(Near(AtWorld(*cam, {-1.2f, 0, 0}), {0.8f, 0.2f, 0.2f, 1.0f}, 0.03f))
        << "added twice over grey";
    EXPECT_TRUE(Near(AtWorld(*cam, {1.2f, 0, 0}), {0.3f, 0.0f, 0.0f, 1.0f}, 0.03f)) << "the top one covers";
    // The quad's corner fades to nothing (a soft spot), and beyond it the grey is untouched.
    EXPECT_TRUE(Near(AtWorld(*cam, {-1.2f + 0.7f, 0.7f, 0}), kGrey, 0.03f));
    EXPECT_TRUE(Near(AtWorld(*cam, {0, 1.5f, 0}), kGrey, 0.01f));
}

TEST_F(EffectsTest, ParticlesFaceTheCameraAndTakeTheirSizeAndColourOverLifetime) {
    // Seen from the side, a quad in the system's plane would vanish; a camera-facing one shows.
    auto* cam = AddCamera({-5, 0, 0}, kGrey);
    cam->transform().SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
    engine::ParticleSystem* ps =
        StillParticles({0, 0, 0}, 1, 1.0f, EffectMaterial(Color::white, engine::BlendMode::Alpha));
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size.keys = {{0.0f, 3.0f}, {1.0f, 3.0f}};
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color.SetKeys({{Color::green, 0.0f}, {Color::green, 1.0f}},
                                        {{1.0f, 0.0f}, {1.0f, 1.0f}});
    Draw();
    EXPECT_TRUE(Near(AtWorld(*cam, {0, 0, 0}), Color::green, 0.03f));
    // Three units across: half a unit up from the centre is still well inside the spot.
    EXPECT_GT(AtWorld(*cam, {0, 0.6f, 0}).g, 0.5f);
    EXPECT_TRUE(Near(AtWorld(*cam, {0, 2.0f, 0}), kGrey, 0.01f));
}

TEST_F(EffectsTest, ATrailIsARibbonBehindTheObjectNarrowingToItsTail) {
    auto* cam = AddCamera({0, 0, -6}, kGrey);
    auto* go = tw.world().CreateGameObject("Mover", nullptr);
    go->transform().SetPosition({-2.5f, 0, 0});
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    trail->time = 100.0f;
    trail->startWidth = 1.2f;
    trail->endWidth = 0.1f;
    trail->startColor = trail->endColor = Color::green;
    for (int i = 0; i <= 20; ++i) {
        go->transform().SetPosition({-2.5f + 0.25f * static_cast<float>(i), 0, 0});
        Draw();
    }
    ASSERT_GE(trail->positionCount(), 2);
    EXPECT_TRUE(Near(AtWorld(*cam, {2.0f, 0, 0}), Color::green, 0.05f)) << "near the head";
    EXPECT_TRUE(Near(AtWorld(*cam, {-2.0f, 0, 0}), Color::green, 0.05f)) << "near the tail";
    EXPECT_TRUE(Near(AtWorld(*cam, {2.0f, 0.45f, 0}), Color::green, 0.05f)) << "the head is wide";
    EXPECT_TRUE(Near(AtWorld(*cam, {-2.0f, 0.45f, 0}), kGrey, 0.02f)) << "the tail is narrow";
}

TEST_F(EffectsTest, ALineGoesFromItsStartColourAndWidthToItsEndOnes) {
    auto* cam = AddCamera({0, 0, -6}, kGrey);
    auto* go = tw.world().CreateGameObject("Line", nullptr);
    go->transform().SetPosition({0, -1, 0});
    auto* line = go->AddComponent<engine::LineRenderer>();
    line->useWorldSpace = false;  // the positions move with the object
    line->positions = {{-2.5f, 0, 0}, {2.5f, 0, 0}};
    line->startWidth = 0.2f;
    line->endWidth = 1.0f;
    line->startColor = Color::red;
    line->endColor = Color::blue;
    Draw();
    const Color left = AtWorld(*cam, {-2.2f, -1, 0}), right = AtWorld(*cam, {2.2f, -1, 0});
    EXPECT_GT(left.r, 0.8f);
    EXPECT_LT(left.b, 0.3f);
    EXPECT_GT(right.b, 0.8f);
    EXPECT_LT(right.r, 0.3f);
    EXPECT_TRUE(Near(AtWorld(*cam, {0, 0, 0}), kGrey, 0.01f)) << "placed under its object";
    EXPECT_TRUE(Near(AtWorld(*cam, {-2.2f, -0.6f, 0}), kGrey, 0.02f)) << "narrow at the start";
    EXPECT_GT(AtWorld(*cam, {2.2f, -0.6f, 0}).b, 0.5f) << "wide at the end";
}

TEST_F(EffectsTest, AMeshDrawsItsMainTextureScaledAndShifted) {
    struct Case {
        Vector2 scale, offset;
        const char* expected;  // the colour at 1/8, 3/8, 5/8 and 7/8 across the quad: r(ed) or b(lue)
    };
    const Case cases[] = {
        {{1, 1}, {0, 0}, "rrbb"},
        {{1, 1}, {0.5f, 0}, "bbrr"},
        {{2, 1}, {0, 0}, "rbrb"},
        {{2, 1}, {0.5f, 0}, "brbr"},
    };
    auto* cam = AddCamera({0, 0, -5}, kGrey);
    // A texture of two texels: red on the left, blue on the right.
    textures.push_back(std::make_unique<engine::Texture2D>());
    engine::Texture2D& t = *textures.back();
    t.width = 2;
    t.height = 1;
    t.pixels = {255, 0, 0, 255, 0, 0, 255, 255};
    auto* go = tw.world().CreateGameObject("Quad", nullptr);
    go->transform().SetLocalScale({4, 4, 1});
    go->AddComponent<engine::MeshFilter>()->sharedMesh = Primitive(engine::PrimitiveType::Quad);
    engine::Material* m = AddMaterial(Color::white);
    m->mainTexture = &t;
    m->SetColor("_EmissionColor", {0.5f, 0.5f, 0.5f, 1.0f});
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(m);
    for (const Case& c : cases) {
        m->mainTextureScale = c.scale;
        m->mainTextureOffset = c.offset;
        Draw();
        std::string seen;
        for (float f : {-1.5f, -0.5f, 0.5f, 1.5f}) {
            const Color p = AtWorld(*cam, {f, 0, 0});
            seen += p.r > p.b + 0.2f ? 'r' : p.b > p.r + 0.2f ? 'b' : '?';
        }
        EXPECT_EQ(seen, c.expected) << "scale " << c.scale.x << ", offset " << c.offset.x;
    }
}

TEST_F(EffectsTest, TheSkyIsAGradientFromTheHorizonUpBehindEverything) {
    auto* cam = AddCamera({0, 0, 0}, Color::red);
    cam->clearFlags = engine::CameraClearFlags::Skybox;
    cam->transform().SetRotation(engine::Euler(-20.0f, 0.0f, 0.0f));  // looking a little up
    AddCube({0, -0.2f, 6}, Color::white);
    engine::RenderSettings::SetSky(engine::SkyType::None);
    Draw();
    EXPECT_TRUE(Near(AtFraction(0.1f, 0.9f), Color::red)) << "no sky: the background colour";

    engine::RenderSettings::SetSky(engine::SkyType::Planet);
    Draw();
    const Color top = AtFraction(0.1f, 0.95f), horizon = AtWorld(*cam, {-20, 0, 100});
    EXPECT_GT(top.b, top.r + 0.3f) << "blue overhead";
    EXPECT_GT(Luminance(horizon), Luminance(top) + 0.15f) << "paler toward the horizon";
    const Color cube = AtWorld(*cam, {0, -0.2f, 5.5f});
    EXPECT_NEAR(cube.r, cube.b, 0.02f) << "the grey cube stands in front of the sky";

    engine::RenderSettings::SetSky(engine::SkyType::Moon);
    Draw();
    EXPECT_LT(Luminance(AtFraction(0.1f, 0.95f)), 0.1f) << "a black sky overhead";
}

TEST_F(EffectsTest, TheSunShadowsTheGroundBehindABox) {
    auto* cam = AddCamera({0, 14, 0}, kGrey);
    cam->transform().SetRotation(engine::Euler(90.0f, 0.0f, 0.0f));  // looking straight down
    auto* ground = AddCube({0, -0.5f, 0}, Color::white);
    ground->transform().SetLocalScale({20, 1, 20});
    auto* box = AddCube({0, 1, 0}, Color::white);
    box->transform().SetLocalScale({2, 2, 2});
    auto* sun = tw.world().CreateGameObject("Sun", nullptr);
    sun->transform().SetRotation(engine::Euler(45.0f, 0.0f, 0.0f));  // down and toward +z
    auto* light = sun->AddComponent<engine::Light>();

    light->shadows = engine::LightShadows::None;
    Draw();
    const float plainBehind = Luminance(AtWorld(*cam, {0, 0, 2.5f}));
    const float plainFront = Luminance(AtWorld(*cam, {0, 0, -2.5f}));
    EXPECT_NEAR(plainBehind, plainFront, 0.01f) << "without shadows both sides are lit alike";

    for (auto kind : {engine::LightShadows::Hard, engine::LightShadows::Soft}) {
        light->shadows = kind;
        Draw();
        const float behind = Luminance(AtWorld(*cam, {0, 0, 2.5f}));
        const float front = Luminance(AtWorld(*cam, {0, 0, -2.5f}));
        EXPECT_GE(front - behind, 15.0f / 255.0f) << "the shadow side is darker";
        EXPECT_NEAR(front, plainFront, 0.02f) << "the lit side does not shade itself";
        EXPECT_NEAR(Luminance(AtWorld(*cam, {3.5f, 0, 2.5f})), plainFront, 0.02f) << "beside the shadow";
    }
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// Ribbons from awkward points: one point draws nothing, and repeated points or a line seen end
// on give finite vertices (a zero side vector, never NaN, which would poison a whole draw).
TEST(EffectList, RibbonsOfTooFewRepeatedOrEndOnPointsStayFinite) {
    engine::EffectList list;
    const Vector3 eye{0, 0, -5}, forward{0, 0, 1};
    const Vector3 one[] = {{0, 0, 0}};
    list.AddRibbon(one, 1, 1, 1, Color::white, Color::white, nullptr, eye, forward);
    EXPECT_TRUE(list.batches().empty());
    const Vector3 repeated[] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}};
    const Vector3 endOn[] = {{0, 0, 0}, {0, 0, 5}};
    list.AddRibbon(repeated, 3, 1, 1, Color::white, Color::white, nullptr, eye, forward);
    list.AddRibbon(endOn, 2, 1, 1, Color::white, Color::white, nullptr, eye, forward);
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_EQ(list.batches()[0].count, 12u) << "two segments of two triangles";
    for (const engine::EffectList::Vertex& v : list.vertices())
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

}  // namespace
}  // namespace test
