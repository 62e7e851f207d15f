// The menu hash keeps one copy per menu handle, written and read with the
// bar's own archive form, and only while the process runs.
#include "MenuBarFixture.h"

#include "Archive.h"

namespace {

// A button that records whether the hash was busy while it was archived.
class CHashProbeButton : public CVizoToolbarButton {
    // The serial macros let an archive rebuild the button by its runtime class, so a probe that
    // was saved comes back from a load as a probe and records again.
    DECLARE_SERIAL(CHashProbeButton)
public:
    // Reading an archive first builds the object with this constructor and only then calls
    // Serialize to fill it in.
    CHashProbeButton() = default;
    explicit CHashProbeButton(UINT nID) : CVizoToolbarButton(nID, -1, L"probe") {}
    void Serialize(CArchive& ar) override
    {
        // The state is noted before the base class runs, in both directions, so each pass over a
        // button adds exactly one entry whether it is stored or loaded.
        s_busySeen.push_back(g_menuHash.IsBusy());
        CVizoToolbarButton::Serialize(ar);
    }
    // Static because a load creates a new button object: a member would lose what the saved object
    // had recorded.
    static std::vector<BOOL> s_busySeen;
};
IMPLEMENT_SERIAL(CHashProbeButton, CVizoToolbarButton, VERSIONABLE_SCHEMA | 1)
std::vector<BOOL> CHashProbeButton::s_busySeen;

class MenuHashTest : public VizoMenuBarTest {
protected:
    void SetUp() override
    {
        VizoMenuBarTest::SetUp();
        m_hMenu = ::CreatePopupMenu();
        m_hOther = ::CreatePopupMenu();
    }
    void TearDown() override
    {
        ::DestroyMenu(m_hMenu);
        ::DestroyMenu(m_hOther);
        VizoMenuBarTest::TearDown();
    }
    // Replaces the bar's content. An id of 0 stands for a separator here and in Ids, so {10, 0,
    // 11} gives three buttons that read back as the same list.
    static void Fill(CVizoToolBar& bar, const std::vector<UINT>& ids)
    {
        bar.RemoveAllButtons();
        for (UINT nID : ids) {
            if (nID == 0)
                bar.InsertButton(0u); // a separator
            else
                bar.InsertButton(new CVizoToolbarButton(nID, -1, L"item"));
        }
    }
    static std::vector<UINT> Ids(const CVizoToolBar& bar)
    {
        std::vector<UINT> ids;
        for (int i = 0; i < bar.GetCount(); ++i)
            ids.push_back(bar.GetButton(i)->m_nID);
        return ids;
    }
    HMENU m_hMenu = nullptr;
    HMENU m_hOther = nullptr;
};

} // namespace

TEST_F(MenuHashTest, ACopyComesBackAsOftenAsAskedAndPerMenu)
{
    CVizoToolBar bar;
    Fill(bar, {10, 0, 11});
    ASSERT_TRUE(g_menuHash.SaveMenuBar(m_hMenu, &bar));
    Fill(bar, {20});
    ASSERT_TRUE(g_menuHash.SaveMenuBar(m_hOther, &bar));

    for (int nTimes = 0; nTimes < 2; ++nTimes) { // the copy is read from its start each time
        // A different button is put in first, so the comparison below also shows that a load
        // replaces the bar's content instead of adding to it.
        Fill(bar, {99});
        ASSERT_TRUE(g_menuHash.LoadMenuBar(m_hMenu, &bar));
        EXPECT_EQ(Ids(bar), (std::vector<UINT>{10, 0, 11}));
        EXPECT_TRUE(bar.GetButton(1)->IsSeparator());
    }
    ASSERT_TRUE(g_menuHash.LoadMenuBar(m_hOther, &bar));
    EXPECT_EQ(Ids(bar), std::vector<UINT>{20});

    // Saving again replaces the copy.
    Fill(bar, {30, 31});
    ASSERT_TRUE(g_menuHash.SaveMenuBar(m_hMenu, &bar));
    Fill(bar, {});
    ASSERT_TRUE(g_menuHash.LoadMenuBar(m_hMenu, &bar));
    EXPECT_EQ(Ids(bar), (std::vector<UINT>{30, 31}));
}

TEST_F(MenuHashTest, AnEmptyBarIsNotStoredAndTheOlderCopyStays)
{
    CVizoToolBar bar;
    Fill(bar, {10});
    ASSERT_TRUE(g_menuHash.SaveMenuBar(m_hMenu, &bar));
    Fill(bar, {});
    // Refusing the empty bar must not drop the copy saved above, which the load below still finds
    // under the same handle.
    EXPECT_FALSE(g_menuHash.SaveMenuBar(m_hMenu, &bar));
    EXPECT_FALSE(g_menuHash.SaveMenuBar(nullptr, &bar));
    ASSERT_TRUE(g_menuHash.LoadMenuBar(m_hMenu, &bar));
    EXPECT_EQ(Ids(bar), std::vector<UINT>{10});
}

TEST_F(MenuHashTest, RemovedAndCleanedCopiesAreGone)
{
    CVizoToolBar bar;
    Fill(bar, {10});
    ASSERT_TRUE(g_menuHash.SaveMenuBar(m_hMenu, &bar));
    // One bar saved under two handles gives two separate copies: removing the first leaves the
    // second for CleanUp.
    ASSERT_TRUE(g_menuHash.SaveMenuBar(m_hOther, &bar));

    EXPECT_TRUE(g_menuHash.RemoveMenuBar(m_hMenu));
    // The second removal finds nothing under the handle and says so.
    EXPECT_FALSE(g_menuHash.RemoveMenuBar(m_hMenu));
    Fill(bar, {20});
    EXPECT_FALSE(g_menuHash.LoadMenuBar(m_hMenu, &bar));
    EXPECT_EQ(Ids(bar), std::vector<UINT>{20}) << "a failed load leaves the bar alone";

    g_menuHash.CleanUp();
    EXPECT_FALSE(g_menuHash.HasMenuBar(m_hOther));
    EXPECT_FALSE(g_menuHash.LoadMenuBar(m_hOther, &bar));
}

TEST_F(MenuHashTest, ButtonsSeeTheHashBusyOnlyWhileTheyAreArchivedByIt)
{
    CVizoToolBar bar;
    bar.InsertButton(new CHashProbeButton(10));
    // Cleared after the insertion, so the list holds only what the save and the load below add.
    CHashProbeButton::s_busySeen.clear();
    ASSERT_TRUE(g_menuHash.SaveMenuBar(m_hMenu, &bar));
    ASSERT_TRUE(g_menuHash.LoadMenuBar(m_hMenu, &bar));
    // The first TRUE comes from the saved button, the second from the new one the load created.
    EXPECT_EQ(CHashProbeButton::s_busySeen, (std::vector<BOOL>{TRUE, TRUE}));
    EXPECT_FALSE(g_menuHash.IsBusy());

    // A registry save is no hash copy.
    CHashProbeButton::s_busySeen.clear();
    EXPECT_TRUE(bar.SaveState(L"", 0));
    // One button archived once gives one entry, and FALSE shows that the busy state belongs to the
    // hash and not to archiving in general.
    EXPECT_EQ(CHashProbeButton::s_busySeen, std::vector<BOOL>{FALSE});
}
