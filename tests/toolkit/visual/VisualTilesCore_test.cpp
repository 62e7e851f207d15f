// The window-free cores of the tag cloud, the tree map and the tiles view:
// weights, sorting and rows; split and slice; tile columns, groups, drag and
// drop, keys and the saved layout's answers; on fixed sizes, with text
// measured as 8 units a character and 10 high.
#include "RecordingGraphicsManager.h"

#include "VizoRegistrySP.h"
#include "VizoFrameServices.h"
#include "VizoTagCloud.h"
#include "VizoTreeMap.h"
#include "VizoVisualXmlServices.h"
#include "VizoWinUITiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

class CMeasuringManager : public CRecordingGraphicsManager {
public:
    // Leaves the format and the width limit out of account, so expected rectangles can be worked
    // out by hand and do not depend on installed fonts.
    CVizoSize GetTextSize(const CString& s, const CVizoTextFormat&, double, BOOL) override
    {
        return s.IsEmpty() ? CVizoSize() : CVizoSize(8.0 * s.GetLength(), 10.0);
    }
};

class CTestCloud : public CVizoTagCloud {
public:
    // Holds copies of the texts rather than element pointers, so the list can still be read after
    // tags are removed.
    std::vector<CString> clicked;
    void OnClickTag(CVizoTagCloudElement* p) override { clicked.push_back(p->GetText()); }
};

std::vector<CString> DisplayTexts(const CVizoTagCloud& cloud)
{
    // Taken from the display list, which follows the sort order; GetElements is the list to use
    // for the order of adding.
    std::vector<CString> out;
    for (const CVizoTagCloudElement* p : cloud.GetDisplayList())
        out.push_back(p->GetText());
    return out;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace

// ---- tag cloud ----

TEST(TagCloudTest, WeightsSplitTheRangeIntoEqualSteps)
{
    struct Case {
        std::vector<double> values;
        int nWeights;
        std::vector<int> expected;
    };
    // In the first row the range 0 to 100 in 5 steps gives 20 a step: 19.9 falls in step 0, 20 in
    // step 1, and 100 would be step 5 but is held at 4. In the last row the range is 2e300, so 0
    // lies 2.5 steps up and gets 2, while NaN gets 0. Equal values have no range to split and get
    // index 1, or 0 when there is just one weight.
    const Case cases[] = {
        {{0, 100, 20, 19.9}, 5, {0, 4, 1, 0}},
        {{7, 7, 7}, 5, {1, 1, 1}},
        // A count below 1 counts as 1; every index stays within the formats.
        {{7, 7}, 0, {0, 0}},
        {{1, 2, 3}, -4, {0, 0, 0}},
        {{7, 7}, 1, {0, 0}},
        {{0, kNaN, 1e300, -1e300}, 5, {2, 0, 4, 0}},
    };
    CMeasuringManager gm;
    for (const Case& c : cases) {
        CVizoTagCloud cloud;
        cloud.SetMaxWeight(c.nWeights);
        cloud.SetRect(CVizoRect(0, 0, 2000, 2000));
        for (size_t i = 0; i < c.values.size(); ++i)
            cloud.Add(new CVizoTagCloudElement(CString(std::to_wstring(i).c_str()), c.values[i]));
        // The indexes are read after a layout, which is where the test expects them to be settled
        // for the values added so far.
        cloud.LayoutElements(&gm);
        std::vector<int> got;
        // Walks the tags in the order of adding, so got lines up with c.values position by
        // position.
        for (const CVizoTagCloudElement* p : cloud.GetElements()) {
            got.push_back(p->GetWeightIndex());
            // The index selects one of the text formats, so it must stay below their number even
            // for the counts 0 and -4.
            EXPECT_LT(p->GetWeightIndex(), static_cast<int>(cloud.GetTextFormats().size()));
        }
        EXPECT_EQ(got, c.expected) << "weights " << c.nWeights;
        EXPECT_EQ(cloud.CheckInvariants(), _T(""));
    }
}

TEST(TagCloudTest, FormatsStepAroundTheBaseSize)
{
    CVizoTagCloud cloud;
    const double f = cloud.GetBaseTextFormat().GetFontSize();
    const auto& tf = cloud.GetTextFormats();
    ASSERT_EQ(tf.size(), 5u);
    // Neighbouring sizes lie 0.2 of the base size apart and index 2 is the base itself; index 0 is
    // two steps down, 1 - 2 * 0.2 = 0.6.
    const double ratios[] = {0.6, 0.8, 1.0, 1.2, 1.4};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(tf[i].GetFontSize(), f * ratios[i], 1e-3) << i;

    // Measurements are kept between layouts but not across new formats.
    class CFontSizeManager : public CRecordingGraphicsManager {
    public:
        // Here the width follows the font size, so a kept measurement shows up as a wrong width.
        // The fixed 8 units of CMeasuringManager would hide it.
        CVizoSize GetTextSize(const CString& s, const CVizoTextFormat& tf, double, BOOL) override
        {
            // The absolute value keeps the width positive when the format reports a negative size.
            return CVizoSize(std::fabs(tf.GetFontSize()) * s.GetLength(), 10.0);
        }
    } gm;
    cloud.SetRect(CVizoRect(0, 0, 5000, 500));
    cloud.Add(new CVizoTagCloudElement(_T("abcd"), 1));
    cloud.LayoutElements(&gm);
    const double w = cloud.GetElements().front()->GetRect().Width();
    // A step as large as the base size is far from the 0.2 checked above, so the format of the
    // single tag, weight 1, clearly changes.
    cloud.SetFontSizeStep(f);
    cloud.SetRect(CVizoRect(0, 0, 4000, 500));
    cloud.LayoutElements(&gm);
    const double fNew = std::fabs(cloud.GetTextFormats()[1].GetFontSize());
    // A cell is four characters plus 10 of margins, so (w - 10) / 4 gives back the old font size.
    // If old and new were equal, the last check would pass even on a stale width.
    ASSERT_NE(fNew, (w - 10) / 4) << "the step changed weight 1's size";
    EXPECT_NEAR(cloud.GetElements().front()->GetRect().Width() - 10, 4 * fNew, 1e-3) << "measured again";
}

TEST(TagCloudTest, SortingKeepsOrDropsTiesAsTold)
{
    struct Case {
        int order;
        BOOL descending;
        std::vector<std::pair<const wchar_t*, double>> add;
        std::vector<CString> expected;
    };
    // Ascending order keeps ties as added, b before d and a before c. Descending is the exact
    // reverse of that list, so ties turn round as well: c, a, d, b. Text compares without regard
    // to case, which makes Alpha and ALPHA a tie that stays in the order of adding.
    const Case cases[] = {
        {CVizoTagCloud::SortByValue, FALSE, {{L"a", 2}, {L"b", 1}, {L"c", 2}, {L"d", 1}}, {_T("b"), _T("d"), _T("a"), _T("c")}},
        {CVizoTagCloud::SortByValue, TRUE, {{L"a", 2}, {L"b", 1}, {L"c", 2}, {L"d", 1}}, {_T("c"), _T("a"), _T("d"), _T("b")}},
        {CVizoTagCloud::SortByText, FALSE, {{L"beta", 0}, {L"Alpha", 0}, {L"ALPHA", 0}}, {_T("Alpha"), _T("ALPHA"), _T("beta")}},
        {CVizoTagCloud::SortNone, FALSE, {{L"z", 0}, {L"a", 9}}, {_T("z"), _T("a")}},
    };
    for (const Case& c : cases) {
        CVizoTagCloud cloud;
        cloud.SetSortOrder(c.order);
        cloud.SetSortDescending(c.descending);
        for (const auto& [text, value] : c.add)
            cloud.Add(new CVizoTagCloudElement(text, value));
        // No layout has run here: with the order set beforehand, the display list is already
        // sorted once the tags are added.
        EXPECT_EQ(DisplayTexts(cloud), c.expected) << c.order << " " << c.descending;
    }
    // A change of order is applied at the next layout, from the order of adding.
    CVizoTagCloud cloud;
    // These tags are added under the default order, and the order is changed only afterwards,
    // unlike in the loop above.
    for (const auto& [text, value] : cases[0].add)
        cloud.Add(new CVizoTagCloudElement(text, value));
    cloud.SetSortOrder(CVizoTagCloud::SortByValue);
    cloud.SetSortDescending(TRUE);
    CMeasuringManager gm;
    cloud.SetRect(CVizoRect(0, 0, 500, 500));
    cloud.LayoutElements(&gm);
    EXPECT_EQ(DisplayTexts(cloud), cases[1].expected);
}

TEST(TagCloudTest, RowsWrapAndTagsBelowTheBottomAreHidden)
{
    CMeasuringManager gm;
    CTestCloud cloud;
    cloud.SetRect(CVizoRect(0, 0, 100, 70));
    // Cells: text 8 a character + 10 wide, 20 high (margins 5).
    for (const wchar_t* s : {L"abc", L"defgh", L"averyverylongword", L"x", L"y", L"z"})
        cloud.Add(new CVizoTagCloudElement(s, 1));
    cloud.LayoutElements(&gm);
    // Tags may use x from 5 to 95. "abc" takes 34 and "defgh" 50, which ends at 89; the 17
    // characters of the next tag need 146 and cannot fit, so it starts a row at y 25 and runs past
    // the right edge. The last three, 18 wide each, share the row at 45.
    std::vector<CVizoRect> rects;
    for (const CVizoTagCloudElement* p : cloud.GetDisplayList())
        rects.push_back(p->GetRect());
    EXPECT_EQ(rects[0], CVizoRect(5, 5, 39, 25));
    EXPECT_EQ(rects[1], CVizoRect(39, 5, 89, 25));
    EXPECT_EQ(rects[2], CVizoRect(5, 25, 151, 45)) << "too wide for any row: alone on its own";
    EXPECT_EQ(rects[3], CVizoRect(5, 45, 23, 65));
    EXPECT_EQ(rects[4], CVizoRect(23, 45, 41, 65));
    EXPECT_EQ(rects[5], CVizoRect(41, 45, 59, 65));
    // With height 50 the usable area ends at 45. The second row, 25 to 45, still fits exactly, but
    // the third would end at 65.
    cloud.SetRect(CVizoRect(0, 0, 100, 50));
    cloud.LayoutElements(&gm);
    // A tag without room stays in the display list and gets a rectangle of zero width, so code
    // that walks the list must expect such entries.
    EXPECT_EQ(cloud.GetDisplayList().back()->GetRect().Width(), 0) << "below the bottom: not shown";
    EXPECT_EQ(cloud.HitTestElement(CVizoPoint(6, 6))->GetText(), _T("abc"));
    // The first row ends at 89, so x 95 is inside the cloud but on no tag.
    EXPECT_EQ(cloud.HitTestElement(CVizoPoint(95, 6)), nullptr);
}

TEST(TagCloudTest, KeysWalkAroundAndMouseClicksNeedOneTag)
{
    CMeasuringManager gm;
    CTestCloud cloud;
    cloud.SetRect(CVizoRect(0, 0, 400, 100));
    for (const wchar_t* s : {L"a", L"b", L"c"})
        cloud.Add(new CVizoTagCloudElement(s, 1));
    cloud.LayoutElements(&gm);
    struct Step {
        UINT key;
        const wchar_t* focused;
        BOOL handled;
    };
    // With nothing focused, Left starts at the last tag. Left and Up go back, Right and Down go
    // forward, and both ends wrap. Home on "a" returns FALSE because the focus does not move, and
    // an unknown key leaves the focus alone.
    const Step steps[] = {{VK_LEFT, L"c", TRUE},  {VK_RIGHT, L"a", TRUE}, {VK_LEFT, L"c", TRUE}, {VK_DOWN, L"a", TRUE},
                          {VK_HOME, L"a", FALSE}, {VK_END, L"c", TRUE},   {VK_UP, L"b", TRUE},   {'Q', L"b", FALSE}};
    for (const Step& s : steps) {
        EXPECT_EQ(cloud.OnKeyboardDown(s.key, 1, 0), s.handled) << s.key;
        EXPECT_EQ(cloud.GetFocusedElement()->GetText(), CString(s.focused)) << s.key;
    }
    // The steps above end with the focus on "b", so this is the first entry expected in clicked.
    EXPECT_TRUE(cloud.OnKeyboardDown(VK_RETURN, 1, 0));
    // Child ids start at 1, so 1 is "a" and 3 is "c".
    const CVizoPoint a = cloud.GetElementByChildId(1)->GetRect().CenterPoint();
    const CVizoPoint c = cloud.GetElementByChildId(3)->GetRect().CenterPoint();
    // Press on one tag, release on another: the release must find the same tag that was pressed,
    // and must also forget the press so that it cannot pair with a later release.
    cloud.OnMouseDown(0, a);
    cloud.OnMouseMove(c);
    cloud.OnMouseUp(0, c);
    // The pointer returns to "a" before the second press, as it would with a real mouse; this
    // press and release on one tag do count as a click.
    cloud.OnMouseMove(a);
    cloud.OnMouseDown(0, a);
    cloud.OnMouseUp(0, a);
    EXPECT_EQ(cloud.clicked, (std::vector<CString>{_T("b"), _T("a")})) << "Enter clicks b; a press on a and release on c clicks nothing";
    CString tip, descr;
    EXPECT_TRUE(cloud.OnGetToolTip(a, tip, descr));
    // The tip is the text, a colon and the value with six decimals.
    EXPECT_EQ(tip, _T("a: 1.000000"));
    EXPECT_EQ(cloud.CheckInvariants(), _T(""));
    cloud.RemoveAll();
    // The focus must not go on pointing at a tag that has left the cloud; with no tags, an arrow
    // key is reported as not handled.
    EXPECT_EQ(cloud.GetFocusedElement(), nullptr);
    EXPECT_FALSE(cloud.OnKeyboardDown(VK_LEFT, 1, 0));
}

TEST(TagCloudTest, AccessibleChildrenAreTheTagsInDisplayOrder)
{
    CVizoTagCloud cloud;
    cloud.Add(new CVizoTagCloudElement(_T("tag"), 20));
    VARIANT self{}, child{}, none{};
    // The zeroed self has lVal 0, which addresses the cloud itself. Id 1 is its only tag, and id 2
    // lies one past the end and must be answered with S_FALSE.
    self.vt = child.vt = none.vt = VT_I4;
    child.lVal = 1;
    none.lVal = 2;
    VARIANT role{};
    ASSERT_EQ(cloud.get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, 33);
    ASSERT_EQ(cloud.get_accRole(child, &role), S_OK);
    EXPECT_EQ(role.lVal, 34);
    EXPECT_EQ(cloud.get_accRole(none, &role), S_FALSE);
    BSTR s = nullptr;
    ASSERT_EQ(cloud.get_accName(self, &s), S_OK);
    EXPECT_STREQ(s, L"Tag Cloud");
    // The caller owns each returned string and must free it before s is used for the next one.
    SysFreeString(s);
    ASSERT_EQ(cloud.get_accValue(child, &s), S_OK);
    EXPECT_STREQ(s, L"20.000000");
    SysFreeString(s);
    long n = 0;
    ASSERT_EQ(cloud.get_accChildCount(&n), S_OK);
    EXPECT_EQ(n, 1);
    CMeasuringManager gm;
    // The accessible calls above work without a layout. A tool tip is looked up by point, so the
    // tag needs a rectangle first.
    cloud.SetRect(CVizoRect(0, 0, 200, 100));
    cloud.LayoutElements(&gm);
    CString tip, descr;
    ASSERT_TRUE(cloud.OnGetToolTip(cloud.GetElementByChildId(1)->GetRect().CenterPoint(), tip, descr));
    EXPECT_EQ(tip, _T("tag: 20.000000"));
}

// ---- tree map ----

namespace {

std::vector<CVizoRect> ChildRects(const CVizoTreeMapGroup& g)
{
    // The rectangles come in the order of GetChildren, largest value first, so expected lists must
    // be written in that order and not in the order of adding.
    std::vector<CVizoRect> out;
    for (const CVizoBaseTreeMapNode* p : g.GetChildren())
        out.push_back(p->GetRect());
    return out;
}

} // namespace

TEST(TreeMapTest, SplitGivesTheLargestHalfAndLeavesAGap)
{
    struct Case {
        CVizoRect rect;
        std::vector<double> values;
        std::vector<CVizoRect> expected;
    };
    // In the square, 6 is half of 12 and takes the top down to 50; the rest starts at 51 after a
    // gap of 1. That rest is wider than high, so 3 takes its left half, and 2 and 1 divide the
    // last 49 units of height two to one, with no gap. The 200 x 100 case starts side by side
    // instead. Values that are zero, negative or NaN get an empty rectangle.
    const Case cases[] = {
        {CVizoRect(0, 0, 100, 100), {6, 3, 2, 1},
         {CVizoRect(0, 0, 100, 50), CVizoRect(0, 51, 50, 100), CVizoRect(51, 51, 100, 51 + 49.0 * 2 / 3),
          CVizoRect(51, 51 + 49.0 * 2 / 3, 100, 100)}},
        {CVizoRect(0, 0, 200, 100), {6, 3, 2, 1},
         {CVizoRect(0, 0, 100, 100), CVizoRect(101, 0, 200, 50), CVizoRect(101, 51, 101 + 99.0 * 2 / 3, 100),
          CVizoRect(101 + 99.0 * 2 / 3, 51, 200, 100)}},
        {CVizoRect(0, 0, 90, 30), {5, 5, 0}, {CVizoRect(0, 0, 45, 30), CVizoRect(46, 0, 90, 30), CVizoRect()}},
        {CVizoRect(0, 0, 90, 30), {0, -2, kNaN}, {CVizoRect(), CVizoRect(), CVizoRect()}},
    };
    for (const Case& c : cases) {
        CVizoTreeMapGroup g(CVizoBrush(CVizoColor(RGB(0, 0, 200), 1.0)), _T(""));
        // Without margins the children share the group's whole rectangle, which keeps the expected
        // numbers simple.
        g.SetMargins(CVizoSize(0, 0));
        for (double v : c.values)
            g.AddChild(new CVizoTreeMapNode(v, _T("")));
        g.SetRect(c.rect);
        g.RecalcLayout(nullptr);
        const std::vector<CVizoRect> got = ChildRects(g);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            // Some edges are thirds of 49 or 99, which have no exact binary form, so the
            // comparison needs a small tolerance.
            EXPECT_NEAR(got[i].left, c.expected[i].left, 1e-9) << i;
            EXPECT_NEAR(got[i].top, c.expected[i].top, 1e-9) << i;
            EXPECT_NEAR(got[i].right, c.expected[i].right, 1e-9) << i;
            EXPECT_NEAR(got[i].bottom, c.expected[i].bottom, 1e-9) << i;
        }
    }
}

TEST(TreeMapTest, ChildrenSortDescendingAndLightenByRank)
{
    const CVizoBrush fill(CVizoColor(RGB(40, 90, 160), 1.0));
    CVizoTreeMapGroup g(fill, _T("G"));
    // Added out of order on purpose: the sorted list must come out as 20, 15, 10.
    for (double v : {10.0, 20.0, 15.0})
        g.AddChild(new CVizoTreeMapNode(v, _T("")));
    ASSERT_EQ(g.GetChildren().size(), 3u);
    for (size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(g.GetChildren()[j]->GetValue(), (std::vector<double>{20, 15, 10})[j]);
        CVizoBrush expected(fill);
        // The largest child, rank 0, keeps the group's fill. Ranks 1 and 2 of three are lightened
        // by 0.267 and 0.533, so the amount stays below 0.8 however many children there are.
        expected.MakeLighter(j * 0.8 / 3);
        EXPECT_EQ(g.GetChildren()[j]->GetFillBrush().GetColor(), expected.GetColor()) << j;
    }
    // A group's value is the sum of its children, 10 + 20 + 15.
    EXPECT_EQ(g.GetValue(), 45);
    CVizoBrush darker;
    darker.SetColor(fill.GetColor(), 1.0);
    darker.MakeDarker(0.1);
    EXPECT_EQ(g.GetCaptionFillBrush().GetColor(), darker.GetColor());

    // Top-level groups keep their own fills; the caption is 10 above the label.
    CVizoTreeMap map;
    auto* top = new CVizoTreeMapGroup(fill, _T("Label"));
    top->AddChild(new CVizoTreeMapNode(1, _T("")));
    map.AddGroup(new CVizoTreeMapGroup(CVizoBrush(CVizoColor(RGB(200, 0, 0), 1.0)), _T("")));
    map.AddGroup(top);
    EXPECT_EQ(top->GetFillBrush().GetColor(), fill.GetColor());
    map.SetRect(CVizoRect(0, 0, 200, 100));
    CMeasuringManager gm;
    // No layout was asked for before this, so drawing has to bring the rectangles up to date
    // itself.
    map.OnDraw(&gm, CVizoRect(), 3);
    EXPECT_EQ(top->GetCaptionRect().Height(), 20) << "label 10 high + 10";
    EXPECT_EQ(map.CheckInvariants(), _T(""));
}

TEST(TreeMapTest, SliceAlternatesByDepthAndClicksNeedOneNode)
{
    CVizoTreeMap map;
    map.SetLayoutType(CVizoTreeMap::LayoutSliceAndDice);
    map.SetGroupMargin(CVizoSize(0, 0));
    auto* g1 = new CVizoTreeMapGroup(CVizoBrush(CVizoColor(RGB(200, 0, 0), 1.0)), _T(""));
    auto* g2 = new CVizoTreeMapGroup(CVizoBrush(CVizoColor(RGB(0, 200, 0), 1.0)), _T(""));
    // Both groups come to 5 and both children of g1 to 2.5, so each cut is at the middle and only
    // the rule for ties decides who goes first.
    auto* a = new CVizoTreeMapNode(2.5, _T("A"));
    auto* b = new CVizoTreeMapNode(2.5, _T("B"));
    g1->AddChild(a);
    g1->AddChild(b);
    g2->AddChild(new CVizoTreeMapNode(5, _T("C")));
    map.AddGroup(g1);
    map.AddGroup(g2);
    map.SetRect(CVizoRect(0, 0, 100, 100));
    map.RecalcLayout(nullptr);
    // Equal values: the one added later goes first.
    EXPECT_EQ(g2->GetRect(), CVizoRect(0, 0, 50, 100)) << "top level side by side";
    // The groups meet at x 50: this layout leaves no gap, unlike the split layout tested above.
    EXPECT_EQ(g1->GetRect(), CVizoRect(50, 0, 100, 100));
    EXPECT_EQ(b->GetRect(), CVizoRect(50, 0, 100, 50)) << "the next level stacked";
    EXPECT_EQ(a->GetRect(), CVizoRect(50, 50, 100, 100));

    CString tip, descr;
    // The point (60, 75) lies in A, the lower half of g1; a point in the upper half would name B.
    ASSERT_TRUE(map.OnGetToolTip(CVizoPoint(60, 75), tip, descr));
    EXPECT_EQ(tip, _T("A: 2.500000"));
    EXPECT_FALSE(map.OnGetToolTip(CVizoPoint(500, 500), tip, descr));
    map.OnMouseDown(0, CVizoPoint(60, 75));
    EXPECT_EQ(map.GetPressedNode(), a);
    // At y 25 the pointer is over B, while the press was on A.
    map.OnMouseUp(0, CVizoPoint(60, 25));
    EXPECT_EQ(map.GetPressedNode(), nullptr) << "released on another node: no click, press forgotten";
    EXPECT_EQ(map.CheckInvariants(), _T(""));
}

TEST(TreeMapTest, LabelsShowOnlyWhereTheyFitInTheCurrentFormat)
{
    class CFontSizeManager : public CRecordingGraphicsManager {
    public:
        // Both width and height follow the font size, so a change of format alone can decide
        // whether a label fits.
        CVizoSize GetTextSize(const CString& s, const CVizoTextFormat& tf, double, BOOL) override
        {
            return CVizoSize(std::fabs(tf.GetFontSize()) * s.GetLength(), std::fabs(tf.GetFontSize()));
        }
    } gm;
    CVizoTreeMap map;
    map.SetGroupMargin(CVizoSize(0, 0));
    // At size 8 the label measures 24 x 8 and fits in 60 x 30. At the later size 24 it measures 72
    // x 24, which is too wide.
    CVizoTextFormat small(_T("Sans"), 8.0f);
    auto* g = new CVizoTreeMapGroup(CVizoBrush(CVizoColor(RGB(0, 90, 160), 1.0)), _T(""), CVizoColor(), &small);
    g->AddChild(new CVizoTreeMapNode(1, _T("abc")));
    map.AddGroup(g);
    map.SetRect(CVizoRect(0, 0, 60, 30));
    map.OnDraw(&gm, CVizoRect(), 3);
    EXPECT_EQ(gm.Ops("DrawText").size(), 2u) << "shadow and text";
    // The log is emptied before each further draw, so the counts below belong to that draw alone.
    gm.calls.clear();
    map.OnDraw(&gm, CVizoRect(), 3);
    EXPECT_EQ(gm.Ops("DrawText").size(), 2u) << "a repaint, the same";
    // A larger format: "abc" no longer fits 60 x 30.
    g->SetTextFormat(CVizoTextFormat(_T("Sans"), 24.0f));
    gm.calls.clear();
    map.OnDraw(&gm, CVizoRect(), 3);
    // Whether a label fits has to be decided again for the new format; an answer remembered from
    // the first two draws would still show the text.
    EXPECT_TRUE(gm.Ops("DrawText").empty());
}

TEST(TreeMapTest, BadNumbersNeitherCrashNorHang)
{
    // NaN makes every comparison false, infinite sides give NaN when subtracted, and 1e300
    // overflows to infinity when width and height are multiplied. The fourth rectangle has its
    // sides swapped and the last is empty.
    const CVizoRect rects[] = {CVizoRect(0, 0, kNaN, 100), CVizoRect(0, 0, kInf, kInf), CVizoRect(0, 0, 1e300, 1e300),
                               CVizoRect(100, 100, 0, 0), CVizoRect()};
    for (const CVizoRect& r : rects) {
        CVizoTreeMap map;
        map.SetGroupMargin(CVizoSize(kNaN, -5));
        auto* g = new CVizoTreeMapGroup(CVizoBrush(CVizoColor(RGB(1, 2, 3), 1.0)), _T("g"));
        // A plain sum of these values is NaN, which would spoil every share worked out from it.
        for (double v : {1e300, 1e300, kInf, kNaN, -1.0, 3.0})
            g->AddChild(new CVizoTreeMapNode(v, _T("n")));
        map.AddGroup(g);
        map.SetRect(r);
        CMeasuringManager gm;
        // The draw and the hit test have no expected result; the test holds if both return.
        map.OnDraw(&gm, CVizoRect(), 3);
        map.HitTestNode(CVizoPoint(1, 1));
    }
}

// ---- tiles ----

namespace {

class CTestTiles : public CVizoWinUITiles {
public:
    // The view measures through its own virtual function. Since this override never touches the
    // manager, TilesScene can run a layout with a null one.
    CVizoSize MeasureText(CVizoGraphicsManager*, const CString& s, const CVizoTextFormat&, double) const override
    {
        return s.IsEmpty() ? CVizoSize() : CVizoSize(8.0 * s.GetLength(), 10.0);
    }
};

// A view 1000 x 270 with squares 100 x 80 and margins 10: the content area
// is (20, 10)-(980, 260), three square rows high.
struct TilesScene {
    CTestTiles view;
    // Kept in the order of adding, so tiles[i] is the tile whose text is i. The view's own list is
    // in display order, and the tests compare the two.
    std::vector<CVizoWinUITile*> tiles;
    TilesScene()
    {
        view.SetSquareSize(CVizoSize(100, 80));
        view.SetRect(CVizoRect(0, 0, 1000, 270));
    }
    CVizoWinUITile* Add(int nType, int nGroup = 0, int nImportance = 0)
    {
        // The text is taken before the tile is pushed, so numbering starts at 0.
        auto* t = new CVizoWinUITile(CString(std::to_wstring(tiles.size()).c_str()), nType);
        t->SetImportance(nImportance);
        view.AddTile(t, nGroup);
        tiles.push_back(t);
        return t;
    }
    void Layout() { view.RecalcLayout(nullptr); }
};

// Takes the size of the squares covered and leaves out the margin of 10 on the right and at the
// bottom: Cell(20, 10) is (20, 10)-(110, 80), and with w 200 it reaches x 210.
CVizoRect Cell(double x, double y, double w = 100, double h = 80)
{
    return CVizoRect(x, y, x + w - 10, y + h - 10);
}

} // namespace

TEST(TilesLayoutTest, SquareSizeFollowsTheRegularFont)
{
    // The sides are 12 and 10 times the font height plus 10: for 12 that is 144 + 10 and 120 + 10,
    // for 16 it is 202 x 170. The sign of the height does not matter, and height 0 leaves just the
    // 10.
    const std::pair<int, CVizoSize> cases[] = {{-12, CVizoSize(154, 130)}, {12, CVizoSize(154, 130)}, {0, CVizoSize(10, 10)},
                                               {-16, CVizoSize(202, 170)}};
    for (const auto& [h, size] : cases)
        EXPECT_EQ(CVizoWinUITiles::DefaultSquareSize(h), size) << h;
}

TEST(TilesLayoutTest, HorizontalColumnsAreTwoSquaresWide)
{
    TilesScene s;
    for (int i = 0; i < 4; ++i)
        s.Add(CVizoWinUITile::Square);
    s.Add(CVizoWinUITile::Wide);
    s.Add(CVizoWinUITile::Square);
    s.Layout();
    // A column fills row by row: tiles 0 and 1, then 2 and 3, then the wide tile across the third
    // row. The column is then full, so the last square opens a new one at 20 + 200.
    const std::vector<CVizoRect> expected{Cell(20, 10),  Cell(120, 10),       Cell(20, 90),
                                          Cell(120, 90), Cell(20, 170, 200), Cell(220, 10)};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(s.tiles[i]->GetRect(), expected[i]) << i;
    // The last square starts at 220 and its cell, margin included, is 100 wide.
    EXPECT_EQ(s.view.GetContentExtent(), 320);
    EXPECT_EQ(s.view.CheckInvariants(), _T(""));
}

TEST(TilesLayoutTest, PlacementEdgeCases)
{
    {   // A wide tile after a lone square takes the next row.
        TilesScene s;
        // One place is left beside the square, but a wide tile needs two, so it goes to the row
        // below.
        s.Add(CVizoWinUITile::Square);
        s.Add(CVizoWinUITile::Wide);
        s.Layout();
        EXPECT_EQ(s.tiles[1]->GetRect(), Cell(20, 90, 200));
    }
    {   // Too low for two square rows: one row.
        TilesScene s;
        // The content area is now 130 high, room for one row of 80 and not for two. The tiles then
        // form a single line, and the wide one in the middle pushes the last square from 220 to
        // 320.
        s.view.SetRect(CVizoRect(0, 0, 1000, 150));
        for (int i = 0; i < 3; ++i)
            s.Add(i == 1 ? CVizoWinUITile::Wide : CVizoWinUITile::Square);
        s.Layout();
        EXPECT_EQ(s.tiles[0]->GetRect(), Cell(20, 10));
        EXPECT_EQ(s.tiles[1]->GetRect(), Cell(120, 10, 200));
        EXPECT_EQ(s.tiles[2]->GetRect(), Cell(320, 10));
    }
    {   // Vertical: a large tile is two squares wide and one high; rows wrap.
        TilesScene s;
        s.view.SetHorizontalLayout(FALSE);
        // A width of 340 leaves 300 for tiles, three squares. The large tile takes two and the
        // first square the third, so the next square wraps.
        s.view.SetRect(CVizoRect(0, 0, 340, 1000));
        s.Add(CVizoWinUITile::Large);
        s.Add(CVizoWinUITile::Square);
        s.Add(CVizoWinUITile::Square);
        s.Layout();
        EXPECT_EQ(s.tiles[0]->GetRect(), Cell(20, 10, 200));
        EXPECT_EQ(s.tiles[1]->GetRect(), Cell(220, 10));
        EXPECT_EQ(s.tiles[2]->GetRect(), Cell(20, 90));
    }
    {   // Groups 0, 0, 1: group 1 starts 4 hm after group 0's far edge.
        TilesScene s;
        // The two squares of group 0 fill one row, and their cells end at 220; four margins of 10
        // more give 260.
        s.Add(CVizoWinUITile::Square, 0);
        s.Add(CVizoWinUITile::Square, 0);
        s.Add(CVizoWinUITile::Square, 1);
        s.Layout();
        EXPECT_EQ(s.tiles[2]->GetRect(), Cell(220 + 40, 10));
    }
    {   // No caption and no buttons: tiles start vm below the top.
        TilesScene s;
        s.Add(CVizoWinUITile::Square);
        s.Layout();
        EXPECT_TRUE(s.view.GetCaptionArea().IsRectEmpty());
        EXPECT_EQ(s.tiles[0]->GetRect().top, 10);
    }
}

TEST(TilesLayoutTest, GroupCaptionsTakeRoomAndHideWithTheirGroup)
{
    TilesScene s;
    s.view.SetGroupCaption(0, _T("Zero"));
    s.view.SetGroupCaption(1, _T("One"));
    // The only tile goes to group 1, so the caption of group 0 has nothing to stand above.
    s.Add(CVizoWinUITile::Square, 1);
    s.Layout();
    EXPECT_TRUE(s.view.FindGroupCaption(0)->GetRect().IsRectEmpty()) << "group 0 has no visible tile";
    EXPECT_EQ(s.tiles[0]->GetRect().top, 10 + 10 + 10) << "below the caption text and vm";
    // The area covers caption and tile together: the tile starts at 30 and is 70 high, which gives
    // the lower edge of 100.
    EXPECT_EQ(s.view.FindGroupCaption(1)->GetGroupArea(), CVizoRect(20, 10, 110, 100)) << "from the area's top";
    // One caption per group; a null name removes it.
    EXPECT_EQ(s.view.SetGroupCaption(1, _T("Uno")), s.view.FindGroupCaption(1));
    // Naming group 1 a second time changes the caption already there, so there are still two.
    EXPECT_EQ(s.view.GetGroupCaptions().size(), 2u);
    EXPECT_EQ(s.view.SetGroupCaption(1, nullptr), nullptr);
    // Removing a caption that never existed is harmless and leaves the count alone.
    EXPECT_EQ(s.view.SetGroupCaption(7, nullptr), nullptr);
    EXPECT_EQ(s.view.GetGroupCaptions().size(), 1u);
    EXPECT_EQ(s.view.CheckInvariants(), _T(""));
}

TEST(TilesModelTest, DisplayOrderIsByGroupThenImportance)
{
    TilesScene s;
    s.Add(CVizoWinUITile::Square, 1, 0);   // 0
    s.Add(CVizoWinUITile::Square, 0, 5);   // 1
    s.Add(CVizoWinUITile::Square, 0, 0);   // 2: before importance 5
    s.Add(CVizoWinUITile::Square, 0, 5);   // 3: after the equal one
    // Tile 0 was added first but comes last, because the group is compared before the importance.
    std::vector<CVizoWinUITile*> order(s.view.GetTiles().begin(), s.view.GetTiles().end());
    EXPECT_EQ(order, (std::vector<CVizoWinUITile*>{s.tiles[2], s.tiles[1], s.tiles[3], s.tiles[0]}));
    EXPECT_EQ(s.view.GetTilesInCreationOrder().size(), 4u);

    // At most one badge field is set.
    CVizoWinUITile* t = s.tiles[0];
    // Each setter puts the other badge fields back to -1. The number 0 is a real badge and not
    // "none", so it clears the glyph as any other number would.
    t->SetBadgeGlyph(9);
    t->SetBadgeNumber(0);
    EXPECT_EQ(t->GetBadgeGlyph(), -1);
    t->SetCustomBadge(2);
    EXPECT_EQ(t->GetBadgeNumber(), -1);
    t->SetBadgeGlyph(9);
    EXPECT_EQ(t->GetCustomBadge(), -1);
    EXPECT_EQ(s.view.CheckInvariants(), _T(""));
    s.view.RemoveAll();
    // The rules must hold for an empty view as well, with the sorted list and any focus let go
    // together.
    EXPECT_EQ(s.view.CheckInvariants(), _T(""));
    EXPECT_TRUE(s.view.GetTiles().empty());
}

TEST(TilesModelTest, BackButtonClassMustBeANavigationButton)
{
    // The first class is the one asked for, the second the one the view must really create.
    struct Case {
        CRuntimeClass* pClass;
        CRuntimeClass* pMade;
    };
    const Case cases[] = {
        {nullptr, RUNTIME_CLASS(CVizoWinUITilesNavigationButton)},
        {RUNTIME_CLASS(CVizoWinUITilesNavigationButton), RUNTIME_CLASS(CVizoWinUITilesNavigationButton)},
        // Named by data but not a back button: the plain one instead.
        {RUNTIME_CLASS(CVizoWinUITilesCaptionButton), RUNTIME_CLASS(CVizoWinUITilesNavigationButton)},
        {RUNTIME_CLASS(CVizoTagCloud), RUNTIME_CLASS(CVizoWinUITilesNavigationButton)},
    };
    for (const Case& c : cases) {
        CTestTiles view;
        // This button is there before the back button, so finding the back button at the front
        // shows that it is put ahead of existing ones.
        view.AddCaptionButton(new CVizoWinUITilesCaptionButton(_T("Help")));
        view.EnableNavigationBackButton(TRUE, c.pClass);
        ASSERT_EQ(view.GetCaptionButtons().size(), 2u);
        EXPECT_EQ(view.GetCaptionButtons().front()->GetRuntimeClass(), c.pMade);
        EXPECT_EQ(view.GetCaptionButtons().front()->GetToolTip(), _T("Back"));
        // A second call finds the button in place and adds nothing.
        view.EnableNavigationBackButton(TRUE);
        EXPECT_EQ(view.GetCaptionButtons().size(), 2u) << "one back button";
        // Only the back button goes; the Help button must survive.
        view.EnableNavigationBackButton(FALSE);
        EXPECT_EQ(view.GetCaptionButtons().size(), 1u);
        EXPECT_EQ(view.CheckInvariants(), _T(""));
    }
}

TEST(TilesModelTest, CaptionButtonsShareTheStrip)
{
    TilesScene s;
    s.view.SetCaption(_T("Tiles"));
    s.view.EnableNavigationBackButton(TRUE);
    s.view.AddCaptionButton(new CVizoWinUITilesCaptionButton(_T("Help")));
    s.Add(CVizoWinUITile::Square);
    s.Layout();
    // Strip: max(vm + 10, 34 + vm, label 10 + vm + vm) = 44.
    EXPECT_EQ(s.view.GetCaptionArea(), CVizoRect(0, 0, 1000, 44));
    // The button is 34 square and starts at the content's left edge. In the strip of 44 it is
    // centred, (44 - 34) / 2 = 5 from the top.
    const CVizoRect back = s.view.GetCaptionButtons().front()->GetRect();
    EXPECT_EQ(back, CVizoRect(20, 5, 54, 39));
    // "Help" measures 32, so the button is 42 x 20. Centred it starts at (44 - 20) / 2 = 12, and
    // it ends 1 short of the view's right edge.
    const CVizoRect help = s.view.GetCaptionButtons().back()->GetRect();
    EXPECT_EQ(help, CVizoRect(999 - 42, 12, 999, 32)) << "label 32 + hm wide, 10 + vm high, at the right";
    // The tiles start one vertical margin below the strip.
    EXPECT_EQ(s.tiles[0]->GetRect().top, 44 + 10);
    // The accessible list: tiles, then captions, then buttons, each last to first.
    ASSERT_EQ(s.view.GetAccessibleObjects().size(), 3u);
    EXPECT_EQ(s.view.GetAccessibleObjects().front(), s.tiles[0]);
}

TEST(TilesInteractionTest, DropMovesTheTileBesideItsNearestNeighbour)
{
    TilesScene s;
    s.view.EnableTilesDragAndDrop(TRUE);
    s.Add(CVizoWinUITile::Square, 0);
    s.Add(CVizoWinUITile::Square, 0);
    s.Add(CVizoWinUITile::Square, 1);
    s.Add(CVizoWinUITile::Square, 1);
    s.Layout();
    // Tile 0 dragged onto the right half of tile 3 (group 1): after it, in group 1.
    const CVizoRect r3 = s.tiles[3]->GetRect();
    // Taken before the drag starts, because the drop lays the tiles in a new order.
    const CVizoPoint from = s.tiles[0]->GetRect().CenterPoint();
    ASSERT_TRUE(s.view.OnMouseDown(0, from));
    EXPECT_TRUE(s.view.IsCaptured());
    // The tile is 90 wide, so 60 from its left edge is past the middle at 45, and the dragged tile
    // is placed after it.
    s.view.OnMouseMove(CVizoPoint(r3.left + 60, r3.top + 40));
    s.view.OnMouseUp(0, CVizoPoint(r3.left + 60, r3.top + 40));
    std::vector<CVizoWinUITile*> order(s.view.GetTiles().begin(), s.view.GetTiles().end());
    EXPECT_EQ(order, (std::vector<CVizoWinUITile*>{s.tiles[1], s.tiles[2], s.tiles[3], s.tiles[0]}));
    // The dropped tile takes over its neighbour's group. Without that, sorting by group would put
    // it back among the tiles of group 0.
    EXPECT_EQ(s.tiles[0]->GetGroup(), 1);
    EXPECT_FALSE(s.view.IsDragArmed());
    EXPECT_EQ(s.view.CheckInvariants(), _T(""));

    // Esc during a drag cancels it; the order stays.
    s.Layout();
    // Tile 1 is now the first tile on display. The drag is ended by the key alone, with no mouse
    // button released, so the view must disarm it there.
    s.view.OnMouseDown(0, s.tiles[1]->GetRect().CenterPoint());
    s.view.OnMouseMove(CVizoPoint(900, 200));
    s.view.OnKeyboardDown(VK_ESCAPE, 1, 0);
    EXPECT_FALSE(s.view.IsDragArmed());
    EXPECT_EQ(s.view.GetTiles().front(), s.tiles[1]);
}

TEST(TilesInteractionTest, ArrowKeysProbeForTheNeighbour)
{
    TilesScene s;
    for (int i = 0; i < 4; ++i)
        s.Add(CVizoWinUITile::Square);
    s.Layout();
    struct Step {
        UINT key;
        int focused;
    };
    // Tiles: 0 1 / 2 3.
    const Step steps[] = {{VK_RIGHT, 0}, {VK_RIGHT, 1}, {VK_DOWN, 3}, {VK_LEFT, 2}, {VK_UP, 0}, {VK_END, 3}, {VK_HOME, 0}};
    // The first Right finds nothing focused and takes tile 0. From there the keys go to 1, down to
    // 3, left to 2 and up to 0; End and Home jump to the last and first tile.
    for (const Step& st : steps) {
        s.view.OnKeyboardDown(st.key, 1, 0);
        EXPECT_EQ(s.view.GetFocusedObject(), s.tiles[static_cast<size_t>(st.focused)]) << st.key;
    }
    EXPECT_FALSE(s.view.OnKeyboardDown(VK_LEFT, 1, 0)) << "nothing left of the first";
    // A zero square size: the probe still ends.
    s.view.SetSquareSize(CVizoSize(0, 0));
    // The tiles now have no room to step across, so a search that moved on by the square size
    // alone would stay on one spot.
    s.Layout();
    s.view.OnKeyboardDown(VK_RIGHT, 1, 0);
    s.view.OnKeyboardDown(VK_DOWN, 1, 0);
    EXPECT_EQ(s.view.CheckInvariants(), _T(""));
}

TEST(TilesInteractionTest, WheelScrollsByASquareAndLayoutReturnsToTheStart)
{
    TilesScene s;
    // A column holds six squares in three rows, so 40 squares need at least seven columns, 1400
    // wide against 960 visible. That is what brings up the scroll bar.
    for (int i = 0; i < 40; ++i)
        s.Add(CVizoWinUITile::Square);
    s.Layout();
    ASSERT_FALSE(s.view.GetScrollBar().GetRect().IsRectEmpty());
    const double x0 = s.tiles[0]->GetRect().left;
    EXPECT_TRUE(s.view.OnMouseWheel(CVizoPoint(50, 50), -120));
    EXPECT_EQ(s.tiles[0]->GetRect().left, x0 - 100) << "one notch, one square";
    // A delta of -360 is three notches of 120, so it adds 300 to the 100 already scrolled.
    EXPECT_TRUE(s.view.OnMouseWheel(CVizoPoint(50, 50), -360));
    EXPECT_EQ(s.tiles[0]->GetRect().left, x0 - 400);
    s.Layout();
    EXPECT_EQ(s.tiles[0]->GetRect().left, x0);
    // The bar's offset must go back together with the tiles, or the next notch would count on from
    // 400.
    EXPECT_EQ(s.view.GetScrollBar().m_dblOffset, 0);

    TilesScene few;
    few.Add(CVizoWinUITile::Square);
    few.Layout();
    EXPECT_FALSE(few.view.OnMouseWheel(CVizoPoint(50, 50), -120)) << "no scroll bar, no scrolling";
}

namespace {

// The visual XML's save step, when built, hands the tiles' text over.
class CTextXmlServices : public CVizoVisualXmlServices {
public:
    // Answers with a fixed text and never looks at the object, so the test covers how the view
    // stores and fetches the text, not the XML itself.
    BOOL SaveState(CVizoBaseVisualObject&, CString& strXML) override
    {
        strXML = _T("<WinUITiles/>");
        return TRUE;
    }
    BOOL LoadState(CVizoBaseVisualObject&, LPCTSTR lpszXML) override
    {
        // Kept so the test can compare what the view read back with what SaveState handed out.
        loaded = lpszXML;
        return TRUE;
    }
    CString loaded;
};

} // namespace

TEST(TilesStateTest, SaveAnswersTrueOnlyWhenTheLayoutIsWritten)
{
    CTestTiles view;
    view.AddTile(new CVizoWinUITile(_T("a")));
    const int nIndex = 4711;
    // No services are in place at this point, so there is no text to store and saving must not
    // claim success.
    EXPECT_FALSE(view.SaveState(_T("TilesStateTest"), nIndex)) << "nothing to write yet";
    EXPECT_FALSE(view.LoadState(_T("TilesStateTest"), nIndex)) << "nothing saved";

    CTextXmlServices services;
    // Declared after services and therefore destroyed before it, so the scope never outlasts the
    // object it was given.
    CVizoNeighbourScope<CVizoVisualXmlServices> scope(services);
    EXPECT_TRUE(view.SaveState(_T("TilesStateTest"), nIndex));
    EXPECT_TRUE(view.LoadState(_T("TilesStateTest"), nIndex));
    // The round trip is complete: the loaded text is exactly the one SaveState produced.
    EXPECT_EQ(services.loaded, _T("<WinUITiles/>"));
    // The sub-id is part of what selects the stored entry, so the layout saved without one must
    // not turn up here.
    EXPECT_FALSE(view.LoadState(_T("TilesStateTest"), nIndex, 0x1f)) << "another sub-id, another section";
}

TEST(TilesDrawingTest, BadgesShowTheNumberOrTheGlyph)
{
    struct Case {
        int number, glyph;
        const char* op;
        CVizoRect source;
    };
    // Number 0 is drawn as the digit; -1 with glyph 9 takes the tenth 15 x 15 cell.
    const Case cases[] = {{0, -1, "DrawText", CVizoRect()}, {-1, 9, "DrawImage", CVizoRect(135, 0, 150, 15)}};
    for (const Case& c : cases) {
        CTestTiles view;
        auto* t = new CVizoWinUITile(_T(""));
        view.AddTile(t);
        // The glyph is set first and the number second. In the second case the number is -1, and
        // the glyph is still drawn, so setting "no number" must not clear it.
        t->SetBadgeGlyph(c.glyph);
        t->SetBadgeNumber(c.number);
        view.SetRect(CVizoRect(0, 0, 400, 300));
        view.RecalcLayout(nullptr);
        CRecordingGraphicsManager gm;
        t->OnDraw(&view, &gm, FALSE, FALSE);
        const auto ops = gm.Ops(c.op);
        ASSERT_EQ(ops.size(), 1u) << c.op;
        // The badge sits in the content's bottom-right corner.
        EXPECT_LE(ops[0].rect.right, t->GetRect().right - 15 + 1e-9);
    }
    // A new tile has no badge until one of the setters is called, so this draw must add no image.
    CTestTiles view;
    auto* t = new CVizoWinUITile(_T(""));
    view.AddTile(t);
    view.SetRect(CVizoRect(0, 0, 400, 300));
    view.RecalcLayout(nullptr);
    CRecordingGraphicsManager gm;
    t->OnDraw(&view, &gm, FALSE, FALSE);
    EXPECT_TRUE(gm.Ops("DrawImage").empty()) << "no badge";
}

namespace {

// A tile whose picture is larger than any tile.
class CBigImageTile : public CVizoWinUITile {
public:
    using CVizoWinUITile::CVizoWinUITile;
    // Far larger than a tile in the 400 x 300 view, so the image cannot fit inside the content.
    CVizoSize GetTileImageSize(CVizoGraphicsManager*) override { return CVizoSize(900, 900); }
    // Notes the rectangle instead of drawing, so the log holds only what the base class draws
    // around the picture.
    void DrawTileImage(CVizoGraphicsManager*, const CVizoRect& rect) override { rectImage = rect; }
    CVizoRect rectImage;
};

} // namespace

// An image larger than the content covers the whole tile; the badge keeps a
// plate in the tile's fill, 4 units wider and 3 taller on each side.
TEST(TilesDrawingTest, ACoveringImageGivesTheBadgeAPlate)
{
    // The second run gives the tile an empty brush, and both tile and plate then use the view's
    // default fill.
    for (const bool bOwnFill : {true, false}) {
        CTestTiles view;
        const CVizoBrush brBlue(CVizoColor(RGB(0, 0, 200), 1.0));
        auto* t = new CBigImageTile(_T("Photos"), CVizoWinUITile::Square, CVizoColor(), bOwnFill ? brBlue : CVizoBrush());
        view.AddTile(t);
        t->SetBadgeNumber(3);
        view.SetRect(CVizoRect(0, 0, 400, 300));
        view.RecalcLayout(nullptr);
        CRecordingGraphicsManager gm;
        t->OnDraw(&view, &gm, FALSE, FALSE);
        EXPECT_EQ(t->rectImage, t->GetRect());
        const auto fills = gm.Ops("FillRectangle");
        ASSERT_EQ(fills.size(), 2u) << "the tile, then the plate";
        const auto text = gm.Ops("DrawText");
        // The number and the tile's own text are both logged as DrawText. By this view's measure
        // "3" is 8 wide and "Photos" 48, so the width tells them apart.
        const auto badge = std::find_if(text.begin(), text.end(), [](const RecordedCall& c) { return c.rect.Width() < 30; });
        // Stops the test before an end iterator is dereferenced below.
        ASSERT_NE(badge, text.end());
        const CVizoRect& r = badge->rect;
        EXPECT_EQ(fills[1].rect, CVizoRect(r.left - 4, r.top - 3, r.right + 4, r.bottom + 3));
        EXPECT_EQ(fills[1].color1, (bOwnFill ? brBlue : view.GetDefaultTileFill()).GetColor());
    }
}

TEST(TilesAccessibilityTest, TheViewIsATableOfItsItems)
{
    TilesScene s;
    s.view.SetCaption(_T(""));
    // With a single tile and no buttons, the tile is the only accessible object and so has child
    // id 1.
    s.Add(CVizoWinUITile::Square)->SetText(_T("body"));
    s.tiles[0]->SetBadgeNumber(4);
    s.Layout();
    VARIANT self{}, child{};
    self.vt = child.vt = VT_I4;
    child.lVal = 1;
    BSTR str = nullptr;
    ASSERT_EQ(s.view.get_accName(self, &str), S_OK);
    EXPECT_STREQ(str, L"WinUITiles");
    // Each returned string is freed before str receives the next one.
    SysFreeString(str);
    ASSERT_EQ(s.view.get_accDescription(self, &str), S_OK);
    EXPECT_STREQ(str, L"WinUITiles Table");
    SysFreeString(str);
    ASSERT_EQ(s.view.get_accDescription(child, &str), S_OK);
    EXPECT_STREQ(str, L"body");
    SysFreeString(str);
    // The value of a tile is its badge number written as text, while its description is the body
    // text.
    ASSERT_EQ(s.view.get_accValue(child, &str), S_OK);
    EXPECT_STREQ(str, L"4");
    SysFreeString(str);
    VARIANT v{};
    ASSERT_EQ(s.view.get_accRole(self, &v), S_OK);
    EXPECT_EQ(v.lVal, 24);
    ASSERT_EQ(s.view.get_accRole(child, &v), S_OK);
    EXPECT_EQ(v.lVal, 43);
    // Taking the focus also selects the tile, so the state read next carries both the focused and
    // the selected flag.
    ASSERT_EQ(s.view.accSelect(SELFLAG_TAKEFOCUS, child), S_OK);
    ASSERT_EQ(s.view.get_accState(child, &v), S_OK);
    EXPECT_EQ(v.lVal, static_cast<LONG>(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSED |
                                        STATE_SYSTEM_SELECTED));
}

TEST(TilesLayoutTest, BadNumbersNeitherCrashNorHang)
{
    const CVizoRect rects[] = {CVizoRect(0, 0, kNaN, 300), CVizoRect(0, 0, kInf, kInf), CVizoRect(0, 0, 1e300, 1e300),
                               CVizoRect(500, 400, 0, 0), CVizoRect()};
    // A zero square invites a division by zero, a negative one would make rows run backwards, and
    // 1e300 overflows once multiplied. Each size is tried with each rectangle, 20 views in all.
    const CVizoSize squares[] = {CVizoSize(0, 0), CVizoSize(kNaN, kNaN), CVizoSize(-100, -80), CVizoSize(1e300, 1e300)};
    CMeasuringManager gm;
    for (const CVizoRect& r : rects) {
        for (const CVizoSize& sq : squares) {
            CTestTiles view;
            view.SetSquareSize(sq);
            // The horizontal margin enters the sums for the content area, so NaN here spreads into
            // the x positions unless the view stops it.
            view.SetHorzMargin(kNaN);
            view.SetCaption(_T("c"));
            // The six tiles take types 0, 1 and 2 once in group 0 and once in group 1, so the bad
            // numbers also pass through the spacing between groups.
            for (int i = 0; i < 6; ++i)
                view.AddTile(new CVizoWinUITile(_T("t"), i % 3), i / 3);
            view.SetRect(r);
            // Drawing comes first because it also lays out the view; the wheel and the keys below
            // then work on the rectangles that came out of the bad numbers.
            view.OnDraw(&gm, CVizoRect(), 3);
            view.OnMouseWheel(CVizoPoint(1, 1), -360);
            for (UINT key : {VK_RIGHT, VK_DOWN, VK_LEFT, VK_UP, VK_TAB, VK_END})
                view.OnKeyboardDown(key, 1, 0);
            // Besides returning at all, the view must still be consistent after scrolling and
            // moving the focus.
            EXPECT_EQ(view.CheckInvariants(), _T(""));
        }
    }
}
