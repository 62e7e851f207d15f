// Reference renders of open menus as the screen shows them (the frame under
// them, their drawn shadows): a menu-bar popup with a sub-menu open, a
// personalised menu before and after it shows every command, and a
// toolbar's chevron menu with its "Add or Remove Buttons" lists open.
// Default look, XP look and XP at 144 DPI. LUMBR_REBASELINE=1
// (rebaseline-menus.sh) rewrites the references on purpose.
#include "MenuBarFixture.h"

#include "VizoCmdUsageCount.h"
#include "VizoCustomizeButton.h"
#include "VizoCustomizeMenuButton.h"
#include "VizoDrawManager.h"
#include "VizoPopupMenuBar.h"
#include "VizoShowAllButton.h"
#include "VizoVisualManager2007.h"
#include "VizoVisualManagerXP.h"
#include "VizoVisualManagerVS2008.h"
#include "VizoCommandManager.h"

#include "../../../support/PngFiles.h"

#include <algorithm>
#include <string>

namespace {

struct MENU_RENDER_LOOK {
    const char* pszName;
    BOOL bXP;
    UINT nDpi;
};

constexpr UINT kRenderNew = 100, kRenderOpen = 101, kRenderPrint = 102, kRenderExit = 103, kRenderSave = 104;
constexpr UINT kRenderRecent1 = 110, kRenderRecent2 = 111;

// A frame whose commands are all enabled (no handlers needed).
void MenuRenderEnableAll(CFrameWnd* pFrame)
{
    pFrame->m_bAutoMenuEnable = FALSE;
}

// n images of 16 x 16: a coloured square with a dark frame each.
HBITMAP MenuRenderImages(int nImages)
{
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(16 * nImages, 16), &pBits);
    auto* px = static_cast<std::uint32_t*>(pBits);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16 * nImages; ++x) {
            const int i = x / 16, cx = x % 16;
            std::uint32_t clr = 0;
            if (cx >= 2 && cx <= 13 && y >= 2 && y <= 13) {
                const bool bFrame = cx == 2 || cx == 13 || y == 2 || y == 13;
                clr = bFrame ? 0xFF303030u
                             : 0xFF000000u | static_cast<std::uint32_t>((i * 67 + 120) & 0xFF) << 16 |
                                   static_cast<std::uint32_t>((90 + i * 45) & 0xFF) << 8 |
                                   static_cast<std::uint32_t>((i * 29 + 60) & 0xFF);
            }
            px[y * 16 * nImages + x] = clr;
        }
    return hbmp;
}

class MenuRenderTest : public VizoMenuBarTest, public ::testing::WithParamInterface<MENU_RENDER_LOOK> {
protected:
    void SetUp() override
    {
        VizoMenuBarTest::SetUp();
        if (GetParam().nDpi != ::GetDpiForSystem())
            SetDpi(GetParam().nDpi);
        CVizoVisualManager::DestroyActive(FALSE);
        if (GetParam().bXP)
            CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
        m_nSavedAnimation = CVizoPopupMenu::GetAnimationType(TRUE);
        CVizoPopupMenu::SetAnimationType(CVizoPopupMenu::PopupAnimationNone);
        m_bSavedRecent = CVizoToolBar::m_bRecentlyUsedMenus;
        CVizoToolBar::m_bRecentlyUsedMenus = FALSE;
        CVizoToolBar::CleanUpImages();
    }
    void TearDown() override
    {
        for (int guard = 0; guard < 8 && CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr; ++guard) {
            CVizoPopupMenu::GetSafeActivePopupMenu()->GetTopLevelPopup()->SendMessage(WM_CLOSE);
            Pump();
        }
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        CVizoCustomizeMenuButton::SetCustomisedToolbar(nullptr);
        DestroyFrames();
        CVizoPopupMenu::SetAnimationType(m_nSavedAnimation);
        // Asking a menu-bar menu for every command holds for later menus.
        CVizoPopupMenu::s_bShowAllItemsNow = FALSE;
        CVizoToolBar::m_bRecentlyUsedMenus = m_bSavedRecent;
        CVizoToolBar::SetBasicCommands(CList<UINT, UINT>());
        CCmdUsageCount::Instance().Clear();
        CVizoToolBar::CleanUpImages();
        if (::GetDpiForSystem() != 96)
            SetDpi(96);
        VizoMenuBarTest::TearDown();
    }
    static void SetDpi(UINT nDpi)
    {
        PlatformGetHeadlessBackend()->SetDpi(nDpi);
        CVizoVisualManager::DestroyActive(FALSE);
        VIZOToolkitShutDown();
        VIZOToolkitStartUp();
        VIZORegisterFrameServices();
        VIZORegisterDockingServices();
    }
    std::string Name(const char* pszCase) const { return std::string(pszCase) + "_" + GetParam().pszName; }

    // File: New, Open, separator, Recent Files (two files), Print (grey),
    // Save, separator, Exit; then Edit and Help.
    static std::vector<MenuBarTestItem> RenderMenu()
    {
        return {{L"&File",
                 0,
                 {{L"&New\tCtrl+N", kRenderNew},
                  {L"&Open...\tCtrl+O", kRenderOpen},
                  {L"", 0},
                  {L"Recent &Files", 0, {{L"&1 report.txt", kRenderRecent1}, {L"&2 notes.txt", kRenderRecent2}}},
                  {L"&Print...", kRenderPrint, {}, MF_GRAYED},
                  {L"&Save", kRenderSave},
                  {L"", 0},
                  {L"E&xit", kRenderExit}}},
                {L"&Edit", 0, {{L"&Copy", 200}}},
                {L"&Help", 300}};
    }

    // The frame's menu bar with its first title dropped down by keys.
    CVizoPopupMenu* OpenFileMenu(CMenuBarTestFrame*& pFrame)
    {
        pFrame = MakeFrame(MenuBarTestBuild(RenderMenu(), FALSE));
        if (pFrame == nullptr)
            return nullptr;
        MenuRenderEnableAll(pFrame);
        CVizoMenuBar* pBar = BarOf(pFrame);
        pBar->SetFocus();
        Pump();
        Key(VK_DOWN);
        CVizoToolbarMenuButton* pOpen = pBar->GetDroppedDownMenu();
        return pOpen != nullptr ? pOpen->GetPopupMenu() : nullptr;
    }

    static CVizoPopupMenu* OpenSubOf(CVizoPopupMenu* pPopup)
    {
        CVizoToolbarMenuButton* pOpen = pPopup->GetMenuBar()->GetDroppedDownMenu();
        return pOpen != nullptr ? pOpen->GetPopupMenu() : nullptr;
    }

    // The screen inside the rectangle against golden/<name>.png.
    static void CompareScreen(const CRect& rect, const std::string& name)
    {
        Pump();
        CBackBuffer screen;
        ASSERT_TRUE(PlatformCaptureScreen(screen));
        CRect r = rect;
        r.IntersectRect(r, CRect(0, 0, screen.Width(), screen.Height()));
        ASSERT_FALSE(r.IsRectEmpty()) << name;
        std::vector<std::uint32_t> pixels;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                pixels.push_back(screen.Row(y)[x] | 0xFF000000u);
        const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
        const char* rebase = std::getenv("LUMBR_REBASELINE");
        if (rebase != nullptr && std::string(rebase) == "1") {
            ASSERT_TRUE(WriteBgraPng(golden, r.Width(), r.Height(), pixels));
            return;
        }
        ExpectMatchesReference(golden, r.Width(), r.Height(), pixels, 12, name + "_actual.png",
                               " (tests/toolkit/toolbars/menus/rebaseline-menus.sh rewrites the references on purpose)");
    }
    // The popups' windows with their shadows and a margin of the frame.
    static CRect AroundPopups(std::initializer_list<CWnd*> windows)
    {
        CRect rect;
        rect.SetRectEmpty();
        for (CWnd* pWnd : windows) {
            CRect r;
            pWnd->GetWindowRect(&r);
            rect.UnionRect(rect, r);
        }
        rect.InflateRect(6, 6, 12, 12);
        return rect;
    }

    CVizoToolBar m_bar;
    int m_nSavedAnimation = 0;
    BOOL m_bSavedRecent = TRUE;
};

TEST_P(MenuRenderTest, MenuBarPopupsWithASubMenuMatchTheirReferences)
{
    CMenuBarTestFrame* pFrame = nullptr;
    CVizoPopupMenu* pPopup = OpenFileMenu(pFrame);
    ASSERT_NE(pPopup, nullptr);
    // Down to "Recent Files", Right opens it.
    CVizoPopupMenuBar* pItems = pPopup->GetMenuBar();
    for (int i = 0; i < 8 && pItems->GetHighlighted() != 3; ++i)
        pPopup->SendMessage(WM_KEYDOWN, VK_DOWN);
    ASSERT_EQ(pItems->GetHighlighted(), 3);
    pPopup->SendMessage(WM_KEYDOWN, VK_RIGHT);
    Pump();
    CVizoPopupMenu* pSub = OpenSubOf(pPopup);
    ASSERT_NE(pSub, nullptr);
    ASSERT_EQ(pSub->GetParentPopupMenu(), pPopup);
    ASSERT_EQ(pSub->GetMenuBar()->GetCount(), 2);
    CVizoMenuBar* pBar = BarOf(pFrame);
    CRect rect = AroundPopups({pPopup, pSub});
    CRect rectTitle = pBar->GetButton(0)->GetRect();
    pBar->ClientToScreen(&rectTitle);
    rect.top = rectTitle.top - 4;
    rect.left = std::min(rect.left, rectTitle.left - 4);
    CompareScreen(rect, Name("menubar_popup_submenu"));
}

// Basic commands New and Open and the often used Exit show; Print and Save
// hide behind the show-all item until it is chosen, then show in the
// rarely-used look.
TEST_P(MenuRenderTest, PersonalisedMenusMatchTheirReferences)
{
    CList<UINT, UINT> basic;
    basic.AddTail(kRenderNew);
    basic.AddTail(kRenderOpen);
    CVizoToolBar::SetBasicCommands(basic);
    CVizoToolBar::m_bRecentlyUsedMenus = TRUE;
    for (int i = 0; i < 20; ++i)
        CCmdUsageCount::Instance().RecordUse(kRenderExit);
    ASSERT_TRUE(CCmdUsageCount::Instance().HasMinimumUses());

    CMenuBarTestFrame* pFrame = nullptr;
    CVizoPopupMenu* pPopup = OpenFileMenu(pFrame);
    ASSERT_NE(pPopup, nullptr);
    CVizoPopupMenuBar* pItems = pPopup->GetMenuBar();
    ASSERT_FALSE(pItems->AreAllCommandsShown());
    for (int i = 0; i < pItems->GetCount(); ++i) {
        EXPECT_NE(pItems->GetButton(i)->m_nID, kRenderPrint);
        EXPECT_NE(pItems->GetButton(i)->m_nID, kRenderSave);
    }
    CompareScreen(AroundPopups({pPopup}), Name("popup_personalised"));

    ASSERT_TRUE(pPopup->ShowAllCommands());
    Pump();
    ASSERT_TRUE(pItems->AreAllCommandsShown());
    CompareScreen(AroundPopups({pPopup}), Name("popup_personalised_all"));
}

// A look that notes the state it is asked to draw the show-all item in.
class CShowAllStateLook : public CVizoVisualManager {
    DECLARE_DYNCREATE(CShowAllStateLook)
public:
    int OnDrawShowAllMenuItem(CDC* pDC, CRect rect, int state) override
    {
        s_states.push_back(state);
        return CVizoVisualManager::OnDrawShowAllMenuItem(pDC, rect, state);
    }
    static inline std::vector<int> s_states;
};
IMPLEMENT_DYNCREATE(CShowAllStateLook, CVizoVisualManager)

// Under the pointer the show-all item is drawn highlighted (state 2): the
// look may pick its highlighted picture.
TEST_P(MenuRenderTest, TheShowAllItemIsDrawnHighlightedUnderThePointer)
{
    if (std::string(GetParam().pszName) != "default")
        GTEST_SKIP() << "the look is switched here";
    CVizoVisualManager::DestroyActive(FALSE);
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CShowAllStateLook));
    CList<UINT, UINT> basic;
    basic.AddTail(kRenderNew);
    CVizoToolBar::SetBasicCommands(basic);
    CVizoToolBar::m_bRecentlyUsedMenus = TRUE;
    for (int i = 0; i < 20; ++i)
        CCmdUsageCount::Instance().RecordUse(kRenderExit);
    CVizoShowAllButton::s_bShowAllMenusAfterDelay = FALSE;
    CMenuBarTestFrame* pFrame = nullptr;
    CVizoPopupMenu* pPopup = OpenFileMenu(pFrame);
    ASSERT_NE(pPopup, nullptr);
    CVizoPopupMenuBar* pItems = pPopup->GetMenuBar();
    CVizoToolbarButton* pShowAll = pItems->GetButton(pItems->GetCount() - 1);
    ASSERT_TRUE(pShowAll->IsKindOf(RUNTIME_CLASS(CVizoShowAllButton)));
    Pump();
    ASSERT_FALSE(CShowAllStateLook::s_states.empty());
    EXPECT_EQ(CShowAllStateLook::s_states.back(), 0);
    CRect rect = pShowAll->GetRect();
    pItems->ClientToScreen(&rect);
    // (A popup opened by the keys lets the first move go.)
    PlatformTestMouseMove(rect.CenterPoint().x - 1, rect.CenterPoint().y);
    Pump();
    PlatformTestMouseMove(rect.CenterPoint().x, rect.CenterPoint().y);
    Pump();
    CVizoShowAllButton::s_bShowAllMenusAfterDelay = TRUE;
    ASSERT_EQ(pItems->GetHotIndex(), pItems->GetCount() - 1);
    EXPECT_EQ(CShowAllStateLook::s_states.back(), 2);
    CShowAllStateLook::s_states.clear();
}

// A bar too narrow for its buttons: the chevron's menu lists the hidden
// ones, "Add or Remove Buttons" opens the bar's sub-menu, which the frame
// fills with the bar's entries (check marks on the visible buttons).
TEST_P(MenuRenderTest, ChevronMenusMatchTheirReferences)
{
    CMenuBarTestFrame* pFrame = MakeFrame(MenuBarTestBuild(RenderMenu(), FALSE));
    ASSERT_NE(pFrame, nullptr);
    MenuRenderEnableAll(pFrame);
    CVizoToolBar::GetImages()->AttachBitmap(MenuRenderImages(6), CSize(16, 16));
    CVizoToolBar::SetSizes(CSize(23, 22), CSize(16, 16));
    // (0xE801 would make it the frame's status bar.)
    ASSERT_TRUE(m_bar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_VIZO_ALIGN_TOP, 0xE820));
    m_bar.SetWindowText(L"Standard");
    const wchar_t* texts[] = {L"New", L"Open", L"Save", L"Cut", L"Copy", L"Paste"};
    for (int i = 0; i < 6; ++i) {
        auto* pButton = new CVizoToolbarButton(400 + static_cast<UINT>(i), i, texts[i]);
        ASSERT_GE(m_bar.InsertButton(pButton), 0);
        if (i == 2)
            m_bar.InsertSeparator();
    }
    m_bar.EnableCustomizeButton(TRUE, 0xE900, L"&Customize...");
    m_bar.GetButton(1)->m_bVisible = FALSE; // "Open" was hidden by the user
    const CSize size = m_bar.CalcFixedLayout(FALSE, TRUE);
    ::SetWindowPos(m_bar.GetSafeHwnd(), HWND_TOP, 10, 40, 100, size.cy, SWP_NOACTIVATE);
    m_bar.LayoutButtons();
    CCustomizeButton* pChevron = m_bar.GetCustomizeButton();
    ASSERT_NE(pChevron, nullptr);
    ASSERT_FALSE(pChevron->GetHiddenButtons().empty());
    Pump();

    CRect rectChevron = pChevron->GetRect();
    m_bar.ClientToScreen(&rectChevron);
    PlatformTestClick(rectChevron.CenterPoint().x, rectChevron.CenterPoint().y);
    Pump();
    PlatformTestMouseMove(1900, 1070);
    Pump();
    CVizoPopupMenu* pPopup = pChevron->GetPopupMenu();
    ASSERT_NE(pPopup, nullptr);
    // "Add or Remove Buttons" is the last item; its first is the bar.
    pPopup->SendMessage(WM_KEYDOWN, VK_END);
    pPopup->SendMessage(WM_KEYDOWN, VK_RIGHT);
    Pump();
    CVizoPopupMenu* pAddRemove = OpenSubOf(pPopup);
    ASSERT_NE(pAddRemove, nullptr);
    EXPECT_EQ(pAddRemove->GetMenuBar()->GetButton(0)->m_strText, CString(L"Standard"));
    EXPECT_EQ(pAddRemove->GetMenuBar()->GetButton(1)->m_nID, 0xE900u);
    pAddRemove->SendMessage(WM_KEYDOWN, VK_HOME);
    pAddRemove->SendMessage(WM_KEYDOWN, VK_RIGHT);
    Pump();
    CVizoPopupMenu* pEntries = OpenSubOf(pAddRemove);
    ASSERT_NE(pEntries, nullptr);
    ASSERT_EQ(CVizoCustomizeMenuButton::GetCustomisedToolbar(), &m_bar);
    ASSERT_GE(pEntries->GetMenuBar()->GetCount(), 8) << "six buttons, a separator, the reset entry";
    CRect rect = AroundPopups({pPopup, pAddRemove, pEntries});
    rect.UnionRect(rect, rectChevron);
    CompareScreen(rect, Name("chevron_menu"));
}

// The chevron's "Add or Remove Buttons" by the keys and the pointer: the
// bar's sub-menu lists its buttons; a click on one hides it on the bar, its
// check goes and the menus stay open.
TEST_P(MenuRenderTest, AChevronEntryClickedHidesItsButtonAndKeepsTheMenuOpen)
{
    if (std::string(GetParam().pszName) != "default")
        GTEST_SKIP() << "one look is enough";
    CMenuBarTestFrame* pFrame = MakeFrame(MenuBarTestBuild(RenderMenu(), FALSE));
    ASSERT_NE(pFrame, nullptr);
    MenuRenderEnableAll(pFrame);
    CVizoToolBar::GetImages()->AttachBitmap(MenuRenderImages(6), CSize(16, 16));
    CVizoToolBar::SetSizes(CSize(23, 22), CSize(16, 16));
    ASSERT_TRUE(m_bar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_VIZO_ALIGN_TOP, 0xE820));
    m_bar.SetWindowText(L"Standard");
    const wchar_t* texts[] = {L"New", L"Open", L"Save", L"Cut"};
    for (int i = 0; i < 4; ++i)
        ASSERT_GE(m_bar.InsertButton(new CVizoToolbarButton(400 + static_cast<UINT>(i), i, texts[i])), 0);
    m_bar.EnableCustomizeButton(TRUE, 0xE900, L"&Customize...");
    const CSize size = m_bar.CalcFixedLayout(FALSE, TRUE);
    ::SetWindowPos(m_bar.GetSafeHwnd(), HWND_TOP, 10, 40, 80, size.cy, SWP_NOACTIVATE);
    m_bar.LayoutButtons();
    CCustomizeButton* pChevron = m_bar.GetCustomizeButton();
    ASSERT_NE(pChevron, nullptr);
    Pump();

    CRect rectChevron = pChevron->GetRect();
    m_bar.ClientToScreen(&rectChevron);
    PlatformTestClick(rectChevron.CenterPoint().x, rectChevron.CenterPoint().y);
    Pump();
    CVizoPopupMenu* pPopup = pChevron->GetPopupMenu();
    ASSERT_NE(pPopup, nullptr);
    for (UINT vk : {VK_END, VK_RIGHT, VK_HOME, VK_RIGHT})
        PlatformTestTypeKey(vk);
    Pump();
    CVizoPopupMenu* pAddRemove = OpenSubOf(pPopup);
    ASSERT_NE(pAddRemove, nullptr);
    CVizoPopupMenu* pEntries = OpenSubOf(pAddRemove);
    ASSERT_NE(pEntries, nullptr);
    CVizoPopupMenuBar* pItems = pEntries->GetMenuBar();
    ASSERT_GE(pItems->GetCount(), 3);
    auto* pSave = DYNAMIC_DOWNCAST(CVizoCustomizeMenuButton, pItems->GetButton(2));
    ASSERT_NE(pSave, nullptr);
    ASSERT_EQ(pSave->m_nID, 402u);
    ASSERT_TRUE(pSave->m_bShow);

    CRect rectSave = pSave->GetRect();
    pItems->ClientToScreen(&rectSave);
    PlatformTestMouseMove(rectSave.CenterPoint().x - 2, rectSave.CenterPoint().y);
    Pump();
    PlatformTestClick(rectSave.CenterPoint().x, rectSave.CenterPoint().y);
    Pump();
    EXPECT_FALSE(m_bar.GetButton(2)->m_bVisible) << "Save is still on the bar";
    ASSERT_TRUE(::IsWindow(pEntries->GetSafeHwnd())) << "the entries closed";
    EXPECT_TRUE(pEntries->IsWindowVisible());
    EXPECT_FALSE(pSave->m_bShow) << "the entry keeps its check";
    EXPECT_EQ(pChevron->GetPopupMenu(), pPopup) << "the chevron's menu closed";
}

// The dark Office look clears the manager's emboss flag: a disabled item
// shows no light copy of its text beside it, or it would read as enabled.
TEST_P(MenuRenderTest, DisabledItemsAreNotEmbossedInTheBlackLook)
{
    if (std::string(GetParam().pszName) != "default")
        GTEST_SKIP() << "the look is switched here";
    CVizoVisualManager::DestroyActive(FALSE);
    CVizoVisualManager2007::SetStyle(CVizoVisualManager2007::VS2007_ObsidianBlack);
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2007));
    CMenuBarTestFrame* pFrame = nullptr;
    CVizoPopupMenu* pPopup = OpenFileMenu(pFrame);
    ASSERT_NE(pPopup, nullptr);
    Pump();
    CVizoPopupMenuBar* pItems = pPopup->GetMenuBar();
    CBackBuffer screen;
    ASSERT_TRUE(PlatformCaptureScreen(screen));
    const COLORREF clrLight = VIZOGetGlobalData().m_clrBtnHilite;
    // Light pixels in an item's label, right of its image column.
    auto lightInLabel = [&](UINT nID) {
        for (int i = 0; i < pItems->GetCount(); ++i) {
            if (pItems->GetButton(i)->m_nID != nID)
                continue;
            CRect rect = pItems->GetButton(i)->GetRect();
            pItems->ClientToScreen(&rect);
            rect.left += 32;
            int n = 0;
            for (int y = rect.top; y < rect.bottom; ++y)
                for (int x = rect.left; x < rect.right; ++x) {
                    const std::uint32_t p = screen.GetPixel(x, y);
                    n += RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) == clrLight ? 1 : 0;
                }
            return n;
        }
        return -1;
    };
    const int nEnabled = lightInLabel(kRenderSave), nDisabled = lightInLabel(kRenderPrint);
    CVizoVisualManager2007::SetStyle(CVizoVisualManager2007::VS2007_LunaBlue);
    ASSERT_GE(nEnabled, 0);
    ASSERT_GE(nDisabled, 0);
    EXPECT_LE(nDisabled, nEnabled + 2) << "the disabled item has a light copy of its text";
}

// Looks that highlight whole items frame a checked item's image inside the
// item by their padding (VS2008: 4 left, 2 top, 2 bottom), not around the
// image column.
TEST_P(MenuRenderTest, ACheckedImageIsFramedByTheLooksItemPadding)
{
    if (std::string(GetParam().pszName) != "default")
        GTEST_SKIP() << "the look is switched here";
    CVizoVisualManager::DestroyActive(FALSE);
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerVS2008));
    CVizoToolBar::GetImages()->AttachBitmap(MenuRenderImages(6), CSize(16, 16));
    CVizoCommandManager::Instance().RegisterImage(kRenderSave, 2);
    CMenuBarTestFrame* pFrame = MakeFrame(MenuBarTestBuild(
        {{L"&File", 0, {{L"&New", kRenderNew}, {L"&Save", kRenderSave, {}, MF_CHECKED}, {L"E&xit", kRenderExit}}}},
        FALSE));
    ASSERT_NE(pFrame, nullptr);
    MenuRenderEnableAll(pFrame);
    CVizoMenuBar* pBar = BarOf(pFrame);
    pBar->SetFocus();
    Pump();
    Key(VK_DOWN);
    CVizoToolbarMenuButton* pOpen = pBar->GetDroppedDownMenu();
    ASSERT_NE(pOpen, nullptr);
    ASSERT_NE(pOpen->GetPopupMenu(), nullptr);
    Pump();
    CVizoPopupMenuBar* pItems = pOpen->GetPopupMenu()->GetMenuBar();
    CVizoToolbarButton* pSave = pItems->GetButton(1);
    ASSERT_EQ(pSave->m_nID, kRenderSave);
    ASSERT_NE(pSave->m_nStyle & TBBS_VIZO_CHECKED, 0u);
    CRect rect = pSave->GetRect();
    pItems->ClientToScreen(&rect);
    CBackBuffer screen;
    ASSERT_TRUE(PlatformCaptureScreen(screen));
    auto at = [&screen](int x, int y) { return screen.GetPixel(x, y) & 0xFFFFFF; };
    // Across the middle of the item: the first change from the gutter is
    // the frame's left edge; down the frame, its top edge.
    const int yMid = rect.CenterPoint().y;
    int xFrame = rect.left;
    while (xFrame < rect.left + 12 && at(xFrame, yMid) == at(rect.left, yMid))
        ++xFrame;
    int yFrame = rect.top;
    while (yFrame < yMid && at(xFrame + 2, yFrame) == at(xFrame + 2, rect.top))
        ++yFrame;
    int yFrameBottom = rect.bottom - 1;
    while (yFrameBottom > yMid && at(xFrame + 2, yFrameBottom) == at(xFrame + 2, rect.bottom - 1))
        --yFrameBottom;
    const CRect rectPadding = CVizoVisualManager::GetActive()->GetMenuItemPadding();
    EXPECT_EQ(xFrame - rect.left, rectPadding.left);
    EXPECT_EQ(yFrame - rect.top, rectPadding.top);
    // (The XP family draws a checked item's frame one row taller.)
    EXPECT_EQ(rect.bottom - 1 - yFrameBottom, rectPadding.bottom - 1);
    CVizoCommandManager::Instance().ClearImages();
}

INSTANTIATE_TEST_SUITE_P(Looks, MenuRenderTest,
                         ::testing::Values(MENU_RENDER_LOOK{"default", FALSE, 96}, MENU_RENDER_LOOK{"xp", TRUE, 96},
                                           MENU_RENDER_LOOK{"xp144", TRUE, 144}),
                         [](const ::testing::TestParamInfo<MENU_RENDER_LOOK>& info) {
                             return std::string(info.param.pszName);
                         });

} // namespace
