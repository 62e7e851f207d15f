// User tools on a real display under the XP look:
// `tools_demo [--display :N] --tool <program> [--sheet]` shows a frame whose
// "&Tools" menu lists one user tool, "Write argv", that starts the program
// with the arguments `a "b c" $HOME;x`, and "&Customize..." (1040) that
// opens the customise sheet, whose Tools, Keyboard and Mouse pages list the
// frame's tools, commands and views (--sheet opens it at once). It prints
// "ready <pid>", then on each change:
//   title <index> <left> <top> <right> <bottom>
//   item <level> <index> <command> <left> <top> <right> <bottom>
//   sheet <left> <top> <right> <bottom>
//   tab <index> <left> <top> <right> <bottom> <page title>
//   end
#include "LumbrResources_toolkit.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoKeyboardManager.h"
#include "VizoMenuBar.h"
#include "VizoMouseManager.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarCustomize.h"
#include "VizoToolbarServicesImpl.h"
#include "VizoToolkitStartUp.h"
#include "VizoUserTool.h"
#include "VizoUserToolsManager.h"
#include "VizoVisualManagerXP.h"
#include "VizoWorkspace.h"
#include "Resources.h"
#include "TabCtrl.h"
#include "Utf16.h"
#include "WinApp.h"
#include "../../../../support/X11Demo.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

// The Tools menu is built with this command alone, as the place where the manager's tools go; the
// tools themselves take the ten ids from 1101 to 1110.
constexpr UINT kToolsDummy = 1100;
constexpr UINT kToolFirst = 1101;
constexpr UINT kToolLast = 1110;
constexpr UINT kCustomize = 1040;

// Builds the menu with two titles: File, which holds Customize, and Tools, which holds only the
// placeholder. Appending a popup hands it to its parent, so destroying the returned menu destroys
// the popups too.
HMENU ToolsDemoMenu()
{
    HMENU hMenu = ::CreateMenu();
    HMENU hFile = ::CreatePopupMenu();
    ::AppendMenuW(hFile, MF_STRING, kCustomize, L"&Customize...");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), L"&File");
    HMENU hTools = ::CreatePopupMenu();
    ::AppendMenuW(hTools, MF_STRING, kToolsDummy, L"User tools");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hTools), L"&Tools");
    return hMenu;
}

class CToolsDemoFrame : public CVizoFrameWnd {
public:
    // The last report printed. The timer passes it along with a new one, so an unchanged state
    // prints nothing.
    std::string m_strLast;

    // The customise sheet an application opens: its Tools, Keyboard and
    // Mouse pages list the frame's commands and views.
    void OpenSheet()
    {
        // Only one sheet at a time: a second request while one is open does nothing.
        if (VIZOGetCustomizeSheet() != nullptr)
            return;
        CVizoToolbarServices& toolbars = VizoToolbarNeighbour::Get();
        if (CVizoToolbarCustomize* pSheet = toolbars.CreateCustomizeDialog(this, TRUE, 0x0F, nullptr))
            toolbars.ShowCustomizeDialog(pSheet);
    }
    // Builds a full report of what can be clicked: the menu titles, the items of the active popup,
    // and the sheet with its tabs, ended by "end" so that a reader knows it is complete. All
    // rectangles are in screen coordinates and can be used for moving the pointer as they are.
    std::string Describe()
    {
        std::ostringstream out;
        if (CVizoMenuBar* pBar = GetFrameImpl().GetMenuBar()) {
            for (int i = 0; i < pBar->GetCount(); ++i) {
                CRect r;
                pBar->GetItemRect(i, &r);
                pBar->ClientToScreen(&r);
                out << "title " << i << ' ' << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom << '\n';
            }
        }
        // Reports just the active popup, so the level printed is a constant 0.
        if (CVizoPopupMenu* p = CVizoPopupMenu::GetSafeActivePopupMenu(); p != nullptr && p->IsWindowVisible()) {
            CVizoPopupMenuBar* pBar = p->GetMenuBar();
            for (int i = 0; i < pBar->GetCount(); ++i) {
                CRect rb = pBar->GetButton(i)->m_rect;
                // Buttons without a rectangle aren't laid out and can't be clicked. They are
                // skipped but still counted, so the printed indices may have gaps.
                if (rb.IsRectEmpty())
                    continue;
                pBar->ClientToScreen(&rb);
                out << "item 0 " << i << ' ' << pBar->GetButton(i)->m_nID << ' ' << rb.left << ' ' << rb.top << ' '
                    << rb.right << ' ' << rb.bottom << '\n';
            }
        }
        // The sheet object can exist without a window, so the handle is checked before its
        // rectangle is asked for.
        if (CVizoToolbarCustomize* pSheet = VIZOGetCustomizeSheet(); pSheet != nullptr && pSheet->GetSafeHwnd() != nullptr) {
            CRect r;
            pSheet->GetWindowRect(&r);
            out << "sheet " << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom << '\n';
            if (CTabCtrl* pTab = pSheet->GetTabControl()) {
                for (int i = 0; i < pTab->GetItemCount(); ++i) {
                    // Zero-filled, so that a failed GetItem prints an empty title and not stray
                    // memory; titles are cut to fit the 64 characters, terminator included. The
                    // title goes last on its line because it may contain spaces.
                    wchar_t text[64] = {};
                    TCITEMW item{};
                    item.mask = TCIF_TEXT;
                    item.pszText = text;
                    item.cchTextMax = 64;
                    pTab->GetItem(i, &item);
                    CRect rt;
                    pTab->GetItemRect(i, &rt);
                    pTab->ClientToScreen(&rt);
                    out << "tab " << i << ' ' << rt.left << ' ' << rt.top << ' ' << rt.right << ' ' << rt.bottom << ' '
                        << PlatformWideToUtf8(text) << '\n';
                }
            }
        }
        out << "end\n";
        return out.str();
    }

protected:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // Handles Customize for the menu item, the Ctrl+K accelerator and the mouse view alike.
        // The update request has to be answered with Enable, or the item would be greyed for want
        // of a handler in the message map.
        if (nID == kCustomize) {
            if (nCode == CN_UPDATE_COMMAND_UI && pExtra != nullptr) {
                static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
                return TRUE;
            }
            if (nCode == CN_COMMAND) {
                // With pHandlerInfo set, the caller only asks whether a handler exists; the answer
                // is TRUE but the sheet must not open.
                if (pHandlerInfo == nullptr)
                    OpenSheet();
                return TRUE;
            }
        }
        return CVizoFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Timer 77 is the one main starts at 100 ms. Polling catches every kind of change, such as
        // a menu opening or a tab moving, without hooks in the windows concerned.
        if (message == WM_TIMER && wParam == 77) {
            PrintDemoStateIfChanged(m_strLast, Describe());
            return 0;
        }
        return CVizoFrameWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override
    {
        ::PostQuitMessage(0);
        // Has to be the last statement, since the base call deletes the frame.
        CVizoFrameWnd::PostNcDestroy();
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (!OpenDemoDisplay(argc, argv))
        return 1;
    const char* pszTool = nullptr;
    bool bSheet = false;
    // `--tool` needs a value after it and is ignored as the last argument. Other arguments, such
    // as `--display` and its value, are passed over here.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--tool") == 0 && i + 1 < argc)
            pszTool = argv[++i];
        else if (std::strcmp(argv[i], "--sheet") == 0)
            bSheet = true;
    }
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    // Set ahead of the start-up and registration calls, so that any string they load already comes
    // from the resource chain.
    AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    VIZORegisterToolbarServices();
    CWinApp app(L"Tools demo");
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    auto* pWorkspace = new CVizoWorkspace; // lives for the process
    pWorkspace->m_bCreateMenuBar = TRUE;
    // With this off, menus show all their items at once and don't hold back the rarely used ones,
    // which a driver looking for an item would not find.
    CVizoMenuBar::SetRecentlyUsedMenus(FALSE);

    CVizoUserToolsManager tools(kToolsDummy, kToolFirst, kToolLast);
    // The manager lives on main's stack, so this pointer is cleared again before main returns.
    g_pUserToolsManager = &tools;
    if (pszTool != nullptr) {
        // Created before the link so that it gets the first id, 1101, which the X11 test waits
        // for. The link then gets 1102, or 1101 when no `--tool` was given.
        CVizoUserTool* pTool = tools.CreateNewTool();
        pTool->m_strLabel = L"&Write argv";
        pTool->SetCommand(CString(pszTool));
        pTool->m_strArguments = L"a \"b c\" $HOME;x";
    }
    CVizoUserTool* pLink = tools.CreateNewTool();
    pLink->m_strLabel = L"&Home page";
    pLink->SetCommand(L"https://example.com");
    pWorkspace->InitMouseManager();
    // The cast gives null if no manager of this class is in place, and the views are then left
    // out.
    if (auto* pMouse = dynamic_cast<CVizoMouseManager*>(g_pMouseManager)) {
        pMouse->AddView(1, L"Addresses");
        pMouse->AddView(2, L"Groups");
        pMouse->AddView(3, L"alpha");
        // Only the first view is given a command; the other two start without one.
        pMouse->SetViewCommand(1, kCustomize);
    }
    auto* pKeys = new CVizoKeyboardManager; // lives for the process
    (void)pKeys;

    auto* pFrame = new CToolsDemoFrame; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"Tools demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 840, 620))) {
        std::fprintf(stderr, "no frame\n");
        return 1;
    }
    app.m_pMainWnd = pFrame;
    // Ctrl+K sends the Customize command, which also gives the Keyboard page an existing shortcut
    // to show.
    ACCEL accel[] = {{FVIRTKEY | FCONTROL, 'K', kCustomize}};
    pFrame->m_hAccelTable = ::CreateAcceleratorTableW(accel, 1);
    ::SetMenu(pFrame->GetSafeHwnd(), ToolsDemoMenu());
    if (!pFrame->GetFrameImpl().CreateMenuBar()) {
        std::fprintf(stderr, "no menu bar\n");
        return 1;
    }
    pFrame->RecalcLayout();
    pFrame->UpdateWindow();
    if (bSheet)
        pFrame->OpenSheet();
    // Printed before the timer starts, so "ready" is the first line a reader gets and no report
    // can come ahead of it. The flush is needed because stdout is fully buffered when it is a
    // pipe.
    std::printf("ready %d\n", static_cast<int>(::getpid()));
    std::fflush(stdout);
    pFrame->SetTimer(77, 100, nullptr);
    MSG m;
    // Ends on WM_QUIT, where GetMessageW returns 0, and also on its error value -1, which a plain
    // truth test would take for a message.
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    // The frame has deleted itself by the time the loop ends, so the application must not keep the
    // pointer into its own destruction.
    app.m_pMainWnd = nullptr;
    g_pUserToolsManager = nullptr;
    return 0;
}
