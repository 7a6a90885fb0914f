/*
 * Turns a rail position into a place on the station strip, and a place on the strip into the
 * nearest item. Map first finds a fraction and the stretch of strip it belongs to, then applies
 * the direction once for all cases. It keeps no state.
 */
#include "game/ui/hud/StationListMapping.h"

#include <algorithm>
#include <cmath>

namespace game {

std::optional<StationListMapping::Result> StationListMapping::Map(float t, std::span<const float> s,
                                                                  std::span<const float> marks,
                                                                  float listWidth, bool loop, bool reversed) {
    const size_t n = s.size();
    // A single station has no segment: every stretch is 0 long, never 1 / 0.
    const float seg = n > 1 ? 1.0f / static_cast<float>(n - 1) : 0.0f;
    float tp = 0.0f, start = 0.0f, length = 0.0f;
    bool found = false;
    for (size_t i = 0; i + 1 < n; ++i) {
        // The positions must ascend. With stations at 0.2, 0.4 and 0.8, t = 0.5 falls in segment 1
        // and gives 0.5 + 0.5 * 0.1 / 0.4 = 0.625.
        if (!(s[i] <= t && t <= s[i + 1])) continue;
        const float span = s[i + 1] - s[i];
        // Two stations at one position: the first's place, not 0 / 0.
        tp = seg * static_cast<float>(i) + (span > 0.0f ? seg * (t - s[i]) / span : 0.0f);
        found = true;
        break;
    }
    // The seam case below reads s[n - 1], so an empty station list has to leave here.
    if (marks.empty() || n == 0) return std::nullopt;
    const float firstMark = marks.front(), lastMark = marks.back();
    if (found) {
        start = firstMark;
        length = lastMark - firstMark;
    } else if (!loop) {
        tp = t;
        start = firstMark;
        length = lastMark - firstMark;
    } else {
        const float a = 1.0f - s[n - 1], f = s[0];
        const float b = (f + a) * 0.5f;
        // With L at 0.9 and F at 0.2, b is 0.15: t = 0.95 gives u of about 0.33, and t = 0.1 gives
        // about 1.33.
        const float d = t > s[n - 1] ? t - s[n - 1] : a + t;
        const float u = b > 0.0f ? d / b : 0.0f;
        if (u <= 1.0f) {
            tp = u;
            start = lastMark;
            length = listWidth - lastMark;
        } else {
            tp = u - 1.0f;
            start = 0.0f;
            length = firstMark;
        }
    }
    Result r;
    const float slider = reversed ? 1.0f - tp : tp;
    // markX uses the unclamped fraction; only sliderT is limited.
    r.markX = start + length * slider;
    r.sliderT = std::clamp(slider, 0.0f, 1.0f);
    return r;
}

std::optional<int> StationListMapping::NearestItem(float x, std::span<const float> marks, bool loop) {
    if (marks.empty()) return std::nullopt;
    const int n = static_cast<int>(marks.size());
    if (loop) {
        // On a loop, positions beyond the marks belong to the end items.
        if (x <= marks.front()) return 0;
        if (x >= marks.back()) return n - 1;
    }
    for (int k = 0; k + 1 < n; ++k) {
        const float lo = marks[static_cast<size_t>(k)], hi = marks[static_cast<size_t>(k + 1)];
        // A tie goes to the right-hand item: x = 50 between marks 0 and 100 gives k + 1.
        if (lo <= x && x <= hi) return std::fabs(x - lo) < std::fabs(x - hi) ? k : k + 1;
    }
    return std::nullopt;
}

}  // namespace game
