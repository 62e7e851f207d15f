// Tab windows, as far as the visual manager reads them: the style queries,
// the location and geometry of the tabs, and each tab's colours, label,
// image and close button. The lists issue grows this class into the control.
#pragma once

#include "Afx.h"
#include "Rect.h"
#include "String.h"
#include "Wnd.h"

#include <vector>

class CImageList;

class CVizoBaseTabWnd : public CWnd {
    DECLARE_DYNAMIC(CVizoBaseTabWnd)
public:
    enum Location { LOCATION_BOTTOM = 0, LOCATION_TOP = 1 };

    struct TabInfo {
        CString m_strText;
        COLORREF m_clrTab = static_cast<COLORREF>(-1);  // its own colour
        COLORREF m_clrText = static_cast<COLORREF>(-1); // its own text colour
        int m_iImage = -1;
        HICON m_hIcon = nullptr;
        CRect m_rectClose; // empty: no close button on the tab
    };

    // Style queries, in slot order; the base answers FALSE, the tab window
    // answers from its creation style.
    virtual BOOL IsFlatTab() const { return FALSE; }
    virtual BOOL IsVS2005Style() const { return FALSE; } // the first rounded style
    virtual BOOL Is3DStyle() const { return FALSE; }     // the plain style
    virtual BOOL IsLeftRightRounded() const { return FALSE; } // the second rounded style
    virtual BOOL IsOneNoteStyle() const { return FALSE; }
    virtual BOOL IsStyle8() const { return FALSE; }
    virtual BOOL IsStyle9() const { return FALSE; }
    virtual BOOL IsStyle10() const { return FALSE; }
    BOOL IsStyle8Or10() const { return IsStyle8() || IsStyle10(); }
    // Draws a tab's icon itself; FALSE leaves it to the visual manager.
    virtual BOOL DrawTabIcon(CDC* /*pDC*/, int /*iTab*/, const CRect& /*rect*/) { return FALSE; }

    int GetLocation() const { return m_location; }
    int GetTabsHeight() const { return m_nTabsHeight; }
    CRect GetTabsRect() const { return m_rectTabsArea; }
    int GetTabsNum() const { return static_cast<int>(m_tabs.size()); }
    BOOL IsValidTab(int iTab) const { return iTab >= 0 && iTab < GetTabsNum(); }
    int GetActiveTab() const { return m_iActiveTab; }
    COLORREF GetTabBkColor(int iTab) const { return IsValidTab(iTab) ? m_tabs[iTab].m_clrTab : static_cast<COLORREF>(-1); }
    COLORREF GetTabTextColor(int iTab) const { return IsValidTab(iTab) ? m_tabs[iTab].m_clrText : static_cast<COLORREF>(-1); }
    CString GetTabLabel(int iTab) const { return IsValidTab(iTab) ? m_tabs[iTab].m_strText : CString(); }
    int GetImageMargin() const { return m_nImageMargin; }

    int m_location = LOCATION_TOP;
    int m_nTabsHeight = 20;
    CRect m_rectTabsArea;
    int m_iActiveTab = -1;
    int m_iHighlightedTab = -1;
    std::vector<TabInfo> m_tabs;
    int m_nImageMargin = 4;
    CImageList* m_pImageList = nullptr;
    CSize m_sizeImage;
    BOOL m_bNoPrefix = FALSE;
    BOOL m_bUpperCase = FALSE;
    COLORREF m_clrActiveTabFg = static_cast<COLORREF>(-1);
    BOOL m_bCloseOnTabs = FALSE; // close buttons on the tabs
    BOOL m_bCloseHighlighted = FALSE;
    BOOL m_bClosePressed = FALSE;
    BOOL m_bFlatFrame = FALSE;
    BOOL m_bHasScrollButtons = FALSE;
    int m_nScrollButtonsWidth = 0;
    BOOL m_bIsDlgControl = FALSE; // in a dialog
    // Paints with the system colours rather than the look's.
    BOOL m_bUseSysColors = FALSE;
    BOOL m_bVisualManagerStyle = TRUE;
    BOOL m_bIsMDITab = FALSE;      // the main MDI client area is its parent
    BOOL m_bIsActiveInMDIGroup = FALSE;
    BOOL m_bTabAreaActive = FALSE;
    // Process-wide: icons even on compact tabs.
    static BOOL s_bAlwaysShowIcons;
};

// The tab window class with a creation style: the style queries answer it.
class CVizoTabWnd : public CVizoBaseTabWnd {
    DECLARE_DYNAMIC(CVizoTabWnd)
public:
    explicit CVizoTabWnd(int nStyle = 0) : m_nStyle(nStyle) {}
    BOOL IsFlatTab() const override { return m_nStyle == 1 || m_nStyle == 2; }
    BOOL IsVS2005Style() const override { return m_nStyle == 4; }
    BOOL Is3DStyle() const override { return m_nStyle == 0 || m_nStyle == 3; }
    BOOL IsLeftRightRounded() const override { return m_nStyle == 5; }
    BOOL IsOneNoteStyle() const override { return m_nStyle == 6 || m_nStyle == 7; }
    BOOL IsStyle8() const override { return m_nStyle == 8; }
    BOOL IsStyle9() const override { return m_nStyle == 9; }
    BOOL IsStyle10() const override { return m_nStyle == 10; }

    int m_nStyle;
};
