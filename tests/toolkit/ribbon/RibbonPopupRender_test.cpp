// The ribbon's popups and other states as the screen shows them, against
// reference renders in the default and XP looks: collapsed panels and the
// ribbon collapsed for a small frame, the "UI Style" menu, the key-tip badges, a dense ribbon at 800 px with a
// collapsed panel's popup, the auto-hide ribbon's popup, the application
// menu and the backstage view. The minimised ribbon, the collapsed panel's
// popup, the application menu and the key tips also in both Scenic styles.
#include "RibbonDenseContent.h"
#include "RibbonFixture.h"
#include "RibbonRenderCompare.h"

#include "Resources.h"
#include "WinApp.h"

#include "VizoPopupMenu.h"
#include "toolkit_resource.h"
#include "VizoRibbonBackstagePageRecent.h"
#include "VizoRibbonBackstageView.h"
#include "VizoRibbonBackstageViewItemForm.h"
#include "VizoRibbonBackstageViewPanel.h"
#include "VizoRibbonKeyTip.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoVisualManagerScenic.h"
#include "VizoVisualManagerXP.h"

#include <string>

namespace {

// Brings ribbon popups and special states onto the screen and compares the pixels with stored
// reference images. A test passes a body to InLooks or InEachLook, which switches the visual
// manager, builds a fresh frame, runs the body with the reference name for that look and destroys
// the frame again. The bodies set up a state, redraw and pump so that painting is finished, then
// compare a rectangle that covers the ribbon or the frame, widened by the popup where one is open.
// The active visual manager outlives a frame, so UseLook and TearDown have to reset it.
class RibbonPopupRenderTest : public RibbonTest {
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        // Menu texts are the toolkit's and the class library's strings.
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
        AfxRegisterClassLibraryResources();
    }
    void TearDown() override
    {
        RibbonTest::TearDown();
        // InLooks leaves its last look active, for example Scenic2 after kEveryLook, so the
        // default look is restored here for the next test.
        UseLook(Look::Default);
    }
    // The order matters: InLooks uses the enumerator's value as an index into its suffix table, so
    // a new look needs an entry at the same place there.
    enum class Look { Default, XP, Scenic1, Scenic2 };
    static constexpr Look kEveryLook[] = {Look::Default, Look::XP, Look::Scenic1, Look::Scenic2};
    // Switches in three steps: clear the style of a Scenic manager that is still active, activate
    // the class for the new look, then set the style if the new manager is a Scenic one.
    static void UseLook(Look look)
    {
        // The Scenic style is class-wide: back to 0 before leaving Scenic.
        if (auto* pScenic = DYNAMIC_DOWNCAST(CVizoVisualManagerScenic, CVizoVisualManager::GetActive()))
            pScenic->SetStyle(0);
        CRuntimeClass* pClass = nullptr;
        if (look == Look::XP)
            pClass = RUNTIME_CLASS(CVizoVisualManagerXP);
        else if (look != Look::Default)
            pClass = RUNTIME_CLASS(CVizoVisualManagerScenic);
        // For Look::Default pClass is still null here, which selects the toolkit's default
        // manager.
        CVizoVisualManager::SetActiveClass(pClass);
        // The manager is fetched again because the class has just changed. The cast gives null for
        // the default and XP looks, so the else value 2 is reached by Scenic2 alone.
        if (auto* pScenic = DYNAMIC_DOWNCAST(CVizoVisualManagerScenic, CVizoVisualManager::GetActive()))
            pScenic->SetStyle(look == Look::Scenic1 ? 1 : 2);
    }
    // Runs `body` once in each of `looks` on a fresh frame `width` px wide;
    // the reference names get "_xp", "_scenic1" or "_scenic2".
    template <typename Looks, typename Body>
    void InLooks(const Looks& looks, int width, const std::string& name, Body body)
    {
        // Indexed by the value of Look: Scenic2 is 3 and turns "ribbon_app_menu" into
        // "ribbon_app_menu_scenic2".
        static const char* const suffix[] = {"", "_xp", "_scenic1", "_scenic2"};
        for (Look look : looks) {
            const char* sfx = suffix[static_cast<int>(look)];
            SCOPED_TRACE(*sfx ? sfx : "default look");
            // The look is set before the frame exists, so the frame and its ribbon are created and
            // laid out under the right manager.
            UseLook(look);
            // A failure here leaves InLooks and skips the remaining looks. A failed ASSERT inside
            // the body leaves just the lambda, so the frame is still destroyed and the next look
            // runs.
            ASSERT_NE(MakeRibbonFrame(CRect(0, 0, width, 500)), nullptr);
            body(name + sfx);
            DestroyRibbonFrame();
        }
    }
    // Covers the default and XP looks alone; a test that also wants the Scenic styles passes
    // kEveryLook to InLooks.
    template <typename Body>
    void InEachLook(int width, const std::string& name, Body body)
    {
        static constexpr Look kClassic[] = {Look::Default, Look::XP};
        InLooks(kClassic, width, name, body);
    }
    void Redraw()
    {
        // RDW_UPDATENOW paints the ribbon and its children before the call returns; Pump then
        // handles whatever messages that left behind.
        m_pRibbon->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
    }
    // The result is in screen coordinates, so it can be compared directly or joined with a popup's
    // window rectangle.
    CRect RibbonRect() const
    {
        CRect rect;
        m_pRibbon->GetWindowRect(rect);
        return rect;
    }
    static void ClosePopups()
    {
        // The active popup is asked for again after each close, so a chain of open menus is closed
        // one by one until none is left.
        while (CVizoPopupMenu* pMenu = CVizoPopupMenu::GetSafeActivePopupMenu()) {
            pMenu->SendMessage(WM_CLOSE);
            Pump();
        }
    }
};

TEST_F(RibbonPopupRenderTest, CollapsedPanelsAndTheCollapsedRibbonMatchTheirReferences)
{
    // The narrowest frame that keeps the ribbon: the panels that do not
    // fit become their named buttons, the always-large one stays.
    InEachLook(320, "ribbon_app_collapsed", [&](const std::string& name) {
        // The layout is checked before the picture, so a wrong collapse state is reported as such
        // and not just as differing pixels.
        EXPECT_FALSE(m_pFile->GetPanel(0)->IsCollapsed());
        EXPECT_TRUE(m_pFile->GetPanel(1)->IsCollapsed());
        EXPECT_TRUE(m_pFile->GetPanel(2)->IsCollapsed());
        Redraw();
        CompareScreenWithReference(RibbonRect(), name);
    });
    // One pixel narrower the frame drops the ribbon and the view takes its place.
    InEachLook(299, "ribbon_app_frame_299", [&](const std::string& name) {
        EXPECT_TRUE(m_pRibbon->IsCollapsedForSmallFrame());
        // The whole frame is repainted instead of calling Redraw, because the picture shows the
        // area the ribbon has given up.
        m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        CRect rect;
        m_frame->GetWindowRect(rect);
        // Limits the picture to the top 160 px of the frame, where the ribbon would otherwise
        // stand.
        rect.bottom = rect.top + 160;
        CompareScreenWithReference(rect, name);
    });
}

TEST_F(RibbonPopupRenderTest, TheMinimisedRibbonInScenicMatchesItsReference)
{
    static constexpr Look kScenic[] = {Look::Scenic1, Look::Scenic2};
    InLooks(kScenic, 800, "ribbon_app_minimized", [&](const std::string& name) {
        // The flag has to be set before both layout calls, which give the ribbon its reduced
        // height and move the view up.
        m_pRibbon->m_dwHideFlags = 1;
        m_frame->RecalcLayout();
        m_pRibbon->ForceRecalcLayout(TRUE);
        m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        // The tabs alone, then the frame's view below them.
        CRect rect;
        m_frame->GetWindowRect(rect);
        // RibbonRect is read after the new layout, so the picture ends 20 px below the tabs and
        // not below the full ribbon.
        rect.bottom = RibbonRect().bottom + 20;
        CompareScreenWithReference(rect, name);
        m_pRibbon->m_dwHideFlags = 0;
    });
}

TEST_F(RibbonPopupRenderTest, TheUiStyleMenuMatchesItsReference)
{
    InEachLook(800, "ribbon_app_ui_style", [&](const std::string& name) {
        // Opens the menu through a click on the button's centre, so the input path is tested along
        // with the picture.
        ClickRibbon(m_pUiStyle->GetRect().CenterPoint());
        CVizoPopupMenu* pMenu = m_pUiStyle->GetPopupMenu();
        ASSERT_NE(pMenu, nullptr);
        ASSERT_TRUE(pMenu->IsWindowVisible());
        Redraw();
        // The menu is a window of its own that redrawing the ribbon does not cover, so it gets its
        // own repaint.
        pMenu->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        CRect rect = RibbonRect();
        // Widens the rectangle so that the part of the menu hanging below the ribbon is compared
        // too.
        UnionWindowRect(rect, pMenu->GetSafeHwnd());
        CompareScreenWithReference(rect, name);
        ClosePopups();
    });
}

TEST_F(RibbonPopupRenderTest, TheAutoHidePopupMatchesItsReference)
{
    InEachLook(800, "ribbon_app_autohide_popup", [&](const std::string& name) {
        m_pRibbon->SetAutoHideMode(TRUE);
        Pump();
        ASSERT_TRUE(m_pRibbon->ShowAutoHidePopup(TRUE));
        Pump();
        CVizoRibbonPanelMenuBar* pBar = m_pRibbon->GetAutoHidePopupBar();
        ASSERT_NE(pBar, nullptr);
        // The bar sits inside the popup window. Its parent is the one to repaint and measure, so
        // that the popup's border is in the picture.
        CWnd* pPopup = pBar->GetParent();
        pPopup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        CRect rect = RibbonRect();
        UnionWindowRect(rect, pPopup->GetSafeHwnd());
        CompareScreenWithReference(rect, name);
        // Undone in reverse order: the popup closes first, then the mode that allowed it is
        // switched off.
        m_pRibbon->ShowAutoHidePopup(FALSE);
        m_pRibbon->SetAutoHideMode(FALSE);
        Pump();
    });
}

TEST_F(RibbonPopupRenderTest, KeyTipBadgesMatchTheirReference)
{
    InLooks(kEveryLook, 800, "ribbon_app_keytips", [&](const std::string& name) {
        // Alt released: the top level, badges on the tab and on "UI Style"
        // (the application's elements carry no key tips of their own).
        ::SetFocus(m_hView);
        // Bit 29 of the key message's lParam says that Alt is held down. Down and up follow each
        // other with no other key between, which is what starts key-tip navigation.
        m_pRibbon->TranslateSysKeyDown(Frame(), VK_MENU, 1u << 29);
        m_pRibbon->TranslateSysKeyUp(Frame(), VK_MENU);
        Pump();
        ASSERT_EQ(m_pRibbon->GetKeyboardNavigationLevel(), 0);
        Redraw();
        CRect rect = RibbonRect();
        int nShown = 0;
        for (int i = 0; i < m_pRibbon->GetKeyTipCount(); ++i) {
            const HWND hTip = m_pRibbon->GetKeyTip(i)->GetSafeHwnd();
            // Tips without a window or with a hidden one count as 0, so nShown is the number of
            // badges really on the screen.
            nShown += hTip != nullptr && ::IsWindowVisible(hTip) ? 1 : 0;
            UnionWindowRect(rect, hTip);
        }
        EXPECT_EQ(nShown, 2) << "F and s";
        CompareScreenWithReference(rect, name);
        // Leaves key-tip navigation before InLooks destroys the frame.
        Key(VK_ESCAPE);
    });
}

TEST_F(RibbonPopupRenderTest, ACollapsedPanelOfTheDenseRibbonMatchesItsReference)
{
    InLooks(kEveryLook, 800, "ribbon_dense_800_popup", [&](const std::string& name) {
        // The dense content replaces the application's.
        while (m_pRibbon->GetCategoryCount() > 0)
            m_pRibbon->RemoveCategory(0);
        m_pRibbon->RemoveAllFromTabs();
        // Both pointers referred to content that has just been removed, so they are cleared to
        // keep them from dangling.
        m_pFile = nullptr;
        m_pUiStyle = nullptr;
        ribbon_dense::BuildDenseRibbon(*m_pRibbon);
        m_pRibbon->SetActiveCategory(m_pRibbon->GetCategory(0));
        // Whether a panel is collapsed is decided by the layout, so this has to run before the
        // search below.
        m_frame->RecalcLayout();
        m_pRibbon->ForceRecalcLayout(TRUE);
        Pump();
        CVizoRibbonCategory* pCategory = m_pRibbon->GetActiveCategory();
        ASSERT_NE(pCategory, nullptr);
        CVizoRibbonPanel* pCollapsed = nullptr;
        // Stops at the first collapsed panel, so the reference depends on the order of the panels
        // in the dense content.
        for (int i = 0; i < pCategory->GetPanelCount() && pCollapsed == nullptr; ++i)
            if (pCategory->GetPanel(i)->IsCollapsed())
                pCollapsed = pCategory->GetPanel(i);
        ASSERT_NE(pCollapsed, nullptr) << "800 px is too narrow for eight dense panels";
        CVizoRibbonPanelMenu* pMenu = pCollapsed->ShowPopup();
        ASSERT_NE(pMenu, nullptr);
        Pump();
        Redraw();
        CRect rect = RibbonRect();
        UnionWindowRect(rect, pMenu->GetSafeHwnd());
        CompareScreenWithReference(rect, name);
        ClosePopups();
    });
}

TEST_F(RibbonPopupRenderTest, TheApplicationMenuMatchesItsReference)
{
    InLooks(kEveryLook, 800, "ribbon_app_menu", [&](const std::string& name) {
        // The menu is added anew for each look, because each look has a new frame and ribbon.
        ASSERT_NE(AddApplicationMenu(), nullptr);
        ASSERT_TRUE(m_pMainButton->OpenApplicationMenu());
        Pump();
        CVizoPopupMenu* pMenu = m_pMainButton->GetPopupMenu();
        ASSERT_NE(pMenu, nullptr);
        Redraw();
        pMenu->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        CRect rect = RibbonRect();
        UnionWindowRect(rect, pMenu->GetSafeHwnd());
        CompareScreenWithReference(rect, name);
        ClosePopups();
    });
}

TEST_F(RibbonPopupRenderTest, TheBackstageViewMatchesItsReference)
{
    InEachLook(800, "ribbon_app_backstage", [&](const std::string& name) {
        auto* pPanel =
            DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewPanel, m_pRibbon->AddBackstageCategory(L"Backstage", kStripSmall));
        ASSERT_NE(pPanel, nullptr);
        pPanel->AddCommand(kIdAppSave, L"&Save list", 2);
        pPanel->AddPage(L"&Info", new CVizoRibbonBackstageViewItemForm(0, nullptr));
        auto* pRecent = new CVizoRibbonBackstageViewItemForm(IDD_VIZO_RIBBON_BACKSTAGE_RECENT,
                                                             RUNTIME_CLASS(CVizoRibbonBackstagePageRecent));
        pRecent->SetRecentPageOptions(CVizoRibbonBackstagePageRecent::kShowPins);
        pPanel->AddPage(L"&Recent", pRecent);
        pPanel->AddCommand(kIdAppExit, L"E&xit");
        m_frame->RecalcLayout();
        Pump();
        // The starting page is chosen before the view opens and set back to -1 once it has closed.
        m_pRibbon->SetDefaultBackstagePage(1);
        ASSERT_TRUE(m_pRibbon->OpenBackstageView());
        Pump();
        ASSERT_NE(m_pRibbon->m_pBackstageView, nullptr);
        m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        CRect rect;
        m_frame->GetWindowRect(rect);
        // Compares the entire frame, since the view is not limited to the ribbon's rectangle.
        CompareScreenWithReference(rect, name);
        m_pRibbon->m_pBackstageView->SendMessage(WM_CLOSE);
        Pump();
        m_pRibbon->SetDefaultBackstagePage(-1);
    });
}

} // namespace
