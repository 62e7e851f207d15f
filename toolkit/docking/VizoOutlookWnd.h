// The Outlook bar's tab window: each page shows as a full-width page
// button. Classic look stacks the buttons up to the active page at the top
// and the rest at the bottom; navigation look (set on the owning bar) shows
// a caption, the page, a splitter, a run of buttons and a strip of icons
// for the pages left over. It may collapse to a narrow strip.
#pragma once

#include "VizoBaseTabWnd.h"
#include "VizoOutlookBarToolBar.h"
#include "VizoOutlookWndLayout.h"

class CMenu;
class CVizoOutlookBar;

class CVizoOutlookWnd : public CVizoBaseTabWnd {
    DECLARE_DYNCREATE(CVizoOutlookWnd)
public:
    // Commands of the navigation look's customize menu.
    static constexpr UINT kShowMoreButtons = 0xF200;
    static constexpr UINT kShowFewerButtons = 0xF201;
    static constexpr UINT kShowOptions = 0xF202;
    static constexpr UINT kFirstToolbarPage = 0xF203;
    // The collapse button's tool in the tab tooltip.
    static constexpr UINT_PTR kCollapseTool = 32676;

    CVizoOutlookWnd();
    ~CVizoOutlookWnd() override;

    BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID);

    // ---- the tab window's operations ----
    BOOL SetActiveTab(int iTab) override;
    BOOL IsPtInTabArea(CPoint pt) const override;
    void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
    void RecalcLayout() override;
    void RecalcTabsHeight() override { SetTabsHeight(); }
    void EnableInPlaceEdit(BOOL bEnable) override { m_bRenameInPlace = bEnable; }
    void AdjustInPlaceEditRect(CRect& rectEdit) override { rectEdit.DeflateRect(1, 1); }
    CWnd* HitTestOutsideTabs(CPoint pt) override;
    BOOL IsTabDetachable(int iTab) const override;
    // Pages came or went: the button run shows them all again.
    void OnChangeTabs() override { m_nVisiblePageButtons = -1; }
    // Navigation look keeps the pages' own labels over saved ones.
    BOOL CanRestoreTabInfo() const override { return !IsNavigationLook(); }
    // Navigation look counts the pages whose button shows.
    int GetTabByVisibleNum(int nNum) const override;
    // The saved active page is activated in full even when it is active
    // already, so that the bar's caption takes its restored label.
    BOOL ActivateRestoredTab() override;

    virtual void SetTabsHeight();
    virtual void ShowMoreButtons();
    virtual void ShowFewerButtons();
    virtual BOOL CanShowMoreButtons() const { return m_nVisiblePageButtons < m_nMaxPageButtons; }
    virtual BOOL CanShowFewerButtons() const { return m_nVisiblePageButtons > 0; }
    virtual int GetVisiblePageButtonCount() const;
    // The two page-scroll buttons of classic look (a toolbox scrolls its
    // page with them); navigation look never shows them.
    void EnableScrollButtons(BOOL bEnable = TRUE, BOOL bScrollUp = TRUE, BOOL bScrollDown = TRUE);
    BOOL m_bScrollUpEnabled = FALSE;
    BOOL m_bScrollDownEnabled = FALSE;
    // Runs the options dialog; on OK the window lays out again.
    virtual void ShowOptionsDialog();
    // The order the pages were first added in, as tab ids.
    std::vector<int> m_arDefaultOrder;
    // The bar's two looks, read from the parent when it is an Outlook bar.
    BOOL IsNavigationLook() const;
    BOOL IsToolbarOnlyLook() const;
    CVizoOutlookBar* GetOutlookBar() const;
    // The pages shown only in the bottom toolbar, as tab indexes, and their
    // buttons' places in this window (empty: in the customize menu).
    const std::vector<int>& GetToolbarPages() const { return m_arToolbarPages; }
    const std::vector<CRect>& GetToolbarRects() const { return m_arToolbarRects; }
    CVizoOutlookBarToolBar& GetToolBar() { return m_wndToolBar; }
    const CVizoOutlookWndLayout& GetLayout() const { return m_layout; }
    // Collapse or expand (the collapse button's click).
    void SetCollapsed(BOOL bCollapse);
    // The strip button's click while collapsed: the active page opens
    // beside the window; FALSE when there is nothing to show.
    BOOL ShowCollapsedPopup();
    HWND GetPopupWnd() const { return m_hPopup; }
    void OnPopupClosed() { m_hPopup = nullptr; m_bPopupShown = FALSE; Invalidate(); }
    BOOL m_bPopupShown = FALSE;

    CRect m_rectPageArea;
    CRect m_rectCaption;
    BOOL m_bShowCaption = TRUE;
    BOOL m_bEnableCollapse = FALSE;
    BOOL m_bCollapsed = FALSE;
    int m_nExpandedWidth = 0;
    BOOL m_bDrawFrame = TRUE;
    BOOL m_bDrawBottomLine = FALSE;
    BOOL m_bToolbarCustomizeButton = TRUE;
    int m_nBorderSize = 0;
    BOOL m_bTrackingSplitter = FALSE;
    int m_nVisiblePageButtons = -1;
    int m_nMaxPageButtons = 0;
    BOOL m_bInSplitterResize = FALSE;
    BOOL m_bScrollButtons = FALSE;
    int m_nPageTextAlign = 6;
    CString m_strMinimizeTip = L"Minimize";
    CString m_strExpandTip = L"Expand";
    CRect m_rectStripButton;
    // Nothing in the toolkit switches it on.
    static BOOL m_bEnableAnimation;
    // Steps of the last animated switch (0: it was not animated).
    int m_nLastAnimationSteps = 0;
    // A switch to the page animates: a click, the class switch on, classic
    // look, the bar agrees, not a remote session.
    BOOL WillAnimate(int iTab) const;

    // ---- accessibility (navigation look; classic look is the base's) ----
    // Children: the shown page buttons, the caption buttons, the toolbar,
    // the active page window.
    enum AccKind { AccPageButton, AccCollapse, AccStrip, AccToolbar, AccPage };
    std::vector<std::pair<AccKind, int>> GetAccChildren() const;
    BOOL SetAccDataForChild(long lChildId) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;

protected:
    CVizoOutlookWndLayout m_layout;
    std::vector<int> m_arToolbarPages;
    std::vector<CRect> m_arToolbarRects;
    CVizoOutlookBarToolBar m_wndToolBar{this};
    BOOL m_bCollapsePressed = FALSE;
    HWND m_hPopup = nullptr;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaintOutlook(CDC* pDC);
    void DrawPageButton(CDC* pDC, int iTab, BOOL bHover);
    void PlaceToolBar();
    void DrawPageImage(CDC* pDC, int iTab, CPoint pt);
    void AddCollapseTool();
    void UpdateToolRects();
    void DrawCollapsed(CDC* pDC);
    int GetToolbarButtonHeight() const;
    void AnimateSwitch(CWnd* pOld, int iOld, int iNew);
};
