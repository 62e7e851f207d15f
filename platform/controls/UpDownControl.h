// The "msctls_updown32" window class: two arrow buttons that step a
// position within a range, optionally bound to a buddy window (placed
// beside it, its text kept as the number, its arrow keys stepping).
// Each step asks the parent first (WM_NOTIFY UDN_DELTAPOS, non-zero
// cancels), then reports it with WM_VSCROLL / WM_HSCROLL(SB_THUMBPOSITION).
// A held button repeats under capture and speeds up by the acceleration
// table.
#pragma once

#include "ControlDefs.h"

#include <vector>

#define UPDOWN_CLASSW L"msctls_updown32"

#ifndef LUMBR_UPDOWN_DEFINED
#define LUMBR_UPDOWN_DEFINED
struct UDACCEL {
    UINT nSec; // seconds of holding after which the increment applies
    UINT nInc;
};
using LPUDACCEL = UDACCEL*;
struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};
using LPNMUPDOWN = NMUPDOWN*;
#endif

class CUpDownControl {
public:
    static constexpr const wchar_t* kClassName = UPDOWN_CLASSW;
    static constexpr UINT_PTR kRepeatTimer = 1;
    static constexpr UINT kFirstDelay = 400; // ms before a held button repeats
    static constexpr UINT kRepeatDelay = 100;
    static bool Register();
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    explicit CUpDownControl(HWND hWnd);

private:
    enum class Half { None, Up, Down }; // Up: the upper (or, horizontal, right) half

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    bool Horizontal() const;
    Half HitTest(POINT pt) const;
    RECT HalfRect(Half h) const;
    // Steps towards the upper limit (up) or the lower; answers false when the
    // parent cancelled.
    bool Step(bool up, int increment);
    int CurrentIncrement() const;
    void SetBuddy(HWND buddy);
    void PlaceOnBuddy();
    void HookBuddy();
    void UnhookBuddy();
    // UDS_SETBUDDYINT: the buddy's text read as a number; false when it is not one in range.
    bool ReadBuddy(int* pValue) const;
    void WriteBuddy() const;
    int Clamp(int v) const;
    void Paint(HDC hdc);
    static LRESULT CALLBACK BuddyProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd;
    HWND m_buddy = nullptr;
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
    int m_base = 10;
    std::vector<UDACCEL> m_accel;
    Half m_pressed = Half::None; // the half held under capture
    bool m_inside = false;       // the held pointer is over the held half
    int m_ticks = 0;             // repeats since the press, for the acceleration
};
