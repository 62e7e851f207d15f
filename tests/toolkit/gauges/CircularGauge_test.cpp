// The circular gauge and the knob: angles and values, pointer hits, the
// tick walk, closed scales, sub-gauge places, colour-theme propagation,
// what the drawing pass hands to the pointer and cap drawing on both
// graphics back ends, and the knob's defaults and rotate gesture.
#include "gallery/RangeControlsFixture.h"

#include "VizoCircularGaugeImpl.h"
#include "VizoGraphicsManager.h"
#include "VizoKnob.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// The caller owns the gauge. With the default side its centre is (100, 100) and its radius 100,
// and the points in the tests below are worked out from that.
CVizoCircularGaugeImpl* MakeGauge(double side = 200)
{
    auto* g = new CVizoCircularGaugeImpl;
    g->SetRect(CVizoRect(0, 0, side, side));
    return g;
}

// Records what the drawing pass gives the pointer and cap drawing.
class CRecordingGauge : public CVizoCircularGaugeImpl {
public:
    // The outlines exactly as the drawing pass hands them over; an empty shadow means that none is
    // to be drawn.
    struct Pointer {
        CVizoPointsArray points, shadow;
    };
    // The lists grow with each pass, so a test reads back() for the latest drawing or clears them
    // first.
    std::vector<Pointer> pointers;
    std::vector<CVizoRect> caps;
    // Gets one entry for each scale drawn, so with a single scale its size also counts the passes
    // over the static part.
    std::vector<CVizoPoint> scaleCentres;
    void DrawScale(CVizoGraphicsManager* pGM, int nScale, const CVizoPoint& ptCenter, double dblRadius) override
    {
        scaleCentres.push_back(ptCenter);
        CVizoCircularGaugeImpl::DrawScale(pGM, nScale, ptCenter, dblRadius);
    }
    // Both parts in one call, as printing and exporting draw.
    bool combine = false;
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags) override
    {
        // The pointers normally come in a call of their own with flag 2. When combining, that call
        // is dropped and the other is raised to 3, so both parts are drawn once and in one go.
        if (combine && dwFlags == 2)
            return;
        CVizoCircularGaugeImpl::OnDraw(pGM, rectClip, combine ? 3 : dwFlags);
    }
    void DrawPointer(CVizoGraphicsManager* pGM, const CVizoPointsArray& arPoints, const CVizoPointsArray& arShadow,
                     int nPointer) override
    {
        pointers.push_back({arPoints, arShadow});
        CVizoCircularGaugeImpl::DrawPointer(pGM, arPoints, arShadow, nPointer);
    }
    void DrawCap(CVizoGraphicsManager* pGM, const CVizoRect& rect) override
    {
        // Recorded on entry, so an empty list means that the drawing pass did not ask for a cap at
        // all.
        caps.push_back(rect);
        CVizoCircularGaugeImpl::DrawCap(pGM, rect);
    }
};

class CircularHostTest : public RangeControlsTest {
protected:
    // Paints the host once and pumps.
    void Paint(CVizoVisualContainerCtrl& host)
    {
        host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PlatformPumpMessages();
    }
};

} // namespace

TEST(CircularGaugeCoreTest, NewGaugeDefaults)
{
    std::unique_ptr<CVizoCircularGaugeImpl> g(MakeGauge());
    ASSERT_EQ(g->GetScaleCount(), 1);
    EXPECT_EQ(g->GetStart(), 0);
    EXPECT_EQ(g->GetFinish(), 100);
    // The scale runs clockwise through 270 degrees, from 225 down to -45, and leaves a gap of 90
    // degrees at the bottom.
    EXPECT_EQ(g->GetStartAngle(), 225);
    EXPECT_EQ(g->GetFinishAngle(), -45);
    ASSERT_EQ(g->GetDataCount(), 1);
    EXPECT_EQ(g->GetValue(), 0);
    EXPECT_NE(g->GetPointer(0), nullptr);
    EXPECT_EQ(g->m_dblCapSize, 15);
    EXPECT_EQ(g->m_nFrameSize, 5);
    CVizoSize min;
    g->GetMinSize(min);
    EXPECT_EQ(min, CVizoSize(150, 150));
    // The gauge refuses to give up its only pointer, so the count stays at 1.
    EXPECT_FALSE(g->RemovePointer(0));
    EXPECT_EQ(g->GetDataCount(), 1);
    VARIANT self, role;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    ASSERT_EQ(g->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, 49);
    EXPECT_EQ(g->AddPointer(CVizoCircularGaugePointer(), 3), -1) << "no such scale";
}

TEST(CircularGaugeCoreTest, ValuesAnglesAndPoints)
{
    std::unique_ptr<CVizoCircularGaugeImpl> g(MakeGauge());
    // One unit is 270 / 100 = 2.7 degrees, so the value 50 lies at 225 - 50 * 2.7 = 90, straight
    // up.
    const struct {
        double value, angle;
    } angles[] = {{0, 225}, {50, 90}, {100, -45}};
    for (const auto& c : angles) {
        double a = 0, v = -1;
        ASSERT_TRUE(g->ValueToAngle(c.value, a));
        EXPECT_DOUBLE_EQ(a, c.angle);
        // Back again, whichever way round the angle is written.
        ASSERT_TRUE(g->AngleToValue(c.angle, v)) << c.angle;
        EXPECT_NEAR(v, c.value, 1e-9);
        // A full turn more is the same direction: 585 degrees must give the value of 225.
        ASSERT_TRUE(g->AngleToValue(c.angle + 360, v));
        EXPECT_NEAR(v, c.value, 1e-9);
    }
    double v = 0;
    EXPECT_FALSE(g->ValueToAngle(101, v));
    EXPECT_FALSE(g->AngleToValue(270, v)) << "the gap at the bottom";

    const struct {
        double x, y;
        double value;
    } points[] = {{100, 10, 50}, {100, 190, 100}, {99.9, 190, 0}, {10, 100, 100.0 / 6}};
    // The centre is (100, 100) and y grows downwards. (10, 100) lies due left at 180 degrees, so
    // its value is (225 - 180) / 2.7 = 16.67. The two points at y = 190 are in the gap and take
    // the nearer end: straight down gives 100, a touch to the left gives 0.
    for (const auto& c : points) {
        ASSERT_TRUE(g->ValueFromPoint(CVizoPoint(c.x, c.y), v, 0, TRUE)) << c.x << "," << c.y;
        EXPECT_NEAR(v, c.value, 1e-9) << c.x << "," << c.y;
    }
    // (5, 5) is about 134 from the centre, beyond the radius of 100. With FALSE as the last
    // argument, the distance does not matter.
    EXPECT_FALSE(g->ValueFromPoint(CVizoPoint(5, 5), v, 0, TRUE)) << "outside the dial";
    EXPECT_TRUE(g->ValueFromPoint(CVizoPoint(5, 5), v, 0, FALSE));

    // The needle at 50 points straight up: hit on it, beside it not.
    ASSERT_TRUE(g->SetValue(50));
    BOOL on = FALSE;
    // Inside the dial the result is the pointer's index even when the point misses the needle;
    // only the flag tells whether it was hit. Outside the dial the result is -1.
    EXPECT_EQ(g->HitTestPointer(CVizoPoint(100, 40), 0, on), 0);
    EXPECT_TRUE(on);
    EXPECT_EQ(g->HitTestPointer(CVizoPoint(150, 40), 0, on), 0);
    EXPECT_FALSE(on);
    EXPECT_EQ(g->HitTestPointer(CVizoPoint(1, 1), 0, on), -1);
}

TEST(CircularGaugeCoreTest, ClosedScalesAndTheirAngles)
{
    std::unique_ptr<CVizoCircularGaugeImpl> g(MakeGauge());
    // The 12 units share a full turn that runs clockwise from 90, so each takes 30 degrees.
    g->SetClosedRange(0, 12, 90);
    EXPECT_TRUE(g->IsClosed());
    EXPECT_EQ(g->GetStartAngle(), 90);
    EXPECT_EQ(g->GetFinishAngle(), -270);
    // A closed scale stays a full circle: -30 is taken as 330 for the start, and the finish
    // follows as 330 - 360 = -30, whatever was asked for.
    g->SetTicksAreaAngles(-30, 400);
    EXPECT_EQ(g->GetStartAngle(), 330);
    EXPECT_EQ(g->GetFinishAngle(), -30);
    double v = 0;
    ASSERT_TRUE(g->AngleToValue(240, v)) << "any angle of a full circle";
    // (330 - 240) / 30 = 3.
    EXPECT_NEAR(v, 3, 1e-9);

    g->SetClosedRange(0, 12, 90);
    g->SetStep(0.2);
    g->SetMajorTickMarkStep(5);
    const std::vector<CVizoCircularTickMark> marks = g->GetTickMarks(0);
    // 12 / 0.2 = 60 steps, and one more mark because both ends are in the list.
    ASSERT_EQ(marks.size(), 61u);
    // On a closed scale the first and last mark fall on the same spot, so one of them is skipped
    // to keep 0 and 12 from being drawn over each other.
    EXPECT_TRUE(marks.front().bSkip) << "0 left out";
    EXPECT_FALSE(marks.back().bSkip);
    EXPECT_NEAR(marks.back().dblValue, 12, 1e-9);
    // Mark angles are in radians and may be negative. Adding two full turns keeps the argument of
    // fmod positive, so the remainder compares with 90 degrees.
    EXPECT_NEAR(std::fmod(marks.back().dblAngle + 4 * kPi, 2 * kPi), kPi / 2, 1e-9) << "12 at the start";
    CString label;
    g->FormatLabel(label, g->GetTextLabelFormat(), marks.back().dblValue, 0);
    EXPECT_EQ(label, CString(_T("12")));
    // The last argument chooses which end is shown: with FALSE 0 stays and 12 is skipped.
    g->SetClosedRange(0, 12, 90, FALSE);
    EXPECT_FALSE(g->GetTickMarks(0).front().bSkip);
    EXPECT_TRUE(g->GetTickMarks(0).back().bSkip);
}

TEST(CircularGaugeCoreTest, TickWalks)
{
    std::unique_ptr<CVizoCircularGaugeImpl> g(MakeGauge());
    std::vector<CVizoCircularTickMark> marks = g->GetTickMarks(0);
    // The default step is 5, so 0 to 100 has 20 steps and 21 marks; every second one is major and
    // carries a label.
    ASSERT_EQ(marks.size(), 21u);
    std::vector<std::wstring> labels;
    for (const auto& m : marks) {
        if (!m.bMajor)
            continue;
        CString s;
        g->FormatLabel(s, g->GetTextLabelFormat(), m.dblValue, 0);
        labels.emplace_back(static_cast<LPCTSTR>(s));
    }
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"0", L"10", L"20", L"30", L"40", L"50", L"60", L"70", L"80", L"90",
                                                  L"100"}));

    // A falling scale runs down from its start; only the first is forced.
    g->SetRange(100, 0);
    // Every third mark is major, counted from the first. The last has index 20, which 3 does not
    // divide, so it stays minor here, whereas a rising scale marks it all the same.
    g->SetMajorTickMarkStep(3);
    marks = g->GetTickMarks(0);
    ASSERT_EQ(marks.size(), 21u);
    EXPECT_EQ(marks[1].dblValue, 95);
    EXPECT_FALSE(marks.back().bMajor);

    // Major steps that round to 0 mark only the ends.
    g->SetRange(0, 100);
    for (const double step : {0.0, 0.3, -0.4}) {
        g->SetMajorTickMarkStep(step);
        marks = g->GetTickMarks(0);
        int majors = 0;
        for (const auto& m : marks)
            majors += m.bMajor ? 1 : 0;
        EXPECT_EQ(majors, 2) << step;
        EXPECT_TRUE(marks.front().bMajor && marks.back().bMajor) << step;
    }

    // Bounded walks: a tiny step gives the band only, NaN and 0 nothing.
    g->SetStep(1e-9);
    // A step of 1e-9 would need about 1e11 marks, so the walk is given up before it starts.
    EXPECT_TRUE(g->GetTickMarks(0).empty());
    g->SetStep(1);
    g->SetRange(0, 9999);
    // 10,000 marks is the most a walk returns. One more gives an empty list, not a shortened one.
    EXPECT_EQ(g->GetTickMarks(0).size(), 10000u);
    g->SetRange(0, 10000);
    EXPECT_TRUE(g->GetTickMarks(0).empty()) << "10,001 marks: the band only";
    g->SetStep(0);
    // With a step of 0 the walk would never get past its start.
    EXPECT_TRUE(g->GetTickMarks(0).empty());
    g->SetStep(std::numeric_limits<double>::quiet_NaN());
    // The refused value leaves the old step in place, which is the 0 set just before.
    EXPECT_EQ(g->GetStep(), 0) << "NaN refused";
}

TEST(CircularGaugeCoreTest, PointerOutlines)
{
    std::unique_ptr<CVizoCircularGaugeImpl> g(MakeGauge());
    ASSERT_TRUE(g->SetValue(50));
    CVizoPointsArray pts;
    // Needle straight up from the centre, 9 wide at its base.
    g->CreatePointerPoints(90, pts, 0, FALSE);
    // Points 0 and 1 are the two corners of the base and point 2 is the tip.
    ASSERT_EQ(pts.GetSize(), 3);
    EXPECT_NEAR(std::fabs(pts[0].x - pts[1].x), 9, 1e-9);
    EXPECT_NEAR(pts[2].x, 100, 1e-9);
    // The radius passed in is 90 and the tick area takes 10 of it, so the tip is 80 above the
    // centre, at y = 20.
    EXPECT_NEAR(pts[2].y, 100 - (90 - 10), 1e-9) << "size 0 ends at the tick area";

    CVizoCircularGaugePointer style;
    style.m_Style = CircleMarker;
    ASSERT_TRUE(g->ModifyPointer(0, style));
    g->CreatePointerPoints(90, pts, 0, FALSE);
    // A circle marker is not an outline: the first point is its centre and the second holds its
    // radius, here 5.
    ASSERT_EQ(pts.GetSize(), 2);
    EXPECT_EQ(pts[1].x, 5);
    EXPECT_NEAR(100 - pts[0].y, 80 - 2, 1e-9) << "2h before the end";

    // Shadows turn 0.05 rad downwards, except straight up or down.
    style.m_Style = Needle;
    g->ModifyPointer(0, style);
    g->SetValue(0);
    CVizoPointsArray shadow;
    g->CreatePointerPoints(90, pts, 0, FALSE);
    g->CreatePointerPoints(90, shadow, 0, TRUE);
    // Screen y grows downwards, so it is subtracted from the centre's 100 to get angles in the
    // usual sense. At value 0 the needle points to the lower left, where a larger angle lies
    // further down, so the shadow's angle is 0.05 above the needle's.
    const double a = std::atan2(100 - pts[2].y, pts[2].x - 100), b = std::atan2(100 - shadow[2].y, shadow[2].x - 100);
    EXPECT_NEAR(a - b, -0.05, 1e-9);
    g->SetValue(50);
    g->CreatePointerPoints(90, pts, 0, FALSE);
    g->CreatePointerPoints(90, shadow, 0, TRUE);
    EXPECT_NEAR(pts[2].x, shadow[2].x, 1e-9);

    // A bar narrower than 2h is a line.
    style.m_Style = Rect;
    style.m_dblWidth = 1;
    g->ModifyPointer(0, style);
    g->CreatePointerPoints(90, pts, 0, FALSE);
    // Here h is 1, so a width of 1 is below the limit of 2, and two end points take the place of a
    // box.
    EXPECT_EQ(pts.GetSize(), 2);
}

TEST(CircularGaugeCoreTest, SubGaugesSitBetweenFrameAndCap)
{
    std::unique_ptr<CVizoCircularGaugeImpl> g(MakeGauge());
    auto* sub = new CVizoCircularGaugeImpl;
    // The gauge owns sub from here on, which is why the test never deletes it.
    g->AddSubGauge(sub, 1, CVizoSize(40, 20));
    EXPECT_TRUE(sub->m_bIsSubGauge);
    // A left edge of -1 means not placed yet; UpdateSubGauges works out the place from the frame
    // and the cap.
    EXPECT_EQ(sub->GetRect().left, -1);
    g->UpdateSubGauges(nullptr);
    // Frame 5, cap 15: halfway from 5 down to 100 - 7.5.
    EXPECT_DOUBLE_EQ(sub->GetRect().CenterPoint().y, 5 + (100 - 5 - 7.5) / 2);
    EXPECT_DOUBLE_EQ(sub->GetRect().CenterPoint().x, 100);
    g->SetRect(CVizoRect(0, 0, 300, 300));
    EXPECT_EQ(sub->GetRect().left, -1) << "placed again at the next draw";
    // A new rectangle for the dial drops only the sub-gauge's place; its size is kept.
    EXPECT_EQ(sub->GetRect().Width(), 40);
}

namespace {

// One log shared by the classes below, so the order across different kinds of part can be seen. It
// is made on first use.
std::vector<std::string>& ThemeLog()
{
    static std::vector<std::string> log;
    return log;
}

struct CLoggedScale : CVizoCircularGaugeScale {
    // The comma writes the name before the base class runs, so a part is logged ahead of whatever
    // its own AddColorTheme goes on to reach.
    int AddColorTheme(int n) override { return ThemeLog().push_back("scale"), CVizoCircularGaugeScale::AddColorTheme(n); }
};
struct CLoggedRange : CVizoGaugeColoredRangeObject {
    int AddColorTheme(int n) override { return ThemeLog().push_back("range"), CVizoGaugeColoredRangeObject::AddColorTheme(n); }
};
struct CLoggedBar : CVizoGaugeLevelBarObject {
    int AddColorTheme(int n) override { return ThemeLog().push_back("bar"), CVizoGaugeLevelBarObject::AddColorTheme(n); }
};
struct CLoggedPointer : CVizoCircularGaugePointer {
    int AddColorTheme(int n) override { return ThemeLog().push_back("pointer"), CVizoCircularGaugePointer::AddColorTheme(n); }
};
struct CLoggedSub : CVizoCircularGaugeImpl {
    int AddColorTheme(int n) override { return ThemeLog().push_back("sub"), CVizoCircularGaugeImpl::AddColorTheme(n); }
};

} // namespace

TEST(CircularGaugeCoreTest, ThemesReachEveryPartInOrder)
{
    CVizoCircularGaugeImpl g;
    // The parts a new gauge comes with do not log, so they make way for logging ones.
    g.RemoveAllScales();
    g.RemoveAllData();
    auto* scale = new CLoggedScale;
    // The scale is put straight into the list, so its owner has to be set by hand.
    scale->m_pOwner = &g;
    g.m_arScales.push_back(scale);
    g.AddLevelBar(new CLoggedBar);
    g.AddColoredRange(new CLoggedRange);
    auto* pointer = new CLoggedPointer;
    pointer->m_nScale = 0;
    g.AddData(pointer);
    g.AddSubGauge(new CLoggedSub, 0);
    // Drops anything logged while the gauge was put together.
    ThemeLog().clear();
    // The result is the index of the new theme. The colours the gauge began with are theme 0,
    // which makes the count 2.
    EXPECT_EQ(g.AddColorTheme(0), 1);
    EXPECT_EQ(ThemeLog(), (std::vector<std::string>{"sub", "pointer", "range", "scale", "bar"}));
    EXPECT_EQ(g.GetColorThemeCount(), 2);
    EXPECT_TRUE(g.SetColorTheme(1));
    // Theme 1 is the one in use at this moment, and its removal is refused.
    EXPECT_FALSE(g.RemoveColorTheme(1));
    // Switching the gauge switches its parts too; a scale left on theme 0 would keep the old
    // colours.
    EXPECT_EQ(scale->m_Themes.m_nColorTheme, 1);

    // Only colours taken from the visual manager follow it.
    const CVizoBrush red(CVizoColor(1, 0, 0));
    g.m_Colors.m_brPointer = red;
    g.OnChangeVisualManager();
    EXPECT_TRUE(g.m_Colors.m_brPointer.IsEqual(red));
    g.m_Colors.SetTheme(5);
    const CVizoBrush vm = g.m_Colors.m_brPointer;
    g.m_Colors.m_brPointer = red;
    // The same red is set as before, but these colours now come from the visual manager, so the
    // change puts the manager's brush back.
    g.OnChangeVisualManager();
    EXPECT_TRUE(g.m_Colors.m_brPointer.IsEqual(vm));
}

TEST_F(CircularHostTest, ClosedScaleAnimatesForwardThroughTheStart)
{
    std::unique_ptr<CVizoCircularGaugeImpl> g(MakeGauge());
    g->SetClosedRange(0, 12, 90);
    ASSERT_TRUE(g->SetValue(11));
    ASSERT_TRUE(g->SetValue(1, 0, 500));
    EXPECT_EQ(g->GetValue(), 1);
    // From 11 to 1 the short way leads through 12. The animation therefore starts at 11 - 12 = -1,
    // the same spot on the dial, and rises by 2; starting from 11 it would run back over 10 units.
    EXPECT_EQ(g->GetData(0)->GetAnimatedValue(), -1) << "one full range down, then forward";
    // The gauge is freed at the end of the test, so its animation must not still be running then.
    g->GetData(0)->StopAnimation(FALSE);
}

TEST_F(CircularHostTest, OneRadiusAndCentreForEveryPassOnBothBackEnds)
{
    for (const int kind : {int(CVizoGraphicsManager::KindD2D), int(CVizoGraphicsManager::KindGDI)}) {
        SCOPED_TRACE(kind);
        CVizoVisualContainerCtrl host;
        ASSERT_TRUE(host.Create(CRect(0, 0, 220, 220), Parent(), 5));
        host.SetGraphicsManager(CVizoGraphicsManager::CreateInstance(kind, FALSE));
        auto* g = new CRecordingGauge;
        g->SetRect(CVizoRect(0, 0, 200, 200));
        host.GetVisualContainer()->Add(g);
        g->SetValue(30);
        g->combine = true;
        Paint(host);
        g->combine = false;
        ASSERT_FALSE(g->pointers.empty());
        // A copy, because the list it comes from is cleared before the comparison.
        const CVizoPointsArray full = g->pointers.back().points;
        ASSERT_EQ(full.GetSize(), 3);
        // The static part was drawn in the same call; now the cached image
        // holds it and a value change draws the pointers alone, as long.
        g->pointers.clear();
        // The value stays 30; the last argument asks for a redraw, so both needles must have the
        // same tip.
        g->SetValue(30, 0, 0, TRUE);
        Paint(host);
        ASSERT_FALSE(g->pointers.empty());
        const CVizoPointsArray again = g->pointers.back().points;
        ASSERT_EQ(again.GetSize(), 3);
        // If the pointers' pass worked out its radius or centre differently from the combined one,
        // the needle would jump at the first value change.
        EXPECT_NEAR(again[2].x, full[2].x, 1e-9);
        EXPECT_NEAR(again[2].y, full[2].y, 1e-9);
        // Shadows only where the back end allows them.
        EXPECT_EQ(g->pointers.back().shadow.empty(), kind == CVizoGraphicsManager::KindGDI);
        // Cap 15 is 30 across; 2 draws none.
        ASSERT_FALSE(g->caps.empty());
        EXPECT_EQ(g->caps.back().Width(), 30);
        g->caps.clear();
        g->SetCapSize(2);
        Paint(host);
        EXPECT_TRUE(g->caps.empty());
        host.DestroyWindow();
    }
}

// A scrolled sub-gauge draws its frame, scales and pointers about one
// centre; sub-gauges drawn into their dial's image land where they belong.
TEST_F(CircularHostTest, SubGaugesKeepOneCentre)
{
    CVizoVisualContainerCtrl host;
    ASSERT_TRUE(host.Create(CRect(0, 0, 300, 280), Parent(), 5));
    auto* scrolled = new CRecordingGauge;
    scrolled->SetRect(CVizoRect(150, 20, 270, 140));
    // Without its own image the gauge draws straight into the host, so its recorded points are in
    // the host's coordinates.
    scrolled->EnableImageCache(FALSE);
    scrolled->m_bIsSubGauge = TRUE;
    host.GetVisualContainer()->Add(scrolled);
    scrolled->SetScrollOffset(CVizoPoint(6, 9));

    auto* dial = new CRecordingGauge;
    dial->SetRect(CVizoRect(20, 10, 220, 210));
    auto* sub = new CRecordingGauge;
    dial->AddSubGauge(sub, 1, CVizoSize(60, 60));
    host.GetVisualContainer()->Add(dial);
    Paint(host);

    ASSERT_FALSE(scrolled->scaleCentres.empty());
    ASSERT_FALSE(scrolled->caps.empty());
    EXPECT_EQ(scrolled->scaleCentres.back(), scrolled->caps.back().CenterPoint());
    // The rectangle from (150, 20) to (270, 140) has its centre at (210, 80); scrolling by (6, 9)
    // moves the drawing to (204, 71).
    EXPECT_EQ(scrolled->caps.back().CenterPoint(), CVizoPoint(210 - 6, 80 - 9));

    // Drawn into the dial's image, whose origin is the dial's top-left.
    ASSERT_FALSE(sub->scaleCentres.empty());
    ASSERT_FALSE(sub->caps.empty());
    const CVizoPoint inImage = sub->scaleCentres.back();
    // The scale is recorded relative to the dial's image and the cap relative to the host, so the
    // dial's top-left (20, 10) is added before they are compared.
    EXPECT_EQ(CVizoPoint(inImage.x + 20, inImage.y + 10), sub->caps.back().CenterPoint());
    EXPECT_EQ(sub->caps.back().CenterPoint(), sub->GetRect().CenterPoint());

    // A value change draws from the dial's image: no static pass again.
    const size_t staticPasses = dial->scaleCentres.size();
    dial->SetValue(60, 0, 0, TRUE);
    Paint(host);
    // DrawScale adds an entry each time it runs, so an unchanged size shows that the scale came
    // from the image.
    EXPECT_EQ(dial->scaleCentres.size(), staticPasses);
    host.DestroyWindow();
}

TEST(KnobTest, DefaultsPointerAndRotation)
{
    CVizoKnob knob;
    knob.SetRect(CVizoRect(0, 0, 100, 100));
    EXPECT_EQ(knob.m_nFrameSize, 2);
    EXPECT_EQ(knob.m_dblCapSize, 0);
    EXPECT_TRUE(knob.IsInteractive());
    EXPECT_TRUE(knob.m_bLabelsOutside && knob.m_bScaleOutsideFrame);
    const CVizoBrush& pointer = knob.m_Colors.m_brPointer;
    EXPECT_EQ(pointer.GetGradientType(), 2);
    EXPECT_EQ(static_cast<COLORREF>(pointer.GetColor()), RGB(255, 255, 255));
    EXPECT_EQ(static_cast<COLORREF>(pointer.GetGradientColor()), RGB(192, 192, 192));
    CVizoSize min;
    knob.GetMinSize(min);
    EXPECT_EQ(min, CVizoSize(20, 20));
    ASSERT_NE(knob.GetKnobPointer(), nullptr);
    EXPECT_EQ(knob.GetValue(), 0);

    ASSERT_TRUE(knob.SetValue(40));
    knob.SetPointer(CVizoKnobPointer(CVizoBrush(), CVizoBrush(), KnobArrow));
    // SetPointer replaces the pointer instead of adding one, and the new one takes over the value
    // 40.
    EXPECT_EQ(knob.GetDataCount(), 1);
    EXPECT_EQ(knob.GetValue(), 40);
    EXPECT_EQ(knob.GetKnobPointer()->m_Style, KnobArrow);

    // The knob's pointer keeps its own themes.
    knob.AddColorTheme(0);
    EXPECT_EQ(knob.GetKnobPointer()->m_Themes.GetCount(), 0);

    // A rotate gesture turns by radians; the default sweep crosses 0 degrees.
    ASSERT_TRUE(knob.SetValue(50));
    EXPECT_TRUE(knob.OnGestureRotate(CVizoPoint(50, 50), -kPi / 4));
    // A negative angle turns clockwise and raises the value: 45 of the 270 degrees are 16.67
    // units, so 50 becomes 66.67.
    EXPECT_NEAR(knob.GetValue(), 50 + 45.0 / 270 * 100, 1e-9);
    // A turn by 0 changes nothing and is reported as not handled.
    EXPECT_FALSE(knob.OnGestureRotate(CVizoPoint(50, 50), 0));

    // Arrow: its shadow is the same arrow two units right and down.
    CVizoPointsArray pts, shadow;
    knob.CreatePointerPoints(40, pts, 0, FALSE);
    knob.CreatePointerPoints(40, shadow, 0, TRUE);
    ASSERT_EQ(pts.GetSize(), 5);
    ASSERT_EQ(shadow.GetSize(), 5);
    EXPECT_NEAR(shadow[3].x - pts[3].x, 2, 1e-9);
    EXPECT_NEAR(shadow[3].y - pts[3].y, 2, 1e-9);
    knob.SetPointer(CVizoKnobPointer());
    // The array still holds the arrow's five points, so the call has to empty it and not just
    // leave it alone.
    knob.CreatePointerPoints(40, shadow, 0, TRUE);
    EXPECT_TRUE(shadow.empty()) << "the dot casts no shadow";

    // Picture labels measure as a cell with its margins.
    CString text;
    // An empty text without a picture takes no room, even with no graphics manager to measure it.
    EXPECT_EQ(knob.GetTextLabelSize(nullptr, text, knob.GetTextFormat()), CVizoSize());
    knob.SetLabelImage(CVizoImage(), 16, 12, 2, 1);
    // The margins count on both sides: 16 + 2 * 2 = 20 wide and 12 + 2 * 1 = 14 high, although the
    // text is empty.
    EXPECT_EQ(knob.GetTextLabelSize(nullptr, text, knob.GetTextFormat()), CVizoSize(20, 14));
}
