// The look switch's way to the class-wide styles of the image-skinned
// Office themes: the 2007 and 2010 style setters are the theme classes' own
// SetStyle, and the clean-up unloads the style module of the family.
#pragma once

#include "VizoClassicThemeStyles.h"

class CVizoClassicThemeStyleSetters : public CVizoClassicThemeStyles {
public:
    BOOL Set2007Style(int nStyle) override;
    int Get2007Style() override;
    BOOL Set2010Style(int nStyle) override;
    int Get2010Style() override;
    void CleanStyle() override;

    // Registers the one process-wide object, unless a test registered its own.
    static void Register();
};
