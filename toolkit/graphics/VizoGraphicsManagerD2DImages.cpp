// Direct2D back end: images from files, resources, icons and bitmaps through
// WIC, their colour effects, sizes, copies and export to GDI bitmaps.
#include "VizoGraphicsManagerD2DInternal.h"

#include "DC.h"
#include "FileApi.h"
#include "Resources.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoSVGImage.h"
#include "VizoSVGImageList.h"
#include "WinApp.h"

#include <cmath>

namespace {

// Turns image descriptions into Direct2D bitmaps, keeps the result in the image object, and
// measures, copies or exports it. CreateImage is the entry point: it returns a cached native, or
// builds one from a file, icon, bitmap handle or resource, by way of an off-screen GDI bitmap if
// colour effects are set. Decoded images pass through WIC, which scales them and converts them to
// premultiplied BGRA. A manager with a parent forwards creation to it, so related managers share
// bitmaps. The size, copy and export methods call CreateImage first and may therefore trigger
// loading.
constexpr UINT32 kMaxBitmapSide = 16384;
// 2^26 pixels take 256 MB at four bytes each. The limit is stricter than the side limit alone:
// 8192 by 8192 just fits, 16384 by 16384 does not.
constexpr unsigned long long kMaxBitmapPixels = 1ull << 26;

// Works in double so that the product cannot overflow an integer. Sizes below 1 are refused, and
// so is a NaN, because comparisons with it are false.
BOOL IsBitmapSizeSane(double cx, double cy)
{
    return cx >= 1 && cy >= 1 && cx <= kMaxBitmapSide && cy <= kMaxBitmapSide && cx * cy <= static_cast<double>(kMaxBitmapPixels);
}


}  // namespace

// ---------------------------------------------------------------------------
// Creation

LPVOID CVizoGraphicsManagerD2D::CreateImage(const CVizoImage& image)
{
    if (m_pParentManager != nullptr)
        return m_pParentManager->CreateImage(image);
    // A cached native is handed out only to managers with the same root. For others the answer is
    // null rather than a second bitmap, since a Direct2D bitmap is tied to the resources it was
    // made with.
    if (image.GetNative() != nullptr)
        return IsSameRoot(image.GetOwner()) ? image.GetNative() : nullptr;
    if (GetRenderTarget() == nullptr || m_pWICFactory == nullptr)
        return nullptr;

    ID2D1Bitmap* pBitmap = nullptr;
    if (image.HasColorEffects())
        pBitmap = CreateImageWithEffects(image);
    // If the effects cannot be applied, the image is loaded without them, so a failure there shows
    // as an unmodified picture and not as a missing one.
    if (pBitmap == nullptr)
        pBitmap = CreateImageFromSource(image);
    if (pBitmap == nullptr)
        return nullptr;
    image.SetNative(this, pBitmap);
    return pBitmap;
}

ID2D1Bitmap* CVizoGraphicsManagerD2D::CreateImageWithEffects(const CVizoImage& image)
{
    // The copy without effects is loaded and drawn by a separate manager. Clearing the effects
    // matters: CreateImage on the copy then takes the direct way instead of coming back here. The
    // copy is declared after the manager and so is destroyed before it.
    CVizoGraphicsManagerD2D temp(nullptr, TRUE, nullptr);
    CVizoImage plain(image);
    plain.ClearEffects();

    const CVizoSize size = temp.GetImageSize(plain);
    if (!IsBitmapSizeSane(size.cx, size.cy))
        return nullptr;

    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return nullptr;
    void* pBits = nullptr;
    const CSize sizeBitmap(static_cast<int>(size.cx), static_cast<int>(size.cy));
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(sizeBitmap, &pBits);
    if (hbmp == nullptr)
        return nullptr;
    HGDIOBJ hOld = dc.SelectObject(hbmp);
    temp.BindDCRect(&dc, CVizoRect(0, 0, sizeBitmap.cx, sizeBitmap.cy));
    if (temp.BeginDraw()) {
        // Starting from full transparency keeps the alpha of the picture intact in the 32-bit
        // bitmap. The image is then drawn at its own size without linear filtering, so the effects
        // work on unblended pixels.
        const D2D1_COLOR_F transparent = ToD2DColor(CVizoColor(0, 0, 0, 0));
        temp.GetCurrentTarget()->Clear(&transparent);
        temp.DrawImage(plain, CVizoPoint(0, 0), size, 1.0, FALSE);
        temp.EndDraw();
    }
    // The bitmap is taken out of the device context before its pixels are changed and read below.
    dc.SelectObject(hOld);

    ID2D1Bitmap* pBitmap = nullptr;
    // The final bitmap is created by this manager, not by the temporary one, so it outlives this
    // function. The GDI bitmap is just a carrier and is deleted either way.
    if (ApplyImageEffects(image, hbmp))
        pBitmap = CreateBitmapFromHandle(hbmp, image.IsIgnoreAlpha());
    ::DeleteObject(hbmp);
    return pBitmap;
}

// Tries the sources in a fixed order: path, icon, bitmap handle, resource. The first one present
// decides; if it fails to load, the result is null and later sources are not tried.
ID2D1Bitmap* CVizoGraphicsManagerD2D::CreateImageFromSource(const CVizoImage& image)
{
    double dpiFactor = image.IsScaleByDPI() ? VIZOGetDPIScale() : 1.0;
    CVizoComRef<IWICBitmapSource> source;

    if (!image.GetPath().IsEmpty()) {
        const CString& path = image.GetPath();
        const int nDot = path.ReverseFind(L'.');
        const int nSlash = std::max(path.ReverseFind(L'/'), path.ReverseFind(L'\\'));
        // The dot must come after the last slash to count. For "dir.svg/logo" the dot is at 3 and
        // the slash at 7, so the extension is empty.
        const CString ext = nDot > nSlash ? path.Mid(nDot) : CString();
        if (ext.CompareNoCase(L".svg") == 0) {
            CVizoSVGImage svg;
            if (!svg.LoadFromFile(path))
                return nullptr;
            // The DPI factor goes into the SVG export, so the resulting bitmap is converted
            // without further scaling.
            HBITMAP hbmp = svg.ExportToBitmap(dpiFactor, static_cast<COLORREF>(-1), 0.0, FALSE);
            if (hbmp == nullptr)
                return nullptr;
            ID2D1Bitmap* pBitmap = CreateBitmapFromHandle(hbmp, FALSE);
            ::DeleteObject(hbmp);
            return pBitmap;
        }
        CVizoComRef<IWICBitmapDecoder> decoder;
        if (FAILED(m_pWICFactory->CreateDecoderFromFilename(path, nullptr, GENERIC_READ, WICDecodeMetadataCacheOnLoad, &decoder)))
            return nullptr;
        CVizoComRef<IWICBitmapFrameDecode> frame;
        if (FAILED(decoder->GetFrame(0, &frame)) || frame.Get() == nullptr)
            return nullptr;
        return CreateBitmapFromDecoded(frame, image.GetRequestedSize(), dpiFactor);
    }

    if (image.GetIcon() != nullptr) {
        CVizoComRef<IWICBitmap> wic;
        if (FAILED(m_pWICFactory->CreateBitmapFromHICON(image.GetIcon(), &wic)) || wic.Get() == nullptr)
            return nullptr;
        ID2D1Bitmap* pBitmap = nullptr;
        // The target may refuse the icon's pixel format. In that case the same WIC bitmap goes
        // through the converter, which is also where requested size and DPI factor come in.
        if (SUCCEEDED(GetRenderTarget()->CreateBitmapFromWicBitmap(wic, nullptr, &pBitmap)) && pBitmap != nullptr)
            return pBitmap;
        return CreateBitmapFromDecoded(wic, image.GetRequestedSize(), dpiFactor);
    }

    // A supplied handle is converted at its own size; neither the requested size nor the DPI
    // factor is applied. The handle is not deleted here.
    if (image.GetBitmap() != nullptr)
        return CreateBitmapFromHandle(image.GetBitmap(), image.IsIgnoreAlpha());

    if (image.GetResourceId() != 0) {
        LPCWSTR lpszId = MAKEINTRESOURCEW(image.GetResourceId() & 0xFFFF);
        LPCWSTR lpszType = image.GetResourceType();
        HINSTANCE hInst = nullptr;
        if (lpszType == nullptr) {
            // Without a type: SVG wins over PNG, then a bitmap resource.
            for (LPCWSTR candidate : {L"SVG", L"PNG", static_cast<LPCWSTR>(RT_BITMAP)}) {
                HINSTANCE h = AfxFindResourceHandle(lpszId, candidate);
                // AfxFindResourceHandle can return a default module even when the resource is not
                // there, so FindResourceW has to confirm the match.
                if (h != nullptr && ::FindResourceW(h, lpszId, candidate) != nullptr) {
                    lpszType = candidate;
                    hInst = h;
                    break;
                }
            }
            if (lpszType == nullptr)
                return nullptr;
        } else {
            hInst = AfxFindResourceHandle(lpszId, lpszType);
        }

        // A resource type may be a number disguised as a pointer. The IS_INTRESOURCE test has to
        // come first, so that just real strings are compared.
        if (!IS_INTRESOURCE(lpszType) && CString(lpszType).CompareNoCase(L"SVG") == 0) {
            CVizoSVGImageList list;
            if (!list.LoadFromResource(lpszId, hInst))
                return nullptr;
            HBITMAP hbmp = list.ExportToBitmap(dpiFactor, static_cast<COLORREF>(-1), 0.0);
            if (hbmp == nullptr)
                return nullptr;
            ID2D1Bitmap* pBitmap = CreateBitmapFromHandle(hbmp, FALSE);
            ::DeleteObject(hbmp);
            return pBitmap;
        }
        if (IS_INTRESOURCE(lpszType) && lpszType == RT_BITMAP) {
            auto hbmp = static_cast<HBITMAP>(::LoadImageW(hInst, lpszId, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
            if (hbmp == nullptr)
                return nullptr;
            ID2D1Bitmap* pBitmap = CreateBitmapFromHandle(hbmp, FALSE);
            ::DeleteObject(hbmp);
            return pBitmap;
        }

        HRSRC hRes = ::FindResourceW(hInst, lpszId, lpszType);
        HGLOBAL hData = hRes != nullptr ? ::LoadResource(hInst, hRes) : nullptr;
        const void* pData = hData != nullptr ? ::LockResource(hData) : nullptr;
        const DWORD cbData = hRes != nullptr ? ::SizeofResource(hInst, hRes) : 0;
        if (pData == nullptr || cbData == 0)
            return nullptr;
        CVizoComRef<IWICStream> stream;
        // The stream reads the resource memory in place without copying it. That memory stays
        // valid while the module is loaded and needs no release.
        if (FAILED(m_pWICFactory->CreateStream(&stream)) || stream.Get() == nullptr ||
            FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(pData)), cbData)))
            return nullptr;
        CVizoComRef<IWICBitmapDecoder> decoder;
        if (FAILED(m_pWICFactory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnLoad, &decoder)))
            return nullptr;
        CVizoComRef<IWICBitmapFrameDecode> frame;
        if (FAILED(decoder->GetFrame(0, &frame)) || frame.Get() == nullptr)
            return nullptr;
        return CreateBitmapFromDecoded(frame, image.GetRequestedSize(), dpiFactor);
    }
    return nullptr;
}

// Scales the source if needed, converts it to the format Direct2D accepts, and creates the bitmap.
// The caller receives the reference.
ID2D1Bitmap* CVizoGraphicsManagerD2D::CreateBitmapFromDecoded(IWICBitmapSource* pFrame, const CVizoSize& requested, double dpiFactor)
{
    CVizoComRef<IWICFormatConverter> converter;
    if (FAILED(m_pWICFactory->CreateFormatConverter(&converter)) || converter.Get() == nullptr)
        return nullptr;

    const BOOL bRequestedEmpty = requested.cx == 0 || requested.cy == 0;
    CVizoComRef<IWICBitmapScaler> scaler;
    IWICBitmapSource* pSource = pFrame;
    if (!bRequestedEmpty || dpiFactor != 1.0) {
        UINT frameWidth = 0, frameHeight = 0;
        if (FAILED(pFrame->GetSize(&frameWidth, &frameHeight)) || frameWidth == 0 || frameHeight == 0)
            return nullptr;
        // Without a requested size the frame is scaled by the DPI factor and rounded: 33 pixels at
        // 1.25 give 41.25 and end as 41, while 34 give 42.5 and end as 43. A requested size is
        // used without the DPI factor.
        double width = bRequestedEmpty ? std::trunc(frameWidth * dpiFactor + 0.5) : std::trunc(requested.cx);
        double height = bRequestedEmpty ? std::trunc(frameHeight * dpiFactor + 0.5) : std::trunc(requested.cy);
        if (width == 0)
            width = std::trunc(height * frameWidth / frameHeight);
        else if (height == 0)
            height = std::trunc(width * frameHeight / frameWidth);
        // Checked before the scaler is set up, so an excessive size is refused before any pixels
        // are produced.
        if (!IsBitmapSizeSane(width, height))
            return nullptr;
        if (FAILED(m_pWICFactory->CreateBitmapScaler(&scaler)) || scaler.Get() == nullptr ||
            FAILED(scaler->Initialize(pFrame, static_cast<UINT>(width), static_cast<UINT>(height), WICBitmapInterpolationModeCubic)))
            return nullptr;
        pSource = scaler;
    }

    if (FAILED(converter->Initialize(pSource, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeMedianCut)))
        return nullptr;
    ID2D1Bitmap* pBitmap = nullptr;
    if (FAILED(GetRenderTarget()->CreateBitmapFromWicBitmap(converter, nullptr, &pBitmap)))
        return nullptr;
    return pBitmap;
}

ID2D1Bitmap* CVizoGraphicsManagerD2D::CreateBitmapFromHandle(HBITMAP hbmp, BOOL bIgnoreAlpha)
{
    // The bitmap has to come from the topmost manager, just as in CreateImage, so that the whole
    // family can use it.
    if (m_pParentManager != nullptr)
        return static_cast<CVizoGraphicsManagerD2D*>(m_pParentManager)->CreateBitmapFromHandle(hbmp, bIgnoreAlpha);
    if (hbmp == nullptr || GetRenderTarget() == nullptr || m_pWICFactory == nullptr)
        return nullptr;

    CVizoComRef<IWICBitmap> wic;
    if (FAILED(m_pWICFactory->CreateBitmapFromHBITMAP(hbmp, nullptr, bIgnoreAlpha ? WICBitmapIgnoreAlpha : WICBitmapUsePremultipliedAlpha,
                                                      &wic)) ||
        wic.Get() == nullptr)
        return nullptr;

    ID2D1Bitmap* pBitmap = nullptr;
    // The direct way is enough when the format already suits the target; otherwise the conversion
    // below makes a second attempt.
    if (SUCCEEDED(GetRenderTarget()->CreateBitmapFromWicBitmap(wic, nullptr, &pBitmap)) && pBitmap != nullptr)
        return pBitmap;

    CVizoComRef<IWICFormatConverter> converter;
    if (FAILED(m_pWICFactory->CreateFormatConverter(&converter)) || converter.Get() == nullptr ||
        FAILED(converter->Initialize(wic, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeMedianCut)))
        return nullptr;
    pBitmap = nullptr;
    if (FAILED(GetRenderTarget()->CreateBitmapFromWicBitmap(converter, nullptr, &pBitmap)))
        return nullptr;
    return pBitmap;
}

BOOL CVizoGraphicsManagerD2D::DestroyImage(const CVizoImage& image)
{
    if (m_pWICFactory != nullptr && image.GetNative() != nullptr)
        static_cast<ID2D1Bitmap*>(image.GetNative())->Release();
    // Clearing the native makes the next CreateImage build a new bitmap. The call reports TRUE
    // even if there was nothing to release.
    image.SetNative(nullptr, nullptr, nullptr, nullptr);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Sizes, copies, export

CVizoSize CVizoGraphicsManagerD2D::GetImageSize(const CVizoImage& image)
{
    auto* pBitmap = static_cast<ID2D1Bitmap*>(CreateImage(image));
    if (pBitmap == nullptr)
        return CVizoSize();
    const D2D1_SIZE_F size = pBitmap->GetSize();
    return CVizoSize(size.width, size.height);
}

BOOL CVizoGraphicsManagerD2D::CopyImage(const CVizoImage& imageSrc, CVizoImage& imageDest, const CVizoRect& rectSrc)
{
    if (m_pDCRenderTarget == nullptr)
        return FALSE;
    auto* pSource = static_cast<ID2D1Bitmap*>(CreateImage(imageSrc));
    if (pSource == nullptr)
        return FALSE;

    if (imageDest.GetNative() != nullptr)
        imageDest.Destroy(TRUE);

    // The rectangle is origin and extent: right holds the width, bottom the height.
    const BOOL bWhole = rectSrc.left == rectSrc.right || rectSrc.top == rectSrc.bottom;
    // For a rectangle holding 10, 20, 30, 40 the extent is 30 by 40, and the copied area further
    // down runs from (10, 20) to (40, 60).
    const CVizoSize extent = bWhole ? GetImageSize(imageSrc) : CVizoSize(rectSrc.right, rectSrc.bottom);
    if (!IsBitmapSizeSane(extent.cx, extent.cy))
        return FALSE;

    D2D1_BITMAP_PROPERTIES props;
    // Format and resolution are taken from the source, since CopyFromBitmap does not convert
    // between pixel formats.
    props.pixelFormat = pSource->GetPixelFormat();
    pSource->GetDpi(&props.dpiX, &props.dpiY);
    ID2D1Bitmap* pCopy = nullptr;
    if (FAILED(m_pDCRenderTarget->CreateBitmap(ToD2DSizeU(extent), nullptr, 0, &props, &pCopy)) || pCopy == nullptr)
        return FALSE;

    D2D1_POINT_2U ptDest;
    ptDest.x = 0;
    ptDest.y = 0;
    HRESULT hr;
    if (bWhole) {
        hr = pCopy->CopyFromBitmap(&ptDest, pSource, nullptr);
    } else {
        const D2D1_RECT_U area = ToD2DRectU(CVizoRect(rectSrc.left, rectSrc.top, rectSrc.left + rectSrc.right, rectSrc.top + rectSrc.bottom));
        hr = pCopy->CopyFromBitmap(&ptDest, pSource, &area);
    }
    // The destination takes ownership of the new bitmap even if copying the pixels failed, so the
    // return value has to be checked before the content is used.
    imageDest.SetNative(this, pCopy);
    return SUCCEEDED(hr);
}

// Draws the image into a new 32-bit GDI bitmap of the same size. The caller owns the returned
// handle and must delete it.
HBITMAP CVizoGraphicsManagerD2D::ExportImageToBitmap(const CVizoImage& image)
{
    auto* pSource = static_cast<ID2D1Bitmap*>(CreateImage(image));
    if (pSource == nullptr)
        return nullptr;
    const D2D1_SIZE_F size = pSource->GetSize();
    if (!IsBitmapSizeSane(size.width, size.height))
        return nullptr;
    const CSize sizeBitmap(static_cast<int>(size.width), static_cast<int>(size.height));

    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return nullptr;
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(sizeBitmap, &pBits);
    if (hbmp == nullptr)
        return nullptr;
    HGDIOBJ hOld = dc.SelectObject(hbmp);
    {
        // The block ends the temporary manager's life before the bitmap is deselected, while the
        // device context it is bound to is still intact.
        CVizoGraphicsManagerD2D temp(nullptr, TRUE, nullptr);
        temp.BindDCRect(&dc, CVizoRect(0, 0, sizeBitmap.cx, sizeBitmap.cy));
        if (temp.BeginDraw()) {
            temp.Clear(CVizoColor());
            // The bitmap belongs to this manager's family, not to the
            // temporary one, so it is drawn straight onto the target.
            D2D1_RECT_F dest;
            dest.left = 0;
            dest.top = 0;
            dest.right = size.width;
            dest.bottom = size.height;
            temp.GetCurrentTarget()->DrawBitmap(pSource, &dest, 1.0f, D2D1_BITMAP_INTERPOLATION_MODE_LINEAR, nullptr);
            temp.EndDraw();
        }
    }
    dc.SelectObject(hOld);
    return hbmp;
}
