// The planner's image strips: a control's up and down marks (17059 unless
// it names its own) and the default appointment images (17062), one list
// for every control, loaded on first use. The control's SetImages,
// LoadDefaultImages, DrawDefaultImage and GetDefaultImageSize answer
// through these.
#pragma once

#include "Afx.h"
#include "ImageList.h"
#include "Rect.h"

class CDC;

class CVizoPlannerImages {
public:
    enum : int { kDefaultImageWidth = 16 };
    static constexpr COLORREF kTransparent = 0xFF00FF;

    // A strip of images nImageWidth wide (0: two images, half the bitmap
    // each) into il, scaled by DPI when asked. A failed load leaves il as it
    // was; a failed export leaves it empty. The image size on success.
    static BOOL LoadStrip(UINT nResID, int nImageWidth, COLORREF clrTransparent, BOOL bScaleByDPI, CImageList& il,
                          CSize& sizeImage);
    // The up (0) and down (1) marks; nResID 0 takes the toolkit's own.
    static BOOL LoadUpDown(UINT nResID, COLORREF clrTransparent, BOOL bScaleByDPI, CImageList& il, CSize& sizeImage);

    static void LoadDefaultImages();
    // Image nIndex of the default list with its top-left at pt; nothing for
    // an index outside the list.
    static void DrawDefaultImage(CDC* pDC, CPoint pt, int nIndex);
    static CSize GetDefaultImageSize();
    static int GetDefaultImageCount();
    // Forgets the default list (a new DPI loads it again).
    static void ResetDefaultImages();
};
