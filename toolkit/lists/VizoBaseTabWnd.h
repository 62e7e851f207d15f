// The tab window's model and operations: the tab records, the active tab
// with its notifications, labels, icons and colours, the settings the MDI
// client area and the tabbed panes set, the layout of the tab strip and the
// document area, animated icons and the window's own saved state. Painting
// and the mouse live in CVizoTabWnd; the visual manager reads the public
// fields below while it draws a tab.
//
// Notifications to the parent (registered messages; "the tab window" is a
// CVizoBaseTabWnd pointer in the WPARAM or LPARAM):
//   "DOVO_ON_CHANGING_ACTIVE_TAB" (wParam new index, lParam the tab window)
//       before the active tab changes; a non-zero answer keeps the old tab.
//   "DOVO_ONCHANGE_ACTIVE_TAB" (wParam new index, lParam the tab window)
//       after it changed.
#pragma once

#include "Afx.h"
#include "Rect.h"
#include "String.h"
#include "Wnd.h"

#include <vector>

class CArchive;
class CImageList;

class CVizoBaseTabWnd : public CWnd {
    DECLARE_DYNAMIC(CVizoBaseTabWnd)
public:
    enum Location { LOCATION_BOTTOM = 0, LOCATION_TOP = 1 };
    // The splitter a tab window used as an MDI group carries on its far edge.
    enum SplitterStyle { SPLITTER_NONE = 0, SPLITTER_VERT = 1, SPLITTER_HORZ = 2 };

    struct TabInfo {
        CString m_strText;
        COLORREF m_clrTab = static_cast<COLORREF>(-1);  // its own colour
        COLORREF m_clrText = static_cast<COLORREF>(-1); // its own text colour
        int m_iImage = -1;
        HICON m_hIcon = nullptr;
        CRect m_rectClose; // empty: no close button on the tab
        CWnd* m_pWnd = nullptr; // the window the tab shows; not owned unless auto-destroy
        BOOL m_bVisible = TRUE;
        BOOL m_bDetachable = TRUE;
        CRect m_rect; // on the strip, client coordinates; empty while scrolled away or hidden
        int m_iTabID = -1; // stable across reordering
        int m_nIconOption1 = 0; // the two per-tab image options
        int m_nIconOption2 = 0;
        BOOL m_bAnimated = FALSE;
        int m_nAnimationFrame = 0;
        BOOL m_bSelected = FALSE; // moved together with the active tab
    };

    CVizoBaseTabWnd();
    ~CVizoBaseTabWnd() override;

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
    // Draws a tab's icon itself; FALSE leaves it to the visual manager. The
    // base draws the current frame of an animated icon.
    virtual BOOL DrawTabIcon(CDC* pDC, int iTab, const CRect& rect);

    // ---- tabs ----
    // Appends a tab; an ordinary window would be wrapped into a docking pane
    // first (CreateWrapper). The window becomes a tab window's child only
    // when the caller made it so.
    virtual void AddTab(CWnd* pWnd, LPCTSTR lpszLabel, int iImage = -1, BOOL bDetachable = TRUE);
    // Removing the only tab empties the window; with auto-destroy the tab's
    // window is destroyed. FALSE for an invalid index.
    virtual BOOL RemoveTab(int iTab, BOOL bRecalcLayout = TRUE);
    virtual void RemoveAllTabs();
    BOOL ShowTab(int iTab, BOOL bShow = TRUE, BOOL bRecalcLayout = TRUE, BOOL bActivate = FALSE);
    BOOL IsTabVisible(int iTab) const { return IsValidTab(iTab) && m_tabs[iTab].m_bVisible; }
    BOOL IsTabDetachable(int iTab) const { return IsValidTab(iTab) && m_tabs[iTab].m_bDetachable; }
    BOOL EnableTabDetach(int iTab, BOOL bEnable);
    // A new order given as the old indexes of all tabs; FALSE (nothing
    // changes) unless it is a permutation. The active tab follows its tab.
    BOOL SetTabsOrder(const std::vector<int>& order);
    int GetTabID(int iTab) const { return IsValidTab(iTab) ? m_tabs[iTab].m_iTabID : -1; }
    int GetTabByID(int nID) const;

    int GetTabsNum() const { return static_cast<int>(m_tabs.size()); }
    int GetVisibleTabsNum() const;
    BOOL IsValidTab(int iTab) const { return iTab >= 0 && iTab < GetTabsNum(); }
    int GetActiveTab() const { return m_iActiveTab; }
    // Asks the parent first ("DOVO_ON_CHANGING_ACTIVE_TAB"), then shows the
    // tab's window, hides the previous one and tells the parent. FALSE for an
    // invalid or hidden index or when the parent vetoes.
    virtual BOOL SetActiveTab(int iTab);
    CWnd* GetActiveWnd() const { return GetTabWnd(m_iActiveTab); }
    CWnd* GetTabWnd(int iTab) const { return IsValidTab(iTab) ? m_tabs[iTab].m_pWnd : nullptr; }
    // -1 when no tab shows the window (a wrapper would also match the
    // window it wraps, once docking builds wrappers).
    int GetTabFromHwnd(HWND hWnd) const;
    // The tab under a point in client coordinates; -1 when none.
    int GetTabFromPoint(CPoint pt) const;
    // FALSE and -1 when no tab is visible.
    BOOL GetFirstVisibleTabNum(int& iTab) const;
    // Tabs selected beside the active one move with it to another group.
    BOOL SetTabSelected(int iTab, BOOL bSelected = TRUE);
    std::vector<int> GetSelectedTabs() const;
    int GetPressedTab() const { return m_iPressedTab; }
    int GetHighlightedTab() const { return m_iHighlightedTab; }

    // ---- labels, icons and colours ----
    CString GetTabLabel(int iTab) const { return IsValidTab(iTab) ? m_tabs[iTab].m_strText : CString(); }
    BOOL GetTabLabel(int iTab, CString& strLabel) const;
    virtual BOOL SetTabLabel(int iTab, const CString& strLabel);
    BOOL SetTabHicon(int iTab, HICON hIcon);
    HICON GetTabHicon(int iTab) const { return IsValidTab(iTab) ? m_tabs[iTab].m_hIcon : nullptr; }
    // The list is not owned; null removes it. The image size follows it.
    void SetImageList(CImageList* pImageList);
    CImageList* GetImageList() const { return m_pImageList; }
    CSize GetImageSize() const { return m_sizeImage; }
    int GetTabIcon(int iTab) const { return IsValidTab(iTab) ? m_tabs[iTab].m_iImage : -1; }
    BOOL SetTabIcon(int iTab, int iImage);
    BOOL SetTabIconOptions(int iTab, int nOption1, int nOption2);
    COLORREF GetTabBkColor(int iTab) const;
    COLORREF GetTabTextColor(int iTab) const { return IsValidTab(iTab) ? m_tabs[iTab].m_clrText : static_cast<COLORREF>(-1); }
    BOOL SetTabBkColor(int iTab, COLORREF clr = static_cast<COLORREF>(-1));
    BOOL SetTabTextColor(int iTab, COLORREF clr = static_cast<COLORREF>(-1));
    // Tabs without their own colour take one of the auto colours by position.
    void EnableAutoColor(BOOL bEnable = TRUE);
    BOOL IsAutoColor() const { return m_bIsAutoColor; }
    void SetAutoColors(const std::vector<COLORREF>& colors);
    const std::vector<COLORREF>& GetAutoColors() const { return m_arAutoColors; }
    int GetImageMargin() const { return m_nImageMargin; }

    // ---- settings ----
    int GetLocation() const { return m_location; }
    void SetLocation(int location);
    // -1 stands for 2.
    void SetTabBorderSize(int nSize, BOOL bRepaint = TRUE);
    int GetTabBorderSize() const { return m_nTabBorderSize; }
    void HideSingleTab(BOOL bHide = TRUE);
    // With no tab at all the strip hides itself.
    void HideNoTabs(BOOL bHide = TRUE);
    BOOL IsHideSingleTab() const { return m_bHideSingleTab; }
    void AutoDestroyWindow(BOOL bAuto = TRUE) { m_bAutoDestroyWindow = bAuto; }
    BOOL IsAutoDestroyWindow() const { return m_bAutoDestroyWindow; }
    void HideInactiveWindow(BOOL bHide = TRUE) { m_bHideInactiveWindow = bHide; }
    void AutoSizeWindow(BOOL bAuto = TRUE) { m_bAutoSizeWindow = bAuto; }
    void EnableTabSwap(BOOL bEnable = TRUE) { m_bEnableTabSwap = bEnable; }
    BOOL IsTabSwapEnabled() const { return m_bEnableTabSwap; }
    void EnableActivateOnRightClick(BOOL bEnable = TRUE) { m_bActivateOnRightClick = bEnable; }
    void EnableTabDocumentsMenu(BOOL bEnable = TRUE, BOOL bOption = FALSE);
    BOOL IsTabDocumentsMenu() const { return m_bTabDocumentsMenu; }
    void EnableTabToolTips(BOOL bEnable = TRUE) { m_bTabToolTips = bEnable; }
    BOOL IsTabToolTips() const { return m_bTabToolTips; }
    // The tab text the parent gives for a tooltip ("DOVO_ON_GET_TAB_TOOLTIP"
    // with wParam the index, lParam a CString* to fill), else the label.
    CString GetTabToolTipText(int iTab);
    void SetTabBaseOption(int nValue) { m_nTabBaseOption = nValue; }
    int GetTabBaseOption() const { return m_nTabBaseOption; }
    // The two tab-scroll buttons hide while neither can scroll.
    void HideInactiveScrollButtons(BOOL bHide = TRUE);
    void SetSplitterStyle(int nStyle);
    int GetSplitterStyle() const { return m_nSplitterStyle; }
    void SetActiveInMDIGroup(BOOL bActive);
    void SetTabAreaActive(BOOL bActive);

    // ---- geometry ----
    int GetTabsHeight() const; // 0 while the strip hides itself
    virtual int GetExtraStripHeight() const { return 0; }
    CRect GetTabsRect() const { return m_rectTabsArea; }
    void GetTabsRect(CRect& rect) const { rect = m_rectTabsArea; }
    // Where the tabs' windows go, client coordinates.
    CRect GetWndArea() const { return m_rectWndArea; }
    void GetWndArea(CRect& rect) const { rect = m_rectWndArea; }
    BOOL GetTabRect(int iTab, CRect& rect) const;
    // The strip of the group splitter; empty without one.
    CRect GetSplitterRect() const { return m_rectSplitter; }
    BOOL IsPtInTabArea(CPoint pt) const;
    virtual void RecalcLayout();
    // Scrolls the strip so that the tab is on it.
    BOOL EnsureVisible(int iTab);
    // After labels changed: widths, then a full redraw.
    void RedrawAfterLabelChange();

    // ---- animated icons ----
    // The frames are images of the list (the MDI frame's toolbar images).
    void SetAnimationImages(CImageList* pImages) { m_pAnimationImages = pImages; }
    BOOL IsTabIconAnimated(int iTab) const { return IsValidTab(iTab) && m_tabs[iTab].m_bAnimated; }
    UINT GetAnimationInterval() const { return m_nAnimationInterval; }
    // 0 keeps the interval in use. FALSE without frames or a valid tab.
    BOOL StartTabIconAnimation(int iTab, UINT nInterval = 0);
    BOOL StopTabIconAnimation(int iTab);

    // ---- saved state ----
    // Labels, visibility, detachability, colours and ids of the tabs, the
    // active tab and the location. Loading keeps the tab records for the
    // re-attachment of docked panes and applies what fits the tabs present.
    // Damaged input throws the archive exception before anything changes.
    virtual void Serialize(CArchive& ar);
    struct RestoredTab {
        CString m_strText;
        BOOL m_bVisible = TRUE;
        BOOL m_bDetachable = TRUE;
        COLORREF m_clrTab = static_cast<COLORREF>(-1);
        COLORREF m_clrText = static_cast<COLORREF>(-1);
        int m_iTabID = -1;
    };
    const std::vector<RestoredTab>& GetRestoredTabs() const { return m_arRestoredTabs; }

    // ---- docking ----
    // Not done here: docking panes build these. They answer "not done":
    // CreateWrapper gives back the window itself, DetachTab and
    // ApplyRestoredTabInfo FALSE.
    virtual CWnd* CreateWrapper(CWnd* pWnd, LPCTSTR lpszLabel, BOOL bDetachable);
    virtual BOOL DetachTab(int nDockMethod, int iTab = -1, BOOL bHide = FALSE);
    virtual BOOL ApplyRestoredTabInfo(BOOL bFlag = TRUE);
    void EnableWrapping(BOOL bEnable = TRUE) { m_bEnableWrapping = bEnable; }
    void SetWrapperClass(CRuntimeClass* pClass) { m_pWrapperClass = pClass; }

    // ---- fields the visual manager and the MDI client area read ----
    int m_location = LOCATION_TOP;
    int m_nTabsHeight = 20; // the strip's height while shown
    CRect m_rectTabsArea;
    CRect m_rectWndArea;
    CRect m_rectSplitter;
    int m_iActiveTab = -1;
    int m_iHighlightedTab = -1;
    int m_iPressedTab = -1;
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
    BOOL m_bIsMDITab = FALSE;      // the main MDI client area is its parent; drags report to it
    BOOL m_bIsActiveInMDIGroup = FALSE;
    BOOL m_bTabAreaActive = FALSE;
    BOOL m_bLoneTabInert = FALSE;  // a single tab takes no clicks
    BOOL m_bRenameInPlace = FALSE; // stored; in-place editing is not built yet
    BOOL m_bFrameOption = FALSE;
    BOOL m_bLabelOption = FALSE;
    BOOL m_bCustomToolTips = FALSE;
    BOOL m_bExtraFlag = FALSE;     // set on new MDI groups when the client area asks
    int m_nCreationOption = 0;     // the creation's close-button flag or option
    int m_nActiveTabOption = 0;
    int m_nRedrawOption = 1;
    int m_nTabOptions[5] = {1, 0, 0, 0, 1}; // the MDI options 14 to 18, stored for the client area
    // Process-wide: icons even on compact tabs.
    static BOOL s_bAlwaysShowIcons;
    // Process-wide, shared with the MDI client area.
    static BOOL s_bMDIRedrawWithoutSuppression;

protected:
    // Sends a registered message to the parent (0 without one).
    LRESULT NotifyParent(UINT nMsg, WPARAM wParam, LPARAM lParam) const;
    // Width a tab wants on the strip.
    virtual int GetTabWidth(int iTab, CDC* pDC) const;
    // Shows the active tab's window on the document area, hides the others.
    void PlaceTabWindows();
    // The activation itself; bAskParent FALSE when a tab must give way
    // (removed or hidden), where a veto would leave no tab active.
    BOOL ActivateTab(int iTab, BOOL bAskParent);
    void StopAnimationTimerIfIdle();

    int m_nTabBorderSize = 2;
    BOOL m_bHideSingleTab = FALSE;
    BOOL m_bHideNoTabs = FALSE;
    BOOL m_bAutoDestroyWindow = FALSE;
    BOOL m_bHideInactiveWindow = TRUE;
    BOOL m_bAutoSizeWindow = TRUE;
    BOOL m_bEnableTabSwap = TRUE;
    BOOL m_bActivateOnRightClick = FALSE;
    BOOL m_bTabDocumentsMenu = FALSE;
    BOOL m_bTabDocumentsMenuOption = FALSE;
    BOOL m_bTabToolTips = FALSE;
    BOOL m_bHideInactiveScrollButtons = FALSE;
    int m_nTabBaseOption = 1;
    int m_nSplitterStyle = SPLITTER_NONE;
    BOOL m_bIsAutoColor = FALSE;
    std::vector<COLORREF> m_arAutoColors;
    int m_nFirstVisibleTab = 0; // the strip's scroll position, as a tab index
    int m_nNextTabID = 0;
    CImageList* m_pAnimationImages = nullptr;
    UINT m_nAnimationInterval = 150;
    BOOL m_bAnimationTimer = FALSE;
    BOOL m_bEnableWrapping = FALSE;
    CRuntimeClass* m_pWrapperClass = nullptr;
    std::vector<RestoredTab> m_arRestoredTabs;

    static constexpr UINT_PTR kAnimationTimerId = 0x7AB1;

    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
