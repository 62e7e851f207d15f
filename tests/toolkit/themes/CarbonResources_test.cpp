// The Carbon look's shipped style: the document's version block and every
// image it sizes, in the toolkit module as a 32-bit RGBA PNG holding at
// least the frames the theme draws from it.
#include "LumbrResources_toolkit.h"
#include "../../support/StyleImages.h"
#include "VizoTagManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Checks the Carbon style document against the images shipped with it. The test extracts the STYLE
// text, checks its version block, then walks a table that ties an element path to an image name
// and a frame count. For each row the size written at that path goes to ExpectCarbonImage, which
// compares it with the PNG's own dimensions. The caption glyphs follow the same route, with their
// names built in a loop.
struct CarbonExpected {
    const wchar_t* path;
    const wchar_t* image;
    int frames;  // the highest index the theme draws, plus one
    // True when the frames lie side by side, which fixes the width exactly; false when they are
    // stacked downwards, where spare frames are allowed.
    bool list = false;
};

// A path may appear twice, because one element's SIZE can govern both an idle image and its hot
// and pressed strip.
const CarbonExpected kCarbonImages[] = {
    {L"MAINWND/CAPTION/BORDER", L"MAINBRD_CAPTION", 2},
    {L"MAINWND/CAPTION/BUTTONS/NORMAL", L"SYS_BTN_BACK", 1},
    {L"MAINWND/CAPTION/BUTTONS/NORMAL", L"SYS_BTN_BACK_H", 2},  // hot 0, pressed 1
    {L"MAINWND/CAPTION/BUTTONS/CLOSE", L"SYS_BTN_BACK_C", 1},
    {L"MAINWND/CAPTION/BUTTONS/CLOSE", L"SYS_BTN_BACK_C_H", 2},
    {L"MAINWND/CAPTION/BUTTONS/CLOSE_SMALL", L"SYS_BTN_BACK_C_S", 1},
    {L"MAINWND/CAPTION/BUTTONS/CLOSE_SMALL", L"SYS_BTN_BACK_C_H_S", 2},
    {L"MAINWND/!CAPTION/BORDER", L"MAINBRD", 1},
    {L"MAINWND/BORDER_L", L"MAINBRD_L", 1},
    {L"MAINWND/BORDER_R", L"MAINBRD_R", 1},
    {L"MAINWND/BORDER_TB", L"MAINBRD_TB", 2},  // caption line 0, bottom and status line 1
    {L"MAINWND/BORDER_MDICHILD", L"MDICHILDBRD", 1},
    {L"MINIWND/CAPTION/BORDER", L"MINIBRD_CAPTION", 1},
    {L"MINIWND/CAPTION/BUTTONS", L"MINI_SYS_BTN", 6},  // normal, hot, pressed; plus 3 for close
    {L"MINIWND/!CAPTION/BORDER", L"MINIBRD", 1},
    {L"MINIWND/BORDER_TB", L"MINIBRD_TB", 2},
    {L"MENU/ItemBack", L"MENU_ITEM_BACK", 2},
    {L"MENU/ItemCheck", L"MENU_ITEM_MARKER_C", 2},
    {L"MENU/ItemRadio", L"MENU_ITEM_MARKER_R", 2},
    {L"BARS/TOOLBAR/GRIPPER", L"GRIPPER", 1, true},
    {L"BARS/TOOLBAR/TEAR", L"TEAR", 1, true},
    {L"BARS/TOOLBAR/BUTTON", L"TB_BTN", 5},
    {L"BARS/MENUBAR/BUTTON", L"MB_BTN", 5},
    {L"BARS/POPUPBAR/BORDER", L"POPMENU_BRD", 1},
    {L"BARS/STATUSBAR/BACK", L"SB_BACK", 1},
    {L"BARS/STATUSBAR/BACK_EXT", L"SB_BACK_EXT", 1},
    {L"BARS/STATUSBAR/PANEBORDER", L"SB_PANEBRD", 1, true},
    {L"BARS/STATUSBAR/SIZEBOX", L"SB_SIZEBOX", 1, true},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_PUSH", L"RB_BTN_PUSH", 7},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_GROUP", L"RB_BTN_GRP", 5},
};

void ExpectCarbonImage(const std::wstring& image, SIZE size, int frames, bool list)
{
    // Copying wide characters one by one into a narrow string only suits ASCII names, which all
    // the names here are.
    SCOPED_TRACE(std::string(image.begin(), image.end()));
    // A fatal assertion returns from this helper alone, so the caller still goes on to the next
    // image.
    ASSERT_GT(size.cx, 0);
    const StylePng png = ReadStylePng(LumbrResources_toolkit(), L"CARBON_" + image);
    ASSERT_TRUE(png.found);
    EXPECT_EQ(8, png.depth);
    EXPECT_EQ(6, png.colourType);  // RGBA
    if (list) {
        EXPECT_EQ(size.cx * frames, png.width);
        EXPECT_EQ(size.cy, png.height);
    } else {
        EXPECT_EQ(size.cx, png.width);
        // With a cy of 22 and 5 frames, a height of 110 or 132 passes, 115 leaves a remainder and
        // 88 holds only 4.
        EXPECT_EQ(0, png.height % size.cy);
        EXPECT_GE(png.height / size.cy, frames);
    }
}

} // namespace

TEST(CarbonResources, EveryImageTheDocumentNamesHoldsItsFrames)
{
    LumbrResources_toolkit();
    CVizoTagManager doc;
    ASSERT_TRUE(doc.LoadFromResource(L"CARBON_IDX_ZUZ_STYLE", L"STYLE_XML"));
    CString style, version;
    ASSERT_TRUE(doc.ExtractTag(L"STYLE", style));
    CVizoTagManager tm(style);
    ASSERT_TRUE(tm.ExtractTag(L"VERSION", version));
    CVizoTagManager tmVersion(version);
    // The reads below go unchecked; a value left at 0, or an empty prefix, fails the comparisons
    // that follow.
    int number = 0, type = 0;
    CString prefix;
    tmVersion.ReadInt(L"NUMBER", number);
    tmVersion.ReadInt(L"TYPE", type);
    tmVersion.ExtractTag(L"ID_PREFIX", prefix);
    EXPECT_EQ(2007, number);
    EXPECT_EQ(20, type);
    // ExpectCarbonImage spells this prefix out itself, so the two must change together.
    EXPECT_EQ(CString(L"CARBON_"), prefix);

    for (const CarbonExpected& e : kCarbonImages)
        ExpectCarbonImage(e.image, StyleSizeAt(style, e.path, L"SIZE"), e.frames, e.list);
    // The caption glyphs, one image each at the element's IconSize; the
    // small set under "_S".
    for (const wchar_t* glyph : {L"CLOSE", L"RESTORE", L"MAXIMIZE", L"MINIMIZE", L"HELP"}) {
        // Compared as strings, since comparing the pointers would test addresses. CLOSE has
        // elements of its own; the other four glyphs share NORMAL and NORMAL_SMALL.
        const bool close = std::wstring(glyph) == L"CLOSE";
        const std::wstring name = std::wstring(L"SYS_BTN_") + glyph;
        ExpectCarbonImage(
            name,
            StyleSizeAt(style, close ? L"MAINWND/CAPTION/BUTTONS/CLOSE" : L"MAINWND/CAPTION/BUTTONS/NORMAL", L"IconSize"),
            1, false);
        ExpectCarbonImage(name + L"_S",
                          StyleSizeAt(style,
                                       close ? L"MAINWND/CAPTION/BUTTONS/CLOSE_SMALL"
                                             : L"MAINWND/CAPTION/BUTTONS/NORMAL_SMALL",
                                       L"IconSize"),
                          1, false);
    }
}
