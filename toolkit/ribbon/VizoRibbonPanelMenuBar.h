// The bar inside every ribbon popup. It shows one content, chosen by the
// constructor that built it: an empty panel the opener fills (the mini
// toolbar), the ribbon itself (auto-hide), copies of an element array
// (sub-menus, the quick access overflow), a copy of a category (the
// minimised ribbon), a gallery's panel, or a copy of a panel (a collapsed
// panel). It carries the popup's hot tracking, delayed sub-menus (timers 1
// and 2), auto-repeat (timer 3), scrolling, keys, tooltips and
// accessibility focus events (timer 20).
#pragma once

#include "VizoGestureManager.h"
#include "VizoPopupMenuBar.h"
#include "VizoScrollBar.h"

#include "Rect.h"

class CDC;
class CVizoBaseRibbonElement;
class CVizoRibbonBar;
class CVizoRibbonButton;
class CVizoRibbonCategory;
class CVizoRibbonPaletteButton;
class CVizoRibbonPanel;
class CVizoRibbonTab;

// Timers of ribbon popup bars.
#define VIZO_RIBBON_TIMER_SUBMENU_OPEN 1
#define VIZO_RIBBON_TIMER_SUBMENU_CLOSE 2
#define VIZO_RIBBON_TIMER_AUTOREPEAT 3
#define VIZO_RIBBON_TIMER_ACC_FOCUS 20

class CVizoRibbonPanelMenuBar : public CVizoPopupMenuBar, public CVizoGestureManager {
    DECLARE_DYNCREATE(CVizoRibbonPanelMenuBar)
public:
    // Empty form: a new menu-style panel that the opener fills.
    CVizoRibbonPanelMenuBar();
    // Ribbon form: the ribbon drawn and driven inside the popup.
    explicit CVizoRibbonPanelMenuBar(CVizoRibbonBar* pRibbonBar);
    // Element-list form: copies of the elements.
    CVizoRibbonPanelMenuBar(CVizoRibbonBar* pRibbonBar, const CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements,
                            BOOL bIsFloatyMode);
    // Category form: a copy of the category in a popup of that size.
    CVizoRibbonPanelMenuBar(CVizoRibbonCategory* pCategory, CSize size);
    // Gallery form: the gallery's panel with copies of its sub-items.
    explicit CVizoRibbonPanelMenuBar(CVizoRibbonPaletteButton* pPaletteButton);
    // Panel form: a copy of the panel.
    explicit CVizoRibbonPanelMenuBar(CVizoRibbonPanel* pPanel);
    ~CVizoRibbonPanelMenuBar() override;

    // ---- overrides and additions, in slot order ----
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL SetAccDataForChild(long lChildId) override;
    void UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // The double-buffered painting of the content.
    virtual void DrawBar(CDC* pDC);
    // The size the whole content needs (the popup sizes itself by it).
    CSize CalcSize(BOOL bVertical) override;
    // The bar's layout.
    virtual void AdjustLocations();
    void LayoutButtons() override;
    void RecalcLayout() override;
    BOOL OnKey(UINT nChar, BOOL bKeyDown) override;
    // A key inside the popup; TRUE when used.
    virtual BOOL ProcessMenuKey(UINT nChar);
    void CloseDelayedSubMenu() override;
    void RestoreDelayedSubMenu() override;
    virtual BOOL IsRibbonMenuBar() const { return TRUE; }
    virtual BOOL IsRegularPanelMenu() const;
    virtual BOOL IsRibbonPopupForm() const;
    virtual BOOL IsBackstageView() const { return FALSE; }
    virtual void OnClickElement(CVizoBaseRibbonElement* pElem, CPoint point);
    virtual void OnChangeHighlighted(CVizoBaseRibbonElement* pHot);
    virtual void OnDrawMenuBorder(CDC* pDC);

    // ---- operations ----
    void SetElements(CVizoRibbonBar* pRibbonBar, const CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements,
                     BOOL bIsFloatyMode);
    void SetPreferredSize(CSize size);
    CVizoRibbonBar* GetRibbonBar() const;
    BOOL IsMainPanelShown() const;
    CVizoRibbonButton* GetDroppedDownElement() const;
    CVizoBaseRibbonElement* GetFocusedElement() const;
    CVizoBaseRibbonElement* HitTestElement(CPoint point) const;
    CVizoBaseRibbonElement* FindElementByOriginal(CVizoBaseRibbonElement* pOriginal) const;
    void NotifyHighlightElement(BOOL bHighlighted);
    void StopPendingSubMenuOpen();
    void HideToolTip();

    CVizoRibbonPanel* GetPanel() const { return m_pPanel; }
    CVizoRibbonCategory* GetCategory() const { return m_pCategory; }
    CVizoRibbonPanel* GetOriginalPanel() const { return m_pOriginalPanel; }
    BOOL IsMenuMode() const { return m_bMenuMode; }
    void SetMenuMode(BOOL bSet = TRUE) { m_bMenuMode = bSet; }
    void SetMenuLook(BOOL bSet = TRUE) { m_bMenuLook = bSet; }
    BOOL IsQuickAccessMenu() const { return m_bIsQuickAccessMenu; }
    void SetQuickAccessMenu(BOOL bSet = TRUE) { m_bIsQuickAccessMenu = bSet; }
    void SetContextMenuAllowed(BOOL bSet) { m_bContextMenuAllowed = bSet; }
    BOOL IsMiniToolbar() const { return m_bMiniToolbar; }
    void SetMiniToolbar(BOOL bSet = TRUE) { m_bMiniToolbar = bSet; }
    // Image looks: a bar that keeps the plain popup frame, and one drawn
    // with no frame at all.
    BOOL IsDefaultFrame() const { return m_bDefaultFrame; }
    void SetDefaultFrame(BOOL bSet = TRUE) { m_bDefaultFrame = bSet; }
    BOOL IsFrameless() const { return m_bFrameless; }
    void SetFrameless(BOOL bSet = TRUE) { m_bFrameless = bSet; }
    CVizoRibbonButton* GetPendingClose() const { return m_pPendingClose; }
    CVizoRibbonButton* GetPendingOpen() const { return m_pPendingOpen; }
    // The menu show delay as the toolkit read it.
    static int GetMenuShowDelay();

    // The minimised ribbon's popup tab (read by the visual manager).
    CVizoRibbonTab* m_pTab = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ResetMembers();
    int OnCreateRibbonBar(LPCREATESTRUCT lpCreateStruct);
    void OnDestroyRibbonBar();
    void OnTimerRibbonBar(UINT_PTR nIDEvent);
    void OnMouseMoveRibbonBar(UINT nFlags, CPoint point);
    void OnLButtonDownRibbonBar(UINT nFlags, CPoint point);
    void OnLButtonUpRibbonBar(UINT nFlags, CPoint point);
    void OnLButtonDblClkRibbonBar(UINT nFlags, CPoint point);
    void OnMouseLeaveRibbonBar();
    void OnPaintRibbonBar();
    BOOL OnMouseWheelRibbonBar(short zDelta);
    void OnVScrollRibbonBar(UINT nSBCode, UINT nPos);
    void OnContextMenuRibbonBar(CPoint point);
    // The panel's layout rectangle and the content's size (see CalcSize).
    int GalleryScrollBarRoom(int cyContent);
    CSize CalcPanelSize(CDC* pDC);
    CFont* SelectContentFont(CDC& dc);

    CVizoRibbonPanel* m_pPanel = nullptr;
    CVizoRibbonCategory* m_pCategory = nullptr;
    BOOL m_bTracked = FALSE;
    CVizoRibbonPanel* m_pOriginalPanel = nullptr;
    CVizoRibbonBar* m_pRibbonBar = nullptr;
    BOOL m_bElementListForm = FALSE;
    BOOL m_bMenuMode = FALSE;
    BOOL m_bMenuLook = FALSE;
    int m_nPreferredWidth = 0;
    int m_nPreferredHeight = 0;
    CVizoRibbonButton* m_pPendingClose = nullptr;
    CVizoRibbonButton* m_pPendingOpen = nullptr;
    CVizoBaseRibbonElement* m_pAutoRepeatElem = nullptr;
    CVizoScrollBar m_wndScrollBarVert;
    CVizoScrollBar m_wndScrollBarHorz;
    int m_nCategoryWidth = 0;
    int m_nCategoryHeight = 0;
    BOOL m_bIsQuickAccessMenu = FALSE;
    BOOL m_bDefaultFrame = FALSE;
    BOOL m_bFrameless = FALSE;
    BOOL m_bContextMenuAllowed = TRUE;
    BOOL m_bMiniToolbar = FALSE;
    BOOL m_bOpenedInKeyTipMode = FALSE;
    BOOL m_bKeyTipsPending = FALSE;
    BOOL m_bAutoRepeatArmed = FALSE;
    CRect m_rectAutoRepeat;
    CPoint m_ptOpening = CPoint(-1, -1);
    int m_nLastAccIndex = -1;
};
