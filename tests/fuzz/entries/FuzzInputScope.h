// Ends an input as a message loop's idle time would: the temporary window,
// DC, menu and GDI objects made during it are freed, and the text runs
// cached for its fonts (every dialog or frame makes new ones, so they never
// hit again) are dropped. The fuzzer checks for leaks after every input
// that leaves more allocations than frees, and such a check costs far more
// than the input, so an input must leave the heap as it found it.
#pragma once

#include "GdiFont.h"
#include "ThreadState.h"

struct FuzzInputScope {
    FuzzInputScope() = default;
    FuzzInputScope(const FuzzInputScope&) = delete;
    FuzzInputScope& operator=(const FuzzInputScope&) = delete;
    ~FuzzInputScope()
    {
        AfxUnlockTempMaps(TRUE);
        GdiDropTextRuns();
    }
};
