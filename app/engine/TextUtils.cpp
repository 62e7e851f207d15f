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

// UTF-16 units from firstUnit on, unit i at bytes 2i and 2i+1 while 2i is
// inside the file; a trailing odd byte pairs with the buffer's zero. Pairs
// combine; a lone surrogate becomes U+FFFD.
void Utf16ToUtf8(const unsigned char* data, std::size_t length, bool bigEndian, std::size_t firstUnit,
                 std::string& out)
{
    out.clear();
    out.reserve(length / 2 + 16);
    auto unitAt = [&](std::size_t i) -> std::uint32_t {
        const std::uint32_t a = data[2 * i];
        const std::uint32_t b = 2 * i + 1 < length ? data[2 * i + 1] : 0;
        return bigEndian ? (a << 8) | b : (b << 8) | a;
    };
    for (std::size_t i = firstUnit; 2 * i < length; ++i) {
        const std::uint32_t u = unitAt(i);
        if (u >= 0xD800 && u <= 0xDBFF && 2 * (i + 1) < length) {
            const std::uint32_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00), out);
                ++i;
                continue;
            }
        }
        AppendUtf8(u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u, out);
    }
}

enum class Utf16Guess { None, LittleEndian, BigEndian };

// A list saved as UTF-16 without a mark: addresses and most list text are
// ASCII, so one byte of nearly every unit is zero, always on the same side.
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
    if (oddZeros * 4 >= units && evenZeros * 20 <= oddZeros)
        return Utf16Guess::LittleEndian;
    if (evenZeros * 4 >= units && oddZeros * 20 <= evenZeros)
        return Utf16Guess::BigEndian;
    return Utf16Guess::None;
}

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& buffer)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // One byte more than the file, zeroed, as the UTF-16 reading expects.
    buffer.assign(static_cast<std::size_t>(st.st_size) + 1, 0);
    std::size_t got = 0;
    bool ok = true;
    while (got < static_cast<std::size_t>(st.st_size)) {
        const ssize_t n = ::read(fd, buffer.data() + got, static_cast<std::size_t>(st.st_size) - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break; // shrank while reading: keep what is there
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    buffer.resize(got + 1);
    buffer[got] = 0;
    return ok;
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

bool ReadTextFile(const wchar_t* path, std::string& text, bool showError)
{
    text.clear();
    std::string utf8Path;
    if (path)
        WideToUtf8(path, utf8Path);
    std::vector<unsigned char> buffer;
    if (utf8Path.empty() || !ReadWholeFile(utf8Path, buffer)) {
        if (showError)
            AppMessageBox(L"Can't open selected file!", MB_OK);
        return false;
    }
    const std::size_t length = buffer.size() - 1;
    if (length <= 3)
        return true;

    const unsigned char* data = buffer.data();
    const unsigned mark = (static_cast<unsigned>(data[0]) << 8) | data[1];
    if (mark == 0xEFBB) {
        // The third mark byte is skipped whatever its value. Zero bytes stay:
        // binary junk must not hide the addresses behind them.
        text.assign(reinterpret_cast<const char*>(data) + 3, length - 3);
        return true;
    }
    if (mark == 0xFEFF || mark == 0xFFFE) {
        Utf16ToUtf8(data, length, mark == 0xFEFF, 1, text);
        return true;
    }
    switch (GuessUtf16(data, length)) {
    case Utf16Guess::LittleEndian:
        Utf16ToUtf8(data, length, false, 0, text);
        return true;
    case Utf16Guess::BigEndian:
        Utf16ToUtf8(data, length, true, 0, text);
        return true;
    case Utf16Guess::None:
        break;
    }
    AnsiBytesToUtf8(reinterpret_cast<const char*>(data), length, text);
    return !text.empty();
}
