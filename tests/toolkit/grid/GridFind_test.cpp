// Searching the grid: the text match, the walk from the current cell by rows
// and by columns (no wrap past the end), the requests that find nothing, and
// the Find dialog driving a grid on the headless back end.
#include "gallery/RangeControlsFixture.h"

#include "VizoFindReplaceDialogStd.h"
#include "VizoFindReplaceDialogThemed.h"
#include "VizoGridCtrl.h"
#include "VizoRegisteredMessages.h"

#include "FindReplaceDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

VIZO_GRID_FIND_PARAMS FindParams(LPCTSTR lpszText, BOOL bMatchCase, BOOL bWholeWord, BOOL bWholeCell = FALSE)
{
    VIZO_GRID_FIND_PARAMS p;
    p.lpszText = lpszText;
    p.bMatchCase = bMatchCase;
    p.bWholeWord = bWholeWord;
    p.bWholeCell = bWholeCell;
    return p;
}

// A row with a text of its own, for the row-text scope.
class CFindTextRow : public CVizoGridRow {
public:
    explicit CFindTextRow(LPCTSTR lpszText) : m_strText(lpszText) {}
    CString ClearText() const override { return m_strText; }
    CString m_strText;
};

// A 3 x 3 grid of texts, without a window.
class GridFindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.SetRowHeightsFromText(16);
        for (int c = 0; c < 3; ++c)
            grid.InsertColumn(c, L"C", 80);
    }
    void Fill(std::initializer_list<std::initializer_list<LPCTSTR>> rows)
    {
        for (const auto& texts : rows) {
            CVizoGridRow* pRow = grid.CreateRowWithItems(3);
            int c = 0;
            for (LPCTSTR t : texts)
                pRow->GetItem(c++)->SetValue(COleVariant(t), FALSE);
            grid.AddRow(pRow, FALSE);
        }
        grid.RepositionRows();
    }
    void SetCurrent(int nRow, int nColumn)
    {
        grid.SetCurSel(CVizoGridItemID(nRow, nColumn), CVizoGridCtrl::SEL_NEW | CVizoGridCtrl::SEL_BY_KEY, FALSE);
    }
    // Searches and answers the new current cell, (-9, -9) when nothing was found.
    CVizoGridItemID Find(LPCTSTR lpszText, DWORD dwDlgFlags = FR_DOWN, DWORD dwScope = 0x10)
    {
        if (!grid.Search(lpszText, dwDlgFlags, dwScope))
            return CVizoGridItemID(-9, -9);
        return grid.GetCurrentItemId();
    }

    CVizoGridCtrl grid;
};

} // namespace

TEST(GridFindMatch, TextMatchesByCaseWordAndCell)
{
    struct Case {
        LPCTSTR label, text;
        BOOL bMatchCase, bWholeWord, bWholeCell;
        BOOL bExpected;
    };
    const Case cases[] = {
        {L"xab ab", L"ab", FALSE, TRUE, FALSE, TRUE}, // the second occurrence is a word
        {L"xab abx", L"ab", FALSE, TRUE, FALSE, FALSE},
        {L"ab", L"ab", FALSE, TRUE, FALSE, TRUE},      // start and end of the label
        {L"(ab)-x", L"AB", FALSE, TRUE, FALSE, TRUE},  // delimiters around it
        {L"xabcx", L"ABC", FALSE, FALSE, FALSE, TRUE}, // case ignored
        {L"xabcx", L"ABC", TRUE, FALSE, FALSE, FALSE},
        {L"xABCx", L"ABC", TRUE, FALSE, FALSE, TRUE},
        {L"a.b@x.org", L"x", FALSE, TRUE, FALSE, FALSE}, // '@' joins words
        {L"Ab", L"ab", FALSE, FALSE, TRUE, TRUE},
        {L"Abc", L"ab", FALSE, FALSE, TRUE, FALSE},
        {L"Ab", L"ab", TRUE, FALSE, TRUE, FALSE},
    };
    CVizoGridCtrl grid;
    for (const Case& c : cases) {
        CVizoGridItem item{COleVariant(c.label)};
        EXPECT_EQ(c.bExpected, grid.MatchWholeWord(&item, FindParams(c.text, c.bMatchCase, c.bWholeWord, c.bWholeCell)))
            << CStringA(c.label).GetString() << " / " << CStringA(c.text).GetString();
    }
}

TEST_F(GridFindTest, ForwardSearchGoesOnFromTheCurrentCellWithoutWrapping)
{
    Fill({{L"xab", L"xab ab", L"k"}, {L"k", L"m", L"k"}, {L"m", L"k", L"z"}});
    // Whole word: "xab" is passed over for the word in the second cell.
    EXPECT_EQ(CVizoGridItemID(0, 1), Find(L"ab", FR_DOWN | FR_WHOLEWORD));
    // Next "k" after (0, 1), then row by row.
    EXPECT_EQ(CVizoGridItemID(0, 2), Find(L"k"));
    EXPECT_EQ(CVizoGridItemID(1, 0), Find(L"k"));
    EXPECT_EQ(CVizoGridItemID(1, 2), Find(L"k"));
    EXPECT_EQ(CVizoGridItemID(2, 1), Find(L"k"));
    // Past the last "k" there is no wrap: nothing, and the selection stays.
    EXPECT_EQ(CVizoGridItemID(-9, -9), Find(L"k"));
    EXPECT_EQ(CVizoGridItemID(2, 1), grid.GetCurrentItemId());
    // From the very last cell the first step goes round to (0, first column).
    SetCurrent(2, 2);
    EXPECT_EQ(CVizoGridItemID(0, 2), Find(L"k"));
    // Backward from (1, 1): (1, 0), then the row above from its last column.
    SetCurrent(1, 1);
    EXPECT_EQ(CVizoGridItemID(1, 0), Find(L"k", 0));
    EXPECT_EQ(CVizoGridItemID(0, 2), Find(L"k", 0));
}

TEST_F(GridFindTest, WithoutACurrentCellTheFirstCellIsSearchedToo)
{
    Fill({{L"k", L"m", L"m"}, {L"m", L"m", L"k"}});
    EXPECT_EQ(CVizoGridItemID(0, 0), Find(L"k"));
    grid.SetCurSel(CVizoGridItemID(), 0, FALSE);
    EXPECT_EQ(CVizoGridItemID(1, 2), Find(L"k", 0)); // backward: from the last cell
}

TEST_F(GridFindTest, ColumnsAndRowsAreWalkedInDisplayOrder)
{
    Fill({{L"k", L"m", L"m"}, {L"k", L"m", L"k"}, {L"m", L"k", L"m"}});
    // Column 0 displayed last: after (0, 0) come row 1's columns 1, 2, 0.
    grid.GetColumnsInfo().MoveColumn(2, 0);
    SetCurrent(0, 0);
    EXPECT_EQ(CVizoGridItemID(1, 2), Find(L"k"));
    EXPECT_EQ(CVizoGridItemID(1, 0), Find(L"k"));
    // By columns (scope bit 0x1), in display order 1, 2, 0.
    grid.SetCurSel(CVizoGridItemID(), 0, FALSE);
    EXPECT_EQ(CVizoGridItemID(2, 1), Find(L"k", FR_DOWN, 0x11));
    EXPECT_EQ(CVizoGridItemID(1, 2), Find(L"k", FR_DOWN, 0x11));
    EXPECT_EQ(CVizoGridItemID(0, 0), Find(L"k", FR_DOWN, 0x11));
    EXPECT_EQ(CVizoGridItemID(1, 0), Find(L"k", FR_DOWN, 0x11));
    EXPECT_EQ(CVizoGridItemID(-9, -9), Find(L"k", FR_DOWN, 0x11));
}

TEST_F(GridFindTest, HiddenRowsAndColumnsAreNotSearched)
{
    Fill({{L"m", L"k", L"m"}, {L"k", L"m", L"m"}});
    grid.GetColumnsInfo().SetColumnVisible(1, FALSE);
    grid.SetFilterCallback(
        [](CVizoGridRow* pRow, LPARAM) { return pRow->GetItem(0)->GetLabel() == L"k" ? TRUE : FALSE; }, 0);
    grid.EnableFilter();
    grid.RepositionRows();
    EXPECT_EQ(CVizoGridItemID(-9, -9), Find(L"k"));
}

TEST_F(GridFindTest, RequestsThatFindNothing)
{
    Fill({{L"k", L"k", L"k"}});
    EXPECT_EQ(CVizoGridItemID(-9, -9), Find(L"k", FR_DOWN | FR_REPLACEALL));
    EXPECT_EQ(CVizoGridItemID(-9, -9), Find(L"k", FR_DOWN | FR_REPLACE));
    EXPECT_EQ(CVizoGridItemID(-9, -9), Find(L""));
    EXPECT_EQ(CVizoGridItemID(-1, -1), grid.GetCurrentItemId());

    CVizoGridCtrl virtualGrid;
    virtualGrid.InsertColumn(0, L"C", 80);
    virtualGrid.EnableVirtualMode([](VIZO_GRID_VIRTUAL_REQUEST*, LPARAM) { return TRUE; }, 0);
    virtualGrid.SetVirtualRows(5);
    EXPECT_FALSE(virtualGrid.Search(L"k", FR_DOWN, 0x10));
    CVizoGridItemID id;
    EXPECT_FALSE(virtualGrid.FindNext(id, 0, 0, FindParams(L"k", FALSE, FALSE)));
}

TEST_F(GridFindTest, RowTextsAreSearchedInTheirScope)
{
    grid.AddRow(new CFindTextRow(L"Group Alpha"), FALSE);
    CVizoGridRow* pRow = grid.CreateRowWithItems(3);
    pRow->GetItem(1)->SetValue(COleVariant(L"alpha"), FALSE);
    grid.AddRow(pRow, FALSE);
    grid.RepositionRows();
    EXPECT_EQ(CVizoGridItemID(1, 1), Find(L"ALPHA", FR_DOWN, 0x10));
    grid.SetCurSel(CVizoGridItemID(), 0, FALSE);
    EXPECT_EQ(CVizoGridItemID(0, -1), Find(L"ALPHA", FR_DOWN, 0x30));
}

namespace {

// The grid as a window with its owner recording the find results.
class GridFindWindowTest : public RangeControlsTest {
protected:
    struct RESULT {
        int nRow, nColumn;
        CString strText;
    };
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        ParentHook() = [this](UINT msg, WPARAM, LPARAM lParam, LRESULT&) {
            if (msg == VIZOMSG_DOVO_GRID_FIND_RESULT) {
                const auto* p = reinterpret_cast<VIZO_GRID_ITEM_NOTIFY*>(lParam);
                results.push_back({p->nRow, p->nColumn, reinterpret_cast<LPCTSTR>(p->lParam)});
            }
            return false;
        };
        CVizoGridCtrl::LastFindText() = L"";
        CVizoGridCtrl::FindDialogFlags() = FR_DOWN;
        grid = std::make_unique<CVizoGridCtrl>();
        ASSERT_TRUE(grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), Parent(), 7));
        grid->InsertColumn(0, L"Email", 120);
        grid->InsertColumn(1, L"Group", 120);
        for (LPCTSTR t : {L"ann@x.org", L"bob@y.org", L"cid@x.org"}) {
            CVizoGridRow* pRow = grid->CreateRowWithItems(2);
            pRow->GetItem(0)->SetValue(COleVariant(t), FALSE);
            pRow->GetItem(1)->SetValue(COleVariant(L"Other"), FALSE);
            grid->AddRow(pRow, FALSE);
        }
        grid->AdjustLayout();
    }
    void TearDown() override
    {
        grid.reset();
        RangeControlsTest::TearDown();
    }
    // Types into the dialog's find box and presses a button of it.
    static void Press(CVizoBaseFindDlg* pDlg, int nEdit, LPCTSTR lpszText, int nButton)
    {
        HWND h = pDlg->GetSafeHwnd();
        CWnd::FromHandle(h)->SetDlgItemText(nEdit, lpszText);
        ::SendMessageW(h, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(h, nButton)));
        PlatformPumpMessages();
    }

    std::unique_ptr<CVizoGridCtrl> grid;
    std::vector<RESULT> results;
};

} // namespace

TEST_F(GridFindWindowTest, StandardDialogFindsReportsAndCloses)
{
    CVizoGridCtrl::LastFindText() = L"old";
    ASSERT_TRUE(grid->OpenFindReplaceDialog(TRUE));
    CVizoBaseFindDlg* pDlg = grid->GetFindDialog();
    ASSERT_NE(pDlg, nullptr);
    EXPECT_NE(dynamic_cast<CVizoFindReplaceDialogStd*>(pDlg), nullptr);
    EXPECT_EQ(CString(L"old"), pDlg->GetFindString()); // opened with the last search
    EXPECT_TRUE(grid->OpenFindReplaceDialog(TRUE));     // the same one again
    EXPECT_EQ(pDlg, grid->GetFindDialog());

    Press(pDlg, AFX_IDC_FR_FINDWHAT, L"X.ORG", IDOK);
    ASSERT_EQ(1u, results.size());
    EXPECT_EQ(0, results[0].nRow);
    EXPECT_EQ(0, results[0].nColumn);
    EXPECT_EQ(CString(L"X.ORG"), results[0].strText);
    EXPECT_EQ(CString(L"X.ORG"), CVizoGridCtrl::LastFindText());
    Press(pDlg, AFX_IDC_FR_FINDWHAT, L"X.ORG", IDOK);
    Press(pDlg, AFX_IDC_FR_FINDWHAT, L"X.ORG", IDOK);
    ASSERT_EQ(3u, results.size());
    EXPECT_EQ(2, results[1].nRow);
    EXPECT_EQ(-1, results[2].nRow); // no wrap: "not found"
    EXPECT_EQ(-1, results[2].nColumn);
    EXPECT_EQ(CVizoGridItemID(2, 0), grid->GetCurrentItemId());

    // A replace request finds nothing.
    CFindReplaceDialog* pStd = dynamic_cast<CFindReplaceDialog*>(pDlg);
    ::SendMessageW(pDlg->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    PlatformPumpMessages();
    EXPECT_EQ(nullptr, grid->GetFindDialog());
    static_cast<void>(pStd);
    EXPECT_EQ(3u, results.size());
}

TEST_F(GridFindWindowTest, ThemedDialogAndGridDestroyedWhileItIsOpen)
{
    grid->EnableThemedFindDialog();
    ASSERT_TRUE(grid->OpenFindReplaceDialog(TRUE));
    CVizoBaseFindDlg* pDlg = grid->GetFindDialog();
    ASSERT_NE(dynamic_cast<CVizoFindReplaceDialogThemed*>(pDlg), nullptr);
    Press(pDlg, CVizoFindReplaceDialogThemed::IDC_FIND_TEXT, L"bob", IDOK);
    ASSERT_EQ(1u, results.size());
    EXPECT_EQ(1, results[0].nRow);

    // The grid goes first: the dialog goes with it and calls nobody back.
    const HWND hDlg = pDlg->GetSafeHwnd();
    grid->DestroyWindow();
    PlatformPumpMessages();
    EXPECT_FALSE(::IsWindow(hDlg));
}

TEST_F(GridFindWindowTest, ReplaceDialogRequestsFindNothing)
{
    ASSERT_TRUE(grid->OpenFindReplaceDialog(FALSE));
    CVizoBaseFindDlg* pDlg = grid->GetFindDialog();
    Press(pDlg, AFX_IDC_FR_FINDWHAT, L"bob", AFX_IDC_FR_REPLACEALL);
    ASSERT_EQ(1u, results.size());
    EXPECT_EQ(-1, results[0].nRow);
    Press(pDlg, AFX_IDC_FR_FINDWHAT, L"bob", IDOK);
    ASSERT_EQ(2u, results.size());
    EXPECT_EQ(1, results[1].nRow);
    grid->CloseFindReplaceDialog();
    PlatformPumpMessages();
    EXPECT_EQ(nullptr, grid->GetFindDialog());
}

// Tab goes from "Match case" through the direction group to "Find Next", in
// the standard and the themed dialog alike.
TEST_F(GridFindWindowTest, TabReachesTheDirection)
{
    struct Case {
        BOOL bThemed;
        int nMatchCase, nUp, nDown;
    } const cases[] = {
        {FALSE, AFX_IDC_FR_MATCHCASE, AFX_IDC_FR_UP, AFX_IDC_FR_DOWN},
        {TRUE, CVizoFindReplaceDialogThemed::IDC_MATCH_CASE, CVizoFindReplaceDialogThemed::IDC_UP,
         CVizoFindReplaceDialogThemed::IDC_DOWN},
    };
    CVizoGridCtrl::LastFindText() = L"bob"; // "Find Next" is enabled
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bThemed ? "themed" : "standard");
        grid->EnableThemedFindDialog(c.bThemed);
        ASSERT_TRUE(grid->OpenFindReplaceDialog(TRUE));
        CWnd* pDlg = CWnd::FromHandle(grid->GetFindDialog()->GetSafeHwnd());
        std::vector<int> visited;
        CWnd* pNext = pDlg->GetDlgItem(c.nMatchCase);
        for (int i = 0; i < 4 && pNext && pNext->GetDlgCtrlID() != IDOK; ++i) {
            pNext = pDlg->GetNextDlgTabItem(pNext);
            visited.push_back(pNext ? pNext->GetDlgCtrlID() : -1);
        }
        ASSERT_GE(visited.size(), 2u);
        EXPECT_TRUE(visited[0] == c.nUp || visited[0] == c.nDown) << visited[0];
        EXPECT_EQ(visited.back(), IDOK);
        grid->CloseFindReplaceDialog();
        PlatformPumpMessages();
    }
}
