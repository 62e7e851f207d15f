// The chevron at the end of a toolbar: it collects the buttons that do not
// fit and opens the customise menu. Here its fields, size and drawing.
#pragma once

#include "VizoToolbarMenuButton.h"

#include <vector>

class CVizoPopupMenuBar;

class CCustomizeButton : public CVizoToolbarMenuButton {
    DECLARE_SERIAL(CCustomizeButton)
public:
    CCustomizeButton();
    CCustomizeButton(int uiCustomizeCmdId, const CString& strCustomizeText);
    ~CCustomizeButton() override;

    void CopyFrom(const CVizoToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE CalcSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnParentChanged(CWnd* pWndParent) override;
    BOOL IsEditable() const override { return FALSE; }
    void OnCancelMode() override { CVizoToolbarMenuButton::OnCancelMode(); }
    BOOL IsCustomizableCommand() const override { return FALSE; }
    // The popup lists the hidden buttons (built with the customise menu).
    CVizoPopupMenu* CreatePopupMenu() override;
    BOOL IsEmptyMenuAllowed() const override { return TRUE; }
    // Runs the bar button a chosen popup item stands for; FALSE when the
    // item is none of the hidden buttons.
    virtual BOOL OnChooseHiddenItem(CVizoPopupMenuBar* pMenuBar, CVizoToolbarButton* pItem);

    int GetCustomizeCmdId() const { return m_iCustomizeCmdId; }
    const CString& GetCustomizeText() const { return m_strCustomizeText; }
    CVizoToolBar* GetParentToolbar() const { return m_pWndParentToolbar; }
    void SetCollapsed(BOOL bCollapsed) { m_bIsEmpty = bCollapsed; }
    BOOL IsCollapsed() const { return m_bIsEmpty; }
    void SetDefaultDraw(BOOL bDefaultDraw) { m_bDefaultDraw = bDefaultDraw; }
    // The bar's layout rebuilds the list; buttons are not owned.
    void ClearHiddenButtons() { m_lstInvisibleButtons.clear(); }
    void AddHiddenButton(CVizoToolbarButton* pButton) { m_lstInvisibleButtons.push_back(pButton); }
    const std::vector<CVizoToolbarButton*>& GetHiddenButtons() const { return m_lstInvisibleButtons; }
    void SetRightAlignedPopup(BOOL bRight) { m_bIsPipeStyle = bRight; }

    // ---- fields, in order ----
    int m_iCustomizeCmdId = 0;
    CString m_strCustomizeText;
    CVizoToolBar* m_pWndParentToolbar = nullptr;
    BOOL m_bIsEmpty = FALSE;
    // The popup opens with its right edge at the anchor point.
    BOOL m_bIsPipeStyle = TRUE;
    std::vector<CVizoToolbarButton*> m_lstInvisibleButtons;
    // Draws its glyphs itself (a theme may clear it to draw them).
    BOOL m_bDefaultDraw = TRUE;
};
