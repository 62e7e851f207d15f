// The command item of every toolbar, menu bar and popup menu: one entry of a
// bar (a command button or a separator; derived kinds add menus, hosted
// controls and pickers). A button is not a window: its bar lays it out,
// paints it through the active visual manager and routes input to it.
#pragma once

#include "Afx.h"
#include "Rect.h"
#include "String.h"
#include "ToolTipDefs.h"

class CArchive;
class CDC;
class CWnd;
class CMenu;
class COleDataObject;
class COleDataSource;
class CToolTipCtrl;
class CVizoAccessibilityData;
class CVizoBaseRibbonElement;
class CVizoPopupMenu;
class CVizoToolBar;
class CVizoToolBarImages;
class CVizoToolbarMenuButton;

// Style bits of a toolbar button (values as stored).
#define TBBS_VIZO_SEPARATOR 0x00000001u
#define TBBS_VIZO_CHECKBOX 0x00000002u
#define TBBS_VIZO_CHECKED 0x00010000u
#define TBBS_VIZO_PRESSED 0x00020000u
#define TBBS_VIZO_DISABLED 0x00040000u
#define TBBS_VIZO_INDETERMINATE 0x00100000u
// Set for one image-border call: the checked item's image frame is drawn
// highlighted.
#define TBBS_VIZO_MARKED 0x00800000u
// Under the mouse: the MDI system buttons of a menu bar get no other flag.
#define TBBS_VIZO_HIGHLIGHTED 0x01000000u
// A menu item that starts a new menu column.
#define TBBS_VIZO_BREAK 0x20000000u

class CVizoToolbarButton : public CObject {
    DECLARE_SERIAL(CVizoToolbarButton)
public:
    CVizoToolbarButton();
    // Registers the image with the command manager, or takes the command's
    // image from it when iImage is -1 (not for locked buttons).
    CVizoToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText = nullptr, BOOL bUserButton = FALSE,
                       BOOL bLocked = FALSE);
    ~CVizoToolbarButton() override;

    // ---- virtual operations, in slot order ----
    void Serialize(CArchive& ar) override;
    // Stores the button (class reference and archive form) under the drag
    // format. TRUE also for a button that is not editable (nothing stored).
    virtual BOOL PrepareDragData(COleDataSource& srcItem);
    virtual BOOL CanBeDroppedOn(const CVizoToolBar* /*pToolbar*/) { return TRUE; }
    // Copies what a copy of this kind keeps; never the item data (0), the
    // rectangle, the parent or the measured sizes.
    virtual void CopyFrom(const CVizoToolbarButton& src);
    virtual void OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz = TRUE,
                        BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                        BOOL bGrayDisabledButtons = TRUE);
    virtual SIZE CalcSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz);
    // TRUE: the button handled the click (the bar sends no command).
    virtual BOOL OnClick(CWnd* /*pWnd*/, BOOL /*bDelay*/ = TRUE) { return FALSE; }
    virtual BOOL OnClickUp() { return FALSE; }
    // The press ended elsewhere.
    virtual void DefaultNoOpHook() {}
    virtual void OnParentChanged(CWnd* pWndParent);
    // A dragged button becomes a menu item: the item takes its text.
    virtual BOOL FillCustomizeEntry(CVizoToolbarMenuButton* pMenuButton);
    virtual void OnMove() {}
    virtual void OnResize(int /*iSize*/) {}
    virtual HWND GetHwnd() { return nullptr; }
    virtual BOOL HostsControlWindow() { return FALSE; }
    virtual BOOL OnControlNotify(UINT /*nCode*/) { return FALSE; }
    virtual void SyncFromOtherInstance() {}
    // The colour request of a hosted control: the brush, null for none.
    virtual HBRUSH PrepareControlColors(CDC* /*pDC*/, CWnd* /*pWndCtrl*/) { return nullptr; }
    virtual void OnDblClk(CWnd* /*pWnd*/) {}
    virtual BOOL IsEditable() const { return TRUE; }
    virtual BOOL IsImageDrawnInCustomize() const { return TRUE; }
    virtual void OnCancelMode() {}
    virtual void OnGlobalFontsChanged() {}
    // Not for reserved commands nor for items standing for ribbon elements.
    virtual BOOL IsCustomizableCommand() const;
    virtual BOOL OnOpenPopup(CWnd* /*pWnd*/) { return FALSE; }
    virtual BOOL OnFillContextMenu(CMenu* /*pMenu*/) { return FALSE; }
    // Draws an entry of the customise sheet's command lists; its width.
    virtual int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected);
    virtual BOOL IsDroppedDown() const { return FALSE; }
    virtual BOOL ClosePopupMenu() { return TRUE; }
    virtual BOOL OnBeforeDrop(CVizoToolBar* /*pTarget*/) { return TRUE; }
    // The tooltip text from the frame (a copy the receiver frees with
    // free()); FALSE when no frame gives one.
    virtual BOOL GetToolTipText(CWnd* pWnd, TOOLINFO* pTI);
    virtual void OnAfterDrop() {}
    virtual void OnShow(BOOL /*bShow*/) {}
    virtual CRect GetRect() const { return m_rect; }
    virtual void SetStyle(UINT nStyle) { m_nStyle = nStyle; }
    virtual void ResetImageToDefault();
    virtual BOOL HasSameCommand(const CVizoToolbarButton* pOther) const;
    virtual void EnableControlWindow(BOOL bEnable = TRUE);
    virtual BOOL IsControlWindowVisible();
    virtual BOOL IsControlWindowOrChild(HWND hWnd);
    virtual BOOL HasFocus();
    virtual BOOL GetCustomToolTip(CString& /*strToolTip*/) { return FALSE; }
    // A hosted control registers its own tool; TRUE when it did.
    virtual BOOL GetControlToolTip(CWnd* /*pWndParent*/, int /*nToolId*/, CToolTipCtrl* /*pToolTip*/,
                                   LPCTSTR /*lpszDefaultText*/)
    {
        return FALSE;
    }
    virtual BOOL IsFirstInGroup() const;
    virtual BOOL IsLastInGroup() const;
    virtual BOOL IsTextInputControl() const { return FALSE; }
    virtual BOOL IsNavigationButton() const { return FALSE; }
    virtual CWnd* GetNavigationTarget() { return nullptr; }
    virtual BOOL GetKeyboardShortcut(CString& strKeys);
    virtual BOOL FillAccData(CWnd* pWnd, CVizoAccessibilityData& data);
    virtual BOOL IsVisibleNonSeparator() const;
    virtual void DrawButtonText(CDC* pDC, const CString& strText, CRect rect, UINT uiFormat, COLORREF clrText,
                                int nState);
    // Text along a vertical bar, turned by the bar's font, with the
    // mnemonic underlined by hand when prefixes are shown.
    void DrawVerticalText(CDC* pDC, const CString& strText, const CRect& rect, BOOL bPrefixes, COLORREF clrText);
    virtual CString GetDisplayText() const;
    virtual BOOL IsEmptyMenu() const { return FALSE; }
    // Hooks for images held outside the image lists: none are kept.
    virtual BOOL HasCustomImage() const { return FALSE; }
    virtual CSize GetCustomImageSize() const { return CSize(0, 0); }
    virtual CRect GetCustomImageRect() const { return CRect(); }
    virtual void DrawCustomImage(CDC* /*pDC*/) {}
    virtual void SetImage(int iImage);
    virtual void OnHighlightChanged() {}
    virtual void SetRect(const CRect& rect);
    virtual BOOL IsOnToolBar() const { return m_bExtraSize; }
    virtual void SetOnGlass(BOOL bOnGlass);

    // ---- non-virtual ----
    void FillInterior(CDC* pDC, const CRect& rect, BOOL bHighlight, BOOL bMenuImage = FALSE);
    // A dragged button rebuilt from the data object, null when there is none.
    static CVizoToolbarButton* CreateFromOleData(COleDataObject* pDataObject);
    // "ZUZToolbarButton%lx" with the module's instance handle, registered once.
    static UINT GetDragFormat();
    // An object of this button's own run-time class holding a copy; the
    // caller owns it.
    CVizoToolbarButton* CreateCopy() const;

    int GetImage() const { return m_bUserButton ? m_iUserImage : m_iImage; }
    BOOL IsSeparator() const { return (m_nStyle & TBBS_VIZO_SEPARATOR) != 0; }
    BOOL IsHidden() const { return m_bIsHidden; }
    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL bShow) { m_bVisible = bShow; }
    BOOL IsLocked() const { return m_bLocked; }
    BOOL IsHorizontal() const { return m_bHorz; }
    BOOL IsExtraSize() const { return m_bExtraSize; }
    BOOL IsOnGlass() const { return m_bOnGlass; }
    BOOL IsDrawText() const { return m_bText && !m_strText.IsEmpty(); }
    BOOL IsDrawImage() const { return m_bImage && GetImage() >= 0; }
    BOOL IsArchivingForDrag() const { return m_bDragFromCollection; }
    CWnd* GetParentWnd() const { return m_pWndParent; }
    CSize GetTextSize() const { return CSize(m_nTextWidth, m_nTextHeight); }
    void SetTextSize(int nWidth, int nHeight)
    {
        m_nTextWidth = nWidth;
        m_nTextHeight = nHeight;
    }
    // The row ends after this button (set by the bar's layout).
    void SetWrap(BOOL bWrap) { m_bWrap = bWrap; }
    BOOL IsWrap() const { return m_bWrap; }
    void SetHidden(BOOL bHidden) { m_bIsHidden = bHidden; }

    // ---- fields, in declaration order ----
    BOOL m_bUserButton = FALSE;
    UINT m_nID = 0;
    UINT m_nStyle = 0;
    CString m_strText;
    BOOL m_bText = FALSE;
    BOOL m_bImage = TRUE;
    BOOL m_bWrap = FALSE;
    // Menu items: FALSE shortens the label with "..." to fit.
    BOOL m_bWholeText = TRUE;
    BOOL m_bTextBelow = FALSE;
    // Kept with the button and copied; never archived.
    CString m_strTextCustom;
    DWORD m_dwdItemData = 0;
    // The platform menu item's application data; copied, not archived.
    DWORD_PTR m_dwdMenuItemData = 0;
    CRect m_rect;
    // A separator keeps its width here (0 or less: the default width).
    int m_iImage = -1;
    int m_iUserImage = -1;
    BOOL m_bLocked = FALSE;
    BOOL m_bIsHidden = FALSE;
    int m_nTextWidth = 0;
    int m_nTextHeight = 0;
    BOOL m_bDisableFill = FALSE;
    BOOL m_bExtraSize = FALSE;
    BOOL m_bHorz = TRUE;
    BOOL m_bVisible = TRUE;
    CWnd* m_pWndParent = nullptr;
    BOOL m_bOnGlass = FALSE;
    // Menu items: the owning frame drew the image itself.
    BOOL m_bImageDrawnByOwner = FALSE;
    BOOL m_bDragFromCollection = FALSE;
    // The ribbon element a menu item stands for; not owned, not archived.
    CVizoBaseRibbonElement* m_pRibbonElement = nullptr;
    // Under the mouse: read for an edit's clear button (its pushed state is
    // the pressed bit); toolbars pass the state to each call instead.
    BOOL m_bHot = FALSE;

    // ---- class-wide ----
    // Text below the image wraps onto several lines.
    static BOOL m_bWrapText;

    // What the frames answer for buttons (the frames register these; empty
    // slots answer FALSE). pFrame is the frame found for the button.
    struct FrameHooks {
        // The floating frame active now, else null.
        CWnd* (*pfnGetActiveFloatingFrame)() = nullptr;
        // The frame fills the tooltip text for the button.
        BOOL (*pfnGetToolTip)(CWnd* pFrame, CVizoToolbarButton* pButton, CString& strText) = nullptr;
        // The key text of a command in the frame's accelerators.
        BOOL (*pfnFindShortcut)(UINT uiCmd, CString& strKeys, CWnd* pFrame, BOOL bIsDefaultFrame) = nullptr;
        // The frame's active frame (an MDI frame's active child), else null.
        CWnd* (*pfnGetActiveFrame)(CWnd* pFrame) = nullptr;
        // The frame draws a menu item's image itself; TRUE when it did.
        BOOL (*pfnDrawMenuImage)(CWnd* pFrame, CDC* pDC, const CVizoToolbarMenuButton* pButton,
                                 const CRect& rectImage) = nullptr;
        // The frame's prompt for a command (its message string).
        BOOL (*pfnGetMessageString)(CWnd* pFrame, UINT uiCmd, CString& strPrompt) = nullptr;
    };
    static FrameHooks s_frameHooks;
    // The frame a button asks: the active floating frame, else the window's
    // top-level frame, else the main window's.
    static CWnd* FindFrameFor(CWnd* pWnd);

protected:
    // The label as drawn and measured: prefixes removed when asked.
    CString PrepareText(BOOL bStripMnemonics) const;
    // The command's string resource split at "\n": part 1 the prompt,
    // part 2 the tooltip; empty when missing.
    static CString LoadCommandString(UINT uiCmd, int nPart);
    void ResetImageFlags();
};

// The mnemonic of a label: "&&" pairs removed, the character after the
// first "&" upper-cased; 0 when there is none.
WCHAR VIZOGetMnemonicChar(const CString& strText);

class CVizoOutlookBarPane;

// A large button of an Outlook page: image over wrapped text. It may only
// be dropped onto another Outlook page.
class CVizoOutlookButton : public CVizoToolbarButton {
    DECLARE_SERIAL(CVizoOutlookButton)
public:
    BOOL CanBeDroppedOn(const CVizoToolBar* pToolbar) override;
    void OnParentChanged(CWnd* pWndParent) override;
    // The pane's images hold the picture: only the index is kept.
    void SetImage(int iImage) override { m_iImage = iImage; }
    // Always the page's vertical form: the text wraps within the offered
    // width less three spaces; the image keeps its frame. Sets m_bWholeText.
    SIZE CalcSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;

    // NULL while on another bar.
    CVizoOutlookBarPane* m_pPane = nullptr;
    // Given by the pane before each size calculation.
    CSize m_sizeImage;
};

// Process-wide toolbar state the visual manager reads.
struct CVizoToolbarState {
    static BOOL s_bCustomizeMode;
    static BOOL s_bAltCustomizeMode;
    // -1: the global button text colour.
    static COLORREF s_clrTextHot;
    // Toolbar edit boxes draw flat (a border only while hot).
    static BOOL s_bFlatEditBoxes;
    // The "MenuShadows" toolbar parameter.
    static BOOL s_bMenuShadows;
    // Keyboard cues are shown (the system always shows them, or the frames
    // set them on Alt or F10 until a toolbar gives the focus back): labels
    // keep their underlines.
    static BOOL ShowKeyboardCues();
    static BOOL IsCustomizing() { return s_bCustomizeMode || s_bAltCustomizeMode; }
};

// The kinds that code has long reached through this header (their own
// headers ask for the base class alone).
#ifndef VIZO_TOOLBAR_BUTTON_BASE_ONLY
#include "VizoShowAllButton.h"
#include "VizoToolbarComboBoxButton.h"
#include "VizoToolbarMenuButton.h"
#endif
