// The lookup engine against an in-process resolver: whole sessions, the
// re-send and give-up rules, forged and malformed answers, stopping.
#include "DnsTransport.h"
#include "EngineGlobals.h"
#include "FakeResolver.h"
#include "IpHelper.h"
#include "LookupEngine.h"
#include "MessageBox.h"
#include "ProviderGroups.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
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
    static constexpr const char* kTwoResolvers = "nameserver 127.0.0.1\nnameserver 127.0.0.2\n";
    void StartWith(CFakeResolver::Responder responder, const char* resolvConf = kTwoResolvers)
    {
        ASSERT_TRUE(m_resolver.Start(std::move(responder)));
        char path[] = "/tmp/lumbr-engine-resolv-XXXXXX";
        int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        close(fd);
        m_resolvConf = path;
        std::ofstream(m_resolvConf) << resolvConf;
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
        PlatformSetMessageBoxHandler([this](HWND, LPCWSTR text, LPCWSTR, UINT) {
            std::lock_guard<std::mutex> g(m_boxLock);
            m_boxes.push_back(text);
            return IDOK;
        });
        ASSERT_TRUE(StartLookupEngine());
        ASSERT_TRUE(StartDnsTransport());
        if (resolvConf != kTwoResolvers)
            return;
        EXPECT_EQ(g_LookupEngine.GetPrimaryResolver(), "127.0.0.1");
        EXPECT_EQ(g_LookupEngine.GetSecondaryResolver(), "127.0.0.2");
    }

    void TearDown() override
    {
        StopLookupEngine();
        SetEngineCompletionHook({});
        SetEngineClock(nullptr);
        g_LookupEngine.SetSilenceLimit(0);
        PlatformSetMessageBoxHandler({});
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

    std::vector<std::wstring> Boxes()
    {
        std::lock_guard<std::mutex> g(m_boxLock);
        return m_boxes;
    }
    static std::map<std::string, STRUCT_RESULT_ROW> RowsByAddress()
    {
        std::map<std::string, STRUCT_RESULT_ROW> rows;
        for (const STRUCT_RESULT_ROW& row : SnapshotResultRows())
            EXPECT_TRUE(rows.emplace(row.email, row).second) << "twice: " << row.email;
        return rows;
    }
    // Queries per question name, over UDP and over TCP.
    std::map<std::string, std::pair<int, int>> QueriesByName()
    {
        std::map<std::string, std::pair<int, int>> counts;
        for (const CFakeResolver::Query& q : m_resolver.Queries())
            (q.tcp ? counts[q.name].second : counts[q.name].first) += 1;
        return counts;
    }

    CFakeResolver m_resolver;
    std::string m_resolvConf;
    std::mutex m_boxLock;
    std::vector<std::wstring> m_boxes;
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

// Both resolvers fall silent: the session stops after the silence limit with
// the message, nothing is reported as a result, and the next Start goes on
// with every address that was not checked.
TEST_F(LookupEngine, SilentResolversStopTheSessionAndTheNextStartGoesOn)
{
    SetEngineClock(FastClock);
    auto answering = std::make_shared<std::atomic<bool>>(false);
    StartWith([answering](CFakeResolver& r, const CFakeResolver::Query& q) {
        if (*answering)
            r.Reply(q, CFakeResolver::Answer(q, {"mx1.qq.com"}));
    });
    AddAddress("a@silent.example");
    AddAddress("b@silent.example");
    AddAddress("c@quiet.example");
    StartSession();
    ASSERT_TRUE(WaitIdle(30000));
    // A worker shows the box once it is out of the engine's lock.
    ASSERT_TRUE(WaitUntil([&] { return !Boxes().empty(); }, 3000));
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"The DNS server 127.0.0.1 does not answer. 3 addresses were not checked."});
    EXPECT_EQ(g_completions.load(), 0);
    EXPECT_EQ(g_LookupEngine.GetDone(), 0);
    EXPECT_TRUE(SnapshotResultRows().empty());
    for (const STRUCT_PROVIDER& group : SnapshotProviderGroups(false))
        EXPECT_EQ(group.count, 0) << group.name;
    EXPECT_EQ(g_PendingAddresses.GetCount(), 3u);
    EXPECT_EQ(g_PendingQueries.GetCount(), 0u);
    // 20 s of silence: a first send and one to three re-sends per domain,
    // alternating primary and secondary, primary first.
    std::vector<CFakeResolver::Query> queries = m_resolver.Queries();
    std::map<std::string, std::vector<std::string>> servers;
    for (const CFakeResolver::Query& q : queries)
        servers[q.name].push_back(q.server);
    ASSERT_EQ(servers.size(), 2u);
    for (const auto& entry : servers) {
        EXPECT_GE(entry.second.size(), 2u) << entry.first;
        EXPECT_LE(entry.second.size(), 4u) << entry.first;
        for (std::size_t i = 0; i < entry.second.size(); ++i)
            EXPECT_EQ(entry.second[i], i % 2 == 0 ? "127.0.0.1" : "127.0.0.2") << entry.first << " " << i;
    }

    *answering = true;
    StartSession();
    ASSERT_TRUE(WaitIdle(30000));
    EXPECT_EQ(g_completions.load(), 1);
    EXPECT_EQ(g_LookupEngine.GetTotal(), 3);
    EXPECT_EQ(g_LookupEngine.GetOk(), 3);
    EXPECT_EQ(RowsByAddress().size(), 3u);
    EXPECT_EQ(Boxes().size(), 1u);
}

// Nothing listens on the resolvers' port: the session stops at once, long
// before the silence limit.
TEST_F(LookupEngine, UnreachableResolversStopTheSessionAtOnce)
{
    StartWith({});
    m_resolver.Stop();
    AddAddress("a@gone.example");
    AddAddress("b@gone.example");
    auto started = std::chrono::steady_clock::now();
    StartSession();
    ASSERT_TRUE(WaitIdle(15000));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    ASSERT_TRUE(WaitUntil([&] { return !Boxes().empty(); }, 2000));
    EXPECT_EQ(Boxes()[0], L"The DNS server 127.0.0.1 does not answer. 2 addresses were not checked.");
    EXPECT_EQ(g_PendingAddresses.GetCount(), 2u);
    EXPECT_EQ(g_LookupEngine.GetDone(), 0);
}

// The system names only a server the engine cannot speak to: the session
// stops at once with a box naming it; no query goes anywhere else.
TEST_F(LookupEngine, OnlyUnusableSystemResolverStopsTheSessionAtStart)
{
    StartWith([](CFakeResolver& r, const CFakeResolver::Query& q) { r.Reply(q, CFakeResolver::Answer(q, {"mx.x"})); },
              "nameserver ::1\n");
    AddAddress("a@one.example");
    AddAddress("b@two.example");
    StartSession();
    ASSERT_TRUE(WaitUntil([&] { return !Boxes().empty(); }, 3000));
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"The DNS server ::1 named by the system cannot be used: only IPv4 "
                                                 L"DNS servers are supported. 2 addresses were not checked."});
    EXPECT_FALSE(g_LookupEngine.IsActive());
    EXPECT_EQ(g_completions.load(), 0);
    EXPECT_EQ(g_LookupEngine.GetDone(), 0);
    EXPECT_TRUE(SnapshotResultRows().empty());
    EXPECT_EQ(g_PendingAddresses.GetCount(), 2u);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(m_resolver.Queries().empty());
    EXPECT_EQ(g_PendingQueries.GetCount(), 0u);
}

// A domain whose ten sends all go unanswered while the resolvers keep
// answering other questions failed its lookup: its own status, in Others,
// and its other addresses share that result without sending more.
TEST_F(LookupEngine, UnansweredDomainWhileOthersAreAnsweredFailsItsLookup)
{
    SetEngineClock(FastClock);
    // The others are answered on their second send only, so answers keep
    // coming for longer than the domain's ten sends take.
    auto sends = std::make_shared<std::map<std::string, int>>();
    StartWith([sends](CFakeResolver& r, const CFakeResolver::Query& q) {
        if (q.name != "down.example" && ++(*sends)[q.name] == 2)
            r.Reply(q, CFakeResolver::Answer(q, {"mx.up.example"}));
    });
    for (int i = 0; i < 1000; ++i)
        AddAddress("a" + std::to_string(i) + "@up" + std::to_string(i) + ".example");
    // Taken first ('-' sorts before the digits).
    for (const char* local : {"a-x", "a-y", "a-z"})
        AddAddress(std::string(local) + "@down.example");
    StartSession();
    ASSERT_TRUE(WaitIdle(60000));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(g_completions.load(), 1);
    std::map<std::string, STRUCT_RESULT_ROW> rows = RowsByAddress();
    ASSERT_EQ(rows.size(), 1003u);
    for (const char* address : {"a-x@down.example", "a-y@down.example", "a-z@down.example"}) {
        EXPECT_EQ(rows[address].mx, "DNS lookup failed") << address;
        EXPECT_EQ(rows[address].mxname, "Others") << address;
    }
    EXPECT_EQ(rows["a7@up7.example"].mx, "mx.up.example");
    EXPECT_EQ(QueriesByName()["down.example"].first, 10);
    EXPECT_EQ(g_LookupEngine.GetFailed(), 3);
}

TEST_F(LookupEngine, ReSendWaitsMoreThanFiveSecondsAndStopPostsNothing)
{
    StartWith({});
    for (int i = 0; i < 3; ++i)
        AddAddress("user@quiet" + std::to_string(i) + ".example");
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
    EXPECT_FALSE(g_DomainCache.Lookup("quiet0.example", cached));
    EXPECT_EQ(g_completions.load(), 0);
}

// How each kind of reply ends a domain's lookup, three addresses per domain
// asked at once: one lookup per domain, TC answered over TCP by the same
// resolver, definitive "no MX" at once, failures re-sent at once up to ten
// sends, and partial answers never used.
TEST_F(LookupEngine, RepliesDecideEachDomainOnce)
{
    struct Case {
        const char* domain;
        const char* mx;     // the result row's host list
        int udp, tcp;       // queries the resolver saw
    };
    const Case cases[] = {
        {"hosts.example", "mx1.qq.com|mx2.qq.com", 1, 0},
        {"slow.example", "mx.slow.example", 1, 0},
        {"nodata.example", "smtp server is not exist", 1, 0},
        {"nxdomain.example", "smtp server is not exist", 1, 0},
        {"servfail.example", "DNS lookup failed", 10, 0},
        {"refused.example", "DNS lookup failed", 10, 0},
        {"truncated.example", "mx.whole.example|mx2.whole.example", 1, 1},
        {"bare-tc.example", "mx.bare.example", 1, 1}, // header only, as rate limiting sends it
        {"cut.example", "mx0.cut.example|mx1.cut.example|mx2.cut.example", 2, 0},
        {"strange.example", "mx.fine.example", 1, 0},
    };
    auto cutOnce = std::make_shared<std::atomic<bool>>(false);
    StartWith([cutOnce](CFakeResolver& r, const CFakeResolver::Query& q) {
        using R = CFakeResolver;
        if (q.name == "hosts.example")
            r.Reply(q, R::Answer(q, {"MX1.qq.com", "mx2.qq.com"}));
        else if (q.name == "slow.example") {
            // Still unanswered while the other two addresses are taken.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            r.Reply(q, R::Answer(q, {"mx.slow.example"}));
        } else if (q.name == "nodata.example")
            r.Reply(q, R::Answer(q, {}));
        else if (q.name == "nxdomain.example")
            r.Reply(q, R::Bare(q, DNS_RCODE_NXDOMAIN));
        else if (q.name == "servfail.example")
            r.Reply(q, R::Bare(q, DNS_RCODE_SERVFAIL));
        else if (q.name == "refused.example")
            r.Reply(q, R::Bare(q, DNS_RCODE_REFUSED));
        else if (q.name == "truncated.example")
            r.Reply(q, q.tcp ? R::Answer(q, {"mx.whole.example", "mx2.whole.example"}) : R::Bare(q, 0, true));
        else if (q.name == "bare-tc.example") {
            R::Bytes bare = R::Bare(q, 0, true);
            bare.resize(12);
            bare[5] = 0; // no question
            r.Reply(q, q.tcp ? R::Answer(q, {"mx.bare.example"}) : bare);
        } else if (q.name == "cut.example") {
            R::Bytes whole = R::Answer(q, {"mx0.cut.example", "mx1.cut.example", "mx2.cut.example"});
            if (!cutOnce->exchange(true))
                whole.resize(whole.size() - 8); // inside the third record
            r.Reply(q, whole);
        } else if (q.name == "strange.example")
            r.Reply(q, R::Answer(q, {"mx|evil.example", "mx.fine.example"}));
    });
    for (const Case& c : cases)
        for (const char* local : {"a", "b", "c"})
            AddAddress(std::string(local) + "@" + c.domain);
    auto started = std::chrono::steady_clock::now();
    StartSession();
    ASSERT_TRUE(WaitIdle());
    // Nothing waited for a re-send time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    EXPECT_TRUE(Boxes().empty());
    std::map<std::string, STRUCT_RESULT_ROW> rows = RowsByAddress();
    std::map<std::string, std::pair<int, int>> queries = QueriesByName();
    for (const Case& c : cases) {
        for (const char* local : {"a", "b", "c"}) {
            const STRUCT_RESULT_ROW& row = rows[std::string(local) + "@" + c.domain];
            EXPECT_EQ(row.mx, c.mx) << c.domain;
        }
        EXPECT_EQ(queries[c.domain].first, c.udp) << c.domain;
        EXPECT_EQ(queries[c.domain].second, c.tcp) << c.domain;
    }
    EXPECT_EQ(rows["a@servfail.example"].mxname, "Others");
    EXPECT_EQ(rows["a@hosts.example"].mxname, "QQ");
    // The TCP question went to the resolver that sent TC, under the same id.
    std::vector<CFakeResolver::Query> all = m_resolver.Queries();
    std::vector<CFakeResolver::Query> truncated;
    for (const CFakeResolver::Query& q : all)
        if (q.name == "truncated.example")
            truncated.push_back(q);
    ASSERT_EQ(truncated.size(), 2u);
    EXPECT_EQ(truncated[0].server, truncated[1].server);
    EXPECT_EQ(truncated[0].id, truncated[1].id);
    // Failures alternate resolvers, primary first.
    std::vector<std::string> servfailServers;
    for (const CFakeResolver::Query& q : all)
        if (q.name == "servfail.example")
            servfailServers.push_back(q.server);
    ASSERT_EQ(servfailServers.size(), 10u);
    for (std::size_t i = 0; i < servfailServers.size(); ++i)
        EXPECT_EQ(servfailServers[i], i % 2 == 0 ? "127.0.0.1" : "127.0.0.2") << i;
    EXPECT_EQ(g_LookupEngine.GetOk(), 18);
    EXPECT_EQ(g_LookupEngine.GetFailed(), 12);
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
    g_LookupEngine.SetSilenceLimit(1000);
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

// Many addresses over few domains, in list order (each domain's addresses
// far apart): one query per domain, whether its answer comes before or
// after its later addresses are read; a domain known from before needs
// none; every address is recorded once, with its domain's result.
TEST_F(LookupEngine, EachDomainIsAskedOnceForAllItsAddresses)
{
    StartWith([](CFakeResolver& r, const CFakeResolver::Query& q) {
        if (q.name == "slow.example")
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (q.name == "slow.example" || q.name == "quick.example")
            r.Reply(q, CFakeResolver::Answer(q, {q.name == "slow.example" ? "mx.qq.com" : "aspmx.l.google.com"}));
        else
            r.Reply(q, CFakeResolver::Answer(q, {}));
    });
    g_DomainCache.SetAt("known.example", "mx00.gmx.net");
    const char* const domains[] = {"slow.example", "quick.example", "known.example", "empty.example"};
    for (int i = 0; i < 60; ++i) {
        for (const char* domain : domains)
            AddAddress("u" + std::to_string(100 + i) + "@" + domain);
        AddAddress("u" + std::to_string(100 + i) + "@"); // bad: nothing after the @
    }
    StartSession();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(g_completions.load(), 1);
    EXPECT_EQ(g_LookupEngine.GetDone(), 300);
    EXPECT_EQ(g_LookupEngine.GetOk(), 180);
    EXPECT_EQ(g_LookupEngine.GetFailed(), 120);
    EXPECT_EQ(g_FinishedGroupIndexes.GetCount(), 300u);
    std::map<std::string, std::pair<int, int>> queries = QueriesByName();
    EXPECT_EQ(queries, (std::map<std::string, std::pair<int, int>>{
                           {"empty.example", {1, 0}}, {"quick.example", {1, 0}}, {"slow.example", {1, 0}}}));
    const std::map<std::string, STRUCT_RESULT_ROW> rows = RowsByAddress();
    ASSERT_EQ(rows.size(), 300u);
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"slow.example", {"mx.qq.com", "QQ"}},
        {"quick.example", {"aspmx.l.google.com", "Gmail"}},
        {"known.example", {"mx00.gmx.net", "GMX"}},
        {"empty.example", {"smtp server is not exist", "Others"}},
        {"", {"smtp server is not exist", "Others"}},
    };
    for (const auto& [address, row] : rows) {
        const auto& want = expected.at(address.substr(address.find('@') + 1));
        EXPECT_EQ(row.mx, want.first) << address;
        EXPECT_EQ(row.mxname, want.second) << address;
    }
}

// A resolver that dies while addresses wait behind its lookups: every
// address not recorded goes back to the list, none is lost or recorded
// twice, and the next Start sorts exactly those.
TEST_F(LookupEngine, ParkedAddressesGoBackWhenTheResolversFallSilent)
{
    SetEngineClock(FastClock);
    auto answering = std::make_shared<std::atomic<bool>>(false);
    StartWith([answering](CFakeResolver& r, const CFakeResolver::Query& q) {
        if (q.name == "quick.example" || *answering)
            r.Reply(q, CFakeResolver::Answer(q, {"mx1.qq.com"}));
    });
    for (int i = 0; i < 40; ++i)
        for (const char* domain : {"mute.example", "quick.example", "mute2.example"})
            AddAddress("u" + std::to_string(100 + i) + "@" + domain);
    StartSession();
    ASSERT_TRUE(WaitIdle(30000));
    ASSERT_TRUE(WaitUntil([&] { return !Boxes().empty(); }, 3000));
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"The DNS server 127.0.0.1 does not answer. 80 addresses were not checked."});
    EXPECT_EQ(g_LookupEngine.GetDone(), 40);
    EXPECT_EQ(g_PendingAddresses.GetCount(), 80u);
    STRUCT_EMAIL_IMPORT entry;
    for (int i = 0; i < 40; ++i) {
        EXPECT_TRUE(g_PendingAddresses.Lookup("u" + std::to_string(100 + i) + "@mute.example", entry)) << i;
        EXPECT_FALSE(g_PendingAddresses.Lookup("u" + std::to_string(100 + i) + "@quick.example", entry)) << i;
    }
    EXPECT_EQ(RowsByAddress().size(), 40u);

    *answering = true;
    StartSession();
    ASSERT_TRUE(WaitIdle(30000));
    EXPECT_EQ(g_LookupEngine.GetTotal(), 80);
    EXPECT_EQ(g_LookupEngine.GetOk(), 80);
    EXPECT_EQ(RowsByAddress().size(), 120u);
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
    // The rows keep the earlier session's addresses after its own store of
    // them was cleared by the next session.
    const auto rows = RowsByAddress();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.at("first@cached.example").mx, "mx1.qq.com");
    EXPECT_EQ(rows.at("second@cached.example").mx, "mx1.qq.com");
    EXPECT_EQ(g_DomainCache.GetCount(), 1u); // found again, not added again
}

// Thousands of domains, so the session's domain table grows several times
// while addresses wait behind their lookups, then a second session on the
// table as the first left it: every address ends with its own domain's
// hosts, each domain asked once and cached once.
TEST_F(LookupEngine, ManyDomainsEachKeepTheirOwnHostsOverTwoSessions)
{
    StartWith([](CFakeResolver& r, const CFakeResolver::Query& q) {
        r.Reply(q, CFakeResolver::Answer(q, {"mx." + q.name}));
    });
    constexpr int kDomains = 6000;
    auto domainOf = [](int d) { return "d" + std::to_string(d) + ".example"; };
    for (int session = 0; session < 2; ++session) {
        // The second session brings new addresses of the first half's
        // domains, answered from the cache, and as many new domains.
        const int first = session == 0 ? 0 : kDomains / 2;
        for (int d = first; d < first + kDomains; ++d)
            for (int u = 0; u < 3; ++u)
                AddAddress("s" + std::to_string(session) + "u" + std::to_string(u) + "@" + domainOf(d));
        StartSession();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(g_LookupEngine.GetOk(), 3 * kDomains) << "session " << session;
    }
    EXPECT_EQ(m_resolver.Queries().size(), static_cast<std::size_t>(kDomains + kDomains / 2));
    EXPECT_EQ(g_DomainCache.GetCount(), static_cast<std::size_t>(kDomains + kDomains / 2));
    const std::map<std::string, STRUCT_RESULT_ROW> rows = RowsByAddress();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(6 * kDomains));
    for (const auto& [address, row] : rows)
        ASSERT_EQ(row.mx, "mx." + address.substr(address.find('@') + 1)) << address;
}

} // namespace
