/*
 * Starts, runs and ends the program around one application object, which the constructor records
 * in g_pApp and the Afx functions reach from there. AfxWinMain sets the order: AfxWinInit stores
 * the arguments and instance, InitApplication fills in missing names, InitInstance does the
 * program's own set-up, and then either Run loops over messages or ExitInstance ends at once.
 * Document commands are passed to the document manager, which exists only after a template has
 * been added. Help requests and message boxes share m_dwPromptContext, so that F1 in a box finds
 * its topic.
 */
#include "WinApp.h"

#include "ShellApi.h"

#include "CmdUI.h"
#include "DeviceContext.h"
#include "SplitterWnd.h"
#include "DocManager.h"
#include "FrameWnd.h"
#include "PrintDialog.h"
#include "RecentFileList.h"
#include "ThreadState.h"
#include "Wnd.h"

#include "LumbrResources_afx.h"

#include "MessageBox.h"
#include "Modules.h"
#include "Registry.h"
#include "Resources.h"
#include "ShellApi.h"

#include <cstdlib>
#include <cwchar>
#include <memory>


namespace {

// Set by the constructor, so the application object must exist before AfxWinMain runs; a global
// object does.
CWinApp* g_pApp = nullptr;

// The class library's cursor resources are drawn, not shipped: LoadCursor
// through AfxFindResourceHandle answers them. A pointer store only.
[[maybe_unused]] const bool g_drawnCursorsInstalled = [] {
    PlatformSetResourceCursorFallback(&AfxDrawnResourceCursor);
    return true;
}();
std::vector<CString>& CommandLineArgs()
{
    // A static inside the function is built on first use, so it also works while other globals are
    // still being constructed.
    static std::vector<CString> args;
    return args;
}

LPTSTR DupString(LPCTSTR s)
{
    // The copy comes from malloc, to match the free in FreeString and in programs that replace
    // these names themselves. Null stays null.
    return s ? wcsdup(s) : nullptr;
}

void FreeString(LPCTSTR& s)
{
    free(const_cast<LPTSTR>(s));
    // Cleared so that a second call is harmless.
    s = nullptr;
}

} // namespace

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, OnOpenRecentFile)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_COMMAND(ID_HELP_INDEX, OnHelpIndex)
    ON_COMMAND(ID_HELP_FINDER, OnHelpFinder)
    ON_COMMAND(ID_HELP_USING, OnHelpUsing)
    ON_COMMAND(ID_DEFAULT_HELP, OnHelpFinder)
    ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    m_pszAppName = DupString(lpszAppName);
    // The application object is normally a global, so the thread code must not delete it when the
    // run ends.
    m_bAutoDelete = FALSE;
    g_pApp = this;
    AfxSetThread(this);
}

CWinApp::~CWinApp()
{
    AfxReleasePrinterSettings(this);
    delete m_pDocManager;
    m_pDocManager = nullptr;
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    FreeString(m_pszAppName);
    FreeString(m_pszRegistryKey);
    FreeString(m_pszProfileName);
    FreeString(m_pszExeName);
    FreeString(m_pszHelpFilePath);
    free(m_lpCmdLine);
    m_lpCmdLine = nullptr;
    // Another application object built later may have taken the pointer over; then it stays.
    if (g_pApp == this)
        g_pApp = nullptr;
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CWnd* AfxGetMainWnd()
{
    // This asks the current thread, so a second thread may get a different window from the
    // application's own.
    CWinThread* pThread = AfxGetThread();
    return pThread ? pThread->GetMainWnd() : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    // Before AfxWinInit has stored the instance, the process's own is the answer.
    if (g_pApp && g_pApp->m_hInstance)
        return g_pApp->m_hInstance;
    return PlatformProcessInstance();
}

HINSTANCE AfxGetResourceHandle()
{
    return PlatformGetResourceHandle();
}

void AfxSetResourceHandle(HINSTANCE hInstResource)
{
    PlatformSetResourceHandle(hInstResource);
}

HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
    return PlatformFindResourceHandle(lpszName, lpszType);
}

LPCTSTR AfxGetAppName()
{
    return g_pApp ? g_pApp->m_pszAppName : nullptr;
}

void AfxSetCommandLineArgs(const std::vector<CString>& args)
{
    CommandLineArgs() = args;
}

const std::vector<CString>& AfxGetCommandLineArgs()
{
    return CommandLineArgs();
}

HINSTANCE AfxRegisterClassLibraryResources()
{
    return LumbrResources_afx();
}

BOOL AfxWinInit(HINSTANCE hInstance, int argc, char** argv, int nCmdShow)
{
    // Comes first because InitApplication already loads the title string.
    AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    AfxRegisterClassLibraryResources();
    std::vector<CString> args;
    CString strCmdLine;
    for (int i = 0; i < argc && argv; ++i) {
        CString arg(argv[i]); // UTF-8, else Windows-1252
        args.push_back(arg);
        // The program name stays in the list but not in the command line: "prog a b" gives three
        // arguments and the string "a b". The string has no quotes, so an argument with blanks can
        // be told apart only in the list, which is what ParseCommandLine reads.
        if (i > 0) {
            if (!strCmdLine.IsEmpty())
                strCmdLine += L" ";
            strCmdLine += arg;
        }
    }
    AfxSetCommandLineArgs(args);
    if (CWinApp* pApp = AfxGetApp()) {
        pApp->m_hInstance = hInstance ? hInstance : PlatformProcessInstance();
        // Frees the text of an earlier call before the new one is stored.
        free(pApp->m_lpCmdLine);
        pApp->m_lpCmdLine = wcsdup(strCmdLine.GetString());
        pApp->m_nCmdShow = nCmdShow;
        // A name set by the program beforehand is kept. Otherwise the part after the last slash is
        // taken, so /usr/bin/prog gives prog, and a name without a slash is used whole.
        if (!args.empty() && !pApp->m_pszExeName) {
            std::wstring exe = args[0].GetString();
            const size_t slash = exe.find_last_of(L'/');
            if (slash != std::wstring::npos)
                exe = exe.substr(slash + 1);
            pApp->m_pszExeName = wcsdup(exe.c_str());
        }
    }
    return TRUE;
}

int AfxWinMain(int argc, char** argv)
{
    CWinApp* pApp = AfxGetApp();
    // The application object is tested first, since the start-up would have nowhere to store its
    // results.
    if (!pApp || !AfxWinInit(PlatformProcessInstance(), argc, argv, SW_SHOWNORMAL))
        return -1;
    if (!pApp->InitApplication())
        return -1;
    // FALSE means that the program should not enter its loop, which is not always a failure: a
    // print from the command line ends this way too. A window made so far is destroyed before
    // ExitInstance supplies the exit code.
    if (!pApp->InitInstance()) {
        if (pApp->m_pMainWnd) {
            pApp->m_pMainWnd->DestroyWindow();
            pApp->m_pMainWnd = nullptr;
        }
        return pApp->ExitInstance();
    }
    return pApp->Run();
}

BOOL CWinApp::InitApplication()
{
    // The application name: the constructor's, else the title string, else
    // the executable's name.
    if (!m_pszAppName) {
        // Needs AfxWinInit to have run, both for loading strings and for the executable's name.
        CString strTitle;
        if (strTitle.LoadString(AFX_IDS_APP_TITLE))
            m_pszAppName = DupString(strTitle);
        else if (m_pszExeName)
            m_pszAppName = DupString(m_pszExeName);
        else
            m_pszAppName = DupString(L"");
    }
    // A copy of its own, because the destructor frees both names; a shared pointer would be freed
    // twice.
    if (!m_pszProfileName)
        m_pszProfileName = DupString(m_pszAppName);
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    // Not m_pCmdInfo: programs keep their command-line object on InitInstance's
    // stack, so it is gone by now.
    if (!m_bUnregistering)
        SaveStdProfileSettings();
    // Comes after the settings are saved, so that the flush includes them.
    if (m_pszRegistryKey)
        PlatformRegistryFlush();
    // After a normal run the last message is WM_QUIT, whose wParam is the code given to
    // PostQuitMessage.
    return static_cast<int>(m_msgCur.wParam);
}

int CWinApp::Run()
{
    // Nothing to show: leave at once instead of waiting for ever.
    if (!m_pMainWnd)
        AfxPostQuitMessage(0);
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    // Round 0 does the base's work and the document manager's and asks for another round. Round 1
    // does the base's work once more and answers FALSE, after which the loop can wait for
    // messages.
    if (lCount <= 0) {
        CWinThread::OnIdle(lCount);
        if (m_pDocManager)
            m_pDocManager->OnIdle();
    } else if (lCount == 1) {
        CWinThread::OnIdle(lCount);
    }
    return lCount < 1; // one more round for the temporary objects
}

LRESULT CWinApp::ProcessWndProcException(CException* e, const MSG* pMsg)
{
    return CWinThread::ProcessWndProcException(e, pMsg);
}

// ---- message boxes ----

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    // Without an icon, the buttons choose one.
    if ((nType & MB_ICONMASK) == 0) {
        // OK boxes get the exclamation mark and yes/no boxes the question mark; other button sets
        // stay without an icon.
        switch (nType & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONQUESTION;
            break;
        default:
            break;
        }
    }
    HWND hWndOwner = nullptr;
    if (CWnd* pMain = AfxGetMainWnd(); pMain && pMain->m_hWnd) {
        // A dialog open over the main window becomes the owner, so the box appears above it and
        // not behind. If that popup is disabled, the main window is used.
        hWndOwner = ::GetLastActivePopup(pMain->m_hWnd);
        if (!hWndOwner || !::IsWindowEnabled(hWndOwner))
            hWndOwner = pMain->m_hWnd;
    }
    // F1 while the box shows asks for the prompt's help.
    const DWORD dwOldPromptContext = m_dwPromptContext;
    // Zero leaves the context of an outer box in force. The old value is put back afterwards, so
    // boxes can nest.
    if (nIDPrompt != 0)
        m_dwPromptContext = static_cast<DWORD>(HID_BASE_PROMPT + nIDPrompt);
    EnableModeless(FALSE);
    const int nResult = ::MessageBoxW(hWndOwner, lpszPrompt, m_pszAppName ? m_pszAppName : L"", nType);
    EnableModeless(TRUE);
    m_dwPromptContext = dwOldPromptContext;
    return nResult;
}

// ---- help ----

void CWinApp::WinHelp(DWORD_PTR, UINT nCmd)
{
    // A quit request must stop here, or closing the program would open the help file.
    if (nCmd == HELP_QUIT || !m_pszHelpFilePath || !*m_pszHelpFilePath)
        return;
    // The topic cannot be shown without a viewer; the file opens as a whole.
    CWnd* pMain = AfxGetMainWnd();
    ::ShellExecuteW(AfxGetSafeHwnd(pMain), L"open", m_pszHelpFilePath, nullptr, nullptr, SW_SHOWNORMAL);
}

void CWinApp::HtmlHelp(DWORD_PTR dwData, UINT nCmd)
{
    const UINT kCloseAll = 0x0012;
    if (nCmd == kCloseAll)
        return;
    // The HTML help command is not passed on, since its numbers mean other things to WinHelp.
    // HELP_CONTEXT is one that opens the file.
    WinHelp(dwData, HELP_CONTEXT);
}

void CWinApp::WinHelpInternal(DWORD_PTR dwData, UINT nCmd)
{
    // Both targets are virtual, so a program that overrides the one it uses gets the menu commands
    // and F1 alike.
    if (m_eHelpType == afxHTMLHelp) {
        // The same ids; the HTML help commands for context and contents.
        HtmlHelp(dwData, nCmd == HELP_CONTEXT ? 0x000F : nCmd == HELP_FINDER || nCmd == HELP_INDEX ? 0x0001 : nCmd);
        return;
    }
    WinHelp(dwData, nCmd);
}

void CWinApp::OnHelp()
{
    if (m_dwPromptContext != 0) {
        // A context of -1 ends the request without opening anything, and no window is asked.
        if (m_dwPromptContext != static_cast<DWORD>(-1))
            WinHelpInternal(m_dwPromptContext);
        return;
    }
    // The search goes from the focus outwards, so the innermost window that answers with a nonzero
    // value decides.
    for (HWND h = ::GetFocus(); h; h = ::GetParent(h))
        if (::SendMessageW(h, WM_COMMANDHELP, 0, 0))
            return;
    // Asked separately, because the focus may be nowhere or in a window whose parents do not lead
    // here.
    CWnd* pMain = AfxGetMainWnd();
    if (pMain && pMain->m_hWnd && pMain->SendMessage(WM_COMMANDHELP, 0, 0))
        return;
    OnHelpFinder();
}

void CWinApp::OnHelpIndex()
{
    WinHelpInternal(0, HELP_INDEX);
}

void CWinApp::OnHelpFinder()
{
    WinHelpInternal(0, HELP_FINDER);
}

void CWinApp::OnHelpUsing()
{
    WinHelpInternal(0, HELP_HELPONHELP);
}

void CWinApp::OnContextHelp()
{
    // Frames take the command themselves; this runs when none did.
    CWnd* pMain = AfxGetMainWnd();
    // The test guards the cast: a main window that is a dialog, for example, is no frame.
    if (pMain && pMain->IsFrameWnd())
        static_cast<CFrameWnd*>(pMain)->OnContextHelp();
}

void CWinApp::EnableModeless(BOOL)
{
    // Modeless windows are not tracked yet; the message box owner is
    // disabled by the box itself.
}

void CWinApp::DoWaitCursor(int nCode)
{
    // Calls nest: +1 makes the count 1 and saves the old cursor, a second +1 makes it 2 and saves
    // nothing, since the cursor is by then the wait cursor. Two calls with -1 bring it back to 0
    // and restore the saved one. A code of 0 sets the wait cursor again if something else has
    // changed it.
    m_nWaitCursorCount += nCode;
    if (m_nWaitCursorCount > 0) {
        HCURSOR hcurPrev = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        if (nCode > 0 && m_nWaitCursorCount == 1)
            m_hcurWaitCursorRestore = hcurPrev;
    } else {
        // An end without a beginning would take the count below zero and make the next wait go
        // unseen.
        m_nWaitCursorCount = 0;
        ::SetCursor(m_hcurWaitCursorRestore);
    }
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    // Goes through the virtual function, so a program can replace its boxes in one place. Without
    // an application object a plain box is shown.
    if (CWinApp* pApp = AfxGetApp())
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return ::MessageBoxW(nullptr, lpszText, L"", nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString strPrompt;
    strPrompt.LoadString(nIDPrompt);
    // The default of -1 makes the prompt's own id its help id; a caller passes 0 for no help.
    if (nIDHelp == static_cast<UINT>(-1))
        nIDHelp = nIDPrompt;
    return AfxMessageBox(strPrompt, nType, nIDHelp);
}

BOOL AfxOleInit()
{
    return TRUE;
}

void AfxOleTerm(BOOL)
{
}

void AfxEnableControlContainer()
{
}

// ---- command line and documents ----

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    // '-' always starts a flag; '/' only before a known flag word, because
    // on this system it also starts every absolute path.
    const auto& args = AfxGetCommandLineArgs();
    const int n = static_cast<int>(args.size());
    // Starts at 1 to pass over the program name.
    for (int i = 1; i < n; ++i) {
        const wchar_t* pszParam = args[static_cast<size_t>(i)].GetString();
        BOOL bFlag = FALSE;
        // A lone '-' is no flag and goes on unchanged as a parameter. "-x" arrives as "x" with the
        // flag set, while a path such as /home/a.txt keeps its slash unless the rest is a known
        // flag word.
        if (pszParam[0] == L'-' && pszParam[1] != 0) {
            bFlag = TRUE;
            ++pszParam;
        } else if (pszParam[0] == L'/' && CCommandLineInfo::IsKnownFlag(pszParam + 1)) {
            bFlag = TRUE;
            ++pszParam;
        }
        // The last argument is marked, so that the receiver knows when nothing more will follow.
        rCmdInfo.ParseParam(pszParam, bFlag, i == n - 1);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    m_pCmdInfo = &rCmdInfo;
    // Kept as a copy because ExitInstance needs it after the caller's object is gone.
    m_bUnregistering = rCmdInfo.m_nShellCommand == CCommandLineInfo::AppUnregister;
    BOOL bResult = TRUE;
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // Sent as a command first, so that a program's own handler for a new file wins. OnFileNew
        // is called directly only when nothing has handled it.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr))
            OnFileNew();
        // The call gives no result to go by, so a missing main window counts as failure.
        if (!m_pMainWnd)
            bResult = FALSE;
        break;
    case CCommandLineInfo::FileOpen:
        if (!OpenDocumentFile(rCmdInfo.m_strFileName))
            bResult = FALSE;
        break;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // Open, print without the dialog, and leave.
        if (OpenDocumentFile(rCmdInfo.m_strFileName) && m_pMainWnd)
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        // FALSE tells the caller to leave, not that printing failed. SendMessage returns only
        // after the command has been handled, so the caller does not leave before then.
        bResult = FALSE;
        break;
    case CCommandLineInfo::AppRegister:
    case CCommandLineInfo::AppUnregister:
        // No shell registration on this system.
        bResult = FALSE;
        break;
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::RestartByRestartManager:
    case CCommandLineInfo::FileNothing:
        break;
    }
    return bResult;
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // Made with the first template. A program without templates has no manager, and the document
    // calls below then do nothing or give a neutral answer.
    if (!m_pDocManager)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return m_pDocManager ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

BOOL CWinApp::SaveAllModified()
{
    // TRUE lets closing go ahead: without a manager there is nothing to save.
    return m_pDocManager ? m_pDocManager->SaveAllModified() : TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    if (m_pDocManager)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

void CWinApp::OnFileNew()
{
    if (m_pDocManager)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (m_pDocManager)
        m_pDocManager->OnFileOpen();
}

void CWinApp::OnAppExit()
{
    // Sent as a close request, so leaving by the menu takes the same path as closing the window,
    // including any chance to refuse.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (!m_pRecentFileList)
        pCmdUI->Enable(FALSE);
    else
        m_pRecentFileList->UpdateMenu(pCmdUI);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList)
        return FALSE;
    const int nIndex = static_cast<int>(nID) - ID_FILE_MRU_FILE1;
    // The command range can be longer than the list, so the index is checked: ID_FILE_MRU_FILE1 +
    // 2 is entry 2 and needs a size of at least 3. FALSE leaves the command to other handlers.
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[nIndex].IsEmpty())
        return FALSE;
    // A file that cannot be opened any more leaves the list.
    if (!OpenDocumentFile((*m_pRecentFileList)[nIndex]))
        m_pRecentFileList->Remove(nIndex);
    // The command counts as handled even when the file could not be opened.
    return TRUE;
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    // The module that holds the resource is looked up first, because it need not be the program
    // itself.
    return ::LoadCursorW(AfxFindResourceHandle(MAKEINTRESOURCEW(nIDResource), MAKEINTRESOURCEW(12)),
                         MAKEINTRESOURCEW(nIDResource));
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIconW(AfxFindResourceHandle(MAKEINTRESOURCEW(nIDResource), MAKEINTRESOURCEW(14)),
                       MAKEINTRESOURCEW(nIDResource));
}

void CWinApp::SetAppID(LPCTSTR lpszAppID)
{
    // Null is stored as an empty string, so GetAppID does not return null. The system call is
    // given the stored copy.
    m_strAppID = lpszAppID != nullptr ? lpszAppID : L"";
    ::SetCurrentProcessExplicitAppUserModelID(m_strAppID.GetString());
}
