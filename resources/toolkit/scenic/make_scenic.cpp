// Draws the Scenic look's 79 nine-grid images and writes its style document,
// then the same skins in the four Office 2007 palettes with their documents
// (office2007/, visualmanager_office2007.rc), the three Office 2010 ones
// (office2010/, visualmanager_office2010.rc) and the Carbon look's skins
// (carbon/, visualmanager_carbon.rc):
//   scenic/SCENIC_<name>.png   32-bit RGBA; the frames of a skin stacked
//                              vertically, the images of a list side by side
//   scenic/style.xml           the "SCENIC_IDX_ZUZ_STYLE" document (sizes and
//                              margins of every skin come from the table below)
//   visualmanager_scenic.rc    the resource lines, included by toolkit.rc
// Every image is drawn from the palette tables below: one for the look, one
// per ribbon context colour.
//
// Rebuild (not part of the normal build; commit the outputs):
//   g++ -std=c++20 -O2 resources/toolkit/scenic/make_scenic.cpp
//       $(pkg-config --cflags --libs cairo libpng) -o /tmp/make_scenic
//   /tmp/make_scenic resources/toolkit
#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Channels run from 0 to 255. They are signed so that the differences taken in Mix can go below
// zero.
struct Rgb {
    int r, g, b;
};

// Replaces whatever source was set, including a gradient, so it has to follow the fill that uses
// the gradient.
void Set(cairo_t* cr, Rgb c, double a = 1.0) { cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, a); }

// Moves from a to b by the share t and rounds each channel to the nearest integer. Mix({160, 186,
// 220}, {226, 187, 84}, 0.6) gives {200, 187, 138}. There is no clamping: t must stay between 0
// and 1 for the result to stay a valid colour.
Rgb Mix(Rgb a, Rgb b, double t)
{
    return {int(std::lround(a.r + (b.r - a.r) * t)), int(std::lround(a.g + (b.g - a.g) * t)),
            int(std::lround(a.b + (b.b - a.b) * t))};
}

// ---- palettes ----

// A button face in one state: a two-stop gradient, its border and a light
// inner line; alpha below 1 lets the ribbon show through.
struct Face {
    Rgb top, bottom, border, inner;
    double alpha;
};

// The colours one style draws with. Looks are filled by position, in kLook, Office2007Look and
// kCarbonLook, and neighbouring fields often have the same type, so a field added or moved here
// has to be added or moved in all three; the compiler may not notice a mismatch.
struct Look {
    Face normal, hot, hotSoft, pressed, checked, checkedHot, disabled, group;
    Rgb pageTop, pageBottom, pageBorder, tabBorder, separatorDark, separatorLight, menuBorder, glyph, glyphDisabled;
    // Read only by the RB_BTN_MAIN drawing in Images. The Office styles replace that image and
    // Carbon has none, so the values in their palettes do not reach a picture.
    Rgb mainTop, mainBottom;  // the application button; tinted from RGB(0, 0, 192) at run time
};

const Look kLook = {
    /* normal */ {{255, 255, 255}, {231, 239, 248}, {171, 190, 214}, {255, 255, 255}, 0.9},
    /* hot */ {{255, 251, 222}, {255, 225, 130}, {226, 187, 84}, {255, 253, 239}, 1.0},
    /* hotSoft */ {{255, 253, 240}, {255, 241, 196}, {232, 206, 140}, {255, 255, 250}, 0.9},
    /* pressed */ {{255, 205, 120}, {255, 178, 74}, {194, 133, 54}, {255, 224, 170}, 1.0},
    /* checked */ {{255, 236, 180}, {255, 212, 110}, {212, 160, 70}, {255, 244, 214}, 1.0},
    /* checkedHot */ {{255, 224, 150}, {255, 196, 96}, {200, 145, 60}, {255, 236, 196}, 1.0},
    /* disabled */ {{246, 247, 249}, {232, 235, 240}, {196, 202, 212}, {252, 252, 253}, 0.8},
    /* group */ {{252, 253, 255}, {222, 232, 245}, {160, 181, 209}, {255, 255, 255}, 1.0},
    /* page */ {255, 255, 255}, {223, 233, 245}, {182, 200, 226},
    /* tabBorder */ {160, 186, 220},
    /* separators */ {192, 208, 230}, {255, 255, 255},
    /* menuBorder */ {132, 146, 166},
    /* glyphs */ {30, 57, 91}, {160, 168, 180},
    /* main */ {70, 120, 205}, {0, 0, 192},
};

// The palette the image table draws with: the Scenic look's, or one of the
// Office 2007 styles' below while their images are drawn.
const Look* g_look = &kLook;

// Context colours 1 to 7, in the order of their letters.
struct Context {
    // Must stay a single character: it becomes part of names such as RB_CTX_R_CAT_TAB, and
    // AddOffice2010Images finds the part after it at the fixed position 9.
    const char* letter;
    // The strong colour serves for bands, borders and separators, the light one for the fill of
    // pages and tabs.
    Rgb strong, light;
};
const Context kContexts[] = {
    {"R", {214, 60, 60}, {251, 226, 226}},   {"O", {232, 128, 36}, {253, 236, 218}},
    {"Y", {222, 190, 30}, {252, 246, 212}},  {"G", {80, 160, 60}, {228, 243, 222}},
    {"B", {60, 120, 210}, {222, 234, 250}},  {"I", {90, 80, 190}, {231, 228, 248}},
    {"V", {170, 70, 170}, {245, 226, 245}},
};

// ---- shapes ----

enum Corners { TL = 1, TR = 2, BR = 4, BL = 8, ALL = 15, TOP = TL | TR, LEFT = TL | BL, RIGHT = TR | BR };

// Builds a closed path clockwise from the top left and paints nothing; any earlier path is
// dropped. Corners missing from the mask stay square. Callers pass positions ending in .5 so that
// a one-pixel pen covers whole pixels instead of smearing over two. The radius must not exceed
// half of either side.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r, int corners)
{
    // A corner left out of the mask counts as radius 0, so the straight edges run right up to it
    // and its arc is skipped.
    const auto rr = [&](int c) { return (corners & c) ? r : 0.0; };
    cairo_new_path(cr);
    cairo_move_to(cr, x + rr(TL), y);
    cairo_line_to(cr, x + w - rr(TR), y);
    // Y grows downwards, so the angles from -90 to 0 degrees run from the top of the circle to its
    // right side. The arc joins the path at the point the line above has reached.
    if (rr(TR) > 0)
        cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_line_to(cr, x + w, y + h - rr(BR));
    if (rr(BR) > 0)
        cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_line_to(cr, x + rr(BL), y + h);
    if (rr(BL) > 0)
        cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_line_to(cr, x, y + rr(TL));
    if (rr(TL) > 0)
        cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Only sets the source; the caller has to fill afterwards. The range y0 to y1 is in the frame's
// own coordinates, and beyond it the gradient goes on in its end colours.
void Gradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r / 255.0, top.g / 255.0, top.b / 255.0, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r / 255.0, bottom.g / 255.0, bottom.b / 255.0, alpha);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this one can be given up before the
    // fill happens.
    cairo_pattern_destroy(p);
}

// A button: gradient body, light inner line, one-pixel border.
void Button(cairo_t* cr, double w, double h, const Face& f, int corners = ALL, double r = 2.5)
{
    // Half a pixel in from the frame on each side puts the one-pixel border exactly on the
    // outermost pixels.
    RoundRect(cr, 0.5, 0.5, w - 1, h - 1, r, corners);
    Gradient(cr, 0, h, f.top, f.bottom, f.alpha);
    // Keeps the path, so that the border runs along the same outline. The border is stroked second
    // and covers the edge of the gradient.
    cairo_fill_preserve(cr);
    Set(cr, f.border, f.alpha);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Below five pixels there is no room for a second line inside the border, so small faces get
    // the border alone.
    if (w > 4 && h > 4) {
        // One pixel further in, with the radius reduced by one so that both curves share a centre.
        // The floor of 0 covers radii below 1.
        RoundRect(cr, 1.5, 1.5, w - 3, h - 3, std::max(0.0, r - 1), corners);
        Set(cr, f.inner, 0.7 * f.alpha);
        cairo_stroke(cr);
    }
}

// A state's face, by name, for the frame tables.
const Face& F(char c)
{
    // 'n' has no case of its own: it and any unknown letter give the normal face, so a mistyped
    // letter shows up as an idle button and not as an error. The face is looked up in g_look when
    // a frame is drawn, not when the table is built, so g_look must still point to the same
    // palette while the images are rendered.
    switch (c) {
    case 'h': return g_look->hot;
    case 's': return g_look->hotSoft;
    case 'p': return g_look->pressed;
    case 'c': return g_look->checked;
    case 'C': return g_look->checkedHot;
    case 'd': return g_look->disabled;
    case 'g': return g_look->group;
    default: return g_look->normal;
    }
}

// Frames given as a string of face names; '-' leaves the frame empty.
std::function<void(cairo_t*, int, int, int)> Buttons(std::string states, int corners = ALL, double r = 2.5)
{
    // Copies the string, the corners and the radius, because the function is called long after
    // Buttons has returned. Frame i takes letter i, so the string needs at least as many letters
    // as the image has frames.
    return [=](cairo_t* cr, int w, int h, int i) {
        if (states[size_t(i)] != '-')
            Button(cr, w, h, F(states[size_t(i)]), corners, r);
    };
}

// Give coordinates ending in .5 across the line's direction to hit a single row or column of
// pixels. The stroke takes in whatever path is pending, so the path should be empty on entry.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double a = 1.0)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    Set(cr, c, a);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// A vertical separator line fading out towards both ends, with a light twin.
void VerticalSeparator(cairo_t* cr, int w, int h, Rgb dark, Rgb light)
{
    // The dark line goes in the middle and the light one to its right. A width of 3 gives columns
    // 1 and 2; a width of 1 gives column 0 only, as the loop test then drops the light line.
    const int x = (w - 1) / 2;
    for (int pass = 0; pass < 2 && x + pass < w; ++pass) {
        const Rgb c = pass == 0 ? dark : light;
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        // The colour is the same at all three stops and only alpha changes, from 0 at the ends to
        // 1 in the middle, so the line fades out without turning grey.
        cairo_pattern_add_color_stop_rgba(p, 0, c.r / 255.0, c.g / 255.0, c.b / 255.0, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, c.r / 255.0, c.g / 255.0, c.b / 255.0, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r / 255.0, c.g / 255.0, c.b / 255.0, 0);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, x + pass, 0, 1, h);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

// A square or rounded frame: a border line round a filled inside.
void Frame(cairo_t* cr, int w, int h, Rgb border, Rgb fill, double r)
{
    RoundRect(cr, 0.5, 0.5, w - 1, h - 1, r, ALL);
    Set(cr, fill);
    cairo_fill_preserve(cr);
    Set(cr, border);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// Strokes whatever outline the callback leaves, which may consist of several separate pieces. The
// round caps and joins stay set on the context afterwards; the restore after each frame takes them
// back.
void Glyph(cairo_t* cr, Rgb c, std::function<void()> path, double width = 1.3)
{
    path();
    Set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The triangle is 2s wide and s high around its centre. With s = 3 in a frame 21 high, cy is 10.5:
// pointing up, the base lies at 12 and the tip at 9.
void Triangle(cairo_t* cr, double cx, double cy, double s, bool up, Rgb c)
{
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s, up ? cy + s / 2 : cy - s / 2);
    cairo_line_to(cr, cx + s, up ? cy + s / 2 : cy - s / 2);
    cairo_line_to(cr, cx, up ? cy - s / 2 : cy + s / 2);
    cairo_close_path(cr);
    Set(cr, c);
    cairo_fill(cr);
}

// ---- the image table ----

enum Layout { Vertical, Horizontal };

// One picture of the table. The width and height are those of a single frame; the file is larger
// by the number of frames in the direction of the layout. The drawing function is kept for later
// and gets the context, the frame's width and height and its index, with the frame's top left
// corner at 0, 0.
struct Image {
    std::string name;
    int w, h, frames;
    int corners[4];  // l, t, r, b margins of the nine grid
    // Only the first value is tested: if it is negative, the document leaves the sides out.
    int sides[4];    // -1: the corners
    Layout layout;
    std::function<void(cairo_t*, int, int, int)> draw;
};

// Builds the table without drawing. The palette must be chosen in g_look before the call, because
// some colours are worked out here, and must stay chosen until the images are rendered, because
// faces are looked up then. The functions stored here run after this one has returned, so its
// other locals have to be captured by value; L refers to a palette that outlives the call.
std::vector<Image> Images()
{
    const Look& L = *g_look;
    std::vector<Image> v;
    // Margins and sides are read as four entries each, left, top, right, bottom; a shorter list
    // would be read past its end.
    const auto add = [&](std::string name, int w, int h, int frames, std::vector<int> c,
                         std::function<void(cairo_t*, int, int, int)> draw, std::vector<int> s = {-1, -1, -1, -1},
                         Layout layout = Vertical) {
        Image im{std::move(name), w, h, frames, {c[0], c[1], c[2], c[3]}, {s[0], s[1], s[2], s[3]}, layout,
                 std::move(draw)};
        v.push_back(std::move(im));
    };
    // For images that are not stretched: no margins, and the frames side by side unless the caller
    // asks for a column.
    const auto list = [&](std::string name, int w, int h, int count, std::function<void(cairo_t*, int, int, int)> draw,
                          Layout layout = Horizontal) { add(std::move(name), w, h, count, {0, 0, 0, 0}, draw, {-1, -1, -1, -1}, layout); };

    // Menus and popups.
    add("POPMENU_BRD", 7, 7, 1, {3, 3, 3, 3}, [&](cairo_t* cr, int w, int h, int) {
        Frame(cr, w, h, L.menuBorder, {255, 255, 255}, 0);
        // A second, pale line just inside the border. The two lines make the frame two pixels
        // thick, which is what the sides of 2 given below say, while the nine-grid corners are 3
        // and leave one pixel in the middle to stretch.
        cairo_rectangle(cr, 1.5, 1.5, w - 3, h - 3);
        Set(cr, {245, 248, 252});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }, {2, 2, 2, 2});
    add("POPMENU_RSB", 3, 11, 1, {1, 2, 1, 1}, [&](cairo_t* cr, int w, int h, int) {
        cairo_rectangle(cr, 0, 0, w, h);
        Gradient(cr, 0, h, {242, 246, 251}, {221, 231, 244}, 1);
        cairo_fill(cr);
        Line(cr, 0, 0.5, w, 0.5, L.pageBorder);
    });
    // Each dot is a dark pixel with a white one below and to the right of it. The white one is
    // painted first so that the dark one stays whole. A dot needs one spare pixel on both axes:
    // the last one at 6, 6 reaches pixel 7 and just fits the height of 8.
    const auto dots = [&](std::vector<std::pair<int, int>> at) {
        return [=](cairo_t* cr, int, int, int) {
            for (auto [x, y] : at) {
                cairo_rectangle(cr, x + 1, y + 1, 1, 1);
                Set(cr, {255, 255, 255});
                cairo_fill(cr);
                cairo_rectangle(cr, x, y, 1, 1);
                Set(cr, {136, 151, 174});
                cairo_fill(cr);
            }
        };
    };
    // Rows of one, two and three dots build a triangle towards the bottom right; the next image
    // has the same triangle upside down, with its three dots at the top.
    list("POPMENU_RSB_ICON_HV", 9, 8, 1, dots({{6, 0}, {3, 3}, {6, 3}, {0, 6}, {3, 6}, {6, 6}}));
    list("POPMENU_RSB_ICON_HVT", 9, 8, 1, dots({{0, 0}, {3, 0}, {6, 0}, {3, 3}, {6, 3}, {6, 6}}));
    list("POPMENU_RSB_ICON_V", 15, 3, 1, dots({{3, 0}, {6, 0}, {9, 0}}));
    // Six frames: normal, hot, pressed, disabled, then hot and pressed once more. Only the right
    // corners are rounded.
    add("COMBOBOX_BTN", 12, 22, 6, {2, 3, 2, 2}, Buttons("nhpdhp", RIGHT, 1.5));
    add("MENU_ITEM_BACK", 20, 20, 2, {2, 2, 2, 2}, Buttons("cd"));
    // Frame 0 uses the glyph colour and frame 1 the disabled one. The check mark is laid out from
    // the middle of the frame: in 10 x 14 it runs from 1.5, 7 down to 4, 9.5 and up to 8.5, 4.
    const auto marker = [&](bool radio) {
        return [=](cairo_t* cr, int w, int h, int i) {
            const Rgb c = i == 0 ? L.glyph : L.glyphDisabled;
            if (radio) {
                cairo_arc(cr, w / 2.0, h / 2.0, 2.5, 0, 2 * M_PI);
                Set(cr, c);
                cairo_fill(cr);
            } else {
                Glyph(cr, c, [&] {
                    cairo_move_to(cr, 1.5, h / 2.0);
                    cairo_line_to(cr, 4, h / 2.0 + 2.5);
                    cairo_line_to(cr, w - 1.5, h / 2.0 - 3);
                }, 1.6);
            }
        };
    };
    // One image: the enabled mark above the disabled one.
    list("MENU_ITEM_MARKER_C", 10, 14, 2, marker(false), Vertical);
    list("MENU_ITEM_MARKER_R", 10, 14, 2, marker(true), Vertical);
    add("MENU_BTN", 55, 22, 1, {3, 2, 3, 2}, Buttons("s"));
    add("MENU_BTN_DISABLED", 55, 22, 1, {2, 2, 2, 2}, Buttons("d"));

    // The ribbon's caption, pages and tabs.
    add("RB_CAPTION_QA", 32, 26, 2, {14, 11, 14, 11}, [&](cairo_t* cr, int w, int h, int i) {
        // The pill is 21 pixels high inside a frame of 26, so a radius of 10 makes its ends almost
        // half circles. Margins of 14 and 11 keep those ends out of the stretched middle, which is
        // 4 x 4 pixels.
        RoundRect(cr, 0.5, 2.5, w - 1, h - 5, 10, ALL);
        Gradient(cr, 2, h - 2, {255, 255, 255}, L.pageBottom, i == 0 ? 0.65 : 0.35);
        cairo_fill_preserve(cr);
        Set(cr, L.tabBorder, i == 0 ? 0.8 : 0.4);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    });
    // A page background with a line along the top and bottom and a darker band of four rows just
    // above the bottom line. At a height of 92 the band fills rows 87 to 90 and the line row 91,
    // so the bottom margin of 5 in the table keeps both from being stretched.
    const auto page = [&](Rgb top, Rgb bottom, Rgb border) {
        return [=](cairo_t* cr, int w, int h, int) {
            cairo_rectangle(cr, 0, 0, w, h);
            Gradient(cr, 0, h, top, bottom, 1);
            cairo_fill(cr);
            Line(cr, 0, 0.5, w, 0.5, border);
            Line(cr, 0, h - 0.5, w, h - 0.5, border);
            cairo_rectangle(cr, 0, h - 5, w, 4);
            Set(cr, Mix(bottom, border, 0.3));
            cairo_fill(cr);
        };
    };
    add("RB_CAT_BACK", 3, 92, 1, {1, 2, 1, 5}, page(L.pageTop, L.pageBottom, L.pageBorder));
    // The outline is as high as the frame and starts half a pixel down, so its bottom edge falls
    // outside and is clipped away. The tab is therefore open at the bottom, towards the page.
    const auto tab = [&](Rgb border, Rgb fill) {
        return [=](cairo_t* cr, int w, int h, int i) {
            // 0 hot, 1 active, 2 active and hot
            RoundRect(cr, 0.5, 0.5, w - 1, h, 3, TOP);
            Gradient(cr, 0, h, i == 0 ? Mix(fill, Rgb{255, 255, 255}, 0.5) : Rgb{255, 255, 255}, fill,
                     i == 0 ? 0.6 : 1.0);
            cairo_fill_preserve(cr);
            // An active tab under the mouse gets a border mixed 60% towards the orange of the hot
            // button; with a border of {160, 186, 220} this comes to {200, 187, 138}.
            Set(cr, i == 2 ? Mix(border, Rgb{226, 187, 84}, 0.6) : border, i == 0 ? 0.7 : 1.0);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        };
    };
    add("RB_CAT_TAB", 13, 24, 3, {4, 4, 4, 2}, tab(L.tabBorder, L.pageTop));
    // Only one pixel wide, so VerticalSeparator draws its dark line and skips the light one.
    add("RB_CAT_TAB_SEP", 1, 23, 1, {0, 0, 0, 0}, [&](cairo_t* cr, int w, int h, int) {
        VerticalSeparator(cr, w, h, L.tabBorder, L.separatorLight);
    });
    add("RB_CAT_TAB_FRAME", 25, 42, 1, {9, 1, 10, 1}, [&](cairo_t* cr, int w, int h, int) {
        RoundRect(cr, 0.5, 0.5, w - 1, h - 1, 8, TOP);
        Gradient(cr, 0, h, {255, 255, 255}, L.pageBottom, 0.35);
        cairo_fill_preserve(cr);
        Set(cr, L.tabBorder, 0.6);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    });
    // The letter is picked by the frame number, so the image may have three frames at most. The
    // rounded corners lie on the outer side: left for the left button, right for the right one.
    const auto pageButton = [&](bool left) {
        return [=](cairo_t* cr, int w, int h, int i) {
            Button(cr, w, h, F("nhp"[i]), left ? LEFT : RIGHT, 3);
            (void)left;
        };
    };
    add("RB_BTN_PAGE_L", 14, 92, 3, {3, 37, 3, 5}, pageButton(true));
    add("RB_BTN_PAGE_R", 14, 92, 3, {3, 37, 3, 5}, pageButton(false));

    // Panels.
    add("RB_PNL_BACK", 50, 89, 2, {4, 5, 4, 5}, [&](cairo_t* cr, int w, int h, int i) {
        RoundRect(cr, 0.5, 0.5, w - 1, h - 1, 3, ALL);
        Gradient(cr, 0, h, i == 0 ? Rgb{245, 249, 254} : Rgb{255, 255, 255}, i == 0 ? Rgb{223, 233, 245} : Rgb{236, 243, 252},
                 i == 0 ? 0.55 : 0.85);
        cairo_fill_preserve(cr);
        Set(cr, L.pageBorder, 0.5);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // The caption strip: 16 rows directly above the bottom border. At a height of 89 it starts
        // at row 72 and ends at row 87, leaving row 88 to the border.
        cairo_rectangle(cr, 1, h - 17, w - 2, 16);
        Set(cr, L.pageBorder, i == 0 ? 0.25 : 0.35);
        cairo_fill(cr);
    });
    add("RB_PNL_BACK_SEP", 3, 61, 1, {1, 10, 1, 8}, [&](cairo_t* cr, int w, int h, int) {
        VerticalSeparator(cr, w, h, L.separatorDark, L.separatorLight);
    });
    list("RB_PNL_SEPARATOR", 3, 55, 1, [&](cairo_t* cr, int w, int h, int) {
        VerticalSeparator(cr, w, h, L.separatorDark, L.separatorLight);
    });
    // A white body between a header of 24 rows and a footer of 17. Both numbers return as the top
    // and bottom margins, so that only the 10 white rows between them stretch; a change to either
    // band has to be made in the margins too. The border comes last, over all three parts.
    add("RB_PNL_MAIN", 9, 51, 1, {1, 24, 1, 17}, [&](cairo_t* cr, int w, int h, int) {
        cairo_rectangle(cr, 0, 0, w, h);
        Set(cr, {255, 255, 255});
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 0, w, 24);
        Gradient(cr, 0, 24, L.pageBottom, Mix(L.pageBottom, L.pageBorder, 0.5), 1);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, h - 17, w, 17);
        Gradient(cr, h - 17, h, L.pageBottom, Mix(L.pageBottom, L.pageBorder, 0.5), 1);
        cairo_fill(cr);
        cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
        Set(cr, L.menuBorder);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    });

    // Buttons: normal, hot, pressed, checked, checked and hot (groups add a border when idle).
    add("RB_BTN_GRP_S", 22, 22, 5, {3, 3, 3, 2}, Buttons("ghpcC", ALL));
    // The first, middle and last button of a group share one order of states and differ in their
    // round corners: left, none and right. That way neighbours meet with square edges.
    add("RB_BTN_GRP_F", 22, 22, 5, {3, 3, 3, 2}, Buttons("ghpcC", LEFT));
    add("RB_BTN_GRP_M", 22, 22, 5, {1, 3, 3, 2}, Buttons("ghpcC", 0));
    add("RB_BTN_GRP_L", 22, 22, 5, {1, 3, 3, 2}, Buttons("ghpcC", RIGHT));
    // Split parts in a group: command 0 idle, 1 hot, 2 pressed, 3 checked,
    // 4 checked and hot, 5 the other part hot, 6 focused or dropped; menu
    // 0 idle, 1 hot, 2 pressed, 3 dropped, 4 checked, 5 the other part hot.
    add("RB_BTN_GRPMENU_F_C", 22, 22, 7, {3, 3, 3, 2}, Buttons("ghpcCsh", LEFT));
    add("RB_BTN_GRPMENU_F_M", 10, 22, 6, {1, 3, 2, 2}, Buttons("ghppcs", 0));
    add("RB_BTN_GRPMENU_M_C", 22, 22, 7, {1, 3, 3, 2}, Buttons("ghpcCsh", 0));
    add("RB_BTN_GRPMENU_M_M", 10, 22, 6, {1, 3, 2, 2}, Buttons("ghppcs", 0));
    // Although it belongs to the last button of a group, this half has square corners: the menu
    // half below follows on its right and carries the round ones.
    add("RB_BTN_GRPMENU_L_C", 22, 22, 7, {1, 3, 3, 2}, Buttons("ghpcCsh", 0));
    add("RB_BTN_GRPMENU_L_M", 11, 22, 6, {1, 3, 2, 2}, Buttons("ghppcs", RIGHT));
    // Plain buttons: 0 hot, 1 pressed, 2 checked, 3 checked and hot, 4 focused.
    add("RB_BTN_NORMAL_S", 22, 22, 4, {3, 3, 3, 2}, Buttons("hpcC"));
    // The large button adds a fifth frame, the soft hot face, after the four states it shares with
    // the small one.
    add("RB_BTN_NORMAL_B", 42, 66, 5, {3, 3, 3, 3}, Buttons("hpcCs"));
    // Split buttons: command 0 hot, 1 pressed, 2 checked, 3 checked or other hot,
    // 4 unused, 5 other part hot; menu 0 other hot, 1 pressed, 2 dropped, 3 unused, 4 hot.
    add("RB_BTN_MENU_H_C", 22, 22, 6, {3, 3, 3, 2}, Buttons("hpcCss", LEFT));
    add("RB_BTN_MENU_H_M", 11, 22, 5, {1, 3, 2, 2}, Buttons("sppch", RIGHT));
    // Command above menu here, so the command half rounds its top corners and the menu half its
    // bottom ones.
    add("RB_BTN_MENU_V_C", 42, 38, 6, {3, 3, 3, 2}, Buttons("hpcCss", TOP));
    add("RB_BTN_MENU_V_M", 42, 28, 5, {3, 1, 3, 3}, Buttons("sppch", BR | BL));
    // The '-' leaves frame 0 transparent: an idle launch button shows nothing but its icon.
    add("RB_BTN_LAUNCH", 15, 14, 4, {2, 2, 2, 2}, Buttons("-hpd"));
    // One path in three pieces: a corner bracket at the top left, a diagonal, and an arrow head at
    // its lower right end. They are stroked together in a single call, so the pieces do not
    // overlap as separate layers.
    list("RB_BTN_LAUNCH_ICON", 8, 8, 4, [&](cairo_t* cr, int, int, int i) {
        const Rgb c = i == 3 ? L.glyphDisabled : (i == 0 ? Rgb{102, 122, 150} : L.glyph);
        Glyph(cr, c, [&] {
            cairo_move_to(cr, 1.5, 4.5);
            cairo_line_to(cr, 1.5, 1.5);
            cairo_line_to(cr, 4.5, 1.5);
            cairo_move_to(cr, 2.5, 2.5);
            cairo_line_to(cr, 6.5, 6.5);
            cairo_move_to(cr, 6.5, 3.5);
            cairo_line_to(cr, 6.5, 6.5);
            cairo_line_to(cr, 3.5, 6.5);
        }, 1.0);
    });
    add("RB_BTN_MAIN", 56, 23, 4, {2, 4, 3, 2}, [&](cairo_t* cr, int w, int h, int i) {
        // The sign tells which way to go: above zero the hot state mixes both colours 25% towards
        // white, below zero the pressed state mixes only the top 15% towards black. The hot top
        // colour of the Scenic look is {116, 154, 218} and the bottom one {64, 64, 208}.
        const double light = i == 1 ? 0.25 : (i == 2 ? -0.15 : 0.0);
        Rgb top = L.mainTop, bottom = L.mainBottom;
        if (light > 0) {
            top = Mix(top, {255, 255, 255}, light);
            bottom = Mix(bottom, {255, 255, 255}, light);
        } else if (light < 0) {
            top = Mix(top, {0, 0, 0}, -light);
        }
        // The comma keeps both assignments under the condition. The disabled state fades the two
        // colours towards light greys.
        if (i == 3)
            top = Mix(top, {200, 200, 200}, 0.7), bottom = Mix(bottom, {180, 180, 180}, 0.7);
        RoundRect(cr, 0.5, 0.5, w - 1, h, 3, TOP);
        Gradient(cr, 0, h, top, bottom, 1);
        cairo_fill_preserve(cr);
        Set(cr, Mix(bottom, {0, 0, 0}, 0.3));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        Line(cr, 2, 1.5, w - 2, 1.5, {255, 255, 255}, 0.4);
    });
    // Four states on a round face. The radius is one pixel short of half the width, so the border
    // stays within the frame: 8 in a frame of 18. The plus adds an upright stroke to the same
    // path, so both bars are stroked at once.
    const auto slider = [&](bool plus) {
        return [=](cairo_t* cr, int w, int h, int i) {
            const Face& f = F("nhpd"[i]);
            cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - 1, 0, 2 * M_PI);
            Gradient(cr, 0, h, f.top, f.bottom, 1);
            cairo_fill_preserve(cr);
            Set(cr, f.border);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            const Rgb c = i == 3 ? L.glyphDisabled : L.glyph;
            Glyph(cr, c, [&] {
                cairo_move_to(cr, w / 2.0 - 4, h / 2.0);
                cairo_line_to(cr, w / 2.0 + 4, h / 2.0);
                if (plus) {
                    cairo_move_to(cr, w / 2.0, h / 2.0 - 4);
                    cairo_line_to(cr, w / 2.0, h / 2.0 + 4);
                }
            }, 1.5);
        };
    };
    add("RB_SLIDER_BTN_PLUS", 18, 18, 4, {0, 0, 0, 0}, slider(true));
    add("RB_SLIDER_BTN_MINUS", 18, 18, 4, {0, 0, 0, 0}, slider(false));
    // A plain disc, green in frame 0 and grey in frame 1.
    list("RB_BTN_DEF_IMAGE", 15, 16, 2, [&](cairo_t* cr, int w, int h, int i) {
        cairo_arc(cr, w / 2.0, h / 2.0, 5.5, 0, 2 * M_PI);
        Set(cr, i == 0 ? Rgb{88, 160, 64} : Rgb{180, 180, 180});
        cairo_fill_preserve(cr);
        Set(cr, i == 0 ? Rgb{50, 110, 40} : Rgb{140, 140, 140});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    });
    // Collapsed panel: 0 idle, 1 hot, 2 pressed or checked, 3 focused.
    add("RB_BTN_DEF", 42, 87, 4, {3, 34, 3, 2}, [&](cairo_t* cr, int w, int h, int i) {
        // The caption strip below is laid over the finished face, border included on neither side:
        // it starts one pixel in and ends above the last row.
        Button(cr, w, h, F("ghps"[i]), ALL, 3);
        cairo_rectangle(cr, 1, h - 17, w - 2, 16);
        Set(cr, L.pageBorder, 0.3);
        cairo_fill(cr);
    });
    add("RB_BTN_DEF_ICON", 38, 38, 1, {6, 6, 6, 6}, Buttons("g", ALL, 5));
    add("RB_BTN_DEF_QAT", 22, 22, 3, {3, 3, 3, 3}, Buttons("ghp"));
    // Check boxes: unchecked, checked, indeterminate, each idle, hot, pressed, disabled.
    add("RB_BTN_CHECK", 13, 13, 12, {0, 0, 0, 0}, [&](cairo_t* cr, int w, int h, int i) {
        // The frame number splits into a mark and a look: frame 6 gives 6 / 4 = 1 and 6 % 4 = 2, a
        // checked box while pressed. The order of the letters below has to match the remainder.
        const int state = i / 4, look = i % 4;
        const Face& f = F("nhpd"[look]);
        // The border takes the outermost pixels and the fill starts two pixels in, which leaves a
        // transparent ring one pixel wide between them.
        cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
        Set(cr, look == 3 ? Rgb{196, 202, 212} : Rgb{142, 143, 143});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_rectangle(cr, 2, 2, w - 4, h - 4);
        // Bottom and top of the face are swapped, so the box is shaded the other way round from a
        // button.
        Gradient(cr, 2, h - 2, f.bottom, f.top, 1);
        cairo_fill(cr);
        const Rgb c = look == 3 ? L.glyphDisabled : L.glyph;
        // State 0 falls through both tests and leaves the box without a mark.
        if (state == 1) {
            Glyph(cr, c, [&] {
                cairo_move_to(cr, 3, 6.5);
                cairo_line_to(cr, 5.5, 9);
                cairo_line_to(cr, 10, 3.5);
            }, 1.6);
        } else if (state == 2) {
            cairo_rectangle(cr, 4, 4, w - 8, h - 8);
            Set(cr, c);
            cairo_fill(cr);
        }
    });
    add("RB_BTN_RADIO", 12, 12, 8, {0, 0, 0, 0}, [&](cairo_t* cr, int w, int h, int i) {
        // Two groups of four: frames 0 to 3 are unchecked and 4 to 7 checked, each in the order
        // idle, hot, pressed, disabled.
        const int checked = i / 4, look = i % 4;
        const Face& f = F("nhpd"[look]);
        cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - 0.5, 0, 2 * M_PI);
        Gradient(cr, 0, h, f.bottom, f.top, 1);
        cairo_fill_preserve(cr);
        Set(cr, look == 3 ? Rgb{196, 202, 212} : Rgb{142, 143, 143});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        if (checked) {
            cairo_arc(cr, w / 2.0, h / 2.0, 2.5, 0, 2 * M_PI);
            Set(cr, look == 3 ? L.glyphDisabled : L.glyph);
            cairo_fill(cr);
        }
    });
    add("RB_BTN_STATUS_PANE", 22, 22, 2, {3, 3, 3, 2}, Buttons("hp"));
    // The three buttons stand on top of each other, so only the top right corner of the first and
    // the bottom right corner of the last are round. They show an arrow up, an arrow down, and an
    // arrow down with a line over it, moved one pixel down to make room for the line.
    const auto palette = [&](int kind) {
        return [=](cairo_t* cr, int w, int h, int i) {
            Button(cr, w, h, F("nhpd"[i]), kind == 0 ? TR : (kind == 2 ? BR : 0), 2);
            const Rgb c = i == 3 ? L.glyphDisabled : L.glyph;
            const double cx = w / 2.0, cy = h / 2.0;
            if (kind == 0)
                Triangle(cr, cx, cy, 3, true, c);
            else if (kind == 1)
                Triangle(cr, cx, cy, 3, false, c);
            else {
                Line(cr, cx - 3, cy - 3.5, cx + 3, cy - 3.5, c);
                Triangle(cr, cx, cy + 1, 3, false, c);
            }
        };
    };
    add("RB_BTN_PALETTE_T", 15, 21, 4, {2, 2, 2, 2}, palette(0));
    add("RB_BTN_PALETTE_M", 15, 19, 4, {2, 2, 2, 2}, palette(1));
    add("RB_BTN_PALETTE_B", 15, 20, 4, {2, 2, 2, 2}, palette(2));

    // Borders of popups and key tips.
    const auto border = [&](Rgb edge, Rgb fill) {
        return [=](cairo_t* cr, int w, int h, int) { Frame(cr, w, h, edge, fill, 0); };
    };
    // The corners are 3 but the sides 2, so the document gets a separate SIDES entry for these
    // borders.
    add("RB_BRD_QAT", 7, 7, 1, {3, 3, 3, 3}, border(L.menuBorder, {250, 251, 253}), {2, 2, 2, 2});
    add("RB_BRD_FLOATY", 7, 7, 1, {3, 3, 3, 3}, border(L.menuBorder, {250, 251, 253}), {2, 2, 2, 2});
    add("RB_BRD_PANEL", 5, 5, 1, {2, 2, 2, 2}, border(L.pageBorder, L.pageBottom), {1, 1, 1, 1});
    add("RB_KEYTIP_BACK", 15, 15, 1, {2, 2, 2, 2}, [&](cairo_t* cr, int w, int h, int) {
        RoundRect(cr, 0.5, 0.5, w - 1, h - 1, 2, ALL);
        Gradient(cr, 0, h, {255, 255, 255}, {228, 236, 247}, 1);
        cairo_fill_preserve(cr);
        Set(cr, {118, 118, 118});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }, {1, 1, 1, 1});
    add("RB_CTX_SEPARATOR", 3, 26, 1, {1, 1, 1, 1}, [&](cairo_t* cr, int w, int h, int) {
        VerticalSeparator(cr, w, h, L.tabBorder, L.separatorLight);
    });

    // Context colours: page, caption band and tab, tinted.
    for (const Context& c : kContexts) {
        // Gives names such as RB_CTX_R_CAT_TAB. Every letter gets the same sizes and margins,
        // which is what allows the documents to describe the R images alone.
        const std::string base = std::string("RB_CTX_") + c.letter + "_";
        add(base + "CAT_BACK", 3, 92, 1, {1, 2, 1, 5}, page({255, 255, 255}, c.light, Mix(c.strong, L.pageBorder, 0.5)));
        add(base + "CAT_CAPTION", 80, 19, 1, {1, 1, 1, 2}, [=](cairo_t* cr, int w, int h, int) {
            cairo_rectangle(cr, 0, 0, w, h);
            Gradient(cr, 0, h, Mix(c.light, c.strong, 0.3), c.light, 0.8);
            cairo_fill(cr);
            // A solid band in the strong colour, three pixels high, painted over the top of the
            // gradient.
            cairo_rectangle(cr, 0, 0, w, 3);
            Set(cr, c.strong);
            cairo_fill(cr);
        });
        // The same drawing as the plain tab, with the light context colour as its fill and a
        // border mixed from the context colour and the look's tab border.
        add(base + "CAT_TAB", 13, 24, 3, {4, 4, 4, 2}, tab(Mix(c.strong, L.tabBorder, 0.4), c.light));
    }
    return v;
}

// Writes four margins in the order left, top, right, bottom, as "3, 3, 3, 2".
std::string Rect(const int m[4])
{
    std::ostringstream s;
    s << m[0] << ", " << m[1] << ", " << m[2] << ", " << m[3];
    return s.str();
}

// ---- the document ----

class Document {
public:
    // Keeps pointers into the list and no copies, so the list must outlive the document and must
    // not grow or shrink afterwards. Build it once the table is complete. If two images had the
    // same name, the later one would win the lookup.
    explicit Document(const std::vector<Image>& images)
    {
        for (const Image& im : images)
            m_images[im.name] = &im;
    }
    // A skin record: its size and margins as the table gives them.
    std::string Skin(const std::string& tag, const std::string& image) const
    {
        // A name missing from the table throws here and ends the run, so a document cannot refer
        // to an image that was never defined.
        const Image& im = *m_images.at(image);
        // Writing a record also marks the image as used; WriteOfficeStyle later writes only the
        // marked ones.
        m_used.insert(image);
        std::ostringstream s;
        s << "<" << tag << "><SIZE>" << im.w << ", " << im.h << "</SIZE>";
        // Margins that are all zero are left out, and so are sides that follow the corners.
        // POPMENU_BRD has both entries, RB_BTN_CHECK has only its size.
        if (im.corners[0] || im.corners[1] || im.corners[2] || im.corners[3])
            s << "<CORNERS>" << Rect(im.corners) << "</CORNERS>";
        if (im.sides[0] >= 0)
            s << "<SIDES>" << Rect(im.sides) << "</SIDES>";
        s << "</" << tag << ">";
        return s.str();
    }
    // A size and nothing else, even if the table gives the image margins. The size is that of one
    // frame, not of the whole strip.
    std::string List(const std::string& tag, const std::string& image) const
    {
        const Image& im = *m_images.at(image);
        m_used.insert(image);
        std::ostringstream s;
        s << "<" << tag << "><SIZE>" << im.w << ", " << im.h << "</SIZE></" << tag << ">";
        return s.str();
    }

    // An image the document names only through its reader's fixed name.
    void Name(const std::string& image) const
    {
        // The result is not needed: the call is made because it throws when the name is unknown.
        m_images.at(image);
        m_used.insert(image);
    }
    // Meaningful only after the document's text has been built, since that is what fills the set.
    bool Used(const std::string& image) const { return m_used.count(image) != 0; }

private:
    std::map<std::string, const Image*> m_images;
    // Mutable because marking happens inside const methods; the functions building the text
    // receive the document as a const reference.
    mutable std::set<std::string> m_used;
};

// The channels are written in decimal, so {223, 233, 245} becomes "223, 233, 245" between the
// tags.
std::string Colour(const std::string& tag, Rgb c)
{
    std::ostringstream s;
    s << "<" << tag << ">" << c.r << ", " << c.g << ", " << c.b << "</" << tag << ">";
    return s.str();
}

// The depth is the number of tabs before the block's own tags. Items starting with a tab are taken
// as already indented, which is true of nested blocks, and stay unchanged; others get one tab more
// than the block. A nested block therefore has to be given its own final depth. No newline follows
// the closing tag, as the enclosing block adds it.
std::string Block(const std::string& tag, const std::vector<std::string>& items, int depth)
{
    const std::string pad(size_t(depth), '\t');
    std::string s = pad + "<" + tag + ">\n";
    for (const std::string& item : items)
        s += (item.size() && item[0] == '\t' ? item : pad + "\t" + item) + "\n";
    return s + pad + "</" + tag + ">";
}

// Puts the document together section by section and nests the finished pieces. Sizes and margins
// come from the table through Skin and List, so they follow any change there. The colours are
// mostly literals and do not follow kLook: a new palette colour has to be entered here as well.
std::string StyleXml(const std::vector<Image>& images)
{
    const Document d(images);
    // The same colour as the glyphs of kLook, but a separate value.
    const Rgb text{30, 57, 91}, grey{141, 141, 141};
    const std::string globals = Block("GLOBALS", {
        "<AutoPremultiply>TRUE</AutoPremultiply>",
        Colour("BarText", text),
        Block("TOOLTIP", {"<DRAW_SEPARATOR>FALSE</DRAW_SEPARATOR>", "<ROUNDED_CORNERS>TRUE</ROUNDED_CORNERS>",
                          Colour("COLOR_FILL", {255, 255, 255}), Colour("COLOR_FILLGRADIENT", {228, 236, 247}),
                          Colour("COLOR_TEXT", {74, 76, 79}), Colour("COLOR_BORDER", {118, 118, 118})}, 2),
        Colour("GrayedText", grey), Colour("BarFace", {223, 233, 245}), Colour("BarShadow", {206, 219, 235}),
        Colour("BarDkShadow", {159, 174, 194}), Colour("BarLight", {247, 251, 255}),
        Colour("BarHilite", {255, 255, 255}), Colour("FloatToolBarBorder", {123, 139, 156}),
        Colour("HighlightNormal", {255, 206, 105}), Colour("HighlightDown", {255, 196, 93}),
        Colour("HighlightChecked", {255, 224, 130}), Colour("PressedButtonBorder", {242, 149, 54}),
        Colour("Highlight", {136, 195, 255}), Colour("HighlightText", {0, 0, 0}),
        Colour("MenuShadowColor", {240, 240, 240})}, 1);
    const std::string menu = Block("MENU", {
        Colour("Light", {255, 255, 255}), Colour("Rarely", {241, 243, 246}), Colour("Border", {132, 146, 166}),
        Colour("Separator1", {207, 219, 235}), Colour("Separator2", {255, 255, 255}),
        Colour("ItemBorder", {255, 183, 0}), "<BorderSize>2</BorderSize>", d.Skin("ItemBack", "MENU_ITEM_BACK"),
        d.List("ItemCheck", "MENU_ITEM_MARKER_C"), d.List("ItemRadio", "MENU_ITEM_MARKER_R"),
        d.Skin("Highlighted", "MENU_BTN"), d.Skin("HighlightedDisabled", "MENU_BTN_DISABLED"),
        Colour("TextNormal", text), Colour("TextHighlighted", text), Colour("TextDisabled", grey),
        Block("COLORS", {Colour("Black", {76, 96, 122}), Colour("Black2", {76, 96, 122})}, 2)}, 1);
    const std::string bars = Block("BARS", {
        Block("DEFAULT", {Colour("Bkgnd", {239, 245, 250}), Colour("GradientLight", {223, 233, 245}),
                          Colour("GradientDark", {223, 233, 245})}, 2),
        Block("POPUPBAR", {d.Skin("BORDER", "POPMENU_BRD"), "<ROUND_BORDER>3, 3</ROUND_BORDER>",
                           Block("RESIZEBAR", {d.Skin("BACK", "POPMENU_RSB"), d.List("ICON_HV", "POPMENU_RSB_ICON_HV"),
                                               d.List("ICON_HVT", "POPMENU_RSB_ICON_HVT"),
                                               d.List("ICON_V", "POPMENU_RSB_ICON_V")}, 3)}, 2)}, 1);
    const std::string category = Block("CATEGORY", {
        d.Skin("BACK", "RB_CAT_BACK"),
        Block("TAB", {d.Skin("BUTTON", "RB_CAT_TAB"), Colour("TextNormal", text),
                      Colour("TextHighlighted", {21, 66, 139}), Colour("TextDisabled", grey)}, 3),
        d.Skin("TAB_SEPARATOR", "RB_CAT_TAB_SEP"), d.Skin("TAB_FRAME", "RB_CAT_TAB_FRAME"),
        d.Skin("BUTTON_PAGE_L", "RB_BTN_PAGE_L"), d.Skin("BUTTON_PAGE_R", "RB_BTN_PAGE_R")}, 2);
    // The BUTTON_GROUP record here and the BUTTON record of MAIN further down are typed out and
    // not looked up, so changes to the table do not reach them.
    const std::string buttons = Block("BUTTONS", {
        "<BUTTON_GROUP><SIZE>7, 7</SIZE><CORNERS>3, 3, 3, 3</CORNERS></BUTTON_GROUP>",
        d.Skin("BUTTON_GROUP_F", "RB_BTN_GRP_F"), d.Skin("BUTTON_GROUP_M", "RB_BTN_GRP_M"),
        d.Skin("BUTTON_GROUP_L", "RB_BTN_GRP_L"), d.Skin("BUTTON_GROUP_S", "RB_BTN_GRP_S"),
        d.Skin("BUTTON_GROUPMENU_F_C", "RB_BTN_GRPMENU_F_C"), d.Skin("BUTTON_GROUPMENU_F_M", "RB_BTN_GRPMENU_F_M"),
        d.Skin("BUTTON_GROUPMENU_M_C", "RB_BTN_GRPMENU_M_C"), d.Skin("BUTTON_GROUPMENU_M_M", "RB_BTN_GRPMENU_M_M"),
        d.Skin("BUTTON_GROUPMENU_L_C", "RB_BTN_GRPMENU_L_C"), d.Skin("BUTTON_GROUPMENU_L_M", "RB_BTN_GRPMENU_L_M"),
        d.Skin("BUTTON_NORMAL_S", "RB_BTN_NORMAL_S"), d.Skin("BUTTON_NORMAL_B", "RB_BTN_NORMAL_B"),
        d.Skin("BUTTON_DEFAULT", "RB_BTN_DEF"), d.Skin("BUTTON_DEFAULT_ICON", "RB_BTN_DEF_ICON"),
        d.List("BUTTON_DEFAULT_IMAGE", "RB_BTN_DEF_IMAGE"), d.Skin("BUTTON_DEFAULT_QAT", "RB_BTN_DEF_QAT"),
        d.Skin("BUTTON_MENU_H_C", "RB_BTN_MENU_H_C"), d.Skin("BUTTON_MENU_H_M", "RB_BTN_MENU_H_M"),
        d.Skin("BUTTON_MENU_V_C", "RB_BTN_MENU_V_C"), d.Skin("BUTTON_MENU_V_M", "RB_BTN_MENU_V_M"),
        d.Skin("BUTTON_CHECK", "RB_BTN_CHECK"), d.Skin("BUTTON_RADIO", "RB_BTN_RADIO"),
        d.Skin("BUTTON_PNL_T", "RB_BTN_PALETTE_T"), d.Skin("BUTTON_PNL_M", "RB_BTN_PALETTE_M"),
        d.Skin("BUTTON_PNL_B", "RB_BTN_PALETTE_B"), Colour("TextNormal", text), Colour("TextHighlighted", text),
        Colour("TextDisabled", grey)}, 3);
    const std::string panel = Block("PANEL", {
        Block("BACK", {d.Skin("FULL", "RB_PNL_BACK"), d.Skin("SEPARATOR", "RB_PNL_BACK_SEP")}, 3),
        Block("CAPTION", {d.Skin("LAUNCH_BTN", "RB_BTN_LAUNCH"), d.List("LAUNCH_ICON", "RB_BTN_LAUNCH_ICON"),
                          Colour("TextNormal", {115, 131, 153}), Colour("TextHighlighted", {115, 131, 153})}, 3),
        d.List("SEPARATOR", "RB_PNL_SEPARATOR"), buttons,
        Block("EDIT", {Colour("Normal", {243, 247, 252}), Colour("BorderNormal", {170, 187, 210}),
                       Colour("BorderHighlighted", {170, 187, 210}), Colour("BorderDisabled", {170, 187, 210}),
                       Colour("BorderPressed", {170, 187, 210}), Block("BUTTON", {d.Skin("IMAGE", "COMBOBOX_BTN")}, 4)}, 3),
        Colour("TextNormal", text), Colour("TextHighlighted", text)}, 2);
    // Only the R images are described. The record holds for the other letters too because Images
    // gives every letter the same sizes and margins; a size of its own for one colour would break
    // that.
    const std::string context = Block("CONTEXT", {
        Block("CATEGORY", {d.Skin("BACK", "RB_CTX_R_CAT_BACK"), Block("TAB", {d.Skin("BUTTON", "RB_CTX_R_CAT_TAB")}, 4),
                           Block("CAPTION", {d.Skin("BACK", "RB_CTX_R_CAT_CAPTION")}, 4)}, 3),
        d.Skin("SEPARATOR", "RB_CTX_SEPARATOR")}, 2);
    const std::string ribbon = Block("RIBBON", {
        category, panel, context, d.Skin("MAIN_BUTTON", "RB_BTN_MAIN"),
        Block("MAIN", {d.Skin("BACK", "RB_PNL_MAIN"),
                       "<BUTTON><SIZE>54, 23</SIZE><CORNERS>3, 3, 3, 2</CORNERS></BUTTON>"}, 3),
        Block("CAPTION", {d.Skin("QA", "RB_CAPTION_QA")}, 3),
        Block("STATUS", {d.Skin("PANE_BUTTON", "RB_BTN_STATUS_PANE"),
                         Block("SLIDER", {d.Skin("PLUS", "RB_SLIDER_BTN_PLUS"),
                                          d.Skin("MINUS", "RB_SLIDER_BTN_MINUS")}, 4)}, 3),
        Block("BORDERS", {d.Skin("QAT", "RB_BRD_QAT"), d.Skin("FLOATY", "RB_BRD_FLOATY"),
                          d.Skin("PANEL", "RB_BRD_PANEL")}, 3),
        Block("KEYTIP", {d.Skin("BACK", "RB_KEYTIP_BACK")}, 3)}, 1);
    // The two lines typed here bring their own leading tab, so Block leaves them alone like the
    // finished sections after them.
    return Block("STYLE", {
        "\t<VERSION><NUMBER>2007</NUMBER><TYPE>20</TYPE><ID_PREFIX>SCENIC_</ID_PREFIX></VERSION>",
        "\t<DESCRIPTION><NAME>Scenic</NAME></DESCRIPTION>", globals, menu, bars, ribbon}, 0) + "\n";
}

// Cairo writes an opaque surface as RGB; the theme's images are RGBA
// whatever they hold, so they are written here, unpremultiplied.
bool WriteRgba(cairo_surface_t* s, const std::string& path)
{
    // Makes sure all drawing is in memory before the pixels are read directly.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Packed rows of four bytes per pixel. Cairo's rows may be longer than that, so reading goes
    // by the stride and writing by the width.
    std::vector<unsigned char> rows(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t px;
            // Reads the pixel as one word in the machine's byte order; alpha is then on top,
            // followed by red, green and blue.
            std::memcpy(&px, data + y * stride + x * 4, 4);
            const unsigned a = px >> 24;
            unsigned char* out = &rows[(size_t(y) * size_t(w) + size_t(x)) * 4];
            for (int c = 0; c < 3; ++c) {
                // The shift is 16, 8 and 0 for red, green and blue, which yields the byte order
                // PNG expects.
                const unsigned v = (px >> (16 - 8 * c)) & 0xFF;
                // Cairo stores colours multiplied by alpha and PNG wants them plain, so each is
                // divided back. Adding half of alpha rounds to nearest: a stored 64 at alpha 128
                // gives (16320 + 64) / 128 = 128. Transparent pixels skip the division by zero and
                // become black, and the cap keeps the result within a byte.
                out[c] = static_cast<unsigned char>(a == 0 ? 0 : std::min(255u, (v * 255 + a / 2) / a));
            }
            out[3] = static_cast<unsigned char>(a);
        }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Errors inside libpng jump back to this point, where the function cleans up and reports
    // failure. The row buffer is created before it on purpose: a jump runs no destructors, so
    // objects owning memory must not be created between here and the end of the writing.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y)
        png_write_row(png, &rows[size_t(y) * size_t(w) * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing writes out what is still buffered, so an error at that moment, such as a full disk,
    // also counts as a failure.
    return std::fclose(f) == 0;
}

// ---- the Office 2007 styles ----
//
// Four palettes of the same skins, each written as office2007/2007_<n>_<name>.png
// with its "<STYLE>_IDX_ZUZ_OFFICE2007_STYLE" document; only the images a
// document names are written.

struct Office2007Style {
    // Serves three times: as the resource's name, as the file name of the document with .xml
    // added, and in the rc line that joins the two.
    const char* resource;  // document resource name
    // Goes in front of every image name in the files and in the rc lines, and into the document's
    // ID_PREFIX. It must differ between styles, as their images share one folder.
    const char* prefix;    // image id prefix
    int type;
    // g_look points at this member while the style's images are built and drawn.
    Look look;
    // Filled by position in the tables below, fifteen colours of one type in a row, so a swapped
    // pair compiles without a word.
    Rgb frame, frameInner, caption, captionInactive, captionText, barFace, barShadow, barDkShadow, barLight,
        text, textDisabled, client, tabFace, statusTop, statusBottom;
};

// The five highlight faces have the same values as in kLook and are shared by the Office palettes.
// They are also used directly, without g_look, for tab borders and for the highlight colours
// written into the documents, which keeps pictures and text in agreement.
const Face kHot = {{255, 251, 222}, {255, 225, 130}, {226, 187, 84}, {255, 253, 239}, 1.0};
const Face kHotSoft = {{255, 253, 240}, {255, 241, 196}, {232, 206, 140}, {255, 255, 250}, 0.9};
const Face kPressed = {{255, 205, 120}, {255, 178, 74}, {194, 133, 54}, {255, 224, 170}, 1.0};
const Face kChecked = {{255, 236, 180}, {255, 212, 110}, {212, 160, 70}, {255, 244, 214}, 1.0};
const Face kCheckedHot = {{255, 224, 150}, {255, 196, 96}, {200, 145, 60}, {255, 236, 196}, 1.0};

// Derives a whole Look from eight colours. The highlight faces are shared, the disabled face and
// the application button are fixed, and the rest is computed: the group face starts halfway
// between the normal top and white, tabs take the button border, and the menu border is that
// border 30% darker, {99, 125, 159} for {141, 178, 227}. The list follows the order of the fields
// in Look.
Look Office2007Look(Rgb normalTop, Rgb normalBottom, Rgb border, Rgb pageTop, Rgb pageBottom, Rgb pageBorder,
                    Rgb separatorDark, Rgb glyph)
{
    return {{normalTop, normalBottom, border, {255, 255, 255}, 0.9},
            kHot,
            kHotSoft,
            kPressed,
            kChecked,
            kCheckedHot,
            {{246, 247, 249}, {232, 235, 240}, {196, 202, 212}, {252, 252, 253}, 0.8},
            {Mix(normalTop, {255, 255, 255}, 0.5), normalBottom, border, {255, 255, 255}, 1.0},
            pageTop,
            pageBottom,
            pageBorder,
            border,
            separatorDark,
            {255, 255, 255},
            Mix(border, {0, 0, 0}, 0.3),
            glyph,
            {160, 168, 180},
            {70, 120, 205},
            {0, 0, 192}};
}

// The styles in the order they are written. Each is the resource name, prefix and type, then the
// look, then the separate colours.
const Office2007Style kOffice2007[] = {
    {"BLUE_IDX_ZUZ_OFFICE2007_STYLE", "2007_2_", 20,
     Office2007Look({227, 239, 255}, {193, 216, 245}, {141, 178, 227}, {219, 231, 245}, {199, 216, 237},
                    {141, 178, 227}, {154, 198, 255}, {21, 66, 139}),
     {101, 147, 207}, {191, 219, 255}, {191, 219, 255}, {215, 230, 250}, {62, 106, 170}, {191, 219, 255},
     {154, 198, 255}, {101, 147, 207}, {227, 239, 255}, {21, 66, 139}, {141, 141, 141}, {101, 147, 207},
     {213, 228, 242}, {221, 236, 255}, {173, 209, 255}},
    {"BLACK_IDX_ZUZ_OFFICE2007_STYLE", "2007_3_", 20,
     Office2007Look({242, 242, 242}, {206, 206, 206}, {145, 145, 145}, {236, 236, 236}, {201, 201, 201},
                    {145, 145, 145}, {150, 150, 150}, {0, 0, 0}),
     {47, 47, 47}, {83, 83, 83}, {83, 83, 83}, {110, 110, 110}, {255, 255, 255}, {83, 83, 83},
     {145, 145, 145}, {47, 47, 47}, {200, 200, 200}, {0, 0, 0}, {141, 141, 141}, {47, 47, 47},
     {220, 220, 220}, {100, 100, 100}, {60, 60, 60}},
    {"AQUA_IDX_ZUZ_OFFICE2007_STYLE", "2007_1_", 11,
     Office2007Look({231, 242, 247}, {196, 222, 233}, {128, 176, 199}, {222, 236, 243}, {196, 220, 231},
                    {128, 176, 199}, {150, 196, 216}, {25, 72, 100}),
     {80, 140, 170}, {196, 222, 233}, {70, 140, 180}, {150, 190, 210}, {255, 255, 255}, {196, 222, 233},
     {150, 196, 216}, {80, 140, 170}, {231, 242, 247}, {25, 72, 100}, {141, 141, 141}, {80, 140, 170},
     {214, 232, 240}, {222, 238, 245}, {175, 210, 226}},
    {"SILVER_IDX_ZUZ_OFFICE2007_STYLE", "2007_4_", 20,
     Office2007Look({242, 244, 247}, {214, 218, 226}, {162, 169, 181}, {237, 239, 243}, {215, 219, 227},
                    {162, 169, 181}, {175, 181, 192}, {76, 83, 92}),
     {138, 145, 158}, {208, 212, 221}, {208, 212, 221}, {226, 229, 235}, {53, 61, 72}, {208, 212, 221},
     {175, 181, 192}, {138, 145, 158}, {237, 239, 243}, {76, 83, 92}, {141, 141, 141}, {138, 145, 158},
     {225, 228, 234}, {232, 234, 239}, {200, 205, 214}},
};

// The skins the Office 2007 look has beyond the ribbon table above.
void AddOffice2007Images(std::vector<Image>& v, const Office2007Style& st)
{
    // The functions stored below copy the look or the style they need, so they do not depend on
    // this call's locals.
    const Look& L = st.look;
    // Appends without looking for an image of the same name, so the names added here must be new
    // to the table.
    const auto add = [&](std::string name, int w, int h, int frames, std::vector<int> c,
                         std::function<void(cairo_t*, int, int, int)> draw, std::vector<int> s = {-1, -1, -1, -1},
                         Layout layout = Vertical) {
        v.push_back(Image{std::move(name), w, h, frames, {c[0], c[1], c[2], c[3]}, {s[0], s[1], s[2], s[3]}, layout,
                          std::move(draw)});
    };
    // Frame borders: active, then inactive (lighter).
    const auto border = [st](bool top) {
        return [st, top](cairo_t* cr, int w, int h, int i) {
            // The second frame is the inactive one, with both of its colours mixed 40% towards
            // white.
            const Rgb outer = i == 0 ? st.frame : Mix(st.frame, {255, 255, 255}, 0.4);
            cairo_rectangle(cr, 0, 0, w, h);
            Set(cr, i == 0 ? st.frameInner : Mix(st.frameInner, {255, 255, 255}, 0.4));
            cairo_fill(cr);
            RoundRect(cr, 0.5, 0.5, w - 1, h - 1 + (top ? 0 : 8), top ? 0 : 0, ALL);
            Set(cr, outer);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        };
    };
    // Margins of 4 in a picture of 9 leave a single pixel in the middle to stretch. The three
    // borders have the same drawing and differ only in name.
    add("MAINBRD", 9, 9, 2, {4, 4, 4, 4}, border(true));
    add("MDICHILDBRD", 9, 9, 2, {4, 4, 4, 4}, border(true));
    add("DIALOGBRD", 9, 9, 2, {4, 4, 4, 4}, border(true));
    // Captions: normal, short and dialog rows, each active then inactive.
    const auto caption = [st](cairo_t* cr, int w, int h, int i) {
        // Even frames are active and odd ones inactive. The same function can therefore draw one
        // pair for MAINBRD_CAPTION and three pairs for MAINBRD_APPCAPTION.
        const bool active = i % 2 == 0;
        const Rgb top = active ? Mix(st.caption, {255, 255, 255}, 0.35) : Mix(st.captionInactive, {255, 255, 255}, 0.3);
        const Rgb bottom = active ? st.caption : st.captionInactive;
        // As with the tabs, the outline's bottom edge lies outside the frame and is clipped, so
        // the caption is open towards the window.
        RoundRect(cr, 0.5, 0.5, w - 1, h, 4, TOP);
        Gradient(cr, 0, h, top, bottom, 1);
        cairo_fill_preserve(cr);
        Set(cr, active ? st.frame : Mix(st.frame, {255, 255, 255}, 0.4));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    };
    add("MAINBRD_CAPTION", 30, 30, 2, {8, 8, 8, 4}, caption);
    add("MAINBRD_APPCAPTION", 30, 30, 6, {8, 8, 8, 4}, caption);
    // Caption buttons: hot, pressed; the close button's in red.
    add("SYS_BTN_BACK", 25, 19, 2, {3, 3, 3, 3}, Buttons("hp"));
    // Brings its own red faces, so the close button looks the same in every Office palette.
    add("SYS_BTN_CLOSE_BACK", 25, 19, 2, {3, 3, 3, 3}, [](cairo_t* cr, int w, int h, int i) {
        const Face hot = {{246, 172, 154}, {214, 72, 50}, {150, 40, 30}, {255, 210, 200}, 1.0};
        const Face pressed = {{214, 110, 90}, {170, 40, 20}, {120, 30, 20}, {230, 150, 140}, 1.0};
        Button(cr, w, h, i == 0 ? hot : pressed);
    });
    // Caption glyphs: rows normal, highlighted, pressed, inactive.
    const auto glyph = [st](int kind) {
        return [st, kind](cairo_t* cr, int w, int h, int row) {
            // The first three rows are identical; the fourth is mixed 60% towards grey. A white
            // caption text gives {198, 198, 198}.
            const Rgb c = row == 3 ? Mix(st.captionText, {160, 160, 160}, 0.6) : st.captionText;
            // The distance from the edge: 1.5 in the 10-pixel glyphs and 1 in the 7-pixel ones.
            // The pen gets thinner in the small size in the same way.
            const double m = w > 8 ? 1.5 : 1.0;
            Glyph(cr, c, [&] {
                switch (kind) {
                case 0:  // close
                    cairo_move_to(cr, m, m), cairo_line_to(cr, w - m, h - m);
                    cairo_move_to(cr, w - m, m), cairo_line_to(cr, m, h - m);
                    break;
                case 1:  // restore
                    // The front window is a full rectangle. The one behind it is only the line
                    // that would remain visible: up from the front window's top edge, across to
                    // the right and part of the way down.
                    cairo_rectangle(cr, m, h / 3.0, w * 0.6, h * 0.6);
                    cairo_move_to(cr, w / 3.0, h / 3.0), cairo_line_to(cr, w / 3.0, m);
                    cairo_line_to(cr, w - m, m), cairo_line_to(cr, w - m, h * 0.6);
                    break;
                case 2:  // maximise
                    cairo_rectangle(cr, m, m, w - 2 * m, h - 2 * m);
                    break;
                case 3:  // minimise
                    cairo_move_to(cr, m, h - m - 1), cairo_line_to(cr, w - m, h - m - 1);
                    break;
                default:  // help
                    // The line continues from the end of the arc without a move in between, which
                    // turns the two into the hook of a question mark.
                    cairo_arc(cr, w / 2.0, h / 3.0, w / 4.0, M_PI, 2.2 * M_PI);
                    cairo_line_to(cr, w / 2.0, h * 0.7);
                    break;
                }
            }, w > 8 ? 1.4 : 1.1);
        };
    };
    const char* glyphs[] = {"CLOSE", "RESTORE", "MAXIMIZE", "MINIMIZE", "HELP"};
    // The position in the list of names is also the kind passed to glyph, so the names have to
    // stay in the order of the cases there. Each glyph is made twice, normal and small, with four
    // rows.
    for (int k = 0; k < 5; ++k) {
        add(std::string("SYS_BTN_") + glyphs[k], 10, 10, 4, {0, 0, 0, 0}, glyph(k), {-1, -1, -1, -1}, Vertical);
        add(std::string("SYS_BTN_") + glyphs[k] + "_S", 7, 7, 4, {0, 0, 0, 0}, glyph(k), {-1, -1, -1, -1}, Vertical);
    }
    // Bars.
    add("TB_BTN", 22, 22, 5, {3, 3, 3, 3}, Buttons("hpcCs"));
    add("MB_BTN", 22, 22, 5, {3, 3, 3, 3}, Buttons("hpcCs"));
    // The light square goes first and the dark one over it, one pixel up and to the left, so that
    // the light one is left as an edge.
    add("GRIPPER", 4, 4, 1, {0, 0, 0, 0}, [L](cairo_t* cr, int, int, int) {
        cairo_rectangle(cr, 1, 1, 2, 2);
        Set(cr, {255, 255, 255});
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 0, 2, 2);
        Set(cr, L.separatorDark);
        cairo_fill(cr);
    }, {-1, -1, -1, -1}, Horizontal);
    // Single pixels in every second column. The width is even, so the spacing continues when
    // copies are set side by side.
    add("TEAR", 8, 6, 1, {0, 0, 0, 0}, [L](cairo_t* cr, int w, int, int) {
        for (int x = 0; x < w; x += 2) {
            cairo_rectangle(cr, x, 2, 1, 1);
            Set(cr, L.separatorDark);
            cairo_fill(cr);
        }
    }, {-1, -1, -1, -1}, Horizontal);
    add("SB_BACK", 4, 23, 1, {1, 2, 1, 1}, [st](cairo_t* cr, int w, int h, int) {
        cairo_rectangle(cr, 0, 0, w, h);
        Gradient(cr, 0, h, st.statusTop, st.statusBottom, 1);
        cairo_fill(cr);
        Line(cr, 0, 0.5, w, 0.5, st.frame);
    });
    // The same strip as SB_BACK with both colours mixed 8% towards black.
    add("SB_BACK_EXT", 4, 23, 1, {1, 2, 1, 1}, [st](cairo_t* cr, int w, int h, int) {
        cairo_rectangle(cr, 0, 0, w, h);
        Gradient(cr, 0, h, Mix(st.statusTop, {0, 0, 0}, 0.08), Mix(st.statusBottom, {0, 0, 0}, 0.08), 1);
        cairo_fill(cr);
        Line(cr, 0, 0.5, w, 0.5, st.frame);
    });
    add("SB_PANEBRD", 2, 23, 1, {0, 0, 0, 0}, [st](cairo_t* cr, int, int h, int) {
        Line(cr, 0.5, 2, 0.5, h - 2, st.barDkShadow);
        Line(cr, 1.5, 2, 1.5, h - 2, {255, 255, 255}, 0.8);
    }, {-1, -1, -1, -1}, Horizontal);
    // Six squares in a triangle filling the lower right corner. In a frame of 12 they sit at 9, 9,
    // then at 9, 5 and 5, 9, then at 9, 1, 5, 5 and 1, 9. The steps of 4 leave a gap of 2 between
    // the squares.
    add("SB_SIZEBOX", 12, 12, 1, {0, 0, 0, 0}, [st](cairo_t* cr, int w, int h, int) {
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j <= k; ++j) {
                cairo_rectangle(cr, w - 3 - 4 * j, h - 3 - 4 * (k - j), 2, 2);
                Set(cr, st.barDkShadow);
                cairo_fill(cr);
            }
    }, {-1, -1, -1, -1}, Horizontal);
    // Tabs: normal, hot, active, active hot, disabled.
    const auto tab = [st](cairo_t* cr, int w, int h, int i) {
        // Frames 2 and 3 are white, 1 is soft orange and 4 is grey; only frame 0 shows the style's
        // own tab colour. Frames 1 and 3, the hot ones, take the orange border further down.
        const Rgb fill = i == 2 || i == 3 ? Rgb{255, 255, 255} : i == 1 ? kHotSoft.bottom : i == 4 ? Rgb{240, 240, 240} : st.tabFace;
        RoundRect(cr, 0.5, 0.5, w - 1, h, 3, TOP);
        Gradient(cr, 0, h, Mix(fill, {255, 255, 255}, 0.5), fill, 1);
        cairo_fill_preserve(cr);
        Set(cr, i == 1 || i == 3 ? kHot.border : st.frame);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    };
    add("TAB_3D", 20, 20, 5, {4, 4, 4, 2}, tab);
    add("TAB_FLAT", 20, 20, 5, {4, 4, 4, 2}, tab);
    // Ribbon pieces the table above has no twin of.
    add("RB_BTN_PUSH", 22, 22, 7, {3, 3, 3, 3}, Buttons("nhpdcCs"));
    add("RB_BTN_GRP", 22, 22, 5, {3, 3, 3, 2}, Buttons("ghpcC"));
    // The panel background is cut into two images. The upper one runs from the page's top colour
    // to its bottom colour and the lower one starts with that same colour, so no step shows where
    // they meet. Only the outer corners are rounded.
    const auto panelPart = [L](bool top) {
        return [L, top](cairo_t* cr, int w, int h, int i) {
            const Rgb a = i == 0 ? L.pageTop : Mix(L.pageTop, {255, 255, 255}, 0.5);
            const Rgb b = i == 0 ? L.pageBottom : Mix(L.pageBottom, {255, 255, 255}, 0.4);
            RoundRect(cr, 0.5, 0.5, w - 1, h - 1, 3, top ? TOP : BR | BL);
            Gradient(cr, 0, h, top ? a : b, top ? b : Mix(b, {0, 0, 0}, 0.06), 1);
            cairo_fill_preserve(cr);
            Set(cr, L.pageBorder);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        };
    };
    add("RB_PNL_BACK_T", 20, 70, 2, {4, 4, 4, 1}, panelPart(true));
    add("RB_PNL_BACK_B", 20, 17, 2, {4, 1, 4, 4}, panelPart(false));
    // A single frame, so only the normal colours of the upper part are used.
    add("RB_PNL_QAT", 12, 26, 1, {4, 4, 4, 4}, panelPart(true));
    add("RB_SLIDER_THUMB", 11, 17, 4, {0, 0, 0, 0}, Buttons("nhpd", ALL, 2));
    // Fills a rounded bar and gives it no border.
    const auto bar = [](Rgb top, Rgb bottom) {
        return [top, bottom](cairo_t* cr, int w, int h, int) {
            RoundRect(cr, 0.5, 0.5, w - 1, h - 1, 2, ALL);
            Gradient(cr, 0, h, top, bottom, 1);
            cairo_fill(cr);
        };
    };
    add("RB_PROGRESS_BACK", 9, 12, 1, {3, 3, 3, 3}, bar(st.barLight, st.barFace));
    add("RB_PROGRESS_NORMAL", 9, 10, 1, {2, 2, 2, 2}, bar({200, 235, 170}, {70, 170, 60}));
    add("RB_PROGRESS_NORMAL_EXT", 9, 10, 1, {2, 2, 2, 2}, bar({230, 250, 210}, {140, 210, 120}));
    add("RB_PROGRESS_INFINITY", 40, 10, 1, {4, 2, 4, 2}, bar({200, 235, 170}, {70, 170, 60}));
}

// The Office 2007 ribbon's own pieces: its tabs count five states (normal,
// hot, pressed, active, active and hot) where the Scenic ones count three,
// the application menu has a border and button faces, the collapsed panel
// popups a border under the 2007 name, and each context colour a tab, page,
// caption band and collapsed-panel button, with the panel backs they share.
void AddOffice2007RibbonImages(std::vector<Image>& v, const Office2007Style& st)
{
    // Tabs copy the colours they need and the other functions copy the look or the style, as they
    // run after this function has ended.
    const Look& L = st.look;
    // Removes any image of the same name before appending the new one. Every entry of the list
    // that the document uses is written, so a leftover twin would produce the same file and rc
    // line twice. The list changes during the call, which is why the RB_BRD_PNL loop below goes
    // over a copy of it.
    const auto add = [&](std::string name, int w, int h, int frames, std::vector<int> c,
                         std::function<void(cairo_t*, int, int, int)> draw, std::vector<int> s = {-1, -1, -1, -1}) {
        // Replaces the Scenic image of the same name.
        v.erase(std::remove_if(v.begin(), v.end(), [&](const Image& im) { return im.name == name; }), v.end());
        v.push_back(Image{std::move(name), w, h, frames, {c[0], c[1], c[2], c[3]}, {s[0], s[1], s[2], s[3]}, Vertical,
                          std::move(draw)});
    };
    const auto tab = [](Rgb border, Rgb fill) {
        return [=](cairo_t* cr, int w, int h, int i) {
            if (i == 0)
                return;  // an idle tab shows the page behind it
            // Frames 3 and 4 are active: white at the top and opaque. Frames 1 and 2 start from a
            // tint of the fill and let some of the page through.
            const bool active = i >= 3;
            const Rgb top = active ? Rgb{255, 255, 255} : Mix(fill, Rgb{255, 255, 255}, 0.6);
            RoundRect(cr, 0.5, 0.5, w - 1, h, 3, TOP);
            // The pressed tab mixes 30% of the pressed orange into its lower colour.
            Gradient(cr, 0, h, top, i == 2 ? Mix(fill, kPressed.bottom, 0.3) : fill, active ? 1.0 : 0.7);
            cairo_fill_preserve(cr);
            // The hot frames take 60% of the orange border: {141, 178, 227} becomes {192, 183,
            // 141}.
            Set(cr, i == 1 || i == 4 ? Mix(border, kHot.border, 0.6) : border, active ? 1.0 : 0.8);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        };
    };
    add("RB_CAT_TAB", 13, 24, 5, {4, 4, 4, 2}, tab(L.tabBorder, L.pageTop));
    // The application button: a round button in the style's frame colour
    // (normal, hot, pressed, disabled), drawn at its own size.
    add("RB_BTN_MAIN", 45, 45, 4, {0, 0, 0, 0}, [st](cairo_t* cr, int w, int h, int i) {
        // Half the frame less 1.5 pixels, 21 here, so that the rim of 1.2 pixels stays inside.
        const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 1.5;
        // The state changes the base colour first, and the highlight and the rim are both derived
        // from it afterwards, so they follow along. A hot button over a frame colour of {101, 147,
        // 207} uses {170, 182, 172}.
        Rgb base = i == 3 ? Rgb{170, 170, 170} : st.frame;
        if (i == 1)
            base = Mix(base, kHot.bottom, 0.45);
        else if (i == 2)
            base = Mix(base, kPressed.bottom, 0.55);
        // The inner circle sits above the centre and is a tenth of the outer one, which puts the
        // light spot in the upper half of the button.
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy - r * 0.45, r * 0.1, cx, cy, r);
        const Rgb light = Mix(base, {255, 255, 255}, 0.65);
        cairo_pattern_add_color_stop_rgb(p, 0, light.r / 255.0, light.g / 255.0, light.b / 255.0);
        cairo_pattern_add_color_stop_rgb(p, 1, base.r / 255.0, base.g / 255.0, base.b / 255.0);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        Set(cr, Mix(base, {0, 0, 0}, 0.35));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        // A four-pane mark in the middle.
        for (int k = 0; k < 4; ++k) {
            // The column is k % 2 and the row k / 2. Squares of 6 in steps of 8 cover -7 to -1 and
            // 1 to 7 around the centre, with a gap of 2 between them.
            cairo_rectangle(cr, cx - 7 + (k % 2) * 8, cy - 7 + (k / 2) * 8, 6, 6);
            Set(cr, {255, 255, 255}, i == 3 ? 0.6 : 0.9);
            cairo_fill(cr);
        }
    });
    // Only a line: the inside stays transparent, so what is underneath shows through.
    add("RB_PNL_MAIN_BRD", 9, 9, 1, {3, 3, 3, 3}, [L](cairo_t* cr, int w, int h, int) {
        RoundRect(cr, 0.5, 0.5, w - 1, h - 1, 2, ALL);
        Set(cr, L.menuBorder);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    });
    // Frame 0 is left transparent and frame 1 has the soft hot face. That face is taken directly
    // and not through g_look.
    add("RB_BTN_PNL_MAIN", 22, 22, 2, {3, 3, 3, 3}, [](cairo_t* cr, int w, int h, int i) {
        if (i == 1)
            Button(cr, w, h, kHotSoft);
    });
    // The collapsed panel popups' border, as the Scenic table draws it.
    for (const Image& im : std::vector<Image>(v))
        if (im.name == "RB_BRD_PANEL")
            add("RB_BRD_PNL", im.w, im.h, im.frames, {im.corners[0], im.corners[1], im.corners[2], im.corners[3]},
                im.draw, {im.sides[0], im.sides[1], im.sides[2], im.sides[3]});
    // The same two-part construction as the plain panel back, but the upper part starts from white
    // and the seam colour is a lightened page colour. It has no context colour in it, so one pair
    // serves all of them.
    const auto panelPart = [L](bool top) {
        return [L, top](cairo_t* cr, int w, int h, int i) {
            const Rgb a = {255, 255, 255};
            const Rgb b = i == 0 ? Mix(L.pageBottom, Rgb{255, 255, 255}, 0.3) : Mix(L.pageBottom, Rgb{255, 255, 255}, 0.6);
            RoundRect(cr, 0.5, 0.5, w - 1, h - 1, 3, top ? TOP : BR | BL);
            Gradient(cr, 0, h, top ? a : b, top ? b : Mix(b, Rgb{0, 0, 0}, 0.05), 1);
            cairo_fill_preserve(cr);
            Set(cr, L.pageBorder);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        };
    };
    add("RB_CTX_PNL_BACK_T", 20, 70, 2, {4, 4, 4, 1}, panelPart(true));
    add("RB_CTX_PNL_BACK_B", 20, 17, 2, {4, 1, 4, 4}, panelPart(false));
    // The tabs here take the place of the three-frame ones that Images made for each letter. The
    // button has no earlier version, so its add finds nothing to remove.
    for (const Context& c : kContexts) {
        const std::string base = std::string("RB_CTX_") + c.letter + "_";
        add(base + "CAT_TAB", 13, 24, 5, {4, 4, 4, 2}, tab(Mix(c.strong, L.tabBorder, 0.4), c.light));
        add(base + "BTN_DEF", 42, 87, 4, {3, 34, 3, 2}, [c](cairo_t* cr, int w, int h, int i) {
            const Face face = {Mix(c.light, Rgb{255, 255, 255}, 0.5), c.light, Mix(c.strong, Rgb{255, 255, 255}, 0.3),
                               {255, 255, 255}, 1.0};
            // Only the idle frame is in the context colour; hot, pressed and focused come from the
            // current palette's faces.
            Button(cr, w, h, i == 0 ? face : F("ghps"[i]), ALL, 3);
            cairo_rectangle(cr, 1, h - 17, w - 2, 16);
            Set(cr, c.strong, 0.25);
            cairo_fill(cr);
        });
    }
}

// The GLOBALS block both Office looks write; only the dialog colour differs.
std::string OfficeGlobals(const Office2007Style& st, Rgb dlgBack)
{
    // The highlight colours are taken from the same faces the buttons are drawn with, so what is
    // painted from these values matches the images.
    return Block("GLOBALS", {
        Colour("BarText", st.text),
        Block("TOOLTIP", {"<ROUNDED_CORNERS>TRUE</ROUNDED_CORNERS>", Colour("COLOR_FILL", {255, 255, 255}),
                          Colour("COLOR_FILLGRADIENT", {228, 229, 240}), Colour("COLOR_TEXT", {76, 76, 76}),
                          Colour("COLOR_BORDER", {118, 118, 118})}, 2),
        Colour("BarFace", st.barFace), Colour("ActiveCaption", st.caption), Colour("CaptionText", st.captionText),
        Colour("InactiveCaption", st.captionInactive), Colour("BarShadow", st.barShadow),
        Colour("BarDkShadow", st.barDkShadow), Colour("BarLight", st.barLight), Colour("BarHilite", {255, 255, 255}),
        Colour("HighlightGradientDark", kHot.bottom), Colour("HighlightGradientLight", kHot.top),
        Colour("HighlightDnGradientDark", kPressed.bottom), Colour("HighlightDnGradientLight", kPressed.top),
        Colour("HighlightCheckedGradientDark", kChecked.bottom), Colour("HighlightCheckedGradientLight", kChecked.top),
        Colour("PressedButtonBorder", kPressed.border), Colour("Highlight", {51, 153, 255}),
        Colour("HighlightText", {255, 255, 255}), Colour("DlgBackColor", dlgBack)}, 1);
}

// The caption buttons' sizes, normal and small.
const std::string kOfficeCaptionButtons =
    "<BUTTONS><NORMAL><SIZE>25, 19</SIZE><CORNERS>3, 3, 3, 3</CORNERS><IconSize>10, 10</IconSize>"
    "<ConstSize>25, 19</ConstSize></NORMAL><SMALL><SIZE>25, 19</SIZE><CORNERS>3, 3, 3, 3</CORNERS>"
    "<IconSize>7, 7</IconSize><ConstSize>16, 14</ConstSize></SMALL></BUTTONS>";

// The glyph strips and backs the caption buttons name.
void NameCaptionGlyphs(const Document& d)
{
    // No Skin or List call mentions these images. Without this they would count as unused, and
    // WriteOfficeStyle would leave them out.
    for (const char* g : {"SYS_BTN_BACK", "SYS_BTN_CLOSE_BACK", "SYS_BTN_CLOSE", "SYS_BTN_RESTORE", "SYS_BTN_MAXIMIZE",
                          "SYS_BTN_MINIMIZE", "SYS_BTN_HELP", "SYS_BTN_CLOSE_S", "SYS_BTN_RESTORE_S",
                          "SYS_BTN_MAXIMIZE_S", "SYS_BTN_MINIMIZE_S", "SYS_BTN_HELP_S"})
        d.Name(g);
}

// The caption, borders and client area of the main window; the styles differ
// only in where the active caption's gradient starts.
std::string OfficeMainWnd(const Document& d, const Office2007Style& st, Rgb activeStart)
{
    // The inactive caption starts and ends in the same colour, so it is flat. Its text is the
    // active one mixed halfway towards grey. The calls to Skin also mark the caption and border
    // images as used.
    return Block("MAINWND", {
        Block("CAPTION", {Colour("ActiveStart", activeStart), Colour("ActiveFinish", st.caption),
                          Colour("InactiveStart", st.captionInactive), Colour("InactiveFinish", st.captionInactive),
                          Colour("ActiveText", st.captionText),
                          Colour("InactiveText", Mix(st.captionText, {160, 160, 160}, 0.5)),
                          Colour("ActiveTitleText", st.captionText),
                          Colour("InactiveTitleText", Mix(st.captionText, {160, 160, 160}, 0.5)),
                          "<TextCenter>TRUE</TextCenter>", d.Skin("BORDER", "MAINBRD_CAPTION"),
                          d.Skin("APP_BORDER", "MAINBRD_APPCAPTION"),
                          kOfficeCaptionButtons}, 2),
        d.Skin("BORDER", "MAINBRD"), d.Skin("BORDER_MDICHILD", "MDICHILDBRD"), d.Skin("BORDER_DIALOG", "DIALOGBRD"),
        Colour("MainClientArea", st.client)}, 1);
}

// The menus' colours the styles choose for themselves.
struct OfficeMenuColours {
    // Filled by position at the two calls of OfficeMenu, so the order matters there.
    Rgb light, separator1, groupBackground, textDisabled;
};

// The markers are entered with List because they are not stretched; the other images bring their
// margins along. The item border is that of the hot face.
std::string OfficeMenu(const Document& d, const Office2007Style& st, const OfficeMenuColours& m)
{
    const Look& L = st.look;
    return Block("MENU", {
        Colour("Light", m.light), Colour("Rarely", Mix(L.pageBottom, {255, 255, 255}, 0.5)),
        Colour("Border", L.menuBorder), Colour("Separator1", m.separator1), Colour("Separator2", {245, 245, 245}),
        Colour("GroupBackground", m.groupBackground), Colour("GroupText", st.text), Colour("ItemBorder", kHot.border),
        "<BorderSize>1</BorderSize>", d.Skin("ItemBack", "MENU_ITEM_BACK"),
        d.List("ItemCheck", "MENU_ITEM_MARKER_C"), d.List("ItemRadio", "MENU_ITEM_MARKER_R"),
        d.Skin("Highlighted", "MENU_BTN"), d.Skin("HighlightedDisabled", "MENU_BTN_DISABLED"),
        Colour("TextNormal", {0, 0, 0}), Colour("TextHighlighted", {0, 0, 0}), Colour("TextDisabled", m.textDisabled)}, 1);
}

// Besides the text, this is where the toolbar, menu bar, resize bar and status bar images get
// marked as used. A skin dropped from this section would also disappear from the written files.
std::string OfficeBars(const Document& d, const Office2007Style& st, Rgb defaultBack)
{
    return Block("BARS", {
        Block("DEFAULT", {Colour("Bkgnd", defaultBack), Colour("GradientLight", st.barLight),
                          Colour("GradientDark", st.barFace)}, 2),
        Block("TOOLBAR", {Colour("GradientLight", st.barLight), Colour("GradientDark", st.barFace),
                          d.List("GRIPPER", "GRIPPER"), d.List("TEAR", "TEAR"), d.Skin("BUTTON", "TB_BTN"),
                          Colour("TextNormal", st.text), Colour("TextHighlighted", st.text),
                          Colour("TextDisabled", st.textDisabled), Colour("BottomLineColor", st.barShadow)}, 2),
        Block("MENUBAR", {Colour("GradientLight", st.barLight), Colour("GradientDark", st.barFace),
                          d.Skin("BUTTON", "MB_BTN")}, 2),
        Block("POPUPBAR", {d.Skin("BORDER", "POPMENU_BRD"),
                           Block("RESIZEBAR", {d.Skin("BACK", "POPMENU_RSB"), d.List("ICON_HV", "POPMENU_RSB_ICON_HV"),
                                               d.List("ICON_HVT", "POPMENU_RSB_ICON_HVT"),
                                               d.List("ICON_V", "POPMENU_RSB_ICON_V")}, 3)}, 2),
        Block("STATUSBAR", {d.Skin("BACK", "SB_BACK"), d.Skin("BACK_EXT", "SB_BACK_EXT"),
                            d.List("PANEBORDER", "SB_PANEBRD"), d.List("SIZEBOX", "SB_SIZEBOX"),
                            Colour("TextNormal", st.text), Colour("TextDisabled", st.textDisabled)}, 2),
        Block("CAPTIONBAR", {Colour("GradientLight", st.barLight), Colour("GradientDark", st.barFace),
                             Colour("TextNormal", st.text)}, 2)}, 1);
}

// COMBOBOX_BTN is named here and again in the ribbon's EDIT block. The document keeps its used
// names in a set, so the image is still written once.
std::string OfficeCombo(const Document& d, const Office2007Style& st)
{
    const Look& L = st.look;
    return Block("COMBO", {
        Colour("BorderNormal", L.pageBorder), Colour("BorderHighlighted", L.pageBorder),
        Block("BUTTON", {d.Skin("IMAGE", "COMBOBOX_BTN")}, 2)}, 1);
}

std::string OfficeTabs(const Document& d, const Office2007Style& st)
{
    return Block("TABS", {
        Colour("TextColorActive", st.text), Colour("TextColorInactive", st.text),
        Block("3D", {d.Skin("BUTTON", "TAB_3D"), Colour("Face", st.tabFace), Colour("Highlight", {255, 255, 255})}, 2),
        Block("FLAT", {d.Skin("BUTTON", "TAB_FLAT"), Colour("Face", st.tabFace)}, 2)}, 1);
}

// Needs no Document, as headers consist of colours alone. The normal state follows the style and
// the other two the shared orange faces.
std::string OfficeHeader(const Office2007Style& st)
{
    const Look& L = st.look;
    return Block("HEADER", {
        Colour("NormalStart", {255, 255, 255}), Colour("NormalFinish", L.pageBottom),
        Colour("NormalBorder", L.pageBorder), Colour("TextNormal", st.text),
        Colour("HighlightedStart", kHotSoft.top), Colour("HighlightedFinish", kHotSoft.bottom),
        Colour("HighlightedBorder", kHot.border), Colour("PressedStart", kPressed.top),
        Colour("PressedFinish", kPressed.bottom), Colour("PressedBorder", kPressed.border)}, 1);
}

// The ribbon buttons both styles name; each adds its own after them.
std::vector<std::string> OfficeRibbonButtons(const Document& d)
{
    // Returned as a list and not as a finished block, so that the caller can append entries before
    // closing it.
    return {
        d.Skin("BUTTON_GROUP", "RB_BTN_GRP"),
        d.Skin("BUTTON_GROUP_F", "RB_BTN_GRP_F"), d.Skin("BUTTON_GROUP_M", "RB_BTN_GRP_M"),
        d.Skin("BUTTON_GROUP_L", "RB_BTN_GRP_L"), d.Skin("BUTTON_GROUP_S", "RB_BTN_GRP_S"),
        d.Skin("BUTTON_GROUPMENU_F_C", "RB_BTN_GRPMENU_F_C"), d.Skin("BUTTON_GROUPMENU_F_M", "RB_BTN_GRPMENU_F_M"),
        d.Skin("BUTTON_GROUPMENU_M_C", "RB_BTN_GRPMENU_M_C"), d.Skin("BUTTON_GROUPMENU_M_M", "RB_BTN_GRPMENU_M_M"),
        d.Skin("BUTTON_GROUPMENU_L_C", "RB_BTN_GRPMENU_L_C"), d.Skin("BUTTON_GROUPMENU_L_M", "RB_BTN_GRPMENU_L_M"),
        d.Skin("BUTTON_NORMAL_S", "RB_BTN_NORMAL_S"), d.Skin("BUTTON_NORMAL_B", "RB_BTN_NORMAL_B"),
        d.Skin("BUTTON_DEFAULT", "RB_BTN_DEF"), d.Skin("BUTTON_DEFAULT_ICON", "RB_BTN_DEF_ICON"),
        d.List("BUTTON_DEFAULT_IMAGE", "RB_BTN_DEF_IMAGE"), d.Skin("BUTTON_DEFAULT_QAT", "RB_BTN_DEF_QAT"),
        d.Skin("BUTTON_MENU_H_C", "RB_BTN_MENU_H_C"), d.Skin("BUTTON_MENU_H_M", "RB_BTN_MENU_H_M"),
        d.Skin("BUTTON_MENU_V_C", "RB_BTN_MENU_V_C"), d.Skin("BUTTON_MENU_V_M", "RB_BTN_MENU_V_M"),
        d.Skin("BUTTON_CHECK", "RB_BTN_CHECK"), d.Skin("BUTTON_RADIO", "RB_BTN_RADIO"),
        d.Skin("BUTTON_PUSH", "RB_BTN_PUSH"),
        d.Skin("BUTTON_PNL_T", "RB_BTN_PALETTE_T"), d.Skin("BUTTON_PNL_M", "RB_BTN_PALETTE_M"),
        d.Skin("BUTTON_PNL_B", "RB_BTN_PALETTE_B")};
}

std::string OfficeRibbonStatus(const Document& d)
{
    // The depth counts for this section inside RIBBON; both styles place it at the same level.
    return Block("STATUS", {d.Skin("PANE_BUTTON", "RB_BTN_STATUS_PANE"),
                         Block("SLIDER", {d.Skin("THUMB", "RB_SLIDER_THUMB"), d.Skin("PLUS", "RB_SLIDER_BTN_PLUS"),
                                          d.Skin("MINUS", "RB_SLIDER_BTN_MINUS")}, 3),
                         Block("PROGRESS", {d.Skin("BACK", "RB_PROGRESS_BACK"), d.Skin("NORMAL", "RB_PROGRESS_NORMAL"),
                                            d.Skin("NORMAL_EXT", "RB_PROGRESS_NORMAL_EXT"),
                                            d.Skin("INFINITY", "RB_PROGRESS_INFINITY")}, 3)}, 2);
}

// Builds the text and, as a side effect, marks the images it names. It has to run before
// WriteOfficeStyle, which decides by those marks. Images taken over from Images but not named
// here, such as RB_PNL_BACK and RB_CAT_TAB_FRAME, are therefore not written for these styles.
std::string Office2007Xml(const Document& d, const Office2007Style& st)
{
    const Look& L = st.look;
    const std::string prefix = std::string("<ID_PREFIX>") + st.prefix + "</ID_PREFIX>";
    const std::string globals = OfficeGlobals(st, st.barLight);
    // The active caption's gradient starts 35% lighter than it ends, the same share the caption
    // image uses for its top colour.
    const std::string mainwnd = OfficeMainWnd(d, st, Mix(st.caption, {255, 255, 255}, 0.35));
    NameCaptionGlyphs(d);
    const std::string menu = OfficeMenu(d, st, {{250, 250, 250}, {197, 197, 197}, L.pageBottom, st.textDisabled});
    const std::string bars = OfficeBars(d, st, st.barLight);
    const std::string combo = OfficeCombo(d, st);
    const std::string tabs = OfficeTabs(d, st);
    const std::string header = OfficeHeader(st);
    std::vector<std::string> buttonItems = OfficeRibbonButtons(d);
    // The text colours of the buttons belong to this style only, so they are added after the
    // shared entries.
    buttonItems.insert(buttonItems.end(), {Colour("TextNormal", st.text), Colour("TextHighlighted", st.text),
                                           Colour("TextDisabled", st.textDisabled)});
    const std::string buttons = Block("BUTTONS", buttonItems, 3);
    const std::string panel = Block("PANEL", {
        Block("BACK", {d.Skin("TOP", "RB_PNL_BACK_T"), d.Skin("BOTTOM", "RB_PNL_BACK_B")}, 3),
        Block("CAPTION", {d.Skin("LAUNCH_BTN", "RB_BTN_LAUNCH"), d.List("LAUNCH_ICON", "RB_BTN_LAUNCH_ICON"),
                          Colour("TextNormal", st.text), Colour("TextHighlighted", st.text)}, 3),
        d.List("SEPARATOR", "RB_PNL_SEPARATOR"), d.Skin("QAT", "RB_PNL_QAT"), buttons,
        Block("EDIT", {Colour("Normal", {255, 255, 255}), Colour("BorderNormal", L.pageBorder),
                       Block("BUTTON", {d.Skin("IMAGE", "COMBOBOX_BTN")}, 4)}, 3),
        Colour("TextNormal", st.text), Colour("TextHighlighted", st.text)}, 2);
    const std::string ribbon = Block("RIBBON", {
        Block("CATEGORY", {d.Skin("BACK", "RB_CAT_BACK"),
                           Block("TAB", {d.Skin("BUTTON", "RB_CAT_TAB"), Colour("TextNormal", st.text),
                                         Colour("TextHighlighted", st.text), Colour("TextActive", st.text)}, 3),
                           d.Skin("TAB_SEPARATOR", "RB_CAT_TAB_SEP"), d.Skin("BUTTON_PAGE_L", "RB_BTN_PAGE_L"),
                           d.Skin("BUTTON_PAGE_R", "RB_BTN_PAGE_R")}, 2),
        panel,
        Block("CONTEXT", {
            Block("CATEGORY", {d.Skin("BACK", "RB_CTX_R_CAT_BACK"),
                               Block("TAB", {d.Skin("BUTTON", "RB_CTX_R_CAT_TAB"), Colour("TextNormal", st.text),
                                             Colour("TextHighlighted", st.text), Colour("TextActive", st.text)}, 4),
                               Block("CAPTION", {d.Skin("BACK", "RB_CTX_R_CAT_CAPTION"),
                                                 Colour("TextNormal", st.text)}, 4),
                               d.Skin("BUTTON_DEFAULT", "RB_CTX_R_BTN_DEF")}, 3),
            Block("PANEL", {Block("BACK", {d.Skin("TOP", "RB_CTX_PNL_BACK_T"), d.Skin("BOTTOM", "RB_CTX_PNL_BACK_B")}, 4),
                            Colour("TextNormal", st.text), Colour("TextHighlighted", st.text)}, 3),
            d.Skin("SEPARATOR", "RB_CTX_SEPARATOR")}, 2),
        d.Skin("MAIN_BUTTON", "RB_BTN_MAIN"),
        Block("MAIN", {Colour("Bkgnd", st.barLight), d.Skin("BACK", "RB_PNL_MAIN"), d.Skin("BORDER", "RB_PNL_MAIN_BRD"),
                       d.Skin("BUTTON", "RB_BTN_PNL_MAIN")}, 2),
        Block("CAPTION", {d.Skin("QA", "RB_CAPTION_QA")}, 2),
        OfficeRibbonStatus(d),
        Block("BORDERS", {d.Skin("QAT", "RB_BRD_QAT"), d.Skin("FLOATY", "RB_BRD_FLOATY"),
                          d.Skin("PANEL", "RB_BRD_PNL")}, 2),
        Block("KEYTIP", {d.Skin("BACK", "RB_KEYTIP_BACK")}, 2)}, 1);
    // The text above names only the R images. This marks the same four parts for all the letters
    // so that the other colours are written too, and it stops the run if one of them is missing.
    for (const Context& c : kContexts)
        for (const char* part : {"CAT_BACK", "CAT_TAB", "CAT_CAPTION", "BTN_DEF"})
            d.Name(std::string("RB_CTX_") + c.letter + "_" + part);
    std::ostringstream version;
    version << "\t<VERSION><NUMBER>2007</NUMBER><TYPE>" << st.type << "</TYPE>" << prefix << "</VERSION>";
    return Block("STYLE", {version.str(), globals, mainwnd, menu, bars, combo, tabs, header, ribbon}, 0) + "\n";
}

// Draws one image's frames onto a new surface.
cairo_surface_t* Render(const Image& im)
{
    const bool horizontal = im.layout == Horizontal;
    // The sheet grows in one direction only: five frames of 13 x 24 in a column give 13 x 120. The
    // caller gets the surface and must destroy it.
    const int W = horizontal ? im.w * im.frames : im.w, H = horizontal ? im.h : im.h * im.frames;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(s);
    for (int i = 0; i < im.frames; ++i) {
        cairo_save(cr);
        // The clip is set in sheet coordinates, before the origin moves to the frame. It is
        // needed: several drawings reach past their frame on purpose, such as the open bottom of
        // the tabs, and would otherwise mark the next frame.
        cairo_rectangle(cr, horizontal ? i * im.w : 0, horizontal ? 0 : i * im.h, im.w, im.h);
        cairo_clip(cr);
        cairo_translate(cr, horizontal ? i * im.w : 0, horizontal ? 0 : i * im.h);
        im.draw(cr, im.w, im.h, i);
        // Takes back the clip, the offset and settings such as pen width and round caps, so each
        // frame starts from the same state.
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    return s;
}

// One style's document and the images it names, under dir/folder, with
// their rc lines; count grows by the images written.
bool WriteOfficeStyle(const std::string& dir, const std::string& folder, const Office2007Style& st,
                      const std::vector<Image>& images, const Document& d, const std::string& xml,
                      std::ostringstream& rc, size_t& count)
{
    bool ok = true;
    const std::string docFile = std::string(st.resource) + ".xml";
    // The folder has to exist already, as opening a file does not create one.
    std::ofstream(dir + "/" + folder + "/" + docFile, std::ios::binary) << xml;
    rc << st.resource << " STYLE_XML \"" << folder << "/" << docFile << "\"\n";
    for (const Image& im : images) {
        // The table holds more than any one document needs. Whatever the text did not name gets
        // neither a file nor an rc line.
        if (!d.Used(im.name))
            continue;
        cairo_surface_t* s = Render(im);
        const std::string id = st.prefix + im.name;
        // The write stands before ok, so a failed image does not keep the following ones from
        // being written, yet the failure is remembered.
        ok = WriteRgba(s, dir + "/" + folder + "/" + id + ".png") && ok;
        cairo_surface_destroy(s);
        // Quoted: a bare name may not start with a digit.
        rc << "\"" << id << "\" PNG \"" << folder << "/" << id << ".png\"\n";
        ++count;
    }
    return ok;
}

// The four Office 2007 styles: documents, the images they name, their rc lines.
bool WriteOffice2007(const std::string& dir)
{
    std::ostringstream rc;
    rc << "// The Office 2007 look's style documents and images, written by scenic/make_scenic.cpp.\n";
    bool ok = true;
    // Runs on over all the styles, as WriteOfficeStyle adds to it, so the number printed at the
    // end is the total.
    size_t count = 0;
    for (const Office2007Style& st : kOffice2007) {
        // Must come before Images and stay until the files are written: the table takes some
        // colours now and looks up its faces while rendering.
        g_look = &st.look;
        std::vector<Image> images = Images();
        AddOffice2007Images(images, st);
        // Comes after the two other steps because it replaces images by name and copies
        // RB_BRD_PANEL, which must already be in the list.
        AddOffice2007RibbonImages(images, st);
        // Made after the last change to the list, since it holds pointers to the elements.
        const Document d(images);
        const std::string xml = Office2007Xml(d, st);
        ok = WriteOfficeStyle(dir, "office2007", st, images, d, xml, rc, count) && ok;
    }
    // Back to the Scenic palette, so that later code does not draw with the last Office style.
    g_look = &kLook;
    std::ofstream(dir + "/visualmanager_office2007.rc", std::ios::binary) << rc.str();
    std::printf("%zu Office 2007 images\n", count);
    return ok;
}


// ---- the Office 2010 styles ----
//
// The Office 2007 skins in three more palettes, with the parts the 2010 look
// adds (backstage view, full-height panels, tab frame, group separators,
// three more images per context colour) and an application button of pure
// RGB(0, 0, 192) that the main-button colour re-tints. Written as
// office2010/2010_<n>_<name>.png with the "<STYLE>_IDX_ZUZ_OFFICE2010_STYLE"
// documents (NUMBER 2010, TYPE 30).

struct Office2010Style {
    // The 2007 record is reused whole, so all the functions taking an Office2007Style work for
    // these styles as well.
    Office2007Style base;
    // The first goes into the dialog colour of the globals, the next two into the backstage view,
    // and the accent into the arrow of RB_BS_BTN_LIST_ICON.
    Rgb dlgBack, backstage, backstageText, accent;
};

// The inner braces are the 2007 part with its prefix and look; the four colours after them are the
// additions of this style.
const Office2010Style kOffice2010[] = {
    {{"BLUE_IDX_ZUZ_OFFICE2010_STYLE", "2010_2_", 30,
      Office2007Look({255, 255, 255}, {223, 234, 247}, {160, 183, 214}, {250, 252, 254}, {219, 230, 244},
                     {160, 183, 214}, {176, 197, 223}, {30, 57, 91}),
      {132, 157, 189}, {207, 221, 238}, {207, 221, 238}, {177, 195, 217}, {30, 57, 91}, {187, 206, 230},
      {160, 183, 214}, {132, 157, 189}, {223, 234, 247}, {30, 57, 91}, {141, 141, 141}, {171, 194, 222},
      {207, 221, 238}, {221, 233, 246}, {199, 216, 237}},
     {207, 221, 238}, {255, 255, 255}, {30, 57, 91}, {43, 87, 154}},
    {{"SILVER_IDX_ZUZ_OFFICE2010_STYLE", "2010_1_", 30,
      Office2007Look({255, 255, 255}, {236, 239, 243}, {190, 195, 203}, {252, 252, 253}, {233, 237, 241},
                     {190, 195, 203}, {200, 205, 212}, {59, 59, 59}),
      {160, 166, 175}, {233, 237, 241}, {233, 237, 241}, {206, 212, 219}, {59, 59, 59}, {233, 237, 241},
      {190, 195, 203}, {160, 166, 175}, {246, 247, 249}, {59, 59, 59}, {141, 141, 141}, {200, 205, 212},
      {225, 229, 234}, {240, 242, 245}, {220, 225, 231}},
     {233, 237, 241}, {255, 255, 255}, {59, 59, 59}, {43, 87, 154}},
    {{"BLACK_IDX_ZUZ_OFFICE2010_STYLE", "2010_3_", 30,
      Office2007Look({200, 200, 200}, {150, 150, 150}, {90, 90, 90}, {190, 190, 190}, {145, 145, 145},
                     {80, 80, 80}, {100, 100, 100}, {0, 0, 0}),
      {40, 40, 40}, {113, 113, 113}, {80, 80, 80}, {124, 124, 124}, {235, 235, 235}, {113, 113, 113},
      {90, 90, 90}, {60, 60, 60}, {131, 131, 131}, {0, 0, 0}, {90, 90, 90}, {70, 70, 70},
      {131, 131, 131}, {100, 100, 100}, {70, 70, 70}},
     {131, 131, 131}, {240, 240, 240}, {0, 0, 0}, {43, 87, 154}},
};

// Also fills the checked view button of the backstage, so both are drawn in exactly the same blue.
const Rgb kTintBlue = {0, 0, 192};

void AddOffice2010Images(std::vector<Image>& v, const Office2010Style& st2)
{
    const Office2007Style& st = st2.base;
    const Look& L = st.look;
    // The 2010 application button and category tabs replace the 2007 ones.
    const auto replaced = [](const Image& im) {
        // "RB_CTX_" and a letter with its underscore make nine characters, so the part from
        // position 9 is CAT_TAB for every colour. The length test keeps substr from being called
        // beyond the end of a short name.
        return im.name == "RB_BTN_MAIN" || im.name == "RB_CAT_TAB" || im.name == "RB_PNL_BACK" ||
               (im.name.rfind("RB_CTX_", 0) == 0 && im.name.size() > 9 && im.name.substr(9) == "CAT_TAB");
    };
    // The removal has to come first: add only appends here, and done later it would take away the
    // new images as well.
    v.erase(std::remove_if(v.begin(), v.end(), replaced), v.end());
    const auto add = [&](std::string name, int w, int h, int frames, std::vector<int> c,
                         std::function<void(cairo_t*, int, int, int)> draw, std::vector<int> s = {-1, -1, -1, -1},
                         Layout layout = Vertical) {
        v.push_back(Image{std::move(name), w, h, frames, {c[0], c[1], c[2], c[3]}, {s[0], s[1], s[2], s[3]}, layout,
                          std::move(draw)});
    };
    // 0 normal, 1 hot, 2 pressed, 3 disabled: the body stays pure blue so
    // that a main-button colour re-tints every state; hot and pressed show
    // in the top line.
    add("RB_BTN_MAIN", 56, 23, 4, {2, 4, 3, 2}, [](cairo_t* cr, int w, int h, int i) {
        cairo_rectangle(cr, 0, 0, w, h);
        Set(cr, i == 3 ? Rgb{150, 150, 170} : kTintBlue);
        cairo_fill(cr);
        // Normal and disabled have no line. Hot gets a white one and pressed a black one, both
        // half transparent and two pixels high.
        if (i == 1 || i == 2) {
            cairo_rectangle(cr, 0, 0, w, 2);
            Set(cr, i == 1 ? Rgb{255, 255, 255} : Rgb{0, 0, 0}, 0.5);
            cairo_fill(cr);
        }
    });
    // Panels in the style's page colours: 0 normal, 1 highlighted; the
    // caption strip at the bottom.
    add("RB_PNL_BACK", 50, 89, 2, {4, 5, 4, 5}, [L](cairo_t* cr, int w, int h, int i) {
        // The highlighted panel moves both colours towards white, the top by 40% and the bottom by
        // 30%, and gets a slightly stronger caption strip.
        const Rgb top = i == 0 ? L.pageTop : Mix(L.pageTop, {255, 255, 255}, 0.4);
        const Rgb bottom = i == 0 ? L.pageBottom : Mix(L.pageBottom, {255, 255, 255}, 0.3);
        RoundRect(cr, 0.5, 0.5, w - 1, h - 1, 3, ALL);
        Gradient(cr, 0, h, top, bottom, 1);
        cairo_fill_preserve(cr);
        Set(cr, L.pageBorder, 0.8);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_rectangle(cr, 1, h - 17, w - 2, 16);
        Set(cr, L.pageBorder, i == 0 ? 0.3 : 0.4);
        cairo_fill(cr);
    });
    // Category tabs: 0 a hot inactive tab, 1 and 2 the active one.
    const auto tab = [](Rgb border, Rgb fill) {
        return [=](cairo_t* cr, int w, int h, int i) {
            RoundRect(cr, 0.5, 0.5, w - 1, h, 3, TOP);
            Gradient(cr, 0, h, i == 0 ? Mix(fill, Rgb{255, 255, 255}, 0.5) : Rgb{255, 255, 255}, fill,
                     i == 0 ? 0.6 : 1.0);
            cairo_fill_preserve(cr);
            Set(cr, border, i == 0 ? 0.7 : 1.0);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        };
    };
    // Three frames again, where the 2007 tab has five; the erase above has removed that one.
    add("RB_CAT_TAB", 13, 24, 3, {4, 4, 4, 2}, tab(L.tabBorder, L.pageTop));
    for (const Context& c : kContexts)
        add(std::string("RB_CTX_") + c.letter + "_CAT_TAB", 13, 24, 3, {4, 4, 4, 2},
            tab(Mix(c.strong, L.tabBorder, 0.4), c.light));
    // The sign of d turns the arrow round. In a frame of 12, d = -2 puts the ends at 8 and the tip
    // at 4, pointing up; d = 2 swaps them.
    const auto chevron = [L](cairo_t* cr, int w, int h, int i) {
        Glyph(cr, L.glyph, [&] {
            const double cx = w / 2.0, cy = h / 2.0;
            const double d = i == 0 ? -2 : 2;  // 0 minimise (up), 1 expand (down)
            cairo_move_to(cr, cx - 4, cy - d);
            cairo_line_to(cr, cx, cy + d);
            cairo_line_to(cr, cx + 4, cy - d);
        }, 1.4);
    };
    add("RB_BTN_MINIMIZE_ICON", 12, 12, 2, {0, 0, 0, 0}, chevron, {-1, -1, -1, -1}, Horizontal);
    add("RB_BTN_GRP_SEPARATOR", 3, 22, 1, {1, 3, 1, 3}, [L](cairo_t* cr, int w, int h, int) {
        VerticalSeparator(cr, w, h, L.separatorDark, L.separatorLight);
    });
    // Backstage: command buttons 0 hot or focused, 1 pressed, 2 disabled and focused.
    add("RB_BS_BTN_NORMAL", 30, 24, 3, {3, 3, 3, 3}, Buttons("hpd"));
    // View buttons 0 hot, 1 checked: the checked one in the tint colour.
    add("RB_BS_BTN_VIEW", 30, 26, 2, {3, 3, 3, 3}, [](cairo_t* cr, int w, int h, int i) {
        if (i == 0) {
            Button(cr, w, h, F('s'));
            return;
        }
        // Square and filled to the edges, in contrast to the hot frame, which is an ordinary
        // button face with a border.
        cairo_rectangle(cr, 0, 0, w, h);
        Set(cr, kTintBlue);
        cairo_fill(cr);
    });
    // A triangle pointing left, as high as the frame, in the colour of the backstage background.
    add("RB_BS_BTN_VIEW_ICON", 8, 16, 1, {0, 0, 0, 0}, [st2](cairo_t* cr, int w, int h, int) {
        cairo_new_path(cr);
        cairo_move_to(cr, w, 0);
        cairo_line_to(cr, 0, h / 2.0);
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        Set(cr, st2.backstage);
        cairo_fill(cr);
    }, {-1, -1, -1, -1}, Horizontal);
    // The same triangle in a smaller box and in the accent colour.
    add("RB_BS_BTN_LIST_ICON", 6, 10, 1, {0, 0, 0, 0}, [st2](cairo_t* cr, int w, int h, int) {
        cairo_new_path(cr);
        cairo_move_to(cr, w, 0);
        cairo_line_to(cr, 0, h / 2.0);
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        Set(cr, st2.accent);
        cairo_fill(cr);
    }, {-1, -1, -1, -1}, Horizontal);
    // Dotted separators: one tile of the line, and its vertical twin.
    add("RB_BS_SEP_H", 12, 1, 1, {0, 0, 0, 0}, [L](cairo_t* cr, int w, int, int) {
        // Pixels at 0, 2, 4 and so on, up to 10. As the width of 12 is even, the dots keep their
        // distance from one tile to the next.
        for (int x = 0; x < w; x += 2) {
            cairo_rectangle(cr, x, 0, 1, 1);
            Set(cr, L.separatorDark);
            cairo_fill(cr);
        }
    }, {-1, -1, -1, -1}, Horizontal);
    add("RB_BS_SEP_V", 1, 12, 1, {0, 0, 0, 0}, [L](cairo_t* cr, int, int h, int) {
        for (int y = 0; y < h; y += 2) {
            cairo_rectangle(cr, 0, y, 1, 1);
            Set(cr, L.separatorDark);
            cairo_fill(cr);
        }
    }, {-1, -1, -1, -1}, Horizontal);
    add("RB_BS_PNL_BACK", 20, 40, 1, {1, 1, 3, 1}, [st2, L](cairo_t* cr, int w, int h, int) {
        cairo_rectangle(cr, 0, 0, w, h);
        Gradient(cr, 0, h, st2.backstage, Mix(st2.backstage, L.pageBottom, 0.6), 1);
        cairo_fill(cr);
        // Drawn after the gradient, so the rightmost column is a clean line.
        Line(cr, w - 0.5, 0, w - 0.5, h, L.pageBorder);
    });
    // Push buttons: 0 normal, 1 hot, 2 pressed, 3 checked, 4 checked hot, 5 default, 6 disabled.
    add("RB_BS_BTN_PUSH", 40, 40, 7, {3, 3, 3, 3}, Buttons("nhpcCsd"));
    // Context colours: separator, panel (0 normal, 1 highlighted) and tab glow.
    for (const Context& c : kContexts) {
        // These images exist only in the 2010 styles. The borders and separators are made from the
        // strong colour, the panel fill from the light one.
        const std::string base = std::string("RB_CTX_") + c.letter + "_";
        add(base + "CAT_SEPARATOR", 3, 26, 1, {1, 1, 1, 1}, [c](cairo_t* cr, int w, int h, int) {
            VerticalSeparator(cr, w, h, c.strong, {255, 255, 255});
        });
        add(base + "CAT_PANEL", 50, 89, 2, {4, 5, 4, 5}, [c, L](cairo_t* cr, int w, int h, int i) {
            RoundRect(cr, 0.5, 0.5, w - 1, h - 1, 3, ALL);
            Gradient(cr, 0, h, {255, 255, 255}, i == 0 ? c.light : Mix(c.light, {255, 255, 255}, 0.5), 0.8);
            cairo_fill_preserve(cr);
            Set(cr, Mix(c.strong, L.pageBorder, 0.5), 0.6);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        });
        add(base + "CAT_TAB_GLOW", 40, 24, 1, {8, 4, 8, 4}, [c](cairo_t* cr, int w, int h, int) {
            // The centre lies in the middle of the bottom edge and the radius is half the width,
            // 20. The glow is strongest there and has faded out completely before it reaches the
            // top of the 24 rows.
            cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h, 1, w / 2.0, h, w / 2.0);
            cairo_pattern_add_color_stop_rgba(p, 0, c.strong.r / 255.0, c.strong.g / 255.0, c.strong.b / 255.0, 0.6);
            cairo_pattern_add_color_stop_rgba(p, 1, c.strong.r / 255.0, c.strong.g / 255.0, c.strong.b / 255.0, 0);
            cairo_set_source(cr, p);
            // Paint fills the whole clip area, and Render has set that to this frame.
            cairo_paint(cr);
            cairo_pattern_destroy(p);
        });
    }
}

// The counterpart of Office2007Xml, with the same side effect: it must run before the files are
// written because it marks their images. The panel back is one image here, so the two-part backs
// of the 2007 style, plain and context, are not named and not written.
std::string Office2010Xml(const Document& d, const Office2010Style& st2)
{
    const Office2007Style& st = st2.base;
    const Look& L = st.look;
    const std::string globals = OfficeGlobals(st, st2.dlgBack);
    // The start colour equals the end colour, so the active caption is flat in this style.
    const std::string mainwnd = OfficeMainWnd(d, st, st.caption);
    NameCaptionGlyphs(d);
    const std::string menu = OfficeMenu(d, st, {{252, 252, 252}, {226, 228, 231}, Mix(L.pageBottom, {255, 255, 255}, 0.3), {141, 141, 141}});
    const std::string bars = OfficeBars(d, st, {250, 250, 250});
    const std::string combo = OfficeCombo(d, st);
    const std::string tabs = OfficeTabs(d, st);
    const std::string header = OfficeHeader(st);
    std::vector<std::string> buttonItems = OfficeRibbonButtons(d);
    // Adds the minimise icon as a list, with its size alone, and the group separator with its
    // margins. Unlike the 2007 document, no text colours are added here.
    buttonItems.insert(buttonItems.end(), {d.List("BUTTON_MINIMIZE_ICON", "RB_BTN_MINIMIZE_ICON"),
                                           d.Skin("BUTTON_GROUP_SEPARATOR", "RB_BTN_GRP_SEPARATOR")});
    const std::string buttons = Block("BUTTONS", buttonItems, 3);
    const std::string panel = Block("PANEL", {
        Block("BACK", {d.Skin("FULL", "RB_PNL_BACK")}, 3),
        Block("CAPTION", {d.Skin("LAUNCH_BTN", "RB_BTN_LAUNCH"), d.List("LAUNCH_ICON", "RB_BTN_LAUNCH_ICON"),
                          Colour("TextNormal", st.text), Colour("TextHighlighted", st.text)}, 3),
        d.List("SEPARATOR", "RB_PNL_SEPARATOR"), d.Skin("QAT", "RB_PNL_QAT"), buttons,
        Block("EDIT", {Colour("Normal", {255, 255, 255}), Colour("BorderNormal", L.pageBorder),
                       Block("BUTTON", {Colour("GradientStartHighlighted", kHotSoft.bottom),
                                        d.Skin("IMAGE", "COMBOBOX_BTN")}, 4)}, 3),
        Colour("TextNormal", st.text), Colour("TextHighlighted", st.text)}, 2);
    // One set of context parameters names every colour's images.
    const std::string context = Block("CONTEXT", {
        Block("CATEGORY", {d.Skin("BACK", "RB_CTX_R_CAT_BACK"),
                           Block("TAB", {d.Skin("BUTTON", "RB_CTX_R_CAT_TAB"), d.Skin("GLOW", "RB_CTX_R_CAT_TAB_GLOW"),
                                         Colour("TextNormal", st.text), Colour("TextHighlighted", st.text),
                                         Colour("TextActive", st.text)}, 4),
                           Block("CAPTION", {d.Skin("BACK", "RB_CTX_R_CAT_CAPTION"), Colour("TextNormal", st.text)}, 4),
                           d.Skin("BUTTON_DEFAULT", "RB_CTX_R_BTN_DEF"), d.Skin("SEPARATOR", "RB_CTX_R_CAT_SEPARATOR"),
                           d.Skin("PANEL", "RB_CTX_R_CAT_PANEL")}, 3),
        d.Skin("SEPARATOR", "RB_CTX_SEPARATOR")}, 2);
    // Marks the images of all the letters, as only the R ones appear in the text. Three more parts
    // than in 2007: the separator, the panel and the tab glow.
    for (const Context& c : kContexts)
        for (const char* part : {"CAT_BACK", "CAT_TAB", "CAT_CAPTION", "BTN_DEF", "CAT_SEPARATOR", "CAT_PANEL",
                                 "CAT_TAB_GLOW"})
            d.Name(std::string("RB_CTX_") + c.letter + "_" + part);
    // The text colours come from the backstage entry of the style, apart from the active and
    // disabled ones, which are fixed.
    const std::string backstage = Block("BACKSTAGE", {
        d.Skin("PANEL_BACK", "RB_BS_PNL_BACK"), d.Skin("BUTTON_NORMAL", "RB_BS_BTN_NORMAL"),
        d.Skin("BUTTON_VIEW", "RB_BS_BTN_VIEW"), d.List("BUTTON_VIEW_ICON", "RB_BS_BTN_VIEW_ICON"),
        d.List("BUTTON_LIST_ICON", "RB_BS_BTN_LIST_ICON"), d.List("SEPARATOR_HORZ", "RB_BS_SEP_H"),
        d.List("SEPARATOR_VERT", "RB_BS_SEP_V"), d.Skin("BUTTON_PUSH", "RB_BS_BTN_PUSH"),
        Colour("TextNormal", st2.backstageText), Colour("TextHighlighted", st2.backstageText),
        Colour("TextActive", {255, 255, 255}), Colour("TextDisabled", {141, 141, 141})}, 2);
    const std::string ribbon = Block("RIBBON", {
        Block("CATEGORY", {d.Skin("BACK", "RB_CAT_BACK"),
                           Block("TAB", {d.Skin("BUTTON", "RB_CAT_TAB"), Colour("TextNormal", st.text),
                                         Colour("TextHighlighted", st.text), Colour("TextActive", st.text)}, 3),
                           d.Skin("TAB_SEPARATOR", "RB_CAT_TAB_SEP"), d.Skin("TAB_FRAME", "RB_CAT_TAB_FRAME"),
                           d.Skin("BUTTON_PAGE_L", "RB_BTN_PAGE_L"), d.Skin("BUTTON_PAGE_R", "RB_BTN_PAGE_R")}, 2),
        panel, context, d.Skin("MAIN_BUTTON", "RB_BTN_MAIN"),
        Block("MAIN", {Colour("Bkgnd", st.barLight), d.Skin("BACK", "RB_PNL_MAIN"), d.Skin("BORDER", "RB_PNL_MAIN_BRD"),
                       d.Skin("BUTTON", "RB_BTN_PNL_MAIN")}, 2),
        backstage,
        Block("CAPTION", {d.Skin("QA", "RB_CAPTION_QA")}, 2),
        OfficeRibbonStatus(d),
        Block("BORDERS", {d.Skin("QAT", "RB_BRD_QAT"), d.Skin("FLOATY", "RB_BRD_FLOATY"),
                          d.Skin("PANEL", "RB_BRD_PNL")}, 2),
        Block("KEYTIP", {d.Skin("BACK", "RB_KEYTIP_BACK")}, 2)}, 1);
    std::ostringstream version;
    // The number is fixed for this look, while the type and prefix come from the style's table
    // entry.
    version << "\t<VERSION><NUMBER>2010</NUMBER><TYPE>" << st.type << "</TYPE><ID_PREFIX>" << st.prefix
            << "</ID_PREFIX></VERSION>";
    return Block("STYLE", {version.str(), globals, mainwnd, menu, bars, combo, tabs, header, ribbon}, 0) + "\n";
}

// The three Office 2010 styles: documents, the images they name, their rc lines.
bool WriteOffice2010(const std::string& dir)
{
    std::ostringstream rc;
    rc << "// The Office 2010 look's style documents and images, written by scenic/make_scenic.cpp.\n";
    bool ok = true;
    size_t count = 0;
    for (const Office2010Style& st2 : kOffice2010) {
        const Office2007Style& st = st2.base;
        // As for the 2007 styles, the palette has to be in place before the table is built and
        // must not change until the style is written.
        g_look = &st.look;
        std::vector<Image> images = Images();
        AddOffice2007Images(images, st);
        AddOffice2007RibbonImages(images, st);
        // Must be the last of the four steps. It removes the 2007 application button and tabs, and
        // if it ran earlier AddOffice2007RibbonImages would put the five-frame tabs back in place
        // of the three-frame ones.
        AddOffice2010Images(images, st2);
        // The list is complete from here on; the pointers kept in the document rely on that.
        const Document d(images);
        const std::string xml = Office2010Xml(d, st2);
        ok = WriteOfficeStyle(dir, "office2010", st, images, d, xml, rc, count) && ok;
    }
    // Puts the Scenic palette back, as WriteOffice2007 does.
    g_look = &kLook;
    std::ofstream(dir + "/visualmanager_office2010.rc", std::ios::binary) << rc.str();
    std::printf("%zu Office 2010 images\n", count);
    return ok;
}

// ---- the Carbon look ----
//
// Dark skins laid over the black Office 2007 style: carbon/CARBON_<name>.png
// and the "CARBON_IDX_ZUZ_STYLE" document (visualmanager_carbon.rc). The
// faces are slightly blue so that the theme's hue rotation shows on them;
// the "_S" images are the small caption buttons' own.

const Look kCarbonLook = {
    /* normal */ {{98, 108, 136}, {57, 63, 77}, {25, 29, 35}, {120, 130, 158}, 1.0},
    /* hot */ {{214, 216, 219}, {180, 183, 188}, {83, 85, 87}, {236, 237, 239}, 1.0},
    /* hotSoft */ {{200, 203, 207}, {173, 175, 178}, {83, 85, 87}, {226, 228, 231}, 0.9},
    /* pressed */ {{162, 164, 168}, {135, 137, 142}, {60, 62, 66}, {182, 184, 188}, 1.0},
    /* checked */ {{186, 188, 191}, {160, 162, 166}, {83, 85, 87}, {206, 208, 211}, 1.0},
    /* checkedHot */ {{200, 202, 205}, {170, 172, 176}, {83, 85, 87}, {222, 224, 227}, 1.0},
    /* disabled */ {{72, 77, 88}, {62, 67, 78}, {40, 44, 52}, {84, 90, 102}, 0.8},
    /* group */ {{98, 108, 136}, {57, 63, 77}, {25, 29, 35}, {120, 130, 158}, 1.0},
    /* page */ {93, 104, 132}, {57, 63, 77}, {25, 29, 35},
    /* tabBorder */ {25, 29, 35},
    /* separators */ {33, 34, 36}, {149, 159, 185},
    /* menuBorder */ {25, 29, 35},
    /* glyphs */ {255, 255, 255}, {189, 189, 189},
    /* main */ {98, 108, 136}, {57, 63, 77},
};

// A table of its own that takes nothing from Images. The faces for Buttons and F still come
// through g_look, so WriteCarbon must have selected kCarbonLook before these images are rendered.
std::vector<Image> CarbonImages()
{
    // The same values are written as numbers in the text of CarbonXml: face as BarFace, shadow as
    // BarShadow, light as BarLight. A change of shade has to be made in both places.
    const Rgb face{50, 55, 66}, dark{25, 29, 35}, light{98, 108, 136}, shadow{57, 63, 77}, white{255, 255, 255};
    std::vector<Image> v;
    // Has no parameter for sides, which stay at -1. That has no effect on the document, as its
    // margins are written out in CarbonXml.
    const auto add = [&](std::string name, int w, int h, int frames, std::vector<int> c,
                         std::function<void(cairo_t*, int, int, int)> draw, Layout layout = Vertical) {
        v.push_back(Image{std::move(name), w, h, frames, {c[0], c[1], c[2], c[3]}, {-1, -1, -1, -1}, layout,
                          std::move(draw)});
    };
    // Frame borders: a dark outer line, the bar face inside; inactive a shade lighter.
    const auto fill = [](Rgb c) {
        return [c](cairo_t* cr, int w, int h, int) {
            cairo_rectangle(cr, 0, 0, w, h);
            Set(cr, c);
            cairo_fill(cr);
        };
    };
    // The rectangle starts above the frame and ends half a pixel before its bottom, so its top
    // edge is clipped off and lines appear at the left, right and bottom only. The inactive inside
    // is {66, 71, 81}.
    const auto border = [=](cairo_t* cr, int w, int h, int i) {
        cairo_rectangle(cr, 0, 0, w, h);
        Set(cr, i == 0 ? face : Mix(face, white, 0.08));
        cairo_fill(cr);
        cairo_rectangle(cr, 0.5, -1, w - 1, h + 0.5);
        Set(cr, dark);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    };
    add("MAINBRD", 15, 8, 2, {7, 2, 7, 2}, border);
    add("MDICHILDBRD", 15, 8, 2, {2, 2, 2, 2}, border);
    // Shades sideways from a lighter outer edge to the bar face on the inner side, so the left and
    // right images mirror each other. The dark line covers the outermost column and is drawn last.
    const auto side = [=](bool left) {
        return [=](cairo_t* cr, int w, int h, int) {
            cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
            const Rgb outer = Mix(face, light, 0.35), inner = face;
            cairo_pattern_add_color_stop_rgb(p, 0, (left ? outer : inner).r / 255.0, (left ? outer : inner).g / 255.0,
                                             (left ? outer : inner).b / 255.0);
            cairo_pattern_add_color_stop_rgb(p, 1, (left ? inner : outer).r / 255.0, (left ? inner : outer).g / 255.0,
                                             (left ? inner : outer).b / 255.0);
            cairo_rectangle(cr, 0, 0, w, h);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            Line(cr, left ? 0.5 : w - 0.5, 0, left ? 0.5 : w - 0.5, h, dark);
        };
    };
    add("MAINBRD_L", 8, 530, 1, {2, 1, 2, 1}, side(true));
    add("MAINBRD_R", 8, 530, 1, {2, 1, 2, 1}, side(false));
    // The caption band: a blue-grey sheen over the bar face, round on top.
    const auto caption = [=](cairo_t* cr, int w, int h, int i) {
        // Four pixels higher than the frame, so the bottom line is clipped and the band runs into
        // the window below without an edge.
        RoundRect(cr, 0.5, 0.5, w - 1, h + 4, 5, TOP);
        Gradient(cr, 0, h, Mix(light, face, i == 0 ? 0.2 : 0.5), face, 1);
        cairo_fill_preserve(cr);
        Set(cr, dark);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // A light line under the top border. It stops 5 pixels from either side, the radius of the
        // corners, so it does not cross the curves.
        Line(cr, 5, 1.5, w - 5, 1.5, Mix(light, white, 0.3), i == 0 ? 0.8 : 0.4);
    };
    add("MAINBRD_CAPTION", 35, 25, 2, {5, 20, 5, 1}, caption);
    // The line under the caption (0) and over the bottom border and status strip (1).
    add("MAINBRD_TB", 11, 2, 2, {5, 0, 5, 0}, [=](cairo_t* cr, int w, int, int i) {
        // Both rows of the two-pixel image are filled by a line each, and the frames differ in the
        // order of light and dark.
        Line(cr, 0, 0.5, w, 0.5, i == 0 ? shadow : dark);
        Line(cr, 0, 1.5, w, 1.5, i == 0 ? dark : Mix(light, face, 0.4));
    });
    // One frame, so only the active colours of the border drawing are used.
    add("MINIBRD", 7, 4, 1, {3, 1, 3, 2}, border);
    add("MINIBRD_CAPTION", 11, 23, 2, {5, 9, 5, 1}, caption);
    add("MINIBRD_TB", 5, 2, 2, {2, 0, 2, 0}, [=](cairo_t* cr, int w, int, int i) {
        Line(cr, 0, 0.5, w, 0.5, i == 0 ? shadow : dark);
        Line(cr, 0, 1.5, w, 1.5, i == 0 ? dark : shadow);
    });
    // Mini frame buttons: normal, hot, pressed, then the same in red for close.
    add("MINI_SYS_BTN", 11, 11, 6, {2, 2, 2, 2}, [=](cairo_t* cr, int w, int h, int i) {
        // The first entry is never drawn: frame 3, which would use it, returns early. It keeps the
        // numbering simple, with frame 4 taking red[1] and frame 5 red[2].
        const Face red[3] = {{{120, 40, 36}, {96, 30, 28}, {60, 20, 20}, {140, 60, 56}, 0.0},
                             {{232, 110, 92}, {200, 56, 40}, {120, 30, 24}, {246, 160, 148}, 1.0},
                             {{190, 60, 44}, {150, 34, 24}, {100, 24, 20}, {210, 100, 90}, 1.0}};
        const Face& f = i < 3 ? F("nhp"[i]) : red[i - 3];
        // True for frames 0 and 3, the normal state of the plain and of the close button.
        if (i % 3 == 0)
            return;  // the normal state shows the caption through
        Button(cr, w, h, f, ALL, 2);
    });
    // Caption button backs: the normal back is empty, the hot and pressed
    // ones light; the close button's in red.
    const auto empty = [](cairo_t*, int, int, int) {};
    // The same reds as in the small frame's buttons above, but separate values.
    const Face closeHot = {{232, 110, 92}, {200, 56, 40}, {120, 30, 24}, {246, 160, 148}, 1.0};
    const Face closePressed = {{190, 60, 44}, {150, 34, 24}, {100, 24, 20}, {210, 100, 90}, 1.0};
    // Three rows at the bottom stay empty: of 20 rows the button takes 17. Only its lower corners
    // are round, so it looks as if it hung from the top of the window.
    const auto hotBack = [](cairo_t* cr, int w, int h, int i) { Button(cr, w, h - 3, F(i == 0 ? 'h' : 'p'), BR | BL, 3); };
    // Unlike its hot version, the top edge lies above the frame and is clipped, so the back has no
    // line at the top. Both versions end at 16.5 and so keep the same lower edge when one replaces
    // the other.
    const auto closeBack = [=](cairo_t* cr, int w, int h, int) {
        RoundRect(cr, 0.5, -0.5, w - 1, h - 3, 3, BR | BL);
        Gradient(cr, 0, h, {150, 44, 36}, {110, 30, 26}, 1);
        cairo_fill_preserve(cr);
        Set(cr, {70, 20, 18});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    };
    const auto closeHotBack = [=](cairo_t* cr, int w, int h, int i) {
        Button(cr, w, h - 3, i == 0 ? closeHot : closePressed, BR | BL, 3);
    };
    // Drawn as a fully transparent picture; the file is needed all the same because the document
    // names it.
    add("SYS_BTN_BACK", 29, 20, 1, {5, 3, 5, 11}, empty);
    add("SYS_BTN_BACK_H", 29, 20, 2, {5, 3, 5, 11}, hotBack);
    // The close button is 45 wide and its small form 29, as wide as the other buttons. Both use
    // the same drawing, which adapts to the width it is given.
    add("SYS_BTN_BACK_C", 45, 20, 1, {5, 3, 5, 11}, closeBack);
    add("SYS_BTN_BACK_C_H", 45, 20, 2, {5, 3, 5, 11}, closeHotBack);
    add("SYS_BTN_BACK_C_S", 29, 20, 1, {5, 3, 5, 11}, closeBack);
    add("SYS_BTN_BACK_C_H_S", 29, 20, 2, {5, 3, 5, 11}, closeHotBack);
    // Caption glyphs, white, drawn in the middle of their box.
    const auto glyph = [=](int kind) {
        return [=](cairo_t* cr, int w, int h, int) {
            // The size follows the shorter side: in a box of 24 x 20 the glyph is 9 pixels wide
            // around 12, 9, in 16 x 14 it is 6.3. The centre is raised by one pixel.
            const double s = std::min(w, h) * 0.45, cx = w / 2.0, cy = h / 2.0 - 1;
            Glyph(cr, white, [&] {
                switch (kind) {
                case 0:  // close
                    cairo_move_to(cr, cx - s / 2, cy - s / 2), cairo_line_to(cr, cx + s / 2, cy + s / 2);
                    cairo_move_to(cr, cx + s / 2, cy - s / 2), cairo_line_to(cr, cx - s / 2, cy + s / 2);
                    break;
                case 1:  // restore
                    // The front window is 2 pixels smaller than the whole glyph and sits at the
                    // lower left. The line behind it ends on the front window's right edge, so the
                    // two shapes join.
                    cairo_rectangle(cr, cx - s / 2, cy - s / 2 + 2, s - 2, s - 2);
                    cairo_move_to(cr, cx - s / 2 + 2, cy - s / 2 + 2), cairo_line_to(cr, cx - s / 2 + 2, cy - s / 2);
                    cairo_line_to(cr, cx + s / 2, cy - s / 2), cairo_line_to(cr, cx + s / 2, cy + s / 2 - 2);
                    cairo_line_to(cr, cx + s / 2 - 2, cy + s / 2 - 2);
                    break;
                case 2:  // maximise
                    cairo_rectangle(cr, cx - s / 2, cy - s / 2, s, s);
                    break;
                case 3:  // minimise
                    cairo_move_to(cr, cx - s / 2, cy + s / 2), cairo_line_to(cr, cx + s / 2, cy + s / 2);
                    break;
                default:  // help
                    cairo_arc(cr, cx, cy - s / 4, s / 3, M_PI, 2.2 * M_PI);
                    cairo_line_to(cr, cx, cy + s / 4);
                    // A line of a tenth of a pixel: the round caps set by Glyph turn it into the
                    // dot of the question mark.
                    cairo_move_to(cr, cx, cy + s / 2), cairo_line_to(cr, cx, cy + s / 2 + 0.1);
                    break;
                }
            }, w > 20 ? 1.6 : 1.2);
        };
    };
    const char* glyphs[] = {"CLOSE", "RESTORE", "MAXIMIZE", "MINIMIZE", "HELP"};
    // As in the Office table, the position in the list of names selects the case in glyph, so both
    // have to keep the same order. There is one frame for each, without separate states.
    for (int k = 0; k < 5; ++k) {
        add(std::string("SYS_BTN_") + glyphs[k], 24, 20, 1, {0, 0, 0, 0}, glyph(k));
        add(std::string("SYS_BTN_") + glyphs[k] + "_S", 16, 14, 1, {0, 0, 0, 0}, glyph(k));
    }
    // Bars.
    add("TB_BTN", 22, 22, 5, {1, 1, 1, 1}, Buttons("hpcCs", ALL, 1.5));
    // Larger than the toolbar button, with the same five states in the same order: hot, pressed,
    // checked, checked and hot, soft hot.
    add("MB_BTN", 64, 31, 5, {3, 3, 3, 3}, Buttons("hpcCs"));
    // Light faces: the push buttons keep the ribbon's dark text.
    add("RB_BTN_PUSH", 69, 21, 7, {3, 3, 3, 3}, Buttons("shpdcCs"));
    // A small tile for all the positions in a group. The idle state uses the group face, which in
    // this palette equals the normal one.
    add("RB_BTN_GRP", 7, 7, 5, {3, 3, 3, 3}, Buttons("ghpcC", ALL, 2));
    add("MENU_ITEM_BACK", 20, 20, 2, {3, 3, 3, 3}, Buttons("hd"));
    // The marks use fixed dark colours and not the white glyph colour of the palette, as they
    // stand on the light faces of MENU_ITEM_BACK.
    const auto marker = [=](bool radio) {
        return [=](cairo_t* cr, int w, int h, int i) {
            const Rgb c = i == 0 ? Rgb{20, 20, 20} : Rgb{120, 122, 126};
            if (radio) {
                cairo_arc(cr, w / 2.0, h / 2.0, 2.5, 0, 2 * M_PI);
                Set(cr, c);
                cairo_fill(cr);
                return;
            }
            Glyph(cr, c, [&] {
                // Placed by the frame's size: in 10 x 14 the stroke goes from 1.5, 7 to 4, 10 and
                // up to 8.5, 3.
                cairo_move_to(cr, 1.5, h / 2.0), cairo_line_to(cr, w / 2.5, h / 2.0 + 3);
                cairo_line_to(cr, w - 1.5, h / 2.0 - 4);
            }, 1.6);
        };
    };
    add("MENU_ITEM_MARKER_C", 10, 14, 2, {0, 0, 0, 0}, marker(false));
    add("MENU_ITEM_MARKER_R", 10, 14, 2, {0, 0, 0, 0}, marker(true));
    // The fill is the value the document gives as the menu's Light colour.
    add("POPMENU_BRD", 7, 7, 1, {3, 3, 3, 3}, [=](cairo_t* cr, int w, int h, int) {
        Frame(cr, w, h, dark, {122, 124, 126}, 1);
    });
    add("GRIPPER", 4, 4, 1, {0, 0, 0, 0}, [=](cairo_t* cr, int, int, int) {
        cairo_rectangle(cr, 1, 1, 2, 2);
        Set(cr, light);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 0, 2, 2);
        Set(cr, dark);
        cairo_fill(cr);
    }, Horizontal);
    add("TEAR", 35, 3, 1, {0, 0, 0, 0}, [=](cairo_t* cr, int w, int, int) {
        // Dashes of two pixels with one pixel between them. Anything beyond the right edge is cut
        // off by the frame's clip.
        for (int x = 1; x < w; x += 3) {
            cairo_rectangle(cr, x, 1, 2, 1);
            Set(cr, light);
            cairo_fill(cr);
        }
    }, Horizontal);
    // The two strips differ in their gradient. The extended one starts closer to the bar face and
    // ends in the shadow colour instead of the face.
    const auto status = [=](bool ext) {
        return [=](cairo_t* cr, int w, int h, int) {
            cairo_rectangle(cr, 0, 0, w, h);
            Gradient(cr, 0, h, ext ? Mix(light, face, 0.7) : Mix(light, face, 0.55), ext ? shadow : face, 1);
            cairo_fill(cr);
            Line(cr, 0, 0.5, w, 0.5, dark);
        };
    };
    add("SB_BACK", 17, 23, 1, {7, 8, 5, 7}, status(false));
    add("SB_BACK_EXT", 17, 23, 1, {3, 8, 5, 7}, status(true));
    add("SB_PANEBRD", 2, 20, 1, {0, 0, 0, 0}, [=](cairo_t* cr, int, int h, int) {
        Line(cr, 0.5, 2, 0.5, h - 2, dark);
        Line(cr, 1.5, 2, 1.5, h - 2, light, 0.8);
    }, Horizontal);
    // The same triangle of six squares as in the Office table. With a frame of 11 they start at 8,
    // 4 and 0, so the pattern uses the full size and has no room for a larger step.
    add("SB_SIZEBOX", 11, 11, 1, {0, 0, 0, 0}, [=](cairo_t* cr, int w, int h, int) {
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j <= k; ++j) {
                cairo_rectangle(cr, w - 3 - 4 * j, h - 3 - 4 * (k - j), 2, 2);
                Set(cr, light);
                cairo_fill(cr);
            }
    }, Horizontal);
    (void)fill;
    return v;
}

// The document with the values the theme ships; every image it names is
// drawn above under the same SIZE.
std::string CarbonXml(const Document& d)
{
    // The text below is fixed, so no Skin or List call marks the images; this list does it by
    // name. An image added to CarbonImages has to be entered here, or WriteCarbon reports it and
    // the run fails. A name without an image throws.
    for (const char* name :
         {"MAINBRD_CAPTION", "SYS_BTN_BACK", "SYS_BTN_BACK_H", "SYS_BTN_BACK_C", "SYS_BTN_BACK_C_H", "SYS_BTN_BACK_C_S",
          "SYS_BTN_BACK_C_H_S", "SYS_BTN_CLOSE", "SYS_BTN_RESTORE", "SYS_BTN_MAXIMIZE", "SYS_BTN_MINIMIZE",
          "SYS_BTN_HELP", "SYS_BTN_CLOSE_S", "SYS_BTN_RESTORE_S", "SYS_BTN_MAXIMIZE_S", "SYS_BTN_MINIMIZE_S",
          "SYS_BTN_HELP_S", "MAINBRD", "MAINBRD_L", "MAINBRD_R", "MAINBRD_TB", "MDICHILDBRD", "MINIBRD_CAPTION",
          "MINI_SYS_BTN", "MINIBRD", "MINIBRD_TB", "MENU_ITEM_BACK", "MENU_ITEM_MARKER_C", "MENU_ITEM_MARKER_R",
          "GRIPPER", "TEAR", "TB_BTN", "MB_BTN", "POPMENU_BRD", "SB_BACK", "SB_BACK_EXT", "SB_PANEBRD", "SB_SIZEBOX",
          "RB_BTN_PUSH", "RB_BTN_GRP"})
        d.Name(name);
    // Sizes and margins are typed in and do not come from the table: changing one in CarbonImages
    // means changing it here as well. Each SIZE is that of a single frame, so MAINBRD_TB is
    // entered as 11, 2 although its file has two frames and is 4 high.
    return R"(<STYLE>
	<VERSION><NUMBER>2007</NUMBER><TYPE>20</TYPE><ID_PREFIX>CARBON_</ID_PREFIX></VERSION>
	<DESCRIPTION><NAME>Carbon</NAME></DESCRIPTION>
	<GLOBALS>
		<AutoPremultiply>TRUE</AutoPremultiply>
		<BarText>255, 255, 255</BarText>
		<BarFace>50, 55, 66</BarFace>
		<ActiveCaption>50, 55, 66</ActiveCaption>
		<CaptionText>255, 255, 255</CaptionText>
		<InactiveCaption>50, 55, 66</InactiveCaption>
		<InactiveCaptionText>189, 189, 189</InactiveCaptionText>
		<BarShadow>57, 63, 77</BarShadow>
		<BarDkShadow>18, 18, 18</BarDkShadow>
		<BarLight>98, 108, 136</BarLight>
		<BarHilite>149, 159, 185</BarHilite>
		<FloatToolBarBorder>25, 29, 35</FloatToolBarBorder>
		<HighlightGradientDark>192, 195, 198</HighlightGradientDark>
		<HighlightGradientLight>192, 195, 198</HighlightGradientLight>
		<HighlightDnGradientDark>155, 156, 159</HighlightDnGradientDark>
		<HighlightDnGradientLight>155, 156, 159</HighlightDnGradientLight>
		<HighlightCheckedGradientDark>173, 175, 178</HighlightCheckedGradientDark>
		<HighlightCheckedGradientLight>173, 175, 178</HighlightCheckedGradientLight>
		<PressedButtonBorder>83, 85, 87</PressedButtonBorder>
		<Highlight>180, 201, 233</Highlight>
		<HighlightText>0, 0, 0</HighlightText>
		<LinkText>171, 213, 253</LinkText>
		<LinkHotText>212, 233, 254</LinkHotText>
		<ActionText>171, 213, 253</ActionText>
		<MenuShadowColor>50, 50, 50</MenuShadowColor>
		<TOOLTIP>
			<DRAW_SEPARATOR>FALSE</DRAW_SEPARATOR>
			<ROUNDED_CORNERS>TRUE</ROUNDED_CORNERS>
			<COLOR_FILL>144, 146, 148</COLOR_FILL>
			<COLOR_FILLGRADIENT>90, 91, 94</COLOR_FILLGRADIENT>
			<COLOR_TEXT>255, 255, 255</COLOR_TEXT>
			<COLOR_BORDER>25, 29, 35</COLOR_BORDER>
		</TOOLTIP>
	</GLOBALS>
	<MAINWND>
		<CAPTION>
			<FONT><FACENAME>Segoe UI</FACENAME></FONT>
			<ActiveText>255, 255, 255</ActiveText>
			<InactiveText>189, 189, 189</InactiveText>
			<ActiveTitleText>255, 255, 255</ActiveTitleText>
			<InactiveTitleText>189, 189, 189</InactiveTitleText>
			<TextCenter>FALSE</TextCenter>
			<BORDER><SIZE>35, 25</SIZE><CORNERS>5, 20, 5, 1</CORNERS></BORDER>
			<BUTTONS>
				<NORMAL><IconSize>24, 20</IconSize><SIZE>29, 20</SIZE><CORNERS>5, 3, 5, 11</CORNERS></NORMAL>
				<NORMAL_SMALL><IconSize>16, 14</IconSize><SIZE>29, 20</SIZE><CORNERS>5, 3, 5, 11</CORNERS></NORMAL_SMALL>
				<CLOSE><IconSize>24, 20</IconSize><SIZE>45, 20</SIZE><CORNERS>5, 3, 5, 11</CORNERS></CLOSE>
				<CLOSE_SMALL><IconSize>16, 14</IconSize><SIZE>29, 20</SIZE><CORNERS>5, 3, 5, 11</CORNERS></CLOSE_SMALL>
			</BUTTONS>
		</CAPTION>
		<ROUND_BORDER>TRUE</ROUND_BORDER>
		<BORDER><SIZE>15, 8</SIZE><CORNERS>7, 2, 7, 2</CORNERS></BORDER>
		<BORDER_L><SIZE>8, 530</SIZE><CORNERS>2, 1, 2, 1</CORNERS></BORDER_L>
		<BORDER_R><SIZE>8, 530</SIZE><CORNERS>2, 1, 2, 1</CORNERS></BORDER_R>
		<BORDER_TB><SIZE>11, 2</SIZE><CORNERS>5, 0, 5, 0</CORNERS></BORDER_TB>
		<BORDER_MDICHILD><SIZE>15, 8</SIZE><CORNERS>2, 2, 2, 2</CORNERS></BORDER_MDICHILD>
		<MainClientArea>90, 91, 94</MainClientArea>
	</MAINWND>
	<MINIWND>
		<CAPTION>
			<BORDER><SIZE>11, 23</SIZE><CORNERS>5, 9, 5, 1</CORNERS></BORDER>
			<BUTTONS><SIZE>11, 11</SIZE><CORNERS>2, 2, 2, 2</CORNERS></BUTTONS>
		</CAPTION>
		<BORDER><SIZE>7, 4</SIZE><CORNERS>3, 1, 3, 2</CORNERS></BORDER>
		<BORDER_TB><SIZE>5, 2</SIZE><CORNERS>2, 0, 2, 0</CORNERS></BORDER_TB>
	</MINIWND>
	<MENU>
		<Light>122, 124, 126</Light>
		<GutterLight>154, 156, 158</GutterLight>
		<GutterDark>122, 124, 126</GutterDark>
		<Rarely>122, 124, 126</Rarely>
		<Border>25, 29, 35</Border>
		<Separator1>83, 85, 87</Separator1>
		<Separator2>155, 156, 159</Separator2>
		<GroupBackground>235, 235, 235</GroupBackground>
		<GroupText>122, 124, 126</GroupText>
		<ItemBorder>83, 85, 87</ItemBorder>
		<BorderSize>1</BorderSize>
		<ItemBack><SIZE>20, 20</SIZE><CORNERS>3, 3, 3, 3</CORNERS></ItemBack>
		<ItemCheck><SIZE>10, 14</SIZE></ItemCheck>
		<ItemRadio><SIZE>10, 14</SIZE></ItemRadio>
		<TextNormal>255, 255, 255</TextNormal>
		<TextHighlighted>0, 0, 0</TextHighlighted>
		<TextDisabled>189, 189, 189</TextDisabled>
		<COLORS>
			<Black>102, 102, 102</Black>
			<Black2>90, 90, 90</Black2>
			<Gray>189, 189, 189</Gray>
			<LtGray>203, 203, 203</LtGray>
			<White>255, 255, 255</White>
			<DkGray>102, 102, 102</DkGray>
		</COLORS>
	</MENU>
	<BARS>
		<DEFAULT>
			<Bkgnd>50, 55, 66</Bkgnd>
			<GradientLight>50, 55, 66</GradientLight>
			<GradientDark>50, 55, 66</GradientDark>
		</DEFAULT>
		<TOOLBAR>
			<GradientLight>98, 108, 136</GradientLight>
			<GradientDark>57, 63, 77</GradientDark>
			<GradientVertLight>98, 108, 136</GradientVertLight>
			<GradientVertDark>57, 63, 77</GradientVertDark>
			<CustomizeButtonGradientLight>98, 108, 136</CustomizeButtonGradientLight>
			<CustomizeButtonGradientDark>18, 18, 18</CustomizeButtonGradientDark>
			<GRIPPER><SIZE>4, 4</SIZE></GRIPPER>
			<TEAR><SIZE>35, 3</SIZE></TEAR>
			<BUTTON><SIZE>22, 22</SIZE><CORNERS>1, 1, 1, 1</CORNERS></BUTTON>
			<TextNormal>255, 255, 255</TextNormal>
			<TextHighlighted>0, 0, 0</TextHighlighted>
			<TextDisabled>189, 189, 189</TextDisabled>
			<BottomLineColor>34, 34, 34</BottomLineColor>
			<SeparatorDark>33, 34, 36</SeparatorDark>
			<SeparatorLight>149, 159, 185</SeparatorLight>
		</TOOLBAR>
		<MENUBAR>
			<GradientLight>50, 55, 66</GradientLight>
			<GradientDark>50, 55, 66</GradientDark>
			<GradientVertLight>50, 55, 66</GradientVertLight>
			<GradientVertDark>50, 55, 66</GradientVertDark>
			<TextNormal>255, 255, 255</TextNormal>
			<TextHighlighted>255, 255, 255</TextHighlighted>
			<TextDisabled>189, 189, 189</TextDisabled>
			<BUTTON><SIZE>64, 31</SIZE><CORNERS>3, 3, 3, 3</CORNERS></BUTTON>
		</MENUBAR>
		<POPUPBAR>
			<BORDER><SIZE>7, 7</SIZE><CORNERS>3, 3, 3, 3</CORNERS></BORDER>
		</POPUPBAR>
		<STATUSBAR>
			<BACK><SIZE>17, 23</SIZE><CORNERS>7, 8, 5, 7</CORNERS></BACK>
			<BACK_EXT><SIZE>17, 23</SIZE><CORNERS>3, 8, 5, 7</CORNERS></BACK_EXT>
			<PANEBORDER><SIZE>2, 20</SIZE></PANEBORDER>
			<SIZEBOX><SIZE>11, 11</SIZE></SIZEBOX>
			<TextNormal>255, 255, 255</TextNormal>
			<TextDisabled>189, 189, 189</TextDisabled>
			<TextExtendedDisabled>189, 189, 189</TextExtendedDisabled>
		</STATUSBAR>
		<CAPTIONBAR>
			<GradientLight>98, 108, 136</GradientLight>
			<GradientDark>57, 63, 77</GradientDark>
			<TextNormal>255, 255, 255</TextNormal>
		</CAPTIONBAR>
	</BARS>
	<EDIT>
		<BorderNormal>83, 85, 87</BorderNormal>
		<BorderHighlighted>83, 85, 87</BorderHighlighted>
	</EDIT>
	<COMBO>
		<BorderNormal>83, 85, 87</BorderNormal>
		<BorderHighlighted>83, 85, 87</BorderHighlighted>
	</COMBO>
	<TABS>
		<TextColorActive>0, 0, 0</TextColorActive>
		<TextColorInactive>255, 255, 255</TextColorInactive>
		<3D>
			<Face>93, 104, 132</Face>
			<Black>93, 104, 132</Black>
			<Dark>25, 29, 35</Dark>
			<DarkShadow>25, 29, 35</DarkShadow>
			<Light>93, 104, 132</Light>
			<Highlight>93, 104, 132</Highlight>
		</3D>
	</TABS>
	<RIBBON>
		<PANEL>
			<BUTTONS>
				<BUTTON_PUSH><SIZE>69, 21</SIZE><CORNERS>3, 3, 3, 3</CORNERS></BUTTON_PUSH>
				<BUTTON_GROUP><SIZE>7, 7</SIZE><CORNERS>3, 3, 3, 3</CORNERS><SIDES>2, 2, 2, 2</SIDES></BUTTON_GROUP>
			</BUTTONS>
		</PANEL>
	</RIBBON>
	<OUTLOOK>
		<CAPTION><TextNormal>255, 255, 255</TextNormal></CAPTION>
		<PAGEBUTTON>
			<TextNormal>255, 255, 255</TextNormal>
			<TextHighlighted>0, 0, 0</TextHighlighted>
			<TextPressed>0, 0, 0</TextPressed>
		</PAGEBUTTON>
	</OUTLOOK>
	<POPUP>
		<GradientFillLight>144, 146, 148</GradientFillLight>
		<GradientFillDark>90, 91, 94</GradientFillDark>
	</POPUP>
</STYLE>
)";
}

bool WriteCarbon(const std::string& dir)
{
    // CarbonImages fixes its own shades, but the button faces are looked up in this palette during
    // Render, so it has to stay selected until the loop has ended.
    g_look = &kCarbonLook;
    const std::vector<Image> images = CarbonImages();
    const Document d(images);
    // Has to come before the loop, which tests the marks it sets.
    const std::string xml = CarbonXml(d);
    std::ostringstream rc;
    rc << "// The Carbon look's style document and images, written by scenic/make_scenic.cpp.\n";
    rc << "CARBON_IDX_ZUZ_STYLE STYLE_XML \"carbon/CARBON_IDX_ZUZ_STYLE.xml\"\n";
    std::ofstream(dir + "/carbon/CARBON_IDX_ZUZ_STYLE.xml", std::ios::binary) << xml;
    bool ok = true;
    for (const Image& im : images) {
        // Here an image without a mark is an error and not simply skipped as in the Office styles.
        // It is still written, but the result is false and the program ends with 1.
        if (!d.Used(im.name)) {
            std::fprintf(stderr, "carbon image %s is named nowhere\n", im.name.c_str());
            ok = false;
        }
        cairo_surface_t* s = Render(im);
        // The prefix starts with a letter, so the rc line can do without the quotes the Office
        // names need.
        const std::string id = "CARBON_" + im.name;
        ok = WriteRgba(s, dir + "/carbon/" + id + ".png") && ok;
        cairo_surface_destroy(s);
        rc << id << " PNG \"carbon/" << id << ".png\"\n";
    }
    // Restored after the last image is rendered, not before, because of the faces looked up while
    // drawing.
    g_look = &kLook;
    std::ofstream(dir + "/visualmanager_carbon.rc", std::ios::binary) << rc.str();
    std::printf("%zu Carbon images\n", images.size());
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources/toolkit folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    // g_look still points to kLook here, so this is the Scenic table.
    const std::vector<Image> images = Images();
    std::ostringstream rc;
    rc << "// The Scenic look's style document and images, written by scenic/make_scenic.cpp.\n";
    rc << "SCENIC_IDX_ZUZ_STYLE STYLE_XML \"scenic/style.xml\"\n";
    bool ok = true;
    // Every image of the table is written, whether or not the document names it; that is how the
    // context images of the letters other than R reach the folder.
    for (const Image& im : images) {
        const bool horizontal = im.layout == Horizontal;
        const int W = horizontal ? im.w * im.frames : im.w, H = horizontal ? im.h : im.h * im.frames;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
        cairo_t* cr = cairo_create(s);
        for (int i = 0; i < im.frames; ++i) {
            cairo_save(cr);
            // The same steps as in Render: clip in sheet coordinates first, then move the origin,
            // so that a drawing cannot run into the neighbouring frame. A change to how frames are
            // laid out has to be made in both places.
            cairo_rectangle(cr, horizontal ? i * im.w : 0, horizontal ? 0 : i * im.h, im.w, im.h);
            cairo_clip(cr);
            cairo_translate(cr, horizontal ? i * im.w : 0, horizontal ? 0 : i * im.h);
            im.draw(cr, im.w, im.h, i);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        const std::string file = "SCENIC_" + im.name + ".png";
        // The write comes first in the expression, so one failure does not stop the rest but still
        // decides the exit code.
        ok = WriteRgba(s, dir + "/scenic/" + file) && ok;
        cairo_surface_destroy(s);
        rc << "SCENIC_" << im.name << " PNG \"scenic/" << file << "\"\n";
    }
    // StyleXml makes its own Document over the same list, so it needs the table unchanged.
    std::ofstream(dir + "/scenic/style.xml", std::ios::binary) << StyleXml(images);
    std::ofstream(dir + "/visualmanager_scenic.rc", std::ios::binary) << rc.str();
    std::printf("%zu images\n", images.size());
    // Each call stands before ok and so runs even after an earlier failure. Each one also sets the
    // palette back to Scenic when it is done, so their order does not matter.
    ok = WriteOffice2007(dir) && ok;
    ok = WriteOffice2010(dir) && ok;
    ok = WriteCarbon(dir) && ok;
    // The exit code is 0 if everything reported success, 1 if something failed, and 2, above, for
    // a wrong number of arguments.
    return ok ? 0 : 1;
}
