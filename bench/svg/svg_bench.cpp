// Loads the benchmark's icon corpora as SVG images and exports each through
// the default graphics manager at its own size and at 256 x 256 (aspect
// kept), opaque (one pass) and transparent (two passes), timed the same way
// as svg_bench_rsvg times librsvg. With --refs DIR (the PNGs svg_bench_rsvg
// wrote with rsvg-convert) it measures accuracy: a file passes when 99 % of
// its premultiplied pixels lie within 8 of the reference in every channel.
// A benchmark, not a test: it asserts nothing.
// With --digest it prints a checksum of every exported pixel per corpus and
// mode instead, so that a speed change can show it still draws the same.
// --sizes picks the accuracy sizes (default "own,256"; "own" is each corpus's own size).
//   svg_bench [--refs DIR] [--sizes LIST] [--out DIR] [--passes N] [--cpu] [--digest] [--two-pass] [--compare-passes] [--only own|256][-opaque|-transparent] [dirA dirB dirC]
#include "SvgCorpus.h"
#include "VizoGraphicsManager.h"
#include "VizoGraphicsStartUp.h"
#include "VizoSVGImage.h"
#include "WinGdi.h"

#include <png.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using svgbench::Ms;
using svgbench::Now;
using svgbench::Samples;

// Premultiplied BGRA of a straight-alpha PNG.
bool ReadPremultiplied(const std::string& path, int& cx, int& cy, std::vector<std::uint8_t>& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // The format has to be set between the two libpng calls: the first fills in the file's own
    // format, and the second converts to whatever stands here. That gives 4 bytes per pixel for
    // grey, palette or RGB files too, which the buffer size below relies on.
    image.format = PNG_FORMAT_BGRA;
    cx = static_cast<int>(image.width);
    cy = static_cast<int>(image.height);
    out.assign(static_cast<size_t>(cx) * cy * 4, 0);
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) return false;
    // Adding 127 rounds the division to the nearest value: colour 200 at alpha 128 gives (25600 +
    // 127) / 255 = 100. The alpha byte at i + 3 stays as it is.
    for (size_t i = 0; i < out.size(); i += 4)
        for (int c = 0; c < 3; ++c) out[i + c] = static_cast<std::uint8_t>((out[i + c] * out[i + 3] + 127) / 255);
    return true;
}

// Straight-alpha PNG of premultiplied BGRA, for looking at.
void WritePng(const std::string& path, int cx, int cy, std::vector<std::uint8_t> px) {
    // Undoes the premultiplication: colour 100 at alpha 128 becomes (25500 + 64) / 128 = 199.
    // Alpha 0 would divide by zero and alpha 255 changes nothing, so both are skipped; the min
    // catches a colour larger than its alpha, which would overflow the byte. The vector came by
    // value, so the caller's pixels stay premultiplied.
    for (size_t i = 0; i < px.size(); i += 4)
        if (px[i + 3] && px[i + 3] < 255)
            for (int c = 0; c < 3; ++c) px[i + c] = static_cast<std::uint8_t>(std::min(255, (px[i + c] * 255 + px[i + 3] / 2) / px[i + 3]));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(cx);
    image.height = static_cast<png_uint_32>(cy);
    image.format = PNG_FORMAT_BGRA;
    png_image_write_to_file(&image, path.c_str(), 0, px.data(), 0, nullptr);
}

// Copies the pixels out, so the caller may delete the bitmap straight afterwards. On false, cx, cy
// and out keep their earlier values.
bool Pixels(HBITMAP hbm, int& cx, int& cy, std::vector<std::uint8_t>& out) {
    DIBSECTION dib{};
    if (!hbm || !::GetObjectW(hbm, sizeof dib, &dib) || !dib.dsBm.bmBits || dib.dsBm.bmBitsPixel != 32) return false;
    cx = dib.dsBm.bmWidth;
    cy = std::abs(dib.dsBm.bmHeight);
    const auto* p = static_cast<const std::uint8_t*>(dib.dsBm.bmBits);
    // At 32 bits a row is a whole number of 4-byte units and has no padding, so a single block
    // copy is enough. This is why other depths are refused above.
    out.assign(p, p + static_cast<size_t>(cx) * cy * 4);
    return true;
}

// Tally for one corpus at one size. Every compared icon ends either in passed or as one line in
// failures, so compared equals passed plus the number of failures.
struct Accuracy {
    int passed = 0, compared = 0;
    std::vector<std::string> failures;
};

void Compare(const svgbench::Icon& icon, CVizoSVGImage& image, int side, const std::string& refDir, const std::string& outDir,
             Accuracy& acc) {
    int rx = 0, ry = 0, cx = 0, cy = 0;
    std::vector<std::uint8_t> ref, ours;
    // An icon without a readable reference leaves before the count goes up, so it is neither a
    // pass nor a failure.
    if (!ReadPremultiplied(refDir + "/" + icon.name + ".png", rx, ry, ref)) return;
    ++acc.compared;
    HBITMAP hbm = image.ExportToBitmap(CSize(side, side), static_cast<COLORREF>(-1), TRUE, FALSE);
    const bool got = Pixels(hbm, cx, cy, ours);
    if (hbm) ::DeleteObject(hbm);
    char line[512];
    if (!got) {
        std::snprintf(line, sizeof line, "%s @%d: no export (%ls)", icon.name.c_str(), side,
                      image.GetErrorLog().empty() ? L"" : image.GetErrorLog().back().GetString());
        acc.failures.push_back(line);
        return;
    }
    // rsvg-convert -a may give a non-square icon its own aspect; compare the common part.
    const int w = std::min(cx, rx), h = std::min(cy, ry);
    long bad = 0;
    int worst = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                // Each picture is indexed with its own width, cx or rx, because their rows differ
                // in length when the sizes differ.
                const int d = std::abs(int(ours[(size_t(y) * cx + x) * 4 + c]) - int(ref[(size_t(y) * rx + x) * 4 + c]));
                worst = std::max(worst, d);
                if (d > 8) {
                    ++bad;
                    // One channel out of range condemns the whole pixel; without the break it
                    // could be counted up to four times and the share would be wrong.
                    break;
                }
            }
    // At 48 x 48 there are 2304 pixels: 23 bad ones leave 99.002 % and pass, 24 leave 98.96 % and
    // fail.
    const double share = 1.0 - double(bad) / (double(w) * h);
    // A size mismatch fails the icon even if the common part agrees completely.
    if (share >= 0.99 && cx == rx && cy == ry) {
        ++acc.passed;
        return;
    }
    std::snprintf(line, sizeof line, "%s @%d: %.2f %% within 8 (largest difference %d)%s", icon.name.c_str(), side, share * 100, worst,
                  cx == rx && cy == ry ? "" : " (reference size differs)");
    acc.failures.push_back(line);
    if (!outDir.empty()) WritePng(outDir + "/" + icon.name + "_" + std::to_string(side) + ".png", cx, cy, ours);
}

// FNV-1a over the rows of an exported bitmap (its padding left out).
std::uint64_t Digest(HBITMAP hbm, std::uint64_t h) {
    DIBSECTION dib{};
    // A failed export still multiplies the hash, so it leaves its mark on the corpus checksum and
    // the chain goes on with the next icon.
    if (!hbm || !::GetObjectW(hbm, sizeof dib, &dib) || !dib.dsBm.bmBits) return h * 1099511628211ull;
    const auto* p = static_cast<const std::uint8_t*>(dib.dsBm.bmBits);
    // Counts only the bytes that hold pixels, while the loop steps by bmWidthBytes. A 24-bit row
    // of 22 pixels, for example, has 66 such bytes in a stride of 68.
    const size_t row = static_cast<size_t>(dib.dsBm.bmWidth) * dib.dsBm.bmBitsPixel / 8;
    for (int y = 0; y < std::abs(dib.dsBm.bmHeight); ++y)
        for (size_t x = 0; x < row; ++x) h = (h ^ p[static_cast<size_t>(y) * dib.dsBm.bmWidthBytes + x]) * 1099511628211ull;
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    std::string refs, out, only;  // --only (for profiling): "256-transparent", "own", "opaque"...
    int passes = 3;
    // 0 stands for the corpus's own size until CorpusSizes resolves it.
    std::vector<int> sizes = {0, 256};
    bool digest = false, comparePasses = false;
    int first = 1;
    // Options end at the first argument without a dash; what follows replaces the corpus folders
    // in order. An option lacking its value, or a size list that ParseSizes rejects, matches no
    // branch and ends in the usage text.
    while (first < argc && argv[first][0] == '-') {
        const std::string opt = argv[first];
        if (opt == "--refs" && first + 1 < argc) refs = argv[first + 1], first += 2;
        else if (opt == "--out" && first + 1 < argc) out = argv[first + 1], first += 2;
        else if (opt == "--only" && first + 1 < argc) only = argv[first + 1], first += 2;
        else if (opt == "--cpu") svgbench::g_cpuTime = true, ++first;
        else if (opt == "--sizes" && first + 1 < argc && svgbench::ParseSizes(argv[first + 1], sizes)) first += 2;
        else if (opt == "--digest") digest = true, ++first;
        else if (opt == "--two-pass") CVizoSVGImage::s_bOnePassAlpha = FALSE, ++first;
        else if (opt == "--compare-passes") comparePasses = true, ++first;
        else if (opt == "--passes" && first + 1 < argc) passes = std::max(1, std::atoi(argv[first + 1])), first += 2;
        else {
            std::fprintf(stderr, "usage: %s [--refs DIR] [--sizes LIST] [--out DIR] [--passes N] [--cpu] [--digest] [--two-pass] [--compare-passes] [--only own|256][-opaque|-transparent] [dirA dirB dirC]\n", argv[0]);
            return 2;
        }
    }
    VIZOGraphicsStartUp();
    {
        // The probe serves only to report the manager's kind, -1 if none could be made. The
        // enclosing block frees it before any timing starts.
        std::unique_ptr<CVizoGraphicsManager> probe(CVizoGraphicsManager::CreateInstance(0, TRUE, nullptr));
        std::printf("default manager: kind %d, best / median of %d passes%s\n", probe ? probe->GetType() : -1, passes, svgbench::g_cpuTime ? ", CPU time" : "");
    }
    if (!out.empty()) std::filesystem::create_directories(out);
    auto corpora = svgbench::DefaultCorpora(argc, argv, first);
    // Checksums are not timed, so repeating them would add nothing.
    if (digest) passes = 1;
    for (auto& corpus : corpora) {
        // Index 1 holds the opaque times and 0 the transparent ones, matching the loop variable
        // below.
        Samples load, own[2], big[2];
        // Declared outside the pass loop because the pass comparison and the accuracy check reuse
        // the last pass's images. images[i] belongs to corpus.icons[i]; a failed load therefore
        // keeps its slot.
        std::vector<std::unique_ptr<CVizoSVGImage>> images;
        int failedLoads = 0;
        for (int p = 0; p < passes; ++p) {
            // Emptied before the clock starts, so that destroying the previous pass's images does
            // not count as loading time.
            images.clear();
            failedLoads = 0;
            double t0 = Now();
            for (const auto& icon : corpus.icons) {
                images.push_back(std::make_unique<CVizoSVGImage>());
                if (!images.back()->LoadFromBuffer(icon.bytes.data(), icon.bytes.size())) ++failedLoads;
            }
            load.Add(Now() - t0);
            for (int opaque = 1; opaque >= 0; --opaque) {
                const COLORREF background = opaque ? RGB(255, 255, 255) : static_cast<COLORREF>(-1);
                for (int big256 = 0; big256 < 2; ++big256) {
                    const int side = big256 ? 256 : corpus.size;
                    const std::string mode = std::string(big256 ? "256" : "own") + (opaque ? "-opaque" : "-transparent");
                    // A substring match: "own" keeps both modes at that size, "opaque" keeps both
                    // sizes, "256-transparent" a single mode. A mode left out collects no samples
                    // and is printed as 0.0.
                    if (!only.empty() && mode.find(only) == std::string::npos) continue;
                    if (digest) {
                        // The hash starts afresh for each mode and then runs through all the
                        // icons, so their order matters as well as their pixels.
                        std::uint64_t h = 14695981039346656037ull;
                        for (auto& image : images) {
                            HBITMAP hbm = image->ExportToBitmap(CSize(side, side), background, TRUE, FALSE);
                            h = Digest(hbm, h);
                            if (hbm) ::DeleteObject(hbm);
                        }
                        std::printf("digest %s %s %016llx\n", corpus.label, mode.c_str(), static_cast<unsigned long long>(h));
                        continue;
                    }
                    // One sample covers the whole corpus, including the deletion of each bitmap.
                    t0 = Now();
                    for (auto& image : images)
                        if (HBITMAP hbm = image->ExportToBitmap(CSize(side, side), background, TRUE, FALSE)) ::DeleteObject(hbm);
                    (big256 ? big[opaque] : own[opaque]).Add(Now() - t0);
                }
            }
        }
        if (digest) continue;
        if (comparePasses) {
            // Transparent exports in one pass against the colour and coverage passes.
            for (int side : {corpus.size, 256}) {
                int differing = 0, worst[2] = {0, 0};
                for (size_t i = 0; i < images.size(); ++i) {
                    std::vector<std::uint8_t> px[2];
                    int cx = 0, cy = 0;
                    for (int k = 0; k < 2; ++k) {
                        // The switch is static and so affects every image: k = 0 exports in one
                        // pass, k = 1 in two.
                        CVizoSVGImage::s_bOnePassAlpha = k == 0;
                        HBITMAP hbm = images[i]->ExportToBitmap(CSize(side, side), static_cast<COLORREF>(-1), TRUE, FALSE);
                        Pixels(hbm, cx, cy, px[k]);
                        if (hbm) ::DeleteObject(hbm);
                    }
                    // Byte 3 of each pixel is alpha, so j % 4 == 3 picks slot 1 for it and slot 0
                    // for the three colour bytes. If only one of the two exports gave pixels, the
                    // sizes differ and both slots get the full 255.
                    int d[2] = {0, 0};  // colour, alpha
                    if (px[0].size() != px[1].size()) d[0] = d[1] = 255;
                    else
                        for (size_t j = 0; j < px[0].size(); ++j) d[j % 4 == 3] = std::max(d[j % 4 == 3], std::abs(int(px[0][j]) - int(px[1][j])));
                    if (d[0] || d[1]) {
                        ++differing;
                        std::printf("    %s @%d: colour differs by up to %d, alpha by up to %d\n", corpus.icons[i].name.c_str(), side, d[0], d[1]);
                    }
                    worst[0] = std::max(worst[0], d[0]);
                    worst[1] = std::max(worst[1], d[1]);
                }
                std::printf("  one pass against two at %d px: %d of %zu files differ, colour by up to %d, alpha by up to %d\n", side, differing,
                            images.size(), worst[0], worst[1]);
            }
            // The loop above ends with the switch on two passes; the exports that follow are to
            // run in one.
            CVizoSVGImage::s_bOnePassAlpha = TRUE;
        }
        std::printf("corpus %s (%s): %zu icons (%d outside the subset), %d failed to load\n", corpus.label, corpus.dir.c_str(),
                    corpus.icons.size(), corpus.skipped, failedLoads);
        std::printf("  load                  %s\n", Ms(load).c_str());
        std::printf("  export %3d px opaque  %s   transparent %s\n", corpus.size, Ms(own[1]).c_str(), Ms(own[0]).c_str());
        std::printf("  export 256 px opaque  %s   transparent %s\n", Ms(big[1]).c_str(), Ms(big[0]).c_str());
        if (refs.empty()) continue;
        for (int side : svgbench::CorpusSizes(sizes, corpus)) {
            Accuracy acc;
            // The same layout that svg_bench_rsvg writes, such as DIR/A/48 for corpus A at 48
            // pixels.
            const std::string refDir = refs + "/" + corpus.label + "/" + std::to_string(side);
            for (size_t i = 0; i < corpus.icons.size(); ++i) Compare(corpus.icons[i], *images[i], side, refDir, out, acc);
            // With no reference found compared is 0, and the condition avoids dividing by it.
            std::printf("  accuracy %3d px: %d of %d files pass (%.1f %%)\n", side, acc.passed, acc.compared,
                        acc.compared ? 100.0 * acc.passed / acc.compared : 0.0);
            for (const std::string& f : acc.failures) std::printf("    %s\n", f.c_str());
        }
    }
    return 0;
}
