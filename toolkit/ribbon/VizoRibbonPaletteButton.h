// The ribbon's gallery: items from one image strip (or drawn by a host
// window), optionally grouped under captions, with labels and check boxes.
// With room in a panel it is drawn in place as a grid with scroll-up,
// scroll-down and menu buttons at its right; otherwise (quick access
// toolbar, floaty, a group, no items, asked to) it is a drop-down button.
// Its popup shows every item through the panel's gallery form. A click
// selects an item, remembers the choice per palette id for every copy, and
// sends the command.
#pragma once

#include "VizoRibbonButton.h"
#include "VizoToolBarImages.h"

#include "Rect.h"
#include "String.h"

#include <vector>

class CVizoPopupMenu;
class CVizoRibbonPaletteIcon;
class CWnd;

class CVizoRibbonPaletteButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonPaletteButton)
    friend class CVizoRibbonPaletteIcon;

public:
    CVizoRibbonPaletteButton();
    // Items from an image strip: one item per image of width nIconWidth.
    CVizoRibbonPaletteButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex, int nLargeImageIndex,
                             UINT uiImagesPaletteResID = 0, int cxPaletteImage = 0);
    // Owner-draw items: a host window (or a derived class) draws them.
    CVizoRibbonPaletteButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex, int nLargeImageIndex,
                             CSize sizeIcon, int nIconsNum, BOOL bDefaultButtonStyle = TRUE);
    ~CVizoRibbonPaletteButton() override;

    // ---- overrides of the element and the button, in slot order ----
    CWnd* GetAccHostWnd() override;
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;
    CSize GetRegularSize(CDC* pDC) override;
    CSize GetCompactSize(CDC* pDC) override;
    BOOL HasLargeMode() const override;
    void SetInitialMode(BOOL bOneRow = FALSE) override;
    void DrawImage(CDC* pDC, RibbonImageType type, CRect rectImage) override;
    void OnAfterChangeRect(CDC* pDC) override;
    CVizoBaseRibbonElement* HitTest(CPoint point) override;
    BOOL HasMenu() const override;
    BOOL HasSubItems() const override;
    void OnShowPopupMenu() override;
    BOOL IsCustomizableCommand() const override { return FALSE; }
    BOOL IsFullHeight() const override;
    UINT GetNotifyID() override;
    CRect GetRect() const override;
    void SetParentCategory(CVizoRibbonCategory* pParent) override;
    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    void OnDraw(CDC* pDC) override;
    void ResetTextSize() override;
    BOOL CanReduceWidth() const override;
    void ReduceWidth() override;
    CVizoBaseRibbonElement* GetPressed() override;
    CVizoBaseRibbonElement* GetDroppedDown() override;
    CVizoBaseRibbonElement* GetHighlighted() override;
    CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu) override;
    BOOL OnKey(BOOL bIsMenuKey) override;
    void GetVisibleElements(CVizoRibbonElementArray& arElements) override;
    void OnRTLChanged(BOOL bIsRTL) override;
    void OnSetFocus(BOOL bSet) override;
    void OnEnable(BOOL bEnable) override;

    // ---- added by the gallery, in slot order ----
    virtual void SetMenuLook(BOOL bListLook, BOOL bHighlightImageOnly = FALSE);
    virtual CVizoToolBarImages* GetImages() { return &m_imagesPalette; }
    virtual CSize GetIconSize() const;
    virtual CSize GetItemSize() const;
    virtual void Clear();
    virtual BOOL IsButtonMode() const;
    virtual BOOL OnBeforeClickIcon(CVizoRibbonPaletteIcon* /*pIcon*/, CPoint /*point*/) { return TRUE; }
    virtual void OnClickPaletteIcon(CVizoRibbonPaletteIcon* pIcon);
    virtual void OnIconCheck(CVizoRibbonPaletteIcon* /*pIcon*/) {}
    virtual BOOL OnClickPaletteSubItem(CVizoRibbonButton* /*pButton*/, CVizoRibbonPanelMenuBar* /*pMenuBar*/)
    {
        return FALSE;
    }
    virtual BOOL AreIconKeyTipsFromText() const { return FALSE; }
    virtual CString GetIconToolTip(const CVizoRibbonPaletteIcon* pIcon) const;
    virtual CString GetIconDescription(const CVizoRibbonPaletteIcon* pIcon) const;
    virtual CString GetIconText(const CVizoRibbonPaletteIcon* pIcon) const;
    virtual int GetGroupLabelExtraHeight() const { return 0; }
    virtual BOOL IsSmallIconsForced() const { return FALSE; }
    virtual void OnDrawPaletteIcon(CDC* pDC, CRect rectIcon, int nIconIndex, CVizoRibbonPaletteIcon* pIcon,
                                   COLORREF clrText);
    virtual CSize GetIconTextSize(CDC* pDC, CVizoRibbonPaletteIcon* pIcon);
    virtual void OnDrawIconText(CDC* pDC, CVizoRibbonPaletteIcon* pIcon, CRect rectText);

    // ---- items and groups ----
    void AddGroup(LPCTSTR lpszGroupName, int nIconsCount);
    void AddSubItem(CVizoBaseRibbonElement* pSubItem, int nIndex = -1, BOOL bOnTop = FALSE);
    void SetGroupName(int nGroupIndex, LPCTSTR lpszGroupName);
    CString GetGroupName(int nGroupIndex) const;
    int GetGroupCount() const { return static_cast<int>(m_arGroupNames.GetSize()); }
    int GetCount() const { return m_nIcons; }
    void SetItemToolTip(int nItemIndex, LPCTSTR lpszToolTip);
    CString GetItemToolTip(int nItemIndex) const;
    void RemoveItemToolTips();
    void SetItemKeyTip(int nItemIndex, LPCTSTR lpszKeyTip);
    void SetItemData(int nItemIndex, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItemIndex) const;
    // The items' images; the icon size follows the list's image size.
    void SetPalette(CVizoToolBarImages& imagesPalette);
    void SetPalette(UINT uiImagesPaletteResID, int cxPaletteImage);
    void SetIconsInRow(int nIconsInRow);
    int GetIconsInRow() const { return m_nIconsInRow; }
    void SetInitialColumns(int nColumns) { m_nInitialColumns = nColumns; }
    int GetInitialColumns() const { return m_nInitialColumns; }
    void SetPopupIconsInRow(int nIcons) { m_nPopupIconsInRow = nIcons; }
    int GetPopupIconsInRow() const { return m_nPopupIconsInRow; }
    void EnableMenuResize(BOOL bEnable = TRUE, BOOL bVertcalOnly = FALSE);
    BOOL IsMenuResize() const { return m_bMenuResize; }
    BOOL IsMenuResizeVertical() const { return m_bMenuResizeVertical; }
    void SetButtonMode(BOOL bSet = TRUE);
    void SetRibbonImageFollowsSelection(BOOL bSet = TRUE) { m_bImageFollowsSelection = bSet; }
    void SetToolTipFollowsSelection(BOOL bSet = TRUE) { m_bToolTipFollowsSelection = bSet; }
    void SetPaletteID(UINT nID) { m_nPaletteID = nID; }
    UINT GetPaletteID() const { return m_nPaletteID; }
    void SetNotifyPaletteID(BOOL bSet = TRUE);
    BOOL IsNotifyPaletteID() const { return m_bNotifyPaletteID; }
    void SetMenuImageColumn(BOOL bSet = TRUE) { m_bMenuImageColumn = bSet; }
    BOOL HasMenuImageColumn() const { return m_bMenuImageColumn; }
    BOOL IsMenuLook() const { return m_bMenuLook; }
    BOOL IsHighlightImageOnly() const { return m_bHighlightImageOnly; }
    void SetShowSelection(BOOL bSet = TRUE) { m_bShowSelection = bSet; }
    BOOL IsShowSelection() const { return m_bShowSelection; }
    void SetDrawDisabledItems(BOOL bSet = TRUE) { m_bDrawDisabledItems = bSet; }
    BOOL IsDrawDisabledItems() const { return m_bDrawDisabledItems; }
    void EnableCheckBoxes(BOOL bEnable = TRUE, int nLocation = 3, BOOL bOverlapImage = TRUE);
    BOOL HasCheckBoxes() const { return m_bCheckBoxes; }
    int GetCheckBoxLocation() const { return m_nCheckBoxLocation; }
    BOOL IsCheckBoxOverlapImage() const { return m_bCheckBoxOverlapsImage; }
    void EnableItemLabels(BOOL bEnable = TRUE, int nLocation = 2, COLORREF clrLabel = static_cast<COLORREF>(-1));
    BOOL HasItemLabels() const { return m_bLabels; }
    int GetItemLabelLocation() const { return m_nLabelLocation; }
    COLORREF GetItemLabelColor() const { return m_clrLabel; }
    BOOL IsOwnerDraw() const { return m_bIsOwnerDraw; }
    BOOL IsDefaultButtonStyle() const { return m_bDefaultButtonStyle; }
    BOOL IsCollapsed() const { return m_bIsCollapsed; }
    BOOL IsSmallIcons() const { return m_bSmallIcons; }
    void SetHostWnd(CWnd* pWnd) { m_pParentControl = pWnd; }
    CWnd* GetHostWnd() const { return m_pParentControl; }

    // ---- selection ----
    void SelectItem(int nItemIndex, BOOL bScrollIntoView = FALSE, BOOL bPropagate = FALSE);
    int GetSelectedItem() const { return m_nSelected; }
    // The remembered selection of a palette or command id; -1 when none.
    static int GetSelectedForID(UINT nID);
    // Forgets every remembered selection (tests).
    static void ClearSelectionMap();
    BOOL GetItemCheck(int nItemIndex) const;
    void SetItemCheck(int nItemIndex, BOOL bCheck);
    void EnsureVisible(int nPosition, BOOL bRedraw = TRUE);

    // ---- layout, the popup and drawing helpers ----
    void GetMenuElements(CVizoRibbonElementArray& arElements);
    int GetCellHeight() const;
    void RedrawIcons();
    // The open popup: recorded by the gallery in button mode, else by its
    // menu button.
    CVizoPopupMenu* GetGalleryPopup() const;
    void CreateIcons();
    void RemoveAllIcons();
    void RebuildIconLocations();
    const CVizoRibbonElementArray& GetIcons() const { return m_arIcons; }
    // The item icon at a position among the item icons (captions and
    // navigation buttons skipped); null outside.
    CVizoRibbonPaletteIcon* GetItemIcon(int nPosition) const;
    CVizoRibbonPaletteIcon* GetMenuIcon() const;
    int GetColumnsShown() const { return m_nScrollColumns; }
    int GetRowsShown() const { return m_nScrollRows; }
    int GetFirstVisibleRow() const { return m_nScrollOffset; }
    int GetLastFirstRow() const { return m_nScrollTotal; }
    // The margin around items: 0 with small icons, else the scaled 4.
    int GetItemMargin() const;
    // Every other gallery with the same command id in the same ribbon
    // (quick access and floaty copies too) that is not receiving a value.
    std::vector<CVizoRibbonPaletteButton*> GetSameIDGalleries();
    // Re-creates the strip's derived states when the button face changed.
    void UpdateDerivedImages();

protected:
    void CommonInit();
    void AddScrollAndMenuIcons();
    // The drawing for button mode with the label of the selected item.
    void DrawButtonMode(CDC* pDC);
    // Dropped when the selection changes under image-follows-selection.
    void DropCachedIcon();
    CWnd* GetPopupParentWnd() const;

public:
    // ---- fields, in the order of the data model ----
    CVizoRibbonElementArray m_arIcons; // owned: captions, item icons, navigation icons
    CStringArray m_arGroupNames;
    CArray<int, int> m_arGroupLen; // group starts
    CVizoToolBarImages m_imagesPalette;
    UINT m_nPaletteID = 0;
    BOOL m_bIsButtonMode = FALSE;
    BOOL m_bImageFollowsSelection = FALSE;
    BOOL m_bToolTipFollowsSelection = FALSE;
    BOOL m_bNotifyPaletteID = FALSE;
    int m_nScrollColumns = 0; // columns shown
    int m_nIconsInRow = 6;
    int m_nInitialColumns = 0;
    int m_nScrollRows = 0; // rows shown
    BOOL m_bSmallIcons = FALSE;
    int m_nScrollOffset = 0; // first visible row
    int m_nScrollTotal = 0;  // last first row
    int m_nSelected = 0;
    BOOL m_bShowSelection = TRUE;
    BOOL m_bMenuResize = FALSE;
    BOOL m_bMenuResizeVertical = FALSE;
    int m_nPopupIconsInRow = -1;
    CStringArray m_arToolTips; // item strings: tooltip '\n' description '\n' label
    CStringArray m_arKeys;     // item key tips
    CArray<DWORD_PTR, DWORD_PTR> m_arItemData;
    BOOL m_bIsOwnerDraw = FALSE;
    BOOL m_bDefaultButtonStyle = TRUE; // framed owner-draw items
    int m_nIcons = 0;
    BOOL m_bMenuImageColumn = FALSE;
    BOOL m_bIsCollapsed = FALSE;
    BOOL m_bResetColumns = FALSE;
    CWnd* m_pParentControl = nullptr; // host window
    BOOL m_bMenuLook = FALSE;
    BOOL m_bHighlightImageOnly = FALSE;
    BOOL m_bDrawDisabledItems = FALSE;
    BOOL m_bCheckBoxes = FALSE;
    BOOL m_bCheckBoxOverlapsImage = TRUE;
    int m_nCheckBoxLocation = 3;
    BOOL m_bLabels = FALSE;
    int m_nLabelLocation = 2;
    COLORREF m_clrLabel = static_cast<COLORREF>(-1);
    // Set while a value arrives from a same-id gallery, so nothing echoes.
    BOOL m_bDontNotify = FALSE;
    // The white copy of the selected image (image follows selection).
    HICON m_hIconSelected = nullptr;
    // The button face the strip's derived states were made for.
    COLORREF m_clrFaceStamp = 0;
};
