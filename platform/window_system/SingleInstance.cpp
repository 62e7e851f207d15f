#include "SingleInstance.h"

#include "WinUser.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr char kActivateByte = 'A';

std::mutex g_lock;
int g_lockFd = -1;
int g_listenFd = -1;
int g_stopPipe[2] = {-1, -1};
// A program that ends through exit() without releasing (the X server went
// away) must not meet a joinable thread among the static destructors.
struct LISTENER_THREAD {
    std::thread thread;
    ~LISTENER_THREAD()
    {
        if (thread.joinable())
            thread.detach();
    }
};
LISTENER_THREAD g_listenerThread;
std::thread& g_listener = g_listenerThread.thread;
HWND g_target = nullptr;
bool g_bPending = false;

// Socket addresses are short (108 bytes), so the name is a hash.
std::uint64_t Fnv1a(const std::string& text)
{
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

socklen_t MakeAddress(const std::string& name, sockaddr_un& addr)
{
    std::memset(&addr, 0, sizeof(addr));
    addr.sun_family = AF_UNIX;
    // Abstract namespace: nothing on disk, gone with the process.
    std::memcpy(addr.sun_path + 1, name.data(), name.size());
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
}

void Deliver()
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_target != nullptr && ::IsWindow(g_target))
        ::PostMessageW(g_target, PlatformActivateRequestMessage(), 0, 0);
    else
        g_bPending = true;
}

void Listen(int listenFd, int stopFd)
{
    for (;;) {
        pollfd fds[2] = {{listenFd, POLLIN, 0}, {stopFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents != 0)
            return;
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // Only the same user may bring the window forward.
        ucred peer{};
        socklen_t len = sizeof(peer);
        char byte = 0;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) == 0 && peer.uid == ::geteuid()) {
            pollfd in{fd, POLLIN, 0};
            if (::poll(&in, 1, 1000) > 0 && ::read(fd, &byte, 1) == 1 && byte == kActivateByte) {
                Deliver();
                if (::write(fd, &byte, 1) != 1) { // the answer: heard
                }
            }
        }
        ::close(fd);
    }
}

bool StartListening(const std::string& name)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un addr;
    const socklen_t len = MakeAddress(name, addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd, 4) != 0 ||
        ::pipe2(g_stopPipe, O_CLOEXEC) != 0) {
        ::close(fd);
        return false;
    }
    g_listenFd = fd;
    try {
        g_listener = std::thread(Listen, g_listenFd, g_stopPipe[0]);
    } catch (...) {
        ::close(g_listenFd);
        g_listenFd = -1;
        return false;
    }
    return true;
}

// Asks the holder to come forward; true when it answered.
bool AskHolder(const std::string& name)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un addr;
    const socklen_t len = MakeAddress(name, addr);
    bool bHeard = false;
    // Abstract names belong to nobody: a holder run by another user could
    // answer for ours, so only our own user's answer counts.
    ucred peer{};
    socklen_t peerLen = sizeof(peer);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 &&
        ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &peerLen) == 0 && peer.uid == ::geteuid() &&
        ::write(fd, &kActivateByte, 1) == 1) {
        pollfd in{fd, POLLIN, 0};
        char byte = 0;
        bHeard = ::poll(&in, 1, 1000) > 0 && ::read(fd, &byte, 1) == 1;
    }
    ::close(fd);
    return bHeard;
}

} // namespace

std::string PlatformInstanceSocketName(const std::string& folder)
{
    char real[PATH_MAX];
    const std::string path = ::realpath(folder.c_str(), real) != nullptr ? real : folder;
    char name[64];
    std::snprintf(name, sizeof(name), "lumbr-%u-%016llx", static_cast<unsigned>(::geteuid()),
                  static_cast<unsigned long long>(Fnv1a(path)));
    return name;
}

InstanceClaim PlatformClaimInstance(const std::string& folder, int waitMs)
{
    const std::string path = folder + "/instance.lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC); // a read-only folder that has one
    if (fd < 0)
        return InstanceClaim::Unavailable;
    const std::string name = PlatformInstanceSocketName(folder);
    // A holder that is still starting (not listening yet) or already ending
    // (lock not yet released) is given a moment.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            g_lockFd = fd;
            // Without the socket the folder is still this process's; a later
            // start then says that it is running.
            StartListening(name);
            return InstanceClaim::Claimed;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(fd);
            return InstanceClaim::Unavailable;
        }
        if (AskHolder(name)) {
            ::close(fd);
            return InstanceClaim::Forwarded;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            return InstanceClaim::NotAnswering;
        }
        ::usleep(50000);
    }
}

void PlatformSetInstanceWindow(HWND hWnd)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_target = hWnd;
    if (hWnd != nullptr && g_bPending) {
        g_bPending = false;
        ::PostMessageW(hWnd, PlatformActivateRequestMessage(), 0, 0);
    }
}

UINT PlatformActivateRequestMessage()
{
    static const UINT message = ::RegisterWindowMessageW(L"PlatformActivateRequest");
    return message;
}

void PlatformReleaseInstance()
{
    if (g_listener.joinable()) {
        const char stop = 0;
        if (::write(g_stopPipe[1], &stop, 1) != 1) {
        }
        g_listener.join();
    }
    for (int* fd : {&g_listenFd, &g_stopPipe[0], &g_stopPipe[1], &g_lockFd}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    std::lock_guard<std::mutex> guard(g_lock);
    g_target = nullptr;
    g_bPending = false;
}
