// Saved bar state: the profile layout, round trips, bad stored values, and a
// frame's bars saved and put back.
#include "AfxWinTestFixture.h"
#include "DockState.h"

namespace {

// A bar 20 pixels thick that asks for 32767 along its edge, more than a frame offers, so the
// layout cuts it to the room there is. The fixed thickness is what lets the frame test predict the
// pane's rectangle exactly.
class CPlainBar : public CControlBar {
public:
    CSize CalcFixedLayout(BOOL, BOOL bHorz) override { return bHorz ? CSize(32767, 20) : CSize(20, 32767); }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

class DockStateTest : public AfxWinTest {
protected:
    void SetUp() override
    {
        AfxWinTest::SetUp();
        m_app = std::make_unique<CWinApp>(L"Dock State Test");
        m_app->InitApplication();
        // Profile calls now use this registry key. The tests save under different names (Bars, S,
        // Main), so none reads values another one wrote.
        m_app->SetRegistryKey(L"Lumbr Tests");
    }
    void TearDown() override
    {
        m_app.reset();
        AfxWinTest::TearDown();
    }
    std::unique_ptr<CWinApp> m_app;
};

TEST_F(DockStateTest, StateRoundTripsThroughTheProfile)
{
    CDockState state;
    EXPECT_EQ(state.GetVersion(), 2u);
    state.m_sizeScreen = CSize(1024, 768);
    // This entry leaves m_bVisible, m_bHorz and m_bFloating at their defaults, which the loaded
    // copy must show as TRUE, TRUE and FALSE. The second entry sets the opposite of each, so both
    // the skipped and the written form are covered.
    CControlBarInfo* pTool = state.Add();
    pTool->m_nBarID = AFX_IDW_TOOLBAR;
    pTool->m_pointPos = CPoint(0, 0);
    pTool->m_dwStyle = CBRS_TOP | CBRS_TOOLTIPS;
    pTool->m_bDocking = TRUE;
    pTool->m_uMRUDockID = AFX_IDW_DOCKBAR_TOP;
    pTool->m_rectMRUDockPos = CRect(1, 2, 300, 30);
    // The negative x checks that the sign survives the trip through the profile.
    pTool->m_ptMRUFloatPos = CPoint(-40, 50);
    CControlBarInfo* pDock = state.Add();
    pDock->m_nBarID = AFX_IDW_DOCKBAR_TOP;
    pDock->m_bVisible = FALSE;
    pDock->m_bHorz = FALSE;
    pDock->m_bFloating = TRUE;
    pDock->m_bDockBar = TRUE;
    // The zero in the middle is part of the list and must keep its place: the third id is stored
    // as Bar#2, not Bar#1.
    pDock->m_arrBarID = {AFX_IDW_TOOLBAR, 0, AFX_IDW_TOOLBAR + 1};
    state.SaveState(L"Bars");

    // The layout other programs of this kind read.
    EXPECT_EQ(m_app->GetProfileInt(L"Bars-Summary", L"Bars", 0), 2u);
    EXPECT_EQ(m_app->GetProfileInt(L"Bars-Summary", L"ScreenCX", 0), 1024u);
    EXPECT_EQ(m_app->GetProfileInt(L"Bars-Bar0", L"BarID", 0), static_cast<UINT>(AFX_IDW_TOOLBAR));
    // 99 is neither TRUE nor FALSE, so getting it back proves that no entry exists. A default of 1
    // could not tell a missing entry from a stored TRUE.
    EXPECT_EQ(m_app->GetProfileInt(L"Bars-Bar0", L"Visible", 99), 99u) << "defaults are not written";
    EXPECT_EQ(m_app->GetProfileInt(L"Bars-Bar1", L"Visible", 99), 0u);
    EXPECT_EQ(m_app->GetProfileInt(L"Bars-Bar1", L"Bar#2", 0), static_cast<UINT>(AFX_IDW_TOOLBAR + 1));

    CDockState loaded;
    ASSERT_TRUE(loaded.LoadState(L"Bars"));
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.m_sizeScreen, CSize(1024, 768));
    const CControlBarInfo& t = *loaded.m_arrBarInfo[0];
    EXPECT_EQ(t.m_nBarID, static_cast<UINT>(AFX_IDW_TOOLBAR));
    EXPECT_TRUE(t.m_bVisible);
    EXPECT_TRUE(t.m_bHorz);
    EXPECT_FALSE(t.m_bFloating);
    EXPECT_EQ(t.m_pointPos, CPoint(0, 0));
    EXPECT_EQ(t.m_dwStyle, static_cast<DWORD>(CBRS_TOP | CBRS_TOOLTIPS));
    EXPECT_EQ(t.m_uMRUDockID, static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(t.m_rectMRUDockPos, CRect(1, 2, 300, 30));
    EXPECT_EQ(t.m_ptMRUFloatPos, CPoint(-40, 50));
    const CControlBarInfo& d = *loaded.m_arrBarInfo[1];
    EXPECT_FALSE(d.m_bVisible);
    EXPECT_FALSE(d.m_bHorz);
    EXPECT_TRUE(d.m_bFloating);
    EXPECT_TRUE(d.m_bDockBar);
    EXPECT_EQ(d.m_arrBarID, (std::vector<UINT>{AFX_IDW_TOOLBAR, 0, AFX_IDW_TOOLBAR + 1}));

    // A shorter state leaves no old bar sections behind.
    loaded.m_arrBarInfo.pop_back();
    loaded.SaveState(L"Bars");
    // The default of 0 comes back because the section of the dropped second bar is gone; its id
    // was not 0.
    EXPECT_EQ(m_app->GetProfileInt(L"Bars-Bar1", L"BarID", 0), 0u);
    ASSERT_TRUE(loaded.LoadState(L"Bars"));
    EXPECT_EQ(loaded.GetCount(), 1);
    loaded.Clear();
    EXPECT_EQ(loaded.GetCount(), 0);
}

TEST_F(DockStateTest, BadStoredValuesLoadNothing)
{
    struct Case {
        const wchar_t* section;
        const wchar_t* entry;
        int value;
    };
    const Case cases[] = {
        {L"S-Summary", L"Bars", 100000},  // far more bars than any frame has
        {L"S-Summary", L"Bars", -3},
        {L"S-Bar0", L"BarID", 0},         // not a bar id
        {L"S-Bar0", L"BarID", 70000},
        {L"S-Bar1", L"Bars", 5000},       // a dock bar's list
        {L"S-Bar1", L"Bar#0", -1},
    };
    for (const Case& c : cases) {
        // Each pass saves a good state first, which repairs the previous damage: the 100000
        // written to Bars becomes 2 again. Exactly one stored value is therefore wrong at each
        // load.
        CDockState good;
        for (UINT id : {UINT(AFX_IDW_TOOLBAR), UINT(AFX_IDW_DOCKBAR_TOP)})
            good.Add()->m_nBarID = id;
        // The second entry needs a list of its own, since the two S-Bar1 cases overwrite that
        // list's count and its first id.
        good.m_arrBarInfo[1]->m_bDockBar = TRUE;
        good.m_arrBarInfo[1]->m_arrBarID = {AFX_IDW_TOOLBAR};
        good.SaveState(L"S");
        m_app->WriteProfileInt(c.section, c.entry, c.value);
        CDockState state;
        // An entry is put in beforehand so that the count of 0 below means something: a failed
        // load must also empty the object, not leave old entries in it.
        state.Add();
        EXPECT_FALSE(state.LoadState(L"S")) << c.section << " " << c.entry << " " << c.value;
        EXPECT_EQ(state.GetCount(), 0);
    }
    CDockState none;
    EXPECT_FALSE(none.LoadState(L"Never Saved"));
}

TEST_F(DockStateTest, AFramesBarsAreSavedAndPutBack)
{
    auto* pFrame = new CFrameWnd; // deletes itself
    ASSERT_TRUE(pFrame->Create(nullptr, L"bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 480)));
    m_app->m_pMainWnd = pFrame;
    CWnd pane;
    // The layout gives the pane with this id whatever the bars leave free, so its rectangle shows
    // where the bars are.
    ASSERT_TRUE(pane.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 1, 1), pFrame, AFX_IDW_PANE_FIRST));
    CPlainBar tool, status;
    ASSERT_TRUE(tool.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), pFrame, AFX_IDW_TOOLBAR));
    ASSERT_TRUE(status.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, CRect(), pFrame, AFX_IDW_STATUS_BAR));
    pFrame->RecalcLayout();

    pFrame->ShowControlBar(&status, FALSE, FALSE);
    tool.SetBarStyle(CBRS_LEFT);
    pFrame->SaveBarState(L"Main");
    // The hidden status bar is counted too; a bar's visibility is saved, not used to leave it out.
    EXPECT_EQ(m_app->GetProfileInt(L"Main-Summary", L"Bars", 0), 2u);

    // Changed afterwards, then loaded: the saved state is back, laid out.
    pFrame->ShowControlBar(&status, TRUE, FALSE);
    tool.SetBarStyle(CBRS_TOP);
    pFrame->RecalcLayout();
    ASSERT_TRUE(pFrame->LoadBarState(L"Main"));
    EXPECT_FALSE(status.IsVisible());
    // CBRS_LEFT holds border bits besides the alignment, so only the alignment part is compared.
    EXPECT_EQ(tool.GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_LEFT));
    CRect rcPane, rcClient;
    pane.GetWindowRect(&rcPane);
    pFrame->ScreenToClient(&rcPane);
    pFrame->GetClientRect(&rcClient);
    // The tool bar takes 20 on the left. The top is 0 because it has left that edge, and the
    // bottom is the client's because the status bar is hidden. No RecalcLayout is called here, so
    // LoadBarState must do the layout.
    EXPECT_EQ(rcPane, CRect(20, 0, rcClient.right, rcClient.bottom));

    // A state naming a bar that is gone still applies to the others.
    CDockState state;
    state.Add()->m_nBarID = 4321;
    CControlBarInfo* pInfo = state.Add();
    // Visibility stays at its default of TRUE, which is why the hidden status bar shows again.
    pInfo->m_nBarID = AFX_IDW_STATUS_BAR;
    pFrame->SetDockState(state);
    EXPECT_TRUE(status.IsVisible());
    // SetDockState writes the bar it found into each entry, or null when no bar has that id.
    EXPECT_EQ(state.m_arrBarInfo[0]->m_pBar, nullptr);
    EXPECT_EQ(state.m_arrBarInfo[1]->m_pBar, &status);

    EXPECT_FALSE(pFrame->LoadBarState(L"Nothing"));
    // Destroying the frame also destroys the child windows, while their local objects still exist.
    pFrame->DestroyWindow();
    m_app->m_pMainWnd = nullptr;
}

} // namespace
