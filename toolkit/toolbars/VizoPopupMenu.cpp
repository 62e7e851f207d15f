/*
 * Implements a popup window and the grid of buttons inside it. CVizoPopupMenu creates the bar
 * during its own WM_CREATE, sizes itself around it and registers itself as the one active popup.
 * The bar turns mouse and keyboard input into a highlighted and a pressed index, and a completed
 * click or Enter goes through OnSendCommand to the popup's owner as WM_COMMAND. Closing is posted,
 * so the bar's handlers can finish before the popup destroys itself.
 */
#include "VizoPopupMenu.h"

#include "VizoMemDC.h"
#include "VizoToolbarButton.h"

#include "DC.h"
#include "WinKeys.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoPopupMenuBar, CVizoBaseControlBar)
IMPLEMENT_DYNCREATE(CVizoPopupMenu, CVizoWnd)
IMPLEMENT_DYNCREATE(CVizoColorBar, CVizoToolBar)
IMPLEMENT_DYNCREATE(CVizoCalendarBar, CVizoToolBar)
IMPLEMENT_DYNCREATE(CVizoStatusBar, CVizoBaseControlBar)

CVizoPopupMenu* CVizoPopupMenu::s_pActivePopup = nullptr;

// ---------------------------------------------------------------- the bar

CVizoPopupMenuBar::CVizoPopupMenuBar() = default;

CVizoPopupMenuBar::~CVizoPopupMenuBar()
{
    RemoveAllButtons();
}

BOOL CVizoPopupMenuBar::CreateBar(CWnd* pParent, DWORD dwStyle, const RECT& rect, UINT nID)
{
    const LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    return CreateEx(0, cls, L"", dwStyle | WS_CHILD, rect, pParent, nID);
}

// Takes ownership of the button, which RemoveAllButtons later deletes. An index below 0 or past
// the end appends; -1 is returned only for a null button.
int CVizoPopupMenuBar::InsertButton(CVizoToolbarButton* pButton, int iInsertAt)
{
    if (!pButton)
        return -1;
    pButton->m_pWndParent = this;
    if (iInsertAt < 0 || iInsertAt > GetCount())
        iInsertAt = GetCount();
    m_Buttons.insert(m_Buttons.begin() + iInsertAt, pButton);
    return iInsertAt;
}

void CVizoPopupMenuBar::RemoveAllButtons()
{
    for (CVizoToolbarButton* p : m_Buttons)
        delete p;
    m_Buttons.clear();
    // The indexes refer to the deleted buttons, so they are reset with them.
    m_iHighlighted = m_iPressed = -1;
}

CVizoToolbarButton* CVizoPopupMenuBar::GetButton(int i) const
{
    return i >= 0 && i < GetCount() ? m_Buttons[static_cast<size_t>(i)] : nullptr;
}

// Uses the rectangles set by RecalcLayout, so a button inserted since then is not found at its
// place until the next layout.
int CVizoPopupMenuBar::HitTest(CPoint pt) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_Buttons[static_cast<size_t>(i)]->m_rect.PtInRect(pt))
            return i;
    return -1;
}

CSize CVizoPopupMenuBar::CalcSize(BOOL)
{
    const int cols = std::max(1, m_nColumns);
    // Rounds up to whole rows: 10 buttons in 4 columns give (10 + 3) / 4 = 3. An empty bar still
    // gets the height of one row.
    const int rows = (GetCount() + cols - 1) / cols;
    return CSize(cols * m_sizeButton.cx, std::max(1, rows) * m_sizeButton.cy);
}

void CVizoPopupMenuBar::RecalcLayout()
{
    const int cols = std::max(1, m_nColumns);
    for (int i = 0; i < GetCount(); ++i) {
        // Fills row by row from the left. With 4 columns, button 6 lands in column 2 of row 1.
        const int x = (i % cols) * m_sizeButton.cx, y = (i / cols) * m_sizeButton.cy;
        m_Buttons[static_cast<size_t>(i)]->m_rect = CRect(x, y, x + m_sizeButton.cx, y + m_sizeButton.cy);
    }
    if (GetSafeHwnd())
        Invalidate();
}

BOOL CVizoPopupMenuBar::OnSendCommand(const CVizoToolbarButton* pButton)
{
    if (!pButton)
        return FALSE;
    // The target and the id are read before ClosePopup, which sends messages of its own. The owner
    // is then kept as a handle, so that IsWindow can tell whether it still exists.
    CWnd* pOwner = GetMessageTarget();
    const UINT nID = pButton->m_nID;
    const HWND hOwner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    ClosePopup();
    if (hOwner && ::IsWindow(hOwner))
        ::SendMessageW(hOwner, WM_COMMAND, MAKEWPARAM(nID, 0), 0);
    return TRUE;
}

CWnd* CVizoPopupMenuBar::GetMessageTarget() const
{
    // Inside a popup the target is the window the popup was opened for; otherwise it is the bar's
    // own owner.
    if (auto* pPopup = DYNAMIC_DOWNCAST(CVizoPopupMenu, GetParent()))
        return pPopup->GetOwnerWnd();
    return GetOwner();
}

void CVizoPopupMenuBar::ShowCommandPrompt(UINT nCommandId)
{
    // Maps a command id to the string id of its prompt. Ids from 0xF000 to 0xF1EF are folded in
    // steps of 16, so 0xF060 gives 0xEF00 + 6 = 0xEF06. Ids in no special range are their own
    // prompt id.
    UINT nPrompt = nCommandId;
    if (nCommandId == 0 || nCommandId == static_cast<UINT>(-1) || nCommandId == static_cast<UINT>(-20))
        nPrompt = AFX_IDS_IDLEMESSAGE;
    else if (nCommandId >= 0xF000 && nCommandId <= 0xF1EF)
        nPrompt = 0xEF00 + ((nCommandId - 0xF000) >> 4);
    else if (nCommandId >= 0xFF00 && nCommandId <= 0xFF32)
        nPrompt = 0xEF1F;
    if (CWnd* pTarget = GetMessageTarget(); pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr)
        pTarget->SendMessage(WM_SETMESSAGESTRING, nPrompt);
}

void CVizoPopupMenuBar::OnFillBackground(CDC* pDC, CRect rectClient)
{
    pDC->FillSolidRect(rectClient, ::GetSysColor(m_bIsWindowBackground ? COLOR_WINDOW : COLOR_MENU));
}

void CVizoPopupMenuBar::DrawButton(CDC* pDC, CVizoToolbarButton* pButton, int nState)
{
    if (!pButton)
        return;
    CRect rect = pButton->m_rect;
    // State 1 is pressed, with the shadow colour at the top left for a sunken edge; state 2 is
    // highlighted, with the colours swapped for a raised one. State 0 draws nothing.
    if (nState == 1)
        pDC->Draw3dRect(rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    else if (nState == 2)
        pDC->Draw3dRect(rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
}

BOOL CVizoPopupMenuBar::IsPopupDismissal() const
{
    return DYNAMIC_DOWNCAST(CVizoPopupMenu, GetParent()) != nullptr;
}

void CVizoPopupMenuBar::ClosePopup()
{
    StopTracking();
    // Posted: the popup deletes itself, and this bar with it, while the
    // message that asked for the close may still be running here.
    if (auto* pPopup = DYNAMIC_DOWNCAST(CVizoPopupMenu, GetParent()))
        if (pPopup->GetSafeHwnd())
            pPopup->PostMessage(WM_CLOSE);
}

void CVizoPopupMenuBar::StopTracking()
{
    // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED back
    // to this window and that handler acts only while a button is pressed.
    m_iPressed = -1;
    SetHighlighted(-1);
    // Releases only a capture that this bar took for a press, not one it already held.
    if (m_bPressCapture && GetSafeHwnd() && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_bPressCapture = FALSE;
}

void CVizoPopupMenuBar::InvalidateButton(int i)
{
    if (CVizoToolbarButton* p = GetButton(i))
        if (GetSafeHwnd())
            InvalidateRect(p->m_rect);
}

void CVizoPopupMenuBar::SetHighlighted(int i)
{
    if (i == m_iHighlighted)
        return;
    // The old button is invalidated before the index moves on, and the new one after, so both are
    // redrawn.
    InvalidateButton(m_iHighlighted);
    if (CVizoToolbarButton* p = GetButton(m_iHighlighted))
        p->m_bHot = FALSE;
    m_iHighlighted = i;
    CVizoToolbarButton* pHot = GetButton(i);
    if (pHot != nullptr)
        pHot->m_bHot = TRUE;
    InvalidateButton(i);
    // The status bar follows the hot button; with none it shows the idle prompt.
    if (GetSafeHwnd() != nullptr) {
        if (pHot != nullptr)
            ShowCommandPrompt(pHot->m_nID);
        else if (CWnd* pTarget = GetMessageTarget(); pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr)
            pTarget->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    }
}

BOOL CVizoPopupMenuBar::OnKey(UINT nChar, BOOL bKeyDown)
{
    // WM_CHAR arrives here with bKeyDown FALSE and is left to the base class, so a key is not
    // handled twice.
    if (!bKeyDown)
        return FALSE;
    const int n = GetCount();
    const int cols = std::max(1, m_nColumns);
    switch (nChar) {
    case VK_ESCAPE:
        if (!IsPopupDismissal())
            return FALSE;
        ClosePopup();
        return TRUE;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        if (n == 0)
            return TRUE;
        // With nothing highlighted, any arrow key selects the first button.
        int i = m_iHighlighted < 0 ? 0 : m_iHighlighted;
        if (m_iHighlighted >= 0) {
            const int step = nChar == VK_LEFT ? -1 : nChar == VK_RIGHT ? 1 : nChar == VK_UP ? -cols : cols;
            // Wraps at both ends. The remainder can be negative in C++, hence the added n: with 10
            // buttons in 4 columns, Up from 1 gives -3, then 7.
            i = ((i + step) % n + n) % n;
        }
        SetHighlighted(i);
        return TRUE;
    }
    case VK_RETURN:
    case VK_SPACE:
        // Enter and Space are consumed even when no button is highlighted.
        if (CVizoToolbarButton* p = GetButton(m_iHighlighted))
            OnSendCommand(p);
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT CVizoPopupMenuBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The coordinates are signed because the mouse can be left of or above the bar while it has
    // the capture. The point has meaning only for the mouse messages.
    const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    CRect rectClient;
    if (GetSafeHwnd())
        GetClientRect(rectClient);
    switch (message) {
    case WM_PAINT:
        VIZOPaintBuffered(this, [this](CDC* pDC) {
            CRect rect;
            GetClientRect(rect);
            OnFillBackground(pDC, rect);
            for (int i = 0; i < GetCount(); ++i)
                DrawButton(pDC, m_Buttons[static_cast<size_t>(i)], i == m_iPressed ? 1 : i == m_iHighlighted ? 2 : 0);
            OnDrawBarBorder(pDC, rect);
        });
        return 0;
    case WM_ERASEBKGND:
        // WM_PAINT fills the whole client area through a buffer, so erasing first would only cause
        // flicker.
        return TRUE;
    case WM_SIZE:
        RecalcLayout();
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS;
    case WM_MOUSEACTIVATE:
        // Clicking the bar leaves the activation with the window that had it.
        return MA_NOACTIVATE;
    case WM_CONTEXTMENU:
    case WM_SYSKEYDOWN:
        if (IsPopupDismissal()) {
            ClosePopup();
            return 0;
        }
        break;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // A press outside the bar can reach it only while it holds the capture, and it dismisses
        // the popup.
        if (IsPopupDismissal() && !rectClient.PtInRect(pt)) {
            ClosePopup();
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (IsPopupDismissal() && !rectClient.PtInRect(pt)) {
            ClosePopup();
            return 0;
        }
        const int i = HitTest(pt);
        if (i >= 0) {
            m_iPressed = i;
            SetHighlighted(i);
            // m_bPressCapture records that the capture was taken for this press; a capture held
            // already is left in place at button up.
            if (::GetCapture() != m_hWnd) {
                SetCapture();
                m_bPressCapture = TRUE;
            }
            // Needed even after SetHighlighted, which returns early when the button was
            // highlighted already and would leave it drawn as raised.
            InvalidateButton(i);
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        if (m_iPressed < 0)
            return 0;
        const int iPressed = m_iPressed;
        // The press is ended before the capture is released and before the command is sent, so
        // messages arriving in between find no button pressed.
        m_iPressed = -1;
        InvalidateButton(iPressed);
        if (m_bPressCapture && ::GetCapture() == m_hWnd) {
            m_bPressCapture = FALSE;
            ::ReleaseCapture();
        }
        // Last: the command may close the popup and this bar with it.
        if (HitTest(pt) == iPressed)
            OnSendCommand(GetButton(iPressed));
        return 0;
    }
    case WM_MOUSEMOVE: {
        const int i = HitTest(pt);
        // While a button is pressed, the highlight stays on it even if the mouse moves off;
        // releasing elsewhere then sends no command.
        if (m_iPressed < 0 || i == m_iPressed)
            SetHighlighted(i);
        if (::GetCapture() != m_hWnd) {
            // A leave request is used up once WM_MOUSELEAVE has been sent, so it is renewed on
            // each move.
            TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
            ::TrackMouseEvent(&tme);
        }
        return 0;
    }
    case WM_MOUSELEAVE:
        if (::GetCapture() != m_hWnd)
            SetHighlighted(-1);
        return 0;
    case WM_CANCELMODE:
        StopTracking();
        break;
    case WM_CAPTURECHANGED:
        // lParam is the window gaining the capture. Losing it to another window cancels the press,
        // so a later button up does nothing.
        if (reinterpret_cast<HWND>(lParam) != m_hWnd && m_iPressed >= 0) {
            InvalidateButton(m_iPressed);
            m_iPressed = -1;
            m_bPressCapture = FALSE;
        }
        break;
    case WM_KEYDOWN:
        if (OnKey(static_cast<UINT>(wParam), TRUE))
            return 0;
        break;
    case WM_CHAR:
        if (OnKey(static_cast<UINT>(wParam), FALSE))
            return 0;
        break;
    default:
        break;
    }
    return CVizoBaseControlBar::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- the popup

CVizoPopupMenu::CVizoPopupMenu() = default;

CVizoPopupMenu::~CVizoPopupMenu()
{
    if (s_pActivePopup == this)
        s_pActivePopup = nullptr;
}

CVizoPopupMenu* CVizoPopupMenu::GetSafeActivePopupMenu()
{
    // Gives null for a popup that is registered but has no window.
    return s_pActivePopup && s_pActivePopup->GetSafeHwnd() ? s_pActivePopup : nullptr;
}

void CVizoPopupMenu::ActivatePopupMenu(CWnd*, CVizoPopupMenu* pPopup)
{
    s_pActivePopup = pPopup;
}

CWnd* CVizoPopupMenu::GetOwnerWnd() const
{
    // The owner is stored as a handle and checked on each use, since it may be destroyed while the
    // popup is open.
    return m_hOwner && ::IsWindow(m_hOwner) ? CWnd::FromHandle(m_hOwner) : nullptr;
}

BOOL CVizoPopupMenu::Create(CWnd* pWndParent, int x, int y, HMENU, BOOL, BOOL)
{
    if (GetSafeHwnd())
        return FALSE;
    // One popup at a time: the open one closes first.
    if (CVizoPopupMenu* pOpen = GetSafeActivePopupMenu())
        pOpen->SendMessage(WM_CLOSE);
    m_hOwner = pWndParent ? pWndParent->GetSafeHwnd() : nullptr;
    const LPCTSTR cls = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW));
    // Starts at a provisional 10 x 10: the bar is created during WM_CREATE, so the real size is
    // worked out only after this call.
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, L"", WS_POPUP, x, y, 10, 10, m_hOwner, nullptr))
        return FALSE;
    // Set only after the window exists, so a failed creation does not delete the object under the
    // caller.
    m_bAutoDestroy = TRUE;
    // The size follows the bar; the popup stays on the screen.
    CVizoPopupMenuBar* pBar = GetMenuBar();
    const CSize size = pBar && pBar->GetSafeHwnd() ? pBar->CalcSize(TRUE) : CSize(10, 10);
    // One extra pixel on each side leaves room for the border, which is why the bar is placed at
    // 1, 1.
    const int cx = size.cx + 2, cy = size.cy + 2;
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN), cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    // On a screen 1920 wide, a popup 102 wide asked for at x 1900 moves to 1818. The outer max
    // puts a popup larger than the screen at 0, so its top left corner stays visible.
    x = std::max(0, std::min(x, cxScreen - cx));
    y = std::max(0, std::min(y, cyScreen - cy));
    SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    if (pBar && pBar->GetSafeHwnd()) {
        pBar->SetWindowPos(nullptr, 1, 1, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        pBar->RecalcLayout();
    }
    ActivatePopupMenu(nullptr, this);
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

BOOL CVizoPopupMenu::CreateMenuBar()
{
    return m_wndMenuBar.CreateBar(this, WS_CHILD | WS_VISIBLE, CRect(1, 1, 2, 2), 1);
}

void CVizoPopupMenu::OnDrawBorder(CDC* pDC, CRect rect)
{
    pDC->Draw3dRect(rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNSHADOW));
}

void CVizoPopupMenu::PostNcDestroy()
{
    if (s_pActivePopup == this)
        s_pActivePopup = nullptr;
    // Nothing may touch the object after this. A popup whose Create did not succeed still belongs
    // to its creator.
    if (m_bAutoDestroy)
        delete this;
}

LRESULT CVizoPopupMenu::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // The base class goes first, then the bar. Returning -1 makes CreateEx fail, so a popup
        // does not exist without its bar.
        if (CVizoWnd::WindowProc(message, wParam, lParam) == -1 || !CreateMenuBar())
            return -1;
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(rect);
        OnDrawBorder(&dc, rect);
        return 0;
    }
    case WM_DESTROY:
        // Cleared at the start of destruction, so GetSafeActivePopupMenu does not hand out a popup
        // that is going away.
        if (s_pActivePopup == this)
            s_pActivePopup = nullptr;
        break;
    default:
        break;
    }
    return CVizoWnd::WindowProc(message, wParam, lParam);
}
