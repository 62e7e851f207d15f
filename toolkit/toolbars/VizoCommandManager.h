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

// What a frame is told about a command image it draws: the command, the
// value registered for it and the element or button that shows it.
struct CVizoCommandImageInfo {
    UINT nCmd = 0;
    DWORD_PTR dwValue = 0;
    CObject* pElement = nullptr;
};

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
    // Forgets both image maps, both menu lists and the custom images.
    void ClearImages();

    // A command's custom image, drawn beside its buttons: either a glyph of
    // the look's stock images (0xFF000000 = the look's own colour) or an
    // image its frame window draws, told the value given here. A command
    // has at most one; registering one kind drops the other. Ignored for 0
    // and 0xFFFFFFFF.
    void SetCommandGlyph(UINT uiCmd, int nGlyph, COLORREF clr = 0xFF000000);
    void SetCommandFrameImage(UINT uiCmd, DWORD_PTR dwValue);
    void RemoveCommandImage(UINT uiCmd);
    BOOL GetCommandGlyph(UINT uiCmd, int& nGlyph, COLORREF& clr) const;
    BOOL GetCommandFrameImage(UINT uiCmd, DWORD_PTR& dwValue) const;
    BOOL HasCommandImage(UINT uiCmd) const;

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
    struct CommandGlyph {
        int nGlyph = 0;
        COLORREF clr = 0xFF000000;
    };
    CMap<UINT, UINT, CommandGlyph, const CommandGlyph&> m_mapCommandGlyphs;
    CMap<UINT, UINT, DWORD_PTR, DWORD_PTR> m_mapCommandFrameImages;
};
