#include "ErrorReport.h"

#include "Kernel.h"

#include "Des.h"
#include "EngineGlobals.h"
#include "HttpRequest.h"
#include "ProductIdentity.h"
#include "ServiceConfig.h"
#include "TextUtils.h"
#include "UpdateCheck.h"

#include <json/json.h>

#include <condition_variable>
#include <mutex>

namespace {

// The uploader's state. The queue has its own lock; this one guards the
// thread's start and stop and its wake-up flags.
std::mutex g_ReporterMutex;
std::condition_variable g_ReporterWake;
// A plain handle: a process that ends without stopping the uploader meets no
// joinable thread object among the static destructors.
HANDLE g_hReporterThread = nullptr;
bool g_bReporterRunning = false;
bool g_bStopReporter = false;
bool g_bTextsWaiting = false;
// Held for a whole start or stop, so that two stops never join twice.
std::mutex g_StartStopMutex;

DWORD ReporterThread(LPVOID)
{
    std::unique_lock<std::mutex> lock(g_ReporterMutex);
    for (;;) {
        g_ReporterWake.wait(lock, [] { return g_bStopReporter || g_bTextsWaiting; });
        if (g_bStopReporter)
            return 0;
        g_bTextsWaiting = false;
        lock.unlock();
        // Texts queued during a post are taken by the next one.
        SendErrorReport();
        lock.lock();
    }
}

} // namespace

void QueueErrorReport(const std::string& text)
{
    g_ErrorQueue.PushBack(text);
    {
        std::lock_guard<std::mutex> lock(g_ReporterMutex);
        g_bTextsWaiting = true;
    }
    g_ReporterWake.notify_one();
}

std::string BuildErrorReport(const std::string& memo, const std::string& token)
{
    Json::Value report(Json::objectValue);
    report["appid"] = g_ProductIdentity.m_nAppId;
    report["memo"] = memo;
    report["time"] = token;
    report["version"] = g_ProductIdentity.m_strVersion;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Json::FastWriter writer;
    return writer.write(report);
#pragma GCC diagnostic pop
}

void SendErrorReport()
{
    // 1. Everything queued, in order; each text goes into exactly one report.
    std::string memo, text;
    bool took = false;
    while (g_ErrorQueue.PopFront(text)) {
        memo += text;
        took = true;
    }
    const CServiceConfig config = GetServiceConfig();
    if (!took || config.m_strServiceHost.empty())
        return;

    // 2-3. Encrypted like the update request and posted as a form.
    const std::string body =
        Format("code={0}", DesEncryptToHex(config.m_strRequestKey, BuildErrorReport(memo, MakeRequestToken())));
    const std::string url = "https://" + config.m_strServiceHost + config.m_strServiceBasePath + "/logmail/errorlog";
    int status = -1;
    std::string headers, reply;
    // 4. The result does not matter: a lost report is never retried.
    HttpRequest(status, headers, reply, url, "", body, "", "", "application/x-www-form-urlencoded");
}

bool StartErrorReporter()
{
    std::lock_guard<std::mutex> startStop(g_StartStopMutex);
    std::lock_guard<std::mutex> lock(g_ReporterMutex);
    if (g_bReporterRunning)
        return true;
    g_bStopReporter = false;
    // Texts queued before the start go out now.
    g_bTextsWaiting = g_ErrorQueue.GetCount() > 0;
    g_hReporterThread = CreateThread(nullptr, 0, ReporterThread, nullptr, 0, nullptr);
    if (!g_hReporterThread)
        return false;
    g_bReporterRunning = true;
    return true;
}

void StopErrorReporter()
{
    std::lock_guard<std::mutex> startStop(g_StartStopMutex);
    {
        std::lock_guard<std::mutex> lock(g_ReporterMutex);
        if (!g_bReporterRunning)
            return;
        g_bStopReporter = true;
    }
    g_ReporterWake.notify_one();
    WaitForSingleObject(g_hReporterThread, INFINITE);
    CloseHandle(g_hReporterThread);
    g_hReporterThread = nullptr;
    std::lock_guard<std::mutex> lock(g_ReporterMutex);
    g_bReporterRunning = false;
    g_bStopReporter = false;
    // A text queued while stopping still counts as waiting for the next start.
    g_bTextsWaiting = g_ErrorQueue.GetCount() > 0;
}
