// CCmdUI: one user-interface item (menu item, button, control) asked for its
// state through the command routing; the handler answers by calling Enable,
// SetCheck, SetRadio or SetText.
#pragma once

#include "AfxWinDefs.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
public:
    CCmdUI();
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;           // menu item or other index
    CMenu* m_pMenu = nullptr;    // the menu when a menu item is updated
    CMenu* m_pSubMenu = nullptr; // the popup under the item, if any
    CMenu* m_pParentMenu = nullptr;
    CWnd* m_pOther = nullptr;    // the window when a control or bar item is updated
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    UINT m_nIndexMax = 0;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1); // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);

    // A handler calls this to let the routing go on to the next target.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Routes the update to pTarget. When nothing answered and
    // bDisableIfNoHndler is set, the item is enabled exactly when some
    // target handles the command itself. Answers whether a handler ran.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// Only records what a handler asked for; used to probe a command's state.
class CTestCmdUI : public CCmdUI {
public:
    BOOL m_bEnabled = TRUE;
    BOOL m_bEnableCalled = FALSE;
    int m_nCheck = -1; // -1: SetCheck was not called
    BOOL m_bTextSet = FALSE;

    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableCalled = TRUE;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    void SetRadio(BOOL bOn) override { m_nCheck = bOn ? 1 : 0; }
    void SetText(LPCTSTR) override { m_bTextSet = TRUE; }
};
