// A toolbar button hosting a combo box. The button keeps its own copy of the
// items, the selection and the text, so they survive its windows, go into
// the bar's archive and travel with a dragged copy. On a horizontal bar it
// makes a combo window (hidden: it holds the list and the drop-down) and,
// for an editable combo, an edit window on top; the button paints the frame,
// the drop button and the text itself through the visual manager. On a
// vertical bar, or without a parent window, it is an ordinary command
// button.
#pragma once

#define VIZO_TOOLBAR_BUTTON_BASE_ONLY
#include "VizoToolbarButton.h"
#undef VIZO_TOOLBAR_BUTTON_BASE_ONLY

#include "Collections.h"
#include "List.h"

class CFont;
class CVizoComboBox;
class CVizoComboEdit;

// The combo window's default style: child, visible, vertical scroll bar, no
// integral height, drop-down list. Its low two bits give the kind.
#define VIZO_TOOLBAR_COMBO_STYLE 0x50200403u
// The kind bits of the style: 2 editable, 3 drop-down list.
#define VIZO_TOOLBAR_COMBO_KIND_MASK 0x3u
#define VIZO_TOOLBAR_COMBO_EDITABLE 0x2u

class CVizoToolbarComboBoxButton : public CVizoToolbarButton {
    DECLARE_SERIAL(CVizoToolbarComboBoxButton)
    friend class CVizoComboEdit;

public:
    CVizoToolbarComboBoxButton();
    // Width 0: 150 scaled pixels. Child, visible and vertical scroll bar are
    // always added to the style.
    CVizoToolbarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle = 0x00000003u, int iWidth = 0);
    ~CVizoToolbarComboBoxButton() override;

    // ---- overrides, in slot order ----
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CVizoToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE CalcSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    void OnParentChanged(CWnd* pWndParent) override;
    BOOL FillCustomizeEntry(CVizoToolbarMenuButton* pMenuButton) override;
    void OnMove() override;
    void OnResize(int iSize) override;
    HWND GetHwnd() override;
    BOOL HostsControlWindow() override { return TRUE; }
    BOOL OnControlNotify(UINT nCode) override;
    void SyncFromOtherInstance() override;
    HBRUSH PrepareControlColors(CDC* pDC, CWnd* pWndCtrl) override;
    void OnCancelMode() override;
    void OnGlobalFontsChanged() override;
    int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    void OnShow(BOOL bShow) override;
    void SetStyle(UINT nStyle) override;
    void EnableControlWindow(BOOL bEnable = TRUE) override;
    BOOL IsControlWindowVisible() override;
    BOOL IsControlWindowOrChild(HWND hWnd) override;
    BOOL HasFocus() override;
    BOOL GetControlToolTip(CWnd* pWndParent, int nToolId, CToolTipCtrl* pToolTip, LPCTSTR lpszDefaultText) override;
    BOOL IsTextInputControl() const override { return TRUE; }
    BOOL FillAccData(CWnd* pWnd, CVizoAccessibilityData& data) override;
    void SetOnGlass(BOOL bOnGlass) override;

    // ---- own virtual operations, in slot order ----
    // Selects the item (a live combo) and answers the number of items - 1,
    // whether or not the text was new.
    virtual int AddItem(LPCTSTR lpszItem, DWORD_PTR dwData = 0);
    // As AddItem, a new text inserted in CompareItems order; the index it
    // went to.
    virtual int AddSortedItem(LPCTSTR lpszItem, DWORD_PTR dwData = 0);
    virtual CVizoComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect);
    virtual CVizoComboEdit* CreateEdit(CWnd* pWndParent, const CRect& rect, DWORD dwEditStyle);
    virtual CVizoComboEdit* GetEditCtrl() { return m_pWndEdit; }
    // After the data list was refilled (archive, copy).
    virtual void OnItemDataLoadedHook() {}
    // After the text list was replaced, before the data list is cleared.
    virtual void OnItemsClearedHook() {}
    // Code unit by code unit, case counts: -1, 0 or 1.
    virtual int CompareItems(const CString& str1, const CString& str2) const;
    virtual CString GetPrompt() const { return m_strPrompt; }

    // ---- non-virtual ----
    // FALSE for an index beyond the items or one the combo refuses
    // (clearing a live selection with -1 included).
    BOOL SelectItem(int iIndex, BOOL bNotify = TRUE);
    // The first item equal to the text ignoring case; -1 for none.
    int FindItem(LPCTSTR lpszText) const;
    // -1: the current selection. Null (0) when there is no such item.
    LPCTSTR GetItem(int iIndex = -1) const;
    DWORD_PTR GetItemData(int iIndex = -1) const;
    int GetCount() const { return static_cast<int>(m_lstItems.GetCount()); }
    // The selection: the combo's when it exists, else the stored one.
    int GetCurSel() const;
    // The current text (the selected item's, or what was typed).
    const CString& GetText() const { return m_strEdit; }
    void AdjustRect();
    // The first toolbar among the combo window's parents.
    CVizoToolBar* GetParentToolBar() const;
    void SetEditHot(BOOL bHot);
    BOOL IsHotEdit() const { return m_bIsHotEdit; }

    CVizoComboBox* GetComboBox() const { return m_pWndCombo; }
    DWORD GetComboStyle() const { return m_dwStyle; }
    BOOL HasEditBox() const { return (m_dwStyle & VIZO_TOOLBAR_COMBO_KIND_MASK) == VIZO_TOOLBAR_COMBO_EDITABLE; }
    int GetWidth() const { return m_iWidth; }
    CRect GetComboRect() const { return m_rectCombo; }
    CRect GetDropButtonRect() const { return m_rectButton; }
    void SetDropDownHeight(int nHeight) { m_nDropDownHeight = nHeight; }
    int GetDropDownHeight() const { return m_nDropDownHeight; }
    void SetContextMenuID(UINT uiResID) { m_uiMenuResID = static_cast<WORD>(uiResID); }
    UINT GetContextMenuID() const { return m_uiMenuResID; }
    // Set before the windows exist (the edit takes it when it is made).
    void SetPrompt(LPCTSTR lpszPrompt, COLORREF clrPrompt = static_cast<COLORREF>(-1));
    COLORREF GetPromptColor() const { return m_clrPrompt; }
    // Not owned; null: the toolkit's regular font.
    void SetFont(CFont* pFont);
    CFont* GetFont() const { return m_pFont; }
    void SetMinEditHeight(int nHeight) { m_nMinEditHeight = nHeight; }
    int GetMinEditHeight() const { return m_nMinEditHeight; }
    // The items as the button keeps them.
    const CStringList& GetItems() const { return m_lstItems; }
    const CList<DWORD_PTR, DWORD_PTR>& GetItemDataList() const { return m_lstItemData; }

    // ---- class-wide (TRUE; nothing changes them) ----
    static BOOL m_bFlatLook;
    static BOOL m_bOwnerDrawList;
    static BOOL IsFlatLook() { return m_bFlatLook; }
    // Set: font combos on toolbars leave Tab, Escape and the arrows to the
    // toolbar instead of handling them themselves (off).
    static BOOL m_bFontComboKeysOff;

    // A stand-in built by other controls for the visual manager: the ribbon
    // combo's flat option, and that it sits on the ribbon.
    BOOL m_bFlat = FALSE;
    BOOL m_bOnRibbon = FALSE;
    // Stands in for a dialog combo-box control's drop button.
    BOOL m_bComboControl = FALSE;

protected:
    void Initialize();
    // The combo window's items and selection copied into the lists.
    void RebuildListsFromCombo();
    void FillComboFromLists();
    // Disabled by the style or, while customising, by the command.
    BOOL IsDisabledNow() const;
    HFONT ControlFont() const;
    // Invalidates the combo area on the combo's parent and updates it.
    void InvalidateCombo(BOOL bUpdate = TRUE);
    // Every other combo button of the command on every toolbar.
    void OtherInstances(CList<CVizoToolbarComboBoxButton*, CVizoToolbarComboBoxButton*>& list) const;
    // The frame window that gets the focus back (Escape, cancel mode).
    CWnd* FocusFrame() const;
    // Text typed into the edit: select a matching item, tell the other
    // instances.
    void OnEditChange();
    BOOL OnSelEndOk();
    void DestroyWindows();
    void SetEditWindowText(const CString& strText);

    // ---- fields, in declaration order ----
    DWORD m_dwStyle = VIZO_TOOLBAR_COMBO_STYLE;
    CVizoComboBox* m_pWndCombo = nullptr;
    CVizoComboEdit* m_pWndEdit = nullptr;
    CStringList m_lstItems;
    CList<DWORD_PTR, DWORD_PTR> m_lstItemData;
    int m_iWidth = 150;
    int m_iSelIndex = -1;
    CString m_strEdit;
    CRect m_rectCombo;
    CRect m_rectButton;
    int m_nDropDownHeight = 150;
    BOOL m_bIsHotEdit = FALSE;
    WORD m_uiMenuResID = 0;
    CString m_strPrompt;
    COLORREF m_clrPrompt = static_cast<COLORREF>(-1);
    CFont* m_pFont = nullptr;
    int m_nMinEditHeight = -1;
    // Set while the button writes the combo's text itself (the combo may
    // report that as an edit change).
    BOOL m_bInEditChange = FALSE;
    // Set while the button's own edit reports a change: the hidden combo's
    // own edit notifications are echoes of the button's writes.
    BOOL m_bEditNotifying = FALSE;
};
