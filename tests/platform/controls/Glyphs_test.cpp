// Arrow glyphs of the drop-down and scroll parts are drawn in the button
// text colour (grey when disabled; the scroll bar's embossed in the shadow
// colour), not left in whatever brush the DC held.
#include "ControlTestFixture.h"

namespace {

struct GLYPH_CASE {
    const wchar_t* cls;
    DWORD style;
    int cx, cy;
    RECT area; // where the arrow lies, window coordinates
    int disabledColour = COLOR_GRAYTEXT;
};

} // namespace

TEST_F(ControlTest, ArrowGlyphsUseTheTextColour)
{
    const GLYPH_CASE cases[] = {
        {L"ComboBox", CBS_DROPDOWNLIST, 150, 200, RECT{128, 0, 150, 24}},
        {L"Button", BS_SPLITBUTTON, 100, 26, RECT{80, 0, 100, 26}},
        {L"ScrollBar", SBS_VERT, 20, 120, RECT{0, 0, 20, 20}, COLOR_3DSHADOW},
    };
    for (const GLYPH_CASE& c : cases) {
        HWND h = Make(c.cls, L"", c.style, 10, 10, c.cx, c.cy);
        EXPECT_GT(CountColor(h, c.area, GetSysColor(COLOR_BTNTEXT)), 4) << "enabled " << static_cast<const void*>(c.cls);
        EnableWindow(h, FALSE);
        InvalidateRect(h, nullptr, TRUE);
        EXPECT_EQ(CountColor(h, c.area, GetSysColor(COLOR_BTNTEXT)), 0) << "disabled";
        EXPECT_GT(CountColor(h, c.area, GetSysColor(c.disabledColour)), 4) << "disabled";
        DestroyWindow(h);
    }
}
