// The planner's pictures as drawn: clock icons composed from the face and
// hand strips (read back pixel by pixel against the strips), and the up and
// down marks and appointment images the views draw.
#include "LumbrResources_toolkit.h"
#include "VizoGlobalData.h"
#include "VizoPlannerClockIcons.h"
#include "VizoPlannerImages.h"
#include "VizoToolkitStartUp.h"
#include "toolkit_resource.h"

#include "DC.h"
#include "OleDateTime.h"
#include "Resources.h"
#include "WinGdi.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The three channels differ from each other, so swapped red and blue would be noticed, and the
// colour is none of the black, white or magenta the pictures use.
constexpr COLORREF kPaper = RGB(0, 128, 255);

// A 32-bit surface filled with kPaper, read back after drawing.
class CPictureSurface {
public:
    CPictureSurface(int cx, int cy)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = cx;
        // A negative height makes the rows run from the top down.
        bi.bmiHeader.biHeight = -cy;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        m_hbm = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, nullptr, nullptr, 0);
        m_dc.CreateCompatibleDC(nullptr);
        // The bitmap that was selected before is kept, because the destructor has to put it back
        // before m_hbm can be deleted.
        m_old = ::SelectObject(m_dc.GetSafeHdc(), m_hbm);
        m_dc.FillSolidRect(CRect(0, 0, cx, cy), kPaper);
    }
    // The order matters: GDI does not delete a bitmap that is still selected into a device
    // context, so the old one is selected again first.
    ~CPictureSurface()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_old);
        m_dc.DeleteDC();
        ::DeleteObject(m_hbm);
    }
    // The object owns GDI handles that its destructor frees; a copy would free them a second time.
    CPictureSurface(const CPictureSurface&) = delete;
    CPictureSurface& operator=(const CPictureSurface&) = delete;
    CDC* DC() { return &m_dc; }
    // The mask leaves the three colour bytes, so the result compares directly with RGB values. A
    // point outside the surface makes GetPixel return CLR_INVALID, which reads as white after the
    // mask, so coordinates have to stay inside.
    COLORREF At(int x, int y) { return ::GetPixel(m_dc.GetSafeHdc(), x, y) & 0xFFFFFF; }

private:
    HBITMAP m_hbm = nullptr;
    HGDIOBJ m_old = nullptr;
    CDC m_dc;
};

// Reads a toolkit bitmap's pixels.
class CToolkitBitmap {
public:
    explicit CToolkitBitmap(UINT nID)
        : m_hbm(::LoadBitmapW(VIZOGetToolkitResourceModule(), MAKEINTRESOURCE(nID))),
          m_hdc(::CreateCompatibleDC(nullptr))
    {
        // After a failed load nothing is selected and the size stays zero, which is why tests ask
        // Loaded() before they read pixels.
        if (m_hbm) {
            ::GetObjectW(m_hbm, sizeof m_bm, &m_bm);
            m_old = ::SelectObject(m_hdc, m_hbm);
        }
    }
    ~CToolkitBitmap()
    {
        // The old bitmap is put back only if one was replaced, and m_hdc is deleted in either case
        // because it was created without regard to the load.
        if (m_hbm)
            ::SelectObject(m_hdc, m_old);
        ::DeleteDC(m_hdc);
        if (m_hbm)
            ::DeleteObject(m_hbm);
    }
    CToolkitBitmap(const CToolkitBitmap&) = delete;
    CToolkitBitmap& operator=(const CToolkitBitmap&) = delete;
    bool Loaded() const { return m_hbm != nullptr; }
    const BITMAP& Info() const { return m_bm; }
    COLORREF At(int x, int y) const { return ::GetPixel(m_hdc, x, y) & 0xFFFFFF; }
    bool White(int x, int y) const { return At(x, y) == RGB(255, 255, 255); }

private:
    HBITMAP m_hbm;
    HDC m_hdc;
    HGDIOBJ m_old = nullptr;
    BITMAP m_bm = {};
};

// The set-up runs before each test, so a single test can also be run by itself and still find the
// toolkit's bitmaps.
class PlannerPicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LumbrResources_toolkit();
        VIZOToolkitStartUp();
    }
};

// Rebuilds the expected icon pixel by pixel from the two strips and compares it with what DrawIcon
// painted, once through the overload with hour and minute and once through the one with a date.
TEST_F(PlannerPicturesTest, ClockIconIsTheFaceWithTheHandAndedInTheMorningOredInTheAfternoon)
{
    CToolkitBitmap faces(IDB_VIZO_PLANNER_CLOCK_FACES), hands(IDB_VIZO_PLANNER_CLOCK_HANDS);
    ASSERT_TRUE(faces.Loaded() && hands.Loaded());
    CVizoPlannerClockIcons icons;
    ASSERT_EQ(icons.GetIconSize(), CSize(15, 15));

    struct Case {
        // Both rows agree with a face for each half hour, 13 * 2 + 1 = 27 and 9 * 2 = 18, and with
        // a hand for each five minutes that starts at 12 in the afternoon: 12 + 37 / 5 = 19 and 4
        // / 5 = 0.
        int h, m, face, hand;
        bool bAfternoon;
        bool bByDate;
    } cases[] = {
        {13, 37, 27, 19, true, false},
        {9, 4, 18, 0, false, true},
    };
    // The two offsets differ and are not zero, so a swapped or ignored position would show.
    const CPoint at(3, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h * 100 + c.m);
        CPictureSurface surface(24, 24);
        if (c.bByDate)
            icons.DrawIcon(surface.DC(), at, COleDateTime(2021, 3, 10, c.h, c.m, 0));
        else
            icons.DrawIcon(surface.DC(), at, c.h, c.m);
        int nInk = 0, nPaper = 0;
        for (int y = 0; y < 15; y++) {
            for (int x = 0; x < 15; x++) {
                // The pictures lie side by side, 15 pixels wide, so picture n starts at x = n * 15
                // in its strip.
                const bool bFace = faces.White(c.face * 15 + x, y), bHand = hands.White(c.hand * 15 + x, y);
                // White is the mask colour: the paper shows through it.
                const bool bWhite = c.bAfternoon ? (bFace || bHand) : (bFace && bHand);
                const COLORREF clr = surface.At(at.x + x, at.y + y);
                ASSERT_EQ(clr, bWhite ? kPaper : RGB(0, 0, 0)) << x << "," << y;
                (bWhite ? nPaper : nInk)++;
            }
        }
        // A real picture, and nothing drawn outside it.
        EXPECT_GT(nInk, 10);
        EXPECT_GT(nPaper, 10);
        EXPECT_EQ(surface.At(at.x + 15, at.y), kPaper);
        EXPECT_EQ(surface.At(at.x, at.y + 15), kPaper);
    }

    // Times outside the day draw nothing.
    CPictureSurface surface(24, 24);
    // Hour 24 and hour -1 lie just outside the day, and a null device context must be accepted
    // too. The surface has to stay plain paper after all three calls.
    icons.DrawIcon(surface.DC(), CPoint(0, 0), 24, 0);
    icons.DrawIcon(surface.DC(), CPoint(0, 0), -1, 30);
    icons.DrawIcon(nullptr, CPoint(0, 0), 9, 0);
    for (int y = 0; y < 15; y++)
        for (int x = 0; x < 15; x++)
            ASSERT_EQ(surface.At(x, y), kPaper);
}

// The size follows the global display scale unless m_bScaleByDPI is switched off for the object.
TEST_F(PlannerPicturesTest, ClockIconsScaleWithTheDisplayUnlessAskedNotTo)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The scale is global and shared with the other tests. It is put back before the expectations,
    // and no fatal assertion stands in between that could skip this.
    const double dblOld = gd.m_dblDPIScale;
    gd.m_dblDPIScale = 1.5;
    CVizoPlannerClockIcons scaled, plain;
    plain.m_bScaleByDPI = FALSE;
    const CSize sizeScaled = scaled.GetIconSize(), sizePlain = plain.GetIconSize();
    // A scaled picture still shows its hand: ink on the paper.
    CPictureSurface surface(40, 40);
    scaled.DrawIcon(surface.DC(), CPoint(0, 0), 9, 0);
    int nInk = 0;
    for (int y = 0; y < sizeScaled.cy; y++)
        for (int x = 0; x < sizeScaled.cx; x++)
            nInk += surface.At(x, y) != kPaper;
    gd.m_dblDPIScale = dblOld;
    // 15 * 1.5 = 22.5 is rounded up to 23.
    EXPECT_EQ(sizeScaled, CSize(23, 23));
    EXPECT_EQ(sizePlain, CSize(15, 15));
    EXPECT_GT(nInk, 20);
}

// Checks the raw bitmaps, before any image list cuts them: their size, the magenta that later
// becomes transparent, and that no picture is empty or a repeat of the one before it.
TEST_F(PlannerPicturesTest, UpDownMarksAndAppointmentImagesAreStripsOnMagenta)
{
    constexpr COLORREF kMagenta = RGB(255, 0, 255);
    struct Case {
        UINT nID;
        int cx, cy, nImages;
    } cases[] = {
        {IDB_VIZO_PLANNER_UPDOWN, 40, 8, 2},
        {IDB_VIZO_PLANNER_IMAGES, 96, 15, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nID);
        CToolkitBitmap bmp(c.nID);
        ASSERT_TRUE(bmp.Loaded());
        EXPECT_EQ(bmp.Info().bmWidth, c.cx);
        EXPECT_EQ(bmp.Info().bmHeight, c.cy);
        // The strips divide evenly: 40 / 2 = 20 and 96 / 6 = 16 pixels a picture.
        const int w = c.cx / c.nImages;
        // Each image: transparent corners, something drawn, unlike its neighbour.
        for (int i = 0; i < c.nImages; i++) {
            EXPECT_EQ(bmp.At(i * w, 0), kMagenta) << i;
            EXPECT_EQ(bmp.At(i * w + w - 1, c.cy - 1), kMagenta) << i;
            int nDrawn = 0, nDiffering = 0;
            for (int y = 0; y < c.cy; y++) {
                for (int x = 0; x < w; x++) {
                    nDrawn += bmp.At(i * w + x, y) != kMagenta;
                    // The first picture has no left neighbour, so the comparison starts with the
                    // second.
                    if (i > 0)
                        nDiffering += bmp.At(i * w + x, y) != bmp.At((i - 1) * w + x, y);
                }
            }
            EXPECT_GT(nDrawn, 8) << i;
            if (i > 0)
                EXPECT_GT(nDiffering, 4) << i;
        }
    }
}

// Follows the same bitmaps through CVizoPlannerImages: loading, cutting into cells, drawing with
// transparency, refusing bad input and scaling.
TEST_F(PlannerPicturesTest, MarksAndDefaultImagesLoadCutIntoCellsAndDrawOverTheirMagenta)
{
    // The up and down marks: two cells of the toolkit's strip.
    CImageList il;
    CSize size;
    // Resource 0 stands for the toolkit's own strip here, while the 9 used further down is one
    // that cannot be loaded.
    ASSERT_TRUE(CVizoPlannerImages::LoadUpDown(0, CVizoPlannerImages::kTransparent, TRUE, il, size));
    EXPECT_EQ(size, CSize(20, 8));
    EXPECT_EQ(il.GetImageCount(), 2);
    {
        // Up: the arrow wide at the bottom; down: wide at the top.
        CPictureSurface surface(40, 8);
        il.Draw(surface.DC(), 0, CPoint(0, 0), ILD_NORMAL);
        il.Draw(surface.DC(), 1, CPoint(20, 0), ILD_NORMAL);
        EXPECT_EQ(surface.At(0, 0), kPaper); // a transparent corner
        // Column 6 lies inside the wide part of the arrow and outside the narrow one. The up mark
        // is therefore inked at y 5 and not at y 2, and the down mark the other way round, which
        // tells the two apart.
        EXPECT_EQ(surface.At(6, 5), RGB(48, 48, 48));
        EXPECT_NE(surface.At(6, 2), RGB(48, 48, 48));
        EXPECT_EQ(surface.At(20 + 6, 2), RGB(48, 48, 48));
        EXPECT_NE(surface.At(20 + 6, 5), RGB(48, 48, 48));
    }
    // A resource that is not there leaves the list as it was.
    EXPECT_FALSE(CVizoPlannerImages::LoadUpDown(9, CVizoPlannerImages::kTransparent, TRUE, il, size));
    // The count is still that of the earlier load, so a failed call does not empty the caller's
    // list.
    EXPECT_EQ(il.GetImageCount(), 2);

    // The default images, shared: six of 16 x 15; 1 is the series struck out.
    CVizoPlannerImages::ResetDefaultImages();
    EXPECT_EQ(CVizoPlannerImages::GetDefaultImageSize(), CSize(16, 15));
    EXPECT_EQ(CVizoPlannerImages::GetDefaultImageCount(), 6);
    CPictureSurface surface(40, 20);
    // The second picture starts at x 20, so a picture 16 wide leaves four pixels of paper before
    // it.
    CVizoPlannerImages::DrawDefaultImage(surface.DC(), CPoint(0, 0), 0);
    CVizoPlannerImages::DrawDefaultImage(surface.DC(), CPoint(20, 0), 1);
    int nRed0 = 0, nRed1 = 0, nInk0 = 0;
    for (int y = 0; y < 15; y++) {
        for (int x = 0; x < 16; x++) {
            nRed0 += surface.At(x, y) == RGB(208, 40, 40);
            nRed1 += surface.At(20 + x, y) == RGB(208, 40, 40);
            nInk0 += surface.At(x, y) == RGB(48, 48, 48);
        }
    }
    // Red occurs in picture 1 and not in picture 0, which proves that the index picks the cell.
    EXPECT_EQ(nRed0, 0);
    EXPECT_GT(nRed1, 10);
    EXPECT_GT(nInk0, 40);
    EXPECT_EQ(surface.At(0, 0), kPaper);
    // Indices outside the list draw nothing.
    CPictureSurface empty(20, 20);
    // Valid indices are 0 to 5, so -1 and 6 are the nearest values outside on either side.
    for (int n : {-1, 6, 99})
        CVizoPlannerImages::DrawDefaultImage(empty.DC(), CPoint(0, 0), n);
    CVizoPlannerImages::DrawDefaultImage(nullptr, CPoint(0, 0), 0);
    for (int y = 0; y < 15; y++)
        for (int x = 0; x < 16; x++)
            ASSERT_EQ(empty.At(x, y), kPaper);

    // At 150 % both scale.
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The default images are shared and keep the size they were loaded with, so they are reset
    // after the scale changes and again after it is put back; otherwise later users would get the
    // large ones.
    const double dblOld = gd.m_dblDPIScale;
    gd.m_dblDPIScale = 1.5;
    CVizoPlannerImages::ResetDefaultImages();
    const CSize sizeDefault = CVizoPlannerImages::GetDefaultImageSize();
    // The result is stored and checked after the scale is restored, so a failed load cannot leave
    // the scale at 1.5.
    const BOOL bUpDown = CVizoPlannerImages::LoadUpDown(0, CVizoPlannerImages::kTransparent, TRUE, il, size);
    gd.m_dblDPIScale = dblOld;
    CVizoPlannerImages::ResetDefaultImages();
    // 16 * 1.5 = 24 and 15 * 1.5 = 22.5, rounded up to 23; the marks go from 20 x 8 to 30 x 12.
    EXPECT_EQ(sizeDefault, CSize(24, 23));
    EXPECT_TRUE(bUpDown);
    EXPECT_EQ(size, CSize(30, 12));
}

} // namespace
