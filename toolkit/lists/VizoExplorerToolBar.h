// A file browser's navigation bar: back and forward (with an optional history
// drop-down), up, refresh and home, a gap, an address control that may take
// the rest of the width, then the application's own buttons. The bar keeps
// no history: the owner enables the commands and fills the history menu.
#pragma once

#include "VizoToolBar.h"
#include "VizoToolBarImages.h"

class CVizoExplorerToolBar : public CVizoToolBar {
    DECLARE_SERIAL(CVizoExplorerToolBar)

public:
    // Which button opened the history menu.
    enum HistoryOrigin { HistoryFromButton = 0, HistoryFromBack = 1, HistoryFromForward = 2 };
    // Index of each button in the image strips.
    enum NavImage { NavBack = 0, NavForward = 1, NavHome = 2, NavUp = 3, NavRefresh = 4, NavStop = 5 };

    CVizoExplorerToolBar() = default;
    ~CVizoExplorerToolBar() override = default;

    // ---- own virtual operations, in slot order ----
    virtual BOOL LoadNavigationBitmap(UINT a1, UINT a2, UINT a3, UINT a4, UINT a5, UINT a6);
    virtual BOOL LoadNavigationToolBar(UINT uiResID, UINT a1, UINT a2, UINT a3, UINT a4, UINT a5, UINT a6);
    virtual void LoadNavigationImages();
    virtual void DrawNavigationButton(CDC* pDC, CVizoToolbarButton* pButton, BOOL bIsForward, CRect rect,
                                      BOOL bHighlighted);
    virtual void DrawNavigationFrame(CDC* pDC);
    virtual BOOL ShowHistoryMenu(CWnd* pWnd, int x, int y);
    virtual void RefreshGlass();
    // 0xFF000000: none, the bar text colour serves.
    virtual COLORREF GetNavigationTextColor() { return 0xFF000000; }

    // ---- creation and set-up ----
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = VIZO_DEFAULT_TOOLBAR_STYLE, UINT nID = VIZO_IDW_TOOLBAR) override;
    BOOL CreateExplorerBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    void SetNavigationButtons(UINT uiBackID, UINT uiForwardID, UINT uiHistoryID, UINT uiHistoryMenuID, int nGap,
                              UINT uiUpID, BOOL bToolbarLook, UINT uiHomeID = 0, UINT uiRefreshID = 0,
                              UINT uiStopID = 0);
    void SetAddressBar(UINT uiID, CWnd* pWndAddress, BOOL bStretch, int nWidth);
    void EnableGlass(BOOL bEnable) { m_bGlassEnabled = bEnable; }

    // ---- queries ----
    BOOL IsToolbarLook() const { return m_bToolbarLook; }
    BOOL IsHistoryMenuOpen() const { return m_bHistoryMenuOpen; }
    int GetHistoryOrigin() const { return m_nHistoryOrigin; }
    UINT GetBackID() const { return m_uiBackID; }
    UINT GetForwardID() const { return m_uiForwardID; }
    UINT GetHistoryID() const { return m_uiHistoryID; }
    UINT GetHistoryMenuID() const { return m_uiHistoryMenuID; }
    int GetGap() const { return m_nGap; }
    CRect GetNavigationRect() const { return m_rectNavigation; }
    CRect GetButtonsRect() const { return m_rectButtons; }
    CRect GetHistoryRect() const { return m_rectHistory; }
    HWND GetAddressHwnd() const { return m_hwndAddress; }
    CSize GetNavigationImageSize() const;
    CSize GetFrameImageSize() const;
    CSize GetSmallImageSize() const;
    BOOL IsLargeNavigationIcons() const;
    CVizoToolBarImages& GetSmallImages() { return m_SmallImages; }
    CVizoToolBarImages& GetWhiteImages() { return m_WhiteImages; }
    CVizoToolBarImages& GetDisabledNavImages() { return m_DisabledNavImages; }
    // Strip index of a navigation command (-1: not one).
    int GetNavImageIndex(UINT uiID) const;
    // The frame image's state: 0 no or disabled history, 1 normal, 2 hot, 3 open.
    int GetFrameState() const;

    // ---- toolbar operations it overrides ----
    int CalcMaxButtonHeight() override;
    void LayoutButtons() override;
    CSize CalcLayout(DWORD dwMode, int nLength = -1) override;
    void AdjustBarLayout() override;
    void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) override;
    BOOL LoadState(LPCTSTR /*lpszProfileName*/, int /*nIndex*/ = -1, UINT /*uiID*/ = static_cast<UINT>(-1)) override
    {
        return TRUE;
    }
    BOOL SaveState(LPCTSTR /*lpszProfileName*/, int /*nIndex*/ = -1, UINT /*uiID*/ = static_cast<UINT>(-1)) override
    {
        return TRUE;
    }
    void OnChangeVisualManager() override;
    void OnLargeIconsChanged(BOOL bLargeIcons) override;
    BOOL AllowShowOnList() const { return FALSE; }

protected:
    // The bar's extra background after its fill (frame image or glass frame).
    void OnFillBackground(CDC* pDC, CDC* pDCParent) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void AdjustNavigationRects(CVizoToolbarButton* pButton);
    BOOL OnHistoryContextMenu(CPoint ptScreen);
    void SetOnGlassState(BOOL bOnGlass);
    // No tooltips while the history menu is tracked.
    void SetHistoryMenuOpen(BOOL bOpen);

    friend class CVizoExplorerNavigationHistoryButton;

    // ---- fields, in the order of the data model ----
    UINT m_uiBackID = 0;
    UINT m_uiForwardID = 0;
    UINT m_uiHistoryID = 0;
    UINT m_uiUpID = 0;
    UINT m_uiHomeID = 0;
    UINT m_uiRefreshID = 0;
    UINT m_uiStopID = 0;
    UINT m_uiHistoryMenuID = 0;
    BOOL m_bToolbarLook = FALSE;
    CVizoToolBarImages m_NavImages;
    CVizoToolBarImages m_FrameImages;
    CVizoToolBarImages m_SmallImages;
    CVizoToolBarImages m_WhiteImages;
    CVizoToolBarImages m_DisabledNavImages;
    int m_nGap = 15;
    CRect m_rectNavigation;
    CRect m_rectButtons;
    CRect m_rectHistory;
    BOOL m_bHistoryMenuOpen = FALSE;
    BOOL m_bGlassEnabled = TRUE;
    UINT m_uiStretchID = 0;
    UINT m_uiAddressID = 0;
    BOOL m_bHidden = FALSE;
    HWND m_hwndAddress = nullptr;
    int m_nAddressWidth = 0;
    BOOL m_bFrameHasRibbon = FALSE;
    int m_nHistoryOrigin = HistoryFromButton;
};
