// The popup menu's scrolling (buttons, scroll bar, wheel), its side area and
// its resizing by the user.
#include "VizoPopupMenu.h"

#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoPopupMenuBar.h"
#include "VizoScrollBar.h"
#include "VizoShadowWnd.h"
#include "VizoToolBar.h"
#include "VizoToolbarMenuButton.h"

#include "WinUser.h"

#include <algorithm>

namespace {

// In milliseconds, as SetTimer takes it. OnScrollTimer moves one row per tick while the pointer
// stays on a scroll button.
constexpr UINT kPopupScrollPeriod = 80;

// Posted by a size change: the scroll parts are laid out again once the
// layout that changed the size has placed the bar.
const UINT g_uiPopupAdjustScrollMsg = ::RegisterWindowMessageW(L"VIZOPOPUPMENU_ADJUSTSCROLL");

// The height of the resize bar: taller when it also sizes the width.
int PopupScrollResizeBarHeight(BOOL bBothDirections)
{
    return CVizoGlobalUtils::ScaleByDPI(bBothDirections ? 12 : 9);
}

} // namespace

// The registered message gets its number at run time, so it needs ON_REGISTERED_MESSAGE, and the
// variable holding the number must be set before the first message arrives.
BEGIN_MESSAGE_MAP(CVizoPopupMenu, CMiniFrameWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_VSCROLL()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_TIMER()
    ON_MESSAGE(WM_DESTROY, OnDestroyShadow)
    ON_REGISTERED_MESSAGE(g_uiPopupAdjustScrollMsg, OnAdjustScrollLater)
END_MESSAGE_MAP()

CVizoPopupMenu::ScrollBarSlot::~ScrollBarSlot()
{
    // The slot owns the scroll bar object. A popup that never created one holds null here, and
    // deleting null does nothing.
    delete m_pScrollBar;
}

int CVizoPopupMenu::GetScrollButtonHeight() const
{
    // The image with a border above and below it: a border of 2 and an image 9 high give 13.
    return 2 * GetBorderSize() + CVizoMenuImages::GetImageSize().cy;
}

void CVizoPopupMenu::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == VIZO_POPUP_SCROLL_TIMER) {
        OnScrollTimer();
        return;
    }
    CMiniFrameWnd::OnTimer(nIDEvent);
}

// ---------------------------------------------------------------- scrolling

BOOL CVizoPopupMenu::IsScrollUpAvailable()
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    // The offset counts rows, not pixels, and 0 means the first row is at the top.
    return pBar != nullptr && pBar->m_iOffset > 0;
}

// Tells whether rows remain below the visible part. With a visible scroll bar its range decides;
// otherwise the last button's position does, so LayoutButtons must have run for the current offset
// before the answer counts.
BOOL CVizoPopupMenu::IsScrollDnAvailable()
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    if (pBar == nullptr)
        return FALSE;
    CVizoScrollBar* pScrollBar = m_scrollBar.m_pScrollBar;
    if (pScrollBar != nullptr && pScrollBar->GetSafeHwnd() != nullptr && pScrollBar->IsWindowVisible()) {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE;
        pScrollBar->GetScrollInfo(&si);
        return pBar->m_iOffset < si.nMax;
    }
    const int nCount = pBar->GetCount();
    if (nCount == 0 || pBar->GetSafeHwnd() == nullptr)
        return FALSE;
    CVizoToolbarButton* pLast = pBar->GetButton(nCount - 1);
    if (pLast == nullptr)
        return FALSE;
    CRect rectClient;
    pBar->GetClientRect(&rectClient);
    return pLast->GetRect().bottom > rectClient.bottom;
}

// Returns the client rectangle left for the menu bar and its scroll parts, after the shadow,
// border, side area, tear-off caption and resize bar are taken off. With a 200 by 300 client, a
// shadow of 4, a border of 2 and a side area of 20 on the left, it runs from 22 to 194 across and
// from 2 to 294 down.
CRect CVizoPopupMenu::GetScrollInnerRect()
{
    CRect rect;
    GetClientRect(&rect);
    // The shadow strip lies inside the client area, at the right and bottom, so it is cut off
    // before the border is measured.
    if (!CVizoToolbarState::IsCustomizing()) {
        rect.right -= m_nShadowDepth;
        rect.bottom -= m_nShadowDepth;
    }
    const int nBorder = GetBorderSize();
    rect.DeflateRect(nBorder, nBorder);
    // Side 0 is left, 1 right, 2 top, and any other value bottom. OnPopupSizeChanged and HitTest
    // read the value the same way.
    switch (m_nSideAreaSide) {
    case 0:
        rect.left += m_nSideAreaSize;
        break;
    case 1:
        rect.right -= m_nSideAreaSize;
        break;
    case 2:
        rect.top += m_nSideAreaSize;
        break;
    default:
        rect.bottom -= m_nSideAreaSize;
        break;
    }
    rect.top += m_rectTearOffCaption.Height();
    if (!m_rectResize.IsRectEmpty()) {
        if (m_bResizeBarOnTop)
            rect.top += m_rectResize.Height();
        else
            rect.bottom -= m_rectResize.Height();
    }
    return rect;
}

// Places the scroll buttons and fits the menu bar between them. The result tells whether a button
// appeared, vanished or moved, not whether the bar was resized. Callers that change the offset
// must lay out the buttons first, because the test for scrolling down reads the last button's
// position.
BOOL CVizoPopupMenu::AdjustScroll(BOOL bForceMenuBarResize)
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    if (GetSafeHwnd() == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return FALSE;

    CRect rectInner = GetScrollInnerRect();
    const CRect rectUpOld = m_rectScrollUp;
    const CRect rectDnOld = m_rectScrollDn;
    // Both are emptied before the tests below, so a button that is no longer needed has no area
    // left to hit or to start scrolling from.
    m_rectScrollUp.SetRectEmpty();
    m_rectScrollDn.SetRectEmpty();
    UINT uiSWPFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    const int nBorder = GetBorderSize();

    if (m_bScrollable) {
        if (m_bScrollBarMode) {
            // The scroll bar replaces the buttons: its strip is kept free here and filled by
            // UpdateScrollBar.
            rectInner.right -= ::GetSystemMetrics(SM_CXVSCROLL);
        } else {
            // With an inner top of 2, a border of 2 and a button height of 13, the up button
            // covers 4 to 17 and the bar starts at 17.
            if (IsScrollUpAvailable()) {
                m_rectScrollUp = rectInner;
                m_rectScrollUp.top += nBorder;
                m_rectScrollUp.bottom = m_rectScrollUp.top + GetScrollButtonHeight();
                rectInner.top += GetScrollButtonHeight() + nBorder;
            }
            // This is tested against the bar's client area as it stands before the move below.
            // With an inner bottom of 294, the same border and height, the button covers 281 to
            // 294 and the bar ends at 279.
            if (IsScrollDnAvailable()) {
                m_rectScrollDn = rectInner;
                m_rectScrollDn.top = m_rectScrollDn.bottom - GetScrollButtonHeight();
                rectInner.bottom -= GetScrollButtonHeight() + nBorder;
            }
        }
    } else if (!m_bAnimationDone) {
        uiSWPFlags |= SWP_NOREDRAW;
        KillTimer(VIZO_POPUP_SCROLL_TIMER);
        m_iScrollMode = 0;
    }

    // Unchanged buttons leave the bar's place as it was, so an ordinary scroll step just lays the
    // bar out again. A size change has to force the move, since the room can change while both
    // buttons stay empty.
    if (!bForceMenuBarResize && rectUpOld == m_rectScrollUp && rectDnOld == m_rectScrollDn) {
        pBar->AdjustBarLayout();
    } else {
        if (rectInner.Width() < pBar->m_nMinWidth && pBar->m_arColumns.size() == 1) {
            // One column wider than the room: the column follows the popup.
            pBar->m_arColumns.clear();
            pBar->m_nMinWidth =
                rectInner.Width() + (m_bScrollable && m_bScrollBarMode ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
        }
        pBar->SetWindowPos(nullptr, rectInner.left, rectInner.top, rectInner.Width(), rectInner.Height(),
                           uiSWPFlags);
        // UpdateScrollBar and OnVScroll work out the scroll range from this height, so
        // AdjustScroll has to run before them when the size changes.
        m_nMenuBarHeight = rectInner.Height();
    }

    BOOL bChanged = FALSE;
    // The old and the new place are both repainted; without the old one a vanished button would
    // stay on the screen.
    if (rectUpOld != m_rectScrollUp) {
        InvalidateRect(rectUpOld);
        InvalidateRect(m_rectScrollUp);
        bChanged = TRUE;
    }
    if (rectDnOld != m_rectScrollDn) {
        InvalidateRect(rectDnOld);
        InvalidateRect(m_rectScrollDn);
        bChanged = TRUE;
    }
    if (bChanged)
        UpdateWindow();
    return bChanged;
}

// Creates or moves the scroll bar in the strip that AdjustScroll left free, then sets its range in
// rows. It does nothing for a popup that scrolls with buttons.
void CVizoPopupMenu::UpdateScrollBar()
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    if (!m_bScrollBarMode || !m_bScrollable || GetSafeHwnd() == nullptr || pBar == nullptr)
        return;
    const CRect rectInner = GetScrollInnerRect();
    const int cxScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    const CRect rectScroll(rectInner.right - cxScroll, rectInner.top, rectInner.right, rectInner.bottom);

    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    if (m_scrollBar.m_pScrollBar == nullptr)
        m_scrollBar.m_pScrollBar = new CVizoScrollBar;
    CVizoScrollBar* pScrollBar = m_scrollBar.m_pScrollBar;
    if (pScrollBar->GetSafeHwnd() != nullptr) {
        pScrollBar->SetWindowPos(nullptr, rectScroll.left, rectScroll.top, rectScroll.Width(), rectScroll.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
        // This fills in the current values. The mask is narrowed to range and page before they are
        // written back, so the thumb position is not set from here.
        si.fMask = SIF_ALL;
        pScrollBar->GetScrollInfo(&si);
    } else if (!pScrollBar->Create(WS_CHILD | WS_VISIBLE | SBS_VERT, rectScroll, this, 1)) {
        // The object stays in the slot without a window, and the next call tries to create the
        // window again. Users of the slot therefore test the handle as well as the pointer.
        return;
    }

    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    const int nRowHeight = pBar->GetRowHeight();
    const int nCount = pBar->GetRowCount();
    if (nCount > 0 && nRowHeight >= 1) {
        // The largest position is nMax + 1 - nPage, so a page of 1 lets the thumb reach nMax
        // itself.
        si.nPage = 1;
        // The extra 1 makes room for a partly visible row. For 30 rows of 20 and a bar 205 high,
        // 395 / 20 gives 19, so nMax is 20; the last 10 rows then fit into the bar.
        si.nMax = (nRowHeight * nCount - m_nMenuBarHeight) / nRowHeight + 1;
        pBar->m_nPageSize = m_nMenuBarHeight / nRowHeight;
    } else {
        si.nMax = 0;
        si.nPage = 0;
        pBar->m_nPageSize = 0;
    }
    pScrollBar->SetScrollInfo(&si, TRUE);
    pScrollBar->EnableScrollBar(si.nMax > 0 ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
    pScrollBar->EnableWindow();
}

void CVizoPopupMenu::OnMouseMove(UINT nFlags, CPoint point)
{
    // While the tear-off caption is held down, moves inside it are swallowed. Leaving it starts
    // the tear-off, with the capture released and the flag cleared first so that a further move
    // cannot start it twice.
    if (m_bTearOffPressed) {
        if (!m_rectTearOffCaption.PtInRect(point)) {
            ReleaseCapture();
            m_bTearOffPressed = FALSE;
            TearOff(point.x, point.y);
        }
        return;
    }
    // The mode is 0 when idle, -1 for up and 1 for down. The timer is started from idle only,
    // because setting it again on each move would keep putting off the next step.
    if (m_bScrollable && m_iScrollMode == 0) {
        if (m_rectScrollUp.PtInRect(point) && IsScrollUpAvailable()) {
            m_iScrollMode = -1;
            InvalidateRect(m_rectScrollUp);
        } else if (m_rectScrollDn.PtInRect(point) && IsScrollDnAvailable()) {
            m_iScrollMode = 1;
            InvalidateRect(m_rectScrollDn);
        }
        if (m_iScrollMode != 0)
            SetTimer(VIZO_POPUP_SCROLL_TIMER, kPopupScrollPeriod, nullptr);
    }
    CMiniFrameWnd::OnMouseMove(nFlags, point);
}

// Scrolls one row per tick for as long as the pointer stays on the button that started it, and
// otherwise stops the timer. There is no clamp on the offset: AdjustScroll empties a button's
// rectangle once its end is reached, so the next tick finds nothing under the pointer and stops.
void CVizoPopupMenu::OnScrollTimer()
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    if (pBar == nullptr || GetSafeHwnd() == nullptr)
        return;
    // The position is read afresh, because the pointer may have left the popup without another
    // mouse move reaching it.
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    // The rows are about to move under the pointer, so the highlighted button is made to drop its
    // state first.
    if (CVizoToolbarButton* pHot = pBar->GetHighlightedButton())
        pHot->OnCancelMode();

    // The button under the pointer must match the mode. Sliding straight from one button to the
    // other ends this run, and the next mouse move starts the new direction.
    int nStep = 0;
    if (m_rectScrollUp.PtInRect(pt) && m_iScrollMode == -1)
        nStep = -1;
    else if (m_rectScrollDn.PtInRect(pt) && m_iScrollMode == 1)
        nStep = 1;
    if (nStep != 0) {
        pBar->m_iOffset += nStep;
        // The buttons must be placed for the new offset before AdjustScroll looks at the last one.
        pBar->LayoutButtons();
        AdjustScroll(FALSE);
        return;
    }
    KillTimer(VIZO_POPUP_SCROLL_TIMER);
    m_iScrollMode = 0;
    InvalidateRect(m_rectScrollDn);
    InvalidateRect(m_rectScrollUp);
}

BOOL CVizoPopupMenu::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    // Only the popup with the input scrolls; the wheel never reaches others.
    if (GetSafeActivePopupMenu() != this || !m_bScrollable || pBar == nullptr)
        return TRUE;
    // A delta that normalizes to 0 still gives one step, and each step is one row. The sign of
    // zDelta, not of the normalized value, picks the direction.
    const int nSteps = std::max(1, std::abs(CVizoGlobalUtils::NormalizeWheelDelta(zDelta, TRUE)));
    // OnVScroll takes a null pointer as its own request only when the popup has no scroll bar
    // window, so the pointer passed must agree with that.
    CScrollBar* pScrollBar = m_scrollBar.m_pScrollBar != nullptr && m_scrollBar.m_pScrollBar->GetSafeHwnd() != nullptr
                                 ? m_scrollBar.m_pScrollBar
                                 : nullptr;
    BOOL bAllScrolled = TRUE;
    // The ends are tested before each step, since the step before may have reached the last row.
    for (int i = 0; i < nSteps; ++i) {
        if (zDelta < 0) {
            if (!IsScrollDnAvailable()) {
                bAllScrolled = FALSE;
                break;
            }
            OnVScroll(SB_LINEDOWN, 0, pScrollBar);
        } else {
            if (!IsScrollUpAvailable()) {
                bAllScrolled = FALSE;
                break;
            }
            OnVScroll(SB_LINEUP, 0, pScrollBar);
        }
    }
    if (bAllScrolled && pBar->GetSafeHwnd() != nullptr)
        pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return TRUE;
}

// The one place where scroll bar messages, wheel steps and the resize loop change the offset. The
// wanted row is clamped, stored and laid out, then the thumb and the scroll buttons follow.
void CVizoPopupMenu::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    CVizoScrollBar* pOwnScrollBar = m_scrollBar.m_pScrollBar;
    const HWND hOwnScrollBar = pOwnScrollBar != nullptr ? pOwnScrollBar->GetSafeHwnd() : nullptr;
    // A message counts as the popup's own if it comes from its scroll bar, or if it names none and
    // the popup has no scroll bar window. Others go to the base class.
    const BOOL bOwn = pScrollBar != nullptr ? (hOwnScrollBar != nullptr && pScrollBar->GetSafeHwnd() == hOwnScrollBar)
                                            : hOwnScrollBar == nullptr;
    if (!bOwn || pBar == nullptr) {
        CMiniFrameWnd::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    if (hOwnScrollBar != nullptr)
        pOwnScrollBar->GetScrollInfo(&si);

    const int nRowHeight = pBar->GetRowHeight();
    const int nCount = pBar->GetRowCount();
    // Without a scroll bar si stays zero and the range is computed as in UpdateScrollBar. Both
    // ways agree: with nMax 20 and a page of 1 the limit is 20 + 1 - 1 = 20.
    int nMaxPos = 0;
    if (si.nMax != 0)
        nMaxPos = si.nMax + 1 - static_cast<int>(si.nPage);
    else if (nCount > 0 && nRowHeight > 0)
        nMaxPos = (nRowHeight * nCount - m_nMenuBarHeight) / nRowHeight + 1;
    // Few rows in a tall bar give a negative value: 3 rows of 20 in a height of 100 give -40 / 20
    // + 1 = -1. The clamp below needs an upper limit no lower than 0.
    nMaxPos = std::max(nMaxPos, 0);

    const int nOld = pBar->m_iOffset;
    int nRow = nOld;
    const int nPage = static_cast<int>(si.nPage);
    switch (nSBCode) {
    case SB_LINEUP:
        --nRow;
        break;
    case SB_LINEDOWN:
        ++nRow;
        break;
    case SB_PAGEUP:
        nRow -= nPage;
        break;
    case SB_PAGEDOWN:
        nRow += nPage;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        nRow = static_cast<int>(nPos);
        break;
    case SB_TOP:
        nRow = 0;
        break;
    case SB_BOTTOM:
        nRow = nMaxPos;
        break;
    // Codes such as SB_ENDSCROLL carry no new position.
    default:
        return;
    }
    nRow = std::clamp(nRow, 0, nMaxPos);
    if (nRow == nOld)
        return;
    pBar->m_iOffset = nRow;
    pBar->LayoutButtons();
    if (hOwnScrollBar != nullptr)
        pOwnScrollBar->SetScrollPos(nRow);
    AdjustScroll(FALSE);
}

void CVizoPopupMenu::OnPopupSizeChanged()
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    if (pBar == nullptr)
        return;
    // The bar drops any pressed or tracking state before its buttons move under the user's drag.
    if (m_bResizing && pBar->GetSafeHwnd() != nullptr)
        pBar->SendMessage(WM_CANCELMODE);
    if (pBar->GetSafeHwnd() != nullptr) {
        // This order matters: AdjustScroll sets the bar height from which UpdateScrollBar computes
        // the range.
        AdjustScroll(TRUE);
        UpdateScrollBar();
        // The placement that sized the popup may place the bar again after
        // this; a scrolling popup checks its buttons once that is done.
        if (m_bScrollable && !m_bAdjustScrollPosted && PostMessage(g_uiPopupAdjustScrollMsg))
            m_bAdjustScrollPosted = TRUE;
    }
    if (m_nSideAreaSize > 0) {
        CRect rect;
        GetClientRect(&rect);
        // The band takes in the border next to the side area: a size of 20 and a border of 2
        // repaint 22.
        const int nBand = m_nSideAreaSize + GetBorderSize();
        switch (m_nSideAreaSide) {
        case 0:
            rect.right = rect.left + nBand;
            break;
        case 1:
            rect.left = rect.right - nBand;
            break;
        case 2:
            rect.bottom = rect.top + nBand;
            break;
        default:
            rect.top = rect.bottom - nBand;
            break;
        }
        InvalidateRect(rect);
        UpdateWindow();
    }
}

LRESULT CVizoPopupMenu::OnAdjustScrollLater(WPARAM, LPARAM)
{
    // Cleared before the layout, so that a size change caused by it can post the message again.
    m_bAdjustScrollPosted = FALSE;
    if (m_bScrollable && !m_bResizing) {
        AdjustScroll(TRUE);
        UpdateScrollBar();
    }
    return 0;
}

// ---------------------------------------------------------------- hit test and side area

int CVizoPopupMenu::HitTest(CPoint ptScreen)
{
    if (HasOpenChildDropDown())
        return MENU;
    if (GetSafeHwnd() == nullptr)
        return OUTSIDE;
    CRect rectClient;
    GetClientRect(&rectClient);
    ClientToScreen(&rectClient);
    // In a mirrored window the conversion can swap left and right, and PtInRect finds nothing in a
    // rectangle whose edges are reversed.
    rectClient.NormalizeRect();
    if (!rectClient.PtInRect(ptScreen))
        return OUTSIDE;
    if (m_nSideAreaSize > 0) {
        CRect rectSide = rectClient;
        switch (m_nSideAreaSide) {
        case 0:
            rectSide.right = rectSide.left + m_nSideAreaSize;
            break;
        case 1:
            rectSide.left = rectSide.right - m_nSideAreaSize;
            break;
        case 2:
            rectSide.bottom = rectSide.top + m_nSideAreaSize;
            break;
        default:
            rectSide.top = rectSide.bottom - m_nSideAreaSize;
            break;
        }
        if (rectSide.PtInRect(ptScreen))
            return LOGO;
    }
    if (m_nShadowDepth > 0 && ptScreen.x >= rectClient.right - m_nShadowDepth)
        return SHADOW_RIGHT;
    if (m_nShadowDepth > 0 && ptScreen.y >= rectClient.bottom - m_nShadowDepth)
        return SHADOW_BOTTOM;
    if (!m_rectTearOffCaption.IsRectEmpty()) {
        // The caption rectangle is kept in client coordinates, unlike the rectangles tested above.
        CPoint ptClient = ptScreen;
        ScreenToClient(&ptClient);
        if (m_rectTearOffCaption.PtInRect(ptClient))
            return TEAROFF_CAPTION;
    }
    return MENU;
}

void CVizoPopupMenu::SetSideArea(int nSize, int nSide, BOOL bSeparator)
{
    m_nSideAreaSize = nSize;
    m_nSideAreaSide = nSide;
    // The separator is kept for a side area at the top or bottom and dropped for one at the left
    // or right.
    m_bSideAreaSeparator = (nSide == 2 || nSide == 3) ? bSeparator : FALSE;
    if (CVizoPopupMenuBar* pBar = GetMenuBar())
        pBar->m_nThemeHint = m_bSideAreaSeparator;
    RecalcLayout(TRUE);
}

BOOL CVizoPopupMenu::DrawSideArea(CDC* pDC, const CRect& rect)
{
    CWnd* pTopFrame = GetTopFrame();
    if (pTopFrame == nullptr || pTopFrame->GetSafeHwnd() == nullptr)
        return FALSE;
    if (s_frameHooks.pfnDrawSideArea != nullptr)
        s_frameHooks.pfnDrawSideArea(pTopFrame, pDC, this, rect);
    // The result tells whether there is a live top frame, not whether a hook drew anything.
    return TRUE;
}

// ---------------------------------------------------------------- resizing

void CVizoPopupMenu::EnableResize(int nMinHeight)
{
    // A minimum width of 0 marks a popup whose height alone can be sized; OnNcHitTest and
    // TrackResize both test for it.
    m_sizeMinResize = CSize(0, nMinHeight);
    m_bResizable = nMinHeight > 0;
}

void CVizoPopupMenu::EnableResizeWithMinSize(int nMinWidth, int nMinHeight)
{
    m_bResizable = nMinWidth != 0 || nMinHeight != 0;
    // The minimum covers the resize bar as well. If scaling leaves the values as they are, 150 by
    // 100 becomes 150 by 112, and a width of 0 adds 9 instead of 12.
    m_sizeMinResize = CSize(nMinWidth, nMinHeight + PopupScrollResizeBarHeight(nMinWidth > 0));
}

CVizoPopupMenuBar* CVizoPopupMenu::RelayoutItems()
{
    CVizoPopupMenuBar* pBar = GetMenuBar();
    if (pBar == nullptr)
        return nullptr;
    // The flag is restored rather than cleared, so a call made during TrackResize does not end the
    // resizing state. While it is set, OnAdjustScrollLater leaves the layout alone.
    const BOOL bWasResizing = m_bResizing;
    m_bResizing = TRUE;
    if (pBar->GetSafeHwnd() != nullptr)
        pBar->LayoutButtons();
    if (GetSafeHwnd() != nullptr) {
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
        RefreshUnderlyingWindow();
    }
    m_bResizing = bWasResizing;
    return pBar;
}

// Reports parts of the client area as window edges, so that Windows shows the sizing cursors and
// sends the press to OnNcLButtonDown. When the width can be sized too, just the corner does this
// and the rest of the bar goes to the base class.
LRESULT CVizoPopupMenu::OnNcHitTest(CPoint point)
{
    if (!m_rectResize.IsRectEmpty() && GetSafeHwnd() != nullptr) {
        CPoint ptClient = point;
        ScreenToClient(&ptClient);
        if (m_rectResize.PtInRect(ptClient)) {
            const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
            if (m_sizeMinResize.cx <= 0)
                return m_bResizeBarOnTop ? HTTOP : HTBOTTOM;
            // The square at the bar's far end sizes both ways.
            CRect rectCorner = m_rectResize;
            // The corner is as wide as the bar is high: a bar from 2 to 194 with a height of 12
            // gives 182 to 194. In a mirrored window the client's right end is on the screen's
            // left, hence the left-hand codes.
            rectCorner.left = rectCorner.right - m_rectResize.Height();
            if (rectCorner.PtInRect(ptClient)) {
                if (m_bResizeBarOnTop)
                    return bRTL ? HTTOPLEFT : HTTOPRIGHT;
                return bRTL ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
            }
        }
    }
    return CMiniFrameWnd::OnNcHitTest(point);
}

void CVizoPopupMenu::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // The three top codes follow one another, and so do the three bottom ones, so each range
    // covers the edge and both its corners.
    const BOOL bTopCode = nHitTest >= HTTOP && nHitTest <= HTTOPRIGHT;
    const BOOL bBottomCode = nHitTest >= HTBOTTOM && nHitTest <= HTBOTTOMRIGHT;
    if (!m_rectResize.IsRectEmpty() && (m_bResizeBarOnTop ? bTopCode : bBottomCode)) {
        TrackResize();
        return;
    }
    CMiniFrameWnd::OnNcLButtonDown(nHitTest, point);
}

// Runs its own message loop from the press until the button is released, the capture is lost or a
// quit message arrives. The result is TRUE only for a release, whether or not the size changed.
BOOL CVizoPopupMenu::TrackResize()
{
    MSG msg;
    // Waiting paints are carried out first, so the drag starts from a fully drawn popup.
    while (::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        ::DispatchMessageW(&msg);
    const HWND hWnd = GetSafeHwnd();
    CVizoPopupMenuBar* pBar = GetMenuBar();
    if (hWnd == nullptr || pBar == nullptr)
        return FALSE;
    const HWND hCapture = ::GetCapture();
    // Another window is already tracking the mouse, and its capture is left to it.
    if (hCapture != nullptr && hCapture != hWnd)
        return FALSE;

    SetCapture();
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    m_bResizing = TRUE;
    const int nSavedShadow = m_nShadowDepth;
    // The popup is laid out without a shadow during the drag. The saved depth is needed for the
    // width below and is put back at the end.
    m_nShadowDepth = 0;
    if (m_pWndShadow != nullptr && m_pWndShadow->GetSafeHwnd() != nullptr)
        m_pWndShadow->ShowWindow(SW_HIDE);

    const int nBorder = GetBorderSize();
    const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    BOOL bMoved = FALSE;
    BOOL bReleased = FALSE;
    // A dispatched message may destroy the popup or move the capture, so both are tested on each
    // turn, through the local handle rather than a member.
    while (::IsWindow(hWnd) && ::GetCapture() == hWnd) {
        // The quit message is posted again so that the outer message loop sees it too.
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_LBUTTONUP) {
            bReleased = TRUE;
            break;
        }
        if (msg.message != WM_MOUSEMOVE) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            continue;
        }
        // These macros keep the sign, which matters for points left of or above the window that
        // got the message.
        CPoint pt(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
        ::ClientToScreen(msg.hwnd, &pt);
        // Both distances run from the edge that stays fixed. With a bottom bar and a window top of
        // 100, a pointer at 450 gives a height of 350; at 180 it gives 80, which a minimum of 112
        // raises to 112.
        const int dx = bRTL ? rectWindow.right - pt.x : pt.x - rectWindow.left;
        const int dy = std::max(m_bResizeBarOnTop ? rectWindow.bottom - pt.y : pt.y - rectWindow.top,
                                static_cast<int>(m_sizeMinResize.cy));
        // With dx 200, a border of 2 and a shadow of 4 the width is 208. When the width cannot be
        // sized, it stays the starting width less the shadow.
        const int cx = m_sizeMinResize.cx > 0 ? std::max(static_cast<int>(m_sizeMinResize.cx), dx + 2 * nBorder + nSavedShadow)
                                               : rectWindow.Width() - nSavedShadow;
        const CSize sizeNew(cx, dy);
        // The first move is always laid out, since m_sizeUser may hold the size from an earlier
        // drag; later moves that change nothing are skipped.
        if (bMoved && sizeNew == m_sizeUser)
            continue;
        m_sizeUser = sizeNew;
        // With the bar on top the popup's upper edge follows the pointer. For a pointer at 300, a
        // bar 12 high and a border of 2, it goes to 285. At the minimum height the location stays
        // as it is.
        if (m_bResizeBarOnTop && dy > m_sizeMinResize.cy)
            m_ptLocation.y = pt.y + m_rectResize.top - m_rectResize.bottom - nBorder - 1;
        RecalcLayout(TRUE);
        pBar->LayoutButtons();
        // The layout can leave the thumb and the bar's offset apart. Sending the thumb's own
        // position through OnVScroll brings the rows back in line with it, and does nothing if
        // they already agree.
        if (CVizoScrollBar* pScrollBar = GetScrollBarCtrl(); pScrollBar != nullptr && pScrollBar->GetSafeHwnd() != nullptr)
            SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, pScrollBar->GetScrollPos()),
                        reinterpret_cast<LPARAM>(pScrollBar->GetSafeHwnd()));
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
        RefreshUnderlyingWindow();
        m_bWasResized = TRUE;
        bMoved = TRUE;
    }

    if (::IsWindow(hWnd)) {
        // The drawn shadow comes back however the loop ended (a lost
        // capture or a quit message too), or the popup keeps none.
        m_nShadowDepth = nSavedShadow;
        if (bMoved) {
            // The old pictures of the screen under the shadow fit the old size, so they are
            // released before new ones are taken.
            ReleaseShadowBitmaps();
            // The strips the popup grows back over show what lies there now.
            CRect rectUnder;
            GetWindowRect(&rectUnder);
            // The window has no shadow strip at this point, so its rectangle is widened by the
            // shadow depth to cover the place the shadow will take.
            rectUnder.InflateRect(nSavedShadow, nSavedShadow);
            KeepScreenUnderShadow(rectUnder);
            // This layout runs with the shadow depth restored, so the popup gets its shadow strip
            // back.
            RecalcLayout(TRUE);
            RefreshUnderlyingWindow();
            if (m_pWndShadow != nullptr && m_pWndShadow->GetSafeHwnd() != nullptr)
                m_pWndShadow->Reposition();
            ShowWindow(SW_SHOWNOACTIVATE);
        } else if (m_pWndShadow != nullptr && m_pWndShadow->GetSafeHwnd() != nullptr) {
            m_pWndShadow->Reposition();
        }
        // After a release or a quit message the capture is still held here; if it was lost, it
        // belongs to another window and is left alone.
        if (::GetCapture() == hWnd)
            ::ReleaseCapture();
        // Cleared last, so the final layout above still counts as resizing. A posted scroll
        // adjustment that is handled after this takes effect again.
        m_bResizing = FALSE;
        }
    return bReleased;
}
