// The context menu manager: registering menus, showing them as toolkit
// popups under injected input, the modal tracking loop, and saving the
// user's customisation of a menu.
#include "../controls/gallery/RangeControlsFixture.h"

#include "../controls/WindowPixels.h"

#include "VizoContextMenuManager.h"
#include "VizoDialog.h"
#include "VizoMenuHash.h"
#include "VizoPopupMenu.h"
#include "VizoRegistry.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarServices.h"

#include "Registry.h"
#include "Resources.h"
#include "WinApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr UINT kMyMenu = 320;
constexpr UINT kEditMenu = 321;
constexpr UINT kBrokenMenu = 322;
constexpr UINT kCmdXX = 32775;

// A menu template as the resource compiler writes it: a header of two
// zero words, then items (flags, id unless a popup, UTF-16 text).
class MenuTemplate {
public:
    MenuTemplate() { m_bytes = {0, 0, 0, 0}; }
    MenuTemplate& Popup(const wchar_t* text, bool last = false)
    {
        Word(static_cast<WORD>(0x0010 | (last ? 0x0080 : 0)));
        Text(text);
        return *this;
    }
    MenuTemplate& Item(const wchar_t* text, WORD id, WORD flags = 0, bool last = false)
    {
        Word(static_cast<WORD>(flags | (last ? 0x0080 : 0)));
        Word(id);
        Text(text);
        return *this;
    }
    std::vector<unsigned char> Bytes() const
    {
        std::vector<unsigned char> b = m_bytes;
        b.push_back(0); // the terminator that follows every resource
        return b;
    }

private:
    void Word(WORD w)
    {
        m_bytes.push_back(static_cast<unsigned char>(w));
        m_bytes.push_back(static_cast<unsigned char>(w >> 8));
    }
    void Text(const wchar_t* s)
    {
        for (; *s; ++s)
            Word(static_cast<WORD>(*s));
        Word(0);
    }
    std::vector<unsigned char> m_bytes;
};

void RegisterTestMenus()
{
    // "My menu": File -> xx.
    static const std::vector<unsigned char> myMenu =
        MenuTemplate().Popup(L"File", true).Item(L"xx", static_cast<WORD>(kCmdXX), 0, true).Bytes();
    // Every kind of item: text with a shortcut, separator, checked,
    // disabled, and a submenu.
    static const std::vector<unsigned char> editMenu = MenuTemplate()
                                                            .Popup(L"Edit", true)
                                                            .Item(L"&Cut\tCtrl+X", 100)
                                                            .Item(L"", 0)
                                                            .Item(L"Checked", 101, 0x0008)
                                                            .Item(L"Disabled", 102, 0x0001)
                                                            .Popup(L"More", true)
                                                            .Item(L"Deep", 103, 0, true)
                                                            .Bytes();
    // Cut short inside its first item.
    static const std::vector<unsigned char> broken = {0, 0, 0, 0, 0x10, 0, 'F', 0};
    static const LUMBR_RESOURCE_ENTRY entries[] = {
        {{4, nullptr}, {static_cast<std::uint16_t>(kMyMenu), nullptr}, 0x0409, myMenu.data(), myMenu.size() - 1},
        {{4, nullptr}, {static_cast<std::uint16_t>(kEditMenu), nullptr}, 0x0409, editMenu.data(), editMenu.size() - 1},
        {{4, nullptr}, {static_cast<std::uint16_t>(kBrokenMenu), nullptr}, 0x0409, broken.data(), broken.size()},
    };
    static const LUMBR_RESOURCE_MODULE_DATA module{"context_menu_test", false, entries, std::size(entries)};
    ASSERT_NE(PlatformRegisterResourceModule(&module), nullptr);
}

class ContextMenuTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        RegisterTestMenus();
        char tmpl[] = "/tmp/context-menu-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        PlatformSetRegistryDirectory(std::filesystem::path(m_dir).wstring());
        free(const_cast<LPTSTR>(m_app.m_pszAppName));
        m_app.m_pszAppName = wcsdup(L"Lumbr");
        m_app.SetRegistryKey(L"TestMaker");
        m_pManager = std::make_unique<CVizoContextMenuManager>();
        ASSERT_TRUE(m_pManager->AddMenu(L"My menu", kMyMenu));
        ASSERT_TRUE(m_pManager->AddMenu(L"Edit", kEditMenu));
        ParentHook() = [this](UINT msg, WPARAM wParam, LPARAM, LRESULT&) {
            if (msg == WM_RBUTTONDOWN)
                ++m_nRightClicks;
            if (msg == WM_USER + 1)
                m_pManager->CancelTracking();
            if (msg == WM_USER + 2)
                ::PostQuitMessage(static_cast<int>(wParam));
            return false;
        };
    }
    void TearDown() override
    {
        if (CVizoPopupMenu* p = CVizoPopupMenu::GetSafeActivePopupMenu())
            p->GetTopLevelPopup()->DestroyWindow();
        PlatformPumpMessages();
        m_pManager.reset();
        g_menuHash.CleanUp();
        RangeControlsTest::TearDown();
        PlatformSetRegistryDirectory(L"");
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    HMENU EditPopup() const { return ::GetSubMenu(m_pManager->GetMenuById(kEditMenu), 0); }
    static CVizoPopupMenu* Open() { return CVizoPopupMenu::GetSafeActivePopupMenu(); }
    static CRect WindowRect(CWnd* p)
    {
        CRect r;
        p->GetWindowRect(r);
        return r;
    }
    // The screen centre of a popup's item.
    static CPoint ItemCenter(CVizoPopupMenu* pPopup, int i)
    {
        CVizoPopupMenuBar* pBar = pPopup->GetMenuBar();
        CRect r = pBar->GetButton(i)->m_rect;
        pBar->ClientToScreen(r);
        return r.CenterPoint();
    }
    // Menu commands: WM_COMMAND without a control window.
    std::vector<WPARAM> CommandsToParent() const
    {
        std::vector<WPARAM> out;
        for (const NOTE& n : Notes())
            if (n.msg == WM_COMMAND && n.from == nullptr)
                out.push_back(LOWORD(n.wParam));
        return out;
    }

    std::string m_dir;
    CWinApp m_app;
    std::unique_ptr<CVizoContextMenuManager> m_pManager;
    int m_nRightClicks = 0;
};

// ---------------------------------------------------------------- registering

TEST_F(ContextMenuTest, AddingAnIdTwiceFailsAndKeepsTheFirstMenu)
{
    UINT uiId = 0;
    const HMENU hFirst = m_pManager->GetMenuByName(L"My menu", &uiId);
    ASSERT_NE(hFirst, nullptr);
    EXPECT_EQ(uiId, kMyMenu);
    EXPECT_FALSE(m_pManager->AddMenu(L"My menu", kMyMenu));
    EXPECT_FALSE(m_pManager->AddMenu(L"Other name", kMyMenu));
    EXPECT_EQ(m_pManager->GetMenuByName(L"My menu"), hFirst);
    EXPECT_EQ(m_pManager->GetMenuById(kMyMenu), hFirst);
    EXPECT_EQ(m_pManager->GetMenuByName(L"Other name", &uiId), nullptr);
    EXPECT_EQ(uiId, 0u);
    // The menu still reads as the resource has it.
    const HMENU hFile = ::GetSubMenu(hFirst, 0);
    ASSERT_NE(hFile, nullptr);
    EXPECT_EQ(::GetMenuItemID(hFile, 0), kCmdXX);

    // No such resource, a damaged one: nothing is registered.
    EXPECT_FALSE(m_pManager->AddMenu(L"Missing", 999));
    EXPECT_FALSE(m_pManager->AddMenu(L"Broken", kBrokenMenu));
    CStringList names;
    names.AddTail(L"stale");
    m_pManager->GetMenuNames(names);
    ASSERT_EQ(names.GetCount(), 2);
    EXPECT_EQ(names.GetHead(), CString(L"Edit"));
    EXPECT_EQ(names.GetTail(), CString(L"My menu"));
}

TEST_F(ContextMenuTest, TheManagerIsTheProcessWideOne)
{
    EXPECT_EQ(g_pContextMenuManager, m_pManager.get());
    EXPECT_EQ(CVizoContextMenuManager::GetInstance(), m_pManager.get());
    m_pManager.reset();
    EXPECT_EQ(g_pContextMenuManager, nullptr);
    EXPECT_EQ(CVizoContextMenuManager::GetInstance(), nullptr);
}

// ---------------------------------------------------------------- showing

TEST_F(ContextMenuTest, ShownFromTheKeyboardItOpensInsideTheClientAreaWithoutTakingTheFocus)
{
    const HWND hEdit = Make(L"EDIT", L"", WS_BORDER, 10, 10, 100, 20);
    ::SetFocus(hEdit);
    const HWND hActive = ::GetActiveWindow();
    EXPECT_FALSE(m_pManager->ShowPopupMenuById(999, 10, 10, Parent()));
    EXPECT_EQ(Open(), nullptr);

    ASSERT_TRUE(m_pManager->ShowPopupMenuById(kMyMenu, -1, -1, Parent()));
    PlatformPumpMessages();
    CVizoPopupMenu* pPopup = Open();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(g_pOpenPopupMenu, pPopup);
    POINT origin{0, 0};
    ::ClientToScreen(m_parent, &origin);
    EXPECT_EQ(WindowRect(pPopup).TopLeft(), CPoint(origin.x + 5, origin.y + 5));
    EXPECT_EQ(::GetFocus(), hEdit);
    EXPECT_EQ(::GetActiveWindow(), hActive);
    EXPECT_TRUE(pPopup->IsWindowVisible());

    // "File" shows its one item, which sends its command to the owner.
    CVizoPopupMenuBar* pBar = pPopup->GetMenuBar();
    ASSERT_EQ(pBar->GetCount(), 1);
    EXPECT_EQ(pBar->GetButton(0)->m_strText, CString(L"xx"));
    const CPoint pt = ItemCenter(pPopup, 0);
    PlatformTestClick(pt.x, pt.y);
    PlatformPumpMessages();
    EXPECT_EQ(CommandsToParent(), std::vector<WPARAM>{kCmdXX});
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(g_pOpenPopupMenu, nullptr);
    EXPECT_EQ(::GetFocus(), hEdit);
    // The registered menu was not destroyed with the popup.
    EXPECT_TRUE(::IsMenu(m_pManager->GetMenuById(kMyMenu)));
}

TEST_F(ContextMenuTest, ThePopupStaysInsideTheWorkArea)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi));
    const CRect work(mi.rcWork);
    struct Case {
        int x, y;
        BOOL bRightAlign;
    } cases[] = {{work.right - 3, work.bottom - 3, FALSE}, {work.left + 2, work.top + 2, TRUE}, {-50, -50, FALSE}};
    for (const Case& c : cases) {
        ASSERT_NE(m_pManager->ShowPopupMenu(EditPopup(), c.x, c.y, Parent(), FALSE, TRUE, c.bRightAlign), nullptr);
        // The menu itself; its drawn shadow may fall beyond the work area.
        CRect r = WindowRect(Open());
        r.right -= Open()->m_nShadowDepth;
        r.bottom -= Open()->m_nShadowDepth;
        EXPECT_GE(r.left, work.left) << c.x;
        EXPECT_GE(r.top, work.top) << c.y;
        EXPECT_LE(r.right, work.right) << c.x;
        EXPECT_LE(r.bottom, work.bottom) << c.y;
        EXPECT_GT(r.Height(), 40);
    }
    // A right-aligned popup's last column is at the point.
    ASSERT_NE(m_pManager->ShowPopupMenu(EditPopup(), 600, 300, Parent(), FALSE, TRUE, TRUE), nullptr);
    EXPECT_EQ(WindowRect(Open()).right - Open()->m_nShadowDepth - 1, 600);
}

TEST_F(ContextMenuTest, ItemsShowTheirStateAndSubmenusCascade)
{
    ASSERT_NE(m_pManager->ShowPopupMenu(EditPopup(), 200, 200, Parent()), nullptr);
    CVizoPopupMenu* pTop = Open();
    CVizoPopupMenuBar* pBar = pTop->GetMenuBar();
    ASSERT_EQ(pBar->GetCount(), 5);
    EXPECT_TRUE(CVizoPopupMenuBar::IsSeparator(pBar->GetButton(1)));
    EXPECT_NE(pBar->GetButton(2)->m_nStyle & TBBS_VIZO_CHECKED, 0u);
    EXPECT_FALSE(CVizoPopupMenuBar::IsItemEnabled(pBar->GetButton(3)));
    EXPECT_TRUE(CVizoPopupMenuBar::IsItemEnabled(pBar->GetButton(4)));
    // The separator is a thin strip, the items full rows.
    EXPECT_LT(pBar->GetButton(1)->m_rect.Height(), pBar->GetButton(0)->m_rect.Height());

    // Ink: the enabled text is dark, the disabled one grey, the check mark drawn.
    pTop->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const auto inkIn = [&](int i, bool bLeftStrip, auto pred) {
        CRect r = pBar->GetButton(i)->m_rect;
        if (bLeftStrip)
            r.right = r.left + pBar->GetMenuImageSize().cx + 8;
        pBar->ClientToScreen(r);
        r.OffsetRect(-WindowRect(pBar).left, -WindowRect(pBar).top);
        return CountPixels(pBar->GetSafeHwnd(), r, pred);
    };
    const auto black = [](int red, int g, int b) { return red < 60 && g < 60 && b < 60; };
    // COLOR_GRAYTEXT, with room for the edges' blending.
    const auto grey = [](int red, int g, int b) {
        return red > 100 && red < 160 && std::abs(red - g) < 12 && std::abs(g - b) < 12;
    };
    EXPECT_GT(inkIn(0, false, black), 10);
    EXPECT_EQ(inkIn(3, false, black), 0);
    EXPECT_GT(inkIn(3, false, grey), 10);
    EXPECT_GT(inkIn(2, true, black), 5);
    EXPECT_EQ(inkIn(0, true, black), 0);

    // A click on the disabled item does nothing.
    CPoint pt = ItemCenter(pTop, 3);
    PlatformTestClick(pt.x, pt.y);
    PlatformPumpMessages();
    EXPECT_EQ(Open(), pTop);
    EXPECT_TRUE(CommandsToParent().empty());

    // Hovering "More" opens its submenu beside it after the menu show
    // delay; its item's command goes to the owner and the whole chain
    // closes.
    // The fixture's clock is manual: the delay passes in steps.
    const auto pumpUntil = [](auto done) {
        for (int i = 0; i < 150 && !done(); ++i) {
            PlatformAdvanceClock(10);
            PlatformPumpMessages();
        }
    };
    pt = ItemCenter(pTop, 4);
    PlatformTestMouseMove(pt.x - 1, pt.y);
    PlatformTestMouseMove(pt.x, pt.y);
    pumpUntil([&] { return Open() != pTop; });
    CVizoPopupMenu* pSub = Open();
    ASSERT_NE(pSub, pTop);
    ASSERT_NE(pSub, nullptr);
    EXPECT_EQ(pSub->GetParentPopupMenu(), pTop);
    EXPECT_EQ(pTop->m_pChildPopup, pSub);
    EXPECT_GE(WindowRect(pSub).left, WindowRect(pTop).right - pTop->m_nShadowDepth - pTop->GetBorderSize() - 1);
    ASSERT_EQ(pSub->GetMenuBar()->GetCount(), 1);
    // Back on another item: the submenu closes.
    pt = ItemCenter(pTop, 0);
    PlatformTestMouseMove(pt.x, pt.y);
    pumpUntil([&] { return Open() == pTop; });
    EXPECT_EQ(Open(), pTop);
    EXPECT_EQ(pTop->m_pChildPopup, nullptr);

    pt = ItemCenter(pTop, 4);
    PlatformTestMouseMove(pt.x - 1, pt.y);
    PlatformTestMouseMove(pt.x, pt.y);
    pumpUntil([&] { return Open() != pTop; });
    pSub = Open();
    ASSERT_NE(pSub, pTop);
    // A sub-menu ignores the first move it sees after opening.
    pt = ItemCenter(pSub, 0);
    PlatformTestMouseMove(pt.x - 1, pt.y);
    PlatformTestMouseMove(pt.x, pt.y);
    PlatformTestClick(pt.x, pt.y);
    PlatformPumpMessages();
    EXPECT_EQ(CommandsToParent(), std::vector<WPARAM>{103});
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(g_pOpenPopupMenu, nullptr);
}

TEST_F(ContextMenuTest, PointsAreClassifiedByArea)
{
    ASSERT_NE(m_pManager->ShowPopupMenu(EditPopup(), 300, 300, Parent()), nullptr);
    CVizoPopupMenu* pPopup = Open();
    const CRect r = WindowRect(pPopup);
    EXPECT_EQ(pPopup->CheckArea(r.CenterPoint()), CVizoPopupMenu::MENU);
    // The last pixel before the drawn shadow's strips.
    const int d = pPopup->m_nShadowDepth;
    EXPECT_EQ(pPopup->CheckArea(CPoint(r.right - 1 - d, r.bottom - 1 - d)), CVizoPopupMenu::MENU);
    pPopup->m_nShadowDepth = 4;
    pPopup->m_nLogoWidth = 10;
    pPopup->m_nTearOffHeight = 6;
    struct Case {
        CPoint pt;
        int area;
    } cases[] = {
        {r.CenterPoint(), 0},
        {CPoint(r.right - 2, r.CenterPoint().y), 1},
        {CPoint(r.CenterPoint().x, r.bottom - 2), 2},
        {CPoint(r.left + 3, r.CenterPoint().y), 3},
        {CPoint(r.right, r.CenterPoint().y), 4},
        {CPoint(r.left - 1, r.top), 4},
        {CPoint(r.CenterPoint().x, r.top + 2), 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(pPopup->CheckArea(c.pt)), c.area) << c.pt.x << "," << c.pt.y;
}

TEST_F(ContextMenuTest, ToolkitDialogsGetPopupsOnlyForTheirOwnMessages)
{
    CVizoDialog dlg;
    // Only the kind test matters here: no window is needed.
    EXPECT_EQ(m_pManager->ShowPopupMenu(EditPopup(), 10, 10, &dlg), nullptr);
    EXPECT_EQ(Open(), nullptr);
}

// ---------------------------------------------------------------- tracking

TEST_F(ContextMenuTest, TrackingReturnsTheChosenCommandAndSendsNothing)
{
    // A click on the first item, queued before the menu opens.
    const CPoint at(200, 200);
    PlatformTestMouseMove(at.x + 10, at.y + 8);
    PlatformTestClick(at.x + 10, at.y + 8);
    EXPECT_EQ(m_pManager->TrackPopupMenu(EditPopup(), at.x, at.y, Parent()), 100u);
    EXPECT_FALSE(m_pManager->IsTracking());
    EXPECT_EQ(Open(), nullptr);
    PlatformPumpMessages();
    EXPECT_TRUE(CommandsToParent().empty());
    EXPECT_TRUE(::IsMenu(EditPopup()));

    // The keyboard reaches the menu though it never has the focus: Down
    // skips the separator, Right opens the submenu.
    for (UINT vk : {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN})
        PlatformTestTypeKey(vk);
    EXPECT_EQ(m_pManager->TrackPopupMenu(EditPopup(), at.x, at.y, Parent()), 103u);
    for (UINT vk : {VK_DOWN, VK_DOWN, VK_RETURN})
        PlatformTestTypeKey(vk);
    EXPECT_EQ(m_pManager->TrackPopupMenu(EditPopup(), at.x, at.y, Parent()), 101u);
    PlatformPumpMessages();
    EXPECT_TRUE(CommandsToParent().empty());
}

TEST_F(ContextMenuTest, ARightClickOutsideEndsTrackingAndReachesTheWindowUnderIt)
{
    const POINT outside = ToScreen(m_parent, 350, 250);
    PlatformTestMouseButton(BackendButton::Right, true, outside.x, outside.y);
    PlatformTestMouseButton(BackendButton::Right, false, outside.x, outside.y);
    EXPECT_EQ(m_pManager->TrackPopupMenu(EditPopup(), 150, 150, Parent()), 0u);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(m_nRightClicks, 0); // not yet: it acts after the menu
    PlatformPumpMessages();
    EXPECT_EQ(m_nRightClicks, 1);

    // With right clicks passed, the click reaches its window and tracking
    // goes on until a left click outside closes the menu.
    m_pManager->m_bPassRightClick = TRUE;
    m_nRightClicks = 0;
    PlatformTestMouseButton(BackendButton::Right, true, outside.x, outside.y);
    PlatformTestMouseButton(BackendButton::Right, false, outside.x, outside.y);
    PlatformTestClick(outside.x, outside.y);
    EXPECT_EQ(m_pManager->TrackPopupMenu(EditPopup(), 150, 150, Parent()), 0u);
    EXPECT_EQ(m_nRightClicks, 1);
}

TEST_F(ContextMenuTest, QuitWhileTrackingReturnsZeroAndTheApplicationStillQuits)
{
    // The quit arrives from a handler while the loop runs.
    ::PostMessageW(m_parent, WM_USER + 2, 7, 0);
    EXPECT_EQ(m_pManager->TrackPopupMenu(EditPopup(), 150, 150, Parent()), 0u);
    EXPECT_EQ(Open(), nullptr);
    MSG msg{};
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(ContextMenuTest, CancelAndALostOwnerEndTracking)
{
    ::PostMessageW(m_parent, WM_USER + 1, 0, 0);
    EXPECT_EQ(m_pManager->TrackPopupMenu(EditPopup(), 150, 150, Parent()), 0u);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_FALSE(m_pManager->IsTracking());

    // The owner goes away while its menu is tracked.
    m_pManager->m_bWatchOwner = TRUE;
    const HWND hOwner = Make(L"EDIT", L"", 0, 10, 10, 50, 20);
    ParentHook() = [hOwner](UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (msg == WM_USER + 3)
            ::DestroyWindow(hOwner);
        return false;
    };
    ::PostMessageW(m_parent, WM_USER + 3, 0, 0);
    EXPECT_EQ(m_pManager->TrackPopupMenu(EditPopup(), 150, 150, CWnd::FromHandle(hOwner)), 0u);
    EXPECT_EQ(Open(), nullptr);
}

// ---------------------------------------------------------------- state

TEST_F(ContextMenuTest, CustomisedContentsAreSavedAndComeBack)
{
    // Nothing customised: nothing is written.
    EXPECT_TRUE(m_pManager->SaveState(nullptr));
    CVizoRegistry reg(FALSE, TRUE);
    const CString strKey = L"SOFTWARE\\TestMaker\\Lumbr\\ZUZContextMenuManager\\ZUZPopupMenuBar-321";
    EXPECT_FALSE(reg.Open(strKey));

    // The user dropped "Cut" from the Edit menu.
    {
        CVizoPopupMenuBar bar;
        ASSERT_TRUE(bar.ImportFromMenu(EditPopup()));
        std::vector<CVizoToolbarButton*> rest;
        for (int i = 1; i < bar.GetCount(); ++i)
            rest.push_back(bar.GetButton(i)->CreateCopy());
        bar.RemoveAllButtons();
        for (CVizoToolbarButton* p : rest)
            bar.InsertButton(p);
        ASSERT_TRUE(g_menuHash.SaveMenuBar(EditPopup(), &bar));
    }
    EXPECT_TRUE(m_pManager->SaveState(nullptr));
    ASSERT_TRUE(reg.Open(strKey));

    // A fresh start reads it back: the menu shows the saved items.
    ASSERT_TRUE(m_pManager->ResetState());
    EXPECT_FALSE(g_menuHash.RemoveMenuBar(EditPopup()));
    ASSERT_TRUE(m_pManager->LoadState(nullptr));
    ASSERT_NE(m_pManager->ShowPopupMenu(EditPopup(), 200, 200, Parent()), nullptr);
    CVizoPopupMenuBar* pBar = Open()->GetMenuBar();
    ASSERT_EQ(pBar->GetCount(), 4);
    EXPECT_TRUE(CVizoPopupMenuBar::IsSeparator(pBar->GetButton(0)));
    EXPECT_EQ(pBar->GetButton(1)->m_strText, CString(L"Checked"));
    // A stored copy keeps the items, not their states: those come from the
    // command update when the popup opens.
    EXPECT_EQ(pBar->GetButton(1)->m_nID, 101u);
    Open()->DestroyWindow();

    // Damaged state (lists of different lengths) is ignored whole.
    m_pManager->ResetState();
    CVizoRegistry writer(FALSE, FALSE);
    ASSERT_TRUE(writer.CreateKey(strKey));
    CStringArray texts;
    texts.Add(L"only one");
    ASSERT_TRUE(writer.Write(L"Texts", texts));
    EXPECT_TRUE(m_pManager->LoadState(nullptr));
    EXPECT_FALSE(g_menuHash.RemoveMenuBar(EditPopup()));
    ASSERT_NE(m_pManager->ShowPopupMenu(EditPopup(), 200, 200, Parent()), nullptr);
    EXPECT_EQ(Open()->GetMenuBar()->GetCount(), 5);
}

TEST_F(ContextMenuTest, ResourceItemsAreKeptPerMenu)
{
    CVizoPopupMenuBar bar;
    ASSERT_TRUE(bar.SetOrigButtonsFromResource(kEditMenu));
    ASSERT_EQ(bar.GetOrigButtons().size(), 5u);
    m_pManager->SaveMenuButtons(kEditMenu, &bar);

    CVizoPopupMenuBar other;
    m_pManager->RestoreMenuButtons(kEditMenu, &other);
    ASSERT_EQ(other.GetOrigButtons().size(), 5u);
    EXPECT_EQ(other.GetOrigButtons()[0]->m_nID, 100u);
    EXPECT_EQ(other.GetOrigButtons()[0]->m_strText, CString(L"&Cut\tCtrl+X"));
    EXPECT_NE(other.GetOrigButtons()[0], bar.GetOrigButtons()[0]); // copies
    EXPECT_TRUE(other.GetOrigButtons()[4]->IsKindOf(RUNTIME_CLASS(CVizoToolbarMenuButton)));

    // A bar without resource items drops the kept list.
    CVizoPopupMenuBar empty;
    m_pManager->SaveMenuButtons(kEditMenu, &empty);
    CVizoPopupMenuBar last;
    m_pManager->RestoreMenuButtons(kEditMenu, &last);
    EXPECT_TRUE(last.GetOrigButtons().empty());
}

} // namespace
