// The spreadsheet and document readers as the import meets them: the input
// is written to a file named as a workbook or a document and read with
// ReadListFile at the product's own limits, the file reached as itself, as a
// symbolic link, or replaced by a FIFO nobody writes to or a folder. The
// first byte picks the name (bit 0: a workbook's or a document's, bit 1:
// which of the two) and the kind of path (bits 2-4); the rest is the file.
#include "FuzzScratchFile.h"
#include "../FuzzEntry.h"

#include "EmailBatch.h"
#include "EmailExtractor.h"
#include "EngineGlobals.h"
#include "ListImport.h"
#include "ListReaders.h"
#include "TextUtils.h"

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

// The BIFF helper is bounded to a few hundred MB; past a GB it is not.
constexpr long kChildLimitKb = 1L << 20;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || FuzzScratchFolder("readers").empty())
        return 0;
    static const char* const kNames[] = {"list.xlsx", "list.docx", "list.xls", "list.doc"};
    const FuzzPathKind kind = (data[0] >> 2 & 7) < 5 ? FuzzPathKind::Regular : FuzzPathKind((data[0] >> 2 & 7) - 4);
    const std::string path = FuzzMakePath("readers", kNames[data[0] & 3], kind, data + 1, size - 1);
    Check(!path.empty());
    std::wstring wide;
    Utf8ToWide(path.c_str(), wide);
    g_PendingAddresses.RemoveAll();
    const bool read = ReadListFile(wide, false);
    // All or nothing, and never a FIFO or a folder.
    Check(read || g_PendingAddresses.GetCount() == 0);
    Check(!read || kind == FuzzPathKind::Regular || kind == FuzzPathKind::Link);
    std::set<std::string> imported;
    std::string key;
    STRUCT_EMAIL_IMPORT record;
    while (g_PendingAddresses.TakeFirst(key, record))
        imported.insert(key);
    // A package named as a workbook read for its cells, collected where the
    // import only scanned them: the same answer, and every address of the
    // cells among those imported. Not a BIFF workbook: its library reads some broken strings
    // from memory it never set, so two reads may differ.
    const bool package = size >= 5 && std::memcmp(data + 1, "PK\x03\x04", 4) == 0;
    if ((data[0] & 3) == 0 && package && (kind == FuzzPathKind::Regular || kind == FuzzPathKind::Link)) {
        const lumbr::ListReadResult cells = lumbr::ReadSpreadsheetFile(path);
        Check((cells.status == lumbr::ListReadStatus::Ok) == read);
        CPendingAddressMap found;
        for (const std::string& text : cells.texts)
            ExtractEmails(text, found);
        while (found.TakeFirst(key, record))
            Check(imported.count(key) == 1);
    }
    // The helper's memory, which the fuzzer's own limit does not see.
    rusage children{};
    if (::getrusage(RUSAGE_CHILDREN, &children) == 0)
        Check(children.ru_maxrss < kChildLimitKb);
    return 0;
}
