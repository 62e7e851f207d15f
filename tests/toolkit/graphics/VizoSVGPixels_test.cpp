// SVG exports through the default graphics manager, read back as pixels;
// ten icons of the breeze theme against reference renders in golden/svg,
// and Adwaita icons against librsvg drawing them in the same test.
// Rebaseline those on purpose with
//   tests/toolkit/graphics/rebaseline-svg.sh <build dir>
// and look at every new image before committing it.
#include "VizoGraphicsManager.h"
#include "VizoGraphicsStartUp.h"
#include "VizoSVGImage.h"
#include "VizoSVGImageList.h"
#include "VizoSVGVectorImage.h"
#include "VizoToolBarImages.h"
#include "VizoToolkitStartUp.h"
#include "toolkit_resource.h"
#include "WinGdi.h"

#include <gtest/gtest.h>
#include <librsvg/rsvg.h>
#include "../../support/PngFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each value holds blue in the low byte and alpha in the high one. A bitmap that could not be read
// leaves cx at 0 and px empty. At does not check its arguments, so tests assert the size before
// they look at a pixel.
struct Pixels {
    int cx = 0, cy = 0, bpp = 0;
    std::vector<std::uint32_t> px;  // BGRA, top row first
    std::uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * cx + x]; }
};

// Takes over the bitmap: once the pixels are copied it is deleted, so an export can be passed
// straight in. A null handle, or a bitmap without directly readable bits, gives an empty result.
Pixels ReadPixels(HBITMAP hbm) {
    Pixels p;
    DIBSECTION dib{};
    if (!hbm || !::GetObjectW(hbm, sizeof dib, &dib) || !dib.dsBm.bmBits) return p;
    p.cx = dib.dsBm.bmWidth;
    p.cy = std::abs(dib.dsBm.bmHeight);
    p.bpp = dib.dsBm.bmBitsPixel;
    const auto* bytes = static_cast<const BYTE*>(dib.dsBm.bmBits);
    // The sign of the height in the info header tells the row order. In a bottom-up bitmap the
    // picture's row y is stored as row cy - 1 - y.
    const bool topDown = dib.dsBmih.biHeight < 0;
    for (int y = 0; y < p.cy; ++y) {
        // The step between rows is bmWidthBytes and not cx times the pixel size, because rows are
        // padded to four bytes: 13 pixels of 24 bits take 39 bytes but are 40 apart.
        const BYTE* row = bytes + static_cast<size_t>(topDown ? y : p.cy - 1 - y) * dib.dsBm.bmWidthBytes;
        for (int x = 0; x < p.cx; ++x) {
            const BYTE* q = row + x * (p.bpp / 8);
            // A 24-bit bitmap has no alpha, so 255 is filled in and opaque exports compare with
            // the same constants as transparent ones.
            p.px.push_back(q[0] | q[1] << 8 | q[2] << 16 | (p.bpp == 32 ? q[3] << 24 : 0xFF000000u));
        }
    }
    ::DeleteObject(hbm);
    return p;
}

int B(std::uint32_t v) { return v & 0xFF; }
int G(std::uint32_t v) { return (v >> 8) & 0xFF; }
int R(std::uint32_t v) { return (v >> 16) & 0xFF; }
int A(std::uint32_t v) { return v >> 24; }

BOOL LoadSvg(CVizoSVGImage& image, const std::string& text) { return image.LoadFromBuffer(text.data(), text.size()); }

// The start-up runs once, before the first test of the suite. The images here are given no
// graphics manager of their own, so they draw through the default one.
class SVGPixels : public testing::Test {
protected:
    static void SetUpTestSuite() { VIZOGraphicsStartUp(); }
};

}  // namespace

TEST_F(SVGPixels, HalfTransparentRedIsPremultiplied) {
    CVizoSVGImage image;
    ASSERT_TRUE(LoadSvg(image, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
                               "<rect width=\"8\" height=\"8\" fill=\"red\" fill-opacity=\"0.5\"/></svg>"));
    const Pixels p = ReadPixels(image.ExportToBitmap(CSize(8, 8)));
    ASSERT_EQ(8, p.cx);
    ASSERT_EQ(32, p.bpp);
    // Half of 255 is 127.5, hence 128 give or take one. Premultiplied red equals alpha here, where
    // straight alpha would leave it at 255. The outermost pixels are left out.
    for (int y = 1; y < 7; ++y)
        for (int x = 1; x < 7; ++x) {
            const std::uint32_t v = p.At(x, y);
            EXPECT_NEAR(128, A(v), 1);
            EXPECT_NEAR(A(v), R(v), 1);
            EXPECT_EQ(0, G(v));
            EXPECT_EQ(0, B(v));
        }
}

TEST_F(SVGPixels, KeepAspectDrawsAStripeAtY8) {
    CVizoSVGImage image;
    ASSERT_TRUE(LoadSvg(image, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\">"
                               "<rect width=\"100\" height=\"50\" fill=\"#0000ff\"/></svg>"));
    const Pixels p = ReadPixels(image.ExportToBitmap(CSize(32, 32), static_cast<COLORREF>(-1), TRUE, FALSE));
    ASSERT_EQ(32, p.cy);
    // Scale 0.32 makes the drawing 32 x 16, so it fills rows 8 to 23. The rows on both sides of
    // each edge are checked, which catches a shift by a single row.
    for (int x = 0; x < 32; ++x) {
        EXPECT_EQ(0, A(p.At(x, 7))) << x;
        EXPECT_EQ(255, A(p.At(x, 8))) << x;
        EXPECT_EQ(255, B(p.At(x, 23))) << x;
        EXPECT_EQ(0, A(p.At(x, 24))) << x;
    }
    // Opaque on white: the whole bitmap takes the background.
    const Pixels o = ReadPixels(image.ExportToBitmap(CSize(32, 32), RGB(255, 255, 255), TRUE, FALSE));
    // A given background makes the export 24-bit. The corner lies outside the stripe and shows
    // that the fill covers the whole bitmap and not just the drawing's rectangle.
    ASSERT_EQ(24, o.bpp);
    EXPECT_EQ(0xFFFFFFu, o.At(0, 0) & 0xFFFFFF);
    EXPECT_EQ(0x0000FFu, o.At(16, 16) & 0xFFFFFF);
}

TEST_F(SVGPixels, AViewBoxOfAnotherAspectIsCentredInItsViewport) {
    // A 2:1 view box in a square document: rows 4..11 of 16, at any export size;
    // a tall one is centred across.
    struct Case {
        const char* doc;
        int side;
        bool wide;
    } cases[] = {
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 8 4\">"
         "<rect width=\"8\" height=\"4\" fill=\"#0000ff\"/></svg>", 16, true},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"10 0 8 4\">"
         "<rect x=\"10\" width=\"8\" height=\"4\" fill=\"#0000ff\"/></svg>", 32, true},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 4 8\">"
         "<rect width=\"4\" height=\"8\" fill=\"#0000ff\"/></svg>", 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        CVizoSVGImage image;
        ASSERT_TRUE(LoadSvg(image, c.doc));
        const Pixels p = ReadPixels(image.ExportToBitmap(CSize(c.side, c.side), static_cast<COLORREF>(-1), TRUE, FALSE));
        ASSERT_EQ(c.side, p.cy);
        // The drawing fills half of the side and starts after a quarter of it: rows 4 to 11 for
        // side 16, rows 8 to 23 for side 32. The second document's view box starts at x 10, so its
        // origin has to be subtracted or the drawing would slide to the right.
        const int q = c.side / 4;
        // The index runs along the stripe, and the four probes sit just outside and just inside
        // its two edges. For the tall document the coordinates trade places.
        for (int i = 0; i < c.side; ++i) {
            const int before = c.wide ? A(p.At(i, q - 1)) : A(p.At(q - 1, i));
            const int first = c.wide ? A(p.At(i, q)) : A(p.At(q, i));
            const int last = c.wide ? A(p.At(i, 3 * q - 1)) : A(p.At(3 * q - 1, i));
            const int after = c.wide ? A(p.At(i, 3 * q)) : A(p.At(3 * q, i));
            EXPECT_EQ(0, before) << i;
            EXPECT_EQ(255, first) << i;
            EXPECT_EQ(255, last) << i;
            EXPECT_EQ(0, after) << i;
        }
    }
}

// Exports reuse their scratch pixels from one export to the next: every
// pixel must still come from this export's size and background, also at
// widths whose 24-bit rows are padded.
TEST_F(SVGPixels, SuccessiveExportsTakeTheirOwnSizeAndBackground) {
    CVizoSVGImage image;
    ASSERT_TRUE(LoadSvg(image, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                               "<rect width=\"5\" height=\"10\" fill=\"#0000ff\"/></svg>"));
    // The same size comes back with another background, and sizes shrink and grow in between, so
    // pixels left from an earlier export would show. Rows of 13, 7 and 30 pixels at 24 bits take
    // 39, 21 and 90 bytes and are padded to 40, 24 and 92.
    const struct {
        int cx, cy;
        COLORREF background;
    } cases[] = {{13, 13, RGB(255, 0, 0)}, {13, 13, RGB(0, 255, 0)}, {13, 13, static_cast<COLORREF>(-1)},
                 {7, 7, static_cast<COLORREF>(-1)},  {7, 7, RGB(1, 2, 3)},   {30, 30, RGB(255, 255, 255)}, {13, 13, static_cast<COLORREF>(-1)}};
    for (const auto& c : cases) {
        const bool transparent = c.background == static_cast<COLORREF>(-1);
        const Pixels p = ReadPixels(image.ExportToBitmap(CSize(c.cx, c.cy), c.background, TRUE, FALSE));
        ASSERT_EQ(c.cx, p.cx);
        ASSERT_EQ(c.cy, p.cy);
        ASSERT_EQ(transparent ? 32 : 24, p.bpp);
        // A COLORREF keeps red in its low byte, the reverse of the packed pixels, so the channels
        // are put in place one by one.
        const std::uint32_t back = transparent ? 0u : 0xFF000000u | GetRValue(c.background) << 16 | GetGValue(c.background) << 8 | GetBValue(c.background);
        const int edge = c.cx / 2;  // the blue half ends in the middle, maybe inside a pixel
        for (int y = 0; y < c.cy; ++y)
            for (int x = 0; x < c.cx; ++x) {
                // At width 13 the blue ends at 6.5: columns 0 to 5 must be blue, 7 to 12
                // background, and the half covered column 6 is left out. At width 30 it ends at 15
                // exactly; columns 14 and 15 are both skipped.
                if (x < edge - (c.cx % 2 ? 0 : 1)) {
                    ASSERT_EQ(0xFF0000FFu, p.At(x, y)) << c.cx << " " << x << "," << y;
                } else if (x > edge) {
                    ASSERT_EQ(back, p.At(x, y)) << c.cx << " " << x << "," << y;
                }
            }
    }
}

TEST_F(SVGPixels, NoFillIsBlackAndGroupOpacityMultiplies) {
    CVizoSVGImage image;
    ASSERT_TRUE(LoadSvg(image, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"4\">"
                               "<rect width=\"4\" height=\"4\"/>"
                               "<g opacity=\"0.5\"><rect x=\"4\" width=\"4\" height=\"4\" fill=\"#ffffff\" fill-opacity=\"0.5\"/></g></svg>"));
    const Pixels p = ReadPixels(image.ExportToBitmap(CSize(8, 4)));
    ASSERT_EQ(8, p.cx);
    EXPECT_EQ(0xFF000000u, p.At(1, 1));
    // The two opacities multiply: 0.5 x 0.5 x 255 = 63.75. The fill is white, so its premultiplied
    // red is the same 64.
    EXPECT_NEAR(64, A(p.At(6, 2)), 1);
    EXPECT_NEAR(64, R(p.At(6, 2)), 1);
}

// A group's opacity fades the group drawn as a whole: what its children say
// about their own opacity does not undo it, and children that overlap do
// not show through each other. Alpha of the middle pixel, both export ways.
TEST_F(SVGPixels, GroupOpacityFadesTheGroupAsAWhole) {
    // The tag is left open so that each case can add its own attributes before closing it.
    const std::string square = "<rect width=\"8\" height=\"8\" fill=\"#000\"";
    // The alphas are the group's opacity times 255, so .4 gives 102. The two overlapping squares
    // under .5 must give 128; fading each square by itself would let them add up to 0.75, or 191.
    // Nested groups do multiply: .5 x .5 gives 64. A fill-opacity on a group is different, being
    // inherited by the children, so a child may override it.
    struct Case {
        std::string body;
        int alpha;
    } cases[] = {
        {"<g opacity=\".4\">" + square + " style=\"opacity:1\"/></g>", 102},
        {"<g style=\"opacity:.4\">" + square + " fill-opacity=\"1\"/></g>", 102},
        {"<g style=\"opacity:.4;fill-opacity:.5\"><g>" + square + " opacity=\"1\" fill-opacity=\"1\"/></g></g>", 102},
        {"<g opacity=\".5\">" + square + "/>" + square + "/></g>", 128},
        {"<g opacity=\".5\"><g opacity=\".5\">" + square + "/></g></g>", 64},
        {"<g fill-opacity=\".5\">" + square + "/></g>", 128},
        {"<g opacity=\"0\">" + square + "/></g>", 0},
        {square + " opacity=\".5\" stroke=\"#000\" stroke-width=\"4\"/>", 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        CVizoSVGImage image;
        ASSERT_TRUE(LoadSvg(image, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">" + c.body + "</svg>"));
        for (BOOL onePass : {TRUE, FALSE}) {
            CVizoSVGImage::s_bOnePassAlpha = onePass;
            const Pixels p = ReadPixels(image.ExportToBitmap(CSize(8, 8)));
            ASSERT_EQ(8, p.cx);
            EXPECT_NEAR(c.alpha, A(p.At(4, 4)), 1) << "one pass " << onePass;
            EXPECT_EQ(0, R(p.At(4, 4)));
        }
        // The switch is static and shared by all images, so it goes back to TRUE for whatever is
        // exported next.
        CVizoSVGImage::s_bOnePassAlpha = TRUE;
    }
}

// Gradient points in user space are where they are written, the origin
// included, and a unit radial gradient placed by its transform lands there.
// A sharp corner stroked with each join; "stroke-dasharray:none" (and lists
// that add up to nothing) draw solid and keep the element's join.
TEST_F(SVGPixels, SolidDashListsKeepTheJoin) {
    // Draws a peak with its tip at (12, 4), where the join shows. The load is checked with EXPECT
    // because ASSERT returns without a value and cannot be used in a function that returns one.
    auto corner = [](const std::string& style) {
        CVizoSVGImage image;
        EXPECT_TRUE(LoadSvg(image, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\">"
                                   "<path d=\"M3 20 L12 4 L21 20\" fill=\"none\" stroke=\"#000\" style=\"stroke-width:3;" +
                                       style + "\"/></svg>"));
        return ReadPixels(image.ExportToBitmap(CSize(24, 24))).px;
    };
    const auto miter = corner("stroke-linejoin:miter"), bevel = corner("stroke-linejoin:bevel");
    // If the two joins looked alike, the comparisons below would pass whatever join was drawn.
    ASSERT_NE(miter, bevel);
    // "0" and "0 0" add up to nothing. "4 -1" does not, but its negative entry also makes the list
    // count as solid.
    for (const char* dashes : {"none", "0", "0 0", "4 -1"}) {
        SCOPED_TRACE(dashes);
        EXPECT_EQ(bevel, corner(std::string("stroke-linejoin:bevel;stroke-dasharray:") + dashes));
        EXPECT_EQ(corner("stroke-linejoin:round"), corner(std::string("stroke-linejoin:round;stroke-dasharray:") + dashes));
    }
    // A real dash list still dashes.
    EXPECT_NE(bevel, corner("stroke-linejoin:bevel;stroke-dasharray:2 2"));
}

// Colours of eight and four hex digits carry their alpha.
TEST_F(SVGPixels, HexColoursWithAlpha) {
    CVizoSVGImage image;
    ASSERT_TRUE(LoadSvg(image, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"4\">"
                               "<rect width=\"4\" height=\"4\" fill=\"#da4453ff\"/>"
                               "<rect x=\"4\" width=\"4\" height=\"4\" fill=\"#00f8\"/></svg>"));
    const Pixels p = ReadPixels(image.ExportToBitmap(CSize(8, 4)));
    ASSERT_EQ(8, p.cx);
    // The short form doubles each digit, so #00f8 means blue ff with alpha 88. Premultiplied, that
    // blue is 255 x 136 / 255 = 136, again 0x88.
    const std::uint32_t solid = p.At(1, 1), half = p.At(6, 2);
    EXPECT_EQ(255, A(solid));
    EXPECT_NEAR(0xda, R(solid), 1);
    EXPECT_NEAR(0x44, G(solid), 1);
    EXPECT_NEAR(0x53, B(solid), 1);
    EXPECT_NEAR(0x88, A(half), 1);
    EXPECT_NEAR(0x88, B(half), 1);  // premultiplied
    EXPECT_EQ(0, R(half));
}

TEST_F(SVGPixels, UserSpaceGradientsStartAtTheirPoints) {
    const char* const stops = "<stop offset=\"0\" stop-color=\"#f00\"/><stop offset=\"1\" stop-color=\"#00f\"/>";
    CVizoSVGImage linear;
    ASSERT_TRUE(LoadSvg(linear, std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"4\">"
                                            "<linearGradient id=\"l\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"16\" y2=\"0\">") +
                                    stops + "</linearGradient><rect x=\"8\" width=\"8\" height=\"4\" fill=\"url(#l)\"/></svg>"));
    // The gradient runs from x 0 to 16, but the rectangle starts at 8. The centre of pixel 8 is at
    // 8.5 / 16 = 0.53 of the way, so red is about 255 x 0.47 = 120 and blue 135. A gradient
    // stretched over the shape instead would be almost pure red there.
    const Pixels l = ReadPixels(linear.ExportToBitmap(CSize(16, 4)));
    ASSERT_EQ(16, l.cx);
    // At x = 8.5 the gradient is past half way, not at its start on the shape's edge.
    EXPECT_NEAR(120, R(l.At(8, 2)), 8);
    EXPECT_NEAR(135, B(l.At(8, 2)), 8);

    CVizoSVGImage radial;
    ASSERT_TRUE(LoadSvg(radial, std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                                            "<radialGradient id=\"r\" gradientUnits=\"userSpaceOnUse\" cx=\"0\" cy=\"0\" r=\"1\" "
                                            "gradientTransform=\"matrix(4 0 0 4 8 8)\">") +
                                    stops + "</radialGradient><rect width=\"16\" height=\"16\" fill=\"url(#r)\"/></svg>"));
    // The transform turns the unit circle at the origin into one of radius 4 around (8, 8).
    // Distances count from pixel centres: pixel (10, 8) is 2.5 across and 0.5 down from the
    // middle, 2.55 in all, so red is 255 x (1 - 2.55 / 4) = 92. Past the radius the last stop's
    // colour goes on.
    const Pixels r = ReadPixels(radial.ExportToBitmap(CSize(16, 16)));
    ASSERT_EQ(16, r.cx);
    EXPECT_GT(R(r.At(8, 8)), 200);  // the centre, at (8, 8)
    EXPECT_EQ(255, B(r.At(8, 2)));  // six units out: past the radius of four
    EXPECT_EQ(255, B(r.At(1, 1)));
    EXPECT_NEAR(92, R(r.At(10, 8)), 12);  // 2.55 of 4 out
}

// A transparent export draws colour and alpha in one pass; it must give the
// colours of the colour pass and the alpha of the coverage pass (rounding
// aside), and stay premultiplied.
TEST_F(SVGPixels, OnePassTransparentExportMatchesTheTwoPasses) {
    CVizoSVGImage image;
    ASSERT_TRUE(LoadSvg(image, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\">"
                               "<defs><linearGradient id=\"l\" x2=\"1\"><stop stop-color=\"#f00\"/>"
                               "<stop offset=\"1\" stop-color=\"#00f\" stop-opacity=\"0.3\"/></linearGradient>"
                               "<radialGradient id=\"r\"><stop stop-color=\"#ff0\"/><stop offset=\"1\" stop-color=\"#0a0\"/></radialGradient>"
                               "<clipPath id=\"c\"><circle cx=\"12\" cy=\"12\" r=\"9\"/></clipPath>"
                               "<mask id=\"m\"><rect width=\"24\" height=\"12\" fill=\"#fff\" fill-opacity=\"0.6\"/></mask></defs>"
                               "<rect x=\"1.5\" y=\"1.3\" width=\"20\" height=\"9\" fill=\"url(#l)\"/>"
                               "<circle cx=\"15\" cy=\"15\" r=\"7.3\" fill=\"url(#r)\" fill-opacity=\"0.7\"/>"
                               "<g opacity=\"0.5\"><path d=\"M2 22 L12 4 L22 22z\" fill=\"#08f\" stroke=\"#000\" stroke-width=\"1.5\" "
                               "stroke-dasharray=\"3 2\"/></g>"
                               "<rect width=\"24\" height=\"24\" fill=\"#c0f\" fill-opacity=\"0.4\" clip-path=\"url(#c)\"/>"
                               "<rect x=\"3\" y=\"3\" width=\"18\" height=\"18\" fill=\"#0ff\" mask=\"url(#m)\"/>"
                               "<text x=\"2\" y=\"20\" font-family=\"sans-serif\" font-size=\"9\" fill=\"#840\">Ag</text></svg>"));
    // One size draws the document at its own scale; the other scales by 57 / 24 = 2.375, so edges
    // fall inside pixels and give many partly covered ones.
    for (int side : {24, 57}) {
        CVizoSVGImage::s_bOnePassAlpha = FALSE;
        const Pixels two = ReadPixels(image.ExportToBitmap(CSize(side, side)));
        CVizoSVGImage::s_bOnePassAlpha = TRUE;
        const Pixels one = ReadPixels(image.ExportToBitmap(CSize(side, side)));
        ASSERT_EQ(side, one.cx);
        ASSERT_EQ(two.px.size(), one.px.size());
        int drawn = 0, translucent = 0;
        for (size_t i = 0; i < one.px.size(); ++i) {
            const std::uint32_t o = one.px[i], t = two.px[i];
            // The colours must agree exactly, and only the alpha may be off by one. Both are
            // ASSERTs, so a mismatch stops at the first bad pixel and does not report thousands.
            ASSERT_EQ(o & 0xFFFFFFu, t & 0xFFFFFFu) << side << " pixel " << i;
            ASSERT_NEAR(A(t), A(o), 1) << side << " pixel " << i;
            // In a premultiplied pixel no colour channel can exceed the alpha.
            ASSERT_LE(std::max({R(o), G(o), B(o)}), A(o)) << side << " pixel " << i;
            drawn += A(o) > 0;
            translucent += A(o) > 0 && A(o) < 255;
        }
        // The scene drew, much of it translucent.
        EXPECT_GT(drawn, side * side / 2);
        EXPECT_GT(translucent, side * side / 4);
    }
}

TEST_F(SVGPixels, MonochromeAndMirror) {
    CVizoSVGImage image;
    // Mirroring works inside a view box.
    ASSERT_TRUE(LoadSvg(image, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"4\" viewBox=\"0 0 8 4\">"
                               "<rect width=\"4\" height=\"4\" fill=\"#ffffff\"/><rect x=\"4\" width=\"4\" height=\"4\" fill=\"#000000\"/></svg>"));
    // Only the copy is mirrored, so the original can go through the monochrome step below with its
    // white half still on the left.
    CVizoSVGImage mirrored(image);
    mirrored.Mirror();
    // The white half moves from the left to the right, and a second Mirror brings it back.
    const Pixels m = ReadPixels(mirrored.ExportToBitmap(CSize(8, 4)));
    ASSERT_EQ(8, m.cx);
    EXPECT_EQ(0xFF000000u, m.At(1, 1));
    EXPECT_EQ(0xFFFFFFFFu, m.At(6, 1));
    mirrored.Mirror();
    const Pixels back = ReadPixels(mirrored.ExportToBitmap(CSize(8, 4)));
    EXPECT_EQ(0xFFFFFFFFu, back.At(1, 1));

    image.MakeMonochrome();
    const Pixels p = ReadPixels(image.ExportToBitmap(CSize(8, 4)));
    // Light colours turn black and dark ones white; a monochrome export then
    // takes the brightness as alpha, so what was white nearly vanishes.
    EXPECT_EQ(0x01010101u, p.At(1, 1)) << std::hex << p.At(1, 1);
    // The right half was black, so it turns white, and its full brightness becomes an alpha of
    // 255.
    EXPECT_EQ(0xFFFFFFFFu, p.At(6, 1)) << std::hex << p.At(6, 1);
}

TEST_F(SVGPixels, ImageListStripsAndTheStripsVectorSource) {
    const std::string list = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"4\">"
                             "<svg x=\"4\" width=\"4\" height=\"4\"><rect width=\"4\" height=\"4\" fill=\"#00ff00\"/></svg>"
                             "<svg width=\"4\" height=\"4\"><rect width=\"4\" height=\"4\" fill=\"#ff0000\"/></svg></svg>";
    CVizoSVGImageList images;
    ASSERT_TRUE(images.LoadFromBuffer(list.data(), list.size()));
    // The green image is written first but stands at x 4, so the strip starts with the red one. At
    // scale 2 each image is 8 x 8: x 3 falls in the first and x 12 in the second.
    const Pixels p = ReadPixels(images.ExportToBitmap(2.0));
    ASSERT_EQ(16, p.cx);
    ASSERT_EQ(8, p.cy);
    EXPECT_EQ(0xFFFF0000u, p.At(3, 3));
    EXPECT_EQ(0xFF00FF00u, p.At(12, 3));

    // With the graphics start-up the strips take the toolkit's SVG lists over PNG.
    CVizoToolBarImages glyphs;
    glyphs.SetImageSize({9, 9});
    ASSERT_TRUE(glyphs.Load(IDR_VIZO_MENU_IMAGES_SVG, VIZOGetToolkitResourceModule()));
    // Indexes 0 and 45 are the first and last of the 46 glyphs; both must come from the SVG list.
    EXPECT_EQ(46, glyphs.GetCount());
    EXPECT_TRUE(glyphs.IsSVGImage(0));
    EXPECT_TRUE(glyphs.IsSVGImage(45));
    CVizoToolBarImages icons;
    icons.SetImageSize({32, 32});
    ASSERT_TRUE(icons.Load(IDR_VIZO_MSGBOX_ICONS, VIZOGetToolkitResourceModule()));
    EXPECT_EQ(7, icons.GetCount());
    EXPECT_TRUE(icons.IsSVGImage(6));
    const Pixels error = ReadPixels(icons.GetSVG(1)->ExportToBitmap(SIZE{32, 32}));
    ASSERT_EQ(32, error.cx);
    EXPECT_EQ(255, A(error.At(16, 4)));  // the error icon's red disc
    EXPECT_GT(R(error.At(16, 4)), 150);
}

// ---- golden renders of breeze icons ------------------------------------------

namespace {

// Paths below the theme folder, without the extension. They also name the reference images, so
// changing an entry here calls for a new reference.
const char* const kGoldenIcons[] = {
    "apps/48/utilities-terminal", "apps/48/okular", "apps/48/system-file-manager", "apps/48/accessories-calculator",
    "apps/48/akregator",          "actions/22/edit-copy", "actions/22/document-save", "actions/22/go-next",
    "actions/22/edit-delete",     "actions/22/view-refresh",
};

std::filesystem::path GoldenDir() { return std::filesystem::path(LUMBR_TEST_DIR) / "golden" / "svg"; }

// Flattens the path so that all references lie in one folder: "actions/22/go-next" becomes
// "actions_22_go-next".
std::string GoldenName(const std::string& icon) {
    std::string name = icon;
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

}  // namespace

TEST_F(SVGPixels, BreezeIconsMatchTheirReferenceRenders) {
    const std::filesystem::path theme = "/usr/share/icons/breeze";
    // A missing theme fails the test and does not skip it, so a machine without the icons cannot
    // pass by comparing nothing.
    ASSERT_TRUE(std::filesystem::is_directory(theme)) << "breeze-icon-theme is not installed";
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    // Only the exact value "1" switches to writing references. Such a run writes the images and
    // skips the comparison, so it says nothing about whether the drawing is right.
    const bool rebaseline = rebase && std::string(rebase) == "1";
    for (const char* icon : kGoldenIcons) {
        SCOPED_TRACE(icon);
        CVizoSVGImage image;
        ASSERT_TRUE(image.LoadFromFile((theme / (std::string(icon) + ".svg")).wstring().c_str()));
        // Each icon is exported at the size its own document states, so the reference has to have
        // that size too.
        const CSize size = image.GetSize();
        Pixels p = ReadPixels(image.ExportToBitmap(size));
        ASSERT_EQ(size.cx, p.cx);
        // Stored with straight alpha, as PNG keeps it; compared premultiplied.
        std::vector<std::uint32_t> straight(p.px);
        // Divides the alpha back out, rounding to nearest: a channel of 64 under alpha 128 becomes
        // (64 x 255 + 64) / 128 = 128. Alpha 0 is left alone to avoid dividing by zero, and alpha
        // 255 needs no change. The cap at 255 keeps a channel from spilling into its neighbour
        // when packed.
        for (std::uint32_t& v : straight)
            if (A(v) && A(v) < 255) {
                const int a = A(v);
                auto un = [a](int c) { return std::min(255, (c * 255 + a / 2) / a); };
                v = static_cast<std::uint32_t>(a) << 24 | un(R(v)) << 16 | un(G(v)) << 8 | un(B(v));
            }
        const auto path = GoldenDir() / (GoldenName(icon) + ".png");
        if (rebaseline) {
            std::filesystem::create_directories(GoldenDir());
            ASSERT_TRUE(WriteBgraPng(path, p.cx, p.cy, straight));
            continue;
        }
        int cx = 0, cy = 0;
        std::vector<std::uint32_t> ref;
        ASSERT_TRUE(ReadBgraPng(path, cx, cy, ref)) << "missing reference " << path;
        ASSERT_EQ(p.cx, cx);
        ASSERT_EQ(p.cy, cy);
        int differing = 0;
        for (size_t i = 0; i < ref.size(); ++i) {
            const int a = A(ref[i]);
            // The way back to premultiplied: 128 under alpha 128 gives (128 x 128 + 127) / 255 =
            // 64, the value the export started with.
            auto pre = [a](int c) { return (c * a + 127) / 255; };
            // The largest of the four channel differences decides, so a pixel counts once however
            // many channels are off. A difference of up to 2 is accepted, which leaves room for
            // rounding on the way to straight alpha and back.
            const int d = std::max({std::abs(a - A(p.px[i])), std::abs(pre(R(ref[i])) - R(p.px[i])), std::abs(pre(G(ref[i])) - G(p.px[i])),
                                    std::abs(pre(B(ref[i])) - B(p.px[i]))});
            if (d > 2) ++differing;
        }
        // One differing pixel is enough to fail. The image is written to the temp folder and not
        // over the reference, and the loop goes on to the other icons.
        if (differing) {
            const auto actual = std::filesystem::temp_directory_path() / (GoldenName(icon) + ".actual.png");
            WriteBgraPng(actual, p.cx, p.cy, straight);
            ADD_FAILURE() << differing << " pixels differ by more than 2; this run's image: " << actual;
        }
    }
}

// ---- the export path against librsvg ------------------------------------------

namespace {

// librsvg's own picture of a file in a side x side viewport (aspect kept,
// centred), premultiplied BGRA as the export gives it.
std::vector<std::uint32_t> RsvgPixels(const std::string& path, int side) {
    // Stays empty if the file cannot be read or drawn; the caller's size comparison then fails.
    std::vector<std::uint32_t> out;
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle) {
        if (error) g_error_free(error);
        return out;
    }
    // This format stores each pixel as a 32-bit number with alpha on top and premultiplied
    // colours, the same packing that ReadPixels produces, so values can be copied as they are.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, double(side), double(side)};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    if (error) g_error_free(error);
    cairo_destroy(cr);
    // Cairo may still hold back drawing, so the surface has to be flushed before its memory is
    // read directly.
    cairo_surface_flush(surface);
    if (drawn) {
        const auto* data = cairo_image_surface_get_data(surface);
        // Rows are stepped by the stride Cairo reports, which may be larger than side x 4 bytes.
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) out.push_back(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x]);
    }
    // Must come after the loop, because the pixel pointer belongs to the surface.
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return out;
}

}  // namespace

// What an application gets from ExportToBitmap (transparent, premultiplied)
// against librsvg in the same viewport: 99 % of the pixels within 8 in every
// channel. The two legacy symbolic icons once differed this way only.
TEST_F(SVGPixels, ExportedIconsMatchLibrsvg) {
    const std::filesystem::path legacy = "/usr/share/icons/Adwaita/scalable/legacy";
    ASSERT_TRUE(std::filesystem::is_directory(legacy)) << "adwaita-icon-theme is not installed";
    const int side = 48;
    for (const char* name : {"preferences-desktop-wallpaper-symbolic", "preferences-desktop-keyboard-symbolic",
                             "accessories-calculator-symbolic", "battery-good-charging-symbolic"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path path = legacy / (std::string(name) + ".svg");
        CVizoSVGImage image;
        ASSERT_TRUE(image.LoadFromFile(path.wstring().c_str()));
        const Pixels ours = ReadPixels(image.ExportToBitmap(CSize(side, side), static_cast<COLORREF>(-1), TRUE, FALSE));
        const std::vector<std::uint32_t> ref = RsvgPixels(path.string(), side);
        ASSERT_EQ(ours.cx, side);
        ASSERT_EQ(ours.cy, side);
        // Equal sizes let one index address the same pixel in both pictures, and an empty librsvg
        // result stops here.
        ASSERT_EQ(ref.size(), ours.px.size());
        int within = 0, worst = 0;
        for (size_t i = 0; i < ref.size(); ++i) {
            const std::uint32_t o = ours.px[i], r = ref[i];
            const int d = std::max({std::abs(A(o) - A(r)), std::abs(R(o) - R(r)), std::abs(G(o) - G(r)), std::abs(B(o) - B(r))});
            // Kept for the failure message only; a single large difference does not fail the test.
            worst = std::max(worst, d);
            within += d <= 8;
        }
        // Multiplying both sides by 100 keeps the comparison in whole numbers. With 48 x 48 = 2304
        // pixels at least 2281 must be within 8, so up to 23 may differ by more.
        EXPECT_GE(within * 100, 99 * side * side) << within * 100.0 / (side * side) << " % within 8, largest difference " << worst;
    }
}
