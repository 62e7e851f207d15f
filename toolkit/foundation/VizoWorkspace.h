// The toolkit's process-wide workspace: the optional global managers it may
// own, the registry base under which all layout state is kept, the pinned
// files and folders of the file dialogs, the file dialog's settings and the
// main frame's placement. Loading and saving the layout runs in a fixed
// order here; every other manager and window stores its own values below
// the path it is handed.
#pragma once

#include "Collections.h"
#include "Rect.h"
#include "String.h"

class CWnd;
class CFrameWnd;
class CVizoPopupMenu;
class IVizoFrameImpl;

class CVizoWorkspace {
public:
    explicit CVizoWorkspace(BOOL bResourceSmartUpdate = FALSE);
    virtual ~CVizoWorkspace();
    CVizoWorkspace(const CVizoWorkspace&) = delete;
    CVizoWorkspace& operator=(const CVizoWorkspace&) = delete;

    virtual void ReservedHookA() {}
    // A section given becomes the registry base. TRUE when it ran.
    virtual BOOL LoadState(LPCTSTR lpszSectionName = nullptr, IVizoFrameImpl* pFrameImpl = nullptr);
    // Deletes the workspace key with everything below it.
    virtual BOOL CleanState(LPCTSTR lpszSectionName = nullptr);
    // A base given becomes the registry base; then the whole key at
    // GetRegSectionPath("") goes with its subkeys. The delete's result.
    BOOL ResetRegistryBase(LPCTSTR lpszBase = nullptr);
    // FALSE when saving is disabled.
    virtual BOOL SaveState(LPCTSTR lpszSectionName = nullptr, IVizoFrameImpl* pFrameImpl = nullptr);
    virtual BOOL OnViewDoubleClick(CWnd* pWnd, int iViewId);
    virtual BOOL ShowPopupMenu(UINT uiMenuResId, const CPoint& point, CWnd* pWnd);
    virtual BOOL ReservedHookB(void* /*pArg*/) { return FALSE; }
    // The workspace path P, followed by the section and a backslash.
    virtual CString GetRegSectionPath(LPCTSTR szSectionAdd = L"");
    virtual BOOL OnWinHelp(CWnd* pWnd, DWORD_PTR dwData);
    // TRUE keeps the popup menu from showing.
    virtual BOOL OnBeforeShowPopupMenu(CVizoPopupMenu* /*pMenu*/) { return FALSE; }
    virtual BOOL SaveState(IVizoFrameImpl* pFrameImpl);
    virtual void PreLoadState() {}
    virtual void LoadCustomState() {}
    virtual void PreSaveState() {}
    virtual void SaveCustomState() {}
    virtual BOOL LoadWindowPlacement(CRect& rectNormalPosition, int& nFlags, int& nShowCmd);
    virtual BOOL StoreWindowPlacement(const CRect& rectNormalPosition, int nFlags, int nShowCmd);
    virtual BOOL ReloadWindowPlacement(CFrameWnd* pFrame);
    // Lets the application show its own context menu for a toolkit edit;
    // TRUE when it did.
    virtual BOOL OnShowEditContextMenu(CWnd* /*pEdit*/, CPoint /*ptScreen*/) { return FALSE; }

    // The SDI or MDI frame's implementation is passed on.
    BOOL LoadState(CFrameWnd* pFrame, LPCTSTR lpszSectionName);
    BOOL SaveState(CFrameWnd* pFrame, LPCTSTR lpszSectionName);

    // One 32-bit value in the key of GetRegSectionPath(section); the
    // default when it cannot be read as a REG_DWORD.
    int GetInt(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, int nDefault = 0);
    BOOL WriteInt(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, int nValue);

    // The stored toolkit version as one number (30.51 is 0x1E0510); -1
    // while unknown.
    int GetDataVersion() const;
    int GetDataVersionMajor() const { return m_iSavedVersionMajor; }
    int GetDataVersionMinor() const { return m_iSavedVersionMinor; }

    const CStringArray& GetPinnedPaths(BOOL bFiles) const { return bFiles ? m_arPinnedFiles : m_arPinnedFolders; }
    BOOL IsPinned(BOOL bFiles, LPCTSTR lpszPath) const;
    void PinPath(BOOL bFiles, LPCTSTR lpszPath, BOOL bPin);
    // The ribbon's name for pinning (files TRUE, folders FALSE).
    void SetPinned(BOOL bFiles, LPCTSTR lpszPath, BOOL bPin) { PinPath(bFiles, lpszPath, bPin); }

    // The managers: each is made only when none exists; TRUE when made.
    class IVizoContextMenuManager* GetContextMenuManager();
    BOOL InitContextMenuManager();
    BOOL InitKeyboardManager();
    BOOL InitShellManager();
    BOOL InitTooltipManager();
    BOOL InitMouseManager();
    BOOL InitUserToolsManager();

    // The frame's placement stored by the workspace's rule: show command 3
    // kept, every other 1; the normal rectangle (or the window rectangle,
    // see m_bStoreWindowRect). Nothing without a window or placement.
    BOOL StoreFramePlacement(CFrameWnd* pFrame);

    // The window's image as a new bitmap of its window size, owned by the
    // caller; null without a window or when it cannot be made.
    HBITMAP CaptureWindow(CWnd* pWnd);

    // Set while LoadState runs (also when an exception passes).
    BOOL IsRestoringState() const { return m_bRestoringState; }
    // The user-toolbar and tear-off saves take only the frame's own bars.
    BOOL IsThisFrameOnly() const { return m_bLoadSaveFrameBarsOnly; }

    const CString& GetRegistryBase() const { return m_strRegSection; }
    void SetRegistryBase(LPCTSTR lpszSection) { m_strRegSection = lpszSection; }

    // The running toolkit's version, written with every save.
    static constexpr int kVersionMajor = 30;
    static constexpr int kVersionMinor = 51;

    BOOL m_bUserToolbars = TRUE;
    BOOL m_bStoreWindowRect = FALSE;
    BOOL m_bSkipStoredLook = FALSE;

protected:
    // Saves the user images when they changed since loading (the
    // application object holds them).
    virtual void SaveUserImagesIfChanged() {}
    void LoadVersionAndPinned();

    CString m_strRegSection;

    BOOL m_bKeyboardManagerAutocreated = FALSE;
    BOOL m_bContextMenuManagerAutocreated = FALSE;
    BOOL m_bMouseManagerAutocreated = FALSE;
    BOOL m_bUserToolsManagerAutoCreated = FALSE;
    BOOL m_bMenuTearOffManagerAutoCreated = FALSE;
    BOOL m_bShellManagerAutocreated = FALSE;
    BOOL m_bTooltipManagerAutocreated = FALSE;

    int m_iSavedVersionMajor = -1;
    int m_iSavedVersionMinor = -1;

public:
    BOOL m_bForceDockStateLoad = FALSE;
    BOOL m_bLoadSaveFrameBarsOnly = FALSE;
    BOOL m_bSaveState = TRUE;
    BOOL m_bAfxStoreDockSate = TRUE;
    BOOL m_bResourceSmartUpdate = FALSE;
    BOOL m_bForceImageReset = FALSE;
    BOOL m_bLoadWindowPlacement = TRUE;
    BOOL m_bLoadWindowPlacementBeforeState = FALSE;
    BOOL m_bFurtherOption = TRUE;

protected:
    CStringArray m_arPinnedFiles;
    CStringArray m_arPinnedFolders;

public:
    BOOL m_bCreateMenuBar = FALSE;
    // A window that scrolled on WM_MOUSEWHEEL reports the wheel as handled.
    BOOL m_bRouteMouseWheel = FALSE;
    // Taskbar tabs are wanted for MDI children (when the system offers them).
    BOOL m_bTaskbarTabs = TRUE;
    BOOL m_bRestoringState = FALSE;
    // The toolkit file dialog's settings.
    int m_nFileDialogSplitterOffset = -1;
    CString m_strFileDialogRecentFolder;
};

// The process's workspace, or null.
extern CVizoWorkspace* g_pWorkspace;
