#include "SizeMoveTracker.h"

#include "FrameGeometry.h"
#include "WindowInternal.h"

#include <algorithm>

using namespace ws;

CSizeMoveTracker::CSizeMoveTracker(HWND hWnd, UINT command, int hit, POINT ptStart, bool bKeyboard)
    : m_hWnd(hWnd), m_bMove(command == SC_MOVE), m_bKeyboard(bKeyboard),
      m_nHit(m_bMove ? HTCAPTION : (bKeyboard ? 0 : hit)), m_ptStart(ptStart), m_ptNow(ptStart)
{
}

RECT CSizeMoveTracker::Track(const RECT& s, int hit, POINT d, const MINMAXINFO& mmi)
{
    RECT r = s;
    if (hit == HTCAPTION) {
        return RECT{s.left + d.x, s.top + d.y, s.right + d.x, s.bottom + d.y};
    }
    const bool left = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
    const bool right = hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT;
    const bool top = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
    const bool bottom = hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT;
    auto clampSize = [](int size, LONG lo, LONG hi) { return std::clamp<int>(size, lo, std::max<LONG>(lo, hi)); };
    if (left)
        r.left = s.right - clampSize(s.right - (s.left + d.x), mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
    if (right)
        r.right = s.left + clampSize((s.right + d.x) - s.left, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
    if (top)
        r.top = s.bottom - clampSize(s.bottom - (s.top + d.y), mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
    if (bottom)
        r.bottom = s.top + clampSize((s.bottom + d.y) - s.top, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
    return r;
}

void CSizeMoveTracker::Apply(RECT rc)
{
    WND* w = FromHandle(m_hWnd);
    if (!w)
        return;
    // WM_MOVING / WM_SIZING may adjust the rectangle (screen coordinates).
    if (m_bMove)
        SendTo(w, WM_MOVING, 0, reinterpret_cast<LPARAM>(&rc));
    else
        SendTo(w, WM_SIZING, static_cast<WPARAM>(m_nHit - HTLEFT + WMSZ_LEFT), reinterpret_cast<LPARAM>(&rc));
    if (!(w = FromHandle(m_hWnd)))
        return;
    POINT a = ScreenToClientPt(w->pParent, POINT{rc.left, rc.top});
    POINT b = ScreenToClientPt(w->pParent, POINT{rc.right, rc.bottom});
    SetWindowPos(m_hWnd, nullptr, std::min(a.x, b.x), a.y, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (m_bMove ? SWP_NOSIZE : 0));
}

void CSizeMoveTracker::OnPointer(POINT pt)
{
    if (m_nHit == 0)
        return; // a keyboard size whose edge is not chosen yet
    Apply(Track(m_rcStart, m_nHit, POINT{pt.x - m_ptStart.x, pt.y - m_ptStart.y}, m_mmi));
}

// An arrow key: a move goes one step; a size first takes the edge the arrow
// points to (a second arrow across it makes a corner), then moves it.
void CSizeMoveTracker::OnArrow(UINT vk)
{
    const bool horizontal = vk == VK_LEFT || vk == VK_RIGHT;
    const int step = (vk == VK_LEFT || vk == VK_UP) ? -kKeyStep : kKeyStep;
    if (!m_bMove) {
        const bool left = m_nHit == HTLEFT || m_nHit == HTTOPLEFT || m_nHit == HTBOTTOMLEFT;
        const bool right = m_nHit == HTRIGHT || m_nHit == HTTOPRIGHT || m_nHit == HTBOTTOMRIGHT;
        const bool top = m_nHit == HTTOP || m_nHit == HTTOPLEFT || m_nHit == HTTOPRIGHT;
        const bool bottom = m_nHit == HTBOTTOM || m_nHit == HTBOTTOMLEFT || m_nHit == HTBOTTOMRIGHT;
        const bool hasX = left || right, hasY = top || bottom;
        if ((horizontal && !hasX) || (!horizontal && !hasY)) {
            const bool l = left || vk == VK_LEFT, r = right || vk == VK_RIGHT;
            const bool t = top || vk == VK_UP, b = bottom || vk == VK_DOWN;
            m_nHit = t ? (l ? HTTOPLEFT : r ? HTTOPRIGHT : HTTOP) : b ? (l ? HTBOTTOMLEFT : r ? HTBOTTOMRIGHT : HTBOTTOM) : l ? HTLEFT : HTRIGHT;
            // The pointer goes to the grabbed edge or corner, and counts from there.
            WND* w = FromHandle(m_hWnd);
            if (!w)
                return;
            m_rcStart = WindowRectScreen(w);
            const RECT& rc = m_rcStart;
            m_ptNow = POINT{l ? rc.left : r ? rc.right - 1 : (rc.left + rc.right) / 2, t ? rc.top : b ? rc.bottom - 1 : (rc.top + rc.bottom) / 2};
            m_ptStart = m_ptNow;
            SetCursorPos(m_ptNow.x, m_ptNow.y);
            return;
        }
    }
    (horizontal ? m_ptNow.x : m_ptNow.y) += step;
    SetCursorPos(m_ptNow.x, m_ptNow.y);
    OnPointer(m_ptNow);
}

// One message of the loop:
// 1. pointer moves drag the window; the button release ends the drag;
// 2. Escape puts the window back, Enter keeps it;
// 3. losing the capture or the window ends it; WM_QUIT is put back;
// 4. anything else (timers, painting) is dispatched as usual.
// From the keyboard, the pointer follows too once there is an edge, and a
// press of any button keeps the place.
bool CSizeMoveTracker::Step(const MSG& msg)
{
    switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        m_ptNow = msg.pt;
        OnPointer(msg.pt);
        break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        if (m_bKeyboard)
            break;
        OnPointer(msg.pt);
        m_state = State::Finished;
        return false;
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        if (!m_bKeyboard)
            break;
        m_state = State::Finished;
        return false;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (msg.wParam == VK_ESCAPE) {
            Apply(m_rcOriginal);
            m_state = State::Cancelled;
            return false;
        }
        if (msg.wParam == VK_RETURN) {
            m_state = State::Finished;
            return false;
        }
        if (m_bKeyboard && (msg.wParam == VK_LEFT || msg.wParam == VK_RIGHT || msg.wParam == VK_UP || msg.wParam == VK_DOWN))
            OnArrow(static_cast<UINT>(msg.wParam));
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
        break; // the loop has the keyboard
    case WM_QUIT:
        PostQuitMessage(static_cast<int>(msg.wParam));
        m_state = State::Finished;
        return false;
    default:
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        break;
    }
    if (!IsWindow(m_hWnd) || GetCapture() != m_hWnd) {
        m_state = State::Finished;
        return false;
    }
    return true;
}

// The display shows no end of a drag its window manager runs: the back end
// is asked, between the messages that go on arriving, until it is over.
void CSizeMoveTracker::WaitForNativeEnd()
{
    MSG msg;
    for (;;) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        {
            std::lock_guard<std::recursive_mutex> g(Sys().lock);
            WND* w = FromHandle(m_hWnd);
            if (!w || !w->surface || !Backend().IsNativeMoveResizeActive(w->surface))
                return;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

void CSizeMoveTracker::Run()
{
    WND* w = FromHandle(m_hWnd);
    if (!w || m_state != State::Idle)
        return;
    if (w->IsTopLevel() && w->surface && !m_bKeyboard) {
        bool native;
        {
            std::lock_guard<std::recursive_mutex> g(Sys().lock);
            native = Backend().BeginNativeMoveResize(w->surface, m_nHit, m_ptStart);
        }
        if (native) {
            // The window manager drags; its start and end still bracket the
            // move for the window, as its own loop would.
            SendTo(w, WM_ENTERSIZEMOVE, 0, 0);
            m_state = State::Tracking;
            WaitForNativeEnd();
            m_state = State::Finished;
            if (WND* still = FromHandle(m_hWnd))
                SendTo(still, WM_EXITSIZEMOVE, 0, 0);
            return;
        }
    }
    RECT rc = WindowRectScreen(w);
    if (CallHooks(WH_CBT, HCBT_MOVESIZE, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&rc)) != 0) {
        m_state = State::Cancelled;
        return;
    }
    m_rcStart = m_rcOriginal = rc;
    if (m_bKeyboard) {
        // The pointer starts in the middle of the caption for a move, in the
        // middle of the window for a size.
        const FRAME_GEOMETRY g = CFrameGeometry::Compute(w->style, w->exStyle, w->hMenu && !w->IsChild(), rc.right - rc.left,
                                                         rc.bottom - rc.top);
        const bool caption = m_bMove && !CRegion::IsRectEmpty(g.rcCaption);
        m_ptStart = caption ? POINT{rc.left + (g.rcCaption.left + g.rcCaption.right) / 2, rc.top + (g.rcCaption.top + g.rcCaption.bottom) / 2}
                            : POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        m_ptNow = m_ptStart;
        SetCursorPos(m_ptStart.x, m_ptStart.y);
    }
    GetMinMaxInfo(w, &m_mmi);
    SendTo(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&m_mmi));
    SetCapture(m_hWnd);
    if (!FromHandle(m_hWnd))
        return;
    SendTo(w, WM_ENTERSIZEMOVE, 0, 0);
    m_state = State::Tracking;
    MSG msg;
    while (m_state == State::Tracking) {
        if (!IsWindow(m_hWnd) || GetCapture() != m_hWnd) {
            m_state = State::Finished;
            break;
        }
        if (GetMessageW(&msg, nullptr, 0, 0) == -1)
            break;
        if (!Step(msg))
            break;
    }
    if (GetCapture() == m_hWnd)
        ReleaseCapture();
    if (WND* still = FromHandle(m_hWnd))
        SendTo(still, WM_EXITSIZEMOVE, 0, 0);
}
