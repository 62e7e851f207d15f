// The property sheet's geometry per look, without windows: which navigation
// a look has, how wide the side column is, where the tab control, the
// navigation control and the pages go when the sheet is first laid out, how
// the standard buttons line up, and the order of the list look's items. The
// sheet measures and moves its windows; these functions decide the numbers,
// so each look can be checked alone.
#pragma once

#include "Afx.h"
#include "Rect.h"

#include <vector>

class CVizoPropSheetLayout {
public:
    enum NavigationKind {
        NavNone = 0,       // the standard tab control, or nothing (wizards)
        NavOutlookBar = 1, // id 0xE800
        NavTree = 2,       // id 101
        NavTabWnd = 3,     // id 102
        NavList = 4,       // id 103
    };
    static constexpr UINT kOutlookBarID = 0xE800;
    static constexpr UINT kTabWndID = 102;
    static constexpr UINT kTreeID = 101;
    static constexpr UINT kListID = 103;

    // Looks 1, 2 and 4 put their navigation in a column on the left.
    static BOOL IsSideLook(int nLook) { return nLook == 1 || nLook == 2 || nLook == 4; }
    static BOOL IsWizardLook(int nLook) { return nLook == 5 || nLook == 6; }
    static NavigationKind GetNavigationKind(int nLook, BOOL bVisualManagerStyle);
    // The tab window's style for a tab-window look (0 or 3 for look 0).
    static int GetTabWndStyle(int nLook, BOOL bTabWndStyle3);
    // The stored width in the side looks, 0 in every other look.
    static int GetNavigationWidth(int nLook, int nStoredWidth)
    {
        return IsSideLook(nLook) ? nStoredWidth : 0;
    }

    // What the side column's width is computed from; widths in pixels,
    // already measured with the navigation font (captions with the bold one).
    struct WidthInput {
        int nLook = 0;
        std::vector<int> arLabelWidths;   // one per page
        std::vector<int> arCaptionWidths; // one per list group
        int cxIcon = 0;                   // the first icon's width; 0 without icons
        BOOL bBackstage = FALSE;
        double dblScale = 1.0;
    };
    static int CalcNavigationWidth(const WidthInput& in);

    // The first layout of the sheet (at dialog initialisation).
    struct InitInput {
        int nLook = 0;
        BOOL bVisualManagerStyle = FALSE;
        BOOL bChild = FALSE;
        BOOL bBackstage = FALSE;
        int nHeaderHeight = 0;
        int nTopBandHeight = 0;
        int nNavigationWidth = 0;
        int nTabRowHeight = 0;  // the tab window's tab row (tab-window looks)
        int nFirstItemHeight = 0; // the standard tab control's first item (side looks)
        CRect rectClient;       // the sheet's client area before the layout
        CRect rectTab;          // the standard tab control, sheet client coordinates
        double dblScale = 1.0;
    };
    struct InitLayout {
        BOOL bLaidOut = FALSE;     // FALSE: nothing moves
        CSize sizeGrow;            // the sheet window grows by this much
        CRect rectTab;             // the standard tab control's new place
        BOOL bHideTab = FALSE;
        CRect rectNavigation;      // the navigation control (tab window or side column)
        BOOL bPageAreaSeparator = FALSE;
        BOOL bSkipButtons = FALSE; // the standard buttons keep their places
        BOOL bReactivatePage = FALSE;
        int nHeaderHeight = 0;     // look 6 adds the top band
    };
    static InitLayout CalcInitLayout(const InitInput& in);

    // The standard buttons' line-up: each present button is moved so that
    // its bottom stands nMargin above the client bottom, then the row is
    // moved right so its right edge is nMargin from the right limit. A
    // button marked bKeep stays where it is (Help without the help flag,
    // Apply with the no-Apply flag).
    struct Button {
        UINT nID = 0;
        CRect rect;
        BOOL bPresent = TRUE;
        BOOL bKeep = FALSE;
    };
    // Returns the tallest button height.
    static int LineUpButtons(std::vector<Button>& arButtons, const CRect& rectClient, int nRightLimit, int nMargin);

    // The list look's items in order: a group's caption stands before the
    // page it was added before; a page item's image skips the captions.
    struct ListItem {
        BOOL bCaption = FALSE;
        int nIndex = 0; // the group for a caption, else the page
        int nImage = -1;
    };
    static std::vector<ListItem> PlanList(int nPages, const std::vector<int>& arGroupPages);

    // A button label with every '&' taken out.
    static CString StripMnemonics(const CString& str);

    static int Scale(int n, double dblScale);
};
