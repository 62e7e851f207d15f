// Pixel-exact primitives: rectangles without their right and bottom edges,
// lines without their last pixel, binary raster operations, pens and brushes.
#include "GdiTestSupport.h"
#include "WinMetrics.h"
#include "WinUser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Draws with GDI calls on small in-memory canvases and compares the resulting pixels with text
// pictures, single colours or colour counts. A test builds its own canvas, sets the DC state it
// needs, draws, and then mostly reads the bitmap memory directly, so the DC's mapping, clipping
// and layout do not affect what is read. Expected colours are written as 0x00RRGGBB, while GDI
// takes COLORREF values with red in the low byte; Px converts between them. Pens, brushes and
// palettes that a test selects are swapped out of the DC before they are deleted.
constexpr std::uint32_t kBlack = 0x000000;

// Keeps a pen selected for the length of a scope. Members are initialised in declaration order, so
// pen must stay ahead of old, whose initialiser selects it. Declare it after the canvas: locals
// are destroyed in reverse, and the destructor still needs a live DC.
struct SCOPED_PEN {
    HDC dc;
    HPEN pen;
    HGDIOBJ old;
    SCOPED_PEN(HDC d, int style, int width, COLORREF c) : dc(d), pen(CreatePen(style, width, c)), old(SelectObject(d, pen)) {}
    ~SCOPED_PEN()
    {
        // GDI does not delete a pen that is selected into a DC, so the previous one goes back
        // first.
        SelectObject(dc, old);
        DeleteObject(pen);
    }
};

} // namespace

TEST(Drawing, FillRectExcludesRightAndBottom)
{
    CTestCanvas c(6, 5);
    // Left 1 to right 4 covers columns 1, 2 and 3; top 1 to bottom 3 covers rows 1 and 2.
    RECT rc{1, 1, 4, 3};
    FillRect(c.Dc(), &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(c.Picture(kBlack), "......\n"
                                 ".###..\n"
                                 ".###..\n"
                                 "......\n"
                                 "......\n");
}

TEST(Drawing, SystemColourBrushValuesFillWithTheSystemColour)
{
    CTestCanvas c(2, 1);
    RECT rc{0, 0, 2, 1};
    // COLOR_WINDOW + 1 as a brush.
    FillRect(c.Dc(), &rc, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(5 + 1)));
    EXPECT_EQ(c.Rgb(0, 0), Px(GetSysColor(5)));
    // Blackening the canvas first makes sure the next colour read comes from the second brush and
    // is not left over from the first fill.
    c.Fill(0);
    FillRect(c.Dc(), &rc, GetSysColorBrush(COLOR_BTNSHADOW));
    EXPECT_EQ(c.Rgb(1, 0), Px(GetSysColor(COLOR_BTNSHADOW))) << "the window system's system-colour brushes";
}

TEST(Drawing, RectangleOutlineAndInteriorAndTheNullPenRule)
{
    CTestCanvas c(7, 6);
    HGDIOBJ oldBrush = SelectObject(c.Dc(), GetStockObject(GRAY_BRUSH));
    // The box spans columns 1 to 5 and rows 1 to 4. The default black pen takes the outer ring,
    // which leaves columns 2 to 4 of rows 2 and 3 to the grey brush.
    Rectangle(c.Dc(), 1, 1, 6, 5);
    EXPECT_EQ(c.Picture(kBlack), ".......\n"
                                 ".#####.\n"
                                 ".#...#.\n"
                                 ".#...#.\n"
                                 ".#####.\n"
                                 ".......\n");
    EXPECT_EQ(c.Picture(0x808080), ".......\n"
                                   ".......\n"
                                   "..###..\n"
                                   "..###..\n"
                                   ".......\n"
                                   ".......\n");
    // The grey interior of the first rectangle has to go, or it would be matched again in the next
    // picture.
    c.Fill(0xFFFFFF);
    HGDIOBJ oldPen = SelectObject(c.Dc(), GetStockObject(NULL_PEN));
    // With the same coordinates as before, the fill now covers columns 1 to 4 and rows 1 to 3: it
    // takes over the left and top edges the pen had drawn, but not the right and bottom ones.
    Rectangle(c.Dc(), 1, 1, 6, 5);
    // Without a pen the fill is one pixel smaller each way.
    EXPECT_EQ(c.Picture(0x808080), ".......\n"
                                   ".####..\n"
                                   ".####..\n"
                                   ".####..\n"
                                   ".......\n"
                                   ".......\n");
    SelectObject(c.Dc(), oldPen);
    SelectObject(c.Dc(), oldBrush);
}

TEST(Drawing, LinesLeaveOutTheirLastPixel)
{
    // The cases cover a horizontal line, an upward vertical, both diagonals, and a line of zero
    // length. In the last one the only pixel is also the end pixel, so nothing is drawn.
    struct CASE {
        POINT a, b;
        const char* picture;
    } cases[] = {
        {{0, 1}, {4, 1}, ".....\n####.\n.....\n.....\n.....\n"},
        {{1, 4}, {1, 0}, ".....\n.#...\n.#...\n.#...\n.#...\n"},
        {{0, 0}, {4, 4}, "#....\n.#...\n..#..\n...#.\n.....\n"},
        {{4, 0}, {0, 4}, "....#\n...#.\n..#..\n.#...\n.....\n"},
        {{2, 2}, {2, 2}, ".....\n.....\n.....\n.....\n.....\n"},
    };
    for (const CASE& k : cases) {
        CTestCanvas c(5, 5);
        MoveToEx(c.Dc(), k.a.x, k.a.y, nullptr);
        LineTo(c.Dc(), k.b.x, k.b.y);
        EXPECT_EQ(c.Picture(kBlack), k.picture) << k.a.x << "," << k.a.y << " -> " << k.b.x << "," << k.b.y;
        POINT cur{};
        GetCurrentPositionEx(c.Dc(), &cur);
        // The position moves to the end point although that pixel was not painted; a following
        // LineTo would start there and paint it.
        EXPECT_EQ(cur.x, k.b.x);
    }
}

TEST(Drawing, PolylineJointsAreDrawnOnceSoXorStaysExact)
{
    CTestCanvas c(6, 6);
    // R2_NOT inverts the destination and ignores the pen colour, so a pixel visited twice turns
    // white again. That makes a doubly drawn corner show up as a gap in the outline.
    SetROP2(c.Dc(), R2_NOT);
    const POINT pts[] = {{0, 0}, {5, 0}, {5, 5}, {0, 5}, {0, 0}};
    // The path returns to (0,0). That corner is painted as the start of the first segment and left
    // out as the end of the last, so it is inverted exactly once.
    Polyline(c.Dc(), pts, 5);
    EXPECT_EQ(c.Picture(kBlack), "######\n"
                                 "#....#\n"
                                 "#....#\n"
                                 "#....#\n"
                                 "#....#\n"
                                 "######\n");
    Polyline(c.Dc(), pts, 5);
    EXPECT_EQ(c.Count(0xFFFFFF), 36) << "drawing it again restores every pixel";
}

TEST(Drawing, BinaryRasterOperationsOnKnownPenAndDestination)
{
    // Pen 0x00F0F0 (RGB(0xF0,0xF0,0x00) stored as 0xF0F000) against destination 0x3C3C3C.
    const COLORREF pen = RGB(0xF0, 0xF0, 0x00);
    // With p = 0xF0F000 and d = 0x3C3C3C, XOR gives 0xCCCC3C, AND gives 0x303000 and OR gives
    // 0xFCFC3C. Complements are cut to 24 bits because ~ also sets the top byte, which Rgb drops
    // from the pixel it reads.
    const std::uint32_t p = Px(pen), d = 0x3C3C3C;
    const struct {
        int rop;
        std::uint32_t expected;
    } cases[] = {
        {R2_BLACK, 0}, {R2_WHITE, 0xFFFFFF}, {R2_COPYPEN, p}, {R2_NOTCOPYPEN, ~p & 0xFFFFFF}, {R2_NOP, d}, {R2_NOT, ~d & 0xFFFFFF},
        {R2_XORPEN, p ^ d}, {R2_NOTXORPEN, ~(p ^ d) & 0xFFFFFF}, {R2_MASKPEN, p & d}, {R2_MERGEPEN, p | d}, {R2_MASKPENNOT, p & ~d & 0xFFFFFF},
        {R2_MERGENOTPEN, (~p | d) & 0xFFFFFF}, {R2_NOTMERGEPEN, ~(p | d) & 0xFFFFFF},
    };
    for (const auto& k : cases) {
        // The canvas starts filled with d, so each operation meets a known destination and no
        // result carries over to the next case.
        CTestCanvas c(3, 1, d);
        SCOPED_PEN sp(c.Dc(), PS_SOLID, 0, pen);
        SetROP2(c.Dc(), k.rop);
        MoveToEx(c.Dc(), 0, 0, nullptr);
        // The line covers pixels 0 and 1. Pixel 2 is the left-out end and must keep the
        // destination colour under every operation in the table.
        LineTo(c.Dc(), 2, 0);
        EXPECT_EQ(c.Rgb(0, 0), k.expected) << "rop " << k.rop;
        EXPECT_EQ(c.Rgb(2, 0), d) << "end pixel untouched, rop " << k.rop;
    }
}

TEST(Drawing, DashedCosmeticPenAndOpaqueGaps)
{
    CTestCanvas c(30, 2);
    SCOPED_PEN sp(c.Dc(), PS_DOT, 0, RGB(0, 0, 0));
    SetBkMode(c.Dc(), TRANSPARENT);
    MoveToEx(c.Dc(), 0, 0, nullptr);
    // The line has 13 pixels, 0 to 12, in dots of three and gaps of three. Pixel 12 therefore
    // begins a third dot, and pixel 13 is the end that is left out.
    LineTo(c.Dc(), 13, 0);
    EXPECT_EQ(c.Picture(kBlack, 0, 0, 14, 1), "###...###...#.\n");
    SetBkMode(c.Dc(), OPAQUE);
    SetBkColor(c.Dc(), RGB(255, 0, 0));
    // The new line starts its pattern afresh: pixels 0 to 2 are pen, 3 to 5 are gap and 6 is pen
    // again. Only the gap is painted in the red background colour.
    MoveToEx(c.Dc(), 0, 1, nullptr);
    LineTo(c.Dc(), 7, 1);
    EXPECT_EQ(c.Picture(0xFF0000, 0, 1, 8, 1), "...###..\n");
}

TEST(Drawing, MonochromePatternBrushTakesTextAndBackgroundColoursAndTheBrushOrigin)
{
    // 8x8 rows alternating 0xAA / 0x55 (a checker), WORD-aligned rows.
    WORD rows[8];
    // A WORD is stored low byte first, so the 8-pixel row is the low byte, with bit 7 as its
    // leftmost pixel. 0xAA therefore starts with a set bit and 0x55 with a clear one.
    for (int i = 0; i < 8; ++i)
        rows[i] = i % 2 ? 0x55 : 0xAA;
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(pattern);
    DeleteObject(pattern); // the brush keeps its own copy
    CTestCanvas c(4, 2);
    SetTextColor(c.Dc(), RGB(255, 0, 0));   // 0 bits
    SetBkColor(c.Dc(), RGB(0, 0, 255));     // 1 bits
    RECT rc{0, 0, 4, 2};
    FillRect(c.Dc(), &rc, brush);
    EXPECT_EQ(c.Rgb(0, 0), 0x0000FFu) << "bit 7 of 0xAA is 1: background colour";
    EXPECT_EQ(c.Rgb(1, 0), 0xFF0000u) << "bit 6 is 0: text colour";
    EXPECT_EQ(c.Rgb(0, 1), 0xFF0000u);
    // With the origin at x = 1, canvas column 1 takes pattern column 0, which is a set bit in row
    // 0. The same pixel was red before the move.
    SetBrushOrgEx(c.Dc(), 1, 0, nullptr);
    FillRect(c.Dc(), &rc, brush);
    EXPECT_EQ(c.Rgb(1, 0), 0x0000FFu) << "the pattern moved one pixel right";
    DeleteObject(brush);
}

TEST(Drawing, HatchBackgroundFollowsTheBackgroundMode)
{
    CTestCanvas c(8, 8, 0x00FF00);
    HBRUSH hatch = CreateHatchBrush(HS_HORIZONTAL, RGB(0, 0, 0));
    RECT rc{0, 0, 8, 8};
    SetBkMode(c.Dc(), TRANSPARENT);
    FillRect(c.Dc(), &rc, hatch);
    // An 8 by 8 area holds one horizontal hatch line of 8 pixels. The other 56 keep the green
    // canvas in transparent mode and take the background colour in opaque mode.
    EXPECT_EQ(c.Count(0x000000), 8);
    EXPECT_EQ(c.Count(0x00FF00), 56);
    SetBkMode(c.Dc(), OPAQUE);
    SetBkColor(c.Dc(), RGB(255, 255, 255));
    FillRect(c.Dc(), &rc, hatch);
    EXPECT_EQ(c.Count(0xFFFFFF), 56);
    DeleteObject(hatch);
}

TEST(Drawing, EllipseStaysInsideItsBoxAndIsSymmetric)
{
    CTestCanvas c(12, 10);
    // The null brush leaves the inside white, so every black pixel belongs to the outline and the
    // scan below measures that alone.
    HGDIOBJ old = SelectObject(c.Dc(), GetStockObject(NULL_BRUSH));
    Ellipse(c.Dc(), 1, 1, 11, 9);
    SelectObject(c.Dc(), old);
    const std::string pic = c.Picture(kBlack);
    // Nothing on row 0, column 0, column 11 or row 9; touches every edge of the box.
    int minX = 99, maxX = -1, minY = 99, maxY = -1;
    // The box covers columns 1 to 10 and rows 1 to 8, so mirrored positions add up to 11 across
    // and 9 down. If nothing were drawn, the starting values 99 and -1 would survive and fail the
    // extent checks.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            if (c.Rgb(x, y) == 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
                EXPECT_EQ(c.Rgb(11 - x, y), 0u) << "mirror of " << x << "," << y << "\n" << pic;
                EXPECT_EQ(c.Rgb(x, 9 - y), 0u) << "mirror of " << x << "," << y << "\n" << pic;
            }
    EXPECT_EQ(minX, 1);
    EXPECT_EQ(maxX, 10);
    EXPECT_EQ(minY, 1);
    EXPECT_EQ(maxY, 8);
    EXPECT_EQ(c.Rgb(5, 4), 0xFFFFFFu) << "hollow";
}

TEST(Drawing, PolygonFillModes)
{
    // A pentagram: the centre is outside with ALTERNATE and inside with WINDING.
    const POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    for (int mode : {ALTERNATE, WINDING}) {
        CTestCanvas c(21, 21);
        // Without a pen, the black pixels can come only from the fill, which is what the mode
        // changes.
        HGDIOBJ oldPen = SelectObject(c.Dc(), GetStockObject(NULL_PEN));
        HGDIOBJ oldBrush = SelectObject(c.Dc(), GetStockObject(BLACK_BRUSH));
        SetPolyFillMode(c.Dc(), mode);
        Polygon(c.Dc(), star, 5);
        // The outline winds twice around the centre. Two is even, so ALTERNATE leaves the centre
        // white; it is not zero, so WINDING fills it. The tips are wound once and are filled in
        // both modes.
        EXPECT_EQ(c.Rgb(10, 10), mode == WINDING ? 0u : 0xFFFFFFu) << mode;
        EXPECT_EQ(c.Rgb(10, 3), 0u) << "a point of the star";
        SelectObject(c.Dc(), oldPen);
        SelectObject(c.Dc(), oldBrush);
    }
}

TEST(Drawing, FocusRectangleInvertsEveryOtherPixelAndErasesItself)
{
    CTestCanvas c(6, 4);
    RECT rc{0, 0, 6, 4};
    // The inverted border pixels are those where x + y is even: (0,0) and (5,1) are, (0,1) is not.
    // Inverting the same set a second time brings back all 24 white pixels.
    DrawFocusRect(c.Dc(), &rc);
    EXPECT_EQ(c.Picture(kBlack), "#.#.#.\n"
                                 ".....#\n"
                                 "#.....\n"
                                 ".#.#.#\n");
    DrawFocusRect(c.Dc(), &rc);
    EXPECT_EQ(c.Count(0xFFFFFF), 24);
}

TEST(Drawing, MapModeAndOriginsMoveAndScaleDrawing)
{
    CTestCanvas c(10, 10);
    SetWindowOrgEx(c.Dc(), -2, -3, nullptr); // logical (0,0) lands on device (2,3)
    RECT rc{0, 0, 2, 1};
    // Logical columns 0 and 1 of row 0 land on device columns 2 and 3 of row 3, so device column 4
    // is the first one past the rectangle.
    FillRect(c.Dc(), &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(c.Rgb(2, 3), 0u);
    EXPECT_EQ(c.Rgb(4, 3), 0xFFFFFFu);
    c.Fill(0xFFFFFF);
    SetWindowOrgEx(c.Dc(), 0, 0, nullptr);
    // The extents count only in a scalable mapping mode; in MM_TEXT the two calls below would be
    // ignored, so the mode has to be set first.
    SetMapMode(c.Dc(), MM_ANISOTROPIC);
    SetWindowExtEx(c.Dc(), 1, 1, nullptr);
    SetViewportExtEx(c.Dc(), 2, 3, nullptr);
    // One logical unit is now 2 pixels wide and 3 high, so the 2 by 1 rectangle covers 4 by 3
    // pixels.
    FillRect(c.Dc(), &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(c.Picture(kBlack, 0, 0, 5, 4), "####.\n"
                                             "####.\n"
                                             "####.\n"
                                             ".....\n");
    POINT pt{1, 1};
    LPtoDP(c.Dc(), &pt, 1);
    EXPECT_EQ(pt.x, 2);
    EXPECT_EQ(pt.y, 3);
    DPtoLP(c.Dc(), &pt, 1);
    EXPECT_EQ(pt.x, 1);
}

TEST(Drawing, DrawEdgeSunkenUsesShadowsTopLeftAndAdjusts)
{
    CTestCanvas c(6, 6);
    RECT rc{0, 0, 6, 6};
    // A sunken edge is two rings, each one pixel wide. The outer is shadow at the top left and
    // highlight at the bottom right, the inner dark shadow and light. BF_ADJUST then shrinks rc
    // past both, so left goes from 0 to 2 and bottom from 6 to 4.
    DrawEdge(c.Dc(), &rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    EXPECT_EQ(c.Rgb(0, 0), Px(GetSysColor(COLOR_3DSHADOW)));
    EXPECT_EQ(c.Rgb(5, 5), Px(GetSysColor(COLOR_3DHILIGHT)));
    EXPECT_EQ(c.Rgb(1, 1), Px(GetSysColor(COLOR_3DDKSHADOW)));
    EXPECT_EQ(c.Rgb(4, 4), Px(GetSysColor(COLOR_3DLIGHT)));
    EXPECT_EQ(rc.left, 2);
    EXPECT_EQ(rc.bottom, 4);
}

TEST(Drawing, GradientFillInterpolatesAcrossTheRectangle)
{
    CTestCanvas c(5, 1);
    // Vertex colours have 16 bits a channel, so 0xFF00 is full red, 255. The second vertex lies at
    // x = 5, one past the last pixel, so full red is never reached: pixel 4 gets 255 * 4/5 = 204,
    // or 0xCC.
    TRIVERTEX v[2] = {{0, 0, 0, 0, 0, 0}, {5, 1, 0xFF00, 0, 0, 0}};
    GRADIENT_RECT r{0, 1};
    GradientFill(c.Dc(), v, 2, &r, 1, GRADIENT_FILL_RECT_H);
    EXPECT_EQ(c.Rgb(0, 0), 0x000000u);
    EXPECT_EQ(c.Rgb(1, 0), 0x330000u); // 255 * 1/5
    EXPECT_EQ(c.Rgb(4, 0), 0xCC0000u);
}

TEST(Drawing, FloodFillStaysInsideTheBorder)
{
    CTestCanvas c(6, 5);
    HGDIOBJ oldBrush = SelectObject(c.Dc(), GetStockObject(NULL_BRUSH));
    // The black border takes columns 0 to 4, which leaves column 5 white outside it. A fill that
    // leaked through the border would redden that column.
    Rectangle(c.Dc(), 0, 0, 5, 5);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(c.Dc(), red);
    EXPECT_TRUE(ExtFloodFill(c.Dc(), 2, 2, RGB(255, 255, 255), FLOODFILLSURFACE));
    EXPECT_EQ(c.Picture(0xFF0000), "......\n"
                                   ".###..\n"
                                   ".###..\n"
                                   ".###..\n"
                                   "......\n");
    EXPECT_FALSE(ExtFloodFill(c.Dc(), 0, 0, RGB(255, 255, 255), FLOODFILLSURFACE)) << "start pixel is not the surface colour";
    // The brush saved before the first selection goes back, which also frees the red one for
    // deletion.
    SelectObject(c.Dc(), oldBrush);
    DeleteObject(red);
}

TEST(Drawing, PalettesKeepTheirEntriesOnTheTrueColourDisplay)
{
    // Has the layout of LOGPALETTE, whose own entry array is declared with one element, but with
    // room for three, so its address can be passed as a LOGPALETTE.
    struct {
        WORD version, count;
        PALETTEENTRY entries[3];
    } lp{0x300, 3, {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}}};
    HPALETTE pal = CreatePalette(reinterpret_cast<LOGPALETTE*>(&lp));
    ASSERT_NE(pal, nullptr);
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(10, 240, 5)), 1u);
    PALETTEENTRY back[3]{};
    // Five entries are asked for from index 1, but only 1 and 2 exist, so the count returned is 2
    // and back[1] holds palette entry 2, the blue one.
    EXPECT_EQ(GetPaletteEntries(pal, 1, 5, back), 2u);
    EXPECT_EQ(back[1].peBlue, 255);
    CTestCanvas c(1, 1);
    HPALETTE old = SelectPalette(c.Dc(), pal, FALSE);
    EXPECT_EQ(static_cast<HGDIOBJ>(old), GetStockObject(DEFAULT_PALETTE));
    // A true-colour surface has no system palette to map into, so no entries are reported as
    // changed.
    EXPECT_EQ(RealizePalette(c.Dc()), 0u);
    EXPECT_EQ(SelectPalette(c.Dc(), old, FALSE), pal);
    EXPECT_EQ(GetObjectType(pal), static_cast<DWORD>(OBJ_PAL));
    EXPECT_TRUE(DeleteObject(pal));
}

TEST(Drawing, AngleArcJoinsTheCurrentPositionAndMovesIt)
{
    CTestCanvas c(21, 21);
    MoveToEx(c.Dc(), 0, 10, nullptr);
    // From the right of the circle a quarter turn counterclockwise, to its top.
    AngleArc(c.Dc(), 10, 10, 5, 0.0f, 90.0f);
    POINT cur{};
    GetCurrentPositionEx(c.Dc(), &cur);
    EXPECT_EQ(cur.x, 10);
    EXPECT_EQ(cur.y, 5);
    EXPECT_EQ(c.Rgb(3, 10), 0u) << "the joining line";
    EXPECT_EQ(c.Rgb(13, 6), 0u) << "on the arc (the point at 60 degrees)";
    // (6,7) is 4 across and 3 up from the centre, exactly 5 away, so a full circle would have
    // painted it.
    EXPECT_EQ(c.Rgb(6, 7), 0xFFFFFFu) << "not the left half";
}

TEST(Drawing, RightToLeftLayoutMirrorsTheDc)
{
    CTestCanvas c(6, 2);
    HDC dc = c.Dc();
    EXPECT_EQ(SetLayout(dc, LAYOUT_RTL), 0u);
    RECT rc{0, 0, 2, 1};
    // Logical column x now lands on device column 5 - x, so columns 0 and 1 become 5 and 4.
    // Picture and Rgb read device memory and show the mirroring, while GetPixel goes through the
    // DC and undoes it.
    FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetPixel(dc, 0, 1, RGB(255, 0, 0));
    EXPECT_EQ(c.Picture(0), "....##\n"
                            "......\n");
    EXPECT_EQ(c.Rgb(5, 1), 0xFF0000u) << "pixel 0 is the rightmost";
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(255, 0, 0));
    // Bitmaps come out mirrored, unless their orientation is kept.
    CTestCanvas src(2, 1);
    // Two different pixel values make the order of the copied columns visible.
    src.At(0, 0) = 0x000001;
    src.At(1, 0) = 0x000002;
    BitBlt(dc, 0, 1, 2, 1, src.Dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(c.Rgb(5, 1), 1u);
    EXPECT_EQ(c.Rgb(4, 1), 2u);
    // The destination still lies at the right end, on device columns 4 and 5, but the source
    // columns now keep their left-to-right order within it.
    SetLayout(dc, LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED);
    BitBlt(dc, 0, 1, 2, 1, src.Dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(c.Rgb(4, 1), 1u);
    EXPECT_EQ(c.Rgb(5, 1), 2u);
    SetLayout(dc, 0);
    RECT box{};
    GetClipBox(dc, &box);
    EXPECT_EQ(box.right, 6);
}

TEST(Drawing, HatchCellsPutTheVerticalLineInColumnFour)
{
    // Columns and rows count from 0: the vertical line is in column 4, while the cross has its
    // horizontal line in row 3.
    const struct {
        int hatch;
        const char* cell;
    } cases[] = {
        {HS_VERTICAL, "....#...\n....#...\n....#...\n....#...\n....#...\n....#...\n....#...\n....#...\n"},
        {HS_CROSS, "....#...\n....#...\n....#...\n########\n....#...\n....#...\n....#...\n....#...\n"},
    };
    for (const auto& k : cases) {
        CTestCanvas c(8, 8);
        HBRUSH hatch = CreateHatchBrush(k.hatch, RGB(0, 0, 0));
        RECT rc{0, 0, 8, 8};
        FillRect(c.Dc(), &rc, hatch);
        EXPECT_EQ(c.Picture(kBlack), k.cell) << "hatch " << k.hatch;
        DeleteObject(hatch);
    }
}

TEST(Drawing, HalfWayPointsOfLinesTakeTheSmallerCoordinate)
{
    // Each line is drawn both ways; the pixels between its ends (where both
    // directions draw) must match the exact line rounded down at the halves.
    const struct {
        POINT a, b;
        const char* middle; // the pixels at major coordinates 1..3
    } cases[] = {
        {{0, 0}, {4, 2}, "(1,0)(2,1)(3,1)"}, // y = x/2: 0.5, 1, 1.5
        {{0, 4}, {4, 2}, "(1,3)(2,3)(3,2)"}, // y = 4 - x/2: 3.5, 3, 2.5
        {{0, 0}, {2, 4}, "(0,1)(1,2)(1,3)"}, // x = y/2: 0.5, 1, 1.5
    };
    for (const auto& k : cases) {
        for (bool reverse : {false, true}) {
            CTestCanvas c(5, 5);
            const POINT from = reverse ? k.b : k.a, to = reverse ? k.a : k.b;
            MoveToEx(c.Dc(), from.x, from.y, nullptr);
            LineTo(c.Dc(), to.x, to.y);
            // Rows of x-major lines / columns of y-major lines 1..3 as (x, y) pairs.
            std::string drawn;
            // The major axis is the one with the longer extent. It is taken from k.a and k.b, so
            // both directions of a line are scanned the same way.
            const bool xMajor = std::abs(k.b.x - k.a.x) >= std::abs(k.b.y - k.a.y);
            // The ends 0 and 4 are skipped because each direction leaves out a different one. All
            // five minor positions are looked at, so a stray extra pixel would also lengthen the
            // string and fail.
            for (int i = 1; i <= 3; ++i)
                for (int j = 0; j < 5; ++j) {
                    const int x = xMajor ? i : j, y = xMajor ? j : i;
                    if (c.Rgb(x, y) == kBlack)
                        drawn += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
                }
            EXPECT_EQ(drawn, k.middle) << (reverse ? "reversed " : "") << "line from " << k.a.x << "," << k.a.y;
        }
    }
}

TEST(Drawing, StyledRectangleOutlineRunsCounterClockwiseFromTheTopRight)
{
    CTestCanvas c(8, 5, 0x00FF00);
    SCOPED_PEN sp(c.Dc(), PS_DOT, 0, RGB(0, 0, 0));
    SetBkMode(c.Dc(), OPAQUE);
    SetBkColor(c.Dc(), RGB(255, 0, 0));
    Rectangle(c.Dc(), 0, 0, 8, 5);
    // Dots of three from (7,0) leftwards, down the left side, along the
    // bottom and up the right side; the gaps in the background colour.
    EXPECT_EQ(c.Picture(kBlack), "##...###\n#.......\n.......#\n.......#\n.###...#\n");
    // The outline has 2 * (8 + 5) - 4 = 22 pixels. Dots and gaps of three along it give 12 black
    // and 10 red, the last gap being cut to the single pixel (7,1).
    EXPECT_EQ(c.Count(0xFF0000), 10);
    // The inside is 6 by 3 pixels. The canvas began green, so white here was painted by the
    // default brush.
    EXPECT_EQ(c.Count(0xFFFFFF), 18) << "the inside takes the brush";
}

TEST(Drawing, OnePixelRectangleDrawsNothing)
{
    for (int style : {PS_SOLID, PS_DOT}) {
        // On green, a stray black pen pixel or white brush pixel would lower the count of 9.
        CTestCanvas c(3, 3, 0x00FF00);
        SCOPED_PEN sp(c.Dc(), style, 0, RGB(0, 0, 0));
        Rectangle(c.Dc(), 1, 1, 2, 2);
        EXPECT_EQ(c.Count(0x00FF00), 9) << "pen style " << style;
    }
}

TEST(Drawing, PatternBrushedGeometricPensCarryTheBrushPattern)
{
    // A checker pattern: 0 bits take the text colour, 1 bits the background colour.
    WORD rows[8];
    for (int i = 0; i < 8; ++i)
        rows[i] = i % 2 ? 0x55 : 0xAA;
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
    // The LOGBRUSH carries only the bitmap's handle, so the bitmap must outlive the pen creation
    // in the loop. Its colour field is 0, so a pen that ignored the pattern would draw black and
    // fail the black count.
    const LOGBRUSH checker{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(pattern)};
    const LOGBRUSH hatch{BS_HATCHED, RGB(0, 128, 0), HS_VERTICAL};
    for (const LOGBRUSH& lb : {checker, hatch}) {
        CTestCanvas c(12, 8);
        // The flat end caps keep the stroke from reaching beyond its two end points, and a width
        // of 4 around y = 4 covers rows 3 and 4 but stays clear of row 0.
        HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 4, &lb, 0, nullptr);
        ASSERT_NE(pen, nullptr);
        HGDIOBJ old = SelectObject(c.Dc(), pen);
        SetTextColor(c.Dc(), RGB(255, 0, 0));
        SetBkColor(c.Dc(), RGB(0, 0, 255));
        MoveToEx(c.Dc(), 0, 4, nullptr);
        LineTo(c.Dc(), 12, 4);
        SelectObject(c.Dc(), old);
        DeleteObject(pen);
        EXPECT_EQ(c.Count(0x000000), 0) << "never solid black";
        if (lb.lbStyle == BS_PATTERN) {
            EXPECT_EQ(c.Rgb(0, 4), 0x0000FFu) << "bit 1: background colour";
            EXPECT_EQ(c.Rgb(1, 4), 0xFF0000u) << "bit 0: text colour";
            EXPECT_EQ(c.Rgb(1, 3), 0x0000FFu);
        } else {
            EXPECT_EQ(c.Rgb(4, 4), 0x008000u) << "the hatch line in the brush colour";
            EXPECT_EQ(c.Rgb(3, 4), 0x0000FFu) << "the opaque hatch background";
            EXPECT_EQ(c.Rgb(4, 0), 0xFFFFFFu) << "outside the pen";
        }
    }
    DeleteObject(pattern);
    const LOGBRUSH cosmeticHatch{BS_HATCHED, 0, HS_CROSS};
    EXPECT_EQ(ExtCreatePen(PS_COSMETIC | PS_SOLID, 1, &cosmeticHatch, 0, nullptr), nullptr) << "cosmetic pens are solid";
}

namespace drawing_test {

// A DIB section of any depth in a memory DC, for comparing depths.
struct DIB_CANVAS {
    // Created by its initialiser, so the DC already exists when the constructor body selects the
    // bitmap into it.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = nullptr;
    HGDIOBJ old = nullptr;
    BYTE* bits = nullptr;
    int cx, cy, bpp;
    DIB_CANVAS(int w, int h, int depth, bool topDown) : cx(w), cy(h), bpp(depth)
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = w;
        bmi.bmiHeader.biHeight = topDown ? -h : h;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = static_cast<WORD>(depth);
        void* p = nullptr;
        bm = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<BYTE*>(p);
        old = SelectObject(dc, bm);
        RECT all{0, 0, w, h};
        // The surface is painted through GDI, so both depths start from the same green without any
        // code here that knows the pixel format. That green is what shows through transparent gaps
        // and outside the clip.
        HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
        FillRect(dc, &all, green);
        DeleteObject(green);
    }
    ~DIB_CANVAS()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bm);
    }
    // Reading through the DC yields a COLORREF at any depth and row order, so callers need not
    // handle row padding: at 24 bits, 37 pixels take 111 bytes and are padded to 112.
    COLORREF Rgb(int x, int y) const { return GetPixel(dc, x, y); }
};

} // namespace drawing_test

// Pattern fills on 32 bits take a row-copying path of their own: they must
// put down what the per-pixel path gives at 24 bits, for every brush kind,
// origin, clip and a rectangle many pattern heights tall.
TEST(Drawing, PatternFillsOnThirtyTwoBitsMatchTheOtherDepths)
{
    using drawing_test::DIB_CANVAS;
    WORD rows[8] = {0x81, 0x42, 0x24, 0x18, 0x0F, 0xF0, 0x33, 0xCC};
    HBITMAP mono = CreateBitmap(8, 8, 1, 1, rows);
    // A 5x3 colour pattern: a width that does not divide the rows.
    struct {
        BITMAPINFOHEADER h;
        DWORD px[15];
    } dib{};
    dib.h.biSize = sizeof(BITMAPINFOHEADER);
    dib.h.biWidth = 5;
    dib.h.biHeight = 3;
    dib.h.biPlanes = 1;
    dib.h.biBitCount = 32;
    // All 15 pixels differ, and the largest, 15 * 0x102030 = 0xF1E2D0, still fits in 24 bits, so
    // no value spills into the top byte.
    for (int i = 0; i < 15; ++i)
        dib.px[i] = 0x00102030u * static_cast<DWORD>(i + 1);
    struct Brush {
        const char* name;
        HBRUSH brush;
        int bkMode;
    } brushes[] = {
        {"mono pattern", CreatePatternBrush(mono), OPAQUE},
        {"colour pattern", CreateDIBPatternBrushPt(&dib, DIB_RGB_COLORS), OPAQUE},
        {"transparent hatch", CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 0)), TRANSPARENT},
    };
    DeleteObject(mono);
    // The rectangles and origins shift the pattern's phase against the rectangle's corner. With
    // origin (-3,5), pixel (3,2) takes column 3 + 3 = 6 and row 2 - 5 = -3, which wraps to 5 in an
    // 8 by 8 pattern. The third rectangle overhangs the 37 by 45 surface on all sides.
    struct Case {
        const char* name;
        RECT rect;
        POINT brushOrg;
        RECT clip; // empty: none
    } cases[] = {
        {"tall", {0, 0, 37, 45}, {0, 0}, {}},
        {"odd origin", {3, 2, 33, 41}, {-3, 5}, {}},
        {"past the edges", {-4, -6, 50, 60}, {2, 1}, {}},
        {"two clip pieces", {0, 0, 37, 45}, {1, 3}, {5, 4, 30, 40}},
    };
    for (const Brush& b : brushes)
        for (const Case& c : cases)
            for (bool topDown : {true, false}) {
                // The 24-bit canvas is the reference and stays top-down; only the 32-bit one is
                // tried in both row orders.
                DIB_CANVAS c32(37, 45, 32, topDown), c24(37, 45, 24, true);
                for (DIB_CANVAS* cv : {&c32, &c24}) {
                    SetTextColor(cv->dc, RGB(200, 10, 10));
                    SetBkColor(cv->dc, RGB(10, 10, 200));
                    SetBkMode(cv->dc, b.bkMode);
                    SetBrushOrgEx(cv->dc, c.brushOrg.x, c.brushOrg.y, nullptr);
                    if (c.clip.right > c.clip.left) {
                        // An L-shaped clip: the rectangle less its top-left corner.
                        HRGN rgn = CreateRectRgnIndirect(&c.clip);
                        HRGN corner = CreateRectRgn(c.clip.left, c.clip.top, c.clip.left + 9, c.clip.top + 9);
                        // Taking (5,4)-(14,13) out of (5,4)-(30,40) leaves columns 14 to 29 in
                        // rows 4 to 12 and columns 5 to 29 below, so the clip is made of two
                        // rectangles.
                        CombineRgn(rgn, rgn, corner, RGN_DIFF);
                        // The DC takes a copy of the region, so both handles can be deleted before
                        // the fill.
                        SelectClipRgn(cv->dc, rgn);
                        DeleteObject(corner);
                        DeleteObject(rgn);
                    }
                    FillRect(cv->dc, &c.rect, b.brush);
                }
                // Differences are counted over all 1665 pixels, so a broken case gives one message
                // instead of one for each pixel.
                int nDiff = 0;
                for (int y = 0; y < 45; ++y)
                    for (int x = 0; x < 37; ++x)
                        nDiff += c32.Rgb(x, y) != c24.Rgb(x, y);
                EXPECT_EQ(nDiff, 0) << b.name << ", " << c.name << (topDown ? "" : ", bottom-up");
            }
    for (const Brush& b : brushes)
        DeleteObject(b.brush);
}
