#include "ReaderInternals.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

bool CInflateBudget::Take(std::uint64_t bytes)
{
    m_total += bytes;
    if (m_total > m_limits.maxInflatedBytes)
        return false;
    // A small file that inflates enormously is a bomb, not a list.
    return m_total <= m_limits.ratioCheckFrom || m_total / (m_fileBytes ? m_fileBytes : 1) <= m_limits.maxRatio;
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

ListReadResult ReadBytes(Kind kind, const std::uint8_t* data, std::size_t size, const ListReadLimits& limits,
                         const std::string* pFile = nullptr)
{
    using namespace readers;
    if (size > limits.maxFileBytes)
        return Status(ListReadStatus::TooLarge);
    try {
        if (IsZip(data, size))
            return kind == Kind::Spreadsheet ? ReadXlsx(data, size, limits) : ReadDocx(data, size, limits);
        if (IsCompoundFile(data, size)) {
            if (IsEncryptedPackage(data, size))
                return Status(ListReadStatus::Encrypted);
            return kind == Kind::Spreadsheet ? ReadXls(data, size, limits, pFile) : ReadWordBinary(data, size);
        }
    } catch (const std::bad_alloc&) {
        return Status(ListReadStatus::TooLarge);
    } catch (const std::length_error&) {
        return Status(ListReadStatus::TooLarge);
    }
    return Status(ListReadStatus::PlainText);
}

ListReadResult ReadFile(Kind kind, const std::string& path, const ListReadLimits& limits)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Status(ListReadStatus::CannotOpen);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return Status(ListReadStatus::CannotOpen);
    if (static_cast<std::uint64_t>(st.st_size) > limits.maxFileBytes)
        return Status(ListReadStatus::TooLarge);
    std::vector<std::uint8_t> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(st.st_size));
    } catch (const std::bad_alloc&) {
        return Status(ListReadStatus::TooLarge);
    }
    std::size_t have = 0;
    while (have < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Status(ListReadStatus::CannotOpen);
        if (n == 0)
            break; // shrank while read: what was there
        have += static_cast<std::size_t>(n);
    }
    bytes.resize(have);
    return ReadBytes(kind, bytes.data(), bytes.size(), limits, &path);
}

} // namespace

ListReadResult ReadSpreadsheetFile(const std::string& path, const ListReadLimits& limits)
{
    return ReadFile(Kind::Spreadsheet, path, limits);
}

ListReadResult ReadDocumentFile(const std::string& path, const ListReadLimits& limits)
{
    return ReadFile(Kind::Document, path, limits);
}

ListReadResult ReadSpreadsheetBytes(const std::uint8_t* data, std::size_t size, const ListReadLimits& limits)
{
    return ReadBytes(Kind::Spreadsheet, data, size, limits);
}

ListReadResult ReadDocumentBytes(const std::uint8_t* data, std::size_t size, const ListReadLimits& limits)
{
    return ReadBytes(Kind::Document, data, size, limits);
}

} // namespace lumbr
