// A page of the Outlook bar: a locked vertical toolbar of large buttons
// (icon over label) that scrolls a step at a time. The visual manager reads
// its special state; a derived pane hears clicks and may draw a button itself.
#pragma once

#include "VizoButton.h"
#include "VizoOutlookPaneScroll.h"
#include "VizoToolBar.h"
#include "VizoToolBarImages.h"

#include "Rect.h"
#include "String.h"

class CDC;
class CVizoOutlookButton;

class CVizoOutlookBarPane : public CVizoToolBar {
    DECLARE_DYNCREATE(CVizoOutlookBarPane)
public:
    // A checked button's style.
    static constexpr UINT kStyleChecked = TBBS_VIZO_CHECKED;

    CVizoOutlookBarPane();
    ~CVizoOutlookBarPane() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) override { return Create(pParentWnd, dwStyle, nID, 0); }
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwBarStyle);
    void EnableTextLabels(BOOL bEnable = TRUE) { m_bTextLabels = bEnable; }
    void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
    CWnd* GetOwner() const { return m_pOwner; }

    // By image index into the page's images; nPos -1 appends. TRUE.
    BOOL AddButton(int nImage, LPCTSTR lpszLabel, UINT nID = 0, int nPos = -1);
    // The icon goes into the images (drawn over the transparent colour
    // unless it has alpha). Answers the button's index.
    int AddButton(HICON hIcon, LPCTSTR lpszLabel, UINT nID = 0, int nPos = -1, BOOL bAlpha = FALSE);
    // Appends a bitmap to the images; its index, -1 on failure.
    int AddBitmap(HBITMAP hBitmap);
    // Only while there are no buttons.
    void EnableOwnImages(BOOL bEnable = TRUE);
    BOOL HasOwnImages() const { return m_bOwnImages; }
    CVizoToolBarImages& GetPaneImages();
    // Tiled behind the buttons; 0 removes it. A failed load changes nothing.
    void SetBackImage(UINT uiImageID);
    UINT GetBackImageId() const { return m_uiBackImageId; }

    int GetButtonCount() const { return GetCount(); }
    CVizoOutlookButton* GetOutlookButton(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle) override;
    // In client coordinates, as scrolled; empty for a bad index.
    CRect GetButtonRect(int nIndex) const;
    int HitTest(CPoint point) override;
    void RedrawButton(int nIndex);
    // Drops the pressed state (after a click the sheet took).
    void ClearPressed();
    // The first visible button and the offset stay inside the list.
    BOOL RemoveButton(int nIndex) override;
    void RemoveAllButtons() override;
    // One step up or down; FALSE when the offset did not change.
    BOOL ScrollUp();
    BOOL ScrollDown();
    // The wheel and pan: a positive delta moves the buttons down; what goes
    // past the first button comes back in the overshoot. FALSE when nothing
    // moved and nothing went past.
    virtual BOOL ScrollChild(int nDelta, int& nOvershoot);
    int GetScrollOffset() const { return m_scroll.m_nScrollOffset; }
    int GetFirstVisible() const { return m_scroll.m_nFirstVisible; }
    const CVizoOutlookPaneScroll& GetScroll() const { return m_scroll; }
    int GetButtonHeight() const;

    // ---- toolbar behaviour the page changes ----
    BOOL IsDockingPaneKind() const override { return TRUE; }
    BOOL CanFloat() const override { return FALSE; }
    BOOL IsListedInCustomizeSheet() const override { return FALSE; }
    // Dragged buttons never gain or lose separators here.
    void AdjustGroupByDrag(CVizoToolbarButton*, CPoint, CPoint) override {}
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    // Only Outlook buttons land on a page.
    CVizoToolbarButton* CreateDroppedButton(COleDataObject* pDataObject) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void AdjustBarLayout() override { SyncScroll(); }
    // The left and right alignment bits only.
    DWORD GetCurrentAlignment() const override;
    BOOL DefaultTrueOptionC() override { return FALSE; }
    // A copy of each original button, when there are originals.
    BOOL CanRestoreOriginalState() const override { return !m_OrigButtons.IsEmpty(); }
    BOOL RestoreOriginalState() override;
    // The originals changed since the list given (other count or commands):
    // the page takes them and answers TRUE.
    virtual BOOL SmartUpdate(const CObList& lstPrevButtons);
    // The customise menu of a page's button offers no look or group changes.
    BOOL EnableContextMenuItems(CVizoToolbarButton* pButton, CMenu* pPopup) override;
    BOOL OnGesturePan(const POINT& ptFrom, const POINT& ptTo, SIZE& sizeOverPan) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- pages dragged between Outlook bars ----
    // The Outlook bar under the cursor; there is no dock bar to give.
    BOOL FindDockBarAtCursor(int nSensitivity, CVizoDockBar*& pDockBar) override;
    // A mouse drag floats only outside the bar; it remembers the bar.
    BOOL CanFloatByDrag(CRect rectFloat, int nDockMethod) override;
    // Into an Outlook bar as its new active page: the target for a mouse
    // drop, the remembered bar for a double click. FALSE for anything else.
    BOOL DockByMethod(CVizoBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod) override;
    // The Outlook bar the page was dragged out of.
    HWND m_hWndDropTarget = nullptr;

    // ---- hooks ----
    // A click on a button; FALSE refuses it.
    virtual BOOL OnClickButton(int nIndex);
    // TRUE when the button's image was drawn here; the button then draws
    // its frame and text round it.
    virtual BOOL OnDrawButtonImage(CDC* /*pDC*/, CVizoToolbarButton* /*pButton*/, CVizoToolBarImages* /*pImages*/,
                                   int /*nImage*/, CRect /*rectImage*/)
    {
        return FALSE;
    }
    // TRUE when the button was drawn here.
    virtual BOOL OnCustomDrawButton(CDC* pDC, CRect rect, int nIndex, int nState);
    // Extras over a drawn button (a badge); TRUE when something was drawn.
    virtual BOOL OnDrawButtonExtra(CDC* pDC, CRect rect, int nIndex);

    // Drawn like a plain bar by the flat looks.
    BOOL m_bSpecialState = FALSE;
    // The scroll buttons step by a page instead of a button.
    BOOL m_bPageScroll = FALSE;
    // -1: the visual manager's.
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrBackground = static_cast<COLORREF>(-1);
    // The own images' size when icons are added to them while empty; 0 x 0:
    // the first icon's size.
    CSize m_sizeOwnImage;
    // Made transparent in icons and bitmaps added to the images.
    COLORREF m_clrTransparent = RGB(255, 0, 255);
    // Above the first button and between buttons.
    int m_nExtraSpace = 0;
    // Set by the Outlook window while a splitter move re-lays out its pages.
    BOOL m_bInResize = FALSE;
    // The scroll buttons, child windows shown while they can scroll.
    CVizoButton m_btnUp;
    CVizoButton m_btnDown;
    // Held scroll buttons repeat on these timers.
    static constexpr UINT_PTR kTimerScrollUp = 1;
    static constexpr UINT_PTR kTimerScrollDown = 2;
    static constexpr UINT kScrollRepeatMs = 200;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    void DrawButton(CDC* pDC, int nIndex);

    CWnd* m_pOwner = nullptr;
    BOOL m_bTextLabels = TRUE;
    BOOL m_bOwnImages = FALSE;
    CVizoToolBarImages m_imagesOwn;
    CVizoToolBarImages m_imagesBack;
    UINT m_uiBackImageId = 0;
    CVizoOutlookPaneScroll m_scroll;
    // The scroll core and the buttons' rectangles follow the list and the
    // client size.
    void SyncScroll();
    // Each button's size from its own measuring, in the page's font.
    void MeasureButtons();
    int m_nHot = -1;
    int m_nPressed = -1;
    BOOL m_bTracked = FALSE;
    // 0 none, else the timer of the scroll button held down.
    UINT_PTR m_nScrollHeld = 0;
    void PlaceScrollButtons();
    void SetScrollButtonLook();
    void StartHeldScroll(UINT_PTR nTimer, BOOL bByButton);
    void StopHeldScroll();
    BOOL ScrollHeld(UINT_PTR nTimer);
    // The held scroll started on a scroll button window.
    BOOL m_bHeldByButton = FALSE;
};
