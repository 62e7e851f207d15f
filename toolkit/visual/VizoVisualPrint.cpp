// The host window's printing: the visual drawn scaled to fit the printable
// page, as vectors or as one stretched bitmap.
#include "VizoBaseVisualCtrl.h"

#include "VizoBaseVisualObject.h"
#include "VizoDrawManager.h"
#include "VizoGraphicsManager.h"
#include "VizoVisualContainer.h"
#include "VizoVisualExport.h"

#include "DC.h"
#include "PrintDialog.h"
#include "PrintInfo.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Turns a scaled size into whole device units from 0 to page. Zero, negative and NaN values give
// 0, and the limit is applied before the cast, so rounding in the scale cannot push the result
// past the page: 2000.0000001 on a page of 2000 stays 2000, and 199.9 becomes 199.
int ClampToPage(double v, int page)
{
    if (!(v > 0))
        return 0;
    return static_cast<int>(std::min(v, static_cast<double>(page)));
}

} // namespace

BOOL CVizoBaseVisualCtrl::DoPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CObject* pVisual = GetVisualObject();
    if (!DYNAMIC_DOWNCAST(CVizoVisualContainer, pVisual) && !DYNAMIC_DOWNCAST(CVizoBaseVisualObject, pVisual))
        return FALSE;
    if (!GetGraphicsManager())
        return FALSE;
    // A caller that brings its own DC also runs the document and its pages; only the page content
    // is drawn for it. Without a DC the dialog is shown and PrintOnPrinter runs the whole job.
    if (pDC)
        return DoPrintPage(pDC, pInfo);
    CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                     this);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    HDC hdc = dlg.GetPrinterDC();
    // The dialog flags do not ask for a DC, so one is made from the chosen settings when the
    // dialog holds none.
    if (!hdc)
        hdc = dlg.CreatePrinterDC();
    if (!hdc)
        return FALSE;
    CDC dc;
    dc.Attach(hdc);
    const BOOL bPrinted = PrintOnPrinter(&dc);
    // Detached before DeleteDC, or the CDC destructor would delete the same handle again.
    dc.Detach();
    ::DeleteDC(hdc);
    // The print dialog leaves these two global memory blocks to its caller.
    if (dlg.m_pd.hDevMode)
        ::GlobalFree(dlg.m_pd.hDevMode);
    if (dlg.m_pd.hDevNames)
        ::GlobalFree(dlg.m_pd.hDevNames);
    return bPrinted;
}

BOOL CVizoBaseVisualCtrl::PrintOnPrinter(CDC* pPrinterDC, LPCTSTR lpszOutput)
{
    if (!pPrinterDC || !pPrinterDC->GetSafeHdc())
        return FALSE;
    CObject* pVisual = GetVisualObject();
    if (!DYNAMIC_DOWNCAST(CVizoVisualContainer, pVisual) && !DYNAMIC_DOWNCAST(CVizoBaseVisualObject, pVisual))
        return FALSE;
    if (!GetGraphicsManager())
        return FALSE;
    pPrinterDC->m_bPrinting = TRUE;
    CString strTitle;
    if (!strTitle.LoadString(AFX_IDS_APP_TITLE))
        strTitle = AfxGetAppName();
    // A null output name prints to the device; a file name sends the job into that file.
    DOCINFOW di{sizeof(DOCINFOW), strTitle.GetString(), lpszOutput, nullptr, 0};
    if (::StartDocW(pPrinterDC->GetSafeHdc(), &di) <= 0) {
        ::AbortDoc(pPrinterDC->GetSafeHdc());
        return FALSE;
    }
    CPrintInfo info;
    // The page rectangle is the printable area in device pixels, whose top left corner is the DC's
    // origin.
    info.m_rectDraw.SetRect(0, 0, pPrinterDC->GetDeviceCaps(HORZRES), pPrinterDC->GetDeviceCaps(VERTRES));
    // Only what is drawn inside a page reaches the document.
    BOOL bPrinted = FALSE;
    // A page that cannot be started gives FALSE, but the document is still ended, since StartDoc
    // succeeded.
    if (::StartPage(pPrinterDC->GetSafeHdc()) > 0) {
        bPrinted = DoPrintPage(pPrinterDC, &info);
        ::EndPage(pPrinterDC->GetSafeHdc());
    }
    ::EndDoc(pPrinterDC->GetSafeHdc());
    return bPrinted;
}

// Fits the visual into the page rectangle in one of two ways: as a bitmap from CVizoVisualExport
// stretched onto the page, or by drawing the live visual again at page scale. The second way moves
// and scales the objects themselves, so what is saved before BeginDraw must match what is put back
// at the end.
BOOL CVizoBaseVisualCtrl::DoPrintPage(CDC* pDC, CPrintInfo* pInfo)
{
    CObject* pVisual = GetVisualObject();
    auto* pContainer = DYNAMIC_DOWNCAST(CVizoVisualContainer, pVisual);
    auto* pObject = pContainer ? nullptr : DYNAMIC_DOWNCAST(CVizoBaseVisualObject, pVisual);
    if ((!pContainer && !pObject) || !GetGraphicsManager())
        return FALSE;
    CRect rectDraw = pInfo ? pInfo->m_rectDraw : CRect();
    if (rectDraw.IsRectEmpty())
        rectDraw.SetRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    if (rectDraw.IsRectEmpty())
        return FALSE;

    // Printing through GDI: a manager of that kind for the job only.
    std::unique_ptr<CVizoGraphicsManager> pReplaced;
    // If no GDI manager can be created, the job goes on with the present one. Otherwise pReplaced
    // keeps the screen's manager while m_pGM points to the temporary one.
    if (m_bPrintWithGDI && m_pGM->GetType() != CVizoGraphicsManager::KindGDI) {
        if (CVizoGraphicsManager* pGDI = CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindGDI, FALSE)) {
            // Brushes and images made by the screen's manager belong to it.
            m_pGM->DestroyAllResources();
            pReplaced.reset(m_pGM);
            m_pGM = pGDI;
        }
    }
    // Every return after the exchange must call this first: without it pReplaced would delete the
    // screen's manager on leaving, and m_pGM would keep the temporary one. Without an exchange it
    // does nothing.
    auto restoreManager = [&] {
        if (!pReplaced)
            return;
        m_pGM->DestroyAllResources();
        delete m_pGM;
        m_pGM = pReplaced.release();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    };
    CVizoGraphicsManager* pGM = m_pGM;

    const int pw = rectDraw.Width(), ph = rectDraw.Height();
    double sw, sh;
    if (pContainer) {
        sw = std::max(pContainer->GetRect().Width(), pContainer->GetExtentWidth() + 10);
        sh = std::max(pContainer->GetRect().Height(), pContainer->GetExtentHeight() + 10);
    } else {
        sw = pObject->GetRect().Width();
        sh = pObject->GetRect().Height();
    }
    // Zero sizes would divide by zero below, and infinite or NaN sizes give no usable scale.
    if (!(sw > 0) || !(sh > 0) || !std::isfinite(sw) || !std::isfinite(sh)) {
        restoreManager();
        return FALSE;
    }
    // The smaller ratio keeps the proportions and fits both sides: a visual of 500 by 400 on a
    // page of 2000 by 3000 has ratios 4 and 7.5, so it is drawn at 4 and covers 2000 by 1600.
    const double s = std::min(pw / sw, ph / sh);
    const int dw = ClampToPage(sw * s, pw), dh = ClampToPage(sh * s, ph);

    if (m_bPrintAsBitmap) {
        HBITMAP hbmp = pContainer ? CVizoVisualExport::RenderContainerToBitmap(pContainer, pGM, TRUE)
                                  : CVizoVisualExport::RenderObjectToBitmap(pObject, pGM);
        BOOL bPrinted = FALSE;
        if (hbmp) {
            BITMAP bm{};
            ::GetObjectW(hbmp, sizeof(bm), &bm);
            if (bm.bmWidth > 0 && bm.bmHeight > 0) {
                // The bitmap's sides were cut to whole pixels and need not match sw and sh
                // exactly, so the scale is worked out again from its real size. A target side of 0
                // makes it 0, and nothing is printed.
                const double s2 = std::min(static_cast<double>(dh) / bm.bmHeight, static_cast<double>(dw) / bm.bmWidth);
                if (s2 > 0) {
                    CDC dcMem;
                    dcMem.CreateCompatibleDC(pDC);
                    HGDIOBJ old = ::SelectObject(dcMem.GetSafeHdc(), hbmp);
                    // HALFTONE averages the source pixels, which keeps a stretched picture
                    // smoother; the old mode is put back because the DC is the caller's.
                    const int nMode = ::SetStretchBltMode(pDC->GetSafeHdc(), HALFTONE);
                    ::StretchBlt(pDC->GetSafeHdc(), rectDraw.left, rectDraw.top,
                                 std::min(dw, static_cast<int>(bm.bmWidth * s2)), std::min(dh, static_cast<int>(bm.bmHeight * s2)),
                                 dcMem.GetSafeHdc(), 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
                    ::SetStretchBltMode(pDC->GetSafeHdc(), nMode);
                    ::SelectObject(dcMem.GetSafeHdc(), old);
                    bPrinted = TRUE;
                }
            }
            ::DeleteObject(hbmp);
        }
        // Only the manager is left to restore here, because the export functions have already put
        // the visual back.
        restoreManager();
        return bPrinted;
    }

    // Redraw off and on again would show a host that was hidden.
    const BOOL bShown = (GetStyle() & WS_VISIBLE) != 0;
    // Painting stays off until the visual is restored, so the page-sized layout does not show on
    // screen.
    if (bShown)
        SetRedraw(FALSE);
    const CVizoSize sizeRatio = pContainer ? pContainer->GetScaleRatio() : pObject->GetScaleRatio();
    const CVizoRect rectSaved = pContainer ? pContainer->GetRect() : pObject->GetRect();
    if (pContainer)
        pContainer->m_bIsPrinting = TRUE;
    const CRect d(0, 0, dw, dh);
    const bool bGdiKind =
        pGM->GetType() == CVizoGraphicsManager::KindGDI || pGM->GetType() == CVizoGraphicsManager::KindGdiPlus;
    CDC dcMem;
    HBITMAP hbmp = nullptr;
    HGDIOBJ oldBmp = nullptr;
    CDC* pDrawDC = pDC;
    CRect rectTarget = d;
    // The GDI kinds draw into a memory bitmap whose origin is the target's corner, and the result
    // is copied to the page afterwards. The other kinds draw straight onto the printer DC, so
    // their target is moved to the page position instead.
    if (bGdiKind) {
        void* pBits = nullptr;
        hbmp = dw > 0 && dh > 0 ? CVizoDrawManager::CreateBitmap32(CSize(dw, dh), &pBits) : nullptr;
        if (hbmp && dcMem.CreateCompatibleDC(pDC)) {
            oldBmp = ::SelectObject(dcMem.GetSafeHdc(), hbmp);
            pDrawDC = &dcMem;
        }
    } else {
        rectTarget.OffsetRect(rectDraw.TopLeft());
        pGM->SetPrintInfo(pInfo);
    }
    pDrawDC->FillSolidRect(&rectTarget, RGB(255, 255, 255));
    pGM->BindDCRect(pDrawDC, CVizoRect(rectTarget));
    // These offsets are read before the scroll position is cleared for the page; the end of the
    // method works from them.
    const double offH = pContainer ? pContainer->GetHorzScrollBar().m_dblOffset : 0.0;
    const double offV = pContainer ? pContainer->GetVertScrollBar().m_dblOffset : 0.0;
    const BOOL bScrollBars = pContainer ? pContainer->m_bScrollBars : FALSE;
    // Scaling to the page and back would leave the objects a rounding away
    // from where they were: they get their own rectangles back.
    std::vector<CVizoRect> objectRects;
    for (int i = 0; pContainer && i < pContainer->GetCount(); ++i)
        objectRects.push_back(pContainer->GetAt(i)->GetRect());
    BOOL bDrawn = FALSE;
    if (pGM->IsBindDCFailed()) {
        pDrawDC->FillSolidRect(&rectTarget, RGB(255, 255, 255));
        pDrawDC->TextOut(rectTarget.left, rectTarget.top, CString(L"Out of memory"));
    } else if (pGM->BeginDraw()) {
        const CVizoRect rd(rectTarget);
        if (pContainer) {
            // The whole content from the origin, without the bars.
            pContainer->m_bScrollBars = FALSE;
            // The scroll position is cleared before the container takes the page rectangle and
            // scale, so that content scrolled out of view is drawn from its origin as well.
            pContainer->m_ptScrollOffset = CVizoPoint();
            pContainer->ApplyScrollOffset();
            pContainer->AllowRedraw(FALSE);
            pContainer->SetRect(rd, FALSE, TRUE);
            pContainer->SetScaleRatio(CVizoSize(s, s));
            pContainer->SetObjectsDirty(TRUE);
        } else {
            pObject->AllowRedraw(FALSE);
            pObject->SetRect(rd, FALSE);
            pObject->SetScaleRatio(CVizoSize(s, s));
            pObject->SetDirty(TRUE, FALSE);
        }
        pGM->Clear();
        if (pContainer) {
            pContainer->OnDraw(pGM, rd);
            CVizoVisualExport::DrawHostedWindows(pContainer, pGM);
        } else {
            pObject->OnDraw(pGM, rd, 3);
        }
        pGM->EndDraw();
        bDrawn = TRUE;
    }
    // The manager lets go of the DC before the bitmap's alpha is filled and the bitmap is copied
    // and deselected.
    pGM->BindDC(nullptr);
    if (pDrawDC == &dcMem) {
        CVizoDrawManager::FillBitmapAlpha(d, hbmp, 255);
        ::BitBlt(pDC->GetSafeHdc(), rectDraw.left, rectDraw.top, dw, dh, dcMem.GetSafeHdc(), 0, 0, SRCCOPY);
        ::SelectObject(dcMem.GetSafeHdc(), oldBmp);
    } else {
        pGM->SetPrintInfo(nullptr);
    }
    // Deleted apart from the copying above, because the bitmap can exist even when its memory DC
    // could not be made.
    if (hbmp)
        ::DeleteObject(hbmp);
    // From here on pGM may point to a deleted manager and must not be used.
    restoreManager();

    if (pContainer) {
        pContainer->m_bIsPrinting = FALSE;
        pContainer->m_bScrollBars = bScrollBars;
        // The scale goes back first, since changing it recalculates the object rectangles; after
        // that, those that do not compare equal to the saved ones are set exactly. The second
        // bound keeps the index inside the saved list should the count have changed.
        pContainer->SetScaleRatio(sizeRatio);
        for (int i = 0; i < pContainer->GetCount() && i < static_cast<int>(objectRects.size()); ++i)
            if (!(pContainer->GetAt(i)->GetRect() == objectRects[static_cast<size_t>(i)]))
                pContainer->GetAt(i)->SetRect(objectRects[static_cast<size_t>(i)], FALSE);
        pContainer->SetRect(rectSaved, FALSE, TRUE);
        // A container with a layout returns to the origin, any other to the saved offsets. The
        // container and its enabled bars get the same values before the offset is applied, so the
        // two agree.
        const CVizoPoint ptOffset = pContainer->m_pLayout ? CVizoPoint() : CVizoPoint(offH, offV);
        pContainer->m_ptScrollOffset = ptOffset;
        if (pContainer->AreScrollBarsEnabled()) {
            pContainer->GetHorzScrollBar().m_dblOffset = ptOffset.x;
            pContainer->GetVertScrollBar().m_dblOffset = ptOffset.y;
        }
        pContainer->ApplyScrollOffset();
        pContainer->AdjustScrollBars(FALSE);
        pContainer->SetObjectsDirty(TRUE);
        pContainer->AllowRedraw(TRUE);
    } else {
        pObject->SetScaleRatio(sizeRatio);
        pObject->SetRect(rectSaved, FALSE);
        pObject->SetDirty(TRUE, FALSE);
        pObject->AllowRedraw(TRUE);
    }
    if (bShown)
        SetRedraw(TRUE);
    // Switching redraw on again does not repaint by itself, so the frame is recalculated and the
    // window drawn at once.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // A page that says "Out of memory" is not a printed picture.
    return bDrawn;
}
