// The grid as a window on the headless back end: the posted layout, the
// scroll bars' values, scrolling and the wheel, the rows on screen and the
// hit tests, notifications to the owner.
#include "gallery/RangeControlsFixture.h"

#include "VizoGlobalData.h"
#include "VizoGridCtrl.h"
#include "VizoRegisteredMessages.h"
#include "VizoWindowRegistry.h"

#include "Font.h"

#include <memory>
#include <vector>

namespace {

// Drives real grid windows with messages and calls, then checks scroll positions, row rectangles
// and what the parent was told. The fixture makes each grid a child of the shared parent and hooks
// the parent's messages, so grid notices end up in a list the tests read. Notices the grid sends
// are in that list as soon as the call returns, while posted ones need a message pump first.
// MakeGrid fixes rows at 20 pixels and empties the list, so most expected numbers are multiples of
// 20 and the notices start from zero.
struct GRID_NOTICE {
    UINT msg;
    WPARAM wParam;
    VIZO_GRID_ITEM_NOTIFY record; // copied when it arrives
    LPARAM lParam;
};

class CCountingGrid : public CVizoGridCtrl {
public:
    // Counts calls of the scroll hook, which tells a scroll made in several steps from one made in
    // a single step.
    int vertMoves = 0;
    int itemChanged = 0;
    // TRUE keeps OnItemChanged from reaching the base class, and with it the message to the owner.
    BOOL overrideItemChanged = FALSE;
    // Handed back by IsRowSelectionOverride; when TRUE, a style change leaves the old layout in
    // place.
    BOOL keepLayoutOnStyle = FALSE;
    BOOL IsRowSelectionOverride() const override { return keepLayoutOnStyle; }
    void OnGridHookP(int, int) override { ++vertMoves; }
    void OnItemChanged(CVizoGridItem* pItem, int nRow, int nColumn) override
    {
        ++itemChanged;
        if (!overrideItemChanged)
            CVizoGridCtrl::OnItemChanged(pItem, nRow, nColumn);
    }
};

class GridWindowTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        // The hook copies the record during the call, because the pointer in lParam is only relied
        // on while the message is being handled. It returns false for every message, recorded or
        // not, and leaves the result untouched.
        ParentHook() = [this](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT&) {
            if (msg == VIZOMSG_DOVO_GRID_ITEM_CHANGED || msg == VIZOMSG_DOVO_GRID_ITEM_ENDINPLACEEDIT ||
                msg == VIZOMSG_DOVO_GRID_SEL_CHANGED || msg == VIZOMSG_DOVO_GRID_SCALE_CHANGED) {
                GRID_NOTICE n{msg, wParam, {}, lParam};
                // For these two messages lParam is not read as an item record, so their copy stays
                // zeroed.
                if (msg != VIZOMSG_DOVO_GRID_SEL_CHANGED && msg != VIZOMSG_DOVO_GRID_SCALE_CHANGED)
                    n.record = *reinterpret_cast<VIZO_GRID_ITEM_NOTIFY*>(lParam);
                notices.push_back(n);
            }
            return false;
        };
    }
    void TearDown() override
    {
        // The grid goes first, while the parent window and the hook of the base fixture are still
        // there to receive what its destruction sends.
        grid.reset();
        RangeControlsTest::TearDown();
    }

    // A grid at the parent's top-left: no header, rows 20 high, one column.
    void MakeGrid(int cx, int cy, int nRows)
    {
        grid = std::make_unique<CCountingGrid>();
        ASSERT_TRUE(grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), Parent(), 7));
        grid->EnableColumnHeader(FALSE);
        grid->SetCustomRowHeight(20);
        grid->InsertColumn(0, L"Email", 120);
        // Rows go in with FALSE, which asks for no layout; the single AdjustLayout after the loop
        // places them all at once.
        for (int i = 0; i < nRows; ++i) {
            CVizoGridRow* pRow = grid->CreateRowWithItems(1);
            pRow->GetItem(0)->SetValue(COleVariant(L"row"), FALSE);
            grid->AddRow(pRow, FALSE);
        }
        grid->AdjustLayout();
        notices.clear(); // the first layout's selection reset
    }

    // Only the code is packed into wParam. The high word, where a thumb position would travel, is
    // 0, so a thumb test has to set the bar's own position first.
    void VScroll(int code) { grid->SendMessage(WM_VSCROLL, static_cast<WPARAM>(code), 0); }

    // Takes y in the grid's client coordinates and probes 30 pixels inside the list's left edge.
    // The result is -1 when the point lies outside the list.
    int HitRow(int y)
    {
        CVizoGridItemID id;
        CVizoGridItem* pItem = nullptr;
        grid->HitTest(CPoint(grid->GetListRect().left + 30, y), id, pItem);
        return id.m_nRow;
    }

    std::unique_ptr<CCountingGrid> grid;
    std::vector<GRID_NOTICE> notices;
};

} // namespace

TEST_F(GridWindowTest, ABatchOfAddedRowsPostsOneLayout)
{
    MakeGrid(300, 200, 0);
    EXPECT_EQ(grid->AddRow(grid->CreateRow(), TRUE), 0);
    EXPECT_EQ(grid->AddRow(grid->CreateRow(), TRUE), 1);
    EXPECT_EQ(grid->AddRow(grid->CreateRow(), TRUE), 2);
    EXPECT_TRUE(grid->IsLayoutDirty());
    int nPosted = 0;
    MSG m;
    // The filter names one message for both ends of the range, so nothing else is counted or
    // removed. Dispatching it runs the layout, which is what clears the dirty and pending flags
    // checked below.
    while (::PeekMessageW(&m, grid->GetSafeHwnd(), VIZOMSG_DOVO_GRID_ADJUST_LAYOUT, VIZOMSG_DOVO_GRID_ADJUST_LAYOUT, PM_REMOVE)) {
        ++nPosted;
        ::DispatchMessageW(&m);
    }
    EXPECT_EQ(nPosted, 1);
    EXPECT_FALSE(grid->IsLayoutDirty());
    EXPECT_FALSE(grid->IsAdjustLayoutPending());
    EXPECT_EQ(grid->GetVScrollTotal(), 0) << "three rows fit";

    // The next batch posts again.
    grid->AddRow(grid->CreateRow(), TRUE);
    EXPECT_TRUE(grid->IsAdjustLayoutPending());
    PlatformPumpMessages();
    EXPECT_FALSE(grid->IsAdjustLayoutPending());
    // Row 3 is the one added in the second batch; a height other than 0 shows that the pumped
    // layout reached it.
    EXPECT_NE(grid->GetRow(3)->GetRect().Height(), 0);
}

// Ten rows of 20 in a list 100 high.
TEST_F(GridWindowTest, ScrollRangePageAndLargestPosition)
{
    MakeGrid(300, 100, 10);
    EXPECT_EQ(grid->GetListRect().Height(), 100);
    EXPECT_EQ(grid->GetVScrollTotal(), 200);
    EXPECT_EQ(grid->GetVScrollPage(), 100);
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    CScrollBar* pBar = grid->GetScrollBarCtrl(SB_VERT);
    ASSERT_NE(pBar, nullptr);
    ASSERT_TRUE(::GetScrollInfo(pBar->GetSafeHwnd(), SB_CTL, &si));
    // The maximum is the full 200, not 199. By the scroll bar rule the largest position is nMax -
    // nPage + 1, here 200 - 100 + 1 = 101, which is where SB_BOTTOM lands below.
    EXPECT_EQ(si.nMax, 200);
    EXPECT_EQ(si.nPage, 100u);
    CRect rectBar;
    pBar->GetWindowRect(rectBar);
    EXPECT_GT(rectBar.Width(), 0);

    VScroll(SB_BOTTOM);
    EXPECT_EQ(grid->GetVScrollPos(), 101);
    VScroll(SB_LINEUP);
    // One line is one row: 101 - 20 = 81.
    EXPECT_EQ(grid->GetVScrollPos(), 81);
    VScroll(SB_TOP);
    EXPECT_EQ(grid->GetVScrollPos(), 0);
    VScroll(SB_PAGEDOWN);
    EXPECT_EQ(grid->GetVScrollPos(), 100);
    VScroll(SB_ENDSCROLL + 1); // above SB_BOTTOM: ignored
    EXPECT_EQ(grid->GetVScrollPos(), 100);
}

TEST_F(GridWindowTest, OnlyRowsOnScreenHoldRectanglesAndHitTestsFindThem)
{
    MakeGrid(300, 100, 1000);
    const CRect list = grid->GetListRect();
    EXPECT_EQ(grid->GetFirstVisibleRow(), 0);
    // A list 100 high holds five rows of 20, numbers 0 to 4, so row 5 is the first without a
    // rectangle.
    EXPECT_EQ(grid->GetLastVisibleRow(), 4);
    EXPECT_TRUE(grid->GetRow(5)->GetRect().IsRectEmpty());
    EXPECT_EQ(grid->GetRowContentRect(grid->GetRow(5)).top, list.top + 100) << "any row's place is known";

    VScroll(SB_LINEDOWN);
    VScroll(SB_LINEDOWN);
    VScroll(SB_LINEDOWN);
    EXPECT_EQ(grid->GetVScrollPos(), 60);
    // Three lines of 20 give position 60, and 60 / 20 = 3; the rows scrolled off above lose their
    // rectangles again.
    EXPECT_EQ(grid->GetFirstVisibleRow(), 3);
    EXPECT_TRUE(grid->GetRow(0)->GetRect().IsRectEmpty());
    EXPECT_EQ(grid->GetRow(3)->GetRect().top, list.top);
    const CRect item = grid->GetRow(3)->GetItem(0)->GetRect();
    EXPECT_EQ(item.top, list.top);
    EXPECT_EQ(item.Height(), 20);
    EXPECT_GT(item.Width(), 0);

    struct Case {
        int code;
        int firstRow;
    };
    // At the bottom the position is 20000 - 100 + 1 = 19901, one pixel into row 995, which starts
    // at 19900. A point 5 down the list is then at 19906, still row 995, and one 45 down is at
    // 19946, row 997.
    for (const Case& c : {Case{SB_TOP, 0}, Case{SB_BOTTOM, 995}}) {
        VScroll(c.code);
        EXPECT_EQ(HitRow(list.top + 5), c.firstRow) << c.code;
        EXPECT_EQ(HitRow(list.top + 45), c.firstRow + 2) << c.code;
    }
    // The middle through the bar's 32-bit position.
    SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, 10000, 0};
    ::SetScrollInfo(grid->GetScrollBarCtrl(SB_VERT)->GetSafeHwnd(), SB_CTL, &si, TRUE);
    // The message itself carries position 0, so 10000 can only have been read from the bar. With
    // rows of 20 that is the top of row 500.
    VScroll(SB_THUMBPOSITION);
    EXPECT_EQ(grid->GetVScrollPos(), 10000);
    EXPECT_EQ(HitRow(list.top + 5), 500);
    EXPECT_EQ(HitRow(list.top - 1), -1) << "outside the list";
}

TEST_F(GridWindowTest, WheelScrollsLinesOrJumps)
{
    MakeGrid(300, 100, 100);
    UINT nLines = 0;
    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0);
    // The distances below depend on this setting: one notch is three lines, 3 * 20 = 60 pixels.
    ASSERT_EQ(nLines, 3u);
    const POINT pt = ToScreen(grid->GetSafeHwnd(), 50, 50);
    PlatformTestWheel(pt.x, pt.y, -120);
    PlatformPumpMessages();
    EXPECT_EQ(grid->GetVScrollPos(), 60);
    EXPECT_EQ(grid->vertMoves, 3) << "line by line";

    // Three lines per notch exceed a threshold of 2, so the same 60 pixels are covered in one
    // move, from 60 to 120.
    grid->SetWheelJumpThreshold(2);
    grid->vertMoves = 0;
    PlatformTestWheel(pt.x, pt.y, -120);
    PlatformPumpMessages();
    EXPECT_EQ(grid->GetVScrollPos(), 120);
    EXPECT_EQ(grid->vertMoves, 1) << "one jump";

    // Ctrl+wheel: nothing while the scale limits stay at 1.0.
    PlatformTestKey(VK_CONTROL, true);
    // This notch turns upwards; an ordinary scroll would bring the position back from 120 to 60,
    // so an unchanged 120 shows that Ctrl kept it from scrolling.
    PlatformTestWheel(pt.x, pt.y, 120);
    PlatformTestKey(VK_CONTROL, false);
    PlatformPumpMessages();
    EXPECT_EQ(grid->GetScale(), 1.0);
    EXPECT_EQ(grid->GetVScrollPos(), 120);
}

TEST_F(GridWindowTest, FontHeightGivesRowAndHeaderHeights)
{
    // A font whose tmHeight is 16.
    CFont font;
    HDC hDC = ::GetDC(nullptr);
    bool found = false;
    // The requested height and the resulting tmHeight differ by font, so sizes are tried until one
    // measures exactly 16. The font is deselected at the end of each pass, before the next one
    // deletes it.
    for (int h = 8; h <= 24 && !found; ++h) {
        font.DeleteObject();
        LOGFONTW lf{};
        lf.lfHeight = -h;
        wcscpy(lf.lfFaceName, L"Arial");
        font.CreateFontIndirect(&lf);
        HGDIOBJ hOld = ::SelectObject(hDC, font.GetSafeHandle());
        TEXTMETRICW tm{};
        ::GetTextMetricsW(hDC, &tm);
        ::SelectObject(hDC, hOld);
        found = tm.tmHeight == 16;
    }
    ::ReleaseDC(nullptr, hDC);
    ASSERT_TRUE(found);

    grid = std::make_unique<CCountingGrid>();
    ASSERT_TRUE(grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), Parent(), 7));
    grid->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), 0);
    // With a text height of 16 the row gets 16 + 4 = 20 and the header 16 + 8 = 24. The header is
    // left on here, so the list starts below it at 24.
    EXPECT_EQ(grid->GetBaseHeight(), 20);
    EXPECT_EQ(grid->GetHeaderHeight(), 24);
    EXPECT_EQ(grid->GetMinColumnWidth(0), 20);
    EXPECT_EQ(grid->GetListRect().top, 24);
    // The font is a local object and dies at the end of the test, before TearDown; the window
    // using it has to go first.
    grid->DestroyWindow();
}

TEST_F(GridWindowTest, CollapsingMovesRowsAndExtraLines)
{
    MakeGrid(300, 200, 0);
    CVizoGridRow* pGroup = grid->CreateRow();
    pGroup->AllowSubItems();
    grid->AddRow(pGroup, FALSE);
    CVizoGridRow* pA = grid->CreateMultiLineRow(3);
    CVizoGridRow* pB = grid->CreateMultiLineRow(2);
    pGroup->AddSubItem(pA, FALSE);
    pGroup->AddSubItem(pB, FALSE);
    CVizoGridRow* pAfter = grid->CreateRow();
    grid->AddRow(pAfter, FALSE);
    grid->AdjustLayout();
    // Extra lines are those beyond the first of each row: 3 - 1 = 2 for pA and 2 - 1 = 1 for pB.
    // Each adds 16 pixels to the basic 20, hence the heights 52 and 36 below.
    EXPECT_EQ(grid->GetExtraLines(), 3);
    const int nGroup = grid->GetGroupRowHeight();
    EXPECT_EQ(pAfter->GetRect().top, grid->GetListRect().top + nGroup + 52 + 36);

    // Expand lays the grid out itself; no AdjustLayout call follows before the positions are
    // checked.
    pGroup->Expand(FALSE);
    EXPECT_EQ(grid->GetExtraLines(), 0);
    EXPECT_TRUE(pA->GetRect().IsRectEmpty());
    EXPECT_EQ(pAfter->GetRect().top, grid->GetListRect().top + nGroup);
    // Ids count the group as 0 and its children as 1 and 2, whether shown or not.
    EXPECT_EQ(pAfter->GetRowId(), 3) << "hidden rows keep their ids";

    pGroup->Expand(TRUE);
    EXPECT_EQ(grid->GetExtraLines(), 3);
    EXPECT_EQ(pA->GetRect().Height(), 52);
}

TEST_F(GridWindowTest, EnsureVisibleExpandsAndScrolls)
{
    MakeGrid(300, 100, 60);
    CVizoGridRow* pGroup = grid->GetRow(40);
    pGroup->AllowSubItems();
    CVizoGridRow* pChild = grid->CreateRow();
    pGroup->AddSubItem(pChild, FALSE);
    grid->AdjustLayout();
    // The child is hidden in two ways: its group is collapsed, and row 40 lies far below the five
    // rows that fit.
    pGroup->Expand(FALSE);
    ASSERT_FALSE(pChild->IsItemVisible());

    grid->EnsureVisible(pChild, TRUE);
    EXPECT_TRUE(pGroup->IsExpanded());
    const CRect list = grid->GetListRect();
    EXPECT_GE(pChild->GetRect().top, list.top);
    EXPECT_LE(pChild->GetRect().bottom, list.bottom);
    // Coming from above, the least scroll that shows the whole row puts its bottom on the list's
    // bottom edge.
    EXPECT_EQ(pChild->GetRect().bottom, list.bottom) << "scrolled just far enough";
}

TEST_F(GridWindowTest, ItemChangesReachTheOwnerAndSetValueIsSilent)
{
    MakeGrid(300, 100, 3);
    CVizoGridItem* pItem = grid->GetRow(1)->GetItem(0);
    pItem->SetValue(COleVariant(L"new"), TRUE);
    EXPECT_TRUE(notices.empty());

    pItem->NotifyChanged();
    // No pump is needed: the change notice is sent and has arrived when NotifyChanged returns.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].msg, VIZOMSG_DOVO_GRID_ITEM_CHANGED);
    // The control id that MakeGrid passes to Create.
    EXPECT_EQ(notices[0].wParam, 7u);
    EXPECT_EQ(notices[0].record.pItem, pItem);
    EXPECT_EQ(notices[0].record.nRow, 1);
    EXPECT_EQ(notices[0].record.nColumn, 0);
    EXPECT_EQ(notices[0].record.lParam, 0);

    // A grid that overrides the notification gets it instead of the message.
    grid->overrideItemChanged = TRUE;
    grid->itemChanged = 0;
    pItem->NotifyChanged();
    EXPECT_EQ(grid->itemChanged, 1);
    EXPECT_EQ(notices.size(), 1u);
}

// Each end-edit notice carries its own record, valid when the owner runs,
// with the item nulled when it was freed meanwhile.
TEST_F(GridWindowTest, EndEditNoticesOutliveTheEditAndItsItem)
{
    MakeGrid(300, 100, 3);
    // Kept as a pointer, since removing row 0 later moves this item's row to another index.
    CVizoGridItem* pSecond = grid->GetRow(2)->GetItem(0);
    // Opens an editor on the row's first item and cancels it with a reason.
    auto editAndCancel = [this](int nRow, DWORD dwReason) {
        grid->SetCurSel(CVizoGridItemID(nRow, 0), CVizoGridCtrl::SEL_NEW | CVizoGridCtrl::SEL_BY_KEY, FALSE);
        grid->SetBeginEditReason(0x400);
        ASSERT_TRUE(grid->EditItem(grid->GetRow(nRow), nullptr));
        // The reason has to be set before the edit ends, as ending it puts the reason into the
        // notice and then clears it.
        grid->RequestEndEdit(dwReason);
        ASSERT_TRUE(grid->EndEditItem(FALSE));
        EXPECT_EQ(grid->GetEndEditReason(), 0u) << "cleared once reported";
        notices.clear(); // the selection and begin notices, sent at once
    };
    editAndCancel(0, 0x402);
    editAndCancel(2, 0x1402);
    grid->RemoveRowAt(0, FALSE);  // frees the first item before the owner runs
    EXPECT_TRUE(notices.empty()) << "posted, not sent";

    PlatformPumpMessages();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].record.pItem, nullptr);
    // The row number was recorded when the edit ended, so it survives the removal of the row;
    // likewise the second notice still says 2.
    EXPECT_EQ(notices[0].record.nRow, 0);
    EXPECT_EQ(notices[0].record.lParam, 0x402);
    EXPECT_EQ(notices[1].record.pItem, pSecond);
    EXPECT_EQ(notices[1].record.nRow, 2);
    EXPECT_EQ(notices[1].record.lParam, 0x1402);
    // Different addresses show that the second edit did not reuse the first one's record while
    // both were waiting.
    EXPECT_NE(notices[0].lParam, notices[1].lParam);

    // Destroying the grid hands over what is still pending.
    grid->AdjustLayout(); // the second item's row becomes row 1
    editAndCancel(1, 0x402);
    grid->DestroyWindow();
    // No messages were pumped, so the notice came out during DestroyWindow; the pump below shows
    // it is not delivered a second time.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].msg, VIZOMSG_DOVO_GRID_ITEM_ENDINPLACEEDIT);
    EXPECT_EQ(notices[0].record.nRow, 1);
    PlatformPumpMessages();
    EXPECT_EQ(notices.size(), 1u);
}

// Rows added without a layout are laid out by the next style change, unless
// the grid keeps its layout across style changes.
TEST_F(GridWindowTest, AStyleChangeLaysTheGridOutAgain)
{
    for (BOOL bKeep : {FALSE, TRUE}) {
        SCOPED_TRACE(bKeep ? "kept" : "laid out");
        MakeGrid(300, 100, 10);
        grid->keepLayoutOnStyle = bKeep;
        ASSERT_EQ(grid->GetVScrollTotal(), 200);
        for (int i = 0; i < 5; ++i)
            grid->AddRow(grid->CreateRowWithItems(1), FALSE);
        grid->ModifyStyle(0, WS_TABSTOP);
        // Fifteen rows of 20 make 300 once laid out again; a kept layout still reports the 200 of
        // the first ten.
        EXPECT_EQ(grid->GetVScrollTotal(), bKeep ? 200 : 300);
        grid.reset();
    }
}

// A grid given no font takes the stock GUI font while the toolkit is set to
// use the system font, and follows the switch when the settings change.
TEST_F(GridWindowTest, TheDefaultFontFollowsTheSystemFontSwitch)
{
    CVizoGlobalData& data = VIZOGetGlobalData();
    // The flag is global to the toolkit, so its value is put back at the end for the tests that
    // follow.
    const BOOL bWas = data.m_bUseSystemFont;
    const HFONT hStock = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    auto gridFont = [&] { return reinterpret_cast<HFONT>(grid->SendMessage(WM_GETFONT)); };
    auto heightOf = [](HFONT h) {
        HDC hDC = ::GetDC(nullptr);
        HGDIOBJ hOld = ::SelectObject(hDC, h);
        TEXTMETRICW tm{};
        ::GetTextMetricsW(hDC, &tm);
        ::SelectObject(hDC, hOld);
        ::ReleaseDC(nullptr, hDC);
        return static_cast<int>(tm.tmHeight);
    };

    // A toolbar about: the global fonts are the frame's to refresh, and
    // stay as the other tests know them.
    VIZOGetToolbarList().Add(Parent()->GetSafeHwnd());
    data.m_bUseSystemFont = TRUE;
    MakeGrid(300, 100, 3);
    EXPECT_EQ(gridFont(), hStock);
    // The part of the row height that does not come from the font. It is measured once and must
    // stay the same for both fonts.
    const int nMargins = grid->GetBaseHeight() - heightOf(hStock);

    data.m_bUseSystemFont = FALSE;
    grid->SendMessage(WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
    const HFONT hRegular = static_cast<HFONT>(data.m_fontRegular.GetSafeHandle());
    EXPECT_EQ(gridFont(), hRegular);
    EXPECT_EQ(grid->GetBaseHeight(), heightOf(hRegular) + nMargins);

    data.m_bUseSystemFont = TRUE;
    // Another setting than before, to show that the font is chosen again for this change too.
    grid->SendMessage(WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    EXPECT_EQ(gridFont(), hStock);
    EXPECT_EQ(grid->GetBaseHeight(), heightOf(hStock) + nMargins);
    data.m_bUseSystemFont = bWas;
    // The parent is no toolbar and was listed only for this test, so it must leave the global list
    // again.
    VIZOGetToolbarList().Remove(Parent()->GetSafeHwnd());
}
