// The panel of a backstage category: the left pane's items (application-
// menu buttons whose companion element is their page, or plain commands)
// and the page of the selected item to their right, switched with an
// optional page transition; it also drives the view's scroll bars.
#pragma once

#include "VizoPageTransitionManager.h"
#include "VizoRibbonMainPanel.h"

#include "Rect.h"

class CVizoRibbonBackstageViewItemForm;

class CVizoRibbonBackstageViewPanel : public CVizoRibbonMainPanel, public CVizoPageTransitionManager {
    DECLARE_DYNCREATE(CVizoRibbonBackstageViewPanel)
public:
    CVizoRibbonBackstageViewPanel();
    ~CVizoRibbonBackstageViewPanel() override;

    // ---- overrides, in slot order ----
    void CopyFrom(CVizoRibbonPanel& src) override;
    // Refused: items enter through Insert, AddToBottom and the page adders.
    void Add(CVizoBaseRibbonElement* pElem) override;
    void OnSelectElement(BOOL bByMouseClick) override;
    BOOL OnKey(UINT nChar) override;
    BOOL IsBackstageView() const override { return TRUE; }
    void DoPaint(CDC* pDC) override;
    void Reposition(CDC* pDC, const CRect& rect) override;
    CVizoBaseRibbonElement* MouseButtonDown(CPoint point) override;
    int GetCommandsCount() const override { return GetCount(); }
    // Places and measures the current page.
    virtual void RecalcPageLayout();
    virtual BOOL HasSelectedItem() const { return m_pSelected != nullptr; }
    void OnPageTransitionFinished() override;

    // ---- filling the left pane ----
    // A plain command (a button in application-menu mode).
    CVizoRibbonButton* AddCommand(UINT nID, LPCTSTR lpszText, int nImageIndex = -1);
    // An item whose page is the given page element (owned from then on).
    CVizoRibbonButton* AddPage(LPCTSTR lpszText, CVizoRibbonBackstageViewItemForm* pPage, int nImageIndex = -1);
    // Selects the item (its page shows); FALSE for a plain command or a
    // disabled item.
    BOOL SelectItem(CVizoBaseRibbonElement* pItem);

    CVizoBaseRibbonElement* GetSelectedItem() const { return m_pSelected; }
    CVizoBaseRibbonElement* GetIncomingItem() const { return m_pNewSelected; }
    CRect GetPageRect() const { return m_rectPage; }
    CSize GetPageSize() const { return m_sizePage; }
    CRect GetLeftPaneRect() const { return m_rectLeftPane; }
    int GetLeftPaneNeededHeight() const { return m_nLeftPaneHeight; }
    void SetPageOnly(BOOL bSet = TRUE) { m_bPageOnly = bSet; }
    BOOL IsPageOnly() const { return m_bPageOnly; }
    void SetShowPageTitles(BOOL bSet = TRUE) { m_bShowPageTitles = bSet; }
    BOOL IsShowPageTitles() const { return m_bShowPageTitles; }
    CRect GetScrollCornerRect() const { return m_rectScrollCorner; }

protected:
    void AdjustScrollBars();
    // The item's page, null for a plain command.
    static CVizoRibbonBackstageViewItemForm* PageOf(CVizoBaseRibbonElement* pItem);
    // The hosting window (the view), null outside one.
    CWnd* GetHostWnd() const;
    class CVizoRibbonBar* GetBackstageBar() const;
    void SwitchPage(CVizoBaseRibbonElement* pElem);

    BOOL m_bPageOnly = FALSE;
    CVizoBaseRibbonElement* m_pSelected = nullptr;
    CVizoBaseRibbonElement* m_pNewSelected = nullptr;
    CRect m_rectPage;
    CSize m_sizePage;
    BOOL m_bInAdjustScrollBars = FALSE;
    BOOL m_bTransitionArmed = FALSE;
    BOOL m_bShowPageTitles = FALSE;
    CRect m_rectLeftPane;
    int m_nLeftPaneHeight = 0;
    CRect m_rectScrollCorner;
    BOOL m_bNoRecalc = FALSE;
};
