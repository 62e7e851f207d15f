// Default non-client behaviour of standard frames: the client rectangle,
// hit testing, the classic 3D frame painted into the back buffer, and the default
// minimum and maximum tracking sizes.
#include "FrameGeometry.h"
#include "MenuPainter.h"
#include "ScrollBarHooks.h"
#include "WindowInternal.h"

#include <algorithm>

namespace ws {

namespace {

bool HasMenuBar(const WND* w)
{
    return w->hMenu && !w->IsChild() && IsMenu(w->hMenu);
}

// A mirrored window's frame is mirrored too: buttons on the left.
FRAME_GEOMETRY FrameOf(const WND* w, const RECT& rcWindow)
{
    const int cx = rcWindow.right - rcWindow.left;
    FRAME_GEOMETRY g = CFrameGeometry::Compute(w->style, w->exStyle, HasMenuBar(w), cx, rcWindow.bottom - rcWindow.top);
    // A bar whose items do not fit in one row grows a row for each line.
    if (HasMenuBar(w) && !(w->style & WS_MINIMIZE)) {
        const int cyBar = MenuBarHeight(const_cast<WND*>(w), g.rcMenuBar.right - g.rcMenuBar.left);
        if (cyBar != g.rcMenuBar.bottom - g.rcMenuBar.top)
            g = CFrameGeometry::Compute(w->style, w->exStyle, true, cx, rcWindow.bottom - rcWindow.top, cyBar);
    }
    if (IsMirrored(w))
        for (RECT* r : {&g.rcClient, &g.rcCaption, &g.rcSysMenu, &g.rcClose, &g.rcMax, &g.rcMin, &g.rcMenuBar, &g.rcVScroll, &g.rcHScroll, &g.rcSizeBox})
            if (!CRegion::IsRectEmpty(*r))
                *r = RECT{cx - r->right, r->top, cx - r->left, r->bottom};
    return g;
}

// Close is grey when the class or the system menu forbids it.
bool CaptionCloseEnabled(const WND* w)
{
    if (w->pClass->wc.style & CS_NOCLOSE)
        return false;
    if (w->hSysMenu && IsMenu(w->hSysMenu)) {
        const UINT state = GetMenuState(w->hSysMenu, SC_CLOSE, MF_BYCOMMAND);
        if (state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)))
            return false;
    }
    return true;
}

} // namespace

LRESULT DefNcCalcSize(WND* w, bool, RECT* pRect)
{
    if (!pRect)
        return 0;
    // A minimised window has no client area.
    if (w->style & WS_MINIMIZE) {
        *pRect = RECT{pRect->left, pRect->top, pRect->left, pRect->top};
        return 0;
    }
    FRAME_GEOMETRY g = FrameOf(w, *pRect);
    const RECT outer = *pRect;
    *pRect = RECT{outer.left + g.rcClient.left, outer.top + g.rcClient.top, outer.left + g.rcClient.right, outer.top + g.rcClient.bottom};
    return 0;
}

LRESULT DefNcHitTest(WND* w, POINT pt)
{
    RECT wr = WindowRectScreen(w);
    FRAME_GEOMETRY g = FrameOf(w, w->rcWindow);
    const int hit = CFrameGeometry::HitTest(g, w->style, pt.x - wr.left, pt.y - wr.top);
    // A minimised window moves by any part but its caption buttons.
    if ((w->style & WS_MINIMIZE) && hit != HTNOWHERE && hit != HTCLOSE && hit != HTMINBUTTON && hit != HTMAXBUTTON && hit != HTSYSMENU)
        return HTCAPTION;
    return hit;
}

// Draws the standard frame of `w` into `buf`, the window's corner at
// `org`, touching only `clip` (buffer coordinates).
void PaintFrame(WND* w, CBackBuffer& buf, POINT org, CRegion clip)
{
    FRAME_GEOMETRY g = FrameOf(w, w->rcWindow);
    CRegion client(RECT{org.x + g.rcClient.left, org.y + g.rcClient.top, org.x + g.rcClient.right, org.y + g.rcClient.bottom});
    clip.Subtract(client);
    if (clip.IsEmpty())
        return;
    auto fill = [&](const RECT& local, COLORREF color) {
        RECT r{local.left + org.x, local.top + org.y, local.right + org.x, local.bottom + org.y};
        CRegion part = clip;
        part.Intersect(r);
        for (const RECT& p : part.Rects())
            buf.Fill(p, CBackBuffer::FromColorRef(color));
    };
    auto frameRect = [&](const RECT& r, int width, COLORREF color) {
        fill(RECT{r.left, r.top, r.right, r.top + width}, color);
        fill(RECT{r.left, r.bottom - width, r.right, r.bottom}, color);
        fill(RECT{r.left, r.top, r.left + width, r.bottom}, color);
        fill(RECT{r.right - width, r.top, r.right, r.bottom}, color);
    };
    const bool active = w->bNcActive;
    const int cx = w->rcWindow.right - w->rcWindow.left, cy = w->rcWindow.bottom - w->rcWindow.top;
    // 1. the outer frame: sizing and dialog frames are a raised edge on the
    //    face colour, a plain border one line of the frame colour
    const bool raised = g.nBorder >= 2 && ((w->style & (WS_THICKFRAME | WS_DLGFRAME)) || (w->exStyle & WS_EX_DLGMODALFRAME));
    if (raised) {
        fill(RECT{0, 0, cx, cy}, GetSysColor(COLOR_3DFACE));
        CClassicLook::Edge(RECT{0, 0, cx, cy}, EDGE_RAISED, fill);
    } else if (g.nBorder > 0) {
        frameRect(RECT{0, 0, cx, cy}, 1, GetSysColor(COLOR_WINDOWFRAME));
        if (g.nBorder > 1)
            fill(RECT{1, 1, cx - 1, cy - 1}, GetSysColor(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER));
    }
    // 2. the client edge, sunken: a static edge is its outer ring alone
    if (g.nEdge > 0) {
        // The edge goes round the scroll bars too: they sit inside it.
        RECT in = g.rcClient;
        for (const RECT* r : {&g.rcVScroll, &g.rcHScroll, &g.rcSizeBox})
            if (!CRegion::IsRectEmpty(*r))
                in = RECT{std::min(in.left, r->left), std::min(in.top, r->top), std::max(in.right, r->right), std::max(in.bottom, r->bottom)};
        RECT e{in.left - g.nEdge, in.top - g.nEdge, in.right + g.nEdge, in.bottom + g.nEdge};
        if (w->exStyle & WS_EX_STATICEDGE)
            e = CClassicLook::Edge(e, BDR_SUNKENOUTER, fill);
        if (w->exStyle & WS_EX_CLIENTEDGE)
            CClassicLook::Edge(e, EDGE_SUNKEN, fill);
    }
    // 3. caption: a left-to-right gradient, its buttons raised 3D buttons
    if (!CRegion::IsRectEmpty(g.rcCaption)) {
        const RECT& c = g.rcCaption;
        const COLORREF from = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        const COLORREF to = GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
        const bool minimized = (w->style & WS_MINIMIZE) != 0;
        const RECT band{c.left, c.top, c.right, minimized ? c.bottom : c.bottom - 1};
        const int span = std::max(1, static_cast<int>(band.right - band.left) - 1);
        for (int x = band.left; x < band.right; ++x) {
            const int t = x - band.left;
            auto mix = [&](int a, int b) { return static_cast<BYTE>(a + (b - a) * t / span); };
            fill(RECT{x, band.top, x + 1, band.bottom},
                 RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)), mix(GetBValue(from), GetBValue(to))));
        }
        if (!minimized)
            fill(RECT{c.left, c.bottom - 1, c.right, c.bottom}, GetSysColor(COLOR_3DFACE));
        const UINT pushed = w->nPressedCaptionHit;
        auto paintButton = [&](const RECT& b, UINT part, bool enabled, int hit) {
            if (!CRegion::IsRectEmpty(b))
                CClassicLook::CaptionButton(b, part | (enabled ? 0u : DFCS_INACTIVE) | (pushed == static_cast<UINT>(hit) ? DFCS_PUSHED : 0u), fill);
        };
        paintButton(g.rcClose, DFCS_CAPTIONCLOSE, CaptionCloseEnabled(w), HTCLOSE);
        paintButton(g.rcMax, (w->style & WS_MAXIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX, (w->style & WS_MAXIMIZEBOX) != 0, HTMAXBUTTON);
        paintButton(g.rcMin, (w->style & WS_MINIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN, (w->style & WS_MINIMIZEBOX) != 0, HTMINBUTTON);
    }
    // 4. menu bar and system scroll bars: plain faces; their contents are drawn by their owners
    if (!CRegion::IsRectEmpty(g.rcMenuBar)) {
        fill(g.rcMenuBar, GetSysColor(COLOR_MENUBAR));
        // Items on rows past a frame too short for them stay hidden.
        const RECT bar = g.rcMenuBar;
        PaintMenuBarBitmaps(w, MenuBarItems(w, bar), [&fill, bar](const RECT& r, COLORREF c) {
            const RECT in = CRegion::IntersectRects(r, bar);
            if (!CRegion::IsRectEmpty(in))
                fill(in, c);
        });
    }
    for (const RECT* r : {&g.rcVScroll, &g.rcHScroll, &g.rcSizeBox})
        if (!CRegion::IsRectEmpty(*r))
            fill(*r, GetSysColor(COLOR_SCROLLBAR));
}

namespace {

// The caption's parts that need the drawing layer: the small icon where the
// system menu opens, and the title between it and the caption buttons.
void PaintCaptionThroughDC(WND* w)
{
    const FRAME_GEOMETRY g = FrameOf(w, w->rcWindow);
    if (CRegion::IsRectEmpty(g.rcCaption))
        return;
    const MENU_PAINTER* painter = PlatformGetMenuPainter();
    const bool bIcon = !CRegion::IsRectEmpty(g.rcSysMenu) && !(w->exStyle & (WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW));
    const std::wstring text = w->strText;
    const bool bText = painter && painter->pfnPaintCaption && !text.empty();
    if (!bIcon && !bText)
        return;
    HDC dc = GetWindowDC(w->hwnd);
    if (!dc)
        return;
    RECT rcText = g.rcCaption;
    rcText.left += 4;
    if (bIcon) {
        const int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
        const RECT& r = g.rcSysMenu;
        DrawSmallIcon(dc, w, r.left + (r.right - r.left - cx) / 2, r.top + (r.bottom - r.top - cy) / 2);
        rcText.left = r.right + 2;
    }
    for (const RECT* b : {&g.rcMin, &g.rcMax, &g.rcClose})
        if (!CRegion::IsRectEmpty(*b))
            rcText.right = std::min(rcText.right, b->left - 2);
    rcText.bottom -= 1; // the line under the caption
    if (bText && rcText.right > rcText.left)
        painter->pfnPaintCaption(dc, text.c_str(), static_cast<int>(text.size()), rcText,
                                 GetSysColor(w->bNcActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    ReleaseDC(w->hwnd, dc);
}

} // namespace

// The scroll bars over the strips the frame left for them.
static void PaintScrollBarsThroughDC(WND* w)
{
    const WINDOW_SCROLLBARS_IMPL* bars = PlatformGetWindowScrollBars();
    if (!bars || !bars->pfnPaint || !(w->style & (WS_HSCROLL | WS_VSCROLL)) || (w->style & WS_MINIMIZE))
        return;
    const HWND h = w->hwnd;
    if (HDC dc = GetWindowDC(h)) {
        bars->pfnPaint(h, dc);
        ReleaseDC(h, dc);
    }
}

void DefNcPaint(WND* w)
{
    WND* top = TopLevelOf(w);
    if (!top || !top->pBuffer || !IsVisibleChain(w))
        return;
    CRegion clip = VisibleRegion(w, true, 0);
    if (clip.IsEmpty())
        return;
    const POINT org = BufferOrigin(w, true);
    // Only the frame is drawn: the client's pixels need not go to the screen again.
    const RECT client = FrameOf(w, w->rcWindow).rcClient;
    CRegion frame = clip;
    frame.Subtract(RECT{org.x + client.left, org.y + client.top, org.x + client.right, org.y + client.bottom});
    const HWND hTop = top->hwnd;
    // The bars, caption and menu bar go over their blank strips before
    // anything reaches the screen, in one present.
    CPresentHold hold;
    CFramePaintScope scope(w, frame);
    PaintFrame(w, *top->pBuffer, org, clip);
    MarkBufferDirty(top, frame);
    PaintScrollBarsThroughDC(w);
    PaintCaptionThroughDC(w);
    const RECT bar = MenuBarRect(w);
    if (!CRegion::IsRectEmpty(bar))
        PaintMenuBarThroughDC(w, MenuBarItems(w, bar));
    if (WND* still = FromHandle(hTop))
        PresentDirty(still);
}

RECT MenuBarRect(WND* w)
{
    if (!HasMenuBar(w) || (w->style & WS_MINIMIZE))
        return RECT{};
    return FrameOf(w, w->rcWindow).rcMenuBar;
}

void GetMinMaxInfo(WND* w, MINMAXINFO* mmi)
{
    RECT work{0, 0, 1024, 768};
    HMONITOR mon = MonitorFromRect(&w->rcWindow, MONITOR_DEFAULTTONEAREST);
    MONITORINFO mi{sizeof(MONITORINFO), {}, {}, 0};
    if (GetMonitorInfoW(mon, &mi))
        work = mi.rcWork;
    RECT in = CFrameGeometry::Insets(w->style, w->exStyle & ~static_cast<DWORD>(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE), false);
    const int border = (w->style & WS_THICKFRAME) ? in.left : 0;
    // A maximised window's sizing border hangs outside the work area.
    mmi->ptReserved = POINT{0, 0};
    mmi->ptMaxPosition = POINT{work.left - border, work.top - border};
    mmi->ptMaxSize = POINT{(work.right - work.left) + 2 * border, (work.bottom - work.top) + 2 * border};
    mmi->ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi->ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
}

} // namespace ws

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle)
{
    if (!rect)
        return FALSE;
    RECT in = CFrameGeometry::Insets(style, exStyle, menu != FALSE);
    rect->left -= in.left;
    rect->top -= in.top;
    rect->right += in.right;
    rect->bottom += in.bottom;
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu)
{
    return AdjustWindowRectEx(rect, style, menu, 0);
}
