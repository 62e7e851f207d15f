// The base of every device-independent visual object: a rectangle in
// doubles, values, edit-mode tracking with eight sizing handles, and the
// accessible element of the object. Concrete classes draw (OnDraw).
#pragma once

#include "VizoBaseAccessibleObject.h"
#include "VizoBrush.h"
#include "VizoPoint.h"
#include "VizoRect.h"
#include "VizoSize.h"
#include "VizoVisualDataObject.h"

#include <map>
#include <vector>

class CVizoGraphicsManager;
class CVizoVisualContainer;
class CVizoVisualScrollBar;

// Hit codes of visual objects (sides and corners in the window numbering).
enum : int {
    VIZO_VISUAL_HT_NONE = 0,
    VIZO_VISUAL_HT_INSIDE = 1,
    // HitTest returns this in place of the inside code when the container is in edit mode and
    // VIZO_EDIT_NOMOVE is not set.
    VIZO_VISUAL_HT_MOVE = 2,
    // The handle codes are also the keys of m_mapHandles. CVizoDiagramConnector uses 13 for its
    // first anchor and 17 for its last, so renumbering would affect it too.
    VIZO_VISUAL_HT_LEFT = 10,
    VIZO_VISUAL_HT_RIGHT = 11,
    VIZO_VISUAL_HT_TOP = 12,
    VIZO_VISUAL_HT_TOPLEFT = 13,
    VIZO_VISUAL_HT_TOPRIGHT = 14,
    VIZO_VISUAL_HT_BOTTOM = 15,
    VIZO_VISUAL_HT_BOTTOMLEFT = 16,
    VIZO_VISUAL_HT_BOTTOMRIGHT = 17,
};

// What editing may do to an object.
enum : DWORD {
    // The flags are bits and can be combined. SetTrackingRect and HitTest read them when called,
    // so a change of flags leaves existing handles as they are until the tracking rectangle is set
    // again.
    VIZO_EDIT_NOMOVE = 0x1,
    VIZO_EDIT_NOSIZE = 0x2,
    VIZO_EDIT_KEEP_PROPORTIONS = 0x4,
    VIZO_EDIT_KEEP_ORIENTATION = 0x8,
    VIZO_EDIT_LOCKED = 0x10,
    // Each side flag removes the handle of that side and its two corners.
    VIZO_EDIT_NO_LEFT_HANDLES = 0x20,
    VIZO_EDIT_NO_RIGHT_HANDLES = 0x40,
    VIZO_EDIT_NO_TOP_HANDLES = 0x80,
    VIZO_EDIT_NO_BOTTOM_HANDLES = 0x100,
};

// Must be derived from, as OnDraw is pure. The object owns its value objects but not the owner
// window or the parent container. Many virtual methods do nothing or return a neutral result, so a
// derived class overrides just what it supports.
class CVizoBaseVisualObject : public CVizoBaseAccessibleObject {
    DECLARE_DYNAMIC(CVizoBaseVisualObject)
public:
    explicit CVizoBaseVisualObject(CVizoVisualContainer* pContainer = nullptr);
    ~CVizoBaseVisualObject() override;
    // Copying is disabled because m_arData holds owning raw pointers, which two objects would both
    // delete. CopyFrom duplicates the values instead.
    CVizoBaseVisualObject(const CVizoBaseVisualObject&) = delete;
    CVizoBaseVisualObject& operator=(const CVizoBaseVisualObject&) = delete;

    virtual CWnd* SetOwner(CWnd* pWndOwner, BOOL bRedraw = FALSE);
    virtual void SetRect(const CVizoRect& rect, BOOL bRedraw = FALSE);
    // uiAnimationTime has an effect only if GetValueRange returns something other than 0 for the
    // index.
    virtual BOOL SetValue(double value, int nIndex = 0, UINT uiAnimationTime = 0, BOOL bRedraw = FALSE);
    virtual void SetDirty(BOOL bDirty = TRUE, BOOL bRedraw = FALSE);
    virtual BOOL SetEditMode(BOOL bOn = TRUE);
    virtual BOOL SetColorTheme(int nTheme, BOOL bRedraw = FALSE) { return FALSE; }
    virtual int AddColorTheme(int nCopyFrom) { return -1; }
    virtual BOOL RemoveColorTheme(int nTheme) { return TRUE; }
    virtual void SaveColorTheme() {}
    virtual void SetColorThemeCount(int nCount) {}
    // flags: 1 static part, 2 dynamic part, 3 both.
    virtual void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags = 3) = 0;
    virtual void Redraw();
    virtual void RedrawRect(const CVizoRect& rect);
    virtual void PostNotification(UINT nValue = 0);
    virtual void Invalidate();
    virtual void InvalidateRect(const CVizoRect& rect);
    virtual void UpdateOwner();
    virtual void GetMinSize(CVizoSize& size);
    // A class that can be duplicated has to override this; the base result is null.
    virtual CVizoBaseVisualObject* CreateCopy() const { return nullptr; }
    virtual void CopyFrom(const CVizoBaseVisualObject& src);
    virtual BOOL OnMouseDown(int nButton, const CVizoPoint& pt) { return FALSE; }
    virtual void OnMouseUp(int nButton, const CVizoPoint& pt) {}
    virtual BOOL OnMouseDblClick(int nButton, const CVizoPoint& pt) { return FALSE; }
    virtual void OnMouseMove(const CVizoPoint& pt) {}
    virtual void ReservedMouseHook(int) {}
    virtual void OnMouseLeave() {}
    virtual BOOL OnMouseWheel(const CVizoPoint& pt, short zDelta) { return FALSE; }
    virtual BOOL OnSetMouseCursor(const CVizoPoint& pt);
    virtual void OnCancelMode() {}
    virtual BOOL OnGetToolTip(const CVizoPoint& pt, CString& strToolTip, CString& strDescr) { return FALSE; }
    // The default is 0xFFFFFFFF, which no RGB colour equals because the top byte of those is 0.
    virtual COLORREF GetColor(const CVizoPoint& pt, int nKind) { return static_cast<COLORREF>(-1); }
    // UpdateGestureConfig passes a CVizoGestureConfig here, so an override casts the pointer to
    // that type. Returning TRUE applies what was filled in.
    virtual BOOL GetGestureConfig(void* pConfig) { return FALSE; }
    virtual BOOL OnGestureZoom(const CVizoPoint& ptCenter, double dblZoomFactor) { return FALSE; }
    virtual BOOL OnGesturePan(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, CSize& sizeOverPan) { return FALSE; }
    virtual BOOL OnGestureRotate(const CVizoPoint& ptCenter, double dblAngle) { return FALSE; }
    virtual BOOL OnGestureTwoFingerTap(const CVizoPoint& pt) { return FALSE; }
    virtual BOOL OnGesturePressAndTap(const CVizoPoint& pt, long lDelta) { return FALSE; }
    virtual int HitTest(const CVizoPoint& pt) const;
    // Widens the body on each side in HitTest, which makes thin objects easier to hit. The handles
    // are not widened.
    virtual double GetHitTestTolerance() const { return 0.0; }
    virtual BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) { return FALSE; }
    virtual BOOL OnKeyboardUp(UINT nChar, UINT nRepCnt, UINT nFlags) { return FALSE; }
    virtual BOOL IsClickable() const { return FALSE; }
    virtual void OnDrawTrackingRect(CVizoGraphicsManager* pGM, const CVizoBrush& brOutline, const CVizoBrush& brFill);
    // Receives the former ratio; GetScaleRatio already returns the new one.
    virtual void OnScaleRatioChanged(const CVizoSize& sizeScaleRatioOld) {}
    virtual BOOL IsCaptured() const { return FALSE; }
    virtual void OnClickAndHold(UINT nID, const CVizoPoint& pt) {}
    virtual void OnScroll(CVizoVisualScrollBar* pScrollBar, double dblDelta) {}
    // This base class just stores the drawing offset; its own hit testing and redrawing use the
    // scroll offset.
    virtual void SetDrawOffset(const CVizoPoint& pt) { m_ptDrawOffset = pt; }
    virtual void ResetDrawOffset() { m_ptDrawOffset = CVizoPoint(); }
    // Does not repaint. From the next call on, HitTest and Redraw work with the new offset.
    virtual void SetScrollOffset(const CVizoPoint& pt) { m_ptScrollOffset = pt; }
    virtual void ReservedHook() {}
    virtual void StopAnimation() {}
    virtual void OnChangeVisualManager() {}
    virtual void SetEnabled(int nEnabled) { m_nEnabled = nEnabled; }
    virtual BOOL HasTrackingRect() const { return TRUE; }
    // Called for a step of an animation after the data object has stored the value and before the
    // object is repainted.
    virtual void OnAnimationValueChanged(CVizoVisualDataObject* pData) {}
    virtual void OnAnimationFinished(CVizoVisualDataObject* pData) {}
    // Scales the length of an animation in SetValue; 0 means that values change at once.
    virtual double GetValueRange(int nIndex) const { return 0.0; }
    virtual BOOL SetTrackingRect(const CVizoRect& rect);
    // Called from SetRect only when the rectangle has really changed, before the object is marked
    // dirty.
    virtual void OnAfterSetRect(const CVizoRect& rectOld) {}
    virtual void OnRepositionHook(CVizoVisualContainer* pContainer) {}

    int AddData(CVizoVisualDataObject* pData);
    void RemoveAllData();
    double GetValue(int nIndex = 0) const;
    int GetDataCount() const { return static_cast<int>(m_arData.size()); }
    CVizoVisualDataObject* GetData(int nIndex) const;
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& strName) { m_strName = strName; }
    BOOL IsEditMode() const;
    // A square of 8 by 8 centred on the point: 100,50 gives 96,46,104,54. Its size is fixed and
    // does not follow the scale ratio.
    static CVizoRect GetHandleRect(const CVizoPoint& pt) { return CVizoRect(pt.x - 4, pt.y - 4, pt.x + 4, pt.y + 4); }
    void EnableImageCache(BOOL bEnable = TRUE) { m_bCacheImage = bEnable; }
    BOOL IsImageCacheEnabled() const { return m_bCacheImage; }
    // Rectangle and ID belong together and are set in one call; this base class only keeps them
    // for its callers.
    void SetClickAndHoldEvent(const CVizoRect& rect, UINT nID) { m_rectClickAndHold = rect; m_nClickAndHoldID = nID; }
    const CVizoRect& GetClickAndHoldRect() const { return m_rectClickAndHold; }
    UINT GetClickAndHoldID() const { return m_nClickAndHoldID; }
    void SetScaleRatio(const CVizoSize& sizeScaleRatio);
    const CVizoSize& GetScaleRatio() const { return m_sizeScaleRatio; }
    double GetScaleRatioMid() const;
    void UpdateGestureConfig();

    const CVizoRect& GetRect() const { return m_rect; }
    const CVizoRect& GetTrackingRect() const { return m_rectTracking; }
    CWnd* GetOwner() const { return m_pWndOwner; }
    CVizoVisualContainer* GetParentContainer() const { return m_pParentContainer; }
    BOOL IsAutoDestroy() const { return m_bIsAutoDestroy; }
    void SetAutoDestroy(BOOL bAutoDestroy) { m_bIsAutoDestroy = bAutoDestroy; }
    // For objects owned by another object rather than by the container.
    void SetParentContainer(CVizoVisualContainer* pContainer) { m_pParentContainer = pContainer; }
    BOOL IsDirty() const { return m_bIsDirty; }
    BOOL IsSelected() const { return m_bIsSelected; }
    BOOL IsVisible() const { return m_bIsVisible; }
    // Only sets the flag. Showing the change on screen needs a separate redraw.
    void SetVisible(BOOL bVisible) { m_bIsVisible = bVisible; }
    BOOL IsHovered() const { return m_bIsHovered; }
    DWORD GetEditFlags() const { return m_dwEditFlags; }
    void SetEditFlags(DWORD dwFlags) { m_dwEditFlags = dwFlags; }
    BOOL IsInteractive() const { return m_bIsInteractive; }
    void SetInteractive(BOOL b) { m_bIsInteractive = b; }
    int GetEnabled() const { return m_nEnabled; }
    int GetID() const { return m_nID; }
    void SetID(int nID) { m_nID = nID; }
    // Switches Redraw off, for example during a series of changes. Allowing it again does not
    // repaint by itself, so the caller has to do that.
    void AllowRedraw(BOOL bAllow) { m_bIsRedrawAllowed = bAllow; }
    const CVizoPoint& GetScrollOffset() const { return m_ptScrollOffset; }
    const CVizoPoint& GetDrawOffset() const { return m_ptDrawOffset; }
    // Hit code -> handle square, in tracking order.
    const std::map<UINT, CVizoRect>& GetHandles() const { return m_mapHandles; }
    int GetColorTheme() const { return m_nColorTheme; }
    int GetAnimationType() const { return m_nAnimationType; }

    // Accessibility: the object answers for itself (child id 0).
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    CWnd* GetAccHostWnd() override { return m_pWndOwner; }

protected:
    // Lets the container reach the protected members, such as the parent pointer and the state
    // flags, without public setters.
    friend class CVizoVisualContainer;

    // The rectangle as drawn and hit: moved by minus the scroll offset.
    CVizoRect ScrolledRect(const CVizoRect& rect) const;

    int m_nID = 0;
    int m_nSecondValue = 0;
    CString m_strName;
    BOOL m_bIsVisible = TRUE;
    int m_nReserved1 = 0;
    int m_nReserved2 = 0;
    // Handed to AnimateTo as the kind of animation whenever SetValue animates.
    int m_nAnimationType = 2;
    // Committed rectangle in client coordinates before scrolling. It may be mirrored, with left
    // greater than right.
    CVizoRect m_rect;
    // Rectangle shown while editing. It can differ from m_rect until the edit is applied, and is
    // emptied when the object is deselected.
    CVizoRect m_rectTracking;
    // Not owned. It may be null or have no window handle yet, so it is checked before each use for
    // painting.
    CWnd* m_pWndOwner = nullptr;
    BOOL m_bIsInteractive = FALSE;
    int m_nEnabled = 1;
    // Not owned. It decides whether the object is in edit mode.
    CVizoVisualContainer* m_pParentContainer = nullptr;
    BOOL m_bIsAutoDestroy = TRUE;
    BOOL m_bIsDirty = TRUE;
    BOOL m_bIsRedrawAllowed = TRUE;
    BOOL m_bCacheImage = FALSE;
    // Goes together with m_rectTracking and m_mapHandles: SetEditMode fills or clears all three.
    BOOL m_bIsSelected = FALSE;
    DWORD m_dwEditFlags = 0;
    BOOL m_bIsHovered = FALSE;
    int m_nColorTheme = -1;
    // Starts at 1.0 for both axes, so that sizes multiplied by it are unchanged until a scale is
    // set.
    CVizoSize m_sizeScaleRatio{1.0, 1.0};
    UINT m_nClickAndHoldID = 0;
    CVizoRect m_rectClickAndHold;
    CVizoPoint m_ptScrollOffset;
    CVizoPoint m_ptDrawOffset;
    // Owned, and deleted by RemoveAllData. The position in the vector is the index used by
    // GetValue and SetValue.
    std::vector<CVizoVisualDataObject*> m_arData;
    // Positions are stored without the scroll offset, which is applied when handles are drawn or
    // hit. The map iterates in order of the codes.
    std::map<UINT, CVizoRect> m_mapHandles;
};
