// The edit family in its states, for the control gallery: plain, with a
// prompt, with text, focused, disabled, read-only, centred with a browse
// button, a masked edit and an IP address control; beside them the button
// hot and pressed. The controls are made as children of pParent from
// (x, y) down; the caller owns and deletes them.
#pragma once

#include "Wnd.h"

#include <memory>
#include <vector>

struct EDIT_GALLERY {
    std::vector<std::unique_ptr<CWnd>> controls;
    CWnd* pFocus = nullptr; // the one to give the focus to, for the focused state
    int nBottom = 0;        // the lowest edge used
};

// Made with visual-manager style on when bVisualManagerStyle.
EDIT_GALLERY CreateEditGallery(CWnd* pParent, int x, int y, BOOL bVisualManagerStyle);
