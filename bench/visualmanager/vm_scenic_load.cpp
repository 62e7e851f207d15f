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
#include "Resources.h"

#include <png.h>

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

// Every "SCENIC_" PNG of the toolkit module, by the names its resource
// script lists.
std::vector<PngBytes> ScenicPngs(HINSTANCE module)
{
    std::vector<PngBytes> out;
    FILE* f = std::fopen(LUMBR_SCENIC_RC, "r");
    if (f == nullptr)
        return out;
    char line[512];
    while (std::fgets(line, sizeof line, f) != nullptr) {
        char name[256] = {}, type[64] = {};
        if (std::sscanf(line, "%255s %63s", name, type) != 2 || std::strcmp(type, "PNG") != 0)
            continue;
        const std::wstring wide(name, name + std::strlen(name));
        HRSRC res = FindResourceW(module, wide.c_str(), L"PNG");
        if (res != nullptr)
            out.push_back({static_cast<const unsigned char*>(LockResource(LoadResource(module, res))),
                           SizeofResource(module, res), 0});
    }
    std::fclose(f);
    return out;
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
    const std::vector<PngBytes> pngs = ScenicPngs(module);
    std::printf("Scenic style 1: %zu PNG strips, %d rounds\n", pngs.size(), rounds);

    std::vector<double> load, decode;
    std::vector<unsigned char> pixels;
    size_t total = 0;
    for (int r = 0; r < rounds; ++r) {
        auto t0 = Clock::now();
        scenic->OnUpdateSystemColors();
        auto t1 = Clock::now();
        for (PngBytes png : pngs)
            total += DecodeRgba(png, pixels);
        auto t2 = Clock::now();
        load.push_back(Ms(t0, t1));
        decode.push_back(Ms(t1, t2));
    }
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
