// The drawing library's image files: the bytes are a file opened with
// Bitmap::FromFile. A bitmap that loads has the size it reports, its
// pixels read through LockBits, clone and draw scaled into another bitmap;
// premultiplied colour never exceeds its alpha.
#include "FuzzScratchFile.h"
#include "../FuzzEntry.h"

#include "FileApi.h"
#include "Gdiplus.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Aborting makes a broken expectation a crash the fuzzer reports, and unlike assert it still works
// under NDEBUG.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Alpha is the top byte and bounds each of the other three: 0x80800000 passes, 0x80810000 fails,
// and alpha 0 allows only 0.
bool PremultipliedPixelOk(std::uint32_t p)
{
    const std::uint32_t a = p >> 24;
    return ((p >> 16) & 0xFF) <= a && ((p >> 8) & 0xFF) <= a && (p & 0xFF) <= a;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    using namespace Gdiplus;
    const std::string& path = FuzzWriteScratchFile("gdiplus", data, size);
    if (path.empty())
        return 0;

    std::unique_ptr<Bitmap> bitmap(Bitmap::FromFile(PlatformWidePath(path).c_str()));
    Check(bitmap != nullptr);
    // A file the library refuses is an ordinary outcome and ends the input; only a null object
    // counts as a failure.
    if (bitmap->GetLastStatus() != Ok)
        return 0;
    const INT cx = static_cast<INT>(bitmap->GetWidth()), cy = static_cast<INT>(bitmap->GetHeight());
    Check(cx > 0 && cy > 0);

    BitmapData locked{};
    const Rect all(0, 0, cx, cy);
    Check(bitmap->LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &locked) == Ok);
    // The stride check also rules out a negative stride, and keeps the cx pixels read from each
    // row below within that row.
    Check(static_cast<INT>(locked.Width) == cx && static_cast<INT>(locked.Height) == cy && locked.Stride >= cx * 4);
    for (INT y = 0; y < cy; ++y) {
        // The row number is widened before multiplying, so the offset cannot overflow an int on a
        // large image.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const BYTE*>(locked.Scan0) +
                                                                 static_cast<std::ptrdiff_t>(y) * locked.Stride);
        for (INT x = 0; x < cx; ++x)
            Check(PremultipliedPixelOk(row[x]));
    }
    Check(bitmap->UnlockBits(&locked) == Ok);

    Color corner;
    Check(bitmap->GetPixel(cx - 1, cy - 1, &corner) == Ok);
    // The lower right part, its size rounded up so it is never empty: width 5 gives start 2, width
    // 3; width 1 gives start 0, width 1.
    std::unique_ptr<Bitmap> part(bitmap->Clone(cx / 2, cy / 2, cx - cx / 2, cy - cy / 2, PixelFormat24bppRGB));
    Check(part && part->GetLastStatus() == Ok);

    Bitmap canvas(40, 30, PixelFormat32bppARGB);
    {
        // The block ends the Graphics before the canvas pixels are read.
        Graphics g(&canvas);
        g.DrawImage(bitmap.get(), RectF(0, 0, 40, 30));
        g.DrawImage(part.get(), 3.0f, 2.0f);
    }
    for (INT y = 0; y < 30; ++y)
        for (INT x = 0; x < 40; ++x)
            Check(PremultipliedPixelOk(canvas.Pixels()[y * 40 + x]));
    return 0;
}
