// The page-switch animation: what refuses to start (no effect, no time, no
// page, the system's client-area animation off), the frames each effect
// composes from the two captured pages, and an end decided by the
// monotonic clock rather than by how many timer ticks arrived.
#include "ButtonTestFixture.h"
#include "VizoPageTransitionManager.h"

#include "Kernel.h"

namespace page_transition_test {

// The two colours share no channel, so red in a frame can only come from the outgoing page and
// blue only from the incoming one. The half-faded check relies on this to measure each page's
// share separately.
constexpr COLORREF kFrom = RGB(200, 0, 0);
constexpr COLORREF kTo = RGB(0, 0, 200);

// Counts the end notifications, so a test can tell an animation that ended once from one that was
// refused, or that reported its end twice.
class CCountingTransition : public CVizoPageTransitionManager {
public:
    int m_nFinished = 0;
    void OnPageTransitionFinished() override { ++m_nFinished; }
};

class PageTransitionTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        // With the setting off every start is refused, so it has to be on before a test asserts
        // that a transition runs.
        SetClientAreaAnimation(TRUE);
        // Two pages of one colour each, one on top of the other in the host.
        for (auto [pWnd, clr] : {std::pair{&m_from, kFrom}, std::pair{&m_to, kTo}}) {
            // The handle goes into the vector before the window is created, so TearDown frees the
            // brush even if the assertion on the creation ends SetUp early.
            m_brushes.push_back(::CreateSolidBrush(clr));
            ASSERT_TRUE(pWnd->CreateEx(0, AfxRegisterWndClass(0, nullptr, m_brushes.back()), L"page",
                                       WS_CHILD | WS_VISIBLE, 20, 10, 200, 100, m_parent.GetSafeHwnd(), nullptr));
        }
        Pump();
    }
    void TearDown() override
    {
        // The pages go before the brushes, because their window classes still erase with those
        // handles.
        m_from.DestroyWindow();
        m_to.DestroyWindow();
        for (HBRUSH hbr : m_brushes)
            ::DeleteObject(hbr);
        SetClientAreaAnimation(FALSE); // as the system starts
        ButtonTest::TearDown();
    }
    // This SPI action takes the BOOL in the pointer argument itself, not through an address. The
    // last 0 keeps the change out of the user profile and sends no broadcast.
    static void SetClientAreaAnimation(BOOL bOn)
    {
        ::SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(bOn)), 0);
    }
    // Hands back the result of the start unasserted, so the same helper serves the refusals and
    // the runs. The duration is in milliseconds.
    BOOL Start(CVizoPageTransitionManager& t, int nEffect, BOOL bBackward = FALSE, int nDuration = 300)
    {
        t.SetPageTransitionEffect(nEffect, nDuration);
        return t.StartPageTransitionBetween(m_parent.GetSafeHwnd(), m_from.GetSafeHwnd(), m_to.GetSafeHwnd(), bBackward);
    }
    // The frame at a value, drawn origin-relative: the colour at a point.
    static COLORREF FrameAt(CVizoPageTransitionManager& t, int nValue, CPoint pt)
    {
        // Writing the value directly puts the animation at a chosen frame without timer or clock.
        // It stays changed afterwards, so a test must check the start value before it asks for a
        // frame.
        t.m_nValue = nValue;
        CClientDC dcScreen(nullptr);
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dcScreen, 200, 100);
        CBitmap* pOld = dc.SelectObject(&bmp);
        // White is in neither page, so a pixel the transition leaves undrawn can be told from both
        // of them.
        dc.FillSolidRect(0, 0, 200, 100, RGB(255, 255, 255));
        t.DrawTransition(&dc, TRUE);
        // Keep the point inside 200 x 100: outside the bitmap GetPixel returns CLR_INVALID, which
        // this mask would turn into white, the same as an undrawn pixel.
        const COLORREF clr = dc.GetPixel(pt) & 0xFFFFFF;
        // The bitmap is declared after the DC and so destroyed first; GDI does not delete a bitmap
        // that is still selected.
        dc.SelectObject(pOld);
        return clr;
    }
    CWnd m_from;
    CWnd m_to;
    std::vector<HBRUSH> m_brushes;
};

TEST_F(PageTransitionTest, NoEffectNoDurationOrNoPageMeansNoAnimation)
{
    CCountingTransition t;
    EXPECT_FALSE(Start(t, CVizoPageTransitionManager::TransitionNone));
    EXPECT_FALSE(Start(t, CVizoPageTransitionManager::TransitionSlide, FALSE, 0));
    // A number that names no effect is refused just like TransitionNone.
    EXPECT_FALSE(Start(t, 99));
    // Effect and duration are valid from here on, so each refusal below can only come from the
    // missing window or the system setting.
    t.SetPageTransitionEffect(CVizoPageTransitionManager::TransitionSlide, 300);
    EXPECT_FALSE(t.StartPageTransitionBetween(m_parent.GetSafeHwnd(), m_from.GetSafeHwnd(), nullptr));
    EXPECT_FALSE(t.StartPageTransitionBetween(nullptr, m_from.GetSafeHwnd(), m_to.GetSafeHwnd()));
    // The user switched animations inside windows off.
    SetClientAreaAnimation(FALSE);
    EXPECT_FALSE(t.StartPageTransitionBetween(m_parent.GetSafeHwnd(), m_from.GetSafeHwnd(), m_to.GetSafeHwnd()));
    SetClientAreaAnimation(TRUE);
    EXPECT_FALSE(t.IsRunning());
    // A start that was refused must not report an end either.
    EXPECT_EQ(t.m_nFinished, 0);
    EXPECT_TRUE(m_from.IsWindowVisible()) << "a refused switch leaves the page alone";
}

TEST_F(PageTransitionTest, EachEffectComposesTheTwoPages)
{
    using T = CVizoPageTransitionManager;
    const COLORREF kBlank = RGB(255, 255, 255);
    // For the slides the value is an offset into the two pages laid side by side. At 100, x = 50
    // reads strip column 150, still the first page, while x = 150 reads column 250, the second.
    // Backward, the incoming page lies first and the value runs down: at 200, x = 50 reads column
    // 250, the outgoing page; at 100 it reads column 150, the incoming one.
    const struct {
        const char* name;
        int nEffect;
        BOOL bBackward;
        int nRange;
        int nStart;
        int nValue; // the frame looked at
        CPoint pt;
        COLORREF expected;
    } cases[] = {
        {"slide, start", T::TransitionSlide, FALSE, 200, 0, 0, {150, 50}, kFrom},
        {"slide, half way", T::TransitionSlide, FALSE, 200, 0, 100, {50, 50}, kFrom},
        {"slide, half way, right", T::TransitionSlide, FALSE, 200, 0, 100, {150, 50}, kTo},
        {"slide back, start", T::TransitionSlide, TRUE, 200, 200, 200, {50, 50}, kFrom},
        {"slide back, half way", T::TransitionSlide, TRUE, 200, 200, 100, {50, 50}, kTo},
        {"vertical, half way, top", T::TransitionSlideVert, FALSE, 100, 0, 50, {100, 25}, kFrom},
        {"vertical, half way, bottom", T::TransitionSlideVert, FALSE, 100, 0, 50, {100, 75}, kTo},
        {"zoom, half way, centre", T::TransitionZoom, FALSE, 100, 0, 50, {100, 50}, kTo},
        {"zoom, half way, corner", T::TransitionZoom, FALSE, 100, 0, 50, {5, 5}, kFrom},
        {"fade, start", T::TransitionFade, FALSE, 255, 0, 0, {100, 50}, kFrom},
        {"fade, end", T::TransitionFade, FALSE, 255, 0, 255, {100, 50}, kTo},
        {"fade in, start: invisible", T::TransitionSlideFadeIn, FALSE, 20, -20, -20, {100, 50}, kBlank},
        {"fade in, end", T::TransitionSlideFadeIn, FALSE, 20, -20, 0, {100, 50}, kTo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous start hid the outgoing page, so every case sets the visibility afresh.
        m_from.ShowWindow(SW_SHOW);
        m_to.ShowWindow(SW_HIDE);
        CCountingTransition t;
        ASSERT_TRUE(Start(t, c.nEffect, c.bBackward));
        EXPECT_TRUE(t.IsRunning());
        EXPECT_EQ(t.m_nRange, c.nRange);
        // Has to come before FrameAt, which overwrites the value.
        EXPECT_EQ(t.m_nValue, c.nStart);
        EXPECT_EQ(t.m_rectAnimation, CRect(20, 10, 220, 110)) << "where the page stood, in the host";
        EXPECT_FALSE(m_from.IsWindowVisible()) << "the frames stand in for the page";
        EXPECT_EQ(FrameAt(t, c.nValue, c.pt), c.expected);
        t.StopPageTransition(TRUE);
        EXPECT_FALSE(t.IsRunning());
        EXPECT_EQ(t.m_nFinished, 1);
    }
    // Half faded: both colours show through.
    CCountingTransition t;
    ASSERT_TRUE(Start(t, T::TransitionFade));
    // 128 of 255 is about half, so each page should give about 200 x 128 / 255 = 100 in its own
    // channel. The limit of 60 leaves room for rounding, yet fails if either page is missing.
    const COLORREF clr = FrameAt(t, 128, CPoint(100, 50));
    EXPECT_GT(GetRValue(clr), 60);
    EXPECT_GT(GetBValue(clr), 60);
}

TEST_F(PageTransitionTest, ThePagesAreCapturedWithTheirChildWindows)
{
    // A bordered list on each page, as the backstage pages hold them; the
    // owner hides both pages before the capture, so the lists are not on
    // screen either. The border is the window system's frame, printed
    // through the capture's memory DC at the list's place on the page.
    CListBox lists[2];
    CWnd* pages[2] = {&m_from, &m_to};
    for (int i = 0; i < 2; ++i) {
        // LBS_NOINTEGRALHEIGHT keeps the list exactly 30 high. Without it the box may shrink to
        // whole lines, and (79, 49), its last pixel, would no longer lie on the border.
        ASSERT_TRUE(lists[i].Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOINTEGRALHEIGHT, CRect(30, 20, 80, 50),
                                    pages[i], 1));
        lists[i].AddString(L"recent.txt");
    }
    Pump();
    m_from.ShowWindow(SW_HIDE);
    m_to.ShowWindow(SW_HIDE);
    const COLORREF kList = ::GetSysColor(COLOR_WINDOW) & 0xFFFFFF;
    const COLORREF kBorder = ::GetSysColor(COLOR_WINDOWFRAME) & 0xFFFFFF;
    // If a system colour happened to equal the page's, the cases below could not tell list from
    // page.
    ASSERT_NE(kList, kFrom);
    ASSERT_NE(kBorder, kFrom);

    CCountingTransition t;
    ASSERT_TRUE(Start(t, CVizoPageTransitionManager::TransitionSlide));
    // At value 100, x = 130 reads column 230, which is 30 on the incoming page: its list's left
    // border. x = 30 reads column 130 of the outgoing page, past its list, which ends at 80. A
    // list drawn at twice its offset would cover (60, 40) to (110, 70), and so the point (100,
    // 60).
    const struct {
        const char* name;
        int nValue;
        CPoint pt;
        COLORREF expected;
    } cases[] = {
        {"the outgoing list's border", 0, {30, 20}, kBorder},
        {"its far corner", 0, {79, 49}, kBorder},
        {"inside it", 0, {70, 45}, kList},
        {"where twice its offset would put it: the page", 0, {100, 60}, kFrom},
        {"half way: the incoming list has slid in", 100, {130, 20}, kBorder},
        {"half way: inside it", 100, {170, 45}, kList},
        {"half way: the outgoing list has slid out", 100, {30, 20}, kFrom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FrameAt(t, c.nValue, c.pt), c.expected);
    }
    t.StopPageTransition(FALSE);
}

TEST_F(PageTransitionTest, TheClockDecidesWhereTheAnimationStandsAndWhenItEnds)
{
    CCountingTransition t;
    ASSERT_TRUE(Start(t, CVizoPageTransitionManager::TransitionSlide, FALSE, 200));

    // A tick after about half the time: somewhere between the pages.
    const ULONGLONG ullStart = ::GetTickCount64();
    ::Sleep(100);
    // One frame period makes the timer due once, and Pump delivers that tick.
    PlatformAdvanceClock(CVizoPageTransitionManager::kFramePeriodMs);
    Pump();
    const ULONGLONG ullElapsed = ::GetTickCount64() - ullStart;
    // The start was read after the animation had begun, so the animation is slightly further on
    // than this figure. Stopping at 190 instead of 200 allows for that.
    if (ullElapsed < 190) { // a slow machine may already be past the end
        EXPECT_TRUE(t.IsRunning());
        EXPECT_GT(t.m_nValue, 0);
        EXPECT_LT(t.m_nValue, 200);
    }

    // The timer was late: one tick after the duration ends it, however few
    // ticks came before.
    ::Sleep(150);
    // At least 250 ms have now passed against a duration of 200.
    PlatformAdvanceClock(CVizoPageTransitionManager::kFramePeriodMs);
    Pump();
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(t.m_nFinished, 1);
    PlatformAdvanceClock(1000);
    Pump();
    EXPECT_EQ(t.m_nFinished, 1) << "the timer is gone with the animation";
}

TEST(PageTransitionRun, RangeStartAndEndPerEffect)
{
    using T = CVizoPageTransitionManager;
    // Image and area differ in width, so a formula that takes the wrong one shows: the strip gives
    // 3 x 300 = 900, not 1200, and the fade-in 400 / 10 = 40, not 30.
    const CSize img(300, 200);
    const CSize area(400, 200);
    // Backward swaps start and end for the slides. The fade runs from 0 to 255 either way, and the
    // fade-in only changes the sign of its start and still ends at 0.
    const struct {
        int nEffect;
        int nImages;
        BOOL bBackward;
        int nRange, nStart, nEnd;
    } cases[] = {
        {T::TransitionSlideStrip, 4, FALSE, 900, 0, 900}, // (n - 1) x image width
        {T::TransitionSlideStrip, 4, TRUE, 900, 900, 0},
        {T::TransitionSlide, 2, FALSE, 300, 0, 300},
        {T::TransitionSlideStripVert, 3, FALSE, 400, 0, 400}, // (n - 1) x image height
        {T::TransitionSlideVert, 2, TRUE, 200, 200, 0},
        {T::TransitionZoom, 2, FALSE, 200, 0, 200}, // min(w, h) of the area
        {T::TransitionFade, 2, TRUE, 255, 0, 255},
        {T::TransitionSlideFadeIn, 1, FALSE, 40, -40, 0}, // a tenth of the area's width
        {T::TransitionSlideFadeIn, 1, TRUE, 40, 40, 0},
        {T::TransitionSlide, 1, FALSE, 0, 0, 0}, // nothing to slide to: no run
        {T::TransitionNone, 2, FALSE, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "effect " << c.nEffect << " images " << c.nImages << " back " << c.bBackward);
        const T::Run run = T::CalcRun(c.nEffect, c.nImages, img, area, c.bBackward);
        EXPECT_EQ(run.nRange, c.nRange);
        EXPECT_EQ(run.nStart, c.nStart);
        EXPECT_EQ(run.nEnd, c.nEnd);
    }
}

TEST(PageTransitionRun, AccelerateDecelerateStartsAndEndsSlowly)
{
    using T = CVizoPageTransitionManager;
    // The phases passed below are 0.3 and 0.7 long and fill the whole time, so speeding up turns
    // into slowing down at 0.3, where the distance is 0.5 x 2 x 0.3 = 0.3. At 0.9 the remainder is
    // 0.01 / 0.7, which gives about 0.986.
    const struct {
        int nKind;
        double t;
        double expected;
    } cases[] = {
        {0, 0.25, 0.25}, {3, 0.5, 0.5}, {0, 1.5, 1.0}, // even; past the end stays at the end
        {1, 0.0, 0.0},   {1, 1.0, 1.0},                // the ends are kept
        {1, 0.15, 0.5 * 2.0 * 0.15 * 0.15 / 0.3},      // speeding up: v = 1 / (1 - 0.15 - 0.35) = 2
        {1, 0.3, 0.3},                                 // steady from a/2 behind linear
        {1, 0.9, 1.0 - 0.5 * 2.0 * 0.01 / 0.7},        // slowing down
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.nKind << " t " << c.t);
        EXPECT_NEAR(T::Progress(c.t, c.nKind, 0.3, 0.7), c.expected, 1e-9);
    }
    // The curve only rises.
    double dblLast = 0;
    for (int i = 0; i <= 100; ++i) {
        const double p = T::Progress(i / 100.0, 1, 0.3, 0.7);
        EXPECT_GE(p, dblLast);
        dblLast = p;
    }
}

TEST_F(PageTransitionTest, StripSlidesCaptureEveryPageBetweenTheOthersOnlyTheEnds)
{
    CWnd middle;
    HBRUSH hbr = ::CreateSolidBrush(RGB(0, 200, 0));
    // Created without WS_VISIBLE: a page that was never shown must still be captured.
    ASSERT_TRUE(middle.CreateEx(0, AfxRegisterWndClass(0, nullptr, hbr), L"page", WS_CHILD, 20, 10, 200, 100,
                                m_parent.GetSafeHwnd(), nullptr));
    const std::vector<HWND> pages{m_from.GetSafeHwnd(), middle.GetSafeHwnd(), m_to.GetSafeHwnd()};
    // Effects 1 and 5 keep all three pages, 2, 3, 4 and 6 the first and the last, and 7 needs a
    // single image.
    const struct {
        int nEffect;
        int nImages;
    } cases[] = {{1, 3}, {5, 3}, {2, 2}, {3, 2}, {4, 2}, {6, 2}, {7, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nEffect);
        m_from.ShowWindow(SW_SHOW);
        CCountingTransition t;
        t.SetPageTransitionEffect(c.nEffect, 300);
        ASSERT_TRUE(t.StartPageTransition(m_parent.GetSafeHwnd(), pages));
        EXPECT_EQ(t.GetImageCount(), c.nImages);
        if (c.nEffect == 1)
            EXPECT_EQ(FrameAt(t, 200, CPoint(100, 50)), RGB(0, 200, 0)) << "one page width on: the middle page";
        t.StopPageTransition(FALSE);
    }
    middle.DestroyWindow();
    ::DeleteObject(hbr);
}

TEST_F(PageTransitionTest, ASingleImageRunNeedsPermissionAndBringsThePageInOverTheBackground)
{
    CCountingTransition t;
    t.SetPageTransitionEffect(CVizoPageTransitionManager::TransitionSlide, 300);
    const std::vector<HWND> one{m_to.GetSafeHwnd()};
    t.m_bSingleImage = TRUE;
    EXPECT_FALSE(t.StartPageTransition(m_parent.GetSafeHwnd(), one)) << "not allowed";
    // The request is cleared even on refusal, so the next call with the same single page is judged
    // as an ordinary run and refused for having too few pages.
    EXPECT_FALSE(t.m_bSingleImage) << "a refused single-image run forgets the request";
    EXPECT_FALSE(t.StartPageTransition(m_parent.GetSafeHwnd(), one)) << "one page without the mode";

    t.m_bAllowSingleImage = TRUE;
    // Has to be set again, as the refusal above cleared it.
    t.m_bSingleImage = TRUE;
    ASSERT_TRUE(t.StartPageTransition(m_parent.GetSafeHwnd(), one));
    EXPECT_EQ(t.GetImageCount(), 2) << "an empty image, then the page";
    // Two images of 200 give a range of (2 - 1) x 200, as for two real pages.
    EXPECT_EQ(t.m_nRange, 200);
    EXPECT_EQ(FrameAt(t, 0, CPoint(100, 50)), RGB(255, 255, 255)) << "the start shows the background only";
    // x = 150 at value 100 reads column 250, which is 50 into the page behind the empty image.
    EXPECT_EQ(FrameAt(t, 100, CPoint(150, 50)), kTo);
    t.StopPageTransition(TRUE);
    EXPECT_FALSE(t.m_bSingleImage) << "the mode lasts one transition";
}

TEST_F(PageTransitionTest, ARightToLeftHostMirrorsTheCaptures)
{
    // The outgoing page: red on its left half, blue on its right.
    CStatic half;
    // Covers the right half, x from 100 to 200. The checks below only ask whether a point shows
    // the page's own colour, so the child merely has to differ from it.
    ASSERT_TRUE(half.Create(L"", WS_CHILD | WS_VISIBLE | SS_BLACKRECT, CRect(100, 0, 200, 100), &m_from));
    Pump();
    for (BOOL bRTL : {FALSE, TRUE}) {
        SCOPED_TRACE(bRTL);
        // The first argument removes styles and the second adds them, so the first pass clears
        // mirroring and the second sets it.
        m_parent.ModifyStyleEx(bRTL ? 0 : WS_EX_LAYOUTRTL, bRTL ? WS_EX_LAYOUTRTL : 0);
        m_from.ShowWindow(SW_SHOW);
        CCountingTransition t;
        ASSERT_TRUE(Start(t, CVizoPageTransitionManager::TransitionFade));
        // At value 0 the fade shows the outgoing page alone. Unmirrored, x = 50 has the page's
        // colour and x = 150 the child's; in a right-to-left host they change places.
        EXPECT_EQ(FrameAt(t, 0, CPoint(150, 50)) == kFrom, bRTL != FALSE);
        EXPECT_EQ(FrameAt(t, 0, CPoint(50, 50)) == kFrom, bRTL == FALSE);
        t.StopPageTransition(FALSE);
    }
    m_parent.ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
}

} // namespace page_transition_test
