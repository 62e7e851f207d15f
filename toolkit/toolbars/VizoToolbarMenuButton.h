// A toolbar button that carries a menu: the titles of the menu bar, the
// drop-down buttons of toolbars and every item of a popup menu. It keeps
// its sub-menu as a list of menu buttons, converts it to and from a
// platform menu handle, opens a popup menu beside itself and draws itself
// as a bar button with an arrow or as a menu item.
#pragma once

#define VIZO_TOOLBAR_BUTTON_BASE_ONLY
#include "VizoToolbarButton.h"
#undef VIZO_TOOLBAR_BUTTON_BASE_ONLY

#include "List.h"

class CVizoPopupMenu;

class CVizoToolbarMenuButton : public CVizoToolbarButton {
    DECLARE_SERIAL(CVizoToolbarMenuButton)
public:
    CVizoToolbarMenuButton();
    CVizoToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText = nullptr,
                           BOOL bUserButton = FALSE);
    // An open popup forgets its button; the sub-items are deleted; the
    // tear-off id is released.
    ~CVizoToolbarMenuButton() override;

    // ---- overrides ----
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CVizoToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE CalcSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    void OnParentChanged(CWnd* pWndParent) override;
    void OnCancelMode() override;
    BOOL OnOpenPopup(CWnd* pWnd) override { return OnClick(pWnd, FALSE); }
    int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    BOOL IsDroppedDown() const override { return m_pPopupMenu != nullptr; }
    BOOL ClosePopupMenu() override;
    void OnAfterDrop() override;
    void ResetImageToDefault() override;
    BOOL HasSameCommand(const CVizoToolbarButton* pOther) const override;
    BOOL FillAccData(CWnd* pWnd, CVizoAccessibilityData& data) override;
    BOOL IsEmptyMenu() const override;
    BOOL HasCustomImage() const override { return FALSE; }
    CSize GetCustomImageSize() const override { return CSize(0, 0); }
    CRect GetCustomImageRect() const override { return CRect(); }
    void OnHighlightChanged() override;

    // ---- own virtual operations, in slot order ----
    virtual BOOL OpenPopupMenu(CWnd* pWnd = nullptr);
    // Replaces the sub-items by the menu's items (an invalid handle: none).
    virtual void CreateFromMenu(HMENU hMenu);
    // While one lives, every CreateFromMenu shares one item budget: a reader
    // that makes a button per item (a popup menu bar's import) would
    // otherwise grant each item the whole budget again.
    class CMenuReadScope {
    public:
        CMenuReadScope();
        ~CMenuReadScope();
        CMenuReadScope(const CMenuReadScope&) = delete;
        CMenuReadScope& operator=(const CMenuReadScope&) = delete;
    };
    // A platform popup menu of the sub-items, owned by the caller; null for
    // a command button without items, or when an append fails.
    virtual HMENU CreateMenu() const;
    virtual CVizoPopupMenu* CreatePopupMenu();
    virtual void OnAfterCreatePopupMenu() {}
    virtual BOOL IsEmptyMenuAllowed() const { return FALSE; }
    virtual BOOL MenuOptionTrueHook() const { return TRUE; }
    virtual BOOL OnClickMenuItem() { return FALSE; }
    virtual BOOL MenuOptionFalseHook() const { return FALSE; }
    virtual BOOL IsMenuPaletteMode() const { return FALSE; }
    virtual BOOL MenuOptionTrueHookB() const { return TRUE; }
    virtual BOOL IsTearOff() const { return m_uiTearOffBarID != 0; }
    virtual void SetTearOff(UINT uiBarID);

    // ---- non-virtual ----
    void DrawAsMenuItem(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bCustomizeMode,
                        BOOL bHighlight, BOOL bGrayDisabledButtons, BOOL bNoHighlightFill = FALSE);
    CRect GetImageColumnRect(const CRect& rectItem) const;
    // 3 scaled pixels plus half the menu image width, and the width of a
    // standard menu glyph.
    static void GetMenuGlyphMetrics(int& nOffset, int& nGlyphWidth);
    static void DrawIconCentered(CDC* pDC, HICON hIcon, const CRect& rect);
    // The menu glyph a system command without an image shows (minimise,
    // maximise, close, restore); -1 for others.
    static int GetSystemCommandGlyph(UINT uiCmd);
    // The label cut from the end until it fits with "..." appended; the
    // whole label when it fits.
    static CString FitLabel(CDC* pDC, const CString& strLabel, int nRoom);

    const CList<CVizoToolbarButton*, CVizoToolbarButton*>& GetCommands() const { return m_listCommands; }
    // Appends (owned); the bar's menu items are menu buttons.
    void AddSubItem(CVizoToolbarMenuButton* pItem) { m_listCommands.AddTail(pItem); }
    void RemoveAllSubItems();
    int GetSubItemCount() const { return static_cast<int>(m_listCommands.GetCount()); }
    UINT GetTearOffID() const { return m_uiTearOffBarID; }
    CVizoPopupMenu* GetPopupMenu() const { return m_pPopupMenu; }
    BOOL IsMenuItem() const { return m_bMenuMode; }
    BOOL IsClickedOnArrow() const { return m_bClickedOnMenu; }
    CRect GetArrowRect() const { return m_rectArrow; }
    void SetMessageWnd(CWnd* pWnd) { m_pWndMessage = pWnd; }
    CWnd* GetMessageWnd() const { return m_pWndMessage; }
    void SetMenuOnly(BOOL bMenuOnly) { m_bMenuOnly = bMenuOnly; }
    BOOL IsMenuOnly() const { return m_bMenuOnly; }
    void SetMenuPaletteMode(BOOL bPalette, int nRows = 1)
    {
        m_bMenuPaletteMode = bPalette;
        m_nPaletteRows = nRows;
    }
    // Whether the open popup's frame may join this button.
    virtual BOOL IsMenuAttached() const { return m_bAttachMenu; }

    // ---- fields, in declaration order ----
    CList<CVizoToolbarButton*, CVizoToolbarButton*> m_listCommands;
    BOOL m_bDrawDownArrow = FALSE;
    // TRUE for an item on a popup menu rather than a button on a bar.
    BOOL m_bMenuMode = FALSE;
    CVizoPopupMenu* m_pPopupMenu = nullptr;
    BOOL m_bDefault = FALSE;
    BOOL m_bClickedOnMenu = FALSE;
    BOOL m_bHorzMenu = TRUE;
    BOOL m_bExcludeHighlight = FALSE;
    BOOL m_bMenuOnly = FALSE;
    UINT m_uiTearOffBarID = 0;
    BOOL m_bIsRadio = FALSE;
    CWnd* m_pWndMessage = nullptr;
    BOOL m_bMenuPaletteMode = FALSE;
    int m_nPaletteRows = 1;
    BOOL m_bQuickCustomMode = FALSE; // the sub-menu arrow points down
    BOOL m_bShowAtRightSide = FALSE;
    CRect m_rectArrow;
    int m_nTextRightInset = 0;

    // Kept for the least popup menu, which opens items by handle.
    BOOL m_bAttachMenu = TRUE;
    // A submenu opened from this item joins its parent popup.
    BOOL m_bConnected = FALSE;
    // The submenu an item of a popup menu opens; not owned (the menu it
    // came from owns it).
    HMENU m_hSubMenu = nullptr;

protected:
    // The arrow allowance CalcSize adds.
    int GetArrowAllowance(BOOL bHorz) const;
};
