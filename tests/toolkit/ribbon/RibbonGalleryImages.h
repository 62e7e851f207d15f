// A strip of gallery images for tests: image n is a square of its own
// colour with a darker disc in the middle, so neighbouring cells differ.
#pragma once

#include "VizoBitmapColorOps.h"
#include "VizoScanliner.h"
#include "VizoToolBarImages.h"

inline void MakeGalleryTestImages(CVizoToolBarImages& list, int nCount, int nSize)
{
    list.Clear();
    list.SetImageSize(CSize(nSize, nSize));
    for (int n = 0; n < nCount; ++n) {
        void* bits = nullptr;
        HBITMAP cell = VIZOCreateDib(nSize, -nSize, 32, &bits);
        CVizoScanliner scan(cell);
        const BYTE r = static_cast<BYTE>(40 + (n * 67) % 200);
        const BYTE g = static_cast<BYTE>(40 + (n * 113) % 200);
        const BYTE b = static_cast<BYTE>(40 + (n * 29) % 200);
        const int c = nSize / 2;
        for (int y = 0; y < nSize; ++y)
            for (int x = 0; x < nSize; ++x) {
                const bool disc = (x - c) * (x - c) + (y - c) * (y - c) < (nSize * nSize) / 9;
                BYTE* p = scan.Row(y) + x * 4;
                p[0] = disc ? static_cast<BYTE>(b / 2) : b;
                p[1] = disc ? static_cast<BYTE>(g / 2) : g;
                p[2] = disc ? static_cast<BYTE>(r / 2) : r;
                p[3] = 255;
            }
        list.AddImage(cell, TRUE);
        ::DeleteObject(cell);
    }
}
