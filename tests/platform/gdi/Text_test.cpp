// Fonts and text: height rules, metrics, face mapping, measurement equal to
// drawing, DrawText layouts (alignment, word break, ellipsis, prefixes,
// calculated rectangle) and ExtTextOut options.
#include "GdiFont.h"
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <thread>
#include <vector>

namespace {

struct FONT_IN {
    HDC dc;
    HFONT font;
    HGDIOBJ old;
    FONT_IN(HDC d, int height, const wchar_t* face = L"Segoe UI", int weight = FW_NORMAL) : dc(d)
    {
        LOGFONTW lf{};
        lf.lfHeight = height;
        lf.lfWeight = weight;
        std::wcsncpy(lf.lfFaceName, face, 31);
        font = CreateFontIndirectW(&lf);
        old = SelectObject(d, font);
    }
    ~FONT_IN()
    {
        SelectObject(dc, old);
        DeleteObject(font);
    }
};

// Bounding box of pixels that are not the background.
RECT Ink(CTestCanvas& c, std::uint32_t background = 0xFFFFFF)
{
    RECT r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (c.Rgb(x, y) != background) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r;
}

SIZE Extent(HDC dc, const wchar_t* s)
{
    SIZE sz{};
    GetTextExtentPoint32W(dc, s, static_cast<int>(std::wcslen(s)), &sz);
    return sz;
}

} // namespace

// A font's metrics are measured once and then read without the text lock:
// threads asking a fresh font at the same moment all get the finished ones.
TEST(Text, AFreshFontAskedByManyThreadsAtOnceAnswersOneMetrics)
{
    LOGFONTW lf{};
    lf.lfHeight = -23;
    std::wcsncpy(lf.lfFaceName, L"Segoe UI", 31);
    HFONT font = CreateFontIndirectW(&lf);
    constexpr int kThreads = 8;
    std::vector<TEXTMETRICW> seen(kThreads);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            HDC dc = CreateCompatibleDC(nullptr);
            HGDIOBJ old = SelectObject(dc, font);
            while (!go.load())
                std::this_thread::yield();
            GetTextMetricsW(dc, &seen[static_cast<size_t>(i)]);
            SelectObject(dc, old);
            DeleteDC(dc);
        });
    go = true;
    for (std::thread& t : threads)
        t.join();
    CTestCanvas c(10, 10);
    FONT_IN f(c.Dc(), -23);
    TEXTMETRICW once{};
    GetTextMetricsW(c.Dc(), &once);
    ASSERT_GT(once.tmAscent, 0);
    for (const TEXTMETRICW& tm : seen) {
        EXPECT_EQ(tm.tmAscent, once.tmAscent);
        EXPECT_EQ(tm.tmDescent, once.tmDescent);
        EXPECT_EQ(tm.tmAveCharWidth, once.tmAveCharWidth);
        EXPECT_EQ(tm.tmMaxCharWidth, once.tmMaxCharWidth);
    }
    DeleteObject(font);
}

TEST(Text, FaceNamesMapToInstalledMetricCompatibleFonts)
{
    const struct {
        const wchar_t* face;
        const char* family;
    } cases[] = {
        {L"MS Shell Dlg", "Liberation Sans"}, {L"MS Shell Dlg 2", "Liberation Sans"}, {L"Segoe UI", "Liberation Sans"}, {L"SegoeUI", "Liberation Sans"},
        {L"Microsoft Sans Serif", "Liberation Sans"}, {L"Arial", "Liberation Sans"}, {L"Times New Roman", "Liberation Serif"},
        {L"Courier New", "Liberation Mono"}, {L"Tahoma", "Tahoma"}, {L"MS Sans Serif", "Liberation Sans"}, {L"Marlett", "Marlett"},
        {L"Wingdings", "Wingdings"}, {L"Calibri", "Carlito"}, {L"No Such Face", "Liberation Sans"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(GdiMapFaceName(k.face), k.family);
}

// Calibri's metric twin is really loaded: its runs are narrower than the
// sans fallback's, so chart labels measure as they would on the real face.
TEST(Text, CalibriMeasuresWithItsOwnNarrowerFace)
{
    CTestCanvas c(10, 10);
    const wchar_t* text = L"Value axis 1234567890";
    SIZE calibri{}, sans{};
    {
        FONT_IN f(c.Dc(), -20, L"Calibri");
        calibri = Extent(c.Dc(), text);
    }
    {
        FONT_IN f(c.Dc(), -20, L"Arial");
        sans = Extent(c.Dc(), text);
    }
    EXPECT_GT(calibri.cx, 0);
    EXPECT_LT(calibri.cx * 100, sans.cx * 95) << calibri.cx << " vs " << sans.cx;
}

TEST(Text, NegativeHeightIsTheCharacterHeightPositiveTheCellHeight)
{
    CTestCanvas c(10, 10);
    TEXTMETRICW tm{};
    {
        FONT_IN f(c.Dc(), -20);
        GetTextMetricsW(c.Dc(), &tm);
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        EXPECT_GT(tm.tmAveCharWidth, 0);
        EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    }
    {
        FONT_IN f(c.Dc(), 20);
        GetTextMetricsW(c.Dc(), &tm);
        EXPECT_NEAR(tm.tmHeight, 20, 1);
    }
}

TEST(Text, ExtentGrowsWithTheTextAndBoldIsWider)
{
    CTestCanvas c(10, 10);
    FONT_IN f(c.Dc(), -12);
    TEXTMETRICW tm{};
    GetTextMetricsW(c.Dc(), &tm);
    const SIZE a = Extent(c.Dc(), L"Mail"), b = Extent(c.Dc(), L"Mailbox"), empty = Extent(c.Dc(), L"");
    EXPECT_GT(b.cx, a.cx);
    EXPECT_EQ(a.cy, tm.tmHeight);
    EXPECT_EQ(empty.cx, 0);
    int fit = 0;
    int dx[7] = {};
    SIZE all{};
    GetTextExtentExPointW(c.Dc(), L"Mailbox", 7, a.cx, &fit, dx, &all);
    EXPECT_EQ(fit, 4);
    EXPECT_EQ(dx[6], b.cx);
    FONT_IN bold(c.Dc(), -12, L"Segoe UI", FW_BOLD);
    EXPECT_GT(Extent(c.Dc(), L"Mailbox").cx, b.cx);
}

TEST(Text, DrawnInkStaysInsideTheMeasuredBox)
{
    CTestCanvas c(200, 40);
    FONT_IN f(c.Dc(), -16);
    SetBkMode(c.Dc(), TRANSPARENT);
    const wchar_t* s = L"Measured equals drawn";
    const SIZE sz = Extent(c.Dc(), s);
    TextOutW(c.Dc(), 10, 5, s, static_cast<int>(std::wcslen(s)));
    const RECT ink = Ink(c);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.left, 12);
    EXPECT_LE(ink.right, 10 + sz.cx + 1);
    EXPECT_GE(ink.right, 10 + sz.cx - 3);
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.bottom, 5 + sz.cy);
}

TEST(Text, TextAlignAnchorsTheRun)
{
    CTestCanvas c(200, 60);
    FONT_IN f(c.Dc(), -16);
    SetBkMode(c.Dc(), TRANSPARENT);
    const SIZE sz = Extent(c.Dc(), L"Right");
    TEXTMETRICW tm{};
    GetTextMetricsW(c.Dc(), &tm);
    SetTextAlign(c.Dc(), TA_RIGHT | TA_BOTTOM);
    TextOutW(c.Dc(), 150, 50, L"Right", 5);
    const RECT ink = Ink(c);
    EXPECT_LE(ink.right, 151) << "anti-aliased overhang of one pixel at most";
    EXPECT_GE(ink.left, 150 - sz.cx);
    EXPECT_LE(ink.bottom, 50);
    EXPECT_GE(ink.top, 50 - tm.tmHeight);
}

TEST(Text, OpaqueBackgroundAndExtTextOutOptions)
{
    CTestCanvas c(100, 30);
    FONT_IN f(c.Dc(), -12);
    SetBkColor(c.Dc(), RGB(255, 255, 0));
    SetBkMode(c.Dc(), OPAQUE);
    const SIZE sz = Extent(c.Dc(), L"ab");
    TextOutW(c.Dc(), 0, 0, L"ab", 2);
    EXPECT_EQ(c.Rgb(sz.cx - 1, sz.cy - 1), 0xFFFF00u) << "the cell is filled";
    EXPECT_EQ(c.Rgb(sz.cx, 0), 0xFFFFFFu);
    c.Fill(0xFFFFFF);
    SetBkMode(c.Dc(), TRANSPARENT);
    RECT rc{50, 0, 60, 20};
    ExtTextOutW(c.Dc(), 50, 0, ETO_OPAQUE | ETO_CLIPPED, &rc, L"Clipped text", 12, nullptr);
    EXPECT_EQ(c.Rgb(59, 19), 0xFFFF00u) << "opaque rectangle";
    const RECT ink = Ink(c);
    EXPECT_EQ(ink.left, 50);
    EXPECT_EQ(ink.right, 60) << "clipped to the rectangle";

    // No text: only the opaque box inside the clip (the solid fills of 3D
    // frames); the current position stays.
    c.Fill(0xFFFFFF);
    HRGN clip = CreateRectRgn(0, 0, 15, 30);
    SelectClipRgn(c.Dc(), clip);
    DeleteObject(clip);
    SetTextAlign(c.Dc(), TA_UPDATECP);
    MoveToEx(c.Dc(), 3, 4, nullptr);
    const RECT box{10, 5, 20, 8};
    EXPECT_TRUE(ExtTextOutW(c.Dc(), 0, 0, ETO_OPAQUE, &box, L"", 0, nullptr));
    EXPECT_TRUE(ExtTextOutW(c.Dc(), 0, 0, 0, &rc, nullptr, 0, nullptr)) << "no box asked for: nothing drawn";
    POINT cp{};
    GetCurrentPositionEx(c.Dc(), &cp);
    EXPECT_EQ(cp.x, 3);
    EXPECT_EQ(cp.y, 4);
    const RECT filled = Ink(c);
    EXPECT_EQ(filled.left, 10);
    EXPECT_EQ(filled.top, 5);
    EXPECT_EQ(filled.right, 15) << "cut by the clip";
    EXPECT_EQ(filled.bottom, 8);
    EXPECT_EQ(c.Rgb(12, 6), 0xFFFF00u);
    SetTextAlign(c.Dc(), TA_LEFT | TA_TOP);
    SelectClipRgn(c.Dc(), nullptr);
}

TEST(Text, CalcRectMeasuresWithoutDrawing)
{
    CTestCanvas c(200, 100);
    FONT_IN f(c.Dc(), -12);
    TEXTMETRICW tm{};
    GetTextMetricsW(c.Dc(), &tm);
    RECT rc{10, 10, 20, 20};
    const int h = DrawTextW(c.Dc(), L"One line", -1, &rc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(h, tm.tmHeight);
    EXPECT_EQ(rc.right - rc.left, Extent(c.Dc(), L"One line").cx);
    EXPECT_EQ(rc.bottom, 10 + tm.tmHeight);
    EXPECT_EQ(c.Count(0xFFFFFF), 200 * 100) << "nothing drawn";

    // Word break inside a narrow rectangle: several lines, none wider than it.
    const wchar_t* para = L"several words that do not fit on one line";
    RECT narrow{0, 0, 80, 0};
    const int hh = DrawTextW(c.Dc(), para, -1, &narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GE(hh, 3 * tm.tmHeight);
    EXPECT_EQ(hh % tm.tmHeight, 0);
    EXPECT_LE(narrow.right, 80);
    // Explicit line breaks count even without word break.
    RECT two{0, 0, 200, 0};
    EXPECT_EQ(DrawTextW(c.Dc(), L"a\r\nb", -1, &two, DT_CALCRECT), 2 * tm.tmHeight);
    // A word longer than the line widens the rectangle.
    RECT tiny{0, 0, 5, 0};
    DrawTextW(c.Dc(), L"Unbreakable", -1, &tiny, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(tiny.right, Extent(c.Dc(), L"Unbreakable").cx);
}

TEST(Text, AlignmentInsideTheRectangle)
{
    const struct {
        UINT format;
        bool right, centreX, centreY, bottom;
    } cases[] = {
        {DT_SINGLELINE | DT_RIGHT, true, false, false, false},
        {DT_SINGLELINE | DT_CENTER | DT_VCENTER, false, true, true, false},
        {DT_SINGLELINE | DT_BOTTOM, false, false, false, true},
        {DT_VCENTER, false, false, false, false}, // no effect without DT_SINGLELINE
    };
    for (const auto& k : cases) {
        CTestCanvas c(200, 60);
        FONT_IN f(c.Dc(), -12);
        SetBkMode(c.Dc(), TRANSPARENT);
        TEXTMETRICW tm{};
        GetTextMetricsW(c.Dc(), &tm);
        const SIZE sz = Extent(c.Dc(), L"Label");
        RECT rc{20, 10, 180, 50};
        DrawTextW(c.Dc(), L"Label", -1, &rc, k.format);
        const RECT ink = Ink(c);
        const int expectX = k.right ? 180 - sz.cx : (k.centreX ? 20 + (160 - sz.cx) / 2 : 20);
        const int expectY = k.bottom ? 50 - tm.tmHeight : (k.centreY ? 10 + (40 - tm.tmHeight) / 2 : 10);
        EXPECT_NEAR(ink.left, expectX, 2) << std::hex << k.format;
        EXPECT_GE(ink.top, expectY) << std::hex << k.format;
        EXPECT_LE(ink.bottom, expectY + tm.tmHeight) << std::hex << k.format;
    }
}

TEST(Text, EndEllipsisShortensToTheRectangle)
{
    CTestCanvas c(200, 30);
    FONT_IN f(c.Dc(), -12);
    SetBkMode(c.Dc(), TRANSPARENT);
    wchar_t buffer[64] = L"A long caption that cannot fit";
    RECT rc{0, 0, 70, 20};
    DrawTextExW(c.Dc(), buffer, -1, &rc, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING, nullptr);
    const std::wstring shown(buffer);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), L"...");
    EXPECT_LE(Extent(c.Dc(), buffer).cx, 70);
    EXPECT_EQ(shown.substr(0, 2), L"A ");
    EXPECT_LE(Ink(c).right, 70);

    // Path ellipsis keeps the file name.
    wchar_t path[80] = L"C:\\Users\\someone\\Documents\\lists\\export.csv";
    RECT prc{0, 0, 120, 20};
    DrawTextExW(c.Dc(), path, -1, &prc, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING, nullptr);
    const std::wstring p(path);
    EXPECT_NE(p.find(L"..."), std::wstring::npos);
    EXPECT_EQ(p.substr(p.size() - 11), L"\\export.csv");
}

TEST(Text, EndEllipsisKeepsTheLongestPrefixThatFitsOfALongText)
{
    CTestCanvas c(400, 30);
    FONT_IN f(c.Dc(), -12);
    std::wstring text;
    for (int i = 0; i < 60; ++i)
        text += L"A long caption, iii WWW; ";
    for (int width : {4, 23, 70, 131, 390}) {
        std::vector<wchar_t> buffer(text.begin(), text.end());
        buffer.push_back(0);
        RECT rc{0, 0, width, 20};
        DrawTextExW(c.Dc(), buffer.data(), -1, &rc, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_MODIFYSTRING, nullptr);
        const std::wstring shown(buffer.data());
        ASSERT_GE(shown.size(), 3u) << width;
        const size_t k = shown.size() - 3;
        EXPECT_EQ(shown, text.substr(0, k) + L"...") << width;
        if (k > 0)
            EXPECT_LE(Extent(c.Dc(), shown.c_str()).cx, width) << width;
        EXPECT_GT(Extent(c.Dc(), (text.substr(0, k + 1) + L"...").c_str()).cx, width) << width << ": one more character fits";
    }
}

TEST(Text, PrefixUnderlinesOneCharacterAndDoubleAmpersandIsLiteral)
{
    CTestCanvas plain(120, 30), prefixed(120, 30);
    for (CTestCanvas* c : {&plain, &prefixed})
        SetBkMode(c->Dc(), TRANSPARENT);
    FONT_IN f1(plain.Dc(), -16), f2(prefixed.Dc(), -16);
    TEXTMETRICW tm{};
    GetTextMetricsW(plain.Dc(), &tm);
    RECT rc{0, 0, 120, 30};
    DrawTextW(plain.Dc(), L"File", -1, &rc, DT_SINGLELINE);
    DrawTextW(prefixed.Dc(), L"&File", -1, &rc, DT_SINGLELINE);
    const int fWidth = Extent(plain.Dc(), L"F").cx;
    // The only difference: a line under the "F", one row below the baseline.
    int diffs = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x)
            if (plain.Rgb(x, y) != prefixed.Rgb(x, y)) {
                ++diffs;
                EXPECT_EQ(y, tm.tmAscent + 1);
                EXPECT_LT(x, fWidth);
            }
    EXPECT_GE(diffs, fWidth - 2);
    // "&&" draws one '&'; DT_NOPREFIX draws the text as it is.
    RECT m1{0, 0, 0, 0}, m2{0, 0, 0, 0}, m3{0, 0, 0, 0};
    DrawTextW(plain.Dc(), L"A&&B", -1, &m1, DT_CALCRECT | DT_SINGLELINE);
    DrawTextW(plain.Dc(), L"A&B", -1, &m2, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    DrawTextW(plain.Dc(), L"A&B", -1, &m3, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(m1.right, m2.right);
    EXPECT_EQ(m3.right, Extent(plain.Dc(), L"AB").cx);
}

TEST(Text, EditControlDropsThePartialLastLine)
{
    CTestCanvas c(100, 100);
    FONT_IN f(c.Dc(), -12);
    TEXTMETRICW tm{};
    GetTextMetricsW(c.Dc(), &tm);
    SetBkMode(c.Dc(), TRANSPARENT);
    RECT rc{0, 0, 100, tm.tmHeight + tm.tmHeight / 2};
    DrawTextW(c.Dc(), L"first\nsecond", -1, &rc, DT_EDITCONTROL | DT_WORDBREAK | DT_NOCLIP);
    EXPECT_LE(Ink(c).bottom, tm.tmHeight);
}

TEST(Text, EscapementTurnsTheRunAboutTheReferencePoint)
{
    for (LONG escapement : {900L, 2700L}) {
        CTestCanvas c(120, 120);
        LOGFONTW lf{};
        lf.lfHeight = -14;
        lf.lfEscapement = lf.lfOrientation = escapement;
        std::wcsncpy(lf.lfFaceName, L"Segoe UI", 31);
        HFONT font = CreateFontIndirectW(&lf);
        HGDIOBJ old = SelectObject(c.Dc(), font);
        SetBkMode(c.Dc(), TRANSPARENT);
        TEXTMETRICW tm{};
        GetTextMetricsW(c.Dc(), &tm);
        const SIZE sz = Extent(c.Dc(), L"Vertical");
        TextOutW(c.Dc(), 60, 60, L"Vertical", 8);
        const RECT ink = Ink(c);
        if (escapement == 900) {
            // Reads upwards: the run goes from the reference point to the top,
            // the cell to its right.
            EXPECT_GE(ink.left, 60);
            EXPECT_LE(ink.right, 60 + tm.tmHeight);
            EXPECT_LE(ink.bottom, 61);
            EXPECT_GE(ink.top, 60 - sz.cx - 1);
        } else {
            EXPECT_LE(ink.right, 60);
            EXPECT_GE(ink.left, 60 - tm.tmHeight);
            EXPECT_GE(ink.top, 59);
            EXPECT_LE(ink.bottom, 60 + sz.cx + 1);
        }
        EXPECT_GT(ink.bottom - ink.top, ink.right - ink.left) << "taller than wide";
        SelectObject(c.Dc(), old);
        DeleteObject(font);
    }
}

TEST(Text, AnyEscapementTurnsTheRunAlongItsAngle)
{
    const wchar_t* const text = L"Diagonal run";
    // Ink as the sum of darkness (black on white), which turning keeps.
    auto darkness = [](CTestCanvas& c) {
        long sum = 0;
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x)
                sum += 255 - static_cast<long>(c.Rgb(x, y) & 0xFF);
        return sum;
    };
    // The same run unturned: its extent and its ink.
    long plainInk = 0;
    SIZE plain{};
    {
        CTestCanvas c(240, 240);
        FONT_IN f(c.Dc(), -16);
        SetBkMode(c.Dc(), TRANSPARENT);
        plain = Extent(c.Dc(), text);
        TextOutW(c.Dc(), 20, 20, text, 12);
        plainInk = darkness(c);
    }
    for (LONG escapement : {300L, 450L, 1350L, 2250L, -450L}) {
        SCOPED_TRACE(escapement);
        CTestCanvas c(240, 240);
        LOGFONTW lf{};
        lf.lfHeight = -16;
        lf.lfEscapement = lf.lfOrientation = escapement;
        std::wcsncpy(lf.lfFaceName, L"Segoe UI", 31);
        HFONT font = CreateFontIndirectW(&lf);
        HGDIOBJ old = SelectObject(c.Dc(), font);
        SetBkMode(c.Dc(), TRANSPARENT);
        TEXTMETRICW tm{};
        GetTextMetricsW(c.Dc(), &tm);
        const SIZE sz = Extent(c.Dc(), text);
        EXPECT_EQ(sz.cx, plain.cx) << "measured unturned";
        EXPECT_EQ(sz.cy, plain.cy);
        TextOutW(c.Dc(), 120, 120, text, 12);
        // Every inked pixel, taken back into the run's own axes (u along the
        // run, v down from its top), lies in the cell, and the ink spans the
        // run's length.
        const double a = escapement * 3.14159265358979 / 1800.0;
        double minU = 1e9, maxU = -1e9;
        int outside = 0;
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x) {
                if (c.Rgb(x, y) == 0xFFFFFF)
                    continue;
                const double dx = x + 0.5 - 120, dy = y + 0.5 - 120;
                const double u = dx * std::cos(a) - dy * std::sin(a), v = dx * std::sin(a) + dy * std::cos(a);
                minU = std::min(minU, u);
                maxU = std::max(maxU, u);
                outside += u < -1.5 || u > sz.cx + 1.5 || v < -1.5 || v > tm.tmHeight + 1.5;
            }
        EXPECT_EQ(outside, 0);
        EXPECT_LT(minU, 0.1 * sz.cx);
        EXPECT_GT(maxU, 0.9 * sz.cx);
        EXPECT_NEAR(darkness(c), plainInk, plainInk * 0.1) << "as much ink as unturned";
        SelectObject(c.Dc(), old);
        DeleteObject(font);
    }
}

TEST(Text, FortyFiveDegreeRunLiesOnTheDiagonalWithItsOpaqueCell)
{
    CTestCanvas c(200, 200);
    LOGFONTW lf{};
    lf.lfHeight = -14;
    lf.lfEscapement = lf.lfOrientation = 450;
    lf.lfUnderline = TRUE;
    std::wcsncpy(lf.lfFaceName, L"Segoe UI", 31);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(c.Dc(), font);
    SetBkMode(c.Dc(), OPAQUE);
    SetBkColor(c.Dc(), RGB(0, 255, 0));
    SetTextColor(c.Dc(), RGB(0, 0, 0));
    SetTextAlign(c.Dc(), TA_BASELINE);
    TEXTMETRICW tm{};
    GetTextMetricsW(c.Dc(), &tm);
    const SIZE sz = Extent(c.Dc(), L"Diagonal");
    TextOutW(c.Dc(), 20, 180, L"Diagonal", 8);
    // Up and to the right from (20, 180): the ink (the text colour blended
    // over the cell's green) is as wide as tall, and lies within the cell's
    // band along the diagonal x - 20 = 180 - y.
    const RECT ink = Ink(c);
    EXPECT_NEAR(ink.right - ink.left, ink.bottom - ink.top, 3);
    EXPECT_NEAR(ink.right - ink.left, (sz.cx + tm.tmHeight) * 0.7071, 4);
    int glyphs = 0, cellPixels = 0, far = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const std::uint32_t p = c.Rgb(x, y);
            if (p == 0xFFFFFF)
                continue;
            ++cellPixels;
            // Signed distance from the baseline's diagonal, positive below it.
            const double d = ((x + 0.5 - 20) + (y + 0.5 - 180)) * 0.7071;
            far += d < -tm.tmAscent - 1.5 || d > tm.tmDescent + 1.5;
            glyphs += p != 0x00FF00;
        }
    EXPECT_GT(glyphs, 100);
    EXPECT_EQ(far, 0);
    // The turned cell is painted in the background colour: about its area.
    const int cell = sz.cx * tm.tmHeight;
    EXPECT_NEAR(cellPixels, cell, cell * 0.1);
    // Just outside the cell's top edge, a third of the way along, is untouched;
    // just inside it is the cell.
    for (double off : {-tm.tmAscent - 3.0, -tm.tmAscent + 1.0}) {
        const int x = static_cast<int>(20 + sz.cx / 3 * 0.7071 + off * 0.7071);
        const int y = static_cast<int>(180 - sz.cx / 3 * 0.7071 + off * 0.7071);
        EXPECT_EQ(c.Rgb(x, y) == 0xFFFFFFu, off < -tm.tmAscent) << off;
    }
    SelectObject(c.Dc(), old);
    DeleteObject(font);
}

// The symbol faces draw their own glyphs for the code points the toolkit
// uses (caption and scroll glyphs, size grip, check marks, bullets), not a
// fallback face's letters.
TEST(Text, SymbolFacesDrawTheirOwnGlyphs)
{
    auto picture = [](const wchar_t* face, wchar_t ch) {
        CTestCanvas c(32, 32);
        FONT_IN f(c.Dc(), -16, face);
        SetBkMode(c.Dc(), TRANSPARENT);
        TextOutW(c.Dc(), 4, 4, &ch, 1);
        std::string inked;
        for (int y = 0; y < c.Height(); ++y, inked += '\n')
            for (int x = 0; x < c.Width(); ++x)
                inked += c.Rgb(x, y) == 0xFFFFFF ? '.' : '#';
        return inked;
    };
    const std::string blank = std::string(32, '.') + '\n';
    std::string empty;
    for (int i = 0; i < 32; ++i)
        empty += blank;
    const struct {
        const wchar_t* face;
        const wchar_t* chars;
    } cases[] = {
        {L"Marlett", L"0123456789ahopqrstuvwxy"},
        {L"Wingdings", L"l\x6E\x6F\x71\xA7\xA8\xFC\xFE"},
    };
    for (const auto& k : cases)
        for (const wchar_t* p = k.chars; *p; ++p) {
            SCOPED_TRACE(testing::Message() << (k.face[0] == L'M' ? "Marlett" : "Wingdings") << " U+" << std::hex << static_cast<int>(*p));
            const std::string own = picture(k.face, *p);
            EXPECT_NE(own, empty) << "no ink";
            EXPECT_NE(own, picture(L"Arial", *p)) << "a fallback face's glyph";
            // Symbol text may also arrive in the private-use copy at 0xF000.
            EXPECT_EQ(own, picture(k.face, static_cast<wchar_t>(0xF000 + *p)));
        }
}

TEST(Text, TurnedRunKeepsExtTextOutRectangleAndCurrentPosition)
{
    CTestCanvas c(120, 120);
    LOGFONTW lf{};
    lf.lfHeight = -14;
    lf.lfEscapement = lf.lfOrientation = 450;
    std::wcsncpy(lf.lfFaceName, L"Segoe UI", 31);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(c.Dc(), font);
    SetBkColor(c.Dc(), RGB(0, 255, 0));
    // Opaque and clipped: the rectangle is filled, the run cut at its edges.
    const RECT rc{10, 40, 70, 100};
    ExtTextOutW(c.Dc(), 20, 100, ETO_OPAQUE | ETO_CLIPPED, &rc, L"Clipped run", 11, nullptr);
    EXPECT_EQ(Ink(c).left, rc.left);
    EXPECT_EQ(Ink(c).top, rc.top);
    EXPECT_EQ(Ink(c).right, rc.right);
    EXPECT_EQ(Ink(c).bottom, rc.bottom);
    EXPECT_EQ(c.Rgb(rc.right - 1, rc.bottom - 1), 0x00FF00u);
    // TA_UPDATECP moves the current position along the run: up and right.
    SetTextAlign(c.Dc(), TA_UPDATECP);
    MoveToEx(c.Dc(), 20, 100, nullptr);
    const SIZE sz = Extent(c.Dc(), L"Step");
    SetBkMode(c.Dc(), TRANSPARENT);
    TextOutW(c.Dc(), 0, 0, L"Step", 4);
    POINT cp{};
    GetCurrentPositionEx(c.Dc(), &cp);
    EXPECT_NEAR(cp.x, 20 + sz.cx * 0.7071, 1);
    EXPECT_NEAR(cp.y, 100 - sz.cx * 0.7071, 1);
    SelectObject(c.Dc(), old);
    DeleteObject(font);
}

namespace {

int CollectFace(const LOGFONTW* lf, const TEXTMETRICW*, DWORD type, LPARAM lParam)
{
    auto* out = reinterpret_cast<std::vector<std::pair<std::wstring, int>>*>(lParam);
    EXPECT_EQ(type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
    out->emplace_back(lf->lfFaceName, lf->lfCharSet);
    return out->size() < 100 ? 1 : 0;
}

int StopAtOnce(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM lParam)
{
    ++*reinterpret_cast<int*>(lParam);
    return 0;
}

} // namespace

TEST(Text, EnumeratesTheFacesProgramsAskFor)
{
    CTestCanvas c(1, 1);
    std::vector<std::pair<std::wstring, int>> faces;
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(c.Dc(), &lf, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
    auto has = [&](const wchar_t* name, int charset) {
        return std::find(faces.begin(), faces.end(), std::make_pair(std::wstring(name), charset)) != faces.end();
    };
    EXPECT_TRUE(has(L"Segoe UI", ANSI_CHARSET));
    EXPECT_TRUE(has(L"Segoe UI Light", ANSI_CHARSET));
    EXPECT_TRUE(has(L"Tahoma", ANSI_CHARSET));
    EXPECT_TRUE(has(L"Wingdings", SYMBOL_CHARSET));
    faces.clear();
    std::wcsncpy(lf.lfFaceName, L"arial", 31);
    EnumFontFamiliesExW(c.Dc(), &lf, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0].first, L"Arial");
    // The light face is its own family, asked for by name with its weight.
    LONG weight = 0;
    EXPECT_EQ(EnumFontFamiliesW(c.Dc(), L"Segoe UI Light",
                                [](const LOGFONTW* found, const TEXTMETRICW*, DWORD, LPARAM p) {
                                    *reinterpret_cast<LONG*>(p) = found->lfWeight;
                                    return 1;
                                },
                                reinterpret_cast<LPARAM>(&weight)),
              1);
    EXPECT_EQ(weight, FW_LIGHT);
    int calls = 0;
    EXPECT_EQ(EnumFontFamiliesW(c.Dc(), nullptr, StopAtOnce, reinterpret_cast<LPARAM>(&calls)), 0);
    EXPECT_EQ(calls, 1) << "a zero answer stops the enumeration";
}

TEST(Text, ScalingMapModesScaleFontsAndMeasureInLogicalUnits)
{
    CTestCanvas c(10, 10);
    FONT_IN f(c.Dc(), -12);
    const SIZE plain = Extent(c.Dc(), L"Scaled text");
    TEXTMETRICW tm1{};
    GetTextMetricsW(c.Dc(), &tm1);
    SetMapMode(c.Dc(), MM_ANISOTROPIC);
    SetWindowExtEx(c.Dc(), 1, 1, nullptr);
    SetViewportExtEx(c.Dc(), 2, 2, nullptr);
    TEXTMETRICW tm2{};
    GetTextMetricsW(c.Dc(), &tm2);
    const SIZE scaled = Extent(c.Dc(), L"Scaled text");
    // The same logical size, within rounding of the larger face's hinting.
    EXPECT_NEAR(tm2.tmHeight, tm1.tmHeight, 1);
    EXPECT_NEAR(scaled.cx, plain.cx, plain.cx / 10 + 1);
}

TEST(Text, TextClearsTheAlphaOfEveryPixelItTouches)
{
    // The alpha DC relies on it: fill opaque black, draw, find the touched pixels.
    CTestCanvas c(80, 20, 0xFF000000u);
    FONT_IN f(c.Dc(), -14);
    SetBkMode(c.Dc(), TRANSPARENT);
    SetTextColor(c.Dc(), RGB(255, 255, 255));
    TextOutW(c.Dc(), 2, 2, L"Alpha", 5);
    int touched = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x) {
            const std::uint32_t v = c.At(x, y);
            if ((v & 0x00FFFFFFu) != 0) {
                ++touched;
                EXPECT_EQ(v >> 24, 0u) << x << "," << y;
            }
        }
    EXPECT_GT(touched, 20);
    EXPECT_EQ(c.At(79, 19), 0xFF000000u) << "untouched pixels keep their alpha";
}

TEST(Text, ColouredTextBlendsEachChannelRoundedOnce)
{
    // Black on white shows the coverage itself (255 - a); the same run in
    // colour over a coloured ground must give (c*a + d*(255 - a)) / 255
    // rounded once per channel, alpha cleared where touched, on every
    // column (runs are blended four pixels at a time plus a tail).
    constexpr std::uint32_t kGround = 0x80336699u;
    const COLORREF ink = RGB(200, 31, 160);
    CTestCanvas cover(120, 24, 0x00FFFFFFu), coloured(120, 24, kGround);
    for (CTestCanvas* c : {&cover, &coloured}) {
        FONT_IN f(c->Dc(), -15);
        SetBkMode(c->Dc(), TRANSPARENT);
        SetTextColor(c->Dc(), c == &cover ? RGB(0, 0, 0) : ink);
        TextOutW(c->Dc(), 3, 2, L"Quill vow, 19", 13);
    }
    auto lerp = [](std::uint32_t s, std::uint32_t d, std::uint32_t a) { return (s * a + d * (255 - a) + 127) / 255; };
    int partial = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 120; ++x) {
            const std::uint32_t a = 255 - (cover.At(x, y) & 0xFF);
            partial += a > 0 && a < 255;
            const std::uint32_t want = a == 0 ? kGround
                                              : (lerp(GetRValue(ink), 0x33, a) << 16 | lerp(GetGValue(ink), 0x66, a) << 8 | lerp(GetBValue(ink), 0x99, a));
            ASSERT_EQ(coloured.At(x, y), want) << x << "," << y << " coverage " << a;
        }
    EXPECT_GT(partial, 50) << "the run has edge pixels to blend";
}

TEST(Text, MirroredDcsPutLeftAlignedTextOnTheRight)
{
    CTestCanvas c(200, 40);
    FONT_IN f(c.Dc(), -12);
    SetBkMode(c.Dc(), TRANSPARENT);
    SetLayout(c.Dc(), LAYOUT_RTL);
    const SIZE sz = Extent(c.Dc(), L"Mirrored");
    TextOutW(c.Dc(), 0, 0, L"Mirrored", 8);
    RECT ink = Ink(c);
    EXPECT_LE(ink.right, 201);
    EXPECT_GE(ink.left, 200 - sz.cx - 1);
    c.Fill(0xFFFFFF);
    RECT rc{0, 20, 100, 40}; // the right half on the screen
    DrawTextW(c.Dc(), L"Mirrored", -1, &rc, DT_SINGLELINE | DT_LEFT);
    ink = Ink(c);
    EXPECT_GE(ink.left, 200 - sz.cx - 2) << "starts at the rectangle's right (its leading edge)";
}

TEST(Text, CharacterExtraSpacesTheDrawnRunAsMeasured)
{
    CTestCanvas c(300, 30);
    FONT_IN f(c.Dc(), -12);
    SetBkMode(c.Dc(), TRANSPARENT);
    const SIZE plain = Extent(c.Dc(), L"spaced");
    SetTextCharacterExtra(c.Dc(), 5);
    const SIZE wide = Extent(c.Dc(), L"spaced");
    EXPECT_EQ(wide.cx, plain.cx + 30);
    TextOutW(c.Dc(), 0, 0, L"spaced", 6);
    const RECT ink = Ink(c);
    EXPECT_GE(ink.right, plain.cx + 20);
    EXPECT_LE(ink.right, wide.cx);
}

// A screen of labels (a grid's cells, a menu's items) repainted in the same
// order must be served from the run cache: a cache smaller than the screen
// evicts each label just before it is needed again and lays out every one.
TEST(Text, RunCacheHoldsAScreenOfLabelsAcrossRepaints)
{
    LOGFONTW lf{};
    lf.lfHeight = -12;
    std::wcsncpy(lf.lfFaceName, L"Segoe UI", 31);
    CGdiFont font(lf);
    const int kLabels = 2400;
    std::vector<std::shared_ptr<const GDI_TEXT_RUN>> first;
    for (int i = 0; i < kLabels; ++i)
        first.push_back(GdiTextRun(&font, L"Item " + std::to_wstring(i)));
    for (int i = 0; i < kLabels; ++i)
        ASSERT_EQ(GdiTextRun(&font, L"Item " + std::to_wstring(i)), first[i]) << i;
    // Another font's run of the same text is its own.
    CGdiFont other(lf);
    EXPECT_NE(GdiTextRun(&other, L"Item 0"), first[0]);
}

// Lines measured and then drawn in one call each show their own text: a
// text of several lines (repeated, tabbed, empty) looks as its lines drawn
// one by one.
TEST(Text, EveryLineOfOneCallDrawsItsOwnText)
{
    const std::wstring lines[] = {L"12", L"3", L"", L"12", L"a\tb", L"a\tb", L"Wide line"};
    std::wstring all;
    for (const std::wstring& l : lines)
        all += (all.empty() ? L"" : L"\n") + l;
    CTestCanvas together(160, 160), apart(160, 160);
    FONT_IN f1(together.Dc(), -13), f2(apart.Dc(), -13);
    TEXTMETRICW tm{};
    GetTextMetricsW(apart.Dc(), &tm);
    const UINT format = DT_NOPREFIX | DT_EXPANDTABS | DT_CENTER;
    RECT rc{0, 0, 160, 160};
    DrawTextW(together.Dc(), all.c_str(), -1, &rc, format);
    int y = 0;
    for (const std::wstring& l : lines) {
        RECT line{0, y, 160, y + tm.tmHeight};
        DrawTextW(apart.Dc(), l.c_str(), -1, &line, format | DT_SINGLELINE);
        y += tm.tmHeight;
    }
    int differ = 0;
    for (int yy = 0; yy < 160; ++yy)
        for (int x = 0; x < 160; ++x)
            differ += together.Rgb(x, yy) != apart.Rgb(x, yy);
    EXPECT_EQ(differ, 0);
    EXPECT_NE(Ink(together).right, INT_MIN) << "something was drawn";
}

namespace {

// Word wrap by the book: each line grows word by word while its text fits,
// the first word of a line stays whole (or, for an edit control, is cut
// between characters), trailing spaces at a break do not count. Answers the
// calculated rectangle's width and height.
SIZE WrapWordByWord(HDC dc, const std::wstring& para, int maxWidth, bool breakWords, int lineHeight)
{
    // One line's text as DrawText measures it, tabs expanded from its start.
    const auto width = [&](size_t from, size_t count) {
        RECT rc{0, 0, 0, 0};
        DrawTextW(dc, para.c_str() + from, static_cast<int>(count), &rc,
                  DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS);
        return static_cast<int>(rc.right);
    };
    const size_t n = para.size();
    int widest = 0, lines = 0;
    for (size_t pos = 0; pos < n;) {
        size_t end = pos;
        for (size_t scan = pos; scan < n;) {
            size_t next = scan;
            while (next < n && para[next] == L' ')
                ++next;
            while (next < n && para[next] != L' ')
                ++next;
            const int w = width(pos, next - pos);
            if (w > maxWidth && end == pos) {
                end = next;
                if (breakWords)
                    for (end = pos + 1; end < next && width(pos, end + 1 - pos) <= maxWidth;)
                        ++end;
                break;
            }
            if (w > maxWidth)
                break;
            end = scan = next;
        }
        size_t shown = end;
        while (shown > pos && para[shown - 1] == L' ' && end < n)
            --shown;
        widest = std::max(widest, width(pos, shown - pos));
        ++lines;
        for (pos = end; pos < n && para[pos] == L' ';)
            ++pos;
    }
    return SIZE{widest, std::max(lines, 1) * lineHeight};
}

} // namespace

// The wrap finds each line's break from a guess; what it finds is what a
// walk word by word finds, at every width, for spaces in runs, at the ends,
// tabs, and words wider than the line.
TEST(Text, WordWrapBreaksWhereAWalkWordByWordBreaks)
{
    CTestCanvas c(10, 10);
    FONT_IN f(c.Dc(), -12);
    TEXTMETRICW tm{};
    GetTextMetricsW(c.Dc(), &tm);
    const std::wstring paras[] = {
        L"The list could not be saved because the disk is full. Free some room and try again, then save it once more.",
        L"  leading spaces,  doubled  spaces and trailing ones   ",
        L"short " + std::wstring(90, L'w') + L" words after a very long one i i i i i i i i mm mm mm",
        L"iiiiiiii WWWWWWW iiii WWW ii W i W. Mixed narrow and wide letters make a guess from pieces drift.",
        // A tab measured in a piece of its own jumps further than in its line.
        L"name\tdomain a\tb c\td list\tcount e\tf g\th verified\tyes i\tj k\tl",
    };
    for (const std::wstring& para : paras)
        for (bool breakWords : {false, true})
            for (int w = 1; w <= 420; w += 7) {
                RECT rc{0, 0, w, 0};
                const UINT format =
                    DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | (breakWords ? DT_EDITCONTROL : 0u);
                DrawTextW(c.Dc(), para.c_str(), static_cast<int>(para.size()), &rc, format);
                const SIZE walked = WrapWordByWord(c.Dc(), para, w, breakWords, tm.tmHeight);
                ASSERT_EQ(rc.right, walked.cx) << "width " << w << " edit " << breakWords << " in \"" << para.size() << "\"";
                ASSERT_EQ(rc.bottom, walked.cy) << "width " << w << " edit " << breakWords;
            }
}
