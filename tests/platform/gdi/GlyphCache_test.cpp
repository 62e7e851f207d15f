// Runs composed from cached glyphs and pair advances must be the layout's
// runs, pixel for pixel and in width; what cannot be composed exactly is
// refused; the cache stays inside its limit.
#include "GdiFont.h"
#include "GdiGlyphCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct FACE_CASE {
    const wchar_t* face;
    int height;
    int weight;
    bool italic;
    bool mustCompose; // plain Latin text in this face never needs the layout
};

LOGFONTW Logfont(const FACE_CASE& c)
{
    LOGFONTW lf{};
    lf.lfHeight = c.height;
    lf.lfWeight = c.weight;
    lf.lfItalic = c.italic ? 1 : 0;
    std::wcsncpy(lf.lfFaceName, c.face, 31);
    return lf;
}

// The run as the layout draws it, in the same box as a composed one.
std::vector<unsigned char> LaidOut(CGdiFont& font, const std::wstring& text, int pad, int& width)
{
    CTextLayout layout(&font, text);
    const CGdiFont::METRICS& m = font.Metrics();
    width = layout.Width();
    const int cx = width + 2 * pad, cy = m.ascent + m.descent + 2 * pad;
    std::vector<unsigned char> coverage(static_cast<size_t>(cx) * cy, 0);
    layout.Render(coverage.data(), cx, cy, pad, pad + m.ascent);
    return coverage;
}

// Texts of printable ASCII and Latin-1, weighted to letters, with the
// pairs faces kern most.
std::vector<std::wstring> Texts(unsigned seed, int count)
{
    std::vector<std::wstring> out = {L"AVATAR Tower, Yes. LT Ty To", L"WAVE \"quoted\" (x) [y] {z}", L"r. y, f. P. F.", L"alpha.12345@example0.org",
                                     L"\x00C9l\x00E8ve \x00E0 \x00DF\x00FF\x00A0\x00D7\x00F7", L"1", L" ", L"  ", L"..."};
    std::mt19937 rng(seed);
    const std::wstring letters = L"AVWTYLPFRaeoyvwrfijl.,-:;'\"0123456789@ ";
    for (int i = 0; i < count; ++i) {
        std::wstring s;
        const int n = 1 + static_cast<int>(rng() % 30);
        for (int k = 0; k < n; ++k) {
            const wchar_t ch = rng() % 2 ? letters[rng() % letters.size()] : static_cast<wchar_t>(rng() % 2 ? 0x20 + rng() % 0x5F : 0xA0 + rng() % 0x60);
            s.push_back(ch == 0xAD ? L'-' : ch); // the soft hyphen is refused
        }
        out.push_back(s);
    }
    return out;
}

} // namespace

TEST(GlyphCache, ComposedRunsAreTheLayoutsPixelForPixel)
{
    const FACE_CASE cases[] = {
        {L"Segoe UI", -11, FW_NORMAL, false, true}, {L"Segoe UI", -12, FW_NORMAL, false, true},
        {L"Segoe UI", -15, FW_BOLD, false, true},   {L"Segoe UI", -13, FW_NORMAL, true, true},
        {L"Arial", -24, FW_BOLD, true, true},       {L"Times New Roman", -16, FW_NORMAL, true, false},
        {L"Courier New", -13, FW_NORMAL, false, false}, {L"DejaVu Sans", -12, FW_NORMAL, false, false},
        {L"Tahoma", -11, FW_NORMAL, false, false},  {L"Segoe UI", 7, FW_NORMAL, false, false},
    };
    for (const FACE_CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(c.face)) << " " << c.height << " " << c.weight << (c.italic ? " italic" : ""));
        CGdiFont font(Logfont(c));
        int composed = 0;
        const std::vector<std::wstring> texts = Texts(static_cast<unsigned>(c.height * 31 + c.weight), 150);
        for (const std::wstring& text : texts) {
            GDI_TEXT_RUN run;
            run.pad = std::max(2, font.m_nEmPixels / 2);
            int width = 0;
            const std::vector<unsigned char> expected = LaidOut(font, text, run.pad, width);
            int measured = -1;
            const bool measuredOk = GdiComposedWidth(&font, text, measured);
            if (!GdiComposeRun(&font, text, run)) {
                EXPECT_FALSE(measuredOk);
                EXPECT_FALSE(c.mustCompose) << "refused: " << testing::PrintToString(text);
                continue;
            }
            ++composed;
            ASSERT_TRUE(measuredOk);
            EXPECT_EQ(measured, width);
            ASSERT_EQ(run.width, width) << testing::PrintToString(text);
            ASSERT_EQ(run.coverage.size(), expected.size());
            ASSERT_TRUE(run.coverage == expected) << "pixels differ: " << testing::PrintToString(text);
        }
        if (c.mustCompose)
            EXPECT_EQ(composed, static_cast<int>(texts.size()));
    }
}

TEST(GlyphCache, RefusesWhatOnlyTheLayoutShapes)
{
    LOGFONTW lf{};
    lf.lfHeight = -12;
    std::wcsncpy(lf.lfFaceName, L"Segoe UI", 31);
    CGdiFont font(lf);
    const std::wstring refused[] = {
        L"",          L"tab\there", L"line\r\nbreak", std::wstring(L"nul\0in", 6), L"soft\x00ADhyphen", L"e\x0301",
        L"\x05D0\x05D1", L"\x0627\x0644", L"\xD83D\xDE00", L"\x200Bzero", L"\x4E2D\x6587", L"\x0100\x0101",
    };
    for (const std::wstring& text : refused) {
        GDI_TEXT_RUN run;
        run.pad = 6;
        int width = 0;
        EXPECT_FALSE(GdiComposeRun(&font, text, run)) << testing::PrintToString(text);
        EXPECT_FALSE(GdiComposedWidth(&font, text, width)) << testing::PrintToString(text);
        EXPECT_TRUE(run.coverage.empty());
    }
    // The text layer still draws them through the layout.
    EXPECT_GT(GdiTextRun(&font, L"e\x0301\x05D0")->width, 0);
}

TEST(GlyphCache, StaysInsideItsLimitAcrossManyFacesAndLargeGlyphs)
{
    GdiResetGlyphCache();
    EXPECT_EQ(GdiGlyphCacheBytes(), 0u);
    const std::wstring all = [] {
        std::wstring s;
        for (wchar_t c = 0x21; c < 0x7F; ++c)
            s.push_back(c);
        return s;
    }();
    // Faces enough to pass the face limit; large sizes to pass the byte limit.
    for (int height = 8; height < 300; height += 3) {
        LOGFONTW lf{};
        lf.lfHeight = -height;
        std::wcsncpy(lf.lfFaceName, L"Arial", 31);
        CGdiFont font(lf);
        GDI_TEXT_RUN run;
        run.pad = std::max(2, font.m_nEmPixels / 2);
        ASSERT_TRUE(GdiComposeRun(&font, all, run)) << height;
        EXPECT_LE(GdiGlyphCacheBytes(), GdiGlyphCacheLimit()) << height;
    }
    // A face met again after the cache started afresh composes the same.
    LOGFONTW lf{};
    lf.lfHeight = -40;
    std::wcsncpy(lf.lfFaceName, L"Arial", 31);
    CGdiFont font(lf);
    GDI_TEXT_RUN run;
    run.pad = 20;
    ASSERT_TRUE(GdiComposeRun(&font, L"Wave To.", run));
    int width = 0;
    EXPECT_TRUE(run.coverage == LaidOut(font, L"Wave To.", 20, width));
    EXPECT_EQ(run.width, width);
}

// A run wider than any image the rasteriser makes keeps no coverage, composed
// or laid out, and measures as the layout does.
TEST(GlyphCache, RunsWiderThanAnImageKeepTheirWidthOnly)
{
    LOGFONTW lf{};
    lf.lfHeight = -12;
    std::wcsncpy(lf.lfFaceName, L"Arial", 31);
    CGdiFont font(lf);
    for (const std::wstring& text : {std::wstring(5000, L'W'), std::wstring(5000, L'W') + L"\t"}) {
        const auto run = GdiTextRun(&font, text);
        EXPECT_GT(run->cx, kGdiMaxRunPixels);
        EXPECT_TRUE(run->coverage.empty());
        EXPECT_EQ(run->width, CTextLayout(&font, text).Width());
        EXPECT_EQ(GdiTextWidth(&font, text), run->width);
    }
}
