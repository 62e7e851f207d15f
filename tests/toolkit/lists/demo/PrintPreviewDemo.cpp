// Print preview on a real display, driven by print-preview-demo.sh: a
// frame (with a ribbon unless --no-ribbon) whose view prints six pages, the
// backstage print page in a window of its own with the preview control of
// that view, and the frame's preview view opened by command 0xE107 + 1.
// Prints "ready", then the screen centres of the page's preview and its
// buttons, and the preview's page and zoom whenever they change.
// Environment switches for comparing by eye: PREVIEW_DEMO_TRACE (capture,
// focus and top-level windows once a second), PREVIEW_DEMO_LATE (without a
// ribbon, no frame preview at start), PREVIEW_DEMO_PLAIN (the class
// library's own preview view in the frame).
#include "LumbrResources_toolkit.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoListRegistration.h"
#include "VizoPrintPreviewCtrl.h"
#include "VizoPrintPreviewView.h"
#include "VizoRibbonBackstagePagePrint.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonPanel.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager2016.h"
#include "toolkit_resource.h"

#include "../PreviewTestView.h"

#include "PreviewView.h"
#include "WinApp.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Shows one six-page view through two previews and reports to a driving script on stdout. main
// creates the frame and the view first and publishes the view in g_pView; the print page takes its
// view from there, so the page must be created afterwards. A ribbon click and the command posted
// at start both arrive in CDemoFrame::OnCommand, which opens the preview inside the frame.
// CDemoPage::OnCommand lets the base class work first and then prints the page, zoom and scale
// that result.
constexpr UINT kCmdPreview = 2100;
CPreviewPagesView* g_pView = nullptr;

// Converts the client rectangle to screen coordinates and prints its midpoint: a 200 by 100 client
// area whose corner lies at 300,50 prints 400 100. A null window prints no line at all.
void DemoCentre(const char* what, CWnd* pWnd)
{
    if (pWnd == nullptr)
        return;
    CRect rect;
    pWnd->GetClientRect(rect);
    pWnd->ClientToScreen(rect);
    std::printf("%s %d %d\n", what, rect.CenterPoint().x, rect.CenterPoint().y);
}

class CDemoPage : public CVizoRibbonBackstagePagePrint {
public:
    CView* GetPrintView() const override { return g_pView; }
    CVizoPrintPreviewCtrl* Preview() const { return m_pWndPreview; }
    // The base class runs first so that the values printed are those after the command. Only the
    // control id in the low word is tested, not the notification code, so any command from the two
    // labels prints a line.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const BOOL bResult = CVizoRibbonBackstagePagePrint::OnCommand(wParam, lParam);
        if (m_pWndPreview != nullptr && (LOWORD(wParam) == IDC_VIZO_PRINT_PAGE_LABEL || LOWORD(wParam) == IDC_VIZO_PRINT_ZOOM_LABEL)) {
            std::printf("page %u zoom %d scale %.2f\n", m_pWndPreview->GetCurrentPage(), m_pWndPreview->GetZoom(),
                        m_pWndPreview->GetScale());
            std::fflush(stdout);
        }
        return bResult;
    }
};

class CDemoFrame : public CVizoFrameWnd {
public:
    // Part of the frame object even with --no-ribbon; it then has no window, so its handle is
    // tested before it is asked for its mode.
    CVizoRibbonBar m_ribbon;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The preview state comes from the heap because DoPrintPreview returns while the preview
        // is still open, so a local one would be gone too early.
        if (LOWORD(wParam) == kCmdPreview && g_pView != nullptr) {
            // PREVIEW_DEMO_PLAIN: the class library's own preview, to compare.
            g_pView->DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, g_pView,
                                    std::getenv("PREVIEW_DEMO_PLAIN") != nullptr ? RUNTIME_CLASS(CPreviewView)
                                                                                 : RUNTIME_CLASS(CVizoPrintPreviewView),
                                    new CPrintPreviewState);
            std::printf("preview %s\n", m_ribbon.GetSafeHwnd() != nullptr && m_ribbon.IsPrintPreviewMode() ? "ribbon" : "toolbar");
            std::fflush(stdout);
            return TRUE;
        }
        return CVizoFrameWnd::OnCommand(wParam, lParam);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Who holds the mouse and the keys, once a second, when asked.
        if (message == WM_TIMER && wParam == 78) {
            std::printf("capture %p focus %p active %p frame %p\n", static_cast<void*>(::GetCapture()), static_cast<void*>(::GetFocus()), static_cast<void*>(::GetActiveWindow()), static_cast<void*>(m_hWnd));
            // Children of the desktop come in Z order, topmost first, so the list also shows which
            // window covers which.
            for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
                if (::IsWindowVisible(h)) {
                    RECT rc;
                    ::GetWindowRect(h, &rc);
                    WCHAR cls[64] = {};
                    ::GetClassNameW(h, cls, 64);
                    std::printf("  top %p %ls %ld,%ld-%ld,%ld ex %lx\n", static_cast<void*>(h), cls, static_cast<long>(rc.left),
                                static_cast<long>(rc.top), static_cast<long>(rc.right), static_cast<long>(rc.bottom),
                                static_cast<unsigned long>(::GetWindowLongW(h, GWL_EXSTYLE)));
                }
            std::fflush(stdout);
            return 0;
        }
        return CVizoFrameWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    BOOL bRibbon = TRUE;
    for (int i = 1; i < argc; ++i) {
        // The value is taken only if one follows, and ++i skips it: with --display :5 --no-ribbon,
        // :5 is consumed at index 2 and the loop goes on at 3. A trailing --display is ignored.
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--no-ribbon") == 0)
            bRibbon = FALSE;
    }
    if (!PlatformSetWindowBackend(CreateX11Backend(display))) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    VIZORegisterRibbonServices();
    VIZORegisterListServices();
    CWinApp app(L"Preview demo");
    CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2016));

    auto* pFrame = new CDemoFrame; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"Preview demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 630, 560))) {
        std::fprintf(stderr, "no frame\n");
        return 1;
    }
    // As in MFC, the loss of the main window posts the quit message; nothing else in main ends the
    // loop.
    app.m_pMainWnd = pFrame;
    g_pView = new CPreviewPagesView;
    g_pView->m_nPages = 6;
    // The 10 by 10 rectangle is only a start value. The id AFX_IDW_PANE_FIRST marks the pane that
    // RecalcLayout stretches over the area left by the control bars.
    g_pView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST);
    pFrame->SetActiveView(g_pView, FALSE);
    if (bRibbon) {
        pFrame->m_ribbon.Create(pFrame);
        pFrame->AddControlBar(&pFrame->m_ribbon);
        CVizoRibbonCategory* pHome = pFrame->m_ribbon.AddCategory(L"&Home");
        pHome->AddPanel(L"Print")->Add(new CVizoRibbonButton(kCmdPreview, L"Print Preview"));
        pFrame->m_ribbon.ForceRecalcLayout(TRUE);
    }
    pFrame->RecalcLayout();
    pFrame->UpdateWindow();
    // Stays empty without a ribbon or when the button is not found, and then no previewbutton line
    // is printed.
    CRect rectButton;
    if (bRibbon)
        if (CVizoBaseRibbonElement* pButton = pFrame->m_ribbon.FindByID(kCmdPreview, FALSE)) {
            rectButton = pButton->GetRect();
            pFrame->m_ribbon.ClientToScreen(rectButton);
        }

    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), L"Print",
                  WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 640, 10, 640, 560, nullptr, nullptr);
    CDemoPage page;
    if (!page.Create(IDD_VIZO_RIBBON_BACKSTAGE_PRINT, &host)) {
        std::fprintf(stderr, "no print page\n");
        return 1;
    }
    page.ShowWindow(SW_SHOW);

    // 0 means the page has no preview control; the preview line below is then missing.
    std::printf("ready %d\n", page.Preview() != nullptr ? 1 : 0);
    DemoCentre("preview", page.Preview());
    DemoCentre("next", page.GetDlgItem(IDC_VIZO_PRINT_NEXT));
    DemoCentre("prev", page.GetDlgItem(IDC_VIZO_PRINT_PREV));
    DemoCentre("frame", pFrame);
    if (!rectButton.IsRectEmpty())
        std::printf("previewbutton %d %d\n", rectButton.CenterPoint().x, rectButton.CenterPoint().y);
    // Output to a pipe is buffered, so it has to be pushed out before the loop starts to wait.
    std::fflush(stdout);
    // Without a ribbon there is no button: the frame's preview opens at once.
    if (!bRibbon && std::getenv("PREVIEW_DEMO_LATE") == nullptr)
        pFrame->PostMessage(WM_COMMAND, kCmdPreview);
    if (std::getenv("PREVIEW_DEMO_TRACE") != nullptr)
        pFrame->SetTimer(78, 1000, nullptr);
    std::printf("previewctrl %p\n", static_cast<void*>(page.Preview() != nullptr ? page.Preview()->GetSafeHwnd() : nullptr));
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        // With no stop window given, the message's window and its parents may all take the message
        // before it is translated.
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    page.DestroyWindow();
    host.DestroyWindow();
    // The frame object went with its window, so the application must not keep the pointer.
    app.m_pMainWnd = nullptr;
    return 0;
}
