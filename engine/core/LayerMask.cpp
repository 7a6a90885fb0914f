/*
 * Keeps one table for the whole process, built with the defaults on first use, that holds each
 * layer's name and a mask of the layers it collides with. Out-of-range layers are never used as an
 * index: setters ignore them and getters return a fallback.
 */
#include "engine/core/LayerMask.h"

namespace engine {

namespace {
struct LayerTable {
    std::array<std::string, Layers::kCount> names;
    std::array<int, Layers::kCount> collides;
    LayerTable() { Reset(); }
    void Reset() {
        names = {};
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        // All 32 bits set, so every layer collides with every layer, itself included.
        collides.fill(~0);
    }
};
LayerTable& Table() {
    static LayerTable table;
    return table;
}
}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // With the default names, "Water" and "UI" give (1 << 4) | (1 << 5) = 48.
    for (auto n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1 << layer;
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this test an empty name would match layer 3 of
    // the defaults.
    if (name.empty()) return -1;
    const auto& names = Table().names;
    // When two layers share a name, the lowest one wins.
    for (int i = 0; i < Layers::kCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    if (layer < 0 || layer >= Layers::kCount) return none;
    return Table().names[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) Table().names[static_cast<size_t>(layer)] = std::move(name);
}

const std::array<std::string, Layers::kCount>& Layers::names() { return Table().names; }

// Both entries change together to keep the matrix symmetric: ignoring 0 and 5 clears bit 5 of
// entry 0 and bit 0 of entry 5.
void Layers::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kCount || b < 0 || b >= kCount) return;
    auto& c = Table().collides;
    if (ignore) {
        c[static_cast<size_t>(a)] &= ~(1 << b);
        c[static_cast<size_t>(b)] &= ~(1 << a);
    } else {
        c[static_cast<size_t>(a)] |= 1 << b;
        c[static_cast<size_t>(b)] |= 1 << a;
    }
}

bool Layers::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a >= kCount || b < 0 || b >= kCount) return false;
    return (Table().collides[static_cast<size_t>(a)] & (1 << b)) == 0;
}

int Layers::CollisionMask(int layer) {
    if (layer < 0 || layer >= kCount) return 0;
    return Table().collides[static_cast<size_t>(layer)];
}

void Layers::ResetToDefaults() { Table().Reset(); }

}  // namespace engine
