// The MDI child windows of a frame shown as document tabs in the ribbon
// caption: a buttons group of one tab per child, a new-tab button and a
// documents button, which is also the MDI machinery's tab implementation.
// It lays the tabs into the width it gets, overflows into the documents
// menu, reorders tabs by dragging and can tear a document out.
#pragma once

#include "VizoBaseTabImpl.h"
#include "VizoRibbonButtonsGroup.h"
#include "VizoToolBarImages.h"

#include "Rect.h"

#include <vector>

class CVizoRibbonCaptionMDITab;
class CVizoRibbonCaptionMDIDocumentsButton;
class CVizoRibbonCaptionMDINewTab;
class CVizoRibbonCaptionTabDragWnd;

// The frame's MDI tab options as the caption tabs read them (eleven 32-bit
// fields, in this order).
struct CVizoCaptionMDITabParams {
    int m_nTabCloseButtonMode = 4;       // 0 none, 1 active, 2/3 active or hot, 4 every tab
    int m_nUnused = 1;
    BOOL m_bTabCustomTooltips = FALSE;   // tooltips asked from the MDI frame
    BOOL m_bDocumentMenuListsAll = TRUE; // the documents menu lists every tab
    int m_nDocumentsGlyphStyle = 0;
    BOOL m_bEnableTabSwap = TRUE;        // tabs can be dragged
    BOOL m_bMiddleClickClose = TRUE;
    COLORREF m_clrCloseHot = 0x0000FF;
    COLORREF m_clrClosePressed = 0x0000C0;
    BOOL m_bNewTabButton = FALSE;
    int m_nMaxTabWidth = 200;            // scaled by the DPI factor when made

    CVizoCaptionMDITabParams();
    bool operator==(const CVizoCaptionMDITabParams&) const = default;
};

class CVizoRibbonCaptionMDITabs : public CVizoRibbonButtonsGroup, public CVizoBaseTabImpl {
    DECLARE_DYNAMIC(CVizoRibbonCaptionMDITabs)
public:
    explicit CVizoRibbonCaptionMDITabs(const CVizoCaptionMDITabParams* pParams = nullptr);
    ~CVizoRibbonCaptionMDITabs() override;

    // ---- overrides of the group, in slot order ----
    CSize GetRegularSize(CDC* pDC) override;
    void OnAfterChangeRect(CDC* pDC) override;
    CVizoBaseRibbonElement* HitTest(CPoint point) override;
    BOOL IsImageOnly() const override { return FALSE; }

    // ---- the tab implementation ----
    int GetTabsNum() const override;
    BOOL IsNewTabEnabled() const override { return m_Params.m_bNewTabButton; }
    BOOL IsNewTabPseudoTab(int) const override { return FALSE; }
    int GetActiveTab() const override;
    BOOL SetActiveTab(int iTab) override;
    CWnd* GetActiveWnd() const override;
    BOOL IsActiveTabGroup() const override { return TRUE; }
    CWnd* GetTabWnd(int iTab) const override;
    BOOL GetTabRect(int iTab, CRect& rect) const override;
    BOOL GetTabLabel(int iTab, CString& strLabel) const override;
    BOOL SetTabLabel(int iTab, const CString& strLabel) override;
    int GetTabIcon(int iTab) const override;
    BOOL SetTabIcon(int iTab, int iImage) override;
    COLORREF GetTabBkColor(int) const override { return static_cast<COLORREF>(-1); }
    BOOL SetTabBkColor(int, COLORREF) override { return FALSE; }
    COLORREF GetTabTextColor(int) const override { return static_cast<COLORREF>(-1); }
    BOOL SetTabTextColor(int, COLORREF) override { return FALSE; }
    BOOL IsAutoColor() const override { return FALSE; }
    const std::vector<COLORREF>& GetAutoColors() const override { return m_arAutoColors; }
    void EnableAutoColor(BOOL) override {}
    void SetAutoColors(const std::vector<COLORREF>&) override {}
    int GetTabBorderSize() const override { return 0; }
    void SetTabBorderSize(int, BOOL) override {}
    BOOL IsTabSwapEnabled() const override { return m_Params.m_bEnableTabSwap; }
    void EnableTabSwap(BOOL) override {}
    void AddTab(CWnd* pWnd, LPCTSTR lpszLabel, int iImage = -1, BOOL bDetachable = TRUE) override;
    BOOL RemoveTab(int iTab, BOOL bRecalcLayout = TRUE) override;
    int GetTabsHeight() const override { return m_rect.Height(); }
    int GetTabFromHwnd(HWND hWnd) const override;
    BOOL SetImageListHandle(HIMAGELIST hImageList) override;
    void ClearImageList() override;
    BOOL EnsureVisible(int iTab) override;
    BOOL IsTabDocumentsMenu() const override { return m_Params.m_bDocumentMenuListsAll; }
    void SetActiveTabGroup(BOOL) override {}
    void SetTabIconAnimationPeriod(UINT nMs) override { m_nAnimationInterval = static_cast<int>(nMs); }
    BOOL StartTabIconAnimation(int iTab, BOOL bRepaint = TRUE) override;
    void StopTabIconAnimation(int iTab, BOOL bRepaint = TRUE) override;
    BOOL IsTabIconAnimated(int iTab) const override;
    CVizoToolBarImages* GetToolBarImages() const override;
    int GetToolBarImagesCount() const override;

    // ---- its own ----
    void UpdateParams(const CVizoCaptionMDITabParams& params);
    const CVizoCaptionMDITabParams& GetParams() const { return m_Params; }
    CVizoRibbonCaptionMDITab* GetTab(int iTab) const;
    CVizoRibbonCaptionMDINewTab* GetNewTabButton() const;
    CVizoRibbonCaptionMDIDocumentsButton* GetDocumentsButton() const;
    void DrawCloseButton(CDC* pDC, CVizoRibbonCaptionMDITab* pTab, CRect rect, BOOL bHot, BOOL bPressed,
                         COLORREF clrText);
    // Moves the dragged tab to the other tab's place; FALSE for the same place.
    BOOL MoveTab(int x, int y, int nOffset, CVizoRibbonCaptionMDITab* pDragged, CVizoRibbonCaptionMDITab* pOver);
    // The modal drag loop started by a press on a tab.
    void DragTab(CPoint point, CVizoRibbonCaptionMDITab* pTab);
    BOOL IsDragging() const { return m_bDragging; }
    // Ends a running drag loop (any change of the tab set does).
    void StopDragging() { m_bDragging = FALSE; }
    // The close glyph in its four colourings (loaded on first need).
    BOOL LoadCloseImages();
    void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
    CWnd* GetOwner() const { return m_pOwner; }

    // The process-wide default parameters.
    static const CVizoCaptionMDITabParams& DefaultParams();

    CWnd* m_pOwner = nullptr; // the MDI client area
    std::vector<COLORREF> m_arAutoColors;
    CVizoToolBarImages m_CloseImagesDark;
    CVizoToolBarImages m_CloseImagesLight;
    CVizoToolBarImages m_CloseImagesPressed;
    CVizoToolBarImages m_CloseImagesHot;
    CVizoCaptionMDITabParams m_Params;
    BOOL m_bDragging = FALSE;
    int m_nAnimationInterval = 150;
    // The busy-animation strip (not owned); null: an empty shared strip.
    CVizoToolBarImages* m_pAnimationImages = nullptr;
    // Set while the bar hit-tests for a tooltip: a close button hits nothing.
    BOOL m_bToolTipHitTest = FALSE;

    // Kept for the frames that mirror caption tabs into detached frames.
    int m_nTabBase = 0;
    DWORD m_dwOptions = 0;
};
