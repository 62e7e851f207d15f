// The Outlook window's bottom toolbar without a window: the size of its
// page buttons and which of them fit beside the customize button; those
// that do not go into the customize button's menu.
#pragma once

#include "AfxWin.h"

#include <vector>

class CVizoOutlookToolBarLayout {
public:
    // Image 0 x 0 means 16 x 16 scaled. nScale is the DPI factor in percent.
    static CSize CalcButtonSize(int cxImage, int cyImage, BOOL bToolbarOnly, int nScale = 100);

    // ---- inputs ----
    CRect m_rectClient;
    int m_nPageButtons = 0;
    CSize m_sizeButton;          // W x Hb
    int m_nCustomizeWidth = 0;   // c; 0 without a customize button
    int m_nCustomizeHeight = 0;
    BOOL m_bToolbarOnly = FALSE;
    BOOL m_bCollapsed = FALSE;

    // ---- results ----
    std::vector<CRect> m_arRects; // per page button; empty when hidden
    CRect m_rectCustomize;
    std::vector<int> m_arHidden;  // page-button indexes in the customize menu

    void Layout();
};
