#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/present/Presenter.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace test {

/// A world drawn by a presenter in a hidden window of SDL's offscreen driver, read back by
/// pixel probes. Meshes and materials made here live as long as the fixture.
class PresentTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160, kHeight = 120;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::PresenterOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.visible = false;
        std::string error;
        presenter = engine::Presenter::Open(options, error);
        ASSERT_TRUE(presenter) << error;
        presenter->PumpEvents(tw.world());
    }

    engine::Camera* AddCamera(engine::Vector3 position = {0, 0, -5},
                              engine::Color background = engine::Color::blue) {
        auto* go = tw.world().CreateGameObject("Camera", nullptr);
        go->transform().SetPosition(position);
        auto* cam = go->AddComponent<engine::Camera>();
        cam->clearFlags = engine::CameraClearFlags::SolidColor;
        cam->backgroundColor = background;
        return cam;
    }
    engine::Material* AddMaterial(engine::Color color) {
        materials.push_back(std::make_unique<engine::Material>("M"));
        materials.back()->SetColor(color);
        return materials.back().get();
    }
    engine::Mesh* Primitive(engine::PrimitiveType type) {
        meshes.push_back(engine::Mesh::CreatePrimitive(type));
        return meshes.back().get();
    }
    engine::MeshRenderer* AddCube(engine::Vector3 position, engine::Color color, int layer = 0) {
        auto* go = tw.world().CreateGameObject("Cube", nullptr);
        go->layer = layer;
        go->transform().SetPosition(position);
        go->AddComponent<engine::MeshFilter>()->sharedMesh = Primitive(engine::PrimitiveType::Cube);
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterial(AddMaterial(color));
        return r;
    }

    /// A screen canvas drawn in `sortingOrder`, over `camera` alone when one is given, that
    /// pointers can hit.
    engine::GameObject* AddCanvas(int sortingOrder = 0, engine::Camera* camera = nullptr) {
        auto* go = tw.world().CreateGameObject("Canvas", nullptr);
        go->AddComponent<engine::RectTransform>();
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->sortingOrder = sortingOrder;
        if (camera) {
            canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
            canvas->worldCamera = camera;
        }
        go->AddComponent<engine::GraphicRaycaster>();
        return go;
    }
    /// A child rectangle of `size` with its lower-left corner at `corner` (pixels from the
    /// parent's lower left); a zero size stretches it over the parent.
    engine::GameObject* AddRect(engine::GameObject* parent, engine::Vector2 corner, engine::Vector2 size) {
        auto* go = tw.world().CreateGameObject("Rect", &parent->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        if (size == engine::Vector2(0.0f)) {
            rt->Stretch();
        } else {
            rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 0.0f};
            rt->anchoredPosition = corner;
            rt->sizeDelta = size;
        }
        return go;
    }

    /// Runs a frame, draws it and reads the picture.
    void Draw() {
        presenter->PumpEvents(tw.world());
        tw.Frame();
        presenter->Draw(tw.world());
        presenter->ReadPixels(pixels, width, height);
    }
    /// The colour at (x, y) in pixels from the bottom left, channels 0..1.
    engine::Color At(int x, int y) const {
        const size_t i =
            (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, 1.0f};
    }
    /// The colour at a fraction of the picture (0..1 from the bottom left).
    engine::Color AtFraction(float fx, float fy) const {
        return At(static_cast<int>(fx * static_cast<float>(width - 1)),
                  static_cast<int>(fy * static_cast<float>(height - 1)));
    }

    TestWorld tw;
    std::unique_ptr<engine::Presenter> presenter;
    std::vector<std::unique_ptr<engine::Material>> materials;
    std::vector<std::unique_ptr<engine::Mesh>> meshes;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

/// Near in colour: every channel within `tolerance`.
inline ::testing::AssertionResult Near(const engine::Color& a, const engine::Color& b,
                                       float tolerance = 0.02f) {
    if (std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
        std::abs(a.b - b.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ") is not (" << b.r
                                         << ", " << b.g << ", " << b.b << ")";
}

}  // namespace test
