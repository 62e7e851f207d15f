// Filtering on the headless back end: the filter bar's boxes and their
// texts, which rows they hide, the notifications, the keys in a box, and
// the value filter applied through the callback.
#include "gallery/RangeControlsFixture.h"

#include "VizoGlobalUtils.h"
#include "VizoGridCtrl.h"
#include "VizoGridFilter.h"
#include "VizoRegisteredMessages.h"
#include "WindowPixels.h"

#include "Edit.h"
#include "Font.h"

#include <memory>
#include <vector>

namespace {

class GridFilterTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        ParentHook() = [this](UINT msg, WPARAM wParam, LPARAM, LRESULT&) {
            if (msg == VIZOMSG_DOVO_GRID_FILTERBAR_CHANGED)
                changes.push_back(static_cast<int>(wParam));
            return false;
        };
        grid = std::make_unique<CVizoGridCtrl>();
        ASSERT_TRUE(grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 280), Parent(), 7));
        grid->SetCustomRowHeight(20);
        grid->EnableRowHeader(TRUE, static_cast<DWORD>(-1), 40);
        grid->InsertColumn(0, L"Email", 150);
        grid->InsertColumn(1, L"Name", 150);
    }
    void TearDown() override
    {
        grid.reset();
        RangeControlsTest::TearDown();
    }

    CVizoGridRow* Add(std::initializer_list<const wchar_t*> texts, CVizoGridRow* pParent = nullptr)
    {
        CVizoGridRow* pRow = grid->CreateRow();
        for (const wchar_t* t : texts)
            pRow->AddItem(new CVizoGridItem(COleVariant(t)));
        if (pParent)
            pParent->AddSubItem(pRow, FALSE);
        else
            grid->AddRow(pRow, FALSE);
        return pRow;
    }

    void Type(int nColumn, const wchar_t* text) { grid->GetFilterBarEdit(nColumn)->SetWindowText(text); }

    std::unique_ptr<CVizoGridCtrl> grid;
    std::vector<int> changes;
};

} // namespace

TEST_F(GridFilterTest, BoxTextsHideRowsWhoseCellsLackThem)
{
    CVizoGridRow* pAlpha = Add({L"alpha@x.example", L"Ann"});
    CVizoGridRow* pBeta = Add({L"beta@x.example", L"Bob"});
    CVizoGridRow* pShort = Add({L"gamma@x.example"});
    grid->EnableFilterBar(TRUE, L"Filter");
    ASSERT_NE(grid->GetFilterBarEdit(1), nullptr);
    EXPECT_FALSE(grid->GetFilterBarRect().IsRectEmpty());
    EXPECT_TRUE(grid->GetFilterBarEdit(0)->IsWindowVisible());

    // Capitals find lower case; a row without an item in the column stays.
    Type(1, L"ANN");
    EXPECT_EQ(changes, (std::vector<int>{1}));
    EXPECT_TRUE(pAlpha->IsItemVisible());
    EXPECT_FALSE(pBeta->IsItemVisible());
    EXPECT_TRUE(pShort->IsItemVisible());
    EXPECT_EQ(grid->GetFirstVisibleRow(), 0);

    // The same text after folding changes nothing and sends nothing.
    Type(1, L"ann");
    EXPECT_EQ(changes.size(), 1u);
    // Emptying the box drops the parameter, re-applies and notifies once.
    Type(1, L"");
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_TRUE(grid->GetFilterParams().empty());
    EXPECT_TRUE(pBeta->IsItemVisible());

    // Case counts without the option.
    grid->SetFilterCaseInsensitive(FALSE);
    Type(0, L"ALPHA");
    EXPECT_FALSE(pAlpha->IsItemVisible());
    EXPECT_TRUE(grid->IsAllFilteredOut());
    Type(0, L"alpha");
    EXPECT_TRUE(pAlpha->IsItemVisible());
    EXPECT_FALSE(grid->IsAllFilteredOut());

    // Out-of-range columns are ignored.
    grid->OnFilterBarChanged(2, L"x");
    grid->OnFilterBarChanged(-1, L"x");
    EXPECT_EQ(grid->GetFilterParams().size(), 1u);
}

TEST_F(GridFilterTest, GroupRowsFollowTheirChildrenUnlessAncestorsCount)
{
    CVizoGridRow* pGroup = Add({L"team", L"Red"});
    pGroup->AllowSubItems(TRUE);
    CVizoGridRow* pChild = Add({L"one", L"Zed"}, pGroup);
    grid->EnableFilterBar(TRUE);
    Type(1, L"red");
    // The group row's own cell matches, but no child is left: hidden.
    EXPECT_FALSE(pGroup->IsItemVisible());
    EXPECT_FALSE(pChild->IsItemVisible());
    // With the ancestors option a child stays when its parent matches.
    grid->SetFilterAncestors(TRUE);
    grid->ApplyFilterBar(-1);
    EXPECT_TRUE(pChild->IsItemVisible());
    EXPECT_TRUE(pGroup->IsItemVisible());
}

TEST_F(GridFilterTest, EscapeAndTabInABox)
{
    Add({L"a", L"b"});
    grid->EnableFilterBar(TRUE);
    Type(0, L"a");
    Type(1, L"b");
    auto key = [&](int nColumn, UINT vk) {
        CWnd* pEdit = grid->GetFilterBarEdit(nColumn);
        MSG m{pEdit->GetSafeHwnd(), WM_KEYDOWN, vk, 0, 0, {0, 0}};
        return pEdit->PreTranslateMessage(&m);
    };
    // Esc in a box with text clears that box only.
    EXPECT_TRUE(key(1, VK_ESCAPE));
    EXPECT_EQ(grid->GetFilterBarEdit(1)->GetWindowTextLength(), 0);
    EXPECT_EQ(grid->GetFilterBarEdit(0)->GetWindowTextLength(), 1);
    // Tab moves forward, never past the last box.
    grid->SetFilterBarFocusColumn(0);
    EXPECT_TRUE(key(0, VK_TAB));
    EXPECT_EQ(grid->GetFilterBarFocusColumn(), 1);
    key(1, VK_TAB);
    EXPECT_EQ(grid->GetFilterBarFocusColumn(), 1);
    // Esc in an empty box clears every box; the clear button's command too.
    EXPECT_TRUE(key(1, VK_ESCAPE));
    EXPECT_EQ(grid->GetFilterBarEdit(0)->GetWindowTextLength(), 0);
    EXPECT_TRUE(grid->GetFilterParams().empty());
    EXPECT_EQ(grid->GetFilterBarFocusColumn(), -1);
    Type(0, L"zz");
    grid->SendMessage(WM_COMMAND, CVizoFilterClearButton::kCommandId, 0);
    EXPECT_TRUE(grid->GetFilterParams().empty());
}

TEST_F(GridFilterTest, TheClearButtonShowsTheClearGlyphAndClears)
{
    Add({L"a", L"b"});
    grid->EnableFilterBar(TRUE);
    Type(0, L"a");
    auto* pButton = dynamic_cast<CVizoFilterClearButton*>(grid->GetFilterClearButton());
    ASSERT_NE(pButton, nullptr);
    ASSERT_TRUE(pButton->IsWindowVisible());
    EXPECT_EQ(pButton->GetImages().GetCount(), 1);
    pButton->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    // The toolkit's cross in its own colour on the theme's button face.
    const COLORREF clrCross = RGB(0x52, 0x6F, 0x99);
    EXPECT_GT(CountPixels(pButton->GetSafeHwnd(), [&](int r, int g, int b) { return RGB(r, g, b) == clrCross; }), 8);
    CRect rect;
    pButton->GetClientRect(rect);
    Click(pButton->GetSafeHwnd(), rect.CenterPoint().x, rect.CenterPoint().y);
    EXPECT_TRUE(grid->GetFilterParams().empty());
    EXPECT_EQ(grid->GetFilterBarEdit(0)->GetWindowTextLength(), 0);
}

TEST_F(GridFilterTest, TheValueFilterHidesThroughTheCallback)
{
    CVizoGridRow* pA = Add({L"a@x", L"Ann"});
    CVizoGridRow* pB = Add({L"b@x", L"Bob"});
    CVizoGridRow* pShort = Add({L"c@x"});
    std::unique_ptr<CVizoGridFilter> filter(grid->CreateFilter());
    grid->SetFilterCallback(&CVizoGridFilter::FilterCallback, reinterpret_cast<LPARAM>(filter.get()));
    grid->EnableFilter(TRUE);
    VIZO_FILTER_COLUMN_INFO* pInfo = filter->GetColumnInfo(1);
    // All values allowed: nothing hidden.
    EXPECT_FALSE(grid->IsRowFilteredOut(pB));
    // An empty allowed list hides every row with an item there.
    pInfo->bAll = FALSE;
    EXPECT_TRUE(grid->IsRowFilteredOut(pA));
    EXPECT_FALSE(grid->IsRowFilteredOut(pShort));
    pInfo->lstValues.push_back(L"Bob");
    EXPECT_TRUE(grid->IsRowFilteredOut(pA));
    EXPECT_FALSE(grid->IsRowFilteredOut(pB));
    // Exact and case-sensitive.
    pInfo->lstValues.assign({L"bob"});
    EXPECT_TRUE(grid->IsRowFilteredOut(pB));
    grid->EnableFilter(FALSE);
    EXPECT_FALSE(grid->IsRowFilteredOut(pB));
}

// The boxes take the grid font whenever it changes, with margins that make
// up, with what a plain edit keeps in that font, a cell's text margin.
TEST_F(GridFilterTest, BoxesFollowTheGridFont)
{
    grid->EnableFilterBar(TRUE);
    LOGFONTW lf{};
    lf.lfHeight = -22;
    wcscpy(lf.lfFaceName, L"Arial");
    CFont big;
    ASSERT_TRUE(big.CreateFontIndirect(&lf));
    const HFONT hDefault = reinterpret_cast<HFONT>(grid->SendMessage(WM_GETFONT));
    for (HFONT hFont : {static_cast<HFONT>(big.GetSafeHandle()), static_cast<HFONT>(nullptr)}) {
        SCOPED_TRACE(hFont ? "own font" : "default font");
        grid->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), 0);
        const HFONT hExpected = hFont ? hFont : hDefault;
        CEdit plain;
        ASSERT_TRUE(plain.Create(WS_CHILD, CRect(0, 0, 100, 20), Parent(), 99));
        plain.SetFont(CFont::FromHandle(hExpected), FALSE);
        const auto dwPlain = static_cast<DWORD>(plain.SendMessage(EM_GETMARGINS));
        plain.DestroyWindow();
        ASSERT_LE(LOWORD(dwPlain), CVizoGlobalUtils::ScaleByDPI(3));
        for (int c = 0; c < 2; ++c) {
            CWnd* pEdit = grid->GetFilterBarEdit(c);
            ASSERT_NE(pEdit, nullptr);
            EXPECT_EQ(reinterpret_cast<HFONT>(pEdit->SendMessage(WM_GETFONT)), hExpected);
            const auto dwMargins = static_cast<DWORD>(pEdit->SendMessage(EM_GETMARGINS));
            EXPECT_EQ(LOWORD(dwMargins) + LOWORD(dwPlain), CVizoGlobalUtils::ScaleByDPI(3));
            EXPECT_EQ(HIWORD(dwMargins) + HIWORD(dwPlain), CVizoGlobalUtils::ScaleByDPI(3));
        }
    }
    grid->DestroyWindow();
}
