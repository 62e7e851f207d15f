// The windows navigator and a dialog bar on a real display, for a look by
// eye: an MDI frame with two docking panes, five documents and a floating
// dialog bar lower than its template (so it scrolls). Ctrl+Tab opens the
// navigator. It prints "ready" and where the dialog bar's down button is
// once shown, then each change of the active document, of the navigator
// and of the dialog bar's scroll position.
#include "LumbrResources_toolkit.h"
#include "VizoCaptionButton.h"
#include "VizoDialogBar.h"
#include "VizoDockingRegistration.h"
#include "VizoDrawManager.h"
#include "VizoFrameRegistration.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManagerXP.h"
#include "toolkit_resource.h"

#include "Edit.h"
#include "WinApp.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Polls its own state on a timer and prints a line when something has changed, which saves hooking
// into the navigator and the dialog bar.
class CDemoFrame : public CVizoMDIFrameWnd {
public:
    // Not owned: main holds the bar in a unique_ptr. Null until main has created it, hence the
    // check in the timer.
    CVizoDialogBar* m_pDialogBar = nullptr;
    // The last line printed, compared with the new one so that a quiet demo prints nothing.
    std::wstring m_strLast;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Timer 77 is the one main starts. It is used up here; other timers go on to the base
        // class.
        if (message == WM_TIMER && wParam == 77) {
            // Stays as it is when no document is active.
            CString s = L"(none)";
            if (CMDIChildWnd* p = MDIGetActive())
                p->GetWindowText(s);
            std::wstring now = std::wstring(L"active ") + static_cast<LPCTSTR>(s) + L" navigator " +
                               (GetFrameImpl().m_hwndNavigator != nullptr ? L"open" : L"closed");
            // Adds the scroll position, its range, the height visible and the template's full
            // height, so that a reader can tell whether the bar still has something to scroll to.
            if (m_pDialogBar != nullptr) {
                CRect rc;
                m_pDialogBar->GetClientRect(rc);
                now += L" dialogbar y " + std::to_wstring(m_pDialogBar->GetScroll().m_ptPos.y) + L" of " +
                       std::to_wstring(m_pDialogBar->GetScroll().m_sizeRange.cy) + L" client " +
                       std::to_wstring(rc.Height()) + L" template " +
                       std::to_wstring(m_pDialogBar->GetScroll().m_sizeTemplate.cy) + L" down " +
                       std::to_wstring(m_pDialogBar->HasVertScrollButton(FALSE));
            }
            if (now != m_strLast) {
                m_strLast = now;
                std::printf("%ls\n", now.c_str());
                std::fflush(stdout);
            }
            return 0;
        }
        return CVizoMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// A document's small icon: a page with a coloured band, as a file type's
// icon would show in the navigator's rows and the tabs.
HICON MakeDocumentIcon(COLORREF band)
{
    void* pBits = nullptr;
    // One 32-bit value per pixel, 16 to a row, written straight into the bitmap's memory through
    // pBits.
    HBITMAP hColor = CVizoDrawManager::CreateBitmap32(CSize(16, 16), &pBits);
    auto* p = static_cast<std::uint32_t*>(pBits);
    // A COLORREF keeps red in its low byte, while these pixels want alpha, red, green, blue from
    // the top down. RGB(40, 90, 200) becomes 0xFF285AC8.
    const std::uint32_t argbBand = 0xFF000000u | (GetRValue(band) << 16) | (GetGValue(band) << 8) | GetBValue(band);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint32_t c = 0; // transparent
            // The page spans x 2 to 13 and y 1 to 14, with a grey edge one pixel wide. Rows 3 to 5
            // inside it take the band's colour and the rest is white.
            if (x >= 2 && x <= 13 && y >= 1 && y <= 14)
                c = (x == 2 || x == 13 || y == 1 || y == 14) ? 0xFF606060u : (y >= 3 && y <= 5 ? argbBand : 0xFFFFFFFFu);
            // Only white pixels are overwritten, so the edge stays whole. The lines fall on rows
            // 7, 9, 11 and 13, from x 4 to 11.
            if (c == 0xFFFFFFFFu && y >= 7 && y % 2 == 1 && x >= 4 && x <= 11)
                c = 0xFF9090A0u; // lines of text
            p[y * 16 + x] = c;
        }
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = hColor;
    info.hbmMask = ::CreateBitmap(16, 16, 1, 1, nullptr);
    // CreateIconIndirect copies both bitmaps, so they are deleted straight afterwards. The icon
    // itself belongs to the caller.
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return hIcon;
}

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
    if (!PlatformSetWindowBackend(CreateX11Backend(display))) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    CWinApp app(L"Navigator demo");
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));

    auto* pFrame = new CDemoFrame; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"Navigator demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 1200, 740))) {
        std::fprintf(stderr, "no frame\n");
        return 1;
    }
    app.m_pMainWnd = pFrame;
    // Without this Ctrl+Tab would not be expected to open the navigator.
    pFrame->GetFrameImpl().m_bNavigatorEnabled = TRUE;
    // The frame must accept docking before the panes and the dialog bar are docked to it below.
    pFrame->EnableDocking(0xF000);

    std::vector<std::unique_ptr<CVizoDockingControlBar>> panes;
    for (const wchar_t* name : {L"Solution Explorer", L"Output"}) {
        auto pane = std::make_unique<CVizoDockingControlBar>();
        // panes.size() is read before the new pane is added: the first gets ID 800 and the left
        // side, the second 801 and the bottom.
        pane->Create(name, pFrame, CRect(0, 0, 220, 200), TRUE, 800 + static_cast<UINT>(panes.size()),
                     WS_CHILD | WS_VISIBLE | (panes.empty() ? CBRS_ALIGN_LEFT : CBRS_ALIGN_BOTTOM));
        pane->EnableDocking(0xF000);
        pFrame->DockControlBar(pane.get());
        panes.push_back(std::move(pane));
    }
    auto bar = std::make_unique<CVizoDialogBar>();
    if (!bar->Create(L"Filter", pFrame, TRUE, IDD_VIZO_GRID_FILTER_LIST, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT,
                     810)) {
        std::fprintf(stderr, "no dialog bar\n");
        return 1;
    }
    bar->EnableDocking(0xF000);
    // Docked first and floated further down, once the documents are in place.
    pFrame->DockControlBar(bar.get());
    pFrame->m_pDialogBar = bar.get();

    // Documents as an application has them: a window-coloured view with
    // text, and an icon (the navigator's rows and the tabs show it).
    const LPCTSTR lpszDocClass =
        AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                            reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
    const struct {
        const wchar_t* title;
        COLORREF band;
    } docs[] = {{L"main.cpp", RGB(40, 90, 200)},
                {L"notes.txt", RGB(230, 170, 30)},
                {L"report.csv", RGB(40, 160, 70)},
                {L"readme.md", RGB(120, 60, 170)},
                {L"todo.txt", RGB(200, 50, 50)}};
    // Keeps the handles, since a window does not take ownership of an icon set on it.
    std::vector<HICON> icons;
    for (const auto& doc : docs) {
        auto* pDoc = new CVizoMDIChildWnd;
        pDoc->Create(lpszDocClass, doc.title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                     pFrame);
        pDoc->SetWindowText(doc.title);
        icons.push_back(MakeDocumentIcon(doc.band));
        // The same 16 by 16 picture serves as the small icon (FALSE) and the big one (TRUE).
        pDoc->SetIcon(icons.back(), FALSE);
        pDoc->SetIcon(icons.back(), TRUE);
        auto* pView = new CEdit; // lives as long as its document
        // The 10 by 10 size is provisional. With the ID AFX_IDW_PANE_FIRST the view is the one
        // that RecalcLayout stretches over the document's client area.
        pView->Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, CRect(0, 0, 10, 10), pDoc,
                      AFX_IDW_PANE_FIRST);
        pView->SetWindowText(CString(L"The document ") + doc.title + L", one of five: Ctrl+Tab opens the navigator.");
        pDoc->RecalcLayout();
    }
    pFrame->RecalcLayout();
    // 240 by 120, kept lower than the dialog template so that the scroll buttons are needed.
    bar->FloatControlBar(CRect(930, 470, 1170, 590));
    // Every 100 ms the frame compares its state with the last line printed.
    pFrame->SetTimer(77, 100, nullptr);
    PlatformPumpMessages();
    // Moves and resizes nothing; SWP_FRAMECHANGED has the non-client area worked out again, so the
    // button is looked up in an up-to-date caption.
    bar->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    PlatformPumpMessages();
    // If the button is absent or hidden, no "down" line is printed and "ready" follows directly.
    if (CVizoCaptionButton* pDown = bar->FindButtonById(VIZO_HTSCROLLDOWN); pDown != nullptr && !pDown->m_bHidden) {
        CRect rectWnd;
        bar->GetWindowRect(rectWnd);
        CRect r = pDown->GetRect();
        // The button's rectangle counts from the window's top left corner; adding that corner
        // gives screen coordinates, ready for a click.
        r.OffsetRect(rectWnd.TopLeft());
        std::printf("down %ld %ld\n", static_cast<long>(r.CenterPoint().x), static_cast<long>(r.CenterPoint().y));
    }
    std::printf("ready\n");
    std::fflush(stdout);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        // The windows' PreTranslateMessage handlers see the message first. One that returns true
        // has used it up, and it must not be dispatched a second time.
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    return 0;
}
