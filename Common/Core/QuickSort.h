#pragma once

#include "Common/Core/Exceptions.h"

#include <cstdint>
#include <utility>
#include <vector>

// The program's own sort, shared by BetterArray, the integer sequences and
// StringSequence. It works on indexes only: compare(a, b) returns a negative
// number, zero or a positive number as the element at a sorts before, with or
// after the element at b, and exchange(a, b) swaps two elements.
//
// The order it leaves elements that compare equal in is part of the program's
// behaviour (the draw shuffles runs of equal entries after sorting), so this
// exact quicksort must be used wherever the program sorts:
//   - the pivot is the element at the middle index, (L + R) / 2 rounded toward zero;
//   - i runs up from L past elements below the pivot, j down from R past elements
//     above it; when i <= j the two are exchanged and both move on;
//   - when they cross, L .. j is sorted first and the work continues with i .. R.
// The pivot is followed as exchanges move it. Pending ranges are kept on a heap
// stack in place of recursion, in the same order, so that no input can exhaust
// the call stack; index arithmetic is 64-bit, so ranges may reach either end of
// the 32-bit integers.
template <class Compare, class Exchange>
void Quick_Sort(std::int32_t first, std::int32_t last, Compare&& compare, Exchange&& exchange) {
    struct Range {
        std::int64_t L, R;
    };
    std::vector<Range> pending;
    if (first < last)
        pending.push_back({first, last});
    while (!pending.empty()) {
        auto [L, R] = pending.back();
        pending.pop_back();
        while (L < R) {
            std::int64_t i = L;
            std::int64_t j = R;
            std::int64_t pivot = (L + R) / 2;
            do {
                while (compare(std::int32_t(i), std::int32_t(pivot)) < 0) {
                    ++i;
                    VANTREL_ASSERT(i <= R, QStringLiteral("Inconsistent comparison in Quick_Sort"));
                }
                while (compare(std::int32_t(j), std::int32_t(pivot)) > 0) {
                    --j;
                    VANTREL_ASSERT(j >= L, QStringLiteral("Inconsistent comparison in Quick_Sort"));
                }
                if (i <= j) {
                    if (i != j) {
                        exchange(std::int32_t(i), std::int32_t(j));
                        if (pivot == i)
                            pivot = j;
                        else if (pivot == j)
                            pivot = i;
                    }
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (L < j) {
                // L .. j is finished before i .. R goes on: park the right part
                // beneath it on the stack and carry on with the left part.
                if (i < R)
                    pending.push_back({i, R});
                R = j;
            } else {
                L = i;
            }
        }
    }
}

// The program's binary search over the positions lo .. hi of a sorted list:
// compare(mid) tells how the target compares with the element at mid. Returns
// whether the target was found; index is its position, or else the position
// where it would be inserted.
template <class CompareAt>
bool Binary_Search(std::int64_t lo, std::int64_t hi, CompareAt&& compare, std::int32_t& index) {
    std::int64_t mid = lo;
    bool found = false;
    while (lo <= hi && !found) {
        mid = (lo + hi) / 2;
        const int order = compare(std::int32_t(mid));
        if (order > 0)
            lo = mid + 1;
        else if (order < 0)
            hi = mid - 1;
        else
            found = true;
    }
    index = static_cast<std::int32_t>(found ? mid : lo);
    return found;
}
