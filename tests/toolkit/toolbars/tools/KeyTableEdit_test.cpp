// The Keyboard page's key table without windows: keys with their flags,
// moves, removals and the bound on a table's size.
#include "VizoKeyTableEdit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Key tables are filled from ACCEL arrays and then searched, changed and overfilled, with no
// window involved. A key is its flags and its code together, so Ctrl+S and Ctrl+Shift+S are
// separate entries. Lookups and Assign answer with an index, or -1 when nothing is found or the
// table is full.
TEST(KeyTableEdit, KeysAreFoundWithTheirFlagsAndMoveBetweenCommands)
{
    const ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'S', 101}, {FVIRTKEY | FCONTROL | FSHIFT, 'S', 102},
                             {FVIRTKEY, VK_F5, 103}, {FVIRTKEY | FCONTROL, 'O', 101}};
    CVizoKeyTableEdit table;
    ASSERT_TRUE(table.Load(entries, 4));
    EXPECT_EQ(table.FindKey(FVIRTKEY | FCONTROL, 'S'), 0);
    EXPECT_EQ(table.FindKey(FVIRTKEY | FCONTROL | FSHIFT, 'S'), 1);
    EXPECT_EQ(table.FindKey(FVIRTKEY | FALT, 'S'), -1);
    EXPECT_EQ(table.FindCommand(101), (std::vector<int>{0, 3}));

    // F5 is entry 2 and belongs to 103; the entry is given to 101 in place.
    EXPECT_EQ(table.Assign(FVIRTKEY, VK_F5, 101), 2) << "moved, not added";
    EXPECT_EQ(table.GetCount(), 4);
    EXPECT_EQ(table.Assign(FVIRTKEY | FALT, 'X', 104), 4);
    EXPECT_TRUE(table.Remove(1));
    EXPECT_FALSE(table.Remove(7));
    // Without entry 1 the old entries 2 and 3 move down to 1 and 2, and Alt+X to 3.
    EXPECT_EQ(table.FindCommand(101), (std::vector<int>{0, 1, 2})) << "order kept";
    EXPECT_EQ(table.GetAt(3).cmd, 104);
    EXPECT_TRUE(table.CheckInvariants());
}

TEST(KeyTableEdit, TablesBeyondTheBoundAreRefused)
{
    std::vector<ACCEL> big(CVizoKeyTableEdit::kMaxEntries, ACCEL{FVIRTKEY, 'A', 1});
    CVizoKeyTableEdit table;
    EXPECT_TRUE(table.Load(big.data(), CVizoKeyTableEdit::kMaxEntries)) << "32,767 entries load";
    EXPECT_TRUE(table.CheckInvariants()) << "a table's own repeats are its own";
    // Key B is not in the table yet, so it would need an entry of its own.
    EXPECT_EQ(table.Assign(FVIRTKEY, 'B', 2), -1) << "full";
    big.push_back(ACCEL{FVIRTKEY, 'B', 2});
    EXPECT_FALSE(table.Load(big.data(), static_cast<int>(big.size())));
    // The refused load also drops the entries loaded before it.
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_FALSE(table.Load(nullptr, 3));
    EXPECT_FALSE(table.Load(big.data(), -1));
}

} // namespace
