// The command button of the ribbon and the base of most elements: a text,
// an optional description, small and large images (from its category's or
// group's image lists, its own icons or the customisation data) and
// optional sub-items shown in a popup. A plain button sends its command, a
// menu button opens its popup, a split button has a command part and a
// menu part. Shown large, intermediate, compact or as a menu item.
#pragma once

#include "VizoBaseRibbonElement.h"

#include "Rect.h"
#include "String.h"

class CVizoMDIFrameWnd;
class CVizoToolTipParams;

class CVizoRibbonButton : public CVizoBaseRibbonElement {
    DECLARE_DYNCREATE(CVizoRibbonButton)
public:
    CVizoRibbonButton();
    CVizoRibbonButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex = -1, int nLargeImageIndex = -1,
                      BOOL bAlwaysShowDescription = FALSE);
    CVizoRibbonButton(UINT nID, LPCTSTR lpszText, HICON hIcon, BOOL bAlwaysShowDescription = FALSE,
                      HICON hIconSmall = nullptr, BOOL bAutoDestroyIcon = FALSE, BOOL bAlphaBlendIcon = FALSE);
    // A button with a small icon only.
    CVizoRibbonButton(UINT nID, HICON hIconSmall, LPCTSTR lpszText, BOOL bAutoDestroyIcon, BOOL bAlphaBlendIcon);
    ~CVizoRibbonButton() override;

    // ---- overrides of the element, in slot order ----
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;
    void SetText(LPCTSTR lpszText) override;
    CString GetToolTipText() const override;
    void SetDescription(LPCTSTR lpszText) override;
    BOOL IsDroppedDown() const override;
    BOOL IsAlwaysLarge() const override;
    void SetPadding(const CSize& sizePadding) override;
    CSize GetRegularSize(CDC* pDC) override;
    CSize GetCompactSize(CDC* pDC) override;
    CSize GetIntermediateSize(CDC* pDC) override;
    BOOL HasLargeMode() const override;
    BOOL HasIntermediateMode() const override;
    BOOL HasCompactMode() const override;
    CSize GetImageSize(RibbonImageType type) const override;
    void DrawImage(CDC* pDC, RibbonImageType type, CRect rectImage) override;
    HICON ExportImageToIcon(BOOL bIsLarge) override;
    void OnAfterChangeRect(CDC* pDC) override;
    void SetParentRibbonBar(CVizoRibbonBar* pRibbonBar) override;
    BOOL HasMenu() const override;
    BOOL HasSubItems() const override;
    void OnShowPopupMenu() override;
    BOOL CanBeAddedToQuickAccessToolbar() const override;
    BOOL IsCustomizableCommand() const override;
    void SetVisibilityMask(DWORD dwMask, BOOL bRecurse = TRUE) override;
    BOOL IsImageWhite() const override;
    void SetParentCategory(CVizoRibbonCategory* pParent) override;
    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    void MergeFrom(const CVizoBaseRibbonElement& src) override;
    void SetParentMenu(CVizoRibbonPanelMenuBar* pMenuBar) override;
    void SetOriginal(CVizoBaseRibbonElement* pOriginal) override;
    int AddToListBox(CVizoRibbonCommandsListBox* pWndListBox, BOOL bDeep) override;
    CVizoGridRow* AddToGrid(CVizoGridCtrl* pGrid, CVizoGridRow* pParentRow) override;
    void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                      BOOL bHighlighted) override;
    void OnDraw(CDC* pDC) override;
    void OnCalcTextSize(CDC* pDC) override;
    void ResetTextSize() override;
    BOOL CanBeStretchedVertically() const override;
    void ClosePopupMenu() override;
    CVizoBaseRibbonElement* FindByID(UINT uiCmdID) override;
    CVizoBaseRibbonElement* FindByIDNonCustom(UINT uiCmdID) override;
    CVizoBaseRibbonElement* FindByData(DWORD_PTR dwData) override;
    CVizoBaseRibbonElement* CreateQuickAccessCopy() override;
    CVizoBaseRibbonElement* CreateCustomCopy() override;
    CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu) override;
    BOOL OnKey(BOOL bIsMenuKey) override;
    void GetElementsByID(UINT uiCmdID, CVizoRibbonElementArray& arElements) override;
    void GetElementsByName(LPCTSTR lpszName, CVizoRibbonElementArray& arElements) override;
    void GetElements(CVizoRibbonElementArray& arElements) override;
    BOOL QueryElements(const CStringArray& arWords, CVizoRibbonElementArray& arResults, int nMaxResults,
                       BOOL bDescription, BOOL bAll) override;
    void GetItemIDsList(CList<UINT, UINT>& lstItems) const override;
    CVizoBaseRibbonElement* GetCompanionElement() const override;
    void SetSearchResultMenuLook(BOOL bSet = TRUE) override;
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    void OnLButtonDblClk(CPoint point) override;
    BOOL ReplaceSubItemByID(UINT uiCmdID, CVizoBaseRibbonElement* pElem, BOOL bCopyContent) override;
    void OnAccDefaultAction() override;
    void OnChangeVisualManager() override;
    void SetCustom() override;
    BOOL IsHidden() const override;

    // ---- added by the button, in slot order ----
    virtual BOOL IsDefaultPanelButton() const;
    virtual BOOL IsMainButton() const;
    virtual BOOL IsCommandAreaHighlighted() const;
    virtual BOOL IsMenuAreaHighlighted() const;
    virtual int GetReservedFlag() const;
    virtual void OnClick(CPoint point);
    virtual BOOL HasToolTipImage() const;
    virtual CSize GetToolTipImageSize(BOOL& bIsSmall) const;
    virtual void OnDrawToolTipImage(CDC* pDC, CRect rect);
    virtual BOOL CanShowPopupAsMenu() const;
    // Fills the face; the text colour it chose, -1 for none.
    virtual COLORREF OnFillBackground(CDC* pDC);
    virtual void OnDrawBorder(CDC* pDC);
    virtual BOOL HasImage(BOOL bSmall) const;
    // ---- a dialog dropped from the button (a dialog popup menu) ----
    virtual void OnShowPopupDlg() {}
    // The dialog's result: a text given with bOK becomes the button's text.
    virtual void ClosePopupDlg(LPCTSTR lpszText, BOOL bOK, int nExtra);
    virtual void GetPopupDlgText(CString& /*strText*/) {}
    virtual void SetPopupDlgText(LPCTSTR /*lpszText*/) {}
    // Confirmed: the command goes out; either way the button is redrawn.
    virtual void OnPopupDlgClosed(BOOL bOK, int nExtra);
    virtual void OnDrawMenuArrow(CDC* pDC, const CRect& rectMenuArrow);
    virtual int GetImageTextGap() const;
    virtual void SetMargin(const CSize& sizeMargin);
    virtual HICON CreateWhiteIcon();
    virtual BOOL HasCustomImage() const;
    virtual CSize GetCustomImageSize() const;
    virtual void DrawCustomImage(CDC* pDC, const CRect& rect);

    // ---- not virtual ----
    // The part a visual manager highlights.
    CRect GetHighlightRect() const;
    void AddSubItem(CVizoBaseRibbonElement* pSubItem, int nIndex = -1);
    void RemoveAllSubItems();
    const CVizoRibbonElementArray& GetSubItems() const { return m_arSubItems; }
    // Sub-items from a menu resource or handle.
    void SetMenu(UINT uiMenuResID, BOOL bIsDefaultCommand = FALSE, BOOL bRightAlign = FALSE);
    void SetMenu(HMENU hMenu, BOOL bIsDefaultCommand = FALSE, BOOL bRightAlign = FALSE);
    void SetKeepMenuOpen(BOOL bKeep, BOOL bRecursive = TRUE);
    void SetImageIndex(int nIndex, BOOL bLargeImage);
    int GetImageIndex(BOOL bLargeImage) const { return bLargeImage ? m_nLargeImageIndex : m_nSmallImageIndex; }
    void SetQuickAccessType(int nType) { m_nQuickAccessType = nType; }
    int GetQuickAccessType() const { return m_nQuickAccessType; }
    void SetAlwaysShowDescription(BOOL bSet = TRUE);
    BOOL IsAlwaysShowDescription() const { return m_bAlwaysShowDescription; }
    void SetDefaultCommand(BOOL bSet = TRUE) { m_bIsDefaultCommand = bSet; }
    BOOL IsDefaultCommand() const { return m_bIsDefaultCommand; }
    BOOL IsSplitButton() const;
    BOOL IsLargeLayout() const { return m_bLargeLayout; }
    HICON GetIcon(BOOL bLarge = TRUE) const { return bLarge ? m_hIcon : m_hIconSmall; }
    CSize GetTextSize() const { return m_sizeTextRight; }
    CSize GetLargeTextSize() const { return m_sizeTextBottom; }
    int GetSplitIndex() const { return m_nWrapIndex; }
    CSize GetMargin() const { return CSize(m_szMargin.cx, m_szMargin.cy); }
    // Extra width for the lines between grouped buttons.
    int GetGroupExtraWidth() const;
    // The two-line layout size of the large text (measuring form).
    CSize DrawBottomText(CDC* pDC, BOOL bCalcOnly);
    void DrawLargeLabel(CDC* pDC, const CRect& rectText, COLORREF clrText);
    void ResetMargins();
    void SetApplicationMenuMargins();

    // ---- fields ----
    CSize m_sizeTextRight;  // one-line text (with the description block)
    CSize m_sizeTextBottom; // text under a large image (two lines)
    int m_nSmallImageIndex = -1;
    int m_nLargeImageIndex = -1;
    BOOL m_bIsAlwaysRightAlignMenu = FALSE;
    BOOL m_bIsDefaultCommand = TRUE;
    int m_nMenuArrowMargin = 2;
    CSize m_szMargin{3, 3}; // horizontal and vertical inner margins
    // The menu part of a split button (empty: not split), below the command
    // part when the split is vertical (large split).
    CRect m_rectMenu;
    CRect m_rectCommand;
    BOOL m_bVertSplit = FALSE;
    // The menu part, not the command part, is under the mouse.
    BOOL m_bMenuPartHighlighted = FALSE;
    BOOL m_bCommandPartHighlighted = FALSE;
    HICON m_hIconWhite = nullptr;
    HICON m_hIcon = nullptr;
    HICON m_hIconSmall = nullptr;
    BOOL m_bAutoDestroyIcon = FALSE;
    BOOL m_bAlphaBlendIcon = FALSE;
    BOOL m_bSmallIconMode = FALSE;
    int m_nReserved = 0;
    BOOL m_bIsSubMenuClosing = FALSE;
    BOOL m_bLargeLayout = FALSE;
    BOOL m_bCreatedFromMenu = FALSE;
    BOOL m_bIsWindowsMenu = FALSE;
    // A menu item is the application's window-list command.
    BOOL m_bHasWindowListCommand = FALSE;
    int m_nWindowsMenuItems = 0;
    BOOL m_bIsThemesMenu = FALSE;
    CArray<int, int> m_arWordIndexes;
    int m_nWrapIndex = -1;
    CVizoRibbonElementArray m_arSubItems;
    int m_nQuickAccessType = 0; // 0 button, 1 check box, 2 radio button
    BOOL m_bKeepMenuOpen = FALSE;

    // ---- looks the visual manager reads ----
    // On a panel menu and not exempt from its highlight.
    BOOL m_bOnPanelMenu = FALSE;
    // Asks for the window-text colour in high contrast.
    BOOL m_bHighContrastText = FALSE;

protected:
    void CommonInit();
    // Builds one sub-item from a menu item (recursively for sub-menus).
    CVizoBaseRibbonElement* CreateMenuItem(HMENU hMenu, int nIndex);
    // The open MDI windows and the application's looks, rebuilt per opening.
    void FillWindowList();
    void FillThemesList();
    // Drawn as an item of a menu (mark column, then the text) rather than
    // as a ribbon button.
    BOOL IsMenuItemForm() const;
    void DrawMenuItemForm(CDC* pDC);
    void DrawRibbonForm(CDC* pDC);
    // Where the text of the menu-item form ends (host coordinates).
    int GetMenuItemTextRight(CDC* pDC) const;
    CSize GetLargeImageSizeForLayout() const;
};

// The toolkit MDI frame that the MDI machinery remembers, when it is alive.
CVizoMDIFrameWnd* GetRememberedMDIFrame();
