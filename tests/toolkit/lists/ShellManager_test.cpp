// The shell manager on a fixture home: item-list arithmetic, the name and
// path helpers the shell views share, the Explorer options, and change
// notification through the notifier interface.
#include "VizoListRegistration.h"
#include "VizoListServices.h"
#include "VizoShellManager.h"
#include "VizoShellNotifier.h"

#include "../../platform/shell/ShellTestSupport.h"

#include "Registry.h"
#include "VizoRegisteredMessages.h"
#include "WinUser.h"

#include <chrono>
#include <thread>

namespace shell_manager_test {

// The tests call the shell manager's helpers with item lists, names and paths whose results are
// known, mostly as tables of input and expected output. The registry is redirected into the
// fixture's directory, so options can be set freely. The manager made as a member is also the
// global one that other shell classes look up, so a test that replaces or clears the global puts
// it back before it ends. The last test joins a notifier to a bare window and reads the messages
// from the queue itself.
class ShellManagerTest : public ShellTree {
protected:
    void SetUp() override
    {
        ShellTree::SetUp();
        // Must follow the base SetUp, which provides the directory that Path refers to.
        PlatformSetRegistryDirectory(Wide(Path("registry")));
    }
    void TearDown() override
    {
        ::RegDeleteKeyW(HKEY_CURRENT_USER, kAdvanced);
        PlatformSetRegistryDirectory(L"");
        ShellTree::TearDown();
    }
    // The caller owns the list and gives it back with FreeItem.
    LPITEMIDLIST List(const std::string& path) { return PlatformItemListFromPath(path); }
    std::string PathOf(LPCITEMIDLIST pidl)
    {
        std::string out;
        PlatformItemListToPath(pidl, out);
        return out;
    }
    // Shared by the options test, which creates the key, and the tear-down, which deletes it so
    // that no value reaches the next test.
    static constexpr LPCWSTR kAdvanced = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
    CVizoShellManager m_manager;
};

TEST_F(ShellManagerTest, MakingTheManagerOnlyAllocates)
{
    EXPECT_EQ(g_pShellManager, &m_manager);
    EXPECT_FALSE(m_manager.AreEntryPointsLoaded()) << "shell32 waits for the first view";
    // The application's start-up path makes it through the registered services.
    VIZORegisterListServices();
    IVizoGlobalManager* pOther = VizoListNeighbour::Get().CreateShellManager();
    // The newest manager takes over the global pointer. Deleting it leaves null and not the
    // earlier manager, so the fixture's own is put back by hand below.
    EXPECT_EQ(g_pShellManager, pOther);
    delete pOther;
    EXPECT_EQ(g_pShellManager, nullptr);
    g_pShellManager = &m_manager;
}

TEST_F(ShellManagerTest, ParentsCopiesAndConcatenation)
{
    LPITEMIDLIST desktop = nullptr;
    ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &desktop), S_OK);
    // A value that is never dereferenced. Finding it unchanged afterwards shows that a failed call
    // does not write its output.
    LPITEMIDLIST untouched = reinterpret_cast<LPITEMIDLIST>(0x1);
    EXPECT_EQ(m_manager.GetParentItem(desktop, untouched), -1);
    EXPECT_EQ(untouched, reinterpret_cast<LPITEMIDLIST>(0x1));

    LPITEMIDLIST one = List("/"); // Computer alone
    LPITEMIDLIST parent = nullptr;
    // The result is the number of ids in the parent: 0 for a list of one, 2 for a list of three,
    // and -1 for the Desktop, which has no parent.
    EXPECT_EQ(m_manager.GetParentItem(one, parent), 0);
    EXPECT_EQ(CVizoShellManager::GetItemCount(parent), 0);
    m_manager.FreeItem(parent);

    LPITEMIDLIST three = List("/a/b"); // Computer, a, b
    ASSERT_EQ(CVizoShellManager::GetItemCount(three), 3);
    parent = nullptr;
    EXPECT_EQ(m_manager.GetParentItem(three, parent), 2);
    EXPECT_EQ(PathOf(parent), "/a");

    // TRUE copies the last id alone. Joined to the two ids of the parent it gives the three of the
    // full list again.
    LPITEMIDLIST last = m_manager.CopyItem(three, TRUE);
    EXPECT_EQ(CVizoShellManager::GetItemCount(last), 1);
    LPITEMIDLIST joined = m_manager.ConcatenateItem(parent, last);
    EXPECT_TRUE(ILIsEqual(joined, three));
    // A null first part counts as empty, so the result is a copy of the second.
    LPITEMIDLIST copy = m_manager.ConcatenateItem(nullptr, three);
    EXPECT_TRUE(ILIsEqual(copy, three));
    EXPECT_EQ(CVizoShellManager::GetItemSize(nullptr), 0u);
    EXPECT_EQ(CVizoShellManager::GetItemCount(nullptr), 0);
    EXPECT_EQ(m_manager.CopyItem(nullptr), nullptr);
    // Each of these is an allocation of its own, the copies and joined lists too. The first parent
    // was freed above, before its variable was used again.
    for (LPITEMIDLIST p : {desktop, one, three, parent, last, joined, copy})
        m_manager.FreeItem(p);
}

TEST_F(ShellManagerTest, FileNameValidity)
{
    // Device names are refused whatever their case, but only as the whole name: "con.txt" passes.
    // LPT9 is reserved while LPT10 is an ordinary name.
    const struct {
        LPCWSTR name;
        BOOL valid;
    } cases[] = {
        {L"a<b", FALSE}, {L"LPT9", FALSE}, {L"nul", FALSE},   {L"a\tb", FALSE},   {L"a:b", FALSE},
        {L"CON", FALSE}, {L"x/y", FALSE},  {L"LPT10", TRUE},  {L"con.txt", TRUE}, {L"report 2.txt", TRUE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CVizoShellManager::IsValidFileName(c.name), c.valid) << CStringA(c.name).GetString();
}

TEST_F(ShellManagerTest, ExplorerOptions)
{
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kAdvanced, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    auto set = [&](LPCWSTR name, DWORD value) {
        ::RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    };
    EXPECT_FALSE(CVizoShellManager::GetExplorerAdvancedOption(3)) << "no value";
    set(L"Hidden", 2);
    // The value being present is not enough: 2 in Hidden leaves the option off and only 1 turns it
    // on.
    EXPECT_FALSE(CVizoShellManager::GetExplorerAdvancedOption(3));
    set(L"Hidden", 1);
    EXPECT_TRUE(CVizoShellManager::GetExplorerAdvancedOption(3));
    set(L"IconsOnly", 1);
    EXPECT_TRUE(CVizoShellManager::GetExplorerAdvancedOption(0));
    // Both values are 1 by now, so an index that wrongly reached either of them would answer TRUE.
    EXPECT_FALSE(CVizoShellManager::GetExplorerAdvancedOption(4));
    EXPECT_FALSE(CVizoShellManager::GetExplorerAdvancedOption(-1));
    ::RegCloseKey(key);
}

TEST_F(ShellManagerTest, FullPaths)
{
    // Only this folder exists. The rows under /a need nothing on disk, because they do not ask for
    // the result to exist.
    Folder("a/c");
    const std::wstring root = Wide(m_root);
    const struct {
        LPCWSTR path;
        std::wstring base;
        BOOL mustExist;
        BOOL ok;
        std::wstring expected; // the path unchanged when !ok
    } cases[] = {
        {L"x", L"/a", FALSE, TRUE, L"/a/x"},
        {L"/x", L"/a", FALSE, TRUE, L"/x"},
        {L"../b", L"/a/c", FALSE, TRUE, L"/a/b"},
        {L"..\\b", L"/a/c/", FALSE, TRUE, L"/a/b"},
        {L"./c", root + L"/a", TRUE, TRUE, root + L"/a/c"},
        {L"missing", root + L"/a", TRUE, FALSE, L"missing"},
        {L"", L"/a", FALSE, FALSE, L""},
    };
    for (const auto& c : cases) {
        // The path goes in and comes out through the same string, so the comparison below also
        // shows that a refused path is left alone.
        CString path = c.path;
        EXPECT_EQ(CVizoShellManager::MakeFullPath(path, c.base.c_str(), c.mustExist), c.ok) << CStringA(c.path).GetString();
        EXPECT_EQ(std::wstring(path.GetString()), c.expected);
    }
    // A long result stays whole: cutting it would name another file.
    CString longName(L'n', 250);
    // The base adds 7 characters to the 250 of the name, so the result is 257 long.
    CString path = L"./" + longName;
    ASSERT_TRUE(CVizoShellManager::MakeFullPath(path, L"/a/b/c"));
    EXPECT_EQ(path, L"/a/b/c/" + longName);
}

TEST_F(ShellManagerTest, DesktopRelativePaths)
{
    const std::wstring home = Wide(Home());
    // Paths below the Desktop lose the whole prefix, and others below home keep home's own last
    // name, "ann". "DesktopX" and the path starting with home plus "x" show that a prefix counts
    // only when it ends at a whole folder name.
    const struct {
        std::wstring path;
        BOOL ok;
        LPCWSTR expected;
    } cases[] = {
        {home + L"/Desktop/Work", TRUE, L"/Work"},
        {home + L"/Desktop", TRUE, L""},
        {home + L"/Documents", TRUE, L"/ann/Documents"},
        {home + L"/DesktopX", TRUE, L"/ann/DesktopX"},
        {L"/data", FALSE, L""},
        {home + L"x/Desktop", FALSE, L""},
    };
    for (const auto& c : cases) {
        // Starts with old text, so that a refusal has to clear the result and not just leave it.
        CString result = L"old";
        EXPECT_EQ(CVizoShellManager::GetDesktopRelativePath(c.path.c_str(), result), c.ok) << CStringA(c.path.c_str()).GetString();
        EXPECT_EQ(result, c.expected);
    }
    // A desktop folder outside home has no relative form.
    Folder("elsewhere/Desktop");
    // The user's directory settings now place the Desktop outside home, and the path that worked
    // in the first row above is refused.
    File("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + Path("elsewhere/Desktop") + "\"\n");
    CString result;
    EXPECT_FALSE(CVizoShellManager::GetDesktopRelativePath((home + L"/Desktop/Work").c_str(), result));
}

TEST_F(ShellManagerTest, PathsToItemLists)
{
    File("a/file.txt");
    LPITEMIDLIST pidl = nullptr;
    ASSERT_EQ(m_manager.ItemFromPath(Wide(Path("a/file.txt")).c_str(), pidl), S_OK);
    EXPECT_EQ(PathOf(pidl), Path("a/file.txt"));
    m_manager.FreeItem(pidl);

    LPITEMIDLIST untouched = reinterpret_cast<LPITEMIDLIST>(0x1);
    // 300 characters, more than MAX_PATH allows. The list must report failure and not look up a
    // shortened path.
    std::wstring longPath = L"/" + std::wstring(299, L'x');
    EXPECT_LT(m_manager.ItemFromPath(longPath.c_str(), untouched), 0);
    EXPECT_LT(m_manager.ItemFromPath(Wide(Path("a/none")).c_str(), untouched), 0);
    EXPECT_EQ(untouched, reinterpret_cast<LPITEMIDLIST>(0x1));
}

TEST_F(ShellManagerTest, ResolvesSymbolicLinks)
{
    File("a/target.txt");
    std::filesystem::create_symlink(Path("a/target.txt"), Path("a/link"));
    ::CoInitialize(nullptr); // as every user-interface thread has it
    CString target = L"old";
    ASSERT_TRUE(m_manager.ResolveShortcut(Wide(Path("a/link")).c_str(), target));
    EXPECT_EQ(target, Wide(Path("a/target.txt")).c_str());
    EXPECT_FALSE(m_manager.ResolveShortcut(Wide(Path("a/target.txt")).c_str(), target)) << "not a link";
    // A failed call clears the target, so the path found by the earlier success cannot be taken
    // for a result.
    EXPECT_TRUE(target.IsEmpty());
    EXPECT_FALSE(m_manager.ResolveShortcut(std::wstring(300, L'x').c_str(), target));
    ::CoUninitialize();
}

TEST_F(ShellManagerTest, ItemClassesComeFromTheFoldersDescription)
{
    File("a/pack.zip");
    File("a/notes.txt");
    Folder("a/docs");
    IShellFolder* folder = Bind(Path("a"));
    ASSERT_NE(folder, nullptr);
    const struct {
        const wchar_t* name;
        BOOL compressed;
    } cases[] = {{L"pack.zip", TRUE}, {L"notes.txt", FALSE}, {L"docs", FALSE}};
    for (const auto& c : cases) {
        // ParseDisplayName takes a buffer it may write to, so the constant name is copied first.
        std::wstring name = c.name;
        PIDLIST_RELATIVE child = nullptr;
        // The list is relative to the folder and holds the child alone, so the manager's checks
        // need the folder passed with it.
        ASSERT_EQ(folder->ParseDisplayName(nullptr, nullptr, name.data(), nullptr, &child, nullptr), S_OK);
        EXPECT_EQ(m_manager.IsCompressedFolder(folder, child), c.compressed) << name;
        // This system has neither, whatever the item.
        EXPECT_FALSE(m_manager.IsRecycleBin(folder, child)) << name;
        EXPECT_FALSE(m_manager.IsLibraries(folder, child)) << name;
        m_manager.FreeItem(child);
    }
    EXPECT_FALSE(m_manager.IsCompressedFolder(nullptr, nullptr));
    folder->Release();
}

class CRecorder : public CVizoShellNotifier {
public:
    std::string watch;
    std::vector<std::pair<LONG, std::string>> heard;
    LPITEMIDLIST GetNotifyItem(BOOL& bFree) override
    {
        // TRUE hands the list over to the caller to free, which fits because a new one is made on
        // every call.
        bFree = TRUE;
        return PlatformItemListFromPath(watch);
    }
    void OnShellChange(LPCITEMIDLIST pidl1, LPCITEMIDLIST, LONG lEvent) override
    {
        std::string path;
        // Turned into text at once, so that nothing recorded depends on the list after this call
        // returns.
        PlatformItemListToPath(pidl1, path);
        heard.emplace_back(lEvent, path);
    }
};

TEST_F(ShellManagerTest, NotifierRegistersOnceAndHears)
{
    Folder("w");
    WNDCLASSW wc{};
    // The default procedure does nothing with the notification, so the test takes it from the
    // queue and passes it to the recorder.
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"LumbrShellManagerTest";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CRecorder recorder;
    recorder.watch = Path("w");
    ASSERT_TRUE(recorder.Register(hwnd, SHCNE_CREATE, FALSE));
    // If the first registration stayed in force beside this one, the new file would be heard twice
    // and the count below would be 2.
    ASSERT_TRUE(recorder.Register(hwnd, SHCNE_CREATE, FALSE)) << "again replaces the first";
    File("w/new.txt");
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        PlatformShellNotifyPump();
    }
    MSG msg;
    // The same id as lower and upper bound takes only shell notifications and leaves the window's
    // other messages in the queue.
    while (PeekMessageW(&msg, hwnd, VIZOMSG_VIZOM_ON_SHELL_NOTIFY, VIZOMSG_VIZOM_ON_SHELL_NOTIFY, PM_REMOVE))
        EXPECT_EQ(recorder.OnShellNotifyMessage(msg.wParam, msg.lParam), 0);
    ASSERT_EQ(recorder.heard.size(), 1u) << "one registration, one message";
    EXPECT_EQ(recorder.heard[0].first, SHCNE_CREATE);
    EXPECT_EQ(recorder.heard[0].second, Path("w/new.txt"));
    // Ends the registration while the window it names still exists.
    recorder.Unregister();
    EXPECT_FALSE(recorder.IsRegistered());
    DestroyWindow(hwnd);

    // Without a manager nothing registers.
    g_pShellManager = nullptr;
    EXPECT_FALSE(recorder.Register(hwnd, SHCNE_CREATE, FALSE));
    // Put back so that the fixture ends with the manager it started with.
    g_pShellManager = &m_manager;
}

} // namespace shell_manager_test
