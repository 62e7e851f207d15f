// The look switch's way to the class-wide styles of the Office 2013-2019
// themes: the VS2012 family's neighbour object with the Office 2013 and 2016
// style setters added, each the theme class's own SetStyle.
#pragma once

#include "VizoVS2012ThemeStyles.h"

class CVizoThemeStyleSetters : public CVizoVS2012ThemeStyles {
public:
    void Set2013Style(int nStyle) override;
    void Set2016Style(int nStyle) override;

    int GetVS2012Style() override;
    int Get2013Style() override;
    int Get2016Style() override;

    // Registers the one process-wide object.
    static void Register();
};
