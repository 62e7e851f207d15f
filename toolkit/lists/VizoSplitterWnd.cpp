/*
 * Draws a splitter through the active visual manager or the base class, and lets it work inside a
 * dialog as well as a frame. Dialog mode changes three things together: the active pane is found
 * from the keyboard focus, commands and notifications go to the parent window, and backgrounds use
 * the dialog fill. The pane activation and cycling methods all ask GetActivePane first, so they
 * follow the same mode. The border size feeds both the layout metrics and the choice of what is
 * painted.
 */
#include "VizoSplitterWnd.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoSplitterWnd, CSplitterWnd)

CVizoSplitterWnd::CVizoSplitterWnd() = default;

void CVizoSplitterWnd::SetBorderSize(int nSize)
{
    nSize = std::clamp(nSize, 0, 2);
    if (nSize == m_nBorderSize)
        return;
    m_nBorderSize = nSize;
    m_cxBorder = m_cyBorder = nSize;
    const int s = CVizoGlobalUtils::ScaleByDPI(3);
    // The bar holds the scaled 3 pixels plus a border on each side, with a floor of 5. If the
    // scaled value is 3, size 2 gives 3 + 4 = 7, while size 0 gives 3, raised to 5.
    m_cxSplitter = m_cxSplitterGap = std::max(5, s + 2 * m_cxBorder);
    m_cySplitter = m_cySplitterGap = std::max(5, s + 2 * m_cyBorder);
    if (GetSafeHwnd() != nullptr)
        RecalcLayout();
}

BOOL CVizoSplitterWnd::ActivateFirstPane()
{
    if (GetActivePane() == nullptr)
        return FALSE;
    SetActivePane(0, 0);
    return TRUE;
}

BOOL CVizoSplitterWnd::ActivateLastPane()
{
    if (GetActivePane() == nullptr)
        return FALSE;
    SetActivePane(GetRowCount() - 1, GetColumnCount() - 1);
    return TRUE;
}

BOOL CVizoSplitterWnd::CanActivateNextPane(BOOL bPrev)
{
    if (m_bCycleThroughPanes)
        return CSplitterWnd::CanActivateNext(bPrev);
    int row = 0, col = 0;
    if (GetActivePane(&row, &col) == nullptr)
        return FALSE;
    // In a 2 by 2 splitter, forward stops at (1, 1) and backward at (0, 0).
    if (bPrev ? (row == 0 && col == 0) : (row == GetRowCount() - 1 && col == GetColumnCount() - 1))
        return FALSE;
    return CSplitterWnd::CanActivateNext(bPrev);
}

void CVizoSplitterWnd::RecalcLayout()
{
    // The owner may lay out before it has made every pane.
    for (int col = 0; col < GetColumnCount(); ++col)
        for (int row = 0; row < GetRowCount(); ++row)
            if (GetDlgItem(IdFromRowCol(row, col)) == nullptr)
                return;
    CSplitterWnd::RecalcLayout();
}

CWnd* CVizoSplitterWnd::GetActivePane(int* pRow, int* pCol)
{
    if (!m_bDialogMode)
        return CSplitterWnd::GetActivePane(pRow, pCol);
    CWnd* pFocus = CWnd::GetFocus();
    if (pFocus == nullptr || !IsChildPane(pFocus, pRow, pCol))
        return nullptr;
    return pFocus;
}

void CVizoSplitterWnd::DrawSplitterPart(CDC* pDC, ESplitType nType, const CRect& rect)
{
    // A null DC is a request to invalidate the part, so the drawing happens in a later paint; the
    // panes are left out of it.
    if (pDC == nullptr) {
        RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }
    if (!m_bVisualManagerStyle) {
        if (nType == splitBorder) {
            const CVizoGlobalData& gd = VIZOGetGlobalData();
            CRect r = rect;
            pDC->Draw3dRect(r, gd.m_clrBtnShadow, gd.m_clrBtnShadow);
            r.DeflateRect(1, 1);
            pDC->Draw3dRect(r, gd.m_clrBtnFace, gd.m_clrBtnFace);
            return;
        }
        CSplitterWnd::DrawSplitterPart(pDC, nType, rect);
        return;
    }
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    auto fill = [&] {
        if (m_bDialogMode)
            pVM->OnFillDialogBackground(pDC, this, rect);
        else
            pVM->OnFillSplitterBackground(pDC, this, rect);
    };
    switch (nType) {
    case splitBox:
        pVM->OnDrawSplitterBox(pDC, this, rect);
        break;
    case splitBar:
        // Only a borderless bar outside dialog mode gets the manager's own bar drawing; the others
        // are plain background.
        if (m_nBorderSize != 0)
            fill();
        else if (m_bDialogMode)
            pVM->OnFillDialogBackground(pDC, this, rect);
        else
            pVM->OnDrawSplitterBar(pDC, this, rect);
        break;
    case splitBorder:
        if (m_nBorderSize != 0)
            pVM->OnDrawSplitterBorder(pDC, this, rect);
        break;
    default:
        fill();
        break;
    }
}

BOOL CVizoSplitterWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (!m_bDialogMode)
        return CSplitterWnd::OnCommand(wParam, lParam);
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    CWnd* pParent = GetParent();
    // A zero result from the parent counts as handled.
    return pParent != nullptr && pParent->SendMessage(WM_COMMAND, wParam, lParam) == 0;
}

BOOL CVizoSplitterWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (!m_bDialogMode)
        return CSplitterWnd::OnNotify(wParam, lParam, pResult);
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    const LRESULT lResult = GetParent() != nullptr ? GetParent()->SendMessage(WM_NOTIFY, wParam, lParam) : 0;
    if (pResult != nullptr)
        *pResult = lResult;
    // The parent's answer travels in pResult, so the notification is reported as handled even when
    // that answer is 0.
    return TRUE;
}

LRESULT CVizoSplitterWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A failed message registration yields 0, which is also WM_NULL; without the first test, a
    // WM_NULL could switch the drawing style.
    if (message != 0 && message == VIZOMSG_DOVO_ONSETCONTROLVMMODE) {
        m_bVisualManagerStyle = static_cast<BOOL>(wParam);
        return 0;
    }
    return CSplitterWnd::WindowProc(message, wParam, lParam);
}
