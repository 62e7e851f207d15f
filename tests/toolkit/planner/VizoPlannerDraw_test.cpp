// The planner's painting on the headless back end, on a fixed clock
// (Wednesday 10 March 2021, noon) and en_US: a day with overlapping
// appointments, the all-day band, a selected appointment, the current-time
// marker and band times, a work week, the day with its in-place editor open
// and the day with two appointments dragged over it, each against reference
// PNGs in the default, Office XP and Office 2016 looks (the band's times as
// clock pictures, images before a subject); then the rules the pictures rest
// on: working slots and the owner's answers, whole-day selections,
// the marker's hours, the order selected appointments are drawn in, the
// first text line under a part's top edge and the grips over a neighbour.
// LUMBR_REBASELINE=1 (rebaseline-planner.sh) rewrites the references on
// purpose; look at every changed image before committing.
#include "../../support/PinnedClock.h"
#include "../../support/PngFiles.h"
#include "../../support/ScreenPixels.h"
#include "../controls/gallery/RangeControlsFixture.h"
#include "PlannerPinnedFixture.h"
#include "PlannerTestSupport.h"

#include "OleDataObject.h"
#include "OleDataSource.h"
#include "SharedFile.h"
#include "VizoAppointmentDrawStructEx.h"
#include "VizoAppointmentEdit.h"
#include "VizoGlobalUtils.h"
#include "VizoPlannerBlock.h"
#include "VizoPlannerManagerCtrl.h"
#include "VizoPlannerView.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerVS2012.h"
#include "VizoVisualManagerXP.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Room for text antialiasing, none for a moved piece.
constexpr int kDrawTolerance = 12;

enum class DrawLook { Default, OfficeXP, Office2016 };

// Answers the slot-colour query as an owner would.
class CAnsweringPlanner : public CVizoPlannerManagerCtrl {
public:
    int QueryCustomColors(UINT_PTR, const COleDateTime&, const COleDateTime&, VIZO_PLANNER_CUSTOM_COLORS*) override
    {
        return m_nAnswer;
    }
    int m_nAnswer = 0;
};

class PlannerDrawTest : public PlannerPinnedTest {
protected:
    void TearDown() override
    {
        m_ctrl.reset();
        PlannerPinnedTest::TearDown();
    }
    static void UseLook(DrawLook look)
    {
        switch (look) {
        case DrawLook::Default: CVizoVisualManager::SetActiveClass(nullptr); break;
        case DrawLook::OfficeXP: CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP)); break;
        case DrawLook::Office2016:
            CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
            CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2016));
            break;
        }
    }
    CAnsweringPlanner& Make(int cx = 560, int cy = 640)
    {
        // Room for the whole control inside the parent.
        ::SetWindowPos(m_parent, nullptr, 0, 0, cx + 20, cy + 20, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_ctrl = std::make_unique<CAnsweringPlanner>();
        EXPECT_TRUE(m_ctrl->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), Parent(), 7));
        return *m_ctrl;
    }
    CVizoAppointment* Add(const COleDateTime& s, const COleDateTime& f, const wchar_t* text, COLORREF back,
                          COLORREF duration = 0xFF000000u, BOOL bAllDay = FALSE)
    {
        auto* p = new CVizoAppointment(s, f, text, back, 0xFF000000u, duration);
        if (bAllDay)
            p->SetAllDay(TRUE);
        EXPECT_TRUE(m_ctrl->AddAppointment(p, TRUE, FALSE));
        return p;
    }
    // Queries the control's dates and lays the current view out.
    void Sync()
    {
        m_ctrl->QueryAppointments();
        m_ctrl->AdjustLayout(FALSE);
    }
    CVizoAppointment* Find(const wchar_t* text) const
    {
        const auto& ar = m_ctrl->GetQueryedAppointments();
        for (INT_PTR i = 0; i < ar.GetSize(); i++)
            if (ar[i]->GetDescription() == text)
                return ar[i];
        return nullptr;
    }
    // The day the references share: overlaps, a band with an all-day and a
    // timed three-day appointment, one selected, duration colours.
    void FillDay(const std::function<void()>& extra = {})
    {
        Add(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 12), L"Design review", RGB(255, 236, 190), RGB(70, 130, 200))
            ->GetImages() = {2, 3};
        Add(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"Standup", RGB(210, 235, 210));
        Add(Dt(2021, 3, 10, 10, 15), Dt(2021, 3, 10, 11, 40), L"Call with the printers about the proofs",
            RGB(220, 220, 250), RGB(200, 60, 60));
        Add(Dt(2021, 3, 10, 13, 30), Dt(2021, 3, 10, 13, 30), L"Reminder", 0xFF000000u);
        Add(Dt(2021, 3, 10), Dt(2021, 3, 10), L"Holiday", RGB(250, 210, 210), RGB(200, 60, 60), TRUE);
        Add(Dt(2021, 3, 9, 22), Dt(2021, 3, 11, 8), L"Trip", RGB(200, 230, 250), RGB(70, 130, 200));
        if (extra)
            extra();
        Sync();
        if (CVizoAppointment* p = Find(L"Standup"))
            m_ctrl->SelectAppointment(p, TRUE, FALSE);
    }
    std::vector<std::uint32_t> Pixels()
    {
        m_ctrl->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        PlatformPumpMessages();
        CRect rect;
        m_ctrl->GetWindowRect(rect);
        m_rectScreen = rect;
        return ComposedScreenPixels(rect);
    }
    // Two neighbouring pixels, so that a checker's phase does not matter.
    std::uint64_t Pair(const std::vector<std::uint32_t>& px, CPoint pt) const
    {
        return (static_cast<std::uint64_t>(At(px, pt.x, pt.y)) << 32) | At(px, pt.x + 1, pt.y);
    }
    // One pixel of the control's client area.
    std::uint32_t At(const std::vector<std::uint32_t>& px, int x, int y) const
    {
        if (x < 0 || y < 0 || x >= m_rectScreen.Width() || y >= m_rectScreen.Height()) {
            ADD_FAILURE() << "(" << x << ", " << y << ") lies outside the control";
            return 0xFF000000u;
        }
        return px[static_cast<size_t>(y) * m_rectScreen.Width() + x] & 0xFFFFFFu;
    }
    static std::uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
    CVizoPlannerViewDay& DayView() const
    {
        return *static_cast<CVizoPlannerViewDay*>(m_ctrl->GetCurrentView());
    }
    // The centre of the slot holding a time, in client coordinates.
    CPoint SlotCentre(const COleDateTime& dt) const
    {
        const CRect r = DayView().GetDayRect(dt);
        return CPoint(r.left + 20, r.CenterPoint().y);
    }

    std::unique_ptr<CAnsweringPlanner> m_ctrl;
    CRect m_rectScreen;
};

// What the day shows on top of its appointments.
enum class DrawState { Plain, Editing, Dragging };

struct DrawCase {
    const char* name;
    DrawLook look;
    bool workWeek;
    DrawState state = DrawState::Plain;
};

class PlannerDrawGolden : public PlannerDrawTest, public ::testing::WithParamInterface<DrawCase> {};

} // namespace

TEST_P(PlannerDrawGolden, TheViewMatchesItsReference)
{
    const DrawCase& c = GetParam();
    UseLook(c.look);
    CAnsweringPlanner& ctrl = Make(c.workWeek ? 760 : 560, 480);
    if (c.workWeek)
        ctrl.SetType(VIZO_PLANNER_TYPE_WORK_WEEK, FALSE);
    FillDay([&] {
        if (!c.workWeek)
            return;
        Add(Dt(2021, 3, 8, 14), Dt(2021, 3, 8, 15, 30), L"Planning", RGB(230, 230, 200));
        Add(Dt(2021, 3, 12, 9, 30), Dt(2021, 3, 12, 10), L"Retro", RGB(210, 235, 210));
    });
    std::vector<std::uint32_t> px = Pixels();
    COleDataSource source;
    COleDataObject data;
    if (c.state == DrawState::Editing) {
        // The painted appointment has its edit rectangle; the editor covers it.
        CVizoAppointment* p = Find(L"Standup");
        ASSERT_NE(p, nullptr);
        ASSERT_FALSE(p->m_rectEdit.IsRectEmpty());
        ASSERT_TRUE(p->BeginEdit(m_ctrl.get()));
        ASSERT_NE(p->GetInPlaceEdit(), nullptr);
        px = Pixels();
    } else if (c.state == DrawState::Dragging) {
        // Standup and the call dragged in: the earlier lands on 14:00, the
        // other keeps its distance; the originals stay where they are.
        CArray<CVizoAppointment*> block;
        block.Add(Find(L"Standup"));
        block.Add(Find(L"Call with the printers about the proofs"));
        ASSERT_TRUE(block[0] && block[1]);
        CSharedFile file;
        ASSERT_TRUE(CVizoPlannerBlock::WriteAppointmentsToFile(&file, block));
        source.CacheGlobalData(CVizoPlannerManagerCtrl::GetClipboardFormat(), file.Detach());
        data.Attach(&source);
        const CPoint pt = SlotCentre(Dt(2021, 3, 10, 14));
        ASSERT_EQ(ctrl.OnDragEnter(&data, 0, pt), DROPEFFECT_MOVE);
        ASSERT_EQ(ctrl.GetCurrentView()->m_arDragApps.size(), 2u);
        px = Pixels();
        ctrl.OnDragLeave();
    }
    MatchOrRebaseline(LUMBR_TEST_DIR, c.name, m_rectScreen.Width(), m_rectScreen.Height(), px, kDrawTolerance,
                      " (rebaseline-planner.sh rewrites the references on purpose)");
}

INSTANTIATE_TEST_SUITE_P(Looks, PlannerDrawGolden,
                         ::testing::Values(DrawCase{"planner_day_default", DrawLook::Default, false},
                                           DrawCase{"planner_day_officexp", DrawLook::OfficeXP, false},
                                           DrawCase{"planner_day_office2016", DrawLook::Office2016, false},
                                           DrawCase{"planner_workweek_default", DrawLook::Default, true},
                                           DrawCase{"planner_workweek_officexp", DrawLook::OfficeXP, true},
                                           DrawCase{"planner_workweek_office2016", DrawLook::Office2016, true},
                                           DrawCase{"planner_editor_default", DrawLook::Default, false,
                                                    DrawState::Editing},
                                           DrawCase{"planner_editor_officexp", DrawLook::OfficeXP, false,
                                                    DrawState::Editing},
                                           DrawCase{"planner_editor_office2016", DrawLook::Office2016, false,
                                                    DrawState::Editing},
                                           DrawCase{"planner_drag_default", DrawLook::Default, false,
                                                    DrawState::Dragging},
                                           DrawCase{"planner_drag_officexp", DrawLook::OfficeXP, false,
                                                    DrawState::Dragging},
                                           DrawCase{"planner_drag_office2016", DrawLook::Office2016, false,
                                                    DrawState::Dragging}),
                         [](const auto& info) { return std::string(info.param.name); });

// A Saturday's slots stay non-working unless the owner answers 2 (always)
// or 3 (by the hours alone); a Wednesday's working hours are working.
TEST_F(PlannerDrawTest, OwnerAnswersMakeWeekendSlotsWorking)
{
    CAnsweringPlanner& ctrl = Make();
    ctrl.SetSelection(Dt(2021, 3, 10, 4), Dt(2021, 3, 10, 4, 59, 59), FALSE);
    Sync();
    std::vector<std::uint32_t> px = Pixels();
    const CPoint ptWork = SlotCentre(Dt(2021, 3, 10, 10)), ptEvening = SlotCentre(Dt(2021, 3, 10, 20));
    const std::uint64_t working = Pair(px, ptWork);
    const std::uint64_t other = Pair(px, ptEvening);
    ASSERT_NE(working, other);

    struct {
        int answer;
        bool morningWorking, eveningWorking;
    } const cases[] = {{0, false, false}, {1, false, false}, {2, true, true}, {3, true, false}};
    ctrl.SetDate(Dt(2021, 3, 13), FALSE);
    for (const auto& k : cases) {
        ctrl.m_nAnswer = k.answer;
        ctrl.SetSelection(Dt(2021, 3, 13, 4), Dt(2021, 3, 13, 4, 59, 59), FALSE);
        Sync();
        px = Pixels();
        const CPoint a = SlotCentre(Dt(2021, 3, 13, 10)), b = SlotCentre(Dt(2021, 3, 13, 20));
        EXPECT_EQ(k.morningWorking ? working : other, Pair(px, a)) << "answer " << k.answer;
        EXPECT_EQ(k.eveningWorking ? working : other, Pair(px, b)) << "answer " << k.answer;
    }
}

// A selection of whole days lights the band's cell and no slot; a slot
// selection lights its slots only.
TEST_F(PlannerDrawTest, AWholeDaySelectionShowsInTheBandOnly)
{
    CAnsweringPlanner& ctrl = Make();
    const std::uint32_t selection = Rgb(CVizoVisualManager::GetActive()->GetPlannerSelectionColor(nullptr));
    ctrl.SetSelection(Dt(2021, 3, 10, 10), Dt(2021, 3, 10, 10, 59, 59), FALSE);
    Sync();
    std::vector<std::uint32_t> px = Pixels();
    CPoint pt = SlotCentre(Dt(2021, 3, 10, 10));
    EXPECT_EQ(selection, At(px, pt.x, pt.y));

    ctrl.SetSelection(Dt(2021, 3, 10), Dt(2021, 3, 10, 23, 59, 59), FALSE);
    Sync();
    px = Pixels();
    CVizoPlannerViewDay& view = DayView();
    for (int h : {0, 10, 20}) {
        pt = SlotCentre(Dt(2021, 3, 10, h));
        if (view.m_rectApps.PtInRect(pt))
            EXPECT_NE(selection, At(px, pt.x, pt.y)) << h << ":00";
    }
    ASSERT_EQ(view.m_arSelectedDays.size(), 1u);
    EXPECT_TRUE(view.m_arSelectedDays[0]);
    ASSERT_GT(view.m_nHeaderAllDayHeight, 0);
    const int yBand = view.m_rectApps.top - view.m_nHeaderAllDayHeight / 2;
    EXPECT_EQ(Rgb(VIZOGetGlobalData().m_clrWindow), At(px, view.m_rectApps.CenterPoint().x, yBand));
}

// The marker shows while the time lies inside the shown hours; its tick
// stops the timer once it does not.
TEST_F(PlannerDrawTest, TheCurrentTimeMarkerStaysInsideTheShownHours)
{
    CAnsweringPlanner& ctrl = Make();
    Sync();
    CVizoPlannerViewDay& view = DayView();
    ASSERT_TRUE(view.IsCurrentTimeVisible());
    Pixels();
    EXPECT_EQ(view.m_nCurrentTimeTimer, VIZO_PLANNER_TIMER_CURRENT_TIME);
    EXPECT_EQ(view.m_dtCurrentTime, Dt(2021, 3, 10, 12));
    // The marker's row in the bar holds the look's marker fill.
    const int s = 60 / view.GetMinutesPerSlot();
    const int y0 = view.m_rectTimeBar.top + view.m_nHeaderHeight + view.m_nHeaderAllDayHeight -
                   view.m_nVertScrollPos * view.m_nRowHeight - 1;
    const int y = y0 + (12 - view.GetFirstShownHour()) * s * view.m_nRowHeight - 2;
    std::vector<std::uint32_t> px = Pixels();
    const std::uint32_t marker = Rgb(VIZOGetGlobalData().m_clrActiveCaption);
    if (y > view.m_rectApps.top && y < view.m_rectApps.bottom)
        EXPECT_EQ(marker, At(px, view.m_rectTimeBar.left + 7, y));

    // Tomorrow: outside the shown days; the next tick stops the timer.
    ctrl.SetDate(Dt(2021, 3, 11), FALSE);
    Sync();
    EXPECT_FALSE(view.IsCurrentTimeVisible());
    EXPECT_TRUE(view.OnTimer(VIZO_PLANNER_TIMER_CURRENT_TIME));
    EXPECT_EQ(view.m_nCurrentTimeTimer, 0u);
    px = Pixels();
    for (int yy = view.m_rectApps.top; yy < view.m_rectApps.bottom; yy++)
        ASSERT_NE(marker, At(px, view.m_rectTimeBar.left + 7, yy)) << "row " << yy;
}

// Of two overlapping appointments the selected one lies on top, whichever
// comes first in the list.
TEST_F(PlannerDrawTest, ASelectedAppointmentIsDrawnLast)
{
    Make();
    for (bool selectFirst : {true, false}) {
        m_ctrl->RemoveAllAppointments(FALSE);
        Add(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 11), L"A", RGB(255, 0, 0));
        Add(Dt(2021, 3, 10, 9, 30), Dt(2021, 3, 10, 10, 30), L"B", RGB(0, 0, 255));
        Sync();
        CVizoAppointment* pA = Find(L"A");
        CVizoAppointment* pB = Find(L"B");
        ASSERT_TRUE(pA && pB);
        // Make them overlap on screen whatever the layout chose.
        pA->m_rectDraw = CRect(60, 100, 300, 200);
        pB->m_rectDraw = CRect(80, 120, 320, 220);
        pA->m_bVisibleDraw = pB->m_bVisibleDraw = TRUE;
        CVizoAppointment* pSel = selectFirst ? pA : pB;
        m_ctrl->ClearAppointmentSelection(FALSE);
        m_ctrl->SelectAppointment(pSel, TRUE, FALSE);
        CVizoPlannerViewDay& view = DayView();
        CBitmap bmp;
        CClientDC dcWnd(m_ctrl.get());
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(&dcWnd));
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dcWnd, 560, 420));
        CBitmap* pOld = dc.SelectObject(&bmp);
        view.OnDrawAppointments(&dc, view.m_rectApps, COleDateTime());
        const COLORREF inner = dc.GetPixel(200, 160);
        dc.SelectObject(pOld);
        // In the day view a selected part keeps its own background.
        EXPECT_EQ(selectFirst ? RGB(255, 0, 0) : RGB(0, 0, 255), inner) << (selectFirst ? "A" : "B") << " selected";
    }
}

// The VS2012 family frames appointments in its accent (the selected one in
// black) rather than in a darker shade of their own fill.
TEST_F(PlannerDrawTest, VS2012FramesAppointmentsInTheAccent)
{
    CVizoVisualManagerVS2012::SetStyle(CVizoVisualManagerVS2012::VS2012_Light);
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerVS2012));
    Make();
    Add(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"Standup", RGB(210, 235, 210));
    Add(Dt(2021, 3, 10, 11), Dt(2021, 3, 10, 12), L"Review", RGB(255, 236, 190));
    Sync();
    CVizoAppointment* pSelected = Find(L"Standup");
    CVizoAppointment* pOther = Find(L"Review");
    ASSERT_TRUE(pSelected && pOther);
    m_ctrl->SelectAppointment(pSelected, TRUE, FALSE);
    const std::vector<std::uint32_t> px = Pixels();
    // The other's top edge; the selected one's left edge, below its grip.
    EXPECT_EQ(At(px, pOther->m_rectDraw.CenterPoint().x, pOther->m_rectDraw.top), Rgb(RGB(0, 122, 204)));
    EXPECT_EQ(At(px, pSelected->m_rectDraw.left, pSelected->m_rectDraw.CenterPoint().y), 0u);
}

// The month and week painter: a part whose text or times do not fit asks
// for a tooltip, one that shows everything does not; the appointment's own
// rectangle gets the painter's editor rectangles back.
TEST_F(PlannerDrawTest, TheSharedPainterReportsCutTextAndEditorRectangles)
{
    Make();
    Sync();
    CVizoPlannerView& view = *m_ctrl->GetCurrentView();
    CClientDC dcWnd(m_ctrl.get());
    CDC dc;
    CBitmap bmp;
    ASSERT_TRUE(dc.CreateCompatibleDC(&dcWnd));
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dcWnd, 560, 200));
    CBitmap* pOld = dc.SelectObject(&bmp);
    const HFONT hOldFont = view.SelectFont(&dc, FALSE, FALSE);

    CVizoAppointment allDay(Dt(2021, 3, 10), Dt(2021, 3, 10), L"Fair");
    allDay.SetAllDay(TRUE);
    CVizoAppointment timed(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"Fair");
    struct {
        CVizoAppointment* app;
        int width;
        bool cut;
    } const cases[] = {
        {&allDay, 400, false}, // the whole text fits
        {&allDay, 20, true},   // a narrow cell cuts it
        {&timed, 400, true},   // the base shows no end time: always offered in full
    };
    for (const auto& c : cases) {
        CVizoAppointmentDrawStructEx ds;
        ds.SetRect(CRect(10, 10, 10 + c.width, 30));
        ds.SetBorder(VIZO_APPOINTMENT_DS_BORDER_ALL);
        ds.SetVisible(TRUE);
        view.CVizoPlannerView::DrawAppointment(&dc, c.app, &ds);
        EXPECT_EQ(c.cut, ds.IsToolTipNeeded() != FALSE) << "width " << c.width << " all-day " << c.app->IsAllDay();
        EXPECT_FALSE(ds.GetEditRect().IsRectEmpty());
    }
    // Nothing without a part or an appointment.
    view.CVizoPlannerView::DrawAppointment(&dc, &timed, nullptr);
    view.CVizoPlannerView::DrawAppointment(&dc, nullptr, nullptr);

    // One rectangle, no parts: the painter's results land in the appointment.
    CVizoAppointment single(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"A subject far too long for its box");
    single.m_rectDraw = CRect(10, 40, 90, 60);
    single.m_bVisibleDraw = TRUE;
    single.OnDraw(&dc, &view);
    EXPECT_TRUE(single.m_bToolTipNeeded);
    EXPECT_FALSE(single.m_rectEdit.IsRectEmpty());
    EXPECT_TRUE(CRect(10, 40, 90, 60).PtInRect(single.m_rectEdit.CenterPoint()));
    // Hidden: nothing drawn, nothing written.
    CVizoAppointment hidden(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"x");
    hidden.m_rectDraw = CRect(10, 40, 90, 60);
    hidden.m_bVisibleDraw = FALSE;
    hidden.OnDraw(&dc, &view);
    EXPECT_TRUE(hidden.m_rectEdit.IsRectEmpty());

    if (hOldFont != nullptr)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    dc.SelectObject(pOld);
}

// Captions: the widest picture that fits every column, else the last.
TEST_F(PlannerDrawTest, CaptionPictureFallsBackToTheShortest)
{
    Make();
    Sync();
    CVizoPlannerView& view = *m_ctrl->GetCurrentView();
    CStringArray formats;
    view.GetCaptionFormatStrings(formats);
    ASSERT_GT(formats.GetSize(), 1);
    CClientDC dc(m_ctrl.get());
    const HFONT hOld = view.SelectFont(&dc, FALSE, FALSE);
    view.AdjustCaptionFormat(&dc);
    EXPECT_EQ(formats[0], view.m_strCaptionFormat);
    for (CRect& r : view.m_ViewRects)
        r.right = r.left + 4;
    view.AdjustCaptionFormat(&dc);
    EXPECT_EQ(formats[formats.GetSize() - 1], view.m_strCaptionFormat);
    if (hOld != nullptr)
        ::SelectObject(dc.GetSafeHdc(), hOld);
}

// A part that starts between slot lines is placed from the start of its
// slot; its first text line is drawn from one pixel under the part's own top
// edge: nothing on the first row under the edge, and the line's first ink
// row where the same text drawn from that row puts it.
TEST_F(PlannerDrawTest, TheFirstTextLineStartsBelowThePartsTopEdge)
{
    struct {
        int delta;
        const char* scale;
    } const cases[] = {{0, "60 minutes"}, {1, "30 minutes"}, {2, "20 minutes"}, {3, "15 minutes"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        // Tall enough to show the part whole at every scale.
        Make(560, 900);
        m_ctrl->m_TimeDelta = c.delta;
        FillDay();
        // Nothing selected: no neighbour's grips lie over the part.
        m_ctrl->ClearAppointmentSelection(FALSE);
        CVizoAppointment* pCall = Find(L"Call with the printers about the proofs");
        ASSERT_NE(pCall, nullptr);
        CVizoPlannerViewDay& view = DayView();
        const std::vector<std::uint32_t> px = Pixels();
        const CRect r = pCall->GetRectDraw(Dt(2021, 3, 10));
        ASSERT_FALSE(r.IsRectEmpty());
        // Wholly shown (a part on the first shown row starts one pixel above the area).
        ASSERT_TRUE(r.top >= view.m_rectApps.top - 1 && r.bottom <= view.m_rectApps.bottom)
            << r.top << ".." << r.bottom << " in " << view.m_rectApps.top << ".." << view.m_rectApps.bottom;
        const std::uint32_t back = At(px, r.right - 4, r.bottom - 3);
        const auto ink = [&](int x, int y) {
            const std::uint32_t p = At(px, x, y);
            int d = 0;
            for (int shift : {0, 8, 16})
                d += std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((back >> shift) & 0xFF));
            return d > 90;
        };
        const int left = r.left + CVizoGlobalUtils::ScaleByDPI(6) + 2, right = r.right - 2;
        for (int x = left; x < right; x++)
            ASSERT_FALSE(ink(x, r.top + 1)) << "ink on the first row under the top edge at x " << x;
        int firstInk = -1;
        for (int y = r.top + 2; y < r.top + 1 + view.m_nRowHeight && firstInk < 0; y++)
            for (int x = left; x < right; x++)
                if (ink(x, y)) {
                    firstInk = y;
                    break;
                }
        ASSERT_GE(firstInk, r.top + 2) << "no text in the first line of the part at " << r.top;

        // The times alone, in the view's font, from row 0 of a white bitmap.
        CClientDC dcWnd(m_ctrl.get());
        CDC dc;
        CBitmap bmp;
        ASSERT_TRUE(dc.CreateCompatibleDC(&dcWnd));
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dcWnd, 300, 60));
        CBitmap* pOld = dc.SelectObject(&bmp);
        const HFONT hOldFont = view.SelectFont(&dc, FALSE, FALSE);
        dc.FillSolidRect(CRect(0, 0, 300, 60), RGB(255, 255, 255));
        dc.SetTextColor(RGB(0, 0, 0));
        CRect box(0, 0, 300, 60);
        dc.DrawText(pCall->GetStartText() + L"-" + pCall->GetFinishText(), box, DT_NOPREFIX | DT_SINGLELINE);
        int inkOffset = -1;
        for (int y = 0; y < 60 && inkOffset < 0; y++)
            for (int x = 0; x < 300; x++)
                if (GetRValue(dc.GetPixel(x, y)) < 165) {
                    inkOffset = y;
                    break;
                }
        if (hOldFont != nullptr)
            ::SelectObject(dc.GetSafeHdc(), hOldFont);
        dc.SelectObject(pOld);
        ASSERT_GE(inkOffset, 0);
        EXPECT_EQ(r.top + 1 + inkOffset, firstInk) << "part top " << r.top;
        m_ctrl.reset();
    }
}

// A selected part's resize grips lie DPI(6) high above and below it, on top
// of whatever is there: here over the first rows of the call that starts on
// the next slot row, which shows through again below the grip.
TEST_F(PlannerDrawTest, ASelectedPartsGripsLieOverItsNeighbours)
{
    Make(560, 480);
    FillDay();
    CVizoAppointment* pStandup = Find(L"Standup");
    CVizoAppointment* pCall = Find(L"Call with the printers about the proofs");
    ASSERT_TRUE(pStandup && pCall);
    const CRect r = pStandup->GetRectDraw(Dt(2021, 3, 10));
    const CRect rCall = pCall->GetRectDraw(Dt(2021, 3, 10));
    ASSERT_EQ(r.bottom, rCall.top);
    const int nGrip = CVizoGlobalUtils::ScaleByDPI(6);
    const int x = rCall.right - 4; // right of the call's text
    // Unselected first: the call's own rows and the slot above the standup.
    m_ctrl->ClearAppointmentSelection(FALSE);
    std::vector<std::uint32_t> px = Pixels();
    const std::uint32_t callBack = At(px, x, rCall.bottom - 3);
    for (int y = rCall.top + 1; y <= rCall.top + nGrip + 1; y++)
        ASSERT_EQ(callBack, At(px, x, y)) << "row " << y;
    const std::uint64_t slotAbove = Pair(px, CPoint(x - 20, r.top - 3));

    m_ctrl->SelectAppointment(pStandup, TRUE, FALSE);
    px = Pixels();
    for (int y = rCall.top + 1; y < rCall.top + nGrip - 1; y++)
        EXPECT_NE(callBack, At(px, x, y)) << "row " << y;
    EXPECT_EQ(callBack, At(px, x, rCall.top + nGrip + 1));
    EXPECT_NE(slotAbove, Pair(px, CPoint(x - 20, r.top - 3)));
}
