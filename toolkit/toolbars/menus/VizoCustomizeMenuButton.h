// One entry of a toolbar's "Add or Remove Buttons" list: it stands for a
// button of the customised toolbar (on the bar, or only in its reset
// list), shows a check mark while that button is visible, and toggles,
// re-adds or resets when chosen. The menu stays open for toggles.
#pragma once

#include "VizoToolbarMenuButton.h"

#include <set>

class CVizoPopupMenu;
class CVizoPopupMenuBar;
class CVizoToolBar;

class CVizoCustomizeMenuButton : public CVizoToolbarMenuButton {
    DECLARE_SERIAL(CVizoCustomizeMenuButton)
public:
    CVizoCustomizeMenuButton();
    CVizoCustomizeMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText = nullptr,
                             BOOL bUserButton = FALSE);
    ~CVizoCustomizeMenuButton() override;

    void CopyFrom(const CVizoToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE CalcSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void DrawCustomImage(CDC* /*pDC*/) override {}
    BOOL OnClickMenuItem() override;
    // The check mark column (nothing when unchecked).
    virtual void DrawCheckColumn(CDC* pDC, const CRect& rectCheck, BOOL bHighlight);

    // Sets index, present and separator link; the check follows the bar
    // button's visibility for a present button, and the reset entry is
    // greyed on a user-defined toolbar.
    void SetItem(int iIndex, BOOL bExist, CVizoToolbarButton* pSeparator = nullptr);
    // Fills a popup bar with the entries of a toolbar: its buttons, the
    // buttons of its reset list it lost, a separator and the reset entry;
    // the toolbar becomes the customised toolbar. The frame fills the same
    // in steps, so that its customise-pane hook decides the lost ones.
    static void FillEntries(CVizoPopupMenuBar* pMenuBar, CVizoToolBar* pBar);
    // The bar's buttons but the chevron and separators, checked while
    // visible; their commands go into pCommands. The count added.
    static int AddPresentEntries(CVizoPopupMenuBar* pMenuBar, CVizoToolBar* pBar, std::set<UINT>* pCommands);
    // The bar's reset-list buttons whose command is neither in commands nor
    // reachable through one of the bar's drop-down buttons, unchecked.
    static int AddAbsentEntries(CVizoPopupMenuBar* pMenuBar, CVizoToolBar* pBar, const std::set<UINT>& commands);
    // A separator when asked, then "&Reset Toolbar".
    static void AddResetEntry(CVizoPopupMenuBar* pMenuBar, BOOL bSeparator);
    // A sub-menu of "Add or Remove Buttons" opens holding one placeholder
    // (command 1, the toolbar's control id as its text). The bar it names,
    // or null when the popup holds no placeholder or no such bar lives.
    static CVizoToolBar* FindPlaceholderBar(CVizoPopupMenu* pPopup);
    // FindPlaceholderBar, then FillEntries: the bar filled in, or null.
    static CVizoToolBar* FillPlaceholderPopup(CVizoPopupMenu* pPopup);
    // Repaints the customised toolbar's frame and refreshes its tooltips.
    static void RefreshCustomisedToolbar();
    // The bar whose customise menu is open; the entries act on it.
    static CVizoToolBar* GetCustomisedToolbar() { return m_pWndToolBar; }
    static void SetCustomisedToolbar(CVizoToolBar* pBar) { m_pWndToolBar = pBar; }
    // The index marking the reset entry.
    static constexpr int kResetEntryIndex = 17016;
    // The command of the row-toggle, reset and placeholder-free entries.
    static constexpr UINT kEntryCommand = static_cast<UINT>(-20);

    BOOL IsResetEntry() const { return m_iIndex == kResetEntryIndex; }

    // ---- fields, in order ----
    int m_iIndex = -1;
    BOOL m_bShow = FALSE;
    BOOL m_bIsSeparator = FALSE;
    BOOL m_bExist = FALSE;
    CVizoToolbarButton* m_pSeparator = nullptr;
    BOOL m_bEnabled = TRUE;
    BOOL m_bBrothersBtn = FALSE;

protected:
    static CVizoToolBar* m_pWndToolBar;
};
