/*
 * Gives a control bar window its behaviour between creation and destruction: what holds it, how it
 * shows, moves, docks, floats, paints, saves its state and routes messages. CreateBar records the
 * styles and finds the dock site; docking requests then go through GetDockSiteManager to that
 * frame's dock manager and do little or nothing when there is none. Visibility and icon code first
 * asks GetParentTabWnd whether the bar is a tab, since a tab's state lives in the tab window.
 * Messages the bar does not handle itself go on to its owner.
 */
#include "VizoBaseControlBar.h"

#include "Dialog.h"
#include "ResourceTemplates.h"

#include "VizoBaseTabWnd.h"
#include "VizoCaptionBar.h"
#include "VizoDialog.h"
#include "VizoPropertyPage.h"
#include "VizoDockManager.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"
#include "VizoRegistrySP.h"
#include "VizoBaseTabbedBar.h"
#include "VizoDockBar.h"
#include "VizoDockingCBWrapper.h"
#include "VizoDockBarRow.h"
#include "VizoMiniFrameWnd.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "Archive.h"
#include "ToolTipDefs.h"

IMPLEMENT_DYNCREATE(CVizoBaseControlBar, CVizoWnd)

BOOL CVizoBaseControlBar::m_bIsMainDialog = FALSE;

namespace {

// A null pointer or an object without a window counts as no dialog, so callers can pass
// GetParent() unchecked.
BOOL BaseBarIsDialog(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CDialog));
}

} // namespace

BEGIN_MESSAGE_MAP(CVizoBaseControlBar, CVizoWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_SETTINGCHANGE()
    ON_MESSAGE(WM_SETICON, OnSetIcon)
    ON_MESSAGE(WM_PRINT, OnPrint)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

CVizoBaseControlBar::CVizoBaseControlBar()
{
    m_rectRow.SetRectEmpty();
}

CVizoBaseControlBar::~CVizoBaseControlBar()
{
    DestroyCachedIcons();
}

// The handles are copies made by GetBarIcon, so the bar owns them and must destroy them. Setting
// both to null lets GetBarIcon make new copies later and keeps a second call, such as the
// destructor's, from destroying a handle twice.
void CVizoBaseControlBar::DestroyCachedIcons()
{
    if (m_hIconSmall != nullptr)
        ::DestroyIcon(m_hIconSmall);
    if (m_hIconBig != nullptr)
        ::DestroyIcon(m_hIconBig);
    m_hIconSmall = m_hIconBig = nullptr;
}

// ---- kind and state queries ----

BOOL CVizoBaseControlBar::IsHorizontal() const
{
    return (GetCurrentAlignment() & CBRS_VIZO_ORIENT_HORZ) != 0;
}

// In a mini frame the answer depends on the frame's content: HasControlBar returning exactly 1
// means floating, any other result means the bar still counts as docked there. Without a mini
// frame only m_bFloating decides, which FloatControlBar sets.
BOOL CVizoBaseControlBar::IsDocked() const
{
    if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE))
        return pMiniFrame->HasControlBar() != 1;
    // Floated in place: out of the docked layout.
    return !m_bFloating;
}

// Looks at the direct parent only. A bar inside a wrapper or a tabbed bar's underlying window
// needs GetParentTabWnd, which knows those routes too.
CWnd* CVizoBaseControlBar::IsTabbed() const
{
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CVizoBaseTabWnd)))
        return pParent;
    return nullptr;
}

BOOL CVizoBaseControlBar::IsFloating() const
{
    return !IsDocked();
}

// For a bar outside a tab window this reads its own WS_VISIBLE bit, so a bar in a hidden parent
// still counts as visible. For a tab, both the tab window and the tab itself must be visible.
BOOL CVizoBaseControlBar::IsBarVisible() const
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    HWND hWndTab = nullptr;
    CVizoBaseTabWnd* pTabWnd = GetParentTabWnd(hWndTab);
    if (pTabWnd == nullptr) {
        // While a layout is being restored the window style is not final yet, so the remembered
        // state answers instead.
        if (g_bVizoRestoringDockLayout)
            return m_bRecentVisibleState;
        return (GetStyle() & WS_VISIBLE) != 0;
    }
    if ((pTabWnd->GetStyle() & WS_VISIBLE) == 0)
        return FALSE;
    // A negative index means the tab window does not know this handle; the bar then counts as
    // hidden.
    const int iTab = pTabWnd->GetTabFromHwnd(hWndTab);
    return iTab >= 0 && pTabWnd->IsTabVisible(iTab);
}

// A tab's detachable setting overrides the bar's own float style in both directions: a bar without
// VIZO_CBRS_FLOAT can float if its tab is detachable, and one with it cannot if the tab is fixed.
// The style answers only when the bar is no tab.
BOOL CVizoBaseControlBar::CanFloat() const
{
    const BOOL bCanFloat = (m_dwControlBarStyle & VIZO_CBRS_FLOAT) != 0;
    HWND hWndTab = nullptr;
    if (CVizoBaseTabWnd* pTabWnd = GetParentTabWnd(hWndTab)) {
        const int iTab = pTabWnd->GetTabFromHwnd(hWndTab);
        if (iTab >= 0)
            return pTabWnd->IsTabDetachable(iTab);
    }
    return bCanFloat;
}

BOOL CVizoBaseControlBar::IsDialogControl() const
{
    return m_bDialogParent && !m_bVisualManagerStyle;
}

// With no dock site stored the result is NULL, but the call has a side effect: if the parent is a
// dialog and the application's main window, it sets m_bIsMainDialog. That flag is static, so it
// holds for all bars and is never reset here.
CWnd* CVizoBaseControlBar::GetDockSiteFrameWnd() const
{
    if (m_pDockSite != nullptr)
        return m_pDockSite;
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    if (pParent != nullptr && BaseBarIsDialog(pParent)) {
        CWinApp* pApp = AfxGetApp();
        if (pApp != nullptr && pApp->m_pMainWnd == pParent)
            m_bIsMainDialog = TRUE;
    }
    return m_pDockSite;
}

// The bar's own mode wins, then the global one, then VIZO_DT_STANDARD; 0 means "not set" at both
// levels.
int CVizoBaseControlBar::GetDockingMode() const
{
    if (m_nDockingMode != 0)
        return m_nDockingMode;
    const int nGlobal = VizoDockingNeighbour::Get().GetDockMode();
    return nGlobal != 0 ? nGlobal : VIZO_DT_STANDARD;
}

// The result stays owned by the window or by this bar's cache, so callers must not destroy it. It
// can also go stale, because DestroyCachedIcons frees the cached copy when the icon changes.
HICON CVizoBaseControlBar::GetBarIcon(BOOL bBigIcon)
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    HICON hIcon = reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
    if (hIcon == nullptr || !CVizoVisualManager::GetActive()->IsAutoImageRecolor())
        return hIcon;
    // One recoloured copy per size is made on first use and kept. If the copy cannot be made, the
    // plain icon is returned and the next call tries again.
    HICON& hCached = bBigIcon ? m_hIconBig : m_hIconSmall;
    if (hCached == nullptr)
        hCached = CVizoGlobalUtils::CreateAlphaIcon(hIcon);
    return hCached != nullptr ? hCached : hIcon;
}

// Swaps the side bits and keeps the rest. For example, a style holding CBRS_ALIGN_TOP and
// CBRS_TOOLTIPS, set to CBRS_ALIGN_LEFT, ends as CBRS_ALIGN_LEFT and CBRS_TOOLTIPS. The new value
// is not masked, so pass side bits only.
DWORD CVizoBaseControlBar::SetAlignment(DWORD dwAlignment)
{
    m_dwBarStyle = dwAlignment | (m_dwBarStyle & ~CBRS_VIZO_ALIGN_ANY);
    return m_dwBarStyle;
}

CVizoMiniFrameWnd* CVizoBaseControlBar::GetParentMiniFrame(BOOL /*bNoAssert*/) const
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    for (CWnd* pParent = GetParent(); pParent != nullptr; pParent = pParent->GetParent()) {
        if (pParent->IsKindOf(RUNTIME_CLASS(CVizoMiniFrameWnd)))
            return static_cast<CVizoMiniFrameWnd*>(pParent);
        // This test comes after the kind test because a mini frame need not be a child window
        // itself. Stopping at the first window that is not a child matters: GetParent on a popup
        // returns its owner, and the walk would go on into the main frame.
        if ((pParent->GetStyle() & WS_CHILD) == 0)
            break;
    }
    return nullptr;
}

// Only the stretched direction gets a size: stretched and horizontal gives (32767, 0), stretched
// and vertical (0, 32767), and without stretching (0, 0).
CSize CVizoBaseControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    return CSize(bStretch && bHorz ? 32767 : 0, bStretch && !bHorz ? 32767 : 0);
}

// Copies settings, not the window: icons, font, docking mode and the floating flag stay as they
// are. The dock site pointer is shared with the source bar, not owned.
void CVizoBaseControlBar::CopyState(CVizoBaseControlBar* pOrgBar)
{
    if (pOrgBar == nullptr)
        return;
    m_dwEnabledAlign = pOrgBar->GetEnabledAlignment();
    m_bRecentVisibleState = pOrgBar->GetRecentVisibleState();
    m_bRestoredFromRegistry = pOrgBar->IsRestoredFromRegistry();
    m_pDockSite = pOrgBar->m_pDockSite;
    m_rectRow = pOrgBar->m_rectRow;
    m_bDialogParent = pOrgBar->IsDialogControl();
    m_dwBarStyle = pOrgBar->GetBarStyle();
    m_dwControlBarStyle = pOrgBar->GetControlBarStyle();
}

// ---- creation ----

CWnd* CVizoBaseControlBar::FindDockSiteFor(CWnd* pParentWnd) const
{
    if (pParentWnd == nullptr)
        return nullptr;
    if (pParentWnd->IsFrameWnd())
        return pParentWnd;
    return VIZOGetParentFrame(pParentWnd);
}

// m_uiDlgTemplateID must be set before this call, since it selects the creation path. On failure
// the styles and flags set at the top stay changed, but the dock site is left as it was.
BOOL CVizoBaseControlBar::CreateBar(DWORD dwStyleEx, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                                    const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwControlBarStyle,
                                    CCreateContext* pContext)
{
    // Set before the window exists, so that handlers running during creation already see the right
    // value.
    m_bDialogParent = BaseBarIsDialog(pParentWnd);
    m_dwExtraFlags &= 0x10000000u;
    // Added to the bits already there, so styles set before creation survive. The control bar
    // style below is replaced instead.
    m_dwBarStyle |= dwStyle;
    m_dwControlBarStyle = dwControlBarStyle;

    BOOL bCreated = FALSE;
    if (m_uiDlgTemplateID != 0) {
        // Template bars are children made from their template (font,
        // controls, WM_INITDIALOG); without the resource, a plain child.
        CString strClass = lpszClassName != nullptr ? CString(lpszClassName)
                                                    : CString(VIZOGetGlobalData().RegisterWindowClass(L"VIZOControlBar"));
        RES_DIALOG_TEMPLATE t;
        if (AfxLoadDialogTemplate(MAKEINTRESOURCEW(m_uiDlgTemplateID), t))
            bCreated = CreateFromTemplateIndirect(t, dwStyleEx, strClass, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
        else
            bCreated = CreateEx(dwStyleEx, strClass, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
        // The size is measured from the finished window, because a template gives its size in
        // dialog units that depend on the font.
        if (bCreated) {
            CRect rectWnd;
            GetWindowRect(&rectWnd);
            m_nTemplateWidth = rectWnd.Width();
            m_nTemplateHeight = rectWnd.Height();
        }
    } else {
        bCreated = CreateEx(dwStyleEx, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
    }
    if (!bCreated)
        return FALSE;
    // Set only after creation succeeded. During the creation messages GetDockSiteManager therefore
    // finds no manager, unless a dock site was stored earlier.
    m_pDockSite = FindDockSiteFor(pParentWnd);
    m_bDialogParent = BaseBarIsDialog(pParentWnd);
    return TRUE;
}

// ---- frame dispatch ----

CVizoDockManager* CVizoBaseControlBar::GetDockSiteManager() const
{
    CWnd* pDockSite = GetDockSiteFrameWnd();
    if (pDockSite == nullptr || pDockSite->GetSafeHwnd() == nullptr)
        return nullptr;
    IVizoDockManager* pManager = VizoFrameNeighbour::Get().GetDockManager(pDockSite);
    return static_cast<CVizoDockManager*>(pManager);
}

void CVizoBaseControlBar::AddToParentFrame(BOOL bTail)
{
    if (CVizoDockManager* pManager = GetDockSiteManager())
        pManager->AddControlBar(this, bTail);
}

CVizoBaseControlBar* CVizoBaseControlBar::FindBarAtPointInFrame(CPoint pt, int nSensitivity, BOOL bExactBar,
                                                                CRuntimeClass* pRTCBarType) const
{
    CVizoDockManager* pManager = GetDockSiteManager();
    if (pManager == nullptr)
        return nullptr;
    return pManager->ControlBarFromPoint(pt, nSensitivity, bExactBar, pRTCBarType);
}

// With bUseFrameAbove the manager of the frame above the bar replaces the dock site's, even if
// that frame has none, in which case nothing is docked. If no such frame is found, the dock site's
// manager is kept.
void CVizoBaseControlBar::DockToParentFrame(BOOL bUseFrameAbove)
{
    CVizoDockManager* pManager = GetDockSiteManager();
    if (bUseFrameAbove && GetSafeHwnd() != nullptr) {
        if (CWnd* pFrame = VIZOGetParentFrame(const_cast<CVizoBaseControlBar*>(this)))
            pManager = static_cast<CVizoDockManager*>(VizoFrameNeighbour::Get().GetDockManager(pFrame));
    }
    if (pManager != nullptr)
        pManager->DockControlBar(this, 0, nullptr);
}

BOOL CVizoBaseControlBar::InsertBarInParentFrame(CVizoBaseControlBar* pTarget, BOOL bAfter)
{
    CVizoDockManager* pManager = GetDockSiteManager();
    if (pManager == nullptr)
        return TRUE;
    return pManager->InsertControlBar(this, pTarget, bAfter);
}

// Without a manager the answer is TRUE and neither output is written, so callers should initialise
// both before the call.
BOOL CVizoBaseControlBar::IsPointNearFrameEdge(CPoint pt, DWORD& dwAlignment, BOOL& bOuterEdge) const
{
    CVizoDockManager* pManager = GetDockSiteManager();
    if (pManager == nullptr)
        return TRUE;
    return pManager->IsPointNearDockBar(pt, dwAlignment, bOuterEdge);
}

void CVizoBaseControlBar::RemoveFromParentFrame(BOOL bDestroy, BOOL bAdjustLayout, BOOL bAutoHide,
                                                CVizoBaseControlBar* pBarReplacement)
{
    if (CVizoDockManager* pManager = GetDockSiteManager())
        pManager->RemoveControlBarFromDockManager(this, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
}

// Finds the tab window that shows this bar and, in hWndTab, the handle its tab is registered
// under. Use that handle for GetTabFromHwnd, as it is not always the bar's own. It is NULL
// whenever the result is NULL.
CVizoBaseTabWnd* CVizoBaseControlBar::GetParentTabWnd(HWND& hWndTab) const
{
    hWndTab = nullptr;
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return nullptr;
    if (pParent->IsKindOf(RUNTIME_CLASS(CVizoBaseTabWnd))) {
        hWndTab = GetSafeHwnd();
        return static_cast<CVizoBaseTabWnd*>(pParent);
    }
    // A wrapped window's tab is registered under the wrapper.
    if (pParent->IsKindOf(RUNTIME_CLASS(CVizoDockingCBWrapper))) {
        CWnd* pTabWnd = pParent->GetParent();
        if (pTabWnd != nullptr && pTabWnd->IsKindOf(RUNTIME_CLASS(CVizoBaseTabWnd))) {
            hWndTab = pParent->GetSafeHwnd();
            return static_cast<CVizoBaseTabWnd*>(pTabWnd);
        }
        return nullptr;
    }
    // A tabbed bar keeps its tabs in an inner window. A bar parented directly to the tabbed bar is
    // looked up there, under its own handle.
    if (pParent->IsKindOf(RUNTIME_CLASS(CVizoBaseTabbedBar))) {
        CWnd* pTabWnd = static_cast<CVizoBaseTabbedBar*>(pParent)->GetUnderlyingWindow();
        if (pTabWnd != nullptr && pTabWnd->IsKindOf(RUNTIME_CLASS(CVizoBaseTabWnd))) {
            hWndTab = GetSafeHwnd();
            return static_cast<CVizoBaseTabWnd*>(pTabWnd);
        }
    }
    return nullptr;
}

// Succeeds only if the tab window sits directly in a tabbed bar; a tab window with another parent
// gives NULL, which ShowControlBar handles in a branch of its own.
CVizoBaseTabbedBar* CVizoBaseControlBar::GetParentTabbedBar() const
{
    HWND hWndTab = nullptr;
    CVizoBaseTabWnd* pTabWnd = GetParentTabWnd(hWndTab);
    if (pTabWnd == nullptr)
        return nullptr;
    CWnd* pParent = pTabWnd->GetParent();
    if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CVizoBaseTabbedBar)))
        return static_cast<CVizoBaseTabbedBar*>(pParent);
    return nullptr;
}

// ---- visibility and layout ----

void CVizoBaseControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    if (GetSafeHwnd() == nullptr)
        return;
    const int nCmd = bShow ? SW_SHOWNOACTIVATE : SW_HIDE;
    HWND hWndTab = nullptr;
    CVizoBaseTabWnd* pTabWnd = GetParentTabWnd(hWndTab);
    CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    if (pTabWnd == nullptr && pMiniFrame != nullptr && IsFloating()) {
        ShowWindow(nCmd);
        // Posted, not sent, so the mini frame does its check only after this call has finished.
        pMiniFrame->ShowWindow(nCmd);
        // The mini frame hides itself when nothing in it shows.
        pMiniFrame->PostMessage(VIZOMSG_RAVAZAD_UDOZURUVUVODUZOVARO, 0, 0);
    } else if (m_pParentDockBar != nullptr && m_pParentDockBar->GetSafeHwnd() != nullptr) {
        m_pParentDockBar->ShowControlBar(this, bShow, bDelay, bActivate);
    } else if (CVizoBaseTabbedBar* pTabbedBar = GetParentTabbedBar()) {
        if ((pTabbedBar->GetStyle() & WS_VISIBLE) == 0 && pTabbedBar->GetTabsNum() > 1 && bShow) {
            pTabbedBar->ShowTab(this, TRUE, bDelay, bActivate);
            return;
        }
        pTabbedBar->ShowTab(this, bShow, bDelay, bActivate);
        // Hiding the last visible tab must hide its holder too. With two tabs, one already hidden,
        // hiding the other brings the count to 0 and the tabbed bar is hidden as well.
        if (pTabWnd != nullptr && pTabWnd->GetVisibleTabsNum() == 0)
            pTabbedBar->ShowControlBar(bShow, bDelay, bActivate);
    } else if (pTabWnd != nullptr) {
        const int iTab = pTabWnd->GetTabFromHwnd(hWndTab);
        if (iTab >= 0)
            pTabWnd->ShowTab(iTab, bShow, !bDelay);
    } else {
        ShowWindow(nCmd);
        // With bDelay set no layout runs here; the caller has to recalculate once it has changed
        // all its bars.
        if (!bDelay)
            RecalcParentFrameLayout(bDelay);
    }
    // Showing or hiding a bar changes the room left in its row, so the neighbours are placed
    // again.
    if (m_pDockBarRow != nullptr && m_pParentDockBar != nullptr)
        m_pDockBarRow->ArrangeBars(nullptr);
}

// The rectangle is in the parent's client coordinates. Continue with the returned handle and not
// the one passed in, since DeferWindowPos may return a different one.
HDWP CVizoBaseControlBar::MoveBarWindow(CRect rect, BOOL bRepaint, HDWP hdwp)
{
    if (GetSafeHwnd() == nullptr)
        return hdwp;
    CRect rectOld;
    GetWindowRect(&rectOld);
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(&rectOld);
    // Skipping an unchanged position avoids needless moves and repaints while a layout runs over
    // many bars.
    if (rectOld == rect)
        return hdwp;
    if (hdwp != nullptr)
        return ::DeferWindowPos(hdwp, GetSafeHwnd(), nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
    MoveWindow(rect, bRepaint);
    return nullptr;
}

// Unlike MoveBarWindow this does not compare positions and adds no flags, so the caller passes
// SWP_NOZORDER or SWP_NOACTIVATE itself when needed. Without a batch handle the change is made at
// once.
HDWP CVizoBaseControlBar::SetBarWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags,
                                          HDWP hdwp)
{
    if (GetSafeHwnd() == nullptr)
        return hdwp;
    if (hdwp == nullptr) {
        SetWindowPos(pWndInsertAfter, x, y, cx, cy, nFlags);
        return nullptr;
    }
    HDWP hdwpNew = ::DeferWindowPos(hdwp, GetSafeHwnd(), nullptr, x, y, cx, cy, nFlags);
    if (hdwpNew != nullptr)
        return hdwpNew;
    SetWindowPos(nullptr, x, y, cx, cy, nFlags);
    return hdwp;
}

void CVizoBaseControlBar::RecalcParentFrameLayout(BOOL bDelay)
{
    // A bar in a mini frame affects only that frame's layout, so the main frame is left alone and
    // bDelay has no effect.
    if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
        pMiniFrame->RecalcFrameLayout();
        return;
    }
    CWnd* pDockSite = GetDockSiteFrameWnd();
    if (m_bIsMainDialog && pDockSite == nullptr)
        return;
    // The IsFrameWnd test guards the cast below; a dock site of another kind gets no layout.
    if (pDockSite == nullptr || pDockSite->GetSafeHwnd() == nullptr || !pDockSite->IsFrameWnd())
        return;
    auto* pFrame = static_cast<CFrameWnd*>(pDockSite);
    if (bDelay)
        pFrame->DelayRecalcLayout();
    else
        pFrame->RecalcLayout();
}

// Expects a rectangle in screen coordinates and turns it into the parent's client coordinates,
// because the window stays a child. With bShow FALSE the visibility stays as it was; no call here
// hides the bar.
BOOL CVizoBaseControlBar::FloatControlBar(CRect rectFloat, int /*nDockMethod*/, BOOL bShow)
{
    // Floated in place: the least bars stay children of their frame,
    // placed at the rectangle and left out of the docked layout.
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    m_bFloating = TRUE;
    m_dwBarStyle |= CBRS_VIZO_FLOATING;
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(&rectFloat);
    SetWindowPos(nullptr, rectFloat.left, rectFloat.top, rectFloat.Width(), rectFloat.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | (bShow ? SWP_SHOWWINDOW : 0));
    return TRUE;
}

// The frame is asked first, with the bar's handle and the point. Only a nonzero answer opens the
// menu of bars, through the parent's dock manager or, if there is none, the dock site's.
void CVizoBaseControlBar::SendDockPointNotification(CWnd* pFrame, int x, int y)
{
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return;
    const LRESULT lResult = pFrame->SendMessage(VIZOMSG_VIZOTOOLBAR_POPUPMENU,
                                                reinterpret_cast<WPARAM>(GetSafeHwnd()), MAKELPARAM(x, y));
    if (lResult == 0)
        return;
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    IVizoDockManager* pManager = pParent != nullptr ? VIZOGetGlobalUtils().GetDockManager(pParent) : nullptr;
    if (pManager == nullptr)
        pManager = GetDockSiteManager();
    if (pManager != nullptr)
        static_cast<CVizoDockManager*>(pManager)->ShowBarsContextMenu(CPoint(x, y));
}

// ---- drawing ----

void CVizoBaseControlBar::DrawBar(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    CRect rectClip;
    pDC->GetClipBox(&rectClip);
    CVizoVisualManager::GetActive()->OnFillBarBackground(pDC, this, rectClient, rectClip, FALSE);
}

// Returns the font that was selected before, which the caller must select back when it has
// finished drawing.
HFONT CVizoBaseControlBar::SelectDefaultFont(CDC* pDC)
{
    if (pDC == nullptr)
        return nullptr;
    // The font is not owned here and may have been deleted elsewhere. GetObjectType then no longer
    // reports a font, and the handle is dropped in favour of a default.
    if (m_hFont != nullptr && ::GetObjectType(m_hFont) != OBJ_FONT)
        m_hFont = nullptr;
    HGDIOBJ hFont = m_hFont;
    if (hFont == nullptr) {
        CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
        if (BaseBarIsDialog(pParent))
            hFont = ::GetStockObject(DEFAULT_GUI_FONT);
        else
            hFont = VIZOGetGlobalData().m_fontRegular.GetSafeHandle();
    }
    return static_cast<HFONT>(::SelectObject(pDC->GetSafeHdc(), hFont));
}

// ---- persistence ----

CString CVizoBaseControlBar::GetStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const
{
    const CString strPath = VIZOGetRegPath(L"VIZOBaseControlBars", lpszProfileName);
    if (nIndex == -1)
        nIndex = GetSafeHwnd() != nullptr ? GetDlgCtrlID() : 0;
    CString strKey;
    if (uiID == static_cast<UINT>(-1))
        strKey.Format(L"%sVIZOBaseControlBar-%d", static_cast<LPCTSTR>(strPath), nIndex);
    else
        strKey.Format(L"%sVIZOBaseControlBar-%d%x", static_cast<LPCTSTR>(strPath), nIndex, uiID);
    return strKey;
}

// Only remembers the stored visibility; no window is shown or hidden here. If the key or the value
// is missing it returns FALSE before any field changes.
BOOL CVizoBaseControlBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = GetStateKey(lpszProfileName, nIndex, uiID);
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    if (!reg.Open(strKey))
        return FALSE;
    int nVisible = 0;
    if (!reg.Read(L"IsVisible", nVisible))
        return FALSE;
    m_bRecentVisibleState = nVisible != 0;
    m_bRestoredFromRegistry = TRUE;
    DestroyCachedIcons();
    return TRUE;
}

// Stores what IsBarVisible reports, so a bar behind a hidden tab is saved as hidden even if its
// own window style says visible.
BOOL CVizoBaseControlBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = GetStateKey(lpszProfileName, nIndex, uiID);
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
    if (reg.CreateKey(strKey))
        reg.Write(L"IsVisible", static_cast<int>(IsBarVisible() ? 1 : 0));
    return TRUE;
}

// The format is two ints after the base class data: the side bits, then the visibility. Reading
// and writing must keep that order and those types, or all data after them is misread.
void CVizoBaseControlBar::Serialize(CArchive& ar)
{
    CVizoWnd::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_dwBarStyle & CBRS_VIZO_ALIGN_ANY);
        ar << static_cast<int>(IsBarVisible());
    } else {
        int nAlign = 0;
        int nVisible = 0;
        ar >> nAlign;
        ar >> nVisible;
        // A saved side that is not exactly one side bit keeps the bar's own.
        const DWORD dwAlign = static_cast<DWORD>(nAlign);
        // For example, 0 or CBRS_ALIGN_LEFT combined with CBRS_ALIGN_TOP matches none of the four
        // and is ignored. The int is still consumed, so the archive stays in step.
        if (dwAlign == CBRS_ALIGN_LEFT || dwAlign == CBRS_ALIGN_TOP || dwAlign == CBRS_ALIGN_RIGHT ||
            dwAlign == CBRS_ALIGN_BOTTOM)
            m_dwBarStyle = (m_dwBarStyle & ~static_cast<DWORD>(CBRS_VIZO_ALIGN_ANY)) | dwAlign;
        m_bRecentVisibleState = nVisible != 0;
    }
}

// ---- messages ----

void CVizoBaseControlBar::OnPaint()
{
    // Constructed even when nothing is drawn: it validates the update region, without which
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if ((GetStyle() & WS_VISIBLE) != 0)
        DrawBar(&dc);
}

void CVizoBaseControlBar::OnSize(UINT nType, int cx, int cy)
{
    CVizoWnd::OnSize(nType, cx, cy);
}

void CVizoBaseControlBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CVizoWnd::OnSettingChange(uFlags, lpszSection);
    VIZOGetGlobalData().OnSettingChange(lpszSection);
}

LRESULT CVizoBaseControlBar::OnSetIcon(WPARAM wParam, LPARAM lParam)
{
    // Runs first so that the window has stored the new icon before the cached copies are dropped
    // and the tab asks for it with WM_GETICON.
    const LRESULT lResult = Default();
    (void)wParam;
    (void)lParam;
    DestroyCachedIcons();
    HWND hWndTab = nullptr;
    if (CVizoBaseTabWnd* pTabWnd = GetParentTabWnd(hWndTab)) {
        const int iTab = pTabWnd->GetTabFromHwnd(hWndTab);
        if (iTab >= 0)
            pTabWnd->SetTabHicon(iTab, reinterpret_cast<HICON>(SendMessage(WM_GETICON, ICON_SMALL, 0)));
    }
    return lResult;
}

LRESULT CVizoBaseControlBar::OnPrint(WPARAM wParam, LPARAM lParam)
{
    // Only the non-client part is drawn here; the default handling gets the message in any case.
    if ((lParam & PRF_NONCLIENT) != 0) {
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        DrawNonClientArea(pDC);
    }
    return Default();
}

LRESULT CVizoBaseControlBar::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    // The background comes before the content, because erasing afterwards would wipe out what
    // DrawBar has painted.
    if ((lParam & PRF_ERASEBKGND) != 0)
        SendMessage(WM_ERASEBKGND, wParam);
    if ((lParam & PRF_CLIENT) != 0)
        DrawBar(pDC);
    return Default();
}

// Hidden bars, and bars in a hidden dock bar, skip the update to save idle time. wParam says
// whether commands without a handler are to be disabled.
LRESULT CVizoBaseControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM /*lParam*/)
{
    if ((GetStyle() & WS_VISIBLE) == 0)
        return 0;
    if (m_pParentDockBar != nullptr && m_pParentDockBar->GetSafeHwnd() != nullptr &&
        (m_pParentDockBar->GetStyle() & WS_VISIBLE) == 0)
        return 0;
    CWnd* pTarget = GetOwner();
    // Command updates need a frame as their target, so an owner that is no frame is replaced by
    // the frame above it.
    if (pTarget != nullptr && !pTarget->IsFrameWnd())
        pTarget = pTarget->GetParentFrame();
    if (pTarget != nullptr)
        UpdateCommandUI(static_cast<CFrameWnd*>(pTarget), static_cast<BOOL>(wParam));
    return 0;
}

// For example, control id 0x64 gives 0x50064. An id of 0 gives 0, so no help context is reported.
LRESULT CVizoBaseControlBar::OnHelpHitTest(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The bars have no tools of their own: the control id answers.
    const int nID = GetDlgCtrlID();
    return nID != 0 ? nID + 0x50000 : 0;
}

LRESULT CVizoBaseControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Done before the base class handles the message, while the parent chain can still be walked.
    // The nearest frame with an implementation is told, and only that one, so it can drop its
    // pointers to this bar.
    if (message == WM_DESTROY) {
        // The frame that holds it (also through a mini frame's parent).
        for (CWnd* pParent = GetParent(); pParent != nullptr; pParent = pParent->GetParent()) {
            if (IVizoFrameImpl* pImpl = VizoFrameNeighbour::Get().GetFrameImpl(pParent)) {
                pImpl->OnBarDestroyed(this);
                break;
            }
            if ((pParent->GetStyle() & WS_CHILD) == 0)
                break;
        }
    }
    switch (message) {
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
    case WM_NOTIFY:
    case WM_COMMAND: {
        // The bar's own map first; else the owner answers.
        LRESULT lResult = 0;
        if (OnWndMsg(message, wParam, lParam, &lResult))
            return lResult;
        // GetOwner returns the parent when no owner was set, so controls in a plain bar normally
        // report to the bar's parent.
        CWnd* pOwner = GetOwner();
        if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
            return DefWindowProc(message, wParam, lParam);
        lResult = pOwner->SendMessage(message, wParam, lParam);
        if (message == WM_NOTIFY) {
            auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
            // If the owner supplied neither a text nor a resource module for the tooltip, the
            // default handling gets its turn.
            if (pHdr != nullptr && pHdr->code == TTN_GETDISPINFOW) {
                auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(lParam);
                if (pInfo->hinst == nullptr && pInfo->lpszText == nullptr)
                    return DefWindowProc(message, wParam, lParam);
            }
        }
        return lResult;
    }
    default:
        return CVizoWnd::WindowProc(message, wParam, lParam);
    }
}

// The order decides who gets a key: the base class, then the owner and its parents, and only last
// the dialog keys. Accelerators of the owner chain therefore win over Tab or arrow navigation
// inside the bar.
BOOL CVizoBaseControlBar::PreTranslateMessage(MSG* pMsg)
{
    if (CVizoWnd::PreTranslateMessage(pMsg))
        return TRUE;
    CWnd* pTopFrame = VIZOGetTopLevelFrame(this);
    // In help mode the message must pass untouched, so that the frame's help handling sees the key
    // or click.
    if (pTopFrame != nullptr && pTopFrame->IsFrameWnd() && static_cast<CFrameWnd*>(pTopFrame)->m_bHelpMode)
        return FALSE;
    for (CWnd* pWnd = GetOwner(); pWnd != nullptr; pWnd = pWnd->GetParent()) {
        // A window in the chain may already be destroyed while its object remains; the walk ends
        // there.
        if (!::IsWindow(pWnd->GetSafeHwnd()))
            break;
        if (pWnd->PreTranslateMessage(pMsg))
            return TRUE;
    }
    // Dialog-style keys for the bar's own controls.
    if (pMsg->hwnd != GetSafeHwnd() && ::IsChild(GetSafeHwnd(), pMsg->hwnd) &&
        ((pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
         (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST)) &&
        !IsInNestedBar(pMsg->hwnd))
        return IsDialogMessage(pMsg);
    return FALSE;
}

// Walks from the given window up to this bar, which is not tested itself, so a control placed
// directly in the bar gives FALSE.
BOOL CVizoBaseControlBar::IsInNestedBar(HWND hWnd) const
{
    // A bar inside this one (an Outlook page, a toolbar) takes its own keys:
    // as a dialog's, Escape there became a Cancel command to the owner.
    for (HWND h = hWnd; h != nullptr && h != GetSafeHwnd(); h = ::GetParent(h)) {
        // Looks only for windows that already have a permanent object. Plain child windows have
        // none and are passed over, and no temporary objects are created for them.
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CVizoBaseControlBar)))
            return TRUE;
    }
    return FALSE;
}

// A parent of none of these three kinds leaves the flag unchanged. The flag feeds IsDialogControl,
// which answers FALSE for a bar in a dialog drawn in the visual manager's style.
void CVizoBaseControlBar::InheritVisualManagerStyle(CWnd* pDialog)
{
    if (auto* pVizoDialog = DYNAMIC_DOWNCAST(CVizoDialog, pDialog))
        m_bVisualManagerStyle = pVizoDialog->IsVisualManagerStyle();
    else if (auto* pPage = DYNAMIC_DOWNCAST(CVizoPropertyPage, pDialog))
        m_bVisualManagerStyle = pPage->IsVisualManagerStyle();
    else if (auto* pDialogBar = DYNAMIC_DOWNCAST(CVizoDialogBar, pDialog))
        m_bVisualManagerStyle = pDialogBar->IsVisualManagerStyle();
}
