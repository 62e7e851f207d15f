// Live windows of the process, top-level and below: what a benchmark
// compares after many openings to see that nothing was left behind.
#pragma once

#include "AfxWin.h"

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

} // namespace bench
