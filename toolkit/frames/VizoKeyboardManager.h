// The user's keyboard shortcuts: saves and restores the customised
// accelerator tables of the main frame and of every multi-document template,
// resets them from the resources, names a command's keys for menus and
// tooltips, and answers the keyboard-layout questions of key tips and
// mnemonics. One per process; its constructor publishes it as
// g_pKeyboardManager.
#pragma once

#include "VizoFrameServices.h"

#include "Afx.h"
#include "String.h"
#include "WinUser.h"

class CFrameWnd;
class CMultiDocTemplate;
class IVizoRibbonBar;

class CVizoKeyboardManager : public CObject, public IVizoKeyboardManager {
    DECLARE_DYNAMIC(CVizoKeyboardManager)
public:
    CVizoKeyboardManager();
    ~CVizoKeyboardManager() override;

    // Below VIZOGetRegPath("VIZOKeyboardManager", profile), one key
    // "%sZUZKeyboard-%d" per table (the template's resource id, 0 for the
    // frame) with the binary value "Accelerators". A null frame means the
    // main frame. Both answer TRUE; what is missing or damaged is skipped.
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, CWnd* pFrame = nullptr) override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, CWnd* pFrame = nullptr) override;

    // Reloads every template's table and the main frame's from the
    // resources; FALSE when the main frame's table could not be reloaded.
    virtual BOOL ResetAll();

    // The key names of the command in the frame's table, joined by the
    // separator (only the first unless all keys are shown); TRUE when the
    // command has a key. lpAccel, when given, receives the last entry named.
    static BOOL FindDefaultAccelerator(UINT uiCmd, CString& str, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame,
                                       LPACCEL lpAccel = nullptr);
    // TRUE when the frame's table binds the key with exactly these flags.
    static BOOL IsKeyInAccelTable(UINT uiKey, BYTE fVirt, CFrameWnd* pWndFrame, BOOL bIsOwnTable);

    // TRUE when the virtual key types a character in the active layout.
    static BOOL IsKeyPrintable(UINT nChar);
    // The upper-case character the key types (mnemonics, key tips).
    static UINT TranslateCharToUpper(UINT nChar);

    // Installs the table for the template (and every frame showing one of
    // its documents that shared the old table), else for the frame (the main
    // frame when none is given). TRUE when installed; the replaced table is
    // destroyed unless something else still uses it. FALSE, nothing
    // changed, for a null table or when there is no frame to take it.
    static BOOL SetAccelTable(CMultiDocTemplate* pTemplate, HACCEL hAccelTable, CFrameWnd* pDefaultFrame = nullptr);
    // Builds a table from the entries and installs it as SetAccelTable
    // does. FALSE when the table cannot be built (or has nowhere to go);
    // the installed table is then left as it was.
    static BOOL UpdateAccelTable(CMultiDocTemplate* pTemplate, LPACCEL lpAccel, int nSize,
                                 CFrameWnd* pDefaultFrame = nullptr);

    // Frees both lookup caches.
    static void CleanUp();

    // Every key of a command, not only the first, with this separator
    // (null keeps the current one; "; " by default).
    static void ShowAllAccelerators(BOOL bShowAll = TRUE, LPCTSTR lpszDelimiter = nullptr);
    static BOOL IsShowAllAccelerators() { return m_bAllAccelerators; }
    // Upper-cases every key through the keyboard layout (off by default).
    static void EnableLayoutAwareUpperCase(BOOL bEnable = TRUE) { m_bLayoutAwareUpperCase = bEnable; }
    static BOOL IsLayoutAwareUpperCase() { return m_bLayoutAwareUpperCase; }
    // The keyboard page may move a key from one command to another (on by
    // default).
    static void EnableKeyReassign(BOOL bEnable = TRUE) { m_bKeyReassign = bEnable; }
    static BOOL IsKeyReassignAllowed() { return m_bKeyReassign; }

    // More entries than this in a stored table mean a damaged value; it also
    // bounds what a load allocates (6 bytes an entry, under 192 KiB).
    static constexpr UINT kMaxStoredAccelerators = 32767;

protected:
    // Reads "Accelerators" of "%sZUZKeyboard-%d" into a new table, with the
    // commands that may not have keys, and those the ribbon's modes hide,
    // set to 0. FALSE (no table) when the key or value is missing, of the
    // wrong type or damaged.
    static BOOL LoadAccelTable(LPCTSTR lpszRegPath, int iIndex, HACCEL& hAccelTable, IVizoRibbonBar* pRibbon);
    static BOOL SaveAccelTable(LPCTSTR lpszRegPath, int iIndex, HACCEL hAccelTable);

    static BOOL m_bAllAccelerators;
    static BOOL m_bLayoutAwareUpperCase;
    static BOOL m_bKeyReassign;
    static CString m_strDelimiter;
};
