/*
 * Fixes the exact behaviour of CString: searching, editing, text conversion and printf-style
 * formatting. Expected formatting results follow the Windows C run time instead of the host's, for
 * example in three-digit exponents and in what %s means. Many cases sit on an edge, where an index
 * is clamped, refused or answered with -1. The resource string tests put in their own loader hook
 * and restore the old one at the end.
 */
#include "Exception.h"
#include "String.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Copies by length rather than up to the first null character, so a wrong length or an embedded
// null makes a comparison fail.
std::wstring W(const CString& s)
{
    return std::wstring(s.GetString(), static_cast<size_t>(s.GetLength()));
}

TEST(CString, FindMidAndFriendsAtTheEdges)
{
    const CString s(L"abcabc");
    EXPECT_EQ(s.Find(L'c'), 2);
    EXPECT_EQ(s.Find(L'c', 3), 5);
    EXPECT_EQ(s.Find(L'c', 6), -1);
    // A negative start finds nothing; it is not treated as 0.
    EXPECT_EQ(s.Find(L'a', -1), -1);
    EXPECT_EQ(s.Find(L"bc", 2), 4);
    EXPECT_EQ(s.Find(L""), 0);
    // An empty search text is found at its start position, up to and including the length, 6.
    EXPECT_EQ(s.Find(L"", 6), 6);
    EXPECT_EQ(s.Find(L"", 7), -1);
    EXPECT_EQ(s.ReverseFind(L'b'), 4);
    EXPECT_EQ(s.FindOneOf(L"xc"), 2);
    EXPECT_EQ(s.FindOneOf(L""), -1);

    struct Case {
        int first, count;
        const wchar_t* expected;
    };
    // A negative start is moved to 0 and the count stays whole, so (-2, 2) gives "ab". A count
    // past the end is cut short, and a negative count gives an empty string.
    const Case mids[] = {{0, 3, L"abc"}, {4, 10, L"bc"}, {6, 1, L""}, {-2, 2, L"ab"}, {2, -1, L""}, {100, 1, L""}};
    for (const auto& c : mids)
        EXPECT_EQ(W(s.Mid(c.first, c.count)), c.expected) << c.first << "," << c.count;
    EXPECT_EQ(W(s.Mid(4)), L"bc");
    EXPECT_EQ(W(s.Left(-1)), L"");
    EXPECT_EQ(W(s.Left(99)), L"abcabc");
    EXPECT_EQ(W(s.Right(2)), L"bc");
    EXPECT_EQ(W(s.Right(99)), L"abcabc");
}

TEST(CString, BadIndexThrowsInvalidArgument)
{
    CString s(L"ab");
    EXPECT_EQ(s.GetAt(2), L'\0');  // the terminator may be read
    // These are the nearest values outside the readable range of 0 to 2.
    for (int i : {-1, 3}) {
        try {
            s.GetAt(i);
            ADD_FAILURE() << "no exception for " << i;
        } catch (CInvalidArgException* e) {
            e->Delete();
        }
    }
    try {
        // The terminator at index 2 may be read but not overwritten.
        s.SetAt(2, L'x');
        ADD_FAILURE() << "SetAt past the end";
    } catch (CInvalidArgException* e) {
        e->Delete();
    }
}

TEST(CString, TokenizeWalksTokensAndEndsWithMinusOne)
{
    const CString s(L",,a,,bb,c");
    std::vector<std::wstring> tokens;
    std::vector<int> positions;
    int pos = 0;
    CString tok = s.Tokenize(L",", pos);
    // The last token still comes with a position other than -1, so it is stored; -1 arrives
    // together with an empty string on the call after it.
    while (pos != -1) {
        tokens.push_back(W(tok));
        positions.push_back(pos);
        tok = s.Tokenize(L",", pos);
    }
    EXPECT_EQ(tokens, (std::vector<std::wstring>{L"a", L"bb", L"c"}));
    // Each position is one past the delimiter that ended the token. "c" is ended by the terminator
    // at index 9, which gives 10.
    EXPECT_EQ(positions, (std::vector<int>{4, 8, 10}));
    EXPECT_TRUE(tok.IsEmpty());

    pos = 0;
    EXPECT_TRUE(CString(L",,,").Tokenize(L",", pos).IsEmpty());
    EXPECT_EQ(pos, -1);

    // No delimiters: the rest is one token, and the walk stops after it.
    pos = 1;
    EXPECT_EQ(W(CString(L"xyz").Tokenize(L"", pos)), L"yz");
    EXPECT_TRUE(CString(L"xyz").Tokenize(L"", pos).IsEmpty());
    EXPECT_EQ(pos, -1);
}

TEST(CString, EditingOperations)
{
    CString s(L"a.b.c");
    EXPECT_EQ(s.Replace(L".", L"::"), 2);
    EXPECT_EQ(W(s), L"a::b::c");
    // An empty search text changes nothing and must not loop forever.
    EXPECT_EQ(s.Replace(L"", L"x"), 0);
    EXPECT_EQ(s.Replace(L"::", L""), 2);
    EXPECT_EQ(W(s), L"abc");
    CString overlapping(L"aaaa");
    // Matches do not overlap and the replacement is not searched again: two pairs become "aa", not
    // a single "a".
    EXPECT_EQ(overlapping.Replace(L"aa", L"a"), 2);
    EXPECT_EQ(W(overlapping), L"aa");
    EXPECT_EQ(s.Replace(L'b', L'B'), 1);
    // Insert and Delete return the new length, and an index or count past the end is clamped.
    EXPECT_EQ(s.Insert(1, L"XY"), 5);
    EXPECT_EQ(s.Insert(99, L'!'), 6);
    EXPECT_EQ(W(s), L"aXYBc!");
    EXPECT_EQ(s.Delete(1, 2), 4);
    EXPECT_EQ(s.Delete(3, 99), 3);
    EXPECT_EQ(W(s), L"aBc");
    EXPECT_EQ(s.Remove(L'B'), 1);
    EXPECT_EQ(W(s), L"ac");

    CString t(L"  \t x y \r\n");
    // Trim edits the string in place, so each check works on its own copy and t keeps its spaces.
    EXPECT_EQ(W(CString(t).Trim()), L"x y");
    EXPECT_EQ(W(CString(t).TrimLeft()), L"x y \r\n");
    EXPECT_EQ(W(CString(L"xxaxx").Trim(L'x')), L"a");
    EXPECT_EQ(W(CString(L"-+a+-").TrimRight(L"+-")), L"-+a");
    // The argument is a set of characters, so their order does not matter.
    EXPECT_EQ(W(CString(L"abc12").SpanIncluding(L"cba")), L"abc");
    EXPECT_EQ(W(CString(L"abc;d").SpanExcluding(L";")), L"abc");
    EXPECT_EQ(W(CString(L"ÄÉßaZ\u0416\u0141").MakeLower()), L"äéßaz\u0436\u0142");
    // The capital of U+00FF is U+0178, which lies outside Latin-1, so a fixed offset between cases
    // would be wrong here.
    EXPECT_EQ(W(CString(L"äéaz\u0436\u0142\u00FF").MakeUpper()), L"ÄÉAZ\u0416\u0141\u0178");
    EXPECT_EQ(W(CString(L"abc").MakeReverse()), L"cba");
}

TEST(CString, ComparisonsAreOrdinalAndCaseFoldingIsLocaleFree)
{
    EXPECT_LT(CString(L"B").Compare(L"a"), 0);
    EXPECT_EQ(CString(L"Straße").CompareNoCase(L"STRAßE"), 0);
    EXPECT_EQ(CString(L"Ärger").CompareNoCase(L"äRGER"), 0);
    EXPECT_LT(CString(L"abc").CompareNoCase(L"ABD"), 0);
    // Plain code order puts é (E9) after z (7A); a dictionary order would not.
    EXPECT_GT(CString(L"\u00E9").Compare(L"z"), 0);
    EXPECT_TRUE(CString(L"x") == L"x");
    EXPECT_TRUE(L"x" != CString(L"y"));
    EXPECT_TRUE(CString(L"a") < CString(L"b"));
    EXPECT_EQ(W(L"<" + CString(L"a") + L'>' + CString(L"!")), L"<a>!");
}

TEST(CString, BufferAccess)
{
    CString s(L"abc");
    wchar_t* p = s.GetBuffer(10);
    wcscpy(p, L"hello");
    // With no argument the length is found from the terminator, so the caller must have written
    // one.
    s.ReleaseBuffer();
    EXPECT_EQ(W(s), L"hello");
    p = s.GetBufferSetLength(2);
    p[1] = L'E';
    s.ReleaseBuffer();
    EXPECT_EQ(W(s), L"hE");
    p = s.GetBuffer(5);
    p[0] = L'x';
    // An explicit length cuts the text there: "xE" becomes "x".
    s.ReleaseBuffer(1);
    EXPECT_EQ(W(s), L"x");
}

TEST(CString, NarrowAndWideConvertThroughUtf8WithAnsiFallback)
{
    const CStringW w(L"a\u00E9\u20AC\U0001F600");
    const CStringA a(w);
    // The four characters take one, two, three and four bytes in UTF-8.
    EXPECT_STREQ(a.GetString(), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(W(CStringW(a)), W(w));
    // Not UTF-8: Windows-1252 bytes.
    EXPECT_EQ(W(CStringW("caf\xE9 \x80")), L"café €");
    // The result counts two characters, not three bytes, and the caller must free it.
    BSTR b = CStringA("x\xC3\xA9").AllocSysString();
    EXPECT_EQ(SysStringLen(b), 2u);
    EXPECT_EQ(std::wstring(b), L"xé");
    SysFreeString(b);
}

// Passes its arguments to FormatV as a va_list. Nothing checks their types, so each must fit its
// conversion.
std::wstring Fmt(const wchar_t* format, ...)
{
    CString s;
    va_list args;
    va_start(args, format);
    s.FormatV(format, args);
    va_end(args);
    return W(s);
}

TEST(CString, FormatFollowsTheEmulatedRunTime)
{
    // Zero padding goes between the sign and the digits, and the sign counts towards the width:
    // -42 in five places is -0042.
    EXPECT_EQ(Fmt(L"%d|%5d|%-5d|%05d|%+d|% d", 42, 42, 42, -42, 7, 7), L"42|   42|42   |-0042|+7| 7");
    EXPECT_EQ(Fmt(L"%u|%x|%X|%#x|%o|%.3d|%.0d", 4294967295u, 255, 255, 255, 8, 5, 0), L"4294967295|ff|FF|0xff|10|005|");
    EXPECT_EQ(Fmt(L"%I64d|%lld|%ld|%Iu", -5000000000LL, 1LL << 40, 123L, static_cast<size_t>(7)),
              L"-5000000000|1099511627776|123|7");
    EXPECT_EQ(Fmt(L"%02x%02x%02x", 1, 171, 255), L"01abff");
    // In a wide format %s takes a wide string and %S a narrow one; glibc's wide printf reads %s as
    // narrow.
    EXPECT_EQ(Fmt(L"%s and %S and %hs and %ls", L"wide", "narrow", "h", L"l"), L"wide and narrow and h and l");
    EXPECT_EQ(Fmt(L"[%5s][%-5s][%.2s][%s]", L"ab", L"ab", L"abc", static_cast<const wchar_t*>(nullptr)),
              L"[   ab][ab   ][ab][(null)]");
    EXPECT_EQ(Fmt(L"%c%C%c", L'\u00E9', 'x', L'\U0001F600'), L"\u00E9x\U0001F600");
    EXPECT_EQ(Fmt(L"%d %%", 50), L"50 %");
    // A star takes its width or precision from the arguments, ahead of the value. 2.25 is an exact
    // tie and goes to the even digit, 2.2.
    EXPECT_EQ(Fmt(L"%*d|%-*d|%.*f", 4, 1, 3, 2, 1, 2.25), L"   1|2  |2.2");
    EXPECT_EQ(Fmt(L"Row %d of %d", 3, 10), L"Row 3 of 10");
    EXPECT_EQ(Fmt(L"%p", reinterpret_cast<void*>(0xABCDEF)), L"0000000000ABCDEF");
    // The unknown conversion must not use up an argument, or %d would miss the 1.
    EXPECT_EQ(Fmt(L"%q %d", 1), L"%q 1");  // unknown conversion copied as is
}

TEST(CString, FormatFloatingPointLikeTheEmulatedRunTime)
{
    struct Case {
        const wchar_t* format;
        double value;
        const wchar_t* expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Exponents have at least three digits. Exact ties go to the even digit, so 2.5 gives 2 and
    // 3.5 gives 4. %g turns to exponent form below 0.0001 or once the exponent reaches the
    // precision: 123456 stays, 1234567 does not. It also drops trailing zeros unless # is given.
    const Case cases[] = {
        {L"%f", 1.5, L"1.500000"},
        {L"%.2f", 2.675, L"2.67"},  // the double is below 2.675
        {L"%.2lf", -0.004, L"-0.00"},
        {L"%.0f", 2.5, L"2"},
        {L"%.0f", 3.5, L"4"},
        {L"%#.0f", 3.0, L"3."},
        {L"%8.3f", 3.14159, L"   3.142"},
        {L"%08.2f", -3.14159, L"-0003.14"},
        {L"%e", 12345.6789, L"1.234568e+004"},
        {L"%.3e", 12345.6789, L"1.235e+004"},
        {L"%E", 0.000123, L"1.230000E-004"},
        {L"%e", 1e300, L"1.000000e+300"},
        {L"%g", 0.0001, L"0.0001"},
        {L"%g", 0.00001, L"1e-005"},
        {L"%g", 123456.0, L"123456"},
        {L"%g", 1234567.0, L"1.23457e+006"},
        {L"%g", 100.0, L"100"},
        {L"%.9G", 1.0 / 3.0, L"0.333333333"},
        {L"%.2G", 1234.0, L"1.2E+003"},
        {L"%#g", 1.0, L"1.00000"},
        {L"%#.2g", 42.125, L"42."},
        {L"%#.1g", 1e10, L"1.e+010"},
        {L"%g", 0.0, L"0"},
        {L"%f", inf, L"1.#INF"},
        {L"%f", -inf, L"-1.#INF"},
        {L"%f", std::nan(""), L"1.#QNAN"},
        {L"%f", 1e20, L"100000000000000000000.000000"},
        // Trailing zeros of the mantissa go, the exponent's stay.
        {L"%.9G", 1.5e20, L"1.5E+020"},
        {L"%.3G", 100.0, L"100"},
        {L"%.9G", -0.5, L"-0.5"},
        {L"%.9G", 1e-100, L"1E-100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fmt(c.format, c.value), c.expected) << c.format << " " << c.value;

    // Long precisions: the largest double in full, either side of the
    // precision the short buffer holds.
    const double big = std::numeric_limits<double>::max();
    const std::wstring p100 = Fmt(L"%.100f", big);
    // 309 digits before the point, the point itself and 100 decimals.
    ASSERT_EQ(p100.size(), 309u + 1 + 100);
    EXPECT_EQ(p100.substr(0, 6), L"179769");
    // The value is a whole number, so one more decimal may add only a zero. Any other difference
    // would mean the two buffer paths disagree.
    EXPECT_EQ(Fmt(L"%.101f", big), p100 + L"0");
    EXPECT_EQ(Fmt(L"%.120e", 1.0), L"1." + std::wstring(120, L'0') + L"e+000");
}

TEST(CString, NarrowFormatTakesNarrowStrings)
{
    CStringA a;
    // In a narrow format the meanings swap: %s is narrow, and %S is wide and comes out as UTF-8.
    a.Format("%s=%S %.1f %c", "k", L"v\u00E9", 0.25, 'z');
    EXPECT_STREQ(a.GetString(), "k=v\xC3\xA9 0.2 z");
    a.AppendFormat("|%e", 1.0);
    EXPECT_STREQ(a.GetString(), "k=v\xC3\xA9 0.2 z|1.000000e+000");
}

// Stands in for the resource loader: it returns the number of characters copied, or 0 for an
// unknown ID. The 7 is the length of "Page %d".
int FakeLoadString(UINT nID, wchar_t* buffer, int max)
{
    if (nID != 16001)
        return 0;
    const wchar_t text[] = L"Page %d";
    wcsncpy(buffer, text, static_cast<size_t>(max));
    return 7;
}

TEST(CString, LoadStringGoesThroughTheInstalledHook)
{
    AfxLoadStringHook old = AfxGetLoadStringHook();
    AfxSetLoadStringHook(&FakeLoadString);
    CString s;
    EXPECT_TRUE(s.LoadString(16001));
    EXPECT_EQ(W(s), L"Page %d");
    EXPECT_FALSE(s.LoadString(1));
    CString f;
    // The unsigned argument selects the overload that loads its format by ID.
    f.Format(16001u, 4);
    EXPECT_EQ(W(f), L"Page 4");
    // A pointer whose value is a small number is taken as a resource ID and not followed, as with
    // MAKEINTRESOURCE.
    EXPECT_EQ(W(CString(reinterpret_cast<LPCTSTR>(static_cast<ULONG_PTR>(16001)))), L"Page %d");
    AfxSetLoadStringHook(old);
}

TEST(CString, ExtractSubString)
{
    CString s;
    EXPECT_TRUE(AfxExtractSubString(s, L"a\nbb\n\nc", 1));
    EXPECT_EQ(W(s), L"bb");
    // Fields count from 0, and the empty one between two separators exists, so the result is TRUE
    // with empty text.
    EXPECT_TRUE(AfxExtractSubString(s, L"a\nbb\n\nc", 2));
    EXPECT_EQ(W(s), L"");
    // One separator makes two fields, 0 and 1, so index 2 is refused.
    EXPECT_FALSE(AfxExtractSubString(s, L"a;b", 2, L';'));
}

} // namespace

namespace {

TEST(CString, CheckFormatAcceptsOnlyTheExpectedConversions)
{
    struct Case {
        const wchar_t* format;
        const wchar_t* expected;
        bool ok;
    };
    // The expected text has one letter for each argument: f for floating point, i for integers and
    // s for strings. Size prefixes such as l and I64 do not change the letter, and %% takes no
    // argument. %n, %p, a star width and a lone % at the end are refused, %*d even though "i"
    // would otherwise match.
    const Case cases[] = {
        {L"%.2f", L"f", true},
        {L"Value: %8.3lf %%", L"f", true},
        {L"%d of %d", L"ii", true},
        {L"%s=%I64d", L"si", true},
        {L"%s", L"f", false},   // a string where a number goes
        {L"%f %f", L"f", false},  // one argument too many
        {L"%n", L"", false},
        {L"%*d", L"i", false},
        {L"%p", L"", false},
        {L"100%", L"", false},
        {L"plain", L"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AfxCheckFormat(c.format, c.expected) != FALSE, c.ok) << CStringA(c.format).GetString();
}

} // namespace
