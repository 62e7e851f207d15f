#include "ListImport.h"

#include "AppMessageBox.h"
#include "EmailBatch.h"
#include "EmailExtractor.h"
#include "EngineGlobals.h"
#include "LargeBlock.h"
#include "ListReaders.h"
#include "TextUtils.h"

#include "MessageBox.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <system_error>
#include <utility>
#include <memory>
#include <thread>
#include <cwctype>

namespace {

constexpr const wchar_t* kCannotOpenText = L"Can't open selected file!";
constexpr const wchar_t* kTooLarge = L"The file is too large to read.";
constexpr const wchar_t* kEncrypted = L"The selected file is encrypted and cannot be read!";

// Text handed to the extractor at a time: large, as each piece's
// addresses become a sorted run that is merged with the ones before.
constexpr std::size_t kTextPiece = std::size_t(64) << 20;

std::wstring FinalExtension(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"/\\");
    const std::size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash) || dot + 1 == path.size())
        return {};
    std::wstring ext = path.substr(dot);
    for (wchar_t& c : ext)
        c = static_cast<wchar_t>(std::towlower(c));
    return ext;
}

// One extraction on a helper thread, into a map the caller keeps, while
// the caller goes on; on the caller's thread when no thread can be had.
// The text and the map stay untouched until Join(), which passes on what
// the helper threw.
class CHelperExtraction {
public:
    CHelperExtraction() = default;
    ~CHelperExtraction()
    {
        if (m_thread.joinable())
            m_thread.join(); // a read that failed: what the helper found goes with its map
    }
    CHelperExtraction(const CHelperExtraction&) = delete;
    CHelperExtraction& operator=(const CHelperExtraction&) = delete;

    void Start(std::string_view text, CPendingAddressMap& into)
    {
        try {
            m_thread = std::thread([this, text, &into] {
                try {
                    ExtractEmails(text, into);
                } catch (...) {
                    m_error = std::current_exception();
                }
            });
        } catch (const std::system_error&) {
            ExtractEmails(text, into);
        }
    }
    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
        if (m_error)
            std::rethrow_exception(std::exchange(m_error, nullptr));
    }

private:
    std::thread m_thread;
    std::exception_ptr m_error;
};

// Blocks from 4 MB aligned to the 2 MB page and advised before first use:
// the batches below are written once into fresh memory, and faulting that
// in a 4 KB page at a time cost more than the reader's own work on a large
// workbook's strings.
template <class T>
struct CLargePageAllocator {
    using value_type = T;
    CLargePageAllocator() = default;
    template <class U>
    CLargePageAllocator(const CLargePageAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n)
    {
        void* p = n > SIZE_MAX / sizeof(T) ? nullptr : PlatformAllocLargeBlock(n * sizeof(T));
        if (p == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { std::free(p); }
    template <class U>
    bool operator==(const CLargePageAllocator<U>&) const noexcept
    {
        return true;
    }
};

using CBatchText = std::basic_string<char, std::char_traits<char>, CLargePageAllocator<char>>;

// The reader's texts into the import's own map, joined by line feeds
// (which no address holds) and extracted a batch at a time on a helper
// thread while the reader goes on. Batches grow from 1 MB: a short list's
// last batch, extracted once the read is done, stays small, and a long
// list still makes few sorted runs.
class CBatchSink : public lumbr::CListTextSink {
public:
    CBatchSink(CPendingAddressMap& into, CListImportObserver* pObserver) : m_into(into), m_pObserver(pObserver) {}
    CBatchSink(const CBatchSink&) = delete;
    CBatchSink& operator=(const CBatchSink&) = delete;

    void Text(std::string_view text) override
    {
        if (text.empty())
            return;
        // After the first hand-over each batch gets its room at once: grown
        // a doubling at a time, a large batch was copied again and again
        // into fresh memory. The first grows as a string does, so that a
        // short list never asks for megabytes.
        if (m_text.empty() && m_batchBytes > kFirstBatch)
            m_text.reserve(std::max(m_batchBytes + kTextRoom, text.size() + 1));
        m_text.append(text);
        m_text.push_back('\n');
        if (m_text.size() >= m_batchBytes)
            Hand();
    }
    void Progress(double done) override
    {
        if (m_pObserver != nullptr)
            m_pObserver->Progress(done);
    }
    bool Cancelled() override { return m_pObserver != nullptr && m_pObserver->Cancelled(); }
    // Only the addresses count: a workbook's shared strings come once each.
    bool ScansOnly() const override { return true; }
    // The reader goes on a while with little or no text (a workbook's
    // sheets, once its strings are in): what is held is extracted then
    // rather than after the read.
    void Lull() override
    {
        if (!m_text.empty())
            Hand();
    }
    // The last batch here, beside the helper's; then all in the map. The
    // read is over, so a large last batch is shared with the helper once it
    // is free: its extraction is all that is left to wait for.
    void Flush()
    {
        std::string_view rest(m_text);
        if (rest.size() >= kSplitFrom) {
            const std::size_t cut = rest.rfind('\n', rest.size() / 2); // no address holds one
            if (cut != std::string_view::npos) {
                m_helper.Join();
                m_into.TakeAllFrom(m_helperMap);
                m_helper.Start(rest.substr(0, cut), m_helperMap);
                rest.remove_prefix(cut);
            }
        }
        if (!rest.empty())
            ExtractEmails(rest, m_into);
        m_helper.Join();
        m_text.clear();
        m_into.TakeAllFrom(m_helperMap);
    }

private:
    static constexpr std::size_t kFirstBatch = std::size_t(1) << 20, kLastBatch = std::size_t(16) << 20;
    static constexpr std::size_t kSplitFrom = std::size_t(2) << 20;
    // Past the batch's size: the text that fills it (a reader's texts come
    // in pieces of a few hundred KB).
    static constexpr std::size_t kTextRoom = std::size_t(1) << 20;

    void Hand()
    {
        m_helper.Join();
        m_helperText.swap(m_text); // each keeps its capacity for the next batch
        m_text.clear();
        m_batchBytes = std::min(m_batchBytes * 2, kLastBatch);
        m_helper.Start(m_helperText, m_helperMap);
    }

    CPendingAddressMap& m_into;
    CListImportObserver* m_pObserver;
    CBatchText m_text, m_helperText;
    std::size_t m_batchBytes = kFirstBatch;
    CPendingAddressMap m_helperMap;
    CHelperExtraction m_helper; // last: joined before the text and map it uses go
};

// Pieces of a large text list are extracted two at a time: one on a helper
// thread, the next on this one; each into a map of its own, merged into
// the import's map as they end. The extraction, not the reading, is the
// work, and it shares nothing between pieces.
class CPieceExtractor {
public:
    explicit CPieceExtractor(CPendingAddressMap& into) : m_into(into) {}
    CPieceExtractor(const CPieceExtractor&) = delete;
    CPieceExtractor& operator=(const CPieceExtractor&) = delete;

    // Extracts the first length bytes of text, which the caller then
    // drops: the helper's share is copied into a buffer it keeps, so no
    // piece costs fresh memory. The last piece is extracted here: nothing
    // would go on beside a helper (a list of one piece, the common case,
    // started a thread only to wait for it).
    void Extract(const std::string& text, std::size_t length, bool last)
    {
        if (!m_helperMap && !last) {
            m_helperText.assign(text, 0, length);
            m_helperMap = std::make_unique<CPendingAddressMap>();
            m_helper.Start(m_helperText, *m_helperMap);
            return;
        }
        CPendingAddressMap here;
        ExtractEmails(std::string_view(text.data(), length), here);
        Join();
        m_into.TakeAllFrom(here);
    }
    // Waits for the helper and takes what it found.
    void Join()
    {
        if (!m_helperMap)
            return;
        m_helper.Join();
        m_into.TakeAllFrom(*m_helperMap);
        m_helperMap.reset();
    }

private:
    CPendingAddressMap& m_into;
    std::string m_helperText;
    std::unique_ptr<CPendingAddressMap> m_helperMap; // set while the helper holds a piece
    CHelperExtraction m_helper; // last: joined before the text and map it uses go
};

ListImportResult ImportText(const std::wstring& path, CPendingAddressMap& into, std::wstring& message,
                            CListImportObserver* pObserver)
{
    std::string utf8Path;
    WideToUtf8(path.c_str(), utf8Path);
    struct stat st {};
    const double fileBytes = ::stat(utf8Path.c_str(), &st) == 0 && st.st_size > 0 ? double(st.st_size) : 1.0;
    double handed = 0;
    bool cancelled = false;
    std::size_t runBytes = 0; // text's bytes known to be one run of address bytes
    CPieceExtractor extractor(into);
    const TextPieceConsumer consume = [&](std::string& text, bool atEnd) {
        if (pObserver != nullptr && pObserver->Cancelled()) {
            cancelled = true;
            return false;
        }
        // A run of address bytes four pieces long holds nothing a list
        // is for: it is cut where it stands.
        const std::size_t cut = CompletePartLength(text, atEnd, 4 * kTextPiece, runBytes);
        if (cut == 0) {
            runBytes = text.size(); // all address bytes so far
            return true;
        }
        runBytes = 0;
        extractor.Extract(text, cut, atEnd);
        text.erase(0, cut);
        handed += double(cut);
        if (pObserver != nullptr)
            pObserver->Progress(std::min(1.0, handed / fileBytes));
        return true;
    };
    const TextFileRead read = ReadTextFileInPieces(path.c_str(), consume, kTextPiece);
    extractor.Join();
    switch (read) {
    case TextFileRead::Ok: return ListImportResult::Ok;
    case TextFileRead::Stopped: return cancelled ? ListImportResult::Cancelled : ListImportResult::Failed;
    case TextFileRead::TooLarge: message = kTooLarge; break;
    case TextFileRead::CannotOpen: message = kCannotOpenText; break;
    case TextFileRead::Changed: message = kListChangedText; break;
    }
    return ListImportResult::Failed;
}

ListImportResult ImportOffice(const std::wstring& path, bool spreadsheet, CPendingAddressMap& into,
                              std::wstring& message, CListImportObserver* pObserver)
{
    std::string utf8;
    WideToUtf8(path.c_str(), utf8);
    CBatchSink sink(into, pObserver);
    const lumbr::ListReadStatus status =
        spreadsheet ? lumbr::ReadSpreadsheetFile(utf8, sink) : lumbr::ReadDocumentFile(utf8, sink);
    switch (status) {
    case lumbr::ListReadStatus::Ok:
        sink.Flush();
        return ListImportResult::Ok;
    case lumbr::ListReadStatus::Cancelled: return ListImportResult::Cancelled;
    case lumbr::ListReadStatus::Encrypted: message = kEncrypted; break;
    case lumbr::ListReadStatus::TooLarge: message = kTooLarge; break;
    case lumbr::ListReadStatus::Changed: message = kListChangedText; break;
    case lumbr::ListReadStatus::PlainText: // not the format its name promises
    case lumbr::ListReadStatus::CannotOpen:
    case lumbr::ListReadStatus::Damaged:
        message = spreadsheet ? L"Unable to open the selected excel file!" : L"Unable to open the selected word file!";
        break;
    }
    return ListImportResult::Failed;
}

// Reads with the given reader into a map of its own, then hands the whole
// list over: a failure part way leaves into as it was.
ListImportResult ImportAs(const std::wstring& path, ListReaderKind kind, CPendingAddressMap& into,
                          std::wstring& message, CListImportObserver* pObserver)
{
    CPendingAddressMap read;
    ListImportResult result;
    switch (kind) {
    case ListReaderKind::Excel: result = ImportOffice(path, true, read, message, pObserver); break;
    case ListReaderKind::Word: result = ImportOffice(path, false, read, message, pObserver); break;
    default: result = ImportText(path, read, message, pObserver); break;
    }
    if (result == ListImportResult::Ok)
        into.TakeAllFrom(read);
    return result;
}

// Into the pending addresses, with a message box on a failure when report
// is set.
bool ReadInto(const std::wstring& path, ListReaderKind kind, bool report)
{
    std::wstring message;
    if (ImportAs(path, kind, g_PendingAddresses, message, nullptr) == ListImportResult::Ok)
        return true;
    if (report && !message.empty())
        AppMessageBox(message.c_str(), MB_OK);
    return false;
}

} // namespace

ListReaderKind ChooseListReader(const std::wstring& path)
{
    const std::wstring ext = FinalExtension(path);
    if (ext == L".xls" || ext == L".xlsx" || ext == L".xlsm")
        return ListReaderKind::Excel;
    if (ext == L".doc" || ext == L".docx" || ext == L".docm")
        return ListReaderKind::Word;
    return ListReaderKind::Text;
}

ListImportResult ImportListFile(const std::wstring& path, CPendingAddressMap& into, std::wstring& message,
                                CListImportObserver* pObserver)
{
    return ImportAs(path, ChooseListReader(path), into, message, pObserver);
}

bool ReadListFromText(std::wstring path, bool report)
{
    return ReadInto(path, ListReaderKind::Text, report);
}

bool ReadListFromExcel(std::wstring path, bool report)
{
    return ReadInto(path, ListReaderKind::Excel, report);
}

bool ReadListFromWord(std::wstring path, bool report)
{
    return ReadInto(path, ListReaderKind::Word, report);
}

bool ReadListFile(const std::wstring& path, bool report)
{
    return ReadInto(path, ChooseListReader(path), report);
}
