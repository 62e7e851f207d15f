// Sorts a generated, messy address list against a local DNS server and
// prints the provider groups it found.
#include "EmailExtractor.h"
#include "EngineGlobals.h"
#include "LookupEngine.h"
#include "ProviderGroups.h"
#include "SortLab.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

// Runs one lookup session end to end and prints what it found. The same generated domains feed
// both the lab, which has to be running before the session starts, and the messy list.
// ExtractEmails leaves the addresses in the global g_PendingAddresses, RunSession works with
// nothing passed to it but its limit, and the results come back through the provider group
// snapshot and the counters of g_LookupEngine. The exit status is 0 only when the session
// finished.
int main()
{
    std::string why = CSortLab::WhyUnavailable();
    if (!why.empty()) {
        std::fprintf(stderr, "sort_demo: %s (it runs its own DNS server in a private network namespace)\n",
                     why.c_str());
        return 1;
    }
    std::vector<LAB_DOMAIN> domains = MakeLabDomains(64);
    CSortLab lab;
    std::string error;
    if (!lab.Start(domains, error)) {
        std::fprintf(stderr, "sort_demo: %s\n", error.c_str());
        return 1;
    }
    std::vector<std::string> addresses;
    std::string list = MakeMessyList(domains, 5, addresses);
    ExtractEmails(list);
    std::printf("A messy list of %zu bytes holds %zu distinct addresses over %zu domains.\n", list.size(),
                g_PendingAddresses.GetCount(), domains.size());
    std::printf("Looking up their mail exchangers with 40 workers against a local NSD...\n\n");

    auto started = std::chrono::steady_clock::now();
    bool finished = CSortLab::RunSession(120000);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::printf("%-18s %6s   %s\n", "provider group", "count", "an example");
    for (const STRUCT_PROVIDER& group : SnapshotProviderGroups(true)) {
        // front() below is undefined on an empty vector, so a group that counted no address is
        // passed over first.
        if (group.count == 0)
            continue;
        const STRUCT_GROUP_MEMBER& m = group.members.front();
        std::printf("%-18s %6d   %s -> %s\n", group.name.c_str(), group.count, m.address.c_str(), m.hosts.c_str());
    }
    std::printf("\n%d addresses: %d with mail exchangers, %d without, in %.2f s%s\n", g_LookupEngine.GetDone(),
                g_LookupEngine.GetOk(), g_LookupEngine.GetFailed(), seconds, finished ? "" : " (did not finish)");
    lab.Stop();
    return finished ? 0 : 1;
}
