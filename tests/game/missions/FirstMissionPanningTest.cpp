// The first mission's strategic view dragged toward the far edge of the ground, headless with
// screenshots read back by pixel probes: the view stops at its far limit (further drags change
// nothing on the picture) and the player's tower, left behind below the view, is marked by its
// arrow at the bottom border, pointing down.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/integration/Screenshot.h"

namespace {

namespace fs = std::filesystem;

struct Picture : test::Screenshot {
    bool IsOrange(int x, int y) const {
        const unsigned char* p = At(x, y);
        return p[0] > 200 && p[1] > 100 && p[1] < 180 && p[2] < 80;
    }
    /// Pixels of the tower's arrow (its orange) in rows y0 <= y < y1 counted from the top.
    int Orange(int y0, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < w; ++x) n += IsOrange(x, y);
        return n;
    }
    /// The first and last row holding orange (-1, -1 without any).
    std::pair<int, int> OrangeRows() const {
        int first = -1, last = -1;
        for (int y = 0; y < h; ++y)
            if (Orange(y, y + 1) > 0) {
                if (first < 0) first = y;
                last = y;
            }
        return {first, last};
    }
    /// How wide the orange spreads over rows y0 <= y < y1 (last column - first column).
    int OrangeWidth(int y0, int y1) const {
        int lo = w, hi = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < w; ++x)
                if (IsOrange(x, y)) lo = std::min(lo, x), hi = std::max(hi, x);
        return hi < lo ? 0 : hi - lo;
    }
};

/// The mission after `frames` frames of the far-limit script, as its screenshot shows it.
Picture Shot(int frames) {
    const fs::path source = GUNWARD_SOURCE_DIR;
    return {test::ShootGame({"--headless", "--scene", "mission_01", "--frames", std::to_string(frames), "--input",
                             (source / "tests/scripts/mission_01_pan_far_limit.json").string()})};
}

TEST(FirstMissionPanning, DraggedToTheFarLimitTheViewStopsAndTheTowersMarkerIsABottomArrow) {
    const Picture before = Shot(25);    // no drag yet: the tower is in view, marked by its icon
    const Picture limit = Shot(230);    // three drags toward the far edge
    const Picture further = Shot(420);  // three more
    ASSERT_EQ(limit.w, 1280);
    ASSERT_EQ(limit.h, 720);
    EXPECT_EQ(before.Orange(0, before.h), 0) << "no arrow while the tower is on the screen";
    EXPECT_NE(before.rgb, limit.rgb) << "the drags moved the view";
    EXPECT_EQ(limit.rgb, further.rgb) << "past its far limit the view does not move";
    EXPECT_GT(limit.Orange(limit.h - 80, limit.h), 40) << "the arrow at the bottom border";
    EXPECT_EQ(limit.Orange(0, limit.h - 80), 0) << "and nowhere else";
    // The chevron points down, at the tower: wide where its arms end above, narrow at its tip.
    const auto [top, bottom] = limit.OrangeRows();
    const int height = bottom - top + 1;
    ASSERT_GT(height, 8);
    EXPECT_GT(limit.OrangeWidth(top, top + height / 2),
              2 * limit.OrangeWidth(bottom + 1 - height / 4, bottom + 1))
        << "rows " << top << " to " << bottom;
}

}  // namespace
