// Names and marks the rest of the toolkit takes from the customisation: the
// Add or Remove Buttons entries of a toolbar, and the application's
// customise command.
#include "CustomizeSheetFixture.h"

#include "VizoCustomizeMenuButton.h"
#include "VizoPopupMenuBar.h"
#include "VizoToolbarsPage.h"
#include "VizoWinApp.h"

#include <set>
#include <tuple>

namespace {

// A bar that may hide buttons while customising.
class CHidingToolBar : public CVizoToolBar {
public:
    // The second list in the test below depends on this answer: it is what lets the hidden button
    // drop out in customise mode.
    BOOL IsHideAllowedInCustomize() const override { return TRUE; }
};

} // namespace

TEST_F(CustomizeSheetTest, AddOrRemoveEntriesTakeCatalogueNamesAndSkipHiddenButtons)
{
    ASSERT_NE(MakeSheetFrame(), nullptr);
    // This bar is a local and not in m_bars, so the fixture does not destroy its window; the test
    // does so at its end.
    CHidingToolBar bar;
    ASSERT_TRUE(bar.Create(m_frame, VIZO_DEFAULT_TOOLBAR_STYLE, 0xE805));
    // The empty text makes the entry take "&Open...", the text command 101 has in the fixture's
    // File menu.
    bar.InsertButton(new CVizoToolbarButton(101, -1, L""));   // named by the catalogue
    bar.InsertButton(new CVizoToolbarButton(103, -1, L"Cut"));
    bar.InsertButton(new CVizoToolbarButton(104, -1, L"apple"));
    // Hidden before either list is taken, so customise mode is the only difference between the
    // two.
    bar.GetButton(2)->SetVisible(FALSE);

    // Each call starts with a new menu and an empty command set, so the first list cannot affect
    // the second.
    auto entries = [&]() {
        CVizoPopupMenuBar menu;
        std::set<UINT> commands;
        CVizoCustomizeMenuButton::AddPresentEntries(&menu, &bar, &commands);
        std::vector<std::wstring> texts;
        for (int i = 0; i < menu.GetCount(); ++i)
            texts.emplace_back(menu.GetButton(i)->m_strText);
        return texts;
    };
    // Outside customisation every button is listed.
    EXPECT_EQ(entries(), (std::vector<std::wstring>{L"&Open...", L"Cut", L"apple"}));
    // Customising: the button the bar hid is not.
    CVizoToolBar::SetCustomizeMode(m_frame);
    EXPECT_EQ(entries(), (std::vector<std::wstring>{L"&Open...", L"Cut"}));
    CVizoToolBar::SetCustomizeMode(nullptr);
    bar.DestroyWindow();
}

// Runs without the fixture, so it registers the services, sets the string hook and cleans up the
// windows itself.
TEST(CustomizeApplicationTest, TheSheetOpensOnlyForAFrameWithUserToolbarsWhenBothIdsAreSet)
{
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    VIZORegisterToolbarServices();
    const AfxLoadStringHook pfnOld = AfxGetLoadStringHook();
    AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    {
        // The inner block ends the application object before the hook is put back and the leftover
        // windows are counted.
        CVizoWinApp app(FALSE);
        EXPECT_FALSE(app.ShowCustomizeDialog()) << "no frame";
        EXPECT_EQ(VIZOGetCustomizeSheet(), nullptr);

        auto* pFrame = new CVizoFrameWnd; // deletes itself with its window
        ASSERT_TRUE(pFrame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400)));
        app.m_pMainWnd = pFrame;
        // With the last id 0 the sheet still opens but allows no user toolbars; with 0xE900 to
        // 0xE909 it allows them.
        for (const auto& [uiFirst, uiLast, bAllowed] :
             {std::tuple<UINT, UINT, BOOL>{0xE900, 0, FALSE}, std::tuple<UINT, UINT, BOOL>{0xE900, 0xE909, TRUE}}) {
            app.m_CustomizationSettings.m_uiUserToolbarFirst = uiFirst;
            app.m_CustomizationSettings.m_uiUserToolbarLast = uiLast;
            EXPECT_TRUE(app.ShowCustomizeDialog());
            CVizoToolbarCustomize* pSheet = VIZOGetCustomizeSheet();
            ASSERT_NE(pSheet, nullptr);
            EXPECT_TRUE(pSheet->IsAutoSetFromMenus());
            EXPECT_EQ(pSheet->GetToolbarsPage()->AreUserToolbarsAllowed(), bAllowed);
            // The sheet must be gone before the next round, so that the next call makes a new one
            // from the changed ids.
            pSheet->DestroyWindow();
            PlatformPumpMessages();
        }
        pFrame->DestroyWindow();
        // The frame has deleted itself with its window, so the pointer would dangle.
        app.m_pMainWnd = nullptr;
        PlatformPumpMessages();
    }
    AfxSetLoadStringHook(pfnOld);
    EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
}
