// Reads a chart fuzz input: bytes and raw doubles, zero once it runs out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

struct ChartFuzzReader {
    const std::uint8_t* p;
    std::size_t left;
    std::uint8_t Byte()
    {
        if (left == 0) return 0;
        --left;
        return *p++;
    }
    double Double()
    {
        double v = 0;
        if (left < sizeof v) {
            left = 0;
            return 0;
        }
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
        left -= sizeof v;
        return v;
    }
};

// A broken invariant ends the run so the fuzzer keeps the input.
inline void ChartFuzzRequire(bool ok)
{
    if (!ok) std::abort();
}
