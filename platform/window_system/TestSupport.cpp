// Pixels for tests: capturing a window or the headless screen, and PNG
// files through libpng's simplified API (no setjmp across C++ frames).
#include "WindowInternal.h"
#include "WindowSystem.h"

#include "HeadlessBackend.h"

#include <png.h>

using namespace ws;

// A child window is cut out of its top-level window's buffer, so a capture fails until that buffer
// exists.
bool PlatformCaptureWindow(HWND hWnd, CBackBuffer& image)
{
    WND* w = FromHandle(hWnd);
    if (!w)
        return false;
    WND* top = TopLevelOf(w);
    if (!top->pBuffer)
        return false;
    // The offset of the window's corner inside that buffer. With an origin of (5, 7) and a 30 by
    // 20 window, image pixel (0, 0) is read from (5, 7) and the last one, (29, 19), from (34, 26).
    const POINT o = BufferOrigin(w, true);
    const int cx = w->rcWindow.right - w->rcWindow.left, cy = w->rcWindow.bottom - w->rcWindow.top;
    image.Resize(cx, cy);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            image.Row(y)[x] = top->pBuffer->GetPixel(o.x + x, o.y + y);
    return true;
}

bool PlatformCaptureScreen(CBackBuffer& image)
{
    CHeadlessBackend* h = PlatformGetHeadlessBackend();
    if (!h)
        return false;
    // Held for the whole composition, so that no other thread holding this lock alters the windows
    // midway; being recursive, it also admits a caller that already has it.
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    h->ComposeScreen(image);
    return true;
}

BOOL PlatformTestSetTaskbar(UINT uEdge, BOOL bAutoHide)
{
    Backend(); // started, so the window system hears of the change
    CHeadlessBackend* h = PlatformGetHeadlessBackend();
    if (!h)
        return FALSE;
    return h->SetTaskbar(uEdge, bAutoHide != FALSE) ? TRUE : FALSE;
}

bool PlatformWritePng(const CBackBuffer& image, const std::string& path)
{
    // Checked before the casts below, which would turn a negative size into a huge unsigned one.
    if (image.Width() <= 0 || image.Height() <= 0)
        return false;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.Width());
    png.height = static_cast<png_uint_32>(image.Height());
    png.format = PNG_FORMAT_BGRA; // the buffer's byte order on little-endian machines
    // libpng counts the row stride in components, which are single bytes in this 8-bit format, so
    // the byte stride fits.
    const int ok = png_image_write_to_file(&png, path.c_str(), 0, image.Bits(), image.StrideBytes(), nullptr);
    png_image_free(&png);
    return ok != 0;
}

bool PlatformReadPng(const std::string& path, CBackBuffer& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    // Refuse absurd sizes before allocating.
    if (png.width == 0 || png.height == 0 || png.width > 16384 || png.height > 16384) {
        // A successful begin leaves read state allocated, which an early return has to release.
        png_image_free(&png);
        return false;
    }
    // Set between begin and finish: begin fills in the file's own format, and replacing it makes
    // libpng convert to four bytes a pixel.
    png.format = PNG_FORMAT_BGRA;
    image.Resize(static_cast<int>(png.width), static_cast<int>(png.height));
    const int ok = png_image_finish_read(&png, nullptr, image.Bits(), image.StrideBytes(), nullptr);
    png_image_free(&png);
    return ok != 0;
}
