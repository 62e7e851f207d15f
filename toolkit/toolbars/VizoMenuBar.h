// The frame's menu bar: a toolbar that shows a menu's top-level items. It
// announces itself to its frame's implementation object when its window is
// made. It may be kept hidden and shown only on demand (Alt, F10, a
// mnemonic), then hidden again.
#pragma once

#include "VizoToolBar.h"

class CVizoMenuBar : public CVizoToolBar {
    DECLARE_DYNCREATE(CVizoMenuBar)
public:
    CVizoMenuBar() = default;

    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) override;

    // Takes the menu's top-level items as its buttons (popups count with
    // id 0 as a placeholder command); with bDefaultMenu it becomes the
    // menu the bar falls back to.
    virtual void CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu = FALSE, BOOL bForceUpdate = FALSE);
    HMENU GetHMenu() const { return m_hMenu; }
    HMENU GetDefaultMenu() const { return m_hDefaultMenu; }
    // The frame's resource id: the index its state is kept under.
    void SetStateIndex(UINT uiIndex) { m_uiStateIndex = uiIndex; }
    UINT GetStateIndex() const { return m_uiStateIndex; }

    // Alt+key: TRUE when a top-level item has the key as its mnemonic; the
    // item becomes the highlighted one.
    BOOL TranslateChar(UINT nChar) override;
    int GetHighlightedItem() const { return m_iHighlighted; }
    // The highlighted item's popup is dropped down. None in this form.
    virtual BOOL IsDroppedDown() const { return FALSE; }

    // Kept-hidden mode: the bar is hidden and shown only on demand.
    void SetKeptHidden(BOOL bHide);
    BOOL IsKeptHidden() const { return m_bKeptHidden; }
    void SetShownTemporarily(BOOL bShown) { m_bShownTemporarily = bShown; }
    BOOL IsShownTemporarily() const { return m_bShownTemporarily; }
    // In kept-hidden mode and shown on demand: hides the bar again.
    void HideAgain();
    // Drops the highlighted item, shows the idle prompt and gives the
    // focus back to the frame.
    virtual void LeaveMenuMode();

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

protected:
    HMENU m_hMenu = nullptr;
    HMENU m_hDefaultMenu = nullptr;
    UINT m_uiStateIndex = 0;
    int m_iHighlighted = -1;
    BOOL m_bKeptHidden = FALSE;
    BOOL m_bShownTemporarily = FALSE;
};
