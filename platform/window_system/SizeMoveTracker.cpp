#include "SizeMoveTracker.h"

#include "WindowInternal.h"

#include <algorithm>

using namespace ws;

CSizeMoveTracker::CSizeMoveTracker(HWND hWnd, UINT command, int hit, POINT ptStart)
    : m_hWnd(hWnd), m_bMove(command == SC_MOVE), m_nHit(m_bMove ? HTCAPTION : hit), m_ptStart(ptStart)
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
    Apply(Track(m_rcStart, m_nHit, POINT{pt.x - m_ptStart.x, pt.y - m_ptStart.y}, m_mmi));
}

// One message of the loop:
// 1. pointer moves drag the window; the button release ends the drag;
// 2. Escape puts the window back, Enter keeps it;
// 3. losing the capture or the window ends it; WM_QUIT is put back;
// 4. anything else (timers, painting) is dispatched as usual.
bool CSizeMoveTracker::Step(const MSG& msg)
{
    switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        OnPointer(msg.pt);
        break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        OnPointer(msg.pt);
        m_state = State::Finished;
        return false;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (msg.wParam == VK_ESCAPE) {
            Apply(m_rcStart);
            m_state = State::Cancelled;
            return false;
        }
        if (msg.wParam == VK_RETURN) {
            m_state = State::Finished;
            return false;
        }
        break;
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

void CSizeMoveTracker::Run()
{
    WND* w = FromHandle(m_hWnd);
    if (!w || m_state != State::Idle)
        return;
    if (w->IsTopLevel() && w->surface) {
        bool native;
        {
            std::lock_guard<std::recursive_mutex> g(Sys().lock);
            native = Backend().BeginNativeMoveResize(w->surface, m_nHit, m_ptStart);
        }
        if (native) {
            m_state = State::Finished;
            return;
        }
    }
    RECT rc = WindowRectScreen(w);
    if (CallHooks(WH_CBT, HCBT_MOVESIZE, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&rc)) != 0) {
        m_state = State::Cancelled;
        return;
    }
    m_rcStart = rc;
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
