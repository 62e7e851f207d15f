// The chunk walk that runs before libpng's simplified reader: a chunk
// whose data would run past the bytes there are is refused; everything
// else is left for libpng to judge.
#include "PngChunks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Appends a chunk whose declared length is independent of the bytes that follow, so a case can lie
// about its size. The dataBytes count has to include the four checksum bytes if they are wanted,
// hence the 13 + 4 below.
void Chunk(Bytes& out, unsigned length, const char* type, size_t dataBytes)
{
    // The length goes out with its high byte first: 13 becomes 0, 0, 0, 13.
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<unsigned char>(length >> s));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), dataBytes, 0x5A);
}

Bytes Signature()
{
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
}

} // namespace

TEST(PngChunks, AChunkMayNotClaimMoreThanTheBytesThereAre)
{
    struct CASE {
        const char* name;
        Bytes bytes;
        bool fits;
    };
    std::vector<CASE> cases;
    Bytes whole = Signature();
    Chunk(whole, 13, "IHDR", 13 + 4);
    Chunk(whole, 3, "IDAT", 3 + 4);
    Chunk(whole, 0, "IEND", 4);
    cases.push_back({"whole", whole, true});
    Bytes trailing = whole;
    // Read as another chunk these bytes would declare far more than is there, so the walk has to
    // stop at IEND.
    trailing.insert(trailing.end(), {0xFF, 0xFF, 0xFF, 0xFF, 'x', 'x', 'x', 'x'});
    cases.push_back({"bytes after the end chunk", trailing, true});
    Bytes huge = Signature();
    Chunk(huge, 13, "IHDR", 13 + 4);
    Chunk(huge, 0x70482E59u, "sPLT", 5); // 1.9 GB declared, five bytes there
    cases.push_back({"a chunk declaring 1.9 GB", huge, false});
    Bytes cutData = Signature();
    Chunk(cutData, 13, "IHDR", 13 + 4);
    Chunk(cutData, 100, "IDAT", 99);
    cases.push_back({"data one byte short", cutData, false});
    Bytes exact = Signature();
    Chunk(exact, 13, "IHDR", 13 + 4);
    // All 100 data bytes are present without a checksum. This fits, while 99 of 100 above does
    // not, so the checksum is not counted.
    Chunk(exact, 100, "IDAT", 100);
    cases.push_back({"data whole, its checksum cut", exact, true});
    Bytes noEnd = Signature();
    Chunk(noEnd, 13, "IHDR", 13 + 4);
    cases.push_back({"no end chunk", noEnd, true});
    Bytes cutHeader = noEnd;
    // A chunk header takes eight bytes, and three of them declare no length that could be
    // exceeded.
    cutHeader.insert(cutHeader.end(), {0, 0, 0});
    cases.push_back({"cut inside a chunk's header", cutHeader, true});
    cases.push_back({"the signature alone", Signature(), true});
    for (const CASE& c : cases)
        EXPECT_EQ(PlatformPngChunksFit(c.bytes.data(), c.bytes.size()), c.fits) << c.name;
}
