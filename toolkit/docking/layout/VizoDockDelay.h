// How long a dragged frame must rest over the same docking target before
// it docks: 200 ms into a dock bar, 220 ms elsewhere, on a monotonic
// millisecond clock (processor time would stretch the wait on a busy
// machine and shrink it on an idle one).
#pragma once

#include "WinTypes.h"

class CVizoDockDelay {
public:
    enum : DWORD { DelayIntoDockBar = 200, DelayElsewhere = 220 };

    static DWORD GetDelay(BOOL bIntoDockBar) { return bIntoDockBar ? DelayIntoDockBar : DelayElsewhere; }
    // The monotonic clock of messages and timers, in milliseconds.
    static ULONGLONG Now();

    void Start(ULONGLONG ullNow) { m_ullStart = ullNow; }
    void Start() { Start(Now()); }
    ULONGLONG GetStart() const { return m_ullStart; }
    // A clock that went backwards counts as no time passed.
    ULONGLONG Elapsed(ULONGLONG ullNow) const { return ullNow > m_ullStart ? ullNow - m_ullStart : 0; }
    BOOL IsDue(ULONGLONG ullNow, DWORD dwDelay) const { return Elapsed(ullNow) >= dwDelay; }
    BOOL IsDue(DWORD dwDelay) const { return IsDue(Now(), dwDelay); }

private:
    ULONGLONG m_ullStart = 0;
};
