// GDI+ for the process: one start-up record, started on first need and shut
// down by the toolkit's clean-up. The start count tells the GDI+ graphics
// back end whether GDI+ is running.
#pragma once

#include "GdiplusStartup.h"

class CVizoGdiPlusStartup {
public:
    CVizoGdiPlusStartup();
    // Leaves GDI+ as it is: the toolkit clean-up shuts it down, before exit.
    ~CVizoGdiPlusStartup() = default;
    CVizoGdiPlusStartup(const CVizoGdiPlusStartup&) = delete;
    CVizoGdiPlusStartup& operator=(const CVizoGdiPlusStartup&) = delete;

    // Nothing when already started. With the hook flag the background
    // thread is suppressed and the notification hook is called here.
    BOOL Startup(BOOL hook = FALSE);
    void Shutdown();
    BOOL IsStarted() const { return m_token != 0; }

    ULONG_PTR GetToken() const { return m_token; }
    ULONG_PTR GetHookToken() const { return m_hookToken; }

    // Successful start-ups not yet shut down, across all records.
    static int GetStartCount();

private:
    Gdiplus::GdiplusStartupInput m_input;
    Gdiplus::GdiplusStartupOutput m_output{};
    ULONG_PTR m_token = 0;
    ULONG_PTR m_hookToken = 0;
};

// The process-wide record.
CVizoGdiPlusStartup& VIZOGetGdiPlusStartup();

// The process record's start-up and shut-down under the names later
// subsystems call (the global clean-up shuts down).
BOOL VIZOGdiPlusStartup(BOOL suppressBackgroundThread);
void VIZOGdiPlusShutdown();
