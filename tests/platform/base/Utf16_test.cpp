/*
 * Converts text between wide strings, UTF-16LE bytes and UTF-8, first with well-formed text that
 * must survive unchanged, then with broken input that must turn into U+FFFD.
 */
#include "Utf16.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf16, RoundTripsTextBeyondTheBasicPlane)
{
    std::wstring text = L"A\u00E9\u4E2D\U0001F600";
    std::vector<BYTE> bytes = PlatformWideToUtf16LE(text);
    // U+1F600 needs a surrogate pair: less 0x10000 it is 0xF600, whose upper bits give 0xD83D and
    // lower ten bits 0xDE00, each stored low byte first.
    std::vector<BYTE> expected = {0x41, 0x00, 0xE9, 0x00, 0x2D, 0x4E, 0x3D, 0xD8, 0x00, 0xDE};
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(PlatformUtf16LEToWide(bytes.data(), bytes.size()), text);
    EXPECT_EQ(PlatformUtf8ToWide(PlatformWideToUtf8(text)), text);
    EXPECT_EQ(PlatformWideToUtf8(text), "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
}

TEST(Utf16, IllFormedInputBecomesReplacementCharacters)
{
    const BYTE loneHigh[] = {0x3D, 0xD8, 0x41, 0x00, 0x7A}; // lone surrogate, 'A', odd byte
    EXPECT_EQ(PlatformUtf16LEToWide(loneHigh, sizeof loneHigh), std::wstring(L"\uFFFDA\uFFFD"));
    struct Case {
        std::string utf8;
        std::wstring wide;
    } cases[] = {
        {"\xC0\xAF", L"\uFFFD"},             // overlong
        {"\xED\xA0\x80x", L"\uFFFDx"},       // encoded surrogate
        {"\xE4\xB8", L"\uFFFD"},             // truncated
        {"a\x80" "b", L"a\uFFFDb"},          // stray continuation
        {std::string("a\0b", 3), std::wstring(L"a\0b", 3)}, // NUL kept
    };
    // A whole bad sequence yields one replacement, not one per byte: the three bytes ED A0 80
    // become a single U+FFFD.
    for (const Case& c : cases)
        EXPECT_EQ(PlatformUtf8ToWide(c.utf8), c.wide);
    // Wide text that is not a scalar value is not written as such.
    std::wstring bad{static_cast<wchar_t>(0xDC00), static_cast<wchar_t>(0x110000)};
    EXPECT_EQ(PlatformWideToUtf8(bad), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
