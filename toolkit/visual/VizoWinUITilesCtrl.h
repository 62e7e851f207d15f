// The tiles window: a host window with one tiles view filling its client
// area.
#pragma once

#include "VizoVisualCtrl.h"
#include "VizoWinUITiles.h"

// Hosts one tiles view in a window by passing the window's drawing, mouse, keyboard, gesture and
// tooltip calls straight to it. Almost no state is kept here: rectangle and dirty flag live in the
// view, so the window and the view cannot disagree about them. The view reaches the window through
// its owner pointer, which is set in OnInitControl and cleared in the destructor.
class CVizoWinUITilesCtrl : public CVizoVisualCtrl {
    DECLARE_DYNCREATE(CVizoWinUITilesCtrl)
public:
    CVizoWinUITilesCtrl() = default;
    ~CVizoWinUITilesCtrl() override;

    // Points into this object: the caller must not delete it or use it after the window object is
    // gone.
    CVizoWinUITiles* GetTiles() { return &m_Tiles; }

    void OnInitControl() override;
    void OnEnableControl(BOOL bEnable) override;
    CVizoRect GetVisualRect() override { return m_Tiles.GetRect(); }
    void SetVisualRect(const CVizoRect& rect, BOOL bRedraw = FALSE) override { m_Tiles.SetRect(rect, bRedraw); }
    BOOL IsVisualDirty() override { return m_Tiles.IsDirty(); }
    // The second argument is FALSE, as in OnEnableControl, where the view is likewise only marked.
    void SetVisualDirty(BOOL bDirty = TRUE) override { m_Tiles.SetDirty(bDirty, FALSE); }
    // Leaves out the flags, so the view draws with its default of 3.
    void OnDrawVisual(CVizoGraphicsManager* pGM, const CVizoRect& rectClip) override { m_Tiles.OnDraw(pGM, rectClip); }
    BOOL CopyToClipboard() override;
    BOOL ExportToFile(const CString& strPath) override;
    BOOL OnMouseDown(int nButton, const CVizoPoint& pt) override { return m_Tiles.OnMouseDown(nButton, pt); }
    void OnMouseUp(int nButton, const CVizoPoint& pt) override { m_Tiles.OnMouseUp(nButton, pt); }
    BOOL OnMouseDblClick(int nButton, const CVizoPoint& pt) override { return m_Tiles.OnMouseDblClick(nButton, pt); }
    void OnMouseMove(const CVizoPoint& pt) override { m_Tiles.OnMouseMove(pt); }
    void OnMouseLeave() override { m_Tiles.OnMouseLeave(); }
    BOOL OnMouseWheel(const CVizoPoint& pt, short zDelta) override { return m_Tiles.OnMouseWheel(pt, zDelta); }
    void OnCancelMode() override { m_Tiles.OnCancelMode(); }
    BOOL OnSetCursor(const CVizoPoint& pt) override { return m_Tiles.OnSetMouseCursor(pt); }
    UINT GetClickAndHoldID() override { return m_Tiles.GetClickAndHoldID(); }
    CVizoRect GetClickAndHoldRect() override { return m_Tiles.GetClickAndHoldRect(); }
    void OnClickAndHoldEvent(UINT nID, const CVizoPoint& pt) override { m_Tiles.OnClickAndHold(nID, pt); }
    BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        return m_Tiles.OnKeyboardDown(nChar, nRepCnt, nFlags);
    }
    BOOL OnKeyboardUp(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        return m_Tiles.OnKeyboardUp(nChar, nRepCnt, nFlags);
    }
    // Return is still acted on when it arrives at OnKeyboardDown, where the view clicks the
    // focused item.
    BOOL WantsReturnKey() override { return FALSE; }
    BOOL GetGestureConfig(void* pConfig) override { return m_Tiles.GetGestureConfig(pConfig); }
    BOOL OnGesturePan(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, CSize& sizeOverPan) override
    {
        return m_Tiles.OnGesturePan(ptFrom, ptTo, sizeOverPan);
    }
    BOOL OnGetToolTip(const CVizoPoint& pt, CString& strToolTip, CString& strDescr) override
    {
        return m_Tiles.OnGetToolTip(pt, strToolTip, strDescr);
    }
    void OnChangeVisualManager() override { m_Tiles.OnChangeVisualManager(); }
    CObject* GetVisualObject() override { return &m_Tiles; }

protected:
    // Held by value, so it is destroyed after the destructor's body has run; that is why the body
    // can still clear the owner.
    CVizoWinUITiles m_Tiles;
};
