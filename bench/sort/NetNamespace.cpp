/*
 * Creates, enters, leaves and deletes a named network namespace by running the ip tool and calling
 * setns. m_name is set while a namespace exists, and m_originalFd holds the namespace that Enter
 * came from until Leave goes back to it. Because setns moves the calling thread alone, Leave and
 * Destroy belong on the thread that called Enter.
 */
#include "NetNamespace.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

int RunProgram(const std::vector<std::string>& argv)
{
    pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        // execvp returns only when it fails. The parent then sees status 127, and _exit keeps the
        // child from running the exit handlers and flushing the stream buffers it copied.
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string CNetNamespace::WhyUnavailable()
{
    if (geteuid() != 0)
        return "needs root to create a network namespace";
    if (access("/usr/sbin/ip", X_OK) != 0 && access("/sbin/ip", X_OK) != 0 && access("/usr/bin/ip", X_OK) != 0)
        return "the ip tool (iproute2) is not installed";
    return {};
}

CNetNamespace::~CNetNamespace()
{
    Destroy();
}

bool CNetNamespace::Create(std::string& error)
{
    error = WhyUnavailable();
    if (!error.empty())
        return false;
    static std::atomic<int> serial{0};
    m_name = "lumbr-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
    if (RunProgram({"ip", "netns", "add", m_name}) != 0) {
        error = "ip netns add " + m_name + " failed";
        m_name.clear();
        return false;
    }
    if (RunProgram({"ip", "-n", m_name, "link", "set", "lo", "up"}) != 0) {
        error = "bringing up loopback in " + m_name + " failed";
        Destroy();
        return false;
    }
    return true;
}

bool CNetNamespace::Enter()
{
    if (m_name.empty())
        return false;
    // Opened on the first Enter only, so that entering twice still leads back to the starting
    // namespace.
    if (m_originalFd < 0)
        m_originalFd = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    int fd = open(GetPath().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = setns(fd, CLONE_NEWNET) == 0;
    close(fd);
    return ok;
}

void CNetNamespace::Leave()
{
    if (m_originalFd >= 0) {
        setns(m_originalFd, CLONE_NEWNET);
        close(m_originalFd);
        m_originalFd = -1;
    }
}

void CNetNamespace::Destroy()
{
    // The thread goes back first: the kernel keeps a namespace alive while a thread is in it, even
    // after its name is gone.
    Leave();
    if (!m_name.empty()) {
        RunProgram({"ip", "netns", "del", m_name});
        m_name.clear();
    }
}
