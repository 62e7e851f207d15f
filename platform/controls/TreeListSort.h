// A stable merge sort that stays inside its range whatever the comparison
// answers. The owner's callbacks (LVM_SORTITEMS, TVM_SORTCHILDRENCB) need
// not be a consistent order, and the standard sorts may then read outside
// the range; this one only ever yields a permutation.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

template <class T, class Less>
void TreeListStableSort(std::vector<T>& v, Less less)
{
    const size_t n = v.size();
    if (n < 2)
        return;
    std::vector<T> buffer(n);
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi)
                buffer[k++] = less(v[j], v[i]) ? std::move(v[j++]) : std::move(v[i++]);
            while (i < mid)
                buffer[k++] = std::move(v[i++]);
            while (j < hi)
                buffer[k++] = std::move(v[j++]);
        }
        v.swap(buffer);
    }
}
