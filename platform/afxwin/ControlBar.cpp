/*
 * Lays out, paints and updates a bar docked along a frame's edge. Bars are sent WM_SIZEPARENT with
 * a shared AFX_SIZEPARENTPARAMS; OnSizeParent asks CalcDynamicLayout for a size, cuts it from the
 * remaining rectangle and queues the move, so the bar asked first gets the outer place on an edge.
 * m_dwStyle decides the edge, the border lines and the space CalcInsideRect keeps for them. At
 * idle time OnIdleUpdateCmdUI picks a frame and hands it to the derived class's OnUpdateCmdUI.
 */
#include "ControlBar.h"

#include "DC.h"
#include "FrameWnd.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CControlBar::~CControlBar() = default;

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass) {
        AfxDeferRegisterClass(AFX_WNDCONTROLBAR_REG);
        cs.lpszClass = AFX_WNDCONTROLBAR;
    }
    // The bar styles live in m_dwStyle, not in the window style.
    m_dwStyle = static_cast<DWORD>(cs.style) & CBRS_ALL;
    // Left in, the bar bits would be read as window styles: CBRS_GRIPPER has the value of
    // WS_DLGFRAME.
    cs.style &= ~static_cast<LONG>(CBRS_ALL);
    cs.style |= WS_CLIPSIBLINGS;
    return CWnd::PreCreateWindow(cs);
}

void CControlBar::PostNcDestroy()
{
    // Nothing may touch the object after this. Set m_bAutoDelete only on a bar made with new.
    if (m_bAutoDelete)
        delete this;
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    if (m_dwStyle != dwStyle) {
        m_dwStyle = dwStyle;
        Invalidate();
    }
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    return GetParentFrame();
}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

CSize CControlBar::CalcFixedLayout(BOOL, BOOL)
{
    CRect rect;
    // Shrinking an empty rectangle gives negative sides, and their negation is the room the
    // borders take: the default borders with CBRS_TOP give 12 by 3 (6 + 6, and 1 + 1 plus the
    // bottom line).
    CalcInsideRect(rect, TRUE);
    return CSize(-rect.Width(), -rect.Height());
}

CSize CControlBar::CalcDynamicLayout(int, DWORD nMode)
{
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    // Borders on the edges the style names, plus the padding.
    if (m_dwStyle & CBRS_BORDER_LEFT)
        rect.left += 1;
    if (m_dwStyle & CBRS_BORDER_TOP)
        rect.top += 1;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= 1;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= 1;
    if (bHorz) {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        // On a vertical bar the padding turns with it: the defaults put 1 at the left and right
        // and 6 at the top and bottom. The border lines above do not turn.
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

// The result goes back through lParam: the smaller rectangle, the running total and the
// DeferWindowPos handle, which can change with each call and so must be stored again.
LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* lpLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!(GetStyle() & WS_VISIBLE) || !(m_dwStyle & CBRS_ALIGN_ANY))
        return 0;
    // The bar takes what it asks for (at most what is left) from its edge.
    CRect rect(lpLayout->rect);
    const CSize sizeAvail = rect.Size();
    DWORD dwMode = lpLayout->bStretch ? LM_STRETCH : 0;
    dwMode |= (m_dwStyle & CBRS_ORIENT_HORZ) ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;
    CSize size = CalcDynamicLayout(-1, dwMode);
    size.cx = std::min(size.cx, sizeAvail.cx);
    size.cy = std::min(size.cy, sizeAvail.cy);
    if (m_dwStyle & CBRS_ORIENT_HORZ) {
        // Top and bottom bars stack, so their heights add up while the width is that of the
        // widest.
        lpLayout->sizeTotal.cy += size.cy;
        lpLayout->sizeTotal.cx = std::max(lpLayout->sizeTotal.cx, size.cx);
        if (m_dwStyle & CBRS_ALIGN_TOP) {
            lpLayout->rect.top += size.cy;
        } else {
            // With 0 to 300 left, a bottom bar 20 high lies at 280 to 300 and leaves 0 to 280 for
            // the next bar.
            rect.top = rect.bottom - size.cy;
            lpLayout->rect.bottom -= size.cy;
        }
    } else {
        lpLayout->sizeTotal.cx += size.cx;
        lpLayout->sizeTotal.cy = std::max(lpLayout->sizeTotal.cy, size.cy);
        if (m_dwStyle & CBRS_ALIGN_LEFT) {
            lpLayout->rect.left += size.cx;
        } else {
            rect.left = rect.right - size.cx;
            lpLayout->rect.right -= size.cx;
        }
    }
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    // Only a real layout moves the bar; a query just measures.
    if (lpLayout->hDWP)
        lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, m_hWnd, nullptr, rect.left, rect.top, rect.Width(),
                                          rect.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    // The owner when it is a frame, else the frame around the bar.
    CWnd* pOwner = GetOwner();
    CFrameWnd* pTarget = pOwner && pOwner->IsFrameWnd() ? static_cast<CFrameWnd*>(pOwner) : GetParentFrame();
    if (pTarget)
        OnUpdateCmdUI(pTarget, static_cast<BOOL>(wParam));
    return 0;
}

void CControlBar::DoPaint(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    const COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    // Each line is one pixel thick, the amount CalcInsideRect reserves for it.
    if (m_dwStyle & CBRS_BORDER_TOP)
        pDC->FillSolidRect(rc.left, rc.top, rc.Width(), 1, clrHilite);
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, clrShadow);
    if (m_dwStyle & CBRS_BORDER_LEFT)
        pDC->FillSolidRect(rc.left, rc.top, 1, rc.Height(), clrHilite);
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        pDC->FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), clrShadow);
}

void CControlBar::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    // TRUE says the background is done, so DoPaint needs to draw only what lies on it.
    return TRUE;
}
