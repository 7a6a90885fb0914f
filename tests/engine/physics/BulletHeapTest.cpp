#include "engine/physics/BulletHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/BlockPool.h"

namespace {

using engine::BulletHeap;

TEST(BulletHeap, BlocksHoldTheirSizeAlignedAndApartAndTheClassesWasteLittle) {
    // Around the class edges, the largest class and the heap above it.
    const size_t sizes[] = {0, 1, 15, 16, 17, 100, 112, 113, 1000, 4000, 65536 - 16, 65536 - 15, 1 << 20};
    std::vector<void*> blocks;
    for (size_t size : sizes) {
        void* p = BulletHeap::Take(size);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << size;
        std::memset(p, static_cast<int>(size & 0xff), size);
        blocks.push_back(p);
        const size_t cls = BulletHeap::ClassSize(size);
        if (size + 16 > 65536) {
            EXPECT_EQ(cls, 0u) << size;
        } else {
            EXPECT_GE(cls, size + 16) << size;
            EXPECT_LE(cls, size + 16 <= 128 ? size + 32 : (size + 16) * 5 / 4) << size;
        }
    }
    // Each block kept what was written into it: none overlaps another.
    for (size_t k = 0; k < blocks.size(); ++k) {
        const auto* bytes = static_cast<const unsigned char*>(blocks[k]);
        for (size_t i = 0; i < sizes[k]; ++i)
            ASSERT_EQ(bytes[i], static_cast<unsigned char>(sizes[k] & 0xff)) << sizes[k];
    }
    for (void* p : blocks) BulletHeap::Give(p);
    BulletHeap::Give(nullptr);
}

TEST(BulletHeap, AGivenBlockServesTheNextRequestOfItsClass) {
    if constexpr (!engine::detail::kPoolBlocks) GTEST_SKIP() << "blocks go to the heap under the sanitizer";
    void* a = BulletHeap::Take(200);
    BulletHeap::Give(a);
    void* b = BulletHeap::Take(205);  // the same class
    EXPECT_EQ(a, b);
    void* c = BulletHeap::Take(200);  // the class is empty again: a new block
    EXPECT_NE(c, b);
    BulletHeap::Give(b);
    BulletHeap::Give(c);
}

TEST(BulletHeap, ManyBlocksOfSeveralClassesStayApartAndAllServeTheNextRequests) {
    // More blocks of each class than one slab holds, the classes interleaved, as a world
    // growing past its most bodies so far takes them.
    if constexpr (!engine::detail::kPoolBlocks) GTEST_SKIP() << "blocks go to the heap under the sanitizer";
    const size_t sizes[] = {40, 300, 700, 5000};
    std::vector<std::pair<unsigned char*, size_t>> blocks;
    for (int round = 0; round < 200; ++round)
        for (size_t size : sizes) {
            auto* p = static_cast<unsigned char*>(BulletHeap::Take(size));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << size;
            std::memset(p, static_cast<int>(blocks.size() & 0xff), size);
            blocks.push_back({p, size});
        }
    for (size_t k = 0; k < blocks.size(); ++k)
        for (size_t i = 0; i < blocks[k].second; ++i)
            ASSERT_EQ(blocks[k].first[i], static_cast<unsigned char>(k & 0xff))
                << "block " << k << " was overwritten";
    std::vector<void*> given;
    for (auto& [p, size] : blocks) {
        BulletHeap::Give(p);
        given.push_back(p);
    }
    // The same requests again are served by exactly the blocks given back.
    std::vector<void*> again;
    for (int round = 0; round < 200; ++round)
        for (size_t size : sizes) again.push_back(BulletHeap::Take(size));
    std::sort(given.begin(), given.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, given);
    for (void* p : again) BulletHeap::Give(p);
}

}  // namespace
