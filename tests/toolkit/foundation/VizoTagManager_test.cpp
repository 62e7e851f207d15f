/*
 * Checks CVizoTagManager as a reader and writer of tagged text. A manager holds a text buffer, and
 * its Extract and Read calls cut the element they find out of it, so the order of calls on one
 * manager matters; PeekTag leaves the buffer as it was. Static Parse functions turn the text of a
 * value into colours, points, sizes and rectangles, while static Write functions build elements
 * that WriteItem and WriteTagBlock join into a document for a new manager to read back. The two
 * translation colours and the formatting switch belong to the class, so the fixture resets them
 * after each test.
 */
#include "VizoTagManager.h"

#include "Collections.h"
#include "Resources.h"
#include "VizoDrawManager.h"
#include "VizoToolTipParams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using TM = CVizoTagManager;

namespace {

// Restores the class-wide settings a test changes.
class TagManagerTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends the test body early, so a changed setting cannot leak into the
    // next test.
    void TearDown() override
    {
        // With the target at -1, ParseColor returns colours as written; the exact values in the
        // other colour tests rely on that.
        TM::m_clrBase = TM::m_clrTarget = static_cast<COLORREF>(-1);
        TM::m_bFormatTags = TRUE;
    }
};

} // namespace

TEST_F(TagManagerTest, ExtractFindsFirstElementAtAnyDepthAndCutsItOut)
{
    // The first COLOR sits inside OUTER and the second at the top level. The search goes by
    // position in the text, so the nested one comes out first and leaves an empty OUTER behind.
    TM tm(L"<OUTER><COLOR>1</COLOR></OUTER><COLOR> 2 </COLOR>");
    CString value;
    ASSERT_TRUE(tm.ExtractTag(L"COLOR", value));
    EXPECT_EQ(CString(L"1"), value);
    EXPECT_EQ(CString(L"<OUTER></OUTER><COLOR> 2 </COLOR>"), tm.GetBuffer());
    ASSERT_TRUE(tm.ExtractTag(L"COLOR", value));
    EXPECT_EQ(CString(L"2"), value);  // trimmed
    // Both elements are gone by now, so the call fails and the output still holds the "2" of the
    // last success.
    EXPECT_FALSE(tm.ExtractTag(L"COLOR", value));
    EXPECT_EQ(CString(L"2"), value);
}

TEST_F(TagManagerTest, ExtractCountsNestedElementsOfTheSameName)
{
    // The first closing tag belongs to the inner A. Only the second brings the nesting count back
    // to zero, so the value is the whole inner element and "rest" stays.
    TM tm(L"<A><A>x</A></A>rest");
    CString value;
    ASSERT_TRUE(tm.ExtractTag(L"A", value));
    EXPECT_EQ(CString(L"<A>x</A>"), value);
    EXPECT_EQ(CString(L"rest"), tm.GetBuffer());

    // Nested siblings, same-name elements after the close, look-alike names.
    const struct {
        // Each row gives the text, the value cut out and what remains. In the first row the depth
        // runs 1, 2, 1, 2, 1, 0, so the cut ends before the last A. AB does not count as A,
        // because the name must be followed directly by the closing bracket. In the third row the
        // match starts at the second "<", which leaves the first one in the rest.
        const wchar_t* text;
        const wchar_t* value;
        const wchar_t* rest;
    } cases[] = {
        {L"<A><A>x</A><A>y</A></A><A>z</A>", L"<A>x</A><A>y</A>", L"<A>z</A>"},
        {L"<AB><A>1</A></AB><A>2</A>", L"1", L"<AB></AB><A>2</A>"},
        {L"<<A>>v</A></A>", L">v", L"<</A>"},
        {L"<A><A><A>d</A></A>e</A>f", L"<A><A>d</A></A>e", L"f"},
    };
    for (const auto& c : cases) {
        // A new manager for each row, since extraction changes the buffer.
        TM each(c.text);
        ASSERT_TRUE(each.ExtractTag(L"A", value)) << c.text;
        EXPECT_EQ(CString(c.value), value) << c.text;
        EXPECT_EQ(CString(c.rest), each.GetBuffer()) << c.text;
    }
}

TEST_F(TagManagerTest, ExtractFailuresLeaveTheBufferAlone)
{
    // In order: no closing tag, an outer element left open after its inner one closes, another
    // name, a name in the wrong case, and a closing tag followed by an unfinished opening one.
    const wchar_t* texts[] = {L"<A>never closed", L"<A><A>x</A>", L"<B>x</B>", L"<a>x</a>", L"</A><A"};
    for (const wchar_t* text : texts) {
        TM tm(text);
        // The preset text shows that a failed call does not clear the output.
        CString value(L"kept");
        EXPECT_FALSE(tm.ExtractTag(L"A", value)) << text;
        EXPECT_EQ(CString(L"kept"), value);
        EXPECT_EQ(CString(text), tm.GetBuffer());
    }
    // The text holds exactly the tags an empty name would produce, so the refusal comes from the
    // name and not from a failed search.
    TM tm(L"<>x</>");
    CString value;
    EXPECT_FALSE(tm.ExtractTag(L"", value));
    EXPECT_FALSE(tm.ExtractTag(nullptr, value));
    // A null text gives an empty buffer.
    TM empty(nullptr);
    EXPECT_TRUE(empty.GetBuffer().IsEmpty());
}

// Reading a list in place sees what a manager over a copy of the cut-out
// list sees, and leaves the same rest behind.
TEST_F(TagManagerTest, ListItemsReadInPlaceMatchTheCutOutList)
{
    // In the second row the list ends before the item's closing tag. The cut-out list is then just
    // "<I>a", which has no complete item, so reading in place must not run past the list's end to
    // find the closing tag or the later I.
    const wchar_t* texts[] = {
        L"<X>0</X><L> <I> a </I><I><I>b</I></I>  <I>c</I> </L><I>out</I>",
        L"<L><I>a</L></I><I>b</I>",                  // an item closing past the list
        L"<P><L><L><I>n</I></L><I>m</I></L></P><L><I>2</I></L>",
        L"<L><J><I>deep</I></J><I></I></L>tail",
        L"<L>no items</L>",
        L"<L><I>open",                                // no list: nothing cut
        L"<I>x</I>",
    };
    for (const wchar_t* text : texts) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(text)));
        TM copy(text);
        std::vector<CString> expected;
        CString strList;
        // The reference result takes two steps: cut the list out, then take items from a second
        // manager until none is left. When the list has no closing tag, nothing is expected and
        // the buffer must stay whole.
        const BOOL bList = copy.ExtractTag(L"L", strList);
        if (bList) {
            TM list(strList);
            CString strItem;
            while (list.ExtractListItem(L"I", strItem))
                expected.push_back(strItem);
        }
        TM tm(text);
        std::vector<CString> items;
        // The item is handed over as an rvalue, so the callback may move it into its own storage.
        // The return value tells whether the list was found, not whether it had items: a list
        // without items still answers TRUE.
        EXPECT_EQ(bList, tm.ReadListItems(L"L", L"I", [&](CString&& strItem) { items.push_back(std::move(strItem)); }));
        EXPECT_EQ(expected, items);
        // Both ways must also remove the same stretch of text, or later reads from the two
        // managers would differ.
        EXPECT_EQ(copy.GetBuffer(), tm.GetBuffer());
    }
}

TEST_F(TagManagerTest, PeekFindsWhatExtractWouldAndLeavesTheBuffer)
{
    // The nested N comes first in the text, so it is the one found, and its value is trimmed just
    // as ExtractTag would trim it.
    const CString text(L"<O><N> inner </N></O><N>outer</N>");
    TM tm(text);
    CString value;
    ASSERT_TRUE(tm.PeekTag(L"N", value));
    EXPECT_EQ(CString(L"inner"), value);
    EXPECT_EQ(text, tm.GetBuffer());
    value = L"kept";
    EXPECT_FALSE(tm.PeekTag(L"M", value));
    EXPECT_EQ(CString(L"kept"), value);
}

TEST_F(TagManagerTest, DecodeFlagStripsQuotesAndEscapes)
{
    // After the C++ escapes the value is a quoted text holding a backslash, a "t" and the letters
    // LT. With the decode flag the outer quotes go, the backslash pair becomes a tab and LT
    // becomes "<".
    TM tm(L"<T>\"a\\tbLT\"</T>");
    CString value;
    ASSERT_TRUE(tm.ExtractTag(L"T", value, TRUE));
    EXPECT_EQ(CString(L"a\tb<"), value);
}

TEST_F(TagManagerTest, ScalarForms)
{
    // Each form has its own tag name, so that cutting one out does not disturb the others.
    TM tm(L"<B1>true</B1><B2>yes</B2><B3></B3><I1>12abc</I1><I2>abc</I2><I3> -5 </I3><I4>99999999999</I4>"
          L"<U1>-1</U1><U2>4294967296</U2><D1>1.5</D1><D2>x</D2><D3> </D3>");
    // 7 is neither TRUE nor FALSE, so it shows whether a call wrote to the variable.
    BOOL b = 7;
    EXPECT_TRUE(tm.ReadBool(L"B1", b));
    EXPECT_EQ(TRUE, b);
    // The result says that a value was present, not that it was well formed: "yes" is read
    // successfully, as FALSE.
    EXPECT_TRUE(tm.ReadBool(L"B2", b));
    EXPECT_EQ(FALSE, b);
    b = 7;
    EXPECT_FALSE(tm.ReadBool(L"B3", b));  // empty is not a value
    EXPECT_EQ(7, b);
    EXPECT_EQ(-1, tm.GetBuffer().Find(L"<B3>"));  // but it is consumed

    int n = 0;
    // Reading stops at the first character that is not part of the number, so "12abc" gives 12,
    // and "abc" gives 0 while still succeeding.
    EXPECT_TRUE(tm.ReadInt(L"I1", n));
    EXPECT_EQ(12, n);
    EXPECT_TRUE(tm.ReadInt(L"I2", n));
    EXPECT_EQ(0, n);
    EXPECT_TRUE(tm.ReadInt(L"I3", n));
    EXPECT_EQ(-5, n);
    EXPECT_TRUE(tm.ReadInt(L"I4", n));
    EXPECT_EQ(INT_MAX, n);  // saturates like a 32-bit long

    UINT u = 0;
    // The minus sign is accepted and the value wraps round to the largest 32-bit number.
    EXPECT_TRUE(tm.ReadUInt(L"U1", u));
    EXPECT_EQ(0xFFFFFFFFu, u);
    DWORD dw = 5;
    // 4294967296 is 2 to the power 32, whose low 32 bits are all zero. Starting from 5 shows that
    // the zero was really written.
    EXPECT_TRUE(tm.ReadDWord(L"U2", dw));
    EXPECT_EQ(0u, dw);  // low 32 bits of a 64-bit number

    double d = 9;
    EXPECT_TRUE(tm.ReadDouble(L"D1", d));
    EXPECT_DOUBLE_EQ(1.5, d);
    EXPECT_TRUE(tm.ReadDouble(L"D2", d));
    EXPECT_DOUBLE_EQ(0, d);
    d = 9;
    // A lone space is trimmed away, so this counts as an empty value and fails, unlike the "x"
    // above, which reads as 0.
    EXPECT_FALSE(tm.ReadDouble(L"D3", d));
    EXPECT_DOUBLE_EQ(9, d);
}

TEST_F(TagManagerTest, ColourForms)
{
    // A single piece is taken as a whole COLORREF: 16711680 is 0xFF0000, which is blue, because
    // red is the low byte. Three pieces are red, green and blue, and a fourth goes into the top
    // byte. Two pieces or five are refused, and those rows expect the preset value back. Pieces
    // are counted after empty ones are dropped, so "9, 8, " has two and fails.
    struct Case {
        const wchar_t* text;
        BOOL ok;
        COLORREF expected;
    } cases[] = {
        {L"255, 0, 0", TRUE, RGB(255, 0, 0)},
        {L"<R>255</R><G> 0</G><B>0 </B>", TRUE, RGB(255, 0, 0)},
        {L"16711680", TRUE, 16711680u},
        {L"", TRUE, 0},
        {L"1, 2", FALSE, 0x12345678},
        {L"1, 2, 3, 4, 5", FALSE, 0x12345678},
        {L"10, 20, 30, 40", TRUE, RGB(10, 20, 30) | (40u << 24)},
        {L"<A>40</A><R>10</R><G>20</G><B>30</B>", TRUE, RGB(10, 20, 30) | (40u << 24)},
        {L"256, 1, 2", TRUE, RGB(0, 1, 2)},  // low byte of each part
        {L"<R>1</R><G>2</G>7, 8, 9", TRUE, RGB(7, 8, 9)},  // parts incomplete: the rest is split
        // Plain numbers are split in place: the same pieces as the split.
        {L" 1 ,, 2 ,3 , ", TRUE, RGB(1, 2, 3)},  // empty pieces dropped
        {L",,,", TRUE, 0},                        // no piece: the whole text, no number
        {L"1 2, 3\t, 4x", TRUE, RGB(1, 3, 4)},   // a number ends at its first other character
        {L"-1", TRUE, 0xFFFFFFFFu},
        {L"9, 8, ", FALSE, 0x12345678},
    };
    for (const Case& c : cases) {
        // Set again for each row, so that a refused text can be seen to leave the colour
        // untouched.
        COLORREF clr = 0x12345678;
        EXPECT_EQ(c.ok, TM::ParseColor(c.text, clr)) << c.text;
        EXPECT_EQ(c.expected, clr) << c.text;
    }
}

TEST_F(TagManagerTest, TwoColoursInARowReadInOrder)
{
    // The first read cuts its element out, which makes the second COLOR the first match for the
    // next call. COLORS need not be opened first, since the search looks at any depth.
    TM tm(L"<COLORS><COLOR>1, 2, 3</COLOR><COLOR>4, 5, 6</COLOR></COLORS>");
    COLORREF first = 0, second = 0;
    EXPECT_TRUE(tm.ReadColor(L"COLOR", first));
    EXPECT_TRUE(tm.ReadColor(L"COLOR", second));
    EXPECT_EQ(RGB(1, 2, 3), first);
    EXPECT_EQ(RGB(4, 5, 6), second);
}

TEST_F(TagManagerTest, TranslationRehuesThreeNumberColoursNearTheBaseHue)
{
    // Red has hue 0 and blue has hue 4/6, with the hue measured as a fraction of the full circle.
    // The colour parsed below also has hue 0, the same as the base, so it should land on the
    // target's hue.
    TM::m_clrBase = RGB(255, 0, 0);
    TM::m_clrTarget = RGB(0, 0, 255);
    COLORREF clr = 0;
    ASSERT_TRUE(TM::ParseColor(L"200, 20, 20", clr));
    double h, s, l, h0, s0, l0;
    CVizoDrawManager::RGBtoHSL(clr, h, s, l);
    CVizoDrawManager::RGBtoHSL(RGB(200, 20, 20), h0, s0, l0);
    EXPECT_NEAR(4.0 / 6.0, h, 0.01);  // moved to the target's hue
    EXPECT_NEAR(l0, l, 0.01);  // target hue above 0.5 keeps the lightness

    // The fourth number is 0, so the result looks like a three-number colour. The count of the
    // numbers decides, not the value of the top byte.
    ASSERT_TRUE(TM::ParseColor(L"200, 20, 20, 0", clr));
    EXPECT_EQ(RGB(200, 20, 20), clr);  // four numbers are not translated
    // Green has hue 2/6, a third of the circle away from the red base.
    ASSERT_TRUE(TM::ParseColor(L"20, 200, 20", clr));
    EXPECT_EQ(RGB(20, 200, 20), clr);  // hue too far from the base
    // A target of -1 alone switches the translation off; the base is still red here.
    TM::m_clrTarget = static_cast<COLORREF>(-1);
    ASSERT_TRUE(TM::ParseColor(L"200, 20, 20", clr));
    EXPECT_EQ(RGB(200, 20, 20), clr);
}

TEST_F(TagManagerTest, PointsSizesAndRectangles)
{
    SIZE size{1, 1};
    EXPECT_FALSE(TM::ParseSize(L"5", size));  // no separator: not a size
    EXPECT_TRUE(TM::ParseSize(L"5, 7", size));
    EXPECT_EQ(5, size.cx);
    EXPECT_EQ(7, size.cy);
    // Cleared so that the 7 below can only come from the HEIGHT tag and not from the call before.
    size = SIZE{};
    EXPECT_TRUE(TM::ParseSize(L"<WIDTH>5</WIDTH><HEIGHT>7</HEIGHT>", size));
    EXPECT_EQ(7, size.cy);
    EXPECT_FALSE(TM::ParseSize(L"1, 2, 3", size));
    EXPECT_FALSE(TM::ParseSize(L", 5 ,", size));  // one piece
    // Empty pieces are dropped before counting: ",5,,-7," leaves 5 and -7, while ", 5 ," above
    // leaves only one piece.
    EXPECT_TRUE(TM::ParseSize(L",5,,-7,", size));
    EXPECT_EQ(-7, size.cy);

    POINT pt{};
    EXPECT_TRUE(TM::ParsePoint(L"<X>-3</X><Y>4</Y>", pt));
    EXPECT_EQ(-3, pt.x);
    EXPECT_EQ(4, pt.y);
    EXPECT_TRUE(TM::ParsePoint(L"<X>9</X>1, 2", pt));  // Y missing: the rest is split
    EXPECT_EQ(1, pt.x);

    // In the first form the far corner is the offset plus the size: 10 + 30 = 40 and 20 + 40 = 60.
    // In the plain form each number ends at its first foreign character, so "4x5" and "4 4" both
    // give 4. A plus sign is accepted and a number too large stops at INT_MAX.
    struct Case {
        const wchar_t* text;
        RECT expected;
    } cases[] = {
        {L"<OFFSET>10, 20</OFFSET><SIZE>30, 40</SIZE>", {10, 20, 40, 60}},
        {L"<LEFTTOP><X>1</X><Y>2</Y></LEFTTOP><RIGHTBOTTOM>3, 4</RIGHTBOTTOM>", {1, 2, 3, 4}},
        {L"<LEFT>1</LEFT><TOP>2</TOP><RIGHT>3</RIGHT><BOTTOM>4</BOTTOM>", {1, 2, 3, 4}},
        {L"1, 2, 3, 4", {1, 2, 3, 4}},
        {L" , 1,2 ,\n3, 4x5 ,", {1, 2, 3, 4}},
        {L"-1, 99999999999, +3, 4 4", {-1, INT_MAX, 3, 4}},
        // Half of the first form falls through to the third.
        {L"<OFFSET>10, 20</OFFSET><LEFT>1</LEFT><TOP>2</TOP><RIGHT>3</RIGHT><BOTTOM>4</BOTTOM>", {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        RECT rc{};
        ASSERT_TRUE(TM::ParseRect(c.text, rc)) << c.text;
        EXPECT_EQ(c.expected.left, rc.left) << c.text;
        EXPECT_EQ(c.expected.top, rc.top);
        EXPECT_EQ(c.expected.right, rc.right);
        EXPECT_EQ(c.expected.bottom, rc.bottom);
    }
    RECT rc{9, 9, 9, 9};
    EXPECT_FALSE(TM::ParseRect(L"1, 2, 3", rc));
    // Splitting at the commas gives five pieces, the second being "20</OFFSET>1", so the count is
    // wrong for a rectangle. The point with a lone X above differs: there the tag is gone before
    // the split.
    EXPECT_FALSE(TM::ParseRect(L"<OFFSET>10, 20</OFFSET>1, 2, 3, 4", rc));  // the tags take part in the split
    EXPECT_EQ(9, rc.left);
}

TEST_F(TagManagerTest, ScalarAndValueWritesReadBack)
{
    const RECT rect{-1, 2, 300, 400};
    const SIZE size{16, 15};
    const POINT point{-7, 8};
    // Each value differs from the default passed after it, since a value equal to its default
    // would produce no element to read back.
    CString doc;
    TM::WriteItem(doc, TM::WriteBool(L"B", TRUE, FALSE));
    TM::WriteItem(doc, TM::WriteInt(L"I", -42, 0));
    // Above INT_MAX, so a signed conversion on either side would show.
    TM::WriteItem(doc, TM::WriteUInt(L"U", 4000000000u, 0));
    TM::WriteItem(doc, TM::WriteDWord(L"DW", 7, 0));
    TM::WriteItem(doc, TM::WriteDouble(L"D", 2.25, 0));
    TM::WriteItem(doc, TM::WriteColor(L"C", RGB(1, 2, 3) | 0xFF000000u, static_cast<COLORREF>(-1)));
    TM::WriteItem(doc, TM::WriteRect(L"R", rect, RECT{}));
    TM::WriteItem(doc, TM::WriteSize(L"S", size, SIZE{}));
    TM::WriteItem(doc, TM::WritePoint(L"P", point, POINT{}));
    EXPECT_NE(-1, doc.Find(L"<D>2.250000</D>"));
    EXPECT_NE(-1, doc.Find(L"<C>1, 2, 3</C>"));  // the top byte is not written
    EXPECT_NE(-1, doc.Find(L"<R>-1, 2, 300, 400</R>"));

    // A single manager reads the elements in the order they were written, each by its own name.
    TM tm(doc);
    BOOL b = FALSE;
    int n = 0;
    UINT u = 0;
    DWORD dw = 0;
    double d = 0;
    COLORREF clr = 0;
    RECT rc{};
    SIZE sz{};
    POINT pt{};
    EXPECT_TRUE(tm.ReadBool(L"B", b) && b);
    EXPECT_TRUE(tm.ReadInt(L"I", n));
    EXPECT_EQ(-42, n);
    EXPECT_TRUE(tm.ReadUInt(L"U", u));
    EXPECT_EQ(4000000000u, u);
    EXPECT_TRUE(tm.ReadDWord(L"DW", dw));
    EXPECT_EQ(7u, dw);
    EXPECT_TRUE(tm.ReadDouble(L"D", d));
    EXPECT_DOUBLE_EQ(2.25, d);
    // Three numbers were written, so the top byte comes back as 0 and not as the 0xFF that went
    // in. The exact match also needs the translation to be off.
    EXPECT_TRUE(tm.ReadColor(L"C", clr));
    EXPECT_EQ(RGB(1, 2, 3), clr);
    EXPECT_TRUE(tm.ReadRect(L"R", rc));
    EXPECT_EQ(300, rc.right);
    EXPECT_EQ(400, rc.bottom);
    EXPECT_TRUE(tm.ReadSize(L"S", sz));
    EXPECT_EQ(15, sz.cy);
    EXPECT_TRUE(tm.ReadPoint(L"P", pt));
    EXPECT_EQ(-7, pt.x);

    // Values equal to their defaults are left out; WriteTag writes empty text only when forced.
    EXPECT_TRUE(TM::WriteInt(L"I", 3, 3).IsEmpty());
    EXPECT_TRUE(TM::WriteColor(L"C", 5, 5).IsEmpty());
    EXPECT_TRUE(TM::WriteRect(L"R", rect, rect).IsEmpty());
    // Empty text gives no element at all, so a reader would find the tag missing. The TRUE below
    // forces an empty element instead.
    EXPECT_TRUE(TM::WriteTag(L"T", CString()).IsEmpty());
    EXPECT_EQ(CString(L"<T></T>"), TM::WriteTag(L"T", CString(), TRUE));
}

TEST_F(TagManagerTest, StringsKeepTheirEntityPairingAndRoundTrip)
{
    // Encoding the line break keeps the value on one line, out of reach of the line breaks and
    // tabs that block formatting adds.
    const CString crlf = TM::WriteString(L"S", CString(L"a\r\nb"));
    EXPECT_EQ(CString(L"<S>a&#13;&#10;b</S>"), crlf);  // CR as "&#13;", LF as "&#10;"
    EXPECT_EQ(CString(L"&amp;&lt;&gt;&quot;&apos;&circ;&tilde;&#09;"), TM::EncodeEntities(L"&<>\"'^~\t"));

    // One pass: an encoded entity text stays that text.
    EXPECT_EQ(CString(L"&lt;"), TM::DecodeEntities(L"&amp;lt;"));
    // Tab, line feed and carriage return are each accepted in two spellings. An unknown entity and
    // a lone ampersand pass through unchanged.
    EXPECT_EQ(CString(L"\t\t\n\n\r\r&bogus; &"), TM::DecodeEntities(L"&#x9;&#09;&#xA;&#0A;&#xD;&#0D;&bogus; &"));

    // Some texts already look like entities. "&lt; is not <" is written as "&amp;lt; is not &lt;",
    // and a single decoding pass gives the original back.
    const wchar_t* texts[] = {L"a\r\nb", L"&lt; is not <", L"&amp;amp;", L"x &#10; y", L"^~\"'\t", L"",
                              L"\u00e9\u4e2d"};
    for (const wchar_t* text : texts) {
        // TRUE forces an element for the empty text too; without it that row would have nothing to
        // read. The "?" below must then be replaced by an empty string.
        TM tm(TM::WriteString(L"S", CString(text), TRUE));
        CString back(L"?");
        ASSERT_TRUE(tm.ReadString(L"S", back));
        EXPECT_EQ(CString(text), back);
    }
}

TEST_F(TagManagerTest, BlocksIndentOneTabPerLevel)
{
    // WriteItem puts a line break between items but no tab; the indent comes from the block that
    // wraps them.
    CString inner;
    TM::WriteItem(inner, TM::WriteInt(L"A", 1, 0));
    TM::WriteItem(inner, TM::WriteInt(L"B", 2, 0));
    CString block;
    TM::WriteTagBlock(block, L"X", inner);
    EXPECT_EQ(CString(L"<X>\r\n\t<A>1</A>\r\n\t<B>2</B>\r\n</X>"), block);

    CString outer;
    TM::WriteItem(outer, TM::WriteInt(L"C", 3, 0));
    // The block already has one tab before A and B, and wrapping it again adds one to each of its
    // lines, which makes two. The block is appended after C on a new line.
    TM::WriteTagBlock(outer, L"Y", block);
    EXPECT_EQ(CString(L"<C>3</C>\r\n<Y>\r\n\t<X>\r\n\t\t<A>1</A>\r\n\t\t<B>2</B>\r\n\t</X>\r\n</Y>"), outer);

    // A block without content is left out unless the last argument forces it.
    CString empty;
    TM::WriteTagBlock(empty, L"E", CString());
    EXPECT_TRUE(empty.IsEmpty());
    TM::WriteTagBlock(empty, L"E", CString(), TRUE);
    EXPECT_EQ(CString(L"<E></E>"), empty);

    // Switching formatting off affects only what is written from here on. The inner text was built
    // earlier with a line break, and that break is copied as it stands.
    TM::m_bFormatTags = FALSE;
    CString compact;
    TM::WriteItem(compact, TM::WriteInt(L"A", 1, 0));
    TM::WriteTagBlock(compact, L"X", inner);
    EXPECT_EQ(CString(L"<A>1</A><X>") + inner + L"</X>", compact);
}

TEST_F(TagManagerTest, ValuesHoldingLineBreaksReadBackUnchangedFromNestedBlocks)
{
    // The second value has tabs right after its line breaks, just like block indentation, so the
    // two must not be confused when the text is written or read.
    const CString values[] = {L"T\r\na", L"x\r\n\ty\r\n\t\tz"};
    // Puts V and W two blocks deep, so that a value's later lines pass through the indenting step
    // twice.
    const auto write = [](const CString& v, const CString& w) {
        CString inner;
        TM::WriteItem(inner, TM::WriteTag(L"V", v));
        TM::WriteItem(inner, TM::WriteTag(L"W", w));
        CString block, outer;
        TM::WriteTagBlock(block, L"X", inner);
        TM::WriteTagBlock(outer, L"Y", block);
        return outer;
    };
    const CString text = write(values[0], values[1]);
    CString y, x, v, w;
    TM outer(text);
    // Reading goes from the outside in, with a new manager over the content of each level. Any tab
    // gained or lost inside a value on the way would show in the comparisons below.
    ASSERT_TRUE(outer.ReadTag(L"Y", y));
    TM block(y);
    ASSERT_TRUE(block.ReadTag(L"X", x));
    TM inner(x);
    ASSERT_TRUE(inner.ReadTag(L"V", v));
    ASSERT_TRUE(inner.ReadTag(L"W", w));
    EXPECT_EQ(values[0], v);
    EXPECT_EQ(values[1], w);
    EXPECT_EQ(text, write(v, w)); // a second write changes nothing either
}

TEST_F(TagManagerTest, ToolTipParametersReadOverTheirDefaults)
{
    CVizoToolTipParams params;
    params.m_nMaxDescrWidth = 999;  // replaced by the default when the block is read
    // Only four settings are given. The other fields checked below must come from the defaults,
    // not from what the structure held before: the width goes from 999 to 200.
    TM tm(L"<TT><BALLON>TRUE</BALLON><COLOR_FILL>1, 2, 3</COLOR_FILL><GRADIENT_ANGLE>45</GRADIENT_ANGLE>"
          L"<DRAW_SEPARATOR>true</DRAW_SEPARATOR></TT>");
    ASSERT_TRUE(tm.ReadToolTipParams(L"TT", params));
    EXPECT_TRUE(params.m_bBalloonTooltip);
    EXPECT_TRUE(params.m_bDrawIcon);
    EXPECT_TRUE(params.m_bDrawDescription);
    EXPECT_EQ(200, params.m_nMaxDescrWidth);
    EXPECT_FALSE(params.m_bRoundedCorners);
    EXPECT_TRUE(params.m_bBoldLabel);
    EXPECT_EQ(RGB(1, 2, 3), params.m_clrFill);
    EXPECT_EQ(static_cast<COLORREF>(-1), params.m_clrFillGradient);
    EXPECT_EQ(45, params.m_nGradientAngle);
    EXPECT_EQ(static_cast<COLORREF>(-1), params.m_clrText);
    EXPECT_TRUE(params.m_bDrawSeparator);

    params.m_nMaxDescrWidth = 5;
    // The first read cut the TT block out, so this one fails. It leaves the 5 in place, which
    // shows that the defaults are applied only when the block is found.
    EXPECT_FALSE(tm.ReadToolTipParams(L"TT", params));
    EXPECT_EQ(5, params.m_nMaxDescrWidth);
}

TEST_F(TagManagerTest, SplittingText)
{
    // A text without the separator gives FALSE and no items, not one item holding the whole text.
    // An empty text and an empty separator do the same. The separator is matched as a whole, so
    // "a;;b" splits once at ";;".
    struct Case {
        const wchar_t* text;
        const wchar_t* sep;
        BOOL trim, keepEmpty;
        std::vector<const wchar_t*> items;
    } cases[] = {
        {L"a, b ,c", L",", TRUE, FALSE, {L"a", L"b", L"c"}},
        {L"a,,b,", L",", FALSE, FALSE, {L"a", L"b"}},
        {L"a,,b,", L",", FALSE, TRUE, {L"a", L"", L"b", L""}},
        {L"single", L",", TRUE, FALSE, {}},
        {L"a;;b", L";;", FALSE, FALSE, {L"a", L"b"}},
        {L"", L",", TRUE, TRUE, {}},
        {L"a,b", L"", TRUE, TRUE, {}},
    };
    for (const Case& c : cases) {
        CStringArray items;
        // A leftover item shows that the array is emptied first, also when the call returns FALSE.
        items.Add(L"stale");
        EXPECT_EQ(c.items.empty() ? FALSE : TRUE, TM::ParseString(c.text, c.sep, items, c.trim, c.keepEmpty)) << c.text;
        ASSERT_EQ(static_cast<INT_PTR>(c.items.size()), items.GetSize()) << c.text;
        for (size_t i = 0; i < c.items.size(); ++i)
            EXPECT_EQ(CString(c.items[i]), items[static_cast<INT_PTR>(i)]);
    }
}

TEST_F(TagManagerTest, Utf8Conversions)
{
    LPWSTR wide = nullptr;
    // The accented letter takes two bytes, so four bytes become three characters. The count leaves
    // out the terminating zero, which the comparison below still needs.
    EXPECT_EQ(3, TM::UTF8ToUnicode("a\xc3\xa9z", wide));
    ASSERT_NE(nullptr, wide);
    EXPECT_EQ(std::wstring(L"a\u00e9z"), std::wstring(wide));
    // The conversion allocates the buffer with new[] and the caller must free it.
    delete[] wide;
    // The third argument limits the conversion, and the shortened result is still terminated.
    EXPECT_EQ(1, TM::UTF8ToUnicode("xyz", wide, 1));
    EXPECT_EQ(std::wstring(L"x"), std::wstring(wide));
    delete[] wide;
    // The pointer still holds the freed address here, so an empty input must set it to null for
    // the next check to pass.
    EXPECT_EQ(0, TM::UTF8ToUnicode("", wide));
    EXPECT_EQ(nullptr, wide);

    LPSTR narrow = nullptr;
    EXPECT_EQ(4, TM::ConvertToUTF8(L"a\u00e9z", narrow));
    ASSERT_NE(nullptr, narrow);
    EXPECT_STREQ("a\xc3\xa9z", narrow);
    delete[] narrow;
    // The same rule the other way round: empty input gives 0 and a null pointer, with nothing to
    // free.
    EXPECT_EQ(0, TM::UnicodeToUTF8(L"", narrow));
    EXPECT_EQ(nullptr, narrow);
}

TEST_F(TagManagerTest, LoadsAnEightBitTextResource)
{
    // The zero byte in the middle is part of the data, and the size registered below reaches past
    // it, leaving out only the literal's own terminator. HIDDEN must therefore be dropped by the
    // loader and not by a short size.
    static const unsigned char style[] = "<VERSION>3</VERSION>\xe9\0<HIDDEN>1</HIDDEN>";
    static const LUMBR_RESOURCE_ENTRY entries[] = {
        {{0, L"STYLE_XML"}, {0, L"TEST_STYLE"}, 0x0409, style, sizeof(style) - 1},
    };
    // Registered for the rest of the run (registering again answers the same
    // module): forgetting every module would take the toolkit's resources
    // away from the tests that follow.
    static const LUMBR_RESOURCE_MODULE_DATA module = {"tagmanager_test", false, entries, 1};
    PlatformRegisterResourceModule(&module);

    TM tm(L"old");
    // A resource not found and a null name both fail and leave the "old" text in the buffer; only
    // a successful load replaces it.
    EXPECT_FALSE(tm.LoadFromResource(L"MISSING", L"STYLE_XML"));
    EXPECT_FALSE(tm.LoadFromResource(nullptr, L"STYLE_XML"));
    EXPECT_EQ(CString(L"old"), tm.GetBuffer());
    ASSERT_TRUE(tm.LoadFromResource(L"TEST_STYLE", L"STYLE_XML"));
    EXPECT_EQ(CString(L"<VERSION>3</VERSION>\u00e9"), tm.GetBuffer());  // ANSI page, up to the zero byte
}
