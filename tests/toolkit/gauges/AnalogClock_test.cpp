// The analog clock: hands at pinned wall times, the timer that starts at
// the first draw and goes with the clock, the date window that goes with
// its sub-gauge, and the second hand kept by identity.
#include "gallery/RangeControlsFixture.h"

#include "SystemTime.h"
#include "VizoAnalogClock.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// The month is fixed at December, which has 31 days, so each day the tests use is a real date.
// Fields not set here stay zero.
SYSTEMTIME At(WORD day, WORD h, WORD m, WORD s)
{
    SYSTEMTIME st{};
    st.wYear = 2026;
    st.wMonth = 12;
    st.wDay = day;
    st.wHour = h;
    st.wMinute = m;
    st.wSecond = s;
    return st;
}

class AnalogClockTest : public RangeControlsTest {
protected:
    // The pinned time holds for the whole process, not just for one clock, until TearDown takes it
    // back.
    void Pin(const SYSTEMTIME& st) { PlatformPinWallClock(&st); }
    void TearDown() override
    {
        // Done here and not at the end of each test, so the real time returns even when an
        // assertion ends a test early.
        PlatformPinWallClock(nullptr);
        RangeControlsTest::TearDown();
    }
};

} // namespace

TEST_F(AnalogClockTest, HandsAtPinnedTimes)
{
    CVizoAnalogClock clock;
    // As the checks below show, pointer 0 is the minute hand, 1 the hour hand and 2 the second
    // hand.
    EXPECT_EQ(clock.GetDataCount(), 3);
    EXPECT_EQ(clock.m_nFrameSize, 6);
    EXPECT_TRUE(clock.IsClosed());
    EXPECT_EQ(clock.GetStartAngle(), 90);
    struct Case {
        SYSTEMTIME time;
        double hour, minute, second;
    };
    // All hands share one scale from 0 to 12. For 15:45:30 the hour hand is at 15 - 12 + 45 / 60 =
    // 3.75, the minute hand at 45 / 5 = 9 and the second hand at 30 / 5 = 6. The minute hand
    // ignores the seconds, or it would be at 9.1.
    for (const Case& c : {Case{At(5, 15, 45, 30), 3.75, 9, 6}, Case{At(5, 23, 59, 59), 11 + 59.0 / 60, 11.8, 11.8},
                          Case{At(5, 0, 0, 0), 0, 0, 0}, Case{At(5, 12, 0, 0), 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.time.wHour << ":" << c.time.wMinute << ":" << c.time.wSecond);
        Pin(c.time);
        clock.UpdateTime(FALSE);
        EXPECT_NEAR(clock.GetValue(1), c.hour, 1e-9);
        EXPECT_NEAR(clock.GetValue(0), c.minute, 1e-9);
        EXPECT_NEAR(clock.GetValue(2), c.second, 1e-9);
    }
    Pin(At(5, 15, 45, 30));
    clock.UpdateTime(FALSE);
    double angle = 0;
    ASSERT_TRUE(clock.ValueToAngle(clock.GetValue(1), angle));
    // One hour is 30 degrees, counted down from 90 at the top: 90 - 3.75 * 30 = -22.5.
    EXPECT_NEAR(angle, -22.5, 1e-9);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{};
    ASSERT_EQ(clock.get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, 61);
    VARIANT child = self;
    child.lVal = 1;
    BSTR text = nullptr;
    // A value is given only for the clock itself; child id 1 gets S_FALSE.
    EXPECT_EQ(clock.get_accValue(child, &text), S_FALSE);
    ASSERT_EQ(clock.get_accValue(self, &text), S_OK);
    // Only part of the text is compared. It must be in the 12-hour form, as "15:45:30" does not
    // contain "3:45:30".
    EXPECT_NE(CString(text).Find(_T("3:45:30")), -1) << CString(text).GetString();
    ::SysFreeString(text);
}

TEST_F(AnalogClockTest, TimerStartsAtFirstDrawTicksAndGoesWithTheClock)
{
    Pin(At(5, 15, 45, 30));
    CVizoVisualContainerCtrl host;
    ASSERT_TRUE(host.Create(CRect(0, 0, 220, 220), Parent(), 5));
    auto* clock = new CVizoAnalogClock;
    clock->SetRect(CVizoRect(0, 0, 200, 200));
    EXPECT_EQ(clock->m_nTimerID, 0u) << "never drawn: no timer";
    // The time is pinned to 15:45:30, yet the hand is still at 0: the clock does not read the time
    // before its first draw.
    EXPECT_EQ(clock->GetValue(0), 0);
    host.GetVisualContainer()->Add(clock);
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PlatformPumpMessages();
    // Kept in a local because RemoveAll below destroys the clock, after which its members cannot
    // be read.
    const UINT_PTR id = clock->m_nTimerID;
    ASSERT_NE(id, 0u);
    EXPECT_EQ(CVizoAnalogClock::FindClock(id), clock);
    EXPECT_EQ(clock->GetValue(2), 6) << "the first picture shows the time";
    Wait(1000);
    // A second is a fifth of a scale unit, so 30 / 5 = 6 becomes 31 / 5 = 6.2.
    EXPECT_NEAR(clock->GetValue(2), 6.2, 1e-9) << "a tick moves the second hand";
    host.GetVisualContainer()->RemoveAll();
    EXPECT_EQ(CVizoAnalogClock::FindClock(id), nullptr) << "destroyed: entry gone";
    // Lets another second pass with the clock gone; a timer still running would now tick for a
    // destroyed object.
    Wait(1000);
    host.DestroyWindow();
}

namespace {

// The date window as a description builds it: two cells, no decimals.
CVizoNumericIndicatorImpl* NewDateWindow()
{
    // The caller hands the result to AddSubGauge, and from then on the clock owns and frees it.
    auto* date = new CVizoNumericIndicatorImpl;
    date->SetCells(2);
    date->SetDecimals(0);
    return date;
}

// Gives the text as formatted for display, so a test can see the leading zero that GetValue does
// not show.
CString Shown(CVizoNumericIndicatorImpl& date)
{
    CString text;
    date.FormatValue(date.GetValue(), text);
    return text;
}

} // namespace

TEST_F(AnalogClockTest, DateWindowShowsTheDayInTwoCells)
{
    CVizoAnalogClock clock;
    CVizoNumericIndicatorImpl* date = NewDateWindow();
    clock.AddSubGauge(date, 2, CVizoSize(30, 20));
    // Adding the sub-gauge is not enough: this pointer tells the clock which indicator to write
    // the day into.
    clock.m_pDateIndicator = date;
    // A day after a one-digit day turns the zero off again, and back.
    for (const auto& [day, text] : {std::pair<WORD, LPCTSTR>{5, _T("05")}, {15, _T("15")}, {1, _T("01")}, {31, _T("31")}}) {
        SCOPED_TRACE(day);
        Pin(At(day, 15, 45, 30));
        clock.UpdateTime(FALSE);
        // The value is the bare day; only the text is padded, so day 5 has the value 5 and shows
        // "05".
        EXPECT_EQ(date->GetValue(), day);
        EXPECT_EQ(Shown(*date), text);
    }
}

TEST_F(AnalogClockTest, DateWindowGoesWithItsSubGauge)
{
    Pin(At(5, 15, 45, 30));
    CVizoAnalogClock clock;
    CVizoNumericIndicatorImpl* date = NewDateWindow();
    clock.AddSubGauge(date, 2, CVizoSize(30, 20));
    clock.m_pDateIndicator = date;
    clock.UpdateTime(FALSE);
    EXPECT_EQ(date->GetValue(), 5);
    // Removing the sub-gauges frees the window; the next tick must not
    // write to it.
    clock.RemoveAllSubGauges();
    // The local date now points to freed memory, so from here on only the clock's own pointer is
    // checked.
    EXPECT_EQ(clock.m_pDateIndicator, nullptr);
    clock.UpdateTime(FALSE);
    // A copy removes the copy's own sub-gauges too.
    CVizoNumericIndicatorImpl* date2 = NewDateWindow();
    clock.AddSubGauge(date2, 2, CVizoSize(30, 20));
    clock.m_pDateIndicator = date2;
    CVizoAnalogClock other;
    // The source has no sub-gauges, so copying it frees date2 and the clock must drop its pointer
    // to it as well.
    clock.CopyFrom(other);
    EXPECT_EQ(clock.m_pDateIndicator, nullptr);
    // There is nothing to compare here: the tick must simply get by without a date window.
    clock.UpdateTime(FALSE);
}

TEST_F(AnalogClockTest, SecondHandKeptByIdentity)
{
    Pin(At(5, 15, 45, 30));
    CVizoAnalogClock clock;
    clock.EnableSecondHand(FALSE);
    EXPECT_EQ(clock.GetDataCount(), 2);
    EXPECT_EQ(clock.GetSecondHandIndex(), -1);
    // With the second hand gone, minute and hour hand are 0 and 1, so the new pointer gets index
    // 2, where the second hand used to be.
    ASSERT_EQ(clock.AddPointer(CVizoCircularGaugePointer()), 2);
    clock.EnableSecondHand(TRUE);
    ASSERT_EQ(clock.GetDataCount(), 4);
    // Turned on again, the second hand is added at the end, so code must ask for its index and not
    // rely on 2.
    EXPECT_EQ(clock.GetSecondHandIndex(), 3);
    clock.UpdateTime(FALSE);
    EXPECT_EQ(clock.GetValue(3), 6) << "the second hand moves";
    EXPECT_EQ(clock.GetValue(2), 0) << "the other pointer stays";
    clock.EnableSecondHand(FALSE);
    EXPECT_EQ(clock.GetDataCount(), 3);
    EXPECT_EQ(clock.GetSecondHandIndex(), -1);
    // Removing the pointer at the fixed index 2 would have taken this one in place of the second
    // hand.
    EXPECT_NE(clock.GetData(2), nullptr) << "the other pointer is kept";
    // A copy of a clock without its second hand has its pointers and no
    // second hand.
    CVizoAnalogClock copy;
    // The target starts out with three pointers too, so the count alone would not show that the
    // copy worked; the check of the second hand does.
    copy.CopyFrom(clock);
    EXPECT_FALSE(copy.IsSecondHandEnabled());
    EXPECT_EQ(copy.GetDataCount(), 3);
}
