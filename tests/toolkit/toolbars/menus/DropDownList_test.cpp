// The drop-down list in a toolkit frame (headless back end): its rows and
// their ids, the search, type-ahead by the clock, the selection kept before
// the list opens, the keys an owner edit gets, and what a ribbon combo box
// is told and asked.
#include "DropDownRender.h"
#include "PopupMenuFixture.h"

#include "VizoDropDownList.h"
#include "VizoEditDropDownList.h"
#include "VizoPopupMenuBar.h"
#include "VizoRibbonElements.h"
#include "VizoScrollBar.h"

#include "WinKeys.h"

#include <algorithm>
#include <vector>

namespace {

// A window that records the keys the list hands it.
class CKeyRecorder : public CWnd {
public:
    // Pairs of virtual key code and complete lParam, so that the repeat count and flags can be
    // checked too.
    std::vector<std::pair<UINT, LPARAM>> keys;

protected:
    // Key presses are recorded and end here with 0; all other messages go on to CWnd.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN) {
            keys.emplace_back(static_cast<UINT>(wParam), lParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A ribbon combo box that records what its list tells it.
class CRecordingCombo : public CVizoRibbonComboBox {
public:
    std::vector<int> selected;
    std::vector<int> highlighted;
    // The answer that OnDrawDropListItem gives: FALSE declines the drawing, TRUE claims it.
    BOOL bDraws = FALSE;
    // An empty size means that the combo has no size of its own, and the list then uses the one it
    // was given.
    CSize sizeItem = CSize(0, 0);
    int nDrawn = 0;

    void OnSelectItem(int nItem) override { selected.push_back(nItem); }
    LRESULT NotifyHighlightListItem(int nIndex) override
    {
        highlighted.push_back(nIndex);
        return 0;
    }
    // Counts the request before answering, so nDrawn grows even when the combo declines to draw.
    BOOL OnDrawDropListItem(CDC*, int, CVizoToolbarMenuButton*, BOOL) override
    {
        ++nDrawn;
        return bDraws;
    }
    CSize OnGetDropListItemSize(CDC*, int, CVizoToolbarMenuButton*, CSize) override { return sizeItem; }
};

class DropDownListTest : public PopupMenuTest {
protected:
    void SetUp() override
    {
        PopupMenuTest::SetUp();
        // Type-ahead depends on the time between keys. With the clock under manual control, the
        // pauses are exact and do not depend on how fast the machine runs.
        PlatformSetManualClock(true);
    }

    // Fills the list and sets the selection before showing it, then returns the same pointer in
    // its own type. Without an owner, the frame takes that part. EXPECT is used because the fatal
    // ASSERT macros need a function returning void.
    template <class TList>
    TList* OpenList(TList* pList, std::initializer_list<const wchar_t*> rows, int nSel = -1, CWnd* pOwner = nullptr)
    {
        for (const wchar_t* row : rows)
            pList->AddString(row);
        pList->SetCurSel(nSel);
        EXPECT_TRUE(pList->Track(100, 100, pOwner != nullptr ? pOwner : Frame()));
        Pump();
        return pList;
    }
    // The clock moves before the key is sent, so dwPauseMs is the time since the previous key. The
    // default of 100 ms keeps keys within one type-ahead search.
    static void Type(CVizoPopupMenu* pList, UINT vk, DWORD dwPauseMs = 100)
    {
        PlatformAdvanceClock(dwPauseMs);
        pList->SendMessage(WM_KEYDOWN, vk, 1);
        Pump();
    }
};

TEST_F(DropDownListTest, RowsCarryIdsBelowMinusTwoHundredAndTheSearchIgnoresCase)
{
    auto* pList = OpenList(new CVizoDropDownList(static_cast<CWnd*>(nullptr)), {L"Apple", L"apricot", L"Banana"});
    EXPECT_EQ(pList->GetCount(), 3);
    CVizoPopupMenuBar* pBar = pList->GetMenuBar();
    ASSERT_EQ(pBar->GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // Ids count down from -200, so row 2 has id -202. ItemIndex turns that back into 2.
        EXPECT_EQ(static_cast<int>(pBar->GetButton(i)->m_nID), -200 - i);
        EXPECT_EQ(CVizoDropDownList::ItemIndex(static_cast<int>(pBar->GetButton(i)->m_nID)), i);
    }
    struct Case {
        int iAfter;
        const wchar_t* text;
        int nFound;
    };
    // The search starts behind iAfter, compares the beginning of the row and does not wrap. After
    // row 1, "ap" finds nothing although rows 0 and 1 both match. Empty text matches the first
    // row, and "Apples" is longer than "Apple", so it fails.
    for (const Case& c : {Case{-1, L"a", 0}, Case{0, L"A", 1}, Case{1, L"ap", -1}, Case{-1, L"BAN", 2},
                          Case{-1, L"", 0}, Case{2, L"a", -1}, Case{-1, L"Apples", -1}})
        EXPECT_EQ(pList->FindString(c.iAfter, c.text), c.nFound) << c.iAfter << " " << CStringA(c.text).GetString();
    pList->SendMessage(WM_CLOSE);
    Pump();
}

TEST_F(DropDownListTest, TypeAheadSearchesOnWithinASecondAndStepsThroughOneLetter)
{
    // One key press: the key, the milliseconds that pass before it, and the row that must be
    // selected afterwards.
    struct Step {
        UINT vk;
        DWORD dwPause;
        int nSel;
    };
    struct Case {
        const char* name;
        int nStart;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases{
        // Nothing after Banana starts with a: from the top.
        {"a from the last row", 2, {{'A', 100, 0}}},
        // "ap" is looked for from the top: Apple stays.
        {"a then p", 2, {{'A', 100, 0}, {'P', 300, 0}}},
        // "aa" matches nothing: "a" again, after the current row.
        {"a twice", 2, {{'A', 100, 0}, {'A', 300, 1}, {'A', 300, 0}}},
        // A pause starts anew after the current row, wrapping to the top.
        {"a, pause, a", 2, {{'A', 100, 0}, {'A', 1500, 1}, {'A', 1500, 0}}},
        {"b after a pause", 0, {{'B', 1500, 2}, {'A', 1500, 0}}},
        // No row with z: the selection stays.
        {"no match", 1, {{'Z', 1500, 1}}},
    };
    for (const Case& c : cases) {
        // Each case gets a list of its own, so neither the selection nor the typed letters of one
        // case reach the next.
        auto* pList =
            OpenList(new CVizoDropDownList(static_cast<CWnd*>(nullptr)), {L"Apple", L"apricot", L"Banana"}, c.nStart);
        ASSERT_EQ(pList->GetCurSel(), c.nStart) << c.name;
        int nStep = 0;
        for (const Step& step : c.steps) {
            Type(pList, step.vk, step.dwPause);
            EXPECT_EQ(pList->GetCurSel(), step.nSel) << c.name << ", key " << nStep;
            ++nStep;
        }
        // Moves well past the one-second window, so that no key of this case can count as
        // continued by the first key of the next.
        PlatformAdvanceClock(2000);
        pList->SendMessage(WM_CLOSE);
        Pump();
    }
}

TEST_F(DropDownListTest, ASelectionMadeBeforeOpeningIsShownAndScrolledTo)
{
    auto* pList = new CVizoDropDownList(static_cast<CWnd*>(nullptr));
    for (int i = 0; i < 40; ++i) {
        CString str;
        str.Format(L"Row %d", i);
        pList->AddString(str);
    }
    // At this height 40 rows do not fit, so row 30 can come into view just by scrolling.
    pList->SetMaxHeight(150);
    // The -1 returned here does not mean that the index was refused: GetCurSel on the next line
    // gives 30. Read the selection there and not from this result.
    EXPECT_EQ(pList->SetCurSel(30), -1);
    EXPECT_EQ(pList->GetCurSel(), 30) << "kept while the list is not shown";
    ASSERT_TRUE(pList->Track(100, 100, Frame()));
    Pump();
    EXPECT_EQ(pList->GetCurSel(), 30);
    CVizoPopupMenuBar* pBar = pList->GetMenuBar();
    EXPECT_GT(pBar->m_iOffset, 0);
    // Button rectangles are in the bar's client coordinates, so they compare directly with its
    // client rectangle. The centre is tested, which lets a row be cut off slightly at the edge.
    CRect rectBar, rectRow = pBar->GetButton(30)->m_rect;
    pBar->GetClientRect(rectBar);
    EXPECT_TRUE(rectBar.PtInRect(rectRow.CenterPoint())) << "row 30 is in view";
    // A negative index removes the highlight.
    EXPECT_EQ(pList->SetCurSel(-1), -1);
    EXPECT_EQ(pList->GetCurSel(), -1);
    pList->SendMessage(WM_CLOSE);
    Pump();
}

TEST_F(DropDownListTest, AnOwnerEditGetsEveryKeyButTheListsOwn)
{
    // A plain window takes the edit's place, since the list passes its keys on as WM_KEYDOWN
    // messages and this class records them.
    CKeyRecorder owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 30), Frame(),
                               0));
    auto* pList = OpenList(new CVizoDropDownList(&owner), {L"one", L"two", L"three"}, 0, &owner);
    // HOME and END belong to the text cursor when an edit owns the list. In a ribbon combo's list
    // the same two keys jump to the first and last row.
    for (UINT vk : {UINT('A'), UINT('5'), UINT(VK_LEFT), UINT(VK_RIGHT), UINT(VK_HOME), UINT(VK_END)}) {
        // Cleared for each key, so that the size of 1 below proves this key arrived exactly once.
        owner.keys.clear();
        // The low word carries a repeat count of 3 and the high word 0x1E. A list that built a
        // fresh lParam instead of passing this one on would fail the comparison.
        pList->SendMessage(WM_KEYDOWN, vk, MAKELPARAM(3, 0x1E));
        ASSERT_EQ(owner.keys.size(), 1u) << vk;
        EXPECT_EQ(owner.keys[0].first, vk);
        EXPECT_EQ(owner.keys[0].second, MAKELPARAM(3, 0x1E)) << "the repeat count and flags go along";
    }
    owner.keys.clear();
    // The list may close on the last ones: it is reached by its handle.
    const HWND hList = pList->GetSafeHwnd();
    // BACK and DELETE are in this group as well: sent to the list, they do not reach the owner
    // through it. RETURN and ESCAPE come last because they can close the list, and the window
    // check covers what follows.
    for (UINT vk : {VK_BACK, VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN, VK_DELETE, VK_RETURN, VK_ESCAPE})
        if (::IsWindow(hList))
            ::SendMessageW(hList, WM_KEYDOWN, vk, 1);
    Pump();
    EXPECT_TRUE(owner.keys.empty());
    owner.DestroyWindow();
}

TEST_F(DropDownListTest, ARibbonComboIsToldTheHighlightAndTheChoiceAndDrawsItsRows)
{
    CRecordingCombo combo;
    // A list built on a combo reports to that combo and asks it for sizes and drawing. The other
    // constructor used here takes an owner window instead.
    auto* pList = OpenList(new CVizoDropDownList(&combo), {L"8", L"10", L"12"}, 0);
    EXPECT_FALSE(pList->PassesClickOnClose()) << "a click outside a combo's list stays there";
    EXPECT_GT(combo.nDrawn, 0) << "the combo is asked to draw its rows";

    // Its own size, or the given one, wider by a scroll bar.
    CClientDC dc(pList);
    CVizoToolbarMenuButton* pRow = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, pList->GetMenuBar()->GetButton(1));
    ASSERT_NE(pRow, nullptr);
    const int cxScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    // The combo's size is still empty, so the given 40 by 18 counts. With a scroll bar 17 pixels
    // wide, for example, the row becomes 57 by 18.
    EXPECT_EQ(pList->GetItemSize(&dc, pRow, 40, 18), CSize(40 + cxScroll, 18));
    combo.sizeItem = CSize(70, 25);
    // Now the combo's 70 by 25 replaces both given values, and the scroll bar's width is added
    // again: 87 by 25 with the same 17 pixels.
    EXPECT_EQ(pList->GetItemSize(&dc, pRow, 40, 18), CSize(70 + cxScroll, 25));
    combo.bDraws = TRUE;
    // DrawItem hands back the combo's answer, which tells the caller whether the row has been
    // drawn.
    EXPECT_TRUE(pList->DrawItem(&dc, pRow, FALSE));

    Key(pList, VK_DOWN);
    // Exactly one entry: moving from row 0 to row 1 is reported, while the selection made before
    // opening was not.
    EXPECT_EQ(combo.highlighted, std::vector<int>{1});
    // Choosing closes the list, so pList is not used after this line.
    Key(pList, VK_RETURN);
    EXPECT_EQ(combo.selected, std::vector<int>{1});
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), nullptr) << "the choice closes the list";
}

TEST_F(DropDownListTest, AnEditListPassesClicksOnAndIsFocusedWithItsEdit)
{
    CKeyRecorder owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 30), Frame(),
                               0));
    auto* pList = OpenList(new CVizoDropDownList(&owner), {L"one"}, 0, &owner);
    // The opposite of a combo's list: with an owner window, the click that closes the list also
    // goes on to where it landed.
    EXPECT_TRUE(pList->PassesClickOnClose());
    owner.SetFocus();
    EXPECT_TRUE(pList->IsOwnerEditFocused());
    // Focus moves to the frame while the list stays open, so the answer follows the current focus
    // and is not stored at opening.
    Frame()->SetFocus();
    EXPECT_FALSE(pList->IsOwnerEditFocused());
    pList->SendMessage(WM_CLOSE);
    Pump();
    owner.DestroyWindow();
}

// A list longer than the bar keeps a button for: 20,000 rows, the last
// one alone in starting with Z (type-ahead reaches it).
class LongDropDownListTest : public DropDownListTest {
protected:
    // Far beyond kMaxButtonRows, so the bar cannot keep a button for each row and has to reuse a
    // few for the rows in view.
    static constexpr int kRows = 20000;

    // Adds "Row 00000" to "Row 19998" and then "Zebra" as row 19999. As in OpenList, the selection
    // is set before the list is shown.
    template <class TList> TList* OpenLong(TList* pList, int nSel = -1)
    {
        for (int i = 0; i < kRows - 1; ++i) {
            CString str;
            str.Format(L"Row %05d", i);
            pList->AddString(str);
        }
        pList->AddString(L"Zebra");
        // A low list keeps the page short, so most rows start out of view and have to be reached
        // by scrolling.
        pList->SetMaxHeight(150);
        pList->SetCurSel(nSel);
        EXPECT_TRUE(pList->Track(100, 100, Frame()));
        Pump();
        return pList;
    }
    // The row is on a button inside the bar, with its own text and id.
    static void ExpectRowInView(CVizoDropDownList* pList, int nRow)
    {
        // Looks the row up through its button, because in a long list button index and row index
        // differ. ButtonOfRow gives -1 for a row without a button, so the index is checked before
        // use. A failed check leaves this helper, not the calling test.
        CVizoPopupMenuBar* pBar = pList->GetMenuBar();
        const int nButton = pBar->ButtonOfRow(nRow);
        ASSERT_GE(nButton, 0) << "row " << nRow << " has a button";
        CVizoToolbarButton* pButton = pBar->GetButton(nButton);
        CRect rectBar;
        pBar->GetClientRect(rectBar);
        EXPECT_TRUE(rectBar.PtInRect(pButton->m_rect.CenterPoint())) << "row " << nRow << " is in view";
        // Buttons are given to other rows as the list scrolls. Text and id must both match the
        // row, or a button still carries what it showed before.
        EXPECT_EQ(pButton->m_strText, pList->GetItemText(nRow));
        EXPECT_EQ(static_cast<int>(pButton->m_nID), CVizoDropDownList::ItemId(nRow));
    }
    // Sends what the scroll bar would send: the code in the low word, the position in the high
    // word and the bar's handle in lParam. The position has 16 bits there, which is enough for
    // 20,000 rows.
    static void Scroll(CVizoDropDownList* pList, UINT nCode, int nPos = 0)
    {
        CVizoScrollBar* pScroll = pList->GetScrollBarCtrl();
        ASSERT_NE(pScroll, nullptr);
        pList->SendMessage(WM_VSCROLL, MAKEWPARAM(nCode, nPos), reinterpret_cast<LPARAM>(pScroll->GetSafeHwnd()));
        Pump();
    }
    // The offset counts rows, not pixels: after dragging the thumb to 10000 it is 10000.
    static int FirstRow(CVizoDropDownList* pList) { return pList->GetMenuBar()->m_iOffset; }
};

TEST_F(LongDropDownListTest, KeysReachEveryRowOnAFewButtonsAndEnterChoosesIt)
{
    CRecordingCombo combo;
    auto* pList = OpenLong(new CVizoDropDownList(&combo));
    EXPECT_EQ(pList->GetCount(), kRows);
    CVizoPopupMenuBar* pBar = pList->GetMenuBar();
    EXPECT_TRUE(pBar->IsVirtual());
    EXPECT_LE(pBar->GetCount(), 200) << "buttons for the rows a screen shows, not for every row";
    EXPECT_EQ(pList->GetCurSel(), -1);
    const int nPage = pBar->m_nPageSize;
    // A page of more than one row makes the second PRIOR below meaningful: from row 1 a full page
    // would lead to a negative row, and it must stop at 0.
    ASSERT_GT(nPage, 1);

    struct Step {
        UINT vk;
        int nRow;
    };
    // The selection stops at both ends and does not wrap: DOWN on row 19999 and UP on row 0 change
    // nothing. With a page of 8, for example, NEXT goes from row 1 to 9, the first PRIOR back to 1
    // and the second to 0.
    for (const Step& step : {Step{VK_END, kRows - 1}, Step{VK_DOWN, kRows - 1}, Step{VK_UP, kRows - 2},
                             Step{VK_HOME, 0}, Step{VK_UP, 0}, Step{VK_DOWN, 1}, Step{VK_NEXT, 1 + nPage},
                             Step{VK_PRIOR, 1}, Step{VK_PRIOR, 0}, Step{VK_END, kRows - 1}}) {
        Key(pList, step.vk);
        EXPECT_EQ(pList->GetCurSel(), step.nRow) << "key " << step.vk;
        ExpectRowInView(pList, step.nRow);
        EXPECT_EQ(combo.highlighted.back(), step.nRow) << "the combo hears of the row, not the button";
    }
    Key(pList, VK_RETURN);
    EXPECT_EQ(combo.selected, std::vector<int>{kRows - 1});
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), nullptr);
}

TEST_F(LongDropDownListTest, TheWheelAndTheScrollBarBindTheRowsInViewAndAClickChoosesOne)
{
    CRecordingCombo combo;
    auto* pList = OpenLong(new CVizoDropDownList(&combo));
    CVizoPopupMenuBar* pBar = pList->GetMenuBar();
    SCROLLINFO si{};
    // GetScrollInfo needs the structure's size and the mask filled in beforehand; here just the
    // range is asked for.
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE;
    pList->GetScrollBarCtrl()->GetScrollInfo(&si);
    // The largest position is the first row of the last page, so it can be less than the row count
    // by one page but not by more.
    EXPECT_GE(si.nMax, kRows - pBar->m_nPageSize) << "the scroll bar spans every row";

    Scroll(pList, SB_BOTTOM);
    EXPECT_EQ(FirstRow(pList), si.nMax);
    ExpectRowInView(pList, kRows - 1);
    Scroll(pList, SB_THUMBTRACK, 10000);
    EXPECT_EQ(FirstRow(pList), 10000);
    ExpectRowInView(pList, 10000);
    // Row 9999 lies just above the first row in view and therefore has no button.
    EXPECT_EQ(pBar->ButtonOfRow(9999), -1);

    // One notch towards the user: the negative delta travels in the high word and moves the list
    // down.
    pList->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    Pump();
    // How many rows a notch moves is left open. The position is read back and used for the click
    // below.
    const int nAfterWheel = FirstRow(pList);
    EXPECT_GT(nAfterWheel, 10000);
    ExpectRowInView(pList, nAfterWheel);

    // Button 2 shows the third row in view, so the expected choice is the first row plus 2. The
    // point is turned into screen coordinates because the click is made there.
    CPoint pt = pBar->GetButton(2)->m_rect.CenterPoint();
    pBar->ClientToScreen(&pt);
    PlatformTestClick(pt.x, pt.y);
    Pump();
    EXPECT_EQ(combo.selected, std::vector<int>{nAfterWheel + 2});
}

TEST_F(LongDropDownListTest, TheHighlightStaysOnItsRowOutOfViewAndTypeAheadSearchesEveryRow)
{
    CRecordingCombo combo;
    // Selects row 19998, the one before Zebra, so the opening itself has to scroll almost to the
    // end.
    auto* pList = OpenLong(new CVizoDropDownList(&combo), kRows - 2);
    EXPECT_EQ(pList->GetCurSel(), kRows - 2) << "a selection made before opening";
    ExpectRowInView(pList, kRows - 2);

    // The search covers the list's rows and not the buttons, which hold just a small part of them.
    Type(pList, 'Z');
    EXPECT_EQ(pList->GetCurSel(), kRows - 1);
    ExpectRowInView(pList, kRows - 1);

    CVizoPopupMenuBar* pBar = pList->GetMenuBar();
    Scroll(pList, SB_TOP);
    EXPECT_EQ(pList->GetCurSel(), kRows - 1) << "scrolled out, still the selection";
    // The selection is kept as a row number. A highlight kept by button would light up whichever
    // row that button shows now.
    EXPECT_EQ(pBar->GetHighlighted(), -1) << "no button shown at the top is lit";
    Scroll(pList, SB_BOTTOM);
    // Checked with ASSERT because the next line uses the highlighted button, which exists just
    // while its row is in view.
    ASSERT_GE(pBar->GetHighlighted(), 0);
    EXPECT_EQ(pBar->GetHighlightedButton()->m_strText, CString(L"Zebra"));

    // Chosen while out of view: the row, not whatever button is there.
    Scroll(pList, SB_TOP);
    Key(pList, VK_RETURN);
    EXPECT_EQ(combo.selected, std::vector<int>{kRows - 1});
}

TEST_F(LongDropDownListTest, ATallerListGetsTheButtonsItsHeightNeeds)
{
    auto* pList = OpenLong(new CVizoDropDownList(static_cast<CWnd*>(nullptr)));
    CVizoPopupMenuBar* pBar = pList->GetMenuBar();
    // Remembered before the bar grows, to compare with the count afterwards.
    const int nButtons = pBar->GetCount();
    CRect rect;
    pBar->GetClientRect(rect);
    // As the user's resizing leaves it: the bar four times as tall.
    pBar->SetWindowPos(nullptr, 0, 0, rect.Width(), 4 * rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Lets the bar work out its rows for the new height; the button count is read after this.
    pBar->AdjustBarLayout();
    Pump();
    EXPECT_GT(pBar->GetCount(), nButtons);
    pBar->GetClientRect(rect);
    int nBottom = 0;
    // Finds the lowest edge of all the buttons. Below the bar's bottom is fine, as the last row
    // may be cut off; above it, a strip would stay empty.
    for (int i = 0; i < pBar->GetCount(); ++i)
        nBottom = std::max(nBottom, static_cast<int>(pBar->GetButton(i)->m_rect.bottom));
    EXPECT_GE(nBottom, rect.bottom) << "rows down to the bar's bottom";
    Scroll(pList, SB_THUMBTRACK, 5000);
    // The last row that fits completely: the division drops a partly visible one. A bar 600 high
    // with rows of 20 shows 30 rows, so from 5000 on that is row 5029.
    ExpectRowInView(pList, 5000 + rect.Height() / pBar->GetButton(0)->m_rect.Height() - 1);
}

TEST_F(DropDownListTest, ListsUpToTheButtonBoundKeepAButtonARow)
{
    auto* pList = new CVizoDropDownList(static_cast<CWnd*>(nullptr));
    // Fills the list exactly to the limit, the largest count at which each row still has its own
    // button. The low height set below must not change that.
    for (int i = 0; i < CVizoDropDownList::kMaxButtonRows; ++i)
        pList->AddString(L"Row");
    pList->SetMaxHeight(150);
    ASSERT_TRUE(pList->Track(100, 100, Frame()));
    Pump();
    EXPECT_FALSE(pList->GetMenuBar()->IsVirtual());
    EXPECT_EQ(pList->GetMenuBar()->GetCount(), CVizoDropDownList::kMaxButtonRows);
    pList->SendMessage(WM_CLOSE);
    Pump();
}

TEST_F(DropDownListTest, RendersMatchTheirReferences)
{
    for (const DropDownRenderLook& look : DropDownRenderLooks()) {
        DropDownRenderUseLook(look);
        // Row 1 is selected so that the picture also contains a highlighted row.
        auto* pList = OpenList(new CVizoDropDownList(static_cast<CWnd*>(nullptr)),
                               {L"Apple", L"apricot", L"Banana", L"Cherry"}, 1);
        DropDownRenderCompare(pList->GetSafeHwnd(), std::string("dropdown_list_") + look.name);
        // Each list is closed before the next look is set, so two of them are not open at once.
        pList->SendMessage(WM_CLOSE);
        Pump();
    }
    // Puts the first look back, so the following tests do not run under the last one.
    DropDownRenderUseLook(DropDownRenderLooks().front());
}

} // namespace

namespace {

// Read through the list bar's accessible object, a row is a list item with
// the list's help text, and the list's current row is the selected one.
TEST_F(DropDownListTest, RowsAreAccessibleListItemsAndTheCurrentOneIsSelected)
{
    auto* pList =
        OpenList(new CVizoDropDownList(static_cast<CWnd*>(nullptr)), {L"Apple", L"Banana", L"Cherry"}, 1);
    CVizoPopupMenuBar* pBar = pList->GetMenuBar();
    ASSERT_EQ(pList->GetCurSel(), 1);
    // Accessible children count from 1: child 1 is row 0, Apple, and child 2 is row 1, Banana, the
    // selected one.
    for (long nChild : {1L, 2L}) {
        VARIANT child{};
        child.vt = VT_I4;
        child.lVal = nChild;
        VARIANT role{}, state{};
        ASSERT_EQ(pBar->get_accRole(child, &role), S_OK);
        EXPECT_EQ(role.lVal, ROLE_SYSTEM_LISTITEM);
        ASSERT_EQ(pBar->get_accState(child, &state), S_OK);
        // Both rows report the focusable and focused states; the selected flag alone tells the
        // current row apart.
        EXPECT_EQ(static_cast<unsigned>(state.lVal),
                  STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED | (nChild == 2 ? STATE_SYSTEM_SELECTED : 0u))
            << nChild;
        // The two strings are allocated for the caller, which is why they are freed at the end of
        // each pass.
        BSTR help = nullptr, action = nullptr;
        ASSERT_EQ(pBar->get_accHelp(child, &help), S_OK);
        EXPECT_STREQ(help, L"VIZOToolbarMenuButton(list)");
        ASSERT_EQ(pBar->get_accDefaultAction(child, &action), S_OK);
        EXPECT_STREQ(action, L"Press");
        ::SysFreeString(help);
        ::SysFreeString(action);
    }
    pList->SendMessage(WM_CLOSE);
    Pump();
}

} // namespace
