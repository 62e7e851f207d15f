// A program that ends by exit() from inside its message loop (the display
// went away) without tearing the toolkit down: the objects of static
// lifetime that still hold drawing objects - the menu images' lists -
// release them after the platform's own tables were made, so those tables
// must still be there. Run in a fresh process of its own.
#include "LumbrResources_toolkit.h"
#include "VizoMenuImages.h"
#include "VizoToolkitStartUp.h"

#include "AfxWin.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(DockingExit, ExitWithTheMenuImagesLoadedEndsCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            LumbrResources_toolkit();
            VIZOToolkitStartUp();
            if (!CVizoMenuImages::Initialize())
                std::_Exit(3);
            // Regions still live, as the shapes of a program's windows are.
            ::CreateRectRgn(0, 0, 4, 4);
            ::CreateRectRgn(0, 0, 8, 8);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
