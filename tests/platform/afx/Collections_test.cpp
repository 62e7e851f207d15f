/*
 * Exercises hash maps, arrays, linked lists, typed pointer wrappers and runtime class lookup
 * through their public calls. The map tests pin down iteration order as well as contents: they
 * rebuild the expected bucket layout from hash values and compare it with a real walk.
 * Position-based walks share one pattern, in which the call that returns an entry also advances
 * the position, and a null position ends the loop. Failures in the containers arrive as exceptions
 * thrown by pointer, which the catching test must release with Delete.
 */
#include "Collections.h"
#include "TypedPtr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Collects keys in exactly the order the map hands them out, so callers can compare whole
// sequences. An empty map gives a null start position and therefore an empty vector. K and V can't
// be deduced from the argument, so each call spells out all three template arguments.
template <typename M, typename K, typename V>
std::vector<K> WalkKeys(const M& map)
{
    std::vector<K> keys;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        K key{};
        V value{};
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key);
    }
    return keys;
}

// The minimal-standard step the class library hashes integers with.
UINT ParkMiller(long n)
{
    // Splitting n by 127773 computes 16807 * n modulo 2147483647 without forming the full product.
    // The difference can be negative, and adding the modulus once brings it back into range: n =
    // 127773 gives 0 - 2836, which becomes 2147480811.
    long long h = 16807LL * (n % 127773) - 2836LL * (n / 127773);
    if (h < 0)
        h += 2147483647;
    return static_cast<UINT>(h);
}

TEST(CMap, IntegerHashIsTheMinimalStandardStep)
{
    // The values straddle the points where the formula changes behaviour: zero, both sides of the
    // 127773 split, negatives and the largest 32-bit signed value. Negative inputs reach HashKey
    // as large unsigned numbers, so it must read them back as signed to agree with the reference.
    for (long n : {0L, 1L, 16L, 17L, 127773L, 127774L, 45000L, -1L, -300000L, 2147483647L})
        EXPECT_EQ(HashKey<UINT>(static_cast<UINT>(n)), ParkMiller(static_cast<std::int32_t>(n))) << n;
    EXPECT_EQ(HashKey<int>(1), 16807u);
    // Floating-point keys (day numbers) hash on the value truncated toward zero.
    EXPECT_EQ(HashKey<double>(45351.75), ParkMiller(45351));
    // Truncation toward zero gives -1 here; rounding down would give -2 and another hash.
    EXPECT_EQ(HashKey<double>(-1.75), ParkMiller(-1));
    // Each character is added after multiplying the running hash by 33, starting from zero, so
    // "ab" gives 97 * 33 + 98 = 3299.
    EXPECT_EQ(HashKey<LPCTSTR>(L"ab"), (97u * 33u) + 98u);
    EXPECT_EQ(HashKey<const CString&>(CString(L"ab")), HashKey<LPCTSTR>(L"ab"));
}

TEST(CMap, WalkOrderIsBucketOrderWithNewestFirstInABucket)
{
    CMap<int, int, int, int> map;
    // Keys that share a bucket (mod 17) and keys in other buckets.
    std::vector<int> keys;
    // Sixty keys over 17 buckets force some buckets to hold several entries, which is what makes
    // the newest-first rule observable.
    for (int k = 1; k <= 60; ++k)
        keys.push_back(k * 13);
    for (int k : keys)
        map.SetAt(k, k * 2);
    // Expected: buckets ascending; within a bucket the last inserted first.
    std::vector<std::vector<int>> buckets(17);
    // Inserting at the front of each model bucket mirrors a map that links a new entry ahead of
    // the older ones.
    for (int k : keys)
        buckets[HashKey<int>(k) % 17].insert(buckets[HashKey<int>(k) % 17].begin(), k);
    std::vector<int> expected;
    for (const auto& b : buckets)
        expected.insert(expected.end(), b.begin(), b.end());
    // The extra parentheses keep the commas in the template argument list from being taken as
    // macro argument separators.
    EXPECT_EQ((WalkKeys<decltype(map), int, int>(map)), expected);

    // A different table size changes the order the same way.
    CMap<int, int, int, int> small;
    // The table size is set before the first insertion. With three buckets, 16807 % 3 is 1, so
    // keys 1 and 4 share bucket 1 and key 2 lands in bucket 2; the walk gives 4, 1, 2.
    small.InitHashTable(3);
    small.SetAt(1, 0);
    small.SetAt(2, 0);
    small.SetAt(4, 0);
    std::vector<std::vector<int>> b3(3);
    for (int k : {1, 2, 4})
        b3[HashKey<int>(k) % 3].insert(b3[HashKey<int>(k) % 3].begin(), k);
    std::vector<int> expected3;
    for (const auto& b : b3)
        expected3.insert(expected3.end(), b.begin(), b.end());
    EXPECT_EQ((WalkKeys<decltype(small), int, int>(small)), expected3);
}

TEST(CMap, DayNumberKeysWalkInHashOrder)
{
    // Days of one month as the planner keeps them: exact double keys.
    CMap<double, double, int, int> days;
    for (int d = 45351; d < 45381; ++d)
        days.SetAt(d, d);
    days.SetAt(45351.5, 0);  // same bucket as 45351, newer: walked first
    std::vector<std::vector<double>> buckets(17);
    for (int d = 45351; d < 45381; ++d)
        buckets[ParkMiller(d) % 17].insert(buckets[ParkMiller(d) % 17].begin(), d);
    auto& b = buckets[ParkMiller(45351) % 17];
    b.insert(b.begin(), 45351.5);
    std::vector<double> expected;
    for (const auto& bucket : buckets)
        expected.insert(expected.end(), bucket.begin(), bucket.end());
    EXPECT_EQ((WalkKeys<decltype(days), double, int>(days)), expected);
    int v = -1;
    EXPECT_TRUE(days.Lookup(45351.5, v));
    EXPECT_EQ(v, 0);
    // 45351.25 truncates to the same day and so reaches the same bucket, but no stored key equals
    // it. Lookup has to compare the full double, not just the hash.
    EXPECT_FALSE(days.Lookup(45351.25, v));
}

TEST(CMap, RemovingTheReturnedKeyDuringAWalkIsSafe)
{
    CMap<UINT, UINT, int, int> map;
    for (UINT k = 0; k < 200; ++k)
        map[k] = static_cast<int>(k);
    int seen = 0;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        UINT key;
        int value;
        // The position already refers to the following entry when this returns, so removing the
        // key just read does not disturb the rest of the walk.
        map.GetNextAssoc(pos, key, value);
        EXPECT_EQ(static_cast<int>(key), value);
        if (key % 2 == 0) {
            EXPECT_TRUE(map.RemoveKey(key));
        }
        ++seen;
    }
    // All 200 entries are visited although the 100 even keys disappear on the way.
    EXPECT_EQ(seen, 200);
    EXPECT_EQ(map.GetCount(), 100);
    int v;
    EXPECT_FALSE(map.Lookup(10, v));
    EXPECT_TRUE(map.Lookup(11, v));
    EXPECT_FALSE(map.RemoveKey(10));
    EXPECT_EQ(map.GetStartPosition() == nullptr, false);
    map.RemoveAll();
    EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(CMap, StringKeysCompareExactlyAndPairsCanBeWalked)
{
    CMapStringToString map;
    map[L"Key"] = L"1";
    map.SetAt(L"key", L"2");
    map.SetAt(L"Key", L"3");  // replaces
    EXPECT_EQ(map.GetCount(), 2);
    CString value;
    EXPECT_TRUE(map.Lookup(L"Key", value));
    EXPECT_EQ(value, CString(L"3"));
    int n = 0;
    for (const auto* p = map.PGetFirstAssoc(); p != nullptr; p = map.PGetNextAssoc(p))
        ++n;
    EXPECT_EQ(n, 2);
    ASSERT_NE(map.PLookup(L"key"), nullptr);
    EXPECT_EQ(map.PLookup(L"key")->value, CString(L"2"));

    CMapWordToPtr words;
    int a = 0, b = 0;
    words.SetAt(16, &a);
    words.SetAt(32, &b);
    void* p = nullptr;
    EXPECT_TRUE(words.Lookup(32, p));
    EXPECT_EQ(p, &b);
    // Word keys hash by shifting: 16 -> bucket 1, 32 -> bucket 2.
    EXPECT_EQ((WalkKeys<CMapWordToPtr, WORD, void*>(words)), (std::vector<WORD>{16, 32}));
}

TEST(CArray, BoundsAndGrowth)
{
    CArray<int> a;
    a.SetSize(3);
    EXPECT_EQ(a[2], 0);
    // Writing at index 5 of a three-element array extends it to six; the later steps depend on the
    // 7 sitting at the end. Inserting two 9s at index 1 moves it to index 7, and removing the
    // first three elements brings it back to index 4.
    a.SetAtGrow(5, 7);
    EXPECT_EQ(a.GetSize(), 6);
    EXPECT_EQ(a.GetUpperBound(), 5);
    a.InsertAt(1, 9, 2);
    EXPECT_EQ(a.GetSize(), 8);
    EXPECT_EQ(a[1], 9);
    EXPECT_EQ(a[2], 9);
    a.RemoveAt(0, 3);
    EXPECT_EQ(a.GetSize(), 5);
    EXPECT_EQ(a[4], 7);
    // Growing may replace the storage the argument came from, so the value must survive the
    // reallocation.
    a.Add(a[4]);  // an element of the array itself
    EXPECT_EQ(a[5], 7);
    // The array holds six elements here, so the two probes are the nearest invalid indexes on
    // either side, -1 and 6.
    for (INT_PTR bad : {static_cast<INT_PTR>(-1), a.GetSize()}) {
        try {
            a.GetAt(bad);
            ADD_FAILURE() << bad;
        } catch (CInvalidArgException* e) {
            e->Delete();
        }
    }
    try {
        // The start index 4 is valid, but 4 + 5 runs past the size of 6, so the range as a whole
        // must be rejected.
        a.RemoveAt(4, 5);
        ADD_FAILURE() << "RemoveAt past the end";
    } catch (CInvalidArgException* e) {
        e->Delete();
    }
    CArray<int> b;
    b.Copy(a);
    // Appending an array to itself must use the count from before the growth: 6 + 6 = 12.
    b.Append(b);
    EXPECT_EQ(b.GetSize(), 12);
}

TEST(CList, WalkInsertRemoveAndFind)
{
    CList<int> list;
    for (int i = 1; i <= 5; ++i)
        list.AddTail(i);
    list.AddHead(0);
    // Remove the odd ones while walking.
    POSITION pos = list.GetHeadPosition();
    while (pos != nullptr) {
        // GetNext moves pos past the node, so the old position is saved first; it is the one to
        // remove, while pos stays on a live node.
        POSITION cur = pos;
        if (list.GetNext(pos) % 2 == 1)
            list.RemoveAt(cur);
    }
    std::vector<int> left;
    for (pos = list.GetHeadPosition(); pos != nullptr;)
        left.push_back(list.GetNext(pos));
    EXPECT_EQ(left, (std::vector<int>{0, 2, 4}));
    POSITION p2 = list.Find(2);
    ASSERT_NE(p2, nullptr);
    list.InsertBefore(p2, 1);
    list.InsertAfter(p2, 3);
    EXPECT_EQ(list.GetAt(list.FindIndex(3)), 3);
    // The search begins after the given position, so the 2 at p2 itself is not found again.
    EXPECT_EQ(list.Find(2, p2), nullptr);
    EXPECT_EQ(list.FindIndex(99), nullptr);
    EXPECT_EQ(list.RemoveTail(), 4);
    EXPECT_EQ(list.RemoveHead(), 0);
    EXPECT_EQ(list.GetCount(), 3);
    std::vector<int> back;
    for (pos = list.GetTailPosition(); pos != nullptr;)
        back.push_back(list.GetPrev(pos));
    EXPECT_EQ(back, (std::vector<int>{3, 2, 1}));
    // The copy must stop at the original three nodes; following links until null would keep
    // meeting the nodes it has just added.
    list.AddTail(&list);  // a list appended to itself doubles once
    EXPECT_EQ(list.GetCount(), 6);
    list.RemoveAll();
    try {
        list.GetHead();
        ADD_FAILURE() << "head of an empty list";
    } catch (CInvalidArgException* e) {
        e->Delete();
    }
}

// Minimal CObject subclass with runtime type information but no dynamic creation, which lets the
// tests tell instances apart by m_n and check that CreateObject refuses it.
class CItem : public CObject {
    DECLARE_DYNAMIC(CItem)
public:
    explicit CItem(int n = 0) : m_n(n) {}
    int m_n;
};
IMPLEMENT_DYNAMIC(CItem, CObject)

TEST(TypedPtr, CollectionsHandOutTheirType)
{
    // Both items live on the stack, so the collections below may only hold their addresses and
    // must never delete them.
    CItem one(1), two(2);
    CTypedPtrArray<CObArray, CItem*> array;
    array.Add(&one);
    array.Add(&two);
    EXPECT_EQ(array[1]->m_n, 2);
    EXPECT_EQ(array.GetAt(0)->m_n, 1);

    CTypedPtrList<CObList, CItem*> list;
    list.AddTail(&one);
    list.AddHead(&two);
    EXPECT_EQ(list.GetHead()->m_n, 2);
    EXPECT_EQ(list.RemoveTail()->m_n, 1);

    CTypedPtrMap<CMapStringToOb, CString, CItem*> map;
    map.SetAt(L"a", &one);
    CItem* found = nullptr;
    EXPECT_TRUE(map.Lookup(L"a", found));
    EXPECT_EQ(found, &one);
    POSITION pos = map.GetStartPosition();
    CString key;
    // With a single entry, reading it also exhausts the walk, hence the null position checked
    // below.
    map.GetNextAssoc(pos, key, found);
    EXPECT_EQ(key, CString(L"a"));
    EXPECT_EQ(pos, nullptr);

    CTypedPtrMap<CMapPtrToPtr, CItem*, CItem*> links;
    links[&one] = &two;
    EXPECT_TRUE(links.Lookup(&one, found));
    EXPECT_EQ(found, &two);
}

TEST(RuntimeClass, KindAndNames)
{
    CItem item;
    EXPECT_TRUE(item.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_TRUE(item.IsKindOf(RUNTIME_CLASS(CItem)));
    EXPECT_FALSE(item.IsKindOf(RUNTIME_CLASS(CObList)));
    EXPECT_EQ(CRuntimeClass::FromName("CItem"), RUNTIME_CLASS(CItem));
    EXPECT_EQ(CRuntimeClass::FromName(L"CStringList"), RUNTIME_CLASS(CStringList));
    EXPECT_EQ(CRuntimeClass::FromName("citem"), nullptr);
    // The accented letter has to count in the comparison: dropping it while converting the wide
    // name would wrongly match "CItem".
    EXPECT_EQ(CRuntimeClass::FromName(L"CItem\u00E9"), nullptr);
    // Dynamic classes cannot be created; serializable ones can.
    EXPECT_EQ(RUNTIME_CLASS(CItem)->CreateObject(), nullptr);
    // The new object is on the heap and belongs to the caller, which deletes it through the
    // CObject pointer.
    CObject* p = CRuntimeClass::CreateObject(L"CStringArray");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CStringArray)));
    delete p;
    // Registering again changes nothing.
    AfxRegisterClass(RUNTIME_CLASS(CItem));
    int count = 0;
    // The lambda captures nothing, so the counter travels through the untyped pointer argument.
    AfxForEachClass(
        [](CRuntimeClass* c, void* n) {
            if (c == RUNTIME_CLASS(CItem))
                ++*static_cast<int*>(n);
            return TRUE;
        },
        &count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CItem, static_cast<CObject*>(&item)), &item);
    // The object is evaluated once: walking a list through the cast visits
    // every entry exactly once.
    CObList list;
    CStringArray other;
    list.AddTail(&item);
    list.AddTail(&other);
    list.AddTail(&item);
    std::vector<CItem*> seen;
    // An entry of another class comes back as null rather than being skipped, so the result keeps
    // one slot per list entry.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        seen.push_back(DYNAMIC_DOWNCAST(CItem, list.GetNext(pos)));
    EXPECT_EQ(seen, (std::vector<CItem*>{&item, nullptr, &item}));
}

} // namespace
