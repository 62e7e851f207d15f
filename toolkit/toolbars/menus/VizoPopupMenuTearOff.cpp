// Tearing a popup menu off: the caption strip at its top, dragged out,
// becomes a floating toolbar with the menu's commands.
#include "VizoPopupMenu.h"

#include "VizoDockManager.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoMiniFrameWnd.h"
#include "VizoPopupMenuBar.h"
#include "VizoTearOffManager.h"
#include "VizoToolBar.h"
#include "VizoToolbarMenuButton.h"

#include "WinUser.h"

#include <algorithm>
#include <vector>

HCURSOR CVizoPopupMenu::s_hCursorSizeAll = nullptr;

namespace {

// Menu texts are read this far; longer labels are cut.
constexpr int kTearOffMaxItemText = 1024;
// The style of a torn-off bar: a visible child toolbar.
constexpr DWORD kTearOffBarStyle = 0x50402808u;
// Tooltips, fly-by prompts and a dynamic size for the floating bar.
constexpr DWORD kTearOffBarStyleExtra = 0x34u;
// Floated by the user's drag.
constexpr int kTearOffFloatMode = 3;

CString TearOffItemText(HMENU hMenu, int iPos)
{
    std::vector<WCHAR> buffer(kTearOffMaxItemText + 1, 0);
    ::GetMenuStringW(hMenu, static_cast<UINT>(iPos), buffer.data(), kTearOffMaxItemText + 1, MF_BYPOSITION);
    return CString(buffer.data());
}


} // namespace

void CVizoPopupMenu::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!CVizoToolbarState::IsCustomizing() && !m_rectTearOffCaption.IsRectEmpty() &&
        m_rectTearOffCaption.PtInRect(point)) {
        m_bTearOffHot = TRUE;
        m_bTearOffPressed = TRUE;
        InvalidateRect(m_rectTearOffCaption);
        UpdateWindow();
        SetCapture();
        return;
    }
    CMiniFrameWnd::OnLButtonDown(nFlags, point);
}

void CVizoPopupMenu::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bTearOffPressed) {
        m_bTearOffPressed = FALSE;
        m_bTearOffHot = FALSE;
        ReleaseCapture();
        InvalidateRect(m_rectTearOffCaption);
        UpdateWindow();
        return;
    }
    CMiniFrameWnd::OnLButtonUp(nFlags, point);
}

BOOL CVizoPopupMenu::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (!m_rectTearOffCaption.IsRectEmpty()) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        if (m_rectTearOffCaption.PtInRect(pt)) {
            if (s_hCursorSizeAll == nullptr)
                s_hCursorSizeAll = ::LoadCursorW(nullptr, IDC_SIZEALL);
            ::SetCursor(s_hCursorSizeAll);
            return TRUE;
        }
    }
    return CMiniFrameWnd::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CVizoPopupMenu::TearOff(int x, int y)
{
    CVizoToolbarMenuButton* pParentBtn = m_pParentButton;
    if (pParentBtn == nullptr || !pParentBtn->IsTearOff() || GetSafeHwnd() == nullptr)
        return FALSE;
    const UINT uiID = pParentBtn->GetTearOffID();
    CPoint pt(x, y);
    ClientToScreen(&pt);
    // Floating the bar moves the activation, which closes the popup chain:
    // this popup, its parent button and that button's bar may all be gone
    // before the drag goes on. Keep what the end needs by handle.
    const HWND hWndThis = GetSafeHwnd();
    CWnd* pParentBarWnd = pParentBtn->GetParentWnd();
    const HWND hParentBar = pParentBarWnd != nullptr ? pParentBarWnd->GetSafeHwnd() : nullptr;
    CRect rectButton = pParentBtn->GetRect();
    rectButton.InflateRect(4, 4);

    // A toolkit frame (SDI, MDI or in-place) with its implementation object.
    auto* pTopFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetTopFrame());
    CVizoFrameServices& services = VizoFrameNeighbour::Get();
    IVizoFrameImpl* pImpl = pTopFrame != nullptr ? services.GetFrameImpl(pTopFrame) : nullptr;
    if (pImpl == nullptr)
        return FALSE;
    auto* pDockManager = dynamic_cast<CVizoDockManager*>(services.GetDockManager(pTopFrame));

    CVizoBaseControlBar* pBar = pDockManager != nullptr ? pDockManager->FindBarByID(uiID, TRUE) : nullptr;
    const BOOL bNewBar = pBar == nullptr;
    if (pBar != nullptr) {
        // Torn off before: the same bar comes back under the cursor.
        pBar->ShowControlBar(TRUE, FALSE, TRUE);
        CRect rectBar;
        pBar->GetWindowRect(&rectBar);
        const CRect rectNew(pt, rectBar.Size());
        CVizoMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
        if (pBar->IsDocked() || pMiniFrame == nullptr) {
            pBar->FloatControlBar(rectNew, kTearOffFloatMode, TRUE);
        } else {
            // A floating bar moves with its mini frame; the bar itself
            // keeps its place inside it.
            pMiniFrame->SetWindowPos(nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    } else {
        CString strText = pParentBtn->m_strText;
        strText.Remove(L'&');
        CVizoToolBar* pNewBar = CreateTearOffBar(pTopFrame, uiID, strText);
        if (pNewBar == nullptr)
            return FALSE;
        // The frame keeps (and deletes) only the bars its hook accepted.
        if (s_frameHooks.pfnTearOffMenu != nullptr && !s_frameHooks.pfnTearOffMenu(pTopFrame, this, pNewBar)) {
            pNewBar->DestroyWindow();
            delete pNewBar;
            return FALSE;
        }
        pImpl->AddTearOffBar(pNewBar);
        pNewBar->UpdateCommandUI(pTopFrame, TRUE);
        const CSize size = pNewBar->GetExtraSize(FALSE);
        pNewBar->FloatControlBar(CRect(pt, size), kTearOffFloatMode, TRUE);
        pNewBar->RecalcBarLayout();
        // The mini frame was made at the bar's size, its caption and
        // borders included: the bar takes its floating size again and the
        // mini frame grows round it, or the bar shows a caption only.
        if (CVizoMiniFrameWnd* pNewFrame = pNewBar->GetParentMiniFrame()) {
            const CSize sizeBar = pNewBar->CalcFixedLayout(FALSE, TRUE);
            pNewBar->SetWindowPos(nullptr, 0, 0, sizeBar.cx, sizeBar.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            pNewFrame->SizeToControlBar(pNewBar);
        }
        pTopFrame->RecalcLayout();
        pBar = pNewBar;
    }

    CVizoMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    if (pMiniFrame == nullptr)
        return FALSE;
    // The mini frame goes on with the drag the caption started; the menu
    // waits hidden for its end.
    const BOOL bMenuAlive = ::IsWindow(hWndThis) && CWnd::FromHandlePermanent(hWndThis) == this;
    if (bMenuAlive)
        ShowWindow(SW_HIDE);
    if (hParentBar != nullptr && ::IsWindow(hParentBar)) {
        ::InvalidateRect(hParentBar, &rectButton, TRUE);
        ::UpdateWindow(hParentBar);
    }
    pMiniFrame->TrackTearOff(bMenuAlive ? hWndThis : nullptr, bNewBar);
    return TRUE;
}

CVizoToolBar* CVizoPopupMenu::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName)
{
    if (m_hMenu == nullptr || !::IsMenu(m_hMenu))
        return nullptr;
    auto* pBar = new CVizoToolBar;
    if (!pBar->Create(pWndMain, kTearOffBarStyle, uiID)) {
        delete pBar;
        return nullptr;
    }
    pBar->SetWindowText(lpszName != nullptr ? lpszName : L"");

    const BOOL bTearOffIds = CVizoTearOffIdRegistry::Get() != nullptr;
    // One item budget for the whole bar: each sub-menu that holds itself
    // would otherwise be read to the full budget on its own.
    const CVizoToolbarMenuButton::CMenuReadScope readScope;
    const int nCount = ::GetMenuItemCount(m_hMenu);
    for (int i = 0; i < nCount; ++i) {
        const UINT uiCmd = ::GetMenuItemID(m_hMenu, i);
        if (uiCmd == 0) {
            if (i != nCount - 1)
                pBar->InsertSeparator();
            continue;
        }
        CString strText = TearOffItemText(m_hMenu, i);
        if (uiCmd == static_cast<UINT>(-1)) {
            HMENU hSubMenu = ::GetSubMenu(m_hMenu, i);
            const UINT uiSubID = bTearOffIds ? VIZODecodeTearOffId(strText) : 0;
            const int iTab = strText.Find(L'\t');
            if (iTab >= 0)
                strText = strText.Left(iTab);
            // Made in place: a copy would read the whole sub-menu tree again.
            auto* pButton = new CVizoToolbarMenuButton(static_cast<UINT>(-1), hSubMenu, -1, strText);
            if (pButton->GetImage() < 0) {
                pButton->m_bText = TRUE;
                pButton->m_bImage = FALSE;
            }
            pButton->SetTearOff(uiSubID);
            if (pBar->InsertButton(pButton) < 0)
                delete pButton;
            continue;
        }
        if (VIZOGetGlobalData().IsStandardCommand(uiCmd))
            continue; // recent files, window list, system commands
        CVizoToolbarButton button(uiCmd, -1, strText);
        if (button.GetImage() < 0) {
            button.m_bText = TRUE;
            button.m_bImage = FALSE;
        }
        pBar->InsertButtonCopy(button);
    }

    pBar->SetBarStyle(pBar->GetBarStyle() | kTearOffBarStyleExtra);
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    if (m_pParentButton != nullptr && m_pParentButton->m_bMenuPaletteMode) {
        const int nRows = std::max(1, m_pParentButton->m_nPaletteRows);
        pBar->CalcDefaultSize(pBar->GetColumnWidth() * (pBar->GetCount() / nRows + 1), FALSE);
    }
    return pBar;
}
