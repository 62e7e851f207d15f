// The table of queries in flight: ids index it directly and freed slots are
// reused, so a slot's old id must never answer for its new one.
#include "PendingQueryMap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Map = CPendingQueryMap<std::string>;

TEST(PendingQueryMap, FreedSlotsAreReusedWithoutTheirOldIds)
{
    Map map;
    EXPECT_FALSE(map.Contains(7)); // nothing made yet
    map.SetAt(7, "seven");
    map.SetAt(7, "again"); // a first value is kept
    map.SetAt(65535, "last");
    map.SetAt(0, "zero");
    ASSERT_EQ(map.GetCount(), 3u);
    EXPECT_EQ(*map.FindLocked(7), "seven");

    EXPECT_TRUE(map.RemoveKey(7));
    EXPECT_FALSE(map.RemoveKey(7));
    map.SetAt(9, "nine"); // takes the slot 7 had
    EXPECT_FALSE(map.Contains(7));
    EXPECT_EQ(*map.FindLocked(9), "nine");
    EXPECT_FALSE(map.RemoveUnless(9, [](const std::string& v) { return v == "nine"; }));
    EXPECT_TRUE(map.RemoveUnless(9, [](const std::string& v) { return v != "nine"; }));
    EXPECT_FALSE(map.Contains(9));

    std::string value;
    EXPECT_FALSE(map.Lookup(9, value));
    EXPECT_TRUE(map.Lookup(65535, value));
    EXPECT_EQ(value, "last");

    // The smallest id first, then the next.
    std::uint16_t id = 1;
    ASSERT_TRUE(map.TakeFirst(id, value));
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(value, "zero");
    ASSERT_TRUE(map.TakeFirst(id, value));
    EXPECT_EQ(id, 65535u);
    EXPECT_FALSE(map.TakeFirst(id, value));
    EXPECT_EQ(map.GetCount(), 0u);

    // Cleared with a freed slot still holding an id that came back
    // elsewhere: every id is free afterwards, and the table is usable.
    map.SetAt(1, "a");
    map.SetAt(2, "b");
    map.RemoveKey(1);
    map.SetAt(3, "c");
    map.SetAt(1, "a2");
    map.RemoveAll();
    EXPECT_EQ(map.GetCount(), 0u);
    for (std::uint16_t i : {1, 2, 3})
        EXPECT_FALSE(map.Contains(i));
    map.SetAt(2, "b2");
    EXPECT_EQ(*map.FindLocked(2), "b2");
    EXPECT_EQ(map.GetCount(), 1u);
}

} // namespace
