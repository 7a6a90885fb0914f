#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/Shader.h"

namespace engine {

/// Float and colour values by shader property id: the storage of materials and property
/// blocks. Few properties per material, so a flat list beats a map; clearing keeps the room,
/// so refilling it every frame allocates nothing.
class ShaderProperties {
public:
    void SetFloat(int id, float value) { Set(_floats, id, value); }
    void SetColor(int id, const Color& value) { Set(_colors, id, value); }
    void SetVector(int id, const Vector4& value) { Set(_vectors, id, value); }
    /// (0, 0, 0, 0) when the property is not set.
    Vector4 GetVector(int id) const { return Get(_vectors, id, Vector4(0.0f)); }
    bool HasVector(int id) const { return Find(_vectors, id) != nullptr; }
    /// Integers are kept as floats, as the shaders read them.
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    /// 0 when the property is not set.
    float GetFloat(int id) const { return Get(_floats, id, 0.0f); }
    /// Transparent black when the property is not set.
    Color GetColor(int id) const { return Get(_colors, id, Color(0.0f, 0.0f, 0.0f, 0.0f)); }
    bool HasFloat(int id) const { return Find(_floats, id) != nullptr; }
    bool HasColor(int id) const { return Find(_colors, id) != nullptr; }
    bool Has(int id) const { return HasFloat(id) || HasColor(id) || HasVector(id); }

    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }

    bool empty() const { return _floats.empty() && _colors.empty() && _vectors.empty(); }
    void Clear() {
        _floats.clear();
        _colors.clear();
        _vectors.clear();
    }
    /// Writes every value of `other` over this one's.
    void Overlay(const ShaderProperties& other) {
        for (const auto& [id, v] : other._floats) SetFloat(id, v);
        for (const auto& [id, v] : other._colors) SetColor(id, v);
        for (const auto& [id, v] : other._vectors) SetVector(id, v);
    }

private:
    template <typename T>
    static const T* Find(const std::vector<std::pair<int, T>>& list, int id) {
        for (const auto& entry : list)
            if (entry.first == id) return &entry.second;
        return nullptr;
    }
    template <typename T>
    static void Set(std::vector<std::pair<int, T>>& list, int id, const T& value) {
        for (auto& entry : list)
            if (entry.first == id) {
                entry.second = value;
                return;
            }
        list.emplace_back(id, value);
    }
    template <typename T>
    static T Get(const std::vector<std::pair<int, T>>& list, int id, T fallback) {
        const T* v = Find(list, id);
        return v ? *v : fallback;
    }

    std::vector<std::pair<int, float>> _floats;
    std::vector<std::pair<int, Color>> _colors;
    std::vector<std::pair<int, Vector4>> _vectors;
};

}  // namespace engine
