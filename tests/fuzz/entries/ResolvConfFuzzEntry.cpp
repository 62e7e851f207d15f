// The resolver configuration: the bytes are the file. Every nameserver entry
// comes back as written, and the network parameters hold the IPv4 ones among
// them, in file order, chained inside the caller's buffer.
#include "FuzzScratchFile.h"
#include "../FuzzEntry.h"

#include "IpHelper.h"

#include <arpa/inet.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = FuzzWriteScratchFile("resolv", data, size);
    if (path.empty())
        return 0;
    static const bool pointed = [&path] {
        PlatformSetResolverConfigPath(path.c_str());
        return true;
    }();
    (void)pointed;

    const std::vector<std::string> all = PlatformListNameServers();
    Check(all.size() <= 64);

    // A buffer too small for any record asks for the size; the size asked for is enough.
    ULONG needed = 0;
    Check(GetNetworkParams(nullptr, &needed) == ERROR_BUFFER_OVERFLOW && needed >= sizeof(FIXED_INFO));
    std::vector<unsigned char> buffer(needed, 0xCD);
    ULONG given = needed;
    Check(GetNetworkParams(reinterpret_cast<PFIXED_INFO>(buffer.data()), &given) == ERROR_SUCCESS);
    const auto* info = reinterpret_cast<const FIXED_INFO*>(buffer.data());
    Check(std::memchr(info->HostName, 0, sizeof info->HostName) && std::memchr(info->DomainName, 0, sizeof info->DomainName));

    // Both lists stop at 64 entries of their own kind: the IPv4 list may go
    // on past the end of a full list of every entry.
    std::size_t next = 0, chained = 0;
    for (const IP_ADDR_STRING* e = info->CurrentDnsServer; e; e = e->Next) {
        const auto* at = reinterpret_cast<const unsigned char*>(e);
        Check(at >= buffer.data() && at + sizeof *e <= buffer.data() + buffer.size());
        Check(++chained <= 64);
        const char* text = e->IpAddress.String;
        Check(std::memchr(text, 0, sizeof e->IpAddress.String) != nullptr);
        in_addr address{};
        Check(inet_pton(AF_INET, text, &address) == 1);
        while (next < all.size() && all[next] != text)
            ++next;
        Check(next < all.size() || all.size() == 64);
        ++next;
    }
    return 0;
}
