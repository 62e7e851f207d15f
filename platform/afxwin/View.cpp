/*
 * Connects a document to a child window and prints it. On creation the view takes its document
 * from the create context and joins it, and the destructor leaves it again. Screen painting and
 * printing share one path: OnPrepareDC sets up the device context and OnDraw draws, with OnPrint
 * between them for a page. OnFilePrint drives a job: OnPreparePrinting settles printer and range,
 * OnBeginPrinting and OnEndPrinting bracket the pages, and a status dialog is polled between pages
 * for a cancel. CPrintInfo carries the page state through these calls.
 */
#include "View.h"

#include "DC.h"
#include "DialogIndirect.h"
#include "DocTemplate.h"
#include "Document.h"
#include "FrameWnd.h"
#include "PrintDialog.h"
#include "PrintInfo.h"
#include "ResourceTemplates.h"
#include "ShellApi.h"
#include "SplitterWnd.h"
#include "Static.h"
#include "WinApp.h"

#include <filesystem>
#include <string>

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView()
{
    // Without this the document would keep a pointer to a deleted view.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class name chosen by a derived view is kept. The default class has to be registered before
    // its name is used, or window creation would fail.
    if (!cs.lpszClass) {
        AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG);
        cs.lpszClass = AFX_WNDFRAMEORVIEW;
    }
    cs.style |= WS_CLIPSIBLINGS;
    // Views draw a sunken edge where they are asked for a border.
    if (cs.style & WS_BORDER) {
        // The flat border is swapped for the sunken edge, not added to it, so that the view does
        // not show two frames.
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
        cs.style &= ~static_cast<LONG>(WS_BORDER);
    }
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    // The base goes first: if it refuses, creation fails and the document never hears of this
    // view.
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The cast is unchecked, so whoever creates a view must pass either a CCreateContext or null
    // as the creation parameter.
    auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    // The frame must let go of the view while its window still exists; otherwise it would go on
    // using a view that is about to be deleted.
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame && pFrame->GetActiveView() == this)
        pFrame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

void CView::PostNcDestroy()
{
    // The view deletes itself with its window, so it must be made with new and no member may be
    // touched after this call.
    delete this;
}

void CView::OnPaint()
{
    // The paint DC also validates the update region. It must be made even when OnDraw has nothing
    // to draw, or WM_PAINT would come again and again.
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    const int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // When the base says not to activate, the frame's active view stays as it was.
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SetActiveView(this);
    return nResult;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate()
{
    // No sender and no hint mean that everything may have changed.
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView*, CView*)
{
    // Focus that already lies in a control inside the view stays there; taking it would pull the
    // user out of the field being edited.
    if (bActivate && ::GetFocus() != m_hWnd && !::IsChild(m_hWnd, ::GetFocus()))
        SetFocus();
}

CSplitterWnd* CView::GetParentSplitter(const CWnd* pWnd, BOOL bAnyState)
{
    return CSplitterWnd::GetParentSplitter(pWnd, bAnyState);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view itself, its splitter's pane commands, then its document.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // A call with pHandlerInfo only asks who would handle the command, so the pane commands, which
    // would run at once, are left out.
    if (!pHandlerInfo && AfxSplitterPaneCmdMsg(this, nID, nCode, pExtra))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// With the maximum left at 0xFFFF, page 1 gets TRUE and page 2 gets FALSE, which makes OnFilePrint
// stop before it starts page 2. A view that sets a real maximum gets TRUE for each page.
void CView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    (void)pDC;
    // A view that does not know its page count prints one page.
    if (pInfo)
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    // The page number is ignored here, so a view with several pages has to override this or shift
    // the origin in OnPrepareDC.
    OnDraw(pDC);
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

// For a document /docs/report.txt this gives /docs/report.pdf, or /docs/report (2).pdf when the
// first is taken. A view without a document gets "Printout" in the documents folder.
CString CView::GetDefaultPrintOutput() const
{
    namespace fs = std::filesystem;
    fs::path folder;
    std::wstring stem;
    if (m_pDocument && !m_pDocument->GetPathName().IsEmpty()) {
        const fs::path doc(m_pDocument->GetPathName().GetString());
        folder = doc.parent_path();
        stem = doc.stem().wstring();
    }
    // Also reached when the document's path is a bare file name: the stem is then kept and only
    // the folder is replaced.
    if (folder.empty()) {
        WCHAR szDocs[MAX_PATH] = {};
        if (::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, szDocs) == S_OK)
            folder = szDocs;
        else
            folder = fs::current_path();
    }
    if (stem.empty() && m_pDocument)
        stem = fs::path(m_pDocument->GetTitle().GetString()).stem().wstring();
    // A title may hold characters a file name cannot.
    for (wchar_t& c : stem) {
        if (c == L'/' || c == L'\\' || c < 0x20)
            c = L'_';
    }
    if (stem.empty() || stem == L"." || stem == L"..")
        stem = L"Printout";
    std::error_code ec;
    fs::path candidate = folder / (stem + L".pdf");
    // The error code form of exists answers false instead of throwing, so a folder that cannot be
    // read ends the search.
    for (int n = 2; fs::exists(candidate, ec) && n < 10000; ++n)
        candidate = folder / (stem + L" (" + std::to_wstring(n) + L").pdf");
    return CString(candidate.wstring().c_str());
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CWinApp* pApp = AfxGetApp();
    if (!pInfo || !pApp)
        return FALSE;
    CPrintDialog* pPD = pInfo->m_pPD;
    // A name the caller has already put in is kept.
    if (pPD->m_strDefaultOutput.IsEmpty())
        pPD->m_strDefaultOutput = GetDefaultPrintOutput();
    // The dialog's range starts as the whole document.
    pPD->m_pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
    // Both ends are 16 bits wide in the dialog structure; an unknown last page goes in as 0xFFFF.
    pPD->m_pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        // No dialog: the application's printer settings as they are.
        if (!pPD->m_pd.hDC) {
            // The dialog still appears here as a last resort, when there are no default printer
            // settings to take. Settings without a DC then get one made from them.
            if (!pApp->GetPrinterDeviceDefaults(&pPD->m_pd) && AfxDoPrintDialog(pPD) != IDOK)
                return FALSE;
            if (!pPD->m_pd.hDC && !pPD->CreatePrinterDC())
                return FALSE;
        }
    } else if (AfxDoPrintDialog(pPD) != IDOK) {
        return FALSE;
    }
    // From here on the caller may count on a printer DC.
    if (!pPD->m_pd.hDC)
        return FALSE;
    pInfo->m_nNumPreviewPages = pApp->m_nNumPreviewPages;
    return TRUE;
}

namespace {

// The modeless "Printing" window with its Cancel button; the loop looks at
// m_bAbort between pages.
class CPrintingDialog : public CDialog {
public:
    BOOL m_bAbort = FALSE;

    BOOL Create(CWnd* pParent, LPCTSTR lpszDocName)
    {
        RES_DIALOG_TEMPLATE t = AfxMakeDialogTemplate(L"Printing", 180, 66);
        t.dwStyle &= ~WS_SYSMENU; // Cancel is the only way out
        // SS_NOPREFIX shows an ampersand in the document's name as it is, and SS_ENDELLIPSIS
        // shortens a name too long for the line.
        AfxAddDialogItem(t, 0x82, lpszDocName, SS_CENTER | SS_NOPREFIX | SS_ENDELLIPSIS, 7, 7, 166, 8, kIdDocument);
        AfxAddDialogItem(t, 0x82, L"", SS_CENTER | SS_NOPREFIX, 7, 20, 166, 8, kIdPage);
        AfxAddDialogItem(t, 0x80, L"Cancel", BS_DEFPUSHBUTTON | WS_TABSTOP, 65, 42, 50, 14, IDCANCEL);
        if (!CreateIndirect(t, pParent))
            return FALSE;
        CenterWindow();
        // Shown without being activated.
        ShowWindow(SW_SHOWNA);
        return TRUE;
    }
    void SetPage(UINT nPage)
    {
        CString text;
        if (!text.LoadString(AFX_IDS_PRINTPAGENUM))
            text = L"Printing page %u";
        CString line;
        // The loaded string serves as the format, so it must hold exactly one unsigned number
        // field.
        line.Format(text, nPage);
        SetDlgItemText(kIdPage, line);
    }
    // The base is not called: it would end the dialog, while this window has to stay until
    // OnFilePrint destroys it.
    void OnCancel() override { m_bAbort = TRUE; }
    // The object lives on OnFilePrint's stack and must not be deleted with its window.
    void PostNcDestroy() override {}

    static constexpr int kIdDocument = 0x4100;
    static constexpr int kIdPage = 0x4101;
};

// Runs the messages waiting (the Cancel button among them); FALSE when the
// job must stop.
BOOL PumpPrintMessages(CPrintingDialog& dlg)
{
    MSG msg;
    // Peeking returns as soon as the queue is empty, so printing goes on when the user does
    // nothing.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The quit message is already off the queue, so it is posted again for the main loop to
        // find.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return FALSE;
        }
        // The dialog sees each message first, which gives it its keyboard handling. Without a
        // window, messages are dispatched as usual.
        if (!dlg.m_hWnd || !dlg.PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return !dlg.m_bAbort;
}

} // namespace

void CView::OnFilePrint()
{
    namespace fs = std::filesystem;
    CPrintInfo printInfo;
    const MSG* pMsg = GetCurrentMessage();
    // One handler serves both print commands, so the message being handled tells them apart. A
    // call from elsewhere prints with the dialog.
    if (pMsg && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT)
        printInfo.m_bDirect = TRUE;
    if (!OnPreparePrinting(&printInfo))
        return;
    CPrintDialog* pPD = printInfo.m_pPD;
    // An override of OnPreparePrinting may answer TRUE without having made a DC.
    if (!pPD->m_pd.hDC && !pPD->CreatePrinterDC()) {
        AfxMessageBox(L"The printer could not be opened.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The output file: the one the printer settings name, else the default.
    CString strOutput = pPD->GetPortName();
    if (strOutput.IsEmpty() || strOutput == PLATFORM_PDF_PRINTER_PORT)
        strOutput = pPD->m_strDefaultOutput.IsEmpty() ? GetDefaultPrintOutput() : pPD->m_strDefaultOutput;
    // Pages go to a scratch file beside it that replaces the file only when
    // the job ends well: a failed or cancelled job leaves the old file.
    const fs::path target(strOutput.GetString());
    fs::path scratch = target;
    scratch += L".printing";

    CString strTitle = m_pDocument ? m_pDocument->GetTitle() : CString();
    if (strTitle.IsEmpty())
        strTitle = L"Document";
    // docInfo only points at this string and at strTitle, so both must outlive the job.
    const std::wstring scratchName = scratch.wstring();
    DOCINFOW docInfo{};
    docInfo.cbSize = sizeof docInfo;
    docInfo.lpszDocName = strTitle;
    docInfo.lpszOutput = scratchName.c_str();

    CDC dcPrint;
    dcPrint.Attach(pPD->m_pd.hDC);
    dcPrint.m_bPrinting = TRUE;
    // Paired with OnEndPrinting below, which runs even when the job fails or is cancelled, so
    // resources made here can be freed there.
    OnBeginPrinting(&dcPrint, &printInfo);

    // The status window is modal in effect: the frame takes no input meanwhile.
    CPrintingDialog dlgStatus;
    const HWND hWndTop = ::GetAncestor(m_hWnd, GA_ROOT);
    // Remembered so that a window that was disabled before the job is not enabled after it.
    const BOOL bTopEnabled = hWndTop && ::IsWindowEnabled(hWndTop);
    dlgStatus.Create(CWnd::FromHandle(hWndTop), strTitle);
    if (bTopEnabled)
        ::EnableWindow(hWndTop, FALSE);

    BOOL bError = FALSE;
    if (::PlatformStartPrinterDoc(dcPrint.m_hDC, &docInfo) == SP_ERROR) {
        bError = TRUE;
    } else {
        printInfo.m_nJobNumber = 1;
        UINT nStart = printInfo.GetMinPage();
        UINT nEnd = printInfo.GetMaxPage();
        if (pPD->PrintRange()) {
            // The chosen range is cut to the document's: pages 3 to 99 of a document with pages 1
            // to 10 print as 3 to 10.
            nStart = std::max(nStart, static_cast<UINT>(pPD->m_pd.nFromPage));
            nEnd = std::min(nEnd, static_cast<UINT>(pPD->m_pd.nToPage));
        }
        const int nCopies = pPD->GetCopies();
        const BOOL bCollate = pPD->PrintCollate() || nCopies == 1;
        // Collated: every page of one copy, then the next copy; else each
        // page as many times as there are copies.
        const int nOuter = bCollate ? nCopies : 1;
        // Two copies of pages 1 to 3 come out as 1 2 3 1 2 3 when collated (outer 2, inner 1),
        // else as 1 1 2 2 3 3 (outer 1, inner 2).
        const int nInner = bCollate ? 1 : nCopies;
        for (int nCopy = 0; nCopy < nOuter && !bError && !dlgStatus.m_bAbort; ++nCopy) {
            for (printInfo.m_nCurPage = nStart; printInfo.m_nCurPage <= nEnd; ++printInfo.m_nCurPage) {
                BOOL bPageDone = TRUE;
                for (int nRepeat = 0; nRepeat < nInner; ++nRepeat) {
                    if (!PumpPrintMessages(dlgStatus))
                        break;
                    dlgStatus.SetPage(printInfo.m_nCurPage);
                    // Each page starts from the same DC state. Without the restore on every way
                    // out, mapping changes made in OnPrepareDC would add up from page to page.
                    const int nSaved = dcPrint.SaveDC();
                    printInfo.m_bContinuePrinting = TRUE;
                    OnPrepareDC(&dcPrint, &printInfo);
                    // Tested before StartPage, so the end of the document does not leave an empty
                    // page behind. It ends this copy only and is no error.
                    if (!printInfo.m_bContinuePrinting) {
                        dcPrint.RestoreDC(nSaved);
                        bPageDone = FALSE;
                        break;
                    }
                    if (::StartPage(dcPrint.m_hDC) <= 0) {
                        bError = TRUE;
                        dcPrint.RestoreDC(nSaved);
                        break;
                    }
                    // Set afresh for each page, since OnPrint may change it. The conversion relies
                    // on the mapping mode that OnPrepareDC has just chosen.
                    printInfo.m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
                    dcPrint.DPtoLP(&printInfo.m_rectDraw);
                    OnPrint(&dcPrint, &printInfo);
                    dcPrint.RestoreDC(nSaved);
                    if (::EndPage(dcPrint.m_hDC) <= 0) {
                        bError = TRUE;
                        break;
                    }
                }
                if (!bPageDone || bError || dlgStatus.m_bAbort)
                    break;
                if (printInfo.m_nCurPage == 0xFFFF) // the range's end: do not wrap
                    break;
            }
        }
        // A last look at the Cancel button before the file is kept.
        if (!bError)
            PumpPrintMessages(dlgStatus);
        if (bError || dlgStatus.m_bAbort)
            ::AbortDoc(dcPrint.m_hDC);
        else if (::EndDoc(dcPrint.m_hDC) <= 0)
            bError = TRUE;
    }
    // The frame is enabled before the status window goes; otherwise Windows could activate another
    // program's window instead.
    if (bTopEnabled)
        ::EnableWindow(hWndTop, TRUE);
    if (dlgStatus.m_hWnd)
        dlgStatus.DestroyWindow();
    OnEndPrinting(&dcPrint, &printInfo);
    dcPrint.Detach(); // the job's DC goes with printInfo

    std::error_code ec;
    if (!bError && !dlgStatus.m_bAbort) {
        // The scratch file is in the target's own folder, so this is a rename within one file
        // system, and it replaces an older file of that name.
        fs::rename(scratch, target, ec);
        if (ec)
            bError = TRUE;
    }
    if (bError || dlgStatus.m_bAbort)
        fs::remove(scratch, ec);
    // A cancelled job ends without a message; only a failed one is reported.
    if (bError) {
        CString text;
        text.Format(L"The document could not be printed to %s.", strOutput.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
}
