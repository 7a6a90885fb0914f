#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/serialize/LoadError.h"

namespace engine {

/// An RGBA image with 8 bits per channel, rows from the top. Textures are PNG files under
/// assets/textures/ named by their path there without ".png" ("ui/crosshair"), loaded once per
/// world by `Load` and owned by the world's texture store; materials and images keep `Ref`s.
class Texture2D : public Object {
public:
    static constexpr int kMaxSide = 8192;  ///< pixels; larger files are refused
    /// Pixels all textures of a world may hold together (128 MB decoded; the game's own take a
    /// tenth of it); a load past it is refused before it is decoded. A texture counts whether its
    /// pixels are on the CPU side or only on the GPU.
    static constexpr long long kMaxTotalPixels = 32ll * 1024 * 1024;

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  ///< width * height * 4 bytes
    int mipmapCount = 1;          ///< levels the presenter makes; files load with 1
    /// The pixels are kept on the CPU side. A texture read from a file is not, unless its loader
    /// asks: its decoded copy goes once the presenter has uploaded it.
    bool isReadable = true;

    /// The pixels, rows from the top; throws `std::runtime_error` when they are not kept on
    /// the CPU side or do not match the size.
    const std::vector<uint8_t>& GetPixels() const;

    /// The texture `name` of the current world's content, read on first use. A missing,
    /// broken or oversized file is an error that names it. Code that reads the pixels asks for
    /// a `readable` texture; the others keep only the GPU's copy once it is drawn.
    [[nodiscard]] static Result<Texture2D*> Load(std::string_view name, bool readable = false);
    /// Decodes a PNG (or another format stb_image reads) file; `name` becomes the texture's.
    /// A picture of more than `maxPixels` pixels is refused before it is decoded.
    [[nodiscard]] static Result<std::unique_ptr<Texture2D>> Decode(const std::string& file, std::string name,
                                                                   long long maxPixels = kMaxTotalPixels);

    /// The presenter has the pixels on the GPU: a texture that is not readable frees its CPU copy.
    void Uploaded();
};

/// The world's loaded textures, by name.
class TextureStore : public WorldService {
public:
    static TextureStore& Of(World& world);
    [[nodiscard]] Result<Texture2D*> Load(std::string_view name, bool readable = false);

private:
    std::vector<std::unique_ptr<Texture2D>> _textures;
    long long _pixels = 0;  // held by _textures
};

}  // namespace engine
