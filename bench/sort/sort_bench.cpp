// Sorts 50,000 addresses over 5,000 domains against a local NSD, beside
// dnsperf resolving the same domains against the same server, in three labs:
// rate limiting off, NSD's default rate limiting on, and a server that goes
// away halfway through. A benchmark, not a test: it prints, and asserts
// nothing. Arguments: domains (5000), addresses per domain (10), "first" to
// run the first lab only, "compare [rounds]" to run the engine alternately
// with the reference resolver (MxReference.h); SORT_BENCH_TIMELINE=1 prints the session's
// progress every 50 ms.
#include "BenchQuantile.h"
#include "DnsTransport.h"
#include "EmailExtractor.h"
#include "EngineGlobals.h"
#include "LookupEngine.h"
#include "MessageBox.h"
#include "MxReference.h"
#include "ProviderGroups.h"
#include "SortLab.h"
#include "VerifyEmail.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using bench::Quantile;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// The microsecond part may be negative and still adds up: from 1 s 900000 us to 3 s 100000 us is 2
// - 0.8 = 1.2 s.
double Between(const timeval& a, const timeval& b)
{
    return static_cast<double>(b.tv_sec - a.tv_sec) + static_cast<double>(b.tv_usec - a.tv_usec) / 1e6;
}

// Runs a program (no shell) and returns what it wrote to its standard output.
std::string Capture(const std::vector<std::string>& argv)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    pid_t pid = fork();
    if (pid == 0) {
        // Error output goes into the same pipe, so a caller can show why a program failed.
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    // The parent's copy of the write end has to go, or read would never see the end of the output.
    // After a failed fork this also makes the read end at once, and the result is empty.
    close(pipeFds[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    // The child is waited for after the pipe has been drained. Waiting first could hang, with the
    // child blocked on a full pipe.
    int status = 0;
    if (pid > 0)
        waitpid(pid, &status, 0);
    return out;
}

// Returns the rest of the line behind the first occurrence of the label, without leading blanks:
// "Run time (s):   1.25" with the label "Run time (s):" gives "1.25". A missing label gives "?",
// so a changed output format shows in the report instead of stopping it.
std::string FieldAfter(const std::string& text, const std::string& label)
{
    std::size_t at = text.find(label);
    if (at == std::string::npos)
        return "?";
    at += label.size();
    std::size_t end = text.find('\n', at);
    std::string value = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // On a line with nothing but blanks find_first_not_of gives npos, and erase then empties the
    // value.
    value.erase(0, value.find_first_not_of(" \t"));
    return value;
}

// dnsperf with 40 queries in flight over the lab's domains, inside the lab.
void RunDnsperf(const CSortLab& lab, const std::vector<LAB_DOMAIN>& domains)
{
    char path[] = "/tmp/lumbr-dnsperf-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0)
        return;
    close(fd);
    {
        // The inner block closes the list, and so flushes it, before dnsperf opens it by name.
        std::ofstream list(path);
        for (const LAB_DOMAIN& d : domains)
            list << d.domain << " MX\n";
    }
    std::string out = Capture({"ip", "netns", "exec", lab.GetNamespaceName(), "dnsperf", "-s", "127.0.0.1", "-d", path,
                               "-q", "40", "-n", "1"});
    unlink(path);
    // A missing program, a refused option or a failed start all lack this line. What was captured
    // then explains the failure, cut to 200 characters.
    if (out.find("Run time") == std::string::npos) {
        std::printf("  dnsperf: did not run (%s)\n", out.substr(0, 200).c_str());
        return;
    }
    std::printf("  dnsperf -q 40: run time %s s, completed %s, lost %s\n", FieldAfter(out, "Run time (s):").c_str(),
                FieldAfter(out, "Queries completed:").c_str(), FieldAfter(out, "Queries lost:").c_str());
}

// Sorts its own copy, so that two host lists compare equal whatever their order: {"b", "a"} and
// {"a", "b"} both give "a|b".
std::string Joined(std::vector<std::string> hosts)
{
    std::sort(hosts.begin(), hosts.end());
    std::string text;
    for (const std::string& h : hosts)
        text += (text.empty() ? "" : "|") + h;
    return text;
}

// Rows whose group or host list differ from the zone.
int WrongRows(const std::vector<LAB_DOMAIN>& domains)
{
    // The map points into domains, which has to stay unchanged while the rows are checked.
    std::map<std::string, const LAB_DOMAIN*> byDomain;
    for (const LAB_DOMAIN& d : domains)
        byDomain[d.domain] = &d;
    int wrong = 0;
    for (const STRUCT_RESULT_ROW& row : SnapshotResultRows()) {
        const LAB_DOMAIN* d = byDomain.at(row.email.substr(row.email.find('@') + 1));
        std::vector<std::string> got;
        std::size_t start = 0;
        // Splits at the bars: "a|b" gives "a" with start moving to 2, then "b" with start moving
        // to 4, past the size of 3. An empty field still gives one empty entry, because the test
        // is <= and not <.
        while (start <= row.mx.size()) {
            std::size_t bar = row.mx.find('|', start);
            if (bar == std::string::npos)
                bar = row.mx.size();
            got.push_back(row.mx.substr(start, bar - start));
            start = bar + 1;
        }
        // A domain that does not resolve has no hosts to compare, so its rows are held against the
        // engine's own text for that case.
        const std::string expected = d->resolvable ? Joined(d->hosts) : std::string(g_NoSmtpServerText);
        const bool bad = row.mxname != d->group || Joined(got) != expected;
        // Prints the first three mismatches in full and just counts the others, so one broken zone
        // does not flood the output.
        if (bad && wrong < 3)
            std::printf("  wrong: %s %s [%s], want %s [%s]\n", row.email.c_str(), row.mxname.c_str(), row.mx.c_str(),
                        d->group.c_str(), expected.c_str());
        wrong += bad ? 1 : 0;
    }
    return wrong;
}

// The 28 groups' counts after a session, "name count" in table order.
std::string GroupCounts()
{
    // CompareLab compares this text with that of ExpectedGroupCounts as a whole, so the two must
    // keep the same order, separators and treatment of zero counts.
    std::string text;
    for (const STRUCT_PROVIDER& group : SnapshotProviderGroups(false))
        text += (text.empty() ? "" : ", ") + group.name + " " + std::to_string(group.count);
    return text;
}

// The same as the zone says they must be.
std::string ExpectedGroupCounts(const std::vector<LAB_DOMAIN>& domains, int perDomain)
{
    // Adds up addresses, not domains: three resolvable domains of one group with 10 addresses each
    // give that group 30. Domains that do not resolve go to Others.
    std::map<std::string, int> byName;
    for (const LAB_DOMAIN& d : domains)
        byName[d.resolvable ? d.group : std::string("Others")] += perDomain;
    std::string text;
    // Walks the engine's table and not the map, so groups without a domain in the lab appear with
    // 0, as they do in GroupCounts.
    for (const STRUCT_PROVIDER& group : SnapshotProviderGroups(false))
        text += (text.empty() ? "" : ", ") + group.name + " " +
                std::to_string(byName.count(group.name) ? byName.at(group.name) : 0);
    return text;
}

// Empties what an earlier session left behind and fills the pending list again, so that each run
// starts from the same state. It has to come before StartSession and, for a fair time, before the
// clock is read.
void FreshSession(const std::vector<LAB_DOMAIN>& domains, int perDomain)
{
    g_DomainCache.RemoveAll();
    g_PendingAddresses.RemoveAll();
    g_FinishedGroupIndexes.RemoveAll();
    ClearSessionResults();
    // Plain addresses, one per line, so that the figure is the engine's.
    std::string list;
    for (const LAB_DOMAIN& d : domains)
        for (int i = 0; i < perDomain; ++i)
            list += "user" + std::to_string(i) + "@" + d.domain + "\n";
    // Fills g_PendingAddresses, which callers count directly afterwards.
    ExtractEmails(list);
}

bool SortingLab(const char* title, const NSD_RATE_LIMIT& rateLimit, const std::vector<LAB_DOMAIN>& domains,
                int perDomain)
{
    CSortLab lab;
    std::string error;
    if (!lab.Start(domains, error, rateLimit)) {
        std::fprintf(stderr, "sort_bench: %s\n", error.c_str());
        return false;
    }
    FreshSession(domains, perDomain);
    // Counted before the session starts, while the list is still whole.
    const std::size_t total = g_PendingAddresses.GetCount();
    // The transport's counters are not reset here, so their values now are subtracted from those
    // at the end.
    const std::uint64_t udp0 = g_DnsTransport.GetDatagramsSent();
    const std::uint64_t tcp0 = g_DnsTransport.GetTcpClient().GetQueriesSent();
    const std::uint64_t tc0 = g_DnsTransport.GetTruncatedReplies();

    rusage usage0{};
    getrusage(RUSAGE_SELF, &usage0);
    auto started = Clock::now();
    // Kept beside started because the last answer's time is a GetTickCount64 value in
    // milliseconds, which cannot be subtracted from a steady_clock time.
    const std::uint64_t startTick = GetTickCount64();
    // Atomic, because this thread clears it while the timeline thread reads it. Without
    // SORT_BENCH_TIMELINE it is false from the start, and the thread ends at once.
    std::atomic<bool> sampling{getenv("SORT_BENCH_TIMELINE") != nullptr};
    std::thread timeline([&] {
        while (sampling) {
            int waiting = 0, busy = 0;
            for (int w = 0; w < CLookupEngine::WORKER_COUNT; ++w) {
                waiting += g_LookupEngine.GetWorker(w).m_nState == 2;
                busy += !g_LookupEngine.GetWorker(w).m_strAddress.empty();
            }
            std::printf("    t=%.3f done %d sent %llu waiting %d busy %d pending %zu\n", Seconds(started, Clock::now()),
                        g_LookupEngine.GetDone(), static_cast<unsigned long long>(g_DnsTransport.GetDatagramsSent() - udp0),
                        waiting, busy, g_PendingQueries.GetCount());
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    // Gives up after ten minutes. The figures are printed in that case too, with "NO" for
    // finished.
    bool finished = CSortLab::RunSession(600000);
    // Has to come before the join, which would otherwise wait for a loop that never ends.
    sampling = false;
    timeline.join();
    double seconds = Seconds(started, Clock::now());
    rusage usage1{};
    getrusage(RUSAGE_SELF, &usage1);
    const double lookups = static_cast<double>(g_DnsTransport.GetLastAnswerTick() - startTick) / 1000.0;
    const double udp = static_cast<double>(g_DnsTransport.GetDatagramsSent() - udp0);
    const double tcp = static_cast<double>(g_DnsTransport.GetTcpClient().GetQueriesSent() - tcp0);

    std::printf("%s: %zu addresses over %zu domains\n", title, total, domains.size());
    // WrongRows runs while the arguments are evaluated, so its "wrong:" lines appear above this
    // one.
    std::printf("  finished: %s, ok %d, failed %d, rows not matching the zone: %d\n", finished ? "yes" : "NO",
                g_LookupEngine.GetOk(), g_LookupEngine.GetFailed(), WrongRows(domains));
    std::printf("  wall time: %.3f s (%.0f addresses/s), last answer after %.3f s\n", seconds,
                seconds > 0 ? static_cast<double>(total) / seconds : 0.0, lookups);
    std::printf("  engine CPU: user %.3f s, system %.3f s, %ld page faults\n", Between(usage0.ru_utime, usage1.ru_utime),
                Between(usage0.ru_stime, usage1.ru_stime), usage1.ru_minflt - usage0.ru_minflt);
    // Retries and TCP queries raise the figure: 5100 over UDP and 50 over TCP for 5000 domains
    // give 1.030.
    std::printf("  queries per domain: %.3f (UDP %.0f, TCP %.0f; TC replies %llu)\n",
                (udp + tcp) / static_cast<double>(domains.size()), udp, tcp,
                static_cast<unsigned long long>(g_DnsTransport.GetTruncatedReplies() - tc0));
    // Runs while the lab is still up, since dnsperf needs both its server and its namespace.
    RunDnsperf(lab, domains);
    lab.Stop();
    return finished;
}

// CPU seconds of each of the process's threads, by thread name.
std::map<std::string, double> ThreadTimes()
{
    // Threads with the same name are added together, so a pool shows as one entry. A thread that
    // has ended is no longer listed, and its time is missing from later calls.
    std::map<std::string, double> times;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream stat(e.path() / "schedstat");
        std::ifstream comm(e.path() / "comm");
        double ns = 0;
        std::string name;
        // Both reads have to succeed, which skips a thread that went away after the directory was
        // listed.
        if (stat >> ns && std::getline(comm, name))
            times[name] += ns / 1e9;
    }
    return times;
}

// Where the CPU went between two ThreadTimes, by thread.
void PrintThreadTimes(const std::map<std::string, double>& before, const std::map<std::string, double>& after)
{
    std::printf("    CPU by thread:");
    for (const auto& [name, seconds] : after) {
        // A name that was not there before starts from zero, so a thread created in between shows
        // its whole time.
        const double earlier = before.count(name) ? before.at(name) : 0.0;
        // Differences under half a millisecond are left out to keep the line short.
        if (seconds - earlier >= 0.0005)
            std::printf(" %s %.1f ms", name.c_str(), (seconds - earlier) * 1000);
    }
    std::printf("\n");
}

// User and system time of the whole process, threads that have already ended included, so it can
// be more than the sum of ThreadTimes.
double ProcessCpu()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The engine's session and the reference resolver over the same domains,
// alternately, in one lab: wall and process CPU of each round. The engine's
// figures run from StartSession to its completion message; the list is read
// before. Prints one line a round and a summary, and last a line for
// app_bench: "compare: engine wall med p95 cpu med p95 reference wall med
// p95 cpu med p95".
bool CompareLab(const std::vector<LAB_DOMAIN>& domains, int perDomain, int rounds)
{
    // One lab serves all the rounds, so the server's start and the engine's start stay out of the
    // figures.
    CSortLab lab;
    std::string error;
    if (!lab.Start(domains, error)) {
        std::fprintf(stderr, "sort_bench: %s\n", error.c_str());
        return false;
    }
    std::vector<std::string> names;
    for (const LAB_DOMAIN& d : domains)
        names.push_back(d.domain);
    std::vector<double> engineWall, engineCpu, refWall, refCpu, engineSleeps, refSleeps;
    bool ok = true;
    // Worked out after lab.Start, which builds the provider table if it is empty; the group names
    // and their order come from that table.
    const std::string expectedCounts = ExpectedGroupCounts(domains, perDomain);
    int countsMatched = 0;
    for (int r = 0; r < rounds && ok; ++r) {
        // Alternating which goes first, so neither always meets a warm server.
        for (int side = 0; side < 2; ++side) {
            // True for the engine's turn. In round 0 side 0 gives true == true, so the engine goes
            // first; in round 1 side 0 gives true == false, so the reference does, and the engine
            // follows on side 1.
            if ((side == 0) == (r % 2 == 0)) {
                FreshSession(domains, perDomain);
                const double cpu0 = ProcessCpu();
                const double server0 = lab.GetServer().GetCpuSeconds();
                const long sleeps0 = lab.GetServer().GetSleeps();
                const std::map<std::string, double> threads0 = ThreadTimes();
                const std::uint64_t tick0 = GetTickCount64();
                // Read last of the starting values, so that the walks through /proc above stay out
                // of the wall time.
                const auto t0 = Clock::now();
                const bool finished = CSortLab::RunSession(120000);
                // Taken directly after the session, before the slower readings that follow.
                const double wall = Seconds(t0, Clock::now());
                const double cpu = ProcessCpu() - cpu0;
                const std::map<std::string, double> threads1 = ThreadTimes();
                const double server = lab.GetServer().GetCpuSeconds() - server0;
                const long sleeps = lab.GetServer().GetSleeps() - sleeps0;
                const double lastAnswer = static_cast<double>(g_DnsTransport.GetLastAnswerTick() - tick0) / 1000.0;
                // An unfinished session has no complete set of rows to check, so -1 is printed in
                // place of a count.
                const int wrong = finished ? WrongRows(domains) : -1;
                std::printf("  round %d engine:    %.3f s wall, %.3f s CPU, server %.3f s CPU and %ld sleeps, last "
                            "answer after %.3f s, ok %d failed %d, wrong rows %d\n",
                            r + 1, wall, cpu, server, sleeps, lastAnswer, g_LookupEngine.GetOk(),
                            g_LookupEngine.GetFailed(), wrong);
                // Where the CPU went, by thread (the bench's own main thread
                // only waits).
                PrintThreadTimes(threads0, threads1);
                const std::string counts = GroupCounts();
                if (counts != expectedCounts)
                    std::printf("    group counts: %s\n    the zone's:   %s\n", counts.c_str(), expectedCounts.c_str());
                // Differing counts are printed and lower this total, but they do not end the
                // comparison; the row check has its own say in that.
                countsMatched += counts == expectedCounts ? 1 : 0;
                ok = finished && wrong == 0;
                engineWall.push_back(wall);
                engineCpu.push_back(cpu);
                engineSleeps.push_back(static_cast<double>(sleeps));
            } else {
                const double cpu0 = ProcessCpu();
                const double server0 = lab.GetServer().GetCpuSeconds();
                const long sleeps0 = lab.GetServer().GetSleeps();
                const std::map<std::string, double> threads0 = ThreadTimes();
                // Runs on the thread that lab.Start moved into the namespace, so it reaches the
                // same server addresses as the engine. Its wall time is the one it reports itself,
                // while CPU is measured here in the same way as for the engine.
                const MX_REFERENCE_RESULT ref = RunMxReference(names, LabResolverAddresses());
                const double cpu = ProcessCpu() - cpu0;
                const std::map<std::string, double> threads1 = ThreadTimes();
                const double server = lab.GetServer().GetCpuSeconds() - server0;
                const long sleeps = lab.GetServer().GetSleeps() - sleeps0;
                std::printf("  round %d reference: %.3f s wall, %.3f s CPU (thread %.3f s), server %.3f s CPU and %ld "
                            "sleeps, answered %d, no MX %d, failed %d, sent %d\n",
                            r + 1, ref.wallSeconds, cpu, ref.cpuSeconds, server, sleeps, ref.answered, ref.noMx,
                            ref.failed, ref.sent);
                // The engine's threads too: work of theirs that outlasts a
                // session would show here, charged to the reference.
                PrintThreadTimes(threads0, threads1);
                ok = ok && ref.answered + ref.noMx == static_cast<int>(names.size());
                refWall.push_back(ref.wallSeconds);
                refCpu.push_back(cpu);
                refSleeps.push_back(static_cast<double>(sleeps));
            }
            // Shows each result as it comes when the output goes to a pipe or file, where it would
            // otherwise stay in the buffer.
            std::fflush(stdout);
        }
    }
    // The samples are already in the vectors, so the lab can go before the summary, and it goes on
    // the failing path as well.
    lab.Stop();
    if (!ok || engineWall.empty() || refWall.empty())
        return false;
    auto line = [](const char* name, const std::vector<double>& v) {
        std::printf("  %-22s median %.3f s, p95 %.3f s\n", name, Quantile(v, 0.5), Quantile(v, 0.95));
    };
    std::printf("engine alone against the reference resolver, %zu addresses over %zu domains, %d rounds:\n",
                domains.size() * static_cast<std::size_t>(perDomain), domains.size(), rounds);
    std::printf("  group counts equal the zone's in %d of %zu engine rounds: %s\n", countsMatched, engineWall.size(),
                expectedCounts.c_str());
    line("engine wall", engineWall);
    line("reference wall", refWall);
    line("engine CPU", engineCpu);
    line("reference CPU", refCpu);
    // A server that waits for queries is a client that keeps it waiting.
    std::printf("  server sleeps per run   median %.0f beside the engine, %.0f beside the reference\n",
                Quantile(engineSleeps, 0.5), Quantile(refSleeps, 0.5));
    // Divides the two medians and does not pair up rounds: an engine median of 0.30 s against 0.25
    // s prints 1.20x. The targets are only printed; missing them does not change the result.
    std::printf("  engine / reference: wall %.2fx (target at most 1.0x), CPU %.2fx (target at most 2x)\n",
                Quantile(engineWall, 0.5) / Quantile(refWall, 0.5), Quantile(engineCpu, 0.5) / Quantile(refCpu, 0.5));
    // The order of the numbers is the one given above CompareLab for app_bench, so a change here
    // has to be made there too.
    std::printf("compare: engine %.4f %.4f %.4f %.4f reference %.4f %.4f %.4f %.4f\n", Quantile(engineWall, 0.5),
                Quantile(engineWall, 0.95), Quantile(engineCpu, 0.5), Quantile(engineCpu, 0.95), Quantile(refWall, 0.5),
                Quantile(refWall, 0.95), Quantile(refCpu, 0.5), Quantile(refCpu, 0.95));
    return true;
}

// Shared between the message box handler that DeadServerLab installs and the lab's own thread, so
// both hold g_boxLock when they touch the text.
std::mutex g_boxLock;
std::string g_boxText;
Clock::time_point g_boxTime;

// The server goes away once half the domains have been asked: stopped (its
// port closes) or frozen (it keeps the port and answers nothing). Addresses
// are taken in order of their local part, so half the lookups are over long
// before half the addresses.
void DeadServerLab(bool frozen, const std::vector<LAB_DOMAIN>& domains, int perDomain)
{
    CSortLab lab;
    std::string error;
    if (!lab.Start(domains, error)) {
        std::fprintf(stderr, "sort_bench: %s\n", error.c_str());
        return;
    }
    {
        // main runs this lab twice. Text left from the first run would be taken for the second
        // run's message.
        std::lock_guard<std::mutex> g(g_boxLock);
        g_boxText.clear();
    }
    // Stands in for a dialog: keeps the text for the report and answers IDOK at once, so no one
    // has to press a button.
    PlatformSetMessageBoxHandler([](HWND, LPCWSTR text, LPCWSTR, UINT) {
        std::lock_guard<std::mutex> g(g_boxLock);
        g_boxText.assign(text, text + wcslen(text));
        g_boxTime = Clock::now();
        return IDOK;
    });
    FreshSession(domains, perDomain);
    // Taken before StartSession, while all the addresses are still pending.
    const int total = static_cast<int>(g_PendingAddresses.GetCount());
    const std::uint64_t sent0 = g_DnsTransport.GetDatagramsSent();
    auto started = Clock::now();
    StartSession();
    // Counts datagrams as a measure of domains asked: with 5000 domains it waits for 2500. A
    // session that ends earlier ends the wait too, so the loop cannot hang.
    while (g_DnsTransport.GetDatagramsSent() - sent0 < domains.size() / 2 && g_LookupEngine.IsActive())
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    // Read before the server goes, so it shows how far the session had come by then.
    const int doneAtKill = g_LookupEngine.GetDone();
    auto killed = Clock::now();
    // Either way lab.Stop below still works: it wakes a frozen server before ending it, and finds
    // nothing left to do for a stopped one.
    if (frozen)
        lab.GetServer().Pause();
    else
        lab.GetServer().Stop();
    // Limits the wait for the engine to give up to 120 seconds, after which the figures are
    // printed as they stand.
    while (g_LookupEngine.IsActive() && Seconds(killed, Clock::now()) < 120)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    auto ended = Clock::now();
    for (int i = 0; i < 200; ++i) {
        std::lock_guard<std::mutex> g(g_boxLock);
        if (!g_boxText.empty())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The engine's ticks and steady_clock share no zero point, so both ages are taken now and
    // subtracted. With the last answer 5.0 s ago and the end 0.4 s ago, the session ended 4.6 s
    // after its last answer.
    const double sinceLastAnswer =
        static_cast<double>(GetTickCount64() - g_DnsTransport.GetLastAnswerTick()) / 1000.0 - Seconds(ended, Clock::now());
    std::lock_guard<std::mutex> g(g_boxLock);
    std::printf("dead-server lab (%s after %.3f s, half the domains asked, %d of %d addresses done):\n",
                frozen ? "frozen" : "stopped", Seconds(started, killed), doneAtKill, total);
    std::printf("  session stopped %.3f s after the server went, %.3f s after its last answer\n", Seconds(killed, ended),
                sinceLastAnswer);
    std::printf("  done %d, waiting for the next Start %zu, message: \"%s\"\n", g_LookupEngine.GetDone(),
                g_PendingAddresses.GetCount(), g_boxText.c_str());
    PlatformSetMessageBoxHandler({});
    lab.Stop();
}

} // namespace

// Checks that the lab can run, then runs either the comparison or the series of labs. The exit
// status is 1 when the lab is unavailable, a comparison fails, or a sorting lab does not start or
// finish in time.
int main(int argc, char** argv)
{
    const int domainCount = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int perDomain = argc > 2 ? std::atoi(argv[2]) : 10;
    std::string why = CSortLab::WhyUnavailable();
    if (!why.empty()) {
        std::fprintf(stderr, "sort_bench: %s\n", why.c_str());
        return 1;
    }
    std::vector<LAB_DOMAIN> domains = MakeLabDomains(domainCount);
    // For example "5000 10 compare 3" runs three rounds. Without a number there are 7, and
    // anything below 1, such as text that atoi reads as 0, becomes 1.
    if (argc > 3 && std::string(argv[3]) == "compare")
        return CompareLab(domains, perDomain, argc > 4 ? std::max(1, std::atoi(argv[4])) : 7) ? 0 : 1;
    bool ok = SortingLab("rate limiting off", NSD_RATE_LIMIT::Off(), domains, perDomain);
    if (argc > 3 && std::string(argv[3]) == "first")
        return ok ? 0 : 1;
    // The call stands to the left of &&, so the second lab runs even when the first one failed,
    // and ok still remembers that failure.
    ok = SortingLab("NSD default rate limiting on", NSD_RATE_LIMIT::Default(), domains, perDomain) && ok;
    // The dead-server labs return nothing and leave the exit status alone; their result is what
    // they print.
    DeadServerLab(false, domains, perDomain);
    DeadServerLab(true, domains, perDomain);
    return ok ? 0 : 1;
}
