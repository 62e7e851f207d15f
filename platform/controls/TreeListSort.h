// A stable merge sort that stays inside its range whatever the comparison
// answers. The owner's callbacks (LVM_SORTITEMS, TVM_SORTCHILDRENCB) need
// not be a consistent order, and the standard sorts may then read outside
// the range; this one only ever yields a permutation.
//
// It merges the runs it finds rather than single elements: a column clicked
// a second time turns an ascending order into a descending one, and sorted
// or reversed rows then cost one pass of comparisons, not n log n of the
// owner's (often slow, collating) callback.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

template <class T, class Less>
void TreeListStableSort(std::vector<T>& v, Less less)
{
    const size_t n = v.size();
    if (n < 2)
        return;
    // Run starts: ascending runs (no element less than the one before) as
    // they are, strictly descending runs reversed (no two equal, so the
    // order stays stable).
    std::vector<size_t> starts;
    for (size_t i = 0; i < n;) {
        starts.push_back(i);
        size_t j = i + 1;
        if (j < n && less(v[j], v[i])) {
            while (j + 1 < n && less(v[j + 1], v[j]))
                ++j;
            std::reverse(v.begin() + static_cast<std::ptrdiff_t>(i), v.begin() + static_cast<std::ptrdiff_t>(j + 1));
            ++j;
        } else if (j < n) {
            ++j; // v[i + 1] was just compared
            while (j < n && !less(v[j], v[j - 1]))
                ++j;
        }
        i = j;
    }
    std::vector<T> buffer(n);
    while (starts.size() > 1) {
        std::vector<size_t> merged;
        for (size_t r = 0; r < starts.size(); r += 2) {
            const size_t lo = starts[r];
            const size_t mid = r + 1 < starts.size() ? starts[r + 1] : n;
            const size_t hi = r + 2 < starts.size() ? starts[r + 2] : n;
            merged.push_back(lo);
            size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi)
                buffer[k++] = less(v[j], v[i]) ? std::move(v[j++]) : std::move(v[i++]);
            while (i < mid)
                buffer[k++] = std::move(v[i++]);
            while (j < hi)
                buffer[k++] = std::move(v[j++]);
        }
        v.swap(buffer);
        starts.swap(merged);
    }
}
