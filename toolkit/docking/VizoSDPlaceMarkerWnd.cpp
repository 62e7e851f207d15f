/*
 * Puts up a layered, topmost popup that previews where a dragged object would land, without taking
 * the activation. A Create overload makes the window, hidden if its rectangle is empty; ShowAt and
 * Hide then move, show and hide it during the drag. The window region is rebuilt from the current
 * mode whenever WM_SIZE arrives, so m_nMode has to be set before a resize. m_rectShown and
 * m_bShown record what is on screen and let ShowAt skip steps that change nothing. With
 * auto-delete on, the object frees itself after its window, so a pointer to it is dead once
 * DestroyWindow returns.
 */
#include "VizoSDPlaceMarkerWnd.h"

#include "VizoGlobalData.h"
#include "VizoTabbedControlBar.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CVizoSDPlaceMarkerWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// Rounds to the nearest pixel: at a scale of 1.25, 10 gives 12.5 and becomes 13.
int PlaceMarkerScaled(int n)
{
    return static_cast<int>(n * VIZOGetDPIScale() + 0.5);
}

// The tab shape on a rectangle: the body without the tab strip, plus one
// tab cut from the strip.
HRGN PlaceMarkerTabShape(CRect rect, int nTabOffset, int nTabWidth, int nRightLimit)
{
    const int nStrip = std::max(VIZOGetGlobalData().m_nTextHeightHorz, 1);
    const BOOL bTop = CVizoTabbedControlBar::m_bTabsAlwaysTop;
    CRect rectBody = rect;
    CRect rectTab = rect;
    if (bTop) {
        // The clamp keeps the body from turning inside out when the rectangle is shorter than the
        // strip; the body is then empty and the tab takes the full height.
        rectBody.top = std::min(rect.top + nStrip, rect.bottom);
        rectTab.bottom = rectBody.top;
    } else {
        rectBody.bottom = std::max(rect.bottom - nStrip, rect.top);
        rectTab.top = rectBody.bottom;
    }
    // With a rectangle of 0,0 to 200,100, a top strip of 20, offset 10, width 40 and limit 192,
    // the body is 0,20 to 200,100 and the tab 10,0 to 50,20.
    rectTab.left = rect.left + nTabOffset;
    rectTab.right = std::min(rectTab.left + nTabWidth, nRightLimit);
    HRGN hrgn = ::CreateRectRgnIndirect(&rectBody);
    // In a narrow rectangle the limit can lie left of the tab; the shape is then the body alone.
    if (rectTab.right > rectTab.left && rectTab.bottom > rectTab.top) {
        HRGN hrgnTab = ::CreateRectRgnIndirect(&rectTab);
        ::CombineRgn(hrgn, hrgn, hrgnTab, RGN_OR);
        ::DeleteObject(hrgnTab);
    }
    return hrgn;
}

LPCTSTR PlaceMarkerClassName()
{
    // Registered once: no cursor, brush or icon.
    static const CString s_strClass = AfxRegisterWndClass(CS_OWNDC | CS_SAVEBITS, nullptr, nullptr, nullptr);
    return s_strClass;
}

} // namespace

CVizoSDPlaceMarkerWnd::CVizoSDPlaceMarkerWnd(int nMode, COLORREF clr, BYTE nOpacity)
    : m_nMode(nMode), m_nOpacity(nOpacity)
{
    COLORREF clrFill = clr == 0xFF000000 ? ::GetSysColor(COLOR_BTNSHADOW) : clr;
    if (nOpacity != 255) {
        // Lighter, so that the colour under the translucent marker does not
        // darken it too much.
        auto light = [](BYTE c) { return static_cast<BYTE>(std::min(255, c * 105 / 100)); };
        // Each channel grows by 5 percent and stops at 255: 160 becomes 168, while 250 would give
        // 262 and is cut to 255.
        clrFill = RGB(light(GetRValue(clrFill)), light(GetGValue(clrFill)), light(GetBValue(clrFill)));
    }
    m_clrFill = clrFill;
}

CVizoSDPlaceMarkerWnd::~CVizoSDPlaceMarkerWnd()
{
    // DestroyWindow ends in PostNcDestroy, which would delete the object a second time if the flag
    // were still set.
    m_bAutoDelete = FALSE;
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CVizoSDPlaceMarkerWnd::Create(CRect rect, CWnd* pWndOwner, BOOL bAutoDelete)
{
    if (GetSafeHwnd() != nullptr)
        return FALSE;
    m_bAutoDelete = bAutoDelete;
    CWnd* pParent = pWndOwner != nullptr ? pWndOwner : AfxGetMainWnd();
    rect.NormalizeRect();
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_LAYERED, PlaceMarkerClassName(), L"",
                  static_cast<DWORD>(WS_POPUP) | 0x100u, rect.left, rect.top, rect.Width(), rect.Height(),
                  pParent != nullptr ? pParent->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    m_hWndOwner = pParent != nullptr ? pParent->GetSafeHwnd() : nullptr;
    ::SetLayeredWindowAttributes(m_hWnd, 0, m_nOpacity, LWA_ALPHA);
    if (!rect.IsRectEmpty()) {
        m_rectShown = rect;
        // The region is set before the window is shown, so that a frame or tab does not first
        // appear as a full rectangle.
        ApplyShape();
        ShowWindow(SW_SHOWNOACTIVATE);
        m_bShown = TRUE;
    } else {
        ReserveSurface(pParent);
    }
    return TRUE;
}

void CVizoSDPlaceMarkerWnd::ReserveSurface(CWnd* pOwner)
{
    // A drag step must not wait for memory: the hidden marker grows once
    // here to a large place over its owner and shrinks again, and the
    // window system keeps the pixels of a surface of up to about a million
    // pixels when it shrinks. A place then only sizes the surface it has.
    constexpr int kReservePixels = 800 * 1000;
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
        return;
    CRect rectOwner;
    pOwner->GetWindowRect(&rectOwner);
    const int cx = std::min(rectOwner.Width(), kReservePixels);
    if (cx <= 0 || rectOwner.Height() <= 0)
        return;
    // The height takes what the pixel budget leaves: an owner of 1600 x 900 reserves 1600 x 500,
    // one of 1000 x 600 its full size.
    const int cy = std::min(rectOwner.Height(), kReservePixels / cx);
    const UINT nFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, cx, cy, nFlags);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, nFlags);
}

BOOL CVizoSDPlaceMarkerWnd::Create(CWnd* pWndOwner)
{
    return Create(CRect(), pWndOwner, FALSE);
}

BOOL CVizoSDPlaceMarkerWnd::Create(CWnd* pWndOwner, COLORREF clrFill, BYTE nTransparency)
{
    // Set before the window exists, because Create passes the opacity to the layered window.
    // Unlike in the constructor, the colour is taken as given, without lightening.
    m_clrFill = clrFill;
    m_nOpacity = nTransparency;
    return Create(CRect(), pWndOwner, FALSE);
}

void CVizoSDPlaceMarkerWnd::ShowAt(CRect rect, int nMode)
{
    if (GetSafeHwnd() == nullptr)
        return;
    rect.NormalizeRect();
    if (nMode == m_nMode && rect == m_rectShown && m_bShown)
        return;
    // Stored before the resize: the WM_SIZE it sends runs ApplyShape, which reads the mode.
    m_nMode = nMode;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_rectShown = rect;
    m_bShown = TRUE;
}

void CVizoSDPlaceMarkerWnd::Hide()
{
    if (GetSafeHwnd() != nullptr && IsWindowVisible()) {
        ShowWindow(SW_HIDE);
        // The windows that lay under the marker repaint at once instead of waiting for their next
        // idle WM_PAINT.
        HWND hOwner = m_hWndOwner != nullptr ? m_hWndOwner : ::GetParent(m_hWnd);
        if (hOwner != nullptr && ::IsWindow(hOwner))
            ::UpdateWindow(hOwner);
        if (m_hWndMiniFrame != nullptr && ::IsWindow(m_hWndMiniFrame))
            ::UpdateWindow(m_hWndMiniFrame);
    }
    m_rectShown.SetRectEmpty();
    m_bShown = FALSE;
}

HRGN CVizoSDPlaceMarkerWnd::CreateShape(int nMode, CRect rectClient)
{
    const int t = PlaceMarkerScaled(4);
    switch (nMode) {
    case modeFrame: {
        HRGN hrgn = ::CreateRectRgnIndirect(&rectClient);
        CRect rectInner = rectClient;
        rectInner.DeflateRect(t, t);
        // A rectangle too small for a hole stays filled.
        if (rectInner.Width() > 0 && rectInner.Height() > 0) {
            HRGN hrgnInner = ::CreateRectRgnIndirect(&rectInner);
            ::CombineRgn(hrgn, hrgn, hrgnInner, RGN_DIFF);
            ::DeleteObject(hrgnInner);
        }
        return hrgn;
    }
    case modeTab:
    case modeTabFrame: {
        const int nOffset = PlaceMarkerScaled(10);
        const int nWidth = PlaceMarkerScaled(40);
        HRGN hrgn = PlaceMarkerTabShape(rectClient, nOffset, nWidth, rectClient.right - t - 4);
        if (nMode == modeTab)
            return hrgn;
        // The outline: the same shape built t further in (the strip keeps
        // its height), exclusive or.
        CRect rectInner = rectClient;
        // At scale 1, t is 4: a 200 x 100 client with a top strip of 20 has its outer tab at 10 to
        // 50 and its inner one at 14 to 46. The inner tab runs down to y 24, where the inner body
        // starts, so no line separates tab and body.
        rectInner.DeflateRect(t, t);
        HRGN hrgnInner = PlaceMarkerTabShape(rectInner, nOffset, nWidth - 2 * t, rectClient.right - t - 4);
        ::CombineRgn(hrgn, hrgn, hrgnInner, RGN_XOR);
        ::DeleteObject(hrgnInner);
        return hrgn;
    }
    // modeRect ends here; a null region makes SetWindowRgn drop an earlier shape.
    default:
        return nullptr;
    }
}

void CVizoSDPlaceMarkerWnd::ApplyShape()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    HRGN hrgn = CreateShape(m_nMode, rectClient);
    ::SetWindowRgn(m_hWnd, hrgn, TRUE); // the window owns the region
}

void CVizoSDPlaceMarkerWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    ApplyShape();
}

BOOL CVizoSDPlaceMarkerWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    // OnPaint fills the whole client area, so erasing first would only flicker.
    return TRUE;
}

void CVizoSDPlaceMarkerWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    dc.FillSolidRect(&rect, m_clrFill == static_cast<COLORREF>(-1) ? ::GetSysColor(COLOR_HIGHLIGHT) : m_clrFill);
}

void CVizoSDPlaceMarkerWnd::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    // The last step, since no member may be touched after it.
    if (m_bAutoDelete)
        delete this;
}
