// The toolkit's print preview view: a frame with a visible ribbon shows the
// ribbon's preview mode instead of a toolbar and leaves it when the preview
// closes; without one the preview's own toolbar (seven buttons, Print and
// Close with text) sits across the frame and its one/two pages button swaps
// its picture; the page text comes from the description, never as a format.
#include "RibbonFixture.h"

#include "../lists/PreviewTestView.h"
#include "VizoPrintPreviewCtrl.h"
#include "VizoPrintPreviewView.h"
#include "VizoRibbonBackstagePagePrint.h"
#include "toolkit_resource.h"

#include "PreviewView.h"
#include "PrintDialog.h"
#include "TrackbarControl.h"

namespace print_preview_view_test {

class PrintPreviewViewTest : public RibbonTest {
protected:
    void TearDown() override
    {
        AfxReleasePrinterSettings(&m_app);
        RibbonTest::TearDown();
    }
    // A three-page view beside the frame's own, previewed in the frame.
    CVizoPrintPreviewView* OpenPreview(CFrameWnd* pFrame)
    {
        m_pPages = new CPreviewPagesView;
        if (!m_pPages->Create(nullptr, L"", WS_CHILD, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST + 1))
            return nullptr;
        if (!m_pPages->DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, m_pPages, RUNTIME_CLASS(CVizoPrintPreviewView),
                                      new CPrintPreviewState))
            return nullptr;
        Pump();
        return DYNAMIC_DOWNCAST(CVizoPrintPreviewView, pFrame->GetActiveView());
    }
    CPreviewPagesView* m_pPages = nullptr;
};

TEST_F(PrintPreviewViewTest, AVisibleRibbonShowsItsPreviewModeInsteadOfAToolbar)
{
    CRibbonTestFrame* pFrame = MakeRibbonFrame();
    ASSERT_NE(pFrame, nullptr);
    ASSERT_TRUE(m_pRibbon->IsBarVisible());
    CVizoPrintPreviewView* pPreview = OpenPreview(pFrame);
    ASSERT_NE(pPreview, nullptr);
    EXPECT_TRUE(pPreview->IsRibbonPreview());
    EXPECT_EQ(pPreview->GetToolBar().GetSafeHwnd(), nullptr);
    EXPECT_TRUE(m_pRibbon->IsPrintPreviewMode());
    EXPECT_EQ(m_pRibbon->GetActiveCategory(), m_pRibbon->GetPrintPreviewCategory());

    // One page shown: the ribbon's button offers two (image 5, key "2").
    CCmdUI state;
    state.m_nID = AFX_ID_PREVIEW_NUMPAGE;
    pPreview->OnCmdMsg(AFX_ID_PREVIEW_NUMPAGE, CN_UPDATE_COMMAND_UI, &state, nullptr);
    auto* pButton = DYNAMIC_DOWNCAST(CVizoRibbonButton, m_pRibbon->FindByID(AFX_ID_PREVIEW_NUMPAGE, FALSE));
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->GetImageIndex(TRUE), 5);
    EXPECT_EQ(pButton->GetKeys(), CString(L"2"));

    pPreview->OnPreviewClose();
    Pump();
    EXPECT_FALSE(m_pRibbon->IsPrintPreviewMode());
    EXPECT_NE(m_pRibbon->GetActiveCategory(), m_pRibbon->GetPrintPreviewCategory());
    EXPECT_EQ(m_pPages->m_nEnd, 1);
}

TEST_F(PrintPreviewViewTest, WithoutARibbonThePreviewToolbarSpansTheFrame)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    CVizoPrintPreviewView* pPreview = OpenPreview(pFrame);
    ASSERT_NE(pPreview, nullptr);
    EXPECT_FALSE(pPreview->IsRibbonPreview());
    CVizoPrintPreviewToolBar& bar = pPreview->GetToolBar();
    ASSERT_NE(bar.GetSafeHwnd(), nullptr);
    const UINT order[] = {AFX_ID_PREVIEW_PRINT, AFX_ID_PREVIEW_NEXT,   AFX_ID_PREVIEW_PREV, AFX_ID_PREVIEW_NUMPAGE,
                          AFX_ID_PREVIEW_ZOOMIN, AFX_ID_PREVIEW_ZOOMOUT, AFX_ID_PREVIEW_CLOSE};
    ASSERT_EQ(bar.GetCount(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(bar.GetButton(i)->m_nID, order[i]) << i;
    EXPECT_EQ(bar.CommandToIndex(ID_VIZO_PREVIEW_TWO_PAGES), -1);
    EXPECT_TRUE(bar.GetButton(0)->m_bText);
    EXPECT_TRUE(bar.GetButton(0)->m_bImage);
    EXPECT_TRUE(bar.GetButton(6)->m_bText);
    EXPECT_FALSE(bar.GetButton(6)->m_bImage);
    EXPECT_STREQ(bar.GetButton(0)->m_strText, L"&Print");
    EXPECT_STREQ(bar.GetButton(6)->m_strText, L"&Close");

    // The bar spans the frame's client width; the preview lies below it.
    CRect rcFrame, rcBar, rcPreview;
    pFrame->GetClientRect(rcFrame);
    bar.GetWindowRect(rcBar);
    pPreview->GetWindowRect(rcPreview);
    EXPECT_EQ(rcBar.Width(), rcFrame.Width());
    EXPECT_TRUE(bar.IsWindowVisible());
    // The class library's own preview buttons give way.
    HWND hHostClose = ::GetDlgItem(bar.GetParent()->GetSafeHwnd(), AFX_ID_PREVIEW_CLOSE);
    EXPECT_TRUE(hHostClose == nullptr || !::IsWindowVisible(hHostClose));
    EXPECT_GE(rcPreview.top, rcBar.bottom);

    // One page shown: the button shows the two-pages picture; two shown: the one-page one.
    const int nOnePageImage = bar.GetButton(3)->GetImage();
    CCmdUI state;
    state.m_nID = AFX_ID_PREVIEW_NUMPAGE;
    pPreview->OnCmdMsg(AFX_ID_PREVIEW_NUMPAGE, CN_UPDATE_COMMAND_UI, &state, nullptr);
    const int nTwoPagesImage = bar.GetButton(3)->GetImage();
    EXPECT_NE(nTwoPagesImage, nOnePageImage);
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE);
    ASSERT_EQ(pPreview->GetPagesShown(), 2u);
    pPreview->OnCmdMsg(AFX_ID_PREVIEW_NUMPAGE, CN_UPDATE_COMMAND_UI, &state, nullptr);
    EXPECT_EQ(bar.GetButton(3)->GetImage(), nOnePageImage);

    pPreview->OnPreviewClose();
    Pump();
    EXPECT_EQ(pFrame->GetActiveView()->GetSafeHwnd(), m_hView);
}

// The backstage print page previews the view it is given.
class CPagesPrintPage : public CVizoRibbonBackstagePagePrint {
public:
    CView* m_pPrintView = nullptr;
    CView* GetPrintView() const override { return m_pPrintView; }
    CVizoPrintPreviewCtrl* Preview() const { return m_pWndPreview; }
};

TEST_F(PrintPreviewViewTest, ThePrintPagePreviewsItsViewAndFollowsItsPagesAndZoom)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), L"host",
                              WS_POPUP | WS_VISIBLE, 0, 0, 900, 640, nullptr, nullptr));
    auto* pView = new CPreviewPagesView;
    ASSERT_TRUE(pView->Create(nullptr, L"", WS_CHILD, CRect(0, 0, 10, 10), &host, 1));
    CPagesPrintPage page;
    page.m_pPrintView = pView;
    ASSERT_TRUE(page.Create(IDD_VIZO_RIBBON_BACKSTAGE_PRINT, &host));
    page.ShowWindow(SW_SHOW);
    Pump();
    CVizoPrintPreviewCtrl* pPreview = page.Preview();
    ASSERT_NE(pPreview, nullptr);
    EXPECT_TRUE(pPreview->IsWindowVisible());
    EXPECT_EQ(pPreview->GetDlgCtrlID(), IDC_VIZO_PRINT_PREVIEW);
    // The labels' ids are the preview's command ids.
    EXPECT_EQ(pPreview->m_nPageCommandID, static_cast<UINT>(IDC_VIZO_PRINT_PAGE_LABEL));
    EXPECT_EQ(pPreview->m_nZoomCommandID, static_cast<UINT>(IDC_VIZO_PRINT_ZOOM_LABEL));
    auto text = [&](UINT nID) {
        CString str;
        page.GetDlgItem(static_cast<int>(nID))->GetWindowText(str);
        return str;
    };
    auto enabled = [&](UINT nID) { return page.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled(); };
    EXPECT_STREQ(text(IDC_VIZO_PRINT_PAGE_LABEL), L"Page 1");
    EXPECT_FALSE(enabled(IDC_VIZO_PRINT_PREV));
    EXPECT_TRUE(enabled(IDC_VIZO_PRINT_NEXT));
    CString strZoom;
    strZoom.Format(L"%d %%", static_cast<int>(pPreview->GetScale() * 100 + 1e-7));
    EXPECT_STREQ(text(IDC_VIZO_PRINT_ZOOM_LABEL), strZoom);

    page.SendMessage(WM_COMMAND, IDC_VIZO_PRINT_NEXT);
    page.SendMessage(WM_COMMAND, IDC_VIZO_PRINT_NEXT);
    page.SendMessage(WM_COMMAND, IDC_VIZO_PRINT_NEXT); // past the last page: stays on 3
    EXPECT_EQ(pPreview->GetCurrentPage(), 3u);
    EXPECT_STREQ(text(IDC_VIZO_PRINT_PAGE_LABEL), L"Page 3");
    EXPECT_TRUE(enabled(IDC_VIZO_PRINT_PREV));
    EXPECT_FALSE(enabled(IDC_VIZO_PRINT_NEXT));

    // The slider zooms the preview.
    CWnd* pSlider = page.GetDlgItem(IDC_VIZO_PRINT_ZOOM);
    pSlider->SendMessage(TBM_SETPOS, TRUE, 60);
    page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 60), reinterpret_cast<LPARAM>(pSlider->GetSafeHwnd()));
    EXPECT_EQ(pPreview->GetZoom(), 60);
    EXPECT_STREQ(text(IDC_VIZO_PRINT_ZOOM_LABEL), L"60 %");

    page.DestroyWindow();
    host.DestroyWindow();
}

TEST(PrintPreviewViewText, PageTextTakesNumbersButNeverFormats)
{
    struct Case {
        LPCTSTR desc;
        UINT nPage, nShown;
        LPCTSTR text;
    };
    const Case cases[] = {
        {L"Page %u\nPages %u-%u\n", 3, 1, L"Page 3"},
        {L"Page %u\nPages %u-%u\n", 3, 2, L"Pages 3-4"},
        {L"Page %d\nPages %d-%d", 7, 2, L"Pages 7-8"},
        {L"%s %n %u%%", 2, 1, L"%s %n 2%"}, // anything but numbers stands as written
        {L"Page", 1, 2, L"Page"},
        {L"", 1, 1, L""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CVizoPrintPreviewView::FormatPageText(c.desc, c.nPage, c.nShown), c.text) << c.desc;
}

} // namespace print_preview_view_test
