// Toolbars, menus, commands and their customisation, as the foundation
// needs them: the toolbar list, the command manager, the user tools, the
// mouse bindings, rebars, and the customisation dialog.
#pragma once

#include "String.h"
#include "VizoNeighbour.h"

#include <vector>

class CWnd;
class CFrameWnd;
class CVizoToolBarImages;
class CVizoToolbarCustomize;

class IVizoToolBar {
public:
    virtual ~IVizoToolBar() = default;
    virtual CWnd* GetToolBarWnd() = 0;
    // Calls CVizoToolbarButton::OnGlobalFontsChanged on each button.
    virtual void OnGlobalFontsChanged() {}
    // "%sZUZToolBar-%d" below the profile path; indexes -1, -1.
    virtual BOOL LoadState(LPCTSTR lpszProfileName, int nIndex = -1, UINT uiID = static_cast<UINT>(-1)) = 0;
    virtual BOOL SaveState(LPCTSTR lpszProfileName, int nIndex = -1, UINT uiID = static_cast<UINT>(-1)) = 0;
    // TRUE while its parent is a mini frame.
    virtual BOOL IsFloating() { return FALSE; }
    virtual BOOL WereResourceButtonsChanged() { return FALSE; }
    virtual void RefreshButtonImages() {}
};

class IVizoCommandManager {
public:
    virtual ~IVizoCommandManager() = default;
    virtual void ClearCommandImages() = 0;
    virtual BOOL LoadState(LPCTSTR lpszProfileName) = 0;
    virtual BOOL SaveState(LPCTSTR lpszProfileName) = 0;
};

class IVizoUserToolsManager : public IVizoGlobalManager {
public:
    // Its menu command counts as a standard command.
    virtual UINT GetToolsEntryCommand() = 0;
    virtual BOOL LoadState(LPCTSTR lpszProfileName) = 0;
    virtual BOOL SaveState(LPCTSTR lpszProfileName) = 0;
    // TRUE when the command was a user tool and was started.
    virtual BOOL InvokeTool(UINT uiCmd) = 0;
    // The command lies in the user tools' command range.
    virtual BOOL IsUserToolCommand(UINT /*uiCmd*/) { return FALSE; }
};

class IVizoMouseManager : public IVizoGlobalManager {
public:
    virtual BOOL LoadState(LPCTSTR lpszProfileName) = 0;
    virtual BOOL SaveState(LPCTSTR lpszProfileName) = 0;
    // The command bound to a double click in the view; 0 or -1: none.
    virtual UINT GetDoubleClickCommand(UINT uiViewId) = 0;
};

class CVizoToolbarServices {
public:
    virtual ~CVizoToolbarServices() = default;

    // Releases the shared toolbar images, the command-image map and the
    // command usage counts.
    virtual void CleanUpImages() {}
    // "%sZUZToolbarParameters" below the profile path.
    virtual BOOL LoadParameters(LPCTSTR /*lpszProfileName*/) { return FALSE; }
    virtual BOOL SaveParameters(LPCTSTR /*lpszProfileName*/) { return FALSE; }
    // Makes the list the toolbars' user images; with bAdjustSize the image
    // size comes from its bitmap (height 15 counts as 16).
    virtual void SetUserImages(CVizoToolBarImages* /*pImages*/, BOOL /*bAdjustSize*/) {}

    // Rebars (CVizoReBar): their bands in "ZUZRebar-%ld" below the path.
    virtual BOOL IsReBar(CWnd* /*pWnd*/) { return FALSE; }
    virtual BOOL LoadReBarState(CWnd* /*pReBar*/, LPCTSTR /*lpszProfileName*/) { return FALSE; }
    virtual BOOL SaveReBarState(CWnd* /*pReBar*/, LPCTSTR /*lpszProfileName*/) { return FALSE; }

    // Counts one use of a command (menus show the most used first); TRUE
    // when counted. Without toolbars nothing is counted.
    virtual BOOL AddCommandUsage(UINT /*uiCommand*/) { return FALSE; }

    virtual IVizoMouseManager* CreateMouseManager() { return nullptr; }
    virtual IVizoUserToolsManager* CreateUserToolsManager() { return nullptr; }

    // The customisation sheet for a frame; null without one.
    virtual CVizoToolbarCustomize* CreateCustomizeDialog(CFrameWnd* /*pFrame*/, BOOL /*bAutomatic*/,
                                                         DWORD /*dwFlags*/, void* /*pToolsList*/)
    {
        return nullptr;
    }
    // Lets its Toolbars page create, rename and delete user toolbars.
    virtual void AllowUserToolbars(CVizoToolbarCustomize* /*pDialog*/, BOOL /*bAllow*/) {}
    // Shows it (modeless); it deletes itself when closed. FALSE when its
    // window could not be made (the sheet is deleted then).
    virtual BOOL ShowCustomizeDialog(CVizoToolbarCustomize* /*pDialog*/) { return FALSE; }
};

using VizoToolbarNeighbour = CVizoNeighbour<CVizoToolbarServices>;

// The command manager, or null when there is none.
IVizoCommandManager* VIZOGetCommandManager();
void VIZOSetCommandManager(IVizoCommandManager* pManager);

// Every toolbar that exists, in creation order.
extern std::vector<IVizoToolBar*> g_ToolbarList;
// While FALSE a button's standard image is not recorded in the command
// manager (the workspace clears it around loading).
extern BOOL g_bRecordCommandImages;
// The toolkit popup menu (CVizoPopupMenu) open now, or null.
extern CWnd* g_pOpenPopupMenu;
// The open toolkit popup menu while its window lives, else null: for code
// below the menus that must step aside while one is open.
CWnd* VIZOGetOpenPopupMenu();
// The frame the menus send their commands to, or null.
extern CFrameWnd* g_pCommandTargetFrame;
extern IVizoUserToolsManager* g_pUserToolsManager;
extern IVizoMouseManager* g_pMouseManager;
// A further manager of the menus that the workspace may own.
extern IVizoGlobalManager* g_pMenuTearOffManager;
extern BOOL g_bToolbarCustomizeOption;
