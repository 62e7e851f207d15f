// The month calendar's model: the date maps' walk order, selection rules,
// month stepping within limits, the selection following the months, bad
// dates, week numbers and names from pinned locales, on a fixed clock.
#include "gallery/RangeControlsFixture.h"

#include "../../platform/base/BuiltLocale.h"

#include "LocaleFormat.h"
#include "SystemTime.h"
#include "VizoCalendar.h"
#include "VizoMonthPickerWnd.h"
#include "VizoToolkitStartUp.h"
#include "toolkit_resource.h"
#include "VizoCalendarServices.h"
#include "VizoCalendarServicesImpl.h"
#include "OleDataObject.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManagerXP.h"
#include "WindowPixels.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>
#include <random>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The child control id given to Create. The calendar sends it back as wParam of its selection and
// month notifications, which is what the tests compare, so the value itself is free.
constexpr UINT kId = 300;

// Builds a date at midnight. The time part matters in comparisons: a maximum set with D(2025, 3,
// 15) reads back as 23:59:59 of that day and so does not equal D(2025, 3, 15).
COleDateTime D(int y, int m, int d)
{
    return COleDateTime(y, m, d, 0, 0, 0);
}

// Pins the clock before the calendar under test is built.
struct PinnedClock {
    PinnedClock()
    {
        // Noon on 10 February 2025 is "today" for all tests of this fixture. Expectations hang on
        // it directly: a new calendar opens on February 2025, and a maximum of 9 February puts
        // today out of reach.
        SYSTEMTIME now{};
        now.wYear = 2025;
        now.wMonth = 2;
        now.wDay = 10;
        now.wHour = 12;
        PlatformPinWallClock(&now);
    }
};

class CalendarTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        // The fixture's members, the calendar included, are constructed before SetUp runs, so only
        // what the calendar reads from the locale after this point is en_US. A test that needs a
        // rule from the locale asks for it again, for example by passing -1 to SetFirstWeekOfYear.
        PlatformSetUserLocaleName("en_US.UTF-8");
        // The owner records both notifications.
        ParentHook() = [this](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT&) {
            if (msg == VIZOMSG_DOVO_CALENDAR_ON_SELCHANGED || msg == VIZOMSG_DOVO_CALENDAR_ON_MONTHCHANGED)
                m_notes.push_back({msg, wParam, lParam});
            return false;
        };
    }
    void TearDown() override
    {
        // Some tests never create the window and one destroys it itself, hence the check. The
        // window goes first, while the clock and the locale are still pinned and before the base
        // fixture takes its own part down.
        if (m_cal.GetSafeHwnd())
            m_cal.DestroyWindow();
        PlatformPinWallClock(nullptr);
        PlatformSetUserLocaleName("");
        RangeControlsTest::TearDown();
    }
    void CreateCalendar()
    {
        // A fatal assertion in a helper leaves only the helper: if creation fails, the test is
        // marked failed but its body still runs on. Clearing the record afterwards makes each test
        // count from zero, without messages sent during creation.
        ASSERT_TRUE(m_cal.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 220, 200), Parent(), kId));
        m_notes.clear();
    }
    int Count(UINT msg) const
    {
        int n = 0;
        // The comparison yields a bool that adds 1 for a match and 0 otherwise.
        for (const Note& note : m_notes)
            n += note.msg == msg;
        return n;
    }
    struct Note {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Note> m_notes;
    // Must stay declared before m_cal. Members are constructed in declaration order, so this pins
    // the clock before the calendar's constructor can read the date. With the two swapped, the
    // first month shown could depend on the real day.
    PinnedClock m_clock;
    CVizoCalendar m_cal;
};

int GetMaxMonthDayOf(const CVizoCalendar& cal)
{
    // The last day of the first month shown. The random test builds that month's final second from
    // it, to check that the month does not end before the minimum.
    return CVizoCalendar::GetMaxMonthDay(cal.GetFirstMonth(), cal.GetFirstYear());
}

std::wstring Bstr(BSTR s)
{
    // Takes ownership of the string: it copies the text, then frees it, so the caller must not use
    // the pointer again except to receive a new string. Null becomes an empty string, and
    // SysFreeString accepts null.
    std::wstring out = s ? s : L"";
    SysFreeString(s);
    return out;
}

TEST_F(CalendarTest, NewCalendarShowsTodaysMonthAndTheFirstPaintFocusesTheFirst)
{
    CreateCalendar();
    EXPECT_EQ(m_cal.GetFirstYear(), 2025);
    EXPECT_EQ(m_cal.GetFirstMonth(), 2);
    EXPECT_EQ(m_cal.GetSelectedCount(), 0);
    EXPECT_TRUE(CVizoCalendar::IsEmptyDate(m_cal.GetFocusDate()));
    // Runs the pending paint at once. Before it the focus date is empty; painting sets it to the
    // first day of the month and flags it as a default, which the first real pick then replaces.
    // Code that reads the focus date after creation depends on this paint having happened.
    m_cal.UpdateWindow();
    EXPECT_EQ(m_cal.GetFocusDate(), D(2025, 2, 1));
    EXPECT_TRUE(m_cal.IsFocusDefault());
    ASSERT_TRUE(m_cal.SelectDate(D(2025, 2, 17)));
    EXPECT_EQ(m_cal.GetFocusDate(), D(2025, 2, 17)) << "the first pick takes the focus";
    EXPECT_FALSE(m_cal.IsFocusDefault());
}

// The first selected date is the first of the 17-bucket walk, not the earliest.
TEST_F(CalendarTest, FirstSelectedDateFollowsTheBucketWalkAndFeedsAccessibility)
{
    CreateCalendar();
    // The day number of 14 March 2025 is 45730 = 17 * 2690, with no remainder, while 10 to 13
    // March leave 13 to 16. The last day of the range therefore comes first in the walk, which
    // makes it a good probe for code that mistakes walk order for date order.
    EXPECT_EQ(CVizoCalendarDateMap<int>::BucketOf(D(2025, 3, 14).m_dt), 0);
    m_cal.SetMultipleSelection(TRUE);
    ASSERT_TRUE(m_cal.SelectRange(D(2025, 3, 10), D(2025, 3, 14), TRUE, TRUE));
    EXPECT_EQ(m_cal.GetFirstSelectedDate(), D(2025, 3, 14));
    std::vector<COleDateTime> sorted;
    m_cal.GetSelectedDates(sorted, TRUE);
    ASSERT_EQ(sorted.size(), 5u);
    EXPECT_EQ(sorted.front(), D(2025, 3, 10));
    // Five days selected in one call give one message, not five. The record was emptied by
    // CreateCalendar, so this also shows that switching to multiple selection sent none.
    EXPECT_EQ(Count(VIZOMSG_DOVO_CALENDAR_ON_SELCHANGED), 1);
    ASSERT_FALSE(m_notes.empty());
    EXPECT_EQ(m_notes.back().wParam, kId);
    EXPECT_EQ(m_notes.back().lParam, reinterpret_cast<LPARAM>(m_cal.GetSafeHwnd()));

    VARIANT self{};
    // The child id travels in lVal, so vt must say VT_I4. CHILDID_SELF asks for the calendar
    // itself and not for one of its parts.
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR s = nullptr;
    ASSERT_EQ(m_cal.get_accValue(self, &s), S_OK);
    // The value is the first date in walk order, the 14th, and not the earliest selected. It is
    // written day first with dots although the pinned locale is en_US.
    EXPECT_EQ(Bstr(s), L"14.03.2025");
    ASSERT_EQ(m_cal.get_accName(self, &s), S_OK);
    EXPECT_EQ(Bstr(s), L"CalandarCtrl");
    ASSERT_EQ(m_cal.get_accHelp(self, &s), S_OK);
    EXPECT_EQ(Bstr(s), L"VIZOCalendar");
    m_cal.ClearSelection(FALSE, TRUE);
    EXPECT_EQ(m_cal.get_accValue(self, &s), S_FALSE) << "no value without a selection";
}

TEST_F(CalendarTest, SelectionRules)
{
    CreateCalendar();
    // The only selected date again: TRUE, no message.
    ASSERT_TRUE(m_cal.SelectDate(D(2025, 2, 3)));
    // The first pick did send a message. Clearing here leaves only what the repeated pick would
    // send.
    m_notes.clear();
    EXPECT_TRUE(m_cal.SelectDate(D(2025, 2, 3)));
    EXPECT_EQ(Count(VIZOMSG_DOVO_CALENDAR_ON_SELCHANGED), 0);
    // A list needs multiple selection.
    CList<COleDateTime> list;
    list.AddTail(D(2025, 2, 4));
    // The calendar is still in single selection, so even a list holding one date is refused.
    EXPECT_FALSE(m_cal.SetSelectedDates(list, TRUE, TRUE));

    // At most three; replacing always succeeds.
    m_cal.SetMultipleSelection(TRUE, 3);
    for (int d = 4; d <= 5; ++d)
        EXPECT_TRUE(m_cal.SelectDate(D(2025, 2, d), TRUE));
    // The 3rd was selected before the switch to multiple selection and survived it. With the 4th
    // and 5th the limit of three is reached, so the 6th would be a fourth date and is refused,
    // leaving the count unchanged.
    EXPECT_FALSE(m_cal.SelectDate(D(2025, 2, 6), TRUE));
    EXPECT_EQ(m_cal.GetSelectedCount(), 3);
    EXPECT_TRUE(m_cal.SelectDate(D(2025, 2, 7), FALSE)) << "replacing always succeeds";
    EXPECT_EQ(m_cal.GetSelectedCount(), 1);

    // Multiple selection off with two selected: emptied without a message.
    ASSERT_TRUE(m_cal.SelectDate(D(2025, 2, 8), TRUE));
    // The 7th and the 8th are selected now, and adding the 8th sent a message that must not be
    // counted below.
    m_notes.clear();
    m_cal.SetMultipleSelection(FALSE);
    EXPECT_EQ(m_cal.GetSelectedCount(), 0);
    EXPECT_EQ(Count(VIZOMSG_DOVO_CALENDAR_ON_SELCHANGED), 0);

    // Selecting a month not shown makes it the first, even without redraw.
    EXPECT_TRUE(m_cal.SelectDate(D(2026, 7, 9), FALSE, FALSE, FALSE));
    // Year * 100 + month packs both into one number, here 202607, so a single comparison covers
    // them and a failure prints something readable. The month needs two digits at most, so two
    // different months cannot give the same number. Later tests use the same form.
    EXPECT_EQ(m_cal.GetFirstYear() * 100 + m_cal.GetFirstMonth(), 202607);
}

TEST_F(CalendarTest, MonthStepsStopAtTheLimitsAndStillNotify)
{
    CreateCalendar();
    // The limit is given as midnight but kept as the last second of its day, so the 15th itself
    // still lies inside the range.
    m_cal.SetMaxDate(D(2025, 3, 15));
    EXPECT_EQ(m_cal.GetMaxDate(), COleDateTime(2025, 3, 15, 23, 59, 59));
    // The first step goes from February to March. The second would need April, which starts after
    // the maximum, so March stays; the owner nevertheless gets a message for each call.
    for (int i = 0; i < 2; ++i) {
        m_cal.NextMonth();
        EXPECT_EQ(m_cal.GetFirstMonth(), 3) << i;
    }
    ASSERT_EQ(Count(VIZOMSG_DOVO_CALENDAR_ON_MONTHCHANGED), 2);
    EXPECT_EQ(m_notes[0].wParam, kId);
    EXPECT_EQ(m_notes[0].lParam, reinterpret_cast<LPARAM>(m_cal.GetSafeHwnd()));

    // February ends after the 20th, so it may still be shown although its first days lie before
    // the minimum. The first step back reaches it from March; the second stops there, because
    // January ends before the minimum.
    m_cal.SetMinDate(D(2025, 2, 20));
    m_cal.PrevMonth();
    m_cal.PrevMonth();
    EXPECT_EQ(m_cal.GetFirstMonth(), 2);
    EXPECT_FALSE(m_cal.SelectDate(D(2025, 2, 19))) << "before the minimum";
    EXPECT_FALSE(m_cal.EnsureVisible(D(2025, 3, 16), TRUE)) << "after the maximum";

    // The empty date restores the defaults.
    m_cal.SetMinDate(COleDateTime());
    m_cal.SetMaxDate(COleDateTime());
    EXPECT_EQ(m_cal.GetMinDate(), D(100, 1, 1));
    // The calendar's upper end is one year short of what COleDateTime itself can hold, which is
    // 9999.
    EXPECT_EQ(m_cal.GetMaxDate(), COleDateTime(9998, 12, 31, 23, 59, 59));
}

// Dates that are not dates of years 100-9998 neither limit nor select, and
// month stepping never leaves those years.
TEST_F(CalendarTest, BadDatesAreRefusedAndLimitsStayUsable)
{
    CreateCalendar();
    COleDateTime invalid;
    // SetStatus changes the status and leaves the number alone, so these two dates can be told
    // from real ones only by their status.
    invalid.SetStatus(COleDateTime::invalid);
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    // NaN compares false with everything. A range check written as "less than the minimum or
    // greater than the maximum" would let it through, so it needs a case of its own.
    const COleDateTime nan(std::nan(""));
    // One day before the earliest allowed date, and 2 January 9999. The second is a proper
    // COleDateTime, so the calendar's own limit has to refuse it, not the date class.
    const COleDateTime tooEarly(D(100, 1, 1).m_dt - 1.0), tooLate(D(9999, 1, 1).m_dt + 1.0);
    for (const COleDateTime& bad : {invalid, null, nan, tooEarly, tooLate}) {
        EXPECT_FALSE(m_cal.SelectDate(bad)) << bad.m_dt;
        EXPECT_FALSE(m_cal.EnsureVisible(bad, TRUE)) << bad.m_dt;
        // A bad date given as a limit leaves the full default range in force. The two limits are
        // checked after both calls, so neither setter can upset the other's value unseen.
        m_cal.SetMinDate(bad);
        m_cal.SetMaxDate(bad);
        EXPECT_EQ(m_cal.GetMinDate(), D(100, 1, 1)) << bad.m_dt;
        EXPECT_EQ(m_cal.GetMaxDate(), COleDateTime(9998, 12, 31, 23, 59, 59)) << bad.m_dt;
    }
    ASSERT_TRUE(m_cal.EnsureVisible(D(100, 2, 3), TRUE));
    for (int i = 0; i < 3; ++i)
        m_cal.PrevMonth();
    // From February of year 100 one step reaches January and the other two stay there: 100 * 100 +
    // 1 = 10001. At the other end November 9998 moves to December and stays, giving 999812.
    EXPECT_EQ(m_cal.GetFirstYear() * 100 + m_cal.GetFirstMonth(), 10001);
    ASSERT_TRUE(m_cal.EnsureVisible(D(9998, 11, 3), TRUE));
    for (int i = 0; i < 3; ++i)
        m_cal.NextMonth();
    EXPECT_EQ(m_cal.GetFirstYear() * 100 + m_cal.GetFirstMonth(), 999812);
    EXPECT_EQ(m_cal.m_dateLastVisible, COleDateTime(9998, 12, 31, 23, 59, 59));
}

// After a month step the selection keeps its day (cut to the month) or,
// snapped to weeks, its week row.
TEST_F(CalendarTest, SelectionFollowsTheMonths)
{
    CreateCalendar();
    // The 31st has no counterpart in February, so it is cut to the last day of the month: the 28th
    // in 2025 and the 29th in the leap year 2024.
    struct Case {
        int year;
        int nextDay;
    } cases[] = {{2025, 28}, {2024, 29}};
    for (const Case& c : cases) {
        ASSERT_TRUE(m_cal.SelectDate(D(c.year, 1, 31)));
        m_cal.NextMonth();
        EXPECT_EQ(m_cal.GetFirstSelectedDate(), D(c.year, 2, c.nextDay)) << c.year;
        if (c.year == 2025)
            EXPECT_EQ(m_cal.GetFocusDate(), D(c.year, 2, c.nextDay)) << "the focus moves along";
    }

    // A whole week (Sunday first) in the second row of March 2025 goes to April's second row.
    m_cal.SetFirstDayOfWeek(0);
    m_cal.SetMultipleSelection(TRUE, -1, TRUE);
    // 1 March 2025 is a Saturday, so the first row holds only that day and 2 to 8 March is the
    // second row. 1 April is a Tuesday, so April's first row ends on the 5th and its second is 6
    // to 12 April. Keeping the day numbers instead would give 2 to 8 April, which straddles two
    // weeks.
    ASSERT_TRUE(m_cal.SelectRange(D(2025, 3, 2), D(2025, 3, 8), FALSE, TRUE));
    ASSERT_EQ(m_cal.GetFirstMonth(), 3);
    m_cal.NextMonth();
    std::vector<COleDateTime> dates;
    m_cal.GetSelectedDates(dates, TRUE);
    ASSERT_EQ(dates.size(), 7u);
    EXPECT_EQ(dates.front(), D(2025, 4, 6));
    EXPECT_EQ(dates.back(), D(2025, 4, 12));
}

TEST_F(CalendarTest, WeekNumbersFollowTheRuleAndTheLocale)
{
    // Monday first; 1 January 2023 is a Sunday.
    struct Case {
        // Rule 0 makes the week holding 1 January week 1. Rule 1 waits for the first full week and
        // rule 2 for the first week with at least four days in the new year. With Monday first, 1
        // January 2023 is alone in its week, so under rules 1 and 2 it still counts to the old
        // year and shows as 53.
        int rule;
        int shown;
    } cases[] = {{0, 1}, {1, 53}, {2, 53}};
    for (const Case& c : cases) {
        // No window is created in this test: the week calculation and its settings work on the
        // bare object.
        m_cal.SetFirstDayOfWeek(1);
        m_cal.SetFirstWeekOfYear(c.rule);
        EXPECT_EQ(CVizoCalendar::ShownWeekNumber(m_cal.CalcWeekNumber(2023, 2023, 1)), c.shown) << c.rule;
    }
    // Numbers just past either end wrap round for display: 54 becomes 1 and 0 becomes 53.
    EXPECT_EQ(CVizoCalendar::ShownWeekNumber(54), 1);
    EXPECT_EQ(CVizoCalendar::ShownWeekNumber(0), 53);
    // -1 means "take it from the user's locale". It is passed again after the switch to de_DE
    // below, so that the new locale's rule and first weekday are taken up.
    m_cal.SetFirstWeekOfYear(-1);
    EXPECT_EQ(m_cal.GetFirstWeekOfYear(), 0) << "en_US: the week of 1 January";
    // The checks above have already run and count even when the German part is skipped. TearDown
    // resets the locale name on either path.
    if (!BuildTestLocale("de_DE"))
        GTEST_SKIP() << "localedef cannot build de_DE here";
    PlatformSetUserLocaleName("de_DE.UTF-8");
    m_cal.SetFirstWeekOfYear(-1);
    m_cal.SetFirstDayOfWeek(-1);
    EXPECT_EQ(m_cal.GetFirstWeekOfYear(), 2);
    // 1 stands for Monday, as 0 does for Sunday. Together with rule 2 this is the German
    // convention.
    EXPECT_EQ(m_cal.GetFirstDayOfWeek(), 1);
}

// Names come from the user's locale without touching the process's C locale.
TEST_F(CalendarTest, NamesFromThePinnedLocaleWithoutSwitchingTheProcessLocale)
{
    // Called with null, setlocale only reports the current setting. The text is copied at once,
    // because later setlocale calls may overwrite the buffer behind the pointer.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    CreateCalendar();
    EXPECT_EQ(std::wstring(m_cal.GetMonthName(3)), L"March");
    EXPECT_EQ(std::wstring(m_cal.GetDayName(1)), L"Mo");
    if (BuildTestLocale("de_DE")) {
        PlatformSetUserLocaleName("de_DE.UTF-8");
        m_cal.m_nDayNameLength = 1;
        EXPECT_EQ(std::wstring(m_cal.GetMonthName(3)), L"M\u00e4rz");
        // Day 3 is Wednesday, counting from Sunday as 0: Mittwoch, cut to one letter.
        EXPECT_EQ(std::wstring(m_cal.GetDayName(3)), L"M");
        // Painting fetches names as well, so a full repaint under the German locale is included
        // before the process locale is checked.
        m_cal.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), before);

    // The length is a limit in wchar_t units, and a surrogate pair is never split. In "x", pair,
    // "y" a limit of 2 would keep half the pair, so only "x" remains; with the pair in front the
    // same limit keeps it whole. A limit beyond the end returns the name unchanged, and 0 returns
    // an empty one.
    struct Cut {
        const wchar_t* name;
        int length;
        const wchar_t* shown;
    } cuts[] = {{L"Montag", 2, L"Mo"}, {L"Mo", 5, L"Mo"}, {L"", 2, L""}, {L"x\xD83D\xDE00y", 2, L"x"},
                {L"\xD83D\xDE00y", 2, L"\xD83D\xDE00"}, {L"Montag", 0, L""}};
    for (const Cut& c : cuts)
        EXPECT_EQ(std::wstring(CVizoCalendar::CutName(c.name, c.length)), c.shown) << c.length;
}

} // namespace

namespace {

TEST_F(CalendarTest, BlocksFillTheClientAreaCentredWithArrowsOnTheFirstRow)
{
    CreateCalendar();
    const int mw = m_cal.GetMonthWidth(), mh = m_cal.GetMonthHeight();
    ASSERT_GT(mw, 0);
    ASSERT_GT(mh, 0);
    // Two and a half months wide and two months plus 3 pixels high: two columns by two rows fit,
    // so four blocks show February to May. The spare half month is split between left and right,
    // and the limit of the view becomes the last second of 31 May.
    m_cal.SetWindowPos(nullptr, 0, 0, mw * 5 / 2, mh * 2 + 3, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(m_cal.GetColumnCount(), 2);
    EXPECT_EQ(m_cal.GetMonthCount(), 4);
    CRect r0, r1;
    ASSERT_TRUE(m_cal.GetMonthRect(0, r0));
    ASSERT_TRUE(m_cal.GetMonthRect(1, r1));
    EXPECT_EQ(r0.left, (mw * 5 / 2 - 2 * mw) / 2) << "a quarter month width each side";
    EXPECT_EQ(m_cal.GetPrevRect().left, r0.left);
    EXPECT_EQ(m_cal.GetNextRect().right, r1.right);
    EXPECT_EQ(m_cal.m_dateLastVisible, COleDateTime(2025, 5, 31, 23, 59, 59));

    // Only the first block shows the month before, only the last the month after.
    CRect cells[42];
    // Out parameters of GetDayRects: the number of cells before the 1st, and the length of the
    // month before.
    int nOffset = 0, nPrevDays = 0;
    m_cal.GetDayRects(0, cells, nOffset, nPrevDays);
    ASSERT_GT(nOffset, 0) << "1 February 2025 is a Saturday";
    EXPECT_FALSE(cells[0].IsRectEmpty());
    EXPECT_EQ(nPrevDays, 31);
    int nHit = 0;
    // With Sunday first, 1 February falls in cell 6, so cells 0 to 5 are the end of January and
    // cell 0 is 31 - 6 + 1 = the 26th. The hit value -1 marks the month before.
    EXPECT_EQ(m_cal.HitTestDate(cells[0].CenterPoint(), &nHit), D(2025, 1, 31 - nOffset + 1));
    EXPECT_EQ(nHit, -1);
    // The same point gives no date here: GetDateFromPoint does not return a neighbouring month's
    // day, while HitTestDate does.
    EXPECT_TRUE(CVizoCalendar::IsEmptyDate(m_cal.GetDateFromPoint(cells[0].CenterPoint())));
    m_cal.GetDayRects(1, cells, nOffset, nPrevDays);
    EXPECT_TRUE(cells[0].IsRectEmpty()) << "March 1st is no Sunday: the block before shows February's end";
    // May starts on a Thursday, so its 31 days end in cell 34 and cells 35 to 41 are 1 to 7 June.
    m_cal.GetDayRects(3, cells, nOffset, nPrevDays);
    EXPECT_FALSE(cells[41].IsRectEmpty()) << "the last block shows June's first days";

    // Days outside the limits cannot be hit; blocks past the maximum are gone.
    m_cal.SetMinDate(D(2025, 2, 10));
    m_cal.SetMaxDate(D(2025, 3, 15));
    // A day before the minimum keeps its rectangle, which is how this point is found, but a hit on
    // it yields the empty date.
    EXPECT_TRUE(CVizoCalendar::IsEmptyDate(m_cal.HitTestDate(m_cal.GetDayRect(D(2025, 2, 9)).CenterPoint())));
    EXPECT_EQ(m_cal.HitTestDate(m_cal.GetDayRect(D(2025, 3, 15)).CenterPoint()), D(2025, 3, 15));
    // With the maximum in March only the first two blocks remain. r0 is just a scratch rectangle
    // from here on, while r1 still holds March's block for the checks below.
    EXPECT_FALSE(m_cal.GetMonthRect(2, r0)) << "April starts after the maximum";

    // Caption and week rows.
    CRect band;
    EXPECT_EQ(m_cal.HitTestMonthCaption(CPoint(r1.CenterPoint().x, r1.top + 2), band), 1);
    // The arrow lies in the caption band of the first block, so the hit test has to exclude it
    // explicitly; otherwise pressing an arrow would also count as pressing the month name.
    EXPECT_EQ(m_cal.HitTestMonthCaption(m_cal.GetPrevRect().CenterPoint(), band), -1) << "the arrow is not the caption";
    const CRect rectDay = m_cal.GetDayRect(D(2025, 3, 12));
    // A point at the left edge of a block, at the height of a day, gives the start of that day's
    // week: 12 March 2025 is a Wednesday, so with Sunday first the result is the 9th.
    EXPECT_EQ(m_cal.HitTestWeek(CPoint(r1.left + 1, rectDay.CenterPoint().y), TRUE), m_cal.GetWeekStart(D(2025, 3, 12)));
}

TEST_F(CalendarTest, TodayRowAndWeekNumbersInTheLayout)
{
    CreateCalendar();
    CRect client;
    m_cal.GetClientRect(client);
    m_cal.EnableTodayButton(TRUE);
    const CRect today = m_cal.GetTodayButtonRect();
    ASSERT_FALSE(today.IsRectEmpty());
    // The button is 8 pixels higher than its text and the row it sits in 16 higher. For a text of
    // 14 pixels that makes a button of 22 in a row of 30, and the days area ends 30 above the
    // client's bottom.
    EXPECT_EQ(client.bottom - m_cal.GetDaysArea().bottom, today.Height() - 8 + 16) << "text height + 16";
    EXPECT_TRUE(m_cal.IsTodayEnabled());
    m_cal.SetMaxDate(D(2025, 2, 9));
    m_cal.RecalcLayout(TRUE);
    EXPECT_FALSE(m_cal.IsTodayEnabled()) << "today lies past the maximum";

    m_cal.SetMaxDate(COleDateTime());
    m_cal.SetFirstDayOfWeek(1);
    m_cal.SetFirstWeekOfYear(1);
    // January 2023 has the lone Sunday the 1st in its first row, so with Monday first and rule 1
    // the first week number shown must be 53. The numbers are filled in when the column is
    // switched on and emptied when it is switched off.
    ASSERT_TRUE(m_cal.EnsureVisible(D(2023, 1, 5), FALSE));
    m_cal.EnableWeekNumbers(TRUE);
    ASSERT_FALSE(m_cal.GetWeekNumbers().empty());
    EXPECT_EQ(CVizoCalendar::ShownWeekNumber(m_cal.GetWeekNumbers()[0]), 53);
    m_cal.EnableWeekNumbers(FALSE);
    EXPECT_TRUE(m_cal.GetWeekNumbers().empty());
}

// The Today button is a child push button (id 101) at the Today row: it
// takes the row's rectangle, is disabled with the calendar or while today
// lies outside the limits, hides with the row, and its click shows today.
TEST_F(CalendarTest, TheTodayButtonIsAChildButtonThatFollowsTheRowAndTheLimits)
{
    CreateCalendar();
    m_cal.EnableTodayButton(TRUE);
    // A reference to the calendar's own button object, so it stays usable while the row is hidden
    // and shown.
    CVizoButton& button = m_cal.GetTodayButton();
    ASSERT_TRUE(::IsWindow(button.GetSafeHwnd()));
    EXPECT_EQ(button.GetDlgCtrlID(), 101);
    EXPECT_EQ(button.GetParent(), &m_cal);
    CString text;
    button.GetWindowText(text);
    EXPECT_EQ(text, L"Today");
    CRect rect;
    button.GetWindowRect(rect);
    // GetWindowRect gives screen coordinates, whereas the row's rectangle is in the calendar's
    // client area; without the conversion the two could not be compared.
    m_cal.ScreenToClient(rect);
    EXPECT_EQ(rect, m_cal.GetTodayButtonRect());
    EXPECT_TRUE(button.IsWindowVisible());
    EXPECT_TRUE(button.IsWindowEnabled());

    m_cal.SetMaxDate(D(2025, 2, 9));
    m_cal.RecalcLayout(TRUE);
    EXPECT_FALSE(button.IsWindowEnabled()) << "today lies past the maximum";
    m_cal.SetMaxDate(COleDateTime());
    m_cal.RecalcLayout(TRUE);
    EXPECT_TRUE(button.IsWindowEnabled());
    m_cal.EnableWindow(FALSE);
    EXPECT_FALSE(button.IsWindowEnabled()) << "disabled with the calendar";
    m_cal.EnableWindow(TRUE);
    EXPECT_TRUE(button.IsWindowEnabled());

    // Moves the view far from today, so that a return to February 2025 can come only from the
    // click. The point is in the calendar's client coordinates and falls on the child button.
    ASSERT_TRUE(m_cal.EnsureVisible(D(2026, 7, 1), FALSE));
    const CPoint pt = m_cal.GetTodayButtonRect().CenterPoint();
    Click(m_cal.GetSafeHwnd(), pt.x, pt.y);
    EXPECT_EQ(m_cal.GetFirstYear() * 100 + m_cal.GetFirstMonth(), 202502) << "the click shows today's month";

    m_cal.EnableTodayButton(FALSE);
    EXPECT_FALSE(button.IsWindowVisible());
    EXPECT_TRUE(m_cal.GetTodayButtonRect().IsRectEmpty());
}

// The popup hangs right-aligned under its anchor and stays in the work area.
TEST_F(CalendarTest, PopupPlacementKeepsToTheWorkArea)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    // A one-pixel rectangle at the origin; should no monitor contain it, the flag falls back to
    // the primary one.
    const RECT probe{0, 0, 1, 1};
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromRect(&probe, MONITOR_DEFAULTTOPRIMARY), &mi));
    const CRect work = mi.rcWork;
    struct Case {
        CRect anchor;
        const char* where;
    } cases[] = {
        {CRect(300, 200, 500, 224), "middle"},
        {CRect(work.right - 40, 200, work.right + 60, 224), "past the right edge"},
        {CRect(10, 200, 60, 224), "near the left edge"},
        {CRect(300, work.bottom - 30, 500, work.bottom - 6), "near the bottom"},
    };
    for (const Case& c : cases) {
        auto* pCal = new CVizoCalendar; // a popup deletes itself with its window
        // For a popup the rectangle is the anchor to hang from, not the window's own position and
        // size as it is for a child.
        ASSERT_TRUE(pCal->Create(WS_POPUP, c.anchor, nullptr, 0)) << c.where;
        CRect rect;
        pCal->GetWindowRect(rect);
        EXPECT_GE(rect.left, work.left) << c.where;
        EXPECT_LE(rect.right, work.right) << c.where;
        EXPECT_LE(rect.bottom, work.bottom) << c.where;
        // Right alignment is expected only where the popup fits the work area on both sides. An
        // anchor ending at x = 60 has too little room on its left for a wide popup, and then only
        // the bounds above are checked.
        if (c.anchor.right <= work.right && c.anchor.right - rect.Width() >= work.left)
            EXPECT_EQ(rect.right, c.anchor.right) << c.where;
        if (c.anchor.bottom + rect.Height() <= work.bottom)
            EXPECT_EQ(rect.top, c.anchor.bottom) << c.where;
        else
            EXPECT_EQ(rect.bottom, work.bottom) << "moved up over the control: " << c.where;
        // The object is gone after this call, so pCal must not be touched or deleted again.
        pCal->DestroyWindow();
    }
}

} // namespace

namespace {

class CalendarInputTest : public CalendarTest {
protected:
    // Leaves the button down; a test that uses it must follow with Release. The cell is looked up
    // at each call, since changes of layout or month move it.
    void Press(const COleDateTime& day)
    {
        const CPoint pt = m_cal.GetDayRect(day).CenterPoint();
        Down(m_cal.GetSafeHwnd(), pt.x, pt.y);
    }
    void Release(const COleDateTime& day)
    {
        const CPoint pt = m_cal.GetDayRect(day).CenterPoint();
        // The pointer moves to the target before the button comes up, so the calendar sees a real
        // drag and not just a release at a new place.
        Move(m_cal.GetSafeHwnd(), pt.x, pt.y);
        Up(m_cal.GetSafeHwnd(), pt.x, pt.y);
    }
    std::vector<COleDateTime> Selected() const
    {
        std::vector<COleDateTime> dates;
        // TRUE asks for date order, so front and back of the result are the earliest and the
        // latest day, whatever the order of the walk.
        m_cal.GetSelectedDates(dates, TRUE);
        return dates;
    }
};

// A drag repaints only the cells between the old and the new end (a big
// calendar would repaint every block on each move); what it leaves on the
// screen must equal a full repaint, growing across blocks, shrinking and
// turning back past the start.
TEST_F(CalendarInputTest, ADragsPartialRepaintsLeaveWhatAFullRepaintShows)
{
    ASSERT_TRUE(m_cal.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), Parent(), kId));
    m_cal.SetMultipleSelection(TRUE);
    m_cal.EnsureVisible(D(2025, 1, 1), FALSE);
    m_cal.RecalcLayout(TRUE);
    ASSERT_GE(m_cal.GetMonthCount(), 2);
    const COleDateTime last = m_cal.GetMonthFirstDate(m_cal.GetMonthCount() - 1);
    const HWND h = m_cal.GetSafeHwnd();
    const CPoint start = m_cal.GetDayRect(D(2025, 1, 10)).CenterPoint();
    Down(h, start.x, start.y);
    // The drag starts on 10 January. It grows to the 20th of the last month shown, shrinks to 25
    // January, grows to the 4th of the last month and finally turns back to 3 January, before its
    // start. The points are computed once, so the layout must not change during the drag.
    const CPoint steps[] = {m_cal.GetDayRect(last + COleDateTimeSpan(19, 0, 0, 0)).CenterPoint(),
                            m_cal.GetDayRect(D(2025, 1, 25)).CenterPoint(),
                            m_cal.GetDayRect(last + COleDateTimeSpan(3, 0, 0, 0)).CenterPoint(),
                            m_cal.GetDayRect(D(2025, 1, 3)).CenterPoint()};
    for (const CPoint& pt : steps) {
        Move(h, pt.x, pt.y);
        // The pixels must be read before the full invalidation. Read afterwards, they would
        // compare a full repaint with itself and the test could not fail.
        const std::vector<DWORD> partial = WindowPixels(h);
        ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_EQ(partial, WindowPixels(h)) << "at " << pt.x << "," << pt.y;
    }
    Up(h, steps[3].x, steps[3].y);
}

TEST_F(CalendarInputTest, HeldArrowRepeatsSlowThenFastAndPausesOffTheArrow)
{
    CreateCalendar();
    const CPoint pt = m_cal.GetNextRect().CenterPoint();
    // Year * 12 + month counts months continuously, so differences stay right across a year's end:
    // 20 months after February 2025 is October 2026.
    const int start = m_cal.GetFirstYear() * 12 + m_cal.GetFirstMonth();
    const auto shown = [&] { return m_cal.GetFirstYear() * 12 + m_cal.GetFirstMonth() - start; };
    Down(m_cal.GetSafeHwnd(), pt.x, pt.y);
    EXPECT_EQ(shown(), 1) << "one month at the press";
    // One step came with the press and 11 more come at 300 ms, which takes 3.3 s and makes 12.
    // Seven steps at 100 ms add 0.7 s, giving 19 months after 4 s.
    for (int t = 0; t < 11; ++t)
        Wait(300);
    EXPECT_EQ(shown(), 12) << "every 300 ms for 11 ticks";
    for (int t = 0; t < 7; ++t)
        Wait(100);
    EXPECT_EQ(shown(), 19) << "then every 100 ms (4 s in all)";
    // 500 ms off the arrow would be worth five fast steps, yet none is taken. Back on the arrow a
    // step comes after 100 ms, so the pause does not fall back to the slow rate.
    Move(m_cal.GetSafeHwnd(), pt.x, pt.y + 60);
    Wait(500);
    EXPECT_EQ(shown(), 19) << "off the arrow it pauses";
    Move(m_cal.GetSafeHwnd(), pt.x, pt.y);
    Wait(100);
    EXPECT_EQ(shown(), 20);
    Up(m_cal.GetSafeHwnd(), pt.x, pt.y);
    Wait(1000);
    EXPECT_EQ(shown(), 20);
}

TEST_F(CalendarInputTest, WheelNotchesStepMonths)
{
    CreateCalendar();
    // Rolling down, a negative delta, moves forward. 120 is one notch and steps one month, so -360
    // steps three; a smaller delta still steps a whole month in its direction, as 40 and -1 show.
    struct Case {
        short delta;
        int months;
    } cases[] = {{-120, 1}, {120, -1}, {-360, 3}, {40, -1}, {-1, 1}};
    for (const Case& c : cases) {
        const int before = m_cal.GetFirstYear() * 12 + m_cal.GetFirstMonth();
        // The delta sits in the high word of wParam as a signed 16-bit value. The cast keeps its
        // bits, so -120 travels as 0xFF88 and does not spill into other bits.
        m_cal.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)), 0);
        EXPECT_EQ(m_cal.GetFirstYear() * 12 + m_cal.GetFirstMonth() - before, c.months) << c.delta;
    }
}

TEST_F(CalendarInputTest, ShiftArrowsGrowAndShrinkAMultipleSelection)
{
    CreateCalendar();
    m_cal.SetMultipleSelection(TRUE);
    ASSERT_TRUE(m_cal.SelectDate(D(2025, 2, 11)));
    m_cal.SetFocus();
    // From the 11th, three steps right select 11 to 14. One step left takes the 14th off again, so
    // the moving end gives way and not the start. Down without Shift then goes a week on from the
    // 13th, to the 20th.
    for (int i = 0; i < 3; ++i)
        Key(VK_RIGHT, {VK_SHIFT});
    EXPECT_EQ(Selected().size(), 4u);
    Key(VK_LEFT, {VK_SHIFT});
    ASSERT_EQ(Selected().size(), 3u);
    EXPECT_EQ(Selected().back(), D(2025, 2, 13));
    Key(VK_DOWN);
    EXPECT_EQ(Selected(), std::vector<COleDateTime>{D(2025, 2, 20)}) << "a plain arrow moves a single selection";
}

TEST_F(CalendarInputTest, MouseSelectionsByDayWeekAndNeighbouringMonth)
{
    CreateCalendar();
    m_cal.SetFirstDayOfWeek(1);
    m_cal.SetMultipleSelection(TRUE, -1, TRUE);
    // Snapped: the 3rd to the 12th grows to whole weeks (Monday 3rd to Sunday 16th).
    Press(D(2025, 2, 3));
    Release(D(2025, 2, 12));
    std::vector<COleDateTime> sel = Selected();
    ASSERT_EQ(sel.size(), 14u);
    EXPECT_EQ(sel.front(), D(2025, 2, 3));
    EXPECT_EQ(sel.back(), D(2025, 2, 16));

    // Week numbers: down two rows from the first row's number selects three weeks.
    m_cal.SetMultipleSelection(TRUE, -1, FALSE);
    m_cal.EnableWeekNumbers(TRUE);
    CRect block;
    // Fetched after the week numbers are switched on, because their column changes where the days
    // lie.
    ASSERT_TRUE(m_cal.GetMonthRect(0, block));
    const CRect row1 = m_cal.GetDayRect(D(2025, 2, 3)), row3 = m_cal.GetDayRect(D(2025, 2, 17));
    // Two pixels inside the block's left edge is the week-number column. The rows pressed and
    // released start on the 3rd and the 17th, so the weeks run to Sunday the 23rd: 21 days.
    Down(m_cal.GetSafeHwnd(), block.left + 2, row1.CenterPoint().y);
    Move(m_cal.GetSafeHwnd(), block.left + 2, row3.CenterPoint().y);
    Up(m_cal.GetSafeHwnd(), block.left + 2, row3.CenterPoint().y);
    sel = Selected();
    ASSERT_EQ(sel.size(), 21u);
    EXPECT_EQ(sel.front(), D(2025, 2, 3));
    EXPECT_EQ(sel.back(), D(2025, 2, 23));
    // With Ctrl the selected days inside a dragged week come off.
    PlatformTestKey(VK_CONTROL, true);
    // The modifier is set by hand, so it must be down before the press and be let go afterwards,
    // or later input would still see Ctrl. The week of the 3rd to the 9th comes off, leaving 21 -
    // 7 = 14 days from the 10th on.
    Down(m_cal.GetSafeHwnd(), block.left + 2, row1.CenterPoint().y);
    Up(m_cal.GetSafeHwnd(), block.left + 2, row1.CenterPoint().y);
    PlatformTestKey(VK_CONTROL, false);
    PlatformPumpMessages();
    sel = Selected();
    ASSERT_EQ(sel.size(), 14u);
    EXPECT_EQ(sel.front(), D(2025, 2, 10));

    // A grey day of the next month scrolls there and selects only it.
    CRect cells[42];
    int nOffset = 0, nPrevDays = 0;
    m_cal.GetDayRects(0, cells, nOffset, nPrevDays);
    // With Monday first, 1 February is in cell 5. February's 28 days fill cells 5 to 32, cell 33
    // is 1 March and cell 34 = 5 + 28 + 1 is 2 March.
    const CPoint grey = cells[nOffset + 28 + 1].CenterPoint(); // 2 March in February's block
    ASSERT_EQ(m_cal.HitTestDate(grey), D(2025, 3, 2));
    Down(m_cal.GetSafeHwnd(), grey.x, grey.y);
    Up(m_cal.GetSafeHwnd(), grey.x, grey.y);
    EXPECT_EQ(m_cal.GetFirstMonth(), 3);
    EXPECT_EQ(Selected(), std::vector<COleDateTime>{D(2025, 3, 2)});
}

// Single selection: a release on another day takes that day.
TEST_F(CalendarInputTest, ReleaseOnAnotherDayTakesIt)
{
    CreateCalendar();
    Press(D(2025, 2, 5));
    Release(D(2025, 2, 19));
    EXPECT_EQ(Selected(), std::vector<COleDateTime>{D(2025, 2, 19)});
    EXPECT_EQ(m_cal.GetFocusDate(), D(2025, 2, 19));
}

} // namespace

namespace {

int PixelsOf(HWND h, const RECT& area, COLORREF clr)
{
    // Matches the exact colour, so it suits solid fills. Smoothed text edges are blends and are
    // not counted.
    return CountPixels(h, area, [clr](int r, int g, int b) {
        return r == GetRValue(clr) && g == GetGValue(clr) && b == GetBValue(clr);
    });
}

// Yellow ink on the dark background, smoothed edges included.
int YellowInk(HWND h, const RECT& area)
{
    // For text RGB(250, 240, 0) on RGB(10, 20, 30), a pixel half covered blends to about (130,
    // 130, 15) and counts. The plain background fails on red and green, and white or grey ink
    // fails on blue.
    return CountPixels(h, area, [](int r, int g, int b) { return r > 120 && g > 110 && b < 60; });
}

// The arrows' glyph shade: dark under a caption text with any channel
// below 193, white when every channel is 193 or more; a disabled calendar
// light grey, or grey under the white high-contrast scheme.
TEST_F(CalendarTest, TheArrowShadeFollowsTheCaptionTextAndTheEnabledState)
{
    CreateCalendar();
    const HWND h = m_cal.GetSafeHwnd();
    CRect window;
    m_cal.GetWindowRect(window);
    const COLORREF clrCaption = RGB(60, 90, 160);
    // The weights 3, 6 and 1 out of 10 give (180 + 540 + 160) / 10 = 88. This caption is well away
    // from both black and white, so either glyph stands out.
    const int nCaptionLum = (60 * 3 + 90 * 6 + 160) / 10;
    // The luminance of the glyph pixel farthest from the caption colour.
    const auto ink = [&](COLORREF clrText, BOOL bEnabled, BOOL bWhiteHighContrast) {
        m_cal.m_bCustomColors = TRUE;
        m_cal.m_Colors = VIZO_CALENDAR_COLORS();
        m_cal.m_Colors.clrCaption = clrCaption;
        m_cal.m_Colors.clrCaptionText = clrText;
        m_cal.m_Colors.clrBackground = clrCaption; // only the glyph stands out
        // The high-contrast flag is shared by the whole process, so it is saved here and put back
        // as soon as the pixels are taken.
        const BOOL bSaved = VIZOGetGlobalData().m_bIsWhiteHighContrast;
        VIZOGetGlobalData().m_bIsWhiteHighContrast = bWhiteHighContrast;
        m_cal.EnableWindow(bEnabled);
        m_cal.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const std::vector<DWORD> px = WindowPixels(h);
        VIZOGetGlobalData().m_bIsWhiteHighContrast = bSaved;
        m_cal.EnableWindow(TRUE);
        const CRect r = m_cal.GetPrevRect();
        // Starting the distance at -1 makes the first pixel count even when it equals the caption
        // colour. A later pixel replaces the best one only when it is strictly farther away.
        int nBest = nCaptionLum, nDistance = -1;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                // The row length is the window's width while the rectangle is in client
                // coordinates; this holds as long as the client area starts at the window's corner
                // and has no frame beside it.
                const DWORD p = px[static_cast<size_t>(y) * window.Width() + x];
                const int lum = (static_cast<int>((p >> 16) & 0xFF) * 3 + static_cast<int>((p >> 8) & 0xFF) * 6 +
                                 static_cast<int>(p & 0xFF)) / 10;
                if (std::abs(lum - nCaptionLum) > nDistance) {
                    nDistance = std::abs(lum - nCaptionLum);
                    nBest = lum;
                }
            }
        return nBest;
    };
    struct Case {
        const char* name;
        COLORREF clrText;
        BOOL bEnabled, bWhiteHighContrast;
    };
    // The second case sits right at the threshold: two bright channels do not help when the third
    // is 192, one short of 193.
    const Case kDark[] = {{"black text", RGB(0, 0, 0), TRUE, FALSE}, {"one channel under 193", RGB(250, 250, 192), TRUE, FALSE}};
    for (const Case& c : kDark)
        EXPECT_LT(ink(c.clrText, c.bEnabled, c.bWhiteHighContrast), 40) << c.name;
    EXPECT_GT(ink(RGB(193, 193, 193), TRUE, FALSE), 220) << "every channel 193 or more: white";
    const int nLight = ink(RGB(0, 0, 0), FALSE, FALSE);
    const int nGray = ink(RGB(0, 0, 0), FALSE, TRUE);
    EXPECT_GT(nLight, 40) << "disabled: not the dark glyph";
    EXPECT_LT(nLight, 230) << "disabled: not the white glyph";
    EXPECT_LT(nGray, nLight) << "white high contrast: the darker grey";
    EXPECT_GT(nGray, 40);
}

// A gradient caption runs from a dark colour up to 120 % of it, and to a
// light one (every channel 193 or more) from 80 % of it.
TEST_F(CalendarTest, AGradientCaptionRunsUpFromADarkColourAndDownToALightOne)
{
    CreateCalendar();
    const HWND h = m_cal.GetSafeHwnd();
    struct Case {
        COLORREF clrCaption, clrFrom, clrTo;
    };
    // 120 % of (100, 150, 200) is (120, 180, 240), and 80 % of (200, 220, 240) is (160, 176, 192).
    // The light caption ends at its own colour, the dark one begins with it.
    const Case kCases[] = {{RGB(100, 150, 200), RGB(100, 150, 200), RGB(120, 180, 240)},
                           {RGB(200, 220, 240), RGB(160, 176, 192), RGB(200, 220, 240)}};
    const auto near = [&](COLORREF clr) {
        CRect client;
        m_cal.GetClientRect(client);
        // The tolerance of 3 per channel allows for rounding along the gradient, whose drawn rows
        // need not hit either end colour exactly.
        return CountPixels(h, client, [clr](int r, int g, int b) {
            return std::abs(r - GetRValue(clr)) <= 3 && std::abs(g - GetGValue(clr)) <= 3 &&
                   std::abs(b - GetBValue(clr)) <= 3;
        });
    };
    m_cal.m_bGradientCaption = TRUE;
    m_cal.m_bCustomColors = TRUE;
    for (const Case& c : kCases) {
        m_cal.m_Colors = VIZO_CALENDAR_COLORS();
        m_cal.m_Colors.clrCaption = c.clrCaption;
        m_cal.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_GT(near(c.clrFrom), 0) << std::hex << c.clrCaption;
        EXPECT_GT(near(c.clrTo), 0) << std::hex << c.clrCaption;
    }
}

// Under the Office XP look the calendar takes the look's colours only in
// visual-manager style (the selection's fill is the look's highlight);
// without it the base record (system colours); custom colours stay either way.
TEST_F(CalendarTest, TheLooksColoursOnlyInVisualManagerStyleAndCustomOnesStay)
{
    // The active look is shared by the whole process. It is set before the window is created and
    // put back at the end, after the window is gone; otherwise later tests would run under this
    // look.
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    CreateCalendar();
    const COLORREF clrFace = VIZOGetGlobalData().m_clrBtnFace;
    struct Case {
        BOOL bStyle, bCustom;
        bool bFace;   // the selection fill is the button face
        bool bCustomKept;
    };
    // Read as style, custom, then the two expectations: only the plain case fills the selection
    // with the button face, and a custom record keeps RGB(1, 2, 3) with either style.
    const Case kCases[] = {{FALSE, FALSE, true, false}, {TRUE, FALSE, false, false}, {FALSE, TRUE, false, true},
                           {TRUE, TRUE, false, true}};
    for (const Case& c : kCases) {
        m_cal.m_bCustomColors = c.bCustom;
        m_cal.m_Colors = VIZO_CALENDAR_COLORS();
        if (c.bCustom)
            m_cal.m_Colors.clrSelected = RGB(1, 2, 3);
        m_cal.SetVisualManagerStyle(c.bStyle);
        m_cal.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_EQ(m_cal.m_Colors.clrSelected == clrFace, c.bFace) << c.bStyle << c.bCustom;
        EXPECT_EQ(m_cal.m_Colors.clrSelected == RGB(1, 2, 3), c.bCustomKept) << c.bStyle << c.bCustom;
    }
    m_cal.DestroyWindow();
    CVizoVisualManager::SetActiveClass(nullptr);
}

TEST_F(CalendarTest, CustomColoursStayAndMarksAndFocusShow)
{
    CreateCalendar();
    const HWND h = m_cal.GetSafeHwnd();
    const auto repaint = [&] { m_cal.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); };
    m_cal.m_bCustomColors = TRUE;
    m_cal.m_Colors = VIZO_CALENDAR_COLORS();
    m_cal.m_Colors.clrCaption = RGB(100, 150, 200); // caption
    m_cal.m_Colors.clrBackground = RGB(10, 20, 30);    // background
    m_cal.m_Colors.clrText = RGB(250, 240, 0);   // text
    repaint();
    CRect client;
    m_cal.GetClientRect(client);
    // More than a third of the client area must show the custom background, so a few stray pixels
    // are not enough. The caption only has to appear.
    EXPECT_GT(PixelsOf(h, client, RGB(10, 20, 30)), client.Width() * client.Height() / 3);
    EXPECT_GT(PixelsOf(h, client, RGB(100, 150, 200)), 0);
    EXPECT_GT(YellowInk(h, m_cal.GetDayRect(D(2025, 2, 12))), 0);

    // A marked day of the block's own month is bold: more ink in its cell.
    const CRect cell = m_cal.GetDayRect(D(2025, 2, 18));
    const int regular = YellowInk(h, cell);
    CArray<DATE, DATE> marks;
    // The marks are day numbers, hence the m_dt. The same cell is measured before and after, so
    // the check needs no figure for how much ink a bold number has.
    marks.Add(D(2025, 2, 18).m_dt);
    m_cal.SetMarkedDates(marks, TRUE);
    EXPECT_GT(YellowInk(h, cell), regular);

    // The focus rectangle only while the calendar has the focus.
    m_cal.UpdateWindow();
    const CRect focusCell = m_cal.GetDayRect(m_cal.GetFocusDate());
    ASSERT_FALSE(focusCell.IsRectEmpty());
    // Three pictures are compared: without the focus, with it, and without it again. The last must
    // equal the first pixel for pixel, so nothing of the rectangle may stay behind.
    const std::vector<DWORD> before = WindowPixels(h);
    m_cal.SetFocus();
    repaint();
    EXPECT_NE(WindowPixels(h), before);
    ::SetFocus(m_parent);
    repaint();
    EXPECT_EQ(WindowPixels(h), before);

    // Days outside the limits are blank; the first day inside keeps its number.
    m_cal.SetMinDate(D(2025, 2, 13));
    repaint();
    // The cell before the minimum still has its place in the layout; only its number is missing.
    // Its rectangle is checked first, since an empty one would hold no ink anyway.
    const CRect rectBefore = m_cal.GetDayRect(D(2025, 2, 12));
    ASSERT_FALSE(rectBefore.IsRectEmpty());
    EXPECT_EQ(YellowInk(h, rectBefore), 0);
    EXPECT_GT(YellowInk(h, m_cal.GetDayRect(D(2025, 2, 13))), 0);
    m_cal.SetMinDate(COleDateTime());

    // Without custom colours the look's record comes back.
    m_cal.m_bCustomColors = FALSE;
    repaint();
    EXPECT_EQ(PixelsOf(h, client, RGB(10, 20, 30)), 0);
}

} // namespace

namespace {

// A planner stand-in that records what the calendar hands it.
class CRecordingPlanner : public CWnd, public IVizoCalendarPlannerLink {
public:
    HWND GetPlannerLinkWindow() const override { return m_hWnd; }
    BOOL IsPlannerReadOnly() const override { return m_bReadOnly; }
    BOOL IsPlannerFormatAvailable(COleDataObject*) const override { return TRUE; }
    BOOL OnDropToDate(COleDataObject*, DROPEFFECT effect, const COleDateTime& date) override
    {
        m_drops.push_back({effect, date});
        return TRUE;
    }
    // Notes each key before passing the message on, so the planner's default handling stays as it
    // is.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN)
            m_keys.push_back(static_cast<UINT>(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    BOOL m_bReadOnly = FALSE;
    std::vector<UINT> m_keys;
    std::vector<std::pair<DROPEFFECT, COleDateTime>> m_drops;
};

TEST_F(CalendarTest, LinkedPlannerTakesKeysAndDropsUntilItIsGone)
{
    CreateCalendar();
    // The test owns this object: its window is destroyed and the object deleted by hand further
    // down.
    auto* pPlanner = new CRecordingPlanner;
    ASSERT_TRUE(pPlanner->CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, 10, 10), Parent(), 7));
    ASSERT_TRUE(m_cal.SelectDate(D(2025, 2, 12)));
    COleDataObject data;
    const CPoint own = m_cal.GetDayRect(D(2025, 2, 19)).CenterPoint();
    CRect cells[42];
    int nOffset = 0, nPrevDays = 0;
    m_cal.GetDayRects(0, cells, nOffset, nPrevDays);
    const CPoint neighbour = cells[0].CenterPoint(); // a January day

    // Before linking: no drops.
    EXPECT_EQ(m_cal.OnDragEnter(&data, 0, own), DROPEFFECT_NONE);
    m_cal.SetPlannerLink(pPlanner);
    // With a link the key goes to the planner alone; the calendar's own selection stays on the
    // 12th.
    m_cal.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(pPlanner->m_keys, std::vector<UINT>{VK_RIGHT});
    EXPECT_EQ(m_cal.GetFirstSelectedDate(), D(2025, 2, 12)) << "the calendar did not move";

    // A plain drag over a day of the shown month moves and Ctrl turns it into a copy. A day of the
    // neighbouring month or a read-only planner gives no effect, and then no cell is highlighted
    // either.
    struct Case {
        CPoint point;
        DWORD keys;
        BOOL readOnly;
        DROPEFFECT effect;
    } cases[] = {
        {own, 0, FALSE, DROPEFFECT_MOVE},
        {own, MK_CONTROL, FALSE, DROPEFFECT_COPY},
        {neighbour, 0, FALSE, DROPEFFECT_NONE},
        {own, 0, TRUE, DROPEFFECT_NONE},
    };
    for (const Case& c : cases) {
        pPlanner->m_bReadOnly = c.readOnly;
        EXPECT_EQ(m_cal.OnDragEnter(&data, c.keys, c.point), c.effect) << c.keys << c.readOnly;
        EXPECT_EQ(m_cal.GetDropHighlight().IsRectEmpty(), c.effect == DROPEFFECT_NONE);
        m_cal.OnDragLeave();
        EXPECT_TRUE(m_cal.GetDropHighlight().IsRectEmpty());
    }
    pPlanner->m_bReadOnly = FALSE;
    // The refused drop must not reach the planner either: the record below holds one entry, the
    // one from the accepted copy.
    EXPECT_FALSE(m_cal.OnDrop(&data, DROPEFFECT_MOVE, neighbour));
    ASSERT_TRUE(m_cal.OnDrop(&data, DROPEFFECT_COPY, own));
    ASSERT_EQ(pPlanner->m_drops.size(), 1u);
    EXPECT_EQ(pPlanner->m_drops[0].second, D(2025, 2, 19));

    // The planner goes away without unlinking: keys and drops act unlinked.
    pPlanner->DestroyWindow();
    delete pPlanner;
    m_cal.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(m_cal.GetFirstSelectedDate(), D(2025, 2, 13));
    EXPECT_EQ(m_cal.OnDragEnter(&data, 0, own), DROPEFFECT_NONE);
    EXPECT_FALSE(m_cal.OnDrop(&data, DROPEFFECT_MOVE, own));
}

} // namespace

namespace {

// Random selections, limits, months, keys, clicks, sizes and fonts; after
// each step the shown months respect the limits, the focus date is empty or
// valid and no day cell leaves the client area.
TEST_F(CalendarTest, RandomOperationsKeepTheInvariants)
{
    CreateCalendar();
    // The fixed seed repeats the same sequence with the same standard library, so a reported step
    // number can be reached again.
    std::mt19937 rng(72);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // One draw in six is NaN and one a day number at 6:00 from a span wider than the valid years.
    // The rest are calendar dates whose years reach 99 and 10000, just past both ends. Days stop
    // at 28, so each one exists in its month.
    const auto randomDate = [&]() {
        switch (pick(0, 5)) {
        case 0: return COleDateTime(std::nan(""));
        case 1: return COleDateTime(pick(-700000, 3000000) + 0.25);
        default: return D(pick(99, 10000), pick(1, 12), pick(1, 28));
        }
    };
    std::vector<CFont> fonts(4);
    // Font heights of 1, 24, 47 and 70 pixels, from unreadably small to large enough that few
    // months fit.
    for (size_t i = 0; i < fonts.size(); ++i)
        fonts[i].CreateFont(-(1 + static_cast<int>(i) * 23), 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Sans");
    // Hidden, so only every 40th step paints (big windows paint slowly).
    m_cal.ShowWindow(SW_HIDE);
    for (int step = 0; step < 400; ++step) {
        // Holds at steps 39, 79 and so on up to 399, which makes ten paints over the run.
        if (step % 40 == 39) {
            m_cal.ShowWindow(SW_SHOWNA);
            m_cal.UpdateWindow();
            m_cal.ShowWindow(SW_HIDE);
        }
        switch (pick(0, 11)) {
        case 0: m_cal.SelectDate(randomDate(), pick(0, 1)); break;
        // One draw in four passes the empty date and so restores the default limit; without that
        // the range could stay narrow for long stretches.
        case 1: m_cal.SetMinDate(pick(0, 3) ? randomDate() : COleDateTime()); break;
        case 2: m_cal.SetMaxDate(pick(0, 3) ? randomDate() : COleDateTime()); break;
        case 3: m_cal.NextMonth(); break;
        case 4: m_cal.PrevMonth(); break;
        case 5: m_cal.EnsureVisible(randomDate(), TRUE); break;
        // The codes from VK_PRIOR to VK_DOWN are contiguous: Page Up, Page Down, End, Home and the
        // four arrows.
        case 6: m_cal.SendMessage(WM_KEYDOWN, static_cast<WPARAM>(pick(VK_PRIOR, VK_DOWN)), 0); break;
        case 7: {
            const LPARAM at = MAKELPARAM(pick(0, 900), pick(0, 700));
            m_cal.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
            m_cal.SendMessage(WM_LBUTTONUP, 0, at);
            break;
        }
        case 8:
            // Half of the draws for each side stay within 40 pixels, so sizes smaller than one
            // month, zero included, come up often beside very large ones.
            m_cal.SetWindowPos(nullptr, 0, 0, pick(0, 1) ? pick(0, 40) : pick(0, 4000), pick(0, 1) ? pick(0, 40) : pick(0, 3000),
                               SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        case 9: m_cal.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(fonts[pick(0, 3)].GetSafeHandle()), FALSE); break;
        case 10: m_cal.SetMultipleSelection(pick(0, 1), pick(-1, 5), pick(0, 1)); break;
        default: {
            const COleDateTime from = randomDate();
            // The second end may lie up to 60 days before the first, so reversed ranges are tried
            // too. If the first is NaN, the sum is NaN as well.
            m_cal.SelectRange(from, COleDateTime(from.m_dt + pick(-60, 60)), TRUE, FALSE);
            break;
        }
        }
        const COleDateTime first = m_cal.m_dateFirstVisible;
        ASSERT_EQ(first.GetStatus(), COleDateTime::valid) << step;
        ASSERT_GE(first.GetYear(), 100) << step;
        ASSERT_LE(first.GetYear(), 9998) << step;
        ASSERT_FALSE(first > m_cal.GetMaxDate()) << step;
        // The first month may begin before the minimum but must not end before it, so the last
        // second of that month is compared.
        ASSERT_FALSE(COleDateTime(m_cal.GetFirstYear(), m_cal.GetFirstMonth(), GetMaxMonthDayOf(m_cal), 23, 59, 59) <
                     m_cal.GetMinDate())
            << step;
        const COleDateTime focus = m_cal.GetFocusDate();
        ASSERT_TRUE(CVizoCalendar::IsEmptyDate(focus) || (focus.GetStatus() == COleDateTime::valid && std::isfinite(focus.m_dt)))
            << step;
        CRect client;
        m_cal.GetClientRect(client);
        // A client smaller than one month shows that month cut off.
        if (client.Width() < m_cal.GetMonthWidth() || client.Height() < m_cal.GetMonthHeight())
            continue;
        for (int b = 0; b < m_cal.GetMonthCount(); ++b) {
            CRect rect;
            // Blocks that would lie past the maximum have no rectangle and are passed over.
            if (!m_cal.GetMonthRect(b, rect))
                continue;
            CRect cells[42];
            int nOffset = 0, nPrev = 0;
            m_cal.GetDayRects(b, cells, nOffset, nPrev);
            for (const CRect& cell : cells)
                if (!cell.IsRectEmpty())
                    ASSERT_TRUE(cell.right <= client.right && cell.bottom <= client.bottom && cell.left >= 0 &&
                                cell.top >= 0)
                        << step;
        }
    }
}

} // namespace

namespace {

// Presses the caption of a block; the month list it opens, or null.
CVizoMonthPickerWnd* PressCaption(CVizoCalendar& cal, int nBlock)
{
    CRect rect;
    if (!cal.GetMonthRect(nBlock, rect))
        return nullptr;
    // Aims near the top centre of the block, away from the arrows. The hit test below confirms
    // that this really is the block's caption before anything is pressed.
    CPoint pt(rect.CenterPoint().x, rect.top + 4);
    CRect rectCaption;
    if (cal.HitTestMonthCaption(pt, rectCaption) != nBlock)
        return nullptr;
    cal.ClientToScreen(&pt);
    PlatformTestMouseMove(pt.x, pt.y);
    // Only presses. The button stays down while the list is open, as in real use, so the caller
    // goes on to move, release or cancel.
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    PlatformPumpMessages();
    // FromHandlePermanent returns only an object already attached to the handle and creates no
    // temporary wrapper, so a list that did not open comes back as null.
    return dynamic_cast<CVizoMonthPickerWnd*>(CWnd::FromHandlePermanent(cal.GetMonthPicker()));
}

// Screen point in the middle of a row of the list.
CPoint RowPoint(CVizoMonthPickerWnd& picker, int nRow)
{
    CRect rect;
    picker.GetClientRect(rect);
    // One pixel of border, then rows of equal height: with rows of 20 pixels, the middle of row 3
    // is at 1 + 60 + 10 = 71.
    CPoint pt(rect.CenterPoint().x, 1 + nRow * picker.GetRowHeight() + picker.GetRowHeight() / 2);
    picker.ClientToScreen(&pt);
    return pt;
}

void ReleaseAt(CPoint pt)
{
    // Moves first, so the list sees the pointer on the row before the button comes up there.
    PlatformTestMouseMove(pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    PlatformPumpMessages();
}

} // namespace

TEST_F(CalendarTest, TheMonthListPutsThePickedMonthInThePressedBlock)
{
    ASSERT_TRUE(m_cal.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 760, 220), Parent(), kId));
    m_cal.NextMonth();
    m_cal.NextMonth();
    ASSERT_EQ(m_cal.GetFirstMonth(), 4);
    m_notes.clear();

    // With April in block 0, block 2 shows June. The list puts that month in row 3 and so starts
    // at March; row 5 is then August.
    CVizoMonthPickerWnd* pPicker = PressCaption(m_cal, 2);
    ASSERT_NE(pPicker, nullptr);
    EXPECT_EQ(pPicker->GetTopYear() * 100 + pPicker->GetTopMonth(), 202503) << "June in the middle row";
    EXPECT_EQ(pPicker->GetHotRow(), 3);
    EXPECT_EQ(::GetCapture(), pPicker->GetSafeHwnd());
    const int nWheelBefore = m_cal.GetFirstMonth();
    m_cal.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(m_cal.GetFirstMonth(), nWheelBefore) << "no wheel while the list is open";

    const CPoint ptAugust = RowPoint(*pPicker, 5);
    PlatformTestMouseMove(ptAugust.x, ptAugust.y);
    PlatformPumpMessages();
    EXPECT_EQ(pPicker->GetHotRow(), 5);
    ReleaseAt(ptAugust);
    EXPECT_EQ(m_cal.GetMonthPicker(), nullptr) << "closed";
    // The picked month goes into the block whose caption was pressed, not into the first one:
    // August in block 2 leaves June as the first month.
    EXPECT_EQ(m_cal.GetFirstYear() * 100 + m_cal.GetFirstMonth(), 202506) << "August in block 2";
    // Unlike NextMonth, a pick from the list sends no month message.
    EXPECT_EQ(Count(VIZOMSG_DOVO_CALENDAR_ON_MONTHCHANGED), 0);
}

TEST_F(CalendarTest, TheMonthListHonoursTheLimits)
{
    ASSERT_TRUE(m_cal.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 220, 200), Parent(), kId));
    m_cal.SetMaxDate(D(2025, 5, 20));
    m_cal.EnsureVisible(D(2025, 1, 10), TRUE);
    ASSERT_EQ(m_cal.GetFirstMonth(), 1);

    // Below the list: about every 100 ms two rows away, never under 50 ms
    // far away; the top row stops six months before the maximum.
    CVizoMonthPickerWnd* pPicker = PressCaption(m_cal, 0);
    ASSERT_NE(pPicker, nullptr);
    // January sits in row 3, so the list starts three months earlier, in October 2024.
    EXPECT_EQ(pPicker->GetTopYear() * 100 + pPicker->GetTopMonth(), 202410);
    CRect rect;
    pPicker->GetWindowRect(rect);
    const int nRow = pPicker->GetRowHeight();
    PlatformTestMouseMove(rect.CenterPoint().x, rect.bottom + 2 * nRow);
    PlatformPumpMessages();
    // The timer message is sent directly, so the interval can be checked without advancing the
    // clock.
    pPicker->SendMessage(WM_TIMER, 1, 0);
    EXPECT_NEAR(pPicker->GetScrollInterval(), 100, 2) << "two rows below";
    PlatformTestMouseMove(rect.CenterPoint().x, rect.bottom + 40 * nRow);
    for (int i = 0; i < 5; ++i)
        pPicker->SendMessage(WM_TIMER, 1, 0);
    EXPECT_EQ(pPicker->GetScrollInterval(), 50);
    // The list has seven rows. With November 2024 on top the last row is May 2025, the month of
    // the maximum, so after one step from October further ticks change nothing.
    EXPECT_EQ(pPicker->GetTopYear() * 100 + pPicker->GetTopMonth(), 202411);
    pPicker->SendMessage(WM_CANCELMODE);
    PlatformPumpMessages();
    ASSERT_EQ(m_cal.GetMonthPicker(), nullptr);

    // Minimum in March: the rows before it are blank; a release there only
    // closes the list.
    m_cal.SetMinDate(D(2025, 3, 5));
    m_cal.EnsureVisible(D(2025, 3, 10), TRUE);
    ASSERT_EQ(m_cal.GetFirstMonth(), 3);
    pPicker = PressCaption(m_cal, 0);
    ASSERT_NE(pPicker, nullptr);
    pPicker->UpdateWindow();
    // March in row 3 puts December, January and February in rows 0 to 2, before the minimum, and
    // June in row 6, after the maximum.
    EXPECT_EQ(pPicker->GetDisabledRows(), (std::vector<int>{0, 1, 2, 6})) << "December to June, May the maximum";
    ReleaseAt(RowPoint(*pPicker, 0));
    EXPECT_EQ(m_cal.GetMonthPicker(), nullptr);
    EXPECT_EQ(m_cal.GetFirstYear() * 100 + m_cal.GetFirstMonth(), 202503);
}

// Held below the list, the months scroll on at the timer; back inside the
// list they stop at once, however long the pointer stays there.
TEST_F(CalendarTest, TheMonthListStopsScrollingWhenThePointerComesBack)
{
    ASSERT_TRUE(m_cal.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 220, 200), Parent(), kId));
    m_cal.EnsureVisible(D(2025, 1, 10), TRUE);
    CVizoMonthPickerWnd* pPicker = PressCaption(m_cal, 0);
    ASSERT_NE(pPicker, nullptr);
    const int top0 = pPicker->GetTopYear() * 100 + pPicker->GetTopMonth();
    CRect rect;
    pPicker->GetWindowRect(rect);
    // Advances the test clock, then pumps, so that timers now due are actually delivered.
    auto wait = [](DWORD ms) {
        PlatformAdvanceClock(ms);
        PlatformPumpMessages();
    };
    PlatformTestMouseMove(rect.CenterPoint().x, rect.bottom + 2 * pPicker->GetRowHeight());
    PlatformPumpMessages();
    EXPECT_EQ(pPicker->GetHotRow(), -1);
    wait(250);
    wait(150);
    const int topScrolled = pPicker->GetTopYear() * 100 + pPicker->GetTopMonth();
    EXPECT_GT(topScrolled, top0) << "held below: the list scrolls";
    const CPoint inside = RowPoint(*pPicker, 3);
    PlatformTestMouseMove(inside.x, inside.y);
    PlatformPumpMessages();
    EXPECT_EQ(pPicker->GetHotRow(), 3);
    // 1250 ms in all, several times what was enough to scroll the list above, so a timer left
    // running would show.
    for (int i = 0; i < 5; i++)
        wait(250);
    EXPECT_EQ(pPicker->GetTopYear() * 100 + pPicker->GetTopMonth(), topScrolled) << "back inside: no more scrolling";
    ReleaseAt(inside);
    EXPECT_EQ(m_cal.GetMonthPicker(), nullptr);
}

TEST_F(CalendarTest, TheWheelRoutingSeesACalendarWithItsMonthListOpen)
{
    // Registration comes before the lookup, so that the services reached below are the calendar's
    // own.
    VIZORegisterCalendarServices();
    CVizoCalendarServices& services = VizoCalendarNeighbour::Get();
    ASSERT_TRUE(m_cal.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 220, 200), Parent(), kId));
    EXPECT_TRUE(services.IsCalendar(&m_cal));
    EXPECT_FALSE(services.IsCalendar(Parent()));
    EXPECT_FALSE(services.IsPopupOpen(&m_cal));
    CVizoMonthPickerWnd* pPicker = PressCaption(m_cal, 0);
    ASSERT_NE(pPicker, nullptr);
    EXPECT_TRUE(services.IsPopupOpen(&m_cal));
    // The button from PressCaption is still down here; Escape alone has to close the list.
    pPicker->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    PlatformPumpMessages();
    EXPECT_FALSE(services.IsPopupOpen(&m_cal)) << "Escape closed it";
}

TEST_F(CalendarTest, TheTodayTextAndTheWeekCursorComeFromTheToolkitResources)
{
    wchar_t text[32] = {};
    // LoadStringW returns the number of characters copied and 0 when the string is missing, so
    // this check separates a missing resource from a wrong text.
    ASSERT_GT(::LoadStringW(VIZOGetToolkitResourceModule(), IDS_VIZO_CALENDAR_TODAY, text, 32), 0);
    EXPECT_STREQ(text, L"Today");

    ASSERT_TRUE(m_cal.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 240, 220), Parent(), kId));
    m_cal.SetMultipleSelection(TRUE);
    m_cal.EnableWeekNumbers(TRUE);
    // With LR_SHARED a repeated load returns the same handle, which is what allows comparing it
    // with the cursor in use. A shared cursor must not be destroyed here.
    const HCURSOR hWeek = static_cast<HCURSOR>(::LoadImageW(
        VIZOGetToolkitResourceModule(), MAKEINTRESOURCEW(IDC_VIZO_CALENDAR_WEEK), IMAGE_CURSOR, 0, 0, LR_SHARED));
    ASSERT_NE(hWeek, nullptr);
    CRect rectMonth;
    ASSERT_TRUE(m_cal.GetMonthRect(0, rectMonth));
    // Over a week number of the third row, then over a day.
    CPoint ptWeek;
    bool bFound = false;
    // Searches for a point in the week-number column instead of computing one, since the column's
    // width depends on the font. The search covers 30 pixels from the left edge and 10 either way
    // of the block's middle.
    for (int x = rectMonth.left; x < rectMonth.left + 30 && !bFound; ++x)
        for (int y = rectMonth.CenterPoint().y - 10; y < rectMonth.CenterPoint().y + 10 && !bFound; ++y)
            if (!CVizoCalendar::IsEmptyDate(m_cal.HitTestWeek(CPoint(x, y), TRUE))) {
                ptWeek = CPoint(x, y);
                bFound = true;
            }
    ASSERT_TRUE(bFound);
    m_cal.ClientToScreen(&ptWeek);
    // WM_SETCURSOR carries no position, so the pointer itself must be moved to the spot before the
    // message is sent.
    PlatformTestMouseMove(ptWeek.x, ptWeek.y);
    m_cal.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_cal.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), hWeek);
    CPoint ptDay = m_cal.GetDayRect(D(2025, 2, 12)).CenterPoint();
    m_cal.ClientToScreen(&ptDay);
    PlatformTestMouseMove(ptDay.x, ptDay.y);
    m_cal.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_cal.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_NE(::GetCursor(), hWeek);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
// The nested test is needed: where __has_feature does not exist, using it in the same condition
// would not parse. The second branch covers compilers that announce the address sanitizer by a
// macro.
#define LUMBR_TEST_LSAN 1
#endif
#endif
#if !defined(LUMBR_TEST_LSAN) && defined(__SANITIZE_ADDRESS__)
#define LUMBR_TEST_LSAN 1
#endif
#if LUMBR_TEST_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// A locale of awkward names: February 57 characters long (the longest the
// locale compiler takes), March right to left with combining marks, April
// empty; Sunday empty, Monday Hebrew, Tuesday with a combining mark. Null
// when it cannot be built.
locale_t AwkwardNamesLocale()
{
    // One folder per user, open to that user only, so that different users on one machine do not
    // meet in it. Its existing already is the normal case, so the result of mkdir is not looked
    // at.
    const std::string dir = "/tmp/lumbr-test-locales-" + std::to_string(getuid());
    const std::string name = "lumbr_awkward_names";
    const std::string target = dir + "/" + name;
    mkdir(dir.c_str(), 0700);
    struct stat st {};
    if (stat((target + "/LC_TIME").c_str(), &st) != 0) {
        // Parallel test programs may build it at once: each builds aside, then renames.
        const std::string tmp = dir + "/." + name + "." + std::to_string(getpid());
        {
            // The inner block closes the stream, so the whole source is on disk before localedef
            // reads it. Seven times "February" plus one letter makes 7 * 8 + 1 = 57 characters.
            // The slash is the escape character here, which is why the date format doubles it.
            std::ofstream src(tmp + ".src");
            src << "comment_char %\nescape_char /\nLC_CTYPE\ncopy \"en_US\"\nEND LC_CTYPE\nLC_TIME\n"
                   "abday \"\";\"<U05D1><U05F3>\";\"Tu<U0301>e\";\"We\";\"Th\";\"Fr\";\"Sa\"\n"
                   "day \"Sunday\";\"Monday\";\"Tuesday\";\"Wednesday\";\"Thursday\";\"Friday\";\"Saturday\"\n"
                   "abmon \"Jan\";\"Feb\";\"Mar\";\"Apr\";\"May\";\"Jun\";\"Jul\";\"Aug\";\"Sep\";\"Oct\";\"Nov\";\"Dec\"\n"
                   "mon \"January\";\"" << std::string("February") + "February" + "February" + "February" + "February" +
                       "February" + "February" + "F"
                << "\";\"<U05DE><U05E8><U05E5><U0301><U0308>\";\"\";\"May\";\"June\";\"July\";\"August\";"
                   "\"September\";\"October\";\"November\";\"December\"\n"
                   "d_t_fmt \"%a %d %b %Y %r %Z\"\nd_fmt \"%m//%d//%Y\"\nt_fmt \"%r\"\nam_pm \"AM\";\"PM\"\n"
                   "t_fmt_ampm \"%I:%M:%S %p\"\nweek 7;19971130;1\nfirst_weekday 1\nEND LC_TIME\n";
        }
        // localedef warns (exit 1) about the categories left out; the files count.
        (void)std::system(("localedef -i " + tmp + ".src -f UTF-8 " + tmp + " >/dev/null 2>&1").c_str());
        std::remove((tmp + ".src").c_str());
        if (stat((tmp + "/LC_TIME").c_str(), &st) != 0)
            return nullptr;
        // Renaming onto a filled folder fails, which means another process finished first. Its
        // result is then used and this copy removed.
        if (std::rename(tmp.c_str(), target.c_str()) != 0)
            (void)std::system(("rm -rf " + tmp).c_str());
    }
    // glibc never frees the folder list it splits from LOCPATH at each load:
    // the variable is set for this load only, and that one block not counted.
    const bool ownPath = std::getenv("LOCPATH") == nullptr;
    if (ownPath)
        setenv("LOCPATH", dir.c_str(), 1);
#if LUMBR_TEST_LSAN
    __lsan_disable();
#endif
    // Returns null when the locale cannot be loaded. Otherwise the caller owns the result and must
    // release it with freelocale, once no thread uses it any more.
    const locale_t loaded = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(0));
#if LUMBR_TEST_LSAN
    __lsan_enable();
#endif
    if (ownPath)
        unsetenv("LOCPATH");
    return loaded;
}

// Names of any length and script change nothing outside the caption and
// day-name rows of their own block, and the month list is as wide as the
// widest month name.
TEST_F(CalendarTest, AwkwardNamesStayInTheirRowsAndSizeTheMonthList)
{
    const locale_t awkward = AwkwardNamesLocale();
    if (awkward == static_cast<locale_t>(0))
        GTEST_SKIP() << "the test locale could not be built";
    ASSERT_TRUE(m_cal.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 760, 220), Parent(), kId));
    m_cal.m_bKeepLocale = TRUE; // names from this thread's locale
    const HWND h = m_cal.GetSafeHwnd();
    const auto repaint = [&] {
        m_cal.RecalcLayout(FALSE);
        m_cal.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    };
    // Switches this thread alone to a "C" locale for the reference picture, and keeps the former
    // setting for the end of the test.
    const locale_t previous = uselocale(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0)));
    repaint();
    const std::vector<DWORD> plain = WindowPixels(h);
    std::vector<CRect> blocks(static_cast<size_t>(m_cal.GetMonthCount()));
    for (size_t i = 0; i < blocks.size(); ++i)
        ASSERT_TRUE(m_cal.GetMonthRect(static_cast<int>(i), blocks[i]));
    ASSERT_GE(blocks.size(), 3u);
    ASSERT_EQ(m_cal.GetFirstMonth(), 2);

    // uselocale returns the "C" object it replaces, and that one is freed at once, since nothing
    // uses it any more.
    freelocale(uselocale(awkward));
    ASSERT_EQ(std::wstring(m_cal.GetMonthName(2)).size(), 57u);
    EXPECT_EQ(std::wstring(m_cal.GetMonthName(4)), L"");
    repaint();
    const std::vector<DWORD> odd = WindowPixels(h);
    ASSERT_EQ(odd.size(), plain.size());
    std::vector<CRect> rows;
    for (size_t i = 0; i < blocks.size(); ++i) {
        CRect rect;
        ASSERT_TRUE(m_cal.GetMonthRect(static_cast<int>(i), rect));
        EXPECT_EQ(rect, blocks[i]) << "names do not move the blocks";
        // From the block's top down to the top of the first day cell, the caption and day-name
        // rows together: the only area where the two pictures may differ.
        rows.emplace_back(rect.left, rect.top, rect.right, m_cal.GetDayRect(m_cal.GetMonthFirstDate(static_cast<int>(i))).top);
    }
    CRect client;
    m_cal.GetClientRect(client);
    int outside = 0, inside = 0;
    for (int y = 0; y < client.Height(); ++y)
        for (int x = 0; x < client.Width(); ++x) {
            if (odd[static_cast<size_t>(y * client.Width() + x)] == plain[static_cast<size_t>(y * client.Width() + x)])
                continue;
            bool bInRow = false;
            for (const CRect& row : rows)
                bInRow = bInRow || row.PtInRect(CPoint(x, y));
            (bInRow ? inside : outside) += 1;
        }
    // Without this check the next one would pass even if the names had not changed at all and both
    // pictures were equal.
    EXPECT_GT(inside, 0) << "the names changed";
    EXPECT_EQ(outside, 0) << "no name spills into the days or the neighbouring block";

    // The month list of February: as wide as its 57 characters.
    CVizoMonthPickerWnd* pPicker = PressCaption(m_cal, 0);
    ASSERT_NE(pPicker, nullptr);
    CClientDC dc(&m_cal);
    // Measures in the calendar's own font, and the former font is selected back before the device
    // context goes away.
    CFont* pOld = m_cal.SelectFont(&dc, FALSE);
    const int nWidest = dc.GetTextExtent(m_cal.GetMonthName(2)).cx;
    dc.SelectObject(pOld);
    CRect rectList;
    pPicker->GetClientRect(rectList);
    EXPECT_GE(rectList.Width(), nWidest);
    pPicker->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    // PressCaption left the button down and Escape does not release it, so it is let go here to
    // leave no pressed button behind.
    PlatformTestMouseButton(BackendButton::Left, false, 0, 0);
    PlatformPumpMessages();
    // The thread must leave the awkward locale before that is freed, as freeing a locale in use is
    // undefined. A null former value is replaced by the global locale, because uselocale given
    // null only asks and does not switch.
    uselocale(previous == static_cast<locale_t>(0) ? LC_GLOBAL_LOCALE : previous);
    freelocale(awkward);
}

} // namespace
