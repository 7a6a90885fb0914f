#pragma once
// What the presenter's mixer gives the device, recorded on SDL's disk audio driver.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/present/AudioOut.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace test {

/// Runs frames for `seconds` of real time with the mixer fed after each (calling `each` with the
/// time so far first), and returns the left channel the device was given.
inline std::vector<float> RecordMixer(TestWorld& tw, double seconds,
                                      const std::function<void(double)>& each = {}) {
    TempFolder folder;
    const std::string file = (folder.path() / "out.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        std::string error;
        auto out = engine::AudioOut::Open(error);
        EXPECT_TRUE(out) << error;
        if (!out) return {};
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            const double elapsed =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (elapsed >= seconds) break;
            if (each) each(elapsed);
            tw.Frame();
            out->Update(tw.world());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(file, std::ios::binary);
    std::vector<float> left;
    float pair[2];
    while (in.read(reinterpret_cast<char*>(pair), sizeof pair)) left.push_back(pair[0]);
    return left;
}

}  // namespace test
