// The classic 3D pieces the drawing layer hands to controls: check boxes
// and radio buttons in every state, and embossed disabled text.
#include "GdiTestSupport.h"
#include "WinMetrics.h"
#include "WinUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

COLORREF Sys(int index)
{
    return GetSysColor(index);
}

// The canvas starts in the face colour, as a dialog's background.
void FillFace(CTestCanvas& c)
{
    RECT all{0, 0, c.Width(), c.Height()};
    FillRect(c.Dc(), &all, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_3DFACE + 1)));
}

const char kCheckMark[] = "......#\n"
                          ".....##\n"
                          "#...###\n"
                          "##.###.\n"
                          "#####..\n"
                          ".###...\n"
                          "..#....\n";

const char kEmptyWell[] = "#########\n#########\n#########\n#########\n#########\n#########\n#########\n#########\n#########\n";

} // namespace

TEST(ClassicLook, CheckBoxIsASunkenBoxWithTheMarkInEachState)
{
    const struct {
        UINT state;
        int well;  // COLOR_ index inside the box
        int mark;  // COLOR_ index of the mark, -1 for none
    } cases[] = {
        {DFCS_BUTTONCHECK, COLOR_WINDOW, -1},
        {DFCS_BUTTONCHECK | DFCS_CHECKED, COLOR_WINDOW, COLOR_WINDOWTEXT},
        {DFCS_BUTTONCHECK | DFCS_PUSHED, COLOR_3DFACE, -1},
        {DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_PUSHED, COLOR_3DFACE, COLOR_WINDOWTEXT},
        {DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE, COLOR_3DFACE, COLOR_GRAYTEXT},
        {DFCS_BUTTON3STATE | DFCS_CHECKED, COLOR_3DFACE, COLOR_3DSHADOW}, // indeterminate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        CTestCanvas canvas(15, 15);
        FillFace(canvas);
        RECT box{1, 1, 14, 14}; // 13 x 13
        ASSERT_TRUE(DrawFrameControl(canvas.Dc(), &box, DFC_BUTTON, c.state));
        // Outer ring shadow / highlight, inner ring dark shadow / light.
        EXPECT_EQ(canvas.Rgb(1, 7), Sys(COLOR_3DSHADOW));
        EXPECT_EQ(canvas.Rgb(7, 1), Sys(COLOR_3DSHADOW));
        EXPECT_EQ(canvas.Rgb(13, 7), Sys(COLOR_3DHILIGHT));
        EXPECT_EQ(canvas.Rgb(7, 13), Sys(COLOR_3DHILIGHT));
        EXPECT_EQ(canvas.Rgb(2, 7), Sys(COLOR_3DDKSHADOW));
        EXPECT_EQ(canvas.Rgb(12, 7), Sys(COLOR_3DLIGHT));
        EXPECT_EQ(canvas.Rgb(0, 0), Sys(COLOR_3DFACE)) << "nothing outside the box";
        EXPECT_EQ(canvas.Rgb(4, 4), Sys(c.well));
        if (c.mark < 0)
            EXPECT_EQ(canvas.Picture(Sys(c.well), 3, 3, 9, 9), kEmptyWell);
        else
            EXPECT_EQ(canvas.Picture(Sys(c.mark), 4, 4, 7, 7), kCheckMark);
    }
}

TEST(ClassicLook, RadioButtonIsARoundWellWithADot)
{
    const struct {
        UINT state;
        int well;
        int dot; // -1: none
    } cases[] = {
        {DFCS_BUTTONRADIO, COLOR_WINDOW, -1},
        {DFCS_BUTTONRADIO | DFCS_CHECKED, COLOR_WINDOW, COLOR_WINDOWTEXT},
        {DFCS_BUTTONRADIO | DFCS_PUSHED, COLOR_3DFACE, -1},
        {DFCS_BUTTONRADIO | DFCS_CHECKED | DFCS_INACTIVE, COLOR_3DFACE, COLOR_GRAYTEXT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        CTestCanvas canvas(12, 12);
        FillFace(canvas);
        RECT box{0, 0, 12, 12};
        ASSERT_TRUE(DrawFrameControl(canvas.Dc(), &box, DFC_BUTTON, c.state));
        // Round: the corners keep the background.
        for (POINT p : {POINT{0, 0}, POINT{11, 0}, POINT{0, 11}, POINT{11, 11}, POINT{1, 1}})
            EXPECT_EQ(canvas.Rgb(p.x, p.y), Sys(COLOR_3DFACE)) << p.x << "," << p.y;
        // The rings: dark above the anti-diagonal, light below it.
        EXPECT_EQ(canvas.Rgb(0, 5), Sys(COLOR_3DSHADOW));
        EXPECT_EQ(canvas.Rgb(5, 0), Sys(COLOR_3DSHADOW));
        EXPECT_EQ(canvas.Rgb(11, 6), Sys(COLOR_3DHILIGHT));
        EXPECT_EQ(canvas.Rgb(6, 11), Sys(COLOR_3DHILIGHT));
        EXPECT_EQ(canvas.Rgb(1, 5), Sys(COLOR_3DDKSHADOW));
        EXPECT_EQ(canvas.Rgb(10, 6), Sys(COLOR_3DLIGHT));
        EXPECT_EQ(canvas.Rgb(3, 3), Sys(c.well));
        if (c.dot < 0)
            EXPECT_EQ(canvas.Rgb(5, 5), Sys(c.well));
        else
            EXPECT_EQ(canvas.Picture(Sys(c.dot), 4, 4, 4, 4), ".##.\n####\n####\n.##.\n");
    }
    // The mask: black disc on white.
    CTestCanvas mask(12, 12);
    RECT box{0, 0, 12, 12};
    ASSERT_TRUE(DrawFrameControl(mask.Dc(), &box, DFC_BUTTON, DFCS_BUTTONRADIOMASK));
    EXPECT_EQ(mask.Rgb(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(mask.Rgb(0, 5), RGB(0, 0, 0));
    EXPECT_EQ(mask.Rgb(6, 6), RGB(0, 0, 0));
}

TEST(ClassicLook, DisabledTextIsEmbossedWhiteUnderGreyText)
{
    CTestCanvas canvas(60, 24);
    FillFace(canvas);
    LOGFONTW lf{};
    lf.lfHeight = -12;
    std::wcsncpy(lf.lfFaceName, L"MS Shell Dlg", 31);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(canvas.Dc(), font);
    ASSERT_TRUE(DrawStateW(canvas.Dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(L"Hill"), 0, 2, 2, 0, 0, DST_TEXT | DSS_DISABLED));
    SelectObject(canvas.Dc(), old);
    DeleteObject(font);
    // Only the three colours: face, highlight and grey text.
    const int grey = canvas.Count(Sys(COLOR_GRAYTEXT)), white = canvas.Count(Sys(COLOR_3DHILIGHT));
    EXPECT_GT(grey, 20);
    EXPECT_EQ(grey + white + canvas.Count(Sys(COLOR_3DFACE)), 60 * 24);
    // Every white pixel is a grey one moved down and right by one pixel.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 60; ++x)
            if (canvas.Rgb(x, y) == Sys(COLOR_3DHILIGHT)) {
                ASSERT_GT(x, 0);
                ASSERT_GT(y, 0);
                EXPECT_EQ(canvas.Rgb(x - 1, y - 1), Sys(COLOR_GRAYTEXT)) << x << "," << y;
            }
    // The vertical stem of the "H": grey, its right neighbour one row down white.
    bool found = false;
    for (int y = 1; y < 23 && !found; ++y)
        for (int x = 1; x < 59 && !found; ++x)
            if (canvas.Rgb(x, y) == Sys(COLOR_GRAYTEXT) && canvas.Rgb(x + 1, y + 1) == Sys(COLOR_3DHILIGHT))
                found = true;
    EXPECT_TRUE(found);
}

// Small Tahoma draws its hand-tuned bitmaps; their spacing must be theirs
// too, or a gap opens inside words after the wide letters ("Tahom a").
TEST(ClassicLook, TahomaKeepsWordsTogether)
{
    for (int weight : {FW_NORMAL, FW_BOLD}) {
        SCOPED_TRACE(weight);
        CTestCanvas canvas(80, 20);
        LOGFONTW lf{};
        lf.lfHeight = -11;
        lf.lfWeight = weight;
        std::wcsncpy(lf.lfFaceName, L"Tahoma", 31);
        HFONT font = CreateFontIndirectW(&lf);
        HGDIOBJ old = SelectObject(canvas.Dc(), font);
        SetBkMode(canvas.Dc(), TRANSPARENT);
        ASSERT_TRUE(TextOutW(canvas.Dc(), 2, 2, L"Tahoma", 6));
        SIZE one{}, three{};
        GetTextExtentPoint32W(canvas.Dc(), L"m", 1, &one);
        GetTextExtentPoint32W(canvas.Dc(), L"mmm", 3, &three);
        SelectObject(canvas.Dc(), old);
        DeleteObject(font);
        EXPECT_EQ(three.cx, 3 * one.cx);
        // Columns with ink, from the first to the last: never two blank ones in a row.
        std::vector<bool> inked(80, false);
        for (int x = 0; x < 80; ++x)
            for (int y = 0; y < 20; ++y)
                if (canvas.Rgb(x, y) != RGB(255, 255, 255))
                    inked[static_cast<size_t>(x)] = true;
        int first = 0, last = 79;
        while (first < 80 && !inked[static_cast<size_t>(first)])
            ++first;
        while (last > first && !inked[static_cast<size_t>(last)])
            --last;
        ASSERT_LT(first, last);
        int gap = 0, widest = 0;
        for (int x = first; x <= last; ++x) {
            gap = inked[static_cast<size_t>(x)] ? 0 : gap + 1;
            widest = std::max(widest, gap);
        }
        EXPECT_LE(widest, 1) << "a gap inside the word";
    }
}
