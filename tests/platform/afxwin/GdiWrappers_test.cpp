// The drawing wrappers: object selection answers typed objects, the solid
// and 3-D rectangles land on the right pixels, point fonts scale with the
// resolution, and window DCs release themselves.
#include "AfxWinTestFixture.h"

namespace {

class GdiWrappersTest : public AfxWinTest {
protected:
    // A 32-bit memory DC of the given size.
    void MakeCanvas(int cx, int cy)
    {
        CDC* pScreen = CDC::FromHandle(::GetDC(nullptr));
        ASSERT_TRUE(m_dc.CreateCompatibleDC(pScreen));
        ASSERT_TRUE(m_bitmap.CreateCompatibleBitmap(pScreen, cx, cy));
        ::ReleaseDC(nullptr, pScreen->m_hDC);
        // A handle, not the temporary object: that one goes at idle time.
        m_hOldBitmap = m_dc.SelectObject(&m_bitmap)->m_hObject;
    }
    void TearDown() override
    {
        if (m_hOldBitmap)
            m_dc.SelectObject(m_hOldBitmap);
        m_dc.DeleteDC();
        m_bitmap.DeleteObject();
        AfxWinTest::TearDown();
    }
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_hOldBitmap = nullptr;
};

TEST_F(GdiWrappersTest, SolidAnd3dRectanglesHitTheirPixels)
{
    MakeCanvas(20, 20);
    m_dc.FillSolidRect(0, 0, 20, 20, RGB(255, 255, 255));
    m_dc.Draw3dRect(CRect(2, 2, 12, 10), RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(m_dc.GetPixel(2, 2), RGB(255, 0, 0));   // top-left corner
    EXPECT_EQ(m_dc.GetPixel(10, 2), RGB(255, 0, 0));  // top edge
    EXPECT_EQ(m_dc.GetPixel(11, 2), RGB(0, 0, 255));  // right edge owns the corner
    EXPECT_EQ(m_dc.GetPixel(2, 9), RGB(0, 0, 255));   // bottom edge
    EXPECT_EQ(m_dc.GetPixel(5, 5), RGB(255, 255, 255));
    EXPECT_EQ(m_dc.GetPixel(12, 5), RGB(255, 255, 255)); // right edge excluded
    // FillSolidRect leaves the background colour set, as the original does.
    EXPECT_EQ(m_dc.GetBkColor(), RGB(0, 0, 255));
}

TEST_F(GdiWrappersTest, DragRectanglesInvertAFrameAndEraseTheLastOne)
{
    MakeCanvas(40, 40);
    m_dc.FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
    const CSize thick(3, 3);
    const CRect first(2, 2, 20, 20), second(10, 12, 36, 30);
    // The frame's pixels in a checkerboard; the inside and outside untouched.
    auto frameShows = [&](const CRect& rc) {
        int black = 0, white = 0;
        for (int x = rc.left; x < rc.left + thick.cx; ++x)
            for (int y = rc.top; y < rc.bottom; ++y)
                (m_dc.GetPixel(x, y) == RGB(0, 0, 0) ? black : white) += 1;
        return black > 0 && white > 0 && black - white <= 1 && white - black <= 1;
    };
    auto untouched = [&](const CRect& rc) {
        for (int x = rc.left; x < rc.right; ++x)
            for (int y = rc.top; y < rc.bottom; ++y)
                if (m_dc.GetPixel(x, y) != RGB(255, 255, 255))
                    return false;
        return true;
    };

    m_dc.DrawDragRect(first, thick, nullptr, CSize(0, 0));
    EXPECT_TRUE(frameShows(first));
    EXPECT_EQ(m_dc.GetPixel(2, 2) == RGB(0, 0, 0), m_dc.GetPixel(3, 3) == RGB(0, 0, 0)) << "a checkerboard";
    EXPECT_NE(m_dc.GetPixel(2, 2), m_dc.GetPixel(3, 2));
    EXPECT_TRUE(untouched(CRect(5, 5, 17, 17))) << "the inside stays";

    // Moved: the first frame is gone everywhere (also where both overlap),
    // the second shows.
    m_dc.DrawDragRect(second, thick, first, thick);
    EXPECT_TRUE(frameShows(second));
    EXPECT_TRUE(untouched(CRect(2, 2, 5, 12)));
    EXPECT_TRUE(untouched(CRect(2, 2, 10, 5)));
    EXPECT_TRUE(untouched(CRect(13, 15, 33, 27)));

    // The same frame again erases it; a wider one from a thinner one flips
    // only the added band.
    m_dc.DrawDragRect(second, thick, nullptr, CSize(0, 0));
    EXPECT_TRUE(untouched(CRect(0, 0, 40, 40)));
    m_dc.DrawDragRect(first, CSize(1, 1), nullptr, CSize(0, 0));
    m_dc.DrawDragRect(first, thick, first, CSize(1, 1));
    EXPECT_TRUE(frameShows(first));
    m_dc.DrawDragRect(first, thick, nullptr, CSize(0, 0));
    EXPECT_TRUE(untouched(CRect(0, 0, 40, 40)));

    // A solid brush of its own: the last frame is erased with its brush.
    CBrush black(RGB(0, 0, 0)), white(RGB(255, 255, 255));
    m_dc.DrawDragRect(first, thick, nullptr, CSize(0, 0), &white);
    EXPECT_EQ(m_dc.GetPixel(3, 10), RGB(0, 0, 0));
    EXPECT_EQ(m_dc.GetPixel(4, 10), RGB(0, 0, 0));
    m_dc.DrawDragRect(second, thick, first, thick, &black, &white);
    EXPECT_TRUE(untouched(CRect(0, 0, 40, 40))) << "inverting with black changes nothing";
}

// On the screen (GetDC(NULL), or the desktop's window DC as a drag outline
// takes it) the frame shows in the window system's overlay: drawn, moved,
// widened and erased as the inversions would.
TEST_F(GdiWrappersTest, DragRectanglesOnTheScreenShowInItsOverlay)
{
    for (const bool bDesktop : {false, true}) {
        SCOPED_TRACE(bDesktop ? "desktop window DC" : "GetDC(NULL)");
        const HWND hDesktop = ::GetDesktopWindow();
        const HDC hdc = bDesktop ? ::GetDCEx(hDesktop, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE) : ::GetDC(nullptr);
        ASSERT_TRUE(hdc);
        CDC* pDC = CDC::FromHandle(hdc);
        RECT rc{};
        SIZE thick{};
        const CRect first(100, 100, 300, 200), second(130, 120, 330, 220);
        pDC->DrawDragRect(first, CSize(1, 1), nullptr, CSize(0, 0));
        ASSERT_TRUE(PlatformGetScreenDragFrame(&rc, &thick));
        EXPECT_TRUE(CRect(rc) == first);
        EXPECT_EQ(thick.cx, 1);
        EXPECT_EQ(thick.cy, 1);

        pDC->DrawDragRect(second, CSize(1, 1), first, CSize(1, 1));
        ASSERT_TRUE(PlatformGetScreenDragFrame(&rc, &thick));
        EXPECT_TRUE(CRect(rc) == second);
        EXPECT_EQ(thick.cx, 1);
        pDC->DrawDragRect(second, CSize(4, 4), second, CSize(1, 1));
        ASSERT_TRUE(PlatformGetScreenDragFrame(&rc, &thick));
        EXPECT_EQ(thick.cx, 4);
        EXPECT_EQ(thick.cy, 4);

        // The usual erase: an empty new frame, the last one given.
        pDC->DrawDragRect(CRect(0, 0, 0, 0), CSize(0, 0), second, CSize(4, 4));
        EXPECT_FALSE(PlatformGetScreenDragFrame(&rc, &thick));
        ::ReleaseDC(bDesktop ? hDesktop : nullptr, hdc);
    }
}

TEST_F(GdiWrappersTest, SelectingAnswersTheOldObjectAsItsOwnClass)
{
    MakeCanvas(8, 8);
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    CBrush brush(RGB(4, 5, 6));
    CPen* pOldPen = m_dc.SelectObject(&pen);
    ASSERT_NE(pOldPen, nullptr);
    EXPECT_TRUE(pOldPen->IsKindOf(RUNTIME_CLASS(CPen)));
    EXPECT_EQ(m_dc.GetCurrentPen(), &pen); // the permanent object, not a copy
    CBrush* pOldBrush = m_dc.SelectObject(&brush);
    m_dc.Rectangle(0, 0, 8, 8);
    EXPECT_EQ(m_dc.GetPixel(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(m_dc.GetPixel(4, 4), RGB(4, 5, 6));
    m_dc.SelectObject(pOldPen);
    m_dc.SelectObject(pOldBrush);
    LOGPEN lp{};
    ASSERT_GT(pen.GetLogPen(&lp), 0);
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    // Temporary wrappers go at idle time; the objects stay.
    AfxUnlockTempMaps(TRUE);
    EXPECT_TRUE(AfxGetThreadState()->m_gdiTemporaries.empty());
    EXPECT_NE(pen.m_hObject, nullptr);
}

TEST_F(GdiWrappersTest, PointFontsFollowTheResolution)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, L"MS Shell Dlg"));
    LOGFONTW lf{};
    ASSERT_GT(font.GetLogFont(&lf), 0);
    HDC hdc = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(hdc, LOGPIXELSY);
    ::ReleaseDC(nullptr, hdc);
    EXPECT_EQ(lf.lfHeight, -((90 * dpi + 360) / 720));
    EXPECT_STREQ(lf.lfFaceName, L"MS Shell Dlg");
}

TEST_F(GdiWrappersTest, RegionsCombineAndTest)
{
    CRgn a, b, c;
    ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
    ASSERT_TRUE(b.CreateRectRgn(5, 5, 15, 15));
    ASSERT_TRUE(c.CreateRectRgn(0, 0, 0, 0));
    c.CombineRgn(&a, &b, RGN_AND);
    CRect box;
    c.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(5, 5, 10, 10));
    EXPECT_TRUE(c.PtInRegion(7, 7));
    EXPECT_FALSE(c.PtInRegion(2, 2));
    c.CopyRgn(&a);
    EXPECT_TRUE(c.EqualRgn(&a));
}

class CPaintingWnd : public CWnd {
public:
    int m_nPaints = 0;
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        ++m_nPaints;
        CRect rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, RGB(0, 128, 0));
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPaintingWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(GdiWrappersTest, PaintDCsValidateWhatTheyPaint)
{
    CPaintingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"paint", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr));
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.m_nPaints, 1);
    CRect rcUpdate;
    EXPECT_FALSE(wnd.GetUpdateRect(&rcUpdate));
    {
        CClientDC dc(&wnd);
        EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 128, 0));
    }
    wnd.DestroyWindow();
}

} // namespace
