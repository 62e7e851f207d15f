// The multiple-document sample: an MDI frame with two documents open, each
// in a child frame with the scroll view, the same commands and dialogs as
// the single-document sample, and the Window menu.
// By hand: `lumbr_mdi_sample [--display :N]`. Report lines: SampleCommon.h.
#include "SampleCommon.h"

#include "LumbrResources_samples.h"

namespace {

class CMainFrame : public CReportingFrame<CMDIFrameWnd> {
    DECLARE_DYNCREATE(CMainFrame)
};
IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

class CMdiApp : public CWinApp {
public:
    CMdiApp() : CWinApp(L"MDI Sample") {}
    BOOL InitInstance() override
    {
        AddDocTemplate(new CMultiDocTemplate(IDR_SAMPLETYPE, RUNTIME_CLASS(CSampleDoc), RUNTIME_CLASS(CMDIChildWnd),
                                             RUNTIME_CLASS(CSampleView)));
        auto* pFrame = new CMainFrame;
        if (!pFrame->LoadFrame(IDR_MAINFRAME)) {
            delete pFrame;
            return FALSE;
        }
        m_pMainWnd = pFrame;
        pFrame->SetWindowPos(nullptr, 40, 40, 760, 540, SWP_NOZORDER);
        pFrame->ShowWindow(SW_SHOW);
        OnFileNew();
        OnFileNew();
        pFrame->UpdateWindow();
        CView* pView = nullptr;
        if (CFrameWnd* pChild = pFrame->GetActiveFrame())
            pView = pChild->GetActiveView();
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

BEGIN_MESSAGE_MAP(CMdiApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
END_MESSAGE_MAP()

CMdiApp theApp;

} // namespace

int main(int argc, char** argv)
{
    return SampleMain(argc, argv, &LumbrResources_samples);
}
