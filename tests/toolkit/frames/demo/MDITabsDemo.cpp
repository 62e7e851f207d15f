// An MDI frame with tab groups and detaching on a real display:
// `mdi_tabs_demo [--display :N]` shows three documents in one group and
// prints "ready <pid>"; after that, whenever the arrangement changes, a
// block of lines in screen coordinates:
//   state <groups> <detached frames>
//   group <i> <left> <top> <right> <bottom>
//   tab <i> <j> <centre x> <centre y> <label>
//   detached <k> <left> <top> <right> <bottom> <documents>
//   dtab <k> <j> <centre x> <centre y> <label>
//   end
// Closing the main frame ends the program.
#include "LumbrResources_toolkit.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoMDITabOptions.h"
#include "VizoTabWnd.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerXP.h"
#include "WinApp.h"
#include "WindowSystem.h"
#include "X11Backend.h"
#include "../../../support/X11Demo.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

// A document's view: one colour and its name.
class CDemoView : public CView {
public:
    // main sets this after the constructor and before Create, so the first paint already shows the
    // document's own colour.
    COLORREF m_color = RGB(255, 255, 255);
    void OnDraw(CDC* pDC) override
    {
        CRect r;
        GetClientRect(r);
        CBrush brush(m_color);
        pDC->FillRect(r, &brush);
        CString text;
        // The view is created as a child of its document window, so the parent's caption is the
        // document's name; reading it at each paint saves keeping a copy here.
        GetParent()->GetWindowText(text);
        pDC->SetBkMode(TRANSPARENT);
        pDC->TextOut(20, 20, text);
    }
};

// Turns a label into one ASCII word, so a reader can split a line of the block at its blanks:
// "Document 1" comes out as "Document_1", and a character from 128 up becomes '?'.
std::string DemoNarrow(const CString& s)
{
    std::string out;
    for (int i = 0; i < s.GetLength(); ++i)
        out += s[i] == L' ' ? '_' : static_cast<char>(s[i] < 128 ? s[i] : '?');
    return out;
}

class CDemoMDIFrame : public CVizoMDIFrameWnd {
public:
    // Goes to PrintDemoStateIfChanged with each fresh block from Describe. It starts empty and so
    // differs from any real block, which ends with the "end" line.
    std::string m_strLast;

    // The arrangement as the block of lines the header describes.
    std::string Describe()
    {
        std::ostringstream out;
        std::vector<CVizoMDIFrameWnd*> detached;
        ::EnumWindows(
            [](HWND h, LPARAM l) -> BOOL {
                // FromHandlePermanent finds only windows that already have an object, and the cast
                // and IsDetached drop the rest, the main frame among them. The lambda captures
                // nothing, as a plain callback must, so the vector travels in the LPARAM.
                if (auto* p = dynamic_cast<CVizoMDIFrameWnd*>(CWnd::FromHandlePermanent(h)); p && p->IsDetached())
                    reinterpret_cast<std::vector<CVizoMDIFrameWnd*>*>(l)->push_back(p);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&detached));
        // A reference, not a copy: nothing in the loop below may add or remove a group.
        const std::vector<CVizoTabWnd*>& groups = GetClientAreaWnd().GetTabGroups();
        out << "state " << groups.size() << ' ' << detached.size() << '\n';
        for (size_t i = 0; i < groups.size(); ++i) {
            CRect r;
            groups[i]->GetWindowRect(r);
            out << "group " << i << ' ' << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom << '\n';
            for (int j = 0; j < groups[i]->GetTabsNum(); ++j) {
                CRect t;
                groups[i]->GetTabRect(j, t);
                // GetTabRect answers in the tab window's client coordinates, while the block
                // promises screen coordinates.
                groups[i]->ClientToScreen(t);
                CString label;
                groups[i]->GetTabLabel(j, label);
                out << "tab " << i << ' ' << j << ' ' << t.CenterPoint().x << ' ' << t.CenterPoint().y << ' '
                    << DemoNarrow(label) << '\n';
            }
        }
        for (size_t k = 0; k < detached.size(); ++k) {
            CRect r;
            detached[k]->GetWindowRect(r);
            int nDocs = 0;
            // Counts documents by walking the children of the detached frame's MDI client from the
            // top one down; children of other classes are passed over.
            for (HWND h = ::GetTopWindow(detached[k]->m_hWndMDIClient); h; h = ::GetWindow(h, GW_HWNDNEXT))
                if (dynamic_cast<CVizoMDIChildWnd*>(CWnd::FromHandlePermanent(h)))
                    ++nDocs;
            out << "detached " << k << ' ' << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom << ' '
                << nDocs << '\n';
            // The tabs of all groups in the frame are listed under the same k, and j starts at 0
            // again for each group.
            for (CVizoTabWnd* pGroup : detached[k]->GetClientAreaWnd().GetTabGroups())
                for (int j = 0; j < pGroup->GetTabsNum(); ++j) {
                    CRect t;
                    pGroup->GetTabRect(j, t);
                    pGroup->ClientToScreen(t);
                    CString label;
                    pGroup->GetTabLabel(j, label);
                    out << "dtab " << k << ' ' << j << ' ' << t.CenterPoint().x << ' ' << t.CenterPoint().y << ' '
                        << DemoNarrow(label) << '\n';
                }
        }
        out << "end\n";
        return out.str();
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Timer 77 is the one main starts. Its ticks end here; other timers and messages go on to
        // the base class.
        if (message == WM_TIMER && wParam == 77) {
            PrintDemoStateIfChanged(m_strLast, Describe());
            return 0;
        }
        return CVizoMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override
    {
        ::PostQuitMessage(0);
        // The base call stays last: the frame deletes itself here, so no member may be touched
        // afterwards.
        CVizoMDIFrameWnd::PostNcDestroy();
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (!OpenDemoDisplay(argc, argv))
        return 1;
    // Controls, resources, toolkit and services are all set up before the first window is created
    // further down.
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    CWinApp app(L"MDI tabs demo");
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    auto* pFrame = new CDemoMDIFrame; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"MDI tabs demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE | FWS_ADDTOTITLE,
                        CRect(60, 60, 860, 620))) {
        std::fprintf(stderr, "no frame\n");
        return 1;
    }
    app.m_pMainWnd = pFrame;
    CVizoMDITabOptions options;
    options.m_bShowIcons = 1;
    // Tabs and detaching are turned on before the first document exists, so each document joins a
    // frame that already works in groups.
    pFrame->EnableMDITabbedGroups(TRUE, options);
    pFrame->GetClientAreaWnd().EnableDetaching(TRUE);
    // Colours and icons are both indexed by the loop below; a fourth document needs a fourth entry
    // in each.
    const COLORREF colors[] = {RGB(250, 230, 180), RGB(190, 230, 200), RGB(200, 210, 245)};
    const HICON icons[] = {::LoadIconW(nullptr, IDI_APPLICATION), ::LoadIconW(nullptr, IDI_INFORMATION),
                           ::LoadIconW(nullptr, IDI_WARNING)};
    for (int i = 0; i < 3; ++i) {
        auto* pDoc = new CVizoMDIChildWnd; // deletes itself with its window
        CString title;
        title.Format(L"Document %d", i + 1);
        if (!pDoc->Create(nullptr, title, WS_CHILD | WS_VISIBLE, CFrameWnd::rectDefault, pFrame))
            return 1;
        pDoc->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icons[i]));
        auto* pView = new CDemoView; // deletes itself with its window
        pView->m_color = colors[i];
        // The 10 by 10 size is provisional. AFX_IDW_PANE_FIRST marks the view as the pane that
        // RecalcLayout stretches over the document's free area.
        pView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pDoc, AFX_IDW_PANE_FIRST);
        pDoc->SetActiveView(pView, FALSE);
        pDoc->RecalcLayout();
        // Each document is activated as it is added, so Document 3 is the active one at the end.
        pFrame->MDIActivate(pDoc);
        pFrame->GetClientAreaWnd().UpdateMDITabbedGroups(TRUE);
    }
    pFrame->RecalcLayout();
    pFrame->UpdateWindow();
    std::printf("ready %d\n", static_cast<int>(::getpid()));
    // Output to a pipe is held back in a buffer; without the flush a program waiting for the ready
    // line could wait for ever.
    std::fflush(stdout);
    // Ticks are handled in the loop below, after the ready line is out, so no state block comes
    // before it. The arrangement is looked at about every 150 ms.
    pFrame->SetTimer(77, 150, nullptr);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        // The windows get the message first, for such things as shortcut keys; one they take must
        // not be dispatched a second time.
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    // The frame has deleted itself by now, so the application object must not keep the pointer
    // while it is destroyed.
    app.m_pMainWnd = nullptr;
    return 0;
}
