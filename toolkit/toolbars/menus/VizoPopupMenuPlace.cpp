// Where a popup menu opens and how large it is, its opening animation, and
// the frame parts it paints round its bar.
#include "VizoPopupMenu.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoShadowWnd.h"
#include "VizoToolbarMenuButton.h"
#include "VizoToolbarServices.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "Kernel.h"
#include "WindowSystem.h"

#include <algorithm>
#include <cmath>

namespace {

// Asks the monitor nearest to the point for its work area, so a popup opened on a second screen is
// kept inside that screen. Without monitor data it falls back to the primary work area.
RECT PlaceWorkAreaAt(POINT pt)
{
    // The full primary screen stays as the answer if both queries below fail, so the caller never
    // gets an empty rectangle from a failed call.
    RECT work{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (HMONITOR hMonitor = ::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST);
        hMonitor != nullptr && ::GetMonitorInfoW(hMonitor, &mi))
        work = mi.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// The menu bar the parent button sits on, when it is one.
CVizoMenuBar* PlaceParentMenuBar(const CVizoToolbarMenuButton* pButton)
{
    CWnd* pWnd = pButton != nullptr ? pButton->GetParentWnd() : nullptr;
    return pWnd != nullptr ? DYNAMIC_DOWNCAST(CVizoMenuBar, pWnd) : nullptr;
}

// The bar's size as the popup lays it out.
CSize PlaceBarSize(CVizoPopupMenuBar* pBar)
{
    return pBar->GetExtraSize(TRUE);
}

int PlaceBarColumnWidth(CVizoPopupMenuBar* pBar)
{
    // StartAnimation and OnAnimationStep use this width as the horizontal step of the unfold: one
    // button in a cell grid, else one column.
    return pBar->IsCellGrid() ? pBar->m_sizeButton.cx : pBar->GetColumnWidth();
}

// The bar's least width (not positive: none).
int PlaceBarMinWidth(CVizoPopupMenuBar* pBar)
{
    return pBar->m_nMinWidth;
}

// Where the button sits on a floating menu bar's rows (2 above, 3 and 4
// beside); -1 when the bar does not say.
int PlaceButtonRowPosition(CVizoMenuBar*, CVizoToolbarMenuButton*)
{
    return -1;
}

// The monotonic clock in milliseconds: the animation advances with the wall
// clock, never with processor time.
std::uint64_t PlaceClockMs()
{
    return PlatformGetClock();
}

// A 32-bit top-down picture of the popup's size for the animation.
HBITMAP PlaceMakeDib(HDC hdc, int cx, int cy, COLORREF** ppBits)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = cx;
    // A positive height makes GDI store the bottom row first. The fade walks its three pictures
    // with one index, so the row order does not matter there as long as all three are made by this
    // function.
    bi.bmiHeader.biHeight = cy;
    bi.bmiHeader.biPlanes = 1;
    // With 32 bits a pixel fills exactly one COLORREF and the rows need no padding, so the fade
    // can treat the picture as one run of cx * cy values.
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    // The bits belong to the bitmap and die with it. On failure both the handle and *ppBits come
    // back null.
    HBITMAP hBmp = ::CreateDIBSection(hdc, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    *ppBits = hBmp != nullptr ? static_cast<COLORREF*>(pBits) : nullptr;
    return hBmp;
}

} // namespace

// ---------------------------------------------------------------- placement

void CVizoPopupMenu::RecalcLayout(BOOL)
{
    // Works in numbered steps: the size is built up first, then the position is corrected against
    // the work area, and the window and bar are moved last. Later steps rely on the size being
    // complete, so a new strip must be added to size.cy or size.cx before step 10.
    CVizoPopupMenuBar* pBar = GetMenuBar();
    if (GetSafeHwnd() == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr || m_bInRecalcLayout)
        return;
    // Moving the window and laying out the bar can lead back here through VIZOPopupRecalcLayout.
    // The flag turns such a nested call into a no-op. It is cleared on the last line, so a return
    // added in between would block every later layout.
    m_bInRecalcLayout = TRUE;
    const int nBarMinWidth = PlaceBarMinWidth(pBar);
    const BOOL bCustomizing = CVizoToolbarState::IsCustomizing();

    // 1.-2.
    RECT work = PlaceWorkAreaAt(POINT{m_ptLocation.x, m_ptLocation.y});
    work.top += m_nWorkAreaTopOffset;
    const int B = GetBorderSize();
    const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // In a mirrored popup x is the right edge, not the left one. The window is therefore placed at
    // x - size.cx in step 17, and the tests against the work area swap sides.
    int x = m_ptLocation.x, y = m_ptLocation.y;

    // 3.
    const int nResizeBar = m_rectResize.Height();
    if (m_bResizing) {
        // The popup keeps its anchored corner while the user drags, so the size is cut to the room
        // left beyond it. With work.right 1920, x 1700 and a border of 2, the width may reach 216.
        m_sizeUser.cx = std::min<int>(m_sizeUser.cx, bRTL ? x - 2 * B - work.left : work.right - 2 * B - x);
        m_sizeUser.cy = std::min<int>(m_sizeUser.cy, work.bottom - y - 2 * B - nResizeBar);
    }
    // 4.
    if (m_bKeepInsideWorkArea) {
        // Only the starting point is brought inside here. Whether the whole popup fits is tested
        // in steps 12 to 14, once its size is known. With a parent button y is left as it is.
        x = std::clamp<int>(x, work.left, work.right);
        if (m_pParentButton == nullptr)
            y = std::clamp<int>(y, work.top, work.bottom);
    }
    // 5.
    CSize size;
    // Remembers that the scroll bar's width is already in size.cx, so step 15 does not add it a
    // second time.
    BOOL bScrollBarAdded = FALSE;
    if (m_bResizing || m_bWasResized) {
        // A size chosen by the user is taken as it stands, without adding borders or a scroll bar.
        size = m_sizeUser;
    } else {
        size = PlaceBarSize(pBar);
        size.cy += 2 * B;
        if (size.cx > nBarMinWidth) {
            size.cx += 2 * B;
            if (m_bScrollable && m_bScrollBarMode) {
                const int cxScroll = ::GetSystemMetrics(SM_CXVSCROLL);
                size.cx += cxScroll;
                if (!m_rectResize.IsRectEmpty())
                    m_rectResize.right += cxScroll;
                bScrollBarAdded = TRUE;
            }
        }
    }
    if (m_nSideAreaSize > 0) {
        // Sides 0 and 1 (left and right) widen the popup, the others make it taller. PlaceMenuBar
        // takes the same amount off the bar's rectangle, so the two must agree on the side
        // numbers.
        if (m_nSideAreaSide == 0 || m_nSideAreaSide == 1)
            size.cx += m_nSideAreaSize;
        else
            size.cy += m_nSideAreaSize;
    }
    // 6.
    if (m_pMenuPage != nullptr) {
        // A popup shown in a menu page has a caption and system borders round its client area,
        // which the window size must include.
        const CSize borders = CVizoGlobalUtils::GetSystemBorders(this);
        size.cy += ::GetSystemMetrics(SM_CYSMCAPTION) + CVizoGlobalUtils::ScaleByDPI(5) + 2 * borders.cy;
        size.cx += 2 * borders.cx;
    }
    // 7.
    m_rectTearOffCaption.SetRectEmpty();
    // The strip lies at the top inside the border. It was emptied just above, so PlaceMenuBar can
    // subtract its height without asking whether there is one.
    if (m_pMenuPage == nullptr && m_pParentButton != nullptr && m_pParentButton->IsTearOff() && !bCustomizing) {
        const int cyCaption = CVizoGlobalUtils::ScaleByDPI(10);
        m_rectTearOffCaption.SetRect(B, B, size.cx - B, B + cyCaption);
        size.cy += cyCaption;
    }
    // 8.
    const int nRow = std::max(1, GetMenuRowHeight());
    if (m_nMaxHeight != -1 && size.cy > m_nMaxHeight) {
        if (!m_bResizing && !m_bWasResized) {
            const int V = m_nMaxHeight - 2 * B;
            // Cuts the limited height down to whole rows. With a limit of 300, a border of 2 and
            // rows of 22, V is 296, the remainder 10 is dropped, and the height becomes 4 + 286 +
            // 2 = 292, which shows 13 rows.
            size.cy = 2 * B + V - (V % nRow) + 2;
            m_bHeightLimited = TRUE;
        }
        // Set for a user-sized popup too: its height is kept, but it still has to scroll.
        m_bScrollable = TRUE;
    }
    // 9.
    int R = 0;
    if (m_bResizable) {
        // R stays 0 for a popup that cannot be resized, so the later steps may use it freely.
        R = CVizoGlobalUtils::ScaleByDPI(m_sizeMinResize.cx > 0 ? 12 : 9);
        if (m_bResizeBarOnTop)
            m_rectResize.SetRect(B, B, size.cx - B, B + R);
        else
            m_rectResize.SetRect(B, size.cy - B, size.cx - B, size.cy - B + R);
        // Added after the rectangle is set. A bar at the bottom starts at the old inner edge, so
        // once the popup has grown by R it lies exactly inside the new lower border.
        size.cy += R;
    }
    // 10.
    if (CVizoMenuBar* pMenuBar = PlaceParentMenuBar(m_pParentButton); pMenuBar != nullptr && pMenuBar->IsFloating()) {
        const CRect rectButton = m_pParentButton->m_rect;
        const int rx = m_ptLocationInitial.x, ry = m_ptLocationInitial.y;
        switch (PlaceButtonRowPosition(pMenuBar, m_pParentButton)) {
        case 2:
            y = ry + rectButton.top - rectButton.bottom - size.cy + 1;
            m_nDropDirection = 2;
            break;
        case 3:
            x = bRTL ? rx - rectButton.Width() : rx + rectButton.Width();
            y = ry + rectButton.top - rectButton.bottom + 1;
            m_nDropDirection = 3;
            break;
        case 4:
            y = ry + rectButton.top - rectButton.bottom + 1;
            x = bRTL ? rx + size.cx : rx - size.cx;
            m_nDropDirection = 4;
            if (m_bKeepInsideWorkArea && (bRTL ? x > work.right : x < work.left)) {
                x = bRTL ? work.right : work.left;
                m_nDropDirection = 0;
            }
            break;
        default:
            break;
        }
    }
    // 11.
    CVizoPopupMenu* pParentPopup = GetParentPopupMenu();
    BOOL bAttached = FALSE;
    CRect rectAttachedButton;
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pManager != nullptr && pManager->IsMenuAttachedToButton() && pParentPopup != nullptr &&
        m_pParentButton != nullptr && m_pParentButton->IsMenuAttached()) {
        if (!bRTL)
            pParentPopup->RedrawWindow();
        CWnd* pButtonBar = m_pParentButton->GetParentWnd();
        // When the parent shows all its commands and this popup does not, the popup is lined up
        // with the button's top edge and set flush against its side. Step 13 needs the button's
        // screen rectangle again, hence the two variables kept outside the block.
        if (pParentPopup->m_bShowAllCommands && !m_bShowAllCommands && pButtonBar != nullptr &&
            pButtonBar->GetSafeHwnd() != nullptr) {
            rectAttachedButton = m_pParentButton->m_rect;
            pButtonBar->ClientToScreen(rectAttachedButton);
            y = rectAttachedButton.top;
            if (m_nDropDirection == 4)
                x = bRTL ? rectAttachedButton.left : rectAttachedButton.left - size.cx;
            else
                x = bRTL ? rectAttachedButton.right + size.cx : rectAttachedButton.right;
            bAttached = TRUE;
        }
    }
    // 12.
    if (m_bKeepInsideWorkArea && (bRTL ? x - size.cx < work.left : !m_bRightAlign && x + size.cx > work.right)) {
        if (pParentPopup != nullptr && pParentPopup->GetSafeHwnd() != nullptr) {
            CRect rectParent;
            pParentPopup->GetWindowRect(rectParent);
            // A submenu flips to the other side of its parent. With a parent from 1500 to 1750, a
            // width of 200 and the work area ending at 1920, x = 1750 would reach 1950, so x
            // becomes 1500 - 200 = 1300.
            x = bRTL ? rectParent.right + size.cx : rectParent.left - size.cx;
            // For a ribbon element that the hook does not report as lying on a panel menu, the
            // popup is lined up with the far edge of the element's area instead of the parent
            // popup. A missing hook counts as not on a panel menu.
            if (m_pParentRibbonElement != nullptr &&
                (s_ribbonHooks.pfnIsOnPanelMenu == nullptr || !s_ribbonHooks.pfnIsOnPanelMenu(m_pParentRibbonElement))) {
                CRect rectElem;
                if (CWnd* pArea = GetParentArea(rectElem); pArea != nullptr) {
                    pArea->ClientToScreen(rectElem);
                    x = bRTL ? rectElem.left + size.cx : rectElem.right - size.cx;
                }
            }
            m_nDropDirection = bRTL ? 3 : 4;
        } else {
            CVizoMenuBar* pMenuBar = PlaceParentMenuBar(m_pParentButton);
            // Without a vertical menu bar to flip across, the popup is pushed back until it ends
            // one pixel inside the work area. It may then no longer line up with its button, so
            // the drop direction is cleared.
            if (pMenuBar == nullptr || pMenuBar->IsHorizontal()) {
                x = bRTL ? work.left + 1 + size.cx : work.right - size.cx - 1;
                m_nDropDirection = 0;
            } else {
                // The menu bar was found through the button, so m_pParentButton is set on this
                // path.
                CRect rectButton = m_pParentButton->m_rect;
                pMenuBar->ClientToScreen(rectButton);
                x = bRTL ? rectButton.right + size.cx : rectButton.left - size.cx;
                if (x + size.cx >= work.right)
                    x = work.right - size.cx - 1;
                m_nDropDirection = 4;
            }
        }
        // A popup wider than the room on the other side is held at the edge where reading begins,
        // so the start of its rows stays visible and the far end runs over.
        if (!bRTL && x < work.left) {
            x = work.left;
            m_nDropDirection = 0;
        } else if (bRTL && x > work.right) {
            x = work.right;
            m_nDropDirection = 0;
        }
        // The popup now lies on the other side of its anchor, so an unfold has to grow from the
        // right edge for the motion to start at the button.
        if (!m_bAnimationDisabled) {
            const int nType = GetAnimationType();
            if (nType == PopupAnimationUnfold)
                m_bUnfoldFromLeft = FALSE;
            if (nType == PopupAnimationFade)
                m_bUnfoldFromLeft = m_bUnfoldFromTop = FALSE;
        }
    }
    // 13.
    if (m_bKeepInsideWorkArea && y + size.cy > work.bottom) {
        // The popup will open upwards, so the grip moves to the edge away from the anchor. Its
        // height R is already in size.cy and the total does not change.
        if (m_bResizable) {
            m_bResizeBarOnTop = TRUE;
            m_rectResize.SetRect(B, B, size.cx - B, B + R);
        }
        m_bUnfoldFromTop = FALSE;
        CRect rectAnchor;
        CWnd* pArea = GetParentArea(rectAnchor);
        // A popup dropped from an area, not beside it, tries to stand on the area's top edge. With
        // the area at 900 and a height of 300, y becomes 600.
        if (pArea != nullptr && m_nDropDirection != 3 && m_nDropDirection != 4) {
            pArea->ClientToScreen(rectAnchor);
            const int nTop = rectAnchor.top - size.cy;
            if (nTop >= 0) {
                y = nTop;
                CVizoMenuBar* pMenuBar = PlaceParentMenuBar(m_pParentButton);
                m_nDropDirection = pMenuBar != nullptr && pMenuBar->IsHorizontal() ? 2 : 0;
            } else {
                // It does not fit above either, so the room on both sides is compared. Moving to
                // the top is allowed for a popup that does not scroll, or for one opened from a
                // horizontal toolbar without a parent popup or ribbon element.
                const int nBelow = work.bottom - rectAnchor.top, nAbove = rectAnchor.top - work.top;
                CVizoToolBar* pParentBar = GetParentToolBar();
                const BOOL bMayJump = !m_bScrollable || (pParentBar != nullptr && pParentBar->IsHorizontal() &&
                                                         pParentPopup == nullptr && m_pParentRibbonElement == nullptr);
                if (nAbove > nBelow && bMayJump) {
                    y = work.top;
                    m_nDropDirection = 0;
                    size.cy = rectAnchor.top;
                } else {
                    // Stays below the anchor and is cut at the bottom of the work area. It opens
                    // downwards again, so the unfold direction and the resize bar, both turned
                    // round at the start of this step, are set back.
                    size.cy = work.bottom - y;
                    m_bUnfoldFromTop = TRUE;
                    if (m_bResizable) {
                        m_rectResize.SetRect(B, size.cy - R - B, size.cx - B, size.cy - B);
                        m_bResizeBarOnTop = FALSE;
                    }
                }
                // Either way the items no longer fit, so the popup must scroll. Step 15 then makes
                // room for the scroll bar.
                m_bHeightLimited = TRUE;
                m_bScrollable = TRUE;
            }
        } else if (bAttached) {
            // An attached popup grows upwards from the button it is lined up with and ends one
            // pixel above the button's lower edge.
            y = rectAttachedButton.bottom - size.cy - 1;
        } else {
            // The popup's bottom is brought to y. A submenu is then lowered by one row and two
            // borders so that it ends beside the parent's row: with y 900, height 300, rows of 22
            // and a border of 2 it spans 626 to 926.
            y -= size.cy;
            if (pParentPopup != nullptr)
                y += nRow + 2 * B;
        }
        // Last correction for the branches above: the top edge is held first and the height is
        // then cut, so the popup's first rows stay reachable and the rest scrolls.
        if (y < work.top) {
            y = work.top;
            m_nDropDirection = 0;
        }
        if (y + size.cy > work.bottom) {
            size.cy = work.bottom - y;
            m_bHeightLimited = TRUE;
            m_bScrollable = TRUE;
        }
    }
    // 14.
    if (m_bKeepInsideWorkArea && y < work.top) {
        CVizoToolBar* pParentBar = GetParentToolBar();
        if (pParentBar != nullptr && pParentPopup == nullptr) {
            CRect rectButton = m_pParentButton->m_rect;
            pParentBar->ClientToScreen(rectButton);
            y = rectButton.bottom;
            CVizoMenuBar* pMenuBar = PlaceParentMenuBar(m_pParentButton);
            // Directions 1 and 2 stand for below and above the button of a horizontal menu bar, 3
            // and 4 for beside it. The value 0 means the popup was not tied to a side.
            m_nDropDirection = pMenuBar != nullptr && pMenuBar->IsHorizontal() ? 1 : 0;
        } else {
            y = work.top;
        }
        // No room below the button either: the popup goes to the top of the work area and is
        // shortened only if it is taller than the whole area.
        if (y + size.cy > work.bottom) {
            y = work.top;
            if (size.cy > work.bottom - work.top) {
                size.cy = work.bottom - work.top;
                m_bHeightLimited = TRUE;
                m_bScrollable = TRUE;
            }
            m_nDropDirection = 0;
        }
    }
    // 15.
    if (nBarMinWidth < size.cx && !bScrollBarAdded && m_bScrollable && m_bScrollBarMode && !m_bResizing &&
        !m_bWasResized) {
        const int cxScroll = ::GetSystemMetrics(SM_CXVSCROLL);
        size.cx += cxScroll;
        if (!m_rectResize.IsRectEmpty())
            m_rectResize.right += cxScroll;
    }
    // 16.
    m_FinalSize = size;
    m_ptLocation = CPoint(x, y);
    const int nType = GetAnimationType();
    CSize sizeWnd = size;
    if ((nType != PopupAnimationNone || m_bAnimationDone) && !bCustomizing)
        sizeWnd += CSize(m_nShadowDepth, m_nShadowDepth);
    // Without an animation, the window is not moved here until m_bAnimationDone is set. The size
    // and location are stored in any case.
    const BOOL bPlace = bCustomizing || nType != PopupAnimationNone || m_bAnimationDone;
    // 17.
    if (bPlace) {
        // The page decides where its popup lies, so only the size is passed on.
        if (m_pMenuPage != nullptr)
            SetWindowPos(nullptr, 0, 0, sizeWnd.cx, sizeWnd.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        else
            SetWindowPos(nullptr, bRTL ? x - size.cx : x, y, sizeWnd.cx, sizeWnd.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        if (m_bRightAlign && m_pWndShadow != nullptr && m_pWndShadow->GetSafeHwnd() != nullptr &&
            !IsShadowWndWaiting())
            m_pWndShadow->Reposition();
    }
    // Must follow the window's move: PlaceMenuBar reads m_FinalSize and, in a menu page, the
    // window's actual client area.
    PlaceMenuBar();
    // 18.
    if (m_nShadowDepth > 0 && !bCustomizing && m_pParentButton != nullptr) {
        CWnd* pButtonBar = m_pParentButton->GetParentWnd();
        if (pButtonBar != nullptr && pButtonBar->GetSafeHwnd() != nullptr) {
            CRect rectWnd;
            GetWindowRect(rectWnd);
            const int d = m_nShadowDepth;
            CRect strips[2] = {
                bRTL ? CRect(rectWnd.left - d, rectWnd.top, rectWnd.left, rectWnd.bottom + d)
                     : CRect(rectWnd.right, rectWnd.top, rectWnd.right + d, rectWnd.bottom + d),
                CRect(rectWnd.left, rectWnd.bottom, rectWnd.right + d, rectWnd.bottom + d)};
            // The flag reads TRUE while the button paints and gets its former value back, so this
            // repaint does not count as the popup's own.
            const BOOL bSavedPainted = m_bPainted;
            m_bPainted = TRUE;
            for (CRect& strip : strips) {
                // The strips are in screen coordinates and the button's rectangle is in its bar's,
                // so they must be converted before they are compared.
                pButtonBar->ScreenToClient(strip);
                CRect rectMeet;
                if (rectMeet.IntersectRect(strip, m_pParentButton->m_rect)) {
                    pButtonBar->InvalidateRect(m_pParentButton->m_rect, TRUE);
                    pButtonBar->UpdateWindow();
                }
            }
            m_bPainted = bSavedPainted;
        }
    }
    // 19.
    if (m_bScrollable && m_bScrollBarMode && !m_bResizing && !m_bWasResized)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    m_bInRecalcLayout = FALSE;
}

void CVizoPopupMenu::PlaceMenuBar()
{
    // Starts from the whole popup and takes off, in turn, the border, side area, tear-off caption
    // and resize bar that RecalcLayout added. A 200 by 300 popup with a border of 2 and a left
    // side area of 20 leaves the bar 22 to 198 across and 2 to 298 down.
    CVizoPopupMenuBar* pBar = GetMenuBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    // The items fill the popup inside its border, beside the side area and
    // below the caption strips.
    CRect rect(CPoint(0, 0), m_FinalSize);
    const int B = GetBorderSize();
    rect.DeflateRect(B, B);
    if (m_nSideAreaSize > 0) {
        switch (m_nSideAreaSide) {
        case 0: rect.left += m_nSideAreaSize; break;
        case 1: rect.right -= m_nSideAreaSize; break;
        case 2: rect.top += m_nSideAreaSize; break;
        default: rect.bottom -= m_nSideAreaSize; break;
        }
    }
    rect.top += m_rectTearOffCaption.Height();
    if (m_bResizable) {
        if (m_bResizeBarOnTop)
            rect.top += m_rectResize.Height();
        else
            rect.bottom -= m_rectResize.Height();
    }
    // In a menu page the real client area replaces the rectangle computed so far, because the
    // page's caption and borders lie outside it.
    if (m_pMenuPage != nullptr) {
        CRect rectClient;
        GetClientRect(rectClient);
        rect = rectClient;
        rect.DeflateRect(B, B);
    }
    // A height cut hard by the work area can be less than the strips need. The bar then gets
    // height 0 instead of a negative one.
    if (rect.bottom < rect.top)
        rect.bottom = rect.top;
    m_nMenuBarHeight = rect.Height();
    // Until the animation is done the bar is moved without redrawing, so it does not paint over
    // the opening picture.
    pBar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE | (m_bAnimationDone ? 0 : SWP_NOREDRAW));
    pBar->RecalcLayout();
}

// ---------------------------------------------------------------- animation

void CVizoPopupMenu::StartAnimation()
{
    // Sets the first visible size, hides the bar and starts the timer; OnAnimationStep does the
    // rest. RecalcLayout must have run before, since the target is m_FinalSize. An unfold starts
    // at one column by one row, a slide at full width and one row, a fade at full size.
    CVizoPopupMenuBar* pBar = GetMenuBar();
    const int nType = GetAnimationType();
    m_AnimSize = m_FinalSize + CSize(m_nShadowDepth, m_nShadowDepth);
    const int nRow = std::max(1, GetMenuRowHeight());
    if (nType == PopupAnimationUnfold)
        m_AnimSize = CSize(pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? PlaceBarColumnWidth(pBar) : 0, nRow);
    else if (nType == PopupAnimationSlide)
        m_AnimSize = CSize(m_AnimSize.cx, nRow);
    // While the popup opens, DrawAnimationFrame shows the items from a picture. A visible child
    // window would cover that picture at once.
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->IsWindowVisible())
        pBar->ShowWindow(SW_HIDE);
    // Without a drawn shadow a fade shows the whole popup from the start.
    if (m_nShadowDepth == 0 && nType == PopupAnimationFade)
        m_AnimSize = m_FinalSize;
    m_nFadePercent = 0;
    m_bAnimationDone = FALSE;
    SetTimer(VIZO_POPUP_ANIMATION_TIMER, s_nAnimationSpeed, nullptr);
    // Read last, so the setup above is not counted as elapsed time in the first step.
    s_nAnimationClock = PlaceClockMs();
}

void CVizoPopupMenu::OnAnimationStep()
{
    // A timer message already queued can arrive after the last step. It is dropped here, since
    // growing the popup again would spoil the finished size.
    if (m_bAnimationDone) {
        KillTimer(VIZO_POPUP_ANIMATION_TIMER);
        return;
    }
    // 1. One clock for all popups: every step of any popup restarts it.
    const std::uint64_t now = PlaceClockMs();
    // The clock is shared, so another popup may have restarted it. A clock that seems to run
    // backwards counts as no time instead of a huge unsigned difference.
    const float fElapsed = static_cast<float>(now >= s_nAnimationClock ? now - s_nAnimationClock : 0);
    // Counts the timer intervals that have passed, rounded to the nearest, so a late timer catches
    // up with a bigger step. At an interval of 30, 70 ms give 2 steps and 10 ms give 0, which
    // leaves an unfold or slide unchanged.
    const int n = static_cast<int>(fElapsed / static_cast<float>(std::max(1u, s_nAnimationSpeed)) + 0.5f);
    CVizoPopupMenuBar* pBar = GetMenuBar();
    const int nType = GetAnimationType();
    const int nRow = std::max(1, GetMenuRowHeight());
    const int nColumn = pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? PlaceBarColumnWidth(pBar) : 0;
    // 2.
    switch (nType) {
    case PopupAnimationUnfold:
        m_AnimSize.cx += n * nColumn;
        m_AnimSize.cy += n * nRow;
        break;
    case PopupAnimationSlide:
        m_AnimSize.cy += n * nRow;
        break;
    case PopupAnimationFade:
        // A fade gains 10 for each timer message, however late it is. It passes through 10, 20 and
        // so on up to 100, which is still drawn, and the eleventh step goes above 100 and ends it.
        m_nFadePercent += 10;
        if (m_nFadePercent > 10 * n + 100)
            m_nFadePercent = 101;
        break;
    default:
        break;
    }
    // 3.
    const int d = m_nShadowDepth;
    BOOL bDone = FALSE;
    switch (nType) {
    case PopupAnimationFade:
        bDone = m_nFadePercent > 100;
        break;
    case PopupAnimationUnfold:
        // One axis reaching its full size is enough: a wide, low popup would otherwise go on
        // growing sideways after its height was complete. The shadow depth is taken off because
        // m_AnimSize includes it and m_FinalSize does not.
        bDone = m_AnimSize.cy - d >= m_FinalSize.cy || m_AnimSize.cx - d >= m_FinalSize.cx;
        break;
    case PopupAnimationSlide:
        bDone = m_AnimSize.cy - d >= m_FinalSize.cy;
        break;
    default:
        // The kind changed to none while opening: finish now.
        bDone = TRUE;
        break;
    }
    // 4.
    if (bDone) {
        // The last step usually overshoots, so the size is set to the exact end value.
        m_AnimSize = m_FinalSize + CSize(d, d);
        KillTimer(VIZO_POPUP_ANIMATION_TIMER);
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
            // The bar is shown without painting and then validated, so it does not draw by itself
            // first. The RedrawWindow at the end paints popup and bar together.
            pBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_SHOWWINDOW);
            pBar->ValidateRect(nullptr);
        }
        // Set before that final redraw, so the paint already sees the animation as finished.
        m_bAnimationDone = TRUE;
        ReleaseAnimationBitmaps();
        // The shadow window waited for the popup's full size.
        if (m_bShowShadowWndAfterAnimation) {
            m_bShowShadowWndAfterAnimation = FALSE;
            if (m_pWndShadow != nullptr && m_pWndShadow->GetSafeHwnd() != nullptr)
                m_pWndShadow->Reposition();
        }
        // Opened above its button, the drawn shadow was taken while the
        // popup still grew upwards.
        if (d > 0 && nType != PopupAnimationFade && m_nDropDirection == 2)
            UpdateShadow(nullptr);
    }
    // 5.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // Stores the time taken at the start of the step. The time spent painting thus counts in the
    // next step, and a slow paint does not slow the opening down.
    s_nAnimationClock = now;
}

void CVizoPopupMenu::DrawAnimationFrame(CDC* pDC)
{
    // Takes two pictures at the first frame, the screen and the finished popup, and draws later
    // frames from them alone. A fade mixes the two; the other kinds copy a growing part of the
    // finished one.
    if (pDC == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    const int nType = GetAnimationType();
    const int cx = m_FinalSize.cx + m_nShadowDepth, cy = m_FinalSize.cy + m_nShadowDepth;
    if (cx <= 0 || cy <= 0)
        return;
    // 1. The screen under the popup and the finished popup, once per opening.
    if (m_hBmpMenu == nullptr) {
        // On a display of 8 bits or fewer, an unfold or slide draws no frames; the popup appears
        // when the last step shows it.
        if (nType != PopupAnimationFade && VIZOGetGlobalData().m_nBitsPerPixel <= 8)
            return;
        m_hBmpBackground = PlaceMakeDib(pDC->GetSafeHdc(), cx, cy, &m_pBitsBackground);
        m_hBmpMenu = PlaceMakeDib(pDC->GetSafeHdc(), cx, cy, &m_pBitsMenu);
        m_hBmpBlend = PlaceMakeDib(pDC->GetSafeHdc(), cx, cy, &m_pBitsBlend);
        // The three pictures are kept or dropped together, because the test on m_hBmpMenu above
        // stands for all of them.
        if (m_hBmpBackground == nullptr || m_hBmpMenu == nullptr || m_hBmpBlend == nullptr) {
            ReleaseAnimationBitmaps();
            return;
        }
        CDC dcMem;
        dcMem.CreateCompatibleDC(pDC);
        HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), m_hBmpBackground);
        dcMem.BitBlt(0, 0, cx, cy, pDC, 0, 0, SRCCOPY);
        ::SelectObject(dcMem.GetSafeHdc(), m_hBmpMenu);
        // The popup's picture starts from the screen too, so any pixel the frame and bar leave
        // unpainted shows what lies behind instead of black.
        dcMem.BitBlt(0, 0, cx, cy, pDC, 0, 0, SRCCOPY);
        DrawFrame(&dcMem);
        if (CVizoPopupMenuBar* pBar = GetMenuBar(); pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
            CRect rectBar;
            pBar->GetWindowRect(rectBar);
            ScreenToClient(rectBar);
            // DrawBar paints from the bar's own origin. Shifting the viewport puts it where the
            // bar lies in the popup, although the bar window itself is hidden.
            const CPoint ptOld = dcMem.SetViewportOrg(rectBar.left, rectBar.top);
            pBar->DrawBar(&dcMem);
            dcMem.SetViewportOrg(ptOld);
        }
        ::SelectObject(dcMem.GetSafeHdc(), hOld);
    }
    CDC dcMem;
    dcMem.CreateCompatibleDC(pDC);
    if (nType == PopupAnimationFade) {
        // 3.
        const int p = std::clamp(m_nFadePercent, 0, 100);
        const size_t nPixels = static_cast<size_t>(cx) * static_cast<size_t>(cy);
        // CVizoDrawManager::BlendColors per pixel, inlined: a call for each
        // of a large popup's pixels cost more than the blend itself.
        const std::uint32_t wa = static_cast<std::uint32_t>(p), wb = 100u - wa;
        const std::uint32_t* pA = m_pBitsMenu;
        const std::uint32_t* pB = m_pBitsBackground;
        std::uint32_t* pOut = m_pBitsBlend;
        for (size_t i = 0; i < nPixels; ++i) {
            const std::uint32_t a = pA[i], b = pB[i];
            // The weights add up to 100, so a channel stays within 255 and does not run into its
            // neighbour. At 30 percent, a menu value of 200 over a background of 100 gives (6000 +
            // 7000) / 100 = 130.
            const std::uint32_t c0 = ((a & 0xFF) * wa + (b & 0xFF) * wb) / 100;
            const std::uint32_t c1 = (((a >> 8) & 0xFF) * wa + ((b >> 8) & 0xFF) * wb) / 100;
            const std::uint32_t c2 = (((a >> 16) & 0xFF) * wa + ((b >> 16) & 0xFF) * wb) / 100;
            pOut[i] = c0 | c1 << 8 | c2 << 16;
        }
        HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), m_hBmpBlend);
        pDC->BitBlt(rectClient.left, rectClient.top, cx, cy, &dcMem, 0, 0, SRCCOPY);
        ::SelectObject(dcMem.GetSafeHdc(), hOld);
        return;
    }
    // 2.
    const int w = std::min(m_AnimSize.cx, cx), h = std::min(m_AnimSize.cy, cy);
    // The copy always begins at the picture's top left corner, and only the target moves. Opening
    // from the right with 60 of 200 pixels shown, the first 60 columns land at 140 and slide left
    // as the part grows.
    const int xDest = m_bUnfoldFromLeft ? rectClient.left : rectClient.right - w;
    const int yDest = m_bUnfoldFromTop ? rectClient.top : rectClient.bottom - h;
    HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), m_hBmpMenu);
    pDC->BitBlt(xDest, yDest, w, h, &dcMem, 0, 0, SRCCOPY);
    ::SelectObject(dcMem.GetSafeHdc(), hOld);
}

// ---------------------------------------------------------------- painting

BOOL CVizoPopupMenu::DrawFrame(CDC* pDC)
{
    // Paints from the back to the front: shadow, border, then the strips inside the border. It
    // also serves DrawAnimationFrame, which passes a memory DC, so it must draw through pDC and
    // not to the window directly.
    if (pDC == nullptr)
        return FALSE;
    CRect rect;
    GetClientRect(rect);
    const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    // 1.
    if (m_nShadowDepth > 0 && !CVizoToolbarState::IsCustomizing()) {
        // The window includes the shadow's depth, so it is taken off before the border is drawn.
        // It lies on the left in a mirrored popup.
        if (bRTL)
            rect.left += m_nShadowDepth;
        else
            rect.right -= m_nShadowDepth;
        rect.bottom -= m_nShadowDepth;
        DrawShadow(pDC, rect);
    }
    // 2.
    if (pManager != nullptr)
        pManager->OnDrawMenuBorder(pDC, this, rect);
    else
        OnDrawBorder(pDC, rect);
    const int B = GetBorderSize();
    rect.DeflateRect(B, B);
    // 3.-6. The side area, tear-off caption, scroll buttons and resize bar.
    DrawFrameParts(pDC, rect);
    // 7.
    m_bPainted = TRUE;
    return TRUE;
}

void CVizoPopupMenu::DrawShadow(CDC* pDC, const CRect& rectClient)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pManager == nullptr)
        return;
    const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // The anchor button keeps its own look where the shadow would fall.
    CRect rectExclude;
    // For a popup without a parent popup the whole button is spared, less its last row and column.
    // For an attached submenu that opened to the left it is the button and two rows below it.
    // Otherwise nothing is excluded.
    if (m_pParentButton != nullptr) {
        CWnd* pButtonBar = m_pParentButton->GetParentWnd();
        CVizoPopupMenu* pParentPopup = GetParentPopupMenu();
        CVizoVisualManager* pVM = pManager;
        if (pButtonBar != nullptr && pButtonBar->GetSafeHwnd() != nullptr) {
            if (pParentPopup == nullptr) {
                rectExclude = m_pParentButton->m_rect;
                rectExclude.right--;
                rectExclude.bottom--;
            } else if (pVM->IsMenuAttachedToButton() && m_pParentButton->IsMenuAttached() &&
                       pParentPopup->m_bShowAllCommands && !m_bShowAllCommands && m_nDropDirection == 4) {
                rectExclude = m_pParentButton->m_rect;
                rectExclude.bottom += 2;
            }
            if (!rectExclude.IsRectEmpty()) {
                // The button's rectangle is in its bar's coordinates and has to go through the
                // screen into this popup's.
                pButtonBar->ClientToScreen(rectExclude);
                ScreenToClient(rectExclude);
            }
        }
    }
    // The screen under the shadow's strips first, so the shadow darkens what
    // is there; the menu itself covers the rest. A mirrored popup takes the
    // whole window: its strips lie mirrored against the screen's.
    CRect rectWnd;
    GetWindowRect(rectWnd);
    CWindowDC dcScreen(nullptr);
    const int cx = rectWnd.Width(), cy = rectWnd.Height();
    const CRect strips[] = {
        bRTL ? CRect(0, 0, cx, cy) : CRect(rectClient.right, 0, cx, cy),
        bRTL ? CRect() : CRect(0, rectClient.bottom, cx, cy),
    };
    // Kept from before the popup covered its strips (a resize or a new
    // shadow), else the screen as it is.
    CDC dcKept;
    CBitmap* pOldKept = nullptr;
    // The kept picture serves only while no right-hand shadow bitmap exists yet, and only if it
    // covers the whole window: the intersection must equal the window's rectangle. The DC is
    // created last, so it exists only when it will be used.
    const BOOL bKept = m_bmpShadowRight.GetSafeHandle() == nullptr && m_bmpUnderShadow.GetSafeHandle() != nullptr &&
                       (m_rectUnderShadow & rectWnd) == rectWnd && dcKept.CreateCompatibleDC(&dcScreen);
    if (bKept)
        pOldKept = dcKept.SelectObject(&m_bmpUnderShadow);
    for (const CRect& r : strips) {
        if (r.IsRectEmpty())
            continue;
        // The kept picture begins at m_rectUnderShadow, not at the screen's origin. With the
        // window at 100, the picture at 90 and a strip at 196, the source column is 100 + 196 - 90
        // = 206.
        if (bKept)
            pDC->BitBlt(r.left, r.top, r.Width(), r.Height(), &dcKept, rectWnd.left + r.left - m_rectUnderShadow.left,
                        rectWnd.top + r.top - m_rectUnderShadow.top, SRCCOPY);
        else
            pDC->BitBlt(r.left, r.top, r.Width(), r.Height(), &dcScreen, rectWnd.left + r.left,
                        rectWnd.top + r.top, SRCCOPY);
    }
    if (bKept) {
        // The bitmap has to leave the DC before it can be deleted. It is used once; a later shadow
        // must not bring back an outdated screen.
        dcKept.SelectObject(pOldKept);
        dcKept.DeleteDC();
        m_bmpUnderShadow.DeleteObject();
        m_rectUnderShadow.SetRectEmpty();
    }
    pManager->OnDrawMenuShadow(pDC, rectClient, rectExclude, m_nShadowDepth, 100, 65, &m_bmpShadowBottom,
                               &m_bmpShadowRight, bRTL);
}

void CVizoPopupMenu::DrawFrameParts(CDC* pDC, const CRect& rectInner)
{
    // Relies on the rectangles RecalcLayout stored in window coordinates; rectInner, already
    // inside the border, matters only for the side area.
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pManager == nullptr)
        return;
    const int B = GetBorderSize();
    CVizoPopupMenuBar* pBar = GetMenuBar();
    const BOOL bBar = pBar != nullptr && pBar->GetSafeHwnd() != nullptr;
    // 3. The side area band along its side.
    if (m_nSideAreaSize > 0) {
        CRect rectSide = rectInner;
        const int nThick = m_nSideAreaSize + B;
        switch (m_nSideAreaSide) {
        case 0: rectSide.right = rectSide.left + nThick; break;
        case 1: rectSide.left = rectSide.right - nThick; break;
        case 2:
            // The resize bar may share this edge, so the band begins beyond it. The bottom case
            // below does the same in reverse.
            if (m_bResizeBarOnTop && !m_rectResize.IsRectEmpty())
                rectSide.top = m_rectResize.bottom;
            rectSide.bottom = rectSide.top + nThick;
            break;
        default:
            if (!m_bResizeBarOnTop && !m_rectResize.IsRectEmpty())
                rectSide.bottom = m_rectResize.top;
            rectSide.top = rectSide.bottom - nThick;
            break;
        }
        // With a separator, the part beside the image gutter is filled as the bar's background, so
        // the gutter seems to run on through the band. The side area keeps the rest.
        if (m_bSideAreaSeparator && bBar) {
            CRect rectGutter = rectSide;
            rectGutter.right = rectGutter.left + pBar->GetGutterWidth();
            rectGutter.InflateRect(0, 1);
            pManager->OnFillBarBackground(pDC, pBar, rectGutter, rectGutter, FALSE);
            rectSide.left = rectGutter.right;
        }
        // When the side area is not drawn by its own method, it gets the plain button face so no
        // old pixels remain.
        if (!DrawSideArea(pDC, rectSide))
            pDC->FillRect(rectSide, &VIZOGetGlobalData().m_brBtnFace);
    }
    // 4.
    if (!m_rectTearOffCaption.IsRectEmpty())
        pManager->OnDrawTearOffCaption(pDC, m_rectTearOffCaption, IsTearOffCaptionHot());
    // 5.
    if (m_bScrollable) {
        if (IsScrollUpAvailable()) {
            // Filled as the bar first: a look may leave a row of the button
            // unpainted, and the bar's old pixels (it moved down when the
            // button came) would show there, the popup erasing nothing.
            if (bBar)
                pManager->OnFillBarBackground(pDC, pBar, m_rectScrollUp, m_rectScrollUp, FALSE);
            pManager->OnDrawMenuScrollButton(pDC, m_rectScrollUp, FALSE, m_iScrollMode < 0);
        }
        if (IsScrollDnAvailable()) {
            CRect rectStrip = m_rectScrollDn;
            // The bottom edge is set from the old top before the top is raised. The result is a
            // strip of B + 1 rows just above the button, which is filled as the bar to cover the
            // gap.
            rectStrip.bottom = rectStrip.top;
            rectStrip.top -= B + 1;
            if (bBar)
                pManager->OnFillBarBackground(pDC, pBar, rectStrip, rectStrip, FALSE);
            pManager->OnDrawMenuScrollButton(pDC, m_rectScrollDn, TRUE, m_iScrollMode > 0);
        }
    }
    // 6.
    if (!m_rectResize.IsRectEmpty())
        pManager->OnDrawMenuResizeBar(pDC, m_rectResize, (m_sizeMinResize.cx > 0 ? 1 : 0) | (m_bResizeBarOnTop ? 2 : 0));
}
