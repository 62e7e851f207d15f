// The field into which the user presses a new shortcut: it shows the keys
// held and keeps the accelerator entry they make instead of text. The owner
// hears of each change through EN_UPDATE.
#pragma once

#include "VizoEdit.h"
#include "VizoKeyHelper.h"

#include "WinUser.h"

class CKeyAssign : public CVizoEdit {
    DECLARE_DYNAMIC(CKeyAssign)
public:
    CKeyAssign();
    ~CKeyAssign() override;

    // Clears the whole entry (command too) and the text.
    void ResetKey();
    void SetAccelFlag(BYTE bFlag, BOOL bOn);
    BOOL IsKeyDefined() const { return m_bIsDefined; }
    ACCEL const* GetAccel() const { return &m_Accel; }
    ACCEL* GetAccel() { return &m_Accel; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // One key going down or up (not auto-repeat of a defined key).
    BOOL OnKey(UINT uiVirtKey, BOOL bDown);
    // Shows the entry or, for Tab and Escape alone, resets; TRUE swallows.
    BOOL AfterKey(MSG* pMsg);

    BOOL m_bIsDefined = FALSE;
    ACCEL m_Accel{};
    CVizoKeyHelper m_Helper;
    BOOL m_bIsFocused = FALSE;
};
