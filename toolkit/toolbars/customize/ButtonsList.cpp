/*
 * Shows toolbar buttons as a grid of cells inside an owner-drawn control and lets the user pick
 * one by mouse or keyboard. RebuildLocations gives the buttons unscrolled rectangles, and
 * ScrolledRect shifts them by the current offset for painting, hit testing and invalidation, so
 * scrolling never moves a button. SetImages has to come before AddButton, because it sets the cell
 * size and empties the list. Mouse, keyboard and SelectByImage all reach SelectButton, which
 * scrolls the cell into view and notifies the parent. The control keeps bare pointers, so a button
 * must stay alive while it is in the list.
 */
#include "ButtonsList.h"

#include "VizoDrawState.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoToolBarImages.h"
#include "VizoToolbarButton.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"

#include <algorithm>

namespace {
constexpr int kScrollBarId = 1;
}

CButtonsList::CButtonsList() = default;
CButtonsList::~CButtonsList() = default;

void CButtonsList::SetImages(CVizoToolBarImages* pImages)
{
    m_pImages = pImages;
    if (pImages != nullptr) {
        // The cell is the image plus a DPI-scaled margin. If the margin comes out as 8, a 16x16
        // image gives a 24x24 cell. With null images the former cell size stays.
        const SIZE size = pImages->GetImageSize();
        const int nMargin = CVizoGlobalUtils::ScaleByDPI(8);
        m_sizeButton = CSize(size.cx + nMargin, size.cy + nMargin);
    }
    // The buttons present were measured for the former images, so they go in either case and the
    // caller adds them again.
    RemoveButtons();
}

void CButtonsList::AddButton(CVizoToolbarButton* pButton)
{
    if (pButton == nullptr)
        return;
    m_Buttons.push_back(pButton);
    pButton->OnParentChanged(this);
    // The whole grid is laid out again on each add, so the rectangles and scroll range are current
    // when the call returns. Without a window or a cell size this does nothing, and DrawItem makes
    // up for it at the first paint.
    RebuildLocations();
    pButton->EnableControlWindow(FALSE);
}

void CButtonsList::RemoveButtons()
{
    // Deselecting comes first, while the old button is still alive and has its rectangle, because
    // SelectButton repaints its cell. The parent gets a WM_COMMAND here if something was selected.
    SelectButton(nullptr);
    for (CVizoToolbarButton* pButton : m_Buttons)
        pButton->OnParentChanged(nullptr);
    m_Buttons.clear();
    m_pHotButton = nullptr;
    m_iScrollOffset = m_iScrollTotal = m_iScrollPage = 0;
    if (m_wndScrollBar.GetSafeHwnd() != nullptr) {
        m_wndScrollBar.EnableWindow(FALSE);
        m_wndScrollBar.SetScrollRange(0, 0);
    }
}

// Gives -1 for a button that is not in the list. Null is never stored, so having no selection also
// gives -1, which OnKeyDown relies on.
int CButtonsList::IndexOf(const CVizoToolbarButton* pButton) const
{
    const auto it = std::find(m_Buttons.begin(), m_Buttons.end(), pButton);
    return it == m_Buttons.end() ? -1 : static_cast<int>(it - m_Buttons.begin());
}

CRect CButtonsList::ScrolledRect(const CVizoToolbarButton* pButton) const
{
    CRect rect = pButton->GetRect();
    rect.OffsetRect(0, -m_iScrollOffset);
    return rect;
}

// Places the buttons left to right and top to bottom, then derives the scroll range from the last
// one. The early return leaves m_bInited untouched, so a first layout that could not run is tried
// again by DrawItem.
void CButtonsList::RebuildLocations()
{
    if (GetSafeHwnd() == nullptr || m_Buttons.empty() || m_sizeButton.cy <= 0) {
        m_nButtonsPerRow = 0;
        return;
    }
    // 1.
    CRect rectClient;
    GetClientRect(&rectClient);
    const int cxScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    CRect rectWork = rectClient;
    // The scroll bar's strip is kept free even while there is no bar, so the cells do not reflow
    // when one appears.
    rectWork.right -= cxScroll + 1;
    rectWork.DeflateRect(1, 1);

    // 2. Unscrolled positions, row by row.
    int x = rectWork.left;
    int y = rectWork.top;
    int nInRow = 0;
    m_nButtonsPerRow = 0;
    CClientDC dc(this);
    for (CVizoToolbarButton* pButton : m_Buttons) {
        CSize size = pButton->CalcSize(&dc, m_sizeButton, TRUE);
        // A cell is never narrower than its image's cell: a button whose
        // images are not the bar's own measures nothing.
        size.cx = std::max<int>(size.cx, m_sizeButton.cx);
        size.cy = std::max<int>(size.cy, m_sizeButton.cy);
        // With a work area from 1 to 101 and cells 24 wide, cells start at 1, 25, 49 and 73; a
        // fifth would end at 121 and wraps. A cell too wide for even an empty row is cut to the
        // row's width, since wrapping it would only leave a blank row.
        if (x + size.cx > rectWork.right) {
            if (x == rectWork.left) {
                size.cx = rectWork.Width();
            } else {
                y += size.cy;
                x = rectWork.left;
                nInRow = 0;
            }
        }
        pButton->SetRect(CRect(x, y, x + size.cx, y + m_sizeButton.cy));
        x += size.cx;
        // The fullest row counts, and OnKeyDown uses it as the step for Up and Down.
        m_nButtonsPerRow = std::max(m_nButtonsPerRow, ++nInRow);
    }

    // 3.
    const int nVisibleRows = rectWork.Height() / m_sizeButton.cy;
    // Example: a client height of 100 leaves 98, so 4 rows of 24 are visible. With 6 rows the last
    // bottom is 1 + 144 = 145, and 145 / 24 = 6, so the excess is 2 rows and the scroll range 48
    // pixels.
    const int nTotalRows = m_Buttons.back()->GetRect().bottom / m_sizeButton.cy;
    const int nExcess = nTotalRows - nVisibleRows;
    if (nExcess < 1) {
        m_iScrollTotal = 0;
    } else {
        // The bar is created the first time the rows overflow. After that it is kept, and merely
        // disabled when everything fits.
        if (m_wndScrollBar.GetSafeHwnd() == nullptr)
            m_wndScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT,
                                  CRect(rectClient.right - cxScroll, rectClient.top, rectClient.right, rectClient.bottom),
                                  this, kScrollBarId);
        // The range is in pixels but the page is in rows; OnVScroll multiplies the page by the
        // cell height.
        m_iScrollTotal = m_sizeButton.cy * nExcess;
        m_iScrollPage = nVisibleRows;
    }
    // 4.
    if (m_wndScrollBar.GetSafeHwnd() != nullptr) {
        m_wndScrollBar.SetWindowPos(nullptr, rectClient.right - cxScroll, rectClient.top + 1, cxScroll,
                                    rectClient.Height() - 2, SWP_NOZORDER | SWP_NOACTIVATE);
        m_wndScrollBar.SetScrollRange(0, m_iScrollTotal);
        m_wndScrollBar.EnableWindow(m_iScrollTotal > 0);
    }
    m_bInited = TRUE;
}

void CButtonsList::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS == nullptr)
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rectClient;
    GetClientRect(&rectClient);
    // 1.
    if (!m_bInited)
        RebuildLocations();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // 2-4.
    if (m_pImages != nullptr) {
        CVizoDrawState ds;
        if (!m_pImages->PrepareDrawImage(ds))
            return;
        const BOOL bEnabled = IsWindowEnabled();
        for (CVizoToolbarButton* pButton : m_Buttons) {
            const CRect rect = ScrolledRect(pButton);
            // Cells are stored from top to bottom, so the first one below the client area ends the
            // loop, while those above it are only skipped.
            if (rect.top >= rectClient.bottom)
                break;
            if (rect.bottom <= rectClient.top)
                continue;
            // Style and lock are changed only for this one OnDraw call and put back afterwards, so
            // the list's disabled or checked look does not stay on the button.
            const UINT nSaveStyle = pButton->m_nStyle;
            const BOOL bSaveLocked = pButton->m_bLocked;
            BOOL bHighlight = FALSE;
            if (!bEnabled)
                pButton->m_nStyle |= TBBS_VIZO_DISABLED;
            else if (pButton == m_pHotButton)
                bHighlight = TRUE;
            else if (pButton == m_pSelButton)
                pButton->m_nStyle |= TBBS_VIZO_CHECKED;
            // A selected button that is also hot took the highlight branch above, so its checked
            // style has to be added here.
            if (pButton == m_pSelButton && bEnabled)
                pButton->m_nStyle |= TBBS_VIZO_CHECKED;
            pButton->m_bLocked = TRUE;
            pButton->OnDraw(pDC, rect, m_pImages, TRUE, FALSE, bHighlight, TRUE, TRUE);
            pButton->m_nStyle = nSaveStyle;
            pButton->m_bLocked = bSaveLocked;
        }
        m_pImages->EndDrawImage(ds);
    }
    // 5.
    if (pVM != nullptr)
        pVM->OnDrawControlBorder(pDC, rectClient, this, FALSE);
}

CVizoToolbarButton* CButtonsList::HitTest(CPoint point) const
{
    for (CVizoToolbarButton* pButton : m_Buttons)
        if (ScrolledRect(pButton).PtInRect(point))
            return pButton;
    return nullptr;
}

void CButtonsList::RedrawButton(const CVizoToolbarButton* pButton)
{
    if (pButton != nullptr && GetSafeHwnd() != nullptr)
        InvalidateRect(ScrolledRect(pButton));
}

// Selecting the current button again only repaints it and sends nothing, so the parent hears of
// real changes only.
void CButtonsList::SelectButton(CVizoToolbarButton* pButton)
{
    // 1.
    if (pButton == m_pSelButton) {
        RedrawButton(pButton);
        return;
    }
    // 2.
    CVizoToolbarButton* pOld = m_pSelButton;
    m_pSelButton = pButton;
    CRect rectClient(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&rectClient);
    rectClient.DeflateRect(1, 1);
    BOOL bScrolled = FALSE;
    if (pButton != nullptr && m_sizeButton.cy > 0 && GetSafeHwnd() != nullptr) {
        // A line at a time; each loop moves the offset by a row until the
        // cell shows or the end is reached.
        while (ScrolledRect(pButton).top < rectClient.top && m_iScrollOffset > 0) {
            ScrollTo(m_iScrollOffset - m_sizeButton.cy);
            bScrolled = TRUE;
        }
        while (ScrolledRect(pButton).bottom > rectClient.bottom && m_iScrollOffset < m_iScrollTotal) {
            ScrollTo(m_iScrollOffset + m_sizeButton.cy);
            bScrolled = TRUE;
        }
    }
    if (GetSafeHwnd() != nullptr) {
        // After a scroll every cell has moved, so the whole control is repainted instead of the
        // old and new cells alone.
        if (bScrolled) {
            Invalidate();
        } else {
            RedrawButton(pOld);
            RedrawButton(pButton);
            UpdateWindow();
        }
    }
    // 3.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

// An index of -1 clears the selection and counts as success. Otherwise the first button with that
// image wins, and FALSE means the selection was left as it was.
BOOL CButtonsList::SelectByImage(int iImage)
{
    if (iImage == -1) {
        SelectButton(nullptr);
        return TRUE;
    }
    for (CVizoToolbarButton* pButton : m_Buttons)
        if (pButton->GetImage() == iImage) {
            SelectButton(pButton);
            return TRUE;
        }
    return FALSE;
}

void CButtonsList::ScrollTo(int iOffset)
{
    // Callers may pass any offset, because the clamp keeps it between 0 and the range.
    iOffset = std::clamp(iOffset, 0, m_iScrollTotal);
    if (iOffset == m_iScrollOffset)
        return;
    m_iScrollOffset = iOffset;
    if (m_wndScrollBar.GetSafeHwnd() != nullptr)
        m_wndScrollBar.SetScrollPos(m_iScrollOffset);
    if (GetSafeHwnd() != nullptr) {
        CRect rect;
        GetClientRect(&rect);
        // Only the cells' area is invalidated; the scroll bar's strip and the one-pixel border do
        // not move.
        rect.right -= ::GetSystemMetrics(SM_CXVSCROLL) + 2;
        rect.DeflateRect(1, 1);
        InvalidateRect(rect);
    }
}

void CButtonsList::OnVScroll(UINT nSBCode, UINT nPos)
{
    const int cy = m_sizeButton.cy;
    switch (nSBCode) {
    case SB_LINEUP: ScrollTo(m_iScrollOffset - cy); break;
    case SB_LINEDOWN: ScrollTo(m_iScrollOffset + cy); break;
    case SB_PAGEUP: ScrollTo(m_iScrollOffset - cy * m_iScrollPage); break;
    case SB_PAGEDOWN: ScrollTo(m_iScrollOffset + cy * m_iScrollPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The thumb position is rounded to the nearest whole row: with rows of 24, position 35
        // gives 24 and 36 gives 48. The test avoids dividing by zero before a cell size is set.
        if (cy > 0)
            ScrollTo(cy * ((static_cast<int>(nPos) + cy / 2) / cy));
        break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(m_iScrollTotal); break;
    default: break;
    }
}

void CButtonsList::OnKeyDown(UINT nChar)
{
    if (m_Buttons.empty())
        return;
    const int nCount = static_cast<int>(m_Buttons.size());
    const int iSel = IndexOf(m_pSelButton);
    int iNew = iSel;
    switch (nChar) {
    case VK_HOME: iNew = 0; break;
    case VK_END: iNew = nCount - 1; break;
    case VK_LEFT: iNew = iSel < 0 ? 0 : iSel - 1; break;
    case VK_RIGHT: iNew = iSel < 0 ? 0 : iSel + 1; break;
    // With 4 cells in a row and button 5 selected, Up goes to 1 and Down to 9. Without a selection
    // any arrow goes to the first button.
    case VK_UP: iNew = iSel < 0 ? 0 : iSel - m_nButtonsPerRow; break;
    case VK_DOWN: iNew = iSel < 0 ? 0 : iSel + m_nButtonsPerRow; break;
    default: return;
    }
    // A step off either end does nothing.
    if (iNew < 0 || iNew >= nCount || iNew == iSel)
        return;
    SelectButton(m_Buttons[static_cast<size_t>(iNew)]);
}

LRESULT CButtonsList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The casts to short keep coordinates left of or above the client area negative. Only the
    // mouse move and press cases use this point.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_ERASEBKGND: {
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        CRect rect;
        GetClientRect(&rect);
        CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
        if (VIZOGetGlobalData().m_bUseVisualManagerInBuiltInDialogs && pVM != nullptr) {
            CBrush& brush = pVM->GetDialogBackgroundBrush(GetParent());
            if (brush.GetSafeHandle() != nullptr)
                pDC->FillRect(rect, &brush);
        } else {
            pDC->FillSolidRect(rect, ::GetSysColor(IsWindowEnabled() ? COLOR_WINDOW : COLOR_BTNFACE));
        }
        return TRUE;
    }
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL: {
        const UINT nFlags = LOWORD(wParam);
        if ((nFlags & (MK_SHIFT | MK_CONTROL)) != 0 || m_wndScrollBar.GetSafeHwnd() == nullptr)
            break;
        // Turning the wheel forward gives positive steps and lowers the offset; a delta of -240 is
        // two steps and moves two rows down.
        const int nSteps = static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA;
        ScrollTo(m_iScrollOffset - nSteps * m_sizeButton.cy);
        return 0;
    }
    case WM_MOUSEMOVE: {
        CVizoToolbarButton* pHot = HitTest(point);
        if (pHot != m_pHotButton) {
            RedrawButton(m_pHotButton);
            m_pHotButton = pHot;
            RedrawButton(m_pHotButton);
        }
        return 0;
    }
    case WM_MOUSELEAVE:
    case WM_CANCELMODE:
        RedrawButton(m_pHotButton);
        m_pHotButton = nullptr;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The press is not passed to the base button, so focus has to be taken here for the arrow
        // keys to work afterwards.
        SetFocus();
        if (CVizoToolbarButton* pButton = HitTest(point))
            SelectButton(pButton);
        return 0;
    case WM_GETDLGCODE:
        // Without this a dialog would use the arrow keys to move the focus and OnKeyDown would not
        // see them.
        return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_SIZE:
        if (m_wndScrollBar.GetSafeHwnd() != nullptr)
            m_wndScrollBar.SetScrollPos(0, FALSE);
        // A new width can change the number of rows, so the old offset may no longer fit. It is
        // reset before the layout sets a new range.
        m_iScrollOffset = 0;
        RebuildLocations();
        break;
    case WM_ENABLE:
        Invalidate();
        UpdateWindow();
        break;
    default:
        break;
    }
    return CButton::WindowProc(message, wParam, lParam);
}
