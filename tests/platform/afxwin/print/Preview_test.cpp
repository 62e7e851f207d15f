// Print preview in the frame: the frame's bars, menu and view make way for
// the preview and come back; pages render scaled from the printer, one or
// two at a time, with paging and zoom from the preview's toolbar.
#include "PrintTestSupport.h"

#include <set>

namespace {

class PreviewTest : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        ASSERT_TRUE(m_toolBar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), m_pFrame,
                                     AFX_IDW_TOOLBAR));
        ASSERT_TRUE(m_statusBar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, CRect(0, 0, 0, 0), m_pFrame,
                                       AFX_IDW_STATUS_BAR));
        // A bar the user had hidden stays hidden afterwards.
        ASSERT_TRUE(m_hiddenBar.Create(nullptr, nullptr, WS_CHILD | CBRS_TOP, CRect(0, 0, 0, 0), m_pFrame,
                                       AFX_IDW_TOOLBAR + 2));
        m_pFrame->RecalcLayout();
        m_hMenu = ::GetMenu(m_pFrame->m_hWnd);
        ASSERT_NE(m_hMenu, nullptr);
    }
    void TearDown() override
    {
        if (m_pFrame && ::IsWindow(m_pFrame->m_hWnd)) {
            m_toolBar.DestroyWindow();
            m_statusBar.DestroyWindow();
            m_hiddenBar.DestroyWindow();
        }
        PrintTest::TearDown();
    }
    CPreviewView* Preview() const { return DYNAMIC_DOWNCAST(CPreviewView, m_pFrame->GetActiveView()); }
    // The preview's pixels after a paint.
    CBackBuffer Capture()
    {
        m_pFrame->UpdateWindow();
        PlatformPumpMessages();
        CBackBuffer image;
        EXPECT_TRUE(PlatformCaptureWindow(Preview()->m_hWnd, image));
        return image;
    }
    // The count of dark pixels in a page's area: pages show their number of bars.
    static int Dark(const CBackBuffer& image, const CRect& rc)
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                if ((image.GetPixel(x, y) & 0xFF) < 0x60)
                    ++n;
        return n;
    }
    BOOL ButtonEnabled(UINT nID)
    {
        m_app->OnIdle(0); // the bar's buttons follow the preview's state at idle time
        CControlBar* pBar = m_pFrame->GetControlBar(AFX_IDW_PREVIEW_BAR);
        EXPECT_NE(pBar, nullptr);
        return pBar ? ::IsWindowEnabled(::GetDlgItem(pBar->m_hWnd, static_cast<int>(nID))) : FALSE;
    }
    static CRect Inner(CRect rc)
    {
        rc.DeflateRect(2, 2);
        return rc;
    }

    CTestBar m_toolBar, m_statusBar, m_hiddenBar;
    HMENU m_hMenu = nullptr;
};

TEST_F(PreviewTest, ThePreviewTakesTheFrameAndClosingGivesItBack)
{
    CRect rcView;
    m_pView->GetWindowRect(&rcView);
    Command(ID_FILE_PRINT_PREVIEW);
    CPreviewView* pPreview = Preview();
    ASSERT_NE(pPreview, nullptr);
    EXPECT_TRUE(m_boxes.empty());
    // The frame: no bars but the status bar with the page number, no menu,
    // the view aside, the preview in its place.
    EXPECT_FALSE(m_toolBar.IsWindowVisible());
    EXPECT_TRUE(m_statusBar.IsWindowVisible());
    CString status;
    m_statusBar.GetWindowText(status);
    EXPECT_STREQ(status.GetString(), L"Page 1");
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), nullptr);
    EXPECT_FALSE(m_pView->IsWindowVisible());
    // Other commands do nothing meanwhile (the frame's accelerators among them).
    const size_t nDrawn = CPagesView::Log().pages.size();
    Command(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(CPagesView::Log().pages.size(), nDrawn);
    EXPECT_FALSE(std::filesystem::exists(Dir() + L"/report.pdf"));
    EXPECT_EQ(m_pView->GetDlgCtrlID(), AFX_IDW_PANE_SAVE);
    EXPECT_EQ(pPreview->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    CControlBar* pBar = m_pFrame->GetControlBar(AFX_IDW_PREVIEW_BAR);
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsWindowVisible());
    for (UINT nID = AFX_ID_PREVIEW_CLOSE; nID <= AFX_ID_PREVIEW_ZOOMOUT; ++nID)
        EXPECT_NE(::GetDlgItem(pBar->m_hWnd, static_cast<int>(nID)), nullptr) << nID;
    CRect rcBar, rcPreview, rcStatus;
    pBar->GetWindowRect(&rcBar);
    pPreview->GetWindowRect(&rcPreview);
    m_statusBar.GetWindowRect(&rcStatus);
    EXPECT_EQ(rcPreview.top, rcBar.bottom);
    EXPECT_EQ(rcPreview.bottom, rcStatus.top);
    // The job is a preview: begun once, pages drawn on a printing DC.
    EXPECT_EQ(CPagesView::Log().nBegin, 1);
    Capture();
    ASSERT_FALSE(CPagesView::Log().pages.empty());
    EXPECT_TRUE(CPagesView::Log().previews.back());
    EXPECT_TRUE(CPagesView::Log().bPrinting);
    EXPECT_EQ(CPagesView::Log().nLogPixels, 300);

    // The state's close procedure: what a frame asked to close calls.
    ASSERT_NE(pPreview->m_pPreviewState->lpfnCloseProc, nullptr);
    EXPECT_TRUE(pPreview->m_pPreviewState->lpfnCloseProc(m_pFrame));
    EXPECT_FALSE(AfxPreviewCloseProc(m_pFrame)); // no preview any more
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
    EXPECT_EQ(CPagesView::Log().nEnd, 1);
    m_statusBar.GetWindowText(status);
    EXPECT_STREQ(status.GetString(), L"Ready");
    EXPECT_TRUE(m_toolBar.IsWindowVisible());
    EXPECT_TRUE(m_statusBar.IsWindowVisible());
    EXPECT_FALSE(m_hiddenBar.IsWindowVisible());
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), m_hMenu);
    EXPECT_NE(m_pFrame->m_hAccelTable, nullptr);
    EXPECT_TRUE(m_pView->IsWindowVisible());
    EXPECT_EQ(m_pView->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_PREVIEW_BAR), nullptr);
    CRect rcAfter;
    m_pView->GetWindowRect(&rcAfter);
    EXPECT_EQ(rcAfter, rcView);
    // The view's document still has just its own view.
    POSITION pos = m_pDoc->GetFirstViewPosition();
    EXPECT_EQ(m_pDoc->GetNextView(pos), m_pView);
    EXPECT_EQ(pos, nullptr);
}

TEST_F(PreviewTest, DestroyingThePreviewDirectlyGivesTheFrameBack)
{
    Command(ID_FILE_PRINT_PREVIEW);
    CPreviewView* pPreview = Preview();
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), nullptr);
    pPreview->DestroyWindow();
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
    EXPECT_EQ(CPagesView::Log().nEnd, 1);
    EXPECT_TRUE(m_toolBar.IsWindowVisible());
    EXPECT_FALSE(m_hiddenBar.IsWindowVisible());
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), m_hMenu);
    EXPECT_TRUE(m_pView->IsWindowVisible());
    EXPECT_EQ(m_pView->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_PREVIEW_BAR), nullptr);
    EXPECT_EQ(m_pFrame->m_lpfnCloseProc, nullptr);
}

TEST_F(PreviewTest, PagesFollowNextPreviousTwoPagesAndZoom)
{
    Command(ID_FILE_PRINT_PREVIEW);
    CPreviewView* pPreview = Preview();
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->GetCurrentPage(), 1u);
    EXPECT_EQ(pPreview->GetPagesShown(), 1u);
    const CBackBuffer page1 = Capture();
    const CRect rcPage = pPreview->GetPageRect(0);
    ASSERT_FALSE(rcPage.IsRectEmpty());
    // A white page on the dark background, its bars scaled down.
    EXPECT_EQ(page1.GetPixel(rcPage.left + 2, rcPage.top + 2) & 0xFFFFFF, 0xFFFFFFu);
    const int nDark1 = Dark(page1, Inner(rcPage));
    EXPECT_GT(nDark1, 0);
    EXPECT_FALSE(ButtonEnabled(AFX_ID_PREVIEW_PREV));
    EXPECT_TRUE(ButtonEnabled(AFX_ID_PREVIEW_NEXT));

    Command(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(pPreview->GetCurrentPage(), 2u);
    const CBackBuffer page2 = Capture();
    const int nDark2 = Dark(page2, Inner(rcPage));
    EXPECT_NEAR(nDark2, 2 * nDark1, nDark1 / 4); // two bars
    EXPECT_TRUE(ButtonEnabled(AFX_ID_PREVIEW_PREV));

    Command(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(pPreview->GetCurrentPage(), 3u);
    EXPECT_FALSE(ButtonEnabled(AFX_ID_PREVIEW_NEXT));
    Command(AFX_ID_PREVIEW_NEXT); // nothing past the last page
    EXPECT_EQ(pPreview->GetCurrentPage(), 3u);
    Command(AFX_ID_PREVIEW_PREV);
    Command(AFX_ID_PREVIEW_PREV);
    EXPECT_EQ(pPreview->GetCurrentPage(), 1u);
    const CBackBuffer again = Capture();
    EXPECT_EQ(Dark(again, Inner(rcPage)), nDark1);

    // Two pages side by side: 1 and 2.
    Command(AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(pPreview->GetPagesShown(), 2u);
    CString status;
    m_statusBar.GetWindowText(status);
    EXPECT_STREQ(status.GetString(), L"Pages 1-2");
    const CBackBuffer pair = Capture();
    const CRect rcLeft = pPreview->GetPageRect(0), rcRight = pPreview->GetPageRect(1);
    EXPECT_LT(rcLeft.right, rcRight.left);
    EXPECT_NEAR(Dark(pair, Inner(rcRight)), 2 * Dark(pair, Inner(rcLeft)), Dark(pair, Inner(rcLeft)) / 4);
    Command(AFX_ID_PREVIEW_NEXT); // pages 2 and 3: then no next
    EXPECT_FALSE(ButtonEnabled(AFX_ID_PREVIEW_NEXT));
    const CBackBuffer pair23 = Capture();
    EXPECT_NEAR(2 * Dark(pair23, Inner(rcRight)), 3 * Dark(pair23, Inner(rcLeft)), Dark(pair23, Inner(rcLeft)) / 2);

    // Zoom in: one page, larger, with scrolling; zoom out gives the two back.
    EXPECT_FALSE(ButtonEnabled(AFX_ID_PREVIEW_ZOOMOUT));
    Command(AFX_ID_PREVIEW_ZOOMIN);
    Command(AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(pPreview->GetZoomState(), CPreviewView::ZOOM_IN);
    EXPECT_EQ(pPreview->GetPagesShown(), 1u);
    EXPECT_FALSE(ButtonEnabled(AFX_ID_PREVIEW_ZOOMIN));
    EXPECT_GT(pPreview->GetPageRect(0).Height(), rcLeft.Height());
    Capture();
    Command(AFX_ID_PREVIEW_ZOOMOUT);
    Command(AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(pPreview->GetPagesShown(), 2u);
    // Pages are drawn as the preview needs them, each with its number.
    const std::set<UINT> drawn(CPagesView::Log().pages.begin(), CPagesView::Log().pages.end());
    EXPECT_EQ(drawn, (std::set<UINT>{1, 2, 3}));
    Command(AFX_ID_PREVIEW_CLOSE);
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
}

TEST_F(PreviewTest, PrintFromThePreviewClosesItAndPrints)
{
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(Preview(), nullptr);
    CPagesView::Log().pages.clear();
    m_app->m_hDevNames = nullptr; // settings come back from the defaults
    CPagesView::DialogScript() = [&](CScriptedPrintDialog&) { Key(VK_RETURN); };
    Command(AFX_ID_PREVIEW_PRINT);
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
    EXPECT_EQ(CPagesView::Log().pages, (std::vector<UINT>{1, 2, 3}));
    EXPECT_EQ(CountPdfPages(Dir() + L"/report.pdf"), 3);
}

TEST_F(PreviewTest, TheApplicationsPageCountKeysAndClicks)
{
    m_app->m_nNumPreviewPages = 2;
    Command(ID_FILE_PRINT_PREVIEW);
    CPreviewView* pPreview = Preview();
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->GetPagesShown(), 2u);
    Capture();
    EXPECT_EQ(::GetFocus(), pPreview->m_hWnd);
    Key(VK_NEXT);
    PlatformPumpMessages();
    EXPECT_EQ(pPreview->GetCurrentPage(), 2u);
    Key(VK_PRIOR);
    PlatformPumpMessages();
    EXPECT_EQ(pPreview->GetCurrentPage(), 1u);
    // A click on the second page zooms in on it; a click fully zoomed in
    // zooms out again.
    Capture();
    const CRect rc = pPreview->GetPageRect(1);
    CPoint pt = rc.CenterPoint();
    pPreview->ClientToScreen(&pt);
    PlatformTestClick(pt.x, pt.y);
    PlatformPumpMessages();
    EXPECT_EQ(pPreview->GetCurrentPage(), 2u);
    EXPECT_EQ(pPreview->GetZoomState(), CPreviewView::ZOOM_MIDDLE);
    EXPECT_EQ(pPreview->GetPagesShown(), 1u);
    Command(AFX_ID_PREVIEW_ZOOMIN);
    PlatformAdvanceClock(1000); // a new click, not a double click
    PlatformTestClick(pt.x, pt.y);
    PlatformPumpMessages();
    EXPECT_EQ(pPreview->GetZoomState(), CPreviewView::ZOOM_OUT);
    Key(VK_ESCAPE);
    PlatformPumpMessages();
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_PREVIEW_BAR), nullptr);
}

TEST_F(PreviewTest, ClosingTheFrameDuringThePreviewClosesThePreviewFirst)
{
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(Preview(), nullptr);
    m_pDoc->SetModifiedFlag(FALSE);
    m_pFrame->SendMessage(WM_CLOSE);
    DrainQueue();
    ASSERT_EQ(m_app->m_pMainWnd, m_pFrame) << "only the preview closes";
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
    EXPECT_EQ(CPagesView::Log().nEnd, 1);
    m_pFrame->SendMessage(WM_CLOSE);
    DrainQueue();
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    m_pFrame = nullptr;
}

TEST_F(PreviewTest, DestroyingTheFrameDuringThePreviewEndsTheJob)
{
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(Preview(), nullptr);
    Capture();
    m_toolBar.DestroyWindow();
    m_statusBar.DestroyWindow();
    m_hiddenBar.DestroyWindow();
    m_pDoc->SetModifiedFlag(FALSE);
    m_pFrame->DestroyWindow();
    DrainQueue();
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(CPagesView::Log().nEnd, 1);
    m_pFrame = nullptr;
}

TEST_F(PreviewTest, AViewThatRefusesToPrepareLeavesTheFrameAsItWas)
{
    CPagesView::DialogScript() = nullptr;
    CPagesView::PageCount() = 3;
    // No printer settings can be made: a device mode for a paper nobody has.
    DEVMODEW dm;
    ASSERT_TRUE(PlatformGetDefaultDevMode(nullptr, &dm));
    dm.dmPaperSize = 4242;
    m_app->m_hDevMode = AfxCreateDevMode(dm);
    m_app->m_hDevNames = AfxCreateDevNames(PLATFORM_PDF_PRINTER_DRIVER, PLATFORM_PDF_PRINTER, PLATFORM_PDF_PRINTER_PORT);
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], L"Print preview could not be started.");
    EXPECT_EQ(CPagesView::Log().nBegin, 0); // a job that never began does not end
    EXPECT_EQ(CPagesView::Log().nEnd, 0);
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
    EXPECT_TRUE(m_toolBar.IsWindowVisible());
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), m_hMenu);
    EXPECT_EQ(m_pView->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_TRUE(m_pView->IsWindowVisible());
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_PREVIEW_BAR), nullptr);
}

TEST_F(PreviewTest, ThePreviewDCDrawsAtPrinterResolutionAndPlacesThePageScaled)
{
    CDC printer;
    ASSERT_TRUE(m_app->CreatePrinterDC(printer));
    const CSize page(printer.GetDeviceCaps(HORZRES), printer.GetDeviceCaps(VERTRES));
    CPreviewDC dc;
    dc.SetAttribDC(printer.m_hDC);
    ASSERT_NE(dc.m_hDC, nullptr);
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), page.cx);
    EXPECT_EQ(dc.GetPrinterDC(), printer.m_hDC);

    // A red screen area; the page lands at (10, 5), a tenth of its size.
    BITMAPINFO bmi{};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 300, -400, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pBits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HDC hdcScreen = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdcScreen, hbm);
    RECT rcAll{0, 0, 300, 400};
    HBRUSH hRed = ::CreateSolidBrush(RGB(255, 0, 0));
    ::FillRect(hdcScreen, &rcAll, hRed);
    ::DeleteObject(hRed);

    CPrintInfo info;
    info.SetMaxPage(3);
    info.m_nCurPage = 2;
    info.m_bPreview = TRUE;
    dc.SetOutputDC(hdcScreen);
    dc.SetScaleRatio(page.cx / 10, page.cx);
    dc.SetTopLeftOffset(CSize(10, 5));
    dc.ClipToPage();
    dc.SetMapMode(MM_LOENGLISH); // mapping reads back from the same DC
    EXPECT_EQ(dc.GetMapMode(), MM_LOENGLISH);
    dc.SetMapMode(MM_TEXT);
    m_pView->OnPrepareDC(&dc, &info);
    info.m_rectDraw.SetRect(0, 0, page.cx, page.cy);
    m_pView->OnPrint(&dc, &info);
    dc.ReleaseOutputDC();

    auto pixel = [&](int x, int y) { return ::GetPixel(hdcScreen, x, y); };
    EXPECT_EQ(pixel(5, 2), RGB(255, 0, 0));                    // outside the page
    EXPECT_EQ(pixel(11, 6), RGB(255, 255, 255));               // the page's margin
    POINT bar{page.cx / 2, page.cy / 8 + page.cy / 16};        // inside the first bar
    dc.PrinterDPtoScreenDP(&bar);
    EXPECT_EQ(bar.x, 10 + ::MulDiv(page.cx / 2, page.cx / 10, page.cx));
    EXPECT_EQ(pixel(bar.x, bar.y), RGB(0, 0, 0));
    POINT below{page.cx / 2, page.cy * 5 / 8 + page.cy / 16}; // where a third bar would be
    dc.PrinterDPtoScreenDP(&below);
    EXPECT_EQ(pixel(below.x, below.y), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT); // each page starts from the DC's state

    ::SelectObject(hdcScreen, hOld);
    ::DeleteDC(hdcScreen);
    ::DeleteObject(hbm);
    dc.ReleaseAttribDC();
    printer.DeleteDC();
}

} // namespace
