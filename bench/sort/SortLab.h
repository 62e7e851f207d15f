// Everything a sort against a real DNS server needs: a private network
// namespace, NSD serving the lab's zones in it, and the engine pointed at it.
// Used by the integration tests, the benchmark and the demo.
#pragma once

#include "LabDomains.h"
#include "NetNamespace.h"
#include "NsdServer.h"

#include <string>
#include <vector>

class CSortLab {
public:
    CSortLab() = default;
    ~CSortLab();
    CSortLab(const CSortLab&) = delete;
    CSortLab& operator=(const CSortLab&) = delete;

    // Why the lab cannot run here (not root, ip or nsd missing), or empty.
    static std::string WhyUnavailable();

    // Starts the server for the domains, moves the calling thread into the
    // namespace, makes the engine read the lab's resolvers and starts the
    // engine and its transport.
    bool Start(const std::vector<LAB_DOMAIN>& domains, std::string& error,
               const NSD_RATE_LIMIT& rateLimit = NSD_RATE_LIMIT::Off());
    // Stops the engine, the transport and the server; leaves the namespace.
    void Stop();

    // Runs one session over what is in g_PendingAddresses and waits for its
    // completion message; false when it did not come within the time given.
    static bool RunSession(int timeoutMilliseconds);

    CNsdServer& GetServer() { return m_nsd; }
    const std::string& GetNamespaceName() const { return m_ns.GetName(); }

private:
    CNetNamespace m_ns;
    CNsdServer m_nsd;
    std::string m_resolvConf;
    bool m_engineStarted = false;
};
