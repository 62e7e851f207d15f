// Where the Outlook window puts its page buttons, caption, splitter, page
// area and bottom toolbar, without a window. Classic look stacks the
// buttons of the pages up to the active one at the top and the rest at the
// bottom; navigation look shows a caption, the page, a splitter, a run of
// buttons and the toolbar.
#pragma once

#include "AfxWin.h"

#include <string>
#include <vector>

class CVizoOutlookWndLayout {
public:
    enum Look { Classic, Navigation, ToolbarOnly };

    // ---- inputs ----
    CRect m_rectClient;
    Look m_look = Classic;
    int m_nBorderSize = 0;
    int m_nButtonHeight = 0;   // H
    int m_nToolbarHeight = 0;  // T (navigation looks)
    int m_nMargin = 4;         // M: the image margin, scaled
    int m_nCaptionTextHeight = 0;
    int m_nSplitterHeight = 0; // the visual manager's window margin, scaled
    BOOL m_bHasBorders = FALSE;
    BOOL m_bShowCaption = TRUE;
    BOOL m_bHideSingleTab = FALSE;
    BOOL m_bScrollButtons = FALSE;
    BOOL m_bEnableCollapse = FALSE;
    BOOL m_bCollapsed = FALSE;
    CSize m_sizeMenuImage{9, 9};
    std::vector<BOOL> m_arVisible; // per page
    int m_nActive = -1;
    // Navigation look: -1 shows every visible page that fits; written back
    // clamped by Layout.
    int m_nVisiblePageButtons = -1;

    // ---- results ----
    CRect m_rectPageArea;
    CRect m_rectCaption;
    CRect m_rectSplitter;
    CRect m_rectToolbar;
    CRect m_rectCollapse;
    CRect m_rectScrollUp;
    CRect m_rectScrollDown;
    std::vector<CRect> m_arButtons; // per page; empty when not shown
    int m_nMaxPageButtons = 0;
    BOOL m_bHideWindow = FALSE;     // classic look without a visible page

    void Layout();
    int VisibleCount() const;
    // The page button at a point, -1 for none.
    int HitTest(CPoint pt) const;
    // A splitter drag to y: the new number of page buttons.
    int SplitterDrag(int y) const;
    // The strip button of the collapsed window for a text this long.
    CRect StripButton(int nTextWidth, int nScaled10) const;
    // Collapsed width: max(scaled 25, image width + 2 scaled 4).
    static int CollapsedWidth(int nImageWidth, int nScaled4, int nScaled25);
    static BOOL IsCollapsedWidth(int nWidth, int nImageWidth, int nScaled4, int nScaled25)
    {
        return nWidth <= CollapsedWidth(nImageWidth, nScaled4, nScaled25) + 10;
    }
    // Top run of adjoining buttons and the rest below, client coordinates.
    void GetTabArea(CRect& rectTop, CRect& rectBottom) const;
    // One line per rectangle, for golden dumps.
    std::string Dump() const;
    // Buttons inside the client area, not overlapping, page area clear of
    // them; empty string when sound, else what is wrong.
    std::string CheckInvariants() const;
};
