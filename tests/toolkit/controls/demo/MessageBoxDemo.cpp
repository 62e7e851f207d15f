// The toolkit message box on a real display: `message_box_demo [--display :N]
// [--xp] [--once]`. A frame with a button; the box (Yes/No, an instruction, a
// check box) opens over it at start and again on each click of the button.
// Prints "ready", then each answer as "answer N check M focus ..." (where the
// focus went back to). --once ends after the first answer.
#include "VizoMessageBox.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerXP.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include "AfxWin.h"
#include "ControlDefs.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr UINT kAskId = 100;

class CDemoFrame : public CFrameWnd {
public:
    void Ask()
    {
        BOOL bCheck = FALSE;
        const int nAnswer = VIZOShowMessageBoxEx(m_hWnd, L"The list holds 1,204 addresses that were not verified.",
                                                 L"Message", MB_YESNO, 0, L"&Do not ask again", &bCheck,
                                                 L"Save to database?");
        HWND hFocus = ::GetFocus();
        std::printf("answer %d check %d focus %s\n", nAnswer, bCheck,
                    hFocus == m_hButton ? "frame button" : (hFocus == nullptr ? "none" : "elsewhere"));
        std::fflush(stdout);
        if (m_bOnce)
            DestroyWindow();
    }
    HWND m_hButton = nullptr;
    bool m_bOnce = false;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kAskId) {
            Ask();
            return TRUE;
        }
        return CFrameWnd::OnCommand(wParam, lParam);
    }
};

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    bool bXP = false, bOnce = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--xp") == 0)
            bXP = true;
        else if (std::strcmp(argv[i], "--once") == 0)
            bOnce = true;
    }
    auto backend = CreateX11Backend(display);
    if (!backend || !PlatformSetWindowBackend(std::move(backend))) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    PlatformRegisterStandardControls();
    VIZOToolkitStartUp();
    VIZORegisterDialogServices();
    CVizoVisualManager::SetActiveClass(bXP ? RUNTIME_CLASS(CVizoVisualManagerXP) : RUNTIME_CLASS(CVizoVisualManager));
    CWinApp app(L"Lumbr");
    app.InitApplication();
    auto* pFrame = new CDemoFrame;
    if (!pFrame->Create(nullptr, L"Lumbr", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 820, 620)))
        return 1;
    pFrame->m_hButton = ::CreateWindowExW(0, L"Button", L"Ask again", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 140,
                                          30, *pFrame, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kAskId)), nullptr,
                                          nullptr);
    pFrame->m_bOnce = bOnce;
    ::SetFocus(pFrame->m_hButton);
    app.m_pMainWnd = pFrame;
    std::printf("ready\n");
    std::fflush(stdout);
    pFrame->PostMessage(WM_COMMAND, kAskId);
    // The frame deletes its object when its window goes: watch the handle.
    const HWND hFrame = pFrame->GetSafeHwnd();
    MSG msg;
    while (::IsWindow(hFrame) && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return 0;
}
