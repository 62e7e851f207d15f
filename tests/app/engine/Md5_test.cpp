/*
 * Checks Md5Hex against known digests, at the lengths where padding changes the block count, and
 * on input holding a zero byte or a null pointer.
 */
#include "Md5.h"

#include <gtest/gtest.h>

#include <string>

// The test suite of RFC 1321 appendix A.5, plus block-boundary lengths.
TEST(Md5, Rfc1321Vectors)
{
    const struct {
        const char* text;
        // The comparison is exact, so the upper-case hex digits are part of what is checked.
        const char* digest;
    } cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
        {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Md5Hex(c.text), c.digest) << '"' << c.text << '"';
}

TEST(Md5, PaddingBoundaries)
{
    // 55, 56 and 64 bytes sit on the edges where the length needs a second block.
    EXPECT_EQ(Md5Hex(std::string(55, 'a').c_str()), "EF1772B6DFF9A122358552954AD0DF65");
    // Padding adds a 0x80 byte and an 8-byte length: 55 + 9 fills one 64-byte block, while 56 + 9
    // = 65 spills into a second.
    EXPECT_EQ(Md5Hex(std::string(56, 'a').c_str()), "3B0C8AC703F828B04C6C197006D17218");
    EXPECT_EQ(Md5Hex(std::string(64, 'a').c_str()), "014842D480B571495A4A0363793F7367");
}

TEST(Md5, StopsAtTheFirstZeroByte)
{
    const char withZero[] = "abc\0def";
    EXPECT_EQ(Md5Hex(withZero), Md5Hex("abc"));
    // The array holds 8 bytes with its terminator; subtracting 1 hashes the 7 of the literal,
    // including the embedded zero.
    EXPECT_EQ(Md5Hex(withZero, sizeof withZero - 1).size(), 32u);
    EXPECT_NE(Md5Hex(withZero, sizeof withZero - 1), Md5Hex("abc"));
    // A null pointer hashes like empty text.
    EXPECT_EQ(Md5Hex(static_cast<const char*>(nullptr)), Md5Hex(""));
}
