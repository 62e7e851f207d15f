// The special toolbar buttons on a real display, under the XP look:
// `toolbar_buttons_demo [--display :N]` shows a frame whose docked toolbar
// holds a list combo, an editable combo with a prompt, an edit box with a
// prompt, a font combo, a calendar menu button and a drop-down toolbar
// button, prints "ready <pid>" and then one line per button in screen
// coordinates:
//   button <index> <class> <left> <top> <right> <bottom>
// and, for each command that reaches the frame, "command <id> <code>".
// Closing the frame ends the program.
#include "LumbrResources_toolkit.h"
#include "VizoCalendarServicesImpl.h"
#include "VizoCalendarMenuButton.h"
#include "VizoDockingRegistration.h"
#include "VizoDropDownToolBar.h"
#include "VizoDropDownToolbarButton.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoToolBar.h"
#include "VizoToolbarComboBoxButton.h"
#include "VizoToolbarEditBoxButton.h"
#include "VizoToolbarFontCombo.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerXP.h"
#include "VizoDrawManager.h"
#include "WinApp.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

class CButtonsDemoView : public CView {
public:
    void OnDraw(CDC* pDC) override
    {
        CRect r;
        GetClientRect(r);
        CBrush brush(RGB(236, 236, 228));
        pDC->FillRect(r, &brush);
    }
};

class CButtonsDemoFrame : public CVizoFrameWnd {
protected:
    // Prints the command before the base class handles it, then passes it on so that normal
    // routing is unaffected. The high word is the notification code when a control sent the
    // message. The flush matters when stdout is a pipe, where the line would otherwise wait in the
    // buffer.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        std::printf("command %u %u\n", static_cast<unsigned>(LOWORD(wParam)), static_cast<unsigned>(HIWORD(wParam)));
        std::fflush(stdout);
        return CVizoFrameWnd::OnCommand(wParam, lParam);
    }
};

// Draws a strip of nImages cells, each 16 by 16 pixels, side by side in one 32-bit bitmap and
// returns its handle to the caller.
HBITMAP ButtonsDemoImages(int nImages)
{
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(16 * nImages, 16), &pBits);
    auto* px = static_cast<std::uint32_t*>(pBits);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16 * nImages; ++x) {
            // Splits the strip column into cell and column within it: x = 37 gives cell 2, column
            // 5.
            const int i = x / 16, cx = x % 16;
            const bool bIn = cx >= 1 && cx <= 14 && y >= 1 && y <= 14;
            const bool bFrame = cx == 1 || cx == 14 || y == 1 || y == 14;
            // Pixels are alpha, red, green, blue from the top byte down. The outermost ring of
            // each cell stays transparent, then comes a dark frame, then a fill that depends on
            // the cell. Cell 1 gets red 161, green 100, blue 157. The masks keep each channel in
            // its byte: red for cell 3 is 303, which wraps to 47.
            px[y * 16 * nImages + x] = !bIn ? 0u
                                       : bFrame ? 0xFF202020u
                                                : 0xFF000000u | static_cast<std::uint32_t>((i * 71 + 90) & 0xFF) << 16 |
                                                      static_cast<std::uint32_t>((60 + i * 40) & 0xFF) << 8 |
                                                      static_cast<std::uint32_t>((i * 37 + 120) & 0xFF);
        }
    return hbmp;
}

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    bool bPlain = false;
    for (int i = 1; i < argc; ++i) {
        // The option counts only if a value follows it; as the last argument it is ignored, like
        // unknown arguments.
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--plain") == 0)
            bPlain = true;
    }
    // The backend must be in place before the first window is created.
    if (!PlatformSetWindowBackend(CreateX11Backend(display))) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    // The wheel over an open drop-down turns its months.
    VIZORegisterCalendarServices();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    CWinApp app(L"Buttons demo");
    // Chosen before the frame exists, so the frame and its bars start out with this look.
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    auto* pFrame = new CButtonsDemoFrame; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"Toolbar buttons", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(60, 60, 860, 460))) {
        std::fprintf(stderr, "no frame\n");
        return 1;
    }
    pFrame->m_bAutoMenuEnable = FALSE;
    app.m_pMainWnd = pFrame;
    auto* pView = new CButtonsDemoView; // deletes itself with its window
    // The size is only a placeholder: the frame's layout stretches the pane with this id over the
    // area the bars leave free.
    pView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST);
    pFrame->SetActiveView(pView, FALSE);
    pFrame->EnableDocking(0xF000);

    CVizoToolBar::SetSizes(CSize(23, 22), CSize(16, 16));
    CVizoToolBar::GetImages()->AttachBitmap(ButtonsDemoImages(6), CSize(16, 16));

    // Declared before the bar, so it is destroyed after it: the drop-down button on the bar keeps
    // a pointer to this source. It is created without WS_VISIBLE because it only supplies buttons.
    CVizoDropDownToolBar source;
    source.Create(pFrame, WS_CHILD | CBRS_VIZO_ALIGN_TOP, 0xE810);
    source.SetLockedSizes(CSize(23, 22), CSize(16, 16));
    source.GetLockedImages()->AttachBitmap(ButtonsDemoImages(4), CSize(16, 16));
    for (int i = 0; i < 4; ++i)
        source.InsertButton(new CVizoToolbarButton(41010 + static_cast<UINT>(i), i, nullptr, FALSE, TRUE));

    CVizoToolBar bar;
    bar.Create(pFrame, VIZO_DEFAULT_TOOLBAR_STYLE, 0xE820); // 0xE801 is the status bar's id
    // The plain buttons take the list combo's place and shift the rest: the editable combo has
    // index 1 normally but 4 with this option.
    if (bPlain)
        for (int i = 0; i < 4; ++i)
            bar.InsertButton(new CVizoToolbarButton(41020 + static_cast<UINT>(i), i));
    auto* pList = bPlain ? nullptr : new CVizoToolbarComboBoxButton(41001, -1, CBS_DROPDOWNLIST, 100);
    if (pList != nullptr) {
        for (const wchar_t* psz : {L"Alpha", L"Beta", L"Gamma", L"Delta"})
            pList->AddItem(psz);
        pList->SelectItem(1, FALSE);
        bar.InsertButton(pList);
    }
    auto* pEditable = new CVizoToolbarComboBoxButton(41002, -1, CBS_DROPDOWN, 100);
    pEditable->SetPrompt(L"Search");
    for (const wchar_t* psz : {L"one", L"two"})
        pEditable->AddItem(psz);
    // With no item selected the field is empty, which lets the prompt show.
    pEditable->SelectItem(-1, FALSE);
    bar.InsertButton(pEditable);
    auto* pEdit = new CVizoToolbarEditBoxButton(41003, -1, VIZO_TOOLBAR_EDIT_STYLE, 90);
    pEdit->SetPrompt(L"Find");
    bar.InsertButton(pEdit);
    bar.InsertButton(new CVizoToolbarFontCombo(41004, -1, VIZO_FONTTYPE_ALL, 1, CBS_DROPDOWN, 140));
    bar.InsertButton(new CVizoCalendarMenuButton(41005, 2, L"Date"));
    bar.InsertButton(new CVizoDropDownToolbarButton(L"Shapes", &source));
    // Both the frame and the bar must allow docking before DockControlBar is called.
    bar.EnableDocking(0xF000);
    pFrame->DockControlBar(&bar);
    // Layout has to be finished before the rectangles are printed, or the coordinates would not
    // match the screen.
    pFrame->RecalcLayout();
    pFrame->UpdateWindow();

    std::printf("ready %d\n", static_cast<int>(::getpid()));
    for (int i = 0; i < bar.GetCount(); ++i) {
        CRect r;
        bar.GetItemRect(i, &r);
        bar.ClientToScreen(&r);
        std::printf("button %d %s %ld %ld %ld %ld\n", i, bar.GetButton(i)->GetRuntimeClass()->m_lpszClassName,
                    static_cast<long>(r.left), static_cast<long>(r.top), static_cast<long>(r.right),
                    static_cast<long>(r.bottom));
    }
    std::fflush(stdout);
    MSG m;
    // Ends on 0, which is WM_QUIT, and also on -1, which reports an error.
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        // A message consumed here, such as a shortcut key, must not be dispatched too, or it would
        // be handled twice.
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    // The frame deleted itself with its window, so the pointer is cleared before the application
    // object is destroyed.
    app.m_pMainWnd = nullptr;
    return 0;
}
