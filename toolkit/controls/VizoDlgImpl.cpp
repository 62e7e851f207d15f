#include "VizoDlgImpl.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoSVGVectorImage.h"
#include "VizoToolBarImages.h"

#include "Resources.h"

namespace {
constexpr UINT kInfoTipSvgList = 17321;
// Bitmap strips by size: 16 (low colour), 16, 20, 24 and 32 pixels.
constexpr UINT kInfoTipBitmapLow = 17317;
constexpr UINT kInfoTipBitmap16 = 17312;
constexpr UINT kInfoTipBitmap20 = 17313;
constexpr UINT kInfoTipBitmap24 = 17314;
constexpr UINT kInfoTipBitmap32 = 17315;
} // namespace

CSize CVizoDlgImpl::LoadInfoTipImages(CVizoToolBarImages& images)
{
    if (images.GetCount() > 0)
        return images.GetImageSize();
    // 1. The SVG glyph list.
    CVizoVectorImageArray vectors;
    if (CVizoSVGVectorImageSource().LoadList(MAKEINTRESOURCEW(kInfoTipSvgList), nullptr, vectors)) {
        const int side = CVizoGlobalUtils::ScaleByDPI(16);
        images.SetImageSize(SIZE{side, side});
        if (images.AddSVGImages(vectors) >= 0)
            return images.GetImageSize();
        images.Clear();
    }
    // 2. A bitmap strip of the size nearest the DPI scale.
    CVizoGlobalData& gd = VIZOGetGlobalData();
    UINT uiID = kInfoTipBitmapLow;
    int side = 16;
    if (gd.m_nBitsPerPixel >= 16 && gd.m_bIsOSAlphaBlendingSupport) {
        uiID = kInfoTipBitmap16;
        const double scale = gd.GetDPIScale();
        if (scale > 1.51) {
            uiID = kInfoTipBitmap32;
            side = 32;
        } else if (scale > 1.26) {
            uiID = kInfoTipBitmap24;
            side = 24;
        } else if (scale > 1.1) {
            uiID = kInfoTipBitmap20;
            side = 20;
        }
    }
    images.SetImageSize(SIZE{side, side});
    images.SetTransparentColor(RGB(255, 0, 255));
    if (!images.Load(uiID)) {
        images.Clear();
        return CSize(0, 0);
    }
    // 3. What was loaded.
    return images.GetImageSize();
}
