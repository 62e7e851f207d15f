// The themed list box as a window: records behind the item data, captions
// that follow their items, keys and clicks around captions, accessibility
// with pins, measuring, the prompt, and hostile input.
#include "ButtonTestFixture.h"
#include "VizoListBox.h"

#include <string>

namespace {

// Runs the list box as a live window and checks that what it keeps for each item, such as the
// owner's data, caption state, description and icon, stays with that item while others come and
// go. Tests create the list through Make with the styles they need, mostly add rows through Fill,
// then send keys, clicks, raw messages or accessibility calls, or count drawn pixels. ExpectSound
// asks the list to check its own state; several tests call it after risky steps, and TearDown
// calls it again if the window still exists.
constexpr UINT kProbeListId = 401;

class CProbeListBox : public CVizoListBox {
public:
    std::vector<int> chosen;
    // Keeps the two values of each comparison as the hook received them, so a test can tell
    // whether internal data leaked through.
    std::vector<std::pair<ULONG_PTR, ULONG_PTR>> compared;
    void OnChooseItem(int nIndex) override { chosen.push_back(nIndex); }
    int CompareItem(LPCOMPAREITEMSTRUCT p) override
    {
        compared.emplace_back(p->itemData1, p->itemData2);
        // Compared rather than subtracted: the values are unsigned, so 10 - 30 would wrap to a
        // huge number and lose its sign.
        return p->itemData1 < p->itemData2 ? -1 : p->itemData1 > p->itemData2 ? 1 : 0;
    }
    CFont* CaptionFont() { return GetCaptionFont(); }
};

class ListBoxTest : public ButtonTest {
protected:
    void Make(DWORD dwStyle, CProbeListBox& list, CRect rect = CRect(10, 10, 310, 250))
    {
        // A failed assertion here leaves Make but not the test that called it.
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | dwStyle, rect, &m_parent, kProbeListId));
        Pump();
    }
    // The caption numbers are row indexes, which holds when the list starts empty and unsorted:
    // Fill(6, {0, 3}) gives captions at 0 and 3 and items at 1, 2, 4 and 5.
    void Fill(int n, const std::vector<int>& captions = {})
    {
        for (int i = 0; i < n; ++i) {
            const CString s = CString(L"item ") + std::to_wstring(i).c_str();
            if (std::find(captions.begin(), captions.end(), i) != captions.end())
                m_list.AddCaption(s);
            else
                m_list.AddString(s);
        }
    }
    CPoint Centre(int i)
    {
        CRect r;
        m_list.GetItemRect(i, r);
        // Despite the name, x is 20 pixels from the left edge; only y is centred.
        return CPoint(r.left + 20, r.CenterPoint().y);
    }
    void ExpectSound()
    {
        CString why;
        EXPECT_TRUE(m_list.CheckInvariants(&why)) << static_cast<LPCTSTR>(why);
    }
    void TearDown() override
    {
        // Must come before the base teardown, while the list can still be asked. A test that
        // destroyed its own window has no handle left and skips the check.
        if (m_list.GetSafeHwnd() != nullptr)
            ExpectSound();
        ButtonTest::TearDown();
    }

    CProbeListBox m_list;
};

} // namespace

TEST_F(ListBoxTest, ItemDataIsTheOwnersValueNotTheRecord)
{
    // Without LBS_HASSTRINGS an owner-drawn list takes the LPARAM of LB_ADDSTRING as the item's
    // data, and LBS_SORT makes it order the items through CompareItem.
    Make(LBS_OWNERDRAWFIXED | LBS_SORT, m_list);
    for (ULONG_PTR v : {ULONG_PTR(30), ULONG_PTR(10), ULONG_PTR(20)})
        m_list.SendMessage(LB_ADDSTRING, 0, static_cast<LPARAM>(v));
    ASSERT_EQ(m_list.GetCount(), 3);
    // Sorted by the owner's values: the compare hook never saw a record.
    EXPECT_EQ(m_list.GetItemData(0), 10u);
    EXPECT_EQ(m_list.GetItemData(1), 20u);
    EXPECT_EQ(m_list.GetItemData(2), 30u);
    // The owner's values are 10, 20 and 30, so the address of a record would show up as something
    // far above 30.
    for (const auto& [a, b] : m_list.compared) {
        EXPECT_LE(a, 30u);
        EXPECT_LE(b, 30u);
    }
    m_list.SetItemDescription(1, L"described");
    // -1 is also LB_ERR, the failure result of LB_GETITEMDATA, so it must be stored and returned
    // like other values and not be taken for an error.
    EXPECT_EQ(m_list.SetItemData(1, static_cast<DWORD_PTR>(-1)), TRUE);
    EXPECT_EQ(m_list.GetItemData(1), static_cast<DWORD_PTR>(-1)) << "-1 passes through as a value";
    // Changing the owner's value must leave the description of the same item alone.
    EXPECT_STREQ(m_list.GetItemDescription(1), L"described");
    ExpectSound();
}

TEST_F(ListBoxTest, CaptionsFollowTheirItemsThroughInsertDeleteAndReset)
{
    Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, m_list);
    Fill(6, {0, 3});
    m_list.InsertString(1, L"new");        // captions now at 0 and 4
    EXPECT_TRUE(m_list.IsCaptionItem(0));
    EXPECT_FALSE(m_list.IsCaptionItem(3)) << "item 2 moved to 3 and must stay an item";
    EXPECT_TRUE(m_list.IsCaptionItem(4));
    ExpectSound();

    m_list.DeleteString(0);                // caption now at 3
    EXPECT_FALSE(m_list.IsCaptionItem(0));
    EXPECT_TRUE(m_list.IsCaptionItem(3));
    // The rows are now new, item 1, item 2, the caption at 3, item 4 and item 5. Up from 4 must
    // pass over 3 and stop at 2.
    m_list.SetCurSel(4);
    m_list.SetFocus();
    Key(VK_UP);
    EXPECT_EQ(m_list.GetCurSel(), 2) << "keys skip the caption where it is now";

    m_list.ResetContent();
    // Refilled without captions: a position remembered from before the reset would mark one of
    // these rows or make Down skip one.
    Fill(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(m_list.IsCaptionItem(i)) << i;
    m_list.SetCurSel(0);
    Key(VK_DOWN);
    EXPECT_EQ(m_list.GetCurSel(), 1);
}

TEST_F(ListBoxTest, KeysStepOverCaptions)
{
    Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, m_list);
    Fill(6, {0, 3});
    m_list.SetFocus();
    // With captions at 0 and 3, Down from 2 passes over 3 to 4 and Up from 4 goes back to 2. Home
    // stops at 1 because row 0 is a caption, and Up from 1 finds only that caption and stays.
    const struct {
        int from;
        UINT vk;
        int to;
    } cases[] = {{2, VK_DOWN, 4}, {4, VK_UP, 2}, {4, VK_HOME, 1}, {1, VK_UP, 1}};
    for (const auto& c : cases) {
        m_list.SetCurSel(c.from);
        m_parent.commands.clear();
        Key(c.vk);
        EXPECT_EQ(m_list.GetCurSel(), c.to) << c.from << " vk " << c.vk;
        ExpectSound();
    }
    // Every item below the last caption is a caption: the selection stays.
    m_list.AddCaption(L"tail");
    // The new caption is row 6, so Down from 5 has no item to go to.
    m_list.SetCurSel(5);
    Key(VK_DOWN);
    EXPECT_EQ(m_list.GetCurSel(), 5);
    EXPECT_EQ(m_list.SetCurSel(3), LB_ERR) << "a caption is never selected";
}

TEST_F(ListBoxTest, ClicksChooseOnlyWhereThePressStarted)
{
    Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, m_list);
    Fill(5, {1});
    CPoint p = Centre(1);
    Click(m_list.GetSafeHwnd(), p.x, p.y);
    EXPECT_EQ(m_list.GetCurSel(), LB_ERR) << "a caption is not selected";
    EXPECT_TRUE(m_list.chosen.empty());

    // Press and release both hit ordinary items, but different ones, so the hook must stay silent.
    Down(m_list.GetSafeHwnd(), Centre(2).x, Centre(2).y);
    Up(m_list.GetSafeHwnd(), Centre(3).x, Centre(3).y);
    EXPECT_TRUE(m_list.chosen.empty()) << "pressed on 2, released on 3";

    Click(m_list.GetSafeHwnd(), Centre(4).x, Centre(4).y);
    EXPECT_EQ(m_list.chosen, std::vector<int>{4});
}

// The list reads its style bits once; a style changed later still counts.
TEST_F(ListBoxTest, AStyleChangedAfterCreationTakesEffect)
{
    Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, m_list);
    Fill(5);
    Click(m_list.GetSafeHwnd(), Centre(4).x, Centre(4).y);
    // The list already exists and has handled a click, so a style value kept from then would still
    // let the click on 2 through.
    m_list.ModifyStyle(0, LBS_NOSEL);
    Click(m_list.GetSafeHwnd(), Centre(2).x, Centre(2).y);
    EXPECT_EQ(m_list.chosen, std::vector<int>{4}) << "a list without selection chooses nothing";
    m_list.ModifyStyle(LBS_NOSEL, 0);
    Click(m_list.GetSafeHwnd(), Centre(3).x, Centre(3).y);
    // The click on 2 must not turn up late: the record goes from 4 straight to 3.
    EXPECT_EQ(m_list.chosen, (std::vector<int>{4, 3}));
}

TEST_F(ListBoxTest, RecordsDieWithTheirItems)
{
    Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, m_list);
    Fill(4);
    // LoadIconW returns a shared system icon, so the test does not destroy it, and two items can
    // use the same handle.
    HICON hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    m_list.SetItemIcon(1, hIcon);
    m_list.SetItemIcon(2, hIcon);
    // Items with an icon are counted, not different icons: one handle on two items gives 2.
    EXPECT_EQ(m_list.GetIconCount(), 2);
    m_list.m_nBoldItem = 2;
    // The icons move from rows 1 and 2 to 0 and 1, and the bold item from 2 to 1.
    m_list.DeleteString(0);
    EXPECT_EQ(m_list.m_nBoldItem, 1) << "the bold item moves with its item";
    // Row 1 is now the bold item, so its icon and the bold mark go with it; the other icon stays
    // at row 0.
    m_list.DeleteString(1);
    EXPECT_EQ(m_list.m_nBoldItem, -1);
    EXPECT_EQ(m_list.GetIconCount(), 1);
    ExpectSound();
    // A null icon removes the entry instead of storing an empty one, so the count falls to 0.
    m_list.SetItemIcon(0, nullptr);
    EXPECT_EQ(m_list.GetIconCount(), 0);
}

TEST_F(ListBoxTest, AccessibilityWithPins)
{
    Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, m_list);
    m_list.AddString(L"first");
    m_list.AddCaption(L"Group");
    m_list.AddSeparator();
    m_list.AddString(L"last");
    m_list.EnablePins(TRUE);
    long n = 0;
    ASSERT_EQ(m_list.get_accChildCount(&n), S_OK);
    // Only the two plain items have a pin child, so the ids in row order are first 1, its pin 2,
    // Group 3, the separator 4, last 5 and its pin 6.
    EXPECT_EQ(n, 6);
    // Accessibility calls name a simple child by a VARIANT of type VT_I4 that holds its id,
    // counted from 1.
    auto child = [](long id) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_I4;
        v.lVal = id;
        return v;
    };
    const struct {
        long id;
        const wchar_t* name;
        long role;
        const wchar_t* action;
    } cases[] = {
        {1, L"first", ROLE_SYSTEM_LISTITEM, L"Double-Click"},
        {2, L"pin button first", ROLE_SYSTEM_PUSHBUTTON, L"Click"},
        {3, L"Group", ROLE_SYSTEM_STATICTEXT, L""},
        {4, L"Separator", ROLE_SYSTEM_SEPARATOR, L""},
        {6, L"pin button last", ROLE_SYSTEM_PUSHBUTTON, L"Click"},
    };
    for (const auto& c : cases) {
        BSTR name = nullptr, action = nullptr;
        VARIANT role;
        ASSERT_EQ(m_list.get_accName(child(c.id), &name), S_OK) << c.id;
        EXPECT_STREQ(name, c.name);
        ASSERT_EQ(m_list.get_accRole(child(c.id), &role), S_OK);
        EXPECT_EQ(role.lVal, c.role);
        ASSERT_EQ(m_list.get_accDefaultAction(child(c.id), &action), S_OK);
        EXPECT_STREQ(action, c.action);
        // By the COM rule the caller owns the returned strings and has to free them, the empty
        // ones included.
        SysFreeString(name);
        SysFreeString(action);
    }
    // The missing output pointer is reported before the id is looked at; with a valid pointer, id
    // 7, one past the last child, gives S_FALSE.
    EXPECT_EQ(m_list.get_accName(child(7), nullptr), E_INVALIDARG);
    BSTR none = nullptr;
    EXPECT_EQ(m_list.get_accName(child(7), &none), S_FALSE);
    EXPECT_EQ(m_list.accDoDefaultAction(child(3)), S_FALSE) << "a caption has no action";
    // Child 5 is the item "last" in row 3, so the hook must get 3, the item index, and not the
    // child id.
    EXPECT_EQ(m_list.accDoDefaultAction(child(5)), S_OK);
    EXPECT_EQ(m_list.chosen, std::vector<int>{3});

    // Locations split each item at its pin, and hit tests agree with them.
    for (long id : {1L, 2L, 3L, 5L, 6L}) {
        long x = 0, y = 0, cx = 0, cy = 0;
        ASSERT_EQ(m_list.accLocation(&x, &y, &cx, &cy, child(id)), S_OK) << id;
        VARIANT hit;
        // accLocation gives a corner and a size in screen coordinates, and accHitTest takes a
        // screen point, so the centre needs no conversion.
        ASSERT_EQ(m_list.accHitTest(x + cx / 2, y + cy / 2, &hit), S_OK);
        EXPECT_EQ(hit.lVal, id);
    }
    long x = 0, y = 0, cx = 0, cy = 0, px = 0, py = 0, pcx = 0, pcy = 0;
    m_list.accLocation(&x, &y, &cx, &cy, child(1));
    m_list.accLocation(&px, &py, &pcx, &pcy, child(2));
    EXPECT_EQ(x + cx, px) << "the item ends where its pin starts";
}

TEST_F(ListBoxTest, CaptionAndSeparatorHeightsInAVariableList)
{
    // In a variable-height list each row has its own height, so the caption and separator can
    // differ from the plain row.
    Make(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, m_list);
    m_list.AddString(L"plain");
    const int nCaption = m_list.AddCaption(L"Caption");
    const int nSeparator = m_list.AddSeparator();
    // A separator is 8 pixels high at 96 DPI and grows with the display scale.
    EXPECT_EQ(m_list.GetItemHeight(nSeparator), CVizoGlobalUtils::ScaleByDPI(8));
    // The caption font: trunc((|h| + 2) x 1.5), same sign.
    LOGFONTW lfBase{}, lfCaption{};
    ::GetObjectW(VIZOGetGlobalData().m_fontRegular.GetSafeHandle(), sizeof(lfBase), &lfBase);
    ::GetObjectW(m_list.CaptionFont()->GetSafeHandle(), sizeof(lfCaption), &lfCaption);
    // Integer division does the truncation: a height of 12 gives 14 * 3 / 2 = 21, and 13 gives 45
    // / 2 = 22.
    const long expected = static_cast<long>((std::abs(lfBase.lfHeight) + 2) * 3 / 2);
    // The sign is kept because a negative lfHeight means character height and a positive one cell
    // height.
    EXPECT_EQ(lfCaption.lfHeight, lfBase.lfHeight < 0 ? -expected : expected);
    EXPECT_GT(m_list.GetItemHeight(nCaption), m_list.GetItemHeight(0));
    EXPECT_TRUE(m_list.IsSeparatorItem(nSeparator));
    EXPECT_FALSE(m_list.IsSeparatorItem(nCaption));
}

TEST_F(ListBoxTest, EmptyListShowsItsPromptAThirdDown)
{
    // The list is 60 pixels high and has no border, so the client area is exactly 300 by 60.
    Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, m_list, CRect(10, 10, 310, 70));
    const CRect client(0, 0, 300, 60);
    // Scans strips one pixel high from the top and returns the first that holds text colour, or -1
    // if none does.
    auto firstInkRow = [&]() {
        for (int y = 0; y < client.bottom; ++y)
            if (CountColor(m_list.GetSafeHwnd(), CRect(0, y, 300, y + 1), VIZOGetGlobalData().m_clrWindowText, 60) > 0)
                return y;
        return -1;
    };
    EXPECT_EQ(firstInkRow(), -1) << "no prompt: background only";
    m_list.m_strPrompt = L"Nothing here";
    // The prompt starts at the smaller of three row heights and a third of the client height, 60 /
    // 3 = 20 here.
    const int top = std::min(3 * m_list.GetItemHeight(0), client.Height() / 3);
    const int y = firstInkRow();
    EXPECT_GE(y, top);
    // Glyphs need not touch the top of their line, so the first ink may lie lower, but by less
    // than one text height.
    EXPECT_LT(y, top + VIZOGetGlobalData().m_nTextHeightHorz);
}

TEST_F(ListBoxTest, TruncatedNavigationNameGetsItsTooltip)
{
    // The list is just 80 pixels wide, so the second name cannot fit.
    Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, m_list, CRect(10, 10, 90, 200));
    m_list.m_bNavigationMode = TRUE;
    m_list.AddString(L"short");
    m_list.AddString(L"a name far too long to fit in this narrow list");
    ::RedrawWindow(m_list.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Asked after a forced paint, once the names have been drawn at this width. A name that fits
    // has no tooltip, which reads as null.
    EXPECT_EQ(m_list.GetItemToolTip(0), nullptr);
    ASSERT_NE(m_list.GetItemToolTip(1), nullptr);
    EXPECT_STREQ(m_list.GetItemToolTip(1), L"a name far too long to fit in this narrow list");
}

TEST_F(ListBoxTest, HostileTextsAndIndexesChangeNothing)
{
    Make(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, m_list);
    std::wstring huge(1 << 20, L'x');
    // Every 97th character becomes a carriage return, line feed, tab, Hebrew letter, combining
    // accent or space. As 97 leaves 1 when divided by 6, successive steps go through all six in
    // turn.
    for (size_t i = 0; i < huge.size(); i += 97)
        huge[i] = L"\r\n\t\x05d0\x0301 "[i % 6];
    m_list.AddString(huge.c_str());
    m_list.AddString(L"");
    // The text is passed as a null-terminated string, so it ends after "before".
    m_list.AddString(L"before\0after");
    m_list.AddCaption(huge.c_str());
    m_list.SetItemDescription(0, huge.c_str());
    m_list.SetItemToolTip(1, huge.c_str(), huge.c_str());
    // Descriptions are turned on so that the paint below has to lay out the huge one as well.
    m_list.m_bDescriptions = TRUE;
    m_list.m_nDescriptionRows = 2;
    ::RedrawWindow(m_list.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ExpectSound();

    const int count = m_list.GetCount();
    // The bad indexes are -1, the first one past the end (4 here) and the largest int.
    for (WPARAM bad : {static_cast<WPARAM>(-1), static_cast<WPARAM>(count), static_cast<WPARAM>(0x7FFFFFFF)}) {
        EXPECT_EQ(m_list.SendMessage(LB_GETITEMDATA, bad), LB_ERR);
        EXPECT_EQ(m_list.SendMessage(LB_SETITEMDATA, bad, 5), LB_ERR);
        EXPECT_EQ(m_list.SendMessage(LB_DELETESTRING, bad), LB_ERR);
        // The result is not compared here: -1 is also the regular way to clear the selection.
        m_list.SendMessage(LB_SETCURSEL, bad);
        m_list.EnableItem(static_cast<int>(bad), FALSE);
        m_list.SetItemIcon(static_cast<int>(bad), ::LoadIconW(nullptr, IDI_APPLICATION));
        EXPECT_FALSE(m_list.IsCaptionItem(static_cast<int>(bad)));
        ExpectSound();
    }
    // An index past the end must fail. -1 would not do for this check, since LB_INSERTSTRING takes
    // it as a request to append.
    EXPECT_EQ(m_list.SendMessage(LB_INSERTSTRING, 0x7FFFFFFF, reinterpret_cast<LPARAM>(L"x")), LB_ERR);
    EXPECT_EQ(m_list.GetCount(), count);
    // Icons set at the bad indexes must leave no entry behind.
    EXPECT_EQ(m_list.GetIconCount(), 0);
}

TEST_F(ListBoxTest, SubclassedDialogListKeepsRecordsAndImages)
{
    // Made by a plain Win32 call, as a dialog makes its controls, so the list object joins a
    // window that already exists and its own Create never runs.
    HWND h = ::CreateWindowExW(0, L"ListBox", nullptr,
                               WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                               10, 10, 200, 150, m_parent.GetSafeHwnd(), reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(m_list.SubclassWindow(h));
    m_list.AddString(L"one");
    m_list.AddString(L"two");
    m_list.SetItemData(1, 42);
    m_list.SetItemDescription(1, L"second");
    EXPECT_EQ(m_list.GetItemData(1), 42u);
    EXPECT_STREQ(m_list.GetItemDescription(1), L"second");

    // An image list taller than the items makes them taller, with the margin.
    CImageList images;
    ASSERT_TRUE(images.Create(24, 24, ILC_COLOR32, 1, 1));
    images.Add(::LoadIconW(nullptr, IDI_APPLICATION));
    EXPECT_FALSE(m_list.SetImageList(nullptr));
    EXPECT_TRUE(m_list.SetImageList(images.GetSafeHandle(), 3));
    // The image is 24 high with a margin of 3 above and below: 24 + 2 * 3 = 30.
    EXPECT_EQ(m_list.GetItemHeight(0), 30);
    m_list.SetItemImage(0, 0);
    EXPECT_EQ(m_list.GetItemImage(0), 0);
    EXPECT_EQ(m_list.GetItemImageSize(0), CSize(24, 24));
    ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ExpectSound();
    // Destroyed here, while the local image list is still alive, so the window does not outlive
    // the images it draws. TearDown then finds no handle and skips its check.
    m_list.DestroyWindow();
}

TEST_F(ListBoxTest, BadgesShowOnlyPositiveCounts)
{
    Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, m_list);
    Fill(3, {0});
    m_list.SetItemBadge(0, 5);
    EXPECT_EQ(m_list.GetItemBadgeCount(0), 0) << "a caption takes no badge";
    // A negative count reads back as 0, the same as no badge.
    m_list.SetItemBadge(1, -3);
    EXPECT_EQ(m_list.GetItemBadgeCount(1), 0);
    CRect r1, r2;
    m_list.GetItemRect(1, r1);
    m_list.GetItemRect(2, r2);
    // Each strip covers 28 pixels at the right end of its row, where the badge is drawn.
    const CRect strip1(r1.right - 30, r1.top, r1.right - 2, r1.bottom), strip2(r2.right - 30, r2.top, r2.right - 2, r2.bottom);
    const COLORREF clr = RGB(200, 30, 30);
    m_list.SetItemBadge(1, 0, clr);
    m_list.SetItemBadge(2, 12, clr);
    // Row 1 was given the same colour with a count of 0, so it shows that the colour alone draws
    // nothing; only the 12 on row 2 may leave ink.
    EXPECT_EQ(CountColor(m_list.GetSafeHwnd(), strip1, clr, 8), 0);
    EXPECT_GT(CountColor(m_list.GetSafeHwnd(), strip2, clr, 8), 20);
}

TEST_F(ListBoxTest, OneFocusRectangleOnTheFirstItemThatIsNotACaption)
{
    Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, m_list);
    Fill(4, {0});
    // Nothing is selected, so the focus rectangle has to find a row by itself: row 0 is a caption,
    // which leaves row 1.
    m_list.SetFocus();
    Pump();
    const COLORREF bk = VIZOGetGlobalData().m_clrWindow;
    // Repaints, then counts the pixels that are not background in the top pixel line of a row, 3
    // pixels in from each side; the upper edge of a focus rectangle runs there.
    auto topRowInk = [&](int i) {
        CRect r;
        m_list.GetItemRect(i, r);
        ::RedrawWindow(m_list.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return CountPixels(m_list.GetSafeHwnd(), CRect(r.left + 3, r.top, r.right - 3, r.top + 1),
                           [&](int red, int g, int b) { return RGB(red, g, b) != bk; });
    };
    EXPECT_EQ(topRowInk(0), 0) << "never on a caption";
    // The bound is far below the row's width, because a dotted focus line leaves gaps.
    EXPECT_GT(topRowInk(1), 10);
    EXPECT_EQ(topRowInk(2), 0);
    EXPECT_EQ(topRowInk(3), 0);
}
