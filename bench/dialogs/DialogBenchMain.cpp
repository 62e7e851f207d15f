/*
 * Collects the registered benchmark items in a map and runs them one after another, with the
 * timing statistics they share. Items register during static initialisation; main then reads the
 * options, starts the toolkit and calls each selected item. An item that returns false is counted
 * and makes the exit code 1, but the following ones still run.
 */
#include "DialogBench.h"

#include "VizoDialog.h"
#include "VizoToolkitStartUp.h"
#include "VizoTooltipManager.h"

#include "ControlDefs.h"
#include "LumbrResources_toolkit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <time.h>

namespace {

// The map is a local static, built on first use, because registrations come from static
// initialisers in other source files, whose order is not fixed.
std::map<std::string, DialogBenchFn>& Items()
{
    static std::map<std::string, DialogBenchFn> items;
    return items;
}

} // namespace

bool RegisterDialogBenchItem(const char* name, DialogBenchFn fn)
{
    Items()[name] = fn;
    return true;
}

double BenchThreadCpuMs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double BenchMedian(std::vector<double>& samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    // With an even count this is the upper of the two middle samples, not their mean.
    return samples[samples.size() / 2];
}

double BenchP95(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    // Nearest rank, rounded up: 31 samples give (2945 + 99) / 100 - 1 = 29, the second largest.
    return samples[std::min(samples.size() - 1, (samples.size() * 95 + 99) / 100 - 1)];
}

std::string BenchLoadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

int main(int argc, char** argv)
{
    DIALOG_BENCH_OPTIONS options;
    std::vector<std::string> only;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            options.smoke = true;
        else if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc)
            options.pngPrefix = argv[++i];
        else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            options.rounds = std::max(1, std::atoi(argv[++i]));
        else
            only.push_back(argv[i]);
    }
    LumbrResources_toolkit();
    if (!PlatformRegisterStandardControls()) {
        std::fprintf(stderr, "dialog_bench: cannot register the controls\n");
        return 1;
    }
    VIZOToolkitStartUp();
    VIZORegisterTooltipServices();
    VIZORegisterDialogServices();
    std::printf("dialog_bench: load average %s\n", BenchLoadAverage().c_str());
    int failures = 0;
    for (const auto& [name, fn] : Items()) {
        // Arguments that are not options must equal an item's full name.
        if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end())
            continue;
        std::printf("%s\n", name.c_str());
        std::fflush(stdout);
        if (!fn(options)) {
            std::fprintf(stderr, "dialog_bench: %s went wrong\n", name.c_str());
            failures++;
        }
    }
    return failures ? 1 : 0;
}
