#pragma once

#include "engine/RegisterEngine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Content.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/RegisterGame.h"
#include "game/camera/CameraNavigator.h"
#include "game/controls/ScreenIndicators.h"
#include "tests/support/TestWorld.h"

namespace test {

/// What screen markers need of a mission: the types registered, a camera under the camera
/// navigator (at the origin) and the markers' root canvas. Returns the camera.
inline engine::Camera* MakeScreenIndicatorStage(TestWorld& tw) {
    engine::TypeRegistry& types = engine::Content::Of(tw.world()).types();
    engine::RegisterEngine(types);
    game::RegisterGame(types);
    auto* nav = engine::GameObject::Create("CameraNavigator");
    auto* camera = engine::GameObject::Create("Camera", &nav->transform())->AddComponent<engine::Camera>();
    nav->AddComponent<game::CameraNavigator>();
    auto* root = engine::GameObject::Create("ScreenIndicators");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    root->AddComponent<game::ScreenIndicators>();
    return camera;
}

}  // namespace test
