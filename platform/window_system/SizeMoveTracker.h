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
    CSizeMoveTracker(HWND hWnd, UINT command, int hit, POINT ptStart);

    void Run();
    State GetState() const { return m_state; }

    // The window rectangle for the pointer moved by `delta` from the start:
    // the grabbed edges follow, within the tracking sizes.
    static RECT Track(const RECT& rcStart, int hit, POINT delta, const MINMAXINFO& mmi);

private:
    void OnPointer(POINT ptScreen);
    void Apply(RECT rcScreen);
    bool Step(const MSG& msg); // false once the loop is over

    HWND m_hWnd;
    bool m_bMove;
    int m_nHit;
    POINT m_ptStart;
    RECT m_rcStart{};   // screen coordinates
    MINMAXINFO m_mmi{};
    State m_state = State::Idle;
};
