/*
 * Shows a small popup picture of a column header while the column is dragged. Create sizes it from
 * the pressed header, or from the column name when the drag began in the group box or column
 * chooser, and OnPaint reads the same press flags from the grid to choose the look. The grid must
 * outlive the window, since painting asks it for the font, name and sort state. SetCursorFlag
 * switches the pointer that OnSetCursor shows.
 */
#include "VizoHeaderItemDragWnd.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoGridColumnChooser.h"
#include "VizoGridCtrl.h"
#include "VizoVisualManager.h"

#include "DC.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CVizoHeaderItemDragWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

int DragScaled(int n)
{
    return CVizoGlobalUtils::ScaleByDPI(n);
}

CSize NameExtent(CVizoGridCtrl* pGrid, const CString& strName)
{
    CClientDC dc(pGrid);
    // Measured in the header font, the one OnPaint draws with; the old font goes back before the
    // DC is released.
    const HGDIOBJ hOld = dc.SelectObject(pGrid->GetHeaderFont());
    const CSize size = dc.GetTextExtent(strName);
    dc.SelectObject(hOld);
    return size;
}

} // namespace

BOOL CVizoHeaderItemDragWnd::Create(CVizoGridCtrl* pGrid, int nColumn)
{
    if (!pGrid || !pGrid->GetSafeHwnd())
        return FALSE;
    // Set before the window exists, because painting needs both fields.
    m_pGrid = pGrid;
    m_nColumn = nColumn;
    CRect rect = pGrid->m_rectHeaderPress;
    if (pGrid->m_bHeaderPressFromBox || pGrid->m_bHeaderPressFromChooser) {
        const CSize size = NameExtent(pGrid, pGrid->GetColumnName(nColumn));
        int cx = size.cx + DragScaled(49) + 3;
        if (pGrid->m_bHeaderPressFromChooser) {
            cx = size.cx + DragScaled(20);
            if (CVizoGridColumnChooser* pChooser = pGrid->GetColumnChooser()) {
                CRect rectList;
                pChooser->GetListBox().GetClientRect(rectList);
                // From the chooser the window is at least as wide as its list. If DragScaled
                // leaves its numbers unchanged, a name 60 wide gives 80, or 150 in a list 150
                // wide; from the box it gives 60 + 49 + 3 = 112.
                cx = std::max<int>(rectList.Width(), cx);
            }
        }
        rect.right = rect.left + cx;
        rect.bottom = rect.top + size.cy + DragScaled(10);
    }
    const LPCTSTR lpszClass =
        AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1)));
    // The window is disabled so that it takes no mouse input from the drag. As a popup it is
    // placed in screen coordinates, so m_rectHeaderPress must hold those.
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, lpszClass, L"", WS_POPUP | WS_DISABLED, rect.left, rect.top,
                    rect.Width(), rect.Height(), pGrid->GetSafeHwnd(), nullptr);
}

void CVizoHeaderItemDragWnd::SetCursorFlag(BOOL bShow)
{
    if (m_bShowCursor == bShow)
        return;
    m_bShowCursor = bShow;
    if (GetSafeHwnd())
        RedrawWindow();
}

BOOL CVizoHeaderItemDragWnd::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area, so erasing first would only add flicker.
    return TRUE;
}

void CVizoHeaderItemDragWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    dc.FillSolidRect(rect, gd.m_clrBtnFace);
    if (!m_pGrid)
        return;
    const HGDIOBJ hOldFont = dc.SelectObject(m_pGrid->GetHeaderFont());
    dc.SetBkMode(TRANSPARENT);
    const CString strName = m_pGrid->GetColumnName(m_nColumn);
    if (m_pGrid->m_bHeaderPressFromBox || m_pGrid->m_bHeaderPressFromChooser) {
        dc.Draw3dRect(rect, gd.m_clrBtnHilite, gd.m_clrBtnShadow);
        CRect rectText = rect;
        rectText.DeflateRect(5, 5);
        dc.SetTextColor(gd.m_clrBtnText);
        dc.DrawText(strName, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    } else {
        // The header item as a button: left-aligned caption, 5-pixel margins.
        CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
        pVM->OnDrawGridColumnButton(m_pGrid, &dc, rect);
        CRect rectText = rect;
        rectText.DeflateRect(5, 0);
        const int nState = m_pGrid->GetColumnsInfoConst().GetColumnState(m_nColumn);
        const int nArrow = m_pGrid->GetButtonSize() - 10;
        // The arrow is drawn only for a sorted column with room left for text.
        if (nState != 0 && nArrow > 0 && rectText.Width() > nArrow) {
            CRect rectArrow(rectText.right - nArrow, rect.top, rectText.right, rect.bottom);
            // Trims the arrow's box above and below. With a button size of 22, nArrow is 12 and d
            // is 1; in a window 22 high the arrow runs from 6 to 16.
            const int d = static_cast<int>(nArrow * 0.134);
            rectArrow.top = rect.top + (rect.Height() - nArrow) / 2 + d;
            rectArrow.bottom = rectArrow.top + nArrow - 2 * d;
            m_pGrid->OnDrawSortArrow(&dc, rectArrow, nState > 0);
            // The caption now ends where the arrow begins, so a long name gets an ellipsis instead
            // of running under it.
            rectText.right = rectArrow.left;
        }
        dc.SetTextColor(pVM->GetGridColumnWindowTextColor(m_pGrid));
        dc.DrawText(strName, rectText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    dc.SelectObject(hOldFont);
}

BOOL CVizoHeaderItemDragWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(m_bShowCursor ? ::LoadCursorW(nullptr, IDC_ARROW) : nullptr);
    // TRUE stops default handling, which would put the class's arrow back over a hidden cursor.
    return TRUE;
}
