/*
 * Loads TrueType files through FreeType and turns them into glyph atlases for measuring and
 * drawing text. Named finds a file and has Read open and check it; Atlas then renders the glyphs
 * at one pixel size, packs them into a square alpha image and keeps the result in the font. Text
 * is walked with NextCodepoint, and each code point goes through Index to its slot, which Advance
 * and Glyph read. Named and Exists each remember their answers, failures included, for the whole
 * run.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/serialize/Content.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {

namespace {
// Slots 0..94 hold characters 32..126 and slots 95..190 hold 160..255. Index and the loop in Atlas
// must agree on this layout.
constexpr int kAsciiFirst = 32, kAsciiCount = 95, kLatinFirst = 160, kLatinCount = 96;
}

// The first byte is read unchecked, so i must be below s.size(). At least one byte is consumed per
// call, so a loop over the text ends.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i++);
    if (c < 0x80) return c;
    // Number of continuation bytes; -1 marks a continuation byte standing where a character should
    // begin.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0 || c >= 0xF8) return 0xFFFD;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // more bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so C3 41 reads as U+FFFD and then
        // "A".
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

// The result is within 0..190 for any input, so callers index _chars without a check. 0xE9 (233)
// gives 95 + 73 = 168; U+FFFD falls through to "?" in slot 31.
int FontAtlas::Index(uint32_t cp) const {
    if (cp >= kAsciiFirst && cp < kAsciiFirst + kAsciiCount) return static_cast<int>(cp - kAsciiFirst);
    if (cp >= kLatinFirst && cp < kLatinFirst + kLatinCount)
        return kAsciiCount + static_cast<int>(cp - kLatinFirst);
    return '?' - kAsciiFirst;
}

float FontAtlas::Advance(uint32_t cp) const {
    return _chars[static_cast<size_t>(Index(cp))].xadvance;
}

FontAtlas::Quad FontAtlas::Glyph(uint32_t cp, float& x, float y) const {
    const PackedGlyph& g = _chars[static_cast<size_t>(Index(cp))];
    const float iw = 1.0f / static_cast<float>(width), ih = 1.0f / static_cast<float>(height);
    const Quad q{x + g.xoff,
                 y + g.yoff,
                 x + g.xoff2,
                 y + g.yoff2,
                 static_cast<float>(g.x0) * iw,
                 static_cast<float>(g.y0) * ih,
                 static_cast<float>(g.x1) * iw,
                 static_cast<float>(g.y1) * ih};
    // The quad above uses the pen before this step. A glyph left empty has zero offsets, so its
    // quad has no area, but the pen still moves by its advance.
    x += g.xadvance;
    return q;
}

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes first, because closing the library also destroys its faces. The null checks
    // cover a Read that failed halfway.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// Defined here, where Face is complete, as its unique_ptr requires. Members are destroyed in
// reverse order, so the face closes before the bytes in _data that it reads are freed.
Font::Font() = default;
Font::~Font() = default;

Result<std::unique_ptr<Font>> Font::Read(const std::string& file) {
    auto read = ReadFile(file, kMaxFileBytes);
    if (!read) return LoadError{file, "", "", read.error()};
    if (read.value().empty()) return LoadError{file, "", "", "the font file is empty"};
    auto font = std::make_unique<Font>();
    font->_file = file;
    // Moved into place before the face is opened: FreeType keeps a pointer to these bytes and does
    // not copy them, so _data must not change afterwards.
    font->_data = std::move(read).value();
    font->_face = std::make_unique<Face>();
    Face& f = *font->_face;
    if (FT_Init_FreeType(&f.library) != 0) return LoadError{file, "", "", "the font reader cannot start"};
    const FT_Error error = FT_New_Memory_Face(f.library, font->_data.data(),
                                              static_cast<FT_Long>(font->_data.size()), 0, &f.face);
    if (error == FT_Err_Unknown_File_Format) return LoadError{file, "", "", "not a TrueType font"};
    if (error != 0) {
        // Null when FreeType is built without its error texts.
        const char* why = FT_Error_String(error);
        return LoadError{file, "", "", std::string("broken TrueType font") + (why ? std::string(" (") + why + ")" : "")};
    }
    // Atlas divides by ascender minus descender, so that difference must be positive here.
    if (!FT_IS_SCALABLE(f.face) || f.face->units_per_EM == 0 || f.face->ascender <= f.face->descender)
        return LoadError{file, "", "", "broken TrueType font (no usable outlines or line metrics)"};
    if (FT_Get_Char_Index(f.face, 'A') == 0) return LoadError{file, "", "", "the font has no Latin letters"};
    return font;
}

Font* Font::Named(std::string_view name) {
    static std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;  // by file; null: failed
    const Content& content = Content::Current();
    // The content root is part of the key, so the same name under two content folders is looked up
    // separately.
    const std::string key = content.root().string() + "/" + std::string(name);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
    auto file = content.MediaFile("fonts", ".ttf", name);
    if (!file) {
        // A content folder without fonts (a test's, a mod's) is drawn with the game's own.
        const auto own = Paths::assetsRoot() / "fonts" / (std::string(name) + ".ttf");
        std::error_code ec;
        if (std::filesystem::is_regular_file(own, ec)) file = own;
    }
    std::unique_ptr<Font> font;
    if (file) {
        auto read = Font::Read(file->string());
        if (read)
            font = std::move(read.value());
        else
            Log::Error("Cannot load font: " + read.error().ToString());
    } else {
        // A content folder may leave fonts out (labels then measure and draw nothing).
        Log::Warning("Cannot load font '" + std::string(name) + "': no file fonts/" + std::string(name) +
                     ".ttf in " + content.root().string());
    }
    // A failed load is stored as null, so later calls return at the lookup without trying or
    // logging again.
    return (fonts[key] = std::move(font)).get();
}

// True means only that a file is there; Named may still return null if that file turns out to be
// damaged.
bool Font::Exists(std::string_view name) {
    // Asked by every new label for its bold face: the folders are looked through once a name.
    static std::map<std::string, bool, std::less<>> known;  // by file, as `Named`'s
    const Content& content = Content::Current();
    std::string key = content.root().string() + "/" + std::string(name);
    if (auto it = known.find(key); it != known.end()) return it->second;
    bool found = content.MediaFile("fonts", ".ttf", name).has_value();
    if (!found) {
        std::error_code ec;
        found = std::filesystem::is_regular_file(Paths::assetsRoot() / "fonts" / (std::string(name) + ".ttf"),
                                                 ec);
    }
    known.emplace(std::move(key), found);
    return found;
}

const FontAtlas& Font::Atlas(int pixelSize) {
    // Clamped before the lookup, so out-of-range sizes share the atlas of the nearest limit: 0
    // gets that of 1.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto it = _atlases.find(pixelSize);
    if (it != _atlases.end()) return *it->second;
    auto atlas = std::make_unique<FontAtlas>();
    atlas->_chars.resize(kAsciiCount + kLatinCount);
    FT_Face face = _face->face;
    // The size is the height from descent to ascent, so lines of every font fill the same height.
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
    // FreeType takes the height in 1/64 pixel: size 20 is passed as 1280.
    request.height = static_cast<FT_Long>(pixelSize) * 64;
    const bool sized = FT_Request_Size(face, &request) == 0;
    // Font units to pixels. With ascender 1500, descender -500 and size 20 it is 0.01, giving
    // ascent 15 and descent -5.
    const float scale = static_cast<float>(pixelSize) / static_cast<float>(face->ascender - face->descender);

    // Each glyph rendered once; one that cannot be read (a damaged outline) is left empty. A
    // glyph far larger than its size (a damaged bounding box) is left empty too.
    struct Bitmap {
        int width = 0, rows = 0;
        std::vector<uint8_t> pixels;
    };
    std::vector<Bitmap> bitmaps(atlas->_chars.size());
    const int limit = pixelSize * 4 + 8;
    for (size_t i = 0; i < atlas->_chars.size(); ++i) {
        const uint32_t cp = i < kAsciiCount ? kAsciiFirst + static_cast<uint32_t>(i)
                                            : kLatinFirst + static_cast<uint32_t>(i - kAsciiCount);
        if (!sized || FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        FontAtlas::PackedGlyph& g = atlas->_chars[i];
        // A 16.16 fixed-point value in pixels. It is stored before the bitmap checks so that a
        // space, which has no bitmap, still moves the pen.
        const float advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
        g.xadvance = std::isfinite(advance) ? std::clamp(advance, 0.0f, static_cast<float>(limit)) : 0.0f;
        const FT_Bitmap& b = slot->bitmap;
        if (b.pixel_mode != FT_PIXEL_MODE_GRAY || b.width == 0 || b.rows == 0) continue;
        if (b.width > static_cast<unsigned>(limit) || b.rows > static_cast<unsigned>(limit)) continue;
        if (std::abs(slot->bitmap_left) > limit || std::abs(slot->bitmap_top) > limit) continue;
        Bitmap& out = bitmaps[i];
        out.width = static_cast<int>(b.width);
        out.rows = static_cast<int>(b.rows);
        out.pixels.resize(static_cast<size_t>(out.width) * out.rows);
        for (int y = 0; y < out.rows; ++y) {
            // A row may be padded beyond the width, and a negative pitch means rows stored bottom
            // up, so rows are copied singly, top first.
            const unsigned char* row = b.pitch >= 0 ? b.buffer + static_cast<ptrdiff_t>(y) * b.pitch
                                                    : b.buffer + static_cast<ptrdiff_t>(out.rows - 1 - y) * -b.pitch;
            std::copy(row, row + out.width, out.pixels.begin() + static_cast<ptrdiff_t>(y) * out.width);
        }
        g.xoff = static_cast<float>(slot->bitmap_left);
        // bitmap_top counts upwards from the baseline, while quads have y down: a top of 14 with
        // 18 rows spans -14 to 4.
        g.yoff = static_cast<float>(-slot->bitmap_top);
        g.xoff2 = g.xoff + static_cast<float>(out.width);
        g.yoff2 = g.yoff + static_cast<float>(out.rows);
    }

    // Shelves, tallest glyphs first, one pixel apart; the side doubles until all fit.
    std::vector<size_t> order(bitmaps.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return bitmaps[a].rows > bitmaps[b].rows; });
    // The starting side is estimated from the size to save failed rounds: size 20 needs 400 * 240
    // = 96000 pixels, so 256 grows to 512.
    int side = 256;
    while (side < 4096 && side * side < pixelSize * pixelSize * 240) side *= 2;
    for (;; side *= 2) {
        int x = 1, y = 1, shelf = 0;
        bool fits = true;
        // Clears the places given in a smaller round, so that x1 == 0 means "not placed" in the
        // copy below.
        for (FontAtlas::PackedGlyph& g : atlas->_chars) g.x0 = g.y0 = g.x1 = g.y1 = 0;
        for (size_t i : order) {
            const Bitmap& b = bitmaps[i];
            if (b.width == 0) continue;
            if (x + b.width + 1 > side) {
                x = 1;
                y += shelf + 1;
                shelf = 0;
            }
            if (y + b.rows + 1 > side) {
                fits = false;
                break;
            }
            FontAtlas::PackedGlyph& g = atlas->_chars[i];
            g.x0 = x;
            g.y0 = y;
            g.x1 = x + b.width;
            g.y1 = y + b.rows;
            x += b.width + 1;
            shelf = std::max(shelf, b.rows);
        }
        // At a side of 8192 packing stops even if glyphs remain; those keep an empty rectangle.
        if (fits || side >= 8192) break;
    }
    atlas->width = atlas->height = side;
    atlas->alpha.assign(static_cast<size_t>(side) * side, 0);
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        const Bitmap& b = bitmaps[i];
        const FontAtlas::PackedGlyph& g = atlas->_chars[i];
        if (b.width == 0 || g.x1 == 0) continue;
        for (int row = 0; row < b.rows; ++row)
            std::copy(b.pixels.begin() + static_cast<ptrdiff_t>(row) * b.width,
                      b.pixels.begin() + static_cast<ptrdiff_t>(row + 1) * b.width,
                      atlas->alpha.begin() + static_cast<ptrdiff_t>(g.y0 + row) * side + g.x0);
    }
    atlas->ascent = static_cast<float>(face->ascender) * scale;
    atlas->descent = static_cast<float>(face->descender) * scale;
    atlas->lineHeight = static_cast<float>(face->height) * scale;
    // The atlas sits behind a unique_ptr and is not removed, so the reference holds while the font
    // lives, even as other sizes are added.
    return *(_atlases[pixelSize] = std::move(atlas));
}

}  // namespace engine
