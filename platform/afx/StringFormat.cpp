// printf-style formatting with the emulated system's rules, independent of
// the C locale (the decimal point is always '.'):
// - sizes: h, hh, l (32 bits: long is 32 bits there), ll, I64, I32, I, z, t,
//   j; L on a floating conversion still means double.
// - "%s"/"%c" take text of the format's own width; "%S"/"%C" the other one;
//   "%hs"/"%hc" are always narrow, "%ls"/"%lc"/"%ws"/"%wc" always wide.
//   A null string prints "(null)".
// - "%e"/"%E" and the exponent form of "%g" print at least three exponent
//   digits ("1.235e+004"). Infinities and NaNs print "1.#INF", "-1.#INF",
//   "1.#QNAN" and "-1.#IND".
// - "%p" prints 16 upper-case hex digits; "%n" writes nothing.
// - An unknown conversion is copied to the output as it stands.
#include "String.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// One parsed conversion: the flags, width and precision that FormatAppendV reads between the '%'
// and the letter, handed on to the Format functions. A width of 0 asks for no padding. Precision
// -1 means none was given, which differs from 0: "%f" then prints six decimals, while "%.0f"
// prints none.
struct Spec {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alt = false;
    bool zero = false;
    int width = 0;
    int precision = -1;
};

// The size prefix of a conversion. For integers it decides how many bits are fetched from the
// argument list, and for text whether the argument is narrow or wide.
enum class Size { Default, Char, Short, Long32, Long64, Ptr, LongDouble, Wide, Narrow };

template <typename XCHAR>
void AppendAscii(std::basic_string<XCHAR>& out, const std::string& s)
{
    // One growth for the whole piece: chart labels format thousands of numbers.
    const size_t at = out.size();
    out.resize(at + s.size());
    // The step through unsigned char keeps a byte above 127 from being sign-extended when it
    // widens.
    for (size_t i = 0; i < s.size(); ++i)
        out[at + i] = static_cast<XCHAR>(static_cast<unsigned char>(s[i]));
}

template <typename XCHAR>
void Pad(std::basic_string<XCHAR>& out, int n, XCHAR ch)
{
    // A zero or negative count adds nothing, so callers can pass width minus length without
    // testing whether the text already overflows its field.
    if (n > 0)
        out.append(static_cast<size_t>(n), ch);
}

// Lays out sign + prefix + digits within the field width.
template <typename XCHAR>
void EmitNumber(std::basic_string<XCHAR>& out, const Spec& spec, const std::string& sign, const std::string& body,
                bool zeroPadAllowed)
{
    // The sign argument may also carry a "0x" prefix. Keeping it apart from the digits lets zeros
    // go between the two: "%#06x" of 255 has sign "0x", body "ff" and fill 2, giving "0x00ff". The
    // left flag is tested first, so it overrides the zero flag.
    const int len = static_cast<int>(sign.size() + body.size());
    const int fill = spec.width - len;
    if (spec.left) {
        AppendAscii(out, sign);
        AppendAscii(out, body);
        Pad(out, fill, XCHAR(' '));
    } else if (spec.zero && zeroPadAllowed) {
        AppendAscii(out, sign);
        Pad(out, fill, XCHAR('0'));
        AppendAscii(out, body);
    } else {
        Pad(out, fill, XCHAR(' '));
        AppendAscii(out, sign);
        AppendAscii(out, body);
    }
}

std::string ToBase(unsigned long long v, unsigned base, bool upper)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // A 64-bit value needs at most 22 octal digits, the longest result of the bases used here, so
    // 72 characters are ample.
    char buf[72];
    int i = 0;
    // The loop body runs before the test so that zero still yields one digit. Digits come out
    // lowest first and are read back in reverse below.
    do {
        buf[i++] = digits[v % base];
        v /= base;
    } while (v != 0);
    std::string s;
    while (i > 0)
        s += buf[--i];
    return s;
}

template <typename XCHAR>
void FormatInteger(std::basic_string<XCHAR>& out, const Spec& spec, char conv, unsigned long long magnitude,
                   bool negative)
{
    const bool isSigned = conv == 'd' || conv == 'i';
    unsigned base = 10;
    if (conv == 'o')
        base = 8;
    else if (conv == 'x' || conv == 'X')
        base = 16;
    // An explicit precision of 0 prints no digits for the value 0; sign and padding still apply.
    std::string digits = (spec.precision == 0 && magnitude == 0) ? std::string() : ToBase(magnitude, base, conv == 'X');
    // The cast to int matters: compared as unsigned, the "not given" precision of -1 would become
    // a huge number and the insert would run.
    if (spec.precision > static_cast<int>(digits.size()))
        digits.insert(0, static_cast<size_t>(spec.precision) - digits.size(), '0');
    std::string sign;
    // Only the signed conversions show a sign; '+' and ' ' have no effect on u, o, x and X. When
    // both flags are set, '+' wins.
    if (isSigned) {
        if (negative)
            sign = "-";
        else if (spec.plus)
            sign = "+";
        else if (spec.space)
            sign = " ";
    }
    // The hex prefix joins the sign so that zero padding follows it. The octal zero is a digit
    // instead, and is added only when precision has not already put one in front: "%#o" of 8 gives
    // "010", and so does "%#.3o".
    if (spec.alt && magnitude != 0) {
        if (conv == 'x')
            sign += "0x";
        else if (conv == 'X')
            sign += "0X";
        else if (conv == 'o' && (digits.empty() || digits[0] != '0'))
            digits.insert(0, "0");
    }
    // Giving a precision switches the zero flag off: "%08.3d" of 5 prints five spaces and "005",
    // not "00000005".
    EmitNumber(out, spec, sign, digits, spec.precision < 0);
}

// At least three exponent digits, as the emulated run-time prints them.
std::string WidenExponent(std::string s)
{
    const size_t e = s.find_first_of("eE");
    if (e == std::string::npos || e + 1 >= s.size())
        return s;
    // Relies on the exponent always carrying a sign, as std::to_chars writes it. In "1.235e+04"
    // two digits follow the sign, so one zero goes in there and the result is "1.235e+004".
    const size_t digitsAt = e + 2;  // after the sign
    const size_t nDigits = s.size() - digitsAt;
    if (nDigits < 3)
        s.insert(digitsAt, 3 - nDigits, '0');
    return s;
}

std::string Chars(double v, std::chars_format fmt, int precision)
{
    // Fixed notation of 1e308 with a large precision needs ~330 + precision.
    // Short precisions (every default format) use the stack, not a zeroed
    // heap buffer of 400 bytes per number.
    constexpr int kStackPrecision = 100;
    if (precision <= kStackPrecision) {
        // FormatFloat passes absolute values, so the longest fixed result is 309 integer digits, a
        // point and 100 decimals, which fits in these 500 bytes.
        char stack[400 + kStackPrecision];
        const auto r = std::to_chars(stack, stack + sizeof stack, v, fmt, precision);
        // std::to_chars writes no terminator; r.ptr is the only mark of where the text ends.
        return std::string(stack, r.ptr);
    }
    std::string buf(static_cast<size_t>(400 + precision), '\0');
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, fmt, precision);
    buf.resize(static_cast<size_t>(r.ptr - buf.data()));
    return buf;
}

void StripTrailingZeros(std::string& s)
{
    // In place: the mantissa's trailing zeros (and a bare point) go, the
    // exponent stays.
    const size_t e = s.find_first_of("eE");
    const size_t end = e == std::string::npos ? s.size() : e;
    // Without a point in the mantissa the zeros are significant: "100000" must stay as it is. A
    // missing point gives npos, which also passes this test.
    if (s.find('.') >= end)
        return;
    // Zeros go first and then the point they may expose: "1.50000e+010" becomes "1.5e+010" and
    // "2.00000" becomes "2".
    size_t keep = end;
    while (keep > 0 && s[keep - 1] == '0')
        --keep;
    if (keep > 0 && s[keep - 1] == '.')
        --keep;
    s.erase(keep, end - keep);
}

template <typename XCHAR>
void FormatFloat(std::basic_string<XCHAR>& out, const Spec& spec, char conv, double v)
{
    const bool upper = conv == 'E' || conv == 'G' || conv == 'F' || conv == 'A';
    // signbit sees the sign of negative zero and of NaN, which a comparison with 0 would miss.
    // From here on the body is built from the absolute value and the sign travels separately.
    const bool negative = std::signbit(v);
    const double a = std::fabs(v);
    std::string sign = negative ? "-" : (spec.plus ? "+" : (spec.space ? " " : ""));
    std::string body;
    if (std::isinf(v)) {
        body = "1.#INF";
    } else if (std::isnan(v)) {
        body = negative ? "1.#IND" : "1.#QNAN";
    } else {
        // Setting bit 0x20 turns an ASCII capital into its small letter, so each pair shares one
        // branch. Capitals are restored at the end, which is why the code in between can search
        // for a small 'e'.
        const char lower = static_cast<char>(conv | 0x20);
        int precision = spec.precision < 0 ? 6 : spec.precision;
        if (lower == 'f') {
            body = Chars(a, std::chars_format::fixed, precision);
            if (spec.alt && precision == 0)
                body += '.';
        } else if (lower == 'e') {
            body = WidenExponent(Chars(a, std::chars_format::scientific, precision));
            // The mantissa has a single digit here, so index 1 is right after it: "1e+005" becomes
            // "1.e+005".
            if (spec.alt && precision == 0)
                body.insert(1, ".");
        } else if (lower == 'g') {
            if (precision == 0)
                precision = 1;
            // The exponent is taken from the rounded text, not from the value, because rounding
            // can raise it. With precision 6, 999999.7 becomes "1.00000e+06", so x is 6 and the
            // exponent form is chosen, ending as "1e+006".
            const std::string sci = Chars(a, std::chars_format::scientific, precision - 1);
            const int x = a == 0 ? 0 : std::atoi(sci.c_str() + sci.find('e') + 1);
            // Precision counts significant digits in %g, so the decimals left over are precision -
            // 1 - x. For 0.0001 at precision 6, x is -4 and nine decimals give "0.000100000",
            // stripped to "0.0001". For 1234567, x is 6 and the exponent form "1.23457e+006" is
            // used.
            if (x < precision && x >= -4)
                body = Chars(a, std::chars_format::fixed, precision - 1 - x);
            else
                body = WidenExponent(sci);
            if (!spec.alt) {
                StripTrailingZeros(body);
            } else if (body.find('.') == std::string::npos) {
                // The alternate form always keeps the decimal point.
                const size_t e = body.find('e');
                body.insert(e == std::string::npos ? body.size() : e, ".");
            }
        } else {  // 'a'
            // Without a given precision all 13 hex digits of a double's fraction are printed,
            // trailing zeros included.
            body = "0x" + (spec.precision < 0 ? Chars(a, std::chars_format::hex, 13)
                                             : Chars(a, std::chars_format::hex, spec.precision));
        }
        if (upper)
            for (char& c : body)
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 32);
    }
    // Infinities and NaNs are never zero-padded: "%08f" of infinity gives two spaces and "1.#INF".
    EmitNumber(out, spec, sign, body, std::isfinite(v));
}

// Precision is counted in characters of the source text, before conversion, while width is counted
// in characters of the converted text. A null string ignores precision and prints "(null)" in
// full.
template <typename XCHAR, typename SCHAR>
void FormatText(std::basic_string<XCHAR>& out, const Spec& spec, const SCHAR* psz)
{
    std::basic_string<SCHAR> src;
    if (psz == nullptr) {
        for (const char* p = "(null)"; *p; ++p)
            src += static_cast<SCHAR>(*p);
    } else if (spec.precision >= 0) {
        size_t n = 0;
        // The count is tested before the character is read, so with a precision the source needs
        // no terminator as long as it holds that many characters.
        while (n < static_cast<size_t>(spec.precision) && psz[n] != 0)
            ++n;
        src.assign(psz, n);
    } else {
        src = psz;
    }
    std::basic_string<XCHAR> text;
    if constexpr (std::is_same_v<XCHAR, SCHAR>)
        text = std::move(src);
    else if constexpr (std::is_same_v<XCHAR, wchar_t>)
        text = afx_detail::NarrowToWide(src.data(), src.size());
    else
        text = afx_detail::WideToNarrow(src.data(), src.size());
    const int fill = spec.width - static_cast<int>(text.size());
    // The zero flag pads text too: "%05s" of "ab" gives "000ab". Left-aligned text is filled with
    // spaces on the right whatever the flag says.
    if (!spec.left)
        Pad(out, fill, XCHAR(spec.zero ? '0' : ' '));
    out += text;
    if (spec.left)
        Pad(out, fill, XCHAR(' '));
}

// Advances the caller's pointer past the digits. With no digits it returns 0, so "%.f" means
// precision 0.
template <typename XCHAR>
int ReadNumber(const XCHAR*& p)
{
    long long n = 0;
    while (*p >= '0' && *p <= '9') {
        n = n * 10 + (*p - '0');
        // Clamping inside the loop keeps n from overflowing on long digit runs, while the
        // remaining digits are still consumed.
        if (n > 100000)
            n = 100000;  // a field wider than this is a mistake, not a layout
        ++p;
    }
    return static_cast<int>(n);
}

} // namespace

namespace afx_detail {

template <typename XCHAR>
void FormatAppendV(std::basic_string<XCHAR>& out, const XCHAR* p, va_list argsIn)
{
    va_list args;
    // Works on a copy, so the caller's argument list is not advanced by this call. Arguments must
    // then be fetched strictly in format order: '*' width, '*' precision, value.
    va_copy(args, argsIn);
    constexpr bool wideFormat = std::is_same_v<XCHAR, wchar_t>;
    while (*p != 0) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        // Remembers where the conversion began, so that an incomplete or unknown one can be copied
        // out whole.
        const XCHAR* const pStart = p++;
        if (*p == '%') {
            out += *p++;
            continue;
        }
        Spec spec;
        for (;; ++p) {
            if (*p == '-')
                spec.left = true;
            else if (*p == '+')
                spec.plus = true;
            else if (*p == ' ')
                spec.space = true;
            else if (*p == '#')
                spec.alt = true;
            else if (*p == '0')
                spec.zero = true;
            else
                break;
        }
        if (*p == '*') {
            ++p;
            spec.width = va_arg(args, int);
            if (spec.width < 0) {
                // A negative '*' width means left alignment with the absolute value. INT32_MIN has
                // no positive counterpart in an int and is taken as no width.
                spec.left = true;
                spec.width = spec.width == INT32_MIN ? 0 : -spec.width;
            }
            if (spec.width > 100000)
                spec.width = 100000;
        } else {
            spec.width = ReadNumber(p);
        }
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                ++p;
                spec.precision = va_arg(args, int);
                // A negative '*' precision counts as not given, so the default of the conversion
                // applies.
                if (spec.precision < 0)
                    spec.precision = -1;
                if (spec.precision > 100000)
                    spec.precision = 100000;
            } else {
                spec.precision = ReadNumber(p);
            }
        }
        Size size = Size::Default;
        // Longer prefixes are tested before their own beginnings: "hh" before "h", "ll" before
        // "l", "I64" and "I32" before a bare "I". Later characters are read only after the earlier
        // ones matched, so the test stops at the terminator.
        if (p[0] == 'h' && p[1] == 'h') {
            size = Size::Char;
            p += 2;
        } else if (p[0] == 'h') {
            size = Size::Short;
            ++p;
        } else if (p[0] == 'l' && p[1] == 'l') {
            size = Size::Long64;
            p += 2;
        } else if (p[0] == 'l') {
            size = Size::Long32;
            ++p;
        } else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
            size = Size::Long64;
            p += 3;
        } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
            size = Size::Default;
            p += 3;
        } else if (p[0] == 'I' || p[0] == 'z' || p[0] == 't') {
            size = Size::Ptr;
            ++p;
        } else if (p[0] == 'j') {
            size = Size::Long64;
            ++p;
        } else if (p[0] == 'L') {
            size = Size::LongDouble;
            ++p;
        } else if (p[0] == 'w') {
            size = Size::Wide;
            ++p;
        }
        const XCHAR conv = *p;
        // The format ended inside a conversion: the piece is printed as written, so "abc %5" comes
        // out unchanged. Leaving here also keeps p from stepping past the terminator.
        if (conv == 0) {
            out.append(pStart, p);
            break;
        }
        ++p;
        switch (conv) {
        case 'd':
        case 'i': {
            long long v;
            if (size == Size::Long64)
                v = va_arg(args, long long);
            else if (size == Size::Ptr)
                v = va_arg(args, std::intptr_t);
            else
                v = va_arg(args, int);
            // Short and char arguments arrive promoted to int and are cut back here: "%hd" of
            // 65537 prints 1 and "%hhd" of 255 prints -1.
            if (size == Size::Short)
                v = static_cast<short>(v);
            else if (size == Size::Char)
                v = static_cast<signed char>(v);
            // Negating in unsigned arithmetic also works for the lowest 64-bit value, whose
            // magnitude does not fit a signed type.
            const unsigned long long m = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
            FormatInteger(out, spec, static_cast<char>(conv), m, v < 0);
            break;
        }
        case 'u':
        case 'o':
        case 'x':
        case 'X': {
            unsigned long long v;
            if (size == Size::Long64)
                v = va_arg(args, unsigned long long);
            else if (size == Size::Ptr)
                v = va_arg(args, std::uintptr_t);
            else
                v = va_arg(args, unsigned int);
            if (size == Size::Short)
                v = static_cast<unsigned short>(v);
            else if (size == Size::Char)
                v = static_cast<unsigned char>(v);
            FormatInteger(out, spec, static_cast<char>(conv), v, false);
            break;
        }
        case 'p': {
            const auto v = reinterpret_cast<std::uintptr_t>(va_arg(args, void*));
            Spec s = spec;
            // Two digits per pointer byte. As a precision this supplies the leading zeros and, at
            // the same time, turns off the zero flag.
            s.precision = 2 * static_cast<int>(sizeof(void*));
            s.alt = false;
            FormatInteger(out, s, 'X', v, false);
            break;
        }
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            FormatFloat(out, spec, static_cast<char>(conv), va_arg(args, double));
            break;
        case 'c':
        case 'C': {
            const int v = va_arg(args, int);
            // True when the letter asks for narrow text: 'c' in a narrow format or 'C' in a wide
            // one. A size prefix then overrides the letter. The 's' case below follows the same
            // rule.
            bool narrow = (conv == 'c') != wideFormat;
            if (size == Size::Short || size == Size::Char)
                narrow = true;
            else if (size == Size::Long32 || size == Size::Wide)
                narrow = false;
            if (narrow) {
                const char s[2] = {static_cast<char>(v), 0};
                Spec sp = spec;
                // Precision must not reach FormatText for a single character, or "%.0c" would
                // print nothing.
                sp.precision = -1;
                if (s[0] == 0) {
                    // A zero character still occupies its place.
                    if (!sp.left)
                        Pad(out, sp.width - 1, XCHAR(' '));
                    out += XCHAR(0);
                    if (sp.left)
                        Pad(out, sp.width - 1, XCHAR(' '));
                } else {
                    FormatText(out, sp, s);
                }
            } else {
                const wchar_t s[2] = {static_cast<wchar_t>(v), 0};
                Spec sp = spec;
                sp.precision = -1;
                // As a string this would be empty and the character would be lost, so it is laid
                // out by hand: "%3c" of 0 gives two spaces and a zero character.
                if (s[0] == 0) {
                    if (!sp.left)
                        Pad(out, sp.width - 1, XCHAR(' '));
                    out += XCHAR(0);
                    if (sp.left)
                        Pad(out, sp.width - 1, XCHAR(' '));
                } else {
                    FormatText(out, sp, s);
                }
            }
            break;
        }
        case 's':
        case 'S': {
            bool narrow = (conv == 's') != wideFormat;
            if (size == Size::Short || size == Size::Char)
                narrow = true;
            else if (size == Size::Long32 || size == Size::Wide)
                narrow = false;
            if (narrow)
                FormatText(out, spec, va_arg(args, const char*));
            else
                FormatText(out, spec, va_arg(args, const wchar_t*));
            break;
        }
        case 'n':
            // The argument is still fetched, so that later conversions read their own.
            static_cast<void>(va_arg(args, void*));  // never written through
            break;
        default:
            // No argument is fetched for an unknown letter, but any '*' before it has already
            // taken one.
            out.append(pStart, p);
            break;
        }
    }
    va_end(args);
}

// The template body is visible only in this source file, so both character types in use are
// instantiated here for the linker.
template void FormatAppendV<wchar_t>(std::wstring&, const wchar_t*, va_list);
template void FormatAppendV<char>(std::string&, const char*, va_list);

} // namespace afx_detail

BOOL AfxCheckFormat(LPCTSTR lpszFormat, LPCTSTR lpszExpected)
{
    if (lpszFormat == nullptr || lpszExpected == nullptr)
        return FALSE;
    // Collects one letter per conversion: L"%5.2f of %s" yields "fs".
    std::wstring found;
    for (const wchar_t* p = lpszFormat; *p; ++p) {
        if (*p != L'%')
            continue;
        ++p;
        if (*p == L'%')
            continue;
        while (*p == L'-' || *p == L'+' || *p == L' ' || *p == L'#' || *p == L'0')
            ++p;
        while (*p >= L'0' && *p <= L'9')
            ++p;
        if (*p == L'.') {
            ++p;
            while (*p >= L'0' && *p <= L'9')
                ++p;
        }
        // Size prefixes: the same set the formatter reads.
        if ((p[0] == L'h' && p[1] == L'h') || (p[0] == L'l' && p[1] == L'l'))
            p += 2;
        else if (p[0] == L'I' && ((p[1] == L'6' && p[2] == L'4') || (p[1] == L'3' && p[2] == L'2')))
            p += 3;
        else if (*p == L'h' || *p == L'l' || *p == L'I' || *p == L'z' || *p == L't' || *p == L'j' || *p == L'L' ||
                 *p == L'w')
            ++p;
        switch (*p) {
        // Characters count as integers because the formatter fetches them as int.
        case L'd': case L'i': case L'u': case L'o': case L'x': case L'X': case L'c': case L'C':
            found += L'i';
            break;
        case L'e': case L'E': case L'f': case L'F': case L'g': case L'G': case L'a': case L'A':
            found += L'f';
            break;
        case L's': case L'S':
            found += L's';
            break;
        default:
            // Returning at a dangling '%' also keeps the loop's ++p from stepping over the
            // terminator.
            return FALSE;  // '*', %n, %p, unknown or a dangling '%'
        }
    }
    // The whole sequence must match, so a missing, extra or reordered conversion fails. A format
    // without conversions passes only when nothing is expected.
    return found == lpszExpected ? TRUE : FALSE;
}
