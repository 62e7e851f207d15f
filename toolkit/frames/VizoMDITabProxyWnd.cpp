/*
 * Answers the window manager's requests for pictures of one MDI document and passes activation,
 * close and system commands on to that document. Picture requests arrive in WindowProc, which asks
 * the document for a ready bitmap and falls back on CreateThumbnailBitmap; that renders the
 * document's view off screen, makes it opaque and scales it. The live preview takes the same path
 * but also works out where the view lies in the frame. Whoever obtains a bitmap here hands it to
 * the window manager and then deletes it. The document is held by a plain pointer, so WindowProc
 * tests it before use.
 */
#include "VizoMDITabProxyWnd.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonElements.h"
#include "VizoToolbarServices.h"
#include "VizoVisualManager.h"

#include "CtrlView.h"
#include "DC.h"
#include "FormView.h"
#include "ScrollView.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoMDITabProxyWnd, CWnd)

namespace {

// Both tests are needed: a CWnd object can outlive its window, and a handle still stored in the
// object may name a window that is already gone.
BOOL TabProxyAlive(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

// WM_PRINT with everything a thumbnail shows.
void TabProxyPrint(CWnd* pWnd, CDC& dc)
{
    // The window draws its own frame, background and children into the DC, which works for content
    // that OnDraw does not produce. PRF_CHECKVISIBLE is left out, so a hidden view is asked to
    // draw too.
    pWnd->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                      PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
}

} // namespace

CVizoMDITabProxyWnd::~CVizoMDITabProxyWnd()
{
    // Destroyed while the object is still a CVizoMDITabProxyWnd, so messages sent during
    // destruction reach this class's WindowProc; in the base destructor it would be too late for
    // that.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CVizoMDITabProxyWnd::Create(CVizoMDIChildWnd* pChild)
{
    m_pRelatedMDIChildFrame = pChild;
    CString strText;
    if (TabProxyAlive(pChild))
        pChild->GetWindowText(strText);
    const CStringW strClass = VIZOGetGlobalData().RegisterWindowClass(L"VIZO_TASKBAR_TAB");
    // The null parent keeps the window top-level and without an owner. A missing document only
    // leaves the title empty; the window is made all the same.
    return CreateEx(kExStyle, strClass, strText, kStyle, CRect(-32000, -32000, -31990, -31990), nullptr, 0);
}

CSize CVizoMDITabProxyWnd::ScaleToFit(CSize sizeSource, CSize sizeRequested)
{
    if (sizeSource.cx <= 0 || sizeSource.cy <= 0)
        return CSize(0, 0);
    // The smaller factor keeps the whole picture inside the request. An 800x400 view asked for at
    // 200x200 gives 0.25 and 0.5, so 0.25 is used and the result is 200x100. The factor may exceed
    // 1, which enlarges small views. Truncation can bring a very thin side down to 0, which
    // CreateThumbnailBitmap treats as a failure.
    const double dblFactor = std::min(static_cast<double>(sizeRequested.cx) / sizeSource.cx,
                                      static_cast<double>(sizeRequested.cy) / sizeSource.cy);
    return CSize(static_cast<int>(sizeSource.cx * dblFactor), static_cast<int>(sizeSource.cy * dblFactor));
}

BOOL CVizoMDITabProxyWnd::DrawScrollViewThumbnail(CView* pView, CDC* pDC)
{
    if (pView == nullptr || pDC == nullptr)
        return FALSE;
    CRect rectClient;
    pView->GetClientRect(rectClient);
    // An HTML view draws its document itself.
    if (pView->IsKindOf(RUNTIME_CLASS(CHtmlView))) {
        pView->OnDraw(pDC);
        return TRUE;
    }
    if (pView->IsKindOf(RUNTIME_CLASS(CFormView)))
        return FALSE;
    // An empty client area has nothing to draw. TRUE tells the caller that this is settled, so it
    // does not print the window instead.
    if (rectClient.IsRectEmpty())
        return TRUE;
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(pDC))
        return FALSE;
    HBITMAP hBitmap = CVizoDrawManager::CreateBitmap32(rectClient.Size(), nullptr);
    if (hBitmap == nullptr)
        return FALSE;
    HGDIOBJ hOld = dcMem.SelectObject(hBitmap);
    // The target's present content is copied in first, because OnDraw need not paint every pixel
    // and the memory bitmap is copied back whole.
    dcMem.BitBlt(0, 0, rectClient.Width(), rectClient.Height(), pDC, 0, 0, SRCCOPY);
    dcMem.SetViewportOrg(0, 0);
    dcMem.SetWindowOrg(0, 0);
    dcMem.SetMapMode(MM_TEXT);
    // For a scroll view this applies the scroll position, so OnDraw paints the part now in view.
    // The origins are set back afterwards so that the copy starts at the bitmap's corner.
    pView->OnPrepareDC(&dcMem, nullptr);
    pView->OnDraw(&dcMem);
    dcMem.SetViewportOrg(0, 0);
    dcMem.SetWindowOrg(0, 0);
    pDC->BitBlt(0, 0, rectClient.Width(), rectClient.Height(), &dcMem, 0, 0, SRCCOPY);
    dcMem.SelectObject(hOld);
    ::DeleteObject(hBitmap);
    return TRUE;
}

HBITMAP CVizoMDITabProxyWnd::CreateThumbnailBitmap(int nWidth, int nHeight, BOOL bIsThumbnail)
{
    // 1.
    CWnd* pView = m_pRelatedMDIChildFrame != nullptr ? m_pRelatedMDIChildFrame->GetThumbnailView() : nullptr;
    if (!TabProxyAlive(pView))
        return nullptr;
    CRect rectView;
    pView->GetWindowRect(rectView);
    const CSize sizeSource(std::max(kMinBitmapSize, rectView.Width()), std::max(kMinBitmapSize, rectView.Height()));
    const CSize sizeRequested(std::max(kMinBitmapSize, nWidth), std::max(kMinBitmapSize, nHeight));
    // 2.
    const CSize sizeFinal = ScaleToFit(sizeSource, sizeRequested);
    if (sizeFinal.cx <= 0 || sizeFinal.cy <= 0)
        return nullptr;
    // 3.
    HBITMAP hFinal = CVizoDrawManager::CreateBitmap32(sizeFinal, nullptr);
    void* pBits = nullptr;
    // Only the source bitmap needs its pixel pointer, because step 6 writes into those pixels
    // directly.
    HBITMAP hSource = CVizoDrawManager::CreateBitmap32(sizeSource, &pBits);
    // One bitmap may exist while the other failed, so each is tested and freed by itself.
    if (hFinal == nullptr || hSource == nullptr || pBits == nullptr) {
        if (hFinal != nullptr)
            ::DeleteObject(hFinal);
        if (hSource != nullptr)
            ::DeleteObject(hSource);
        return nullptr;
    }
    CDC dcFinal;
    CDC dcSource;
    dcFinal.CreateCompatibleDC(nullptr);
    dcSource.CreateCompatibleDC(nullptr);
    HGDIOBJ hOldFinal = dcFinal.SelectObject(hFinal);
    HGDIOBJ hOldSource = dcSource.SelectObject(hSource);
    const CRect rectSource(CPoint(0, 0), sizeSource);
    ::FillRect(dcSource.GetSafeHdc(), &rectSource, VIZOGetGlobalData().m_brWindow);
    // 4.
    CVizoTaskbarPreviewInfo info;
    info.m_bIsThumbnail = bIsThumbnail;
    info.m_rect = rectSource;
    info.m_nFinalWidth = sizeFinal.cx;
    info.m_nFinalHeight = sizeFinal.cy;
    // The view gets the first chance to draw; a non-zero answer skips step 5. A view that sets
    // m_bDrawnAtFinalSize has drawn at the final width and height in the source's top-left corner,
    // and step 7 then copies without scaling.
    const LRESULT lDrawn = pView->SendMessage(VIZOMSG_DOVO_ON_PREPARE_TASKBAR_PREVIEW,
                                              reinterpret_cast<WPARAM>(dcSource.GetSafeHdc()),
                                              reinterpret_cast<LPARAM>(&info));
    // 5. The platform has no rich-edit formatting range: a rich-edit view
    // is printed like any control view.
    if (lDrawn == 0) {
        // A window that is no CView can only be printed. Control views and views with child
        // windows are printed too, because OnDraw would not show the controls; a plain view draws
        // straight into the source DC.
        auto* pPlatformView = dynamic_cast<CView*>(pView);
        if (pPlatformView == nullptr) {
            TabProxyPrint(pView, dcSource);
        } else if (pPlatformView->IsKindOf(RUNTIME_CLASS(CScrollView))) {
            if (!DrawScrollViewThumbnail(pPlatformView, &dcSource))
                TabProxyPrint(pView, dcSource);
        } else if (pPlatformView->IsKindOf(RUNTIME_CLASS(CCtrlView)) || pView->GetWindow(GW_CHILD) != nullptr) {
            TabProxyPrint(pView, dcSource);
        } else {
            pPlatformView->OnPrepareDC(&dcSource, nullptr);
            pPlatformView->OnDraw(&dcSource);
        }
    }
    // 6. Opaque for the window manager.
    auto* pPixels = static_cast<DWORD*>(pBits);
    const size_t nPixels = static_cast<size_t>(sizeSource.cx) * static_cast<size_t>(sizeSource.cy);
    // GDI drawing does not maintain the fourth byte of a 32-bit pixel, and the window manager
    // reads it as alpha. The OR turns 0x00336699 into 0xFF336699 and leaves the colour alone.
    for (size_t i = 0; i < nPixels; ++i)
        pPixels[i] |= 0xFF000000u;
    // 7.
    dcSource.SetViewportOrg(0, 0);
    dcSource.SetWindowOrg(0, 0);
    if (info.m_bDrawnAtFinalSize) {
        dcFinal.BitBlt(0, 0, sizeFinal.cx, sizeFinal.cy, &dcSource, 0, 0, SRCCOPY);
    } else {
        // HALFTONE averages source pixels and is chosen only when both sides shrink.
        if (sizeFinal.cx < sizeSource.cx && sizeFinal.cy < sizeSource.cy)
            dcFinal.SetStretchBltMode(HALFTONE);
        dcFinal.StretchBlt(0, 0, sizeFinal.cx, sizeFinal.cy, &dcSource, 0, 0, sizeSource.cx, sizeSource.cy, SRCCOPY);
    }
    // 8.
    dcSource.SelectObject(hOldSource);
    dcFinal.SelectObject(hOldFinal);
    ::DeleteObject(hSource);
    return hFinal;
}

LRESULT CVizoMDITabProxyWnd::OnSendIconicLivePreviewBitmap()
{
    CVizoMDIChildWnd* pChild = m_pRelatedMDIChildFrame;
    CVizoMDIFrameWnd* pFrame = pChild->GetMDIFrameWnd();
    // 1.
    const BOOL bIsActive = TabProxyAlive(pFrame) && !pFrame->IsIconic() && pFrame->MDIGetActive() == pChild;
    CPoint ptOffset(0, 0);
    HBITMAP hBitmap = pChild->GetIconicLivePreviewBitmap(bIsActive, ptOffset);
    // 2.
    if (hBitmap == nullptr) {
        CWnd* pView = pChild->GetThumbnailView();
        if (!TabProxyAlive(pView) || !TabProxyAlive(pFrame))
            return 1;
        CRect rectView;
        pView->GetWindowRect(rectView);
        pFrame->ScreenToClient(rectView);
        ptOffset = rectView.TopLeft();
        // Client coordinates start below the menu, so its height is added to make the offset count
        // from above it.
        if (::GetMenu(pFrame->GetSafeHwnd()) != nullptr)
            ptOffset.y += ::GetSystemMetrics(SM_CYMENU);
        CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
        // Without composition the offset also takes in the frame's border. The caption height is
        // added unless a ribbon bar takes the caption's place.
        if (pManager != nullptr && !pManager->IsDwmCompositionEnabled()) {
            const BOOL bOwnCaption = pFrame->IsOwnCaptionMode();
            const BOOL bMaximized = pFrame->IsZoomed();
            const BOOL bMinimized = pFrame->IsIconic();
            if (bOwnCaption || !bMaximized) {
                SIZE border{};
                if (pManager->IsOwnFrameDrawing() && !(bOwnCaption && (bMaximized || bMaximized != bMinimized)))
                    border = pManager->GetOwnFrameBorderSize();
                else
                    border = CVizoGlobalUtils::GetSystemBorders(pFrame);
                ptOffset.Offset(border.cx, border.cy);
                CVizoRibbonBar* pRibbon = pFrame->GetRibbonBar();
                if (pRibbon == nullptr || (!pRibbon->IsWindowVisible() && pFrame->IsWindowVisible()) ||
                    !pRibbon->IsReplaceFrameCaption())
                    ptOffset.y += ::GetSystemMetrics(SM_CYCAPTION);
            }
        }
        hBitmap = CreateThumbnailBitmap(rectView.Width(), rectView.Height(), FALSE);
        if (hBitmap == nullptr)
            return 1;
    }
    // 3.
    VIZOGetGlobalData().DwmSetIconicLivePreviewBitmap(m_hWnd, hBitmap, &ptOffset, 0);
    ::DeleteObject(hBitmap);
    if (TabProxyAlive(g_pOpenPopupMenu))
        g_pOpenPopupMenu->SendMessage(WM_CLOSE);
    return 0;
}

LRESULT CVizoMDITabProxyWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CVizoMDIChildWnd* pChild = m_pRelatedMDIChildFrame;
    switch (message) {
    case WM_DWMSENDICONICTHUMBNAIL:
        if (pChild != nullptr) {
            // The message carries the greatest width in the high word and the greatest height in
            // the low word.
            const int nWidth = HIWORD(lParam);
            const int nHeight = LOWORD(lParam);
            HBITMAP hBitmap = pChild->GetIconicThumbnail(nWidth, nHeight);
            if (hBitmap == nullptr)
                hBitmap = CreateThumbnailBitmap(nWidth, nHeight, TRUE);
            if (hBitmap != nullptr) {
                VIZOGetGlobalData().DwmSetIconicThumbnail(m_hWnd, hBitmap, 0);
                ::DeleteObject(hBitmap);
            }
        }
        break;
    case WM_DWMSENDICONICLIVEPREVIEWBITMAP:
        if (pChild != nullptr)
            return OnSendIconicLivePreviewBitmap();
        break;
    case WM_ACTIVATE:
        if (pChild != nullptr)
            return pChild->OnTaskbarTabActivate(LOWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)),
                                                HIWORD(wParam) != 0);
        break;
    case WM_MOUSEACTIVATE:
        if (pChild == nullptr)
            return 0;
        return pChild->OnTaskbarTabMouseActivate(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam),
                                                 HIWORD(lParam));
    case WM_CLOSE:
        // The proxy stays; its document decides.
        if (pChild != nullptr)
            pChild->OnTaskbarTabClose();
        return 0;
    case WM_SYSCOMMAND: {
        if (pChild == nullptr)
            return 0;
        // The low four bits of a system command are used by the system itself: 0xF063 has to
        // compare as 0xF060.
        const UINT nCommand = static_cast<UINT>(wParam & 0xFFF0);
        // SC_CLOSE goes on to the base class, whose default handling turns it into WM_CLOSE, so it
        // ends in OnTaskbarTabClose above.
        if (nCommand == SC_CLOSE)
            break;
        // The frame acts on its active document, so this one is brought forward first; minimizing
        // needs no such step.
        if (nCommand != SC_MINIMIZE)
            pChild->ActivateFromTaskbar();
        if (CVizoMDIFrameWnd* pFrame = pChild->GetMDIFrameWnd(); TabProxyAlive(pFrame))
            pFrame->SendMessage(WM_SYSCOMMAND, wParam, lParam);
        return 0;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
