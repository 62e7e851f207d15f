// In-place editing through the headless back end: how edits begin (click,
// letter, F2) with their reasons and the notices the owner gets, storing on
// Enter and on leaving, refusals that keep the editor open, Esc, option
// cycling, focus changes, huge texts, and text parsing without a window.
// Messages are pumped through the pre-translation walk, as the message
// loop does, since the grid routes keys and presses to its editor there.
#include "gallery/RangeControlsFixture.h"
#include "../../support/PngFiles.h"
#include "BrowserShapedGrid.h"

#include "VizoGridCtrl.h"
#include "VizoRegisteredMessages.h"

#include "ShellApi.h"
#include "Wnd.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps a copy of the record, since the pointer in lParam is read only while the message is
// handled and the tests look at the notices later. pItem inside the copy still points to the
// grid's own item.
struct NOTICE {
    VIZO_GRID_ITEM_NOTIFY record;
    // Taken while the notice is handled. It tells a notice sent before the editor window was made
    // from one sent after.
    BOOL bEditorExisted = FALSE;
};

// A function-local static, so the beep handler, a lambda without captures, can reach the count.
// SetUp sets it back to 0 for each test.
int& Beeps()
{
    static int n = 0;
    return n;
}

void PutClipboardText(const std::wstring& text)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ASSERT_TRUE(::EmptyClipboard());
    // CF_UNICODETEXT data ends with a null character, hence the one extra character in the size.
    const size_t nBytes = (text.size() + 1) * sizeof(wchar_t);
    // The clipboard wants movable memory. After SetClipboardData succeeds the system owns the
    // block, so it is not freed here.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, nBytes);
    std::memcpy(::GlobalLock(h), text.c_str(), nBytes);
    ::GlobalUnlock(h);
    ::SetClipboardData(CF_UNICODETEXT, h);
    ::CloseClipboard();
}

// Turns the grid's virtual hooks into switches and a counter that a test can set or read directly.
class CEditGrid : public CVizoGridCtrl {
public:
    int itemChanged = 0;
    // Answers QueryGridOptionB. With TRUE the begin notice comes before the editor exists, with
    // FALSE after it.
    BOOL optionB = TRUE;
    // Makes ValidateItemData fail, so even a text that parses well is not stored.
    BOOL refuse = FALSE;
    void OnItemChanged(CVizoGridItem* pItem, int nRow, int nColumn) override
    {
        ++itemChanged;
        CVizoGridCtrl::OnItemChanged(pItem, nRow, nColumn);
    }
    BOOL QueryGridOptionB() const override { return optionB; }
    BOOL ValidateItemData(CVizoGridRow*) override { return !refuse; }
    void SetFocusedFlag(BOOL bOn) { m_bFocused = bOn; }
    void SetRowSelOption(BOOL bOn) { m_bRowSelOption = bOn; }
};

// A 300 x 200 grid: 10 rows of 20, three columns of 80, no header,
// single-click editing off; column 0 holds texts, 1 unsigned bytes.
class GridEditTest : public RangeControlsTest {
protected:
    // The beep handler and the parent hook are in place before the grid is created, so nothing it
    // sends is missed. Column 2 gets no value here; the tests that need options or a boolean fill
    // it themselves.
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        Beeps() = 0;
        PlatformSetBeepHandler([](UINT) { ++Beeps(); });
        ParentHook() = [this](UINT msg, WPARAM, LPARAM lParam, LRESULT&) {
            if (msg == VIZOMSG_DOVO_GRID_ITEM_BEGININPLACEEDIT || msg == VIZOMSG_DOVO_GRID_ITEM_ENDINPLACEEDIT) {
                const auto* p = reinterpret_cast<const VIZO_GRID_ITEM_NOTIFY*>(lParam);
                // The editor check runs inside the hook; made later, in the test body, it would
                // find an editor in both cases.
                NOTICE n{*p, p->pItem && p->pItem->GetInPlaceWnd() != nullptr};
                (msg == VIZOMSG_DOVO_GRID_ITEM_BEGININPLACEEDIT ? begins : ends).push_back(n);
            } else if (msg == VIZOMSG_DOVO_GRID_ITEM_CHANGED) {
                ++changedNotices;
            }
            return false;
        };
        grid = std::make_unique<CEditGrid>();
        ASSERT_TRUE(grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), Parent(), 7));
        grid->EnableColumnHeader(FALSE);
        // With this off, the first click only makes a cell current and a second one opens the
        // editor, which OpenByClicks relies on.
        grid->EnableSingleClickEdit(FALSE);
        grid->SetCustomRowHeight(20);
        for (int c = 0; c < 3; ++c)
            grid->InsertColumn(c, L"c", 80);
        for (int r = 0; r < 10; ++r) {
            CVizoGridRow* pRow = grid->CreateRowWithItems(3);
            pRow->GetItem(0)->SetValue(COleVariant((L"text" + std::to_wstring(r)).c_str()), FALSE);
            // The cast picks the unsigned byte variant. That type is what makes 300 a refused
            // value and 200 a good one in column 1.
            pRow->GetItem(1)->SetValue(COleVariant(static_cast<BYTE>(7)), FALSE);
            grid->AddRow(pRow, FALSE);
        }
        // Runs after the last row is added, because At() takes its click points from the item
        // rectangles.
        grid->AdjustLayout();
        grid->SetFocus();
        Pump();
    }
    void TearDown() override
    {
        // The grid goes before the base fixture cleans up, and while the vectors and counters the
        // parent hook writes to still exist.
        grid.reset();
        PlatformSetBeepHandler(nullptr);
        RangeControlsTest::TearDown();
    }

    // The message loop's order: pre-translation, then dispatch.
    static void Pump()
    {
        MSG m;
        // Ends when the queue is empty. The limit of 10000 keeps a test from hanging if handling
        // one message keeps posting another.
        for (int n = 0; n < 10000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++n) {
            // A message consumed here must not be dispatched as well, or the same key would act
            // twice.
            if (CWnd::WalkPreTranslateTree(nullptr, &m))
                continue;
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }
    HWND Hwnd() const { return grid->GetSafeHwnd(); }
    CVizoGridItem* Item(int nRow, int nColumn) const { return grid->GetRow(nRow)->GetItem(nColumn); }
    CPoint At(int nRow, int nColumn) const { return Item(nRow, nColumn)->GetRect().CenterPoint(); }
    // Takes a point in the grid's client coordinates. The wait makes two calls in a row count as
    // two single clicks, and the second Pump handles what arrived during it.
    void ClickAt(CPoint pt)
    {
        const POINT s = ToScreen(Hwnd(), pt.x, pt.y);
        PlatformTestClick(s.x, s.y);
        Pump();
        Wait(600); // past the double-click time
        Pump();
    }
    void ClickItem(int nRow, int nColumn) { ClickAt(At(nRow, nColumn)); }
    // Holds the modifiers down around the one key, then pumps once after all of them are released.
    static void Press(UINT vk, std::initializer_list<UINT> mods = {})
    {
        for (UINT m : mods)
            PlatformTestKey(m, true);
        PlatformTestTypeKey(vk);
        for (UINT m : mods)
            PlatformTestKey(m, false);
        Pump();
    }
    static void TypeText(const std::wstring& text)
    {
        // Letter keys have the codes of the capitals, so 'q' (0x71) must be sent as 'Q' (0x51);
        // 0x71 itself is VK_F2. Digits already equal their key codes. Shift is never pressed, so
        // this suits small letters and digits.
        for (wchar_t c : text)
            PlatformTestTypeKey(c >= L'a' && c <= L'z' ? static_cast<UINT>(c - L'a' + 'A') : static_cast<UINT>(c));
        Pump();
    }
    // Opens the editor on (row, column) with two clicks.
    CWnd* OpenByClicks(int nRow, int nColumn)
    {
        // On a cell that is not current, the first click selects and the second opens. On the
        // current cell the first click already opens, and the second lands in the open editor,
        // which stays.
        ClickItem(nRow, nColumn);
        ClickItem(nRow, nColumn);
        return Item(nRow, nColumn)->GetInPlaceWnd();
    }
    // Opened by clicks, with its whole text selected for typing over.
    CWnd* OpenSelected(int nRow, int nColumn)
    {
        CWnd* pEdit = OpenByClicks(nRow, nColumn);
        // The range 0 to -1 selects everything, so the next typed character replaces the old text.
        // A missing editor is passed on as null for the caller's ASSERT_NE.
        if (pEdit)
            pEdit->SendMessage(EM_SETSEL, 0, -1);
        return pEdit;
    }
    static std::wstring TextOf(CWnd* pWnd)
    {
        CString s;
        pWnd->GetWindowText(s);
        return std::wstring(s.GetString());
    }
    // Reads the item and not the editor, so it shows what has been stored, even while an edit is
    // open.
    std::wstring Value(int nRow, int nColumn) const { return std::wstring(Item(nRow, nColumn)->FormatItem().GetString()); }

    std::unique_ptr<CEditGrid> grid;
    std::vector<NOTICE> begins, ends;
    // Counts the message the parent receives; CEditGrid::itemChanged counts the virtual call. The
    // tests compare both to find a change reported twice or on one path only.
    int changedNotices = 0;
};

} // namespace

// ---- beginning ----

TEST_F(GridEditTest, SecondClickOpensAnEditorWithTheItemsText)
{
    ClickItem(2, 0);
    EXPECT_EQ(Item(2, 0)->GetInPlaceWnd(), nullptr);
    EXPECT_TRUE(begins.empty());

    // The cell is current from the click above, so the editor opens on the first of these two
    // clicks. The second must not start another edit: one begin notice is expected below.
    CWnd* pEdit = OpenByClicks(2, 0);
    ASSERT_NE(pEdit, nullptr);
    EXPECT_TRUE(pEdit->IsWindowVisible());
    EXPECT_EQ(TextOf(pEdit), L"text2");
    EXPECT_EQ(::GetFocus(), pEdit->GetSafeHwnd());
    // The editor lies inside the cell.
    CRect rectEdit;
    pEdit->GetWindowRect(rectEdit);
    // GetWindowRect gives screen coordinates, while the item's rectangle is in the grid's client
    // coordinates.
    grid->ScreenToClient(rectEdit);
    CRect rectCell = Item(2, 0)->GetRect();
    // IntersectRect returns FALSE for an empty overlap, so an editor without any size fails too,
    // even with its corner inside the cell.
    EXPECT_TRUE(CRect().IntersectRect(rectEdit, rectCell) && rectCell.PtInRect(rectEdit.TopLeft())) << rectEdit.left;
    ASSERT_EQ(begins.size(), 1u);
    // In a begin notice lParam carries the reason: 0x8000 for this click, 0x400 for F2 further
    // down and 0x20000 for a typed letter in the next test.
    EXPECT_EQ(begins[0].record.lParam, 0x8000);
    EXPECT_EQ(begins[0].record.pItem, Item(2, 0));
    EXPECT_EQ(begins[0].record.nRow, 2);
    EXPECT_EQ(begins[0].record.nColumn, 0);
    // Asked first, the owner hears of the edit before the editor exists;
    // otherwise after.
    EXPECT_FALSE(begins[0].bEditorExisted);
    // Closes the first editor but leaves the cell current, so F2 opens the same cell again with
    // the other setting of optionB.
    Press(VK_ESCAPE);
    grid->optionB = FALSE;
    grid->SetFocus();
    Press(VK_F2);
    ASSERT_EQ(begins.size(), 2u);
    EXPECT_EQ(begins[1].record.lParam, 0x400);
    EXPECT_TRUE(begins[1].bEditorExisted);
    // Opened by a key, the grid holds the capture, so presses come to it.
    EXPECT_EQ(::GetCapture(), Hwnd());
}

TEST_F(GridEditTest, ALetterBeginsEditingAndReplacesTheText)
{
    ClickItem(3, 0);
    TypeText(L"q");
    CWnd* pEdit = Item(3, 0)->GetInPlaceWnd();
    ASSERT_NE(pEdit, nullptr);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0].record.lParam, 0x20000);
    // The letter that opened the editor is also its first text: "q", not "text3q". The letters
    // after it are added as usual.
    EXPECT_EQ(TextOf(pEdit), L"q");
    TypeText(L"rs");
    EXPECT_EQ(TextOf(pEdit), L"qrs");

    Press(VK_RETURN);
    EXPECT_EQ(Item(3, 0)->GetInPlaceWnd(), nullptr);
    EXPECT_EQ(Value(3, 0), L"qrs");
    EXPECT_EQ(grid->itemChanged, 1);
    EXPECT_EQ(changedNotices, 1);
    EXPECT_EQ(::GetFocus(), Hwnd());
    EXPECT_EQ(::GetCapture(), nullptr);
    // Empties the queue once more before counting, so a second end notice would show up as well.
    Pump();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].record.lParam, 0x11);
    EXPECT_EQ(ends[0].record.pItem, Item(3, 0));
    // Both reasons return to 0 after the edit, so the next one cannot report an old reason.
    EXPECT_EQ(grid->GetBeginEditReason(), 0u);
    EXPECT_EQ(grid->GetEndEditReason(), 0u);
}

TEST_F(GridEditTest, BooleanItemOpensNoEditorWithoutAPoint)
{
    CVizoGridRow* pRow = grid->GetRow(1);
    // The explicit VT_BOOL is needed: a short alone would make a VT_I2 number, which is not a
    // boolean item.
    pRow->GetItem(2)->SetValue(COleVariant(static_cast<short>(VARIANT_TRUE), VT_BOOL), FALSE);
    ClickItem(1, 2);
    Press(VK_F2);
    EXPECT_EQ(pRow->GetItem(2)->GetInPlaceWnd(), nullptr);
    EXPECT_FALSE(pRow->IsInEdit());
    // Opening by F2 normally leaves the capture with the grid, so an attempt that makes no editor
    // must not keep it.
    EXPECT_EQ(::GetCapture(), nullptr);
}

// ---- ending ----

TEST_F(GridEditTest, EscCancelsWithItsReasonAndStoresNothing)
{
    struct Case {
        std::initializer_list<UINT> mods;
        LPARAM reason;
    };
    // The same edit is cancelled twice. Holding Shift changes only the reported reason, 0x402
    // against 0x1402, a difference of 0x1000.
    for (const Case& c : {Case{{}, 0x402}, Case{{VK_SHIFT}, 0x1402}}) {
        // Each round expects exactly one end notice, so the one from the round before has to go.
        ends.clear();
        CWnd* pEdit = OpenByClicks(4, 0);
        ASSERT_NE(pEdit, nullptr);
        TypeText(L"zz");
        Press(VK_ESCAPE, c.mods);
        EXPECT_EQ(Item(4, 0)->GetInPlaceWnd(), nullptr);
        EXPECT_EQ(Value(4, 0), L"text4");
        EXPECT_EQ(grid->itemChanged, 0);
        Pump();
        ASSERT_EQ(ends.size(), 1u) << c.reason;
        EXPECT_EQ(ends[0].record.lParam, c.reason);
    }
}

TEST_F(GridEditTest, ARefusedValueKeepsTheEditorOpen)
{
    // Whole-number parsing: "300" does not fit a byte; nothing wraps.
    CWnd* pEdit = OpenSelected(5, 1);
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(TextOf(pEdit), L"7");
    // The old "7" is selected, so the editor now holds exactly 300, above the byte's largest value
    // of 255.
    TypeText(L"300");
    Press(VK_RETURN);
    EXPECT_EQ(Beeps(), 1);
    // Compared with the old pointer: the same window must stay, not a new one opened in its place.
    EXPECT_EQ(Item(5, 1)->GetInPlaceWnd(), pEdit);
    EXPECT_EQ(grid->GetRow(5)->GetEditState(), 2);
    EXPECT_EQ(Value(5, 1), L"7");
    EXPECT_EQ(grid->itemChanged, 0);
    EXPECT_EQ(::GetFocus(), pEdit->GetSafeHwnd());

    // A click elsewhere is swallowed: the editor stays, nothing selects.
    ClickItem(8, 2);
    EXPECT_EQ(Item(5, 1)->GetInPlaceWnd(), pEdit);
    EXPECT_EQ(grid->GetCurrentItemId(), CVizoGridItemID(5, 1));

    // Corrected, it stores.
    pEdit->SetWindowText(L"200");
    Press(VK_RETURN);
    EXPECT_EQ(Item(5, 1)->GetInPlaceWnd(), nullptr);
    EXPECT_EQ(Value(5, 1), L"200");
    // One change in all: neither the refused Enter nor the click on the other cell counted.
    EXPECT_EQ(grid->itemChanged, 1);

    // The owner's check refuses like a bad text.
    grid->refuse = TRUE;
    pEdit = OpenByClicks(6, 0);
    ASSERT_NE(pEdit, nullptr);
    TypeText(L"x");
    // "x" is a fine value for a text cell, so this refusal comes from ValidateItemData alone. The
    // editor is still open when the test ends and goes with the grid in TearDown.
    Press(VK_RETURN);
    EXPECT_EQ(Item(6, 0)->GetInPlaceWnd(), pEdit);
    EXPECT_EQ(Value(6, 0), L"text6");
}

TEST_F(GridEditTest, ClickingAnotherCellStoresAndSelectsIt)
{
    CWnd* pEdit = OpenSelected(2, 0);
    ASSERT_NE(pEdit, nullptr);
    TypeText(L"new");
    // A single click does both jobs: it ends the edit, storing the text, and makes the clicked
    // cell current.
    ClickItem(7, 2);
    EXPECT_EQ(Item(2, 0)->GetInPlaceWnd(), nullptr);
    EXPECT_EQ(Value(2, 0), L"new");
    EXPECT_EQ(grid->GetCurrentItemId(), CVizoGridItemID(7, 2));
    Pump();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].record.lParam, 0x20004);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(GridEditTest, FocusLeavingTheGridStores)
{
    CWnd other;
    // Stands below the grid, which ends at y = 200, as a sibling under the same parent, so giving
    // it the focus really leaves the grid.
    ASSERT_TRUE(other.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(0, 210, 100, 230), Parent(), 99));
    CWnd* pEdit = OpenSelected(3, 0);
    ASSERT_NE(pEdit, nullptr);
    TypeText(L"moved");
    other.SetFocus();
    Pump();
    EXPECT_EQ(Item(3, 0)->GetInPlaceWnd(), nullptr);
    EXPECT_EQ(Value(3, 0), L"moved");
    // After Enter the focus returns to the grid; here the closing editor must not take it back
    // from the window that now has it.
    EXPECT_EQ(::GetFocus(), other.GetSafeHwnd());
    ASSERT_EQ(ends.size(), 1u);
    // Leaving by focus reports 0x10004 and clicking another cell 0x20004. Both store, and they
    // differ only in the upper part.
    EXPECT_EQ(ends[0].record.lParam, 0x10004);
    other.DestroyWindow();
}

TEST_F(GridEditTest, ScrollingStoresAndResizingCancels)
{
    CWnd* pEdit = OpenSelected(1, 0);
    ASSERT_NE(pEdit, nullptr);
    TypeText(L"kept");
    // Sent straight to the grid, so the test does not depend on a visible scroll bar.
    grid->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    Pump();
    EXPECT_EQ(Item(1, 0)->GetInPlaceWnd(), nullptr);
    EXPECT_EQ(Value(1, 0), L"kept");

    // Back to the first row before row 2 is clicked. The end notice of the scrolled edit is then
    // dropped, so the count below covers the resize alone.
    grid->SendMessage(WM_VSCROLL, SB_TOP, 0);
    ends.clear();
    pEdit = OpenByClicks(2, 0);
    ASSERT_NE(pEdit, nullptr);
    TypeText(L"lost");
    // Only the width changes, from 300 to 310; that alone is enough to cancel the edit.
    grid->SetWindowPos(nullptr, 0, 0, 310, 200, SWP_NOZORDER | SWP_NOMOVE);
    Pump();
    EXPECT_EQ(Item(2, 0)->GetInPlaceWnd(), nullptr);
    EXPECT_EQ(Value(2, 0), L"text2");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].record.lParam, 0x40002);
}

// ---- options ----

TEST_F(GridEditTest, ReadOnlyOptionsFollowTheTypedLetterAndDoubleClicksCycle)
{
    CVizoGridItem* pItem = Item(2, 2);
    for (const wchar_t* s : {L"Apple", L"Banana", L"Berry"})
        pItem->AddOption(s);
    pItem->SetValue(COleVariant(L"Banana"), FALSE);
    pItem->SetReadOnly(TRUE);
    ClickItem(2, 2);
    // The letter moves to the next option that starts with it: from Banana to Berry, passing no
    // editor on the way.
    TypeText(L"b");
    EXPECT_EQ(Value(2, 2), L"Berry");
    EXPECT_EQ(pItem->GetInPlaceWnd(), nullptr);
    // After Berry no later option starts with b, so the search wraps round, passes Apple and ends
    // at Banana.
    TypeText(L"b");
    EXPECT_EQ(Value(2, 2), L"Banana");
    EXPECT_EQ(grid->itemChanged, 2);

    // Two options: a double click in the open editor steps to the other.
    CVizoGridItem* pLevel = Item(4, 2);
    pLevel->AddOption(L"Low");
    pLevel->AddOption(L"High");
    pLevel->SetValue(COleVariant(L"High"), FALSE);
    CWnd* pEdit = OpenByClicks(4, 2);
    ASSERT_NE(pEdit, nullptr);
    const CPoint pt = At(4, 2);
    const POINT s = ToScreen(Hwnd(), pt.x, pt.y);
    // Two clicks without the wait in ClickAt, so they form a double click. High is the last
    // option, so the step wraps to Low.
    PlatformTestClick(s.x, s.y);
    PlatformTestClick(s.x, s.y);
    Pump();
    EXPECT_EQ(Value(4, 2), L"Low");
    EXPECT_EQ(TextOf(pEdit), L"Low");
}

TEST_F(GridEditTest, TheListButtonKeepsTheEditAndTheListStores)
{
    CVizoGridItem* pItem = Item(3, 2);
    for (const wchar_t* s : {L"Low", L"Medium", L"High"})
        pItem->AddOption(s);
    pItem->SetValue(COleVariant(L"Low"), FALSE);
    // Added to the flags already set, so none of them is lost.
    pItem->SetItemFlags(pItem->GetItemFlags() | CVizoGridItem::FlagDropDown);
    CWnd* pEdit = OpenByClicks(3, 2);
    ASSERT_NE(pEdit, nullptr);
    CWnd* pCombo = pItem->GetComboWnd();
    ASSERT_NE(pCombo, nullptr);
    EXPECT_EQ(pCombo->SendMessage(CB_GETCOUNT), 3);

    // The in-cell button: the list opens with the focus, the edit stays.
    const CRect rectButton = pItem->GetButtonRect();
    // An empty rectangle would send the click below to a wrong place instead of the button.
    ASSERT_FALSE(rectButton.IsRectEmpty());
    ClickAt(rectButton.CenterPoint());
    EXPECT_EQ(pItem->GetInPlaceWnd(), pEdit);
    // The focus leaves the editor here too, but for a window that belongs to the edit, so nothing
    // is stored and no end notice is sent.
    EXPECT_EQ(::GetFocus(), pCombo->GetSafeHwnd());
    EXPECT_EQ(pCombo->SendMessage(CB_GETCURSEL), 0);
    EXPECT_TRUE(ends.empty());

    // Choosing an entry stores it at once.
    pCombo->SendMessage(CB_SETCURSEL, 2);
    // CB_SETCURSEL sends no notification by itself, so the test sends the one that a choice made
    // by the user would cause.
    grid->SendMessage(WM_COMMAND, MAKEWPARAM(CVizoGridCtrl::kInPlaceComboId, CBN_SELENDOK),
                      reinterpret_cast<LPARAM>(pCombo->GetSafeHwnd()));
    EXPECT_EQ(TextOf(pEdit), L"High");
    EXPECT_EQ(Value(3, 2), L"High");
    EXPECT_EQ(grid->itemChanged, 1);
    Press(VK_ESCAPE);
    Pump();
    EXPECT_EQ(pItem->GetInPlaceWnd(), nullptr);
    // The list window belongs to the edit and has to go together with the editor.
    EXPECT_EQ(pItem->GetComboWnd(), nullptr);
}

// ---- texts ----

// A cell longer than the edit's limit opens whole and is stored whole; only
// typing past the limit is refused, as in any edit.
TEST_F(GridEditTest, EditingSeesTheWholeTextOfAHugeCell)
{
    // 1,048,576 characters. The different first and last ones show a text cut or shifted at either
    // end.
    std::wstring big(1u << 20, L'a');
    big[0] = L'<';
    big.back() = L'>';
    Item(0, 0)->SetValue(COleVariant(big.c_str()), FALSE);
    ClickItem(0, 0);
    Press(VK_F2);
    CWnd* pEdit = Item(0, 0)->GetInPlaceWnd();
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(TextOf(pEdit), big);
    // Puts the caret at the end with nothing selected. With the whole text selected, the "z" would
    // replace it and be accepted.
    pEdit->SendMessage(EM_SETSEL, big.size(), big.size());
    TypeText(L"z");
    EXPECT_EQ(Beeps(), 1);
    Press(VK_RETURN);
    const std::wstring stored = Value(0, 0);
    // Compared inside EXPECT_TRUE, so a failure prints the length and not a million characters.
    EXPECT_TRUE(stored == big) << "stored " << stored.size() << " characters";
}

// Pasting into the editor costs the same for 64 KB as for 1 MB: both are cut
// at the edit's 30,000 characters before anything is laid out. A ratio with
// a floor keeps the bound meaningful on a slow or busy machine.
TEST_F(GridEditTest, AHugePasteIsCutAtTheEditLimitWithoutDelay)
{
    auto pasteSeconds = [&](int nRow, size_t nChars) {
        PutClipboardText(std::wstring(nChars, L'p'));
        CWnd* pEdit = OpenSelected(nRow, 0);
        // An ASSERT cannot be used in a lambda that returns a value, since it returns without one.
        EXPECT_NE(pEdit, nullptr);
        // The clock covers only the paste and its messages. Filling the clipboard and the waits
        // after the opening clicks stay outside.
        const auto start = std::chrono::steady_clock::now();
        Press('V', {VK_CONTROL});
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        Press(VK_RETURN);
        return took.count();
    };
    // 65,536 characters against 1,048,576, sixteen times as many; both are over the limit, so both
    // cells must end with the same text.
    const double tSmall = pasteSeconds(1, 64u << 10);
    const double tHuge = pasteSeconds(2, 1u << 20);
    for (int nRow : {1, 2}) {
        const std::wstring stored = Value(nRow, 0);
        EXPECT_TRUE(stored == std::wstring(30000, L'p')) << "row " << nRow << " stored " << stored.size() << " characters";
    }
    // If the small paste takes 0.05 s, the huge one may take 4 * 0.05 + 0.3 = 0.5 s. A cost
    // growing with the length would need about 0.8 s.
    EXPECT_LT(tHuge, 4 * tSmall + 0.3) << "64 KB " << tSmall << " s, 1 MB " << tHuge << " s";
}

TEST(GridTextToVar, WholeNumbersInRangeOnly)
{
    struct Case {
        VARTYPE vt;
        const wchar_t* text;
        bool ok;
        const wchar_t* shown; // the label afterwards
    };
    // A refused text must leave the starting value of 1 in place, shown as "1" or, for reals,
    // "1.00". An empty text is accepted for a real and gives 0.
    const Case cases[] = {
        {VT_UI1, L"300", false, L"1"},     {VT_UI1, L"-1", false, L"1"},   {VT_UI1, L"255", true, L"255"},
        {VT_I2, L"70000", false, L"1"},    {VT_I2, L"-7", true, L"-7"},    {VT_I2, L"12abc", false, L"1"},
        {VT_UI4, L"-1", false, L"1"},      {VT_UI4, L"4294967295", true, L"4294967295"},
        {VT_UI2, L"65536", false, L"1"},   {VT_I4, L" 42 ", true, L"42"},  {VT_UI8, L"-5", false, L"1"},
        {VT_R8, L"2.5", true, L"2.50"},    {VT_R8, L"2,5", false, L"1.00"}, {VT_R8, L"", true, L"0.00"},
        {VT_R4, L"", true, L"0.00"},
    };
    for (const Case& c : cases) {
        COleVariant one(1.0);
        // Converts 1.0 in place to the type under test; VariantChangeType allows the same variant
        // as source and target.
        ASSERT_TRUE(SUCCEEDED(::VariantChangeType(&one, &one, 0, c.vt)));
        CVizoGridItem item(one);
        EXPECT_EQ(item.TextToVar(c.text) != FALSE, c.ok) << c.vt << " " << std::wstring(c.text);
        EXPECT_EQ(std::wstring(item.FormatItem().GetString()), c.shown) << c.vt << " " << std::wstring(c.text);
        // Holds for accepted and refused texts alike: parsing never turns the cell into another
        // type, such as a string.
        EXPECT_EQ(item.GetValue().vt, c.vt);
    }
    CVizoGridItem flag(COleVariant(static_cast<short>(VARIANT_FALSE), VT_BOOL));
    EXPECT_TRUE(flag.TextToVar(L"True"));
    // VARIANT_TRUE is -1, so a plain 1 stored as true would fail here.
    EXPECT_EQ(flag.GetValue().boolVal, VARIANT_TRUE);
}

// ---- the application's browser ----

// Set up as the browser's grid, editing the Email cell reports the change
// once through the override; writing the old text back is silent.
TEST_F(GridEditTest, BrowserEmailEditNotifiesOnceAndSetValueIsSilent)
{
    grid->EnableColumnHeader(TRUE, 9);
    grid->EnableRowHeader(TRUE, 8, 50);
    grid->SetWholeRowSel(TRUE);
    grid->EnableGridLines(FALSE);
    grid->EnableAlternateRows(FALSE);
    grid->SetEmptyText(L" ");
    // The headers move the cells, so the layout has to be redone before ClickItem asks for their
    // rectangles.
    grid->AdjustLayout();
    ClickItem(3, 0);
    ClickItem(3, 0);
    CWnd* pEdit = Item(3, 0)->GetInPlaceWnd();
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetWindowText(L"someone@example.org");
    Press(VK_RETURN);
    EXPECT_EQ(Value(3, 0), L"someone@example.org");
    EXPECT_EQ(grid->itemChanged, 1);
    EXPECT_EQ(changedNotices, 1);

    Item(3, 0)->SetValue(COleVariant(L"text3"));
    EXPECT_EQ(Value(3, 0), L"text3");
    EXPECT_EQ(grid->itemChanged, 1);
    EXPECT_EQ(changedNotices, 1);
}

// ---- the browser with an open editor, against its reference ----

namespace {

// A fixture of its own, because this test needs a larger grid with other contents and counts no
// notices or beeps.
class GridEditRenderTest : public RangeControlsTest {
protected:
    void TearDown() override
    {
        grid.reset();
        RangeControlsTest::TearDown();
    }
    std::unique_ptr<CEditGrid> grid;
};

} // namespace

// The application's browser settings (as the paint tests' browser grid),
// row 4 current and its Email cell open in the editor.
TEST_F(GridEditRenderTest, BrowserShapedGridWithEditorMatchesItsReference)
{
    // A child window is clipped to its parent, so the parent has to be larger than the 640 x 400
    // grid.
    Parent()->MoveWindow(0, 0, 680, 440);
    grid = std::make_unique<CEditGrid>();
    ASSERT_TRUE(grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 400), Parent(), 7));
    FillBrowserShapedGrid(*grid, 30);
    grid->SetCurSel(CVizoGridItemID(4, 0), CVizoGridCtrl::SEL_NEW | CVizoGridCtrl::SEL_BY_KEY, FALSE);
    grid->SetFocus();
    // The edit is started by a direct call, without a key or click, so the reason is set by hand
    // to the value that F2 gives.
    grid->SetBeginEditReason(0x400);
    ASSERT_TRUE(grid->EditItem(grid->GetRow(4), nullptr));
    CWnd* pEdit = grid->GetRow(4)->GetItem(0)->GetInPlaceWnd();
    ASSERT_NE(pEdit, nullptr);
    pEdit->SendMessage(EM_SETSEL, 0, 5); // "user4" selected
    // Paints the grid and its editor at once, since no messages are pumped between here and the
    // capture.
    grid->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);

    CBackBuffer img;
    ASSERT_TRUE(PlatformCaptureWindow(grid->GetSafeHwnd(), img));
    std::vector<std::uint32_t> actual;
    // Copied row by row from the top, with the alpha byte forced to opaque, so only colours can
    // differ from the reference.
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            actual.push_back(img.Row(y)[x] | 0xFF000000u);
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / "grid_browser_editor.png";
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    // With the variable set to 1 the picture just taken becomes the new reference, and nothing is
    // compared in that run.
    if (rebase && std::string(rebase) == "1") {
        ASSERT_TRUE(WriteBgraPng(golden, img.Width(), img.Height(), actual));
        return;
    }
    ExpectMatchesReference(golden, img.Width(), img.Height(), actual, 12, "grid_browser_editor_actual.png",
                           " (rebaseline-grid.sh rewrites the references on purpose)");
}
