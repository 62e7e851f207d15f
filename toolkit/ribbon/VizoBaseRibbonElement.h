// The base of every item a ribbon shows: its command, texts, key tips,
// rectangle, size mode, interaction states and the links to the containers
// that hold it, and the virtual interface through which panels, categories,
// popup bars, the bar and the customisation pages lay it out, draw it, route
// input to it, search, copy and list it. Containers never look behind it.
#pragma once

#include "Afx.h"
#include "Array.h"
#include "List.h"
#include "Rect.h"
#include "String.h"
#include "VizoBaseAccessibleObject.h"

class CCmdTarget;
class CDC;
class CFrameWnd;
class CVizoGridCtrl;
class CVizoGridRow;
class CVizoPopupMenu;
class CVizoRibbonBar;
class CVizoRibbonButtonsGroup;
class CVizoRibbonCategory;
class CVizoRibbonCmdUI;
class CVizoRibbonCommandsListBox;
class CVizoRibbonCustomElement;
class CVizoRibbonKeyTip;
class CVizoRibbonPanel;
class CVizoRibbonPanelMenu;
class CVizoRibbonPanelMenuBar;
class CVizoRibbonQuickAccessToolbar;
class CVizoStatusBar;
class CWnd;
class CVizoBaseRibbonElement;

using CVizoRibbonElementArray = CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>;
using CVizoRibbonKeyTipArray = CArray<CVizoRibbonKeyTip*, CVizoRibbonKeyTip*>;

class CVizoBaseRibbonElement : public CVizoBaseAccessibleObject {
    DECLARE_DYNCREATE(CVizoBaseRibbonElement)
public:
    CVizoBaseRibbonElement();
    ~CVizoBaseRibbonElement() override;

    // ---- accessibility ----
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    // The window that shows the element; its rectangle is in its client
    // coordinates.
    CWnd* GetAccHostWnd() override;
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;

    // ---- the element's own interface, in slot order ----
    virtual void SetID(UINT nID);
    // "Paste\nV" is the text "Paste" with the key tip "V".
    virtual void SetText(LPCTSTR lpszText);
    virtual void SetKeys(LPCTSTR lpszKeys, LPCTSTR lpszMenuKeys = nullptr);
    virtual void SetTextAlwaysOnRight(BOOL bSet = TRUE);
    virtual CString GetToolTipText() const;
    virtual CString GetDescription() const;
    virtual void SetToolTipText(LPCTSTR lpszText);
    virtual void SetDescription(LPCTSTR lpszText);
    virtual BOOL IsHighlighted() const;
    virtual BOOL IsFocused() const;
    virtual BOOL IsPressed() const;
    virtual BOOL IsDisabled() const;
    // The check state: 0 unchecked, 1 checked, 2 indeterminate.
    virtual BOOL IsChecked() const;
    virtual BOOL IsDroppedDown() const;
    virtual BOOL IsAlwaysLarge() const;
    // One step smaller (TRUE) or undoes compact (FALSE).
    virtual void SetCompactMode(BOOL bCompact = TRUE);
    virtual BOOL CanBeCompacted() const;
    virtual void SetPadding(const CSize& sizePadding);
    // (0, 0) while hidden.
    virtual CSize GetSize(CDC* pDC);
    virtual CSize GetRegularSize(CDC* pDC);
    virtual CSize GetCompactSize(CDC* pDC);
    virtual CSize GetIntermediateSize(CDC* pDC);
    virtual BOOL HasLargeMode() const;
    virtual BOOL HasIntermediateMode() const;
    virtual BOOL HasCompactMode() const;
    virtual void SetInitialMode(BOOL bOneRow = FALSE);
    // Image kinds: 0 large, 1 small.
    enum RibbonImageType { RibbonImageLarge = 0, RibbonImageSmall = 1 };
    virtual CSize GetImageSize(RibbonImageType type) const;
    virtual BOOL IsSeparator() const;
    virtual BOOL IsTabStop() const;
    virtual void DrawImage(CDC* pDC, RibbonImageType type, CRect rectImage);
    virtual HICON ExportImageToIcon(BOOL bIsLarge);
    virtual void OnAfterChangeRect(CDC* pDC);
    virtual void OnShow(BOOL bShow);
    virtual CVizoBaseRibbonElement* HitTest(CPoint point);
    virtual CVizoRibbonPanel* GetParentPanel() const;
    virtual void SetParentRibbonBar(CVizoRibbonBar* pRibbonBar);
    virtual BOOL HasMenu() const;
    virtual BOOL HasPin() const;
    virtual BOOL HasSubItems() const;
    // Called by every element before it opens a popup of its own.
    virtual void OnShowPopupMenu();
    virtual BOOL CanBeAddedToQuickAccessToolbar() const;
    virtual BOOL IsCustomizableCommand() const;
    virtual BOOL CanBeRemovedFromQuickAccessToolbar() const;
    virtual BOOL IsFullHeight() const;
    virtual UINT GetNotifyID();
    virtual BOOL IsAutoRepeatMode(int& nDelay) const;
    virtual BOOL OnAutoRepeat();
    virtual BOOL StretchToHeight(CDC* pDC, int nHeight);
    virtual BOOL OnDrawMenuImage(CDC* pDC, CRect rect);
    virtual CRect GetRect() const;
    virtual void SetVisibilityMask(DWORD dwMask, BOOL bRecurse = TRUE);
    virtual BOOL IsImageWhite() const;
    virtual BOOL IsBackstageViewCloseButton() const;
    virtual void SetParentCategory(CVizoRibbonCategory* pParent);
    virtual void CopyFrom(const CVizoBaseRibbonElement& src);
    virtual void MergeFrom(const CVizoBaseRibbonElement& src);
    virtual void SetParentMenu(CVizoRibbonPanelMenuBar* pMenuBar);
    virtual void SetOriginal(CVizoBaseRibbonElement* pOriginal);
    // The customisation lists: the row index, -1 when not added.
    virtual int AddToListBox(CVizoRibbonCommandsListBox* pWndListBox, BOOL bDeep);
    // The customisation grid: the new row, null when not added.
    virtual CVizoGridRow* AddToGrid(CVizoGridCtrl* pGrid, CVizoGridRow* pParentRow);
    virtual void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                              BOOL bHighlighted);
    virtual void OnDraw(CDC* pDC);
    virtual void OnCalcTextSize(CDC* pDC);
    virtual void ResetTextSize();
    virtual void OnChangeFont();
    virtual CWnd* GetControlWnd() const;
    virtual HCURSOR GetCursor() const;
    virtual BOOL CanBeStretchedVertically() const;
    virtual BOOL CanBeStretchedHorizontally() const;
    virtual BOOL CanReduceWidth() const;
    virtual void ReduceWidth();
    virtual BOOL CanBeInColumn() const;
    // Closes the element's open popup unless its menu bar is busy.
    virtual void ClosePopupMenu();
    virtual CVizoBaseRibbonElement* Find(const CVizoBaseRibbonElement* pElement);
    virtual CVizoBaseRibbonElement* FindByID(UINT uiCmdID);
    virtual CVizoBaseRibbonElement* FindByIDNonCustom(UINT uiCmdID);
    virtual CVizoBaseRibbonElement* FindByData(DWORD_PTR dwData);
    virtual CVizoBaseRibbonElement* FindByOriginal(CVizoBaseRibbonElement* pOriginal);
    // Loads tooltip and description from the command's string resource.
    virtual void UpdateTooltipInfo();
    virtual BOOL AddToQuickAccessToolbar(CVizoRibbonQuickAccessToolbar& qat);
    virtual UINT GetQuickAccessID() const;
    virtual CVizoBaseRibbonElement* CreateQuickAccessCopy();
    virtual CVizoBaseRibbonElement* CreateCustomCopy();
    virtual void Redraw();
    virtual void RedrawRect(CRect rect);
    // Redraws exactly the rectangle in that window, once.
    virtual void RedrawInWnd(CWnd* pWnd);
    virtual void DestroyCtrl();
    virtual void SetRibbonPopupMode(BOOL bSet = TRUE);
    virtual CVizoBaseRibbonElement* GetPressed();
    virtual CVizoBaseRibbonElement* GetDroppedDown();
    virtual CVizoBaseRibbonElement* GetHighlighted();
    virtual CVizoBaseRibbonElement* GetFocused();
    virtual void OnDrawKeyTip(CDC* pDC, const CRect& rect, BOOL bIsMenu);
    virtual CSize GetKeyTipSize(CDC* pDC);
    virtual CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu);
    // Its key tip was typed; TRUE ends the key-tip mode.
    virtual BOOL OnKey(BOOL bIsMenuKey);
    virtual void AddToKeyList(CVizoRibbonKeyTipArray& arElems);
    virtual BOOL OnMenuKey(UINT nUpperChar);
    virtual void GetElementsByID(UINT uiCmdID, CVizoRibbonElementArray& arElements);
    virtual void GetVisibleElements(CVizoRibbonElementArray& arElements);
    virtual void GetElementsByName(LPCTSTR lpszName, CVizoRibbonElementArray& arElements);
    virtual void GetElements(CVizoRibbonElementArray& arElements);
    // Words in lower case; TRUE when the result holds nMaxResults or more.
    virtual BOOL QueryElements(const CStringArray& arWords, CVizoRibbonElementArray& arResults, int nMaxResults,
                               BOOL bDescription, BOOL bAll);
    virtual void UpdateTooltips();
    virtual void OnRTLChanged(BOOL bIsRTL);
    virtual void OnAddedAsSubItem(CVizoBaseRibbonElement* pParent);
    virtual BOOL IsToolTipUnderRibbon() const;
    virtual void OnMenuItemHighlighted(CVizoRibbonPanelMenuBar* pMenuBar, CVizoBaseRibbonElement* pHighlighted);
    // The highlighted row of the element's list moved (-1: none).
    virtual LRESULT NotifyHighlightListItem(int nIndex);
    virtual BOOL IgnoresMnemonic() const;
    virtual BOOL IsScrolledOut() const;
    virtual CVizoBaseRibbonElement* GetFirstTabStop();
    virtual CVizoBaseRibbonElement* GetLastTabStop();
    virtual void GetItemIDsList(CList<UINT, UINT>& lstItems) const;
    virtual BOOL IsApplicationMenuMode() const;
    virtual void SetApplicationMenuMode(BOOL bSet = TRUE);
    virtual CVizoBaseRibbonElement* GetCompanionElement() const;
    virtual CWnd* GetNotifyWnd() const;
    virtual BOOL AllowsPanelNoCollapse() const;
    virtual void SetSearchResultMenuLook(BOOL bSet = TRUE);
    virtual BOOL FillsGroupHeight() const;
    // Draws a label; answers the text's height.
    virtual int DoDrawText(CDC* pDC, const CString& strText, CRect rectText, UINT uiDTFlags,
                           COLORREF clrText = static_cast<COLORREF>(-1));
    virtual void OnLButtonDown(CPoint point);
    virtual void OnLButtonUp(CPoint point);
    virtual void OnMouseMove(CPoint point);
    virtual void OnLButtonDblClk(CPoint point);
    virtual void OnHighlight(BOOL bHighlight);
    virtual void OnSetFocus(BOOL bSet);
    virtual void OnUpdateCmdUI(CVizoRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    virtual BOOL NotifyControlCommand(BOOL bAccelerator, int nNotifyCode, WPARAM wParam, LPARAM lParam);
    virtual BOOL ReplaceByID(UINT uiCmdID, CVizoBaseRibbonElement* pElem);
    virtual BOOL ReplaceSubItemByID(UINT uiCmdID, CVizoBaseRibbonElement* pElem, BOOL bCopyContent);
    virtual void OnEnable(BOOL bEnable);
    virtual void OnCheck(BOOL bCheck);
    virtual int GetDropDownImageWidth() const;
    virtual BOOL OnProcessKey(UINT nChar);
    virtual BOOL ClosesPopupOnTab() const;
    virtual BOOL IsEditMode() const;
    virtual void OnAccDefaultAction();
    virtual BOOL CanHaveSeparatorAfter() const;
    virtual BOOL CanDrawDefaultImage() const;
    virtual void OnChangeVisualManager();
    virtual BOOL IsCaptionElement() const;
    virtual void OnParentMenuDestroyed(CVizoRibbonPanelMenuBar* pMenuBar);
    virtual void GetRegularWidth(CDC* pDC, int& nWidth);
    // Sends (or posts) the command to the frame through the original;
    // FALSE when nothing was sent.
    virtual BOOL NotifyCommand(BOOL bWithDelay = FALSE);
    virtual void SetCustom();
    virtual void ApplyCustomElement(const CVizoRibbonCustomElement& info);
    // Hidden commands, the copy's original, the bar's modes, the panel.
    virtual BOOL IsHidden() const;

    // ---- not virtual ----
    UINT GetID() const { return m_nID; }
    const CString& GetText() const { return m_strText; }
    const CString& GetKeys() const { return m_strKeys; }
    const CString& GetMenuKeys() const { return m_strMenuKeys; }
    DWORD_PTR GetData() const { return m_dwData; }
    void SetData(DWORD_PTR dwData) { m_dwData = dwData; }
    DWORD GetVisibilityMask() const { return m_dwModesMask; }
    CVizoBaseRibbonElement* GetOriginal() const { return m_pOriginal; }
    CVizoRibbonCategory* GetParentCategory() const { return m_pParent; }
    CVizoRibbonButtonsGroup* GetParentGroup() const { return m_pParentGroup; }
    CVizoRibbonPanelMenuBar* GetParentMenuBar() const { return m_pParentMenu; }
    // The bar that hosts the element directly (quick access toolbar, tab
    // row, caption); null inside panels.
    CVizoRibbonBar* GetHostBar() const { return m_pRibbonBar; }
    // The ribbon bar the element belongs to: the host bar, else its
    // category's bar, else its popup bar's bar.
    CVizoRibbonBar* GetParentRibbonBar() const;
    // The ribbon bar window of GetParentRibbonBar, or null.
    CWnd* GetParentWnd() const;
    BOOL IsCompactMode() const { return m_bCompactMode; }
    BOOL IsIntermediateMode() const { return m_bIntermediateMode; }
    BOOL IsLargeMode() const { return !m_bCompactMode && !m_bIntermediateMode; }
    BOOL IsMenuMode() const { return m_bMenuMode; }
    BOOL IsQuickAccessToolbarMode() const { return m_bQuickAccessMode; }
    BOOL IsFloatyMode() const { return m_bFloatyMode; }
    BOOL IsRibbonPopupMode() const { return m_bIsRibbonPopupMode; }
    BOOL IsOnStatusBar() const { return m_bOnStatusBar; }
    BOOL IsSearchResultMode() const { return m_bSearchResultMode; }
    BOOL IsTabRowElement() const { return m_bIsTabElement; }
    BOOL IsRadio() const { return m_bIsRadio; }
    BOOL IsCustom() const { return m_bIsCustom; }
    BOOL IsTemporary() const { return m_bIsTemporary; }
    BOOL IsVisibleInMenu() const;
    int GetGroupPosition() const { return m_nGroupPosition; }
    int GetRow() const { return m_nRow; }
    CSize GetPadding() const { return m_szPadding; }
    BOOL IsDefaultMenuLook() const { return m_bMenuMode; }
    // Shown as an item of a menu-mode panel in a popup.
    BOOL GetParentMenuPanelFlag() const;
    // Closes its popup from outside and, in a popup bar, the popup chain.
    void CloseParentPopup();
    // Called with the popup on opening, with null when it is destroyed.
    void SetDroppedDown(CVizoPopupMenu* pPopupMenu);
    CVizoPopupMenu* GetPopupMenu() const { return m_pPopupMenu; }
    BOOL IsInPopupMenu(BOOL bExcludeRibbonPopup = FALSE) const;
    BOOL IsCaptionOnGlass() const;
    BOOL IsFrameMaximized() const;
    UINT GetListTextFormat() const;
    // Shown as an item of a panel's popup menu.
    BOOL IsShownOnPanelMenu() const { return m_bMenuMode && GetParentMenuPanelFlag(); }
    // The key tip taken from the '&' mnemonic when the element has none.
    void UpdateDefaultKeyTip();

    // ---- fields ----
    int m_nGroupPosition = 0; // 0 none, 1 alone, 2 first, 3 last, 4 middle
    UINT m_nID = 0;
    DWORD_PTR m_dwData = 0;
    DWORD m_dwModesMask = 0xFFFFFFFFu;
    CString m_strText;
    CString m_strKeys;
    CString m_strMenuKeys;
    BOOL m_bTextAlwaysOnRight = FALSE;
    CRect m_rect;
    CVizoRibbonCategory* m_pParent = nullptr;
    CVizoRibbonButtonsGroup* m_pParentGroup = nullptr;
    CVizoRibbonPanelMenuBar* m_pParentMenu = nullptr;
    // The host bar (quick access toolbar, tab row, caption, status bar).
    CVizoRibbonBar* m_pRibbonBar = nullptr;
    BOOL m_bCompactMode = FALSE;
    BOOL m_bIntermediateMode = FALSE;
    BOOL m_bFloatyMode = FALSE;
    BOOL m_bQuickAccessMode = FALSE;
    BOOL m_bIsRibbonPopupMode = FALSE;
    BOOL m_bOnStatusBar = FALSE;
    BOOL m_bSearchResultMode = FALSE;
    BOOL m_bSearchResultMenuLook = FALSE;
    BOOL m_bIsHighlighted = FALSE;
    BOOL m_bIsFocused = FALSE;
    BOOL m_bIsPressed = FALSE;
    BOOL m_bIsDisabled = FALSE;
    int m_nCheckState = 0; // 0 unchecked, 1 checked, 2 indeterminate
    BOOL m_bIsRadio = FALSE;
    BOOL m_bIsDroppedDown = FALSE;
    CVizoBaseRibbonElement* m_pOriginal = nullptr;
    CString m_strToolTip;
    CString m_strDescription;
    int m_nRow = -1;
    // The popup the element opened, while it is open.
    CVizoPopupMenu* m_pPopupMenu = nullptr;
    int m_nTextOffset = 0;
    BOOL m_bHasGroupFrame = FALSE;
    BOOL m_bIsSeparatorLine = TRUE; // separators only
    // Drawn as a menu item.
    BOOL m_bMenuMode = FALSE;
    BOOL m_bIsAlwaysLarge = FALSE;
    BOOL m_bDrawDefaultIcon = TRUE;
    BOOL m_bIsOnPaletteTop = FALSE;
    BOOL m_bNotifyMenuShown = FALSE; // the before-show message went out
    BOOL m_bIsTabElement = FALSE;
    BOOL m_bAutoToolTip = TRUE;
    BOOL m_bShowShortcut = TRUE;
    BOOL m_bStretchHorizontally = FALSE;
    int m_nGlowSize = 10;
    BOOL m_bApplicationMenuMode = FALSE;
    BOOL m_bApplicationMenuImages = TRUE;
    int m_nApplicationMenuIndent = 0;
    CCmdTarget* m_pCommandTarget = nullptr;
    BOOL m_bIsCustom = FALSE;
    int m_nCustomImageIndex = -1;
    int m_nCustomState = 0;
    BOOL m_bListDisabled = FALSE;
    CSize m_szPadding;
    BOOL m_bIsTemporary = FALSE;
    BOOL m_bDrawingMenuImage = FALSE;
    BOOL m_bAlwaysShowDescription = FALSE;
    BOOL m_bDrawingInTree = FALSE;
    CWnd* m_pRedrawWnd = nullptr;
    BOOL m_bFromThemesMenu = FALSE;
    BOOL m_bListTextWithPrefix = FALSE;
    // Set while a value is copied into this element from another with the
    // same command id, so the copy neither echoes back nor sends a command.
    BOOL m_bPropagating = FALSE;

    // ---- looks the visual manager reads ----
    // The alternative look (which also picks how a collapsed panel's
    // default button is filled).
    BOOL m_bAlternativeLook = FALSE;
    // Dropped down in a menu panel, it asks for the checked look.
    BOOL m_bCheckedLook = FALSE;
    // The ribbon status bar it lives on, or null (this system's ribbon
    // status bar is a status bar, not a ribbon bar).
    CVizoStatusBar* m_pRibbonStatusBar = nullptr;

    // Set while a popup bar is asked of the element (the ribbon's own popup
    // form is not counted by IsInPopupMenu(TRUE)).
    static BOOL IsRibbonPopupForm(const CVizoRibbonPanelMenuBar* pBar);
};

// Lets the popup menus reach ribbon elements (their area, popup pointer,
// name) and count the mini toolbars; done once, by the first element or
// mini toolbar made.
void VIZORegisterRibbonPopupHooks();
