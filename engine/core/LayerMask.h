#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// A set of layers as a bit mask (bit n is layer n, 0..31).
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0; }

    /// The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    /// The layer of this name, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of the layer, or "" when unnamed.
    static const std::string& LayerToName(int layer);
};

/// The 32 layer names, and which layers collide with which. Filled from
/// assets/config/physics.json by the physics layer; defaults to the built-in names.
class Layers {
public:
    static constexpr int kCount = 32;
    static void SetName(int layer, std::string name);
    static const std::array<std::string, kCount>& names();
    /// Layer collision matrix: every pair collides unless switched off.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    /// The layers that `layer` collides with, as a mask.
    static int CollisionMask(int layer);
    /// Back to the built-in names and a full collision matrix.
    static void ResetToDefaults();
};

}  // namespace engine
