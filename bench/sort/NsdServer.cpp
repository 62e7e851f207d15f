/*
 * Runs an NSD process for test zones inside a network namespace and measures what it uses. Start
 * writes the configuration and zone files to a new folder under /tmp, forks the server into its
 * own process group and queries it until each address has answered. The measuring, pausing and
 * stopping methods all work from m_pid, which is also the group's id and is -1 while no server
 * runs. Stop wakes a frozen server, ends the group and removes the folder, and may be called more
 * than once.
 */
#include "NsdServer.h"

#include "NetNamespace.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sched.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const char* NsdPath()
{
    return access("/usr/sbin/nsd", X_OK) == 0 ? "/usr/sbin/nsd" : "nsd";
}

// One SOA query for the origin, from inside the namespace; true when any
// answer with the query's id comes back.
bool Answers(const std::string& nsPath, const std::string& address, const std::string& origin)
{
    bool ok = false;
    // setns moves the calling thread alone, so a short-lived thread makes the query and the caller
    // stays in its own namespace.
    std::thread probe([&] {
        int nsFd = open(nsPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (nsFd < 0)
            return;
        int rc = setns(nsFd, CLONE_NEWNET);
        close(nsFd);
        if (rc != 0)
            return;
        int s = socket(AF_INET, SOCK_DGRAM, 0);
        if (s < 0)
            return;
        // The DNS header: id 0x4C42, no flags set, one question and no other records. The same two
        // id bytes are looked for in the reply.
        std::vector<std::uint8_t> q = {0x4C, 0x42, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
        std::size_t start = 0;
        // Writes the name as length-prefixed labels: "com." becomes 3, 'c', 'o', 'm', and start
        // moves to 4, which ends the loop. The root "." has an empty label, which is left out.
        while (start < origin.size()) {
            std::size_t dot = origin.find('.', start);
            if (dot == std::string::npos)
                dot = origin.size();
            if (dot > start) {
                q.push_back(static_cast<std::uint8_t>(dot - start));
                q.insert(q.end(), origin.begin() + static_cast<long>(start), origin.begin() + static_cast<long>(dot));
            }
            start = dot + 1;
        }
        // The zero byte that ends the name, then type 6 (SOA) and class 1 (IN), two bytes each.
        q.insert(q.end(), {0, 0, 6, 0, 1});
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(53);
        inet_pton(AF_INET, address.c_str(), &to.sin_addr);
        sendto(s, q.data(), q.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        pollfd p{s, POLLIN, 0};
        std::uint8_t buffer[512];
        // Waits at most 200 ms, so that a server that is not up yet costs one short try. The
        // length is checked before the two id bytes are read.
        if (poll(&p, 1, 200) == 1 && recv(s, buffer, sizeof buffer, 0) >= 2 && buffer[0] == 0x4C && buffer[1] == 0x42)
            ok = true;
        close(s);
    });
    probe.join();
    return ok;
}

} // namespace

bool CNsdServer::IsInstalled()
{
    return access("/usr/sbin/nsd", X_OK) == 0;
}

CNsdServer::~CNsdServer()
{
    Stop();
}

bool CNsdServer::Start(const CNetNamespace& ns, const std::vector<NSD_ZONE>& zones,
                       const std::vector<std::string>& addresses, std::string& error,
                       const NSD_RATE_LIMIT& rateLimit)
{
    if (!IsInstalled()) {
        error = "nsd is not installed";
        return false;
    }
    char tmpl[] = "/tmp/lumbr-nsd-XXXXXX";
    if (!mkdtemp(tmpl)) {
        error = "no temporary folder";
        return false;
    }
    m_dir = tmpl;
    std::ofstream conf(m_dir + "/nsd.conf");
    conf << "server:\n";
    for (const std::string& a : addresses)
        conf << "  ip-address: " << a << "\n";
    conf << "  port: 53\n  username: \"\"\n  chroot: \"\"\n  database: \"\"\n  server-count: 1\n"
         << "  zonesdir: \"" << m_dir << "\"\n"
         << "  zonelistfile: \"" << m_dir << "/zone.list\"\n"
         << "  xfrdfile: \"" << m_dir << "/xfrd.state\"\n"
         << "  xfrdir: \"" << m_dir << "\"\n"
         << "  pidfile: \"" << m_dir << "/nsd.pid\"\n"
         << "  logfile: \"" << m_dir << "/nsd.log\"\n"
         << "  verbosity: 0\n"
         << "  rrl-size: 1000000\n"
         << "  rrl-ratelimit: " << rateLimit.ratelimit << "\n"
         << "  rrl-slip: " << rateLimit.slip << "\n"
         << "  rrl-ipv4-prefix-length: 24\n  rrl-ipv6-prefix-length: 64\n"
         << "  rrl-whitelist-ratelimit: " << rateLimit.whitelistRatelimit << "\n"
         << "remote-control:\n  control-enable: no\n";
    int n = 0;
    for (const NSD_ZONE& zone : zones) {
        std::string file = "zone" + std::to_string(n++) + ".zone";
        std::ofstream(m_dir + "/" + file) << "$ORIGIN " << zone.origin << "\n$TTL 300\n"
                                          << "@ IN SOA ns.lab.test. admin.lab.test. 1 3600 600 86400 300\n"
                                          << "@ IN NS ns.lab.test.\n"
                                          << zone.text;
        conf << "zone:\n  name: \"" << zone.origin << "\"\n  zonefile: \"" << file << "\"\n";
    }
    // Closing flushes the configuration, which has to be on disk before the child starts nsd. The
    // zone files were closed at the end of their own statements.
    conf.close();

    const std::string confPath = m_dir + "/nsd.conf";
    const std::string nsName = ns.GetName();
    m_pid = fork();
    if (m_pid < 0) {
        error = "fork failed";
        return false;
    }
    if (m_pid == 0) {
        // Its own process group, so that the server's children end with it.
        setpgid(0, 0);
        // A real server runs on another machine: SORT_BENCH_SERVER_CPUS
        // ("5" or "4,5") keeps it off the cores the client is measured on.
        if (const char* cpus = std::getenv("SORT_BENCH_SERVER_CPUS")) {
            cpu_set_t set;
            CPU_ZERO(&set);
            // For "4,5", strtol reads 4 and stops at the comma, p steps over it, and the next turn
            // reads 5. Text that is not a number ends the loop, and the processors read so far
            // still count.
            for (const char* p = cpus; *p;) {
                char* end = nullptr;
                const long cpu = std::strtol(p, &end, 10);
                if (end == p)
                    break;
                if (cpu >= 0 && cpu < CPU_SETSIZE)
                    CPU_SET(static_cast<int>(cpu), &set);
                p = *end == ',' ? end + 1 : end;
            }
            // With no usable processor in the list the affinity stays as inherited, since an empty
            // set would be refused.
            if (CPU_COUNT(&set) > 0)
                sched_setaffinity(0, sizeof set, &set);
        }
        int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        // With -d nsd stays in the foreground instead of detaching, so m_pid remains the process
        // to wait for and to signal.
        execlp("ip", "ip", "netns", "exec", nsName.c_str(), NsdPath(), "-d", "-c", confPath.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // Set in the parent as well as in the child, so that the group exists for kill(-m_pid)
    // whichever of the two runs first.
    setpgid(m_pid, m_pid);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        // Without zones this starts false, and the && below then never reaches zones.front() on an
        // empty vector.
        bool all = !zones.empty();
        for (const std::string& a : addresses)
            all = all && Answers(ns.GetPath(), a, zones.front().origin);
        if (all)
            return true;
        int status = 0;
        // The server ended by itself and has now been reaped. Setting m_pid to -1 keeps a later
        // Stop from signalling a process id that may belong to another process; the folder stays
        // until that Stop.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            std::ifstream log(m_dir + "/nsd.log");
            std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
            error = "nsd ended at start: " + text;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    error = "nsd did not answer within 20 seconds";
    Stop();
    return false;
}

namespace {

// The /proc entries of the processes in the group, the server's.
template <typename Visit>
void ForEachInGroup(pid_t group, Visit visit)
{
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/proc", ec)) {
        std::ifstream stat(e.path() / "stat");
        std::string text;
        if (!std::getline(stat, text))
            continue;
        // After the command's closing parenthesis: state, ppid, pgrp.
        const std::size_t close = text.rfind(')');
        if (close == std::string::npos)
            continue;
        // Counting from the last parenthesis copes with a command name that contains one: "12 (a)
        // b) S 1 10" gives state S, parent 1 and group 10. The offset of 2 skips the parenthesis
        // and the space.
        std::istringstream fields(text.substr(close + 2));
        std::string state;
        long ppid = 0, pgrp = 0;
        if (fields >> state >> ppid >> pgrp && pgrp == group)
            visit(e.path());
    }
}

} // namespace

double CNsdServer::GetCpuSeconds() const
{
    // Each of the server's processes is one thread, whose schedstat counts
    // its run time in ns.
    double seconds = 0;
    if (m_pid > 0)
        ForEachInGroup(m_pid, [&](const std::filesystem::path& dir) {
            std::ifstream sched(dir / "schedstat");
            double ns = 0;
            // A process that ended after the directory was listed gives no number and adds
            // nothing.
            if (sched >> ns)
                seconds += ns / 1e9;
        });
    return seconds;
}

long CNsdServer::GetSleeps() const
{
    long sleeps = 0;
    if (m_pid > 0)
        ForEachInGroup(m_pid, [&](const std::filesystem::path& dir) {
            std::ifstream status(dir / "status");
            std::string line;
            // The match has to be at the start of the line, which keeps nonvoluntary_ctxt_switches
            // out. The label is 24 characters long, so atol starts right behind it.
            while (std::getline(status, line))
                if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                    sleeps += std::atol(line.c_str() + 24);
        });
    return sleeps;
}

void CNsdServer::Pause()
{
    if (m_pid > 0 && !m_bPaused) {
        // A negative id signals the whole process group, so the server's children freeze too.
        kill(-m_pid, SIGSTOP);
        m_bPaused = true;
    }
}

void CNsdServer::Resume()
{
    if (m_pid > 0 && m_bPaused) {
        kill(-m_pid, SIGCONT);
        m_bPaused = false;
    }
}

void CNsdServer::Stop()
{
    // A stopped process does not act on SIGTERM until it is continued, so a paused server is woken
    // first.
    Resume();
    if (m_pid > 0) {
        kill(-m_pid, SIGTERM);
        int status = 0;
        bool ended = false;
        // Allows about two seconds, 100 tries 20 ms apart, for an orderly end before SIGKILL. The
        // waitpid calls also reap the child, so no zombie stays behind.
        for (int i = 0; i < 100 && !ended; ++i) {
            ended = waitpid(m_pid, &status, WNOHANG) == m_pid;
            if (!ended)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!ended) {
            kill(-m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
        }
        m_pid = -1;
    }
    if (!m_dir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
        m_dir.clear();
    }
}
