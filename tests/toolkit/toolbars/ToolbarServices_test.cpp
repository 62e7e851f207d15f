// What the toolbars answer the foundation once registered, and the narrow
// customisation interface's answers while nothing customises.
#include "VizoCmdUsageCount.h"
#include "VizoCommandManager.h"
#include "VizoCustomizeServices.h"
#include "VizoReBar.h"
#include "VizoToolbarCustomize.h"
#include "VizoToolbarDropSource.h"
#include "VizoToolbarServicesImpl.h"
#include "VizoToolkitStartUp.h"
#include "VizoUserTool.h"
#include "VizoUserToolsManager.h"

#include <gtest/gtest.h>

namespace {

// Tests the process-wide slots into which the toolbars, the command manager and the customisation
// services are registered, and the answers given while a slot is empty. The fixture empties the
// toolbar slot before its test and afterwards restores it and the command manager, then clears
// usage counts and images. Register returns the former holder, which is how both the fixture and
// the customisation test put things back. The user tools test works on a manager of its own.
class ToolbarServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIZOToolkitStartUp();
        m_pPrevious = VizoToolbarNeighbour::Register(nullptr);
        m_pPreviousManager = VIZOGetCommandManager();
    }
    void TearDown() override
    {
        VizoToolbarNeighbour::Register(m_pPrevious);
        VIZOSetCommandManager(m_pPreviousManager);
        CCmdUsageCount::Instance().Clear();
        CVizoCommandManager::Instance().ClearImages();
    }
    CVizoToolbarServices* m_pPrevious = nullptr;
    IVizoCommandManager* m_pPreviousManager = nullptr;
};

TEST_F(ToolbarServicesTest, RegistrationPutsTheToolbarsAndTheCommandManagerInPlace)
{
    // Get returns a usable object even while nothing is registered; its answer is simply FALSE.
    EXPECT_FALSE(VizoToolbarNeighbour::Get().AddCommandUsage(100)) << "without toolbars nothing is counted";
    VIZORegisterToolbarServices();
    VIZORegisterToolbarServices(); // again: harmless
    ASSERT_TRUE(VizoToolbarNeighbour::IsRegistered());
    EXPECT_EQ(VIZOGetCommandManager(), &CVizoCommandManager::Instance());

    CVizoToolbarServices& services = VizoToolbarNeighbour::Get();
    EXPECT_TRUE(services.AddCommandUsage(100));
    EXPECT_FALSE(services.AddCommandUsage(0));
    EXPECT_FALSE(services.AddCommandUsage(0xF060));
    // The count is one because the attempt before registration left no trace, and the ids 0 and
    // 0xF060 were refused.
    EXPECT_EQ(CCmdUsageCount::Instance().GetCount(100), 1u);

    CVizoReBar rebar;
    CWnd plain;
    EXPECT_TRUE(services.IsReBar(&rebar));
    EXPECT_FALSE(services.IsReBar(&plain));
    EXPECT_FALSE(services.IsReBar(nullptr));
    EXPECT_FALSE(services.LoadReBarState(&plain, L"Software\\"));

    // The global clean-up forgets images and counts.
    CVizoCommandManager::Instance().RegisterImage(100, 4);
    services.CleanUpImages();
    EXPECT_EQ(CVizoCommandManager::Instance().LookupImage(100), -1);
    // The use of command 100 counted above is gone too, so one call clears both stores.
    EXPECT_EQ(CCmdUsageCount::Instance().GetTotal(), 0u);
    EXPECT_EQ(services.CreateUserToolsManager(), nullptr) << "no user tools are made";
}

TEST(CustomizeServices, NothingCustomisesUntilTheMachineryRegisters)
{
    // Registering the toolbars (an earlier test) puts the menu sounds in.
    CVizoCustomizeServices* pRegistered = VizoCustomizeNeighbour::Register(nullptr);
    CVizoCustomizeServices& services = VizoCustomizeNeighbour::Get();
    EXPECT_EQ(services.GetCustomizeSheet(), nullptr);
    EXPECT_EQ(services.RunButtonAppearanceDialog(nullptr, nullptr, nullptr, 0, FALSE), IDCANCEL);
    // The request counter is reset first so that the two calls below give exactly 2. Without a
    // registered player both return 0, yet each request is still recorded.
    services.ResetMenuSounds();
    EXPECT_EQ(PlayMenuSound(VIZO_MENU_SOUND_POPUP), 0);
    EXPECT_EQ(PlayMenuSound(VIZO_MENU_SOUND_COMMAND), 0);
    EXPECT_EQ(services.GetLastMenuSound(), VIZO_MENU_SOUND_COMMAND);
    EXPECT_EQ(services.GetMenuSoundRequests(), 2);

    CVizoToolbarCustomize sheet(nullptr, TRUE, 0x1FF);
    EXPECT_FALSE(sheet.Create());
    EXPECT_EQ(sheet.GetCommandName(100), nullptr);
    // The sheet was created with 0x1FF, which includes 0x40, so a clear bit shows that the sheet
    // removes it.
    EXPECT_EQ(sheet.GetFlags() & 0x40, 0u);

    // The drop source starts out outside every toolbar with no drag begun.
    CVizoToolbarDropSource& source = CVizoToolbarDropSource::Get();
    EXPECT_TRUE(source.m_bDeleteOnDrop);
    EXPECT_FALSE(source.m_bDragStarted);
    EXPECT_EQ(source.GiveFeedback(DROPEFFECT_MOVE), DRAGDROP_S_USEDEFAULTCURSORS) << "no cursors loaded yet";
    // The slot is shared by the whole process, so later tests need the former services back.
    VizoCustomizeNeighbour::Register(pRegistered);
}

TEST(UserToolsManager, HandsOutIdsOfItsBand)
{
    // The band 100 to 101 includes both ends, which leaves room for two tools. The id 50 lies
    // outside it and is never found as a tool.
    CVizoUserToolsManager manager(50, 100, 101);
    EXPECT_EQ(g_pUserToolsManager, nullptr);
    CVizoUserTool* pFirst = manager.CreateNewTool();
    CVizoUserTool* pSecond = manager.CreateNewTool();
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(manager.CreateNewTool(), nullptr) << "the band is full";
    EXPECT_EQ(manager.FindTool(101), pSecond);
    EXPECT_EQ(manager.FindTool(50), nullptr);
    EXPECT_FALSE(manager.InvokeTool(100)) << "an empty command starts nothing";
    EXPECT_TRUE(manager.RemoveTool(pFirst));
    // Removing the first tool frees 100, and the next new tool takes that id again.
    EXPECT_EQ(manager.CreateNewTool()->m_uiCmdId, 100u);
}

} // namespace
