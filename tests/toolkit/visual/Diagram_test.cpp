// The diagram graph without a window: ids, two-sided links, anchors and
// routes, connector arrows and hits, elbow and shelf routing, shapes.
#include "DiagramTestSupport.h"
#include "RecordingGraphicsManager.h"

#include "VizoDiagramElbowConnector.h"
#include "VizoDiagramImageObject.h"
#include "VizoDiagramShelfConnector.h"
#include "VizoDiagramTableShape.h"

#include <cmath>

namespace {

// Checks the diagram model by calling the container and its objects directly, with no window
// behind them. Input goes in through the container's mouse methods, and drawing goes to recording
// graphics managers whose logged calls are compared with expected figures. Tests that change the
// graph end with Check, which expects an empty report from CheckInvariants. Expected positions
// follow from the rectangles: port 1 is the centre, and 10, 11, 12 and 15 are the middles of the
// left, right, top and bottom edges.
class DiagramTest : public ::testing::Test {
protected:
    void SetUp() override { c.SetRect(CVizoRect(0, 0, 600, 400)); }
    // Comparing with an empty string, not testing a flag, puts the container's own report into the
    // failure message.
    void Check() { EXPECT_EQ(c.CheckInvariants(), ""); }
    // Drags the anchor handle at `from` to `to` in edit mode.
    void DragAnchor(const CVizoPoint& from, const CVizoPoint& to)
    {
        // A failed ASSERT leaves only this helper, so the calling test goes on with its own
        // checks.
        ASSERT_TRUE(c.OnMouseDown(0, from));
        ASSERT_TRUE(c.IsDraggingAnchors());
        c.OnMouseMove(to);
        c.OnMouseUp(0, to);
        EXPECT_FALSE(c.IsDraggingAnchors());
    }

    CVizoDiagramVisualContainer c;
};

// Also notes which kind of figure each DrawGeometry got.
class CKindRecorder : public CRecordingGraphicsManager {
public:
    void DrawGeometry(const CVizoGeometry& g, const CVizoBrush& brush, double w, const CVizoStrokeStyle* s) override
    {
        // The base recorder logs splines and polylines alike as DrawGeometry, so the class name is
        // what tells them apart.
        kinds.push_back(g.GetRuntimeClass()->m_lpszClassName);
        if (auto* p = dynamic_cast<const CVizoComplexGeometry*>(&g))
            segments.push_back(p->GetSegments().size());
        // Forwarding keeps the call in the base log, so Ops works for this recorder too.
        CRecordingGraphicsManager::DrawGeometry(g, brush, w, s);
    }
    std::vector<std::string> kinds;
    std::vector<size_t> segments;
};

bool Near(const CVizoPoint& a, const CVizoPoint& b)
{
    // The tolerance is absolute, and a NaN coordinate makes the comparison false.
    return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9;
}

} // namespace

TEST_F(DiagramTest, IdsComeFromOneCounterAndRestartAfterRemoveAll)
{
    CVizoDiagramShape* a = NewShape(CVizoRect(10, 10, 60, 40));
    // An id is a number and a flag that is TRUE for connectors. The numbers come from one counter,
    // so this shape gets 1, the connector below 2 and the second shape 3.
    EXPECT_EQ(c.AddItem(a), CVizoDiagramItemID(1, FALSE));
    CVizoDiagramShape* b = NewShape(CVizoRect(200, 10, 260, 40));
    // Both ends sit on the same shape, because b is not in the container yet and has no id to
    // attach to.
    CVizoDiagramConnector* k = NewConnector(a, 11, a, 10);
    EXPECT_EQ(c.AddConnector(k), CVizoDiagramItemID(2, TRUE));
    EXPECT_EQ(c.AddItem(b), CVizoDiagramItemID(3, FALSE));
    EXPECT_EQ(c.GetAt(0), k) << "a connector added at the end goes under the shapes";
    EXPECT_TRUE(c.Add(a));
    EXPECT_EQ(c.GetCount(), 3) << "an object added twice stays once";
    EXPECT_EQ(a->GetItemID(), CVizoDiagramItemID(1, FALSE));
    EXPECT_EQ(c.FindItem(CVizoDiagramItemID(2, TRUE)), k);
    EXPECT_EQ(c.FindConnector(CVizoDiagramItemID(2, FALSE)), nullptr) << "the flag is part of the id";
    Check();

    // A preset connector number stays; the counter is not moved and skips it later.
    auto* preset = NewFreeConnector({CVizoPoint(0, 0), CVizoPoint(5, 5)});
    preset->SetItemID(CVizoDiagramItemID(5, TRUE));
    EXPECT_EQ(c.AddConnector(preset), CVizoDiagramItemID(5, TRUE));
    EXPECT_EQ(c.GetLastID(), 3);
    EXPECT_EQ(c.AddItem(NewShape(CVizoRect(0, 100, 10, 110))).m_nId, 4);
    // The counter would give 5 next, but the preset connector holds that number, so this one gets
    // 6.
    EXPECT_EQ(c.AddConnector(NewFreeConnector({CVizoPoint(0, 0), CVizoPoint(5, 5)})).m_nId, 6);
    Check();

    c.RemoveAll();
    EXPECT_EQ(c.AddItem(NewShape(CVizoRect(10, 10, 60, 40))), CVizoDiagramItemID(1, FALSE));
    Check();
}

TEST_F(DiagramTest, APresetIdAlreadyTakenGetsTheNextFreeNumber)
{
    CVizoDiagramShape* first = NewShape(CVizoRect(10, 10, 60, 40));
    c.AddItem(first);
    CVizoDiagramShape* second = NewShape(CVizoRect(100, 10, 160, 40));
    second->SetItemID(CVizoDiagramItemID(1, FALSE));
    // The number 1 is taken by another shape, so the preset is given up and the counter supplies
    // 2.
    EXPECT_EQ(c.AddItem(second), CVizoDiagramItemID(2, FALSE));
    EXPECT_EQ(c.FindItem(CVizoDiagramItemID(1, FALSE)), first);
    Check();
    // Removing the newcomer must not take the first item's entry with it.
    c.Remove(second);
    EXPECT_EQ(c.FindItem(CVizoDiagramItemID(1, FALSE)), first);
    Check();
}

TEST_F(DiagramTest, LinksAreKeptOnBothSidesAndRemovalFreesTheEnds)
{
    CVizoDiagramShape* a = NewShape(CVizoRect(10, 10, 60, 40));
    CVizoDiagramShape* b = NewShape(CVizoRect(200, 100, 260, 140));
    // FALSE leaves ownership with the test, so a can still be examined after its removal and is
    // deleted by hand further down.
    c.AddItem(a, FALSE);
    c.AddItem(b);
    CVizoDiagramConnector* k1 = NewConnector(a, 11, b, 10);
    CVizoDiagramConnector* k2 = NewConnector(b, 12, a, 15);
    c.AddConnector(k1);
    c.AddConnector(k2);
    Check();
    // One entry for each connector end on a: port 11 for the begin of k1 and port 15 for the end
    // of k2.
    EXPECT_EQ(a->GetLinkEntries().size(), 2u);
    EXPECT_TRUE(a->HasLinksAtPort(11));
    // It runs from the middle of a's right edge, (60, 25), to the middle of b's left edge, (200,
    // 120).
    EXPECT_EQ(k1->GetRect(), CVizoRect(60, 25, 200, 120)) << "the rectangle spans the ends";

    // The item moves: its connectors follow, rectangle and end ports.
    a->SetRect(CVizoRect(20, 30, 70, 60));
    // With a at (20, 30, 70, 60), the middle of its right edge is (70, 45) and the middle of its
    // bottom edge is (45, 60).
    EXPECT_TRUE(Near(EndPosition(c, k1, 0), CVizoPoint(70, 45)));
    EXPECT_EQ(k1->GetRect(), CVizoRect(70, 45, 200, 120));
    CVizoPoint port;
    // On a connector, port 17 is its last end, here the one attached to a's bottom edge.
    ASSERT_TRUE(k2->GetPortPosition(17, port));
    EXPECT_TRUE(Near(port, CVizoPoint(45, 60)));
    Check();

    // Removing the item leaves both connectors with free ends where its ports were.
    c.Remove(a);
    EXPECT_TRUE(k1->GetAnchor(0).IsNullAnchor());
    EXPECT_TRUE(Near(k1->GetAnchor(0).m_ptNullAnchor, CVizoPoint(70, 45)));
    EXPECT_TRUE(k2->GetAnchor(1).IsNullAnchor());
    EXPECT_TRUE(Near(k2->GetAnchor(1).m_ptNullAnchor, CVizoPoint(45, 60)));
    EXPECT_FALSE(k1->GetAnchor(1).IsNullAnchor()) << "the other end stays attached";
    EXPECT_TRUE(a->GetLinkEntries().empty());
    Check();
    // The container let go of a without destroying it, as it was added without ownership.
    delete a;

    // Deleting a connector takes its entries off the items.
    c.Remove(k1);
    // k1 held port 10 of b, while k2 still begins at port 12.
    EXPECT_FALSE(b->HasLinksAtPort(10));
    EXPECT_TRUE(b->HasLinksAtPort(12));
    Check();
}

TEST_F(DiagramTest, CopiesOfItemsAndConnectorsAreUnattached)
{
    CVizoDiagramShape* a = NewShape(CVizoRect(10, 10, 60, 40), L"A");
    CVizoDiagramShape* b = NewShape(CVizoRect(200, 10, 260, 40));
    c.AddItem(a);
    c.AddItem(b);
    CVizoDiagramConnector* k = NewConnector(a, 11, b, 10);
    k->SetEndArrow(4, 11, 3);
    c.AddConnector(k);
    a->SetThickness(3);
    // The copy belongs to the caller and to no container, which is why it has neither an id nor
    // links. Text and line thickness do come along.
    std::unique_ptr<CVizoBaseVisualObject> copyA(a->CreateCopy());
    auto* pa = dynamic_cast<CVizoDiagramShape*>(copyA.get());
    ASSERT_NE(pa, nullptr);
    EXPECT_EQ(pa->GetItemID(), CVizoDiagramItemID());
    EXPECT_TRUE(pa->GetLinkEntries().empty());
    EXPECT_EQ(pa->GetThickness(), 3);
    ASSERT_NE(pa->GetTextPart(0), nullptr);
    EXPECT_EQ(pa->GetTextPart(0)->GetText(), CString(L"A"));

    std::unique_ptr<CVizoBaseVisualObject> copyK(k->CreateCopy());
    auto* pk = dynamic_cast<CVizoDiagramConnector*>(copyK.get());
    ASSERT_NE(pk, nullptr);
    ASSERT_EQ(pk->GetAnchorCount(), 2);
    EXPECT_TRUE(pk->GetAnchor(0).IsNullAnchor());
    // The copied ends become free points at the places where the ports were: a's right middle (60,
    // 25) and b's left middle (200, 25).
    EXPECT_TRUE(Near(pk->GetAnchor(0).m_ptNullAnchor, CVizoPoint(60, 25)));
    EXPECT_TRUE(Near(pk->GetAnchor(1).m_ptNullAnchor, CVizoPoint(200, 25)));
    double len = 0, width = 0;
    EXPECT_EQ(pk->GetEndArrow(len, width), 4);
    Check();
}

// Arrow kinds on a line from (100, 50) to (200, 50): the figure drawn and
// where the line starts.
TEST_F(DiagramTest, ArrowKindsDrawTheirFigureAndPullTheLineBack)
{
    struct Case {
        int kind;
        std::vector<CVizoPoint> outline; // flattened, whole units
        bool filled;
        CVizoPoint lineStart;
    };
    // With length 11 and half width 3, the base lies at x 111 with corners at y 47 and 53. Kind 2
    // has its base notched in to x 102, and kinds 7 and 8 are widest at half the length, x 105.5.
    // The line starts at the tip for the open kind 1, at the notch for kind 2 and at x 111 for the
    // other closed kinds listed.
    const Case cases[] = {
        {0, {}, false, CVizoPoint(100, 50)},
        {1, {{111, 47}, {100, 50}, {111, 53}}, false, CVizoPoint(100, 50)},
        {2, {{100, 50}, {111, 47}, {102, 50}, {111, 53}}, true, CVizoPoint(102, 50)},
        {3, {{100, 50}, {111, 47}, {111, 53}}, false, CVizoPoint(111, 50)},
        {4, {{100, 50}, {111, 47}, {111, 53}}, true, CVizoPoint(111, 50)},
        {7, {{100, 50}, {105.5, 47}, {111, 50}, {105.5, 53}}, false, CVizoPoint(111, 50)},
        {8, {{100, 50}, {105.5, 47}, {111, 50}, {105.5, 53}}, true, CVizoPoint(111, 50)},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.kind);
        CVizoDiagramVisualContainer box;
        auto* k = NewFreeConnector({CVizoPoint(100, 50), CVizoPoint(200, 50)});
        box.AddConnector(k);
        k->SetBeginArrow(tc.kind, 11, 3);
        CRecordingGraphicsManager gm;
        k->OnDraw(&gm, CVizoRect(0, 0, 300, 100), 1);
        // A filled kind is filled and also outlined, so it appears in both operations, while an
        // unfilled kind is only outlined.
        EXPECT_EQ(gm.Ops("FillGeometry").size(), tc.filled ? 1u : 0u);
        EXPECT_EQ(gm.Ops("DrawGeometry").size(), tc.kind == 0 ? 0u : 1u);
        CVizoDiagramConnector::ArrowPoints ap;
        CVizoPoint offset;
        EXPECT_EQ(k->BuildArrowPoints(CVizoPoint(100, 50), CVizoPoint(200, 50), k->GetBeginArrowRecord(), ap),
                  tc.kind != 0);
        if (tc.kind != 0) {
            auto g = k->CreateArrowGeometry(k->GetBeginArrowRecord(), ap, offset);
            auto* poly = dynamic_cast<CVizoPolygonGeometry*>(g.get());
            ASSERT_NE(poly, nullptr);
            EXPECT_EQ(std::vector<CVizoPoint>(poly->GetPoints().begin(), poly->GetPoints().end()), tc.outline);
            // Kind 1 is an open V; the other polygons here are closed.
            EXPECT_EQ(poly->IsClosed(), tc.kind != 1);
        }
        // A path of two points is drawn with DrawLines, so the DrawGeometry count above concerns
        // the arrow alone.
        const auto lines = gm.Ops("DrawLines");
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_EQ(lines[0].points.size(), 2u);
        EXPECT_TRUE(Near(lines[0].points[0], tc.lineStart));
        EXPECT_TRUE(Near(lines[0].points[1], CVizoPoint(200, 50)));
    }
    // The ellipse kinds sit on the line, half the length across.
    CVizoDiagramConnector probe;
    CVizoDiagramConnector::Arrow arrow;
    arrow.m_nShape = 6;
    CVizoDiagramConnector::ArrowPoints pts;
    ASSERT_TRUE(probe.BuildArrowPoints(CVizoPoint(100, 50), CVizoPoint(100, 50), arrow, pts))
        << "a zero-length direction points along x";
    CVizoPoint offset;
    auto g = probe.CreateArrowGeometry(arrow, pts, offset);
    auto* e = dynamic_cast<CVizoEllipseGeometry*>(g.get());
    ASSERT_NE(e, nullptr);
    // No length was set, so the default of 11 applies. The ellipse spans x 100 to 111, which puts
    // its centre at 105.5 with a radius of 5.5, and the line is pulled back by the full 11.
    EXPECT_TRUE(Near(e->GetEllipse().point, CVizoPoint(105.5, 50)));
    EXPECT_EQ(e->GetEllipse().radiusX, 5.5);
    EXPECT_TRUE(Near(offset, CVizoPoint(11, 0)));
}

TEST_F(DiagramTest, PathIsALineASplineOrAPolyline)
{
    auto* k = NewFreeConnector({CVizoPoint(10, 10), CVizoPoint(100, 10), CVizoPoint(100, 80)});
    c.AddConnector(k);
    CKindRecorder gm;
    k->OnDraw(&gm, CVizoRect(0, 0, 600, 400), 1);
    EXPECT_EQ(gm.kinds, (std::vector<std::string>{"CVizoSplineGeometry"})) << "curve type 1 draws a spline";
    gm.kinds.clear();
    k->SetCurveType(0);
    k->OnDraw(&gm, CVizoRect(0, 0, 600, 400), 1);
    EXPECT_EQ(gm.kinds, (std::vector<std::string>{"CVizoComplexGeometry"}));
    // Only the list of kinds was cleared, not the call log, so entry 0 is the earlier spline and
    // entry 1 the polyline.
    ASSERT_EQ(gm.Ops("DrawGeometry").size(), 2u);
    EXPECT_EQ(gm.Ops("DrawGeometry")[1].points, (std::vector<CVizoPoint>{{10, 10}, {100, 10}, {100, 80}}));
    // No anchors: nothing to draw and an all-zero rectangle, no crash.
    CVizoDiagramConnector empty;
    EXPECT_EQ(empty.CalcBoundingRect(), CVizoRect());
    gm.calls.clear();
    empty.OnDraw(&gm, CVizoRect(0, 0, 10, 10), 1);
    EXPECT_TRUE(gm.Ops("DrawGeometry").empty());
}

TEST_F(DiagramTest, ConnectorHitsSegmentsAndHandles)
{
    auto* k = NewFreeConnector({CVizoPoint(100, 50), CVizoPoint(200, 50)});
    c.AddConnector(k);
    // A point 3 units off the line still counts as a hit; the one below, 20 units off, does not.
    EXPECT_EQ(k->HitTest(CVizoPoint(150, 53)), 1) << "outside edit mode a segment hit is 1";
    EXPECT_EQ(k->HitTest(CVizoPoint(150, 70)), 0);
    c.SetEditMode(TRUE);
    EXPECT_EQ(k->HitTest(CVizoPoint(150, 53)), 2);
    // The point is only 1 unit off the segment as well, so the end handle takes precedence over
    // the line. The begin handle gives 13 and the end handle 17.
    EXPECT_EQ(k->HitTest(CVizoPoint(101, 51)), 13);
    EXPECT_EQ(k->HitTest(CVizoPoint(199, 49)), 17);
    // With moving forbidden the handles are gone too, and each hit on the line gives 1, as outside
    // edit mode.
    k->SetEditFlags(VIZO_EDIT_NOMOVE);
    EXPECT_EQ(k->HitTest(CVizoPoint(150, 53)), 1);
    EXPECT_EQ(k->HitTest(CVizoPoint(101, 51)), 1);
    Check();
}

TEST_F(DiagramTest, DroppedEndsAttachToBodiesAndPortsButNotToSelectionOrConnectors)
{
    CVizoDiagramShape* target = NewShape(CVizoRect(300, 200, 400, 260));
    CVizoDiagramShape* source = NewShape(CVizoRect(20, 20, 80, 60));
    c.AddItem(target);
    c.AddItem(source);
    auto* other = NewFreeConnector({CVizoPoint(150, 300), CVizoPoint(250, 300)});
    c.AddConnector(other);
    // Both ends start on the source, so the first drop has an old link at port 15 to remove while
    // the begin keeps its link at port 11.
    CVizoDiagramConnector* k = NewConnector(source, 11, source, 15);
    c.AddConnector(k);
    c.SetEditMode(TRUE);
    Check();

    struct Case {
        const char* what;
        CVizoPoint drop;
        bool selectTarget;
        CVizoDiagramItemID item;
        int port;
    };
    // The target covers (300, 200) to (400, 260). The point (330, 240) is inside but near no port,
    // so the end goes to the centre, port 1. The point (402, 229) is 2 right of and 1 above the
    // right port at (400, 230), so it takes port 11 although it lies outside the body. A null id
    // means that the end stays free at the drop point.
    const Case cases[] = {
        {"body", CVizoPoint(330, 240), false, target->GetItemID(), 1},
        {"port handle", CVizoPoint(402, 229), false, target->GetItemID(), 11},
        {"empty canvas", CVizoPoint(500, 100), false, CVizoDiagramItemID(), 0},
        {"another connector", CVizoPoint(200, 300), false, CVizoDiagramItemID(), 0},
        {"selected shape", CVizoPoint(330, 240), true, CVizoDiagramItemID(), 0},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.what);
        // A selected shape does not accept an end, so a selection left by an earlier case would
        // change the result.
        c.ClearSelection(FALSE);
        // The start is read anew for each case, because the end lies where the case before dropped
        // it.
        const CVizoPoint from = EndPosition(c, k, 1);
        if (tc.selectTarget) {
            // The target has to be selected still when the end is dropped, so k joins the
            // selection and does not replace it.
            c.Select(target);
            c.Select(k, TRUE);
        }
        DragAnchor(from, tc.drop);
        const CVizoDiagramAnchorPoint& end = k->GetAnchor(1);
        EXPECT_EQ(end.m_idObject, tc.item);
        if (tc.item.IsNull())
            EXPECT_TRUE(Near(end.m_ptNullAnchor, tc.drop));
        else
            EXPECT_EQ(end.m_nConnectionPort, tc.port);
        EXPECT_TRUE(k->GetAnchor(0).m_idObject == source->GetItemID()) << "the other end stays";
        EXPECT_FALSE(source->HasLinksAtPort(15)) << "the old end's entry went";
        Check();
    }
    // An end dragged back onto an item and the drag dropped by a cancel.
    c.ClearSelection(FALSE);
    const CVizoPoint from = EndPosition(c, k, 1);
    ASSERT_TRUE(c.OnMouseDown(0, from));
    c.OnMouseMove(CVizoPoint(330, 240));
    c.OnCancelMode();
    EXPECT_TRUE(Near(EndPosition(c, k, 1), from));
    Check();
}

TEST_F(DiagramTest, ElbowRoutesAtRightAnglesAndItsMiddleSegmentDrags)
{
    CVizoDiagramShape* a = NewShape(CVizoRect(0, 0, 40, 40));
    CVizoDiagramShape* b = NewShape(CVizoRect(100, 100, 140, 140));
    c.AddItem(a);
    c.AddItem(b);
    auto* elbow = new CVizoDiagramElbowConnector;
    elbow->AddAnchor(CVizoDiagramAnchorPoint(a->GetItemID(), 1));
    // Appends the two middle anchors. Their zero points are overwritten by the routing.
    NewFreeConnector({CVizoPoint(0, 0), CVizoPoint(0, 0)}, elbow);
    elbow->AddAnchor(CVizoDiagramAnchorPoint(b->GetItemID(), 1));
    c.AddConnector(elbow);
    // |dx| == |dy|: horizontal first, corners at the middle x.
    EXPECT_EQ(elbow->CalcOrientation(CVizoPoint(20, 20), CVizoPoint(120, 120)), 1);
    ASSERT_EQ(elbow->GetAnchorCount(), 4);
    // The ends are the centres (20, 20) and (120, 120). Halfway between them is x 70, so the
    // corners are (70, 20) and (70, 120).
    EXPECT_TRUE(Near(elbow->GetAnchor(1).m_ptNullAnchor, CVizoPoint(70, 20)));
    EXPECT_TRUE(Near(elbow->GetAnchor(2).m_ptNullAnchor, CVizoPoint(70, 120)));
    EXPECT_TRUE(Near(elbow->GetMiddlePoint(), CVizoPoint(70, 70)));
    // The height difference of 50 exceeds the width difference of 10, so the route leaves
    // vertically, which is orientation 2.
    EXPECT_EQ(elbow->CalcOrientation(CVizoPoint(0, 0), CVizoPoint(10, 50)), 2);
    elbow->SetOrientation(2);
    EXPECT_EQ(elbow->CalcOrientation(CVizoPoint(0, 0), CVizoPoint(50, 10)), 2) << "a fixed orientation holds";
    // Leaving vertically, the first corner keeps the begin's x of 20 and takes the middle y of 70.
    EXPECT_TRUE(Near(elbow->GetAnchor(1).m_ptNullAnchor, CVizoPoint(20, 70)));
    // Orientation 0 goes back to choosing by the distances.
    elbow->SetOrientation(0);

    // A new elbow draws a spline until its curve type is 0.
    CKindRecorder gm;
    elbow->OnDraw(&gm, CVizoRect(0, 0, 600, 400), 1);
    EXPECT_EQ(gm.kinds, (std::vector<std::string>{"CVizoSplineGeometry"}));
    elbow->SetCurveType(0);
    gm.calls.clear();
    elbow->OnDraw(&gm, CVizoRect(0, 0, 600, 400), 1);
    // The log was cleared before this drawing, so entry 0 is the polyline through both ends and
    // both corners.
    EXPECT_EQ(gm.Ops("DrawGeometry").at(0).points,
              (std::vector<CVizoPoint>{{20, 20}, {70, 20}, {70, 120}, {120, 120}}));

    // Dragging the middle segment past the end overshoots (ratio above 1).
    c.SetEditMode(TRUE);
    c.Select(elbow);
    // The press lands on the middle point of the segment between the corners (70, 20) and (70,
    // 120).
    ASSERT_TRUE(c.OnMouseDown(0, CVizoPoint(70, 70)));
    EXPECT_TRUE(elbow->IsElbowRouting());
    c.OnMouseMove(CVizoPoint(170, 70));
    c.OnMouseUp(0, CVizoPoint(170, 70));
    // The ratio is measured along x from begin to end: (170 - 20) / (120 - 20) = 1.5.
    EXPECT_DOUBLE_EQ(elbow->GetMiddleRatio(), 1.5);
    EXPECT_TRUE(Near(elbow->GetAnchor(1).m_ptNullAnchor, CVizoPoint(170, 20)));
    // The ratio holds when an end moves.
    c.ClearSelection(FALSE);
    b->SetRect(CVizoRect(200, 100, 240, 140));
    // The centre of b is now (220, 120), so the span is 200 and both corners move to x 320.
    // Keeping the ratio, not the position, is what lets the route follow its ends.
    EXPECT_TRUE(Near(elbow->GetAnchor(1).m_ptNullAnchor, CVizoPoint(20 + 200 * 1.5, 20)));
    EXPECT_TRUE(Near(elbow->GetAnchor(2).m_ptNullAnchor, CVizoPoint(20 + 200 * 1.5, 120)));
    // An intermediate corner is never a handle.
    int nIndex = 0;
    EXPECT_EQ(elbow->HitTestAnchor(elbow->GetAnchor(2).m_ptNullAnchor, nIndex), 0);
    // A miss reports index -1, so the 0 put in beforehand cannot pass for the first anchor.
    EXPECT_EQ(nIndex, -1);
    // A zero point resets the ratio to one half and does not pull the segment to the origin. The
    // middle is then ((20 + 220) / 2, (20 + 120) / 2) = (120, 70).
    elbow->SetMiddlePoint(CVizoPoint());
    EXPECT_DOUBLE_EQ(elbow->GetMiddleRatio(), 0.5);
    EXPECT_TRUE(Near(elbow->GetMiddlePoint(), CVizoPoint(120, 70))) << "recomputed from the reset ratio";
    Check();
}

TEST_F(DiagramTest, ShelfStubsPointTowardEachOther)
{
    struct Case {
        CVizoPoint b, e, c1, c2;
        double ratio;
    };
    // With an offset of 10, the begin at x 0 gets its corner at 10 and the end at x 100 gets one
    // at 90. When the begin lies to the right, the directions swap and give 90 and 10. With equal
    // x the begin counts as the left one, giving 60 and 40. At ratio 2 the end is at (200, 100)
    // and the stubs are 20 long, so the corners lie at x 20 and 180.
    const Case cases[] = {
        {{0, 0}, {100, 50}, {10, 0}, {90, 50}, 1.0},
        {{100, 0}, {0, 50}, {90, 0}, {10, 50}, 1.0},
        {{50, 0}, {50, 80}, {60, 0}, {40, 80}, 1.0},
        // Zoomed to 2 the points double and the stubs grow with the ratio.
        {{0, 0}, {100, 50}, {20, 0}, {180, 100}, 2.0},
    };
    for (const Case& tc : cases) {
        CVizoDiagramVisualContainer box;
        auto* shelf = new CVizoDiagramShelfConnector;
        NewFreeConnector({tc.b, CVizoPoint(), CVizoPoint(), tc.e}, shelf);
        box.AddConnector(shelf);
        box.SetScaleRatio(CVizoSize(tc.ratio, tc.ratio));
        // The offset is given in unscaled units even when it is set after zooming, which is why
        // the last case expects stubs of 20.
        shelf->SetShelfOffset(10);
        EXPECT_EQ(shelf->GetCurveType(), 0);
        EXPECT_TRUE(Near(shelf->GetAnchor(1).m_ptNullAnchor, tc.c1));
        EXPECT_TRUE(Near(shelf->GetAnchor(2).m_ptNullAnchor, tc.c2));
    }
}

TEST_F(DiagramTest, ShapesDrawShadowsThreeUnitsRightAndDownWhenTheManagerAsks)
{
    CVizoDiagramShape* round = NewShape(CVizoRect(10, 10, 110, 70));
    CVizoDiagramShape* star = NewShape(CVizoRect(200, 10, 300, 70), CString(), 2);
    c.AddItem(round);
    c.AddItem(star);
    for (auto* p : {round, star})
        p->SetShadowBrush(CVizoBrush(CVizoColor(0, 0, 0, 1.0), 0.3));
    CRecordingGraphicsManager shadows(2, 63);
    round->OnDraw(&shadows, CVizoRect(0, 0, 600, 400), 1);
    const auto fills = shadows.Ops("FillRoundedRectangle");
    // The shadow is filled first so that the shape covers it. Entry 0 therefore has the shadow
    // brush's opacity of 0.3.
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_DOUBLE_EQ(fills[0].opacity, 0.3);
    star->OnDraw(&shadows, CVizoRect(0, 0, 600, 400), 1);
    const auto geo = shadows.Ops("FillGeometry");
    // As with the rounded shape, entry 0 is the shadow and entry 1 the star itself.
    ASSERT_EQ(geo.size(), 2u);
    // The star's first point is straight up at the top centre; its shadow 3 right and down.
    EXPECT_EQ(geo[1].points.at(0), CVizoPoint(250, 10));
    EXPECT_EQ(geo[0].points.at(0), CVizoPoint(253, 13));

    CRecordingGraphicsManager none(1, 0);
    star->SetDirty();
    star->OnDraw(&none, CVizoRect(0, 0, 600, 400), 1);
    EXPECT_EQ(none.Ops("FillGeometry").size(), 1u) << "no shadow without the manager's flag";
}

// Figures that the edge cases name.
TEST_F(DiagramTest, FiguresFitTheirRectangle)
{
    CRecordingGraphicsManager gm(1, 0);
    CVizoDiagramShape shape;
    shape.SetRect(CVizoRect(0, 0, 100, 60));
    shape.m_nShapeType = CVizoDiagramShape::ShapeStar;
    // The caller owns the returned figure, which is null when the rectangle has no area.
    std::unique_ptr<CVizoGeometry> star(shape.CreateShapeGeometry(&gm, FALSE));
    auto* poly = dynamic_cast<CVizoPolygonGeometry*>(star.get());
    ASSERT_NE(poly, nullptr);
    // Five tips and five inner points alternate, beginning with the tip at the top centre.
    ASSERT_EQ(poly->GetPoints().size(), 10u);
    EXPECT_TRUE(Near(poly->GetPoints()[0], CVizoPoint(50, 0)));
    const CVizoPoint inner = poly->GetPoints()[1];
    // The half axes are 50 and 30, so the inner points lie on an ellipse with half axes 25 and 15.
    // Dividing by these turns it into a circle of radius 1 around the centre (50, 30).
    EXPECT_NEAR(std::hypot((inner.x - 50) / 25, (inner.y - 30) / 15), 1.0, 1e-9) << "inner points at half the radii";

    shape.SetRect(CVizoRect(0, 0, 20, 60));
    shape.m_nShapeType = CVizoDiagramShape::ShapeParallelogram;
    std::unique_ptr<CVizoGeometry> para(shape.CreateShapeGeometry(&gm, FALSE));
    const CVizoPointsArray& diag = dynamic_cast<CVizoPolygonGeometry*>(para.get())->GetPoints();
    // At a width of 20 and a height of 60, the slant takes up the whole width. The figure shrinks
    // to a diagonal with each end doubled, but its sides do not cross.
    EXPECT_EQ(std::vector<CVizoPoint>(diag.begin(), diag.end()),
              (std::vector<CVizoPoint>{{20, 0}, {20, 0}, {0, 60}, {0, 60}}));

    shape.SetRect(CVizoRect(0, 0, 100, 60));
    shape.m_nShapeType = CVizoDiagramShape::ShapeCloud;
    std::unique_ptr<CVizoGeometry> cloud(shape.CreateShapeGeometry(&gm, FALSE));
    auto* path = dynamic_cast<CVizoComplexGeometry*>(cloud.get());
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->GetSegments().size(), 8u);
    auto* last = dynamic_cast<CVizoBezierSegment*>(path->GetSegments().back());
    ASSERT_NE(last, nullptr);
    // The last curve has to end where the first began, or the outline would show a gap.
    EXPECT_NEAR(last->m_point3.x, path->GetStart().x, 1e-9);
    EXPECT_NEAR(last->m_point3.y, path->GetStart().y, 1e-9);

    shape.SetRect(CVizoRect(5, 5, 5, 40));
    // Left and right are both 5 here, so the width is 0 although the height is 35.
    EXPECT_EQ(shape.CreateShapeGeometry(&gm, FALSE), nullptr) << "an empty rectangle has no figure";

    // A rhombus has only the centre and the four edge middles as ports.
    shape.m_nShapeType = CVizoDiagramShape::ShapeRhombus;
    CVizoDiagramShape rhombus;
    rhombus.m_nShapeType = CVizoDiagramShape::ShapeRhombus;
    rhombus.SetRect(CVizoRect(0, 0, 80, 40));
    std::vector<UINT> ports;
    for (const auto& [id, pt] : rhombus.GetPorts())
        ports.push_back(id);
    // The corners of the rectangle lie outside a rhombus, so corner ports such as 13 are left out.
    EXPECT_EQ(ports, (std::vector<UINT>{1, 10, 11, 12, 15}));
}

TEST_F(DiagramTest, ItemPortsFollowTheRectangleAndRespectTheMinimumSize)
{
    CVizoDiagramVisualObject item;
    EXPECT_EQ(item.HitTestPort(CVizoPoint(0, 0)), 0) << "no ports before a rectangle";
    item.SetRect(CVizoRect(10, 20, 50, 60));
    EXPECT_EQ(item.HitTestShape(CVizoPoint(10, 20)), 13) << "a corner hits its port, not the inside";
    // The left port is at (10, 40). This point is 7 right of it and 5 below, far enough away to
    // count as the inside.
    EXPECT_EQ(item.HitTestShape(CVizoPoint(17, 45)), 1);
    EXPECT_EQ(item.HitTestShape(CVizoPoint(70, 45)), 0);
    CVizoDiagramAnchorPoint anchor;
    item.MakePortAnchor(anchor, 99);
    EXPECT_TRUE(anchor.IsNullAnchor());
    EXPECT_TRUE(Near(anchor.m_ptNullAnchor, CVizoPoint(30, 40))) << "an unknown port falls back to the centre";
    item.AddLink(11, CVizoDiagramItemID(7, TRUE));
    // Adding the same port and id again changes nothing, so one removal later is enough to clear
    // the entry.
    item.AddLink(11, CVizoDiagramItemID(7, TRUE));
    EXPECT_EQ(item.GetLinkEntries().size(), 1u);
    // The number matches but the connector flag does not, so nothing is removed.
    item.RemoveLink(11, CVizoDiagramItemID(7, FALSE));
    EXPECT_EQ(item.GetLinkEntries().size(), 1u);
    item.RemoveLink(11, CVizoDiagramItemID(7, TRUE));
    EXPECT_TRUE(item.GetLinkEntries().empty());
}

TEST_F(DiagramTest, TableRowsHaveBandsAndPortsOnBothSides)
{
    auto* table = new CVizoDiagramTableShape;
    table->m_bCaptionVisible = TRUE;
    // Text sizes are given by hand, so the bands follow from known numbers and need no measuring.
    // Each band is 4 higher than its text: 12 gives 16 for the caption and 10 gives 14 for a row.
    table->m_Caption.SetTextSize(CVizoSize(40, 12));
    for (const wchar_t* row : {L"id", L"name", L"mail"}) {
        auto* t = new CVizoDiagramTextDataObject(row, CVizoColor(0, 0, 0, 1.0));
        t->SetTextSize(CVizoSize(30, 10));
        table->AddData(t);
    }
    table->SetRect(CVizoRect(100, 100, 200, 150));
    c.AddItem(table);
    // Caption band 16 high, rows 14: the third row is cut off at the bottom.
    CVizoRect band;
    ASSERT_TRUE(table->GetTextRect(2, band));
    EXPECT_EQ(band, CVizoRect(100, 100, 200, 116));
    // Text code 2 is the caption, and rows count one by one from 32. Code 33 is thus the second
    // row, from 100 + 16 + 14 = 130 to 144.
    ASSERT_TRUE(table->GetTextRect(33, band));
    EXPECT_EQ(band, CVizoRect(100, 130, 200, 144));
    ASSERT_TRUE(table->GetTextRect(34, band));
    // The third row would reach 158 and is cut at the table's bottom, 150.
    EXPECT_EQ(band, CVizoRect(100, 144, 200, 150));
    EXPECT_FALSE(table->GetTextRect(35, band));
    // Shape hits use two codes for a row, one for each half, so the second row has 34 and 35.
    // GetTextRect and HitTestTextPart use one code for a row, and the two numberings must not be
    // mixed.
    EXPECT_EQ(table->HitTestShape(CVizoPoint(150, 137)), 34) << "the centre line counts as left";
    EXPECT_EQ(table->HitTestShape(CVizoPoint(151, 137)), 35);
    EXPECT_EQ(table->HitTestShape(CVizoPoint(150, 105)), 2);
    EXPECT_EQ(table->HitTestTextPart(CVizoPoint(120, 120)), 32);
    CVizoPoint pt;
    ASSERT_TRUE(table->GetPortPosition(36, pt));
    // The full third row runs from 144 to 158 with its centre at 151, one unit below the table.
    // Port 36 is its left side, 4 units in from the edge.
    EXPECT_TRUE(Near(pt, CVizoPoint(104, 150))) << "a row centre past the bottom sits on the bottom";
    ASSERT_TRUE(table->GetPortPosition(33, pt));
    // Port 33 is the right side of the first row, whose band from 116 to 130 has its centre at
    // 123.
    EXPECT_TRUE(Near(pt, CVizoPoint(196, 123)));
    // A connector end dropped on a row's right half attaches to that row's right port.
    CVizoDiagramAnchorPoint anchor = c.HitTestItemPort(CVizoPoint(180, 137));
    EXPECT_EQ(anchor.m_idObject, table->GetItemID());
    EXPECT_EQ(anchor.m_nConnectionPort, 35);
    Check();
}

TEST_F(DiagramTest, ImagesFitInsideWithTheLockAndFillWithout)
{
    CVizoDiagramImageObject image;
    image.SetRect(CVizoRect(0, 0, 200, 100));
    CVizoRect dest, src;
    image.SetImageAlign(3, 3, TRUE);
    image.CalcImagePlacement(CVizoSize(50, 50), dest, src);
    // The picture could grow 4 times in width but only 2 times in height. The lock takes the
    // smaller factor, so it becomes 100 by 100 and is centred at x 50 to 150.
    EXPECT_EQ(dest, CVizoRect(50, 0, 150, 100));
    EXPECT_EQ(src, CVizoRect(0, 0, 50, 50));
    image.SetImageAlign(3, 3, FALSE);
    image.CalcImagePlacement(CVizoSize(50, 50), dest, src);
    EXPECT_EQ(dest, CVizoRect(0, 0, 200, 100));
    // Far alignment of a picture larger than the rectangle crops its left part.
    image.SetImageAlign(2, 0, FALSE);
    image.CalcImagePlacement(CVizoSize(300, 40), dest, src);
    // The picture is 300 wide in a space of 200. Its right part is kept, so the source starts at x
    // 100. The height of 40 fits and is not stretched.
    EXPECT_EQ(dest, CVizoRect(0, 0, 200, 40));
    EXPECT_EQ(src, CVizoRect(100, 0, 300, 40));
    image.CalcImagePlacement(CVizoSize(0, 40), dest, src);
    EXPECT_TRUE(dest.IsRectEmpty()) << "a zero-size picture is skipped";
}

TEST_F(DiagramTest, BadNumbersNeitherCrashNorHang)
{
    const double nan = std::nan(""), inf = INFINITY;
    // The rectangle mixes NaN, infinity and a huge finite number, which reach the port positions
    // and the figure built from it.
    CVizoDiagramShape* a = NewShape(CVizoRect(nan, 0, inf, 1e300), L"x", 8);
    c.AddItem(a);
    // This elbow has just two anchors, both on the broken shape, and not the four used in the
    // routing test.
    auto* k = NewConnector(a, 1, a, 17, new CVizoDiagramElbowConnector);
    c.AddConnector(k);
    k->SetBeginArrow(4, nan, inf);
    k->SetEndArrow(8, -1, 3);
    CRecordingGraphicsManager gm;
    for (CVizoBaseVisualObject* p : {static_cast<CVizoBaseVisualObject*>(a), static_cast<CVizoBaseVisualObject*>(k)})
        p->OnDraw(&gm, CVizoRect(0, 0, 600, 400), 3);
    c.SetScaleRatio(CVizoSize(0, 0));
    // This rectangle has its bottom above its top and a width beyond normal ranges, and it is set
    // while the scale is zero.
    a->SetRect(CVizoRect(-1e300, -5, 1e300, -50));
    c.SetEditMode(TRUE);
    c.OnMouseDown(0, CVizoPoint(nan, nan));
    c.OnMouseMove(CVizoPoint(inf, -inf));
    c.OnMouseUp(0, CVizoPoint(0, 0));
    c.RemoveSelected();
    // Getting this far is half of the test. No position is compared; only the consistency of the
    // graph still has to hold.
    Check();
}

TEST_F(DiagramTest, LinkMarkersShowAtLinkedPortsButNotAtTheCentreOrASelectedConnector)
{
    CVizoDiagramShape* a = NewShape(CVizoRect(10, 10, 60, 40));
    CVizoDiagramShape* b = NewShape(CVizoRect(200, 10, 260, 40));
    c.AddItem(a);
    c.AddItem(b);
    // Shape a thus has links at port 11, from k1, and at its centre, from k2.
    CVizoDiagramConnector* k1 = NewConnector(a, 11, b, 1);
    CVizoDiagramConnector* k2 = NewConnector(b, 15, a, 1);
    c.AddConnector(k1);
    c.AddConnector(k2);
    CRecordingGraphicsManager gm;
    a->DrawLinkMarkers(&gm, CVizoRect(0, 0, 600, 400), 1);
    const auto markers = gm.Ops("FillEllipse");
    ASSERT_EQ(markers.size(), 1u) << "port 11 only; port 1 never has a marker";
    // The marker is centred on port 11, the middle of a's right edge.
    EXPECT_TRUE(Near(markers[0].ellipse.point, CVizoPoint(60, 25)));
    EXPECT_EQ(markers[0].ellipse.radiusX, 4);
    c.SetEditMode(TRUE);
    // k1 is the connector at port 11, so selecting it removes the only marker a had.
    c.Select(k1);
    gm.calls.clear();
    a->DrawLinkMarkers(&gm, CVizoRect(0, 0, 600, 400), 1);
    EXPECT_TRUE(gm.Ops("FillEllipse").empty()) << "the selected connector's end has its handle instead";
    Check();
}

TEST_F(DiagramTest, ZoomScalesFreeAnchorsOnceAndAttachedEndsFollowTheirItems)
{
    CVizoDiagramShape* a = NewShape(CVizoRect(10, 10, 60, 40));
    CVizoDiagramShape* b = NewShape(CVizoRect(200, 100, 260, 140));
    c.AddItem(a);
    c.AddItem(b);
    CVizoDiagramConnector* attached = NewConnector(a, 11, b, 10);
    c.AddConnector(attached);
    auto* free = NewFreeConnector({CVizoPoint(100, 200), CVizoPoint(150, 250)});
    free->SetEndArrow(4);
    c.AddConnector(free);
    c.SetScaleRatio(CVizoSize(2, 2));
    EXPECT_TRUE(Near(free->GetAnchor(0).m_ptNullAnchor, CVizoPoint(200, 400)));
    EXPECT_TRUE(Near(free->GetAnchor(1).m_ptNullAnchor, CVizoPoint(300, 500)));
    EXPECT_EQ(free->GetRect(), CVizoRect(200, 400, 300, 500));
    // At ratio 2, a covers (20, 20) to (120, 80), so its right port is (120, 50). The left port of
    // b is (400, 240) in the same way. Attached ends are worked out from the items and have no
    // points of their own to scale.
    EXPECT_TRUE(Near(EndPosition(c, attached, 0), CVizoPoint(120, 50)));
    EXPECT_EQ(attached->GetRect(), CVizoRect(120, 50, 400, 240));
    // The arrow grows with the scale: the line stops 22 short of the tip.
    CRecordingGraphicsManager gm;
    free->OnDraw(&gm, CVizoRect(0, 0, 1000, 1000), 1);
    // Drawing fills in the offset that is read here. The length of 11 doubles to 22, and on a line
    // at 45 degrees its x part is 22 / sqrt(2), about 15.6. It is negative because it points from
    // the tip back toward the begin.
    EXPECT_NEAR(free->GetEndArrowRecord().m_ptLineOffset.x, -22 / std::sqrt(2.0), 1e-9);
    // A connector added while zoomed scales its points once too.
    auto* late = NewFreeConnector({CVizoPoint(10, 10), CVizoPoint(20, 30)});
    // The points are taken as unscaled, so adding turns (10, 10) and (20, 30) into (20, 20) and
    // (40, 60).
    c.AddConnector(late);
    EXPECT_TRUE(Near(late->GetAnchor(1).m_ptNullAnchor, CVizoPoint(40, 60)));
    EXPECT_EQ(late->GetRect(), CVizoRect(20, 20, 40, 60));
    c.SetScaleRatio(CVizoSize(1, 1));
    // Going back to ratio 1 restores the first coordinates, so changes of zoom do not add up.
    EXPECT_TRUE(Near(free->GetAnchor(0).m_ptNullAnchor, CVizoPoint(100, 200)));
    EXPECT_EQ(attached->GetRect(), CVizoRect(60, 25, 200, 120));
    Check();
}

TEST_F(DiagramTest, MovingAConnectorMovesItsFreePointsOnly)
{
    CVizoDiagramShape* a = NewShape(CVizoRect(10, 10, 60, 40));
    c.AddItem(a);
    auto* k = new CVizoDiagramConnector;
    k->AddAnchor(CVizoDiagramAnchorPoint(a->GetItemID(), 11));
    // Appends two free points after the attached begin, which makes three anchors.
    NewFreeConnector({CVizoPoint(200, 100), CVizoPoint(300, 100)}, k);
    // Straight segments make the place of the line certain: the last one runs along y 100, 1 unit
    // from the point pressed below.
    k->SetCurveType(0);
    c.AddConnector(k);
    c.SetEditMode(TRUE);
    // Pressed on the last segment, dragged 20 right and 30 down.
    ASSERT_EQ(k->HitTest(CVizoPoint(250, 101)), 2);
    c.OnMouseDown(0, CVizoPoint(250, 101));
    // Each move adds (10, 15), a total of (20, 30). Were a move to apply the whole distance from
    // the press again, the points would end up too far away.
    c.OnMouseMove(CVizoPoint(260, 116));
    c.OnMouseMove(CVizoPoint(270, 131));
    c.OnMouseUp(0, CVizoPoint(270, 131));
    EXPECT_EQ(k->GetAnchor(0).m_idObject, a->GetItemID()) << "the attached end stays on its port";
    EXPECT_TRUE(Near(k->GetAnchor(1).m_ptNullAnchor, CVizoPoint(220, 130)));
    EXPECT_TRUE(Near(k->GetAnchor(2).m_ptNullAnchor, CVizoPoint(320, 130)));
    // It spans from the port at (60, 25), which stayed, to the moved last point (320, 130).
    EXPECT_EQ(k->GetRect(), CVizoRect(60, 25, 320, 130));
    Check();
}

// Texts that do not fit read from their start: too wide from the left,
// too high from the top.
TEST_F(DiagramTest, TextsThatDoNotFitAreDrawnFromTheirStart)
{
    // Answers with a size chosen by the test in place of real measuring, and counts how often it
    // is asked.
    class CSizedRecorder : public CRecordingGraphicsManager {
    public:
        CVizoSize size;
        int measures = 0;
        std::vector<std::pair<int, int>> aligns; // horizontal, vertical
        CVizoSize GetTextSize(const CString&, const CVizoTextFormat&, double, BOOL) override
        {
            ++measures;
            return size;
        }
        void DrawText(const CString& s, const CVizoRect& r, const CVizoTextFormat& f, const CVizoBrush& b) override
        {
            aligns.emplace_back(f.GetTextAlignment(), f.GetTextVerticalAlignment());
            // Clipping has to be on, or a text larger than its rectangle would run over its
            // surroundings.
            EXPECT_TRUE(f.IsClipText());
            CRecordingGraphicsManager::DrawText(s, r, f, b);
        }
    };
    CVizoDiagramTextDataObject text(L"label", CVizoColor(0, 0, 0, 1.0));
    CVizoTextFormat bare;
    text.SetTextFormat(bare);
    const CVizoRect rect(0, 0, 50, 20);
    struct Case {
        CVizoSize measured;
        std::pair<int, int> align;
    };
    // The rectangle is 50 by 20, and alignment 2 is the centre. A width of 80 turns the horizontal
    // alignment to 0, the start; a height of 40 alone turns the vertical one to 0.
    const Case cases[] = {{{30, 10}, {2, 2}}, {{80, 10}, {0, 2}}, {{30, 40}, {2, 0}}, {{80, 40}, {0, 2}}};
    for (const Case& tc : cases) {
        CSizedRecorder gm;
        gm.size = tc.measured;
        text.OnDraw(&gm, rect, 0);
        ASSERT_EQ(gm.aligns.size(), 1u);
        EXPECT_EQ(gm.aligns[0], tc.align);
    }
    EXPECT_FALSE(text.GetTextFormat().GetFontFamily().IsEmpty()) << "a format without a family takes the default font";
    // Unchanged texts are measured once per manager, not at every repaint.
    {
        // The sizes kept from the loop came from other managers, so this one is asked again, but
        // only at the first of its three drawings.
        CSizedRecorder again;
        again.size = CVizoSize(30, 10);
        for (int i = 0; i < 3; ++i)
            text.OnDraw(&again, rect, 0);
        EXPECT_EQ(again.measures, 1);
        // A new text makes the kept size invalid, so the next drawing measures again and the count
        // goes to 2.
        text.SetTextValue(L"other");
        text.OnDraw(&again, rect, 0);
        EXPECT_EQ(again.measures, 2);
    }
    // One recorder takes both cases, an empty text in a good rectangle and then a good text in a
    // rectangle of zero width.
    CSizedRecorder gm;
    CVizoDiagramTextDataObject empty(CString(), CVizoColor(0, 0, 0, 1.0));
    empty.OnDraw(&gm, rect, 0);
    text.OnDraw(&gm, CVizoRect(0, 0, 0, 20), 0);
    EXPECT_TRUE(gm.aligns.empty()) << "an empty text or rectangle draws nothing";
}
