// Axes on the 3D box (values to box coordinates, the projected line's hit
// test), polar labels measured turned, and the hook after the label area.
#include <gtest/gtest.h>

#include "Chart3DScenes.h"
#include "RecordingGraphicsManager.h"
#include "VizoChartAxisPolarX.h"
#include "VizoChartAxisY.h"
#include "VizoChartDiagram3D.h"
#include "VizoChartHitInfo.h"
#include "VizoGeometryMath.h"

#include <cmath>

namespace {

// Runs the whole layout in its constructor, so a test can read axis positions at once without
// drawing. The steps build on each other: fill the chart, give it a rectangle, lay it out, then
// take the screen positions.
struct LaidOut3D {
    explicit LaidOut3D(int category = ChartCategoryColumn3D)
    {
        chart3d_scenes::Fill(chart, category, 2, 5);
        chart.SetRect(CVizoRect(0, 0, 600, 400));
        chart.RecalcLayout(&gm);
        chart.RecalcScreenPositions(&gm, TRUE);
    }
    CVizoChartVisualObject chart;
    CRecordingGraphicsManager gm;
};

// Texts 8 px a character and 10 high, turned as the format says.
struct SizingGM : CRecordingGraphicsManager {
    // The size is the upright box around the turned text: w and h each add their share through
    // cosine and sine. "Values" is 48 x 10 flat and 10 x 48 at 90 degrees. The absolute values
    // keep both sides positive at angles where a sine or cosine is negative.
    CVizoSize GetTextSize(const CString& s, const CVizoTextFormat& f, double, BOOL) override
    {
        const double a = f.GetDrawingAngle() * 3.14159265358979323846 / 180, w = 8.0 * s.GetLength(), h = 10;
        return CVizoSize(std::fabs(w * std::cos(a)) + std::fabs(h * std::sin(a)), std::fabs(w * std::sin(a)) + std::fabs(h * std::cos(a)));
    }
};

// Keeps each text drawn with its rectangle and angle.
struct TextsGM : SizingGM {
    struct Text {
        CString text;
        CVizoRect rect;
        double angle;
    };
    std::vector<Text> texts;
    // The angle is copied while the text is being drawn, because an axis turns its format just for
    // the drawing and puts it back afterwards.
    void DrawText(const CString& s, const CVizoRect& r, const CVizoTextFormat& f, const CVizoBrush& brush) override
    {
        SizingGM::DrawText(s, r, f, brush);
        texts.push_back({s, r, f.GetDrawingAngle()});
    }
    // Returns null when the text is missing and also when it was drawn twice, so one null check
    // proves a single drawing. The pointer leads into texts and holds until another text is added.
    const Text* Find(const CString& s) const
    {
        const Text* found = nullptr;
        for (const Text& t : texts)
            if (t.text == s) {
                if (found != nullptr) return nullptr;
                found = &t;
            }
        return found;
    }
};

} // namespace

// A 3D axis name: beside the middle of its projected edge, past the labels on
// the side away from the box, along the edge, read left to right or upwards;
// the name format keeps its own angle; a thumbnail shows no names.
TEST(ChartAxis3D, NamesStandOutsideTheLabelsAlongTheirEdge)
{
    struct Case {
        double xRotation, gap;
    };
    // The first two cases differ in the gap alone, so the names must move out by exactly those 10
    // pixels. The other rotations turn the box so that the edges are seen from other sides.
    for (const Case& c : {Case{30, 0}, Case{30, 10}, Case{210, 0}, Case{150, 0}}) {
        SCOPED_TRACE(testing::Message() << c.xRotation << " gap " << c.gap);
        CVizoChartVisualObject chart;
        chart3d_scenes::Fill(chart, ChartCategoryColumn3D, 2, 5);
        chart.SetRect(CVizoRect(0, 0, 600, 400));
        CVizoChartDiagram3D* pDiagram = chart.GetDiagram3D();
        ASSERT_NE(pDiagram, nullptr);
        // The rotation has to be set before OnDraw, since both the drawn names and the edges
        // projected below depend on it.
        pDiagram->SetRotation(c.xRotation, pDiagram->GetYRotation(), 0);
        const wchar_t* names[] = {L"Values", L"Categories"};
        const int ids[] = {0, 2};
        for (int i = 0; i < 2; i++) {
            CVizoChartAxis* pAxis = chart.GetChartAxis(ids[i]);
            pAxis->m_bShowName = TRUE;
            pAxis->m_strName = names[i];
            pAxis->m_dblNameGapExtra = c.gap;
        }
        TextsGM gm;
        chart.OnDraw(&gm, CVizoRect(), 1);
        CVizoPoint centre;
        // The projected origin of the model is the reference point for telling which side of an
        // edge faces away from the box.
        pDiagram->ModelToScreen(centre, CVizoPoint(0, 0, 0));
        for (int i = 0; i < 2; i++) {
            SCOPED_TRACE(ids[i]);
            CVizoChartAxis* pAxis = chart.GetChartAxis(ids[i]);
            const TextsGM::Text* name = gm.Find(names[i]);
            ASSERT_NE(name, nullptr) << "drawn once";
            CVizoPoint a, b, sa, sb;
            ASSERT_TRUE(pDiagram->GetAxisEdge(ids[i], a, b));
            pDiagram->ModelToScreen(sa, a);
            pDiagram->ModelToScreen(sb, b);
            const CVizoPoint mid((sa.x + sb.x) / 2, (sa.y + sb.y) / 2);
            const CVizoPoint at = name->rect.CenterPoint();
            // Along the edge, folded so the text never reads upside down.
            const double edge = std::atan2(sa.y - sb.y, sb.x - sa.x);
            // The sine is zero for a difference of 0 or of 180 degrees, so both reading directions
            // pass here and the two range checks that follow pick the right one. An edge at 120
            // degrees must carry its name at -60. The range leaves out -90 and includes 90, which
            // makes a name on an upright edge read upwards.
            EXPECT_NEAR(std::sin(name->angle * 3.14159265358979323846 / 180 - edge), 0, 1e-9);
            EXPECT_GT(name->angle, -90);
            EXPECT_LE(name->angle, 90);
            // Away from the box: the name stands on the edge's far side.
            const double outward = pAxis->IsVertical() ? (at.x - mid.x) * (mid.x - centre.x) : (at.y - mid.y) * (mid.y - centre.y);
            // The product is positive when the name lies on the same side of the edge's middle as
            // that middle lies of the centre. One check thus serves left and right edges, or upper
            // and lower ones, whichever way the box is turned.
            EXPECT_GT(outward, 0);
            const double shift = std::hypot(at.x - mid.x, at.y - mid.y);
            const double label = pAxis->IsVertical() ? pAxis->m_szMaxLabel.cx : pAxis->m_szMaxLabel.cy;
            EXPECT_GT(label, 0);
            // The distance is made of two label distances, 1.2 times the label's size across the
            // axis, and the extra gap. A label distance of 8, a label 40 wide and a gap of 10
            // would give 16 + 48 + 10 = 74.
            EXPECT_NEAR(shift, 2 * pAxis->GetLabelDistance() + 1.2 * label + c.gap, 1e-6);
            EXPECT_DOUBLE_EQ(pAxis->m_fmtName.m_textFormat.GetDrawingAngle(), pAxis->IsVertical() ? 90.0 : 0.0) << "restored";
        }
        // A fresh manager, so that names kept from the full drawing cannot be taken for names in
        // the thumbnail.
        TextsGM thumb;
        chart.SetThumbnailMode(TRUE, 0x02);
        chart.OnDraw(&thumb, CVizoRect(), 1);
        for (const wchar_t* n : names)
            for (const TextsGM::Text& t : thumb.texts) EXPECT_NE(t.text, CString(n)) << "no names in a thumbnail";
    }
}

TEST(ChartAxis3D, ValuesMapAlongTheBoxAsTheScreenMappingDoes)
{
    LaidOut3D s;
    for (int id : {0, 2, 4}) {
        SCOPED_TRACE(id);
        const CVizoChartAxis* pAxis = s.chart.GetChartAxis(id);
        ASSERT_NE(pAxis, nullptr);
        // The direction picks the box coordinate to be calculated: 0 for x, 1 for y and 2 for
        // depth.
        const int dir = pAxis->GetDirection() == 2 ? 2 : pAxis->IsVertical() ? 1 : 0;
        // A reversed axis is walked from its 3D end with a negative length, which puts each value
        // where the axis itself puts it.
        const CVizoPoint& start = pAxis->m_bReversed ? pAxis->m_pt3DEnd : pAxis->m_pt3DStart;
        // With TRUE the length is the one in the model box; without it, GetLength gives the pixels
        // of the projected line.
        const double len = (pAxis->m_bReversed ? -1 : 1) * pAxis->GetLength(TRUE);
        for (double v : {1.0, 2.5, 4.0}) EXPECT_NEAR(pAxis->ValueTo3DCoordinate(v, start, len, TRUE, dir), pAxis->ValueToScreen(v), 1e-12);
    }
    // From any start and length: the displayed range spans the length.
    const CVizoChartAxis* pY = s.chart.GetChartAxis(0);
    const double lo = pY->GetMinDisplayedValue(), hi = pY->GetMaxDisplayedValue();
    // The minimum stays at the start, here z = 7. The maximum lands a full length further, y = 5 +
    // 10 = 15. A value that is not a number falls back to the start, x = 3.
    EXPECT_DOUBLE_EQ(pY->ValueTo3DCoordinate(lo, CVizoPoint(0, 5, 7), 10, FALSE, 2), 7);
    EXPECT_DOUBLE_EQ(pY->ValueTo3DCoordinate(hi, CVizoPoint(0, 5, 7), 10, FALSE, 1), 15);
    EXPECT_DOUBLE_EQ(pY->ValueTo3DCoordinate(NAN, CVizoPoint(3, 5, 7), 10, FALSE, 0), 3);
}

TEST(ChartAxis3D, TheProjectedAxisLineIsHitWithinATickAcrossIt)
{
    LaidOut3D s;
    CVizoChartAxis* pX = s.chart.GetChartAxis(2);
    CVizoPoint a, b;
    pX->GetAxisPoints(a, b);
    // The line must be clearly longer than the tick, or the points tried around its middle could
    // also lie near its ends.
    ASSERT_GT(std::fabs(b.x - a.x), 4.0 * pX->m_nMajorTickLength);
    const CVizoPoint mid((a.x + b.x) / 2, (a.y + b.y) / 2);
    const double tick = pX->m_nMajorTickLength;
    struct Case {
        double dx, dy;
        bool hit;
    };
    const double past = std::fabs(b.x - a.x) / 2 + 2;
    // With a tick of 6, points 5.5 pixels above or below the middle hit and one 7 pixels below
    // misses.
    for (const Case& c : {Case{0, tick - 0.5, true}, Case{0, -tick + 0.5, true}, Case{0, tick + 1, false}, Case{past, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy);
        EXPECT_EQ(pX->IsPointOnAxisLine(CVizoPoint(mid.x + c.dx, mid.y + c.dy)) != FALSE, c.hit);
    }
    VIZOChartHitInfo hit;
    // Without a label rectangle the hit has to come from the line, 2 pixels away from the point.
    pX->m_rectLabels.SetRectEmpty();
    ASSERT_TRUE(pX->HitTest(CVizoPoint(mid.x, mid.y + 2), VIZOChartHitInfo::HitAxis, hit));
    EXPECT_EQ(hit.m_nHitType, static_cast<int>(VIZOChartHitInfo::HitAxis));
    EXPECT_EQ(hit.m_nIndex1, 2);
}

TEST(ChartAxis3D, TurnedPolarLabelsAreMeasuredAndDrawnTurned)
{
    CVizoChartVisualObject chart;
    chart.SetChartType(ChartCategoryPolar, 1, FALSE);
    auto* px = dynamic_cast<CVizoChartAxisPolarX*>(chart.GetChartAxis(7));
    ASSERT_NE(px, nullptr);
    CVizoChartSeries* pSeries = chart.GetSeries(0, TRUE);
    pSeries->SetAxes(px, chart.GetChartAxis(6), nullptr);
    pSeries->AddDataPointYX(1, 10);
    SizingGM gm;
    px->SetMajorUnit(30, TRUE);
    px->CalcDataRange();
    px->CalcScale(&gm);
    // Set once more after CalcScale, so the labels are measured at steps of 30 whatever step the
    // scale calculation left.
    px->SetMajorUnit(30, TRUE);
    px->CalcMaxLabelSize(&gm);
    ASSERT_GT(px->m_szMaxLabel.cx, 0);
    // A copy is needed because the second CalcMaxLabelSize overwrites the member.
    const CVizoSize flat = px->m_szMaxLabel;
    px->m_bRotateLabels = TRUE;
    px->CalcMaxLabelSize(&gm);
    // "330" is 24 x 10 flat; turned to 90 degrees somewhere it stands 24 high.
    EXPECT_GT(px->m_szMaxLabel.cy, flat.cy + 10);
    // Measuring may turn the format for each label but has to leave it at its own angle.
    EXPECT_EQ(px->m_fmtLabels.m_textFormat.GetDrawingAngle(), 0);

    // Drawn, each label stands at its own value's angle; the format is restored.
    chart.SetRect(CVizoRect(0, 0, 400, 400));
    TextsGM drawn;
    chart.OnDraw(&drawn, CVizoRect(), 1);
    // Counting the matches makes a label that was never drawn fail the test; the loop alone would
    // pass it in silence.
    int turned = 0;
    for (double v : {90.0, 210.0, 300.0}) {
        CString text;
        px->GetLabelText(v, text);
        for (const TextsGM::Text& t : drawn.texts)
            if (t.text == text) {
                EXPECT_DOUBLE_EQ(t.angle, px->ValueToAngle(v)) << v;
                ++turned;
            }
    }
    EXPECT_EQ(turned, 3);
    EXPECT_EQ(px->m_fmtLabels.m_textFormat.GetDrawingAngle(), 0);
}

TEST(ChartAxis3D, TheHookAfterTheLabelAreaSeesAndMayMoveIt)
{
    struct HookY : CVizoChartAxisY {
        explicit HookY(CVizoChartVisualObject* pChart) : CVizoChartAxisY(0, 0, pChart) {}
        void OnAfterCalcLabelArea(CVizoRect& rectLabels, const CVizoRect& rectPlot, const CVizoTextFormat&) override
        {
            // The rectangle is copied before it is changed, so seen holds what the axis calculated
            // and m_rectLabels what the hook made of it.
            seen = rectLabels;
            plot = rectPlot;
            ++calls;
            rectLabels.left -= 5;
        }
        CVizoRect seen, plot;
        int calls = 0;
    };
    CVizoChartVisualObject chart;
    chart.GetSeries(0, TRUE)->AddDataPointY(3);
    HookY y(&chart);
    y.m_bShowAlways = TRUE;
    y.SetAxisPoints(CVizoPoint(100, 350), CVizoPoint(100, 50));
    // The label size is set by hand, as nothing is measured here; it is the source of the width of
    // 30 expected below.
    y.m_szMaxLabel = CVizoSize(30, 12);
    const CVizoRect plot(100, 50, 500, 350);
    y.CalcLabelArea(plot);
    ASSERT_EQ(y.calls, 1);
    EXPECT_EQ(y.plot, plot);
    EXPECT_EQ(y.seen.Width(), 30);
    EXPECT_LE(y.seen.right, 100);
    // The rectangle is passed by reference, so the hook's shift of 5 pixels must arrive in the
    // axis' own label area.
    EXPECT_EQ(y.m_rectLabels.left, y.seen.left - 5);
}

TEST(ChartAxis3D, ScalesAreStepsOfTheProjectedLength)
{
    // The box's edges are some hundred pixels long on the screen: a value
    // axis gets several steps, not one for the model box's length of 2.
    LaidOut3D s;
    const CVizoChartAxis* pY = s.chart.GetChartAxis(0);
    CVizoPoint a, b;
    pY->GetAxisPoints(a, b);
    EXPECT_NEAR(std::fabs(pY->GetLength()), std::hypot(b.x - a.x, b.y - a.y), 1e-9);
    EXPECT_GT(std::fabs(pY->GetLength()), 100);
    // The number of steps is the displayed range divided by the major unit: 0 to 100 in steps of
    // 20 would make 5.
    const double steps = (pY->GetMaxDisplayedValue() - pY->GetMinDisplayedValue()) / pY->GetMajorUnit();
    EXPECT_GE(steps, 4);
}
