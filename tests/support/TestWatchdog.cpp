// Turns a hung test into a report. When one test runs longer than
// LUMBR_TEST_WATCHDOG seconds (default 300; 0 turns it off), this prints the
// test's name and, when gdb is installed, every thread's stack, then aborts.
// Without it ctest kills the process at its own limit and the output ends
// mid-test, with nothing to say what the threads were waiting for.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace test_watchdog {

class CWatchdog : public testing::EmptyTestEventListener {
public:
    explicit CWatchdog(std::chrono::seconds limit) : m_limit(limit) {}

    void OnTestProgramStart(const testing::UnitTest&) override { m_thread = std::thread([this] { Watch(); }); }
    void OnTestProgramEnd(const testing::UnitTest&) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    void OnTestStart(const testing::TestInfo& info) override
    {
        Set(std::string(info.test_suite_name()) + "." + info.name());
    }
    void OnTestEnd(const testing::TestInfo&) override { Set(std::string()); }

private:
    void Set(std::string name)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_current = std::move(name);
            ++m_serial;
        }
        m_changed.notify_all();
    }

    void Watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_quit) {
            const unsigned long long serial = m_serial;
            const bool changed = m_changed.wait_for(lock, m_limit, [&] { return m_quit || m_serial != serial; });
            if (changed || m_current.empty())
                continue;
            std::fprintf(stderr, "\n[ WATCHDOG ] %s has run for over %lld s; the threads' stacks follow.\n",
                         m_current.c_str(), static_cast<long long>(m_limit.count()));
            std::fflush(stderr);
            DumpStacks();
            std::abort();
        }
    }

    // gdb attaches to this process; under Yama's ptrace scope a process must
    // name who may attach to it.
    static void DumpStacks()
    {
        ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
        const std::string pid = std::to_string(::getpid());
        const char* argv[] = {"gdb", "-batch", "-nx", "-p", pid.c_str(), "-ex", "thread apply all bt 40", nullptr};
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
        pid_t child = 0;
        if (::posix_spawnp(&child, "gdb", &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
            std::fprintf(stderr, "[ WATCHDOG ] gdb is not installed: no stacks.\n");
            ::posix_spawn_file_actions_destroy(&actions);
            return;
        }
        ::posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        ::waitpid(child, &status, 0);
    }

    const std::chrono::seconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_current;
    unsigned long long m_serial = 0;
    bool m_quit = false;
    std::thread m_thread;
};

const bool g_installed = [] {
    const char* text = std::getenv("LUMBR_TEST_WATCHDOG");
    const long seconds = text != nullptr ? std::strtol(text, nullptr, 10) : 300;
    if (seconds > 0)
        testing::UnitTest::GetInstance()->listeners().Append(new CWatchdog(std::chrono::seconds(seconds)));
    return true;
}();

} // namespace test_watchdog
