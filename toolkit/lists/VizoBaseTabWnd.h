// The tab window's model and operations: the tab records, the active tab
// with its notifications, labels, icons and colours, the settings the MDI
// client area and the tabbed panes set, the saved state, the mouse rules of
// the tab row (click, drag, detach, rename, multiple selection) and the
// accessibility view. Placing and drawing are the derived window's
// (CVizoTabWnd); the visual manager reads the public fields while it draws.
//
// Notifications (registered messages, sent first to the parent, then to the
// active frame when that is another window; "the tab window" is a
// CVizoBaseTabWnd pointer):
//   "DOVO_ON_CHANGING_ACTIVE_TAB" (wParam new index, lParam the tab window)
//       before the active tab changes; a non-zero answer keeps the old tab.
//   "DOVO_ONCHANGE_ACTIVE_TAB" (wParam new index, -1 after RemoveAllTabs;
//       lParam the tab window) after it changed.
//   "DOVO_CHANGE_TAB_SELECTION", "DOVO_NEW_TAB" (0, the tab window);
//   "DOVO_ON_MOVE_TAB" (first index, last index) after a drag reorder;
//   "DOVO_ON_RENAME_TAB" (index, const CString*), parent only: non-zero
//       keeps the old label;
//   "DOVO_ON_GET_TAB_TOOLTIP" (0, CVizoTabToolTipInfo*).
#pragma once

#include "Afx.h"
#include "Rect.h"
#include "String.h"
#include "VizoBaseTabImpl.h"
#include "VizoRestoredTabInfo.h"
#include "VizoTabDropTarget.h"
#include "VizoTabInfo.h"
#include "VizoTabToolTipInfo.h"
#include "VizoToolBarImages.h"
#include "VizoWnd.h"

#include <memory>
#include <vector>

class CArchive;
class CImageList;
class CVizoEdit;
class CToolTipCtrl;
class CVizoBaseTabbedBar;
class CVizoBaseTabWnd;

class CVizoBaseTabWnd : public CVizoWnd, public CVizoBaseTabImpl {
    DECLARE_DYNAMIC(CVizoBaseTabWnd)
public:
    enum Location { LOCATION_BOTTOM = 0, LOCATION_TOP = 1 };
    // The splitter a tab window used as an MDI group carries on its far edge
    // (the resize bar side: 1 right, 2 bottom).
    enum SplitterStyle { SPLITTER_NONE = 0, SPLITTER_VERT = 1, SPLITTER_HORZ = 2 };
    // DetachTab's methods.
    enum DockMethod { DM_MOUSE = 1, DM_DBL_CLICK = 2 };

    using TabInfo = CVizoTabInfo;
    using RestoredTab = CVizoRestoredTabInfo;

    CVizoBaseTabWnd();
    ~CVizoBaseTabWnd() override;

    // ---- CVizoBaseTabImpl ----
    int GetTabsNum() const override { return static_cast<int>(m_tabs.size()); }
    BOOL IsNewTabEnabled() const override { return FALSE; }
    BOOL IsNewTabPseudoTab(int iTab) const override { return IsValidTab(iTab) && m_tabs[iTab].m_bIsNewTab; }
    int GetActiveTab() const override { return m_iActiveTab; }
    BOOL SetActiveTab(int iTab) override = 0;
    CWnd* GetActiveWnd() const override { return GetTabWnd(m_iActiveTab); }
    BOOL IsActiveTabGroup() const override { return FALSE; }
    CWnd* GetTabWnd(int iTab) const override { return IsValidTab(iTab) ? m_tabs[iTab].m_pWnd : nullptr; }
    BOOL GetTabRect(int iTab, CRect& rect) const override;
    BOOL GetTabLabel(int iTab, CString& strLabel) const override;
    BOOL SetTabLabel(int iTab, const CString& strLabel) override;
    int GetTabIcon(int iTab) const override { return IsValidTab(iTab) ? m_tabs[iTab].m_iImage : -1; }
    BOOL SetTabIcon(int iTab, int iImage) override;
    COLORREF GetTabBkColor(int iTab) const override;
    BOOL SetTabBkColor(int iTab, COLORREF clr = static_cast<COLORREF>(-1)) override;
    COLORREF GetTabTextColor(int iTab) const override { return IsValidTab(iTab) ? m_tabs[iTab].m_clrText : static_cast<COLORREF>(-1); }
    BOOL SetTabTextColor(int iTab, COLORREF clr = static_cast<COLORREF>(-1)) override;
    BOOL IsAutoColor() const override { return m_bIsAutoColor; }
    const std::vector<COLORREF>& GetAutoColors() const override { return m_arAutoColors; }
    void EnableAutoColor(BOOL bEnable = TRUE) override;
    void SetAutoColors(const std::vector<COLORREF>& colors) override;
    int GetTabBorderSize() const override { return GetTabsHeight() < 1 ? 0 : m_nTabBorderSize; }
    void SetTabBorderSize(int nSize, BOOL bRepaint = TRUE) override;
    BOOL IsTabSwapEnabled() const override { return m_bEnableTabSwap; }
    void EnableTabSwap(BOOL bEnable = TRUE) override { m_bEnableTabSwap = bEnable; }
    void AddTab(CWnd* pWnd, LPCTSTR lpszLabel, int iImage = -1, BOOL bDetachable = TRUE) override;
    BOOL RemoveTab(int iTab, BOOL bRecalcLayout = TRUE) override;
    int GetTabsHeight() const override; // 0 while the row hides itself
    int GetTabFromHwnd(HWND hWnd) const override;
    BOOL SetImageListHandle(HIMAGELIST hImageList) override;
    void ClearImageList() override;
    BOOL EnsureVisible(int /*iTab*/) override { return FALSE; }
    BOOL IsTabDocumentsMenu() const override { return m_bTabDocumentsMenu; }
    void SetActiveTabGroup(BOOL /*bActive*/ = TRUE) override {}
    void SetTabIconAnimationPeriod(UINT /*nMs*/) override {}
    BOOL StartTabIconAnimation(int /*iTab*/, BOOL /*bRepaint*/ = TRUE) override { return FALSE; }
    void StopTabIconAnimation(int /*iTab*/, BOOL /*bRepaint*/ = TRUE) override {}
    BOOL IsTabIconAnimated(int /*iTab*/) const override { return FALSE; }
    CVizoToolBarImages* GetToolBarImages() const override;
    int GetToolBarImagesCount() const override;

    // ---- own virtual operations, in slot order ----
    virtual BOOL IsPtInTabArea(CPoint pt) const = 0;
    virtual void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const = 0;
    // A vector list of the id, else a bitmap strip of images imageWidth
    // wide; FALSE when neither loads.
    virtual BOOL SetImageList(UINT uiID, int cx = 15, COLORREF clrTransp = RGB(255, 0, 255));
    virtual void RecalcTabsHeight();
    virtual void GetTabsRect(CRect& rect) const { rect.SetRectEmpty(); }
    virtual void RecalcLayout() = 0;
    virtual BOOL AddTabFromResource(CWnd* pWnd, UINT uiResTabLabel, int iImage = -1, BOOL bDetachable = TRUE);
    virtual int InsertTabFromResource(CWnd* pWnd, UINT uiResTabLabel, int nInsertAt, int iImage = -1,
                                      BOOL bDetachable = TRUE);
    // -1 appends; the index the tab got.
    virtual int InsertTab(CWnd* pWnd, LPCTSTR lpszTabLabel, int nInsertAt, int iImage = -1, BOOL bDetachable = TRUE);
    virtual void RemoveAllTabs();
    // Tears the tab's pane off into a floating pane (by mouse drag or double
    // click); TRUE when it was detached.
    virtual BOOL DetachTab(int nDockMethod, int iTab = -1, BOOL bHide = FALSE);
    virtual int GetVisibleTabsNum() const;
    virtual BOOL ShowTab(int iTab, BOOL bShow = TRUE, BOOL bRecalcLayout = TRUE, BOOL bActivate = FALSE);
    // The wrapped window of a docking wrapper, else the tab's window.
    virtual CWnd* GetTabWndNoWrapper(int iTab) const;
    virtual BOOL GetTabCloseButtonRect(int iTab, CRect& rect, BOOL* pbHot = nullptr, BOOL* pbPressed = nullptr) const;
    virtual BOOL IsTabIconOnly(int iTab) const { return IsValidTab(iTab) && m_tabs[iTab].m_bIconOnly; }
    virtual BOOL SetTabIconOnly(int iTab, BOOL bIconOnly = TRUE, BOOL bAlwaysShowToolTip = FALSE);
    virtual BOOL SetTabHicon(int iTab, HICON hIcon);
    virtual HICON GetTabHicon(int iTab) const;
    virtual int GetTabFullWidth(int iTab) const { return IsValidTab(iTab) ? m_tabs[iTab].m_nFullWidth : 0; }
    virtual void EnableNewTab(CObject* /*pCommand*/ = nullptr) {}
    virtual BOOL IsTabDetachable(int iTab) const { return IsValidTab(iTab) && m_tabs[iTab].m_bDetachable; }
    virtual BOOL EnableTabDetach(int iTab, BOOL bEnable);
    virtual BOOL StartRenameTab(int iTab);
    virtual BOOL RenameTab();
    virtual BOOL OnRenameTab(int /*iTab*/, CString& /*strName*/) { return TRUE; }
    virtual void EnableInPlaceEdit(BOOL bEnable) = 0;
    virtual void AdjustInPlaceEditRect(CRect& rectEdit) = 0;
    virtual int GetTabFromPoint(CPoint pt) const;
    virtual int GetTabByID(int nID) const;
    virtual void SetActiveTabColor(COLORREF clr);
    virtual void SetActiveTabTextColor(COLORREF clr);
    virtual COLORREF GetActiveTabColor() const;
    virtual COLORREF GetActiveTabTextColor() const;
    virtual CSize GetImageSize() const { return m_sizeImage; }
    virtual CImageList* GetImageList() const;
    virtual BOOL HasImage(int iTab) const;
    // The window a click outside the tabs belongs to, or null.
    virtual CWnd* HitTestOutsideTabs(CPoint pt) = 0;
    virtual void ApplyRestoredTabInfo(BOOL bUseTabIndexes = FALSE);
    virtual CWnd* GetFirstVisibleTabFrom(int iStart, int& iTab) const;
    virtual CWnd* GetFirstVisibleTab(int& iTab) const { return GetFirstVisibleTabFrom(0, iTab); }
    virtual CWnd* GetLastVisibleTab(int& iTab) const;
    virtual void SwapTabs(int nFisrtTabID, int nSecondTabID);
    virtual void MoveTab(int nSource, int nDest);
    virtual CSize GetMaxWindowSize() const;
    virtual void OnChangeTabs() {}
    virtual void FireChangeActiveTab(int nNewTab);
    // TRUE when the parent or the frame vetoed.
    virtual BOOL FireChangingActiveTab(int nNewTab);
    virtual BOOL FireNewTab();
    virtual void FireChangeTabSelection();
    virtual void CloseTabWindow(CWnd* pWnd);
    virtual BOOL IsTabGroupHighlighted() const { return FALSE; }
    virtual void SetLocation(int location);
    virtual BOOL IsTabVisible(int iTab) const { return IsValidTab(iTab) && m_tabs[iTab].m_bVisible; }
    virtual BOOL IsFlatStyle() const { return FALSE; }
    virtual BOOL IsActiveTabCloseButton() const { return FALSE; }
    virtual BOOL HasTabCloseButtons() const { return FALSE; }
    virtual BOOL IsSlantedStyle() const { return FALSE; }
    virtual BOOL IsPlain3DStyle() const { return FALSE; }
    virtual BOOL IsSlantedCompactStyle() const { return FALSE; }
    virtual BOOL IsRoundedStyle() const { return FALSE; }
    virtual BOOL IsStripMarkerStyle() const { return FALSE; }
    virtual BOOL IsBoxesStyle() const { return FALSE; }
    virtual BOOL IsPointerStyle() const { return FALSE; }
    virtual BOOL IsDrawFrame() const { return FALSE; }
    virtual BOOL IsInPlaceEditEnabled() const { return m_bRenameInPlace; }
    virtual int GetFirstShownTab() const { return -1; }
    virtual BOOL CanRestoreTabInfo() const { return TRUE; }
    virtual BOOL IsHideSingleTab() const { return m_bHideSingleTab; }
    virtual void HideSingleTab(BOOL bHide = TRUE);
    virtual BOOL HasColoredTabs() const;
    virtual BOOL IsMDITab() const { return FALSE; }
    virtual void OnTabHotChanged(int /*iOldHot*/) {}
    virtual BOOL DrawTabImage(CDC* pDC, int iImage, CPoint pt);
    virtual BOOL OnDropHook(COleDataObject* /*pDataObject*/, DROPEFFECT /*dropEffect*/, CPoint /*point*/) { return FALSE; }
    virtual DROPEFFECT OnDragEnterHook(COleDataObject* /*pDataObject*/, DWORD /*dwKeyState*/, CPoint /*point*/) { return 0; }
    virtual void OnDragLeaveHook() {}
    virtual DROPEFFECT OnDragOverHook(COleDataObject* /*pDataObject*/, DWORD /*dwKeyState*/, CPoint /*point*/) { return 0; }
    virtual void CleanUp();
    virtual int GetTabIndexOrActive(int iTab) const { return iTab == -1 ? m_iActiveTab : iTab; }
    virtual CWnd* CreateWrapper(CWnd* pWnd, LPCTSTR lpszLabel, BOOL bDetachable);
    virtual void InitAutoColors();
    virtual BOOL IsActivateOnButtonUp() const { return m_bActivateOnBtnUp; }
    // Index of the n-th visible tab, counting from 1; -1.
    virtual int GetTabByVisibleNum(int nNum) const;
    virtual void FillTabAccData(int iTab, CVizoAccessibilityData& data, BOOL bIsActive) const;
    virtual CFont* GetTabFont() const;
    // Text height of the labels; nMargin gets the margin that goes with it.
    virtual int GetTabTextHeight(int& nMargin) const;
    virtual void OnFontChanged() {}
    virtual BOOL ActivateRestoredTab();

    // ---- style queries under their older names (the visual manager's) ----
    BOOL IsFlatTab() const { return IsFlatStyle(); }
    BOOL IsVS2005Style() const { return IsSlantedStyle(); }
    BOOL Is3DStyle() const { return IsPlain3DStyle(); }
    BOOL IsLeftRightRounded() const { return IsSlantedCompactStyle(); }
    BOOL IsOneNoteStyle() const { return IsRoundedStyle(); }
    BOOL IsStyle8() const { return IsStripMarkerStyle(); }
    BOOL IsStyle9() const { return IsBoxesStyle(); }
    BOOL IsStyle10() const { return IsPointerStyle(); }
    BOOL IsStyle8Or10() const { return IsStyle8() || IsStyle10(); }
    // Draws a tab's icon itself; FALSE leaves it to the visual manager. The
    // base draws the current frame of an animated icon.
    virtual BOOL DrawTabIcon(CDC* pDC, int iTab, const CRect& rect) { return DrawTabToolbarImage(pDC, iTab, rect.TopLeft()); }
    // The tab's current animation frame when within the toolbar images.
    BOOL DrawTabToolbarImage(CDC* pDC, int iTab, CPoint pt);

    // ---- tabs ----
    BOOL IsValidTab(int iTab) const { return iTab >= 0 && iTab < GetTabsNum(); }
    // A new order given as the old indexes of all tabs; FALSE (nothing
    // changes) unless it is a permutation. The active tab follows its tab.
    BOOL SetTabsOrder(const std::vector<int>& order);
    int GetTabID(int iTab) const { return IsValidTab(iTab) ? m_tabs[iTab].m_iTabID : -1; }
    // Index and record of the tab whose window has the control id; -1.
    int GetTabIndexFromID(int nControlID, CVizoTabInfo** ppInfo = nullptr);
    // FALSE and -1 when no tab is visible.
    BOOL GetFirstVisibleTabNum(int& iTab) const;
    CString GetTabLabel(int iTab) const { return IsValidTab(iTab) ? m_tabs[iTab].m_strText : CString(); }
    BOOL SetTabIconOptions(int iTab, int nOption1, int nOption2);
    int GetImageMargin() const { return m_nImageMargin; }
    // The list is not owned; null removes it. The image size follows it.
    void SetImageList(CImageList* pImageList);
    // Also forgets the external list.
    void ClearImages();
    // Images for animated icons kept by someone else (the MDI frame's
    // document images); null: the window's own.
    void SetExternalToolBarImages(CVizoToolBarImages* pImages) { m_pExternalToolBarImages = pImages; }

    // ---- multiple selection ----
    void EnableMultipleSelection(BOOL bEnable = TRUE);
    BOOL IsMultipleSelectionEnabled() const { return m_bMultipleSelection; }
    BOOL CanSelectMultipleTabs() const;
    // The selected tabs with the active one; empty when only that one.
    int GetSelectedTabs(std::vector<int>& tabs) const;
    int GetSelectedTabsNum() const;
    BOOL IsTabSelected(int iTab) const;
    BOOL SelectTabRange(int iTab);
    BOOL ToggleTabSelection(int iTab, BOOL bRepaint = TRUE);
    // How many flags it cleared; nothing under the selection lock.
    int ResetTabsSelection();
    void InvalidateTab(int iTab);
    // The tabs whose selected flag is set (the MDI client area moves them
    // together), and the flag's setter.
    std::vector<int> GetSelectedTabs() const;
    BOOL SetTabSelected(int iTab, BOOL bSelected = TRUE);
    int GetPressedTab() const { return m_iPressedTab; }
    int GetHighlightedTab() const { return m_iHighlightedTab; }

    // ---- dragging ----
    void StartTabDrag();
    BOOL IsTrackingTab() const { return m_bTracking; }

    // ---- settings ----
    int GetLocation() const { return m_location; }
    // With no tab at all the row hides itself.
    void HideNoTabs(BOOL bHide = TRUE);
    void AutoDestroyWindow(BOOL bAuto = TRUE) { m_bAutoDestroyWindow = bAuto; }
    BOOL IsAutoDestroyWindow() const { return m_bAutoDestroyWindow; }
    void HideInactiveWindow(BOOL bHide = TRUE) { m_bHideInactiveWindow = bHide; }
    void AutoSizeWindow(BOOL bAuto = TRUE) { m_bAutoSizeWindow = bAuto; }
    void EnableActivateOnRightClick(BOOL bEnable = TRUE) { m_bActivateOnRightClick = bEnable; }
    void EnableActivateOnButtonUp(BOOL bEnable = TRUE) { m_bActivateOnBtnUp = bEnable; }
    void EnableActivatePrevTabOnClose(BOOL bEnable = TRUE) { m_bActivatePrevTabOnClose = bEnable; }
    void EnableActivateLastVisible(BOOL bEnable = TRUE) { m_bActivateLastVisibleTab = bEnable; }
    void EnableMiddleClickClose(BOOL bEnable = TRUE) { m_bMiddleClickClose = bEnable; }
    void KeepWindowHidden(BOOL bKeep = TRUE) { m_bKeepWindowHidden = bKeep; }
    void SetSingleTabClicksIgnored(BOOL bIgnore = TRUE) { m_bLoneTabInert = bIgnore; }
    void SetDontActivateViews(BOOL bDont = TRUE) { m_bDontActivateViews = bDont; }
    void EnableTabDocumentsMenu(BOOL bEnable = TRUE, BOOL bOption = FALSE);
    void EnableTabToolTips(BOOL bEnable = TRUE) { m_bTabToolTips = bEnable; }
    BOOL IsTabToolTips() const { return m_bTabToolTips; }
    void EnableCustomToolTips(BOOL bEnable = TRUE);
    // The tab text the parent gives through "DOVO_ON_GET_TAB_TOOLTIP" when
    // custom tooltips are on, else the label.
    CString GetTabToolTipText(int iTab);
    // The tabs' tooltip (one tool per tab, the tab id as tool id) and the
    // close buttons' tooltip; null until a derived window makes them.
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    CToolTipCtrl* GetCloseToolTip() const { return m_pToolTipClose; }
    void SetLargeFont(BOOL bLarge = TRUE);
    BOOL IsLargeFont() const { return m_bLargeFont; }
    void SetLabelsUpperCase(BOOL bUpper = TRUE) { m_bUpperCase = bUpper; }
    void SetDrawNoPrefix(BOOL bNoPrefix, BOOL bRedraw = TRUE);
    void SetTabBaseOption(int nValue) { m_nTabBaseOption = nValue; }
    int GetTabBaseOption() const { return m_nTabBaseOption; }
    // The two tab-scroll buttons hide while neither can scroll.
    virtual void HideInactiveScrollButtons(BOOL bHide = TRUE);
    void SetSplitterStyle(int nStyle);
    int GetSplitterStyle() const { return m_nSplitterStyle; }
    void SetActiveInMDIGroup(BOOL bActive);
    void SetTabAreaActive(BOOL bActive);
    void EnableWrapping(BOOL bEnable = TRUE) { m_bEnableWrapping = bEnable; }
    void SetWrapperClass(CRuntimeClass* pClass) { m_pWrapperClass = pClass; }

    // ---- geometry ----
    virtual int GetExtraStripHeight() const { return 0; }
    CRect GetTabsRect() const { return m_rectTabsArea; }
    // Where the tabs' windows go, client coordinates.
    CRect GetWndArea() const { return m_rectWndArea; }
    void GetWndArea(CRect& rect) const { rect = m_rectWndArea; }
    CRect GetSplitterRect() const { return m_rectSplitter; }
    // After labels changed: widths, then a full redraw.
    void RedrawAfterLabelChange();

    // ---- saved state ----
    // The tabs in array order (label, visible, control id, detachable, text
    // and background colour), the active index, the location. Loading fills
    // the restored-tab list only; damaged input throws the archive exception
    // and keeps the list read before.
    void Serialize(CArchive& ar) override;
    const std::vector<CVizoRestoredTabInfo>& GetRestoredTabs() const { return m_arRestoredTabs; }
    int GetRestoredActiveTab() const { return m_iRestoredActiveTab; }
    int GetRestoredLocation() const { return m_nRestoredLocation; }
    // Serialize's load without the exception: FALSE on damaged input, and
    // nothing read is kept.
    BOOL LoadTabState(CArchive& ar);
    // The saved form itself, apart from any window: counts are checked
    // against the bytes left, the active index against the count and the
    // location against its two values; damaged input throws the archive
    // exception.
    static void ReadTabState(CArchive& ar, std::vector<CVizoRestoredTabInfo>& tabs, int& iActive, int& location);
    static void WriteTabState(CArchive& ar, const std::vector<CVizoRestoredTabInfo>& tabs, int iActive, int location);

    // ---- accessibility ----
    BOOL SetAccDataForChild(long lChildId) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    CVizoEdit* GetInPlaceEdit() const { return m_pInPlaceEdit.get(); }
    int GetEditedTab() const { return m_iEditedTab; }

    // ---- fields the visual manager and the MDI client area read ----
    int m_location = LOCATION_TOP; // creation sets it
    int m_nTabsHeight = 0; // the row's height while shown
    CRect m_rectTabsArea;
    CRect m_rectWndArea;
    CRect m_rectSplitter;
    int m_iActiveTab = -1;
    int m_iHighlightedTab = -1; // the hot tab
    int m_iPressedTab = -1;
    std::vector<CVizoTabInfo> m_tabs;
    int m_nImageMargin = 4;
    CImageList* m_pImageList = nullptr; // external, not owned
    CSize m_sizeImage;
    BOOL m_bNoPrefix = FALSE;
    BOOL m_bUpperCase = FALSE;
    COLORREF m_clrActiveTabBk = static_cast<COLORREF>(-1);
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
    BOOL m_bIsMDITab = FALSE;      // the main MDI client area is its parent
    BOOL m_bIsActiveInMDIGroup = FALSE;
    BOOL m_bTabAreaActive = FALSE;
    BOOL m_bLoneTabInert = FALSE;  // a single tab takes no clicks
    BOOL m_bRenameInPlace = FALSE; // labels may be edited in place
    BOOL m_bFrameOption = FALSE;
    BOOL m_bLabelOption = FALSE;
    BOOL m_bCustomToolTips = FALSE;
    BOOL m_bExtraFlag = FALSE;     // set on new MDI groups when the client area asks
    BOOL m_bHotTracking = FALSE;
    int m_nCreationOption = 0;     // the creation's close-button flag or option
    int m_nActiveTabOption = 0;
    int m_nRedrawOption = 1;
    int m_nTabOptions[5] = {1, 0, 0, 0, 1}; // the MDI options 14 to 18, stored for the client area
    // Process-wide: icons even on compact tabs.
    static BOOL s_bAlwaysShowIcons;
    // Process-wide, shared with the MDI client area.
    static BOOL s_bMDIRedrawWithoutSuppression;
    static CVizoTabToolTipInfo s_tooltipInfo;

protected:
    // After a detach left one tab with the single tab hidden: that tab's
    // pane takes the tabbed pane's place; FALSE when it could not.
    BOOL ReplaceTabbedBarByLastTab(CVizoBaseTabbedBar* pTabbed);
    // Makes the asked tooltips again and gives every tab its tools.
    void CreateTabToolTips(BOOL bTabToolTip, BOOL bCloseToolTip);
    void ReleaseTabToolTips();
    void AddTabTools(const CVizoTabInfo& tab);
    void DeleteTabTools(int nTabID);
    // The text asked for by a tool of either tooltip; FALSE when the
    // notification is not theirs.
    BOOL OnNeedTabToolTipText(NMHDR* pNMH);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CToolTipCtrl* m_pToolTip = nullptr;      // owned through the tooltip manager
    CToolTipCtrl* m_pToolTipClose = nullptr; // owned through the tooltip manager
    // Sends a registered message to the parent, then to the active frame
    // when that is another window; bStopOnNonZero: the frame is asked only
    // when the parent answered 0.
    LRESULT NotifyParentAndFrame(UINT nMsg, WPARAM wParam, LPARAM lParam, BOOL bStopOnNonZero) const;
    // Sends a registered message to the parent (0 without one).
    LRESULT NotifyParent(UINT nMsg, WPARAM wParam, LPARAM lParam) const;
    // The activation as a click does it: the previously active index, the
    // click flags, the report when SetActiveTab did not send it.
    BOOL ActivateByClick(int iTab, BOOL bWithFocus);
    // Ends an in-place rename; bCommit runs RenameTab first (a refused
    // rename keeps the editor and answers FALSE).
    BOOL EndRename(BOOL bCommit);
    void StopAnimationTimerIfIdle();
    void HideTabWindow(CWnd* pWnd) const;
    // The wrapped window of a docking wrapper, else the window itself.
    static CWnd* GetTabWndNoWrapperOf(CWnd* pWnd);

    int m_nTabBorderSize = 2;
    int m_iPrevActiveTab = -1;
    int m_nNextTabID = 1;
    std::vector<int> m_arDisplayOrder; // MDI groups: the shown order; empty: array order
    BOOL m_bHideSingleTab = FALSE;
    BOOL m_bHideNoTabs = FALSE;
    BOOL m_bAutoDestroyWindow = FALSE;
    BOOL m_bHideInactiveWindow = TRUE;
    BOOL m_bAutoSizeWindow = TRUE;
    BOOL m_bEnableTabSwap = TRUE;
    BOOL m_bActivateOnRightClick = FALSE;
    BOOL m_bActivateOnBtnUp = FALSE;
    BOOL m_bActivatePrevTabOnClose = FALSE;
    BOOL m_bActivateLastVisibleTab = FALSE;
    BOOL m_bMiddleClickClose = TRUE;
    BOOL m_bMultipleSelection = FALSE;
    BOOL m_bKeepWindowHidden = FALSE;
    BOOL m_bDontActivateViews = FALSE;
    BOOL m_bLargeFont = FALSE;
    BOOL m_bTabDocumentsMenu = FALSE;
    BOOL m_bTabDocumentsMenuOption = FALSE;
    BOOL m_bTabToolTips = FALSE;
    BOOL m_bHideInactiveScrollButtons = FALSE;
    int m_nTabBaseOption = 1;
    int m_nSplitterStyle = SPLITTER_NONE;
    BOOL m_bIsAutoColor = FALSE;
    BOOL m_bIsDefaultAutoColor = TRUE;
    std::vector<COLORREF> m_arAutoColors;
    BOOL m_bEnableWrapping = FALSE;
    CRuntimeClass* m_pWrapperClass = nullptr;
    // Images: an own list (by resource) or a handle kept by someone else.
    std::unique_ptr<CImageList> m_pOwnImageList;
    mutable std::unique_ptr<CImageList> m_pRecoloredImageList;
    HIMAGELIST m_hExternalImageList = nullptr;
    mutable std::unique_ptr<CImageList> m_pExternalImageListWrap;
    CVizoToolBarImages m_ToolBarImages;
    CVizoToolBarImages* m_pExternalToolBarImages = nullptr;
    // Saved state read back, applied by ApplyRestoredTabInfo.
    std::vector<CVizoRestoredTabInfo> m_arRestoredTabs;
    int m_iRestoredActiveTab = 0;
    int m_nRestoredLocation = LOCATION_TOP;
    // Mouse state of the tab row.
    BOOL m_bTracking = FALSE;
    CPoint m_ptDragStart;         // screen
    int m_iDragStartTab = -1;
    int m_nGrabOffset = 0;
    BOOL m_bCursorWarped = FALSE;
    BOOL m_bMovedDuringClick = FALSE;
    BOOL m_bChangeReported = FALSE;
    BOOL m_bClickActivation = FALSE;
    BOOL m_bClickActivationWithFocus = FALSE;
    BOOL m_bSelectionLock = FALSE;
    std::unique_ptr<CVizoEdit> m_pInPlaceEdit;
    int m_iEditedTab = -1;
    BOOL m_bRemovingNewTab = FALSE;
    std::unique_ptr<CVizoTabDropTarget> m_pDropTarget;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnSysColorChange();
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
