// The date-time control and its drop-down calendar under injected input:
// layout, parts by locale, typing, stepping, the check box, the calendar,
// and what it paints.
#include "gallery/RangeControlsFixture.h"

#include "../../platform/base/BuiltLocale.h"

#include "LocaleFormat.h"
#include "WindowPixels.h"
#include "VizoCalendar.h"
#include "VizoColorSets.h"
#include "VizoDateTimeCtrl.h"
#include "VizoVisualManagerXP.h"
#include "SystemTime.h"
#include "WinKeys.h"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <string>
#include <vector>

namespace {

using DT = CVizoDateTimeCtrl;
// The full option mask. Create passes it as the second argument of SetState, and the tests form
// their own option sets by removing flags from it, as in kAll & ~DT::DTM_SECONDS.
constexpr UINT kAll = 0x1FF;

// Records the process locale while the control paints.
class CLocaleProbeManager : public CVizoVisualManager {
    // The dynamic-creation macros give the class a runtime class, which is how SetActiveClass
    // takes a look. The test passes RUNTIME_CLASS and holds no pointer to the manager, so the
    // results have to be kept in statics.
    DECLARE_DYNCREATE(CLocaleProbeManager)
public:
    // The function-local static outlives any manager object and keeps its value from one paint to
    // the next. A test must clear it before the paint it wants to judge.
    static std::string& Seen()
    {
        static std::string s;
        return s;
    }
    void OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted,
                                  CVizoDateTimeCtrl* pCtrl) override
    {
        // Passing nullptr to setlocale only queries the name. The result is copied into a string
        // because the C library may overwrite its buffer on a later call.
        Seen() = std::setlocale(LC_ALL, nullptr);
        // The base class still does the drawing, so the probe leaves the control's look unchanged.
        CVizoVisualManager::OnDrawDateTimeDropButton(pDC, rect, bDisabled, bPressed, bHighlighted, pCtrl);
    }
};
IMPLEMENT_DYNCREATE(CLocaleProbeManager, CVizoVisualManager)

// Records each drawing of the drop button: pressed or not.
class CDropButtonProbeManager : public CVizoVisualManager {
    DECLARE_DYNCREATE(CDropButtonProbeManager)
public:
    // One entry per drawing, in paint order: the size tells how often the button was painted and
    // back() tells its latest state. It grows until a test clears it.
    static std::vector<bool>& Drawn()
    {
        static std::vector<bool> v;
        return v;
    }
    void OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted,
                                  CVizoDateTimeCtrl* pCtrl) override
    {
        // BOOL is an int, so the comparison with FALSE turns any non-zero value into true before
        // it is stored.
        Drawn().push_back(bPressed != FALSE);
        CVizoVisualManager::OnDrawDateTimeDropButton(pDC, rect, bDisabled, bPressed, bHighlighted, pCtrl);
    }
};
IMPLEMENT_DYNCREATE(CDropButtonProbeManager, CVizoVisualManager)

class DateTimeTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        // Pins the user locale, so that the part order, the 12-hour clock and the month names
        // expected below don't depend on the machine. The German test replaces it with its own.
        PlatformSetUserLocaleName("en_US.UTF-8");
    }
    void TearDown() override
    {
        RangeControlsTest::TearDown();
        PlatformSetUserLocaleName("");
    }
    // Puts a control in the state the tests start from: options set before the window exists,
    // DTM_CHECKED added so that the date counts, the value loaded and the focus taken. The last
    // control created therefore receives the keys, which matters when a test makes two. Tests that
    // set members such as m_nDateOrder do it before this call.
    void Create(DT& dt, UINT state, const COleDateTime& value, int x = 10, int y = 10)
    {
        dt.SetState(state | DT::DTM_CHECKED, kAll);
        ASSERT_TRUE(dt.Create(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(x, y, x + 240, y + 30), Parent(), 200));
        dt.SetDate(value.m_dt);
        dt.SetFocus();
        PlatformPumpMessages();
        // Creation, SetDate and the focus change may have left notifications behind. Dropping them
        // lets Changes count from zero.
        Notes().clear();
    }
    // Moves the selection with the Right key until the wanted kind of part is current. The loop is
    // bounded by kMaxParts, so a kind that the control doesn't show ends in the failed assertion
    // instead of an endless loop.
    static void SelectKind(DT& dt, int kind)
    {
        for (int i = 0; i < DT::kMaxParts && dt.GetCurrentPartKind() != kind; ++i)
            Key(VK_RIGHT);
        ASSERT_EQ(dt.GetCurrentPartKind(), kind);
    }
    // Sends each byte as a virtual-key code, not as a character. Digits and capital letters have
    // the same value in both, so the strings must use capitals: a small "s" is 0x73, which is F4.
    static void Keys(const char* keys)
    {
        for (const char* p = keys; *p; ++p)
            Key(static_cast<UINT>(*p));
    }
    // A change reaches the parent as BN_CLICKED, so this is the number of changes reported by this
    // control since Notes was last cleared.
    int Changes(const DT& dt) const { return CountCode(dt.GetSafeHwnd(), BN_CLICKED); }
    // Dates are compared as text down to the second. That avoids comparing the fractions of a
    // floating-point day and makes a failure readable.
    static std::string Str(const COleDateTime& d)
    {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.GetYear(), d.GetMonth(), d.GetDay(), d.GetHour(),
                      d.GetMinute(), d.GetSecond());
        return buf;
    }
};

TEST_F(DateTimeTest, AutoSizeFollowsTheFontHeight)
{
    // A font whose cell is 13 pixels high.
    HFONT hFont = nullptr;
    // A negative lfHeight asks for a character height, not a cell height, and the cell that
    // results depends on the font. So each size from 8 to 20 is created and measured, and the
    // first with tmHeight 13 is kept; the others are deleted at once.
    for (int h = -8; h >= -20 && !hFont; --h) {
        LOGFONTW lf{};
        lf.lfHeight = h;
        std::wcscpy(lf.lfFaceName, L"Liberation Sans");
        HFONT f = ::CreateFontIndirectW(&lf);
        HDC dc = ::GetDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, f);
        TEXTMETRICW tm{};
        ::GetTextMetricsW(dc, &tm);
        ::SelectObject(dc, old);
        ::ReleaseDC(nullptr, dc);
        if (tm.tmHeight == 13)
            hFont = f;
        else
            ::DeleteObject(f);
    }
    ASSERT_TRUE(hFont) << "no font 13 pixels high";
    DT dt;
    Create(dt, DT::DTM_DATE | DT::DTM_SPIN | DT::DTM_DROPCALENDAR | DT::DTM_CHECKBOX, COleDateTime(2020, 1, 15, 0, 0, 0));
    dt.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), 0);
    dt.SetAutoSize(TRUE);
    // GetWindowRect gives screen coordinates. That is enough for the sizes, but the spin's
    // rectangle has to be brought into client coordinates before it is compared with the button's.
    CRect rectWindow, rectSpin;
    dt.GetWindowRect(rectWindow);
    dt.GetSpin().GetWindowRect(rectSpin);
    EXPECT_EQ(rectWindow.Height(), 21);
    EXPECT_EQ(rectSpin.Width(), 15);
    EXPECT_EQ(dt.GetDropButtonRect().Width(), 16);
    // The drop button sits left of the spin, the text left of the button.
    dt.ScreenToClient(rectSpin);
    EXPECT_LE(dt.GetDropButtonRect().right, rectSpin.left);
    EXPECT_LE(dt.GetTextRect().right, dt.GetDropButtonRect().left);
    // The window goes before the font: WM_SETFONT doesn't hand over ownership, so the test deletes
    // the font itself once no control uses it.
    dt.DestroyWindow();
    ::DeleteObject(hFont);
}

TEST_F(DateTimeTest, PartsFollowTheLocaleAndOptions)
{
    // The kinds read against the texts: 1 is the check box, 2 the day, 3 the month, 4 the year, 5
    // the hour, 6 the minute, 7 AM/PM and 8 the seconds. Order -1 leaves the sequence to the
    // locale, 1 puts the day first and 2 the year first. The last case asks for a check box but is
    // read-only, and no part of kind 1 is expected.
    struct Case {
        int order;
        UINT state;
        BOOL readOnly;
        std::vector<int> kinds;
        const wchar_t* text;
    } cases[] = {
        // en-US: month-day-year, 12-hour clock with AM/PM, abbreviated month
        {-1, kAll & ~DT::DTM_SECONDS & ~DT::DTM_TIME24H, FALSE, {1, 3, 2, 4, 5, 6, 7}, L"Mar/05/2024 02:07 PM"},
        {1, kAll & ~DT::DTM_SECONDS & ~DT::DTM_TIME24H, FALSE, {1, 2, 3, 4, 5, 6, 7}, L"05/Mar/2024 02:07 PM"},
        {2, (kAll & ~DT::DTM_TIME24HBYLOCALE), FALSE, {1, 4, 3, 2, 5, 6, 8}, L"2024/Mar/05 14:07:09"},
        {-1, DT::DTM_DATE | DT::DTM_CHECKBOX, TRUE, {3, 2, 4}, L"Mar/05/2024"},
    };
    for (const Case& c : cases) {
        DT dt;
        dt.m_nDateOrder = c.order;
        dt.m_bReadOnly = c.readOnly;
        Create(dt, c.state, COleDateTime(2024, 3, 5, 14, 7, 9));
        std::vector<int> kinds;
        for (int i = 0; i < dt.GetPartCount(); ++i)
            kinds.push_back(dt.GetPartKind(i));
        EXPECT_EQ(kinds, c.kinds) << c.order;
        EXPECT_EQ(std::wstring(dt.GetText().GetString()), c.text);
        wchar_t buf[64];
        EXPECT_EQ(dt.SendMessage(WM_GETTEXT, 64, reinterpret_cast<LPARAM>(buf)), static_cast<LRESULT>(std::wcslen(c.text)));
        // A buffer of 4 characters holds 3 and the terminator, and the return value counts the
        // characters copied without the terminator.
        EXPECT_EQ(dt.SendMessage(WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buf)), 3);
        dt.DestroyWindow();
    }
}

TEST_F(DateTimeTest, TypingDigitsAndLetters)
{
    // No check box here, so the date parts are the only ones the Right key has to pass.
    const UINT kDate = DT::DTM_DATE | DT::DTM_SPIN | DT::DTM_DROPCALENDAR;
    const UINT kTime12 = DT::DTM_TIME | DT::DTM_TIME24HBYLOCALE; // en-US: 12-hour clock
    // Typing is judged by the value and by where the selection ends. "311224" fills day 31, month
    // 12 and year 2024 because each complete part passes the selection on; starting in January
    // lets 31 stand before the month is typed. In February 2023, "31" first gives day 3, then the
    // 1 would make 31 and is refused, so 3 stays and the day remains selected.
    struct Case {
        const char* what;
        UINT state;
        int monthFormat;
        COleDateTime start;
        int kind;
        const char* keys;
        COleDateTime expect;
        // Tells whether the typed part was taken as complete. A month of 2 moves on at once, as no
        // two-digit month starts with 2, while an hour of 7 keeps the selection on the hour.
        int kindAfter;
    } cases[] = {
        {"day-month-year from the day", kDate, 2, {2020, 1, 15, 0, 0, 0}, DT::PartDay, "311224", {2024, 12, 31, 0, 0, 0}, DT::PartYear},
        {"two digits after the window", kDate, 2, {2020, 1, 15, 0, 0, 0}, DT::PartYear, "95", {1995, 1, 15, 0, 0, 0}, DT::PartYear},
        {"two digits inside the window", kDate, 2, {2020, 1, 15, 0, 0, 0}, DT::PartYear, "45", {2045, 1, 15, 0, 0, 0}, DT::PartYear},
        {"a month above 1 is complete", kDate, 2, {2020, 1, 15, 0, 0, 0}, DT::PartMonth, "2", {2020, 2, 15, 0, 0, 0}, DT::PartYear},
        {"1 then 1 is November", kDate, 2, {2020, 1, 15, 0, 0, 0}, DT::PartMonth, "11", {2020, 11, 15, 0, 0, 0}, DT::PartYear},
        {"an impossible day is refused", kDate, 2, {2023, 2, 10, 0, 0, 0}, DT::PartDay, "31", {2023, 2, 3, 0, 0, 0}, DT::PartDay},
        {"12 in the PM half is noon", kTime12, 2, {2020, 1, 15, 15, 20, 0}, DT::PartHour, "12", {2020, 1, 15, 12, 20, 0}, DT::PartMinute},
        {"12 in the AM half is midnight", kTime12, 2, {2020, 1, 15, 3, 20, 0}, DT::PartHour, "12", {2020, 1, 15, 0, 20, 0}, DT::PartMinute},
        {"11 in the PM half", kTime12, 2, {2020, 1, 15, 15, 20, 0}, DT::PartHour, "11", {2020, 1, 15, 23, 20, 0}, DT::PartMinute},
        {"a digit above 1 in the AM half", kTime12, 2, {2020, 1, 15, 3, 20, 0}, DT::PartHour, "7", {2020, 1, 15, 7, 20, 0}, DT::PartHour},
        {"P moves to the PM half", kTime12, 2, {2020, 1, 15, 3, 20, 0}, DT::PartAmPm, "P", {2020, 1, 15, 15, 20, 0}, DT::PartAmPm},
        {"M cycles through the M months", kDate, 0, {2024, 3, 31, 0, 0, 0}, DT::PartMonth, "M", {2024, 5, 31, 0, 0, 0}, DT::PartMonth},
        {"M again wraps to March", kDate, 0, {2024, 3, 31, 0, 0, 0}, DT::PartMonth, "MM", {2024, 3, 31, 0, 0, 0}, DT::PartMonth},
        // The key codes of F4 and the pad's - and / read as "s", "m", "o".
        {"F4 and the pad's - and / are no letters", kDate, 0, {2024, 3, 31, 0, 0, 0}, DT::PartMonth, "\x73\x6D\x6F",
         {2024, 3, 31, 0, 0, 0}, DT::PartMonth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DT dt;
        dt.m_nDateOrder = 1;
        dt.m_monthFormat = c.monthFormat;
        Create(dt, c.state, c.start);
        SelectKind(dt, c.kind);
        Keys(c.keys);
        EXPECT_EQ(Str(dt.GetValue()), Str(c.expect));
        EXPECT_EQ(dt.GetCurrentPartKind(), c.kindAfter);
        // The case whose keys are no letters leaves the date as it was, so a notification is
        // required only where the value differs from the start.
        if (Str(c.expect) != Str(c.start)) {
            EXPECT_GT(Changes(dt), 0);
        }
        // Six digits fill three parts exactly, so no half-typed number may be left to join the
        // next digit.
        if (std::strcmp(c.what, "day-month-year from the day") == 0) {
            EXPECT_FALSE(dt.IsDigitPending());
        }
        dt.DestroyWindow();
    }
    // 12-hour, 15:20, typing 1, 2: shown as 12:20 PM.
    DT dt;
    Create(dt, kTime12, COleDateTime(2020, 1, 15, 15, 20, 0));
    // No part is selected first: with only the time shown, typing starts in the hour.
    Keys("12");
    EXPECT_EQ(std::wstring(dt.GetText().GetString()), L"12:20 PM");
    dt.DestroyWindow();
}

TEST_F(DateTimeTest, SteppingKeepsDatesValidAndInRange)
{
    // Steps change one part and wrap inside it: minute 59 goes to 0 and the hour stays 23, and day
    // 1 goes down to 31 in the same January. A month step shortens the day to fit but remembers
    // it: 31 January gives 29 February after one step and 31 March after two, not 29 March. Years
    // stop at 100 and 9998 instead of wrapping.
    struct Case {
        COleDateTime start;
        int kind;
        UINT key;
        int times;
        COleDateTime expect;
    } cases[] = {
        {{2024, 1, 31, 10, 0, 0}, DT::PartMonth, VK_UP, 1, {2024, 2, 29, 10, 0, 0}},
        {{2024, 1, 31, 10, 0, 0}, DT::PartMonth, VK_UP, 2, {2024, 3, 31, 10, 0, 0}},
        {{2023, 1, 31, 10, 0, 0}, DT::PartMonth, VK_UP, 1, {2023, 2, 28, 10, 0, 0}},
        {{2024, 1, 1, 10, 0, 0}, DT::PartDay, VK_DOWN, 1, {2024, 1, 31, 10, 0, 0}},
        {{9998, 6, 1, 10, 0, 0}, DT::PartYear, VK_UP, 1, {9998, 6, 1, 10, 0, 0}},
        {{100, 6, 1, 10, 0, 0}, DT::PartYear, VK_DOWN, 1, {100, 6, 1, 10, 0, 0}},
        {{2024, 2, 10, 10, 0, 0}, DT::PartDay, VK_END, 1, {2024, 2, 29, 10, 0, 0}},
        {{2024, 2, 10, 10, 0, 0}, DT::PartYear, VK_HOME, 1, {2024, 2, 10, 10, 0, 0}},
        {{2024, 2, 10, 23, 59, 0}, DT::PartMinute, VK_UP, 1, {2024, 2, 10, 23, 0, 0}},
        {{2024, 2, 10, 10, 0, 0}, DT::PartAmPm, VK_SPACE, 1, {2024, 2, 10, 22, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Str(c.start) + " kind " + std::to_string(c.kind));
        DT dt;
        dt.m_nDateOrder = 1;
        // Seconds, the check box and the 24-hour clock are left out, so that the AM/PM part exists
        // for the last case.
        Create(dt, kAll & ~DT::DTM_SECONDS & ~DT::DTM_CHECKBOX & ~DT::DTM_TIME24H, c.start);
        SelectKind(dt, c.kind);
        for (int i = 0; i < c.times; ++i)
            Key(c.key);
        EXPECT_EQ(Str(dt.GetValue()), Str(c.expect));
        dt.DestroyWindow();
    }
    // One wheel notch towards the user steps up; the spin's upper half too.
    DT dt;
    dt.m_nDateOrder = 1;
    Create(dt, DT::DTM_DATE | DT::DTM_SPIN, COleDateTime(2024, 2, 10, 0, 0, 0));
    dt.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(dt.GetValue().GetDay(), 11);
    CRect rectSpin;
    dt.GetSpin().GetWindowRect(rectSpin);
    // Two pixels inside the top edge falls on the upper half, and two inside the bottom edge on
    // the lower. The click takes screen coordinates, as GetWindowRect gives them.
    PlatformTestClick(rectSpin.CenterPoint().x, rectSpin.top + 2);
    PlatformPumpMessages();
    EXPECT_EQ(dt.GetValue().GetDay(), 12);
    PlatformTestClick(rectSpin.CenterPoint().x, rectSpin.bottom - 2);
    PlatformPumpMessages();
    EXPECT_EQ(dt.GetValue().GetDay(), 11);
    // One notification for each step: the wheel to 11, the upper half to 12, the lower half back
    // to 11.
    EXPECT_EQ(Changes(dt), 3);
    dt.DestroyWindow();
}

TEST_F(DateTimeTest, CheckBoxStandsForTheEmptyDate)
{
    DT dt;
    Create(dt, kAll & ~DT::DTM_SECONDS, COleDateTime(2024, 2, 10, 8, 30, 0));
    EXPECT_NE(dt.GetDate(), 0.0);
    // A date of 0.0 means "no date": it clears the check box and disables the spin with it.
    dt.SetDate(0.0);
    EXPECT_FALSE(dt.IsChecked());
    EXPECT_EQ(dt.GetDate(), 0.0);
    EXPECT_FALSE(dt.GetSpin().IsWindowEnabled());
    // Unchecked, the arrows change nothing.
    Key(VK_UP);
    EXPECT_EQ(dt.GetValue().m_dt, 0.0);
    // Checking it takes the current time and tells the parent.
    const CPoint pt = dt.GetCheckBoxRect().CenterPoint();
    Click(dt.GetSafeHwnd(), pt.x, pt.y);
    EXPECT_TRUE(dt.IsChecked());
    // Dates count days from 30 December 1899, so 40000 falls in July 2009. Any present-day clock
    // is beyond it, while the empty date is 0.
    EXPECT_GT(dt.GetDate(), 40000.0);
    EXPECT_TRUE(dt.GetSpin().IsWindowEnabled());
    // Just the click counts: neither SetDate from the program nor the arrow key without effect has
    // told the parent anything.
    EXPECT_EQ(Changes(dt), 1);
    dt.DestroyWindow();
}

TEST_F(DateTimeTest, DropDownCalendarPicksADay)
{
    DT dt;
    dt.m_nDateOrder = 1;
    Create(dt, DT::DTM_DATE | DT::DTM_DROPCALENDAR | DT::DTM_SPIN, COleDateTime(2024, 3, 5, 9, 15, 0));
    const CPoint ptDrop = dt.GetDropButtonRect().CenterPoint();

    // Open; a day picked closes it, keeps the time and notifies once.
    Click(dt.GetSafeHwnd(), ptDrop.x, ptDrop.y);
    // The popup belongs to the control and lasts as long as it is open. GetCalendar returns null
    // after closing, so the pointer must be fetched again for each opening.
    CVizoCalendar* pCal = dt.GetCalendar();
    ASSERT_TRUE(pCal && pCal->GetSafeHwnd());
    EXPECT_EQ(pCal->GetFirstMonth(), 3);
    EXPECT_EQ(pCal->GetFirstYear(), 2024);
    CRect rectCal, rectDt;
    pCal->GetWindowRect(rectCal);
    dt.GetWindowRect(rectDt);
    EXPECT_EQ(rectCal.right, rectDt.right) << "right-aligned under the control";
    EXPECT_EQ(rectCal.top, rectDt.bottom);
    const CPoint ptDay = pCal->GetDayRect(COleDateTime(2024, 3, 20, 0, 0, 0)).CenterPoint();
    Click(pCal->GetSafeHwnd(), ptDay.x, ptDay.y);
    EXPECT_EQ(dt.GetCalendar(), nullptr);
    // The calendar supplies the day alone; 09:15 comes from the value the control had before.
    EXPECT_EQ(Str(dt.GetValue()), "2024-03-20 09:15:00");
    EXPECT_EQ(Changes(dt), 1);

    // Escape and a click outside close it without a change; so does a second
    // click on the drop button.
    for (int way = 0; way < 3; ++way) {
        // Forgets the notifications of the round before, so that the zero below speaks for this
        // way of closing.
        Notes().clear();
        Click(dt.GetSafeHwnd(), ptDrop.x, ptDrop.y);
        ASSERT_TRUE(dt.GetCalendar()) << way;
        if (way == 0)
            Key(VK_ESCAPE);
        else if (way == 1)
            Click(m_parent, 390, 290);
        else
            Click(dt.GetSafeHwnd(), ptDrop.x, ptDrop.y);
        EXPECT_EQ(dt.GetCalendar(), nullptr) << way;
        EXPECT_EQ(Str(dt.GetValue()), "2024-03-20 09:15:00");
        EXPECT_EQ(Changes(dt), 0);
    }
    dt.DestroyWindow();
}

// A click whose release comes with the press paints the control once, as
// released; a press held shows the button pressed until the release.
TEST_F(DateTimeTest, DropButtonClickPaintsTheControlOnce)
{
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CDropButtonProbeManager));
    DT dt;
    dt.m_bVisualManagerStyle = TRUE; // the drop button drawn by the active manager
    Create(dt, DT::DTM_DATE | DT::DTM_DROPCALENDAR, COleDateTime(2024, 3, 5, 9, 15, 0));
    const CPoint ptDrop = dt.GetDropButtonRect().CenterPoint();
    std::vector<bool>& drawn = CDropButtonProbeManager::Drawn();
    // Hovering first gets the repaint for the hot state out of the way before the drawings are
    // cleared and counted.
    Move(dt.GetSafeHwnd(), ptDrop.x, ptDrop.y); // hot from here on

    drawn.clear();
    Click(dt.GetSafeHwnd(), ptDrop.x, ptDrop.y);
    ASSERT_TRUE(dt.GetCalendar());
    // One drawing in the released state. A separate paint for the press would add a true entry in
    // front of it.
    EXPECT_EQ(drawn, std::vector<bool>{false});
    Key(VK_ESCAPE);
    ASSERT_EQ(dt.GetCalendar(), nullptr);

    drawn.clear();
    // Moves the test clock on, so that the press below stands apart in time from the click above.
    PlatformAdvanceClock(2000);
    Down(dt.GetSafeHwnd(), ptDrop.x, ptDrop.y);
    ASSERT_TRUE(dt.GetCalendar());
    ASSERT_FALSE(drawn.empty());
    // Looks at the last drawing instead of the count, since a held press may repaint more than
    // once.
    EXPECT_TRUE(drawn.back()) << "held: pressed";
    Up(dt.GetSafeHwnd(), ptDrop.x, ptDrop.y);
    ASSERT_TRUE(dt.GetCalendar()) << "open after the release";
    EXPECT_FALSE(drawn.back()) << "released";
    Key(VK_ESCAPE);
    dt.DestroyWindow();
    CVizoVisualManager::SetActiveClass(nullptr);
}

// Enter takes the selected day, the wheel only turns months, a press and a
// release on different days keep the popup open, and Today closes with today.
TEST_F(DateTimeTest, DropDownKeysWheelDragAndToday)
{
    SYSTEMTIME now{};
    now.wYear = 2024;
    now.wMonth = 6;
    now.wDay = 14;
    now.wHour = 8;
    // Fixes what the control takes as today, so that the Today button has a known result.
    PlatformPinWallClock(&now);
    DT dt;
    dt.m_nDateOrder = 1;
    Create(dt, DT::DTM_DATE | DT::DTM_DROPCALENDAR, COleDateTime(2024, 3, 5, 9, 15, 0));
    const CPoint ptDrop = dt.GetDropButtonRect().CenterPoint();
    Click(dt.GetSafeHwnd(), ptDrop.x, ptDrop.y);
    CVizoCalendar* pCal = dt.GetCalendar();
    ASSERT_TRUE(pCal);
    pCal->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(pCal->GetFirstMonth(), 4);
    EXPECT_EQ(Str(dt.GetValue()), "2024-03-05 09:15:00") << "the wheel leaves the value";
    // Turns back to March, so that the days pressed below are in the month on view.
    pCal->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    const CPoint a = pCal->GetDayRect(COleDateTime(2024, 3, 7, 0, 0, 0)).CenterPoint();
    const CPoint b = pCal->GetDayRect(COleDateTime(2024, 3, 21, 0, 0, 0)).CenterPoint();
    Down(pCal->GetSafeHwnd(), a.x, a.y);
    Move(pCal->GetSafeHwnd(), b.x, b.y);
    Up(pCal->GetSafeHwnd(), b.x, b.y);
    // Comparing with the old pointer shows that it is the same popup, not one closed and opened
    // again. The selection has followed the pointer from the 7th to the 21st, though the control's
    // value has not been set yet.
    ASSERT_EQ(dt.GetCalendar(), pCal) << "still open";
    EXPECT_EQ(pCal->GetFirstSelectedDate(), COleDateTime(2024, 3, 21, 0, 0, 0));
    pCal->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(dt.GetCalendar(), nullptr);
    EXPECT_EQ(Str(dt.GetValue()), "2024-03-21 09:15:00");

    Click(dt.GetSafeHwnd(), ptDrop.x, ptDrop.y);
    pCal = dt.GetCalendar();
    ASSERT_TRUE(pCal);
    const CRect rectToday = pCal->GetTodayButtonRect();
    ASSERT_FALSE(rectToday.IsRectEmpty());
    Click(pCal->GetSafeHwnd(), rectToday.CenterPoint().x, rectToday.CenterPoint().y);
    EXPECT_EQ(dt.GetCalendar(), nullptr);
    // The day is the pinned 14 June, but the time is still the control's 09:15 and not the clock's
    // 08:00.
    EXPECT_EQ(Str(dt.GetValue()), "2024-06-14 09:15:00");
    PlatformPinWallClock(nullptr);
    dt.DestroyWindow();
}

TEST_F(DateTimeTest, CalendarRangeWithAPartner)
{
    DT from, to;
    from.m_nDateOrder = to.m_nDateOrder = 1;
    Create(from, DT::DTM_DATE | DT::DTM_DROPCALENDAR, COleDateTime(2024, 3, 5, 0, 0, 0));
    Create(to, DT::DTM_DATE | DT::DTM_DROPCALENDAR, COleDateTime(2024, 3, 9, 0, 0, 0), 10, 60);
    // Ties the two controls into one range: the calendar of "to" opens with the days from the
    // partner's date to its own selected.
    to.SetPartner(from.GetSafeHwnd(), TRUE);
    const CPoint ptDrop = to.GetDropButtonRect().CenterPoint();
    Click(to.GetSafeHwnd(), ptDrop.x, ptDrop.y);
    ASSERT_TRUE(to.GetCalendar());
    std::vector<COleDateTime> days;
    to.GetCalendar()->GetSelectedDates(days, TRUE);
    // Both ends count: 5, 6, 7, 8 and 9 March.
    ASSERT_EQ(days.size(), 5u);
    EXPECT_EQ(Str(days.front()), "2024-03-05 00:00:00");
    to.GetCalendar()->SelectRange(COleDateTime(2024, 3, 2, 0, 0, 0), COleDateTime(2024, 3, 12, 0, 0, 0), FALSE, FALSE);
    // Closing with a date stores both ends of the selection: the 12th goes into this control and
    // the 2nd, the first day selected, into the partner.
    to.CloseCalendar(COleDateTime(2024, 3, 12, 0, 0, 0));
    EXPECT_EQ(to.GetValue().GetDay(), 12);
    EXPECT_EQ(from.GetValue().GetDay(), 2);
    from.DestroyWindow();
    to.DestroyWindow();
}

// Each part is as wide as the text it shows: no blank wider than a
// letter gap opens beside a short month name.
TEST_F(DateTimeTest, PartsSitEvenlyWhateverTheirWidth)
{
    for (int month : {5, 6, 9}) {
        DT dt;
        dt.m_nDateOrder = 1;
        dt.m_monthFormat = 1; // full names: "May" and "September" differ most
        Create(dt, DT::DTM_DATE, COleDateTime(2020, month, 6, 0, 0, 0));
        Parent()->SetFocus(); // no part highlighted
        PlatformPumpMessages();
        dt.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        CBackBuffer img;
        ASSERT_TRUE(PlatformCaptureWindow(dt.GetSafeHwnd(), img));
        // Columns with ink, across the text's height.
        std::vector<bool> ink(static_cast<size_t>(img.Width()), false);
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x) {
                const DWORD p = img.Row(y)[x];
                // The three channels must add up to less than 288, an average below 0x60, so the
                // pale edges of smoothed letters don't count as ink.
                if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 0x60)
                    ink[static_cast<size_t>(x)] = true;
            }
        const auto first = std::find(ink.begin(), ink.end(), true);
        // base() of the reverse search is one past the last inked column, so [first, last) leaves
        // out the margins on both sides. With no ink at all, first is the end and last the
        // beginning, and the assertion below fails.
        const auto last = std::find(ink.rbegin(), ink.rend(), true).base();
        ASSERT_LT(first, last);
        int widestGap = 0, gap = 0;
        for (auto it = first; it != last; ++it) {
            // Counts blank columns in a row and starts again at ink: ink, blank, blank, ink gives
            // 0, 1, 2, 0, so the widest gap is 2.
            gap = *it ? 0 : gap + 1;
            widestGap = std::max(widestGap, gap);
        }
        EXPECT_LE(widestGap, 4) << "month " << month;
        dt.DestroyWindow();
    }
}

TEST_F(DateTimeTest, PaintsPartsHighlightAndUncheckedText)
{
    for (CRuntimeClass* pClass : {static_cast<CRuntimeClass*>(nullptr), RUNTIME_CLASS(CVizoVisualManagerXP)}) {
        CVizoVisualManager::SetActiveClass(pClass);
        DT dt, dtOff;
        dt.m_nDateOrder = dtOff.m_nDateOrder = 1;
        dt.m_bVisualManagerStyle = dtOff.m_bVisualManagerStyle = TRUE;
        // Created before dt, because Create takes the focus and the Right key below must reach dt.
        Create(dtOff, kAll & ~DT::DTM_SECONDS, COleDateTime(2024, 3, 5, 14, 7, 0), 10, 60);
        dtOff.SetUncheckedText(L"any date");
        dtOff.SetDate(0.0);
        Create(dt, kAll & ~DT::DTM_SECONDS, COleDateTime(2024, 3, 5, 14, 7, 0));
        Key(VK_RIGHT); // the month
        dt.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        dtOff.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

        // The selected part has a highlight box, the day none.
        VIZO_CALENDAR_COLORS colors;
        // The expected colour is asked from the active look, so the same check holds for both
        // managers.
        CVizoVisualManager::GetActive()->GetCalendarColors(nullptr, colors);
        const COLORREF clrSel = colors.clrSelected;
        // Part 0 is the check box, so with the day first 1 is the day and 2 the month.
        CRect rectMonth = dt.GetPartRect(2), rectDay = dt.GetPartRect(1);
        EXPECT_GT(CountColor(dt.GetSafeHwnd(), rectMonth, clrSel), 20);
        EXPECT_EQ(CountColor(dt.GetSafeHwnd(), rectDay, clrSel), 0);
        // Unchecked: the text stands in the middle of the parts' span, grey.
        const CRect rectSpan(dtOff.GetPartRect(1).left, 0, dtOff.GetPartRect(dtOff.GetPartCount() - 1).right, 30);
        // The span starts at part 1, leaving out the check box. Grey pixels are wanted in both
        // halves, so text pushed to one end would fail.
        const int mid = (rectSpan.left + rectSpan.right) / 2;
        // Equal channels below 200 pick out the grey text and skip both coloured pixels and a
        // light ground.
        const int left = CountPixels(dtOff.GetSafeHwnd(), CRect(rectSpan.left, 0, mid, 30),
                                     [](int r, int g, int b) { return r < 200 && r == g && g == b; });
        const int right = CountPixels(dtOff.GetSafeHwnd(), CRect(mid, 0, rectSpan.right, 30),
                                      [](int r, int g, int b) { return r < 200 && r == g && g == b; });
        EXPECT_GT(left, 10);
        EXPECT_GT(right, 10);

        // The drop-down open, for the gallery.
        const CPoint ptDrop = dt.GetDropButtonRect().CenterPoint();
        Click(dt.GetSafeHwnd(), ptDrop.x, ptDrop.y);
        ASSERT_TRUE(dt.GetCalendar());
        dt.GetCalendar()->UpdateWindow();
        // Pictures are written only when the variable names a directory; the checks above run
        // either way.
        if (const char* dir = std::getenv("LUMBR_GALLERY_OUT")) {
            CBackBuffer img;
            ASSERT_TRUE(PlatformCaptureScreen(img));
            PlatformWritePng(img, std::string(dir) + (pClass ? "/datetime-xp.png" : "/datetime-default.png"));
        }
        Key(VK_ESCAPE);
        dt.DestroyWindow();
        dtOff.DestroyWindow();
    }
}

TEST_F(DateTimeTest, NamesComeFromTheUserLocaleWithoutSwitchingTheProcess)
{
    // The locale has to be built on the machine first; where that fails the test is skipped, as
    // there would be no German names to compare.
    if (!BuildTestLocale("de_DE"))
        GTEST_SKIP() << "localedef cannot build de_DE here";
    PlatformSetUserLocaleName("de_DE.UTF-8");
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CLocaleProbeManager));
    // Copied now, since the pointer from setlocale may not survive later calls.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    DT dt;
    dt.m_bVisualManagerStyle = TRUE;
    Create(dt, kAll & ~DT::DTM_SECONDS, COleDateTime(2024, 3, 5, 14, 7, 0));
    // Cleared so that the name comes from the repaint below. If the drop button were not drawn,
    // the string would stay empty and the comparison would fail.
    CLocaleProbeManager::Seen().clear();
    dt.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(CLocaleProbeManager::Seen(), before);
    // The probe looked during the paint; this looks after it, so a switch that was never undone
    // would show here.
    EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), before);
    // German: day.month.year, 24 hours, month names of the locale.
    EXPECT_EQ(std::wstring(dt.GetText().GetString()), L"05.M\u00e4r.2024 14:07");
    dt.DestroyWindow();
}

} // namespace
