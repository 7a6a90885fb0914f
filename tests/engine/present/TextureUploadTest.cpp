// A picture read from a file keeps its decoded copy on the CPU side only when its loader asks
// to read its pixels; the others live on the GPU once drawn, and still draw on every frame.

#include "tests/engine/present/PresentFixture.h"

#include <filesystem>
#include <stdexcept>

#include "engine/render/Texture2D.h"
#include "engine/serialize/Content.h"
#include "engine/ui/Image.h"

namespace test {
namespace {

using engine::Color;
using engine::Texture2D;

class TextureUploadTest : public PresentTest {
protected:
    void SetUp() override {
        PresentTest::SetUp();
        engine::Content::Of(tw.world()).SetRoot(std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets");
        AddCamera({0, 0, -3}, Color::blue);
        canvas = AddCanvas();
    }
    /// An image of the arrow pointing up, 64 pixels square, centred at (80, 60).
    void AddArrow() {
        engine::GameObject* go = AddRect(canvas, {48, 28}, {64, 64});
        go->AddComponent<engine::Image>()->sprite = "ui/arrow_up";
    }
    /// The arrow's tip is white and its hollow the camera's blue.
    ::testing::AssertionResult ArrowDrawn() const {
        if (auto tip = Near(At(80, 68), Color::white); !tip) return tip << " at the tip";
        if (auto hollow = Near(At(80, 52), Color::blue); !hollow) return hollow << " in the hollow";
        return ::testing::AssertionSuccess();
    }

    engine::GameObject* canvas = nullptr;
};

TEST_F(TextureUploadTest, AnUnreadablePictureGivesUpItsCpuCopyOnceDrawnAndStillDrawsEveryFrame) {
    AddArrow();
    for (int frame = 0; frame < 3; ++frame) {
        Draw();
        EXPECT_TRUE(ArrowDrawn()) << "frame " << frame;
    }
    Texture2D* arrow = Texture2D::Load("ui/arrow_up").value();
    EXPECT_FALSE(arrow->isReadable);
    EXPECT_TRUE(arrow->pixels.empty()) << "the decoded copy stays after the upload";
    EXPECT_EQ(arrow->width, 64) << "its size is still known";
    EXPECT_THROW(arrow->GetPixels(), std::runtime_error);

    // Code that reads pixels asks for them: the picture is read again, the same as the file.
    auto readable = Texture2D::Load("ui/arrow_up", /*readable=*/true);
    ASSERT_TRUE(readable) << readable.error().ToString();
    EXPECT_EQ(readable.value(), arrow) << "still one texture of that name";
    ASSERT_EQ(arrow->GetPixels().size(), 64u * 64u * 4u);
    auto fresh = Texture2D::Decode(
        (std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets/textures/ui/arrow_up.png").string(), "fresh");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(arrow->GetPixels(), fresh.value()->pixels);
    Draw();
    EXPECT_TRUE(ArrowDrawn());
    EXPECT_EQ(arrow->pixels.size(), 64u * 64u * 4u) << "a readable picture keeps its pixels when drawn";
}

TEST_F(TextureUploadTest, APictureLoadedReadableKeepsItsPixelsThroughDrawing) {
    auto readable = Texture2D::Load("ui/arrow_up", /*readable=*/true);
    ASSERT_TRUE(readable);
    AddArrow();
    Draw();
    EXPECT_TRUE(ArrowDrawn());
    EXPECT_TRUE(readable.value()->isReadable) << "a later load that does not ask keeps it readable";
    EXPECT_EQ(readable.value()->GetPixels().size(), 64u * 64u * 4u);
}

}  // namespace
}  // namespace test
