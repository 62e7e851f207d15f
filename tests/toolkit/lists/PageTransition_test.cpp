// The page-switch animation: what refuses to start (no effect, no time, no
// page, the system's client-area animation off), the frames each effect
// composes from the two captured pages, and an end decided by the
// monotonic clock rather than by how many timer ticks arrived.
#include "ButtonTestFixture.h"
#include "VizoPageTransitionManager.h"

#include "Kernel.h"

namespace page_transition_test {

constexpr COLORREF kFrom = RGB(200, 0, 0);
constexpr COLORREF kTo = RGB(0, 0, 200);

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
        SetClientAreaAnimation(TRUE);
        // Two pages of one colour each, one on top of the other in the host.
        for (auto [pWnd, clr] : {std::pair{&m_from, kFrom}, std::pair{&m_to, kTo}}) {
            m_brushes.push_back(::CreateSolidBrush(clr));
            ASSERT_TRUE(pWnd->CreateEx(0, AfxRegisterWndClass(0, nullptr, m_brushes.back()), L"page",
                                       WS_CHILD | WS_VISIBLE, 20, 10, 200, 100, m_parent.GetSafeHwnd(), nullptr));
        }
        Pump();
    }
    void TearDown() override
    {
        m_from.DestroyWindow();
        m_to.DestroyWindow();
        for (HBRUSH hbr : m_brushes)
            ::DeleteObject(hbr);
        SetClientAreaAnimation(FALSE); // as the system starts
        ButtonTest::TearDown();
    }
    static void SetClientAreaAnimation(BOOL bOn)
    {
        ::SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(bOn)), 0);
    }
    BOOL Start(CVizoPageTransitionManager& t, int nEffect, BOOL bBackward = FALSE, int nDuration = 300)
    {
        t.SetPageTransitionEffect(nEffect, nDuration);
        return t.StartPageTransition(m_parent.GetSafeHwnd(), m_from.GetSafeHwnd(), m_to.GetSafeHwnd(), bBackward);
    }
    // The frame at a value, drawn origin-relative: the colour at a point.
    static COLORREF FrameAt(CVizoPageTransitionManager& t, int nValue, CPoint pt)
    {
        t.m_nValue = nValue;
        CClientDC dcScreen(nullptr);
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dcScreen, 200, 100);
        CBitmap* pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, 200, 100, RGB(255, 255, 255));
        t.DrawPageTransition(&dc, TRUE);
        const COLORREF clr = dc.GetPixel(pt) & 0xFFFFFF;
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
    EXPECT_FALSE(Start(t, 99));
    t.SetPageTransitionEffect(CVizoPageTransitionManager::TransitionSlide, 300);
    EXPECT_FALSE(t.StartPageTransition(m_parent.GetSafeHwnd(), m_from.GetSafeHwnd(), nullptr));
    EXPECT_FALSE(t.StartPageTransition(nullptr, m_from.GetSafeHwnd(), m_to.GetSafeHwnd()));
    // The user switched animations inside windows off.
    SetClientAreaAnimation(FALSE);
    EXPECT_FALSE(t.StartPageTransition(m_parent.GetSafeHwnd(), m_from.GetSafeHwnd(), m_to.GetSafeHwnd()));
    SetClientAreaAnimation(TRUE);
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(t.m_nFinished, 0);
    EXPECT_TRUE(m_from.IsWindowVisible()) << "a refused switch leaves the page alone";
}

TEST_F(PageTransitionTest, EachEffectComposesTheTwoPages)
{
    using T = CVizoPageTransitionManager;
    const COLORREF kBlank = RGB(255, 255, 255);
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
        m_from.ShowWindow(SW_SHOW);
        m_to.ShowWindow(SW_HIDE);
        CCountingTransition t;
        ASSERT_TRUE(Start(t, c.nEffect, c.bBackward));
        EXPECT_TRUE(t.IsRunning());
        EXPECT_EQ(t.m_nRange, c.nRange);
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
        ASSERT_TRUE(lists[i].Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOINTEGRALHEIGHT, CRect(30, 20, 80, 50),
                                    pages[i], 1));
        lists[i].AddString(L"recent.txt");
    }
    Pump();
    m_from.ShowWindow(SW_HIDE);
    m_to.ShowWindow(SW_HIDE);
    const COLORREF kList = ::GetSysColor(COLOR_WINDOW) & 0xFFFFFF;
    const COLORREF kBorder = ::GetSysColor(COLOR_WINDOWFRAME) & 0xFFFFFF;
    ASSERT_NE(kList, kFrom);
    ASSERT_NE(kBorder, kFrom);

    CCountingTransition t;
    ASSERT_TRUE(Start(t, CVizoPageTransitionManager::TransitionSlide));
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
    PlatformAdvanceClock(CVizoPageTransitionManager::kFramePeriodMs);
    Pump();
    const ULONGLONG ullElapsed = ::GetTickCount64() - ullStart;
    if (ullElapsed < 190) { // a slow machine may already be past the end
        EXPECT_TRUE(t.IsRunning());
        EXPECT_GT(t.m_nValue, 0);
        EXPECT_LT(t.m_nValue, 200);
    }

    // The timer was late: one tick after the duration ends it, however few
    // ticks came before.
    ::Sleep(150);
    PlatformAdvanceClock(CVizoPageTransitionManager::kFramePeriodMs);
    Pump();
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(t.m_nFinished, 1);
    PlatformAdvanceClock(1000);
    Pump();
    EXPECT_EQ(t.m_nFinished, 1) << "the timer is gone with the animation";
}

} // namespace page_transition_test
