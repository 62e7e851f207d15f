// The BMP reader behind image-strip files: load, then scale and draw what loaded.
#include "../FuzzEntry.h"
#include "FuzzScratchFile.h"
#include "VizoBitmapColorOps.h"
#include "VizoToolBarImages.h"
#include "FileApi.h"

// Passes the input to the loader as a scratch file, since it takes a path, and draws up to four of
// the loaded images side by side, 16 pixels apart across a 64-pixel canvas.
int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = FuzzWriteScratchFile("bmp", data, size);
    if (path.empty())
        return 0;
    CVizoToolBarImages list;
    list.SetImageSize({16, 16});
    if (!list.LoadFromFile(PlatformWidePath(path).c_str()))
        return 0;
    HBITMAP canvas = VIZOCreateDib(64, 64, 32, nullptr);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, canvas);
    CVizoDrawState ds;
    if (list.PrepareDrawImage(ds)) {
        for (int i = 0; i < list.GetCount() && i < 4; ++i)
            list.Draw(dc, i * 16, 0, i, FALSE, i == 1, FALSE, FALSE, i == 2);
        list.EndDrawImage(ds);
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(canvas);
    // Bounds the cost of scaling by total strip width: 256 images 16 pixels wide make 4096 and are
    // still scaled, 257 are not.
    if (list.GetImageSize().cx * list.GetCount() <= 4096)
        list.SmoothResize(1.5);
    return 0;
}
