// The text the user sees for one accelerator entry ("Ctrl+Shift+S"): menus,
// tooltips, the ribbon and the keyboard customisation all format keys here.
#pragma once

#include "Afx.h"
#include "String.h"
#include "WinUser.h"

class CVizoKeyHelper : public CObject {
    DECLARE_DYNAMIC(CVizoKeyHelper)
public:
    // The entry is borrowed; null formats as an empty text.
    explicit CVizoKeyHelper(LPACCEL lpAccel = nullptr) : m_lpAccel(lpAccel) {}
    ~CVizoKeyHelper() override = default;

    void SetAccelerator(LPACCEL lpAccel) { m_lpAccel = lpAccel; }
    LPACCEL GetAccelerator() const { return m_lpAccel; }

    // Modifier names in the order Ctrl, Shift, Alt, each followed by "+",
    // then the key's name (virtual key) or the key's character.
    void Format(CString& str) const;

    // Appends the active layout's name of the virtual key, lower case but
    // for its first letter; "+" follows unless bLast.
    static void AppendKeyName(CString& strOut, UINT uiVirtKey, BOOL bLast = FALSE);

protected:
    LPACCEL m_lpAccel;
};
