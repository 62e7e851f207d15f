// COleDropSource: the source side of a drag. The drag loop asks it whether
// the drag has begun (the pointer left the start rectangle), whether to go
// on (Escape cancels, releasing the button drops) and which cursor to show.
// Derived sources choose their own cursors.
#pragma once

#include "CmdTarget.h"
#include "Rect.h"
#include "WinUser.h"

class CWnd;

// Answers of QueryContinueDrag and GiveFeedback.
#ifndef DRAGDROP_S_DROP
#define DRAGDROP_S_DROP static_cast<SCODE>(0x00040100L)
#define DRAGDROP_S_CANCEL static_cast<SCODE>(0x00040101L)
#define DRAGDROP_S_USEDEFAULTCURSORS static_cast<SCODE>(0x00040102L)
#endif

class COleDropSource : public CCmdTarget {
public:
    COleDropSource();
    ~COleDropSource() override;

    // Called once the pointer left the start rectangle (or at once without
    // one); FALSE cancels the drag before it shows. The default answers
    // TRUE and marks the drag as started.
    virtual BOOL OnBeginDrag(CWnd* pWnd);
    // S_OK to go on, DRAGDROP_S_CANCEL (Escape, or the other button
    // pressed), DRAGDROP_S_DROP (the button that started the drag released).
    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    // DRAGDROP_S_USEDEFAULTCURSORS lets the loop show its cursor for the
    // effect; S_OK means the source set one itself.
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);

    // Set by the drag loop before the drag: the rectangle (screen) the
    // pointer must leave, and the buttons that drop or cancel.
    CRect m_rectStartDrag;
    BOOL m_bDragStarted = FALSE;
    DWORD m_dwButtonCancel = 0;
    DWORD m_dwButtonDrop = 0;
};
