// The progress indicator window: a host window whose one indicator fills
// the client area and shows the window's keyboard focus as its own.
#pragma once

#include "VizoBaseVisualCtrl.h"
#include "VizoCircularProgressIndicatorImpl.h"

// Nearly every override is a thin bridge to m_Indicator, so state such as the rectangle and the
// dirty flag lives in the indicator and is not kept twice. Events the indicator has no use for are
// answered with FALSE, 0 or an empty body.
class CVizoCircularProgressIndicatorCtrl : public CVizoBaseVisualCtrl {
    DECLARE_DYNCREATE(CVizoCircularProgressIndicatorCtrl)
public:
    CVizoCircularProgressIndicatorCtrl();
    ~CVizoCircularProgressIndicatorCtrl() override;

    // The indicator is a member of the control: callers must not delete it or keep the pointer
    // after the window object is gone.
    CVizoCircularProgressIndicatorImpl* GetIndicator() { return &m_Indicator; }

    void OnInitControl() override;
    CVizoRect GetVisualRect() override { return m_Indicator.GetRect(); }
    void SetVisualRect(const CVizoRect& rect, BOOL bRedraw = FALSE) override { m_Indicator.SetRect(rect, bRedraw); }
    BOOL IsVisualDirty() override { return m_Indicator.IsDirty(); }
    // Marks only, with the redraw argument fixed to FALSE, so a caller that wants a repaint has to
    // ask for it separately.
    void SetVisualDirty(BOOL bDirty = TRUE) override { m_Indicator.SetDirty(bDirty, FALSE); }
    void OnDrawVisual(CVizoGraphicsManager* pGM, const CVizoRect& rectClip) override;
    BOOL CopyToClipboard() override;
    BOOL ExportToFile(const CString& strPath) override;
    BOOL OnMouseDown(int nButton, const CVizoPoint& pt) override { return m_Indicator.OnMouseDown(nButton, pt); }
    void OnMouseUp(int nButton, const CVizoPoint& pt) override { m_Indicator.OnMouseUp(nButton, pt); }
    BOOL OnMouseDblClick(int nButton, const CVizoPoint& pt) override { return FALSE; }
    void OnMouseMove(const CVizoPoint& pt) override { m_Indicator.OnMouseMove(pt); }
    void OnMouseLeave() override {}
    BOOL OnMouseWheel(const CVizoPoint& pt, short zDelta) override { return FALSE; }
    void OnCancelMode() override { m_Indicator.OnCancelMode(); }
    BOOL OnSetCursor(const CVizoPoint& pt) override { return FALSE; }
    // An ID of 0 goes with the empty rectangle and the empty event handler below: no part of the
    // window repeats while the button is held.
    UINT GetClickAndHoldID() override { return 0; }
    CVizoRect GetClickAndHoldRect() override { return CVizoRect(); }
    void OnClickAndHoldEvent(UINT nID, const CVizoPoint& pt) override {}
    BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        return m_Indicator.OnKeyboardDown(nChar, nRepCnt, nFlags);
    }
    BOOL OnKeyboardUp(UINT nChar, UINT nRepCnt, UINT nFlags) override { return FALSE; }
    BOOL WantsReturnKey() override { return TRUE; }
    void OnChangeVisualManager() override { m_Indicator.OnChangeVisualManager(); }
    CObject* GetVisualObject() override { return &m_Indicator; }

protected:
    // Held by value, so it is built before the control's constructor body runs and destroyed after
    // the destructor body, which can therefore still stop the animation.
    CVizoCircularProgressIndicatorImpl m_Indicator;
};
