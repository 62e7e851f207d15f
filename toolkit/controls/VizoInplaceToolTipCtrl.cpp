/*
 * Shows the whole text of an item in a popup placed over it. Track measures the text with the font
 * Paint later draws with, gives up if the text fits the item, and otherwise keeps the window
 * within the work area of the nearest monitor. The last rectangle and text are remembered, so the
 * same pair is not measured or shown again until Deactivate clears it. Mouse input that reaches
 * the popup goes on to the parent window, from PreTranslateMessage or from WindowProc. Create must
 * succeed first, because Track answers FALSE without a window.
 */
#include "VizoInplaceToolTipCtrl.h"

#include "DC.h"
#include "VizoToolTipCtrl.h"
#include "VizoToolTipParams.h"
#include "VizoVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoInplaceToolTipCtrl, CWnd)

namespace {

// A tooltip colour of this value counts as not set; Paint then takes the system's tooltip text
// colour.
constexpr COLORREF kDefaultTipColor = static_cast<COLORREF>(-1);

RECT MonitorWorkAreaAt(POINT pt)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfoW(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi))
        return mi.rcWork;
    // If the monitor cannot be queried, the primary monitor's work area serves instead.
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

bool IsForwarded(UINT message)
{
    return message == WM_MOUSEMOVE || (message >= WM_LBUTTONDOWN && message <= 0x020E);
}

} // namespace

CVizoInplaceToolTipCtrl::~CVizoInplaceToolTipCtrl()
{
    // Destroyed here, because once the base destructor runs, messages sent during destruction no
    // longer reach this class's WindowProc.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CVizoInplaceToolTipCtrl::Create(CWnd* pWndParent)
{
    m_pWndParent = pWndParent;
    WNDCLASSW wc{};
    // The class is registered once; a later popup finds it and skips this block.
    if (!::GetClassInfoW(AfxGetInstanceHandle(), kClassName, &wc)) {
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        wc.lpszClassName = kClassName;
        if (!AfxRegisterClass(&wc))
            return FALSE;
    }
    // Without WS_VISIBLE and with no size, the window stays unseen until Track places and shows
    // it.
    return CreateEx(0, kClassName, L"", WS_POPUP, 0, 0, 0, 0, pWndParent ? pWndParent->GetSafeHwnd() : nullptr,
                    nullptr);
}

UINT CVizoInplaceToolTipCtrl::GetDrawTextFlags(BOOL bCalcOnly) const
{
    UINT nFormat = 0;
    if (IsMultiline()) {
        // DT_NOPREFIX draws an ampersand as itself instead of underlining the letter after it.
        nFormat = DT_WORDBREAK | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX | DT_EDITCONTROL;
        if (m_bCenter)
            nFormat |= DT_CENTER;
    } else {
        nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX | DT_END_ELLIPSIS;
    }
    return bCalcOnly ? nFormat | DT_CALCRECT : nFormat;
}

HFONT CVizoInplaceToolTipCtrl::Font() const
{
    return m_hFont ? m_hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

BOOL CVizoInplaceToolTipCtrl::Track(CRect rect, const CString& strText, BOOL bHideIfFits)
{
    // 1 - 3.
    if (!GetSafeHwnd())
        return FALSE;
    // Hide keeps the pair, so a popup hidden by a click stays hidden while the owner goes on
    // tracking the same item.
    if (rect == m_rectLast && strText == m_strText)
        return TRUE;
    m_rectLast = rect;
    // Must be stored before the measuring below, since IsMultiline looks for a line break in
    // m_strText.
    m_strText = strText;

    // 4, 5.
    const CRect rectWork = MonitorWorkAreaAt(rect.TopLeft());
    CClientDC dc(this);
    HGDIOBJ hOldFont = dc.SelectObject(Font());
    int cx = 0;
    int cy = 0;
    BOOL bFits = FALSE;
    if (IsMultiline()) {
        // Centred text wraps at the item's width, other text only at the work area's. DT_CALCRECT
        // then changes rectCalc to the extent of the text.
        CRect rectCalc = m_bCenter ? rect : rectWork;
        const int h = dc.DrawText(m_strText, rectCalc, GetDrawTextFlags(TRUE));
        cx = rectCalc.Width() + 2 * m_nTextMargin;
        cy = h + 2 * m_nTextMargin;
        // Only the height decides here, and it must be smaller: text 20 high in an item 20 high
        // still gets the popup.
        bFits = bHideIfFits && h < rect.Height();
    } else {
        cx = dc.GetTextExtent(m_strText.GetString(), m_strText.GetLength()).cx + 2 * m_nTextMargin;
        cy = rect.Height();
        if (bHideIfFits) {
            int nRoom = rect.Width();
            if (m_pWndParent && m_pWndParent->GetSafeHwnd()) {
                CRect rectOwner;
                m_pWndParent->GetClientRect(rectOwner);
                // An item can be wider than the owner's client area. With text 90 wide and margins
                // of 10, cx is 110: an item of 120 has room, but a client area of 100 makes the
                // popup appear.
                nRoom = std::min<int>(nRoom, rectOwner.Width());
            }
            bFits = cx <= nRoom;
        }
    }
    dc.SelectObject(hOldFont);

    // 6.
    if (bFits) {
        // Also clears the pair stored above, so the next call measures again.
        Deactivate();
        return FALSE;
    }

    // 7, 8.
    CRect r;
    const BOOL bRTL = m_pWndParent && m_pWndParent->GetSafeHwnd() && (m_pWndParent->GetExStyle() & WS_EX_LAYOUTRTL);
    if (bRTL) {
        // In a mirrored owner the text starts at the right, so the popup keeps the item's right
        // edge and grows to the left.
        r.right = rect.right;
        r.left = r.right - cx;
    } else {
        r.left = rect.left;
        r.right = r.left + cx;
    }
    r.top = rect.top;
    r.bottom = r.top + cy;
    // The popup is never made lower than the item it covers.
    if (cy < m_rectLast.Height()) {
        r.top = m_rectLast.top;
        r.bottom = m_rectLast.bottom;
    }

    // 9, 10.
    if (r.Width() > rectWork.Width()) {
        r.left = rectWork.left;
        r.right = rectWork.right;
    } else if (r.right > rectWork.right) {
        // Moved, not cut: with a work area ending at 1920, 1800 to 2000 becomes 1720 to 1920.
        r.right = rectWork.right;
        r.left = r.right - cx;
    } else if (r.left < rectWork.left) {
        r.left = rectWork.left;
        r.right = r.left + cx;
    }
    if (r.Height() > rectWork.Height()) {
        r.top = rectWork.top;
        r.bottom = rectWork.bottom;
    } else if (r.bottom > rectWork.bottom) {
        r.bottom = rectWork.bottom;
        r.top = r.bottom - r.Height();
    } else if (r.top < rectWork.top) {
        const int h = r.Height();
        r.top = rectWork.top;
        r.bottom = r.top + h;
    }

    // 11.
    ::SetWindowPos(m_hWnd, HWND_TOP, r.left, r.top, r.Width(), r.Height(), SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    ShowWindow(SW_SHOWNOACTIVATE);
    // A new text in a window of unchanged size would not cause a repaint by itself.
    Invalidate(TRUE);
    UpdateWindow();
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

void CVizoInplaceToolTipCtrl::Deactivate()
{
    m_strText.Empty();
    m_rectLast.SetRectEmpty();
    Hide();
}

void CVizoInplaceToolTipCtrl::Hide()
{
    if (GetSafeHwnd())
        ShowWindow(SW_HIDE);
}

BOOL CVizoInplaceToolTipCtrl::ForwardMouse(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsForwarded(message))
        return FALSE;
    // Hidden before the message goes on, so the popup is already gone when the owner handles a
    // click or the wheel.
    if (message != WM_MOUSEMOVE)
        Hide();
    if (!m_pWndParent || !m_pWndParent->GetSafeHwnd())
        return TRUE;
    // Wheel messages carry screen coordinates: they go on as they are.
    if (message != WM_MOUSEWHEEL && message != WM_MOUSEHWHEEL) {
        // The casts keep negative coordinates negative.
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ::MapWindowPoints(m_hWnd, m_pWndParent->GetSafeHwnd(), &pt, 1);
        lParam = MAKELPARAM(pt.x, pt.y);
    }
    m_pWndParent->SendMessage(message, wParam, lParam);
    return TRUE;
}

BOOL CVizoInplaceToolTipCtrl::PreTranslateMessage(MSG* pMsg)
{
    // TRUE stops the dispatch, so WindowProc does not forward the same message a second time.
    if (pMsg && pMsg->hwnd == m_hWnd && ForwardMouse(pMsg->message, pMsg->wParam, pMsg->lParam))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CVizoInplaceToolTipCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Mouse input that did not pass through PreTranslateMessage (a loop of
    // the window system's own) is forwarded here the same way.
    if (ForwardMouse(message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_MOUSEACTIVATE:
        // A click on the popup must not take activation from the owner.
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_SETFONT:
        // The handle is only kept, not owned: whoever sets the font must keep it alive while the
        // popup uses it.
        m_hFont = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam)) {
            Invalidate(TRUE);
            UpdateWindow();
        }
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_hFont);
    case WM_PAINT: {
        CPaintDC dc(this);
        Paint(dc);
        return 0;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CVizoInplaceToolTipCtrl::Paint(CDC& dc)
{
    // 1, 2.
    CRect rect;
    GetClientRect(rect);
    CVizoToolTipParams params;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (m_bVisualManagerStyle && pVM)
        pVM->GetToolTipParams(params, nullptr);
    COLORREF clrText = params.m_clrText == kDefaultTipColor ? ::GetSysColor(COLOR_INFOTEXT) : params.m_clrText;
    COLORREF clrLine = params.m_clrBorder == kDefaultTipColor ? ::GetSysColor(COLOR_INFOTEXT) : params.m_clrBorder;

    // 3, 4.
    if (!CVizoToolTipCtrl::FillFromParams(&dc, rect, params) && pVM) {
        // The manager's fill takes a tooltip control, so an object without a window is passed.
        CVizoToolTipCtrl dummy;
        CRect rectFill = rect;
        rectFill.InflateRect(1, 1);
        // The qualified call in the other branch bypasses the override of the active manager and
        // gives the base class's look.
        if (m_bVisualManagerStyle)
            pVM->OnFillToolTip(&dc, &dummy, rectFill, clrText, clrLine);
        else
            pVM->CVizoVisualManager::OnFillToolTip(&dc, &dummy, rectFill, clrText, clrLine);
    }
    dc.Draw3dRect(rect, clrLine, clrLine);

    // 5 - 7.
    HGDIOBJ hOldFont = dc.SelectObject(Font());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(clrText);
    CRect rectText = rect;
    if (IsMultiline()) {
        rectText.DeflateRect(m_nTextMargin, m_nTextMargin);
        if (!m_bMultiline && rectText.Height() < m_rectLast.Height())
            rectText.top += (m_rectLast.Height() - rectText.Height()) / 2;
    } else {
        rectText.DeflateRect(m_nTextMargin, 0);
    }
    dc.DrawText(m_strText, rectText, GetDrawTextFlags(FALSE));
    dc.SelectObject(hOldFont);
}

BOOL CVizoInplaceToolTipCtrl::FilterOwnerMessage(const MSG* pMsg, HWND hwndOwner)
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    switch (pMsg->message) {
    case WM_CANCELMODE:
        // Unlike Hide below, this forgets the pair, so the next Track can show the popup again.
        Deactivate();
        break;
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        Hide();
        break;
    case WM_MOUSEMOVE:
        // wParam also holds the Ctrl and Shift flags, so a move with either key down answers
        // FALSE.
        return pMsg->hwnd == hwndOwner && pMsg->wParam == 0;
    default:
        break;
    }
    return FALSE;
}
