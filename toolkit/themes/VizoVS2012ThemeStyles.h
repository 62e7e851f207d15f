// What the foundation's look switch and "ImmersiveColorSet" handling reach of
// the VS2012 family: its style setter, whether one of its managers is active,
// and the accent choice (-1: the desktop accent). The Office 2013-2019 themes
// derive from this object for their own style setters.
#pragma once

#include "VizoRecentThemeStyles.h"

class CVizoVS2012ThemeStyles : public CVizoRecentThemeStyles {
public:
    void SetVS2012Style(int nStyle) override;
    BOOL IsVS2012ManagerActive() override;
    void SetVS2012AccentColor(COLORREF clr) override;
    COLORREF GetVS2012AccentColor() override;

    // The object VIZORegisterThemes registers.
    static CVizoVS2012ThemeStyles& Instance();
};
