// The nearest-rank quantile the benchmarks print their medians and 95th
// percentiles with.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

// The value below which fraction of the values lie (nearest rank).
inline double Quantile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    std::size_t rank = static_cast<std::size_t>(fraction * static_cast<double>(values.size()) + 0.999999);
    rank = std::clamp<std::size_t>(rank, 1, values.size());
    return values[rank - 1];
}

// Milliseconds of each of nRuns calls of fn.
inline std::vector<double> TimeRuns(int nRuns, const std::function<void()>& fn)
{
    std::vector<double> ms;
    for (int i = 0; i < nRuns; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        fn();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return ms;
}

// One printed row: name in a column of nameWidth, median, 95th percentile, target.
inline void PrintQuantileRow(int nameWidth, const char* name, const std::vector<double>& ms, const char* target)
{
    std::printf("%-*s %9.3f %9.3f   %s\n", nameWidth, name, Quantile(ms, 0.5), Quantile(ms, 0.95), target);
}

} // namespace bench
