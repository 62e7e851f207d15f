// The tasks pane: a docking pane showing one of several pages; a page is a
// list of groups, a group a caption over tasks (links with a command, labels,
// separators, hosted windows). It keeps a history of the pages visited,
// routes clicked tasks to its owner, scrolls by rows, animates collapsing
// groups and saves its metrics, page and names. The geometry comes from the
// window-free layout in panes/layout.
#pragma once

#include "VizoAnimationManager.h"
#include "VizoDockingControlBar.h"
#include "VizoMiniFrameWnd.h" // the looks reach mini frames and sliders through this header
#include "VizoSlider.h"
#include "VizoTasksHistory.h"
#include "VizoTasksLayout.h"
#include "VizoTasksPaneGroup.h"
#include "VizoTasksPanePage.h"
#include "VizoToolBarImages.h"

#include "Font.h"
#include "Menu.h"
#include "Rect.h"
#include "String.h"

#include <memory>
#include <string>
#include <vector>

class CVizoScrollBar;
class CRecentFileList;
class CVizoTasksPaneToolBar;
class CVizoTaskPaneTabWnd;
class CVizoTasksPaneScrollButton;

class CVizoTasksPane : public CVizoDockingControlBar, public CVizoAnimationManager {
    DECLARE_SERIAL(CVizoTasksPane)
public:
    // Commands and controls of the navigation.
    static constexpr UINT kCmdBack = 17020;
    static constexpr UINT kCmdForward = 17021;
    static constexpr UINT kCmdHome = 17022;
    static constexpr UINT kCmdClose = 17023;
    static constexpr UINT kCmdOtherPages = 17024;
    static constexpr UINT kIdScrollUp = 17341;
    static constexpr UINT kIdScrollDown = 17342;
    static constexpr UINT_PTR kTimerAutoScroll = 5;
    static constexpr UINT kAutoScrollMs = 80;
    // Caption buttons of the navigation.
    static constexpr UINT kHitBack = 23;
    static constexpr UINT kHitForward = 24;
    static constexpr UINT kHitPagesMenu = 25;
    // Names are cut here when read back.
    static constexpr int kMaxStoredText = 1024;

    CVizoTasksPane();
    ~CVizoTasksPane() override;

    // ---- pages and history ----
    int AddPage(LPCTSTR lpszName);
    // Removes a page with its groups; page 0 stays.
    BOOL RemovePage(int nPage);
    int GetPageCount() const { return static_cast<int>(m_lstPages.size()); }
    CString GetPageName(int nPage) const;
    void SetPageName(int nPage, LPCTSTR lpszName);
    int GetCurrentPage() const { return m_history.Current(); }
    void ActivatePage(int nPage);
    const CVizoTasksHistory& GetHistory() const { return m_history; }
    int CountGroupsOfPage(int nPage) const;
    virtual void NavigateBack();
    virtual void NavigateForward();
    virtual void NavigateHome();
    virtual void ShowPagesMenu(CWnd* pParent, CPoint ptScreen);
    // Under a caption button: through its own popup when it is a caption
    // menu button, else at its bottom-left corner.
    void ShowPagesMenu(CVizoCaptionButton* pButton, CWnd* pParent);
    HMENU MakePagesMenu() const;
    // The pane's menus (pages, history lists) go through the toolkit's
    // context-menu manager when there is one, so the look draws them; the
    // chosen item's id, 0 when none.
    static UINT TrackPaneMenu(HMENU hMenu, CPoint ptScreen, CWnd* pOwner);
    // The history lists' choices: the k-th entry back (forward), nearest first.
    void OnBackList(int k);
    void OnForwardList(int k);
    HMENU BuildPagesMenu() const;

    // ---- groups and tasks ----
    int AddGroup(int nPage, LPCTSTR lpszName, BOOL bBottom = FALSE, BOOL bSpecial = FALSE, HICON hIcon = nullptr);
    int AddGroup(LPCTSTR lpszName, BOOL bBottom = FALSE, BOOL bSpecial = FALSE, HICON hIcon = nullptr)
    {
        return AddGroup(0, lpszName, bBottom, bSpecial, hIcon);
    }
    int AddTask(int nGroup, LPCTSTR lpszName, int nImage = -1, UINT uiCommandID = 0, DWORD_PTR dwUserData = 0);
    int AddLabel(int nGroup, LPCTSTR lpszName, int nImage = -1, BOOL bBold = FALSE);
    int AddSeparator(int nGroup);
    int AddWindow(int nGroup, HWND hwndTask, int nWindowHeight, int nWindowWidth = 0, int nAlign = 0);
    BOOL RemoveTask(int nGroup, int nTask, BOOL bRedraw = TRUE);
    BOOL RemoveGroup(int nGroup);
    void RemoveAllGroups(int nPage = -1);
    void RemoveAllTasks(int nGroup);
    int GetGroupCount() const { return static_cast<int>(m_lstGroups.size()); }
    CVizoTasksPaneGroup* GetGroup(int nGroup) const;
    CVizoTasksPaneTask* GetTask(int nGroup, int nTask) const;
    int GetGroupIndex(const CVizoTasksPaneGroup* pGroup) const;
    BOOL FindHostedWindowTask(HWND hwnd, int& nGroup, int& nTask) const;
    BOOL SetGroupCollapsed(CVizoTasksPaneGroup* pGroup, BOOL bCollapsed);
    void SetGroupVisible(int nGroup, BOOL bVisible);
    void SetTaskName(int nGroup, int nTask, LPCTSTR lpszName);
    void ShowTask(int nGroup, int nTask, BOOL bShow);
    void ClickTask(CVizoTasksPaneTask* pTask);
    CVizoTasksPaneGroup* GetAdjacentGroup(CVizoTasksPaneGroup* pGroup, BOOL bForward) const;
    CVizoTasksPaneTask* GetAdjacentTask(CVizoTasksPaneGroup* pGroup, CVizoTasksPaneTask* pTask, BOOL bForward) const;

    // ---- options ----
    void SetCaption(LPCTSTR lpszCaption);
    const CString& GetCaption() const { return m_strPaneCaption; }
    void SetIconsList(UINT uiImageListResID, int cx);
    CVizoToolBarImages& GetTaskImages() { return m_imagesTasks; }
    void SetTaskImageSize(CSize size) { m_sizeTaskImage = size; }
    void SetHeader(HWND hwnd) { m_hwndHeader = hwnd; }
    void SetFooter(HWND hwnd) { m_hwndFooter = hwnd; }
    void EnableScrollButtons(BOOL bEnable = TRUE);
    // FALSE: the scroll areas are button windows of their own.
    void SetScrollAreasInPane(BOOL bInPane);
    CVizoTasksPaneScrollButton* GetScrollButton(BOOL bUp) const { return bUp ? m_pBtnScrollUp.get() : m_pBtnScrollDown.get(); }
    void EnableGroupCollapse(BOOL bEnable) { m_bGroupsCollapsible = bEnable; }
    void EnableNavigationToolbar(BOOL bEnable = TRUE) { m_bNavToolBar = bEnable; }
    BOOL IsNavigationToolbarOn() const { return m_bNavToolBar || m_bPageTabs; }
    // Before creation: the toolbar's back and forward carry history lists.
    void EnableHistoryMenuButtons(BOOL bEnable = TRUE) { m_bHistoryMenus = bEnable; }
    BOOL IsHistoryMenusOn() const { return m_bHistoryMenus; }
    void EnablePageTabs(BOOL bEnable = TRUE) { m_bPageTabs = bEnable; }
    // The tabs show the images of the tab window's list, page n image n.
    void EnablePageTabIcons(BOOL bEnable = TRUE)
    {
        m_bPageTabIcons = bEnable;
        RefreshPageTabs();
    }
    BOOL IsPageTabIconsOn() const { return m_bPageTabIcons; }
    void EnableAnimation(BOOL bEnable = TRUE) { m_bAnimateGroups = bEnable; }
    // -1: the visual manager's value.
    void SetMetric(int nIndex, int nValue);
    int GetMetric(int nIndex) const; // resolved

    // ---- layout (window-free answers for tests and the looks) ----
    virtual void RecalcPaneLayout(BOOL bRepositionTasks = TRUE, BOOL bRedrawAll = TRUE);
    virtual int RepositionTasks(BOOL bCalcOnly = FALSE);
    void UpdateScrollRange();
    int MeasureGroupTasks(CVizoTasksPaneGroup* pGroup);
    virtual void ToggleGroup(CVizoTasksPaneGroup* pGroup, BOOL bNoAnimation);
    virtual CVizoTasksPaneGroup* GroupCaptionHitTest(CPoint pt) const;
    CVizoTasksPaneTask* TaskHitTest(CPoint pt) const;
    BOOL ScrollTo(int nPos);
    const CVizoTasksScroll& GetScroll() const { return m_scroll; }
    const CRect& GetTasksArea() const { return m_rectTasksArea; }
    const CRect& GetScrollUpArea() const { return m_rectScrollUp; }
    const CRect& GetScrollDownArea() const { return m_rectScrollDown; }
    const CRect& GetNavArea() const { return m_rectNavArea; }
    CVizoTasksPaneToolBar* GetNavToolBar() const { return m_pNavToolBar.get(); }
    CVizoTaskPaneTabWnd* GetPageTabs() const { return m_pPageTabs.get(); }
    int GetAutoScrollDir() const { return m_nAutoScrollDir; }
    BOOL IsAnimating() const { return m_pAnimatedGroup != nullptr; }
    CVizoTasksPaneGroup* GetAnimatedGroup() const { return m_pAnimatedGroup; }
    int GetAnimatedHeight() const { return m_sizeAnimatedTasks.cy; }
    // The geometry of the current page as text, one line per caption and task.
    std::string DumpLayout() const;
    // Empty when the model holds together; else the first fault found.
    std::string CheckInvariants() const;

    // ---- accessibility ----
    HRESULT get_accChildCount(long* pcountChildren) override;
    BOOL SetAccDataForChild(long lChildId) override;
    BOOL ProvidesAccObject() override { return (GetStyle() & WS_VISIBLE) != 0; }
    // The number of a group or task of the current page; -1 when absent.
    long GetAccChildId(const void* pItem) const;
    int AccChildBase() const;

    // ---- selection and commands ----
    virtual void OnTaskClicked(int nGroup, int nTask, UINT uiCommandID, DWORD_PTR dwUserData);
    virtual BOOL CanEnableTask(int nGroup, int nTask, UINT uiCommandID, DWORD_PTR dwUserData) { return TRUE; }
    virtual void ResetSelection();
    virtual BOOL SelectNextItem();
    virtual BOOL SelectPreviousItem();
    virtual BOOL ActivateSelectedItem();
    virtual void SetSelection(CVizoTasksPaneTask* pTask, CVizoTasksPaneGroup* pGroup);
    virtual BOOL ProcessNavigationKey(UINT nKey);
    virtual BOOL IsToolBoxMode() const { return FALSE; }
    virtual void OnActivePageChanged() {}
    virtual void OnCollapseAnimationDone(CVizoTasksPaneGroup* pGroup) {}
    virtual void OnHostedWindowClipped(HWND hwnd, int nCut) {}
    virtual CSize GetDefaultPaddings() const { return IsToolBoxMode() ? CSize(0, 0) : CSize(1, 1); }
    virtual void ShowTaskStatusText(int nCommandID);
    // Focus events for assistive tools (only while the global data has
    // accessibility events on): the item under the mouse (child 0x10000),
    // the selection (0x20000, pItem null), a task (child 0).
    virtual void NotifyAccTaskFocus(CVizoTasksPaneGroup* pGroup, CVizoTasksPaneTask* pTask);
    virtual void NotifyAccFocus(CObject* pItem);
    virtual void OnHoverTaskChanged(CVizoTasksPaneTask* pTask);
    virtual void OnHoverGroupChanged(CVizoTasksPaneGroup* pGroup);
    // The file title of a recent-file entry; FALSE for an empty entry or
    // an index outside the list.
    virtual BOOL GetRecentFileTitle(const CRecentFileList& list, int nIndex, CString& strTitle) const;
    void EnsureSelectionVisible();
    CVizoTasksPaneTask* GetSelectedTask() const { return m_pSelectedTask; }
    CVizoTasksPaneGroup* GetSelectedGroup() const { return m_pSelectedGroup; }
    CVizoTasksPaneTask* GetHoverTask() const { return m_pHoverTask; }
    CVizoTasksPaneGroup* GetHoverGroup() const { return m_pHoverGroup; }
    CVizoTasksPaneTask* GetPressedTask() const { return m_pPressedTask; }
    CVizoTasksPaneGroup* GetPressedGroup() const { return m_pPressedGroup; }
    void ClearHotAndPressed();

    // ---- persistence ----
    void Serialize(CArchive& ar) override;
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = static_cast<UINT>(-1)) override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = static_cast<UINT>(-1)) override;
    CString GetStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const;
    // The value written under the key; the tests make it fail.
    static LPCTSTR SettingsValueName() { return L"Settings"; }

    // ---- the docking pane's slots ----
    void UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DrawBar(CDC* pDC) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CVizoMiniFrameWnd* CreateFloatingFrame(CRect rect) override;
    int GetDockingMode() const override;
    void OnCaptionButtonClick(UINT nHit) override;
    void SetCaptionButtons() override;
    void DrawCaption(CDC* pDC, CRect rectCaption) override;
    void TrackCaptionButtons(CPoint point) override;
    void StopCaptionButtonsTracking() override;
    void RefreshPaneCaption();
    void RefreshNavigation();
    BOOL IsPagesMenuOpen() const { return m_bPagesMenuOpen; }
    // Tooltip texts of the navigation (tools 4, 5 and 6 of the caption).
    static CString NavigationTip(int nTool, BOOL bFloating);
    HFONT GetPaneFont() const;

    // The layout of the current page, for the looks and tests.
    BOOL m_bWrapTasks = FALSE;
    BOOL m_bWrapLabels = FALSE;
    BOOL m_bHideSingleCaption = FALSE;
    int m_anMetrics[kTasksMetricCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    BOOL m_bUseMetrics = TRUE;

protected:
    friend class CVizoTaskCmdUI;
    std::vector<CVizoTasksPaneGroup*> PageGroups(int nPage) const;
    int CountVisibleGroups() const;
    VIZO_TASKS_LAYOUT_PARAMS LayoutParams() const;
    void CreateTaskFonts();
    void SwitchPage(int nNewPos, int nOldPos);
    void RefreshPageTabs();
    void ForgetItem(const CVizoTasksPaneGroup* pGroup, const CVizoTasksPaneTask* pTask);
    void InvalidateItem(const CRect& rect, BOOL bUpdate = FALSE);
    void RedrawSelection();
    void DrawTasks(CDC* pDC);
    virtual void FillTasksBackground(CDC* pDC, const CRect& rect);
    void ReadSettings(CArchive& ar);
    void PlaceHostedWindows();
    void PlaceScrollButtons();
    void FillAccData(const CVizoTasksPaneGroup* pGroup, const CVizoTasksPaneTask* pTask);

    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;
    void OnAnimationFinished() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);
    // A child that draws its parent's background (the page tabs) gets the
    // pane's, lined up with the pane.
    afx_msg LRESULT OnEraseChildControlBackground(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    afx_msg LRESULT OnGetGestureConfig(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGesture(WPARAM wParam, LPARAM lParam);
    // Whole rows of the distance; what finds no rows to scroll comes back
    // as over-pan.
    BOOL OnGesturePan(const POINT& ptFrom, const POINT& ptTo, SIZE& sizeOverPan) override;
    // Panning is on while the scroll areas are.
    void ApplyGestureConfig();
    DECLARE_MESSAGE_MAP()

protected:
    std::vector<std::unique_ptr<CVizoTasksPanePage>> m_lstPages;
    CVizoTasksHistory m_history;
    BOOL m_bTrackingLeave = FALSE;
    std::vector<std::unique_ptr<CVizoTasksPaneGroup>> m_lstGroups;
    CVizoTasksPaneTask* m_pHoverTask = nullptr;
    CVizoTasksPaneTask* m_pPressedTask = nullptr;
    CVizoTasksPaneTask* m_pSelectedTask = nullptr;
    CVizoTasksPaneGroup* m_pHoverGroup = nullptr;
    CVizoTasksPaneGroup* m_pPressedGroup = nullptr;
    CVizoTasksPaneGroup* m_pSelectedGroup = nullptr;
    CVizoTasksPaneGroup* m_pMeasuredGroup = nullptr;
    CString m_strPaneCaption;
    HWND m_hwndHeader = nullptr;
    HWND m_hwndFooter = nullptr;
    HFONT m_hFont = nullptr;
    std::unique_ptr<CVizoScrollBar> m_pScrollBar;
    std::unique_ptr<CVizoTasksPaneToolBar> m_pNavToolBar;
    std::unique_ptr<CVizoTaskPaneTabWnd> m_pPageTabs;
    std::unique_ptr<CVizoTasksPaneScrollButton> m_pBtnScrollUp;
    std::unique_ptr<CVizoTasksPaneScrollButton> m_pBtnScrollDown;
    BOOL m_bPageTabIcons = FALSE;
    CFont m_fontCaption;
    CFont m_fontCaptionHot;
    CFont m_fontTaskHot;
    int m_nFontGeneration = 0; // bumped on every font change: cached extents go stale
    CVizoToolBarImages m_imagesTasks;
    CVizoToolBarImages m_imagesTasksDisabled;
    BOOL m_bDisabledImagesMade = FALSE;
    CSize m_sizeTaskImage{0, 0};
    BOOL m_bGroupsCollapsible = TRUE;
    CRect m_rectTasksArea;
    BOOL m_bNavToolBar = FALSE;
    BOOL m_bPageTabs = FALSE;
    BOOL m_bHistoryMenus = FALSE;
    CRect m_rectNavArea;
    BOOL m_bScrollButtons = TRUE;
    BOOL m_bScrollAreasInPane = TRUE;
    CRect m_rectScrollUp;
    CRect m_rectScrollDown;
    int m_nAutoScrollDir = 0;
    int m_nScrollAreaHeight = 0;
    CVizoTasksScroll m_scroll;
    BOOL m_bAnimateGroups = TRUE;
    CVizoTasksPaneGroup* m_pAnimatedGroup = nullptr;
    CSize m_sizeAnimatedTasks{0, 0};
    int m_nAnimClipped = 0;
    BOOL m_bPagesMenuOpen = FALSE;
    BOOL m_bAccSelectionSent = FALSE;
    void RaiseAccFocus(LONG idChild);
    BOOL m_bInLayout = FALSE;
    BOOL m_bFirstPageNamedLater = FALSE;
};

#include "VizoToolBoxEx.h"
