#include "LumbrApp.h"

#include "AppInfo.h"
#include "AppLooks.h"
#include "AppShellIds.h"
#include "AppShellServices.h"
#include "DnsTransport.h"
#include "ErrorReport.h"
#include "LookupEngine.h"
#include "MainFrame.h"
#include "ProductIdentity.h"
#include "ProviderGroups.h"
#include "QvoDoc.h"
#include "QvoView.h"
#include "SchemaScript.h"
#include "SettingsStore.h"
#include "TextUtils.h"
#include "UpdateCheck.h"

#include "VizoContextMenuManager.h"
#include "VizoMessageBox.h"
#include "VizoToolkitStartUp.h"

#include "ControlDefs.h"
#include "DocTemplate.h"
#include "FileApi.h"
#include "ShellApi.h"
#include "SingleInstance.h"

#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <system_error>

namespace {

CLumbrApp* g_pLumbrApp = nullptr;

std::wstring ForwardSlashes(std::wstring path)
{
    for (wchar_t& c : path)
        if (c == L'\\')
            c = L'/';
    return path;
}

} // namespace

BEGIN_MESSAGE_MAP(CLumbrApp, CVizoWinApp)
    ON_COMMAND(57664, OnAppAbout)
    ON_COMMAND(57600, CWinApp::OnFileNew)
    ON_COMMAND(57601, CWinApp::OnFileOpen)
END_MESSAGE_MAP()

CLumbrApp* LumbrGetApp()
{
    return g_pLumbrApp;
}

CLumbrApp::CLumbrApp() : CVizoWinApp(TRUE)
{
    g_pLumbrApp = this;
    // 2.
    wchar_t appId[64];
    std::swprintf(appId, 64, L"AppID_%d.NoVersion", g_ProductIdentity.m_nAppId);
    SetAppID(appId);
    // 3. Registration alone switches nothing.
    RegisterAppLooks(*this);
}

CLumbrApp::~CLumbrApp()
{
    if (g_pLumbrApp == this)
        g_pLumbrApp = nullptr;
}

std::error_code CLumbrApp::PrepareFolders(const std::wstring& exePath, const std::wstring& documentsFolder,
                                          std::wstring& programFolder, std::wstring& dataFolder)
{
    programFolder = ForwardSlashes(exePath);
    const size_t slash = programFolder.rfind(L'/');
    programFolder = slash == std::wstring::npos ? std::wstring() : programFolder.substr(0, slash);
    while (programFolder.size() > 1 && programFolder.back() == L'/')
        programFolder.pop_back();
    if (documentsFolder.empty()) {
        dataFolder = programFolder;
        return {};
    }
    dataFolder = ForwardSlashes(documentsFolder);
    while (dataFolder.size() > 1 && dataFolder.back() == L'/')
        dataFolder.pop_back();
    dataFolder += L"/";
    dataFolder += g_ProductIdentity.m_pszProductName;
    std::error_code ec;
    const std::filesystem::path folder(dataFolder);
    if (std::filesystem::create_directories(folder, ec))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    if (ec)
        return ec;
    // Something else of that name (a file) is no folder to keep data in.
    if (!std::filesystem::is_directory(folder, ec))
        return ec ? ec : std::make_error_code(std::errc::not_a_directory);
    return {};
}

std::wstring CLumbrApp::RunningElsewhereText(const std::wstring& dataFolder)
{
    return L"Ferrolt Quenmara is already running with the data folder \"" + dataFolder +
           L"\", but it does not answer.\nClose it, then start the application again.";
}

std::wstring CLumbrApp::DataFolderFailureText(const std::wstring& dataFolder, const std::error_code& error)
{
    std::wstring reason;
    Utf8ToWide(error.message().c_str(), reason);
    return L"The data folder \"" + dataFolder + L"\" cannot be created: " + reason +
           L".\nThe application needs it for its data and closes now.";
}

BOOL CLumbrApp::InitApplication()
{
    if (!CVizoWinApp::InitApplication())
        return FALSE;
    if (wchar_t* name = ::wcsdup(g_ProductIdentity.m_pszProductName)) {
        std::free(const_cast<wchar_t*>(m_pszAppName));
        m_pszAppName = name;
    }
    return TRUE;
}

BOOL CLumbrApp::InitInstance()
{
    // 1. The class library needs no further initialisation call here.
    // 2.
    CVizoWinApp::InitInstance();
    // 3.
    INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), 0xFF};
    if (!PlatformRegisterStandardControls() || !::InitCommonControlsEx(&icc))
        return FALSE;
    // 4.
    if (!AfxOleInit()) {
        CString strText;
        if (!strText.LoadString(IDS_LUMBR_OLE_INIT_FAILED))
            strText = L"OLE initialization failed.  Make sure that the OLE libraries are the correct version.";
        VIZOShowAppMessageBox(strText.GetString(), 0, nullptr, nullptr, nullptr);
        return FALSE;
    }
    // 5.-6.
    AfxEnableControlContainer();
    EnableTaskbarInteraction(FALSE);
    // 7.
    wchar_t key[64];
    std::swprintf(key, 64, L"Pellwick\\app-%d-8", g_ProductIdentity.m_nAppId);
    SetRegistryKey(key);
    // 8.
    LoadStdProfileSettings(4);
    // 9.
    wchar_t exe[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    wchar_t docs[MAX_PATH] = {};
    const bool bDocs = ::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, docs) == S_OK;
    const std::error_code folderError =
        PrepareFolders(exe, bDocs ? docs : L"", g_AppInfo.m_strProgramFolder, g_AppInfo.m_strDataFolder);
    if (folderError) {
        // Without its folder the program has nowhere to keep anything: one
        // message that says where and why, then the end, as when the
        // database cannot be made. Nothing is written anywhere else.
        m_nEarlyExit = 1;
        VIZOShowAppMessageBox(DataFolderFailureText(g_AppInfo.m_strDataFolder, folderError).c_str(), MB_ICONERROR);
        return FALSE;
    }
    // One program per data folder: a second start brings the first one
    // forward and ends before it touches anything of the folder.
    std::string dataFolder;
    WideToUtf8(g_AppInfo.m_strDataFolder.c_str(), dataFolder);
    switch (PlatformClaimInstance(dataFolder)) {
    case InstanceClaim::Forwarded:
        m_nEarlyExit = 0;
        return FALSE;
    case InstanceClaim::NotAnswering:
        m_nEarlyExit = 1;
        VIZOShowAppMessageBox(RunningElsewhereText(g_AppInfo.m_strDataFolder).c_str(), MB_ICONERROR);
        return FALSE;
    case InstanceClaim::Claimed:
    case InstanceClaim::Unavailable: break;
    }
    SetUpdateFolders(g_AppInfo.m_strProgramFolder, g_AppInfo.m_strDataFolder);
    RemoveStaleHandOffFile();
    StartErrorReporter();
    std::string settings;
    WideToUtf8(SettingsPath(g_AppInfo.m_strDataFolder).c_str(), settings);
    SetSettingsFilePath(settings);
    // The settings table exists before the first setting is read or written;
    // an empty or older file is brought up to it.
    ApplySchemaScript(g_SettingsSchemaScript, settings);
    // 10. The HTTP library was started before the application object.
    // 11.
    BuildSystemDescription();
    BuildProviderTable();
    // 12. Quit only when the updater really started.
    if (CheckForUpdate() && LaunchUpdater()) {
        ::PostQuitMessage(0);
        return FALSE;
    }
    // 13.
    auto* pTemplate = new CSingleDocTemplate(IDR_LUMBR_MAINFRAME, RUNTIME_CLASS(CQvoDoc), RUNTIME_CLASS(CMainFrame),
                                             RUNTIME_CLASS(CQvoView));
    AddDocTemplate(pTemplate);
    // 14.
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    if (m_pMainWnd == nullptr)
        return FALSE;
    // 15.
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

int CLumbrApp::ExitInstance()
{
    // Nothing was started and nothing may be written: there is no folder to
    // write to, or the folder and the window state are another process's.
    if (m_nEarlyExit >= 0) {
        AfxOleTerm(FALSE);
        ToolkitCleanUp();
        return m_nEarlyExit;
    }
    // Every engine thread is joined before the toolkit and the HTTP library
    // go: none outlives main.
    g_bRunning = false;
    StopLookupEngine();
    StopDnsTransport();
    StopErrorReporter();
    PlatformReleaseInstance();
    AfxOleTerm(FALSE);
    ToolkitCleanUp();
    return CWinApp::ExitInstance();
}

BOOL CLumbrApp::SaveAllModified()
{
    return CWinApp::SaveAllModified() ? TRUE : FALSE;
}

void CLumbrApp::OnVisualThemeChanged(CWnd* /*pFrame*/)
{
    // Before the view exists the grids are not there to re-colour.
    if (g_pQvoView == nullptr)
        return;
    if (AppShellServices().switchLook)
        AppShellServices().switchLook(GetVisualTheme());
    // The user's choice is kept at once, not only by a clean exit: a run
    // that ends by a crash or a kill keeps it too. The store writes its
    // file atomically shortly after. The look restored while the frame
    // loads its state, and the start-up rule's own first look, are no
    // choice.
    if (g_pMainFrame != nullptr && g_pMainFrame->IsStartupDone() && !IsStartupLookSwitch())
        WriteCurrentVisualTheme();
}

void CLumbrApp::PreLoadState()
{
    if (CVizoContextMenuManager* pManager = CVizoContextMenuManager::GetInstance())
        pManager->AddMenu(L"My menu", IDR_LUMBR_MY_MENU);
}

void CLumbrApp::OnAppAbout()
{
    CDialogEx dlg(IDD_LUMBR_ABOUTBOX);
    dlg.DoModal();
}
