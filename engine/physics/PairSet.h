#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine::detail {

/// An unordered pair of ids, smaller first.
struct PairKey {
    int64_t a, b;
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};
inline PairKey MakeKey(int64_t x, int64_t y) {
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

/// A set of id pairs read on every contact pair and written when a pair is ignored or released.
/// Open addressing with linear probing and backward-shift removal, so it allocates only when it
/// grows past its room (doubling) and never keeps tombstones; nothing iterates it in an order
/// that matters.
class PairSet {
public:
    bool empty() const { return _size == 0; }
    size_t size() const { return _size; }
    size_t capacity() const { return _slots.size(); }
    /// Advanced by every insertion and removal, for whoever keeps answers that read the set.
    uint64_t version() const { return _version; }

    bool Contains(PairKey k) const {
        if (_size == 0) return false;
        for (size_t i = Home(k);; i = Next(i)) {
            const PairKey& s = _slots[i];
            if (IsEmpty(s)) return false;
            if (s == k) return true;
        }
    }

    /// Adds `k` (a normalised key); false when it was there already.
    bool Insert(PairKey k) {
        if ((_size + 1) * 2 > _slots.size()) Grow();
        size_t i = Home(k);
        for (; !IsEmpty(_slots[i]); i = Next(i))
            if (_slots[i] == k) return false;
        _slots[i] = k;
        ++_size;
        ++_version;
        return true;
    }

    /// Removes `k`; false when it was not there.
    bool Erase(PairKey k) {
        if (_size == 0) return false;
        for (size_t i = Home(k);; i = Next(i)) {
            if (IsEmpty(_slots[i])) return false;
            if (_slots[i] == k) {
                EraseAt(i);
                return true;
            }
        }
    }

    /// Removes every pair naming `id`.
    void EraseWith(int64_t id) {
        // A removal only pulls later entries of the same run back into the slot just emptied
        // or into slots already passed (over the wrap, all of them checked), so re-checking the
        // emptied slot before moving on misses nothing.
        for (size_t i = 0; i < _slots.size() && _size != 0; ++i)
            while (!IsEmpty(_slots[i]) && (_slots[i].a == id || _slots[i].b == id)) EraseAt(i);
    }

private:
    // A normalised key never has a > b, so this marks a free slot.
    static constexpr PairKey kEmpty{std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()};
    static bool IsEmpty(const PairKey& k) { return k.a > k.b; }

    size_t Mask() const { return _slots.size() - 1; }
    size_t Next(size_t i) const { return (i + 1) & Mask(); }
    size_t Home(const PairKey& k) const { return Hash(k) & Mask(); }
    static size_t Hash(const PairKey& k) {
        uint64_t h = static_cast<uint64_t>(k.a) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(k.b);
        h ^= h >> 32;
        h *= 0xD6E8FEB86659FD93ull;
        h ^= h >> 32;
        return static_cast<size_t>(h);
    }

    void EraseAt(size_t hole) {
        // Backward shift: move up each later entry of the run whose home does not lie
        // (cyclically) between the hole and its own slot.
        for (size_t j = Next(hole);; j = Next(j)) {
            if (IsEmpty(_slots[j])) break;
            const size_t home = Home(_slots[j]);
            const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
            if (stays) continue;
            _slots[hole] = _slots[j];
            hole = j;
        }
        _slots[hole] = kEmpty;
        --_size;
        ++_version;
    }

    void Grow() {
        std::vector<PairKey> old(_slots.empty() ? 16 : _slots.size() * 2, kEmpty);
        old.swap(_slots);
        for (const PairKey& k : old)
            if (!IsEmpty(k)) {
                size_t i = Home(k);
                while (!IsEmpty(_slots[i])) i = Next(i);
                _slots[i] = k;
            }
    }

    std::vector<PairKey> _slots;
    size_t _size = 0;
    uint64_t _version = 0;
};

}  // namespace engine::detail
