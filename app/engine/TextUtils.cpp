#include "TextUtils.h"

#include "AppMessageBox.h"
#include "CodePage.h"
#include "MessageBox.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <cwchar>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The conversion calls take int lengths and count the terminator.
constexpr std::size_t kMaxConvertLength = 2147483646;

std::size_t CheckedLength(std::size_t length)
{
    if (length > kMaxConvertLength)
        throw std::length_error("text too long to convert");
    return length;
}

// Bad input cannot fail these calls (they replace, not reject); only an
// impossible size could, and then the text converts as empty.
std::wstring BytesToWide(UINT codePage, const char* bytes, std::size_t length)
{
    std::wstring wide;
    if (length == 0)
        return wide;
    const int n = MultiByteToWideChar(codePage, 0, bytes, static_cast<int>(length), nullptr, 0);
    if (n <= 0)
        return wide;
    wide.resize(static_cast<std::size_t>(n));
    const int written = MultiByteToWideChar(codePage, 0, bytes, static_cast<int>(length), wide.data(), n);
    wide.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return wide;
}

void AppendWideAsBytes(UINT codePage, const wchar_t* text, std::size_t length, std::string& out)
{
    if (length == 0)
        return;
    const int n = WideCharToMultiByte(codePage, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return;
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(n));
    const int written =
        WideCharToMultiByte(codePage, 0, text, static_cast<int>(length), out.data() + start, n, nullptr, nullptr);
    out.resize(start + (written > 0 ? static_cast<std::size_t>(written) : 0));
}

// ANSI (single-byte) text converts in slices, which keeps the wide
// intermediate small for a list of hundreds of megabytes. Zero bytes are
// kept: binary junk must not hide the addresses after its first zero.
void AnsiBytesToUtf8(const char* bytes, std::size_t length, std::string& out)
{
    constexpr std::size_t kSlice = 1 << 22;
    out.clear();
    out.reserve(length + length / 8);
    for (std::size_t pos = 0; pos < length; pos += kSlice) {
        const std::size_t n = std::min(kSlice, length - pos);
        const std::wstring wide = BytesToWide(CP_ACP, bytes + pos, n);
        AppendWideAsBytes(CP_UTF8, wide.data(), wide.size(), out);
    }
}

void AppendUtf8(std::uint32_t cp, std::string& out)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
        return;
    }
    char buffer[6];
    out.append(buffer, static_cast<std::size_t>(EncodeUtf8CodePoint(cp, buffer)));
}

// The UTF-8 form of each byte of the ANSI page (single-byte, so a byte
// converts alone exactly as inside a run).
struct AnsiTable {
    char bytes[256][4];
    unsigned char length[256];
    AnsiTable()
    {
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            std::string utf8;
            if (b == 0) {
                utf8.assign(1, '\0');
            } else {
                const std::wstring wide = BytesToWide(CP_ACP, &c, 1);
                AppendWideAsBytes(CP_UTF8, wide.data(), wide.size(), utf8);
            }
            length[b] = static_cast<unsigned char>(std::min<std::size_t>(utf8.size(), 4));
            std::memcpy(bytes[b], utf8.data(), length[b]);
        }
    }
};

const AnsiTable& Ansi()
{
    static const AnsiTable table;
    return table;
}

// A byte of plain list text: what UTF-16 holds beside a zero for ASCII.
inline bool IsTextByte(unsigned char b) { return b == '\t' || b == '\n' || b == '\r' || (b >= 0x20 && b <= 0x7E); }

// Decodes a list file piece by piece. A mark decides the whole file;
// without one, each run of text is read as what it looks like: ASCII in
// UTF-16 is a text byte beside a zero, always on the same side, while 8-bit
// text has no zeros. Runs switch on a few units of evidence, so a file that
// mixes both (one list pasted after another) loses no address.
class CListDecoder {
public:
    enum class Mode { Ansi, Utf8, Le, Be };

    // Units of the other encoding needed before a run switches.
    static constexpr std::size_t kToUtf16Units = 3;
    static constexpr std::size_t kToAnsiUnits = 4;
    // Bytes a decision may look ahead; a piece keeps them back until the end.
    static constexpr std::size_t kLookahead = 2 * kToAnsiUnits + 2;

    CListDecoder(Mode mode, bool fixed) : m_mode(mode), m_fixed(fixed) {}

    // Decodes from p, up to n bytes; keeps back what needs more input unless
    // atEnd. Returns the bytes consumed.
    std::size_t Decode(const unsigned char* p, std::size_t n, bool atEnd, std::string& out)
    {
        std::size_t i = 0;
        const std::size_t stop = atEnd ? n : (n > kLookahead ? n - kLookahead : 0);
        while (i < stop) {
            switch (m_mode) {
            case Mode::Utf8:
                out.append(reinterpret_cast<const char*>(p + i), stop - i);
                i = stop;
                break;
            case Mode::Ansi:
                i = DecodeAnsi(p, n, i, stop, out);
                break;
            case Mode::Le:
            case Mode::Be:
                i = DecodeUtf16(p, n, i, stop, out);
                break;
            }
        }
        return i;
    }

private:
    bool Utf16Ahead(const unsigned char* p, std::size_t n, std::size_t i, bool bigEndian) const
    {
        const std::size_t units = (n - i) / 2;
        if (units < 2)
            return false;
        for (std::size_t k = 0; k < std::min(units, kToUtf16Units); ++k) {
            const unsigned char text = p[i + 2 * k + (bigEndian ? 1 : 0)];
            const unsigned char zero = p[i + 2 * k + (bigEndian ? 0 : 1)];
            if (zero != 0 || !IsTextByte(text))
                return false;
        }
        return true;
    }

    // Eight-bit text ahead: text bytes with no zero, for a few units or to
    // the end of the file.
    static bool AnsiAhead(const unsigned char* p, std::size_t n, std::size_t i)
    {
        const std::size_t want = 2 * kToAnsiUnits;
        const std::size_t have = std::min(want, n - i);
        if (have < 2)
            return false;
        for (std::size_t k = 0; k < have; ++k)
            if (!IsTextByte(p[i + k]))
                return false;
        return have == want || i + have == n;
    }

    std::size_t DecodeAnsi(const unsigned char* p, std::size_t n, std::size_t i, std::size_t stop, std::string& out)
    {
        const AnsiTable& table = Ansi();
        // Only a zero byte can start UTF-16: the byte before it (little
        // endian) or the zero itself (big endian).
        const void* z = std::memchr(p + i, 0, n - i);
        std::size_t plainEnd = z ? static_cast<std::size_t>(static_cast<const unsigned char*>(z) - p) : n;
        if (plainEnd > i)
            --plainEnd; // the byte before a zero is tried as a unit
        plainEnd = std::min(plainEnd, stop);
        while (i < plainEnd) {
            // ASCII goes over as it is, a run at a time.
            std::size_t ascii = i;
            while (ascii + 8 <= plainEnd) {
                std::uint64_t word;
                std::memcpy(&word, p + ascii, 8);
                if (word & 0x8080808080808080ull)
                    break;
                ascii += 8;
            }
            while (ascii < plainEnd && p[ascii] < 0x80)
                ++ascii;
            out.append(reinterpret_cast<const char*>(p + i), ascii - i);
            i = ascii;
            if (i < plainEnd) {
                out.append(table.bytes[p[i]], table.length[p[i]]);
                ++i;
            }
        }
        if (i >= stop)
            return i;
        if (Utf16Ahead(p, n, i, false)) {
            m_mode = Mode::Le;
            return i;
        }
        if (Utf16Ahead(p, n, i, true)) {
            m_mode = Mode::Be;
            return i;
        }
        out.append(table.bytes[p[i]], table.length[p[i]]);
        return i + 1;
    }

    std::uint32_t UnitAt(const unsigned char* p, std::size_t n, std::size_t i) const
    {
        const std::uint32_t a = p[i];
        const std::uint32_t b = i + 1 < n ? p[i + 1] : 0; // a trailing odd byte pairs with a zero
        return m_mode == Mode::Be ? (a << 8) | b : (b << 8) | a;
    }

    std::size_t DecodeUtf16(const unsigned char* p, std::size_t n, std::size_t i, std::size_t stop, std::string& out)
    {
        const bool bigEndian = m_mode == Mode::Be;
        while (i < stop) {
            const unsigned char high = bigEndian ? p[i] : (i + 1 < n ? p[i + 1] : 0);
            if (!m_fixed && high != 0 && AnsiAhead(p, n, i)) {
                m_mode = Mode::Ansi;
                return i;
            }
            const std::uint32_t u = UnitAt(p, n, i);
            if (u >= 0xD800 && u <= 0xDBFF && i + 2 < n) {
                const std::uint32_t low = UnitAt(p, n, i + 2);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    AppendUtf8(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00), out);
                    i += 4;
                    continue;
                }
            }
            AppendUtf8(u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u, out);
            i += 2;
        }
        return std::min(i, n);
    }

    Mode m_mode;
    bool m_fixed; // set by a mark: no run may switch
};

enum class Utf16Guess { None, LittleEndian, BigEndian };

// A list saved as UTF-16 without a mark: addresses and most list text are
// ASCII, so one byte of most units is zero, nearly always on the same side.
// Binary junk has its zeros on both sides.
Utf16Guess GuessUtf16(const unsigned char* data, std::size_t length)
{
    const std::size_t sample = std::min<std::size_t>(length, 1 << 20) & ~std::size_t(1);
    std::size_t evenZeros = 0, oddZeros = 0;
    for (std::size_t i = 0; i < sample; i += 2) {
        evenZeros += data[i] == 0;
        oddZeros += data[i + 1] == 0;
    }
    const std::size_t units = sample / 2;
    if (units < 4)
        return Utf16Guess::None;
    // A few zeros on the other side are characters such as U+4E00 (00 4E).
    if (oddZeros * 4 >= units && evenZeros * 4 <= oddZeros)
        return Utf16Guess::LittleEndian;
    if (evenZeros * 4 >= units && oddZeros * 4 <= evenZeros)
        return Utf16Guess::BigEndian;
    return Utf16Guess::None;
}

// Bounded pieces keep the memory of a read at the text plus one piece. The
// fuzz build reads smaller ones, so that short inputs take several.
#ifndef LUMBR_TEXT_READ_PIECE
#define LUMBR_TEXT_READ_PIECE (1 << 20)
#endif
constexpr std::size_t kReadPiece = LUMBR_TEXT_READ_PIECE, kMinReadPiece = 4096;
static_assert(kReadPiece >= kMinReadPiece);

enum class ReadResult { Ok, CannotOpen, Stopped, Changed };

// Decodes the file into text; with a consumer, hands text over whenever it
// holds at least handOver bytes (and at the end), so that the memory of a
// read stays at a few pieces whatever the file's size.
ReadResult ReadAndDecode(const std::string& path, std::string& text, const TextPieceConsumer* consume = nullptr,
                         std::size_t handOver = 0)
{
    // Non-blocking: a FIFO behind a list's name must not hang the open (it
    // is refused below, as is anything but a regular file).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return ReadResult::CannotOpen;
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return ReadResult::CannotOpen;
    // A regular file from here: reads wait for their bytes as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return ReadResult::CannotOpen;

    // Sized to the file up to a piece: a short list clears no megabyte.
    // A file that grows while read is still read whole, in more rounds.
    const std::size_t pieceBytes =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)), kMinReadPiece, kReadPiece);
    std::vector<unsigned char> piece(pieceBytes + CListDecoder::kLookahead);
    std::size_t have = 0;
    std::uint64_t readBytes = 0;
    bool atEnd = false;
    auto fill = [&]() -> bool {
        while (have < piece.size() && !atEnd) {
            const ssize_t n = ::read(fd, piece.data() + have, piece.size() - have);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return false;
            if (n == 0)
                atEnd = true;
            have += static_cast<std::size_t>(n);
            readBytes += static_cast<std::uint64_t>(n);
        }
        return true;
    };
    // A list cut short, grown or rewritten while it was read is not the
    // list: what was read of it is not passed off as the whole.
    auto changed = [&] {
        struct stat now {};
        return readBytes != static_cast<std::uint64_t>(st.st_size) || ::fstat(fd, &now) != 0 ||
               now.st_size != st.st_size || now.st_mtim.tv_sec != st.st_mtim.tv_sec ||
               now.st_mtim.tv_nsec != st.st_mtim.tv_nsec;
    };
    if (!fill())
        return ReadResult::CannotOpen;
    if (atEnd && have <= 3) {
        if (consume != nullptr && !(*consume)(text, true))
            return ReadResult::Stopped;
        return changed() ? ReadResult::Changed : ReadResult::Ok;
    }

    // A short list reserves what its text can grow to, not a whole hand-over.
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    const unsigned mark = (static_cast<unsigned>(piece[0]) << 8) | piece[1];
    std::size_t skip = 0;
    CListDecoder::Mode mode = CListDecoder::Mode::Ansi;
    bool fixed = true;
    if (mark == 0xEFBB) {
        mode = CListDecoder::Mode::Utf8; // the third mark byte goes whatever its value
        skip = 3;
        text.reserve(consume != nullptr ? std::min(handOver + kReadPiece, size + 16) : size);
    } else if (mark == 0xFEFF || mark == 0xFFFE) {
        mode = mark == 0xFEFF ? CListDecoder::Mode::Be : CListDecoder::Mode::Le;
        skip = 2;
        text.reserve(consume != nullptr ? std::min(handOver + 2 * kReadPiece, size * 3 / 2 + 16) : size / 2 + 16);
    } else {
        fixed = false;
        // The first line decides how the first run is read (a list of
        // UTF-16 lines may start with a name in Cyrillic or Chinese); later
        // runs switch on their own evidence. The line ends at a whole
        // newline unit of the order tried: a 0x0A byte may be half of a
        // character (U+4E0A is 0A 4E in little-endian order).
        const std::size_t sample = std::min<std::size_t>(have, 4096);
        auto lineEnd = [&](bool bigEndian) {
            for (std::size_t i = 0; i + 1 < sample; i += 2)
                if (piece[i + (bigEndian ? 1 : 0)] == '\n' && piece[i + (bigEndian ? 0 : 1)] == 0)
                    return i + 2;
            return sample;
        };
        // An 8-bit first line (a list pasted before a UTF-16 one) is mostly
        // plain text, without a zero up to its newline; UTF-16 characters
        // without zeros (Chinese, emoji) are mostly not.
        const auto* newline = static_cast<const unsigned char*>(std::memchr(piece.data(), '\n', sample));
        const std::size_t eightEnd = newline != nullptr ? static_cast<std::size_t>(newline - piece.data()) : sample;
        const bool eightBitLine =
            eightEnd >= 2 * CListDecoder::kToAnsiUnits &&
            std::memchr(piece.data(), 0, std::min(eightEnd + 1, sample)) == nullptr &&
            static_cast<std::size_t>(std::count_if(piece.data(), piece.data() + eightEnd, IsTextByte)) * 8 >=
                eightEnd * 7;
        if (!eightBitLine && GuessUtf16(piece.data(), lineEnd(false)) == Utf16Guess::LittleEndian)
            mode = CListDecoder::Mode::Le;
        else if (!eightBitLine && GuessUtf16(piece.data(), lineEnd(true)) == Utf16Guess::BigEndian)
            mode = CListDecoder::Mode::Be;
        text.reserve(consume != nullptr ? std::min(handOver + 3 * kReadPiece, size * 3 + 16) : size + 16);
    }
    CListDecoder decoder(mode, fixed);
    std::size_t from = skip;
    for (;;) {
        const std::size_t used = decoder.Decode(piece.data() + from, have - from, atEnd, text);
        from += used;
        if (consume != nullptr && (atEnd || text.size() >= handOver) && !(*consume)(text, atEnd))
            return ReadResult::Stopped;
        if (atEnd)
            break;
        std::memmove(piece.data(), piece.data() + from, have - from);
        have -= from;
        from = 0;
        if (!fill())
            return ReadResult::CannotOpen;
    }
    return changed() ? ReadResult::Changed : ReadResult::Ok;
}

} // namespace

std::string FormatArgs(const char* templateText, const FORMAT_ARG* args, std::size_t count)
{
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (std::size_t i = 0; i < count; ++i) {
        switch (args[i].kind) {
        case FORMAT_ARG::Signed:
            store.push_back(args[i].i);
            break;
        case FORMAT_ARG::Unsigned:
            store.push_back(args[i].u);
            break;
        case FORMAT_ARG::Text:
            store.push_back(fmt::string_view(args[i].s.data(), args[i].s.size()));
            break;
        }
    }
    return fmt::vformat(fmt::string_view(templateText ? templateText : ""), store);
}

std::string IntToString(std::int32_t value) { return Format("{0}", value); }

std::string IntToStringC(std::int32_t value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return buffer;
}

std::string EscapeSqlText(const std::string& text)
{
    std::string copy = text;
    return ReplaceAll("'", "''", copy);
}

std::string& ReplaceAll(const std::string& pattern, const std::string& replacement, std::string& text)
{
    if (pattern.empty() || text.empty())
        return text;
    std::size_t pos = text.find(pattern);
    while (pos != std::string::npos) {
        text.replace(pos, pattern.size(), replacement);
        pos = text.find(pattern, pos + replacement.size());
    }
    return text;
}

void Split(const std::string& delimiter, const std::string& text, std::vector<std::string>& pieces)
{
    pieces.clear();
    if (text.empty())
        return;
    if (delimiter.empty()) {
        pieces.push_back(text);
        return;
    }
    std::size_t start = 0;
    std::size_t pos;
    while ((pos = text.find(delimiter, start)) != std::string::npos) {
        if (pos > start)
            pieces.push_back(text.substr(start, pos - start));
        start = pos + delimiter.size();
    }
    pieces.push_back(text.substr(start));
}

std::size_t FindText(const std::string& text, const char* needle)
{
    return needle ? text.find(needle) : std::string::npos;
}

std::wstring& Utf8ToWide(const char* text, std::wstring& wide)
{
    if (!text || !*text)
        return wide;
    wide = BytesToWide(CP_UTF8, text, CheckedLength(std::strlen(text)));
    return wide;
}

std::string& WideToUtf8(const wchar_t* text, std::string& utf8)
{
    if (!text || !*text)
        return utf8;
    utf8.clear();
    AppendWideAsBytes(CP_UTF8, text, CheckedLength(std::wcslen(text)), utf8);
    return utf8;
}

std::string& WideToAnsi(const wchar_t* text, std::string& ansi)
{
    if (!text || !*text)
        return ansi;
    ansi.clear();
    AppendWideAsBytes(CP_ACP, text, CheckedLength(std::wcslen(text)), ansi);
    return ansi;
}

std::string& Utf8ToAnsi(const char* text, std::string& ansi)
{
    std::wstring wide;
    Utf8ToWide(text, wide);
    std::string converted;
    WideToAnsi(wide.c_str(), converted);
    // Up to the first zero, as the wide text ends there.
    ansi.assign(converted.c_str());
    return ansi;
}

std::wstring Utf8ToWideString(const std::string& text)
{
    return BytesToWide(CP_UTF8, text.data(), CheckedLength(text.size()));
}

bool AnsiToUtf8(const char* bytes, int length, std::string& utf8)
{
    if (!bytes || length <= 0)
        return false;
    const void* zero = std::memchr(bytes, 0, static_cast<std::size_t>(length));
    const std::size_t n = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - bytes)
                               : static_cast<std::size_t>(length);
    if (n == 0)
        return false;
    AnsiBytesToUtf8(bytes, n, utf8);
    return !utf8.empty();
}

int EncodeUtf8CodePoint(std::uint32_t cp, char* out)
{
    int count;
    unsigned char lead;
    if (cp < 0x80)
        return 0;
    if (cp < 0x800) {
        count = 2;
        lead = 0xC0;
    } else if (cp < 0x10000) {
        count = 3;
        lead = 0xE0;
    } else if (cp < 0x200000) {
        count = 4;
        lead = 0xF0;
    } else if (cp < 0x4000000) {
        count = 5;
        lead = 0xF8;
    } else if (cp <= 0x7FFFFFFF) {
        count = 6;
        lead = 0xFC;
    } else {
        return 0;
    }
    for (int i = count - 1; i > 0; --i) {
        out[i] = static_cast<char>(0x80 | (cp & 0x3F));
        cp >>= 6;
    }
    out[0] = static_cast<char>(lead | cp);
    return count;
}

TextFileRead ReadTextFileInPieces(const wchar_t* path, const TextPieceConsumer& consume, std::size_t handOver)
{
    std::string text;
    try {
        std::string utf8Path;
        if (path)
            WideToUtf8(path, utf8Path);
        if (utf8Path.empty())
            return TextFileRead::CannotOpen;
        switch (ReadAndDecode(utf8Path, text, &consume, std::max<std::size_t>(handOver, 1))) {
        case ReadResult::Ok: return TextFileRead::Ok;
        case ReadResult::Stopped: return TextFileRead::Stopped;
        case ReadResult::CannotOpen: return TextFileRead::CannotOpen;
        case ReadResult::Changed: return TextFileRead::Changed;
        }
    } catch (const std::bad_alloc&) {
        return TextFileRead::TooLarge;
    } catch (const std::length_error&) {
        return TextFileRead::TooLarge;
    } catch (const std::exception&) {
    }
    return TextFileRead::CannotOpen;
}

bool ReadTextFile(const wchar_t* path, std::string& text, bool showError)
{
    text.clear();
    const wchar_t* message = L"Can't open selected file!";
    try {
        std::string utf8Path;
        if (path)
            WideToUtf8(path, utf8Path);
        const ReadResult read = utf8Path.empty() ? ReadResult::CannotOpen : ReadAndDecode(utf8Path, text);
        if (read == ReadResult::Ok)
            return true;
        if (read == ReadResult::Changed)
            message = kListChangedText;
    } catch (const std::bad_alloc&) {
        message = L"The file is too large to read.";
    } catch (const std::length_error&) {
        message = L"The file is too large to read.";
    } catch (const std::exception&) {
    }
    std::string().swap(text); // give back what the failed read held
    if (showError)
        AppMessageBox(message, MB_OK);
    return false;
}

std::wstring DescribeFileError(int systemError)
{
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
        return L"the disk is full";
    case EROFS:
        return L"the file system is read-only";
    case EACCES:
    case EPERM:
        return L"permission denied";
    case ENOENT:
        return L"the folder does not exist";
    case ENOTDIR:
        return L"a part of the path is not a folder";
    default:
        break;
    }
    std::wstring text;
    Utf8ToWide(std::strerror(systemError), text);
    return text;
}
