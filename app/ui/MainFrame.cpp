#include "MainFrame.h"

#include "AppInfo.h"
#include "AppMessageBox.h"
#include "AppShellIds.h"
#include "AppShellServices.h"
#include "DnsTransport.h"
#include "EmailDatabase.h"
#include "LookupEngine.h"
#include "ProductIdentity.h"
#include "QvoView.h"

#include "VizoDesktopUtils.h"
#include "VizoWorkspace.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonCheckBox.h"
#include "VizoRibbonPanel.h"

#include "CloseSignals.h"
#include "SingleInstance.h"
#include "Resources.h"
#include "DesktopOpen.h"
#include "TextUtils.h"

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

IMPLEMENT_DYNCREATE(CMainFrame, CVizoFrameWnd)

CMainFrame* g_pMainFrame = nullptr;

namespace {

constexpr UINT_PTR kStartupTimer = 0;
constexpr UINT_PTR kCloseRetryTimer = 0x4C43; // a close that waits for a modal window to go
// Frame style bit that adds the document name to the caption.
constexpr LONG kAddToTitle = 0x8000;
constexpr DWORD kRibbonStyle = 0x50002800;
constexpr UINT kRibbonId = 59398;
constexpr DWORD kMonitorStyle = 0x56004140;
constexpr DWORD kMonitorTabStyle = 32;
constexpr DWORD kMonitorBehaviour = 15;

CVizoRibbonButton* MakeRibbonButton(UINT id, LPCTSTR text, int nSmall, int nLarge, BOOL bAlwaysLarge)
{
    auto* pButton = new CVizoRibbonButton(id, text, nSmall, nLarge);
    pButton->m_bIsAlwaysLarge = bAlwaysLarge;
    return pButton;
}

// The look menu: resource 136 when the program has it, else the same four items.
HMENU LoadLookMenu()
{
    if (HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_LUMBR_LOOK_MENU))) {
        // A menu bar with one popup: the popup's items are the drop-down.
        if (::GetMenuItemCount(hMenu) == 1 && ::GetSubMenu(hMenu, 0) != nullptr) {
            HMENU hPopup = ::GetSubMenu(hMenu, 0);
            ::RemoveMenu(hMenu, 0, MF_BYPOSITION);
            ::DestroyMenu(hMenu);
            return hPopup;
        }
        return hMenu;
    }
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, ID_LUMBR_LOOK_BLUE, L"&Blue");
    ::AppendMenuW(hMenu, MF_STRING, ID_LUMBR_LOOK_BLACK, L"Blac&k");
    ::AppendMenuW(hMenu, MF_STRING, ID_LUMBR_LOOK_GRAY, L"&Gray");
    ::AppendMenuW(hMenu, MF_STRING, ID_LUMBR_LOOK_WHITE, L"&White");
    return hMenu;
}

std::string NarrowPath(const std::wstring& path)
{
    std::string out;
    WideToUtf8(path.c_str(), out);
    return out;
}

} // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CVizoFrameWnd)
    ON_COMMAND(ID_LUMBR_IMPORT, OnImportEmails)
    ON_COMMAND(ID_LUMBR_EDIT_TAG, OnEditTag)
    ON_COMMAND(ID_LUMBR_DELETE, OnDeleteEmails)
    ON_COMMAND(ID_LUMBR_EXPORT_TXT, OnExportTxt)
    ON_COMMAND(ID_LUMBR_EXPORT_CSV, OnExportCsv)
    ON_COMMAND(ID_LUMBR_HOME, OnHome)
    ON_COMMAND(ID_LUMBR_ABOUT, OnAbout)
    ON_COMMAND(ID_LUMBR_MONITOR_PANE, OnToggleMonitorPane)
    ON_UPDATE_COMMAND_UI(ID_LUMBR_MONITOR_PANE, OnUpdateMonitorPane)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
{
    g_pMainFrame = this;
}

CMainFrame::~CMainFrame()
{
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CVizoFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.style &= ~kAddToTitle;
    // The placement saved when the frame last closed wins (the base step
    // applied it); the first start gets 85 % of the screen, centred.
    CRect rectSaved;
    int nFlags = 0, nShowCmd = 0;
    m_bPlacementRestored = g_pWorkspace != nullptr && g_pWorkspace->LoadWindowPlacement(rectSaved, nFlags, nShowCmd) &&
                           cs.cx != CW_USEDEFAULT && cs.cx > 0 && cs.cy > 0;
    if (!m_bPlacementRestored) {
        cs.cx = static_cast<int>(::GetSystemMetrics(SM_CXSCREEN) * 0.85);
        cs.cy = static_cast<int>(::GetSystemMetrics(SM_CYSCREEN) * 0.85);
    }
    return TRUE;
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == PlatformActivateRequestMessage()) {
        BringForward();
        return 0;
    }
    switch (message) {
    case WM_CREATE:
        return OnCreateMain(wParam, lParam);
    case WM_TIMER:
        if (wParam == kStartupTimer)
            OnStartupTimer();
        if (wParam == kCloseRetryTimer) {
            KillTimer(kCloseRetryTimer);
            PostMessage(WM_CLOSE);
        }
        break; // every timer then goes to the base frame
    case WM_LUMBR_SESSION_COMPLETED:
        return OnSessionCompleted();
    case WM_CLOSE:
        // Disabled, the frame is under a modal window, so this close came
        // from outside (a signal): open boxes are answered as Escape answers
        // them, the modal dialog is asked to cancel, and the close is tried
        // again shortly; a dialog may refuse (a running sort), and a second
        // signal then ends the program at once.
        if (!IsWindowEnabled()) {
            // An answered box ends its loop as soon as this returns, so the
            // next try can follow at once; a dialog gets time to refuse.
            if (CancelOwnedModalWindows())
                PostMessage(WM_CLOSE);
            else
                SetTimer(kCloseRetryTimer, 100, nullptr);
            return 0;
        }
        // Hidden at once; the engine's threads leave their loops when they
        // next look at the flag, and are joined after the message loop.
        ShowWindow(SW_HIDE);
        g_bRunning = false;
        break;
    case WM_DESTROY:
        SetEngineCompletionHook(nullptr);
        PlatformSetCloseSignalTarget(nullptr);
        PlatformSetInstanceWindow(nullptr);
        break;
    default:
        break;
    }
    return CVizoFrameWnd::WindowProc(message, wParam, lParam);
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    // The standard table carries the editing keys (Ctrl+C, Ctrl+V, Ctrl+X,
    // Ctrl+Z and their alternates) for commands that nothing here handles:
    // translated, they would only swallow the key. Such a key goes on to
    // the focused control instead: the browser grid's copy, an edit box's
    // clipboard keys.
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) && pMsg->hwnd != m_hWnd &&
        IsUnhandledAccelerator(pMsg))
        return FALSE;
    return CVizoFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CMainFrame::IsUnhandledAccelerator(const MSG* pMsg)
{
    if (m_hAccelTable == nullptr)
        return FALSE;
    const int count = ::CopyAcceleratorTableW(m_hAccelTable, nullptr, 0);
    if (count <= 0)
        return FALSE;
    std::vector<ACCEL> table(static_cast<std::size_t>(count));
    ::CopyAcceleratorTableW(m_hAccelTable, table.data(), count);
    const bool shift = ::GetKeyState(VK_SHIFT) < 0, ctrl = ::GetKeyState(VK_CONTROL) < 0,
               alt = ::GetKeyState(VK_MENU) < 0;
    for (const ACCEL& entry : table) {
        if (!(entry.fVirt & FVIRTKEY) || entry.key != pMsg->wParam || ((entry.fVirt & FSHIFT) != 0) != shift ||
            ((entry.fVirt & FCONTROL) != 0) != ctrl || ((entry.fVirt & FALT) != 0) != alt)
            continue;
        AFX_CMDHANDLERINFO handler{};
        return !OnCmdMsg(entry.cmd, CN_COMMAND, nullptr, &handler);
    }
    return FALSE;
}

int CMainFrame::OnCreateMain(WPARAM wParam, LPARAM lParam)
{
    // 1.
    if (CVizoFrameWnd::WindowProc(WM_CREATE, wParam, lParam) == -1)
        return -1;
    // 2.
    if (!BuildRibbon())
        return -1;
    // 3.
    if (!CreateMonitorPane())
        return -1;
    // The engine's completion reaches the frame as a posted message only.
    const HWND hFrame = GetSafeHwnd();
    SetEngineCompletionHook([hFrame](UINT message, WPARAM w, LPARAM l) { ::PostMessageW(hFrame, message, w, l); });
    PlatformSetCloseSignalTarget(hFrame);
    PlatformSetInstanceWindow(hFrame);
    // The document never names the caption: the product does.
    m_strTitle = g_ProductIdentity.m_pszProductName;
    SetWindowText(g_ProductIdentity.m_pszProductName);
    // 4.-6.
    SetTimer(kStartupTimer, 1, nullptr);
    if (!m_bPlacementRestored)
        CenterWindow(CWnd::GetDesktopWindow());
    ShowWindow(SW_SHOWNORMAL);
    // The ribbon takes the caption only once it is visible: the frame's
    // non-client area is measured again without its own caption.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

BOOL CMainFrame::BuildRibbon()
{
    if (!m_wndRibbonBar.Create(this, kRibbonStyle, kRibbonId))
        return FALSE;
    m_pFileCategory = m_wndRibbonBar.AddCategory(L"&File", IDB_LUMBR_RIBBON_SMALL, IDB_LUMBR_RIBBON_LARGE,
                                                 CSize(16, 16), CSize(32, 32));
    CVizoRibbonPanel* pImport = m_pFileCategory->AddPanel(L"Email Import");
    // Each large button has its own small picture: the quick access toolbar
    // and collapsed panels show that one.
    pImport->Add(MakeRibbonButton(ID_LUMBR_IMPORT, L"Import emails", 2, 7, TRUE));
    pImport->Add(MakeRibbonButton(ID_LUMBR_EDIT_TAG, L"Edit tag", 3, 10, TRUE));
    pImport->Add(MakeRibbonButton(ID_LUMBR_DELETE, L"Delete emails", 4, 15, TRUE));
    CVizoRibbonPanel* pExport = m_pFileCategory->AddPanel(L"Email Export");
    pExport->Add(MakeRibbonButton(ID_LUMBR_EXPORT_TXT, L"Export emails to txt", 0, -1, FALSE));
    pExport->Add(MakeRibbonButton(ID_LUMBR_EXPORT_CSV, L"Export emails to csv", 1, -1, FALSE));
    pExport->Add(new CVizoRibbonCheckBox(ID_LUMBR_MONITOR_PANE, L"Monitor panel"));
    CVizoRibbonPanel* pHome = m_pFileCategory->AddPanel(L"Home");
    pHome->Add(MakeRibbonButton(ID_LUMBR_HOME, L"Home", 5, 0, TRUE));
    pHome->Add(MakeRibbonButton(ID_LUMBR_ABOUT, L"About", 6, 14, TRUE));

    auto* pStyle = new CVizoRibbonButton(static_cast<UINT>(-1), L"    UI Style\ns");
    pStyle->SetMenu(LoadLookMenu());
    m_wndRibbonBar.AddToTabs(pStyle);
    return TRUE;
}

BOOL CMainFrame::CreateMonitorPane()
{
    if (!m_wndMonitor.Create(L"Monitor panel", this, CRect(0, 0, 250, 300), TRUE, ID_LUMBR_MONITOR_PANE,
                             kMonitorStyle, kMonitorTabStyle, kMonitorBehaviour))
        return FALSE;
    m_wndMonitor.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    EnableDocking(CBRS_ALIGN_ANY);
    EnableAutoHideBars(CBRS_ALIGN_ANY, FALSE);
    DockControlBar(&m_wndMonitor);
    return TRUE;
}

void CMainFrame::OnStartupTimer()
{
    // 1. Once, whatever timers fire later.
    KillTimer(kStartupTimer);
    if (m_bStartupDone)
        return;
    m_bStartupDone = TRUE;
    // 2.
    SetForegroundWindow();
    ::SetWindowPos(GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CAppShellServices& services = AppShellServices();
    if (services.applyStartupLook)
        services.applyStartupLook(this);
    // 3.
    StartLookupEngine();
    StartDnsTransport();
    // 4. A database that cannot be made ends the program; the remaining
    // steps still run (the quit message is handled after them).
    if (!CreateEmailDatabase(g_AppInfo.m_strDataFolder))
        ::PostQuitMessage(0);
    // 5.-6.
    if (services.startBrowser && g_pQvoView != nullptr && g_pQvoView->GetBrowser() != nullptr)
        services.startBrowser(g_pQvoView->GetBrowser());
    // 7.
    ConsumeHandOffFile(g_AppInfo.m_strDataFolder, this);
}

BOOL CMainFrame::ConsumeHandOffFile(const std::wstring& dataFolder, CWnd* pParent)
{
    if (dataFolder.empty())
        return FALSE;
    const std::string path = NarrowPath(dataFolder + L"/wait.data");
    // Renamed first: of several processes starting at once, one takes it.
    // The name keeps its final extension, which picks the reader.
    const std::string taken = NarrowPath(dataFolder) + "/wait-" + std::to_string(::getpid()) + ".data";
    if (std::rename(path.c_str(), taken.c_str()) != 0)
        return FALSE;
    bool bReadable = false;
    if (const int fd = ::open(taken.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        char probe;
        bReadable = ::read(fd, &probe, 1) >= 0; // a folder or a bad disk fails here
        ::close(fd);
    }
    if (!bReadable) {
        // Kept for the user to look at, never deleted unread.
        std::rename(taken.c_str(), (path + ".bad").c_str());
        return FALSE;
    }
    g_ProductIdentity.m_strListFilePath = Utf8ToWideString(taken);
    if (AppShellServices().runSorter)
        AppShellServices().runSorter(pParent);
    std::remove(taken.c_str());
    return TRUE;
}

void CMainFrame::BringForward()
{
    // Another start of the program asked: this window, or the box or dialog
    // it is waiting for, comes to the front.
    if (IsIconic())
        ShowWindow(SW_RESTORE);
    HWND hTop = ::GetLastActivePopup(GetSafeHwnd());
    ::SetForegroundWindow(hTop != nullptr ? hTop : GetSafeHwnd());
}

BOOL CMainFrame::CancelOwnedModalWindows()
{
    // Boxes first, whoever owns them (one asked before anything was active
    // has no owner); their answers end their loops, and the dialog under
    // them is cancelled on the next try.
    if (!PlatformAnswerOpenBoxes().empty())
        return TRUE;
    // The enabled dialogs this frame owns, directly or through another: the
    // modal dialog on top and any box it opened (one not shown yet too: a
    // modal dialog appears when its loop first idles).
    struct ENUM_STATE {
        HWND hFrame;
        std::vector<HWND> found;
    } state{GetSafeHwnd(), {}};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND h, LPARAM l) -> BOOL {
            auto* s = reinterpret_cast<ENUM_STATE*>(l);
            // Owner chains are a few windows long; 16 steps only guard
            // against a loop.
            HWND o = ::GetWindow(h, GW_OWNER);
            for (int i = 0; i < 16 && o != nullptr && o != s->hFrame; ++i)
                o = ::GetWindow(o, GW_OWNER);
            wchar_t cls[16] = {};
            ::GetClassNameW(h, cls, 16);
            if (o == s->hFrame && ::IsWindowEnabled(h) && std::wcscmp(cls, L"#32770") == 0)
                s->found.push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&state));
    for (HWND h : state.found)
        ::PostMessageW(h, WM_COMMAND, IDCANCEL, 0);
    return FALSE;
}

LRESULT CMainFrame::OnSessionCompleted()
{
    FlashWindow(TRUE);
    if (AppShellServices().sessionCompleted) {
        AppShellServices().sessionCompleted();
        return 0;
    }
    // Without a sorter there is nothing to save from, whatever the answer.
    VIZOShowAppMessageBox(L"The sorter session is completed, do you want to save to email database?",
                          MB_YESNO | MB_ICONQUESTION);
    return 0;
}

void CMainFrame::OnImportEmails()
{
    CString strPath;
    if (!SelectFileToOpen(L"Email files(*.txt;*.csv;*.xls;*.xlsx;*.doc;*.docx;)|"
                          L"*.txt;*.csv;*.xls;*.xlsx;*.doc;*.docx;|",
                          strPath))
        return;
    g_ProductIdentity.m_strListFilePath = strPath.GetString();
    if (AppShellServices().runSorter)
        AppShellServices().runSorter(this);
}

void CMainFrame::OnEditTag()
{
    if (AppShellServices().editTag)
        AppShellServices().editTag();
}

void CMainFrame::OnDeleteEmails()
{
    if (AppShellServices().deleteEmails)
        AppShellServices().deleteEmails();
}

void CMainFrame::OnExportTxt()
{
    if (AppShellServices().runExport)
        AppShellServices().runExport(this, 0, g_nBrowseTotal.load());
}

void CMainFrame::OnExportCsv()
{
    if (AppShellServices().runExport)
        AppShellServices().runExport(this, 1, g_nBrowseTotal.load());
}

void CMainFrame::OnHome()
{
    // No page configured nor shipped is a failed open too: the user is told.
    OpenWithDesktop(HomePageAddress().c_str());
}

void CMainFrame::OnAbout()
{
    if (AppShellServices().runAbout)
        AppShellServices().runAbout(this);
}

void CMainFrame::OnToggleMonitorPane()
{
    ShowControlBar(&m_wndMonitor, !m_wndMonitor.IsVisible(), FALSE, TRUE);
    RecalcLayout();
}

void CMainFrame::OnUpdateMonitorPane(CCmdUI* pCmdUI)
{
    // A pane in auto-hide mode counts as hidden.
    pCmdUI->SetCheck(m_wndMonitor.IsVisible() && !m_wndMonitor.IsAutoHideMode());
}
