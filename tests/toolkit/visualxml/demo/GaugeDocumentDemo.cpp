// Gauge descriptions on a real display: `gauge_document_demo [--display :N]
// file.xml...`. Each document is loaded into its own window, side by side.
// In the first window, S saves that container to /tmp/gauge_document_demo.xml
// and opens the saved file in one more window; every gauge stays
// interactive; V switches the look of every window. Prints "ready" once
// shown, "saved" after S and "look <name>" after V.
#include "VizoToolkitStartUp.h"
#include "VizoVisualCollector.h"
#include "VizoVisualConstructor.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"
#include "VizoVisualInfo.h"
#include "VizoVisualInfoLoader.h"
#include "VizoVisualInfoWriter.h"
#include "VizoVisualManager.h"
#include "WindowSystem.h"
#include "../../../support/DemoLooks.h"
#include "../../../support/X11Demo.h"

#include "AfxWin.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const wchar_t kSavedPath[] = L"/tmp/gauge_document_demo.xml";

class CDocumentFrame : public CFrameWnd {
public:
    CVizoVisualContainerCtrl m_host;
    BOOL m_bFirst = FALSE;

    BOOL Open(const CString& strPath, int nIndex)
    {
        if (!Create(nullptr, L"Gauges: " + strPath, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                    CRect(nIndex * 490, 0, nIndex * 490 + 480, 340)))
            return FALSE;
        Frames().push_back(this);
        CRect rc;
        GetClientRect(rc);
        if (!m_host.Create(rc, this, 1))
            return FALSE;
        CVizoVisualInfo info;
        if (!CVizoVisualInfoLoader(info).LoadFromFile(strPath)) {
            std::printf("cannot load %ls\n", static_cast<LPCTSTR>(strPath));
            return TRUE;
        }
        CVizoVisualConstructor(info).Construct(*m_host.GetVisualContainer());
        m_host.RedrawWindow();
        return TRUE;
    }

    // Every document window, so that a look switch reaches them all.
    static std::vector<CDocumentFrame*>& Frames()
    {
        static std::vector<CDocumentFrame*> frames;
        return frames;
    }

protected:
    void PostNcDestroy() override
    {
        std::erase(Frames(), this);
        CFrameWnd::PostNcDestroy();
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == 'V') {
            std::printf("look %s\n", SwitchDemoLook(this));
            std::fflush(stdout);
            for (CDocumentFrame* p : Frames())
                if (p != this && p->GetSafeHwnd() != nullptr) {
                    p->SendMessageToDescendants(VIZOMSG_DOVO_CHANGEVISUALMANAGER, 0, 0, TRUE, FALSE);
                    p->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
                }
            return TRUE;
        }
        if (m_bFirst && pMsg->message == WM_KEYDOWN && pMsg->wParam == 'S') {
            CVizoVisualInfo out;
            CVizoVisualCollector(out, CVizoVisualCollector::CollectAll).Collect(*m_host.GetVisualContainer());
            if (CVizoVisualInfoWriter(out).Save(kSavedPath)) {
                auto* pCopy = new CDocumentFrame;
                pCopy->Open(kSavedPath, 1);
                std::printf("saved\n");
                std::fflush(stdout);
            }
            return TRUE;
        }
        return CFrameWnd::PreTranslateMessage(pMsg);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (!OpenDemoDisplay(argc, argv))
        return 1;
    PlatformRegisterStandardControls();
    VIZOToolkitStartUp();
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager));
    CWinApp app(L"Lumbr");
    app.InitApplication();
    int nIndex = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0) {
            ++i;
            continue;
        }
        auto* pFrame = new CDocumentFrame;
        pFrame->m_bFirst = nIndex == 0;
        if (!pFrame->Open(CString(argv[i]), nIndex++))
            return 1;
        if (app.m_pMainWnd == nullptr)
            app.m_pMainWnd = pFrame;
    }
    if (app.m_pMainWnd == nullptr)
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    return app.Run();
}
