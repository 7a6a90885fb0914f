#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialize/LoadError.h"

namespace engine {

/// One font at one pixel size (the height from descent to ascent): the glyphs of Latin-1
/// (32..126, 160..255) packed into an alpha atlas. Built once per size; other characters draw as "?".
class FontAtlas {
public:
    struct Quad {
        float x0, y0, x1, y1;  ///< pixels, y down from the baseline's origin
        float s0, t0, s1, t1;  ///< atlas coordinates
    };
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    float ascent = 0.0f, descent = 0.0f, lineHeight = 0.0f;  ///< pixels; descent negative

    /// Advance of a character in pixels.
    float Advance(uint32_t codepoint) const;
    /// The glyph at pen position (x, y baseline, y down); advances x.
    Quad Glyph(uint32_t codepoint, float& x, float y) const;

private:
    friend class Font;
    struct PackedGlyph {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;              ///< the glyph's rectangle in the atlas
        float xoff = 0, yoff = 0, xoff2 = 0, yoff2 = 0;  ///< the quad from the pen, y down
        float xadvance = 0;
    };
    int Index(uint32_t codepoint) const;
    std::vector<PackedGlyph> _chars;  // 95 + 96
};

/// A TrueType file read from assets/fonts/ and its atlases by pixel size. The file is read by a
/// library made for untrusted fonts: a damaged one is a load error or draws its broken glyphs empty.
class Font {
public:
    static constexpr size_t kMaxFileBytes = 32u << 20;

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Reads and checks the file; the error names it.
    [[nodiscard]] static Result<std::unique_ptr<Font>> Read(const std::string& file);
    /// The font assets/fonts/<name>.ttf of the current content, read once and kept for the
    /// run (labels measure with it headless, the presenter draws with it); null when it cannot
    /// be read, which is logged once.
    static Font* Named(std::string_view name);
    /// Whether `Named` would find a file (without reading it or logging).
    static bool Exists(std::string_view name);
    /// The atlas for `pixelSize` (rounded, 1..512), built on first use.
    const FontAtlas& Atlas(int pixelSize);
    const std::string& file() const { return _file; }

private:
    struct Face;
    std::string _file;
    std::vector<uint8_t> _data;  // the library reads the face from here while it lives
    std::unique_ptr<Face> _face;
    std::map<int, std::unique_ptr<FontAtlas>> _atlases;
};

/// Decodes one UTF-8 character at `i` and moves past it; a broken sequence reads as U+FFFD.
uint32_t NextCodepoint(std::string_view text, size_t& i);

}  // namespace engine
