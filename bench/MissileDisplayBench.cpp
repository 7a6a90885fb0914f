// Per-frame cost of the steerable-missile display while a missile is flown: the missile camera
// turns every frame and the display's compass band and pitch ladder follow it after the frame.
// Also reports the heap allocations made per frame; the path must read 0.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Content.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/RegisterGame.h"
#include "game/camera/CameraNavigator.h"
#include "game/combat/TVMissileCamera.h"
#include "game/ui/hud/HorizontalCompass.h"
#include "game/ui/hud/VerticalAttitudeIndicator.h"

#include "bench/support/CountedFrames.h"

namespace {

// Sets up the missile camera and its display from inactive templates and times frames in which
// that camera keeps turning. The CameraNavigator gets both templates while inactive, then is
// activated and run for one frame before its instances are asked for. From there a small lambda
// rotates the camera instance before each frame, and the compass and ladder react to it. After the
// loop the compass is checked for a target, so a display that follows nothing is not reported as a
// valid time.
engine::GameObject* Inactive(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    return go;
}

// The object is returned so that the caller can add the compass or ladder behaviour once the
// RawImage it draws with is already there.
engine::GameObject* RawImageChild(const char* name, engine::GameObject* parent, engine::Rect uvRect) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::RawImage>()->uvRect = uvRect;
    return go;
}

void BM_CompassAndLadderFollowATurningMissile(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::RegisterEngine(engine::Content::Of(world).types());
    game::RegisterGame(engine::Content::Of(world).types());
    engine::GameObject* cameraTemplate = Inactive("MissileCameraTemplate");
    cameraTemplate->AddComponent<engine::Camera>();
    engine::GameObject* displayTemplate = Inactive("MissileDisplayTemplate");
    displayTemplate->AddComponent<engine::RectTransform>();
    // The band shows a quarter of its texture's width, from -0.125 to 0.125, so the window is
    // centred on the texture's edge. The ladder below shows the full width and a third of the
    // height.
    RawImageChild("Band", displayTemplate, {-0.125f, 0.0f, 0.25f, 1.0f})
        ->AddComponent<game::HorizontalCompass>();
    RawImageChild("Ladder", displayTemplate, {0.0f, 0.0f, 1.0f, 1.0f / 3.0f})
        ->AddComponent<game::VerticalAttitudeIndicator>();
    engine::GameObject* navigatorObject = Inactive("CameraNavigator");  // created once its templates are set
    auto* navigator = navigatorObject->AddComponent<game::CameraNavigator>();
    navigator->tvMissileCameraTemplate = cameraTemplate->AddComponent<game::TVMissileCamera>();
    navigator->tvMissileCameraGuiTemplate = displayTemplate->AddComponent<engine::Canvas>();
    navigatorObject->SetActive(true);
    world.RunFrame(bench::kFrameSeconds);

    // Flown as the navigator flies it: the camera and the display shown.
    game::TVMissileCamera* missileCamera = navigator->tvMissileCameraInstance();
    // No missile is launched here, so both instances are activated by hand.
    missileCamera->gameObject().SetActive(true);
    navigator->tvMissileCameraGuiInstance()->gameObject().SetActive(true);
    engine::Transform& turned = missileCamera->transform();
    int frame = 0;
    // The x angle swings between -30 and 30 degrees, the y angle grows without end and the z angle
    // stays at 10. At frame 100 that gives about 25.2, 70 and 10 degrees; a full turn about y
    // takes some 515 frames, so a long run also passes the wrap at 360.
    auto turn = [&] {
        ++frame;
        turned.SetRotation(engine::Euler(30.0f * std::sin(frame * 0.01f), frame * 0.7f, 10.0f));
    };
    for (int i = 0; i < 120; ++i) {
        turn();
        world.RunFrame(bench::kFrameSeconds);
    }
    // The same lambda and counter go on, so the camera turns on from its warm-up pose without a
    // jump.
    bench::RunCountedFrames(state, world, turn);
    auto* compass = navigator->tvMissileCameraGuiInstance()
                        ->gameObject()
                        .GetComponentInChildren<game::HorizontalCompass>();
    if (!compass->target()) state.SkipWithError("the compass follows no camera");
    benchmark::DoNotOptimize(compass->rawImage()->ownMaterial()->mainTextureOffset);
}
BENCHMARK(BM_CompassAndLadderFollowATurningMissile)
    ->Name("MissileDisplay/CompassAndLadderFollowATurningMissile");

}  // namespace
