/*
 * Turns the mouse and paint messages of an up-down control into hot, pressed and disabled states
 * for its two halves and has the active visual manager draw them. WindowProc hit-tests the pointer
 * through HalfFromPoint and keeps the result in four flags, which GetStateBits packs into a bit
 * mask when OnDraw runs. Presses, releases and moves still go on to the platform control, which
 * does the stepping. Without visual-manager style, everything except the two registered style
 * messages passes straight to the platform control.
 */
#include "VizoSpinButtonCtrl.h"

#include "DC.h"
#include "VizoDrawManager.h"
#include "VizoEdit.h"
#include "VizoGlobalData.h"
#include "VizoMemDC.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"
#include "WinControls.h"

IMPLEMENT_DYNAMIC(CVizoSpinButtonCtrl, CSpinButtonCtrl)

CVizoSpinButtonCtrl::CVizoSpinButtonCtrl() : m_bVisualManagerStyle(VIZOGetGlobalData().m_bDefaultVisualManagerStyle)
{
}

CVizoSpinButtonCtrl::~CVizoSpinButtonCtrl() = default;

// With UDS_HORZ the first half is the right one: a client 30 wide splits at 15, so half 0 covers
// columns 15-29 and half 1 columns 0-14. Both rectangles share the split coordinate, but PtInRect
// leaves out the right and bottom edges, so a point on the split belongs to one half only.
CRect CVizoSpinButtonCtrl::HalfRect(int nHalf) const
{
    CRect rect;
    GetClientRect(rect);
    // Split at the integer mean: client rows 0-20 give 0-9 and 10-20.
    if (GetStyle() & UDS_HORZ) {
        const int mid = (rect.left + rect.right) / 2;
        return nHalf == 0 ? CRect(mid, rect.top, rect.right, rect.bottom) : CRect(rect.left, rect.top, mid, rect.bottom);
    }
    const int mid = (rect.top + rect.bottom) / 2;
    return nHalf == 0 ? CRect(rect.left, rect.top, rect.right, mid) : CRect(rect.left, mid, rect.right, rect.bottom);
}

int CVizoSpinButtonCtrl::HalfFromPoint(CPoint pt) const
{
    for (int i = 0; i < 2; ++i)
        if (HalfRect(i).PtInRect(pt))
            return i;
    return -1;
}

// Pressed and hot are independent, so the upper half held down under the pointer gives 0x1 | 0x4 =
// 0x5. The handle test keeps IsWindowEnabled from being asked before a window exists.
int CVizoSpinButtonCtrl::GetStateBits() const
{
    int n = 0;
    if (m_bIsButtonPressedUp)
        n |= StateFirstPressed;
    if (m_bIsButtonPressedDown)
        n |= StateSecondPressed;
    if (m_bIsButtonHighligtedUp)
        n |= StateFirstHot;
    if (m_bIsButtonHighligtedDown)
        n |= StateSecondHot;
    if (GetSafeHwnd() && !IsWindowEnabled())
        n |= StateDisabled;
    return n;
}

// Drops the flags without repainting. After a release the pointer may still be over a half; the
// next mouse move then sees a changed hot state, sets it again and redraws.
void CVizoSpinButtonCtrl::ClearStates()
{
    m_bIsButtonPressedUp = m_bIsButtonPressedDown = FALSE;
    m_bIsButtonHighligtedUp = m_bIsButtonHighligtedDown = FALSE;
}

void CVizoSpinButtonCtrl::Redraw()
{
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CVizoSpinButtonCtrl::MarkBuddyEdit()
{
    // A toolkit edit buddy draws its frame 2 px short so the buttons sit on it.
    HWND hBuddy = reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY));
    // FromHandlePermanent finds only windows that already have a C++ object, so a plain edit
    // control yields null here and is left alone.
    auto* pEdit = hBuddy ? DYNAMIC_DOWNCAST(CVizoEdit, CWnd::FromHandlePermanent(hBuddy)) : nullptr;
    if (!pEdit || !pEdit->GetSafeHwnd() || pEdit->m_bHasSpinButton)
        return;
    // WM_ERASEBKGND calls this again and again; the flag limits the frame change to the first time
    // for a given buddy.
    pEdit->m_bHasSpinButton = TRUE;
    // SWP_FRAMECHANGED makes the edit recalculate its non-client area although neither its size
    // nor its position changes.
    pEdit->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void CVizoSpinButtonCtrl::OnDraw(CDC* pDC)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rect = rectClient;
    const BOOL bGlass = m_bOnGlass || gd.m_bIsDrawOnGlass;

    // 1. the buddy's frame round the buttons when they sit on it
    HWND hBuddy = reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY));
    if (hBuddy && (m_bOnGlass || gd.m_bIsDrawOnGlass || m_bVisualManagerStyleSet)) {
        CRect rectFrame;
        // Only a spin aligned to its buddy gets the frame. It takes the whole client area, and the
        // buttons move in by 1 px on each side so that the background fill below does not cover
        // it.
        if (GetStyle() & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) {
            rectFrame = rectClient;
            rect.DeflateRect(1, 1);
        }
        // Without an alignment style rectFrame is still empty, and no border is drawn.
        if (!rectFrame.IsRectEmpty() && pVM)
            pVM->OnDrawControlBorder(pDC, rectFrame, this, bGlass);
    }

    // 2. the background
    if (bGlass) {
        CVizoDrawManager(*pDC).DrawRect(rect, m_clrBackground == static_cast<COLORREF>(-1) ? gd.m_clrWindow : m_clrBackground,
                                        static_cast<COLORREF>(-1));
    } else if (m_clrBackground != static_cast<COLORREF>(-1)) {
        // Off glass, an explicit colour wins over the theme's edit brush, and the plain window
        // brush is the last resort.
        pDC->FillSolidRect(rect, m_clrBackground);
    } else if (m_bVisualManagerStyle && m_bDrawEditBackground && pVM) {
        pDC->FillRect(rect, &pVM->GetEditBackgroundBrush(nullptr));
    } else {
        pDC->FillRect(rect, &gd.m_brWindow);
    }
    if (m_bDrawEditBackground)
        gd.DrawParentBackground(this, pDC, rect);

    // 3. the arrows, with the draw-on-glass state as this control has it
    CVizoDrawOnGlass onGlass(bGlass);
    if (pVM)
        pVM->OnDrawSpinButtons(pDC, rect, GetStateBits(), (GetStyle() & UDS_HORZ) != 0, this);
}

LRESULT CVizoSpinButtonCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == VIZOMSG_DOVO_ONSETCONTROLAERO) {
        m_bOnGlass = static_cast<BOOL>(wParam);
        return 0;
    }
    if (message == VIZOMSG_DOVO_ONSETCONTROLVMMODE) {
        m_bVisualManagerStyle = m_bVisualManagerStyleSet = static_cast<BOOL>(wParam);
        return 0;
    }
    // The two style messages are answered above this test, so a control in platform style can
    // still be switched back.
    if (!m_bVisualManagerStyle)
        return CSpinButtonCtrl::WindowProc(message, wParam, lParam);

    switch (message) {
    case WM_PAINT:
        VIZOPaintBuffered(this, [this](CDC* pDC) { OnDraw(pDC); });
        return 0;
    case WM_PRINTCLIENT:
        if (lParam & PRF_CLIENT) {
            CDC dc;
            dc.Attach(reinterpret_cast<HDC>(wParam));
            OnDraw(&dc);
            // The DC belongs to the sender; without the Detach the CDC destructor would delete it.
            dc.Detach();
        }
        return 0;
    case WM_ERASEBKGND:
        MarkBuddyEdit();
        return TRUE;
    case WM_LBUTTONDOWN: {
        // The coordinates are signed. With the mouse captured, a point 5 px left of the client
        // arrives as 0xFFFB, which must become -5 and not 65531.
        const int nHalf = HalfFromPoint(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        // Set before the platform control handles the press, so that a paint it causes already
        // shows the half as pressed.
        m_bIsButtonPressedUp = nHalf == 0;
        m_bIsButtonPressedDown = nHalf == 1;
        return CSpinButtonCtrl::WindowProc(message, wParam, lParam);
    }
    case WM_LBUTTONUP:
        ClearStates();
        return CSpinButtonCtrl::WindowProc(message, wParam, lParam);
    case WM_CANCELMODE: {
        const LRESULT r = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
        ClearStates();
        return r;
    }
    case WM_MOUSEMOVE: {
        const int nHalf = HalfFromPoint(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        const BOOL bHotUp = nHalf == 0, bHotDown = nHalf == 1;
        // Compared before the flags are overwritten, so the control repaints only when the pointer
        // enters, leaves or changes halves.
        const BOOL bChanged = bHotUp != m_bIsButtonHighligtedUp || bHotDown != m_bIsButtonHighligtedDown;
        m_bIsButtonHighligtedUp = bHotUp;
        m_bIsButtonHighligtedDown = bHotDown;
        // Held outside the control, the pressed half stays pressed until the release.
        if ((wParam & MK_LBUTTON) && nHalf >= 0) {
            m_bIsButtonPressedUp = bHotUp;
            m_bIsButtonPressedDown = bHotDown;
        }
        const LRESULT r = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
        if (bChanged)
            Redraw();
        if (!m_bTracked) {
            // A leave request is used up by the WM_MOUSELEAVE it produces; m_bTracked is cleared
            // there, so the next move asks again.
            TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
            ::TrackMouseEvent(&tme);
            m_bTracked = TRUE;
        }
        return r;
    }
    case WM_MOUSELEAVE:
        m_bTracked = FALSE;
        if (m_bIsButtonPressedUp || m_bIsButtonPressedDown || m_bIsButtonHighligtedUp || m_bIsButtonHighligtedDown) {
            // Only the hot flags go; a pressed half keeps its state until the release or
            // WM_CANCELMODE.
            m_bIsButtonHighligtedUp = m_bIsButtonHighligtedDown = FALSE;
            Redraw();
        }
        return 0;
    default:
        return CSpinButtonCtrl::WindowProc(message, wParam, lParam);
    }
}
