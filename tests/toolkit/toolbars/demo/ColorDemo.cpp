// The colour pickers on a real display, under the XP look:
// `toolbar_color_demo [--display :N]` shows a frame whose view is painted in
// four coloured bands and whose toolbar holds a colour menu button; it prints
// "ready <pid>", then
//   button <left> <top> <right> <bottom>       the colour button (screen)
//   band <r> <g> <b> <left> <top> <right> <bottom>
// F2 in the view (command 41101) opens the colour dialog (modal), which
// prints its page tabs (0 Standard, 1 Custom) once shown:
//   tab <index> <left> <top> <right> <bottom>
// and when it ends the program prints "dialog <result> <r> <g> <b>". A pick in the button's
// popup prints "command 41100 <r> <g> <b>". Closing the frame ends it.
#include "LumbrResources_toolkit.h"
#include "VizoColorDialog.h"
#include "VizoColorMenuButton.h"
#include "VizoDockingRegistration.h"
#include "VizoDrawManager.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoToolBar.h"
#include "VizoToolbarServicesImpl.h"
#include "VizoToolkitStartUp.h"
#include "VizoPropertySheet.h"
#include "VizoVisualManagerXP.h"
#include "TabCtrl.h"
#include "WinApp.h"
#include "WindowSystem.h"
#include "X11Backend.h"
#include "../../../support/X11Demo.h"

#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

constexpr UINT kColorDemoButton = 41100;
constexpr UINT kColorDemoDialog = 41101;
const COLORREF kColorDemoBands[4] = {RGB(200, 30, 30), RGB(30, 160, 40), RGB(40, 60, 210), RGB(240, 200, 20)};

class CColorDemoView : public CView {
public:
    void OnDraw(CDC* pDC) override
    {
        CRect r;
        GetClientRect(r);
        for (int i = 0; i < 4; ++i) {
            CRect band = r;
            band.left = r.left + r.Width() * i / 4;
            band.right = r.left + r.Width() * (i + 1) / 4;
            pDC->FillSolidRect(band, kColorDemoBands[i]);
        }
    }

protected:
    // F2 opens the colour dialog on its own.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN && wParam == VK_F2) {
            GetParentFrame()->PostMessage(WM_COMMAND, kColorDemoDialog);
            return 0;
        }
        if (message == WM_LBUTTONDOWN)
            SetFocus();
        return CView::WindowProc(message, wParam, lParam);
    }
};

// The dialog reports its page tabs once it stands where it opens, so that
// a script clicks the tabs where they are, whatever the fonts make of them.
class CColorDemoDialog : public CVizoColorDialog {
public:
    using CVizoColorDialog::CVizoColorDialog;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL bResult = CVizoColorDialog::OnInitDialog();
        SetTimer(kLayoutTimer, 300, nullptr);
        return bResult;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == kLayoutTimer) {
            KillTimer(kLayoutTimer);
            if (CTabCtrl* pTab = GetSheet() != nullptr ? GetSheet()->GetTabControl() : nullptr) {
                for (int i = 0; i < pTab->GetItemCount(); ++i) {
                    CRect r;
                    pTab->GetItemRect(i, &r);
                    pTab->ClientToScreen(&r);
                    std::printf("tab %d %ld %ld %ld %ld\n", i, static_cast<long>(r.left), static_cast<long>(r.top),
                                static_cast<long>(r.right), static_cast<long>(r.bottom));
                }
                std::fflush(stdout);
            }
            return 0;
        }
        return CVizoColorDialog::WindowProc(message, wParam, lParam);
    }
    static constexpr UINT_PTR kLayoutTimer = 7;
};

class CColorDemoFrame : public CVizoFrameWnd {
public:
    CVizoColorMenuButton* m_pButton = nullptr;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const UINT nID = LOWORD(wParam);
        if (nID == kColorDemoDialog) {
            CColorDemoDialog dlg(RGB(128, 128, 128), 0, this);
            const INT_PTR nResult = dlg.DoModal();
            const COLORREF c = dlg.GetColor();
            std::printf("dialog %d %d %d %d\n", static_cast<int>(nResult), GetRValue(c), GetGValue(c), GetBValue(c));
            std::fflush(stdout);
            return TRUE;
        }
        if (nID == kColorDemoButton && m_pButton != nullptr) {
            const COLORREF c = m_pButton->GetColor();
            std::printf("command %u %d %d %d\n", nID, GetRValue(c), GetGValue(c), GetBValue(c));
            std::fflush(stdout);
            return TRUE;
        }
        return CVizoFrameWnd::OnCommand(wParam, lParam);
    }
};

HBITMAP ColorDemoImage()
{
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(16, 16), &pBits);
    auto* px = static_cast<std::uint32_t*>(pBits);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            px[y * 16 + x] = (x > 3 && x < 12 && y > 1 && y < 10) ? 0xFF404040u : 0x00000000u;
    return hbmp;
}

} // namespace

int main(int argc, char** argv)
{
    if (!OpenDemoDisplay(argc, argv))
        return 1;
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    VIZORegisterToolbarServices();
    CWinApp app(L"Colour demo");
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    auto* pFrame = new CColorDemoFrame; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"Colours", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(60, 60, 760, 460))) {
        std::fprintf(stderr, "no frame\n");
        return 1;
    }
    pFrame->m_bAutoMenuEnable = FALSE;
    app.m_pMainWnd = pFrame;
    auto* pView = new CColorDemoView; // deletes itself with its window
    pView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST);
    pFrame->SetActiveView(pView, FALSE);
    pFrame->EnableDocking(0xF000);

    CVizoToolBar::SetSizes(CSize(23, 22), CSize(16, 16));
    CVizoToolBar::GetImages()->AttachBitmap(ColorDemoImage(), CSize(16, 16));
    CVizoToolBar bar;
    // Not 0xE801: that is the status bar's id, which the frame writes prompts to.
    bar.Create(pFrame, VIZO_DEFAULT_TOOLBAR_STYLE, 0xE820);
    auto* pButton = new CVizoColorMenuButton(kColorDemoButton, L"Colour");
    pButton->SetImage(0);
    pButton->EnableAutomaticButton(L"Automatic", RGB(0, 0, 0));
    pButton->EnableOtherButton(L"More Colors...");
    bar.InsertButton(pButton);
    pFrame->m_pButton = pButton;
    bar.EnableDocking(0xF000);
    pFrame->DockControlBar(&bar);
    pFrame->RecalcLayout();
    pFrame->UpdateWindow();
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);

    std::printf("ready %d\n", static_cast<int>(::getpid()));
    CRect r;
    bar.GetItemRect(0, &r);
    bar.ClientToScreen(&r);
    std::printf("button %ld %ld %ld %ld\n", static_cast<long>(r.left), static_cast<long>(r.top),
                static_cast<long>(r.right), static_cast<long>(r.bottom));
    CRect rv;
    pView->GetClientRect(&rv);
    pView->ClientToScreen(&rv);
    for (int i = 0; i < 4; ++i)
        std::printf("band %d %d %d %ld %ld %ld %ld\n", GetRValue(kColorDemoBands[i]), GetGValue(kColorDemoBands[i]),
                    GetBValue(kColorDemoBands[i]), static_cast<long>(rv.left + rv.Width() * i / 4),
                    static_cast<long>(rv.top), static_cast<long>(rv.left + rv.Width() * (i + 1) / 4),
                    static_cast<long>(rv.bottom));
    std::fflush(stdout);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    app.m_pMainWnd = nullptr;
    return 0;
}
