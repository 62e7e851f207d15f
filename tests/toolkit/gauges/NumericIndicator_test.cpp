// The numeric indicator: formatting into cells, character kinds, overflow,
// animated changes and their interruption, drawing on both back ends.
#include "gallery/RangeControlsFixture.h"

#include "RecordingGraphicsManager.h"
#include "VizoNumericIndicatorImpl.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Rows of the table below fill this by position, so the field order is part of every row: {T, FIX,
// 7, 1, FALSE, FALSE, TRUE} means text style, fixed format, seven cells, one decimal, no sign
// cell, hidden point, leading zeros. Moving a field would silently change the meaning of the rows.
struct Options {
    int style = VIZO_NUMERIC_INDICATOR_TEXT;
    int format = VIZO_NUMERIC_INDICATOR_FORMAT_FIXED;
    int cells = 7;
    int decimals = 1;
    BOOL sign = FALSE;
    BOOL point = FALSE;
    BOOL zeros = TRUE;
};

void Apply(CVizoNumericIndicatorImpl& n, const Options& o)
{
    n.SetStyle(o.style);
    n.SetFormat(o.format);
    n.SetCells(o.cells);
    n.SetDecimals(o.decimals);
    n.SetDrawSign(o.sign);
    n.SetDrawDecimalPoint(o.point);
    n.SetDrawLeadingZeros(o.zeros);
}

// Kind of each drawn character, left to right ("0" digit ... "4" overflow).
std::string Kinds(CVizoNumericIndicatorImpl& n)
{
    std::vector<CVizoNumericIndicatorImpl::XDrawItem> items;
    n.LayoutCells(2, CVizoRect(0, 0, 200, 30), items);
    std::string s;
    // The layout lists items from the rightmost cell to the left, so each kind is inserted at the
    // front to read in display order. Separators are items of the same list but no characters, and
    // are skipped.
    for (const auto& it : items)
        if (!it.bSeparator)
            s.insert(s.begin(), static_cast<char>('0' + it.nKind));
    return s;
}

std::wstring W(const CString& s)
{
    return std::wstring(s.GetString());
}

// The short names keep a table row on one line. The style matters for the point: with seven cells
// 12.34 becomes 00012.3 in T, where the point takes a cell, and 000012.3 in D, where it shares
// one.
constexpr int D = VIZO_NUMERIC_INDICATOR_DIGITAL;
constexpr int EXP = VIZO_NUMERIC_INDICATOR_FORMAT_EXPONENT;
constexpr int HEX = VIZO_NUMERIC_INDICATOR_FORMAT_HEX;
constexpr int FIX = VIZO_NUMERIC_INDICATOR_FORMAT_FIXED;
constexpr int T = VIZO_NUMERIC_INDICATOR_TEXT;

class NumericIndicatorTest : public RangeControlsTest {};

} // namespace

TEST(NumericIndicatorCoreTest, ValuesFillTheCells)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        Options o;
        double value;
        // Text from FormatValue. It may be longer than the cells, as 123456789 is for four cells,
        // and it is empty when the format cannot express the value.
        const wchar_t* formatted;
        // Text that fills the cells, padded with spaces on the left. What does not fit becomes
        // Error when its five letters have room, and otherwise a dash in each cell.
        const wchar_t* shown;
        // One code per drawn character: 1 is a fractional digit, 2 the point, 3 the minus. Padding
        // cells give no item, so "   -5.5" yields 3021, while the blank sign place of " 0005.5"
        // does count, as a 0. In 1.235e+004 the exponent counts as plain digits: 0211100000.
        const char* kinds;
    } cases[] = {
        // The hidden point takes no cell; the fractional digit has its colour.
        {{T, FIX, 7, 1, FALSE, FALSE, TRUE}, 12.34, L"000012.3", L"0000123", "0000001"},
        {{T, FIX, 7, 1, FALSE, TRUE, TRUE}, 12.34, L"00012.3", L"00012.3", "0000021"},
        {{D, FIX, 7, 1, FALSE, TRUE, TRUE}, 12.34, L"000012.3", L"000012.3", "00000021"},
        {{T, FIX, 7, 1, TRUE, TRUE, TRUE}, -5.5, L"-0005.5", L"-0005.5", "3000021"},
        {{T, FIX, 7, 1, TRUE, TRUE, TRUE}, 5.5, L" 0005.5", L" 0005.5", "0000021"},
        {{T, FIX, 7, 1, TRUE, TRUE, FALSE}, -5.5, L"-5.5", L"   -5.5", "3021"},
        // Without a sign cell a negative value shows its magnitude.
        {{T, FIX, 7, 1, FALSE, TRUE, TRUE}, -5.5, L"00005.5", L"00005.5", "0000021"},
        {{T, FIX, 7, 1, FALSE, TRUE, FALSE}, -5.5, L"5.5", L"    5.5", "021"},
        {{T, FIX, 7, 0, FALSE, FALSE, TRUE}, 123456789, L"123456789", L"  Error", "44444"},
        {{T, FIX, 4, 0, FALSE, FALSE, TRUE}, 123456789, L"123456789", L"----", "4444"},
        {{T, HEX, 4, 0, FALSE, FALSE, TRUE}, 255, L"00FF", L"00FF", "0000"},
        {{T, HEX, 4, 0, FALSE, FALSE, FALSE}, 255, L"FF", L"  FF", "00"},
        {{T, EXP, 10, 3, FALSE, TRUE, TRUE}, 12346, L"1.235e+004", L"1.235e+004", "0211100000"},
        {{T, EXP, 10, 3, TRUE, TRUE, TRUE}, -12346, L"-1.23e+004", L"-1.23e+004", "3021100000"},
        // Hex shows only unsigned 32-bit numbers; nothing shows a non-finite value.
        {{T, HEX, 8, 0, FALSE, FALSE, TRUE}, -1, L"", L"   Error", "44444"},
        {{T, HEX, 8, 0, FALSE, FALSE, TRUE}, 4294967296.0, L"", L"   Error", "44444"},
        {{T, HEX, 8, 0, FALSE, FALSE, TRUE}, 4294967295.0, L"FFFFFFFF", L"FFFFFFFF", "00000000"},
        {{T, HEX, 4, 0, FALSE, FALSE, TRUE}, inf, L"", L"----", "4444"},
        {{T, FIX, 7, 1, FALSE, FALSE, TRUE}, inf, L"", L"  Error", "44444"},
        {{T, FIX, 7, 1, FALSE, FALSE, TRUE}, -inf, L"", L"  Error", "44444"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << " expecting " << CStringA(c.shown).GetString());
        // A new indicator for each row keeps the settings of one case from leaking into the next.
        CVizoNumericIndicatorImpl n;
        Apply(n, c.o);
        // Infinite and out-of-range numbers are accepted here as well; they only change what is
        // displayed. NaN is the value that SetValue refuses, as the next test checks.
        ASSERT_TRUE(n.SetValue(c.value, FALSE));
        CString s;
        // FormatValue works on the number passed in, GetDisplayText on the stored one, so the two
        // results can differ for the same value: 123456789 against Error.
        n.FormatValue(c.value, s);
        EXPECT_EQ(W(s), c.formatted);
        EXPECT_EQ(W(n.GetDisplayText()), c.shown);
        EXPECT_EQ(Kinds(n), c.kinds);
    }
}

TEST(NumericIndicatorCoreTest, BoundsAndDefaults)
{
    CVizoNumericIndicatorImpl n;
    EXPECT_EQ(n.GetMarginHorz(), 0);
    EXPECT_EQ(n.GetMarginVert(), 0);
    // The refused NaN must leave the stored value alone, which is still the initial 0.
    EXPECT_FALSE(n.SetValue(std::nan(""), FALSE));
    EXPECT_EQ(n.GetValue(0), 0);
    // Cells and decimals stay within 0..64, whatever a description says.
    n.SetCells(1000000000);
    EXPECT_EQ(n.GetCells(), 64);
    n.SetCells(-3);
    EXPECT_EQ(n.GetCells(), 0);
    n.SetCells(64);
    n.SetDecimals(1000);
    EXPECT_EQ(n.GetDecimals(), 64);
    n.SetDecimals(-1);
    EXPECT_EQ(n.GetDecimals(), 0);
    n.SetDecimals(64);
    // Even at the upper limits the number cannot fit: 1e300 has 301 digits before the point,
    // against 64 cells.
    n.SetValue(1e300, FALSE);
    CString shown = n.GetDisplayText();
    // The length is checked first because Trim changes the string itself: 59 spaces and Error make
    // up the 64 cells.
    EXPECT_EQ(shown.GetLength(), 64);
    EXPECT_EQ(W(shown.Trim()), L"Error");

    // Narrower than its margins: background and frame, no cells.
    CVizoNumericIndicatorImpl narrow(VIZO_NUMERIC_INDICATOR_DIGITAL);
    // One unit of width leaves no room between the left and right margins of the digital style.
    narrow.SetRect(CVizoRect(0, 0, 1, 30));
    CRecordingGraphicsManager gm(1, 0);
    narrow.OnDraw(&gm, CVizoRect(), 2);
    EXPECT_EQ(gm.calls.size(), 2u);

    // Digital and back: the margins become 2 by 2 and the colours look 0.
    n.SetStyle(VIZO_NUMERIC_INDICATOR_DIGITAL);
    EXPECT_EQ(static_cast<COLORREF>(n.GetColors().m_brDigit.GetColor()), RGB(47, 79, 79));
    // Going back does not restore the zero margins of a new text indicator, which the first checks
    // of this test saw; they stay positive and equal.
    n.SetStyle(VIZO_NUMERIC_INDICATOR_TEXT);
    EXPECT_GT(n.GetMarginHorz(), 0);
    EXPECT_EQ(n.GetMarginHorz(), n.GetMarginVert());
    EXPECT_EQ(static_cast<COLORREF>(n.GetColors().m_brDecimal.GetColor()), RGB(139, 0, 0));
}

TEST(NumericIndicatorCoreTest, DrawingUsesEachKindsBrushOnBothBackEnds)
{
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        CVizoNumericIndicatorImpl n;
        n.SetRect(CVizoRect(0, 0, 140, 30));
        n.SetValue(12.34, FALSE);
        CRecordingGraphicsManager gm(kind, kind == 1 ? 0 : 63);
        n.OnDraw(&gm, CVizoRect(), 1);
        EXPECT_TRUE(gm.calls.empty()) << "draws only in the dynamic pass";
        n.OnDraw(&gm, CVizoRect(), 2);
        const auto texts = gm.Ops("DrawText");
        // One DrawText for each of the seven cells: the hidden point takes none, so 12.34 is drawn
        // as 0000123.
        ASSERT_EQ(texts.size(), 7u);
        // Drawn right to left: the fractional 3 first, in the decimal colour.
        EXPECT_EQ(texts[0].color1, n.GetColors().m_brDecimal.GetColor());
        EXPECT_EQ(texts[1].color1, n.GetColors().m_brDigit.GetColor());
        // With zero margins the last cell ends exactly on the right edge of the element.
        EXPECT_NEAR(texts[0].rect.right, 140, 1e-9);
        EXPECT_EQ(gm.Ops("FillRectangle").size(), 1u + 6u) << "background and six separators";
        EXPECT_EQ(gm.Ops("DrawRectangle").size(), 1u);
        // Drawing the dynamic pass clears the dirty flag that the setters may have raised.
        EXPECT_FALSE(n.IsDirty());

        // Digital: "8" lights seven segments, the shared point is a square.
        CVizoNumericIndicatorImpl d(VIZO_NUMERIC_INDICATOR_DIGITAL);
        d.SetRect(CVizoRect(0, 0, 140, 30));
        d.SetCells(2);
        d.SetDecimals(0);
        // Without separators, the operations counted below come from the digits alone.
        d.SetSeparatorWidth(0);
        d.SetValue(8, FALSE);
        CRecordingGraphicsManager gd(kind, kind == 1 ? 0 : 63);
        d.OnDraw(&gd, CVizoRect(), 2);
        // Leading zeros are on, so 8 in two cells shows as 08: seven segments for the 8 and six
        // for the 0. A segment may be recorded as a filled geometry or as a line, so both
        // operations are added up.
        EXPECT_EQ(gd.Ops("FillGeometry").size() + gd.Ops("DrawLine").size(), 7u + 6u) << "08";
    }
}

TEST_F(NumericIndicatorTest, AnimatedChangeCrossFadesAndASetterJumpsToTheTarget)
{
    CVizoVisualContainerCtrl host;
    ASSERT_TRUE(host.Create(CRect(0, 0, 300, 100), Parent(), 5));
    auto* n = new CVizoNumericIndicatorImpl(VIZO_NUMERIC_INDICATOR_DIGITAL);
    n->SetRect(CVizoRect(10, 10, 150, 50));
    n->SetDecimals(0);
    host.GetVisualContainer()->Add(n);
    // Set without animation, so that 19 is the settled starting face; going on to 20 changes both
    // digits.
    n->SetValue(19, FALSE);
    ASSERT_TRUE(n->SetValue(20, TRUE, 500, 1));
    EXPECT_EQ(n->GetValue(0), 19) << "the value changes at the end";
    // The wait has to end in the middle of the animation, or the checks on the progress fail. The
    // later wait of 1000 has to outlast it.
    Wait(200);
    ASSERT_TRUE(n->IsAnimating());
    const double p = n->GetAnimationProgress();
    EXPECT_GT(p, 0);
    EXPECT_LT(p, 1);
    std::vector<CVizoNumericIndicatorImpl::XDrawItem> items;
    n->LayoutCells(2, n->GetRect(), items);
    // Item 0 is the last cell: ch holds the old digit 9 and chOther the incoming 0.
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[0].ch, L'9');
    EXPECT_EQ(items[0].chOther, L'0');

    // Both faces of the last cell are drawn, at 1 - p and p.
    CRecordingGraphicsManager gm(2);
    n->OnDraw(&gm, CVizoRect(), 2);
    // The opacities are compared with the p read above, so nothing that lets the animation
    // advance, such as a wait, may come between reading p and drawing.
    int faded = 0;
    for (const auto& c : gm.Ops("FillGeometry"))
        if (std::fabs(c.opacity - p) < 1e-9 || std::fabs(c.opacity - (1 - p)) < 1e-9)
            ++faded;
    EXPECT_GE(faded, 2);

    // Any setter that alters the layout would do here: the running change is ended and its target
    // 20 stored at once, not the old 19.
    n->SetSeparatorWidth(2);
    EXPECT_FALSE(n->IsAnimating());
    EXPECT_EQ(n->GetValue(0), 20);
    // Waits beyond the planned end, where a leftover animation step could still overwrite the
    // value.
    Wait(1000);
    EXPECT_EQ(n->GetValue(0), 20);
    host.DestroyWindow();
}

TEST_F(NumericIndicatorTest, NewValueDuringAnAnimationIsKept)
{
    CVizoVisualContainerCtrl host;
    ASSERT_TRUE(host.Create(CRect(0, 0, 300, 100), Parent(), 5));
    auto* n = new CVizoNumericIndicatorImpl;
    n->SetRect(CVizoRect(10, 10, 150, 50));
    host.GetVisualContainer()->Add(n);
    ASSERT_TRUE(n->SetValue(50, TRUE, 500, 1));
    Wait(150);
    // Immediate value, and a value equal to the shown one: each sticks.
    ASSERT_TRUE(n->SetValue(30, TRUE));
    // If the first animation were still alive, it would end during this wait and replace 30 with
    // its own target 50.
    Wait(1000);
    EXPECT_EQ(n->GetValue(0), 30);
    ASSERT_TRUE(n->SetValue(60, TRUE, 500, 1));
    Wait(150);
    // The new value equals the target of the running animation, while the stored value changes
    // only at the end. The call must still be taken as a new value and end the animation.
    ASSERT_TRUE(n->SetValue(60, TRUE));
    Wait(1000);
    EXPECT_EQ(n->GetValue(0), 60);
    EXPECT_FALSE(n->IsAnimating());
    host.DestroyWindow();
}

TEST(NumericIndicatorCoreTest, SizesThemesAndCopies)
{
    // Digital, no separators: the cells side by side plus the margins.
    CVizoNumericIndicatorImpl d(VIZO_NUMERIC_INDICATOR_DIGITAL);
    d.SetSeparatorWidth(0);
    CRecordingGraphicsManager gm(2);
    const double mh = d.GetMarginHorz(), mv = d.GetMarginVert();
    const CVizoSize size = d.GetDefaultSize(&gm, nullptr);
    // Each of the seven default cells is 10.5 wide plus its own two margins, and the outer margins
    // come on top. With margins of 2 that is 14.5 * 7 + 4 = 105.5 by 23.25.
    EXPECT_DOUBLE_EQ(size.cx, (10.5 + 2 * mh) * 7 + 2 * mh);
    EXPECT_DOUBLE_EQ(size.cy, 19.25 + 2 * mv);

    // Automatic font size: two thirds of the smaller of height and cell width.
    CVizoNumericIndicatorImpl t;
    t.SetRect(CVizoRect(0, 0, 140, 60));
    t.SetTextFormatAutoSize(TRUE);
    // Seven cells in a width of 140 are 20 wide each, less than the height of 60, so the width
    // decides. The font size follows each later change of cells or rectangle without another call.
    EXPECT_FLOAT_EQ(t.GetTextFormat().GetFontSize(), 20.0f * 2 / 3);
    t.SetCells(4);
    EXPECT_FLOAT_EQ(t.GetTextFormat().GetFontSize(), 35.0f * 2 / 3);
    t.SetRect(CVizoRect(0, 0, 400, 30));
    // Four cells in 400 are 100 wide, so now the height of 30 decides: 30 * 2 / 3 = 20.
    EXPECT_FLOAT_EQ(t.GetTextFormat().GetFontSize(), 20.0f);

    // Themes; a copy takes the settings and the themes.
    EXPECT_FALSE(t.SetColorTheme(0));
    // The first added theme gets index 1, because index 0 comes into being with it; the copy below
    // therefore counts two.
    EXPECT_EQ(t.AddColorTheme(5), 1);
    ASSERT_TRUE(t.SetColorTheme(0));
    CVizoNumericIndicatorColors green;
    green.m_brDigit = CVizoBrush(CVizoColor(0.0, 1.0, 0.0));
    t.SetColors(green);
    // Stores the edited colours in the selected theme 0. Theme 1 must not turn green, and green
    // must return when theme 0 is selected again.
    t.SaveColorTheme();
    ASSERT_TRUE(t.SetColorTheme(1));
    EXPECT_NE(static_cast<COLORREF>(t.GetColors().m_brDigit.GetColor()), RGB(0, 255, 0));
    ASSERT_TRUE(t.SetColorTheme(0));
    EXPECT_EQ(static_cast<COLORREF>(t.GetColors().m_brDigit.GetColor()), RGB(0, 255, 0));
    // Theme 0 is the selected one, and a selected theme cannot be removed.
    EXPECT_FALSE(t.RemoveColorTheme(0));
    t.SetValue(7, FALSE);
    CVizoNumericIndicatorImpl copy;
    copy.CopyFrom(t);
    EXPECT_EQ(copy.GetCells(), 4);
    EXPECT_EQ(copy.GetColorThemeCount(), 2);
}

TEST_F(NumericIndicatorTest, TextDigitsRollAndAClickIsReported)
{
    CVizoVisualContainerCtrl host;
    ASSERT_TRUE(host.Create(CRect(0, 0, 300, 100), Parent(), 5));
    auto* n = new CVizoNumericIndicatorImpl;
    n->SetRect(CVizoRect(10, 10, 150, 50));
    n->SetDecimals(0);
    n->SetCells(2);
    n->SetSeparatorWidth(0);
    n->SetID(3);
    host.GetVisualContainer()->Add(n);
    n->SetValue(19, FALSE);
    ASSERT_TRUE(n->SetValue(20, TRUE, 500, 3));
    Wait(200);
    const double p = n->GetAnimationProgress();
    ASSERT_GT(p, 0);
    CRecordingGraphicsManager gm(2);
    n->OnDraw(&gm, CVizoRect(), 2);
    // Each changing cell: clipped, the old digit moves up and the new one
    // comes from below (the value rises).
    const auto texts = gm.Ops("DrawText");
    // From 19 to 20 both cells change, and each draws its old and its new digit: four texts under
    // two clip areas.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(gm.Ops("SetClipArea").size(), 2u);
    EXPECT_EQ(gm.Ops("ReleaseClipArea").size(), 2u);
    // The element is 40 high and starts at 10. At p = 0.4 the old digit would be at -6 and the new
    // one at 34; both reach outside the cell, hence the clipping.
    EXPECT_NEAR(texts[0].rect.top, 10 - 40 * p, 1e-9);
    EXPECT_NEAR(texts[1].rect.top, 10 + 40 - 40 * p, 1e-9);

    std::vector<std::pair<WPARAM, LPARAM>> clicks;
    ParentHook() = [&](UINT msg, WPARAM wp, LPARAM lp, LRESULT&) {
        if (msg == VIZOMSG_DOVO_ON_GAUGE_CLICK)
            clicks.emplace_back(wp, lp);
        return false;
    };
    n->SetInteractive(TRUE);
    EXPECT_TRUE(n->OnMouseDown(0, CVizoPoint(20, 20)));
    n->OnMouseUp(0, CVizoPoint(21, 22));
    // A second release without a press in between must not report another click.
    n->OnMouseUp(0, CVizoPoint(21, 22));
    // The report may still be waiting in the message queue, so the queue is emptied before
    // counting.
    PlatformPumpMessages();
    ASSERT_EQ(clicks.size(), 1u);
    // The report carries the ID set above and the point of the release, 21, 22, not that of the
    // press.
    EXPECT_EQ(clicks[0].first, 3u);
    EXPECT_EQ(clicks[0].second, MAKELPARAM(21, 22));
    // The hook refers to the local list of clicks, so it has to go before that list does, and
    // before the window is destroyed.
    ParentHook() = nullptr;
    host.DestroyWindow();
}
