// Moving and sizing a window by dragging its caption or border: the modal
// loop behind SC_MOVE and SC_SIZE, as an explicit state machine
// (Idle -> Tracking -> Finished or Cancelled). A back end that lets the
// display's window manager do it takes over before the loop starts.
#pragma once

#include "WinUser.h"

class CSizeMoveTracker {
public:
    enum class State { Idle, Tracking, Finished, Cancelled };

    // command: SC_MOVE or SC_SIZE; hit: the HT* code grabbed (HTCAPTION for
    // a move); ptStart: where the pointer went down, in screen coordinates.
    // From the keyboard (the system menu's Move and Size) no button is down:
    // the arrows move the window or, for a size, first choose the edge.
    CSizeMoveTracker(HWND hWnd, UINT command, int hit, POINT ptStart, bool bKeyboard = false);

    void Run();
    State GetState() const { return m_state; }

    // The window rectangle for the pointer moved by `delta` from the start:
    // the grabbed edges follow, within the tracking sizes.
    static RECT Track(const RECT& rcStart, int hit, POINT delta, const MINMAXINFO& mmi);

    // How far one arrow key moves the window or its edge.
    static constexpr int kKeyStep = 8;

private:
    void OnPointer(POINT ptScreen);
    void OnArrow(UINT vk);
    void Apply(RECT rcScreen);
    bool Step(const MSG& msg); // false once the loop is over
    void WaitForNativeEnd(); // the window manager moves the window meanwhile

    HWND m_hWnd;
    bool m_bMove;
    bool m_bKeyboard;
    int m_nHit;
    POINT m_ptStart;
    POINT m_ptNow{};      // the keyboard's pointer: where the arrows have taken it
    RECT m_rcStart{};     // screen coordinates, from where m_ptStart counts
    RECT m_rcOriginal{};  // what Escape puts back
    MINMAXINFO m_mmi{};
    State m_state = State::Idle;
};
