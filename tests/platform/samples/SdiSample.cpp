// The single-document sample: a frame with a menu bar and no toolbar, a
// scroll view larger than the window, Ctrl+B for bold, the options dialog,
// a modeless dialog, a property sheet, the file and print dialogs, and the
// "Save changes to Untitled?" box when the window closes with changes.
// By hand: `lumbr_sdi_sample [--display :N]`. Report lines: SampleCommon.h.
#include "SampleCommon.h"

#include "LumbrResources_samples.h"

namespace {

class CMainFrame : public CReportingFrame<CFrameWnd> {
    DECLARE_DYNCREATE(CMainFrame)
};
IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

class CSdiApp : public CWinApp {
public:
    CSdiApp() : CWinApp(L"Sample") {}
    BOOL InitInstance() override
    {
        AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CSampleDoc), RUNTIME_CLASS(CMainFrame),
                                              RUNTIME_CLASS(CSampleView)));
        CCommandLineInfo cmdInfo;
        ParseCommandLine(cmdInfo);
        if (!ProcessShellCommand(cmdInfo))
            return FALSE;
        m_pMainWnd->SetWindowPos(nullptr, 40, 40, 640, 480, SWP_NOZORDER);
        m_pMainWnd->ShowWindow(SW_SHOW);
        m_pMainWnd->UpdateWindow();
        CFrameWnd* pFrame = static_cast<CFrameWnd*>(m_pMainWnd);
        CView* pView = pFrame->GetActiveView();
        SampleReport("ready frame=%s view=%s", SampleRect(pFrame->m_hWnd).c_str(),
                     SampleRect(AfxGetSafeHwnd(pView)).c_str());
        return TRUE;
    }
    afx_msg void OnAppAbout()
    {
        CAboutDlg dlg;
        dlg.DoModal();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSdiApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
END_MESSAGE_MAP()

CSdiApp theApp;

} // namespace

int main(int argc, char** argv)
{
    return SampleMain(argc, argv, &LumbrResources_samples);
}
