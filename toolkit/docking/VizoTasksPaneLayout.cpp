// The tasks pane's geometry, scrolling, collapse animation, painting and
// mouse. The placement of groups and tasks is the window-free layout's.
#include "VizoTasksPane.h"

#include "VizoCaptionButton.h"
#include "VizoGestureConfig.h"
#include "VizoGestureManager.h"
#include "VizoGlobalData.h"
#include "VizoMemDC.h"
#include "VizoMenuImages.h"
#include "VizoTaskPaneMiniFrameWnd.h"
#include "VizoRegisteredMessages.h"
#include "VizoScrollBar.h"
#include "VizoTasksPaneToolBar.h"
#include "VizoTaskPaneTabWnd.h"
#include "VizoTasksPaneScrollButton.h"
#include "VizoTrackMouse.h"
#include "VizoVisualManager.h"
#include "toolkit_resource.h"

#include "CmdUI.h"
#include "DC.h"

#include <algorithm>
#include <cstdio>

namespace {

// Measures in a window DC with the pane's fonts.
class CTasksDCMeasure : public IVizoTasksMeasure {
public:
    // The DC is held for the life of the object, so one layout pass measures many texts without
    // fetching it again.
    explicit CTasksDCMeasure(HWND hwnd) : m_hwnd(hwnd), m_hdc(::GetDC(hwnd)) {}
    ~CTasksDCMeasure() override
    {
        // The font found in the DC at first use goes back before the DC is released; a released DC
        // should not keep a foreign font selected.
        if (m_hOld != nullptr)
            ::SelectObject(m_hdc, m_hOld);
        ::ReleaseDC(m_hwnd, m_hdc);
    }
    // Measures the name as a single line. Line breaks are taken out first, and the height is at
    // least that of the font, so an empty name still occupies a full line.
    CSize TaskTextExtent(const CString& str) override
    {
        Select(VIZOGetGlobalData().m_fontUnderline);
        CString s(str);
        s.Remove(L'\n');
        s.Remove(L'\r');
        CRect r(0, 0, 0, 0);
        ::DrawTextW(m_hdc, s, s.GetLength(), &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        TEXTMETRIC tm{};
        ::GetTextMetricsW(m_hdc, &tm);
        return CSize(r.Width(), std::max(static_cast<int>(r.Height()), static_cast<int>(tm.tmHeight)));
    }
    int TaskTextWrappedHeight(const CString& str, int nWidth) override
    {
        Select(VIZOGetGlobalData().m_fontUnderline);
        // A width of zero or less would give the word wrap nothing to work with, so at least one
        // pixel is used.
        CRect r(0, 0, std::max(1, nWidth), 0);
        ::DrawTextW(m_hdc, str, str.GetLength(), &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        return r.Height();
    }
    int CaptionTextHeight(const CString& str) override
    {
        Select(VIZOGetGlobalData().m_fontBold);
        CRect r(0, 0, 0, 0);
        ::DrawTextW(m_hdc, str, str.GetLength(), &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        return r.Height();
    }
    // Restores the previous font itself and leaves m_hOld alone, so it can be mixed freely with
    // the measuring methods that go through Select.
    int TextHeight(HFONT hFont)
    {
        HGDIOBJ hOld = ::SelectObject(m_hdc, hFont);
        TEXTMETRIC tm{};
        ::GetTextMetricsW(m_hdc, &tm);
        ::SelectObject(m_hdc, hOld);
        return tm.tmHeight;
    }

private:
    // Only the first font replaced is remembered. After the underlined and then the bold font,
    // m_hOld still holds the one the DC came with, which is what the destructor must put back.
    void Select(CFont& font)
    {
        HGDIOBJ hOld = ::SelectObject(m_hdc, font.GetSafeHandle());
        if (m_hOld == nullptr)
            m_hOld = hOld;
    }
    HWND m_hwnd;
    HDC m_hdc;
    HGDIOBJ m_hOld = nullptr;
};

} // namespace

BEGIN_MESSAGE_MAP(CVizoTasksPane, CVizoDockingControlBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_SETTINGCHANGE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_CANCELMODE()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEWHEEL()
    ON_WM_VSCROLL()
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_ONCHANGE_ACTIVE_TAB, OnChangeActiveTab)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_ONGETGESTURECONFIG, OnGetGestureConfig)
    ON_MESSAGE(WM_GESTURE, OnGesture)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_ONERASECHILDCONTROLBACKGROUND, OnEraseChildControlBackground)
END_MESSAGE_MAP()

// ---- creation ----

int CVizoTasksPane::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CVizoDockingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Keeps the pane's own painting off its children: the toolbar, tabs, scroll bar and hosted
    // windows.
    ModifyStyle(0, WS_CLIPCHILDREN);
    CString strCaption;
    GetWindowText(strCaption);
    // The docking pane sets its text after creation; the first page then
    // takes that text.
    m_bFirstPageNamedLater = strCaption.IsEmpty();
    // An empty window text falls back to the string resource, and to a fixed text if that is
    // missing or empty as well.
    if (strCaption.IsEmpty() && (!strCaption.LoadString(IDS_VIZO_TASKPANE) || strCaption.IsEmpty()))
        strCaption = L"Tasks Pane";
    // Pages added before the window was created are kept; a first page is made only when there are
    // none.
    if (m_lstPages.empty())
        AddPage(strCaption);
    SetCaption(strCaption);
    CreateTaskFonts();
    // A toolbar or tab window that fails to be created is dropped again. The pane works without
    // it, which is why later code tests these pointers for null.
    m_pNavToolBar = std::make_unique<CVizoTasksPaneToolBar>();
    if (!CVizoTasksPaneToolBar::CreateNavToolBar(this, *m_pNavToolBar))
        m_pNavToolBar.reset();
    m_pPageTabs = std::make_unique<CVizoTaskPaneTabWnd>();
    if (!CVizoTaskPaneTabWnd::CreatePageTabs(this, *m_pPageTabs))
        m_pPageTabs.reset();
    m_pScrollBar = std::make_unique<CVizoScrollBar>();
    // Created with an empty rectangle; RecalcPaneLayout gives it its place or hides it.
    m_pScrollBar->Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, 1);
    m_pBtnScrollUp = std::make_unique<CVizoTasksPaneScrollButton>();
    m_pBtnScrollUp->CreateFor(this, kIdScrollUp, CVizoMenuImages::IdArrowUp);
    m_pBtnScrollDown = std::make_unique<CVizoTasksPaneScrollButton>();
    m_pBtnScrollDown->CreateFor(this, kIdScrollDown, CVizoMenuImages::IdArrowDown);
    if (m_bScrollButtons)
        ApplyGestureConfig();
    RefreshNavigation();
    return 0;
}

void CVizoTasksPane::ApplyGestureConfig()
{
    // The gesture settings are attached to a window handle, so a call before creation does
    // nothing; OnCreate makes up for it.
    if (GetSafeHwnd() == nullptr)
        return;
    // Single-finger vertical pan with gutter and inertia, or none.
    CVizoGestureConfig config;
    config.EnablePan(m_bScrollButtons, m_bScrollButtons ? 0x1A : 0x18);
    VIZOGetGestureManager().SetGestureConfig(GetSafeHwnd(), config);
}

LRESULT CVizoTasksPane::OnGesture(WPARAM wParam, LPARAM lParam)
{
    if (ProcessGestureEvent(this, wParam, lParam))
        return Default();
    return 0;
}

// Turns the distance into whole rows and feeds them through OnVScroll. With rows of 20 pixels, a
// move of 45 pixels up gives 2 rows forward; a move of 15 gives none and returns FALSE.
BOOL CVizoTasksPane::OnGesturePan(const POINT& ptFrom, const POINT& ptTo, SIZE& sizeOverPan)
{
    const int dy = ptTo.y - ptFrom.y;
    // The row height is zero until the first layout has measured the font, and it is the divisor
    // below.
    if (m_scroll.m_nRowHeight == 0)
        return FALSE;
    const int nRows = std::abs(dy) / m_scroll.m_nRowHeight;
    if (nRows == 0)
        return FALSE;
    const int nOld = m_scroll.m_nScrollPos;
    // Kept at zero or above because the position travels as an unsigned value.
    const int nPos = std::max(0, nOld + (dy < 0 ? nRows : -nRows));
    OnVScroll(SB_THUMBPOSITION, static_cast<UINT>(nPos), nullptr);
    // The position did not move, so the list is at its end and the whole distance is reported as
    // over-pan.
    if (m_scroll.m_nScrollPos == nOld)
        sizeOverPan.cy = dy;
    return TRUE;
}

void CVizoTasksPane::OnDestroy()
{
    KillTimer(kTimerAutoScroll);
    // Dropped before the animation is stopped, so that OnAnimationFinished, should it run, has no
    // group to report.
    m_pAnimatedGroup = nullptr;
    StopAnimation(FALSE);
    // These pointers refer to groups and tasks owned by m_lstGroups and must be gone before the
    // list is cleared.
    m_pHoverTask = m_pPressedTask = m_pSelectedTask = nullptr;
    m_pHoverGroup = m_pPressedGroup = m_pSelectedGroup = m_pMeasuredGroup = nullptr;
    m_lstGroups.clear();
    CVizoDockingControlBar::OnDestroy();
}

// ---- layout ----

VIZO_TASKS_LAYOUT_PARAMS CVizoTasksPane::LayoutParams() const
{
    // A snapshot of everything the window-free layout needs. It copies the row height and scroll
    // state as they are now, so those must be up to date before this is called.
    VIZO_TASKS_LAYOUT_PARAMS p;
    p.rectArea = m_rectTasksArea;
    for (int i = 0; i < kTasksMetricCount; ++i)
        p.anMetrics[i] = GetMetric(i);
    // GetMetric has already replaced -1 by the visual manager's value, so whether the caption
    // height was set explicitly has to be passed separately.
    p.bMetricCaptionHeightSet = m_anMetrics[kTasksCaptionHeight] != -1;
    p.sizeImage = m_sizeTaskImage;
    p.nRowHeight = m_scroll.m_nRowHeight;
    p.nScrollPos = m_scroll.m_nScrollPos;
    p.nLastRow = m_scroll.m_nLastRow;
    p.bCollapsible = m_bGroupsCollapsible;
    p.bToolBox = IsToolBoxMode();
    p.bHideSingleCaption = m_bHideSingleCaption;
    p.bScrollAreasInPane = m_bScrollAreasInPane;
    p.bWrapTasks = m_bWrapTasks;
    p.bWrapLabels = m_bWrapLabels;
    p.bUseMetrics = m_bUseMetrics;
    p.sizePaddings = GetDefaultPaddings();
    // Scales 18 pixels by the DPI factor and rounds to the nearest: at a factor of 1.25, 22.5
    // becomes 23.
    p.nToolBoxCaptionMin = static_cast<int>(18 * VIZOGetGlobalData().GetDPIScale() + 0.5);
    p.pAnimated = m_pAnimatedGroup;
    p.nAnimatedHeight = m_sizeAnimatedTasks.cy;
    p.pMeasured = m_pMeasuredGroup;
    p.nFontGeneration = m_nFontGeneration;
    return p;
}

// Measures the fonts, runs the layout over the current page and returns the content height. With
// bCalcOnly it stops at the height; otherwise it also records the clipping and moves the hosted
// windows.
int CVizoTasksPane::RepositionTasks(BOOL bCalcOnly)
{
    // In a remote session the animation is switched off in the member itself, so it stays off
    // after this call.
    if (VIZOGetGlobalData().m_bIsRemoteSession)
        m_bAnimateGroups = FALSE;
    // Without a window, groups or a tasks area there is nothing to measure. The early return also
    // leaves the row height and the hosted windows as they were.
    if (GetSafeHwnd() == nullptr || m_lstGroups.empty() || m_rectTasksArea.Height() <= 0 || m_rectTasksArea.Width() <= 0)
        return 0;
    CTasksDCMeasure measure(GetSafeHwnd());
    // A row must hold both the task image and a line of the caption font: a 16 pixel image beside
    // a 19 pixel font gives rows of 19. Set before LayoutParams, which copies it.
    m_scroll.m_nRowHeight = std::max(static_cast<int>(m_sizeTaskImage.cy),
                                     measure.TextHeight(static_cast<HFONT>(m_fontCaption.GetSafeHandle())));
    const VIZO_TASKS_LAYOUT_RESULT res =
        CVizoTasksLayout::Reposition(LayoutParams(), PageGroups(GetCurrentPage()), CountVisibleGroups(), bCalcOnly, measure);
    if (bCalcOnly)
        return res.nHeight;
    m_nAnimClipped = res.nAnimClipped;
    for (const auto& [pTask, nCut] : res.clipped)
        OnHostedWindowClipped(pTask->m_hwndTask, nCut);
    // While MeasureGroupTasks has a group opened for measuring, the hosted windows must not follow
    // that temporary state.
    if (m_pMeasuredGroup == nullptr)
        PlaceHostedWindows();
    return res.nHeight;
}

// Hosted windows follow their tasks; those of collapsed, hidden or other
// pages' groups hide.
void CVizoTasksPane::PlaceHostedWindows()
{
    BOOL bAny = FALSE;
    for (CVizoTasksPaneGroup* g : PageGroups(GetCurrentPage())) {
        // ToggleGroup flips the collapsed flag at the start, so a closing group already counts as
        // collapsed. Its windows have to stay visible until the animated height has run down.
        const BOOL bAnimated = g == m_pAnimatedGroup && m_sizeAnimatedTasks.cy >= 1;
        // A collapsed flag counts only if groups may collapse and this one has a caption; a group
        // without one could not be opened again by a click.
        const BOOL bHide =
            !bAnimated && ((g->m_bIsCollapsed && m_bGroupsCollapsible && !g->m_strName.IsEmpty()) || !g->m_bVisible);
        for (auto& t : g->m_lstTasks) {
            // A hosted window can be destroyed while its task remains, so the handle is checked
            // before use.
            if (t->m_hwndTask == nullptr || !::IsWindow(t->m_hwndTask))
                continue;
            bAny = TRUE;
            const CRect& r = t->m_rect;
            if (bHide || !t->m_bVisible || r.IsRectEmpty()) {
                // In tool box mode a hidden window is still moved to its task's rectangle, so its
                // position and size stay in step with the layout.
                if (IsToolBoxMode())
                    ::SetWindowPos(t->m_hwndTask, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
                ::ShowWindow(t->m_hwndTask, SW_HIDE);
            } else {
                ::SetWindowPos(t->m_hwndTask, nullptr, r.left, r.top, r.Width(), r.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            }
        }
    }
    (void)bAny;
}

// Compares the height on hand with the height of the content, lets m_scroll work out rows and
// position, and passes the result to the scroll bar when one is in use.
void CVizoTasksPane::UpdateScrollRange()
{
    if (m_pScrollBar == nullptr || m_pScrollBar->GetSafeHwnd() == nullptr)
        return;
    // With scroll areas on, one area and a pixel are taken off the usable height, so the range
    // allows for the space such an area covers.
    int a = m_rectTasksArea.Height();
    if (m_bScrollButtons)
        a -= m_nScrollAreaHeight + 1;
    // Measuring first also sets the row height for this font.
    const int c = RepositionTasks(TRUE);
    m_scroll.Update(a, c);
    if (!m_bScrollButtons) {
        // Positions are rows, not pixels. With last row 9 and 4 visible rows the bar spans 0 to 9
        // with a page of 4, so its thumb stops at 6.
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        si.nMax = m_scroll.m_nLastRow;
        si.nPage = static_cast<UINT>(std::max(0, m_scroll.m_nVisibleRows));
        si.nPos = m_scroll.m_nScrollPos;
        m_pScrollBar->SetScrollInfo(&si, TRUE);
        m_pScrollBar->EnableScrollBar(m_scroll.m_nLastRow <= 0 ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
    }
}

// Cuts the client area from the outside in: header and footer, tool box border, navigation, then
// scroll bar or scroll areas. What remains is the tasks area. The tasks are placed last because
// the earlier steps change their width and height.
void CVizoTasksPane::RecalcPaneLayout(BOOL bRepositionTasks, BOOL bRedrawAll)
{
    // Moving child windows can send messages that lead back here; the flag stops a nested pass
    // from working on half-set rectangles.
    if (GetSafeHwnd() == nullptr || m_bInLayout)
        return;
    m_bInLayout = TRUE;
    // The old strips are kept so that a call without a full redraw can repaint just those that
    // moved.
    const CRect rectNavOld = m_rectNavArea, rectUpOld = m_rectScrollUp, rectDownOld = m_rectScrollDown;
    CRect R;
    GetClientRect(R);
    // Header and footer windows take their heights.
    auto heightOf = [](HWND h) {
        CRect r;
        return h != nullptr && ::IsWindow(h) && ::GetWindowRect(h, &r) ? r.Height() : 0;
    };
    if (const int h = heightOf(m_hwndHeader); h > 0) {
        ::SetWindowPos(m_hwndHeader, nullptr, R.left, R.top, R.Width(), h, SWP_NOZORDER | SWP_NOACTIVATE);
        R.top += h;
    }
    if (const int h = heightOf(m_hwndFooter); h > 0) {
        ::SetWindowPos(m_hwndFooter, nullptr, R.left, R.bottom - h, R.Width(), h, SWP_NOZORDER | SWP_NOACTIVATE);
        R.bottom -= h;
    }
    // Leaves room for the one pixel border that DrawBar paints in tool box mode when the pane is
    // not tabbed.
    if (IsToolBoxMode() && IsTabbed() == nullptr)
        R.DeflateRect(1, m_bScrollAreasInPane ? 1 : 0);
    m_rectNavArea.SetRectEmpty();
    // The navigation toolbar: with more than one page, when asked for, or
    // when the caption buttons are not there (tabbed, or in a shared frame).
    const BOOL bNavBar = GetPageCount() > 1 &&
                         (m_bNavToolBar || IsTabbed() != nullptr ||
                          (GetParentMiniFrame(TRUE) != nullptr &&
                           !GetParentMiniFrame(TRUE)->IsKindOf(RUNTIME_CLASS(CVizoTaskPaneMiniFrameWnd))));
    if (m_pNavToolBar != nullptr && m_pNavToolBar->GetSafeHwnd() != nullptr) {
        if (bNavBar) {
            const int h = m_pNavToolBar->CalcFixedLayout(FALSE, TRUE).cy;
            m_rectNavArea = CRect(R.left, R.top, R.right, R.top + h);
            m_pNavToolBar->SetWindowPos(nullptr, R.left, R.top, R.Width(), h, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            R.top += h;
        } else {
            m_pNavToolBar->ShowWindow(SW_HIDE);
        }
    }
    if (m_pPageTabs != nullptr && m_pPageTabs->GetSafeHwnd() != nullptr) {
        if (m_bPageTabs && GetPageCount() > 1) {
            // At least two pixels are kept below the tabs, even when the tab window asks for less.
            const int h = m_pPageTabs->GetTabsHeight() + std::max(2, m_pPageTabs->GetExtraStripHeight());
            m_rectNavArea = CRect(R.left, R.top, R.right, R.top + h);
            m_pPageTabs->SetWindowPos(nullptr, R.left, R.top, R.Width(), h, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            R.top += h;
        } else {
            m_pPageTabs->ShowWindow(SW_HIDE);
        }
    }
    m_rectTasksArea = R;

    const int nBar = ::GetSystemMetrics(SM_CXHSCROLL);
    BOOL bNarrowed = FALSE;
    // Wrapped text grows taller as the area gets narrower. If the last pass needed scrolling, this
    // one starts with the bar's width already taken off, so that the content is measured at the
    // width it will probably get.
    if (!m_bScrollButtons && (m_bWrapTasks || m_bWrapLabels) && m_scroll.m_nLastRow >= 1) {
        m_rectTasksArea.right -= nBar;
        bNarrowed = TRUE;
        RepositionTasks(FALSE);
    }
    UpdateScrollRange();
    // Tells whether the tasks still need a final placement; the branches that lay them out again
    // themselves clear it.
    BOOL bPending = bRepositionTasks;
    if (!m_bScrollButtons) {
        if (m_scroll.m_nLastRow > 0) {
            // The bar turns out to be needed but its width was not reserved, so the area shrinks
            // now and the tasks are placed again.
            if (!bNarrowed) {
                m_rectTasksArea.right -= nBar;
                RepositionTasks(FALSE);
                bPending = FALSE;
            }
            m_pScrollBar->SetWindowPos(nullptr, m_rectTasksArea.right, m_rectTasksArea.top, nBar, m_rectTasksArea.Height(),
                                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        } else {
            // The width was reserved on the strength of the last pass, but everything fits now, so
            // it is given back.
            if (bNarrowed) {
                m_rectTasksArea.right += nBar;
                RepositionTasks(FALSE);
                bPending = FALSE;
            }
            m_pScrollBar->ShowWindow(SW_HIDE);
        }
    } else {
        if (m_pScrollBar != nullptr && m_pScrollBar->GetSafeHwnd() != nullptr)
            m_pScrollBar->ShowWindow(SW_HIDE);
        const int d = m_bScrollAreasInPane ? 1 : 0;
        // Emptied first: an empty rectangle means no scroll area, and hit tests and
        // PlaceScrollButtons rely on that.
        m_rectScrollUp.SetRectEmpty();
        m_rectScrollDown.SetRectEmpty();
        // Rows are hidden above, so the upper area appears and the tasks area begins below it.
        if (m_scroll.m_nScrollPos > 0) {
            m_rectScrollUp = CRect(m_rectTasksArea.left, m_rectTasksArea.top + d, m_rectTasksArea.right,
                                   m_rectTasksArea.top + d + m_nScrollAreaHeight);
            m_rectTasksArea.top = m_rectScrollUp.bottom;
        }
        // Shown while rows remain below. With last row 9 and 4 visible rows it appears at
        // positions 0 to 5 and is gone at 6.
        if (m_scroll.m_nScrollPos <= m_scroll.m_nLastRow - m_scroll.m_nVisibleRows && m_scroll.m_nLastRow > 0) {
            m_rectScrollDown = CRect(m_rectTasksArea.left, m_rectTasksArea.bottom - m_nScrollAreaHeight,
                                     m_rectTasksArea.right, m_rectTasksArea.bottom);
            // With an area of 12 pixels inside the pane and a bottom at 300, the scroll area
            // covers 288 to 300 and the tasks end at 287, leaving one pixel between them.
            m_rectTasksArea.bottom -= m_nScrollAreaHeight + d;
        }
    }
    PlaceScrollButtons();
    // Runs after the scroll areas have trimmed the tasks area, so tasks and hosted windows are
    // placed against its final bounds.
    if (bPending)
        RepositionTasks(FALSE);
    // Cleared before the redraw, so that a layout asked for by a handler during repainting is not
    // lost.
    m_bInLayout = FALSE;
    if (bRedrawAll) {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        return;
    }
    BOOL bChanged = FALSE;
    // Both the old and the new place of a changed strip are repainted: the old to remove it, the
    // new to show it.
    for (auto [o, n] : {std::pair{rectNavOld, m_rectNavArea}, std::pair{rectUpOld, m_rectScrollUp},
                        std::pair{rectDownOld, m_rectScrollDown}})
        if (o != n) {
            InvalidateRect(o);
            InvalidateRect(n);
            bChanged = TRUE;
        }
    if (bChanged)
        UpdateWindow();
}

void CVizoTasksPane::EnableScrollButtons(BOOL bEnable)
{
    m_bScrollButtons = bEnable;
    if (!bEnable)
        ApplyGestureConfig();
    RecalcPaneLayout(TRUE, TRUE);
}

// Returns FALSE when the position does not change, which spares a layout. Otherwise hover and
// press are dropped, because other items now lie under the mouse.
BOOL CVizoTasksPane::ScrollTo(int nPos)
{
    if (!m_scroll.SetPos(nPos))
        return FALSE;
    ClearHotAndPressed();
    RecalcPaneLayout(TRUE, TRUE);
    return TRUE;
}

// A caption answers only if groups can collapse. The test against the tasks area keeps captions
// scrolled beneath a scroll area from taking its clicks.
CVizoTasksPaneGroup* CVizoTasksPane::GroupCaptionHitTest(CPoint pt) const
{
    if (!m_bGroupsCollapsible || !m_rectTasksArea.PtInRect(pt))
        return nullptr;
    for (CVizoTasksPaneGroup* g : PageGroups(GetCurrentPage()))
        if (g->m_rect.PtInRect(pt))
            return g;
    return nullptr;
}

// Finds tasks that have a command. Labels, separators without a command and hosted windows never
// match, while disabled tasks do, so callers have to check m_bEnabled themselves.
CVizoTasksPaneTask* CVizoTasksPane::TaskHitTest(CPoint pt) const
{
    if (!m_rectTasksArea.PtInRect(pt))
        return nullptr;
    for (CVizoTasksPaneGroup* g : PageGroups(GetCurrentPage()))
        for (auto& t : g->m_lstTasks)
            if (t->m_bVisible && t->m_uiCommandID != 0 && t->m_hwndTask == nullptr && t->m_rect.PtInRect(pt))
                return t.get();
    return nullptr;
}

// ---- collapse animation ----

int CVizoTasksPane::MeasureGroupTasks(CVizoTasksPaneGroup* pGroup)
{
    if (pGroup == nullptr)
        return 0;
    // An open group already has its height from the last layout.
    if (!pGroup->m_bIsCollapsed)
        return pGroup->m_rectGroup.Height();
    // A collapsed group is opened just for a calculation, with m_pMeasuredGroup telling the layout
    // whose height is wanted. Both are put back before returning, so the group looks untouched to
    // the caller.
    pGroup->m_bIsCollapsed = FALSE;
    m_pMeasuredGroup = pGroup;
    const int n = RepositionTasks(TRUE);
    m_pMeasuredGroup = nullptr;
    pGroup->m_bIsCollapsed = TRUE;
    return n;
}

// Flips the collapsed state, with an animation if allowed. Only one group can be animated at a
// time: while it runs, another group switches at once, and a second toggle of the same group is
// ignored.
void CVizoTasksPane::ToggleGroup(CVizoTasksPaneGroup* pGroup, BOOL bNoAnimation)
{
    if (pGroup == nullptr || (m_pAnimatedGroup == pGroup && m_bRunning))
        return;
    if (m_bAnimateGroups && !bNoAnimation && m_pAnimatedGroup == nullptr && GetSafeHwnd() != nullptr) {
        m_pAnimatedGroup = pGroup;
        m_sizeAnimatedTasks = pGroup->m_rectGroup.Size();
        // Measured before the flag flips, because MeasureGroupTasks chooses its way by that flag.
        const int nFull = MeasureGroupTasks(pGroup);
        const double dblDuration = CVizoTasksLayout::CollapseDuration(nFull, m_scroll.m_nRowHeight);
        const BOOL bExpand = pGroup->m_bIsCollapsed;
        // The animated height starts where the eye does: at 0 for a group that opens, at the full
        // height for one that closes. A group of 120 pixels thus runs from 0 to 120 or from 120 to
        // 0.
        m_sizeAnimatedTasks.cy = bExpand ? 0 : nFull;
        pGroup->m_bIsCollapsed = !pGroup->m_bIsCollapsed;
        // The flag has already been flipped, so if the animation cannot start, dropping the group
        // is enough: the layout below shows the final state directly.
        if (!StartAnimation(bExpand ? 0.0 : nFull, bExpand ? nFull : 0.0, dblDuration, TransitionAccelerateDecelerate)) {
            m_pAnimatedGroup = nullptr;
        }
        RecalcPaneLayout(TRUE, TRUE);
        return;
    }
    pGroup->m_bIsCollapsed = !pGroup->m_bIsCollapsed;
    RecalcPaneLayout(TRUE, TRUE);
}

void CVizoTasksPane::OnAnimationValueChanged(double /*dblOldValue*/, double dblNewValue)
{
    // Without a group, a row height or a window there is nothing to animate, so the run ends here.
    if (m_pAnimatedGroup == nullptr || m_scroll.m_nRowHeight == 0 || GetSafeHwnd() == nullptr) {
        StopAnimation(TRUE);
        return;
    }
    // Taken before the new layout, because the group's caption can move too as its height changes.
    const int nOldTop = m_pAnimatedGroup->m_rect.top;
    m_sizeAnimatedTasks.cy = static_cast<int>(dblNewValue);
    RepositionTasks(FALSE);
    CRect r(m_rectTasksArea);
    // Repaints from the higher of the old and new caption tops, less one pixel, down to the end.
    // Tops of 100 before and 80 after give 79, never above the tasks area. Groups higher up are
    // left alone.
    r.top = std::max(r.top, static_cast<LONG>(std::min(nOldTop, static_cast<int>(m_pAnimatedGroup->m_rect.top)) - 1));
    InvalidateRect(r, TRUE);
    UpdateWindow();
}

void CVizoTasksPane::OnAnimationFinished()
{
    CVizoTasksPaneGroup* pGroup = m_pAnimatedGroup;
    // Cleared before the layout, so that this pass uses the group's settled state rather than the
    // animated height. The local copy is still needed for the notification.
    m_pAnimatedGroup = nullptr;
    if (GetSafeHwnd() != nullptr)
        RecalcPaneLayout(TRUE, TRUE);
    if (pGroup != nullptr)
        OnCollapseAnimationDone(pGroup);
}

// ---- drawing ----

void CVizoTasksPane::OnPaint()
{
    CPaintDC dc(this);
    DrawBar(&dc);
}

BOOL CVizoTasksPane::OnEraseBkgnd(CDC*)
{
    // DrawBar paints the background itself, so a separate erase would only cause flicker.
    return TRUE;
}

void CVizoTasksPane::DrawBar(CDC* pDCPaint)
{
    CRect C;
    GetClientRect(C);
    CVizoMemDC memDC(*pDCPaint, C);
    CDC* pDC = &memDC.GetDC();
    // Has to find the same heights as RecalcPaneLayout, or the strips painted here would not match
    // the place reserved for the windows.
    auto heightOf = [](HWND h) {
        CRect r;
        return h != nullptr && ::IsWindow(h) && ::GetWindowRect(h, &r) ? r.Height() : 0;
    };
    const int nHeader = heightOf(m_hwndHeader), nFooter = heightOf(m_hwndFooter);
    CRect rectHeader(C.left, C.top, C.right, C.top + nHeader);
    CRect rectFooter(C.left, C.bottom - nFooter, C.right, C.bottom);
    C.top += nHeader;
    C.bottom -= nFooter;
    CRect rectBorder;
    if (IsToolBoxMode() && IsTabbed() == nullptr) {
        rectBorder = C;
        C.DeflateRect(1, 1);
    }
    // Comes first because its background fill covers the whole client height. The header and
    // footer strips and the border are painted over it.
    DrawTasks(pDC);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (nHeader > 0)
        pDC->FillRect(rectHeader, &gd.m_brBarFace);
    if (nFooter > 0)
        pDC->FillRect(rectFooter, &gd.m_brBarFace);
    if (!rectBorder.IsRectEmpty())
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
            pVM->OnDrawTasksPaneBorder(pDC, rectBorder);
}

void CVizoTasksPane::FillTasksBackground(CDC* pDC, const CRect& rect)
{
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnFillTasksPaneBackground(pDC, rect);
}

void CVizoTasksPane::DrawTasks(CDC* pDC)
{
    // The visual manager does all the drawing here; without an active one nothing is painted.
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pVM == nullptr)
        return;
    CRect rectFill(m_rectTasksArea);
    CRect rectClient;
    GetClientRect(rectClient);
    // The scroll areas and the margins are background too.
    rectFill.top = rectClient.top;
    rectFill.bottom = rectClient.bottom;
    rectFill.right = std::max(rectFill.right, rectClient.right);
    FillTasksBackground(pDC, rectFill);

    // The grey images for disabled tasks are made at the first paint that has images and then
    // reused for as long as the flag stays set.
    if (m_bDisabledImagesMade == FALSE && m_imagesTasks.GetCount() > 0) {
        m_imagesTasks.CopyTo(m_imagesTasksDisabled);
        m_imagesTasksDisabled.ConvertToGrayScale(1.0);
        m_bDisabledImagesMade = TRUE;
    }
    CRgn rgn;
    const CSize sizePad = GetDefaultPaddings();
    // Groups scrolled partly out stay inside the tasks area, off the scroll areas.
    CRgn rgnArea;
    rgnArea.CreateRectRgnIndirect(m_rectTasksArea);
    pDC->SelectClipRgn(&rgnArea);
    for (CVizoTasksPaneGroup* g : PageGroups(GetCurrentPage())) {
        // Groups scrolled out of sight cost nothing.
        CRect rectGroup(g->m_rect);
        rectGroup.UnionRect(rectGroup, g->m_rectGroup);
        if (rectGroup.bottom < rectClient.top || rectGroup.top > rectClient.bottom)
            continue;
        const BOOL bAnimated = g == m_pAnimatedGroup && m_sizeAnimatedTasks.cy > 0;
        // Tasks show in an open group, in one without a caption, in one still being animated, and
        // in all groups when collapsing is off.
        const BOOL bShowTasks = !g->m_bIsCollapsed || g->m_strName.IsEmpty() || bAnimated || !m_bGroupsCollapsible;
        // The interior goes first, since the border and the tasks are drawn on top of it.
        if (bShowTasks && !g->m_rectGroup.IsRectEmpty())
            pVM->OnFillTasksGroupInterior(pDC, g->m_rectGroup, FALSE);
        if (!g->m_rect.IsRectEmpty())
            pVM->OnDrawTasksGroupCaption(pDC, g, g == m_pHoverGroup, IsToolBoxMode() && g == m_pSelectedGroup,
                                         m_bGroupsCollapsible);
        if (bShowTasks && !g->m_rectGroup.IsRectEmpty()) {
            if (sizePad.cx > 0 || sizePad.cy > 0)
                pVM->OnDrawTasksGroupAreaBorder(pDC, g->m_rectGroup, g->m_bIsSpecial, g->m_strName.IsEmpty());
            for (auto& t : g->m_lstTasks) {
                // Hosted windows paint themselves, and an empty rectangle marks a task that has no
                // place in the current layout.
                if (!t->m_bVisible || t->m_hwndTask != nullptr || t->m_rect.IsRectEmpty())
                    continue;
                CRect r = t->m_rect;
                // Each task may draw only inside its own rectangle and the tasks area, so a long
                // name or a half scrolled row cannot spill over its neighbours.
                r.IntersectRect(r, m_rectTasksArea);
                if (r.IsRectEmpty())
                    continue;
                // The region object is reused from task to task, and the old region has to be
                // deleted before a new one can be attached.
                rgn.DeleteObject();
                rgn.CreateRectRgnIndirect(r);
                pDC->SelectClipRgn(&rgn);
                CVizoToolBarImages* pImages = m_imagesTasks.GetCount() > 0
                                                  ? (t->m_bEnabled || !m_bDisabledImagesMade ? &m_imagesTasks : &m_imagesTasksDisabled)
                                                  : nullptr;
                // The selection is marked only while the pane is active, hence the repaint when
                // the focus comes or goes.
                const BOOL bSelected = m_bActive && t.get() == m_pSelectedTask;
                CVizoDrawState ds;
                // A successful prepare must be matched by EndDrawImage. If it fails, the task is
                // drawn without its image.
                const BOOL bSession = pImages != nullptr && pImages->PrepareDrawImage(ds);
                pVM->OnDrawTask(pDC, t.get(), bSession ? pImages : nullptr, t.get() == m_pHoverTask, bSelected);
                if (bSession)
                    pImages->EndDrawImage(ds);
                if (bSelected)
                    pVM->OnDrawFocusRect(pDC, t->m_rect);
                // Back to the wider clip, as the next caption lies outside this task's rectangle.
                pDC->SelectClipRgn(&rgnArea);
            }
        }
        // In tool box mode the selected group is already marked through the caption call above, so
        // it gets no focus rectangle.
        if (m_bActive && g == m_pSelectedGroup && !IsToolBoxMode() && !g->m_rect.IsRectEmpty())
            pVM->OnDrawFocusRect(pDC, g->m_rect);
    }
    // The scroll areas lie outside the tasks area, so its clip has to go before they can be drawn.
    pDC->SelectClipRgn(nullptr);
    if (m_bScrollButtons && m_bScrollAreasInPane) {
        if (m_scroll.m_nScrollPos > 0)
            pVM->OnDrawTasksPaneScrollButton(pDC, m_rectScrollUp, 0, CVizoMenuImages::IdArrowUp, m_nAutoScrollDir < 0);
        // The same condition as in RecalcPaneLayout; if the two differ, an arrow is painted
        // without an area or an area stays blank.
        if (m_scroll.m_nScrollPos <= m_scroll.m_nLastRow - m_scroll.m_nVisibleRows && m_scroll.m_nLastRow > 0)
            pVM->OnDrawTasksPaneScrollButton(pDC, m_rectScrollDown, 0, CVizoMenuImages::IdArrowDown, m_nAutoScrollDir > 0);
    }
}

void CVizoTasksPane::InvalidateItem(const CRect& rect, BOOL bUpdate)
{
    if (GetSafeHwnd() == nullptr || rect.IsRectEmpty())
        return;
    InvalidateRect(rect, TRUE);
    if (bUpdate)
        UpdateWindow();
}

// ---- size and settings ----

void CVizoTasksPane::OnSize(UINT nType, int cx, int cy)
{
    CVizoDockingControlBar::OnSize(nType, cx, cy);
    RecalcPaneLayout(TRUE, TRUE);
}

void CVizoTasksPane::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CVizoDockingControlBar::OnSettingChange(uFlags, lpszSection);
    RecalcPaneLayout(TRUE, TRUE);
}

LRESULT CVizoTasksPane::OnSetText(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = CVizoDockingControlBar::OnSetText(wParam, lParam);
    if (lParam != 0) {
        m_strPaneCaption = reinterpret_cast<LPCTSTR>(lParam);
        // Only a pane created without a text hands its caption to the first page, and only while
        // that page is the sole one. The flag then ends with the first text received, so later
        // captions leave the page name alone.
        if (m_bFirstPageNamedLater && GetPageCount() == 1 && !m_strPaneCaption.IsEmpty())
            m_lstPages[0]->m_strName = m_strPaneCaption;
        m_bFirstPageNamedLater = FALSE;
    }
    return lResult;
}

LRESULT CVizoTasksPane::OnSetFont(WPARAM wParam, LPARAM)
{
    m_hFont = reinterpret_cast<HFONT>(wParam);
    // The derived fonts come before the layout, because the row height is measured from them.
    CreateTaskFonts();
    RecalcPaneLayout(TRUE, TRUE);
    return 0;
}

LRESULT CVizoTasksPane::OnGetFont(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(GetPaneFont());
}

void CVizoTasksPane::OnSetFocus(CWnd* pOldWnd)
{
    CVizoDockingControlBar::OnSetFocus(pOldWnd);
    RedrawSelection();
}

void CVizoTasksPane::OnKillFocus(CWnd* pNewWnd)
{
    CVizoDockingControlBar::OnKillFocus(pNewWnd);
    RedrawSelection();
}

LRESULT CVizoTasksPane::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if ((GetStyle() & WS_VISIBLE) != 0) {
        // Commands are updated for the owner, or for the parent if there is no owner, and only
        // while the pane has the visible style.
        CWnd* pTarget = GetOwner();
        if (pTarget == nullptr)
            pTarget = GetParent();
        UpdateCommandUI(static_cast<CFrameWnd*>(pTarget), static_cast<BOOL>(wParam));
    }
    return 0;
}

BOOL CVizoTasksPane::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDOK:
    case IDCANCEL: {
        // To the hosted child holding the focus.
        HWND hFocus = ::GetFocus();
        // Climbs from the focused window to the direct child of the pane that contains it. That
        // child gets the command even if the focus is in one of its own controls.
        for (HWND h = hFocus; h != nullptr && h != GetSafeHwnd(); h = ::GetParent(h))
            if (::GetParent(h) == GetSafeHwnd()) {
                ::SendMessage(h, WM_COMMAND, wParam, lParam);
                break;
            }
        // Cancel also hands the focus back to the frame, but only after the child has seen the
        // command.
        if (LOWORD(wParam) == IDCANCEL)
            if (CWnd* pFrame = GetTopLevelFrame())
                pFrame->SetFocus();
        return TRUE;
    }
    case kCmdBack:
        NavigateBack();
        return TRUE;
    case kCmdForward:
        NavigateForward();
        return TRUE;
    case kCmdHome:
        NavigateHome();
        return TRUE;
    case kCmdClose:
        OnPressCloseButton();
        return TRUE;
    default:
        return CVizoDockingControlBar::OnCommand(wParam, lParam);
    }
}

// ---- mouse ----

void CVizoTasksPane::OnMouseMove(UINT nFlags, CPoint point)
{
    CVizoDockingControlBar::OnMouseMove(nFlags, point);
    // 1. Scroll areas.
    if (m_bScrollButtons) {
        // The scroll areas come before the tasks: -1 stands for up, 1 for down and 0 for neither.
        // An area counts only while there are rows left in its direction.
        int nDir = 0;
        if (m_rectScrollUp.PtInRect(point) && m_scroll.m_nScrollPos > 0)
            nDir = -1;
        else if (m_rectScrollDown.PtInRect(point) &&
                 !(m_scroll.m_nLastRow < 1 || m_scroll.m_nLastRow - m_scroll.m_nVisibleRows < m_scroll.m_nScrollPos))
            nDir = 1;
        if (nDir != m_nAutoScrollDir) {
            m_nAutoScrollDir = nDir;
            InvalidateRect(nDir < 0 ? m_rectScrollUp : m_rectScrollDown);
            UpdateWindow();
            if (!m_bScrollAreasInPane)
                PlaceScrollButtons();
        }
        if (m_nAutoScrollDir != 0) {
            // Setting the same timer id again replaces the running timer, so repeated moves do not
            // pile up timers. The return keeps tasks from being highlighted while scrolling.
            SetTimer(kTimerAutoScroll, kAutoScrollMs, nullptr);
            return;
        }
    }
    // 2. Tasks and captions.
    CVizoTasksPaneGroup* g = GroupCaptionHitTest(point);
    CVizoTasksPaneTask* t = TaskHitTest(point);
    // Moves within the same item end here, which avoids repainting and repeated hover
    // notifications.
    if (g == m_pHoverGroup && t == m_pHoverTask)
        return;
    auto clearHover = [this] {
        if (m_pHoverTask != nullptr)
            InvalidateRect(m_pHoverTask->m_rect);
        if (m_pHoverGroup != nullptr)
            InvalidateRect(m_pHoverGroup->m_rect);
        const BOOL bAny = m_pHoverTask != nullptr || m_pHoverGroup != nullptr;
        m_pHoverTask = nullptr;
        m_pHoverGroup = nullptr;
        return bAny;
    };
    if (t != nullptr && g == nullptr) {
        if (!t->m_bEnabled) {
            ShowTaskStatusText(-1);
        } else {
            clearHover();
            m_pHoverTask = t;
            InvalidateRect(t->m_rect);
            if (t->m_uiCommandID != 0)
                ShowTaskStatusText(static_cast<int>(t->m_uiCommandID));
            OnHoverTaskChanged(t);
        }
    } else if (g == nullptr) {
        clearHover();
        ShowTaskStatusText(-1);
    } else {
        clearHover();
        m_pHoverGroup = g;
        InvalidateRect(g->m_rect);
        OnHoverGroupChanged(g);
    }
    UpdateWindow();
    // A leave request works once. The flag keeps it from being repeated on every move until
    // OnMouseLeave clears it.
    if (!m_bTrackingLeave) {
        m_bTrackingLeave = TRUE;
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = GetSafeHwnd();
        tme.dwHoverTime = HOVER_DEFAULT;
        VIZOTrackMouse(&tme);
    }
}

// Remembers the pressed item for OnLButtonUp, which decides about the click. Outside tool box mode
// it also moves the selection to that item, or resets it on empty ground.
void CVizoTasksPane::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_pPressedGroup = GroupCaptionHitTest(point);
    m_pPressedTask = TaskHitTest(point);
    // A press can arrive without a move before it. The task is then made the hover task here,
    // since the release counts as a click only if both pointers agree.
    if (m_pHoverTask == nullptr && m_pPressedTask != nullptr && m_pPressedTask->m_bEnabled)
        m_pHoverTask = m_pPressedTask;
    if (m_pPressedTask != nullptr)
        RaiseAccFocus(0x10000);
    CRect rectClient;
    GetClientRect(rectClient);
    // Presses outside the navigation strip take the focus and end here; the others go on to the
    // docking pane.
    if (rectClient.PtInRect(point) && !m_rectNavArea.PtInRect(point)) {
        SetFocus();
        if (!IsToolBoxMode()) {
            if (m_pPressedTask != nullptr || m_pPressedGroup != nullptr)
                SetSelection(m_pPressedTask, m_pPressedTask != nullptr ? nullptr : m_pPressedGroup);
            else
                ResetSelection();
        }
        return;
    }
    CVizoDockingControlBar::OnLButtonDown(nFlags, point);
}

// A click needs the press, the hover and the release on the same item. Captions are handled first
// and return; tasks follow.
void CVizoTasksPane::OnLButtonUp(UINT nFlags, CPoint point)
{
    CVizoDockingControlBar::OnLButtonUp(nFlags, point);
    if (m_pHoverTask == nullptr && m_pPressedTask == nullptr && m_pHoverGroup == nullptr && m_pPressedGroup == nullptr)
        return;
    if (m_pHoverGroup != nullptr && m_pHoverGroup == m_pPressedGroup && GroupCaptionHitTest(point) == m_pHoverGroup) {
        CVizoTasksPaneGroup* g = m_pHoverGroup;
        // Cleared before the toggle, which lays the pane out anew and can call overridden methods;
        // no stale pointer is left behind for them.
        m_pPressedGroup = m_pHoverGroup = nullptr;
        if (m_bGroupsCollapsible)
            ToggleGroup(g, FALSE);
        // After the toggle something else may lie under a mouse that has not moved, so a move is
        // sent to work out the hover again.
        SendMessage(WM_MOUSEMOVE, nFlags, MAKELPARAM(point.x, point.y));
        return;
    }
    m_pPressedGroup = nullptr;
    if (m_pHoverGroup != nullptr)
        InvalidateRect(m_pHoverGroup->m_rect);
    // Decided now, because the pointers it depends on are cleared before the command runs.
    CVizoTasksPaneTask* pClick =
        m_pHoverTask != nullptr && m_pHoverTask == m_pPressedTask && TaskHitTest(point) == m_pHoverTask ? m_pHoverTask : nullptr;
    if (m_pHoverTask != nullptr) {
        CRect r = m_pHoverTask->m_rect;
        m_pHoverTask = m_pPressedTask = nullptr;
        // Painted at once, so the highlight is gone before a command that may take a while.
        RedrawWindow(r, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    m_pPressedTask = nullptr;
    // Kept as the last step: the command may remove groups or tasks, so nothing here touches an
    // item afterwards.
    if (pClick != nullptr)
        ClickTask(pClick);
}

// Swallows the second press of a double click. No pressed item is recorded, so the release that
// follows neither runs a task twice nor toggles a group back.
void CVizoTasksPane::OnLButtonDblClk(UINT, CPoint)
{
}

LRESULT CVizoTasksPane::OnMouseLeave(WPARAM, LPARAM)
{
    // The leave request is used up; the next mouse move has to make a new one.
    m_bTrackingLeave = FALSE;
    ClearHotAndPressed();
    return 0;
}

void CVizoTasksPane::OnCancelMode()
{
    CVizoDockingControlBar::OnCancelMode();
    // With the pressed item dropped, a later release of the button no longer counts as a click.
    ClearHotAndPressed();
}

void CVizoTasksPane::ClearHotAndPressed()
{
    BOOL bAny = FALSE;
    if (m_pHoverTask != nullptr) {
        if (GetSafeHwnd() != nullptr)
            RedrawWindow(m_pHoverTask->m_rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        bAny = TRUE;
    }
    if (m_pHoverGroup != nullptr) {
        if (GetSafeHwnd() != nullptr)
            InvalidateRect(m_pHoverGroup->m_rect);
        bAny = TRUE;
    }
    bAny = bAny || m_pPressedTask != nullptr || m_pPressedGroup != nullptr;
    m_pHoverTask = m_pPressedTask = nullptr;
    m_pHoverGroup = m_pPressedGroup = nullptr;
    // The hand may still be showing from the item just dropped, so the arrow is set, but only if
    // something was hot or pressed.
    if (bAny && GetSafeHwnd() != nullptr)
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

BOOL CVizoTasksPane::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (!IsToolBoxMode()) {
        // The position is read from the system because this message carries none.
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        CVizoTasksPaneTask* t = TaskHitTest(pt);
        // A pressed task or caption keeps the hand even after the mouse has slid off it. Disabled
        // tasks do not get it.
        const BOOL bHand = (m_pPressedTask != nullptr && m_pPressedTask->m_bEnabled) ||
                           (t != nullptr && t->m_bEnabled && t->m_uiCommandID != 0) ||
                           (m_bGroupsCollapsible && (m_pPressedGroup != nullptr || GroupCaptionHitTest(pt) != nullptr));
        if (bHand && VIZOGetGlobalData().m_hcurHand != nullptr) {
            ::SetCursor(VIZOGetGlobalData().m_hcurHand);
            return TRUE;
        }
    }
    return CVizoDockingControlBar::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CVizoTasksPane::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (m_scroll.m_nLastRow > 0 && zDelta != 0) {
        const int nLines = CVizoTasksLayout::WheelLines(zDelta);
        // Goes row by row through ScrollTo, so each row is laid out and painted. A negative delta
        // moves down the list. Steps past the end change nothing.
        for (int i = 0; i < nLines; ++i)
            ScrollTo(m_scroll.m_nScrollPos + (zDelta <= 0 ? 1 : -1));
        return TRUE;
    }
    return CVizoDockingControlBar::OnMouseWheel(nFlags, zDelta, pt);
}

void CVizoTasksPane::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Codes up to SB_BOTTOM, which is 7, move the list. SB_ENDSCROLL is 8 and merely reports that
    // the user let go.
    if (nSBCode > 7)
        return;
    const int nOld = m_scroll.m_nScrollPos;
    if (!m_scroll.OnScrollCode(nSBCode, static_cast<int>(nPos)))
        return;
    (void)nOld;
    ClearHotAndPressed();
    // The bar is updated from m_scroll and not from pScrollBar, so OnGesturePan may pass null.
    if (m_pScrollBar != nullptr && m_pScrollBar->GetSafeHwnd() != nullptr)
        m_pScrollBar->SetScrollPos(m_scroll.m_nScrollPos, TRUE);
    RecalcPaneLayout(TRUE, TRUE);
}

void CVizoTasksPane::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerAutoScroll) {
        // The mouse can leave without a move message, so each tick looks up the real cursor
        // position.
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        // One row per tick while the cursor stays in the area. When the last row is reached the
        // layout empties that rectangle, the next tick misses it, and the timer is stopped below.
        if (m_rectScrollUp.PtInRect(pt) && m_nAutoScrollDir < 0) {
            ScrollTo(m_scroll.m_nScrollPos - 1);
        } else if (m_rectScrollDown.PtInRect(pt) && m_nAutoScrollDir > 0) {
            ScrollTo(m_scroll.m_nScrollPos + 1);
        } else {
            KillTimer(kTimerAutoScroll);
            m_nAutoScrollDir = 0;
            InvalidateRect(m_rectScrollUp);
            InvalidateRect(m_rectScrollDown);
            UpdateWindow();
            PlaceScrollButtons();
        }
    }
    CVizoDockingControlBar::OnTimer(nIDEvent);
}

// ---- caption buttons ----

void CVizoTasksPane::SetCaptionButtons()
{
    // The docking pane sets up its own buttons first; the navigation buttons are added behind
    // them.
    CVizoDockingControlBar::SetCaptionButtons();
    auto* pBack = new CVizoCaptionButton(kHitBack, TRUE);
    pBack->m_nIconID = CVizoMenuImages::IdArrowLeft;
    m_arrButtons.push_back(pBack);
    auto* pForward = new CVizoCaptionButton(kHitForward, TRUE);
    pForward->m_nIconID = CVizoMenuImages::IdArrowRight;
    m_arrButtons.push_back(pForward);
    // The pages drop from the same caption menu button as on the floating
    // frame when the menus are there to make one.
    const auto& hooks = CVizoTaskPaneMiniFrameWnd::s_captionMenuHooks;
    CVizoCaptionButton* pPages = hooks.pfnCreate != nullptr ? hooks.pfnCreate(kHitPagesMenu) : nullptr;
    // Taken when there is no hook or the hook returns null, so the pages button exists either way.
    if (pPages == nullptr)
        pPages = new CVizoCaptionButton(kHitPagesMenu, FALSE);
    pPages->m_nIconID = CVizoMenuImages::IdArrowDown;
    m_arrButtons.push_back(pPages);
}

LRESULT CVizoTasksPane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Tools 4, 5 and 6 of the caption's tooltip are the navigation buttons.
    if (message == WM_NOTIFY && lParam != 0) {
        auto* pNMH = reinterpret_cast<NMHDR*>(lParam);
        if (pNMH->code == TTN_GETDISPINFOW && GetToolTip() != nullptr &&
            pNMH->hwndFrom == GetToolTip()->GetSafeHwnd() && pNMH->idFrom >= 4 && pNMH->idFrom <= 6) {
            // Static because the tooltip reads the text after this call has returned; a local
            // string would be gone by then.
            static CString s_strTip;
            s_strTip = NavigationTip(static_cast<int>(pNMH->idFrom), FALSE);
            reinterpret_cast<NMTTDISPINFOW*>(pNMH)->lpszText = const_cast<LPTSTR>(static_cast<LPCTSTR>(s_strTip));
            return 0;
        }
    }
    return CVizoDockingControlBar::WindowProc(message, wParam, lParam);
}

void CVizoTasksPane::DrawCaption(CDC* pDC, CRect rectCaption)
{
    // The caption buttons are spare when there is just one page to show, or when the toolbar or
    // the tabs already offer the navigation.
    const BOOL bHide = GetPageCount() < 2 || m_bNavToolBar || m_bPageTabs;
    for (CVizoCaptionButton* p : m_arrButtons) {
        if (p == nullptr)
            continue;
        const UINT nHit = p->GetHit();
        if (nHit != kHitBack && nHit != kHitForward && nHit != kHitPagesMenu)
            continue;
        // The state is set right before the docking pane draws, so after a change in the history a
        // repaint of the caption is enough.
        p->m_bHidden = bHide;
        if (nHit == kHitBack)
            p->m_bEnabled = m_history.CanGoBack();
        else if (nHit == kHitForward)
            p->m_bEnabled = m_history.CanGoForward();
    }
    CVizoDockingControlBar::DrawCaption(pDC, rectCaption);
}

void CVizoTasksPane::OnCaptionButtonClick(UINT nHit)
{
    switch (nHit) {
    case kHitBack:
        NavigateBack();
        break;
    case kHitForward:
        NavigateForward();
        break;
    case kHitPagesMenu:
        for (CVizoCaptionButton* p : m_arrButtons)
            if (p != nullptr && p->GetHit() == kHitPagesMenu) {
                // While the menu is up, the flag makes both tracking overrides below do nothing,
                // so mouse movement does not disturb the buttons of the caption.
                m_bPagesMenuOpen = TRUE;
                ShowPagesMenu(p, this);
                m_bPagesMenuOpen = FALSE;
                break;
            }
        break;
    default:
        break;
    }
}

void CVizoTasksPane::TrackCaptionButtons(CPoint point)
{
    if (!m_bPagesMenuOpen)
        CVizoDockingControlBar::TrackCaptionButtons(point);
}

void CVizoTasksPane::StopCaptionButtonsTracking()
{
    if (!m_bPagesMenuOpen)
        CVizoDockingControlBar::StopCaptionButtonsTracking();
}

// ---- the geometry as text ----

std::string CVizoTasksPane::DumpLayout() const
{
    std::string out;
    char line[256];
    auto rect = [](const CRect& r) {
        char b[64];
        std::snprintf(b, sizeof(b), "(%ld,%ld,%ld,%ld)", static_cast<long>(r.left), static_cast<long>(r.top),
                      static_cast<long>(r.right), static_cast<long>(r.bottom));
        return std::string(b);
    };
    std::snprintf(line, sizeof(line), "area %s rows pos=%d last=%d visible=%d height=%d\n", rect(m_rectTasksArea).c_str(),
                  m_scroll.m_nScrollPos, m_scroll.m_nLastRow, m_scroll.m_nVisibleRows, m_scroll.m_nRowHeight);
    out += line;
    // An area that is not shown has an empty rectangle and gets no line.
    if (!m_rectScrollUp.IsRectEmpty())
        out += "scroll-up " + rect(m_rectScrollUp) + "\n";
    if (!m_rectScrollDown.IsRectEmpty())
        out += "scroll-down " + rect(m_rectScrollDown) + "\n";
    for (CVizoTasksPaneGroup* g : PageGroups(GetCurrentPage())) {
        // Names are appended as strings and not printed into the fixed buffer, so long ones are
        // not cut.
        out += "group \"" + std::string(CStringA(g->m_strName).GetString()) + "\" caption " + rect(g->m_rect) + " tasks " +
               rect(g->m_rectGroup) + (g->m_bIsCollapsed ? " collapsed" : "") + "\n";
        for (auto& t : g->m_lstTasks)
            out += "  task \"" + std::string(CStringA(t->m_strName).GetString()) + "\" " + rect(t->m_rect) + "\n";
    }
    return out;
}

// ---- page tabs ----

void CVizoTasksPane::RefreshPageTabs()
{
    if (m_pPageTabs != nullptr)
        m_pPageTabs->Refresh(this, m_bPageTabIcons);
}

LRESULT CVizoTasksPane::OnChangeActiveTab(WPARAM wParam, LPARAM lParam)
{
    // Other tab windows can send the same registered message, so the sender must be the pane's own
    // tabs. A negative index means no tab; otherwise tab n is page n.
    if (m_pPageTabs != nullptr && reinterpret_cast<CVizoBaseTabWnd*>(lParam) == static_cast<CVizoBaseTabWnd*>(m_pPageTabs.get()) && static_cast<int>(wParam) >= 0)
        ActivatePage(static_cast<int>(wParam));
    return 0;
}

LRESULT CVizoTasksPane::OnEraseChildControlBackground(WPARAM wParam, LPARAM lParam)
{
    // Answering the erase instead left the child's old pixels (the page
    // tabs kept the notch of the tab active before).
    auto hdc = reinterpret_cast<HDC>(wParam);
    auto hChild = reinterpret_cast<HWND>(lParam);
    // Only direct children are served, because the shift below is worked out from the pane's
    // client area.
    if (hdc == nullptr || hChild == nullptr || !::IsWindow(hChild) || ::GetParent(hChild) != GetSafeHwnd())
        return FALSE;
    CRect rectChild;
    ::GetWindowRect(hChild, &rectChild);
    ScreenToClient(&rectChild);
    CRect rectClient;
    GetClientRect(rectClient);
    // The origin is shifted by the child's place in the pane. For a child at (10, 30) the pane's
    // point (10, 30) falls on the child's (0, 0), so the fill continues the pane's background
    // without a seam. The old origin is put back afterwards.
    POINT ptOld{};
    ::GetWindowOrgEx(hdc, &ptOld);
    ::SetWindowOrgEx(hdc, ptOld.x + rectChild.left, ptOld.y + rectChild.top, nullptr);
    FillTasksBackground(CDC::FromHandle(hdc), rectClient);
    ::SetWindowOrgEx(hdc, ptOld.x, ptOld.y, nullptr);
    return TRUE;
}

// ---- scroll button windows ----

void CVizoTasksPane::SetScrollAreasInPane(BOOL bInPane)
{
    m_bScrollAreasInPane = bInPane;
    RecalcPaneLayout(TRUE, TRUE);
}

// Brings the two button windows in line with the scroll rectangles. They show only when the areas
// are windows of their own, scroll buttons are on and the rectangle is not empty.
void CVizoTasksPane::PlaceScrollButtons()
{
    const std::pair<CVizoTasksPaneScrollButton*, const CRect*> buttons[] = {{m_pBtnScrollUp.get(), &m_rectScrollUp},
                                                                           {m_pBtnScrollDown.get(), &m_rectScrollDown}};
    for (const auto& [pButton, pRect] : buttons) {
        if (pButton == nullptr || pButton->GetSafeHwnd() == nullptr)
            continue;
        if (m_bScrollAreasInPane || !m_bScrollButtons || pRect->IsRectEmpty()) {
            pButton->ShowWindow(SW_HIDE);
            continue;
        }
        // The sign of the scroll direction tells which of the two buttons is lit.
        pButton->m_bHighlighted = pButton == m_pBtnScrollUp.get() ? m_nAutoScrollDir < 0 : m_nAutoScrollDir > 0;
        ::SetWindowPos(pButton->GetSafeHwnd(), HWND_TOP, pRect->left, pRect->top, pRect->Width(), pRect->Height(),
                              SWP_NOACTIVATE | SWP_SHOWWINDOW);
        pButton->Invalidate();
    }
}

// ---- command states of the navigation ----

BOOL CVizoTasksPane::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Answers the state queries of the navigation and scroll buttons from the history and the
    // scroll position. TRUE ends the routing, so nobody further along overrides the state.
    if (nCode == CN_UPDATE_COMMAND_UI && pExtra != nullptr) {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        switch (nID) {
        case kCmdBack:
            pCmdUI->Enable(m_history.CanGoBack());
            return TRUE;
        case kCmdForward:
            pCmdUI->Enable(m_history.CanGoForward());
            return TRUE;
        case kCmdClose:
            pCmdUI->Enable(CanBeClosed());
            return TRUE;
        case kIdScrollUp:
            // With scroll buttons off the query still counts as answered, but the state is left as
            // it is.
            if (m_bScrollButtons)
                pCmdUI->Enable(m_scroll.m_nScrollPos > 0);
            return TRUE;
        case kIdScrollDown:
            if (m_bScrollButtons)
                pCmdUI->Enable(m_scroll.m_nLastRow > 0 && m_scroll.m_nScrollPos <= m_scroll.m_nLastRow - m_scroll.m_nVisibleRows);
            return TRUE;
        default:
            break;
        }
    }
    return CVizoDockingControlBar::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CVizoTasksPane::OnGetGestureConfig(WPARAM, LPARAM)
{
    return TRUE; // the pane keeps its own panning set-up
}
