#include "ErrorReport.h"

#include "Des.h"
#include "EngineGlobals.h"
#include "HttpRequest.h"
#include "Kernel.h"
#include "ProductIdentity.h"
#include "ServiceConfig.h"
#include "TextUtils.h"
#include "UpdateCheck.h"

#include <json/json.h>

#include <atomic>
#include <mutex>

namespace {

// Guards start and stop; the queue has its own lock.
std::mutex g_ReporterMutex;
HANDLE g_hReporterThread = nullptr;
// Auto-reset; made by the first start and kept for the process's life, so
// that QueueErrorReport never signals a closed handle.
std::atomic<HANDLE> g_hWake{nullptr};
std::atomic<bool> g_bStopReporter{false};

DWORD ReporterThread(LPVOID)
{
    for (;;) {
        WaitForSingleObject(g_hWake.load(), INFINITE);
        if (g_bStopReporter)
            return 0;
        // Texts queued during a post wait for the next round of this loop.
        while (!g_bStopReporter && g_ErrorQueue.GetCount() > 0)
            SendErrorReport();
    }
}

} // namespace

void QueueErrorReport(const std::string& text)
{
    g_ErrorQueue.PushBack(text);
    if (HANDLE wake = g_hWake.load())
        SetEvent(wake);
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
    std::lock_guard<std::mutex> lock(g_ReporterMutex);
    if (g_hReporterThread)
        return true;
    if (!g_hWake.load()) {
        HANDLE wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (!wake)
            return false;
        g_hWake = wake;
    }
    g_bStopReporter = false;
    g_hReporterThread = CreateThread(nullptr, 0, ReporterThread, nullptr, 0, nullptr);
    if (!g_hReporterThread)
        return false;
    // Texts queued before the start go out now.
    if (g_ErrorQueue.GetCount() > 0)
        SetEvent(g_hWake.load());
    return true;
}

void StopErrorReporter()
{
    std::lock_guard<std::mutex> lock(g_ReporterMutex);
    if (!g_hReporterThread)
        return;
    g_bStopReporter = true;
    SetEvent(g_hWake.load());
    WaitForSingleObject(g_hReporterThread, INFINITE);
    CloseHandle(g_hReporterThread);
    g_hReporterThread = nullptr;
    g_bStopReporter = false;
}
