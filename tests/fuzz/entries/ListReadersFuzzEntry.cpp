// The spreadsheet and document readers over any bytes: the first byte picks
// the reader, the rest is the file.
#include "../FuzzEntry.h"

#include "ListReaders.h"

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // Small limits keep each input quick; the checks are the same.
    lumbr::ListReadLimits limits;
    limits.maxFileBytes = 1 << 20;
    limits.maxInflatedBytes = 16 << 20;
    limits.ratioAllowance = 1 << 20;
    limits.maxSeconds = 3;
    const lumbr::ListReadResult r = (data[0] & 1) ? lumbr::ReadDocumentBytes(data + 1, size - 1, limits)
                                                  : lumbr::ReadSpreadsheetBytes(data + 1, size - 1, limits);
    // All or nothing.
    if (r.status != lumbr::ListReadStatus::Ok && !r.texts.empty())
        __builtin_trap();
    return 0;
}
