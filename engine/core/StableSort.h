#pragma once

#include <algorithm>
#include <iterator>

namespace engine {

// Sorts a range keeping equal elements in their order, like std::stable_sort, but without taking a
// buffer from the heap when the range is short: for the lists sorted every frame (query hits,
// canvases, draw lists), which hold a few elements. Long ranges go to std::stable_sort.
template <std::random_access_iterator It, typename Less>
void StableSort(It first, It last, Less less) {
    constexpr std::iter_difference_t<It> kShort = 32;
    if (last - first > kShort) {
        std::stable_sort(first, last, less);
        return;
    }
    // Insertion sort: an element moves back past those that sort strictly after it, never past an
    // equal one.
    for (It i = first; i != last; ++i) {
        for (It j = i; j != first && less(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
    }
}

}  // namespace engine
