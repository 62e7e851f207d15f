// The month calendar rendered headless against reference PNGs in golden/:
// the date-time control's drop-down (with its shadow and Today button) in
// the default, Office XP and Office 2016 looks at 96 and 144 DPI and right
// to left; a child of several months with week numbers, a selection, marks
// and a drag under way; the month list open over a caption. The clock and
// the locale are pinned, so today and the names never move.
// LUMBR_REBASELINE=1 (tests/toolkit/controls/rebaseline-calendar.sh)
// rewrites them on purpose; look at every changed image before committing.
#include "../../support/PinnedClock.h"
#include "Office2013Fixture.h"
#include "../../support/PngFiles.h"
#include "../../support/ScreenPixels.h"

#include "VizoCalendar.h"
#include "VizoDateTimeCtrl.h"
#include "VizoGlobalUtils.h"
#include "VizoMonthPickerWnd.h"
#include "VizoShadowWnd.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerXP.h"

#include "BackBuffer.h"
#include "ControlDefs.h"
#include "SystemTime.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace calendargolden_test {

// Room for text antialiasing and blends, none for a moved piece.
constexpr int kTolerance = 12;

enum class Look { Default, OfficeXP, Office2016 };

struct PopupCase {
    const char* name;
    Look look;
    UINT dpi;
    bool rtl;
};

const PopupCase kPopups[] = {
    {"calendar_popup_default", Look::Default, 96, false},
    {"calendar_popup_default_144dpi", Look::Default, 144, false},
    {"calendar_popup_officexp", Look::OfficeXP, 96, false},
    {"calendar_popup_officexp_144dpi", Look::OfficeXP, 144, false},
    {"calendar_popup_office2016", Look::Office2016, 96, false},
    {"calendar_popup_office2016_144dpi", Look::Office2016, 144, false},
    {"calendar_popup_rtl", Look::Default, 96, true},
};

COleDateTime D(int y, int m, int d)
{
    return COleDateTime(y, m, d, 0, 0, 0);
}

class CalendarGolden : public OfficeThemeTest {
protected:
    void SetUp() override
    {
        OfficeThemeTest::SetUp();
        ASSERT_TRUE(PlatformRegisterStandardControls());
        PlatformAdvanceClock(10000);
        PlatformTestMouseMove(1900, 1070);
        PinWallClockAt(2025, 2, 10, 12);
        PlatformSetUserLocaleName("en_US.UTF-8");
    }
    void TearDown() override
    {
        if (::GetCapture())
            ::ReleaseCapture();
        if (m_parent.GetSafeHwnd())
            m_parent.DestroyWindow();
        Pump();
        PlatformPinWallClock(nullptr);
        PlatformSetUserLocaleName("");
        OfficeThemeTest::TearDown();
    }
    void UseLook(Look look)
    {
        switch (look) {
        case Look::Default: CVizoVisualManager::SetActiveClass(nullptr); break;
        case Look::OfficeXP: CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP)); break;
        case Look::Office2016: Look2016(CVizoVisualManager2016::Office2016_Blue); break;
        }
    }
    void CreateParent(int cx, int cy)
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                                      L"parent", WS_POPUP | WS_VISIBLE, 40, 40, cx, cy, nullptr, nullptr));
        Pump();
    }
    static void Pump()
    {
        MSG m;
        for (int guard = 0; guard < 100000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard)
            if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
                ::TranslateMessage(&m);
                ::DispatchMessageW(&m);
            }
    }
    static CPoint ToScreen(CWnd& wnd, CPoint pt)
    {
        wnd.ClientToScreen(&pt);
        return pt;
    }
    static void RedrawAll(HWND h)
    {
        ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    static void Compare(const std::string& name, const CRect& rect)
    {
        const std::vector<std::uint32_t> pixels = ComposedScreenPixels(rect);
        MatchOrRebaseline(LUMBR_TEST_DIR, name, rect.Width(), rect.Height(), pixels, kTolerance,
                          " (rebaseline-calendar.sh rewrites the references on purpose)");
    }

    CWnd m_parent;
};

class CalendarPopupGolden : public CalendarGolden, public ::testing::WithParamInterface<PopupCase> {};

// The drop-down of a date-time control: right-aligned under it, its shadow
// down and to the right (left when right to left), today framed, the
// chosen day selected, the Today button below.
TEST_P(CalendarPopupGolden, TheDropDownMatchesItsReference)
{
    const PopupCase& c = GetParam();
    if (c.dpi != 96)
        UseDpi(c.dpi);
    UseLook(c.look);
    // Behind the whole popup, so its shadow falls on the parent.
    CreateParent(c.dpi == 96 ? 420 : 600, c.dpi == 96 ? 240 : 340);
    CVizoDateTimeCtrl dt;
    dt.SetState(CVizoDateTimeCtrl::DTM_DATE | CVizoDateTimeCtrl::DTM_DROPCALENDAR | CVizoDateTimeCtrl::DTM_CHECKED, 0x1FF);
    const int cx = c.dpi == 96 ? 130 : 195, cy = c.dpi == 96 ? 22 : 33;
    ASSERT_TRUE(dt.Create(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(CPoint(c.rtl ? 200 : 260, 10), CSize(cx, cy)),
                          &m_parent, 105));
    if (c.rtl)
        dt.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    dt.SetVisualManagerStyle(c.look != Look::Default);
    dt.SetDate(D(2025, 2, 14).m_dt);
    const CPoint pt = ToScreen(dt, dt.GetDropButtonRect().CenterPoint());
    PlatformAdvanceClock(2000);
    PlatformTestClick(pt.x, pt.y);
    Pump();
    CVizoCalendar* pCalendar = dt.GetCalendar();
    ASSERT_NE(pCalendar, nullptr);
    EXPECT_EQ((pCalendar->GetExStyle() & WS_EX_LAYOUTRTL) != 0, c.rtl);
    CVizoShadowWnd* pShadow = pCalendar->GetShadow();
    ASSERT_NE(pShadow, nullptr) << "the popup casts a shadow";
    EXPECT_EQ(pShadow->GetDepth(), CVizoGlobalUtils::ScaleByDPI(5));
    ASSERT_TRUE(::IsWindow(pCalendar->GetTodayButton().GetSafeHwnd()));
    EXPECT_EQ(pCalendar->GetTodayButton().GetDlgCtrlID(), static_cast<int>(CVizoCalendar::kTodayButtonID));
    EXPECT_TRUE(pCalendar->GetTodayButton().IsWindowVisible());
    RedrawAll(m_parent.GetSafeHwnd());
    RedrawAll(pCalendar->GetSafeHwnd());

    CRect rectParent, rectCal, rectShadow, rect;
    m_parent.GetWindowRect(rectParent);
    pCalendar->GetWindowRect(rectCal);
    pShadow->GetWindowRect(rectShadow);
    rect.UnionRect(rectParent, rectCal);
    rect.UnionRect(rect, rectShadow);
    Compare(c.name, rect);

    const HWND hShadow = pShadow->GetSafeHwnd();
    dt.DestroyWindow();
    Pump();
    EXPECT_FALSE(::IsWindow(hShadow)) << "the shadow goes with the popup";
}

INSTANTIATE_TEST_SUITE_P(Looks, CalendarPopupGolden, ::testing::ValuesIn(kPopups),
                         [](const ::testing::TestParamInfo<PopupCase>& info) { return std::string(info.param.name); });

// Four months with week numbers, a multiple selection over two of them,
// bold marks (a neighbouring month's copy of a marked day stays plain), a
// coloured day and a range dragged out but not yet released; then the
// month list held open over the second caption.
TEST_F(CalendarGolden, AChildOfSeveralMonthsAndItsMonthList)
{
    UseLook(Look::Office2016);
    CreateParent(560, 460);
    CVizoCalendar cal;
    ASSERT_TRUE(cal.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 550, 450), &m_parent, 300));
    cal.EnableWeekNumbers(TRUE);
    cal.SetFirstDayOfWeek(1);
    cal.SetMultipleSelection(TRUE);
    cal.EnsureVisible(D(2025, 1, 1), FALSE);
    ASSERT_TRUE(cal.SelectRange(D(2025, 1, 28), D(2025, 2, 4), FALSE, FALSE));
    CArray<DATE, DATE> marks;
    for (const COleDateTime& d : {D(2025, 1, 15), D(2025, 2, 1), D(2025, 2, 20), D(2025, 3, 3)})
        marks.Add(d.m_dt);
    cal.SetMarkedDates(marks, FALSE);
    cal.SetDateColor(D(2025, 3, 14), RGB(200, 60, 60));
    cal.RecalcLayout(TRUE);
    ASSERT_GE(cal.GetMonthCount(), 4);

    // Ctrl-drag from 10 to 19 March: the preview shows, nothing is taken yet.
    const CPoint from = ToScreen(cal, cal.GetDayRect(D(2025, 3, 10)).CenterPoint());
    const CPoint to = ToScreen(cal, cal.GetDayRect(D(2025, 3, 19)).CenterPoint());
    PlatformAdvanceClock(2000);
    PlatformTestKey(VK_CONTROL, true);
    PlatformTestMouseMove(from.x, from.y);
    PlatformTestMouseButton(BackendButton::Left, true, from.x, from.y);
    Pump();
    PlatformTestMouseMove(to.x, to.y);
    Pump();
    EXPECT_FALSE(cal.IsDateSelected(D(2025, 3, 15)));
    RedrawAll(m_parent.GetSafeHwnd());
    CRect rect;
    m_parent.GetWindowRect(rect);
    Compare("calendar_child_weeks_selection_drag", rect);
    PlatformTestMouseButton(BackendButton::Left, false, to.x, to.y);
    PlatformTestKey(VK_CONTROL, false);
    Pump();
    EXPECT_TRUE(cal.IsDateSelected(D(2025, 3, 15)));

    // Held on February's caption: seven months, February highlighted.
    CRect rectCaption;
    int nBlock = -1;
    for (int y = 0; y < 440 && nBlock != 1; ++y)
        for (int x = 0; x < 540 && nBlock != 1; x += 4)
            nBlock = cal.HitTestMonthCaption(CPoint(x, y), rectCaption);
    ASSERT_EQ(nBlock, 1);
    const CPoint caption = ToScreen(cal, rectCaption.CenterPoint());
    PlatformAdvanceClock(2000);
    PlatformTestMouseMove(caption.x, caption.y);
    PlatformTestMouseButton(BackendButton::Left, true, caption.x, caption.y);
    Pump();
    auto* pPicker = DYNAMIC_DOWNCAST(CMiniFrameWnd, CWnd::FromHandlePermanent(::GetCapture()));
    ASSERT_NE(pPicker, nullptr) << "the month list holds the mouse";
    auto* pList = static_cast<CVizoMonthPickerWnd*>(pPicker);
    ASSERT_NE(pList->GetShadow(), nullptr);
    RedrawAll(m_parent.GetSafeHwnd());
    RedrawAll(pList->GetSafeHwnd());
    CRect rectList, rectShadow;
    pList->GetWindowRect(rectList);
    pList->GetShadow()->GetWindowRect(rectShadow);
    rect.UnionRect(rectList, rectShadow);
    rect.InflateRect(40, 40);
    Compare("calendar_month_list", rect);
    const HWND hShadow = pList->GetShadow()->GetSafeHwnd();
    PlatformTestKey(VK_ESCAPE, true);
    PlatformTestKey(VK_ESCAPE, false);
    Pump();
    PlatformTestMouseButton(BackendButton::Left, false, caption.x, caption.y);
    Pump();
    EXPECT_FALSE(::IsWindow(hShadow)) << "the shadow goes with the list";
    cal.DestroyWindow();
}

// The month list opened from the drop-down casts its shadow on the drop-down
// (both stay above everything else), not under it.
TEST_F(CalendarGolden, TheMonthListsShadowFallsOnTheDropDown)
{
    CreateParent(420, 240);
    CVizoDateTimeCtrl dt;
    dt.SetState(CVizoDateTimeCtrl::DTM_DATE | CVizoDateTimeCtrl::DTM_DROPCALENDAR | CVizoDateTimeCtrl::DTM_CHECKED, 0x1FF);
    ASSERT_TRUE(dt.Create(L"", WS_CHILD | WS_VISIBLE, CRect(CPoint(260, 10), CSize(130, 22)), &m_parent, 105));
    dt.SetDate(D(2025, 2, 14).m_dt);
    const CPoint pt = ToScreen(dt, dt.GetDropButtonRect().CenterPoint());
    PlatformAdvanceClock(2000);
    PlatformTestClick(pt.x, pt.y);
    Pump();
    CVizoCalendar* pCalendar = dt.GetCalendar();
    ASSERT_NE(pCalendar, nullptr);
    RedrawAll(pCalendar->GetSafeHwnd());
    CRect rectCal;
    pCalendar->GetWindowRect(rectCal);
    const std::vector<std::uint32_t> before = ComposedScreenPixels(rectCal);

    CRect rectMonth, rectCaption;
    ASSERT_TRUE(pCalendar->GetMonthRect(0, rectMonth));
    CPoint caption(rectMonth.CenterPoint().x, rectMonth.top + 4);
    ASSERT_EQ(pCalendar->HitTestMonthCaption(caption, rectCaption), 0);
    caption = ToScreen(*pCalendar, caption);
    PlatformAdvanceClock(2000);
    PlatformTestMouseMove(caption.x, caption.y);
    PlatformTestMouseButton(BackendButton::Left, true, caption.x, caption.y);
    Pump();
    auto* pList = dynamic_cast<CVizoMonthPickerWnd*>(CWnd::FromHandlePermanent(pCalendar->GetMonthPicker()));
    ASSERT_NE(pList, nullptr);
    ASSERT_NE(pList->GetShadow(), nullptr);
    RedrawAll(pList->GetSafeHwnd());
    const std::vector<std::uint32_t> after = ComposedScreenPixels(rectCal);
    CRect rectList;
    pList->GetWindowRect(rectList);
    // A strip along the list's right edge, low enough to lie on the drop-down.
    const CRect strip(rectList.right + 1, rectList.bottom - 30, rectList.right + 4, rectList.bottom - 5);
    ASSERT_TRUE(rectCal.PtInRect(strip.TopLeft()) && rectCal.PtInRect(CPoint(strip.right - 1, strip.bottom - 1)));
    const auto brightness = [&](const std::vector<std::uint32_t>& pixels) {
        long sum = 0;
        for (int y = strip.top; y < strip.bottom; ++y)
            for (int x = strip.left; x < strip.right; ++x) {
                const std::uint32_t p = pixels[static_cast<size_t>((y - rectCal.top) * rectCal.Width() + (x - rectCal.left))];
                sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
            }
        return sum;
    };
    EXPECT_LT(brightness(after), brightness(before) * 95 / 100) << "the list's shadow darkens the drop-down beside it";

    PlatformTestKey(VK_ESCAPE, true);
    PlatformTestKey(VK_ESCAPE, false);
    Pump();
    PlatformTestMouseButton(BackendButton::Left, false, caption.x, caption.y);
    Pump();
    dt.DestroyWindow();
    Pump();
}

} // namespace calendargolden_test
