// The lookup engine against an in-process resolver: whole sessions, the
// re-send and give-up rules, forged and malformed answers, stopping.
#include "DnsTransport.h"
#include "EngineGlobals.h"
#include "FakeResolver.h"
#include "IpHelper.h"
#include "LookupEngine.h"
#include "ProviderGroups.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <thread>

namespace {

std::atomic<int> g_completions{0};
std::atomic<int> g_lastMessage{0};

// One engine "second" is 20 ms, so the ten-send give-up takes about two
// seconds while the rule itself (more than 5 seconds) stays as it is.
std::int64_t FastClock()
{
    return static_cast<std::int64_t>(GetTickCount64() / 20);
}

void AddAddress(const std::string& address)
{
    g_PendingAddresses.SetAt(address, STRUCT_EMAIL_IMPORT{address, "", "", ""});
}

class LookupEngine : public ::testing::Test {
protected:
    void StartWith(CFakeResolver::Responder responder)
    {
        ASSERT_TRUE(m_resolver.Start(std::move(responder)));
        char path[] = "/tmp/lumbr-engine-resolv-XXXXXX";
        int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        close(fd);
        m_resolvConf = path;
        std::ofstream(m_resolvConf) << "nameserver 127.0.0.1\nnameserver 127.0.0.2\n";
        PlatformSetResolverConfigPath(m_resolvConf.c_str());
        g_DnsTransport.SetServerPort(m_resolver.Port());

        if (g_ProviderGroups.empty())
            BuildProviderTable();
        g_PendingAddresses.RemoveAll();
        g_FinishedGroupIndexes.RemoveAll();
        g_DomainCache.RemoveAll();
        ClearSessionResults();
        g_completions = 0;
        SetEngineCompletionHook([](UINT message, WPARAM, LPARAM) {
            g_lastMessage = static_cast<int>(message);
            g_completions += 1;
        });
        ASSERT_TRUE(StartLookupEngine());
        ASSERT_TRUE(StartDnsTransport());
        EXPECT_EQ(g_LookupEngine.GetPrimaryResolver(), "127.0.0.1");
        EXPECT_EQ(g_LookupEngine.GetSecondaryResolver(), "127.0.0.2");
    }

    void TearDown() override
    {
        StopLookupEngine();
        SetEngineCompletionHook({});
        SetEngineClock(nullptr);
        PlatformSetResolverConfigPath(nullptr);
        g_DnsTransport.SetServerPort(53);
        m_resolver.Stop();
        if (!m_resolvConf.empty())
            unlink(m_resolvConf.c_str());
    }

    static bool WaitUntil(const std::function<bool()>& done, int milliseconds)
    {
        for (int waited = 0; waited < milliseconds; waited += 10) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }
    static bool WaitIdle(int milliseconds = 20000)
    {
        return WaitUntil([] { return !g_LookupEngine.IsActive(); }, milliseconds);
    }

    CFakeResolver m_resolver;
    std::string m_resolvConf;
};

TEST_F(LookupEngine, EmptyListCompletesAtOnce)
{
    StartWith({});
    StartSession();
    EXPECT_FALSE(g_LookupEngine.IsActive());
    EXPECT_EQ(g_completions.load(), 1);
    EXPECT_EQ(g_lastMessage.load(), 2026);
    EXPECT_EQ(g_LookupEngine.GetTotal(), 0);
}

TEST_F(LookupEngine, SortsEveryAddressAndSignalsOnce)
{
    const std::map<std::string, std::vector<std::string>> zone = {
        {"gmail-shop.com", {"aspmx.l.google.com", "alt1.aspmx.l.google.com"}},
        {"fabrikam.com", {"fabrikam-com.mail.protection.outlook.com"}},
        {"tencent-user.cn", {"mx1.qq.com", "mx2.qq.com"}},
        {"moscow.ru", {"mxs.mail.ru"}},
        {"berlin.de", {"mx00.gmx.net", "mx01.gmx.net"}},
        {"widgets.net", {"smtp.secureserver.net"}},
        {"own.example", {"mail.own.example"}},
    };
    StartWith([zone](CFakeResolver& r, const CFakeResolver::Query& q) {
        auto it = zone.find(q.name);
        r.Reply(q, CFakeResolver::Answer(q, it == zone.end() ? std::vector<std::string>{} : it->second));
    });
    int added = 0;
    for (const auto& entry : zone)
        for (int i = 0; i < 30; ++i, ++added)
            AddAddress("user" + std::to_string(i) + "@" + entry.first);
    AddAddress("nomx@unknown.example");
    AddAddress("@broken.example");
    added += 2;
    StartSession();
    ASSERT_TRUE(WaitIdle());

    EXPECT_EQ(g_completions.load(), 1);
    EXPECT_EQ(g_LookupEngine.GetTotal(), added);
    EXPECT_EQ(g_LookupEngine.GetDone(), added);
    EXPECT_EQ(g_LookupEngine.GetOk(), added - 2);
    EXPECT_EQ(g_LookupEngine.GetFailed(), 2);
    // Nothing of the session is left waiting for an answer.
    EXPECT_EQ(g_PendingQueries.GetCount(), 0u);
    EXPECT_EQ(g_PendingAddresses.GetCount(), 0u);

    std::map<std::string, int> counts;
    for (const STRUCT_PROVIDER& group : SnapshotProviderGroups(false))
        if (group.count)
            counts[group.name] = group.count;
    EXPECT_EQ(counts, (std::map<std::string, int>{{"Gmail", 30}, {"Office365", 30}, {"QQ", 30}, {"Mail.RU", 30},
                                                  {"GMX", 30}, {"Godaddy", 30}, {"Others", 32}}));
    std::vector<STRUCT_RESULT_ROW> rows = SnapshotResultRows();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(added));
    for (const STRUCT_RESULT_ROW& row : rows) {
        std::string domain = row.email.substr(row.email.find('@') + 1);
        auto it = zone.find(domain);
        if (it == zone.end()) {
            EXPECT_EQ(row.mx, "smtp server is not exist") << row.email;
            continue;
        }
        std::string joined;
        for (const std::string& host : it->second)
            joined += (joined.empty() ? "" : "|") + host;
        EXPECT_EQ(row.mx, joined) << row.email;
    }

    // Ids: unique among those pending at once, and not a counter.
    std::vector<CFakeResolver::Query> queries = m_resolver.Queries();
    ASSERT_GE(queries.size(), zone.size());
    int sequential = 0;
    for (std::size_t i = 1; i < queries.size(); ++i)
        sequential += queries[i].id == static_cast<std::uint16_t>(queries[i - 1].id + 1);
    EXPECT_LT(sequential, 3);
}

TEST_F(LookupEngine, SilentResolverCostsTenSendsAlternating)
{
    SetEngineClock(FastClock);
    StartWith({});
    AddAddress("someone@silent.example");
    StartSession();
    ASSERT_TRUE(WaitIdle(30000));
    std::vector<CFakeResolver::Query> queries = m_resolver.Queries();
    ASSERT_EQ(queries.size(), 10u);
    for (std::size_t i = 0; i < queries.size(); ++i) {
        EXPECT_EQ(queries[i].server, i % 2 == 0 ? "127.0.0.1" : "127.0.0.2") << i;
        EXPECT_EQ(queries[i].name, "silent.example");
    }
    EXPECT_EQ(g_LookupEngine.GetFailed(), 1);
    EXPECT_EQ(g_completions.load(), 1);
    std::vector<STRUCT_RESULT_ROW> rows = SnapshotResultRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].mx, "smtp server is not exist");
    EXPECT_EQ(rows[0].mxname, "Others");
    EXPECT_EQ(g_PendingQueries.GetCount(), 0u);
}

TEST_F(LookupEngine, ReSendWaitsMoreThanFiveSecondsAndStopPostsNothing)
{
    StartWith({});
    for (int i = 0; i < 3; ++i)
        AddAddress("user" + std::to_string(i) + "@quiet.example");
    StartSession();
    ASSERT_TRUE(WaitUntil([&] { return m_resolver.Queries().size() >= 3; }, 5000));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(m_resolver.Queries().size(), 3u); // no re-send yet
    EXPECT_EQ(g_PendingQueries.GetCount(), 3u);

    StopEngine();
    EXPECT_FALSE(g_LookupEngine.IsActive());
    EXPECT_EQ(g_PendingAddresses.GetCount(), 0u);
    EXPECT_EQ(g_PendingQueries.GetCount(), 0u);
    // Late answers change nothing.
    for (const CFakeResolver::Query& q : m_resolver.Queries())
        m_resolver.Reply(q, CFakeResolver::Answer(q, {"mx.late.example"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(g_LookupEngine.GetDone(), 0);
    std::string cached;
    EXPECT_FALSE(g_DomainCache.Lookup("quiet.example", cached));
    EXPECT_EQ(g_completions.load(), 0);
}

TEST_F(LookupEngine, EmptyAnswersAreSentAgainAtOnce)
{
    StartWith([](CFakeResolver& r, const CFakeResolver::Query& q) { r.Reply(q, CFakeResolver::Answer(q, {})); });
    AddAddress("a@nomx.example");
    auto started = std::chrono::steady_clock::now();
    StartSession();
    ASSERT_TRUE(WaitIdle());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    std::vector<CFakeResolver::Query> queries = m_resolver.Queries();
    ASSERT_EQ(queries.size(), 10u);
    EXPECT_EQ(queries[1].server, "127.0.0.2");
    EXPECT_EQ(g_LookupEngine.GetFailed(), 1);
}

// Every forgery arrives before the genuine answer and carries a poisoned
// host; the domain must end up with the genuine one.
TEST_F(LookupEngine, ForgedAnswersAreIgnored)
{
    StartWith([](CFakeResolver& r, const CFakeResolver::Query& q) {
        const std::vector<std::string> evil = {"mx.evil.example"};
        r.Reply(q, CFakeResolver::Answer(q, evil), CFakeResolver::fromOtherPort);
        r.Reply(q, CFakeResolver::Answer(q, evil), CFakeResolver::fromOtherAddress);
        CFakeResolver::Bytes notResponse = CFakeResolver::Answer(q, evil);
        notResponse[2] &= 0x7F;
        r.Reply(q, notResponse);
        CFakeResolver::Bytes wrongId = CFakeResolver::Answer(q, evil);
        wrongId[0] ^= 0x01;
        r.Reply(q, wrongId);
        CFakeResolver::Bytes otherName = CFakeResolver::Answer(q, evil);
        otherName[13] ^= 0x01; // first letter of the question
        r.Reply(q, otherName);
        CFakeResolver::Bytes otherType = CFakeResolver::Answer(q, evil);
        otherType[12 + q.name.size() + 2 + 1] = 1; // QTYPE A
        r.Reply(q, otherType);
        // Empty forgeries would cost attempts if they were taken.
        r.Reply(q, CFakeResolver::Answer(q, {}), CFakeResolver::fromOtherPort);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        r.Reply(q, CFakeResolver::Answer(q, {"MX.Good.Example"}));
    });
    AddAddress("victim@bank.example");
    StartSession();
    ASSERT_TRUE(WaitIdle());
    std::vector<STRUCT_RESULT_ROW> rows = SnapshotResultRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].mx, "mx.good.example");
    EXPECT_EQ(m_resolver.Queries().size(), 1u);
    std::string cached;
    EXPECT_TRUE(g_DomainCache.Lookup("bank.example", cached));
    EXPECT_EQ(cached, "mx.good.example");
}

TEST_F(LookupEngine, MalformedAnswersNeverCountAsHosts)
{
    auto seen = std::make_shared<std::atomic<int>>(0);
    StartWith([seen](CFakeResolver& r, const CFakeResolver::Query& q) {
        if ((*seen)++ == 0) {
            r.Reply(q, {q.raw[0]});                                        // one byte
            r.Reply(q, CFakeResolver::Bytes(q.raw.begin(), q.raw.begin() + 11)); // header cut short
            CFakeResolver::Bytes loop = CFakeResolver::Answer(q, {"mx.example"});
            loop[12] = 0xC0; // the question's name points at itself
            loop[13] = 12;
            r.Reply(q, loop);
            // A valid question, then an exchange that is a pointer ring.
            CFakeResolver::Bytes ring = CFakeResolver::Answer(q, {"ab"});
            std::size_t exchange = ring.size() - 4;
            ring[exchange] = 0xC0;
            ring[exchange + 1] = static_cast<std::uint8_t>(exchange);
            r.Reply(q, ring);
            return;
        }
        r.Reply(q, CFakeResolver::Answer(q, {"mx.fine.example"}));
    });
    AddAddress("x@shaky.example");
    StartSession();
    ASSERT_TRUE(WaitIdle());
    std::vector<STRUCT_RESULT_ROW> rows = SnapshotResultRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].mx, "mx.fine.example");
    // The pointer ring counted as an empty answer and was sent again at once.
    EXPECT_EQ(m_resolver.Queries().size(), 2u);
}

// The first query goes unanswered; the re-send is answered; then the answer
// to the first query arrives, after the address is finished and while the
// session still runs (a silent domain keeps it going): it is dropped,
// neither changing the result nor the cache.
TEST_F(LookupEngine, AnswersAfterTheAddressFinishedAreDropped)
{
    SetEngineClock(FastClock);
    auto first = std::make_shared<CFakeResolver::Query>();
    auto count = std::make_shared<std::atomic<int>>(0);
    StartWith([first, count](CFakeResolver& r, const CFakeResolver::Query& q) {
        if (q.name != "slow.example")
            return;
        if ((*count)++ == 0) {
            *first = q;
            return;
        }
        r.Reply(q, CFakeResolver::Answer(q, {"mx.second.example"}));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        r.Reply(*first, CFakeResolver::Answer(*first, {"mx.late.example"}));
    });
    AddAddress("a@slow.example");
    AddAddress("z@silent.example");
    StartSession();
    ASSERT_TRUE(WaitIdle(30000));
    std::vector<STRUCT_RESULT_ROW> rows = SnapshotResultRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].mx, "mx.second.example");
    std::string cached;
    EXPECT_TRUE(g_DomainCache.Lookup("slow.example", cached));
    EXPECT_EQ(cached, "mx.second.example");
    EXPECT_FALSE(g_DomainCache.Lookup("", cached));
    EXPECT_EQ(g_DomainCache.GetCount(), 1u);
    EXPECT_EQ(g_LookupEngine.GetOk(), 1);
    EXPECT_EQ(*count, 2);
}

// A domain that has no wire form is a bad address: failed at once, nothing sent.
TEST_F(LookupEngine, UnsendableDomainsFailAtOnce)
{
    StartWith([](CFakeResolver& r, const CFakeResolver::Query& q) { r.Reply(q, CFakeResolver::Answer(q, {"mx.x"})); });
    AddAddress("a@bad..example");
    AddAddress("b@" + std::string(70, 'x') + ".example");
    AddAddress("nodomain@");
    AddAddress("noat.example");
    StartSession();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(g_LookupEngine.GetFailed(), 4);
    EXPECT_TRUE(m_resolver.Queries().empty());
    EXPECT_EQ(SnapshotProviderGroups(false)[PROVIDER_GROUP_OTHERS].count, 4);
}

TEST_F(LookupEngine, HostListIsCutTo255BytesInLowerCase)
{
    StartWith([](CFakeResolver& r, const CFakeResolver::Query& q) {
        std::vector<std::string> hosts;
        for (int i = 0; i < 8; ++i)
            hosts.push_back("MX" + std::to_string(i) + "." + std::string(40, 'A') + ".EXAMPLE");
        r.Reply(q, CFakeResolver::Answer(q, hosts));
    });
    AddAddress("a@big.example");
    StartSession();
    ASSERT_TRUE(WaitIdle());
    std::string cached;
    ASSERT_TRUE(g_DomainCache.Lookup("big.example", cached));
    EXPECT_EQ(cached.size(), 255u);
    EXPECT_EQ(cached.substr(0, 10), "mx0.aaaaaa");
    EXPECT_EQ(cached.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
}

TEST_F(LookupEngine, CachedDomainsNeedNoQuery)
{
    StartWith([](CFakeResolver& r, const CFakeResolver::Query& q) {
        r.Reply(q, CFakeResolver::Answer(q, {"mx1.qq.com"}));
    });
    AddAddress("first@cached.example");
    StartSession();
    ASSERT_TRUE(WaitIdle());
    AddAddress("second@cached.example");
    StartSession();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(m_resolver.Queries().size(), 1u);
    EXPECT_EQ(g_LookupEngine.GetOk(), 1);
    EXPECT_EQ(g_completions.load(), 2);
    EXPECT_EQ(SnapshotProviderGroups(false)[13].count, 1); // counts restart per session
}

} // namespace
