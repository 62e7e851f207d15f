/*
 * Checks the conversions between byte strings and wide strings for UTF-8 and the ANSI code page,
 * including the exact sizes, replacement characters and error codes. Two helpers run the usual
 * pair of calls, one to measure and one to convert, and the tests on whole strings go through
 * them. Tests about failures, flags and buffer sizes call the API directly, since the helpers
 * would hide a failure as an empty string. The expected values rely on a wchar_t wide enough for a
 * whole code point.
 */
#include "CodePage.h"
#include "Kernel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Measures first, then converts into a string of exactly that size. A failed measuring call gives
// 0 and so an empty result, the same as for empty input.
std::wstring ToWide(UINT cp, const std::string& s, DWORD flags = 0)
{
    const int n = MultiByteToWideChar(cp, flags, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    if (n > 0) {
        // The second call must fill exactly the count that the first one promised.
        EXPECT_EQ(MultiByteToWideChar(cp, flags, s.data(), static_cast<int>(s.size()), w.data(), n), n);
    }
    return w;
}

// The reverse of ToWide, with the same two steps. The default character arguments stay null
// because UTF-8 refuses them.
std::string ToNarrow(UINT cp, const std::wstring& w, DWORD flags = 0)
{
    const int n = WideCharToMultiByte(cp, flags, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    if (n > 0) {
        EXPECT_EQ(WideCharToMultiByte(cp, flags, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr), n);
    }
    return s;
}

// A sequence cut short gives one U+FFFD for the part that was still valid: E2 82 before "z"
// becomes a single one. Bytes that can't begin or continue a valid sequence count one by one, so
// ED A0 80 becomes three.
TEST(CodePage, Utf8DecodingReplacesEachIllFormedSubpart)
{
    struct Case {
        const char* name;
        std::string in;
        std::wstring out;
    };
    // The "\xFF" "b" literals are split because b is a hex digit and would otherwise join the
    // escape. The embedded zero needs an explicit length, or the string would end at "a".
    const Case cases[] = {
        {"ascii and multibyte", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", L"a\u00E9\u20AC\U0001F600"},
        {"stray continuation", "a\x80z", L"a\uFFFDz"},
        {"truncated three-byte", "a\xE2\x82z", L"a\uFFFDz"},
        {"truncated at end", "a\xF0\x9F\x98", L"a\uFFFD"},
        {"overlong", "\xC0\xAF", L"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead", "\xFF" "b", L"\uFFFD" "b"},
        {"embedded zero kept with explicit length", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToWide(CP_UTF8, c.in), c.out) << c.name;
}

TEST(CodePage, StrictFlagsFailOnBadInput)
{
    const char bad[] = "a\x80";
    // Clears any older error so the check below sees only what this call sets.
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bad, 2, nullptr, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));

    const wchar_t lone[] = {L'a', static_cast<wchar_t>(0xD800), L'b'};
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, 3, nullptr, 0, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
}

// Surrogate pairs are joined even though wchar_t could hold the code point directly: D83D DE00
// gives 10000 + (3D << 10) + 200 = 1F600 in hex, which is F0 9F 98 80 in UTF-8. A lone half of
// either kind, or a value above 10FFFF, becomes EF BF BD.
TEST(CodePage, WideToUtf8CombinesPairsAndReplacesLoneSurrogates)
{
    const std::wstring pair = {L'x', static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00), L'y'};
    EXPECT_EQ(ToNarrow(CP_UTF8, pair), "x\xF0\x9F\x98\x80y");
    const std::wstring lone = {static_cast<wchar_t>(0xDC00), L'y', static_cast<wchar_t>(0xD800)};
    EXPECT_EQ(ToNarrow(CP_UTF8, lone), "\xEF\xBF\xBDy\xEF\xBF\xBD");
    const std::wstring outside = {static_cast<wchar_t>(0x110000), static_cast<wchar_t>(-1)};
    EXPECT_EQ(ToNarrow(CP_UTF8, outside), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(CodePage, AnsiIsWindows1252AndRoundTripsEveryByte)
{
    EXPECT_EQ(GetACP(), 1252u);
    // Byte 81 has no character in Windows-1252 and maps to U+0081, which is what lets the round
    // trip below keep it.
    EXPECT_EQ(ToWide(CP_ACP, "\x80\x9F\xE9\x81"), L"\u20AC\u0178\u00E9\u0081");
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(ToNarrow(CP_ACP, ToWide(CP_ACP, all)), all);
    EXPECT_EQ(ToNarrow(1252, ToWide(1252, all)), all);
}

TEST(CodePage, AnsiUsesDefaultCharForUnmappable)
{
    const wchar_t text[] = L"a\u4E2Db";
    char out[8] = {};
    BOOL used = FALSE;
    // Length -1 includes the terminating zero, so three characters give a count of 4.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, out, sizeof out, nullptr, &used), 4);
    EXPECT_STREQ(out, "a?b");
    EXPECT_TRUE(used);
    const char star = '*';
    // With an explicit length no zero is written, hence the comparison over exactly three bytes.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, 3, out, sizeof out, &star, &used), 3);
    EXPECT_EQ(std::string(out, 3), "a*b");
    // UTF-8 refuses a default character, as documented.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, -1, out, sizeof out, nullptr, &used), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(CodePage, SizesAndArgumentErrors)
{
    // -1 counts the terminating zero; an explicit length does not add one.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, nullptr, 0), 4);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 3, nullptr, 0), 3);
    // Two UTF-8 bytes for the letter plus the terminating zero.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u00E9", -1, nullptr, 0, nullptr, nullptr), 3);

    // "abc" with its zero needs four places and only two are offered, so the call returns 0
    // instead of a partial count.
    wchar_t small[2];
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, small, 2), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    // One refused call per row: null input, zero length, a negative length other than -1, a flag
    // that UTF-8 does not accept, and an unknown code page.
    struct Bad {
        UINT cp;
        DWORD flags;
        const char* in;
        int len;
        DWORD error;
    };
    const Bad bad[] = {
        {CP_UTF8, 0, nullptr, 3, ERROR_INVALID_PARAMETER},
        {CP_UTF8, 0, "abc", 0, ERROR_INVALID_PARAMETER},
        {CP_UTF8, 0, "abc", -2, ERROR_INVALID_PARAMETER},
        {CP_UTF8, MB_PRECOMPOSED, "abc", 3, ERROR_INVALID_FLAGS},
        {12345, 0, "abc", 3, ERROR_INVALID_PARAMETER},
    };
    for (const auto& b : bad) {
        SetLastError(0);
        EXPECT_EQ(MultiByteToWideChar(b.cp, b.flags, b.in, b.len, nullptr, 0), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(b.error)) << b.cp << " " << b.flags << " " << b.len;
    }
}

} // namespace
