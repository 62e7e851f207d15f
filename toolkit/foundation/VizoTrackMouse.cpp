#include "VizoTrackMouse.h"

#include "WinMessages.h"

namespace {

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
    return ::SetTimer(lpEventTrack->hwndTrack, lpEventTrack->dwFlags, 100, TrackMouseTimerProc) != 0;
}
