#include "DrawTestCanvas.h"
#include "VizoControlRenderer.h"
#include "VizoDrawManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A 32-bit opaque bitmap painted by a function of the pixel.
template <typename F>
HBITMAP MakeBitmap(int cx, int cy, F color)
{
    void* bits = nullptr;
    HBITMAP hbm = CVizoDrawManager::CreateBitmap32(CSize(cx, -cy), &bits);  // top-down
    auto* px = static_cast<DWORD*>(bits);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            const COLORREF c = color(x, y);
            px[y * cx + x] = 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    return hbm;
}

}  // namespace

TEST(ControlRenderer, DefaultsAndStackedStates)
{
    // Three 20 x 10 states stacked: red, green, blue.
    const COLORREF states[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    HBITMAP hbm = MakeBitmap(20, 30, [&](int, int y) { return states[y / 10]; });
    CVizoControlRenderer r;
    ASSERT_TRUE(r.Create(CVizoControlRendererParams(hbm, 0xFF000000u, CRect(0, 0, 20, 10), CRect(2, 3, 4, 1))));
    DeleteObject(hbm);
    EXPECT_EQ(CRect(2, 3, 4, 1), r.GetParams().m_rectSides);           // empty sides: the corners
    EXPECT_EQ(CRect(2, 3, 16, 9), r.GetParams().m_rectInter);          // the image less the corners
    for (int state = 0; state < 3; ++state) {
        CDrawTestCanvas c(40, 20);
        r.Draw(&c.Dc(), CRect(0, 0, 40, 20), state);
        EXPECT_EQ(0, c.CountNot(states[state])) << state;
    }
    // No image named: TRUE, nothing loaded.
    CVizoControlRenderer empty;
    EXPECT_TRUE(empty.Create(CVizoControlRendererParams()));
    EXPECT_FALSE(empty.IsValid());
}

TEST(ControlRenderer, NineGridPiecesAndNarrowDestinations)
{
    // 12 x 12: corners 4 x 4 red (left) / blue (right), sides green, interior white.
    const auto color = [](int x, int y) {
        const bool edgeX = x < 4 || x >= 8, edgeY = y < 4 || y >= 8;
        if (edgeX && edgeY)
            return x < 4 ? RGB(255, 0, 0) : RGB(0, 0, 255);
        return (edgeX || edgeY) ? RGB(0, 255, 0) : RGB(255, 255, 255);
    };
    HBITMAP hbm = MakeBitmap(12, 12, color);
    CVizoControlRenderer r;
    ASSERT_TRUE(r.Create(CVizoControlRendererParams(hbm, 0xFF000000u, CRect(0, 0, 12, 12), CRect(4, 4, 4, 4))));
    DeleteObject(hbm);

    CDrawTestCanvas c(30, 20, 0xFF000000);
    r.Draw(&c.Dc(), CRect(0, 0, 30, 20));
    EXPECT_EQ(RGB(255, 0, 0), c.Color(0, 0));
    EXPECT_EQ(RGB(0, 0, 255), c.Color(29, 19));
    EXPECT_EQ(RGB(0, 255, 0), c.Color(15, 1));   // top side stretched
    EXPECT_EQ(RGB(0, 255, 0), c.Color(2, 10));   // left side stretched
    EXPECT_EQ(kCanvasWhite, c.Color(15, 10));    // interior

    // Narrower than both corners: no top or bottom side; corners still at both edges.
    CDrawTestCanvas n(6, 20, 0xFF000000);
    r.DrawFrame(&n.Dc(), CRect(0, 0, 6, 20));
    EXPECT_EQ(RGB(255, 0, 0), n.Color(0, 0));
    EXPECT_EQ(RGB(0, 0, 255), n.Color(5, 0));
    EXPECT_EQ(RGB(0, 255, 0), n.Color(0, 10));   // sides still run down

    // Mirrored: the images are flipped and every left piece is taken from the
    // right of the flipped image, so each piece keeps its place (its pixels
    // flipped within it) for a right-to-left DC to turn back.
    ASSERT_TRUE(r.Mirror());
    EXPECT_TRUE(r.IsMirror());
    CDrawTestCanvas m(30, 20, 0xFF000000);
    r.Draw(&m.Dc(), CRect(0, 0, 30, 20));
    EXPECT_EQ(RGB(255, 0, 0), m.Color(0, 0));
    EXPECT_EQ(RGB(0, 0, 255), m.Color(29, 19));

    // Scaling keeps the corners and scales the image and interior.
    EXPECT_FALSE(r.Scale(1.0));
    EXPECT_EQ(CRect(0, 0, 12, 12), r.GetParams().m_rectImage);
    ASSERT_TRUE(r.Scale(1.5));
    EXPECT_EQ(CRect(0, 0, 18, 18), r.GetParams().m_rectImage);
    EXPECT_EQ(CRect(4, 4, 4, 4), r.GetParams().m_rectCorners);
    EXPECT_EQ(CRect(6, 6, 12, 12), r.GetParams().m_rectInter);
    EXPECT_TRUE(r.IsScaled());

    CVizoControlRenderer copy;
    ASSERT_TRUE(r.CopyTo(copy));
    EXPECT_EQ(r.GetParams().m_rectImage, copy.GetParams().m_rectImage);
    EXPECT_TRUE(copy.IsMirror());
}

TEST(ShadowRenderer, BuildsOnceAndDrawsRightAndBottom)
{
    CVizoShadowRenderer s;
    EXPECT_FALSE(s.Create(CVizoControlRendererParams()));  // only from a depth
    EXPECT_FALSE(s.Create(0, RGB(0, 0, 0)));
    ASSERT_TRUE(s.Create(1, RGB(0, 0, 0), 0, 100));
    EXPECT_EQ(CRect(0, 0, 7, 7), s.GetParams().m_rectImage);
    EXPECT_EQ(CRect(3, 3, 3, 3), s.GetParams().m_rectCorners);
    EXPECT_EQ(CRect(3, 3, 4, 4), s.GetParams().m_rectInter);
    const HBITMAP first = s.GetImages().GetImageWell();
    ASSERT_TRUE(s.Create(1, RGB(0, 0, 0), 0, 100));
    EXPECT_EQ(first, s.GetImages().GetImageWell());  // not rebuilt
    ASSERT_TRUE(s.Create(2, RGB(0, 0, 0), 0, 100));
    EXPECT_EQ(CRect(0, 0, 7, 7), s.GetParams().m_rectImage);

    ASSERT_TRUE(s.Create(6, RGB(0, 0, 0), 0, 100));
    CDrawTestCanvas c(60, 60);
    s.Draw(&c.Dc(), CRect(10, 10, 50, 50));
    EXPECT_NE(kCanvasWhite, c.Color(48, 30));   // right strip
    EXPECT_NE(kCanvasWhite, c.Color(30, 48));   // bottom strip
    EXPECT_EQ(kCanvasWhite, c.Color(12, 30));   // no left strip
    EXPECT_EQ(kCanvasWhite, c.Color(30, 12));   // no top strip
    EXPECT_EQ(kCanvasWhite, c.Color(30, 30));   // the interior is not filled
}

namespace {

// Premultiplied translucent strip: two 16 x 14 states, every pixel different.
HBITMAP MakeTranslucentStrip()
{
    void* bits = nullptr;
    HBITMAP hbm = CVizoDrawManager::CreateBitmap32(CSize(16, -28), &bits);
    auto* px = static_cast<DWORD*>(bits);
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 16; ++x) {
            const DWORD a = 60 + (x * 11 + y * 7) % 196;
            const DWORD r = (x * 37 + y * 5) % 256 * a / 255, g = (y * 29) % 256 * a / 255, b = (x * y) % 256 * a / 255;
            px[y * 16 + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    return hbm;
}

void PaintBackground(CDrawTestCanvas& c)
{
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            c.At(x, y) = 0xFF000000u | ((x * 13) % 256) << 16 | ((y * 17) % 256) << 8 | ((x + y) * 3) % 256;
}

// The part laid piece by piece, as a renderer does when it cannot compose.
void DrawPieces(CVizoControlRenderer& r, CDC* dc, const CRect& rect, UINT index, BYTE alpha)
{
    const CRect& s = r.GetParams().m_rectSides;
    r.FillInterior(dc, CRect(rect.left + s.left, rect.top + s.top, rect.right - s.right, rect.bottom - s.bottom), index,
                   alpha);
    r.DrawFrame(dc, rect, index, alpha);
}

}  // namespace

TEST(ControlRenderer, KeptPartsDrawTheSamePixelsAsThePieces)
{
    HBITMAP hbm = MakeTranslucentStrip();
    CVizoControlRenderer r;
    ASSERT_TRUE(r.Create(CVizoControlRendererParams(hbm, 0xFF000000u, CRect(0, 0, 16, 14), CRect(3, 4, 5, 2))));
    DeleteObject(hbm);

    struct Case {
        CRect rect;
        UINT index;
        BYTE alpha;
    };
    const Case cases[] = {
        {CRect(2, 3, 40, 25), 0, 255},  {CRect(2, 3, 40, 25), 1, 255},  // first and warm draws below
        {CRect(5, 1, 13, 7), 1, 180},   {CRect(0, 0, 8, 6), 0, 255},    // exactly the corners
        {CRect(-4, -3, 30, 20), 0, 90}, {CRect(1, 1, 6, 40), 1, 255},   // partly outside; narrower than corners
        {CRect(0, 0, 200, 120), 0, 255},                                // too large to keep
    };
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& k : cases) {
            CDrawTestCanvas composed(48, 44), pieces(48, 44);
            PaintBackground(composed);
            PaintBackground(pieces);
            r.Draw(&composed.Dc(), k.rect, k.index, k.alpha);
            DrawPieces(r, &pieces.Dc(), k.rect, k.index, k.alpha);
            int differing = 0;
            for (int y = 0; y < 44; ++y)
                for (int x = 0; x < 48; ++x)
                    differing += composed.At(x, y) != pieces.At(x, y);
            EXPECT_EQ(0, differing) << "pass " << pass << " index " << k.index << " alpha " << int(k.alpha) << " "
                                    << k.rect.left << "," << k.rect.top << " " << k.rect.Width() << "x"
                                    << k.rect.Height();
        }

    // Images changed through GetImages: the next draw shows the change.
    CDrawTestCanvas before(48, 44), after(48, 44);
    r.Draw(&before.Dc(), CRect(2, 3, 40, 25), 0);
    r.GetImages().ShiftImageColors(RGB(0, 0, 0), RGB(200, 0, 0), TRUE);
    r.Draw(&after.Dc(), CRect(2, 3, 40, 25), 0);
    CDrawTestCanvas pieces(48, 44);
    DrawPieces(r, &pieces.Dc(), CRect(2, 3, 40, 25), 0, 255);
    int changed = 0, differing = 0;
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 48; ++x) {
            changed += before.At(x, y) != after.At(x, y);
            differing += after.At(x, y) != pieces.At(x, y);
        }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(0, differing);

    // Bits rewritten in place through a reference taken before (as a hue
    // change does) and announced: the next draw shows them.
    CVizoToolBarImages& images = r.GetImages();
    CDrawTestCanvas kept(48, 44), rewritten(48, 44), fresh(48, 44);
    r.Draw(&kept.Dc(), CRect(2, 3, 40, 25), 0);
    DIBSECTION dib{};
    ASSERT_EQ(int(sizeof dib), ::GetObjectW(images.GetImageWell(), sizeof dib, &dib));
    auto* bits = static_cast<DWORD*>(dib.dsBm.bmBits);
    for (int i = 0; i < dib.dsBm.bmWidth * std::abs(dib.dsBm.bmHeight); ++i)
        bits[i] = (bits[i] & 0xFF000000u) | ((bits[i] >> 24) << 8);  // all green at full strength
    CVizoControlRenderer::OnImagesRewritten();
    r.Draw(&rewritten.Dc(), CRect(2, 3, 40, 25), 0);
    DrawPieces(r, &fresh.Dc(), CRect(2, 3, 40, 25), 0, 255);
    changed = differing = 0;
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 48; ++x) {
            changed += kept.At(x, y) != rewritten.At(x, y);
            differing += rewritten.At(x, y) != fresh.At(x, y);
        }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(0, differing);
}

TEST(ControlRenderer, KeptPartsAreBoundedAndReleased)
{
    HBITMAP hbm = MakeTranslucentStrip();
    CDrawTestCanvas c(120, 60);
    const DWORD start = ::GetGuiResources(nullptr, GR_GDIOBJECTS);
    {
        CVizoControlRenderer r;
        ASSERT_TRUE(r.Create(CVizoControlRendererParams(hbm, 0xFF000000u, CRect(0, 0, 16, 14), CRect(3, 4, 5, 2))));
        for (int w = 10; w < 50; ++w)  // more sizes than are kept
            r.Draw(&c.Dc(), CRect(0, 0, w, 20), w % 2);
        const DWORD warm = ::GetGuiResources(nullptr, GR_GDIOBJECTS);
        for (int round = 0; round < 3; ++round)
            for (int w = 10; w < 50; ++w)
                r.Draw(&c.Dc(), CRect(0, 0, w, 20), w % 2);
        EXPECT_EQ(warm, ::GetGuiResources(nullptr, GR_GDIOBJECTS));
        r.OnSysColorChange();  // a look change lets them go
        EXPECT_GT(warm, ::GetGuiResources(nullptr, GR_GDIOBJECTS));
    }
    EXPECT_EQ(start, ::GetGuiResources(nullptr, GR_GDIOBJECTS));
    DeleteObject(hbm);
}
