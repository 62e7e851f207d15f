#include "FrameGeometry.h"

#include "WinUser.h"

#include <algorithm>

namespace {

bool Inside(const RECT& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

} // namespace

RECT CFrameGeometry::Insets(DWORD style, DWORD exStyle, bool bMenuBar)
{
    int border = 0;
    if (style & WS_THICKFRAME)
        border = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        border = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        border = GetSystemMetrics(SM_CXBORDER);
    int edge = 0;
    if (exStyle & WS_EX_CLIENTEDGE)
        edge += GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE)
        edge += GetSystemMetrics(SM_CXBORDER);
    RECT r{border + edge, border + edge, border + edge, border + edge};
    if ((style & WS_CAPTION) == WS_CAPTION)
        r.top += GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    if (bMenuBar)
        r.top += GetSystemMetrics(SM_CYMENU);
    return r;
}

FRAME_GEOMETRY CFrameGeometry::Compute(DWORD style, DWORD exStyle, bool bMenuBar, int cx, int cy)
{
    FRAME_GEOMETRY g;
    g.rcWindow = RECT{0, 0, cx, cy};
    RECT outer = Insets(style, exStyle & ~static_cast<DWORD>(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE), false);
    g.nBorder = outer.left;
    g.bSizing = (style & WS_THICKFRAME) != 0 && !(style & WS_MAXIMIZE);
    int y = g.nBorder;
    if ((style & WS_CAPTION) == WS_CAPTION) {
        const bool tool = (exStyle & WS_EX_TOOLWINDOW) != 0;
        const int h = GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION);
        g.rcCaption = RECT{g.nBorder, y, cx - g.nBorder, y + h};
        y += h;
        if (style & WS_SYSMENU) {
            const int bw = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE);
            const int bh = h - 1; // the caption's last line is its border
            int right = g.rcCaption.right;
            g.rcClose = RECT{right - bw, g.rcCaption.top, right, g.rcCaption.top + bh};
            right -= bw;
            if (!tool && (style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX))) {
                g.rcMax = RECT{right - bw, g.rcCaption.top, right, g.rcCaption.top + bh};
                right -= bw;
                g.rcMin = RECT{right - bw, g.rcCaption.top, right, g.rcCaption.top + bh};
            }
            if (!tool && !(exStyle & WS_EX_DLGMODALFRAME))
                g.rcSysMenu = RECT{g.rcCaption.left, g.rcCaption.top, g.rcCaption.left + bh, g.rcCaption.top + bh};
        }
    }
    if (bMenuBar) {
        const int h = GetSystemMetrics(SM_CYMENU);
        g.rcMenuBar = RECT{g.nBorder, y, cx - g.nBorder, y + h};
        y += h;
    }
    int edge = 0;
    if (exStyle & WS_EX_CLIENTEDGE)
        edge += GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE)
        edge += GetSystemMetrics(SM_CXBORDER);
    g.nEdge = edge;
    RECT c{g.nBorder + edge, y + edge, cx - g.nBorder - edge, cy - g.nBorder - edge};
    if (style & WS_VSCROLL) {
        const int w = GetSystemMetrics(SM_CXVSCROLL);
        if (exStyle & WS_EX_LEFTSCROLLBAR) {
            g.rcVScroll = RECT{c.left, c.top, c.left + w, c.bottom};
            c.left += w;
        } else {
            g.rcVScroll = RECT{c.right - w, c.top, c.right, c.bottom};
            c.right -= w;
        }
    }
    if (style & WS_HSCROLL) {
        const int h = GetSystemMetrics(SM_CYHSCROLL);
        g.rcHScroll = RECT{c.left, c.bottom - h, c.right, c.bottom};
        c.bottom -= h;
        if (style & WS_VSCROLL) {
            g.rcVScroll.bottom -= h;
            g.rcSizeBox = RECT{g.rcVScroll.left, c.bottom, g.rcVScroll.right, c.bottom + h};
        }
    }
    c.right = std::max(c.right, c.left);
    c.bottom = std::max(c.bottom, c.top);
    g.rcClient = c;
    return g;
}

int CFrameGeometry::HitTest(const FRAME_GEOMETRY& g, DWORD style, int x, int y)
{
    if (!Inside(g.rcWindow, x, y))
        return HTNOWHERE;
    if (Inside(g.rcClient, x, y))
        return HTCLIENT;
    const int cx = g.rcWindow.right, cy = g.rcWindow.bottom;
    if (g.nBorder > 0 && (x < g.nBorder || y < g.nBorder || x >= cx - g.nBorder || y >= cy - g.nBorder)) {
        if (!g.bSizing)
            return HTBORDER;
        // Corners reach along each edge as far as a small caption button.
        const int grip = GetSystemMetrics(SM_CXSMICON);
        const bool left = x < g.nBorder, right = x >= cx - g.nBorder;
        const bool topEdge = y < g.nBorder, bottom = y >= cy - g.nBorder;
        if (left || right) {
            if (y < grip)
                return left ? HTTOPLEFT : HTTOPRIGHT;
            if (y >= cy - grip)
                return left ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
            return left ? HTLEFT : HTRIGHT;
        }
        if (topEdge || bottom) {
            if (x < grip)
                return topEdge ? HTTOPLEFT : HTBOTTOMLEFT;
            if (x >= cx - grip)
                return topEdge ? HTTOPRIGHT : HTBOTTOMRIGHT;
            return topEdge ? HTTOP : HTBOTTOM;
        }
    }
    if (Inside(g.rcCaption, x, y)) {
        if (Inside(g.rcClose, x, y))
            return HTCLOSE;
        if (Inside(g.rcMax, x, y))
            return (style & WS_MAXIMIZEBOX) ? HTMAXBUTTON : HTCAPTION;
        if (Inside(g.rcMin, x, y))
            return (style & WS_MINIMIZEBOX) ? HTMINBUTTON : HTCAPTION;
        if (Inside(g.rcSysMenu, x, y))
            return HTSYSMENU;
        return HTCAPTION;
    }
    if (Inside(g.rcMenuBar, x, y))
        return HTMENU;
    if (Inside(g.rcVScroll, x, y))
        return HTVSCROLL;
    if (Inside(g.rcHScroll, x, y))
        return HTHSCROLL;
    if (Inside(g.rcSizeBox, x, y))
        return g.bSizing ? HTBOTTOMRIGHT : HTSIZE;
    return HTBORDER;
}
