/*
 * Checks that the buffer covers the requested size, then passes it to stb_image_write as packed
 * rows of width * 4 bytes.
 */
#include "engine/platform/PngFile.h"

#include <stb_image_write.h>

namespace engine {

bool WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
    // A 2 x 2 picture needs 16 bytes; surplus bytes are ignored.
    if (width < 1 || height < 1 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "no picture to write to '" + file + "'";
        return false;
    }
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write '" + file + "'";
        return false;
    }
    return true;
}

}  // namespace engine
