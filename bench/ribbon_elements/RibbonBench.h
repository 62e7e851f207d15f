// The ribbon element benchmark: one program, one section per element area.
// A section source registers itself with
//     RIBBON_BENCH_SECTION(name) { ... }
// and prints its figures with Report; main runs every section (or only
// those named on the command line) headless in the XP look.
#pragma once

#include "BenchFrameLoop.h"

#include <cstdio>
#include <vector>

namespace ribbon_bench {

struct Context {
    bool smoke = false;
    // n in a full run, nSmoke in a smoke run.
    int Scale(int n, int nSmoke) const { return smoke ? nSmoke : n; }
};

using SectionFn = void (*)(const Context&);

struct Section {
    const char* name;
    SectionFn fn;
};

inline std::vector<Section>& Sections()
{
    static std::vector<Section> s;
    return s;
}

struct Registrar {
    Registrar(const char* name, SectionFn fn) { Sections().push_back({name, fn}); }
};

// One figure: its value, and the target beside it (0: none).
inline void Report(const char* section, const char* figure, double value, const char* unit, double target = 0)
{
    if (target > 0)
        std::printf("%-14s %-44s %10.3f %-3s (target %g%s)%s\n", section, figure, value, unit, target, unit,
                    value > target ? "  OVER" : "");
    else
        std::printf("%-14s %-44s %10.3f %s\n", section, figure, value, unit);
    std::fflush(stdout);
}

// A run that went wrong (not a missed target): the program exits non-zero.
[[noreturn]] inline void Fail(const char* section, const char* what)
{
    std::fprintf(stderr, "ribbon_elements %s: %s\n", section, what);
    std::exit(2);
}

} // namespace ribbon_bench

#define RIBBON_BENCH_SECTION(name)                                                                                     \
    static void RibbonBenchSection_##name(const ribbon_bench::Context& ctx);                                          \
    static const ribbon_bench::Registrar RibbonBenchRegistrar_##name(#name, &RibbonBenchSection_##name);              \
    static void RibbonBenchSection_##name([[maybe_unused]] const ribbon_bench::Context& ctx)
