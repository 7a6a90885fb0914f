/*
 * Checks what a label makes of its text by reading back the layout: characters, lines, links,
 * colours, positions and widths. LabelFixture builds a world, a canvas and one label, and its
 * Layout() sets a text and rebuilds at once, so a test need not run a frame to see the result. The
 * canvas test at the end builds its own tree, since there the canvases above the label are what
 * changes, and reads preferredWidth() after each change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

struct LabelFixture {
    // Members are initialised in the order they are declared, so the world must stay first: the
    // canvas object is created right after it, before the constructor body runs.
    test::TestWorld tw;
    GameObject* canvasObject = GameObject::Create("Canvas");
    TextLabel* label = nullptr;
    RectTransform* rect = nullptr;
    LabelFixture(float width = 400.0f, float height = 100.0f) {
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        auto* go = GameObject::Create("Label", &canvasObject->transform());
        rect = go->AddComponent<RectTransform>();
        rect->sizeDelta = {width, height};
        label = go->AddComponent<TextLabel>();
        label->color = Color::white;
    }
    const TextInfo& Layout(const std::string& text) {
        label->SetText(text);
        label->ForceMeshUpdate();
        return label->textInfo();
    }
    std::string Shown() {
        std::string s;
        for (int i = 0; i < label->textInfo().characterCount; ++i)
            s += static_cast<char>(label->textInfo().characterInfo[static_cast<size_t>(i)].character);
        return s;
    }
};

TEST(TextLabel, MarkupIsReadIntoCharactersAndLines) {
    struct Case {
        const char* text;
        const char* shown;
        int lines;
    };
    // Tags that are not understood, such as i or an unknown colour name, stay in the text as
    // typed. A line break counts as a character and starts a line, and the empty text still has
    // one line, with no characters.
    const Case cases[] = {
        {"plain", "plain", 1},
        {"<b>bold</b> text", "bold text", 1},
        {"<color=red>r</color><color=\"blue\">b</color><color=#00FF00>g</color>", "rbg", 1},
        {"<uppercase>shout</uppercase>ed", "SHOUTed", 1},
        {"<align=right>one\ntwo", "one\ntwo", 2},
        {"<line-height=50%>a\nb", "a\nb", 2},
        {"<link=\"https://example.org\">here</link>", "here", 1},
        {"a <sprite name=\"Information_Icon\"> b", "a \xEF\xBF\xBC b", 1},
        {"<i>unknown</i> <color=nosuch>x", "<i>unknown</i> <color=nosuch>x", 1},
        {"x < y > z", "x < y > z", 1},
        {"", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LabelFixture f;
        const TextInfo& info = f.Layout(c.text);
        std::string shown;
        for (int i = 0; i < info.characterCount; ++i) {
            const uint32_t ch = info.characterInfo[static_cast<size_t>(i)].character;
            // The picture's placeholder is U+FFFC, three bytes in UTF-8; a cast to char would keep
            // only its low byte.
            if (ch == 0xFFFC)
                shown += "\xEF\xBF\xBC";
            else
                shown += static_cast<char>(ch);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(info.lineCount, c.lines);
    }
}

TEST(TextLabel, ColoursLinksAndPicturesAreKeptPerCharacter) {
    LabelFixture f;
    const TextInfo& info = f.Layout(
        "<color=red>a</color>b<color=#0000FF80>c</color> <link=\"mailto:x@y\">d</link> "
        "<sprite name=\"Information_Icon\" color=#00FF00>");
    // The characters are a, b, c, space, d, space and the picture, at 0 to 6, which puts the link
    // text d at 4. The test stops here on a wrong count, as the lines below index by these places.
    ASSERT_EQ(info.characterCount, 7);
    const auto color = [&](int i) { return info.characterInfo[static_cast<size_t>(i)].color; };
    EXPECT_EQ(color(0).r, 255);
    EXPECT_EQ(color(0).g, 0);
    EXPECT_EQ(color(1).g, 255) << "after the tag closes, the label's colour";
    EXPECT_EQ(color(2).b, 255);
    EXPECT_EQ(color(2).a, 128);
    ASSERT_EQ(info.linkCount, 1);
    EXPECT_EQ(info.linkInfo[0].linkId, "mailto:x@y");
    EXPECT_EQ(info.linkInfo[0].linkTextfirstCharacterIndex, 4);
    EXPECT_EQ(info.linkInfo[0].linkTextLength, 1);
    const TextCharacterInfo& pic = info.characterInfo[6];
    EXPECT_EQ(pic.elementType, TextElementType::Sprite);
    EXPECT_EQ(pic.materialIndex, 2);
    EXPECT_EQ(info.spriteNames[static_cast<size_t>(pic.spriteIndex)], "Information_Icon");
    EXPECT_EQ(pic.color.g, 255);
    EXPECT_FALSE(info.characterInfo[3].isVisible) << "white space is not drawn";
    // Six matches the seven characters less the picture, so the two spaces take up vertices
    // although they are not drawn.
    EXPECT_EQ(info.meshInfo[0].colors32.size(), 4u * 6u) << "four vertex colours per glyph";
}

TEST(TextLabel, LinesWrapAtSpacesAndWidthsFollowTheFont) {
    LabelFixture f(120.0f, 200.0f);
    const float one = f.label->preferredWidth();  // nothing yet
    EXPECT_EQ(one, 0.0f);
    f.Layout("ii");
    const float narrow = f.label->preferredWidth();
    f.Layout("WW");
    const float wide = f.label->preferredWidth();
    EXPECT_GT(wide, narrow * 2.0f) << "glyph metrics of the font, not a fixed width";
    f.Layout("<b>WW</b>");
    EXPECT_GT(f.label->preferredWidth(), wide) << "bold glyphs are wider";

    const TextInfo& wrapped = f.Layout("alpha beta gamma delta");
    EXPECT_GE(wrapped.lineCount, 2);
    for (int n = 0; n < wrapped.lineCount; ++n)
        EXPECT_LE(wrapped.lineInfo[static_cast<size_t>(n)].width, 120.0f);
    EXPECT_GT(f.label->preferredWidth(), 120.0f) << "the unwrapped width";
    f.label->wordWrapping = false;
    f.label->ForceMeshUpdate();
    EXPECT_EQ(f.label->textInfo().lineCount, 1);

    // Wrapping is still off, so the two lines come from the line break alone. A line height
    // without a percent sign is the distance between baselines; the first baseline is the larger,
    // as y points up.
    const TextInfo& tight = f.Layout("<line-height=1>a\nb");
    EXPECT_NEAR(tight.lineInfo[0].baseLine - tight.lineInfo[1].baseLine, 1.0f, 1e-3f)
        << "a near-zero line height keeps the next line on the same visual line";
}

TEST(TextLabel, AlignmentAndTheVisibleLimit) {
    LabelFixture f(400.0f, 100.0f);
    const TextInfo& info = f.Layout("ab\n<align=right>cd\n<align=center>ef");
    // Line breaks take an index too: a and b are 0 and 1, c and d 3 and 4, e and f 6 and 7. The
    // right edge of d must meet the 400 of the box.
    const float right = info.characterInfo[4].origin + info.characterInfo[4].advance;
    EXPECT_NEAR(right, 400.0f, 0.5f);
    EXPECT_NEAR(info.characterInfo[0].origin, 0.0f, 1e-3f);
    const float mid =
        (info.characterInfo[6].origin + info.characterInfo[7].origin + info.characterInfo[7].advance) * 0.5f;
    EXPECT_NEAR(mid, 200.0f, 0.5f);

    // With a limit of 2, index 1 is the last one shown; index 2 is the line break and 3 the c.
    f.label->maxVisibleCharacters = 2;
    f.label->ForceMeshUpdate();
    EXPECT_TRUE(f.label->textInfo().characterInfo[1].isVisible);
    EXPECT_FALSE(f.label->textInfo().characterInfo[3].isVisible);
}

TEST(TextLabel, TheLinkUnderAPointAndTheChangeNotice) {
    LabelFixture f(400.0f, 100.0f);
    f.Layout("go <link=\"https://a\">aaaa</link> <link=\"https://b\">bbbb</link>");
    const Rect r = f.rect->screenRect();
    // Index 9 is the second b: g, o and a space are 0 to 2, the a's 3 to 6, a space 7, the b's 8
    // to 11.
    const TextCharacterInfo& b = f.label->textInfo().characterInfo[9];
    // Glyph boxes are measured from the rectangle's lower left corner in canvas units; they can be
    // added to pixels here because the canvas scale is left at 1.
    const Vector2 overB(r.x + (b.bottomLeft.x + b.topRight.x) * 0.5f,
                        r.y + (b.bottomLeft.y + b.topRight.y) * 0.5f);
    EXPECT_EQ(f.label->FindIntersectingLink(overB), 1);
    EXPECT_EQ(f.label->FindIntersectingLink({r.x + 1.0f, r.y + 1.0f}), -1);

    int heard = 0;
    TextLabel* sender = nullptr;
    // The notice belongs to the class, not to one label, and the listener holds references to
    // locals, so it must be removed before the test ends.
    const auto id = TextLabel::textChanged().AddListener([&](TextLabel* l) {
        ++heard;
        sender = l;
    });
    f.label->SetText("other");
    f.label->SetText("other");
    f.label->text = "direct";
    f.tw.Frame();
    TextLabel::textChanged().RemoveListener(id);
    EXPECT_EQ(heard, 2) << "a change by SetText, and a direct write found by the frame's layout";
    EXPECT_EQ(sender, f.label);
}

}  // namespace

#include "engine/render/Texture2D.h"
#include "engine/serialize/Content.h"

namespace {

TEST(TextLabel, TheInlinePictureOfTheInterfaceLoads) {
    test::TestWorld tw;
    auto texture = engine::Texture2D::Load(engine::TextLabel::SpriteTexture("Information_Icon"));
    ASSERT_TRUE(texture) << texture.error().ToString();
    EXPECT_GT(texture.value()->width, 0);
}

// A label keeps its canvas between frames; the canvas's scale reaches the glyphs (a large font
// over a large scale is read at the atlas's largest size, so its text comes out narrower).
TEST(TextLabel, TheCanvasAboveTheLabelIsFollowedAsTheTreeChanges) {
    test::TestWorld tw;
    GameObject* panel = GameObject::Create("Panel");
    panel->AddComponent<RectTransform>()->sizeDelta = {4000, 400};
    GameObject* mid = GameObject::Create("Mid", &panel->transform());
    auto* go = GameObject::Create("Label", &mid->transform());
    go->AddComponent<RectTransform>()->sizeDelta = {4000, 400};
    auto* label = go->AddComponent<TextLabel>();
    label->fontSize = 100.0f;
    label->SetText("WWWW");
    // Measured with no canvas at all, so this is the width at scale 1; exact equality later means
    // the scaled canvas has no say.
    const float plain = label->preferredWidth();
    ASSERT_GT(plain, 0.0f);
    auto scaled = [&] { return label->preferredWidth() < plain * 0.8f; };

    auto* big = panel->AddComponent<Canvas>();
    big->scaleFactor = 8.0f;
    EXPECT_TRUE(scaled()) << "a canvas added above the label later";
    // This canvas is nearer to the label but has the default scale; if it counted, the width would
    // go back to plain.
    mid->AddComponent<Canvas>();
    EXPECT_TRUE(scaled()) << "a canvas between: the root canvas's scale still counts";

    GameObject* other = GameObject::Create("Other");
    other->AddComponent<RectTransform>();
    other->AddComponent<Canvas>();
    go->transform().SetParent(&other->transform());
    EXPECT_EQ(label->preferredWidth(), plain) << "the label moved under another canvas";
    go->transform().SetParent(&mid->transform());
    EXPECT_TRUE(scaled()) << "and back";

    GameObject* top = GameObject::Create("Top");
    top->AddComponent<Canvas>();
    // Panel's canvas is now below another one, and its scale of 8 stops counting.
    panel->transform().SetParent(&top->transform());
    EXPECT_EQ(label->preferredWidth(), plain) << "the panel moved under a canvas of its own";
    panel->transform().SetParent(nullptr);
    EXPECT_TRUE(scaled());

    engine::DestroyImmediate(big);
    EXPECT_EQ(label->preferredWidth(), plain) << "the scaled canvas destroyed";
    big = panel->AddComponent<Canvas>();
    big->scaleFactor = 8.0f;
    tw.Frame();
    EXPECT_TRUE(scaled());
    // Destroy() takes effect by the end of the frame, unlike DestroyImmediate(), hence the frame
    // before the check.
    engine::Destroy(big);
    tw.Frame();
    EXPECT_EQ(label->preferredWidth(), plain) << "destroyed at the end of a frame";
}

}  // namespace
