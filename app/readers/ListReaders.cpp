/*
 * Decides how to read an address list from its leading bytes and passes it to the matching
 * spreadsheet or document reader. The path entry points load the whole file into memory and
 * confirm it held still, then join the byte entry points in ReadBytes(). Texts flow from the
 * chosen reader into a sink; the overloads that return a ListReadResult supply a collecting sink
 * and keep its texts only on Ok. The budget methods here are what the zip-based readers consult
 * while inflating.
 */
#include "ReaderInternals.h"

#include "LargeBlock.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumbr {

namespace readers {

bool IsZip(const std::uint8_t* data, std::size_t size)
{
    return size >= sizeof kZipMagic && std::memcmp(data, kZipMagic, sizeof kZipMagic) == 0;
}

bool IsCompoundFile(const std::uint8_t* data, std::size_t size)
{
    return size >= sizeof kCompoundMagic && std::memcmp(data, kCompoundMagic, sizeof kCompoundMagic) == 0;
}

// With the default limits a 1 MB file may inflate to 16 + 100 x 1 = 116 MB; from about 20.3 MB
// upwards the flat 2 GB cap decides instead.
std::uint64_t CInflateBudget::Bound() const
{
    // A small file that inflates enormously is a bomb, not a list.
    const std::uint64_t most = ~std::uint64_t(0), ratio = std::max<std::uint64_t>(m_limits.maxRatio, 1);
    // Dividing first keeps the product and sum from wrapping round to a small bound; a maxRatio of
    // 0 was raised to 1, so the division is defined.
    const std::uint64_t bound = m_fileBytes > (most - m_limits.ratioAllowance) / ratio
                                    ? most
                                    : m_limits.ratioAllowance + ratio * m_fileBytes;
    return std::min(bound, m_limits.maxInflatedBytes);
}

bool CInflateBudget::Take(std::uint64_t bytes)
{
    // Refused bytes stay counted, so a budget once passed keeps refusing.
    m_total += bytes;
    return m_total <= Bound();
}

// Tests one part alone and charges nothing, so a part that fits can still fail Take(). It must not
// read m_total: CPackageState calls it without holding its lock.
bool CInflateBudget::PartFits(std::uint64_t partBytes) const
{
    return partBytes <= m_limits.maxPartBytes && partBytes <= Bound();
}

} // namespace readers

namespace {

enum class Kind { Spreadsheet, Document };

ListReadResult Status(ListReadStatus status)
{
    ListReadResult r;
    r.status = status;
    return r;
}

// Keeps every text, for the callers that want them all at once.
class CCollectSink : public CListTextSink {
public:
    // Copied because the view may point into a buffer the reader reuses after the call.
    void Text(std::string_view text) override { texts.emplace_back(text); }
    std::vector<std::string> texts;
};

ListReadResult Collected(ListReadStatus status, CCollectSink& sink)
{
    ListReadResult r = Status(status);
    // On any other status the sink may hold part of the list, which is dropped here.
    if (status == ListReadStatus::Ok)
        r.texts = std::move(sink.texts);
    return r;
}

ListReadStatus ReadBytes(Kind kind, const std::uint8_t* data, std::size_t size, const ListReadLimits& limits,
                         CListTextSink& sink)
{
    using namespace readers;
    if (size > limits.maxFileBytes)
        return ListReadStatus::TooLarge;
    try {
        if (IsZip(data, size))
            return kind == Kind::Spreadsheet ? ReadXlsx(data, size, limits, sink) : ReadDocx(data, size, limits, sink);
        // A password-protected .xlsx or .docx is itself wrapped in a compound file, so that test
        // comes before the older formats' readers.
        if (IsCompoundFile(data, size)) {
            if (IsEncryptedPackage(data, size))
                return ListReadStatus::Encrypted;
            return kind == Kind::Spreadsheet ? ReadXls(data, size, limits, sink) : ReadWordBinary(data, size, limits, sink);
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory ends as a status rather than an exception; the sink may already
        // have received texts.
        return ListReadStatus::TooLarge;
    } catch (const std::length_error&) {
        return ListReadStatus::TooLarge;
    }
    return ListReadStatus::PlainText;
}

ListReadStatus ReadFile(Kind kind, const std::string& path, const ListReadLimits& limits, CListTextSink& sink)
{
    // Non-blocking: a FIFO behind a list's name must not hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return ListReadStatus::CannotOpen;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks the open descriptor, not the path, so the answer concerns the very file that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return ListReadStatus::CannotOpen;
    // A regular file from here: reads wait for their bytes as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return ListReadStatus::CannotOpen;
    if (static_cast<std::uint64_t>(st.st_size) > limits.maxFileBytes)
        return ListReadStatus::TooLarge;
    // Left unset, and from 4 MB in large pages where it can: the read
    // fills it, and zeroing it first, or faulting it in a small page at a
    // time, cost more than the read.
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    struct Free {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };
    const std::unique_ptr<std::uint8_t[], Free> bytes(static_cast<std::uint8_t*>(PlatformAllocLargeBlock(size)));
    if (!bytes)
        return ListReadStatus::TooLarge;
    std::size_t have = 0;
    // A read may return fewer bytes than asked, and a signal may interrupt it; an early end leaves
    // have below size, which counts as Changed.
    while (have < size) {
        const ssize_t n = ::read(fd, bytes.get() + have, size - have);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ListReadStatus::CannotOpen;
        if (n == 0)
            break;
        have += static_cast<std::size_t>(n);
    }
    // Cut short, grown or rewritten while read: not the list.
    struct stat now {};
    // The loop stops at the first size, so growth shows only in this second fstat. It runs before
    // parsing because texts given to a sink cannot be taken back.
    if (have != size || ::fstat(fd, &now) != 0 || now.st_size != st.st_size ||
        now.st_mtim.tv_sec != st.st_mtim.tv_sec || now.st_mtim.tv_nsec != st.st_mtim.tv_nsec)
        return ListReadStatus::Changed;
    return ReadBytes(kind, bytes.get(), have, limits, sink);
}

} // namespace

ListReadStatus ReadSpreadsheetFile(const std::string& path, CListTextSink& sink, const ListReadLimits& limits)
{
    return ReadFile(Kind::Spreadsheet, path, limits, sink);
}

ListReadStatus ReadDocumentFile(const std::string& path, CListTextSink& sink, const ListReadLimits& limits)
{
    return ReadFile(Kind::Document, path, limits, sink);
}

ListReadResult ReadSpreadsheetFile(const std::string& path, const ListReadLimits& limits)
{
    CCollectSink sink;
    // The read finishes before Collected() is entered, so the sink passed by reference is already
    // filled.
    return Collected(ReadFile(Kind::Spreadsheet, path, limits, sink), sink);
}

ListReadResult ReadDocumentFile(const std::string& path, const ListReadLimits& limits)
{
    CCollectSink sink;
    return Collected(ReadFile(Kind::Document, path, limits, sink), sink);
}

ListReadResult ReadSpreadsheetBytes(const std::uint8_t* data, std::size_t size, const ListReadLimits& limits)
{
    CCollectSink sink;
    return Collected(ReadBytes(Kind::Spreadsheet, data, size, limits, sink), sink);
}

ListReadResult ReadDocumentBytes(const std::uint8_t* data, std::size_t size, const ListReadLimits& limits)
{
    CCollectSink sink;
    return Collected(ReadBytes(Kind::Document, data, size, limits, sink), sink);
}

} // namespace lumbr
