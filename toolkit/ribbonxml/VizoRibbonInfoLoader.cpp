/*
 * Turns ribbon XML text into a filled CVizoRibbonInfo with its images loaded from resources. The
 * text is parsed first; the image entries are then gathered from the parsed tree, and each is
 * loaded, enlarged for high DPI and kept in its own entry. The main button's images are recognised
 * by address, because they are handled as single pictures.
 */
#include "VizoRibbonInfoLoader.h"

#include "VizoGlobalData.h"

#include <memory>

CVizoRibbonInfoLoader::CVizoRibbonInfoLoader(CVizoRibbonInfo& info, DWORD dwFlags)
    : CVizoBaseInfoLoader(info, L"VIZO_RIBBON_XML", dwFlags)
{
}

BOOL CVizoRibbonInfoLoader::LoadFromBuffer(LPCTSTR lpszBuffer)
{
    if (lpszBuffer == nullptr)
        return FALSE;
    CVizoRibbonInfo& info = GetRibbonInfo();
    if (!info.FromTag(CString(lpszBuffer)))
        return FALSE;

    // These pointers lead into info, so its elements must stay in place until the loop ends.
    std::vector<CVizoBaseInfo::XImage*> arImages;
    info.CollectImages(arImages);
    CVizoBaseRibbonInfo::XElementButtonMain* pMain = info.m_RibbonBar.m_btnMain.get();
    for (CVizoBaseInfo::XImage* pImage : arImages) {
        const BOOL bMainImage = pMain != nullptr && (pImage == &pMain->m_Image || pImage == &pMain->m_ImageScenic);
        LoadImage(*pImage, bMainImage);
        // An application button drawn from vectors keeps its images at the
        // button's own size.
        if (bMainImage && pImage->m_Image.GetImageWell() != nullptr && pImage->m_Image.IsOnlySVG())
            pImage->m_Image.SetImageSize(pImage == &pMain->m_Image ? info.m_sizeMainButton : info.m_sizeImage[0]);
    }
    // A picture that fails to load does not change this result; only null or unparsable text does.
    return TRUE;
}

BOOL CVizoRibbonInfoLoader::LoadImage(CVizoBaseInfo::XImage& image, BOOL bSingle)
{
    CVizoToolBarImages& images = image.m_Image;
    images.Clear();
    // An entry without an ID succeeds with its images left cleared.
    if (image.m_ID.IsEmpty())
        return TRUE;
    const double dblScale = VIZOGetGlobalData().GetDPIScale();
    LoadImageData(image, images, bSingle);
    // A scale of 1.5 enlarges the images; 1.0 or less leaves their size alone.
    if (!image.m_bDontScale && images.GetImageWell() != nullptr && dblScale > 1.0) {
        const COLORREF clrFace = VIZOGetGlobalData().m_clrBtnFace;
        if (images.GetBitsPerPixel() < 32)
            images.ConvertTo32Bits(clrFace);
        images.SetTransparentColor(clrFace);
        images.SmoothResize(dblScale);
    }
    return images.GetImageWell() != nullptr;
}

BOOL CVizoRibbonInfoLoader::LoadImageData(CVizoBaseInfo::XImage& image, CVizoToolBarImages& images, BOOL bSingle)
{
    const CVizoBaseInfo::XID& id = image.m_ID;
    if (id.IsEmpty())
        return TRUE;
    // Resource numbers are 16-bit: a larger value would wrap to another image.
    if (id.m_nValue != 0 && id.m_nValue <= 0xFFFFu)
        images.Load(id.m_nValue, GetInstance(), FALSE);
    // The name is the fallback: 70000 exceeds 65535, so that ID is tried by name only.
    if (images.GetImageWell() == nullptr && !id.m_strName.IsEmpty())
        images.LoadStr(id.m_strName, GetInstance(), FALSE);
    if (images.GetImageWell() == nullptr)
        return FALSE;
    if (bSingle && !images.IsOnlySVG())
        images.SetSingleImage(FALSE);
    return TRUE;
}
