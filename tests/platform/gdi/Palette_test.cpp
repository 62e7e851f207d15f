// Logical palettes on the true-colour display: entries, nearest-entry
// lookups, palette colour references through a DC's selection, the halftone
// palette, animation and resizing.
#include "GdiPalette.h"
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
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

// A colour as a 32-bit DIB stores it (0x00RRGGBB).
std::uint32_t Pixel(COLORREF c)
{
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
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

// Every colour a DC draws with takes PALETTEINDEX from the DC's own palette:
// pixels, brushes, pens, the DC pen, text and background colours, the
// colours of monochrome blits and the source background of colour-to-mono.
TEST(Palette, PaletteIndexColoursDrawAsTheEntriesOfTheDCsPalette)
{
    constexpr COLORREF kRed = RGB(200, 10, 10), kGreen = RGB(10, 200, 10), kBlue = RGB(10, 10, 200), kGrey = RGB(90, 90, 90);
    CTestCanvas canvas(40, 24);
    HDC hdc = canvas.Dc();
    HPALETTE pal = MakePalette({kRed, kGreen, kBlue, kGrey});
    SelectPalette(hdc, pal, FALSE);
    RealizePalette(hdc);

    EXPECT_EQ(SetPixel(hdc, 0, 0, PALETTEINDEX(0)), kRed);
    HBRUSH green = CreateSolidBrush(PALETTEINDEX(1));
    RECT rc{1, 0, 3, 2};
    FillRect(hdc, &rc, green);
    HPEN bluePen = CreatePen(PS_SOLID, 1, PALETTEINDEX(2));
    HGDIOBJ oldPen = SelectObject(hdc, bluePen);
    MoveToEx(hdc, 0, 3, nullptr);
    LineTo(hdc, 4, 3);
    SelectObject(hdc, GetStockObject(DC_PEN));
    SetDCPenColor(hdc, PALETTEINDEX(3));
    MoveToEx(hdc, 0, 4, nullptr);
    LineTo(hdc, 4, 4);
    SelectObject(hdc, oldPen);
    SetBkColor(hdc, PALETTEINDEX(1));
    RECT opaque{8, 0, 12, 2};
    ExtTextOutW(hdc, 0, 0, ETO_OPAQUE, &opaque, nullptr, 0, nullptr);
    SetTextColor(hdc, PALETTEINDEX(2));
    SetBkMode(hdc, TRANSPARENT);
    TextOutW(hdc, 20, 0, L"WW", 2);

    // A monochrome bitmap: 0 bits take the text colour, 1 bits the background.
    const BYTE monoBits[2] = {0x40, 0}; // 0 1 0 0 ...
    HBITMAP mono = CreateBitmap(4, 1, 1, 1, monoBits);
    HDC monoDc = CreateCompatibleDC(hdc);
    HGDIOBJ oldMono = SelectObject(monoDc, mono);
    SetTextColor(hdc, PALETTEINDEX(0));
    SetBkColor(hdc, PALETTEINDEX(3));
    BitBlt(hdc, 0, 6, 2, 1, monoDc, 0, 0, SRCCOPY);

    struct Case {
        int x, y;
        COLORREF rgb;
    };
    const Case cases[] = {
        {0, 0, kRed},   // SetPixel
        {2, 1, kGreen}, // solid brush
        {1, 3, kBlue},  // pen
        {1, 4, kGrey},  // DC pen colour
        {9, 1, kGreen}, // opaque background
        {0, 6, kRed},   // mono 0 bit: text colour
        {1, 6, kGrey},  // mono 1 bit: background colour
    };
    for (const Case& c : cases)
        EXPECT_EQ(canvas.Rgb(c.x, c.y), Pixel(c.rgb)) << c.x << "," << c.y;
    EXPECT_GT(canvas.Count(Pixel(kBlue)) - 4, 10) << "text in the palette's blue";
    EXPECT_EQ(GetPixel(hdc, 2, 1), kGreen);

    // Colour to monochrome: 1 where the pixel is the source DC's background.
    SetBkColor(hdc, PALETTEINDEX(1));
    BitBlt(monoDc, 0, 0, 4, 1, hdc, 0, 1, SRCCOPY); // white, green, green, white
    EXPECT_EQ(GetPixel(monoDc, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(monoDc, 1, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(monoDc, 2, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(monoDc, 3, 0), RGB(0, 0, 0));
    SelectObject(monoDc, oldMono);
    DeleteDC(monoDc);
    DeleteObject(mono);

    // A transparent blit's key is a colour of the source DC.
    CTestCanvas keyed(2, 1, 0x00000000);
    TransparentBlt(keyed.Dc(), 0, 0, 2, 1, hdc, 0, 1, 2, 1, PALETTEINDEX(1)); // white, green
    EXPECT_EQ(keyed.Rgb(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(keyed.Rgb(1, 0), 0u) << "the palette's green is the key";

    // The same brush in a DC with the default palette paints its entry 1.
    CTestCanvas other(2, 2);
    RECT all{0, 0, 2, 2};
    FillRect(other.Dc(), &all, green);
    EXPECT_EQ(other.Rgb(0, 0), Pixel(RGB(128, 0, 0)));

    LOGBRUSH lb{};
    ASSERT_EQ(GetObjectW(green, sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbColor, PALETTEINDEX(1)) << "the brush keeps the reference";
    DeleteObject(green);
    DeleteObject(bluePen);
    SelectPalette(hdc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(pal);
}

TEST(Palette, TheDCAnswersItsPaletteAndForgetsItWhenItGoes)
{
    HPALETTE pal = MakePalette({RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3)});
    HDC hdc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetCurrentObject(hdc, OBJ_PAL), GetStockObject(DEFAULT_PALETTE));
    SelectPalette(hdc, pal, FALSE);
    EXPECT_EQ(GetCurrentObject(hdc, OBJ_PAL), static_cast<HGDIOBJ>(pal));

    WORD count = 0;
    EXPECT_EQ(GetObjectW(pal, sizeof count, &count), static_cast<int>(sizeof count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(GetObjectW(GetStockObject(DEFAULT_PALETTE), sizeof count, &count), static_cast<int>(sizeof count));
    EXPECT_EQ(count, kGdiStaticColors);
    EXPECT_EQ(GetObjectW(pal, 0, nullptr), static_cast<int>(sizeof count));

    // Deleted while selected, the palette goes with its DC.
    EXPECT_TRUE(DeleteObject(pal));
    EXPECT_TRUE(DeleteDC(hdc));
    EXPECT_EQ(GdiSelectedPalette(hdc), static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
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

TEST(Palette, SaveAndRestoreBringBackTheSelectedPalette)
{
    const HPALETTE stock = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    HPALETTE a = MakePalette({RGB(10, 0, 0)});
    HPALETTE b = MakePalette({RGB(0, 20, 0)});
    HDC hdc = CreateCompatibleDC(nullptr);

    const int first = SaveDC(hdc); // the default palette
    SelectPalette(hdc, a, FALSE);
    const int second = SaveDC(hdc);
    SelectPalette(hdc, b, FALSE);
    EXPECT_EQ(GdiResolvePaletteColor(hdc, PALETTEINDEX(0)), RGB(0, 20, 0));

    EXPECT_TRUE(RestoreDC(hdc, second));
    EXPECT_EQ(GdiSelectedPalette(hdc), a);
    EXPECT_EQ(GdiResolvePaletteColor(hdc, PALETTEINDEX(0)), RGB(10, 0, 0));
    EXPECT_TRUE(RestoreDC(hdc, first));
    EXPECT_EQ(GdiSelectedPalette(hdc), stock);

    // A saved state holds its palette: deleted meanwhile, it is not reused
    // by a restore, and it goes once the state is unwound.
    SelectPalette(hdc, a, FALSE);
    SaveDC(hdc);
    SelectPalette(hdc, stock, FALSE);
    EXPECT_TRUE(DeleteObject(a));
    EXPECT_TRUE(RestoreDC(hdc, -1));
    EXPECT_EQ(GdiSelectedPalette(hdc), stock);
    EXPECT_EQ(GetPaletteEntries(a, 0, 0, nullptr), 0u);

    // Saved states still pending when the DC goes release theirs.
    SelectPalette(hdc, b, FALSE);
    SaveDC(hdc);
    SaveDC(hdc);
    EXPECT_TRUE(DeleteObject(b));
    EXPECT_TRUE(DeleteDC(hdc));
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
