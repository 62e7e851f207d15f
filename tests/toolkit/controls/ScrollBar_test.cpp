// The owner-drawn scroll bar: its engine's geometry, the held-button and
// thumb gestures through injected input, the repaint filter and the ways it
// paints.
#include "ComboScrollFixture.h"

#include "VizoScrollBar.h"
#include "gallery/ScrollBarGallery.h"

#include "DC.h"

#include <cstdlib>

namespace {

constexpr COLORREF kTrack = RGB(200, 220, 240), kFace = RGB(40, 60, 160), kBorder = RGB(10, 10, 10);

// Counts its paints, so tests can see a repaint that did (not) happen.
class CCountingScrollBar : public CVizoScrollBar {
public:
    int paints = 0;
    void DoPaint(CDC* pDC) override
    {
        ++paints;
        CVizoScrollBar::DoPaint(pDC);
    }
};

class VizoScrollBarTest : public ComboScrollTest {
protected:
    void SetUp() override
    {
        ComboScrollTest::SetUp();
        m_savedDblClk = ::GetDoubleClickTime();
    }
    void TearDown() override
    {
        ::SetDoubleClickTime(m_savedDblClk);
        ComboScrollTest::TearDown();
    }

    // A horizontal bar 200 x 17 at (10, 10): range 0..100, page 10.
    void MakeBar(CCountingScrollBar& bar, DWORD style = SBS_HORZ, CRect rect = CRect(10, 10, 210, 27))
    {
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | style, rect, &m_wndParent, 7));
        bar.m_nVisualStyle = CVizoScrollBar::StyleCustomColors;
        bar.m_colors.clrTrack = kTrack;
        bar.m_colors.clrFace = kFace;
        bar.m_colors.clrFaceBorder = kBorder;
        SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
        bar.SetScrollInfo(&si, TRUE);
        bar.UpdateWindow();
        m_wndParent.sent.clear();
    }

    std::vector<int> Requests() const { return m_wndParent.Codes(WM_HSCROLL); }

    UINT m_savedDblClk = 500;
};

int Metric()
{
    return ::GetSystemMetrics(SM_CXHSCROLL);
}

} // namespace

// Thumb place and length from the scroll info, on a window-free engine.
TEST_F(VizoScrollBarTest, ThumbFollowsPageRangeAndBarLength)
{
    const int a = Metric();
    struct Case {
        const char* name;
        int length, nMin, nMax;
        UINT nPage;
        int nPos;
        int start, len; // along the bar; len 0 = no thumb
    } cases[] = {
        {"page 0 gives a square thumb one arrow long", 200, 0, 100, 0, 0, a, a},
        {"page sized", 200, 0, 99, 50, 0, a, ::MulDiv(200 - 2 * a, 50, 100)},
        {"never shorter than an arrow", 400, 0, 10000, 1, 0, a, a},
        {"at the end of the range", 200, 0, 99, 50, 50, 200 - a - ::MulDiv(200 - 2 * a, 50, 100),
         ::MulDiv(200 - 2 * a, 50, 100)},
        {"page above the range: none", 200, 0, 10, 20, 0, 0, 0},
        {"too short for a thumb", 2 * a + 4, 0, 100, 10, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CVizoScrollBarImpl engine;
        engine.m_bHorizontal = TRUE;
        engine.m_rectBar = CRect(0, 0, c.length, a);
        SCROLLINFO si{sizeof(si), SIF_ALL, c.nMin, c.nMax, c.nPage, c.nPos, 0};
        CRect thumb;
        engine.GetThumbRect(thumb, TRUE, si);
        // The page above the range leaves the thumb over the first arrow,
        // which painting and hit testing treat as no thumb.
        const bool shown = !thumb.IsRectEmpty() && thumb.left >= a && thumb.right <= c.length - a;
        if (c.len == 0) {
            EXPECT_FALSE(shown) << c.name;
            continue;
        }
        ASSERT_TRUE(shown) << c.name;
        EXPECT_EQ(thumb.left, c.start) << c.name;
        EXPECT_EQ(thumb.Width(), c.len) << c.name;
        EXPECT_EQ(thumb.Height(), a) << c.name;
    }
}

TEST_F(VizoScrollBarTest, ThumbPositionMapsTheTravelAndAnswersTheMinimumWithoutTravel)
{
    const int a = Metric();
    CVizoScrollBarImpl engine;
    engine.m_bHorizontal = TRUE;
    engine.m_rectBar = CRect(0, 0, 200, a);
    const SCROLLINFO si{sizeof(si), SIF_ALL, 10, 110, 10, 10, 0};
    const int travel = 200 - 3 * a;
    EXPECT_EQ(engine.PosFromThumb(CRect(a, 0, 2 * a, a), si), 10);
    EXPECT_EQ(engine.PosFromThumb(CRect(a + travel, 0, 2 * a + travel, a), si), 101);
    EXPECT_EQ(engine.PosFromThumb(CRect(a + travel / 2, 0, 2 * a + travel / 2, a), si),
              10 + static_cast<int>(91.0 * (travel / 2) / travel + 0.5));
    // A thumb as long as the track cannot move: the minimum, not a division by zero.
    EXPECT_EQ(engine.PosFromThumb(CRect(a, 0, 200 - a, a), si), 10);
    // Arrows that fill a short bar, with no room at all.
    engine.m_rectBar = CRect(0, 0, 2 * a, a);
    EXPECT_EQ(engine.PosFromThumb(CRect(a, 0, a + 1, a), si), 10);
}

TEST_F(VizoScrollBarTest, ShortBarHasHalfArrowsAndNoThumb)
{
    CCountingScrollBar bar;
    MakeBar(bar, SBS_HORZ, CRect(10, 10, 30, 27)); // 20 px: shorter than two arrows
    const int y = 8;
    EXPECT_EQ(bar.HitTest(CPoint(110 + 9, 110 + y)), CVizoScrollBarImpl::PartFirstArrow);
    EXPECT_EQ(bar.HitTest(CPoint(110 + 10, 110 + y)), CVizoScrollBarImpl::PartSecondArrow);
    EXPECT_EQ(bar.HitTest(CPoint(110 + 25, 110 + y)), CVizoScrollBarImpl::PartNone);
    bar.DestroyWindow();
}

// A held arrow: one request at once, the next after the double-click time
// (at least 200 ms), then one every eighth of it (at least 50 ms); the
// release adds only SB_ENDSCROLL.
TEST_F(VizoScrollBarTest, HeldArrowRepeatsOnTheDoubleClickClock)
{
    for (UINT dbl : {500u, 100u, 800u}) {
        ::SetDoubleClickTime(dbl);
        const int first = static_cast<int>(std::max(dbl, 200u)), repeat = static_cast<int>(std::max(dbl / 8, 50u));
        CCountingScrollBar bar;
        MakeBar(bar);
        Move(bar.m_hWnd, 195, 8);
        Down(bar.m_hWnd, 195, 8);
        EXPECT_EQ(Requests(), (std::vector<int>{SB_LINEDOWN})) << dbl;
        Wait(first - 1);
        EXPECT_EQ(Requests().size(), 1u) << dbl;
        Wait(1);
        EXPECT_EQ(Requests().size(), 2u) << dbl;
        Wait(repeat - 1);
        EXPECT_EQ(Requests().size(), 2u) << dbl;
        Wait(1);
        EXPECT_EQ(Requests().size(), 3u) << dbl;
        Wait(repeat);
        EXPECT_EQ(Requests().size(), 4u) << dbl;
        // Off the arrow the repetition pauses; back on it, it goes on.
        Move(bar.m_hWnd, 100, 8);
        Wait(3 * repeat);
        EXPECT_EQ(Requests().size(), 4u) << dbl;
        Move(bar.m_hWnd, 195, 8);
        Wait(repeat);
        EXPECT_EQ(Requests().size(), 5u) << dbl;
        Up(bar.m_hWnd, 195, 8);
        EXPECT_EQ(Requests(), (std::vector<int>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN,
                                                SB_ENDSCROLL}))
            << dbl;
        EXPECT_EQ(::GetCapture(), nullptr);
        Wait(5 * first);
        EXPECT_EQ(Requests().size(), 6u) << "no timer outlives the release";
        bar.DestroyWindow();
        m_wndParent.sent.clear();
    }
}

TEST_F(VizoScrollBarTest, PagePressesSendPageRequests)
{
    CCountingScrollBar bar;
    MakeBar(bar);
    bar.SetScrollPos(50);
    Move(bar.m_hWnd, 30, 8);
    Down(bar.m_hWnd, 30, 8);
    Up(bar.m_hWnd, 30, 8);
    Move(bar.m_hWnd, 180, 8);
    Down(bar.m_hWnd, 180, 8);
    Up(bar.m_hWnd, 180, 8);
    EXPECT_EQ(Requests(), (std::vector<int>{SB_PAGEUP, SB_ENDSCROLL, SB_PAGEDOWN, SB_ENDSCROLL}));
    bar.DestroyWindow();
}

// A thumb drag tracks, snaps back 150 px across the bar, comes back, and
// the release sets the position, then sends SB_THUMBPOSITION and SB_ENDSCROLL.
TEST_F(VizoScrollBarTest, ThumbDragTracksSnapsBackAndEndsWithThePosition)
{
    const int a = Metric();
    CCountingScrollBar bar;
    MakeBar(bar);
    const int x0 = a + a / 2, y0 = 8;
    Move(bar.m_hWnd, x0, y0);
    Down(bar.m_hWnd, x0, y0);
    ASSERT_EQ(m_wndParent.sent.size(), 1u);
    EXPECT_EQ(m_wndParent.sent[0].code, SB_THUMBTRACK);
    EXPECT_EQ(m_wndParent.sent[0].pos, 0);
    EXPECT_EQ(m_wndParent.sent[0].from, bar.m_hWnd);

    const int travel = 200 - 3 * a;
    const int dx = 74;
    const int expect = static_cast<int>(91.0 * dx / travel + 0.5);
    Move(bar.m_hWnd, x0 + dx, y0);
    ASSERT_EQ(m_wndParent.sent.size(), 2u);
    EXPECT_EQ(m_wndParent.sent[1].code, SB_THUMBTRACK);
    EXPECT_EQ(m_wndParent.sent[1].pos, expect);
    SCROLLINFO si{sizeof(si), SIF_TRACKPOS | SIF_POS};
    ASSERT_TRUE(bar.GetScrollInfo(&si, SIF_TRACKPOS | SIF_POS));
    EXPECT_EQ(si.nTrackPos, expect);
    EXPECT_EQ(si.nPos, 0) << "the position waits for the release";

    Move(bar.m_hWnd, x0 + dx, y0 + 149);
    EXPECT_EQ(m_wndParent.sent.size(), 2u) << "149 px across still drags";
    Move(bar.m_hWnd, x0 + dx, y0 + 150);
    ASSERT_EQ(m_wndParent.sent.size(), 3u);
    EXPECT_EQ(m_wndParent.sent[2].pos, 0) << "150 px across snaps back";
    Move(bar.m_hWnd, x0 + dx, y0 - 150);
    EXPECT_EQ(m_wndParent.sent.size(), 3u);
    Move(bar.m_hWnd, x0 + dx, y0 + 20);
    ASSERT_EQ(m_wndParent.sent.size(), 4u);
    EXPECT_EQ(m_wndParent.sent[3].pos, expect);
    // Far past the end the thumb stops at the last position.
    Move(bar.m_hWnd, x0 + 1000, y0);
    ASSERT_EQ(m_wndParent.sent.size(), 5u);
    EXPECT_EQ(m_wndParent.sent[4].pos, 91);
    Move(bar.m_hWnd, x0 + dx, y0);

    Up(bar.m_hWnd, x0 + dx, y0);
    ASSERT_EQ(m_wndParent.sent.size(), 8u);
    EXPECT_EQ(m_wndParent.sent[6].code, SB_THUMBPOSITION);
    EXPECT_EQ(m_wndParent.sent[6].pos, expect);
    EXPECT_EQ(m_wndParent.sent[7].code, SB_ENDSCROLL);
    EXPECT_EQ(bar.GetScrollPos(), expect);
    EXPECT_EQ(::GetCapture(), nullptr);
    bar.DestroyWindow();
}

TEST_F(VizoScrollBarTest, VerticalBarDragsAlongY)
{
    CCountingScrollBar bar;
    MakeBar(bar, SBS_VERT, CRect(10, 10, 27, 210));
    const int a = ::GetSystemMetrics(SM_CYVSCROLL);
    Move(bar.m_hWnd, 8, a + 3);
    Down(bar.m_hWnd, 8, a + 3);
    Move(bar.m_hWnd, 8 + 149, a + 3 + 200);
    Up(bar.m_hWnd, 8 + 149, a + 3 + 200);
    const std::vector<int> codes = m_wndParent.Codes(WM_VSCROLL);
    ASSERT_EQ(codes, (std::vector<int>{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
    EXPECT_EQ(bar.GetScrollPos(), 91);
    bar.DestroyWindow();
}

// The platform never paints the bar, and values that do not change cost no repaint.
TEST_F(VizoScrollBarTest, UnchangedValuesDoNotRepaint)
{
    CCountingScrollBar bar;
    MakeBar(bar);
    bar.SetScrollPos(30);
    bar.UpdateWindow();
    const int before = bar.paints;
    SCROLLINFO same{sizeof(same), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 30, 0};
    bar.SetScrollInfo(&same, TRUE);
    bar.SetScrollPos(30, TRUE);
    bar.SetScrollRange(0, 100, TRUE);
    PlatformPumpMessages();
    EXPECT_EQ(bar.paints, before);

    SCROLLINFO moved = same;
    moved.nPos = 31;
    bar.SetScrollInfo(&moved, TRUE);
    EXPECT_EQ(bar.paints, before + 1) << "a changed value repaints at once";
    moved.nPos = 32;
    bar.SetScrollInfo(&moved, FALSE);
    PlatformPumpMessages();
    EXPECT_EQ(bar.paints, before + 1) << "without redraw asked nothing paints";
    EXPECT_EQ(bar.GetScrollPos(), 32);
    bar.DestroyWindow();
}

TEST_F(VizoScrollBarTest, PaintsItsPartsInTheCustomColours)
{
    CCountingScrollBar bar;
    MakeBar(bar);
    CClientDC dc(&bar);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dc, 200, 17);
    CBitmap* pOld = mem.SelectObject(&bmp);
    bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem.GetSafeHdc()), PRF_CLIENT);
    const int a = Metric();
    EXPECT_EQ(mem.GetPixel(a + a / 2, 8) & 0xFFFFFF, kFace) << "thumb";
    EXPECT_EQ(mem.GetPixel(a, 0) & 0xFFFFFF, kBorder) << "thumb border";
    EXPECT_EQ(mem.GetPixel(120, 8) & 0xFFFFFF, kTrack) << "track";
    EXPECT_EQ(mem.GetPixel(2, 2) & 0xFFFFFF, kFace) << "arrow face";
    mem.SelectObject(pOld);
    bar.DestroyWindow();
}

// Style 3 hands every part to the owner; style 0 leaves the bar to the platform.
TEST_F(VizoScrollBarTest, OwnerDrawStyleAsksTheOwnerForEachPart)
{
    CVizoVisualManager::DestroyActive(FALSE);
    CScrollDrawingManager manager;
    CCountingScrollBar bar;
    MakeBar(bar);
    std::vector<int> parts;
    m_wndParent.hook = [&](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& r) {
        if (msg != VIZOMSG_DOVO_ON_DRAW_SCROLLBAR)
            return false;
        const auto* info = reinterpret_cast<const VIZO_SCROLLBAR_DRAW_INFO*>(lParam);
        EXPECT_EQ(wParam, 7u);
        EXPECT_EQ(info->pScrollBar, &bar);
        EXPECT_TRUE(info->bHorizontal);
        parts.push_back(info->nPart * 10 + info->bFirst);
        r = 0;
        return true;
    };
    bar.m_nVisualStyle = CVizoScrollBar::StyleOwnerDraw;
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Both arrows, the thumb, then the track after it (the thumb is at the start).
    EXPECT_EQ(parts, (std::vector<int>{11, 10, 20, 0}));

    parts.clear();
    bar.m_nVisualStyle = CVizoScrollBar::StyleSystem;
    EXPECT_FALSE(bar.IsOwnerDrawn());
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(parts.empty());
    const int paints = bar.paints;
    Move(bar.m_hWnd, 195, 8);
    Down(bar.m_hWnd, 195, 8);
    Up(bar.m_hWnd, 195, 8);
    EXPECT_EQ(bar.paints, paints);
    EXPECT_EQ(Requests(), (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL})) << "the platform bar still works";
    m_wndParent.hook = nullptr;
    bar.DestroyWindow();
}

// Under a visual manager that draws scroll bars, style 1 is owner-drawn.
TEST_F(VizoScrollBarTest, VisualManagerStyleFollowsTheManager)
{
    CCountingScrollBar bar;
    MakeBar(bar);
    bar.m_nVisualStyle = CVizoScrollBar::StyleVisualManager;
    EXPECT_FALSE(bar.IsOwnerDrawn()) << "the default manager leaves scroll bars to the system";
    CVizoVisualManager::DestroyActive(FALSE);
    {
        CScrollDrawingManager manager;
        EXPECT_TRUE(bar.IsOwnerDrawn());
        const int paints = bar.paints;
        bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_EQ(bar.paints, paints + 1);
    }
    bar.DestroyWindow();
}

TEST_F(VizoScrollBarTest, DisabledArrowsAndDisabledBarTakeNoThumb)
{
    CCountingScrollBar bar;
    MakeBar(bar);
    bar.EnableScrollBar(ESB_DISABLE_BOTH);
    EXPECT_EQ(bar.m_nDisabledArrows, static_cast<UINT>(ESB_DISABLE_BOTH));
    EXPECT_EQ(bar.HitTest(CPoint(110 + Metric() + 3, 118)), CVizoScrollBarImpl::PartTrack);
    bar.EnableScrollBar(ESB_ENABLE_BOTH);
    EXPECT_EQ(bar.HitTest(CPoint(110 + Metric() + 3, 118)), CVizoScrollBarImpl::PartThumb);
    bar.EnableWindow(FALSE);
    EXPECT_EQ(bar.HitTest(CPoint(110 + Metric() + 3, 118)), CVizoScrollBarImpl::PartTrack);
    bar.DestroyWindow();
}

TEST_F(VizoScrollBarTest, AutoDeleteFreesTheObjectWithItsWindow)
{
    auto* bar = new CCountingScrollBar;
    MakeBar(*bar);
    bar->m_bAutoDelete = TRUE;
    bar->DestroyWindow(); // the sanitizer run reports a leak or a double free here
    SUCCEED();
}

// The gallery's bars under both built-in looks (LUMBR_GALLERY_OUT=folder
// writes what they show, to look at).
TEST_F(VizoScrollBarTest, GalleryMakesEveryState)
{
    for (CRuntimeClass* look : {static_cast<CRuntimeClass*>(nullptr), RUNTIME_CLASS(CVizoVisualManagerXP)}) {
        CVizoVisualManager::SetActiveClass(look);
        std::vector<CVizoScrollBar*> bars = MakeScrollBarGallery(&m_wndParent, CPoint(10, 10));
        EXPECT_EQ(bars.size(), 8u);
        for (CVizoScrollBar* bar : bars)
            ASSERT_TRUE(::IsWindow(bar->GetSafeHwnd()));
        m_wndParent.UpdateWindow();
        for (CVizoScrollBar* bar : bars)
            bar->UpdateWindow();
        WriteGalleryPicture(look ? "scrollbars_xp.png" : "scrollbars_default.png");
        for (CVizoScrollBar* bar : bars)
            bar->DestroyWindow(); // each deletes itself
    }
}
