// Frames and MDI, as the foundation needs them: the per-frame
// implementation object that the workspace loads and saves through, the
// frame kinds, the MDI tab settings a look switch re-applies, the registry
// path rule, and the keyboard and context-menu managers.
#pragma once

#include "String.h"
#include "Collections.h"
#include "VizoNeighbour.h"

class CWnd;
class CFrameWnd;
class CDockState;
class IVizoDockManager;
class IVizoRibbonBar;
struct CVizoCustomizationSettings;

// The frame implementation object every toolkit frame embeds. The base
// answers as a frame without any of these parts.
class IVizoFrameImpl {
public:
    virtual ~IVizoFrameImpl() = default;

    virtual CFrameWnd* GetFrameWnd() { return nullptr; }
    virtual IVizoDockManager* GetDockManager() { return nullptr; }
    virtual IVizoRibbonBar* GetRibbonBar() { return nullptr; }
    virtual IVizoRibbonBar* GetRibbonStatusBar() { return nullptr; }

    virtual DWORD GetInputMode() { return 0; }
    // Stores the mode when it differs and passes it to both ribbon bars.
    virtual void SetInputMode(DWORD /*dwMode*/) {}

    virtual void EnableUserToolbars(UINT /*uiFirstID*/, UINT /*uiLastID*/) {}
    virtual void GetUserToolbarRange(UINT& uiFirstID, UINT& uiLastID)
    {
        uiFirstID = 0;
        uiLastID = 0;
    }
    virtual UINT GetWindowListCommand() { return 0; }
    // An MDI frame's window-list dialog command and its menu text; 0 when
    // the frame has none.
    virtual UINT GetWindowsDialogCommand(CString& /*strText*/) { return 0; }
    virtual void SetHasThemesMenu(BOOL /*bHasMenu*/) {}

    virtual BOOL AcceptDockState(CDockState& /*state*/) { return TRUE; }
    virtual void ApplyCustomizationSettings(const CVizoCustomizationSettings& /*settings*/) {}
    // TRUE when a menu bar was made (needs a menu and a dock manager).
    virtual BOOL CreateMenuBar() { return FALSE; }
    // The dock manager's layout, through the frame (which knows its state
    // index). The base goes to the dock manager directly.
    virtual BOOL LoadDockState(LPCTSTR lpszProfileName);
    virtual BOOL SetDockState(CDockState& state);
    virtual BOOL SaveDockState(LPCTSTR lpszProfileName);
    // The menu bar announces itself when its window is made.
    virtual void SetMenuBar(CWnd* /*pMenuBar*/) {}
    // What the customise sheet reads: the menu bar, the menu shown
    // without documents, the command the frame replaces by its toolbar
    // list, and whether a bar is a user-defined toolbar.
    virtual CWnd* GetMenuBarWnd() { return nullptr; }
    virtual HMENU GetDefaultMenu() const { return nullptr; }
    virtual UINT GetToolbarsMenuCommand() { return 0; }
    virtual BOOL IsUserToolbar(const CWnd* /*pBar*/) const { return FALSE; }
    // The menu shown when no document is open, replaced by a menu reset.
    virtual void SetDefaultMenu(HMENU /*hMenu*/) {}
    // A bar of the frame loses its window: pointers to it are dropped.
    virtual void OnBarDestroyed(CWnd* /*pBar*/) {}
    // The ribbon's backstage view announces itself when it opens (and
    // closes: null).
    virtual void SetBackstageView(CWnd* /*pView*/) {}
    virtual void LoadTearOffBars() {}
    virtual void SaveTearOffBars(BOOL /*bThisFrameOnly*/) {}
    // A menu torn off as a toolbar: the frame keeps the bar (and deletes it).
    virtual void AddTearOffBar(CWnd* /*pBar*/) {}
    // A torn-off bar taken back: the frame no longer keeps (or deletes) it.
    virtual void RemoveTearOffBar(CWnd* /*pBar*/) {}
    virtual void LoadUserToolbars() {}
    virtual void SaveUserToolbars(BOOL /*bThisFrameOnly*/) {}
    // Reads the frame's placement and stores it in the workspace; the
    // base does the workspace's rule itself (CVizoWorkspace::StoreFramePlacement).
    virtual void StoreWindowPlacement();
};

class IVizoContextMenuManager : public IVizoGlobalManager {
public:
    // The chosen command, or TRUE.
    virtual UINT ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage = FALSE,
                               BOOL bRightAlign = FALSE) = 0;
    // Modal: the chosen command of a built menu, 0 when none.
    virtual UINT TrackPopupMenu(HMENU /*hmenuPopup*/, int /*x*/, int /*y*/, CWnd* /*pWndOwner*/,
                                BOOL /*bRightAlign*/ = FALSE)
    {
        return 0;
    }
    virtual BOOL LoadState(LPCTSTR lpszProfileName) = 0;
    virtual BOOL SaveState(LPCTSTR lpszProfileName) = 0;

    // Set while a menu owner that draws its items' images itself (the
    // breadcrumb) has its menu tracked: the popup asks that owner for the
    // image size and the images.
    BOOL m_bMenuOwnerImages = FALSE;
    // The registered menus by name (the customise sheet's Menu page).
    virtual HMENU GetMenuByName(LPCTSTR /*lpszName*/, UINT* /*puiOrigResID*/ = nullptr) const { return nullptr; }
    virtual void GetMenuNames(CStringList& /*listOfNames*/) const {}
};

class IVizoKeyboardManager : public IVizoGlobalManager {
public:
    virtual BOOL LoadState(LPCTSTR lpszProfileName, CWnd* pFrame) = 0;
    virtual BOOL SaveState(LPCTSTR lpszProfileName, CWnd* pFrame) = 0;
};

// The MDI tab look a look switch applies.
struct CVizoMDITabParams {
    int m_nTabStyle = 3;
    int m_nAreaStyle = 0;
    BOOL m_bOptionA = FALSE;
    BOOL m_bOptionB = FALSE;
    BOOL m_bOptionC = TRUE;
    BOOL m_bOptionD = TRUE;
};

class CVizoFrameServices {
public:
    virtual ~CVizoFrameServices() = default;

    // The frame implementation of a toolkit SDI or MDI frame, else null.
    virtual IVizoFrameImpl* GetFrameImpl(CWnd* /*pFrame*/) { return nullptr; }
    virtual BOOL IsFrameWnd(CWnd* /*pWnd*/) { return FALSE; }    // CVizoFrameWnd
    virtual BOOL IsMDIFrameWnd(CWnd* /*pWnd*/) { return FALSE; } // CVizoMDIFrameWnd
    virtual BOOL IsMDIChildWnd(CWnd* /*pWnd*/) { return FALSE; } // CVizoMDIChildWnd
    // The icon an MDI child frame shows for itself (its GetFrameIcon); null
    // for other windows.
    virtual HICON GetMDIChildIcon(CWnd* /*pWnd*/) { return nullptr; }
    virtual BOOL IsFormView(CWnd* /*pWnd*/) { return FALSE; }    // CVizoFormView
    // The dock manager embedded in any toolkit frame kind (SDI, MDI, MDI
    // child, the three in-place frames), else null.
    virtual IVizoDockManager* GetDockManager(CWnd* /*pFrame*/) { return nullptr; }
    virtual IVizoRibbonBar* GetRibbonBar(CWnd* /*pFrame*/) { return nullptr; }
    // Docking panes: whether the frame lets a pane close by its close
    // button (TRUE for other windows), and an MDI frame showing a pane as a
    // tabbed document (FALSE for other frames).
    virtual BOOL CanCloseDockingBar(CWnd* /*pFrame*/, CWnd* /*pBar*/) { return TRUE; }
    virtual BOOL MakeTabbedDocument(CWnd* /*pFrame*/, CWnd* /*pBar*/) { return FALSE; }
    // Whether the frame lets docking panes become tabbed documents (an MDI
    // frame that allows it; FALSE for other frames).
    virtual BOOL CanConvertPanesToTabbedDocuments(CWnd* /*pFrame*/) { return FALSE; }

    // MDI tabs of a CVizoMDIFrameWnd.
    virtual BOOL AreMDITabGroups(CWnd* /*pFrame*/) { return FALSE; }
    virtual BOOL AreMDITabs(CWnd* /*pFrame*/) { return FALSE; }
    // Applies the record to all tab groups (enable TRUE).
    virtual void ApplyMDITabGroupParams(CWnd* /*pFrame*/, const CVizoMDITabParams& /*params*/) {}
    // Re-enables the MDI tabs with the style and the frame's own settings.
    virtual void EnableMDITabs(CWnd* /*pFrame*/, int /*nTabStyle*/) {}
    // The MDI tab window's setters, called in this order: option A, option
    // C, area style, option B, option D.
    virtual void SetMDITabOptions(CWnd* /*pFrame*/, const CVizoMDITabParams& /*params*/) {}

    // "SOFTWARE\<registry key>\<profile>\<section>\"; a given path unchanged;
    // empty without a registry key or a profile.
    virtual CString GetRegPath(LPCTSTR lpszSection, LPCTSTR lpszPath);

    virtual IVizoContextMenuManager* CreateContextMenuManager() { return nullptr; }
    virtual IVizoKeyboardManager* CreateKeyboardManager() { return nullptr; }
};

using VizoFrameNeighbour = CVizoNeighbour<CVizoFrameServices>;

CString VIZOGetRegPath(LPCTSTR lpszSection, LPCTSTR lpszPath = nullptr);

extern IVizoContextMenuManager* g_pContextMenuManager;
extern IVizoKeyboardManager* g_pKeyboardManager;
