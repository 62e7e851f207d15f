// A whole sort session against NSD serving provider-shaped zones: extraction
// from a messy list, the lookups, and every group and result row checked
// against the zone.
#include "DnsTransport.h"
#include "EmailExtractor.h"
#include "EngineGlobals.h"
#include "LookupEngine.h"
#include "MessageBox.h"
#include "ProviderGroups.h"
#include "SortLab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <string>
#include <vector>

namespace {

std::vector<std::string> SplitHosts(const std::string& text)
{
    std::vector<std::string> hosts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t bar = text.find('|', start);
        if (bar == std::string::npos)
            bar = text.size();
        hosts.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    std::sort(hosts.begin(), hosts.end());
    return hosts;
}

class SortLab : public ::testing::Test {
protected:
    void SetUp() override { Start(48, NSD_RATE_LIMIT::Off()); }
    void Start(int domainCount, const NSD_RATE_LIMIT& rateLimit)
    {
        std::string why = CSortLab::WhyUnavailable();
        if (!why.empty())
            GTEST_SKIP() << why;
        m_lab.Stop();
        m_domains = MakeLabDomains(domainCount);
        std::string error;
        ASSERT_TRUE(m_lab.Start(m_domains, error, rateLimit)) << error;
        g_DomainCache.RemoveAll();
        g_PendingAddresses.RemoveAll();
        g_FinishedGroupIndexes.RemoveAll();
        ClearSessionResults();
    }
    void TearDown() override { m_lab.Stop(); }

    // Extracts a messy list, sorts it and checks every group and row
    // against the zone.
    void SortAndCheck(int perDomain, int timeoutMilliseconds);

    CSortLab m_lab;
    std::vector<LAB_DOMAIN> m_domains;
};

TEST_F(SortLab, WholeSessionMatchesTheZone)
{
    SortAndCheck(4, 60000);
}

// With response-rate limiting on, the server drops some answers and sends
// others back truncated: the groups must still be exact. The limit is set
// well below NSD's default so that a small lab meets it; its shape (per
// source netblock, every second limited reply with TC set) is NSD's own.
TEST_F(SortLab, RateLimitedServerStillSortsExactly)
{
    Start(320, {4, 2, 4});
    if (IsSkipped())
        return;
    const std::uint64_t truncatedBefore = g_DnsTransport.GetTruncatedReplies();
    const std::uint64_t tcpBefore = g_DnsTransport.GetTcpClient().GetQueriesSent();
    SortAndCheck(3, 90000);
    EXPECT_GT(g_DnsTransport.GetTruncatedReplies(), truncatedBefore);
    EXPECT_GT(g_DnsTransport.GetTcpClient().GetQueriesSent(), tcpBefore);
}

// The server goes away between two sessions: the second stops with the
// message instead of reporting its domains as having no mail server, and
// keeps its addresses for the next Start.
TEST_F(SortLab, StoppedServerStopsTheSession)
{
    std::vector<std::wstring> boxes;
    std::mutex boxLock;
    PlatformSetMessageBoxHandler([&](HWND, LPCWSTR text, LPCWSTR, UINT) {
        std::lock_guard<std::mutex> g(boxLock);
        boxes.push_back(text);
        return IDOK;
    });
    ExtractEmails("first@" + m_domains[0].domain);
    ASSERT_TRUE(CSortLab::RunSession(60000));
    m_lab.GetServer().Stop();
    for (std::size_t i = 1; i < 6; ++i)
        ExtractEmails("user@" + m_domains[i].domain);
    StartSession();
    // A refused port stops the session at once; the bound is the silent
    // server's 25 s, so a loaded machine does not fail it.
    for (int i = 0; i < 2500 && g_LookupEngine.IsActive(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(g_LookupEngine.IsActive());
    for (int i = 0; i < 200; ++i) {
        std::lock_guard<std::mutex> g(boxLock);
        if (!boxes.empty())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    PlatformSetMessageBoxHandler({});
    std::lock_guard<std::mutex> g(boxLock);
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"The DNS server 127.0.0.1 does not answer. 5 addresses were not checked."});
    EXPECT_EQ(g_PendingAddresses.GetCount(), 5u);
    EXPECT_EQ(g_LookupEngine.GetDone(), 0);
}

void SortLab::SortAndCheck(int perDomain, int timeoutMilliseconds)
{
    std::vector<std::string> addresses;
    ExtractEmails(MakeMessyList(m_domains, perDomain, addresses));
    // Every real address once, whatever its letter case; no picture names.
    ASSERT_EQ(g_PendingAddresses.GetCount(), addresses.size());
    for (const std::string& a : addresses) {
        STRUCT_EMAIL_IMPORT record;
        EXPECT_TRUE(g_PendingAddresses.Lookup(a, record)) << a;
    }

    ASSERT_TRUE(CSortLab::RunSession(timeoutMilliseconds));

    std::map<std::string, const LAB_DOMAIN*> byDomain;
    std::map<std::string, int> expectedCounts;
    int expectedFailed = 0;
    for (const LAB_DOMAIN& d : m_domains)
        byDomain[d.domain] = &d;
    for (const std::string& a : addresses) {
        const LAB_DOMAIN* d = byDomain.at(a.substr(a.find('@') + 1));
        expectedCounts[d->group] += 1;
        expectedFailed += d->resolvable ? 0 : 1;
    }

    EXPECT_EQ(g_LookupEngine.GetTotal(), static_cast<int>(addresses.size()));
    EXPECT_EQ(g_LookupEngine.GetDone(), static_cast<int>(addresses.size()));
    EXPECT_EQ(g_LookupEngine.GetFailed(), expectedFailed);
    EXPECT_EQ(g_PendingQueries.GetCount(), 0u);

    std::map<std::string, int> counts;
    for (const STRUCT_PROVIDER& group : SnapshotProviderGroups(true)) {
        if (group.count)
            counts[group.name] = group.count;
        EXPECT_EQ(group.members.size(), static_cast<std::size_t>(group.count)) << group.name;
    }
    EXPECT_EQ(counts, expectedCounts);

    std::vector<STRUCT_RESULT_ROW> rows = SnapshotResultRows();
    ASSERT_EQ(rows.size(), addresses.size());
    std::set<std::string> seen;
    for (const STRUCT_RESULT_ROW& row : rows) {
        const LAB_DOMAIN* d = byDomain.at(row.email.substr(row.email.find('@') + 1));
        EXPECT_TRUE(seen.insert(row.email).second) << row.email;
        EXPECT_EQ(row.mxname, d->group) << row.email;
        if (!d->resolvable) {
            EXPECT_EQ(row.mx, "smtp server is not exist") << row.email;
            continue;
        }
        std::vector<std::string> expected = d->hosts;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(SplitHosts(row.mx), expected) << row.email;
    }
}

// The second session finds every answered domain in the cache: it is over
// long before a single lookup of a failing domain could have been re-sent.
TEST_F(SortLab, ASecondSessionUsesTheDomainCache)
{
    for (const LAB_DOMAIN& d : m_domains)
        if (d.resolvable)
            ExtractEmails("first@" + d.domain);
    ASSERT_TRUE(CSortLab::RunSession(60000));
    std::string cached;
    ASSERT_TRUE(g_DomainCache.Lookup(m_domains[0].domain, cached));
    EXPECT_EQ(cached, "aspmx.l.google.com|alt1.aspmx.l.google.com|alt2.aspmx.l.google.com");

    for (const LAB_DOMAIN& d : m_domains)
        if (d.resolvable)
            ExtractEmails("second@" + d.domain);
    ClearSessionResults();
    ASSERT_TRUE(CSortLab::RunSession(60000));
    EXPECT_EQ(g_LookupEngine.GetFailed(), 0);
    EXPECT_EQ(g_LookupEngine.GetOk(), g_LookupEngine.GetTotal());
}

} // namespace
