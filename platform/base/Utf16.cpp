/*
 * Converts whole strings between wide text, UTF-8 and UTF-16LE bytes, and maps single characters
 * between cases. Each conversion scans its input once from left to right and returns a new string
 * or byte vector; they share no state, so calls need no order. IsScalar decides which values may
 * be encoded, and kReplacement stands in for the rest. The decoders put a multi-unit sequence into
 * one wide character, which relies on a 32-bit wchar_t. The case functions test ranges in turn,
 * with irregular letters split out.
 */
#include "Utf16.h"

#include "LargeBlock.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsScalar(char32_t c)
{
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

void AppendUtf8(std::string& out, char32_t c)
{
    // The replacement itself takes the three-byte branch below and comes out as EF BF BD.
    if (!IsScalar(c))
        c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC gives E2 82 AC: the top 4 bits are 2, the middle 6 are 0x02, the low 6 are 0x2C.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string PlatformWideToUtf8(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    // Must follow reserve, as only then do data() and capacity() describe the buffer the loop
    // starts to fill.
    PlatformAdviseLargeBlock(out.data(), out.capacity());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = static_cast<char32_t>(text[i]);
        // A surrogate pair that reached wide text from UTF-16 input combines.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
            char32_t low = static_cast<char32_t>(text[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::wstring PlatformUtf8ToWide(std::string_view text)
{
    std::wstring out;
    // Enough without regrowth: each pass of the loop consumes at least one byte and appends one
    // character.
    out.reserve(text.size());
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out += static_cast<wchar_t>(b);
            ++i;
            continue;
        }
        // A stray continuation byte (0x80 to 0xBF) gets length 0. Bytes from 0xF8 up get 4 here
        // and are turned away by the next test.
        int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
        if (b >= 0xF8 || length == 0) {
            out += static_cast<wchar_t>(kReplacement);
            ++i;
            continue;
        }
        // Strips the length marker from the lead byte: the mask is 0x1F, 0x0F or 0x07 for lengths
        // 2, 3 and 4.
        char32_t c = b & (0x7F >> length);
        int taken = 1;
        for (; taken < length && i + taken < n; ++taken) {
            unsigned char t = static_cast<unsigned char>(text[i + taken]);
            if ((t & 0xC0) != 0x80)
                break;
            c = (c << 6) | (t & 0x3F);
        }
        static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        // Rejects cut-off sequences, overlong forms (C0 80 decodes to 0, below 0x80) and encoded
        // surrogates (ED A0 80 decodes to 0xD800).
        if (taken != length || c < kMinimum[length] || !IsScalar(c)) {
            // One replacement per maximal bad prefix, then resynchronise.
            out += static_cast<wchar_t>(kReplacement);
            // The byte that broke the sequence is not counted in taken, so it is read again as a
            // lead: C3 41 gives U+FFFD and then 'A'.
            i += taken;
            continue;
        }
        out += static_cast<wchar_t>(c);
        i += length;
    }
    return out;
}

std::vector<BYTE> PlatformWideToUtf16LE(std::wstring_view text)
{
    std::vector<BYTE> out;
    out.reserve(text.size() * 2);
    auto unit = [&out](char32_t u) {
        out.push_back(static_cast<BYTE>(u & 0xFF));
        out.push_back(static_cast<BYTE>((u >> 8) & 0xFF));
    };
    for (wchar_t w : text) {
        char32_t c = static_cast<char32_t>(w);
        if (!IsScalar(c))
            c = kReplacement;
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper part 0x3D gives D83D and lower ten bits 0x200
            // give DE00.
            c -= 0x10000;
            unit(0xD800 + (c >> 10));
            unit(0xDC00 + (c & 0x3FF));
        } else {
            unit(c);
        }
    }
    return out;
}

std::wstring PlatformUtf16LEToWide(const BYTE* bytes, size_t byteCount)
{
    std::wstring out;
    const size_t units = byteCount / 2;
    out.reserve(units + (byteCount & 1));
    // Builds the unit from single bytes, so neither the alignment of the input nor the machine's
    // byte order matters.
    auto at = [bytes](size_t i) { return static_cast<char32_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)); };
    for (size_t i = 0; i < units; ++i) {
        char32_t c = at(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units) {
            char32_t low = at(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                out += static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        // A high surrogate without its partner is replaced alone; the unit after it is then
        // decoded on its own.
        out += static_cast<wchar_t>(c >= 0xD800 && c <= 0xDFFF ? kReplacement : c);
    }
    if (byteCount & 1)
        out += static_cast<wchar_t>(kReplacement);
    return out;
}

// Case pairs of the scripts the program's texts use; no locale involved.
wchar_t PlatformCharLower(wchar_t ch)
{
    const auto c = static_cast<unsigned long>(ch);
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? static_cast<wchar_t>(c + 32) : ch;
    // 0xD7 is the multiplication sign, which sits among the letters but has no case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<wchar_t>(c + 32);
    if (c == 0x178)
        return static_cast<wchar_t>(0xFF);
    // Capitals are even and small letters odd here, so setting the low bit maps 0x100 to 0x101 and
    // leaves 0x101 alone.
    if (c >= 0x100 && c <= 0x137 && c != 0x130)
        return static_cast<wchar_t>(c | 1);
    if (c == 0x130)
        return L'i';
    // In these two runs the parity is reversed: capital 0x139 pairs with 0x13A.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) ? static_cast<wchar_t>(c + 1) : ch;
    if (c >= 0x14A && c <= 0x177)
        return static_cast<wchar_t>(c | 1);
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        return static_cast<wchar_t>(c + 32);
    if (c >= 0x410 && c <= 0x42F)
        return static_cast<wchar_t>(c + 32);
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<wchar_t>(c + 80);
    return ch;
}

wchar_t PlatformCharUpper(wchar_t ch)
{
    const auto c = static_cast<unsigned long>(ch);
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') ? static_cast<wchar_t>(c - 32) : ch;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<wchar_t>(c - 32);
    if (c == 0xFF)
        return static_cast<wchar_t>(0x178);
    // 0x131, the dotless i, is kept out because clearing its low bit would give 0x130, the dotted
    // capital.
    if (c >= 0x100 && c <= 0x137 && c != 0x131)
        return static_cast<wchar_t>(c & ~1ul);
    if (c == 0x131)
        return L'I';
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) ? ch : static_cast<wchar_t>(c - 1);
    if (c >= 0x14A && c <= 0x177)
        return static_cast<wchar_t>(c & ~1ul);
    if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2)
        return static_cast<wchar_t>(c - 32);
    // Final sigma shares its capital with 0x3C3, so lowering the result gives 0x3C3 and not 0x3C2
    // again.
    if (c == 0x3C2)
        return static_cast<wchar_t>(0x3A3);
    if (c >= 0x430 && c <= 0x44F)
        return static_cast<wchar_t>(c - 32);
    if (c >= 0x450 && c <= 0x45F)
        return static_cast<wchar_t>(c - 80);
    return ch;
}
