/*
 * Checks the functions that turn SVG attribute text into values: numbers with units, token lists,
 * colours, paints and style declarations. The tests call them directly on short strings, without a
 * document or a manager. Two pairs of readers are also held against each other: the two forms of
 * SVGSplitNumbers, and SVGParseDeclarations against SVGFindDeclaration. A change to how one of a
 * pair reads text has to be made in the other as well.
 */
#include "VizoSVGValues.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

TEST(SVGValues, Numbers) {
    struct Case {
        const wchar_t* text;
        double expected;
    };
    // The rows fix the unit sizes: 16 per em, 7 per ex and 96 per inch, so 72pt and 2.54cm both
    // give 96. They also fix the lenient reading: a comma is a decimal point, a minus inside a
    // number is skipped, a second point ends the number and a percent sign changes nothing.
    const Case cases[] = {
        {L"0.5e-3", 0.0005}, {L"1,5", 1.5}, {L"5px", 5}, {L"2em", 32}, {L"1in", 96}, {L"-0.25", -0.25},
        {L"1-2", 12}, {L"3ex", 21}, {L" 12 ", 12}, {L"+7", 7}, {L"2.5.5", 2.5}, {L"10%", 10}, {L"abc", 0},
        {L"72pt", 96}, {L"2.54cm", 96}, {L"1e2", 100},
    };
    // The default passed is -1, so the row "abc" shows that text without digits reads as 0 and not
    // as the default.
    for (const Case& c : cases) EXPECT_NEAR(c.expected, SVGParseNumber(c.text, -1), 1e-5) << CString(c.text).GetString();
    // The default is for blank text.
    EXPECT_EQ(7.0, SVGParseNumber(L"  ", 7.0));
    // Out-of-range text reads as the largest float: every value stays finite.
    EXPECT_EQ(static_cast<double>(FLT_MAX), SVGParseNumber(L"1e99999999999999"));
    // 1e40 would fit a double, so this shows that the limit is the float range.
    EXPECT_EQ(-static_cast<double>(FLT_MAX), SVGParseNumber(L"-1e40"));
    // A zero stays zero however large its exponent is.
    EXPECT_EQ(0.0, SVGParseNumber(L"0e99999999"));
    // The digits alone are beyond the float range, but the exponent brings the value down to 0.
    // The limit must therefore be applied to the whole value, not to the digits before the
    // exponent is read.
    EXPECT_EQ(0.0, SVGParseNumber(L"99999999999999999999999999999999999999999e-99999"));
}

TEST(SVGValues, Splitters) {
    // A new token starts at a sign or at a second decimal point, without any delimiter. The minus
    // after "e" belongs to the exponent and does not split.
    const CSVGTokens tokens = SVGSplitNumbers(L"M10-5.5.5e-3", L",");
    ASSERT_EQ(4u, tokens.size());
    EXPECT_EQ(CString(L"M"), tokens[0]);
    EXPECT_EQ(CString(L"10"), tokens[1]);
    EXPECT_EQ(CString(L"-5.5"), tokens[2]);
    EXPECT_EQ(CString(L".5e-3"), tokens[3]);
    // The runs are the same tokens, whatever the delimiters.
    for (const wchar_t* delimiters : {L",", L"", L"5"}) {
        // The text is held in a variable so that its buffer outlives the runs, which are pointers
        // with a length. A run need not be terminated, so its length has to be used when copying
        // it.
        const CString text = L"M10 20,3.5-1e5 5l.5.5";
        const CSVGTokens copies = SVGSplitNumbers(text, delimiters);
        CSVGTokenSpans runs;
        SVGSplitNumbers(text.GetString(), text.GetLength(), delimiters, runs);
        ASSERT_EQ(copies.size(), runs.size()) << delimiters;
        for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(copies[i], CString(runs[i].text, runs[i].length)) << delimiters;
    }
    // With "5" as the delimiter, "1525" leaves "1" and "2".
    EXPECT_EQ(2u, SVGSplitNumbers(L"1525", L"5").size());  // a digit may still delimit
    const CSVGTokens words = SVGSplitTokens(L"translate(10, 20)  rotate(5)", L",()");
    // The tokens are translate, 10, 20, rotate and 5. Blanks split although they are not among the
    // delimiters, and neighbouring delimiters give no empty tokens.
    ASSERT_EQ(5u, words.size());
    EXPECT_EQ(CString(L"rotate"), words[3]);

    int index = 0;
    double v = 0;
    const CSVGTokens mixed = {L"L", L"abc", L"5"};
    EXPECT_FALSE(SVGReadNumberToken(mixed, index, v, FALSE));  // a single letter
    index = 1;
    // A failed number read leaves index where it was: the next call still finds "abc" at 1 and
    // moves on to 2.
    EXPECT_FALSE(SVGReadNumberToken(mixed, index, v, FALSE));
    EXPECT_TRUE(SVGReadNumberToken(mixed, index, v, TRUE));  // long words accepted: reads as 0
    EXPECT_EQ(2, index);
    CVizoPoint pt;
    // A point is read as two numbers. Here "5" is taken as x and no y follows, so the call fails
    // with index already moved, unlike a failed number read.
    EXPECT_FALSE(SVGReadPointToken(mixed, index, pt, FALSE));
    EXPECT_EQ(3, index);  // the lone x was consumed
}

TEST(SVGValues, Colours) {
    // Each digit of the short form is doubled, so "a" stands for "aa".
    EXPECT_EQ(SVGParseColor(L"#aabbcc"), SVGParseColor(L"#abc"));
    // Four and eight digits end with alpha; other lengths are opaque black.
    EXPECT_EQ(CVizoColor(0xda / 255.0, 0x44 / 255.0, 0x53 / 255.0, 1), SVGParseColor(L"#DA4453ff"));
    EXPECT_EQ(CVizoColor(0xaa / 255.0, 0xbb / 255.0, 0xcc / 255.0, 0x80 / 255.0), SVGParseColor(L"#aabbcc80"));
    EXPECT_EQ(SVGParseColor(L"#aabbccdd"), SVGParseColor(L"#abcd"));
    // A wrong number of digits gives opaque black, whereas an unknown name or an rgb() with too
    // few parts gives the null colour. Callers can tell only the latter from a real colour.
    for (const wchar_t* odd : {L"#ab", L"#abcde", L"#abcdefa", L"#abcdefabc"})
        EXPECT_EQ(CVizoColor(0, 0, 0, 1), SVGParseColor(odd)) << odd;
    EXPECT_EQ(RGB(255, 0, 0), static_cast<COLORREF>(SVGParseColor(L"rgb(100%,0%,0%)")));
    // Components above 255 wrap around instead of being clamped: 256 becomes 0 and 257 becomes 1.
    EXPECT_EQ(RGB(0, 1, 2), static_cast<COLORREF>(SVGParseColor(L"rgb(256, 257, 2)")));
    EXPECT_TRUE(SVGParseColor(L"rgb(1,2)").IsNull());
    EXPECT_TRUE(SVGParseColor(L"none").IsNull());
    EXPECT_TRUE(SVGParseColor(L"nosuchcolour").IsNull());
    const CVizoColor half = SVGParseColor(L"rgba(0, 0, 255, 0.5)");
    EXPECT_EQ(RGB(0, 0, 255), static_cast<COLORREF>(half));
    EXPECT_EQ(0.5, half.alpha);
    EXPECT_EQ(RGB(0, 255, 0), static_cast<COLORREF>(SVGParseColor(L"hsl(120, 100%, 50%)")));
    EXPECT_EQ(RGB(0x19, 0x19, 0x70), static_cast<COLORREF>(SVGParseColor(L"MidnightBlue")));
    const CVizoColor grey = SVGParseColor(L"grey");
    EXPECT_EQ(RGB(128, 128, 128), static_cast<COLORREF>(grey));
    EXPECT_EQ(grey, SVGParseColor(L"GrEy"));
    EXPECT_EQ(grey, SVGParseColor(L"Gray"));
    // Index 15 is the Windows button face colour. Both names lead to it, whatever their case.
    EXPECT_EQ(SVGGetSysColor(15), static_cast<COLORREF>(SVGParseColor(L"buttonFace")));
    EXPECT_EQ(SVGGetSysColor(15), static_cast<COLORREF>(SVGParseColor(L"THREEDFACE")));
}

TEST(SVGValues, Paints) {
    // All six start unset, so each check below shows what SVGParsePaint alone has changed.
    CVizoSVGBrush none, current, transparent, ref, red, keep;
    SVGParsePaint(L"none", none);
    EXPECT_TRUE(none.m_bNone);
    EXPECT_FALSE(none.IsUnset());
    SVGParsePaint(L"currentColor", current);
    EXPECT_TRUE(current.m_bCurrentColor);
    SVGParsePaint(L"transparent", transparent);
    EXPECT_FALSE(transparent.m_bNone);  // not "none": it does not inherit
    EXPECT_EQ(0.0, transparent.GetOpacity());
    EXPECT_FALSE(transparent.IsUnset());
    SVGParsePaint(L"url(#grad) red", ref);
    EXPECT_EQ(CString(L"grad"), ref.m_strRefId);
    // Only the id is kept from a reference. The colour written after it is not taken, and the
    // brush stays empty.
    EXPECT_TRUE(ref.IsEmpty());
    SVGParsePaint(L" red ", red);
    EXPECT_EQ(RGB(255, 0, 0), static_cast<COLORREF>(red.GetColor()));
    SVGParsePaint(L"inherit", keep);
    // "inherit" leaves the brush as it was, just as if no paint had been given.
    EXPECT_TRUE(keep.IsUnset());
    EXPECT_EQ(CString(L"a b"), SVGGetUrlId(L"url('#a b')"));
    // A bare "#a" is not a url() and gives an empty id.
    EXPECT_EQ(CString(), SVGGetUrlId(L"#a"));
}

TEST(SVGValues, Declarations) {
    const CVizoSVGStyle style = SVGParseDeclarations(L"fill-opacity:0.3; opacity : 0.5;stroke:blue ;fill:red");
    EXPECT_EQ(CString(L"0.3"), style.Get(CVizoSVGStyle::FillOpacity));
    EXPECT_EQ(CString(L"0.5"), style.Get(CVizoSVGStyle::Opacity));
    EXPECT_EQ(CString(L"blue"), style.Get(CVizoSVGStyle::Stroke));
    EXPECT_EQ(CString(L"red"), style.Get(CVizoSVGStyle::Fill));
    EXPECT_TRUE(style.Get(CVizoSVGStyle::StrokeWidth).IsEmpty());
    // A property name inside a longer one is no match.
    EXPECT_TRUE(SVGParseDeclarations(L"fill-opacity:1").Get(CVizoSVGStyle::Opacity).IsEmpty());

    // Merge lets the argument's properties win and keeps those it does not set, so fill turns
    // green and stroke stays blue. Within a single list it is the other way round: the first of
    // two equal names counts.
    CVizoSVGStyle merged = style;
    merged.Merge(SVGParseDeclarations(L"fill:green"));
    EXPECT_EQ(CString(L"green"), merged.Get(CVizoSVGStyle::Fill));
    EXPECT_EQ(CString(L"blue"), merged.Get(CVizoSVGStyle::Stroke));
    EXPECT_EQ(CString(L"a b c"), SVGCollapseText(L"  a\r\n   b\n\tc "));
}

// The one-pass reader of a declaration list finds what the per-property search does.
TEST(SVGValues, DeclarationsReadAsThePropertySearchFindsThem) {
    const wchar_t* const texts[] = {
        L"fill:#fff;fill:red",                       // the first one counts
        L"stroke :blue;stroke-width: 2 ;opacity",    // a name without a value
        L"x-fill:red; fill\t:\tgreen",               // a name inside another, blanks before ':'
        L"font-family:a fill:b;display:none;",       // a name after a blank inside a value
        L"color:currentColor;marker-end:url(#m)",
        L";;mask:url(#a);;clip-path: url(#c)", L"", L"fill", L"fill-rule:evenodd;fill-opacity:.5;fill:none",
    };
    for (const wchar_t* text : texts) {
        const CVizoSVGStyle style = SVGParseDeclarations(text);
        // Every property is compared, including those the text lacks, for which both readers must
        // agree too. The index serves as enum value and as name index, so the names must stay in
        // enum order.
        for (int p = 0; p < CVizoSVGStyle::PropertyCount; ++p)
            EXPECT_EQ(SVGFindDeclaration(text, CVizoSVGStyle::GetPropertyName(p)), style.Get(static_cast<CVizoSVGStyle::Property>(p)))
                << CString(text).GetString() << " / " << CString(CVizoSVGStyle::GetPropertyName(p)).GetString();
    }
}
