// Logical palettes on the true-colour display: entries, nearest-entry
// lookups, palette colour references through a DC's selection, the halftone
// palette, animation and resizing.
#include "GdiPalette.h"
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A palette of the given colours (flags in the high byte of each value).
HPALETTE MakePalette(const std::vector<DWORD>& colors)
{
    std::vector<BYTE> buf(sizeof(LOGPALETTE) + colors.size() * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(colors.size());
    for (size_t i = 0; i < colors.size(); ++i)
        lp->palPalEntry[i] = PALETTEENTRY{GetRValue(colors[i]), GetGValue(colors[i]), GetBValue(colors[i]),
                                          static_cast<BYTE>(colors[i] >> 24)};
    return CreatePalette(lp);
}

COLORREF Rgb(const PALETTEENTRY& e)
{
    return RGB(e.peRed, e.peGreen, e.peBlue);
}

TEST(Palette, KeepsItsEntriesAndFindsTheNearest)
{
    HPALETTE pal = MakePalette({RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 128, 0), RGB(250, 250, 250)});
    ASSERT_NE(pal, nullptr);
    EXPECT_EQ(GetObjectType(pal), static_cast<DWORD>(OBJ_PAL));
    EXPECT_EQ(GetPaletteEntries(pal, 0, 0, nullptr), 4u);

    PALETTEENTRY e[4] = {};
    EXPECT_EQ(GetPaletteEntries(pal, 2, 10, e), 2u) << "clipped to the end";
    EXPECT_EQ(Rgb(e[0]), RGB(0, 128, 0));
    EXPECT_EQ(GetPaletteEntries(pal, 4, 1, e), 0u);

    struct Case {
        COLORREF color;
        UINT index;
    };
    const Case cases[] = {{RGB(0, 0, 0), 0}, {RGB(200, 30, 30), 1}, {RGB(10, 100, 10), 2}, {RGB(255, 255, 255), 3},
                          {PALETTERGB(240, 10, 0), 1}};
    for (const Case& c : cases)
        EXPECT_EQ(GetNearestPaletteIndex(pal, c.color), c.index) << std::hex << c.color;

    const PALETTEENTRY blue{0, 0, 255, 0};
    EXPECT_EQ(SetPaletteEntries(pal, 3, 1, &blue), 1u);
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(0, 0, 200)), 3u);
    EXPECT_EQ(SetPaletteEntries(pal, 9, 1, &blue), 0u);

    EXPECT_TRUE(DeleteObject(pal));
    EXPECT_EQ(GetPaletteEntries(pal, 0, 0, nullptr), 0u) << "a deleted palette is gone";
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(0, 0, 0)), CLR_INVALID);
}

TEST(Palette, BadDescriptionsAreRefused)
{
    LOGPALETTE lp{};
    lp.palVersion = 0x300;
    lp.palNumEntries = 0;
    EXPECT_EQ(CreatePalette(&lp), nullptr);
    lp.palVersion = 0x200;
    lp.palNumEntries = 1;
    EXPECT_EQ(CreatePalette(&lp), nullptr);
    EXPECT_EQ(CreatePalette(nullptr), nullptr);
    EXPECT_FALSE(ResizePalette(nullptr, 4));
    EXPECT_FALSE(AnimatePalette(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 1, GdiStaticColors()));
}

TEST(Palette, ColourReferencesGoThroughTheSelectedPalette)
{
    CTestCanvas canvas(4, 4);
    HDC hdc = canvas.Dc();
    HPALETTE stock = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(GdiSelectedPalette(hdc), stock);
    // The default palette's static colours: index 13 is red, 19 white.
    EXPECT_EQ(GdiResolvePaletteColor(hdc, PALETTEINDEX(13)), RGB(255, 0, 0));
    EXPECT_EQ(GdiResolvePaletteColor(hdc, PALETTEINDEX(19)), RGB(255, 255, 255));

    HPALETTE pal = MakePalette({RGB(10, 20, 30), RGB(40, 50, 60), RGB(70, 80, 90)});
    EXPECT_EQ(SelectPalette(hdc, pal, FALSE), stock);
    EXPECT_EQ(RealizePalette(hdc), 0u) << "nothing to map on a true-colour display";
    EXPECT_EQ(GdiSelectedPalette(hdc), pal);
    struct Case {
        COLORREF ref;
        COLORREF rgb;
    };
    const Case cases[] = {
        {PALETTEINDEX(1), RGB(40, 50, 60)},
        {PALETTEINDEX(2), RGB(70, 80, 90)},
        {PALETTEINDEX(7), RGB(10, 20, 30)}, // past the end: entry 0
        {PALETTERGB(1, 2, 3), RGB(1, 2, 3)},
        {RGB(4, 5, 6), RGB(4, 5, 6)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GdiResolvePaletteColor(hdc, c.ref), c.rgb) << std::hex << c.ref;
        EXPECT_EQ(GetNearestColor(hdc, c.ref), c.rgb) << std::hex << c.ref;
    }

    EXPECT_EQ(SelectPalette(hdc, stock, FALSE), pal);
    EXPECT_EQ(GdiResolvePaletteColor(hdc, PALETTEINDEX(1)), RGB(128, 0, 0));
    EXPECT_EQ(SelectPalette(nullptr, pal, FALSE), nullptr);
    EXPECT_TRUE(DeleteObject(pal));
    EXPECT_EQ(SelectPalette(hdc, pal, FALSE), nullptr) << "a deleted palette is not selected";
}

TEST(Palette, APaletteDeletedWhileSelectedWaitsForItsDC)
{
    CTestCanvas canvas(2, 2);
    HPALETTE pal = MakePalette({RGB(1, 1, 1), RGB(2, 2, 2)});
    SelectPalette(canvas.Dc(), pal, FALSE);
    EXPECT_TRUE(DeleteObject(pal));
    // Still held by the DC: no lookups, and no reuse of the handle until it
    // is deselected.
    EXPECT_EQ(GetPaletteEntries(pal, 0, 0, nullptr), 0u);
    EXPECT_EQ(GdiResolvePaletteColor(canvas.Dc(), PALETTEINDEX(1)), RGB(0, 0, 0));
    SelectPalette(canvas.Dc(), static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    // The stock palette lists its static colours.
    PALETTEENTRY e[20] = {};
    EXPECT_EQ(GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 20, e), 20u);
    EXPECT_EQ(Rgb(e[9]), RGB(166, 202, 240));
    GdiPaletteForgetDC(canvas.Dc());
}

TEST(Palette, HalftonePaletteCoversTheColourCube)
{
    HPALETTE pal = CreateHalftonePalette(nullptr);
    ASSERT_NE(pal, nullptr);
    EXPECT_EQ(GetPaletteEntries(pal, 0, 0, nullptr), 256u);
    std::vector<PALETTEENTRY> e(256);
    GetPaletteEntries(pal, 0, 256, e.data());
    // Static colours at both ends, every cube level exactly.
    EXPECT_EQ(Rgb(e[0]), RGB(0, 0, 0));
    EXPECT_EQ(Rgb(e[255]), RGB(255, 255, 255));
    for (COLORREF c : {RGB(51, 102, 153), RGB(255, 0, 204), RGB(0, 255, 51)})
        EXPECT_EQ(Rgb(e[GetNearestPaletteIndex(pal, c)]), c);
    // Greys fall between the cube's levels.
    EXPECT_EQ(Rgb(e[GetNearestPaletteIndex(pal, RGB(80, 80, 80))]), RGB(80, 80, 80));
    DeleteObject(pal);
}

TEST(Palette, AnimationChangesReservedEntriesOnly)
{
    HPALETTE pal = MakePalette({RGB(1, 0, 0) | (PC_RESERVED << 24), RGB(2, 0, 0), RGB(3, 0, 0) | (PC_RESERVED << 24)});
    const PALETTEENTRY next[3] = {{9, 9, 9, PC_RESERVED}, {8, 8, 8, 0}, {7, 7, 7, PC_RESERVED}};
    EXPECT_TRUE(AnimatePalette(pal, 0, 3, next));
    PALETTEENTRY e[3] = {};
    GetPaletteEntries(pal, 0, 3, e);
    EXPECT_EQ(Rgb(e[0]), RGB(9, 9, 9));
    EXPECT_EQ(Rgb(e[1]), RGB(2, 0, 0));
    EXPECT_EQ(Rgb(e[2]), RGB(7, 7, 7));
    EXPECT_FALSE(AnimatePalette(pal, 3, 1, next)) << "past the end";
    DeleteObject(pal);
}

TEST(Palette, ResizingKeepsTheFirstEntries)
{
    HPALETTE pal = MakePalette({RGB(1, 2, 3), RGB(4, 5, 6)});
    EXPECT_TRUE(ResizePalette(pal, 4));
    PALETTEENTRY e[4] = {};
    EXPECT_EQ(GetPaletteEntries(pal, 0, 4, e), 4u);
    EXPECT_EQ(Rgb(e[1]), RGB(4, 5, 6));
    EXPECT_EQ(Rgb(e[3]), RGB(0, 0, 0));
    EXPECT_TRUE(ResizePalette(pal, 1));
    EXPECT_EQ(GetPaletteEntries(pal, 0, 0, nullptr), 1u);
    EXPECT_FALSE(ResizePalette(pal, 0));
    DeleteObject(pal);
}

} // namespace
