#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

/// Pixel formats of render targets: 8 bits per channel, or half floats for pictures brighter
/// than white (bloom).
enum class RenderTextureFormat { Default = 0, DefaultHDR = 1 };

/// An off-screen picture a camera or a blit draws into. Headless it holds no pixels: it is a
/// size and a format the frame's recorded commands name; a presenter backs each one with a
/// framebuffer of that size (RGBA8 or RGBA16F, with a 24-bit depth buffer when `depth` is 24).
///
/// Temporaries come from the world's pool (`GetTemporary`) and go back to it
/// (`ReleaseTemporary`) within the frame; a released one is handed out again to a later
/// request of the same size and format, so a warm frame makes none. Sides below 1 are made 1.
/// One made directly (not a temporary) is owned by its maker and keeps its contents across
/// frames (a backdrop the interface draws).
///
/// A camera's target may ask to be read back (`readBack`): after every frame the presenter
/// (headless too) draws each camera that has it as its `targetTexture` into it and copies the
/// picture into `pixels`, where game code reads it (a frame capture).
class RenderTexture : public Object {
public:
    static constexpr int kMaxSide = 8192;                     ///< pixels, `Create`
    static constexpr int64_t kMaxBytes = 64ll * 1024 * 1024;  ///< colour times samples, `Create`

    RenderTexture(int w, int h, int depthBits, RenderTextureFormat f);

    /// A target of the `Default` format from sizes that may come from data: null, with
    /// `error` saying why, for a side outside 1..8192, samples other than 1, 2, 4 or 8, or
    /// more than 64 MiB of colour and samples together.
    static std::unique_ptr<RenderTexture> Create(int width, int height, int depthBits, int antiAliasing,
                                                 std::string& error);

    int width() const { return _width; }
    int height() const { return _height; }
    int depth() const { return _depth; }  ///< bits of the depth buffer: 0 or 24
    RenderTextureFormat format() const { return _format; }
    /// A small number the frame's commands and the presenter use to tell targets apart.
    int id() const { return _id; }
    bool isTemporary() const { return _temporary; }
    bool inUse() const { return _inUse; }
    /// Samples asked for (1, 2, 4 or 8; at most what the driver offers): a camera draws into a
    /// multisampled buffer, resolved into the texture before anything reads it.
    int antiAliasing() const { return _antiAliasing; }

    /// The presenter draws the cameras targeting this texture into it after every frame and
    /// reads the picture back into `pixels`.
    bool readBack = false;
    /// RGBA rows from the top, opaque, as last read back; empty before the first read-back.
    std::vector<uint8_t> pixels;
    /// The world's frame count of the frame last read back into `pixels`; -1 before.
    int64_t drawnFrame = -1;

    /// The contents need not be kept (a hint to the presenter; recorded as a command).
    void DiscardContents();

    /// A pooled target of at least 1 x 1 pixels.
    static RenderTexture* GetTemporary(int width, int height, int depthBits = 0,
                                       RenderTextureFormat format = RenderTextureFormat::Default);
    /// Hands a temporary back to the pool; null is ignored.
    static void ReleaseTemporary(RenderTexture* texture);

private:
    friend class RenderFrame;
    int _width, _height, _depth;
    RenderTextureFormat _format;
    int _id = 0;
    int _antiAliasing = 1;
    bool _temporary = false;
    bool _inUse = false;
};

/// A cube of n x n x n RGBA8 texels (a colour-lookup table), clamped at its edges, without
/// mipmaps. Texel (x, y, z) is `pixels[((z * height) + y) * width + x]`.
class Texture3D : public Object {
public:
    struct Texel {
        uint8_t r = 0, g = 0, b = 0, a = 255;
    };
    Texture3D(int w, int h, int d) : _width(w), _height(h), _depth(d), pixels(size_t(w) * h * d) {}
    int width() const { return _width; }
    int height() const { return _height; }
    int depth() const { return _depth; }
    Texel& at(int x, int y, int z) { return pixels[(size_t(z) * _height + y) * _width + x]; }
    const Texel& at(int x, int y, int z) const { return pixels[(size_t(z) * _height + y) * _width + x]; }
    /// Marks the texels changed: the presenter uploads them again.
    void Apply() { ++revision; }

private:
    int _width, _height, _depth;

public:
    std::vector<Texel> pixels;
    int revision = 0;
};

}  // namespace engine
