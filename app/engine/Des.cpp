#include "Des.h"

#include <cstdint>
#include <vector>

namespace {

// Permutation tables of FIPS 46-3, 1-based bit numbers counted from the
// most significant bit.
constexpr std::uint8_t kInitialPermutation[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7,
};

constexpr std::uint8_t kFinalPermutation[64] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
    38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
    36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25,
};

constexpr std::uint8_t kExpansion[48] = {
    32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
    12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
    22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1,
};

constexpr std::uint8_t kRoundPermutation[32] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25,
};

constexpr std::uint8_t kPermutedChoice1[56] = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
    10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
    14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4,
};

constexpr std::uint8_t kPermutedChoice2[48] = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10,
    23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48,
    44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32,
};

constexpr std::uint8_t kKeyShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

constexpr std::uint8_t kSBoxes[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8,  3,  10, 6,  12, 5,  9,  0, 7,
     0,  15, 7,  4, 14, 2,  13, 1,  10, 6,  12, 11, 9,  5,  3, 8,
     4,  1,  14, 8, 13, 6,  2,  11, 15, 12, 9,  7,  3,  10, 5, 0,
     15, 12, 8,  2, 4,  9,  1,  7,  5,  11, 3,  14, 10, 0,  6, 13},
    {15, 1,  8,  14, 6,  11, 3,  4,  9,  7, 2,  13, 12, 0, 5,  10,
     3,  13, 4,  7,  15, 2,  8,  14, 12, 0, 1,  10, 6,  9, 11, 5,
     0,  14, 7,  11, 10, 4,  13, 1,  5,  8, 12, 6,  9,  3, 2,  15,
     13, 8,  10, 1,  3,  15, 4,  2,  11, 6, 7,  12, 0,  5, 14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7,  11, 4,  2,  8,
     13, 7,  0,  9,  3, 4,  6,  10, 2,  8,  5,  14, 12, 11, 15, 1,
     13, 6,  4,  9,  8, 15, 3,  0,  11, 1,  2,  12, 5,  10, 14, 7,
     1,  10, 13, 0,  6, 9,  8,  7,  4,  15, 14, 3,  11, 5,  2,  12},
    {7,  13, 14, 3, 0,  6,  9,  10, 1,  2, 8, 5,  11, 12, 4,  15,
     13, 8,  11, 5, 6,  15, 0,  3,  4,  7, 2, 12, 1,  10, 14, 9,
     10, 6,  9,  0, 12, 11, 7,  13, 15, 1, 3, 14, 5,  2,  8,  4,
     3,  15, 0,  6, 10, 1,  13, 8,  9,  4, 5, 11, 12, 7,  2,  14},
    {2,  12, 4,  1,  7,  10, 11, 6,  8,  5,  3,  15, 13, 0, 14, 9,
     14, 11, 2,  12, 4,  7,  13, 1,  5,  0,  15, 10, 3,  9, 8,  6,
     4,  2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,  6,  3, 0,  14,
     11, 8,  12, 7,  1,  14, 2,  13, 6,  15, 0,  9,  10, 4, 5,  3},
    {12, 1,  10, 15, 9, 2,  6,  8,  0,  13, 3,  4,  14, 7,  5,  11,
     10, 15, 4,  2,  7, 12, 9,  5,  6,  1,  13, 14, 0,  11, 3,  8,
     9,  14, 15, 5,  2, 8,  12, 3,  7,  0,  4,  10, 1,  13, 11, 6,
     4,  3,  2,  12, 9, 5,  15, 10, 11, 14, 1,  7,  6,  0,  8,  13},
    {4,  11, 2,  14, 15, 0, 8,  13, 3,  12, 9, 7,  5,  10, 6, 1,
     13, 0,  11, 7,  4,  9, 1,  10, 14, 3,  5, 12, 2,  15, 8, 6,
     1,  4,  11, 13, 12, 3, 7,  14, 10, 15, 6, 8,  0,  5,  9, 2,
     6,  11, 13, 8,  1,  4, 10, 7,  9,  5,  0, 15, 14, 2,  3, 12},
    {13, 2,  8,  4, 6,  15, 11, 1,  10, 9,  3,  14, 5,  0,  12, 7,
     1,  15, 13, 8, 10, 3,  7,  4,  12, 5,  6,  11, 0,  14, 9,  2,
     7,  11, 4,  1, 9,  12, 14, 2,  0,  6,  10, 13, 15, 3,  5,  8,
     2,  1,  14, 7, 4,  10, 8,  13, 15, 12, 9,  0,  3,  5,  6,  11},
};

// Picks bits of `in` (an `inBits`-wide value) by the 1-based table.
std::uint64_t Permute(std::uint64_t in, int inBits, const std::uint8_t* table, int outBits)
{
    std::uint64_t out = 0;
    for (int i = 0; i < outBits; ++i)
        out = (out << 1) | ((in >> (inBits - table[i])) & 1);
    return out;
}

struct RoundKeys {
    std::uint64_t k[16]; // 48 bits each
};

RoundKeys MakeRoundKeys(const std::string& key)
{
    std::uint64_t keyBits = 0;
    for (std::size_t i = 0; i < 8; ++i)
        keyBits = (keyBits << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);

    std::uint64_t cd = Permute(keyBits, 64, kPermutedChoice1, 56);
    std::uint32_t c = static_cast<std::uint32_t>(cd >> 28) & 0x0FFFFFFF;
    std::uint32_t d = static_cast<std::uint32_t>(cd) & 0x0FFFFFFF;
    RoundKeys keys;
    for (int round = 0; round < 16; ++round) {
        for (int s = 0; s < kKeyShifts[round]; ++s) {
            c = ((c << 1) | (c >> 27)) & 0x0FFFFFFF;
            d = ((d << 1) | (d >> 27)) & 0x0FFFFFFF;
        }
        keys.k[round] = Permute((std::uint64_t(c) << 28) | d, 56, kPermutedChoice2, 48);
    }
    return keys;
}

std::uint32_t Feistel(std::uint32_t right, std::uint64_t roundKey)
{
    std::uint64_t x = Permute(right, 32, kExpansion, 48) ^ roundKey;
    std::uint32_t out = 0;
    for (int box = 0; box < 8; ++box) {
        unsigned six = static_cast<unsigned>(x >> (42 - 6 * box)) & 0x3F;
        unsigned row = ((six & 0x20) >> 4) | (six & 1);
        unsigned column = (six >> 1) & 0x0F;
        out = (out << 4) | kSBoxes[box][row * 16 + column];
    }
    return static_cast<std::uint32_t>(Permute(out, 32, kRoundPermutation, 32));
}

void CryptBlock(const RoundKeys& keys, bool decrypt, unsigned char* block)
{
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | block[i];
    bits = Permute(bits, 64, kInitialPermutation, 64);
    std::uint32_t left = static_cast<std::uint32_t>(bits >> 32);
    std::uint32_t right = static_cast<std::uint32_t>(bits);
    for (int round = 0; round < 16; ++round) {
        std::uint32_t next = left ^ Feistel(right, keys.k[decrypt ? 15 - round : round]);
        left = right;
        right = next;
    }
    // The halves swap once more before the final permutation.
    bits = Permute((std::uint64_t(right) << 32) | left, 64, kFinalPermutation, 64);
    for (int i = 7; i >= 0; --i) {
        block[i] = static_cast<unsigned char>(bits);
        bits >>= 8;
    }
}

} // namespace

std::string DesEncryptToHex(const std::string& key, const std::string& plain)
{
    const RoundKeys keys = MakeRoundKeys(key);
    std::vector<unsigned char> buffer((plain.size() + 7) / 8 * 8, 0);
    std::copy(plain.begin(), plain.end(), buffer.begin());

    static const char kHex[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(buffer.size() * 2);
    for (std::size_t offset = 0; offset < buffer.size(); offset += 8) {
        CryptBlock(keys, false, &buffer[offset]);
        for (int i = 0; i < 8; ++i) {
            hex += kHex[buffer[offset + i] >> 4];
            hex += kHex[buffer[offset + i] & 15];
        }
    }
    return hex;
}

std::string DesDecryptFromHex(const std::string& key, const std::string& hex)
{
    // The service's digit rule: code - 48 below 58, else code - 55. Only
    // "0"-"9" and "A"-"F" are meaningful; anything else still gives a byte.
    auto digit = [](char ch) {
        unsigned code = static_cast<unsigned char>(ch);
        return code < 58 ? code - 48 : code - 55;
    };
    const std::size_t byteCount = hex.size() / 2;
    std::vector<unsigned char> buffer((byteCount + 7) / 8 * 8, 0);
    for (std::size_t i = 0; i < byteCount; ++i)
        buffer[i] = static_cast<unsigned char>((digit(hex[2 * i]) << 4) + digit(hex[2 * i + 1]));

    const RoundKeys keys = MakeRoundKeys(key);
    std::string plain;
    plain.reserve(buffer.size());
    for (std::size_t offset = 0; offset < byteCount; offset += 8) {
        unsigned char* block = &buffer[offset];
        CryptBlock(keys, true, block);
        int length = 0;
        while (length < 8 && block[length] != 0)
            ++length;
        plain.append(reinterpret_cast<const char*>(block), length);
    }
    return plain;
}
