// The application's ribbon on a real display: `ribbon_demo [--display :N]
// [--registry DIR] [--more-tabs] [--backstage [--slide-ms N]] [--description]
// [--mini-toolbar]` shows a
// frame with the application ribbon (RibbonAppContent.h) and a plain view;
// --description builds the ribbon from the description resource instead; --more-tabs
// appends three small categories ("Two", "Three", "Four") for the wheel;
// --backstage adds an application button opening a backstage view
// ("&Save" sends 2001; pages "&Recent" with three recent files and their
// folders, "&Files" with the files alone, "&Options" with a group of two
// property pages, "&Help" without a window), its pages sliding for 300 ms
// or N; --mini-toolbar makes a right click in the view open a mini toolbar
// there with copies of 2010, 2011, 3009 and "UI Style". The ribbon's state
// (quick access commands, minimised) is loaded at start and saved when the
// frame closes, under DIR when given. It prints "ready <pid>", and after
// that, whenever something changes, a block of lines in screen coordinates:
//   ribbon <left> <top> <right> <bottom> <minimised 0/1> <collapsed 0/1> <active category>
//   tab <index> <left> <top> <right> <bottom>
//   element <id> <checked 0/1> <left> <top> <right> <bottom>   (shown elements)
//   qat <id> <left> <top> <right> <bottom>                      (quick access commands)
//   popup <left> <top> <right> <bottom>                         (the open popup)
//   item <command> <left> <top> <right> <bottom>                (its items, ids as signed)
//   keytip <text> <left> <top> <right> <bottom>
//   command <id>                                                (each command run)
//   toggle <minimised>                                          (minimise notifications)
//   backstage <left> <top> <right> <bottom> <selected page> <sliding 0/1>   (the open view)
//   page <index> <left> <top> <right> <bottom>                  (its left pane's items)
//   main <left> <top> <right> <bottom>                          (the application button)
//   sheet <active page> <entries>                                (the options page's sheet)
//   entry <index> <left> <top> <right> <bottom>                 (its list's entries)
//   mini <left> <top> <right> <bottom> <alpha> <entered 0/1>   (the open mini toolbar)
//   minielem <id> <left> <top> <right> <bottom>                (its elements)
//   viewclicks <n>                                              (left presses the view got)
//   focus <window class>
//   end
// Closing the frame (or SIGTERM, which closes it) ends the program.
#include "VizoListRegistration.h"
#include "../RibbonAppContent.h"

#include "LumbrResources_ribbonfixture.h"
#include "LumbrResources_toolkit.h"
#include "Resources.h"
#include "VizoContextMenuManager.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonBackstagePageRecent.h"
#include "VizoRibbonBackstageView.h"
#include "VizoBackstagePropertySheetCtrl.h"
#include "VizoListBox.h"
#include "VizoPropertyPage.h"
#include "VizoRibbonBackstageViewItemForm.h"
#include "VizoRibbonBackstageViewItemPropertySheet.h"
#include "VizoRibbonBackstageViewPanel.h"
#include "VizoPageTransitionManager.h"
#include "VizoRibbonFloaty.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonKeyTip.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoRibbonQATDefaultState.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoToolbarButton.h"
#include "VizoVisualManager.h"
#include "VizoVisualManager2016.h"
#include "VizoToolbarServicesImpl.h"
#include "VizoToolkitStartUp.h"
#include "VizoWorkspace.h"
#include "RecentFileList.h"
#include "WinApp.h"
#include "toolkit_resource.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

volatile sig_atomic_t g_bDemoCloseAsked = 0;
int g_nViewClicks = 0;

void DemoAskClose(int)
{
    g_bDemoCloseAsked = 1;
}

constexpr const wchar_t* kDemoStatePath = L"Software\\Lumbr\\RibbonDemo\\State\\";

std::string DemoNarrow(const CString& str)
{
    std::string out;
    for (int i = 0; i < str.GetLength(); ++i) {
        const wchar_t c = str[i];
        out += c == L' ' ? '_' : (c < 128 ? static_cast<char>(c) : '?');
    }
    return out.empty() ? std::string("-") : out;
}

void DemoRect(std::ostringstream& out, CRect r)
{
    out << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom;
}

class CRibbonDemoFrame : public CVizoFrameWnd {
public:
    CVizoRibbonBar m_wndRibbon;
    HMENU m_hLookMenu = nullptr;
    std::vector<UINT> m_commands;
    std::vector<int> m_toggles;
    std::string m_strLast;
    BOOL m_bMonitor = FALSE;
    BOOL m_bMoreTabs = FALSE;
    BOOL m_bBackstage = FALSE;
    BOOL m_bDescription = FALSE; // the ribbon from the description resource
    BOOL m_bMiniToolbar = FALSE;
    int m_nSlideMs = 300;
    CVizoRibbonMainButton m_mainButton;
    // The options page's property pages (the demo's own templates).
    CVizoPropertyPage m_pageGeneral{11200};
    CVizoPropertyPage m_pageMessages{11201};

    void AddBackstage()
    {
        m_wndRibbon.SetApplicationButton(&m_mainButton, CSize(45, 45));
        auto* pPanel = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewPanel, m_wndRibbon.AddBackstageCategory(L"Backstage"));
        if (pPanel == nullptr)
            return;
        pPanel->AddCommand(kIdHome2001, L"&Save");
        // Two pages with windows, which slide; a page without one switches at once.
        for (auto [lpszName, nOptions] : {std::pair{L"&Recent", CVizoRibbonBackstagePageRecent::kShowPins |
                                                                     CVizoRibbonBackstagePageRecent::kShowPlaces},
                                          std::pair{L"&Files", 0u}}) {
            auto* pRecent = new CVizoRibbonBackstageViewItemForm(IDD_VIZO_RIBBON_BACKSTAGE_RECENT,
                                                                 RUNTIME_CLASS(CVizoRibbonBackstagePageRecent));
            pRecent->SetRecentPageOptions(nOptions);
            pPanel->AddPage(lpszName, pRecent);
        }
        auto* pOptions = new CVizoRibbonBackstageViewItemPropertySheet;
        pOptions->AddGroup(L"Mail and list options");
        pOptions->AddPage(&m_pageGeneral);
        pOptions->AddPage(&m_pageMessages);
        pPanel->AddPage(L"&Options", pOptions);
        pPanel->AddPage(L"&Help", new CVizoRibbonBackstageViewItemForm(0, nullptr));
        m_wndRibbon.m_nBackstageTransitionEffect = CVizoPageTransitionManager::TransitionSlide;
        m_wndRibbon.m_nBackstageTransitionTime = m_nSlideMs;
    }

    // The opener's part: fill, register, show and make layered.
    void ShowMiniToolbar(CPoint ptScreen)
    {
        if (!m_bMiniToolbar)
            return;
        CVizoRibbonElementArray arElements;
        for (UINT id : {kIdExport2010, kIdExport2011, kIdMonitorPanel, kIdUiStyle})
            if (CVizoBaseRibbonElement* p = m_wndRibbon.FindByID(id, FALSE, TRUE))
                arElements.Add(p);
        auto* pFloaty = new CVizoRibbonFloaty; // deletes itself with its window
        pFloaty->GetRibbonMenuBar().SetElements(&m_wndRibbon, arElements, TRUE);
        CVizoRibbonFloaty::SetActive(pFloaty);
        // Below and right of the pointer, so that it does not cover the spot clicked.
        if (!pFloaty->Create(this, ptScreen.x + 8, ptScreen.y + 12, nullptr)) {
            delete pFloaty;
            return;
        }
        pFloaty->ModifyStyleEx(0, WS_EX_LAYERED);
    }

    BOOL BuildRibbon()
    {
        if (!m_wndRibbon.Create(this))
            return FALSE;
        AddControlBar(&m_wndRibbon);
        m_hLookMenu = ribbon_app::MakeLookMenu();
        if (m_bDescription) {
            // The ribbon from the description resource, its own toolbar defaults kept.
            if (!m_wndRibbon.LoadFromRibbonResource(L"RIBBON_DESCRIPTION"))
                return FALSE;
            m_wndRibbon.EnableCustomization(TRUE);
            RecalcLayout();
            m_wndRibbon.ForceRecalcLayout(TRUE);
            return TRUE;
        }
        ribbon_app::BuildAppRibbon(m_wndRibbon, m_hLookMenu);
        if (m_bMoreTabs)
            for (LPCTSTR lpszName : {L"Two", L"Three", L"Four"}) {
                CVizoRibbonCategory* pCategory = m_wndRibbon.AddCategory(lpszName);
                pCategory->AddPanel(CString(L"Panel ") + lpszName)
                    ->Add(new CVizoRibbonButton(0, CString(L"Nothing on ") + lpszName));
            }
        if (m_bBackstage)
            AddBackstage();
        m_wndRibbon.SetQuickAccessDefaultState(CVizoRibbonQATDefaultState());
        m_wndRibbon.EnableCustomization(TRUE);
        m_wndRibbon.LoadState(kDemoStatePath);
        RecalcLayout();
        m_wndRibbon.ForceRecalcLayout(TRUE);
        return TRUE;
    }

    std::string Describe()
    {
        std::ostringstream out;
        CRect rectRibbon;
        m_wndRibbon.GetWindowRect(rectRibbon);
        const int nActive = [&] {
            for (int i = 0; i < m_wndRibbon.GetCategoryCount(); ++i)
                if (m_wndRibbon.GetCategory(i) == m_wndRibbon.GetActiveCategory())
                    return i;
            return -1;
        }();
        out << "ribbon ";
        DemoRect(out, rectRibbon);
        out << ' ' << (m_wndRibbon.IsMinimized() ? 1 : 0) << ' ' << (m_wndRibbon.IsCollapsedForSmallFrame() ? 1 : 0)
            << ' ' << nActive << '\n';
        auto toScreen = [&](CRect r) {
            m_wndRibbon.ClientToScreen(&r);
            return r;
        };
        for (int i = 0; i < m_wndRibbon.GetCategoryCount(); ++i) {
            CRect r = m_wndRibbon.GetCategory(i)->GetTab().GetRect();
            if (r.IsRectEmpty() || !m_wndRibbon.IsWindowVisible())
                continue;
            out << "tab " << i << ' ';
            DemoRect(out, toScreen(r));
            out << '\n';
        }
        for (UINT id : {kIdImportEmails, kIdImport2014, kIdImport2008, kIdExport2010, kIdExport2011, kIdMonitorPanel,
                        kIdHome2001, kIdHome3005, kIdUiStyle}) {
            CVizoBaseRibbonElement* p = m_wndRibbon.FindByID(id, TRUE, TRUE);
            if (p == nullptr || p->GetRect().IsRectEmpty() || !m_wndRibbon.IsWindowVisible() ||
                (m_wndRibbon.IsMinimized() && id != kIdUiStyle))
                continue;
            out << "element " << id << ' ' << (p->IsChecked() ? 1 : 0) << ' ';
            DemoRect(out, toScreen(p->GetRect()));
            out << '\n';
        }
        if (CVizoRibbonQuickAccessToolbar* pQat = m_wndRibbon.GetQuickAccessToolbar()) {
            CList<UINT, UINT> lstCommands;
            m_wndRibbon.GetQuickAccessCommands(lstCommands);
            for (POSITION pos = lstCommands.GetHeadPosition(); pos != nullptr;) {
                const UINT id = lstCommands.GetNext(pos);
                CRect r;
                for (int i = 0; i < pQat->GetCount(); ++i)
                    if (pQat->GetButton(i)->GetID() == id)
                        r = pQat->GetButton(i)->GetRect();
                out << "qat " << id << ' ';
                DemoRect(out, r.IsRectEmpty() ? r : toScreen(r));
                out << '\n';
            }
        }
        DescribePopup(out);
        for (int i = 0; i < m_wndRibbon.GetKeyTipCount(); ++i) {
            CVizoRibbonKeyTip* pTip = m_wndRibbon.GetKeyTip(i);
            if (pTip->GetSafeHwnd() == nullptr || !pTip->IsWindowVisible())
                continue;
            CVizoBaseRibbonElement* p = pTip->GetElement();
            CRect r;
            pTip->GetWindowRect(r);
            out << "keytip " << DemoNarrow(pTip->IsMenuKey() ? p->GetMenuKeys() : p->GetKeys()) << ' ';
            DemoRect(out, r);
            out << '\n';
        }
        DescribeBackstage(out);
        DescribeMiniToolbar(out);
        for (UINT id : m_commands)
            out << "command " << id << '\n';
        for (int n : m_toggles)
            out << "toggle " << n << '\n';
        wchar_t cls[64] = L"none";
        if (HWND h = ::GetFocus())
            ::GetClassNameW(h, cls, 64);
        out << "focus " << DemoNarrow(cls) << '\n';
        out << "end\n";
        return out.str();
    }

protected:
    void DescribeMiniToolbar(std::ostringstream& out)
    {
        if (!m_bMiniToolbar)
            return;
        out << "viewclicks " << g_nViewClicks << '\n';
        CVizoRibbonFloaty* pFloaty = CVizoRibbonFloaty::GetActive();
        if (pFloaty == nullptr || pFloaty->GetSafeHwnd() == nullptr)
            return;
        CRect r;
        pFloaty->GetWindowRect(r);
        out << "mini ";
        DemoRect(out, r);
        out << ' ' << static_cast<int>(pFloaty->GetAlpha()) << ' ' << (pFloaty->IsEntered() ? 1 : 0) << '\n';
        CVizoRibbonPanel* pPanel = pFloaty->GetPanel();
        for (int i = 0; pPanel != nullptr && i < pPanel->GetCount(); ++i) {
            CRect re = pPanel->GetElement(i)->GetRect();
            pFloaty->GetRibbonMenuBar().ClientToScreen(&re);
            out << "minielem " << pPanel->GetElement(i)->GetID() << ' ';
            DemoRect(out, re);
            out << '\n';
        }
    }
    void DescribeBackstage(std::ostringstream& out)
    {
        if (!m_bBackstage)
            return;
        CRect rectMain = m_mainButton.GetRect();
        if (!rectMain.IsRectEmpty() && m_wndRibbon.IsWindowVisible()) {
            m_wndRibbon.ClientToScreen(&rectMain);
            out << "main ";
            DemoRect(out, rectMain);
            out << '\n';
        }
        CVizoRibbonBackstageView* pView = m_wndRibbon.m_pBackstageView;
        if (pView == nullptr || pView->GetSafeHwnd() == nullptr)
            return;
        auto* pPanel = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewPanel, pView->GetPanel());
        if (pPanel == nullptr)
            return;
        CRect r;
        pView->GetWindowRect(r);
        int nSelected = -1;
        for (int i = 0; i < pPanel->GetCount(); ++i)
            if (pPanel->GetElement(i) == pPanel->GetSelectedItem())
                nSelected = i;
        out << "backstage ";
        DemoRect(out, r);
        out << ' ' << nSelected << ' ' << (pPanel->IsRunning() ? 1 : 0) << '\n';
        for (int i = 0; i < pPanel->GetCount(); ++i) {
            CRect re = pPanel->GetElement(i)->GetRect();
            pView->ClientToScreen(&re);
            out << "page " << i << ' ';
            DemoRect(out, re);
            out << '\n';
        }
        DescribeSheet(out, pPanel);
    }
    static void DescribeSheet(std::ostringstream& out, CVizoRibbonBackstageViewPanel* pPanel)
    {
        if (!pPanel->HasSelectedItem())
            return;
        auto* pShown = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewItemPropertySheet,
                                        pPanel->GetSelectedItem()->GetCompanionElement());
        CVizoBackstagePropertySheetCtrl* pSheet = pShown != nullptr ? pShown->GetSheet() : nullptr;
        CVizoListBox* pList = pSheet != nullptr ? pSheet->GetNavigationList() : nullptr;
        if (pList == nullptr || !pSheet->IsWindowVisible())
            return;
        out << "sheet " << pSheet->GetActiveIndex() << ' ' << pList->GetCount() << '\n';
        for (int i = 0; i < pList->GetCount(); ++i) {
            CRect re;
            if (pList->GetItemRect(i, re) == LB_ERR)
                continue;
            pList->ClientToScreen(&re);
            out << "entry " << i << ' ';
            DemoRect(out, re);
            out << '\n';
        }
    }
    // The innermost open popup: menu items, or the ribbon elements of a panel popup.
    static void DescribePopup(std::ostringstream& out)
    {
        CVizoPopupMenu* pMenu = CVizoPopupMenu::GetSafeActivePopupMenu();
        if (pMenu == nullptr || pMenu->GetSafeHwnd() == nullptr || !pMenu->IsWindowVisible())
            return;
        CRect r;
        pMenu->GetWindowRect(r);
        out << "popup ";
        DemoRect(out, r);
        out << '\n';
        if (auto* pRibbonMenu = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, pMenu)) {
            CVizoRibbonPanel* pPanel = pRibbonMenu->GetPanel();
            for (int i = 0; pPanel != nullptr && i < pPanel->GetCount(); ++i) {
                CRect re = pPanel->GetElement(i)->GetRect();
                if (re.IsRectEmpty())
                    continue;
                pRibbonMenu->GetRibbonMenuBar().ClientToScreen(&re);
                out << "item " << static_cast<int>(pPanel->GetElement(i)->GetID()) << ' ';
                DemoRect(out, re);
                out << '\n';
            }
            return;
        }
        CVizoPopupMenuBar* pBar = pMenu->GetMenuBar();
        for (int i = 0; i < pBar->GetCount(); ++i) {
            const CVizoToolbarButton* b = pBar->GetButton(i);
            CRect rb = b->m_rect;
            if (rb.IsRectEmpty())
                continue;
            pBar->ClientToScreen(&rb);
            out << "item " << static_cast<int>(b->m_nID) << ' ';
            DemoRect(out, rb);
            out << '\n';
        }
    }
    // The look menu's picks switch the ribbon as the application's do: the
    // 2016 manager in the chosen colour.
    void ApplyLook(UINT nID)
    {
        static const CVizoVisualManager2016::Style styles[] = {
            CVizoVisualManager2016::Office2016_Blue, CVizoVisualManager2016::Office2016_White,
            CVizoVisualManager2016::Office2016_Gray, CVizoVisualManager2016::Office2016_Black};
        CVizoVisualManager2016::SetStyle(styles[nID - kIdLookBlue]);
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2016));
        SendMessageToDescendants(VIZOMSG_DOVO_CHANGEVISUALMANAGER, 0, 0, TRUE, FALSE);
        RecalcLayout();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    static BOOL IsDemoCommand(UINT nID)
    {
        return ribbon_app::CommandLook(nID) != nullptr || nID == kIdMonitorPanel ||
               (nID >= kIdLookBlue && nID <= kIdLookBlack);
    }
    // "UI Style" carries an id here so that it can be found; the
    // application's has none, so nothing ever disables it.
    BOOL OnCmdMsgUiStyle(UINT nID, int nCode, void* pExtra)
    {
        if (nID != kIdUiStyle || nCode != CN_UPDATE_COMMAND_UI || pExtra == nullptr)
            return FALSE;
        static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
        return TRUE;
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (OnCmdMsgUiStyle(nID, nCode, pExtra))
            return TRUE;
        if (nCode == CN_UPDATE_COMMAND_UI && pExtra != nullptr && IsDemoCommand(nID)) {
            auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
            pCmdUI->Enable(TRUE);
            if (nID == kIdMonitorPanel)
                pCmdUI->SetCheck(m_bMonitor ? 1 : 0);
            return TRUE;
        }
        if (nCode == CN_COMMAND && pHandlerInfo != nullptr && IsDemoCommand(nID))
            return TRUE; // a handler exists
        if (nCode == CN_COMMAND && pHandlerInfo == nullptr && IsDemoCommand(nID)) {
            m_commands.push_back(nID);
            if (nID == kIdMonitorPanel)
                m_bMonitor = !m_bMonitor;
            if (nID >= kIdLookBlue && nID <= kIdLookBlack)
                ApplyLook(nID);
            return TRUE;
        }
        return CVizoFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == 77) {
            if (g_bDemoCloseAsked != 0) {
                g_bDemoCloseAsked = 0;
                PostMessage(WM_CLOSE);
            }
            // What an idle message loop does: the bars ask for their command states.
            SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
            const std::string now = Describe();
            if (now != m_strLast) {
                m_strLast = now;
                std::fputs(now.c_str(), stdout);
                std::fflush(stdout);
            }
            return 0;
        }
        if (message == VIZOMSG_DOVO_ON_TOGGLE_RIBBON_MINIMIZE_STATE)
            m_toggles.push_back(static_cast<int>(wParam));
        if (message == WM_CLOSE) {
            m_wndRibbon.SaveState(kDemoStatePath);
            ::RegFlushKey(HKEY_CURRENT_USER);
        }
        return CVizoFrameWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override
    {
        if (m_hLookMenu != nullptr)
            ::DestroyMenu(m_hLookMenu);
        m_hLookMenu = nullptr;
        ::PostQuitMessage(0);
        CVizoFrameWnd::PostNcDestroy();
    }
};

class CRibbonDemoView : public CView {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN)
            ++g_nViewClicks;
        if (message == WM_RBUTTONUP) {
            CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            ClientToScreen(&pt);
            if (auto* pFrame = dynamic_cast<CRibbonDemoFrame*>(GetParentFrame()))
                pFrame->ShowMiniToolbar(pt);
        }
        return CView::WindowProc(message, wParam, lParam);
    }
    void OnDraw(CDC* pDC) override
    {
        CRect r;
        GetClientRect(r);
        CBrush brush(RGB(236, 236, 228));
        pDC->FillRect(r, &brush);
        pDC->SetBkMode(TRANSPARENT);
        pDC->TextOut(20, 20, L"Ribbon demo");
    }
};

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    BOOL bMoreTabs = FALSE;
    BOOL bBackstage = FALSE;
    BOOL bDescription = FALSE;
    BOOL bMiniToolbar = FALSE;
    int nSlideMs = 300;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--registry") == 0 && i + 1 < argc)
            ::setenv("LUMBR_REGISTRY_DIR", argv[++i], 1);
        else if (std::strcmp(argv[i], "--more-tabs") == 0)
            bMoreTabs = TRUE;
        else if (std::strcmp(argv[i], "--backstage") == 0)
            bBackstage = TRUE;
        else if (std::strcmp(argv[i], "--description") == 0)
            bDescription = TRUE;
        else if (std::strcmp(argv[i], "--mini-toolbar") == 0)
            bMiniToolbar = TRUE;
        else if (std::strcmp(argv[i], "--slide-ms") == 0 && i + 1 < argc)
            nSlideMs = std::clamp(std::atoi(argv[++i]), 1, 10000);
    }
    if (!PlatformSetWindowBackend(CreateX11Backend(display))) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    LumbrResources_ribbonfixture();
    AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    AfxRegisterClassLibraryResources();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    VIZORegisterToolbarServices();
    VIZORegisterRibbonServices();
    VIZORegisterListServices();
    CWinApp app(L"Ribbon demo");
    auto* pWorkspace = new CVizoWorkspace; // lives for the process
    (void)pWorkspace;
    auto* pContextMenus = new CVizoContextMenuManager; // lives for the process
    (void)pContextMenus;

    auto* pFrame = new CRibbonDemoFrame; // deletes itself with its window
    pFrame->m_bMoreTabs = bMoreTabs;
    pFrame->m_bBackstage = bBackstage;
    pFrame->m_bDescription = bDescription;
    pFrame->m_bMiniToolbar = bMiniToolbar;
    pFrame->m_nSlideMs = nSlideMs;
    if (bBackstage) {
        // The backstage pages slide only with the system's animations inside windows on.
        ::SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<PVOID>(1), 0);
        app.m_pRecentFileList = new CRecentFileList(0, L"Recent File List", L"File%d", 4); // the app deletes it
        for (LPCTSTR lpszPath : {L"/srv/lists/bounces-2019.txt", L"/srv/lists/newsletter.csv", L"/home/demo/customers.txt"})
            app.m_pRecentFileList->Add(lpszPath);
    }
    if (!pFrame->Create(nullptr, L"Ribbon demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 1000, 600))) {
        std::fprintf(stderr, "no frame\n");
        return 1;
    }
    app.m_pMainWnd = pFrame;
    auto* pView = new CRibbonDemoView; // deletes itself with its window
    pView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST);
    pFrame->SetActiveView(pView, FALSE);
    if (!pFrame->BuildRibbon()) {
        std::fprintf(stderr, "no ribbon\n");
        return 1;
    }
    pFrame->UpdateWindow();
    ::signal(SIGTERM, DemoAskClose);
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
