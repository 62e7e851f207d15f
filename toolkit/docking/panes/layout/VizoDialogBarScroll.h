// The scrolling of a dialog bar's content without a window: the template's
// size against the pane's client size gives the range, the scroll buttons'
// actions move the position, and the position stays inside the range. The
// pane moves its children by what Scroll answers.
#pragma once

#include "AfxWin.h"

class CVizoDialogBarScroll {
public:
    CSize m_sizeTemplate{0, 0}; // the client size right after WM_INITDIALOG
    CPoint m_ptPos{0, 0};
    CSize m_sizeRange{0, 0};
    CSize m_sizeLine{5, 5};

    bool HasTemplate() const { return m_sizeTemplate.cx != 0 || m_sizeTemplate.cy != 0; }
    // The range for a client size; bBothHorz / bBothVert: both buttons of
    // that direction are shown and take their room. The position is then
    // brought into it; answers the move as Scroll does.
    CSize Layout(CSize sizeClient, int nButton, bool bBothHorz, bool bBothVert);
    // A scroll-button action: low byte horizontal, high byte vertical, the
    // scroll-bar codes (0 line back, 1 line forward, 2 page back, 3 page
    // forward, 6 to start, 7 to end), 0xFF none. Answers the move.
    CSize OnScrollCode(UINT nCode, CSize sizeClient, int nButton);
    // Moves by the delta within 0..range; answers how far the position
    // moved (new - old), (0, 0) when it did not.
    CSize Scroll(int dx, int dy);
    bool HasHorzButton(bool bBack, bool bRightToLeft) const;
    bool HasVertButton(bool bUp) const;
};
