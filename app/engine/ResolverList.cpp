#include "ResolverList.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "IpHelper.h"

const char* const g_DefaultPrimaryResolver = "8.8.8.8";
const char* const g_DefaultSecondaryResolver = "8.8.4.4";

bool GetDnsServers(std::string& primary, std::string& secondary)
{
    primary = g_DefaultPrimaryResolver;
    secondary = g_DefaultSecondaryResolver;
    // Servers the engine cannot speak to (IPv6) are still the user's choice:
    // with only those named, nothing may go to the public pair instead.
    const std::vector<std::string> named = PlatformListNameServers();
    ULONG size = 584;
    std::vector<char> buffer(size, 0);
    if (GetNetworkParams(reinterpret_cast<PFIXED_INFO>(buffer.data()), &size) != ERROR_SUCCESS) {
        buffer.assign(size, 0);
        if (GetNetworkParams(reinterpret_cast<PFIXED_INFO>(buffer.data()), &size) != ERROR_SUCCESS) {
            std::printf("Get Dns server failed\n");
            return named.empty();
        }
    }
    const auto* info = reinterpret_cast<const FIXED_INFO*>(buffer.data());
    const IP_ADDR_STRING& first = info->DnsServerList;
    if (first.IpAddress.String[0] == '\0') {
        if (named.empty())
            return true;
        primary = named.front();
        secondary = primary;
        return false;
    }
    // The user's resolver only: with one named, the alternate sends go to it
    // too, never to the public service.
    primary = first.IpAddress.String;
    secondary = primary;
    if (first.Next && first.Next->IpAddress.String[0] != '\0')
        secondary = first.Next->IpAddress.String;
    return true;
}
