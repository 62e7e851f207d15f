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
#include "Resources.h"

#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct PngBytes {
    const unsigned char* data;
    size_t size;
    size_t at;
};

// The PNGs a resource script lists whose names start with one of the prefixes.
void AddPngs(HINSTANCE module, const char* rcPath, const std::vector<std::string>& prefixes, std::vector<PngBytes>& out)
{
    FILE* f = std::fopen(rcPath, "r");
    if (f == nullptr)
        return;
    char line[512];
    while (std::fgets(line, sizeof line, f) != nullptr) {
        char name[256] = {}, type[64] = {};
        if (std::sscanf(line, "%255s %63s", name, type) != 2 || std::strcmp(type, "PNG") != 0)
            continue;
        std::string n(name);
        if (n.size() >= 2 && n.front() == '"' && n.back() == '"')
            n = n.substr(1, n.size() - 2);
        if (std::none_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return n.rfind(p, 0) == 0; }))
            continue;
        const std::wstring wide(n.begin(), n.end());
        HRSRC res = FindResourceW(module, wide.c_str(), L"PNG");
        if (res != nullptr)
            out.push_back({static_cast<const unsigned char*>(LockResource(LoadResource(module, res))),
                           SizeofResource(module, res), 0});
    }
    std::fclose(f);
}

// One PNG to 8-bit RGBA rows; the pixel count, 0 on failure.
size_t DecodeRgba(PngBytes png, std::vector<unsigned char>& pixels)
{
    png_structp p = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(p);
    if (setjmp(png_jmpbuf(p))) {
        png_destroy_read_struct(&p, &info, nullptr);
        return 0;
    }
    png_set_read_fn(p, &png, [](png_structp ps, png_bytep out, png_size_t n) {
        auto* src = static_cast<PngBytes*>(png_get_io_ptr(ps));
        if (src->at + n > src->size)
            png_error(ps, "short");
        std::memcpy(out, src->data + src->at, n);
        src->at += n;
    });
    png_read_info(p, info);
    png_set_expand(p);
    png_set_gray_to_rgb(p);
    png_set_add_alpha(p, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(p, info);
    const png_uint_32 w = png_get_image_width(p, info), h = png_get_image_height(p, info);
    pixels.resize(size_t(w) * h * 4);
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = &pixels[size_t(y) * w * 4];
    png_read_image(p, rows.data());
    png_destroy_read_struct(&p, &info, nullptr);
    return size_t(w) * h;
}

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
        std::vector<double> load, decode;
        std::vector<unsigned char> pixels;
        size_t total = 0;
        for (int r = 0; r < rounds; ++r) {
            auto t0 = Clock::now();
            pManager->OnUpdateSystemColors();
            auto t1 = Clock::now();
            for (PngBytes png : pngs)
                total += DecodeRgba(png, pixels);
            auto t2 = Clock::now();
            load.push_back(Ms(t0, t1));
            decode.push_back(Ms(t1, t2));
        }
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
