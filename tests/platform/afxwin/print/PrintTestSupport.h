// A single-document program whose view prints three pages (a bar at a
// place of its own on each, numbered by bars), in a frame with a tool bar
// and a status bar, for the printing and preview tests.
#pragma once

#include "AfxWinTestFixture.h"
#include "AfxWinTestIds.h"
#include "PreviewView.h"
#include "PrintDialog.h"
#include "PrintInfo.h"

#include <cwctype>
#include <fstream>
#include <functional>
#include <sstream>

class CPagesDoc : public CDocument {
    DECLARE_DYNCREATE(CPagesDoc)
};

// What the view saw while printing.
struct PRINT_LOG {
    int nBegin = 0;
    int nEnd = 0;
    std::vector<UINT> pages;     // OnPrint's m_nCurPage, in order
    std::vector<BOOL> previews;  // OnPrint's m_bPreview
    BOOL bPrinting = FALSE;      // IsPrinting in OnPrint
    BOOL bSameAttrib = FALSE;    // m_hAttribDC == m_hDC
    CRect rectDraw;
    int nLogPixels = 0;          // GetDeviceCaps(LOGPIXELSX) through the attribute DC
    HDC hdcBegin = nullptr;
};

// A print dialog that runs a script once it shows.
class CScriptedPrintDialog : public CPrintDialog {
public:
    explicit CScriptedPrintDialog(std::function<void(CScriptedPrintDialog&)> script)
        : CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION), m_script(std::move(script))
    {
    }
    BOOL OnInitDialog() override
    {
        CPrintDialog::OnInitDialog();
        ShowWindow(SW_SHOW);
        if (m_script)
            m_script(*this);
        return TRUE;
    }
    std::function<void(CScriptedPrintDialog&)> m_script;
};

class CPagesView : public CView {
    DECLARE_DYNCREATE(CPagesView)
public:
    static PRINT_LOG& Log()
    {
        static PRINT_LOG log;
        return log;
    }
    // Set to run the print dialog with a script.
    static std::function<void(CScriptedPrintDialog&)>& DialogScript()
    {
        static std::function<void(CScriptedPrintDialog&)> script;
        return script;
    }
    static std::function<void(UINT nPage)>& OnPage()
    {
        static std::function<void(UINT)> hook;
        return hook;
    }
    static UINT& PageCount()
    {
        static UINT n = 3;
        return n;
    }

    void OnDraw(CDC* pDC) override
    {
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(&rc, RGB(255, 255, 255));
    }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->SetMaxPage(PageCount());
        if (DialogScript()) {
            delete pInfo->m_pPD;
            pInfo->m_pPD = new CScriptedPrintDialog(DialogScript());
            pInfo->SetMaxPage(PageCount());
        }
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC* pDC, CPrintInfo*) override
    {
        ++Log().nBegin;
        Log().hdcBegin = pDC->m_hDC;
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++Log().nEnd; }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        PRINT_LOG& log = Log();
        log.pages.push_back(pInfo->m_nCurPage);
        log.previews.push_back(pInfo->m_bPreview);
        log.bPrinting = pDC->IsPrinting();
        log.bSameAttrib = pDC->m_hAttribDC == pDC->m_hDC;
        log.rectDraw = pInfo->m_rectDraw;
        log.nLogPixels = pDC->GetDeviceCaps(LOGPIXELSX);
        // A wide bar per page number, down the page: each page looks different.
        const CRect& rc = pInfo->m_rectDraw;
        const int cy = rc.Height() / 8;
        for (UINT i = 0; i < pInfo->m_nCurPage; ++i)
            pDC->FillSolidRect(rc.left + rc.Width() / 8, rc.top + cy * static_cast<int>(2 * i + 1), rc.Width() * 3 / 4, cy,
                               RGB(0, 0, 0));
        if (OnPage())
            OnPage()(pInfo->m_nCurPage);
    }
    DECLARE_MESSAGE_MAP()
};

// A plain bar of a fixed height.
class CTestBar : public CControlBar {
public:
    CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(32767, 20); }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

class CPagesApp : public CWinApp {
public:
    CPagesApp() : CWinApp(L"Pages") {}
    BOOL InitInstance() override
    {
        AddDocTemplate(new CSingleDocTemplate(IDR_SAMPLE, RUNTIME_CLASS(CPagesDoc), RUNTIME_CLASS(CFrameWnd),
                                              RUNTIME_CLASS(CPagesView)));
        OnFileNew();
        return m_pMainWnd != nullptr;
    }
    DECLARE_MESSAGE_MAP()
};

class PrintTest : public AfxWinTest {
protected:
    void SetUp() override
    {
        AfxWinTest::SetUp();
        CPagesView::Log() = PRINT_LOG{};
        CPagesView::DialogScript() = nullptr;
        CPagesView::OnPage() = nullptr;
        CPagesView::PageCount() = 3;
        m_oldBox = PlatformSetMessageBoxHandler([this](HWND, LPCWSTR text, LPCWSTR, UINT) {
            m_boxes.emplace_back(text);
            return IDOK;
        });
        m_app = std::make_unique<CPagesApp>();
        ASSERT_TRUE(m_app->InitApplication());
        ASSERT_TRUE(m_app->InitInstance());
        m_pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_app->m_pMainWnd);
        ASSERT_NE(m_pFrame, nullptr);
        m_pDoc = DYNAMIC_DOWNCAST(CPagesDoc, m_pFrame->GetActiveDocument());
        ASSERT_NE(m_pDoc, nullptr);
        m_pView = DYNAMIC_DOWNCAST(CPagesView, m_pFrame->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        // The document lives in the test folder: printouts go beside it.
        m_pDoc->SetPathName((Dir() + L"/report.txt").c_str(), FALSE);
        m_pFrame->SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOMOVE);
        m_pFrame->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        if (m_app) {
            if (m_pFrame && ::IsWindow(m_pFrame->m_hWnd)) {
                m_pDoc->SetModifiedFlag(FALSE);
                m_pFrame->SendMessage(WM_CLOSE);
            }
            DrainQueue();
            AfxReleasePrinterSettings(m_app.get());
            m_app->m_pMainWnd = nullptr;
            m_app.reset();
        }
        CPagesView::DialogScript() = nullptr;
        CPagesView::OnPage() = nullptr;
        PlatformSetMessageBoxHandler(m_oldBox);
        AfxWinTest::TearDown();
    }
    std::wstring Dir() const { return std::filesystem::path(m_dir).wstring(); }
    static std::string ReadFile(const std::wstring& path)
    {
        std::ifstream in(std::filesystem::path(path), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Page objects of a PDF file ("/Type /Page", not the "/Type /Pages" tree).
    static int CountPdfPages(const std::wstring& path)
    {
        const std::string pdf = ReadFile(path);
        if (pdf.rfind("%PDF-", 0) != 0)
            return -1;
        int n = 0;
        for (size_t pos = 0; (pos = pdf.find("/Type /Page", pos)) != std::string::npos; pos += 11) {
            if (pos + 11 >= pdf.size() || pdf[pos + 11] != 's')
                ++n;
        }
        return n;
    }
    void Command(UINT nID) { m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0); }
    static void Key(UINT vk) { PlatformTestTypeKey(vk); }
    // Input goes to the focus of the moment it is taken from the queue.
    static void Type(const std::wstring& text)
    {
        for (wchar_t ch : text) {
            const UINT vk = std::iswalnum(static_cast<wint_t>(ch)) ? static_cast<UINT>(std::towupper(ch)) : VK_OEM_2;
            PlatformTestKey(vk, true, ch);
            PlatformTestKey(vk, false);
        }
    }
    static void ClickControl(HWND hDlg, int nID)
    {
        HWND h = ::GetDlgItem(hDlg, nID);
        RECT rc;
        ::GetClientRect(h, &rc);
        POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ::ClientToScreen(h, &pt);
        PlatformTestClick(pt.x, pt.y);
    }
    // Replaces an edit's text by typing, as a user would (the keys are
    // taken at once, so that later input finds its own focus).
    static void Retype(HWND hDlg, int nID, const std::wstring& text)
    {
        ::SetFocus(::GetDlgItem(hDlg, nID));
        ::SendDlgItemMessageW(hDlg, nID, EM_SETSEL, 0, -1);
        Type(text);
        PlatformPumpMessages();
    }

    std::unique_ptr<CPagesApp> m_app;
    CFrameWnd* m_pFrame = nullptr;
    CPagesDoc* m_pDoc = nullptr;
    CPagesView* m_pView = nullptr;
    MessageBoxHandler m_oldBox;
    std::vector<std::wstring> m_boxes;
};
