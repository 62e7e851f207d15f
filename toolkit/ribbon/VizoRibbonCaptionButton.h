// A button that posts a window system command (SC_MINIMIZE, SC_MAXIMIZE,
// SC_RESTORE, SC_CLOSE): the frame's caption buttons that the ribbon draws
// itself, and a maximised MDI child's buttons in the tab row.
#pragma once

#include "VizoRibbonButton.h"

class CDC;
class CVizoGridCtrl;
class CVizoGridRow;
class CVizoRibbonCommandsListBox;

class CVizoRibbonCaptionButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonCaptionButton)
public:
    CVizoRibbonCaptionButton(UINT uiCmd = 0, HWND hwndMDIChild = nullptr);
    ~CVizoRibbonCaptionButton() override;

    CSize GetRegularSize(CDC* pDC) override;
    CSize GetCompactSize(CDC* pDC) override { return GetRegularSize(pDC); }
    BOOL CanBeAddedToQuickAccessToolbar() const override { return FALSE; }
    int AddToListBox(CVizoRibbonCommandsListBox* /*pWndListBox*/, BOOL /*bDeep*/) override { return -1; }
    CVizoGridRow* AddToGrid(CVizoGridCtrl* /*pGrid*/, CVizoGridRow* /*pParentRow*/) override { return nullptr; }
    void OnDraw(CDC* pDC) override;
    BOOL IsToolTipUnderRibbon() const override { return FALSE; }
    // Posts the command when the press and the release were both on it.
    void OnLButtonUp(CPoint point) override;
    BOOL IsCaptionElement() const override { return TRUE; }

    HWND GetTargetWindow() const { return m_hwndMDIChild; }
    void SetTargetWindow(HWND hwnd) { m_hwndMDIChild = hwnd; }

    HWND m_hwndMDIChild = nullptr;
    // The system look: the button has a target window, or the caption is
    // drawn on glass; the theme picks the glyph colours by it.
    BOOL m_bOnGlass = FALSE;
};
