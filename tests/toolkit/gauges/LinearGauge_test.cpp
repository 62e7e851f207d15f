// The linear gauge: its axis and the inverse the drag uses, tick walks,
// pointer outlines and hits, colour themes, and what the drawing pass
// draws for level bars and frames on both graphics back ends.
#include "RecordingGraphicsManager.h"

#include "VizoLinearGaugeImpl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The layout the static pass would leave for labels of w x h.
std::unique_ptr<CVizoLinearGaugeImpl> MakeLaidOut(const CVizoRect& rect, double labelW, double labelH,
                                                  BOOL bVertical = FALSE)
{
    auto g = std::make_unique<CVizoLinearGaugeImpl>();
    g->SetRect(rect);
    g->SetVerticalOrientation(bVertical);
    g->m_sizeMaxLabel = CVizoSize(labelW, labelH);
    g->GetLevelBarMargins();
    return g;
}

std::vector<double> Values(const std::vector<CVizoLinearTickMark>& ticks, bool majorOnly = false)
{
    std::vector<double> out;
    for (const CVizoLinearTickMark& t : ticks)
        if (!majorOnly || t.bMajor)
            out.push_back(t.dblValue);
    return out;
}

} // namespace

TEST(LinearGaugeCoreTest, NewGaugeDefaults)
{
    CVizoLinearGaugeImpl g;
    EXPECT_EQ(g.m_nFrameSize, 2);
    EXPECT_EQ(g.GetScaleCount(), 1);
    EXPECT_EQ(g.GetDataCount(), 0);
    EXPECT_EQ(g.GetStart(), 0);
    EXPECT_EQ(g.GetFinish(), 100);
    EXPECT_FALSE(g.IsVerticalOrientation());
    EXPECT_EQ(g.GetAnimationType(), 1);
    EXPECT_EQ(g.GetColors().m_brPointer.GetColor(), CVizoLinearGaugeColors(0).m_brPointer.GetColor());
    CVizoSize size = g.GetDefaultSize(nullptr, nullptr);
    EXPECT_EQ(size.cx, 100);
    EXPECT_EQ(size.cy, 20);
    g.SetVerticalOrientation(TRUE);
    size = g.GetDefaultSize(nullptr, nullptr);
    EXPECT_EQ(size.cx, 20);
    EXPECT_EQ(size.cy, 100);
    EXPECT_EQ(g.AddPointer(CVizoLinearGaugePointer(), 3), -1) << "no scale 3";
    VARIANT self{};
    self.vt = VT_I4;
    VARIANT role{};
    ASSERT_EQ(g.get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, 16);
}

// Margins 5, L = 3 + 10: the axis runs 18..182 at y 7 and the drag reads it
// back exactly, margins included.
TEST(LinearGaugeCoreTest, AxisAndItsInverse)
{
    auto g = MakeLaidOut(CVizoRect(0, 0, 200, 40), 20, 10);
    EXPECT_EQ(g->m_dblStartMargin, 5);
    EXPECT_EQ(g->m_dblFinishMargin, 5);
    struct Case {
        double value, x;
    };
    for (const Case& c : {Case{0, 18}, Case{50, 100}, Case{100, 182}, Case{25, 59}}) {
        SCOPED_TRACE(c.value);
        CVizoPoint P;
        ASSERT_TRUE(g->GetPointFromValue(c.value, P, 0, FALSE));
        EXPECT_DOUBLE_EQ(P.x, c.x);
        EXPECT_DOUBLE_EQ(P.y, 7);
        double v = -1;
        ASSERT_TRUE(g->ValueFromPoint(CVizoPoint(c.x, 20), v, 0, FALSE));
        EXPECT_NEAR(v, c.value, 1e-9);
    }
    CVizoPoint P;
    EXPECT_FALSE(g->GetPointFromValue(100.5, P, 0, FALSE));
    EXPECT_FALSE(g->GetPointFromValue(std::numeric_limits<double>::quiet_NaN(), P, 0, FALSE));
    double v = 0;
    EXPECT_FALSE(g->ValueFromPoint(CVizoPoint(100, 2), v, 0, TRUE)) << "above the scale's band";
    EXPECT_TRUE(g->ValueFromPoint(CVizoPoint(100, 20), v, 0, TRUE));

    // A falling scale puts its start at the left; vertical gauges run upwards.
    g->SetRange(100, 0);
    ASSERT_TRUE(g->GetPointFromValue(100, P, 0, FALSE));
    EXPECT_DOUBLE_EQ(P.x, 18);
    ASSERT_TRUE(g->ValueFromPoint(CVizoPoint(59, 20), v, 0, FALSE));
    EXPECT_NEAR(v, 75, 1e-9);
    auto vert = MakeLaidOut(CVizoRect(0, 0, 40, 200), 20, 10, TRUE);
    ASSERT_TRUE(vert->GetPointFromValue(0, P, 0, FALSE));
    EXPECT_DOUBLE_EQ(P.y, 200 - 3 - 5 - 2.5);
    EXPECT_DOUBLE_EQ(P.x, 7);
    ASSERT_TRUE(vert->ValueFromPoint(CVizoPoint(20, P.y), v, 0, FALSE));
    EXPECT_NEAR(v, 0, 1e-9);

    // Start = finish and a step of 0 place nothing.
    g->SetRange(10, 10);
    EXPECT_FALSE(g->GetPointFromValue(10, P, 0, FALSE));
    g->SetRange(0, 100);
    g->SetStep(0);
    EXPECT_FALSE(g->GetPointFromValue(50, P, 0, FALSE));
    EXPECT_TRUE(g->GetTickMarks(0).empty());
}

// A dragged pointer stays under the mouse, clamped at the ends.
TEST(LinearGaugeCoreTest, DragFollowsTheMouse)
{
    auto g = MakeLaidOut(CVizoRect(0, 0, 200, 40), 20, 10);
    g->SetInteractive(TRUE);
    g->AddPointer(CVizoLinearGaugePointer(CVizoBrush(), CVizoBrush(), 1));
    ASSERT_TRUE(g->SetValue(50));
    ASSERT_TRUE(g->OnMouseDown(0, CVizoPoint(100, 12)));
    for (const auto& [x, value] : std::vector<std::pair<double, double>>{{141, 75}, {59, 25}, {18, 0}, {5, 0}, {195, 100}}) {
        g->OnMouseMove(CVizoPoint(x, 12));
        EXPECT_NEAR(g->GetValue(), value, 1e-9) << "x " << x;
    }
    g->OnMouseUp(0, CVizoPoint(195, 12));
    EXPECT_EQ(g->GetTrackingPointer(), -1);
}

TEST(LinearGaugeCoreTest, TickWalks)
{
    CVizoLinearGaugeImpl g;
    struct Case {
        double start, finish, step, majorStep;
        std::vector<double> all, major;
        bool lastIsLast;
    };
    const std::vector<Case> cases = {
        {0, 1, 0.1, 5, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}, {0, 0.5, 1.0}, true},
        {0, 100, 30, 0, {0, 30, 60, 90}, {0, 90}, true},
        {100, 0, 30, 0, {100, 70, 40, 10}, {100}, false},
        // A major step that rounds to 0: only the ends.
        {0, 10, 1, 0.3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 10}, true},
        {0, 10, 1, 0.5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.finish << " step " << c.step << " major " << c.majorStep);
        g.SetRange(c.start, c.finish);
        g.SetStep(c.step);
        g.SetMajorTickMarkStep(c.majorStep);
        const std::vector<CVizoLinearTickMark> ticks = g.GetTickMarks(0);
        EXPECT_EQ(Values(ticks), c.all) << "exact values, no drift";
        EXPECT_EQ(Values(ticks, true), c.major);
        ASSERT_FALSE(ticks.empty());
        EXPECT_EQ(ticks.back().bLast != FALSE, c.lastIsLast);
    }
    EXPECT_EQ(CVizoLinearGaugeImpl::GetPrecisionFactor(0.2), 10);
    EXPECT_EQ(CVizoLinearGaugeImpl::GetPrecisionFactor(0.5), 1);
    EXPECT_EQ(CVizoLinearGaugeImpl::GetPrecisionFactor(0.01), 100);
    // Steps that would give a flood of marks give none (the band only).
    g.SetRange(0, 100);
    g.SetStep(1e-9);
    EXPECT_TRUE(g.GetTickMarks(0).empty());
    g.SetStep(std::numeric_limits<double>::infinity());
    EXPECT_TRUE(g.GetTickMarks(0).empty());
}

TEST(LinearGaugeCoreTest, PointerOutlinesAndHits)
{
    auto g = MakeLaidOut(CVizoRect(0, 0, 200, 40), 20, 10);
    // Major size 10, minor 5 at ratio 1: F = 10.
    struct Case {
        double size;
        int position;
        double extent, shift;
    };
    for (const Case& c : {Case{0, 0, 10, 0}, Case{0.5, 0, 5, 0}, Case{0.5, 1, 5, 2.5}, Case{0.5, 2, 5, 5},
                          Case{0.1, 0, 2, 0}, Case{3, 2, 10, 0}}) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " position " << c.position);
        CVizoLinearGaugePointer pointer(CVizoBrush(), CVizoBrush(), 1 /* Rect */, c.size, 0, c.position);
        std::unique_ptr<CVizoLinearGaugeImpl> gg = MakeLaidOut(CVizoRect(0, 0, 200, 40), 20, 10);
        ASSERT_EQ(gg->AddPointer(pointer), 0);
        ASSERT_TRUE(gg->SetValue(50));
        CVizoPointsArray pts;
        gg->CreatePointerPoints(pts, 0, FALSE);
        ASSERT_EQ(pts.GetSize(), 4);
        // (x + w, y + E), (x - w, y + E), (x - w, y), (x + w, y) at (100, 7 + shift).
        EXPECT_DOUBLE_EQ(pts[2].y, 7 + c.shift);
        EXPECT_DOUBLE_EQ(pts[0].y - pts[2].y, c.extent);
        EXPECT_DOUBLE_EQ(pts[0].x - pts[1].x, c.extent) << "width 0: as wide as long";
        CVizoPointsArray shadow;
        gg->CreatePointerPoints(shadow, 0, TRUE);
        ASSERT_EQ(shadow.GetSize(), 4);
        EXPECT_DOUBLE_EQ(shadow[2].x - pts[2].x, 2);
        EXPECT_DOUBLE_EQ(shadow[2].y - pts[2].y, 2);
    }
    // Point counts per style; none past the last style.
    for (const auto& [style, count] : std::vector<std::pair<int, int>>{{0, 3}, {1, 4}, {2, 4}, {3, 4}, {4, 3}, {5, 0}}) {
        std::unique_ptr<CVizoLinearGaugeImpl> gg = MakeLaidOut(CVizoRect(0, 0, 200, 40), 20, 10);
        gg->AddPointer(CVizoLinearGaugePointer(CVizoBrush(), CVizoBrush(), style));
        CVizoPointsArray pts;
        gg->CreatePointerPoints(pts, 0, FALSE);
        EXPECT_EQ(pts.GetSize(), count) << "style " << style;
    }

    // Two pointers at one value: the lower index wins; on the pointer only
    // inside its bounds.
    g->AddPointer(CVizoLinearGaugePointer(CVizoBrush(), CVizoBrush(), 1));
    g->AddPointer(CVizoLinearGaugePointer(CVizoBrush(), CVizoBrush(), 1));
    g->SetValue(50, 0);
    g->SetValue(50, 1);
    BOOL on = FALSE;
    EXPECT_EQ(g->HitTestPointer(CVizoPoint(100, 10), 0, on), 0);
    EXPECT_TRUE(on);
    EXPECT_EQ(g->HitTestPointer(CVizoPoint(106, 10), 0, on), 0);
    EXPECT_FALSE(on);
    g->SetValue(80, 1);
    EXPECT_EQ(g->HitTestPointer(CVizoPoint(150, 10), 0, on), 1);
    CVizoLinearGaugeImpl empty;
    EXPECT_EQ(empty.HitTestPointer(CVizoPoint(0, 0), 0, on), -1);
}

TEST(LinearGaugeCoreTest, ColourThemesReachEveryPart)
{
    CVizoLinearGaugeImpl g;
    g.AddPointer(CVizoLinearGaugePointer());
    g.AddLevelBar(CVizoBrush(), CVizoBrush(), CVizoBrush());
    EXPECT_EQ(g.AddColorTheme(0), 1) << "the current colours, then a copy of theme 0";
    EXPECT_EQ(g.GetColorThemeCount(), 2);
    EXPECT_EQ(g.GetPointer(0)->m_Themes.GetCount(), 2);
    EXPECT_EQ(g.GetScale(0)->m_Themes.GetCount(), 2);
    EXPECT_EQ(g.GetLevelBar(0)->m_Themes.GetCount(), 2);
    ASSERT_TRUE(g.SetColorTheme(0));
    EXPECT_FALSE(g.RemoveColorTheme(0)) << "the selected one";
    g.m_arColorThemes[1] = CVizoLinearGaugeColors(2);
    ASSERT_TRUE(g.SetColorTheme(1));
    EXPECT_EQ(g.GetColors().m_brPointer.GetColor(), CVizoLinearGaugeColors(2).m_brPointer.GetColor());
    EXPECT_EQ(g.GetPointer(0)->m_Themes.m_nColorTheme, 1);
    EXPECT_FALSE(g.SetColorTheme(2));
    // Only a visual manager theme follows a manager change.
    g.OnChangeVisualManager();
    EXPECT_EQ(g.GetColors().m_brPointer.GetColor(), CVizoLinearGaugeColors(2).m_brPointer.GetColor());
}

class LinearGaugeDrawTest : public testing::TestWithParam<int> {};

// Frame fills, the GDI inner outline, level bars clipped at their value and
// a bar at the start drawn only in style 2; a value keeps the cache valid.
TEST_P(LinearGaugeDrawTest, FrameLevelBarsAndCache)
{
    const int kind = GetParam();
    const bool gdi = kind == 1;
    CRecordingGraphicsManager gm(kind, gdi ? 0 : 63);
    CVizoLinearGaugeImpl g;
    g.SetRect(CVizoRect(0, 0, 200, 40));
    // Straight onto the recorder, not into the image.
    g.EnableImageCache(FALSE);
    const CVizoBrush value(CVizoColor(RGB(255, 0, 0), 1.0));
    for (int style = 0; style < 3; ++style)
        g.AddLevelBar(CVizoBrush(), CVizoBrush(), value, 0, 4, 0, style);
    g.AddPointer(CVizoLinearGaugePointer());
    g.OnDraw(&gm, g.GetRect(), 3);
    const std::vector<RecordedCall> frames = gm.Ops("DrawRectangle");
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0].rect, CVizoRect(1, 1, 199, 39));
    EXPECT_EQ(frames.size() > 1 && frames[1].rect == CVizoRect(2, 2, 198, 38), gdi) << "the thin inner outline";
    // At the start only the bulb of style 2 shows.
    int valueFills = 0;
    for (const RecordedCall& c : gm.Ops("FillGeometry"))
        valueFills += c.color1 == value.GetColor();
    EXPECT_EQ(valueFills, 1);
    // Halfway: every bar clipped to the value; at the finish no clip.
    for (int i = 0; i < 3; ++i)
        g.SetLevelBarValue(50, i);
    gm.calls.clear();
    g.OnDraw(&gm, g.GetRect(), 3);
    EXPECT_EQ(gm.Ops("SetClipArea").size(), 3u);
    for (int i = 0; i < 3; ++i)
        g.SetLevelBarValue(100, i);
    g.SetValue(70);
    EXPECT_FALSE(g.IsDirty()) << "a value keeps the cache";
    gm.calls.clear();
    g.OnDraw(&gm, g.GetRect(), 3);
    EXPECT_TRUE(gm.Ops("SetClipArea").empty());
    valueFills = 0;
    for (const RecordedCall& c : gm.Ops("FillGeometry"))
        valueFills += c.color1 == value.GetColor();
    EXPECT_EQ(valueFills, 3);
    // Pointer shadows only where the back end allows them.
    EXPECT_EQ(gm.Ops("FillGeometry").size(), 6u + (gdi ? 1u : 2u));
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, LinearGaugeDrawTest, testing::Values(2, 1));
