// The themed controls on a real display: buttons, edits, combo boxes, scroll
// bars, spins, progress bars and sliders in one window that behaves as a
// dialog (Tab, arrows, Enter, mnemonics). F2 switches the look (default,
// Office XP, back).
//   controls_demo [--display :N] [--look xp]
// Prints "ready look=NAME" after each look is shown; ends when the window closes.
// The window clips its children, as dialogs often do: every control paints
// all of its own area.
#include "ButtonGallery.h"
#include "ComboGallery.h"
#include "EditGallery.h"
#include "ProgressGallery.h"
#include "ScrollBarGallery.h"
#include "SliderGallery.h"
#include "SpinGallery.h"

#include "VizoComboBox.h"
#include "VizoTooltipManager.h"
#include "VizoVisualManager.h"
#include "VizoVisualManagerXP.h"

#include "AfxWin.h"
#include "DemoStartUp.h"
#include "WindowSystem.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

BOOL IsXP()
{
    return CVizoVisualManager::GetActive()->IsKindOf(RUNTIME_CLASS(CVizoVisualManagerXP));
}

void ShowLook(HWND hwnd)
{
    ::SetWindowTextW(hwnd, IsXP() ? L"Controls - Office XP (F2 switches the look)"
                                  : L"Controls - default (F2 switches the look)");
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
    std::printf("ready look=%s\n", IsXP() ? "xp" : "default");
    std::fflush(stdout);
}

void SwitchLook(HWND hwnd)
{
    CVizoVisualManager::SetActiveClass(IsXP() ? RUNTIME_CLASS(CVizoVisualManager) : RUNTIME_CLASS(CVizoVisualManagerXP));
    ShowLook(hwnd);
}

LRESULT CALLBACK DemoProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_ERASEBKGND: {
        RECT rc;
        ::GetClientRect(hwnd, &rc);
        ::FillRect(reinterpret_cast<HDC>(wParam), &rc, ::GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_COMMAND:
        std::printf("command id=%u code=%u\n", LOWORD(wParam), HIWORD(wParam));
        std::fflush(stdout);
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        std::printf("%s code=%u\n", msg == WM_HSCROLL ? "hscroll" : "vscroll", LOWORD(wParam));
        std::fflush(stdout);
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace

int main(int argc, char** argv)
{
    bool xp = false;
    if (!DemoStartUp(argc, argv, &xp))
        return 1;
    VIZORegisterTooltipServices(); // the toolkit's own tooltips for every kind
    CVizoVisualManager::SetActiveClass(xp ? RUNTIME_CLASS(CVizoVisualManagerXP) : RUNTIME_CLASS(CVizoVisualManager));

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DemoProc;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"VizoControlsDemo";
    ::RegisterClassExW(&wc);
    HWND hwnd = ::CreateWindowExW(WS_EX_CONTROLPARENT, L"VizoControlsDemo", L"Controls", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 10, 10,
                                  1240, 860, nullptr, nullptr, nullptr, nullptr);
    if (!hwnd)
        return 1;
    CWnd parent;
    // A class-library window: it reflects owner drawing and notifications to the controls.
    parent.SubclassWindow(hwnd);

    std::vector<CWnd*> buttons = MakeButtonGallery(&parent, CPoint(10, 10));
    EDIT_GALLERY edits = CreateEditGallery(&parent, 640, 10, TRUE);
    std::vector<CVizoComboBox*> combos = MakeComboGallery(&parent, CPoint(640, edits.nBottom + 10));
    MakeScrollBarGallery(&parent, CPoint(10, 560));
    std::vector<std::unique_ptr<CWnd>> spins = CreateSpinGallery(&parent, 10, 760);
    std::vector<std::unique_ptr<CWnd>> progress = CreateProgressGallery(&parent, 700, 560);
    std::vector<std::unique_ptr<CWnd>> sliders = CreateSliderGallery(&parent, 300, 560);

    ::ShowWindow(hwnd, SW_SHOW);
    ::UpdateWindow(hwnd);
    if (edits.pFocus)
        edits.pFocus->SetFocus();
    ShowLook(hwnd);

    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_F2) {
            SwitchLook(hwnd);
            continue;
        }
        if (CWnd::WalkPreTranslateTree(hwnd, &msg) || parent.IsDialogMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    DestroyComboGallery(combos);
    parent.UnsubclassWindow();
    CVizoVisualManager::DestroyActive(FALSE);
    return 0;
}
