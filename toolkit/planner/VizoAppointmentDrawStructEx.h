// A view piece: besides the rectangle, what the painter leaves for the
// tooltips and the in-place editor.
#pragma once

#include "VizoAppointmentDrawStruct.h"

// CVizoAppointmentDSExMap creates these for its pieces, and OnDraw puts one on the stack for an
// appointment kept as a single rectangle.
class CVizoAppointmentDrawStructEx : public CVizoAppointmentDrawStruct {
public:
    // Virtual dispatch in a constructor stops at this class; the qualified name makes that plain.
    CVizoAppointmentDrawStructEx() { CVizoAppointmentDrawStructEx::Reset(); }
    void Reset() override
    {
        CVizoAppointmentDrawStruct::Reset();
        m_bToolTipNeeded = FALSE;
        // An empty rectangle contains no point, so a new piece takes no edit clicks until
        // SetEditHitTestRect is called.
        m_rectEdit.SetRectEmpty();
        m_rectEditHitTest.SetRectEmpty();
    }

    void SetToolTipNeeded(BOOL bNeeded) { m_bToolTipNeeded = bNeeded; }
    BOOL IsToolTipNeeded() const { return m_bToolTipNeeded; }
    void SetEditRect(const CRect& rect) { m_rectEdit = rect; }
    const CRect& GetEditRect() const { return m_rectEdit; }
    void SetEditHitTestRect(const CRect& rect) { m_rectEditHitTest = rect; }
    const CRect& GetEditHitTestRect() const { return m_rectEditHitTest; }

protected:
    BOOL m_bToolTipNeeded = FALSE;
    CRect m_rectEdit;
    CRect m_rectEditHitTest;
};
