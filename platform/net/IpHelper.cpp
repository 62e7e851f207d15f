/*
 * Answers the host name and DNS query from gethostname and the resolver file. GetNetworkParams and
 * PlatformListNameServers both go through ReadNameServers, which opens the file again on each
 * call, so an edit shows up in the next answer. The file's path is the only shared state; a mutex
 * guards it, and readers work on a copy.
 */
#include "IpHelper.h"

#include <arpa/inet.h>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::mutex g_pathLock;
std::string g_resolverConfigPath = "/etc/resolv.conf";

std::string ResolverConfigPath()
{
    std::lock_guard<std::mutex> g(g_pathLock);
    return g_resolverConfigPath;
}

// Nameserver entries are IPv4 dotted quads; IPv6 and junk are skipped since
// the callers hold 16-byte address texts. With allEntries, every named server
// is kept as written.
std::vector<std::string> ReadNameServers(bool allEntries = false)
{
    std::vector<std::string> servers;
    std::ifstream in(ResolverConfigPath());
    std::string line;
    // Reading stops once 64 servers are kept, which also bounds the size GetNetworkParams asks
    // for.
    while (servers.size() < 64 && std::getline(in, line)) {
        std::istringstream words(line);
        std::string key, value;
        // A zero byte would cut the name short wherever it is read as C text.
        if (!(words >> key >> value) || key != "nameserver" || value.find('\0') != std::string::npos)
            continue;
        in_addr a{};
        if (allEntries || (value.size() < sizeof(IP_ADDRESS_STRING) && inet_pton(AF_INET, value.c_str(), &a) == 1))
            servers.push_back(value);
    }
    return servers;
}

void CopyText(char* dest, size_t size, const std::string& text)
{
    // strncpy writes no zero when the text fills the space, hence the explicit one below. Longer
    // text is cut, and size must be at least 1.
    std::strncpy(dest, text.c_str(), size - 1);
    dest[size - 1] = '\0';
}

} // namespace

void PlatformSetResolverConfigPath(const char* path)
{
    std::lock_guard<std::mutex> g(g_pathLock);
    g_resolverConfigPath = path ? path : "/etc/resolv.conf";
}

std::vector<std::string> PlatformListNameServers()
{
    return ReadNameServers(true);
}

DWORD GetNetworkParams(PFIXED_INFO info, ULONG* outBufferLength)
{
    if (!outBufferLength)
        return ERROR_INVALID_PARAMETER;
    std::vector<std::string> servers = ReadNameServers();
    size_t extra = servers.size() > 1 ? servers.size() - 1 : 0;
    // The first server lives in the record itself, so three servers need the record plus two
    // chained entries.
    size_t needed = sizeof(FIXED_INFO) + extra * sizeof(IP_ADDR_STRING);
    if (!info || *outBufferLength < needed) {
        *outBufferLength = static_cast<ULONG>(needed);
        return ERROR_BUFFER_OVERFLOW;
    }
    std::memset(info, 0, needed);
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) {
        std::string name(host);
        size_t dot = name.find('.');
        // Without a dot the whole name is the host name; "build.example.org" splits into "build"
        // and "example.org".
        CopyText(info->HostName, sizeof info->HostName, name.substr(0, dot));
        if (dot != std::string::npos)
            CopyText(info->DomainName, sizeof info->DomainName, name.substr(dot + 1));
    }
    info->NodeType = 1;
    auto* chain = reinterpret_cast<IP_ADDR_STRING*>(info + 1);
    IP_ADDR_STRING* entry = &info->DnsServerList;
    for (size_t i = 0; i < servers.size(); ++i) {
        CopyText(entry->IpAddress.String, sizeof entry->IpAddress.String, servers[i]);
        if (i + 1 < servers.size()) {
            // Server i + 1 goes into chain[i]. The links point into this buffer, so a byte copy of
            // it would still refer to the original.
            entry->Next = &chain[i];
            entry = entry->Next;
        }
    }
    info->CurrentDnsServer = servers.empty() ? nullptr : &info->DnsServerList;
    return ERROR_SUCCESS;
}
