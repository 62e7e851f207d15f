// Drawing into DIB sections of every depth, checked against pixels worked
// out from the rule each operation follows: colour references, colour
// matching on 8-bit images, bit-field layouts, gradients, StretchDIBits'
// coordinates and runs, region paints in right-to-left DCs, geometric pens.
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Draws into DIB sections of many depths through GDI and compares the stored bits with values the
// helpers work out on their own. A FORMAT describes a pixel layout, CDib builds a section from it
// and gives access to raw pixels, and Encode says what a colour should look like once stored
// there. A typical test loops over formats, runs one operation and compares Raw with Encode or
// Nearest; tests about shapes use a CTestCanvas and compare pictures made of characters. Helper
// colours are 0x00RRGGBB and need Ref before they go to GDI as a COLORREF, unless red and blue are
// equal.
struct FORMAT {
    const char* name;
    int bpp;
    DWORD compression;
    DWORD masks[3];
};

// BI_RGB formats carry no masks; their layout follows from the depth alone.
const FORMAT kMono{"1-bit", 1, BI_RGB, {}};
const FORMAT kVga{"4-bit", 4, BI_RGB, {}};
const FORMAT kIndexed{"8-bit", 8, BI_RGB, {}};
// Sixteen bits with BI_RGB means 5-5-5. Encode fills in the masks 0x7C00, 0x03E0 and 0x001F, since
// none are stored here.
const FORMAT kRgb555{"16-bit 5-5-5", 16, BI_RGB, {}};
const FORMAT kRgb565{"16-bit 5-6-5", 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}};
const FORMAT kRgb24{"24-bit", 24, BI_RGB, {}};
const FORMAT kRgb32{"32-bit", 32, BI_RGB, {}};
// Colours lie in the same bits as in kRgb32, but the compression differs, and the gradient tests
// depend on that: the alpha byte is written for BI_RGB and left at zero for bit fields.
const FORMAT kFields32{"32-bit bit fields", 32, BI_BITFIELDS, {0x00FF0000, 0x0000FF00, 0x000000FF}};
const FORMAT kBgr32{"32-bit blue-green-red fields", 32, BI_BITFIELDS, {0x000000FF, 0x0000FF00, 0x00FF0000}};

// Colour tables (0x00RRGGBB) for the indexed depths.
const std::vector<std::uint32_t> kTable1{0x000000, 0xFFFFFF};
const std::vector<std::uint32_t> kTable4{0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                         0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
// Ten entries, so indices from 10 up lie past the table. Entry 1, (6, 6, 6), sits close to black
// on purpose: exact matching and matching by 5-bit cells then give different answers for very dark
// colours.
const std::vector<std::uint32_t> kTable8{0x000000, 0x060606, 0x800000, 0x008000, 0x000080, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x7F7F7F};

// Returns a reference to a lasting table, empty for depths above 8 bits. CDib and Encode both use
// it, so the section's colours and the expected indices agree by default.
const std::vector<std::uint32_t>& TableFor(int bpp)
{
    static const std::vector<std::uint32_t> none;
    return bpp == 1 ? kTable1 : bpp == 4 ? kTable4 : bpp == 8 ? kTable8 : none;
}

// The rule for colours: the nearest entry by squared distance (the first
// of equals) on indexed images, the masks' top bits otherwise.
std::uint32_t Nearest(const std::vector<std::uint32_t>& table, std::uint32_t rgb)
{
    // The result is an index, not a colour, and stays 0 for an empty table.
    std::uint32_t best = 0;
    long bestDist = -1;
    for (size_t i = 0; i < table.size(); ++i) {
        // Channels are made signed before subtracting; unsigned values would wrap when the entry
        // is darker than the colour.
        const long dr = static_cast<long>((table[i] >> 16) & 0xFF) - static_cast<long>((rgb >> 16) & 0xFF);
        const long dg = static_cast<long>((table[i] >> 8) & 0xFF) - static_cast<long>((rgb >> 8) & 0xFF);
        const long db = static_cast<long>(table[i] & 0xFF) - static_cast<long>(rgb & 0xFF);
        const long dist = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the first of equally near entries. A negative bestDist means
        // nothing has been compared yet.
        if (bestDist < 0 || dist < bestDist) {
            bestDist = dist;
            best = static_cast<std::uint32_t>(i);
        }
    }
    return best;
}

// Scales an 8-bit channel to the mask's width and moves it into place. The mask must be non-zero,
// or the first loop finds no bit to stop at, and its bits must be contiguous.
std::uint32_t PackChannel(DWORD mask, std::uint32_t c8)
{
    int shift = 0, bits = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    while ((mask >> (shift + bits)) & 1)
        ++bits;
    // With mask 0x07E0, shift is 5 and bits is 6: 0xC6 >> 2 = 0x31, and 0x31 << 5 = 0x0620. Low
    // bits are cut off, not rounded.
    return (bits >= 8 ? c8 << (bits - 8) : c8 >> (8 - bits)) << shift;
}

// Gives the raw value a pixel should hold: an index up to 8 bits, packed channels for 16 bits and
// bit fields, the colour itself otherwise. For 5-6-5, 0x84C610 becomes 0x8000 | 0x0620 | 0x0002 =
// 0x8622.
std::uint32_t Encode(const FORMAT& f, std::uint32_t rgb)
{
    if (f.bpp <= 8)
        return Nearest(TableFor(f.bpp), rgb);
    if (f.bpp == 16 || f.compression == BI_BITFIELDS) {
        const DWORD* m = f.compression == BI_BITFIELDS ? f.masks : nullptr;
        const DWORD r = m ? m[0] : 0x7C00, g = m ? m[1] : 0x03E0, b = m ? m[2] : 0x001F;
        return PackChannel(r, (rgb >> 16) & 0xFF) | PackChannel(g, (rgb >> 8) & 0xFF) | PackChannel(b, rgb & 0xFF);
    }
    return rgb;
}

// A top-down DIB section of one format in a memory DC.
class CDib {
public:
    // A refused header is not an error here: the bitmap stays null, Ok() turns false and the
    // memory DC is still created, which is how the bad-mask cases are tested. An empty table means
    // the format's default one.
    CDib(const FORMAT& f, int cx, int cy, std::vector<std::uint32_t> table = {}) : m_cx(cx), m_cy(cy), m_bpp(f.bpp)
    {
        if (table.empty())
            table = TableFor(f.bpp);
        // The space behind the header holds either three masks or a colour table; 256 entries fit
        // the largest table, that of 8 bits.
        struct {
            BITMAPINFOHEADER h;
            DWORD extra[256];
        } info{};
        info.h.biSize = sizeof(BITMAPINFOHEADER);
        info.h.biWidth = cx;
        // Top-down, so Raw and SetRaw find row y at y * Stride() without flipping.
        info.h.biHeight = -cy;
        info.h.biPlanes = 1;
        info.h.biBitCount = static_cast<WORD>(f.bpp);
        info.h.biCompression = f.compression;
        if (f.compression == BI_BITFIELDS)
            std::memcpy(info.extra, f.masks, sizeof(f.masks));
        // A 0x00RRGGBB value lies in memory as blue, green, red, zero, the layout of an RGBQUAD.
        // Bit-field formats come with an empty table, so this loop doesn't overwrite their masks.
        for (size_t i = 0; i < table.size(); ++i)
            info.extra[i] = table[i];
        // Zero would stand for a full table at the indexed depths, so a shorter table has to state
        // its length.
        info.h.biClrUsed = static_cast<DWORD>(table.size());
        void* bits = nullptr;
        m_hbm = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<BYTE*>(bits);
        m_hdc = CreateCompatibleDC(nullptr);
        // m_old stays null when there was nothing to select, and the destructor goes by that.
        m_old = m_hbm ? SelectObject(m_hdc, m_hbm) : nullptr;
    }
    // The order matters: the old bitmap goes back first and the DC is deleted, so no context holds
    // the section when it is deleted.
    ~CDib()
    {
        if (m_old)
            SelectObject(m_hdc, m_old);
        DeleteDC(m_hdc);
        if (m_hbm)
            DeleteObject(m_hbm);
    }
    // The object owns its handles; a copy would delete them a second time.
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    bool Ok() const { return m_hbm && m_bits; }
    HDC Dc() const { return m_hdc; }
    // Rows are padded to whole DWORDs: 7 pixels of 24 bits are 168 bits, and (168 + 31) / 32 * 4 =
    // 24 bytes for 21 bytes of pixels.
    int Stride() const { return ((m_cx * m_bpp + 31) / 32) * 4; }
    // The stored value of a pixel, as the format packs it.
    std::uint32_t Raw(int x, int y) const
    {
        // Coordinates are not checked; x and y must lie inside the section.
        const BYTE* r = m_bits + static_cast<size_t>(Stride()) * y;
        switch (m_bpp) {
        // The leftmost pixel is the highest bit: x = 9 reads bit 6 of byte 1.
        case 1: return (r[x / 8] >> (7 - x % 8)) & 1;
        // Even columns are in the high half of the byte, odd ones in the low half.
        case 4: return (r[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
        case 8: return r[x];
        // The low byte comes first in memory, here and at 24 bits.
        case 16: return r[x * 2] | (r[x * 2 + 1] << 8);
        case 24: return r[x * 3] | (r[x * 3 + 1] << 8) | (r[x * 3 + 2] << 16);
        default: {
            std::uint32_t v;
            std::memcpy(&v, r + x * 4, 4);
            return v;
        }
        }
    }
    // Counterpart of Raw: v is a stored value such as an index, not a colour, and bits above the
    // depth are dropped.
    void SetRaw(int x, int y, std::uint32_t v)
    {
        BYTE* r = m_bits + static_cast<size_t>(Stride()) * y;
        switch (m_bpp) {
        // Clears the pixel's own bit before setting it, so the other seven pixels in the byte keep
        // theirs. For x = 3 the cleared bit is 0x10.
        case 1: r[x / 8] = static_cast<BYTE>((r[x / 8] & ~(0x80 >> (x % 8))) | ((v & 1) << (7 - x % 8))); break;
        case 4: r[x / 2] = static_cast<BYTE>(x % 2 ? (r[x / 2] & 0xF0) | (v & 0xF) : (r[x / 2] & 0x0F) | ((v & 0xF) << 4)); break;
        case 8: r[x] = static_cast<BYTE>(v); break;
        case 16: r[x * 2] = v & 0xFF; r[x * 2 + 1] = (v >> 8) & 0xFF; break;
        case 24: r[x * 3] = v & 0xFF; r[x * 3 + 1] = (v >> 8) & 0xFF; r[x * 3 + 2] = (v >> 16) & 0xFF; break;
        default: std::memcpy(r + x * 4, &v, 4); break;
        }
    }
    // Writes memory directly, so a test can start from a known raw value without relying on GDI's
    // colour matching. Row padding is left alone.
    void FillRaw(std::uint32_t v)
    {
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x)
                SetRaw(x, y, v);
    }

private:
    int m_cx, m_cy, m_bpp;
    HBITMAP m_hbm = nullptr;
    HDC m_hdc = nullptr;
    HGDIOBJ m_old = nullptr;
    BYTE* m_bits = nullptr;
};

// 0x00RRGGBB as a COLORREF.
COLORREF Ref(std::uint32_t rgb)
{
    // Swaps red and blue: 0x84C610 becomes the COLORREF 0x0010C684.
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The colour goes to CreateSolidBrush unchanged, high byte included, so palette and DIB index
// references can be tested through it.
void Fill(HDC dc, const RECT& rc, COLORREF color)
{
    HBRUSH b = CreateSolidBrush(color);
    FillRect(dc, &rc, b);
    DeleteObject(b);
}

// One row as '#' where the canvas holds `ink`, '.' elsewhere.
std::string Row(CTestCanvas& c, int y, std::uint32_t ink)
{
    // Picture ends each row with a newline, which is why callers append one to the row they
    // expect.
    return c.Picture(ink, 0, y, c.Width(), 1);
}

} // namespace

// ---------------------------------------------------------------- colour references

TEST(DibDrawing, ColourReferencesByTheirHighWord)
{
    // Entry 1 of the default palette is dark red, entry 2 dark green.
    struct CASE {
        const char* name;
        COLORREF color;
        bool dibIndex; // else the colour below
        std::uint32_t rgb;
    };
    // The whole high word decides about DIBINDEX: 0x10FF makes 2 an index, while 0x10FE0003 is
    // read as red 0x03, green 0x00, blue 0xFE, so 0x0300FE is expected. If bit 24 is set, the low
    // part is an index into the default palette, whatever other flags come with it.
    const CASE cases[] = {
        {"DIBINDEX", DIBINDEX(2), true, 0},
        {"PALETTEINDEX", PALETTEINDEX(1), false, 0x800000},
        {"bit 24 with other flags is PALETTEINDEX", 0x11000002u, false, 0x008000},
        {"bit 24 and bit 25", 0x03000001u, false, 0x800000},
        {"0x10 without 0xFF is plain RGB", 0x10FE0003u, false, 0x0300FE},
        {"PALETTERGB", PALETTERGB(0, 0, 255), false, 0x0000FF},
    };
    const FORMAT* formats[] = {&kMono, &kVga, &kIndexed, &kRgb555, &kRgb565, &kRgb24, &kRgb32, &kBgr32};
    for (const FORMAT* f : formats)
        for (const CASE& k : cases) {
            // A new section for each case; pixel 0 is painted by a brush and pixel 1 by SetPixelV,
            // so both ways of resolving a colour meet the same expectation.
            CDib dib(*f, 2, 1);
            ASSERT_TRUE(dib.Ok()) << f->name;
            Fill(dib.Dc(), RECT{0, 0, 1, 1}, k.color);
            SetPixelV(dib.Dc(), 1, 0, k.color);
            // DIBINDEX names the entry itself on indexed images and is black elsewhere.
            const std::uint32_t expected = k.dibIndex ? (f->bpp <= 8 ? (2u & ((1u << f->bpp) - 1u)) : Encode(*f, 0)) : Encode(*f, k.rgb);
            // DIBINDEX(2) is cut to the depth: 2 & 1 = 0 at 1 bit, 2 at 4 and 8 bits.
            // PALETTEINDEX(1) is first turned into dark red and then matched, so it ends up as
            // entry 2 of kTable8 and not as entry 1.
            EXPECT_EQ(dib.Raw(0, 0), expected) << f->name << ", brush, " << k.name;
            EXPECT_EQ(dib.Raw(1, 0), expected) << f->name << ", SetPixel, " << k.name;
        }
}

// ---------------------------------------------------------------- bit-field layouts

TEST(DibDrawing, SixteenBitAndBitFieldSectionsPackAndReadByTheirMasks)
{
    const FORMAT* formats[] = {&kRgb555, &kRgb565, &kFields32, &kBgr32};
    // The last colour has a different value in each channel, so swapped masks or wrong channel
    // widths can't cancel out.
    const std::uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x84C610};
    for (const FORMAT* f : formats) {
        CDib dib(*f, 4, 1);
        ASSERT_TRUE(dib.Ok()) << f->name << " is a section CreateDIBSection makes";
        for (int i = 0; i < 4; ++i)
            Fill(dib.Dc(), RECT{i, 0, i + 1, 1}, Ref(colours[i]));
        // Copying to a 32-bit canvas makes GDI decode the packed pixels, so reading is tested
        // apart from packing.
        CTestCanvas out(4, 1, 0);
        BitBlt(out.Dc(), 0, 0, 4, 1, dib.Dc(), 0, 0, SRCCOPY);
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t packed = Encode(*f, colours[i]);
            // The top byte is outside the colour masks, so it is left out of the comparison.
            EXPECT_EQ(dib.Raw(i, 0) & 0x00FFFFFFu, packed) << f->name << " pixel " << i;
            // Read back by the masks: narrow channels repeat their bits.
            std::uint32_t rgb = 0;
            const DWORD m555[3] = {0x7C00, 0x03E0, 0x001F};
            const DWORD* m = f->compression == BI_BITFIELDS ? f->masks : m555;
            for (int c = 0; c < 3; ++c) {
                int shift = 0, bits = 0;
                while (!((m[c] >> shift) & 1))
                    ++shift;
                while ((m[c] >> (shift + bits)) & 1)
                    ++bits;
                std::uint32_t v = (packed >> shift) & ((1u << bits) - 1u);
                // Repeating the top bits fills the byte so that the largest value becomes 0xFF.
                // Five bits: 16 gives (16 << 3) | (16 >> 2) = 0x84. Six bits: 49 gives (49 << 2) |
                // (49 >> 4) = 0xC7, one more than the 0xC6 that was drawn.
                v = bits >= 8 ? v >> (bits - 8) : (v << (8 - bits)) | (v >> (2 * bits - 8));
                // Channel 0 is red and goes to bits 16 to 23, green to 8 to 15, blue to 0 to 7.
                rgb |= v << (16 - 8 * c);
            }
            EXPECT_EQ(out.Rgb(i, 0), rgb) << f->name << " pixel " << i << " read through its masks";
        }
    }

    // A 32-bit blue-green-red section holding raw bits: blits decode them.
    CDib bgr(kBgr32, 1, 1);
    bgr.SetRaw(0, 0, 0x00000080); // red 0x80 in the low byte
    CTestCanvas out(1, 1, 0);
    // Source and destination have the same size, so what can change the pixel is the decoding:
    // 0x80 in the low byte comes out as red.
    StretchBlt(out.Dc(), 0, 0, 1, 1, bgr.Dc(), 0, 0, 1, 1, SRCCOPY);
    EXPECT_EQ(out.Rgb(0, 0), 0x800000u);

    // Masks that make no layout are refused.
    const FORMAT bad[] = {{"overlapping", 16, BI_BITFIELDS, {0xFC00, 0x07E0, 0x001F}},
                          {"not contiguous", 32, BI_BITFIELDS, {0xFF0F00, 0x0000F0, 0x00000F}},
                          {"empty channel", 16, BI_BITFIELDS, {0xF800, 0x07E0, 0}},
                          {"past 16 bits", 16, BI_BITFIELDS, {0x1F0000, 0x07E0, 0x001F}},
                          {"bit fields at 24 bits", 24, BI_BITFIELDS, {0xFF0000, 0xFF00, 0xFF}}};
    // In the first layout 0xFC00 and 0x07E0 share bit 10; in the fourth the red mask starts at bit
    // 16 of a 16-bit pixel. The last has well-formed masks, but bit fields exist for 16 and 32
    // bits, not for 24.
    for (const FORMAT& f : bad) {
        CDib dib(f, 2, 2);
        EXPECT_FALSE(dib.Ok()) << f.name;
    }
}

// ---------------------------------------------------------------- 8-bit destinations

TEST(DibDrawing, EightBitDestinationsMatchBlitsByFiveBitCells)
{
    // (2, 2, 2) is nearest black, but its 5-bit cell's centre (4, 4, 4) is
    // nearest entry 1, (6, 6, 6).
    const std::uint32_t dim = 0x020202;
    // These two lines check the premise: (2, 2, 2) is at distance 12 from black and 48 from entry
    // 1, and (4, 4, 4) the other way round. If the table changed and this no longer held, the test
    // couldn't tell the two rules apart.
    ASSERT_EQ(Nearest(kTable8, dim), 0u);
    ASSERT_EQ(Nearest(kTable8, 0x040404), 1u);
    const std::uint32_t sources[] = {dim, 0x7B0A0A, 0x0C7D3A, 0xFEFEFE};
    CTestCanvas src(4, 1);
    for (int i = 0; i < 4; ++i)
        src.At(i, 0) = sources[i];
    // Keeps the top five bits of each channel and puts the middle of the cell in the low three:
    // 0x7B0A0A becomes 0x7C0C0C.
    auto cell = [](std::uint32_t rgb) { return (rgb & 0xF8F8F8u) | 0x040404u; };

    struct OP {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*draw)(HDC dst, HDC src);
    };
    const OP ops[] = {
        {"BitBlt", [](HDC d, HDC s) { BitBlt(d, 0, 0, 4, 1, s, 0, 0, SRCCOPY); }},
        {"StretchBlt", [](HDC d, HDC s) { StretchBlt(d, 0, 0, 4, 1, s, 0, 0, 4, 1, SRCCOPY); }},
        {"StretchBlt enlarging", [](HDC d, HDC s) {
             // The first blit doubles source pixel 0 over columns 0 and 1; the second copies
             // pixels 2 and 3 one to one. Source pixel 1 isn't drawn, and the expected sources
             // below follow that.
             StretchBlt(d, 0, 0, 2, 1, s, 0, 0, 1, 1, SRCCOPY);
             StretchBlt(d, 2, 0, 2, 1, s, 2, 0, 2, 1, SRCCOPY);
         }},
        {"AlphaBlend", [](HDC d, HDC s) { AlphaBlend(d, 0, 0, 4, 1, s, 0, 0, 4, 1, BLENDFUNCTION{AC_SRC_OVER, 0, 255, 0}); }},
    };
    for (const OP& op : ops) {
        // Each operation gets a new destination, so the result of an earlier one can't make it
        // pass.
        CDib dst(kIndexed, 4, 1);
        op.draw(dst.Dc(), src.Dc());
        const bool enlarging = std::string(op.name) == "StretchBlt enlarging";
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t from = enlarging ? sources[i < 2 ? 0 : i] : sources[i];
            EXPECT_EQ(dst.Raw(i, 0), Nearest(kTable8, cell(from))) << op.name << " pixel " << i;
        }
    }

    // Solid brushes, pens and SetPixel keep the exact nearest entry.
    CDib dst(kIndexed, 4, 2);
    // Starts on entry 8, white, because the expected result is index 0 and a new section would
    // hold that already.
    dst.FillRaw(8);
    // The three channels of dim are equal, so it serves as a COLORREF without Ref.
    Fill(dst.Dc(), RECT{0, 0, 1, 1}, dim);
    SetPixelV(dst.Dc(), 1, 0, dim);
    HPEN pen = CreatePen(PS_SOLID, 1, dim);
    HGDIOBJ old = SelectObject(dst.Dc(), pen);
    MoveToEx(dst.Dc(), 2, 0, nullptr);
    // LineTo leaves out its end point, so the pen inks columns 2 and 3.
    LineTo(dst.Dc(), 4, 0);
    SelectObject(dst.Dc(), old);
    DeleteObject(pen);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dst.Raw(i, 0), 0u) << "solid colour at " << i;
}

TEST(DibDrawing, BlitsBetweenSameColourTablesCopyIndicesRaw)
{
    // Index 200 lies past a ten-entry table: it travels as it is between
    // images with that table, and reads as black into any other.
    struct CASE {
        const char* name;
        std::vector<std::uint32_t> dstTable;
        std::uint32_t expected[3];
    };
    // The same ten colours in the opposite order: red moves from index 5 to index 4, so copying
    // raw indices between the two tables would give wrong colours.
    const std::vector<std::uint32_t> reversed(kTable8.rbegin(), kTable8.rend());
    const CASE cases[] = {
        {"same table", kTable8, {200, 5, 1}},
        {"other table", reversed, {Nearest(reversed, 0x000000), Nearest(reversed, 0xFF0000), Nearest(reversed, 0x060606)}},
    };
    for (const CASE& k : cases) {
        CDib src(kIndexed, 3, 1);
        src.SetRaw(0, 0, 200);
        src.SetRaw(1, 0, 5);
        src.SetRaw(2, 0, 1);
        // The two sections are separate objects even when their tables agree, so it is equal
        // contents that let indices pass unchanged.
        CDib dst(kIndexed, 3, 1, k.dstTable);
        BitBlt(dst.Dc(), 0, 0, 3, 1, src.Dc(), 0, 0, SRCCOPY);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(dst.Raw(i, 0), k.expected[i]) << k.name << " pixel " << i;
    }
}

TEST(DibDrawing, IndexedSourcesFindEachColoursOwnNearestEntryOnEightBitDestinations)
{
    // Each source entry maps to its exact nearest entry, not its 5-bit
    // cell's: black goes to black beside (6, 6, 6), 0x80 grey to gray 128
    // (the cell's centre would be 132).
    std::vector<std::uint32_t> grays(256);
    for (std::uint32_t i = 0; i < 256; ++i)
        grays[i] = i * 0x010101u;
    const FORMAT* sources[] = {&kIndexed, &kVga, &kMono};
    const std::vector<std::uint32_t>* tables[] = {&kTable8, &grays};
    for (const FORMAT* f : sources)
        for (const auto* table : tables) {
            const std::vector<std::uint32_t>& from = TableFor(f->bpp);
            // One pixel for each table entry: 10, 16 or 2 columns, pixel i holding index i.
            const int n = static_cast<int>(from.size());
            CDib src(*f, n, 1);
            for (int i = 0; i < n; ++i)
                src.SetRaw(i, 0, static_cast<std::uint32_t>(i));
            CDib dst(kIndexed, n, 1, *table);
            ASSERT_TRUE(BitBlt(dst.Dc(), 0, 0, n, 1, src.Dc(), 0, 0, SRCCOPY));
            for (int i = 0; i < n; ++i)
                EXPECT_EQ(dst.Raw(i, 0), Nearest(*table, from[static_cast<size_t>(i)]))
                    << f->name << (table == &grays ? " to grays" : " to colours") << ", entry " << i;
        }

    // RLE8 runs are an indexed source too: one pixel of each of the 16
    // entries, as a plain copy and stretched to twice the width.
    struct {
        // The size of 34 bytes is 16 two-byte runs and a two-byte end mark. The height is positive
        // because compressed bitmaps have to be bottom-up.
        BITMAPINFOHEADER h{sizeof(BITMAPINFOHEADER), 16, 1, 1, 8, BI_RLE8, 34, 0, 0, 16, 0};
        DWORD colors[16];
    } rle;
    std::copy(kTable4.begin(), kTable4.end(), rle.colors);
    BYTE runs[34];
    for (int i = 0; i < 16; ++i) {
        // A run is a count followed by an index, here one pixel of entry i.
        runs[2 * i] = 1;
        runs[2 * i + 1] = static_cast<BYTE>(i);
    }
    // A zero count followed by 1 ends the bitmap.
    runs[32] = 0;
    runs[33] = 1;
    for (const auto* table : tables)
        for (int scale : {1, 2}) {
            // The destination is 32 wide for both scales; at scale 1 its right half is neither
            // drawn nor checked.
            CDib dst(kIndexed, 32, 1, *table);
            StretchDIBits(dst.Dc(), 0, 0, 16 * scale, 1, 0, 0, 16, 1, runs, reinterpret_cast<const BITMAPINFO*>(&rle), DIB_RGB_COLORS, SRCCOPY);
            // At scale 2 columns 2k and 2k + 1 both show entry k, hence x / scale.
            for (int x = 0; x < 16 * scale; ++x)
                EXPECT_EQ(dst.Raw(x, 0), Nearest(*table, kTable4[static_cast<size_t>(x / scale)]))
                    << "RLE8 x" << scale << (table == &grays ? " to grays" : " to colours") << " at " << x;
        }
}

TEST(DibDrawing, AlphaBlendFromIndexedSourcesBlendsTheirColours)
{
    // An 8-bit source of entry 2 (dark red) blended at half over white.
    constexpr BYTE a = 128;
    auto mix = [](std::uint32_t s, std::uint32_t d) {
        std::uint32_t out = 0;
        // Blends one channel at a time, rounding to nearest. Red: (128 * 128 + 255 * 127 + 127) /
        // 255 = 191; green and blue: (0 + 255 * 127 + 127) / 255 = 127. The result is 0xBF7F7F.
        for (int k = 0; k < 24; k += 8)
            out |= (((s >> k & 0xFF) * a + (d >> k & 0xFF) * (255 - a) + 127) / 255) << k;
        return out;
    };
    const std::uint32_t blended = mix(0x800000, 0xFFFFFF);
    const FORMAT* targets[] = {&kIndexed, &kRgb555, &kRgb24, &kRgb32};
    for (const FORMAT* f : targets) {
        CDib src(kIndexed, 1, 1);
        src.SetRaw(0, 0, 2);
        CDib dst(*f, 1, 1);
        Fill(dst.Dc(), RECT{0, 0, 1, 1}, 0xFFFFFF);
        AlphaBlend(dst.Dc(), 0, 0, 1, 1, src.Dc(), 0, 0, 1, 1, BLENDFUNCTION{AC_SRC_OVER, 0, a, 0});
        // The blend result reaches an 8-bit image by way of its 5-bit cell: 0xBF7F7F becomes
        // 0xBC7C7C, whose nearest entry is the grey 0x7F7F7F. Blending the indices instead of
        // their colours couldn't give that.
        const std::uint32_t expected = f->bpp == 8 ? Nearest(kTable8, (blended & 0xF8F8F8u) | 0x040404u) : Encode(*f, blended);
        EXPECT_EQ(dst.Raw(0, 0) & 0x00FFFFFFu, expected) << f->name;
    }
}

// ---------------------------------------------------------------- gradients

TEST(DibDrawing, RectangleGradientsTruncateAndWriteAlphaOnPlainPixelsOnly)
{
    // Seven columns from black to (0xFF00, 0x1234, 0x8000) with alpha to 0xFF00.
    TRIVERTEX v[2] = {{0, 0, 0, 0, 0, 0}, {7, 1, 0xFF00, 0x1234, 0x8000, 0xFF00}};
    GRADIENT_RECT r{0, 1};
    // Interpolates in 16 bits and then drops the low byte. For 0xFF00 at column 3: 65280 * 3 / 7 =
    // 27977, and 27977 >> 8 = 109. The last column, 6, gets 218, so the end colour itself is not
    // reached.
    auto step = [](COLOR16 to, int i) { return static_cast<std::uint32_t>((static_cast<long long>(to) * i / 7) >> 8); };
    const FORMAT* formats[] = {&kIndexed, &kRgb555, &kRgb565, &kRgb24, &kRgb32, &kFields32, &kBgr32};
    for (const FORMAT* f : formats) {
        CDib dib(*f, 7, 1);
        ASSERT_TRUE(GradientFill(dib.Dc(), v, 2, &r, 1, GRADIENT_FILL_RECT_H)) << f->name;
        for (int i = 0; i < 7; ++i) {
            const std::uint32_t rgb = (step(0xFF00, i) << 16) | (step(0x1234, i) << 8) | step(0x8000, i);
            std::uint32_t expected = Encode(*f, rgb);
            // Alpha follows the same steps as the colours but is stored in plain 32-bit pixels;
            // bit-field sections keep zero in that byte.
            if (f->bpp == 32 && f->compression == BI_RGB)
                expected |= step(0xFF00, i) << 24;
            // For the 8-bit section this expects the exact nearest entry, not the 5-bit cell that
            // blits go through.
            EXPECT_EQ(dib.Raw(i, 0), expected) << f->name << " column " << i;
        }
    }
}

TEST(DibDrawing, TriangleGradientsLeaveOutEachRowsRightEnd)
{
    // One colour, so only coverage shows: each row runs from the left edge
    // to the right edge's x at that row, truncated, the end left out.
    struct CASE {
        const char* name;
        POINT p[3];
        std::vector<std::string> rows;
    };
    // In the shallow triangle the right edge is at 7 - 7y / 3, so row 1 ends at 4.67, cut to 4,
    // and row 2 at 2.33, cut to 2. In the last one row 1 runs from 1.5 to 6.5, cut to [1, 6), five
    // pixels.
    const CASE cases[] = {
        {"right angle", {{0, 0}, {6, 0}, {0, 6}}, {"######..", "#####...", "####....", "###.....", "##......", "#.......", "........"}},
        {"shallow edge", {{0, 0}, {7, 0}, {0, 3}}, {"#######.", "####....", "##......", "........", "........", "........", "........"}},
        {"apex down", {{1, 0}, {7, 0}, {4, 6}}, {".######.", ".#####..", "..####..", "..###...", "...##...", "...#....", "........"}},
    };
    for (const CASE& k : cases) {
        // The canvas is wider and taller than the shapes, so a pixel drawn past an edge shows up.
        CTestCanvas c(8, 7, 0xFFFFFF);
        TRIVERTEX v[3];
        for (int i = 0; i < 3; ++i)
            v[i] = TRIVERTEX{k.p[i].x, k.p[i].y, 0xFF00, 0, 0, 0};
        GRADIENT_TRIANGLE t{0, 1, 2};
        ASSERT_TRUE(GradientFill(c.Dc(), v, 3, &t, 1, GRADIENT_FILL_TRIANGLE));
        for (int y = 0; y < 7; ++y)
            EXPECT_EQ(Row(c, y, 0xFF0000), k.rows[static_cast<size_t>(y)] + "\n") << k.name << " row " << y;
    }
}

TEST(DibDrawing, TriangleGradientsWeighSixteenBitColoursAtPixelCorners)
{
    // Red grows along x, green (and alpha) down y: at (x, y) each is
    // 0xFF00 * x / 8 cut to 8 bits, as a rectangle steps its columns.
    TRIVERTEX v[3] = {{0, 0, 0, 0, 0x4000, 0}, {8, 0, 0xFF00, 0, 0x4000, 0}, {0, 8, 0, 0xFF00, 0x4000, 0xFF00}};
    GRADIENT_TRIANGLE t{0, 1, 2};
    // At i = 4 this is 65280 * 4 / 8 = 32640, and 32640 >> 8 = 127.
    auto step = [](int i) { return static_cast<std::uint32_t>((0xFF00 * i / 8) >> 8); };
    const FORMAT* formats[] = {&kRgb24, &kRgb32, &kFields32, &kBgr32};
    for (const FORMAT* f : formats) {
        // One row and one column more than the triangle's extent of 8, so its excluded edges are
        // checked too.
        CDib dib(*f, 9, 9);
        ASSERT_TRUE(GradientFill(dib.Dc(), v, 3, &t, 1, GRADIENT_FILL_TRIANGLE)) << f->name;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                std::uint32_t expected = 0;
                // The slanted edge crosses row y at x = 8 - y and that pixel is left out; row 8 is
                // empty. Pixels outside keep the zero of a new section.
                if (x < 8 - y) {
                    // Blue is 0x4000 at all three corners, so it is 0x40 throughout.
                    expected = Encode(*f, (step(x) << 16) | (step(y) << 8) | 0x40);
                    if (f->bpp == 32 && f->compression == BI_RGB)
                        expected |= step(y) << 24;
                }
                EXPECT_EQ(dib.Raw(x, y), expected) << f->name << " at " << x << "," << y;
            }
    }
}

TEST(DibDrawing, GradientsOnIndexedImagesTakeEachPixelsNearestEntry)
{
    // Both kinds are worked out in full colour, as on a 32-bit image, and
    // each pixel then takes the table's nearest entry to its exact colour,
    // on colour and grayscale tables alike.
    std::vector<std::uint32_t> gray16;
    for (std::uint32_t i = 0; i < 16; ++i)
        gray16.push_back(0x111111u * i);
    const std::vector<std::uint32_t>* tables[] = {&kTable8, &gray16};
    // The rectangle starts at (1, 1) and ends inside the 25 x 17 image, so the border has to stay
    // untouched.
    TRIVERTEX rectV[2] = {{1, 1, 0x1000, 0x8000, 0xF000, 0}, {23, 14, 0xFF00, 0x2000, 0x3000, 0}};
    GRADIENT_RECT rect{0, 1};
    TRIVERTEX triV[3] = {{0, 0, 0xFF00, 0, 0x4000, 0}, {24, 2, 0, 0xFF00, 0x8000, 0}, {6, 16, 0x2000, 0x2000, 0xFF00, 0}};
    GRADIENT_TRIANGLE tri{0, 1, 2};
    struct KIND {
        const char* name;
        TRIVERTEX* v;
        ULONG nv;
        void* mesh;
        ULONG mode;
    };
    // The mesh pointer must match the mode: GRADIENT_RECT for both rectangle modes,
    // GRADIENT_TRIANGLE for the triangle.
    const KIND kinds[] = {{"rectangle across", rectV, 2, &rect, GRADIENT_FILL_RECT_H},
                          {"rectangle down", rectV, 2, &rect, GRADIENT_FILL_RECT_V},
                          {"triangle", triV, 3, &tri, GRADIENT_FILL_TRIANGLE}};
    for (const std::vector<std::uint32_t>* table : tables)
        for (const KIND& k : kinds) {
            const std::string name = std::string(k.name) + (table == &gray16 ? ", grayscale" : ", colour");
            CDib full(kRgb32, 25, 17), indexed(kIndexed, 25, 17, *table);
            // White marks undrawn pixels in the reference image. That works because no mix of the
            // chosen corner colours has all three channels at 0xFF.
            full.FillRaw(0xFFFFFF);
            // Index 1 plays the same part in the indexed image: where the reference is still
            // white, 1 is expected.
            indexed.FillRaw(1);
            ASSERT_TRUE(GradientFill(full.Dc(), k.v, k.nv, k.mesh, 1, k.mode)) << name;
            ASSERT_TRUE(GradientFill(indexed.Dc(), k.v, k.nv, k.mesh, 1, k.mode)) << name;
            int drawn = 0;
            for (int y = 0; y < 17; ++y)
                for (int x = 0; x < 25; ++x) {
                    // The alpha byte is masked off, or a drawn pixel's alpha could disturb the
                    // comparison with white.
                    const std::uint32_t rgb = full.Raw(x, y) & 0xFFFFFF;
                    const std::uint32_t expected = rgb == 0xFFFFFF ? 1 : Nearest(*table, rgb);
                    drawn += rgb != 0xFFFFFF;
                    EXPECT_EQ(indexed.Raw(x, y), expected) << name << " at " << x << "," << y;
                }
            // Guards against a pass with nothing drawn. The rectangle covers 22 x 13 = 286 pixels
            // and the triangle an area of about 186.
            EXPECT_GT(drawn, 100) << name;
        }
}

// ---------------------------------------------------------------- StretchDIBits

namespace {

// A 4 x 2 8-bit DIB: entry 0 black, 1 red, 2 green, 3 blue.
struct SMALL_DIB {
    // The colours must follow the header directly, since Info() passes the whole struct as a
    // BITMAPINFO. The height of 2 is a default that the cases overwrite.
    BITMAPINFOHEADER h{sizeof(BITMAPINFOHEADER), 4, 2, 1, 8, BI_RGB, 0, 0, 0, 4, 0};
    DWORD colors[4] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

// Turns the canvas into text, one letter a pixel: a '.' is a colour outside the DIB's table, such
// as the grey background.
std::string Letters(CTestCanvas& c)
{
    std::string s;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const std::uint32_t v = c.Rgb(x, y);
            s += v == 0xFF0000 ? 'r' : v == 0x00FF00 ? 'g' : v == 0x0000FF ? 'b' : v == 0 ? 'k' : '.';
        }
        s += '\n';
    }
    return s;
}

} // namespace

TEST(DibDrawing, StretchDibitsSourceRowsAndNegativeExtents)
{
    // Memory rows: "rgbk" then "bkrg". Bottom-up, the second is on top.
    const BYTE bits[8] = {1, 2, 3, 0, 3, 0, 1, 2};
    struct CASE {
        const char* name;
        bool topDown;
        int x, y, w, h, xs, ys, ws, hs;
        DWORD rop;
        const char* expected; // a 6 x 2 canvas
    };
    // With ySrc 0 and xSrc 1 the bottom-up case reads "gb" from memory row 0. The top-down copy
    // reads row 1, columns 1 and 2 of "bkrg", which is "kr". For x = 4 and w = -4 a copy covers [4
    // - 4 + 1, 4 + 1) = [1, 5), while the other operation covers [0, 4).
    const CASE cases[] = {
        {"bottom-up, row 0 is the bottom", false, 0, 0, 2, 1, 1, 0, 2, 1, SRCCOPY, "gb....\n......\n"},
        {"top-down from the corner", true, 0, 0, 4, 1, 0, 0, 4, 1, SRCCOPY, "rgbk..\n......\n"},
        // Away from the corner a top-down source counts ySrc from the bottom too.
        {"top-down away from the corner", true, 0, 0, 2, 1, 1, 0, 2, 1, SRCCOPY, "kr....\n......\n"},
        {"top-down, other operations count from the top", true, 0, 0, 2, 1, 1, 0, 2, 1, SRCPAINT, "gb....\n......\n"},
        // Negative extents: a copy covers [x + w + 1, x + 1) unmirrored.
        {"negative width", true, 4, 0, -4, 1, 0, 0, 4, 1, SRCCOPY, ".rgbk.\n......\n"},
        {"negative height", true, 0, 1, 4, -1, 0, 0, 4, 1, SRCCOPY, "......\nrgbk..\n"},
        {"negative source width", true, 0, 0, 4, 1, 3, 0, -4, 1, SRCCOPY, "rgbk..\n......\n"},
        {"negative width, another operation", true, 4, 0, -4, 1, 0, 0, 4, 1, SRCPAINT, "rgbk..\n......\n"},
    };
    for (const CASE& k : cases) {
        SMALL_DIB dib;
        dib.h.biHeight = k.topDown ? -2 : 2;
        CTestCanvas c(6, 2, 0x777777);
        // SRCPAINT combines source and destination with OR, so over black the source colours come
        // out unchanged.
        if (k.rop != SRCCOPY)
            c.Fill(0);
        // Expects the DIB's height of 2, although each case takes a single source row.
        EXPECT_EQ(StretchDIBits(c.Dc(), k.x, k.y, k.w, k.h, k.xs, k.ys, k.ws, k.hs, bits, dib.Info(), DIB_RGB_COLORS, k.rop), 2) << k.name;
        std::string got = Letters(c);
        // Over a black canvas a black source pixel looks like an untouched one, so both strings
        // show the two alike before they are compared.
        if (k.rop != SRCCOPY) // untouched pixels are black here
            for (char& ch : got)
                if (ch == 'k')
                    ch = '.';
        std::string expected = k.expected;
        if (k.rop != SRCCOPY)
            for (char& ch : expected)
                if (ch == 'k')
                    ch = '.';
        EXPECT_EQ(got, expected) << k.name;
    }
}

TEST(DibDrawing, StretchDibitsSkippedRunsKeepTheDestinationOnlyForAPlainCopy)
{
    // RLE8, 4 x 1: two red, a delta of one, one green, end.
    const BYTE runs[] = {2, 1, 0, 2, 1, 0, 1, 2, 0, 1};
    // Entry 0 is blue so that a skipped pixel that gets painted as index 0 shows as 'b', while one
    // that is left alone stays grey.
    struct {
        BITMAPINFOHEADER h{sizeof(BITMAPINFOHEADER), 4, 1, 1, 8, BI_RLE8, sizeof(runs), 0, 0, 3, 0};
        DWORD colors[3] = {0x0000FF, 0xFF0000, 0x00FF00};
    } info;
    const auto* bmi = reinterpret_cast<const BITMAPINFO*>(&info);
    struct CASE {
        const char* name;
        int w, xs, ws;
        DWORD rop;
        const char* expected;
    };
    // The skipped pixel is column 2. The plain copy leaves it out; at double width it fills
    // columns 4 and 5 with blue; and a copy starting at source column 1 paints it too, giving red,
    // blue, green.
    const CASE cases[] = {
        {"plain copy", 4, 0, 4, SRCCOPY, "rr.g....\n"},
        {"stretched", 8, 0, 4, SRCCOPY, "rrrrbbgg\n"},
        {"from another column", 3, 1, 3, SRCCOPY, "rbg.....\n"},
    };
    for (const CASE& k : cases) {
        CTestCanvas c(8, 1, 0x777777);
        StretchDIBits(c.Dc(), 0, 0, k.w, 1, k.xs, 0, k.ws, 1, runs, bmi, DIB_RGB_COLORS, k.rop);
        EXPECT_EQ(Letters(c), k.expected) << k.name;
    }
}

// ---------------------------------------------------------------- regions, pens

TEST(DibDrawing, PaintRgnMirrorsRegionEdgesInRightToLeftDcs)
{
    CTestCanvas c(10, 3, 0xFFFFFF);
    SetLayout(c.Dc(), LAYOUT_RTL);
    // As a COLORREF 0xFF is red, which the canvas stores as 0xFF0000.
    HBRUSH red = CreateSolidBrush(0xFF);
    HGDIOBJ old = SelectObject(c.Dc(), red);
    HRGN rgn = CreateRectRgn(0, 0, 3, 1);
    // The region's edges 0 and 3 are mirrored as if they were pixels, to 9 and 6, which puts the
    // filled columns one to the left of where mirroring pixels 0 to 2 puts them.
    PaintRgn(c.Dc(), rgn);
    // The same three columns as a plain rectangle one row lower, so both results can be compared
    // in one picture.
    PatBlt(c.Dc(), 0, 1, 3, 1, PATCOPY);
    // x -> 10 - 1 - x for the region's edges: [6, 9); PatBlt: [7, 10).
    EXPECT_EQ(c.Picture(0xFF0000, 0, 0, 10, 2), "......###.\n.......###\n");
    DeleteObject(rgn);
    SelectObject(c.Dc(), old);
    DeleteObject(red);
}

TEST(DibDrawing, GeometricDashesAreMeasuredInPenWidths)
{
    struct CASE {
        const char* name;
        DWORD style;
        int width;
        const char* row; // the line's middle row over 24 columns
    };
    // A dash is 3 pen widths, a dot 1 and each gap 1. At width 2, dash-dot is 6 on, 2 off, 2 on, 2
    // off: 12 columns, so 24 columns hold two full periods.
    const CASE cases[] = {
        {"dash, width 1", PS_DASH, 1, "###.###.###.###.###.###."},
        {"dash-dot, width 1", PS_DASHDOT, 1, "###.#.###.#.###.#.###.#."},
        {"dash, width 2", PS_DASH, 2, "######..######..######.."},
        {"dash-dot, width 2", PS_DASHDOT, 2, "######..##..######..##.."},
    };
    for (const CASE& k : cases) {
        CTestCanvas c(24, 5, 0xFFFFFF);
        const LOGBRUSH lb{BS_SOLID, 0, 0};
        // Flat ends keep dashes at their nominal length; the default round ends would reach into
        // the gaps.
        HPEN pen = ExtCreatePen(PS_GEOMETRIC | k.style | PS_ENDCAP_FLAT, static_cast<DWORD>(k.width), &lb, 0, nullptr);
        ASSERT_NE(pen, nullptr) << k.name;
        HGDIOBJ old = SelectObject(c.Dc(), pen);
        MoveToEx(c.Dc(), 0, 2, nullptr);
        LineTo(c.Dc(), 24, 2);
        SelectObject(c.Dc(), old);
        DeleteObject(pen);
        // Looks at the row the line runs along; a wider pen also inks rows beside it.
        EXPECT_EQ(Row(c, 2, 0), std::string(k.row) + "\n") << k.name;
    }
}

TEST(DibDrawing, WideBevelJoinsFollowTheRegionRule)
{
    // Width 4 through pixel centres (2.5, 2.5) -> (12.5, 2.5) -> (12.5, 12.5):
    // two rectangles and the join triangle (12.5, 0.5), (14.5, 2.5),
    // (12.5, 2.5). Pixels whose centres lie on a right or bottom edge stay
    // out: the triangle's slanted edge passes through (13.5, 1.5).
    const std::string expected = "..##########....\n"
                                 "..###########...\n"
                                 "..############..\n"
                                 "..############..\n"
                                 "..........####..\n"
                                 "..........####..\n"
                                 "..........####..\n"
                                 "..........####..\n"
                                 "..........####..\n"
                                 "..........####..\n"
                                 "..........####..\n"
                                 "..........####..\n"
                                 "................\n";
    const POINT path[] = {{2, 2}, {12, 2}, {12, 12}};
    CTestCanvas c(16, 13, 0xFFFFFF);
    const LOGBRUSH lb{BS_SOLID, 0, 0};
    // Flat ends stop the line at its first point, so column 2 is the first one inked. The
    // horizontal part spans y 0.5 to 4.5 and the vertical one x 10.5 to 14.5, which gives rows 0
    // to 3 and columns 10 to 13.
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_BEVEL, 4, &lb, 0, nullptr);
    HGDIOBJ old = SelectObject(c.Dc(), pen);
    Polyline(c.Dc(), path, 3);
    // The join adds a single pixel, column 12 of row 1. In row 0 the triangle has no width, and
    // column 13 of row 1 has its centre on the slanted edge.
    EXPECT_EQ(c.Picture(0), expected);

    // A closed outline, as a polygon and as a rectangle: every corner
    // bevelled, each corner's triangle with an empty apex row and a full base row.
    HBRUSH hollow = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    // Without this the default white brush would fill the interior, and a pixel wrongly cleared
    // there couldn't be told from background.
    HGDIOBJ oldBrush = SelectObject(c.Dc(), hollow);
    const POINT square[] = {{4, 3}, {11, 3}, {11, 9}, {4, 9}};
    c.Fill(0xFFFFFF);
    Polygon(c.Dc(), square, 4);
    const std::string polygon = c.Picture(0);
    c.Fill(0xFFFFFF);
    // A rectangle's right and bottom are exclusive, so 12 and 10 put its outline on columns 4 and
    // 11 and rows 3 and 9, the polygon's own corners.
    Rectangle(c.Dc(), 4, 3, 12, 10);
    EXPECT_EQ(c.Picture(0), polygon) << "Rectangle";
    EXPECT_EQ(polygon, "................\n"
                            "....#######.....\n"
                            "...#########....\n"
                            "..###########...\n"
                            "..###########...\n"
                            "..####...####...\n"
                            "..####...####...\n"
                            "..###########...\n"
                            "..###########...\n"
                            "..###########...\n"
                            "...#########....\n"
                            "................\n"
                            "................\n");
    // The pen has to leave the context before it is deleted.
    SelectObject(c.Dc(), oldBrush);
    SelectObject(c.Dc(), old);
    DeleteObject(pen);
}

TEST(DibDrawing, WideDashedPensWithABrushInkTheirDashesWithTheBrushOnEveryFormat)
{
    // A geometric dashed pen drawn with a hatched brush covers what the same
    // pen drawn solid covers, and inks it as the brush fills: the hatch lies
    // where a fill with that brush puts it, on every destination format.
    const FORMAT* formats[] = {&kMono, &kVga, &kIndexed, &kRgb555, &kRgb565, &kRgb24, &kRgb32, &kFields32, &kBgr32};
    // One horizontal, one vertical and one slanted stretch, so dashes are checked along more than
    // one direction and around corners.
    const POINT path[] = {{3, 4}, {33, 4}, {33, 22}, {9, 29}};
    // The last style names no end cap, which means round ends; the gap check at the end depends on
    // this difference.
    const DWORD styles[] = {PS_DASH | PS_ENDCAP_FLAT, PS_DASHDOT | PS_ENDCAP_FLAT | PS_JOIN_MITER, PS_DASH};
    for (const FORMAT* f : formats)
        for (DWORD style : styles)
            for (DWORD width : {3u, 6u}) {
                const std::string name = std::string(f->name) + ", style " + std::to_string(style) + ", width " + std::to_string(width);
                // The background as this format stores it, so the comparisons below work on raw
                // values.
                const std::uint32_t white = Encode(*f, 0xFFFFFF);
                // Draws the same path with the same pen apart from its brush. A failed ASSERT in
                // here leaves the lambda, not the test.
                auto draw = [&](CDib& dib, const LOGBRUSH& lb) {
                    dib.FillRaw(white);
                    // In opaque mode the space between the hatch lines would be painted in the
                    // background colour; transparent leaves it as it was.
                    SetBkMode(dib.Dc(), TRANSPARENT);
                    HPEN pen = ExtCreatePen(PS_GEOMETRIC | style, width, &lb, 0, nullptr);
                    ASSERT_NE(pen, nullptr) << name;
                    HGDIOBJ old = SelectObject(dib.Dc(), pen);
                    Polyline(dib.Dc(), path, 4);
                    SelectObject(dib.Dc(), old);
                    DeleteObject(pen);
                };
                // Three equal images: solid shows which pixels the dashes cover, filled shows the
                // hatch over the whole area, and hatched is the one being tested.
                CDib solid(*f, 40, 34), hatched(*f, 40, 34), filled(*f, 40, 34);
                draw(solid, LOGBRUSH{BS_SOLID, 0, 0});
                draw(hatched, LOGBRUSH{BS_HATCHED, RGB(0xFF, 0, 0), HS_DIAGCROSS});
                filled.FillRaw(white);
                SetBkMode(filled.Dc(), TRANSPARENT);
                HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(0xFF, 0, 0));
                const RECT all{0, 0, 40, 34};
                FillRect(filled.Dc(), &all, brush);
                DeleteObject(brush);
                int covered = 0, gaps = 0;
                for (int y = 0; y < 34; ++y)
                    for (int x = 0; x < 40; ++x) {
                        const bool on = solid.Raw(x, y) != white;
                        covered += on;
                        // Inside the dashes the hatched pen must match the full fill pixel by
                        // pixel, so the hatch is anchored to the surface and doesn't start anew
                        // with each dash. Outside them the background must remain.
                        EXPECT_EQ(hatched.Raw(x, y), on ? filled.Raw(x, y) : white) << name << " at " << x << "," << y;
                    }
                // Follows the first stretch up to its corner at x = 33. At width 3 a dash is 9 and
                // a gap 3, so columns 12 to 14 and 24 to 26 are open; at width 6 it is columns 21
                // to 26. Both give the 6 asked for below.
                for (int x = 3; x < 33; ++x)
                    gaps += solid.Raw(x, 4) == white;
                // Makes sure the pen drew something; with nothing drawn all three images would
                // agree trivially.
                EXPECT_GT(covered, 100) << name;
                // Flat-ended dashes leave their gaps; round ends (the default)
                // reach half a width into each gap from both sides and close it.
                if (style & PS_ENDCAP_FLAT)
                    EXPECT_GE(gaps, 6) << name;
                else
                    EXPECT_EQ(gaps, 0) << name;
            }
}
