#include "Des.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ByteString(std::initializer_list<unsigned char> bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

// Known-answer vectors: the classic worked example, two NBS validation
// vectors, and an ASCII key with zero padding cross-checked with an
// independent implementation (openssl des-ecb -nopad over the padded text).
TEST(Des, KnownAnswerVectors)
{
    const struct {
        std::string key;
        std::string plain;
        const char* hex;
    } cases[] = {
        {ByteString({0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1}),
         ByteString({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}), "85E813540F0AB405"},
        {ByteString({0x0E, 0x32, 0x92, 0x32, 0xEA, 0x6D, 0x0D, 0x73}),
         ByteString({0x87, 0x87, 0x87, 0x87, 0x87, 0x87, 0x87, 0x87}), "0000000000000000"},
        {ByteString({0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01}),
         ByteString({0x95, 0xF8, 0xA5, 0xE5, 0xDD, 0x31, 0xD9, 0x00}), "8000000000000000"},
        {"12345678", "hello world", "28DBA02EB5F6DD476042DAEBFA59687A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesEncryptToHex(c.key, c.plain), c.hex);
        // Trailing zero bytes of the plain text vanish with the padding.
        std::string expected = c.plain.substr(0, c.plain.find('\0'));
        EXPECT_EQ(DesDecryptFromHex(c.key, c.hex), expected);
    }
}

TEST(Des, KeyBeyondEightBytesAndParityBitsAreIgnored)
{
    EXPECT_EQ(DesEncryptToHex("12345678", "text"), DesEncryptToHex("12345678-ignored", "text"));
    // '1' (0x31) and '0' (0x30) differ only in the parity bit.
    EXPECT_EQ(DesEncryptToHex("12345678", "text"), DesEncryptToHex("02345678", "text"));
}

TEST(Des, PaddingAndLengths)
{
    EXPECT_EQ(DesEncryptToHex("12345678", ""), "");
    EXPECT_EQ(DesEncryptToHex("12345678", "12345678").size(), 16u);
    EXPECT_EQ(DesEncryptToHex("12345678", "123456789").size(), 32u);
    const std::string hex = DesEncryptToHex("12345678", "123456789");
    for (char ch : hex)
        EXPECT_TRUE((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F')) << hex;
}

TEST(Des, RoundTripOfTextsWithoutZeroBytes)
{
    const std::string texts[] = {"a", "exactly8", "{\"appid\":105,\"memo\":\"select 1\"}\n", std::string(1000, 'x'),
                                 "\xC3\xA9t\xC3\xA9 \xFF\x01"};
    for (const auto& text : texts)
        EXPECT_EQ(DesDecryptFromHex("k3Y!9zQw", DesEncryptToHex("k3Y!9zQw", text)), text);
}

TEST(Des, DecryptOfMalformedHexNeverFails)
{
    const std::string good = DesEncryptToHex("12345678", "hello world");
    // A final odd digit is ignored.
    EXPECT_EQ(DesDecryptFromHex("12345678", good + "F"), "hello world");
    // A partial last block is completed with zero bytes: the first block survives.
    EXPECT_EQ(DesDecryptFromHex("12345678", good.substr(0, 20)).substr(0, 8), "hello wo");
    // Not hex at all, lower case, blanks, one digit, nothing: some text, no crash.
    for (const char* junk : {"zz!!  ~~\x01\xFF", "28dba02eb5f6dd47", " ", "A", ""}) {
        std::string plain = DesDecryptFromHex("12345678", junk);
        EXPECT_LE(plain.size(), std::string(junk).size() / 2 + 8);
    }
    EXPECT_EQ(DesDecryptFromHex("12345678", ""), "");
    // A key shorter than 8 bytes behaves as one padded with zero bytes.
    EXPECT_EQ(DesEncryptToHex("abc", "x"), DesEncryptToHex(std::string("abc\0\0\0\0\0", 8), "x"));
}
