// What the window benchmarks share: timing, the message pump between steps,
// and their command line ("--smoke" and positional step counts).
#pragma once

#include "Wnd.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double MsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Everything queued, through the pre-translation chain as an application would.
inline void Pump()
{
    MSG m;
    for (int guard = 0; guard < 1000000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }
}

// Everything queued, straight to the window procedures, past the
// pre-translation chain: what the ribbon, toolbar and customise figures
// were taken with.
inline void PumpDirect()
{
    MSG m;
    for (int guard = 0; guard < 1000000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
        ::TranslateMessage(&m);
        ::DispatchMessageW(&m);
    }
}

struct Args {
    bool smoke = false;
    std::vector<int> numbers;
    // The i-th count given, else the default; the smoke run's own in a smoke run.
    int Count(std::size_t i, int fallback, int smokeCount) const
    {
        return smoke ? smokeCount : i < numbers.size() ? numbers[i] : fallback;
    }
};

inline Args ParseArgs(int argc, char** argv)
{
    Args args;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            args.smoke = true;
        else
            args.numbers.push_back(std::max(1, std::atoi(argv[i])));
    }
    return args;
}

} // namespace bench
