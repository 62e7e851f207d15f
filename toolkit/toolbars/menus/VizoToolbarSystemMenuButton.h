// The first button of the menu bar while the active document window is
// maximised: the window's small icon, dropping down the window's own system
// menu with its current check and enable states. Never archived.
#pragma once

#include "VizoToolbarMenuButton.h"

class CVizoToolbarSystemMenuButton : public CVizoToolbarMenuButton {
    DECLARE_SERIAL(CVizoToolbarSystemMenuButton)
public:
    CVizoToolbarSystemMenuButton() = default;
    // The menu and icon are not owned; without an icon the global data's
    // default icon is shown.
    CVizoToolbarSystemMenuButton(HMENU hSystemMenu, HICON hSystemIcon);

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CVizoToolbarButton& src) override;
    // The icon at the left edge, centred vertically; a button without one
    // (made by name) is filled red.
    void OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    // The system's menu-button width by the default height.
    SIZE CalcSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    // Closes the document window, unless its Close is greyed or disabled.
    void OnDblClk(CWnd* pWnd) override;
    BOOL IsEditable() const override { return FALSE; }
    void OnCancelMode() override;
    // Only keeps the handle as the system menu.
    void CreateFromMenu(HMENU hMenu) override;
    // The items with the real system menu's check and enable states.
    HMENU CreateMenu() const override;
    // The popup's commands go to the active document window.
    void OnAfterCreatePopupMenu() override;
    BOOL MenuOptionTrueHook() const override { return FALSE; }

    HICON GetSysIcon() const { return m_hSysIcon; }
    HMENU GetSysMenu() const { return m_hSystemMenu; }

protected:
    // Saves and closes the open popup, forgetting it.
    void CloseOpenPopup();

    HICON m_hSysIcon = nullptr;
    HMENU m_hSystemMenu = nullptr;
};
