/*
 * Works out a window's frame from its style bits and draws the classic 3D parts. Compute peels the
 * window rectangle from outside in: border, caption with its buttons, menu bar, client edge, then
 * scroll bars, and what remains is the client area. HitTest takes that result and turns a point
 * into an HT* code, so it measures none of the parts again. Insets adds up the same layers without
 * a window size. The drawing half touches no pixels itself: edges, faces and glyphs all reach the
 * caller's fill callback as solid rectangles.
 */
#include "FrameGeometry.h"

#include "WinUser.h"

#include <algorithm>

namespace {

// Right and bottom are exclusive, so a zero-sized rectangle holds no point. HitTest relies on
// this: parts that Compute left unset can be tested without asking first whether they exist.
bool Inside(const RECT& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

} // namespace

// Gives the thickness of each side, not a rectangle in the window. Scroll bars are not counted,
// and a menu bar counts as one row. With a border of 4, a client edge of 2 and a caption of 18,
// left, right and bottom are 6 and top is 24.
RECT CFrameGeometry::Insets(DWORD style, DWORD exStyle, bool bMenuBar)
{
    int border = 0;
    // The order matters: WS_CAPTION contains the WS_DLGFRAME and WS_BORDER bits, so a captioned
    // window without a thick frame takes the dialog border, and the last case is left for
    // WS_BORDER alone.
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
    // WS_CAPTION is two bits, so both must be compared; a plain non-zero test would give a caption
    // to a window that has only WS_BORDER.
    if ((style & WS_CAPTION) == WS_CAPTION)
        r.top += GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    if (bMenuBar)
        r.top += GetSystemMetrics(SM_CYMENU);
    return r;
}

FRAME_GEOMETRY CFrameGeometry::Compute(DWORD style, DWORD exStyle, bool bMenuBar, int cx, int cy, int cyMenuBar)
{
    FRAME_GEOMETRY g;
    g.rcWindow = RECT{0, 0, cx, cy};
    // With the edges masked out, the left inset is the outer border alone. The top inset would not
    // do, as it may include the caption. The edge is added further down, because it lies inside
    // the caption and menu bar.
    RECT outer = Insets(style, exStyle & ~static_cast<DWORD>(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE), false);
    g.nBorder = outer.left;
    // A maximised window keeps the border's width, but its border no longer resizes.
    g.bSizing = (style & WS_THICKFRAME) != 0 && !(style & WS_MAXIMIZE);
    const bool minimized = (style & WS_MINIMIZE) != 0;
    if (minimized) {
        // A minimised window is all caption inside a dialog frame, so that its
        // whole frame fits the small minimised size.
        g.nBorder = (style & (WS_THICKFRAME | WS_DLGFRAME)) ? GetSystemMetrics(SM_CXDLGFRAME) : std::min(g.nBorder, 1);
        g.bSizing = false;
        bMenuBar = false;
        // Clearing bits in the local copies makes the later steps skip these parts, so their
        // rectangles stay empty.
        style &= ~static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL);
        exStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE);
    }
    int y = g.nBorder;
    if ((style & WS_CAPTION) == WS_CAPTION) {
        const bool tool = (exStyle & WS_EX_TOOLWINDOW) != 0;
        // Minimised, the caption fills all the height between the borders: a height of 24 with a
        // border of 3 gives 18.
        const int h = minimized ? std::max(0, cy - 2 * g.nBorder) : GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION);
        g.rcCaption = RECT{g.nBorder, y, cx - g.nBorder, y + h};
        y += h;
        if (style & WS_SYSMENU) {
            // Classic buttons: 2 px in from the caption's top and right end and
            // between Close and the others; Minimize and Maximize touch. A
            // minimised caption has no line under it, so its buttons sit centred.
            const int line = minimized ? 0 : 1;
            // With a caption of 18 and its line of 1, the button is at most 13 high, and the
            // centring below then puts it 2 px under the caption's top.
            const int bh = std::max(0, std::min(GetSystemMetrics(tool ? SM_CYSMSIZE : SM_CYSIZE) - 4, h - line - 4));
            int bw = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE) - 2;
            // Minimised, the buttons are as narrow as the classic ones (a
            // little wider than high) so that the title keeps some room.
            if (minimized)
                bw = std::min(bw, bh + 2);
            const int top = g.rcCaption.top + (h - line - bh) / 2;
            int right = g.rcCaption.right - 2;
            g.rcClose = RECT{right - bw, top, right, top + bh};
            right -= bw + 2;
            // Either style bit reserves both rectangles. HitTest checks the bits and answers
            // HTCAPTION for the button whose own bit is missing.
            if (!tool && (style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX))) {
                g.rcMax = RECT{right - bw, top, right, top + bh};
                right -= bw;
                g.rcMin = RECT{right - bw, top, right, top + bh};
            }
            const int icon = h - line;
            if (!tool && !(exStyle & WS_EX_DLGMODALFRAME))
                g.rcSysMenu = RECT{g.rcCaption.left, g.rcCaption.top, g.rcCaption.left + icon, g.rcCaption.top + icon};
        }
    }
    if (bMenuBar) {
        // The bar takes the height its rows need, up to the bottom border:
        // the client area gives way first, and rows past the frame are hidden.
        const int h = cyMenuBar > 0 ? cyMenuBar : GetSystemMetrics(SM_CYMENU);
        // Limits the bar to the inside of the frame and never lets it end above its own top. With
        // y 22, rows of 40, a window 50 high and a border of 4, it ends at 46 and shows 24 px.
        const int bottom = std::max(y, std::min(y + h, cy - g.nBorder));
        g.rcMenuBar = RECT{g.nBorder, y, cx - g.nBorder, bottom};
        y = bottom;
    }
    int edge = 0;
    if (exStyle & WS_EX_CLIENTEDGE)
        edge += GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE)
        edge += GetSystemMetrics(SM_CXBORDER);
    g.nEdge = edge;
    // May be inverted in a very small window; it is corrected once the scroll bars have been cut
    // off.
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
    // Cut after the vertical bar, so the horizontal bar spans only the width that one left.
    if (style & WS_HSCROLL) {
        const int h = GetSystemMetrics(SM_CYHSCROLL);
        g.rcHScroll = RECT{c.left, c.bottom - h, c.right, c.bottom};
        c.bottom -= h;
        if (style & WS_VSCROLL) {
            // The vertical bar was made at full height before this bar was known. It gives up the
            // bottom strip, and the freed corner becomes the size box.
            g.rcVScroll.bottom -= h;
            g.rcSizeBox = RECT{g.rcVScroll.left, c.bottom, g.rcVScroll.right, c.bottom + h};
        }
    }
    // A window too small for its frame gets an empty client area at its top-left position rather
    // than a negative size.
    c.right = std::max(c.right, c.left);
    c.bottom = std::max(c.bottom, c.top);
    g.rcClient = c;
    return g;
}

// The order of tests decides where parts overlap: the border comes before the caption, and the
// buttons before the caption that contains them.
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
        // With a border of 4 and a grip of 16, the point (2,10) is the top-left corner and (2,50)
        // the left side. The branch below treats (10,2) as the same corner, reached along the top
        // edge.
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
    // What remains, such as the client edge's ring, counts as border.
    return HTBORDER;
}

// ---------------------------------------------------------------- classic look

namespace {

// Caption glyphs at 96 DPI in a common 9 x 9 cell, so that they line up.
const char* const kGlyphClose[] = {
    ".........",
    ".##....##",
    "..##..##.",
    "...####..",
    "....##...",
    "...####..",
    "..##..##.",
    ".##....##",
    ".........",
};
const char* const kGlyphMin[] = {
    ".........", ".........", ".........", ".........", ".........", ".........", ".........", ".######..", ".######..",
};
const char* const kGlyphMax[] = {
    "#########",
    "#########",
    "#.......#",
    "#.......#",
    "#.......#",
    "#.......#",
    "#.......#",
    "#.......#",
    "#########",
};
const char* const kGlyphRestore[] = {
    "..######.",
    "..######.",
    "..#....#.",
    "######.#.",
    "######.#.",
    "#....###.",
    "#....#...",
    "#....#...",
    "######...",
};
const char* const kGlyphHelp[] = {
    "..####...",
    ".##..##..",
    ".....##..",
    "....##...",
    "...##....",
    "...##....",
    ".........",
    "...##....",
    "...##....",
};

} // namespace

// Draws up to two rings, shrinking r by one pixel a side after each, so the second lies inside the
// first. With both rings, a 10 x 10 rectangle at (0,0) returns {2,2,8,8}.
RECT CClassicLook::Edge(const RECT& rc, UINT edge, const FRAME_FILL& fill)
{
    RECT r = rc;
    auto ring = [&](COLORREF tl, COLORREF br) {
        if (r.right - r.left <= 0 || r.bottom - r.top <= 0)
            return;
        // The top and left strips stop one pixel short, which leaves the top-right and bottom-left
        // corners to the bottom and right colour.
        fill(RECT{r.left, r.top, r.right - 1, r.top + 1}, tl);
        fill(RECT{r.left, r.top, r.left + 1, r.bottom - 1}, tl);
        fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, br);
        fill(RECT{r.right - 1, r.top, r.right, r.bottom}, br);
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    };
    if (edge & BDR_OUTER) {
        const bool raised = (edge & BDR_RAISEDOUTER) != 0;
        ring(GetSysColor(raised ? COLOR_3DLIGHT : COLOR_3DSHADOW), GetSysColor(raised ? COLOR_3DDKSHADOW : COLOR_3DHILIGHT));
    }
    if (edge & BDR_INNER) {
        const bool raised = (edge & BDR_RAISEDINNER) != 0;
        ring(GetSysColor(raised ? COLOR_3DHILIGHT : COLOR_3DDKSHADOW), GetSysColor(raised ? COLOR_3DSHADOW : COLOR_3DLIGHT));
    }
    return r;
}

// Only the low byte picks the glyph, so state flags such as DFCS_PUSHED may stay in `part`, as
// CaptionButton leaves them. Any other value draws the close glyph.
void CClassicLook::CaptionGlyph(const RECT& rc, UINT part, COLORREF color, const FRAME_FILL& fill)
{
    const char* const* rows = kGlyphClose;
    switch (part & 0xFF) {
    case DFCS_CAPTIONMIN: rows = kGlyphMin; break;
    case DFCS_CAPTIONMAX: rows = kGlyphMax; break;
    case DFCS_CAPTIONRESTORE: rows = kGlyphRestore; break;
    case DFCS_CAPTIONHELP: rows = kGlyphHelp; break;
    default: break;
    }
    constexpr int kCell = 9;
    // Odd space is split with the extra pixel below and right, as the face's
    // shading is heavier there.
    const int x0 = rc.left + (rc.right - rc.left - kCell) / 2, y0 = rc.top + (rc.bottom - rc.top - kCell) / 2;
    for (int y = 0; y < kCell; ++y) {
        // Runs of ink become one rectangle each.
        for (int x = 0; x < kCell;) {
            if (rows[y][x] != '#') {
                ++x;
                continue;
            }
            // The row "..##..##." becomes two fills, columns 2 to 3 and 6 to 7.
            int end = x;
            while (end < kCell && rows[y][end] == '#')
                ++end;
            RECT run{x0 + x, y0 + y, x0 + end, y0 + y + 1};
            // When rc is smaller than the cell, the centred glyph starts outside it: runs are
            // trimmed at the sides, and rows above or below are dropped whole.
            run.left = std::max(run.left, rc.left);
            run.right = std::min(run.right, rc.right);
            if (run.top >= rc.top && run.bottom <= rc.bottom && run.right > run.left)
                fill(run, color);
            x = end;
        }
    }
}

void CClassicLook::CaptionButton(const RECT& rc, UINT state, const FRAME_FILL& fill)
{
    const bool pushed = (state & DFCS_PUSHED) != 0;
    const RECT face = Edge(rc, pushed ? EDGE_SUNKEN : EDGE_RAISED, fill);
    if (face.right > face.left && face.bottom > face.top)
        fill(face, GetSysColor(COLOR_3DFACE));
    // Pushed, the glyph moves down and right with the face.
    const int shift = pushed ? 1 : 0;
    // The whole rectangle moves, not just the drawing position, so the glyph's clipping moves with
    // it.
    const RECT g{face.left + shift, face.top + shift, face.right + shift, face.bottom + shift};
    if (state & DFCS_INACTIVE) {
        // Embossed: a highlight copy one pixel down and right, the shadow on top.
        CaptionGlyph(RECT{g.left + 1, g.top + 1, g.right + 1, g.bottom + 1}, state, GetSysColor(COLOR_3DHILIGHT), fill);
        CaptionGlyph(g, state, GetSysColor(COLOR_3DSHADOW), fill);
        return;
    }
    CaptionGlyph(g, state, GetSysColor(COLOR_BTNTEXT), fill);
}
