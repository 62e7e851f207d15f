/*
 * Checks the engine's locked containers, its domain and query caches, and a few record layouts and
 * global values. The list tests cover order, empty reads, batches and threads. The map tests rest
 * on one rule: the first value stored for a key stays until the key is removed, whether entries
 * arrive singly, in a batch or as moved nodes. The two specialised caches are filled, emptied and
 * filled again, so that stale entries would show up as wrong lookups. A failed take or lookup must
 * leave the caller's variables as they were, which is why many tests preset them.
 */
#include "EngineGlobals.h"
#include "LookupEngine.h"
#include "SyncList.h"
#include "SyncMap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

TEST(SyncList, PopsInOrderAndLeavesTargetWhenEmpty)
{
    CSyncList<int> list;
    int v = 42;
    // The preset 42 shows that a pop from an empty list reports false and does not write its
    // output, from either end.
    EXPECT_FALSE(list.PopFront(v));
    EXPECT_FALSE(list.PopBack(v));
    EXPECT_EQ(v, 42);

    for (int i = 1; i <= 4; ++i)
        list.PushBack(i);
    EXPECT_EQ(list.GetCount(), 4u);
    EXPECT_TRUE(list.PopFront(v));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(list.PopBack(v));
    EXPECT_EQ(v, 4);
    EXPECT_EQ(list.GetCount(), 2u);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST(SyncList, ConcurrentAppendsLoseNothing)
{
    CSyncList<std::string> list;
    // Eight writers with 2000 items each give 16000 different texts, since each starts with its
    // own "thread:index". The 40 trailing characters make a text too long for the usual
    // small-string buffer, so a race on its memory is more likely to show.
    constexpr int threads = 8, perThread = 2000;
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i)
                list.PushBack(std::to_string(t) + ":" + std::to_string(i) + std::string(40, 'x'));
        });
    // A reader drains while the writers append.
    std::set<std::string> seen;
    std::thread reader([&] {
        std::string s;
        // Only a successful pop counts, so the reader spins while the list is empty. It wants 8000
        // of the 16000 items, so it is sure to finish as long as no append is lost.
        for (int n = 0; n < threads * perThread / 2;)
            if (list.PopFront(s)) {
                seen.insert(s);
                ++n;
            }
    });
    for (auto& th : pool)
        th.join();
    // The set has no lock of its own. The main thread may touch it only after this join.
    reader.join();
    std::string s;
    while (list.PopFront(s))
        seen.insert(s);
    // A lost item makes the set smaller than 16000; the tail check below catches a text that was
    // damaged on the way.
    ASSERT_EQ(seen.size(), static_cast<size_t>(threads * perThread));
    for (const auto& e : seen)
        ASSERT_EQ(e.substr(e.size() - 40), std::string(40, 'x')) << e;
}

TEST(SyncList, LockIsReentrantAcrossOperations)
{
    CSyncList<int> list;
    // PushBack and PopFront are called while this thread already holds the list's lock. If the
    // lock could not be taken again by its owner, the test would hang here.
    list.Lock();
    list.PushBack(7);
    int v = 0;
    EXPECT_TRUE(list.PopFront(v));
    list.Unlock();
    EXPECT_EQ(v, 7);
}

// The sorter's tick takes every finished index with one hold of the lock;
// the engine appends a batch with one.
TEST(SyncList, BatchAppendAndTakeAllKeepOrder)
{
    CSyncList<int> list;
    list.PushBack(1);
    const int more[] = {2, 3, 4};
    list.PushBackMany(more, 3);
    // A count of zero must add nothing, even with a valid pointer.
    list.PushBackMany(more, 0);
    // The 99 must vanish: TakeAll replaces the target's contents instead of appending to them. On
    // an empty list it therefore leaves an empty target, unlike PopFront, which leaves its output
    // alone.
    std::deque<int> taken = {99};
    list.TakeAll(taken);
    EXPECT_EQ(taken, (std::deque<int>{1, 2, 3, 4}));
    EXPECT_EQ(list.GetCount(), 0u);
    list.TakeAll(taken);
    EXPECT_TRUE(taken.empty());
}

TEST(SyncMap, SetAtManyKeepsFirstValuesInAnyKeyOrder)
{
    CSyncMap<std::string, std::string> map;
    map.SetAt("c.example", "old");
    // The batch is unsorted, holds a key already in the map and repeats one of its own.
    // "c.example" keeps "old", and "a.example" keeps "1" rather than the later "x".
    map.SetAtMany({{"a.example", "1"}, {"c.example", "new"}, {"b.example", "2"}, {"d.example", "3"}, {"a.example", "x"}});
    std::vector<std::string> contents;
    std::string k, v;
    while (map.TakeFirst(k, v))
        contents.push_back(k + "=" + v);
    EXPECT_EQ(contents, (std::vector<std::string>{"a.example=1", "b.example=2", "c.example=old", "d.example=3"}));
}

TEST(SyncMap, SetAtKeepsFirstValueAndTakeFirstIsBytewiseOrdered)
{
    CSyncMap<std::string, std::string> map;
    map.SetAt("example.com", "mx1.example.com");
    map.SetAt("example.com", "other.example.com");
    std::string v;
    ASSERT_TRUE(map.Lookup("example.com", v));
    EXPECT_EQ(v, "mx1.example.com");

    // Without this the entry from the first half would turn up in the order checked below.
    map.RemoveAll();
    // Inserted out of order; bytes above 0x7F sort after ASCII (unsigned).
    for (const char* k : {"zed@a.com", "\xC3\xA9t\xC3\xA9@b.fr", "Bob@c.org", "bob@c.org", "bo@c.org"})
        map.SetAt(k, "");
    std::vector<std::string> order;
    std::string k;
    while (map.TakeFirst(k, v))
        order.push_back(k);
    // Capital B (0x42) comes before b (0x62), and "bo@" before "bob" because @ is 0x40. Compared
    // as signed chars, the 0xC3 key would be negative and come first.
    EXPECT_EQ(order, (std::vector<std::string>{"Bob@c.org", "bo@c.org", "bob@c.org", "zed@a.com",
                                               "\xC3\xA9t\xC3\xA9@b.fr"}));
    k = "keep";
    EXPECT_FALSE(map.TakeFirst(k, v));
    EXPECT_EQ(k, "keep");
}

TEST(SyncMap, SetAtSortedMovesNodesAndKeepsExistingEntries)
{
    using Map = CSyncMap<std::string, std::string>;
    Map map;
    for (const char* k : {"b", "d", "f"})
        map.SetAt(k, std::string("old-") + k);
    std::map<std::string, std::string> source;
    for (const char* k : {"a", "b", "c", "d", "e", "g"})
        source.emplace(k, std::string("new-") + k);
    // extract hands over the map node itself, so no key or value is copied. Taking begin() each
    // time yields the nodes in ascending key order, as the sorted insert is meant to receive them.
    std::vector<Map::Node> nodes;
    while (!source.empty())
        nodes.push_back(source.extract(source.begin()));
    map.SetAtSorted(std::move(nodes));

    std::vector<std::string> contents;
    std::string k, v;
    while (map.TakeFirst(k, v))
        contents.push_back(k + "=" + v);
    // The nodes for b and d meet existing keys and are dropped. The others land before, between
    // and after the old entries, with g past the old end at f.
    EXPECT_EQ(contents, (std::vector<std::string>{"a=new-a", "b=old-b", "c=new-c", "d=old-d", "e=new-e", "f=old-f",
                                                  "g=new-g"}));
}

TEST(SyncMap, RemoveKeyAndAtomicFindRemoveUnderOwnLock)
{
    CSyncMap<unsigned short, int*> map;
    int worker = 0;
    map.SetAt(17, &worker);
    EXPECT_FALSE(map.RemoveKey(18));
    // Lookup and RemoveKey share one hold of the lock, so no other thread could take the entry
    // between them. The pointer found is copied to p and outlives the entry.
    map.Lock();
    int* p = nullptr;
    EXPECT_TRUE(map.Lookup(17, p));
    EXPECT_TRUE(map.RemoveKey(17));
    map.Unlock();
    EXPECT_EQ(p, &worker);
    EXPECT_EQ(map.GetCount(), 0u);
}

// A worker forgets only the entries still naming it: an id may have been
// given to another worker since.
TEST(SyncMap, RemoveUnlessKeepsEntriesOfOthersAndFindLockedCopiesNothing)
{
    CSyncMap<unsigned short, std::string> map;
    map.SetAt(1, "mine");
    map.SetAt(2, "other");
    // The predicate answers true for entries to keep. RemoveUnless reports whether it removed
    // something, so a kept entry and an absent key both give false.
    auto keepOthers = [](const std::string& owner) { return owner != "mine"; };
    EXPECT_TRUE(map.RemoveUnless(1, keepOthers));
    EXPECT_FALSE(map.RemoveUnless(2, keepOthers));
    EXPECT_FALSE(map.RemoveUnless(3, keepOthers)); // absent
    EXPECT_FALSE(map.Contains(1));
    EXPECT_TRUE(map.Contains(2));

    // FindLocked returns a pointer into the map instead of a copy, so the lock has to be held for
    // as long as that pointer is read.
    CSyncLock lock(map.GetCriticalSection());
    const std::string* found = map.FindLocked(2);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, "other");
    EXPECT_EQ(map.FindLocked(1), nullptr);
}

// Entries are reused after removal: an id must find its own query, never a
// reused entry's earlier one, and the smallest id comes first.
TEST(DomainHostCache, EveryDomainKeepsItsFirstHostsThroughGrowthAndClearing)
{
    CDomainHostCache cache;
    // Enough domains to grow the index many times and fill more than one
    // arena block, with a list longer than a block among them.
    const std::string huge(3u << 20, 'h');
    auto hostsOf = [&](int i) { return i == 777 ? huge : "mx" + std::to_string(i) + ".host.example"; };
    // The second round repeats everything after RemoveAll, so leftovers of the first in the index
    // or the stored text would be noticed.
    for (int round = 0; round < 2; ++round) {
        std::vector<std::pair<std::string, std::string>> texts;
        for (int i = 0; i < 40000; ++i)
            texts.emplace_back("d" + std::to_string(i) + ".example", hostsOf(i));
        // These views point into the strings of texts, which must stay untouched until SetAtMany
        // returns.
        std::vector<std::pair<std::string_view, std::string_view>> pairs(texts.begin(), texts.end());
        cache.SetAt("d5.example", "first");
        cache.SetAtMany(pairs);
        cache.SetAt("", "empty domain");
        cache.SetAt("d6.example", "later");
        texts.clear(); // the cache holds its own copies
        // The 40000 domains plus the empty one. The extra calls for d5 and d6 repeat keys and add
        // nothing.
        ASSERT_EQ(cache.GetCount(), 40001u);
        std::string hosts = "unchanged";
        EXPECT_FALSE(cache.Lookup("d40000.example", hosts));
        // A stored key without its last letter must not match, so a lookup has to compare whole
        // names.
        EXPECT_FALSE(cache.Lookup("d1.exampl", hosts));
        EXPECT_EQ(hosts, "unchanged");
        for (int i = 0; i < 40000; ++i) {
            ASSERT_TRUE(cache.Lookup("d" + std::to_string(i) + ".example", hosts)) << i;
            ASSERT_EQ(hosts, i == 5 ? "first" : hostsOf(i)) << i;
        }
        ASSERT_TRUE(cache.Lookup("", hosts));
        EXPECT_EQ(hosts, "empty domain");
        cache.RemoveAll();
        EXPECT_EQ(cache.GetCount(), 0u);
        EXPECT_FALSE(cache.Contains("d0.example"));
    }
}

TEST(PendingQueryMap, IdsFindTheirOwnEntriesAcrossReuse)
{
    CPendingQueryMap map;
    // Made-up addresses that serve as identities: the test compares them but does not dereference
    // them.
    auto* const w1 = reinterpret_cast<CLogic_Verify_Email*>(0x10);
    auto* const w2 = reinterpret_cast<CLogic_Verify_Email*>(0x20);
    map.SetAt(7, STRUCT_PENDING_QUERY{w1, "10.0.0.1", "a-rather-long-domain-name.example"});
    map.SetAt(65535, STRUCT_PENDING_QUERY{w1, "10.0.0.2", "top.example"});
    map.SetAt(0, STRUCT_PENDING_QUERY{w2, "10.0.0.1", "zero.example"});
    map.SetAt(7, STRUCT_PENDING_QUERY{w2, "10.0.0.9", "replaced.example"}); // a first value stays
    EXPECT_TRUE(map.RemoveKey(7));
    EXPECT_FALSE(map.RemoveKey(7));
    map.SetAt(300, STRUCT_PENDING_QUERY{w2, "10.0.0.2", "b.example"}); // takes 7's entry
    EXPECT_EQ(map.GetCount(), 3u);
    EXPECT_FALSE(map.Contains(7));
    // Ids sharing a word of the used-id bits, at both ends of the range.
    for (const std::uint16_t present : {0, 300, 65535})
        EXPECT_TRUE(map.Contains(present)) << present;
    for (const std::uint16_t absent : {1, 63, 64, 299, 301, 65534})
        EXPECT_FALSE(map.Contains(absent)) << absent;

    STRUCT_PENDING_QUERY q;
    ASSERT_TRUE(map.Lookup(300, q));
    EXPECT_EQ(q.worker, w2);
    EXPECT_STREQ(q.resolver, "10.0.0.2");
    EXPECT_EQ(q.domain, "b.example");
    // The predicate keeps w2's entries. Id 300 belongs to w2 and stays, while 65535 belongs to w1
    // and goes.
    EXPECT_FALSE(map.RemoveUnless(300, [&](const STRUCT_PENDING_QUERY& e) { return e.worker == w2; }));
    EXPECT_TRUE(map.RemoveUnless(65535, [&](const STRUCT_PENDING_QUERY& e) { return e.worker == w2; }));

    // Preset to a value that is not stored, so the 0 checked below must have been written by
    // TakeFirst.
    std::uint16_t id = 1;
    ASSERT_TRUE(map.TakeFirst(id, q));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(q.domain, "zero.example");
    ASSERT_TRUE(map.TakeFirst(id, q));
    EXPECT_EQ(id, 300);
    EXPECT_FALSE(map.TakeFirst(id, q));
    EXPECT_EQ(id, 300);
    EXPECT_FALSE(map.Contains(0));
    EXPECT_FALSE(map.Contains(300));

    map.SetAt(1, STRUCT_PENDING_QUERY{w1, "10.0.0.1", "one.example"});
    map.RemoveAll();
    EXPECT_EQ(map.GetCount(), 0u);
    EXPECT_EQ(map.FindLocked(1), nullptr);
    EXPECT_FALSE(map.Contains(1));
    map.SetAt(1, STRUCT_PENDING_QUERY{w2, "10.0.0.2", "again.example"}); // not refused as present
    ASSERT_TRUE(map.Lookup(1, q));
    EXPECT_EQ(q.domain, "again.example");
}

TEST(EngineRecords, DatagramAndTextRecordsAreFlat)
{
    static_assert(std::is_trivially_copyable_v<STRUCT_SEND_DNS>);
    static_assert(std::is_trivially_copyable_v<STRUCT_TEXT>);
    EXPECT_EQ(sizeof(STRUCT_SEND_DNS::packet), 1024u);
    EXPECT_EQ(sizeof(STRUCT_SEND_DNS::address), 16u);
    EXPECT_EQ(sizeof(STRUCT_TEXT), 20480u);
    // No initialiser is given here, so the zeros and the valid status must come from the record
    // types themselves.
    STRUCT_EMAIL row;
    EXPECT_EQ(row.eid, 0);
    EXPECT_EQ(row.addtime.m_dt, 0.0);
    EXPECT_EQ(row.addtime.m_status, ENGINE_DATE::valid);
}

TEST(EngineGlobals, ExtensionFilterHoldsEveryEntryFollowedByASpace)
{
    // The exact length pins the whole list: adding or dropping an entry means updating this
    // number. Searching with the trailing space matches a complete entry, not the start of a
    // longer one.
    EXPECT_EQ(g_AddressExtensionFilter.size(), 298u);
    EXPECT_NE(g_AddressExtensionFilter.find(".jpg "), std::string::npos);
    EXPECT_NE(g_AddressExtensionFilter.find(".xxxxxxxx"), std::string::npos);
    EXPECT_EQ(g_AddressExtensionFilter.find(".info "), std::string::npos);
}

} // namespace
