// The static gauge base: a left click on an interactive element posts
// "DOVO_ON_GAUGE_CLICK" to the host and to the host's parent; themes,
// layers and label formats.
#include "gallery/RangeControlsFixture.h"

#include "VizoGraphicsManager.h"
#include "VizoRegisteredMessages.h"
#include "VizoStaticGaugeImpl.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"

#include <gtest/gtest.h>

namespace {

// Exercises the static gauge base through small subclasses that count draws or report a chosen
// content width. Click tests call the mouse handlers directly and watch for the posted message in
// both the host's queue and the parent's hook. Core tests need no window and cover draw layers,
// themes and label formats. The animation tests put a gauge in a real host window and step the
// clock, reading mode, flash state and scroll offset between steps.
class CTestGauge : public CVizoStaticGaugeImpl {
public:
    void OnDraw(CVizoGraphicsManager*, const CVizoRect&, DWORD dwFlags) override
    {
        if (IsOnDrawLayer(dwFlags))
            ++draws;
    }
    int draws = 0;
};

class StaticGaugeTest : public RangeControlsTest {};

} // namespace

TEST_F(StaticGaugeTest, LeftClickOnAnInteractiveGaugePostsToHostAndParent)
{
    CVizoVisualContainerCtrl host;
    ASSERT_TRUE(host.Create(CRect(10, 10, 210, 160), Parent(), 5));
    auto* g = new CTestGauge;
    g->SetRect(CVizoRect(20, 20, 80, 60));
    g->SetID(42);
    host.GetVisualContainer()->Add(g);
    std::vector<std::pair<WPARAM, LPARAM>> clicks;
    // The hook sees only what reaches the parent window, so the copy posted to the host has to be
    // checked separately.
    ParentHook() = [&](UINT msg, WPARAM wp, LPARAM lp, LRESULT&) {
        if (msg == VIZOMSG_DOVO_ON_GAUGE_CLICK)
            clicks.emplace_back(wp, lp);
        return false;
    };

    // Not interactive, or another button: nothing.
    g->OnMouseDown(0, CVizoPoint(30, 30));
    g->OnMouseUp(0, CVizoPoint(30, 30));
    g->SetInteractive(TRUE);
    // Interactive now, but button 1 must neither press the gauge nor post a click; only button 0
    // does.
    g->OnMouseDown(1, CVizoPoint(30, 30));
    g->OnMouseUp(1, CVizoPoint(30, 30));
    EXPECT_FALSE(g->IsPressed());
    PlatformPumpMessages();
    EXPECT_TRUE(clicks.empty());

    // Press and release differ on purpose to show which point is sent. The release at (31.7, 45.9)
    // is cut to whole pixels, giving (31, 45); the press would have given (30, 45).
    EXPECT_TRUE(g->OnMouseDown(0, CVizoPoint(30.9, 45.2)));
    EXPECT_TRUE(g->IsPressed());
    MSG msg{};
    g->OnMouseUp(0, CVizoPoint(31.7, 45.9));
    EXPECT_FALSE(g->IsPressed());
    // The host's copy is taken from the queue before pumping, because PlatformPumpMessages would
    // dispatch it and leave nothing to inspect.
    ASSERT_TRUE(PeekMessageW(&msg, host.GetSafeHwnd(), VIZOMSG_DOVO_ON_GAUGE_CLICK, VIZOMSG_DOVO_ON_GAUGE_CLICK,
                             PM_REMOVE));
    EXPECT_EQ(msg.wParam, 42u);
    EXPECT_EQ(msg.lParam, MAKELPARAM(31, 45));
    PlatformPumpMessages();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].first, 42u);
    EXPECT_EQ(clicks[0].second, MAKELPARAM(31, 45));
    // A release without a press is no click.
    g->OnMouseUp(0, CVizoPoint(30, 30));
    PlatformPumpMessages();
    EXPECT_EQ(clicks.size(), 1u);
    ParentHook() = nullptr;
    host.DestroyWindow();
}

TEST(StaticGaugeCoreTest, LayerThemesAndDefaults)
{
    CTestGauge g;
    // This draw is not counted, since the gauge is not on layer 2 until SetDrawFlags(2). After
    // that the draw with 2 counts and the draw with 1 does not, which leaves one in total.
    g.OnDraw(nullptr, CVizoRect(), 2);
    g.SetDrawFlags(2);
    g.OnDraw(nullptr, CVizoRect(), 2);
    g.OnDraw(nullptr, CVizoRect(), 1);
    EXPECT_EQ(g.draws, 1);
    EXPECT_EQ(g.GetDefaultSize(nullptr, nullptr), CVizoSize(0, 0));
    EXPECT_EQ(g.GetDragIndex(), -1);
    EXPECT_FALSE(g.IsCaptured());
    VARIANT v;
    // The variant is passed in uninitialised, so the call itself has to set the type to VT_EMPTY.
    EXPECT_EQ(g.get_accSelection(&v), S_OK);
    EXPECT_EQ(v.vt, VT_EMPTY);

    // Themes follow the container: two after the first add, then one more.
    EXPECT_FALSE(g.SetColorTheme(0));
    EXPECT_EQ(g.AddColorTheme(0), 1);
    EXPECT_EQ(g.AddColorTheme(0), 2);
    EXPECT_TRUE(g.SetColorTheme(2));
    // The theme in use cannot be removed. Removing theme 0 moves the later ones down, so the
    // current index goes from 2 to 1 and the count from 3 to 2.
    EXPECT_FALSE(g.RemoveColorTheme(2));
    EXPECT_TRUE(g.RemoveColorTheme(0));
    EXPECT_EQ(g.GetColorTheme(), 1);
    EXPECT_EQ(g.GetColorThemeCount(), 2);
}

TEST(StaticGaugeCoreTest, LabelFormatsTakeOneValueOnly)
{
    // A format is used only if it has exactly one floating-point conversion of reasonable width;
    // %% is plain text. Strings, integers, %n, two conversions, a lone % or no conversion fall
    // back to six decimals, "2.500000".
    const struct {
        const wchar_t* format;
        const wchar_t* expected;
    } cases[] = {
        {L"%.1f", L"2.5"},        {L"%5.2f%%", L" 2.50%"}, {L"v=%g", L"v=2.5"},       {L"%s", L"2.500000"},
        {L"%d", L"2.500000"},     {L"%f %f", L"2.500000"}, {L"%n", L"2.500000"},      {L"plain", L"2.500000"},
        {L"%999999f", L"2.500000"}, {L"%", L"2.500000"},   {L"%%%.0f", L"%2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        CString out;
        // The sum is 2.5 to within rounding error. "%%%.0f" gives "%2" and not "%3", because
        // printf rounds an exact half to the even digit.
        CVizoGaugeImpl::FormatLabel(out, c.format, 2.49999 + 0.00001);
        EXPECT_EQ(out, CString(c.expected));
    }
}

namespace {

// Content wider than the element, so it can scroll.
class CWideGauge : public CTestGauge {
public:
    // The scroll range is this width less the element's width. With 300 against a 100 wide
    // rectangle the offset runs from 0 to 200.
    CVizoSize GetContentSize(CVizoGraphicsManager*) override { return content; }
    CVizoSize content{300, 20};
};

// Fixture for the timed tests: one wide gauge with ID 9 in a host window, and a parent hook that
// counts scroll-finished messages and checks their ID and zero lParam.
class StaticAnimationTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        ASSERT_TRUE(m_host.Create(CRect(0, 0, 300, 100), Parent(), 5));
        m_g = new CWideGauge;
        m_g->SetRect(CVizoRect(10, 10, 110, 40));
        m_g->SetID(9);
        m_host.GetVisualContainer()->Add(m_g);
        ParentHook() = [this](UINT msg, WPARAM wp, LPARAM lp, LRESULT&) {
            if (msg == VIZOMSG_DOVO_ON_GAUGE_SCROLL_FINISHED) {
                EXPECT_EQ(wp, 9u);
                EXPECT_EQ(lp, 0);
                ++m_finished;
            }
            return false;
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is cleared before the window goes down and later
        // messages can no longer reach it.
        ParentHook() = nullptr;
        m_host.DestroyWindow();
        RangeControlsTest::TearDown();
    }
    // Timers fire once per pump: step the clock in 25 ms slices.
    static void Run(DWORD ms)
    {
        // The time is rounded up to whole slices: Run(1100) makes 44 waits, while Run(30) would
        // make two and last 50 ms.
        for (DWORD t = 0; t < ms; t += 25)
            Wait(25);
    }
    CVizoVisualContainerCtrl m_host;
    CWideGauge* m_g = nullptr;
    int m_finished = 0;
};

} // namespace

TEST_F(StaticAnimationTest, FlashingIsOnAtOddTicksAndEndsOff)
{
    // Three flashes take six ticks: on at 1, 3 and 5, off at 2, 4 and 6. Ticks 7 and 8 are there
    // to show that the state stays off afterwards.
    m_g->StartFlashing(500, 3);
    ASSERT_EQ(m_g->GetAnimationMode(), CVizoStaticGaugeImpl::AnimationFlashing);
    std::string states;
    for (int tick = 1; tick <= 8; ++tick) {
        Wait(500);
        states += m_g->IsFlashOn() ? '1' : '0';
    }
    EXPECT_EQ(states, "10101000");
    EXPECT_EQ(m_g->GetAnimationMode(), CVizoStaticGaugeImpl::AnimationNone);

    // Period 0 starts nothing; a second start keeps period and count.
    m_g->StartFlashing(0, 1);
    EXPECT_EQ(m_g->GetAnimationMode(), CVizoStaticGaugeImpl::AnimationNone);
    m_g->StartFlashing(100, 0);
    // Ignored while flashing. If the period of 700 had been taken, the lamp would not be on after
    // the next 100 ms.
    m_g->StartFlashing(700, 2);
    Wait(100);
    EXPECT_TRUE(m_g->IsFlashOn());
    Wait(100);
    EXPECT_FALSE(m_g->IsFlashOn());
    m_g->StopFlashing();
    EXPECT_EQ(m_g->GetAnimationMode(), CVizoStaticGaugeImpl::AnimationNone);
}

TEST_F(StaticAnimationTest, ScrollPostsFinishedOnceAndStopPostsNothing)
{
    ASSERT_TRUE(m_g->StartScrolling(1.0));
    EXPECT_FALSE(m_g->StartScrolling(1.0)) << "already scrolling";
    Run(500);
    EXPECT_GT(m_g->GetScrollOffset(), 0);
    // 1500 ms have now passed for a scroll of 1.0 seconds, enough for it to end and post its
    // message.
    Run(1000);
    PlatformPumpMessages();
    EXPECT_EQ(m_finished, 1);
    EXPECT_DOUBLE_EQ(m_g->GetScrollOffset(), 200) << "content 300 less width 100";
    Run(1000);
    EXPECT_EQ(m_finished, 1);

    // Stopped: no message; reset puts the offset back.
    m_g->StopScrolling(TRUE);
    EXPECT_EQ(m_g->GetScrollOffset(), 0);
    ASSERT_TRUE(m_g->StartScrolling(1.0));
    Run(300);
    // FALSE keeps the offset where it stopped. The long run afterwards shows that a stopped scroll
    // neither moves on nor posts a late message.
    m_g->StopScrolling(FALSE);
    const double kept = m_g->GetScrollOffset();
    EXPECT_GT(kept, 0);
    Run(2000);
    EXPECT_EQ(m_finished, 1);
    EXPECT_EQ(m_g->GetScrollOffset(), kept);

    // Flashing stops a scroll and keeps its offset.
    m_g->StopScrolling(TRUE);
    ASSERT_TRUE(m_g->StartScrolling(1.0));
    Run(300);
    // The gauge has one animation mode at a time, so flashing replaces the scroll instead of
    // running beside it.
    m_g->StartFlashing(100, 1);
    EXPECT_EQ(m_g->GetAnimationMode(), CVizoStaticGaugeImpl::AnimationFlashing);
    EXPECT_GT(m_g->GetScrollOffset(), 0);
    m_g->StopFlashing();

    // Content that fits, or none: no scroll, no message.
    m_g->StopScrolling(TRUE);
    m_g->content = CVizoSize(80, 20);
    EXPECT_FALSE(m_g->StartScrolling(1.0));
    m_g->content = CVizoSize(0, 0);
    EXPECT_FALSE(m_g->StartScrolling(1.0));
    Run(2000);
    EXPECT_EQ(m_finished, 1);
}

TEST_F(StaticAnimationTest, LoopingScrollGoesBackAndForthAndPausesUnderTheMouse)
{
    ASSERT_TRUE(m_g->StartScrolling(1.0, 1.0, TRUE, CVizoStaticGaugeImpl::ScrollLoop));
    // With a scroll time and a delay of one second each, the end is reached by 1100 ms and still
    // held at 1600 ms. By 3100 ms the way back has begun.
    Run(1100);
    EXPECT_DOUBLE_EQ(m_g->GetScrollOffset(), 200);
    Run(500);
    EXPECT_DOUBLE_EQ(m_g->GetScrollOffset(), 200) << "waits its delay";
    Run(1000);
    Run(500);
    EXPECT_LT(m_g->GetScrollOffset(), 200) << "and comes back";
    m_g->StopScrolling(TRUE);
    EXPECT_EQ(m_g->GetAnimationMode(), CVizoStaticGaugeImpl::AnimationNone);
    Run(3000);
    EXPECT_EQ(m_g->GetScrollOffset(), 0);
    // A looping scroll has no end, so neither its turns nor the stop post a finished message.
    EXPECT_EQ(m_finished, 0);

    ASSERT_TRUE(m_g->StartScrolling(1.0, 0.0, TRUE, CVizoStaticGaugeImpl::ScrollPauseOnHover));
    Run(300);
    m_g->OnMouseMove(CVizoPoint(20, 20));
    const double paused = m_g->GetScrollOffset();
    // A pause shows up as no animation at all, so the mode alone cannot tell a paused scroll from
    // a stopped one. OnMouseLeave resumes from the kept offset, and this run then posts the
    // finished message.
    EXPECT_EQ(m_g->GetAnimationMode(), CVizoStaticGaugeImpl::AnimationNone);
    Run(1000);
    EXPECT_EQ(m_g->GetScrollOffset(), paused);
    m_g->OnMouseLeave();
    EXPECT_EQ(m_g->GetAnimationMode(), CVizoStaticGaugeImpl::AnimationScrolling);
    Run(2000);
    PlatformPumpMessages();
    EXPECT_DOUBLE_EQ(m_g->GetScrollOffset(), 200);
    EXPECT_EQ(m_finished, 1);
}
