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
    starts.push_back(n);
    // Runs are merged depth first, parts before the whole: the rows of a
    // small range are compared again while the owner's records they reach
    // are still in the cache, where merging pass by pass over all rows
    // would fetch every row's record from memory on every pass. Ranges too
    // large for the cache merge sixteen parts at once, so a row's record is
    // fetched once for those four levels, not four times. The recursion
    // is as deep as log2 of the run count.
    constexpr size_t kWays = 16;
    constexpr size_t kCachedRows = 4096;
    std::vector<T> buffer(n);
    std::vector<size_t> heads(kWays), ends(kWays), tree(2 * kWays);
    // Stable: of two equal rows, the one from the earlier part first.
    auto before = [&](size_t x, size_t y) {
        if (heads[y] == ends[y])
            return true;
        if (heads[x] == ends[x])
            return false;
        return !less(v[heads[y]], v[heads[x]]);
    };
    auto merge = [&](auto& self, size_t a, size_t b) -> void {
        if (b - a < 2)
            return;
        const size_t lo = starts[a], hi = starts[b];
        if (hi - lo <= kCachedRows || b - a == 2) {
            const size_t m = a + (b - a) / 2;
            self(self, a, m);
            self(self, m, b);
            const size_t mid = starts[m];
            if (!less(v[mid], v[mid - 1]))
                return; // the halves already stand in order
            std::move(v.begin() + static_cast<std::ptrdiff_t>(lo), v.begin() + static_cast<std::ptrdiff_t>(mid), buffer.begin());
            // Equal rows: the left one first, so the order stays stable.
            size_t i = 0, j = mid, k = lo;
            const size_t left = mid - lo;
            while (i < left && j < hi)
                v[k++] = less(v[j], buffer[i]) ? std::move(v[j++]) : std::move(buffer[i++]);
            while (i < left)
                v[k++] = std::move(buffer[i++]);
            return;
        }
        const size_t ways = std::min(kWays, b - a);
        std::vector<size_t> parts(ways + 1);
        for (size_t p = 0; p <= ways; ++p)
            parts[p] = a + (b - a) * p / ways;
        for (size_t p = 0; p < ways; ++p)
            self(self, parts[p], parts[p + 1]);
        // A winner tree over the parts' heads; missing leaves are empty parts.
        for (size_t p = 0; p < kWays; ++p) {
            heads[p] = p < ways ? starts[parts[p]] : 0;
            ends[p] = p < ways ? starts[parts[p + 1]] : 0;
        }
        for (size_t p = 0; p < kWays; ++p)
            tree[kWays + p] = p;
        for (size_t node = kWays - 1; node >= 1; --node)
            tree[node] = before(tree[2 * node], tree[2 * node + 1]) ? tree[2 * node] : tree[2 * node + 1];
        for (size_t k = 0; k < hi - lo; ++k) {
            const size_t w = tree[1];
            buffer[k] = std::move(v[heads[w]++]);
            for (size_t node = (kWays + w) / 2; node >= 1; node /= 2)
                tree[node] = before(tree[2 * node], tree[2 * node + 1]) ? tree[2 * node] : tree[2 * node + 1];
        }
        std::move(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(hi - lo), v.begin() + static_cast<std::ptrdiff_t>(lo));
    };
    merge(merge, 0, starts.size() - 1);
}
