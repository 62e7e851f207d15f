// The toolbar: every command bar of the toolkit is one. Each toolbar joins
// the process-wide toolbar list while it exists. This least form keeps its
// buttons as command ids (0 = separator), lays out as a strip of fixed
// cells, and saves and loads its button list.
#pragma once

#include "VizoBaseControlBar.h"
#include "VizoToolbarServices.h"

#include "List.h"

#include <vector>

// Window style of the bars the frames make (child, visible, clip
// siblings, tooltips, top alignment with a bottom border).
#define VIZO_DEFAULT_TOOLBAR_STYLE 0x50402808u

class CVizoToolBar : public CVizoBaseControlBar, public IVizoToolBar {
    DECLARE_SERIAL(CVizoToolBar)
public:
    CVizoToolBar();
    ~CVizoToolBar() override;

    CWnd* GetToolBarWnd() override { return this; }

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = VIZO_DEFAULT_TOOLBAR_STYLE, UINT nID = 0xE800);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID);

    // ---- buttons ----
    int InsertButton(UINT nCommand, int iInsertAt = -1);
    int InsertSeparator(int iInsertAt = -1) { return InsertButton(0, iInsertAt); }
    BOOL RemoveButton(int iIndex);
    void RemoveAllButtons() { m_Buttons.clear(); }
    int GetCount() const { return static_cast<int>(m_Buttons.size()); }
    // 0 for a separator or an index out of range.
    UINT GetButtonCommand(int iIndex) const;
    // The first button at or after the start with the command, -1 for none.
    int CommandToIndex(UINT nCommand, int iIndexStart = 0) const;
    virtual void EnableCustomizeButton(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeText,
                                       BOOL bQuickCustomize = TRUE);
    BOOL HasCustomizeButton() const { return m_bCustomizeButton; }
    UINT GetCustomizeCommand() const { return m_uiCustomizeCmd; }

    // ---- keys and modes ----
    // An Alt+key mnemonic; TRUE when a button of the bar took it.
    virtual BOOL TranslateChar(UINT /*nChar*/) { return FALSE; }
    // A button of the bar holds the keyboard focus.
    virtual BOOL HasFocusedButton() const;
    // Every button leaves its pressed or tracking mode.
    virtual void CancelButtonModes() {}

    // ---- layout ----
    BOOL IsFloating() override { return m_bFloating; }
    BOOL IsFloating() const override { return m_bFloating; }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize m_sizeButton = CSize(23, 22);

    // ---- state ----
    // "%sZUZToolBar-%d" below the profile path (index -1: the control id;
    // an id other than -1 appended as "%x"). FALSE when nothing is stored.
    BOOL LoadState(LPCTSTR lpszProfileName, int nIndex = -1, UINT uiID = static_cast<UINT>(-1)) override;
    BOOL SaveState(LPCTSTR lpszProfileName, int nIndex = -1, UINT uiID = static_cast<UINT>(-1)) override;
    virtual BOOL RemoveStateFromRegistry(LPCTSTR lpszProfileName, int nIndex = -1,
                                         UINT uiID = static_cast<UINT>(-1));
    // The button list; a damaged image throws and leaves the bar unchanged.
    void Serialize(CArchive& ar) override;
    CString GetStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const;

    // The toolbars' global parameters: "LargeIcons" of the key
    // "%sZUZToolbarParameters". FALSE when the key is missing.
    static BOOL LoadParameters(LPCTSTR lpszProfileName);
    static BOOL s_bLargeIcons;

    // Commands that may appear on no toolbar and be bound to no key
    // (process-wide; empty by default).
    static void SetNonPermittedCommands(const CList<UINT, UINT>& lstCommands);
    static const CList<UINT, UINT>& GetNonPermittedCommands() { return m_lstUnpermittedCommands; }
    static BOOL IsCommandPermitted(UINT uiCmd) { return m_lstUnpermittedCommands.Find(uiCmd) == nullptr; }

    // Longest button list a stored state may give.
    static constexpr int kMaxStoredButtons = 4096;

protected:
    std::vector<UINT> m_Buttons;
    BOOL m_bCustomizeButton = FALSE;
    UINT m_uiCustomizeCmd = 0;
    CString m_strCustomizeText;
    static CList<UINT, UINT> m_lstUnpermittedCommands;
};
