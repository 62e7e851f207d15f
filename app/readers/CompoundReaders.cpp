// Compound-file lists: BIFF workbooks through FreeXL, Word 97 documents
// through libgsf and the document's piece table.
#include "ReaderInternals.h"

#include "CodePage.h"
#include "OnDemandLibrary.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <spawn.h>

namespace lumbr::readers {

namespace {

ListReadStatus Status(ListReadStatus status)
{
    return status;
}

// libgsf is loaded with the first compound file read: linked, it brought
// GIO and what that brings along, a megabyte of every run.
struct GSF_API {
    GsfInput* (*memoryNew)(const guint8*, gsf_off_t, gboolean) = nullptr;
    GsfInfile* (*msoleNew)(GsfInput*, GError**) = nullptr;
    GsfInput* (*childByName)(GsfInfile*, const char*) = nullptr;
    gsf_off_t (*size)(GsfInput*) = nullptr;
    const guint8* (*read)(GsfInput*, size_t, guint8*) = nullptr;
};

// Null when the library cannot be had: every compound file then reads as damaged.
const GSF_API* Gsf()
{
    static const GSF_API api = [] { // readers run on worker threads: loaded once
        GSF_API a;
        void* lib = PlatformLoadOnDemand("libgsf-1.so.114", "compound file library");
        const auto bind = [lib](const char* name, auto& fn) { return PlatformBindFunction(lib, name, fn); };
        if (lib == nullptr || !bind("gsf_input_memory_new", a.memoryNew) || !bind("gsf_infile_msole_new", a.msoleNew) ||
            !bind("gsf_infile_child_by_name", a.childByName) || !bind("gsf_input_size", a.size) ||
            !bind("gsf_input_read", a.read))
            return GSF_API{};
        return a;
    }();
    return api.read != nullptr ? &api : nullptr;
}

// A compound file opened over memory, its streams found by name.
class CCompound {
public:
    CCompound(const std::uint8_t* data, std::size_t size) : m_gsf(Gsf())
    {
        if (m_gsf == nullptr)
            return;
        m_input = m_gsf->memoryNew(data, static_cast<gsf_off_t>(size), FALSE);
        if (m_input != nullptr)
            m_file = m_gsf->msoleNew(m_input, nullptr);
    }
    ~CCompound()
    {
        if (m_file != nullptr)
            g_object_unref(m_file);
        if (m_input != nullptr)
            g_object_unref(m_input);
    }
    CCompound(const CCompound&) = delete;
    CCompound& operator=(const CCompound&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    bool Has(const char* name) const
    {
        GsfInput* child = m_file != nullptr ? m_gsf->childByName(m_file, name) : nullptr;
        if (child == nullptr)
            return false;
        g_object_unref(child);
        return true;
    }
    // The whole stream; false when it is missing or cannot be read.
    bool Read(const char* name, std::vector<std::uint8_t>& out) const
    {
        out.clear();
        GsfInput* child = m_file != nullptr ? m_gsf->childByName(m_file, name) : nullptr;
        if (child == nullptr)
            return false;
        bool ok = true;
        const gsf_off_t size = m_gsf->size(child);
        // A stream cannot hold more than the file it lies in.
        if (size < 0 || static_cast<std::uint64_t>(size) > static_cast<std::uint64_t>(m_gsf->size(m_input))) {
            ok = false;
        } else {
            out.resize(static_cast<std::size_t>(size));
            std::size_t have = 0;
            while (ok && have < out.size()) {
                const std::size_t n = std::min<std::size_t>(out.size() - have, 1 << 20);
                ok = m_gsf->read(child, n, out.data() + have) != nullptr;
                have += n;
            }
        }
        g_object_unref(child);
        if (!ok)
            out.clear();
        return ok;
    }

private:
    const GSF_API* m_gsf;
    GsfInput* m_input = nullptr;
    GsfInfile* m_file = nullptr;
};

std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Windows-1252 to UTF-16, converted once rather than per byte.
const char16_t* Windows1252()
{
    static const struct Table {
        char16_t units[256];
        Table()
        {
            for (int b = 0; b < 256; ++b) {
                const char narrow = static_cast<char>(b);
                wchar_t wide = L'\xFFFD';
                ::MultiByteToWideChar(1252, 0, &narrow, 1, &wide, 1);
                units[b] = static_cast<char16_t>(wide);
            }
        }
    } table;
    return table.units;
}

// The main story's characters: field codes left out, field results kept,
// paragraph, cell and line ends as separators. Written as UTF-8 as they
// come: surrogate pairs joined, a lone surrogate as U+FFFD.
class CStory {
public:
    explicit CStory(std::size_t expectedUnits) { m_text.reserve(expectedUnits); }

    // One UTF-16 code unit of the story.
    void Put(char16_t c)
    {
        if (c >= 0x20 && c < 0x80 && m_codes == 0 && m_high == 0) {
            m_text.push_back(static_cast<char>(c));
            return;
        }
        switch (c) {
        case 0x13: // field begin: its code follows
            if (m_fields.size() >= kMaxFieldDepth) {
                m_tooDeep = true; // no real document nests so deep
                return;
            }
            m_fields.push_back(false);
            ++m_codes;
            return;
        case 0x14: // field separator: its result follows
            if (!m_fields.empty() && !m_fields.back()) {
                m_fields.back() = true;
                --m_codes;
            }
            return;
        case 0x15:
            if (!m_fields.empty()) {
                if (!m_fields.back())
                    --m_codes;
                m_fields.pop_back();
            }
            return;
        default:
            break;
        }
        if (m_codes != 0)
            return;
        if (c >= 0x20) {
            Visible(c);
            return;
        }
        EndPair();
        if (c == 0x0D || c == 0x0B || c == 0x0C)
            m_text += '\n';
        else if (c == 0x07 || c == 0x09)
            m_text += '\t';
        else if (c == 0x1E)
            m_text += '-';
    }
    // One byte of a compressed piece: Windows-1252.
    void PutByte(std::uint8_t b) { Put(m_1252[b]); }
    // Fields nested deeper than any real document's.
    bool TooDeep() const { return m_tooDeep; }
    std::string Take()
    {
        EndPair();
        return std::move(m_text);
    }

private:
    static bool IsHigh(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
    static bool IsLow(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

    void Visible(char16_t c)
    {
        if (IsLow(c) && m_high != 0) {
            Encode(0x10000 + ((m_high - 0xD800) << 10) + (c - 0xDC00));
            m_high = 0;
            return;
        }
        EndPair();
        if (IsHigh(c))
            m_high = c; // its pair may follow, even after a field's code
        else
            Encode(IsLow(c) ? kReplacement : c);
    }
    // A high surrogate whose pair never came.
    void EndPair()
    {
        if (m_high != 0)
            Encode(kReplacement);
        m_high = 0;
    }
    void Encode(char32_t cp)
    {
        if (cp < 0x80) {
            m_text.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            const char b[] = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
            m_text.append(b, 2);
        } else if (cp < 0x10000) {
            const char b[] = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                              static_cast<char>(0x80 | (cp & 0x3F))};
            m_text.append(b, 3);
        } else {
            const char b[] = {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
                              static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
            m_text.append(b, 4);
        }
    }

    static constexpr char32_t kReplacement = 0xFFFD;
    static constexpr std::size_t kMaxFieldDepth = 1024;
    const char16_t* const m_1252 = Windows1252();
    std::string m_text;
    char32_t m_high = 0;           // a high surrogate waiting for its pair
    std::vector<bool> m_fields;    // open fields: true once their result runs
    std::size_t m_codes = 0;       // open fields still in their code
    bool m_tooDeep = false;
};

} // namespace

bool IsEncryptedPackage(const std::uint8_t* data, std::size_t size)
{
    CCompound file(data, size);
    return file.IsOpen() && (file.Has("EncryptedPackage") || file.Has("EncryptionInfo"));
}

ListReadStatus ReadWordBinary(const std::uint8_t* data, std::size_t size, const ListReadLimits& limits,
                              CListTextSink& sink)
{
    CCompound file(data, size);
    std::vector<std::uint8_t> doc;
    if (!file.IsOpen() || !file.Read("WordDocument", doc) || doc.size() < 0x9A)
        return Status(ListReadStatus::Damaged);
    if (U16(doc, 0) != 0xA5EC)
        return Status(ListReadStatus::Damaged);
    const std::uint16_t flags = U16(doc, 0x0A);
    if (flags & 0x0100) // fEncrypted (also set when only obfuscated)
        return Status(ListReadStatus::Encrypted);
    if (U16(doc, 2) < 0x00C1) // before Word 97
        return Status(ListReadStatus::Damaged);

    // The variable parts of the file information block.
    const std::size_t csw = U16(doc, 0x20);
    const std::size_t lw = 0x22 + csw * 2 + 2;
    if (lw + 4 * 4 > doc.size())
        return Status(ListReadStatus::Damaged);
    const std::size_t cslw = U16(doc, lw - 2);
    const std::uint32_t ccpText = U32(doc, lw + 12);
    const std::size_t rgFcLcb = lw + cslw * 4;
    if (rgFcLcb + 2 > doc.size())
        return Status(ListReadStatus::Damaged);
    const std::size_t cbRgFcLcb = U16(doc, rgFcLcb);
    const std::size_t clxAt = rgFcLcb + 2 + 33 * 8;
    if (cbRgFcLcb <= 33 || clxAt + 8 > doc.size())
        return Status(ListReadStatus::Damaged);
    const std::uint32_t fcClx = U32(doc, clxAt), lcbClx = U32(doc, clxAt + 4);

    std::vector<std::uint8_t> table;
    if (!file.Read(flags & 0x0200 ? "1Table" : "0Table", table))
        return Status(ListReadStatus::Damaged);
    if (lcbClx == 0 || fcClx > table.size() || lcbClx > table.size() - fcClx)
        return Status(ListReadStatus::Damaged);

    // The piece table: skip the property runs, find the piece descriptors.
    std::size_t at = fcClx;
    const std::size_t clxEnd = static_cast<std::size_t>(fcClx) + lcbClx;
    while (at < clxEnd && table[at] == 0x01) {
        if (at + 3 > clxEnd)
            return Status(ListReadStatus::Damaged);
        at += 3 + U16(table, at + 1);
    }
    if (at + 5 > clxEnd || table[at] != 0x02)
        return Status(ListReadStatus::Damaged);
    const std::uint32_t lcb = U32(table, at + 1);
    at += 5;
    if (lcb < 4 || lcb > clxEnd - at || (lcb - 4) % 12 != 0)
        return Status(ListReadStatus::Damaged);
    const std::size_t pieces = (lcb - 4) / 12;
    const std::size_t cps = at, pcds = at + (pieces + 1) * 4;

    CStory story(std::min<std::size_t>(ccpText, doc.size()));
    // Pieces may all point at the same bytes: what they would make is
    // counted, as an archive's inflated bytes are, before it is made.
    CInflateBudget budget(limits, size);
    std::uint64_t done = 0;
    for (std::size_t i = 0; i < pieces && done < ccpText; ++i) {
        const std::uint32_t cpStart = U32(table, cps + i * 4), cpEnd = U32(table, cps + (i + 1) * 4);
        if (cpEnd < cpStart || cpStart > ccpText)
            return Status(ListReadStatus::Damaged);
        const std::uint32_t count = std::min(cpEnd, ccpText) - cpStart;
        const std::uint32_t fc = U32(table, pcds + i * 8 + 2);
        // Up to three bytes of text for each character.
        if (!budget.Take(3ull * count))
            return Status(ListReadStatus::TooLarge);
        if (fc & 0x40000000u) {
            const std::uint64_t from = (fc & ~0x40000000u) / 2;
            if (from + count > doc.size())
                return Status(ListReadStatus::Damaged);
            for (std::uint32_t k = 0; k < count; ++k)
                story.PutByte(doc[from + k]);
        } else {
            if (static_cast<std::uint64_t>(fc) + 2ull * count > doc.size())
                return Status(ListReadStatus::Damaged);
            for (std::uint32_t k = 0; k < count; ++k)
                story.Put(static_cast<char16_t>(U16(doc, fc + 2ull * k)));
        }
        done += count;
        if (story.TooDeep())
            return Status(ListReadStatus::Damaged);
    }
    sink.Text(story.Take());
    sink.Progress(1.0);
    return ListReadStatus::Ok;
}

namespace {

bool WriteAll(int fd, const void* data, std::size_t size)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The helper program: next to this program, else where the build put it.
std::string XlsHelperPath()
{
    if (const char* env = std::getenv("LUMBR_XLS_HELPER"); env != nullptr && *env)
        return env;
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        std::string dir(self, static_cast<std::size_t>(n));
        dir.erase(dir.rfind('/') + 1);
        const std::string beside = dir + "lumbr_xls_text";
        if (::access(beside.c_str(), X_OK) == 0)
            return beside;
    }
    return LUMBR_XLS_HELPER;
}

} // namespace

// The workbook's stream walked before the helper's library sees it: a
// workbook naming sheets of which none can be read (its sectors looping
// short of them) is damaged, not an empty list; and the cells its sheets'
// DIMENSIONS claim, which the library allocates at once, are counted
// against the limits. A file this cannot open is left to the library.
static ListReadStatus CheckWorkbook(const std::uint8_t* data, std::size_t size, const ListReadLimits& limits)
{
    CCompound file(data, size);
    if (!file.IsOpen())
        return ListReadStatus::Ok;
    const char* name = file.Has("Workbook") ? "Workbook" : file.Has("Book") ? "Book" : nullptr;
    if (name == nullptr)
        return ListReadStatus::Ok;
    std::vector<std::uint8_t> stream;
    if (!file.Read(name, stream))
        return Status(ListReadStatus::Damaged);
    constexpr std::uint64_t kCellBytes = 16; // the library's cell
    std::uint64_t sheetsNamed = 0, sheetsFound = 0, cells = 0;
    for (std::size_t at = 0; at + 4 <= stream.size();) {
        const std::uint16_t type = U16(stream, at), length = U16(stream, at + 2);
        const std::size_t body = at + 4;
        if (length > stream.size() - body)
            break;
        if (type == 0x0085) {
            ++sheetsNamed;
        } else if (type == 0x0809 && length >= 4 && U16(stream, body + 2) == 0x0010) {
            ++sheetsFound;
        } else if (type == 0x0200 && (length == 10 || length >= 14)) {
            // BIFF8 rows are 32-bit, BIFF5's 16-bit.
            const bool wide = length >= 14;
            const std::uint64_t rowFirst = wide ? U32(stream, body) : U16(stream, body);
            const std::uint64_t rowEnd = wide ? U32(stream, body + 4) : U16(stream, body + 2);
            const std::size_t colAt = body + (wide ? 8 : 4);
            const std::uint64_t colFirst = U16(stream, colAt), colEnd = U16(stream, colAt + 2);
            if (rowEnd > rowFirst && colEnd > colFirst)
                cells += (rowEnd - rowFirst) * (colEnd - colFirst);
        }
        at = body + length;
    }
    if (sheetsNamed > 0 && sheetsFound == 0)
        return Status(ListReadStatus::Damaged);
    if (!CInflateBudget(limits, size).PartFits(cells * kCellBytes))
        return Status(ListReadStatus::TooLarge);
    return ListReadStatus::Ok;
}

// The workbook library trusts what it reads, and a crafted file can make it
// read out of bounds: it runs in a helper program (lumbr_xls_text) whose
// crash or hang is a damaged file, not a crashed program. The helper sends
// the status, then each text as a length and its bytes, then an end mark.
ListReadStatus ReadXls(const std::uint8_t* data, std::size_t size, const ListReadLimits& limits, CListTextSink& sink)
{
    if (const ListReadStatus checked = CheckWorkbook(data, size, limits); checked != ListReadStatus::Ok)
        return checked;
    // The helper gets the bytes already read, never the list's name: the
    // file behind the name may have changed since (a FIFO put in its place
    // would block the helper's open). They go in a memory file it opens as
    // its descriptor 3, else in a private temporary file, gone when the
    // helper is done.
    struct CTempFile {
        std::string path;
        int fd = -1;
        ~CTempFile()
        {
            if (fd >= 0)
                ::close(fd);
            if (!path.empty())
                ::unlink(path.c_str());
        }
    } temp;
    std::string path;
    temp.fd = ::memfd_create("lumbr-list", MFD_CLOEXEC);
    if (temp.fd >= 0 && temp.fd <= 3) {
        // Above 3, so that moving it there in the helper is a real copy.
        const int moved = ::fcntl(temp.fd, F_DUPFD_CLOEXEC, 4);
        ::close(temp.fd);
        temp.fd = moved;
    }
    if (temp.fd >= 0 && WriteAll(temp.fd, data, size)) {
        path = "/proc/self/fd/3";
    } else {
        if (temp.fd >= 0)
            ::close(temp.fd);
        temp.fd = -1;
        const char* tmp = std::getenv("TMPDIR");
        path = std::string(tmp != nullptr && *tmp ? tmp : "/tmp") + "/lumbr-list-XXXXXX";
        const int fd = ::mkstemp(path.data());
        if (fd < 0)
            return Status(ListReadStatus::CannotOpen);
        temp.path = path;
        const bool written = WriteAll(fd, data, size);
        ::close(fd);
        if (!written)
            return Status(ListReadStatus::CannotOpen);
    }
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        return Status(ListReadStatus::CannotOpen);
    }
    // A program of its own, not a fork: the library runs in a fresh
    // process image that shares no locks with this one's threads.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    if (temp.fd >= 0)
        posix_spawn_file_actions_adddup2(&actions, temp.fd, 3);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string helper = XlsHelperPath();
    std::vector<char*> argv = {const_cast<char*>(helper.c_str()), path.data(), nullptr};
    char* envp[] = {nullptr};
    pid_t pid = -1;
    if (::posix_spawn(&pid, helper.c_str(), &actions, nullptr, argv.data(), envp) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (pid < 0) {
        ::close(pipeFds[0]);
        return Status(ListReadStatus::CannotOpen);
    }

    std::string reply;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.maxSeconds);
    bool timedOut = false, cancelled = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        if (sink.Cancelled()) {
            cancelled = true;
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        // Short waits, so that a cancel is seen soon.
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            continue;
        if (ready < 0)
            break;
        char buffer[65536];
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        reply.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    if (timedOut || cancelled)
        ::kill(pid, SIGKILL);
    int wstatus = 0;
    while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    if (cancelled)
        return ListReadStatus::Cancelled;
    if (timedOut || !WIFEXITED(wstatus) || WEXITSTATUS(wstatus) != 0 || reply.empty())
        return Status(ListReadStatus::Damaged);

    // The helper's status bytes are these values.
    static_assert(static_cast<int>(ListReadStatus::Ok) == 0 && static_cast<int>(ListReadStatus::Damaged) == 3 &&
                  static_cast<int>(ListReadStatus::Encrypted) == 4);
    const auto childStatus = static_cast<ListReadStatus>(static_cast<std::uint8_t>(reply[0]));
    if (childStatus != ListReadStatus::Ok && childStatus != ListReadStatus::Damaged &&
        childStatus != ListReadStatus::Encrypted)
        return Status(ListReadStatus::Damaged);
    if (childStatus != ListReadStatus::Ok)
        return Status(childStatus);
    // The whole reply is checked before any text goes out: all or nothing.
    std::size_t at = 1;
    std::vector<std::string_view> texts;
    for (;;) {
        std::uint32_t n = 0;
        if (at + 4 > reply.size())
            return Status(ListReadStatus::Damaged);
        std::memcpy(&n, reply.data() + at, 4);
        at += 4;
        if (n == 0xFFFFFFFFu)
            break;
        if (n > reply.size() - at)
            return Status(ListReadStatus::Damaged);
        texts.emplace_back(reply.data() + at, n);
        at += n;
    }
    for (std::string_view text : texts)
        sink.Text(text);
    sink.Progress(1.0);
    return ListReadStatus::Ok;
}

} // namespace lumbr::readers
