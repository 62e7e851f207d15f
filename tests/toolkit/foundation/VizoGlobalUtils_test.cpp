// The global utilities: DPI scaling, geometry, wheel deltas, mnemonics,
// colour names and quoted lists.
#include "VizoDialogServices.h"
#include "VizoDockingServices.h"
#include "VizoGlobalData.h"
#include "VizoGlobalHooks.h"
#include "VizoGlobalUtils.h"
#include "VizoToolBarImages.h"
#include "VizoToolkitStartUp.h"

#include <gtest/gtest.h>

#include <climits>

#include "Wnd.h"

namespace {

// The expected values fit adding one half and truncating towards zero. 15 at 1.25 is 18.75, plus
// 0.5 is 19.25, giving 19; -10 at 1.5 is -15, plus 0.5 is -14.5, giving -14. A scale of 1.0 must
// hand the value back untouched, since the same sum would turn -3 into -2.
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

// The overloads without a scale argument read it from the shared global data, so this test edits
// that record and must put it back for the tests that follow. EXPECT checks carry on after a
// failure, which lets the restoring lines at the end still run.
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
    // With scaling switched off the stored 1.25 is ignored, so 15 stays 15 instead of becoming 19.
    data.m_bIsDPIScalingEnabled = FALSE;
    EXPECT_EQ(CVizoGlobalUtils::ScaleByDPI(15), 15);
    data.m_bIsDPIScalingEnabled = TRUE;
    data.m_dblDPIScale = saved;
}

// Scaling happens in place on the image list, which remembers the factor it was brought to. The
// strip is 32 by 15 pixels, two cells of 16 by 15. The ASSERT comes before the shared scale is
// touched, so an early exit leaves the global record as it was.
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
    // If the list were scaled again from its current size, the width would come back as 64.
    size = CVizoGlobalUtils::ScaleImagesByDPI(images); // already scaled: left alone
    EXPECT_EQ(size.cx, 32);
    data.m_dblDPIScale = saved;
}

TEST(GlobalUtils, AlphaIconCopy)
{
    EXPECT_EQ(CVizoGlobalUtils::CreateAlphaIcon(nullptr), nullptr);
    // LoadIconW with a null instance returns a shared system icon that must not be destroyed. The
    // copy belongs to the caller, hence the single DestroyIcon on it below.
    HICON copy = CVizoGlobalUtils::CreateAlphaIcon(::LoadIconW(nullptr, IDI_APPLICATION));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(CVizoGlobalUtils::GetIconSize(copy).cx, ::GetSystemMetrics(SM_CXICON));
    ::DestroyIcon(copy);
}

// The size is 7 by 7 in a 20 by 20 rectangle, odd against even, so centring has to round: the
// block starts at 6 and ends at 13, leaving 6 before it and 7 after it. Right and bottom alignment
// start at 20 - 7 = 13.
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

// The filled part is the share of the range already covered, applied to the bounds, here 100 wide
// and 20 high. Position 50 of 100 fills 50 pixels, from 10 to 60. Vertically, 5 of 10 fills 10
// pixels measured up from the bottom, so the top becomes 40 - 10 = 30. From INT_MIN to INT_MAX
// even the length of the range overflows an int, yet 0 must still land in the middle. An empty
// range gives an all-zero rectangle instead of a division by zero.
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
        // The last argument selects the marquee form. The exact place of the block is left open;
        // the checks require that it stays within the left and right bounds and is never inverted,
        // also at the two ends of the range.
        const RECT r = CVizoGlobalUtils::CalcProgressFillRect(bounds, 0, 100, pos, FALSE, TRUE);
        EXPECT_GE(r.left, bounds.left);
        EXPECT_LE(r.right, bounds.right);
        EXPECT_LE(r.left, r.right);
    }
}

// Four different margins make it visible where each one goes. At 90 the left margin moves to the
// top and the bottom one to the left; -90 turns the other way. The angle need not be exact: 275
// behaves like -90, while 45 leaves the margins alone.
TEST(GlobalUtils, RotateMargins)
{
    struct {
        int angle;
        RECT expected;
    } const cases[] = {
        {90, {4, 1, 2, 3}}, {180, {1, 4, 3, 2}}, {-90, {2, 3, 4, 1}}, {275, {2, 3, 4, 1}}, {45, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        // The margins are rotated in place, so every case needs a fresh copy.
        RECT m{1, 2, 3, 4};
        CVizoGlobalUtils::RotateMargins(m, c.angle);
        EXPECT_EQ(m.left, c.expected.left) << c.angle;
        EXPECT_EQ(m.top, c.expected.top) << c.angle;
        EXPECT_EQ(m.right, c.expected.right) << c.angle;
        EXPECT_EQ(m.bottom, c.expected.bottom) << c.angle;
    }
}

// TRUE asks for whole notches of 120, FALSE for the raw delta. A zero delta counts as one notch
// forward, 120. A half notch of -60 still gives -1, where plain integer division would lose it as
// 0. The float version keeps the fraction: 180 / 120 = 1.5.
TEST(GlobalUtils, WheelDeltaAndDragThreshold)
{
    EXPECT_EQ(CVizoGlobalUtils::NormalizeWheelDelta(0, FALSE), 120);
    EXPECT_EQ(CVizoGlobalUtils::NormalizeWheelDelta(-60, TRUE), -1);
    EXPECT_EQ(CVizoGlobalUtils::NormalizeWheelDelta(240, TRUE), 2);
    EXPECT_EQ(CVizoGlobalUtils::NormalizeWheelDelta(-360, FALSE), -360);
    EXPECT_FLOAT_EQ(CVizoGlobalUtils::NormalizeWheelDeltaFloat(180.0f, TRUE), 1.5f);

    // The threshold is the system drag width but at least 2 pixels, and the expected value repeats
    // that floor. Moving exactly that far is not yet a drag; one pixel more is.
    const int cx = std::max(2, ::GetSystemMetrics(SM_CXDRAG));
    EXPECT_FALSE(CVizoGlobalUtils::IsBeyondDragThreshold(POINT{0, 0}, POINT{cx, 0}));
    EXPECT_TRUE(CVizoGlobalUtils::IsBeyondDragThreshold(POINT{0, 0}, POINT{cx + 1, 0}));
}

// A single ampersand is removed, also at the end of the text. A double one stands for a literal
// ampersand: it stays doubled by default and becomes one when the second argument is TRUE. In
// "&&&" with TRUE the first two collapse into one and the leftover third is dropped.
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
    // The switch lives in the shared utilities object, which is why this method is called through
    // an instance. It has to be set back to TRUE, or later callers would get their ampersands
    // unstripped.
    utils.m_bStripMnemonics = FALSE;
    CStringW kept = L"&File";
    utils.StripMnemonics(kept);
    EXPECT_STREQ(static_cast<LPCWSTR>(kept), L"&File");
    utils.m_bStripMnemonics = TRUE;
}

TEST(GlobalUtils, ColorName)
{
    // The fallback text lists red, green and blue in that order, each as two upper-case hex
    // digits: 171 is AB, and 1 is padded to 01.
    EXPECT_STREQ(static_cast<LPCWSTR>(CVizoGlobalUtils::GetColorName(RGB(1, 2, 3))), L"Hex={01,02,03}");
    EXPECT_STREQ(static_cast<LPCWSTR>(CVizoGlobalUtils::GetColorName(RGB(255, 171, 0))), L"Hex={FF,AB,00}");
    // A named colour from the graphics layer wins over the hex form.
    auto old = VizoSetGlobalHook(VizoGlobalHook::NamedColorLookup, [](LPARAM l) -> LRESULT {
        // The query travels as an address inside the LPARAM. Returning 0 means no name is known
        // and leads back to the hex form; returning 1 means the name has been written through
        // pName.
        auto* q = reinterpret_cast<VIZO_COLOR_NAME_QUERY*>(l);
        if (q->color != RGB(255, 0, 0))
            return 0;
        *q->pName = L"Red";
        return 1;
    });
    EXPECT_STREQ(static_cast<LPCWSTR>(CVizoGlobalUtils::GetColorName(RGB(255, 0, 0))), L"Red");
    EXPECT_STREQ(static_cast<LPCWSTR>(CVizoGlobalUtils::GetColorName(RGB(1, 2, 3))), L"Hex={01,02,03}");
    // The hook is process-wide, so the previous one is reinstated before the test ends.
    VizoSetGlobalHook(VizoGlobalHook::NamedColorLookup, old);
}

// An item holding a space is wrapped in quotes, and quotes inside it are doubled, so that a reader
// can tell where the item ends. The optional TRUE puts the new item in front. An empty list gets
// no separator before its first item.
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
    // The position is both input and output: each call moves it past the token it returns. A space
    // between quotes does not split, and the quotes stay part of the token. After "d" the position
    // is 9, the length of the text, and a further read returns an empty string.
    int pos = 0;
    EXPECT_STREQ(static_cast<LPCWSTR>(CVizoGlobalUtils::GetNextListToken(text, L" ", pos)), L"a");
    EXPECT_STREQ(static_cast<LPCWSTR>(CVizoGlobalUtils::GetNextListToken(text, L" ", pos)), L"\"b c\"");
    EXPECT_STREQ(static_cast<LPCWSTR>(CVizoGlobalUtils::GetNextListToken(text, L" ", pos)), L"d");
    EXPECT_EQ(pos, text.GetLength());
    EXPECT_TRUE(CVizoGlobalUtils::GetNextListToken(text, L" ", pos).IsEmpty());
    // With no separators the rest of the text comes back whole and the position does not move, so
    // a loop that waits for it to reach the end would not finish.
    int whole = 2;
    EXPECT_STREQ(static_cast<LPCWSTR>(CVizoGlobalUtils::GetNextListToken(text, L"", whole)), L"\"b c\" d");
    EXPECT_EQ(whole, 2);
}


// ---- Docking geometry, through recording fakes of the docking subsystem ----

struct CSmartMarkerDockManager : IVizoDockManager {
    // The defaults stand for smart docking not running and no marker under the pointer; the test
    // sets both directly.
    BOOL started = FALSE;
    int marker = -1;
    BOOL IsSmartDockingStarted() override { return started; }
    int GetHighlightedSmartMarker() override { return marker; }
};

// The bar spans 100 to 200 across and 100 to 300 down, with strips 10 pixels deep. Outer strips
// lie just outside the edges and inner ones just inside, so (150, 95) hits the top only as outer
// and (150, 105) only as inner. The allowed mask combines 0x1000 left, 0x2000 top, 0x4000 right
// and 0x8000 bottom; at a corner the first permitted side in the test order wins.
TEST(GlobalUtilsDocking, AlignmentStripsAndSmartMarkers)
{
    const CRect bar(100, 100, 200, 300);
    struct {
        CPoint pt;
        BOOL outer;
        DWORD allowed;
        BOOL hit;
        DWORD align;
    } const cases[] = {
        {CPoint(150, 95), TRUE, 0xF000, TRUE, 0x2000},  // above: top
        {CPoint(95, 95), TRUE, 0xF000, TRUE, 0x2000},   // corner: top is tested first
        {CPoint(95, 95), TRUE, 0xD000, TRUE, 0x1000},   // top not allowed: left
        {CPoint(150, 305), TRUE, 0xF000, TRUE, 0x8000}, // below: bottom
        {CPoint(205, 200), TRUE, 0xF000, TRUE, 0x4000}, // right
        {CPoint(150, 200), TRUE, 0xF000, FALSE, 0},     // inside is no outer strip
        {CPoint(150, 105), FALSE, 0xF000, TRUE, 0x2000},
        {CPoint(195, 200), FALSE, 0xF000, TRUE, 0x4000},
        {CPoint(150, 200), FALSE, 0xF000, FALSE, 0},    // the middle
        {CPoint(150, 130), TRUE, 0xF000, FALSE, 0},
    };
    for (const auto& c : cases) {
        DWORD align = 0;
        EXPECT_EQ(CVizoGlobalUtils::FindDockAlignment(c.pt, bar, 10, nullptr, c.outer, align, c.allowed), c.hit)
            << c.pt.x << "," << c.pt.y;
        if (c.hit) {
            EXPECT_EQ(align, c.align) << c.pt.x << "," << c.pt.y;
        }
    }

    CSmartMarkerDockManager smart;
    smart.started = TRUE;
    const DWORD markers[8] = {0x1000, 0x4000, 0x2000, 0x8000, 0x1000, 0x4000, 0x2000, 0x8000};
    for (int m = 0; m < 8; ++m) {
        smart.marker = m;
        DWORD align = 0;
        // The point (0, 0) is far from every strip, so the side can come only from the highlighted
        // marker. Markers 4 to 7 repeat the sides of 0 to 3.
        EXPECT_TRUE(CVizoGlobalUtils::FindDockAlignment(CPoint(0, 0), bar, 10, &smart, TRUE, align, 0xF000));
        EXPECT_EQ(align, markers[m]) << m;
    }
    smart.marker = -1;
    DWORD align = 0;
    // The same point hits the top strip in the first case above. While smart docking runs with no
    // marker highlighted, the strips are not used as a fallback.
    EXPECT_FALSE(CVizoGlobalUtils::FindDockAlignment(CPoint(150, 95), bar, 10, &smart, TRUE, align, 0xF000));
}

struct CFakeContainer : IVizoBarContainerManager {
    CWnd* pBar = nullptr;
    BOOL captionHit = FALSE;
    int calcCalls = 0;
    CWnd* BarFromCaptionOrTabArea(CPoint, BOOL& cap, BOOL& tab) override
    {
        cap = captionHit;
        tab = FALSE;
        return captionHit ? pBar : nullptr;
    }
    CWnd* BarFromPoint(CPoint, int, BOOL, BOOL& cap, BOOL& tab) override
    {
        // The bar is reported for whatever point is asked about, which leaves the decision about
        // edge strips to the code under test.
        cap = tab = FALSE;
        return pBar;
    }
    BOOL CalcDockRect(const CRect&, const CRect& target, DWORD align, CRect& dock) override
    {
        ++calcCalls;
        // Left docking yields a strip 20 wide, so the result is recognisable: a target from 100 to
        // 200 gives 100 to 120.
        dock = target;
        if (align == 0x1000)
            dock.right = dock.left + 20;
        return TRUE;
    }
};

struct CFakeDocking : CVizoDockingServices {
    CWnd* pTarget = nullptr;
    BOOL accepts = TRUE;
    BOOL IsDockingPane(CWnd*) override { return TRUE; }
    // Every side is enabled, so a refusal in the test comes from the pointer position or from
    // CanAcceptBar, not from the alignment mask.
    DWORD GetEnabledAlignment(CWnd*) override { return 0xF000; }
    DWORD GetCurrentAlignment(CWnd*) override { return 0x1000; }
    BOOL CanAcceptBar(CWnd* p, CWnd*) override { return p == pTarget && accepts; }
};

TEST(GlobalUtilsDocking, DockRectAgainstATarget)
{
    CWnd target, dragged;
    ASSERT_TRUE(target.CreateEx(0, L"STATIC", L"target", WS_POPUP | WS_VISIBLE, 100, 100, 100, 200, nullptr, nullptr));
    ASSERT_TRUE(dragged.CreateEx(0, L"STATIC", L"dragged", WS_POPUP | WS_VISIBLE, 400, 100, 80, 80, nullptr, nullptr));
    CFakeDocking docking;
    docking.pTarget = &target;
    // The scope object puts the fake in place of the real docking services. It is declared after
    // the fake and is therefore destroyed before it.
    CVizoNeighbourScope<CVizoDockingServices> scope(docking);
    CFakeContainer container;
    container.pBar = &target;

    CRect dock;
    // Starting from TRUE shows that docking at an edge clears the flag and does not merely leave
    // it alone.
    BOOL asTab = TRUE;
    CWnd* pTarget = nullptr;
    // Near the left inner edge: docked at the left of the target.
    EXPECT_TRUE(CVizoGlobalUtils::CalcDockRect(&container, &dragged, CPoint(105, 200), dock, asTab, pTarget));
    EXPECT_EQ(pTarget, &target);
    EXPECT_FALSE(asTab);
    EXPECT_EQ(dock, CRect(100, 100, 120, 300));

    // In the middle of the target: no edge strip, no target.
    EXPECT_FALSE(CVizoGlobalUtils::CalcDockRect(&container, &dragged, CPoint(150, 200), dock, asTab, pTarget));
    EXPECT_EQ(pTarget, nullptr);

    // On its caption: docked as a tab.
    container.captionHit = TRUE;
    // The point is 5 below the top edge, as close as the first point was to the left one, yet the
    // caption hit wins and the result is a tab.
    EXPECT_TRUE(CVizoGlobalUtils::CalcDockRect(&container, &dragged, CPoint(150, 105), dock, asTab, pTarget));
    EXPECT_TRUE(asTab);
    container.captionHit = FALSE;

    // A target that refuses the bar.
    docking.accepts = FALSE;
    // The point is the one that succeeded at first; the target's refusal is the only difference.
    EXPECT_FALSE(CVizoGlobalUtils::CalcDockRect(&container, &dragged, CPoint(105, 200), dock, asTab, pTarget));
    target.DestroyWindow();
    dragged.DestroyWindow();
}

struct COwnCaptionDialogs : CVizoDialogServices {
    CWnd* pDialog = nullptr;
    BOOL IsDialog(CWnd* p) override { return p == pDialog; }
    BOOL HasOwnCaption(CWnd* p) override { return p == pDialog; }
};

// Expected widths are built from live system metrics, so the test does not depend on one theme or
// DPI setting. A sizing frame with a caption uses the full sizing width, a child with a sizing
// frame the dialog frame width, and a bare sizing frame loses one border width.
TEST(GlobalUtils, SystemBorders)
{
    const int dlgX = ::GetSystemMetrics(SM_CXDLGFRAME);
    const int sizeX = ::GetSystemMetrics(SM_CXSIZEFRAME), padded = ::GetSystemMetrics(SM_CXPADDEDBORDER);
    struct {
        DWORD style;
        int cx;
    } const cases[] = {
        {WS_OVERLAPPEDWINDOW, sizeX + padded},
        {WS_THICKFRAME | WS_CHILD, dlgX + padded},
        {WS_THICKFRAME, sizeX - ::GetSystemMetrics(SM_CXBORDER) + padded},
        {WS_CAPTION, dlgX},       // padded-border compensation is off by default
        {WS_BORDER, dlgX},
        {0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CVizoGlobalUtils::GetSystemBordersFromStyle(c.style).cx, c.cx) << std::hex << c.style;

    // A toolkit dialog drawing its own caption counts as captioned.
    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, L"STATIC", L"dlg", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // Without the dialog services the plain popup style has no border. The same window gives the
    // dialog frame width once the fake claims it draws its own caption.
    EXPECT_EQ(CVizoGlobalUtils::GetSystemBorders(&dialog).cx, 0);
    COwnCaptionDialogs dialogs;
    dialogs.pDialog = &dialog;
    {
        CVizoNeighbourScope<CVizoDialogServices> scope(dialogs);
        EXPECT_EQ(CVizoGlobalUtils::GetSystemBorders(&dialog).cx, dlgX);
    }
    dialog.DestroyWindow();
    EXPECT_EQ(CVizoGlobalUtils::GetSystemBorders(nullptr).cx, 0);
}

// CY is an integer counting ten-thousandths, so 12.5 is stored as 125000. Because cy still holds
// that value when the empty string is converted, the 0 proves that the result is really written.
TEST(GlobalUtils, CurrencyAndDecimalText)
{
    CY cy{};
    ASSERT_TRUE(CVizoGlobalUtils::StringToCurrency(L"12.5", cy));
    EXPECT_EQ(cy.int64, 125000);
    ASSERT_TRUE(CVizoGlobalUtils::StringToCurrency(L"", cy)); // empty counts as 0
    EXPECT_EQ(cy.int64, 0);
    EXPECT_FALSE(CVizoGlobalUtils::StringToCurrency(L"twelve", cy));
    // Set again explicitly, so the text check does not rely on what the failed conversion left in
    // cy.
    cy.int64 = 125000;
    CStringW text;
    ASSERT_TRUE(CVizoGlobalUtils::CurrencyToString(cy, text));
    EXPECT_STREQ(static_cast<LPCWSTR>(text), L"12.5");

    DECIMAL dec{};
    ASSERT_TRUE(CVizoGlobalUtils::StringToDecimal(L"-3.25", dec));
    ASSERT_TRUE(CVizoGlobalUtils::DecimalToString(dec, text));
    EXPECT_STREQ(static_cast<LPCWSTR>(text), L"-3.25");
}

} // namespace
