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
    if (h && ::GetWindowThreadProcessId(h, nullptr) == ::GetCurrentThreadId())
        return h;
    return ::GetFocus();
}

} // namespace

COleDragLoop::COleDragLoop(const COleDataSource& source, DWORD dwAllowed) : m_source(source), m_dwAllowed(dwAllowed)
{
}

LPCWSTR COleDragLoop::CursorFor(DROPEFFECT effect)
{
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
    return COleDropTarget::FindTarget(m_hwndTarget, &hFound) == m_pTarget && hFound == m_hwndTarget ? m_pTarget : nullptr;
}

DROPEFFECT COleDragLoop::Run()
{
    if (m_state != State::Idle)
        return DROPEFFECT_NONE;
    m_data.Attach(&m_source);
    if (HWND h = PickCaptureWindow()) {
        ::SetCapture(h);
        m_hwndCapture = ::GetCapture() == h ? h : nullptr;
    }
    HCURSOR hOldCursor = ::GetCursor();
    m_nTimer = ::SetTimer(nullptr, 0, kPollInterval, nullptr);
    m_state = State::Tracking;
    ::GetCursorPos(&m_pt);
    m_dwKeys = KeyStateNow();
    Track(m_pt, m_dwKeys);

    MSG msg{};
    while (m_state == State::Tracking) {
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
        if (m_state == State::Tracking && m_hwndCapture && ::GetCapture() != m_hwndCapture)
            Cancel(); // someone else took the pointer
    }
    if (m_nTimer)
        ::KillTimer(nullptr, m_nTimer);
    m_nTimer = 0;
    if (m_hwndCapture && ::GetCapture() == m_hwndCapture)
        ::ReleaseCapture();
    ::SetCursor(hOldCursor);
    m_data.Release();
    return m_result;
}

// One message of the loop:
// 1. pointer moves find the target and report to it; the release drops;
// 2. Escape cancels; modifier keys report the position again with the new
//    key state;
// 3. the poll timer reports a resting pointer again;
// 4. other input is swallowed, everything else (painting, timers) dispatched.
bool COleDragLoop::Step(const MSG& msg)
{
    // 1.
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        m_pt = msg.pt;
        m_dwKeys = static_cast<DWORD>(msg.wParam) & 0xFFFF;
        if (msg.message == WM_NCMOUSEMOVE)
            m_dwKeys = KeyStateNow();
        Track(m_pt, m_dwKeys);
        return true;
    }
    if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP) {
        m_dwKeys = KeyStateNow() & ~static_cast<DWORD>(MK_LBUTTON);
        if (msg.pt.x != m_pt.x || msg.pt.y != m_pt.y) {
            m_pt = msg.pt;
            Track(m_pt, m_dwKeys);
        }
        Drop();
        return false;
    }
    // 2.
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN || msg.message == WM_KEYUP ||
        msg.message == WM_SYSKEYUP) {
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            Cancel();
            return false;
        }
        const DWORD dwKeys = KeyStateNow();
        if (dwKeys != m_dwKeys) {
            m_dwKeys = dwKeys;
            Track(m_pt, m_dwKeys);
        }
        return true;
    }
    // 3.
    if (msg.message == WM_TIMER && !msg.hwnd && msg.wParam == m_nTimer) {
        Track(m_pt, m_dwKeys);
        return true;
    }
    // 4.
    if (IsMouseMessage(msg.message) || IsKeyMessage(msg.message))
        return true;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
    return true;
}

void COleDragLoop::Track(POINT ptScreen, DWORD dwKeyState)
{
    HWND hWnd = nullptr;
    COleDropTarget* pTarget = COleDropTarget::FindTarget(::WindowFromPoint(ptScreen), &hWnd);
    if (pTarget != m_pTarget || hWnd != m_hwndTarget) {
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
        if (scroll & DROPEFFECT_SCROLL)
            m_effect = Filter(scroll);
        else if ((pLive = LiveTarget()) != nullptr)
            m_effect = Filter(pLive->OnDragOver(pWnd, &m_data, dwKeyState, CPoint(pt)));
    } else {
        m_pTarget = nullptr;
        m_hwndTarget = nullptr;
        m_effect = DROPEFFECT_NONE;
    }
    ::SetCursor(::LoadCursorW(nullptr, CursorFor(m_effect)));
}

void COleDragLoop::LeaveTarget()
{
    if (COleDropTarget* pLive = LiveTarget())
        pLive->OnDragLeave(CWnd::FromHandle(m_hwndTarget));
    m_pTarget = nullptr;
    m_hwndTarget = nullptr;
    m_effect = DROPEFFECT_NONE;
}

void COleDragLoop::Drop()
{
    COleDropTarget* pLive = LiveTarget();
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
    m_pTarget = nullptr;
    m_hwndTarget = nullptr;
    m_effect = DROPEFFECT_NONE;
    m_result = Filter(result);
    m_state = State::Dropped;
}

void COleDragLoop::Cancel()
{
    LeaveTarget();
    m_result = DROPEFFECT_NONE;
    m_state = State::Cancelled;
}
