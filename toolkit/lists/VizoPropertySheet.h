// The toolkit's property sheet: the platform sheet with a choice of
// navigation looks in place of the standard tabs (Outlook bar, tree, list,
// the toolkit tab window in several styles, two wizard looks), drawing
// through the visual manager, a header band over the pages, the glass
// wizard's top band with its Back button, and animated page changes. The
// window-level work (child restyling, info tips, the layout manager, the
// gripper) goes to an embedded dialog implementation. The numbers of each
// look's layout come from CVizoPropSheetLayout.
#pragma once

#include "VizoCtrlPlaceHolderHelper.h"
#include "VizoPageTransitionManager.h"
#include "VizoPropSheetLayout.h"

#include "PropertySheet.h"
#include "Rect.h"
#include "String.h"

#include <memory>
#include <vector>

class CDC;
class CVizoDlgImpl;
class CVizoListBox;
class CVizoPropSheetTab;
class CVizoPropSheetBtn;
class CVizoToolBarImages;
class CVizoPropSheetPane;
class CVizoOutlookBar;
class CVizoTreeCtrl;
class CVizoPropertyPage;

class CVizoPropertySheet : public CPropertySheet, public CVizoPageTransitionManager {
    DECLARE_DYNAMIC(CVizoPropertySheet)
public:
    enum PropSheetLook {
        PropSheetLook_Tabs = 0,
        PropSheetLook_OutlookBar = 1,
        PropSheetLook_Tree = 2,
        PropSheetLook_OneNoteTabs = 3,
        PropSheetLook_List = 4,
        PropSheetLook_Wizard = 5,      // plain wizard, no navigation
        PropSheetLook_GlassWizard = 6, // top band with the themed Back button
        PropSheetLook_StripMarkerTabs = 7,
        PropSheetLook_BoxTabs = 8,     // tabs at the bottom
        PropSheetLook_PointerTabs = 9,
    };
    // Private messages the sheet posts to itself.
    enum : UINT {
        WM_SHEET_CHECK_NAVBUTTON = 2025,
        WM_SHEET_REFRESH_BUTTONS = 2026,
        WM_SHEET_RELAYOUT_WIZARD = 2027,
        WM_SHEET_ANIMATE_FIRST = 2028,
    };
    static constexpr UINT kBackButtonID = 12323;
    static constexpr UINT kWizardSeparatorID = 12326;

    CVizoPropertySheet();
    explicit CVizoPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CVizoPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CVizoPropertySheet() override;

    // Before the window exists. nNavWidth -1 computes the side column.
    void SetLook(int nLook, int nNavWidth = -1, BOOL bAllowGlass = TRUE, BOOL bSimpleBackArrow = TRUE);
    int GetLook() const { return m_nLook; }
    void AddPage(CPropertyPage* pPage);

    BOOL EnableVisualManagerStyle(BOOL bEnable = TRUE, BOOL bNCArea = FALSE);
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
    void EnableLayout(BOOL bEnable = TRUE, CRuntimeClass* pRTC = nullptr, BOOL bResizeBox = TRUE);
    BOOL IsLayoutEnabled() const { return m_bLayout; }
    // Effect 0 turns animation off; pParams (four values) is copied when given.
    void EnablePageTransitionEffect(int nEffect, int nDuration = 300, int nAnimationKind = 0,
                                    const double* pParams = nullptr, BOOL bAnimateFirstPage = FALSE);
    BOOL IsPageTransitionAvailable() const;
    // FALSE while a transition runs; otherwise the page change's result.
    BOOL SetActivePageAnimated(int nPage);

    // The page icons: an SVG list, a PNG or a bitmap strip of cx-wide images.
    BOOL SetIconsList(UINT uiImageListResID, int cx, COLORREF clrTransparent = RGB(255, 0, 255), BOOL bAutoScale = FALSE);
    void SetIconsList(HIMAGELIST hIcons, BOOL bScale = FALSE);
    HIMAGELIST GetIconsList() const { return m_hIcons; }
    // The caption stands before the next page added.
    void AddGroup(LPCTSTR lpszCaption);
    int GetGroupCount() const { return static_cast<int>(m_arGroupCaptions.size()); }
    int GetNavigationWidth() const { return CVizoPropSheetLayout::GetNavigationWidth(m_nLook, m_nNavWidth); }
    int CalcNavigationWidth();
    int FindListItemByPage(CPropertyPage* pPage) const;
    void UpdateNavigationBadge(CPropertyPage* pPage, int nBadge, COLORREF clr = 0xFF000000);

    void EnablePageHeader(int nHeaderHeight) { m_nHeaderHeight = std::max(nHeaderHeight, 0); }
    int GetHeaderHeight() const { return m_nHeaderHeight; }
    BOOL HasPageHeader() const { return m_nHeaderHeight > 0; }
    int GetTopBandHeight() const { return m_nTopBandHeight; }
    BOOL IsInitialised() const { return m_bInitialised; }
    BOOL IsBackstageMode() const { return m_bBackstageMode; }
    BOOL IsClipChildren() const { return m_bClipChildren; }
    void SetActive(BOOL bActive) { m_bIsActive = bActive; }
    BOOL IsActive() const { return m_bIsActive; }
    CVizoDlgImpl& GetDlgImpl() { return *m_pImpl; }

    CVizoListBox* GetNavigationList() const { return m_pList.get(); }
    CVizoPropSheetTab* GetNavigationTab() const { return m_pTab.get(); }
    CVizoPropSheetPane* GetNavigationPane() const { return m_pOutlookPane.get(); }
    int GetCheckedNavButton() const { return m_nCheckedButton; }
    CWnd* GetNavigationTree() const;

    // Lays the sheet out in its client area again (the backstage's hook).
    virtual void AdjustLayout();

    // ---- own virtual operations ----
    virtual void AdjustControlsLayout();
    virtual void OnActivatePage(CPropertyPage* pPage);
    virtual CWnd* InitNavigationControl();
    virtual BOOL OnRemoveTreePage(CPropertyPage* pPage);
    virtual void OnDrawPageHeader(CDC* /*pDC*/, int /*nPage*/, CRect /*rectHeader*/) {}
    virtual void ActivateNeighbourPage(CPropertyPage* pPage, BOOL bNext);
    virtual BOOL OnCustomDrawNavButton(CDC* /*pDC*/, int /*nPage*/, CRect /*rect*/, int /*nState*/) { return FALSE; }
    virtual void OnDrawNavButtonBadge(CDC* pDC, CRect rect, int nPage, int nBadge, COLORREF clr);
    virtual BOOL GetGlobalDialogOption() const;
    virtual void OnRTLChanged(BOOL bIsRTL);
    virtual int RepositionButtons(BOOL bRedraw = TRUE);
    virtual BOOL ApplyWindowPlacement(WINDOWPLACEMENT& wp);
    virtual void UpdateNavigationFont();

    void OnPageTransitionFinished() override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Set by the look's header fill: 2 asks for one separator line, a pixel
    // lower, instead of the shadow-and-highlight pair.
    int m_nHeaderSeparatorStyle = 0;
    BOOL m_bDrawOwnNavIcons = FALSE;
    // The list look's header follows the list's item height.
    BOOL m_bHeaderFollowsListItemHeight = FALSE;
    BOOL m_bTabWndStyle3 = FALSE;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnAddPage(int nPage);
    BOOL CreateNavigationList();
    void OnListSelChange();
    void OnTreeSelChanged();
    void OnTreeGetDispInfo(NMHDR* pHdr);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaintTransition();
    void OnCheckNavButton();
    void OnRefreshButtons(WPARAM wParam);
    void RelayoutWizardPage();
    // After the sheet is shown: a restored placement's size reaches the
    // page container and the page.
    void FollowShownPlacement();
    void SuspendDrawing(BOOL bSuspend);
    // Activates a page through the base sheet; FALSE when it was refused.
    BOOL ActivateBase(int nPage);
    CString GetTabLabel(int nPage) const;

    std::unique_ptr<CVizoDlgImpl> m_pImpl;
    std::unique_ptr<CVizoPropSheetTab> m_pTab;
    std::unique_ptr<CVizoListBox> m_pList;
    std::unique_ptr<CVizoTreeCtrl> m_pTree;
    std::unique_ptr<CVizoOutlookBar> m_pOutlookBar;
    std::unique_ptr<CVizoPropSheetPane> m_pOutlookPane;
    std::unique_ptr<CVizoPropSheetBtn> m_pBackButton;
    std::unique_ptr<CVizoToolBarImages> m_pBackImages;
    HFONT m_hNavFont = nullptr;
    HIMAGELIST m_hIcons = nullptr;
    BOOL m_bIconsAlpha = FALSE;
    std::vector<CString> m_arGroupCaptions;
    std::vector<int> m_arGroupPages;

    int m_nLook = PropSheetLook_Tabs;
    int m_nNavWidth = 100;
    int m_nCheckedButton = -1;
    int m_nHeaderHeight = 0;
    int m_nTopBandHeight = 0;
    int m_nBackImageSize = 0; // the Back arrow strip's image side
    BOOL m_bAllowGlass = TRUE;
    BOOL m_bSimpleBackArrow = TRUE;
    BOOL m_bTopBandIsGlass = FALSE;
    BOOL m_bPageAreaSeparator = FALSE;
    BOOL m_bWasMaximised = FALSE;
    BOOL m_bInitialised = FALSE;
    BOOL m_bInLayout = FALSE;
    BOOL m_bBackstageMode = FALSE;
    BOOL m_bTreeSelInProgress = FALSE;
    BOOL m_bClipChildren = TRUE;
    BOOL m_bAnimateFirstPage = FALSE;
    BOOL m_bVisualManagerStyle = FALSE;
    BOOL m_bVisualManagerNCArea = FALSE;
    BOOL m_bLayout = FALSE;
    BOOL m_bResizeBox = FALSE;
    BOOL m_bIsActive = FALSE;
    BOOL m_bClipStylesRemoved = FALSE;
    int m_nPendingPage = -1;
    CSize m_sizeLastClient;
    CSize m_sizeFirstClient;
    int m_nSuspended = 0;

    friend class CVizoPropSheetTab;
    friend class CVizoPropSheetPane;
};

// The sheet as a child window of another window, usually in place of a
// placeholder control of a dialog.
class CVizoPropertySheetCtrl : public CVizoPropertySheet, public CVizoCtrlPlaceHolderHelper {
    DECLARE_DYNAMIC(CVizoPropertySheetCtrl)
public:
    CVizoPropertySheetCtrl();
    explicit CVizoPropertySheetCtrl(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CVizoPropertySheetCtrl() override;

    // A child of the parent; FALSE on failure.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, DWORD dwExStyle = 0) override;
    // Made as a child at the rectangle; a non-zero id becomes the window's.
    // Null when the window cannot be made.
    CWnd* CreateInPlaceOf(CWnd* pParent, UINT nID, DWORD dwStyle, const RECT& rect) override;
    void AdjustLayout() override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // A modeless control deletes itself after its window; off by default,
    // as the dialogs that hold one delete it themselves.
    BOOL m_bAutoDelete = FALSE;
    HACCEL m_hAccel = nullptr;
    int m_nPageMarginX = -1;
    int m_nPageMarginY = -1;

private:
    // The platform sheet sizes itself before its dialog initialisation;
    // the control lays its pages out only from its own initialisation on.
    BOOL m_bReady = FALSE;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
};
