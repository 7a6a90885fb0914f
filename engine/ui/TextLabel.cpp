/*
 * Turns a label's marked-up text into placed, coloured characters that can be measured and
 * hit-tested. Layout runs through `ForceMeshUpdate`, which first announces a changed text, then
 * gathers the inputs into a `Key` and calls `Layout` only if something differs from the last pass.
 * `Layout` works in three steps that depend on their order: markup to characters, characters to
 * lines, lines to positions. The size getters and the link search bring the layout up to date
 * before they read it. A list shared by all labels holds those that are enabled, and one shared
 * event reports text changes.
 */
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/serialize/Content.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The list is built on first use, so it exists whenever the first label asks for it. Room for 512
// labels is reserved up front, so enabling labels does not reallocate it below that number.
std::vector<TextLabel*>& Registry() {
    static std::vector<TextLabel*> list = [] {
        std::vector<TextLabel*> v;
        v.reserve(512);
        return v;
    }();
    return list;
}

// Stands in the character stream for an inline picture, so pictures wrap, align and count like any
// other character.
constexpr uint32_t kObjectReplacement = 0xFFFC;

// Clamps each channel to 0..1 before scaling, so a brighter colour saturates instead of wrapping
// round in the byte; 0.5 gives 127.5, rounded to 128.
Color32 ToColor32(const Color& c) {
    const auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The match is exact and case-sensitive: `red` is found, `Red` is not. `out` is written only on
// success.
bool NamedColor(std::string_view name, Color32& out) {
    struct Named {
        std::string_view name;
        Color32 color;
    };
    static constexpr Named kNames[] = {
        {"black", {0, 0, 0, 255}},       {"blue", {0, 0, 255, 255}},      {"green", {0, 255, 0, 255}},
        {"orange", {255, 128, 0, 255}},  {"purple", {160, 32, 240, 255}}, {"red", {255, 0, 0, 255}},
        {"white", {255, 255, 255, 255}}, {"yellow", {255, 255, 0, 255}},  {"grey", {128, 128, 128, 255}},
        {"gray", {128, 128, 128, 255}},  {"cyan", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
    };
    for (const Named& n : kNames)
        if (n.name == name) {
            out = n.color;
            return true;
        }
    return false;
}

// The value of one hex digit in either case, or -1 for any other character, which `HexColor` takes
// as failure.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads `#RRGGBB` or `#RRGGBBAA`; without the last pair alpha stays 255. `#FF8000` gives 15 * 16 +
// 15 = 255, 8 * 16 + 0 = 128 and 0. `out` is written only once every digit has been read.
bool HexColor(std::string_view v, Color32& out) {
    if (v.size() != 7 && v.size() != 9) return false;
    if (v[0] != '#') return false;
    uint8_t b[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < v.size(); ++i) {
        const int hi = Hex(v[1 + i * 2]), lo = Hex(v[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        b[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = {b[0], b[1], b[2], b[3]};
    return true;
}

// Accepts the value with or without quotes, as hex or as a name. On failure `out` keeps what it
// held, which lets a caller set a default first.
bool ColorValue(std::string_view v, Color32& out) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return HexColor(v, out) || NamedColor(v, out);
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

// Covers ASCII and the Latin-1 letters, whose capitals lie 32 below: U+00E9 becomes U+00C9. U+00F7
// sits inside that range but is the division sign, so it is left out. Other characters pass
// unchanged.
uint32_t Upper(uint32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    return c;
}

// Decides three things in the layout: where a line may break, what is left out of a line's width
// at its end, and which characters are never visible.
bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == 0xA0;
}

// The value of `name=` inside a tag's attributes ("name=\"X\" color=#fff"), or empty.
std::string_view Attribute(std::string_view attrs, std::string_view name) {
    size_t at = 0;
    while ((at = attrs.find(name, at)) != std::string_view::npos) {
        // The name must begin the attributes or follow a space, so a search for `color` does not
        // stop inside `bgcolor=red`.
        const bool start = at == 0 || attrs[at - 1] == ' ';
        const size_t eq = at + name.size();
        if (start && eq < attrs.size() && attrs[eq] == '=') {
            size_t b = eq + 1, e = b;
            if (b < attrs.size() && attrs[b] == '"') {
                e = attrs.find('"', b + 1);
                // A quote that is never closed counts as no value.
                if (e == std::string_view::npos) return {};
                return attrs.substr(b + 1, e - b - 1);
            }
            while (e < attrs.size() && attrs[e] != ' ') ++e;
            return attrs.substr(b, e - b);
        }
        at = eq;
    }
    return {};
}

// The markup state while the text is read; each character copies what it needs from it. `colors`
// is a stack whose entry 0 is the label's own colour, leaving room for 15 nested colour tags.
// `uppercase` is a nesting count, while the other settings hold one value that a closing tag
// resets.
struct Style {
    static constexpr int kDepth = 16;
    bool bold = false;
    int uppercase = 0;
    Color32 colors[kDepth];
    int colorDepth = 0;
    int align = -1;            // column 0..2, -1: the label's
    float lineHeight = -1.0f;  // canvas units, -1: the font's
    int link = -1;
};

}  // namespace

// Takes the label out of the shared list here too, so no pointer to a destroyed label stays behind
// even if it was not disabled first. Erasing an absent label does nothing.
TextLabel::~TextLabel() {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<TextLabel*>& TextLabel::registered() {
    return Registry();
}

// One event serves all labels, so a listener tells them apart by the label it is passed.
Event<TextLabel*>& TextLabel::textChanged() {
    static Event<TextLabel*> event;
    return event;
}

void TextLabel::OnEnable() {
    Graphic::OnEnable();
    auto& list = Registry();
    // The search keeps each label in the list at most once, however often it is enabled.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    CanvasUpdate::Ensure(World::Current());
}

void TextLabel::OnDisable() {
    Graphic::OnDisable();
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TextLabel::SetText(std::string_view value) {
    // Compares with the current `text`, not with the last announced one. If the same text was
    // already written directly, nothing is raised here, and the next layout announces it.
    if (value == text) return;
    text.assign(value.data(), value.size());
    NotifyIfChanged();
}

// A negative length is taken as 0 and sets an empty text. `start` and `length` are not checked
// against the buffer, so the caller must keep them inside it.
void TextLabel::SetCharArray(const char* buffer, int start, int length) {
    SetText(std::string_view(buffer + start, static_cast<size_t>(std::max(0, length))));
}

// Raises the event when `text` differs from the text last announced, which catches direct writes
// as well as `SetText`.
void TextLabel::NotifyIfChanged() {
    if (text == _notifiedText) return;
    // Recorded before the event is raised: a listener that lays out this label again finds nothing
    // new to announce, so the calls do not recurse without end.
    _notifiedText.assign(text);
    TextLabel* self = this;
    textChanged().Invoke(self);
}

// Gathers the inputs of the layout other than the text and font name, which `ForceMeshUpdate`
// compares itself. A value that affects the result must be added both here and to that comparison,
// or changing it leaves the old layout in place.
TextLabel::Key TextLabel::CurrentKey() const {
    Key k;
    k.fontSize = fontSize;
    const GameObject& go = gameObject();
    const RectTransform* rect = _rect.Get([&] { return go.GetComponent<RectTransform>(); });
    const Vector2 size = rect ? rect->size() : Vector2(0.0f, 0.0f);
    k.width = size.x;
    k.height = size.y;
    // An inactive label's search passes over the inactive objects above it: not kept.
    const Canvas* root = nullptr;
    if (go.activeInHierarchy()) {
        const Transform& self = transform();
        // The kept root canvas is used only while the tree's generation is unchanged and the
        // recorded path still holds for this label; otherwise the canvas is searched for again. A
        // null result is kept as well, so a label without a canvas does not search every time.
        if (_rootCanvasGeneration != InterfaceTree::generation() || !_rootCanvasPath.Holds(self)) {
            const Canvas* canvas = go.GetComponentInParent<Canvas>();
            _rootCanvas = canvas ? &canvas->rootCanvas() : nullptr;
            _rootCanvasPath.Take(self, nullptr);
            _rootCanvasGeneration = InterfaceTree::generation();
        }
        root = _rootCanvas;
    } else if (const Canvas* canvas = go.GetComponentInParent<Canvas>()) {
        root = &canvas->rootCanvas();
    }
    // Without a canvas, or with a scale that is not positive, 1 is used, because the layout
    // divides by this value.
    k.scale = root && root->scaleFactor > 0.0f ? root->scaleFactor : 1.0f;
    k.maxVisible = maxVisibleCharacters;
    k.alignment = alignment;
    k.wrap = wordWrapping;
    k.color = color;
    return k;
}

void TextLabel::ForceMeshUpdate() {
    // Announced before the key is read, so whatever a listener changes on this label is part of
    // the layout that follows.
    NotifyIfChanged();
    const Key k = CurrentKey();
    // The numbers first: the texts are compared only when they all match.
    const bool same = _laidOut && k.fontSize == _key.fontSize && k.width == _key.width &&
                      k.height == _key.height && k.scale == _key.scale && k.maxVisible == _key.maxVisible &&
                      k.alignment == _key.alignment && k.wrap == _key.wrap && k.color == _key.color &&
                      text == _laidOutText && font == _laidOutFont;
    if (same) return;
    Layout(k);
}

float TextLabel::preferredWidth() {
    ForceMeshUpdate();
    return _preferredWidth;
}

float TextLabel::preferredHeight() {
    ForceMeshUpdate();
    return _preferredHeight;
}

// Rebuilds the whole of `_info` from the text; nothing is patched in place. The key and text are
// stored first, so even a layout that ends early for want of a font counts as done and is not
// repeated until an input changes.
void TextLabel::Layout(const Key& key) {
    _key = key;
    _laidOut = true;
    _laidOutText.assign(text);
    if (!_fontLooked || font != _laidOutFont) {
        _fontLooked = true;  // a missing font is not looked for again until the name changes
        _laidOutFont.assign(font);
        _font = Font::Named(font);
        std::string bold = font + "-Bold";
        // Null when there is no bold face; bold characters then use the regular metrics but still
        // go to material 1.
        _boldFont = Font::Exists(bold) ? Font::Named(bold) : nullptr;
    }
    TextInfo& info = _info;
    // Only the counts are reset. The vectors and the strings in them keep their storage for reuse,
    // so entries beyond the counts are left over from earlier layouts.
    info.characterCount = info.lineCount = info.linkCount = info.spriteCount = 0;
    for (auto& mesh : info.meshInfo) mesh.colors32.clear();
    _preferredWidth = _preferredHeight = 0.0f;
    // With no font the result has no characters and no lines, unlike an empty text, which still
    // gets one line.
    if (!_font) return;

    const float scale = key.scale;
    // The atlas is chosen in whole pixels and its metrics are divided by the scale to return to
    // canvas units. A font size of 24 at scale 1.5 uses the 36 pixel atlas, and an advance of 18
    // pixels there becomes 12 units.
    const int pixels = std::clamp(static_cast<int>(std::lround(key.fontSize * scale)), 1, 512);
    const FontAtlas& regular = _font->Atlas(pixels);
    const FontAtlas& boldAtlas = _boldFont ? _boldFont->Atlas(pixels) : regular;
    const float ascent = regular.ascent / scale, descent = regular.descent / scale;
    const float defaultLineHeight = regular.lineHeight / scale;

    // 1. Read the markup into characters with their style and advance.
    Style style;
    style.colors[0] = ToColor32(color);
    std::vector<float>& lineHeights = _lineHeights;
    lineHeights.clear();
    const std::string_view s = text;
    // Appends one character with the style now in effect. `_lineHeights` and `_aligns` grow in
    // step with it and are indexed by character later, so characters must be added only through
    // here. The returned reference holds until the next call, which may move the vector.
    auto push = [&](uint32_t c, int source) -> TextCharacterInfo& {
        if (info.characterCount == static_cast<int>(info.characterInfo.size()))
            info.characterInfo.emplace_back();
        TextCharacterInfo& ch = info.characterInfo[static_cast<size_t>(info.characterCount++)];
        // The slot may hold a character of an earlier layout, so it is reset before it is filled.
        ch = TextCharacterInfo{};
        ch.character = style.uppercase > 0 ? Upper(c) : c;
        ch.sourceIndex = source;
        ch.color = style.colors[style.colorDepth];
        ch.linkIndex = style.link;
        ch.materialIndex = style.bold ? 1 : 0;
        ch.advance = (style.bold ? boldAtlas : regular).Advance(ch.character) / scale;
        // A negative value means no tag is in effect, and the font's own line height is stored.
        lineHeights.push_back(style.lineHeight < 0.0f ? defaultLineHeight : style.lineHeight);
        _aligns.push_back(static_cast<int8_t>(style.align));
        return ch;
    };
    _aligns.clear();
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '<') {
            const size_t close = s.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view tag = s.substr(i + 1, close - i - 1);
                const bool closing = !tag.empty() && tag[0] == '/';
                const std::string_view body = closing ? tag.substr(1) : tag;
                // The name ends at the first `=` or space. `color=red` has the value `red`;
                // `sprite name="X"` stops at a space, so its value is empty and its attributes are
                // read from the body.
                const size_t eq = body.find_first_of("= ");
                const std::string_view name = body.substr(0, eq);
                const std::string_view value = eq == std::string_view::npos || body[eq] != '='
                                                   ? std::string_view{}
                                                   : body.substr(eq + 1);
                bool known = true;
                if (name == "b" && value.empty()) {
                    style.bold = !closing;
                } else if (name == "uppercase" && value.empty()) {
                    // Never drops below 0, so a stray closing tag does not cancel a later opening
                    // one.
                    style.uppercase = std::max(0, style.uppercase + (closing ? -1 : 1));
                } else if (name == "color") {
                    Color32 c;
                    if (closing)
                        style.colorDepth = std::max(0, style.colorDepth - 1);
                    else if (ColorValue(value, c) && style.colorDepth + 1 < Style::kDepth)
                        style.colors[++style.colorDepth] = c;
                    else
                        known = false;
                } else if (name == "align") {
                    const std::string_view v = Unquote(value);
                    if (closing)
                        style.align = -1;
                    else if (v == "left" || v == "justified")
                        style.align = 0;
                    else if (v == "center")
                        style.align = 1;
                    else if (v == "right")
                        style.align = 2;
                    else
                        known = false;
                } else if (name == "line-height") {
                    const std::string_view v = Unquote(value);
                    float number = 0.0f;
                    // Parsing stops where the number ends and the rest is taken as the unit: `50%`
                    // leaves `%`. In `1em` the `e` has no digits after it, so it is not read as an
                    // exponent and `em` remains.
                    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), number);
                    const std::string_view unit(end, static_cast<size_t>(v.data() + v.size() - end));
                    if (closing)
                        style.lineHeight = -1.0f;
                    else if (ec != std::errc{} || !std::isfinite(number))
                        known = false;
                    else if (unit == "%")
                        style.lineHeight = defaultLineHeight * number / 100.0f;
                    else if (unit == "em")
                        style.lineHeight = key.fontSize * number;
                    else if (unit.empty() || unit == "px")
                        style.lineHeight = number;
                    else
                        known = false;
                } else if (name == "link") {
                    // Links do not nest: opening one replaces the link in effect, and closing
                    // leaves none.
                    if (closing) {
                        style.link = -1;
                    } else {
                        if (info.linkCount == static_cast<int>(info.linkInfo.size()))
                            info.linkInfo.emplace_back();
                        TextLinkInfo& link = info.linkInfo[static_cast<size_t>(info.linkCount)];
                        const std::string_view id = Unquote(value);
                        link.linkId.assign(id.data(), id.size());
                        link.linkTextfirstCharacterIndex = info.characterCount;
                        link.linkTextLength = 0;
                        style.link = info.linkCount++;
                    }
                } else if (name == "sprite" && !closing) {
                    std::string_view spriteName = value.empty() ? Attribute(body, "name") : Unquote(value);
                    if (!value.empty() && eq != std::string_view::npos) {
                        // In the form `<sprite="X" color=red>` the value runs on to the end of the
                        // tag, so it is cut at the first space before the quotes are removed.
                        const size_t sp = value.find(' ');
                        if (sp != std::string_view::npos) spriteName = Unquote(value.substr(0, sp));
                    }
                    if (spriteName.empty()) {
                        known = false;
                    } else {
                        if (info.spriteCount == static_cast<int>(info.spriteNames.size()))
                            info.spriteNames.emplace_back();
                        info.spriteNames[static_cast<size_t>(info.spriteCount)].assign(spriteName.data(),
                                                                                       spriteName.size());
                        // `push` fills the entry as a glyph of the current style; the lines after
                        // it replace material, advance and colour. The source index is that of the
                        // tag's `<`.
                        TextCharacterInfo& ch = push(kObjectReplacement, static_cast<int>(i));
                        ch.elementType = TextElementType::Sprite;
                        ch.materialIndex = 2;
                        ch.spriteIndex = info.spriteCount++;
                        // As wide as the line is high from ascent to descent, which makes the
                        // picture's box square.
                        ch.advance = ascent - descent;
                        // Pictures start from white rather than the text colour, and a colour that
                        // cannot be read leaves them white.
                        Color32 tint{255, 255, 255, 255};
                        const std::string_view c = Attribute(body, "color");
                        if (!c.empty()) ColorValue(c, tint);
                        ch.color = tint;
                    }
                } else {
                    known = false;
                }
                // A tag that was understood is skipped whole. Otherwise only its `<` is added
                // below and reading goes on just after it, so the rest of the tag appears as text.
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Taken before `NextCodepoint`, which moves `i` past the character.
        const int source = static_cast<int>(i);
        const uint32_t c = NextCodepoint(s, i);
        push(c, source);
    }
    for (int l = 0; l < info.linkCount; ++l) {
        TextLinkInfo& link = info.linkInfo[static_cast<size_t>(l)];
        link.linkTextLength = 0;
    }
    // Lengths are counted from the finished characters, so markup inside a link adds nothing and a
    // picture counts as one.
    for (int i = 0; i < info.characterCount; ++i)
        if (const int l = info.characterInfo[static_cast<size_t>(i)].linkIndex; l >= 0)
            ++info.linkInfo[static_cast<size_t>(l)].linkTextLength;

    // 2. Break into lines; the widest unbroken line is the preferred width.
    const auto addLine = [&](int first, int last) {
        if (info.lineCount == static_cast<int>(info.lineInfo.size())) info.lineInfo.emplace_back();
        TextLineInfo& line = info.lineInfo[static_cast<size_t>(info.lineCount++)];
        line = TextLineInfo{first, last, last - first + 1, 0.0f, 0.0f};
        float pen = 0.0f;
        for (int k = first; k <= last; ++k) {
            TextCharacterInfo& ch = info.characterInfo[static_cast<size_t>(k)];
            ch.lineNumber = info.lineCount - 1;
            ch.origin = pen;
            pen += ch.advance;
            if (!IsSpace(ch.character)) line.width = pen;
        }
    };
    float natural = 0.0f;
    int lineStart = 0, lastSpace = -1;
    float width = 0.0f;
    for (int i = 0; i < info.characterCount; ++i) {
        const TextCharacterInfo& ch = info.characterInfo[static_cast<size_t>(i)];
        // The line break belongs to the line it ends, so each character lies in exactly one line.
        if (ch.character == '\n') {
            addLine(lineStart, i);
            lineStart = i + 1;
            lastSpace = -1;
            width = 0.0f;
            continue;
        }
        // `width > 0` keeps a character wider than the label from breaking before itself, so
        // narrow labels still advance. Spaces never cause a break; they hang past the edge.
        if (key.wrap && width > 0.0f && width + ch.advance > key.width && !IsSpace(ch.character)) {
            // Breaks after the last space on the line, or right before this character when there
            // is none. With advances of 10 and a width of 50, `ab cdef` overflows at `e`... the
            // line `ab ` ends at index 2 and `cd` moves down.
            const int end = lastSpace >= lineStart ? lastSpace : i - 1;
            addLine(lineStart, end);
            lineStart = end + 1;
            lastSpace = -1;
            width = 0.0f;
            // The characters after the break are already read, so the new line starts with their
            // width; in the same example that is 20.
            for (int k = lineStart; k < i; ++k) width += info.characterInfo[static_cast<size_t>(k)].advance;
        }
        if (IsSpace(ch.character)) lastSpace = i;
        width += ch.advance;
    }
    // Adds what remains. An empty text gets one empty line, and a text ending in a line break gets
    // an empty last one. Testing `lineCount` first keeps the last-character lookup from running on
    // an empty text.
    if (lineStart < info.characterCount || info.lineCount == 0 ||
        info.characterInfo[static_cast<size_t>(info.characterCount - 1)].character == '\n')
        addLine(lineStart, info.characterCount - 1);
    {
        // Measured again without the wrapping, so `preferredWidth` does not depend on the label's
        // current width.
        float pen = 0.0f;
        for (int i = 0; i < info.characterCount; ++i) {
            const TextCharacterInfo& ch = info.characterInfo[static_cast<size_t>(i)];
            if (ch.character == '\n') {
                pen = 0.0f;
                continue;
            }
            pen += ch.advance;
            if (!IsSpace(ch.character)) natural = std::max(natural, pen);
        }
    }

    // 3. Place the lines: each one's distance to the next is the line height in effect at its
    // end; the block is aligned in the rectangle as asked.
    float depth = ascent;  // the first baseline, below the block's top
    for (int n = 0; n < info.lineCount; ++n) {
        TextLineInfo& line = info.lineInfo[static_cast<size_t>(n)];
        // Holds the distance down from the block's top for now; the next loop turns it into a
        // height above the rectangle's lower edge.
        line.baseLine = depth;
        const int last = std::max(line.firstCharacterIndex, line.lastCharacterIndex);
        const float gap =
            last < info.characterCount ? lineHeights[static_cast<size_t>(last)] : defaultLineHeight;
        if (n + 1 < info.lineCount) depth += gap;
    }
    // Descent is negative below the baseline, so subtracting it adds the depth of the last line.
    // With ascent 20, descent -5 and a gap of 30, two lines have baselines at 20 and 50 and a
    // block of 55.
    const float block = depth - descent;
    const int a = static_cast<int>(key.alignment);
    // The alignment values run row by row, three to a row: `MiddleRight` is 5, giving row 5 / 3 =
    // 1 and column 5 % 3 = 2. Reordering the enum would break this.
    const int row = a / 3;
    const float top = row == 0 ? 0.0f : row == 1 ? (key.height - block) * 0.5f : key.height - block;
    int vertexCounts[3] = {0, 0, 0};
    for (int n = 0; n < info.lineCount; ++n) {
        TextLineInfo& line = info.lineInfo[static_cast<size_t>(n)];
        const int first = line.firstCharacterIndex;
        // The line's first character decides its alignment, so an `align` tag opened in mid-line
        // takes effect from the next line. An empty last line has no character and uses the
        // label's.
        const int own = first < info.characterCount ? _aligns[static_cast<size_t>(first)] : -1;
        const int column = own >= 0 ? own : a % 3;
        const float x = column == 0   ? 0.0f
                        : column == 1 ? (key.width - line.width) * 0.5f
                                      : key.width - line.width;
        // Flips from y down to y up: in a rectangle 100 high, a baseline 20 below the top lands at
        // 80.
        const float baseline = key.height - (top + line.baseLine);
        line.baseLine = baseline;
        for (int k = line.firstCharacterIndex; k <= line.lastCharacterIndex; ++k) {
            TextCharacterInfo& ch = info.characterInfo[static_cast<size_t>(k)];
            ch.origin += x;
            ch.baseLine = baseline;
            ch.bottomLeft = {ch.origin, baseline + descent};
            ch.topRight = {ch.origin + ch.advance, baseline + ascent};
            ch.isVisible = !IsSpace(ch.character) && k < key.maxVisible;
            // Hidden characters and spaces take their four colours too, so the index depends only
            // on how many characters of the same material came before: the third bold one starts
            // at 8.
            ch.vertexIndex = 4 * vertexCounts[ch.materialIndex]++;
            auto& colors = info.meshInfo[static_cast<size_t>(ch.materialIndex)].colors32;
            colors.insert(colors.end(), 4, ch.color);
        }
    }
    _preferredWidth = natural;
    // An empty text reports height 0 although it has one line.
    _preferredHeight = info.characterCount == 0 ? 0.0f : block;
}

// Returns an index into `linkInfo`. Pictures and spaces within a link are hit like its letters,
// since only the character boxes are tested.
int TextLabel::FindIntersectingLink(Vector2 screenPoint) {
    ForceMeshUpdate();
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect || _info.linkCount == 0) return -1;
    const Rect r = rect->screenRect();
    const float scale = _key.scale > 0.0f ? _key.scale : 1.0f;
    // Brings the pixel point into the layout's units, measured from the rectangle's lower-left
    // corner: at scale 2 with the left edge at 100, x = 150 becomes 25.
    const Vector2 local((screenPoint.x - r.x) / scale, (screenPoint.y - r.y) / scale);
    for (int i = 0; i < _info.characterCount; ++i) {
        const TextCharacterInfo& ch = _info.characterInfo[static_cast<size_t>(i)];
        if (ch.linkIndex < 0) continue;
        // The right and top edges are excluded, so a point on the border between two neighbours
        // belongs to the one on the right.
        if (local.x >= ch.bottomLeft.x && local.x < ch.topRight.x && local.y >= ch.bottomLeft.y &&
            local.y < ch.topRight.y)
            return ch.linkIndex;
    }
    return -1;
}

}  // namespace engine
