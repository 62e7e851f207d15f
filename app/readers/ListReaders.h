// Reads the text of an address list kept in a spreadsheet (.xlsx, .xls) or a
// document (.docx, .doc), without the office programs. All or nothing: the
// texts come back only when the whole file was read; the file is never
// changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumbr {

enum class ListReadStatus {
    Ok,
    PlainText,  // neither a zip nor a compound file: read it as a text list
    CannotOpen, // missing, a folder, no permission
    Damaged,    // not a workbook or document this reader knows, or broken
    Encrypted,  // protected by a password
    TooLarge,   // past the size limits below
    Cancelled,  // the sink asked to stop
    Changed,    // the file's size or time changed while it was read
};

// Takes the texts as they are read, so that a large file is never held
// whole as text. A read that fails after some texts were given has still
// failed: the sink's owner drops what it was given.
class CListTextSink {
public:
    virtual ~CListTextSink() = default;
    // One cell's text, or a piece of a document's story cut at a line end.
    virtual void Text(std::string_view text) = 0;
    // How much of the work is done, 0 to 1; called now and then.
    virtual void Progress(double /*done*/) {}
    // Asked now and then; true ends the read with Cancelled.
    virtual bool Cancelled() { return false; }
    // True when the sink only searches the texts for addresses, which never
    // span a line: a workbook then gives each shared string once as it is
    // read, rather than once for each cell that names it, so no table of
    // them is kept. Texts may then come joined by line feeds, in any order,
    // and from another thread of the reader's (never two calls at once).
    virtual bool ScansOnly() const { return false; }
    // The bulk of the texts is in (a workbook's shared strings, while its
    // sheets are still read): a moment to work on what was given rather
    // than wait for more. Called as Text() is; texts may still follow.
    virtual void Lull() {}
};

struct ListReadResult {
    ListReadStatus status = ListReadStatus::Damaged;
    // Spreadsheets: one text per text cell, sheets in workbook order, rows
    // in order. Documents: the main story in one text.
    std::vector<std::string> texts;
};

// The limits against oversized and crafted files.
struct ListReadLimits {
    std::uint64_t maxFileBytes = 512ull << 20;
    std::uint64_t maxInflatedBytes = 2ull << 30;     // all zip members together
    std::uint64_t maxPartBytes = 512ull << 20;       // one zip member
    // From the first byte, all members together inflate to at most
    // ratioAllowance + maxRatio x the file's size: real workbooks inflate
    // about 8x, so a bomb is refused after a few hundred MB at most.
    std::uint64_t ratioAllowance = 16ull << 20;
    std::uint64_t maxRatio = 100;
    int maxSeconds = 60;                             // a BIFF workbook's parse, before it counts as damaged
    // A package's directory entries: the zip library keeps some 300 bytes
    // for each, so 6 million of them fit in a file within the limit.
    std::uint64_t maxPackageEntries = 1ull << 18;
};

ListReadResult ReadSpreadsheetFile(const std::string& path, const ListReadLimits& limits = {});
ListReadResult ReadDocumentFile(const std::string& path, const ListReadLimits& limits = {});
// The same, handing the texts to a sink as they come.
ListReadStatus ReadSpreadsheetFile(const std::string& path, CListTextSink& sink, const ListReadLimits& limits = {});
ListReadStatus ReadDocumentFile(const std::string& path, CListTextSink& sink, const ListReadLimits& limits = {});

// The same over bytes in memory.
ListReadResult ReadSpreadsheetBytes(const std::uint8_t* data, std::size_t size, const ListReadLimits& limits = {});
ListReadResult ReadDocumentBytes(const std::uint8_t* data, std::size_t size, const ListReadLimits& limits = {});

} // namespace lumbr
