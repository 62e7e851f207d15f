// Change notification: what a view hears when files change in its folder,
// bursts folded into one refresh, and handles that outlive a registration.
#include "ShellTestSupport.h"

#include "WinUser.h"

#include <chrono>
#include <thread>
#include <unistd.h>

namespace {

// Registers a window for changes in a real folder, changes files there and compares what the
// window was told. The fixture creates the window and the folder "w"; Register ties the two
// together, and Heard waits, pumps the notifier and turns the posted messages into HEARD records.
// The tests compare whole vectors, so a missing, extra or reordered event fails as well as a wrong
// path. Heard removes what it reads, so each call reports only what came since the one before.
// File changes must therefore be made before the call that is to see them.
constexpr UINT kNotifyMessage = WM_APP + 7;

// One opened message. path2 stays empty unless the event carries a second item, as a rename does;
// a message whose handle no longer opens is kept as {0, "<stale>", ""}, so it still counts in a
// comparison.
struct HEARD {
    LONG event;
    std::string path1;
    std::string path2;
};

class ShellNotifyTest : public ShellTree {
protected:
    void SetUp() override
    {
        // The base class comes first because Folder below needs its tree.
        ShellTree::SetUp();
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = L"LumbrShellNotifyTest";
        // The result is not checked, as the class is not unregistered in TearDown and may still
        // exist from an earlier test in this process. What counts is that the window can be
        // created.
        RegisterClassW(&wc);
        // Without WS_VISIBLE the window stays hidden; it is only there to receive the posted
        // messages.
        m_hwnd = CreateWindowExW(0, L"LumbrShellNotifyTest", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hwnd, nullptr);
        Folder("w");
    }
    void TearDown() override
    {
        DestroyWindow(m_hwnd);
        ShellTree::TearDown();
    }
    // Watches the folder itself and not what lies below it, since the entry's second field is
    // FALSE. Returns 0 when the registration is refused. The item list is freed right after the
    // call, so the registration must not depend on it.
    ULONG Register(const std::string& folder, LONG events)
    {
        PIDLIST_ABSOLUTE pidl = PlatformItemListFromPath(folder);
        const SHChangeNotifyEntry entry{pidl, FALSE};
        // With SHCNRF_NewDelivery the message carries a handle and a process id, which is why
        // Heard has to open it with SHChangeNotification_Lock before it can read the items.
        const ULONG id = SHChangeNotifyRegister(m_hwnd, SHCNRF_InterruptLevel | SHCNRF_ShellLevel | SHCNRF_NewDelivery, events,
                                                kNotifyMessage, 1, &entry);
        ILFree(pidl);
        return id;
    }
    // Lets the burst window pass, reads, and opens every message posted.
    std::vector<HEARD> Heard()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        PlatformShellNotifyPump();
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        PlatformShellNotifyPump();
        std::vector<HEARD> out;
        MSG msg;
        // The filter takes only this window's notify message, and PM_REMOVE empties the queue for
        // the next call.
        while (PeekMessageW(&msg, m_hwnd, kNotifyMessage, kNotifyMessage, PM_REMOVE)) {
            PIDLIST_ABSOLUTE* pidls = nullptr;
            LONG event = 0;
            HANDLE lock = SHChangeNotification_Lock(reinterpret_cast<HANDLE>(msg.wParam), static_cast<DWORD>(msg.lParam), &pidls, &event);
            if (!lock) {
                out.push_back({0, "<stale>", ""});
                continue;
            }
            HEARD h{event, "", ""};
            // The lists belong to the lock, so their paths are copied into strings before the
            // unlock. The second list is null for events with one item.
            PlatformItemListToPath(pidls[0], h.path1);
            if (pidls[1])
                PlatformItemListToPath(pidls[1], h.path2);
            out.push_back(h);
            EXPECT_TRUE(SHChangeNotification_Unlock(lock));
            EXPECT_FALSE(SHChangeNotification_Unlock(lock)); // once only
        }
        return out;
    }
    HWND m_hwnd = nullptr;
};

bool operator==(const HEARD& a, const HEARD& b)
{
    return a.event == b.event && a.path1 == b.path1 && a.path2 == b.path2;
}

// GoogleTest finds this by the argument's namespace, so it has to stay in the same namespace as
// HEARD. Without it a failed comparison would print raw bytes.
void PrintTo(const HEARD& h, std::ostream* os)
{
    *os << "{" << h.event << ", " << h.path1 << ", " << h.path2 << "}";
}

} // namespace

TEST_F(ShellNotifyTest, ChangesInTheFolderArriveAsEvents)
{
    const ULONG id = Register(Path("w"), SHCNE_ALLEVENTS);
    ASSERT_NE(id, 0u);
    // A sibling of "w" and so not watched: the expected events below do not mention it. A new file
    // brings two events, create and update, a new folder only one.
    Folder("outside");
    File("w/new.txt");
    Folder("w/sub");
    const std::string w = Path("w");
    EXPECT_EQ(Heard(), (std::vector<HEARD>{{SHCNE_CREATE, w + "/new.txt", ""}, {SHCNE_UPDATEITEM, w + "/new.txt", ""},
                                           {SHCNE_MKDIR, w + "/sub", ""}}));

    // Both names arrive in one event, the old one first, and files and folders have different
    // event codes.
    std::filesystem::rename(Path("w/new.txt"), Path("w/old.txt"));
    std::filesystem::rename(Path("w/sub"), Path("w/dir"));
    EXPECT_EQ(Heard(), (std::vector<HEARD>{{SHCNE_RENAMEITEM, w + "/new.txt", w + "/old.txt"},
                                           {SHCNE_RENAMEFOLDER, w + "/sub", w + "/dir"}}));

    // Out of the folder is a delete, in from outside a create.
    std::filesystem::rename(Path("w/old.txt"), Path("outside/old.txt"));
    std::filesystem::remove(Path("w/dir"));
    File("outside/in.txt");
    // The file was written where nobody listens, so the move brings a create alone, without the
    // update that File causes inside "w".
    std::filesystem::rename(Path("outside/in.txt"), Path("w/in.txt"));
    EXPECT_EQ(Heard(), (std::vector<HEARD>{{SHCNE_DELETE, w + "/old.txt", ""},
                                           {SHCNE_RMDIR, w + "/dir", ""},
                                           {SHCNE_CREATE, w + "/in.txt", ""}}));
    EXPECT_TRUE(SHChangeNotifyDeregister(id));
    // The id is used up by the first call, so ending the same registration again must fail.
    EXPECT_FALSE(SHChangeNotifyDeregister(id));
}

TEST_F(ShellNotifyTest, BurstsBecomeOneRefreshAndMasksFilter)
{
    // The mask leaves out creates and item updates, so single new files go unheard and only a
    // folded burst can produce a message.
    const ULONG folders = Register(Path("w"), SHCNE_MKDIR | SHCNE_RMDIR | SHCNE_UPDATEDIR);
    ASSERT_NE(folders, 0u);
    // Eleven files, f0 to f10, are enough to be folded. Their own events are masked out, and one
    // SHCNE_UPDATEDIR naming the folder takes their place.
    for (int i = 0; i < 11; ++i)
        File("w/f" + std::to_string(i));
    EXPECT_EQ(Heard(), (std::vector<HEARD>{{SHCNE_UPDATEDIR, Path("w"), ""}}));
    // Ten files are no burst: their creates are not asked for here.
    for (int i = 0; i < 4; ++i)
        File("w/g" + std::to_string(i));
    EXPECT_EQ(Heard(), std::vector<HEARD>{});
    SHChangeNotifyDeregister(folders);
}

TEST_F(ShellNotifyTest, HandlesOfAnEndedRegistrationOpenNothing)
{
    // Asking for creates alone keeps this to one message, because the update that follows a new
    // file is filtered out.
    const ULONG id = Register(Path("w"), SHCNE_CREATE);
    File("w/a");
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    // Pumped by hand because Heard would also take the message out and open it. Here it has to
    // wait in the queue until its registration has ended.
    PlatformShellNotifyPump();
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    PlatformShellNotifyPump();
    ASSERT_TRUE(SHChangeNotifyDeregister(id));
    EXPECT_EQ(Heard(), (std::vector<HEARD>{{0, "<stale>", ""}}));
    PIDLIST_ABSOLUTE* pidls = nullptr;
    // A handle that was never given out is answered with null as well, even without a place for
    // the event code.
    EXPECT_EQ(SHChangeNotification_Lock(reinterpret_cast<HANDLE>(0x7777), 0, &pidls, nullptr), nullptr);

    // Nothing to watch: no registration.
    EXPECT_EQ(Register(Path("missing"), SHCNE_ALLEVENTS), 0u);
    File("plain");
    // A path that exists is not enough: an ordinary file cannot be watched as a folder.
    EXPECT_EQ(Register(Path("plain"), SHCNE_ALLEVENTS), 0u);
    EXPECT_EQ(SHChangeNotifyRegister(m_hwnd, 0, SHCNE_ALLEVENTS, kNotifyMessage, 0, nullptr), 0u);
}

TEST_F(ShellNotifyTest, RecursiveEntriesWatchFoldersAsTheyOpen)
{
    Folder("w/sub/deeper");
    PIDLIST_ABSOLUTE pidl = PlatformItemListFromPath(Path("w"));
    const SHChangeNotifyEntry recursive{pidl, TRUE};
    const ULONG deep = SHChangeNotifyRegister(m_hwnd, SHCNRF_NewDelivery, SHCNE_CREATE, kNotifyMessage, 1, &recursive);
    ILFree(pidl);
    ASSERT_NE(deep, 0u);
    File("w/sub/before-open.txt"); // not open yet: unheard
    EXPECT_EQ(Heard(), std::vector<HEARD>{});
    // Opening the folder is what adds it to the watch, since it lies below the recursive entry.
    // The file created before this point stays unheard.
    IShellFolder* sub = Bind(Path("w/sub"));
    ASSERT_NE(sub, nullptr);
    // The tree's root lies above "w", so opening it must not widen the watch.
    IShellFolder* outside = Bind(Path(""));
    File("w/sub/after-open.txt");
    File("elsewhere.txt"); // opened, but not below the entry
    EXPECT_EQ(Heard(), (std::vector<HEARD>{{SHCNE_CREATE, Path("w/sub/after-open.txt"), ""}}));
    sub->Release();
    if (outside)
        outside->Release();
    SHChangeNotifyDeregister(deep);
}
