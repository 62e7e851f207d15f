// Loading the image looks' styles: each Office 2007 and 2010 style's and
// Carbon's colour update (the style document read, its PNG strips decoded
// into renderers and strips, Carbon's overlay and colorization) beside the
// plainest way to get the same pixels, libpng decoding the same PNG
// resources from memory into RGBA buffers: the PNGs under the style's image
// prefix (Carbon: the black 2007 style's and its own). Both read from the
// toolkit module; medians and 95th percentiles, the two sides alternating.
// A benchmark, not a test.
//   vm_office_load [rounds]
//   vm_office_load --smoke       a few rounds
//   vm_office_load [rounds] --look N   one look alone (for a profiler)
#include "BenchQuantile.h"

#include "VizoGlobalData.h"
#include "VizoThemes.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManager2007.h"
#include "VizoVisualThemes.h"

#include "LumbrResources_toolkit.h"
#include "VmImageLoad.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace vm_bench;

struct Style {
    const char* name;
    int look;
    std::vector<std::string> prefixes;
    bool bOffice2010 = false;
};

} // namespace

int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int rounds = smoke ? 3 : (argc > 1 ? std::max(1, std::atoi(argv[1])) : 60);
    const int onlyLook = argc > 3 && std::strcmp(argv[2], "--look") == 0 ? std::atoi(argv[3]) : -1;
    HINSTANCE module = LumbrResources_toolkit();
    VIZOToolkitStartUp();
    VIZORegisterThemes();

    const Style styles[] = {
        {"2007 Blue", 5, {"2007_2_"}},          {"2007 Black", 6, {"2007_3_"}},
        {"2007 Silver", 7, {"2007_4_"}},        {"2007 Aqua", 8, {"2007_1_"}},
        {"2010 Blue", 13, {"2010_2_"}, true},   {"2010 Black", 14, {"2010_3_"}, true},
        {"2010 Silver", 15, {"2010_1_"}, true}, {"Carbon", 9, {"2007_3_", "CARBON_"}},
    };
    std::printf("vm_office_load: %d rounds; medians and 95th percentiles\n", rounds);
    for (const Style& style : styles) {
        if (onlyLook >= 0 && style.look != onlyLook)
            continue;
        CVizoVisualThemes::ApplyThemeStyle(style.look);
        CVizoVisualManager::SetActiveClass(CRuntimeClass::FromName(CVizoVisualThemes::GetDefaultClassName(style.look)));
        CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
        std::vector<PngBytes> pngs;
        AddPngs(module, style.bOffice2010 ? LUMBR_OFFICE2010_RC : LUMBR_OFFICE2007_RC, style.prefixes, pngs);
        if (style.look == 9)
            AddPngs(module, LUMBR_CARBON_RC, style.prefixes, pngs);
        if (pManager == nullptr || DYNAMIC_DOWNCAST(CVizoVisualManager2007, pManager) == nullptr || pngs.empty()) {
            std::fprintf(stderr, "%s: no image manager or no PNGs\n", style.name);
            return 1;
        }
        const auto [load, decode, total] = TimeLoads(rounds, pngs, [&] { pManager->OnUpdateSystemColors(); });
        if (total == 0 || !static_cast<CVizoVisualManager2007*>(pManager)->CanDrawImage()) {
            std::fprintf(stderr, "%s: a round lost the style\n", style.name);
            return 1;
        }
        const double med = bench::Quantile(load, 0.5), ref = bench::Quantile(decode, 0.5);
        const bool met = med <= 60 && med <= 1.5 * ref;
        std::printf("  %-12s OnUpdateSystemColors median %7.3f ms p95 %7.3f ms; libpng, %3zu PNGs, median %7.3f ms "
                    "p95 %7.3f ms; %.2fx, target <= 60 ms and <= 1.5x %s\n",
                    style.name, med, bench::Quantile(load, 0.95), pngs.size(), ref, bench::Quantile(decode, 0.95),
                    med / std::max(1e-9, ref), met ? "met" : "MISSED");
    }
    CVizoVisualManager::DestroyActive(FALSE);
    return 0;
}
