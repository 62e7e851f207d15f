// The header on the headless back end: clicks that sort (the owner hears of
// the click first), the application's header that selects instead, drags
// that move a column, group by it or hide it, and divider drags that resize.
#include "gallery/RangeControlsFixture.h"

#include "VizoGridCtrl.h"
#include "VizoRegisteredMessages.h"

#include <memory>
#include <vector>

namespace {

class GridHeaderTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        ParentHook() = [this](UINT msg, WPARAM, LPARAM lParam, LRESULT&) {
            // The sort state the click finds shows whether it came first.
            if (msg == VIZOMSG_DOVO_GRID_COLUMN_CLICK && grid)
                clicks.push_back({static_cast<int>(lParam), grid->GetColumnsInfo().GetColumnState(static_cast<int>(lParam))});
            return false;
        };
        grid = std::make_unique<CVizoGridCtrl>();
        ASSERT_TRUE(grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 280), Parent(), 7));
        grid->SetCustomRowHeight(20);
        grid->InsertColumn(0, L"Email", 120);
        grid->InsertColumn(1, L"Name", 120);
        grid->InsertColumn(2, L"Id", 100);
        const wchar_t* names[] = {L"b", L"c", L"a"};
        for (int i = 0; i < 3; ++i) {
            CVizoGridRow* pRow = grid->CreateRowWithItems(3);
            pRow->GetItem(0)->SetValue(COleVariant(names[i]), FALSE);
            pRow->GetItem(1)->SetValue(COleVariant(i % 2 ? L"x" : L"y"), FALSE);
            pRow->SetData(static_cast<DWORD_PTR>(i));
            grid->AddRow(pRow, FALSE);
        }
        grid->AdjustLayout();
        PlatformPumpMessages();
    }
    void TearDown() override
    {
        grid.reset();
        RangeControlsTest::TearDown();
    }

    HWND Hwnd() const { return grid->GetSafeHwnd(); }
    CPoint HeaderAt(int nColumn) const
    {
        int nPos = 0, x = grid->GetHeaderRect().left;
        const CVizoGridColumnsInfo& cols = grid->GetColumnsInfoConst();
        while (nPos < cols.GetColumnOrderCount()) {
            const int c = cols.GetNextColumn(nPos);
            if (c == nColumn)
                return CPoint(x + cols.GetColumnWidth(c) / 2, grid->GetHeaderRect().CenterPoint().y);
            x += cols.GetColumnWidth(c) + (nPos == 1 ? grid->GetRowExtraOffset() : 0);
        }
        return CPoint(-1, -1);
    }
    void ClickHeader(int nColumn)
    {
        const CPoint pt = HeaderAt(nColumn);
        Click(Hwnd(), pt.x, pt.y);
        Wait(600);
    }
    void Drag(CPoint from, CPoint to)
    {
        Down(Hwnd(), from.x, from.y);
        Move(Hwnd(), (from.x + to.x) / 2, (from.y + to.y) / 2);
        Move(Hwnd(), to.x, to.y);
        Up(Hwnd(), to.x, to.y);
        Wait(600);
    }
    std::vector<DWORD_PTR> Order() const
    {
        std::vector<DWORD_PTR> out;
        for (int i = 0; CVizoGridRow* p = grid->GetRow(i); ++i)
            out.push_back(p->IsGroup() ? 100 : p->GetData());
        return out;
    }

    struct CLICK {
        int nColumn;
        int nStateBefore;
        bool operator==(const CLICK&) const = default;
    };
    std::unique_ptr<CVizoGridCtrl> grid;
    std::vector<CLICK> clicks;
};

} // namespace

TEST_F(GridHeaderTest, ClicksSortAfterTellingTheOwner)
{
    grid->EnableColumnHeader(TRUE, 0x4);
    ClickHeader(0);
    EXPECT_EQ(Order(), (std::vector<DWORD_PTR>{2, 0, 1}));
    ClickHeader(0);
    EXPECT_EQ(Order(), (std::vector<DWORD_PTR>{1, 0, 2}));
    ClickHeader(0);
    // The owner heard of each click before the sort changed.
    EXPECT_EQ(clicks, (std::vector<CLICK>{{0, 0}, {0, 1}, {0, -1}}));
    EXPECT_EQ(grid->GetColumnsInfo().GetColumnState(0), 1);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(GridHeaderTest, TheApplicationsHeaderSelectsAndNeverSorts)
{
    grid->EnableColumnHeader(TRUE, 9);
    ClickHeader(1);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(grid->GetColumnsInfo().GetColumnState(1), 0);
    EXPECT_EQ(Order(), (std::vector<DWORD_PTR>{0, 1, 2}));
    ASSERT_EQ(grid->GetSelectionRanges().size(), 1u);
    EXPECT_EQ(grid->GetSelectionRanges()[0].m_nLeft, 1);
    EXPECT_EQ(grid->GetSelectionRanges()[0].m_nRight, 1);
}

TEST_F(GridHeaderTest, DragsMoveGroupAndHideColumns)
{
    grid->EnableColumnHeader(TRUE, 0x1 | 0x2 | 0x4);
    // Onto the place right after its own (the left half of the next item):
    // nothing moves, and it is no click either.
    const CPoint email = HeaderAt(0);
    Drag(email, CPoint(HeaderAt(1).x - 20, email.y));
    EXPECT_EQ(grid->GetColumnsInfo().GetColumnDisplayPosition(0), 0);
    EXPECT_EQ(grid->GetColumnsInfo().GetColumnState(0), 0);
    const CPoint id = HeaderAt(2);
    // Id dropped on the left half of Email goes first.
    Drag(id, CPoint(HeaderAt(0).x - 30, id.y));
    EXPECT_EQ(grid->GetColumnsInfo().GetColumnDisplayPosition(2), 0);
    EXPECT_EQ(grid->GetColumnsInfo().GetColumnDisplayPosition(0), 1);
    EXPECT_TRUE(clicks.empty());

    // Into the group-by box: grouped by Name.
    grid->EnableGroupByBox(TRUE);
    PlatformPumpMessages();
    Drag(HeaderAt(1), CPoint(40, grid->GetGroupByBoxHeight() / 2 + 4));
    EXPECT_EQ(grid->GetColumnsInfo().GroupColumns(), std::vector<int>{1});
    EXPECT_EQ(Order(), (std::vector<DWORD_PTR>{100, 1, 100, 0, 2}));
    // Its button dragged out of the box ungroups.
    CRect rectButton;
    ASSERT_EQ(grid->GetGroupByBoxItemRect(0, rectButton), 1);
    Drag(rectButton.CenterPoint(), CPoint(200, 250));
    EXPECT_TRUE(grid->GetColumnsInfo().GroupColumns().empty());

    // Far below the header with flag 0x2: hidden.
    Drag(HeaderAt(0), CPoint(HeaderAt(0).x, 250));
    EXPECT_FALSE(grid->GetColumnsInfo().GetColumnVisible(0));
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(GridHeaderTest, DividersResizeNoNarrowerThanARow)
{
    grid->EnableColumnHeader(TRUE, 0x4);
    const CRect header = grid->GetHeaderRect();
    const int right = HeaderAt(1).x + grid->GetColumnWidth(1) / 2;
    Drag(CPoint(right - 1, header.CenterPoint().y), CPoint(right + 40, header.CenterPoint().y));
    EXPECT_NEAR(grid->GetColumnWidth(1), 160, 2);
    Drag(CPoint(HeaderAt(1).x + grid->GetColumnWidth(1) / 2 - 1, header.CenterPoint().y),
         CPoint(HeaderAt(1).x - 200, header.CenterPoint().y));
    EXPECT_EQ(grid->GetColumnWidth(1), grid->GetMinColumnWidth(1));
    EXPECT_EQ(grid->GetColumnsInfo().GetColumnState(1), 0) << "a resize is no click";
}
