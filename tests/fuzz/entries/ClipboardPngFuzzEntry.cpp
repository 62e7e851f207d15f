// Another program's clipboard picture: read into a bitmap, written back as
// PNG and read again, which must give a bitmap of the same size.
#include "../FuzzEntry.h"
#include "WinGdi.h"
#include "WinUser.h"

#include <cstdlib>
#include <string>

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    HBITMAP first = PlatformClipboardPngToBitmap(bytes);
    if (first == nullptr)
        return 0;
    BITMAP bm{};
    if (::GetObjectW(first, sizeof bm, &bm) != static_cast<int>(sizeof bm) || bm.bmWidth < 1 ||
        bm.bmWidth > PLATFORM_CLIPBOARD_IMAGE_MAX || bm.bmHeight == 0 || std::abs(bm.bmHeight) > PLATFORM_CLIPBOARD_IMAGE_MAX)
        std::abort();
    const std::string again = PlatformClipboardBitmapToPng(first);
    HBITMAP second = PlatformClipboardPngToBitmap(again);
    BITMAP bm2{};
    if (second == nullptr || ::GetObjectW(second, sizeof bm2, &bm2) != static_cast<int>(sizeof bm2) ||
        bm2.bmWidth != bm.bmWidth || std::abs(bm2.bmHeight) != std::abs(bm.bmHeight))
        std::abort();
    ::DeleteObject(second);
    ::DeleteObject(first);
    return 0;
}
