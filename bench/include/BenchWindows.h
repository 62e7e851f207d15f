// Live windows of the process, top-level and below: what a benchmark
// compares after many openings to see that nothing was left behind.
#pragma once

#include "AfxWin.h"
#include "BenchProcessMemory.h"

namespace bench {

inline int CountWindowsBelow(HWND hParent)
{
    int n = 0;
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        n += 1 + CountWindowsBelow(h);
    return n;
}

inline int CountLiveWindows()
{
    int n = 0;
    ::EnumWindows(
        [](HWND h, LPARAM l) -> BOOL {
            *reinterpret_cast<int*>(l) += 1 + CountWindowsBelow(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&n));
    return n;
}

// Live windows, GDI objects and resident memory after a repeated action's
// first round and after its last: what the round leaves behind.
struct LeakWatch {
    int windowsFirst = 0, windowsLast = 0, gdiFirst = 0, gdiLast = 0;
    double memGrowthMb = 0;

    void First()
    {
        windowsFirst = CountLiveWindows();
        gdiFirst = static_cast<int>(::GetGuiResources(nullptr, GR_GDIOBJECTS));
        m_rssFirst = static_cast<double>(BenchStatusBytes("VmRSS"));
    }
    void Last()
    {
        windowsLast = CountLiveWindows();
        gdiLast = static_cast<int>(::GetGuiResources(nullptr, GR_GDIOBJECTS));
        memGrowthMb = (static_cast<double>(BenchStatusBytes("VmRSS")) - m_rssFirst) / 1048576.0;
    }

private:
    double m_rssFirst = 0;
};

} // namespace bench
