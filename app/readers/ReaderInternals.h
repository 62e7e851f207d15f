// What the readers share: the container checks, the inflate budget and the
// text conversions.
#pragma once

#include "ListReaders.h"

#include <string_view>

namespace lumbr::readers {

constexpr std::uint8_t kZipMagic[4] = {'P', 'K', 3, 4};
constexpr std::uint8_t kCompoundMagic[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

bool IsZip(const std::uint8_t* data, std::size_t size);
bool IsCompoundFile(const std::uint8_t* data, std::size_t size);

// Counts what the zip members inflate to against the limits.
class CInflateBudget {
public:
    CInflateBudget(const ListReadLimits& limits, std::uint64_t fileBytes) : m_limits(limits), m_fileBytes(fileBytes) {}
    // False once the total passes a limit.
    bool Take(std::uint64_t bytes);
    // False when one member of this many inflated bytes is past a limit
    // on its own.
    bool PartFits(std::uint64_t partBytes) const;

private:
    std::uint64_t Bound() const;

    const ListReadLimits& m_limits;
    std::uint64_t m_fileBytes;
    std::uint64_t m_total = 0;
};

// Office Open XML over a zip in memory.
ListReadStatus ReadXlsx(const std::uint8_t* data, std::size_t size, const ListReadLimits& limits, CListTextSink& sink);
ListReadStatus ReadDocx(const std::uint8_t* data, std::size_t size, const ListReadLimits& limits, CListTextSink& sink);
// Compound files.
// A BIFF workbook.
ListReadStatus ReadXls(const std::uint8_t* data, std::size_t size, const ListReadLimits& limits, CListTextSink& sink);
ListReadStatus ReadWordBinary(const std::uint8_t* data, std::size_t size, const ListReadLimits& limits,
                              CListTextSink& sink);
// True when the compound file holds an encrypted Office Open XML package.
bool IsEncryptedPackage(const std::uint8_t* data, std::size_t size);

} // namespace lumbr::readers
