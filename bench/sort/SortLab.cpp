/*
 * Puts a namespace, an NSD server and the lookup engine together so that sessions can run against
 * local zones. Start brings them up in order and undoes what it did when a step fails; Stop takes
 * them down again, engine first. Completion goes through the engine's hook into a counter shared
 * by the whole process, on which RunSession waits. Start and Stop belong on the same thread,
 * because entering the namespace moves that thread alone.
 */
#include "SortLab.h"

#include "DnsTransport.h"
#include "IpHelper.h"
#include "LookupEngine.h"
#include "ProviderGroups.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <unistd.h>

namespace {

std::mutex g_doneLock;
std::condition_variable g_doneSignal;
int g_doneCount = 0;

} // namespace

std::string CSortLab::WhyUnavailable()
{
    std::string why = CNetNamespace::WhyUnavailable();
    if (why.empty() && !CNsdServer::IsInstalled())
        why = "nsd is not installed";
    return why;
}

CSortLab::~CSortLab()
{
    Stop();
}

bool CSortLab::Start(const std::vector<LAB_DOMAIN>& domains, std::string& error, const NSD_RATE_LIMIT& rateLimit)
{
    if (!m_ns.Create(error))
        return false;
    if (!m_nsd.Start(m_ns, MakeLabZones(domains), LabResolverAddresses(), error, rateLimit)) {
        m_ns.Destroy();
        return false;
    }
    // Entered before the engine starts, because new threads inherit the namespace of the thread
    // that creates them.
    if (!m_ns.Enter()) {
        error = "cannot enter the network namespace";
        Stop();
        return false;
    }
    char path[] = "/tmp/lumbr-lab-resolv-XXXXXX";
    int fd = mkstemp(path);
    if (fd >= 0)
        close(fd);
    m_resolvConf = path;
    {
        std::ofstream conf(m_resolvConf);
        for (const std::string& a : LabResolverAddresses())
            conf << "nameserver " << a << "\n";
    }
    PlatformSetResolverConfigPath(m_resolvConf.c_str());
    if (g_ProviderGroups.empty())
        BuildProviderTable();
    SetEngineCompletionHook([](UINT, WPARAM, LPARAM) {
        std::lock_guard<std::mutex> g(g_doneLock);
        ++g_doneCount;
        g_doneSignal.notify_all();
    });
    // Set before the attempt, so that Stop also cleans up when just one of the two starts
    // succeeded.
    m_engineStarted = true;
    if (!StartLookupEngine() || !StartDnsTransport()) {
        error = "the engine did not start";
        Stop();
        return false;
    }
    return true;
}

void CSortLab::Stop()
{
    if (m_engineStarted) {
        StopLookupEngine();
        SetEngineCompletionHook({});
        m_engineStarted = false;
    }
    if (!m_resolvConf.empty()) {
        PlatformSetResolverConfigPath(nullptr);
        unlink(m_resolvConf.c_str());
        m_resolvConf.clear();
    }
    m_nsd.Stop();
    m_ns.Destroy();
}

bool CSortLab::RunSession(int timeoutMilliseconds)
{
    // Reading the count before StartSession means a completion that comes before the wait is not
    // lost: with 3 before, a count of 4 satisfies the wait at once.
    int before = 0;
    {
        std::lock_guard<std::mutex> g(g_doneLock);
        before = g_doneCount;
    }
    StartSession();
    std::unique_lock<std::mutex> lock(g_doneLock);
    return g_doneSignal.wait_for(lock, std::chrono::milliseconds(timeoutMilliseconds),
                                 [before] { return g_doneCount > before; });
}
