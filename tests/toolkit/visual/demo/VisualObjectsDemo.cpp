// A host window with a few visual objects on a real display:
// `visual_objects_demo [--display :N] [--edit]`. The container scrolls (its
// content is taller than the window) and zooms with Ctrl+wheel; with --edit
// the objects can be selected and dragged; T switches between the light and
// the dark colour theme; V switches the look; E leaves or enters edit mode. A switch at the top right toggles by mouse and
// Space or the arrow keys; below it a switch window and an edit box hosted as
// an object. Hovering a box shows its tip (I puts tips in the info popup).
// With --out DIR: X exports the whole content to DIR/content.png, C copies
// it to the clipboard, P prints it to DIR/visual.pdf. Prints "ready" once shown.
// With --diagram the host shows the diagram sheet in edit mode instead:
// shapes drag with their connectors, connector ends re-attach where they are
// dropped, a double click edits a text (Enter stores, Escape drops),
// Ctrl+wheel zooms. With --tiles the window shows a tiles view instead: the
// "Details" tile opens a view over the board and the back button closes it;
// --tiles-window shows that board in its own tiles window.
#include "DiagramSheet.h"
#include "../../../support/DemoLooks.h"
#include "VisualTestObjects.h"
#include "VizoEditVisualObject.h"
#include "VizoSwitchCtrl.h"
#include "VizoSwitchImpl.h"

#include "GdiPrint.h"
#include "DC.h"

#include "VizoToolkitStartUp.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"
#include "VizoVisualManager.h"
#include "VizoWinUITiles.h"
#include "VizoWinUITilesCtrl.h"
#include "WindowSystem.h"
#include "../../../support/X11Demo.h"

#include "AfxWin.h"
#include "ControlDefs.h"

#include <cstdio>
#include <cstring>

namespace {

// A box that names itself in a tip.
class CNamedVisual : public CTestVisual {
public:
    CNamedVisual(const CVizoRect& rect, COLORREF color, const wchar_t* name) : CTestVisual(rect, color), m_strTip(name) {}
    BOOL OnGetToolTip(const CVizoPoint&, CString& strToolTip, CString& strDescr) override
    {
        strToolTip = m_strTip;
        strDescr = L"a box you can drag in edit mode";
        return TRUE;
    }
    CString m_strTip;
};

class CDemoFrame : public CFrameWnd {
public:
    CVizoVisualContainerCtrl m_host;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        CFrameWnd::OnSize(nType, cx, cy);
        if (m_host.GetSafeHwnd())
            m_host.MoveWindow(0, 0, cx, cy);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDemoFrame, CFrameWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

// A board of tiles in two groups; one tile opens a view.
void FillTilesView(CVizoWinUITiles* view)
{
    view->SetCaption(L"Providers");
    view->SetGroupCaption(1, L"More", CVizoColor(), TRUE);
    view->EnableTilesDragAndDrop(TRUE);
    const wchar_t* names[] = {L"Mail", L"Details", L"Sort", L"Export", L"Tags", L"Groups", L"DNS", L"Store"};
    for (int i = 0; i < 8; ++i) {
        auto* t = new CVizoWinUITile(names[i], i == 2 ? 1 : 0);
        if (i == 0)
            t->SetBadgeNumber(3);
        if (i == 3)
            t->SetBadgeGlyph(5);
        if (i == 1) {
            t->SetHeader(L"Open");
            t->SetView(RUNTIME_CLASS(CVizoVisualContainerCtrl), 0, L"Details view");
        }
        if (i == 4)
            t->SetFillBrush(CVizoBrush(CVizoColor(RGB(200, 110, 30), 1.0)));
        view->AddTile(t, i < 5 ? 0 : 1);
    }
}

void AddTilesView(CVizoVisualContainer* c, const CRect& rc)
{
    auto* view = new CVizoWinUITiles;
    FillTilesView(view);
    view->SetRect(CVizoRect(0, 0, rc.Width(), rc.Height()));
    c->Add(view);
}

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    const char* outDir = nullptr;
    bool bEdit = false, bDiagram = false, bTiles = false, bTilesWindow = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--tiles") == 0)
            bTiles = true;
        if (std::strcmp(argv[i], "--tiles-window") == 0)
            bTilesWindow = true;
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            outDir = argv[++i];
        else if (std::strcmp(argv[i], "--edit") == 0)
            bEdit = true;
        else if (std::strcmp(argv[i], "--diagram") == 0)
            bDiagram = true;
    }
    if (!OpenDemoDisplayNamed(display))
        return 1;
    PlatformRegisterStandardControls();
    VIZOToolkitStartUp();
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager));
    CWinApp app(L"Lumbr");
    app.InitApplication();
    auto* pFrame = new CDemoFrame;
    if (!pFrame->Create(nullptr, L"Lumbr visual objects", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                        CRect(0, 0, 500, 400)))
        return 1;
    app.m_pMainWnd = pFrame;
    CRect rc;
    pFrame->GetClientRect(rc);
    if (bDiagram) {
        pFrame->SetWindowText(L"Lumbr diagram");
        pFrame->SetWindowPos(nullptr, 0, 0, 700, 300, SWP_NOMOVE | SWP_NOZORDER);
        pFrame->GetClientRect(rc);
        pFrame->m_host.SetContainerRuntimeClass(RUNTIME_CLASS(CVizoDiagramVisualContainer));
    }
    pFrame->m_host.EnableTooltips(TRUE);
    if (!pFrame->m_host.Create(rc, pFrame, 1))
        return 1;
    CVizoVisualContainer* c = pFrame->m_host.GetVisualContainer();
    if (bTilesWindow) {
        // The same board in its own tiles window instead of the container.
        pFrame->m_host.ShowWindow(SW_HIDE);
        auto* pTiles = new CVizoWinUITilesCtrl;
        if (!pTiles->Create(rc, pFrame, 2))
            return 1;
        FillTilesView(pTiles->GetTiles());
        pTiles->GetTiles()->AddCaptionButton(new CVizoWinUITilesCaptionButton(L"Sort", 100));
        std::printf("ready\n");
        std::fflush(stdout);
        return app.Run();
    }
    if (bTiles) {
        AddTilesView(c, rc);
        c->Redraw();
        std::printf("ready\n");
        std::fflush(stdout);
        return app.Run();
    }
    if (auto* pDiagram = DYNAMIC_DOWNCAST(CVizoDiagramVisualContainer, c)) {
        pDiagram->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
        BuildDiagramSheet(*pDiagram);
        pDiagram->EnableInPlaceEditOnDblClick(TRUE);
        pDiagram->EnableZoomByCtrlWheel(TRUE);
        pDiagram->SetEditMode(TRUE);
        pDiagram->Redraw();
        std::printf("ready\n");
        std::fflush(stdout);
        const HWND hFrame = pFrame->GetSafeHwnd();
        MSG msg;
        while (::IsWindow(hFrame) && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
            // The host window hands Enter in the editor to the diagram.
            if (msg.message == WM_KEYDOWN && pDiagram->GetEditedItem() && pDiagram->OnEditKeyMessage(&msg))
                continue;
            if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE && pDiagram->GetEditedItem()) {
                pDiagram->OnKeyboardDown(VK_ESCAPE, 1, 0);
                continue;
            }
            if (msg.message == WM_KEYDOWN && msg.wParam == 'P' && !pDiagram->GetEditedItem()) {
                std::printf("%s\n", pDiagram->CheckInvariants().empty() ? "links hold" : "links BROKEN");
                std::fflush(stdout);
                continue;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        return 0;
    }
    c->SetFillBrush(CVizoBrush(CVizoColor(RGB(250, 250, 240), 1.0)));
    c->SetOutlineBrush(CVizoBrush(CVizoColor(RGB(90, 90, 90), 1.0)));
    c->EnableScrollBars(TRUE);
    c->EnableZoomByCtrlWheel(TRUE);
    c->Add(new CNamedVisual(CVizoRect(40, 40, 200, 140), RGB(220, 40, 40), L"Red box"));
    c->Add(new CNamedVisual(CVizoRect(150, 100, 330, 220), RGB(40, 140, 220), L"Blue box"));
    c->Add(new CNamedVisual(CVizoRect(60, 260, 260, 330), RGB(60, 180, 80), L"Green box"));
    c->Add(new CNamedVisual(CVizoRect(100, 600, 300, 700), RGB(200, 160, 40), L"Yellow box"));
    auto* pEdit = new CVizoEditVisualObject(c);
    pEdit->SetRect(CVizoRect(340, 160, 460, 220));
    pEdit->SetText(L"hosted edit");
    pEdit->SetID(20);
    c->Add(pEdit);
    pEdit->GetHostedWindow();
    auto* pSwitch = new CVizoSwitchImpl;
    pSwitch->SetRect(CVizoRect(360, 40, 440, 70));
    pSwitch->m_nStyle = 4;
    pSwitch->m_bDrawLabels = TRUE;
    c->Add(pSwitch);
    const int nDark = c->AddColorTheme(0, L"Dark");
    CVizoVisualContainerColorTheme* pDark = c->GetColorThemeAt(nDark);
    pDark->m_brFill = CVizoBrush(CVizoColor(RGB(45, 45, 48), 1.0));
    pDark->m_brOutline = CVizoBrush(CVizoColor(RGB(0, 122, 204), 1.0));
    pDark->m_ScrollBarColorTheme = CVizoVisualScrollBarColorTheme(CVizoColor(RGB(62, 62, 66), 1.0));
    c->SetColorTheme(0, FALSE);
    auto* pSwitchWnd = new CVizoSwitchCtrl;
    pSwitchWnd->GetSwitch()->m_bFocusRect = TRUE;
    pSwitchWnd->GetSwitch()->m_nStyle = 2;
    pSwitchWnd->GetSwitch()->m_bDrawLabels = TRUE;
    pSwitchWnd->Create(CRect(360, 90, 450, 126), &pFrame->m_host, 30);
    c->SetEditMode(bEdit);
    c->Redraw();
    std::printf("ready\n");
    std::fflush(stdout);
    const HWND hFrame = pFrame->GetSafeHwnd();
    MSG msg;
    while (::IsWindow(hFrame) && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_KEYDOWN && msg.wParam == 'V') {
            std::printf("look %s\n", SwitchDemoLook(pFrame));
            std::fflush(stdout);
            continue;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == 'E') {
            c->SetEditMode(!c->IsEditMode());
            c->Redraw();
            continue;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == 'I') {
            static BOOL bPopup = FALSE;
            bPopup = !bPopup;
            pFrame->m_host.EnablePopupTips(bPopup);
            std::printf("popup tips %d\n", bPopup);
            std::fflush(stdout);
            continue;
        }
        if (msg.message == WM_KEYDOWN && outDir && (msg.wParam == 'X' || msg.wParam == 'C' || msg.wParam == 'P')) {
            const CString dir(outDir);
            BOOL bDone = FALSE;
            if (msg.wParam == 'X')
                bDone = pFrame->m_host.ExportContentToFile(dir + L"/content.png");
            else if (msg.wParam == 'C')
                bDone = pFrame->m_host.CopyContentToClipboard();
            else if (HDC hdc = PlatformCreatePrinterDC(PLATFORM_PDF_PRINTER, nullptr)) {
                CDC dc;
                dc.Attach(hdc);
                bDone = pFrame->m_host.PrintOnPrinter(&dc, dir + L"/visual.pdf");
                dc.Detach();
                ::DeleteDC(hdc);
            }
            std::printf("%c %d\n", static_cast<char>(msg.wParam), bDone);
            std::fflush(stdout);
            continue;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == 'T') {
            c->SetColorTheme(c->GetColorTheme() == 0 ? 1 : 0, TRUE);
            ::RedrawWindow(pFrame->m_host.GetSafeHwnd(), nullptr, nullptr,
                           RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
            std::printf("theme %d\n", c->GetColorTheme());
            std::fflush(stdout);
            continue;
        }
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return 0;
}
