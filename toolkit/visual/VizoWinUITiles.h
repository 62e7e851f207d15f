// A scrollable board of tiles in groups under a caption strip with caption
// buttons; a tile or button may open a window as a view over the board. The
// view owns every item. Layout is lazy: the next OnDraw lays out.
#pragma once

#include "VizoBaseVisualObject.h"
#include "VizoStrokeStyle.h"
#include "VizoTextFormat.h"
#include "VizoVisualScrollBar.h"
#include "VizoWinUITile.h"
#include "VizoWinUITilesCaptionButton.h"
#include "VizoWinUITilesGroupCaption.h"
#include "VizoWinUITilesNavigationButton.h"

#include <list>

// Shows items in a scrolling area, follows the pointer and the keys over them, and turns a click
// into either an open view window or a message to the owner. Hit testing and key movement read the
// rectangles stored in the items, so they are only as current as the last layout. Mouse, keyboard
// and accessibility clicks meet in OnClickObject, which picks a handler by item type. The hot,
// pressed, focused and opener pointers refer to items in the lists, so an item that is deleted
// must be dropped from them as well.
class CVizoWinUITiles : public CVizoBaseVisualObject {
    DECLARE_DYNCREATE(CVizoWinUITiles)
public:
    CVizoWinUITiles();
    ~CVizoWinUITiles() override;

    // The square size the regular font's LOGFONT height h asks for.
    static CVizoSize DefaultSquareSize(int h);

    void AddTile(CVizoWinUITile* pTile, int nGroup = 0);
    void AddCaptionButton(CVizoWinUITilesCaptionButton* pButton);
    CVizoWinUITilesGroupCaption* SetGroupCaption(int nGroup, LPCTSTR lpszName, const CVizoColor& clrText = CVizoColor(),
                                                 BOOL bClickable = FALSE, const CVizoBrush& brFill = CVizoBrush(),
                                                 const CVizoBrush& brOutline = CVizoBrush());
    CVizoWinUITilesGroupCaption* FindGroupCaption(int nGroup) const;
    // A class not derived from the navigation button gives the plain one.
    void EnableNavigationBackButton(BOOL bEnable = TRUE, CRuntimeClass* pRTC = nullptr);
    void RemoveAll();
    void SetHorizontalLayout(BOOL bHorizontal);
    void SetHorzMargin(double m);
    void SetVertMargin(double m);
    void SetSquareSize(const CVizoSize& size);
    void SetCaption(const CString& strCaption, double dblExtraHeight = 0.0);
    void SetCaptionForegroundColor(const CVizoColor& clr, BOOL bRedraw = TRUE);
    void SetFillBrush(const CVizoBrush& brush, BOOL bRedraw = TRUE);
    // Stores the image only: the layout is not marked dirty and nothing is repainted, so a board
    // already on screen needs a SetDirty afterwards.
    void SetCustomBadgeGlyphs(const CVizoImage& image) { m_imageCustomBadges = image; }
    // Marks the layout dirty because the shape is expected to take effect at the next draw, not at
    // this call.
    void SetRoundedShapes(BOOL b) { m_bRoundedShapes = b; SetDirty(TRUE, FALSE); }
    // The flag is read when the left button goes down, so switching it off does not end a drag
    // that is already armed.
    void EnableTilesDragAndDrop(BOOL b = TRUE) { m_bTilesDragAndDrop = b; }
    void SetThemeColors(BOOL b) { m_bThemeColors = b; }
    // Like SetThemeColors, this only records the flag and does not mark the layout dirty.
    void SetScaleImages(BOOL b) { m_bScaleImages = b; }

    void RecalcLayout(CVizoGraphicsManager* pGM);
    void UpdateScrollBar(CVizoGraphicsManager* pGM);
    void EnsureVisible(CVizoWinUIBaseObject* pItem);
    BOOL IsItemVisible(const CVizoWinUIBaseObject* pItem) const;
    void ScrollStep(BOOL bForward) { m_ScrollBar.ScrollStep(bForward); }
    CVizoWinUIBaseObject* HitTestObject(const CVizoPoint& pt) const;
    CVizoWinUITile* GetTileAt(const CVizoPoint& pt) const;
    void SetFocusedObject(CVizoWinUIBaseObject* pItem);
    // Repaints the item's rectangle, inflated by 1, at once.
    void RedrawObject(CVizoWinUIBaseObject* pItem);
    long GetAccChildId(const CVizoWinUIBaseObject* pItem) const;
    CVizoWinUIBaseObject* GetAccChildObject(long nId) const;
    // The image's size as drawn (enlarged by the DPI scale when asked);
    // bScaled tells whether it was.
    CVizoSize GetScaledImageSize(CVizoGraphicsManager* pGM, const CVizoImage& image, BOOL* pbScaled = nullptr) const;
    // Text measured for layout and drawing (the graphics manager's measure).
    virtual CVizoSize MeasureText(CVizoGraphicsManager* pGM, const CString& strText, const CVizoTextFormat& tf,
                                  double dblMaxWidth = 0.0) const;
    // Empty when every tile is in both lists, one caption per group, and
    // the pointer states name items of the view; else what is wrong.
    CString CheckInvariants() const;

    virtual void CloseView();
    virtual BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1);
    virtual BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1);
    virtual void OnDrawGroupBackground(CVizoGraphicsManager* pGM, const CVizoRect& rect, CVizoWinUITilesGroupCaption* pCaption);
    virtual void OnDrawCaption(CVizoGraphicsManager* pGM, const CVizoRect& rect);
    virtual void OnDrawGroupCaption(CVizoGraphicsManager* pGM, CVizoWinUITilesGroupCaption* pCaption, BOOL bHot, BOOL bPressed);
    virtual void OnDrawCaptionButton(CVizoGraphicsManager* pGM, CVizoWinUITilesCaptionButton* pButton, BOOL bHot, BOOL bPressed);
    virtual void OnFillBackground(CVizoGraphicsManager* pGM, const CVizoRect& rect);
    virtual double GetCaptionHeight(CVizoGraphicsManager* pGM);
    // TRUE means a handler ran for the item. OnKeyboardDown and accDoDefaultAction pass the result
    // on, so an override that returns FALSE after acting makes the key or the action look
    // unhandled.
    virtual BOOL OnClickObject(CVizoWinUIBaseObject* pItem);
    virtual void OnClickTile(CVizoWinUITile* pTile);
    virtual void OnClickGroupCaption(CVizoWinUITilesGroupCaption* pCaption);
    virtual void OnClickCaptionButton(CVizoWinUITilesCaptionButton* pButton);
    virtual CVizoSize GetGroupCaptionSize(CVizoGraphicsManager* pGM, int nGroup);
    virtual CVizoWinUITilesGroupCaption* CreateGroupCaption(int nGroup);
    virtual void OpenView(CVizoWinUIBaseObject* pItem);
    // The base version touches neither argument and returns FALSE; a derived view overrides it to
    // do work here.
    virtual BOOL OnCreateCustomView(CWnd* pWnd, CVizoWinUIBaseObject* pItem) { return FALSE; }
    virtual void NotifyAccessibleFocus(CVizoWinUIBaseObject* pItem);

    void SetRect(const CVizoRect& rect, BOOL bRedraw = FALSE) override;
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags = 3) override;
    BOOL OnMouseDown(int nButton, const CVizoPoint& pt) override;
    void OnMouseUp(int nButton, const CVizoPoint& pt) override;
    void OnMouseMove(const CVizoPoint& pt) override;
    void OnMouseLeave() override;
    BOOL OnMouseWheel(const CVizoPoint& pt, short zDelta) override;
    BOOL OnSetMouseCursor(const CVizoPoint& pt) override;
    void OnCancelMode() override;
    BOOL OnGetToolTip(const CVizoPoint& pt, CString& strToolTip, CString& strDescr) override;
    BOOL GetGestureConfig(void* pConfig) override;
    BOOL OnGesturePan(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, CSize& sizeOverPan) override;
    BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnScaleRatioChanged(const CVizoSize& sizeScaleRatioOld) override;
    void OnClickAndHold(UINT nID, const CVizoPoint& pt) override;
    void OnScroll(CVizoVisualScrollBar* pScrollBar, double dblDelta) override;
    void OnChangeVisualManager() override;
    // Already TRUE when a draggable tile is pressed and has not moved yet, because the drag is
    // armed at the press.
    BOOL IsCaptured() const override { return IsDragArmed() || m_ScrollBar.IsDragging(); }

    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accSelect(long flagsSelect, VARIANT varChild) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;

    BOOL IsHorizontalLayout() const { return m_bHorizontalLayout; }
    BOOL IsRoundedShapes() const { return m_bRoundedShapes; }
    BOOL IsTilesDragAndDrop() const { return m_bTilesDragAndDrop; }
    BOOL IsNavigationBackButton() const { return m_bNavigationBackButton; }
    // Display order: hit testing, Tab, Home, End and drops all walk this list.
    const std::list<CVizoWinUITile*>& GetTiles() const { return m_lstTilesByOrder; }
    // SaveState overwrites this list with the display order, so code that needs the creation order
    // must read it before a save.
    const std::list<CVizoWinUITile*>& GetTilesInCreationOrder() const { return m_lstTiles; }
    const std::list<CVizoWinUITilesGroupCaption*>& GetGroupCaptions() const { return m_lstGroupCaptions; }
    const std::list<CVizoWinUITilesCaptionButton*>& GetCaptionButtons() const { return m_lstCaptionButtons; }
    // The position in this list fixes an item's accessibility child id, so reordering it renumbers
    // the children.
    const std::list<CVizoWinUIBaseObject*>& GetAccessibleObjects() const { return m_lstAccessible; }
    CVizoWinUIBaseObject* GetHotObject() const { return m_pHot; }
    CVizoWinUIBaseObject* GetPressedObject() const { return m_pPressed; }
    CVizoWinUIBaseObject* GetFocusedObject() const { return m_pFocused; }
    CVizoWinUIBaseObject* GetViewOpener() const { return m_pViewOpener; }
    // The view window belongs to this object. CloseView deletes it, and so does OpenView for
    // another item, so do not keep the pointer across those calls.
    CWnd* GetOpenView() const { return m_pOpenView; }
    // Only the exact pair (-1, -1) means idle. A tile pressed at x = -1, y = 40, partly scrolled
    // out, still counts as armed, which is why the two tests are joined by "or".
    BOOL IsDragArmed() const { return m_ptDrag.x != -1 || m_ptDrag.y != -1; }
    // The top left corner of the dragged tile, not the pointer; the two differ by m_ptGrabOffset.
    const CVizoPoint& GetDragPosition() const { return m_ptDrag; }
    double GetHorzMargin() const { return m_dblHorzMargin; }
    double GetVertMargin() const { return m_dblVertMargin; }
    const CVizoSize& GetSquareSize() const { return m_sizeSquare; }
    // The separate "Set" value of the square size; key movement works with the one from
    // GetSquareSize.
    const CVizoSize& GetSquareSizeSet() const { return m_sizeSquareSet; }
    double GetCornerRadius() const { return m_dblCornerRadius; }
    const CVizoRect& GetContentArea() const { return m_rectContent; }
    const CVizoRect& GetCaptionArea() const { return m_rectCaption; }
    double GetContentExtent() const { return m_dblContentExtent; }
    const CString& GetCaption() const { return m_strCaption; }
    const CString& GetDisplayedCaption() const { return m_strDisplayedCaption; }
    double GetCaptionExtraHeight() const { return m_dblCaptionExtraHeight; }
    const CVizoBrush& GetFillBrush() const { return m_brFill; }
    const CVizoBrush& GetFrameBrush() const { return m_brFrame; }
    const CVizoBrush& GetFocusBrush() const { return m_brFocus; }
    const CVizoBrush& GetCaptionTextBrush() const { return m_brCaptionText; }
    const CVizoBrush& GetDefaultTileFill() const { return m_brTileFill; }
    const CVizoBrush& GetDefaultTileFillHighlighted() const { return m_brTileFillHighlighted; }
    const CVizoColor& GetDefaultBorderColor() const { return m_clrBorder; }
    const CVizoColor& GetDefaultHotBorderColor() const { return m_clrBorderHot; }
    const CVizoColor& GetDefaultFocusedBorderColor() const { return m_clrBorderFocused; }
    const CVizoColor& GetDefaultTileTextColor() const { return m_clrTileText; }
    const CVizoImage& GetBadgeGlyphs() const { return m_imageBadges; }
    const CVizoImage& GetCustomBadgeGlyphs() const { return m_imageCustomBadges; }
    const CVizoImage& GetNavigationImages() const { return m_imageNavigation; }
    const CVizoStrokeStyle& GetFocusStroke() const { return m_strokeFocus; }
    CVizoVisualScrollBar& GetScrollBar() { return m_ScrollBar; }

    // Text formats: caption, group caption, caption button label, tile
    // header, tile name, badge number, tile text.
    enum : int { TfCaption, TfGroupCaption, TfCaptionButton, TfTileHeader, TfTileName, TfBadge, TfTileText, TfCount };
    // The index is not checked: n must be from TfCaption (0) to TfTileText (6), as TfCount (7) is
    // the array's length.
    const CVizoTextFormat& GetTextFormat(int n) const { return m_tf[n]; }
    // Hands out the stored format itself. A change made through it does not mark the layout dirty,
    // although text is measured with these formats, so the caller has to do that.
    CVizoTextFormat& TextFormat(int n) { return m_tf[n]; }

protected:
    void InsertTileByOrder(CVizoWinUITile* pTile);
    // OnMouseUp passes TRUE once the pointer has left the tile's place; OnCancelMode passes FALSE,
    // which keeps the order as it was.
    void EndDrag(BOOL bDrop);
    void RedrawHostRect(const CVizoRect& rect);
    void DrawFocusFrame(CVizoGraphicsManager* pGM, const CVizoRect& rect);
    void DeleteItem(CVizoWinUIBaseObject* pItem);
    void ForgetItem(const CVizoWinUIBaseObject* pItem);
    void NotifyOwner(UINT nMessage, WPARAM wParam, const void* pItem);
    void SendToOwner(UINT nMessage, WPARAM wParam, LPARAM lParam);
    CVizoWinUITile* FirstVisibleTile(BOOL bLast = FALSE) const;
    // The point is taken by value because the probe moves it step by step; pFrom is the item to
    // leave out of the search.
    CVizoWinUITile* ProbeTile(CVizoPoint pt, double dx, double dy, const CVizoWinUIBaseObject* pFrom) const;

    friend class CVizoWinUITile;
    friend class CVizoWinUITilesGroupCaption;
    friend class CVizoWinUITilesCaptionButton;
    friend class CVizoWinUITilesNavigationButton;
    friend class CVizoWinUIBaseObject;

    // Picks the axis for scrolling during a drag, for the side on which a dropped tile lands, and
    // for the arrow keys that scroll.
    BOOL m_bHorizontalLayout = TRUE;
    BOOL m_bRoundedShapes = FALSE;
    BOOL m_bScaleImages = FALSE;
    BOOL m_bThemeColors = FALSE;
    // Holds the same tiles as m_lstTilesByOrder. OpenView and CloseView hide and show the tiles
    // through this list.
    std::list<CVizoWinUITile*> m_lstTiles;
    // The same pointers in display order. A drop moves a tile within this list only, so a tile
    // must never be deleted through both lists.
    std::list<CVizoWinUITile*> m_lstTilesByOrder;
    // Set by OnMouseMove. While a drag is armed it is left alone, so a press and release without
    // movement still finds it equal to m_pPressed and counts as a click.
    CVizoWinUIBaseObject* m_pHot = nullptr;
    // The item under the last left press. During an armed drag it is the dragged tile, and EndDrag
    // casts it to a tile without a test.
    CVizoWinUIBaseObject* m_pPressed = nullptr;
    // The item that Return and Space click and from which Tab and the arrows start; null until a
    // key or an accessibility client sets it.
    CVizoWinUIBaseObject* m_pFocused = nullptr;
    // The item whose view is open. OpenView compares against it so that a second click on the same
    // item leaves the view alone.
    CVizoWinUIBaseObject* m_pViewOpener = nullptr;
    // Set when the opener had the focus as its view opened, so that CloseView can give the focus
    // back.
    BOOL m_bRefocusAfterView = FALSE;
    // Top left corner of the dragged tile, or (-1, -1) when no drag is armed.
    CVizoPoint m_ptDrag{-1.0, -1.0};
    // Pointer position minus the tile's corner at the press. It keeps the tile from jumping to the
    // pointer when the drag begins.
    CVizoPoint m_ptGrabOffset;
    BOOL m_bTilesDragAndDrop = FALSE;
    // Turns TRUE when the pointer first leaves the tile's laid-out rectangle and stays TRUE if it
    // comes back. It separates a drop from a click.
    BOOL m_bDragMoved = FALSE;
    std::list<CVizoWinUITilesGroupCaption*> m_lstGroupCaptions;
    std::list<CVizoWinUITilesCaptionButton*> m_lstCaptionButtons;
    // Items in the order accessibility clients see them. An open view window is not in the list
    // but takes child id 1 ahead of it.
    std::list<CVizoWinUIBaseObject*> m_lstAccessible;
    BOOL m_bNavigationBackButton = FALSE;
    double m_dblHorzMargin = 10.0, m_dblHorzMarginSet = 10.0;
    double m_dblVertMargin = 10.0, m_dblVertMarginSet = 10.0;
    double m_dblCornerRadius = 20.0, m_dblCornerRadiusSet = 20.0;
    // Tile rectangles and this first size are compared directly in OnKeyboardDown, so both must be
    // in the same units.
    CVizoSize m_sizeSquare, m_sizeSquareSet;
    // The arrow keys scroll when the focused item lies within one square of this area's edge.
    CVizoRect m_rectContent;
    // A point in here that is on no caption button hits nothing, even if a scrolled tile lies
    // beneath it.
    CVizoRect m_rectCaption;
    double m_dblCaptionExtraHeight = 0.0;
    double m_dblCaptionRightLimit = -2147483648.0;
    double m_dblCaptionLeftLimit = 0.0;
    // The text in use now: the opener's view name or name while a view is open, and m_strCaption
    // again after CloseView.
    CString m_strDisplayedCaption;
    CVizoBrush m_brFill;
    CVizoBrush m_brFrame;
    CVizoBrush m_brFocus;
    CVizoStrokeStyle m_strokeFocus;
    CVizoBrush m_brCaptionText;
    CVizoBrush m_brTileFill;
    CVizoBrush m_brTileFillHighlighted;
    CVizoColor m_clrBorder;
    CVizoColor m_clrBorderHot;
    CVizoColor m_clrBorderFocused;
    CVizoColor m_clrTileText;
    CVizoTextFormat m_tf[TfCount];
    double m_dblContentExtent = 0.0;
    CVizoVisualScrollBar m_ScrollBar;
    CVizoImage m_imageBadges;
    CVizoImage m_imageCustomBadges;
    CVizoImage m_imageNavigation;
    // Owned; null when no view is open. The window is destroyed before the object is deleted.
    CWnd* m_pOpenView = nullptr;
    // The caption to return to. OpenView changes only m_strDisplayedCaption, so this text survives
    // a view.
    CString m_strCaption;
};
