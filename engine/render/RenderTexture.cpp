/*
 * Checks the sides, the samples and the colour size in turn and builds the target only when all
 * pass; otherwise the caller gets null and a reason in `error`.
 */
#include "engine/render/RenderTexture.h"

namespace engine {

std::unique_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depthBits, int antiAliasing,
                                                     std::string& error) {
    if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide) {
        error = "a render texture's sides are 1 to 8192 pixels, not " + std::to_string(width) + " x " +
                std::to_string(height);
        return nullptr;
    }
    if (antiAliasing != 1 && antiAliasing != 2 && antiAliasing != 4 && antiAliasing != 8) {
        error = "a render texture takes 1, 2, 4 or 8 samples, not " + std::to_string(antiAliasing);
        return nullptr;
    }
    // Widened to 64 bits before multiplying: 8192 x 8192 at 8 samples is 2147483648 bytes, one
    // past a 32-bit int. 4096 x 4096 at 1 sample meets the limit exactly and passes.
    const int64_t bytes = int64_t{width} * height * 4 * antiAliasing;
    if (bytes > kMaxBytes) {
        error = "a render texture of " + std::to_string(width) + " x " + std::to_string(height) + " at " +
                std::to_string(antiAliasing) + " samples takes more than 64 MiB";
        return nullptr;
    }
    auto t = std::make_unique<RenderTexture>(width, height, depthBits, RenderTextureFormat::Default);
    t->_antiAliasing = antiAliasing;
    return t;
}

}  // namespace engine
