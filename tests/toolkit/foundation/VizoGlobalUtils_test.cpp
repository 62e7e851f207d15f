// The global utilities: DPI scaling, geometry, wheel deltas, mnemonics,
// colour names and quoted lists.
#include "VizoGlobalData.h"
#include "VizoGlobalHooks.h"
#include "VizoGlobalUtils.h"
#include "VizoToolBarImages.h"
#include "VizoToolkitStartUp.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(GlobalUtils, ScaleByDpi)
{
    struct {
        int value;
        double scale;
        int scaled;
    } const cases[] = {
        {15, 1.0, 15}, {15, 1.25, 19}, {15, 1.5, 23}, {-3, 1.25, -3}, {-3, 1.0, -3},
        {16, 2.0, 32}, {0, 1.5, 0},    {32, 1.25, 40}, {-10, 1.5, -14},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CVizoGlobalUtils::ScaleByDPI(c.value, c.scale), c.scaled) << c.value << " at " << c.scale;
}

TEST(GlobalUtils, ScalingFollowsTheRecord)
{
    CVizoGlobalData& data = VIZOGetGlobalData();
    const double saved = data.m_dblDPIScale;
    data.m_dblDPIScale = 1.25;
    EXPECT_EQ(CVizoGlobalUtils::ScaleByDPI(15), 19);
    const SIZE size = CVizoGlobalUtils::ScaleSizeByDPI(16, 15);
    EXPECT_EQ(size.cx, 20);
    EXPECT_EQ(size.cy, 19);
    EXPECT_DOUBLE_EQ(CVizoGlobalUtils::ScaleDoubleByDPI(2.0), 2.5);
    EXPECT_FLOAT_EQ(CVizoGlobalUtils::ScaleFloatByDPI(4.0f), 5.0f);
    data.m_bIsDPIScalingEnabled = FALSE;
    EXPECT_EQ(CVizoGlobalUtils::ScaleByDPI(15), 15);
    data.m_bIsDPIScalingEnabled = TRUE;
    data.m_dblDPIScale = saved;
}

TEST(GlobalUtils, ImagesScaledOnceToTheDisplay)
{
    CVizoGlobalData& data = VIZOGetGlobalData();
    const double saved = data.m_dblDPIScale;
    CVizoToolBarImages images;
    images.SetImageSize(SIZE{16, 15});
    HBITMAP strip = ::CreateBitmap(32, 15, 1, 32, nullptr);
    ASSERT_TRUE(images.AttachBitmap(strip, SIZE{16, 15}));
    data.m_dblDPIScale = 1.0;
    SIZE size = CVizoGlobalUtils::ScaleImagesByDPI(images);
    EXPECT_EQ(size.cx, 16);
    EXPECT_EQ(images.GetScale(), 1.0);
    data.m_dblDPIScale = 2.0;
    size = CVizoGlobalUtils::ScaleImagesByDPI(images);
    EXPECT_EQ(size.cx, 32);
    EXPECT_EQ(size.cy, 30);
    size = CVizoGlobalUtils::ScaleImagesByDPI(images); // already scaled: left alone
    EXPECT_EQ(size.cx, 32);
    data.m_dblDPIScale = saved;
}

TEST(GlobalUtils, AlphaIconCopy)
{
    EXPECT_EQ(CVizoGlobalUtils::CreateAlphaIcon(nullptr), nullptr);
    HICON copy = CVizoGlobalUtils::CreateAlphaIcon(::LoadIconW(nullptr, IDI_APPLICATION));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(CVizoGlobalUtils::GetIconSize(copy).cx, ::GetSystemMetrics(SM_CXICON));
    ::DestroyIcon(copy);
}

TEST(GlobalUtils, AlignRect)
{
    const RECT bounds{0, 0, 20, 20};
    struct {
        int h, v;
        RECT expected;
    } const cases[] = {
        {6, 6, {6, 6, 13, 13}},   // centring 7 in 0-20: 10 - 4
        {2, 8, {13, 13, 20, 20}}, // right, bottom
        {0, 0, {0, 0, 7, 7}},     // anything else: left, top
    };
    for (const auto& c : cases) {
        const RECT r = CVizoGlobalUtils::AlignRect(bounds, SIZE{7, 7}, c.h, c.v);
        EXPECT_EQ(r.left, c.expected.left) << c.h;
        EXPECT_EQ(r.top, c.expected.top) << c.v;
        EXPECT_EQ(r.right, c.expected.right) << c.h;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.v;
    }
}

TEST(GlobalUtils, ProgressFill)
{
    const RECT bounds{10, 20, 110, 40};
    struct {
        int min, max, pos;
        BOOL vertical;
        RECT expected;
    } const cases[] = {
        {0, 100, 50, FALSE, {10, 20, 60, 40}},
        {0, 100, 100, FALSE, {10, 20, 110, 40}},
        {0, 100, 150, FALSE, {10, 20, 110, 40}},  // beyond the maximum stays inside
        {0, 10, 5, TRUE, {10, 30, 110, 40}},      // vertical fills from the bottom
        // A range of millions: the product no longer fits 32 bits.
        {0, 4000000, 3000000, FALSE, {10, 20, 85, 40}},
        {INT_MIN, INT_MAX, 0, FALSE, {10, 20, 60, 40}},
        {0, 0, 0, FALSE, {0, 0, 0, 0}},           // empty range
    };
    for (const auto& c : cases) {
        const RECT r = CVizoGlobalUtils::CalcProgressFillRect(bounds, c.min, c.max, c.pos, c.vertical, FALSE);
        EXPECT_EQ(r.left, c.expected.left) << c.max << " " << c.pos;
        EXPECT_EQ(r.top, c.expected.top) << c.max << " " << c.pos;
        EXPECT_EQ(r.right, c.expected.right) << c.max << " " << c.pos;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.max << " " << c.pos;
    }
    // Marquee: the block stays inside the bounds wherever it is.
    for (int pos = 0; pos <= 100; pos += 10) {
        const RECT r = CVizoGlobalUtils::CalcProgressFillRect(bounds, 0, 100, pos, FALSE, TRUE);
        EXPECT_GE(r.left, bounds.left);
        EXPECT_LE(r.right, bounds.right);
        EXPECT_LE(r.left, r.right);
    }
}

TEST(GlobalUtils, RotateMargins)
{
    struct {
        int angle;
        RECT expected;
    } const cases[] = {
        {90, {4, 1, 2, 3}}, {180, {1, 4, 3, 2}}, {-90, {2, 3, 4, 1}}, {275, {2, 3, 4, 1}}, {45, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        RECT m{1, 2, 3, 4};
        CVizoGlobalUtils::RotateMargins(m, c.angle);
        EXPECT_EQ(m.left, c.expected.left) << c.angle;
        EXPECT_EQ(m.top, c.expected.top) << c.angle;
        EXPECT_EQ(m.right, c.expected.right) << c.angle;
        EXPECT_EQ(m.bottom, c.expected.bottom) << c.angle;
    }
}

TEST(GlobalUtils, WheelDeltaAndDragThreshold)
{
    EXPECT_EQ(CVizoGlobalUtils::NormalizeWheelDelta(0, FALSE), 120);
    EXPECT_EQ(CVizoGlobalUtils::NormalizeWheelDelta(-60, TRUE), -1);
    EXPECT_EQ(CVizoGlobalUtils::NormalizeWheelDelta(240, TRUE), 2);
    EXPECT_EQ(CVizoGlobalUtils::NormalizeWheelDelta(-360, FALSE), -360);
    EXPECT_FLOAT_EQ(CVizoGlobalUtils::NormalizeWheelDeltaFloat(180.0f, TRUE), 1.5f);

    const int cx = std::max(2, ::GetSystemMetrics(SM_CXDRAG));
    EXPECT_FALSE(CVizoGlobalUtils::IsBeyondDragThreshold(POINT{0, 0}, POINT{cx, 0}));
    EXPECT_TRUE(CVizoGlobalUtils::IsBeyondDragThreshold(POINT{0, 0}, POINT{cx + 1, 0}));
}

TEST(GlobalUtils, StripMnemonics)
{
    struct {
        const wchar_t* in;
        BOOL single;
        const wchar_t* out;
    } const cases[] = {
        {L"&File", FALSE, L"File"},       {L"Save && &Close", FALSE, L"Save && Close"},
        {L"Save && &Close", TRUE, L"Save & Close"}, {L"end&", FALSE, L"end"}, {L"&&&", TRUE, L"&"},
    };
    CVizoGlobalUtils& utils = VIZOGetGlobalUtils();
    for (const auto& c : cases) {
        CStringW s = c.in;
        utils.StripMnemonics(s, c.single);
        EXPECT_STREQ(static_cast<LPCWSTR>(s), c.out) << c.in;
    }
    utils.m_bStripMnemonics = FALSE;
    CStringW kept = L"&File";
    utils.StripMnemonics(kept);
    EXPECT_STREQ(static_cast<LPCWSTR>(kept), L"&File");
    utils.m_bStripMnemonics = TRUE;
}

TEST(GlobalUtils, ColorName)
{
    EXPECT_STREQ(static_cast<LPCWSTR>(CVizoGlobalUtils::GetColorName(RGB(1, 2, 3))), L"Hex={01,02,03}");
    EXPECT_STREQ(static_cast<LPCWSTR>(CVizoGlobalUtils::GetColorName(RGB(255, 171, 0))), L"Hex={FF,AB,00}");
    // A named colour from the graphics layer wins over the hex form.
    auto old = VizoSetGlobalHook(VizoGlobalHook::NamedColorLookup, [](LPARAM l) -> LRESULT {
        auto* q = reinterpret_cast<VIZO_COLOR_NAME_QUERY*>(l);
        if (q->color != RGB(255, 0, 0))
            return 0;
        *q->pName = L"Red";
        return 1;
    });
    EXPECT_STREQ(static_cast<LPCWSTR>(CVizoGlobalUtils::GetColorName(RGB(255, 0, 0))), L"Red");
    EXPECT_STREQ(static_cast<LPCWSTR>(CVizoGlobalUtils::GetColorName(RGB(1, 2, 3))), L"Hex={01,02,03}");
    VizoSetGlobalHook(VizoGlobalHook::NamedColorLookup, old);
}

TEST(GlobalUtils, QuotedLists)
{
    CStringW list = L"a";
    CVizoGlobalUtils::AppendToQuotedList(list, L"b c");
    EXPECT_STREQ(static_cast<LPCWSTR>(list), L"a \"b c\"");
    CVizoGlobalUtils::AppendToQuotedList(list, L"z", TRUE);
    EXPECT_STREQ(static_cast<LPCWSTR>(list), L"z a \"b c\"");
    CStringW empty;
    CVizoGlobalUtils::AppendToQuotedList(empty, L"x");
    EXPECT_STREQ(static_cast<LPCWSTR>(empty), L"x");
    CStringW quoteInside;
    CVizoGlobalUtils::AppendToQuotedList(quoteInside, L"say \"hi\"");
    EXPECT_STREQ(static_cast<LPCWSTR>(quoteInside), L"\"say \"\"hi\"\"\"");

    // Reading back: tokens in order, the position stops at the end.
    const CStringW text = L"a \"b c\" d";
    int pos = 0;
    EXPECT_STREQ(static_cast<LPCWSTR>(CVizoGlobalUtils::GetNextListToken(text, L" ", pos)), L"a");
    EXPECT_STREQ(static_cast<LPCWSTR>(CVizoGlobalUtils::GetNextListToken(text, L" ", pos)), L"\"b c\"");
    EXPECT_STREQ(static_cast<LPCWSTR>(CVizoGlobalUtils::GetNextListToken(text, L" ", pos)), L"d");
    EXPECT_EQ(pos, text.GetLength());
    EXPECT_TRUE(CVizoGlobalUtils::GetNextListToken(text, L" ", pos).IsEmpty());
    int whole = 2;
    EXPECT_STREQ(static_cast<LPCWSTR>(CVizoGlobalUtils::GetNextListToken(text, L"", whole)), L"\"b c\" d");
    EXPECT_EQ(whole, 2);
}

} // namespace
