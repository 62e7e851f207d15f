// The switch window: a host window with one switch filling its client area.
#pragma once

#include "VizoSwitchImpl.h"
#include "VizoVisualCtrl.h"

class CVizoSwitchCtrl : public CVizoVisualCtrl {
    DECLARE_DYNCREATE(CVizoSwitchCtrl)
public:
    CVizoSwitchCtrl();
    ~CVizoSwitchCtrl() override;

    // Points at a member: valid only as long as this window object lives, and never to be deleted
    // by the caller.
    CVizoSwitchImpl* GetSwitch() { return &m_Switch; }

    void OnInitControl() override;
    void OnEnableControl(BOOL bEnable) override;
    CVizoRect GetVisualRect() override { return m_Switch.GetRect(); }
    void SetVisualRect(const CVizoRect& rect, BOOL bRedraw = FALSE) override { m_Switch.SetRect(rect, bRedraw); }
    // The dirty flag is read from and written to the switch itself, so a SetDirty inside the
    // switch shows here at once.
    BOOL IsVisualDirty() override { return m_Switch.IsDirty(); }
    void SetVisualDirty(BOOL bDirty = TRUE) override { m_Switch.SetDirty(bDirty, FALSE); }
    void OnDrawVisual(CVizoGraphicsManager* pGM, const CVizoRect& rectClip) override;
    BOOL CopyToClipboard() override;
    BOOL ExportToFile(const CString& strPath) override;
    BOOL OnMouseDown(int nButton, const CVizoPoint& pt) override;
    void OnMouseUp(int nButton, const CVizoPoint& pt) override;
    BOOL OnMouseDblClick(int nButton, const CVizoPoint& pt) override;
    void OnMouseMove(const CVizoPoint& pt) override;
    // No hit test, unlike OnMouseMove: the pointer has already left, and the switch still has to
    // hear of it.
    void OnMouseLeave() override { m_Switch.OnMouseLeave(); }
    BOOL OnMouseWheel(const CVizoPoint& pt, short zDelta) override { return FALSE; }
    // Ends a press that is under way without toggling.
    void OnCancelMode() override { m_Switch.OnCancelMode(); }
    BOOL OnSetCursor(const CVizoPoint& pt) override;
    UINT GetClickAndHoldID() override { return m_Switch.GetClickAndHoldID(); }
    CVizoRect GetClickAndHoldRect() override { return m_Switch.GetClickAndHoldRect(); }
    void OnClickAndHoldEvent(UINT nID, const CVizoPoint& pt) override { m_Switch.OnClickAndHold(nID, pt); }
    BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL OnKeyboardUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // The key handler of the switch has no case for Return, so the key is not claimed.
    BOOL WantsReturnKey() override { return FALSE; }
    BOOL OnGetToolTip(const CVizoPoint& pt, CString& strToolTip, CString& strDescr) override;
    void OnChangeVisualManager() override { m_Switch.OnChangeVisualManager(); }
    CObject* GetVisualObject() override { return &m_Switch; }

protected:
    // Held by value, so it is destroyed after the destructor body and before the base window
    // class; the destructor therefore stops its animation first.
    CVizoSwitchImpl m_Switch;
};
