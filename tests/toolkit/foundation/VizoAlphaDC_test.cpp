/*
 * Checks drawing through a blending DC and the selectors that change a DC's state for the length
 * of a scope. Both do their closing work in the destructor: the blending DC puts its picture on
 * the target there, and a selector puts back what it replaced. The inner braces are therefore part
 * of each test, and results are read from the canvas or the DC after them. The canvas starts
 * white, so a pixel that is still white was not touched.
 */
#include "DrawTestCanvas.h"
#include "VizoAlphaDC.h"
#include "VizoGdiSelectors.h"

#include <gtest/gtest.h>

TEST(AlphaDC, BlendsWhatWasDrawnAtTheOpacity)
{
    // Expected colours after blending onto white. Red at 0.5 keeps its red at 255 and brings green
    // and blue to about 255 x 0.5 = 128; the checks allow a difference of 1 for rounding.
    struct Case {
        double opacity;
        bool opaque;
        COLORREF drawn, untouched;
    };
    // Red drawn at (2, 2) onto white; (5, 5) is left alone.
    const Case cases[] = {
        {1.0, false, RGB(255, 0, 0), kCanvasWhite},
        {0.5, false, RGB(255, 128, 128), kCanvasWhite},
        {0.5, true, RGB(255, 128, 128), RGB(128, 128, 128)},  // black where nothing was drawn
        {0.0, true, kCanvasWhite, kCanvasWhite},              // opacity 0 blends nothing
    };
    for (const Case& k : cases) {
        CDrawTestCanvas c(10, 10);
        {
            CVizoAlphaDC dc(c.Dc(), CRect(1, 1, 9, 9), k.opacity);
            // Makes pixels that were never drawn count as black instead of leaving the target
            // alone there, which is why (5, 5) turns gray in the third case.
            if (k.opaque)
                dc.SetOpaque();
            CBrush red(RGB(255, 0, 0));
            dc.FillRect(CRect(2, 2, 3, 3), &red);  // logical coordinates of the target
            EXPECT_EQ(kCanvasWhite, c.Color(2, 2));     // nothing reaches the target before the end
        }
        SCOPED_TRACE(k.opacity);
        const COLORREF d = c.Color(2, 2), u = c.Color(5, 5);
        EXPECT_NEAR(GetRValue(k.drawn), GetRValue(d), 1);
        EXPECT_NEAR(GetGValue(k.drawn), GetGValue(d), 1);
        EXPECT_NEAR(GetGValue(k.untouched), GetGValue(u), 1);
        EXPECT_EQ(kCanvasWhite, c.Color(0, 0));  // outside the rectangle
    }

    // An empty rectangle makes a one-pixel bitmap and blends nothing.
    CDrawTestCanvas c(4, 4);
    {
        CVizoAlphaDC dc(c.Dc(), CRect(2, 2, 2, 2), 1.0);
        dc.SetOpaque();
        EXPECT_NE(nullptr, dc.GetCurrentBitmap());
    }
    EXPECT_EQ(0, c.CountNot(kCanvasWhite));
}

TEST(AlphaDC, TextAtHalfStrength)
{
    // The same text goes on two canvases and only the darkest pixel of each is compared, as glyph
    // edges are smoothed and vary. Black at half strength over white comes to about 127; the
    // margin of 20 allows for strokes that do not reach full black.
    CDrawTestCanvas full(60, 20), half(60, 20);
    for (auto [canvas, opacity] : {std::pair{&full, 1.0}, std::pair{&half, 0.5}}) {
        CVizoAlphaDC dc(canvas->Dc(), CRect(0, 0, 60, 20), opacity);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        dc.TextOut(2, 2, CString(L"Mg"));
    }
    int darkestFull = 255, darkestHalf = 255;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            darkestFull = std::min<int>(darkestFull, GetRValue(full.Color(x, y)));
            darkestHalf = std::min<int>(darkestHalf, GetRValue(half.Color(x, y)));
        }
    EXPECT_LT(darkestFull, 40);
    EXPECT_NEAR(127, darkestHalf, 20);
    // A spot beyond the text: pixels without a drawing stay white.
    EXPECT_EQ(kCanvasWhite, half.Color(55, 18));
}

TEST(GdiSelectors, RestoreExactlyWhatTheyChanged)
{
    CDrawTestCanvas c(4, 4);
    CDC& dc = c.Dc();
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetBkMode(OPAQUE);
    // The handles are kept to check later that the very same objects are selected again, not just
    // similar ones.
    const HGDIOBJ font0 = GetCurrentObject(dc.m_hDC, OBJ_FONT);
    const HGDIOBJ brush0 = GetCurrentObject(dc.m_hDC, OBJ_BRUSH);
    const HGDIOBJ pen0 = GetCurrentObject(dc.m_hDC, OBJ_PEN);
    {
        // 0xFF000000 stands for "no colour": the selector leaves the text colour as it is.
        CVizoTextColorSelector none(dc, 0xFF000000);
        EXPECT_EQ(RGB(1, 2, 3), dc.GetTextColor());
        CVizoTextColorSelector red(dc, RGB(255, 0, 0));
        EXPECT_EQ(RGB(255, 0, 0), dc.GetTextColor());
    }
    EXPECT_EQ(RGB(1, 2, 3), dc.GetTextColor());
    {
        // A null font with no colour and no flag: only the font changes.
        CVizoFontSelector f(dc, nullptr);
        EXPECT_NE(font0, GetCurrentObject(dc.m_hDC, OBJ_FONT));
        // Set while the selector lives and expected to survive it, since a selector without a
        // colour must not restore one.
        dc.SetTextColor(RGB(9, 9, 9));
    }
    EXPECT_EQ(font0, GetCurrentObject(dc.m_hDC, OBJ_FONT));
    EXPECT_EQ(RGB(9, 9, 9), dc.GetTextColor());
    {
        // With a colour and the flag, the background mode and text colour change too, and both
        // must return: the colour to (9, 9, 9), left by the block above.
        CVizoFontSelector f(dc, nullptr, RGB(4, 5, 6), TRUE);
        EXPECT_EQ(TRANSPARENT, dc.GetBkMode());
        EXPECT_EQ(RGB(4, 5, 6), dc.GetTextColor());
    }
    EXPECT_EQ(OPAQUE, dc.GetBkMode());
    EXPECT_EQ(RGB(9, 9, 9), dc.GetTextColor());
    {
        CVizoBrushSelector b(dc, RGB(0, 255, 0));
        CVizoPenSelector p(dc, RGB(0, 0, 255), 1, PS_SOLID);
        // The pen draws the border and the brush fills the inside, so (0, 0) shows the blue pen
        // and (1, 1) the green brush.
        dc.Rectangle(0, 0, 4, 4);
        CBrush empty;
        CVizoBrushSelector unchanged(dc, &empty);  // no handle: nothing selected, nothing restored
    }
    EXPECT_EQ(RGB(0, 0, 255), c.Color(0, 0));
    EXPECT_EQ(RGB(0, 255, 0), c.Color(1, 1));
    EXPECT_EQ(brush0, GetCurrentObject(dc.m_hDC, OBJ_BRUSH));
    EXPECT_EQ(pen0, GetCurrentObject(dc.m_hDC, OBJ_PEN));
}
