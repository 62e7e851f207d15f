// An authoritative NSD server for test zones, run inside a network namespace
// on loopback port 53.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

class CNetNamespace;

// Response-rate limiting as NSD ships it (its documented defaults), or off.
struct NSD_RATE_LIMIT {
    int ratelimit = 0;        // queries per second per source netblock; 0: off
    int slip = 2;             // every slip-th limited reply goes out with TC set
    int whitelistRatelimit = 0;
    static NSD_RATE_LIMIT Off() { return {}; }
    static NSD_RATE_LIMIT Default() { return {200, 2, 2000}; }
};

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
               std::string& error, const NSD_RATE_LIMIT& rateLimit = NSD_RATE_LIMIT::Off());
    void Stop();
    // Freezes the server (it keeps its port and answers nothing) or lets it
    // go on.
    void Pause();
    void Resume();
    // Processor seconds (user and system) that the server's processes have
    // used so far, for setting a client's figures beside the server's.
    double GetCpuSeconds() const;
    // How often the server's processes have waited for work so far
    // (voluntary context switches): each is a moment it had no query.
    long GetSleeps() const;

private:
    pid_t m_pid = -1;
    bool m_bPaused = false;
    std::string m_dir;
};
