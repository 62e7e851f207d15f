// Loading the Scenic look's image style: its colour update (the document
// read, the 79 PNG strips decoded into skins, the context colour sets)
// beside the plainest way to get the same pixels, libpng decoding the same
// 79 PNG resources from memory into RGBA buffers. Both read the images from
// the toolkit module; medians and 95th percentiles of each round.
// A benchmark, not a test.
//   vm_scenic_load [rounds]
//   vm_scenic_load --smoke       a few rounds
#include "BenchQuantile.h"

#include "VizoGlobalData.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerScenic.h"

#include "LumbrResources_toolkit.h"
#include "VmImageLoad.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace vm_bench;

void Print(const char* what, const std::vector<double>& ms)
{
    std::printf("%-44s median %7.3f ms   p95 %7.3f ms\n", what, bench::Quantile(ms, 0.5), bench::Quantile(ms, 0.95));
}

} // namespace

int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int rounds = smoke ? 3 : (argc > 1 ? std::max(1, std::atoi(argv[1])) : 200);
    HINSTANCE module = LumbrResources_toolkit();
    VIZOToolkitStartUp();
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerScenic));
    auto* scenic = DYNAMIC_DOWNCAST(CVizoVisualManagerScenic, CVizoVisualManager::GetActive());
    if (scenic == nullptr || !scenic->SetStyle(1) || !scenic->IsStyleLoaded()) {
        std::fprintf(stderr, "the Scenic style did not load\n");
        return 1;
    }
    std::vector<PngBytes> pngs;
    AddPngs(module, LUMBR_SCENIC_RC, {}, pngs);
    std::printf("Scenic style 1: %zu PNG strips, %d rounds\n", pngs.size(), rounds);

    const auto [load, decode, total] = TimeLoads(rounds, pngs, [&] { scenic->OnUpdateSystemColors(); });
    if (!scenic->IsStyleLoaded() || total == 0) {
        std::fprintf(stderr, "a round lost the style\n");
        return 1;
    }
    Print("Scenic OnUpdateSystemColors (style 1)", load);
    Print("libpng decoding the same PNGs", decode);
    std::printf("ratio of medians %.2f (target: at most 25 ms and 1.5x)\n",
                bench::Quantile(load, 0.5) / std::max(1e-9, bench::Quantile(decode, 0.5)));
    scenic->SetStyle(0);
    CVizoVisualManager::DestroyActive(FALSE);
    return 0;
}
