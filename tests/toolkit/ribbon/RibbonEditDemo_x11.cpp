// Ribbon edits and combo boxes on a real display, for a run with xdotool:
// `ribbon_edit_demo [--display :N]` prints "ready", then one "element" line
// per element (id, screen rectangle; for combo boxes also the drop-down
// button's) and, for every command an element sends, "command <id>
// <reason> <text>". Closing the frame ends the program.
#include "LumbrResources_toolkit.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoListRegistration.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonComboBox.h"
#include "VizoRibbonEdit.h"
#include "VizoRibbonFontSizeComboBox.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerXP.h"
#include "WinApp.h"
#include "WindowSystem.h"
#include "X11Backend.h"
#include "../../support/X11Demo.h"

#include <cstdio>
#include <cstring>

namespace {

// Builds one frame with a ribbon bar of five elements and runs a message loop until the frame
// goes. The bar is filled and laid out before any rectangle is read, because DemoPrintElement
// turns the laid-out positions into screen coordinates for the driver. Commands come back through
// CEditDemoFrame::OnCommand, which looks the sender up through this pointer. The pointer stays
// null until the bar exists, so commands that arrive earlier go to the base class.
CVizoRibbonBar* g_pDemoBar = nullptr;

class CEditDemoFrame : public CVizoFrameWnd {
protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // A nonzero lParam is a control's window handle, so notifications of hosted controls skip
        // this block and go to the base class.
        if (lParam == 0 && g_pDemoBar != nullptr) {
            if (auto* pEdit = DYNAMIC_DOWNCAST(CVizoRibbonEdit, g_pDemoBar->FindByID(LOWORD(wParam), FALSE))) {
                std::printf("command %u %d %s\n", LOWORD(wParam), pEdit->GetCommitReason(),
                            CStringA(pEdit->GetEditText()).GetString());
                // Output to a pipe is block-buffered; without the flush a waiting driver would not
                // see the command until exit.
                std::fflush(stdout);
                return TRUE;
            }
        }
        return CVizoFrameWnd::OnCommand(wParam, lParam);
    }
    void PostNcDestroy() override
    {
        ::PostQuitMessage(0);
        // The base call comes last because the frame deletes itself there; no member may be
        // touched after it.
        CVizoFrameWnd::PostNcDestroy();
    }
};

void DemoPrintElement(CVizoRibbonEdit* p)
{
    CRect rect = p->GetRect();
    // The rectangle is relative to the bar, while xdotool clicks at screen positions.
    g_pDemoBar->ClientToScreen(rect);
    std::printf("element %u %d %d %d %d", p->GetID(), rect.left, rect.top, rect.Width(), rect.Height());
    if (auto* pCombo = DYNAMIC_DOWNCAST(CVizoRibbonComboBox, p)) {
        CRect rectDrop = pCombo->GetDropDownRect();
        g_pDemoBar->ClientToScreen(rectDrop);
        std::printf(" drop %d %d", rectDrop.CenterPoint().x, rectDrop.CenterPoint().y);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    // The display has to be open before any window is made; a failure ends the program with exit
    // code 1.
    if (!OpenDemoDisplay(argc, argv))
        return 1;
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    VIZORegisterRibbonServices();
    VIZORegisterListServices();
    CWinApp app(L"Ribbon edit demo");
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    auto* pFrame = new CEditDemoFrame; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"Ribbon edit demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(60, 60, 900, 360))) {
        std::fprintf(stderr, "no frame\n");
        return 1;
    }
    app.m_pMainWnd = pFrame;
    auto* pBar = new CVizoRibbonBar; // lives for the process
    if (!pBar->Create(pFrame)) {
        std::fprintf(stderr, "no ribbon bar\n");
        return 1;
    }
    g_pDemoBar = pBar;
    auto* pName = new CVizoRibbonEdit(3001, 110, L"Name");
    pName->SetPrompt(L"Type a name");
    auto* pCount = new CVizoRibbonEdit(3002, 50, L"Count");
    // The start value of 7 lies inside the range 0 to 99, so a step in either direction changes
    // it.
    pCount->EnableSpinButtons(0, 99);
    pCount->SetEditText(L"7");
    auto* pFolder = new CVizoRibbonComboBox(3003, FALSE, 100, L"Folder");
    for (const wchar_t* s : {L"Inbox", L"Archive", L"Sent", L"Spam"})
        pFolder->AddItem(s);
    pFolder->SelectItem(0);
    auto* pSize = new CVizoRibbonFontSizeComboBox(3004, TRUE, 50);
    pSize->SelectItem(3);
    // A long list: every one of 20,000 addresses can be reached.
    auto* pAddress = new CVizoRibbonComboBox(3005, FALSE, 150, L"Address");
    // The numbers run from 00000 to 19999. Zero-padding to five digits keeps all entries equally
    // long, so text order and numeric order agree.
    for (int i = 0; i < 20000; ++i) {
        CString str;
        str.Format(L"user%05d@example.org", i);
        pAddress->AddItem(str);
    }
    // The casts give the braced list one common element type; the order here is the order in which
    // the elements join the bar.
    for (CVizoBaseRibbonElement* p : {static_cast<CVizoBaseRibbonElement*>(pName), static_cast<CVizoBaseRibbonElement*>(pCount),
                                      static_cast<CVizoBaseRibbonElement*>(pFolder), static_cast<CVizoBaseRibbonElement*>(pSize),
                                      static_cast<CVizoBaseRibbonElement*>(pAddress)})
        pBar->AddToTabs(p);
    // Frame and bar are laid out before DemoPrintElement runs, since GetRect has no useful answer
    // earlier.
    pFrame->RecalcLayout();
    pBar->ForceRecalcLayout(TRUE);
    // Paints at once, so the window is already drawn when the driver reads "ready".
    pFrame->UpdateWindow();
    std::printf("ready\n");
    for (CVizoRibbonEdit* p : {static_cast<CVizoRibbonEdit*>(pName), pCount, static_cast<CVizoRibbonEdit*>(pFolder),
                               static_cast<CVizoRibbonEdit*>(pSize), static_cast<CVizoRibbonEdit*>(pAddress)})
        DemoPrintElement(p);
    std::fflush(stdout);
    MSG m;
    // The test for greater than 0 ends the loop on WM_QUIT, which gives 0, and also on an error,
    // which gives -1.
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        // Windows get to see a key here before it is translated. A message handled this way must
        // not be dispatched as well, or it would act twice.
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    // The frame has deleted itself by now while app lives until the return, so the pointer must
    // not be left dangling.
    app.m_pMainWnd = nullptr;
    return 0;
}
