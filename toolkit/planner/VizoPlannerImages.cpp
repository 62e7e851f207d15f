/*
 * Loads bitmap strips into image lists and keeps one shared default list for drawing.
 * DrawDefaultImage and GetDefaultImageSize load that list when it is needed, and its non-zero size
 * marks it as loaded until ResetDefaultImages clears both.
 */
#include "VizoPlannerImages.h"

#include "VizoGlobalData.h"
#include "VizoToolBarImages.h"
#include "toolkit_resource.h"

#include "DC.h"

namespace {

struct CDefaultPlannerImages {
    CImageList list;
    CSize size{0, 0};
};

CDefaultPlannerImages& DefaultPlannerImages()
{
    static CDefaultPlannerImages images;
    return images;
}

} // namespace

BOOL CVizoPlannerImages::LoadStrip(UINT nResID, int nImageWidth, COLORREF clrTransparent, BOOL bScaleByDPI,
                                   CImageList& il, CSize& sizeImage)
{
    CVizoToolBarImages strip;
    strip.SetTransparentColor(clrTransparent);
    if (!strip.Load(nResID))
        return FALSE;
    // Loaded as one image the size of the bitmap, then cut into cells.
    if (!strip.SetSingleImage(FALSE))
        return FALSE;
    const SIZE sizeBitmap = strip.GetImageSize();
    // With no width given the strip is taken as two images, so a bitmap 32 wide is cut at 16.
    const int cx = nImageWidth > 0 ? nImageWidth : sizeBitmap.cx / 2;
    if (cx <= 0 || cx > sizeBitmap.cx)
        return FALSE;
    strip.SetImageSize(CSize(cx, sizeBitmap.cy), TRUE);
    const double dblScale = VIZOGetDPIScale();
    if (bScaleByDPI && dblScale != 1.0) {
        if (strip.GetBitsPerPixel() < 32)
            strip.ConvertTo32Bits(clrTransparent);
        strip.SmoothResize(dblScale);
    }
    // Failures before this point leave the caller's list and size untouched.
    il.DeleteImageList();
    if (!strip.ExportToImageList(il))
        return FALSE;
    sizeImage = strip.GetImageSize();
    return TRUE;
}

BOOL CVizoPlannerImages::LoadUpDown(UINT nResID, COLORREF clrTransparent, BOOL bScaleByDPI, CImageList& il,
                                    CSize& sizeImage)
{
    return LoadStrip(nResID != 0 ? nResID : IDB_VIZO_PLANNER_UPDOWN, 0, clrTransparent, bScaleByDPI, il, sizeImage);
}

void CVizoPlannerImages::LoadDefaultImages()
{
    CDefaultPlannerImages& d = DefaultPlannerImages();
    if (d.size.cx != 0 || d.size.cy != 0)
        return;
    // The shared size is set only on success, so a failed load is tried again at the next call.
    CSize size;
    if (LoadStrip(IDB_VIZO_PLANNER_IMAGES, kDefaultImageWidth, kTransparent, TRUE, d.list, size))
        d.size = size;
}

void CVizoPlannerImages::DrawDefaultImage(CDC* pDC, CPoint pt, int nIndex)
{
    LoadDefaultImages();
    CDefaultPlannerImages& d = DefaultPlannerImages();
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || nIndex < 0 || nIndex >= GetDefaultImageCount())
        return;
    d.list.Draw(pDC, nIndex, pt, ILD_NORMAL);
}

CSize CVizoPlannerImages::GetDefaultImageSize()
{
    LoadDefaultImages();
    return DefaultPlannerImages().size;
}

// Does not load anything, so it gives 0 until another method has loaded the list; DrawDefaultImage
// therefore loads first.
int CVizoPlannerImages::GetDefaultImageCount()
{
    const CImageList& il = DefaultPlannerImages().list;
    return il.GetSafeHandle() ? il.GetImageCount() : 0;
}

// Both must be cleared: with a size left over, LoadDefaultImages would return early and the list
// would stay empty.
void CVizoPlannerImages::ResetDefaultImages()
{
    CDefaultPlannerImages& d = DefaultPlannerImages();
    d.list.DeleteImageList();
    d.size = CSize(0, 0);
}
