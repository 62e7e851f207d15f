// What an accessibility client learns from a grid on the headless back end:
// the table, its rows and items by child id, hit tests, the focus events
// that follow the current cell, and the hand-over through WM_GETOBJECT only
// while a client is active.
#include "gallery/RangeControlsFixture.h"

#include "VizoGlobalData.h"
#include "VizoGridAccessible.h"
#include "VizoGridCtrl.h"

#include "Accessibility.h"
#include "WinEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct WIN_EVENT {
    DWORD event;
    HWND hwnd;
    LONG idObject, idChild;
};
// The hook callback has no user parameter, so the record is shared through this static. SetUp
// empties it, and tests count from there.
std::vector<WIN_EVENT>& Events()
{
    static std::vector<WIN_EVENT> events;
    return events;
}
void RecordEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG idObject, LONG idChild, DWORD, DWORD)
{
    Events().push_back({event, hwnd, idObject, idChild});
}

// Wraps a child id the way accessibility calls expect it. Id 0 is the object itself, and children
// count from 1.
VARIANT Child(long lId)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = lId;
    return v;
}

// Takes a BSTR answer; "<S_FALSE>" and so on for the other outcomes.
std::wstring AccText(HRESULT hr, BSTR b)
{
    // Success without a string reads as empty text, which keeps it apart from S_FALSE. The string
    // is released on all outcomes, so callers must not use it afterwards; SysFreeString accepts
    // null.
    std::wstring s = hr == S_OK ? std::wstring(b ? b : L"") : hr == S_FALSE ? L"<S_FALSE>" : L"<error>";
    SysFreeString(b);
    return s;
}

// Adds a grid, the accessibility switch and a focus event hook to the parent window of the base
// fixture. A test calls MakeGrid itself, with the rows it needs.
class GridAccessibleTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        VIZOGetGlobalData().EnableAccessibilitySupport(TRUE);
        // The lowest and highest event are the same, so only focus changes arrive.
        m_hHook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, &RecordEvent, 0, 0,
                                  WINEVENT_OUTOFCONTEXT);
        // Drops whatever earlier tests left behind.
        Events().clear();
    }
    void TearDown() override
    {
        // The grid goes while the hook, the support switch and the parent window still exist. The
        // rest is undone in the reverse order of SetUp.
        grid.reset();
        UnhookWinEvent(m_hHook);
        // The switch is global to the process and would otherwise stay on for later tests.
        VIZOGetGlobalData().EnableAccessibilitySupport(FALSE);
        RangeControlsTest::TearDown();
    }
    // nRows rows of three items "r<row>c<column>", rows 20 high.
    void MakeGrid(int nRows, BOOL bRowHeader = FALSE)
    {
        // A second call replaces the grid. A failed ASSERT leaves only this helper, not the test
        // that called it.
        grid = std::make_unique<CVizoGridCtrl>();
        ASSERT_TRUE(grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 360, 200), Parent(), 7));
        grid->SetCustomRowHeight(20);
        for (int c = 0; c < 3; ++c)
            grid->InsertColumn(c, L"C", 100);
        if (bRowHeader)
            grid->EnableRowHeader(TRUE, static_cast<DWORD>(-1), 40);
        for (int r = 0; r < nRows; ++r) {
            CVizoGridRow* pRow = grid->CreateRowWithItems(3);
            for (int c = 0; c < 3; ++c)
                pRow->GetItem(c)->SetValue(COleVariant((L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c)).c_str()),
                                           FALSE);
            grid->AddRow(pRow, FALSE);
        }
        // One layout once all rows are in. Positions and hit tests depend on it.
        grid->AdjustLayout();
    }
    std::wstring GridName(long lChild)
    {
        BSTR b = nullptr;
        const HRESULT hr = grid->get_accName(Child(lChild), &b);
        return AccText(hr, b);
    }
    // The row's accessible object as a client gets it (one reference).
    IAccessible* RowObject(long lChild)
    {
        IDispatch* p = nullptr;
        EXPECT_EQ(S_OK, grid->get_accChild(Child(lChild), &p));
        // IAccessible derives from IDispatch, so a cast is enough here and adds no reference. The
        // caller has to release the object once.
        return static_cast<IAccessible*>(p);
    }
    static std::wstring Name(IAccessible* p, long lChild)
    {
        BSTR b = nullptr;
        const HRESULT hr = p->get_accName(Child(lChild), &b);
        return AccText(hr, b);
    }
    static std::wstring Value(IAccessible* p, long lChild)
    {
        BSTR b = nullptr;
        const HRESULT hr = p->get_accValue(Child(lChild), &b);
        return AccText(hr, b);
    }
    // Takes the variant by reference on purpose: callers pass the call that fills it as the first
    // argument, and the body reads it only after that call has finished. -12345 marks a failed
    // call or another type, and does not pass for a role or id the tests expect.
    static long Long(HRESULT hr, const VARIANT& v) { return hr == S_OK && v.vt == VT_I4 ? v.lVal : -12345; }
    CPoint ScreenPoint(int x, int y) const
    {
        CPoint pt(x, y);
        grid->ClientToScreen(&pt);
        return pt;
    }

    std::unique_ptr<CVizoGridCtrl> grid;
    HWINEVENTHOOK m_hHook = nullptr;
};

} // namespace

TEST_F(GridAccessibleTest, TableRowsAndItemsAreNamedByPosition)
{
    MakeGrid(6, TRUE);
    EXPECT_EQ(L"GridControl", GridName(CHILDID_SELF));
    grid->SetWindowText(L"Results");
    EXPECT_EQ(L"Results", GridName(CHILDID_SELF));
    long nCount = 0;
    EXPECT_EQ(S_OK, grid->get_accChildCount(&nCount));
    // The count covers the data rows, without the column header.
    EXPECT_EQ(6, nCount);
    VARIANT v;
    EXPECT_EQ(VizoGridAcc::kRoleTable, Long(grid->get_accRole(Child(CHILDID_SELF), &v), v));
    EXPECT_EQ(L"Row 5", GridName(5));
    EXPECT_EQ(VizoGridAcc::kRoleRow, Long(grid->get_accRole(Child(5), &v), v));
    // An id just past the last row answers S_FALSE, which means "nothing there" and not a failure.
    EXPECT_EQ(L"<S_FALSE>", GridName(7));
    IDispatch* pNone = nullptr;
    EXPECT_EQ(S_FALSE, grid->get_accChild(Child(7), &pNone));
    VARIANT bad;
    VariantInit(&bad);
    bad.vt = VT_BSTR;
    // The wrong variant type has to be refused before the null output pointer is touched.
    EXPECT_EQ(E_INVALIDARG, grid->get_accName(bad, nullptr));

    // Row id 4: its row-header cell, then its items (child 2 is column 0).
    IAccessible* pRow = RowObject(5);
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(L"Row 5", Name(pRow, CHILDID_SELF));
    EXPECT_EQ(L"Select Row 5", Name(pRow, 1));
    EXPECT_EQ(L"", Value(pRow, 1)); // no row numbers shown
    grid->SetRowHeaderText(TRUE);
    // The same object now gives a different answer, so it reads the grid at the time of the call
    // and keeps no copy.
    EXPECT_EQ(L"5", Value(pRow, 1));
    EXPECT_EQ(VizoGridAcc::kRoleRowHeader, Long(pRow->get_accRole(Child(1), &v), v));
    EXPECT_TRUE(Long(pRow->get_accState(Child(1), &v), v) & VizoGridAcc::kStateReadOnly);
    EXPECT_EQ(L"Row 5, Column 3", Name(pRow, 4));
    // The header cell takes child 1, so child 4 is column index 4 - 2 = 2. Names count rows and
    // columns from 1, the cell texts from 0.
    EXPECT_EQ(L"r4c2", Value(pRow, 4));
    EXPECT_EQ(L"<S_FALSE>", Name(pRow, 5));
    long nItems = 0;
    EXPECT_EQ(S_OK, pRow->get_accChildCount(&nItems));
    // Three items and the row-header cell.
    EXPECT_EQ(4, nItems);

    // An item's own object: (0, 2) and its cell element.
    IAccessible* pRow0 = RowObject(1);
    IDispatch* pDisp = nullptr;
    ASSERT_EQ(S_OK, pRow0->get_accChild(Child(4), &pDisp));
    auto* pItem = static_cast<IAccessible*>(pDisp);
    EXPECT_EQ(L"Row 1, Column 3", Name(pItem, CHILDID_SELF));
    EXPECT_EQ(VizoGridAcc::kRoleCell, Long(pItem->get_accRole(Child(0), &v), v));
    // Within an item, child 0 is the cell itself and child 1 the text in it.
    EXPECT_EQ(VizoGridAcc::kRoleText, Long(pItem->get_accRole(Child(1), &v), v));
    IDispatch* pHeaderCell = nullptr;
    // The header cell has no object of its own, so a client asks the row about it by child id, as
    // above.
    EXPECT_EQ(S_FALSE, pRow0->get_accChild(Child(1), &pHeaderCell)); // a simple element
    pItem->Release();
    pRow0->Release();
    pRow->Release();
}

TEST_F(GridAccessibleTest, WithoutRowHeaderChildOneIsTheFirstItem)
{
    MakeGrid(2);
    IAccessible* pRow = RowObject(2);
    // Without the header cell the ids move down by one: child 1 is column index 0 and the count is
    // 3.
    EXPECT_EQ(L"Row 2, Column 1", Name(pRow, 1));
    EXPECT_EQ(L"r1c0", Value(pRow, 1));
    long nItems = 0;
    pRow->get_accChildCount(&nItems);
    EXPECT_EQ(3, nItems);
    BSTR b = nullptr;
    const HRESULT hr = pRow->get_accDefaultAction(Child(1), &b);
    EXPECT_EQ(L"Select", AccText(hr, b));
    // The default action belongs to the item. A row has one only when it is a group, as the next
    // test shows.
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, pRow->get_accDefaultAction(Child(CHILDID_SELF), &b)); // an ordinary row
    pRow->Release();
}

TEST_F(GridAccessibleTest, CollapsedGroupRowSaysSoAndOffersDoubleClick)
{
    MakeGrid(0);
    CVizoGridRow* pGroup = grid->CreateCaptionRow(L"Group");
    pGroup->AllowSubItems();
    grid->AddRow(pGroup, FALSE);
    CVizoGridRow* pChild = grid->CreateRowWithItems(3);
    pGroup->AddSubItem(pChild, FALSE);
    // Collapsed after its child was added, so there is a row to hide.
    pGroup->Expand(FALSE);
    grid->AdjustLayout();

    // The hidden row keeps its id: the group is row 1 and its child row 2, which the last check
    // relies on.
    IAccessible* pRow = RowObject(1);
    VARIANT v;
    EXPECT_EQ(VizoGridAcc::kRoleRow, Long(pRow->get_accRole(Child(CHILDID_SELF), &v), v));
    const long nState = Long(pRow->get_accState(Child(CHILDID_SELF), &v), v);
    EXPECT_TRUE(nState & VizoGridAcc::kStateCollapsed);
    // Both flags are checked because a row that reported the two together would contradict itself.
    EXPECT_FALSE(nState & VizoGridAcc::kStateExpanded);
    BSTR b = nullptr;
    const HRESULT hr = pRow->get_accDefaultAction(Child(CHILDID_SELF), &b);
    EXPECT_EQ(L"Double-click", AccText(hr, b));
    // Its hidden child row says it is invisible.
    EXPECT_TRUE(Long(grid->get_accState(Child(2), &v), v) & VizoGridAcc::kStateInvisible);
    pRow->Release();
}

TEST_F(GridAccessibleTest, HitTestsFindRowsItemsAndTheRowHeaderCell)
{
    MakeGrid(3, TRUE);
    const CRect rectList = grid->GetListRect();
    // The middle of the second row: 20 for the first row and half of the next.
    const int yRow1 = rectList.top + 20 + 10;
    VARIANT v;
    // An x of 150 falls into the second column, which spans 100 to 200. The answer carries a
    // reference that has to be released.
    ASSERT_EQ(S_OK, grid->accHitTest(ScreenPoint(rectList.left + 150, yRow1).x, ScreenPoint(0, yRow1).y, &v));
    ASSERT_EQ(VT_DISPATCH, v.vt);
    auto* pRow = static_cast<IAccessible*>(v.pdispVal);
    EXPECT_EQ(L"Row 2", Name(pRow, CHILDID_SELF));
    // The row: its item under the point, and its row-header cell.
    VARIANT w;
    const CPoint ptItem = ScreenPoint(rectList.left + 150, yRow1);
    ASSERT_EQ(S_OK, pRow->accHitTest(ptItem.x, ptItem.y, &w));
    ASSERT_EQ(VT_DISPATCH, w.vt);
    auto* pItem = static_cast<IAccessible*>(w.pdispVal);
    EXPECT_EQ(L"Row 2, Column 2", Name(pItem, CHILDID_SELF));
    VARIANT x;
    EXPECT_EQ(S_OK, pItem->accHitTest(ptItem.x, ptItem.y, &x));
    // The item has no smaller object to offer, so it answers with the id of its text element.
    EXPECT_EQ(1, Long(S_OK, x));
    pItem->Release();
    const CPoint ptHeader = ScreenPoint(grid->GetRowHeaderRect().left + 5, yRow1);
    // Over the header cell the row answers 0, itself, and not child 1.
    EXPECT_EQ(0, Long(pRow->accHitTest(ptHeader.x, ptHeader.y, &w), w));
    pRow->Release();
    // The row-header area of the grid names the row too; below the rows, the grid.
    ASSERT_EQ(S_OK, grid->accHitTest(ptHeader.x, ptHeader.y, &v));
    EXPECT_EQ(VT_DISPATCH, v.vt);
    static_cast<IAccessible*>(v.pdispVal)->Release();
    // Three rows of 20 end at 60, so 100 is below them and the grid answers 0, itself.
    const CPoint ptBelow = ScreenPoint(rectList.left + 150, rectList.top + 100);
    EXPECT_EQ(0, Long(grid->accHitTest(ptBelow.x, ptBelow.y, &v), v));
    // Locations are on the screen; the row includes its row-header cell.
    long l = 0, t = 0, cx = 0, cy = 0;
    ASSERT_EQ(S_OK, grid->accLocation(&l, &t, &cx, &cy, Child(2)));
    // The left edge is that of the row header and not of the list, since the row's location takes
    // in the header cell.
    EXPECT_EQ(ScreenPoint(grid->GetRowHeaderRect().left, 0).x, l);
    EXPECT_EQ(ScreenPoint(0, rectList.top + 20).y, t);
    EXPECT_EQ(20, cy);
}

TEST_F(GridAccessibleTest, FocusEventsFollowTheCurrentCellAndOnlyTheLastIdIsKnown)
{
    MakeGrid(4);
    grid->SetCurSel(CVizoGridItemID(1, 2), CVizoGridCtrl::SEL_NEW | CVizoGridCtrl::SEL_BY_KEY);
    ASSERT_EQ(1u, Events().size());
    const LONG lFirst = Events()[0].idChild;
    // The id is 500001 + column * 65536 + row, here 500001 + 131072 + 1 = 631074. These ids lie
    // well above the plain row ids used elsewhere in these tests.
    EXPECT_EQ(500001 + 2 * 65536 + 1, lFirst);
    EXPECT_EQ(grid->GetSafeHwnd(), Events()[0].hwnd);
    EXPECT_EQ(OBJID_CLIENT, Events()[0].idObject);
    EXPECT_EQ(L"Row 2, Column 3", GridName(lFirst));

    grid->SetCurSel(CVizoGridItemID(3, 0), CVizoGridCtrl::SEL_NEW | CVizoGridCtrl::SEL_BY_KEY);
    ASSERT_EQ(2u, Events().size());
    EXPECT_EQ(L"Row 4, Column 1", GridName(Events()[1].idChild));
    // The grid resolves the latest announced id only, so a client has to ask before the focus
    // moves on.
    EXPECT_EQ(L"<S_FALSE>", GridName(lFirst)); // an older focus id

    // Sorted rows are announced by their display position.
    grid->SetSortColumn(0, FALSE);
    grid->AdjustLayout();
    grid->SetCurSel(CVizoGridItemID(0, 1), CVizoGridCtrl::SEL_NEW | CVizoGridCtrl::SEL_BY_KEY);
    // The number of events is left open here, as sorting or layout may announce one too; the last
    // event is what counts.
    ASSERT_FALSE(Events().empty());
    // 500001 + 1000 * 65536 + 0: the column part holds 1000 and the row part the display row 0.
    // The name accordingly gives the row without a column.
    EXPECT_EQ(66036001, Events().back().idChild);
    EXPECT_EQ(L"Row 1", GridName(66036001));

    // Without a client nothing is announced.
    VIZOGetGlobalData().EnableAccessibilitySupport(FALSE);
    // Counted after the switch is off, so the comparison covers just the selection below.
    const size_t n = Events().size();
    grid->SetCurSel(CVizoGridItemID(2, 1), CVizoGridCtrl::SEL_NEW | CVizoGridCtrl::SEL_BY_KEY);
    EXPECT_EQ(n, Events().size());
}

// Focus ids keep 16 bits of the row: rows 65,536 apart share one. The id is
// resolved through the item that was announced, not by decoding it.
TEST_F(GridAccessibleTest, FocusIdOfAFarRowNamesThatRow)
{
    // One row more than 65,536, so that the last index, 65536, has zero in its low 16 bits.
    MakeGrid(65537);
    grid->SetCurSel(CVizoGridItemID(65536, 0), CVizoGridCtrl::SEL_NEW | CVizoGridCtrl::SEL_BY_KEY);
    ASSERT_FALSE(Events().empty());
    const LONG lId = Events().back().idChild;
    EXPECT_EQ(500001, lId); // the same id as row 0, column 0
    // Decoding the id would give "Row 1, Column 1". The value below confirms that the item is the
    // far one too.
    EXPECT_EQ(L"Row 65537, Column 1", GridName(lId));
    BSTR b = nullptr;
    const HRESULT hr = grid->get_accValue(Child(lId), &b);
    EXPECT_EQ(L"r65536c0", AccText(hr, b));
}

TEST_F(GridAccessibleTest, ObjectsOfFreedRowsAnswerNothing)
{
    MakeGrid(2);
    IAccessible* pRow = RowObject(1);
    IDispatch* pDisp = nullptr;
    ASSERT_EQ(S_OK, pRow->get_accChild(Child(1), &pDisp));
    auto* pItem = static_cast<IAccessible*>(pDisp);
    // Frees the rows while the test still holds a row and an item object. Its references keep
    // those objects alive, but they must no longer reach the freed rows.
    grid->RemoveAll();
    grid->AdjustLayout();
    EXPECT_EQ(L"<S_FALSE>", Name(pRow, CHILDID_SELF));
    EXPECT_EQ(L"<S_FALSE>", Name(pItem, CHILDID_SELF));
    IDispatch* pParent = nullptr;
    // The way up is cut as well, so a client cannot get from a dead item to a row.
    EXPECT_EQ(S_FALSE, pItem->get_accParent(&pParent));
    // References are still owed after the rows have gone.
    pItem->Release();
    pRow->Release();
    // The grid's window goes while a client still holds a row.
    MakeGrid(1);
    pRow = RowObject(1);
    // This time the whole control is destroyed, so the held row object must not reach back into
    // the grid either.
    grid.reset();
    EXPECT_EQ(L"<S_FALSE>", Name(pRow, CHILDID_SELF));
    pRow->Release();
}

TEST_F(GridAccessibleTest, WindowHandsOverItsObjectOnlyWhileAClientIsActive)
{
    MakeGrid(3);
    auto roleOf = [&] {
        IAccessible* p = nullptr;
        // Asks the way a client does, which sends WM_GETOBJECT to the window. The call succeeds
        // with or without the grid's own object, because the system supplies a standard one, so
        // the role has to tell them apart.
        EXPECT_EQ(S_OK, AccessibleObjectFromWindow(grid->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT),
                                                   IID_IAccessible, reinterpret_cast<void**>(&p)));
        VARIANT v;
        const long nRole = p ? Long(p->get_accRole(Child(CHILDID_SELF), &v), v) : -1;
        if (p)
            p->Release();
        return nRole;
    };
    // The first query runs with support on, as SetUp left it. The switch takes effect on the next
    // query, without creating the grid again.
    EXPECT_EQ(VizoGridAcc::kRoleTable, roleOf());
    VIZOGetGlobalData().EnableAccessibilitySupport(FALSE);
    EXPECT_NE(VizoGridAcc::kRoleTable, roleOf()); // the window's standard object
}
