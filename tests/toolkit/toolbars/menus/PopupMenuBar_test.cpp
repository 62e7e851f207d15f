// The bar inside a popup menu: menus imported into items and exported back,
// rarely used commands hidden (their mnemonics still run them), sizes and
// columns, keys with wrap-around, the chosen command, the menu show delay
// read once, and the delayed open and close of sub-menus.
#include "../ToolBarFixture.h"

#include "VizoCmdUsageCount.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoTearOffManager.h"
#include "VizoToolbarMenuButton.h"
#include "VizoToolbarServices.h"

#include "Registry.h"
#include "WinKeys.h"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Item = std::tuple<UINT, std::wstring, UINT>; // id, text, style bits that matter

// Items masks each style with these bits, so other flags the bar may keep on a button do not break
// a comparison.
constexpr UINT kStyleBits = TBBS_VIZO_SEPARATOR | TBBS_VIZO_CHECKED | TBBS_VIZO_DISABLED | TBBS_VIZO_BREAK;

// Flattens a bar into values that can be compared in one step. Separators read as id 0 whatever id
// they hold, and sub-menu items keep the id of -1 that the import gives them.
std::vector<Item> Items(const CVizoPopupMenuBar& bar)
{
    std::vector<Item> items;
    for (int i = 0; i < bar.GetCount(); ++i) {
        const CVizoToolbarButton* p = bar.GetButton(i);
        items.emplace_back(p->IsSeparator() ? 0u : p->m_nID, std::wstring(static_cast<LPCTSTR>(p->m_strText)),
                           p->m_nStyle & kStyleBits);
    }
    return items;
}

// A window that records the commands posted to it.
class CCommandSink : public CWnd {
public:
    BOOL Make()
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"sink", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    }
    std::vector<std::pair<UINT, UINT>> m_commands; // message, id
    std::vector<UINT> m_prompts;

protected:
    // Records and then passes every message on, so the window still behaves normally.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Both kinds of command are kept with their message, so a test can tell an ordinary
        // command from a system command that carries the same id. The id is the low word of
        // wParam.
        if (message == WM_COMMAND || message == WM_SYSCOMMAND)
            m_commands.emplace_back(message, static_cast<UINT>(LOWORD(wParam)));
        if (message == 0x0362)
            m_prompts.push_back(static_cast<UINT>(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class PopupMenuBarTest : public ToolBarTest {
protected:
    void SetUp() override
    {
        ToolBarTest::SetUp();
        PlatformSetManualClock(true);
        // The flag is static and shared by all tool bars. A test may change it, so its value is
        // kept for TearDown.
        m_bSavedRecent = CVizoToolBar::m_bRecentlyUsedMenus;
    }
    // The bar goes before the sink, which is its parent and owner. The recent-menu flag, the basic
    // commands and the usage counts live longer than any one test and are put back here, or later
    // tests would hide commands.
    void TearDown() override
    {
        // Many tests use bars of their own and never create these windows, hence the checks.
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        if (m_sink.GetSafeHwnd() != nullptr)
            m_sink.DestroyWindow();
        // Destroying a menu also destroys the sub-menus attached to it, so the list must hold
        // top-level menus only.
        for (HMENU h : m_menus)
            ::DestroyMenu(h);
        CVizoToolBar::m_bRecentlyUsedMenus = m_bSavedRecent;
        CVizoToolBar::SetBasicCommands(CList<UINT, UINT>());
        CCmdUsageCount::Instance().Clear();
        PlatformSetManualClock(false);
        ToolBarTest::TearDown();
    }

    // "&Open", a separator, "&Recent" (sub-menu "One"), "&Print" (grey),
    // "Check" (checked radio), "&Quit".
    HMENU FileMenu()
    {
        HMENU h = ::CreatePopupMenu();
        HMENU hSub = ::CreatePopupMenu();
        ::AppendMenuW(hSub, MF_STRING, 120, L"One");
        ::AppendMenuW(h, MF_STRING, 100, L"&Open\tCtrl+O");
        ::AppendMenuW(h, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(h, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), L"&Recent");
        ::AppendMenuW(h, MF_STRING | MF_GRAYED, 101, L"&Print");
        ::AppendMenuW(h, MF_STRING | MF_CHECKED | MFT_RADIOCHECK, 102, L"Check");
        ::AppendMenuW(h, MF_STRING, 103, L"&Quit");
        // Only the outer menu is listed: the sub-menu belongs to it since it was appended, and
        // listing both would destroy it twice.
        m_menus.push_back(h);
        return h;
    }

    // The bar as a child of the sink, laid out at its size.
    void MakeBarIn(HMENU hMenu, BOOL bShowAll = TRUE)
    {
        // A failing ASSERT in a helper leaves only the helper, not the test that called it.
        ASSERT_TRUE(m_sink.Make());
        // The bar starts with an empty rectangle because its size is known only once the menu has
        // been imported.
        ASSERT_TRUE(m_bar.CreateEx(&m_sink, VIZO_TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), 1));
        // Chosen commands go to the owner, which is how they reach the recording window.
        m_bar.SetOwner(&m_sink);
        ASSERT_TRUE(m_bar.ImportFromMenu(hMenu, bShowAll));
        // The order matters: the size is measured from the imported items, the window takes that
        // size, and only then are the buttons laid out in it.
        const CSize size = m_bar.GetExtraSize();
        m_bar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        m_bar.LayoutButtons();
    }

    // "Hidden" (210) is rarely used: basic commands exist, it is not one,
    // and the counts have data but none for it.
    void MakeRarelyUsed(UINT uiFrequent)
    {
        CList<UINT, UINT> basic;
        basic.AddTail(100);
        // Command 100 is the only basic one, so every other command depends on its usage count to
        // stay visible.
        CVizoToolBar::SetBasicCommands(basic);
        CVizoToolBar::m_bRecentlyUsedMenus = TRUE;
        // Twenty uses keep uiFrequent visible although it is not a basic command.
        for (int i = 0; i < 20; ++i)
            CCmdUsageCount::Instance().RecordUse(uiFrequent);
    }

    CVizoPopupMenuBar m_bar;
    CCommandSink m_sink;
    std::vector<HMENU> m_menus;
    BOOL m_bSavedRecent = TRUE;
};

TEST_F(PopupMenuBarTest, ImportTakesItemsWithTheirStates)
{
    CVizoPopupMenuBar bar;
    // Importing needs no window: this bar is never created.
    ASSERT_TRUE(bar.ImportFromMenu(FileMenu()));
    // The label keeps its tab and shortcut, and the sub-menu has no command id, so it reads as -1.
    // The separator takes an index of its own, which is why "&Recent" is button 2 and "Check"
    // button 4.
    EXPECT_EQ(Items(bar), (std::vector<Item>{{100, L"&Open\tCtrl+O", 0},
                                             {0, L"", TBBS_VIZO_SEPARATOR},
                                             {static_cast<UINT>(-1), L"&Recent", 0},
                                             {101, L"&Print", TBBS_VIZO_DISABLED},
                                             {102, L"Check", TBBS_VIZO_CHECKED},
                                             {103, L"&Quit", 0}}));
    auto* pCheck = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, bar.GetButton(4));
    ASSERT_NE(pCheck, nullptr);
    // The radio mark is a member of the button and no style bit, so the comparison above cannot
    // see it.
    EXPECT_TRUE(pCheck->m_bIsRadio);
    auto* pRecent = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, bar.GetButton(2));
    ASSERT_NE(pRecent, nullptr);
    EXPECT_EQ(pRecent->GetSubItemCount(), 1);
    EXPECT_TRUE(bar.AreAllCommandsShown());
}

// A menu button's own export marks a tear-off sub-menu with the bar-break
// flag: read back, the item keeps its column and its tear-off id. On a
// command, either break flag still starts a column.
TEST_F(PopupMenuBarTest, TheTearOffMarkOfASubMenuStartsNoColumn)
{
    // The tear-off id is written into the sub-menu's text, and the global manager is what knows
    // which ids are valid. This test installs one that covers 0xE720 to 0xE728.
    CVizoTearOffIdRegistry registry(0xE720, 0xE728);
    IVizoGlobalManager* pSaved = g_pMenuTearOffManager;
    g_pMenuTearOffManager = &registry;
    {
        // As a menu button's export writes it: the id in the text, 0x20 set.
        HMENU hTools = ::CreatePopupMenu();
        ::AppendMenuW(hTools, MF_STRING, 301, L"&Find");
        CString strTools(L"&Tools");
        VIZOEncodeTearOffId(0xE720, strTools);
        HMENU hView = ::CreatePopupMenu();
        m_menus.push_back(hView);
        ::AppendMenuW(hView, MF_STRING, 300, L"&Status");
        ::AppendMenuW(hView, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(hTools), strTools);
        ::AppendMenuW(hView, MF_STRING | MF_MENUBARBREAK, 302, L"Bar break");
        ::AppendMenuW(hView, MF_STRING | MF_MENUBREAK, 303, L"Break");
        CVizoPopupMenuBar bar;
        ASSERT_TRUE(bar.ImportFromMenu(hView));
        ASSERT_EQ(bar.GetCount(), 4);
        auto* pRead = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, bar.GetButton(1));
        ASSERT_NE(pRead, nullptr);
        // The id was read out of the label, which shows that the break flag was taken as the
        // tear-off mark.
        EXPECT_EQ(pRead->GetTearOffID(), 0xE720u);
        EXPECT_EQ(pRead->m_nStyle & TBBS_VIZO_BREAK, 0u) << "the tear-off sub-menu stays in its column";
        // These two are plain commands, where the same MF_MENUBARBREAK, or MF_MENUBREAK, means a
        // new column.
        EXPECT_NE(bar.GetButton(2)->m_nStyle & TBBS_VIZO_BREAK, 0u);
        EXPECT_NE(bar.GetButton(3)->m_nStyle & TBBS_VIZO_BREAK, 0u);
    }
    // The old manager returns only after the inner block has ended, so the imported bar is
    // destroyed while the registry is still installed.
    g_pMenuTearOffManager = pSaved;
}

TEST_F(PopupMenuBarTest, SeparatorsAtTheEndsAndDoubledOnesAreDropped)
{
    struct Case {
        const char* name;
        std::vector<UINT> ids; // 0: separator
        std::vector<UINT> expected;
    } cases[] = {
        {"item, separator, separator, item", {1, 0, 0, 2}, {1, 0, 2}},
        {"leading separator", {0, 1, 2}, {1, 2}},
        {"trailing separator", {1, 2, 0}, {1, 2}},
        {"only separators", {0, 0}, {}},
    };
    for (const Case& c : cases) {
        HMENU h = ::CreatePopupMenu();
        m_menus.push_back(h);
        for (UINT id : c.ids)
            ::AppendMenuW(h, id == 0 ? MF_SEPARATOR : MF_STRING, id, id == 0 ? nullptr : L"x");
        CVizoPopupMenuBar bar;
        // A menu of nothing but separators still imports successfully. It just gives a bar without
        // buttons.
        ASSERT_TRUE(bar.ImportFromMenu(h)) << c.name;
        std::vector<UINT> got;
        for (int i = 0; i < bar.GetCount(); ++i)
            got.push_back(bar.GetButton(i)->IsSeparator() ? 0u : bar.GetButton(i)->m_nID);
        // A separator survives only between two items: {1, 0, 0, 2} keeps one of its two, while
        // {0, 1, 2} and {1, 2, 0} lose theirs.
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(PopupMenuBarTest, ImportRefusesWhatIsNoMenuAndLeavesTheBarEmpty)
{
    CVizoPopupMenuBar bar;
    ASSERT_TRUE(bar.ImportFromMenu(FileMenu()));
    // A refused import is no no-op: the six items from the successful import above are gone
    // afterwards.
    EXPECT_FALSE(bar.ImportFromMenu(nullptr));
    EXPECT_EQ(bar.GetCount(), 0);
    // A handle that was valid once is refused as well, not just a null one.
    HMENU hGone = ::CreatePopupMenu();
    ::DestroyMenu(hGone);
    EXPECT_FALSE(bar.ImportFromMenu(hGone));
}

TEST_F(PopupMenuBarTest, LongLabelsAreCutAndDeepOrLoopingMenusStop)
{
    HMENU h = ::CreatePopupMenu();
    m_menus.push_back(h);
    ::AppendMenuW(h, MF_STRING, 1, std::wstring(3000, L'w').c_str());
    // A sub-menu holding itself.
    HMENU hLoop = ::CreatePopupMenu();
    ::AppendMenuW(hLoop, MF_STRING, 2, L"in");
    ::AppendMenuW(hLoop, MF_POPUP, reinterpret_cast<UINT_PTR>(hLoop), L"self");
    ::AppendMenuW(h, MF_POPUP, reinterpret_cast<UINT_PTR>(hLoop), L"loop");
    CVizoPopupMenuBar bar;
    ASSERT_TRUE(bar.ImportFromMenu(h));
    ASSERT_EQ(bar.GetCount(), 2);
    // The label of 3000 characters is cut to 1024.
    EXPECT_EQ(bar.GetButton(0)->m_strText.GetLength(), 1024);
    // The nesting is cut at a fixed depth.
    int nDepth = 0;
    // Follows the loop downwards. At each level index 0 is "in" and index 1 is "self", the entry
    // that leads one level deeper.
    const CVizoToolbarMenuButton* p = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, bar.GetButton(1));
    while (p != nullptr && p->GetSubItemCount() > 0) {
        ++nDepth;
        // FindIndex gives null when a level has no second command, which ends the walk where the
        // import stopped.
        POSITION pos = p->GetCommands().FindIndex(1);
        p = pos != nullptr ? DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, p->GetCommands().GetAt(pos)) : nullptr;
    }
    // The depth is checked as a range: at most 64 levels, but more than 10, so that ordinary deep
    // menus are not cut short.
    EXPECT_LE(nDepth, 64);
    EXPECT_GT(nDepth, 10);

    // Many items, each a sub-menu that holds itself twice: one budget for
    // the whole import, not a fresh one per item.
    HMENU hTwice = ::CreatePopupMenu();
    ::AppendMenuW(hTwice, MF_POPUP, reinterpret_cast<UINT_PTR>(hTwice), L"a");
    ::AppendMenuW(hTwice, MF_POPUP, reinterpret_cast<UINT_PTR>(hTwice), L"b");
    // A depth limit alone would not stop this menu. Each level doubles the number of entries, so
    // 64 levels would mean some 2 to the power of 64 of them under each of the 60 items.
    HMENU hMany = ::CreatePopupMenu();
    m_menus.push_back(hMany);
    for (int i = 0; i < 60; ++i)
        ::AppendMenuW(hMany, MF_POPUP, reinterpret_cast<UINT_PTR>(hTwice), L"twice");
    CVizoPopupMenuBar many;
    ASSERT_TRUE(many.ImportFromMenu(hMany));
    ASSERT_EQ(many.GetCount(), 60);
    // Counts the buttons below one button, at every depth. It is a std::function because the
    // lambda calls itself by name, which an auto variable does not allow inside its own
    // initializer.
    std::function<int(const CVizoToolbarMenuButton*)> count = [&](const CVizoToolbarMenuButton* b) {
        int n = 0;
        for (POSITION pos = b->GetCommands().GetHeadPosition(); pos != nullptr;)
            if (const auto* c = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, b->GetCommands().GetNext(pos)))
                n += 1 + count(c);
        return n;
    };
    int nAll = 0;
    for (int i = 0; i < many.GetCount(); ++i)
        nAll += count(DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, many.GetButton(i)));
    // 16384 entries for the whole import plus some slack: two entries at each of 64 levels under
    // each of 60 items make 7680, so the bound is 24064.
    EXPECT_LE(nAll, 16384 + 2 * 64 * 60);
}

TEST_F(PopupMenuBarTest, ExportGivesBackTheSameMenu)
{
    HMENU h = FileMenu();
    ::SetMenuDefaultItem(h, 103, FALSE);
    CVizoPopupMenuBar bar;
    ASSERT_TRUE(bar.ImportFromMenu(h));
    bar.GetButton(3)->m_nStyle |= TBBS_VIZO_BREAK; // a sub-menu starting a column
    // Index 2 is "&Recent", the sub-menu, and index 3 is "&Print", a command, so both kinds of
    // item carry a break into the export.
    bar.GetButton(2)->m_nStyle |= TBBS_VIZO_BREAK;
    HMENU hExport = bar.ExportToMenu();
    ASSERT_NE(hExport, nullptr);
    // The exported menu belongs to the caller, so it joins the list that TearDown destroys.
    m_menus.push_back(hExport);
    EXPECT_EQ(::GetMenuDefaultItem(hExport, FALSE, 0), 103u);
    // For a sub-menu GetMenuState puts the item count in the high byte and the flags in the low
    // one. The break flag lies in the low byte, so the count cannot disturb this test.
    EXPECT_NE(::GetMenuState(hExport, 2, MF_BYPOSITION) & MF_MENUBREAK, 0u) << "the sub-menu's column break";
    CVizoPopupMenuBar again;
    ASSERT_TRUE(again.ImportFromMenu(hExport));
    ASSERT_EQ(again.GetCount(), bar.GetCount());
    for (int i = 0; i < bar.GetCount(); ++i) {
        EXPECT_EQ(again.GetButton(i)->m_nID, bar.GetButton(i)->m_nID) << i;
        EXPECT_EQ(again.GetButton(i)->m_strText, bar.GetButton(i)->m_strText) << i;
    }
    // The default item has been through import, export and import again.
    EXPECT_EQ(again.GetDefaultCommand(), 103u);
}

TEST_F(PopupMenuBarTest, RarelyUsedCommandsHideButTheirMnemonicStillRuns)
{
    HMENU h = ::CreatePopupMenu();
    m_menus.push_back(h);
    ::AppendMenuW(h, MF_STRING, 100, L"&Basic");
    ::AppendMenuW(h, MF_STRING, 200, L"&Frequent");
    ::AppendMenuW(h, MF_STRING, 210, L"&Hidden");
    // Must come before the import, because that is when the bar decides which commands to leave
    // out.
    MakeRarelyUsed(200);
    MakeBarIn(h, FALSE);
    EXPECT_EQ(m_bar.GetCount(), 2);
    // The command has no button at all, so the key below cannot find it among the visible ones.
    EXPECT_EQ(m_bar.CommandToIndex(210), -1);
    EXPECT_FALSE(m_bar.AreAllCommandsShown());

    EXPECT_TRUE(m_bar.ProcessKey('H'));
    // Commands are posted, so they reach the sink only when messages are pumped.
    Pump();
    ASSERT_EQ(m_sink.m_commands.size(), 1u);
    EXPECT_EQ(m_sink.m_commands[0], std::make_pair(static_cast<UINT>(WM_COMMAND), 210u));

    // Asked for every command, it shows them all.
    CVizoPopupMenuBar all;
    // The same menu under the same usage counts: only the second argument makes the difference.
    ASSERT_TRUE(all.ImportFromMenu(h, TRUE));
    EXPECT_EQ(all.GetCount(), 3);
    EXPECT_TRUE(all.AreAllCommandsShown());
}

TEST_F(PopupMenuBarTest, MnemonicsChooseItemsAndADisabledOneSendsNothing)
{
    MakeBarIn(FileMenu());
    // The key counts as handled although nothing is sent, so a disabled item still consumes its
    // mnemonic.
    EXPECT_TRUE(m_bar.ProcessKey('P')); // "&Print" is grey
    Pump();
    EXPECT_TRUE(m_sink.m_commands.empty());
    EXPECT_TRUE(m_bar.ProcessKey('Q'));
    Pump();
    ASSERT_EQ(m_sink.m_commands.size(), 1u);
    EXPECT_EQ(m_sink.m_commands[0].second, 103u);
    // The position counts every button, including the separator and the disabled item, so "&Quit"
    // is 5.
    EXPECT_EQ(CVizoPopupMenuBar::GetLastChosenItem(), 5);
    // A key that matches no item is reported as not handled.
    EXPECT_FALSE(m_bar.ProcessKey('Z'));
}

TEST_F(PopupMenuBarTest, ArrowsSkipSeparatorsAndWrapExceptInListMode)
{
    MakeBarIn(FileMenu());
    struct Step {
        UINT nKey;
        int iExpected;
    };
    // The indexes follow FileMenu: 1 is the separator, so Down goes from 0 to 2. Down on the last
    // item, 5, wraps to 0, Up from 0 wraps back to 5, and Tab moves like Down. The disabled item
    // is never passed singly here, so these steps say nothing about it.
    const Step steps[] = {{VK_DOWN, 0}, {VK_DOWN, 2}, {VK_END, 5}, {VK_DOWN, 0}, {VK_UP, 5}, {VK_HOME, 0}, {VK_TAB, 2}};
    for (const Step& s : steps) {
        if (s.nKey == VK_TAB)
            EXPECT_TRUE(m_bar.ProcessKey(VK_TAB));
        else
            EXPECT_TRUE(m_bar.ProcessKey(s.nKey));
        EXPECT_EQ(m_bar.GetHotIndex(), s.iExpected) << s.nKey;
    }
    // As a scrolling list the ends stop the highlight.
    m_bar.m_pListScrollBar = reinterpret_cast<CVizoScrollBar*>(&m_sink);
    // The list mode depends on the scroll bar pointer being set. End and Home still jump as
    // before, and only the step past either end changes.
    m_bar.ProcessKey(VK_END);
    ASSERT_EQ(m_bar.GetHotIndex(), 5);
    m_bar.ProcessKey(VK_DOWN);
    EXPECT_EQ(m_bar.GetHotIndex(), 5);
    m_bar.ProcessKey(VK_HOME);
    m_bar.ProcessKey(VK_UP);
    EXPECT_EQ(m_bar.GetHotIndex(), 0);
    // Reset before the test ends, so that nothing in TearDown takes the sink for a scroll bar.
    m_bar.m_pListScrollBar = nullptr;
}

TEST_F(PopupMenuBarTest, ReturnRunsTheHotCommandAndSystemCommandsGoAsSuch)
{
    HMENU h = ::CreatePopupMenu();
    m_menus.push_back(h);
    ::AppendMenuW(h, MF_STRING, 0xF060, L"&Close");
    ::AppendMenuW(h, MF_STRING, 300, L"&Other");
    MakeBarIn(h);
    // Return acts on the highlighted item, so one must be highlighted first.
    m_bar.ProcessKey(VK_HOME);
    EXPECT_TRUE(m_bar.ProcessKey(VK_RETURN));
    Pump();
    ASSERT_EQ(m_sink.m_commands.size(), 1u);
    // The id alone decides the message: 0xF060 goes out as WM_SYSCOMMAND, while ids such as 103
    // and 210 in the tests above arrive as WM_COMMAND.
    EXPECT_EQ(m_sink.m_commands[0], std::make_pair(static_cast<UINT>(WM_SYSCOMMAND), 0xF060u));
    EXPECT_FALSE(m_sink.m_prompts.empty());
    // Only the last prompt matters: whatever was shown for the highlighted item must have been
    // replaced by the time the command has run.
    EXPECT_EQ(m_sink.m_prompts.back(), 0xE001u) << "the idle prompt";
}

TEST_F(PopupMenuBarTest, SizeMeasuresColumnsSeparatorsAndTheEmptyMenu)
{
    CVizoPopupMenuBar empty;
    // An empty menu still gets a fixed size, so its popup has something to show.
    EXPECT_EQ(empty.GetExtraSize(), CSize(52, 22));

    HMENU h = ::CreatePopupMenu();
    m_menus.push_back(h);
    ::AppendMenuW(h, MF_STRING, 1, L"One");
    ::AppendMenuW(h, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(h, MF_STRING, 2, L"Two");
    CVizoPopupMenuBar single;
    ASSERT_TRUE(single.ImportFromMenu(h));
    const CSize sizeSingle = single.GetExtraSize();
    ASSERT_EQ(single.GetColumns().size(), 1u);
    // The entries are right edges measured from the bar's left side, not widths, so a single
    // column ends at the full width.
    EXPECT_EQ(single.GetColumns()[0], sizeSingle.cx);

    ::AppendMenuW(h, MF_STRING | MF_MENUBREAK, 3, L"Three, a wider item");
    // The menu grew after the first import. The first bar keeps the items it copied, so its size
    // stays valid for comparison.
    CVizoPopupMenuBar twoColumns;
    ASSERT_TRUE(twoColumns.ImportFromMenu(h));
    const CSize sizeTwo = twoColumns.GetExtraSize();
    ASSERT_EQ(twoColumns.GetColumns().size(), 2u);
    // The last column takes in one more pixel than the others. If the menu is 120 wide with one
    // column, that column ends at 119 once a second follows.
    EXPECT_EQ(twoColumns.GetColumns()[0], sizeSingle.cx - 1) << "the first column ends where one column would";
    EXPECT_EQ(twoColumns.GetColumns()[1], sizeTwo.cx);
    EXPECT_EQ(sizeTwo.cy, sizeSingle.cy) << "the second column is shorter";

    // The maximum cuts the measured width down to 60, and the minimum below raises a narrower one
    // to 500.
    twoColumns.m_nMaxWidth = 60;
    EXPECT_EQ(twoColumns.GetExtraSize().cx, 60);
    single.m_nMinWidth = 500;
    EXPECT_EQ(single.GetExtraSize().cx, 500);
}

TEST_F(PopupMenuBarTest, LayoutStacksItemsAndInsetsSeparators)
{
    MakeBarIn(FileMenu());
    const CRect rectOpen = m_bar.GetButton(0)->m_rect;
    const CRect rectSeparator = m_bar.GetButton(1)->m_rect;
    const CRect rectRecent = m_bar.GetButton(2)->m_rect;
    // The first item starts one pixel below the top edge of the bar.
    EXPECT_EQ(rectOpen.top, 1);
    // Items follow one another without a gap. If the first ends at 23, the separator runs from 23
    // to 31 and the next item starts at 31.
    EXPECT_EQ(rectSeparator.top, rectOpen.bottom);
    EXPECT_EQ(rectSeparator.Height(), 8);
    // The separator is narrower than the items on both sides, while the items themselves share one
    // width.
    EXPECT_GT(rectSeparator.left, rectOpen.left);
    EXPECT_LT(rectSeparator.right, rectOpen.right);
    EXPECT_EQ(rectRecent.top, rectSeparator.bottom);
    EXPECT_EQ(rectRecent.Width(), rectOpen.Width());
}

TEST_F(PopupMenuBarTest, ShowDelayIsReadOnceAndKeptInBounds)
{
    // The result lies between 0 and 5000. A number outside that range, negative ones included,
    // ends at 5000, while a missing, empty or non-numeric value gives the default of 500.
    struct Case {
        const wchar_t* value; // null: no value
        int expected;
    } cases[] = {{L"0", 0}, {L"99999", 5000}, {L"-5", 5000}, {L"400", 400}, {nullptr, 500}, {L"", 500}, {L"abc", 500}};
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                &hKey, nullptr),
              ERROR_SUCCESS);
    ASSERT_TRUE(m_sink.Make());
    for (const Case& c : cases) {
        if (c.value == nullptr)
            ::RegDeleteValueW(hKey, L"MenuShowDelay");
        else
            ::RegSetValueExW(hKey, L"MenuShowDelay", 0, REG_SZ, reinterpret_cast<const BYTE*>(c.value),
                             static_cast<DWORD>((wcslen(c.value) + 1) * sizeof(wchar_t)));
        // The delay is shared by all bars and read when the first one is created. Without this
        // reset the value of the first case would answer for all the others.
        CVizoPopupMenuBar::ResetShowDelay();
        CVizoPopupMenuBar bar;
        ASSERT_TRUE(bar.CreateEx(&m_sink, VIZO_TBSTYLE_FLAT, WS_CHILD, CRect(0, 0, 0, 0), 2));
        EXPECT_EQ(CVizoPopupMenuBar::GetShowDelay(), c.expected) << (c.value ? c.value : L"(none)");
        // Read once: a second bar keeps the value.
        ::RegSetValueExW(hKey, L"MenuShowDelay", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"7"), 4);
        CVizoPopupMenuBar second;
        // The registry now says 7, yet creating another bar must not pick that up.
        ASSERT_TRUE(second.CreateEx(&m_sink, VIZO_TBSTYLE_FLAT, WS_CHILD, CRect(0, 0, 0, 0), 3));
        EXPECT_EQ(CVizoPopupMenuBar::GetShowDelay(), c.expected);
        second.DestroyWindow();
        bar.DestroyWindow();
    }
    ::RegSetValueExW(hKey, L"MenuShowDelay", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"400"), 8);
    ::RegCloseKey(hKey);
    // Forgets the value of the last case, so that the next bar created reads the registry again.
    CVizoPopupMenuBar::ResetShowDelay();
}

TEST_F(PopupMenuBarTest, RemovedButtonsAreForgottenByTheSubMenuTimers)
{
    MakeBarIn(FileMenu());
    auto* pRecent = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, m_bar.GetButton(2));
    ASSERT_NE(pRecent, nullptr);
    m_bar.SetDelayedOpen(pRecent, 1);
    EXPECT_EQ(m_bar.GetDelayedOpenButton(), pRecent);
    // Removing the button must clear the pending pointer too, or the timer would later open a
    // button that no longer exists.
    m_bar.RemoveButton(2);
    EXPECT_EQ(m_bar.GetDelayedOpenButton(), nullptr);
    // Removing all buttons at once is a separate path from removing one, so a new delayed open is
    // set up for it.
    m_bar.SetDelayedOpen(DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, m_bar.GetButton(0)), 1);
    m_bar.RemoveAllButtons();
    EXPECT_EQ(m_bar.GetDelayedOpenButton(), nullptr);
    // The timer is gone too: nothing runs on its tick.
    PlatformAdvanceClock(5000);
    // The clock has moved by 5000 ms, the longest show delay the bar accepts, so a timer still
    // running would be due now.
    Pump();
    ExpectValid(m_bar);
}

} // namespace
