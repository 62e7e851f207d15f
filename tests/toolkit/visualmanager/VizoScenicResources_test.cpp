// The Scenic look's shipped style: every image its document sizes is in the
// toolkit module as a 32-bit RGBA PNG holding the frames the theme draws.
#include "LumbrResources_toolkit.h"
#include "../../support/StyleImages.h"
#include "VizoTagManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// One row pairs the place in the style document that gives the size of a single frame with the
// resource name of the image. The name lacks the SCENIC_ prefix, which ExpectImage puts in front.
struct Expected {
    const wchar_t* path;
    const wchar_t* image;
    int frames;
    bool list = false;  // an image list: images side by side
};

// 58 rows. The count at the end of the test relies on that number, so a row added or removed here
// changes the total expected there.
const Expected kImages[] = {
    {L"MENU/ItemBack", L"MENU_ITEM_BACK", 2},
    {L"MENU/ItemCheck", L"MENU_ITEM_MARKER_C", 2},  // enabled above disabled, one image
    {L"MENU/ItemRadio", L"MENU_ITEM_MARKER_R", 2},
    {L"MENU/Highlighted", L"MENU_BTN", 1},
    {L"MENU/HighlightedDisabled", L"MENU_BTN_DISABLED", 1},
    {L"BARS/POPUPBAR/BORDER", L"POPMENU_BRD", 1},
    {L"BARS/POPUPBAR/RESIZEBAR/BACK", L"POPMENU_RSB", 1},
    {L"BARS/POPUPBAR/RESIZEBAR/ICON_HV", L"POPMENU_RSB_ICON_HV", 1, true},
    {L"BARS/POPUPBAR/RESIZEBAR/ICON_HVT", L"POPMENU_RSB_ICON_HVT", 1, true},
    {L"BARS/POPUPBAR/RESIZEBAR/ICON_V", L"POPMENU_RSB_ICON_V", 1, true},
    {L"RIBBON/CATEGORY/BACK", L"RB_CAT_BACK", 1},
    {L"RIBBON/CATEGORY/TAB/BUTTON", L"RB_CAT_TAB", 3},
    {L"RIBBON/CATEGORY/TAB_SEPARATOR", L"RB_CAT_TAB_SEP", 1},
    {L"RIBBON/CATEGORY/TAB_FRAME", L"RB_CAT_TAB_FRAME", 1},
    {L"RIBBON/CATEGORY/BUTTON_PAGE_L", L"RB_BTN_PAGE_L", 3},
    {L"RIBBON/CATEGORY/BUTTON_PAGE_R", L"RB_BTN_PAGE_R", 3},
    {L"RIBBON/PANEL/BACK/FULL", L"RB_PNL_BACK", 2},
    {L"RIBBON/PANEL/BACK/SEPARATOR", L"RB_PNL_BACK_SEP", 1},
    {L"RIBBON/PANEL/CAPTION/LAUNCH_BTN", L"RB_BTN_LAUNCH", 4},
    {L"RIBBON/PANEL/CAPTION/LAUNCH_ICON", L"RB_BTN_LAUNCH_ICON", 4, true},
    {L"RIBBON/PANEL/!BACK/SEPARATOR", L"RB_PNL_SEPARATOR", 1, true},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_GROUP_S", L"RB_BTN_GRP_S", 5},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_GROUP_F", L"RB_BTN_GRP_F", 5},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_GROUP_M", L"RB_BTN_GRP_M", 5},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_GROUP_L", L"RB_BTN_GRP_L", 5},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_GROUPMENU_F_C", L"RB_BTN_GRPMENU_F_C", 7},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_GROUPMENU_F_M", L"RB_BTN_GRPMENU_F_M", 6},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_GROUPMENU_M_C", L"RB_BTN_GRPMENU_M_C", 7},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_GROUPMENU_M_M", L"RB_BTN_GRPMENU_M_M", 6},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_GROUPMENU_L_C", L"RB_BTN_GRPMENU_L_C", 7},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_GROUPMENU_L_M", L"RB_BTN_GRPMENU_L_M", 6},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_NORMAL_S", L"RB_BTN_NORMAL_S", 4},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_NORMAL_B", L"RB_BTN_NORMAL_B", 5},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_DEFAULT", L"RB_BTN_DEF", 4},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_DEFAULT_ICON", L"RB_BTN_DEF_ICON", 1},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_DEFAULT_IMAGE", L"RB_BTN_DEF_IMAGE", 2, true},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_DEFAULT_QAT", L"RB_BTN_DEF_QAT", 3},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_MENU_H_C", L"RB_BTN_MENU_H_C", 6},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_MENU_H_M", L"RB_BTN_MENU_H_M", 5},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_MENU_V_C", L"RB_BTN_MENU_V_C", 6},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_MENU_V_M", L"RB_BTN_MENU_V_M", 5},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_CHECK", L"RB_BTN_CHECK", 12},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_RADIO", L"RB_BTN_RADIO", 8},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_PNL_T", L"RB_BTN_PALETTE_T", 4},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_PNL_M", L"RB_BTN_PALETTE_M", 4},
    {L"RIBBON/PANEL/BUTTONS/BUTTON_PNL_B", L"RB_BTN_PALETTE_B", 4},
    {L"RIBBON/PANEL/EDIT/BUTTON/IMAGE", L"COMBOBOX_BTN", 6},
    {L"RIBBON/CONTEXT/SEPARATOR", L"RB_CTX_SEPARATOR", 1},
    {L"RIBBON/MAIN_BUTTON", L"RB_BTN_MAIN", 4},
    {L"RIBBON/MAIN/BACK", L"RB_PNL_MAIN", 1},
    {L"RIBBON/!PANEL/!CONTEXT/CAPTION/QA", L"RB_CAPTION_QA", 2},
    {L"RIBBON/STATUS/PANE_BUTTON", L"RB_BTN_STATUS_PANE", 2},
    {L"RIBBON/STATUS/SLIDER/PLUS", L"RB_SLIDER_BTN_PLUS", 4},
    {L"RIBBON/STATUS/SLIDER/MINUS", L"RB_SLIDER_BTN_MINUS", 4},
    {L"RIBBON/BORDERS/QAT", L"RB_BRD_QAT", 1},
    {L"RIBBON/BORDERS/FLOATY", L"RB_BRD_FLOATY", 1},
    {L"RIBBON/BORDERS/PANEL", L"RB_BRD_PANEL", 1},
    {L"RIBBON/KEYTIP/BACK", L"RB_KEYTIP_BACK", 1},
};

// Reads the frame size from the style, then the PNG from the toolkit module, and compares the two.
// A failed ASSERT leaves this helper and not the calling test, so one bad image does not stop the
// checks of the images after it.
void ExpectImage(const CString& style, const std::wstring& path, const std::wstring& image, int frames, bool list)
{
    SCOPED_TRACE(image);
    const SIZE size = StyleSizeAt(style, path);
    // A size of zero or less stops here, since a frame of zero width times any frame count would
    // be compared with the picture as if it meant something.
    ASSERT_GT(size.cx, 0) << "no SIZE at " << std::string(path.begin(), path.end());
    const StylePng png = ReadStylePng(LumbrResources_toolkit(), L"SCENIC_" + image);
    ASSERT_TRUE(png.found);
    // Eight bits in a channel and the four channels of colour type 6 make the 32 bits of a pixel.
    EXPECT_EQ(8, png.depth);
    EXPECT_EQ(6, png.colourType);  // RGBA
    // Frames lie below one another unless the row is a list. RB_BTN_LAUNCH with 4 frames must be
    // cx wide and 4 * cy high; RB_BTN_LAUNCH_ICON, a list of 4, must be 4 * cx wide and cy high.
    EXPECT_EQ(list ? size.cx * frames : size.cx, png.width);
    EXPECT_EQ(list ? size.cy : size.cy * frames, png.height);
}

}  // namespace

TEST(ScenicResources, EveryImageTheDocumentSizesHoldsItsFrames)
{
    // The result is dropped here, while ExpectImage passes it on as the module to read from. The
    // call stands before the document is loaded by its resource name.
    LumbrResources_toolkit();
    CVizoTagManager doc;
    ASSERT_TRUE(doc.LoadFromResource(L"SCENIC_IDX_ZUZ_STYLE", L"STYLE_XML"));
    CString style, version;
    // The tags are unwrapped from the outside in: STYLE out of the document, VERSION out of STYLE,
    // NUMBER out of VERSION. The text in style is also what the size lookups below search.
    ASSERT_TRUE(doc.ExtractTag(L"STYLE", style));
    CVizoTagManager tm(style);
    // Starts at 0, so a read that leaves it untouched fails the comparison with 2007.
    int number = 0;
    ASSERT_TRUE(tm.ExtractTag(L"VERSION", version));
    CVizoTagManager(version).ReadInt(L"NUMBER", number);
    EXPECT_EQ(2007, number);

    int count = 0;
    for (const Expected& e : kImages) {
        ExpectImage(style, e.path, e.image, e.frames, e.list);
        ++count;
    }
    // The context colours: page, caption band and tab of each, tinted.
    for (const wchar_t* letter : {L"R", L"O", L"Y", L"G", L"B", L"I", L"V"}) {
        // For R the base is RB_CTX_R_, which gives RB_CTX_R_CAT_BACK and, with the prefix, the
        // resource SCENIC_RB_CTX_R_CAT_BACK.
        const std::wstring base = std::wstring(L"RB_CTX_") + letter + L"_";
        // The path carries no letter: the seven tints share one size entry for each of the three
        // parts, so their pictures must have equal dimensions.
        ExpectImage(style, L"RIBBON/CONTEXT/CATEGORY/BACK", base + L"CAT_BACK", 1, false);
        ExpectImage(style, L"RIBBON/CONTEXT/CATEGORY/CAPTION/BACK", base + L"CAT_CAPTION", 1, false);
        ExpectImage(style, L"RIBBON/CONTEXT/CATEGORY/TAB/BUTTON", base + L"CAT_TAB", 3, false);
        count += 3;
    }
    // 58 table rows and 7 letters with 3 images make 58 + 21 = 79. Images that failed are counted
    // too, because the helper returns to the loop.
    EXPECT_EQ(79, count);  // every shipped image is named above
}
