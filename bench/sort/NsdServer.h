// An authoritative NSD server for test zones, run inside a network namespace
// on loopback port 53.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

class CNetNamespace;

struct NSD_ZONE {
    std::string origin; // e.g. "com."
    std::string text;   // zone file body (records relative to the origin)
};

class CNsdServer {
public:
    CNsdServer() = default;
    ~CNsdServer();
    CNsdServer(const CNsdServer&) = delete;
    CNsdServer& operator=(const CNsdServer&) = delete;

    static bool IsInstalled();

    // Writes the zones and the configuration to a temporary folder, starts
    // nsd in the namespace on each address, and waits until it answers.
    bool Start(const CNetNamespace& ns, const std::vector<NSD_ZONE>& zones, const std::vector<std::string>& addresses,
               std::string& error);
    void Stop();

private:
    pid_t m_pid = -1;
    std::string m_dir;
};
