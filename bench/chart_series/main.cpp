// Chart series benchmark: long data beside plain Cairo, and the sections
// other files register (3D engines, OpenGL). A benchmark, not a test: it
// asserts nothing; medians and 95th percentiles in milliseconds.
//   chart_series [--section name]... [rounds]
//   chart_series --smoke           (every section once, quickly)
#include "ChartSeriesBench.h"

#include "BenchQuantile.h"
#include "VizoGraphicsStartUp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace chartbench {

std::vector<Section>& Sections()
{
    static std::vector<Section> sections;
    return sections;
}

void Row(const char* what, const std::vector<double>& ms, const std::vector<double>& ref, const char* target)
{
    const double m = bench::Quantile(ms, 0.5);
    std::printf("  %-34s %10.2f %10.2f", what, m, bench::Quantile(ms, 0.95));
    if (!ref.empty()) {
        const double r = bench::Quantile(ref, 0.5);
        std::printf("   %10.2f %10.2f   %5.2fx", r, bench::Quantile(ref, 0.95), r > 0 ? m / r : 0.0);
    } else {
        std::printf("   %10s %10s   %6s", "", "", "");
    }
    std::printf("   %s\n", target);
}

} // namespace chartbench

int main(int argc, char** argv)
{
    chartbench::Options options;
    std::vector<std::string> wanted;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            options.smoke = true;
            options.rounds = 1;
        } else if (std::strcmp(argv[i], "--section") == 0 && i + 1 < argc) {
            wanted.push_back(argv[++i]);
        } else {
            options.rounds = std::max(1, std::atoi(argv[i]));
        }
    }
    VIZOGraphicsStartUp();
    auto& sections = chartbench::Sections();
    std::sort(sections.begin(), sections.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    std::printf("%d x %d, %d rounds; ms: median p95, reference median p95, ratio, target\n", chartbench::kWidth, chartbench::kHeight,
                options.rounds);
    for (const auto& s : sections) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), s.name) == wanted.end()) continue;
        std::printf("[%s]\n", s.name.c_str());
        s.run(options);
    }
    return 0;
}
