// The steerable-missile display's compass band drawn by the presenter and read back by pixel
// probes: the shipped band scrolls with the missile camera's heading, across its seam.

#include "tests/engine/present/PresentFixture.h"

#include "engine/RegisterEngine.h"
#include "engine/math/Rotation.h"
#include "engine/serialize/Content.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/RegisterGame.h"
#include "game/camera/CameraNavigator.h"
#include "game/combat/TVMissileCamera.h"
#include "game/ui/hud/HorizontalCompass.h"

namespace test {
namespace {

using engine::Color;

class MissileDisplayScreenshot : public PresentTest {};

TEST_F(MissileDisplayScreenshot, TheBandScrollsWithTheHeadingAcrossItsSeam) {
    engine::Content& content = engine::Content::Of(tw.world());
    content.SetRoot(std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets");
    engine::RegisterEngine(content.types());  // the navigator copies its templates by their fields
    game::RegisterGame(content.types());
    AddCamera({0, 0, -3}, Color::black);
    engine::GameObject* cameraTemplate = tw.world().CreateGameObject("MissileCameraTemplate", nullptr);
    cameraTemplate->SetActive(false);
    cameraTemplate->AddComponent<engine::Camera>();
    engine::GameObject* navigatorObject = tw.world().CreateGameObject("CameraNavigator", nullptr);
    navigatorObject->SetActive(false);  // created once its template is set
    auto* navigator = navigatorObject->AddComponent<game::CameraNavigator>();
    navigator->tvMissileCameraTemplate = cameraTemplate->AddComponent<game::TVMissileCamera>();
    navigatorObject->SetActive(true);
    engine::Transform& missileCamera = navigator->tvMissileCameraInstance()->transform();

    engine::GameObject* canvas = AddCanvas();
    auto* band = tw.world().CreateGameObject("Band", &canvas->transform());
    band->AddComponent<engine::RectTransform>()->Stretch();
    auto* image = band->AddComponent<engine::RawImage>();
    image->texture = "ui/missile_compass";
    image->uvRect = {-1.0f / 72.0f, 0.0f, 1.0f / 36.0f, 1.0f};  // 10 degrees across 160 px
    band->AddComponent<game::HorizontalCompass>();

    // A tick every 5 degrees, drawn from the band's bottom edge; 16 px to a degree here.
    auto tickAt = [&](int x) { return At(x, 4).grayscale() > 0.5f; };
    struct Row {
        float yaw;
        int x;
        bool tick;
        const char* what;
    };
    const Row rows[] = {
        {0.0f, 80, true, "north in the middle: the window crosses the band's seam"},
        {2.5f, 80, false, "between north and 5 degrees"},
        {357.5f, 80, false, "between 355 degrees and north"},
        {5.0f, 80, true, "the 5 degree tick"},
        {1.0f, 64, true, "heading 1: north one degree to the left of the middle"},
        {1.0f, 96, false, "heading 1: nothing one degree to the right"},
        {359.0f, 96, true, "heading 359: north one degree to the right"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        missileCamera.SetRotation(engine::Euler(0.0f, row.yaw, 0.0f));
        Draw();
        EXPECT_EQ(tickAt(row.x), row.tick) << At(row.x, 4).grayscale();
    }
}

}  // namespace
}  // namespace test
