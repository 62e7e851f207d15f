// Generated mail domains with MX records shaped like real providers', the
// zones that serve them, and messy address lists over them.
#pragma once

#include "NsdServer.h"

#include <string>
#include <vector>

struct LAB_DOMAIN {
    std::string domain;
    std::vector<std::string> hosts; // the MX hosts a lookup should find, lower case
    std::string group;              // the provider group they belong to
    bool resolvable = true;         // false: no MX (name without MX, or no name at all)
};

// count domains, cycling through the provider shapes.
std::vector<LAB_DOMAIN> MakeLabDomains(int count);
// One zone per top-level domain used.
std::vector<NSD_ZONE> MakeLabZones(const std::vector<LAB_DOMAIN>& domains);

// A list as people have them: CSV lines, "Name <address>" forms, addresses
// repeated in other letter case, and picture names that look like addresses.
// perDomain distinct addresses per domain; returns the text and, in order,
// the distinct addresses (lower case) it holds.
std::string MakeMessyList(const std::vector<LAB_DOMAIN>& domains, int perDomain, std::vector<std::string>& addresses);

// The addresses on which NSD listens inside the lab's namespace.
inline const std::vector<std::string>& LabResolverAddresses()
{
    static const std::vector<std::string> addresses = {"127.0.0.1", "127.0.0.2"};
    return addresses;
}
