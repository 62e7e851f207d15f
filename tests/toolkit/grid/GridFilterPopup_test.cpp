// The column filter popup on the headless back end: the column's distinct
// texts, opening under the column button, the check list's lines and states,
// searching, what OK stores in the value filter and the rows it hides,
// closing without storing, and the open popup against its reference image.
// Messages are pumped through the pre-translation walk, as the message loop
// does, since the dialog's keys (Enter, Escape, Tab) are handled there.
#include "gallery/RangeControlsFixture.h"
#include "../../support/PngFiles.h"

#include "VizoGridCheckList.h"
#include "VizoGridCtrl.h"
#include "VizoGridFilter.h"
#include "VizoGridFilterPopup.h"
#include "VizoRegisteredMessages.h"

#include "FrameWnd.h"
#include "WinKeys.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<CString> Texts(std::initializer_list<const wchar_t*> texts)
{
    std::vector<CString> out;
    for (const wchar_t* t : texts)
        out.emplace_back(t);
    return out;
}

// A 400 x 260 grid: columns Name (0) and Kind (1), the value filter on, the
// column buttons opening the popup.
class GridFilterPopupTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        ParentHook() = [this](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT&) {
            if (msg == VIZOMSG_DOVO_GRID_COLUMN_BTN_CLICK)
                buttonClicks.push_back(static_cast<int>(lParam));
            return false;
        };
        grid = std::make_unique<CVizoGridCtrl>();
        ASSERT_TRUE(grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 260), Parent(), 7));
        grid->SetCustomRowHeight(20);
        grid->InsertColumn(0, L"Name", 180);
        grid->InsertColumn(1, L"Kind", 180);
        filter.reset(grid->CreateFilter());
        grid->SetValueFilter(filter.get());
        grid->EnableFilter(TRUE);
        grid->EnableColumnButtonMenu(TRUE);
    }
    void TearDown() override
    {
        if (CVizoBaseFilterPopupMenu* p = CVizoBaseFilterPopupMenu::GetOpen())
            p->SendMessage(WM_CLOSE);
        Pump();
        grid.reset();
        RangeControlsTest::TearDown();
    }

    static void Pump()
    {
        MSG m;
        for (int n = 0; n < 10000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++n) {
            if (CWnd::WalkPreTranslateTree(nullptr, &m))
                continue;
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }
    static void Press(UINT vk, std::initializer_list<UINT> mods = {})
    {
        for (UINT m : mods)
            PlatformTestKey(m, true);
        PlatformTestTypeKey(vk);
        for (UINT m : mods)
            PlatformTestKey(m, false);
        Pump();
    }
    void ClickScreen(CPoint pt)
    {
        PlatformTestClick(pt.x, pt.y);
        Pump();
        Wait(600); // past the double-click time
        Pump();
    }

    void Fill(std::initializer_list<const wchar_t*> names)
    {
        int i = 0;
        for (const wchar_t* name : names) {
            CVizoGridRow* pRow = grid->CreateRowWithItems(2);
            pRow->GetItem(0)->SetValue(COleVariant(name), FALSE);
            pRow->GetItem(1)->SetValue(COleVariant(i++ % 2 ? L"odd" : L"even"), FALSE);
            grid->AddRow(pRow, FALSE);
        }
        grid->AdjustLayout();
        Pump();
    }
    // The column's filter button, in screen coordinates.
    CRect ButtonRect(int nColumn) const
    {
        // Found by the header's own hit test: area 2 is the button.
        const CRect rectHeader = grid->GetHeaderRect();
        CRect rect(-1, rectHeader.top, -1, rectHeader.bottom);
        for (int x = rectHeader.left; x < rectHeader.right; ++x) {
            int nArea = -1;
            if (grid->HitTestColumnHeader(CPoint(x, rectHeader.CenterPoint().y), &nArea) == nColumn && nArea == 2) {
                if (rect.left < 0)
                    rect.left = x;
                rect.right = x + 1;
            }
        }
        EXPECT_GE(rect.left, 0) << "no button on column " << nColumn;
        grid->ClientToScreen(rect);
        return rect;
    }
    // Opens column nColumn's popup with a click on its button.
    CVizoGridFilterPopupMenu* OpenByClick(int nColumn)
    {
        ClickScreen(ButtonRect(nColumn).CenterPoint());
        return dynamic_cast<CVizoGridFilterPopupMenu*>(CVizoBaseFilterPopupMenu::GetOpen());
    }
    static CVizoGridFilterListDlg* Dlg(CVizoGridFilterPopupMenu* p) { return p ? p->GetDialog() : nullptr; }
    static CVizoFilterCheckList& List(CVizoGridFilterPopupMenu* p) { return *p->GetDialog()->GetCheckList(); }
    // Each line as its text with its state: "a:1".
    static std::vector<std::wstring> Lines(CVizoGridFilterPopupMenu* p)
    {
        std::vector<std::wstring> out;
        CVizoFilterCheckList& list = List(p);
        for (int i = 0; i < list.GetCount(); ++i)
            out.push_back(std::wstring(static_cast<LPCTSTR>(list.GetText(i))) + L":" + std::to_wstring(list.GetCheck(i)));
        return out;
    }
    // Clicks line nIndex's check glyph.
    void ClickGlyph(CVizoGridFilterPopupMenu* p, int nIndex)
    {
        auto* pList = static_cast<CVizoGridCheckListBox*>(List(p).GetListWnd());
        CRect rectItem;
        pList->GetItemRect(nIndex, rectItem);
        CRect rectCheck = pList->GetCheckRect(rectItem);
        pList->ClientToScreen(rectCheck);
        ClickScreen(rectCheck.CenterPoint());
    }
    // The parent's caption, as pixels (the parent gets one for this).
    std::vector<std::uint32_t> Caption() const
    {
        const HWND h = Parent()->GetSafeHwnd();
        ::RedrawWindow(h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        RECT rectWnd{};
        ::GetWindowRect(h, &rectWnd);
        POINT origin{0, 0};
        ::ClientToScreen(h, &origin);
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(h, img));
        std::vector<std::uint32_t> out;
        for (int y = 0; y < origin.y - rectWnd.top; ++y)
            out.insert(out.end(), img.Row(y), img.Row(y) + img.Width());
        return out;
    }
    std::vector<std::wstring> Shown(int nColumn) const
    {
        std::vector<std::wstring> out;
        for (int i = 0; i < grid->GetRowCount(); ++i)
            if (CVizoGridRow* pRow = grid->GetRow(i); pRow && pRow->IsItemVisible())
                out.push_back(static_cast<LPCTSTR>(pRow->GetItem(nColumn)->GetLabel()));
        return out;
    }

    std::unique_ptr<CVizoGridCtrl> grid;
    std::unique_ptr<CVizoGridFilter> filter;
    std::vector<int> buttonClicks;
};

using Lines_t = std::vector<std::wstring>;

} // namespace

// ---- the column's texts ----

TEST_F(GridFilterPopupTest, ValueListIsDistinctSortedOrInRowOrderAndCanSkipHiddenRows)
{
    Fill({L"b", L"a", L"b", L"B", L"ab"});
    std::vector<CString> lst{CString(L"stale")};
    EXPECT_EQ(grid->GetColumnValueList(0, lst, TRUE, FALSE), 4);
    EXPECT_EQ(lst, Texts({L"B", L"a", L"ab", L"b"})); // code points: capitals first
    EXPECT_EQ(grid->GetColumnValueList(0, lst, FALSE, FALSE), 4);
    EXPECT_EQ(lst, Texts({L"b", L"a", L"B", L"ab"}));
    EXPECT_EQ(grid->GetColumnValueList(5, lst, TRUE, FALSE), 0); // no such column: no items
    // Rows the filter hides are left out on request only.
    filter->GetColumnInfo(0)->bAll = FALSE;
    filter->GetColumnInfo(0)->lstValues = Texts({L"a", L"b"});
    grid->SendMessage(WM_COMMAND, CVizoGridCtrl::kColumnFilterCommand);
    EXPECT_EQ(grid->GetColumnValueList(1, lst, TRUE, TRUE), 2);
    grid->GetColumnValueList(0, lst, TRUE, TRUE);
    EXPECT_EQ(lst, Texts({L"a", L"b"}));
    EXPECT_EQ(grid->GetColumnValueList(0, lst, TRUE, FALSE), 4);
}

TEST_F(GridFilterPopupTest, ValueListHoldsEveryRowWhileGrouped)
{
    // Group rows take display ids: walking ids 0 .. count-1 would miss the last rows.
    Fill({L"x", L"y", L"z", L"w"});
    grid->InsertGroupColumn(0, 1);
    grid->AdjustLayout();
    std::vector<CString> lst;
    EXPECT_EQ(grid->GetColumnValueList(0, lst, TRUE, FALSE), 4);
    EXPECT_EQ(lst, Texts({L"w", L"x", L"y", L"z"}));
}

// ---- opening ----

TEST_F(GridFilterPopupTest, ColumnButtonOpensThePopupUnderItWithEveryLineChecked)
{
    const HWND hParent = Parent()->GetSafeHwnd();
    // Keeping the caption active for a floating popup is the class library frame's doing.
    auto* pFrame = new CFrameWnd; // deletes itself should its window go first
    ASSERT_TRUE(pFrame->SubclassWindow(hParent));
    ::SetWindowLongW(hParent, GWL_STYLE, ::GetWindowLongW(hParent, GWL_STYLE) | WS_CAPTION);
    ::SetWindowPos(hParent, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    Fill({L"b", L"a", L"b"});
    const std::vector<std::uint32_t> active = Caption();
    ASSERT_FALSE(active.empty());
    const CRect rectButton = ButtonRect(0);
    CVizoGridFilterPopupMenu* p = OpenByClick(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(buttonClicks, std::vector<int>{0});
    CRect rectPopup;
    p->GetWindowRect(rectPopup);
    EXPECT_EQ(rectPopup.TopLeft(), CPoint(rectButton.left, rectButton.bottom));
    EXPECT_EQ(Lines(p), (Lines_t{L"(Select All):1", L"a:1", L"b:1"}));
    EXPECT_TRUE(List(p).IsEnabled(0));
    EXPECT_TRUE(Dlg(p)->GetOKButton().IsWindowEnabled());
    // The search box has the focus; the frame's caption stays active.
    EXPECT_EQ(::GetFocus(), Dlg(p)->GetSearchEdit().GetSafeHwnd());
    EXPECT_EQ(::GetActiveWindow(), p->GetSafeHwnd());
    EXPECT_TRUE(Caption() == active);
    // Without menu items the dialog fills the popup inside its border and
    // shadow, at least as wide as the bar keeps the popup.
    CRect rectDlg;
    Dlg(p)->GetWindowRect(rectDlg);
    const int nBorder = p->GetBorderSize(), nShadow = p->m_nShadowDepth;
    EXPECT_EQ(rectDlg, CRect(rectPopup.left + nBorder, rectPopup.top + nBorder, rectPopup.right - nBorder - nShadow,
                             rectPopup.bottom - nBorder - nShadow));
    EXPECT_GE(rectDlg.Width(), p->GetDialogWidth());
    pFrame->UnsubclassWindow();
    delete pFrame;
}

TEST_F(GridFilterPopupTest, ButtonWithoutTheMenuOrTheFilterOnlyNotifies)
{
    Fill({L"a"});
    grid->EnableColumnButtonMenu(FALSE);
    EXPECT_EQ(OpenByClick(1), nullptr);
    grid->EnableColumnButtonMenu(TRUE);
    grid->EnableFilter(FALSE); // the button is not drawn then: call it directly
    grid->OnColumnButtonClick(1, CRect());
    Pump();
    EXPECT_EQ(CVizoBaseFilterPopupMenu::GetOpen(), nullptr);
    EXPECT_EQ(buttonClicks, (std::vector<int>{1, 1}));
    // Without a value filter there is no entry to edit.
    grid->EnableFilter(TRUE);
    grid->SetValueFilter(nullptr);
    EXPECT_FALSE(grid->ShowColumnFilterMenu(nullptr, 102, 0, nullptr, nullptr, -1, -1));
}

TEST_F(GridFilterPopupTest, LinesShowTheAllowedTexts)
{
    Fill({L"b", L"a", L"c"});
    VIZO_FILTER_COLUMN_INFO* pInfo = filter->GetColumnInfo(0);
    pInfo->bAll = FALSE;
    pInfo->lstValues = Texts({L"b"});
    CVizoGridFilterPopupMenu* p = OpenByClick(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Lines(p), (Lines_t{L"(Select All):2", L"a:0", L"b:1", L"c:0"}));
    EXPECT_TRUE(Dlg(p)->GetOKButton().IsWindowEnabled()); // the indeterminate line counts
    // Nothing allowed: nothing checked, OK off.
    pInfo->lstValues.clear();
    p->SendMessage(WM_CLOSE);
    p = OpenByClick(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Lines(p), (Lines_t{L"(Select All):0", L"a:0", L"b:0", L"c:0"}));
    EXPECT_FALSE(Dlg(p)->GetOKButton().IsWindowEnabled());
}

TEST_F(GridFilterPopupTest, VirtualModeListsOnlyTheDisabledSelectAllLine)
{
    grid->EnableVirtualMode([](VIZO_GRID_VIRTUAL_REQUEST*, LPARAM) { return TRUE; }, 0);
    grid->SetVirtualRows(5);
    grid->AdjustLayout();
    ASSERT_TRUE(grid->ShowColumnFilterMenu(nullptr, 102, 0, nullptr, nullptr, -1, -1));
    Pump();
    auto* p = dynamic_cast<CVizoGridFilterPopupMenu*>(CVizoBaseFilterPopupMenu::GetOpen());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Lines(p), (Lines_t{L"(Select All):1"}));
    EXPECT_FALSE(List(p).IsEnabled(0));
    EXPECT_FALSE(Dlg(p)->GetOKButton().IsWindowEnabled());
}

// ---- searching and checking ----

TEST_F(GridFilterPopupTest, SearchIgnoresCaseAndOkAllowsOnlyTheShownTexts)
{
    Fill({L"Apple", L"kiwi", L"a", L"b", L"kiwi"});
    CVizoGridFilterPopupMenu* p = OpenByClick(0);
    ASSERT_NE(p, nullptr);
    Press('A', {VK_SHIFT});
    EXPECT_EQ(Dlg(p)->GetSearchText(), CString(L"A"));
    EXPECT_EQ(Lines(p), (Lines_t{L"(Select All: 'A'):1", L"Apple:1", L"a:1"}));
    // Spaces round the key do not count.
    Press(VK_SPACE);
    EXPECT_EQ(Lines(p), (Lines_t{L"(Select All: 'A '):1", L"Apple:1", L"a:1"}));
    Press(VK_RETURN);
    EXPECT_EQ(CVizoBaseFilterPopupMenu::GetOpen(), nullptr);
    const VIZO_FILTER_COLUMN_INFO* pInfo = filter->GetColumnInfo(0);
    EXPECT_FALSE(pInfo->bAll);
    EXPECT_EQ(pInfo->lstValues, Texts({L"Apple", L"a"}));
    // Command 102 was posted to the grid: the layout hides the other rows.
    EXPECT_EQ(Shown(0), (Lines_t{L"Apple", L"a"}));
}

TEST_F(GridFilterPopupTest, UncheckingEveryLineDisablesOk)
{
    Fill({L"b", L"a", L"c"});
    CVizoGridFilterPopupMenu* p = OpenByClick(0);
    ASSERT_NE(p, nullptr);
    // With the mouse on the glyphs, then with Space on the current line.
    ClickGlyph(p, 1);
    EXPECT_EQ(Lines(p), (Lines_t{L"(Select All):2", L"a:0", L"b:1", L"c:1"}));
    ClickGlyph(p, 2);
    EXPECT_TRUE(Dlg(p)->GetOKButton().IsWindowEnabled());
    Press(VK_DOWN);
    Press(VK_SPACE);
    EXPECT_EQ(Lines(p), (Lines_t{L"(Select All):2", L"a:0", L"b:0", L"c:0"}));
    EXPECT_FALSE(Dlg(p)->GetOKButton().IsWindowEnabled());
    // Enter does nothing while OK is off.
    Press(VK_RETURN);
    EXPECT_EQ(CVizoBaseFilterPopupMenu::GetOpen(), p);
    EXPECT_TRUE(filter->GetColumnInfo(0)->bAll);
}

TEST_F(GridFilterPopupTest, SelectAllLineSetsEveryLine)
{
    Fill({L"b", L"a"});
    CVizoGridFilterPopupMenu* p = OpenByClick(0);
    ASSERT_NE(p, nullptr);
    ClickGlyph(p, 0);
    EXPECT_EQ(Lines(p), (Lines_t{L"(Select All):0", L"a:0", L"b:0"}));
    EXPECT_FALSE(Dlg(p)->GetOKButton().IsWindowEnabled());
    ClickGlyph(p, 0);
    EXPECT_EQ(Lines(p), (Lines_t{L"(Select All):1", L"a:1", L"b:1"}));
    // Under a search, checking it leaves it indeterminate: the hidden texts are not chosen.
    Dlg(p)->GetSearchEdit().SetWindowText(L"b");
    Pump();
    ClickGlyph(p, 0);
    ClickGlyph(p, 0);
    EXPECT_EQ(Lines(p), (Lines_t{L"(Select All: 'b'):2", L"b:1"}));
}

TEST_F(GridFilterPopupTest, OkStoresTheCheckedTextsOrEveryValue)
{
    Fill({L"b", L"a", L"c", L"a"});
    CVizoGridFilterPopupMenu* p = OpenByClick(0);
    ASSERT_NE(p, nullptr);
    ClickGlyph(p, 2); // b off
    ClickScreen([&] {
        CRect r;
        Dlg(p)->GetOKButton().GetWindowRect(r);
        return r.CenterPoint();
    }());
    EXPECT_EQ(CVizoBaseFilterPopupMenu::GetOpen(), nullptr);
    VIZO_FILTER_COLUMN_INFO* pInfo = filter->GetColumnInfo(0);
    EXPECT_FALSE(pInfo->bAll);
    EXPECT_EQ(pInfo->lstValues, Texts({L"a", L"c"}));
    EXPECT_EQ(Shown(0), (Lines_t{L"a", L"c", L"a"}));
    // Checking b again: every line is checked, so every value passes.
    p = OpenByClick(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Lines(p), (Lines_t{L"(Select All):2", L"a:1", L"b:0", L"c:1"}));
    ClickGlyph(p, 2);
    Press(VK_RETURN);
    EXPECT_TRUE(pInfo->bAll);
    EXPECT_TRUE(pInfo->lstValues.empty());
    EXPECT_EQ(Shown(0).size(), 4u);
}

TEST_F(GridFilterPopupTest, WheelOverTheListScrollsItWhileTheSearchBoxHasTheFocus)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < 40; ++i)
        names.push_back(L"name" + std::to_wstring(100 + i));
    for (const std::wstring& name : names) {
        CVizoGridRow* pRow = grid->CreateRowWithItems(2);
        pRow->GetItem(0)->SetValue(COleVariant(name.c_str()), FALSE);
        grid->AddRow(pRow, FALSE);
    }
    grid->AdjustLayout();
    CVizoGridFilterPopupMenu* p = OpenByClick(0);
    ASSERT_NE(p, nullptr);
    auto* pList = static_cast<CListBox*>(List(p).GetListWnd());
    ASSERT_EQ(::GetFocus(), Dlg(p)->GetSearchEdit().GetSafeHwnd());
    CRect rect;
    pList->GetWindowRect(rect);
    PlatformTestWheel(rect.CenterPoint().x, rect.CenterPoint().y, -WHEEL_DELTA);
    Pump();
    EXPECT_GT(pList->GetTopIndex(), 0);
    EXPECT_EQ(::GetFocus(), Dlg(p)->GetSearchEdit().GetSafeHwnd());
}

// ---- closing without storing ----

TEST_F(GridFilterPopupTest, EscapeCancelAndAnOutsideClickCloseWithoutStoring)
{
    Fill({L"b", L"a"});
    const VIZO_FILTER_COLUMN_INFO* pInfo = filter->GetColumnInfo(0);
    CVizoGridFilterPopupMenu* p = OpenByClick(0);
    ASSERT_NE(p, nullptr);
    ClickGlyph(p, 1);
    Press(VK_ESCAPE);
    EXPECT_EQ(CVizoBaseFilterPopupMenu::GetOpen(), nullptr);
    EXPECT_TRUE(pInfo->bAll);
    EXPECT_EQ(::GetActiveWindow(), Parent()->GetSafeHwnd());

    p = OpenByClick(0);
    ASSERT_NE(p, nullptr);
    ClickGlyph(p, 1);
    ::SendMessageW(Dlg(p)->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
    Pump();
    EXPECT_EQ(CVizoBaseFilterPopupMenu::GetOpen(), nullptr);

    p = OpenByClick(0);
    ASSERT_NE(p, nullptr);
    ClickGlyph(p, 1);
    CPoint ptRows(5, 200);
    grid->ClientToScreen(&ptRows);
    CRect rectPopup;
    p->GetWindowRect(rectPopup);
    ASSERT_FALSE(rectPopup.PtInRect(ptRows));
    ClickScreen(ptRows);
    EXPECT_EQ(CVizoBaseFilterPopupMenu::GetOpen(), nullptr);
    EXPECT_TRUE(pInfo->bAll);
    EXPECT_EQ(Shown(0).size(), 2u);
}

TEST_F(GridFilterPopupTest, OkAfterTheGridWentStoresNothing)
{
    // The entry belongs to the application's filter, which may go with the grid.
    Fill({L"b", L"a"});
    CVizoGridFilterPopupMenu* p = OpenByClick(0);
    ASSERT_NE(p, nullptr);
    ClickGlyph(p, 1);
    grid->DestroyWindow();
    Pump();
    ::SendMessageW(Dlg(p)->GetSafeHwnd(), WM_COMMAND, IDOK, 0);
    Pump();
    EXPECT_EQ(CVizoBaseFilterPopupMenu::GetOpen(), nullptr);
    EXPECT_TRUE(filter->GetColumnInfo(0)->bAll);
    EXPECT_TRUE(filter->GetColumnInfo(0)->lstValues.empty());
}

TEST_F(GridFilterPopupTest, OpeningAnotherColumnClosesTheFirst)
{
    Fill({L"b", L"a"});
    CVizoGridFilterPopupMenu* p0 = OpenByClick(0);
    ASSERT_NE(p0, nullptr);
    const HWND h0 = p0->GetSafeHwnd();
    ASSERT_TRUE(grid->ShowColumnFilterMenu(nullptr, 102, 1, nullptr, nullptr, -1, -1));
    Pump();
    EXPECT_FALSE(::IsWindow(h0));
    auto* p1 = dynamic_cast<CVizoGridFilterPopupMenu*>(CVizoBaseFilterPopupMenu::GetOpen());
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(Lines(p1), (Lines_t{L"(Select All):1", L"even:1", L"odd:1"}));
}

// ---- against its reference ----

TEST_F(GridFilterPopupTest, OpenPopupMatchesItsReference)
{
    Fill({L"Gmail", L"Outlook", L"Yahoo", L"GMX", L"Other", L"Gmail"});
    VIZO_FILTER_COLUMN_INFO* pInfo = filter->GetColumnInfo(0);
    pInfo->bAll = FALSE;
    pInfo->lstValues = Texts({L"Gmail", L"GMX", L"Yahoo"});
    CVizoGridFilterPopupMenu* p = OpenByClick(0);
    ASSERT_NE(p, nullptr);
    p->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    CBackBuffer img;
    ASSERT_TRUE(PlatformCaptureWindow(p->GetSafeHwnd(), img));
    std::vector<std::uint32_t> actual;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            actual.push_back(img.Row(y)[x] | 0xFF000000u);
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / "grid_filter_popup.png";
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    if (rebase && std::string(rebase) == "1") {
        ASSERT_TRUE(WriteBgraPng(golden, img.Width(), img.Height(), actual));
        return;
    }
    ExpectMatchesReference(golden, img.Width(), img.Height(), actual, 12, "grid_filter_popup_actual.png",
                           " (rebaseline-grid.sh rewrites the references on purpose)");
}
