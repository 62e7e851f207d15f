/*
 * Shows a floating picture of a caption tab during a drag. Create sizes a hidden, disabled popup
 * from the tab and its host's font, and MoveToCursor then places and reveals it. Painting borrows
 * the tab itself: its rectangle is swapped for the client area while it draws. The window keeps a
 * plain pointer to the tab, so the tab must outlive any painting.
 */
#include "VizoRibbonCaptionTabDragWnd.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCaptionMDITab.h"

#include "DC.h"
#include "WinUser.h"

CVizoRibbonCaptionTabDragWnd::~CVizoRibbonCaptionTabDragWnd()
{
    // The window is destroyed while this class's part of the object still exists, so its last
    // messages still reach this WindowProc.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CVizoRibbonCaptionTabDragWnd::Create(CVizoRibbonCaptionMDITab* pTab)
{
    if (pTab == nullptr)
        return FALSE;
    m_pTab = pTab;
    CWnd* pHost = pTab->GetParentWnd();
    CSize size(pTab->GetRect().Size());
    if (pHost != nullptr && pHost->GetSafeHwnd() != nullptr) {
        // A fresh DC holds the system font, so the host's font is selected before measuring.
        // Without a live host the tab's current size is used.
        CClientDC dc(pHost);
        CFont* pOldFont = dc.SelectObject(pHost->GetFont());
        size = pTab->GetSize(&dc);
        if (pOldFont != nullptr)
            dc.SelectObject(pOldFont);
    }
    const int nGrow = CVizoGlobalUtils::ScaleByDPI(8);
    size += CSize(nGrow, nGrow);
    CPoint pt;
    ::GetCursorPos(&pt);
    const CString strClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                                                 reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
    // There is no WS_VISIBLE, so nothing shows until MoveToCursor runs. WS_DISABLED keeps the
    // window from taking mouse or keyboard input.
    return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, strClass, L"", WS_POPUP | WS_DISABLED,
                    CRect(pt, size), nullptr, 0);
}

void CVizoRibbonCaptionTabDragWnd::MoveToCursor(CPoint ptScreen)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetWindowRect(rect);
    SetWindowPos(nullptr, ptScreen.x - rect.Width() / 2, ptScreen.y - rect.Height() / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ShowWindow(SW_SHOWNOACTIVATE);
}

void CVizoRibbonCaptionTabDragWnd::OnPaintTab()
{
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(rectClient);
    dc.SetBkMode(TRANSPARENT);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    dc.FillRect(rectClient, &gd.m_brBtnFace);
    if (m_pTab != nullptr) {
        CWnd* pHost = m_pTab->GetParentWnd();
        CFont* pOldFont = pHost != nullptr && pHost->GetSafeHwnd() != nullptr ? dc.SelectObject(pHost->GetFont()) : nullptr;
        // The tab draws at its own rectangle, so that is saved, replaced and put back. Leaving the
        // client rectangle in place would break the tab's position in the caption.
        const CRect rectTab = m_pTab->m_rect;
        m_pTab->m_rect = rectClient;
        m_pTab->m_bDrawingInDragWnd = TRUE;
        m_pTab->OnDraw(&dc);
        m_pTab->m_bDrawingInDragWnd = FALSE;
        m_pTab->m_rect = rectTab;
        if (pOldFont != nullptr)
            dc.SelectObject(pOldFont);
    }
    dc.Draw3dRect(rectClient, gd.m_clrBarShadow, gd.m_clrBarShadow);
}

LRESULT CVizoRibbonCaptionTabDragWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        OnPaintTab();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
