// The touch-gesture mix-in every toolkit window carries: decodes WM_GESTURE
// into calls of its virtual handlers (points in client coordinates). A
// handler answers TRUE to consume the gesture.
#pragma once

#include "WinTypes.h"

class CWnd;

class CVizoGestureBase {
public:
    CVizoGestureBase() = default;
    CVizoGestureBase(const CVizoGestureBase&) = delete;
    CVizoGestureBase& operator=(const CVizoGestureBase&) = delete;
    virtual ~CVizoGestureBase();

    virtual void OnGestureBegin() {}
    virtual void OnGestureEnd() {}
    virtual BOOL OnGestureZoom(const POINT& ptCenter, double dblZoomFactor) { return FALSE; }
    virtual BOOL OnGesturePan(const POINT& ptFrom, const POINT& ptTo, SIZE& sizeOverPan) { return FALSE; }
    virtual BOOL OnGestureRotate(const POINT& ptCenter, double dblAngle) { return FALSE; }
    virtual BOOL OnGestureTwoFingerTap(const POINT& ptCenter) { return FALSE; }
    virtual BOOL OnGesturePressAndTap(const POINT& ptPress, DWORD dwDelta) { return FALSE; }

    // Decodes one WM_GESTURE (lParam: the gesture-information handle).
    // TRUE: not consumed, the caller passes the message on to default
    // processing; FALSE: consumed, the caller answers 0.
    BOOL ProcessGestureEvent(CWnd* pWnd, WPARAM wParam, LPARAM lParam);

protected:
    BYTE* m_pGestureInfo = nullptr; // one gesture-information record, made on the first gesture
    POINT m_ptGestureFrom{-1, -1};
    ULONGLONG m_ulGestureArg = 0;
};
