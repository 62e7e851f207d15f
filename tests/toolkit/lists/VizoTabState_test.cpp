// The tab window's saved state: the archive's exact form, damaged input,
// and applying a read state to the tabs present.
#include "TabWndFixture.h"

#include "Archive.h"
#include "Exception.h"
#include "MemFile.h"

#include <cstdlib>

namespace {

// Carries tab state out of a tab window and back through memory files, and checks both ways
// against bytes put together by hand. StoreTabState yields the bytes, LoadTabState feeds bytes in,
// and TabArchive builds expected or damaged input field by field: the tab count, one record per
// tab, the active index and the location. Restoring takes two steps: loading fills a separate list
// of restored tabs, and ApplyRestoredTabInfo then carries it over to the tabs present, matched by
// their control ids.
std::vector<BYTE> StoreTabState(CVizoBaseTabWnd& tabs)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        tabs.Serialize(ar);
        // The archive buffers what it writes, so it is closed before the length of the file is
        // read.
        ar.Close();
    }
    const auto n = static_cast<size_t>(file.GetLength());
    // Detach hands the buffer over to the caller, who must free it. The file is empty afterwards,
    // hence the length is taken first.
    BYTE* p = file.Detach();
    std::vector<BYTE> bytes(p, p + n);
    std::free(p);
    return bytes;
}

BOOL LoadTabState(CVizoBaseTabWnd& tabs, std::vector<BYTE> bytes)
{
    // The file reads from the vector's own memory, so the vector must live as long as the archive.
    // Taking it by value gives a writable copy that does.
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    return tabs.LoadTabState(ar);
}

// The archive form by hand: 32-bit little-endian integers, strings as
// the class library writes wide strings.
struct TabArchive {
    std::vector<BYTE> bytes;
    TabArchive& Int(int v)
    {
        // Lowest byte first: 0x010203 becomes 03 02 01 00. The shift is done on an unsigned value,
        // so -1 gives four bytes of FF.
        for (int i = 0; i < 4; i++)
            bytes.push_back(static_cast<BYTE>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    TabArchive& Str(const wchar_t* s)
    {
        const size_t n = wcslen(s);
        // FF FE FF marks a wide string and one byte holds its length, which suits the short labels
        // used here. "A" becomes FF FE FF 01 41 00.
        bytes.insert(bytes.end(), {0xFF, 0xFE, 0xFF, static_cast<BYTE>(n)});
        for (size_t i = 0; i < n; i++) {
            // Two bytes per character are written whatever the size of wchar_t.
            bytes.push_back(static_cast<BYTE>(s[i] & 0xFF));
            bytes.push_back(static_cast<BYTE>((s[i] >> 8) & 0xFF));
        }
        return *this;
    }
    TabArchive& Tab(const wchar_t* label, int visible, int id, int detachable, int clrText = -1, int clrBack = -1)
    {
        // A record for "A" is 26 bytes: 6 for the string and five integers of 4. A colour of -1
        // means that none is set.
        return Str(label).Int(visible).Int(id).Int(detachable).Int(clrText).Int(clrBack);
    }
};

} // namespace

class TabStateTest : public TabWndTest {
protected:
    void SetUp() override
    {
        TabWndTest::SetUp();
        // These tests choose their own tabs, so they start with none. The pages stay in m_pages,
        // ready to be added.
        m_tabs.RemoveAllTabs();
        m_host.messages.clear();
    }
};

TEST_F(TabStateTest, ArchiveHasTheFixedForm)
{
    // "A" (visible, id 5, detachable, active) and "B" (hidden, id 7), tabs on top.
    auto pageA = std::make_unique<CWnd>(), pageB = std::make_unique<CWnd>();
    // The control id given here is what the archive stores as the tab's id, 5 for A and 7 for B.
    ASSERT_TRUE(pageA->Create(AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, 5, 5), &m_tabs, 5));
    ASSERT_TRUE(pageB->Create(AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, 5, 5), &m_tabs, 7));
    m_tabs.AddTab(pageA.get(), L"A");
    m_tabs.AddTab(pageB.get(), L"B");
    m_tabs.EnableTabDetach(0, TRUE); // plain windows are not detachable by themselves
    m_tabs.ShowTab(1, FALSE);
    ASSERT_EQ(m_tabs.GetActiveTab(), 0);
    m_tabs.SetLocation(CVizoBaseTabWnd::LOCATION_TOP);

    // After the two records come the active index 0 and the location 1 for top. In all that is 4 +
    // 26 + 26 + 4 + 4 = 64 bytes.
    const std::vector<BYTE> expect = TabArchive()
                                         .Int(2)
                                         .Tab(L"A", 1, 5, 1)
                                         .Tab(L"B", 0, 7, 0)
                                         .Int(0)
                                         .Int(1)
                                         .bytes;
    EXPECT_EQ(StoreTabState(m_tabs), expect);
    // The two pages are locals, so their tabs are taken out before the pages go.
    m_tabs.RemoveAllTabs();
}

TEST_F(TabStateTest, LoadingFillsTheRestoredListOnly)
{
    m_tabs.AddTab(m_pages[0].get(), L"Inbox");
    const std::vector<BYTE> bytes =
        TabArchive().Int(2).Tab(L"A", 1, 5, 1, 0x010203, 0x040506).Tab(L"B", 0, 7, 0).Int(1).Int(0).bytes;
    ASSERT_TRUE(LoadTabState(m_tabs, bytes));
    ASSERT_EQ(m_tabs.GetRestoredTabs().size(), 2u);
    const CVizoRestoredTabInfo& a = m_tabs.GetRestoredTabs()[0];
    EXPECT_EQ(a.m_strText, L"A");
    EXPECT_TRUE(a.m_bVisible);
    EXPECT_EQ(a.m_nControlBarID, 5);
    EXPECT_TRUE(a.m_bDetachable);
    EXPECT_EQ(a.m_clrText, 0x010203u);
    EXPECT_EQ(a.m_clrBack, 0x040506u);
    EXPECT_FALSE(m_tabs.GetRestoredTabs()[1].m_bVisible);
    // Loading takes the saved index as it is, although tab 1 is hidden. Which tab may be shown is
    // settled when the state is applied.
    EXPECT_EQ(m_tabs.GetRestoredActiveTab(), 1);
    EXPECT_EQ(m_tabs.GetRestoredLocation(), CVizoBaseTabWnd::LOCATION_BOTTOM);
    // The tabs present are untouched until the state is applied.
    EXPECT_EQ(m_tabs.GetTabsNum(), 1);
    EXPECT_EQ(m_tabs.GetTabLabel(0), L"Inbox");
    EXPECT_EQ(m_tabs.GetLocation(), CVizoBaseTabWnd::LOCATION_TOP);
}

TEST_F(TabStateTest, DamagedArchivesFailCleanly)
{
    const TabArchive good = TabArchive().Int(2).Tab(L"A", 1, 5, 1).Tab(L"B", 0, 7, 0).Int(0).Int(1);
    // A good state is loaded first, so that every failing load below has something it could spoil.
    ASSERT_TRUE(LoadTabState(m_tabs, good.bytes));
    // The first cut keeps 20 bytes, the count and 16 of the 26 bytes of A's record. The second
    // leaves half of the location integer. The huge count has to be refused by comparing it with
    // the bytes there, before any room is made for so many tabs.
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"empty", {}},
        {"cut in a record", std::vector<BYTE>(good.bytes.begin(), good.bytes.begin() + 20)},
        {"cut before the location", std::vector<BYTE>(good.bytes.begin(), good.bytes.end() - 2)},
        {"count beyond the bytes left", TabArchive().Int(0x7FFFFFFF).Tab(L"A", 1, 5, 1).Int(0).Int(1).bytes},
        {"negative count", TabArchive().Int(-3).Int(0).Int(1).bytes},
        {"active beyond the tabs", TabArchive().Int(1).Tab(L"A", 1, 5, 1).Int(1).Int(1).bytes},
        {"active below -1", TabArchive().Int(1).Tab(L"A", 1, 5, 1).Int(-2).Int(1).bytes},
        {"unknown location", TabArchive().Int(1).Tab(L"A", 1, 5, 1).Int(0).Int(2).bytes},
        {"string longer than the data", TabArchive().Int(1).Str(L"A").bytes},
    };
    // A long string claim without its characters.
    cases[8].bytes = TabArchive().Int(1).bytes;
    // The fourth FF says that a 16-bit length follows, here 0xFFFD or 65533 characters, and then
    // the data ends. The index 8 is the last entry of the table, so a new case inserted before it
    // would shift it.
    cases[8].bytes.insert(cases[8].bytes.end(), {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(LoadTabState(m_tabs, c.bytes));
        // What was read before stays as it was.
        ASSERT_EQ(m_tabs.GetRestoredTabs().size(), 2u);
        EXPECT_EQ(m_tabs.GetRestoredTabs()[1].m_strText, L"B");
        // Both this index and the location 1 come from the good archive, so a load must not store
        // anything until the whole input has been read and checked.
        EXPECT_EQ(m_tabs.GetRestoredActiveTab(), 0);
        EXPECT_EQ(m_tabs.GetRestoredLocation(), 1);
    }
    // An empty tab list is fine.
    EXPECT_TRUE(LoadTabState(m_tabs, TabArchive().Int(0).Int(-1).Int(0).bytes));
    // The active index -1 is valid when there are no tabs. A successful load replaces the old
    // list, even with an empty one.
    EXPECT_TRUE(m_tabs.GetRestoredTabs().empty());
}

TEST_F(TabStateTest, ApplyingGivesTheTabsTheirSavedLookAndOrder)
{
    // All three tabs get the same label, so the labels checked later can come just from the saved
    // state. The pages have the ids 10, 11 and 12.
    for (int i = 0; i < 3; i++)
        m_tabs.AddTab(m_pages[static_cast<size_t>(i)].get(), L"t");
    // Saved: Drafts (12), Inbox (10, hidden), Sent (11, active), and a
    // pane that exists no more (99).
    const std::vector<BYTE> bytes = TabArchive()
                                        .Int(4)
                                        .Tab(L"Drafts", 1, 12, 0)
                                        .Tab(L"Inbox", 0, 10, 0, 0x0000FF)
                                        .Tab(L"Sent", 1, 11, 0, -1, 0x00FF00)
                                        .Tab(L"Gone", 1, 99, 0)
                                        .Int(2)
                                        .Int(1)
                                        .bytes;
    // FALSE runs first because it keeps the order; the pass with TRUE then still starts from 10,
    // 11, 12 and has something to rearrange.
    for (BOOL bUseIndexes : {FALSE, TRUE}) {
        SCOPED_TRACE(bUseIndexes);
        ASSERT_TRUE(LoadTabState(m_tabs, bytes));
        m_tabs.ApplyRestoredTabInfo(bUseIndexes);
        std::vector<int> ids;
        for (int i = 0; i < 3; i++)
            ids.push_back(m_tabs.GetTabWnd(i)->GetDlgCtrlID());
        if (bUseIndexes)
            EXPECT_EQ(ids, (std::vector<int>{12, 10, 11})) << "the saved order, the unknown pane skipped";
        else
            EXPECT_EQ(ids, (std::vector<int>{10, 11, 12})) << "the order stays";
        // Looked up by window, since the positions differ between the passes: Inbox is at 0 and
        // then at 1, Sent at 1 and then at 2.
        const int iInbox = m_tabs.GetTabFromHwnd(m_pages[0]->GetSafeHwnd());
        const int iSent = m_tabs.GetTabFromHwnd(m_pages[1]->GetSafeHwnd());
        EXPECT_EQ(m_tabs.GetTabLabel(iInbox), L"Inbox");
        EXPECT_FALSE(m_tabs.IsTabVisible(iInbox));
        EXPECT_EQ(m_tabs.GetTabTextColor(iInbox), 0x0000FFu);
        EXPECT_EQ(m_tabs.GetTabBkColor(iSent), 0x00FF00u);
        EXPECT_TRUE(m_tabs.IsTabVisible(iSent));
        EXPECT_NE(m_tabs.GetActiveTab(), iInbox) << "a hidden tab is never the one shown";
        EXPECT_TRUE(m_tabs.GetActiveWnd()->IsWindowVisible());
    }
}

TEST_F(TabStateTest, ApplyingAnEmptyStateActivatesNothing)
{
    m_tabs.AddTab(m_pages[0].get(), L"Inbox");
    ASSERT_TRUE(LoadTabState(m_tabs, TabArchive().Int(0).Int(-1).Int(1).bytes));
    // Adding the tab has already sent a notification, so the list is emptied to leave those of the
    // apply step.
    m_host.messages.clear();
    m_tabs.ApplyRestoredTabInfo(TRUE);
    EXPECT_TRUE(m_host.Params(VIZOMSG_DOVO_ONCHANGE_ACTIVE_TAB).empty());
    EXPECT_EQ(m_tabs.GetActiveTab(), 0);
}

TEST_F(TabStateTest, RoundTripThroughAnotherWindow)
{
    for (int i = 0; i < 3; i++)
        m_tabs.AddTab(m_pages[static_cast<size_t>(i)].get(), i == 1 ? L"Sent" : L"x");
    m_tabs.SetTabBkColor(1, RGB(1, 2, 3));
    m_tabs.SetActiveTab(2);
    const std::vector<BYTE> bytes = StoreTabState(m_tabs);
    // Colour, label and active tab are all changed after storing, so applying the state has
    // something to bring back.
    m_tabs.SetTabBkColor(1, static_cast<COLORREF>(-1));
    m_tabs.SetTabLabel(1, L"other");
    m_tabs.SetActiveTab(0);
    ASSERT_TRUE(LoadTabState(m_tabs, bytes));
    m_tabs.ApplyRestoredTabInfo(FALSE);
    EXPECT_EQ(m_tabs.GetTabLabel(1), L"Sent");
    EXPECT_EQ(m_tabs.GetTabBkColor(1), RGB(1, 2, 3));
    EXPECT_EQ(m_tabs.GetActiveTab(), 2);
    // Storing once more must give the same bytes, which also covers fields not checked one by one,
    // such as ids, visibility and location.
    EXPECT_EQ(StoreTabState(m_tabs), bytes);
}
