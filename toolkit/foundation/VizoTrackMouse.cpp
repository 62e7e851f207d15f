#include "VizoTrackMouse.h"

#include "WinMessages.h"

namespace {

constexpr UINT_PTR kTrackMouseTimerId = 0x7E4C;

void TrackMouseTimerProc(HWND hWnd, UINT, UINT_PTR idEvent, DWORD)
{
    RECT rect{};
    POINT pt{};
    ::GetWindowRect(hWnd, &rect);
    ::GetCursorPos(&pt);
    const bool inside = pt.x >= rect.left && pt.x < rect.right && pt.y >= rect.top && pt.y < rect.bottom;
    if (inside && ::WindowFromPoint(pt) == hWnd)
        return;
    ::KillTimer(hWnd, idEvent);
    ::PostMessageW(hWnd, WM_MOUSELEAVE, 0, 0);
}

}  // namespace

BOOL VIZOTrackMouse(LPTRACKMOUSEEVENT lpEventTrack)
{
    if (!lpEventTrack || lpEventTrack->cbSize < 16 || !::IsWindow(lpEventTrack->hwndTrack))
        return FALSE;
    if (!(lpEventTrack->dwFlags & TME_LEAVE))
        return FALSE;
    // An id of its own: the window's own timers (a popup menu bar's close
    // timer is 2, the value of TME_LEAVE) must neither replace nor kill it.
    return ::SetTimer(lpEventTrack->hwndTrack, kTrackMouseTimerId, 100, TrackMouseTimerProc) != 0;
}
