// Brushes, strokes, layers, transforms and bitmaps, read back as pixels.
#include "D2DTestUtil.h"

namespace {

// Exercises brushes, stroke styles, layers, transforms and bitmaps by drawing one pass into an
// in-memory DIB and comparing single pixels with values worked out by hand. Each test makes its
// own factory, DIB and target, creates its drawing resources from them, and reads the pixels after
// EndDraw has succeeded. Ramp supplies the horizontal black-to-white gradient that the gradient,
// opacity and layer tests share. Colours read back are premultiplied, so a half-transparent white
// shows as 128 in red and alpha alike. Raw interfaces are released by hand at the end of a test or
// handed to a ComPtr.
ComPtr<ID2D1LinearGradientBrush> Ramp(ID2D1RenderTarget* t, D2D1_GAMMA gamma, D2D1_EXTEND_MODE extend, float x0, float x1)
{
    const D2D1_GRADIENT_STOP stops[] = {{0, D2D1::ColorF(0, 0, 0)}, {1, D2D1::ColorF(1, 1, 1)}};
    ID2D1GradientStopCollection* c = nullptr;
    // EXPECT_ is used here because ASSERT_ can return only from a void function.
    EXPECT_EQ(t->CreateGradientStopCollection(stops, 2, gamma, extend, &c), S_OK);
    ID2D1LinearGradientBrush* b = nullptr;
    // Both axis points have y 0, so the colour depends on x alone and a one-row DIB is enough to
    // read it.
    EXPECT_EQ(t->CreateLinearGradientBrush(D2D1::LinearGradientBrushProperties(D2D1::Point2F(x0, 0), D2D1::Point2F(x1, 0)), c, &b), S_OK);
    // The brush holds its own reference to the stops, so the local one can go.
    c->Release();
    // Passing false makes the ComPtr take over the reference that creation returned instead of
    // adding another.
    return ComPtr<ID2D1LinearGradientBrush>(b, false);
}

} // namespace

// Reads one ramp per gamma at its middle and ends, then one ramp per extend mode past its last
// stop. Pixels are sampled at their centres, so pixel x stands for position x + 0.5.
TEST(D2DBrush, GradientGammaAndExtendModes)
{
    auto factory = TestFactory();
    // Midpoint of black to white: sRGB values mixed (gamma 2.2) or light mixed (gamma 1.0).
    struct GAMMA_CASE {
        D2D1_GAMMA gamma;
        // Expected red at pixel 50. Mixing sRGB values gives 0.5 * 255, about 128; mixing light
        // gives 0.5 linear, which encodes to about 0.735 in sRGB, or 188.
        int mid;
    } gammas[] = {{D2D1_GAMMA_2_2, 128}, {D2D1_GAMMA_1_0, 188}};
    for (const GAMMA_CASE& g : gammas) {
        // An odd width puts the centre of pixel 50 at 50.5, exactly half of 101.
        TestDib dib(101, 1);
        auto t = TestTarget(factory.Get(), dib);
        auto ramp = Ramp(t.Get(), g.gamma, D2D1_EXTEND_MODE_CLAMP, 0, 101);
        t->BeginDraw();
        t->FillRectangle(D2D1::RectF(0, 0, 101, 1), ramp.Get());
        ASSERT_EQ(t->EndDraw(), S_OK);
        EXPECT_NEAR(dib.R(50, 0), g.mid, 3) << g.gamma;
        // The first centre is at 0.5 / 101, about 0.005. Mixed as sRGB that is 1, but mixed as
        // light it encodes to about 15, hence the loose limit.
        EXPECT_LE(dib.R(0, 0), 16);
        EXPECT_GE(dib.R(100, 0), 250);
    }
    // A ramp over 0..10 read at 15: clamp stays white, wrap starts again,
    // mirror runs back.
    struct EXTEND_CASE {
        D2D1_EXTEND_MODE mode;
        // The centre of pixel 15 lies at 15.5 / 10 = 1.55 along the ramp. Wrap keeps 0.55, giving
        // 140; mirror reads 2 - 1.55 = 0.45, giving 115.
        int at15;
    } extends[] = {{D2D1_EXTEND_MODE_CLAMP, 255}, {D2D1_EXTEND_MODE_WRAP, 140}, {D2D1_EXTEND_MODE_MIRROR, 115}};
    for (const EXTEND_CASE& e : extends) {
        TestDib dib(20, 1);
        auto t = TestTarget(factory.Get(), dib);
        auto ramp = Ramp(t.Get(), D2D1_GAMMA_2_2, e.mode, 0, 10);
        t->BeginDraw();
        t->FillRectangle(D2D1::RectF(0, 0, 20, 1), ramp.Get());
        ASSERT_EQ(t->EndDraw(), S_OK);
        // The tolerance of 16 stays below the 25 between wrap and mirror, so one mode's result
        // cannot pass for the other's.
        EXPECT_NEAR(dib.R(15, 0), e.at15, 16) << e.mode;
    }
}

// Checks that a radial gradient follows its ellipse in both axes, then that a brush's own opacity
// and transform affect what it paints.
TEST(D2DBrush, RadialEllipseOpacityAndTransform)
{
    auto factory = TestFactory();
    TestDib dib(60, 40);
    auto t = TestTarget(factory.Get(), dib);
    const D2D1_GRADIENT_STOP stops[] = {{0, D2D1::ColorF(1, 0, 0)}, {1, D2D1::ColorF(0, 0, 1)}};
    ID2D1GradientStopCollection* c = nullptr;
    // This short overload selects gamma 2.2 and clamping; the corner check below depends on the
    // clamp.
    ASSERT_EQ(t->CreateGradientStopCollection(stops, 2, &c), S_OK);
    ID2D1RadialGradientBrush* raw = nullptr;
    // The zero offset puts the gradient origin at the ellipse's centre, so the distance is
    // symmetric around (30, 20).
    ASSERT_EQ(t->CreateRadialGradientBrush(D2D1::RadialGradientBrushProperties(D2D1::Point2F(30, 20), D2D1::Point2F(0, 0), 30, 20), c, &raw),
              S_OK);
    c->Release();
    ComPtr<ID2D1RadialGradientBrush> radial(raw, false);
    t->BeginDraw();
    t->FillRectangle(D2D1::RectF(0, 0, 60, 40), radial.Get());
    ASSERT_EQ(t->EndDraw(), S_OK);
    EXPECT_GE(dib.R(30, 20), 240);
    // The ellipse's edge is reached at 30 across and 20 down alike.
    EXPECT_NEAR(dib.B(58, 20), dib.B(30, 38), 16);
    // The corner centre (59.5, 0.5) is 29.5 / 30 across and 19.5 / 20 up, a distance of about
    // 1.39, so clamping gives the final blue.
    EXPECT_GE(dib.B(59, 0), 250) << "past the last stop: its colour";

    // Opacity scales the brush; the brush transform moves the gradient.
    TestDib dib2(20, 1);
    auto t2 = TestTarget(factory.Get(), dib2);
    auto ramp = Ramp(t2.Get(), D2D1_GAMMA_2_2, D2D1_EXTEND_MODE_CLAMP, 0, 10);
    ramp->SetOpacity(0.5f);
    // The transform maps brush space to the target, so the ramp over 0..10 now covers 10..20.
    ramp->SetTransform(D2D1::Matrix3x2F::Translation(10, 0));
    t2->BeginDraw();
    t2->FillRectangle(D2D1::RectF(0, 0, 20, 1), ramp.Get());
    ASSERT_EQ(t2->EndDraw(), S_OK);
    // Pixel 5 lies before the ramp and is clamped to black. Alpha is what shows the half opacity
    // there, as black has no colour to scale.
    EXPECT_NEAR(dib2.A(5, 0), 128, 1);
    EXPECT_LE(dib2.R(5, 0), 2) << "still before the moved ramp";
    // The centre 19.5 is 9.5 into the moved ramp: 0.95 * 0.5 * 255 is about 121.
    EXPECT_NEAR(dib2.R(19, 0), 121, 3) << "0.95 of white at half opacity";
}

// Draws a dashed line and a square-capped line on separate rows, then samples pixels on both sides
// of the expected edges.
TEST(D2DStroke, DashesCountInStrokeWidthsAndCapsExtendEnds)
{
    auto factory = TestFactory();
    TestDib dib(64, 20);
    auto t = TestTarget(factory.Get(), dib);
    auto black = Solid(t.Get(), 0, 0, 0);
    ID2D1StrokeStyle* dashed = nullptr;
    // The dash caps must be flat. Square ones would add 2 px to both ends of a dash and fill
    // pixels 9 and 14, which are expected to be empty.
    ASSERT_EQ(factory->CreateStrokeStyle(D2D1::StrokeStyleProperties(D2D1_CAP_STYLE_FLAT, D2D1_CAP_STYLE_FLAT, D2D1_CAP_STYLE_FLAT,
                                                                     D2D1_LINE_JOIN_MITER, 10, D2D1_DASH_STYLE_DASH),
                                         nullptr, 0, &dashed),
              S_OK);
    ID2D1StrokeStyle* square = nullptr;
    ASSERT_EQ(factory->CreateStrokeStyle(D2D1::StrokeStyleProperties(D2D1_CAP_STYLE_SQUARE, D2D1_CAP_STYLE_SQUARE), nullptr, 0, &square),
              S_OK);
    t->BeginDraw();
    t->DrawLine(D2D1::Point2F(0, 4), D2D1::Point2F(64, 4), black.Get(), 4, dashed); // dashes 8 on, 8 off
    // Half the width of 4 is added at each end, so the line from 10 to 20 covers 8 to 22.
    t->DrawLine(D2D1::Point2F(10, 14), D2D1::Point2F(20, 14), black.Get(), 4, square);
    ASSERT_EQ(t->EndDraw(), S_OK);
    // The dashes cover 0..8, 16..24 and 32..40; the next loop samples the gaps between and after
    // them.
    for (int x : {1, 6, 17, 22, 33})
        EXPECT_EQ(dib.A(x, 4), 255) << x;
    for (int x : {9, 14, 25, 30, 41})
        EXPECT_EQ(dib.A(x, 4), 0) << x;
    EXPECT_EQ(dib.A(8, 14), 255) << "a square cap reaches half the width past the start";
    // Pixel 21 is the last one under the end cap, which stops at 22.
    EXPECT_EQ(dib.A(21, 14), 255);
    EXPECT_EQ(dib.A(7, 14), 0);

    // Bad dash arrays are refused.
    const FLOAT negative[] = {2, -1};
    ID2D1StrokeStyle* bad = nullptr;
    // The custom style is the one that takes an array, so the negative length is what gets
    // refused. Nothing is released afterwards because no style is created.
    EXPECT_EQ(factory->CreateStrokeStyle(D2D1::StrokeStyleProperties(D2D1_CAP_STYLE_FLAT, D2D1_CAP_STYLE_FLAT, D2D1_CAP_STYLE_FLAT,
                                                                     D2D1_LINE_JOIN_MITER, 10, D2D1_DASH_STYLE_CUSTOM),
                                         negative, 2, &bad),
              E_INVALIDARG);
    dashed->Release();
    square->Release();
}

// Draws two layers side by side in one pass: the left half tests a geometric mask with layer
// opacity, the right half an opacity brush.
TEST(D2DLayer, GeometricMaskOpacityAndOpacityBrush)
{
    auto factory = TestFactory();
    TestDib dib(40, 20);
    auto t = TestTarget(factory.Get(), dib);
    auto red = Solid(t.Get(), 1, 0, 0);
    ID2D1EllipseGeometry* ellipse = nullptr;
    ASSERT_EQ(factory->CreateEllipseGeometry(D2D1::Ellipse(D2D1::Point2F(10, 10), 8, 8), &ellipse), S_OK);
    ID2D1Layer* layer = nullptr;
    // One layer object serves both pushes, which works because the first is popped before the
    // second begins.
    ASSERT_EQ(t->CreateLayer(&layer), S_OK);
    auto ramp = Ramp(t.Get(), D2D1_GAMMA_2_2, D2D1_EXTEND_MODE_CLAMP, 20, 40);
    // Black with alpha 0.25: if the mask used the brush's colour, nothing would remain of the
    // ramp.
    auto quarter = Solid(t.Get(), 0, 0, 0, 0.25f);
    t->BeginDraw();
    // The mask keeps the fill inside the circle; the layer's opacity halves it.
    t->PushLayer(D2D1::LayerParameters(D2D1::InfiniteRect(), ellipse, D2D1_ANTIALIAS_MODE_PER_PRIMITIVE, D2D1::IdentityMatrix(), 0.5f), layer);
    // The square covers the corners too, so the empty pixel at (1, 1) proves that the ellipse did
    // the masking.
    t->FillRectangle(D2D1::RectF(0, 0, 20, 20), red.Get());
    t->PopLayer();
    // An opacity brush masks by its alpha, not its colour.
    t->PushLayer(D2D1::LayerParameters(D2D1::InfiniteRect(), nullptr, D2D1_ANTIALIAS_MODE_PER_PRIMITIVE, D2D1::IdentityMatrix(), 1.0f,
                                       quarter.Get()),
                 layer);
    t->FillRectangle(D2D1::RectF(20, 0, 40, 20), ramp.Get());
    t->PopLayer();
    ASSERT_EQ(t->EndDraw(), S_OK);
    EXPECT_NEAR(dib.R(10, 10), 128, 1);
    EXPECT_NEAR(dib.A(10, 10), 128, 1);
    EXPECT_EQ(dib.A(1, 1), 0) << "outside the mask";
    // The centre 38.5 is 18.5 / 20 = 0.925 along the ramp, or 236, and a quarter of that is 59.
    // Alpha is a quarter of 255, about 64.
    EXPECT_NEAR(dib.R(38, 10), 59, 2) << "a quarter of the ramp's 236";
    EXPECT_NEAR(dib.A(38, 10), 64, 1);
    layer->Release();
    ellipse->Release();
}

// Checks the direction of rotation, the order in which matrices are combined, and that a scale
// widens strokes as well as moving them.
TEST(D2DTransform, WorldTransformMovesDrawingAndStrokeWidth)
{
    auto factory = TestFactory();
    TestDib dib(30, 30);
    auto t = TestTarget(factory.Get(), dib);
    auto red = Solid(t.Get(), 1, 0, 0);
    t->BeginDraw();
    // Rotated 90 degrees (clockwise on screen) about (10, 10): (12..14, 4..6) goes to (14..16, 12..14).
    t->SetTransform(D2D1::Matrix3x2F::Rotation(90, D2D1::Point2F(10, 10)));
    t->FillRectangle(D2D1::RectF(12, 4, 14, 6), red.Get());
    // SetTransform replaces the rotation. The left matrix applies first, so y 2 becomes 2 * 2 + 20
    // = 24; the other order would give 44, outside the DIB.
    t->SetTransform(D2D1::Matrix3x2F::Scale(2, 2) * D2D1::Matrix3x2F::Translation(0, 20));
    t->DrawLine(D2D1::Point2F(0, 2), D2D1::Point2F(10, 2), red.Get(), 1); // 2 px wide at y 24
    ASSERT_EQ(t->EndDraw(), S_OK);
    // The rotated edges fall on whole pixels, so the colour can be compared exactly without
    // antialiasing.
    EXPECT_EQ(dib.At(15, 13), 0xFFFF0000u);
    // This pixel is inside the rectangle as given, before rotation, and must stay empty.
    EXPECT_EQ(dib.A(13, 5), 0);
    // The line is 2 px wide around y 24, so it fills rows 23 and 24 and leaves 25 untouched.
    EXPECT_EQ(dib.A(5, 23), 255);
    EXPECT_EQ(dib.A(5, 24), 255);
    EXPECT_EQ(dib.A(5, 25), 0);
}

// Paints a small off-screen target, takes its bitmap, and uses that bitmap on the main target both
// as a tiled brush and as a scaled image.
TEST(D2DBitmap, CompatibleTargetBitmapBrushAndDrawBitmap)
{
    auto factory = TestFactory();
    TestDib dib(32, 16);
    auto t = TestTarget(factory.Get(), dib);
    ID2D1BitmapRenderTarget* raw = nullptr;
    ASSERT_EQ(t->CreateCompatibleRenderTarget(D2D1::SizeF(4, 4), &raw), S_OK);
    ComPtr<ID2D1BitmapRenderTarget> off(raw, false);
    // These brushes are created from the off-screen target because that is where they draw.
    auto red = Solid(off.Get(), 1, 0, 0);
    auto blue = Solid(off.Get(), 0, 0, 1);
    off->BeginDraw();
    off->Clear(D2D1::ColorF(0, 0, 0, 0));
    off->FillRectangle(D2D1::RectF(0, 0, 2, 4), red.Get());
    off->FillRectangle(D2D1::RectF(2, 0, 4, 4), blue.Get());
    // The off-screen pass is finished before its bitmap is fetched and drawn elsewhere.
    ASSERT_EQ(off->EndDraw(), S_OK);
    ID2D1Bitmap* bitmap = nullptr;
    ASSERT_EQ(off->GetBitmap(&bitmap), S_OK);
    EXPECT_EQ(bitmap->GetPixelSize().width, 4u);

    ID2D1BitmapBrush* tiles = nullptr;
    // Wrapping in both directions repeats the 4 px tile from the origin. Nearest neighbour keeps
    // the red and blue edge hard, so exact colours can be expected.
    ASSERT_EQ(t->CreateBitmapBrush(bitmap, D2D1::BitmapBrushProperties(D2D1_EXTEND_MODE_WRAP, D2D1_EXTEND_MODE_WRAP,
                                                                        D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR),
                                   &tiles),
              S_OK);
    t->BeginDraw();
    t->FillRectangle(D2D1::RectF(0, 0, 16, 16), tiles);
    // Scaled 2x with nearest neighbour, half transparent, from the blue half only.
    t->DrawBitmap(bitmap, D2D1::RectF(16, 0, 20, 8), 0.5f, D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR, D2D1::RectF(2, 0, 4, 4));
    ASSERT_EQ(t->EndDraw(), S_OK);
    EXPECT_EQ(dib.At(1, 1), 0xFFFF0000u);
    EXPECT_EQ(dib.At(3, 1), 0xFF0000FFu);
    // Column 9 is tile column 1, which is red; column 14 below is tile column 2, which is blue.
    EXPECT_EQ(dib.At(9, 13), 0xFFFF0000u) << "the tiles repeat";
    EXPECT_EQ(dib.At(14, 13), 0xFF0000FFu);
    // Pixel 17 is 1.5 px into the destination, 0.75 into the source from column 2, so it reads
    // blue, halved to 128.
    EXPECT_NEAR(dib.B(17, 7), 128, 1);
    EXPECT_NEAR(dib.A(17, 7), 128, 1);
    EXPECT_EQ(dib.R(17, 7), 0) << "no red bleeds in from outside the source rectangle";
    // Column 21 is beyond both the tiled area, which ends at 16, and the image, which ends at 20.
    EXPECT_EQ(dib.A(21, 2), 0);
    tiles->Release();
    bitmap->Release();
}
