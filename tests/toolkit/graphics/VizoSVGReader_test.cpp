/*
 * Feeds short SVG documents to the reader and checks what comes out: the tree of shape objects,
 * the error log, and the geometry, paints and transforms derived while reading. Read builds a root
 * from text, Child fetches a typed element by position, and SvgLogHas, SubPath and LastPoint look
 * into the results. Child positions count only elements that made an object, so an element that is
 * refused or left out shifts the ones after it. The element pointers are borrowed from the root
 * and must not be used once it has gone or been emptied.
 */
#include "VizoSVG.h"
#include "VizoSVGClipPath.h"
#include "VizoSVGGradient.h"
#include "VizoSVGShapes.h"
#include "VizoSVGText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// The result of ReadFromBuffer is dropped on purpose here: tests that expect a failure look at the
// error log and the children instead. The text must end in a null, since its length comes from
// strlen.
std::unique_ptr<CVizoSVG> Read(const char* text) {
    auto root = std::make_unique<CVizoSVG>();
    root->ReadFromBuffer(text, std::strlen(text));
    return root;
}

// Null means either that the index is past the end or that the element has another type, so one
// ASSERT_NE against nullptr covers both. A class derived from T also passes the cast.
template <typename T>
T* Child(CVizoSVGGroup& group, size_t index) {
    if (index >= group.m_children.size()) return nullptr;
    return dynamic_cast<T*>(group.m_children[index]);
}

// Compares whole log lines, not parts of them, so a changed word or position in a message makes
// the test fail.
bool SvgLogHas(const CVizoSVG& root, const wchar_t* text) {
    for (const CString& line : root.m_errorLog)
        if (line == text) return true;
    return false;
}

// at() throws when the sub-path is missing, which fails the test instead of reading past the
// vector.
const CVizoComplexGeometry& SubPath(CVizoSVGPath& path, size_t i) { return *path.m_subPaths.at(i); }

// Needs at least one segment, as back() has no meaning on an empty list. The end point has a
// different member in each segment class: m_point for lines and arcs, m_point3 for Béziers, whose
// first two points are controls.
CVizoPoint LastPoint(const CVizoComplexGeometry& g) {
    const CObject* s = g.GetSegments().back();
    if (auto* line = dynamic_cast<const CVizoLineSegment*>(s)) return line->m_point;
    if (auto* bezier = dynamic_cast<const CVizoBezierSegment*>(s)) return bezier->m_point3;
    return dynamic_cast<const CVizoArcSegment*>(s)->m_point;
}

}  // namespace

TEST(SVGReader, RootViewBoxAndScale) {
    auto root = Read("<svg viewBox='0 0 16 8' width='32' height='32'><rect width='50%' height='50%' x='25%'/></svg>");
    EXPECT_TRUE(root->m_errorLog.empty());
    EXPECT_EQ(CVizoRect(0, 0, 16, 8), root->m_rectViewBox);
    EXPECT_TRUE(root->IsPreserveAspectRatio());
    // The view box is 16 by 8 and the size 32 by 32, so the ratios are 32/16 = 2 and 32/8 = 4.
    // Keeping the aspect ratio means both axes get the smaller one.
    EXPECT_EQ(2.0, root->m_dblScaleX);  // the smaller of 2 and 4
    EXPECT_EQ(2.0, root->m_dblScaleY);
    auto* rect = Child<CVizoSVGRect>(*root, 0);
    ASSERT_NE(nullptr, rect);
    // Percentages are taken of the view box, not of the 32 by 32 size: 50% of 16 is 8, 50% of 8 is
    // 4, and x is 25% of 16, which is 4.
    EXPECT_EQ(8.0, rect->m_dblWidth);
    EXPECT_EQ(4.0, rect->m_dblHeight);
    EXPECT_EQ(4.0, rect->m_ptPosition.x);

    // Three numbers do not make a view box, so the rectangle stays null rather than being filled
    // in part.
    auto none = Read("<svg viewBox='0,0,10' preserveAspectRatio='none'/>");
    EXPECT_TRUE(none->m_rectViewBox.IsRectNull());
    EXPECT_FALSE(none->IsPreserveAspectRatio());
    // Setting the X export scale alone also changes what GetScaleY answers: 3, although
    // m_dblScaleY was read as 2.
    root->m_dblExportScaleX = 3;
    EXPECT_EQ(3.0, root->GetScaleY());
}

TEST(SVGReader, ShapesAndDefaults) {
    auto root = Read(
        "<svg><circle cx='5' cy='6' rx='2' ry='3'/><ellipse r='4'/><rect ry='3' width='1' height='1'/>"
        "<rect rx='-2' width='1' height='1'/><line x1='1' y1='2' x2='3' y2='4'/><polygon points='0,0 10,0 10,10 5'/>"
        "<polyline points='1 1 2 2'/></svg>");
    auto* circle = Child<CVizoSVGEllipse>(*root, 0);
    ASSERT_NE(nullptr, circle);
    EXPECT_EQ(CVizoPoint(5, 6), circle->m_ptPosition);
    EXPECT_EQ(0.0, circle->m_dblRadiusX);  // rx and ry are not a circle's
    ASSERT_NE(nullptr, Child<CVizoSVGEllipse>(*root, 1));
    // With ry alone given, rx takes its value.
    EXPECT_EQ(3.0, Child<CVizoSVGRect>(*root, 2)->m_dblRadiusX);
    // A negative radius ends up as 0, which gives square corners.
    EXPECT_EQ(0.0, Child<CVizoSVGRect>(*root, 3)->m_dblRadiusX);
    EXPECT_EQ(CVizoRect(1, 2, 3, 4), Child<CVizoSVGLine>(*root, 4)->GetBoundingRect());
    auto* polygon = Child<CVizoSVGPolygon>(*root, 5);
    EXPECT_EQ(3, polygon->m_geometry.GetPoints().GetSize());  // the lone 5 is no pair
    EXPECT_TRUE(polygon->m_geometry.IsClosed());
    EXPECT_EQ(CVizoRect(0, 0, 10, 10), polygon->GetBoundingRect());
    // A polyline is read into the same class as a polygon; the closed flag tells them apart.
    EXPECT_FALSE(Child<CVizoSVGPolygon>(*root, 6)->m_geometry.IsClosed());
    // The polygon spans 0 to 10 both ways and the other shapes lie inside that, so the union of
    // the children equals the polygon's own bounds.
    EXPECT_EQ(CVizoRect(0, 0, 10, 10), root->GetBoundingRect());
}

// One path per rule of the path grammar. The paths are fetched by position, so a new one belongs
// at the end, or the indices below must move with it.
TEST(SVGReader, PathData) {
    auto root = Read(
        "<svg><path d='M0 0 10 10'/><path d='m10 10 5 5'/><path d='M0,0 Z L5,5'/>"
        "<path d='M0 0 C 1 1 2 2'/><path d='M0 0 X 5 5'/><path d='M0 0 Q 5 5 10 0 T 20 0'/>"
        "<path d='M0 0 A 5 5 0 0 1 10 0'/><path d='M0 0 h 10 v 10'/></svg>");
    auto* p0 = Child<CVizoSVGPath>(*root, 0);
    ASSERT_EQ(1u, p0->m_subPaths.size());
    // A further pair after M is an implied line, so 10 10 becomes a segment of the same sub-path
    // and not a second start.
    EXPECT_EQ(CVizoPoint(10, 10), LastPoint(SubPath(*p0, 0)));
    // A leading lower-case m starts at its own coordinates, but the pair after it is a relative
    // line: 10 + 5 = 15.
    EXPECT_EQ(CVizoPoint(15, 15), LastPoint(SubPath(*Child<CVizoSVGPath>(*root, 1), 0)));
    auto* p2 = Child<CVizoSVGPath>(*root, 2);
    // Drawing on after Z without a new M opens a second sub-path. It starts where the closed one
    // started, at (0, 0), and its line runs to (5, 5).
    ASSERT_EQ(2u, p2->m_subPaths.size());
    EXPECT_TRUE(SubPath(*p2, 0).IsClosed());
    EXPECT_EQ(CVizoPoint(0, 0), SubPath(*p2, 1).GetStart());
    EXPECT_EQ(CVizoPoint(5, 5), LastPoint(SubPath(*p2, 1)));

    // C needs three points and gets two, so the third is the one reported as unreadable.
    EXPECT_TRUE(SvgLogHas(*root, L"CVizoSVGPath::ReadPathAttribute[8]: 'C' - cannot read point 3"));
    EXPECT_TRUE(SvgLogHas(*root, L"CVizoSVGImage: Unsupported command: X"));
    auto* x = Child<CVizoSVGPath>(*root, 4);
    EXPECT_EQ(CVizoPoint(5, 5), LastPoint(SubPath(*x, 0)));  // the numbers after it are lines

    auto* quad = Child<CVizoSVGPath>(*root, 5);
    // Q and T are both stored as cubic Béziers, one segment each.
    ASSERT_EQ(2u, SubPath(*quad, 0).GetSegments().size());
    auto* smooth = dynamic_cast<const CVizoBezierSegment*>(SubPath(*quad, 0).GetSegments()[1]);
    ASSERT_NE(nullptr, smooth);  // T reflects the control point (5, 5) to (15, -5)
    // A quadratic control point becomes a cubic one two thirds of the way from the start point.
    // From (10, 0) towards (15, -5) that is x = 10 + 2/3 * 5 and y = -2/3 * 5.
    EXPECT_NEAR(10 + 2.0 / 3.0 * 5, smooth->m_point1.x, 1e-12);
    EXPECT_NEAR(-5 * 2.0 / 3.0, smooth->m_point1.y, 1e-12);

    auto* arc = Child<CVizoSVGPath>(*root, 6);
    // The chord is 10 long and the radius 5, so the arc is exactly a half circle around (5, 0).
    // Its top comes from the curve itself, as both end points have y = 0.
    const CVizoRect arcBounds = arc->GetBoundingRect();
    EXPECT_EQ(0, arcBounds.left);
    EXPECT_EQ(10, arcBounds.right);
    EXPECT_EQ(-5, arcBounds.top);  // the half circle bulges upward (sweep set)

    // h and v move one coordinate and keep the other: (0, 0) to (10, 0) to (10, 10).
    EXPECT_EQ(CVizoPoint(10, 10), LastPoint(SubPath(*Child<CVizoSVGPath>(*root, 7), 0)));
}

// A circle takes r and an ellipse rx and ry: an ellipse with r alone has no
// size (it drew a second circle under one icon's circle, a dark rim).
TEST(SVGReader, CircleAndEllipseRadii) {
    // The last two rows show that an ellipse with one radius uses it for both axes; the first
    // shows a circle ignoring rx and ry even when r is there too.
    struct Case {
        const char* element;
        double rx, ry;
    } cases[] = {
        {"<circle r='3' rx='5' ry='6'/>", 3, 3},
        {"<ellipse r='3'/>", 0, 0},
        {"<ellipse r='3' rx='4' ry='2'/>", 4, 2},
        {"<ellipse rx='4'/>", 4, 4},
        {"<ellipse ry='2'/>", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // The joined string is a temporary that lives until the end of this statement, so the
        // pointer from c_str() holds for the whole call.
        auto root = Read((std::string("<svg>") + c.element + "</svg>").c_str());
        auto* e = Child<CVizoSVGEllipse>(*root, 0);
        ASSERT_NE(nullptr, e);
        EXPECT_EQ(c.rx, e->m_dblRadiusX);
        EXPECT_EQ(c.ry, e->m_dblRadiusY);
    }
}

// An arc's flags are single digits: "01" is two flags, "0015.062" two flags
// and a number. Each case ends with a line, so a misread shifts its end too.
TEST(SVGReader, ArcFlagsNeedNoSeparator) {
    // In the last row the flags are 0 and 1, and the 1 is cut off the front of "1.5". That leaves
    // .5 and 1.5 as the end point, and the relative line then ends at (1.5, 2.5). A reader taking
    // "1.5" as one number would be short of a coordinate. In the first row, "01-.718.648" gives
    // flags 0 and 1 and the offsets -.718 and .648, so x is 1 - .718 = .282.
    struct Case {
        const char* d;
        CVizoPoint end;
        bool large, sweep;
        CVizoPoint last;
    } cases[] = {
        {"M1 1a.697.697 0 01-.718.648h1", {0.282, 1.648}, false, true, {1.282, 1.648}},
        {"M16 0A.908.908 0 0015.062 0v2", {15.062, 0}, false, false, {15.062, 2}},
        {"M0 0a5 5 0 1110 0l1 1", {10, 0}, true, true, {11, 1}},
        {"M0 0a5 5 0 1 0 10 0l1 1", {10, 0}, true, false, {11, 1}},
        {"M0 0A5,5,0,0,1,10,0L1 1", {10, 0}, false, true, {1, 1}},
        {"M0 0a5 5 0 0 1.5 1.5l1 1", {.5, 1.5}, false, true, {1.5, 2.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        auto root = Read((std::string("<svg><path d='") + c.d + "'/></svg>").c_str());
        auto* path = Child<CVizoSVGPath>(*root, 0);
        ASSERT_NE(nullptr, path);
        ASSERT_EQ(1u, path->m_subPaths.size());
        const auto& segments = SubPath(*path, 0).GetSegments();
        // Exactly one arc and one line: a wrong split of the digits could leave over numbers that
        // turn into extra segments.
        ASSERT_EQ(2u, segments.size());
        auto* arc = dynamic_cast<const CVizoArcSegment*>(segments[0]);
        ASSERT_NE(nullptr, arc);
        EXPECT_NEAR(c.end.x, arc->m_point.x, 1e-5);
        EXPECT_NEAR(c.end.y, arc->m_point.y, 1e-5);
        // The flags are compared with FALSE first, so that they become plain bool values and can
        // be matched with the table.
        EXPECT_EQ(c.large, arc->m_bIsLargeArc != FALSE);
        EXPECT_EQ(c.sweep, arc->m_bIsClockwise != FALSE);
        EXPECT_NEAR(c.last.x, LastPoint(SubPath(*path, 0)).x, 1e-5);
        EXPECT_NEAR(c.last.y, LastPoint(SubPath(*path, 0)).y, 1e-5);
    }
}

TEST(SVGReader, MarkerPlacement) {
    auto root = Read(
        "<svg><path marker-end='url(#m)' marker-start='url(#m)' d='M0 0 L 0 10 L -5 10'/>"
        "<line marker-start='url(#m)' x1='0' y1='0' x2='-3' y2='0'/></svg>");
    auto* path = Child<CVizoSVGPath>(*root, 0);
    EXPECT_EQ(CString(L"m"), path->m_strMarkerEndId);
    EXPECT_EQ(CVizoPoint(0, 0), path->m_ptMarkerStart);
    // The start marker follows the first segment, (0, 0) to (0, 10). With y growing downward that
    // direction is 90 degrees.
    EXPECT_DOUBLE_EQ(90, path->m_dblMarkerStartAngle);
    EXPECT_EQ(CVizoPoint(-5, 10), path->m_ptMarkerEnd);
    // The last segment runs straight left, from (0, 10) to (-5, 10). 180 would name the same
    // direction, but the sign is pinned here, as it is for the line below.
    EXPECT_DOUBLE_EQ(-180, path->m_dblMarkerEndAngle);
    EXPECT_DOUBLE_EQ(-180, Child<CVizoSVGLine>(*root, 1)->m_dblMarkerStartAngle);
}

TEST(SVGReader, TextAndSpans) {
    auto root = Read("<svg><text x='1' y='2em' dy='1em'>Hello <tspan x='5'>big</tspan> and\n   more<tspan>end</tspan></text>"
                     "<text>plain\n  text</text></svg>");
    auto* text = Child<CVizoSVGText>(*root, 0);
    ASSERT_NE(nullptr, text);
    // The space before the first tspan is trimmed from the text.
    EXPECT_EQ(CString(L"Hello"), text->m_strText);
    // An em length keeps its plain number, 2, with a flag beside it, so it is not yet turned into
    // units when the text is read.
    EXPECT_TRUE(text->m_bYInEm);
    EXPECT_EQ(2.0, text->m_ptPosition.y);
    EXPECT_TRUE(text->m_bDYInEm);
    // Text between two tspan elements becomes a span of its own, so two tspans and the words
    // between them make three.
    ASSERT_EQ(3u, text->m_spans.size());
    EXPECT_EQ(CString(L"big"), text->m_spans[0]->m_strText);
    EXPECT_TRUE(text->m_spans[0]->m_bHasX);
    // The line break and the spaces after it shrink to one space, and the space at the front goes.
    EXPECT_EQ(CString(L"and more"), text->m_spans[1]->m_strText);
    EXPECT_FALSE(text->m_spans[1]->m_bHasX);  // continues at the pen position
    EXPECT_FALSE(text->m_spans[2]->m_bHasX);
    EXPECT_EQ(CString(L"plain text"), Child<CVizoSVGText>(*root, 1)->m_strText);
    // The flag tells a missing y from a y of 0.
    EXPECT_FALSE(Child<CVizoSVGText>(*root, 1)->m_bHasY);
}

TEST(SVGReader, UnsupportedElementsAreLoggedOnce) {
    // A tspan outside a text element counts as unsupported, like the two unknown names.
    auto root = Read("<svg><blink/><svg viewBox='0 0 1 1'><marquee/><tspan/></svg></svg>");
    ASSERT_EQ(3u, root->m_errorLog.size());
    EXPECT_EQ(CString(L"CVizoSVGImage: Unsupported element: blink"), root->m_errorLog[0]);
    EXPECT_EQ(CString(L"CVizoSVGImage: Unsupported element: marquee"), root->m_errorLog[1]);
    EXPECT_EQ(CString(L"CVizoSVGImage: Unsupported element: tspan"), root->m_errorLog[2]);
    // The blink element made no object, so the nested svg is child 0.
    auto* nested = Child<CVizoSVG>(*root, 0);
    ASSERT_NE(nullptr, nested);
    EXPECT_EQ(&root->m_errorLog, nested->GetErrorLog());  // the outer root's log
    EXPECT_TRUE(nested->m_strTypeName.IsEmpty());
}

TEST(SVGReader, BadXmlIsLoggedNotThrown) {
    auto root = Read("<svg><rect></svg>");
    // The closing tag does not match the open rect. One line is logged, and not even the rect that
    // had been opened is left in the tree.
    ASSERT_EQ(1u, root->m_errorLog.size());
    EXPECT_FALSE(root->m_errorLog[0].IsEmpty());
    EXPECT_TRUE(root->m_children.empty());
    CVizoSVG empty;
    // An empty buffer is a failure too: the call answers false and logs one line.
    EXPECT_FALSE(empty.ReadFromBuffer("", 0));
    EXPECT_EQ(1u, empty.m_errorLog.size());
}

TEST(SVGReader, UsesInsideUnfinishedGroupsCopyTheOriginal) {
    // Both "use"s sit in groups still being read; the second must not find the
    // first one's copy (which keeps the id 'f') and move it twice.
    auto root = Read(
        "<svg><g transform='translate(1,0)'><g><path id='f' d='M0 0h1v1z'/></g>"
        "<g><use x='20' href='#f'/><use x='20' y='8' href='#f'/></g></g></svg>");
    auto* outer = Child<CVizoSVGGroup>(*root, 0);
    ASSERT_NE(nullptr, outer);
    auto* uses = Child<CVizoSVGGroup>(*outer, 1);
    ASSERT_NE(nullptr, uses);
    ASSERT_EQ(2u, uses->m_children.size());
    // One transform means one placement. Had the second use copied the first one's result, that
    // copy's own move by 20 would be here as well.
    ASSERT_EQ(1u, uses->m_children[1]->m_transforms.size());
    // The values are in matrix order, with the move in the last two places: x = 20 and y = 8.
    EXPECT_EQ((std::vector<double>{1, 0, 0, 1, 20, 8}), uses->m_children[1]->m_transforms[0].GetValues());
}

TEST(SVGReader, UseAndReferences) {
    auto root = Read(
        "<svg width='200' height='100'><use href='#later'/>"
        "<defs><rect id='r' width='4' height='2' transform='rotate(5)'/><rect id='r' width='9'/></defs>"
        "<use xlink:href='#r' xmlns:xlink='http://www.w3.org/1999/xlink' x='10%' y='3' fill='red' transform='scale(2)'/>"
        "<symbol id='s' viewBox='0 0 10 10'><rect width='10' height='10'/></symbol><use href='#s' width='20' height='40'/>"
        "<g id='later'/></svg>");
    // At this point of the document 'later' has not been read, so the use is logged and leaves no
    // child. That is why defs is child 0 below.
    EXPECT_TRUE(SvgLogHas(*root, L"cannot create used element: later"));
    auto* defs = Child<CVizoSVGGroup>(*root, 0);
    ASSERT_NE(nullptr, defs);
    EXPECT_TRUE(defs->m_bDefinitions);
    EXPECT_EQ(defs->m_children[0], root->FindById(L"r"));  // first in document order

    auto* used = Child<CVizoSVGRect>(*root, 1);
    ASSERT_NE(nullptr, used);
    // The use has no id of its own, so the copy keeps the one of the original.
    EXPECT_EQ(CString(L"r"), used->m_strId);
    EXPECT_EQ(4.0, used->m_dblWidth);
    // The rect has no fill, and the one given on the use reaches the copy.
    EXPECT_EQ(RGB(255, 0, 0), static_cast<COLORREF>(used->m_brFill.GetColor()));
    // The use's own transform, the element's, then the placement.
    ASSERT_EQ(3u, used->m_transforms.size());
    EXPECT_EQ(2.0, used->m_transforms[0].GetValues()[0]);
    EXPECT_TRUE(used->m_transforms[1].GetValues()[1] != 0);  // the rotation
    // 10% of the root's width of 200 is 20; y is the plain 3.
    EXPECT_EQ((std::vector<double>{1, 0, 0, 1, 20, 3}), used->m_transforms[2].GetValues());

    auto* symbolCopy = Child<CVizoSVGViewBox>(*root, 3);
    ASSERT_NE(nullptr, symbolCopy);
    EXPECT_FALSE(symbolCopy->IsKindOf(RUNTIME_CLASS(CVizoSVGSymbol)));  // a copy of a symbol draws
    ASSERT_EQ(1u, symbolCopy->m_transforms.size());
    // The symbol's 10 by 10 view box goes into 20 by 40, so the ratios are 2 and 4 and both axes
    // take 2. The 20 units of height left over do not move the content: both offsets stay 0.
    EXPECT_EQ((std::vector<double>{2, 0, 0, 2, 0, 0}), symbolCopy->m_transforms[0].GetValues());  // min(2, 4)
}

// References resolve through the document's id index: what it answers must
// be what a walk of the tree would, while the document is read and after the
// tree changes.
TEST(SVGReader, IdLookUpsFollowTheTree) {
    // A chain inside an unfinished group: each use copies the copy before it
    // (which takes the use's id); spans are not referable.
    auto root = Read(
        "<svg><g><rect id='a0' width='1'/><use id='a1' href='#a0' x='1'/><use id='a2' href='#a1' x='1'/>"
        "<text><tspan id='t'>x</tspan></text><use href='#t'/>"
        "<g id='self'><use href='#self'/><rect id='a0' width='9'/></g></g></svg>");
    auto* outer = Child<CVizoSVGGroup>(*root, 0);
    ASSERT_NE(nullptr, outer);
    // The rect, its two copies, the text and the group 'self'. The use of the span 't' adds
    // nothing.
    ASSERT_EQ(5u, outer->m_children.size());
    auto* second = Child<CVizoSVGRect>(*outer, 2);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(CString(L"a2"), second->m_strId);
    EXPECT_EQ(2u, second->m_transforms.size());  // both placements
    EXPECT_TRUE(SvgLogHas(*root, L"cannot create used element: t"));
    EXPECT_EQ(outer->m_children[0], root->FindById(L"a0"));  // the first, not the later one
    EXPECT_EQ(outer->m_children[1], root->FindById(L"a1"));
    EXPECT_EQ(nullptr, root->FindById(L"t"));
    auto* self = Child<CVizoSVGGroup>(*outer, 4);
    ASSERT_NE(nullptr, self);
    EXPECT_EQ(self, root->FindById(L"self"));
    // The group is already referable while it is being read, and the copy holds what it had by
    // then, which is nothing. This is also what keeps a group that uses itself from growing
    // without end.
    ASSERT_EQ(2u, self->m_children.size());  // a copy of itself as far as it was read, then the rect
    EXPECT_EQ(0u, dynamic_cast<CVizoSVGGroup&>(*self->m_children[0]).m_children.size());

    // Emptied by hand, read anew, copied over: only what the tree holds now.
    self->ClearChildren();
    // Emptying the group drops the ids below it but not its own.
    EXPECT_EQ(self, root->FindById(L"self"));
    // Ids at any depth must go with the branch: 'self' is a direct child, and a second 'a0' sat
    // inside it. The pointers taken from the old tree are not used after this.
    outer->ClearChildren();
    EXPECT_EQ(nullptr, root->FindById(L"a0"));
    EXPECT_EQ(nullptr, root->FindById(L"self"));
    const char* next = "<svg id='top'><rect id='b'/><use id='c' href='#b'/><use href='#a0'/></svg>";
    ASSERT_TRUE(root->ReadFromBuffer(next, std::strlen(next)));
    // Proves that reading anew starts with an empty index: a leftover 'a0' would have been found
    // here.
    EXPECT_TRUE(SvgLogHas(*root, L"cannot create used element: a0"));
    // The root can be found by its own id too.
    EXPECT_EQ(root.get(), root->FindById(L"top"));
    EXPECT_EQ(root->m_children[1], root->FindById(L"c"));
    auto other = Read("<svg><circle id='b' r='1'/></svg>");
    root->CopyFrom(*other);
    EXPECT_EQ(nullptr, root->FindById(L"c"));
    EXPECT_NE(nullptr, dynamic_cast<CVizoSVGEllipse*>(root->FindById(L"b")));
    // 'b' named the rect before the copy. Now it must lead to the circle in this tree, not to the
    // old rect or to the one in the other root.
    EXPECT_EQ(root->m_children[0], root->FindById(L"b"));
}

// With nothing refused, g0 counts 11 elements with itself, g1 1 + 10 * 11 = 111, g2 1111 and g3
// 11111, growing about tenfold a level.
TEST(SVGReader, UseCopiesAreBounded) {
    // Ten uses of a group of ten uses of ... would make 10^6 elements.
    std::string doc = "<svg><g id='g0'><rect/><rect/><rect/><rect/><rect/><rect/><rect/><rect/><rect/><rect/></g>";
    for (int level = 1; level <= 6; ++level) {
        doc += "<g id='g" + std::to_string(level) + "'>";
        for (int k = 0; k < 10; ++k) doc += "<use href='#g" + std::to_string(level - 1) + "'/>";
        doc += "</g>";
    }
    doc += "</svg>";
    auto root = Read(doc.c_str());
    // One above the limit is allowed: the next test shows kMaxElements children standing under a
    // root, which is one element more.
    EXPECT_LE(root->CountElements(), CVizoSVG::kMaxElements + 1);
    // The uses that fail here are the ones inside g4, as that is the group which refers to g3.
    EXPECT_TRUE(SvgLogHas(*root, L"cannot create used element: g3"));
}

TEST(SVGReader, DocumentsHoldABoundedNumberOfElements) {
    std::string doc = "<svg>";
    // Ten elements too many, and a rect after them, to check that reading does not take up again
    // with another kind of element.
    for (int i = 0; i < CVizoSVG::kMaxElements + 10; ++i) doc += "<g/>";
    doc += "<rect/></svg>";
    auto root = Read(doc.c_str());
    EXPECT_EQ(static_cast<size_t>(CVizoSVG::kMaxElements), root->m_children.size());
    // One line for the whole skipped rest, not one for each element.
    EXPECT_EQ(1u, root->m_errorLog.size());
    EXPECT_TRUE(SvgLogHas(*root, L"CVizoSVGImage: Too many elements; the rest of the document is skipped."));
}

TEST(SVGReader, GradientsAndStops) {
    auto root = Read(
        "<svg><linearGradient id='a' x2='0.5' gradientUnits='userSpaceOnUse' spreadMethod='reflect'>"
        "<stop offset='0' stop-color='red'/><stop offset='50%' style='stop-color:#00f;stop-opacity:0.5'/></linearGradient>"
        "<radialGradient id='b' href='#a' cx='10' cy='20' r='5'/><radialGradient id='c' href='#z'/>"
        "<rect fill='url(#a)'/></svg>");
    auto* linear = Child<CVizoSVGLinearGradient>(*root, 0);
    ASSERT_NE(nullptr, linear);
    ASSERT_EQ(2u, linear->m_stops.size());
    EXPECT_EQ(CVizoColor(1, 0, 0, 1), linear->m_stops[0].m_color);
    // A percentage offset is stored as a fraction, so 50% and 0.5 are the same.
    EXPECT_EQ(0.5, linear->m_stops[1].m_dblOffset);
    EXPECT_EQ(0.5, linear->m_stops[1].m_color.alpha);
    // The spread method has to arrive in the paint brush as well as in the gradient, since both
    // hold it.
    EXPECT_EQ(2, linear->m_nSpread);
    EXPECT_EQ(2, linear->m_brPaint.GetExtendMode());
    EXPECT_EQ(CVizoPoint(0.5, 0, 1), linear->m_brPaint.GetPoint(1));  // user units in user space, not fifty percent

    auto* radial = Child<CVizoSVGRadialGradient>(*root, 1);
    EXPECT_EQ(linear, radial->m_pReferenced);
    EXPECT_EQ(2u, radial->m_stops.size());  // borrowed from the referenced gradient
    EXPECT_EQ(1.0, radial->m_brPaint.GetPoint(0).z);   // absolute centre
    EXPECT_EQ(5.0, radial->m_brPaint.GetPoint(2).x);  // centre and focus absolute: the radius stays absolute
    EXPECT_EQ(1.0, radial->m_brPaint.GetPoint(2).z);
    // A reference to an unknown id leaves a null pointer, so it must be checked before use.
    EXPECT_EQ(nullptr, Child<CVizoSVGRadialGradient>(*root, 2)->m_pReferenced);
    EXPECT_EQ(CString(L"a"), Child<CVizoSVGRect>(*root, 3)->m_brFill.m_strRefId);
}

TEST(SVGReader, GradientHrefsReachLaterGradients) {
    // 'a' names 'b', written after it, which takes its stops from 'c', later still;
    // 'x' and 'y' name each other and have no stops; 'd' gives nothing of its
    // own and takes the attributes of 'a' as well as the stops.
    auto root = Read(
        "<svg><linearGradient id='a' href='#b' x1='1' x2='9' gradientUnits='userSpaceOnUse'/>"
        "<radialGradient id='b' href='#c' r='4'/>"
        "<linearGradient id='c'><stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/></linearGradient>"
        "<linearGradient id='x' href='#y'/><linearGradient id='y' href='#x'/>"
        "<linearGradient id='d' href='#a' gradientTransform='translate(5,0)'/></svg>");
    auto* a = Child<CVizoSVGLinearGradient>(*root, 0);
    auto* b = Child<CVizoSVGRadialGradient>(*root, 1);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    // The stops come over two steps, from 'c' through 'b', and all three gradients are written in
    // the reverse of the order needed. They can be settled only after the later ones have been
    // read.
    ASSERT_EQ(2u, a->m_stops.size());
    EXPECT_EQ(CVizoColor(0, 0, 1, 1), a->m_stops[1].m_color);
    // The paint brushes carry the late stops and keep their own geometry.
    EXPECT_EQ(2u, a->m_brPaint.GetGradientStops().size());
    EXPECT_EQ(CVizoBrush::LinearStops, a->m_brPaint.GetGradientType());
    EXPECT_EQ(9.0, a->m_brPaint.GetPoint(1).x);
    EXPECT_EQ(2u, b->m_brPaint.GetGradientStops().size());
    EXPECT_EQ(CVizoBrush::RadialStops, b->m_brPaint.GetGradientType());
    // Without user space units the radius is a share of the painted box, kept in percent: 4
    // becomes 400.
    EXPECT_EQ(400.0, b->m_brPaint.GetPoint(2).x);
    // The two refer to each other, so following the references has to stop by itself and end with
    // no stops.
    EXPECT_TRUE(Child<CVizoSVGLinearGradient>(*root, 3)->m_stops.empty());
    EXPECT_TRUE(Child<CVizoSVGLinearGradient>(*root, 4)->m_stops.empty());
    auto* d = Child<CVizoSVGLinearGradient>(*root, 5);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(2u, d->m_brPaint.GetGradientStops().size());
    EXPECT_TRUE(d->m_bUserSpace);
    EXPECT_EQ(CVizoPoint(9, 0, 1), d->m_brPaint.GetPoint(1));  // absolute in user space, as in 'a'
    EXPECT_EQ(1u, d->m_brPaint.GetTransforms().size());       // its own transform stays
}

TEST(SVGReader, StyleSheetsAndClassRules) {
    auto root = Read(
        "<svg><style>.known { fill : red ; font-family: Segoe UI } rect, circle {stroke:blue} rect{stroke-width:3}"
        " svg {opacity:0.5}</style>"
        "<rect class='known' style='fill:green'/><circle class='late' style='fill:green'/>"
        "<rect/><style>.late{fill:yellow}</style></svg>");
    // Only the second "style" element's rules are left in the group.
    EXPECT_EQ(1u, root->m_styles.size());
    // The svg rule reaches the root itself, although its style element is read inside that root.
    EXPECT_EQ(0.5, root->m_dblOpacity);
    auto* known = Child<CVizoSVGRect>(*root, 0);
    EXPECT_EQ(RGB(0, 128, 0), static_cast<COLORREF>(known->m_brFill.GetColor()));  // the attribute wins over a known rule
    // Blanks inside a style value are dropped, so the family name is stored without its space.
    EXPECT_EQ(CString(L"SegoeUI"), known->m_textFormat.GetFontFamily());
    auto* late = Child<CVizoSVGEllipse>(*root, 1);
    EXPECT_EQ(RGB(255, 255, 0), static_cast<COLORREF>(late->m_brFill.GetColor()));  // applied after loading: wins
}

TEST(SVGReader, ClassListsApplyEveryKnownClass) {
    // Two spaces between the class names check that an empty piece in the list does no harm. The
    // style element comes after the rect, so the rules are not yet known when the rect is read.
    auto root = Read("<svg><rect class='wide  blue' width='1'/><style>.wide{stroke-width:7} .blue{stroke:blue} rect{stroke:red}</style></svg>");
    auto* rect = Child<CVizoSVGRect>(*root, 0);
    EXPECT_EQ(7.0, rect->m_dblStrokeWidth);
    // A class rule matched, so the element rule does not apply.
    EXPECT_EQ(RGB(0, 0, 255), static_cast<COLORREF>(rect->m_brStroke.GetColor()));
}

TEST(SVGReader, StyleSheetKeysAndElementRules) {
    auto root = Read("<svg><style>rect, circle {stroke:blue} rect{stroke-width:3}</style><rect/><circle/></svg>");
    CVizoSVGStyle style;
    ASSERT_TRUE(root->FindStyle(L"rect", style));
    // Two rules name rect, and the second adds to the first instead of replacing it: stroke comes
    // from one, the width from the other.
    EXPECT_EQ(CString(L"blue"), style.Get(CVizoSVGStyle::Stroke));
    EXPECT_EQ(CString(L"3"), style.Get(CVizoSVGStyle::StrokeWidth));
    // A selector list is stored under each of its names, so circle has an entry although no circle
    // takes it up below.
    ASSERT_TRUE(root->FindStyle(L"circle", style));
    auto* rect = Child<CVizoSVGRect>(*root, 0);
    EXPECT_EQ(3.0, rect->m_dblStrokeWidth);
    EXPECT_EQ(RGB(0, 0, 255), static_cast<COLORREF>(rect->m_brStroke.GetColor()));
    // Element rules reach only elements with a type name; circles have none.
    EXPECT_TRUE(Child<CVizoSVGEllipse>(*root, 1)->m_brStroke.IsUnset());
}

TEST(SVGReader, TransformsAndInheritance) {
    auto root = Read(
        "<svg><g opacity='0.5' stroke-width='4' fill-rule='evenodd' stroke-dasharray='1,2'>"
        "<rect transform='scale(2) rotate(30 5) translate(7) bogus(1) skewX(45)' fill-opacity='0'/>"
        "<rect/></g></svg>");
    auto* group = Child<CVizoSVGGroup>(*root, 0);
    auto* first = Child<CVizoSVGRect>(*group, 0);
    // Five functions are written and four kept: the unknown 'bogus' is skipped, and skewX after it
    // is still read.
    ASSERT_EQ(4u, first->m_transforms.size());
    // One number scales both axes, while translate with one number, checked below, moves along x
    // alone.
    EXPECT_EQ((std::vector<double>{2, 0, 0, 2, 0, 0}), first->m_transforms[0].GetValues());
    EXPECT_FALSE(first->m_transforms[1].HasCenter());  // one more number only: about the origin
    EXPECT_EQ((std::vector<double>{1, 0, 0, 1, 7, 0}), first->m_transforms[2].GetValues());
    // An explicit 0 is a real value and must not be mistaken for unset, which would give the
    // group's 0.5.
    EXPECT_EQ(0.0, first->GetFillOpacity());
    auto* second = Child<CVizoSVGRect>(*group, 1);
    // This rect sets nothing itself, so opacity, stroke width, fill rule and dashes all come from
    // the group.
    EXPECT_EQ(0.5, second->GetFillOpacity());
    EXPECT_EQ(4.0, second->GetStrokeWidth(TRUE));
    EXPECT_FALSE(second->GetFillRule());
    ASSERT_NE(nullptr, second->GetStrokeStyle());
    EXPECT_EQ(2u, second->GetStrokeStyle()->GetDashes().size());
    // Where no element up to the root gives a value, the stroke width falls back to 1, and the
    // fill opacity answers -1, which cannot be a real opacity.
    EXPECT_EQ(1.0, root->GetStrokeWidth(TRUE));
    EXPECT_EQ(-1.0, root->GetFillOpacity());
    EXPECT_NE(nullptr, second->GetTextFormat());  // the root's default format
}

TEST(SVGReader, TransformNumbersWithoutSeparators) {
    // A minus sign starts a new number, and so does a second decimal point: "-384.57-499.8" is two
    // numbers, and ".5.25" is 0.5 and 0.25.
    auto root = Read("<svg><rect transform='translate(-384.57-499.8) matrix(1 0 0 1 .5.25)'/></svg>");
    auto* rect = Child<CVizoSVGRect>(*root, 0);
    ASSERT_EQ(2u, rect->m_transforms.size());
    const std::vector<double> expected[] = {{1, 0, 0, 1, -384.57, -499.8}, {1, 0, 0, 1, 0.5, 0.25}};
    for (size_t t = 0; t < 2; ++t) {
        const std::vector<double> values = rect->m_transforms[t].GetValues();
        ASSERT_EQ(6u, values.size());
        for (size_t k = 0; k < 6; ++k) EXPECT_NEAR(expected[t][k], values[k], 1e-4) << t << ":" << k;
    }
}

TEST(SVGReader, RecolouringAndCopies) {
    auto root = Read("<svg><rect width='2' height='2'/><rect fill='none'/><clipPath id='c'><rect width='1' height='1'/></clipPath></svg>");
    root->InvertColors();
    auto* implicit = Child<CVizoSVGRect>(*root, 0);
    EXPECT_EQ(CVizoColor(1, 1, 1, 1), implicit->m_brFill.GetColor());  // the implicit black, inverted
    // A fill of 'none' must stay empty; inverting must not give it a colour.
    EXPECT_TRUE(Child<CVizoSVGRect>(*root, 1)->m_brFill.IsEmpty());

    // The copy belongs to the caller, so it is deleted below. Equal counts show that the children
    // were copied along with the root.
    CVizoSVGBase* copy = root->CreateCopy(nullptr);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(root->CountElements(), copy->CountElements());
    delete copy;

    auto* clip = Child<CVizoSVGClipPath>(*root, 2);
    // The geometry is the caller's to free, hence the unique_ptr.
    std::unique_ptr<CVizoGeometry> geometry(clip->CreateGeometry());
    ASSERT_NE(nullptr, geometry);
    // The clip path gives a group with one geometry for its one rect.
    EXPECT_EQ(1u, dynamic_cast<CVizoGeometryGroup*>(geometry.get())->GetGeometries().size());
}
