#pragma once

#include "engine/serialize/Fields.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/serialize/PersistentEvent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InterfaceTree.h"

namespace engine {

class Canvas;
class Font;
class RectTransform;

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
inline void DescribeEnum(EnumValues<TextAlignment>& e) {
    e.Value("UpperLeft", TextAlignment::UpperLeft)
        .Value("UpperCenter", TextAlignment::UpperCenter)
        .Value("UpperRight", TextAlignment::UpperRight)
        .Value("MiddleLeft", TextAlignment::MiddleLeft)
        .Value("MiddleCenter", TextAlignment::MiddleCenter)
        .Value("MiddleRight", TextAlignment::MiddleRight)
        .Value("LowerLeft", TextAlignment::LowerLeft)
        .Value("LowerCenter", TextAlignment::LowerCenter)
        .Value("LowerRight", TextAlignment::LowerRight);
}

enum class TextElementType { Character = 0, Sprite = 1 };

/// One laid-out character (or inline picture) of a label. Positions are canvas units from the
/// label rectangle's lower-left corner, y up.
struct TextCharacterInfo {
    uint32_t character = 0;  ///< as shown (after `<uppercase>`); U+FFFC for a picture
    int sourceIndex = 0;     ///< byte offset of the character in `text`
    int lineNumber = 0;
    bool isVisible = false;  ///< drawn: not white space, and within `maxVisibleCharacters`
    TextElementType elementType = TextElementType::Character;
    int materialIndex = 0;  ///< 0 regular glyphs, 1 bold glyphs, 2 pictures
    int vertexIndex = 0;    ///< the first of its four vertex colours in that material's mesh
    float origin = 0.0f;    ///< pen position on the line
    float advance = 0.0f;
    float baseLine = 0.0f;
    Vector2 bottomLeft{0.0f, 0.0f}, topRight{0.0f, 0.0f};
    Color32 color{255, 255, 255, 255};
    int linkIndex = -1;    ///< into `TextInfo::linkInfo`, or -1
    int spriteIndex = -1;  ///< into `TextInfo::spriteNames` for a picture
};

struct TextLineInfo {
    int firstCharacterIndex = 0;
    int lastCharacterIndex = -1;
    int characterCount = 0;
    float width = 0.0f;  ///< without trailing white space
    float baseLine = 0.0f;
};

struct TextLinkInfo {
    std::string linkId;
    int linkTextfirstCharacterIndex = 0;
    int linkTextLength = 0;
};

/// The vertex colours of one material's characters, four per character.
struct TextMeshInfo {
    std::vector<Color32> colors32;
};

/// The result of a label's layout. The vectors keep their room between layouts; read the
/// counts, not their sizes.
struct TextInfo {
    int characterCount = 0;
    int lineCount = 0;
    int linkCount = 0;
    int spriteCount = 0;
    std::vector<TextCharacterInfo> characterInfo;
    std::vector<TextLineInfo> lineInfo;
    std::vector<TextLinkInfo> linkInfo;
    std::vector<std::string> spriteNames;
    std::array<TextMeshInfo, 3> meshInfo;
};

/// A rich-text label of the interface: the text with its markup, a base colour and the
/// layout of its characters.
///
/// Markup: `<b>` (bold face), `<color=red>`, `<color="red">` or `<color=#RRGGBB[AA]>`,
/// `<uppercase>`, `<align=left|center|right>` (of the lines it starts), `<line-height=50%>`,
/// `=1em` or `=20` (the distance to the next line), `<sprite name="X" color=#RRGGBB>` (the
/// interface picture textures/ui/X.png inline, one line high), `<link="id">`, each closed by `</...>`.
/// Any other tag, or one that cannot be read, is shown as written.
///
/// The layout uses the glyph metrics of assets/fonts/<font>.ttf (bold: <font>-Bold.ttf when
/// there is one) at the pixel size the label is drawn at (`fontSize` times the canvas scale),
/// so it is what the presenter draws; with `wordWrapping` lines break at spaces to fit the
/// width (a word wider than the line breaks where it overflows), "\n" starts a line. It is
/// brought up to date by the interface's update of each frame and by `ForceMeshUpdate`.
///
/// Setting text of a length that fits the room already used allocates nothing, layout
/// included, so a counter refreshed every frame can write its digits here.
class TextLabel : public Graphic {
public:
    static void Describe(Fields<TextLabel>& f) {
        f.Base<Graphic>();
        f.Field("text", &TextLabel::text);
        f.Field("maxVisibleCharacters", &TextLabel::maxVisibleCharacters).Min(0);
        f.Field("fontSize", &TextLabel::fontSize).Min(1.0).Max(512.0);
        f.Field("alignment", &TextLabel::alignment);
        f.Field("wordWrapping", &TextLabel::wordWrapping);
        f.Field("font", &TextLabel::font);
    }
    TextLabel() { raycastTarget = false; }
    ~TextLabel() override;
    /// Written directly or through `SetText`; a direct write is noticed by the next layout.
    std::string text;
    /// Characters drawn from the start of the text; the rest stay hidden (typing effects).
    int maxVisibleCharacters = 99999;
    float fontSize = 24.0f;  ///< canvas units, 1..512
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wordWrapping = true;
    std::string font = "DejaVuSans";  ///< assets/fonts/<font>.ttf

    /// Sets the text and raises `textChanged` when it differs.
    void SetText(std::string_view value);
    /// The same from `length` characters of a buffer from `start`.
    void SetCharArray(const char* buffer, int start, int length);

    /// Lays the text out now when anything it depends on changed (also while inactive).
    void ForceMeshUpdate();
    /// The last layout.
    const TextInfo& textInfo() const { return _info; }
    /// The same, for writing its vertex colours (a colour effect; the next layout rebuilds them).
    TextInfo& textInfoForColors() { return _info; }
    /// The width of the widest line without wrapping, and the height of the text as wrapped
    /// at the current width, in canvas units (laid out now if needed).
    float preferredWidth();
    float preferredHeight();
    /// Marks the vertex colours of `textInfo().meshInfo` as changed by their owner (they are
    /// drawn as they stand until the next layout rebuilds them).
    void UpdateVertexData() { ++_colorVersion; }
    int colorVersion() const { return _colorVersion; }

    /// The faces of the last layout (null: none could be read; bold: none, drawn regular).
    Font* layoutFont(bool bold) const { return bold ? _boldFont : _font; }

    /// The link whose characters lie under a screen point (pixels), or -1.
    int FindIntersectingLink(Vector2 screenPoint);

    /// The texture name of an inline picture: "ui/<name>".
    static std::string SpriteTexture(std::string_view name) { return "ui/" + std::string(name); }

    /// Raised with the label whenever a label's text changes (by `SetText`, or found changed by
    /// a layout).
    static Event<TextLabel*>& textChanged();
    /// The enabled labels, for the interface's update.
    static const std::vector<TextLabel*>& registered();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Key {
        float fontSize = 0.0f, width = -1.0f, height = -1.0f, scale = 0.0f;
        int maxVisible = 0;
        TextAlignment alignment = TextAlignment::UpperLeft;
        bool wrap = false;
        Color color;
    };
    Key CurrentKey() const;
    void Layout(const Key& key);
    void NotifyIfChanged();

    TextInfo _info;
    std::string _laidOutText;
    std::string _notifiedText;
    std::string _laidOutFont;
    Key _key;
    bool _laidOut = false;
    Font* _font = nullptr;
    bool _fontLooked = false;
    Font* _boldFont = nullptr;
    std::vector<float> _lineHeights;  // per character: the distance to the next line
    std::vector<int8_t> _aligns;      // per character: its line's column, -1 the label's
    float _preferredWidth = 0.0f, _preferredHeight = 0.0f;
    int _colorVersion = 0;
    // The label's rectangle and its canvas's root canvas, looked up again only when the tree
    // changed under them (the root's path is kept up to the top: a canvas may come above it).
    mutable FoundOwn<RectTransform> _rect;
    mutable const Canvas* _rootCanvas = nullptr;
    mutable uint64_t _rootCanvasGeneration = 0;
    mutable TreePath _rootCanvasPath;
};

}  // namespace engine
