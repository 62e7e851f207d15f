// The look switch's way to the class-wide styles and accent of the VS2012
// family and the Office 2013-2019 themes: the foundation calls these through
// its neighbour, and each setter is the theme class's own SetStyle.
#pragma once

#include "VizoRecentThemeStyles.h"

class CVizoThemeStyleSetters : public CVizoRecentThemeStyles {
public:
    void SetVS2012Style(int nStyle) override;
    void Set2013Style(int nStyle) override;
    void Set2016Style(int nStyle) override;
    // -1 follows the desktop accent; any other colour is a custom accent.
    void SetVS2012AccentColor(COLORREF clr) override;
    COLORREF GetVS2012AccentColor() override;
    BOOL IsVS2012ManagerActive() override;

    int GetVS2012Style() override;
    int Get2013Style() override;
    int Get2016Style() override;

    // Registers the one process-wide object (idempotent).
    static void Register();
};
