// A theme test that runs under the Office 2007 look in a style of its
// choice; the class-wide style is cleaned after each test, so no test
// leaves its style to the next.
#pragma once

#include "ThemeFixture.h"
#include "VizoVisualManager2007.h"

class Office2007ThemeTest : public VizoThemeTest {
protected:
    void TearDown() override
    {
        CVizoVisualManager2007::CleanUpStyleResource();
        VizoThemeTest::TearDown();
    }
    static CVizoVisualManager2007* Use(int nStyle)
    {
        CVizoVisualManager2007::CleanUpStyleResource();
        CVizoVisualManager2007::SetStyle(nStyle);
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2007));
        return CVizoVisualManager2007::Active2007();
    }
};
