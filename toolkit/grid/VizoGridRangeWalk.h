// Walking a rectangle of the grid in display order, as the text and HTML
// exports and the clipboard do: its visible columns and its shown rows.
#pragma once

#include "VizoGridCache.h"
#include "VizoGridCtrl.h"

#include "LargeBlock.h"

#include <algorithm>
#include <climits>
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
// mode only for the rows the cache holds. step(walked, total) follows each
// row of the display list walked, shown or not (not in virtual mode).
template <class F, class G>
void ForEachRangeRow(CVizoGridCtrl& grid, const std::vector<CVizoGridRow*>& rows, BOOL bVirtual, CVizoGridCache* pCache,
                     const CVizoGridRange& range, F f, G step)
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
        step(i - nFrom + 1, nLast - nFrom + 1);
    }
}

template <class F>
void ForEachRangeRow(CVizoGridCtrl& grid, const std::vector<CVizoGridRow*>& rows, BOOL bVirtual, CVizoGridCache* pCache,
                     const CVizoGridRange& range, F f)
{
    ForEachRangeRow(grid, rows, bVirtual, pCache, range, f, [](int, int) {});
}

// Sizes a text export of many rows from its first rows, so that the text is
// allocated about once (in large pages when large) instead of doubling and
// being copied over as it grows.
class CExportSizer {
public:
    explicit CExportSizer(CString& str) : m_str(str), m_nStart(static_cast<size_t>(str.GetLength())) {}
    void operator()(int nWalked, int nTotal)
    {
        if (nWalked != kSample || nTotal < 2 * kSample)
            return;
        const size_t nSample = static_cast<size_t>(m_str.GetLength()) - m_nStart;
        // A quarter over the sample's rate: rows differ a little in length.
        const size_t nEstimate = m_nStart + nSample * static_cast<size_t>(nTotal) / kSample * 5 / 4 + 1024;
        if (nSample == 0 || nEstimate > static_cast<size_t>(INT_MAX))
            return;
        m_str.Preallocate(static_cast<int>(nEstimate));
        PlatformAdviseLargeBlock(const_cast<wchar_t*>(m_str.GetString()), nEstimate * sizeof(wchar_t));
    }

private:
    static constexpr int kSample = 256;
    CString& m_str;
    size_t m_nStart;
};
