#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/Shader.h"

namespace engine {

/// Float and colour values by shader property id: the storage of materials and property
/// blocks. Few properties per material, so a flat list beats a map. The first few values of
/// each kind live inside the object, so filling, copying and clearing a block (a renderer's,
/// written every frame, and the copies of it each new object makes) allocate nothing; only a
/// block with more values than that spills to the heap, and clearing keeps that room.
class ShaderProperties {
public:
    void SetFloat(int id, float value) { _floats.Set(id, value); }
    void SetColor(int id, const Color& value) { _colors.Set(id, value); }
    void SetVector(int id, const Vector4& value) { _vectors.Set(id, value); }
    /// (0, 0, 0, 0) when the property is not set.
    Vector4 GetVector(int id) const { return _vectors.Get(id, Vector4(0.0f)); }
    bool HasVector(int id) const { return _vectors.Find(id) != nullptr; }
    /// Integers are kept as floats, as the shaders read them.
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    /// 0 when the property is not set.
    float GetFloat(int id) const { return _floats.Get(id, 0.0f); }
    /// Transparent black when the property is not set.
    Color GetColor(int id) const { return _colors.Get(id, Color(0.0f, 0.0f, 0.0f, 0.0f)); }
    bool HasFloat(int id) const { return _floats.Find(id) != nullptr; }
    bool HasColor(int id) const { return _colors.Find(id) != nullptr; }
    bool Has(int id) const { return HasFloat(id) || HasColor(id) || HasVector(id); }

    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }

    bool empty() const { return _floats.empty() && _colors.empty() && _vectors.empty(); }
    void Clear() {
        _floats.Clear();
        _colors.Clear();
        _vectors.Clear();
    }
    /// Writes every value of `other` over this one's.
    void Overlay(const ShaderProperties& other) {
        for (const auto& [id, v] : other._floats) SetFloat(id, v);
        for (const auto& [id, v] : other._colors) SetColor(id, v);
        for (const auto& [id, v] : other._vectors) SetVector(id, v);
    }

private:
    /// Values by id in the order they were first set: the first `Inline` in place, all of
    /// them on the heap once there are more.
    template <typename T, size_t Inline>
    class List {
    public:
        using Entry = std::pair<int, T>;
        const Entry* begin() const { return _spilled ? _heap.data() : _inline.data(); }
        const Entry* end() const { return begin() + size(); }
        size_t size() const { return _spilled ? _heap.size() : _count; }
        bool empty() const { return size() == 0; }

        const T* Find(int id) const {
            for (const Entry& entry : *this)
                if (entry.first == id) return &entry.second;
            return nullptr;
        }
        T Get(int id, T fallback) const {
            const T* v = Find(id);
            return v ? *v : fallback;
        }
        void Set(int id, const T& value) {
            if (const T* v = Find(id)) {
                *const_cast<T*>(v) = value;
                return;
            }
            if (_spilled) {
                _heap.emplace_back(id, value);
            } else if (_count < Inline) {
                _inline[_count++] = Entry(id, value);
            } else {
                _heap.reserve(Inline * 2);
                _heap.assign(_inline.begin(), _inline.end());
                _heap.emplace_back(id, value);
                _spilled = true;
            }
        }
        /// Keeps the heap room of a spilled list, so refilling it allocates nothing.
        void Clear() {
            _heap.clear();
            _count = 0;
        }
        List() = default;
        List(const List& o) { *this = o; }
        List(List&&) noexcept = default;
        List& operator=(List&&) noexcept = default;
        List& operator=(const List& o) {
            if (this == &o) return *this;
            if (o._spilled) {
                _heap = o._heap;
                _spilled = true;
            } else if (_spilled) {
                // Stays on its heap room, which holds these too: no allocation either way.
                _heap.assign(o._inline.begin(), o._inline.begin() + o._count);
            } else {
                std::copy(o._inline.begin(), o._inline.begin() + o._count, _inline.begin());
                _count = o._count;
            }
            return *this;
        }

    private:
        std::array<Entry, Inline> _inline {};
        size_t _count = 0;
        bool _spilled = false;
        std::vector<Entry> _heap;
    };

    List<float, 4> _floats;
    List<Color, 4> _colors;
    List<Vector4, 2> _vectors;
};

}  // namespace engine
