// The Outlook window's bottom toolbar: one icon button per page without a
// page button of its own (every page in toolbar-only look) and a customize
// button whose menu holds the pages that do not fit and the window's own
// commands. The themes give it the Outlook bar's background and a checked
// button its own fill.
#pragma once

#include "VizoCustomizeButton.h"
#include "VizoToolBar.h"

#include <map>
#include <string>
#include <vector>

class CVizoOutlookWnd;

// Its menu drops the customise item and offers more or fewer page buttons
// and the options dialog; the commands go to the toolbar's owner.
class CVizoOutlookCustomizeButton : public CCustomizeButton {
    DECLARE_DYNCREATE(CVizoOutlookCustomizeButton)
public:
    CVizoOutlookCustomizeButton() = default;
    CVizoOutlookCustomizeButton(int uiCustomizeCmdId, const CString& strCustomizeText)
        : CCustomizeButton(uiCustomizeCmdId, strCustomizeText)
    {
    }
    void OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    CVizoPopupMenu* CreatePopupMenu() override;
};

class CVizoOutlookBarToolBar : public CVizoToolBar {
    DECLARE_DYNCREATE(CVizoOutlookBarToolBar)
public:
    explicit CVizoOutlookBarToolBar(CVizoOutlookWnd* pOutlookWnd = nullptr);

    // The window on the Outlook window, hidden until a layout shows it.
    BOOL CreateOnOutlookWnd(UINT nID);
    // Image 0 x 0 means 16 x 16 scaled.
    static CSize CalcButtonSize(int cxImage, int cyImage, BOOL bToolbarOnly);
    // The buttons anew from the pages; nothing outside navigation look.
    void RebuildToolbar();
    void AdjustLocations();
    // -1 when the button stands for no page.
    int GetButtonPage(int iButton) const;
    // Activates the button's page; FALSE for a button without one.
    BOOL OnButtonCommand(CVizoToolbarButton* pButton);
    BOOL IsToolbarOnlyLook() const;
    CVizoOutlookWnd* GetOutlookWnd() const { return m_pOutlookWnd; }

    void LayoutButtons() override { AdjustLocations(); }
    void UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL OnUserButtonClick(CVizoToolbarButton* pButton, BOOL /*bDelay*/) override { return OnButtonCommand(pButton); }
    BOOL AskFrameForToolTip(CVizoToolbarButton* pButton, CString& strText) override;
    BOOL LoadState(LPCTSTR, int = -1, UINT = static_cast<UINT>(-1)) override { return TRUE; }
    BOOL SaveState(LPCTSTR, int = -1, UINT = static_cast<UINT>(-1)) override { return TRUE; }
    CWnd* IsTabbed() const override { return nullptr; }
    BOOL IsListedInCustomizeSheet() const override { return FALSE; }
    BOOL HasButtonExtraSize() const override { return FALSE; }
    BOOL DefaultTrueOptionC() override { return FALSE; }
    CWnd* GetCommandTarget() const override;
    void OnChangeVisualManager() override;
    void OnCustomizeMode(BOOL bSet) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;

    std::map<int, int> m_mapButtonToPage;
    CVizoOutlookWnd* m_pOutlookWnd = nullptr;

private:
    // What the buttons were built from: a click that only changes the
    // active page keeps the buttons (the bar is still using the clicked one).
    std::vector<std::wstring> m_lastBuild;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
