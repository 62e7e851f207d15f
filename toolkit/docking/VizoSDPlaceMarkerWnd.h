// The place marker of smart docking: a plain popup that shows where a
// dragged pane would land.
#pragma once

#include "AfxWin.h"

class CVizoSDPlaceMarkerWnd : public CWnd {
public:
    CVizoSDPlaceMarkerWnd() = default;
    ~CVizoSDPlaceMarkerWnd() override;

    // A hidden tool popup owned by the window. FALSE on failure.
    BOOL Create(CWnd* pWndOwner);
    // Shows it over the screen rectangle without activating it.
    void ShowAt(CRect rect);
    void Hide();
    BOOL IsShown() const { return m_bShown; }

protected:
    BOOL m_bShown = FALSE;
};
