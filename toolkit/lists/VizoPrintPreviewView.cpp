/*
 * Runs a print preview view with the toolkit's own bars in place of the host's buttons. On
 * creation it finds the frame's ribbon and either switches that to preview mode or builds a
 * toolbar inside the host preview bar, then looks up the status bar. Resizing refits the toolbar,
 * command updates keep the page-count button in step with the pages shown, and page changes go to
 * the status text. Destruction undoes the ribbon mode and removes the toolbar.
 */
#include "VizoPrintPreviewView.h"

#include "VizoDockManager.h"
#include "VizoFrameWnd.h"
#include "VizoGlobalData.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoStatusBar.h"
#include "VizoVisualManager.h"
#include "toolkit_resource.h"

#include "AfxWin.h"
#include "PrintInfo.h"

IMPLEMENT_DYNCREATE(CVizoPrintPreviewView, CPreviewView)

namespace {
constexpr UINT kPreviewIdRibbonBar = 59398;  // the frame's ribbon child
constexpr UINT kPreviewIdStatusBar = 59393;  // the frame's status bar child
constexpr UINT kPreviewIdToolBar = 0xE800;
constexpr int kPreviewStatusTextPane = 255;  // the whole bar's text
constexpr DWORD kPreviewViewScrollBit = 0x20;

// The frame whose bars the preview uses: an MDI child's MDI frame.
CFrameWnd* PreviewFrame(CWnd* pView)
{
    CWnd* pFrame = VIZOGetParentFrame(pView);
    // A view in an MDI child uses the bars of the outer MDI frame; without one the child itself is
    // kept.
    if (auto* pChild = DYNAMIC_DOWNCAST(CVizoMDIChildWnd, pFrame); pChild != nullptr && pChild->GetMDIFrameWnd() != nullptr)
        pFrame = pChild->GetMDIFrameWnd();
    return DYNAMIC_DOWNCAST(CFrameWnd, pFrame);
}

CVizoDockManager* PreviewDockManager(CWnd* pFrame)
{
    if (auto* p = DYNAMIC_DOWNCAST(CVizoFrameWnd, pFrame))
        return &p->GetDockManager();
    if (auto* p = DYNAMIC_DOWNCAST(CVizoMDIFrameWnd, pFrame))
        return &p->GetDockManager();
    if (auto* p = DYNAMIC_DOWNCAST(CVizoMDIChildWnd, pFrame))
        return &p->GetDockManager();
    // Other frame classes have no dock manager here, and the caller then skips registration.
    return nullptr;
}

// The bar's stay-or-hide answer in print preview: the toolkit ribbon stays
// and shows its own preview category (FALSE).
BOOL PreviewRibbonVetoes(CVizoRibbonBar* pRibbon)
{
    return pRibbon->DefaultTrueOptionA();
}

// A button's text: the command string's part after the line feed.
CString PreviewButtonText(UINT nID, LPCTSTR lpszDefault)
{
    CString str;
    if (!str.LoadString(nID))
        return lpszDefault;
    const int nBreak = str.Find(L'\n');
    // "Print the document\n&Print" gives "&Print"; a string with no line feed, or nothing after
    // it, gives the default.
    str = nBreak >= 0 ? str.Mid(nBreak + 1) : CString(lpszDefault);
    return str.IsEmpty() ? CString(lpszDefault) : str;
}

BOOL PreviewRibbonTakes(CVizoRibbonBar* pRibbon)
{
    // Asked again on each page-button update, so a ribbon hidden during preview is no longer
    // touched there.
    return pRibbon != nullptr && pRibbon->GetSafeHwnd() != nullptr && pRibbon->IsBarVisible() &&
           !PreviewRibbonVetoes(pRibbon);
}
} // namespace

BEGIN_MESSAGE_MAP(CVizoPrintPreviewView, CPreviewView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdatePreviewNumPage)
END_MESSAGE_MAP()

CVizoPrintPreviewView::CVizoPrintPreviewView() = default;

CVizoPrintPreviewView::~CVizoPrintPreviewView() = default;

BOOL CVizoPrintPreviewView::IsInternalScrollBarThemed()
{
    return (VIZOGetGlobalData().m_dwControlScrollMask & kPreviewViewScrollBit) != 0;
}

int CVizoPrintPreviewView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CPreviewView::OnCreate(lpcs) == -1)
        return -1;

    CFrameWnd* pFrame = PreviewFrame(this);
    if (auto* p = DYNAMIC_DOWNCAST(CVizoMDIFrameWnd, pFrame))
        m_pWndRibbonBar = p->GetRibbonBar();
    else if (auto* p = DYNAMIC_DOWNCAST(CVizoFrameWnd, pFrame))
        m_pWndRibbonBar = p->GetRibbonBar();
    // Falls back to the child window's id when the frame is of another class or its getter
    // returned null.
    if (m_pWndRibbonBar == nullptr && pFrame != nullptr)
        m_pWndRibbonBar = DYNAMIC_DOWNCAST(CVizoRibbonBar, pFrame->GetDlgItem(static_cast<int>(kPreviewIdRibbonBar)));

    if (PreviewRibbonTakes(m_pWndRibbonBar)) {
        m_pWndRibbonBar->SetPrintPreviewMode(TRUE);
        // Remembered so that OnDestroy ends preview mode only if it was started here.
        m_bRibbonPreview = TRUE;
    } else if (m_pToolBar != nullptr && m_pToolBar->GetSafeHwnd() != nullptr) {
        const DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_GRIPPER | CBRS_HIDE_INPLACE;
        // A failure from here on returns 0, not -1, because -1 would make creation of the whole
        // preview window fail.
        if (!m_wndToolBar.Create(m_pToolBar, dwStyle, kPreviewIdToolBar))
            return 0;
        // The hot images are loaded only above 15 bits per pixel; otherwise 0 is passed for them.
        const BOOL bHot = VIZOGetGlobalData().m_nBitsPerPixel > 15;
        if (!m_wndToolBar.LoadToolBar(IDR_VIZO_PRINT_PREVIEW, 0, 0, TRUE, 0, 0, bHot ? IDB_VIZO_PRINT_PREVIEW_HOT : 0))
            return 0;
        m_wndToolBar.SetOwner(this);

        m_iPagesBtnIndex = m_wndToolBar.CommandToIndex(AFX_ID_PREVIEW_NUMPAGE);
        if (CVizoToolbarButton* pButton = m_wndToolBar.GetButton(m_iPagesBtnIndex))
            m_iOnePageImageIndex = pButton->GetImage();
        // The two-page button only supplies its image: one button serves both states, so this one
        // is removed once the image index is saved.
        const int iTwo = m_wndToolBar.CommandToIndex(ID_VIZO_PREVIEW_TWO_PAGES);
        if (CVizoToolbarButton* pButton = m_wndToolBar.GetButton(iTwo)) {
            m_iTwoPageImageIndex = pButton->GetImage();
            m_wndToolBar.RemoveButton(iTwo);
        }
        // Looked up again because removing a button can shift the indexes after it.
        m_iPagesBtnIndex = m_wndToolBar.CommandToIndex(AFX_ID_PREVIEW_NUMPAGE);
        if (CVizoToolbarButton* pPrint = m_wndToolBar.GetButton(m_wndToolBar.CommandToIndex(AFX_ID_PREVIEW_PRINT))) {
            pPrint->m_bText = TRUE;
            pPrint->m_strText = PreviewButtonText(AFX_ID_PREVIEW_PRINT, L"&Print");
        }
        if (CVizoToolbarButton* pClose = m_wndToolBar.GetButton(m_wndToolBar.CommandToIndex(AFX_ID_PREVIEW_CLOSE))) {
            pClose->m_bText = TRUE;
            pClose->m_bImage = FALSE;
            pClose->m_strText = PreviewButtonText(AFX_ID_PREVIEW_CLOSE, L"&Close");
        }
        m_wndToolBar.AdjustBarLayout();
        if (CVizoDockManager* pManager = PreviewDockManager(pFrame)) {
            const BOOL bChild = DYNAMIC_DOWNCAST(CVizoMDIChildWnd, VIZOGetParentFrame(this)) != nullptr;
            // A visible ribbon that declined preview mode stays on screen, so the toolbar is
            // registered relative to it; inside an MDI child, or with no such ribbon, it is simply
            // added.
            if (!bChild && m_pWndRibbonBar != nullptr && m_pWndRibbonBar->GetSafeHwnd() != nullptr &&
                m_pWndRibbonBar->IsBarVisible() && PreviewRibbonVetoes(m_pWndRibbonBar))
                pManager->InsertControlBar(&m_wndToolBar, m_pWndRibbonBar);
            else
                pManager->AddControlBar(&m_wndToolBar);
        }
        PositionToolBar();
    }

    if (pFrame != nullptr)
        m_pWndStatusBar = DYNAMIC_DOWNCAST(CVizoStatusBar, pFrame->GetDlgItem(static_cast<int>(kPreviewIdStatusBar)));
    SetStatusText(CString());
    return 0;
}

void CVizoPrintPreviewView::OnDestroy()
{
    // The ribbon can be gone before the view when the frame is closing, hence the window check.
    if (m_bRibbonPreview && m_pWndRibbonBar != nullptr && ::IsWindow(m_pWndRibbonBar->GetSafeHwnd()) &&
        m_pWndRibbonBar->IsBarVisible())
        m_pWndRibbonBar->SetPrintPreviewMode(FALSE);
    m_bRibbonPreview = FALSE;
    SetStatusText(CString());
    // The toolbar goes while its dock manager can still be reached through the parent frame, and
    // before the base class cleans up.
    if (m_wndToolBar.GetSafeHwnd() != nullptr)
        m_wndToolBar.DestroyWindow();
    CPreviewView::OnDestroy();
}

void CVizoPrintPreviewView::OnSize(UINT nType, int cx, int cy)
{
    CPreviewView::OnSize(nType, cx, cy);
    // Sizes that arrive before the toolbar has a window are harmless: PositionToolBar returns at
    // once.
    PositionToolBar();
}

void CVizoPrintPreviewView::PositionToolBar()
{
    if (m_wndToolBar.GetSafeHwnd() == nullptr || m_pToolBar == nullptr || m_pToolBar->GetSafeHwnd() == nullptr)
        return;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr)
        return;
    CRect rectFrame;
    pFrame->GetClientRect(rectFrame);
    const CSize size(rectFrame.Width(), m_wndToolBar.CalcFixedSize(TRUE, TRUE).cy);
    CRect rectBar;
    m_pToolBar->GetWindowRect(rectBar);
    // SetWindowPos places a child in its parent's client coordinates, while GetWindowRect reports
    // screen ones.
    pFrame->ScreenToClient(rectBar);
    m_pToolBar->SetWindowPos(nullptr, rectBar.left, rectBar.top, size.cx, size.cy,
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The host's own buttons give way to the toolkit's bar.
    for (HWND hChild = ::GetWindow(m_pToolBar->GetSafeHwnd(), GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        if (hChild != m_wndToolBar.GetSafeHwnd() && ::IsWindowVisible(hChild))
            ::ShowWindow(hChild, SW_HIDE);
    m_wndToolBar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // The host bar has to report the toolkit bar's height, or the frame layout would reserve the
    // wrong space.
    if (auto* pHost = DYNAMIC_DOWNCAST(CPreviewBar, m_pToolBar))
        pHost->m_nBarHeight = size.cy;
    if (size != m_sizeLastToolbar) {
        // Stored before RecalcLayout, which can resize the view and come back here through OnSize;
        // the equal size then ends the recursion.
        m_sizeLastToolbar = size;
        pFrame->RecalcLayout();
        pFrame->UpdateWindow();
    }
}

BOOL CVizoPrintPreviewView::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    pDC->FillSolidRect(rect, CVizoVisualManager::GetActive()->GetPrintPreviewBackColor(this));
    // TRUE tells Windows the background is done, so it does not erase again.
    return TRUE;
}

void CVizoPrintPreviewView::OnUpdatePreviewNumPage(CCmdUI* pCmdUI)
{
    CPreviewView::OnUpdateNumPageChange(pCmdUI);
    const BOOL bOnePage = GetPagesShown() == 1;
    if (m_bRibbonPreview && PreviewRibbonTakes(m_pWndRibbonBar)) {
        if (m_pNumPageButton == nullptr)
            m_pNumPageButton =
                DYNAMIC_DOWNCAST(CVizoRibbonButton, m_pWndRibbonBar->FindByID(AFX_ID_PREVIEW_NUMPAGE, FALSE));
        if (m_pNumPageButton != nullptr) {
            // The button shows what a click leads to: with one page displayed it takes image 5 and
            // key "2", otherwise image 4 and key "1". Comparing the image first avoids a redraw on
            // each update.
            const int nImage = 4 + (bOnePage ? 1 : 0);
            if (m_pNumPageButton->GetImageIndex(TRUE) != nImage) {
                m_pNumPageButton->SetImageIndex(nImage, TRUE);
                m_pNumPageButton->SetKeys(bOnePage ? L"2" : L"1");
                m_pNumPageButton->Redraw();
            }
        }
        return;
    }
    CVizoToolbarButton* pButton = m_wndToolBar.GetSafeHwnd() != nullptr ? m_wndToolBar.GetButton(m_iPagesBtnIndex) : nullptr;
    if (pButton == nullptr)
        return;
    // Same rule as on the ribbon: the two-page image while one page shows, and the reverse.
    const int nImage = bOnePage ? m_iTwoPageImageIndex : m_iOnePageImageIndex;
    if (pButton->GetImage() != nImage) {
        pButton->SetImage(nImage);
        m_wndToolBar.InvalidateButton(m_iPagesBtnIndex);
    }
}

void CVizoPrintPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed)
{
    if (m_pPreviewInfo == nullptr)
        return;
    const CString strText = FormatPageText(m_pPreviewInfo->m_strPageDesc, nPage, nPagesDisplayed);
    m_bPageNumDisplayed = TRUE;
    if (m_pWndStatusBar != nullptr && ::IsWindow(m_pWndStatusBar->GetSafeHwnd())) {
        SetStatusText(strText);
        return;
    }
    // Sent, not posted, since the text is a local string that must outlive the frame's handling of
    // it.
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(strText.GetString()));
}

void CVizoPrintPreviewView::SetStatusText(const CString& strText)
{
    // The toolkit status bar shows one text across (pane 255).
    (void)kPreviewStatusTextPane;
    // Without a live status bar this does nothing, so creation and destruction can clear the text
    // unconditionally.
    if (m_pWndStatusBar == nullptr || !::IsWindow(m_pWndStatusBar->GetSafeHwnd()))
        return;
    m_pWndStatusBar->SetWindowText(strText);
    m_pWndStatusBar->Invalidate();
    // Paints at once instead of waiting for the message queue to go idle.
    m_pWndStatusBar->UpdateWindow();
}
