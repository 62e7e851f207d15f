// Edit mode of the container without a window: snapping, the grid,
// tracking by handles, the rubber band and keeping objects reachable.
#include "VisualTestObjects.h"

#include "RecordingGraphicsManager.h"
#include "VizoVisualContainer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drives a bare visual container in edit mode through its mouse methods, then checks where objects
// end up, what is selected and what the grid draws. The fixture gives the container a 400 x 300
// rectangle, and the tests add objects and play gestures on them. A gesture needs its order of
// press, moves and release: the tracking rectangle follows the moves, and the tests read the
// object's own rectangle after the release. Several tests close by asking the container for broken
// invariants, where an empty string means none.
struct EditContainer {
    CVizoVisualContainer c;
    EditContainer()
    {
        c.SetRect(CVizoRect(0, 0, 400, 300));
        c.SetEditMode(TRUE);
    }
    // Hands the new object to the container and returns the same pointer, so a test can set flags
    // on it or read its rectangle. No test deletes it afterwards.
    CTestVisual* Add(const CVizoRect& r)
    {
        auto* o = new CTestVisual(r);
        c.Add(o);
        return o;
    }
    // Press, move far beyond the drag threshold in two steps, release.
    void Drag(const CVizoPoint& from, const CVizoPoint& to)
    {
        c.OnMouseDown(0, from);
        c.OnMouseMove(CVizoPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
        c.OnMouseMove(to);
        c.OnMouseUp(0, to);
    }
};

} // namespace

TEST(VisualEditingTest, SnapToGridByDragMode)
{
    EditContainer e;
    // The two option bits work as a pair: 0x22 snaps, while 0x20 without 0x2 makes SnapToGrid
    // return FALSE at the end of this test.
    e.c.SetEditOptions(0x22);
    // The grid step is 10. An edge the mode drags goes to the nearest line, and the others just
    // lose their fraction: in mode 10, left 14.9 becomes 10 while right 40.7 becomes 40. Mode 17
    // does the reverse, with left 14 and bottom 13.2 pulled to 10. Mode 2 shifts the whole
    // rectangle.
    struct Case {
        int mode;
        CVizoRect in, out;
    } cases[] = {
        {10, {14.9, 3, 40, 13}, {10, 3, 40, 13}},
        {10, {15.0, 3, 40, 13}, {10, 3, 40, 13}}, // a tie goes down
        {10, {15.1, 3, 40, 13}, {20, 3, 40, 13}},
        {2, {14.5, 3, 24.5, 13}, {10, 0, 20, 10}},
        {2, {14.5, 0, 25, 10}, {9, 0, 20, 10}}, // a fractional width ends one unit left
        {10, {14.9, 3.5, 40.7, 13.2}, {10, 3, 40, 13}},
        {17, {14.9, 3.5, 40.7, 13.2}, {14, 3, 40, 10}},
        {13, {-14.9, -16, 40, 40}, {-10, -20, 40, 40}},
    };
    for (const Case& c : cases) {
        e.c.SetDragMode(c.mode);
        CVizoRect r = c.in;
        EXPECT_TRUE(e.c.SnapToGrid(r)) << c.mode << " " << c.in.left;
        EXPECT_EQ(r, c.out) << c.mode << " " << c.in.left;
    }
    e.c.SetEditOptions(0x20);
    CVizoRect r(14.9, 3, 24.9, 13);
    EXPECT_FALSE(e.c.SnapToGrid(r)) << "snapping needs the grid";
}

TEST(VisualEditingTest, GridStepBelowOneUnitMeansNoSnapNoGrid)
{
    // What counts is cell times scale: 10 at scale 0.05 gives a step of 0.5, which is below one
    // unit. In the last case a zero on one axis alone switches off both snapping and drawing.
    struct Case {
        CVizoSize cell, scale;
    } cases[] = {{{0, 0}, {1, 1}}, {{0.5, 0.5}, {1, 1}}, {{10, 10}, {0.05, 0.05}}, {{10, 0}, {1, 1}}};
    for (const Case& k : cases) {
        EditContainer e;
        e.c.SetEditOptions(0x22);
        e.c.SetGridSize(k.cell);
        e.c.SetScaleRatio(k.scale);
        e.c.SetDragMode(2);
        CVizoRect r(14.9, 3, 24.9, 13);
        EXPECT_FALSE(e.c.SnapToGrid(r));
        // A refused snap must leave the rectangle untouched, fractions included.
        EXPECT_EQ(r, CVizoRect(14.9, 3, 24.9, 13));
        CRecordingGraphicsManager gm;
        e.c.OnDrawGrid(&gm);
        e.c.SetGridDots(TRUE);
        e.c.OnDrawGrid(&gm);
        EXPECT_TRUE(gm.calls.empty()) << k.cell.cx << " x " << k.scale.cx;
    }
    EditContainer e;
    e.c.SetEditOptions(0x2);
    CRecordingGraphicsManager gm;
    e.c.OnDraw(&gm, e.c.GetRect());
    // Lines fall strictly inside the rectangle: x = 10 to 390 gives 39 and y = 10 to 290 gives 29,
    // with none on the border.
    EXPECT_EQ(gm.Ops("DrawLineXY").size() + gm.Ops("DrawLine").size(), 39u + 29u) << "a grid at step 10";

    // A huge container at step 1 draws nothing rather than for ever.
    e.c.SetRect(CVizoRect(0, 0, 1e300, 1e300));
    e.c.SetGridSize(CVizoSize(1, 1));
    for (BOOL dots : {FALSE, TRUE}) {
        e.c.SetGridDots(dots);
        CRecordingGraphicsManager huge;
        e.c.OnDrawGrid(&huge);
        EXPECT_TRUE(huge.calls.empty());
    }
}

TEST(VisualEditingTest, HandlesResizeTheTrackingRectangle)
{
    EditContainer e;
    // The press at (100, 125) hits the middle of this object's left edge, so the drag resizes it
    // instead of moving it.
    auto* a = e.Add(CVizoRect(100, 100, 150, 150));
    a->SetEditFlags(VIZO_EDIT_KEEP_PROPORTIONS);
    ASSERT_TRUE(e.c.Select(a));
    // Left handle, keep proportions, dx +5: width and height shrink by 5.
    e.Drag(CVizoPoint(100, 125), CVizoPoint(100 + 5 + 0, 125));
    EXPECT_EQ(a->GetRect().Width(), 45);
    EXPECT_EQ(a->GetRect().Height(), 45);

    auto* b = e.Add(CVizoRect(200, 100, 220, 120));
    // Undoes the first drag, so both objects start from round numbers again.
    a->SetRect(CVizoRect(100, 100, 150, 150));
    e.c.Select(a);
    e.c.Select(b, TRUE);
    e.c.SetDragMode(17);
    e.c.OnMouseDown(0, CVizoPoint(150, 150));
    // Calling the tracking step directly shows the state in the middle of a gesture. The delta is
    // (5, 2); keeping proportions turns it into (5, 5) for the first object, and the second, which
    // has no such flag, receives (5, 5) too.
    e.c.MoveTrackedObjects(CVizoPoint(155, 152));
    EXPECT_EQ(a->GetTrackingRect(), CVizoRect(100, 100, 155, 155));
    EXPECT_EQ(b->GetTrackingRect(), CVizoRect(200, 100, 225, 125)) << "the adjusted delta holds for the next";
    EXPECT_EQ(e.c.CheckInvariants(), "");
}

TEST(VisualEditingTest, DraggedObjectsStayReachable)
{
    EditContainer e;
    auto* o = e.Add(CVizoRect(50, 50, 100, 80));
    // A shift of -160 would put the bottom at -80. It is held at 2, and the height of 30 then
    // gives a top of -28.
    e.Drag(CVizoPoint(60, 60), CVizoPoint(60, -100));
    EXPECT_EQ(o->GetRect(), CVizoRect(50, -28, 100, 2)) << "bottom 2 below the top";
    // The press at y = 0 must hit the strip from -28 to 2 that was left visible, which proves the
    // object can still be picked up.
    e.Drag(CVizoPoint(60, 0), CVizoPoint(-200, 0));
    EXPECT_EQ(o->GetRect().right, 2);
    EXPECT_EQ(e.c.CheckInvariants(), "");
}

TEST(VisualEditingTest, RubberBandSelectsWhatItOverlaps)
{
    EditContainer e;
    auto* inside = e.Add(CVizoRect(50, 50, 80, 80));
    auto* edge = e.Add(CVizoRect(100, 50, 130, 80)); // touches the band's right edge only
    auto* outside = e.Add(CVizoRect(200, 200, 230, 230));
    // The band covers x 40 to 100 and y 40 to 90. The second object starts exactly at x = 100, and
    // a shared edge does not count as overlap.
    e.Drag(CVizoPoint(40, 40), CVizoPoint(100, 90));
    EXPECT_TRUE(inside->IsSelected());
    EXPECT_FALSE(edge->IsSelected());
    EXPECT_FALSE(outside->IsSelected());
    EXPECT_EQ(e.c.GetSelection().size(), 1u);
    // A press on empty space empties the selection; a click on an object replaces it.
    e.c.OnMouseDown(0, CVizoPoint(300, 20));
    e.c.OnMouseUp(0, CVizoPoint(300, 20));
    EXPECT_TRUE(e.c.GetSelection().empty());
    EXPECT_EQ(e.c.CheckInvariants(), "");
}

TEST(VisualEditingTest, SmallMovesInsideTheThresholdMoveNothing)
{
    EditContainer e;
    auto* o = e.Add(CVizoRect(50, 50, 100, 80));
    e.c.OnMouseDown(0, CVizoPoint(60, 60));
    // One unit on each axis stays under the drag threshold, so the gesture ends as a plain click:
    // the object is selected but not moved.
    e.c.OnMouseMove(CVizoPoint(61, 61));
    e.c.OnMouseUp(0, CVizoPoint(61, 61));
    EXPECT_EQ(o->GetRect(), CVizoRect(50, 50, 100, 80));
    EXPECT_TRUE(o->IsSelected());
}

TEST(VisualEditingTest, RemoveSelectedAndOutsideEditMode)
{
    EditContainer e;
    auto* a = e.Add(CVizoRect(0, 0, 10, 10));
    auto* b = e.Add(CVizoRect(20, 0, 30, 10));
    e.c.Select(a);
    e.c.RemoveSelected();
    EXPECT_EQ(e.c.GetCount(), 1);
    // The remaining object moves down to index 0.
    EXPECT_EQ(e.c.GetAt(0), b);
    e.c.Select(b);
    // Leaving edit mode empties the selection by itself. Selecting still works afterwards, but
    // ClearSelection then has no effect.
    e.c.SetEditMode(FALSE);
    EXPECT_TRUE(e.c.GetSelection().empty());
    e.c.Select(b);
    e.c.ClearSelection(TRUE);
    EXPECT_EQ(e.c.GetSelection().size(), 1u) << "outside edit mode the selection stays";
    EXPECT_EQ(e.c.CheckInvariants(), "");
}
