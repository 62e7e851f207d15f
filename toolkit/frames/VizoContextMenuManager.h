// The application's named context menus: registered from menu resources,
// shown as toolkit popup menus, tracked modally when a caller needs the
// chosen command back, and the user's customisation of each saved with the
// workspace. One per process.
#pragma once

#include "VizoFrameServices.h"

#include "Afx.h"
#include "Collections.h"
#include "String.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CWnd;
class CVizoPopupMenu;
class CVizoPopupMenuBar;
class CVizoToolbarButton;

class CVizoContextMenuManager : public CObject, public IVizoContextMenuManager {
    DECLARE_DYNAMIC(CVizoContextMenuManager)
public:
    CVizoContextMenuManager();
    ~CVizoContextMenuManager() override;
    CVizoContextMenuManager(const CVizoContextMenuManager&) = delete;
    CVizoContextMenuManager& operator=(const CVizoContextMenuManager&) = delete;

    // The one manager of the process, or null.
    static CVizoContextMenuManager* GetInstance() { return s_pInstance; }

    // Loads the menu resource and registers it under its id and its name.
    // FALSE when it cannot be loaded or the id is already registered (the
    // first menu stays).
    BOOL AddMenu(LPCTSTR lpszName, UINT uiMenuResId);
    // The menu registered under the name, or null; with puiOrigResID also
    // the resource id it came from (0 for none).
    HMENU GetMenuByName(LPCTSTR lpszName, UINT* puiOrigResID = nullptr) const override;
    HMENU GetMenuById(UINT uiMenuResId) const;
    void GetMenuNames(CStringList& listOfNames) const override;

    // Shows the first submenu of a registered menu; (-1, -1) with a parent
    // opens at the parent's client origin plus (5, 5). TRUE when a popup
    // was created.
    virtual BOOL ShowPopupMenuById(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage = FALSE,
                                   BOOL bRightAlign = FALSE);
    // The popup, or null. Unless bKeepMenu, the popup destroys the menu
    // handle when it closes.
    virtual CVizoPopupMenu* ShowPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage = FALSE,
                                          BOOL bKeepMenu = TRUE, BOOL bRightAlign = FALSE);
    // Modal: the chosen command, 0 when none.
    virtual UINT TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bRightAlign = FALSE);
    // Ends a running tracking loop (it answers 0).
    void CancelTracking();
    BOOL IsTracking() const { return m_bIsTracking; }

    // IVizoContextMenuManager: the foundation's entry by menu id. TRUE when
    // a popup was created.
    UINT ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage = FALSE,
                       BOOL bRightAlign = FALSE) override;
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr) override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr) override;
    virtual BOOL ResetState();

    // Keeps copies of the bar's resource items for the menu, or forgets
    // them when the bar has none.
    void SaveMenuButtons(UINT uiMenuResId, CVizoPopupMenuBar* pMenuBar);
    // Hands the bar copies of the kept items as its resource items.
    void RestoreMenuButtons(UINT uiMenuResId, CVizoPopupMenuBar* pMenuBar);

    // Showing a menu leaves the open popup open (nested popups).
    BOOL m_bDontCloseActiveMenu = FALSE;
    // Copied into every popup created.
    BOOL m_bPopupOption = FALSE;
    // A right click during tracking reaches its window and tracking goes on.
    BOOL m_bPassRightClick = FALSE;
    // Tracking ends when the owner window is destroyed.
    BOOL m_bWatchOwner = FALSE;

protected:
    using ButtonList = std::vector<std::unique_ptr<CVizoToolbarButton>>;

    std::map<UINT, HMENU> m_MenusById;
    std::map<std::wstring, HMENU> m_MenusByName;
    std::map<UINT, ButtonList> m_MenuOriginalItems;
    int m_nLastCommandID = 0;
    BOOL m_bTrackMode = FALSE;
    BOOL m_bIsTracking = FALSE;
    BOOL m_bCancelTracking = FALSE;
    BOOL m_bReserved = FALSE;

    // A fresh popup menu bar window for loading or saving one menu's
    // state, or null.
    std::unique_ptr<CVizoPopupMenuBar> CreateStateBar(CWnd* pParent) const;

    static CVizoContextMenuManager* s_pInstance;
};
