// Item lists: one id per path component with the name's exact bytes, the
// list calls, and lists that are malformed or name what a wide path cannot.
#include "ShellTestSupport.h"

#include "Modules.h"

#include <cstring>
#include <vector>

namespace {

// Turns paths into item lists and checks the lists through the calls that size, walk, copy, join
// and compare them. Paths go in through PlatformItemListFromPath and come back through PathOf,
// while Count tells how many ids were made, so one case can check both the text and the structure.
// Other tests feed hand-written bytes to the measuring call or ask for a wide path. The lists that
// calls hand back are freed by the test; pointers into a list and lists laid over local bytes are
// not.
std::string PathOf(PCIDLIST_ABSOLUTE pidl)
{
    std::string path;
    return PlatformItemListToPath(pidl, path) ? path : "<none>";
}

// The limit is SIZE_MAX, so only the list's own terminator stops the walk. Use it on well-formed
// lists only; a list that cannot be measured leaves n at the 0 it starts with, unless the call
// writes it.
UINT Count(PCUIDLIST_RELATIVE pidl)
{
    size_t n = 0;
    PlatformItemListMeasure(pidl, SIZE_MAX, &n);
    return static_cast<UINT>(n);
}

} // namespace

TEST(ItemIdList, PathsBecomeOneIdPerComponent)
{
    struct Case {
        const char* in;
        const char* out;
        UINT ids;
    };
    // The root is an id of its own, so "/" gives 1 and "/a/b/c" gives 1 + 3 = 4. Backslashes
    // separate like slashes, empty and "." parts vanish, and ".." takes the part before it away:
    // "/a/b/../c" leaves root, a and c, which is 3. At the root ".." has nothing to remove.
    const Case cases[] = {
        {"/", "/", 1},
        {"/a/b/c", "/a/b/c", 4},
        {"\\a\\b", "/a/b", 3},
        {"/a//b/./c/", "/a/b/c", 4},
        {"/a/b/../c", "/a/c", 3},
        {"/../..", "/", 1},
        {"/A/a", "/A/a", 3}, // names differing only in case are two items
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        PIDLIST_ABSOLUTE pidl = PlatformItemListFromPath(c.in);
        ASSERT_NE(pidl, nullptr);
        EXPECT_EQ(PathOf(pidl), c.out);
        EXPECT_EQ(Count(pidl), c.ids);
        // The list's exact size is passed as the limit, so measuring must succeed without needing
        // one byte beyond the terminator.
        EXPECT_EQ(ILGetSize(pidl), PlatformItemListMeasure(pidl, ILGetSize(pidl)));
        ILFree(pidl);
    }
    // Only absolute paths make a list. The empty string, which has no leading slash either, gives
    // null as well.
    for (const char* bad : {"", "relative/x", "x"})
        EXPECT_EQ(PlatformItemListFromPath(bad), nullptr) << bad;
    // A name is at most 255 bytes.
    PIDLIST_ABSOLUTE longest = PlatformItemListFromPath("/" + std::string(255, 'n'));
    EXPECT_NE(longest, nullptr);
    ILFree(longest);
    EXPECT_EQ(PlatformItemListFromPath("/" + std::string(256, 'n')), nullptr);
}

TEST(ItemIdList, ListCallsWalkTheIds)
{
    PIDLIST_ABSOLUTE abc = PlatformItemListFromPath("/a/b/c");
    // This points into abc and is no copy, so it is valid only as long as abc is and is not freed
    // below.
    PUIDLIST_RELATIVE last = ILFindLastID(abc);
    BYTE kind = 0;
    std::string_view name;
    ASSERT_TRUE(PlatformItemIdRead(last, kind, name));
    EXPECT_EQ(name, "c");
    EXPECT_TRUE(ILIsEmpty(ILGetNext(last)));

    // ILRemoveLastID shortens the list in place. Working on a clone keeps abc whole for the
    // comparisons that follow.
    PIDLIST_ABSOLUTE parent = ILClone(abc);
    ASSERT_TRUE(ILRemoveLastID(parent));
    EXPECT_EQ(PathOf(parent), "/a/b");
    PITEMID_CHILD c = ILCloneFirst(last);
    PIDLIST_ABSOLUTE joined = ILCombine(parent, c);
    EXPECT_TRUE(ILIsEqual(joined, abc));
    PIDLIST_ABSOLUTE copy = ILCombine(nullptr, abc); // no first list: a copy
    EXPECT_TRUE(ILIsEqual(copy, abc));

    // The hint is what the item was when seen; the item stays the same.
    PIDLIST_ABSOLUTE hinted = PlatformItemListFromPath("/a/b/c", PLATFORM_ITEM_HINT_FOLDER);
    // The bytes differ although the item is the same, so lists have to be compared with ILIsEqual
    // and not with memcmp.
    EXPECT_NE(std::memcmp(hinted, abc, ILGetSize(abc)), 0);
    EXPECT_TRUE(ILIsEqual(hinted, abc));
    PIDLIST_ABSOLUTE other = PlatformItemListFromPath("/a/b/C");
    EXPECT_FALSE(ILIsEqual(other, abc));

    // The Desktop is the empty list; its last id is itself.
    const USHORT empty = 0;
    // Two zero bytes are a terminator with no id before it, hence the size of 2. The list lies
    // over a local variable and must not reach ILFree.
    auto* desktop = reinterpret_cast<PCIDLIST_ABSOLUTE>(&empty);
    EXPECT_EQ(ILFindLastID(desktop), desktop);
    EXPECT_EQ(ILGetSize(desktop), 2u);
    EXPECT_EQ(ILGetSize(nullptr), 0u);
    EXPECT_EQ(ILClone(nullptr), nullptr);
    for (auto* p : {abc, parent, joined, copy, hinted, other})
        ILFree(p);
    ILFree(c);
}

TEST(ItemIdList, MalformedListsMeasureZero)
{
    auto bytes = [](std::initializer_list<int> v) {
        std::vector<BYTE> out;
        for (int b : v)
            out.push_back(static_cast<BYTE>(b));
        return out;
    };
    struct Case {
        const char* what;
        std::vector<BYTE> data;
        size_t size;
    };
    // An id's size counts its own two size bytes: 2 + 'L' + 'N' + one byte + 'x' is 6, and the
    // two-byte terminator makes 8. The 40 claims more than the eight bytes given, and the 3 is
    // refused although a terminator follows it. Zero cannot be mistaken for a good list, because
    // the smallest one measures 2.
    const Case cases[] = {
        {"empty list", bytes({0, 0}), 2},
        {"one id", bytes({6, 0, 'L', 'N', 0, 'x', 0, 0}), 8},
        {"no terminator", bytes({6, 0, 'L', 'N', 0, 'x'}), 0},
        {"id past the end", bytes({40, 0, 'L', 'N', 0, 'x', 0, 0}), 0},
        {"id too short", bytes({3, 0, 'L', 0, 0}), 0},
        {"half a size", bytes({0}), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformItemListMeasure(c.data.data(), c.data.size()), c.size) << c.what;
    EXPECT_EQ(PlatformItemListMeasure(nullptr, 10), 0u);
}

TEST(ItemIdList, PathsThatAWideBufferCannotHoldAreRefused)
{
    wchar_t path[MAX_PATH];
    // Bytes that are not UTF-8 would come back as U+FFFD: another file.
    PIDLIST_ABSOLUTE latin1 = PlatformItemListFromPath("/tmp/caf\xE9");
    ASSERT_NE(latin1, nullptr);
    EXPECT_FALSE(SHGetPathFromIDListW(latin1, path));
    // The buffer was never initialised, so this holds only because the refusing call itself writes
    // an empty string.
    EXPECT_STREQ(path, L"");
    EXPECT_EQ(PathOf(latin1), "/tmp/caf\xE9"); // the bytes themselves stay exact

    PIDLIST_ABSOLUTE utf8 = PlatformItemListFromPath("/tmp/caf\xC3\xA9");
    ASSERT_TRUE(SHGetPathFromIDListW(utf8, path));
    EXPECT_STREQ(path, L"/tmp/caf\u00E9");

    // Both names are below the 255-byte limit, so the list can be built. The path has 1 + 200 + 1
    // + 100 = 302 characters, more than the 260 of MAX_PATH, so only the conversion fails.
    PIDLIST_ABSOLUTE deep = PlatformItemListFromPath("/" + std::string(200, 'a') + "/" + std::string(100, 'b'));
    ASSERT_NE(deep, nullptr);
    EXPECT_FALSE(SHGetPathFromIDListW(deep, path)); // over MAX_PATH: never cut

    // The same bytes as the "one id" case above except for 'X' in place of 'L'. The sizes are in
    // order, so the refusal comes from the marker.
    const BYTE foreign[] = {6, 0, 'X', 'N', 0, 'x', 0, 0};
    EXPECT_FALSE(SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(foreign), path));
    EXPECT_FALSE(SHGetPathFromIDListW(nullptr, path));
    for (auto* p : {latin1, utf8, deep})
        ILFree(p);
}

TEST(ItemIdList, FoundAtRunTimeInShell32)
{
    HMODULE shell32 = LoadLibraryW(L"Shell32.DLL");
    ASSERT_NE(shell32, nullptr);
    // Code that looks these functions up by name gets null for a missing export instead of a link
    // error, so each name is checked and printed on its own.
    for (const char* name : {"ILFindLastID", "SHChangeNotifyRegister", "SHChangeNotifyDeregister", "SHChangeNotification_Lock",
                             "SHChangeNotification_Unlock", "SHCreateItemFromIDList"})
        EXPECT_NE(GetProcAddress(shell32, name), nullptr) << name;
    FreeLibrary(shell32);
    // Letters beyond ASCII count as alphanumeric too; punctuation and blanks do not.
    EXPECT_TRUE(IsCharAlphaNumericW(L'\u00E9'));
    EXPECT_TRUE(IsCharAlphaNumericW(L'7'));
    EXPECT_FALSE(IsCharAlphaNumericW(L'-'));
    EXPECT_FALSE(IsCharAlphaNumericW(L' '));
}
