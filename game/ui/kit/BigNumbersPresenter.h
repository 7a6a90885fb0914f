#pragma once

#include <array>
#include <span>
#include <string>

namespace game {

/// Writes whole numbers as digit groups of three from shared tables, so a counter refreshed
/// every frame builds no strings.
class BigNumbersPresenter {
public:
    /// Fills `presentationArray` with the digit groups of `value`, most significant first, and
    /// returns their number (1 to 4). The first group is unpadded ("0" to "999"); later ones
    /// have three digits ("005"). A value below 0 is logged and written as 0. Throws
    /// `std::invalid_argument` naming "presentationArray" when the array is missing (null
    /// data), and `std::out_of_range` when it has fewer entries than groups.
    static int GetBigNumberPresentation(int value, std::span<const std::string*> presentationArray);

    /// "000" to "099", built once.
    static const std::array<std::string, 100>& zeroedNumbers();
};

}  // namespace game
