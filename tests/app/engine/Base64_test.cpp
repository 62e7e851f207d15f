/*
 * Checks CBase64 in both directions, where binary data is held as one byte per 16-bit element.
 * Elements widens a byte string for Encode, and DecodeToBytes supplies Decode's buffer and narrows
 * the result. Encode replaces the caller's text; Decode returns the number of elements written,
 * which is 0 for input it refuses.
 */
#include "Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::uint16_t> Elements(const std::string& bytes)
{
    std::vector<std::uint16_t> elements;
    // Unsigned, so that 0xFF widens to 0x00FF and not, by sign extension, to 0xFFFF.
    for (unsigned char ch : bytes)
        elements.push_back(ch);
    return elements;
}

std::string DecodeToBytes(CBase64& codec, const wchar_t* text, int* count = nullptr)
{
    // Decode is told no buffer size. Four characters hold at most three bytes, so one element per
    // character is enough.
    std::vector<std::uint16_t> out(std::wcslen(text) + 1, 0xABCD);
    int n = codec.Decode(text, out.data());
    if (count)
        *count = n;
    std::string bytes;
    for (int i = 0; i < n; ++i)
        bytes += static_cast<char>(out[i]);
    return bytes;
}

} // namespace

// RFC 4648 §10 test vectors, both ways.
TEST(Base64, Rfc4648Vectors)
{
    const struct {
        const char* bytes;
        const wchar_t* text;
    } cases[] = {
        {"", L""},         {"f", L"Zg=="},        {"fo", L"Zm8="},        {"foo", L"Zm9v"},
        {"foob", L"Zm9vYg=="}, {"fooba", L"Zm9vYmE="}, {"foobar", L"Zm9vYmFy"},
    };
    CBase64 codec;
    for (const auto& c : cases) {
        std::vector<std::uint16_t> in = Elements(c.bytes);
        // Old content shows whether Encode replaces the text or appends to it.
        std::wstring text = L"stale";
        codec.Encode(text, in.data(), static_cast<int>(in.size()));
        EXPECT_EQ(text, c.text) << c.bytes;
        if (*c.text) {
            EXPECT_EQ(DecodeToBytes(codec, c.text), c.bytes);
        }
    }
}

TEST(Base64, AllByteValuesAndHighBitsOfElements)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    std::vector<std::uint16_t> in = Elements(all);
    // Only the low 8 bits of an element count.
    in[0] |= 0xFF00;
    CBase64 codec;
    std::wstring text;
    codec.Encode(text, in.data(), static_cast<int>(in.size()));
    // 256 bytes are 85 groups of three and one byte over, so 86 groups of four characters: 344.
    EXPECT_EQ(text.size() % 4, 0u);
    EXPECT_EQ(DecodeToBytes(codec, text.c_str()), all);
}

TEST(Base64, FourBytesGiveEightCharactersAndBack)
{
    std::vector<std::uint16_t> in = {0xDE, 0xAD, 0xBE, 0xEF};
    CBase64 codec;
    std::wstring text;
    codec.Encode(text, in.data(), 4);
    // DE AD BE gives "3q2+"; the single EF left over gives "7w" and two '=' signs.
    EXPECT_EQ(text, L"3q2+7w==");
    EXPECT_EQ(DecodeToBytes(codec, text.c_str()), "\xDE\xAD\xBE\xEF");
}

TEST(Base64, InvalidAndAbsentInput)
{
    CBase64 codec;
    int count = -1;
    // A blank is not skipped, and the valid group in front of it is not kept either.
    EXPECT_EQ(DecodeToBytes(codec, L"Zm9v YmFy", &count), "");
    EXPECT_EQ(count, 0);
    DecodeToBytes(codec, L"Zm9v*", &count);
    EXPECT_EQ(count, 0);
    std::uint16_t out[8];
    EXPECT_EQ(codec.Decode(nullptr, out), 0);
    EXPECT_EQ(codec.Decode(L"Zm9v", nullptr), 0);
    EXPECT_EQ(codec.Decode(L"", out), 0);
    // "=" ends the data even when more follows.
    EXPECT_EQ(DecodeToBytes(codec, L"Zm8=Zm9v"), "fo");

    // Null input with a length of 5 must still clear the old text.
    std::wstring text = L"stale";
    codec.Encode(text, nullptr, 5);
    EXPECT_EQ(text, L"");
}
