// PNG decode -> encode -> decode: whatever decodes must encode, and the
// second decode must give the same size, depth and pixels (colours of
// translucent pixels may round; their alpha may not).
#include <cstdlib>
#include <vector>

#include "../FuzzEntry.h"
#include "VizoPngImage.h"
#include "VizoScanliner.h"
#include "VizoToolBarImages.h"

namespace {

struct FACTS {
    int width = 0, height = 0, bpp = 0;
};

FACTS FactsOf(HBITMAP hbm)
{
    BITMAP bm = {};
    ::GetObjectW(hbm, sizeof bm, &bm);
    return {bm.bmWidth, bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight, bm.bmBitsPixel};
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    CVizoPngImage first;
    if (!first.LoadFromBuffer(data, size))
        return 0;
    const FACTS a = FactsOf(first);
    if (a.bpp == 32)
        CVizoToolBarImages::PreMultiplyAlpha(first); // saves take premultiplied pixels
    std::vector<BYTE> encoded;
    if (!first.SaveToBuffer(encoded))
        std::abort();
    CVizoPngImage second;
    if (!second.LoadFromBuffer(encoded.data(), encoded.size()))
        std::abort();
    const FACTS b = FactsOf(second);
    if (a.width != b.width || a.height != b.height || a.bpp != b.bpp)
        std::abort();
    CVizoScanliner s1(first), s2(second);
    const int n = a.bpp / 8;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const BYTE* p = s1.Row(y) + x * n;
            const BYTE* q = s2.Row(y) + x * n;
            if (n == 4 && p[3] != q[3])
                std::abort();
            if (n == 3 && (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]))
                std::abort();
        }
    return 0;
}
