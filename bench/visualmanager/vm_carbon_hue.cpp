// The Carbon look's colorization: ApplyHueSaturation at hue 40 and
// saturation offset 0.2 over its 27 image strips (and its colour links),
// beside ImageMagick's MagickCore ModulateImage in HSL over the same strips'
// pixels, in one process; medians and 95th percentiles of each round.
// The reference side is built only where MagickCore's development files
// are installed. A benchmark, not a test.
//   vm_carbon_hue [rounds]
//   vm_carbon_hue --smoke       a few rounds
#include "BenchQuantile.h"

#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerCarbon.h"

#include "LumbrResources_toolkit.h"
#include "WinGdi.h"

#if LUMBR_HAVE_MAGICKCORE
#include <magick/MagickCore.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void Print(const char* what, const std::vector<double>& ms)
{
    std::printf("%-48s median %7.3f ms   p95 %7.3f ms\n", what, bench::Quantile(ms, 0.5), bench::Quantile(ms, 0.95));
}

struct HueStrip {
    int width = 0, height = 0;
    std::vector<unsigned char> bgra;
};

// The loaded source strips of the image links, as 32-bit rows.
std::vector<HueStrip> SourceStrips(const CVizoVisualManagerCarbon& carbon)
{
    std::vector<HueStrip> out;
    const auto& links = carbon.GetImageLinks();
    for (INT_PTR i = 0; i < links.GetSize(); ++i) {
        HBITMAP h = links[i].m_pImageSrc->GetImageWell();
        DIBSECTION ds{};
        if (h == nullptr || ::GetObjectW(h, sizeof(ds), &ds) != static_cast<int>(sizeof(ds)) ||
            ds.dsBm.bmBits == nullptr || ds.dsBm.bmBitsPixel != 32)
            continue;
        HueStrip s;
        s.width = ds.dsBm.bmWidth;
        s.height = ds.dsBm.bmHeight;
        s.bgra.resize(static_cast<size_t>(s.width) * s.height * 4);
        for (int y = 0; y < s.height; ++y)
            std::memcpy(&s.bgra[static_cast<size_t>(y) * s.width * 4],
                        static_cast<const unsigned char*>(ds.dsBm.bmBits) + static_cast<size_t>(y) * ds.dsBm.bmWidthBytes,
                        static_cast<size_t>(s.width) * 4);
        out.push_back(std::move(s));
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int rounds = smoke ? 3 : (argc > 1 ? std::max(1, std::atoi(argv[1])) : 300);
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerCarbon));
    auto* carbon = DYNAMIC_DOWNCAST(CVizoVisualManagerCarbon, CVizoVisualManager::GetActive());
    if (carbon == nullptr || !carbon->IsCarbonLook()) {
        std::fprintf(stderr, "the Carbon style did not load\n");
        return 1;
    }
    const std::vector<HueStrip> strips = SourceStrips(*carbon);
    size_t pixels = 0;
    for (const HueStrip& s : strips)
        pixels += static_cast<size_t>(s.width) * s.height;
    std::printf("Carbon: %zu of %d image links loaded, %zu pixels, %d rounds\n", strips.size(),
                static_cast<int>(carbon->GetImageLinks().GetSize()), pixels, rounds);

    carbon->SetHueSaturation(40, 0.2);
    std::vector<double> apply;
    for (int r = 0; r < rounds; ++r) {
        auto t0 = Clock::now();
        carbon->ApplyHueSaturation();
        apply.push_back(Ms(t0, Clock::now()));
    }
    Print("Carbon ApplyHueSaturation(40, 0.2)", apply);
    [[maybe_unused]] const double ours = bench::Quantile(apply, 0.5);

#if LUMBR_HAVE_MAGICKCORE
    MagickCoreGenesis(argv[0], MagickFalse);
    // One thread, as the theme's pass runs.
    SetMagickResourceLimit(ThreadResource, 1);
    ExceptionInfo* exception = AcquireExceptionInfo();
    std::vector<Image*> images;
    for (const HueStrip& s : strips) {
        Image* image = ConstituteImage(static_cast<size_t>(s.width), static_cast<size_t>(s.height), "BGRA", CharPixel,
                                       s.bgra.data(), exception);
        if (image == nullptr)
            continue;
        SetImageArtifact(image, "modulate:colorspace", "HSL");
        images.push_back(image);
    }
    // Brightness kept, saturation raised a fifth, hue turned by 40 degrees
    // (100 is no turn, 200 half a turn).
    const char* modulate = "100,120,122.222";
    std::vector<double> reference;
    for (int r = 0; r < rounds; ++r) {
        auto t0 = Clock::now();
        for (Image* image : images)
            ModulateImage(image, modulate);
        reference.push_back(Ms(t0, Clock::now()));
    }
    Print("MagickCore ModulateImage (HSL), same strips", reference);
    const double theirs = bench::Quantile(reference, 0.5);
    std::printf("ratio of medians %.2f (target: at most 3 ms and 1x)\n", ours / std::max(1e-9, theirs));
    for (Image* image : images)
        DestroyImage(image);
    DestroyExceptionInfo(exception);
    MagickCoreTerminus();
#else
    std::printf("MagickCore not installed: the reference side is not built (target: at most 3 ms)\n");
#endif
    carbon->SetHueSaturation(0, 0);
    CVizoVisualManager::DestroyActive(FALSE);
    return 0;
}
