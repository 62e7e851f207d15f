// Hand-made PNG files for the image tests: any colour type and depth, optional
// tRNS and gAMA chunks, image data in stored (uncompressed) deflate blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pngtest {

// Returns the running remainder without the final inversion, so callers XOR the result with
// 0xFFFFFFFF themselves; passing an earlier result as `c` continues the same checksum. The mask (0
// - (c & 1)) is all ones when the low bit is set and zero otherwise, which applies the polynomial
// without a branch.
inline uint32_t Crc(const uint8_t* p, size_t n, uint32_t c = 0xFFFFFFFFu)
{
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c;
}

// Most significant byte first, the order PNG uses for its numbers: 0x00000102 is appended as 00 00
// 01 02.
inline void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<uint8_t>(v >> s));
}

inline void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    Put32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, because the checksum covers the type and the data but not
    // the length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc(out.data() + start, out.size() - start) ^ 0xFFFFFFFFu);
}

struct Image {
    uint32_t width = 1;
    uint32_t height = 1;
    uint8_t bitDepth = 8;
    uint8_t colorType = 6; // 0 gray, 2 RGB, 3 palette, 4 gray+alpha, 6 RGBA
    std::vector<uint8_t> rows; // packed rows without filter bytes
    std::vector<uint8_t> palette; // RGB triples
    std::vector<uint8_t> trns;
    uint32_t gamma = 0; // gAMA value x 100000; 0 = no chunk
};

inline std::vector<uint8_t> Encode(const Image& img)
{
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    Put32(ihdr, img.width);
    Put32(ihdr, img.height);
    ihdr.insert(ihdr.end(), {img.bitDepth, img.colorType, 0, 0, 0});
    Chunk(out, "IHDR", ihdr);
    // gAMA has to stand before PLTE, and tRNS after it, so these three steps keep their order.
    if (img.gamma) {
        std::vector<uint8_t> g;
        Put32(g, img.gamma);
        Chunk(out, "gAMA", g);
    }
    if (!img.palette.empty())
        Chunk(out, "PLTE", img.palette);
    if (!img.trns.empty())
        Chunk(out, "tRNS", img.trns);
    // Raw scanlines with filter byte 0.
    const int samples = img.colorType == 2 ? 3 : img.colorType == 4 ? 2 : img.colorType == 6 ? 4 : 1;
    // Bits rounded up to whole bytes: three 1-bit gray pixels give (3 + 7) / 8 = 1 byte, three
    // 8-bit RGB pixels (72 + 7) / 8 = 9.
    const size_t rowBytes = (static_cast<size_t>(img.width) * samples * img.bitDepth + 7) / 8;
    std::vector<uint8_t> raw;
    for (uint32_t y = 0; y < img.height; ++y) {
        raw.push_back(0);
        for (size_t i = 0; i < rowBytes; ++i) {
            const size_t at = y * rowBytes + i;
            // Rows that are too short are filled up with zeros, so a test may leave out pixels it
            // does not look at.
            raw.push_back(at < img.rows.size() ? img.rows[at] : 0);
        }
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    // A stored block holds at most 65535 bytes: 70000 bytes become blocks of 65535 and 4465. Each
    // starts with a byte that is 1 on the last block, then the length and its complement, low byte
    // first. The loop tests at the end so that even empty data gets its one final block.
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        z.push_back(pos + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 over the unpacked bytes, which closes the zlib stream after the last block.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    Put32(z, (b << 16) | a);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return out;
}

// Rewrites the header's size (and its checksum) without touching the image data.
inline void PatchSize(std::vector<uint8_t>& png, uint32_t width, uint32_t height)
{
    // Width starts at 16, after the 8-byte signature and the chunk's 4-byte length and 4-byte
    // type; height follows at 20.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
    // 17 bytes from offset 12 are the type (4) and the header data (13), so the checksum lies at
    // 29.
    const uint32_t crc = Crc(png.data() + 12, 17) ^ 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
}

} // namespace pngtest
