// The menu bar's registry state over every menu (each document template's
// shared menu and the default menu), damaged state, and the menu reset.
#include "MenuBarFixture.h"

#include "VizoRegistry.h"
#include "VizoRegistrySP.h"

#include "MultiDocTemplate.h"

namespace {

// Checks that a menu bar's customised buttons survive a save and a load per menu, and that a reset
// rebuilds everything from resources. The fixture registers three menu resources, gives the
// application two document templates and puts a third menu on an MDI frame as the default. Tests
// customise whichever menu is shown, and CreateFromMenu moves between menus, keeping the buttons
// of the one left behind in g_menuHash. SaveState and LoadState then work on one registry key per
// menu, and the frame records in m_resets each menu announced as reset.
constexpr UINT kDocMenu = 700;
constexpr UINT kOtherDocMenu = 710;
constexpr UINT kFrameMenu = 720;

// The resources are static and registered once, because SetUp runs before each test but the
// registration outlives them all.
void MenuStateRegisterResources()
{
    static CMenuBarTestResources resources;
    static bool bDone = false;
    if (bDone)
        return;
    resources.AddMenu(kDocMenu, {{L"&Doc", 0, {{L"&Print", 600}, {L"P&review", 601}}}, {L"&Help", 300}});
    resources.AddMenu(kOtherDocMenu, {{L"&Sheet", 0, {{L"&Sort", 610}}}});
    resources.AddMenu(kFrameMenu, {{L"&File", 0, {{L"&Open", 100}, {L"", 0}, {L"E&xit", 101}}},
                                   {L"&Edit", 0, {{L"&Copy", 200}}},
                                   {L"&Help", 300}});
    resources.Register("menubar-state-test");
    bDone = true;
}

// SetUp order matters: resources come first, since the templates and the frame load their menus
// from them, and the bar exists only once the frame does.
class MenuBarStateTest : public VizoMenuBarTest {
protected:
    void SetUp() override
    {
        VizoMenuBarTest::SetUp();
        MenuStateRegisterResources();
        for (UINT nID : {kDocMenu, kOtherDocMenu}) {
            auto* pTemplate =
                new CMultiDocTemplate(nID, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CView));
            m_app.AddDocTemplate(pTemplate); // the application deletes it
            ASSERT_NE(pTemplate->m_hMenuShared, nullptr);
            m_templates.push_back(pTemplate);
        }
        HMENU hDefault = ::LoadMenuW(AfxFindResourceHandle(MAKEINTRESOURCE(kFrameMenu), RT_MENU),
                                     MAKEINTRESOURCE(kFrameMenu));
        m_pFrame = MakeMDIFrame(hDefault);
        ASSERT_NE(m_pFrame, nullptr);
        m_pBar = BarOf(m_pFrame);
        ASSERT_NE(m_pBar, nullptr);
        // The bar was given only a handle, so it is told the resource id separately; the reset
        // announcement for the default menu carries this id.
        m_pBar->SetDefaultMenuResId(kFrameMenu);
    }
    void TearDown() override
    {
        // Frames go before the document manager, whose deletion also deletes the templates and
        // their shared menus. The pointer is then cleared so that nothing deletes the manager
        // twice and the next test's AddDocTemplate starts a new one.
        DestroyFrames();
        delete m_app.m_pDocManager;
        m_app.m_pDocManager = nullptr;
        VizoMenuBarTest::TearDown();
    }
    // Opens the key read-only, so asking does not create it. Id 0 stands for the default menu,
    // other ids for a template's resource.
    BOOL HasStateFor(UINT uiID)
    {
        CVizoRegistrySP regSP;
        return regSP.Create(FALSE, TRUE).Open(m_pBar->GetStateKey(L"", 0, uiID));
    }
    // A fresh process: no stored copies, every menu as its resource made it.
    void ForgetCustomisations()
    {
        // The hash is emptied first and the rebuild is forced; without the force, asking for the
        // menu already shown would keep its customised buttons.
        g_menuHash.CleanUp();
        m_pBar->CreateFromMenu(m_pBar->GetDefaultMenu(), TRUE, TRUE);
        m_pFrame->m_resets.clear();
    }
    std::vector<CMultiDocTemplate*> m_templates;
    CMenuBarTestMDIFrame* m_pFrame = nullptr;
    CVizoMenuBar* m_pBar = nullptr;
};

} // namespace

// With nothing saved, the templates are announced in the order they were added and the default
// menu last. The last id is the resource id if one is set, here 720; without one it depends on the
// frame's help answer, 0 giving 0 and 1 giving 0xFFFE0000.
TEST_F(MenuBarStateTest, LoadingWithoutDataAnnouncesEveryMenuOnce)
{
    struct {
        UINT uiDefaultResId;
        LRESULT helpAnswer;
        WPARAM lastReset;
    } cases[] = {{kFrameMenu, 0, kFrameMenu}, {0, 0, 0}, {0, 1, 0xFFFE0000u}};
    for (const auto& c : cases) {
        m_pBar->SetDefaultMenuResId(c.uiDefaultResId);
        m_pFrame->m_helpHitTest = c.helpAnswer;
        m_pFrame->m_resets.clear();
        EXPECT_TRUE(m_pBar->LoadState(L"", 0));
        EXPECT_EQ(m_pFrame->m_resets, (std::vector<WPARAM>{kDocMenu, kOtherDocMenu, c.lastReset}));
        EXPECT_EQ(m_pBar->GetHMenu(), m_pBar->GetDefaultMenu());
        EXPECT_EQ(m_pBar->GetCount(), 3);
    }
}

TEST_F(MenuBarStateTest, SavingSkipsMenusNeverShownAndCustomisationsComeBack)
{
    // The user drops Edit from the default menu and Help from the document
    // menu; the other document menu is never shown.
    ASSERT_TRUE(m_pBar->RemoveButton(1));
    // Switching away is what stores the default menu's two remaining buttons in the hash; the same
    // happens to the document menu at the switch back.
    m_pBar->CreateFromMenu(m_templates[0]->m_hMenuShared);
    ASSERT_EQ(m_pBar->GetCount(), 2);
    ASSERT_TRUE(m_pBar->RemoveButton(1));
    m_pBar->CreateFromMenu(m_pBar->GetDefaultMenu());
    EXPECT_TRUE(m_pBar->SaveState(L"", 0));
    EXPECT_TRUE(HasStateFor(kDocMenu));
    EXPECT_FALSE(HasStateFor(kOtherDocMenu));
    EXPECT_TRUE(HasStateFor(0));
    EXPECT_EQ(Texts(m_pBar), (std::vector<CString>{L"&File", L"&Help"})) << "saving leaves the shown menu";

    ForgetCustomisations();
    ASSERT_EQ(m_pBar->GetCount(), 3);
    EXPECT_TRUE(m_pBar->LoadState(L"", 0));
    // Menus with stored state load silently, so 710, which has no key, is the single entry.
    EXPECT_EQ(m_pFrame->m_resets, std::vector<WPARAM>{kOtherDocMenu}) << "only the menu without state";
    EXPECT_EQ(Texts(m_pBar), (std::vector<CString>{L"&File", L"&Help"}));
    m_pBar->CreateFromMenu(m_templates[0]->m_hMenuShared);
    EXPECT_EQ(Texts(m_pBar), std::vector<CString>{L"&Doc"});
}

// The state is saved once and only the document menu's value is overwritten in each round, so the
// default menu's data stays good through all three.
TEST_F(MenuBarStateTest, ADamagedMenuIsRebuiltAloneAndTheOthersStillLoad)
{
    ASSERT_TRUE(m_pBar->RemoveButton(1));
    m_pBar->CreateFromMenu(m_templates[0]->m_hMenuShared);
    m_pBar->CreateFromMenu(m_pBar->GetDefaultMenu());
    ASSERT_TRUE(m_pBar->SaveState(L"", 0));

    const std::vector<std::vector<BYTE>> damages = {{}, {0xFF, 0xFF, 0xFF, 0x7F}, std::vector<BYTE>(64, 0xA5)};
    for (const std::vector<BYTE>& damage : damages) {
        {
            // The inner scope ends the registry object before LoadState opens the same key.
            CVizoRegistrySP regSP;
            CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
            ASSERT_TRUE(reg.Open(m_pBar->GetStateKey(L"", 0, kDocMenu)));
            ASSERT_TRUE(reg.Write(L"Buttons", const_cast<BYTE*>(damage.data()), static_cast<UINT>(damage.size())));
        }
        ForgetCustomisations();
        EXPECT_TRUE(m_pBar->LoadState(L"", 0));
        EXPECT_EQ(m_pFrame->m_resets, (std::vector<WPARAM>{kDocMenu, kOtherDocMenu})) << damage.size();
        EXPECT_EQ(Texts(m_pBar), (std::vector<CString>{L"&File", L"&Help"})) << "the default menu still loads";
        m_pBar->CreateFromMenu(m_templates[0]->m_hMenuShared);
        EXPECT_EQ(Texts(m_pBar), (std::vector<CString>{L"&Doc", L"&Help"})) << "rebuilt from its resource";
        // Each round must begin with the default menu shown, as the text check after loading looks
        // at the shown buttons.
        m_pBar->CreateFromMenu(m_pBar->GetDefaultMenu());
    }
}

TEST_F(MenuBarStateTest, ResetShowsTheNewMenusAndDestroysEveryOldHandle)
{
    // Edit is removed so that its return at the end proves a rebuild from the resource.
    ASSERT_TRUE(m_pBar->RemoveButton(1));
    const HMENU hOldDefault = m_pBar->GetDefaultMenu();
    // The old handles are copied now because the reset replaces m_hMenuShared in each template.
    std::vector<HMENU> oldShared;
    for (CMultiDocTemplate* pTemplate : m_templates)
        oldShared.push_back(pTemplate->m_hMenuShared);

    EXPECT_TRUE(m_pBar->RestoreOriginalState());

    EXPECT_FALSE(::IsMenu(hOldDefault));
    for (size_t i = 0; i < m_templates.size(); ++i) {
        EXPECT_FALSE(::IsMenu(oldShared[i]));
        EXPECT_TRUE(::IsMenu(m_templates[i]->m_hMenuShared));
        EXPECT_TRUE(g_menuHash.HasMenuBar(m_templates[i]->m_hMenuShared));
    }
    EXPECT_NE(m_pBar->GetDefaultMenu(), hOldDefault);
    EXPECT_EQ(m_pBar->GetHMenu(), m_pBar->GetDefaultMenu());
    // The frame implementation and the MDI frame hold their own copies of the default handle; a
    // copy left behind would name a destroyed menu.
    EXPECT_EQ(m_pFrame->GetFrameImpl().GetDefaultMenu(), m_pBar->GetDefaultMenu());
    EXPECT_EQ(m_pFrame->m_hMenuDefault, m_pBar->GetDefaultMenu());
    EXPECT_EQ(Texts(m_pBar), (std::vector<CString>{L"&File", L"&Edit", L"&Help"}));
}
