/*
 * Turns image files into RGBA textures and keeps one of each name per world. Texture2D::Load goes
 * to the current world's TextureStore, which searches its list by name and calls Decode for a name
 * it does not hold, or to read dropped pixels again. Decode checks side lengths and the pixel
 * budget before stb_image unpacks the picture. The store's running pixel count sets the budget for
 * each new texture and grows once a decode has succeeded. Uploaded frees the CPU copy of a texture
 * that is not readable, while its entry and its share of the budget stay.
 */
#include "engine/render/Texture2D.h"

#include <stdexcept>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

#include <stb_image.h>

#include "engine/platform/Files.h"
#include "engine/serialize/Content.h"

namespace engine {

namespace {
constexpr std::size_t kMaxFileBytes = 64u << 20;
}

namespace {
/// Refuses a picture the pixel budget cannot hold, saying its size and the budget.
std::string OverBudget(long long w, long long h, long long maxPixels) {
    // An empty string means the picture fits. The side limit alone is not enough: 8192 x 8192 is
    // 67108864 pixels, twice kMaxTotalPixels.
    if (w * h <= maxPixels) return {};
    const long long left = std::max(0ll, maxPixels);
    return "texture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is more than the " +
           std::to_string(left) + " pixels left of the " + std::to_string(Texture2D::kMaxTotalPixels) +
           " that all loaded textures may hold";
}
}  // namespace

Result<std::unique_ptr<Texture2D>> Texture2D::Decode(const std::string& file, std::string name,
                                                     long long maxPixels) {
    auto read = ReadFile(file, kMaxFileBytes);
    if (!read) return LoadError{file, "", "", read.error()};
    const Bytes& bytes = read.value();
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return LoadError{file, "", "", "texture file too large"};
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // A PNG's size is read from its header here: the decoder calls one beyond its own limits
    // an unknown type.
    static constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes cover the 8 of the signature, the first chunk's length and type (4 each), and the
    // width and height at offsets 16 and 20.
    if (bytes.size() >= 24 && std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin())) {
        const auto u32 = [&](size_t at) {
            // PNG stores numbers with the high byte first, so 00 00 04 00 reads as 1024. Widening
            // each byte before the shift keeps a high byte of 0x80 or more out of an int's sign
            // bit.
            return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
                   (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
        };
        const std::uint32_t pw = u32(16), ph = u32(20);
        if (pw > static_cast<std::uint32_t>(kMaxSide) || ph > static_cast<std::uint32_t>(kMaxSide))
            return LoadError{file, "", "",
                             "texture of " + std::to_string(pw) + " x " + std::to_string(ph) +
                                 " pixels (at most " + std::to_string(kMaxSide) + " a side)"};
        if (std::string over = OverBudget(pw, ph, maxPixels); !over.empty())
            return LoadError{file, "", "", over};
    }
    // The header first, so that a huge image is refused before it is decoded.
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels))
        return LoadError{file, "", "", std::string("not a readable image: ") + stbi_failure_reason()};
    // Covers formats other than PNG, and the zero sides that the PNG check above lets through.
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
        return LoadError{file, "", "",
                         "texture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels (at most " +
                             std::to_string(kMaxSide) + " a side)"};
    if (std::string over = OverBudget(w, h, maxPixels); !over.empty()) return LoadError{file, "", "", over};
    // The final 4 asks for RGBA whatever the file holds; channels still reports the file's own
    // count, so the copy below must not use it.
    unsigned char* data = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        return LoadError{file, "", "",
                         std::string("broken image: ") +
                             (reason && *reason ? reason : "its picture data is cut short or damaged")};
    }
    auto t = std::make_unique<Texture2D>();
    t->name = std::move(name);
    t->width = w;
    t->height = h;
    t->pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return t;
}

Result<Texture2D*> Texture2D::Load(std::string_view name, bool readable) {
    return TextureStore::Of(World::Current()).Load(name, readable);
}

void Texture2D::Uploaded() {
    // Width and height stay valid after the pixels go.
    if (isReadable) return;
    pixels.clear();
    pixels.shrink_to_fit();
}

TextureStore& TextureStore::Of(World& world) {
    if (auto* s = world.GetService<TextureStore>()) return *s;
    auto owned = std::make_unique<TextureStore>();
    // Taken before the move, which leaves owned null.
    TextureStore* s = owned.get();
    world.AddService(std::move(owned));
    return *s;
}

Result<Texture2D*> TextureStore::Load(std::string_view name, bool readable) {
    const Content& content = Content::Current();
    for (const auto& t : _textures) {
        if (t->name != name) continue;
        // A texture once made readable stays so, even when a later caller does not ask for it.
        if (!readable || t->isReadable) return t.get();
        // Asked to read pixels that may have gone to the GPU alone: read them again (already
        // counted in the budget).
        if (t->pixels.empty()) {
            auto file = content.MediaFile("textures", ".png", name);
            if (!file)
                return LoadError{(content.root() / "textures").string(), "", "",
                                 "no texture '" + std::string(name) + "' to read again"};
            auto again = Texture2D::Decode(file->string(), t->name, Texture2D::kMaxTotalPixels);
            if (!again) return again.error();
            // Users of the texture and the pixel count rely on the first size, so only the pixels
            // may be replaced.
            if (again.value()->width != t->width || again.value()->height != t->height)
                return LoadError{file->string(), "", "", "the texture changed its size while the game ran"};
            t->pixels = std::move(again.value()->pixels);
        }
        // Set last, so a failed second read leaves the texture as it was.
        t->isReadable = true;
        return t.get();
    }
    auto file = content.MediaFile("textures", ".png", name);
    if (!file)
        return LoadError{
            (content.root() / "textures").string(), "", "",
            "no texture '" + std::string(name) + "' (no file textures/" + std::string(name) + ".png)"};
    // With 30000000 pixels held, 3554432 remain for this one.
    auto decoded = Texture2D::Decode(file->string(), std::string(name), Texture2D::kMaxTotalPixels - _pixels);
    if (!decoded) return decoded.error();
    _pixels += static_cast<long long>(decoded.value()->width) * decoded.value()->height;
    decoded.value()->isReadable = readable;
    // The vector holds pointers, so textures already handed out do not move when it grows.
    _textures.push_back(std::move(decoded.value()));
    return _textures.back().get();
}

const std::vector<uint8_t>& Texture2D::GetPixels() const {
    if (!isReadable) throw std::runtime_error("Texture '" + name + "' is not readable");
    // The fields are public and can disagree: a 2 x 2 texture must hold exactly 16 bytes.
    if (pixels.size() != size_t(width) * size_t(height) * 4)
        throw std::runtime_error("Texture '" + name + "' holds no pixels of its size");
    return pixels;
}

}  // namespace engine
