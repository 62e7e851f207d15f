// The category's naming, panel list, show/hide bits and activation clock,
// and its tab's double click, tooltip and accessibility record.
#include "RibbonElementFixture.h"

#include "VizoRibbonCategory.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonTab.h"

#include "Kernel.h"

namespace {

using RibbonCategoryTest = RibbonElementTest;

// A text after a newline gives the key tip as it stands (HK). Otherwise the key is the character
// after the ampersand with its case kept, so Vi&ew gives e, and a name with neither has no key. A
// null source gives an empty name. The bar is null throughout, so the naming has to work without a
// ribbon.
TEST_F(RibbonCategoryTest, NameLosesItsAmpersandsAndGivesTheTabItsKeyTip)
{
    struct Case {
        LPCTSTR source;
        LPCTSTR name;
        LPCTSTR keys;
    } cases[] = {
        {L"&File", L"File", L"F"},
        {L"Home\nHK", L"Home", L"HK"},
        {L"Vi&ew", L"View", L"e"},
        {L"Plain", L"Plain", L""},
        {nullptr, L"", L""},
    };
    for (const Case& c : cases) {
        CVizoRibbonCategory category(nullptr, c.source, 0, 0);
        EXPECT_STREQ(category.GetName(), c.name) << c.name;
        EXPECT_STREQ(category.GetTab().GetKeys(), c.keys) << c.name;
    }
    // An empty name still shows something to click.
    CVizoRibbonCategory empty(nullptr, L"", 0, 0);
    EXPECT_STREQ(empty.GetDisplayName(), L" ");
}

TEST_F(RibbonCategoryTest, PanelsAreOwnedKeyedAndLookedUpWithoutThrowingOnMisses)
{
    CVizoRibbonCategory category(nullptr, L"&File", 0, 0);
    CVizoRibbonPanel* pImport = category.AddPanel(L"Email Import");
    CVizoRibbonPanel* pExport = category.AddPanel(L"Email Export");
    // The last argument is the position: Home goes in at 0 and pushes Email Import to 1 and Email
    // Export to 2, which the index checks below rely on.
    CVizoRibbonPanel* pHome = category.AddPanel(L"Home", nullptr, nullptr, TRUE, 0);
    ASSERT_EQ(category.GetPanelCount(), 3);
    EXPECT_EQ(category.GetPanel(0), pHome);
    EXPECT_EQ(category.GetPanelIndex(pExport), 2);
    EXPECT_EQ(pImport->GetParentCategory(), &category);
    EXPECT_EQ(pHome->GetDefaultButton().GetParentCategory(), &category);
    // Every panel takes a key of its own.
    EXPECT_NE(pImport->m_nCustomKey, pExport->m_nCustomKey);
    // All three pairs are compared, because two keys that each differ from a third may still equal
    // each other.
    EXPECT_NE(pHome->m_nCustomKey, pExport->m_nCustomKey);
    EXPECT_NE(pHome->m_nCustomKey, pImport->m_nCustomKey);

    EXPECT_EQ(category.GetPanelIndex(nullptr), -1);
    EXPECT_EQ(category.FindPanelWithElem(nullptr), nullptr);
    EXPECT_EQ(category.GetPanelFromPoint(CPoint(5, 5)), nullptr);
    // With three panels the valid indexes are 0 to 2, so 3 and -1 are the nearest misses on either
    // side. RemovePanel answers these with FALSE, unlike GetPanel below.
    EXPECT_FALSE(category.RemovePanel(3));
    EXPECT_FALSE(category.RemovePanel(-1));
    BOOL bThrown = FALSE;
    try {
        category.GetPanel(3);
    } catch (CException* e) {
        // MFC throws its exceptions by pointer, and the handler that ends one must release it with
        // Delete.
        e->Delete();
        bThrown = TRUE;
    }
    EXPECT_TRUE(bThrown);
    // This takes out Home, so pHome must not be used from here on. Two panels remain, yet no main
    // panel is reported.
    EXPECT_TRUE(category.RemovePanel(0));
    EXPECT_EQ(category.GetPanelCount(), 2);
    EXPECT_EQ(category.GetMainPanel(), nullptr);
}

TEST_F(RibbonCategoryTest, ShowElementsTouchesOnlyTheMinimisedBit)
{
    // A ribbon collapsed for a small frame (bit 1) stays collapsed when a
    // category shows or hides its elements.
    CVizoRibbonBar bar;
    // Declared after the bar, so it is destroyed first and the bar outlives the category that
    // points to it.
    CVizoRibbonCategory category(&bar, L"Home", 0, 0);
    bar.m_dwHideFlags = 2;
    category.ShowElements(TRUE);
    EXPECT_EQ(bar.m_dwHideFlags, 2u);
    category.ShowElements(FALSE);
    // Hiding adds bit 0 to the 2 already there, giving 3; showing again clears just that bit and
    // leaves 2.
    EXPECT_EQ(bar.m_dwHideFlags, 3u);
    category.ShowElements(TRUE);
    EXPECT_EQ(bar.m_dwHideFlags, 2u);
}

TEST_F(RibbonCategoryTest, ActivationTimeComesFromTheMonotonicClock)
{
    CVizoRibbonBar bar;
    CVizoRibbonCategory category(&bar, L"Home", 0, 0);
    EXPECT_EQ(category.GetActivationTime(), -1);
    // GetTickCount64 counts milliseconds since the system started, so setting the wall clock does
    // not disturb it. Reading it before and after the call brackets the stamp without assuming how
    // long the call takes.
    const LONGLONG before = static_cast<LONGLONG>(GetTickCount64());
    category.SetActive(TRUE);
    const LONGLONG after = static_cast<LONGLONG>(GetTickCount64());
    EXPECT_TRUE(category.IsActive());
    EXPECT_GE(category.GetActivationTime(), before);
    EXPECT_LE(category.GetActivationTime(), after);
    category.SetActive(FALSE);
    // -1 stands for no activation time, both before the first activation and after deactivation.
    EXPECT_EQ(category.GetActivationTime(), -1);

    // While minimised only the flag changes.
    bar.m_dwHideFlags = 1;
    category.SetActive(TRUE);
    EXPECT_TRUE(category.IsActive());
    EXPECT_EQ(category.GetActivationTime(), -1);
    EXPECT_EQ(bar.m_dwHideFlags, 1u);
}

TEST_F(RibbonCategoryTest, TabToolTipOnlyWhileTruncated)
{
    CVizoRibbonCategory category(nullptr, L"&File", 0, 0);
    CVizoRibbonTab& tab = category.GetTab();
    EXPECT_TRUE(tab.GetToolTipText().IsEmpty());
    // Set by hand, because no layout runs here that could find the tab too narrow for its text.
    tab.m_bIsTruncated = TRUE;
    EXPECT_STREQ(tab.GetToolTipText(), L"File");
    EXPECT_EQ(tab.GetRegularSize(nullptr), CSize(0, 0));
}

TEST_F(RibbonCategoryTest, DoubleClickRightAfterActivationDoesNotMinimise)
{
    // The frame learns of each toggle through the registered message.
    struct ToggleFrame : CElemTestFrame {
        std::vector<WPARAM> toggles;
        // Records the wParam of each toggle and answers it here; everything else goes on to the
        // base frame. A registered message gets its number at run time, so it is compared with if,
        // as a case label would need a constant.
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == VIZOMSG_DOVO_ON_TOGGLE_RIBBON_MINIMIZE_STATE) {
                toggles.push_back(wParam);
                return 0;
            }
            return CElemTestFrame::WindowProc(message, wParam, lParam);
        }
    };
    auto* pFrame = new ToggleFrame;
    m_frame = pFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 900, 700)));
    m_app.m_pMainWnd = pFrame;
    m_bar = new CVizoRibbonBar;
    ASSERT_TRUE(m_bar->Create(pFrame));
    m_ownedBar.reset(m_bar);

    CVizoRibbonCategory category(m_bar, L"&File", 0, 0);
    // The rectangle is given by hand, since the test never lays this category out. The clicks at
    // (60, 30) fall inside it.
    category.GetTab().m_rect = CRect(50, 20, 100, 40);
    category.SetActive(TRUE);

    // The double click that follows the activating click is ignored.
    category.GetTab().OnLButtonDblClk(CPoint(60, 30));
    EXPECT_FALSE(m_bar->IsMinimized());
    EXPECT_TRUE(pFrame->toggles.empty());

    // Later, it minimises, and again restores.
    category.m_lActivationTime -= 2 * static_cast<LONGLONG>(GetDoubleClickTime());
    category.GetTab().OnLButtonDblClk(CPoint(60, 30));
    EXPECT_TRUE(m_bar->IsMinimized());
    category.GetTab().OnLButtonDblClk(CPoint(60, 30));
    EXPECT_FALSE(m_bar->IsMinimized());
    // One message for each real toggle, 1 for minimising and then 0 for restoring. The ignored
    // double click adds nothing.
    EXPECT_EQ(pFrame->toggles, (std::vector<WPARAM>{1, 0}));
}

TEST_F(RibbonCategoryTest, TabAccessibilityRecordFollowsTheMinimisedState)
{
    ASSERT_NE(MakeBar(), nullptr);
    CVizoRibbonCategory category(m_bar, L"&File", 0, 0);
    CVizoRibbonTab& tab = category.GetTab();
    tab.m_rect = CRect(50, 20, 100, 40);
    category.SetActive(TRUE);

    CVizoAccessibilityData data;
    ASSERT_TRUE(tab.FillAccData(m_bar, data));
    EXPECT_STREQ(data.m_strAccName, L"File");
    EXPECT_EQ(data.m_nAccRole, ROLE_SYSTEM_PAGETAB);
    // The F comes from the ampersand in the category's name, by way of the tab's key tip.
    EXPECT_STREQ(data.m_strAccKeys, L"Alt, F");
    EXPECT_STREQ(data.m_strAccDefAction, L"Switch");
    EXPECT_EQ(data.m_nAccState, 0x300002);

    m_bar->m_dwHideFlags = 1;
    // The same record is filled again, so the state and the action from the first call have to be
    // overwritten.
    ASSERT_TRUE(tab.FillAccData(m_bar, data));
    // 0x300000 is common to both states. The 2 set while the tab is active in an open ribbon gives
    // way to 0x40000000 once it is minimised.
    EXPECT_EQ(data.m_nAccState, 0x40300000);
    EXPECT_STREQ(data.m_strAccDefAction, L"Open");

    // The default-action query answers "Switch" in every state.
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR action = nullptr;
    // The ribbon is still minimised here, so this answer differs on purpose from the "Open" that
    // FillAccData has just given. The returned string belongs to the caller, who frees it.
    ASSERT_EQ(tab.get_accDefaultAction(self, &action), S_OK);
    EXPECT_STREQ(action, L"Switch");
    SysFreeString(action);
}

} // namespace
