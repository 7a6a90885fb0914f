// An image drawn with a material that has "_MaskT" shows with its opacity times (1 - "_MaskT");
// a gauge, an image filled along a side, is cut to its fill times (1 - "_MaskT") instead.

#include "tests/engine/present/PresentFixture.h"

#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace test {
namespace {

using engine::Color;

// Each test stretches one red image over an overlay canvas in front of a blue camera, then changes
// values between draws and probes single pixels. The image holds a plain pointer to a material
// local to the test, so that material must live through the last Draw.
class MaskedImageTest : public PresentTest {};

TEST_F(MaskedImageTest, MaskTHidesTheImageAsItRises) {
    AddCamera({0, 0, -3}, Color::blue);
    engine::GameObject* go = AddRect(AddCanvas(), {}, {});
    auto* image = go->AddComponent<engine::Image>();
    image->color = Color::red;
    engine::Material mark("Mark");
    image->material = &mark;

    // Has to run before the first SetFloat, while the material still lacks the value.
    Draw();
    EXPECT_TRUE(Near(AtFraction(0.5f, 0.5f), Color::red)) << "a material without the value does not mask";
    struct Case {
        float maskT;
        Color expected;
    };
    // At 0.5 half the red stays over blue, giving (0.5, 0, 0.5). At 2 the factor would be -1, and
    // plain blue is still expected.
    for (const Case& c : {Case{1.0f, Color::blue}, Case{0.5f, Color(0.5f, 0.0f, 0.5f)},
                          Case{0.0f, Color::red}, Case{2.0f, Color::blue}}) {
        mark.SetFloat("_MaskT", c.maskT);
        Draw();
        EXPECT_TRUE(Near(AtFraction(0.5f, 0.5f), c.expected)) << c.maskT;
    }
}

TEST_F(MaskedImageTest, MaskTShortensAStraightFillInsteadOfFadingIt) {
    AddCamera({0, 0, -3}, Color::blue);
    engine::GameObject* go = AddRect(AddCanvas(), {}, {});
    auto* image = go->AddComponent<engine::Image>();
    image->color = Color::red;
    image->type = engine::Image::Type::Filled;
    image->fillMethod = engine::Image::FillMethod::Horizontal;
    engine::Material gauge("Gauge");
    image->material = &gauge;
    struct Case {
        float fillAmount, maskT;
        float x;  // a fraction of the width
        Color expected;
    };
    // The cut falls at fillAmount * (1 - maskT): 1 * 0.75 = 0.75 lies between probes 0.7 and 0.8,
    // and 0.5 * 0.5 = 0.25 between 0.2 and 0.3. Expecting full red inside the cut rules out
    // fading.
    for (const Case& c : {Case{1.0f, 0.25f, 0.7f, Color::red}, Case{1.0f, 0.25f, 0.8f, Color::blue},
                          Case{0.5f, 0.5f, 0.2f, Color::red}, Case{0.5f, 0.5f, 0.3f, Color::blue},
                          Case{1.0f, 1.0f, 0.05f, Color::blue}}) {
        image->fillAmount = c.fillAmount;
        gauge.SetFloat("_MaskT", c.maskT);
        Draw();
        EXPECT_TRUE(Near(AtFraction(c.x, 0.5f), c.expected))
            << c.fillAmount << " " << c.maskT << " at " << c.x;
    }
}

}  // namespace
}  // namespace test
