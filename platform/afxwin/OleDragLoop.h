// The drag loop behind COleDataSource::DoDragDrop, for drop targets of this
// process: an explicit state machine (Idle -> Pending -> Tracking -> Dropped
// or Cancelled). It holds the pointer; with a start rectangle it waits
// (Pending) until the pointer leaves it, and a release inside is no drag.
// It then finds the registered target under the pointer (the window under
// it or its nearest registered parent), tells it about entering, moving,
// leaving and dropping, and shows the effect it answers as the copy, move
// or no-drop cursor unless the drop source sets its own. The drop source
// decides whether the drag goes on (by default Escape or another button
// cancels, releasing the button drops). Ctrl asks for a copy (the target
// decides).
#pragma once

#include "OleDataObject.h"
#include "OleDropSource.h"
#include "WinUser.h"

class COleDataSource;
class COleDropTarget;

class COleDragLoop {
public:
    enum class State { Idle, Pending, Tracking, Dropped, Cancelled };
    // The interval at which a resting pointer is reported again, so that
    // targets can scroll while the pointer rests near their edge.
    static constexpr UINT kPollInterval = 50;

    // lpRectStart (screen) and pDropSource may be null.
    COleDragLoop(const COleDataSource& source, DWORD dwAllowed, LPCRECT lpRectStart = nullptr,
                 COleDropSource* pDropSource = nullptr);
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
    // Asks the source whether to go on; false when the drag ended.
    bool Continue(BOOL bEscape, DWORD dwKeyState);
    // Pending: begins the drag once the pointer left the start rectangle.
    void Begin(POINT ptScreen, DWORD dwKeyState);
    void Track(POINT ptScreen, DWORD dwKeyState);
    void Drop();
    void Cancel();
    void LeaveTarget();
    COleDropTarget* LiveTarget() const;
    DROPEFFECT Filter(DROPEFFECT effect) const;

    const COleDataSource& m_source;
    COleDropSource m_defaultDropSource;
    COleDropSource* m_pDropSource;
    CRect m_rectStart;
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
