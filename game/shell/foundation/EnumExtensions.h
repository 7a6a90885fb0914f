#pragma once

#include <type_traits>

#include "game/shell/foundation/Axis3.h"

namespace game {

class EnumExtensions {
public:
    /// True when every bit of `needle` is set in `haystack`; an empty needle gives true. Serves
    /// `Axis3` and any other flag enumeration (the light animation's property flags).
    template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
    static constexpr bool HasFlagQuick(E haystack, E needle) {
        using U = std::underlying_type_t<E>;
        return (static_cast<U>(needle) & ~static_cast<U>(haystack)) == 0;
    }
};

}  // namespace game
