// Extraction on a generated 100 MB list (CSV lines, "Name <addr>" forms,
// picture names that look like addresses, and plain noise), or with --dense
// on a list that is nearly only addresses, one per line: speed, CPU
// seconds against the single-thread scan (user and system, page faults),
// for a first call and for a second one on memory the process gave back,
// peak memory per input byte, ripgrep printing the matches of the same
// pattern from the same file, and the least any extraction must do beyond
// the scan: write its result (the distinct addresses, sorted, into the
// packed run the pending map keeps; also on memory given back).
//   extract_bench [megabytes] [--dense]
#include "BenchProcessMemory.h"
#include "EmailExtractor.h"
#include "EngineGlobals.h"
#include "PendingAddressMap.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

const char* const kSyllables[] = {"an", "bo", "ca", "de", "el", "fi", "go", "ha", "in", "jo", "ka", "li",
                                  "mo", "nu", "or", "pe", "qu", "ra", "si", "to", "ul", "va", "we", "xi"};
const char* const kTlds[] = {"com", "net", "org", "de", "co.uk", "ru", "info", "online", "cn", "fr"};
const char* const kNoise[] = {"lorem", "ipsum", "dolor", "sit", "amet", "2024-03-01", "+1 555 0100", "N/A",
                              "Street 12", "order #5521", "total: 17.50", "re: meeting", "ok"};

class CListGenerator {
public:
    explicit CListGenerator(unsigned seed) : m_rng(seed)
    {
        for (int i = 0; i < 5000; ++i)
            m_domains.push_back(Word(2, 4) + "." + kTlds[m_rng() % std::size(kTlds)]);
    }

    std::string Generate(std::size_t bytes)
    {
        std::string text;
        text.reserve(bytes + 256);
        while (text.size() < bytes) {
            switch (m_rng() % 4) {
            case 0: // CSV line
                text += "\"" + Name() + "\"," + Address() + "," + Noise() + "," + Noise() + "\n";
                break;
            case 1: // mail header form
                text += Name() + " <" + Address() + ">, " + Name() + " <" + Address() + ">\n";
                break;
            case 2: // picture name and prose
                text += "see " + Word(1, 3) + "@2x.png and " + Noise() + " " + Noise() + " " + Noise() + "\n";
                break;
            default: // prose with one address
                text += Noise() + " " + Noise() + " write to " + Address() + " " + Noise() + "\n";
                break;
            }
        }
        return text;
    }

    // The worst case for memory: the result is about as large as the list.
    std::string GenerateDense(std::size_t bytes)
    {
        std::string text;
        text.reserve(bytes + 256);
        while (text.size() < bytes)
            text += Address() + "\n";
        return text;
    }

private:
    std::string Word(int minSyllables, int maxSyllables)
    {
        std::string w;
        const int n = minSyllables + static_cast<int>(m_rng() % (maxSyllables - minSyllables + 1));
        for (int i = 0; i < n; ++i)
            w += kSyllables[m_rng() % std::size(kSyllables)];
        return w;
    }
    std::string Name()
    {
        std::string n = Word(2, 3) + " " + Word(2, 4);
        n[0] = static_cast<char>(n[0] - 'a' + 'A');
        return n;
    }
    std::string Address()
    {
        std::string local = Word(1, 3);
        if (m_rng() % 2)
            local += "." + Word(1, 3);
        if (m_rng() % 3 == 0)
            local += std::to_string(m_rng() % 1000);
        if (m_rng() % 5 == 0)
            local[0] = static_cast<char>(local[0] - 'a' + 'A');
        return local + "@" + m_domains[m_rng() % m_domains.size()];
    }
    std::string Noise() { return kNoise[m_rng() % std::size(kNoise)]; }

    std::mt19937 m_rng;
    std::vector<std::string> m_domains;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double CpuSeconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// ripgrep printing every match of the same pattern in the same file, output
// thrown away; wall and CPU seconds, or false when it cannot run.
bool RunRipgrep(const std::string& file, double& wall, double& cpu)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execlp("rg", "rg", "-o", "-a", "--no-filename", "--no-line-number", "--no-config",
                 CEmailExtractor::s_pattern, file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto t0 = std::chrono::steady_clock::now();
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid)
        return false;
    wall = Seconds(std::chrono::steady_clock::now() - t0);
    cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return WIFEXITED(status) && WEXITSTATUS(status) <= 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::size_t megabytes = 100;
    bool dense = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dense") == 0)
            dense = true;
        else
            megabytes = std::strtoul(argv[i], nullptr, 10);
    }
    CListGenerator generator(2024);
    const std::string text = dense ? generator.GenerateDense(megabytes << 20) : generator.Generate(megabytes << 20);
    const double mb = static_cast<double>(text.size()) / (1 << 20);
    char file[] = "/tmp/extract-bench-XXXXXX";
    const int fd = ::mkstemp(file);
    const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0)
        ::close(fd);
    ::malloc_trim(0);

    using Clock = std::chrono::steady_clock;
    // The scan alone on one thread.
    auto t0 = Clock::now();
    double c0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    std::size_t matches = 0;
    CEmailExtractor scanner(text);
    std::string_view m;
    while (scanner.NextMatch(m))
        ++matches;
    const double scan = Seconds(Clock::now() - t0);
    const double scanCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - c0;

    // The whole extraction into the pending map; memory beyond the text is
    // the peak over the resident size before the call (map included). Run
    // twice: the first call fills memory new to the process, which on some
    // virtual machines costs the host far more than the work done in it
    // (system time); the second gets back pages the process just gave
    // back, so it shows the extraction's own cost.
    rusage before{}, after{};
    auto seconds = [](const timeval& a, const timeval& b) {
        return static_cast<double>(b.tv_sec - a.tv_sec) + static_cast<double>(b.tv_usec - a.tv_usec) / 1e6;
    };
    std::printf("%s list: %.1f MB, %zu pattern matches\n", dense ? "dense" : "mixed", mb, matches);
    std::printf("scan only:  %.3f s, %.1f MB/s, CPU %.3f s\n", scan, mb / scan, scanCpu);
    double extract = 0;
    for (const char* pass : {"extraction", "again     "}) {
        g_PendingAddresses.RemoveAll();
        ::malloc_trim(0);
        const std::size_t base = BenchStatusBytes("VmRSS");
        BenchResetPeak();
        t0 = Clock::now();
        c0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        ::getrusage(RUSAGE_SELF, &before);
        ExtractEmails(text);
        const double wall = Seconds(Clock::now() - t0);
        const double cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - c0;
        ::getrusage(RUSAGE_SELF, &after);
        const std::size_t peak = BenchStatusBytes("VmHWM");
        const double perByte =
            peak > base ? static_cast<double>(peak - base) / static_cast<double>(text.size()) : 0.0;
        if (extract == 0)
            extract = wall;
        std::printf("%s: %.3f s, %.1f MB/s, CPU %.3f s (%.2fx the scan), peak %.2f bytes per input byte beyond "
                    "the text, %zu distinct addresses\n",
                    pass, wall, mb / wall, cpu, cpu / scanCpu, perByte, g_PendingAddresses.GetCount());
        const double user = seconds(before.ru_utime, after.ru_utime);
        std::printf("  of which user %.3f s (%.2fx the scan), system %.3f s, %ld page faults\n", user,
                    user / scanCpu, seconds(before.ru_stime, after.ru_stime), after.ru_minflt - before.ru_minflt);
    }
    double rgWall = 0, rgCpu = 0;
    if (written && RunRipgrep(file, rgWall, rgCpu))
        std::printf("ripgrep -o: %.3f s, %.1f MB/s, CPU %.3f s (extraction is %.2fx its speed)\n", rgWall,
                    mb / rgWall, rgCpu, rgWall / extract);
    else
        std::printf("ripgrep -o: not run (install ripgrep to compare)\n");
    ::unlink(file);

    std::vector<std::string> distinct;
    for (std::string address; g_PendingAddresses.TakeFirstKey(address);)
        distinct.push_back(address);
    std::size_t bytes = 0;
    for (const std::string& a : distinct)
        bytes += a.size();
    ::malloc_trim(0);
    c0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    ::getrusage(RUSAGE_SELF, &before);
    {
        CAddressRun run;
        run.Reserve(distinct.size(), bytes);
        for (const std::string& a : distinct)
            run.Append(a);
        const double writeCpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - c0;
        ::getrusage(RUSAGE_SELF, &after);
        std::printf("writing the result alone: CPU %.3f s (user %.3f s, system %.3f s); scan and that: %.2fx the "
                    "scan\n",
                    writeCpu, seconds(before.ru_utime, after.ru_utime), seconds(before.ru_stime, after.ru_stime),
                    (scanCpu + writeCpu) / scanCpu);
    }
    return 0;
}
