// Owns a z-ordered list of visual objects (index 0 at the bottom) inside one
// rectangle of a host window: draws them (optionally through a cached
// image), scrolls and scales them, routes input to the one under the
// pointer and keeps the edit-mode selection.
#pragma once

#include "VizoBaseAccessibleObject.h"
#include "VizoBaseVisualObject.h"
#include "VizoBrush.h"
#include "VizoImage.h"
#include "VizoVisualContainerColorTheme.h"
#include "VizoVisualScrollBar.h"

#include <string>
#include <vector>

// A forward declaration is enough here because the header only uses pointers to this class and to
// the graphics manager. Code that calls through or deletes m_pLayout must include the full
// definition: deleting an incomplete type does not reliably run its destructor.
class CVizoControlsLayout;
class CVizoGraphicsManager;

class CVizoVisualContainer : public CVizoBaseAccessibleObject {
    // Run-time creation needs a constructor callable without arguments. The default nullptr owner
    // below provides it, so a container created this way starts without a host window.
    DECLARE_DYNCREATE(CVizoVisualContainer)
public:
    explicit CVizoVisualContainer(CWnd* pWndOwner = nullptr);
    ~CVizoVisualContainer() override;
    // The object and selection lists hold raw pointers, so a memberwise copy would leave two
    // containers referring to the same objects, and both could delete the auto-destroyed ones.
    // Copying is therefore ruled out at compile time; pass containers by pointer or reference.
    CVizoVisualContainer(const CVizoVisualContainer&) = delete;
    CVizoVisualContainer& operator=(const CVizoVisualContainer&) = delete;

    virtual CWnd* SetOwner(CWnd* pWndOwner, BOOL bRedraw = FALSE);
    virtual void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip);
    virtual void Redraw();
    virtual void RedrawRect(const CVizoRect& rect);
    virtual void OnChangeVisualManager();
    virtual void OnFillBackground(CVizoGraphicsManager* pGM);
    virtual void OnDrawFrame(CVizoGraphicsManager* pGM);
    virtual BOOL OnMouseDown(int nButton, const CVizoPoint& pt);
    virtual void OnMouseUp(int nButton, const CVizoPoint& pt);
    virtual BOOL OnMouseDblClick(int nButton, const CVizoPoint& pt) { return FALSE; }
    virtual void OnMouseMove(const CVizoPoint& pt);
    // The point is in screen coordinates, unlike the CVizoPoint the other mouse handlers receive.
    // Convert it before comparing it with m_rect or with the rectangles of objects.
    virtual void OnNcMouseMove(const CPoint& ptScreen);
    virtual void OnMouseLeave();
    virtual BOOL OnSetMouseCursor(const CVizoPoint& pt);
    virtual BOOL OnMouseWheel(const CVizoPoint& pt, short zDelta);
    // A pan gesture; what goes past either end of the content lands in
    // sizeOverPan (positive past the start) for the boundary feedback.
    virtual BOOL OnGesturePan(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, CSize& sizeOverPan);
    // The other gestures go to the object under their point; FALSE when
    // none is there or it declines.
    virtual BOOL OnGestureZoom(const CVizoPoint& ptCenter, double dblZoomFactor);
    virtual BOOL OnGestureRotate(const CVizoPoint& ptCenter, double dblAngle);
    virtual BOOL OnGestureTwoFingerTap(const CVizoPoint& pt);
    virtual BOOL OnGesturePressAndTap(const CVizoPoint& pt, long lDelta);
    virtual BOOL GetGestureConfig(void* pConfig) { return FALSE; }
    // Windows can cancel a mouse operation without a button-up ever arriving, so drag and press
    // state cannot depend on OnMouseUp alone to be cleared.
    virtual void OnCancelMode();
    virtual BOOL OnGetToolTip(const CVizoPoint& pt, CString& strToolTip, CString& strDescr);
    virtual COLORREF GetColor(const CVizoPoint& pt, int nKind);
    virtual BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual BOOL OnKeyboardUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Only the earlier ratio is passed. Dividing the new ratio by it gives the relative change:
    // going from 1.5 to 3.0 is a factor of 2, not 3.
    virtual void OnScaleRatioChanged(const CVizoSize& sizeScaleRatioOld);
    virtual void OnClickAndHold(UINT nID, const CVizoPoint& pt);
    virtual void OnScroll(CVizoVisualScrollBar* pScrollBar, double dblDelta);
    virtual void GetNonClientMargins(CRect& rectMargins);
    virtual void OnDrawNonClient(CVizoGraphicsManager* pGM, const CVizoRect& rectWindow);
    virtual BOOL OnNcMouseDown(int nButton, const CVizoPoint& pt);
    virtual BOOL OnNcMouseUp(int nButton, const CVizoPoint& pt);
    // The hooks from here to ReservedFalseHook have bodies that do nothing or return FALSE, so a
    // derived class overrides only those it needs. The signature must match exactly; marking the
    // override as such lets the compiler catch a mismatch that would otherwise leave the base
    // version running.
    virtual BOOL ReservedQueryHook() { return FALSE; }
    virtual void ReservedHook() {}
    virtual void ReservedHookB() {}
    // A hosted list's item changed (the child's control id).
    virtual void ReservedArgHook(int nID) {}
    // Offered a window made for a window-hosting object; FALSE declines it.
    virtual BOOL ReservedFalseHook(CVizoBaseVisualObject* pObject, CWnd* pWnd, const CRect& rect, UINT nID,
                                   CWnd* pParent) { return FALSE; }
    virtual void SetObjectsEnabled(int nEnabled);
    virtual void RemoveAll();
    virtual void ClearSelection(BOOL bRedraw = TRUE);
    virtual void DrawObjects(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags,
                             const CVizoPoint& ptOffset);
    virtual void DrawTrackingRects(CVizoGraphicsManager* pGM);
    virtual void DrawSelectionRect(CVizoGraphicsManager* pGM, const CVizoRect& rect);
    virtual void OnDrawGrid(CVizoGraphicsManager* pGM);
    virtual void RemoveSelected();
    // The base class creates nothing. A container that lets the user add objects must override
    // this to supply them, and callers have to accept nullptr.
    virtual CVizoBaseVisualObject* CreateNewObject(const CVizoPoint& pt) { return nullptr; }
    // Accepts every object at every rectangle unless a derived class overrides it to set limits.
    virtual BOOL CanAddNewObject(CVizoBaseVisualObject* pObject, const CVizoRect& rect) { return TRUE; }
    virtual void MoveTrackedObjects(const CVizoPoint& pt);
    virtual BOOL CloneObject(CVizoBaseVisualObject* pObject, const CVizoRect& rect);
    virtual void NotifyObjectsMove(BOOL bAfter, BOOL bChanged);
    virtual void OnSelectionChanged();
    virtual void AdjustLayout();
    virtual void AdjustScrollBars(BOOL bRedraw = TRUE);
    virtual void OnRemoveObject(CVizoBaseVisualObject* pObject);
    virtual void OnAddObject(CVizoBaseVisualObject* pObject);

    // Object list.
    BOOL Add(CVizoBaseVisualObject* pObject, BOOL bAutoDestroy = TRUE) { return InsertAt(pObject, -1, bAutoDestroy); }
    // Add forwards here with nIndex -1. The index is also the z-order, so 0 places the object
    // beneath all the others. With bAutoDestroy on, the container deletes the object, which must
    // then come from new; pass FALSE for one that is a member or a local variable, or that
    // something else owns.
    BOOL InsertAt(CVizoBaseVisualObject* pObject, int nIndex = -1, BOOL bAutoDestroy = TRUE);
    // Takes the object out of the list (deleted when auto-destroy is on).
    BOOL Remove(CVizoBaseVisualObject* pObject, BOOL bRedraw = FALSE);
    int Find(const CVizoBaseVisualObject* pObject) const;
    CVizoBaseVisualObject* GetAt(int nIndex) const;
    // The size of the whole list, hidden objects included, so it can exceed the number of objects
    // that have an accessible id. The cast matches the int indexes used by Find and GetAt.
    int GetCount() const { return static_cast<int>(m_arObjects.size()); }
    CVizoBaseVisualObject* HitTestObject(const CPoint& pt) const;
    // Hidden objects count by default, so the result can be larger than the area that is actually
    // drawn. Pass TRUE to measure only what is visible.
    CVizoRect GetBoundsRect(BOOL bVisibleOnly = FALSE) const;
    BOOL IsAnyObjectDirty() const;
    void SetObjectsDirty(BOOL bDirty = TRUE);

    // Selection (edit mode).
    BOOL IsEditMode() const { return m_bIsEditMode; }
    BOOL IsPrinting() const { return m_bIsPrinting; }
    BOOL IsRendering() const { return m_bIsRendering; }
    void SetEditMode(BOOL bSet = TRUE);
    BOOL Select(CVizoBaseVisualObject* pObject, BOOL bAdd = FALSE);
    // This is the live list, not a copy. Copy it before a loop that selects, deselects or removes
    // objects, because changing the vector can invalidate its iterators.
    const std::vector<CVizoBaseVisualObject*>& GetSelection() const { return m_lstSelected; }
    BOOL IsSelected(const CVizoBaseVisualObject* pObject) const;
    CVizoBaseVisualObject* GetSelectedObject(int n) const;
    // Edit options: 0x1 single selection, 0x2 grid, 0x4 arrow keys, 0x8 keys
    // consumed, 0x10 group drag and Ctrl copy, 0x20 snap to the grid.
    void SetEditOptions(DWORD dwOptions) { m_dwEditOptions = dwOptions; }
    // SetEditOptions replaces the whole mask, so combine with this value to add one option. With
    // 0x2 set, or-ing in 0x20 gives 0x22: the grid stays on and snapping joins it.
    DWORD GetEditOptions() const { return m_dwEditOptions; }
    // Stores the step without checking it or redrawing. SnapToGrid applies its own lower limit of
    // 1 unit, so a smaller value kept here is not the step it uses.
    void SetGridSize(const CVizoSize& size) { m_sizeGrid = size; }
    const CVizoSize& GetGridSize() const { return m_sizeGrid; }
    void SetGridDots(BOOL bDots) { m_bGridDots = bDots; }
    void SetAddMode(BOOL bSet) { m_bAddMode = bSet; }
    BOOL IsAddMode() const { return m_bAddMode; }
    // Moves the rectangle's edges that the drag mode moves onto the grid
    // (whole units); TRUE when it changed. No grid step below 1 unit.
    BOOL SnapToGrid(CVizoRect& rect) const;
    // Static, so it sees no container state: the previous rectangle and the minimum size must both
    // be passed in. The rect argument is changed in place, while rectPrev is only read.
    static void ClampToMinSize(const CVizoRect& rectPrev, CVizoRect& rect, CVizoSize sizeMin, BOOL bForceOneUnit);
    // Also decides which edges SnapToGrid may move, so set the mode before snapping.
    void SetDragMode(int nMode) { m_nDragMode = nMode; }

    // Appearance and geometry.
    void SetRect(const CVizoRect& rect, BOOL bMoveObjects = FALSE, BOOL bRedraw = FALSE);
    const CVizoRect& GetRect() const { return m_rect; }
    void SetScaleRatio(const CVizoSize& sizeScaleRatio);
    const CVizoSize& GetScaleRatio() const { return m_sizeScaleRatio; }
    // Only stores the brush; neither this nor SetOutlineBrush asks for a redraw, so the caller
    // does that once its changes are complete.
    void SetFillBrush(const CVizoBrush& brush) { m_brFill = brush; }
    void SetOutlineBrush(const CVizoBrush& brush) { m_brOutline = brush; }
    void SetDrawDynamicObjectsOnTop(BOOL bSet = TRUE);
    void EnableScrollBars(BOOL bEnable = TRUE, const CVizoVisualScrollBarColorTheme* pTheme = nullptr, int nStyle = 0);
    BOOL AreScrollBarsEnabled() const { return m_bScrollBars; }
    // The cached image is dropped whichever way the flag is set. Calling this with TRUE while
    // caching is already on therefore discards the old picture but keeps caching enabled.
    void EnableImageCache(BOOL bEnable = TRUE) { m_bCacheImage = bEnable; m_ImageCache.Destroy(); }
    // Tests the image, not the flag: right after EnableImageCache(TRUE) this is still FALSE,
    // because the image has just been destroyed.
    BOOL HasImageCache() const { return !m_ImageCache.IsEmpty(); }
    // There is a single rectangle and id pair, so a second call replaces the first.
    void SetClickAndHoldEvent(const CVizoRect& rect, UINT nID) { m_rectClickAndHold = rect; m_nClickAndHoldID = nID; }
    const CVizoRect& GetClickAndHoldRect() const { return m_rectClickAndHold; }
    UINT GetClickAndHoldID() const { return m_nClickAndHoldID; }
    void SetNonClientScrollBars(BOOL bSet) { m_bNcScrollBars = bSet; }
    BOOL HasNonClientScrollBars() const { return m_bNcScrollBars; }
    void EnableZoomByCtrlWheel(BOOL bEnable = TRUE) { m_bZoomByCtrlWheel = bEnable; }
    CWnd* GetOwner() const { return m_pWndOwner; }
    const CVizoPoint& GetScrollOffset() const { return m_ptScrollOffset; }
    void SetScrollOffset(const CVizoPoint& pt);
    // Returns the member itself, so changes through the reference act on this container directly.
    // It must not be kept beyond the container's lifetime.
    CVizoVisualScrollBar& GetVertScrollBar() { return m_ScrollBarV; }
    CVizoVisualScrollBar& GetHorzScrollBar() { return m_ScrollBarH; }
    const CVizoRect& GetCornerRect() const { return m_rectCorner; }
    double GetExtentWidth() const { return m_dblExtentWidth; }
    double GetExtentHeight() const { return m_dblExtentHeight; }
    // A plain flag, unlike the counted BeginUpdate. Nested callers do not add up: an inner
    // AllowRedraw(TRUE) switches drawing back on for the outer one as well.
    void AllowRedraw(BOOL bAllow) { m_bIsRedrawAllowed = bAllow; }
    // Adding or removing many objects: the layout (scroll bars) is redone
    // once, at the last EndUpdate, instead of at every object.
    void BeginUpdate() { ++m_nUpdateLock; }
    // Must match each BeginUpdate. After two nested BeginUpdate calls the lock is 2; the first
    // EndUpdate brings it to 1 and the layout still waits, the second brings it to 0 and the
    // layout is redone. Until then the scroll bars may not reflect objects just added or removed.
    void EndUpdate();

    // Visual XML description: a failed read leaves the content as it was.
    BOOL LoadFromXML(LPCTSTR lpszResourceName);
    BOOL LoadFromXMLResource(UINT uiResID);
    BOOL LoadFromXMLFile(const CString& strPath);
    BOOL LoadFromXMLBuffer(const CString& strXML);
    BOOL SaveToXMLFile(const CString& strPath);

    // Colour themes: every object keeps a parallel list, switched together.
    int AddColorTheme(int nCopyFrom, const CString& strName = CString());
    // The theme, its name and the matching entry in every object must go together, or the parallel
    // lists fall out of step. Later themes move down by one: after removing 0 of three, the former
    // 2 is 1, so indexes kept by callers need adjusting.
    BOOL RemoveColorTheme(int nTheme);
    BOOL SetColorTheme(int nTheme, BOOL bRedraw = TRUE);
    BOOL SetColorThemeByName(const CString& strName, BOOL bRedraw = TRUE);
    void SaveColorTheme();
    // Writes into the caller's theme and leaves the container unchanged, in contrast to
    // SaveColorTheme, which is not const and takes no target.
    void SaveColorsToTheme(CVizoVisualContainerColorTheme& theme) const;
    void ApplyColorTheme(const CVizoVisualContainerColorTheme& theme);
    int GetColorTheme() const { return m_nColorTheme; }
    int GetColorThemeCount() const { return static_cast<int>(m_arColorThemes.size()); }
    CString GetColorThemeName(int nTheme) const;
    // Themes are stored by value in a vector, so do not hold this pointer across adding or
    // removing a theme, which can move them in memory.
    CVizoVisualContainerColorTheme* GetColorThemeAt(int nTheme);
    const CVizoBrush& GetFillBrush() const { return m_brFill; }
    const CVizoBrush& GetOutlineBrush() const { return m_brOutline; }

    // Accessible child id: list index + 1 for a visible object, else 0.
    long GetChildId(const CVizoBaseVisualObject* pObject) const;
    // The reverse of GetChildId: id 3 stands for index 2. Ids start at 1 because 0 is CHILDID_SELF
    // in Microsoft Active Accessibility, meaning the container itself. With three objects and the
    // middle one hidden, the valid ids are 1 and 3, so they need not be consecutive.
    CVizoBaseVisualObject* GetObjectFromChildId(long nId) const;
    HRESULT get_accChildCount(long* pcountChildren) override;
    // The caller frees the returned string with SysFreeString, so it has to be a real BSTR from
    // SysAllocString or an equivalent, never a pointer into a CString. The other BSTR results here
    // follow the same rule.
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    // Accessibility clients pass screen coordinates, which must be converted to the host window's
    // coordinates before objects are hit-tested.
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accSelect(long flagsSelect, VARIANT varChild) override;
    // The reverse conversion: the result is in screen coordinates, and the last two values are a
    // width and a height, not the right and bottom edges. A box from x 10 to 50 reports 40.
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    // Can be nullptr, since a container may be constructed without an owner; check it before
    // converting coordinates through the window.
    CWnd* GetAccHostWnd() override { return m_pWndOwner; }

    // Empty when every link between objects, selection and offsets holds;
    // else what is broken.
    std::string CheckInvariants() const;

protected:
    // These friends reach the protected members directly, so check them too when a field changes
    // its meaning or its type.
    friend class CVizoVisualExport;
    friend class CVizoBaseVisualCtrl;
    friend class CVizoVisualConstructor; // replaces the colour themes as loaded
    friend class CVizoVisualCollector;

    BOOL OnXmlLoaded(BOOL bLoaded);
    void ApplyScrollOffset();
    BOOL OnEditMouseDown(int nButton, const CVizoPoint& pt, CVizoBaseVisualObject* pHit);
    void OnEditMouseMove(const CVizoPoint& pt);
    void OnEditMouseUp(int nButton, const CVizoPoint& pt);
    BOOL OnEditKeyboardDown(UINT nChar);
    CWnd* GetNotifyWnd() const;
    // Recognises the marker for "no point". The drag and press points start at -1, -1, so state
    // that is being reset must use the same value to be seen as unset.
    static bool IsNone(const CVizoPoint& pt) { return pt.x == -1 && pt.y == -1 && pt.z == 0; }
    CVizoRect RubberBand() const;

    CWnd* m_pWndOwner = nullptr;
    CVizoRect m_rect;
    BOOL m_bScrollBars = FALSE;
    BOOL m_bIsEditMode = FALSE;
    BOOL m_bDrawDynamicObjectsOnTop = TRUE;
    DWORD m_dwEditOptions = 0;
    BOOL m_bCacheImage = FALSE;
    CVizoImage m_ImageCache;
    CVizoSize m_sizeScaleRatio{1.0, 1.0};
    // Outside code can only read this flag and the next, through IsPrinting and IsRendering;
    // setting them is left to this class, derived classes and friends.
    BOOL m_bIsPrinting = FALSE;
    BOOL m_bIsRendering = FALSE;
    BOOL m_bIsRedrawAllowed = TRUE;
    BOOL m_bIsDestroying = FALSE;
    int m_nUpdateLock = 0;
    BOOL m_bLayoutPending = FALSE;
    CVizoControlsLayout* m_pLayout = nullptr;
    CVizoBrush m_brOutline;
    CVizoBrush m_brFill;
    std::vector<CVizoBaseVisualObject*> m_arObjects;
    // Raw pointers to objects that also sit in m_arObjects. An object leaving that list must leave
    // this one too, or a dangling pointer stays behind once auto-destroy has deleted it.
    std::vector<CVizoBaseVisualObject*> m_lstSelected;
    BOOL m_bHitTestSelectedFirst = FALSE;
    CVizoPoint m_ptDragStart{-1, -1};
    CVizoPoint m_ptDragCurr{-1, -1};
    CVizoPoint m_ptPressed{-1, -1};
    CVizoSize m_sizeDragThreshold;
    CVizoBaseVisualObject* m_pNewObject = nullptr;
    BOOL m_bAddMode = FALSE;
    CVizoBrush m_brSelFill;
    CVizoBrush m_brSelOutline;
    CVizoBrush m_brGridLine;
    CVizoBrush m_brGridDot;
    CVizoSize m_sizeGrid{10.0, 10.0};
    BOOL m_bGridDots = FALSE;
    int m_nDragMode = 0;
    CVizoVisualScrollBar m_ScrollBarV;
    CVizoVisualScrollBar m_ScrollBarH;
    CVizoRect m_rectCorner;
    BOOL m_bScrollOffsetValid = TRUE;
    BOOL m_bNcScrollBars = FALSE;
    CVizoPoint m_ptScrollOffset;
    double m_dblExtentWidth = 0.0;
    double m_dblExtentHeight = 0.0;
    UINT m_nClickAndHoldID = 0;
    CVizoRect m_rectClickAndHold;
    BOOL m_bZoomByCtrlWheel = FALSE;
    // Zoom limits on the same scale as m_sizeScaleRatio, where 1.0 is unscaled: 0.01 is 1 percent
    // and 4.0 is 400 percent. There is no public setter, so a derived class or friend changes
    // them.
    double m_dblZoomMin = 0.01;
    double m_dblZoomMax = 4.0;
    BOOL m_bScaleBackground = TRUE;
    std::vector<CVizoVisualContainerColorTheme> m_arColorThemes;
    // Runs parallel to m_arColorThemes: entry n names theme n, so both must be inserted into and
    // erased from at the same index.
    std::vector<CString> m_arColorThemeNames;
    // An index into the two lists above; the initial -1 means no theme is current, so test for it
    // before using the value as an index.
    int m_nColorTheme = -1;
};
