// The yardstick of the SVG benchmark: librsvg loads and renders the same
// corpora in-process, timed the same way as svg_bench. With --refs DIR it
// also times rsvg-convert (-a -w -h) on every icon at both sizes, and writes
// the reference PNGs that svg_bench compares against as an application gets
// them from librsvg: the document drawn into a side x side viewport
// (rsvg_handle_render_document: aspect kept, centred to the fraction of a
// pixel, where rsvg-convert puts it in the top left corner).
// --sizes picks the reference sizes (default "own,256"; "own" is each corpus's own size).
// A benchmark, not a test: `svg_bench_rsvg [--refs DIR] [--sizes LIST] [--passes N] [--cpu] [dirA dirB dirC]`.
#include "SvgCorpus.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace {

using svgbench::Ms;
using svgbench::Now;
using svgbench::Samples;

std::vector<RsvgHandle*> LoadAll(const svgbench::Corpus& corpus) {
    std::vector<RsvgHandle*> handles;
    for (const auto& icon : corpus.icons) {
        GError* error = nullptr;
        RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(icon.bytes.data()), icon.bytes.size(), &error);
        if (error) g_error_free(error);
        handles.push_back(h);
    }
    return handles;
}

// One rendering of every icon into a side x side surface (aspect kept, centred).
void RenderAll(const std::vector<RsvgHandle*>& handles, int side, bool opaque) {
    for (RsvgHandle* h : handles) {
        if (!h) continue;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
        cairo_t* cr = cairo_create(surface);
        if (opaque) {
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
        }
        RsvgRectangle viewport{0, 0, double(side), double(side)};
        GError* error = nullptr;
        rsvg_handle_render_document(h, cr, &viewport, &error);
        if (error) g_error_free(error);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
}

// The reference picture of a file: the document in a side x side viewport.
bool WriteReference(const std::string& in, const std::string& out, int side) {
    GError* error = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_file(in.c_str(), &error);
    if (error) g_error_free(error);
    if (!h) return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, double(side), double(side)};
    error = nullptr;
    const bool drawn = rsvg_handle_render_document(h, cr, &viewport, &error);
    if (error) g_error_free(error);
    cairo_destroy(cr);
    const bool written = drawn && cairo_surface_write_to_png(surface, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    g_object_unref(h);
    return written;
}

int RunConvert(const std::string& in, const std::string& out, int side) {
    const std::string s = std::to_string(side);
    const char* argv[] = {"rsvg-convert", "-a", "-w", s.c_str(), "-h", s.c_str(), in.c_str(), "-o", out.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "rsvg-convert", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string refs;
    int passes = 3;
    int first = 1;
    std::vector<int> sizes = {0, 256};
    while (first < argc && argv[first][0] == '-') {
        const std::string opt = argv[first];
        if (opt == "--refs" && first + 1 < argc) refs = argv[first + 1], first += 2;
        else if (opt == "--cpu") svgbench::g_cpuTime = true, ++first;
        else if (opt == "--sizes" && first + 1 < argc && svgbench::ParseSizes(argv[first + 1], sizes)) first += 2;
        else if (opt == "--passes" && first + 1 < argc) passes = std::max(1, std::atoi(argv[first + 1])), first += 2;
        else {
            std::fprintf(stderr, "usage: %s [--refs DIR] [--sizes LIST] [--passes N] [--cpu] [dirA dirB dirC]\n", argv[0]);
            return 2;
        }
    }
    auto corpora = svgbench::DefaultCorpora(argc, argv, first);
    std::printf("librsvg %d.%d.%d, best / median of %d passes%s\n", LIBRSVG_MAJOR_VERSION, LIBRSVG_MINOR_VERSION, LIBRSVG_MICRO_VERSION, passes, svgbench::g_cpuTime ? ", CPU time" : "");
    for (auto& corpus : corpora) {
        Samples load, own[2], big[2];
        for (int p = 0; p < passes; ++p) {
            double t0 = Now();
            auto handles = LoadAll(corpus);
            load.Add(Now() - t0);
            for (int opaque = 1; opaque >= 0; --opaque) {
                t0 = Now();
                RenderAll(handles, corpus.size, opaque);
                own[opaque].Add(Now() - t0);
                t0 = Now();
                RenderAll(handles, 256, opaque);
                big[opaque].Add(Now() - t0);
            }
            for (RsvgHandle* h : handles)
                if (h) g_object_unref(h);
        }
        std::printf("corpus %s (%s): %zu icons (%d outside the subset)\n", corpus.label, corpus.dir.c_str(), corpus.icons.size(), corpus.skipped);
        std::printf("  load                  %s\n", Ms(load).c_str());
        std::printf("  render %3d px opaque  %s   transparent %s\n", corpus.size, Ms(own[1]).c_str(), Ms(own[0]).c_str());
        std::printf("  render 256 px opaque  %s   transparent %s\n", Ms(big[1]).c_str(), Ms(big[0]).c_str());

        if (refs.empty()) continue;
        for (int side : svgbench::CorpusSizes(sizes, corpus)) {
            const std::string dir = refs + "/" + corpus.label + "/" + std::to_string(side);
            std::filesystem::create_directories(dir);
            int failed = 0;
            // Wall time always: the work is in child processes.
            const auto t0 = std::chrono::steady_clock::now();
            for (const auto& icon : corpus.icons)
                if (RunConvert(icon.path, dir + "/" + icon.name + ".png", side) != 0) ++failed;
            const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            std::printf("  rsvg-convert %3d px: %zu files in %.2f s, %.2f ms per file (process start included), %d failed\n", side,
                        corpus.icons.size(), total, total * 1e3 / std::max<size_t>(1, corpus.icons.size()), failed);
            int unwritten = 0;
            for (const auto& icon : corpus.icons)
                if (!WriteReference(icon.path, dir + "/" + icon.name + ".png", side)) ++unwritten;
            std::printf("  references %3d px: the document in the viewport, %d not written\n", side, unwritten);
        }
    }
    return 0;
}
