// The host window of one visual container: every operation of the base
// goes to the container, mostly after checking that the point is inside it.
#pragma once

#include "VizoBaseVisualCtrl.h"

// A forward declaration is enough, as only pointers to the container appear in this header.
class CVizoVisualContainer;

// The overrides reach the container through GetVisualContainer and not through m_pContainer,
// because it may not have been made yet and a derived class may supply another.
class CVizoVisualContainerCtrl : public CVizoBaseVisualCtrl {
    DECLARE_DYNCREATE(CVizoVisualContainerCtrl)
public:
    // Leaves both pointers null. Dynamic creation needs a constructor without arguments.
    CVizoVisualContainerCtrl() = default;
    ~CVizoVisualContainerCtrl() override;

    // May return null. An override that returns a container not stored in m_pContainer must also
    // take care of deleting it, since the destructor deletes only m_pContainer.
    virtual CVizoVisualContainer* GetVisualContainer();
    // The container is made from this class on first need.
    void SetContainerRuntimeClass(CRuntimeClass* pClass) { m_pContainerRTC = pClass; }

    void OnInitControl() override;
    void OnAfterInitControl() override;
    void OnDestroyControl() override;
    void OnEnableControl(BOOL bEnable) override;
    CVizoRect GetVisualRect() override;
    void SetVisualRect(const CVizoRect& rect, BOOL bRedraw = FALSE) override;
    BOOL IsVisualDirty() override;
    void SetVisualDirty(BOOL bDirty = TRUE) override;
    void OnDrawVisual(CVizoGraphicsManager* pGM, const CVizoRect& rectClip) override;
    // The visible view (scrolled as it stands) / the whole content.
    BOOL CopyToClipboard() override;
    BOOL ExportToFile(const CString& strPath) override;
    // These two are new virtuals of this class, not overrides, so they can't be called through a
    // base pointer.
    virtual BOOL CopyContentToClipboard();
    virtual BOOL ExportContentToFile(const CString& strPath);
    BOOL OnGesturePan(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, CSize& sizeOverPan) override;
    BOOL OnGestureZoom(const CVizoPoint& ptCenter, double dblZoomFactor) override;
    BOOL OnGestureRotate(const CVizoPoint& ptCenter, double dblAngle) override;
    BOOL OnGestureTwoFingerTap(const CVizoPoint& pt) override;
    BOOL OnGesturePressAndTap(const CVizoPoint& pt, long lDelta) override;
    BOOL GetGestureConfig(void* pConfig) override;
    BOOL OnGetToolTip(const CVizoPoint& pt, CString& strToolTip, CString& strDescr) override;
    // Gives a colour with all bits set when the point is outside the container.
    COLORREF GetToolTipColor(const CVizoPoint& pt, int nKind) override;
    BOOL OnMouseDown(int nButton, const CVizoPoint& pt) override;
    // Unlike a press, a release or a move is passed on from outside the container while the mouse
    // is captured.
    void OnMouseUp(int nButton, const CVizoPoint& pt) override;
    BOOL OnMouseDblClick(int nButton, const CVizoPoint& pt) override;
    void OnMouseMove(const CVizoPoint& pt) override;
    void OnMouseLeave() override;
    BOOL OnMouseWheel(const CVizoPoint& pt, short zDelta) override;
    void OnCancelMode() override;
    BOOL OnSetCursor(const CVizoPoint& pt) override;
    UINT GetClickAndHoldID() override;
    CVizoRect GetClickAndHoldRect() override;
    void OnClickAndHoldEvent(UINT nID, const CVizoPoint& pt) override;
    BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL OnKeyboardUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL WantsReturnKey() override { return FALSE; }
    void GetNonClientMargins(CRect& rectMargins) override;
    void OnDrawNonClient(CVizoGraphicsManager* pGM, const CVizoRect& rectWindow) override;
    BOOL OnNcMouseDown(int nButton, const CVizoPoint& pt) override;
    void OnNcMouseUp(int nButton, const CVizoPoint& pt) override;
    void OnNcMouseMove(const CPoint& ptScreen) override;
    void OnChangeVisualManager() override;
    CObject* GetVisualObject() override;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A hosted child window's background: the container's fill.
    BOOL OnEraseChildBackground(HDC hdc, HWND hChild);
    // TRUE guarantees a container as well as a point inside it.
    BOOL InContainer(const CVizoPoint& pt);

    // Null means a plain CVizoVisualContainer. It is read only while there is no container, so it
    // has to be set before the first GetVisualContainer call.
    CRuntimeClass* m_pContainerRTC = nullptr;
    // Owned by this window, and null until first needed.
    CVizoVisualContainer* m_pContainer = nullptr;
};
