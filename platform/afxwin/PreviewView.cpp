/*
 * Shows on the screen what a view would print. DoPrintPreview puts a preview view and its button
 * bar into the frame, and SetPrintView begins a print job on the given view with a printer DC. To
 * paint, OnDraw asks RenderPage for the pages shown; the view prints on a bitmap in printer
 * pixels, which CPreviewDC shrinks to a screen-size bitmap kept in m_cache. Paging and zooming
 * change the state and repaint. Closing ends the job, restores the frame and destroys the preview
 * object, so nothing may use that object afterwards.
 */
#include "PreviewView.h"

#include "CmdUI.h"
#include "DocTemplate.h"
#include "Document.h"
#include "FrameWnd.h"
#include "PrintDialog.h"
#include "PrintInfo.h"
#include "WinApp.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPageMargin = 8; // around and between pages, screen pixels
constexpr int kShadow = 3;

// Returns null on failure; otherwise the caller owns the bitmap. The negative height makes the
// rows run from top to bottom. At 4 bytes a pixel a page of 4960 x 7016 printer pixels takes about
// 139 million bytes, which is why CPreviewDC keeps a single one and the cache holds reduced pages.
HBITMAP CreatePageBitmap(int cx, int cy)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    return ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
}

// nID becomes the button's child window id and so the command it sends; cx is its width in pixels.
struct PREVIEW_BUTTON {
    UINT nID;
    LPCWSTR text;
    int cx;
};
// Table order is the order from left to right. The page layout button's text is only a start
// value: OnUpdateNumPageChange replaces it.
constexpr PREVIEW_BUTTON kButtons[] = {
    {AFX_ID_PREVIEW_PRINT, L"&Print...", 64},    {AFX_ID_PREVIEW_NEXT, L"&Next Page", 72},
    {AFX_ID_PREVIEW_PREV, L"Pre&v Page", 72},    {AFX_ID_PREVIEW_NUMPAGE, L"&Two Pages", 72},
    {AFX_ID_PREVIEW_ZOOMIN, L"Zoom &In", 64},    {AFX_ID_PREVIEW_ZOOMOUT, L"Zoom &Out", 64},
    {AFX_ID_PREVIEW_CLOSE, L"&Close", 56},
};

} // namespace

// ---- CPreviewDC ----

IMPLEMENT_DYNAMIC(CPreviewDC, CDC)

CPreviewDC::CPreviewDC()
{
    // Drawing code that asks the DC whether it is printing gets yes, and so draws what it would
    // draw on paper.
    m_bPrinting = TRUE;
}

// The output goes first, because releasing it still copies from the page bitmap that
// ReleaseAttribDC deletes.
CPreviewDC::~CPreviewDC()
{
    ReleaseOutputDC();
    ReleaseAttribDC();
}

// The printer DC serves for the page size and as the model for a memory DC; the drawing itself
// goes to the page bitmap. The caller keeps ownership of hDC. When the memory DC or the bitmap
// can't be made, m_hDC stays null, which is what SetPrintView tests.
void CPreviewDC::SetAttribDC(HDC hDC)
{
    ReleaseAttribDC();
    if (!hDC)
        return;
    m_hPrinterDC = hDC;
    m_sizePage = CSize(::GetDeviceCaps(hDC, HORZRES), ::GetDeviceCaps(hDC, VERTRES));
    HDC hPage = ::CreateCompatibleDC(hDC);
    m_hbmPage = m_sizePage.cx > 0 && m_sizePage.cy > 0 ? CreatePageBitmap(m_sizePage.cx, m_sizePage.cy) : nullptr;
    if (!hPage || !m_hbmPage) {
        if (hPage)
            ::DeleteDC(hPage);
        if (m_hbmPage)
            ::DeleteObject(m_hbmPage);
        m_hbmPage = nullptr;
        m_hPrinterDC = nullptr;
        return;
    }
    m_hbmOld = ::SelectObject(hPage, m_hbmPage);
    m_hDC = m_hAttribDC = hPage;
}

// The old bitmap is selected back first, since GDI does not delete a bitmap that is still selected
// into a DC. All handles end up null, so a second call does nothing. The printer DC is forgotten,
// not deleted.
void CPreviewDC::ReleaseAttribDC()
{
    if (m_hDC) {
        ::SelectObject(m_hDC, m_hbmOld);
        ::DeleteDC(m_hDC);
    }
    if (m_hbmPage)
        ::DeleteObject(m_hbmPage);
    m_hDC = m_hAttribDC = nullptr;
    m_hbmPage = nullptr;
    m_hbmOld = nullptr;
    m_hPrinterDC = nullptr;
}

// Starts a page. An output still attached is released first, which copies its page out before the
// bitmap is cleared. The state is saved ahead of the mapping reset, so that ReleaseOutputDC can
// undo both the reset and whatever the view sets while printing.
void CPreviewDC::SetOutputDC(HDC hDC)
{
    ReleaseOutputDC();
    m_hOutputDC = hDC;
    if (!m_hDC || !hDC)
        return;
    // A new page: white, and the DC's state as it was before.
    m_nSavedDC = ::SaveDC(m_hDC);
    ::SetMapMode(m_hDC, MM_TEXT);
    ::SetViewportOrgEx(m_hDC, 0, 0, nullptr);
    ::SetWindowOrgEx(m_hDC, 0, 0, nullptr);
    // FillRect takes logical units, so this full-page rectangle is right only after the reset to
    // MM_TEXT with zero origins.
    RECT rc{0, 0, m_sizePage.cx, m_sizePage.cy};
    ::FillRect(m_hDC, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
}

// Finishes a page by copying it to the output; without an output it does nothing. The scale and
// offset are read here, so they may be set at any time between SetOutputDC and this call.
void CPreviewDC::ReleaseOutputDC()
{
    if (!m_hOutputDC)
        return;
    if (m_hDC) {
        // The state must be restored before the copy: StretchBlt reads its source rectangle in
        // logical units, and the view's mapping mode would pick the wrong part of the page.
        if (m_nSavedDC > 0)
            ::RestoreDC(m_hDC, m_nSavedDC);
        m_nSavedDC = 0;
        // The page, reduced (averaging its pixels) onto the output.
        const int cx = ::MulDiv(m_sizePage.cx, m_nScaleNum, m_nScaleDen);
        // With a ratio of 620/4960 a page of 4960 x 7016 pixels comes out as 620 x 877.
        const int cy = ::MulDiv(m_sizePage.cy, m_nScaleNum, m_nScaleDen);
        const int nOldMode = ::SetStretchBltMode(m_hOutputDC, HALFTONE);
        ::StretchBlt(m_hOutputDC, m_sizeTopLeft.cx, m_sizeTopLeft.cy, cx, cy, m_hDC, 0, 0, m_sizePage.cx, m_sizePage.cy,
                     SRCCOPY);
        ::SetStretchBltMode(m_hOutputDC, nOldMode);
    }
    m_hOutputDC = nullptr;
}

// A zero or negative value leaves the former ratio in place, so the MulDiv calls never divide by
// zero.
void CPreviewDC::SetScaleRatio(int nNumerator, int nDenominator)
{
    if (nNumerator > 0 && nDenominator > 0) {
        m_nScaleNum = nNumerator;
        m_nScaleDen = nDenominator;
    }
}

// Uses the same ratio and offset as the copy in ReleaseOutputDC, so a point lands where its pixel
// does: at 1/8 and no offset, (800, 1600) becomes (100, 200).
void CPreviewDC::PrinterDPtoScreenDP(LPPOINT lpPoint) const
{
    lpPoint->x = ::MulDiv(lpPoint->x, m_nScaleNum, m_nScaleDen) + m_sizeTopLeft.cx;
    lpPoint->y = ::MulDiv(lpPoint->y, m_nScaleNum, m_nScaleDen) + m_sizeTopLeft.cy;
}

// ---- CPreviewBar ----

IMPLEMENT_DYNAMIC(CPreviewBar, CControlBar)

BEGIN_MESSAGE_MAP(CPreviewBar, CControlBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CPreviewBar::CPreviewBar()
{
    // The preview view deletes the bar in its destructor; a bar that deleted itself with its
    // window would be deleted twice.
    m_bAutoDelete = FALSE;
    m_cyTopBorder = m_cyBottomBorder = 3;
}

BOOL CPreviewBar::Create(CFrameWnd* pParent, UINT nID)
{
    if (!CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), pParent, nID))
        return FALSE;
    HFONT hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    int x = m_cxLeftBorder;
    for (const PREVIEW_BUTTON& b : kButtons) {
        // The command id travels in the menu argument, as it does for any child window. It lets
        // the button's WM_COMMAND and the command update find the right handler.
        HWND hButton = ::CreateWindowExW(0, L"Button", b.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, m_cyTopBorder + 1,
                                         b.cx, 22, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(b.nID)),
                                         AfxGetInstanceHandle(), nullptr);
        if (!hButton)
            return FALSE;
        ::SendMessageW(hButton, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
        // Buttons stand 4 pixels apart: the second starts 64 + 4 = 68 pixels after the first.
        x += b.cx + 4;
    }
    // With both borders at 3 this gives 22 + 3 + 3 + 2 + 1 = 31 pixels.
    m_nBarHeight = 22 + m_cyTopBorder + m_cyBottomBorder + 2 + 1;
    return TRUE;
}

// The height is fixed by Create. The width is the frame's client width when stretching, otherwise
// 32767, more than a window normally needs.
CSize CPreviewBar::CalcFixedLayout(BOOL bStretch, BOOL)
{
    CWnd* pParent = GetParent();
    CRect rc;
    if (pParent)
        pParent->GetClientRect(&rc);
    return CSize(bStretch ? rc.Width() : 32767, m_nBarHeight);
}

// Runs the command update for the child buttons, which is how the preview view's OnUpdate handlers
// enable them and change their text.
void CPreviewBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

BOOL CPreviewBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The buttons' commands go where the frame routes them: the preview view.
    if (CFrameWnd* pFrame = GetParentFrame()) {
        // For Close and Print the view deletes this bar before SendMessage returns, so no member
        // may be used after it.
        pFrame->SendMessage(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return CControlBar::OnCommand(wParam, lParam);
}

void CPreviewBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    Invalidate();
}

// ---- CView's part: opening and closing the preview ----

BOOL AfxPreviewCloseProc(CFrameWnd* pFrameWnd)
{
    // The preview is found as the frame's active view, which DoPrintPreview makes it. FALSE means
    // that no preview is active and nothing was closed.
    auto* pView = pFrameWnd ? DYNAMIC_DOWNCAST(CPreviewView, pFrameWnd->GetActiveView()) : nullptr;
    if (!pView)
        return FALSE;
    pView->OnPreviewClose();
    return TRUE;
}

void CView::OnFilePrintPreview()
{
    // DoPrintPreview takes the state over at once and frees it on its failure paths too, so it
    // must not be deleted here.
    auto* pState = new CPrintPreviewState;
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPreviewView), pState))
        AfxMessageBox(L"Print preview could not be started.", MB_OK | MB_ICONEXCLAMATION);
}

BOOL CView::DoPrintPreview(UINT, CView* pPrintView, CRuntimeClass* pPreviewViewClass, CPrintPreviewState* pState)
{
    CFrameWnd* pParent = GetParentFrame();
    CObject* pObject = pPreviewViewClass ? pPreviewViewClass->CreateObject() : nullptr;
    auto* pView = DYNAMIC_DOWNCAST(CPreviewView, pObject);
    // Checked before the frame is touched, so failing here needs no more than deleting the two
    // objects. An object of another class makes pView null and is still deleted through pObject.
    if (!pParent || !pPrintView || !pState || !pView) {
        delete pObject;
        delete pState;
        return FALSE;
    }
    pView->m_pPreviewState = pState; // the preview owns it from here
    pView->m_pOrigView = this;
    pView->m_hWndOrigView = m_hWnd;
    pState->pViewActiveOld = pParent->GetActiveView();
    if (!pState->lpfnCloseProc)
        pState->lpfnCloseProc = &AfxPreviewCloseProc;

    // Preview mode comes before the view is created, because the new view takes the pane id
    // AFX_IDW_PANE_FIRST, which the pane it covers must have given up.
    pParent->OnSetPreviewMode(TRUE, pState);
    auto* pBar = new CPreviewBar;
    pView->m_pToolBar = pBar;
    CCreateContext context;
    context.m_pCurrentFrame = pParent;
    context.m_pCurrentDoc = GetDocument();
    context.m_pLastView = this;
    if (!pBar->Create(pParent) ||
        !pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParent, AFX_IDW_PANE_FIRST, &context)) {
        // Put the frame back; the view object (and the state) go.
        pParent->OnSetPreviewMode(FALSE, pState);
        if (pView->m_hWnd)
            pView->DestroyWindow(); // deletes the object
        else
            delete pView;
        pParent->RecalcLayout();
        return FALSE;
    }
    // As the active view the preview receives the bar's commands through the frame, and
    // AfxPreviewCloseProc can find it.
    pParent->SetActiveView(pView);
    // A failure closes the preview in the normal way. That deletes pView and with it pState, so
    // neither may be used afterwards.
    if (!pView->SetPrintView(pPrintView)) {
        pView->OnPreviewClose();
        return FALSE;
    }
    pParent->RecalcLayout();
    pParent->UpdateWindow();
    return TRUE;
}

// Runs on the view the preview stood for, while pView is the preview. The job ends first, while
// the preview DC and the print info still exist; both are deleted with pView.
void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CPreviewView* pView)
{
    if (pView->m_pPrintView && pInfo)
        pView->m_pPrintView->OnEndPrinting(pDC, pInfo);
    // Tells OnDestroy that the job has ended, so that OnEndPrinting is not called a second time.
    pView->m_pPrintView = nullptr;
    CFrameWnd* pParent = pView->GetParentFrame();
    if (pView->m_pToolBar && pView->m_pToolBar->m_hWnd)
        pView->m_pToolBar->DestroyWindow();
    if (pParent) {
        pParent->OnSetPreviewMode(FALSE, pView->m_pPreviewState);
        CView* pOld = pView->m_pPreviewState->pViewActiveOld;
        // The old active view may have gone meanwhile.
        if (pOld && CWnd::FromHandlePermanent(pOld->m_hWnd) != pOld)
            pOld = nullptr;
        // The frame gets another active view before the preview is destroyed, so it does not keep
        // a pointer to a deleted one. The choice falls to this view, then to none.
        pParent->SetActiveView(pOld ? pOld : (::IsWindow(m_hWnd) ? this : nullptr));
    }
    pView->DestroyWindow(); // the object goes in PostNcDestroy
    if (pParent) {
        pParent->RecalcLayout();
        pParent->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        pParent->UpdateWindow();
    }
}

// ---- CPreviewView ----

IMPLEMENT_DYNCREATE(CPreviewView, CScrollView)

BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdateNumPageChange)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, OnUpdateNextPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, OnUpdatePrevPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, OnUpdateZoomOut)
END_MESSAGE_MAP()

CPreviewView::CPreviewView() = default;

// Also frees what a start that failed halfway has left, since the members not reached are null.
// The preview DC is deleted before the print info that holds the printer DC it was modelled on.
CPreviewView::~CPreviewView()
{
    DropPageCache();
    delete m_pPreviewDC;
    delete m_pPreviewInfo; // with the printer DC
    if (m_pToolBar) {
        if (m_pToolBar->m_hWnd)
            m_pToolBar->DestroyWindow();
        delete m_pToolBar;
    }
    delete m_pPreviewState;
}

// The object frees itself with its window, so it has to live on the heap, as CreateObject makes
// it.
void CPreviewView::PostNcDestroy()
{
    delete this;
}

int CPreviewView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CScrollView::OnCreate(lpcs) == -1)
        return -1;
    // Gives the scroll view a mapping mode and a tiny extent until the paper size is known.
    SetScrollSizes(MM_TEXT, CSize(1, 1));
    return 0;
}

void CPreviewView::OnDestroy()
{
    // Destroyed directly while its frame stays: put the frame back (bars,
    // the view it covered, the menu) as closing would.
    CFrameWnd* pParent = GetParentFrame();
    // ClosePreview sets m_bClosing before the window goes, so an ordinary close skips this block
    // and does not restore the frame twice.
    if (!m_bClosing && pParent && !pParent->m_bFrameDestroying && m_pPreviewState) {
        m_bClosing = TRUE;
        if (m_pToolBar && m_pToolBar->m_hWnd)
            m_pToolBar->DestroyWindow();
        SetDlgCtrlID(0); // out of the way of the pane coming back
        pParent->OnSetPreviewMode(FALSE, m_pPreviewState);
        CView* pOld = m_pPreviewState->pViewActiveOld;
        if (pOld && CWnd::FromHandlePermanent(pOld->m_hWnd) != pOld)
            pOld = nullptr;
        if (pParent->GetActiveView() == this)
            pParent->SetActiveView(pOld);
        pParent->RecalcLayout();
    }
    // A frame that goes away with the preview open: end the job on a view
    // that still exists.
    if (m_pPrintView && m_pPreviewInfo && m_hWndOrigView && CWnd::FromHandlePermanent(m_hWndOrigView) == m_pOrigView &&
        CWnd::FromHandlePermanent(m_pPrintView->m_hWnd) == m_pPrintView)
        m_pPrintView->OnEndPrinting(m_pPreviewDC, m_pPreviewInfo);
    // From here PageExists answers FALSE, and no late command update can reach the print view.
    m_pPrintView = nullptr;
    CScrollView::OnDestroy();
}

// Begins the job: the view prepares the print info, the printer DC gives the paper size, and only
// then can the preview DC be made. On FALSE the caller must close the preview; what was created so
// far is freed by the destructor.
BOOL CPreviewView::SetPrintView(CView* pPrintView)
{
    // m_pPrintView is set once the job has begun: only then does it end.
    m_pPrintView = nullptr;
    m_pPreviewInfo = new CPrintInfo;
    m_pPreviewInfo->m_bPreview = TRUE;
    if (!pPrintView->OnPreparePrinting(m_pPreviewInfo))
        return FALSE;
    CPrintDialog* pPD = m_pPreviewInfo->m_pPD;
    // The view may have made the printer DC already while preparing; it is created here only if
    // missing.
    if (!pPD->m_pd.hDC && !pPD->CreatePrinterDC())
        return FALSE;
    const HDC hdcPrinter = pPD->m_pd.hDC;
    m_sizePrinter = CSize(::GetDeviceCaps(hdcPrinter, HORZRES), ::GetDeviceCaps(hdcPrinter, VERTRES));
    m_sizePrinterDpi = CSize(::GetDeviceCaps(hdcPrinter, LOGPIXELSX), ::GetDeviceCaps(hdcPrinter, LOGPIXELSY));
    // PageScreenSize and the scale ratio divide by these values, so zero must not get through.
    if (m_sizePrinter.cx <= 0 || m_sizePrinter.cy <= 0 || m_sizePrinterDpi.cx <= 0 || m_sizePrinterDpi.cy <= 0)
        return FALSE;
    m_pPreviewDC = new CPreviewDC;
    m_pPreviewDC->SetAttribDC(hdcPrinter);
    if (!m_pPreviewDC->m_hDC)
        return FALSE;

    UINT nPages = m_pPreviewInfo->m_nNumPreviewPages;
    if (nPages == 0 && AfxGetApp())
        nPages = AfxGetApp()->m_nNumPreviewPages;
    // The preview shows one or two pages: a wish for 5 becomes 2, and 0 with no application
    // default becomes 1.
    m_nPages = m_nZoomOutPages = std::clamp(nPages, 1u, 2u);
    m_nCurrentPage = std::max(m_pPreviewInfo->GetMinPage(), 1u);
    m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
    pPrintView->OnBeginPrinting(m_pPreviewDC, m_pPreviewInfo);
    m_pPrintView = pPrintView;
    // Follows the setting of m_pPrintView, because OnDisplayPageNumber calls PageExists, which
    // answers FALSE without it.
    UpdateLayout();
    OnDisplayPageNumber(m_nCurrentPage, GetPagesShown());
    return TRUE;
}

// Pages outside the print range are refused without asking the view; for the others OnPrepareDC
// has the last word. Although const, this changes the shared print info for the length of the call
// and then puts the page number back. It also runs for command updates, so OnPrepareDC is called
// far more often than pages are printed.
BOOL CPreviewView::PageExists(UINT nPage) const
{
    if (!m_pPreviewInfo || !m_pPrintView || !m_pPreviewDC)
        return FALSE;
    if (nPage < m_pPreviewInfo->GetMinPage() || nPage > m_pPreviewInfo->GetMaxPage())
        return FALSE;
    // A document of unknown length says in OnPrepareDC whether it goes on.
    const UINT nSavedPage = m_pPreviewInfo->m_nCurPage;
    m_pPreviewInfo->m_nCurPage = nPage;
    m_pPreviewInfo->m_bContinuePrinting = TRUE;
    // What OnPrepareDC sets on the DC must not leak into the next page rendered.
    const int nSaved = m_pPreviewDC->SaveDC();
    m_pPrintView->OnPrepareDC(m_pPreviewDC, m_pPreviewInfo);
    m_pPreviewDC->RestoreDC(nSaved);
    const BOOL bExists = m_pPreviewInfo->m_bContinuePrinting;
    m_pPreviewInfo->m_nCurPage = nSavedPage;
    m_pPreviewInfo->m_bContinuePrinting = TRUE;
    return bExists;
}

// Gives the size in screen pixels of one page at the present zoom, or 0 x 0 before the paper is
// known.
CSize CPreviewView::PageScreenSize() const
{
    if (m_sizePrinter.cx <= 0 || m_sizePrinter.cy <= 0)
        return CSize(0, 0);
    CRect rc;
    GetClientRect(&rc);
    const int n = static_cast<int>(m_nZoomState == ZOOM_OUT ? m_nPages : 1);
    // Example: one page of 4960 x 7016 in a client area of 1000 x 800 leaves 981 x 781 pixels,
    // ratios of 0.198 and 0.111. The smaller wins, and the page becomes 552 x 781. The lower limit
    // of 1 keeps the ratio positive in a tiny window.
    const double fitX = std::max(1, (rc.Width() - kPageMargin * (n + 1) - kShadow * n) / n) / static_cast<double>(m_sizePrinter.cx);
    const double fitY = std::max(1, rc.Height() - 2 * kPageMargin - kShadow) / static_cast<double>(m_sizePrinter.cy);
    const double fit = std::min(fitX, fitY);
    // Zoomed in the page has its real size on the screen.
    HDC hdcScreen = ::GetDC(nullptr);
    const double actual = ::GetDeviceCaps(hdcScreen, LOGPIXELSX) / static_cast<double>(m_sizePrinterDpi.cx);
    ::ReleaseDC(nullptr, hdcScreen);
    // At 600 dpi on a 96 dpi screen the real size is 0.16. With a fit of 0.111 the widths are 552
    // zoomed out, 673 halfway and 794 zoomed in. Taking at least the fit means that zooming in
    // never makes a page smaller.
    double scale = fit;
    if (m_nZoomState == ZOOM_IN)
        scale = std::max(actual, fit);
    else if (m_nZoomState == ZOOM_MIDDLE)
        scale = std::max((fit + actual) / 2, fit);
    // The height as the preview DC scales it (by the width's ratio).
    const int cx = std::max(1, static_cast<int>(std::lround(m_sizePrinter.cx * scale)));
    return CSize(cx, std::max(1, ::MulDiv(m_sizePrinter.cy, cx, m_sizePrinter.cx)));
}

// An index past the pages shown gives an empty rectangle, which no click can hit. Two pages of 400
// x 566 in a client area of 1000 x 800 take 808 pixels with the gap, so they start at x = 96 and x
// = 504, both at y = 117.
CRect CPreviewView::GetPageRect(UINT nIndex) const
{
    if (nIndex >= GetPagesShown())
        return CRect();
    const CSize size = PageScreenSize();
    CRect rc;
    GetClientRect(&rc);
    const int n = static_cast<int>(GetPagesShown());
    // Centred in the client area, or at the margin when larger.
    const int totalW = n * size.cx + (n - 1) * kPageMargin;
    const int left = std::max(kPageMargin, (rc.Width() - totalW) / 2);
    const int top = std::max(kPageMargin, (rc.Height() - size.cy) / 2);
    const int x = left + static_cast<int>(nIndex) * (size.cx + kPageMargin);
    return CRect(x, top, x + size.cx, top + size.cy);
}

// Needed after a change of zoom, page count or window size. Zoomed out the pages fit, so the
// extent is 1 x 1; otherwise it is the page with margins and shadow, for example 794 + 16 + 3 =
// 813 wide, with a page step of half the page.
void CPreviewView::UpdateLayout()
{
    if (!m_hWnd)
        return;
    if (m_nZoomState == ZOOM_OUT) {
        SetScrollSizes(MM_TEXT, CSize(1, 1));
    } else {
        const CSize size = PageScreenSize();
        SetScrollSizes(MM_TEXT, CSize(size.cx + 2 * kPageMargin + kShadow, size.cy + 2 * kPageMargin + kShadow),
                       CSize(std::max<LONG>(1, size.cx / 2), std::max<LONG>(1, size.cy / 2)), CSize(16, 16));
    }
    Invalidate();
}

// The cache owns its bitmaps, so handles given out by RenderPage are dead after this.
void CPreviewView::DropPageCache()
{
    for (auto& entry : m_cache)
        ::DeleteObject(entry.second.second);
    m_cache.clear();
}

// Returns the page's image from the cache if its size still fits, else prints it anew. The cache
// keeps ownership of *phbm, so callers must not delete it. FALSE leaves it null.
BOOL CPreviewView::RenderPage(UINT nPage, CSize sizeScreen, HBITMAP* phbm)
{
    *phbm = nullptr;
    auto it = m_cache.find(nPage);
    if (it != m_cache.end()) {
        if (it->second.first == sizeScreen) {
            *phbm = it->second.second;
            return TRUE;
        }
        ::DeleteObject(it->second.second);
        m_cache.erase(it);
    }
    if (!PageExists(nPage))
        return FALSE;
    // The view prints the page on the preview DC, which puts it on the
    // screen-size image.
    HBITMAP hbm = CreatePageBitmap(sizeScreen.cx, sizeScreen.cy);
    HDC hdcSmall = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOldSmall = ::SelectObject(hdcSmall, hbm);
    CPreviewDC& dc = *m_pPreviewDC;
    dc.SetOutputDC(hdcSmall);
    // The ratio of the widths makes the copy exactly as large as PageScreenSize computed: 552/4960
    // turns a height of 7016 into 781.
    dc.SetScaleRatio(sizeScreen.cx, m_sizePrinter.cx);
    dc.SetTopLeftOffset(CSize(0, 0));
    dc.ClipToPage();
    m_pPreviewInfo->m_nCurPage = nPage;
    m_pPreviewInfo->m_bContinuePrinting = TRUE;
    m_pPrintView->OnPrepareDC(&dc, m_pPreviewInfo);
    // Set in device pixels, then converted with the mapping mode that OnPrepareDC has just chosen;
    // the order cannot be swapped.
    m_pPreviewInfo->m_rectDraw.SetRect(0, 0, m_sizePrinter.cx, m_sizePrinter.cy);
    dc.DPtoLP(&m_pPreviewInfo->m_rectDraw);
    m_pPrintView->OnPrint(&dc, m_pPreviewInfo);
    // This is the step that fills hbm, so it must come while hdcSmall still exists and has the
    // bitmap selected.
    dc.ReleaseOutputDC();
    ::SelectObject(hdcSmall, hOldSmall);
    ::DeleteDC(hdcSmall);
    // In the two-page layout the page just printed may be the second one; the print info goes back
    // to the first.
    m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
    if (!hbm)
        return FALSE;
    m_cache[nPage] = {sizeScreen, hbm};
    *phbm = hbm;
    return TRUE;
}

BOOL CPreviewView::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_APPWORKSPACE));
    return TRUE;
}

void CPreviewView::OnDraw(CDC* pDC)
{
    if (!m_pPreviewInfo || !m_pPreviewDC)
        return;
    // The cache holds the pages shown only.
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        // With pages 3 and 4 shown, Next Page leaves 4 in the cache and drops 3, so only page 5
        // has to be printed.
        if (it->first < m_nCurrentPage || it->first >= m_nCurrentPage + GetPagesShown()) {
            ::DeleteObject(it->second.second);
            it = m_cache.erase(it);
        } else {
            ++it;
        }
    }
    const CSize size = PageScreenSize();
    for (UINT i = 0; i < GetPagesShown(); ++i) {
        CRect rcPage = GetPageRect(i);
        HBITMAP hbm = nullptr;
        if (!RenderPage(m_nCurrentPage + i, size, &hbm))
            continue; // past the last page: the place stays empty
        // Shadow, frame and the page.
        pDC->FillSolidRect(rcPage.left + kShadow, rcPage.bottom, rcPage.Width(), kShadow, ::GetSysColor(COLOR_3DDKSHADOW));
        pDC->FillSolidRect(rcPage.right, rcPage.top + kShadow, kShadow, rcPage.Height(), ::GetSysColor(COLOR_3DDKSHADOW));
        HDC hdcMem = ::CreateCompatibleDC(pDC->m_hDC);
        // The cached bitmap is selected just for the copy: a bitmap can be in one DC at a time,
        // and one still selected could not be deleted later.
        HGDIOBJ hOld = ::SelectObject(hdcMem, hbm);
        ::BitBlt(pDC->m_hDC, rcPage.left, rcPage.top, rcPage.Width(), rcPage.Height(), hdcMem, 0, 0, SRCCOPY);
        ::SelectObject(hdcMem, hOld);
        ::DeleteDC(hdcMem);
        CRect rcFrame = rcPage;
        // The frame lies one pixel outside the page, so it covers none of the page's own pixels.
        rcFrame.InflateRect(1, 1);
        ::FrameRect(pDC->m_hDC, &rcFrame, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    }
}

BOOL CPreviewView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode != CN_COMMAND)
        return CScrollView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // Commands: the preview's own; others stop here (the document does not
    // see them), and a handler query hears of none.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // TRUE for a real command ends the routing, so one that the preview does not know simply does
    // nothing.
    return !pHandlerInfo;
}

void CPreviewView::OnUpdate(CView*, LPARAM, CObject*)
{
    // The document's content may have changed while the page size has not, which the size check in
    // RenderPage would not notice.
    DropPageCache();
    Invalidate();
}

void CPreviewView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    // The cached pages stay: RenderPage prints one again only if the new window gives it another
    // size.
    UpdateLayout();
}

// With "Page %u\nPages %u-%u" and page 3, one page gives "Page 3" and two give "Pages 3-4". A
// description without a line break serves for both.
CString CPreviewView::FormatPageText(const CString& strDesc, UINT nPage, UINT nPagesDisplayed)
{
    // Line 1 for one page, line 2 for two. The description is text with
    // numbers in it, never a format: only %u, %d and %% are replaced.
    const int nBreak = strDesc.Find(L'\n');
    CString strLine = nPagesDisplayed == 1 || nBreak < 0 ? (nBreak >= 0 ? strDesc.Left(nBreak) : strDesc)
                                                         : strDesc.Mid(nBreak + 1);
    if (const int nEnd = strLine.Find(L'\n'); nEnd >= 0)
        strLine = strLine.Left(nEnd);
    const UINT arValues[2] = {nPage, nPage + (nPagesDisplayed > 0 ? nPagesDisplayed - 1 : 0)};
    int nNext = 0;
    CString strOut;
    for (int i = 0; i < strLine.GetLength(); ++i) {
        const wchar_t ch = strLine[i];
        if (ch == L'%' && i + 1 < strLine.GetLength()) {
            const wchar_t spec = strLine[i + 1];
            if (spec == L'%') {
                strOut += L'%';
                ++i;
                continue;
            }
            // After two numbers, further specifiers are copied as they stand, as are unknown ones
            // such as %s and a lone % at the end.
            if ((spec == L'u' || spec == L'd') && nNext < 2) {
                CString strNumber;
                strNumber.Format(L"%u", arValues[nNext++]);
                strOut += strNumber;
                ++i;
                continue;
            }
        }
        strOut += ch;
    }
    return strOut;
}

void CPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed)
{
    if (!m_pPreviewInfo)
        return;
    // In the two-page layout the last page may stand alone; the text for one page is used then.
    const UINT nShown = nPagesDisplayed == 1 || !PageExists(nPage + 1) ? 1 : nPagesDisplayed;
    const CString text = FormatPageText(m_pPreviewInfo->m_strPageDesc, nPage, nShown);
    m_bPageNumDisplayed = TRUE;
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
}

// Only the lower end of the range is enforced here; callers check the upper end with PageExists.
// bClearRatios drops the rendered pages and repaints even if the page stays the same.
void CPreviewView::SetCurrentPage(UINT nPage, BOOL bClearRatios)
{
    if (!m_pPreviewInfo)
        return;
    nPage = std::max(nPage, m_pPreviewInfo->GetMinPage());
    if (nPage != m_nCurrentPage || bClearRatios) {
        m_nCurrentPage = nPage;
        m_pPreviewInfo->m_nCurPage = nPage;
        if (bClearRatios)
            DropPageCache();
        if (m_hWnd) {
            ScrollToPosition(CPoint(0, 0));
            Invalidate();
        }
    }
    OnDisplayPageNumber(m_nCurrentPage, GetPagesShown());
}

void CPreviewView::OnNextPage()
{
    // Tests the page after the last one shown but moves by one: with 3 and 4 shown, a fifth page
    // leads to 4 and 5, while without it the view stays.
    if (PageExists(m_nCurrentPage + GetPagesShown()))
        SetCurrentPage(m_nCurrentPage + 1, FALSE);
}

void CPreviewView::OnPrevPage()
{
    if (m_pPreviewInfo && m_nCurrentPage > m_pPreviewInfo->GetMinPage())
        SetCurrentPage(m_nCurrentPage - 1, FALSE);
}

void CPreviewView::OnNumPageChange()
{
    m_nPages = m_nZoomOutPages = m_nPages == 1 ? 2 : 1;
    // Two pages side by side exist only when zoomed out, so changing the count returns to that
    // state.
    m_nZoomState = ZOOM_OUT;
    UpdateLayout();
    OnDisplayPageNumber(m_nCurrentPage, GetPagesShown());
}

// Stepping by one relies on the order out, middle, in of the zoom states.
void CPreviewView::OnZoomIn()
{
    if (m_nZoomState < ZOOM_IN) {
        ++m_nZoomState;
        UpdateLayout();
        OnDisplayPageNumber(m_nCurrentPage, GetPagesShown());
    }
}

void CPreviewView::OnZoomOut()
{
    if (m_nZoomState > ZOOM_OUT) {
        --m_nZoomState;
        UpdateLayout();
        OnDisplayPageNumber(m_nCurrentPage, GetPagesShown());
    }
}

void CPreviewView::OnLButtonDown(UINT, CPoint point)
{
    // A click on a page zooms in on it; fully zoomed in, a click zooms out.
    if (m_nZoomState == ZOOM_IN) {
        m_nZoomState = ZOOM_OUT;
    } else {
        for (UINT i = 0; i < GetPagesShown(); ++i) {
            if (GetPageRect(i).PtInRect(point) && PageExists(m_nCurrentPage + i)) {
                // Zoomed in, one page is shown, so the clicked one becomes current: with 3 and 4
                // shown, a click on the right page selects 4. The search runs before the zoom
                // changes, since GetPageRect depends on it, and must stop here, as the loop's test
                // reads the current page.
                m_nCurrentPage += i;
                m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
                break;
            }
        }
        ++m_nZoomState;
    }
    UpdateLayout();
    OnDisplayPageNumber(m_nCurrentPage, GetPagesShown());
}

void CPreviewView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_NEXT: OnNextPage(); break;
    case VK_PRIOR: OnPrevPage(); break;
    // This object no longer exists after the call, so no code that uses a member may follow the
    // switch.
    case VK_ESCAPE: OnPreviewClose(); break;
    default: CScrollView::OnKeyDown(nChar, nRepCnt, nFlags); break;
    }
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI)
{
    // The button offers the other layout.
    pCmdUI->SetText(m_nPages == 1 ? L"&Two Pages" : L"&One Page");
    // Going back to one page is always possible when zoomed out; going to two needs a second page
    // in the print range.
    pCmdUI->Enable(m_nZoomState == ZOOM_OUT && m_pPreviewInfo &&
                   (m_nPages == 2 || PageExists(m_pPreviewInfo->GetMinPage() + 1)));
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(PageExists(m_nCurrentPage + GetPagesShown()));
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pPreviewInfo && m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState != ZOOM_IN);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState != ZOOM_OUT);
}

// m_bClosing stops a second close, and keeps OnDestroy from restoring the frame again when the
// window goes.
void CPreviewView::ClosePreview()
{
    if (m_bClosing)
        return;
    m_bClosing = TRUE;
    CView* pOrig = m_pOrigView;
    // The saved handle is looked up and the pointer merely compared, so a view already deleted is
    // not touched.
    if (pOrig && CWnd::FromHandlePermanent(m_hWndOrigView) == pOrig) {
        pOrig->OnEndPrintPreview(m_pPreviewDC, m_pPreviewInfo, CPoint(0, 0), this);
    } else {
        // The view the preview stood for is gone: only tidy the frame.
        CFrameWnd* pParent = GetParentFrame();
        if (m_pToolBar && m_pToolBar->m_hWnd)
            m_pToolBar->DestroyWindow();
        if (pParent)
            pParent->OnSetPreviewMode(FALSE, m_pPreviewState);
        // The job's view is dropped before the window goes, so that OnDestroy does not call
        // OnEndPrinting on it.
        m_pPrintView = nullptr;
        DestroyWindow();
        if (pParent)
            pParent->RecalcLayout();
    }
}

void CPreviewView::OnPreviewClose()
{
    ClosePreview(); // this object is gone now
}

void CPreviewView::OnPreviewPrint()
{
    // Close, then print from the view the preview stood for.
    CFrameWnd* pFrame = GetParentFrame();
    // Kept as a handle in a local variable, because this object is gone after ClosePreview and the
    // frame is tested again before use. The print command then reaches the view that closing has
    // made active.
    const HWND hWndFrame = pFrame ? pFrame->m_hWnd : nullptr;
    ClosePreview();
    if (hWndFrame && ::IsWindow(hWndFrame))
        ::SendMessageW(hWndFrame, WM_COMMAND, ID_FILE_PRINT, 0);
}
