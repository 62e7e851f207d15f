/*
 * Checks how mail host lists are matched to a fixed, ordered table of provider groups, and how
 * each classified address is kept for later reading. ClassifyAddress and ClassifyResult put
 * addresses in; the Snapshot functions read them back without removing anything, while
 * TakeResultRows empties the rows but leaves the group members. The table, the rows and the queue
 * of finished group indexes are shared by the whole process, so the fixture resets them before
 * each test. The tests address groups by table position, which is not the same as the group's id.
 */
#include "EngineGlobals.h"
#include "LookupEngine.h"
#include "ProviderGroups.h"
#include "VerifyEmail.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ProviderGroups : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clearing the results drops the members but leaves each group's count standing, so the
        // table is emptied and built anew as well; otherwise counts from an earlier test would
        // show up in the next one.
        ClearSessionResults();
        g_ProviderGroups.clear();
        g_FinishedGroupIndexes.RemoveAll();
        BuildProviderTable();
    }
};

TEST_F(ProviderGroups, TableOrderIdsAndPatterns)
{
    ASSERT_EQ(g_ProviderGroups.size(), 28u);
    // Position and id differ from the fifth entry on: position 4 holds id 7, and position 13, the
    // QQ group used below, holds id 8.
    const int ids[28] = {1, 2, 3, 4, 7, 5, 26, 18, 19, 28, 16, 6, 17, 8, 9, 11, 10, 12, 27, 13, 14, 15, 20, 21, 22, 23, 24, 25};
    for (int i = 0; i < 28; ++i) {
        EXPECT_EQ(g_ProviderGroups[i].id, ids[i]) << i;
        EXPECT_EQ(g_ProviderGroups[i].count, 0);
        EXPECT_TRUE(g_ProviderGroups[i].members.empty());
    }
    EXPECT_EQ(g_ProviderGroups[0].patterns, (std::vector<std::string>{"gmail", "google"}));
    EXPECT_TRUE(g_ProviderGroups[3].patterns.empty());  // Outlook
    EXPECT_TRUE(g_ProviderGroups[14].patterns.empty()); // NetEase
    EXPECT_EQ(g_ProviderGroups[27].name, "Others");
    // A second start in the same process (the tests start the program often).
    BuildProviderTable();
    // A build that appended to the existing table would give 56 entries here.
    EXPECT_EQ(g_ProviderGroups.size(), 28u);
}

TEST_F(ProviderGroups, FirstGroupInTableOrderWins)
{
    struct Case {
        const char* hosts;
        const char* group;
    };
    // The order of the table decides, not the order of the hosts: in
    // "mx1.qq.com|aspmx.l.google.com" QQ is named first, yet Gmail wins because it stands at
    // position 0 and QQ at 13. A pattern may also match in the middle of a name, as in
    // "mx.gmail.com.example".
    const Case cases[] = {
        {"aspmx.l.google.com|alt1.aspmx.l.google.com", "Gmail"},
        {"mx1.qq.com|aspmx.l.google.com", "Gmail"},
        {"hotmail-com.olc.protection.outlook.com", "Hotmail"},
        {"shop-com.mail.protection.outlook.com", "Office365"},
        {"mta5.am0.yahoodns.net", "Yahoo"},
        {"mx1.emailsrvr.com|mx2.emailsrvr.com", "RackSpace"},
        {"mxs.mail.ru", "Mail.RU"},
        {"mx00.mail.com", "Mail"},
        {"mx1.eu.mail.com", "Mail"},
        {"mx.gmail.com.example", "Gmail"},
        {"smtp.secureserver.net|mailstore1.secureserver.net", "Godaddy"},
        {"mx1.qq.com|mx.ym.163.com", "QQ"},
        {"qiye163mx01.mxmail.netease.com", "163"},
        {"mx.263.net", "263"},
        {"mx00.gmx.net", "GMX"},
        {"eu-smtp-inbound-1.mimecast.com", "Mimecast"},
        {"mail.own-domain.example", "Others"},
        // Patterns at the very end, whole or cut short.
        {"mx.gmx", "GMX"},
        {"relay.q", "Others"},
        {"a.mail.co", "Others"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(g_ProviderGroups[FindProviderGroup(c.hosts)].name, c.group) << c.hosts;
    // An empty list matches no pattern and must still give a valid position, since callers index
    // the table with the result.
    EXPECT_EQ(FindProviderGroup(""), PROVIDER_GROUP_OTHERS);
}

TEST_F(ProviderGroups, ClassifyRecordsTheAddressInThreePlaces)
{
    CLogic_Verify_Email worker;
    worker.m_strAddress = "ann@example.com";
    worker.m_strHosts = "mx1.qq.com";
    ClassifyAddress(worker);
    worker.m_strAddress = "bob@nomx.example";
    // The worker is reused, so the first address's hosts must go. ClassifyAddress then writes its
    // placeholder text into the empty field, and that text also ends up in the stored row.
    worker.m_strHosts.clear();
    ClassifyAddress(worker);
    EXPECT_EQ(worker.m_strHosts, "smtp server is not exist");

    std::vector<STRUCT_PROVIDER> groups = SnapshotProviderGroups(true);
    EXPECT_EQ(groups[13].count, 1);
    ASSERT_EQ(groups[13].members.size(), 1u);
    EXPECT_EQ(groups[13].members[0].state, 5);
    EXPECT_EQ(groups[13].members[0].address, "ann@example.com");
    EXPECT_EQ(groups[13].members[0].hosts, "mx1.qq.com");
    EXPECT_EQ(groups[27].count, 1);
    // Passing false leaves out the member lists; the counts are still filled in, as the last check
    // of this test shows.
    EXPECT_TRUE(SnapshotProviderGroups(false)[13].members.empty());

    // Each classified address queues its group's position, in the order of classification: 13 for
    // the first, then 27 for the one without hosts.
    std::int32_t index = -1;
    ASSERT_TRUE(g_FinishedGroupIndexes.PopFront(index));
    EXPECT_EQ(index, 13);
    ASSERT_TRUE(g_FinishedGroupIndexes.PopFront(index));
    EXPECT_EQ(index, 27);

    std::vector<STRUCT_RESULT_ROW> rows = SnapshotResultRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].email, "ann@example.com");
    EXPECT_EQ(rows[0].url, "");
    EXPECT_EQ(rows[0].mx, "mx1.qq.com");
    EXPECT_EQ(rows[0].mxname, "QQ");
    EXPECT_EQ(rows[1].mx, "smtp server is not exist");
    EXPECT_EQ(rows[1].mxname, "Others");

    // The save takes the rows; the groups keep their members until cleared.
    EXPECT_EQ(TakeResultRows().size(), 2u);
    EXPECT_TRUE(SnapshotResultRows().empty());
    EXPECT_EQ(SnapshotProviderGroups(true)[13].members.size(), 1u);
    ClearSessionResults();
    EXPECT_TRUE(SnapshotProviderGroups(true)[13].members.empty());
    EXPECT_EQ(SnapshotProviderGroups(false)[13].count, 1);
}

TEST_F(ProviderGroups, ManyResultsKeepEachAddressAndItsHostList)
{
    // Enough addresses to fill several of the store's blocks, host lists
    // shared by many addresses and interleaved.
    const std::string hosts[3] = {"mx1.qq.com|mx2.qq.com", "", "aspmx.l.google.com"};
    // A multiple of three, so each of the three host lists gets exactly 100000 addresses.
    const int count = 300000;
    for (int i = 0; i < count; ++i) {
        // A fresh copy for each call, so nothing written into the string during one call can reach
        // the next address.
        std::string h = hosts[i % 3];
        ClassifyResult("user" + std::to_string(i) + "@d" + std::to_string(i % 7) + ".example", h);
    }
    std::vector<STRUCT_RESULT_ROW> rows = TakeResultRows();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(count));
    // 7919 leaves remainder 2 when divided by 3 and by 7, so the samples pass through all host
    // lists and domains: row 0 is QQ, row 7919 Gmail, row 15838 Others.
    for (int i = 0; i < count; i += 7919) {
        EXPECT_EQ(rows[i].email, "user" + std::to_string(i) + "@d" + std::to_string(i % 7) + ".example");
        EXPECT_EQ(rows[i].mx, i % 3 == 1 ? std::string("smtp server is not exist") : hosts[i % 3]);
        EXPECT_EQ(rows[i].mxname, i % 3 == 0 ? "QQ" : i % 3 == 1 ? "Others" : "Gmail");
    }
    // Adding after a take must start the rows again at index 0, while the groups still hold every
    // earlier member.
    std::string h = "mx.263.net";
    ClassifyResult("late@x.example", h);
    rows = SnapshotResultRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].email, "late@x.example");
    const std::vector<STRUCT_PROVIDER> groups = SnapshotProviderGroups(true);
    EXPECT_EQ(groups[0].members.size(), static_cast<std::size_t>(count / 3));
    EXPECT_EQ(groups[16].members.back().address, "late@x.example");
}

TEST_F(ProviderGroups, ManyDistinctHostListsEachKeepTheirOwnText)
{
    // Lists met again long after their first use, with the store's index of
    // lists grown many times in between.
    const int lists = 20000;
    // The number after "mx" makes each list unique even though the second part repeats every 13: 1
    // gives "mx1.host1.example" and 14 gives "mx14.host1.example".
    auto listOf = [](int i) { return "mx" + std::to_string(i) + ".host" + std::to_string(i % 13) + ".example"; };
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < lists; ++i) {
            std::string h = listOf(i);
            ClassifyResult("u" + std::to_string(pass) + "@d" + std::to_string(i) + ".example", h);
        }
    const std::vector<STRUCT_RESULT_ROW> rows = TakeResultRows();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(2 * lists));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int i = static_cast<int>(r % lists);
        ASSERT_EQ(rows[r].email, "u" + std::to_string(r / lists) + "@d" + std::to_string(i) + ".example");
        ASSERT_EQ(rows[r].mx, listOf(i)) << r;
    }
}

} // namespace
