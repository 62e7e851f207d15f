// The command manager: one process-wide object that knows, per command id,
// the image its buttons show (standard or user-drawn) and the user's menu
// choices (items shown without an image, items shown with a user image).
// The choices persist in "%sZUZCommandManager" below the toolbars' registry
// path; the image maps are rebuilt by the bars each run.
#pragma once

#include "Afx.h"
#include "List.h"
#include "Map.h"
#include "VizoToolbarServices.h"

class CVizoCommandManager : public CObject, public IVizoCommandManager {
    DECLARE_DYNAMIC(CVizoCommandManager)
public:
    CVizoCommandManager();
    ~CVizoCommandManager() override;

    // The one object of the process (lives for the whole run).
    static CVizoCommandManager& Instance();

    // The command's image in the user list (bUserImage) or the standard
    // list; -1 when it has none.
    int LookupImage(UINT uiCmd, BOOL bUserImage = FALSE) const;
    // Ignored for 0 and 0xFFFFFFFF. A user image is kept only while the
    // command has no standard image, and the other way round.
    void RegisterImage(UINT uiCmd, int iImage, BOOL bUserImage = FALSE);
    void RemoveUserImage(UINT uiCmd);
    // Forgets both image maps and both menu lists.
    void ClearImages();

    // With bEnableImage the command leaves the without-image list and its
    // menu user image becomes iUserImage (>= 0) or goes (< 0); without it
    // the menu user image goes and the command joins the list once.
    void SetMenuItemImageMode(UINT uiCmd, BOOL bEnableImage, int iUserImage = -1);
    BOOL IsMenuItemWithoutImage(UINT uiCmd) const;
    // The user image a menu item of the command shows; -1 for none.
    int GetMenuUserImage(UINT uiCmd) const;
    const CList<UINT, UINT>& GetCommandsWithoutImages() const { return m_lstCommandsWithoutImages; }

    // "CommandsWithoutImages" then "MenuUserImages" of the key; TRUE only
    // when both were read (written).
    BOOL LoadMenuImageState(LPCTSTR lpszProfileName);
    BOOL SaveMenuImageState(LPCTSTR lpszProfileName);
    // The key both use: "<toolbars path>ZUZCommandManager".
    static CString GetStateKey(LPCTSTR lpszProfileName);

    // The foundation's view of it (the workspace and the global clean-up).
    void ClearCommandImages() override { ClearImages(); }
    BOOL LoadState(LPCTSTR lpszProfileName) override { return LoadMenuImageState(lpszProfileName); }
    BOOL SaveState(LPCTSTR lpszProfileName) override { return SaveMenuImageState(lpszProfileName); }

protected:
    CMap<UINT, UINT, int, int> m_CommandIndex;
    CMap<UINT, UINT, int, int> m_CommandIndexUser;
    CList<UINT, UINT> m_lstCommandsWithoutImages;
    CMap<UINT, UINT, int, int> m_mapMenuUserImages;
};
