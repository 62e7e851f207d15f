// The network-parameters call of the emulated system. The DNS server list
// comes from the nameserver lines of the resolver configuration file (IPv4
// entries only, in file order).
#pragma once

#include "Kernel.h"
#include "WinTypes.h"

#include <string>
#include <vector>

#define MAX_HOSTNAME_LEN 128
#define MAX_DOMAIN_NAME_LEN 128
#define MAX_SCOPE_ID_LEN 256

#define ERROR_BUFFER_OVERFLOW 111L
#define ERROR_NO_DATA 232L

struct IP_ADDRESS_STRING {
    char String[4 * 4];
};
using IP_MASK_STRING = IP_ADDRESS_STRING;

struct IP_ADDR_STRING {
    IP_ADDR_STRING* Next;
    IP_ADDRESS_STRING IpAddress;
    IP_MASK_STRING IpMask;
    DWORD Context;
};
using PIP_ADDR_STRING = IP_ADDR_STRING*;

struct FIXED_INFO {
    char HostName[MAX_HOSTNAME_LEN + 4];
    char DomainName[MAX_DOMAIN_NAME_LEN + 4];
    PIP_ADDR_STRING CurrentDnsServer;
    IP_ADDR_STRING DnsServerList;
    UINT NodeType;
    char ScopeId[MAX_SCOPE_ID_LEN + 4];
    UINT EnableRouting;
    UINT EnableProxy;
    UINT EnableDns;
};
using PFIXED_INFO = FIXED_INFO*;

// Fills the caller's buffer; the second and later DNS servers are chained
// behind the record inside the same buffer. When the buffer is too small,
// returns ERROR_BUFFER_OVERFLOW and stores the size needed.
DWORD GetNetworkParams(PFIXED_INFO info, ULONG* outBufferLength);

// Where the resolver configuration is read from (default /etc/resolv.conf).
// Null restores the default. For tests.
void PlatformSetResolverConfigPath(const char* path);

// Every nameserver entry of the resolver configuration as written, IPv6 ones
// included (GetNetworkParams reports IPv4 only).
std::vector<std::string> PlatformListNameServers();
