/*
 * Starts and stops GDI+ through records that each hold one start-up token, and counts the live
 * start-ups across all of them. A token of 0 means not started, which makes repeated calls of
 * Startup or Shutdown harmless no-ops. The free functions work on one static record, and the lock
 * covers the shared count alone.
 */
#include "VizoGdiPlusStartup.h"

#include <mutex>

namespace {

std::mutex& StartLock()
{
    static std::mutex lock;
    return lock;
}

int g_startCount = 0;

} // namespace

CVizoGdiPlusStartup::CVizoGdiPlusStartup() : m_input(nullptr, FALSE, FALSE) {}

BOOL CVizoGdiPlusStartup::Startup(BOOL hook)
{
    if (m_token != 0)
        return TRUE;
    m_input.SuppressBackgroundThread = hook ? TRUE : FALSE;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &m_input, &m_output) != Gdiplus::Ok) {
        m_token = 0;
        return FALSE;
    }
    m_token = token;
    // GDI+ supplies the hook functions only when its background thread is suppressed.
    if (hook && m_output.NotificationHook)
        m_output.NotificationHook(&m_hookToken);
    std::lock_guard<std::mutex> g(StartLock());
    ++g_startCount;
    return TRUE;
}

void CVizoGdiPlusStartup::Shutdown()
{
    if (m_token == 0)
        return;
    // Unhooking needs the token from the hook call and has to come before GdiplusShutdown.
    if (m_hookToken != 0 && m_output.NotificationUnhook)
        m_output.NotificationUnhook(m_hookToken);
    Gdiplus::GdiplusShutdown(m_token);
    {
        std::lock_guard<std::mutex> g(StartLock());
        if (g_startCount > 0)
            --g_startCount;
    }
    m_token = 0;
    m_hookToken = 0;
}

int CVizoGdiPlusStartup::GetStartCount()
{
    std::lock_guard<std::mutex> g(StartLock());
    return g_startCount;
}

CVizoGdiPlusStartup& VIZOGetGdiPlusStartup()
{
    static CVizoGdiPlusStartup record;
    return record;
}

BOOL VIZOGdiPlusStartup(BOOL suppressBackgroundThread)
{
    return VIZOGetGdiPlusStartup().Startup(suppressBackgroundThread);
}

void VIZOGdiPlusShutdown()
{
    VIZOGetGdiPlusStartup().Shutdown();
}
