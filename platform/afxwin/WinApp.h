// CWinApp: the application object. One per process (AfxGetApp); it owns the
// names, the profile (the registry under
// HKEY_CURRENT_USER\Software\<registry key>\<profile name>), the recent-file
// list, the command line and the document manager, and runs the main loop.
#pragma once

#include "CommandLineInfo.h"
#include "WinThread.h"

#include "Registry.h"

#include <vector>

class CDocManager;
class CDocTemplate;
class CDocument;
class CRecentFileList;

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // Owned C strings (malloc'd): callers may free and replace them before
    // InitInstance, as with the original library.
    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszHelpFilePath = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CRecentFileList* m_pRecentFileList = nullptr;
    CDocManager* m_pDocManager = nullptr;
    CCommandLineInfo* m_pCmdInfo = nullptr; // the caller's object: valid only while ProcessShellCommand runs
    BOOL m_bUnregistering = FALSE;           // the shell command was AppUnregister (read at exit)
    UINT m_nNumPreviewPages = 0;
    BOOL m_bHelpMode = FALSE;         // context help (Shift+F1) is running
    DWORD m_dwPromptContext = 0;      // help id of the message box showing
    enum AFX_HELP_TYPE { afxWinHelp = 0, afxHTMLHelp = 1 };
    AFX_HELP_TYPE m_eHelpType = afxWinHelp;

    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    int ExitInstance() override;
    int Run() override;
    BOOL OnIdle(LONG lCount) override;
    LRESULT ProcessWndProcException(CException* e, const MSG* pMsg) override;

    // ---- help ----
    // No help viewer on this system: both open the help file
    // (m_pszHelpFilePath) with the desktop's opener when one is set, else do
    // nothing; closing requests (HELP_QUIT, HH_CLOSE_ALL) do nothing.
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    virtual void HtmlHelp(DWORD_PTR dwData, UINT nCmd = 0x000F);
    // The one the application chose (EnableHtmlHelp).
    virtual void WinHelpInternal(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    void EnableHtmlHelp() { m_eHelpType = afxHTMLHelp; }
    // F1: the focus window and its parents are asked (WM_COMMANDHELP), then
    // the main window; the default help when nobody answers.
    afx_msg void OnHelp();
    afx_msg void OnHelpIndex();
    afx_msg void OnHelpFinder();
    afx_msg void OnHelpUsing();
    // Shift+F1: the main frame's context help.
    afx_msg void OnContextHelp();

    // ---- message boxes ----
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    virtual void DoWaitCursor(int nCode);
    // Disables or enables the main window around modal work.
    void EnableModeless(BOOL bEnable);

    // ---- task bar identity ----
    // No task bar here: both are recorded for the platform's answer only.
    void SetAppID(LPCTSTR lpszAppID);
    LPCTSTR GetAppID() const { return m_strAppID.GetString(); }
    void EnableTaskbarInteraction(BOOL bEnable = TRUE) { m_bTaskbarInteraction = bEnable; }
    BOOL IsTaskbarInteractionEnabled() const { return m_bTaskbarInteraction; }

    // ---- profile ----
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    // Open keys the caller closes; null without a registry key.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);
    virtual UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    virtual CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    // *ppData is allocated with new[]; the caller deletes it.
    virtual BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    virtual BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    // A null entry deletes the section, a null value the entry.
    virtual BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    virtual BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);

    // ---- command line and documents ----
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    void AddDocTemplate(CDocTemplate* pTemplate);
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);

    // ---- resources ----
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursorW(nullptr, lpszCursorName); }
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const { return ::LoadIconW(nullptr, lpszIconName); }

    // ---- printing (WinAppPrint.cpp) ----
    // The default printer's settings; FALSE when there is no printer.
    BOOL GetPrinterDeviceDefaults(struct tagPDW* pPrintDlg);
    // A device context for the current printer settings.
    BOOL CreatePrinterDC(class CDC& dc);
    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;
    afx_msg void OnFilePrintSetup();

    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnAppExit();
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnOpenRecentFile(UINT nID);

protected:
    // bCreate makes missing keys; else they are opened with the access asked.
    HKEY OpenSectionKey(LPCTSTR lpszSection, BOOL bCreate, REGSAM samDesired = KEY_READ);
    int m_nWaitCursorCount = 0;
    CString m_strAppID;
    BOOL m_bTaskbarInteraction = TRUE;
    HCURSOR m_hcurWaitCursorRestore = nullptr;

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);
LPCTSTR AfxGetAppName();

// Start-up: the load-string hook, the instance, the command line (argv
// without conversion problems: UTF-8 in, wide out) and the show command.
BOOL AfxWinInit(HINSTANCE hInstance, int argc, char** argv, int nCmdShow);
// Registers the class library's own strings (standard command prompts) in
// the resource chain, after the modules registered so far; idempotent.
// AfxWinInit calls it.
HINSTANCE AfxRegisterClassLibraryResources();
// The whole run: AfxWinInit, InitApplication, InitInstance, Run or
// ExitInstance. Answers the exit code.
int AfxWinMain(int argc, char** argv);
// The arguments ParseCommandLine reads (argv[0] included).
void AfxSetCommandLineArgs(const std::vector<CString>& args);
const std::vector<CString>& AfxGetCommandLineArgs();

int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

// No component object system here: these succeed and do nothing.
BOOL AfxOleInit();
void AfxOleTerm(BOOL bJustRevoke = FALSE);
void AfxEnableControlContainer();
