// Canvases drawn by the presenter, read back by pixel probes under SDL's offscreen driver.

#include "tests/engine/present/PresentFixture.h"

#include <filesystem>

#include "engine/math/Rotation.h"
#include "engine/ui/Font.h"
#include "engine/serialize/Content.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/platform/TempFolder.h"

namespace test {
namespace {

using engine::Color;
using engine::Vector2;

class InterfaceTest : public PresentTest {
protected:
    /// A child rectangle of `size` centred at `centre` (pixels from the parent's lower left),
    /// turned by `degrees` about its centre.
    engine::GameObject* AddCentred(engine::GameObject* parent, Vector2 centre, Vector2 size, float degrees) {
        engine::GameObject* go = AddRect(parent, centre, size);
        go->GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
        go->transform().SetLocalRotation(engine::Euler(0.0f, 0.0f, degrees));
        return go;
    }
    /// Pixels inside and outside a rectangle brighter than a threshold.
    std::pair<int, int> Ink(int x0, int y0, int x1, int y1) const {
        int inside = 0, outside = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (At(x, y).grayscale() < 0.25f) continue;
                (x >= x0 && x < x1 && y >= y0 && y < y1 ? inside : outside)++;
            }
        return {inside, outside};
    }
};

TEST_F(InterfaceTest, OverlayImageCoversItsRectangleWithItsColourAndItsGroupsAlpha) {
    AddCamera({0, 0, -3}, Color::blue);
    engine::GameObject* canvas = AddCanvas();
    engine::GameObject* panel = AddRect(canvas, {20, 10}, {40, 30});
    panel->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    engine::GameObject* image = AddRect(panel, {}, {});
    image->AddComponent<engine::Image>()->color = Color(1, 0, 0, 0.8f);
    Draw();
    const Color half(0.4f, 0.0f, 0.6f);  // 0.4 of red over blue
    EXPECT_TRUE(Near(At(21, 11), half));
    EXPECT_TRUE(Near(At(58, 38), half));
    EXPECT_TRUE(Near(At(40, 25), half));
    for (auto [x, y] : {std::pair{19, 20}, {61, 20}, {40, 9}, {40, 41}})
        EXPECT_TRUE(Near(At(x, y), Color::blue)) << x << ", " << y;

    panel->GetComponent<engine::CanvasGroup>()->alpha = 0.0f;
    Draw();
    EXPECT_TRUE(Near(At(40, 25), Color::blue)) << "a transparent group hides what it holds";
}

// A filled image draws exactly the part `FillContains` names: strips and radial sectors.
TEST_F(InterfaceTest, FilledImagesDrawOnlyTheirShownPart) {
    using engine::Image;
    AddCamera({0, 0, -3}, Color::blue);
    engine::GameObject* canvas = AddCanvas();
    auto* image = AddRect(canvas, {20, 20}, {80, 60})->AddComponent<Image>();
    image->color = Color::red;
    image->type = Image::Type::Filled;
    struct Case {
        const char* what;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
    };
    const Case cases[] = {
        {"radial from the top, counter-clockwise, half: the left half", Image::FillMethod::Radial360, 2,
         false, 0.5f},
        {"radial from the top, counter-clockwise, a quarter", Image::FillMethod::Radial360, 2, false, 0.25f},
        {"radial from the top, counter-clockwise, 0.6: past a corner", Image::FillMethod::Radial360, 2, false,
         0.6f},
        {"radial from the bottom, clockwise, 0.9", Image::FillMethod::Radial360, 0, true, 0.9f},
        {"horizontal from the left, 0.3", Image::FillMethod::Horizontal, 0, true, 0.3f},
        {"vertical from the top, 0.5", Image::FillMethod::Vertical, 1, true, 0.5f},
        {"empty", Image::FillMethod::Radial360, 2, false, 0.0f},
    };
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        Draw();
        int wrong = 0, checked = 0;
        for (int y = 21; y < 79; y += 3)
            for (int x = 21; x < 99; x += 3) {
                const Vector2 n((x + 0.5f - 20.0f) / 80.0f, (y + 0.5f - 20.0f) / 60.0f);
                // Points right on the fill's edge may go either way.
                const bool near = image->FillContains(n + Vector2(0.02f, 0.02f)) !=
                                      image->FillContains(n - Vector2(0.02f, 0.02f)) ||
                                  image->FillContains(n + Vector2(0.02f, -0.02f)) !=
                                      image->FillContains(n - Vector2(0.02f, -0.02f));
                if (near) continue;
                ++checked;
                wrong += Near(At(x, y), Color::red) != image->FillContains(n);
            }
        EXPECT_GT(checked, 300) << c.what;
        EXPECT_EQ(wrong, 0) << c.what;
    }
    image->fillAmount = 0.5f;
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillOrigin = 2;
    image->fillClockwise = false;
    Draw();
    EXPECT_TRUE(Near(At(40, 50), Color::red));
    EXPECT_TRUE(Near(At(80, 50), Color::blue));
    EXPECT_TRUE(Near(At(10, 10), Color::blue));

    // A raw image draws its colour over its rectangle.
    auto* raw = AddRect(canvas, {120, 20}, {20, 20})->AddComponent<engine::RawImage>();
    raw->color = Color::green;
    Draw();
    EXPECT_TRUE(Near(At(130, 30), Color::green));
}

TEST_F(InterfaceTest, LabelTextLeavesInkInsideItsRectangleAndNoneOutside) {
    AddCamera({0, 0, -3}, Color::black);
    engine::GameObject* canvas = AddCanvas();
    engine::GameObject* box = AddRect(canvas, {30, 30}, {70, 40});
    auto* label = box->AddComponent<engine::TextLabel>();
    label->text = "Wave 12 cleared, well done gunner";  // wraps, and overflows at the bottom
    label->fontSize = 16;
    Draw();
    auto [inside, outside] = Ink(30, 30, 100, 70);
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);

    // Centred, one short line: the ink sits around the middle of the rectangle.
    label->text = "OK";
    label->alignment = engine::TextAlignment::MiddleCenter;
    Draw();
    std::tie(inside, outside) = Ink(55, 40, 75, 60);
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

TEST_F(InterfaceTest, CanvasesDrawByOrderAndCameraCanvasesOverTheirCameraOnly) {
    engine::Camera* left = AddCamera({0, 0, -3}, Color::black);
    left->rect = {0.0f, 0.0f, 0.5f, 1.0f};
    engine::Camera* right = AddCamera({0, 0, -3}, Color::black);
    right->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    AddRect(AddCanvas(0, right), {}, {})->AddComponent<engine::Image>()->color = Color::green;
    AddRect(AddCanvas(5), {0, 0}, {20, 20})->AddComponent<engine::Image>()->color = Color::red;
    AddRect(AddCanvas(2), {0, 0}, {40, 40})->AddComponent<engine::Image>()->color = Color::white;
    Draw();
    EXPECT_TRUE(Near(AtFraction(0.25f, 0.5f), Color::black))
        << "the camera canvas stays in its camera's half";
    EXPECT_TRUE(Near(AtFraction(0.75f, 0.5f), Color::green));
    EXPECT_TRUE(Near(At(10, 10), Color::red)) << "the higher order draws on top";
    EXPECT_TRUE(Near(At(30, 30), Color::white));
}

// A camera canvas goes with its camera: switched off, the camera takes its interface with it
// (a cut scene hides the interface so); an overlay, and a camera canvas whose camera is unset,
// cover the screen whatever the cameras do.
TEST_F(InterfaceTest, ACameraCanvasIsHiddenWithItsCameraAndAnOverlayIsNot) {
    AddCamera({0, 0, -3}, Color::black);
    engine::Camera* gui = AddCamera({0, 0, -3}, Color::black);
    gui->clearFlags = engine::CameraClearFlags::Depth;
    gui->cullingMask = 0;
    gui->depth = 10;
    engine::GameObject* canvasObject = AddCanvas();
    auto* canvas = canvasObject->GetComponent<engine::Canvas>();
    AddRect(canvasObject, {}, {})->AddComponent<engine::Image>()->color = Color::green;
    enum class CameraState { Enabled, Disabled, Inactive };
    struct Case {
        const char* name;
        engine::RenderMode mode;
        bool withCamera;
        CameraState state;
        bool shown;
    };
    using engine::RenderMode;
    const Case cases[] = {
        {"overlay", RenderMode::ScreenSpaceOverlay, false, CameraState::Enabled, true},
        {"overlay beside a disabled camera", RenderMode::ScreenSpaceOverlay, true, CameraState::Disabled,
         true},
        {"camera enabled", RenderMode::ScreenSpaceCamera, true, CameraState::Enabled, true},
        {"camera disabled", RenderMode::ScreenSpaceCamera, true, CameraState::Disabled, false},
        {"camera's object inactive", RenderMode::ScreenSpaceCamera, true, CameraState::Inactive, false},
        {"camera enabled again", RenderMode::ScreenSpaceCamera, true, CameraState::Enabled, true},
        {"no camera", RenderMode::ScreenSpaceCamera, false, CameraState::Disabled, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->renderMode = c.mode;
        canvas->worldCamera = c.withCamera ? gui : nullptr;
        gui->gameObject().SetActive(c.state != CameraState::Inactive);
        gui->SetEnabled(c.state == CameraState::Enabled);
        Draw();
        EXPECT_TRUE(Near(AtFraction(0.5f, 0.5f), c.shown ? Color::green : Color::black));
        const engine::Camera* over = nullptr;
        EXPECT_EQ(canvas->DrawnOver(over), c.shown);
        if (c.shown) EXPECT_EQ(over, c.mode == RenderMode::ScreenSpaceCamera && c.withCamera ? gui : nullptr);
    }
}

// The screen markers' arrow, drawn pointing up, turns with its rectangle: +90 degrees puts the
// tip on the left (the left border's arrow), -180 at the bottom. Probed 8 pixels from the centre
// towards the tip (ink) and away from it (the chevron's hollow).
TEST_F(InterfaceTest, AnImageTurnsWithItsRectangleAboutItsPivot) {
    engine::Content::Of(tw.world()).SetRoot(std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets");
    AddCamera({0, 0, -3}, Color::blue);
    engine::GameObject* canvas = AddCanvas();
    engine::GameObject* arrow = AddCentred(canvas, {80, 60}, {64, 64}, 0.0f);
    auto* image = arrow->AddComponent<engine::Image>();
    image->sprite = "ui/arrow_up";
    struct Case {
        float degrees;
        Vector2 tip;
    };
    for (const Case& c : {Case{0.0f, {0, 8}}, Case{90.0f, {-8, 0}}, Case{-180.0f, {0, -8}},
                          Case{-90.0f, {8, 0}}, Case{450.0f, {-8, 0}}}) {
        arrow->transform().SetLocalRotation(engine::Euler(0.0f, 0.0f, c.degrees));
        Draw();
        const Vector2 tip = Vector2(80, 60) + c.tip, hollow = Vector2(80, 60) - c.tip;
        EXPECT_TRUE(Near(At(static_cast<int>(tip.x), static_cast<int>(tip.y)), Color::white))
            << c.degrees << ": the tip";
        EXPECT_TRUE(Near(At(static_cast<int>(hollow.x), static_cast<int>(hollow.y)), Color::blue))
            << c.degrees << ": the hollow";
    }
}

// Children are laid out in their parent's rectangle and turn and scale with it; a mask still
// clips what lies under it, turned or not.
TEST_F(InterfaceTest, ChildrenFollowTheirParentsTurnAndScaleAndMasksStillClip) {
    AddCamera({0, 0, -3}, Color::blue);
    engine::GameObject* canvas = AddCanvas();
    // A 40 x 40 panel around (120, 80) turned +90: its red top half lands on its left.
    engine::GameObject* panel = AddCentred(canvas, {120, 80}, {40, 40}, 90.0f);
    auto* top = AddRect(panel, {}, {})->GetComponent<engine::RectTransform>();
    top->anchorMin = {0.0f, 0.5f};
    top->gameObject().AddComponent<engine::Image>()->color = Color::red;
    // A 40 x 40 green square around (40, 90) at half scale covers 20 x 20.
    engine::GameObject* half = AddCentred(canvas, {40, 90}, {40, 40}, 0.0f);
    half->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    half->AddComponent<engine::Image>()->color = Color::green;
    // The lower left quarter masks; under it a 10 x 200 bar around (60, 30) turned to lie flat.
    engine::GameObject* mask = AddRect(canvas, {0, 0}, {80, 60});
    mask->AddComponent<engine::RectMask2D>();
    AddCentred(mask, {60, 30}, {10, 200}, 90.0f)->AddComponent<engine::Image>()->color = Color::white;

    Draw();
    EXPECT_TRUE(Near(At(110, 65), Color::red)) << "the turned top half, on the left";
    EXPECT_TRUE(Near(At(110, 95), Color::red));
    EXPECT_TRUE(Near(At(130, 95), Color::blue)) << "nothing on the right half";
    EXPECT_TRUE(Near(At(40, 90), Color::green));
    for (auto [x, y] : {std::pair{40, 104}, {26, 90}, {54, 90}, {40, 76}})
        EXPECT_TRUE(Near(At(x, y), Color::blue)) << "outside the scaled square: " << x << ", " << y;
    EXPECT_TRUE(Near(At(20, 30), Color::white)) << "the bar lies flat";
    EXPECT_TRUE(Near(At(75, 30), Color::white));
    EXPECT_TRUE(Near(At(60, 50), Color::blue)) << "not upright";
    EXPECT_TRUE(Near(At(90, 30), Color::blue)) << "clipped at the mask's right edge";

    // A mask turned a half turn about its centre covers the same quarter and still clips there;
    // the bar under it, turned with it, still lies flat.
    auto* maskRect = mask->GetComponent<engine::RectTransform>();
    maskRect->pivot = {0.5f, 0.5f};
    maskRect->anchoredPosition = {40, 30};
    mask->transform().SetLocalRotation(engine::Euler(0.0f, 0.0f, 180.0f));
    Draw();
    EXPECT_TRUE(Near(At(5, 30), Color::white));
    EXPECT_TRUE(Near(At(75, 30), Color::white));
    EXPECT_TRUE(Near(At(60, 50), Color::blue));
    EXPECT_TRUE(Near(At(90, 30), Color::blue)) << "clipped at the turned mask's edge";
}

TEST_F(InterfaceTest, MissingFontAndSpriteAreReportedOnceAndDrawNothingOrAPlainRectangle) {
    AddCamera({0, 0, -3}, Color::black);
    engine::GameObject* canvas = AddCanvas();
    auto* label = AddRect(canvas, {0, 0}, {100, 50})->AddComponent<engine::TextLabel>();
    label->text = "Hello";
    label->font = "NoSuchFont";
    auto* image = AddRect(canvas, {100, 0}, {20, 20})->AddComponent<engine::Image>();
    image->sprite = "no/such/sprite";
    tw.log().ExpectError("no texture 'no/such/sprite'");
    Draw();
    Draw();
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 1) << "each reported once";
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 1) << "a content folder may leave a font out";
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Warning, "no file fonts/NoSuchFont.ttf"));
    EXPECT_EQ(Ink(0, 0, 100, 50).first, 0);
    EXPECT_TRUE(Near(At(110, 10), Color::white));
}

}  // namespace
}  // namespace test

namespace test {
namespace {

TEST(Fonts, EveryShippedFontReadsAndBrokenFilesAreErrorsNamingThem) {
    TestWorld tw;
    const engine::Content& content = engine::Content::Current();
    const auto names = content.MediaNames("fonts", ".ttf");
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        auto font = engine::Font::Read(content.MediaFile("fonts", ".ttf", name)->string());
        ASSERT_TRUE(font) << font.error().ToString();
        const engine::FontAtlas& atlas = font.value()->Atlas(24);
        EXPECT_GT(atlas.Advance('W'), 0.0f);
        EXPECT_EQ(&font.value()->Atlas(24), &atlas) << "built once per size";
    }
    TempFolder folder;
    TempFolder::Write(folder.path() / "junk.ttf", std::string(4096, 'x'));
    TempFolder::Write(folder.path() / "empty.ttf", "");
    for (const char* file : {"junk.ttf", "empty.ttf", "none.ttf"}) {
        auto font = engine::Font::Read((folder.path() / file).string());
        ASSERT_FALSE(font) << file;
        EXPECT_NE(font.error().ToString().find(file), std::string::npos) << font.error().ToString();
    }
}

}  // namespace
}  // namespace test
