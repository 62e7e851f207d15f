// Dragging cells and rows with the mouse, through the headless back end:
// moves and copies inside a grid and onto a second grid, the row header's
// drag flag, rows dropped into their own block, the owner taking the drag
// over, the marker and the scrolling while over a grid, and damaged bytes
// dropped from elsewhere.
#include "gallery/RangeControlsFixture.h"

#include "VizoGridCtrl.h"
#include "VizoGridSerializeManager.h"
#include "VizoRegisteredMessages.h"

#include "MemFile.h"
#include "OleDataSource.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Id = CVizoGridItemID;

// The steps of a drag, one run after each position a grid validated (queued
// moves would merge into one). A position validated after the last step
// gets Escape, so a drag that goes on longer than planned ends.
struct DRAG_SCRIPT {
    std::vector<std::function<void()>> steps;
    size_t nNext = 0;
    void Next()
    {
        if (nNext < steps.size())
            steps[nNext++]();
        else
            PlatformTestTypeKey(VK_ESCAPE);
    }
};
DRAG_SCRIPT& Script()
{
    static DRAG_SCRIPT script;
    return script;
}

// Answers both questions yes and counts them; counts the items the
// validation reads.
class CDragGrid : public CVizoGridCtrl {
public:
    int nAskClear = 0, nAskReplace = 0, nItemReads = 0;
    BOOL ConfirmClear() override
    {
        ++nAskClear;
        return TRUE;
    }
    BOOL ConfirmReplace() override
    {
        ++nAskReplace;
        return TRUE;
    }
    BOOL ReadAndReplaceItem(CArchive& ar, int nRow, int nColumn, BOOL bValidationOnly) override
    {
        ++nItemReads;
        return CVizoGridCtrl::ReadAndReplaceItem(ar, nRow, nColumn, bValidationOnly);
    }
    DROPEFFECT OnDragOver(COleDataObject* pData, DWORD dwKeyState, int x, int y) override
    {
        const DROPEFFECT effect = CVizoGridCtrl::OnDragOver(pData, dwKeyState, x, y);
        Script().Next();
        return effect;
    }
};

// Two grids side by side in the 400 x 300 parent: "a" on the left, "b" on
// the right, 8 rows of 20 and three columns of 50, no column header.
class GridDragDropTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        Script() = DRAG_SCRIPT{};
        a = Make(CRect(0, 0, 195, 300), 7, L"a");
        b = Make(CRect(205, 0, 400, 300), 8, L"b");
        PlatformPumpMessages();
    }
    void TearDown() override
    {
        a.reset();
        b.reset();
        RangeControlsTest::TearDown();
    }

    std::unique_ptr<CDragGrid> Make(const CRect& rect, UINT nId, const wchar_t* name, int nRows = 8)
    {
        auto g = std::make_unique<CDragGrid>();
        EXPECT_TRUE(g->Create(WS_CHILD | WS_VISIBLE, rect, Parent(), nId));
        g->EnableColumnHeader(FALSE);
        g->SetCustomRowHeight(20);
        for (int c = 0; c < 3; ++c)
            g->InsertColumn(c, CString(static_cast<wchar_t>(L'A' + c)), 50);
        for (int r = 0; r < nRows; ++r) {
            CVizoGridRow* pRow = g->CreateRowWithItems(3);
            for (int c = 0; c < 3; ++c) {
                const std::wstring text = name + std::to_wstring(r) + static_cast<wchar_t>(L'A' + c);
                pRow->GetItem(c)->SetValue(COleVariant(text.c_str()), FALSE);
            }
            g->AddRow(pRow, FALSE);
        }
        g->AdjustLayout();
        return g;
    }
    // Row mode with the row header; flags as EnableRowHeader takes them
    // (-1 stands for every flag but the drag flag 0x1).
    static void RowMode(CDragGrid& g, DWORD dwRowHeaderFlags)
    {
        g.SetWholeRowSel(TRUE);
        g.GetSerializeManager()->SetClipboardFormatType(0x1);
        g.EnableRowHeader(TRUE, dwRowHeaderFlags);
        g.AdjustLayout();
    }
    static void Select(CVizoGridCtrl& g, Id from, Id to)
    {
        g.SetCurSel(from, CVizoGridCtrl::SEL_NEW | CVizoGridCtrl::SEL_BY_KEY, FALSE);
        g.SetCurSel(to, CVizoGridCtrl::SEL_EXTEND | CVizoGridCtrl::SEL_TRACK, FALSE);
    }

    // Screen points: the middle of a cell, and of a row's header cell at
    // dy from the row's top (-1: its middle).
    static CPoint Cell(CVizoGridCtrl& g, int nRow, int nColumn, int dx = 0)
    {
        CPoint pt = g.GetRow(nRow)->GetItem(nColumn)->GetRect().CenterPoint();
        pt.x += dx;
        g.ClientToScreen(&pt);
        return pt;
    }
    static CPoint RowHeader(CVizoGridCtrl& g, int nRow, int dy = -1)
    {
        const CRect row = g.GetRowContentRect(g.GetRow(nRow));
        CPoint pt(g.GetRowHeaderRect().CenterPoint().x, dy < 0 ? row.CenterPoint().y : row.top + dy);
        g.ClientToScreen(&pt);
        return pt;
    }
    static void Press(CPoint pt) { PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y); }
    static void MoveTo(CPoint pt) { PlatformTestMouseMove(pt.x, pt.y); }
    static void Release(CPoint pt) { PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y); }

    static std::wstring Text(CVizoGridCtrl& g, int nRow, int nColumn)
    {
        return g.GetRow(nRow)->GetItem(nColumn)->FormatItem().GetString();
    }
    // Column A of every row, joined by spaces.
    static std::wstring ColumnA(CVizoGridCtrl& g)
    {
        std::wstring s;
        for (int r = 0; r < g.GetRowCount(); ++r)
            s += (r ? L" " : L"") + Text(g, r, 0);
        return s;
    }

    std::unique_ptr<CDragGrid> a, b;
};

} // namespace

TEST_F(GridDragDropTest, CellsMoveInsideTheGridAndCtrlKeepsTheSource)
{
    for (const bool bCtrl : {false, true}) {
        SCOPED_TRACE(bCtrl ? "ctrl" : "move");
        a = Make(CRect(0, 0, 195, 300), 7, L"a");
        a->EnableDragSelection(TRUE);
        Select(*a, Id(1, 0), Id(2, 1));
        DROPEFFECT effectSeen = 99;
        CRect marker;
        // Over (5, 1) the block lands on rows 5-6, columns B-C; Ctrl, held
        // without moving, turns the move into a copy.
        const CPoint target = Cell(*a, 5, 1);
        Script().steps = {[&] {
                              marker = a->GetBlockMarker();
                              if (bCtrl)
                                  PlatformTestKey(VK_CONTROL, true);
                              else
                                  Release(target);
                          },
                          [&] {
                              effectSeen = a->GetDropEffect();
                              Release(target);
                          }};
        Press(Cell(*a, 1, 0));
        MoveTo(target);
        PlatformPumpMessages();
        if (bCtrl)
            PlatformTestKey(VK_CONTROL, false);
        PlatformPumpMessages();

        const CRect block5 = a->GetRow(5)->GetItem(1)->GetRect(), block6 = a->GetRow(6)->GetItem(2)->GetRect();
        EXPECT_TRUE(marker.PtInRect(block5.CenterPoint()) && marker.PtInRect(block6.CenterPoint()));
        if (bCtrl) {
            EXPECT_EQ(effectSeen, DROPEFFECT_COPY);
        }
        EXPECT_EQ(Text(*a, 5, 1), L"a1A");
        EXPECT_EQ(Text(*a, 6, 2), L"a2B");
        EXPECT_EQ(Text(*a, 1, 0), bCtrl ? L"a1A" : L"");
        EXPECT_EQ(Text(*a, 2, 1), bCtrl ? L"a2B" : L"");
        EXPECT_EQ(a->nAskReplace, 1);
        EXPECT_FALSE(a->IsOwnDrag());
        EXPECT_TRUE(a->GetBlockMarker().IsRectEmpty());
        Script() = DRAG_SCRIPT{};
    }
}

TEST_F(GridDragDropTest, AMoveOntoAnotherGridEmptiesTheSourceWithoutAsking)
{
    a->EnableDragSelection(TRUE);
    Select(*a, Id(1, 0), Id(2, 1));
    const std::wstring bColumnC = L"b0C b1C b2C b3C b4C b5C b6C b7C";
    int nReadsFirst = -1, nReadsResting = -1;
    // Into b, then two pixels on inside the same cell (nothing is read
    // again), then the drop.
    Script().steps = {[&] { MoveTo(Cell(*b, 3, 0)); },
                      [&] {
                          nReadsFirst = b->nItemReads;
                          MoveTo(Cell(*b, 3, 0, 2));
                      },
                      [&] {
                          nReadsResting = b->nItemReads;
                          Release(Cell(*b, 3, 0, 2));
                      }};
    Press(Cell(*a, 1, 0));
    MoveTo(Cell(*a, 1, 0, 10));
    PlatformPumpMessages();

    EXPECT_EQ(nReadsFirst, 4);
    EXPECT_EQ(nReadsResting, 4);
    EXPECT_EQ(Text(*b, 3, 0), L"a1A");
    EXPECT_EQ(Text(*b, 4, 1), L"a2B");
    EXPECT_EQ(b->nAskReplace, 1);
    for (const auto& [r, c] : {std::pair{1, 0}, {1, 1}, {2, 0}, {2, 1}})
        EXPECT_EQ(Text(*a, r, c), L"") << r << "," << c;
    EXPECT_EQ(Text(*a, 3, 0), L"a3A");
    EXPECT_EQ(a->nAskClear, 0);
    // The receiving grid lost nothing beside the block.
    std::wstring s;
    for (int r = 0; r < 8; ++r)
        s += (r ? L" " : L"") + Text(*b, r, 2);
    EXPECT_EQ(s, bColumnC);
    EXPECT_FALSE(a->IsOwnDrag());
    EXPECT_FALSE(b->IsDragOver());
}

TEST_F(GridDragDropTest, OnlyTheRowHeaderDragFlagLetsRowsBeDragged)
{
    struct CASE {
        DWORD dwFlags;
        const wchar_t* order;
    } const cases[] = {
        {static_cast<DWORD>(-1), L"a0A a1A a2A a3A a4A a5A a6A a7A"}, // every flag but 0x1
        {0x7FFFFFFF, L"a0A a3A a4A a5A a1A a2A a6A a7A"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.dwFlags);
        a = Make(CRect(0, 0, 195, 300), 7, L"a");
        RowMode(*a, c.dwFlags);
        Select(*a, Id(1, 0), Id(2, 0));
        // Everything queued: without a drag the release is an ordinary one.
        Press(RowHeader(*a, 1));
        MoveTo(RowHeader(*a, 6, 3));
        Release(RowHeader(*a, 6, 3));
        PlatformPumpMessages();
        EXPECT_EQ(ColumnA(*a), c.order);
        EXPECT_FALSE(a->IsDragPending());
        Script() = DRAG_SCRIPT{};
    }
}

TEST_F(GridDragDropTest, RowsDroppedIntoTheirOwnBlockAreRefused)
{
    RowMode(*a, 0x7FFFFFFF);
    Select(*a, Id(3, 0), Id(5, 0));
    DROPEFFECT atRow4 = 99, atRow3 = 99;
    CRect lineAtRow3;
    const int nRow3Top = a->GetRowContentRect(a->GetRow(3)).top;
    Script().steps = {[&] {
                          atRow4 = a->GetDropEffect();
                          MoveTo(RowHeader(*a, 3, 2));
                      },
                      [&] {
                          atRow3 = a->GetDropEffect();
                          lineAtRow3 = a->GetLineMarker();
                          MoveTo(RowHeader(*a, 7, 2));
                      },
                      [&] { Release(RowHeader(*a, 7, 2)); }};
    Press(RowHeader(*a, 3));
    MoveTo(RowHeader(*a, 4, 2)); // the upper half of row 4: inside the block
    PlatformPumpMessages();

    EXPECT_EQ(atRow4, DROPEFFECT_NONE);
    EXPECT_EQ(atRow3, DROPEFFECT_MOVE);
    EXPECT_EQ(lineAtRow3.top, nRow3Top - 2);
    EXPECT_EQ(lineAtRow3.Height(), 5);
    EXPECT_EQ(ColumnA(*a), L"a0A a1A a2A a6A a3A a4A a5A a7A");
}

TEST_F(GridDragDropTest, TheOwnerMayTakeTheDragOver)
{
    std::vector<std::pair<WPARAM, LPARAM>> asked;
    ParentHook() = [&](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        if (msg != VIZOMSG_DOVO_GRID_BEGINDRAG)
            return false;
        asked.emplace_back(wParam, lParam);
        result = 1;
        return true;
    };
    a->EnableDragSelection(TRUE);
    Select(*a, Id(1, 0), Id(2, 1));
    CPoint start = a->GetRow(1)->GetItem(0)->GetRect().CenterPoint();
    Press(Cell(*a, 1, 0));
    MoveTo(Cell(*b, 3, 0));
    MoveTo(Cell(*a, 1, 0, 10));
    Release(Cell(*a, 1, 0, 10));
    PlatformPumpMessages();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, 7u);
    EXPECT_EQ(asked[0].second, MAKELPARAM(start.x, start.y));
    EXPECT_EQ(Text(*a, 1, 0), L"a1A");
    EXPECT_FALSE(a->IsOwnDrag());
}

TEST_F(GridDragDropTest, NearAnEdgeTheGridUnderThePointerScrolls)
{
    b = Make(CRect(205, 0, 400, 300), 8, L"b", 40);
    a->EnableDragSelection(TRUE);
    Select(*a, Id(1, 0), Id(1, 0));
    CPoint nearBottom(b->GetRow(0)->GetItem(0)->GetRect().CenterPoint().x, b->GetListRect().bottom - 3);
    b->ClientToScreen(&nearBottom);
    int nScrolled = -1;
    // Within a row height of the bottom: one line down; then Escape.
    Script().steps = {[&] { MoveTo(Cell(*b, 2, 0)); }, [&] { MoveTo(nearBottom); },
                      [&] {
                          nScrolled = b->GetVScrollPos();
                          PlatformTestTypeKey(VK_ESCAPE);
                      }};
    Press(Cell(*a, 1, 0));
    MoveTo(Cell(*a, 1, 0, 10));
    PlatformPumpMessages();
    Release(nearBottom);
    PlatformPumpMessages();
    EXPECT_GT(nScrolled, 0);
    EXPECT_EQ(Text(*a, 1, 0), L"a1A") << "Escape dropped nothing";
    EXPECT_EQ(Text(*b, 2, 0), L"b2A");
}

TEST_F(GridDragDropTest, DamagedBytesFromElsewhereAreRefused)
{
    // A good block of two cells, written by a, cut short and dropped on b
    // from a data source that is no grid.
    Select(*a, Id(1, 0), Id(1, 1));
    CVizoGridSerializeManager& m = *a->GetSerializeManager();
    ASSERT_TRUE(m.PrepareDataFromSelection());
    CMemFile file;
    ASSERT_TRUE(m.WriteToFile(file));
    m.ClearData();
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    for (const size_t nKeep : {bytes.size() - 1, bytes.size()}) {
        SCOPED_TRACE(nKeep);
        COleDataSource source;
        HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, nKeep);
        std::memcpy(::GlobalLock(h), bytes.data(), nKeep);
        ::GlobalUnlock(h);
        source.CacheGlobalData(m.GetCellsFormat(), h);
        Press(Cell(*b, 3, 0));
        PlatformPumpMessages();
        MoveTo(Cell(*b, 3, 0, 2));
        Script() = DRAG_SCRIPT{};
        Script().steps = {[&] { Release(Cell(*b, 3, 0, 2)); }};
        const DROPEFFECT result = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
        const bool bWhole = nKeep == bytes.size();
        EXPECT_EQ(result, bWhole ? DROPEFFECT_MOVE : DROPEFFECT_NONE);
        EXPECT_EQ(Text(*b, 3, 0), bWhole ? L"a1A" : L"b3A");
        EXPECT_EQ(Text(*b, 3, 1), bWhole ? L"a1B" : L"b3B");
        EXPECT_EQ(Text(*a, 1, 0), L"a1A") << "a drop from elsewhere never empties a grid";
        PlatformPumpMessages();
    }
}

TEST_F(GridDragDropTest, RowsDraggedOntoAnotherGridKeepTheirRecordIds)
{
    for (CDragGrid* g : {a.get(), b.get()}) {
        RowMode(*g, 0x7FFFFFFF);
        for (int r = 0; r < 8; ++r)
            g->GetRow(r)->SetData(static_cast<DWORD_PTR>((g == a.get() ? 1000 : 2000) + r));
    }
    Select(*a, Id(1, 0), Id(2, 0));
    CPoint upperRow3 = b->GetRow(3)->GetItem(0)->GetRect().TopLeft() + CPoint(5, 3);
    b->ClientToScreen(&upperRow3);
    Script().steps = {[&] { MoveTo(upperRow3); }, [&] { Release(upperRow3); }};
    Press(RowHeader(*a, 1));
    MoveTo(RowHeader(*a, 1, 2 + 20));
    PlatformPumpMessages();

    // Inserted before row 3 of b, with the ids the drag source wrote.
    ASSERT_EQ(b->GetRowCount(), 10);
    EXPECT_EQ(ColumnA(*b), L"b0A b1A b2A a1A a2A b3A b4A b5A b6A b7A");
    EXPECT_EQ(b->GetRow(3)->GetData(), 1001u);
    EXPECT_EQ(b->GetRow(4)->GetData(), 1002u);
    // The move ended elsewhere: the source rows stay, emptied.
    EXPECT_EQ(ColumnA(*a), L"a0A   a3A a4A a5A a6A a7A");
    EXPECT_EQ(a->GetRow(1)->GetData(), 1001u);
}
