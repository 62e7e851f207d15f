// The popup menu bar's virtual rows: a drop-down list of many thousand
// strings keeps buttons for the rows a screen can show only, and binds them
// to the rows from the scroll offset on at every layout. Opening, scrolling
// and painting then cost per visible row, not per row of the list.
#include "VizoPopupMenuBar.h"

#include "VizoPopupMenu.h"
#include "VizoPopupMenuLink.h"
#include "VizoScrollBar.h"
#include "VizoToolbarMenuButton.h"

#include "WinKeys.h"

#include <algorithm>
#include <utility>

void CVizoPopupMenuBar::SetVirtualRows(int nRows, RowTextFn fnText, int nIdBase)
{
    m_fnVirtualText = std::move(fnText);
    m_nVirtualRows = m_fnVirtualText != nullptr ? std::max(0, nRows) : 0;
    m_nVirtualIdBase = nIdBase;
    m_nVirtualHot = -1;
    m_nVirtualBound = 0;
}

int CVizoPopupMenuBar::GetRowCount() const
{
    return IsVirtual() ? m_nVirtualRows : GetCount();
}

int CVizoPopupMenuBar::GetBoundRows() const
{
    if (!IsVirtual())
        return GetCount();
    return std::clamp(GetRowCount() - m_nVirtualBound, 0, GetCount());
}

int CVizoPopupMenuBar::ButtonOfRow(int nRow) const
{
    if (!IsVirtual())
        return nRow >= 0 && nRow < GetCount() ? nRow : -1;
    const int i = nRow - m_nVirtualBound;
    return nRow >= 0 && i >= 0 && i < GetBoundRows() ? i : -1;
}

int CVizoPopupMenuBar::RowOfButton(int nButton) const
{
    if (nButton < 0 || nButton >= GetBoundRows())
        return -1;
    return IsVirtual() ? m_nVirtualBound + nButton : nButton;
}

void CVizoPopupMenuBar::SyncVirtualHot()
{
    if (!IsVirtual())
        return;
    if (m_iHighlighted >= 0 && m_iHighlighted < GetBoundRows())
        m_nVirtualHot = m_nVirtualBound + m_iHighlighted;
    else if (ButtonOfRow(m_nVirtualHot) >= 0)
        m_nVirtualHot = -1; // the row was in view and lost its highlight
}

int CVizoPopupMenuBar::GetHotRow()
{
    if (!IsVirtual())
        return m_iHighlighted;
    SyncVirtualHot();
    return m_nVirtualHot;
}

void CVizoPopupMenuBar::SetHotRow(int nRow)
{
    if (!IsVirtual()) {
        SetHotItem(ButtonOfRow(nRow));
        return;
    }
    m_nVirtualHot = nRow >= 0 && nRow < GetRowCount() ? nRow : -1;
    SetHotItem(ButtonOfRow(m_nVirtualHot));
}

void CVizoPopupMenuBar::BindVirtualRows(int nHeight, int nRowUnit)
{
    SyncVirtualHot();
    const int nRows = GetRowCount();
    // A bar made taller (the user resized the list) gets the buttons its
    // height needs, one more partly shown at each end.
    if (const CVizoToolbarButton* pFirst = GetButton(0); pFirst != nullptr && !pFirst->m_rect.IsRectEmpty())
        nRowUnit = std::min(nRowUnit, pFirst->m_rect.Height());
    const int nNeed = std::min(nRows, std::max(0, nHeight) / std::max(1, nRowUnit) + 2);
    while (GetCount() < nNeed) {
        auto* pButton = new CVizoToolbarMenuButton(0, nullptr, -1, L"");
        pButton->m_bText = TRUE;
        if (InsertButton(pButton) < 0) {
            delete pButton;
            break;
        }
    }
    m_nVirtualBound = std::clamp(m_iOffset, 0, std::max(0, nRows - 1));
    int nRow = m_nVirtualBound;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++nRow) {
        auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos));
        if (nRow < nRows) {
            pButton->m_strText = m_fnVirtualText(nRow);
            pButton->m_nID = static_cast<UINT>(m_nVirtualIdBase - nRow);
            pButton->m_bVisible = TRUE;
        } else {
            // Past the last row: no command, no place (LayoutButtons).
            pButton->m_strText.Empty();
            pButton->m_nID = 0;
            pButton->m_bVisible = FALSE;
        }
    }
    m_iHighlighted = ButtonOfRow(m_nVirtualHot);
    m_iLastHot = m_iHighlighted;
}

void CVizoPopupMenuBar::ScrollToFirstRow(int nFirst)
{
    int nMax = std::max(0, GetRowCount() - 1);
    if (m_pListScrollBar != nullptr && m_pListScrollBar->GetSafeHwnd() != nullptr) {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE;
        m_pListScrollBar->GetScrollInfo(&si);
        nMax = std::max(0, si.nMax);
    }
    nFirst = std::clamp(nFirst, 0, nMax);
    if (nFirst == m_iOffset)
        return;
    m_iOffset = nFirst;
    if (m_pListScrollBar != nullptr && m_pListScrollBar->GetSafeHwnd() != nullptr)
        m_pListScrollBar->SetScrollPos(nFirst);
    AdjustBarLayout();
}

void CVizoPopupMenuBar::ScrollRowIntoView(int nRow)
{
    if (nRow < 0 || nRow >= GetRowCount())
        return;
    const int nPage = std::max(1, m_nPageSize);
    int nFirst = m_iOffset;
    if (nRow < nFirst)
        nFirst = nRow;
    else if (nRow >= nFirst + nPage)
        nFirst = nRow - nPage + 1;
    ScrollToFirstRow(nFirst);
}

BOOL CVizoPopupMenuBar::ProcessVirtualKey(UINT nChar)
{
    const int nRows = GetRowCount();
    const int nHot = GetHotRow();
    const int nPage = std::max(1, m_nPageSize);
    int nNew = -1;
    switch (nChar) {
    case VK_RETURN:
        // A row scrolled out of the window is bound again before it is chosen.
        if (nHot >= 0 && ButtonOfRow(nHot) < 0)
            ScrollRowIntoView(nHot);
        return FALSE;
    case VK_UP:
        nNew = nHot < 0 ? nRows - 1 : nHot - 1;
        break;
    case VK_DOWN:
        nNew = nHot < 0 ? 0 : nHot + 1;
        break;
    case VK_HOME:
        nNew = 0;
        break;
    case VK_END:
        nNew = nRows - 1;
        break;
    case VK_PRIOR:
        nNew = std::max(0, nHot < 0 ? nRows - nPage : nHot - nPage);
        break;
    case VK_NEXT:
        nNew = std::min(nRows - 1, nHot < 0 ? nPage - 1 : nHot + nPage);
        break;
    default:
        return FALSE;
    }
    // Up on the first row and Down on the last stay, as in a plain list.
    if (nNew < 0 || nNew >= nRows || nNew == nHot)
        return TRUE;
    SetHotRow(nNew);
    ScrollRowIntoView(nNew);
    m_bHotByKey = TRUE;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (m_iHighlighted >= 0)
        NotifyAccFocus(m_iHighlighted);
    if (CVizoPopupMenu* pPopup = GetParentPopup())
        VIZOPopupChangeHighlight(pPopup, nNew);
    return TRUE;
}
