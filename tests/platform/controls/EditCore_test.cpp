// The edit control's window-free core: selection, replacement under the
// limit and filters, undo, word breaks and line layout.
#include "EditBuffer.h"
#include "EditLayout.h"

#include <gtest/gtest.h>

namespace {

// Fixed pitch: every character 8 pixels wide.
int Pitch8(const wchar_t*, int len) { return len * 8; }

TEST(EditBuffer, SetSelFollowsMessageRules)
{
    CEditBuffer b;
    b.SetText(L"hello world");
    struct {
        int start, end, wantAnchor, wantCaret;
    } cases[] = {
        {0, -1, 0, 11},  // all
        {3, 1, 3, 1},    // reversed keeps the caret at the end argument
        {-5, 99, 0, 11}, // clamped
        {4, 4, 4, 4},
    };
    for (auto& c : cases) {
        b.SetSel(c.start, c.end);
        EXPECT_EQ(b.Anchor(), c.wantAnchor) << c.start << "," << c.end;
        EXPECT_EQ(b.Caret(), c.wantCaret) << c.start << "," << c.end;
    }
    b.SetSel(2, 6);
    b.SetSel(-1, 0); // deselect, caret stays
    EXPECT_EQ(b.Anchor(), 6);
    EXPECT_EQ(b.Caret(), 6);
}

TEST(EditBuffer, TypingMergesIntoOneUndoStepAndUndoToggles)
{
    CEditBuffer b;
    b.SetText(L"ab");
    b.SetSel(2, 2);
    for (wchar_t c : std::wstring(L"cde"))
        EXPECT_EQ(b.TypeChar(c), EditResult::Done);
    EXPECT_EQ(b.Text(), L"abcde");
    EXPECT_TRUE(b.Modified());
    ASSERT_TRUE(b.Undo());
    EXPECT_EQ(b.Text(), L"ab");
    EXPECT_TRUE(b.CanRedo());
    ASSERT_TRUE(b.Undo()); // the second undo brings the typing back
    EXPECT_EQ(b.Text(), L"abcde");
    EXPECT_EQ(b.SelectedText(), L"cde");

    // Backspaces merge too, and undo restores the characters.
    b.SetSel(5, 5);
    b.DeleteBackward();
    b.DeleteBackward();
    EXPECT_EQ(b.Text(), L"abc");
    b.Undo();
    EXPECT_EQ(b.Text(), L"abcde");

    // A change that cannot be undone drops the older step instead of
    // leaving it to restore text at stale positions.
    b.SetSel(0, 0);
    b.ReplaceSel(L"XY", false);
    EXPECT_FALSE(b.CanUndo());
    EXPECT_FALSE(b.Undo());
    EXPECT_EQ(b.Text(), L"XYabcde");
}

TEST(EditBuffer, TypingOverASelectionIsOneUndoStepWithTheReplacedText)
{
    CEditBuffer b;
    b.SetText(L"hello world");
    b.SetSel(0, 5);
    for (wchar_t c : std::wstring(L"abc"))
        b.TypeChar(c);
    EXPECT_EQ(b.Text(), L"abc world");
    ASSERT_TRUE(b.Undo());
    EXPECT_EQ(b.Text(), L"hello world");
    EXPECT_EQ(b.SelectedText(), L"hello");
    ASSERT_TRUE(b.Undo()); // and back again, all three characters
    EXPECT_EQ(b.Text(), L"abc world");

    // Typing over a selection right after other typing starts its own step.
    b.SetText(L"xy");
    b.SetSel(2, 2);
    b.TypeChar(L'1');
    b.SetSel(0, 1);
    b.TypeChar(L'2');
    b.TypeChar(L'3');
    EXPECT_EQ(b.Text(), L"23y1");
    b.Undo();
    EXPECT_EQ(b.Text(), L"xy1");
}

TEST(EditBuffer, ReplacementHonoursLimitAndFilters)
{
    CEditBuffer b;
    b.SetLimit(5);
    b.SetText(L"abc");
    b.SetSel(3, 3);
    EXPECT_EQ(b.ReplaceSel(L"defg"), EditResult::Truncated);
    EXPECT_EQ(b.Text(), L"abcde");
    EXPECT_EQ(b.TypeChar(L'x'), EditResult::Refused);
    b.SetSel(0, 1); // replacing a selection makes room
    EXPECT_EQ(b.TypeChar(L'x'), EditResult::Done);
    EXPECT_EQ(b.Text(), L"xbcde");

    CEditBuffer one; // one line: a paste stops at the first break
    one.ReplaceSel(L"first\r\nsecond");
    EXPECT_EQ(one.Text(), L"first");
    EXPECT_EQ(one.TypeChar(L'\r'), EditResult::Refused);

    CEditBuffer digits;
    digits.m_bNumber = true;
    EXPECT_EQ(digits.TypeChar(L'7'), EditResult::Done);
    EXPECT_EQ(digits.TypeChar(L'.'), EditResult::Refused);

    CEditBuffer upper;
    upper.m_bUpperCase = true;
    upper.ReplaceSel(L"MiXed");
    EXPECT_EQ(upper.Text(), L"MIXED");

    CEditBuffer ro;
    ro.m_bReadOnly = true;
    ro.SetText(L"keep");
    ro.SetSel(0, -1);
    EXPECT_EQ(ro.TypeChar(L'a'), EditResult::Refused);
    EXPECT_FALSE(ro.DeleteBackward());
    EXPECT_EQ(ro.ReplaceSel(L"new"), EditResult::Done); // messages still may change it
}

TEST(EditBuffer, CrLfIsOneStepAndPasswordMasks)
{
    CEditBuffer b;
    b.m_bMultiLine = true;
    b.SetText(L"a\r\nb");
    EXPECT_EQ(b.NextPos(1), 3);
    EXPECT_EQ(b.PrevPos(3), 1);
    b.SetSel(2, 2); // between CR and LF snaps before the pair
    EXPECT_EQ(b.Caret(), 1);
    b.SetSel(3, 3);
    b.DeleteBackward();
    EXPECT_EQ(b.Text(), L"ab");
    EXPECT_EQ(b.TypeChar(L'\r'), EditResult::Done);
    EXPECT_EQ(b.Text(), L"a\r\nb");

    CEditBuffer p;
    p.m_chPassword = L'*';
    p.SetText(L"secret");
    EXPECT_EQ(p.DisplayText(), L"******");
}

TEST(EditBuffer, WordBreaks)
{
    CEditBuffer b;
    b.m_bMultiLine = true;
    b.SetText(L"one  two\r\nthree");
    struct {
        int pos, prev, next;
    } cases[] = {
        {0, 0, 5}, {2, 0, 5}, {5, 0, 8}, {7, 5, 8}, {8, 5, 10}, {10, 8, 15}, {15, 10, 15},
    };
    for (auto& c : cases) {
        EXPECT_EQ(b.PrevWordStart(c.pos), c.prev) << c.pos;
        EXPECT_EQ(b.NextWordStart(c.pos), c.next) << c.pos;
    }
    EXPECT_EQ(b.WordAt(1), std::make_pair(0, 5)); // the word with its trailing blanks
    EXPECT_EQ(b.WordAt(12), std::make_pair(10, 15));
    b.SetSel(8, 8);
    b.DeleteBackward(true); // Ctrl+Backspace removes "two"
    EXPECT_EQ(b.Text(), L"one  \r\nthree");
}

TEST(EditLayout, HardBreaksAndWordWrap)
{
    CEditLayout l;
    l.Build(L"ab\r\ncd\nef\r\n", Pitch8, 0, true);
    ASSERT_EQ(l.LineCount(), 4);
    EXPECT_EQ(l.Line(1).start, 4);
    EXPECT_EQ(l.Line(1).length, 2);
    EXPECT_EQ(l.Line(2).start, 7);
    EXPECT_EQ(l.Line(3).start, 11); // the empty line after the final break
    EXPECT_EQ(l.LineFromChar(5), 1);

    // 10 characters per line of 80 pixels.
    l.Build(L"the quick brown fox jumps", Pitch8, 80, true);
    ASSERT_EQ(l.LineCount(), 3);
    EXPECT_EQ(l.Line(0).start, 0);
    EXPECT_EQ(l.Line(0).length, 9); // "the quick", the blank hangs
    EXPECT_EQ(l.Line(1).start, 10);
    EXPECT_EQ(l.Line(2).start, 20);
    EXPECT_EQ(l.LineFromChar(10), 1); // a wrap point starts the next line

    // A word longer than a line is cut.
    l.Build(L"abcdefghijklmnop", Pitch8, 80, true);
    ASSERT_EQ(l.LineCount(), 2);
    EXPECT_EQ(l.Line(0).length, 10);

    // One-line mode ignores breaks.
    l.Build(L"a\r\nb", Pitch8, 0, false);
    EXPECT_EQ(l.LineCount(), 1);
}

TEST(EditLayout, PositionsAndHitTesting)
{
    CEditLayout l;
    l.Build(L"abcd\r\nxy", Pitch8, 0, true);
    EXPECT_EQ(l.XFromChar(2), 16);
    EXPECT_EQ(l.XFromChar(7), 8);
    struct {
        int line, x, want;
    } cases[] = {{0, -5, 0}, {0, 3, 0}, {0, 4, 1}, {0, 12, 2}, {0, 500, 4}, {1, 9, 7}, {1, 500, 8}, {7, 0, 6}};
    for (auto& c : cases)
        EXPECT_EQ(l.CharFromX(c.line, c.x), c.want) << c.line << "," << c.x;
}

// A paint or click on a megabyte line looks the position up without laying
// out the line again and again: measured characters stay near one pass.
TEST(EditLayout, HitTestingALongLineMeasuresItAboutOnce)
{
    long long measured = 0;
    auto counting = [&](const wchar_t*, int len) {
        measured += len;
        return len * 8;
    };
    const int n = 1 << 20;
    CEditLayout l;
    l.Build(std::wstring(static_cast<size_t>(n), L'a') + L"\r\nxy", counting, 0, true);
    measured = 0;
    struct {
        int x, want;
    } cases[] = {{3, 0}, {4, 1}, {8 * 5000 + 4, 5001}, {8 * 512 * 7 - 1, 512 * 7}, {8 * (n - 1) + 4, n}, {8 * n + 100, n}};
    for (auto& c : cases)
        EXPECT_EQ(l.CharFromX(0, c.x), c.want) << c.x;
    EXPECT_LT(measured, 2LL * n) << "characters measured";
    EXPECT_EQ(l.CharFromX(1, 9), n + 3); // the short line after it
}

// Typing at the end of a long line measures only its end again; a change
// further in, or another font, measures from there on. Tabs land on the
// same stops whether a line is measured whole or chunk by chunk.
TEST(EditLayout, RebuildsKeepTheWidthsOfAnUnchangedBeginning)
{
    long long measured = 0;
    int pitch = 8;
    // Tabs every 50 pixels from the line's start.
    auto measureAt = [&](const wchar_t* t, int len, int x0) {
        measured += len;
        int x = x0;
        for (int i = 0; i < len; ++i)
            x = t[i] == L'\t' ? (x / 50 + 1) * 50 : x + pitch;
        return x - x0;
    };
    std::wstring text(5000, L'a');
    CEditLayout l;
    l.Build(text, measureAt, 0, false, false);
    EXPECT_EQ(l.LineWidth(0), 5000 * 8);
    text += L'b';
    measured = 0;
    l.Build(text, measureAt, 0, false, true);
    EXPECT_EQ(l.XFromChar(5001), 5001 * 8);
    EXPECT_EQ(l.LineWidth(0), 5001 * 8);
    EXPECT_EQ(l.CharFromX(0, 4000 * 8 + 1), 4000);
    EXPECT_LT(measured, 1000) << "characters measured after one keystroke";

    // A change near the start: everything after it is measured anew.
    text[10] = L'\t';
    l.Build(text, measureAt, 0, false, true);
    EXPECT_EQ(l.XFromChar(5001), 100 + 4990 * 8); // ten characters, then a tab to 100
    // A wider font: nothing is kept.
    pitch = 9;
    l.Build(text, measureAt, 0, false, false);
    EXPECT_EQ(l.XFromChar(5001), 100 + 4990 * 9);

    // Tabs across chunk boundaries match a whole measure of each prefix.
    std::wstring tabs;
    for (int i = 0; i < 600; ++i)
        tabs += i % 7 == 3 ? L'\t' : L'x';
    l.Build(tabs + L"\r\nend", measureAt, 0, true, false);
    for (int k : {0, 1, 63, 64, 65, 200, 257, 511, 599, 600})
        EXPECT_EQ(l.PrefixWidth(0, k), measureAt(tabs.data(), k, 0)) << k;
    EXPECT_EQ(l.XFromChar(602), 0) << "the next line starts at 0";
}

} // namespace
