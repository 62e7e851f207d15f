// The ribbon's right-click menu and its quick-access form, the edit menu of
// hosted edits and the frame's system menu, read from a context-menu
// manager that records the menu and answers a chosen item.
#include "RibbonFixture.h"

#include "DC.h"
#include "Resources.h"
#include "WinApp.h"

#include "VizoFrameServices.h"
#include "VizoRibbonCustomize.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonQATDefaultState.h"
#include "VizoRibbonQuickAccessCustomizeButton.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoToolbarButton.h"

#include <string>

namespace {

// Records each menu it is asked to track and answers the item given.
constexpr UINT kChecked = 1;
constexpr UINT kGrayed = 2;

// Takes the place of the global menu manager during a test. TrackPopupMenu copies the items and
// returns at once, so the ribbon acts on a choice with no window shown and no menu loop to wait
// in.
class CRecordingMenuManager : public IVizoContextMenuManager {
public:
    struct ITEM {
        int id;
        std::wstring text;
        UINT state;
        bool operator==(const ITEM&) const = default;
    };
    // Holds the last tracked menu only, while m_nMenus counts on over all calls and so can prove
    // that no menu came up at all.
    std::vector<ITEM> m_items;
    // 0 is what a menu closed without a choice returns, so by default a menu is only recorded.
    int m_nAnswer = 0;
    int m_nMenus = 0;

    UINT ShowPopupMenu(UINT, int, int, CWnd*, BOOL, BOOL) override { return 0; }
    UINT TrackPopupMenu(HMENU hMenu, int, int, CWnd*, BOOL) override
    {
        ++m_nMenus;
        m_items.clear();
        // An invalid handle gives a count of -1, so the loop does not run and m_items stays empty.
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
            // The buffer is zeroed and cch leaves out its last character, so the text stays
            // null-terminated even when an item's text is longer. The TRUE in the call below makes
            // i a position and not a command id.
            wchar_t text[256] = {};
            MENUITEMINFOW mii{};
            mii.cbSize = sizeof(mii);
            mii.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE | MIIM_FTYPE;
            mii.dwTypeData = text;
            mii.cch = 255;
            ::GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &mii);
            const bool bSeparator = (mii.fType & MFT_SEPARATOR) != 0;
            // The state as two marks: checked and grayed.
            const UINT nState = ((mii.fState & MF_CHECKED) != 0 ? kChecked : 0u) |
                                ((mii.fState & MF_GRAYED) != 0 ? kGrayed : 0u);
            // A separator is stored as id 0 and text "-", so the expected lists in the tests can
            // show where the groups part.
            m_items.push_back({bSeparator ? 0 : static_cast<int>(mii.wID), bSeparator ? L"-" : text, nState});
        }
        // The commands have negative ids, which wrap on the way through UINT: -105 becomes
        // 4294967191, and the cast of wID to int above turns such a value back into -105.
        return static_cast<UINT>(m_nAnswer);
    }
    BOOL LoadState(LPCTSTR) override { return TRUE; }
    BOOL SaveState(LPCTSTR) override { return TRUE; }

    std::vector<std::wstring> Texts() const
    {
        std::vector<std::wstring> texts;
        for (const ITEM& item : m_items)
            texts.push_back(item.text);
        return texts;
    }
    // The pointer leads into m_items, so it is good only until the next menu is tracked. Looking
    // for 0 would find a separator.
    const ITEM* Find(int id) const
    {
        for (const ITEM& item : m_items)
            if (item.id == id)
                return &item;
        return nullptr;
    }
};

// Globals, because the factory that writes them is a free function with no way to the fixture.
// SetUp clears the counter but not the page flag, so the flag has a meaning only once the counter
// has gone up.
int g_nCustomizeDialogs = 0;
BOOL g_bCustomizeQATPage = FALSE;

// Counts the sheets asked for and runs none.
class CContextMenuTestSheet : public CVizoRibbonCustomize {
public:
    using CVizoRibbonCustomize::CVizoRibbonCustomize;
    INT_PTR DoModal() override { return IDCANCEL; }
};

// Returns a sheet made with new and keeps no pointer to it, so it is the caller's from then on.
CVizoRibbonCustomize* ContextMenuTestDialog(CWnd* pParent, CVizoRibbonBar* pBar, BOOL bQATPage)
{
    ++g_nCustomizeDialogs;
    g_bCustomizeQATPage = bQATPage;
    return new CContextMenuTestSheet(pParent, pBar, bQATPage);
}

// Menu reaches m_manager through the ribbon and g_pContextMenuManager, so one call both records
// the menu and carries out the answer. At the start kIdImportEmails is on the quick access toolbar
// and kIdHome2001 is only among its defaults.
class RibbonContextMenuTest : public RibbonTest {
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        // The menu texts are the toolkit's and the class library's strings.
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
        AfxRegisterClassLibraryResources();
        ASSERT_NE(MakeRibbonFrame(), nullptr);
        // The global now points to a member of this fixture, so TearDown has to put the saved
        // manager back before the fixture object goes.
        m_pSavedManager = g_pContextMenuManager;
        g_pContextMenuManager = &m_manager;
        g_nCustomizeDialogs = 0;
        CVizoRibbonCustomize::SetFactory(ContextMenuTestDialog);
        CVizoRibbonQATDefaultState state;
        // Without a second argument the command is visible at the start; FALSE lists it as a
        // default without putting it on the toolbar.
        state.AddCommand(kIdImportEmails);
        state.AddCommand(kIdHome2001, FALSE);
        m_pRibbon->SetQuickAccessDefaultState(state);
        m_pRibbon->EnableCustomization(TRUE);
        m_pRibbon->ForceRecalcLayout(TRUE);
        Pump();
    }
    void TearDown() override
    {
        CVizoRibbonCustomize::SetFactory(nullptr);
        g_pContextMenuManager = m_pSavedManager;
        RibbonTest::TearDown();
    }
    CVizoBaseRibbonElement* Element(UINT id) const { return m_pRibbon->FindByID(id, FALSE, TRUE); }
    // A null element asks for the ribbon's menu with no command under the pointer, which leaves
    // the customise and minimise items to choose from. With nAnswer 0 nothing is carried out.
    BOOL Menu(CVizoBaseRibbonElement* pElement, int nAnswer = 0)
    {
        m_manager.m_nAnswer = nAnswer;
        return m_pRibbon->OnShowContextMenu(m_pRibbon, 10, 10, pElement);
    }

    CRecordingMenuManager m_manager;
    IVizoContextMenuManager* m_pSavedManager = nullptr;
};

TEST_F(RibbonContextMenuTest, AButtonOffersAddingItAndTheRibbonItems)
{
    Menu(Element(kIdExport2010));
    EXPECT_EQ(m_manager.Texts(),
              (std::vector<std::wstring>{L"Add to Quick Access Toolbar", L"-", L"Customize Quick Access Toolbar...", L"-",
                                         L"Customize the Ribbon...", L"Minimize the Ribbon"}));
    // -105 is the item that adds the command; state 0 means neither checked nor grayed.
    EXPECT_EQ(m_manager.Find(-105)->state, 0u);
    // Already on the toolbar: offered grayed.
    Menu(Element(kIdImportEmails));
    ASSERT_NE(m_manager.Find(-105), nullptr);
    EXPECT_EQ(m_manager.Find(-105)->state, kGrayed);
}

TEST_F(RibbonContextMenuTest, AnEmptyToolbarStillTakesCommands)
{
    // The application's toolbar starts empty: only its customise button.
    m_pRibbon->SetQuickAccessCommands(CList<UINT, UINT>());
    Pump();
    CVizoRibbonQuickAccessToolbar* pQAT = m_pRibbon->GetQuickAccessToolbar();
    ASSERT_EQ(pQAT->FindByID(kIdImportEmails), nullptr);
    Menu(Element(kIdExport2010));
    EXPECT_EQ(m_manager.Texts(),
              (std::vector<std::wstring>{L"Add to Quick Access Toolbar", L"-", L"Customize Quick Access Toolbar...", L"-",
                                         L"Customize the Ribbon...", L"Minimize the Ribbon"}));
    EXPECT_TRUE(Menu(Element(kIdExport2010), -105));
    EXPECT_NE(pQAT->FindByID(kIdExport2010), nullptr);
}

TEST_F(RibbonContextMenuTest, AddingAndRemovingGoThroughTheToolbar)
{
    EXPECT_TRUE(Menu(Element(kIdExport2010), -105));
    CVizoRibbonQuickAccessToolbar* pQAT = m_pRibbon->GetQuickAccessToolbar();
    ASSERT_NE(pQAT->FindByID(kIdExport2010), nullptr);
    CVizoBaseRibbonElement* pCopy = pQAT->FindByID(kIdExport2010);
    // The toolbar's copy is passed here and not the ribbon's own button, which turns the first
    // item from adding (-105) into removing (-106).
    Menu(pCopy);
    EXPECT_EQ(m_manager.Texts().front(), L"Remove from Quick Access Toolbar");
    EXPECT_TRUE(Menu(pCopy, -106));
    EXPECT_EQ(pQAT->FindByID(kIdExport2010), nullptr);
    // The customise button is never offered for removal.
    Menu(pQAT->GetCustomizeButton());
    EXPECT_EQ(m_manager.Find(-106), nullptr);
}

TEST_F(RibbonContextMenuTest, CustomisingAsksTheFrameFirst)
{
    EXPECT_TRUE(Menu(nullptr, -109));
    EXPECT_EQ(Frame()->CountNotifications(VIZOMSG_DOVO_ON_RIBBON_CUSTOMIZE), 1);
    ASSERT_FALSE(Frame()->m_notifications.empty());
    // The two flags run opposite ways. For -109, the ribbon page, the message carries TRUE and the
    // factory gets FALSE; for -102, the quick access page, the message carries FALSE and the
    // factory gets TRUE.
    EXPECT_EQ(Frame()->m_notifications.back().second, static_cast<WPARAM>(TRUE));
    // The frame answered 0: the built-in dialog runs, on the ribbon page.
    EXPECT_EQ(g_nCustomizeDialogs, 1);
    EXPECT_FALSE(g_bCustomizeQATPage);
    EXPECT_TRUE(Menu(nullptr, -102));
    EXPECT_EQ(Frame()->m_notifications.back().second, static_cast<WPARAM>(FALSE));
    EXPECT_TRUE(g_bCustomizeQATPage);
}

TEST_F(RibbonContextMenuTest, MinimiseIsCheckedWhenMinimisedAndAbsentInAutoHide)
{
    // The minimise item changes its id with the state: -107 while the ribbon is open, -108 and
    // checked while it is minimised. Auto-hide has to be tested for both.
    EXPECT_TRUE(Menu(nullptr, -107));
    EXPECT_TRUE(m_pRibbon->IsMinimized());
    ASSERT_FALSE(Frame()->m_notifications.empty());
    EXPECT_EQ(Frame()->m_notifications.back(),
              std::make_pair(static_cast<UINT>(VIZOMSG_DOVO_ON_TOGGLE_RIBBON_MINIMIZE_STATE), static_cast<WPARAM>(1)));
    Menu(nullptr);
    ASSERT_NE(m_manager.Find(-108), nullptr);
    EXPECT_EQ(m_manager.Find(-108)->state, kChecked);
    EXPECT_TRUE(Menu(nullptr, -108));
    EXPECT_FALSE(m_pRibbon->IsMinimized());
    EXPECT_EQ(Frame()->m_notifications.back().second, static_cast<WPARAM>(0));

    m_pRibbon->SetAutoHideMode(TRUE);
    Menu(nullptr);
    EXPECT_EQ(m_manager.Find(-107), nullptr);
    EXPECT_EQ(m_manager.Find(-108), nullptr);
    m_pRibbon->SetAutoHideMode(FALSE);
}

TEST_F(RibbonContextMenuTest, TheQuickAccessFormListsTheDefaultCommands)
{
    m_pRibbon->ShowQATCustomizeMenu(m_pRibbon, 10, 10, nullptr);
    ASSERT_GE(m_manager.m_items.size(), 3u);
    EXPECT_EQ(m_manager.m_items[0].id, -2);
    // The defaults follow the first entry in the order SetUp added them. A command's menu id is
    // its own id negated, and a check mark means that it is on the toolbar now.
    EXPECT_EQ(m_manager.m_items[1].id, -static_cast<int>(kIdImportEmails));
    EXPECT_EQ(m_manager.m_items[1].state, kChecked);
    EXPECT_EQ(m_manager.m_items[2].id, -static_cast<int>(kIdHome2001));
    EXPECT_EQ(m_manager.m_items[2].state, 0u);
    EXPECT_EQ(m_manager.Find(-109), nullptr);
    EXPECT_NE(m_manager.Find(-102), nullptr);
    EXPECT_EQ(m_manager.Find(-102)->text, L"More Commands...");
    // Choosing an unchecked command adds it before the customise button.
    m_manager.m_nAnswer = -static_cast<int>(kIdHome2001);
    m_pRibbon->ShowQATCustomizeMenu(m_pRibbon, 10, 10, nullptr);
    CVizoRibbonQuickAccessToolbar* pQAT = m_pRibbon->GetQuickAccessToolbar();
    ASSERT_NE(pQAT->FindByID(kIdHome2001), nullptr);
    EXPECT_EQ(pQAT->GetButton(pQAT->GetCount() - 1), pQAT->GetCustomizeButton());
    EXPECT_FALSE(m_pRibbon->IsQATCustomizeMenuMode());
}

TEST_F(RibbonContextMenuTest, EditMenuGraysWhatCannotBeDone)
{
    CEdit edit;
    // Read-only and with nothing selected: Cut and Paste need an edit that can be written to and
    // Copy needs a selection, so only Select All stays enabled.
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_READONLY, CRect(0, 0, 100, 20), m_frame, 900));
    edit.SetWindowText(L"abc");
    edit.SetSel(0, 0);
    m_pRibbon->ShowEditContextMenu(&edit, 0, 0);
    ASSERT_EQ(m_manager.m_items.size(), 5u);
    EXPECT_EQ(m_manager.Texts(), (std::vector<std::wstring>{L"Cut", L"Copy", L"Paste", L"-", L"Select All"}));
    EXPECT_EQ(m_manager.m_items[0].state, kGrayed);
    EXPECT_EQ(m_manager.m_items[1].state, kGrayed);
    EXPECT_EQ(m_manager.m_items[2].state, kGrayed);
    EXPECT_EQ(m_manager.m_items[4].state, 0u);
    // -10005 is Select All, which must leave the selection from 0 to 3, the whole of "abc".
    m_manager.m_nAnswer = -10005;
    m_pRibbon->ShowEditContextMenu(&edit, 0, 0);
    int nStart = -1;
    int nEnd = -1;
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 0);
    EXPECT_EQ(nEnd, 3);
    edit.DestroyWindow();
}

// The edit menu's items show the images of the ribbon's edit commands;
// an item whose command the ribbon lacks, and ids 0 and -1, show none.
TEST_F(RibbonContextMenuTest, EditMenuItemsShowTheImagesOfTheEditCommands)
{
    // The menu ids find these buttons: -10002 the Cut button, -10003 Copy and -10004 Paste.
    // Nothing is added for -10005, so that item has no element to take an image from.
    CVizoRibbonPanel* pEdit = m_pFile->AddPanel(L"Edit");
    pEdit->Add(new CVizoRibbonButton(0xE123, L"Cut", 4));
    pEdit->Add(new CVizoRibbonButton(0xE122, L"Copy", 6));
    pEdit->Add(new CVizoRibbonButton(0xE125, L"Paste", 8));
    m_pRibbon->ForceRecalcLayout(TRUE);
    // Draws one item's image on a white 16 by 16 bitmap and counts the pixels that are no longer
    // white. -1 means that DrawMenuImage returned FALSE, which is told apart from an image that
    // left no mark, 0.
    auto inked = [&](int nID) {
        CClientDC dcScreen(m_pRibbon);
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dcScreen, 16, 16);
        CBitmap* pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, 16, 16, RGB(255, 255, 255));
        CVizoToolbarButton item(static_cast<UINT>(nID), -1, L"");
        const BOOL bDrawn = m_pRibbon->DrawMenuImage(&dc, &item, CRect(0, 0, 16, 16));
        int nInk = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                nInk += (dc.GetPixel(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
        // bmp is destroyed before dc at the end of the lambda, and GDI does not delete a bitmap
        // that is still selected, so the old one goes back first.
        dc.SelectObject(pOld);
        return bDrawn ? nInk : -1;
    };
    EXPECT_GT(inked(-10002), 20) << "Cut";
    EXPECT_GT(inked(-10003), 20) << "Copy";
    EXPECT_GT(inked(-10004), 20) << "Paste";
    EXPECT_EQ(inked(-10005), -1) << "no Select All element";
    EXPECT_EQ(inked(0), -1);
    EXPECT_EQ(inked(-1), -1);
    EXPECT_EQ(m_pRibbon->GetMenuImageSize(nullptr, TRUE), CSize(0, 0));
}

TEST_F(RibbonContextMenuTest, ARibbonInBackstageModeShowsNoMenu)
{
    m_pRibbon->SetBackstageMode(TRUE);
    EXPECT_FALSE(Menu(Element(kIdExport2010)));
    // The return value alone would not show whether a menu had been tracked; the manager's counter
    // does.
    EXPECT_EQ(m_manager.m_nMenus, 0);
    m_pRibbon->SetBackstageMode(FALSE);
}

} // namespace
