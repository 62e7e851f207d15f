// What the image-style load benchmarks share: the PNGs a resource script
// lists, read from the toolkit module; libpng decoding them into RGBA, the
// plainest way to get the same pixels; and the timed rounds of a style's
// colour update beside that decoding.
#pragma once

#include "Resources.h"

#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace vm_bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct PngBytes {
    const unsigned char* data;
    size_t size;
    size_t at;
};

// The PNGs a resource script lists whose names start with one of the
// prefixes; every PNG it lists when there are none.
inline void AddPngs(HINSTANCE module, const char* rcPath, const std::vector<std::string>& prefixes,
                    std::vector<PngBytes>& out)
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
        if (!prefixes.empty() &&
            std::none_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return n.rfind(p, 0) == 0; }))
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
inline size_t DecodeRgba(PngBytes png, std::vector<unsigned char>& pixels)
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

// Each round times load() and then libpng decoding every PNG, alternating.
struct LoadTimes {
    std::vector<double> load, decode;
    size_t pixels = 0; // decoded over all rounds; 0 means decoding failed
};

template <class Load>
LoadTimes TimeLoads(int rounds, const std::vector<PngBytes>& pngs, Load&& load)
{
    LoadTimes out;
    std::vector<unsigned char> pixels;
    for (int r = 0; r < rounds; ++r) {
        auto t0 = Clock::now();
        load();
        auto t1 = Clock::now();
        for (PngBytes png : pngs)
            out.pixels += DecodeRgba(png, pixels);
        auto t2 = Clock::now();
        out.load.push_back(Ms(t0, t1));
        out.decode.push_back(Ms(t1, t2));
    }
    return out;
}

} // namespace vm_bench
