/*
 * Shows a view's printed pages on screen as a grid or as one scrollable page. SetPrintView leads
 * to Initialize, which prepares the view and the printer DC, measures the paper and lays out the
 * pages; the control's window must exist by then, because client DCs are opened on it. OnDraw has
 * RenderPage print each page into a cache bitmap, stretches that into the off-screen image and
 * copies the image to the window. m_bRepaint says whether that image must be rebuilt, and m_bBusy
 * keeps layout from re-entering itself. Scrolling, zooming and page changes all go through
 * UpdateScrollBars, which brings the scroll position back into range.
 */
#include "VizoPrintPreviewCtrl.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPopupMenu.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"
#include "toolkit_resource.h"

#include "GdiPrint.h"
#include "PrintDialog.h"
#include "PrintInfo.h"
#include "View.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CVizoPrintPreviewCtrl, CVizoWnd)

namespace {
// Themed scroll bars of the preview (view and control) are on with this bit.
constexpr DWORD kPreviewCtrlScrollBit = 0x20;
// The print-setup help topic.
constexpr UINT kPrintSetupHelpId = 28681;
// A preview of a preview would print the preview's own pages again.
BOOL IsNeverPreviewed(CView* pView)
{
    return pView->IsKindOf(RUNTIME_CLASS(CPreviewView));
}
} // namespace

BEGIN_MESSAGE_MAP(CVizoPrintPreviewCtrl, CVizoWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_MOUSEACTIVATE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CVizoPrintPreviewCtrl::CVizoPrintPreviewCtrl()
{
    m_Layout.sizeMargin = CSize(CVizoGlobalUtils::ScaleByDPI(10), CVizoGlobalUtils::ScaleByDPI(10));
    m_Layout.sizeGap = CSize(CVizoGlobalUtils::ScaleByDPI(6), CVizoGlobalUtils::ScaleByDPI(6));
}

CVizoPrintPreviewCtrl::~CVizoPrintPreviewCtrl()
{
    // DCs before the bitmaps selected into them.
    m_dcCache.DeleteDC();
    m_dcOffscreen.DeleteDC();
    m_bmpCache.DeleteObject();
    m_bmpOffscreen.DeleteObject();
    // Must come before the members are destroyed, since the CDC destructor deletes any handle it
    // still holds.
    ReleasePrinterDC();
    m_pPreviewDC.reset();
    if (m_bOwnsPrintInfo)
        delete m_pPrintInfo;
    m_pPrintInfo = nullptr;
}

void CVizoPrintPreviewCtrl::ReleasePrinterDC()
{
    // The print dialog owns the printer DC; the control only borrows it.
    if (m_dcPrinter.GetSafeHdc() != nullptr)
        m_dcPrinter.Detach();
}

BOOL CVizoPrintPreviewCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CVizoPrintPreviewCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                                     LPVOID lpParam)
{
    const CStringW strClass = VIZOGetGlobalData().RegisterWindowClass(L"VIZOPrintPreviewCtrl");
    // A plain border is exchanged for the sunken client edge, so the window never gets both from
    // this flag.
    if (dwStyle & WS_BORDER) {
        dwStyle &= ~WS_BORDER;
        dwExStyle |= WS_EX_CLIENTEDGE;
    }
    return CWnd::CreateEx(dwExStyle, strClass, L"", dwStyle | WS_CHILD, rect, pParentWnd, nID, lpParam);
}

BOOL CVizoPrintPreviewCtrl::IsInternalScrollBarThemed()
{
    return (VIZOGetGlobalData().m_dwControlScrollMask & kPreviewCtrlScrollBit) != 0;
}

CPrintInfo* CVizoPrintPreviewCtrl::CreatePrintInfo()
{
    auto* pInfo = new CPrintInfo;
    pInfo->m_pPD->m_nIDHelp = kPrintSetupHelpId;
    // The dialog is set to printer setup and told not to return a DC; Initialize asks for one
    // through CreatePrinterDC when it needs it.
    pInfo->m_pPD->m_pd.Flags |= PD_PRINTSETUP;
    pInfo->m_pPD->m_pd.Flags &= ~PD_RETURNDC;
    return pInfo;
}

BOOL CVizoPrintPreviewCtrl::SetPrintView(CView* pView, CPrintInfo* pInfo)
{
    if (pView == nullptr)
        return FALSE;
    m_pPrintView = pView;
    // The old info is deleted only if the control made it and the caller is not handing that same
    // object back. An info supplied by the caller is not owned here and must stay alive until the
    // window is destroyed, because EndPreview still passes it to the view.
    if (m_bOwnsPrintInfo && m_pPrintInfo != pInfo)
        delete m_pPrintInfo;
    m_bOwnsPrintInfo = pInfo == nullptr;
    m_pPrintInfo = pInfo != nullptr ? pInfo : CreatePrintInfo();
    m_pPrintInfo->m_bPreview = TRUE;
    m_pPrintInfo->m_pPD->m_pd.nMinPage = 1;
    // The largest 16-bit value leaves the end open. The view can narrow it in OnPreparePrinting or
    // later, while pages are being prepared.
    m_pPrintInfo->m_pPD->m_pd.nMaxPage = 0xFFFF;
    return Initialize();
}

UINT CVizoPrintPreviewCtrl::GetMinPage() const
{
    // Without a print info both page limits are 1, so callers still get a range of one page.
    return m_pPrintInfo != nullptr ? m_pPrintInfo->GetMinPage() : 1;
}

UINT CVizoPrintPreviewCtrl::GetMaxPage() const
{
    return m_pPrintInfo != nullptr ? m_pPrintInfo->GetMaxPage() : 1;
}

// The order matters: the view prepares first, then the printer DC gives the paper size and
// resolution, and only then can the layout be computed. On FALSE the members set so far stay as
// they are, so a caller cannot assume the former preview is still in place.
BOOL CVizoPrintPreviewCtrl::Initialize()
{
    if (m_pPrintView == nullptr || m_pPrintInfo == nullptr || IsNeverPreviewed(m_pPrintView))
        return FALSE;
    m_pPreviewDC = std::make_unique<CPreviewDC>();
    if (!m_pPrintView->OnPreparePrinting(m_pPrintInfo))
        return FALSE;
    CPrintDialog* pPD = m_pPrintInfo->m_pPD;
    // The view may already have created the printer DC in OnPreparePrinting; another is made only
    // when it has not.
    if (pPD->m_pd.hDC == nullptr && pPD->CreatePrinterDC() == nullptr)
        return FALSE;
    // Attach needs an empty CDC, and an earlier preview may have left a handle in it.
    ReleasePrinterDC();
    m_dcPrinter.Attach(pPD->m_pd.hDC);
    m_dcPrinter.m_hAttribDC = pPD->m_pd.hDC;
    POINT ptPage{};
    // The escape gives the whole sheet, unprintable margins included. A device that does not
    // answer it is measured by its printable area instead.
    if (::Escape(pPD->m_pd.hDC, GETPHYSPAGESIZE, 0, nullptr, &ptPage) <= 0 || ptPage.x <= 0 || ptPage.y <= 0)
        ptPage = POINT{::GetDeviceCaps(pPD->m_pd.hDC, HORZRES), ::GetDeviceCaps(pPD->m_pd.hDC, VERTRES)};
    m_Layout.sizePage = CSize(ptPage.x, ptPage.y);
    if (!UsesCustomRatio()) {
        const CSize dpi(::GetDeviceCaps(pPD->m_pd.hDC, LOGPIXELSX), ::GetDeviceCaps(pPD->m_pd.hDC, LOGPIXELSY));
        CClientDC dcScreen(nullptr);
        const int nScreenX = std::max(1, dcScreen.GetDeviceCaps(LOGPIXELSX));
        const int nScreenY = std::max(1, dcScreen.GetDeviceCaps(LOGPIXELSY));
        // Printer pixels per screen pixel: a 600 dpi printer on a 96 dpi screen gives 6.25. A
        // resolution that is not positive falls back to 1.0.
        m_Layout.dRatioX = dpi.cx > 0 ? static_cast<double>(dpi.cx) / nScreenX : 1.0;
        m_Layout.dRatioY = dpi.cy > 0 ? static_cast<double>(dpi.cy) / nScreenY : 1.0;
    }
    if (m_Layout.sizePage.cx <= 0 || m_Layout.sizePage.cy <= 0)
        return FALSE;

    // From here the preview DC takes its measurements from the printer, while its drawing goes to
    // whichever output DC is set at the time.
    m_pPreviewDC->SetAttribDC(pPD->m_pd.hDC);
    if (m_pPreviewDC->GetSafeHdc() == nullptr)
        return FALSE;
    m_pPreviewDC->SetTopLeftOffset(CSize(0, 0));
    m_dcPrinter.m_bPrinting = TRUE;
    // Saved so that changes the view makes to the printer DC in OnBeginPrinting do not carry over
    // into the pages.
    const int nSaved = m_dcPrinter.SaveDC();
    {
        // The client DC serves as output for this one call. The block makes sure it is released
        // from the preview DC before it is closed.
        CClientDC dc(this);
        m_pPreviewDC->SetOutputDC(dc.GetSafeHdc());
        m_pPrintView->OnBeginPrinting(m_pPreviewDC.get(), m_pPrintInfo);
        m_pPreviewDC->ReleaseOutputDC();
    }
    m_dcPrinter.RestoreDC(nSaved);

    // The probe below needs the real page size, so the layout is computed now; scroll bars wait
    // until the page count has been looked for.
    RecalcLayout(FALSE);
    m_nCurrentPage = m_pPrintInfo->m_nCurPage;

    if (m_Layout.IsPageCountUnknown()) {
        // Page through once, small, to learn where the document ends.
        const CSize real = m_Layout.GetRealPageSize();
        CDC dcProbe;
        CBitmap bmpProbe;
        CClientDC dc(this);
        // A tenth of the real size, at least one pixel: a page of 816 x 1056 is probed at 81 x
        // 105. One bitmap serves every page, since only the view's answers matter here.
        const CRect rcProbe(0, 0, std::max<int>(1, static_cast<int>(real.cx / 10L)), std::max<int>(1, static_cast<int>(real.cy / 10L)));
        if (dcProbe.CreateCompatibleDC(&dc) && bmpProbe.CreateCompatibleBitmap(&dc, rcProbe.Width(), rcProbe.Height())) {
            CBitmap* pOld = dcProbe.SelectObject(&bmpProbe);
            // Bounded by the page range itself: nMaxPage is at most 0xFFFF.
            for (UINT nPage = GetMinPage(); m_pPrintInfo->m_bContinuePrinting && nPage <= GetMaxPage(); ++nPage)
                if (!RenderPage(&dcProbe, rcProbe, nPage))
                    break;
            // bmpProbe is destroyed before dcProbe, so it has to be deselected first.
            dcProbe.SelectObject(pOld);
        }
        // The view may have cleared this flag to mark the end of the document. RenderPage would
        // print nothing while it stays FALSE.
        m_pPrintInfo->m_bContinuePrinting = TRUE;
        RecalcLayout(FALSE);
    }
    UpdateScrollBars(TRUE);
    // RenderPage left the last probed page number in the print info.
    m_pPrintInfo->m_nCurPage = m_nCurrentPage;
    // Limits the page to the range just learned and scrolls its row into view. The notification
    // goes out only if that changes the page.
    SetCurrentPage(m_nCurrentPage, FALSE);
    m_bRepaint = TRUE;
    return TRUE;
}

void CVizoPrintPreviewCtrl::EndPreview()
{
    if (m_pPrintView == nullptr || m_pPrintInfo == nullptr || m_pPreviewDC == nullptr ||
        IsNeverPreviewed(m_pPrintView))
        return;
    // Balances OnBeginPrinting, and is skipped when the view's window has already gone.
    if (::IsWindow(m_pPrintView->GetSafeHwnd()))
        m_pPrintView->OnEndPrinting(m_pPreviewDC.get(), m_pPrintInfo);
}

// Starts the preview again with a new printer DC, keeping the current page. OnEndPrinting has to
// run first, while the preview DC still refers to the old printer DC.
BOOL CVizoPrintPreviewCtrl::Refresh()
{
    if (m_pPrintView == nullptr || m_pPrintInfo == nullptr)
        return FALSE;
    if (m_pPreviewDC != nullptr)
        m_pPrintView->OnEndPrinting(m_pPreviewDC.get(), m_pPrintInfo);
    CPrintDialog* pPD = m_pPrintInfo->m_pPD;
    // Detached before the handle is deleted, so m_dcPrinter does not keep a dead one. Setting hDC
    // to null afterwards is what makes Initialize obtain a new DC.
    ReleasePrinterDC();
    if (pPD->m_pd.hDC != nullptr) {
        ::DeleteDC(pPD->m_pd.hDC);
        pPD->m_pd.hDC = nullptr;
    }
    m_pPreviewDC.reset();
    pPD->m_pd.nMinPage = 1;
    pPD->m_pd.nMaxPage = 0xFFFF;
    // Initialize reads the page back from the print info, so this carries the position across the
    // restart.
    m_pPrintInfo->m_nCurPage = m_nCurrentPage;
    m_nOffsetX = m_nOffsetY = 0;
    if (!Initialize())
        return FALSE;
    m_bRepaint = TRUE;
    Invalidate();
    return TRUE;
}

void CVizoPrintPreviewCtrl::FillLayoutInputs()
{
    GetClientRect(m_Layout.rectClient);
    m_Layout.nZoom = m_nZoom;
    m_Layout.nMinPage = GetMinPage();
    m_Layout.nMaxPage = GetMaxPage();
    // The client rectangle already excludes visible bars. The layout gets their present state and
    // thickness, so it can tell how much room there would be with or without them.
    const DWORD dwStyle = GetStyle();
    m_Layout.bHorzShown = (dwStyle & WS_HSCROLL) != 0;
    m_Layout.bVertShown = (dwStyle & WS_VSCROLL) != 0;
    m_Layout.cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    m_Layout.cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
}

void CVizoPrintPreviewCtrl::RecalcLayout(BOOL bUpdateScrollBars)
{
    // Showing a scroll bar sends WM_SIZE, which leads back here through OnSize; m_bBusy stops that
    // inner call. The page size test holds off layout until Initialize has measured the paper.
    if (m_Layout.sizePage.cx <= 0 || m_Layout.sizePage.cy <= 0 || m_bBusy || GetSafeHwnd() == nullptr)
        return;
    m_bBusy = TRUE;
    const double dOldScale = m_Layout.dScale;
    FillLayoutInputs();
    m_Layout.Recalc();

    if (!m_Layout.rectPage.IsRectEmpty()) {
        CSize size = m_Layout.GetRealPageSize();
        // Pages are normally printed at real size and then stretched. With scaled rendering they
        // are printed at display size, but only when that is smaller both ways: a real 816 x 1056
        // shown at 408 x 528 uses a 408 x 528 cache.
        if (m_bScaledRendering && m_Layout.rectPage.Width() < size.cx && m_Layout.rectPage.Height() < size.cy)
            size = m_Layout.rectPage.Size();
        if (size != m_sizeCache || m_dcCache.GetSafeHdc() == nullptr) {
            // The DC goes first: a bitmap is never deleted while selected.
            CClientDC dc(this);
            m_dcCache.DeleteDC();
            m_bmpCache.DeleteObject();
            m_dcCache.CreateCompatibleDC(&dc);
            m_dcCache.m_bPrinting = TRUE;
            if (m_bmpCache.CreateCompatibleBitmap(&dc, std::max<int>(1, static_cast<int>(size.cx)),
                                                  std::max<int>(1, static_cast<int>(size.cy))))
                m_dcCache.SelectObject(&m_bmpCache);
            m_sizeCache = size;
        }
        m_bRepaint = TRUE;
    }
    if (bUpdateScrollBars)
        UpdateScrollBars(TRUE);
    m_bBusy = FALSE;
    // Showing or hiding a bar resized the client area while this layout was
    // busy (its WM_SIZE went unheard): lay out once more for the new area,
    // or the page would run under the bar. Once: the second pass sees the
    // bars it will keep.
    CRect rectNow;
    GetClientRect(rectNow);
    if (bUpdateScrollBars && rectNow != m_Layout.rectClient && !m_bRelayout) {
        m_bRelayout = TRUE;
        RecalcLayout(TRUE);
        m_bRelayout = FALSE;
    }
    // Only an m_nZoom below 10 is reported from here. The nested pass stays silent and this call
    // compares the scale from before both passes with the final one, so one resize reports at most
    // once.
    if (dOldScale != m_Layout.dScale && m_nZoomCommandID != 0 && m_nZoom < 10 && !m_bRelayout)
        OnZoomChanged();
}

void CVizoPrintPreviewCtrl::UpdateScrollBars(BOOL bRedraw)
{
    if (GetSafeHwnd() == nullptr)
        return;
    const CRect area = m_Layout.GetArea();
    // Decides what scrolling means: pixels within one page, or whole rows of a grid. The two modes
    // use different fields, and each branch resets or derives the ones it does not scroll.
    m_bSinglePageScrolling = m_Layout.IsSinglePageScrolling();
    BOOL bVert = m_Layout.bVert, bHorz = m_Layout.bHorz;
    const UINT nMin = GetMinPage(), nMax = GetMaxPage();
    const int nPageCount = static_cast<int>(nMax >= nMin ? nMax - nMin + 1 : 1);
    // A grid scrolls only when the page count is known, the last page is below 32768 and some
    // pages do not fit.
    if (!m_bSinglePageScrolling && bVert)
        bVert = !m_Layout.IsPageCountUnknown() && nMax < 32768 && m_Layout.GetPagesShown() < nPageCount;
    ShowScrollBar(SB_HORZ, bHorz);
    ShowScrollBar(SB_VERT, bVert);

    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    if (m_bSinglePageScrolling) {
        // Kept in step with the page: page 5 with a first page of 1 gives row 4.
        m_nFirstRow = static_cast<int>(m_nCurrentPage - nMin);
        const int cx = m_Layout.rectPage.Width(), cy = m_Layout.rectPage.Height();
        if (bHorz) {
            // The furthest offset leaves the page's edge at the area's edge. A page 1000 wide in
            // an area of 600 scrolls from 0 to 400, which matches the bar's own limit of nMax -
            // nPage + 1 = 999 - 600 + 1.
            m_nOffsetX = std::clamp(m_nOffsetX, 0, std::max(0, cx - area.Width()));
            si.nMin = 0;
            si.nMax = cx - 1;
            si.nPage = static_cast<UINT>(std::max(0, area.Width()));
            si.nPos = m_nOffsetX;
            SetScrollInfo(SB_HORZ, &si, bRedraw);
        } else
            m_nOffsetX = 0;
        if (bVert) {
            m_nOffsetY = std::clamp(m_nOffsetY, 0, std::max(0, cy - area.Height()));
            si.nMin = 0;
            si.nMax = cy - 1;
            si.nPage = static_cast<UINT>(std::max(0, area.Height()));
            si.nPos = m_nOffsetY;
            SetScrollInfo(SB_VERT, &si, bRedraw);
        } else
            m_nOffsetY = 0;
        return;
    }
    m_nOffsetX = m_nOffsetY = 0;
    // Without a bar the user could not scroll back, so the grid returns to its first row.
    if (!bVert) {
        m_nFirstRow = 0;
        return;
    }
    const int nColumns = std::max(1, m_Layout.nColumns);
    // Rounded up so that a partly filled last row counts: 10 pages in 3 columns make 4 rows. With
    // 2 rows visible the first row can then be 0 to 2.
    const int nTotalRows = (nPageCount + nColumns - 1) / nColumns;
    m_nFirstRow = std::clamp(m_nFirstRow, 0, std::max(0, nTotalRows - m_Layout.nRows));
    si.nMin = 0;
    si.nMax = nTotalRows - 1;
    si.nPage = static_cast<UINT>(m_Layout.nRows);
    si.nPos = m_nFirstRow;
    SetScrollInfo(SB_VERT, &si, bRedraw);
}

UINT CVizoPrintPreviewCtrl::GetFirstShownPage() const
{
    if (m_bSinglePageScrolling)
        return m_nCurrentPage;
    // The first row always starts on a column boundary: row 2 of a grid with 3 columns starts at
    // page 7 when the first page is 1.
    return GetMinPage() + static_cast<UINT>(m_nFirstRow * std::max(1, m_Layout.nColumns));
}

UINT CVizoPrintPreviewCtrl::HitTestPage(CPoint point) const
{
    // OnDraw shifts the page by the negative offsets, so adding them turns a window point back
    // into a layout point.
    if (m_bSinglePageScrolling)
        point.Offset(m_nOffsetX, m_nOffsetY);
    return m_Layout.HitTest(point, GetFirstShownPage());
}

void CVizoPrintPreviewCtrl::SetCurrentPage(UINT nPage, BOOL bRedraw)
{
    if (m_pPrintInfo == nullptr)
        return;
    // The upper limit is raised to the lower one if needed, because std::clamp requires ordered
    // bounds.
    const UINT nMin = GetMinPage(), nMax = std::max(GetMinPage(), GetMaxPage());
    nPage = std::clamp(nPage, nMin, nMax);
    const int nOldRow = m_nFirstRow;
    const UINT nShown = static_cast<UINT>(std::max(1, m_Layout.GetPagesShown()));
    if (!m_bSinglePageScrolling) {
        // Whole rows at a time, so the grid keeps its columns.
        while (m_nFirstRow > 0 && GetFirstShownPage() > nPage)
            --m_nFirstRow;
        // With 3 columns and 2 rows starting at page 1, page 8 is out of view because 1 + 6 <= 8.
        // One step down shows pages 4 to 9.
        while (GetFirstShownPage() + nShown <= nPage)
            ++m_nFirstRow;
    }
    if (m_nFirstRow != nOldRow || m_bSinglePageScrolling)
        UpdateScrollBars(TRUE);
    const BOOL bChanged = nPage != m_nCurrentPage;
    m_nCurrentPage = nPage;
    if (bChanged && m_nPageCommandID != 0)
        OnPageChanged();
    // Callers pass FALSE when they repaint themselves or still have changes to make.
    if (bRedraw) {
        m_bRepaint = TRUE;
        if (GetSafeHwnd() != nullptr)
            Invalidate();
    }
}

void CVizoPrintPreviewCtrl::SetZoom(int nZoom, BOOL bRedraw)
{
    nZoom = CVizoPrintPreviewLayout::ClampZoom(nZoom, m_Layout.nMaxZoom);
    if (nZoom == m_nZoom)
        return;
    m_nZoom = nZoom;
    // The layout comes first because a new zoom changes the rows and columns that SetCurrentPage
    // uses to bring the page back into view.
    RecalcLayout(TRUE);
    SetCurrentPage(m_nCurrentPage, bRedraw);
}

void CVizoPrintPreviewCtrl::Notify(UINT nID, BOOL bPost)
{
    CWnd* pParent = GetParent();
    if (nID == 0 || pParent == nullptr)
        return;
    // A posted command is handled after the current work ends. A sent one runs the parent's
    // handler at once, inside the layout, paint or input code that caused it.
    if (bPost)
        pParent->PostMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0);
    else
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0);
}

void CVizoPrintPreviewCtrl::OnZoomChanged()
{
    Notify(m_nZoomCommandID, m_bPostZoomCommand);
}

void CVizoPrintPreviewCtrl::OnPageChanged()
{
    Notify(m_nPageCommandID, m_bPostPageCommand);
}

// ---------------------------------------------------------------- drawing

BOOL CVizoPrintPreviewCtrl::RenderPage(CDC* pDC, const CRect& rect, UINT nPage)
{
    // Prints one page of the view into rect on pDC. TRUE means OnPrint was called; FALSE tells the
    // callers to stop, either because nothing is set up or because the document has ended.
    if (m_pPreviewDC == nullptr || m_pPreviewDC->GetSafeHdc() == nullptr || m_pPrintInfo == nullptr)
        return FALSE;
    const int nSavedPrinter = m_dcPrinter.SaveDC();
    m_pPreviewDC->SetOutputDC(pDC->GetSafeHdc());
    m_pPrintInfo->m_nCurPage = nPage;
    // In OnPrepareDC the view can end the document, by clearing m_bContinuePrinting or lowering
    // the last page. That is why both are tested again before OnPrint.
    if (nPage <= GetMaxPage())
        m_pPrintView->OnPrepareDC(m_pPreviewDC.get(), m_pPrintInfo);
    // Converted after OnPrepareDC, so the drawing rectangle is in the logical units the view has
    // just chosen.
    CRect rectDraw(0, 0, m_dcPrinter.GetDeviceCaps(HORZRES), m_dcPrinter.GetDeviceCaps(VERTRES));
    m_pPreviewDC->DPtoLP(rectDraw);
    m_pPrintInfo->m_rectDraw = rectDraw;

    const int nSaved = pDC->SaveDC();
    // rect is in pixels, so the white paper is filled with a plain mapping and the DC's own state
    // is then put back.
    pDC->SetMapMode(MM_TEXT);
    pDC->SetViewportOrg(0, 0);
    pDC->SetWindowOrg(0, 0);
    pDC->FillRect(rect, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH))));
    pDC->RestoreDC(nSaved);

    BOOL bResult = FALSE;
    if (m_pPrintInfo->m_bContinuePrinting && nPage <= GetMaxPage()) {
        // Printer pixels straight to the rectangle: the paper's width fills it.
        const int nPaper = std::max<int>(1, static_cast<int>(m_Layout.sizePage.cx));
        // The ratio maps paper width to target width: paper of 5100 printer pixels in a rectangle
        // of 816 makes each printer pixel 0.16 wide.
        m_pPreviewDC->SetScaleRatio(std::max(1, rect.Width()), nPaper);
        POINT ptOffset{};
        if (::Escape(m_dcPrinter.GetSafeHdc(), GETPRINTINGOFFSET, 0, nullptr, &ptOffset) <= 0)
            ptOffset = POINT{};
        // Printer coordinates start at the printable corner, not at the edge of the paper, so that
        // margin is added in scaled form: 150 * 816 / 5100 = 24 pixels. The vertical offset uses
        // the width as well, to keep one scale for both directions.
        m_pPreviewDC->SetTopLeftOffset(CSize(rect.left + ::MulDiv(ptOffset.x, rect.Width(), nPaper),
                                             rect.top + ::MulDiv(ptOffset.y, rect.Width(), nPaper)));
        m_pPreviewDC->ClipToPage();
        m_pPrintView->OnPrint(m_pPreviewDC.get(), m_pPrintInfo);
        bResult = TRUE;
    }
    // The output DC belongs to the caller and must not stay attached after the call, whether or
    // not a page was printed.
    m_pPreviewDC->ReleaseOutputDC();
    m_dcPrinter.RestoreDC(nSavedPrinter);
    return bResult;
}

void CVizoPrintPreviewCtrl::DrawPageImage(CDC* pDC, const CRect& rectDst, CDC* pSrcDC, const CRect& rectSrc)
{
    pDC->StretchBlt(rectDst.left, rectDst.top, rectDst.Width(), rectDst.Height(), pSrcDC, rectSrc.left, rectSrc.top,
                    rectSrc.Width(), rectSrc.Height(), SRCCOPY);
}

void CVizoPrintPreviewCtrl::OnFillBackground(CDC* pDC, CRect rect)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CWnd* pParent = GetParent();
    if (m_bBackstageMode) {
        pVM->OnFillBackstagePageBackground(pDC, pParent, rect);
        if (pParent != nullptr) {
            // The parent's own background shows through, aligned with it.
            CRect rcWnd;
            GetWindowRect(rcWnd);
            pParent->ScreenToClient(rcWnd);
            // Shifting the origin makes the parent paint in its own coordinates: for a control at
            // (40,60) in the parent, the parent's point (40,60) lands on the control's (0,0).
            const CPoint ptOld = pDC->SetWindowOrg(rcWnd.left, rcWnd.top);
            pParent->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), 0);
            pDC->SetWindowOrg(ptOld);
        }
        return;
    }
    if (m_bVisualManagerStyle)
        pDC->FillRect(rect, &pVM->GetDialogBackgroundBrush(pParent));
    else
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brBtnFace);
}

void CVizoPrintPreviewCtrl::OnDraw(CDC* pDC)
{
    if (m_pPrintView == nullptr || m_dcPrinter.GetSafeHdc() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // Direct drawing, or a missing off-screen DC, sends the pages straight to the target.
    CDC* pOut = m_dcOffscreen.GetSafeHdc() != nullptr && !m_bDirectDraw ? &m_dcOffscreen : pDC;
    // Printing a page can change the range, so the old end is kept for the comparison after
    // drawing.
    const UINT nOldMax = GetMaxPage();

    // With the flag clear the finished image is only copied, and no page is printed again.
    if (m_bRepaint) {
        OnFillBackground(pOut, rectClient);
        if (m_dcCache.GetSafeHdc() != nullptr && !m_Layout.rectPage.IsRectEmpty()) {
            const int nOldMode = pOut->SetStretchBltMode(HALFTONE);
            // An earlier pass that ran past the end may have left this FALSE, which would keep
            // every page blank.
            m_pPrintInfo->m_bContinuePrinting = TRUE;
            const BOOL bSeveral = m_Layout.GetPagesShown() > 1;
            CRgn rgnClip;
            if (bSeveral) {
                rgnClip.CreateRectRgnIndirect(rectClient);
                pOut->SelectClipRgn(&rgnClip);
            }
            const CRect rectCache(CPoint(0, 0), m_sizeCache);
            CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
            const BOOL bShadow = pVM->IsPrintPreviewPageShadow();
            UINT nPage = GetFirstShownPage();
            CRect rectRow = m_Layout.rectPage;
            BOOL bStop = FALSE;
            for (int r = 0; r < m_Layout.nRows && !bStop; ++r) {
                CRect rect = rectRow;
                for (int c = 0; c < m_Layout.nColumns && !bStop; ++c, ++nPage) {
                    // Read again for each page, since preparing the previous one may have lowered
                    // the end. bStop leaves the row loop too.
                    if (nPage > GetMaxPage()) {
                        bStop = TRUE;
                        break;
                    }
                    CRect rectPage = rect;
                    if (m_bSinglePageScrolling)
                        rectPage.OffsetRect(-m_nOffsetX, -m_nOffsetY);
                    const BOOL bCurrent = nPage == m_nCurrentPage;
                    // Without a loaded shadow image the page gets a frame one pixel outside its
                    // edges instead.
                    if (bShadow && m_Shadow.GetParams().m_rectImage.Width() > 0) {
                        CRect rectShadow = rectPage;
                        rectShadow.InflateRect(m_rectShadow.left, m_rectShadow.top, m_rectShadow.right,
                                               m_rectShadow.bottom);
                        m_Shadow.Draw(pOut, rectShadow, bCurrent ? 1 : 0, 255);
                    } else {
                        CRect rectFrame = rectPage;
                        rectFrame.InflateRect(1, 1);
                        pOut->Draw3dRect(rectFrame, pVM->GetPrintPreviewPageFrameColor(bCurrent),
                                         pVM->GetPrintPreviewPageFrameColor(bCurrent));
                    }
                    // The one cache bitmap is overwritten by each page, so it is copied out before
                    // the next is rendered.
                    if (!RenderPage(&m_dcCache, rectCache, nPage)) {
                        bStop = TRUE;
                        break;
                    }
                    DrawPageImage(pOut, rectPage, &m_dcCache, rectCache);
                    // A finished page is taken out of the clip region, so the shadow or frame of a
                    // neighbour cannot paint over it.
                    if (bSeveral)
                        pOut->ExcludeClipRect(rectPage);
                    rect.OffsetRect(m_Layout.rectPage.Width() + m_Layout.sizeGap.cx, 0);
                }
                rectRow.OffsetRect(0, m_Layout.rectPage.Height() + m_Layout.sizeGap.cy);
            }
            if (bSeveral)
                pOut->SelectClipRgn(nullptr);
            pOut->SetStretchBltMode(nOldMode);
        }
        m_bRepaint = FALSE;
    }
    if (pOut != pDC)
        pDC->BitBlt(0, 0, rectClient.Width(), rectClient.Height(), pOut, 0, 0, SRCCOPY);
    // The end of the document was found while drawing, so the bars are fitted to the new range and
    // the parent is told.
    if (nOldMax != GetMaxPage()) {
        UpdateScrollBars(TRUE);
        OnPageChanged();
    }
    // Drawn on the target DC after the copy, so the rectangle never becomes part of the off-screen
    // image.
    if (m_bDrawFocusRect && ::GetFocus() == GetSafeHwnd())
        pDC->DrawFocusRect(rectClient);
}

// ---------------------------------------------------------------- messages

LRESULT CVizoPrintPreviewCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The zero test keeps WM_NULL from matching if the message id is itself 0.
    if (message == VIZOMSG_DOVO_ONSETCONTROBACKSTAGEMMODE && message != 0) {
        m_bBackstageMode = TRUE;
        return 0;
    }
    if (message == WM_PRINTCLIENT) {
        if (lParam & PRF_CLIENT) {
            // Straight onto the given DC: the off-screen copy may be stale.
            m_bRepaint = TRUE;
            m_bDirectDraw = TRUE;
            OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
            m_bDirectDraw = FALSE;
            // OnDraw cleared the flag although only the given DC was painted. Setting it again
            // makes the next WM_PAINT rebuild the off-screen image.
            m_bRepaint = TRUE;
        }
        return 0;
    }
    return TVizoInternalScrollBarWrapperWnd<CVizoWnd>::WindowProc(message, wParam, lParam);
}

int CVizoPrintPreviewCtrl::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CVizoWnd::OnCreate(lpcs) == -1)
        return -1;
    CVizoControlRendererParams params(IDB_VIZO_PRINT_PREVIEW_SHADOW, CRect(0, 0, 42, 41), CRect(21, 20, 20, 20),
                                      CRect(10, 7, 9, 12), CRect());
    // If the image cannot be created, m_rectShadow is left alone and OnDraw frames the pages
    // instead.
    if (m_Shadow.Create(params))
        m_rectShadow = m_Shadow.GetParams().m_rectSides;
    return 0;
}

void CVizoPrintPreviewCtrl::OnDestroy()
{
    CVizoWnd::OnDestroy();
    // The view hears of the end of printing here; the destructor does not tell it.
    EndPreview();
}

void CVizoPrintPreviewCtrl::OnSize(UINT nType, int cx, int cy)
{
    CVizoWnd::OnSize(nType, cx, cy);
    // An empty size, as when minimised, keeps the existing bitmap.
    if (cx > 0 && cy > 0) {
        CRect rect;
        GetClientRect(rect);
        if (rect.Size() != m_sizeOffscreen || m_dcOffscreen.GetSafeHdc() == nullptr) {
            // The DC goes first: a bitmap is never deleted while selected.
            CClientDC dc(this);
            m_dcOffscreen.DeleteDC();
            m_bmpOffscreen.DeleteObject();
            m_dcOffscreen.CreateCompatibleDC(&dc);
            if (m_bmpOffscreen.CreateCompatibleBitmap(&dc, std::max(1, rect.Width()), std::max(1, rect.Height())))
                m_dcOffscreen.SelectObject(&m_bmpOffscreen);
            m_sizeOffscreen = rect.Size();
            m_bRepaint = TRUE;
        }
    }
    RecalcLayout(TRUE);
}

void CVizoPrintPreviewCtrl::OnPaint()
{
    CPaintDC dc(this);
    // The paint DC is built even during a layout, because it validates the update region;
    // otherwise WM_PAINT would keep coming.
    if (!m_bBusy)
        OnDraw(&dc);
}

BOOL CVizoPrintPreviewCtrl::OnEraseBkgnd(CDC*)
{
    // OnDraw fills the whole client area itself, so erasing first would only add flicker.
    return FALSE;
}

void CVizoPrintPreviewCtrl::OnLButtonDown(UINT, CPoint point)
{
    if (const UINT nPage = HitTestPage(point); nPage != 0)
        SetCurrentPage(nPage, TRUE);
}

void CVizoPrintPreviewCtrl::OnLButtonDblClk(UINT, CPoint point)
{
    if (m_nZoom == 0)
        return;
    // The clicked page is chosen without a repaint, because SetZoom repaints after laying out
    // again around that page.
    if (const UINT nPage = HitTestPage(point); nPage != 0)
        SetCurrentPage(nPage, FALSE);
    SetZoom(0, TRUE);
}

BOOL CVizoPrintPreviewCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint)
{
    // While a popup menu is open the wheel message is consumed without scrolling the preview.
    if (CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr)
        return TRUE;
    int nLines = std::abs(CVizoGlobalUtils::NormalizeWheelDelta(zDelta, TRUE));
    const BOOL bForward = zDelta > 0;
    if (nFlags & MK_CONTROL) {
        // Steps from the scale actually shown, not from m_nZoom, so it also works when the layout
        // chose the scale.
        const int nZoom = CVizoPrintPreviewLayout::WheelZoom(m_Layout.dScale, bForward, m_Layout.nMaxZoom);
        if (nZoom != m_nZoom) {
            SetZoom(nZoom, TRUE);
            OnZoomChanged();
        }
        return TRUE;
    }
    if (m_bSinglePageScrolling) {
        // The 3 applies if the system setting cannot be read. The cap of 100 also handles the
        // setting for scrolling a page at a time, which is the largest UINT and would turn into -1
        // in the cast.
        UINT nScroll = 3;
        ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &nScroll, 0);
        nLines *= static_cast<int>(std::min(nScroll, 100u));
    }
    const DWORD dwStyle = GetStyle();
    const BOOL bVert = (dwStyle & WS_VSCROLL) != 0, bHorz = (dwStyle & WS_HSCROLL) != 0;
    // At most a few pages of lines per notch; a flood of them scrolls to an end anyway.
    nLines = std::min(nLines, 10000);
    for (int i = 0; i < nLines; ++i) {
        // Shift scrolls sideways when there is a horizontal bar. Without a vertical bar the wheel
        // does so anyway.
        if (bVert && !((nFlags & MK_SHIFT) && bHorz))
            ScrollBy(TRUE, bForward ? SB_LINEUP : SB_LINEDOWN);
        else if (bHorz)
            ScrollBy(FALSE, bForward ? SB_LINERIGHT : SB_LINELEFT);
    }
    return TRUE;
}

void CVizoPrintPreviewCtrl::ScrollBy(BOOL bVert, UINT nSBCode)
{
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    if (!GetScrollInfo(bVert ? SB_VERT : SB_HORZ, &si))
        return;
    const BOOL bPixels = !bVert || m_bSinglePageScrolling;
    // A reference to the one field this bar controls, so the code below changes it in place and
    // UpdateScrollBars sees the new value.
    int& nValue = !bVert ? m_nOffsetX : (m_bSinglePageScrolling ? m_nOffsetY : m_nFirstRow);
    const int nOld = nValue;
    const int nPage = std::max(1, static_cast<int>(si.nPage));
    // The left, right and page codes of a horizontal bar have the same values as these vertical
    // ones, so one switch serves both directions.
    switch (nSBCode) {
    case SB_LINEUP: nValue -= 1; break;
    case SB_LINEDOWN: nValue += 1; break;
    case SB_PAGEUP: nValue -= nPage; break;
    case SB_PAGEDOWN: nValue += nPage; break;
    case SB_THUMBPOSITION:
    // The position comes from the scroll info because the one carried by the message has only 16
    // bits.
    case SB_THUMBTRACK: nValue = si.nTrackPos; break;
    case SB_TOP: nValue = si.nMin; break;
    case SB_BOTTOM: nValue = si.nMax; break;
    default: return;
    }
    nValue = std::max(0, nValue);
    // Limits nValue at the upper end, which SB_BOTTOM relies on since nMax lies beyond the last
    // valid position. The comparison comes afterwards, so scrolling against an end causes no
    // repaint.
    UpdateScrollBars(TRUE);
    if (nValue == nOld)
        return;
    // In a grid the current page follows the scrolling and becomes the first one shown.
    if (!bPixels)
        SetCurrentPage(GetFirstShownPage(), FALSE);
    m_bRepaint = TRUE;
    Invalidate();
}

void CVizoPrintPreviewCtrl::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    ScrollBy(FALSE, nSBCode);
}

void CVizoPrintPreviewCtrl::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    ScrollBy(TRUE, nSBCode);
}

int CVizoPrintPreviewCtrl::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    const int nResult = CVizoWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // Focus is taken only when the click really activates; a result that refuses activation leaves
    // it where it was.
    if (nResult == MA_ACTIVATE || nResult == MA_ACTIVATEANDEAT)
        SetFocus();
    return nResult;
}

void CVizoPrintPreviewCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CVizoWnd::OnSetFocus(pOldWnd);
    // m_bRepaint is left alone, so the paint copies the existing image and adds the focus
    // rectangle without printing any page again.
    if (m_bDrawFocusRect)
        Invalidate();
}

void CVizoPrintPreviewCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CVizoWnd::OnKillFocus(pNewWnd);
    // The same copy removes the rectangle, since the off-screen image does not contain it.
    if (m_bDrawFocusRect)
        Invalidate();
}
