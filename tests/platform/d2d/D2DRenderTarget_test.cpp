// DC render targets drawing into a DIB section: alpha modes, binding, DPI,
// the pass rules, the faulty-hardware switch and the lost device.
#include "D2DTestUtil.h"

#include "WinUser.h"

// Draws through DC render targets into DIB memory and compares the raw pixels, mainly for what
// happens to alpha and to pixels that a pass does not touch. A target is bound to a DC, then
// BeginDraw, drawing calls and EndDraw form a pass; drawing calls return nothing, so errors are
// read from EndDraw. Later tests cover binding, DPI, pass errors and input that must draw nothing.
// Simulated hardware faults are shared state, which the test concerned must switch off again.
TEST(D2DTarget, IgnoreAlphaWritesOpaquePixelsAndPremultipliedKeepsCoverage)
{
    auto factory = TestFactory();
    struct CASE {
        D2D1_ALPHA_MODE mode;
        int alpha, red; // of a half-transparent red over transparent black
    } cases[] = {{D2D1_ALPHA_MODE_IGNORE, 255, 128}, {D2D1_ALPHA_MODE_PREMULTIPLIED, 128, 128}};
    for (const CASE& c : cases) {
        TestDib dib(8, 8);
        auto t = TestTarget(factory.Get(), dib, c.mode);
        auto red = Solid(t.Get(), 1, 0, 0, 0.5f);
        t->BeginDraw();
        t->FillRectangle(D2D1::RectF(0, 0, 4, 8), red.Get());
        ASSERT_EQ(t->EndDraw(), S_OK);
        // Red is 128 in both modes, as half red over zero is 0.5 * 255; the modes differ in the
        // stored alpha.
        EXPECT_NEAR(dib.A(1, 1), c.alpha, 1) << c.mode;
        EXPECT_NEAR(dib.R(1, 1), c.red, 1) << c.mode;
        EXPECT_EQ(dib.G(1, 1), 0);
        // Pixels the pass never reached keep what they had.
        EXPECT_EQ(dib.A(6, 6), 0);
    }
}

// An ignore-alpha pass makes opaque what it drew and nothing else: every
// kind of drawing (a mitred stroke's spike, text, a bitmap, groups for
// brush opacity and layers, Clear in a clip) leaves no written pixel with
// alpha below 255, and a corner nothing reached keeps its alpha.
TEST(D2DTarget, IgnoreAlphaMakesEveryDrawnPixelOpaqueAndOnlyThose)
{
    auto factory = TestFactory();
    // White with zero alpha. Nothing below draws pure white, so a changed colour marks a drawn
    // pixel and the alpha can be checked separately.
    const std::uint32_t kWhiteClear = 0x00FFFFFFu;
    TestDib dib(120, 80, kWhiteClear);
    auto t = TestTarget(factory.Get(), dib, D2D1_ALPHA_MODE_IGNORE);
    auto blue = Solid(t.Get(), 0, 0, 1);
    auto faint = Solid(t.Get(), 1, 0, 0);
    // Opacity set on the brush, unlike alpha in its colour, is what sends the drawing below
    // through a group.
    faint->SetOpacity(0.5f);

    ID2D1PathGeometry* spike = nullptr;
    ASSERT_EQ(factory->CreatePathGeometry(&spike), S_OK);
    ID2D1GeometrySink* sink = nullptr;
    ASSERT_EQ(spike->Open(&sink), S_OK);
    // The figure is hollow and open because it is only stroked; the sharp corner at (10, 12) is
    // what matters.
    sink->BeginFigure(D2D1::Point2F(4, 36), D2D1_FIGURE_BEGIN_HOLLOW);
    sink->AddLine(D2D1::Point2F(10, 12));
    sink->AddLine(D2D1::Point2F(16, 36));
    sink->EndFigure(D2D1_FIGURE_END_OPEN);
    ASSERT_EQ(sink->Close(), S_OK);
    sink->Release();

    IUnknown* u = nullptr;
    ASSERT_EQ(DWriteCreateFactory(DWRITE_FACTORY_TYPE_ISOLATED, IID_IDWriteFactory, &u), S_OK);
    // The cast is valid because IID_IDWriteFactory was the interface requested.
    ComPtr<IDWriteFactory> write(static_cast<IDWriteFactory*>(u), false);
    IDWriteTextFormat* format = nullptr;
    ASSERT_EQ(write->CreateTextFormat(L"Arial", nullptr, DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STYLE_ITALIC,
                                      DWRITE_FONT_STRETCH_NORMAL, 20, L"en-us", &format),
              S_OK);
    const std::uint32_t green[4] = {0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u};
    ID2D1Bitmap* bitmap = nullptr;
    // The pitch of 8 bytes is two pixels of four bytes each.
    ASSERT_EQ(t->CreateBitmap(D2D1::SizeU(2, 2), green, 8,
                              D2D1::BitmapProperties(D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED)),
                              &bitmap),
              S_OK);
    ID2D1Layer* layer = nullptr;
    ASSERT_EQ(t->CreateLayer(&layer), S_OK);

    t->BeginDraw();
    // The mitre reaches about 10 px above the corner, to near y 2. These pixels lie far outside
    // the path's own points, so bounds taken from the points would miss them.
    t->DrawGeometry(spike, blue.Get(), 5);
    t->DrawText(L"Wj", 2, format, D2D1::RectF(24, 4, 60, 30), blue.Get());
    // The right and bottom edges end on half pixels, leaving partly covered pixels whose alpha
    // must still become 255.
    t->DrawBitmap(bitmap, D2D1::RectF(30, 40, 41.5f, 51.5f));
    // Groups are painted back over the whole clip: this one keeps them to
    // the right of the rest.
    t->PushAxisAlignedClip(D2D1::RectF(62, 0, 100, 56), D2D1_ANTIALIAS_MODE_ALIASED);
    t->FillEllipse(D2D1::Ellipse(D2D1::Point2F(90, 14), 8, 8), faint.Get());
    t->DrawText(L"Wj", 2, format, D2D1::RectF(64, 24, 100, 56), faint.Get());
    t->PushLayer(D2D1::LayerParameters(D2D1::InfiniteRect(), nullptr, D2D1_ANTIALIAS_MODE_PER_PRIMITIVE,
                                       D2D1::IdentityMatrix(), 0.5f),
                 layer);
    // Fractional edges inside a half-opaque layer combine partial coverage with group opacity.
    t->FillRectangle(D2D1::RectF(64.5f, 40.5f, 75, 50), blue.Get());
    t->PopLayer();
    t->PushAxisAlignedClip(D2D1::RectF(80, 40, 90, 50), D2D1_ANTIALIAS_MODE_ALIASED);
    const D2D1_COLOR_F grey = D2D1::ColorF(0.5f, 0.5f, 0.5f);
    // Clear obeys the innermost clip, so it fills 10 x 10 pixels and not the whole DIB.
    t->Clear(&grey);
    // Pushes and pops must nest: the layer is already popped, and these two calls close the inner
    // and then the outer clip.
    t->PopAxisAlignedClip();
    t->PopAxisAlignedClip();
    ASSERT_EQ(t->EndDraw(), S_OK);

    int drawn = 0;
    for (int y = 0; y < dib.cy; ++y)
        for (int x = 0; x < dib.cx; ++x)
            if ((dib.At(x, y) & 0x00FFFFFFu) != 0x00FFFFFFu) {
                ++drawn;
                ASSERT_EQ(dib.A(x, y), 255) << x << ", " << y;
            }
    // Without a minimum count, the loop would also pass if nothing had been drawn.
    EXPECT_GT(drawn, 600);
    // These three points lie outside the clip and the other drawing, so both their colour and zero
    // alpha must survive.
    EXPECT_EQ(dib.At(119, 79), kWhiteClear);
    EXPECT_EQ(dib.At(100, 60), kWhiteClear);
    EXPECT_EQ(dib.At(50, 70), kWhiteClear);
    layer->Release();
    bitmap->Release();
    format->Release();
    spike->Release();
}

// While the alpha is declared unread, the checks cover the colours of drawn pixels and the
// untouched ones, not the alpha of what was drawn.
TEST(D2DTarget, IgnoreAlphaLeavesAlphaAsDrawnWhenNobodyReadsIt)
{
    auto factory = TestFactory();
    TestDib dib(8, 8, 0x00102030u);
    auto t = TestTarget(factory.Get(), dib, D2D1_ALPHA_MODE_IGNORE);
    // The return value fits the previous setting: false on this first call, true when it is
    // switched back below. A null target gives false.
    EXPECT_FALSE(PlatformD2DSetDCAlphaUnread(t.Get(), true));
    auto red = Solid(t.Get(), 1, 0, 0, 0.5f);
    t->BeginDraw();
    t->FillRectangle(D2D1::RectF(0, 0, 4, 8), red.Get());
    ASSERT_EQ(t->EndDraw(), S_OK);
    // The colours are drawn as always (half red over 0x10); untouched pixels keep what they had.
    EXPECT_NEAR(dib.R(1, 1), 136, 1);
    EXPECT_EQ(dib.At(6, 6), 0x00102030u);

    EXPECT_TRUE(PlatformD2DSetDCAlphaUnread(t.Get(), false));
    t->BeginDraw();
    t->FillRectangle(D2D1::RectF(4, 4, 8, 8), red.Get());
    ASSERT_EQ(t->EndDraw(), S_OK);
    // With the setting off again, a drawn pixel becomes opaque as usual in this mode.
    EXPECT_EQ(dib.A(6, 6), 255);
    EXPECT_FALSE(PlatformD2DSetDCAlphaUnread(nullptr, true));
}

TEST(D2DTarget, IgnoreAlphaDrawsPremultipliedWhileAlphaIsKept)
{
    auto factory = TestFactory();
    TestDib dib(8, 8);
    auto t = TestTarget(factory.Get(), dib, D2D1_ALPHA_MODE_IGNORE);
    // Unlike the alpha-unread switch, this returns true for both settings and false for a null
    // target, so it reports whether the call was accepted.
    EXPECT_TRUE(PlatformD2DSetDCKeepAlpha(t.Get(), true));
    auto red = Solid(t.Get(), 1, 0, 0, 0.5f);
    t->BeginDraw();
    t->FillRectangle(D2D1::RectF(0, 0, 4, 8), red.Get());
    // This overlaps the left half of the first rectangle, so columns 0 and 1 are painted twice and
    // columns 2 and 3 once.
    t->FillRectangle(D2D1::RectF(0, 0, 2, 8), red.Get());
    ASSERT_EQ(t->EndDraw(), S_OK);
    // Alpha composites as colour does: half, then three quarters; untouched pixels stay clear.
    EXPECT_NEAR(dib.A(3, 1), 128, 1);
    EXPECT_NEAR(dib.R(3, 1), 128, 1);
    // The second layer of paint covers half of what was left: 0.5 + 0.5 * 0.5 = 0.75, or 191.
    EXPECT_NEAR(dib.A(1, 1), 191, 1);
    EXPECT_NEAR(dib.R(1, 1), 191, 1);
    EXPECT_EQ(dib.At(6, 6), 0u);

    EXPECT_TRUE(PlatformD2DSetDCKeepAlpha(t.Get(), false));
    t->BeginDraw();
    t->FillRectangle(D2D1::RectF(4, 4, 8, 8), red.Get());
    ASSERT_EQ(t->EndDraw(), S_OK);
    EXPECT_EQ(dib.A(6, 6), 255) << "ignoring alpha again, what is drawn is made opaque";
    EXPECT_FALSE(PlatformD2DSetDCKeepAlpha(nullptr, true));
}

// A pass must start from the pixels already in the DIB, blending over them, while Clear overwrites
// them without blending.
TEST(D2DTarget, DrawsOverWhatGdiLeftAndClearReplacesIt)
{
    auto factory = TestFactory();
    TestDib dib(10, 10, 0xFF0000FFu); // opaque blue from GDI
    auto t = TestTarget(factory.Get(), dib, D2D1_ALPHA_MODE_PREMULTIPLIED);
    auto green = Solid(t.Get(), 0, 1, 0, 0.5f);
    t->BeginDraw();
    t->FillRectangle(D2D1::RectF(0, 0, 5, 10), green.Get());
    t->PushAxisAlignedClip(D2D1::RectF(5, 0, 10, 5), D2D1_ANTIALIAS_MODE_ALIASED);
    // White with zero alpha premultiplies to zero in every channel, which is why the pixel is
    // expected to be exactly 0.
    t->Clear(D2D1::ColorF(1, 1, 1, 0));
    t->PopAxisAlignedClip();
    ASSERT_EQ(t->EndDraw(), S_OK);
    // Half green over opaque blue leaves about half of each.
    EXPECT_NEAR(dib.G(2, 2), 128, 1);
    EXPECT_NEAR(dib.B(2, 2), 127, 1);
    EXPECT_EQ(dib.At(7, 2), 0u) << "Clear writes transparent, inside the clip only";
    // This pixel is below the clip, which ends at y 5, and to the right of the green rectangle.
    EXPECT_EQ(dib.At(7, 7), 0xFF0000FFu);
}

// Coordinates start at the bound rectangle's corner and are scaled by the DPI, so the checks sit
// on both sides of each edge of the result.
TEST(D2DTarget, BoundRectangleOffsetsAndClipsAndDpiScales)
{
    auto factory = TestFactory();
    TestDib dib(40, 40);
    auto t = TestTarget(factory.Get(), dib);
    const RECT sub{10, 10, 30, 30};
    // Binding again replaces the area that TestTarget bound.
    ASSERT_EQ(t->BindDC(dib.dc, &sub), S_OK);
    EXPECT_EQ(t->GetPixelSize().width, 20u);
    auto red = Solid(t.Get(), 1, 0, 0);
    t->SetDpi(192, 192);
    // 192 DPI is twice the standard 96, so 20 pixels measure 10 units.
    EXPECT_FLOAT_EQ(t->GetSize().width, 10.0f);
    t->BeginDraw();
    t->FillRectangle(D2D1::RectF(0, 0, 5, 100), red.Get()); // 10 px wide, clipped at the bottom
    ASSERT_EQ(t->EndDraw(), S_OK);
    EXPECT_EQ(dib.At(10, 10), 0xFFFF0000u);
    // The fill covers x 10..19, and its 200 px height is cut at the bound bottom, leaving row 29
    // as the last.
    EXPECT_EQ(dib.At(19, 29), 0xFFFF0000u);
    EXPECT_EQ(dib.At(20, 15), 0u);
    EXPECT_EQ(dib.At(15, 30), 0u) << "nothing below the bound rectangle";
    EXPECT_EQ(dib.At(9, 15), 0u);

    // 0, 0 is the factory's desktop DPI.
    t->SetDpi(0, 0);
    FLOAT x = 0, y = 0;
    t->GetDpi(&x, &y);
    EXPECT_EQ(x, 96.0f);
}

// Goes through the errors a pass can end with, and checks that a target can be used again after an
// unbalanced pass and after a lost device.
TEST(D2DTarget, PassRulesAndLostDevice)
{
    auto factory = TestFactory();
    TestDib dib(4, 4);
    const auto props = D2D1::RenderTargetProperties();
    ID2D1DCRenderTarget* raw = nullptr;
    ASSERT_EQ(factory->CreateDCRenderTarget(&props, &raw), S_OK);
    ComPtr<ID2D1DCRenderTarget> unbound(raw, false);
    EXPECT_EQ(unbound->EndDraw(), D2DERR_WRONG_STATE) << "no pass open";
    // BeginDraw cannot report the missing DC itself, so the failure appears in EndDraw.
    unbound->BeginDraw();
    EXPECT_EQ(unbound->EndDraw(), D2DERR_WRONG_STATE) << "not bound to a DC";

    auto t = TestTarget(factory.Get(), dib);
    t->BeginDraw();
    t->PushAxisAlignedClip(D2D1::RectF(0, 0, 2, 2), D2D1_ANTIALIAS_MODE_ALIASED);
    // The clip is deliberately left open. The error ends this pass and does not carry over to the
    // next one.
    EXPECT_EQ(t->EndDraw(), D2DERR_PUSH_POP_UNBALANCED);

    // A lost device is reported once by every target made before.
    PlatformD2DLoseDevice();
    t->BeginDraw();
    EXPECT_EQ(t->EndDraw(), D2DERR_RECREATE_TARGET);
    // The loss has been reported, so a new pass on the same target succeeds.
    t->BeginDraw();
    EXPECT_EQ(t->EndDraw(), S_OK);

    // Unsupported formats are refused at creation.
    const auto straight = D2D1::RenderTargetProperties(D2D1_RENDER_TARGET_TYPE_DEFAULT,
                                                       D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_STRAIGHT));
    EXPECT_EQ(factory->CreateDCRenderTarget(&straight, &raw), D2DERR_UNSUPPORTED_PIXEL_FORMAT);
}

// The simulated fault corrupts the picture while EndDraw still returns S_OK, so reading back a
// pixel is the way to notice it. Asking for a software target avoids it.
TEST(D2DTarget, FaultyHardwareDrawsWrongUntilSoftwareIsAsked)
{
    auto factory = TestFactory();
    PlatformD2DSetHardwareFault(true);
    for (D2D1_RENDER_TARGET_TYPE type : {D2D1_RENDER_TARGET_TYPE_DEFAULT, D2D1_RENDER_TARGET_TYPE_SOFTWARE}) {
        TestDib dib(9, 9);
        auto t = TestTarget(factory.Get(), dib, D2D1_ALPHA_MODE_IGNORE, type);
        // These channels are 255, 192 and 128, or FF C0 80, matching the pixel value compared
        // below.
        auto brush = Solid(t.Get(), 1.0f, 192 / 255.0f, 128 / 255.0f);
        t->BeginDraw();
        t->Clear(D2D1::ColorF(1, 1, 1));
        // The rectangle extends 2 px past the DIB on each side, so the pixel at the centre is
        // fully covered and no edge affects it.
        t->FillRectangle(D2D1::RectF(-2, -2, 11, 11), brush.Get());
        ASSERT_EQ(t->EndDraw(), S_OK);
        const bool right = dib.At(4, 4) == 0xFFFFC080u;
        // The default target is required to be wrong, so this also fails if the fault switch stops
        // working.
        EXPECT_EQ(right, type == D2D1_RENDER_TARGET_TYPE_SOFTWARE) << type;
    }
    // The switch is not tied to a target, so leaving it on would affect later tests.
    PlatformD2DSetHardwareFault(false);
}

// Drawing to the screen is accepted and succeeds, and NaN, infinite or huge values are skipped
// without failing the pass.
TEST(D2DTarget, DisplayDcAndNonFiniteInputDrawNothing)
{
    auto factory = TestFactory();
    HDC screen = GetDC(nullptr);
    auto props = D2D1::RenderTargetProperties();
    ID2D1DCRenderTarget* raw = nullptr;
    ASSERT_EQ(factory->CreateDCRenderTarget(&props, &raw), S_OK);
    ComPtr<ID2D1DCRenderTarget> t(raw, false);
    const RECT rc{0, 0, 50, 50};
    ASSERT_EQ(t->BindDC(screen, &rc), S_OK);
    auto red = Solid(t.Get(), 1, 0, 0);
    t->BeginDraw();
    t->FillRectangle(D2D1::RectF(0, 0, 50, 50), red.Get());
    EXPECT_EQ(t->EndDraw(), S_OK);
    ReleaseDC(nullptr, screen);

    TestDib dib(8, 8);
    auto d = TestTarget(factory.Get(), dib);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    d->BeginDraw();
    d->FillRectangle(D2D1::RectF(0, 0, nan, 8), red.Get());
    d->DrawLine(D2D1::Point2F(0, 0), D2D1::Point2F(nan, 8), red.Get(), 2);
    d->FillEllipse(D2D1::Ellipse(D2D1::Point2F(4, 4), INFINITY, 2), red.Get());
    // Past the rasteriser's range: nothing, and quickly.
    d->FillRectangle(D2D1::RectF(0, 0, 1e30f, 8), red.Get());
    // A stroke this wide would cover the whole DIB if it were drawn, so an empty result shows that
    // it was skipped.
    d->DrawLine(D2D1::Point2F(0, 4), D2D1::Point2F(8, 4), red.Get(), 1e20f);
    d->DrawEllipse(D2D1::Ellipse(D2D1::Point2F(4, 4), 1e9f, 1e9f), red.Get(), 1e6f);
    ID2D1PathGeometry* wild = nullptr;
    ASSERT_EQ(factory->CreatePathGeometry(&wild), S_OK);
    ID2D1GeometrySink* sink = nullptr;
    ASSERT_EQ(wild->Open(&sink), S_OK);
    sink->BeginFigure(D2D1::Point2F(0, 0), D2D1_FIGURE_BEGIN_FILLED);
    sink->AddBezier(D2D1::BezierSegment(D2D1::Point2F(1e15f, -1e15f), D2D1::Point2F(-1e15f, 1e15f), D2D1::Point2F(4, 4)));
    sink->EndFigure(D2D1_FIGURE_END_CLOSED);
    // Close succeeds here because the points are finite, though enormous; dropping the shape is
    // left to the drawing calls.
    ASSERT_EQ(sink->Close(), S_OK);
    sink->Release();
    d->FillGeometry(wild, red.Get());
    d->DrawGeometry(wild, red.Get(), 3);
    wild->Release();
    D2D1_MATRIX_3X2_F bad{nan, 0, 0, 1, 0, 0};
    d->SetTransform(&bad);
    d->FillRectangle(D2D1::RectF(0, 0, 8, 8), red.Get());
    // A zero scale collapses the shape to a point, leaving no area to fill.
    d->SetTransform(D2D1::Matrix3x2F::Scale(0, 0));
    d->FillRectangle(D2D1::RectF(0, 0, 8, 8), red.Get());
    EXPECT_EQ(d->EndDraw(), S_OK);
    // The 8 x 8 DIB has 64 pixels, and it started out as zeros.
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(dib.bits[i], 0u) << i;
}

// 24-bit DIBs are drawn on a 32-bit copy of the bound area and written back:
// an odd width (padded rows), an offset area, what GDI left around it, and
// two targets in a pass at once (the copy buffer is shared while free).
TEST(D2DTarget, TwentyFourBitDibKeepsWhatLiesOutsideTheBoundArea)
{
    auto factory = TestFactory();
    // A 24-bit DIB selected into its own memory DC and filled with a pattern that depends on the
    // position, so a pixel that was changed or shifted can be recognised.
    struct Dib24 {
        HBITMAP bm = nullptr;
        HDC dc = nullptr;
        // The DC's original bitmap, kept so that it can be selected back before the DIB is
        // deleted.
        HGDIOBJ old = nullptr;
        BYTE* bits = nullptr;
        int cx = 0, cy = 0, stride = 0;
        // Rows are padded to a multiple of 4 bytes: 13 pixels take 39 bytes and a stride of 40, 5
        // pixels take 15 and 16.
        Dib24(int w, int h) : cx(w), cy(h), stride((w * 3 + 3) & ~3)
        {
            BITMAPINFO bmi{};
            bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            bmi.bmiHeader.biWidth = w;
            // A negative height makes the DIB top-down, so row y starts at y * stride.
            bmi.bmiHeader.biHeight = -h;
            bmi.bmiHeader.biPlanes = 1;
            bmi.bmiHeader.biBitCount = 24;
            void* p = nullptr;
            bm = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &p, nullptr, 0);
            // The memory belongs to the bitmap and goes with it, so it is not freed separately.
            bits = static_cast<BYTE*>(p);
            dc = CreateCompatibleDC(nullptr);
            old = SelectObject(dc, bm);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    BYTE* q = bits + y * stride + x * 3;
                    // Bytes are stored blue, green, red. With the sizes used here, the largest
                    // value is 12 * 10 = 120, which fits a byte.
                    q[0] = static_cast<BYTE>(x * 10), q[1] = static_cast<BYTE>(y * 10), q[2] = 7;
                }
        }
        ~Dib24()
        {
            // A bitmap must not be deleted while selected into a DC, so the old one goes back
            // first.
            SelectObject(dc, old);
            DeleteDC(dc);
            DeleteObject(bm);
        }
        // Packs the three bytes as 0xRRGGBB, the same layout Left uses, so the two can be compared
        // directly.
        std::uint32_t At(int x, int y) const
        {
            const BYTE* q = bits + y * stride + x * 3;
            return q[0] | q[1] << 8 | q[2] << 16;
        }
        // Recomputes the pattern value for a position, which saves keeping a copy of the original
        // pixels.
        std::uint32_t Left(int x, int y) const { return static_cast<std::uint32_t>((x * 10) | (y * 10) << 8 | 7 << 16); }
    };
    Dib24 a(13, 9), b(5, 5);
    const auto props = D2D1::RenderTargetProperties(D2D1_RENDER_TARGET_TYPE_DEFAULT,
                                                    D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE));
    ID2D1DCRenderTarget* ta = nullptr;
    ID2D1DCRenderTarget* tb = nullptr;
    ASSERT_EQ(factory->CreateDCRenderTarget(&props, &ta), S_OK);
    ASSERT_EQ(factory->CreateDCRenderTarget(&props, &tb), S_OK);
    ComPtr<ID2D1DCRenderTarget> pa(ta, false), pb(tb, false);
    // The first area is inset on all four sides, so there are pixels around it to check; the
    // second covers its whole DIB.
    const RECT ra{3, 2, 12, 8}, rb{0, 0, 5, 5};
    ASSERT_EQ(ta->BindDC(a.dc, &ra), S_OK);
    ASSERT_EQ(tb->BindDC(b.dc, &rb), S_OK);
    auto red = Solid(ta, 1, 0, 0, 0.5f);
    auto blue = Solid(tb, 0, 0, 1);
    ta->BeginDraw();
    // The second pass starts and ends while the first is still open, so the two need separate
    // copies; sharing one would mix their pixels.
    tb->BeginDraw();
    ta->FillRectangle(D2D1::RectF(0, 0, 4, 100), red.Get());  // device x 3..6, inside rows 2..7
    tb->FillRectangle(D2D1::RectF(0, 0, 5, 5), blue.Get());
    ASSERT_EQ(tb->EndDraw(), S_OK);
    ASSERT_EQ(ta->EndDraw(), S_OK);
    for (int y = 0; y < a.cy; ++y)
        for (int x = 0; x < a.cx; ++x) {
            // The area starts at (3, 2) and the fill is 4 wide, giving x 3..6; the bound bottom
            // limits the height to rows 2..7.
            const bool painted = x >= 3 && x < 7 && y >= 2 && y < 8;
            if (!painted) {
                // This includes pixels inside the bound area that were not drawn on, which pass
                // through the 32-bit copy and must come back unchanged.
                ASSERT_EQ(a.At(x, y), a.Left(x, y)) << x << "," << y;
                continue;
            }
            // Half red over what was there.
            const std::uint32_t was = a.Left(x, y), now = a.At(x, y);
            // Red was 7 everywhere, so half red gives (255 + 7) / 2 = 131. Green and blue are
            // halved: at (5, 4) they go from 40 and 50 to 20 and 25.
            EXPECT_NEAR(static_cast<int>((now >> 16) & 0xFF), (255 + 7) / 2, 1) << x << "," << y;
            EXPECT_NEAR(static_cast<int>((now >> 8) & 0xFF), static_cast<int>((was >> 8) & 0xFF) / 2, 1) << x << "," << y;
            EXPECT_NEAR(static_cast<int>(now & 0xFF), static_cast<int>(was & 0xFF) / 2, 1) << x << "," << y;
        }
    // Opaque blue must fill the second DIB completely, with no trace of the red drawn in the other
    // pass.
    for (int y = 0; y < b.cy; ++y)
        for (int x = 0; x < b.cx; ++x)
            ASSERT_EQ(b.At(x, y), 0x0000FFu) << x << "," << y;
}
