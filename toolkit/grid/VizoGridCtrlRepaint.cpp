// What a selection change repaints: the rows it touches, their row-header
// cells, and the column header and select-all corner only when their look
// changes. The paint pass then draws only what its update region meets
// (VizoGridCtrlPaint.cpp), so a key press costs a few rows, not the window.
#include "VizoGridCtrl.h"

#include "Rgn.h"

#include <algorithm>
#include <array>

void CVizoGridCtrl::InvalidateRowHeaderCell(CVizoGridRow* pRow)
{
    if (!pRow || !GetSafeHwnd() || pRow->m_rect.IsRectEmpty())
        return;
    if (!m_rectRowHeader.IsRectEmpty()) {
        // A selected cell draws one pixel into the cell below it.
        const CRect r(m_rectRowHeader.left, pRow->m_rect.top, m_rectRowHeader.right, pRow->m_rect.bottom + 1);
        InvalidateRect(r);
    }
    InvalidateRowMarker(pRow);
}

std::vector<int> CVizoGridCtrl::FixedAreasSelectionLook() const
{
    // Everything the column header's and the select-all corner's selected
    // looks are worked out from: each range's column span and whether it
    // reaches the first and the last row.
    const int nRows = GetRowCount();
    std::vector<int> look{IsWholeRowSelection() ? 1 : 0, m_bRowHeader ? 1 : 0, m_Columns.GetColumnCount(TRUE), nRows};
    std::vector<std::array<int, 4>> spans;
    spans.reserve(m_lstSel.size());
    for (const CVizoGridRange& r : m_lstSel) {
        const int nTop = std::min(r.m_nTop, r.m_nBottom), nBottom = std::max(r.m_nTop, r.m_nBottom);
        spans.push_back({std::min(r.m_nLeft, r.m_nRight), std::max(r.m_nLeft, r.m_nRight), nTop <= 0 ? 1 : 0,
                         nBottom >= nRows - 1 ? 1 : 0});
    }
    std::sort(spans.begin(), spans.end());
    spans.erase(std::unique(spans.begin(), spans.end()), spans.end());
    for (const auto& s : spans)
        look.insert(look.end(), s.begin(), s.end());
    return look;
}

void CVizoGridCtrl::InvalidateSelectionFixedAreas()
{
    if (!GetSafeHwnd())
        return;
    std::vector<int> look = FixedAreasSelectionLook();
    if (m_bFixedAreasLookShown && look == m_arFixedAreasLook)
        return;
    InvalidateRect(m_rectHeader);
    InvalidateRect(m_rectSelectAllArea);
    // Shown once the paint that follows draws both areas whole.
    m_bFixedAreasLookShown = FALSE;
}

void CVizoGridCtrl::NoteFixedAreasPainted(const CRgn* pPaintRgn)
{
    BOOL bWhole = TRUE;
    if (pPaintRgn && pPaintRgn->GetSafeHandle()) {
        CRect rectClient;
        GetClientRect(rectClient);
        for (CRect r : {m_rectHeader, m_rectSelectAllArea}) {
            // Only what the window shows can be in its update region.
            if (!r.IntersectRect(r, rectClient))
                continue;
            CRgn rgnArea, rgnLeft;
            rgnArea.CreateRectRgnIndirect(r);
            rgnLeft.CreateRectRgn(0, 0, 0, 0);
            if (rgnLeft.CombineRgn(&rgnArea, pPaintRgn, RGN_DIFF) == NULLREGION)
                continue;
            // Nor what the child windows (scroll bars, editors) cover.
            for (HWND h = ::GetWindow(GetSafeHwnd(), GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
                if (!::IsWindowVisible(h))
                    continue;
                CRect rectChild;
                ::GetWindowRect(h, rectChild);
                ScreenToClient(rectChild);
                CRgn rgnChild;
                rgnChild.CreateRectRgnIndirect(rectChild);
                rgnLeft.CombineRgn(&rgnLeft, &rgnChild, RGN_DIFF);
            }
            if (rgnLeft.CombineRgn(&rgnLeft, nullptr, RGN_COPY) != NULLREGION)
                bWhole = FALSE;
        }
    }
    if (bWhole) {
        m_arFixedAreasLook = FixedAreasSelectionLook();
        m_bFixedAreasLookShown = TRUE;
    } else {
        m_bFixedAreasLookShown = FALSE;
    }
}

BOOL CVizoGridCtrl::IsOutsidePaintRgn(const CRect& rect) const
{
    return m_pPaintRgn && !m_pPaintRgn->RectInRegion(rect);
}
