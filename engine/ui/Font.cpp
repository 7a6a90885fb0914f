#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/serialize/Content.h"

namespace engine {

namespace {
constexpr int kAsciiFirst = 32, kAsciiCount = 95, kLatinFirst = 160, kLatinCount = 96;
}

uint32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0 || c >= 0xF8) return 0xFFFD;
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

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
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(_chars.data(), width, height, Index(cp), &x, &y, &q, 0);
    return {q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1};
}

Result<std::unique_ptr<Font>> Font::Read(const std::string& file) {
    auto read = ReadFile(file, kMaxFileBytes);
    if (!read) return LoadError{file, "", "", read.error()};
    if (read.value().empty()) return LoadError{file, "", "", "the font file is empty"};
    const auto size = static_cast<long long>(read.value().size());
    auto font = std::make_unique<Font>();
    font->_file = file;
    font->_data = std::move(read).value();
    // stb_truetype trusts the tables it is given: check that the file at least declares a
    // TrueType font and that the tables it needs are present.
    const unsigned char* d = font->_data.data();
    if (stbtt_GetNumberOfFonts(d) < 1) return LoadError{file, "", "", "not a TrueType font"};
    const int offset = stbtt_GetFontOffsetForIndex(d, 0);
    if (offset < 0 || offset >= size || !stbtt_InitFont(&font->_info, d, offset))
        return LoadError{file, "", "", "broken TrueType font"};
    if (stbtt_FindGlyphIndex(&font->_info, 'A') == 0)
        return LoadError{file, "", "", "the font has no Latin letters"};
    return font;
}

Font* Font::Named(std::string_view name) {
    static std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;  // by file; null: failed
    const Content& content = Content::Current();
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
    return (fonts[key] = std::move(font)).get();
}

bool Font::Exists(std::string_view name) {
    if (Content::Current().MediaFile("fonts", ".ttf", name)) return true;
    std::error_code ec;
    return std::filesystem::is_regular_file(Paths::assetsRoot() / "fonts" / (std::string(name) + ".ttf"), ec);
}

const FontAtlas& Font::Atlas(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto it = _atlases.find(pixelSize);
    if (it != _atlases.end()) return *it->second;
    auto atlas = std::make_unique<FontAtlas>();
    atlas->_chars.resize(kAsciiCount + kLatinCount);
    int side = 256;
    while (side < 4096 && side * side < pixelSize * pixelSize * 240) side *= 2;
    for (;; side *= 2) {
        atlas->width = atlas->height = side;
        atlas->alpha.assign(static_cast<size_t>(side) * side, 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, atlas->alpha.data(), side, side, 0, 1, nullptr)) break;
        stbtt_pack_range ranges[2] = {};
        ranges[0].font_size = static_cast<float>(pixelSize);
        ranges[0].first_unicode_codepoint_in_range = kAsciiFirst;
        ranges[0].num_chars = kAsciiCount;
        ranges[0].chardata_for_range = atlas->_chars.data();
        ranges[1] = ranges[0];
        ranges[1].first_unicode_codepoint_in_range = kLatinFirst;
        ranges[1].num_chars = kLatinCount;
        ranges[1].chardata_for_range = atlas->_chars.data() + kAsciiCount;
        const int ok = stbtt_PackFontRanges(&pc, _data.data(), 0, ranges, 2);
        stbtt_PackEnd(&pc);
        if (ok || side >= 8192) break;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&_info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&_info, static_cast<float>(pixelSize));
    atlas->ascent = static_cast<float>(ascent) * scale;
    atlas->descent = static_cast<float>(descent) * scale;
    atlas->lineHeight = static_cast<float>(ascent - descent + gap) * scale;
    return *(_atlases[pixelSize] = std::move(atlas));
}

}  // namespace engine
