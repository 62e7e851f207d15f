// SVG images: load a buffer and export it at 32 x 32 through the default
// graphics manager, transparent (two passes) and opaque; the same bytes read
// as an image list and exported as one strip.
#include "../FuzzEntry.h"

#include "VizoGraphicsStartUp.h"
#include "VizoSVGImage.h"
#include "VizoSVGImageList.h"
#include "WinGdi.h"

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size) {
    static const bool started = (VIZOGraphicsStartUp(), true);
    (void)started;
    CVizoSVGImage image;
    if (image.LoadFromBuffer(data, size)) {
        if (HBITMAP b = image.ExportToBitmap(CSize(32, 32))) ::DeleteObject(b);
        if (HBITMAP b = image.ExportToBitmap(CSize(32, 32), RGB(255, 255, 255), FALSE)) ::DeleteObject(b);
    }
    CVizoSVGImageList list;
    if (list.LoadFromBuffer(data, size))
        if (HBITMAP b = list.ExportToBitmap(1.0)) ::DeleteObject(b);
    return 0;
}
