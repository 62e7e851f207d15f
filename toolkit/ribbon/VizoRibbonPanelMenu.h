// The popup frame of every ribbon drop-down: a popup menu whose only child
// is a ribbon panel menu bar showing copies of ribbon content.
#pragma once

#include "VizoPopupMenu.h"
#include "VizoRibbonPanelMenuBar.h"

class CVizoRibbonPanel;

class CVizoRibbonPanelMenu : public CVizoPopupMenu {
    DECLARE_DYNCREATE(CVizoRibbonPanelMenu)
public:
    // The forms of CVizoRibbonPanelMenuBar, one constructor each.
    CVizoRibbonPanelMenu();
    explicit CVizoRibbonPanelMenu(CVizoRibbonBar* pRibbonBar);
    CVizoRibbonPanelMenu(CVizoRibbonBar* pRibbonBar, const CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements,
                         BOOL bIsFloatyMode = FALSE);
    CVizoRibbonPanelMenu(CVizoRibbonCategory* pCategory, CSize size);
    explicit CVizoRibbonPanelMenu(CVizoRibbonPaletteButton* pPaletteButton);
    explicit CVizoRibbonPanelMenu(CVizoRibbonPanel* pPanel);
    ~CVizoRibbonPanelMenu() override;

    // ---- overrides and additions, in slot order ----
    CVizoPopupMenuBar* GetMenuBar() override { return &m_wndRibbonBar; }
    BOOL IsClosedWithChild() const override;
    BOOL PassesClickOnClose() const override;
    virtual BOOL GetMenuOptionA() const;
    virtual BOOL GetMenuOptionB() const;
    virtual BOOL IsRibbonPopup() const;
    BOOL IsScrollUpAvailable() override;
    BOOL IsScrollDnAvailable() override;
    virtual void DrawBorder(CDC* pDC);
    virtual void UpdateMenuCommandUI();
    int GetBorderSize() const override;
    // The newly highlighted element (floaty panels report it).
    virtual void OnHighlightElement(BOOL /*bHighlighted*/) {}
    virtual BOOL DrawMenuItemImage(CDC* pDC, CVizoToolbarMenuButton* pMenuItem, const CRect& rectImage);

    CVizoRibbonPanelMenuBar& GetRibbonMenuBar() { return m_wndRibbonBar; }
    // The panel the bar shows (null in the ribbon and category forms).
    CVizoRibbonPanel* GetPanel() const { return m_wndRibbonBar.GetPanel(); }
    void SetCloseWithSubMenu(BOOL bSet = TRUE) { m_bCloseWithSubMenu = bSet; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL CreateMenuBar() override;
    // The popup's border, then what the shown panel adds to it.
    void OnDrawBorder(CDC* pDC, CRect rect) override;

    CVizoRibbonPanelMenuBar m_wndRibbonBar;
    BOOL m_bCloseWithSubMenu = FALSE;
    BOOL m_bInWheel = FALSE;
};
