// Menus on a real display under the XP look: `menu_demo [--display :N]
// [--fade MS] [--black]` (popups fade in, MS milliseconds a step; the Office
// 2007 Black look instead of XP)
// shows a frame with a menu bar ("&File" with a "&Recent" sub-menu, "&Edit",
// "&View" with the "UI Style" radio sub-menu and the "&Tools" sub-menu that
// tears off into a floating toolbar, "&Long" with forty items in a popup
// that resizes by its gripper) and
// a view whose right-click tracks "My menu" ("File" -> "xx"). It prints
// "ready <pid>", and after that, whenever something changes, a block of
// lines in screen coordinates:
//   title <index> <left> <top> <right> <bottom>         (menu-bar titles)
//   popup <level> <left> <top> <right> <bottom> <first visible item>
//   item <level> <index> <command> <checked 0/1> <left> <top> <right> <bottom>
//   grip <level> <x> <y>                                (a resizable popup's corner)
//   floating <id> <left> <top> <right> <bottom>         (a torn-off menu's bar)
//   floatbutton <command> <left> <top> <right> <bottom> (each of its buttons)
//   command <id>                                        (each command run)
//   tracked <id>                                        (a tracked menu's answer)
//   focus <window class>
//   end
// Closing the frame ends the program.
#include "LumbrResources_toolkit.h"
#include "VizoContextMenuManager.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoMenuBar.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoTearOffManager.h"
#include "VizoToolBar.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarServices.h"
#include "VizoToolbarServicesImpl.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager2007.h"
#include "VizoVisualManagerXP.h"
#include "VizoWorkspace.h"
#include "Resources.h"
#include "WinApp.h"
#include "WindowSystem.h"
#include "X11Backend.h"
#include "../../../../support/X11Demo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr UINT kStyleBlue = 32864;
constexpr UINT kStyleWhite = 32865;
constexpr UINT kStyleGray = 32866;
constexpr UINT kStyleBlack = 32867;
constexpr UINT kMyMenuXX = 32775;
constexpr UINT kLongFirst = 2000;
constexpr UINT kToolsBarId = 0xE720;

HMENU MenuDemoBar()
{
    HMENU hMenu = ::CreateMenu();
    HMENU hFile = ::CreatePopupMenu();
    ::AppendMenuW(hFile, MF_STRING, 1001, L"&Open...\tCtrl+O");
    ::AppendMenuW(hFile, MF_STRING, 1002, L"&Save\tCtrl+S");
    ::AppendMenuW(hFile, MF_SEPARATOR, 0, nullptr);
    HMENU hRecent = ::CreatePopupMenu();
    ::AppendMenuW(hRecent, MF_STRING, 1010, L"&One");
    ::AppendMenuW(hRecent, MF_STRING, 1011, L"&Two");
    ::AppendMenuW(hFile, MF_POPUP, reinterpret_cast<UINT_PTR>(hRecent), L"&Recent");
    ::AppendMenuW(hFile, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hFile, MF_STRING, 1003, L"E&xit");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), L"&File");

    HMENU hEdit = ::CreatePopupMenu();
    ::AppendMenuW(hEdit, MF_STRING, 1004, L"Cu&t\tCtrl+X");
    ::AppendMenuW(hEdit, MF_STRING, 1005, L"&Copy\tCtrl+C");
    ::AppendMenuW(hEdit, MF_STRING | MF_GRAYED, 1006, L"&Paste\tCtrl+V");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hEdit), L"&Edit");

    HMENU hView = ::CreatePopupMenu();
    HMENU hStyle = ::CreatePopupMenu();
    ::AppendMenuW(hStyle, MF_STRING, kStyleBlue, L"&Blue");
    ::AppendMenuW(hStyle, MF_STRING, kStyleBlack, L"Blac&k");
    ::AppendMenuW(hStyle, MF_STRING, kStyleGray, L"&Gray");
    ::AppendMenuW(hStyle, MF_STRING, kStyleWhite, L"&White");
    ::AppendMenuW(hView, MF_POPUP, reinterpret_cast<UINT_PTR>(hStyle), L"UI &Style");
    ::AppendMenuW(hView, MF_STRING, 1020, L"&Status Bar");
    HMENU hTools = ::CreatePopupMenu();
    ::AppendMenuW(hTools, MF_STRING, 1030, L"&Find");
    ::AppendMenuW(hTools, MF_STRING, 1031, L"&Replace");
    CString strTools(L"&Tools");
    VIZOEncodeTearOffId(kToolsBarId, strTools);
    ::AppendMenuW(hView, MF_POPUP, reinterpret_cast<UINT_PTR>(hTools), strTools);
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hView), L"&View");

    HMENU hLong = ::CreatePopupMenu();
    for (UINT i = 0; i < 40; ++i)
        ::AppendMenuW(hLong, MF_STRING, kLongFirst + i, (L"Item " + std::to_wstring(i + 1)).c_str());
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hLong), L"&Long");
    return hMenu;
}

// "My menu": "File" -> "xx".
HMENU MenuDemoMyMenu()
{
    HMENU hMenu = ::CreatePopupMenu();
    HMENU hFile = ::CreatePopupMenu();
    ::AppendMenuW(hFile, MF_STRING, kMyMenuXX, L"xx");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), L"File");
    return hMenu;
}

class CMenuDemoFrame : public CVizoFrameWnd {
public:
    std::vector<UINT> m_commands;
    std::vector<UINT> m_tracked;
    std::string m_strLast;
    UINT m_uiStyle = kStyleBlue;
    BOOL m_bStatusBar = TRUE;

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
        // The open chain, from the top-level popup down.
        std::vector<CVizoPopupMenu*> chain;
        for (CVizoPopupMenu* p = CVizoPopupMenu::GetSafeActivePopupMenu(); p != nullptr && chain.size() < 8;
             p = p->GetParentPopupMenu())
            chain.insert(chain.begin(), p);
        for (size_t level = 0; level < chain.size(); ++level) {
            CVizoPopupMenu* p = chain[level];
            if (p->GetSafeHwnd() == nullptr || !p->IsWindowVisible())
                continue;
            CRect r;
            p->GetWindowRect(&r);
            CVizoPopupMenuBar* pBar = p->GetMenuBar();
            out << "popup " << level << ' ' << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom << ' '
                << pBar->m_iOffset << '\n';
            // The corner that resizes it: the first point inward from the
            // bottom-right that the popup calls its bottom-right edge.
            if (p->IsResizable()) {
                for (int d = 0; d < 24; ++d) {
                    const CPoint pt(r.right - 1 - d, r.bottom - 1 - d);
                    if (p->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)) == HTBOTTOMRIGHT) {
                        out << "grip " << level << ' ' << pt.x << ' ' << pt.y << '\n';
                        break;
                    }
                }
            }
            for (int i = 0; i < pBar->GetCount(); ++i) {
                const CVizoToolbarButton* b = pBar->GetButton(i);
                CRect rb = b->m_rect;
                if (rb.IsRectEmpty())
                    continue;
                pBar->ClientToScreen(&rb);
                out << "item " << level << ' ' << i << ' ' << b->m_nID << ' '
                    << ((b->m_nStyle & TBBS_VIZO_CHECKED) != 0 ? 1 : 0) << ' ' << rb.left << ' ' << rb.top << ' '
                    << rb.right << ' ' << rb.bottom << '\n';
            }
        }
        for (IVizoToolBar* pItem : g_ToolbarList) {
            auto* pTorn = dynamic_cast<CVizoToolBar*>(pItem);
            if (pTorn == nullptr || pTorn->GetSafeHwnd() == nullptr || !pTorn->IsFloating() ||
                pTorn->GetDlgCtrlID() != static_cast<int>(kToolsBarId))
                continue;
            CRect r;
            pTorn->GetWindowRect(&r);
            out << "floating " << kToolsBarId << ' ' << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom
                << '\n';
            for (int i = 0; i < pTorn->GetCount(); ++i) {
                CRect rb;
                pTorn->GetItemRect(i, &rb);
                pTorn->ClientToScreen(&rb);
                out << "floatbutton " << pTorn->GetButtonCommand(i) << ' ' << rb.left << ' ' << rb.top << ' '
                    << rb.right << ' ' << rb.bottom << '\n';
            }
        }
        for (UINT id : m_commands)
            out << "command " << id << '\n';
        for (UINT id : m_tracked)
            out << "tracked " << id << '\n';
        wchar_t cls[64] = L"none";
        if (HWND h = ::GetFocus())
            ::GetClassNameW(h, cls, 64);
        std::string strClass;
        for (const wchar_t* c = cls; *c; ++c)
            strClass += *c < 128 ? static_cast<char>(*c) : '?';
        out << "focus " << strClass << '\n';
        out << "end\n";
        return out.str();
    }

protected:
    static BOOL IsDemoCommand(UINT nID)
    {
        return (nID >= 1001 && nID <= 1031) || (nID >= kStyleBlue && nID <= kStyleBlack) ||
               (nID >= kLongFirst && nID < kLongFirst + 40);
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode == CN_UPDATE_COMMAND_UI && pExtra != nullptr && IsDemoCommand(nID)) {
            auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
            pCmdUI->Enable(nID != 1006);
            if (nID >= kStyleBlue && nID <= kStyleBlack)
                pCmdUI->SetRadio(nID == m_uiStyle);
            else if (nID == 1020)
                pCmdUI->SetCheck(m_bStatusBar ? 1 : 0);
            return TRUE;
        }
        if (nCode == CN_COMMAND && pHandlerInfo != nullptr && IsDemoCommand(nID))
            return nID != 1006; // a handler exists
        if (nCode == CN_COMMAND && pHandlerInfo == nullptr && IsDemoCommand(nID)) {
            m_commands.push_back(nID);
            if (nID >= kStyleBlue && nID <= kStyleBlack)
                m_uiStyle = nID;
            if (nID == 1020)
                m_bStatusBar = !m_bStatusBar;
            return TRUE;
        }
        return CVizoFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    // The forty-item menu may be resized by the user.
    BOOL OnShowPopupMenu(CVizoPopupMenu* pPopup) override
    {
        if (pPopup != nullptr && !pPopup->IsResizable())
            if (CVizoPopupMenuBar* pBar = pPopup->GetMenuBar(); pBar != nullptr && pBar->CommandToIndex(kLongFirst) >= 0)
                pPopup->EnableResizeWithMinSize(120, 120);
        return CVizoFrameWnd::OnShowPopupMenu(pPopup);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == 77) {
            PrintDemoStateIfChanged(m_strLast, Describe());
            return 0;
        }
        return CVizoFrameWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override
    {
        ::PostQuitMessage(0);
        CVizoFrameWnd::PostNcDestroy();
    }
};

// The view: a light field; a right-click tracks "My menu" at the pointer.
class CMenuDemoView : public CView {
public:
    CMenuDemoFrame* m_pFrame = nullptr;

    void OnDraw(CDC* pDC) override
    {
        CRect r;
        GetClientRect(r);
        CBrush brush(RGB(236, 236, 228));
        pDC->FillRect(r, &brush);
        pDC->SetBkMode(TRANSPARENT);
        pDC->TextOut(20, 20, L"Right-click for My menu");
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CONTEXTMENU && g_pContextMenuManager != nullptr) {
            HMENU hMenu = MenuDemoMyMenu();
            const UINT uiCmd = g_pContextMenuManager->TrackPopupMenu(hMenu, GET_X_LPARAM(lParam),
                                                                     GET_Y_LPARAM(lParam), this);
            ::DestroyMenu(hMenu);
            m_pFrame->m_tracked.push_back(uiCmd);
            return 0;
        }
        return CView::WindowProc(message, wParam, lParam);
    }
};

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
    // The toolkit's strings (the tear-off strip's tip) from the resources.
    AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    CWinApp app(L"Menu demo");
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    auto* pWorkspace = new CVizoWorkspace; // lives for the process
    pWorkspace->m_bCreateMenuBar = TRUE;
    CVizoMenuBar::SetRecentlyUsedMenus(FALSE);
    CVizoPopupMenu::SetForceShadow(TRUE);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--black") == 0) {
            CVizoVisualManager2007::SetStyle(CVizoVisualManager2007::VS2007_ObsidianBlack);
            CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2007));
        }
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--fade") == 0) {
            CVizoPopupMenu::SetAnimationType(CVizoPopupMenu::PopupAnimationFade);
            CVizoPopupMenu::SetAnimationSpeed(static_cast<UINT>(std::max(1, std::atoi(argv[i + 1]))));
        }
    // Menus whose text carries a tear-off id tear off into bars of these ids.
    g_pMenuTearOffManager = new CVizoTearOffIdRegistry(kToolsBarId, kToolsBarId + 8); // lives for the process
    auto* pContextMenus = new CVizoContextMenuManager; // lives for the process
    (void)pContextMenus;

    auto* pFrame = new CMenuDemoFrame; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"Menu demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(60, 60, 760, 560))) {
        std::fprintf(stderr, "no frame\n");
        return 1;
    }
    app.m_pMainWnd = pFrame;
    ::SetMenu(pFrame->GetSafeHwnd(), MenuDemoBar());
    if (!pFrame->GetFrameImpl().CreateMenuBar()) {
        std::fprintf(stderr, "no menu bar\n");
        return 1;
    }
    auto* pView = new CMenuDemoView; // deletes itself with its window
    pView->m_pFrame = pFrame;
    pView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST);
    pFrame->SetActiveView(pView, FALSE);
    pFrame->RecalcLayout();
    pFrame->UpdateWindow();
    std::printf("ready %d\n", static_cast<int>(::getpid()));
    std::fflush(stdout);
    pFrame->SetTimer(77, 100, nullptr);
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
