/*
 * Runs one drag and drop gesture as a nested message loop on the calling thread. Run takes the
 * capture, fills in the drop source's button masks and pumps messages into Step, which turns input
 * into calls of Continue, Begin and Track. Continue lets the drop source decide, and Drop or
 * Cancel then set m_result and a final m_state, which ends the loop. Track keeps m_pTarget,
 * m_hwndTarget and m_effect together, and Drop relies on them as the last report left them. An
 * object serves one Run, since m_state never returns to Idle.
 */
#include "OleDragLoop.h"

#include "OleDataSource.h"
#include "OleDropTarget.h"
#include "Wnd.h"

#include "WinKeys.h"

namespace {

// MK_ bits of the keys and buttons held now.
DWORD KeyStateNow()
{
    DWORD dw = 0;
    // GetKeyState sets the high bit of its SHORT for a held key, so a negative value means down;
    // the toggle bit is ignored.
    if (::GetKeyState(VK_CONTROL) < 0)
        dw |= MK_CONTROL;
    if (::GetKeyState(VK_SHIFT) < 0)
        dw |= MK_SHIFT;
    if (::GetKeyState(VK_MENU) < 0)
        dw |= MK_ALT;
    if (::GetKeyState(VK_LBUTTON) < 0)
        dw |= MK_LBUTTON;
    if (::GetKeyState(VK_RBUTTON) < 0)
        dw |= MK_RBUTTON;
    if (::GetKeyState(VK_MBUTTON) < 0)
        dw |= MK_MBUTTON;
    return dw;
}

bool IsMouseMessage(UINT msg)
{
    // Non-client mouse messages have their own range apart from the client one, so both are
    // tested.
    return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || (msg >= WM_NCMOUSEMOVE && msg <= WM_NCXBUTTONDBLCLK);
}

bool IsKeyMessage(UINT msg)
{
    return msg >= WM_KEYFIRST && msg <= WM_KEYLAST;
}

// The window the loop holds the pointer with: one that has it already, the
// window of this thread under the pointer, else the focus.
HWND PickCaptureWindow()
{
    if (HWND h = ::GetCapture())
        return h;
    POINT pt{};
    ::GetCursorPos(&pt);
    HWND h = ::WindowFromPoint(pt);
    // SetCapture works for windows of the calling thread, so a window of another thread is passed
    // over.
    if (h && ::GetWindowThreadProcessId(h, nullptr) == ::GetCurrentThreadId())
        return h;
    return ::GetFocus();
}

} // namespace

// The source and a caller's drop source are held by reference and pointer, so both must outlive
// this object. A null rectangle becomes an empty one, which Begin takes as no threshold.
COleDragLoop::COleDragLoop(const COleDataSource& source, DWORD dwAllowed, LPCRECT lpRectStart,
                           COleDropSource* pDropSource)
    : m_source(source),
      m_pDropSource(pDropSource != nullptr ? pDropSource : &m_defaultDropSource),
      m_rectStart(lpRectStart != nullptr ? CRect(*lpRectStart) : CRect()),
      m_dwAllowed(dwAllowed)
{
}

LPCWSTR COleDragLoop::CursorFor(DROPEFFECT effect)
{
    // Bits are tested in the order move, copy, link; a value with none of them gets the no-drop
    // cursor.
    if (effect & DROPEFFECT_MOVE)
        return LUMBR_IDC_DRAGMOVE;
    if (effect & DROPEFFECT_COPY)
        return LUMBR_IDC_DRAGCOPY;
    if (effect & DROPEFFECT_LINK)
        return IDC_ARROW;
    return IDC_NO;
}

DROPEFFECT COleDragLoop::Filter(DROPEFFECT effect) const
{
    // The mask also strips DROPEFFECT_SCROLL. With everything allowed, an answer of copy and move
    // (3) becomes move (2), or copy (1) while Ctrl is held; with only copy allowed, 3 becomes 1
    // whatever the keys say.
    effect &= m_dwAllowed & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
    // A target that answers several effects gets the one the keys ask for.
    if ((effect & DROPEFFECT_COPY) && (effect & DROPEFFECT_MOVE))
        effect = (m_dwKeys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    else if (effect & (DROPEFFECT_COPY | DROPEFFECT_MOVE))
        effect &= DROPEFFECT_COPY | DROPEFFECT_MOVE;
    return effect;
}

COleDropTarget* COleDragLoop::LiveTarget() const
{
    // A target may go away while the loop runs (its window destroyed by a
    // message dispatched here): only one still registered is called.
    if (!m_pTarget || !::IsWindow(m_hwndTarget))
        return nullptr;
    HWND hFound = nullptr;
    // Both pointer and window must match, because after a Revoke the search climbs to the parents
    // and may find another target there. m_pTarget is only compared, not dereferenced, so it may
    // already dangle.
    return COleDropTarget::FindTarget(m_hwndTarget, &hFound) == m_pTarget && hFound == m_hwndTarget ? m_pTarget : nullptr;
}

DROPEFFECT COleDragLoop::Run()
{
    if (m_state != State::Idle)
        return DROPEFFECT_NONE;
    m_data.Attach(&m_source);
    if (HWND h = PickCaptureWindow()) {
        ::SetCapture(h);
        // SetCapture reports no failure, so the result is read back. With null here the
        // lost-capture test in the loop is skipped.
        m_hwndCapture = ::GetCapture() == h ? h : nullptr;
    }
    HCURSOR hOldCursor = ::GetCursor();
    // A timer without a window gets an id chosen by the system, and its WM_TIMER arrives with a
    // null hwnd; Step recognises it by both.
    m_nTimer = ::SetTimer(nullptr, 0, kPollInterval, nullptr);
    ::GetCursorPos(&m_pt);
    m_dwKeys = KeyStateNow();
    // The button held now drops; the other buttons cancel.
    const DWORD dwButtons = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;
    // Left goes before right and right before middle. With right and middle held, right drops
    // while left and middle cancel; with no button held, left is assumed.
    DWORD dwDrop = MK_LBUTTON;
    if ((m_dwKeys & MK_LBUTTON) == 0 && (m_dwKeys & MK_RBUTTON) != 0)
        dwDrop = MK_RBUTTON;
    else if ((m_dwKeys & (MK_LBUTTON | MK_RBUTTON)) == 0 && (m_dwKeys & MK_MBUTTON) != 0)
        dwDrop = MK_MBUTTON;
    m_pDropSource->m_dwButtonDrop = dwDrop;
    m_pDropSource->m_dwButtonCancel = dwButtons & ~dwDrop;
    m_pDropSource->m_rectStartDrag = m_rectStart;
    m_pDropSource->m_bDragStarted = FALSE;
    // Must be set before Begin, which does nothing in any other state. Without a start rectangle
    // that call goes on to Tracking at once.
    m_state = State::Pending;
    Begin(m_pt, m_dwKeys);

    MSG msg{};
    while (m_state == State::Tracking || m_state == State::Pending) {
        const BOOL bGot = ::GetMessageW(&msg, nullptr, 0, 0);
        if (bGot == -1) {
            Cancel();
            break;
        }
        if (!bGot) {
            // WM_QUIT belongs to the outer loop.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            Cancel();
            break;
        }
        Step(msg);
        if ((m_state == State::Tracking || m_state == State::Pending) && m_hwndCapture &&
            ::GetCapture() != m_hwndCapture)
            Cancel(); // someone else took the pointer
    }
    if (m_nTimer)
        ::KillTimer(nullptr, m_nTimer);
    m_nTimer = 0;
    // Released only while still ours, so a capture taken by another window stays untouched.
    if (m_hwndCapture && ::GetCapture() == m_hwndCapture)
        ::ReleaseCapture();
    ::SetCursor(hOldCursor);
    m_data.Release();
    return m_result;
}

bool COleDragLoop::Continue(BOOL bEscape, DWORD dwKeyState)
{
    const SCODE sc = m_pDropSource->QueryContinueDrag(bEscape, dwKeyState);
    if (sc == DRAGDROP_S_CANCEL || (m_state == State::Pending && sc == DRAGDROP_S_DROP)) {
        // Released inside the start rectangle: a click, not a drag.
        Cancel();
        return false;
    }
    if (sc == DRAGDROP_S_DROP) {
        Drop();
        return false;
    }
    // Any other answer, error codes included, keeps the drag going.
    return true;
}

void COleDragLoop::Begin(POINT ptScreen, DWORD dwKeyState)
{
    if (m_state != State::Pending)
        return;
    // PtInRect leaves out the right and bottom edges: with a rectangle of (10,10,14,14), the point
    // (13,13) still waits and (14,13) begins the drag.
    if (!m_rectStart.IsRectEmpty() && m_rectStart.PtInRect(ptScreen))
        return;
    if (!m_pDropSource->OnBeginDrag(CWnd::FromHandle(m_hwndCapture))) {
        Cancel();
        return;
    }
    m_state = State::Tracking;
    // Reports at once, so a target already under the pointer is entered without waiting for
    // another move.
    Track(ptScreen, dwKeyState);
}

// One message of the loop:
// 1. pointer moves report to the target (or begin the drag once the pointer
//    left the start rectangle); the release drops; the source may end the
//    drag at each;
// 2. Escape and other buttons ask the source (by default they cancel);
//    modifier keys report the position again with the new key state;
// 3. the poll timer reports a resting pointer again;
// 4. other input is swallowed, everything else (painting, timers) dispatched.
bool COleDragLoop::Step(const MSG& msg)
{
    // 1.
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        // msg.pt is in screen coordinates for client and non-client moves alike, whereas the
        // lParam of WM_MOUSEMOVE is relative to the window.
        m_pt = msg.pt;
        m_dwKeys = static_cast<DWORD>(msg.wParam) & 0xFFFF;
        // The wParam of a non-client move is a hit-test code, not key flags, so the keys are read
        // afresh.
        if (msg.message == WM_NCMOUSEMOVE)
            m_dwKeys = KeyStateNow();
        if (!Continue(FALSE, m_dwKeys))
            return false;
        if (m_state == State::Pending)
            Begin(m_pt, m_dwKeys);
        else
            Track(m_pt, m_dwKeys);
        return true;
    }
    if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP || msg.message == WM_RBUTTONUP ||
        msg.message == WM_MBUTTONUP) {
        const DWORD dwReleased = msg.message == WM_RBUTTONUP   ? MK_RBUTTON
                                 : msg.message == WM_MBUTTONUP ? MK_MBUTTON
                                                               : MK_LBUTTON;
        m_dwKeys = KeyStateNow() & ~dwReleased;
        // A release away from the last reported point is tracked first, so that Drop uses the
        // target and effect of the final position.
        if (m_state == State::Tracking && (msg.pt.x != m_pt.x || msg.pt.y != m_pt.y)) {
            m_pt = msg.pt;
            Track(m_pt, m_dwKeys);
        }
        // In a left-button drag, releasing the right button leaves MK_LBUTTON set, so the default
        // source carries on.
        return Continue(FALSE, m_dwKeys);
    }
    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN || msg.message == WM_MBUTTONDOWN) {
        m_dwKeys = KeyStateNow();
        return Continue(FALSE, m_dwKeys);
    }
    // 2.
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN || msg.message == WM_KEYUP ||
        msg.message == WM_SYSKEYUP) {
        const DWORD dwKeys = KeyStateNow();
        // Escape with Alt held arrives as WM_SYSKEYDOWN and does not count.
        const BOOL bEscape = msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE;
        if (!Continue(bEscape, dwKeys))
            return false;
        // Auto-repeat of a held key leaves the state unchanged and causes no new report.
        if (dwKeys != m_dwKeys) {
            m_dwKeys = dwKeys;
            if (m_state == State::Tracking)
                Track(m_pt, m_dwKeys);
        }
        return true;
    }
    // 3.
    if (msg.message == WM_TIMER && !msg.hwnd && msg.wParam == m_nTimer) {
        if (m_state == State::Tracking)
            Track(m_pt, m_dwKeys);
        return true;
    }
    // 4.
    if (IsMouseMessage(msg.message) || IsKeyMessage(msg.message))
        return true;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
    // The answer does not steer Run, which tests m_state instead.
    return true;
}

void COleDragLoop::Track(POINT ptScreen, DWORD dwKeyState)
{
    HWND hWnd = nullptr;
    COleDropTarget* pTarget = COleDropTarget::FindTarget(::WindowFromPoint(ptScreen), &hWnd);
    if (pTarget != m_pTarget || hWnd != m_hwndTarget) {
        // The old target is left before the new one is entered. This also resets m_effect, so
        // moving onto no target shows no drop.
        LeaveTarget();
        if (pTarget) {
            m_pTarget = pTarget;
            m_hwndTarget = hWnd;
            POINT pt = ptScreen;
            ::ScreenToClient(hWnd, &pt);
            m_effect = Filter(pTarget->OnDragEnter(CWnd::FromHandle(hWnd), &m_data, dwKeyState, CPoint(pt)));
        }
    } else if (COleDropTarget* pLive = LiveTarget()) {
        POINT pt = ptScreen;
        ::ScreenToClient(m_hwndTarget, &pt);
        CWnd* pWnd = CWnd::FromHandle(m_hwndTarget);
        const DROPEFFECT scroll = pLive->OnDragScroll(pWnd, dwKeyState, CPoint(pt));
        // Scrolling may have destroyed the window, so the target is looked up again before
        // OnDragOver. A scroll answer that includes copy keeps copy as the effect, since Filter
        // drops just the scroll bit.
        if (scroll & DROPEFFECT_SCROLL)
            m_effect = Filter(scroll);
        else if ((pLive = LiveTarget()) != nullptr)
            m_effect = Filter(pLive->OnDragOver(pWnd, &m_data, dwKeyState, CPoint(pt)));
    } else {
        // Also the normal path while the pointer stays over no target: old and new are both null,
        // so nothing changed and nothing is live.
        m_pTarget = nullptr;
        m_hwndTarget = nullptr;
        m_effect = DROPEFFECT_NONE;
    }
    if (m_pDropSource->GiveFeedback(m_effect) == DRAGDROP_S_USEDEFAULTCURSORS)
        ::SetCursor(::LoadCursorW(nullptr, CursorFor(m_effect)));
}

void COleDragLoop::LeaveTarget()
{
    // A target that is no longer registered gets no call, but the fields are cleared either way.
    if (COleDropTarget* pLive = LiveTarget())
        pLive->OnDragLeave(CWnd::FromHandle(m_hwndTarget));
    m_pTarget = nullptr;
    m_hwndTarget = nullptr;
    m_effect = DROPEFFECT_NONE;
}

void COleDragLoop::Drop()
{
    COleDropTarget* pLive = LiveTarget();
    // A target that refused the data is told the pointer left, not that something dropped. The
    // state still becomes Dropped, with no effect as the result.
    if (!pLive || m_effect == DROPEFFECT_NONE) {
        LeaveTarget();
        m_result = DROPEFFECT_NONE;
        m_state = State::Dropped;
        return;
    }
    POINT pt = m_pt;
    ::ScreenToClient(m_hwndTarget, &pt);
    CWnd* pWnd = CWnd::FromHandle(m_hwndTarget);
    DROPEFFECT result = pLive->OnDropEx(pWnd, &m_data, m_effect, m_dwAllowed, CPoint(pt));
    if (result == static_cast<DROPEFFECT>(-1))
        result = pLive->OnDrop(pWnd, &m_data, m_effect, CPoint(pt)) ? m_effect : DROPEFFECT_NONE;
    // Cleared without OnDragLeave, because the drop already ended the target's part.
    m_pTarget = nullptr;
    m_hwndTarget = nullptr;
    m_effect = DROPEFFECT_NONE;
    // The reported effect is held to the allowed ones too: a target answering move when only copy
    // is allowed yields DROPEFFECT_NONE.
    m_result = Filter(result);
    m_state = State::Dropped;
}

void COleDragLoop::Cancel()
{
    // Must come before the result is final, as it tells a live target that the drag is over.
    LeaveTarget();
    m_result = DROPEFFECT_NONE;
    m_state = State::Cancelled;
}
