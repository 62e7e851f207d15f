// The grid's mouse and keyboard through the headless back end: clicks that
// select and a second click that edits, the drag threshold and drag
// selection, modifiers, the row header, check boxes, double clicks, key
// moves, and the in-place tooltip over a cut text.
#include "gallery/RangeControlsFixture.h"

#include "VizoGridCtrl.h"
#include "VizoRegisteredMessages.h"

#include <memory>
#include <vector>

namespace {

using Id = CVizoGridItemID;
using Range = CVizoGridRange;

// Records each edit the keys and clicks begin, with its reason.
class CEditRecordingGrid : public CVizoGridCtrl {
public:
    std::vector<DWORD> edits;
    // The override does not call the base class, so no editor opens and the keys and clicks that
    // follow still go to the grid. TRUE reports the edit as begun. The reason is read inside the
    // call, while it belongs to the edit being asked for.
    BOOL EditItem(CVizoGridRow*, LPPOINT) override
    {
        edits.push_back(GetBeginEditReason());
        return TRUE;
    }
};

// A 300 x 200 grid at the parent's top-left: 100 rows of 20, three columns
// of 80, no header, single-click editing off.
class GridInputTest : public RangeControlsTest {
protected:
    // The parent hook is set before the grid is created, so that no notice of the grid goes
    // unrecorded. The rows are laid out by AdjustLayout at the end, because the tests aim their
    // clicks at the item rectangles that it places.
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        ParentHook() = [this](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
            if (msg == VIZOMSG_DOVO_GRID_ITEM_DBLCLICK) {
                dblClicks.push_back({wParam, lParam});
            } else if (msg == VIZOMSG_DOVO_GRID_HEADERCHECKBOX_CLICK) {
                headerChecks.push_back({wParam, lParam});
            } else if (msg == VIZOMSG_DOVO_GRID_ROW_CHECKBOX_CLICK) {
                // This is the one message the hook answers itself: returning true makes
                // checkAnswer the result the grid sees. The other two are recorded and passed on
                // with false.
                ++checkClicks;
                result = checkAnswer;
                return true;
            }
            return false;
        };
        grid = std::make_unique<CEditRecordingGrid>();
        ASSERT_TRUE(grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), Parent(), 7));
        grid->EnableColumnHeader(FALSE);
        grid->EnableSingleClickEdit(FALSE);
        grid->SetCustomRowHeight(20);
        for (int c = 0; c < 3; ++c)
            grid->InsertColumn(c, L"c", 80);
        for (int r = 0; r < 100; ++r) {
            CVizoGridRow* pRow = grid->CreateRowWithItems(3);
            pRow->GetItem(0)->SetValue(COleVariant(L"text"), FALSE);
            grid->AddRow(pRow, FALSE);
        }
        grid->AdjustLayout();
        grid->SetFocus();
        PlatformPumpMessages();
    }
    void TearDown() override
    {
        // The grid goes first, while the parent window and the hook that points into this fixture
        // are still there.
        grid.reset();
        RangeControlsTest::TearDown();
    }
    HWND Hwnd() const { return grid->GetSafeHwnd(); }
    // The middle of an item on screen.
    CPoint At(int nRow, int nColumn) const { return grid->GetRow(nRow)->GetItem(nColumn)->GetRect().CenterPoint(); }
    // The modifiers go down before the press and come up after the release, so the whole click
    // sees them. The wait at the end keeps two calls in a row two single clicks; a test that wants
    // a double click calls Click twice without waiting.
    void ClickItem(int nRow, int nColumn, std::initializer_list<UINT> mods = {})
    {
        for (UINT m : mods)
            PlatformTestKey(m, true);
        const CPoint pt = At(nRow, nColumn);
        Click(Hwnd(), pt.x, pt.y);
        for (UINT m : mods)
            PlatformTestKey(m, false);
        PlatformPumpMessages();
        Wait(600); // past the double-click time
    }
    std::vector<Range> Ranges() const { return grid->GetSelectionRanges(); }

    std::unique_ptr<CEditRecordingGrid> grid;
    std::vector<std::pair<WPARAM, LPARAM>> dblClicks;
    std::vector<std::pair<WPARAM, LPARAM>> headerChecks;
    int checkClicks = 0;
    // Zero leaves the toggling of a row's check box to the grid; a test sets 1 to claim the click
    // for the owner.
    LRESULT checkAnswer = 0;
};

} // namespace

TEST_F(GridInputTest, FirstClickSelectsASecondClickEdits)
{
    ClickItem(2, 1);
    EXPECT_EQ(grid->GetCurrentItemId(), Id(2, 1));
    // The two types order their numbers differently: an Id is row, column, while a Range is left
    // column, top row, right column, bottom row. Row 2, column 1 is therefore Id(2, 1) but
    // Range(1, 2, 1, 2).
    EXPECT_EQ(Ranges(), std::vector<Range>{Range(1, 2, 1, 2)});
    EXPECT_TRUE(grid->edits.empty());

    ClickItem(2, 1);
    EXPECT_EQ(grid->edits, std::vector<DWORD>{0x8000});

    // Held past 200 ms: selected, no click action.
    const CPoint pt = At(2, 1);
    Down(Hwnd(), pt.x, pt.y);
    Wait(250);
    Up(Hwnd(), pt.x, pt.y);
    // The item was already current, so a short click here would have added a second edit; the
    // count staying at 1 shows that the long hold suppressed it.
    EXPECT_EQ(grid->edits.size(), 1u);
    EXPECT_FALSE(grid->IsTrackingSelection());
    EXPECT_EQ(::GetCapture(), nullptr);

    // Single-click editing edits a new item at once.
    Wait(600);
    grid->EnableSingleClickEdit(TRUE);
    ClickItem(4, 0);
    // Row 4 was not current before, so the second entry in the list comes from the very click that
    // selected the item.
    EXPECT_EQ(grid->GetCurrentItemId(), Id(4, 0));
    EXPECT_EQ(grid->edits, (std::vector<DWORD>{0x8000, 0x8000}));
}

TEST_F(GridInputTest, MovingMoreThanFivePixelsStartsDragging)
{
    struct Case {
        int dy;
        bool clicks;
    };
    // The limit itself still counts as a click: 5 pixels edits, 6 does not. The press is at the
    // middle of a row 20 high, so both moves end inside the same item and the current item cannot
    // tell the cases apart; the recorded edit does.
    for (const Case& c : {Case{5, true}, Case{6, false}}) {
        ClickItem(3, 1); // current, so a click would edit
        // In the second round the item is already current, so the preparing click begins an edit
        // of its own, which must not be counted.
        grid->edits.clear();
        const CPoint pt = At(3, 1);
        Down(Hwnd(), pt.x, pt.y);
        // Tracking begins with the press, before the distance is known; the threshold decides what
        // the release does.
        EXPECT_TRUE(grid->IsTrackingSelection());
        Move(Hwnd(), pt.x, pt.y + c.dy);
        Up(Hwnd(), pt.x, pt.y + c.dy);
        EXPECT_EQ(!grid->edits.empty(), c.clicks) << c.dy;
        EXPECT_EQ(grid->GetCurrentItemId(), Id(3, 1)) << c.dy;
        Wait(600);
    }
}

TEST_F(GridInputTest, DraggingExtendsAndScrollsAtTheEdge)
{
    const CPoint from = At(2, 0);
    Down(Hwnd(), from.x, from.y);
    const CPoint to = At(5, 1);
    Move(Hwnd(), to.x, to.y);
    // The range is spanned between the pressed item (2, 0) and the one under the mouse (5, 1),
    // giving columns 0 to 1 and rows 2 to 5. The pressed item stays current as the anchor.
    EXPECT_EQ(Ranges(), std::vector<Range>{Range(0, 2, 1, 5)});
    EXPECT_EQ(grid->GetCurrentItemId(), Id(2, 0));

    // Later moves are followed on the 100 ms ticks.
    const CPoint next = At(6, 1);
    Move(Hwnd(), next.x, next.y);
    // The first move past the threshold was followed at once, but this one waits for the timer, so
    // the old end still stands until 100 ms have passed.
    EXPECT_EQ(grid->GetSelectionEndId(), Id(5, 1));
    Wait(100);
    EXPECT_EQ(grid->GetSelectionEndId(), Id(6, 1));

    // Below the list: one line per tick.
    const int nBottom = grid->GetListRect().bottom;
    Move(Hwnd(), next.x, nBottom + 30);
    Wait(100);
    // A line is one row of 20 pixels, so the position goes to 20 and then 40 without a further
    // mouse move.
    EXPECT_EQ(grid->GetVScrollPos(), 20);
    Wait(100);
    EXPECT_EQ(grid->GetVScrollPos(), 40);
    // Ten rows of 20 fit in the 200 pixels. After the first tick the position is 20 and rows 1 to
    // 10 are in view; the second tick extends to row 10 and then scrolls on to 40.
    EXPECT_EQ(grid->GetSelectionEndId().m_nRow, 10) << "the last row in view before the step";

    // Cancel mode ends the gesture without a click.
    grid->SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(grid->IsTrackingSelection());
    EXPECT_EQ(::GetCapture(), nullptr);
    // The release comes after the gesture has ended, so it must not be taken for the end of a
    // click.
    Up(Hwnd(), next.x, nBottom + 30);
    EXPECT_TRUE(grid->edits.empty());
}

TEST_F(GridInputTest, ModifiersExtendAddAndRightClicksKeepTheSelection)
{
    ClickItem(1, 0);
    ClickItem(3, 1, {VK_SHIFT});
    // Shift spans from the current item (1, 0), which stays current; Ctrl below adds a second
    // range and makes its item the current one.
    EXPECT_EQ(Ranges(), std::vector<Range>{Range(0, 1, 1, 3)});
    EXPECT_EQ(grid->GetCurrentItemId(), Id(1, 0));
    ClickItem(5, 2, {VK_CONTROL});
    EXPECT_EQ(Ranges().size(), 2u);
    EXPECT_EQ(grid->GetCurrentItemId(), Id(5, 2));

    CPoint pt = At(2, 0);
    // PlatformTestClick takes screen coordinates, hence the conversion. Item (2, 0) lies within
    // the Shift range of rows 1 to 3, while (8, 0) further down lies in neither range and replaces
    // both.
    PlatformTestClick(ToScreen(Hwnd(), pt.x, pt.y).x, ToScreen(Hwnd(), pt.x, pt.y).y, BackendButton::Right);
    PlatformPumpMessages();
    EXPECT_EQ(Ranges().size(), 2u) << "a right click on the selection keeps it";
    pt = At(8, 0);
    PlatformTestClick(ToScreen(Hwnd(), pt.x, pt.y).x, ToScreen(Hwnd(), pt.x, pt.y).y, BackendButton::Right);
    PlatformPumpMessages();
    EXPECT_EQ(Ranges(), std::vector<Range>{Range(0, 8, 0, 8)});
    EXPECT_TRUE(grid->edits.empty());

    // A click below the last row clears.
    grid->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    // Makes sure there is a blank strip under the last row; otherwise the click one pixel above
    // the list's bottom would hit row 99 and select it.
    ASSERT_LT(grid->GetRow(99)->GetRect().bottom, grid->GetListRect().bottom);
    Click(Hwnd(), 100, grid->GetListRect().bottom - 1);
    EXPECT_TRUE(Ranges().empty());
}

TEST_F(GridInputTest, DoubleClickTellsTheOwnerAndEdits)
{
    ClickItem(2, 1);
    const CPoint pt = At(2, 1);
    // These two clicks follow each other without a wait and so form the double click. ClickItem
    // before them has waited, so its click is not part of the pair.
    Click(Hwnd(), pt.x, pt.y);
    Click(Hwnd(), pt.x, pt.y);
    ASSERT_EQ(dblClicks.size(), 1u);
    EXPECT_EQ(dblClicks[0].first, 0u);
    EXPECT_EQ(dblClicks[0].second, reinterpret_cast<LPARAM>(grid->GetRow(2)->GetItem(1)));
    ASSERT_FALSE(grid->edits.empty());
    // Just the last reason is compared, which leaves open whether the first click of the pair
    // began an edit as well.
    EXPECT_EQ(grid->edits.back(), 0x18000u);
}

TEST_F(GridInputTest, RowCheckBoxesToggleUnlessTheOwnerAnswers)
{
    grid->EnableRowCheckBoxes(TRUE);
    grid->AdjustLayout();
    CVizoGridRow* pRow = grid->GetRow(3);
    // The box has a place only after the layout has been redone with check boxes enabled.
    const CPoint box = pRow->GetCheckBoxRect(0).CenterPoint();
    Click(Hwnd(), box.x, box.y);
    EXPECT_EQ(checkClicks, 1);
    EXPECT_EQ(pRow->GetCheck(), 1);
    EXPECT_EQ(grid->GetCurrentItemId(), Id(3, -1)) << "the click selects the row";

    // Space toggles too, and does not begin an edit.
    Key(VK_SPACE);
    // Space acts on row 3 because the click made it current. It also goes through the owner, which
    // makes it the second notice.
    EXPECT_EQ(pRow->GetCheck(), 0);
    EXPECT_TRUE(grid->edits.empty());

    checkAnswer = 1;
    Wait(600);
    Click(Hwnd(), box.x, box.y);
    // Click, Space, click: the owner was told a third time, but its answer of 1 kept the check at
    // 0.
    EXPECT_EQ(checkClicks, 3);
    EXPECT_EQ(pRow->GetCheck(), 0);

    // The header's check box, at the start of the first column.
    grid->EnableColumnHeader(TRUE, 9);
    const CRect header = grid->GetHeaderRect();
    Click(Hwnd(), header.left + grid->GetRowExtraOffset() + grid->GetButtonSize() / 2, header.CenterPoint().y);
    ASSERT_EQ(headerChecks.size(), 1u);
    // 7 is the control ID the grid was created with in SetUp.
    EXPECT_EQ(headerChecks[0].first, 7u);
    EXPECT_EQ(headerChecks[0].second, 0);
    EXPECT_TRUE(grid->GetHeaderCheck());
}

TEST_F(GridInputTest, ExpandBoxClickToggles)
{
    CVizoGridRow* pGroup = grid->GetRow(5);
    pGroup->AllowSubItems();
    // The row must be allowed sub-items before one is added. It starts out expanded, so the first
    // click closes it.
    pGroup->AddSubItem(grid->CreateRowWithItems(3), FALSE);
    grid->AdjustLayout();
    ASSERT_TRUE(pGroup->IsExpanded());
    const CPoint box = pGroup->GetExpandBoxRect(0).CenterPoint();
    Click(Hwnd(), box.x, box.y);
    EXPECT_FALSE(pGroup->IsExpanded());
    EXPECT_EQ(grid->GetCurrentItemId(), Id(5, -1));
    Wait(600);
    // The same point still hits the box, since collapsing moves the rows below the group and not
    // the group itself.
    Click(Hwnd(), box.x, box.y);
    EXPECT_TRUE(pGroup->IsExpanded());
}

TEST_F(GridInputTest, RowHeaderAndCornerSelect)
{
    grid->EnableColumnHeader(TRUE, 9);
    grid->EnableRowHeader(TRUE, 8, 50);
    const CRect rh = grid->GetRowHeaderRect();
    ASSERT_FALSE(rh.IsRectEmpty());
    const int y4 = grid->GetRow(4)->GetRect().CenterPoint().y;
    Click(Hwnd(), rh.left + 10, y4);
    EXPECT_EQ(Ranges(), std::vector<Range>{Range(0, 4, 2, 4)});
    Wait(600);
    // Shift is held by hand here because ClickItem aims at items, not at the row header. The range
    // grows from row 4, chosen by the click before, to row 6 across the three columns.
    PlatformTestKey(VK_SHIFT, true);
    Click(Hwnd(), rh.left + 10, grid->GetRow(6)->GetRect().CenterPoint().y);
    PlatformTestKey(VK_SHIFT, false);
    EXPECT_EQ(Ranges(), std::vector<Range>{Range(0, 4, 2, 6)});
    Wait(600);

    const CPoint corner = grid->GetSelectAllAreaRect().CenterPoint();
    Click(Hwnd(), corner.x, corner.y);
    EXPECT_EQ(Ranges(), std::vector<Range>{Range(0, 0, 2, 99)});
}

TEST_F(GridInputTest, ArrowsMoveAndShiftExtends)
{
    grid->SetCurSel(Id(3, 1), 0x088);
    Key(VK_DOWN, {VK_SHIFT});
    Key(VK_DOWN, {VK_SHIFT});
    EXPECT_EQ(grid->GetCurrentItemId(), Id(3, 1));
    // With Shift the current item stays as the anchor and the selection's end moves: 3 to 5 after
    // two steps.
    EXPECT_EQ(grid->GetSelectionEndId(), Id(5, 1));
    EXPECT_EQ(Ranges(), std::vector<Range>{Range(1, 3, 1, 5)});

    // Without Shift a move starts from the current item again.
    Key(VK_RIGHT);
    // The step is counted from the current item (3, 1), not from the selection's end (5, 1), so
    // Right arrives at (3, 2).
    EXPECT_EQ(grid->GetCurrentItemId(), Id(3, 2));
    Key(VK_LEFT, {VK_CONTROL});
    EXPECT_EQ(grid->GetCurrentItemId(), Id(3, 2)) << "Ctrl+Left does nothing";
    Key(VK_UP);
    EXPECT_EQ(Ranges(), std::vector<Range>{Range(2, 2, 2, 2)});

    // Left from the first column of an unscrolled grid takes the whole row.
    Key(VK_LEFT);
    Key(VK_LEFT);
    Key(VK_LEFT);
    // Three steps from (2, 2): column 1, column 0, then -1, which stands for the whole row and
    // selects columns 0 to 2.
    EXPECT_EQ(grid->GetCurrentItemId(), Id(2, -1));
    EXPECT_EQ(Ranges(), std::vector<Range>{Range(0, 2, 2, 2)});

    // Tab wraps from the last column to the next row's first.
    grid->SetCurSel(Id(6, 2), 0x088);
    Key(VK_TAB);
    EXPECT_EQ(grid->GetCurrentItemId(), Id(7, 0));

    // Down on the last row stays and does not scroll.
    Key(VK_END);
    EXPECT_EQ(grid->GetCurrentItemId(), Id(99, 0));
    const int nPos = grid->GetVScrollPos();
    // A position of 0 would make the comparison after the next key meaningless.
    EXPECT_GT(nPos, 0);
    Key(VK_DOWN);
    EXPECT_EQ(grid->GetCurrentItemId(), Id(99, 0));
    EXPECT_EQ(grid->GetVScrollPos(), nPos);
    Key(VK_HOME);
    EXPECT_EQ(grid->GetCurrentItemId(), Id(0, 0));
    EXPECT_EQ(grid->GetVScrollPos(), 0);

    // In whole-row mode Left and Right step rows.
    grid->SetWholeRowSel(TRUE);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    // Home left row 0 current, so two steps right reach row 2 and one step left returns to row 1.
    EXPECT_EQ(grid->GetCurrentItemId().m_nRow, 2);
    Key(VK_LEFT);
    EXPECT_EQ(grid->GetCurrentItemId().m_nRow, 1);
}

TEST_F(GridInputTest, UpAndDownStepOverCaptionRows)
{
    grid->InsertRowAfter(3, grid->CreateCaptionRow(L"caption"), FALSE);
    grid->AdjustLayout();
    // The caption row takes index 4 and the former row 4 becomes 5, so Up and Down must go between
    // 3 and 5.
    ASSERT_FALSE(grid->GetRow(4)->HasValueItems());
    grid->SetCurSel(Id(5, 1), 0x088);
    Key(VK_UP);
    EXPECT_EQ(grid->GetCurrentItemId(), Id(3, 1));
    Key(VK_DOWN);
    EXPECT_EQ(grid->GetCurrentItemId(), Id(5, 1));

    // A caption row at the top of the view: the move scrolls to the row above.
    grid->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    grid->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    grid->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    grid->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    // Four lines down put the caption row first in view. Row 3, the target of the next Up from row
    // 5, is then just above the view.
    ASSERT_EQ(grid->GetFirstVisibleRow(), 4);
    Key(VK_UP);
    EXPECT_EQ(grid->GetCurrentItemId(), Id(3, 1));
    EXPECT_EQ(grid->GetFirstVisibleRow(), 3);
}

TEST_F(GridInputTest, PagesCtrlAAndTypingToEdit)
{
    grid->SetCurSel(Id(0, 0), 0x088);
    Key(VK_NEXT);
    EXPECT_EQ(grid->GetCurrentItemId(), Id(9, 0)) << "the last row of the page";
    Key(VK_NEXT);
    // Each Page Down moves nine rows, one less than the ten that fit, so the last row of the old
    // page is the first of the new one.
    EXPECT_EQ(grid->GetCurrentItemId(), Id(18, 0));
    EXPECT_EQ(grid->GetRow(18)->GetRect().bottom, grid->GetListRect().bottom);
    // Page Up probes one page above the row's bottom.
    Key(VK_PRIOR);
    // Page Up is not the exact reverse of Page Down: from row 18 it goes to 10, not back to 9.
    EXPECT_EQ(grid->GetCurrentItemId(), Id(10, 0));

    Key('A', {VK_CONTROL});
    EXPECT_EQ(Ranges(), std::vector<Range>{Range(0, 0, 2, 99)});
    // Selecting everything leaves an end that matches no item, so code reading the end must not
    // use it as a row index unchecked.
    EXPECT_EQ(grid->GetSelectionEndId(), Id(-2, -2));
    EXPECT_TRUE(grid->edits.empty()) << "Ctrl+letter begins nothing";

    Key('X');
    EXPECT_EQ(grid->edits, std::vector<DWORD>{0x20000});
    Key(VK_F2);
    EXPECT_EQ(grid->edits.back(), 0x400u);

    // Rows that fit leave no page: the page keys do nothing.
    grid->RemoveAll();
    for (int r = 0; r < 3; ++r)
        grid->AddRow(grid->CreateRowWithItems(3), FALSE);
    grid->AdjustLayout();
    // Three rows of 20 take 60 of the 200 pixels, so there is nothing to scroll.
    ASSERT_EQ(grid->GetVScrollPage(), 0);
    grid->SetCurSel(Id(0, 0), 0x088);
    Key(VK_NEXT);
    EXPECT_EQ(grid->GetCurrentItemId(), Id(0, 0));
}

TEST_F(GridInputTest, InplaceToolTipShowsACutTextAndHidesOutside)
{
    CVizoGridItem* pItem = grid->GetRow(2)->GetItem(0);
    pItem->SetValue(COleVariant(L"a text much longer than its cell"), FALSE);
    const CPoint pt = At(2, 0);
    Move(Hwnd(), pt.x, pt.y);
    // Either state passes, as the tooltip control may not exist before it is first needed. The
    // long text alone shows nothing: the item's cut mark decides.
    EXPECT_TRUE(grid->GetInplaceToolTip() == nullptr || !grid->GetInplaceToolTip()->IsWindowVisible())
        << "the text was not cut";

    // The mark is set by hand, so the test does not depend on a paint measuring the text. The next
    // move stays in the same cell, one pixel aside.
    pItem->SetTextCut(TRUE);
    Move(Hwnd(), pt.x + 1, pt.y);
    CVizoInplaceToolTipCtrl* pTip = grid->GetInplaceToolTip();
    ASSERT_NE(pTip, nullptr);
    EXPECT_TRUE(pTip->IsWindowVisible());
    EXPECT_EQ(pTip->GetText(), CString(L"a text much longer than its cell"));
    CRect rectTip;
    pTip->GetWindowRect(rectTip);
    EXPECT_EQ(rectTip.TopLeft(), ToScreen(Hwnd(), pItem->GetRect().left, pItem->GetRect().top));

    // Out of the window: hidden, and the capture given back.
    Move(Hwnd(), 350, 250);
    // The point 350, 250 is outside the 300 x 200 grid on both axes.
    EXPECT_FALSE(pTip->IsWindowVisible());
    EXPECT_EQ(::GetCapture(), nullptr);
}
