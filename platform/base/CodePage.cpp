/*
 * Converts text between narrow bytes and wchar_t for UTF-8 and Windows-1252. Both conversion
 * functions check arguments, page and flags, settle the input length, and run a loop that hands
 * its output to a Sink. The Sink either writes or only counts, so a size query takes the same path
 * as the real conversion and gives the length that one needs. The loops stop once the Sink
 * overflows, which the callers turn into an error afterwards. Failures go through FailConversion,
 * which sets the last error.
 */
#include "CodePage.h"

#include "Kernel.h"

#include <cstdint>
#include <cstring>
#include <cwchar>

namespace {

constexpr UINT kAnsiCodePage = 1252;
constexpr char32_t kReplacementCodePoint = 0xFFFD;

// Windows-1252 bytes 0x80..0x9F. The five unassigned bytes map to the C1
// control with the same value, so every byte round-trips.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

enum class Page { Utf8, Cp1252, Unsupported };

Page PageOf(UINT codePage)
{
    switch (codePage) {
    case CP_UTF8:
        return Page::Utf8;
    case CP_ACP:
    case CP_THREAD_ACP:
    case kAnsiCodePage:
        return Page::Cp1252;
    default:
        return Page::Unsupported;
    }
}

// 0 can't be mistaken for a length, since accepted input holds at least one character and converts
// to at least one.
int FailConversion(DWORD error)
{
    SetLastError(error);
    return 0;
}

// Collects output characters, counting only when there is no buffer.
template <typename C>
struct Sink {
    // Null means count only; capacity is then ignored and overflow stays false.
    C* out;
    std::size_t capacity;
    std::size_t count = 0;
    bool overflow = false;

    void Put(C c)
    {
        if (out) {
            // count stays at what was written. Characters already stored remain in the caller's
            // buffer although the conversion then fails.
            if (count >= capacity) {
                overflow = true;
                return;
            }
            out[count] = c;
        }
        ++count;
    }
};

// UTF-8 decoding after the Unicode "maximal subpart" practice: each
// ill-formed subsequence becomes one U+FFFD. Overlong forms, encoded
// surrogates and values above U+10FFFF are ill-formed. Returns false on the
// first bad sequence when strict.
bool DecodeUtf8(const unsigned char* s, std::size_t n, bool strict, Sink<wchar_t>& sink)
{
    std::size_t i = 0;
    while (i < n && !sink.overflow) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            sink.Put(static_cast<wchar_t>(b));
            ++i;
            continue;
        }
        int need;
        // Bounds for the next continuation byte. Some lead bytes narrow them for the first one,
        // which is enough to reject overlong forms, surrogates and values past U+10FFFF without
        // checking the finished code point.
        unsigned char lo = 0x80, hi = 0xBF;
        char32_t cp;
        // C0 and C1 could only start overlong forms, so two-byte leads begin at C2. Those two,
        // stray continuation bytes and F5 and above fall to the last branch.
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            cp = b & 0x0F;
            // E0 followed by less than A0 would encode a value below U+0800; ED followed by more
            // than 9F would encode a surrogate.
            if (b == 0xE0)
                lo = 0xA0;
            else if (b == 0xED)
                hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            cp = b & 0x07;
            // F0 needs at least 90 to reach U+10000, and F4 at most 8F to stay within U+10FFFF.
            if (b == 0xF0)
                lo = 0x90;
            else if (b == 0xF4)
                hi = 0x8F;
        } else {
            if (strict)
                return false;
            sink.Put(static_cast<wchar_t>(kReplacementCodePoint));
            ++i;
            continue;
        }
        int k = 1;
        for (; k <= need; ++k) {
            if (i + k >= n)
                break;
            const unsigned char c = s[i + k];
            if (c < lo || c > hi)
                break;
            // For E2 82 AC, cp goes from 0x02 to 0x82 to 0x20AC, the euro sign.
            cp = (cp << 6) | (c & 0x3F);
            lo = 0x80;
            hi = 0xBF;
        }
        // k is the number of bytes accepted, lead included, and the offending byte is not skipped:
        // E2 82 41 gives one U+FFFD, steps 2 and then decodes 'A'.
        if (k <= need) {
            if (strict)
                return false;
            sink.Put(static_cast<wchar_t>(kReplacementCodePoint));
            i += k;
            continue;
        }
        sink.Put(static_cast<wchar_t>(cp));
        i += need + 1;
    }
    return true;
}

bool IsHighSurrogate(std::uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Reads one code point from wide text, combining a surrogate pair; a lone
// surrogate or a value outside Unicode gives false.
bool NextCodePoint(const wchar_t* w, std::size_t n, std::size_t& i, char32_t& cp)
{
    // i has to be below n on entry and moves on even when the result is false, so the callers'
    // loops end. The unsigned cast turns a negative wchar_t into a number above 0x10FFFF, which is
    // rejected.
    const std::uint32_t c = static_cast<std::uint32_t>(w[i++]);
    if (IsHighSurrogate(c) && i < n && IsLowSurrogate(static_cast<std::uint32_t>(w[i]))) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        cp = 0x10000 + ((c - 0xD800) << 10) + (static_cast<std::uint32_t>(w[i]) - 0xDC00);
        ++i;
        return true;
    }
    cp = c;
    return !(IsHighSurrogate(c) || IsLowSurrogate(c) || c > 0x10FFFF);
}

bool EncodeUtf8(const wchar_t* w, std::size_t n, bool strict, Sink<char>& sink)
{
    std::size_t i = 0;
    while (i < n && !sink.overflow) {
        char32_t cp;
        if (!NextCodePoint(w, n, i, cp)) {
            if (strict)
                return false;
            cp = kReplacementCodePoint;
        }
        if (cp < 0x80) {
            sink.Put(static_cast<char>(cp));
        } else if (cp < 0x800) {
            sink.Put(static_cast<char>(0xC0 | (cp >> 6)));
            sink.Put(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            sink.Put(static_cast<char>(0xE0 | (cp >> 12)));
            sink.Put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            sink.Put(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            sink.Put(static_cast<char>(0xF0 | (cp >> 18)));
            sink.Put(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            sink.Put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            sink.Put(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return true;
}

// -1 when the character has no byte in Windows-1252.
int Cp1252Byte(char32_t cp)
{
    // Windows-1252 equals Unicode outside 0x80..0x9F. In that range the table decides: U+20AC
    // gives 0x80, U+0081 gives 0x81, and U+0080 has no byte.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (int b = 0; b < 32; ++b)
        if (kCp1252High[b] == cp)
            return 0x80 + b;
    return -1;
}

} // namespace

UINT GetACP() { return kAnsiCodePage; }

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteLength, LPWSTR wide,
                        int wideLength)
{
    if (!multiByte || multiByteLength == 0 || multiByteLength < -1 || wideLength < 0 ||
        (wideLength > 0 && !wide))
        return FailConversion(ERROR_INVALID_PARAMETER);
    const Page page = PageOf(codePage);
    if (page == Page::Unsupported)
        return FailConversion(ERROR_INVALID_PARAMETER);
    // Windows-1252 accepts MB_ERR_INVALID_CHARS too, but every byte has a character there, so it
    // never causes a failure.
    if (page == Page::Utf8 && (flags & ~MB_ERR_INVALID_CHARS) != 0)
        return FailConversion(ERROR_INVALID_FLAGS);
    if ((flags & MB_PRECOMPOSED) && (flags & MB_COMPOSITE))
        return FailConversion(ERROR_INVALID_FLAGS);

    // With -1 the terminating zero is converted and counted too; with an explicit length no
    // terminator is added.
    const std::size_t n = multiByteLength == -1 ? std::strlen(multiByte) + 1 : static_cast<std::size_t>(multiByteLength);
    Sink<wchar_t> sink{wideLength == 0 ? nullptr : wide, static_cast<std::size_t>(wideLength)};
    const auto* bytes = reinterpret_cast<const unsigned char*>(multiByte);
    if (page == Page::Utf8) {
        if (!DecodeUtf8(bytes, n, (flags & MB_ERR_INVALID_CHARS) != 0, sink))
            return FailConversion(ERROR_NO_UNICODE_TRANSLATION);
    } else {
        for (std::size_t i = 0; i < n && !sink.overflow; ++i) {
            const unsigned char b = bytes[i];
            sink.Put(static_cast<wchar_t>(b >= 0x80 && b <= 0x9F ? kCp1252High[b - 0x80] : b));
        }
    }
    if (sink.overflow)
        return FailConversion(ERROR_INSUFFICIENT_BUFFER);
    if (sink.count > static_cast<std::size_t>(INT32_MAX))
        return FailConversion(ERROR_INVALID_PARAMETER);
    return static_cast<int>(sink.count);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideLength, LPSTR multiByte,
                        int multiByteLength, LPCSTR defaultChar, LPBOOL usedDefaultChar)
{
    if (!wide || wideLength == 0 || wideLength < -1 || multiByteLength < 0 ||
        (multiByteLength > 0 && !multiByte))
        return FailConversion(ERROR_INVALID_PARAMETER);
    const Page page = PageOf(codePage);
    if (page == Page::Unsupported)
        return FailConversion(ERROR_INVALID_PARAMETER);

    const std::size_t n = wideLength == -1 ? std::wcslen(wide) + 1 : static_cast<std::size_t>(wideLength);
    Sink<char> sink{multiByteLength == 0 ? nullptr : multiByte, static_cast<std::size_t>(multiByteLength)};
    if (page == Page::Utf8) {
        if ((flags & ~WC_ERR_INVALID_CHARS) != 0)
            return FailConversion(ERROR_INVALID_FLAGS);
        if (defaultChar || usedDefaultChar)
            return FailConversion(ERROR_INVALID_PARAMETER);
        if (!EncodeUtf8(wide, n, (flags & WC_ERR_INVALID_CHARS) != 0, sink))
            return FailConversion(ERROR_NO_UNICODE_TRANSLATION);
    } else {
        if (flags & WC_ERR_INVALID_CHARS)
            return FailConversion(ERROR_INVALID_FLAGS);
        const char fallback = defaultChar ? *defaultChar : '?';
        bool usedDefault = false;
        for (std::size_t i = 0; i < n && !sink.overflow;) {
            char32_t cp;
            // A surrogate pair is consumed as a whole, so it costs one default character, not two.
            const bool valid = NextCodePoint(wide, n, i, cp);
            const int b = valid ? Cp1252Byte(cp) : -1;
            if (b < 0) {
                usedDefault = true;
                sink.Put(fallback);
            } else {
                sink.Put(static_cast<char>(b));
            }
        }
        // Written before the overflow check, so the caller gets it even when the buffer was too
        // small; it then covers only the characters read so far.
        if (usedDefaultChar)
            *usedDefaultChar = usedDefault ? TRUE : FALSE;
    }
    if (sink.overflow)
        return FailConversion(ERROR_INSUFFICIENT_BUFFER);
    // UTF-8 can take four bytes per character, so a size query on a very long text can exceed what
    // an int can return.
    if (sink.count > static_cast<std::size_t>(INT32_MAX))
        return FailConversion(ERROR_INVALID_PARAMETER);
    return static_cast<int>(sink.count);
}
