// The tasks pane's window-free core: the page history, the placement of
// groups and tasks with a measuring double, the cached text extents, the
// scroll numbers, the wheel, the collapse duration and the toolbox cells.
#include "VizoTasksHistory.h"
#include "VizoTasksLayout.h"
#include "VizoToolBoxCells.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Text is 7 px a character and 13 px high; wrapping breaks every 10
// characters' width.
class CMeasureDouble : public IVizoTasksMeasure {
public:
    // Counts the two task text measurements but not the caption height, so the caching tests can
    // expect exact numbers for tasks alone.
    int m_nCalls = 0;
    CSize TaskTextExtent(const CString& s) override
    {
        ++m_nCalls;
        return CSize(7 * s.GetLength(), 13);
    }
    int TaskTextWrappedHeight(const CString& s, int nWidth) override
    {
        ++m_nCalls;
        // At least one character fits on a line, which avoids a division by zero for narrow
        // widths, and the line count is rounded up: 32 characters at 18 a line give 2 lines, 26
        // px. An empty text still takes one line.
        const int nPerLine = std::max(1, nWidth / 7);
        return 13 * std::max(1, (s.GetLength() + nPerLine - 1) / nPerLine);
    }
    int CaptionTextHeight(const CString&) override { return 13; }
};

// The common starting point of the layout tests: a 200 by 400 area, not scrolled, with 16-px
// images. Tests change single fields of the copy they get.
VIZO_TASKS_LAYOUT_PARAMS Params(CRect area = CRect(0, 0, 200, 400))
{
    VIZO_TASKS_LAYOUT_PARAMS p;
    p.rectArea = area;
    // In the figures worked out below these give margins of 12, 15 between groups, captions at
    // least 25 high, tasks indented by 12, 5 between image and text and 4 between rows.
    const int m[] = {12, 12, 15, 25, 13, 7, 0, 0, 12, 5, 4};
    std::copy(std::begin(m), std::end(m), p.anMetrics);
    p.sizeImage = CSize(16, 16);
    p.nRowHeight = 16;
    return p;
}

// Owns the groups, and each group owns its tasks. The groups live on the heap, so a pointer
// returned by Add stays good when later groups make the vector grow.
struct CModel {
    std::vector<std::unique_ptr<CVizoTasksPaneGroup>> groups;
    CVizoTasksPaneGroup* Add(LPCTSTR name, std::vector<LPCTSTR> tasks, BOOL bBottom = FALSE)
    {
        groups.push_back(std::make_unique<CVizoTasksPaneGroup>(nullptr, nullptr, name, bBottom));
        for (LPCTSTR t : tasks)
            groups.back()->m_lstTasks.push_back(std::make_unique<CVizoTasksPaneTask>(groups.back().get(), t, 0, 100));
        return groups.back().get();
    }
    // Plain pointers in the order of adding; the model must outlive their use.
    std::vector<CVizoTasksPaneGroup*> List() const
    {
        std::vector<CVizoTasksPaneGroup*> v;
        for (auto& g : groups)
            v.push_back(g.get());
        return v;
    }
};

} // namespace

TEST(TasksHistoryTest, KeepsTheLatestTenAndDropsForwardEntriesOnANewVisit)
{
    CVizoTasksHistory h;
    int nOld = 0;
    // The history starts on page 0, so ten visits make eleven entries and the oldest is dropped.
    // The position is an index, hence 9 for the tenth entry.
    for (int page = 1; page <= 10; ++page)
        EXPECT_TRUE(h.Activate(page, nOld));
    EXPECT_EQ(h.Entries(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "page 0 fell out";
    EXPECT_EQ(h.Position(), 9);
    EXPECT_FALSE(h.Activate(10, nOld)) << "the current page changes nothing";

    EXPECT_TRUE(h.Back());
    EXPECT_TRUE(h.Back());
    EXPECT_EQ(h.Current(), 8);
    EXPECT_EQ(h.ForwardList(), (std::vector<int>{9, 10}));
    // Going to page 3 from page 8 drops 9 and 10 and appends 3, although 3 is already further
    // back: only neighbouring repeats are avoided.
    EXPECT_TRUE(h.Activate(3, nOld));
    EXPECT_EQ(h.Entries(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 3}));
    EXPECT_FALSE(h.CanGoForward());
    EXPECT_EQ(h.CheckInvariants(), "");
}

TEST(TasksHistoryTest, HistoryListsMoveByTheirPositionOrOneStep)
{
    CVizoTasksHistory h;
    int nOld = 0;
    for (int page : {1, 2, 3, 4})
        h.Activate(page, nOld);
    // The nearest page comes first, so an index into this list is the number of steps less one.
    EXPECT_EQ(h.BackList(), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_TRUE(h.Back(2)) << "the third entry";
    EXPECT_EQ(h.Current(), 1);
    // From page 1 the forward list is 2, 3, 4, and index 1 is page 3. An index outside the list,
    // like the 9 below, counts as a single step.
    EXPECT_TRUE(h.Forward(1));
    EXPECT_EQ(h.Current(), 3);
    EXPECT_TRUE(h.Back(9)) << "beyond the list: one step";
    EXPECT_EQ(h.Current(), 2);
    EXPECT_TRUE(h.Forward(9));
    EXPECT_EQ(h.Current(), 3);
    EXPECT_TRUE(h.Forward());
    EXPECT_FALSE(h.Forward());
}

TEST(TasksHistoryTest, RemovingAPageRenumbersAndMergesVisits)
{
    CVizoTasksHistory h;
    int nOld = 0;
    // With the starting page the entries are 0 2 1 2 3. Two steps back make page 1 current, so the
    // removal takes away the very entry the history stands on.
    for (int page : {2, 1, 2, 3})
        h.Activate(page, nOld);
    h.Back();
    h.Back(); // on the second "2"... back to 1
    h.RemovePage(1);
    EXPECT_EQ(h.Entries(), (std::vector<int>{0, 1, 2})) << "0 2 1 2 3 without 1 is 0 2 2 3, renumbered and merged";
    EXPECT_EQ(h.CheckInvariants(), "");
    // The first two removals shorten 0 1 2 to 0 1 and then to 0, since later pages move down by
    // one. The third would leave nothing, and the history keeps a single entry for page 0 instead.
    h.RemovePage(0);
    h.RemovePage(0);
    h.RemovePage(0);
    EXPECT_EQ(h.Entries(), (std::vector<int>{0}));
    EXPECT_EQ(h.Position(), 0);
}

TEST(TasksLayoutTest, PlacesCaptionsAndTasksByTheMetrics)
{
    CModel model;
    model.Add(L"Files", {L"Open", L"Save as"});
    model.Add(L"", {L"Label"});
    CMeasureDouble measure;
    const auto res = CVizoTasksLayout::Reposition(Params(), model.List(), 2, FALSE, measure);
    CVizoTasksPaneGroup& g = *model.groups[0];
    EXPECT_EQ(g.m_rect, CRect(12, 12, 188, 37)) << "caption: max(25, 13 + 7) high";
    // First row: extra 0 + row space 4; height max(16 image, 13 text).
    EXPECT_EQ(g.m_lstTasks[0]->m_rect, CRect(24, 41, 176, 57)) << "stretched to the indent";
    EXPECT_EQ(g.m_lstTasks[1]->m_rect, CRect(24, 61, 176, 77));
    // The task area starts at the caption's bottom and ends one row space below the last task: 77
    // + 4 = 81.
    EXPECT_EQ(g.m_rectGroup, CRect(12, 37, 188, 81));
    CVizoTasksPaneGroup& g2 = *model.groups[1];
    EXPECT_TRUE(g2.m_rect.IsRectEmpty()) << "no name, no caption";
    EXPECT_EQ(g2.m_lstTasks[0]->m_rect.top, 81 + 15 + 4);
    // The second group starts at 81 + 15 = 96, its task takes 100 to 116 and its area ends at 120.
    // Adding the group space gives 135, so the height is 132.
    EXPECT_EQ(res.nHeight, 135 - 15 + 12) << "the last bottom, less the group space, plus the margin";
}

TEST(TasksLayoutTest, CollapsedAndBottomGroupsAndCalculationOnly)
{
    CModel model;
    CVizoTasksPaneGroup* g1 = model.Add(L"One", {L"a", L"b"});
    CVizoTasksPaneGroup* g2 = model.Add(L"Two", {L"c"}, TRUE);
    g1->m_bIsCollapsed = TRUE;
    CMeasureDouble measure;
    CVizoTasksLayout::Reposition(Params(), model.List(), 2, FALSE, measure);
    EXPECT_EQ(g1->m_rectGroup.Height(), 0);
    EXPECT_TRUE(g1->m_lstTasks[0]->m_rect.IsRectEmpty());
    EXPECT_EQ(g2->m_rectGroup.bottom, 400 - 12) << "the bottom group sits on the bottom margin";
    EXPECT_EQ(g2->m_rect.bottom, g2->m_rectGroup.top);

    // Measuring a collapsed group as expanded changes no rectangle.
    const CRect before = g2->m_rectGroup;
    g1->m_bIsCollapsed = FALSE;
    VIZO_TASKS_LAYOUT_PARAMS p = Params();
    p.pMeasured = g1;
    // With pMeasured set, the height is that of this group's task area alone, 44 px, without
    // captions or margins.
    EXPECT_EQ(CVizoTasksLayout::Reposition(p, model.List(), 2, TRUE, measure).nHeight, 4 + 16 + 4 + 16 + 4);
    EXPECT_EQ(g2->m_rectGroup, before);

    // While it scrolls, the bottom group stays in the flow.
    p = Params();
    // A last row above 0 means scrolling. Group one now ends at 81, the caption of group two takes
    // 96 to 121 and its area ends at 145, instead of 388 at the bottom margin.
    p.nLastRow = 3;
    CVizoTasksLayout::Reposition(p, model.List(), 2, FALSE, measure);
    EXPECT_LT(g2->m_rectGroup.bottom, 200);
}

TEST(TasksLayoutTest, TextExtentsAreMeasuredAgainOnlyWhenNameFontOrWidthChange)
{
    CModel model;
    model.Add(L"G", {L"one", L"two", L"a text long enough to need breaking into lines"});
    CMeasureDouble measure;
    VIZO_TASKS_LAYOUT_PARAMS p = Params();
    CVizoTasksLayout::Reposition(p, model.List(), 1, FALSE, measure);
    // One measurement for each of the three tasks. The repeated pass and the calculation-only pass
    // after it are served from the cached extents.
    EXPECT_EQ(measure.m_nCalls, 3);
    CVizoTasksLayout::Reposition(p, model.List(), 1, FALSE, measure);
    CVizoTasksLayout::Reposition(p, model.List(), 1, TRUE, measure);
    EXPECT_EQ(measure.m_nCalls, 3) << "nothing changed";
    model.groups[0]->m_lstTasks[1]->m_strName = L"TWO";
    CVizoTasksLayout::Reposition(p, model.List(), 1, FALSE, measure);
    EXPECT_EQ(measure.m_nCalls, 4) << "the renamed task only";
    p.rectArea.right = 150;
    CVizoTasksLayout::Reposition(p, model.List(), 1, FALSE, measure);
    EXPECT_EQ(measure.m_nCalls, 4) << "one-line extents do not depend on the width";
    // The text has 150 - 24 - 45 = 81 px. The two short names are 21 px wide and fit, so the long
    // one alone needs a wrapped measurement.
    p.bWrapTasks = TRUE;
    CVizoTasksLayout::Reposition(p, model.List(), 1, FALSE, measure);
    EXPECT_EQ(measure.m_nCalls, 5) << "only the text wider than the width is broken";
    EXPECT_EQ(model.groups[0]->m_lstTasks[2]->m_rect.Height(), 5 * 13) << "46 characters, 11 a line in 81 px";
    // The text width falls to 51 px. The short names still fit and the one-line extents stay
    // valid, so one call is added.
    p.rectArea.right = 120;
    CVizoTasksLayout::Reposition(p, model.List(), 1, FALSE, measure);
    EXPECT_EQ(measure.m_nCalls, 6) << "wrapped extents follow the width";
    // Three one-line extents and one wrapped height are measured anew: 6 + 4 = 10.
    ++p.nFontGeneration;
    CVizoTasksLayout::Reposition(p, model.List(), 1, FALSE, measure);
    EXPECT_EQ(measure.m_nCalls, 10) << "a new font: every line, and the long text broken again";
}

TEST(TasksLayoutTest, WrappedTaskGrowsAndHostedWindowIsCutAtTheTop)
{
    CModel model;
    CVizoTasksPaneGroup* g = model.Add(L"G", {L"a very long task text that wraps"});
    g->m_lstTasks.push_back(std::make_unique<CVizoTasksPaneTask>(g, L"", -1, 0, 0, reinterpret_cast<HWND>(1), 50));
    CMeasureDouble measure;
    VIZO_TASKS_LAYOUT_PARAMS p = Params();
    p.bWrapTasks = TRUE;
    CVizoTasksLayout::Reposition(p, model.List(), 1, FALSE, measure);
    // This refers to the rectangle inside the task, so it is checked before the scrolled pass
    // below rewrites it.
    const CRect& r = g->m_lstTasks[0]->m_rect;
    // Text from 12+12+16+5 = 45 to 176: 131 px, 18 characters a line, 32 characters.
    EXPECT_EQ(r.Height(), 26);
    EXPECT_EQ(r.left, 24);

    p.nScrollPos = 5; // 80 px up: the window (top at 71) loses its head
    const auto res = CVizoTasksLayout::Reposition(p, model.List(), 1, FALSE, measure);
    ASSERT_EQ(res.clipped.size(), 1u);
    // Scrolled by 5 rows of 16 px, the window would start at 71 - 80 = -9. Its top is held at 1
    // and the 10 px cut off are reported with it.
    EXPECT_EQ(g->m_lstTasks[1]->m_rect.top, 1);
    EXPECT_EQ(res.clipped[0].second, 1 - (71 - 80));
}

TEST(TasksLayoutTest, AnimatedGroupIsCutAtItsAnimatedHeight)
{
    CModel model;
    CVizoTasksPaneGroup* g = model.Add(L"G", {L"a", L"b", L"c"});
    CMeasureDouble measure;
    VIZO_TASKS_LAYOUT_PARAMS p = Params();
    p.pAnimated = g;
    p.nAnimatedHeight = 30;
    const auto res = CVizoTasksLayout::Reposition(p, model.List(), 1, FALSE, measure);
    EXPECT_EQ(g->m_rectGroup.Height(), 30);
    // Uncut, the second task would end at 77, but the area that starts at 37 ends at 67 while it
    // is 30 high.
    EXPECT_LE(g->m_lstTasks[1]->m_rect.bottom, g->m_rectGroup.bottom);
    // Three rows of 20 and the leading 4 make 64 px, of which 34 are hidden.
    EXPECT_EQ(res.nAnimClipped, (4 + 3 * 20) - 30);
}

TEST(TasksScrollTest, RowsWheelEnsureVisibleAndCollapseDuration)
{
    // The sign is dropped and a part of a notch counts as a whole one: 361 / 120 gives 4 lines.
    struct {
        int delta, lines;
    } wheel[] = {{120, 1}, {240, 2}, {60, 1}, {-120, 1}, {-361, 4}};
    for (const auto& c : wheel)
        EXPECT_EQ(CVizoTasksLayout::WheelLines(c.delta), c.lines) << c.delta;

    // The duration comes to 0.05 for each row, so 100 px in rows of 20 give 0.25, up to the cap of
    // 0.5. A row height of 0 gives the time of one row.
    EXPECT_DOUBLE_EQ(CVizoTasksLayout::CollapseDuration(100, 20), 0.25);
    EXPECT_DOUBLE_EQ(CVizoTasksLayout::CollapseDuration(200, 20), 0.5);
    EXPECT_DOUBLE_EQ(CVizoTasksLayout::CollapseDuration(400, 20), 0.5) << "capped";
    EXPECT_DOUBLE_EQ(CVizoTasksLayout::CollapseDuration(10, 0), 0.05);

    CVizoTasksScroll s;
    s.m_nRowHeight = 20;
    // 600 px of content are 30 rows, so the last index is 29; the area of 200 px counts as 9
    // visible rows, one less than the 10 that fit.
    s.Update(200, 600);
    EXPECT_EQ(s.m_nVisibleRows, 9);
    EXPECT_EQ(s.m_nLastRow, 29);
    // Limited to 0, where it already stands; the result tells whether the position changed.
    EXPECT_FALSE(s.SetPos(-3));
    EXPECT_TRUE(s.SetPos(100));
    EXPECT_EQ(s.m_nScrollPos, 21) << "last - visible + 1";
    // Code 6 goes from 21 back to the top and code 3 moves down by the 9 visible rows. Code 8
    // moves nothing and returns FALSE.
    EXPECT_TRUE(s.OnScrollCode(6, 0));
    EXPECT_TRUE(s.OnScrollCode(3, 0));
    EXPECT_EQ(s.m_nScrollPos, 9);
    EXPECT_FALSE(s.OnScrollCode(8, 0));
    // An item below the area: just enough rows to show its bottom.
    EXPECT_EQ(s.PosToShow(230, 250, 0, 200), 9 + 3);
    EXPECT_EQ(s.PosToShow(-45, -25, 0, 200), 9 - 3);
    EXPECT_EQ(s.PosToShow(-4000, -3980, 0, 200), 0) << "never below 0";
    EXPECT_EQ(s.PosToShow(4000, 4020, 0, 200), 21) << "never past the end";
    // The content now fits the area, so the old position 9 falls back to 0.
    s.Update(200, 150);
    EXPECT_EQ(s.m_nScrollPos, 0);
    EXPECT_EQ(s.m_nLastRow, 0);
}

TEST(ToolBoxCellsTest, GridAndListCellsAndPageHeights)
{
    VIZO_TOOLBOX_CELLS_PARAMS p;
    p.rectClient = CRect(0, 0, 100, 200);
    p.sizeButton = CSize(36, 36);
    p.bGrid = TRUE;
    std::vector<CRect> rects;
    EXPECT_EQ(CVizoToolBoxCells::Layout(p, {true, true, false, true, true, true}, rects), 0);
    // A cell is 12 px larger than the 36-px button each way, and the first one starts after a
    // margin of 4.
    EXPECT_EQ(rects[0], CRect(4, 4, 52, 52));
    EXPECT_EQ(rects[1], CRect(52, 4, 100, 52)) << "two 48-px cells in 96 px";
    EXPECT_TRUE(rects[2].IsRectEmpty()) << "not shown: no cell";
    // The hidden tool takes no place, so the fourth tool is the third one shown and opens the
    // second row at 4 + 48.
    EXPECT_EQ(rects[3].top, 52);
    EXPECT_EQ(rects[5].top, 100) << "five tools: three rows";
    EXPECT_EQ(CVizoToolBoxCells::PageHeight(p, 5), 3 * 48 + 8);
    EXPECT_EQ(CVizoToolBoxCells::PageHeight(p, 0), 0);

    p.rectClient.bottom = 60;
    // Seven tools make four rows. Row 0 is scrolled out, row 1 starts at 4, row 2 at 52 still
    // begins above the bottom of 60, and row 3 at 100 is the one counted as below.
    p.nFirstRow = 1;
    EXPECT_EQ(CVizoToolBoxCells::Layout(p, std::vector<bool>(7, true), rects), 1) << "the fourth row is below";
    EXPECT_TRUE(rects[0].IsRectEmpty());
    EXPECT_EQ(rects[2].top, 4);

    p.bGrid = FALSE;
    p.nTextHeight = 13;
    p.sizeButton = CSize(16, 16);
    // The parameters are reused, so the scrolled first row and the low client area must be undone
    // for the list.
    p.nFirstRow = 0;
    p.rectClient = CRect(0, 0, 100, 200);
    EXPECT_EQ(CVizoToolBoxCells::Layout(p, {true, true}, rects), 0);
    EXPECT_EQ(rects[1], CRect(0, 24, 100, 44)) << "one row per tool";
    EXPECT_EQ(CVizoToolBoxCells::PageHeight(p, 2), 2 * 20 + 8);
}
