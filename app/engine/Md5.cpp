/*
 * Computes a 16-byte MD5 digest and returns it as upper-case hex. The two-argument Md5Hex runs
 * ProcessBlock over each whole 64-byte block of the input in place, then over a padded copy of
 * what remains. The four-word state carries the result from block to block, so blocks must be
 * processed in order. Nothing is kept between calls.
 */
#include "Md5.h"

#include <cstdint>
#include <cstring>

namespace {

// Per-round shift amounts and sine-derived constants, RFC 1321 §3.4.
constexpr std::uint32_t kShift[64] = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
    5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21,
};

constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// n must be 1 to 31, since shifting a 32-bit value by 32 is undefined; kShift holds 4 to 23.
std::uint32_t RotateLeft(std::uint32_t x, std::uint32_t n) { return (x << n) | (x >> (32 - n)); }

void ProcessBlock(std::uint32_t state[4], const unsigned char* block)
{
    std::uint32_t m[16];
    // Building words from single bytes makes the result independent of the host's byte order and
    // of the block's alignment.
    for (int i = 0; i < 16; ++i)
        m[i] = std::uint32_t(block[i * 4]) | (std::uint32_t(block[i * 4 + 1]) << 8) |
               (std::uint32_t(block[i * 4 + 2]) << 16) | (std::uint32_t(block[i * 4 + 3]) << 24);

    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // The old d is saved because the shuffle overwrites it, while a must keep its old value
        // until the new b is computed.
        std::uint32_t next = d;
        d = c;
        c = b;
        b = b + RotateLeft(a + f + kSine[i] + m[g], kShift[i]);
        a = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

std::string Md5Hex(const void* data, std::size_t length)
{
    std::uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const auto* bytes = static_cast<const unsigned char*>(data);

    std::size_t done = 0;
    for (; length - done >= 64; done += 64)
        ProcessBlock(state, bytes + done);

    // Tail: the rest, the 0x80 marker, zeros, then the bit length (little-endian).
    unsigned char tail[128] = {};
    std::size_t rest = length - done;
    // rest is 0 to 63. Skipping the copy at 0 also keeps a null pointer with zero length away from
    // memcpy.
    if (rest)
        std::memcpy(tail, bytes + done, rest);
    tail[rest] = 0x80;
    // The marker and length take 9 bytes: 55 remaining bytes just fill one block, 56 need a
    // second.
    std::size_t tailLength = rest < 56 ? 64 : 128;
    std::uint64_t bits = std::uint64_t(length) * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailLength - 8 + i] = static_cast<unsigned char>(bits >> (8 * i));
    ProcessBlock(state, tail);
    if (tailLength == 128)
        ProcessBlock(state, tail + 64);

    static const char kHex[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(32);
    for (std::uint32_t word : state)
        for (int i = 0; i < 4; ++i) {
            // Low byte first: a word 0x67452301 prints as "01234567".
            unsigned char byte = static_cast<unsigned char>(word >> (8 * i));
            hex += kHex[byte >> 4];
            hex += kHex[byte & 15];
        }
    return hex;
}

std::string Md5Hex(const char* text)
{
    // Null text gives the same digest as an empty string.
    return Md5Hex(text, text ? std::strlen(text) : 0);
}
