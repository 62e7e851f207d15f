/*
 * Renders a container or a single object off screen into a 32-bit bitmap and passes such bitmaps
 * on to the clipboard or a file. Rendering borrows the live visual: its state is saved, changed
 * for the picture, drawn through the given graphics manager and put back before the function
 * returns. The copy and export functions own the bitmap they ask for and delete it whether or not
 * the step after rendering succeeded.
 */
#include "VizoVisualExport.h"

#include "VizoBaseVisualCtrl.h"
#include "VizoBaseVisualObject.h"
#include "VizoDrawManager.h"
#include "VizoGraphicsManager.h"
#include "VizoPngImage.h"
#include "VizoToolBarImages.h"
#include "VizoVisualContainer.h"
#include "VizoWndHostVisualObject.h"

#include "DC.h"
#include "FileApi.h"

#include <algorithm>
#include <cmath>

namespace {

// Sizes that make no picture: empty, NaN, over 16,384 a side or over 64
// million pixels (256 MB), which content far out of place would ask for.
bool BitmapSize(double w, double h, CSize& size)
{
    constexpr double kMaxSide = 16384.0, kMaxPixels = 64.0 * 1024 * 1024;
    // The comparisons are negated because any comparison with NaN is false, so a NaN side is
    // refused here and never reaches the casts. 8192 by 8192 is exactly the pixel limit,
    // 67,108,864, and passes; 16384 by 4097 makes 67,125,248 and is refused, although each side
    // alone is allowed.
    if (!(w >= 1) || !(h >= 1) || !(w <= kMaxSide) || !(h <= kMaxSide) || std::floor(w) * std::floor(h) > kMaxPixels)
        return false;
    // Fractions are cut off, so 100.9 becomes 100; the area test above uses floor to count the
    // same pixels.
    size = CSize(static_cast<int>(w), static_cast<int>(h));
    return true;
}

// A 32-bit bitmap of the size and a memory DC to draw into it; null, and
// nothing left behind, when either cannot be made.
HBITMAP CreateTargetBitmap(const CSize& size, CDC& dc)
{
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(size, &pBits);
    if (!hbmp)
        return nullptr;
    if (!dc.CreateCompatibleDC(nullptr)) {
        ::DeleteObject(hbmp);
        return nullptr;
    }
    return hbmp;
}

} // namespace

HBITMAP CVizoVisualExport::RenderObjectToBitmap(CVizoBaseVisualObject* pObject, CVizoGraphicsManager* pGM)
{
    if (!pObject || !pGM)
        return nullptr;
    CSize size;
    if (!BitmapSize(pObject->GetRect().Width(), pObject->GetRect().Height(), size))
        return nullptr;
    CDC dc;
    HBITMAP hbmp = CreateTargetBitmap(size, dc);
    if (!hbmp)
        return nullptr;
    // The previous bitmap is selected back before the picture is handed out, because a bitmap
    // still selected into one DC cannot be selected into another.
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), hbmp);
    const CVizoRect rect(0, 0, size.cx, size.cy);
    pGM->BindDCRect(&dc, rect);
    if (pGM->BeginDraw()) {
        const CVizoRect saved = pObject->GetRect();
        const BOOL bCache = pObject->IsImageCacheEnabled();
        // The object is moved to the origin, since the bitmap covers only its own size: one at
        // (300, 200) measuring 100 by 50 would otherwise draw outside the picture.
        pObject->SetRect(rect, FALSE);
        pObject->SetDirty(TRUE, FALSE);
        pObject->EnableImageCache(FALSE);
        pGM->FillRectangle(rect, CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
        pObject->OnDraw(pGM, rect, 3);
        pGM->EndDraw();
        pObject->SetRect(saved, FALSE);
        pObject->EnableImageCache(bCache);
        // Marked dirty once more because the rectangle has just changed back from the one used for
        // the picture.
        pObject->SetDirty(TRUE, FALSE);
    }
    ::SelectObject(dc.GetSafeHdc(), old);
    // GDI drawing does not maintain the alpha byte, so the whole picture is made opaque once
    // drawing is over.
    CVizoDrawManager::FillBitmapAlpha(CRect(0, 0, size.cx, size.cy), hbmp, 255);
    // The manager belongs to the caller and outlives the local DC, so it must let go of it here.
    pGM->BindDC(nullptr);
    return hbmp;
}

// Must run between BeginDraw and EndDraw, after the container's own OnDraw so that the windows lie
// on top, and while the objects still have their rectangles for the picture or page, because each
// capture is placed by its host's current rectangle.
void CVizoVisualExport::DrawHostedWindows(CVizoVisualContainer* pContainer, CVizoGraphicsManager* pGM)
{
    for (int i = 0; i < pContainer->GetCount(); ++i) {
        auto* pHost = DYNAMIC_DOWNCAST(CVizoWndHostVisualObject, pContainer->GetAt(i));
        if (!pHost || !pHost->GetExistingWindow())
            continue;
        // Printing takes the host off the screen: the window paints itself.
        HBITMAP hbmp = CVizoWndHostVisualObject::CaptureWindow(pHost->GetExistingWindow());
        if (!hbmp)
            continue;
        {
            // The image is built on the captured bitmap, so it is destroyed before the bitmap is
            // deleted.
            CVizoImage image(hbmp, TRUE);
            const CVizoRect& r = pHost->GetRect();
            pGM->DrawImage(image, r.TopLeft(), CVizoSize(), 1.0);
            image.Destroy();
        }
        ::DeleteObject(hbmp);
    }
}

HBITMAP CVizoVisualExport::RenderContainerToBitmap(CVizoVisualContainer* c, CVizoGraphicsManager* pGM, BOOL bWholeContent)
{
    if (!c || !pGM)
        return nullptr;
    double w = c->m_rect.Width(), h = c->m_rect.Height();
    if (bWholeContent) {
        // The larger of the visible size and the content with its margin counts: a container of
        // 400 by 300 whose content extends to 900 by 200 gives 910 by 300.
        w = std::max(w, c->m_dblExtentWidth + 10);
        h = std::max(h, c->m_dblExtentHeight + 10);
    }
    CSize size;
    if (!BitmapSize(w, h, size))
        return nullptr;
    CDC dc;
    HBITMAP hbmp = CreateTargetBitmap(size, dc);
    if (!hbmp)
        return nullptr;

    const BOOL bRendering = c->m_bIsRendering;
    const BOOL bCache = c->m_bCacheImage;
    const BOOL bScrollBars = c->m_bScrollBars;
    const CVizoPoint ptOffset = c->m_ptScrollOffset;
    const double offH = c->m_ScrollBarH.m_dblOffset, offV = c->m_ScrollBarV.m_dblOffset;
    c->m_bIsRendering = TRUE;
    c->m_bCacheImage = FALSE;
    c->m_ImageCache.Destroy();
    // Keeps the temporary scrolling, moving and resizing below from being repainted on screen
    // until the state is back.
    c->m_bIsRedrawAllowed = FALSE;
    if (bWholeContent) {
        c->m_bScrollBars = FALSE;
        c->m_bScrollOffsetValid = FALSE;
        c->SetScrollOffset(CVizoPoint());
    }

    // The host's own manager holds native objects made for the screen.
    CVizoGraphicsManager* pHostGM = nullptr;
    if (auto* pHost = DYNAMIC_DOWNCAST(CVizoBaseVisualCtrl, c->GetOwner()))
        pHostGM = pHost->GetGraphicsManager();
    // When the caller draws with the host's own manager there is no second one to clear. Otherwise
    // the host manager's resources are released before drawing and again after it, so that neither
    // manager is left with objects made for the other.
    if (pHostGM == pGM)
        pHostGM = nullptr;
    if (pHostGM)
        pHostGM->DestroyAllResources();

    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), hbmp);
    const CVizoRect target(0, 0, size.cx, size.cy);
    pGM->BindDCRect(&dc, target);
    const CVizoRect savedRect = c->m_rect;
    CVizoBaseVisualObject* pCurrent = c->m_pNewObject;
    if (pGM->BeginDraw()) {
        c->SetRect(bWholeContent ? target : CVizoRect(0, 0, savedRect.Width(), savedRect.Height()), FALSE, TRUE);
        c->SetObjectsDirty(TRUE);
        c->m_pNewObject = nullptr;
        // A container without a fill brush would leave the ground of the new bitmap undefined, so
        // white is laid under it.
        if (c->m_brFill.IsEmpty())
            pGM->FillRectangle(c->m_rect, CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
        c->OnDraw(pGM, c->m_rect);
        DrawHostedWindows(c, pGM);
        pGM->EndDraw();
    }
    ::SelectObject(dc.GetSafeHdc(), old);
    CVizoDrawManager::FillBitmapAlpha(CRect(0, 0, size.cx, size.cy), hbmp, 255);
    pGM->BindDC(nullptr);
    if (pHostGM)
        pHostGM->DestroyAllResources();

    // The state is restored even when BeginDraw failed, because the flags and the scroll offset
    // were changed before it. The rectangle comes back before the scroll position and the bars,
    // and redrawing is allowed only after them, so the screen is repainted from the restored
    // state.
    c->m_bIsRendering = bRendering;
    c->m_bCacheImage = bCache;
    c->m_bScrollBars = bScrollBars;
    c->m_pNewObject = pCurrent;
    c->SetRect(savedRect, FALSE, FALSE);
    if (bWholeContent) {
        c->m_bScrollOffsetValid = TRUE;
        c->m_ScrollBarH.m_dblOffset = offH;
        c->m_ScrollBarV.m_dblOffset = offV;
        c->SetScrollOffset(ptOffset);
        c->AdjustScrollBars(FALSE);
    }
    c->m_bIsRedrawAllowed = TRUE;
    c->SetObjectsDirty(TRUE);
    c->Redraw();
    return hbmp;
}

BOOL CVizoVisualExport::CopyVisualToClipboard(CVizoVisualContainer* pContainer, CVizoGraphicsManager* pGM,
                                              BOOL bWholeContent)
{
    if (!pGM)
        return FALSE;
    HBITMAP hbmp = RenderContainerToBitmap(pContainer, pGM, bWholeContent);
    if (!hbmp)
        return FALSE;
    const BOOL bCopied = CopyBitmapToClipboard(hbmp);
    ::DeleteObject(hbmp);
    return bCopied;
}

BOOL CVizoVisualExport::CopyBitmapToClipboard(HBITMAP hbmp)
{
    CVizoToolBarImages images;
    BITMAP bm{};
    if (!hbmp || !::GetObjectW(hbmp, sizeof(bm), &bm))
        return FALSE;
    // The image size is set to the whole bitmap so that the list takes it as one image, whose
    // index is then 0.
    images.SetImageSize(CSize(bm.bmWidth, bm.bmHeight));
    if (images.AddImage(hbmp, TRUE) < 0)
        return FALSE;
    images.SetSingleImage();
    return images.CopyImageToClipboard(0);
}

BOOL CVizoVisualExport::SaveBitmapToFile(HBITMAP hbmp, const CString& strPath)
{
    if (!hbmp || strPath.IsEmpty())
        return FALSE;
    CString strExt;
    const int nDot = strPath.ReverseFind(L'.');
    const int nSlash = std::max(strPath.ReverseFind(L'/'), strPath.ReverseFind(L'\\'));
    // A dot counts only after the last slash of either kind: "C:\my.files\chart" has no extension,
    // while "C:\my.files\chart.png" gives ".PNG" after the upper-casing. With neither dot nor
    // slash both positions are -1, the extension stays empty and the bitmap branch below is taken.
    if (nDot > nSlash)
        strExt = strPath.Mid(nDot).Left(255);
    strExt.MakeUpper();
    if (strExt == L".PNG") {
        std::vector<BYTE> png;
        // An empty encoding counts as a failure, so a file already at the path is not replaced by
        // one without content.
        if (!CVizoPngImage::EncodeBitmap(hbmp, png) || png.empty())
            return FALSE;
        return PlatformWriteFileAtomically(strPath, png.data(), png.size(), 0644) ? TRUE : FALSE;
    }
    CVizoToolBarImages images;
    BITMAP bm{};
    ::GetObjectW(hbmp, sizeof(bm), &bm);
    images.SetImageSize(CSize(bm.bmWidth, bm.bmHeight));
    if (images.AddImage(hbmp, TRUE) < 0)
        return FALSE;
    images.SetSingleImage();
    return images.Save(strPath);
}

BOOL CVizoVisualExport::ExportVisualToFile(CVizoVisualContainer* pContainer, const CString& strPath,
                                           CVizoGraphicsManager* pGM, BOOL bWholeContent)
{
    if (!pGM)
        return FALSE;
    HBITMAP hbmp = RenderContainerToBitmap(pContainer, pGM, bWholeContent);
    if (!hbmp)
        return FALSE;
    const BOOL bSaved = SaveBitmapToFile(hbmp, strPath);
    ::DeleteObject(hbmp);
    return bSaved;
}
