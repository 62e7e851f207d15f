// A toolkit frame on a real display under the looks the themes give:
// `themes_demo [--display :N] [--look N] [--dock-first] [--ribbon] [--ribbon-parts]`
// (docking enabled before the menu bar is made; a ribbon that draws the
// caption band, as the application's main window has) shows a menu bar, a
// toolbar, a grid as the view, the monitor pane docked at the right, two
// tabbed panes at the left, an auto-hidden output pane at the bottom and a
// modeless, resizable themed dialog with a combo box and its size box. The
// "Look" menu (and F6, the next look: the application's four looks, VS2012
// Light, Dark and Blue, VS2013 and VS2019 Blue, Office 2013 White, Light
// Gray and Dark Gray, Office 2019 Blue, then Office XP, Office 2003, VS2005,
// VS2008 and VS2010, the visual-styles look 0 and Scenic, 12, then Office 2007
// Blue, Black, Silver and Aqua, 5-8, Office 2010 Blue, Black and Silver, 13-15,
// and Carbon, 9) switches through the application's look switch; after
// each repaint it prints "ready look=<n>". For tests it also writes,
// whenever it changes, a block:
//   title <index> <left> <top> <right> <bottom>   (menu-bar titles)
//   state <look> <first command of the open popup, 0: none> <manager class>
//         <focus: frame (the frame or a child of it) or other>
//   pid <process id>
//   end
#include "LumbrResources_toolkit.h"
#include "VizoRegisteredMessages.h"
#include "VizoButton.h"
#include "VizoDialog.h"
#include "VizoDockManager.h"
#include "VizoDockingControlBar.h"
#include "VizoDockingRegistration.h"
#include "VizoDrawManager.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoGridCtrl.h"
#include "VizoMenuBar.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonButtonsGroup.h"
#include "VizoRibbonCheckBox.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonMainPanel.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonPanel.h"
#include "VizoThemes.h"
#include "VizoToolBar.h"
#include "VizoToolBarImages.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarServicesImpl.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManagerBase.h"
#include "VizoWinApp.h"
#include "VizoWorkspace.h"

#include "DialogIndirect.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr UINT kLookBase = 5000; // + look number
constexpr int kLooks[] = {25, 26, 27, 28, 16, 17, 18, 24, 31, 19, 20, 21, 32, 2, 3, 4, 10, 11, 0, 12, 5, 6, 7, 8,
                          13, 14, 15, 9};
constexpr int kLookCount = static_cast<int>(std::size(kLooks));
constexpr UINT kToolBarId = 0xE820;

CVizoWinApp* g_pApp = nullptr;

HMENU DemoMenu()
{
    HMENU hMenu = ::CreateMenu();
    HMENU hFile = ::CreatePopupMenu();
    ::AppendMenuW(hFile, MF_STRING, 1001, L"&Import list...");
    ::AppendMenuW(hFile, MF_STRING, 1002, L"&Save");
    ::AppendMenuW(hFile, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hFile, MF_STRING, ID_APP_EXIT, L"E&xit");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), L"&File");
    HMENU hEdit = ::CreatePopupMenu();
    ::AppendMenuW(hEdit, MF_STRING, 1004, L"&Tag...");
    ::AppendMenuW(hEdit, MF_STRING | MF_GRAYED, 1005, L"&Delete");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hEdit), L"&Edit");
    HMENU hLook = ::CreatePopupMenu();
    const wchar_t* names[] = {L"&Blue",          L"&Gray",          L"&White",           L"Blac&k",
                              L"VS2012 Light",   L"VS2012 Dark",    L"VS2012 Blue",      L"VS2013 Blue",
                              L"VS2019 Blue",    L"Office 2013 White", L"Office 2013 Light Gray",
                              L"Office 2013 Dark Gray", L"Office 2019 Blue", L"Office &XP", L"Office &2003",
                              L"Visual Studio 200&5", L"Visual Studio 200&8", L"Visual Studio 20&10",
                              L"&Windows (visual styles)", L"&Scenic", L"Office 2007 Blue", L"Office 2007 Black",
                              L"Office 2007 Silver", L"Office 2007 Aqua", L"Office 2010 Blue", L"Office 2010 Black",
                              L"Office 2010 Silver", L"&Carbon"};
    static_assert(std::size(names) == std::size(kLooks), "a name for every look");
    for (int i = 0; i < kLookCount; i++)
        ::AppendMenuW(hLook, MF_STRING, kLookBase + kLooks[i], names[i]);
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hLook), L"&Look");
    return hMenu;
}

// Seven 16 x 16 images: coloured squares with a dark frame.
void DemoImages()
{
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(16 * 7, 16), &pBits);
    auto* px = static_cast<std::uint32_t*>(pBits);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16 * 7; ++x) {
            const int i = x / 16, cx = x % 16;
            std::uint32_t clr = 0;
            if (cx >= 1 && cx <= 14 && y >= 1 && y <= 14) {
                const bool bFrame = cx == 1 || cx == 14 || y == 1 || y == 14;
                clr = bFrame ? 0xFF202020u
                             : 0xFF000000u | static_cast<std::uint32_t>((i * 53 + 40) & 0xFF) << 16 |
                                   static_cast<std::uint32_t>((200 - i * 25) & 0xFF) << 8 |
                                   static_cast<std::uint32_t>((i * 91 + 60) & 0xFF);
            }
            px[y * 16 * 7 + x] = clr;
        }
    CVizoToolBar::SetSizes(CSize(23, 22), CSize(16, 16));
    CVizoToolBar::GetImages()->AttachBitmap(hbmp, CSize(16, 16));
}

// A pane holding one push button on the look's dialog face, as the
// application's panes host their panels.
class CDemoPane : public CVizoDockingControlBar {
public:
    CVizoButton m_button;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ERASEBKGND) {
            CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
            CRect rect;
            GetClientRect(rect);
            if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
                pVM == nullptr || !pVM->OnFillDialogBackground(pDC, this, rect))
                pDC->FillRect(rect, pVM != nullptr ? &pVM->GetDialogBackgroundBrush(this)
                                                   : CBrush::FromHandle(::GetSysColorBrush(COLOR_BTNFACE)));
            return TRUE;
        }
        const LRESULT lResult = CVizoDockingControlBar::WindowProc(message, wParam, lParam);
        if (message == WM_CREATE && lResult != -1) {
            m_button.Create(L"Run", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(8, 8, 160, 34), this, 1);
        }
        return lResult;
    }
};

// The modeless dialog: group, check boxes, radios, an edit and buttons.
class CDemoDialog : public CVizoDialog {
public:
    CDemoDialog() : CVizoDialog(4711u, nullptr) {}

protected:
    BOOL LoadTemplate(RES_DIALOG_TEMPLATE& t) const override
    {
        t = AfxMakeDialogTemplate(L"Export", 180, 126);
        t.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT;
        AfxAddDialogItem(t, L"Button", L"Format", BS_GROUPBOX, 6, 4, 168, 50, 100);
        AfxAddDialogItem(t, L"Button", L"Text", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 14, 16, 60, 12, 101);
        AfxAddDialogItem(t, L"Button", L"CSV", BS_AUTORADIOBUTTON, 14, 32, 60, 12, 102);
        AfxAddDialogItem(t, L"Button", L"All groups", BS_AUTOCHECKBOX | WS_TABSTOP, 90, 16, 80, 12, 103);
        AfxAddDialogItem(t, L"Button", L"Quote fields", BS_AUTOCHECKBOX | WS_TABSTOP, 90, 32, 80, 12, 104);
        AfxAddDialogItem(t, L"Static", L"File:", SS_LEFT, 8, 62, 30, 10, 105);
        AfxAddDialogItem(t, L"Edit", L"export.txt", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 40, 60, 134, 14, 106);
        AfxAddDialogItem(t, L"Static", L"Sort:", SS_LEFT, 8, 82, 30, 10, 107);
        AfxAddDialogItem(t, L"ComboBox", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 40, 80, 134, 60, 108);
        AfxAddDialogItem(t, L"Button", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 68, 104, 50, 14, IDOK);
        AfxAddDialogItem(t, L"Button", L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 124, 104, 50, 14, IDCANCEL);
        return TRUE;
    }
    BOOL OnInitDialog() override
    {
        const BOOL bResult = CVizoDialog::OnInitDialog();
        for (LPCWSTR item : {L"By address", L"By domain", L"By group"})
            SendDlgItemMessage(108, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        SendDlgItemMessage(108, CB_SETCURSEL, 1, 0);
        return bResult;
    }
    void OnOK() override {}
    void OnCancel() override {}
};

class CThemesDemoFrame : public CVizoFrameWnd {
public:
    CVizoToolBar m_toolBar;
    CVizoRibbonBar m_ribbon{TRUE}; // with --ribbon: draws the caption band
    std::vector<std::unique_ptr<CDemoPane>> m_panes;
    CDemoDialog m_dialog;
    int m_nLook = 2;
    std::string m_strLast;

    std::string Describe()
    {
        std::ostringstream out;
        if (CVizoMenuBar* pBar = GetFrameImpl().GetMenuBar())
            for (int i = 0; i < pBar->GetCount(); ++i) {
                CRect r;
                pBar->GetItemRect(i, &r);
                pBar->ClientToScreen(&r);
                out << "title " << i << ' ' << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom << '\n';
            }
        UINT nFirst = 0;
        CVizoPopupMenu* pPopup = CVizoPopupMenu::GetSafeActivePopupMenu();
        if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr && pPopup->IsWindowVisible() &&
            pPopup->GetMenuBar()->GetCount() > 0)
            nFirst = pPopup->GetMenuBar()->GetButton(0)->m_nID;
        CVizoVisualManagerBase* pManager = CVizoVisualManagerBase::GetActive();
        const HWND hFocus = ::GetFocus();
        const bool bFrame = hFocus != nullptr && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
        out << "state " << m_nLook << ' ' << nFirst << ' '
            << (pManager != nullptr ? pManager->GetRuntimeClass()->m_lpszClassName : "none") << ' '
            << (bFrame ? "frame" : "other") << "\npid " << ::getpid() << "\nend\n";
        return out.str();
    }

    void Report()
    {
        std::printf("ready look=%d\n", m_nLook);
        std::fflush(stdout);
    }
    CVizoGridCtrl* m_pGrid = nullptr;

    void SwitchTo(int nLook)
    {
        m_nLook = nLook;
        g_pApp->SetVisualTheme(nLook);
        // The grid takes the look's colour record in the manager's mode, as
        // the application's grids do after every switch.
        if (m_pGrid != nullptr && m_pGrid->GetSafeHwnd() != nullptr)
            if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive()) {
                VIZO_GRID_COLOR_DATA colors;
                pVM->GetGridColorTheme(m_pGrid, colors);
                m_pGrid->SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, 28, 0);
                m_pGrid->SetColorTheme(colors, TRUE, FALSE);
                m_pGrid->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            }
        // The switch reaches the frames; a modeless dialog is its owner's to
        // tell (its frame and caption buttons follow the look).
        if (m_dialog.GetSafeHwnd()) {
            m_dialog.SendMessage(VIZOMSG_DOVO_CHANGEVISUALMANAGER);
            m_dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        }
        CString title;
        title.Format(L"Themes demo - look %d", nLook);
        SetWindowText(title);
        Report();
    }

protected:
    // The look commands: enabled, the current one with the radio mark.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        for (int look : kLooks) {
            if (nID != kLookBase + look || pHandlerInfo != nullptr)
                continue;
            if (nCode == CN_UPDATE_COMMAND_UI) {
                auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
                pCmdUI->Enable(TRUE);
                pCmdUI->SetRadio(look == m_nLook);
                return TRUE;
            }
            if (nCode == CN_COMMAND) {
                SwitchTo(look);
                return TRUE;
            }
        }
        return CVizoFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F6) {
            int next = kLooks[0];
            for (int i = 0; i < kLookCount; i++)
                if (kLooks[i] == m_nLook)
                    next = kLooks[(i + 1) % kLookCount];
            SwitchTo(next);
            return TRUE;
        }
        return CVizoFrameWnd::PreTranslateMessage(pMsg);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == 77) {
            const std::string now = Describe();
            if (now != m_strLast) {
                m_strLast = now;
                std::fputs(now.c_str(), stdout);
                std::fflush(stdout);
            }
            return 0;
        }
        return CVizoFrameWnd::WindowProc(message, wParam, lParam);
    }
};

CDemoPane* MakePane(CThemesDemoFrame* pFrame, LPCTSTR lpszName, UINT nID, DWORD dwStyle)
{
    auto pane = std::make_unique<CDemoPane>();
    if (!pane->CreateInRect(lpszName, pFrame, CRect(0, 0, 220, 260), TRUE, nID, dwStyle, 0x20, 15))
        return nullptr;
    pane->EnableDocking(0xF000);
    pFrame->m_panes.push_back(std::move(pane));
    return pFrame->m_panes.back().get();
}

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    int nLook = 2;
    bool bDockFirst = false; // --dock-first: docking enabled before the menu bar is made
    bool bRibbon = false;
    bool bRibbonParts = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dock-first") == 0)
            bDockFirst = true;
        if (std::strcmp(argv[i], "--ribbon") == 0)
            bRibbon = true;
        if (std::strcmp(argv[i], "--ribbon-parts") == 0)
            bRibbon = bRibbonParts = true;
    }
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--look") == 0)
            nLook = std::atoi(argv[++i]);
    }
    if (!PlatformSetWindowBackend(CreateX11Backend(display))) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    VIZORegisterThemes();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    VIZORegisterToolbarServices();
    CVizoWinApp app(FALSE);
    g_pApp = &app;
    auto* pWorkspace = new CVizoWorkspace; // lives for the process
    pWorkspace->m_bCreateMenuBar = TRUE;
    CVizoMenuBar::SetRecentlyUsedMenus(FALSE);
    DemoImages();

    auto* pFrame = new CThemesDemoFrame; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"Themes demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 1060, 740))) {
        std::fprintf(stderr, "no frame\n");
        return 1;
    }
    app.m_pMainWnd = pFrame;
    ::SetMenu(pFrame->GetSafeHwnd(), DemoMenu());
    if (bDockFirst) {
        pFrame->EnableDocking(0xF000);
        pFrame->EnableAutoHideBars(0xF000, FALSE);
    }
    // With the ribbon the frame has no menu bar, as the application's main
    // window (F6 still switches the look).
    if (bRibbon) {
        if (!pFrame->m_ribbon.Create(pFrame, 0x50002800, 59398)) {
            std::fprintf(stderr, "no ribbon\n");
            return 1;
        }
        CVizoRibbonCategory* pFile = pFrame->m_ribbon.AddCategory(L"&File", 0, 0);
        CVizoRibbonPanel* pImport = pFile->AddPanel(L"Email Import");
        pImport->Add(new CVizoRibbonButton(1001, L"Import list"));
        pImport->Add(new CVizoRibbonButton(1004, L"Tag"));
        pFile->AddPanel(L"Email Export")->Add(new CVizoRibbonButton(1002, L"Save"));
        pFrame->m_ribbon.AddCategory(L"&View", 0, 0)->AddPanel(L"Layout")->Add(new CVizoRibbonButton(1003, L"Columns"));
        // --ribbon-parts: the pieces a look draws beyond plain buttons: a
        // split button with its menu, a check box, a buttons group, a panel
        // launcher and a shown context category.
        if (bRibbonParts) {
            CVizoRibbonPanel* pTools = pFile->AddPanel(L"Tools");
            auto* pSplit = new CVizoRibbonButton(1005, L"Export\nE");
            pSplit->AddSubItem(new CVizoRibbonButton(1006, L"As text"));
            pSplit->AddSubItem(new CVizoRibbonButton(1007, L"As CSV"));
            pTools->Add(pSplit);
            pTools->Add(new CVizoRibbonCheckBox(1008, L"Quote fields"));
            auto* pGroup = new CVizoRibbonButtonsGroup;
            pGroup->AddButton(new CVizoRibbonButton(1009, L"A"));
            pGroup->AddButton(new CVizoRibbonButton(1010, L"B"));
            pGroup->AddButton(new CVizoRibbonButton(1011, L"C"));
            pTools->Add(pGroup);
            pTools->GetLaunchButton().SetID(1012);
            CVizoRibbonCategory* pContext = pFrame->m_ribbon.AddContextCategory(L"Grid", L"Grid tools", 77, 1);
            pContext->AddPanel(L"Rows")->Add(new CVizoRibbonButton(1013, L"Sort"));
            pFrame->m_ribbon.ShowContextCategories(77);
            pFrame->m_ribbon.SetApplicationButton(new CVizoRibbonMainButton, CSize(45, 45));
            CVizoRibbonMainPanel* pMainPanel = pFrame->m_ribbon.AddMainCategory(L"Main");
            pMainPanel->Add(new CVizoRibbonButton(1014, L"Open list"));
            pMainPanel->Add(new CVizoRibbonButton(1015, L"Save list"));
        }
    }
    if (!bRibbon && !pFrame->GetFrameImpl().CreateMenuBar()) {
        std::fprintf(stderr, "no menu bar\n");
        return 1;
    }
    auto* pGrid = new CVizoGridCtrl; // deleted with the frame's children below
    pGrid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST);
    const wchar_t* columns[] = {L"Address", L"Domain", L"Group", L"Tag"};
    for (int c = 0; c < 4; ++c)
        pGrid->InsertColumn(c, columns[c], c == 0 ? 200 : 120);
    const wchar_t* groups[] = {L"Gmail", L"Outlook", L"Yahoo", L"Other"};
    for (int r = 0; r < 60; ++r) {
        CVizoGridRow* pRow = pGrid->CreateRowWithItems(4);
        const std::wstring user = L"user" + std::to_wstring(r);
        const std::wstring domain = L"example" + std::to_wstring(r % 7) + L".org";
        pRow->GetItem(0)->SetValue(COleVariant((user + L"@" + domain).c_str()), FALSE);
        pRow->GetItem(1)->SetValue(COleVariant(domain.c_str()), FALSE);
        pRow->GetItem(2)->SetValue(COleVariant(groups[r % 4]), FALSE);
        pRow->GetItem(3)->SetValue(COleVariant(r % 5 == 0 ? L"new" : L""), FALSE);
        pGrid->AddRow(pRow, FALSE);
    }
    pGrid->SetWholeRowSel(TRUE);
    pGrid->SetVisualManagerColorTheme(TRUE, FALSE);
    pGrid->AdjustLayout();
    pFrame->m_pGrid = pGrid;

    if (!bDockFirst) {
        pFrame->EnableDocking(0xF000);
        pFrame->EnableAutoHideBars(0xF000, FALSE);
    }
    CVizoToolBar& bar = pFrame->m_toolBar;
    if (!bar.Create(pFrame, VIZO_DEFAULT_TOOLBAR_STYLE, kToolBarId)) {
        std::fprintf(stderr, "no toolbar\n");
        return 1;
    }
    bar.SetWindowText(L"Standard");
    for (UINT id = 1001; id <= 1003; ++id)
        bar.InsertButton(new CVizoToolbarButton(id, static_cast<int>(id - 1001)));
    bar.InsertSeparator();
    for (UINT id = 1004; id <= 1007; ++id)
        bar.InsertButton(new CVizoToolbarButton(id, static_cast<int>(id - 1001)));
    bar.EnableDocking(0xF000);
    pFrame->DockControlBar(&bar);

    const DWORD dwMulti = WS_CHILD | WS_VISIBLE | CBRS_VIZO_FLOAT_MULTI;
    CDemoPane* pMonitor = MakePane(pFrame, L"Monitor panel", 3009, 0x56004140);
    CDemoPane* pTools = MakePane(pFrame, L"Tools", 4001, dwMulti | CBRS_ALIGN_LEFT);
    CDemoPane* pNotes = MakePane(pFrame, L"Notes", 4002, dwMulti | CBRS_ALIGN_LEFT);
    CDemoPane* pOutput = MakePane(pFrame, L"Output", 4003, dwMulti | CBRS_ALIGN_BOTTOM);
    if (!pMonitor || !pTools || !pNotes || !pOutput) {
        std::fprintf(stderr, "no panes\n");
        return 1;
    }
    pMonitor->SetEnabledAlignment(0x5000);
    pFrame->DockControlBar(pMonitor);
    pFrame->DockControlBar(pTools);
    pNotes->AttachToTabWnd(pTools, VIZO_DM_SHOW, FALSE);
    pFrame->DockControlBar(pOutput);
    pOutput->SetAutoHideMode(TRUE, CBRS_ALIGN_BOTTOM, nullptr, FALSE);
    pFrame->RecalcLayout();

    pFrame->m_dialog.EnableVisualManagerStyle(TRUE, TRUE);
    pFrame->m_dialog.EnableLayout(TRUE);
    if (pFrame->m_dialog.Create(4711u, pFrame)) {
        pFrame->m_dialog.SetWindowPos(nullptr, 420, 380, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pFrame->m_dialog.ShowWindow(SW_SHOWNOACTIVATE);
    }
    if (bRibbon) // the ribbon takes the caption once it is shown
        pFrame->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pFrame->SwitchTo(nLook);
    pFrame->SetTimer(77, 100, nullptr);
    MSG m;
    for (;;) {
        // With the queue empty, the idle update the application's own loop
        // runs: the bars' commands and which pane holds the focus.
        if (!::PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE))
            app.OnIdle(0);
        if (GetMessageW(&m, nullptr, 0, 0) <= 0)
            break;
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    app.m_pMainWnd = nullptr;
    return 0;
}
