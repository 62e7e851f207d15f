// The toolkit's up-down control: the platform control keeps the buddy,
// range, position and notifications; in visual-manager style the control
// tracks which half is hot or pressed and draws both arrows through the
// active visual manager, with the buddy's border round it when framed.
#pragma once

#include "Afx.h"
#include "SpinButtonCtrl.h"

class CVizoSpinButtonCtrl : public CSpinButtonCtrl {
    DECLARE_DYNAMIC(CVizoSpinButtonCtrl)
public:
    // State bits handed to the visual manager.
    enum {
        StateFirstPressed = 0x1,  // upper half, or the right one with UDS_HORZ
        StateSecondPressed = 0x2,
        StateFirstHot = 0x4,
        StateSecondHot = 0x8,
        StateDisabled = 0x10,
    };

    CVizoSpinButtonCtrl();
    ~CVizoSpinButtonCtrl() override;

    virtual void OnDraw(CDC* pDC);
    // The ribbon's and the tab control's own kinds answer TRUE; there are none yet.
    virtual BOOL IsRibbonSpin() const { return FALSE; }
    virtual BOOL IsTabSpin() const { return FALSE; }

    // What the visual manager reads: the host paints the buttons itself
    // (the theme draws nothing), and the spin belongs to a tab control.
    BOOL IsOwnerDrawButtons() const { return m_bOwnerDrawButtons; }
    BOOL IsTabCtrlSpin() const { return IsTabSpin(); }

    // The state bits OnDraw hands to the visual manager.
    int GetStateBits() const;
    // Which half a client point lies in: 0 the first, 1 the second, -1 neither.
    int HalfFromPoint(CPoint pt) const;

    BOOL m_bOnGlass = FALSE;
    BOOL m_bVisualManagerStyle;
    BOOL m_bIsDateTimeControl = FALSE; // set by a date-time control that owns the spin
    COLORREF m_clrBackground = static_cast<COLORREF>(-1); // -1: the theme's
    BOOL m_bDrawEditBackground = FALSE;
    BOOL m_bIsButtonPressedUp = FALSE; // the first half
    BOOL m_bIsButtonPressedDown = FALSE;
    BOOL m_bIsButtonHighligtedUp = FALSE;
    BOOL m_bIsButtonHighligtedDown = FALSE;
    BOOL m_bTracked = FALSE;
    BOOL m_bVisualManagerStyleSet = FALSE; // as DOVO_ONSETCONTROLVMMODE last set it
    BOOL m_bOwnerDrawButtons = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ClearStates();
    void MarkBuddyEdit();
    void Redraw();
    CRect HalfRect(int nHalf) const;
};
