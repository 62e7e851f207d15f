/*
 * Streams the email_list rows as delimited lines into a file, while another thread can follow the
 * atomic counters and queued texts. Write creates the temporary file, locks the database, counts
 * and reads the rows through a buffer, unlocks, and only then commits. Failures become a status,
 * and an early return lets CExportTempFile remove the partial file.
 */
#include "EmailExportWriter.h"

#include "EmailDatabase.h"
#include "SqlStatement.h"
#include "TextUtils.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// write may take only part of the data or be interrupted by a signal, so this loops until nothing
// is left. On false, errno still holds the cause for the caller; size 0 succeeds without a call.
bool ExportWriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void AppendExportField(std::string& line, const std::string& field)
{
    // Quotes are added only where needed: a"b,c becomes "a""b,c", while a plain address goes
    // through unchanged.
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        line += field;
        return;
    }
    line += '"';
    for (char c : field) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

// Unlinks the temporary file unless it was renamed into place.
class CExportTempFile {
public:
    explicit CExportTempFile(const std::string& target) : m_path(target + ".XXXXXX")
    {
        // mkstemp replaces the XXXXXX inside m_path itself, so the string then holds the real name
        // that the destructor and Commit use.
        m_fd = ::mkstemp(m_path.data());
        if (m_fd < 0)
            m_path.clear();
    }
    ~CExportTempFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }
    int Fd() const { return m_fd; }
    bool Commit(const std::string& target)
    {
        // Keep the mode of a file being replaced; a new one is readable by all
        // as a file made with the default mask would be.
        struct stat st {};
        // mkstemp makes the file accessible to its owner only, so the mode has to be set
        // explicitly; 07777 drops the file type bits.
        const mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
        ::fchmod(m_fd, mode);
        // The data reaches the disk before the rename, so the target name is not given to contents
        // still unwritten.
        const bool ok = ::fsync(m_fd) == 0 && ::close(m_fd) == 0;
        m_fd = -1;
        if (!ok || ::rename(m_path.c_str(), target.c_str()) != 0)
            return false;
        m_path.clear();
        return true;
    }

private:
    std::string m_path;
    int m_fd = -1;
};

} // namespace

std::string CEmailExportWriter::FormatLine(const std::string& email, const std::string& mxname, const std::string& mx,
                                           const EXPORT_OPTIONS& options)
{
    std::string line;
    line.reserve(email.size() + mxname.size() + mx.size() + 8);
    AppendExportField(line, email);
    if (options.withType) {
        line += ',';
        AppendExportField(line, mxname);
    }
    if (options.withExchanger) {
        line += ',';
        // The apostrophe goes in before quoting: =a,b comes out as "'=a,b".
        if (!mx.empty() && std::strchr("=+-@", mx.front()) != nullptr)
            AppendExportField(line, "'" + mx);
        else
            AppendExportField(line, mx);
    }
    return line;
}

int CEmailExportWriter::CountStoredEmails()
{
    if (!g_EmailDatabase.Lock(true))
        return -1;
    const int count = g_EmailDatabase.GetDatabase().QueryInt("select count(*) from email_list");
    g_EmailDatabase.Unlock();
    return count;
}

void CEmailExportWriter::Queue(const std::string& text)
{
    STRUCT_TEXT block;
    // Longer text is cut so that the terminator still fits in the block.
    const std::size_t n = std::min(text.size(), sizeof block.text - 1);
    std::memcpy(block.text, text.data(), n);
    block.text[n] = '\0';
    m_messages.PushBack(block);
}

ExportStatus CEmailExportWriter::Write(const std::wstring& path, const EXPORT_OPTIONS& options)
{
    std::string target;
    WideToUtf8(path.c_str(), target);
    m_nLastError = 0;
    CExportTempFile file(target);
    if (file.Fd() < 0) {
        m_nLastError = errno;
        return ExportStatus::createFailed;
    }
    // Only the text type starts with the UTF-8 byte order mark; a CSV begins with its first row.
    if (options.type == ExportFileType::text && !ExportWriteAll(file.Fd(), "\xEF\xBB\xBF", 3)) {
        m_nLastError = errno;
        return ExportStatus::writeFailed;
    }

    if (!g_EmailDatabase.Lock(true))
        return ExportStatus::databaseFailed;
    // Until Unlock, failures only set status instead of returning, so the lock is released on each
    // path. The inner block also destroys the statement before that.
    ExportStatus status = ExportStatus::succeeded;
    {
        CYDatabase_sqlite3& db = g_EmailDatabase.GetDatabase();
        // The total is what this export writes, not the browser's last
        // filtered count.
        const int total = db.QueryInt("select count(*) from email_list");
        if (total < 0)
            status = ExportStatus::databaseFailed;
        else
            m_nTotal = total;
        CSqlStatement select("select email,mxname,mx from email_list", db.GetHandle());
        if (status == ExportStatus::succeeded && !select.IsPrepared())
            status = ExportStatus::databaseFailed;
        std::string email, mxname, mx, buffer;
        int n = 0;
        while (status == ExportStatus::succeeded && select.NextRow()) {
            ++n;
            ++m_nExported;
            // Rows 1 to 199 each queue a text, then only every 200th does (399, 599, ...), which
            // keeps a large export from flooding the list.
            if (n + 1 < 200 || (n + 1) % 200 == 0)
                Queue(Format("{0}/{1} email addresses have been exported...", n, m_nTotal.load()));
            select.GetTextAt(0, email);
            select.GetTextAt(1, mxname);
            select.GetTextAt(2, mx);
            buffer += FormatLine(email, mxname, mx, options);
            buffer += "\r\n";
            if (buffer.size() >= 64 * 1024) {
                if (!ExportWriteAll(file.Fd(), buffer.data(), buffer.size())) {
                    m_nLastError = errno;
                    status = ExportStatus::writeFailed;
                }
                buffer.clear();
            }
        }
        // NextRow returning false can mean the end or an error, so the last code decides. The mask
        // reduces SQLite's extended codes to their primary code.
        const int code = select.GetLastCode() & 0xFF;
        if (status == ExportStatus::succeeded && code != SQLITE_OK && code != SQLITE_DONE)
            status = ExportStatus::databaseFailed;
        // Writes the remainder below 64 KiB; with no rows the buffer is empty and this succeeds.
        if (status == ExportStatus::succeeded && !ExportWriteAll(file.Fd(), buffer.data(), buffer.size())) {
            m_nLastError = errno;
            status = ExportStatus::writeFailed;
        }
    }
    g_EmailDatabase.Unlock();
    if (status != ExportStatus::succeeded)
        return status;
    Queue(Format("{0} email addresses have been exported...", m_nTotal.load()));
    if (file.Commit(target))
        return ExportStatus::succeeded;
    m_nLastError = errno;
    return ExportStatus::writeFailed;
}
