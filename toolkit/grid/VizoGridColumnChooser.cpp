/*
 * Draws and runs the floating window that lists columns by name, its entries painted like header
 * buttons. An entry's item data is the column index, which a mouse press hands to the grid as the
 * start of a header drag; from there the grid carries on. The window reports its rectangle and its
 * closing back to the grid. Both classes hold a grid pointer that can become null, so code that
 * calls the grid tests it first. Create sets that pointer before the window exists, because
 * OnCreate reads it.
 */
#include "VizoGridColumnChooser.h"

#include "VizoGlobalData.h"
#include "VizoGridCtrl.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "Menu.h"

BEGIN_MESSAGE_MAP(CVizoGridColumnListBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CVizoGridColumnChooser, CMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// Marks "no colour given". An RGB colour has a zero high byte, so no real one equals it; m_clrText
// starts with the same value.
constexpr COLORREF kNoChooserColor = static_cast<COLORREF>(-1);
constexpr UINT kListId = 1;

CVizoVisualManager* ChooserVM()
{
    return CVizoVisualManager::GetActive();
}

} // namespace

// ---- list ----

int CVizoGridColumnListBox::GetItemHeightFromFont() const
{
    // Without a grid window there is no DC to measure the font with, so a fixed height stands in.
    if (!m_pGrid || !m_pGrid->GetSafeHwnd())
        return 20;
    CClientDC dc(m_pGrid);
    const HGDIOBJ hOld = dc.SelectObject(m_pGrid->GetHeaderFont());
    TEXTMETRICW tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(hOld);
    // Six spare pixels are added to the text height: a font 16 high gives rows of 22.
    return tm.tmHeight + 6;
}

void CVizoGridColumnListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    lpMIS->itemHeight = static_cast<UINT>(GetItemHeightFromFont());
}

void CVizoGridColumnListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // Windows sends itemID -1 for an empty list that has the focus; there is no entry text to
    // fetch then.
    if (static_cast<int>(lpDIS->itemID) < 0 || !m_pGrid)
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rect = lpDIS->rcItem;
    const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    COLORREF clrText = kNoChooserColor;
    if (m_bThemed) {
        clrText = ChooserVM()->OnDrawGridColumnChooserItem(nullptr, pDC, rect, bSelected);
    } else {
        // A raised button, twice framed; inverted when selected.
        pDC->FillSolidRect(rect, gd.m_clrBtnFace);
        CRect r = rect;
        pDC->Draw3dRect(r, gd.m_clrBtnLight, gd.m_clrBtnDkShadow);
        r.DeflateRect(1, 1);
        pDC->Draw3dRect(r, gd.m_clrBtnHilite, gd.m_clrBtnShadow);
    }
    // The text colour comes from the first source that has one: the visual manager's item drawing,
    // then the colour kept by OnEraseBkgnd, then the plain button text.
    if (clrText == kNoChooserColor)
        clrText = m_clrText != kNoChooserColor ? m_clrText : gd.m_clrBtnText;
    CString strName;
    GetText(static_cast<int>(lpDIS->itemID), strName);
    const HGDIOBJ hOldFont = pDC->SelectObject(m_pGrid->GetHeaderFont());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    CRect rectText = rect;
    // Six pixels come off at the left and the right: a row from 0 to 100 leaves 6 to 94 for the
    // text.
    rectText.DeflateRect(1 + 5, 0);
    // DT_NOPREFIX shows an ampersand in a column name as it is instead of underlining the next
    // letter.
    pDC->DrawText(strName, rectText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(hOldFont);
    // Inverting comes last so that the text is reversed together with its background and frame.
    if (!m_bThemed && bSelected)
        pDC->InvertRect(rect);
}

// Besides painting the background, this picks the text colour that DrawItem falls back on. Without
// a theme it is reset, so that a colour from an earlier themed pass does not linger.
BOOL CVizoGridColumnListBox::OnEraseBkgnd(CDC* pDC)
{
    if (!m_bThemed) {
        m_clrText = kNoChooserColor;
        return CListBox::OnEraseBkgnd(pDC);
    }
    CRect rect;
    GetClientRect(rect);
    m_clrText = ChooserVM()->OnFillGridGroupByBoxBackground(pDC, rect);
    return TRUE;
}

void CVizoGridColumnListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The list's own handling runs first, so the entry is already selected when the press reaches
    // the grid.
    CListBox::OnLButtonDown(nFlags, point);
    BOOL bOutside = TRUE;
    const int nIndex = static_cast<int>(ItemFromPoint(point, bOutside));
    // ItemFromPoint gives the nearest entry even for a point outside the rows, so without the
    // bOutside test a press on blank space would pick up a column.
    if (bOutside || nIndex < 0 || nIndex >= GetCount() || !m_pGrid)
        return;
    CRect rect;
    GetItemRect(nIndex, rect);
    MapWindowPoints(m_pGrid, rect);
    // The press point is where the drag distance counts from, in the grid's
    // coordinates (the entry's own offset is not kept).
    CPoint pt = point;
    MapWindowPoints(m_pGrid, &pt, 1);
    if (m_pGrid->StartHeaderItemPress(static_cast<int>(GetItemData(nIndex)), rect, FALSE, TRUE))
        m_pGrid->m_ptPress = pt;
}

void CVizoGridColumnListBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The list gets the keys while it has the focus, so Escape has to be caught here to cancel a
    // press held by the grid. With no press under way it goes to the list as usual.
    if (nChar == VK_ESCAPE && m_pGrid && m_pGrid->GetHeaderPressColumn() >= 0) {
        m_pGrid->StopDragColumn(-1, -1, FALSE);
        return;
    }
    CListBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

// ---- chooser ----

BOOL CVizoGridColumnChooser::Create(CVizoGridCtrl* pGrid, const RECT& rect, CWnd* pParent)
{
    m_pGrid = pGrid;
    m_wndList.SetGrid(pGrid);
    // Win32 takes a system colour index plus one as a class background brush.
    const LPCTSTR lpszClass =
        AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1)));
    DWORD dwExStyle = 0;
    // The layout direction follows the parent, so the chooser is mirrored along with it.
    if (pParent && (pParent->GetExStyle() & WS_EX_LAYOUTRTL))
        dwExStyle |= WS_EX_LAYOUTRTL;
    if (!CreateEx(dwExStyle, lpszClass, L"Field Chooser",
                  WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_MOVEFRAME | MFS_SYNCACTIVE, rect, pParent))
        return FALSE;
    // Neither sized, minimised nor maximised.
    if (CMenu* pMenu = GetSystemMenu(FALSE)) {
        for (UINT nCmd : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
            pMenu->DeleteMenu(nCmd, MF_BYCOMMAND);
    }
    return TRUE;
}

// Runs inside CreateEx. Returning -1 makes the window creation fail, and Create then returns
// FALSE.
int CVizoGridColumnChooser::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect rectClient;
    GetClientRect(rectClient);
    // LBS_HASSTRINGS makes the list keep the names that DrawItem reads back with GetText. Without
    // WS_VISIBLE the list starts hidden, leaving the window's own surface to OnPaint.
    if (!m_wndList.Create(WS_CHILD | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT, rectClient,
                          this, kListId))
        return -1;
    if (m_pGrid)
        m_wndList.SetFont(CFont::FromHandle(m_pGrid->GetHeaderFont()), FALSE);
    // With fixed-height owner drawing one height serves the whole list, and the index passed must
    // be 0.
    m_wndList.SetItemHeight(0, static_cast<UINT>(m_wndList.GetItemHeightFromFont()));
    // Keep the window inside the work area of its monitor.
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectWork;
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfoW(::MonitorFromRect(rectWindow, MONITOR_DEFAULTTONEAREST), &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, static_cast<LPRECT>(rectWork), 0);
    CPoint ptNew = rectWindow.TopLeft();
    // With a work area 1920 wide, a window 200 wide at x 1800 ends at 2000 and is moved to 1720.
    if (rectWindow.right > rectWork.right)
        ptNew.x = rectWork.right - rectWindow.Width();
    if (rectWindow.bottom > rectWork.bottom)
        ptNew.y = rectWork.bottom - rectWindow.Height();
    // The left and top limits are applied last, so a window larger than the work area keeps its
    // caption and left edge in view and overhangs at the right or bottom.
    ptNew.x = std::max<int>(ptNew.x, rectWork.left);
    ptNew.y = std::max<int>(ptNew.y, rectWork.top);
    if (ptNew != rectWindow.TopLeft())
        SetWindowPos(nullptr, ptNew.x, ptNew.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

void CVizoGridColumnChooser::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_wndList.GetSafeHwnd())
        m_wndList.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVizoGridColumnChooser::OnClose()
{
    // Closing only hides: the chooser is made once per grid.
    ShowWindow(SW_HIDE);
    if (m_pGrid) {
        // The flag is cleared before the notification, so that the grid's handler already sees the
        // chooser as closed.
        m_pGrid->m_bColumnChooserVisible = FALSE;
        m_pGrid->OnHideColumnChooser();
    }
}

void CVizoGridColumnChooser::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    // The base class turns this message into the size and move messages, so it has to be called
    // for OnSize to run. The rectangle stored afterwards is in screen coordinates.
    CMiniFrameWnd::OnWindowPosChanged(lpwndpos);
    if (m_pGrid) {
        CRect rect;
        GetWindowRect(rect);
        m_pGrid->m_rectColumnChooser = rect;
    }
}

void CVizoGridColumnChooser::OnPaint()
{
    // The paint DC is made even when nothing is drawn: it validates the window, and without it
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (!m_bEmpty)
        return;
    CRect rect;
    GetClientRect(rect);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    COLORREF clrText = gd.m_clrBtnText;
    if (m_bThemed)
        clrText = ChooserVM()->OnFillGridGroupByBoxBackground(&dc, rect);
    else
        dc.FillSolidRect(rect, gd.m_clrBtnFace);
    // After DetachGrid there is no header font, and the text is drawn in the DC's default one.
    const HGDIOBJ hOldFont = m_pGrid ? dc.SelectObject(m_pGrid->GetHeaderFont()) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(clrText);
    dc.DrawText(CString(L"(no fields available)"), rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (hOldFont)
        dc.SelectObject(hOldFont);
}
