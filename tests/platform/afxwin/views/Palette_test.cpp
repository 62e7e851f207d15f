// The palette wrapper: creation, entries and lookups through CPalette, and
// selecting one into a DC.
#include "AfxWinTestFixture.h"
#include "Palette.h"

#include <vector>

namespace {

class PaletteWrapperTest : public AfxWinTest {};

TEST_F(PaletteWrapperTest, OwnsItsHandleAndAnswersLookups)
{
    // LOGPALETTE already holds one entry, so three entries need room for only two more.
    std::vector<BYTE> buf(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 3;
    lp->palPalEntry[0] = {255, 0, 0, 0};
    // PC_RESERVED marks the one entry that AnimatePalette may change.
    lp->palPalEntry[1] = {0, 0, 255, PC_RESERVED};
    lp->palPalEntry[2] = {0, 255, 0, 0};

    // Kept outside the block so that the handle can still be queried after pal is destroyed.
    HPALETTE hPal = nullptr;
    {
        CPalette pal;
        ASSERT_TRUE(pal.CreatePalette(lp));
        hPal = pal;
        EXPECT_EQ(CPalette::FromHandle(hPal), &pal);
        EXPECT_EQ(pal.GetEntryCount(), 3);
        // Green is closest: its squared distance is 10*10 + 55*55 + 10*10 = 3225, against 100125
        // for red.
        EXPECT_EQ(pal.GetNearestPaletteIndex(RGB(10, 200, 10)), 2u);
        PALETTEENTRY e[3] = {};
        EXPECT_EQ(pal.GetPaletteEntries(0, 3, e), 3u);
        EXPECT_EQ(e[1].peBlue, 255);
        EXPECT_EQ(pal.GetPaletteEntries(0, 3, nullptr), 0u);
        PALETTEENTRY grey[3] = {{9, 9, 9, 0}, {8, 8, 8, PC_RESERVED}, {7, 7, 7, 0}};
        // All three entries are offered, but only the reserved one takes its new value, 8.
        pal.AnimatePalette(0, 3, grey);
        pal.GetPaletteEntries(0, 3, e);
        EXPECT_EQ(e[0].peRed, 255) << "not reserved";
        EXPECT_EQ(e[1].peRed, 8);

        // Selected into a DC, its entries are what PALETTEINDEX means there.
        CClientDC dc(nullptr);
        CPalette* pOld = dc.SelectPalette(&pal, FALSE);
        ASSERT_NE(pOld, nullptr);
        // A fresh DC starts with the stock palette, so that is what the first selection hands
        // back.
        EXPECT_EQ(static_cast<HPALETTE>(*pOld), static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)));
        EXPECT_EQ(dc.RealizePalette(), 0u);
        EXPECT_EQ(GdiResolvePaletteColor(dc.GetSafeHdc(), PALETTEINDEX(2)), RGB(0, 255, 0));
        // The old palette goes back before pal's destructor deletes the selected one.
        dc.SelectPalette(pOld, FALSE);
    }
    EXPECT_EQ(::GetPaletteEntries(hPal, 0, 0, nullptr), 0u) << "the wrapper deleted its palette";

    CPalette halftone;
    EXPECT_TRUE(halftone.CreateHalftonePalette(nullptr));
    EXPECT_EQ(halftone.GetEntryCount(), 256);
    CPalette empty;
    EXPECT_EQ(empty.GetEntryCount(), 0);
    CDC noDC;
    // With no DC attached, the call reports an error rather than 0 changed entries.
    EXPECT_EQ(noDC.RealizePalette(), GDI_ERROR);
}

} // namespace
