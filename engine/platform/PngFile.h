#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Writes `width` x `height` RGBA rows from the top as a PNG file; false with `error` naming
/// the file when there is no such picture in `rgba` or the file cannot be written.
bool WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace engine
