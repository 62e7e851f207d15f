/*
 * Turns one WM_GESTURE message into a call of the matching virtual handler and tells the caller
 * whether to pass the message on. The point and argument of each message are kept in members for
 * the next one, so handlers see the change since the last message, not since the gesture began.
 * GID_BEGIN sets these members and GID_END clears them.
 */
#include "VizoGestureBase.h"

#include "VizoGestureManager.h"

#include "AfxWin.h"

#include <cstring>

CVizoGestureBase::~CVizoGestureBase()
{
    delete[] m_pGestureInfo;
}

BOOL CVizoGestureBase::ProcessGestureEvent(CWnd* pWnd, WPARAM, LPARAM lParam)
{
    HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    CVizoGestureManager& manager = VIZOGetGestureManager();
    // 1. A window whose gestures are left to the system.
    if (manager.IsLegacyGesture(hWnd))
        return TRUE;

    // 2. The information record, reused from gesture to gesture.
    if (!m_pGestureInfo)
        m_pGestureInfo = new BYTE[sizeof(GESTUREINFO)];
    auto* pInfo = reinterpret_cast<GESTUREINFO*>(m_pGestureInfo);
    std::memset(pInfo, 0, sizeof(GESTUREINFO));
    pInfo->cbSize = sizeof(GESTUREINFO);
    HGESTUREINFO hInfo = reinterpret_cast<HGESTUREINFO>(lParam);
    if (!manager.GetGestureInfo(hInfo, pInfo)) {
        std::memset(pInfo, 0, sizeof(GESTUREINFO));
        return TRUE;
    }

    // 3. The location in client coordinates.
    POINT pt{pInfo->ptsLocation.x, pInfo->ptsLocation.y};
    // Gesture locations arrive in screen coordinates; without a window they stay so.
    if (hWnd)
        ::ScreenToClient(hWnd, &pt);
    const ULONGLONG ullArgument = pInfo->ullArguments;

    // 4. By gesture.
    BOOL bConsumed = FALSE;
    switch (pInfo->dwID) {
    case GID_BEGIN:
        m_ptGestureFrom = pt;
        m_ulGestureArg = ullArgument;
        manager.CloseGestureInfoHandle(hInfo);
        OnGestureBegin();
        return TRUE;
    case GID_END:
        m_ptGestureFrom = POINT{-1, -1};
        m_ulGestureArg = 0;
        std::memset(pInfo, 0, sizeof(GESTUREINFO));
        OnGestureEnd();
        return TRUE; // the handle is left to default processing
    case GID_ZOOM:
        // The argument is the distance between the fingers, and the factor is relative to the
        // message before: 200 followed by 300 gives 1.5. The test avoids dividing by the 0 that
        // GID_END leaves.
        if (m_ulGestureArg != 0) {
            const double dblFactor = static_cast<double>(static_cast<int32_t>(static_cast<DWORD>(ullArgument))) /
                                     static_cast<double>(static_cast<int32_t>(static_cast<DWORD>(m_ulGestureArg)));
            bConsumed = OnGestureZoom(pt, dblFactor);
        }
        break;
    case GID_PAN: {
        // Feedback has to begin before the handler runs, because an over-pan reported for this
        // same message is passed to it below.
        if (pInfo->dwFlags & GF_BEGIN)
            manager.BeginPanningFeedback(hWnd);
        else if (pInfo->dwFlags & GF_END)
            manager.EndPanningFeedback(hWnd, TRUE);
        SIZE sizeOverPan{0, 0};
        // The handler gets one step of the pan: points at x 100, 110 and 125 arrive as 100 to 110,
        // then 110 to 125. It reports any over-pan through sizeOverPan, which starts at zero.
        bConsumed = OnGesturePan(m_ptGestureFrom, pt, sizeOverPan);
        if (sizeOverPan.cx != 0 || sizeOverPan.cy != 0)
            manager.UpdatePanningFeedback(hWnd, sizeOverPan.cx, sizeOverPan.cy, (pInfo->dwFlags & GF_INERTIA) != 0);
        break;
    }
    case GID_ROTATE:
        // The first rotate message calls no handler; its argument is only stored below, as the
        // base for the next.
        if (!(pInfo->dwFlags & GF_BEGIN)) {
            const WORD wDelta = static_cast<WORD>(static_cast<WORD>(m_ulGestureArg) - static_cast<WORD>(ullArgument));
            const double dblAngle = wDelta / 65535.0 * 4.0 * 3.14159265 - 6.2831853;
            bConsumed = OnGestureRotate(pt, dblAngle);
        }
        break;
    case GID_TWOFINGERTAP:
        bConsumed = OnGestureTwoFingerTap(pt);
        break;
    case GID_PRESSANDTAP:
        bConsumed = OnGesturePressAndTap(pt, static_cast<DWORD>(ullArgument));
        break;
    default:
        break;
    }

    // 5. Remember this message for the next one of the gesture.
    m_ptGestureFrom = pt;
    m_ulGestureArg = ullArgument;
    // A consumed gesture's handle must be closed here, since default processing, which would close
    // it, does not see the message.
    if (bConsumed) {
        manager.CloseGestureInfoHandle(hInfo);
        return FALSE;
    }
    return TRUE;
}
