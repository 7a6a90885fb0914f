#pragma once

#include <iterator>
#include <random>
#include <utility>

namespace game {

class EnumerableExtensions {
public:
    /// Calls `action` on each element in order; an exception from the action passes on.
    template <typename Range, typename Action>
    static void ForEach(Range&& sequence, Action&& action) {
        for (auto&& element : sequence) action(element);
    }

    /// In place: for i = 0 while i < count - 1, swaps element i with element j drawn uniformly
    /// from i..count - 1 by the shared generator. Lists of 0 or 1 elements are left alone.
    template <typename List>
    static void Shuffle(List& list) {
        const auto count = static_cast<long long>(std::size(list));
        for (long long i = 0; i < count - 1; ++i) {
            std::uniform_int_distribution<long long> pick(i, count - 1);
            Swap(list, i, pick(Random()));
        }
    }

    template <typename List, typename Index>
    static void Swap(List& list, Index i, Index j) {
        using std::swap;
        swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }

    /// The generator behind `Shuffle`, seeded from the clock on first use.
    static std::mt19937& Random();
};

}  // namespace game
