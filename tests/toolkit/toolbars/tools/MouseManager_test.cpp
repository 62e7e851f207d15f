// Double-click bindings per view: what the manager answers, the stored
// "Mouse" value and how the workspace asks for the manager.
#include "../ToolBarFixture.h"

#include "VizoMouseManager.h"
#include "VizoRegistrySP.h"
#include "VizoToolbarServicesImpl.h"
#include "VizoWorkspace.h"

#include "Collections.h"

#include <cstring>

namespace {

// View ids are bound to command ids, and the bindings are sent through bytes and the registry and
// read back. The stored form is a count followed by view and command pairs, each value four bytes
// with the lowest first, which is how Ints builds the expected and the damaged data. Bytes that do
// not hold what their count promises must leave the earlier bindings alone. The last test has a
// workspace create and delete the manager through the registered toolbar services.
std::vector<BYTE> Ints(std::initializer_list<int> values)
{
    std::vector<BYTE> bytes;
    for (int v : values)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * i)));
    return bytes;
}

class MouseManagerTest : public ToolBarTest {
protected:
    void TearDown() override
    {
        // The stored value outlives the manager that wrote it, so it is deleted after each test to
        // keep the next one from finding it.
        CVizoRegistrySP regSP;
        regSP.Create(FALSE, FALSE).DeleteKey(L"SOFTWARE\\LumbrTests\\Mouse");
        ToolBarTest::TearDown();
    }
};

TEST_F(MouseManagerTest, BindingsSaveAsCountAndPairsAndLoadInPlaceOfTheOldOnes)
{
    CVizoMouseManager manager;
    // Constructing a manager is enough to make it the global one.
    EXPECT_EQ(g_pMouseManager, &manager);
    manager.SetViewCommand(7, 32775);
    manager.SetViewCommand(3, 32771);
    std::vector<BYTE> bytes;
    ASSERT_TRUE(manager.SaveToBytes(bytes));
    // View 7 was bound first, but the pairs come out in order of view id: count 2, then 3 and 7.
    EXPECT_EQ(bytes, Ints({2, 3, 32771, 7, 32775}));
    ASSERT_TRUE(manager.SaveState(L"SOFTWARE\\LumbrTests\\Mouse\\"));

    CVizoMouseManager other;
    // View 5 is not in the stored value; that it is gone after the load shows replacement rather
    // than merging.
    other.SetViewCommand(5, 40000);
    ASSERT_TRUE(other.LoadState(L"SOFTWARE\\LumbrTests\\Mouse\\"));
    EXPECT_EQ(other.GetBindings(), (std::map<int, UINT>{{3, 32771}, {7, 32775}}));
    EXPECT_FALSE(other.LoadState(L"SOFTWARE\\LumbrTests\\Mouse\\Missing\\"));
    EXPECT_EQ(other.GetBindings().size(), 2u) << "a missing value leaves the bindings";
}

TEST_F(MouseManagerTest, StoredBytesAreCheckedBeforeUse)
{
    // A count of 3 needs 4 + 3 * 8 = 28 bytes, but that case supplies 12. The huge count asks for
    // more bytes than 32 bits can express. A count of zero or less loads as an empty set, whatever
    // follows it.
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        BOOL bLoads;
        std::map<int, UINT> bindings;
    } cases[] = {
        {"zero count clears", Ints({0}), TRUE, {}},
        {"negative count clears", Ints({-5, 1, 2}), TRUE, {}},
        {"a repeated view: the last wins", Ints({2, 4, 10, 4, 11}), TRUE, {{4, 11}}},
        {"-1 is stored", Ints({1, 9, -1}), TRUE, {{9, 0xFFFFFFFFu}}},
        {"count beyond the bytes", Ints({3, 1, 2}), FALSE, {{1, 1}}},
        {"huge count", Ints({0x7FFFFFFF}), FALSE, {{1, 1}}},
        {"a pair cut short", Ints({2, 4, 10, 5}), FALSE, {{1, 1}}},
        {"a count cut short", {0x02, 0x00}, FALSE, {{1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CVizoMouseManager manager;
        // The binding 1 to 1 shows the outcome: it survives a refused load and disappears with an
        // accepted one.
        manager.SetViewCommand(1, 1);
        EXPECT_EQ(manager.LoadFromBytes(c.bytes.data(), static_cast<UINT>(c.bytes.size())), c.bLoads);
        EXPECT_EQ(manager.GetBindings(), c.bindings);
    }
}

TEST_F(MouseManagerTest, ViewsAreFoundByNameAndTheWorkspaceAsksTheToolbarsForTheManager)
{
    VIZORegisterToolbarServices();
    {
        // The inner block ends the workspace's life before the global pointer is checked at the
        // end.
        CVizoWorkspace workspace;
        ASSERT_TRUE(workspace.InitMouseManager());
        auto* pManager = dynamic_cast<CVizoMouseManager*>(g_pMouseManager);
        ASSERT_NE(pManager, nullptr);
        EXPECT_TRUE(pManager->AddView(3, L"Browser", 130));
        // Without an icon argument the view's icon reads back as 0.
        EXPECT_TRUE(pManager->AddView(4, L"alpha"));
        EXPECT_FALSE(pManager->AddView(5, L"Browser")) << "a name once";
        EXPECT_FALSE(pManager->AddView(3, L"Other")) << "an id once";
        EXPECT_EQ(pManager->FindViewId(L"Browser"), 3);
        // Names are compared with regard to case.
        EXPECT_EQ(pManager->FindViewId(L"browser"), -1);
        EXPECT_EQ(pManager->FindViewIcon(3), 130u);
        EXPECT_EQ(pManager->FindViewIcon(4), 0u);
        CStringList names;
        pManager->ListViewNames(names);
        EXPECT_EQ(names.GetCount(), 2);

        pManager->SetViewCommand(3, 32771);
        EXPECT_EQ(pManager->GetDoubleClickCommand(3), 32771u);
        pManager->SetViewCommand(3, 0);
        EXPECT_EQ(pManager->FindViewCommand(3), 0u) << "0 removes the binding";
        pManager->SetViewCommand(3, 32771);
        CFrameWnd* pFrame = Frame();
        // The answer tells whether the view had a command bound: view 3 has one again, view 4
        // never got one.
        EXPECT_TRUE(workspace.OnViewDoubleClick(pFrame, 3));
        EXPECT_FALSE(workspace.OnViewDoubleClick(pFrame, 4)) << "unbound: a beep";
    }
    EXPECT_EQ(g_pMouseManager, nullptr) << "the workspace deleted the one it made";
}

} // namespace
