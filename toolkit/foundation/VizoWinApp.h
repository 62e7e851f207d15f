// The toolkit's application class: the platform application joined with the
// process-wide workspace, the looks (36 numbered combinations of a visual
// manager class and its style, switched at run time and remembered in
// "RecentVisualTheme"), the toolkit message box for the application's
// prompts, and the optional toolkit file dialogs (CVizoDocManager).
#pragma once

#include "AfxWin.h"
#include "DocManager.h"
#include "Map.h"
#include "VizoVisualThemes.h"
#include "VizoWorkspace.h"

#include <memory>

class CVizoToolBarImages;
class CVizoToolbarCustomize;

// The application's customisation settings, applied to the main frame.
struct CVizoCustomizationSettings {
    CString m_strCustomizeLabel = L"Customize...";
    // Applied to the frame implementation after a workspace load.
    BOOL m_bApplyToFrame = FALSE;
    // Switches the toolbars' customisation option on in InitInstance.
    BOOL m_bToolbarCustomizeOption = FALSE;
    DWORD m_dwCustomizeFlags = 0;
    UINT m_uiUserToolbarFirst = 0;
    UINT m_uiUserToolbarLast = 0;
    CString m_strUserImagesPath;
    int m_nUserToolbarsMax = 10;
};

// The process-wide switch of the toolkit's own prompts: set, they use the
// toolkit message box instead of the system one. InitInstance copies the
// application's themed-message-box option into it.
extern BOOL g_bThemedMessageBoxSwitch;

class CVizoWinApp : public CWinApp, public CVizoWorkspace {
    DECLARE_DYNAMIC(CVizoWinApp)
public:
    enum VIZO_VISUAL_THEME : int {
        VIZO_THEME_WINDOWS_NATIVE = 0,
        VIZO_THEME_OFFICE_2000 = 1,
        VIZO_THEME_OFFICE_XP = 2,
        VIZO_THEME_OFFICE_2003 = 3,
        VIZO_THEME_VS_2005 = 4,
        VIZO_THEME_OFFICE_2007_BLUE = 5,
        VIZO_THEME_CARBON = 9,
        VIZO_THEME_VS_2008 = 10,
        VIZO_THEME_VS_2010 = 11,
        VIZO_THEME_WINDOWS_SCENIC = 12,
        VIZO_THEME_OFFICE_2010_BLUE = 13,
        VIZO_THEME_VS_2012_LIGHT = 16,
        VIZO_THEME_OFFICE_2013_WHITE = 19,
        VIZO_THEME_VS_2013_LIGHT = 22,
        VIZO_THEME_OFFICE_2016_COLORFUL = 25,
        VIZO_THEME_OFFICE_2016_DARKGRAY = 26,
        VIZO_THEME_OFFICE_2016_WHITE = 27,
        VIZO_THEME_OFFICE_2016_BLACK = 28,
        VIZO_THEME_VS_2019_LIGHT = 29,
        VIZO_THEME_OFFICE_2019_COLORFUL = 32,
        VIZO_THEME_OFFICE_2019_BLACK = 35,
    };

    explicit CVizoWinApp(BOOL bResourceSmartUpdate = FALSE);
    ~CVizoWinApp() override;

    // ---- the platform application ----
    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;
    // Installs a CVizoDocManager first when the toolkit file dialogs are on.
    void AddDocTemplate(CDocTemplate* pTemplate);

    // ---- recent files ----
    virtual int GetRecentFilesCount();
    virtual CString GetRecentFileName(int nIndex);
    virtual BOOL GetRecentFileDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                          BOOL bAtLeastName = TRUE);

    // ---- looks ----
    // Hook before the look switch applies its parameters.
    virtual void OnApplyLookParameters(CVizoLookParams& /*params*/, CWnd* /*pFrame*/) {}
    // Called after every look switch.
    virtual void OnVisualThemeChanged(CWnd* /*pFrame*/) {}
    virtual BOOL ShowCustomizeDialog();
    virtual void OnBeforeShowCustomizeDialog(CVizoToolbarCustomize* /*pDialog*/) {}
    // A new toolkit file dialog, or null without one.
    virtual CFileDialog* CreateFileDialog(BOOL bOpen, DWORD dwFlags, CWnd* pParent);

    // Maps the command to the look, the look to the class (null unless it
    // derives from the visual manager); switches at once when asked.
    void AddVisualTheme(int nTheme, UINT nCommandID, CRuntimeClass* pManagerClass = nullptr, BOOL bApplyNow = FALSE);
    void SetVisualTheme(int nTheme, CRuntimeClass* pManagerClass = nullptr);
    int GetVisualTheme() const { return m_nVisualTheme; }
    // The mapped look, -1 when none.
    int GetVisualThemeFromCommand(UINT nCommandID) const;
    CVizoThemesMenu* GetVisualThemesMenu(DWORD& dwFlags);
    // The application's themes menu object; the application object owns it.
    void SetVisualThemesMenu(CVizoThemesMenu* pMenu);
    CString GetVisualThemeDescription(int nTheme);
    CString GetVisualThemeLabel(int nTheme);
    // Loads the names of looks 0-15 and 19-35 unless 33 are there; names
    // the application set are kept.
    void LoadVisualThemeNames();
    void SetVisualThemeName(int nTheme, LPCTSTR lpszName);
    void SetVisualThemeName(int nTheme, UINT nStringID);
    int GetVisualThemeCommandCount() const { return static_cast<int>(m_mapThemeCommands.GetCount()); }
    const CVizoLookParams& GetLookParams() const { return m_LookParams; }
    // The docking mode the last look switch set.
    int GetLookDockingMode() const { return m_nLookDockingMode; }
    // The manager class the last look switch activated (null: the base).
    CRuntimeClass* GetLookManagerClass() const { return m_pLookManagerClass; }

    // ---- the workspace as the application object has it ----
    using CVizoWorkspace::LoadState;
    using CVizoWorkspace::SaveState;
    BOOL LoadState(LPCTSTR lpszSectionName = nullptr, IVizoFrameImpl* pFrameImpl = nullptr) override;
    void PreSaveState() override;

    CVizoToolBarImages* GetUserImages() const { return m_pUserImages; }
    UINT GetWindowListCommand() const { return m_nWindowListCommand; }

    // Init options, set before InitInstance.
    BOOL m_bDPIAware = TRUE;
    BOOL m_bAccessibilitySupport = TRUE;
    BOOL m_bThemedMessageBoxes = TRUE;
    BOOL m_bVizoFileDialogs = FALSE;
    BOOL m_bTooltipManager = TRUE;
    BOOL m_bKeyboardManager = TRUE;
    BOOL m_bContextMenuManager = TRUE;
    BOOL m_bShellManager = TRUE;

    BOOL m_bSaveVisualTheme = TRUE;
    CString m_strVisualThemeValueName = L"RecentVisualTheme";

    UINT m_nWindowListCommand = 0;
    int m_nOptionA = 2;
    int m_nOptionB = 2;
    int m_nOptionC = 2;
    int m_nOptionD = 2;
    CString m_strOptionA;
    CString m_strOptionB;
    CVizoCustomizationSettings m_CustomizationSettings;
    UINT m_nCustomizeCommand = 0;

protected:
    void SaveUserImagesIfChanged() override;
    void WriteCurrentVisualTheme();
    BOOL HasSavedLookChoice() const;

    int m_nVisualTheme = VIZO_THEME_WINDOWS_NATIVE;
    CWnd* m_pLookFrame = nullptr;
    CMap<UINT, UINT, int, int> m_mapThemeCommands;
    CMap<int, int, CRuntimeClass*, CRuntimeClass*> m_mapThemeClasses;
    CMap<int, int, CString, LPCTSTR> m_mapThemeNames;
    CVizoToolBarImages* m_pUserImages = nullptr;
    int m_nUserImagesLoadedCount = 0;
    CVizoLookParams m_LookParams;
    CVizoThemesMenu* m_pThemesMenu = nullptr;

    int m_nLookDockingMode = 0;
    CRuntimeClass* m_pLookManagerClass = nullptr;
    BOOL m_bLoadingThemeNames = FALSE;

    DECLARE_MESSAGE_MAP()
};

// The document manager whose prompts use the toolkit file dialog.
class CVizoDocManager : public CDocManager {
    DECLARE_DYNCREATE(CVizoDocManager)
public:
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                          CDocTemplate* pTemplate) override;
};

// Brackets loads of the toolkit's own resources. The toolkit lives in the
// program's own module chain, so there is nothing to switch.
class CVizoLocalResource {
public:
    CVizoLocalResource() = default;
    virtual ~CVizoLocalResource() = default;
};

// The application's recent files: through a CVizoWinApp, else the
// platform's list, else 0 and empty.
int VIZOGetRecentFilesCount();
CString VIZOGetRecentFileName(int nIndex);
BOOL VIZOGetRecentFileDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                  BOOL bAtLeastName = TRUE);
