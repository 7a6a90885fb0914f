#pragma once

#include <cstddef>
#include <new>

namespace engine::detail {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPoolBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPoolBlocks = false;
#else
inline constexpr bool kPoolBlocks = true;
#endif
#else
inline constexpr bool kPoolBlocks = true;
#endif

/// Recycles the memory of blocks of one size (object handles, game objects, transforms): what
/// the world frees it hands out again, so that play which makes and destroys objects stops
/// allocating for them once warm. Blocks are kept until the program ends. The world's thread
/// only. Under AddressSanitizer every block goes to the heap, so that it still sees misuse.
template <size_t Size>
class BlockPool {
public:
    static void* Take() {
        if constexpr (kPoolBlocks) {
            if (Free* f = s_free) {
                s_free = f->next;
                return f;
            }
        }
        return ::operator new(Size < sizeof(Free) ? sizeof(Free) : Size);
    }
    static void Give(void* p) {
        if constexpr (kPoolBlocks) {
            if (!p) return;
            auto* f = static_cast<Free*>(p);
            f->next = s_free;
            s_free = f;
        } else {
            ::operator delete(p);
        }
    }

private:
    struct Free {
        Free* next;
    };
    static inline Free* s_free = nullptr;
};

/// A class's `operator new` and `operator delete` over `BlockPool`, for blocks of exactly `T`
/// (a class derived from it with its own size goes to the heap).
template <typename T>
void* PooledNew(size_t size) {
    return size == sizeof(T) ? BlockPool<sizeof(T)>::Take() : ::operator new(size);
}
template <typename T>
void PooledDelete(void* p, size_t size) {
    if (size == sizeof(T))
        BlockPool<sizeof(T)>::Give(p);
    else
        ::operator delete(p);
}

/// An allocator over `BlockPool`, for `std::allocate_shared` of small shared blocks.
template <typename T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <typename U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(size_t n) {
        if (n == 1) return static_cast<T*>(BlockPool<sizeof(T)>::Take());
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) {
        if (n == 1)
            BlockPool<sizeof(T)>::Give(p);
        else
            ::operator delete(p);
    }
    template <typename U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

}  // namespace engine::detail
