#pragma once

// Counts heap allocations in a benchmark program by replacing the global operator new.
// Include it in exactly one source file of a program (each bench program is one file).

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<long long> g_allocations{0};

/// Allocations made so far by this program.
inline long long Allocations() { return g_allocations.load(std::memory_order_relaxed); }

/// malloc that counts; also usable as a library's custom allocator hook.
inline void* CountedAlloc(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
inline void CountedFree(void* p) { std::free(p); }

}  // namespace bench

void* operator new(std::size_t size) {
    if (void* p = bench::CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
