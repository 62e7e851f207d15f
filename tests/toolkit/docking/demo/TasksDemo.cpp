// The tasks pane and the searching toolbox on a real display, for a look by
// eye: a frame with a tasks pane docked left (two pages, images, a wrapped
// task, a disabled one, a hosted edit) and a toolbox docked right. It prints
// "ready" and the screen points the script clicks, and each command a task
// or a tool sends. With --float the tasks pane floats in its own frame.
#include "LumbrResources_toolkit.h"
#include "VizoCaptionButton.h"
#include "VizoContextMenuManager.h"
#include "VizoDockingRegistration.h"
#include "VizoDrawManager.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoTaskPaneTabWnd.h"
#include "VizoTasksPane.h"
#include "VizoTaskPaneMiniFrameWnd.h"
#include "VizoToolBoxPage.h"
#include "VizoToolbarServicesImpl.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManager2007.h"
#include "VizoVisualManagerXP.h"

#include "CmdUI.h"
#include "Edit.h"
#include "WinApp.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdio>
#include <cstring>

namespace {

class CDemoFrame : public CVizoFrameWnd {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        std::printf("command %u from %s\n", LOWORD(wParam), lParam != 0 ? "toolbox" : "task");
        std::fflush(stdout);
        return CVizoFrameWnd::OnCommand(wParam, lParam);
    }
    // The application's loop disables commands nobody updates: the frame
    // answers for the tasks and tools (one task stays disabled).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode == CN_UPDATE_COMMAND_UI && pExtra != nullptr && ((nID >= 100 && nID <= 300) || (nID >= 700 && nID < 800))) {
            static_cast<CCmdUI*>(pExtra)->Enable(nID != kDisabledTask);
            return TRUE;
        }
        return CVizoFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    static constexpr UINT kDisabledTask = 703;
};

HBITMAP MakeStrip()
{
    static const std::uint32_t colors[] = {0xFFC04040u, 0xFF40A040u, 0xFF4060C0u, 0xFFC0A020u};
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(64, 16), &pBits);
    auto* p = static_cast<std::uint32_t*>(pBits);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x)
            p[y * 64 + x] = (x % 16 >= 2 && x % 16 < 14 && y >= 2 && y < 14) ? colors[x / 16] : 0;
    return hbmp;
}

void Point(const char* name, CWnd* pWnd, CPoint pt)
{
    pWnd->ClientToScreen(&pt);
    std::printf("point %s %ld %ld\n", name, static_cast<long>(pt.x), static_cast<long>(pt.y));
}

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    bool bBlue = false;
    bool bTabs = false;
    bool bFloat = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--blue") == 0)
            bBlue = true;
        else if (std::strcmp(argv[i], "--tabs") == 0)
            bTabs = true;
        else if (std::strcmp(argv[i], "--float") == 0)
            bFloat = true;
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
    // The menus, as the program has them: the pages drop from a caption
    // menu button and the looks draw the menus.
    VIZORegisterToolbarServices();
    CVizoContextMenuManager menus;
    CWinApp app(L"Tasks demo");
    if (bBlue)
        CVizoVisualManager2007::SetStyle(CVizoVisualManager2007::VS2007_LunaBlue);
    CVizoVisualManager::SetActiveClass(bBlue ? RUNTIME_CLASS(CVizoVisualManager2007) : RUNTIME_CLASS(CVizoVisualManagerXP));

    auto* pFrame = new CDemoFrame; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"Tasks demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 1040, 740)))
        return 1;
    app.m_pMainWnd = pFrame;
    pFrame->EnableDocking(0xF000);

    CVizoTasksPane pane;
    // Floating, in a frame of its own (without the shared-frame bit 0x40),
    // whose caption carries the navigation.
    pane.CreateInRect(L"Tasks", pFrame, CRect(0, 0, 260, 600), TRUE, 3400, bFloat ? 0x56001100 : 0x56001140, 0x20, 15);
    pane.EnableDocking(0xF000);
    pFrame->DockControlBar(&pane);
    pane.GetTaskImages().SetImageSize(CSize(16, 16));
    pane.GetTaskImages().AddImage(MakeStrip(), TRUE);
    pane.SetTaskImageSize(CSize(16, 16));
    pane.m_bWrapTasks = TRUE;
    pane.AddPage(L"Details");
    const int g0 = pane.AddGroup(L"File and Folder Tasks");
    pane.AddTask(g0, L"Make a new folder", 0, 701);
    pane.AddTask(g0, L"Publish this folder to the Web and share it with everyone", 1, 702);
    pane.AddTask(g0, L"Share this folder", 2, 703);
    pane.GetTask(g0, 2)->m_bEnabled = FALSE;
    const int g1 = pane.AddGroup(L"Search", FALSE, TRUE);
    CEdit edit;
    edit.Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 10, 10), &pane, 77);
    pane.AddWindow(g1, edit.GetSafeHwnd(), 22);
    pane.AddTask(g1, L"Search the documents", 3, 704);
    const int g2 = pane.AddGroup(L"Other Places");
    for (int i = 0; i < 26; ++i) {
        CString s;
        s.Format(L"Place %d", i + 1);
        pane.AddTask(g2, s, i % 4, static_cast<UINT>(710 + i));
    }
    const int g3 = pane.AddGroup(L"Details", FALSE, FALSE, nullptr);
    pane.AddTask(g3, L"Modified: today", -1, 0);
    const int gPage = pane.AddGroup(1, L"Details page");
    pane.AddTask(gPage, L"On the second page", 0, 720);

    CVizoToolBoxEx box;
    box.EnableSearchBox(TRUE);
    box.m_strNothingFound = L"Nothing found";
    box.CreateInRect(L"Toolbox", pFrame, CRect(0, 0, 240, 600), TRUE, 3401, 0x56004140, 0x20, 15);
    box.EnableDocking(0xF000);
    pFrame->DockControlBar(&box);
    CVizoToolBoxPage* p0 = box.AddToolsPage(L"Common Controls", 0);
    p0->GetImages().SetImageSize(CSize(16, 16));
    p0->GetImages().AddImage(MakeStrip(), TRUE);
    int n = 0;
    for (LPCTSTR t : {L"Pointer", L"Button", L"Check Box", L"Radio Button", L"Label", L"Text Box"})
        p0->AddButton(100, n++ % 4, t);
    CVizoToolBoxPage* p1 = box.AddToolsPage(L"Shapes", 1);
    p1->GetImages().SetImageSize(CSize(16, 16));
    p1->GetImages().AddImage(MakeStrip(), TRUE);
    for (int i = 0; i < 11; ++i)
        p1->AddButton(200, i % 4, L"Shape button");
    CVizoToolBoxPage* p2 = box.AddToolsPage(L"Data", 0);
    p2->AddButton(300, -1, L"Table");
    p2->AddButton(300, -1, L"Query");
    box.AdjustBarLayout();
    pFrame->RecalcLayout();
    PlatformPumpMessages();

    pane.EnablePageTabs(bTabs);
    pane.RecalcPaneLayout();
    if (CVizoTaskPaneTabWnd* pTabs = pane.GetPageTabs(); pTabs != nullptr && pTabs->IsWindowVisible()) {
        CRect rectTab;
        pTabs->GetTabRect(1, rectTab);
        Point("tab1", pTabs, rectTab.CenterPoint());
    }
    if (bFloat) {
        pane.FloatControlBar(CRect(420, 140, 700, 640));
        PlatformPumpMessages();
    }
    // The caption's navigation buttons, where the caption has them.
    CWnd* pCaptionOwner = &pane;
    if (CVizoMiniFrameWnd* pMini = pane.GetParentMiniFrame(TRUE)) {
        pCaptionOwner = pMini;
        pMini->SendMessage(WM_NCPAINT);
    } else {
        pane.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    }
    CRect rectOwner;
    pCaptionOwner->GetWindowRect(&rectOwner);
    const std::vector<CVizoCaptionButton*> buttons =
        pCaptionOwner == &pane ? pane.GetCaptionButtons()
                               : static_cast<CVizoMiniFrameWnd*>(pCaptionOwner)->GetCaptionButtonList();
    for (CVizoCaptionButton* p : buttons) {
        if (p == nullptr || p->IsHidden())
            continue;
        const CPoint pt = p->GetRect().CenterPoint() + rectOwner.TopLeft();
        const char* name = p->GetHit() == CVizoTasksPane::kHitBack      ? "back"
                           : p->GetHit() == CVizoTasksPane::kHitForward ? "forward"
                           : p->GetHit() == CVizoTasksPane::kHitPagesMenu ? "pages"
                                                                          : nullptr;
        if (name != nullptr)
            std::printf("point %s %ld %ld\n", name, static_cast<long>(pt.x), static_cast<long>(pt.y));
    }
    Point("caption0", &pane, pane.GetGroup(g0)->m_rect.CenterPoint());
    Point("task0", &pane, pane.GetTask(g0, 0)->m_rect.CenterPoint());
    Point("tasks", &pane, CPoint(120, 300));
    Point("search", box.GetSearchBox(), CPoint(20, 8));
    Point("tool1", p0, p0->GetButton(1)->m_rect.CenterPoint());
    std::printf("ready\n");
    std::fflush(stdout);
    // The application's loop: its idle pass updates the panes' commands, as
    // an application's would (the pane's keyboard selection depends on it).
    return app.Run();
}
