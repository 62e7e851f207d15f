// SVG images: load a buffer and export it at 32 x 32 through the default
// graphics manager, transparent (two passes) or opaque as the input's
// length is even or odd; the same bytes read as an image list and exported
// as one strip when they can hold more than one image. A list of one image
// reads the whole document as the image load does: reading it a second
// time would only repeat that (reading is most of a large input's time).
// Only the first six "use" elements are read as such.
#include "../FuzzEntry.h"

#include "VizoGraphicsStartUp.h"
#include "VizoSVGImage.h"
#include "VizoSVGImageList.h"
#include "WinGdi.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A list's images are "svg" elements inside the document's own.
bool SvgFuzzMayHoldList(const std::uint8_t* data, std::size_t size)
{
    const char tag[] = "<svg";
    const auto* end = data + size;
    const auto* first = std::search(data, end, tag, tag + std::strlen(tag));
    return first != end && std::search(first + 1, end, tag, tag + std::strlen(tag)) != end;
}

// Each "use" may copy a group of uses: a chain of them doubles the tree at
// every link up to the reader's element bound, and copying, drawing and
// freeing those elements took most of the run (the bound has its unit test).
// Past the first few, a "use" becomes an element the reader skips.
constexpr int kSvgFuzzMaxUses = 6;

std::vector<std::uint8_t> SvgFuzzFewUses(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> text(data, data + size);
    const char tag[] = "<use";
    int nUses = 0;
    for (auto it = text.begin(); (it = std::search(it, text.end(), tag, tag + 4)) != text.end(); it += 4)
        if (++nUses > kSvgFuzzMaxUses)
            it[3] = 'x';
    return text;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* input, std::size_t inputSize) {
    static const bool started = (VIZOGraphicsStartUp(), true);
    (void)started;
    const std::vector<std::uint8_t> text = SvgFuzzFewUses(input, inputSize);
    const std::uint8_t* data = text.empty() ? input : text.data();
    const std::size_t size = text.size();
    {
        CVizoSVGImage image;
        if (image.LoadFromBuffer(data, size)) {
            const HBITMAP b = (size & 1) == 0 ? image.ExportToBitmap(CSize(32, 32))
                                              : image.ExportToBitmap(CSize(32, 32), RGB(255, 255, 255), FALSE);
            if (b) ::DeleteObject(b);
        }
    }
    if (SvgFuzzMayHoldList(data, size)) {
        CVizoSVGImageList list;
        if (list.LoadFromBuffer(data, size))
            if (HBITMAP b = list.ExportToBitmap(1.0)) ::DeleteObject(b);
    }
    return 0;
}
