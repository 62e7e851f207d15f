// The bar inside every popup menu: a toolbar whose buttons are the menu's
// items. It imports them from a platform menu handle (and exports them
// back), lays them out in one or more columns, hides rarely used commands,
// opens and closes sub-menus after the menu show delay, moves the
// highlight by keyboard and runs the chosen command.
#pragma once

#include "VizoToolBar.h"

#include "Map.h"

#include <functional>
#include <vector>

class CDC;
class CVizoPopupMenu;
class CVizoScrollBar;
class CVizoToolbarButton;
class CVizoToolbarMenuButton;

class CVizoPopupMenuBar : public CVizoToolBar {
    DECLARE_DYNCREATE(CVizoPopupMenuBar)
    friend class CVizoPopupMenu;

public:
    CVizoPopupMenuBar();
    ~CVizoPopupMenuBar() override;

    // ---- own virtual operations, in slot order ----
    // The image-source toolbar's locked image size, else the menu image size.
    virtual CSize GetMenuImageSizeForBar() const;
    // Replaces the buttons by the menu's items. FALSE for a NULL handle or
    // one that is not a menu (the bar is then empty).
    virtual BOOL ImportFromMenu(HMENU hMenu, BOOL bShowAllCommands = FALSE);
    // A new platform popup menu of the buttons, owned by the caller.
    virtual HMENU ExportToMenu() const;
    // Closes the sub-menu whose close is pending (timer 2).
    virtual void CloseDelayedSubMenu();
    // Cancels a pending close: the sub-menu stays open and highlighted.
    virtual void RestoreDelayedSubMenu();
    virtual BOOL MenuBarHookA() const { return FALSE; }
    virtual BOOL MenuBarHookB() const { return FALSE; }
    virtual BOOL HasGutter() const { return !m_bDisableSideBarInXPMode; }
    // A menu without visible items: 50 x 20, scaled.
    virtual CSize GetEmptyMenuSize() const;
    // The item image size: a breadcrumb's, the bar's locked size, or the
    // menu image size.
    virtual CSize GetCurrentMenuImageSize() const;

    // ---- toolbar and control-bar operations it overrides ----
    void AdjustBarLayout() override;
    CSize GetExtraSize() const override;
    CSize GetExtraSize(BOOL bVertical) const override;
    int GetRowHeight() const override;
    BOOL HasButtonExtraSize() const override { return FALSE; }
    void SetButtonStyle(int nIndex, UINT nStyle) override;
    void GetMessageString(UINT nID, CString& strText) const override;
    BOOL TranslateChar(UINT /*nChar*/) override { return FALSE; }
    BOOL LoadButtonText(CVizoToolbarButton* pButton) override;
    void OnFillBackground(CDC* pDC, CDC* pDCParent) override;
    void LayoutButtons() override;
    BOOL AskFrameForToolTip(CVizoToolbarButton* /*pButton*/, CString& /*strText*/) override { return FALSE; }
    void DropDownMenu(int iIndex) override;
    void DrawDragMarker(CDC* pDC) override;
    CWnd* GetCommandTarget() const override;
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    int FindDropIndex(CPoint point, CRect& rectDrag) const override;
    BOOL OnUserButtonClick(CVizoToolbarButton* pButton, BOOL bDelay) override;
    BOOL AllowDisabledHighlight() const override { return FALSE; }
    BOOL IsListedInCustomizeSheet() const override { return FALSE; }
    void DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz) override;
    CVizoToolbarButton* CreateDroppedButton(COleDataObject* pDataObject) override;
    BOOL ProcessKey(UINT nChar) override;
    BOOL EnableContextMenuItems(CVizoToolbarButton* pButton, CMenu* pPopup) override;
    void CalcSeparatorRect(CVizoToolbarButton* pButton, CRect& rectSeparator, BOOL bHorz) override;
    void ShowCommandPrompt(UINT nID) override;
    BOOL AllowAltCustomization() const override { return FALSE; }
    void RecalcAfterChange() override;
    // Buttons are forgotten by the delayed-open and delayed-close timers
    // before they are deleted.
    BOOL RemoveButton(int iIndex) override;
    void RemoveAllButtons() override;

    // ---- interfaces ----
    // Fills the original-items list from sub-menu 0 of a menu resource.
    BOOL BuildOriginalItems(UINT uiMenuResId);
    // A breadcrumb's image size while the context-menu manager asks for
    // it; else (0, 0).
    CSize GetSpecialImageSize() const;
    // A menu owner that draws its items' images itself (the breadcrumb);
    // the lists register these, since this library cannot know the class.
    struct OwnerImageHooks {
        // The owner's image size, or (0, 0) when it is no such owner.
        CSize (*pfnImageSize)(CWnd* pOwner) = nullptr;
        // The owner draws the image of a command; TRUE when it did.
        BOOL (*pfnDrawImage)(CWnd* pOwner, CDC* pDC, UINT nCommand, const CRect& rect) = nullptr;
    };
    static OwnerImageHooks s_ownerImageHooks;
    // The popup's owner while the context-menu manager tracks it in its
    // owner-images mode, else null.
    CWnd* GetImageOwner() const;
    // The image column width the themes draw; 0 without a gutter.
    int GetGutterWidth() const;
    // The bar's window object while its window exists, else NULL.
    CVizoPopupMenuBar* GetSafeBar() { return GetSafeHwnd() != nullptr ? this : nullptr; }

    // Schedules the opening of a button's sub-menu after factor x the show
    // delay (NULL stops a pending open).
    virtual void SetDelayedOpen(CVizoToolbarMenuButton* pButton, int nFactor = 1);
    // Runs a chosen item: its command to the target, the chain closes.
    void SendMenuCommand(UINT uiCommand, CVizoToolbarButton* pButton);
    // ---- virtual rows: a list too long for a button a row ----
    // The bar keeps buttons for a window of rows only: button i shows row
    // (first bound row + i), with command id nIdBase - row and the text
    // fnText answers for the row, bound again at each layout. The scroll
    // offset counts rows over all of them, and the highlight is a row (it
    // stays on its row while that is scrolled out of the window). A NULL
    // function turns it off.
    using RowTextFn = std::function<CString(int)>;
    void SetVirtualRows(int nRows, RowTextFn fnText, int nIdBase);
    BOOL IsVirtual() const { return m_fnVirtualText != nullptr; }
    // The rows the bar scrolls over: every row when virtual, else its buttons.
    int GetRowCount() const;
    // The highlighted row (-1 none); the highlighted button when not virtual.
    int GetHotRow();
    // Highlights the row without scrolling; -1 removes the highlight.
    void SetHotRow(int nRow);
    // Scrolls the least that brings the row into view.
    void ScrollRowIntoView(int nRow);
    // The button that shows the row now (-1 none), and back.
    int ButtonOfRow(int nRow) const;
    int RowOfButton(int nButton) const;

    // Sets the flag on this bar and on every parent popup's bar.
    void SetProcessingCommand(BOOL bOn);
    BOOL IsProcessingCommand() const { return m_bProcessingCommand; }
    // The popup of the chain (parents first, then the open child) whose
    // client area holds the screen point; NULL for none.
    CVizoPopupMenu* FindPopupAt(CPoint ptScreen) const;
    // The popup the bar lies in, NULL outside one.
    CVizoPopupMenu* GetParentPopup() const;
    // Makes the item the hot one and repaints it.
    void SetHotItem(int iIndex);
    CVizoToolbarMenuButton* GetDelayedOpenButton() const { return m_pDelayedOpenButton; }
    CVizoToolbarMenuButton* GetDelayedCloseButton() const { return m_pDelayedCloseButton; }
    BOOL AreAllCommandsShown() const { return m_bAllCommandsShown; }
    UINT GetDefaultCommand() const { return m_uiDefaultMenuCmdId; }
    void SetDefaultCommand(UINT uiCmd) { m_uiDefaultMenuCmdId = uiCmd; }
    const std::vector<int>& GetColumns() const { return m_arColumns; }
    // The menu show delay (ms) read at the first bar's creation; -1 before.
    static int GetShowDelay() { return m_nShowDelay; }
    // Re-reads "MenuShowDelay" at the next creation (tests).
    static void ResetShowDelay() { m_nShowDelay = -1; }
    static void SetShowDelay(int nDelay) { m_nShowDelay = nDelay; }
    // The index in its bar of the last chosen menu item (-1 without a button).
    static int GetLastChosenItem() { return m_nLastCommandIndex; }
    // Where a bar in track mode leaves the chosen command (the context menu
    // manager points it at its own field); null: nowhere.
    static int* s_pTrackedCommand;

    // ---- fields, in order ----
    // No image gutter (also read by the XP themes as "no side bar").
    BOOL m_bDisableSideBarInXPMode = FALSE;
    // Its locked image size is this bar's menu image size.
    CVizoToolBar* m_pRelatedToolbar = nullptr;
    UINT m_uiDefaultMenuCmdId = 0;
    CVizoToolbarMenuButton* m_pDelayedOpenButton = nullptr;
    CVizoToolbarMenuButton* m_pDelayedCloseButton = nullptr;
    BOOL m_bRestoring = FALSE;
    BOOL m_bNoButtonDownYet = TRUE;
    BOOL m_bIgnoreNextMouseMove = TRUE;
    // Scroll offset in rows (set by the popup while it scrolls).
    int m_iOffset = 0;
    int m_xSeparatorOffsetLeft = 0;
    int m_xSeparatorOffsetRight = 0;
    BOOL m_bAllCommandsShown = TRUE;
    // Bounds of a column's text width and of the bar's width (none: <= 0).
    int m_nMaxWidth = -1;
    int m_nMinWidth = -1;
    std::vector<int> m_arColumns;
    CMap<UINT, UINT, UINT, UINT> m_HiddenItemsAccel;
    BOOL m_bProcessingCommand = FALSE;
    // Set by the popup: the chosen command goes back to the context-menu
    // manager.
    BOOL m_bTrackMode = FALSE;
    BOOL m_bButtonUpMayAct = TRUE;
    // Palette mode is the toolbar's flag; its rows:
    int m_nPaletteRows = 1;
    // Set while the popup works as a scrolling list.
    CVizoScrollBar* m_pListScrollBar = nullptr;
    int m_nPageSize = 0;
    BOOL m_bPaging = FALSE;
    int m_nThemeHint = 0;
    CPoint m_ptIgnoredCursor = CPoint(-1, -1);
    int m_nMeasuredRowHeight = -1;

    // ---- kept for hand-made bars (calculator, hand-filled popups) ----
    // A bar with columns or a cell size set lays its buttons out as a grid
    // of cells and draws, clicks and keys them itself.
    BOOL IsCellGrid() const { return m_nColumns > 0 || m_sizeButton.cx > 0; }
    int m_nColumns = 0;
    CSize m_sizeButton = CSize(0, 0);
    // The cell: the size set, else the standard 23 x 22.
    CSize GetCellSize() const { return m_sizeButton.cx > 0 ? m_sizeButton : CSize(23, 22); }
    // Fill with the window colour instead of the menu face.
    BOOL m_bIsWindowBackground = FALSE;
    // The bar reaches the popup's bottom edge (the image strip runs to it).
    BOOL m_bReachesBottom = FALSE;
    // The image size the XP themes' strip uses.
    CSize GetMenuImageSize() const { return GetCurrentMenuImageSize(); }
    BOOL CreateBar(CWnd* pParent, DWORD dwStyle, const RECT& rect, UINT nID);
    // A plain window of the bar's class (hand-made bars, theme tests).
    using CVizoToolBar::CreateEx;
    using CWnd::CreateEx;
    int GetHighlighted() const { return m_iHighlighted; }
    int GetPressed() const { return m_iButtonCapture; }
    // Ends a press or hot state (cancel mode, popup closing).
    void StopTracking();
    virtual CSize CalcSize(BOOL bVertical);
    virtual void RecalcLayout();
    // A released cell: WM_COMMAND with its id to the owner. TRUE: handled.
    virtual BOOL OnSendCommand(const CVizoToolbarButton* pButton);
    // state: 0 normal, 1 pressed, 2 hot.
    virtual void DrawButton(CDC* pDC, CVizoToolbarButton* pButton, int nState);
    using CVizoToolBar::DrawButton;
    virtual void OnFillBackground(CDC* pDC, CRect rectClient);
    virtual void OnDrawBarBorder(CDC* /*pDC*/, CRect /*rectClient*/) {}
    // A key (WM_KEYDOWN with bKeyDown, else WM_CHAR); TRUE when used.
    virtual BOOL OnKey(UINT nChar, BOOL bKeyDown);
    // Inside a popup: clicks outside, Escape, the context menu key and Alt close it.
    virtual BOOL IsPopupDismissal() const;
    // Closes the popup the bar sits in (WM_CLOSE posted to it).
    void ClosePopup();
    // Commands and prompts go here: the popup's message target inside a
    // popup, else the owner (or parent).
    CWnd* GetMessageTarget() const;
    // An item that is neither a separator nor disabled.
    static BOOL IsItemEnabled(const CVizoToolbarButton* pButton);
    static BOOL IsSeparator(const CVizoToolbarButton* pButton);

    // The items of a context menu as its resource holds them: what its
    // saved contents are checked against. The bar owns them.
    const std::vector<CVizoToolbarButton*>& GetOrigButtons() const { return m_OrigItems; }
    void SetOrigButtons(std::vector<CVizoToolbarButton*> buttons);
    BOOL SetOrigButtonsFromResource(UINT uiMenuResId);
    // The bar's items under "<section>ZUZPopupMenuBar-<id>"; FALSE when
    // nothing (or nothing readable) is stored.
    BOOL LoadState(LPCTSTR lpszProfileName, int nIndex = 0, UINT uiID = static_cast<UINT>(-1)) override;
    BOOL SaveState(LPCTSTR lpszProfileName, int nIndex = 0, UINT uiID = static_cast<UINT>(-1)) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreatePopupBar(LPCREATESTRUCT lpCreateStruct);
    void OnDestroyPopupBar();
    void OnTimerPopupBar(UINT_PTR nIDEvent);
    void OnMouseMovePopupBar(UINT nFlags, CPoint point);
    void OnLButtonDownPopupBar(UINT nFlags, CPoint point);
    void OnLButtonUpPopupBar(UINT nFlags, CPoint point);
    BOOL OnLButtonDblClkPopupBar(UINT nFlags, CPoint point);
    void OnIdleUpdateCmdUIPopupBar();
    // Customisation: "&Text" and "Image &and Text" of the selected item.
    BOOL OnCustomizeItemCommand(UINT uiCmd);
    // The hot index after a keyboard move: prompt, focus, repaint.
    void OnNewHotItem(int iOldHot, BOOL bNotifyAcc);
    BOOL KeepHotOnMouseLeave() const override { return m_bHotByKey; }
    // The next selectable item by keys (wrapping outside list mode).
    int FindKeyTarget(int iFrom, BOOL bForward) const;
    // The delayed buttons go away with the button.
    void ForgetDelayedButton(const CVizoToolbarButton* pButton);
    // The cell grid's own handling of window messages; FALSE: not taken.
    BOOL CellGridMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    void CellInvalidate(int i);
    void CellSetHighlighted(int i);
    int CellNextSelectable(int i, int nStep) const;
    void PaintCellGrid(CDC* pDC);

    // "MenuShowDelay" of the desktop settings (500 when unreadable).
    static int ReadShowDelay();

    // Virtual rows: the buttons take the rows from the scroll offset on,
    // with buttons added for a bar of this height.
    void BindVirtualRows(int nHeight, int nRowUnit);
    // The highlighted button, when there is one, names the hot row.
    void SyncVirtualHot();
    // The list's moving keys over every row; FALSE: not taken.
    BOOL ProcessVirtualKey(UINT nChar);
    // The rows the buttons show now.
    int GetBoundRows() const;
    // The first visible row becomes nFirst, within the scroll range.
    void ScrollToFirstRow(int nFirst);

    RowTextFn m_fnVirtualText;
    int m_nVirtualRows = 0;
    int m_nVirtualIdBase = 0;
    int m_nVirtualHot = -1;
    int m_nVirtualBound = 0;

    std::vector<CVizoToolbarButton*> m_OrigItems;
    // The item last made hot by the highlight change.
    int m_iLastHot = -1;
    // Keys set the highlight after the pointer last moved over the bar: a
    // leave the bar hears of only now must not take it away.
    BOOL m_bHotByKey = FALSE;
    BOOL m_bPressCapture = FALSE; // the capture was taken for a press only

    static int m_nShowDelay;
    static int m_nLastCommandIndex;
};
