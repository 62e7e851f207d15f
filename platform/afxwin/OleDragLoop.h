// The drag loop behind COleDataSource::DoDragDrop, for drop targets of this
// process: an explicit state machine (Idle -> Tracking -> Dropped or
// Cancelled). It holds the pointer, finds the registered target under it
// (the window under the pointer or its nearest registered parent), tells it
// about entering, moving, leaving and dropping, and shows the effect it
// answers as the copy, move or no-drop cursor. Ctrl asks for a copy (the
// target decides); Escape cancels.
#pragma once

#include "OleDataObject.h"
#include "WinUser.h"

class COleDataSource;
class COleDropTarget;

class COleDragLoop {
public:
    enum class State { Idle, Tracking, Dropped, Cancelled };
    // The interval at which a resting pointer is reported again, so that
    // targets can scroll while the pointer rests near their edge.
    static constexpr UINT kPollInterval = 50;

    COleDragLoop(const COleDataSource& source, DWORD dwAllowed);
    COleDragLoop(const COleDragLoop&) = delete;
    COleDragLoop& operator=(const COleDragLoop&) = delete;

    // Runs until the button is released, Escape, WM_QUIT or a lost capture;
    // answers the effect of the drop, DROPEFFECT_NONE when none happened.
    DROPEFFECT Run();
    State GetState() const { return m_state; }

    // The feedback cursor of an effect.
    static LPCWSTR CursorFor(DROPEFFECT effect);

private:
    bool Step(const MSG& msg);
    void Track(POINT ptScreen, DWORD dwKeyState);
    void Drop();
    void Cancel();
    void LeaveTarget();
    COleDropTarget* LiveTarget() const;
    DROPEFFECT Filter(DROPEFFECT effect) const;

    const COleDataSource& m_source;
    COleDataObject m_data;
    DWORD m_dwAllowed;
    State m_state = State::Idle;
    HWND m_hwndCapture = nullptr;
    HWND m_hwndTarget = nullptr;
    COleDropTarget* m_pTarget = nullptr;
    DROPEFFECT m_effect = DROPEFFECT_NONE; // the target's last answer
    DROPEFFECT m_result = DROPEFFECT_NONE;
    POINT m_pt{};
    DWORD m_dwKeys = 0;
    UINT_PTR m_nTimer = 0;
};
