#pragma once

#include <type_traits>

namespace game {

/// Opt-in for the bit operators below: `template <> inline constexpr bool kFlagEnum<MyEnum> = true;`
/// next to a flag enum of this namespace (argument lookup finds them there).
template <class E>
inline constexpr bool kFlagEnum = false;

template <class E>
requires kFlagEnum<E>
constexpr E operator|(E a, E b) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(a) | static_cast<U>(b));
}
template <class E>
requires kFlagEnum<E>
constexpr E operator&(E a, E b) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(a) & static_cast<U>(b));
}
template <class E>
requires kFlagEnum<E>
constexpr E operator~(E a) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(~static_cast<U>(a));
}

}  // namespace game
