#include "VizoSplitterWnd.h"

#include "VizoVisualManager.h"

#include "AfxWin.h"

IMPLEMENT_DYNAMIC(CVizoSplitterWnd, CSplitterWnd)

BOOL CVizoSplitterWnd::CanFocusNextPane(BOOL bPrev)
{
    if (!GetSafeHwnd() || PaneCount() < 2)
        return FALSE;
    int row = -1, col = -1;
    if (!GetActivePane(&row, &col) || row < 0 || col < 0)
        return FALSE;
    const int index = row * GetColumnCount() + col;
    return bPrev ? index > 0 : index < PaneCount() - 1;
}

void CVizoSplitterWnd::ActivateFirstPane()
{
    if (GetSafeHwnd() && PaneCount() > 0 && GetPane(0, 0))
        SetActivePane(0, 0);
}

void CVizoSplitterWnd::ActivateLastPane()
{
    const int row = GetRowCount() - 1, col = GetColumnCount() - 1;
    if (GetSafeHwnd() && row >= 0 && col >= 0 && GetPane(row, col))
        SetActivePane(row, col);
}

void CVizoSplitterWnd::DrawSplitterPart(CDC* pDC, ESplitType nType, const CRect& rect)
{
    if (!pDC) {
        CSplitterWnd::DrawSplitterPart(pDC, nType, rect); // invalidates
        return;
    }
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    switch (nType) {
    case splitBorder:
        pVM->OnDrawSplitterBorder(pDC, this, rect);
        return;
    case splitBox:
        pVM->OnDrawSplitterBox(pDC, this, rect);
        return;
    case splitBar:
        pVM->OnDrawSplitterBar(pDC, this, rect);
        return;
    case splitIntersection:
        pVM->OnFillSplitterBackground(pDC, this, rect);
        return;
    }
}
