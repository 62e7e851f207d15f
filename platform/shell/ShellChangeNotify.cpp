// Change notification on one inotify instance, made at the first
// registration and read on the user-interface thread by a timer.
#include "ShellFolder.h"

#include "Kernel.h"
#include "WinUser.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// More events than this in one folder within the window become one
// SHCNE_UPDATEDIR: a view refreshes once instead of once per file.
constexpr size_t kBurstEvents = 10;
constexpr auto kBurstWindow = std::chrono::milliseconds(100);
// With this tick and the window above, an event normally goes out on the second or third pump
// after it is read, about 100 to 150 ms later.
constexpr UINT kPumpInterval = 50; // ms
// Writes are reported at close, not one by one. IN_ONLYDIR makes adding a watch fail for anything
// but a folder. Adding a watch again replaces its mask, so both callers must pass this same one.
constexpr uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ATTRIB |
                                IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;

struct CEvent {
    LONG code = 0;
    std::string name1; // the child's name; empty: the folder itself
    int wd2 = -1;      // a rename's other folder
    std::string name2;
};

// `first` means something only while `events` is not empty; Queue sets it again with the next
// first event.
struct CFolderQueue {
    Clock::time_point first;
    std::vector<CEvent> events;
};

// `users` counts the registration roots that hold this watch, over all registrations. inotify
// returns the same descriptor when one folder is added twice, so the kernel watch may go only when
// the count reaches zero.
struct CWatch {
    std::string path;
    int users = 0;
};

// Owns the lists in `roots`, which SHChangeNotifyDeregister frees. A root can outlive its entry in
// the watch map, when the kernel has dropped the watch.
struct CRegistration {
    HWND hwnd;
    UINT msg;
    LONG events;
    std::vector<std::pair<int, PIDLIST_ABSOLUTE>> roots; // watch, the entry's list
    // Recursive entries' folders ("" for the Desktop: everything). Folders
    // below them are watched as they are opened (a tree expanding them).
    std::vector<std::string> recursive;
};

// A recursive registration watches at most this many opened folders.
constexpr size_t kMaxOpenedWatches = 4096;

// Has no destructor for its lists: call FreeNotification before dropping one.
struct CNotification {
    ULONG registration;
    PIDLIST_ABSOLUTE pidls[2] = {nullptr, nullptr};
    LONG event;
};

struct CMoveFrom {
    int wd;
    std::string name;
    bool bFolder;
    int age; // pumps since it was read
};

// `lock` guards everything here. The helpers below take the state by reference and expect the
// caller to hold the lock; it is not recursive, so they must not call the public functions. Ids
// and handles start at 1, which leaves 0 free to mean failure.
struct CNotifyState {
    std::mutex lock;
    int fd = -1;
    UINT_PTR timer = 0;
    ULONG nextId = 1;
    ULONG_PTR nextHandle = 1;
    std::map<int, CWatch> watches;
    std::map<ULONG, CRegistration> registrations;
    std::map<int, CFolderQueue> queues;
    // A move's first half: the kernel puts the second right after it, so at
    // most one waits, and only across the end of a read.
    std::optional<std::pair<uint32_t, CMoveFrom>> move;
    std::map<ULONG_PTR, std::unique_ptr<CNotification>> notifications;
};

CNotifyState& State()
{
    // Never deleted, so no destructor runs at exit and a late call still finds a usable mutex.
    static auto* state = new CNotifyState;
    return *state;
}

void CALLBACK PumpTimer(HWND, UINT, UINT_PTR, DWORD)
{
    PlatformShellNotifyPump();
}

void FreeNotification(CNotification& n)
{
    ILFree(n.pidls[0]);
    ILFree(n.pidls[1]);
}

// Returns a new list the caller must free, or null if the item could not be made. An empty name
// stands for the folder itself and gives a copy of `root`.
PIDLIST_ABSOLUTE ChildList(PCIDLIST_ABSOLUTE root, const std::string& name, bool bFolder)
{
    if (name.empty())
        return ILClone(root);
    PITEMID_CHILD id = PlatformItemIdCreate(PLATFORM_ITEM_NAME, name, bFolder ? PLATFORM_ITEM_HINT_FOLDER : PLATFORM_ITEM_HINT_FILE);
    if (!id)
        return nullptr;
    PIDLIST_ABSOLUTE list = ILCombine(root, id);
    ILFree(id);
    return list;
}

// Only the first event of a batch stamps the time, so a steady stream of events cannot keep
// pushing delivery back.
void Queue(CNotifyState& s, int wd, CEvent event)
{
    CFolderQueue& q = s.queues[wd];
    if (q.events.empty())
        q.first = Clock::now();
    q.events.push_back(std::move(event));
}

// A move whose other half did not follow went out of every watched
// folder: a delete.
void FlushMove(CNotifyState& s)
{
    if (!s.move)
        return;
    const CMoveFrom& m = s.move->second;
    Queue(s, m.wd, {LONG(m.bFolder ? SHCNE_RMDIR : SHCNE_DELETE), m.name});
    s.move.reset();
}

// Drains the descriptor and turns the kernel's records into queued events; nothing is posted here.
// The descriptor is non-blocking, so the read that finds nothing more returns -1 and ends the loop
// instead of stalling the thread.
void ReadEvents(CNotifyState& s)
{
    alignas(struct inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(s.fd, buffer, sizeof(buffer));
        if (n <= 0)
            break;
        // Each record is a header and len name bytes; the kernel never splits one.
        for (ssize_t offset = 0; offset + static_cast<ssize_t>(sizeof(struct inotify_event)) <= n;) {
            struct inotify_event ev;
            std::memcpy(&ev, buffer + offset, sizeof(ev));
            const size_t nameBytes = std::min<size_t>(ev.len, static_cast<size_t>(n - offset) - sizeof(ev));
            // The kernel pads names with null bytes, so the length is taken up to the first null.
            // Events on the watched folder itself carry no name and give an empty string.
            const std::string name = ::strnlen(buffer + offset + sizeof(ev), nameBytes) > 0
                                         ? std::string(buffer + offset + sizeof(ev), ::strnlen(buffer + offset + sizeof(ev), nameBytes))
                                         : std::string();
            // Steps by the padded length, not the trimmed name, and does so before any `continue`
            // below, or the loop would read the same record for ever.
            offset += static_cast<ssize_t>(sizeof(ev) + ev.len);
            const bool bFolder = (ev.mask & IN_ISDIR) != 0;
            // Any record but the matching second half ends the wait. So when the IN_MOVED_TO
            // branch below finds a move waiting, its cookie is already known to match.
            if (s.move && !((ev.mask & IN_MOVED_TO) && ev.cookie == s.move->first))
                FlushMove(s);
            // Tested before the watch lookup because an overflow record has descriptor -1, which
            // the lookup would discard.
            if (ev.mask & IN_Q_OVERFLOW) {
                // Events were lost: every folder is read again.
                for (auto& [wd, watch] : s.watches) {
                    s.queues[wd].events.clear();
                    Queue(s, wd, {LONG(SHCNE_UPDATEDIR), {}});
                }
                continue;
            }
            // Records already in the kernel's queue can still arrive after RemoveWatchUser dropped
            // their watch.
            if (s.watches.find(ev.wd) == s.watches.end())
                continue;
            // The kernel has removed the watch itself, for instance after the folder was deleted.
            // Events queued for it stay and still go out, because Deliver matches on the
            // registrations' roots and not on this map.
            if (ev.mask & IN_IGNORED) {
                s.watches.erase(ev.wd);
                continue;
            }
            if (ev.mask & (IN_DELETE_SELF | IN_MOVE_SELF)) {
                Queue(s, ev.wd, {LONG(SHCNE_RMDIR), {}});
            } else if (ev.mask & IN_CREATE) {
                Queue(s, ev.wd, {LONG(bFolder ? SHCNE_MKDIR : SHCNE_CREATE), name});
            } else if (ev.mask & IN_DELETE) {
                Queue(s, ev.wd, {LONG(bFolder ? SHCNE_RMDIR : SHCNE_DELETE), name});
            } else if (ev.mask & IN_MOVED_FROM) {
                // Held back, not queued: whether this is a rename or a delete depends on the next
                // record.
                s.move = std::make_pair(ev.cookie, CMoveFrom{ev.wd, name, bFolder, 0});
            } else if (ev.mask & IN_MOVED_TO) {
                if (!s.move) {
                    Queue(s, ev.wd, {LONG(bFolder ? SHCNE_MKDIR : SHCNE_CREATE), name}); // moved in from elsewhere
                } else {
                    // Queued once, under the folder the item left; `wd2` names the folder it
                    // arrived in.
                    Queue(s, s.move->second.wd, {LONG(bFolder ? SHCNE_RENAMEFOLDER : SHCNE_RENAMEITEM), s.move->second.name, ev.wd, name});
                    s.move.reset();
                }
            } else if (ev.mask & (IN_CLOSE_WRITE | IN_ATTRIB)) {
                Queue(s, ev.wd, {LONG(SHCNE_UPDATEITEM), name});
            }
        }
    }
    // The second half comes by the next read at the latest.
    if (s.move && ++s.move->second.age > 1)
        FlushMove(s);
}

// Posts one event to every registration watching the folder.
void Deliver(CNotifyState& s, int wd, const CEvent& event)
{
    // Event codes are bit flags, so the mask test picks the registrations that asked for this one.
    // A registration gets a separate notification, with its own lists, for each root on this
    // folder.
    for (auto& [id, reg] : s.registrations) {
        if (!(reg.events & event.code))
            continue;
        for (const auto& [rootWd, root] : reg.roots) {
            if (rootWd != wd)
                continue;
            const bool bFolder = event.code == SHCNE_MKDIR || event.code == SHCNE_RMDIR || event.code == SHCNE_RENAMEFOLDER;
            auto n = std::make_unique<CNotification>();
            n->registration = id;
            n->event = event.code;
            n->pidls[0] = ChildList(root, event.name1, bFolder);
            if (event.code == SHCNE_RENAMEITEM || event.code == SHCNE_RENAMEFOLDER) {
                // Within one folder the new name hangs off the same root. Across folders the list
                // is built from the other watch's path, and stays null if that watch is gone.
                if (event.wd2 == wd) {
                    n->pidls[1] = ChildList(root, event.name2, bFolder);
                } else {
                    auto other = s.watches.find(event.wd2);
                    if (other != s.watches.end())
                        n->pidls[1] = PlatformItemListFromPath(other->second.path + "/" + event.name2,
                                                               bFolder ? PLATFORM_ITEM_HINT_FOLDER : PLATFORM_ITEM_HINT_FILE);
                }
            }
            if (!n->pidls[0]) {
                FreeNotification(*n);
                continue;
            }
            const ULONG_PTR handle = s.nextHandle++;
            // The handle is posted before the notification is stored. That works because the lock
            // is held for both: a receiver on another thread waits in SHChangeNotification_Lock
            // until the map has the entry.
            if (!PostMessageW(reg.hwnd, reg.msg, static_cast<WPARAM>(handle), static_cast<LPARAM>(::getpid()))) {
                FreeNotification(*n);
                continue;
            }
            s.notifications[handle] = std::move(n);
        }
    }
}

// Gives up one root's hold on a watch. The last one also drops the folder's queued events. Does
// nothing if the kernel already removed the watch.
void RemoveWatchUser(CNotifyState& s, int wd)
{
    auto it = s.watches.find(wd);
    if (it == s.watches.end() || --it->second.users > 0)
        return;
    ::inotify_rm_watch(s.fd, wd);
    s.watches.erase(it);
    s.queues.erase(wd);
}

} // namespace

// One tick: read, pick the folders whose window has passed, then post. Does nothing until a
// registration has opened the descriptor.
void PlatformShellNotifyPump()
{
    CNotifyState& s = State();
    std::vector<std::pair<int, CEvent>> due;
    {
        std::lock_guard<std::mutex> g(s.lock);
        if (s.fd < 0)
            return;
        ReadEvents(s);
        const Clock::time_point now = Clock::now();
        for (auto& [wd, q] : s.queues) {
            // Measured from the first event: events at 0, 40 and 90 ms all leave on the first pump
            // at or after 100 ms.
            if (q.events.empty() || now - q.first < kBurstWindow)
                continue;
            // Ten events go out singly; an eleventh replaces them all with one SHCNE_UPDATEDIR.
            if (q.events.size() > kBurstEvents) {
                due.emplace_back(wd, CEvent{LONG(SHCNE_UPDATEDIR), {}});
            } else {
                for (CEvent& e : q.events)
                    due.emplace_back(wd, std::move(e));
            }
            q.events.clear();
        }
        for (const auto& [wd, e] : due)
            Deliver(s, wd, e);
    }
}

// Returns 0 on failure. Entries that cannot be watched are skipped, so the call succeeds if at
// least one of them can be.
ULONG SHChangeNotifyRegister(HWND hwnd, int, LONG fEvents, UINT wMsg, int cEntries, const SHChangeNotifyEntry* pshcne)
{
    if (!hwnd || !IsWindow(hwnd) || cEntries <= 0 || !pshcne)
        return 0;
    CNotifyState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    if (s.fd < 0) {
        s.fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (s.fd < 0)
            return 0;
    }
    CRegistration reg{hwnd, wMsg, fEvents, {}};
    for (int i = 0; i < cEntries; ++i) {
        std::string path;
        if (!PlatformItemListToPath(pshcne[i].pidl, path))
            continue;
        const int wd = ::inotify_add_watch(s.fd, path.c_str(), kWatchMask);
        if (wd < 0)
            continue; // not a folder, unreadable, or the system's watches are used up
        CWatch& w = s.watches[wd];
        w.path = path;
        ++w.users;
        PIDLIST_ABSOLUTE root = ILClone(pshcne[i].pidl);
        if (!root) {
            // The user was counted just above, so this undoes it and removes the watch if nobody
            // else holds it.
            RemoveWatchUser(s, wd);
            continue;
        }
        reg.roots.emplace_back(wd, root);
        if (pshcne[i].fRecursive)
            reg.recursive.push_back(ILIsEmpty(pshcne[i].pidl) ? std::string() : path);
    }
    // Each failed entry has already released its watch, so nothing is left to undo.
    if (reg.roots.empty())
        return 0;
    const ULONG id = s.nextId++;
    s.registrations[id] = std::move(reg);
    if (!s.timer)
        s.timer = SetTimer(nullptr, 0, kPumpInterval, &PumpTimer);
    return id;
}

namespace shell {

// Extends recursive registrations to a folder as it is opened. Each registration that covers
// `path` and does not watch it yet gets its own root with its own copy of the list.
void NoteFolderOpened(PCIDLIST_ABSOLUTE pidl, const std::string& path)
{
    CNotifyState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    if (s.fd < 0)
        return;
    for (auto& [id, reg] : s.registrations) {
        // The character after the prefix must be a slash: "/home/a" covers "/home/a/b" but not
        // "/home/ab". A root that ends in a slash, such as "/", needs no further check.
        bool bCovered = false;
        for (const std::string& root : reg.recursive)
            bCovered = bCovered || root.empty() || path == root ||
                       (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                        (root.back() == '/' || path[root.size()] == '/'));
        if (!bCovered || reg.roots.size() >= kMaxOpenedWatches)
            continue;
        bool bWatched = false;
        // Looks through the watch map, so a root whose watch the kernel dropped does not count,
        // and a folder deleted and made again is watched anew when opened.
        for (const auto& [wd, root] : reg.roots) {
            auto w = s.watches.find(wd);
            bWatched = bWatched || (w != s.watches.end() && w->second.path == path);
        }
        if (bWatched)
            continue;
        const int wd = ::inotify_add_watch(s.fd, path.c_str(), kWatchMask);
        if (wd < 0)
            continue; // the system's watches used up: that folder goes unwatched
        PIDLIST_ABSOLUTE copy = ILClone(pidl);
        if (!copy) {
            // No user has been counted yet. A descriptor missing from the map was created by the
            // call above and is removed; one in the map belongs to other roots and must stay.
            if (s.watches.find(wd) == s.watches.end())
                ::inotify_rm_watch(s.fd, wd);
            continue;
        }
        CWatch& w = s.watches[wd];
        w.path = path;
        ++w.users;
        reg.roots.emplace_back(wd, copy);
    }
}

} // namespace shell

// Frees the roots and also any notifications not yet unlocked, so lists obtained from
// SHChangeNotification_Lock for this registration are invalid afterwards.
BOOL SHChangeNotifyDeregister(ULONG ulID)
{
    CNotifyState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.registrations.find(ulID);
    if (it == s.registrations.end())
        return FALSE;
    for (auto& [wd, root] : it->second.roots) {
        ILFree(root);
        RemoveWatchUser(s, wd);
    }
    s.registrations.erase(it);
    // Events still in the window's queue find nothing when they are opened.
    for (auto n = s.notifications.begin(); n != s.notifications.end();) {
        if (n->second->registration == ulID) {
            FreeNotification(*n->second);
            n = s.notifications.erase(n);
        } else {
            ++n;
        }
    }
    // The descriptor stays open; the next registration reuses it and starts a new timer.
    if (s.registrations.empty() && s.timer) {
        KillTimer(nullptr, s.timer);
        s.timer = 0;
    }
    return TRUE;
}

// `hChange` is the handle posted as the message's WPARAM. The mutex is released on return, and the
// caller gets a pointer into the stored notification, not a copy: it holds until
// SHChangeNotification_Unlock or deregistration.
HANDLE SHChangeNotification_Lock(HANDLE hChange, DWORD, PIDLIST_ABSOLUTE** pppidl, LONG* plEvent)
{
    CNotifyState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.notifications.find(reinterpret_cast<ULONG_PTR>(hChange));
    if (it == s.notifications.end())
        return nullptr;
    if (pppidl)
        *pppidl = it->second->pidls;
    if (plEvent)
        *plEvent = it->second->event;
    return hChange;
}

// Ends the notification's life: the lists are freed and the handle is forgotten, so a second call
// with it returns FALSE.
BOOL SHChangeNotification_Unlock(HANDLE hLock)
{
    CNotifyState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.notifications.find(reinterpret_cast<ULONG_PTR>(hLock));
    if (it == s.notifications.end())
        return FALSE;
    FreeNotification(*it->second);
    s.notifications.erase(it);
    return TRUE;
}
