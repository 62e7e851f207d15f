/*
 * Turns termination signals into window messages in two steps: the handler writes the signal
 * number as one byte into a pipe, and a reader thread takes it out and posts the message. The
 * pipe, the saved handlers and the thread are globals that the start function fills and the stop
 * function winds down; a joinable reader marks the whole as running. The target window is atomic
 * because the reader loads it afresh for each request. Open message boxes are asked separately, by
 * a registered message sent to the calling thread's windows.
 */
#include "CloseSignals.h"

#include "WinUser.h"
#include "Kernel.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kCloseSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr char kStopByte = 0; // from PlatformStopCloseSignals, not a signal

int g_closePipe[2] = {-1, -1};
std::atomic<int> g_closeSignalCount{0};
std::atomic<HWND> g_closeTarget{nullptr};
DWORD g_closeThreadId = 0;
std::thread g_closeReader;
struct sigaction g_previousActions[3];

// The old count decides: the first signal reads 0 and goes on to the pipe, the next reads 1 and
// exits, with 130 for SIGINT (128 + 2).
void OnCloseSignal(int sig)
{
    // Only async-signal-safe calls here.
    if (g_closeSignalCount.fetch_add(1) >= 1)
        _exit(128 + sig);
    const char byte = static_cast<char>(sig);
    const ssize_t n = write(g_closePipe[1], &byte, 1);
    (void)n;
}

void ReadCloseRequests()
{
    for (;;) {
        char byte = 0;
        const ssize_t n = read(g_closePipe[0], &byte, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || byte == kStopByte)
            return;
        // A target that is already destroyed counts as none, so the request still arrives, as
        // WM_QUIT.
        if (HWND h = g_closeTarget.load(); h != nullptr && ::IsWindow(h))
            ::PostMessageW(h, WM_CLOSE, 0, 0);
        else
            ::PostThreadMessageW(g_closeThreadId, WM_QUIT, 0, 0);
    }
}

} // namespace

bool PlatformStartCloseSignals()
{
    if (g_closeReader.joinable())
        return true;
    if (pipe2(g_closePipe, O_CLOEXEC) != 0)
        return false;
    g_closeSignalCount = 0;
    g_closeThreadId = ::GetCurrentThreadId();
    try {
        g_closeReader = std::thread(ReadCloseRequests);
    } catch (...) {
        close(g_closePipe[0]);
        close(g_closePipe[1]);
        g_closePipe[0] = g_closePipe[1] = -1;
        return false;
    }
    struct sigaction sa {};
    sa.sa_handler = OnCloseSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i)
        sigaction(kCloseSignals[i], &sa, &g_previousActions[i]);
    return true;
}

void PlatformSetCloseSignalTarget(HWND hWnd)
{
    g_closeTarget = hWnd;
}

UINT PlatformCloseRequestMessage()
{
    static const UINT message = ::RegisterWindowMessageW(L"PlatformCloseRequest");
    return message;
}

std::vector<HWND> PlatformAnswerOpenBoxes()
{
    std::vector<HWND> windows;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND h, LPARAM l) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    // Every box at once, disabled ones too: a box under a box ends as soon
    // as the inner loop has returned, so nested loops unwind in one go.
    std::vector<HWND> answered;
    // Answering one box can destroy another window in the list, hence the check on each handle.
    for (HWND h : windows)
        if (::IsWindow(h) && ::SendMessageW(h, PlatformCloseRequestMessage(), 0, 0) != 0)
            answered.push_back(h);
    return answered;
}

void PlatformStopCloseSignals()
{
    if (!g_closeReader.joinable())
        return;
    // The saved handlers go back first, so that no new signal writes to a pipe about to close.
    for (int i = 0; i < 3; ++i)
        sigaction(kCloseSignals[i], &g_previousActions[i], nullptr);
    const ssize_t n = write(g_closePipe[1], &kStopByte, 1);
    (void)n;
    g_closeReader.join();
    close(g_closePipe[0]);
    close(g_closePipe[1]);
    g_closePipe[0] = g_closePipe[1] = -1;
    g_closeTarget = nullptr;
}
