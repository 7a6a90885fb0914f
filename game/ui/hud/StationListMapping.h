#pragma once

#include <optional>
#include <span>

namespace game {

/// Where the station list's position indicator stands for a rail position: the arithmetic of
/// the list, apart from its widgets so it can be checked on its own.
///
/// Between two stations the indicator runs between their marks. On a rail that does not loop,
/// outside the stations it follows the raw position. On a looping rail, in the gap across the
/// seam between the last station L and the first F (a = 1 - t(L), f = t(F), half gap
/// b = (f + a) / 2), the distance d past L (t - t(L), or a + t before F) maps d / b from L's
/// mark to the list's right edge while d <= b, else d / b - 1 from the left edge to F's mark.
class StationListMapping {
public:
    struct Result {
        float sliderT = 0.0f;  ///< 0..1 along the indicator area (clamped), reversed when asked
        float markX = 0.0f;    ///< the indicator in the coordinates of the item marks
    };

    /// `stationTs`: the stations' rail positions in rail order; `marks`: the items' x in list
    /// order (empty until the layout has been stored: then there is no result).
    static std::optional<Result> Map(float t, std::span<const float> stationTs, std::span<const float> marks,
                                     float listWidth, bool loop, bool reversed);
    /// The item whose mark is nearest `x` (see the .cpp), or none.
    static std::optional<int> NearestItem(float x, std::span<const float> marks, bool loop);
};

}  // namespace game
