/*
 * Covers the top-level frame with the backstage view and puts the frame back when the view goes.
 * Create works out the rectangle below the ribbon's caption band and makes a child window of the
 * frame; its WM_CREATE enters backstage mode through ShowBackstage, and WM_DESTROY leaves it the
 * same way. Between the two, m_arHiddenWindows remembers which windows to show again. Escape and
 * WM_CLOSE both end in DestroyWindow, after which PostNcDestroy unhooks the view from its bar and
 * deletes the object, so a view whose window has been created must live on the heap.
 */
#include "VizoRibbonBackstageView.h"

#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoMiniFrameWnd.h"
#include "VizoPopupMenu.h"
#include "VizoRibbonBackstageViewPanel.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonMainPanel.h"

#include "AfxWin.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CVizoRibbonBackstageView, CVizoRibbonPanelMenuBar)

namespace {

struct BackstageFloatingSearch {
    HWND hFrame;
    std::vector<HWND>* pList;
};

// The frame's visible floating panes (top-level mini frames it owns).
BOOL CALLBACK BackstageCollectFloating(HWND hWnd, LPARAM lParam)
{
    auto* pSearch = reinterpret_cast<BackstageFloatingSearch*>(lParam);
    // EnumThreadWindows reports a thread's top-level windows whoever owns them, so the owner test
    // keeps out panes that belong to another frame on the same thread. Returning TRUE continues
    // the enumeration.
    if (!::IsWindowVisible(hWnd) || ::GetWindow(hWnd, GW_OWNER) != pSearch->hFrame)
        return TRUE;
    // The permanent map yields only windows that already have a lasting C++ object; a temporary
    // wrapper would be a plain CWnd and could not pass the class test.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CVizoMiniFrameWnd)))
        pSearch->pList->push_back(hWnd);
    return TRUE;
}

// The bar's band that stays visible above the view: caption, quick access
// toolbar and application button, down to the tab row. The button reaches
// below the caption (and fills the whole band when the bar leaves the
// caption to the frame): the view starts under it, or the button would be
// drawn over the left pane's first entries.
int BackstageCaptionBand(const CVizoRibbonBar* pBar)
{
    const int nTabRowTop = pBar->GetTabRowRect().top;
    // A tab row top of zero or less means there is no usable tab row position, so the caption's
    // bottom stands in, never below 0. With a tab row top of 50 and a button bottom of 56 the band
    // is 56; with the button ending at 40 it stays 50.
    int nBand = nTabRowTop > 0 ? nTabRowTop : std::max(0, static_cast<int>(pBar->GetCaptionRect().bottom));
    if (const CVizoRibbonMainButton* pButton = pBar->GetMainButton(); pButton != nullptr && !pButton->GetRect().IsRectEmpty())
        nBand = std::max(nBand, static_cast<int>(pButton->GetRect().bottom));
    return nBand;
}

} // namespace

CVizoRibbonBackstageView::CVizoRibbonBackstageView(CVizoRibbonBar* pRibbonBar, CVizoRibbonPanel* pPanel)
    : CVizoRibbonPanelMenuBar(pPanel), m_pBackstageRibbonBar(pRibbonBar)
{
    m_pRibbonBar = pRibbonBar;
}

CVizoRibbonBackstageView::CVizoRibbonBackstageView() = default;

CVizoRibbonBackstageView::~CVizoRibbonBackstageView() = default;

BOOL CVizoRibbonBackstageView::Create(CVizoRibbonBar* pRibbonBar)
{
    // A view that already has a window is refused before its bar is replaced, because the open
    // view still needs its old bar to restore the frame.
    if (pRibbonBar == nullptr || GetSafeHwnd() != nullptr)
        return FALSE;
    m_pBackstageRibbonBar = pRibbonBar;
    m_pRibbonBar = pRibbonBar;
    return Create();
}

void CVizoRibbonBackstageView::Deactivate()
{
    if (m_pBackstageRibbonBar != nullptr)
        m_pBackstageRibbonBar->m_bDontShowKeyTipsOnFocus = TRUE;
}

void CVizoRibbonBackstageView::GetViewRect(CRect& rect) const
{
    // The rectangle is emptied first, so a caller gets an empty one when the bar or the frame has
    // no window.
    rect.SetRectEmpty();
    if (m_pBackstageRibbonBar == nullptr || m_pBackstageRibbonBar->GetSafeHwnd() == nullptr)
        return;
    CWnd* pFrame = ::VIZOGetTopLevelFrame(m_pBackstageRibbonBar);
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return;
    pFrame->GetClientRect(rect);
    CRect rectBar;
    m_pBackstageRibbonBar->GetWindowRect(rectBar);
    // The band is measured from the bar's own top, so the bar must be in frame client coordinates
    // before the two are added.
    pFrame->ScreenToClient(&rectBar);
    rect.top = rectBar.top + BackstageCaptionBand(m_pBackstageRibbonBar);
    // In a frame too short for the band the height becomes 0 instead of negative.
    if (rect.bottom < rect.top)
        rect.bottom = rect.top;
}

BOOL CVizoRibbonBackstageView::Create()
{
    if (GetSafeHwnd() != nullptr || m_pBackstageRibbonBar == nullptr || m_pBackstageRibbonBar->GetSafeHwnd() == nullptr)
        return FALSE;
    CWnd* pFrame = ::VIZOGetTopLevelFrame(m_pBackstageRibbonBar);
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return FALSE;
    // The copy knows the bar through its application button.
    if (auto* pPanel = DYNAMIC_DOWNCAST(CVizoRibbonMainPanel, m_pPanel); pPanel != nullptr && pPanel->GetMainButton() == nullptr)
        pPanel->SetMainButton(m_pBackstageRibbonBar->GetMainButton());
    CRect rect;
    GetViewRect(rect);
    const LPCTSTR lpszClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                                                  reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
    // WM_CREATE is handled inside this call, so on success the ribbon is already in backstage mode
    // and the frame's other children are hidden by the time the focus is set.
    if (!CWnd::CreateEx(0, lpszClass, L"", WS_CHILD | WS_VISIBLE, rect.left, rect.top, rect.Width(), rect.Height(),
                        pFrame->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(-1))))
        return FALSE;
    SetFocus();
    return TRUE;
}

void CVizoRibbonBackstageView::ShowBackstage(BOOL bShow)
{
    if (m_pBackstageRibbonBar == nullptr)
        return;
    CWnd* pFrame = ::VIZOGetTopLevelFrame(m_pBackstageRibbonBar);
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return;
    const HWND hFrame = pFrame->GetSafeHwnd();

    if (bShow) {
        // The list is rebuilt on each entry and holds only windows visible at that moment, so a
        // window that was already hidden is not shown by mistake on leaving.
        m_arHiddenWindows.clear();
        for (HWND h = ::GetWindow(hFrame, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(h) || h == m_pBackstageRibbonBar->GetSafeHwnd() || h == m_hWnd)
                continue;
            m_arHiddenWindows.push_back(h);
            ::ShowWindow(h, SW_HIDE);
        }
        // Floating panes go too.
        BackstageFloatingSearch search{hFrame, &m_arHiddenWindows};
        ::EnumThreadWindows(::GetCurrentThreadId(), BackstageCollectFloating, reinterpret_cast<LPARAM>(&search));
        for (HWND h : m_arHiddenWindows)
            if (::GetParent(h) != hFrame && ::IsWindowVisible(h))
                ::ShowWindow(h, SW_HIDE);
        if (auto* pFrameWnd = DYNAMIC_DOWNCAST(CFrameWnd, pFrame))
            pFrameWnd->RecalcLayout();
    }

    if (IVizoFrameImpl* pImpl = VizoFrameNeighbour::Get().GetFrameImpl(pFrame)) {
        // The frame implementation learns of the view before the layout is recalculated below, and
        // loses the pointer on leaving, before the object deletes itself.
        pImpl->SetBackstageView(bShow ? this : nullptr);
        if (!bShow)
            pFrame->PostMessage(WM_IDLEUPDATECMDUI);
    }

    m_pBackstageRibbonBar->SetBackstageMode(bShow);
    // The button that opened the view is let go: left dropped down, it drew
    // pressed and its next click went to the popup it no longer has.
    if (!bShow)
        if (CVizoRibbonMainButton* pMain = m_pBackstageRibbonBar->GetMainButton()) {
            pMain->m_bIsPressed = FALSE;
            pMain->m_bIsDroppedDown = FALSE;
        }

    ::SetWindowPos(hFrame, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
    m_pBackstageRibbonBar->ForceRecalcLayout();
    // The view lies over the bar's tab row and panels; the bar clips its
    // siblings, so only a view above it in the z-order is seen whole.
    if (bShow && m_hWnd != nullptr)
        ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_pBackstageRibbonBar->RedrawWindow(nullptr, nullptr,
                                        RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME | RDW_ALLCHILDREN);

    if (!bShow) {
        // A remembered window may have been destroyed while the view was open, so each handle is
        // checked before use. Showing without activation keeps the windows from taking the
        // activation from one another.
        for (HWND h : m_arHiddenWindows)
            if (::IsWindow(h))
                ::ShowWindow(h, SW_SHOWNOACTIVATE);
        m_arHiddenWindows.clear();
        // The frame lays out again only after its children are visible, so that their space is
        // counted.
        if (auto* pFrameWnd = DYNAMIC_DOWNCAST(CFrameWnd, pFrame))
            pFrameWnd->RecalcLayout();
    }
}

BOOL CVizoRibbonBackstageView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg != nullptr && pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_ESCAPE) {
            // SendMessage returns after the window is destroyed and this object deleted, so
            // nothing may touch a member between here and the return.
            SendMessage(WM_CLOSE);
            return TRUE;
        }
        if (ProcessMenuKey(static_cast<UINT>(pMsg->wParam)))
            return TRUE;
    }
    return CVizoRibbonPanelMenuBar::PreTranslateMessage(pMsg);
}

// Returns FALSE when there is no visible scroll bar to move. An open popup menu swallows the
// wheel: the message counts as handled, but the pane behind the menu stays still.
BOOL CVizoRibbonBackstageView::OnMouseWheelBackstage(short zDelta)
{
    if (m_wndScrollBarVert.GetSafeHwnd() == nullptr || !m_wndScrollBarVert.IsWindowVisible())
        return FALSE;
    if (CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr)
        return TRUE;
    // At least one line is scrolled even for a fraction of a notch. With WHEEL_DELTA at 120, a
    // delta of 60 gives one step up and -360 gives three steps down.
    const int nSteps = std::abs(zDelta) <= WHEEL_DELTA ? 1 : std::abs(zDelta) / WHEEL_DELTA;
    for (int i = 0; i < nSteps; ++i)
        OnVScrollRibbonBar(zDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
    return TRUE;
}

LRESULT CVizoRibbonBackstageView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        // The base class sets itself up first, and its -1 is passed on so that window creation
        // fails without entering backstage mode.
        if (CVizoRibbonPanelMenuBar::WindowProc(message, wParam, lParam) == -1)
            return -1;
        ShowBackstage(TRUE);
        ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
        return 0;
    }
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_DESTROY:
        // The frame is restored while the view's window handle still exists; the base class then
        // does its own cleanup.
        ShowBackstage(FALSE);
        break;
    case WM_ERASEBKGND:
        // Reporting the background as erased stops the default fill with the class brush, which
        // would flicker before painting.
        return TRUE;
    case WM_CANCELMODE: {
        const LRESULT r = CVizoRibbonPanelMenuBar::WindowProc(message, wParam, lParam);
        if (m_pPanel != nullptr)
            m_pPanel->ClearHighlight();
        return r;
    }
    case WM_MOUSEWHEEL:
        return OnMouseWheelBackstage(static_cast<short>(HIWORD(wParam)));
    default:
        break;
    }
    return CVizoRibbonPanelMenuBar::WindowProc(message, wParam, lParam);
}

void CVizoRibbonBackstageView::PostNcDestroy()
{
    CVizoRibbonPanelMenuBar::PostNcDestroy();
    // The bar's pointer is cleared only if it still names this view, so a newer view registered
    // there is not lost.
    if (m_pBackstageRibbonBar != nullptr && m_pBackstageRibbonBar->m_pBackstageView == this)
        m_pBackstageRibbonBar->m_pBackstageView = nullptr;
    delete this;
}
