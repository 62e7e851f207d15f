/*
 * Lays out, paints and runs the container window that holds an Outlook bar's pages and the buttons
 * that switch between them. RecalcLayout is the hub: it copies the window's state into m_layout,
 * lets that compute the rectangles, copies them back and then places the toolbar and the page
 * windows. Painting and mouse handling work from those stored rectangles, so a change to tabs,
 * sizes or look shows up after the next RecalcLayout. SetActiveTab switches pages, while
 * WindowProc turns clicks, splitter drags, size changes and commands into calls on these methods.
 * Whether the window is collapsed normally follows from its width, as WM_SIZE finds it. The look
 * comes from the parent Outlook bar, and the code also copes with a parent of another kind.
 */
#include "VizoOutlookWnd.h"

#include "VizoDockingCBWrapper.h"
#include "VizoGlobalData.h"
#include "VizoMemDC.h"
#include "VizoRegisteredMessages.h"
#include "VizoTooltipManager.h"
#include "VizoMenuImages.h"
#include "VizoOutlookBar.h"
#include "VizoOutlookBarPane.h"
#include "VizoOutlookOptionsDlg.h"
#include "VizoOutlookPopupWnd.h"
#include "VizoOutlookToolBarLayout.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "ToolTipCtrl.h"
#include "toolkit_resource.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoOutlookWnd, CVizoBaseTabWnd)

BOOL CVizoOutlookWnd::m_bEnableAnimation = FALSE;

namespace {

// Scales a pixel count by the DPI factor, rounding to the nearest whole pixel for counts from zero
// up: 9 at 1.25 gives 11.25 + 0.5, cut to 11, and 9 at 1.5 gives 14.
int OutlookScaled(int n)
{
    return static_cast<int>(n * VIZOGetGlobalData().GetDPIScale() + 0.5);
}

// The result may be null, so the drawing and layout code tests it and then falls back or leaves
// that part out.
CVizoVisualManager* OutlookManager()
{
    return CVizoVisualManager::GetActive();
}

} // namespace

CVizoOutlookWnd::CVizoOutlookWnd()
{
    // The pages stay where the bar put them; none is torn off by a drag.
    m_bEnableTabSwap = FALSE;
    m_bHotTracking = TRUE;
}

CVizoOutlookWnd::~CVizoOutlookWnd() = default;

// Fails without a live parent window, or when this object already has a window. The steps after
// the window exists have an order: the button height is needed before a layout can run, and the
// tooltip control before the collapse tool can join it.
BOOL CVizoOutlookWnd::Create(const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr || GetSafeHwnd() != nullptr)
        return FALSE;
    // Without CS_DBLCLKS the window would get no double-click messages. It has no background
    // brush, since the painting code fills the whole client area itself.
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    if (!CWnd::Create(lpszClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParentWnd, nID))
        return FALSE;
    SetWindowText(L"ShortcutsContainer");
    // A starting width larger than the stored one becomes the width to go back to after a
    // collapse; a smaller one leaves the stored width alone.
    m_nExpandedWidth = std::max<int>(m_nExpandedWidth, rect.right - rect.left);
    // RecalcLayout returns at once while m_nTabsHeight is 0, so no layout can take effect before
    // this.
    SetTabsHeight();
    CreateTabToolTips(TRUE, FALSE);
    AddCollapseTool();
    m_wndToolBar.CreateOnOutlookWnd(0xE800);
    return TRUE;
}

// Registers the collapse button as a tool with an empty rectangle; UpdateToolRects gives it the
// real one after each layout. Its text is asked for when the tip shows, because it depends on the
// collapsed state, and the WM_NOTIFY case answers.
void CVizoOutlookWnd::AddCollapseTool()
{
    CToolTipCtrl* pToolTip = GetToolTip();
    if (pToolTip != nullptr && pToolTip->GetSafeHwnd() != nullptr)
        pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(), kCollapseTool);
}

// Moves the tips along with the buttons. A hidden page gets an empty rectangle, so no tip stays
// behind where its button used to be.
void CVizoOutlookWnd::UpdateToolRects()
{
    CToolTipCtrl* pToolTip = GetToolTip();
    if (pToolTip == nullptr || pToolTip->GetSafeHwnd() == nullptr)
        return;
    const CRect rectNone;
    for (const CVizoTabInfo& tab : m_tabs)
        pToolTip->SetToolRect(this, static_cast<UINT_PTR>(tab.m_iTabID), tab.m_bVisible ? &tab.m_rect : &rectNone);
    pToolTip->SetToolRect(this, kCollapseTool, m_layout.m_rectCollapse);
}

// Null when there is no window or when the parent is not an Outlook bar, so each caller has to
// cope with null.
CVizoOutlookBar* CVizoOutlookWnd::GetOutlookBar() const
{
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    return DYNAMIC_DOWNCAST(CVizoOutlookBar, pParent);
}

// The toolbar-only look counts as a navigation look too. Code that must tell the two apart asks
// IsToolbarOnlyLook as well.
BOOL CVizoOutlookWnd::IsNavigationLook() const
{
    const CVizoOutlookBar* pBar = GetOutlookBar();
    return pBar != nullptr && (pBar->m_bNavigationLook || pBar->m_bToolbarOnlyLook);
}

BOOL CVizoOutlookWnd::IsToolbarOnlyLook() const
{
    const CVizoOutlookBar* pBar = GetOutlookBar();
    return pBar != nullptr && pBar->m_bToolbarOnlyLook;
}

BOOL CVizoOutlookWnd::IsTabDetachable(int iTab) const
{
    return !IsNavigationLook() && CVizoBaseTabWnd::IsTabDetachable(iTab);
}

// In the navigation look nNum counts from 1 over the pages that have a button in the stack; pages
// without a button rectangle are skipped. With buttons for tabs 0 and 2 but none for tab 1, number
// 2 answers index 2. A number out of range, 0 included, answers -1.
int CVizoOutlookWnd::GetTabByVisibleNum(int nNum) const
{
    if (!IsNavigationLook())
        return CVizoBaseTabWnd::GetTabByVisibleNum(nNum);
    int n = 0;
    for (int i = 0; i < GetTabsNum(); ++i)
        if (m_tabs[i].m_bVisible && !m_tabs[i].m_rect.IsRectEmpty() && ++n == nNum)
            return i;
    return -1;
}

// SetActiveTab answers TRUE at once for the tab that is already active. Hiding the page and
// clearing the index lets an activation of the restored tab go through in full.
BOOL CVizoOutlookWnd::ActivateRestoredTab()
{
    if (IsValidTab(m_iRestoredActiveTab) && m_iRestoredActiveTab == m_iActiveTab) {
        if (CWnd* pWnd = m_tabs[m_iActiveTab].m_pWnd; pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
            pWnd->ShowWindow(SW_HIDE);
        m_iActiveTab = -1;
    }
    return CVizoBaseTabWnd::ActivateRestoredTab();
}

// The height is that of the taller of text and image, plus 9 scaled pixels. At scale 1, text of 16
// and an image of 24 give max(25, 33) = 33.
void CVizoOutlookWnd::SetTabsHeight()
{
    int nMargin = 0;
    const int nText = GetTabTextHeight(nMargin);
    int nHeight = nText + OutlookScaled(9);
    if (m_sizeImage.cy > 0)
        nHeight = std::max<int>(nHeight, m_sizeImage.cy + OutlookScaled(9));
    m_nTabsHeight = nHeight;
}

// The size calculation takes the DPI scale as a whole percentage, so 1.25 is passed as 125.
int CVizoOutlookWnd::GetToolbarButtonHeight() const
{
    return CVizoOutlookToolBarLayout::CalcButtonSize(m_sizeImage.cx, m_sizeImage.cy, IsToolbarOnlyLook(),
                                                     static_cast<int>(VIZOGetGlobalData().GetDPIScale() * 100 + 0.5))
        .cy;
}

// Counts the buttons that got a rectangle in the last layout, so the answer is as fresh as the
// last RecalcLayout.
int CVizoOutlookWnd::GetVisiblePageButtonCount() const
{
    int n = 0;
    for (const CVizoTabInfo& tab : m_tabs)
        n += tab.m_bVisible && !tab.m_rect.IsRectEmpty() ? 1 : 0;
    return n;
}

// Runs in a fixed order: fill m_layout's inputs, call Layout, copy the results back, then move
// tips, toolbar and pages. Reading a rectangle before Layout would give the previous layout's
// value. It is called on each size change and after anything else that moves buttons or pages.
void CVizoOutlookWnd::RecalcLayout()
{
    if (GetSafeHwnd() == nullptr || m_nTabsHeight == 0)
        return;
    CVizoVisualManager* pManager = OutlookManager();
    const BOOL bNav = IsNavigationLook();
    CVizoOutlookWndLayout& l = m_layout;
    GetClientRect(l.m_rectClient);
    // The navigation test comes first because a toolbar-only bar passes it as well; the second
    // test then separates the two.
    l.m_look = !bNav ? CVizoOutlookWndLayout::Classic
                     : IsToolbarOnlyLook() ? CVizoOutlookWndLayout::ToolbarOnly : CVizoOutlookWndLayout::Navigation;
    l.m_nBorderSize = m_nBorderSize;
    l.m_nButtonHeight = m_nTabsHeight;
    l.m_nToolbarHeight = bNav ? GetToolbarButtonHeight() : 0;
    l.m_nMargin = OutlookScaled(4);
    l.m_nCaptionTextHeight = VIZOGetGlobalData().m_nTextHeightHorz;
    l.m_nSplitterHeight = pManager != nullptr ? OutlookScaled(pManager->GetOutlookWndMargin()) : OutlookScaled(4);
    l.m_bHasBorders = pManager != nullptr && pManager->HasOutlookWndBorders(this);
    l.m_bShowCaption = m_bShowCaption;
    l.m_bHideSingleTab = IsHideSingleTab();
    l.m_bScrollButtons = m_bScrollButtons;
    l.m_bEnableCollapse = m_bEnableCollapse;
    l.m_bCollapsed = m_bCollapsed;
    l.m_sizeMenuImage = CVizoMenuImages::GetImageSize();
    // One entry per tab, hidden ones included, so that the indices in m_arButtons match those in
    // m_tabs.
    l.m_arVisible.clear();
    for (const CVizoTabInfo& tab : m_tabs)
        l.m_arVisible.push_back(tab.m_bVisible);
    l.m_nActive = m_iActiveTab;
    l.m_nVisiblePageButtons = m_nVisiblePageButtons;
    l.Layout();
    // The navigation look takes back the number of buttons that the layout settled on. The classic
    // look leaves the stored number untouched, so it is still there if the bar changes its look.
    m_nVisiblePageButtons = bNav ? l.m_nVisiblePageButtons : m_nVisiblePageButtons;
    m_nMaxPageButtons = l.m_nMaxPageButtons;
    m_rectPageArea = l.m_rectPageArea;
    m_rectWndArea = l.m_rectPageArea;
    m_rectCaption = l.m_rectCaption;
    m_rectSplitter = l.m_rectSplitter;
    for (size_t i = 0; i < m_tabs.size() && i < l.m_arButtons.size(); ++i)
        m_tabs[i].m_rect = l.m_arButtons[i];
    // Has to follow the loop above, since it reads the tabs' new rectangles.
    UpdateToolRects();

    // Reads m_layout.m_rectToolbar, so it cannot run before Layout.
    PlaceToolBar();

    // Page windows: hidden while collapsed, else in the page area.
    if (m_bCollapsed) {
        for (const CVizoTabInfo& tab : m_tabs)
            if (tab.m_pWnd != nullptr && tab.m_pWnd->GetSafeHwnd() != nullptr)
                tab.m_pWnd->ShowWindow(SW_HIDE);
        // The strip shows the active page's text, or the bar's name when the bar's caption does
        // not follow the page. DrawCollapsed picks its text by the same test; the two must agree,
        // or the button would be measured for other text than it shows.
        CString strStrip;
        if (IsValidTab(m_iActiveTab))
            strStrip = m_tabs[m_iActiveTab].m_strText;
        if (CVizoOutlookBar* pBar = GetOutlookBar(); pBar != nullptr && !pBar->m_bCaptionShowsActivePage)
            strStrip = pBar->m_strBarName;
        CWindowDC dc(this);
        // Measured in the font that DrawCollapsed draws with. The extent's cx is the length of the
        // text, which runs along the height of the strip once it is turned.
        CFont* pOld = dc.SelectObject(&VIZOGetGlobalData().m_fontVert);
        const int nTextWidth = dc.GetTextExtent(strStrip).cx;
        dc.SelectObject(pOld);
        m_rectStripButton = l.StripButton(nTextWidth, OutlookScaled(10));
    } else {
        // An empty rectangle keeps the strip from being hit or drawn while the window is expanded.
        m_rectStripButton.SetRectEmpty();
        for (size_t i = 0; i < m_tabs.size(); ++i) {
            CWnd* pWnd = m_tabs[i].m_pWnd;
            if (!m_tabs[i].m_bVisible || pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
                continue;
            // A page told it is a splitter change lays out without its
            // usual bar adjustment.
            CVizoOutlookBarPane* pPane = DYNAMIC_DOWNCAST(CVizoOutlookBarPane, pWnd);
            if (auto* pWrapper = DYNAMIC_DOWNCAST(CVizoDockingCBWrapper, pWnd); pPane == nullptr && pWrapper != nullptr)
                pPane = DYNAMIC_DOWNCAST(CVizoOutlookBarPane, pWrapper->GetWrappedWnd());
            // SetWindowPos sends WM_SIZE before it returns, so the page sees the flag during
            // exactly this resize. It is cleared straight after, and later resizes are treated as
            // ordinary ones.
            if (pPane != nullptr)
                pPane->m_bInResize = m_bInSplitterResize;
            pWnd->SetWindowPos(nullptr, m_rectPageArea.left, m_rectPageArea.top, m_rectPageArea.Width(),
                               std::max(0, m_rectPageArea.Height()), SWP_NOZORDER | SWP_NOACTIVATE);
            if (pPane != nullptr)
                pPane->m_bInResize = FALSE;
            // A collapse hides all page windows. This brings the active one back on the first
            // expanded layout, without activating it.
            if (static_cast<int>(i) == m_iActiveTab && m_bEnableCollapse && !pWnd->IsWindowVisible())
                pWnd->ShowWindow(SW_SHOWNOACTIVATE);
        }
    }
    if (l.m_bHideWindow) {
        ShowWindow(SW_HIDE);
        return;
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

// Makes iTab the active page: asks the receiver, hides the old page, lays out, shows the new page
// and then notifies. Answers FALSE for a bad index, a page without a window or a refusal, and in
// these cases the active tab is left as it was by this method.
BOOL CVizoOutlookWnd::SetActiveTab(int iTab)
{
    // 1. Range, no change, the parent's veto.
    if (!IsValidTab(iTab))
        return FALSE;
    // Choosing the active tab again counts as success, but sends no notification and does no
    // layout.
    if (iTab == m_iActiveTab)
        return TRUE;
    CWnd* pNew = m_tabs[iTab].m_pWnd;
    if (pNew == nullptr || pNew->GetSafeHwnd() == nullptr)
        return FALSE;
    // The handle is kept because the receiver called next may destroy this window; the saved copy
    // can still be tested afterwards.
    const HWND hSelf = m_hWnd;
    // TRUE from the receiver means it refuses the change.
    if (FireChangingActiveTab(iTab))
        return FALSE;
    if (hSelf != nullptr && !::IsWindow(hSelf))
        return FALSE;
    if (!IsValidTab(iTab) || m_tabs[iTab].m_pWnd != pNew)
        return FALSE; // the receiver changed the tabs meanwhile

    // 2-4. An animated switch slides the old page away first.
    const BOOL bHadActive = m_iActiveTab >= 0;
    const int iOld = m_iActiveTab;
    // The old page and the animation decision are taken before m_iActiveTab changes, because
    // WillAnimate reads that index as the page being left.
    CWnd* pOld = GetTabWnd(m_iActiveTab);
    const BOOL bAnimate = WillAnimate(iTab);
    m_nLastAnimationSteps = 0;
    m_iActiveTab = iTab;
    // Without a window there is nothing to lay out or show, so the index is recorded and the
    // change is reported.
    if (GetSafeHwnd() == nullptr) {
        FireChangeActiveTab(m_iActiveTab);
        return TRUE;
    }
    if (bAnimate)
        AnimateSwitch(pOld, iOld, iTab);
    // 5. The old page hides, the layout runs, the new one shows on top,
    // resized once to make it lay itself out.
    if (pOld != nullptr && pOld != pNew && pOld->GetSafeHwnd() != nullptr)
        pOld->ShowWindow(SW_HIDE);
    // Works with the new active index and refreshes m_rectPageArea, which the resizing below
    // depends on.
    RecalcLayout();
    if (bAnimate)
        if (CVizoOutlookBar* pBar = GetOutlookBar())
            pBar->OnAfterAnimation(iTab);
    if (!m_bCollapsed) {
        pNew->ShowWindow(SW_SHOWNOACTIVATE);
        pNew->BringWindowToTop();
        // RecalcLayout has usually given the page its final size already, and SetWindowPos sends
        // no WM_SIZE when the size stays the same. One pixel wider and then back, say 201 and then
        // 200, makes sure that the page gets its size messages.
        pNew->SetWindowPos(nullptr, m_rectPageArea.left, m_rectPageArea.top, m_rectPageArea.Width() + 1,
                           std::max(0, m_rectPageArea.Height()), SWP_NOZORDER | SWP_NOACTIVATE);
        pNew->SetWindowPos(nullptr, m_rectPageArea.left, m_rectPageArea.top, m_rectPageArea.Width(),
                           std::max(0, m_rectPageArea.Height()), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // 6. The bar's caption follows the page.
    if (CVizoOutlookBar* pBar = GetOutlookBar(); pBar != nullptr && pBar->IsCaptionFromActiveTab()) {
        pBar->SetWindowText(m_tabs[iTab].m_strText);
        // The bar draws its caption in the non-client area, so the new text needs a non-client
        // repaint to show.
        pBar->SendMessage(WM_NCPAINT);
    }
    // 7.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    // The first activation leaves the focus where it is; a switch from one page to another moves
    // it to the new page.
    if (bHadActive && !m_bCollapsed && pNew->IsWindowVisible())
        pNew->SetFocus();
    // Sent last, so a receiver finds the new page laid out and shown.
    FireChangeActiveTab(m_iActiveTab);
    return TRUE;
}

// An animation needs the class-wide switch, an activation by click, the classic look, a local
// session, and an old page that is visible in an expanded window. The bar may still refuse it for
// this page; with a parent that is no Outlook bar nothing refuses.
BOOL CVizoOutlookWnd::WillAnimate(int iTab) const
{
    if (!m_bEnableAnimation || !m_bClickActivation || IsNavigationLook() || VIZOGetGlobalData().m_bIsRemoteSession)
        return FALSE;
    CWnd* pOld = GetTabWnd(m_iActiveTab);
    if (pOld == nullptr || pOld->GetSafeHwnd() == nullptr || !pOld->IsWindowVisible() || m_bCollapsed)
        return FALSE;
    CVizoOutlookBar* pBar = GetOutlookBar();
    return pBar == nullptr || pBar->CanAnimatePage(iTab);
}

// Shrinks the old page's window step by step and blocks the thread meanwhile. The page is left at
// its last shrunken size; SetActiveTab hides it next, and a later layout gives it the full size
// again.
void CVizoOutlookWnd::AnimateSwitch(CWnd* pOld, int iOld, int iNew)
{
    // Downward (to an earlier page) the old page's top comes down,
    // upward its bottom goes up; 30 pixels every 10 ms.
    const int nStep = iNew < iOld ? 30 : -30;
    CRect rect;
    pOld->GetWindowRect(rect);
    ScreenToClient(rect);
    // Whole steps only: a page 310 pixels high takes 10 steps, about 100 ms, and the last 10
    // pixels vanish when the page is hidden. A page lower than 30 pixels gets no steps.
    const int nSteps = rect.Height() / 30;
    for (int i = 0; i < nSteps; ++i) {
        if (nStep > 0)
            rect.top += nStep;
        else
            rect.bottom += nStep;
        pOld->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), std::max(0, rect.Height()),
                           SWP_NOZORDER | SWP_NOACTIVATE);
        // The loop handles no queued messages, so both windows are painted by hand; otherwise the
        // uncovered area would not be drawn until the loop ends.
        pOld->UpdateWindow();
        UpdateWindow();
        ::Sleep(10);
    }
    m_nLastAnimationSteps = nSteps;
}

// Takes a client point, but GetTabArea answers in screen coordinates, so the point is converted
// before the test.
BOOL CVizoOutlookWnd::IsPtInTabArea(CPoint pt) const
{
    CRect rectTop;
    CRect rectBottom;
    GetTabArea(rectTop, rectBottom);
    ClientToScreen(&pt);
    return rectTop.PtInRect(pt) || rectBottom.PtInRect(pt);
}

// Answers in screen coordinates once the window exists, and in the layout's own client coordinates
// before that. Empty rectangles are left unconverted.
void CVizoOutlookWnd::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const
{
    m_layout.GetTabArea(rectTabAreaTop, rectTabAreaBottom);
    if (GetSafeHwnd() == nullptr)
        return;
    if (!rectTabAreaTop.IsRectEmpty())
        ClientToScreen(&rectTabAreaTop);
    if (!rectTabAreaBottom.IsRectEmpty())
        ClientToScreen(&rectTabAreaBottom);
}

// A point that is not on a page button belongs to the parent window; on a button the answer is
// null.
CWnd* CVizoOutlookWnd::HitTestOutsideTabs(CPoint pt)
{
    return GetTabFromPoint(pt) >= 0 ? nullptr : GetParent();
}

// The navigation looks have no scroll buttons, so a request for them is turned off there. A new
// layout runs when the buttons appear or disappear. If just one direction changes, for example
// when the first button comes into view, a repaint is enough to grey its arrow.
void CVizoOutlookWnd::EnableScrollButtons(BOOL bEnable, BOOL bScrollUp, BOOL bScrollDown)
{
    if (IsNavigationLook())
        bEnable = FALSE;
    m_bScrollUpEnabled = bEnable && bScrollUp;
    m_bScrollDownEnabled = bEnable && bScrollDown;
    if (m_bScrollButtons != bEnable) {
        m_bScrollButtons = bEnable;
        RecalcLayout();
    } else if (GetSafeHwnd() != nullptr) {
        Invalidate();
    }
}

// Has no upper limit of its own: the WM_COMMAND case asks CanShowMoreButtons first, and in the
// navigation look RecalcLayout replaces the number with the one the layout settled on. The flag
// marks the resize for the pages, as a splitter drag does.
void CVizoOutlookWnd::ShowMoreButtons()
{
    ++m_nVisiblePageButtons;
    m_bInSplitterResize = TRUE;
    RecalcLayout();
    m_bInSplitterResize = FALSE;
}

// The number stops at 0, when no page keeps a large button.
void CVizoOutlookWnd::ShowFewerButtons()
{
    m_nVisiblePageButtons = std::max(0, m_nVisiblePageButtons - 1);
    m_bInSplitterResize = TRUE;
    RecalcLayout();
    m_bInSplitterResize = FALSE;
}

// Remembers the order in which page IDs were first seen, so the dialog has a default order to
// return to. New IDs join at the end: a recorded 1, 2, 3 with a new page 4 becomes 1, 2, 3, 4,
// whatever the present order. IDs are kept because indices shift when pages are reordered.
void CVizoOutlookWnd::ShowOptionsDialog()
{
    for (int i = 0; i < GetTabsNum(); ++i)
        if (std::find(m_arDefaultOrder.begin(), m_arDefaultOrder.end(), GetTabID(i)) == m_arDefaultOrder.end())
            m_arDefaultOrder.push_back(GetTabID(i));
    CVizoOutlookOptionsDlg dlg(*this, this);
    if (GetOutlookBar() != nullptr)
        dlg.m_arDefaultOrder = m_arDefaultOrder;
    if (dlg.DoModal() == IDOK) {
        m_bInSplitterResize = TRUE;
        RecalcLayout();
        m_bInSplitterResize = FALSE;
    }
}

// Fits the small toolbar into its strip and lists which page each of its buttons stands for. Both
// lists are cleared first, so after an early return no toolbar command can reach a page through an
// old entry.
void CVizoOutlookWnd::PlaceToolBar()
{
    m_arToolbarPages.clear();
    m_arToolbarRects.clear();
    if (m_wndToolBar.GetSafeHwnd() == nullptr)
        return;
    const CRect& rectToolbar = m_layout.m_rectToolbar;
    if (!IsNavigationLook() || rectToolbar.IsRectEmpty()) {
        m_wndToolBar.ShowWindow(SW_HIDE);
        return;
    }
    m_wndToolBar.SetWindowPos(nullptr, rectToolbar.left, rectToolbar.top, rectToolbar.Width(), rectToolbar.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_wndToolBar.RebuildToolbar();
    // The two lists stay parallel, one entry per mapped button. The WM_COMMAND case uses the
    // position in m_arToolbarPages to find the page.
    for (const auto& [iButton, iPage] : m_wndToolBar.m_mapButtonToPage) {
        m_arToolbarPages.push_back(iPage);
        CVizoToolbarButton* pButton = m_wndToolBar.GetButton(iButton);
        // A hidden or missing button still adds an entry, with an empty rectangle, so that the
        // positions do not shift.
        CRect rect = pButton != nullptr && !pButton->IsHidden() ? pButton->GetRect() : CRect();
        // Button rectangles are relative to the toolbar, the stored ones to this window. With the
        // toolbar at (0, 300), a button at (10, 2) is stored at (10, 302).
        if (!rect.IsRectEmpty())
            rect.OffsetRect(rectToolbar.TopLeft());
        m_arToolbarRects.push_back(rect);
    }
}

// Opens the active page in a popup beside the collapsed strip. Answers FALSE when the window is
// expanded, a popup is already shown, there is no page window or the popup cannot be created.
BOOL CVizoOutlookWnd::ShowCollapsedPopup()
{
    CWnd* pPage = GetActiveWnd();
    if (!m_bCollapsed || m_bPopupShown || pPage == nullptr || pPage->GetSafeHwnd() == nullptr)
        return FALSE;
    CRect rect;
    GetWindowRect(rect);
    // The popup gets the width the window had before it collapsed, or 200 scaled pixels when the
    // stored width is no larger than the strip.
    const int cx = m_nExpandedWidth > rect.Width() ? m_nExpandedWidth : OutlookScaled(200);
    const CVizoOutlookBar* pBar = GetOutlookBar();
    // A bar on the right opens its popup to the left. A strip from 1000 to 1032 with cx 220 gives
    // a popup from 780 to 1000; on the left side a strip from 0 to 32 gives 32 to 252.
    if (pBar != nullptr && (pBar->GetCurrentAlignment() & CBRS_ALIGN_RIGHT) != 0)
        rect.OffsetRect(-cx, 0);
    else
        rect.OffsetRect(rect.Width(), 0);
    rect.right = rect.left + cx;
    auto* pPopup = new CVizoOutlookPopupWnd(this, pPage); // deletes itself with its window
    if (!pPopup->Create(rect)) {
        // With no window made, the popup cannot delete itself along with it, so it is deleted
        // here.
        delete pPopup;
        return FALSE;
    }
    // Kept so that WM_DESTROY can take the popup down together with this window.
    m_hPopup = pPopup->GetSafeHwnd();
    m_bPopupShown = TRUE;
    return TRUE;
}

// Changes the state by changing the width: the resize reaches WM_SIZE, which sets m_bCollapsed and
// lays out. Nothing happens when collapsing is disabled or the state is already the one asked for.
void CVizoOutlookWnd::SetCollapsed(BOOL bCollapse)
{
    if (!m_bEnableCollapse || bCollapse == m_bCollapsed)
        return;
    // The bar takes the new width; the size change then decides the state.
    CRect rect;
    GetWindowRect(rect);
    const int cxCollapsed = CVizoOutlookWndLayout::CollapsedWidth(m_sizeImage.cx, OutlookScaled(4), OutlookScaled(25));
    // Expanding goes to at least 11 pixels beyond the collapsed width, because WM_SIZE judges the
    // state by width. With a collapsed width of 40 and a stored width of 30 the window expands to
    // 51.
    const int cxNew = bCollapse ? cxCollapsed : std::max(m_nExpandedWidth, cxCollapsed + 11);
    // The width must be saved before the resize below shrinks the window.
    if (bCollapse)
        m_nExpandedWidth = std::max<int>(m_nExpandedWidth, rect.Width());
    // An Outlook bar is resized itself and passes the change on to this window; under any other
    // parent this window is resized directly.
    CWnd* pSized = GetOutlookBar() != nullptr ? static_cast<CWnd*>(GetOutlookBar()) : this;
    CRect rectSized;
    pSized->GetWindowRect(rectSized);
    // Keeps the difference between the bar's width and this window's. A bar of 210 round a window
    // of 200, collapsing to 40, becomes 210 - 200 + 40 = 50.
    pSized->SetWindowPos(nullptr, 0, 0, rectSized.Width() - rect.Width() + cxNew, rectSized.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_bCollapsed != bCollapse) {
        // A parent that keeps the width: the state follows the click.
        m_bCollapsed = bCollapse;
        RecalcLayout();
    }
    if (!m_bCollapsed)
        if (CWnd* pActive = GetActiveWnd(); pActive != nullptr && pActive->GetSafeHwnd() != nullptr) {
            pActive->ShowWindow(SW_SHOWNOACTIVATE);
            pActive->BringWindowToTop();
        }
}

// ---- drawing ----

void CVizoOutlookWnd::DrawPageImage(CDC* pDC, int iTab, CPoint pt)
{
    // The tab's own icon comes first and is stretched to the image size, then the image list, then
    // the images drawn by DrawTabImage.
    if (HICON hIcon = m_tabs[iTab].m_hIcon) {
        ::DrawIconEx(pDC->GetSafeHdc(), pt.x, pt.y, hIcon, m_sizeImage.cx, m_sizeImage.cy, 0, nullptr, DI_NORMAL);
        return;
    }
    if (CImageList* pList = GetImageList()) {
        pList->Draw(pDC, GetTabIcon(iTab), pt, ILD_TRANSPARENT);
        return;
    }
    DrawTabImage(pDC, GetTabIcon(iTab), pt);
}

// Draws one page button from back to front: fill and border, image, text, gripper. The fill comes
// first also because it may change the text colour.
void CVizoOutlookWnd::DrawPageButton(CDC* pDC, int iTab, BOOL bHover)
{
    const CVizoTabInfo& tab = m_tabs[iTab];
    const CRect rect = tab.m_rect;
    // Hidden pages, and pages that got no button in the layout, have an empty rectangle and are
    // not drawn.
    if (rect.IsRectEmpty())
        return;
    CVizoVisualManager* pManager = OutlookManager();
    const BOOL bNav = IsNavigationLook();
    const BOOL bPressed = iTab == m_iPressedTab;
    // In the navigation looks the active page's button stays highlighted even when the mouse is
    // elsewhere.
    const BOOL bHighlighted = (iTab == m_iHighlightedTab && bHover) || (bNav && iTab == m_iActiveTab);
    COLORREF clrText = VIZOGetGlobalData().m_clrBtnText;
    // The button of a single inert page gets no fill or border, so it does not look clickable.
    if (!(GetTabsNum() == 1 && m_bLoneTabInert) && pManager != nullptr) {
        pManager->OnFillOutlookButton(pDC, rect, bHighlighted, bPressed, clrText);
        pManager->OnDrawOutlookButtonBorder(pDC, rect, bHighlighted, bPressed);
    }
    const int M = OutlookScaled(4);
    int nImage = 0;
    // The image is left out when the button is narrower than the left margin plus the image: at
    // scale 1 a 24 pixel image needs at least 28.
    if (HasImage(iTab) && rect.Width() >= OutlookScaled(4) + m_sizeImage.cx) {
        nImage = m_sizeImage.cx;
        DrawPageImage(pDC, iTab, CPoint(rect.left + M, rect.top + (rect.Height() - m_sizeImage.cy) / 2));
    }
    CRect rectText = rect;
    // One margin before the image and one after it. At scale 1 a 24 pixel image starts at 4 and
    // the text at 32; without an image the text starts at 8.
    rectText.left += nImage + 2 * M;
    rectText.right -= 2 * M;
    // The base class is asked directly, since the navigation look has been ruled out just before.
    const BOOL bGripper = !bNav && CVizoBaseTabWnd::IsTabDetachable(iTab);
    if (bGripper)
        rectText.right -= 3;
    UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    // The navigation looks align left whatever the setting. Otherwise 0 is left, 2 is right and
    // any other value centres the text.
    if (bNav || m_nPageTextAlign == 0)
        nFormat |= DT_LEFT;
    else if (m_nPageTextAlign == 2)
        nFormat |= DT_RIGHT;
    else
        nFormat |= DT_CENTER;
    pDC->SetTextColor(clrText);
    CString strText = tab.m_strText;
    pDC->DrawText(strText, rectText, nFormat);
    if (bGripper && pManager != nullptr) {
        CRect rectGripper(rectText.right, rect.top, rect.right, rect.bottom);
        // The space right of the text is two margins plus 3 pixels, so taking one margin off each
        // side leaves a gripper 3 pixels wide at any scale.
        rectGripper.DeflateRect(M, 2);
        if (rectGripper.Width() > 0)
            pManager->OnDrawBarGripper(pDC, rectGripper, TRUE, nullptr);
    }
}

// Draws the collapse button in both states, and the turned page text when collapsed. Nothing is
// drawn without a visual manager.
void CVizoOutlookWnd::DrawCollapsed(CDC* pDC)
{
    CVizoVisualManager* pManager = OutlookManager();
    if (pManager == nullptr)
        return;
    if (!m_layout.m_rectCollapse.IsRectEmpty()) {
        // The manager answers the colour that suits the background it drew, and the arrow image is
        // chosen to match. The arrow points right when a click would expand the window and left
        // when it would collapse it.
        const COLORREF clr = pManager->OnDrawOutlookPageButton(pDC, m_layout.m_rectCollapse, FALSE, m_bCollapsePressed, !m_bCollapsed);
        CVizoMenuImages::DrawCentered(pDC, m_bCollapsed ? CVizoMenuImages::IdArrowRight : CVizoMenuImages::IdArrowLeft,
                                      m_layout.m_rectCollapse, CVizoMenuImages::GetStateByColor(clr, FALSE));
    }
    if (m_bCollapsed && IsValidTab(m_iActiveTab)) {
        CRect rectClient;
        GetClientRect(rectClient);
        CString strText = m_tabs[m_iActiveTab].m_strText;
        if (CVizoOutlookBar* pBar = GetOutlookBar(); pBar != nullptr && !pBar->m_bCaptionShowsActivePage)
            strText = pBar->m_strBarName;
        CFont* pOld = pDC->SelectObject(&VIZOGetGlobalData().m_fontVert);
        if (!m_rectStripButton.IsRectEmpty()) {
            const COLORREF clr = pManager->OnDrawOutlookPageButton(pDC, m_rectStripButton, FALSE, FALSE, FALSE);
            pDC->SetTextColor(clr);
            // Turned text grows to the left of its origin.
            const int x = m_rectStripButton.CenterPoint().x + VIZOGetGlobalData().m_nTextHeightHorz / 2;
            // The text starts near the bottom and runs upward. RecalcLayout hands the same
            // OutlookScaled(10) to StripButton when it sizes this button, so the two should change
            // together.
            pDC->TextOut(x, m_rectStripButton.bottom - OutlookScaled(10), strText);
        }
        pDC->SelectObject(pOld);
    }
}

// Paints the whole client area from back to front, so the order of the steps matters: a later part
// covers an earlier one. WM_PAINT calls it with a memory DC, WM_PRINTCLIENT with the caller's DC.
void CVizoOutlookWnd::OnPaintOutlook(CDC* pDC)
{
    CVizoVisualManager* pManager = OutlookManager();
    CRect rectClient;
    GetClientRect(rectClient);
    // 1-2. Background and border.
    if (CVizoOutlookBar* pBar = GetOutlookBar(); pBar != nullptr && pManager != nullptr)
        pManager->OnFillBarBackground(pDC, pBar, rectClient, rectClient, FALSE);
    else
        pDC->FillRect(rectClient, &VIZOGetGlobalData().m_brBtnFace);
    CRect rectDraw = rectClient;
    if (m_nBorderSize > 0) {
        // The border is filled as four strips that do not overlap, which leaves the background
        // inside it alone. The rest of the drawing then uses the inner rectangle.
        CRect rectInner = rectDraw;
        rectInner.DeflateRect(m_nBorderSize, m_nBorderSize);
        pDC->FillRect(CRect(rectDraw.left, rectDraw.top, rectDraw.right, rectInner.top), &VIZOGetGlobalData().m_brBtnFace);
        pDC->FillRect(CRect(rectDraw.left, rectInner.bottom, rectDraw.right, rectDraw.bottom), &VIZOGetGlobalData().m_brBtnFace);
        pDC->FillRect(CRect(rectDraw.left, rectInner.top, rectInner.left, rectInner.bottom), &VIZOGetGlobalData().m_brBtnFace);
        pDC->FillRect(CRect(rectInner.right, rectInner.top, rectDraw.right, rectInner.bottom), &VIZOGetGlobalData().m_brBtnFace);
        rectDraw = rectInner;
    }
    // 3.
    if (m_rectSplitter.IsRectEmpty() && m_bDrawBottomLine) {
        CBrush br(VIZOGetGlobalData().m_clrBtnShadow);
        pDC->FillRect(CRect(m_rectPageArea.left, m_rectPageArea.bottom - 1, m_rectPageArea.right, m_rectPageArea.bottom), &br);
    }
    // 4-5. Page buttons.
    CVizoOutlookBar* pBar = GetOutlookBar();
    // The bar's own button font is used if one is set. The old font is kept so that it can be put
    // back at the end.
    CFont* pFont = pBar != nullptr && pBar->m_pPageButtonsFont != nullptr ? pBar->m_pPageButtonsFont : &VIZOGetGlobalData().m_fontRegular;
    CFont* pOldFont = pDC->SelectObject(pFont);
    pDC->SetBkMode(TRANSPARENT);
    // Collapsed windows show no page buttons, and neither does a lone page when single tabs are to
    // be hidden.
    if (!m_bCollapsed && (GetVisibleTabsNum() > 1 || !IsHideSingleTab()))
        for (int i = 0; i < GetTabsNum(); ++i)
            DrawPageButton(pDC, i, TRUE);
    // 6. Caption.
    if (!m_rectCaption.IsRectEmpty() && pManager != nullptr) {
        if (pManager->HasOutlookWndBorders(this))
            pDC->FillRect(CRect(m_rectCaption.left, m_rectCaption.top - 5, m_rectCaption.right + 1, m_rectCaption.top),
                          &VIZOGetGlobalData().m_brBtnFace);
        COLORREF clrText = VIZOGetGlobalData().m_clrBtnText;
        // The manager may change clrText to suit its fill, so the text colour is set after this
        // call.
        pManager->OnFillOutlookBarCaption(pDC, m_rectCaption, clrText);
        if (!m_bCollapsed) {
            CString strCaption;
            if (pBar == nullptr || pBar->m_bCaptionShowsActivePage) {
                if (IsValidTab(m_iActiveTab))
                    strCaption = m_tabs[m_iActiveTab].m_strText;
            } else {
                strCaption = pBar->m_strBarName;
            }
            CRect rectText = m_rectCaption;
            rectText.DeflateRect(OutlookScaled(4), 0);
            // Ends the text where the collapse button begins, so a long caption gets an ellipsis
            // there and does not run under the button.
            if (!m_layout.m_rectCollapse.IsRectEmpty())
                rectText.right = m_layout.m_rectCollapse.left;
            CFont* pCaptionFont = pManager->IsLargeCaptionFont() ? &VIZOGetGlobalData().m_fontBold : &VIZOGetGlobalData().m_fontRegular;
            CFont* pOld = pDC->SelectObject(pCaptionFont);
            pDC->SetTextColor(clrText);
            pDC->DrawText(strCaption, rectText, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
            pDC->SelectObject(pOld);
        }
    }
    // 7-8. Frame and splitter.
    if (m_bDrawFrame && pManager != nullptr) {
        CRect rectFrame = rectDraw;
        pManager->OnDrawOutlookBarFrame(pDC, rectFrame);
    }
    if (!m_rectSplitter.IsRectEmpty() && pManager != nullptr)
        pManager->OnDrawOutlookBarSplitter(pDC, m_rectSplitter);
    // 9. The down scroll button's strip under the last page.
    if (!IsNavigationLook() && m_bScrollButtons && GetVisibleTabsNum() == m_iActiveTab + 1)
        pDC->FillRect(CRect(rectDraw.left, rectDraw.bottom - m_nTabsHeight, rectDraw.right, rectDraw.bottom),
                      &VIZOGetGlobalData().m_brBtnFace);
    if (!IsNavigationLook() && m_bScrollButtons && pManager != nullptr)
        for (const BOOL bDown : {FALSE, TRUE}) {
            const CRect& rect = bDown ? m_layout.m_rectScrollDown : m_layout.m_rectScrollUp;
            if (rect.IsRectEmpty())
                continue;
            COLORREF clr = VIZOGetGlobalData().m_clrBtnText;
            pManager->OnFillOutlookButton(pDC, rect, FALSE, FALSE, clr);
            pManager->OnDrawOutlookButtonBorder(pDC, rect, FALSE, FALSE);
            const BOOL bEnabled = bDown ? m_bScrollDownEnabled : m_bScrollUpEnabled;
            // The arrow is grey when scrolling that way is disabled; WM_LBUTTONDOWN does not
            // scroll in that direction either.
            CVizoMenuImages::DrawCentered(pDC, bDown ? CVizoMenuImages::IdArrowDown : CVizoMenuImages::IdArrowUp, rect,
                                          bEnabled ? CVizoMenuImages::GetStateByColor(clr, FALSE) : CVizoMenuImages::ImageGray);
        }
    // 10.
    if (m_bEnableCollapse)
        DrawCollapsed(pDC);
    // The caller's DC must not keep a font selected that belongs to the bar or to the global data.
    pDC->SelectObject(pOldFont);
}

LRESULT CVizoOutlookWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A registered message is 0 when its registration failed; the test against 0 keeps WM_NULL
    // from being taken for it. Its value is known at run time only, so it cannot be a case of the
    // switch.
    if (message == VIZOMSG_DOVO_UPDATETOOLTIPS && message != 0 && (static_cast<UINT>(wParam) & VIZO_TOOLTIP_TAB) != 0) {
        // The base makes the page tools again; the collapse tool joins them.
        const LRESULT lResult = CVizoBaseTabWnd::WindowProc(message, wParam, lParam);
        // Must follow the base call, which rebuilds the tools. The new tools then need their
        // rectangles again.
        AddCollapseTool();
        UpdateToolRects();
        return lResult;
    }
    switch (message) {
    case WM_NOTIFY: {
        auto* pNMH = reinterpret_cast<NMHDR*>(lParam);
        // Answers for the collapse tool of this window's own tooltip; requests for page tips go on
        // to the base class.
        if (pNMH != nullptr && pNMH->code == TTN_GETDISPINFOW && pNMH->idFrom == kCollapseTool && GetToolTip() != nullptr &&
            pNMH->hwndFrom == GetToolTip()->GetSafeHwnd()) {
            // The tooltip reads the text through the pointer after this handler has returned, so
            // the string has to outlive the call.
            static CString s_strTip;
            s_strTip = m_bCollapsed ? m_strExpandTip : m_strMinimizeTip;
            reinterpret_cast<NMTTDISPINFOW*>(pNMH)->lpszText = const_cast<LPTSTR>(static_cast<LPCTSTR>(s_strTip));
            return 0;
        }
        break;
    }
    case WM_ERASEBKGND:
        // Claims the erase as done: the buffered painting covers the whole client area, and a
        // separate erase would flicker.
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        CDC* pDC = BeginPaint(&ps);
        {
            // The inner block ends memDC before EndPaint, while the paint DC it was made from is
            // still valid.
            CVizoMemDC memDC(*pDC, this);
            OnPaintOutlook(&memDC.GetDC());
        }
        EndPaint(&ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        if ((lParam & PRF_CLIENT) != 0)
            if (CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
                OnPaintOutlook(pDC);
        return 0;
    case WM_SIZE: {
        // The base handles the new size first; the collapsed state and the layout are then worked
        // out on top of it.
        const LRESULT lResult = CVizoBaseTabWnd::WindowProc(message, wParam, lParam);
        if (m_bEnableCollapse) {
            const int cx = LOWORD(lParam);
            // The width alone decides the state, so dragging the bar narrow collapses it just as
            // the button does. Any wider width is remembered as the one to expand to.
            if (!CVizoOutlookWndLayout::IsCollapsedWidth(cx, m_sizeImage.cx, OutlookScaled(4), OutlookScaled(25))) {
                m_nExpandedWidth = cx;
                m_bCollapsed = FALSE;
            } else {
                m_bCollapsed = TRUE;
            }
        }
        // Runs after the state is set, since the layout hides or shows the pages according to
        // m_bCollapsed.
        RecalcLayout();
        return lResult;
    }
    case WM_SETCURSOR: {
        // WM_SETCURSOR carries no position, so the cursor is asked for its own.
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        if (IsNavigationLook() && m_rectSplitter.PtInRect(pt)) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_SIZENS));
            return TRUE;
        }
        if (GetTabFromPoint(pt) >= 0 && !(GetTabsNum() == 1 && m_bLoneTabInert) && VIZOGetGlobalData().m_hcurHand != nullptr) {
            ::SetCursor(VIZOGetGlobalData().m_hcurHand);
            return TRUE;
        }
        break;
    }
    case WM_LBUTTONDOWN: {
        // The casts keep the sign of the coordinates, which can be negative.
        const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        // The splitter is tested first, then the scroll buttons, the strip and the collapse
        // button. A press that one of them takes does not reach the base class, so it cannot also
        // act as a click on a tab.
        if (IsNavigationLook() && m_rectSplitter.PtInRect(pt)) {
            m_bTrackingSplitter = TRUE;
            // The capture keeps the drag going when the mouse leaves the window; the button
            // release or WM_CANCELMODE ends it.
            SetCapture();
            return 0;
        }
        if (!IsNavigationLook() && m_bScrollButtons) {
            // The bar scrolls the page (a toolbox forwards it).
            const BOOL bUp = m_layout.m_rectScrollUp.PtInRect(pt) && m_bScrollUpEnabled;
            const BOOL bDown = m_layout.m_rectScrollDown.PtInRect(pt) && m_bScrollDownEnabled;
            if (bUp || bDown) {
                if (CVizoOutlookBar* pBar = GetOutlookBar())
                    pBar->OnScroll(bDown);
                return 0;
            }
        }
        if (m_bCollapsed && m_rectStripButton.PtInRect(pt)) {
            ShowCollapsedPopup();
            return 0;
        }
        if (m_layout.m_rectCollapse.PtInRect(pt)) {
            // A press just marks the button. The state changes on release, if the mouse is still
            // over it.
            m_bCollapsePressed = TRUE;
            InvalidateRect(m_layout.m_rectCollapse);
            return 0;
        }
        break;
    }
    case WM_MOUSEMOVE:
        if (m_bTrackingSplitter) {
            // While captured the mouse can be above the window. The cast turns 0xFFF6 into -10,
            // where an unsigned value would be 65526, far below.
            const int y = static_cast<short>(HIWORD(lParam));
            // The layout object holds its own copy of the count, so it is brought up to date
            // before the drag is worked out.
            m_layout.m_nVisiblePageButtons = m_nVisiblePageButtons;
            const int nNew = m_layout.SplitterDrag(y);
            // Most mouse moves do not reach the next whole button; skipping the layout for them
            // avoids needless repainting.
            if (nNew != m_nVisiblePageButtons) {
                m_nVisiblePageButtons = nNew;
                m_bInSplitterResize = TRUE;
                RecalcLayout();
                m_bInSplitterResize = FALSE;
            }
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (m_bTrackingSplitter) {
            m_bTrackingSplitter = FALSE;
            // Another window may have taken the capture meanwhile, and that one must not be
            // released.
            if (::GetCapture() == m_hWnd)
                ::ReleaseCapture();
            return 0;
        }
        if (m_bCollapsePressed) {
            m_bCollapsePressed = FALSE;
            const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            // Moving off the button before letting go cancels the click.
            if (m_layout.m_rectCollapse.PtInRect(pt))
                SetCollapsed(!m_bCollapsed);
            Invalidate();
            return 0;
        }
        break;
    case WM_DESTROY:
        // The popup was given a pointer to this window and must not outlive it. It may have closed
        // by itself already, so the handle is tested first.
        if (m_hPopup != nullptr && ::IsWindow(m_hPopup))
            ::DestroyWindow(m_hPopup);
        m_hPopup = nullptr;
        break;
    case WM_CANCELMODE:
        // Drops a half-finished press or drag, so that a later mouse message does not carry it on.
        m_bCollapsePressed = FALSE;
        if (m_bTrackingSplitter) {
            m_bTrackingSplitter = FALSE;
            if (::GetCapture() == m_hWnd)
                ::ReleaseCapture();
        }
        break;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kShowMoreButtons:
            // Checked again here because the command can arrive when the limit has been reached;
            // it still counts as handled.
            if (CanShowMoreButtons())
                ShowMoreButtons();
            return 0;
        case kShowFewerButtons:
            if (CanShowFewerButtons())
                ShowFewerButtons();
            return 0;
        case kShowOptions:
            ShowOptionsDialog();
            return 0;
        default:
            // One command per page the toolbar holds, however many that is.
            if (LOWORD(wParam) >= kFirstToolbarPage && LOWORD(wParam) - kFirstToolbarPage < m_arToolbarPages.size()) {
                // The command's offset is a position in m_arToolbarPages: kFirstToolbarPage + 2
                // opens the page in entry 2. The lower bound is tested first, so the offset is not
                // negative.
                SetActiveTab(m_arToolbarPages[LOWORD(wParam) - kFirstToolbarPage]);
                // Lets the toolbar's buttons show at once which page is active now.
                m_wndToolBar.UpdateCommandUI(nullptr, FALSE);
                return 0;
            }
            break;
        }
        break;
    default:
        break;
    }
    // Whatever was not finished above goes to the base class, including the cases that end in a
    // break, such as WM_DESTROY, WM_CANCELMODE and presses on page buttons.
    return CVizoBaseTabWnd::WindowProc(message, wParam, lParam);
}
