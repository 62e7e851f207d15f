// The composite shapes of the base manager, as they reach a recording back end.
#include "RecordingGraphicsManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

const CVizoBrush kRedBrush(CVizoColor(1, 0, 0, 1));
const CVizoBrush kBlackBrush(CVizoColor(0, 0, 0, 1));

TEST(GraphicsShapes, CheckBoxAndRadioButtonSquares) {
    CRecordingGraphicsManager m;
    m.DrawCheckBox(CVizoRect(0, 0, 3, 20), 1, CVizoColor(0, 0, 0, 1), kRedBrush);
    m.DrawRadioButton(CVizoRect(0, 0, 20, 3), TRUE, CVizoColor(0, 0, 0, 1), kRedBrush);
    EXPECT_TRUE(m.calls.empty()) << "below 4 pixels nothing is drawn";

    m.DrawCheckBox(CVizoRect(10, 10, 30, 40), 0, CVizoColor(0, 0, 0, 1), kRedBrush);
    ASSERT_EQ(2u, m.calls.size());
    EXPECT_EQ("FillRectangle", m.calls[0].op);
    EXPECT_EQ(CVizoRect(10, 15, 30, 35), m.calls[0].rect);
    EXPECT_EQ("DrawRectangle", m.calls[1].op);
    EXPECT_EQ(CVizoRect(10, 15, 30, 35), m.calls[1].rect);
    EXPECT_DOUBLE_EQ(2.0, m.calls[1].lineWidth);

    m.calls.clear();
    m.DrawCheckBox(CVizoRect(10, 10, 30, 40), 1, CVizoColor(0, 0, 0, 1), CVizoBrush());
    const auto mark = m.Ops("DrawLines");
    ASSERT_EQ(1u, mark.size());
    EXPECT_TRUE(mark[0].hasStrokeStyle);
    // Inset 5 (2 x 2.5): the tick runs from the left middle through the bottom to the top right.
    EXPECT_EQ(CVizoPoint(15, 25), mark[0].points[0]);
    EXPECT_EQ(CVizoPoint(20, 30), mark[0].points[1]);
    EXPECT_EQ(CVizoPoint(25, 20), mark[0].points[2]);

    m.calls.clear();
    m.DrawRadioButton(CVizoRect(0, 0, 20, 20), TRUE, CVizoColor(0, 0, 0, 1), CVizoBrush());
    const auto dots = m.Ops("FillEllipse");
    ASSERT_EQ(1u, dots.size());
    EXPECT_DOUBLE_EQ(6.0, dots[0].ellipse.radiusX);  // 10 - 2 x 2
    EXPECT_DOUBLE_EQ(10.0, m.Ops("DrawEllipse")[0].ellipse.radiusX);
}

TEST(GraphicsShapes, PieOfAWholeTurnIsAFilledEllipse) {
    CRecordingGraphicsManager m;
    const CVizoEllipse e(CVizoPoint(50, 50), 40, 30);
    m.DrawPie(e, 0, 360, kRedBrush, kBlackBrush);
    EXPECT_EQ(1u, m.Ops("FillEllipse").size());
    EXPECT_TRUE(m.Ops("FillGeometry").empty());
    EXPECT_EQ(1u, m.Ops("DrawEllipse").size());

    m.calls.clear();
    m.DrawDoughnut(e, 0.5, 10, 10.05, kRedBrush, kBlackBrush);
    EXPECT_TRUE(m.calls.empty()) << "a sweep under 0.1 degrees draws nothing";
}

TEST(GraphicsShapes, SectorGradientSpansTheWholePie) {
    CRecordingGraphicsManager m;
    const CVizoEllipse e(CVizoPoint(50, 60), 40, 30);
    m.DrawPie(e, 0, 90, CVizoBrush(CVizoColor(1, 0, 0, 1), CVizoColor(0, 0, 1, 1), 1), kBlackBrush);
    const auto fills = m.Ops("FillGeometry");
    ASSERT_EQ(1u, fills.size());
    EXPECT_EQ(CVizoRect(10, 30, 90, 90), fills[0].gradientBounds);
    EXPECT_TRUE(m.GetGradientBounds().IsRectNull()) << "cleared afterwards";
    // The outline is not laid over the pie's bounds.
    ASSERT_EQ(1u, m.Ops("DrawGeometry").size());
    EXPECT_TRUE(m.Ops("DrawGeometry")[0].gradientBounds.IsRectNull());
    // The quarter starts at the centre, goes right, and up along the rim.
    const auto& pts = fills[0].points;
    ASSERT_GT(pts.size(), 4u);
    EXPECT_EQ(CVizoPoint(50, 60), pts.front());
    EXPECT_EQ(CVizoPoint(90, 60), pts[1]);
    EXPECT_EQ(CVizoPoint(50, 30), pts.back());
}

TEST(GraphicsShapes, BevelRingCount) {
    struct Case {
        CVizoRect rect;
        int bevel;
        BOOL border;
        size_t rings;
    } cases[] = {
        {CVizoRect(0, 0, 150, 300), -1, FALSE, 10},
        {CVizoRect(0, 0, 30, 30), -1, FALSE, 3},
        {CVizoRect(0, 0, 60, 60), -1, FALSE, 4},
        {CVizoRect(0, 0, 30, 30), 20, FALSE, 15},
        {CVizoRect(0, 0, 150, 300), -1, TRUE, 9},
    };
    for (const Case& c : cases) {
        CRecordingGraphicsManager m;
        m.DrawBeveledRectangle(c.rect, kRedBrush, c.bevel, c.border);
        const auto fills = m.Ops("FillRectangle");
        // The inner gradient, then four strips per ring.
        EXPECT_EQ(1 + 4 * c.rings, fills.size()) << c.rect.Width() << " x " << c.rect.Height();
        EXPECT_EQ(1, fills[0].gradientType);
        EXPECT_EQ(c.border ? 1u : 0u, m.Ops("DrawRectangle").size());
    }
    CRecordingGraphicsManager m;
    m.DrawBeveledRectangle(CVizoRect(0, 0, 30, 30), CVizoBrush(), -1, TRUE);
    EXPECT_TRUE(m.calls.empty());
    // The rings tile the band around the inner rectangle without gaps or overlaps.
    m.DrawBeveledRectangle(CVizoRect(0, 0, 30, 30), kRedBrush, -1, FALSE);
    double area = 0;
    for (const RecordedCall& c : m.Ops("FillRectangle")) area += c.rect.Width() * c.rect.Height();
    EXPECT_DOUBLE_EQ(30.0 * 30.0, area);
}

TEST(GraphicsShapes, ArrowHeads) {
    CRecordingGraphicsManager m;
    m.DrawArrowHeadEx(CVizoPoint(0, 0), CVizoPoint(100, 0), 10, kRedBrush, kBlackBrush, 30, 0, 1.0);
    const auto fill = m.Ops("FillGeometry");
    ASSERT_EQ(1u, fill.size());
    ASSERT_EQ(3u, fill[0].points.size());
    EXPECT_EQ(CVizoPoint(100, 0), fill[0].points[0]);
    for (int i = 1; i < 3; ++i)
        EXPECT_NEAR(20.0, std::hypot(fill[0].points[i].x - 100, fill[0].points[i].y), 0.6);
    EXPECT_EQ(1u, m.Ops("DrawGeometry").size());

    m.calls.clear();
    m.DrawNotchedArrowHeadEx(CVizoPoint(0, 0), CVizoPoint(100, 0), 10, kRedBrush, kBlackBrush, 30, 2, 1.0);
    const auto notched = m.Ops("FillGeometry");
    ASSERT_EQ(4u, notched[0].points.size());
    EXPECT_EQ(CVizoPoint(110, 0), notched[0].points[0]);   // moved a whole size
    EXPECT_EQ(CVizoPoint(103, 0), notched[0].points[2]);  // notch 7.5 back, rounded
}

TEST(GraphicsShapes, QuadrangleFillsAndOutlinesEachEdge) {
    CRecordingGraphicsManager m;
    m.DrawQuadrangle(CVizoPoint(0, 0), CVizoPoint(10, 0), CVizoPoint(10, 10), CVizoPoint(0, 10), kRedBrush, kBlackBrush, 2.0);
    EXPECT_EQ(1u, m.Ops("FillGeometry").size());
    const auto lines = m.Ops("DrawLine");
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ(CVizoPoint(0, 10), lines[3].points[0]);
    EXPECT_EQ(CVizoPoint(0, 0), lines[3].points[1]);
}

TEST(GraphicsShapes, PyramidFacesAndApexOffset) {
    CRecordingGraphicsManager m;
    // Depth 4 or less: a flat slice, no top face.
    m.Draw3DPyramidEx(CVizoRect(0, 0, 100, 100), 4, kRedBrush, CVizoBrush(CVizoColor(0, 1, 0, 1)), kBlackBrush, 0, 20, 80, FALSE, CVizoBrush(),
                      1.0);
    EXPECT_EQ(2u, m.Ops("FillGeometry").size()) << "front and side only";

    m.calls.clear();
    m.Draw3DPyramidEx(CVizoRect(0, 0, 100, 100), 0, kRedBrush, CVizoBrush(CVizoColor(0, 1, 0, 1)), kBlackBrush, 10, 0, 100, FALSE, CVizoBrush(),
                      1.0);
    const auto faces = m.Ops("FillGeometry");
    ASSERT_EQ(2u, faces.size());
    // Front face: apex at the top centre, base's front corner 10 right of the centre.
    EXPECT_EQ(CVizoPoint(50, 0), faces[0].points[0]);
    EXPECT_EQ(CVizoPoint(60, 100), faces[0].points[2]);

    m.calls.clear();
    m.Draw3DPyramidEx(CVizoRect(0, 0, 100, 100), 20, kRedBrush, CVizoBrush(), kBlackBrush, 0, 20, 80, TRUE, CVizoBrush(), 1.0);
    EXPECT_EQ(1u, m.Ops("FillEllipse").size()) << "the cone's upper ellipse";
}

TEST(GraphicsShapes, FunnelAndTorusDrawSomethingSensible) {
    CRecordingGraphicsManager m;
    m.DrawFunnel(CVizoRect(0, 0, 100, 200), 50, 20, kRedBrush, kBlackBrush, 0, 200);
    const auto fills = m.Ops("FillGeometry");
    ASSERT_EQ(1u, fills.size());
    // Narrows from the full width at the top to the neck at the bottom.
    EXPECT_EQ(CVizoPoint(100, 0), fills[0].points[0]);
    EXPECT_EQ(CVizoPoint(60, 150), fills[0].points[1]);
    EXPECT_EQ(CVizoPoint(60, 200), fills[0].points[2]);

    m.calls.clear();
    CRecordingGraphicsManager coarse(1, 0);
    coarse.DrawTorus(CVizoEllipse(CVizoPoint(100, 100), 80, 40), 20, 0, 360, kRedBrush, kRedBrush, kBlackBrush);
    const auto ring = coarse.Ops("FillGeometry");
    ASSERT_EQ(1u, ring.size());
    EXPECT_EQ(CVizoRect(20, 20, 180, 140), ring[0].gradientBounds);
    CRecordingGraphicsManager fine(2, 63);
    fine.DrawTorus(CVizoEllipse(CVizoPoint(100, 100), 80, 40), 20, 0, 360, kRedBrush, kRedBrush, kBlackBrush);
    EXPECT_EQ(241u, fine.Ops("FillGeometry").size()) << "a slice every 1.5 degrees";
}

// Every point of every outline, folded into one number (FNV-1a).
std::uint64_t OutlineFingerprint(const CRecordingGraphicsManager& m) {
    std::uint64_t h = 1469598103934665603ull;
    for (const RecordedCall& c : m.calls)
        for (const CVizoPoint& p : c.points)
            for (const double v : {p.x, p.y}) {
                h ^= static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
                h *= 1099511628211ull;
            }
    return h;
}

TEST(GraphicsShapes, TorusOutlinesStayPixelForPixel) {
    // Taken from the torus as first drawn: the fine slices, a part turn with
    // its caps and edge arcs, and one pulled out from the centre.
    struct Case {
        const char* what;
        double s, f, offset;
        int flags;
        std::uint64_t fingerprint;
    };
    const Case cases[] = {
        {"whole turn", 0, 360, 0, 2 | 4, 7971995024031312777ull},
        {"part turn", 30, 250, 0, 2 | 8 | 16, 6612979976873728987ull},
        {"part turn pulled out", 200, 340, 12, 4 | 8 | 16, 16764914934561212383ull},
    };
    for (const Case& k : cases) {
        CRecordingGraphicsManager fine(2, 63);
        fine.DrawTorus(CVizoEllipse(CVizoPoint(320.5, 240), 180, 90), 60, k.s, k.f, kRedBrush, kRedBrush, kBlackBrush, k.offset,
                       k.flags);
        EXPECT_EQ(k.fingerprint, OutlineFingerprint(fine)) << k.what;
    }
}

TEST(GraphicsShapes, WholeTorusFillsOnlyInThePassOfItsCurvedFaces) {
    // A 3D pie draws in two passes, the second asking for the curved faces
    // (2 | 4); a whole turn was filled in both, as a part turn never was.
    const CVizoEllipse e(CVizoPoint(100, 100), 80, 40);
    for (const int features : {0, 63}) {
        CRecordingGraphicsManager first(2, features), second(2, features), part(2, features);
        first.DrawTorus(e, 20, 0, 360, kRedBrush, kRedBrush, kBlackBrush, 0, 0x20);
        second.DrawTorus(e, 20, 0, 360, kRedBrush, kRedBrush, kBlackBrush, 0, 0x7);
        part.DrawTorus(e, 20, 30, 120, kRedBrush, kRedBrush, kBlackBrush, 0, 0x20);
        EXPECT_TRUE(first.Ops("FillGeometry").empty()) << "features " << features;
        EXPECT_TRUE(part.Ops("FillGeometry").empty()) << "features " << features;
        EXPECT_EQ(features ? 241u : 1u, second.Ops("FillGeometry").size()) << "features " << features;
    }
}

TEST(GraphicsShapes, ThreeDPieDrawsWallsBeforeTheTop) {
    CRecordingGraphicsManager m;
    m.Draw3DPie(CVizoEllipse(CVizoPoint(100, 100), 80, 40), 20, 200, 340, kRedBrush, CVizoBrush(CVizoColor(0.5, 0, 0, 1)), kBlackBrush);
    ASSERT_FALSE(m.calls.empty());
    const auto fills = m.Ops("FillGeometry");
    ASSERT_GE(fills.size(), 2u);
    // The last fill is the top face with the gradient over the whole ellipse.
    EXPECT_EQ(CVizoRect(20, 60, 180, 140), fills.back().gradientBounds);
    // A wall before it, with its gradient over the wall band.
    EXPECT_EQ(CVizoRect(20, 100, 180, 120.5), fills[fills.size() - 2].gradientBounds);
}

}  // namespace
