// What the presenter draws of "_TintColor" and of sprite renderers, read back from the picture:
// a tint colours a mesh's surface and glow and its alpha fades a see-through one, particles
// take their material's tint, and a sprite shows its picture times its colour where it stands.

#include "tests/engine/present/PresentFixture.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace test {
namespace {

using engine::Color;
using engine::Vector3;

const Color kGrey{0.2f, 0.2f, 0.2f, 1.0f};

class TintAndSprites : public PresentTest {
protected:
    /// A cube that only glows (black, white emission), so the picture shows the tint alone.
    engine::Material* Glowing(engine::Vector3 position) {
        engine::Material* m = AddCube(position, Color(0, 0, 0, 1))->sharedMaterial();
        m->SetColor("_EmissionColor", Color::white);
        return m;
    }
    Color AtWorld(const engine::Camera& camera, Vector3 p) const {
        const Vector3 s = camera.WorldToScreenPoint(p);
        return At(static_cast<int>(s.x), static_cast<int>(s.y));
    }
};

TEST_F(TintAndSprites, ATintColoursAMeshAndItsAlphaFadesASeeThroughOne) {
    auto* cam = AddCamera({0, 0, -6}, Color::blue);
    Glowing({-1.5f, 0, 0})->SetColor("_TintColor", Color(1.0f, 0.5f, 0.0f, 1.0f));
    Glowing({0, 0, 0});  // no tint: drawn as before
    engine::Material* faded = Glowing({1.5f, 0, 0});
    faded->transparent = true;
    faded->blend = engine::BlendMode::Additive;
    faded->SetColor("_TintColor", Color(1.0f, 1.0f, 1.0f, 0.5f));
    Draw();
    EXPECT_TRUE(Near(AtWorld(*cam, {-1.5f, 0, 0}), {1.0f, 0.5f, 0.0f, 1.0f}, 0.03f));
    EXPECT_TRUE(Near(AtWorld(*cam, {0, 0, 0}), Color::white, 0.03f));
    EXPECT_TRUE(Near(AtWorld(*cam, {1.5f, 0, 0}), {0.5f, 0.5f, 1.0f, 1.0f}, 0.03f))
        << "half the glow added over the blue";

    // Faded out altogether, it leaves the background alone.
    faded->SetColor("_TintColor", Color(1.0f, 1.0f, 1.0f, 0.0f));
    Draw();
    EXPECT_TRUE(Near(AtWorld(*cam, {1.5f, 0, 0}), Color::blue, 0.02f));
}

TEST_F(TintAndSprites, ParticlesTakeTheirMaterialsTint) {
    auto* cam = AddCamera({0, 0, -5}, kGrey);
    engine::Material* m = AddMaterial(Color::white);
    m->transparent = true;
    m->SetColor("_TintColor", Color(0.0f, 1.0f, 0.0f, 1.0f));
    auto* go = tw.world().CreateGameObject("Particles", nullptr);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->main.startSpeed = 0.0f;
    ps->main.startLifetime = 100.0f;
    ps->main.startSize = 1.5f;
    ps->material = m;
    ps->Emit(1);
    Draw();
    EXPECT_TRUE(Near(AtWorld(*cam, {0, 0, 0}), Color::green, 0.03f));
}

TEST_F(TintAndSprites, ASpriteShowsItsPictureTimesItsColourWhereItStands) {
    auto* cam = AddCamera({0, 0, -5}, kGrey);
    auto* go = tw.world().CreateGameObject("Sprite", nullptr);
    go->transform().SetPosition({1, 0.5f, 0});
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "ui/disc";  // a white disc 128 pixels across: 1.28 units
    sprite->color = Color(1.0f, 1.0f, 0.0f, 1.0f);
    Draw();
    EXPECT_TRUE(Near(AtWorld(*cam, {1, 0.5f, 0}), Color(1, 1, 0, 1), 0.03f)) << "the disc's middle";
    EXPECT_TRUE(Near(AtWorld(*cam, {1.45f, 0.5f, 0}), Color(1, 1, 0, 1), 0.03f)) << "inside its rim";
    EXPECT_TRUE(Near(AtWorld(*cam, {1.55f, 1.05f, 0}), kGrey, 0.03f)) << "the picture's clear corner";
    EXPECT_TRUE(Near(AtWorld(*cam, {-1, 0.5f, 0}), kGrey, 0.01f));

    // Half see-through, it mixes with what is behind; switched off, it is gone.
    sprite->color = Color(1.0f, 1.0f, 0.0f, 0.5f);
    Draw();
    EXPECT_TRUE(Near(AtWorld(*cam, {1, 0.5f, 0}), Color(0.6f, 0.6f, 0.1f, 1), 0.03f));
    sprite->SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(AtWorld(*cam, {1, 0.5f, 0}), kGrey, 0.01f));
}

TEST_F(TintAndSprites, ASpriteWhosePictureDoesNotLoadIsReportedOnceAndLeftOut) {
    auto* cam = AddCamera({0, 0, -5}, kGrey);
    auto* sprite = tw.world().CreateGameObject("Broken", nullptr)->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "ui/no_such_picture";
    tw.log().ExpectError("The sprite 'ui/no_such_picture' of 'Broken' is not drawn");
    Draw();
    Draw();
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(Near(AtWorld(*cam, {0, 0, 0}), kGrey, 0.01f));
}

}  // namespace
}  // namespace test
