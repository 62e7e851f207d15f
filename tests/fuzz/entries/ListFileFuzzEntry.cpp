// List files: the bytes are a list file read as the import reads it, then
// searched for addresses. The scanner must take exactly the matches of a
// left-to-right search of the address pattern, and the pending addresses
// must be those matches as normalised, each once; read and extracted in
// small pieces, the same text and the same addresses; and so through the
// import (ReadListFile) at its own limits, the list reached as a file or a
// link (a FIFO or a folder in its place is refused), picked by the size.
#include "AddressPatternReference.h"
#include "FuzzScratchFile.h"
#include "../FuzzEntry.h"

#include "EmailBatch.h"
#include "EmailExtractor.h"
#include "EngineGlobals.h"
#include "ListImport.h"
#include "TextUtils.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    const std::string& file = FuzzWriteScratchFile("list", data, size);
    if (file.empty())
        return 0;
    std::wstring path;
    Utf8ToWide(file.c_str(), path);
    std::string text;
    if (!ReadTextFile(path.c_str(), text, false))
        return 0;

    std::vector<std::string> expected;
    if (!SearchAddressPattern(text, expected))
        return 0; // no reference to compare
    std::set<std::string> addresses;
    try {
        for (const std::string& match : expected) {
            std::string address;
            if (CEmailExtractor::Normalise(match, address)) {
                Check(!address.empty() && address.size() <= CEmailExtractor::s_maxAddressLength &&
                      CEmailExtractor::MatchesPattern(address));
                addresses.insert(address);
            }
        }
    } catch (const std::runtime_error&) {
        return 0; // the pattern engine gave up
    }
    std::vector<std::string> found;
    CEmailExtractor scanner(text);
    std::string_view match;
    while (scanner.NextMatch(match))
        found.emplace_back(match);
    Check(found == expected);

    g_PendingAddresses.RemoveAll();
    ExtractEmails(text);
    std::set<std::string> pending;
    std::string key;
    STRUCT_EMAIL_IMPORT record;
    while (g_PendingAddresses.TakeFirst(key, record))
        pending.insert(key);
    Check(pending == addresses);

    // Pieces far smaller than the file's, so that addresses and UTF-16
    // units cross their ends. Each piece is cut where the import cuts it
    // (the run of address bytes already searched is not searched again),
    // and the complete parts are extracted together, each ended by a line
    // feed, as the product's batches are: an extraction per piece cost a
    // mapping of the extractor's memory each, most of the run.
    std::string joined;
    CPendingAddressMap pieces;
    CEmailBatch batch(pieces, std::size_t(1) << 18); // an input's text whole, not the product's 16 MB
    std::size_t known = 0;
    const TextPieceConsumer consume = [&](std::string& piece, bool atEnd) {
        const std::size_t cut = CompletePartLength(piece, atEnd, static_cast<std::size_t>(-1), known);
        Check(cut <= piece.size() && (!atEnd || cut == piece.size()));
        if (cut == 0) {
            known = piece.size();
            return true;
        }
        known = 0;
        joined.append(piece, 0, cut);
        batch.Add(std::string_view(piece.data(), cut));
        piece.erase(0, cut);
        return true;
    };
    Check(ReadTextFileInPieces(path.c_str(), consume, 1 + size % 61) == TextFileRead::Ok);
    batch.Flush();
    Check(joined == text);
    std::set<std::string> piecewise;
    while (pieces.TakeFirst(key, record))
        piecewise.insert(key);
    Check(piecewise == addresses);

    // The import's own path, the list reached as a file or a link: the same
    // addresses; a FIFO or a folder in its place: refused, adding nothing.
    const FuzzPathKind kind = size % 16 < 13 ? FuzzPathKind::Regular : FuzzPathKind(size % 16 - 12);
    const std::string listPath = FuzzMakePath("listfile", "list.txt", kind, data, size);
    Check(!listPath.empty());
    std::wstring listWide;
    Utf8ToWide(listPath.c_str(), listWide);
    g_PendingAddresses.RemoveAll();
    const bool read = ReadListFile(listWide, false);
    std::set<std::string> imported;
    while (g_PendingAddresses.TakeFirst(key, record))
        imported.insert(key);
    if (kind == FuzzPathKind::Regular || kind == FuzzPathKind::Link)
        Check(read && imported == addresses);
    else
        Check(!read && imported.empty());
    return 0;
}
