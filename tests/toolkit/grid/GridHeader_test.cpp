// The header on the headless back end: clicks that sort (the owner hears of
// the click first), the application's header that selects instead, drags
// that move a column, group by it or hide it, the picture and the marker
// that follow a drag, the column chooser, and divider drags that resize,
// live or with inverted lines.
#include "gallery/RangeControlsFixture.h"

#include "VizoGridColumnChooser.h"
#include "VizoGridCtrl.h"
#include "VizoHeaderItemDragWnd.h"
#include "VizoHeaderItemDropWnd.h"
#include "VizoRegisteredMessages.h"
#include "WindowPixels.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// Records the calls the header makes to its extension points.
class RecordingGrid : public CVizoGridCtrl {
public:
    void OnColumnButtonClick(int nColumn, CRect rectButton) override { buttons.push_back({nColumn, rectButton}); }
    void OnColumnWidthChanged(int nColumn, int nWidth) override { widths.push_back({nColumn, nWidth}); }
    std::vector<std::pair<int, CRect>> buttons;
    std::vector<std::pair<int, int>> widths;
};

class GridHeaderTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        ParentHook() = [this](UINT msg, WPARAM, LPARAM lParam, LRESULT&) {
            // The sort state the click finds shows whether it came first.
            if (msg == VIZOMSG_DOVO_GRID_COLUMN_CLICK && grid)
                clicks.push_back({static_cast<int>(lParam), grid->GetColumnsInfo().GetColumnState(static_cast<int>(lParam))});
            if (msg == VIZOMSG_DOVO_GRID_ON_HIDE_COLUMNCHOOSER)
                ++chooserHidden;
            return false;
        };
        grid = std::make_unique<RecordingGrid>();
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
    // The screen rectangle of a window, or empty when it is not shown.
    static CRect ShownRect(CWnd* pWnd)
    {
        CRect rect;
        if (pWnd && pWnd->GetSafeHwnd() && pWnd->IsWindowVisible())
            pWnd->GetWindowRect(rect);
        return rect;
    }
    CPoint ToGrid(CPoint ptScreen) const
    {
        grid->ScreenToClient(&ptScreen);
        return ptScreen;
    }
    std::vector<int> ChooserColumns() const
    {
        std::vector<int> out;
        CVizoGridColumnListBox& list = grid->GetColumnChooser()->GetListBox();
        for (int i = 0; i < list.GetCount(); ++i)
            out.push_back(static_cast<int>(list.GetItemData(i)));
        return out;
    }
    static CBackBuffer Capture(HWND h)
    {
        UpdateWindow(h);
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(h, img));
        return img;
    }
    static COLORREF At(const CBackBuffer& img, int x, int y)
    {
        const DWORD p = img.Row(y)[x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    static bool SameImage(const CBackBuffer& a, const CBackBuffer& b)
    {
        if (a.Width() != b.Width() || a.Height() != b.Height())
            return false;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (a.Row(y)[x] != b.Row(y)[x])
                    return false;
        return true;
    }

    std::unique_ptr<RecordingGrid> grid;
    std::vector<CLICK> clicks;
    int chooserHidden = 0;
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
    const CPoint box(40, grid->GetGroupByBoxHeight() / 2 + 4);
    CPoint arrow;
    ASSERT_EQ(grid->HitTestGroupByBox(box.x, box.y, &arrow), 0);
    Down(Hwnd(), HeaderAt(1).x, HeaderAt(1).y);
    Move(Hwnd(), box.x + 20, box.y + 10);
    Move(Hwnd(), box.x, box.y);
    // The marker stands at the box's insertion point.
    EXPECT_EQ(ShownRect(grid->GetHeaderDropWnd()).CenterPoint(), CPoint(ToScreen(Hwnd(), arrow.x, arrow.y)));
    Up(Hwnd(), box.x, box.y);
    Wait(600);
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

TEST_F(GridHeaderTest, ADraggedItemIsFollowedByItsPictureAndTheMarkerShowsWhereItGoes)
{
    grid->EnableColumnHeader(TRUE, 0x1 | 0x2 | 0x4);
    const CPoint email = HeaderAt(0);
    const CPoint blank(email.x + 45, email.y); // the item's face, no text
    const COLORREF face = Pixel(Hwnd(), blank.x, blank.y);
    Down(Hwnd(), email.x, email.y);
    Move(Hwnd(), email.x + 3, email.y);
    EXPECT_EQ(grid->GetHeaderDragWnd(), nullptr) << "within the drag distance it is still a click";
    EXPECT_NE(Pixel(Hwnd(), blank.x, blank.y), face) << "pressed";
    Move(Hwnd(), email.x + 6, email.y);
    ASSERT_NE(grid->GetHeaderDragWnd(), nullptr);
    EXPECT_EQ(Pixel(Hwnd(), blank.x, blank.y), face) << "a dragged item does not show pressed";

    // The picture: the size of the item, centred on the cursor, its bottom 6
    // pixels below it; it follows.
    const CRect item(ToScreen(Hwnd(), 0, grid->GetHeaderRect().top),
                     CSize(grid->GetColumnWidth(0) + grid->GetRowExtraOffset(), grid->GetHeaderHeight()));
    for (int dx : {6, 60}) {
        Move(Hwnd(), email.x + dx, email.y + 2);
        const CPoint cursor = ToScreen(Hwnd(), email.x + dx, email.y + 2);
        const CRect shown = ShownRect(grid->GetHeaderDragWnd());
        EXPECT_EQ(shown.Size(), item.Size());
        EXPECT_EQ(shown.CenterPoint().x, cursor.x);
        EXPECT_EQ(shown.bottom, cursor.y + 6);
    }
    EXPECT_TRUE(ShownRect(grid->GetHeaderDropWnd()).IsRectEmpty()) << "the place right after its own";

    // Over the right half of Id: the marker stands on Id's right edge, the
    // arrows above and below the header, drawn red.
    const CPoint id = HeaderAt(2);
    Move(Hwnd(), id.x + 20, id.y);
    const CRect marker = ShownRect(grid->GetHeaderDropWnd());
    ASSERT_FALSE(marker.IsRectEmpty());
    const CPoint idRight = ToScreen(Hwnd(), id.x + grid->GetColumnWidth(2) / 2, grid->GetHeaderRect().CenterPoint().y);
    EXPECT_EQ(marker.Size(), CSize(9, grid->GetHeaderHeight() + 18));
    EXPECT_EQ(marker.left + marker.Width() / 2, idRight.x);
    EXPECT_EQ(marker.top + marker.Height() / 2, idRight.y);
    const CBackBuffer arrows = Capture(grid->GetHeaderDropWnd()->GetSafeHwnd());
    EXPECT_EQ(At(arrows, 4, 2), RGB(255, 0, 0));
    EXPECT_EQ(At(arrows, 4, marker.Height() - 3), RGB(255, 0, 0));

    // Back over its own item or the place right after it: no marker.
    for (int x : {email.x - 20, HeaderAt(1).x - 20}) {
        Move(Hwnd(), x, email.y);
        EXPECT_TRUE(ShownRect(grid->GetHeaderDropWnd()).IsRectEmpty()) << x;
    }
    // Esc cancels: both windows go, nothing moved, no click.
    Key(VK_ESCAPE);
    EXPECT_EQ(grid->GetHeaderDragWnd(), nullptr);
    EXPECT_EQ(grid->GetHeaderDropWnd(), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr);
    Up(Hwnd(), email.x - 20, email.y);
    Wait(600); // no double click with the next press
    EXPECT_EQ(grid->GetColumnsInfo().GetColumnDisplayPosition(0), 0);
    EXPECT_TRUE(clicks.empty());

    // Dropped where the marker showed: Email goes last.
    Drag(email, CPoint(id.x + 20, id.y));
    EXPECT_EQ(grid->GetColumnsInfo().GetColumnDisplayPosition(0), 2);
    EXPECT_EQ(grid->GetHeaderDropWnd(), nullptr);
}

TEST_F(GridHeaderTest, TheChooserTakesHiddenColumnsAndGivesThemBack)
{
    grid->EnableColumnHeader(TRUE, 0x1 | 0x2 | 0x4);
    grid->ShowColumnChooser(TRUE);
    CVizoGridColumnChooser* pChooser = grid->GetColumnChooser();
    ASSERT_NE(pChooser, nullptr);
    // First shown at the grid's right edge, 50 pixels down, at least 100 x 100.
    CRect rectGrid;
    grid->GetWindowRect(rectGrid);
    const CRect first = ShownRect(pChooser);
    EXPECT_EQ(first.TopLeft() + CSize(first.Width(), 0), CPoint(rectGrid.right, rectGrid.top + 50));
    EXPECT_GE(first.Width(), 100);
    EXPECT_GE(first.Height(), 100);
    EXPECT_EQ(Text(pChooser->GetSafeHwnd()), L"Field Chooser");
    EXPECT_TRUE(pChooser->IsEmpty());
    EXPECT_FALSE(pChooser->GetListBox().IsWindowVisible());

    // Name dragged off the header into the chooser: hidden and listed.
    const CPoint into = ToGrid(ShownRect(pChooser).CenterPoint());
    Drag(HeaderAt(1), into);
    EXPECT_FALSE(grid->GetColumnsInfo().GetColumnVisible(1));
    EXPECT_EQ(ChooserColumns(), std::vector<int>{1});
    EXPECT_TRUE(pChooser->GetListBox().IsWindowVisible());
    EXPECT_EQ(::GetCapture(), nullptr);

    // From the chooser, Esc cancels: still hidden, still listed.
    CVizoGridColumnListBox& list = pChooser->GetListBox();
    CRect rectEntry;
    list.GetItemRect(0, rectEntry);
    const CPoint entry = rectEntry.CenterPoint();
    const CPoint email = HeaderAt(0);
    Down(list.GetSafeHwnd(), entry.x, entry.y);
    Move(Hwnd(), email.x - 30, email.y);
    EXPECT_NE(grid->GetHeaderDragWnd(), nullptr);
    EXPECT_FALSE(ShownRect(grid->GetHeaderDropWnd()).IsRectEmpty());
    Key(VK_ESCAPE);
    Up(Hwnd(), email.x - 30, email.y);
    Wait(600); // no double click with the next press
    EXPECT_EQ(grid->GetHeaderDragWnd(), nullptr);
    EXPECT_FALSE(grid->GetColumnsInfo().GetColumnVisible(1));
    EXPECT_EQ(ChooserColumns(), std::vector<int>{1});

    // Dragged onto the left half of Email: shown first, the list empty again.
    Down(list.GetSafeHwnd(), entry.x, entry.y);
    Move(Hwnd(), email.x - 30, email.y);
    // The picture of a chooser entry is at least as wide as the list.
    EXPECT_GE(ShownRect(grid->GetHeaderDragWnd()).Width(), rectEntry.Width());
    Up(Hwnd(), email.x - 30, email.y);
    EXPECT_TRUE(grid->GetColumnsInfo().GetColumnVisible(1));
    EXPECT_EQ(grid->GetColumnsInfo().GetColumnDisplayPosition(1), 0);
    EXPECT_TRUE(pChooser->IsEmpty());
    EXPECT_TRUE(clicks.empty());

    // Closing only hides it and tells the owner.
    pChooser->SendMessage(WM_CLOSE);
    PlatformPumpMessages();
    EXPECT_FALSE(grid->IsColumnChooserVisible());
    EXPECT_TRUE(ShownRect(pChooser).IsRectEmpty());
    EXPECT_EQ(grid->GetColumnChooser(), pChooser);
    EXPECT_EQ(chooserHidden, 1);
}

// First shown, the chooser is wide enough for its caption beside the close
// button, and for the longest field name an entry shows.
TEST_F(GridHeaderTest, TheChooserFitsItsCaptionAndItsLongestName)
{
    const CString strLong = L"Date of the last verification";
    grid->InsertColumn(3, strLong, 80);
    grid->GetColumnsInfo().SetColumnVisible(3, FALSE);
    grid->AdjustLayout();
    grid->ShowColumnChooser(TRUE);
    CVizoGridColumnChooser* pChooser = grid->GetColumnChooser();
    ASSERT_NE(pChooser, nullptr);
    CRect rectWindow, rectClient;
    pChooser->GetWindowRect(rectWindow);
    pChooser->GetClientRect(rectClient);
    auto textWidth = [](HFONT hFont, const CString& s) {
        CWindowDC dc(nullptr);
        const HGDIOBJ hOld = dc.SelectObject(hFont);
        const int cx = dc.GetTextExtent(s).cx;
        dc.SelectObject(hOld);
        return cx;
    };
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof(ncm);
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0));
    CFont fontCaption;
    fontCaption.CreateFontIndirect(&ncm.lfSmCaptionFont);
    const int cxBorders = rectWindow.Width() - rectClient.Width();
    EXPECT_GE(rectWindow.Width(), cxBorders + textWidth(static_cast<HFONT>(fontCaption.GetSafeHandle()), L"Field Chooser") +
                                      ::GetSystemMetrics(SM_CXSMSIZE) + 8);
    // The entry keeps six pixels free on each side of its name.
    CVizoGridColumnListBox& list = pChooser->GetListBox();
    ASSERT_EQ(list.GetCount(), 1);
    CRect rectEntry;
    list.GetItemRect(0, rectEntry);
    EXPECT_GE(rectEntry.Width(), textWidth(grid->GetHeaderFont(), strLong) + 12);
    CRect rectGrid;
    grid->GetWindowRect(rectGrid);
    EXPECT_EQ(rectWindow.right, rectGrid.right);
}

TEST_F(GridHeaderTest, TheChooserStaysInsideTheWorkArea)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(Hwnd(), MONITOR_DEFAULTTONEAREST), &mi));
    const CRect work = mi.rcWork;
    // A place remembered from a larger screen.
    grid->SetColumnChooserRect(CRect(work.right - 40, work.bottom - 30, work.right + 60, work.bottom + 70));
    grid->ShowColumnChooser(TRUE);
    const CRect shown = ShownRect(grid->GetColumnChooser());
    EXPECT_EQ(shown.Size(), CSize(100, 100));
    CRect inside;
    EXPECT_TRUE(inside.IntersectRect(shown, work) && inside == shown) << shown.left << "," << shown.top;
}

TEST_F(GridHeaderTest, WithoutLiveResizeTwoInvertedLinesTrackTheDivider)
{
    grid->EnableColumnHeader(TRUE, 0x4);
    grid->EnableLiveColumnResize(FALSE);
    const CRect header = grid->GetHeaderRect();
    const int y = header.CenterPoint().y;
    const int left = HeaderAt(1).x - grid->GetColumnWidth(1) / 2;
    const int right = left + grid->GetColumnWidth(1);
    const int probeY = header.bottom + 30; // in the list, away from any text
    const CBackBuffer before = Capture(Hwnd());

    Down(Hwnd(), right - 1, y);
    Move(Hwnd(), right + 30, y);
    CBackBuffer during = Capture(Hwnd());
    EXPECT_EQ(grid->GetColumnWidth(1), 120) << "nothing changes until the button goes up";
    for (int x : {left, right + 30})
        EXPECT_EQ(At(during, x, probeY), At(before, x, probeY) ^ 0xFFFFFF) << x;
    // The line follows: the old one is erased.
    Move(Hwnd(), right + 50, y);
    during = Capture(Hwnd());
    EXPECT_EQ(At(during, right + 30, probeY), At(before, right + 30, probeY));
    EXPECT_EQ(At(during, right + 50, probeY), At(before, right + 50, probeY) ^ 0xFFFFFF);
    // Esc erases both and keeps the width.
    Key(VK_ESCAPE);
    EXPECT_TRUE(SameImage(Capture(Hwnd()), before));
    Up(Hwnd(), right + 50, y);
    Wait(600); // no double click with the next press
    EXPECT_EQ(grid->GetColumnWidth(1), 120);

    // Button up applies the width where the line stood, and says so.
    grid->widths.clear();
    Drag(CPoint(right - 1, y), CPoint(right + 25, y));
    EXPECT_EQ(grid->GetColumnWidth(1), 145);
    EXPECT_EQ(grid->widths, (std::vector<std::pair<int, int>>{{1, 145}}));
    // Never narrower than a font-based row.
    Drag(CPoint(left + 145 - 1, y), CPoint(left + 2, y));
    EXPECT_EQ(grid->GetColumnWidth(1), grid->GetMinColumnWidth(1));
}

TEST_F(GridHeaderTest, AColumnButtonPressGoesToTheButtonNotToSorting)
{
    grid->EnableColumnHeader(TRUE, 0x1 | 0x4);
    grid->EnableFilter(TRUE);
    grid->AdjustLayout();
    const CPoint name = HeaderAt(1);
    const int right = name.x + grid->GetColumnWidth(1) / 2;
    const CRect button = grid->GetFilterButtonRect(right - 120, grid->GetHeaderRect().top, right,
                                                   grid->GetHeaderRect().bottom, 1);
    ASSERT_FALSE(button.IsRectEmpty());
    int nArea = -1;
    EXPECT_EQ(grid->HitTestColumnHeader(CPoint(right - 8, name.y), &nArea), 1);
    EXPECT_EQ(nArea, 2);
    Click(Hwnd(), right - 8, name.y);
    Wait(600);
    EXPECT_EQ(grid->buttons, (std::vector<std::pair<int, CRect>>{{1, button}}));
    EXPECT_EQ(grid->GetColumnsInfo().GetColumnState(1), 0);
    EXPECT_TRUE(clicks.empty());
    // The caption beside it still sorts.
    ClickHeader(1);
    EXPECT_EQ(grid->GetColumnsInfo().GetColumnState(1), 1);
    EXPECT_EQ(grid->buttons.size(), 1u);
}

TEST_F(GridHeaderTest, NearAnEdgeTheHeaderScrollsInsteadOfOfferingADrop)
{
    grid->EnableColumnHeader(TRUE, 0x1 | 0x4);
    grid->SetColumnWidth(2, 400);
    grid->AdjustLayout();
    ASSERT_GT(grid->GetHScrollTotal(), grid->GetHScrollPage());
    const CPoint email = HeaderAt(0);
    CRect client;
    grid->GetClientRect(client);
    Down(Hwnd(), email.x, email.y);
    Move(Hwnd(), email.x + 40, email.y);
    Move(Hwnd(), client.right - 5, email.y);
    const int nScrolled = grid->GetHScrollPos();
    EXPECT_GT(nScrolled, 0);
    EXPECT_TRUE(ShownRect(grid->GetHeaderDropWnd()).IsRectEmpty());
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_NO));
    Move(Hwnd(), client.right - 4, email.y);
    EXPECT_GT(grid->GetHScrollPos(), nScrolled) << "each move scrolls a step further";
    Key(VK_ESCAPE);
    Wait(600);
    EXPECT_EQ(grid->GetColumnsInfo().GetColumnDisplayPosition(0), 0);
}

// ---- header cells of a derived columns class ----

namespace {

// Paints column 1's header cell itself and lets the base draw the others;
// notes every cell and group-by button it is asked for.
class CPaintingColumns : public CVizoGridColumnsInfo {
public:
    void DrawColumn(CDC* pDC, int nColumn, CRect rectItem, int nTextMargin, int nArrowMargin, BOOL bTree,
                    BOOL bGroupButton) override
    {
        (bGroupButton ? groupButtons : cells).push_back(nColumn);
        if (nColumn == 1 && !bGroupButton) {
            pDC->FillSolidRect(rectItem, RGB(255, 0, 255));
            return;
        }
        CVizoGridColumnsInfo::DrawColumn(pDC, nColumn, rectItem, nTextMargin, nArrowMargin, bTree, bGroupButton);
    }
    std::vector<int> cells, groupButtons;
};

class COwnHeaderGrid : public CVizoGridCtrl {
public:
    COwnHeaderGrid() : CVizoGridCtrl(std::make_unique<CPaintingColumns>()) {}
    CPaintingColumns& Columns() { return static_cast<CPaintingColumns&>(GetColumnsInfo()); }
};

} // namespace

TEST_F(GridHeaderTest, ADerivedColumnsClassDrawsTheHeaderCells)
{
    COwnHeaderGrid own;
    ASSERT_TRUE(own.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 200), Parent(), 9));
    for (int c = 0; c < 3; ++c)
        own.InsertColumn(c, CString(static_cast<wchar_t>(L'A' + c)), 100);
    own.EnableGroupByBox(TRUE);
    own.InsertGroupColumn(0, 2);
    own.AdjustLayout();
    own.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Each pass: every column in display order, then the space after the
    // last one; and the grouping column's button.
    const std::vector<int>& cells = own.Columns().cells;
    ASSERT_GE(cells.size(), 4u);
    EXPECT_EQ(cells.size() % 4, 0u);
    EXPECT_EQ(std::vector<int>(cells.end() - 4, cells.end()), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_FALSE(own.Columns().groupButtons.empty());
    EXPECT_EQ(own.Columns().groupButtons.back(), 2);
    const CRect header = own.GetHeaderRect();
    auto magenta = [](int r, int g, int b) { return r == 255 && g == 0 && b == 255; };
    const CRect list = own.GetListRect();
    // Column 1's cell is the derived class's; column 0's is the base's.
    EXPECT_GT(CountPixels(own.GetSafeHwnd(), header, magenta), 90 * (header.Height() - 2));
    EXPECT_EQ(CountPixels(own.GetSafeHwnd(), CRect(list.left, header.top, list.left + 90, header.bottom), magenta), 0);
    own.DestroyWindow();
}
