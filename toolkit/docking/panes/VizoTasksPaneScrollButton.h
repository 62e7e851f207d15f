// A scroll button window of the tasks pane, used when the pane does not
// draw its scroll areas itself: hovering it drives the pane's auto-scroll.
#pragma once

#include "VizoButton.h"

class CVizoTasksPane;

class CVizoTasksPaneScrollButton : public CVizoButton {
    DECLARE_DYNCREATE(CVizoTasksPaneScrollButton)
public:
    CVizoTasksPaneScrollButton() = default;
    BOOL CreateFor(CVizoTasksPane* pPane, UINT nID, int nImage);

    BOOL m_bHighlighted = FALSE;
    CVizoTasksPane* m_pPane = nullptr;
    int m_nImage = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
