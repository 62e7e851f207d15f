/*
 * Implements Win32-style threads, waits, synchronisation objects, clocks and atomics on top of the
 * C++ library and Linux system calls. A HANDLE is the address of a reference-counted Object, and
 * it is looked up in a set of live objects under one process-wide lock before it is dereferenced.
 * State changes such as SetEvent, ReleaseMutex or a thread's end wake the waiters registered on
 * the object, and each waiter then re-tests its condition under the lock. WaitForSingleObject goes
 * through WaitForMultipleObjects, which also takes a file lock for named mutexes so that ownership
 * holds between processes. Errors are kept per thread in t_lastError.
 */
#include "Kernel.h"
#include "KernelObject.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fcntl.h>
#include <pthread.h>
#include <map>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace {

thread_local DWORD t_lastError = 0;

using Clock = std::chrono::steady_clock;

// All kernel objects share one lock. Each waiting thread brings its own
// condition variable and registers it with the objects it waits on, so a
// signal wakes only the threads that wait for that object.
std::mutex& KernelLock()
{
    // Built on first use, so static initialisers elsewhere may already create handles. The mutex
    // is not recursive: code holding it must not call a public function here that locks it again,
    // and helpers ending in Locked expect the caller to hold it.
    static std::mutex lock;
    return lock;
}

// Lives on the waiting thread's stack, so its address has to leave every waiters list before that
// frame ends.
struct Waiter {
    std::condition_variable cv;
};

enum class Kind { Thread, Event, Mutex, Semaphore, Custom };

// The cross-process half of a named mutex: the open lock file whose flock stands for ownership.
struct NamedMutexState {
    int fd = -1;
    // Set to 1 at creation. Opening the same name again raises the Object's refs instead of this
    // count.
    int handles = 0;
};

// One struct serves all kinds; `kind` decides which fields mean anything. The fields are read and
// written under KernelLock, apart from `named`, which TakeFileLock reads while its caller's
// reference keeps the object alive.
struct Object {
    explicit Object(Kind k) : kind(k) {}
    Kind kind;
    // Counts open handles, waits in progress and, for a thread, the running thread itself. The
    // object is deleted when it reaches 0.
    int refs = 1;
    // May hold the same Waiter more than once when a caller passes one handle twice; each entry is
    // removed separately.
    std::vector<Waiter*> waiters;
    // Thread
    bool finished = false;
    bool suspended = false;
    DWORD exitCode = STILL_ACTIVE;
    DWORD threadId = 0;
    // Event
    bool manualReset = false;
    bool signaled = false;
    // Mutex (owner 0 means free)
    DWORD owner = 0;
    // How many acquisitions the owner has yet to release; the mutex becomes free only when this
    // returns to 0.
    int recursion = 0;
    // The lock file's full path, which is also the key in NamedMutexes. Empty for an unnamed
    // mutex.
    std::string name;
    NamedMutexState* named = nullptr;
    int priority = 0;
    // Semaphore
    LONG count = 0;
    LONG maximum = 0;
    // Objects of other modules (files, searches)
    std::shared_ptr<CKernelObject> custom;
};

// Holds exactly the objects that have been created and not yet deleted, which lets a handle be
// checked without touching the memory it points to.
std::unordered_set<Object*>& LiveObjects()
{
    static std::unordered_set<Object*> objects;
    return objects;
}

// Named mutexes: one in-process object per name, so threads of this process
// contend on the owner field and only the owning thread holds the file lock.
std::map<std::string, Object*>& NamedMutexes()
{
    static std::map<std::string, Object*> mutexes;
    return mutexes;
}

// Call with KernelLock held. The pointer is only compared with the set, so a closed handle or a
// pseudo handle gives null rather than a read of freed or invalid memory.
Object* FromHandle(HANDLE h)
{
    auto* o = static_cast<Object*>(h);
    return LiveObjects().count(o) ? o : nullptr;
}

// One notify per Waiter is enough, since a single thread sleeps on each condition variable. All
// registered waiters wake, re-test under the lock, and those that find nothing to take go back to
// sleep.
void NotifyLocked(Object* o)
{
    for (Waiter* w : o->waiters)
        w->cv.notify_one();
}

// Drops one reference with KernelLock held. The last one also destroys a custom object if nobody
// else shares it, so such a destructor runs under the lock and must not call handle functions.
void ReleaseLocked(Object* o)
{
    if (--o->refs > 0)
        return;
    LiveObjects().erase(o);
    if (o->named) {
        if (--o->named->handles == 0) {
            // Closing the descriptor also gives up any flock still held through it.
            if (o->named->fd >= 0)
                ::close(o->named->fd);
            delete o->named;
            NamedMutexes().erase(o->name);
        }
    }
    delete o;
}

// The id is asked for on every message, so each thread keeps its own; a
// forked child's thread is another thread and asks again.
thread_local DWORD t_tid = 0;

DWORD CurrentTid()
{
    // The static makes the fork handler register once per process. In the child only the forking
    // thread lives on, and the handler zeroes that thread's cached id.
    static const bool forkReset = [] {
        ::pthread_atfork(nullptr, nullptr, [] { t_tid = 0; });
        return true;
    }();
    (void)forkReset;
    if (t_tid == 0)
        t_tid = static_cast<DWORD>(::syscall(SYS_gettid));
    return t_tid;
}

// A name becomes a file name: safe characters stay, others are hex-encoded,
// so two different names never share a lock file.
std::string LockFileFor(LPCWSTR name)
{
    std::string dir;
    if (const char* rt = std::getenv("XDG_RUNTIME_DIR"); rt && *rt)
        dir = std::string(rt) + "/lumbr-locks";
    else
        dir = "/tmp/lumbr-locks-" + std::to_string(::getuid());
    ::mkdir(dir.c_str(), 0700);
    // In a shared /tmp another user could have made the folder first: only a
    // private folder of ours is used, so nobody else can hold or plant locks.
    struct stat st {};
    // lstat does not follow links, so a symbolic link in the folder's place fails the directory
    // test. The mkdir result needs no check, because this test decides for a new and an existing
    // folder alike. An empty result tells the caller to refuse the mutex.
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 0077) != 0)
        return std::string();
    std::string file;
    for (const wchar_t* p = name; *p; ++p) {
        wchar_t c = *p;
        // The underscore is not in this set because it frames the hex codes: "a\b" becomes
        // "a_5c_b", while a literal "_" becomes "_5f_".
        if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'-' || c == L'.') {
            file += static_cast<char>(c);
        } else {
            char buf[16];
            std::snprintf(buf, sizeof buf, "_%x_", static_cast<unsigned>(c));
            file += buf;
        }
    }
    // A file name holds at most 255 bytes. A longer encoding keeps its start,
    // for people reading the folder, and ends in a 128-bit hash of the whole
    // encoding, so two long names that share a start never share a lock.
    constexpr std::size_t kMaxEncoded = 200;
    if (file.size() > kMaxEncoded) {
        std::uint64_t a = 0xcbf29ce484222325ull, b = 0x84222325cbf29ce4ull;
        for (unsigned char ch : file) {
            a = (a ^ ch) * 0x100000001b3ull;
            b = (b + ch + 1) * 0x9e3779b97f4a7c15ull;
            b ^= b >> 29;
        }
        a ^= a >> 31;
        a *= 0xbf58476d1ce4e5b9ull;
        a ^= a >> 27;
        char hash[40];
        std::snprintf(hash, sizeof hash, "~%016llx%016llx", static_cast<unsigned long long>(a),
                      static_cast<unsigned long long>(b));
        // Keeps 160 characters and adds "~" with 32 hex digits, 193 in all; ".lock" brings the
        // file name to 198 bytes. The hash was taken over the whole encoding, so it has to be
        // computed before this cut.
        file.resize(kMaxEncoded - 40);
        file += hash;
    }
    return dir + "/" + file + ".lock";
}

// Whether the object is signalled for this thread (a mutex the thread already
// owns counts as signalled: it is re-entrant).
bool IsSignaledLocked(Object* o, DWORD tid)
{
    // Only tests and changes nothing; AcquireLocked does the consuming. A finished thread and a
    // set manual-reset event stay signalled for every later wait, and a custom object never makes
    // a wait block.
    switch (o->kind) {
    case Kind::Thread: return o->finished;
    case Kind::Event: return o->signaled;
    case Kind::Mutex: return o->owner == 0 || o->owner == tid;
    case Kind::Semaphore: return o->count > 0;
    case Kind::Custom: return true;
    }
    return false;
}

void AcquireLocked(Object* o, DWORD tid)
{
    // Takes what the wait was for, and must follow IsSignaledLocked without letting go of the
    // lock, or two threads could consume the same signal. An auto-reset event is cleared, a mutex
    // gains one level and a semaphore loses one count.
    switch (o->kind) {
    case Kind::Event:
        if (!o->manualReset)
            o->signaled = false;
        break;
    case Kind::Mutex:
        o->owner = tid;
        ++o->recursion;
        break;
    case Kind::Semaphore: --o->count; break;
    case Kind::Thread: break;
    case Kind::Custom: break;
    }
}

// The file lock of a named mutex is taken after the in-process ownership, and
// outside the kernel lock, since another process may hold it for long.
bool TakeFileLock(Object* o, Clock::time_point deadline, bool infinite)
{
    int fd = o->named->fd;
    if (fd < 0)
        return true;
    // With no deadline the thread can block inside flock; a signal handler may interrupt the call,
    // which is then simply repeated.
    if (infinite) {
        while (::flock(fd, LOCK_EX) != 0) {
            if (errno != EINTR)
                return false;
        }
        return true;
    }
    // flock has no timeout, so the lock is polled with pauses of 1, 2, 4, 8 and then 10 ms. The
    // attempt comes before the deadline test, so a zero timeout still gets one try. The last pause
    // may run a few milliseconds past the deadline.
    for (int delay = 1;; delay = std::min(delay * 2, 10)) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    }
}

Object* NewObjectLocked(Kind kind)
{
    auto* o = new Object(kind);
    LiveObjects().insert(o);
    return o;
}

} // namespace

// The handle shares ownership of the object. A null object gives a null handle and leaves the last
// error as it was.
HANDLE PlatformCreateHandle(std::shared_ptr<CKernelObject> object)
{
    if (!object)
        return nullptr;
    std::lock_guard<std::mutex> g(KernelLock());
    Object* o = NewObjectLocked(Kind::Custom);
    o->custom = std::move(object);
    return o;
}

std::shared_ptr<CKernelObject> PlatformObjectFromHandle(HANDLE handle)
{
    std::lock_guard<std::mutex> g(KernelLock());
    Object* o = FromHandle(handle);
    if (!o || o->kind != Kind::Custom)
        return nullptr;
    // Returns a shared copy, so the object stays alive for the caller even if another thread
    // closes the handle right afterwards.
    return o->custom;
}

void InitializeCriticalSection(LPCRITICAL_SECTION cs)
{
    // Allocates the mutex that the other calls dereference unchecked, so this must run before the
    // first Enter and be paired with DeleteCriticalSection.
    cs->m_pMutex = new std::recursive_mutex;
}

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION cs, DWORD)
{
    InitializeCriticalSection(cs);
    return TRUE;
}

void DeleteCriticalSection(LPCRITICAL_SECTION cs)
{
    // No thread may still hold or wait for the section here. A repeated call deletes null, which
    // does nothing.
    delete cs->m_pMutex;
    cs->m_pMutex = nullptr;
}

void EnterCriticalSection(LPCRITICAL_SECTION cs)
{
    cs->m_pMutex->lock();
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs)
{
    return cs->m_pMutex->try_lock() ? TRUE : FALSE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION cs)
{
    cs->m_pMutex->unlock();
}

namespace {

// Signals a thread's handle once the thread's own per-thread objects are
// gone. Made first on the thread, it is destroyed after every thread_local
// the thread made later (their state, queues, maps), so a waiter that then
// frees what the thread used, or ends the process, never races with them.
struct ThreadEndSignal {
    // Stays null until the start routine has returned; the destructor then uses up the thread's
    // own reference.
    Object* o = nullptr;
    DWORD code = 0;
    ~ThreadEndSignal()
    {
        if (!o)
            return;
        std::lock_guard<std::mutex> g(KernelLock());
        o->exitCode = code;
        o->finished = true;
        // Runs before the release, because ReleaseLocked may delete the object when its handle is
        // already closed.
        NotifyLocked(o);
        ReleaseLocked(o);
    }
};

} // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD creationFlags,
                    LPDWORD threadId)
{
    if (!start) {
        t_lastError = ERROR_INVALID_PARAMETER;
        return nullptr;
    }
    Object* o;
    {
        std::lock_guard<std::mutex> g(KernelLock());
        o = NewObjectLocked(Kind::Thread);
        o->refs = 2; // the handle and the running thread
        o->suspended = (creationFlags & CREATE_SUSPENDED) != 0;
    }
    // The start handshake lives on the heap: the new thread may still touch it
    // after the creator has returned.
    struct StartSync {
        std::mutex lock;
        std::condition_variable cv;
        DWORD tid = 0;
    };
    // Shared by creator and thread, so whichever finishes last frees it.
    auto sync = std::make_shared<StartSync>();
    try {
        std::thread([o, start, parameter, sync] {
            // Must stay the first statement: thread_local objects are destroyed in reverse order
            // of construction.
            thread_local ThreadEndSignal t_end;
            const DWORD self = CurrentTid();
            {
                std::lock_guard<std::mutex> sg(sync->lock);
                sync->tid = self;
                sync->cv.notify_one();
            }
            {
                std::unique_lock<std::mutex> g(KernelLock());
                o->threadId = self;
                Waiter waiter;
                // Waits to be resumed. The flag is tested again after each wake-up, since
                // condition variables can wake without cause. The wait releases KernelLock, which
                // ResumeThread needs to clear the flag.
                while (o->suspended) {
                    o->waiters.push_back(&waiter);
                    waiter.cv.wait(g);
                    o->waiters.erase(std::find(o->waiters.begin(), o->waiters.end(), &waiter));
                }
            }
            // The exit code is stored before the object pointer is set, and both are published by
            // t_end's destructor rather than here.
            t_end.code = start(parameter);
            t_end.o = o;
        }).detach();
    } catch (const std::system_error&) {
        std::lock_guard<std::mutex> g(KernelLock());
        // No thread was started, so its reference is taken back and the release below deletes the
        // object.
        o->refs = 1;
        ReleaseLocked(o);
        t_lastError = ERROR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    std::unique_lock<std::mutex> sg(sync->lock);
    // Blocks until the new thread has reported its id, even one created suspended, because the
    // report comes before the suspend loop. The predicate covers a report made before this wait
    // begins.
    sync->cv.wait(sg, [&] { return sync->tid != 0; });
    if (threadId)
        *threadId = sync->tid;
    return o;
}

DWORD ResumeThread(HANDLE thread)
{
    std::lock_guard<std::mutex> g(KernelLock());
    Object* o = FromHandle(thread);
    if (!o || o->kind != Kind::Thread) {
        t_lastError = ERROR_INVALID_HANDLE;
        return static_cast<DWORD>(-1);
    }
    // Suspension is a flag, not a count: the result is 1 if the thread was waiting to start and 0
    // if it was already running. Resuming a running thread changes nothing.
    DWORD previous = o->suspended ? 1 : 0;
    o->suspended = false;
    NotifyLocked(o);
    return previous;
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode)
{
    std::lock_guard<std::mutex> g(KernelLock());
    Object* o = FromHandle(thread);
    // Until the thread ends the code reads STILL_ACTIVE (259), so a thread that itself returns 259
    // looks as if it were still running.
    if (!o || o->kind != Kind::Thread || !exitCode) {
        t_lastError = ERROR_INVALID_HANDLE;
        return FALSE;
    }
    *exitCode = o->exitCode;
    return TRUE;
}

DWORD GetCurrentThreadId()
{
    return CurrentTid();
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(::getpid());
}

HANDLE GetCurrentThread()
{
    // Not the address of a live object, so functions that accept it must compare for it before
    // calling FromHandle.
    return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2));
}

namespace {

// The levels below normal as nice values over the process's own (its
// first thread's): a thread below normal leaves the processor to the
// window's thread whenever both want it. Above normal would need
// privileges, and stays normal.
int NiceOffset(int priority)
{
    switch (priority) {
    case THREAD_PRIORITY_IDLE: return 19;
    case THREAD_PRIORITY_LOWEST: return 10;
    case THREAD_PRIORITY_BELOW_NORMAL: return 5;
    default: return 0;
    }
}

int ProcessNice()
{
    // getpriority may return -1 as a real nice value, so only errno, cleared beforehand, tells
    // failure apart.
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::getpid()));
    return errno == 0 ? nice : 0;
}

} // namespace

BOOL SetThreadPriority(HANDLE thread, int priority)
{
    const bool valid = priority == THREAD_PRIORITY_IDLE || priority == THREAD_PRIORITY_TIME_CRITICAL ||
                       (priority >= THREAD_PRIORITY_LOWEST && priority <= THREAD_PRIORITY_HIGHEST);
    if (!valid) {
        t_lastError = ERROR_INVALID_PARAMETER;
        return FALSE;
    }
    // Linux keeps a nice value per thread, so the thread id addresses just the caller. With the
    // process at 3, THREAD_PRIORITY_LOWEST gives 3 + 10 = 13. Through a real handle the value is
    // only stored for GetThreadPriority.
    if (thread == GetCurrentThread()) {
        // Threads this one starts from now on inherit the value. Raising it
        // again needs privileges: without them the thread stays as it was.
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)),
                      std::min(19, ProcessNice() + NiceOffset(priority)));
        return TRUE;
    }
    std::lock_guard<std::mutex> g(KernelLock());
    Object* o = FromHandle(thread);
    if (!o || o->kind != Kind::Thread) {
        t_lastError = ERROR_INVALID_HANDLE;
        return FALSE;
    }
    o->priority = priority;
    return TRUE;
}

int GetThreadPriority(HANDLE thread)
{
    if (thread == GetCurrentThread()) {
        errno = 0;
        const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid))) - ProcessNice();
        if (errno != 0 || nice < 5)
            return THREAD_PRIORITY_NORMAL;
        // Reverses NiceOffset, testing the largest step first: a process at 3 and a thread at 13
        // differ by 10, which reads as THREAD_PRIORITY_LOWEST.
        return nice >= 19 ? THREAD_PRIORITY_IDLE : nice >= 10 ? THREAD_PRIORITY_LOWEST : THREAD_PRIORITY_BELOW_NORMAL;
    }
    std::lock_guard<std::mutex> g(KernelLock());
    Object* o = FromHandle(thread);
    if (!o || o->kind != Kind::Thread) {
        t_lastError = ERROR_INVALID_HANDLE;
        return THREAD_PRIORITY_ERROR_RETURN;
    }
    return o->priority;
}

namespace {

// Carries the arguments to the new thread, which owns and frees it once CreateThread has
// succeeded.
struct BeginThreadStart {
    void (*start)(void*);
    void* argument;
    HANDLE self;
};

DWORD BeginThreadEntry(LPVOID p)
{
    std::unique_ptr<BeginThreadStart> s(static_cast<BeginThreadStart*>(p));
    s->start(s->argument);
    // Closing the handle here does not delete the object, because the running thread holds a
    // second reference until ThreadEndSignal fires.
    CloseHandle(s->self);
    return 0;
}

} // namespace

std::uintptr_t _beginthread(void (*start)(void*), unsigned, void* argument)
{
    if (!start)
        return static_cast<std::uintptr_t>(-1);
    auto* s = new BeginThreadStart{start, argument, nullptr};
    // Created suspended so that `self` is filled in before the thread can read it; a thread
    // started at once might close a null handle.
    HANDLE h = CreateThread(nullptr, 0, BeginThreadEntry, s, CREATE_SUSPENDED, nullptr);
    if (!h) {
        delete s;
        return static_cast<std::uintptr_t>(-1);
    }
    s->self = h;
    ResumeThread(h);
    // The thread may already have ended and closed this handle, so callers should treat the value
    // as a success mark rather than wait on it.
    return reinterpret_cast<std::uintptr_t>(h);
}

// The name is ignored, so each call makes a separate event.
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR)
{
    std::lock_guard<std::mutex> g(KernelLock());
    Object* o = NewObjectLocked(Kind::Event);
    o->manualReset = manualReset != FALSE;
    o->signaled = initialState != FALSE;
    return o;
}

BOOL SetEvent(HANDLE event)
{
    std::lock_guard<std::mutex> g(KernelLock());
    Object* o = FromHandle(event);
    if (!o || o->kind != Kind::Event) {
        t_lastError = ERROR_INVALID_HANDLE;
        return FALSE;
    }
    // A flag, not a counter: setting a set event adds nothing. With an auto-reset event all
    // waiters wake, but the first to get the lock clears the flag and the rest sleep again.
    o->signaled = true;
    NotifyLocked(o);
    return TRUE;
}

BOOL ResetEvent(HANDLE event)
{
    std::lock_guard<std::mutex> g(KernelLock());
    Object* o = FromHandle(event);
    if (!o || o->kind != Kind::Event) {
        t_lastError = ERROR_INVALID_HANDLE;
        return FALSE;
    }
    o->signaled = false;
    return TRUE;
}

static HANDLE OpenOrCreateMutex(LPCWSTR name, bool create, bool initialOwner)
{
    std::unique_lock<std::mutex> g(KernelLock());
    if (!name || !*name) {
        if (!create) {
            t_lastError = ERROR_INVALID_PARAMETER;
            return nullptr;
        }
        Object* o = NewObjectLocked(Kind::Mutex);
        if (initialOwner)
            AcquireLocked(o, CurrentTid());
        t_lastError = 0;
        return o;
    }
    std::string path = LockFileFor(name);
    if (path.empty()) {
        t_lastError = ERROR_ACCESS_DENIED;
        return nullptr;
    }
    auto it = NamedMutexes().find(path);
    if (it != NamedMutexes().end()) {
        // Every handle is its own object sharing the named state; the in-process
        // owner lives on the first object, so handles point at it.
        ++it->second->refs;
        // Success, not failure: the handle is valid and the code only reports that the mutex was
        // already there. The caller does not become its owner, even if it asked to.
        t_lastError = ERROR_ALREADY_EXISTS;
        return it->second;
    }
    bool exists = ::access(path.c_str(), F_OK) == 0;
    if (!create && !exists) {
        t_lastError = ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    // O_CLOEXEC matters because a flock belongs to the open file, and a program started with the
    // descriptor inherited would keep the lock alive. O_NOFOLLOW makes the open fail if the path
    // is a symbolic link.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        t_lastError = ERROR_ACCESS_DENIED;
        return nullptr;
    }
    Object* o = NewObjectLocked(Kind::Mutex);
    o->name = path;
    o->named = new NamedMutexState;
    o->named->fd = fd;
    o->named->handles = 1;
    NamedMutexes()[path] = o;
    t_lastError = exists ? ERROR_ALREADY_EXISTS : 0;
    if (initialOwner && !exists) {
        // The wait takes KernelLock itself and would deadlock if it were still held here.
        g.unlock();
        WaitForSingleObject(o, INFINITE);
        t_lastError = 0;
    }
    return o;
}

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCWSTR name)
{
    return OpenOrCreateMutex(name, true, initialOwner != FALSE);
}

HANDLE OpenMutexW(DWORD, BOOL, LPCWSTR name)
{
    return OpenOrCreateMutex(name, false, false);
}

BOOL ReleaseMutex(HANDLE mutex)
{
    std::lock_guard<std::mutex> g(KernelLock());
    Object* o = FromHandle(mutex);
    if (!o || o->kind != Kind::Mutex) {
        t_lastError = ERROR_INVALID_HANDLE;
        return FALSE;
    }
    if (o->owner != CurrentTid()) {
        t_lastError = 288; // ERROR_NOT_OWNER
        return FALSE;
    }
    // Only the outermost release frees the mutex: after three successful waits by the owner, the
    // first two calls just lower the count. NotifyLocked reaches threads of this process; other
    // processes are let in by the flock being dropped.
    if (--o->recursion == 0) {
        if (o->named && o->named->fd >= 0)
            ::flock(o->named->fd, LOCK_UN);
        o->owner = 0;
        NotifyLocked(o);
    }
    return TRUE;
}

HANDLE CreateSemaphoreW(LPSECURITY_ATTRIBUTES, LONG initialCount, LONG maximumCount, LPCWSTR)
{
    if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
        t_lastError = ERROR_INVALID_PARAMETER;
        return nullptr;
    }
    std::lock_guard<std::mutex> g(KernelLock());
    Object* o = NewObjectLocked(Kind::Semaphore);
    o->count = initialCount;
    o->maximum = maximumCount;
    return o;
}

BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LONG* previousCount)
{
    std::lock_guard<std::mutex> g(KernelLock());
    Object* o = FromHandle(semaphore);
    if (!o || o->kind != Kind::Semaphore) {
        t_lastError = ERROR_INVALID_HANDLE;
        return FALSE;
    }
    // Subtracting from the maximum avoids overflow in count + releaseCount. With a maximum of 5
    // and a count of 3, releasing 3 is refused because 3 > 2, and the count stays unchanged.
    if (releaseCount <= 0 || o->count > o->maximum - releaseCount) {
        t_lastError = 298; // ERROR_TOO_MANY_POSTS
        return FALSE;
    }
    if (previousCount)
        *previousCount = o->count;
    o->count += releaseCount;
    NotifyLocked(o);
    return TRUE;
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds)
{
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
        t_lastError = ERROR_INVALID_PARAMETER;
        return WAIT_FAILED;
    }
    const bool infinite = milliseconds == INFINITE;
    // INFINITE is the largest DWORD, so it is replaced by 0 here; the deadline is not consulted
    // for an infinite wait.
    const auto deadline = Clock::now() + std::chrono::milliseconds(infinite ? 0 : milliseconds);
    const DWORD tid = CurrentTid();
    std::vector<Object*> objects(count);
    Waiter self;
    std::unique_lock<std::mutex> g(KernelLock());
    for (DWORD i = 0; i < count; ++i) {
        objects[i] = FromHandle(handles[i]);
        if (!objects[i]) {
            t_lastError = ERROR_INVALID_HANDLE;
            return WAIT_FAILED;
        }
        ++objects[i]->refs; // keep alive while waiting even if closed meanwhile
    }
    // Gives back the references taken above; call it with KernelLock held.
    auto release = [&] {
        for (Object* o : objects)
            ReleaseLocked(o);
    };
    for (;;) {
        int ready = -1;
        bool all = true;
        for (DWORD i = 0; i < count; ++i) {
            if (IsSignaledLocked(objects[i], tid)) {
                // Keeps the lowest signalled index. If handles 1 and 2 of three are set, a wait
                // for any of them consumes only handle 1 and returns WAIT_OBJECT_0 + 1.
                if (ready < 0)
                    ready = static_cast<int>(i);
            } else {
                all = false;
            }
        }
        std::vector<Object*> taken;
        // Test and acquisition happen under one hold of the lock. A wait for all takes nothing
        // until every object is ready at the same moment.
        if (waitAll ? all : ready >= 0) {
            for (DWORD i = 0; i < count; ++i) {
                if (!waitAll && static_cast<int>(i) != ready)
                    continue;
                AcquireLocked(objects[i], tid);
                taken.push_back(objects[i]);
            }
            // Named mutexes newly owned still need their file lock.
            bool fileLocksOk = true;
            for (Object* o : taken) {
                // A recursion of 1 means ownership is new; at a deeper level this thread already
                // holds the file lock.
                if (o->kind == Kind::Mutex && o->named && o->recursion == 1) {
                    // flock may block for long, so KernelLock is let go meanwhile. The owner field
                    // is already set, which keeps other threads of this process out.
                    g.unlock();
                    bool ok = TakeFileLock(o, deadline, infinite);
                    g.lock();
                    if (!ok) {
                        fileLocksOk = false;
                        break;
                    }
                }
            }
            if (fileLocksOk) {
                release();
                return WAIT_OBJECT_0 + (waitAll ? 0u : static_cast<DWORD>(ready));
            }
            for (Object* o : taken) {
                if (o->kind == Kind::Mutex && --o->recursion == 0) {
                    if (o->named && o->named->fd >= 0)
                        ::flock(o->named->fd, LOCK_UN);
                    o->owner = 0;
                    NotifyLocked(o);
                }
            }
            release();
            return WAIT_TIMEOUT;
        }
        // Comes after the test above, so a timeout of 0 polls the objects once without sleeping.
        if (!infinite && Clock::now() >= deadline) {
            release();
            return WAIT_TIMEOUT;
        }
        // Registration and sleep happen under the lock, which the wait releases atomically, so a
        // signal cannot slip in between the test and the sleep.
        for (Object* o : objects)
            o->waiters.push_back(&self);
        if (infinite)
            self.cv.wait(g);
        else
            self.cv.wait_until(g, deadline);
        // Entries are removed before the next round or return; otherwise a later notify would
        // reach a Waiter whose stack frame is gone.
        for (Object* o : objects)
            o->waiters.erase(std::find(o->waiters.begin(), o->waiters.end(), &self));
    }
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

BOOL CloseHandle(HANDLE handle)
{
    std::lock_guard<std::mutex> g(KernelLock());
    Object* o = FromHandle(handle);
    if (!o) {
        t_lastError = ERROR_INVALID_HANDLE;
        return FALSE;
    }
    // Drops only the handle's reference: a running thread or a wait in progress keeps the object
    // alive after this.
    ReleaseLocked(o);
    return TRUE;
}

void Sleep(DWORD milliseconds)
{
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

ULONGLONG GetTickCount64()
{
    // The first call returns about 3,600,000, one hour in milliseconds.
    static const auto start = Clock::now() - std::chrono::hours(1); // never 0 in the first ticks
    return static_cast<ULONGLONG>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (!count)
        return FALSE;
    // Nanoseconds divided by 100 give 100 ns ticks, matching the 10,000,000 per second that
    // QueryPerformanceFrequency reports.
    count->QuadPart = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count() / 100;
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency)
        return FALSE;
    frequency->QuadPart = 10000000;
    return TRUE;
}

DWORD GetTickCount()
{
    // Keeps the low 32 bits, so it wraps to 0 about every 49.7 days; unsigned subtraction of two
    // readings still gives the right interval across one wrap.
    return static_cast<DWORD>(GetTickCount64());
}

LONG InterlockedIncrement(LONG volatile* value)
{
    // Returns the new value, whereas InterlockedExchangeAdd returns the one before the addition.
    return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST);
}

LONG InterlockedDecrement(LONG volatile* value)
{
    return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST);
}

LONG InterlockedExchange(LONG volatile* target, LONG value)
{
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}

LONG InterlockedCompareExchange(LONG volatile* destination, LONG exchange, LONG comparand)
{
    __atomic_compare_exchange_n(destination, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    // On a mismatch the builtin writes the current value into comparand; on a match comparand
    // already equals the old value. Either way the result is what the destination held before, and
    // the caller compares it to see whether the exchange happened.
    return comparand;
}

LONG InterlockedExchangeAdd(LONG volatile* addend, LONG value)
{
    return __atomic_fetch_add(addend, value, __ATOMIC_SEQ_CST);
}

DWORD GetLastError()
{
    return t_lastError;
}

void SetLastError(DWORD error)
{
    t_lastError = error;
}
