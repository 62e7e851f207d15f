// One SVG file to one PNG through the default graphics manager, a process per
// icon, for timing start-up beside `rsvg-convert -a -w N -h N -o OUT IN`.
// A benchmark tool, not a test:
//   svg_to_png -w N -h N [-o OUT] [--with-fonts] IN   (OUT defaults to standard output)
// --with-fonts builds the toolkit's fonts at start-up too, to time what a
// process that also writes text pays.
#include "VizoGlobalData.h"
#include "VizoGraphicsStartUp.h"
#include "VizoSVGImage.h"
#include "WinGdi.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    int cx = 0, cy = 0;
    std::string in, out;
    bool withFonts = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "-w" || a == "-h" || a == "-o") && i + 1 < argc) {
            const char* v = argv[++i];
            if (a == "-o") out = v;
            else (a == "-w" ? cx : cy) = std::atoi(v);
        } else if (a == "--with-fonts") {
            withFonts = true;
        } else if (a == "-a") {
            // the aspect is always kept
        } else if (!a.empty() && a[0] != '-' && in.empty()) {
            in = a;
        } else {
            std::fprintf(stderr, "usage: %s -w N -h N [-o OUT] [--with-fonts] IN\n", argv[0]);
            return 2;
        }
    }
    if (in.empty() || cx <= 0 || cy <= 0 || cx > 16384 || cy > 16384) {
        std::fprintf(stderr, "usage: %s -w N -h N [-o OUT] IN (sides 1 to 16384)\n", argv[0]);
        return 2;
    }
    VIZOGraphicsStartUp();
    if (withFonts) VIZOGetGlobalData();
    CVizoSVGImage image;
    const std::wstring path(in.begin(), in.end());
    if (!image.LoadFromFile(path.c_str())) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], in.c_str());
        return 1;
    }
    HBITMAP hbm = image.ExportToBitmap(CSize(cx, cy), static_cast<COLORREF>(-1), TRUE, FALSE);
    DIBSECTION dib{};
    if (!hbm || !::GetObjectW(hbm, sizeof dib, &dib) || !dib.dsBm.bmBits || dib.dsBm.bmBitsPixel != 32) {
        std::fprintf(stderr, "%s: cannot draw %s\n", argv[0], in.c_str());
        if (hbm) ::DeleteObject(hbm);
        return 1;
    }
    const int w = dib.dsBm.bmWidth, h = std::abs(dib.dsBm.bmHeight);
    const bool bottomUp = dib.dsBmih.biHeight > 0; // the bitmap part always reports a positive height
    std::vector<std::uint8_t> px(static_cast<size_t>(w) * h * 4);
    const auto* bits = static_cast<const std::uint8_t*>(dib.dsBm.bmBits);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = bits + static_cast<size_t>(bottomUp ? h - 1 - y : y) * dib.dsBm.bmWidthBytes;
        std::uint8_t* o = px.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w * 4; x += 4) {
            const int a = row[x + 3];
            for (int c = 0; c < 3; ++c)
                o[x + c] = static_cast<std::uint8_t>(a == 0 || a == 255 ? row[x + c] : std::min(255, (row[x + c] * 255 + a / 2) / a));
            o[x + 3] = static_cast<std::uint8_t>(a);
        }
    }
    ::DeleteObject(hbm);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(w);
    png.height = static_cast<png_uint_32>(h);
    png.format = PNG_FORMAT_BGRA;
    const bool ok = out.empty() ? png_image_write_to_stdio(&png, stdout, 0, px.data(), 0, nullptr)
                                : png_image_write_to_file(&png, out.c_str(), 0, px.data(), 0, nullptr);
    if (!ok) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], out.empty() ? "standard output" : out.c_str());
        return 1;
    }
    return 0;
}
