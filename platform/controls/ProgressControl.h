// The "msctls_progress32" window class: a sunken bar filled from the start
// (left, or bottom with PBS_VERTICAL) in proportion to the position within
// the range, in blocks or, with PBS_SMOOTH, solid. PBS_MARQUEE shows a
// block that runs through the bar on a timer while PBM_SETMARQUEE is on.
// An empty range fills nothing.
#pragma once

#include "ControlDefs.h"

#define PROGRESS_CLASSW L"msctls_progress32"

#ifndef LUMBR_PBRANGE_DEFINED
#define LUMBR_PBRANGE_DEFINED
struct PBRANGE {
    int iLow;
    int iHigh;
};
using PPBRANGE = PBRANGE*;
#endif

class CProgressControl {
public:
    static constexpr const wchar_t* kClassName = PROGRESS_CLASSW;
    static constexpr UINT_PTR kMarqueeTimer = 1;
    static constexpr UINT kMarqueeDefault = 30; // ms between marquee steps when none is given
    static bool Register();
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    explicit CProgressControl(HWND hWnd) : m_hWnd(hWnd) {}

    // The filled part of the inner rectangle for a position: empty for an
    // empty range, whole from the far end at the high limit.
    static RECT FillRect(const RECT& inner, int low, int high, int pos, bool vertical);

private:
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    int Clamp(int v) const;
    LRESULT SetPos(int pos);
    void Paint(HDC hdc);

    HWND m_hWnd;
    int m_low = 0;
    int m_high = 100;
    int m_pos = 0;
    int m_step = 10;
    COLORREF m_bar = CLR_DEFAULT;
    COLORREF m_back = CLR_DEFAULT;
    bool m_marquee = false;
    int m_marqueeAt = 0; // pixels of travel of the marquee block
    int m_state = 1;     // PBST_NORMAL
};
