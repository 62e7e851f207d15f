/*
 * Builds and places a red marker made of two arrows, one over the other, in a single pop-up
 * window. Create sizes the window from the header height and cuts it to the arrows with a window
 * region; Show then moves it, centred on a screen point, without taking the activation. Painting
 * is only a solid fill in OnEraseBkgnd, because the region clips it to the arrows.
 */
#include "VizoHeaderItemDropWnd.h"

#include "VizoGlobalUtils.h"

#include "DC.h"
#include "Rgn.h"

#include <iterator>

BEGIN_MESSAGE_MAP(CVizoHeaderItemDropWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kMarkerColor = RGB(255, 0, 0);

int DropScaled(int n)
{
    return CVizoGlobalUtils::ScaleByDPI(n);
}

} // namespace

BOOL CVizoHeaderItemDropWnd::Create(int nHeaderHeight, CWnd* pOwner)
{
    const int cx = DropScaled(9);
    const int cy = nHeaderHeight + DropScaled(18);
    const LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, lpszClass, L"", WS_POPUP | WS_DISABLED, 0, 0, cx, cy,
                  pOwner ? pOwner->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    // The down arrow above the header, the up arrow below it.
    static const POINT down[] = {{3, 0}, {3, 4}, {0, 4}, {5, 9}, {5, 8}, {9, 4}, {6, 4}, {6, 0}};
    static const POINT up[] = {{3, 9}, {3, 5}, {-1, 5}, {5, -1}, {5, 0}, {9, 5}, {6, 5}, {6, 9}};
    POINT ptDown[std::size(down)], ptUp[std::size(up)];
    // Moves the up arrow below the gap. Unscaled, with a header of 20, the window is 38 high and
    // dy is 29, so that arrow's base lies at 29 + 9 = 38, the window's bottom edge.
    const int dy = DropScaled(9) + nHeaderHeight;
    for (size_t i = 0; i < std::size(down); ++i) {
        ptDown[i] = POINT{DropScaled(down[i].x), DropScaled(down[i].y)};
        ptUp[i] = POINT{DropScaled(up[i].x), DropScaled(up[i].y) + dy};
    }
    CRgn rgnDown, rgnUp, rgn;
    rgnDown.CreatePolygonRgn(ptDown, static_cast<int>(std::size(ptDown)), WINDING);
    rgnUp.CreatePolygonRgn(ptUp, static_cast<int>(std::size(ptUp)), WINDING);
    rgn.CreateRectRgn(0, 0, 0, 0);
    rgn.CombineRgn(&rgnDown, &rgnUp, RGN_OR);
    // The window owns the region from here on.
    SetWindowRgn(static_cast<HRGN>(rgn.Detach()), FALSE);
    return TRUE;
}

void CVizoHeaderItemDropWnd::Show(int x, int y)
{
    CRect rect;
    GetWindowRect(rect);
    SetWindowPos(nullptr, x - rect.Width() / 2, y - rect.Height() / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

BOOL CVizoHeaderItemDropWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    pDC->FillSolidRect(rect, kMarkerColor);
    return TRUE;
}

void CVizoHeaderItemDropWnd::OnPaint()
{
    // Beginning the paint validates the window and triggers the erase that does the drawing.
    CPaintDC dc(this);
}
