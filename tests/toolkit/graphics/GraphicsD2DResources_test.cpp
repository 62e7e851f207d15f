// Native resources of the Direct2D back end: brush stops and bevel natives,
// path building from polygons and splines, combined geometries, stroke
// styles and images decoded through WIC with requested sizes.
#include "VizoGraphicsManagerD2D.h"

#include "D2DPlatform.h"
#include "DC.h"
#include "VizoBitmapColorOps.h"
#include "VizoComplexGeometry.h"
#include "VizoGeometry.h"
#include "VizoStrokeStyle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Gives each test a fresh manager on a newly initialised Direct2D, so resource counts start at
// zero and no test depends on the order of the others.
class D2DResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformRegisterD2DProcs();
        // The Direct2D state and m_bFailed are static and survive from test to test. They are
        // reset before InitD2D, and the manager is created only after it succeeds. ASSERT stops
        // the test here if it doesn't.
        CVizoGraphicsManagerD2D::ReleaseD2D();
        CVizoGraphicsManagerD2D::m_bFailed = FALSE;
        ASSERT_TRUE(CVizoGraphicsManagerD2D::InitD2D(0, 1));
        m_pGM = std::make_unique<CVizoGraphicsManagerD2D>();
    }
    std::unique_ptr<CVizoGraphicsManagerD2D> m_pGM;
    CVizoGraphicsManagerD2D& GM() { return *m_pGM; }

    static inline const CVizoColor kRed{1, 0, 0, 1};
    static inline const CVizoColor kWhite{1, 1, 1, 1};
};

// Copies the stops out of a linear gradient brush, or returns an empty vector for null and for
// other brush types. The pointer must have been stored as an ID2D1Brush*, since a cast from void*
// can't adjust it.
std::vector<D2D1_GRADIENT_STOP> StopsOf(void* native)
{
    std::vector<D2D1_GRADIENT_STOP> stops;
    // dynamic_cast adds no COM reference, unlike QueryInterface, so linear must not be released
    // here. GetGradientStopCollection does add one, which the Release below balances.
    auto* linear = dynamic_cast<ID2D1LinearGradientBrush*>(static_cast<ID2D1Brush*>(native));
    if (linear == nullptr)
        return stops;
    ID2D1GradientStopCollection* collection = nullptr;
    linear->GetGradientStopCollection(&collection);
    if (collection == nullptr)
        return stops;
    stops.resize(collection->GetGradientStopCount());
    collection->GetGradientStops(stops.data(), static_cast<UINT32>(stops.size()));
    collection->Release();
    return stops;
}

// Returns 0 for null and for geometries that aren't paths, so a failed creation shows up as a
// wrong count.
UINT32 SegmentsOf(void* native)
{
    UINT32 count = 0;
    if (auto* path = dynamic_cast<ID2D1PathGeometry*>(static_cast<ID2D1Geometry*>(native)))
        path->GetSegmentCount(&count);
    return count;
}

// A 32-bit bottom-up BMP file of one colour.
std::filesystem::path WriteBmp(int cx, int cy)
{
    // The size is part of the name, so two calls with the same size write to the same file. The
    // caller removes it.
    const auto path = std::filesystem::temp_directory_path() / ("d2d_resources_" + std::to_string(cx) + "x" + std::to_string(cy) + ".bmp");
    // Pixels of four bytes keep each row a multiple of four, so the BMP format needs no row
    // padding. For 64 x 48 the pixels take 12288 bytes, and the 54 bytes of headers bring the file
    // to 12342.
    const DWORD imageSize = static_cast<DWORD>(cx * cy * 4);
    const DWORD offBits = 14 + 40;
    const DWORD fileSize = offBits + imageSize;
    // The file header: "BM", file size, two reserved words, pixel offset.
    const unsigned char fileHeader[14] = {'B', 'M', static_cast<unsigned char>(fileSize), static_cast<unsigned char>(fileSize >> 8),
                                          static_cast<unsigned char>(fileSize >> 16), static_cast<unsigned char>(fileSize >> 24),
                                          0, 0, 0, 0, static_cast<unsigned char>(offBits), 0, 0, 0};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = cx;
    info.biHeight = cy;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    info.biSizeImage = imageSize;
    std::vector<DWORD> pixels(static_cast<size_t>(cx) * cy, 0xFF20A040u);
    FILE* f = std::fopen(path.string().c_str(), "wb");
    std::fwrite(fileHeader, 1, sizeof(fileHeader), f);
    std::fwrite(&info, sizeof(info), 1, f);
    std::fwrite(pixels.data(), 4, pixels.size(), f);
    std::fclose(f);
    return path;
}

}  // namespace

TEST_F(D2DResourcesTest, TwoColourKindsGetTheirStops)
{
    // The first colour is red throughout. Kind 1 puts the second colour at 0 and the first at 1,
    // kind 5 mirrors that around the middle, and kind 18 places a band of the second colour at 0.3
    // between two red ends.
    struct Case {
        int type;
        CVizoColor second;
        std::vector<float> positions;
        std::vector<COLORREF> colours;
    } cases[] = {
        {1, CVizoColor(0, 0, 1, 1), {0, 1}, {RGB(0, 0, 255), RGB(255, 0, 0)}},
        {5, CVizoColor(0, 0, 1, 1), {0, 0.5f, 1}, {RGB(0, 0, 255), RGB(255, 0, 0), RGB(0, 0, 255)}},
        {18, CVizoColor(0, 0, 1, 1), {0, 0.3f, 1}, {RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 0, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CVizoBrush brush(kRed, c.second, c.type);
        const auto stops = StopsOf(GM().CreateBrush(brush));
        // ASSERT is needed here because the loop indexes the expected vectors by the actual number
        // of stops.
        ASSERT_EQ(c.positions.size(), stops.size());
        for (size_t i = 0; i < stops.size(); i++) {
            EXPECT_FLOAT_EQ(c.positions[i], stops[i].position);
            // Going through COLORREF compares whole bytes, which hides float noise in the
            // channels.
            const CVizoColor colour(stops[i].color.r, stops[i].color.g, stops[i].color.b, stops[i].color.a);
            EXPECT_EQ(c.colours[i], static_cast<COLORREF>(colour));
        }
    }

    // Kind 17 with a white second colour bands with the first made lighter.
    CVizoBrush band(kRed, kWhite, 17);
    const auto stops = StopsOf(GM().CreateBrush(band));
    ASSERT_EQ(3u, stops.size());
    EXPECT_FLOAT_EQ(0.7f, stops[1].position);
    // The expected colour comes from MakeLighter itself, so the test checks which colour is chosen
    // and not how lightening is calculated.
    CVizoColor lighter = kRed;
    lighter.MakeLighter(0.5);
    EXPECT_NEAR(lighter.green, stops[1].color.g, 1e-5);
    EXPECT_NEAR(lighter.red, stops[1].color.r, 1e-5);
}

TEST_F(D2DResourcesTest, BevelBrushHoldsThreeNatives)
{
    // A bevel needs extra natives beside the main brush, yet the manager counts the brush as one
    // resource. Destroy must clear them all and bring the count back to zero.
    CVizoBrush bevel(CVizoColor(0.2, 0.4, 0.8, 1), CVizoColor(), CVizoBrush::Bevel);
    ASSERT_NE(nullptr, GM().CreateBrush(bevel));
    EXPECT_NE(nullptr, bevel.GetNative2());
    EXPECT_NE(nullptr, bevel.GetNative3());
    EXPECT_EQ(1, GM().GetResourceCount());  // the temporaries never registered
    bevel.Destroy(TRUE);
    EXPECT_EQ(nullptr, bevel.GetNative3());
    EXPECT_EQ(0, GM().GetResourceCount());
}

TEST_F(D2DResourcesTest, ABrushWhoseImageCannotLoadFallsBackToItsColour)
{
    CVizoImage missing;
    missing.SetPath(L"/nonexistent/picture.png");
    CVizoBrush brush;
    brush.SetImage(missing, kRed);
    // A failed image load must still yield a usable brush. Only its type is checked here, not its
    // colour.
    void* native = GM().CreateBrush(brush);
    ASSERT_NE(nullptr, native);
    EXPECT_NE(nullptr, dynamic_cast<ID2D1SolidColorBrush*>(static_cast<ID2D1Brush*>(native)));
}

TEST_F(D2DResourcesTest, PathsFromPolygonsAndSplines)
{
    // The points zigzag: (0, 0), (10, 10), (20, 0), (30, 10), (40, 0). After the start, four
    // points remain, one more than a Bezier triple, so the curve has to fill up a second triple.
    // Straight lines use one segment for each of the four.
    CVizoPointsArray five;
    for (int i = 0; i < 5; i++)
        five.Add(CVizoPoint(i * 10, i % 2 * 10));
    // Bezier triples (1, 2, 3), then the last point three times.
    CVizoPolygonGeometry curve(five, TRUE, TRUE);
    EXPECT_EQ(2u, SegmentsOf(GM().CreateGeometry(curve)));
    CVizoPolygonGeometry lines(five, FALSE, FALSE);
    EXPECT_EQ(4u, SegmentsOf(GM().CreateGeometry(lines)));

    CVizoComplexGeometry path(CVizoPoint(0, 0));
    path.AddLine(CVizoPoint(10, 0));
    path.AddBezier(CVizoPoint(10, 5), CVizoPoint(5, 10), CVizoPoint(0, 10));
    path.AddArc(CVizoPoint(0, 0), 5, 5, TRUE, FALSE);
    ASSERT_NE(nullptr, GM().CreateGeometry(path));
    // The arc joins (0, 10) to (0, 0) with radius 5, so its centre is (0, 5) and it reaches x =
    // -5. The Bezier's control points never pass x = 10, which leaves the right bound at the
    // line's end.
    const CVizoRect bounds = GM().GetGeometryBoundingRect(path);
    // The clockwise half circle from the bottom back to the top bulges left.
    EXPECT_NEAR(-5, bounds.left, 0.01);
    EXPECT_NEAR(10, bounds.right, 0.01);
    EXPECT_NEAR(0, bounds.top, 0.01);
}

TEST_F(D2DResourcesTest, CombineModesMapToGeometryOperations)
{
    // The squares overlap from 10 to 20 and share their top and bottom, so only left and right
    // vary. Mode 1 keeps the overlap, 2 joins both, 4 takes b from a, and 5 drops the overlap but
    // keeps the same outer bounds as 2.
    CVizoRectangleGeometry a(CVizoRect(0, 0, 20, 20)), b(CVizoRect(10, 0, 30, 20));
    struct Case {
        int mode;
        double left, right;
    } cases[] = {{1, 10, 20}, {2, 0, 30}, {4, 0, 10}, {5, 0, 30}};
    // CombineGeometry needs a drawing pass.
    CVizoGraphicsManagerD2D gm;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    // The small bitmap only gives the pass something to bind to. The geometries reach far beyond
    // its 4 x 4 pixels, which doesn't matter because nothing is drawn.
    HBITMAP hbmp = VIZOCreateDib(4, -4, 32, &bits);
    HGDIOBJ old = dc.SelectObject(hbmp);
    gm.BindDCRect(&dc, CVizoRect(0, 0, 4, 4));
    ASSERT_TRUE(gm.BeginDraw());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CVizoPolygonGeometry result;
        gm.CombineGeometry(result, a, b, c.mode);
        ASSERT_NE(nullptr, result.GetNative());
        const CVizoRect bounds = gm.GetGeometryBoundingRect(result);
        EXPECT_NEAR(c.left, bounds.left, 0.01);
        EXPECT_NEAR(c.right, bounds.right, 0.01);
    }
    gm.EndDraw();
    // The pass ends first, then the old bitmap is selected back, because GDI can't delete a bitmap
    // while it is selected into a DC.
    dc.SelectObject(old);
    ::DeleteObject(hbmp);
}

TEST_F(D2DResourcesTest, DefaultStrokeStylesNeedNoNative)
{
    CVizoStrokeStyle plain;
    // Direct2D treats a null stroke style as a plain solid line, so null is a valid result here
    // and not an error. Only a style that differs from the default, such as one with dashes, gets
    // a native.
    EXPECT_EQ(nullptr, GM().GetNativeStrokeStyle(&plain));
    EXPECT_EQ(nullptr, GM().GetNativeStrokeStyle(nullptr));
    CVizoStrokeStyle dashed;
    dashed.SetDashes({2, 1});
    auto* native = GM().GetNativeStrokeStyle(&dashed);
    ASSERT_NE(nullptr, native);
    EXPECT_EQ(D2D1_DASH_STYLE_CUSTOM, native->GetDashStyle());
    EXPECT_EQ(2u, native->GetDashesCount());
}

TEST_F(D2DResourcesTest, RequestedSizesNeedBothSides)
{
    const auto path = WriteBmp(64, 48);
    struct Case {
        CVizoSize requested;
        CVizoSize expected;
    } cases[] = {
        {CVizoSize(0, 0), CVizoSize(64, 48)},
        {CVizoSize(32, 0), CVizoSize(64, 48)},  // one zero side is no request
        {CVizoSize(32, 24), CVizoSize(32, 24)},
        {CVizoSize(1e9, 1e9), CVizoSize(0, 0)},  // absurd sizes are refused
    };
    // Each case uses a new image, so a size decoded for one request can't be reused for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested.cx);
        CVizoImage image;
        image.SetPath(path.wstring().c_str());
        image.SetSize(c.requested);
        EXPECT_EQ(c.expected, GM().GetImageSize(image));
    }
    CVizoImage truncated;
    const auto bad = std::filesystem::temp_directory_path() / "d2d_resources_truncated.bmp";
    std::filesystem::copy_file(path, bad, std::filesystem::copy_options::overwrite_existing);
    // 60 bytes keep the 54 bytes of headers and only 6 bytes of pixels. The file still looks like
    // a BMP, so the failure has to come from the missing pixel data, and CreateImage must report
    // it as null.
    std::filesystem::resize_file(bad, 60);
    truncated.SetPath(bad.wstring().c_str());
    EXPECT_EQ(nullptr, GM().CreateImage(truncated));
    std::filesystem::remove(bad);
    std::filesystem::remove(path);
}
