// Walking a rectangle of the grid in display order, as the text and HTML
// exports and the clipboard do: its visible columns and its shown rows.
#pragma once

#include "VizoGridCache.h"
#include "VizoGridCtrl.h"

#include <algorithm>
#include <utility>
#include <vector>

// The visible columns in display order from the one end of the range to the
// other; the excluded columns left out when asked.
inline std::vector<int> RangeColumns(const std::vector<int>& order, const CVizoGridRange& range, const std::vector<int>* pExcluded)
{
    std::vector<int> columns;
    size_t i = 0;
    while (i < order.size() && order[i] != range.m_nLeft && order[i] != range.m_nRight)
        ++i;
    if (i == order.size())
        return columns;
    const int nEnd = order[i] == range.m_nLeft ? range.m_nRight : range.m_nLeft;
    for (; i < order.size(); ++i) {
        const int c = order[i];
        if (!pExcluded || std::find(pExcluded->begin(), pExcluded->end(), c) == pExcluded->end())
            columns.push_back(c);
        if (c == nEnd)
            break;
    }
    return columns;
}

// Calls f(row) for the visible rows of a range, top to bottom; in virtual
// mode only for the rows the cache holds.
template <class F>
void ForEachRangeRow(CVizoGridCtrl& grid, const std::vector<CVizoGridRow*>& rows, BOOL bVirtual, CVizoGridCache* pCache,
                     const CVizoGridRange& range, F f)
{
    const int nFrom = std::max(0, std::min(range.m_nTop, range.m_nBottom));
    const int nTo = std::max(range.m_nTop, range.m_nBottom);
    if (bVirtual) {
        if (!pCache)
            return;
        std::vector<std::pair<int, CVizoGridRow*>> cached;
        pCache->ForEachRow([&](int nRow, CVizoGridRow* pRow) {
            if (nRow >= nFrom && nRow <= nTo)
                cached.emplace_back(nRow, pRow);
        });
        std::sort(cached.begin(), cached.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [nRow, pRow] : cached)
            if (grid.IsRowShown(pRow))
                f(pRow);
        return;
    }
    const int nLast = std::min(nTo, static_cast<int>(rows.size()) - 1);
    for (int i = nFrom; i <= nLast; ++i) {
        CVizoGridRow* pRow = rows[static_cast<size_t>(i)];
        if (pRow->IsItemVisible())
            f(pRow);
    }
}
