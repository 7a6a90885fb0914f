#include "engine/physics/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <new>
#include <utility>

#include "engine/core/BlockPool.h"

namespace engine {

namespace {

// Block sizes, header included: every 16 bytes up to 128, then four steps to each doubling up to
// 64 KiB, so that no block wastes more than a fifth of itself beyond the smallest ones.
constexpr size_t kHeader = 16;  // keeps the payload 16-aligned, as the heap's blocks are
constexpr size_t kLargest = 64 * 1024;

constexpr size_t CountClasses() {
    size_t n = 0;
    for (size_t s = 32; s <= 128; s += 16) ++n;
    for (size_t base = 128; base < kLargest; base *= 2) n += 4;
    return n;
}
constexpr size_t kClassCount = CountClasses();

constexpr std::array<size_t, kClassCount> MakeClasses() {
    std::array<size_t, kClassCount> sizes{};
    size_t n = 0;
    for (size_t s = 32; s <= 128; s += 16) sizes[n++] = s;
    for (size_t base = 128; base < kLargest; base *= 2)
        for (size_t k = 1; k <= 4; ++k) sizes[n++] = base + base / 4 * k;
    return sizes;
}
constexpr std::array<size_t, kClassCount> kClasses = MakeClasses();
static_assert(kClasses.back() == kLargest);

using TakeFn = void* (*)();
using GiveFn = void (*)(void*);

template <size_t... I>
constexpr std::array<TakeFn, kClassCount> MakeTakers(std::index_sequence<I...>) {
    return {&detail::BlockPool<kClasses[I]>::Take...};
}
template <size_t... I>
constexpr std::array<GiveFn, kClassCount> MakeGivers(std::index_sequence<I...>) {
    return {&detail::BlockPool<kClasses[I]>::Give...};
}
constexpr std::array<TakeFn, kClassCount> kTake = MakeTakers(std::make_index_sequence<kClassCount>());
constexpr std::array<GiveFn, kClassCount> kGive = MakeGivers(std::make_index_sequence<kClassCount>());

constexpr uint32_t kOnHeap = 0xffffffffu;  // the class of a block above the largest
constexpr uint32_t kMark = 0x42554c4cu;    // tells our blocks from foreign ones, for the assert

struct alignas(16) Header {
    uint32_t cls;
    uint32_t mark;
};
static_assert(sizeof(Header) == kHeader);

// Blocks of a class come from the heap a slab at a time while the pools recycle (see
// BlockPool), so that a class growing past its most blocks in use so far (more bodies alive
// than ever before) allocates once a slab, not once a block. The slabs are kept, as the pools
// keep their blocks, until the program ends.
constexpr size_t kSlabBytes = 16 * 1024;
// Blocks waiting in each class's pool as far as this heap knows (a pool of the same size that
// other code shares may hold more or fewer: the count only decides when to carve a slab).
std::array<size_t, kClassCount> g_spare{};

void Refill(size_t k) {
    const size_t size = kClasses[k];
    const size_t count = kSlabBytes / size;
    if (count < 2) return;  // the pool takes single blocks from the heap itself
    auto* slab = static_cast<std::byte*>(::operator new(count* size));
    for (size_t i = 0; i < count; ++i) kGive[k](slab + i * size);
    g_spare[k] += count;
}

size_t ClassIndex(size_t total) {
    return static_cast<size_t>(std::lower_bound(kClasses.begin(), kClasses.end(), total) - kClasses.begin());
}

void* Alloc(size_t size) {
    return BulletHeap::Take(size);
}
void Free(void* block) {
    BulletHeap::Give(block);
}

// Before main: nothing may reach Bullet's allocator before this does.
[[maybe_unused]] const bool g_installed = (BulletHeap::Install(), true);

}  // namespace

void BulletHeap::Install() {
    btAlignedAllocSetCustom(&Alloc, &Free);
}

size_t BulletHeap::ClassSize(size_t size) {
    const size_t k = ClassIndex(size + kHeader);
    return k < kClassCount ? kClasses[k] : 0;
}

void* BulletHeap::Take(size_t size) {
    const size_t total = size + kHeader;
    const size_t k = ClassIndex(total);
    void* raw;
    if (k < kClassCount) {
        if constexpr (detail::kPoolBlocks) {
            if (g_spare[k] == 0) Refill(k);
            if (g_spare[k] > 0) --g_spare[k];
        }
        raw = kTake[k]();
    } else {
        raw = ::operator new(total);
    }
    auto* header = new (raw) Header{k < kClassCount ? static_cast<uint32_t>(k) : kOnHeap, kMark};
    return reinterpret_cast<std::byte*>(header) + kHeader;
}

void BulletHeap::Give(void* block) {
    if (!block) return;
    auto* header = reinterpret_cast<Header*>(static_cast<std::byte*>(block) - kHeader);
    assert(header->mark == kMark && "a block Bullet did not take from BulletHeap");
    const uint32_t k = header->cls;
    header->mark = 0;
    if (k == kOnHeap) {
        ::operator delete(header);
    } else {
        kGive[k](header);
        if constexpr (detail::kPoolBlocks) ++g_spare[k];
    }
}

}  // namespace engine
