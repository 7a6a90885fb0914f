#pragma once

// Pictures the built game writes with "--screenshot", read back for pixel probes.

#include <stb_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/integration/GameRun.h"
#include "tests/engine/platform/TempFolder.h"

namespace test {

/// A picture as RGB rows from the top; empty (w = 0) when the file could not be read.
struct Screenshot {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;

    static Screenshot Load(const std::filesystem::path& file) {
        Screenshot s;
        int channels = 0;
        if (unsigned char* p = stbi_load(file.c_str(), &s.w, &s.h, &channels, 3)) {
            s.rgb.assign(p, p + static_cast<size_t>(s.w) * static_cast<size_t>(s.h) * 3);
            stbi_image_free(p);
        } else {
            s.w = s.h = 0;
        }
        return s;
    }
    /// The pixel at column x of row y counted from the top.
    const unsigned char* At(int x, int y) const {
        return &rgb[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3];
    }
};

/// Runs the built game from the source folder with `args`, its data and the picture in a
/// fresh folder; expects a clean exit without an error line and returns what it drew.
inline Screenshot ShootGame(std::vector<std::string> args) {
    TempFolder folder;
    const std::filesystem::path shot = folder.path() / "shot.png";
    args.insert(args.end(), {"--screenshot", shot.string(), "--data-dir", folder.data().string()});
    const GameRun run = RunGame(GUNWARD_SOURCE_DIR, args);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    Screenshot picture = Screenshot::Load(shot);
    EXPECT_GT(picture.w, 0) << "no readable PNG: " << run.output;
    return picture;
}

}  // namespace test
