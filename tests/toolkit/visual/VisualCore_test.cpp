// The window-free core of visual objects: handles and hit codes, the
// container's z-order, list and geometry, the scroll bar, and bad numbers.
#include "VisualTestObjects.h"

#include "RecordingGraphicsManager.h"
#include "VizoVisualContainer.h"
#include "VizoVisualScrollBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace {

// Gathers just the codes from the handle list into a set, so a comparison ignores the order of the
// handles and their rectangles. A code listed twice would also go unnoticed.
std::set<UINT> HandleCodes(const CVizoBaseVisualObject& o)
{
    std::set<UINT> out;
    for (const auto& [code, rect] : o.GetHandles())
        out.insert(code);
    return out;
}

// A container in edit mode with one selected object.
struct EditScene {
    CVizoVisualContainer container;
    // The container owns this object once Add has run and deletes it with itself, so the scene
    // needs no destructor. Tests may use the pointer as long as the scene lives.
    CTestVisual* obj = new CTestVisual(CVizoRect(10, 10, 16, 16));
    EditScene()
    {
        container.Add(obj);
        container.SetEditMode(TRUE);
    }
};

} // namespace

TEST(VisualObjectTest, EditFlagsDecideWhichHandlesExist)
{
    // The codes of all eight handles. Each flag takes some away: 0x40 removes 11, 14 and 17, while
    // 0x100 removes 15, 16 and 17.
    const std::set<UINT> all{10, 11, 12, 13, 14, 15, 16, 17};
    struct Case {
        DWORD flags;
        std::set<UINT> expected;
    } cases[] = {
        {0, all},
        {0x2, {}},
        {0x20 | 0x80, {11, 15, 17}},
        {0x40, {10, 12, 13, 15, 16}},
        {0x100, {10, 11, 12, 13, 14}},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, so neither flags nor selection carry over. The object must
        // be selected before its handles are read, because an unselected one lists none.
        EditScene s;
        s.obj->SetEditFlags(c.flags);
        ASSERT_TRUE(s.container.Select(s.obj));
        // The flags are printed in decimal on failure, so 0x100 shows as 256.
        EXPECT_EQ(HandleCodes(*s.obj), c.expected) << "flags " << c.flags;
        EXPECT_EQ(s.container.CheckInvariants(), "");
    }
}

TEST(VisualObjectTest, HitCodesOfASelectedObject)
{
    EditScene s;
    ASSERT_TRUE(s.container.Select(s.obj));
    // All eight handles of a 6 x 6 object contain its centre: the order picks 17.
    EXPECT_EQ(s.obj->HitTest(CVizoPoint(13, 13)), 17);
    // (6, 6) lies 4 units outside the corner (10, 10) on both axes and still hits handle 13, so
    // handles reach beyond the object's own rectangle.
    EXPECT_EQ(s.obj->HitTest(CVizoPoint(6, 6)), 13);
    EXPECT_EQ(s.obj->HitTest(CVizoPoint(100, 100)), 0);

    // At 50 x 50 the centre (35, 35) is out of reach of the handles, so the hit code now tells
    // about the body: 2 while it can be moved, 1 when it can't.
    s.obj->SetRect(CVizoRect(10, 10, 60, 60));
    EXPECT_EQ(s.obj->HitTest(CVizoPoint(35, 35)), 2) << "edit mode, movable";
    s.obj->SetEditFlags(VIZO_EDIT_NOMOVE);
    EXPECT_EQ(s.obj->HitTest(CVizoPoint(35, 35)), 1);
    // Leaving edit mode also drops the selection, and the handles go with it.
    s.container.SetEditMode(FALSE);
    EXPECT_FALSE(s.obj->IsSelected());
    EXPECT_TRUE(s.obj->GetHandles().empty());
    EXPECT_EQ(s.obj->HitTest(CVizoPoint(35, 35)), 1) << "outside edit mode";
    EXPECT_EQ(s.container.CheckInvariants(), "");
}

TEST(VisualObjectTest, TrackingRectSmallerThanTheMinimumIsRefused)
{
    EditScene s;
    s.obj->SetRect(CVizoRect(0, 0, 50, 50));
    ASSERT_TRUE(s.container.Select(s.obj));
    // The minimum is set after the object has its 50 x 50 rectangle. The next rectangle is 10 x
    // 40, so its width alone is enough to have it refused.
    s.obj->minSize = CVizoSize(20, 20);
    EXPECT_FALSE(s.obj->SetTrackingRect(CVizoRect(0, 0, 10, 40)));
    // A refused rectangle leaves the tracking rectangle on the object's own edges, not on a partly
    // applied or enlarged one.
    EXPECT_EQ(s.obj->GetTrackingRect(), CVizoRect(0, 0, 50, 50));
    EXPECT_TRUE(s.obj->GetHandles().empty());
    // Reversed edges measure by their absolute size.
    EXPECT_TRUE(s.obj->SetTrackingRect(CVizoRect(40, 40, 0, 0)));
}

TEST(VisualObjectTest, SetRectMarksAndRedrawsOnlyOnChange)
{
    CTestVisual o(CVizoRect(0, 0, 10, 10));
    // The mark is cleared first, so that a dirty state found later can come only from SetRect.
    o.SetDirty(FALSE);
    o.SetRect(CVizoRect(0, 0, 10, 10), TRUE);
    // An unchanged rectangle still gets the redraw the caller asked for, but no change
    // notification and no dirty mark.
    EXPECT_EQ(o.log, std::vector<std::string>{"Redraw"});
    EXPECT_FALSE(o.IsDirty());
    o.log.clear();
    o.SetRect(CVizoRect(5, 5, 20, 20), TRUE);
    // The order matters here: the object hears of the change before anything is redrawn.
    EXPECT_EQ(o.log, (std::vector<std::string>{"OnAfterSetRect", "RedrawRect", "Redraw"}));
    EXPECT_TRUE(o.IsDirty());
}

TEST(VisualObjectTest, ValuesAndCopies)
{
    CTestVisual a(CVizoRect(1, 2, 3, 4));
    // AddData answers the index of the new value, so the first one gets 0 and a null pointer gets
    // -1.
    EXPECT_EQ(a.AddData(nullptr), -1);
    EXPECT_EQ(a.AddData(new CVizoVisualDataObject(5.0)), 0);
    // Reading outside the list gives 0.0, while writing outside it is refused with FALSE. With one
    // value stored, index 1 is already outside.
    EXPECT_EQ(a.GetValue(-1), 0.0);
    EXPECT_EQ(a.GetValue(3), 0.0);
    EXPECT_FALSE(a.SetValue(1.0, 1));
    EXPECT_TRUE(a.SetValue(7.5, 0, 500));
    EXPECT_EQ(a.GetValue(0), 7.5);
    a.SetID(9);
    a.SetName(L"a");
    CTestVisual b;
    // Two values are put in beforehand to show that CopyFrom replaces the list: one value is left,
    // not three.
    b.AddData(new CVizoVisualDataObject(1));
    b.AddData(new CVizoVisualDataObject(2));
    b.CopyFrom(a);
    EXPECT_EQ(b.GetDataCount(), 1);
    EXPECT_EQ(b.GetValue(0), 7.5);
    // The copy is deep: b holds a data object of its own that names b as owner. Sharing the
    // pointer would leave both objects owning the same data.
    EXPECT_EQ(b.GetData(0)->GetOwner(), &b);
    EXPECT_NE(b.GetData(0), a.GetData(0));
    EXPECT_EQ(b.GetID(), 9);
    EXPECT_EQ(b.GetRect(), a.GetRect());
    EXPECT_TRUE(b.GetName().IsEmpty()) << "the name is not copied";
}

TEST(VisualContainerTest, ListKeepsEachObjectOnceAndOwnsIt)
{
    bool deletedOwned = false, deletedBorrowed = false;
    // Declared outside the inner block so that it outlives the container. Its flag can then be
    // read, and its parent pointer checked, after the container is gone.
    CTestVisual borrowed(CVizoRect(0, 0, 5, 5), RGB(0, 0, 0), &deletedBorrowed);
    {
        CVizoVisualContainer c;
        auto* owned = new CTestVisual(CVizoRect(0, 0, 10, 10), RGB(0, 0, 0), &deletedOwned);
        EXPECT_TRUE(c.Add(owned));
        // Adding the same object again succeeds but changes nothing. A second entry would have the
        // container delete the object twice.
        EXPECT_TRUE(c.Add(owned));
        EXPECT_EQ(c.GetCount(), 1);
        // An index past the end or below -1 is refused and leaves the list as it was. The FALSE
        // keeps ownership with the caller, so the container must not delete this stack object.
        EXPECT_FALSE(c.InsertAt(&borrowed, 5, FALSE));
        EXPECT_FALSE(c.InsertAt(&borrowed, -2, FALSE));
        EXPECT_EQ(c.GetCount(), 1);
        EXPECT_TRUE(c.InsertAt(&borrowed, 0, FALSE));
        EXPECT_EQ(c.GetAt(0), &borrowed);
        // With two objects in the list, index 2 is the first one past the end.
        EXPECT_EQ(c.GetAt(2), nullptr);
        EXPECT_EQ(c.GetAt(-1), nullptr);
        EXPECT_EQ(c.CheckInvariants(), "");
    }
    EXPECT_TRUE(deletedOwned);
    EXPECT_FALSE(deletedBorrowed);
    // The container clears the parent pointer of an object it doesn't own, which would otherwise
    // point to a destroyed container.
    EXPECT_EQ(borrowed.GetParentContainer(), nullptr);
}

TEST(VisualContainerTest, HitTestTakesTheTopmostVisibleObject)
{
    CVizoVisualContainer c;
    c.SetRect(CVizoRect(0, 0, 400, 300));
    auto* bottom = new CTestVisual(CVizoRect(0, 0, 100, 100));
    auto* top = new CTestVisual(CVizoRect(50, 50, 150, 150));
    // Left is greater than right and top greater than bottom. Normalised, the rectangle covers 200
    // to 300 across and 150 to 200 down, which includes (250, 175).
    auto* reversed = new CTestVisual(CVizoRect(300, 200, 200, 150));
    c.Add(bottom);
    c.Add(top);
    c.Add(reversed);
    EXPECT_EQ(c.HitTestObject(CPoint(60, 60)), top);
    EXPECT_EQ(c.HitTestObject(CPoint(10, 10)), bottom);
    EXPECT_EQ(c.HitTestObject(CPoint(250, 175)), reversed) << "reversed edges are normalised";
    EXPECT_EQ(c.HitTestObject(CPoint(150, 150)), top) << "edges count";
    top->SetVisible(FALSE);
    EXPECT_EQ(c.HitTestObject(CPoint(60, 60)), bottom);
    // Child ids start at 1 for the bottom object, and 0 means that a hidden object has none.
    EXPECT_EQ(c.GetChildId(top), 0);
    EXPECT_EQ(c.GetChildId(bottom), 1);
    EXPECT_EQ(c.HitTestObject(CPoint(350, 290)), nullptr);
    // The largest stored right edge is 200 and the largest stored bottom edge 150. Normalising the
    // reversed object first would have given 300 and 200.
    EXPECT_EQ(c.GetBoundsRect(FALSE), CVizoRect(0, 0, 200, 150)) << "stored edges, not normalised";
}

TEST(VisualContainerTest, MovingTheContainerMovesItsObjects)
{
    CVizoVisualContainer c;
    auto* o = new CTestVisual(CVizoRect(0, 0, 10, 10));
    c.Add(o);
    c.SetRect(CVizoRect(10, 10, 100, 100), TRUE);
    EXPECT_EQ(o->GetRect(), CVizoRect(10, 10, 20, 20)) << "from an empty rectangle: by the new corner";
    c.SetRect(CVizoRect(30, 15, 120, 105), TRUE);
    // The container's corner went from (10, 10) to (30, 15), so the object moves by (20, 5) and
    // keeps its size.
    EXPECT_EQ(o->GetRect(), CVizoRect(30, 15, 40, 25));
    // With FALSE the container moves alone and its objects keep their coordinates.
    c.SetRect(CVizoRect(0, 0, 50, 50), FALSE);
    EXPECT_EQ(o->GetRect(), CVizoRect(30, 15, 40, 25));
}

TEST(VisualContainerTest, AddedObjectTakesTheContainerScale)
{
    CVizoVisualContainer c;
    c.SetScaleRatio(CVizoSize(2, 2));
    auto* o = new CTestVisual(CVizoRect(10, 10, 20, 30));
    c.Add(o);
    EXPECT_EQ(o->GetScaleRatio(), CVizoSize(2, 2));
    // The 10 x 20 object becomes 20 x 40 from the same corner.
    EXPECT_EQ(o->GetRect(), CVizoRect(10, 10, 30, 50)) << "size scaled, corner kept";
    c.SetScaleRatio(CVizoSize(1, 1));
    // Going from 2 to 1 halves all four edges: 10, 10, 30, 50 become 5, 5, 15, 25. Adding to a
    // scaled container and then resetting the scale therefore doesn't restore the original
    // position.
    EXPECT_EQ(o->GetRect(), CVizoRect(5, 5, 15, 25)) << "position and size scale about the origin";
}

TEST(VisualScrollBarTest, LayoutAndThumb)
{
    CVizoVisualScrollBar bar;
    bar.m_dblTotal = 10000;
    bar.SetRect(CVizoRect(0, 0, 200, 17));
    EXPECT_EQ(bar.GetButton1Rect(), CVizoRect(0.5, 0.5, 16.5, 16.5));
    EXPECT_EQ(bar.GetButton2Rect(), CVizoRect(183.5, 0.5, 199.5, 16.5));
    // The track is what lies between the two buttons: 183.5 - 16.5 = 167.
    EXPECT_EQ(bar.GetTrackLength(), 167);
    // In proportion to the content the thumb would be 167 x 167 / 10000, about 2.8 units, so the
    // minimum applies.
    EXPECT_GE(bar.GetThumbRect().Width(), 7.0) << "never shorter than 7 units";
    // The offset is clamped to total minus track, 10000 - 167 = 9833. Writing the field doesn't
    // move the thumb, hence the RecalcThumb call before its rectangle is read.
    bar.m_dblOffset = bar.ClampOffset(1e9);
    bar.RecalcThumb();
    EXPECT_EQ(bar.GetThumbRect().right, bar.GetTrackRect().right);
    EXPECT_GE(bar.GetThumbRect().left, bar.GetTrackRect().left);
}

TEST(VisualScrollBarTest, PagesStepsAndClamps)
{
    CTestVisual owner;
    CVizoVisualScrollBar bar;
    bar.SetOwnerObject(&owner);
    bar.SetHorizontal(FALSE);
    bar.m_dblTotal = 1000;
    bar.SetRect(CVizoRect(0, 0, 17, 217)); // track 167 long
    const double L = bar.GetTrackLength();
    // A click on the track after the thumb pages forward by the track length.
    EXPECT_TRUE(bar.OnMouseDown(CVizoPoint(8, 150)));
    EXPECT_DOUBLE_EQ(bar.m_dblOffset, L);
    EXPECT_DOUBLE_EQ(owner.scrolled, L);
    // One unit before the thumb pages back by the same length, which returns to 0. The thumb's
    // position is read anew because the first page moved it.
    EXPECT_TRUE(bar.OnMouseDown(CVizoPoint(8, bar.GetThumbRect().top - 1)));
    EXPECT_DOUBLE_EQ(bar.m_dblOffset, 0);
    // Step 0: button width x track / total; the arrow registers click-and-hold.
    EXPECT_TRUE(bar.OnMouseDown(bar.GetButton2Rect().CenterPoint()));
    EXPECT_DOUBLE_EQ(bar.m_dblOffset, bar.GetButton1Rect().Width() * L / 1000);
    EXPECT_EQ(owner.GetClickAndHoldID(), 1002u);
    EXPECT_TRUE(bar.IsButton2Pressed());
    // Releases the pressed button before the other one is tried.
    bar.ResetState();
    EXPECT_TRUE(bar.OnMouseDown(bar.GetButton1Rect().CenterPoint()));
    EXPECT_EQ(owner.GetClickAndHoldID(), 1001u);
    // The step back undoes the step forward and ends exactly at 0.
    EXPECT_DOUBLE_EQ(bar.m_dblOffset, 0);
    // Pages stop at the ends.
    for (int i = 0; i < 20; ++i)
        bar.OnMouseDown(CVizoPoint(8, 200));
    // The end is reached well before the twentieth click, so the later ones show that the offset
    // can't go past it.
    EXPECT_DOUBLE_EQ(bar.m_dblOffset, 1000 - L);
    // Nothing to scroll: presses are refused.
    bar.m_dblTotal = 0;
    EXPECT_FALSE(bar.OnMouseDown(CVizoPoint(8, 100)));
}

TEST(VisualScrollBarTest, ContentShorterThanTheTrackNeverScrollsNegative)
{
    CTestVisual owner;
    CVizoVisualScrollBar bar;
    bar.SetOwnerObject(&owner);
    bar.m_dblTotal = 50; // track 167
    bar.SetRect(CVizoRect(0, 0, 200, 17));
    struct Case {
        // Total minus track is 50 - 167 = -117, so an upper limit taken straight from it would be
        // negative. NaN needs a case of its own because it compares false with everything.
        double in, out;
    } cases[] = {{-10, 0}, {0, 0}, {30, 0}, {1e300, 0}, {std::nan(""), 0},
                 {std::numeric_limits<double>::infinity(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(bar.ClampOffset(c.in), c.out) << c.in;
    bar.OnMouseDown(bar.GetButton2Rect().CenterPoint());
    bar.OnMouseDown(CVizoPoint(150, 8));
    EXPECT_EQ(bar.m_dblOffset, 0);
    EXPECT_EQ(owner.scrolled, 0) << "no scroll notification with nothing to scroll";
    EXPECT_GE(bar.GetThumbRect().left, bar.GetTrackRect().left);
}

TEST(VisualScrollBarTest, ThumbDragFollowsTheMouse)
{
    CTestVisual owner;
    CVizoVisualScrollBar bar;
    bar.SetOwnerObject(&owner);
    bar.m_dblTotal = 334; // twice the track
    bar.SetRect(CVizoRect(0, 0, 200, 17));
    // The press must land on the thumb, since a press elsewhere on the track would page instead of
    // starting a drag.
    const CVizoPoint start = bar.GetThumbRect().CenterPoint();
    ASSERT_TRUE(bar.OnMouseDown(start));
    EXPECT_TRUE(bar.OnDrag(CVizoPoint(start.x + 10, start.y)));
    // Content twice as long as the track makes each unit of mouse travel worth two units of
    // offset, so 10 becomes 20.
    EXPECT_DOUBLE_EQ(bar.m_dblOffset, 20);
    EXPECT_TRUE(bar.OnDrag(CVizoPoint(start.x + 1000, start.y)));
    EXPECT_DOUBLE_EQ(bar.m_dblOffset, 334 - bar.GetTrackLength());
    bar.ResetState();
    // Once the state is reset there is no drag in progress, and further moves are refused.
    EXPECT_FALSE(bar.OnDrag(start));
}

TEST(VisualContainerTest, ScrollBarsFollowTheContent)
{
    CVizoVisualContainer c;
    c.SetRect(CVizoRect(0, 0, 200, 150));
    c.EnableScrollBars(TRUE);
    auto* small = new CTestVisual(CVizoRect(10, 10, 50, 50));
    c.Add(small);
    // An object of 50 x 50 fits into 200 x 150. The next one ends at 600, past the bottom but not
    // the right edge, so just the vertical bar appears.
    EXPECT_FALSE(c.GetVertScrollBar().IsVisible());
    EXPECT_FALSE(c.GetHorzScrollBar().IsVisible());
    auto* tall = new CTestVisual(CVizoRect(10, 10, 50, 600));
    c.Add(tall);
    ASSERT_TRUE(c.GetVertScrollBar().IsVisible());
    EXPECT_FALSE(c.GetHorzScrollBar().IsVisible());
    for (int i = 0; i < 100; ++i)
        c.OnMouseWheel(CVizoPoint(20, 20), -120);
    EXPECT_GT(c.GetScrollOffset().y, 0);
    // The container hands its offset down to its objects, so the two must agree after scrolling.
    EXPECT_EQ(tall->GetScrollOffset().y, c.GetScrollOffset().y);
    EXPECT_EQ(c.CheckInvariants(), "");
    // The content shrinks: the offset drops back with it.
    c.Remove(tall);
    EXPECT_EQ(c.GetScrollOffset().y, 0);
    EXPECT_EQ(c.CheckInvariants(), "");
}

TEST(VisualContainerTest, PanScrollsAndReportsWhatGoesPastTheEnds)
{
    CVizoVisualContainer c;
    c.SetRect(CVizoRect(0, 0, 200, 150));
    c.EnableScrollBars(TRUE);
    auto* tall = new CTestVisual(CVizoRect(10, 10, 50, 600));
    c.Add(tall);
    CVizoVisualScrollBar& bar = c.GetVertScrollBar();
    ASSERT_TRUE(bar.IsVisible());
    const double maxOffset = bar.m_dblTotal - bar.GetTrackLength();

    // The steps build on each other. Panning by -40 scrolls to 40; panning by 100 from there would
    // reach -60, so the offset stops at 0 and 60 is reported as over-pan. The third step
    // overshoots the far end and reports a negative rest.
    struct Step {
        double dy;
        double offset;
        int overPan;
    } steps[] = {{-40, 40, 0}, {100, 0, 60}, {-1e6, maxOffset, static_cast<int>(maxOffset - 1e6)}, {0, maxOffset, 0}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.dy);
        CSize over(0, 0);
        EXPECT_TRUE(c.OnGesturePan(CVizoPoint(100, 100), CVizoPoint(100, 100 + st.dy), over));
        EXPECT_DOUBLE_EQ(st.offset, c.GetScrollOffset().y);
        // The container, its bar and its objects each hold the offset, and a pan must leave all of
        // them equal.
        EXPECT_DOUBLE_EQ(st.offset, bar.m_dblOffset);
        EXPECT_EQ(st.overPan, over.cy);
        EXPECT_EQ(0, over.cx);
        EXPECT_EQ(tall->GetScrollOffset().y, c.GetScrollOffset().y);
        EXPECT_EQ(c.CheckInvariants(), "");
    }
    // No bar shown: the pan is not taken.
    c.Remove(tall);
    CSize over(0, 0);
    EXPECT_FALSE(c.OnGesturePan(CVizoPoint(100, 100), CVizoPoint(100, 50), over));
}

TEST(VisualContainerTest, CornerBetweenTheBarsHitsNothing)
{
    CVizoVisualContainer c;
    c.SetRect(CVizoRect(0, 0, 200, 150));
    c.EnableScrollBars(TRUE);
    c.Add(new CTestVisual(CVizoRect(0, 0, 1000, 1000)));
    // Content larger than the view both ways shows both bars. Without a real corner the point
    // below would prove nothing.
    ASSERT_FALSE(c.GetCornerRect().IsRectEmpty());
    const CVizoPoint pt = c.GetCornerRect().CenterPoint();
    // The big object's rectangle covers this point too, yet the corner must not pass the hit
    // through to it.
    EXPECT_EQ(c.HitTestObject(CPoint(static_cast<int>(pt.x), static_cast<int>(pt.y))), nullptr);
    EXPECT_NE(c.HitTestObject(CPoint(20, 20)), nullptr);
}

// NaN, infinite, huge and reversed numbers from callers: no crash, no hang,
// and the container stays consistent.
TEST(VisualContainerTest, BadNumbersAreSurvived)
{
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    const CVizoRect rects[] = {{nan, nan, nan, nan}, {0, 0, inf, inf},      {-inf, -inf, inf, inf},
                               {0, 0, 1e300, 1e300}, {100, 100, -50, -50},  {-1e300, 0, 10, 10}};
    const CVizoSize ratios[] = {{0, 0}, {-1, -1}, {1e9, 1e9}, {nan, 1}, {inf, inf}, {1, 1}};
    // Each bad rectangle meets each ratio in a new container, 36 scenes in all, so damage from one
    // can't hide or cause a failure in another.
    for (const CVizoRect& r : rects)
        for (const CVizoSize& s : ratios) {
            CVizoVisualContainer c;
            c.SetRect(CVizoRect(0, 0, 200, 150));
            c.EnableScrollBars(TRUE);
            c.SetEditMode(TRUE);
            auto* o = new CTestVisual(r);
            c.Add(o);
            c.Add(new CTestVisual(CVizoRect(10, 10, 40, 40)));
            // The ratio is set after both objects are in, so it has to rescale the bad rectangle
            // as well as the ordinary one.
            c.SetScaleRatio(s);
            c.Select(o);
            c.OnMouseWheel(CVizoPoint(20, 20), -360);
            // A whole press, move and release with the bad object selected, so that selecting and
            // dragging also work on its numbers.
            c.OnMouseDown(0, CVizoPoint(20, 20));
            c.OnMouseMove(CVizoPoint(60, 60));
            c.OnMouseUp(0, CVizoPoint(60, 60));
            c.HitTestObject(CPoint(20, 20));
            // Drawing goes to a recorder, so the paint code runs on these numbers without a
            // window.
            CRecordingGraphicsManager gm;
            c.OnDraw(&gm, c.GetRect());
            c.GetVertScrollBar().Draw(&gm);
            EXPECT_EQ(c.CheckInvariants(), "");
            const CVizoSize k = c.GetScaleRatio();
            // NaN fails the comparison with 0 and infinity fails isfinite, so neither can pass as
            // a valid scale.
            EXPECT_TRUE(k.cx > 0 && std::isfinite(k.cx)) << "refused scale ratios leave the old one";
        }
}
