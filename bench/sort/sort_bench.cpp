// Sorts 50,000 addresses over 5,000 domains against a local NSD and prints
// the throughput. A benchmark, not a test: it asserts nothing.
#include "EmailExtractor.h"
#include "EngineGlobals.h"
#include "LookupEngine.h"
#include "ProviderGroups.h"
#include "SortLab.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
    CSortLab lab;
    std::string error;
    if (!lab.Start(domains, error)) {
        std::fprintf(stderr, "sort_bench: %s\n", error.c_str());
        return 1;
    }
    // Plain addresses, one per line, so that the figure is the engine's.
    std::string list;
    for (const LAB_DOMAIN& d : domains)
        for (int i = 0; i < perDomain; ++i)
            list += "user" + std::to_string(i) + "@" + d.domain + "\n";
    ExtractEmails(list);
    const std::size_t total = g_PendingAddresses.GetCount();

    auto started = std::chrono::steady_clock::now();
    bool finished = CSortLab::RunSession(600000);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::printf("sort session: %zu addresses over %d domains\n", total, domainCount);
    std::printf("  finished: %s, ok %d, failed %d\n", finished ? "yes" : "NO", g_LookupEngine.GetOk(),
                g_LookupEngine.GetFailed());
    std::printf("  wall time: %.3f s\n", seconds);
    std::printf("  throughput: %.0f addresses/s\n", seconds > 0 ? static_cast<double>(total) / seconds : 0.0);
    lab.Stop();
    return finished ? 0 : 1;
}
