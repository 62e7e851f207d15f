// The command manager (command images, the user's menu image choices and
// their registry values) and the command usage counts (which commands are
// counted, which are frequent, their archive form).
#include "VizoCmdUsageCount.h"
#include "VizoCommandManager.h"
#include "VizoCustomizeServices.h"
#include "VizoRegistrySP.h"
#include "VizoToolBar.h"
#include "VizoToolbarCustomize.h"
#include "VizoToolkitStartUp.h"

#include "Archive.h"
#include "MemFile.h"
#include "Registry.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// These tests drive CVizoCommandManager and CCmdUsageCount directly and compare their state with
// values and bytes worked out by hand. The manager tests cross the registry both ways: what the
// manager saves is read back raw, and hand-built bytes are stored raw for it to load. The usage
// count tests do the same with an archive over a memory file. Each test has its own temporary
// registry directory, so no stored value reaches the next test. The toolbar's basic commands are
// shared by the whole process, so the usage fixture empties them after each test.
const wchar_t kCmdMgrProfile[] = L"SOFTWARE\\TestMaker\\Lumbr\\Workspace\\";

class CommandManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIZOToolkitStartUp();
        // mkdtemp overwrites the six X characters in place, so this must be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/vizo-cmdmgr-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        PlatformSetRegistryDirectory(std::filesystem::path(m_dir).wstring());
    }
    void TearDown() override
    {
        PlatformSetRegistryDirectory(L"");
        // With an error_code, remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    // Reads a value under the manager's key without going through the manager's own loading code.
    // A missing key or value gives an empty vector, so a comparison with expected bytes fails
    // cleanly.
    static std::vector<BYTE> StoredBytes(LPCWSTR lpszValue)
    {
        CVizoRegistrySP sp;
        CVizoRegistry& reg = sp.Create(FALSE, TRUE);
        std::vector<BYTE> bytes;
        if (!reg.Open(CVizoCommandManager::GetStateKey(kCmdMgrProfile)))
            return bytes;
        BYTE* p = nullptr;
        UINT n = 0;
        if (reg.Read(lpszValue, &p, &n) && p != nullptr)
            bytes.assign(p, p + n);
        // The buffer belongs to the caller after Read and was copied above. It is still null if
        // Read set nothing, and delete[] accepts that.
        delete[] p;
        return bytes;
    }
    // Plants raw bytes where the manager will look for them, creating the key first. A failed
    // ASSERT_ returns from this helper only; the calling test carries on.
    static void Store(LPCWSTR lpszValue, const std::vector<BYTE>& bytes)
    {
        CVizoRegistrySP sp;
        CVizoRegistry& reg = sp.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(CVizoCommandManager::GetStateKey(kCmdMgrProfile)));
        ASSERT_TRUE(reg.Write(lpszValue, bytes.data(), static_cast<UINT>(bytes.size())));
    }
    std::string m_dir;
};

// Little-endian archive bytes: W a 16-bit count, D a 32-bit value.
struct ArchiveBytes {
    std::vector<BYTE> bytes;
    ArchiveBytes& W(UINT v) { return Put(v, 2); }
    ArchiveBytes& D(UINT v) { return Put(v, 4); }
    // Appends the low n bytes of v, lowest first, whatever the byte order of the machine: Put(42,
    // 4) adds 2A 00 00 00. Returning the object lets calls be chained in archive order.
    ArchiveBytes& Put(UINT v, int n)
    {
        for (int i = 0; i < n; ++i)
            bytes.push_back(static_cast<BYTE>(v >> (8 * i)));
        return *this;
    }
};

// A list or map as the archive holds it: the 16-bit count, then 32-bit values.
std::vector<BYTE> LE(std::initializer_list<UINT> words)
{
    ArchiveBytes a;
    bool first = true;
    for (UINT w : words) {
        // Only the first word is the 16-bit count. LE({2, 10, 11}) gives 2 + 4 + 4 = 10 bytes: 02
        // 00, 0A 00 00 00, 0B 00 00 00.
        first ? a.W(w) : a.D(w);
        first = false;
    }
    return a.bytes;
}

// A command has either a standard or a user image. The kind registered first wins, and a later
// call of the other kind is ignored, so 100 keeps 5 and 200 keeps 3. The ids 0 and 0xFFFFFFFF are
// refused, and -1 means no image.
TEST_F(CommandManagerTest, ImagesAreRegisteredOnceAndOfOneKind)
{
    CVizoCommandManager manager;
    manager.RegisterImage(100, 5);
    manager.RegisterImage(100, 9, TRUE); // it has a standard image
    manager.RegisterImage(200, 3, TRUE);
    manager.RegisterImage(200, 4);       // it has a user image
    manager.RegisterImage(300, 1);
    manager.RegisterImage(300, 2);       // same kind: overwritten
    manager.RegisterImage(0, 7);
    manager.RegisterImage(0xFFFFFFFF, 7);
    struct CASE {
        UINT uiCmd;
        int iStandard;
        int iUser;
    } cases[] = {{100, 5, -1}, {200, -1, 3}, {300, 2, -1}, {0, -1, -1}, {0xFFFFFFFF, -1, -1}, {400, -1, -1}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.uiCmd);
        EXPECT_EQ(manager.LookupImage(c.uiCmd), c.iStandard);
        EXPECT_EQ(manager.LookupImage(c.uiCmd, TRUE), c.iUser);
    }
    manager.RemoveUserImage(200);
    EXPECT_EQ(manager.LookupImage(200, TRUE), -1);
    // These two calls fill the list of commands without images and the map of user images, so the
    // checks below show that ClearImages empties them as well as the registered images.
    manager.SetMenuItemImageMode(100, FALSE);
    manager.SetMenuItemImageMode(101, TRUE, 6);
    manager.ClearImages();
    EXPECT_EQ(manager.LookupImage(100), -1);
    EXPECT_FALSE(manager.IsMenuItemWithoutImage(100));
    EXPECT_EQ(manager.GetMenuUserImage(101), -1);
}

TEST_F(CommandManagerTest, MenuImageModeKeepsOneEntryPerCommand)
{
    CVizoCommandManager manager;
    manager.SetMenuItemImageMode(100, TRUE, 4);
    EXPECT_EQ(manager.GetMenuUserImage(100), 4);
    // With FALSE the image index 8 is not used. The call also drops the user image 4 set above,
    // and repeating it must not add a second list entry.
    manager.SetMenuItemImageMode(100, FALSE, 8);
    manager.SetMenuItemImageMode(100, FALSE, 8);
    EXPECT_EQ(manager.GetCommandsWithoutImages().GetCount(), 1);
    EXPECT_EQ(manager.GetMenuUserImage(100), -1) << "no image at all means no user image";
    // TRUE with -1 takes the command off the list without giving it a user image, which brings it
    // back to having no choice at all.
    manager.SetMenuItemImageMode(100, TRUE, -1);
    EXPECT_FALSE(manager.IsMenuItemWithoutImage(100));
    EXPECT_EQ(manager.GetMenuUserImage(100), -1);
}

TEST_F(CommandManagerTest, MenuChoicesPersistInTheirArchiveForm)
{
    CVizoCommandManager manager;
    manager.SetMenuItemImageMode(10, FALSE);
    manager.SetMenuItemImageMode(11, FALSE);
    manager.SetMenuItemImageMode(20, TRUE, 3);
    ASSERT_TRUE(manager.SaveMenuImageState(kCmdMgrProfile));
    EXPECT_EQ(CVizoCommandManager::GetStateKey(kCmdMgrProfile), CString(kCmdMgrProfile) + L"ZUZCommandManager");
    // The list is stored as a count and its ids in the order they were added. The map below is a
    // count of pairs, then key and value: one pair, 20 and 3.
    EXPECT_EQ(StoredBytes(L"CommandsWithoutImages"), LE({2, 10, 11}));
    EXPECT_EQ(StoredBytes(L"MenuUserImages"), LE({1, 20, 3}));

    CVizoCommandManager loaded;
    // Command 99 is not in the saved list, so it shows that loading replaces the list instead of
    // adding to it.
    loaded.SetMenuItemImageMode(99, FALSE);
    ASSERT_TRUE(loaded.LoadMenuImageState(kCmdMgrProfile));
    EXPECT_FALSE(loaded.IsMenuItemWithoutImage(99));
    EXPECT_TRUE(loaded.IsMenuItemWithoutImage(10));
    EXPECT_TRUE(loaded.IsMenuItemWithoutImage(11));
    EXPECT_EQ(loaded.GetMenuUserImage(20), 3);
}

TEST_F(CommandManagerTest, MissingOrDamagedValuesLoadFalse)
{
    CVizoCommandManager manager;
    manager.SetMenuItemImageMode(5, TRUE, 2);
    // Nothing has been saved yet, so there is no key to open and the choice made above must
    // survive.
    EXPECT_FALSE(manager.LoadMenuImageState(kCmdMgrProfile)) << "no key";
    EXPECT_EQ(manager.GetMenuUserImage(5), 2);

    // Only "CommandsWithoutImages": read, but the answer is FALSE.
    Store(L"CommandsWithoutImages", LE({1, 42}));
    // TRUE needs both values. The list is applied as soon as it is read, so a FALSE answer does
    // not mean that nothing changed.
    EXPECT_FALSE(manager.LoadMenuImageState(kCmdMgrProfile));
    EXPECT_TRUE(manager.IsMenuItemWithoutImage(42));
    EXPECT_EQ(manager.GetMenuUserImage(5), 2) << "the map keeps what it had";

    // A count beyond the bytes: nothing of it is taken.
    Store(L"MenuUserImages", LE({3, 20, 1}));
    // Three pairs need 2 + 24 bytes, but only 2 + 8 are there. Even the one complete pair, 20 and
    // 1, is not kept.
    EXPECT_FALSE(manager.LoadMenuImageState(kCmdMgrProfile));
    EXPECT_EQ(manager.GetMenuUserImage(20), -1);
    // In the archive format a 16-bit count of 0xFFFF says that a 32-bit count follows. Here it
    // announces 0x10000000 ids with only four bytes behind it.
    Store(L"CommandsWithoutImages", LE({0xFFFF, 0x10000000, 1}));
    EXPECT_FALSE(manager.LoadMenuImageState(kCmdMgrProfile));
    // Command 42 from the earlier load is gone too: a damaged list value leaves the list empty,
    // while a missing map value left the map as it was.
    EXPECT_TRUE(manager.GetCommandsWithoutImages().IsEmpty());
}

class UsageCountTest : public CommandManagerTest {
protected:
    void TearDown() override
    {
        // The list is static and outlives the fixture. Without this, command 300 would stay
        // uncounted in later tests.
        CVizoToolBar::SetBasicCommands(CList<UINT, UINT>());
        CommandManagerTest::TearDown();
    }
    // The counts as an archive holds them: total, then pairs.
    static void LoadFrom(CCmdUsageCount& counts, const std::vector<BYTE>& bytes)
    {
        // The file works on the vector's own memory, so the vector must outlive it. The cast only
        // satisfies the constructor, as a loading archive does not write.
        CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        counts.Serialize(ar);
    }
};

// Frequent means strictly more than five percent of the total: 5 of 100 is not enough, 6 of 100
// is. A total of 0 has no share to work out and answers FALSE.
TEST_F(UsageCountTest, FrequentAboveFivePercentIn64Bits)
{
    CCmdUsageCount counts;
    EXPECT_FALSE(counts.IsFrequent(1)) << "total 0";
    EXPECT_TRUE(counts.HasMinimumUses());
    struct CASE {
        const char* name;
        UINT nCount;
        UINT nTotal;
        BOOL bFrequent;
    } cases[] = {
        {"3 of 50", 3, 50, TRUE},
        {"5 of 100", 5, 100, FALSE},
        {"6 of 100", 6, 100, TRUE},
        {"none of 100", 0, 100, FALSE},
        // count * 100 overflows 32 bits: 4294967300 would wrap to 4.
        {"all of 42949673", 42949673, 42949673, TRUE},
        {"near the top", 0xFFFFFFFF, 0xFFFFFFFF, TRUE},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // A count of 0 is written as an empty map, so the command is absent. The total is taken as
        // stored and not summed from the pairs: "3 of 50" holds a single pair.
        LoadFrom(counts, c.nCount == 0 ? ArchiveBytes().D(c.nTotal).W(0).bytes
                                       : ArchiveBytes().D(c.nTotal).W(1).D(100).D(c.nCount).bytes);
        EXPECT_EQ(counts.GetTotal(), c.nTotal);
        EXPECT_EQ(counts.IsFrequent(100), c.bFrequent);
    }
}

TEST_F(UsageCountTest, OnlyOrdinaryCommandsAreCounted)
{
    CCmdUsageCount counts;
    CVizoToolBar::AddBasicCommand(300);
    counts.RecordUse(100);
    counts.RecordUse(100);
    // None of these may raise the total. 300 is among them only because it was made a basic
    // command above.
    for (UINT uiCmd : {0u, 0xFFFFFFFFu, 300u, 0xE110u, 0xF060u, 0xFF00u, 0xE210u})
        counts.RecordUse(uiCmd);
    EXPECT_EQ(counts.GetTotal(), 2u);
    EXPECT_EQ(counts.GetCount(100), 2u);
    EXPECT_EQ(counts.GetCount(300), 0u);

    // While the customise sheet is open nothing is counted.
    class CSheetOpen : public CVizoCustomizeServices {
    public:
        CVizoToolbarCustomize sheet{nullptr};
        CVizoToolbarCustomize* GetCustomizeSheet() override { return &sheet; }
    } services;
    {
        // The braces keep the scope object alive just for the call that must not count.
        CVizoNeighbourScope<CVizoCustomizeServices> scope(services);
        counts.RecordUse(100);
    }
    EXPECT_EQ(counts.GetTotal(), 2u);
    counts.Clear();
    EXPECT_EQ(counts.GetTotal(), 0u);
    EXPECT_EQ(counts.GetCount(100), 0u);
}

TEST_F(UsageCountTest, ArchiveFormAndCountsBeyondTheBytes)
{
    CCmdUsageCount counts;
    counts.RecordUse(100);
    counts.RecordUse(100);
    CMemFile file;
    {
        // The archive buffers its output. Closing this block destroys it and flushes the bytes
        // into the file before the length is read.
        CArchive ar(&file, CArchive::store);
        counts.Serialize(ar);
    }
    const UINT n = static_cast<UINT>(file.GetLength());
    // Detach gives up the buffer, so the length is taken before it and the memory is released here
    // with free.
    BYTE* p = file.Detach();
    const std::vector<BYTE> stored(p, p + n);
    std::free(p);
    EXPECT_EQ(stored, ArchiveBytes().D(2).W(1).D(100).D(2).bytes);

    // Five pairs announced, one there: the load throws and changes nothing.
    CCmdUsageCount damaged;
    // An earlier count gives the failed load something to destroy, so the checks can tell
    // unchanged from merely empty.
    damaged.RecordUse(7);
    bool bThrown = false;
    try {
        LoadFrom(damaged, ArchiveBytes().D(10).W(5).D(100).D(3).bytes);
    } catch (CArchiveException* e) {
        // MFC exceptions are thrown as pointers, and the catcher disposes of them with Delete.
        e->Delete();
        bThrown = true;
    }
    EXPECT_TRUE(bThrown);
    // The total of 10 was readable before the bytes ran out, yet it is not applied either.
    EXPECT_EQ(damaged.GetTotal(), 1u);
    EXPECT_EQ(damaged.GetCount(7), 1u);
    EXPECT_EQ(damaged.GetCount(100), 0u);
}

} // namespace
