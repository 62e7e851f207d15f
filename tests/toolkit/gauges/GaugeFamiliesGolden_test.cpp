// Linear gauges (also in theme 5 under three managers), numeric and static
// elements in themes 0-5 (5 also under three managers), the clock at
// 10:08:30 with its date window (also at ratio 2), the progress ring in
// themes 0-5 and its shapes at 0, 37 and 100 % and at marquee phase 0.25,
// drawn headless on kind 2 and GDI and compared with golden/*.png;
// rebaseline-gauges.sh rewrites them.
#include "../../support/PngFiles.h"
#include "gallery/RangeControlsFixture.h"

#include "SystemTime.h"
#include "VizoAnalogClock.h"
#include "VizoCircularProgressIndicatorImpl.h"
#include "VizoColorIndicatorImpl.h"
#include "VizoGraphicsManager.h"
#include "VizoLinearGaugeImpl.h"
#include "VizoNumericIndicatorImpl.h"
#include "VizoStaticFrameImpl.h"
#include "VizoTextGaugeImpl.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerXP.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Draws sheets of gauges into a container window and matches the captured pixels with stored
// images, once per graphics back end given as the test parameter. A test makes a host with
// MakeHost, adds elements to its container, then lets Compare repaint, capture and match. The two
// tests that switch visual managers instead capture several small hosts and join them in one back
// buffer, which they match themselves. The pinned wall clock and the active visual manager outlive
// a host window: TearDown releases the first, and the manager tests put the default manager back
// at their end.
class GaugeFamiliesGoldenTest : public RangeControlsTest, public testing::WithParamInterface<int> {
protected:
    void TearDown() override
    {
        // Runs after every test, also one that never pinned the clock or that stopped at a failed
        // assertion, so a pinned time can't leak into the next test.
        PlatformPinWallClock(nullptr);
        RangeControlsTest::TearDown();
    }
    // A failed ASSERT in here leaves only this helper; the calling test goes on to its
    // DestroyWindow.
    void Compare(CVizoVisualContainerCtrl& host, const std::string& name)
    {
        // The repaint is forced and the queue pumped before the capture, so the image holds the
        // elements as they are now and not an earlier or pending paint.
        host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PlatformPumpMessages();
        CBackBuffer img;
        ASSERT_TRUE(PlatformCaptureWindow(host.GetSafeHwnd(), img));
        // Copies the image as one run of width x height pixels, which relies on the rows following
        // one another without padding. The cast makes the product a size_t instead of an int.
        const std::vector<std::uint32_t> pixels(img.Bits(),
                                                img.Bits() + static_cast<size_t>(img.Width()) * img.Height());
        // The back ends have separate golden images, because their pixels differ: "linear_sheet"
        // becomes linear_sheet_gdi or linear_sheet_k2.
        const std::string kind = GetParam() == CVizoGraphicsManager::KindGDI ? "_gdi" : "_k2";
        MatchOrRebaseline(LUMBR_TEST_DIR, name + kind, img.Width(), img.Height(), pixels, 2,
                          " (tests/toolkit/gauges/rebaseline-gauges.sh)");
    }
    void MakeHost(CVizoVisualContainerCtrl& host, int cx, int cy)
    {
        // The parent is made 20 pixels larger than the host in both directions, so that it doesn't
        // cut off the child window.
        Parent()->MoveWindow(CRect(0, 0, cx + 20, cy + 20));
        ASSERT_TRUE(host.Create(CRect(0, 0, cx, cy), Parent(), 5));
        host.SetGraphicsManager(CVizoGraphicsManager::CreateInstance(GetParam(), FALSE));
        // An opaque white ground gives soft edges a fixed colour to blend with; the joined sheets
        // of the manager tests are filled with the same white.
        host.GetVisualContainer()->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
    }
    // The clock sheets show 10:08:30 on 5 December 2026.
    static void PinClock()
    {
        SYSTEMTIME st{};
        st.wYear = 2026;
        st.wMonth = 12;
        st.wDay = 5;
        st.wHour = 10;
        st.wMinute = 8;
        st.wSecond = 30;
        PlatformPinWallClock(&st);
    }
    // A clock with its two-cell date window at three o'clock.
    static void AddClockWithDate(CVizoVisualContainer* c, const CVizoRect& rect)
    {
        auto* clock = new CVizoAnalogClock;
        clock->SetRect(rect);
        auto* date = new CVizoNumericIndicatorImpl;
        date->SetCells(2);
        date->SetDecimals(0);
        clock->AddSubGauge(date, 4, CVizoSize(30, 20));
        // The date indicator is one object known in two ways: AddSubGauge places it on the dial,
        // and this pointer marks it as the one that shows the date.
        clock->m_pDateIndicator = date;
        c->Add(clock);
    }
};

} // namespace

// Themes 0-4, pointer styles 0-4, level-bar styles 0-2, ranges of equal and
// different widths, a falling scale and vertical gauges.
static void AddLinearSheet(CVizoVisualContainer* c)
{
    // Rows are 56 high at a pitch of 62, so the last one (i = 4) spans 258 to 314 and fits the 330
    // high sheet. The index also picks the colour theme and the pointer style, so changing the
    // loop changes which combinations are covered.
    for (int i = 0; i < 5; ++i) {
        auto* g = new CVizoLinearGaugeImpl;
        g->SetRect(CVizoRect(10, 10 + i * 62, 310, 66 + i * 62));
        g->SetColors(CVizoLinearGaugeColors(i));
        g->AddPointer(CVizoLinearGaugePointer(CVizoBrush(), CVizoBrush(), i));
        g->SetValue(20 + i * 15);
        // The last argument is the bar style, so only rows 0 to 2 get a bar. The bar values 35, 55
        // and 75 differ from the pointer values 20, 35 and 50, which keeps the two readings apart
        // in the image.
        if (i < 3) {
            g->AddLevelBar(CVizoBrush(CVizoColor(RGB(230, 230, 230), 1.0)), CVizoBrush(CVizoColor(RGB(90, 90, 90), 1.0)),
                           CVizoBrush(CVizoColor(RGB(220, 60, 60), 1.0)), 0, 8, 30, i);
            g->SetLevelBarValue(35 + i * 20);
        }
        if (i == 3) {
            // This range goes from width 2 to width 8, while the next one keeps 4 at both ends.
            g->AddColoredRange(60, 100, CVizoBrush(CVizoColor(RGB(250, 160, 60), 1.0)), CVizoBrush(), 0, 2, 8);
            g->AddColoredRange(0, 30, CVizoBrush(CVizoColor(RGB(90, 200, 90), 1.0)), CVizoBrush(), 0, 4, 4);
        }
        if (i == 4) {
            // The scale is reversed after the value was set to 80, which lies inside the range in
            // either direction. With 100 as the start, the high end is at the left.
            g->SetRange(100, 0);
            g->SetTickMarkStyle(TriangleInward, TRUE);
            g->SetTickMarkStyle(Circle, FALSE);
        }
        c->Add(g);
    }
    // Columns are 65 wide at a pitch of 75, the last one ending at x = 545. The pointer position
    // runs 0, 1, 2 while the level-bar style runs 2, 1, 0, so each column pairs them differently.
    for (int i = 0; i < 3; ++i) {
        auto* g = new CVizoLinearGaugeImpl;
        g->SetVerticalOrientation(TRUE);
        g->SetRect(CVizoRect(330 + i * 75, 10, 395 + i * 75, 310));
        g->SetColors(CVizoLinearGaugeColors(i + 1));
        // Only the last column departs from the default frame size of 2.
        g->m_nFrameSize = i == 2 ? 4 : 2;
        g->AddPointer(CVizoLinearGaugePointer(CVizoBrush(), CVizoBrush(), i + 1, 0.6, 0, i));
        g->SetValue(30 + i * 25);
        g->AddLevelBar(CVizoBrush(CVizoColor(RGB(240, 240, 240), 1.0)), CVizoBrush(CVizoColor(RGB(90, 90, 90), 1.0)),
                       CVizoBrush(), 0, 8, 36, 2 - i);
        g->SetLevelBarValue(60);
        c->Add(g);
    }
}

TEST_P(GaugeFamiliesGoldenTest, LinearGauges)
{
    CVizoVisualContainerCtrl host;
    MakeHost(host, 560, 330);
    AddLinearSheet(host.GetVisualContainer());
    Compare(host, "linear_sheet");
    host.DestroyWindow();
}

TEST_P(GaugeFamiliesGoldenTest, LinearGaugesAtRatioTwo)
{
    CVizoVisualContainerCtrl host;
    // Twice 560 x 330: the elements keep the coordinates of the plain sheet and the ratio alone
    // enlarges them, so a right edge at 545 lands at 1090.
    MakeHost(host, 1120, 660);
    AddLinearSheet(host.GetVisualContainer());
    host.GetVisualContainer()->SetScaleRatio(CVizoSize(2, 2));
    Compare(host, "linear_sheet_x2");
    host.DestroyWindow();
}

TEST_P(GaugeFamiliesGoldenTest, ClockAndProgressShapes)
{
    // The time is pinned before the clock exists, so no paint can pick up the real time.
    PinClock();
    CVizoVisualContainerCtrl host;
    MakeHost(host, 660, 450);
    CVizoVisualContainer* c = host.GetVisualContainer();
    // The date window shows "05".
    AddClockWithDate(c, CVizoRect(10, 10, 190, 190));
    // Remembers the running marquees so that they can be stopped after the capture; the list
    // doesn't own them.
    std::vector<CVizoCircularProgressIndicatorImpl*> marquees;
    // Rows: 0 %, 37 %, 100 %, marquee at phase 0.25; columns: shapes 0-5.
    const double values[] = {0, 37, 100};
    for (int shape = 0; shape < 6; ++shape) {
        for (int row = 0; row < 4; ++row) {
            auto* p = new CVizoCircularProgressIndicatorImpl;
            const double x = 200 + shape * 75, y = 10 + row * 108;
            p->SetRect(CVizoRect(x, y, x + 70, y + 70));
            // The options, like the colours below, are read, changed in a local copy and set back,
            // so members not named here keep the indicator's own values.
            CVizoCircularProgressIndicatorOptions o = p->GetOptions();
            o.m_Shape = shape;
            o.m_bMarqueeStyle = row == 3;
            p->SetOptions(o);
            CVizoCircularProgressIndicatorColors colors = p->GetColors();
            colors.m_brProgressFill = CVizoBrush(CVizoColor(RGB(30, 110, 200), 1.0));
            colors.m_brProgressFillNoncomplete = CVizoBrush(CVizoColor(RGB(215, 225, 235), 1.0));
            colors.m_brValue = CVizoBrush(CVizoColor(RGB(40, 40, 40), 1.0));
            p->SetColors(colors);
            // The values array has three entries, so row 3 must not index it; it becomes the
            // marquee row instead.
            if (row < 3) {
                p->SetValue(values[row], 0);
            } else {
                // The phase is written after the start, so starting can't overwrite it. A phase
                // left to the ticks would depend on timing and give a different image from run to
                // run.
                p->StartMarquee(TRUE, 0);
                // Still at the start of the turn: no tick has run.
                p->m_dblMarqueePhase = 0.25;
                marquees.push_back(p);
            }
            c->Add(p);
        }
    }
    Compare(host, "clock_progress_sheet");
    // Stops the animations while the indicators still exist, before the window goes.
    for (CVizoCircularProgressIndicatorImpl* p : marquees)
        p->StartMarquee(FALSE);
    host.DestroyWindow();
}

// The ring in its built-in themes 0-5 (top row), then the clock with its
// date window and a ring at scale ratio 2.
TEST_P(GaugeFamiliesGoldenTest, ProgressThemesAndRatioTwo)
{
    PinClock();
    CVizoVisualContainerCtrl host;
    MakeHost(host, 660, 110);
    // Rings are 100 wide at a pitch of 110; theme 5 ends at x = 655 in the 660 wide host.
    for (int theme = 0; theme <= 5; ++theme) {
        auto* ring = new CVizoCircularProgressIndicatorImpl;
        ring->SetRect(CVizoRect(5 + theme * 110, 5, 105 + theme * 110, 105));
        ring->SetProgressTheme(theme);
        ring->SetValue(37, 0);
        ring->SetTextValue(_T("Copying"));
        host.GetVisualContainer()->Add(ring);
    }
    Compare(host, "progress_themes");
    host.DestroyWindow();

    CVizoVisualContainerCtrl big;
    // At ratio 2 the ring's right edge of 285 lands at 570 and the clock's bottom of 185 at 370,
    // which leaves 10 pixels of the host on each side.
    MakeHost(big, 580, 380);
    AddClockWithDate(big.GetVisualContainer(), CVizoRect(5, 5, 185, 185));
    auto* ring = new CVizoCircularProgressIndicatorImpl;
    ring->SetRect(CVizoRect(190, 45, 285, 140));
    ring->SetValue(64, 0);
    ring->SetTextValue(_T("Copying"));
    big.GetVisualContainer()->Add(ring);
    big.GetVisualContainer()->SetScaleRatio(CVizoSize(2, 2));
    Compare(big, "clock_progress_x2");
    big.DestroyWindow();
}

// Theme 5 under the default, XP and Office 2016 Black managers: a linear
// gauge above a progress ring with its value and caption, one column each.
TEST_P(GaugeFamiliesGoldenTest, LinearAndProgressUnderManagers)
{
    CBackBuffer sheet(3 * 320, 200);
    const RECT all{0, 0, sheet.Width(), sheet.Height()};
    sheet.Fill(all, 0xFFFFFFFF);
    // Shows one element alone in a host of cx x cy, 5 pixels in from the edges, and copies the
    // capture to (x, y) of the sheet. The copy goes row by row because a tile is narrower than the
    // sheet. A failed assertion leaves only the lambda, so the loop and the manager reset below
    // still run.
    const auto tile = [&](int x, int y, int cx, int cy, CVizoBaseVisualObject* pObject) {
        CVizoVisualContainerCtrl host;
        MakeHost(host, cx, cy);
        pObject->SetRect(CVizoRect(5, 5, cx - 5, cy - 5));
        host.GetVisualContainer()->Add(pObject);
        host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PlatformPumpMessages();
        CBackBuffer img;
        ASSERT_TRUE(PlatformCaptureWindow(host.GetSafeHwnd(), img));
        for (int row = 0; row < cy; ++row)
            std::copy(img.Row(row), img.Row(row) + cx, sheet.Row(y + row) + x);
        host.DestroyWindow();
    };
    CRuntimeClass* managers[] = {nullptr, RUNTIME_CLASS(CVizoVisualManagerXP), RUNTIME_CLASS(CVizoVisualManager2016)};
    for (int i = 0; i < 3; ++i) {
        CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Black);
        CVizoVisualManager::SetActiveClass(managers[i]);
        // Dropping the active instance makes the newly set class take effect. This has to come
        // before the gauges are built, since theme 5 takes its colours from the active manager.
        CVizoVisualManager::DestroyActive(FALSE);
        auto* linear = new CVizoLinearGaugeImpl;
        linear->SetColors(CVizoLinearGaugeColors(5));
        linear->AddPointer(CVizoLinearGaugePointer());
        linear->SetValue(65);
        tile(i * 320, 0, 320, 65, linear);
        auto* ring = new CVizoCircularProgressIndicatorImpl;
        ring->SetValue(37, 0);
        ring->SetTextValue(_T("Copying"));
        // The ring sits under its gauge: for i = 2 it covers x 730 to 860 and y 70 to 200, exactly
        // down to the sheet's lower edge.
        tile(i * 320 + 90, 70, 130, 130, ring);
    }
    // Back to the default manager, so that later tests don't draw in the Office 2016 look.
    CVizoVisualManager::SetActiveClass(nullptr);
    CVizoVisualManager::DestroyActive(FALSE);
    const std::vector<std::uint32_t> pixels(sheet.Bits(), sheet.Bits() + static_cast<size_t>(sheet.Width()) * sheet.Height());
    const std::string kind = GetParam() == CVizoGraphicsManager::KindGDI ? "_gdi" : "_k2";
    MatchOrRebaseline(LUMBR_TEST_DIR, "linear_progress_managers" + kind, sheet.Width(), sheet.Height(), pixels, 2,
                      " (tests/toolkit/gauges/rebaseline-gauges.sh)");
}

// One row of theme n: numeric indicators in text and digital style with the
// numeric theme n, then a frame, a lamp and a text element coloured from
// the circular theme n (theme 5 is the active manager's).
static void AddNumericStaticRow(CVizoVisualContainer* c, double x, double y, int theme)
{
    // One positive and one negative value, so the drawn sign is covered in both directions.
    for (int style = 0; style < 2; ++style) {
        auto* n = new CVizoNumericIndicatorImpl(style == 0 ? VIZO_NUMERIC_INDICATOR_TEXT : VIZO_NUMERIC_INDICATOR_DIGITAL);
        n->SetRect(CVizoRect(x + style * 130, y, x + 120 + style * 130, y + 34));
        n->SetColors(CVizoNumericIndicatorColors(theme));
        n->SetDrawSign(TRUE);
        n->SetDrawDecimalPoint(TRUE);
        n->SetValue(style == 0 ? 12.34 : -5.5, FALSE);
        c->Add(n);
    }
    // The frame, lamp and text element take single brushes, not a theme number, so they borrow
    // them from this circular gauge colour set.
    const CVizoCircularGaugeColors colors(theme);
    auto* frame = new CVizoStaticFrameImpl;
    frame->SetRect(CVizoRect(x + 260, y, x + 330, y + 34));
    frame->SetCornerRadius(6);
    frame->SetFrameSize(2);
    frame->SetFillBrush(colors.m_brFill);
    frame->SetOutlineBrush(colors.m_brFrameOutline);
    c->Add(frame);
    auto* lamp = new CVizoColorIndicatorImpl;
    lamp->SetRect(CVizoRect(x + 340, y, x + 374, y + 34));
    // Only the two fill brushes are replaced; the rest of the lamp's colours stay at their
    // defaults.
    CVizoColorIndicatorColors lampColors;
    lampColors.m_brFill = colors.m_brPointer;
    lampColors.m_brFillOutline = colors.m_brPointerOutline;
    lamp->SetColors(lampColors);
    c->Add(lamp);
    auto* text = new CVizoTextGaugeImpl(_T("42"), colors.m_brText);
    text->SetRect(CVizoRect(x + 384, y, x + 464, y + 34));
    text->SetDescription(_T("km/h"), 0.5, TRUE, colors.m_brText);
    text->SetFillBrush(colors.m_brFrame);
    text->SetOutlineBrush(colors.m_brFrameOutline);
    c->Add(text);
}

// Six rows of 34 at a pitch of 40 start at y = 8, so theme 5 ends at 242 in the 250 high host.
// Across, the text element ends at 8 + 464 = 472 of 480.
TEST_P(GaugeFamiliesGoldenTest, NumericAndStaticElementsInThemes)
{
    CVizoVisualContainerCtrl host;
    MakeHost(host, 480, 250);
    for (int theme = 0; theme <= 5; ++theme)
        AddNumericStaticRow(host.GetVisualContainer(), 8, 8 + theme * 40, theme);
    Compare(host, "numeric_static_themes");
    host.DestroyWindow();
}

// Theme 5 of the numeric and static elements under the default, XP and
// Office 2016 Black managers, one row each.
TEST_P(GaugeFamiliesGoldenTest, NumericAndStaticElementsUnderManagers)
{
    CBackBuffer sheet(480, 3 * 50);
    const RECT all{0, 0, sheet.Width(), sheet.Height()};
    sheet.Fill(all, 0xFFFFFFFF);
    CRuntimeClass* managers[] = {nullptr, RUNTIME_CLASS(CVizoVisualManagerXP), RUNTIME_CLASS(CVizoVisualManager2016)};
    for (int i = 0; i < 3; ++i) {
        CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Black);
        CVizoVisualManager::SetActiveClass(managers[i]);
        // As in the linear and progress test, the old instance must go before the row is built,
        // because the colour sets for theme 5 are made inside AddNumericStaticRow.
        CVizoVisualManager::DestroyActive(FALSE);
        CVizoVisualContainerCtrl host;
        MakeHost(host, 480, 50);
        AddNumericStaticRow(host.GetVisualContainer(), 8, 8, 5);
        host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PlatformPumpMessages();
        CBackBuffer img;
        ASSERT_TRUE(PlatformCaptureWindow(host.GetSafeHwnd(), img));
        // A strip is as wide as the sheet, so only the row is offset: manager i fills rows i * 50
        // to i * 50 + 49.
        for (int row = 0; row < 50; ++row)
            std::copy(img.Row(row), img.Row(row) + 480, sheet.Row(i * 50 + row));
        host.DestroyWindow();
    }
    CVizoVisualManager::SetActiveClass(nullptr);
    CVizoVisualManager::DestroyActive(FALSE);
    // The joined sheet is a buffer and not a window, so it can't go through Compare; the name
    // suffix and the match are repeated here.
    const std::vector<std::uint32_t> pixels(sheet.Bits(), sheet.Bits() + static_cast<size_t>(sheet.Width()) * sheet.Height());
    const std::string kind = GetParam() == CVizoGraphicsManager::KindGDI ? "_gdi" : "_k2";
    MatchOrRebaseline(LUMBR_TEST_DIR, "numeric_static_managers" + kind, sheet.Width(), sheet.Height(), pixels, 2,
                      " (tests/toolkit/gauges/rebaseline-gauges.sh)");
}

// The casts turn the enumerators into the fixture's int parameter. KindD2D takes the "_k2" suffix,
// as the one kind here that isn't KindGDI.
INSTANTIATE_TEST_SUITE_P(Kinds, GaugeFamiliesGoldenTest,
                         testing::Values(int(CVizoGraphicsManager::KindD2D), int(CVizoGraphicsManager::KindGDI)));
