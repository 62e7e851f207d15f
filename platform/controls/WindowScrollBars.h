// The window's own scroll bars (WS_HSCROLL / WS_VSCROLL): their values,
// kept in window properties, the calls that set and read them, and a
// helper a control's procedure uses to paint them in its non-client area
// and drive them with the mouse. The window system reserves their room.
#pragma once

#include "ControlDefs.h"
#include "ScrollBarModel.h"

class CWindowScrollBars {
public:
    static constexpr UINT_PTR kRepeatTimer = 0x5C01;

    // Call first in a window procedure. Paints the bars after the default
    // frame on WM_NCPAINT and tracks arrow, page and thumb clicks on them,
    // sending WM_HSCROLL / WM_VSCROLL to the window itself. True when the
    // message was taken (its result in `result`).
    bool Handle(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    static void Paint(HWND hWnd, HDC hdcWindow);

    static CScrollBarModel Load(HWND hWnd, int bar);
    static void Save(HWND hWnd, int bar, const CScrollBarModel& model);

private:
    static RECT BarRect(HWND hWnd, int bar); // window coordinates; empty when absent
    int Along(HWND hWnd, POINT ptScreen) const;
    void Send(HWND hWnd, UINT code, int pos = 0) const;
    void End(HWND hWnd, bool bReleased);

    HWND m_hTrack = nullptr; // the window whose bar is being tracked
    int m_bar = -1;          // SB_HORZ or SB_VERT while tracking
    CScrollBarModel::Part m_part = CScrollBarModel::Part::None;
    int m_dragOffset = 0;
    int m_along = 0;
    int m_trackPos = 0;
};

// The same for window procedures that are not a control's (the default
// window procedure, the class library's): one tracking state per thread,
// as the mouse capture allows one drag at a time.
bool PlatformWindowScrollBarProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
