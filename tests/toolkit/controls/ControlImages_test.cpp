// The controls' image resources as the image strips load them: cell size and
// count, and where each one is transparent when drawn on a coloured ground.
#include "../../support/VizoVmFixture.h"

#include "VizoBitmapColorOps.h"
#include "VizoGraphicsStartUp.h"
#include "VizoSVGVectorImage.h"
#include "VizoScanliner.h"
#include "VizoVectorImage.h"
#include "VizoToolBarImages.h"
#include "VizoToolkitStartUp.h"
#include "toolkit_resource.h"

#include <gtest/gtest.h>

namespace {

// A 32-bit top-down surface filled with one colour, to draw a cell on.
struct ImageCanvas {
    HBITMAP bitmap = nullptr;
    HDC dc = nullptr;
    HGDIOBJ old = nullptr;
    ImageCanvas(int w, int h, COLORREF fill)
    {
        bitmap = VIZOCreateDib(w, -h, 32, nullptr);
        dc = ::CreateCompatibleDC(nullptr);
        old = ::SelectObject(dc, bitmap);
        HBRUSH brush = ::CreateSolidBrush(fill);
        RECT rc = {0, 0, w, h};
        ::FillRect(dc, &rc, brush);
        ::DeleteObject(brush);
    }
    ~ImageCanvas()
    {
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        ::DeleteObject(bitmap);
    }
    COLORREF At(int x, int y) const
    {
        CVizoScanliner scan(bitmap);
        const BYTE* p = scan.Row(y) + x * scan.GetBytesPerPixel();
        return RGB(p[2], p[1], p[0]);
    }
    // Pixels that are not the ground.
    int Inked(COLORREF ground) const
    {
        CVizoScanliner scan(bitmap);
        int n = 0;
        for (int y = 0; y < scan.GetHeight(); ++y)
            for (int x = 0; x < scan.GetWidth(); ++x)
                n += At(x, y) != ground;
        return n;
    }
};

constexpr COLORREF kGround = RGB(0, 200, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kUseButtonFace = static_cast<COLORREF>(-2);

class ControlImagesTest : public VizoVmTest {
protected:
    void SetUp() override
    {
        VizoVmTest::SetUp();
        // The SVG reader, for the vector forms; given back afterwards, as
        // other tests of this program draw without it.
        m_pPrevSource = VIZOSetVectorImageSource(nullptr);
        VIZOSetVectorImageSource(m_pPrevSource);
        VIZOGraphicsStartUp();
        VIZORegisterSVGImageSource();
    }
    void TearDown() override
    {
        VIZOSetVectorImageSource(m_pPrevSource);
        VizoVmTest::TearDown();
    }
    CVizoVectorImageSource* m_pPrevSource = nullptr;
    // Draws one cell at (0, 0) of a canvas of the cell's size.
    static void DrawCell(CVizoToolBarImages& images, int index, ImageCanvas& canvas)
    {
        CVizoDrawState ds;
        ASSERT_TRUE(images.PrepareDrawImage(ds));
        images.Draw(canvas.dc, 0, 0, index);
        images.EndDrawImage(ds);
    }
};

TEST_F(ControlImagesTest, StripsLoadWithTheirCellSizeAndCount)
{
    struct Case {
        UINT id;
        SIZE cell;   // set before loading
        int count;   // images in the strip
        SIZE single; // size after SetSingleImage, {0, 0}: not a single image
        COLORREF transparent; // kUseButtonFace: the button face, which loading maps the 3D grey to
    } const cases[] = {
        {IDB_VIZO_CALCULATOR_KEYS, {25, 20}, 36, {0, 0}, static_cast<COLORREF>(-1)},
        {IDB_VIZO_EDIT_BUTTONS, {16, 15}, 4, {0, 0}, kMagenta},
        {IDB_VIZO_EDIT_BUTTONS_HC, {16, 15}, 4, {0, 0}, kMagenta},
        {IDB_VIZO_EDIT_BUTTON_THEMED, {16, 15}, 4, {0, 0}, static_cast<COLORREF>(-1)},
        {IDB_VIZO_SEARCH_GLYPH, {16, 15}, 0, {15, 15}, kUseButtonFace},
        {IDB_VIZO_SEARCH_GLYPH_HC, {16, 15}, 0, {15, 15}, static_cast<COLORREF>(-1)},
        {IDB_VIZO_CLEAR_GLYPH, {16, 15}, 0, {12, 12}, kUseButtonFace},
        {IDB_VIZO_CLEAR_GLYPH_HC, {16, 15}, 0, {12, 12}, static_cast<COLORREF>(-1)},
    };
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CVizoToolBarImages images;
        images.SetImageSize(c.cell);
        ASSERT_TRUE(images.Load(c.id, VIZOGetToolkitResourceModule()));
        if (c.single.cx) {
            images.SetSingleImage(FALSE);
            EXPECT_EQ(images.GetImageSize().cx, c.single.cx);
            EXPECT_EQ(images.GetImageSize().cy, c.single.cy);
            EXPECT_EQ(images.GetCount(), 1);
        } else {
            EXPECT_EQ(images.GetCount(), c.count);
        }
        images.SetTransparentColor(c.transparent == kUseButtonFace ? face : c.transparent);
        // Every cell shows ink in its middle and the ground at its corners.
        const SIZE size = images.GetImageSize();
        for (int i = 0; i < images.GetCount(); ++i) {
            ImageCanvas canvas(size.cx, size.cy, kGround);
            DrawCell(images, i, canvas);
            EXPECT_EQ(canvas.At(0, size.cy - 1), kGround) << "cell " << i;
            EXPECT_GT(canvas.Inked(kGround), 4) << "cell " << i;
        }
    }
}

TEST_F(ControlImagesTest, ClearGlyphIsVectorWhereTheReaderExistsAndKeepsItsColour)
{
    // The high-colour cross is read from its SVG form first; both forms are
    // drawn in the colour the edit and the grid recolour from.
    CVizoToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_VIZO_CLEAR_GLYPH_HC, VIZOGetToolkitResourceModule()));
    images.SetSingleImage(FALSE);
    EXPECT_TRUE(images.IsSVGImage(0));
    CVizoToolBarImages bitmap;
    ASSERT_TRUE(bitmap.Load(IDB_VIZO_CLEAR_GLYPH, VIZOGetToolkitResourceModule()));
    bitmap.SetSingleImage(FALSE);
    bitmap.SetTransparentColor(::GetSysColor(COLOR_BTNFACE));
    for (CVizoToolBarImages* p : {&images, &bitmap}) {
        ImageCanvas canvas(12, 12, kGround);
        DrawCell(*p, 0, canvas);
        EXPECT_EQ(canvas.At(3, 3), RGB(0x52, 0x6F, 0x99));
        EXPECT_EQ(canvas.At(6, 6), RGB(0x52, 0x6F, 0x99));
        EXPECT_EQ(canvas.At(6, 1), kGround);
    }
}

} // namespace
