/*
 * Exercises threads, events, mutexes, semaphores, clocks and priorities through Win32-style calls,
 * with Linux calls such as fork and getpriority to set up or check what those calls cannot show.
 * Many tests follow one path: create an object, wait on its handle with a bounded timeout, compare
 * the result, close the handle. A wait with timeout 0 probes an object's state, but a successful
 * probe also takes an auto-reset event, a semaphore count or a mutex, so later steps depend on
 * earlier ones.
 */
#include "Kernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

DWORD AddOne(LPVOID p)
{
    // The counter belongs to the creating test and has to outlive the thread. The 7 returned next
    // is what GetExitCodeThread reports.
    static_cast<std::atomic<int>*>(p)->fetch_add(1);
    return 7;
}

TEST(Kernel, ThreadRunsAndIsWaitable)
{
    std::atomic<int> n{0};
    DWORD tid = 0;
    HANDLE h = CreateThread(nullptr, 0, AddOne, &n, 0, &tid);
    ASSERT_NE(h, nullptr);
    EXPECT_NE(tid, 0u);
    EXPECT_EQ(WaitForSingleObject(h, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(h, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(n.load(), 1);
    EXPECT_TRUE(CloseHandle(h));
    // A second close of the same handle has to fail and set the last error.
    EXPECT_FALSE(CloseHandle(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(Kernel, SuspendedThreadWaitsForResume)
{
    std::atomic<int> n{0};
    HANDLE h = CreateThread(nullptr, 0, AddOne, &n, CREATE_SUSPENDED, nullptr);
    // The thread's function has not begun, so the wait uses up its 50 ms and the counter is still
    // 0.
    EXPECT_EQ(WaitForSingleObject(h, 50), WAIT_TIMEOUT);
    EXPECT_EQ(n.load(), 0);
    ResumeThread(h);
    EXPECT_EQ(WaitForSingleObject(h, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(n.load(), 1);
    CloseHandle(h);
}

TEST(Kernel, AutoResetEventReleasesOneWaiter)
{
    HANDLE e = CreateEventW(nullptr, FALSE, TRUE, nullptr);
    // The event starts signalled and resets itself when a wait succeeds, so the second probe times
    // out. The manual-reset event below satisfies both of its probes.
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
    HANDLE m = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetEvent(m);
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
    // By now e is spent and m is still set: waiting for either answers index 1, and waiting for
    // both times out because nothing sets e again.
    HANDLE both[2] = {e, m};
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 10), WAIT_TIMEOUT);
    CloseHandle(e);
    CloseHandle(m);
}

TEST(Kernel, TickCountIsMonotonicMilliseconds)
{
    ULONGLONG a = GetTickCount64();
    Sleep(20);
    ULONGLONG b = GetTickCount64();
    // The lower bound leaves a millisecond of slack. The upper one would catch a counter in
    // microseconds, where a 20 ms sleep reads as about 20000.
    EXPECT_GE(b - a, 19u);
    EXPECT_LT(b - a, 2000u);
}

TEST(Kernel, CriticalSectionIsReentrant)
{
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    EnterCriticalSection(&cs);
    // The same thread enters a second time, so two leaves are needed before the section is free.
    EXPECT_TRUE(TryEnterCriticalSection(&cs));
    LeaveCriticalSection(&cs);
    LeaveCriticalSection(&cs);
    DeleteCriticalSection(&cs);
}

TEST(Kernel, NamedMutexIsReleasedWhenItsHolderIsKilled)
{
    // The process id keeps runs at the same time apart. The name is built before the fork so that
    // parent and child use the same one.
    std::wstring name = L"kernel-test-" + std::to_wstring(::getpid());
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    if (child == 0) {
        HANDLE m = CreateMutexW(nullptr, FALSE, name.c_str());
        WaitForSingleObject(m, INFINITE);
        char c = 1;
        (void)!::write(ready[1], &c, 1);
        ::pause();
        _exit(0);
    }
    char c;
    // Blocks until the child's byte arrives. The child writes it after its own wait has returned,
    // so from here on the child holds the mutex.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    HANDLE m = CreateMutexW(nullptr, FALSE, name.c_str());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(WaitForSingleObject(m, 100), WAIT_TIMEOUT);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The killed child never called ReleaseMutex, so this succeeds because its process ended. The
    // expected answer is WAIT_OBJECT_0, not an abandoned result.
    EXPECT_EQ(WaitForSingleObject(m, 5000), WAIT_OBJECT_0);
    // Re-entrant for the owner, and released after as many releases.
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_TRUE(ReleaseMutex(m));
    // Two waits were matched by two releases, so this thread no longer owns the mutex and a third
    // release is refused.
    EXPECT_FALSE(ReleaseMutex(m));
    CloseHandle(m);
}

// Names become lock files; long names that share a long start, or that
// differ only past the file-name limit, are still different mutexes.
TEST(Kernel, LongMutexNamesNeverShareALock)
{
    const std::wstring base = L"kernel-long-" + std::to_wstring(::getpid()) + L"-" + std::wstring(400, L'n');
    // The first pair differs after more than 400 equal characters. The second has 300 two-byte
    // UTF-8 characters, 600 bytes, before its difference. In the third, one name is the other plus
    // one character.
    const std::pair<std::wstring, std::wstring> pairs[] = {
        {base + L"a", base + L"b"},
        {std::wstring(300, L'\u00e9') + L"x", std::wstring(300, L'\u00e9') + L"y"},
        {base.substr(0, 198), base.substr(0, 199)},
    };
    for (const auto& [first, second] : pairs) {
        HANDLE held = CreateMutexW(nullptr, TRUE, first.c_str());
        ASSERT_NE(held, nullptr);
        // The probe needs a thread of its own: a mutex is re-entrant for its owner, so the holding
        // thread would succeed even if both names led to one lock.
        std::thread other([&second = second] {
            HANDLE m = CreateMutexW(nullptr, FALSE, second.c_str());
            EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0) << second.size();
            ReleaseMutex(m);
            CloseHandle(m);
        });
        other.join();
        ReleaseMutex(held);
        CloseHandle(held);
    }
}

} // namespace

namespace {

DWORD Nothing(LPVOID)
{
    return 0;
}

// The start handshake must not touch the creator's stack after it returns.
TEST(Kernel, ManyShortThreadsStartAndFinish)
{
    for (int i = 0; i < 200; ++i) {
        HANDLE h = CreateThread(nullptr, 0, Nothing, nullptr, 0, nullptr);
        ASSERT_NE(h, nullptr);
        // Closing without a wait lets the loop go on while the thread may still be starting, which
        // is the overlap this test needs.
        CloseHandle(h);
    }
}

TEST(Kernel, MutexBelongsToOneThreadAndSemaphoreKeepsItsLimit)
{
    HANDLE m = CreateMutexW(nullptr, TRUE, nullptr);
    ASSERT_NE(m, nullptr);
    std::atomic<DWORD> otherWait{0};
    std::atomic<BOOL> otherRelease{TRUE};
    std::thread([&] {
        // The creating thread owns the mutex from the start, so another thread can neither acquire
        // nor release it.
        otherWait = WaitForSingleObject(m, 20);
        otherRelease = ReleaseMutex(m);
    }).join();
    EXPECT_EQ(otherWait.load(), WAIT_TIMEOUT);
    EXPECT_FALSE(otherRelease.load());
    EXPECT_TRUE(ReleaseMutex(m));
    CloseHandle(m);

    HANDLE s = CreateSemaphoreW(nullptr, 1, 2, nullptr);
    // The count goes from 1 to 0 here, so the next probe times out. Releasing 2 then reports the
    // previous count 0 and reaches the limit of 2, and one more release would make 3 and is
    // refused.
    EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_TIMEOUT);
    LONG previous = -1;
    EXPECT_TRUE(ReleaseSemaphore(s, 2, &previous));
    EXPECT_EQ(previous, 0);
    EXPECT_FALSE(ReleaseSemaphore(s, 1, nullptr));
    CloseHandle(s);
}

} // namespace

namespace {

std::atomic<int> g_ran{0};

TEST(Kernel, CrtThreadsPrioritiesAndPerformanceCounter)
{
    std::uintptr_t h = _beginthread([](void* p) { static_cast<std::atomic<int>*>(p)->fetch_add(1); }, 0, &g_ran);
    ASSERT_NE(h, static_cast<std::uintptr_t>(-1));
    // The handle from _beginthread is closed by the runtime when the thread ends, so it is not
    // waited on. The counter is polled instead, for 500 rounds of 2 ms at most.
    for (int i = 0; i < 500 && g_ran.load() == 0; ++i)
        Sleep(2);
    EXPECT_EQ(g_ran.load(), 1);

    // Starting suspended keeps the thread from finishing before its priority has been set and read
    // back.
    HANDLE t = CreateThread(nullptr, 0, Nothing, nullptr, CREATE_SUSPENDED, nullptr);
    EXPECT_TRUE(SetThreadPriority(t, THREAD_PRIORITY_BELOW_NORMAL));
    EXPECT_EQ(GetThreadPriority(t), THREAD_PRIORITY_BELOW_NORMAL);
    EXPECT_FALSE(SetThreadPriority(t, 7));
    EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL));
    ResumeThread(t);
    WaitForSingleObject(t, 5000);
    CloseHandle(t);

    // A thread that lowers itself (a list read) runs niced, and so do the
    // threads it starts; the others keep their level.
    const int base = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
    int own = 0, started = 0, startedLevel = 0;
    std::thread([&] {
        EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL));
        // On Linux the nice value belongs to a thread, so the lookup uses the thread id and not
        // the process id.
        own = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
        std::thread([&] {
            started = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
            startedLevel = GetThreadPriority(GetCurrentThread());
        }).join();
    }).join();
    // Below normal is five nice steps up, capped at 19: a base of 0 gives 5, and a base of 16
    // gives 19, not 21.
    EXPECT_EQ(own, std::min(19, base + 5));
    EXPECT_EQ(started, own);
    // Above 14 the cap leaves fewer than five steps between the levels, so the priority name is
    // checked only when the full distance fits.
    if (base <= 14)
        EXPECT_EQ(startedLevel, THREAD_PRIORITY_BELOW_NORMAL);
    EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_NORMAL);
    EXPECT_EQ(::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid))), base);

    LARGE_INTEGER frequency{}, a{}, b{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    QueryPerformanceCounter(&a);
    Sleep(10);
    QueryPerformanceCounter(&b);
    // Ticks times 1000 over ticks per second gives milliseconds: at a frequency of 1000000, a
    // difference of 10000 is 10 ms.
    double ms = static_cast<double>(b.QuadPart - a.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
    EXPECT_GE(ms, 9.0);
    EXPECT_LT(ms, 2000.0);
}

} // namespace

// Each thread keeps its id; a thread started later and a forked child are
// other threads and must not answer the id their parent kept.
TEST(Kernel, ThreadIdsStayDistinctAcrossThreadsAndFork)
{
    const DWORD self = GetCurrentThreadId();
    EXPECT_EQ(GetCurrentThreadId(), self);
    DWORD other = 0;
    std::thread([&] { other = GetCurrentThreadId(); }).join();
    EXPECT_NE(other, 0u);
    EXPECT_NE(other, self);

    const pid_t child = ::fork();
    if (child == 0)
        _exit(GetCurrentThreadId() == static_cast<DWORD>(::getpid()) ? 0 : 1); // a process's first thread has its id
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child exits with 0 when its thread id equals its new process id. An id cached before the
    // fork would make it exit with 1.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

namespace {

// A per-thread object that takes its time to go.
struct KernelSlowThreadState {
    std::atomic<bool>* pGone = nullptr;
    ~KernelSlowThreadState()
    {
        // Without a flag to report to there is nothing to delay or set.
        if (pGone == nullptr)
            return;
        // The pause widens the gap between the thread function's return and the end of its state.
        // A handle signalled too early would let the waiter read the flag while it is still false.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        *pGone = true;
    }
};

DWORD WINAPI KernelMakesSlowState(LPVOID pParam)
{
    // Built when the thread first gets here and destroyed after the function has returned, as the
    // thread exits.
    thread_local KernelSlowThreadState state;
    state.pGone = static_cast<std::atomic<bool>*>(pParam);
    return 3;
}

} // namespace

// A waiter on a thread's handle may free what the thread used, or end the
// process: the handle signals only after the thread's own state is gone.
TEST(Kernel, ThreadHandleSignalsAfterThePerThreadStateIsGone)
{
    std::atomic<bool> gone{false};
    HANDLE h = CreateThread(nullptr, 0, KernelMakesSlowState, &gone, 0, nullptr);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(WaitForSingleObject(h, 10000), WAIT_OBJECT_0);
    EXPECT_TRUE(gone.load());
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(h, &code));
    EXPECT_EQ(code, 3u);
    CloseHandle(h);
}
