// A check before handing PNG bytes to libpng's simplified reader, which
// takes a block the size a chunk declares before reading that chunk: a file
// of a hundred bytes could ask for two gigabytes. Every chunk's data must
// lie within the bytes there are; what else is wrong libpng says itself.
#pragma once

#include <cstddef>
#include <cstring>

inline bool PlatformPngChunksFit(const void* data, size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    size_t pos = 8; // the signature
    while (size >= pos + 8) {
        const size_t length = (static_cast<size_t>(p[pos]) << 24) | (static_cast<size_t>(p[pos + 1]) << 16) |
                              (static_cast<size_t>(p[pos + 2]) << 8) | p[pos + 3];
        if (length > size - pos - 8)
            return false;
        if (std::memcmp(p + pos + 4, "IEND", 4) == 0)
            return true;
        pos += 8 + length + 4;
    }
    return true;
}
