#pragma once

// A presenter in a hidden 1280 x 720 window of SDL's offscreen driver, for the benchmarks that
// draw with the software rasterizer.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/present/Presenter.h"

namespace bench {

/// The presenter, or null with the benchmark skipped and the reason given.
inline std::unique_ptr<engine::Presenter> OpenOffscreenPresenter(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::PresenterOptions options;
    options.visible = false;
    std::string error;
    auto presenter = engine::Presenter::Open(options, error);
    if (!presenter) state.SkipWithError(error.c_str());
    return presenter;
}

}  // namespace bench
