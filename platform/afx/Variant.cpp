/*
 * Implements the VARIANT functions and the COleVariant class on top of them. A conversion reads
 * the source into a Number, either an exact scaled integer or a double, and then fits that into
 * the target type with rounding and range checks; text and dates have paths of their own. Results
 * are built in a local variant and replace the destination only on success, so source and
 * destination may be the same. COleVariant adds ownership of the strings and object references it
 * holds, turns error codes into exceptions, and has an archive form of a type word followed by the
 * value.
 */
#include "Variant.h"

#include "Archive.h"
#include "Exception.h"
#include "SystemInfo.h"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <limits>
#include <string>
#include <string_view>
#include <wctype.h>

// The extern declarations in the header give these constants external linkage; a namespace-level
// const alone would stay private to one source file.
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

namespace {

using Int128 = __int128;
// The largest magnitude a DECIMAL holds: 96 bits, split into Hi32 and Lo64.
constexpr Int128 kMaxDecimal = (static_cast<Int128>(1) << 96) - 1;

// n may be at most 38, since 10^39 no longer fits in a signed 128-bit integer. Zero or less gives
// 1.
Int128 Pow10(int n)
{
    Int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// A number on its way between types: exact (m / 10^scale) or a double.
struct Number {
    // Selects the valid members: m and scale when true, real when false. NumberOf relies on these
    // defaults and sets only what differs, so it needs a fresh Number.
    bool exact = true;
    Int128 m = 0;
    int scale = 0;
    double real = 0;

    // Divides in long double, so that the rounding to double comes last. m = 125 with scale 1
    // gives 12.5.
    double AsDouble() const { return exact ? static_cast<double>(static_cast<long double>(m) / static_cast<long double>(Pow10(scale))) : real; }
};

// Rounds m / 10^scale to an integer, half to even.
Int128 RoundExact(Int128 m, int scale)
{
    // Truncates first, then looks at the remainder. 25 with scale 1 leaves q = 2 and r = 5, a tie
    // with q even, so 2 stays; 35 leaves q = 3, odd, and becomes 4. The step goes away from zero,
    // so -35 becomes -4.
    if (scale == 0)
        return m;
    const Int128 p = Pow10(scale);
    Int128 q = m / p;
    const Int128 r = m % p;
    const Int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > p || (twice == p && (q % 2 != 0)))
        q += m < 0 ? -1 : 1;
    return q;
}

HRESULT ToInteger(const Number& n, Int128& out)
{
    if (n.exact) {
        out = RoundExact(n.m, n.scale);
        return S_OK;
    }
    // Tested before the cast, because converting NaN, an infinity or a double beyond the integer's
    // range is undefined. FitInteger checks the target's own limits afterwards.
    if (!std::isfinite(n.real) || std::fabs(n.real) > 1.8e19)
        return DISP_E_OVERFLOW;
    // nearbyint follows the current rounding mode, by default half to even like RoundExact: 2.5
    // gives 2.
    out = static_cast<Int128>(std::nearbyint(n.real));
    return S_OK;
}

// Text of an exact number without trailing fractional zeros.
std::wstring ExactText(Int128 m, int scale)
{
    const bool negative = m < 0;
    unsigned __int128 u = negative ? static_cast<unsigned __int128>(-m) : static_cast<unsigned __int128>(m);
    std::wstring digits;
    do {
        digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + static_cast<int>(u % 10)));
        u /= 10;
    } while (u != 0);
    // Pads until a digit stands before the point: 5 with scale 2 grows to "005" and then becomes
    // "0.05".
    while (static_cast<int>(digits.size()) <= scale)
        digits.insert(digits.begin(), L'0');
    if (scale > 0) {
        // Zeros are trimmed only behind a point, so 100 with scale 0 keeps its own. 1250 with
        // scale 2 goes from "12.50" to "12.5"; 1200 loses the point as well and ends as "12".
        digits.insert(digits.size() - static_cast<size_t>(scale), 1, L'.');
        while (digits.back() == L'0')
            digits.pop_back();
        if (digits.back() == L'.')
            digits.pop_back();
    }
    if (negative && digits != L"0")
        digits.insert(digits.begin(), L'-');
    return digits;
}

std::wstring RealText(double v, int nDigits)
{
    // to_chars ignores the locale and writes a point in every setting. The general form switches
    // to an exponent for very large or small values, so 1e20 with 15 digits reads "1E+20".
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::general, nDigits);
    std::wstring out;
    for (const char* p = buf; p < r.ptr; ++p)
        out += static_cast<wchar_t>(*p == 'e' ? 'E' : *p);
    return out;
}

// Parses user-locale number text: sign, digits with ',' grouping, '.'
// fraction, exponent. DISP_E_TYPEMISMATCH when the text is not a number,
// DISP_E_OVERFLOW when it is beyond a double.
HRESULT ParseNumberText(const wchar_t* psz, Number& n)
{
    if (psz == nullptr)
        return DISP_E_TYPEMISMATCH;
    while (*psz == L' ' || *psz == L'\t')
        ++psz;
    // The accepted characters are gathered as plain ASCII without grouping commas, for both the
    // exact reading and from_chars. "1,234.50" becomes "1234.50". Where the commas stand is not
    // checked beyond following a digit and preceding any point or exponent.
    std::string ascii;
    bool bDigits = false, bPoint = false, bExponent = false;
    if (*psz == L'+' || *psz == L'-')
        ascii += static_cast<char>(*psz++);
    for (; *psz; ++psz) {
        const wchar_t c = *psz;
        if (c >= L'0' && c <= L'9') {
            ascii += static_cast<char>(c);
            bDigits = true;
        } else if (c == L',' && !bPoint && !bExponent && bDigits) {
            continue;  // grouping
        } else if (c == L'.' && !bPoint && !bExponent) {
            ascii += '.';
            bPoint = true;
        } else if ((c == L'e' || c == L'E') && bDigits && !bExponent) {
            ascii += 'e';
            bExponent = true;
            if (psz[1] == L'+' || psz[1] == L'-')
                ascii += static_cast<char>(*++psz);
        } else {
            break;
        }
    }
    while (*psz == L' ' || *psz == L'\t')
        ++psz;
    // The order matters: bDigits guarantees that ascii is not empty before back() is called. The
    // last tests refuse an exponent without digits, such as "5e" or "5e+".
    if (*psz != 0 || !bDigits || ascii.back() == 'e' || ascii.back() == '+' || ascii.back() == '-')
        return DISP_E_TYPEMISMATCH;
    // Up to 38 digits without an exponent stay exact (128 bits hold them).
    size_t nDigits = 0;
    for (char c : ascii)
        nDigits += (c >= '0' && c <= '9') ? 1 : 0;
    // Leading zeros count toward the 38 as well. Longer numbers, and those with an exponent, are
    // read as a double.
    if (!bExponent && nDigits <= 38) {
        Int128 m = 0;
        int scale = 0;
        bool afterPoint = false;
        for (char c : ascii) {
            if (c == '.') {
                afterPoint = true;
            } else if (c >= '0' && c <= '9') {
                m = m * 10 + (c - '0');
                scale += afterPoint ? 1 : 0;
            }
        }
        // Set outright, because ToDecimal passes in a Number that is still marked as a double.
        // "-1234.50" gives m = -123450 and scale = 2.
        n.exact = true;
        n.m = ascii[0] == '-' ? -m : m;
        n.scale = scale;
        return S_OK;
    }
    // from_chars accepts a leading minus but no plus, so a plus is skipped.
    const char* first = ascii.c_str() + (ascii[0] == '+' ? 1 : 0);
    double v = 0;
    const auto r = std::from_chars(first, ascii.c_str() + ascii.size(), v);
    n.exact = false;
    // from_chars reports one error for both directions, and a negative exponent tells them apart:
    // 1e-400 becomes 0, while 1e400 is an overflow.
    if (r.ec == std::errc::result_out_of_range) {
        // Too small is zero; too large does not fit.
        if (ascii.find("e-") != std::string::npos) {
            n.real = 0;
            return S_OK;
        }
        return DISP_E_OVERFLOW;
    }
    if (r.ec != std::errc() || r.ptr != ascii.c_str() + ascii.size())
        return DISP_E_TYPEMISMATCH;
    n.real = v;
    return S_OK;
}

// The user's decimal separator (one character; "." when the locale gives
// none or a longer one).
wchar_t UserDecimal()
{
    wchar_t buf[8] = {};
    // The returned length includes the terminator, so 2 means exactly one character.
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buf, 8) == 2)
        return buf[0];
    return L'.';
}

// Currency and decimal texts are written with the user's decimal separator
// and read with it (its thousands separator is then grouping), so that a
// shown value reads back as the same number.
std::wstring ToUserNumberText(std::wstring text)
{
    const wchar_t dec = UserDecimal();
    if (dec != L'.')
        for (wchar_t& c : text)
            if (c == L'.')
                c = dec;
    return text;
}

std::wstring FromUserNumberText(const wchar_t* psz)
{
    std::wstring text(psz != nullptr ? psz : L"");
    const wchar_t dec = UserDecimal();
    // With a point as the decimal separator the text already has the form the parser reads.
    if (dec == L'.')
        return text;
    wchar_t buf[8] = {};
    wchar_t thousands = 0;
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, buf, 8) == 2)
        thousands = buf[0];
    // One pass maps each character once, so points and commas can trade places. With comma as
    // decimal and point as thousands separator, "1.234,5" becomes "1,234.5", which the parser
    // reads as 12345 with scale 1.
    for (wchar_t& c : text) {
        if (c == dec)
            c = L'.';
        else if (thousands != 0 && c == thousands)
            c = L',';
        else if (c == L'.' || c == L',')
            c = L'\x1'; // not a separator here: refused by the parser
    }
    return text;
}

bool ParseNumber(const wchar_t* psz, Number& n)
{
    return ParseNumberText(psz, n) == S_OK;
}

// Follows one by-reference VARIANT. The result may be null when pvarVal is, so callers test again
// after the call.
const VARIANT* Deref(const VARIANT* p)
{
    if (p != nullptr && (p->vt & VT_BYREF) && (p->vt & ~VT_BYREF) == VT_VARIANT)
        return p->pvarVal;
    return p;
}

// The number a scalar variant holds; DISP_E_TYPEMISMATCH for others.
HRESULT NumberOf(const VARIANT& v, Number& n)
{
    // For a by-reference variant each case reads through the matching pointer, which must be
    // valid. VT_NULL, objects and arrays end in the default case.
    const bool byref = (v.vt & VT_BYREF) != 0;
    switch (v.vt & ~VT_BYREF) {
    case VT_EMPTY: n.m = 0; return S_OK;
    case VT_I1: n.m = byref ? *v.pcVal : v.cVal; return S_OK;
    case VT_UI1: n.m = byref ? *v.pbVal : v.bVal; return S_OK;
    case VT_I2: n.m = byref ? *v.piVal : v.iVal; return S_OK;
    case VT_UI2: n.m = byref ? *v.puiVal : v.uiVal; return S_OK;
    case VT_I4: n.m = byref ? *v.plVal : v.lVal; return S_OK;
    case VT_UI4: n.m = byref ? *v.pulVal : v.ulVal; return S_OK;
    case VT_INT: n.m = byref ? *v.pintVal : v.intVal; return S_OK;
    case VT_UINT: n.m = byref ? *v.puintVal : v.uintVal; return S_OK;
    case VT_I8: n.m = byref ? *v.pllVal : v.llVal; return S_OK;
    case VT_UI8: n.m = byref ? *v.pullVal : v.ullVal; return S_OK;
    // True counts as -1, the numeric value of VARIANT_TRUE.
    case VT_BOOL: n.m = (byref ? *v.pboolVal : v.boolVal) ? -1 : 0; return S_OK;
    case VT_CY:
        // Currency is an integer count of ten-thousandths: int64 = 125000 with scale 4 is 12.5.
        n.m = (byref ? *v.pcyVal : v.cyVal).int64;
        n.scale = 4;
        return S_OK;
    case VT_DECIMAL: {
        const DECIMAL& d = byref ? *v.pdecVal : v.decVal;
        // A DECIMAL has at most 28 decimal places; a larger scale is not a valid value and is
        // refused before it reaches Pow10.
        if (d.scale > 28)
            return DISP_E_TYPEMISMATCH;
        // Joins the 96-bit magnitude, whose sign is kept apart, and applies the sign afterwards.
        const Int128 m = (static_cast<Int128>(d.Hi32) << 64) | d.Lo64;
        n.m = (d.sign & DECIMAL_NEG) ? -m : m;
        n.scale = d.scale;
        return S_OK;
    }
    case VT_R4:
        n.exact = false;
        n.real = byref ? *v.pfltVal : v.fltVal;
        return S_OK;
    case VT_R8:
        n.exact = false;
        n.real = byref ? *v.pdblVal : v.dblVal;
        return S_OK;
    case VT_DATE:
        n.exact = false;
        n.real = byref ? *v.pdate : v.date;
        return S_OK;
    case VT_BSTR: {
        const BSTR b = byref ? *v.pbstrVal : v.bstrVal;
        // "True" and "False" count in any letter case and with spaces around them, matching the
        // words TextOf writes, so a Boolean survives the trip through text.
        if (b != nullptr) {
            const wchar_t* p = b;
            while (*p == L' ')
                ++p;
            CString word(p);
            word.TrimRight();
            if (word.CompareNoCase(L"True") == 0) {
                n.m = -1;
                return S_OK;
            }
            if (word.CompareNoCase(L"False") == 0) {
                n.m = 0;
                return S_OK;
            }
        }
        // A null string is read as empty, which has no digits and so gives a type mismatch, unlike
        // VT_EMPTY, which is 0.
        return ParseNumberText(b != nullptr ? b : L"", n);
    }
    default: return DISP_E_TYPEMISMATCH;
    }
}

HRESULT TextOf(const VARIANT& v, std::wstring& text)
{
    const bool byref = (v.vt & VT_BYREF) != 0;
    switch (v.vt & ~VT_BYREF) {
    case VT_EMPTY: text.clear(); return S_OK;
    case VT_BSTR: {
        const BSTR b = byref ? *v.pbstrVal : v.bstrVal;
        // The stored length is used instead of the terminator, so embedded NULs are kept. A null
        // BSTR has length 0.
        text.assign(b != nullptr ? b : L"", SysStringLen(b));
        return S_OK;
    }
    case VT_BOOL: text = (byref ? *v.pboolVal : v.boolVal) ? L"True" : L"False"; return S_OK;
    case VT_DATE: {
        const COleDateTime dt(byref ? *v.pdate : v.date);
        if (!dt.IsValid())
            return DISP_E_TYPEMISMATCH;
        text = dt.Format().GetString();
        return S_OK;
    }
    // Seven digits hide the noise of a float widened to double: 0.1f prints as "0.1" and not as
    // 0.100000001490116.
    case VT_R4: text = RealText(byref ? *v.pfltVal : v.fltVal, 7); return S_OK;
    case VT_R8: text = RealText(byref ? *v.pdblVal : v.dblVal, 15); return S_OK;
    case VT_CY:
    case VT_DECIMAL: {
        Number n;
        const HRESULT hr = NumberOf(v, n);
        if (FAILED(hr))
            return hr;
        // Only currency and decimal take the user's separator here; the integer and floating-point
        // types are written without it.
        text = ToUserNumberText(ExactText(n.m, n.scale));
        return S_OK;
    }
    default: {
        Number n;
        const HRESULT hr = NumberOf(v, n);
        if (FAILED(hr))
            return hr;
        text = n.exact ? ExactText(n.m, n.scale) : RealText(n.real, 15);
        return S_OK;
    }
    }
}

template <typename T>
HRESULT FitInteger(const Number& n, T& out)
{
    // The limits of T are compared in 128 bits, so signed and unsigned targets share one test.
    // Rounding comes first: for a BYTE 254.5 gives 254, while 255.5 rounds to 256 and overflows.
    Int128 i;
    const HRESULT hr = ToInteger(n, i);
    if (FAILED(hr))
        return hr;
    if (i < static_cast<Int128>(std::numeric_limits<T>::min()) || i > static_cast<Int128>(std::numeric_limits<T>::max()))
        return DISP_E_OVERFLOW;
    out = static_cast<T>(i);
    return S_OK;
}

HRESULT ToDecimal(const Number& nIn, DECIMAL& d)
{
    // A copy, since the double path below rewrites it as an exact number.
    Number n = nIn;
    if (!n.exact) {
        // As the automation library does: 15 significant digits.
        if (!std::isfinite(n.real))
            return DISP_E_OVERFLOW;
        // Going through text turns the double 0.1 into exactly 1 with scale 1, without its binary
        // tail.
        const std::wstring text = RealText(n.real, 15);
        if (!ParseNumber(text.c_str(), n))
            return DISP_E_OVERFLOW;
        if (!n.exact) {
            // An exponent form: scale the mantissa by hand.
            const double a = std::fabs(n.real);
            // Refuses what cannot fit in 96 bits before the scaling starts.
            if (a >= 7.9228162514264337593543950335e28)
                return DISP_E_OVERFLOW;
            int scale = 0;
            double scaled = n.real;
            // Multiplies by ten until no fraction is left, 28 places are used or 15 digits are
            // reached. 0.00001, which prints as "1E-05", ends near 1 with scale 5.
            while (scale < 28 && std::fabs(scaled) < 1e15 && scaled != std::trunc(scaled)) {
                scaled *= 10;
                ++scale;
            }
            n.exact = true;
            n.m = static_cast<Int128>(std::nearbyint(scaled));
            n.scale = scale;
        }
    }
    Int128 m = n.m;
    int scale = n.scale;
    // Parsed text can carry up to 38 decimal places; one digit is dropped per round until the
    // scale is allowed.
    while (scale > 28) {
        m = RoundExact(m, 1);
        --scale;
    }
    const Int128 mag = m < 0 ? -m : m;
    if (mag > kMaxDecimal)
        return DISP_E_OVERFLOW;
    // Zeroing the whole struct leaves no stray bytes, which matters because COleVariant's
    // operator== compares decimals with memcmp.
    std::memset(&d, 0, sizeof(d));
    d.scale = static_cast<BYTE>(scale);
    d.sign = m < 0 ? DECIMAL_NEG : 0;
    d.Hi32 = static_cast<ULONG>(mag >> 64);
    d.Lo64 = static_cast<ULONGLONG>(mag);
    return S_OK;
}

// Converts src to vt into out (already cleared; out.vt set on success).
HRESULT Convert(VARIANT& out, const VARIANT& src, VARTYPE vt)
{
    const VARTYPE from = src.vt & ~VT_BYREF;
    // Null converts only to itself; it is neither 0 nor the empty string.
    if (from == VT_NULL)
        return vt == VT_NULL ? (out.vt = VT_NULL, S_OK) : DISP_E_TYPEMISMATCH;
    if (from == VT_DISPATCH || from == VT_UNKNOWN || from == VT_ERROR || (src.vt & VT_ARRAY))
        return DISP_E_TYPEMISMATCH;
    Number n;
    HRESULT hr = S_OK;
    // Targets that need no number, or not always one, are finished in this switch. All others go
    // on to read a Number below.
    switch (vt) {
    case VT_EMPTY: out.vt = VT_EMPTY; return S_OK;
    case VT_NULL: out.vt = VT_NULL; return S_OK;
    case VT_BSTR: {
        std::wstring text;
        hr = TextOf(src, text);
        if (FAILED(hr))
            return hr;
        out.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        if (out.bstrVal == nullptr)
            return E_OUTOFMEMORY;
        out.vt = VT_BSTR;
        return S_OK;
    }
    case VT_DATE: {
        // Text is parsed as a date, not as a number. Other sources are taken as a day count: 1.5
        // is noon on 31 December 1899.
        if (from == VT_BSTR) {
            const BSTR b = (src.vt & VT_BYREF) ? *src.pbstrVal : src.bstrVal;
            COleDateTime dt;
            if (!dt.ParseDateTime(b != nullptr ? b : L""))
                return DISP_E_TYPEMISMATCH;
            out.date = dt.m_dt;
            out.vt = VT_DATE;
            return S_OK;
        }
        hr = NumberOf(src, n);
        if (FAILED(hr))
            return hr;
        const double v = n.AsDouble();
        if (!COleDateTime(v).IsValid())
            return DISP_E_OVERFLOW;
        out.date = v;
        out.vt = VT_DATE;
        return S_OK;
    }
    default: break;
    }
    // Only these two targets read text with the user's separators, mirroring TextOf, which writes
    // them that way.
    if ((vt == VT_CY || vt == VT_DECIMAL) && from == VT_BSTR) {
        const BSTR b = (src.vt & VT_BYREF) ? *src.pbstrVal : src.bstrVal;
        const std::wstring text = FromUserNumberText(b);
        // Borrows the buffer of text as a BSTR. It has no length prefix, which is fine only
        // because NumberOf reads up to the terminator; the variant must not be cleared or passed
        // to SysStringLen.
        VARIANT local;
        local.vt = VT_BSTR;
        local.bstrVal = const_cast<BSTR>(text.c_str());
        hr = NumberOf(local, n);
    } else {
        hr = NumberOf(src, n);
    }
    if (FAILED(hr))
        return hr;
    switch (vt) {
    case VT_I1: hr = FitInteger(n, out.cVal); break;
    case VT_UI1: hr = FitInteger(n, out.bVal); break;
    case VT_I2: hr = FitInteger(n, out.iVal); break;
    case VT_UI2: hr = FitInteger(n, out.uiVal); break;
    case VT_I4: hr = FitInteger(n, out.lVal); break;
    case VT_UI4: hr = FitInteger(n, out.ulVal); break;
    case VT_INT: hr = FitInteger(n, out.intVal); break;
    case VT_UINT: hr = FitInteger(n, out.uintVal); break;
    case VT_I8: hr = FitInteger(n, out.llVal); break;
    case VT_UI8: hr = FitInteger(n, out.ullVal); break;
    // Tests for zero without rounding, so 0.4 is true.
    case VT_BOOL: out.boolVal = (n.exact ? n.m != 0 : n.real != 0) ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_R8: out.dblVal = n.AsDouble(); break;
    case VT_R4: {
        // Infinity and NaN pass through, as a float can hold them; only finite values beyond
        // FLT_MAX overflow.
        const double v = n.AsDouble();
        if (std::isfinite(v) && std::fabs(v) > FLT_MAX)
            return DISP_E_OVERFLOW;
        out.fltVal = static_cast<float>(v);
        break;
    }
    case VT_CY: {
        Number scaled = n;
        if (scaled.exact) {
            // Brings the value to ten-thousandths. 12.5 is 125 with scale 1 and becomes 125 * 10^3
            // = 125000. 1.23455 is 123455 with scale 5, loses one digit half to even and becomes
            // 12346, or 1.2346.
            if (scaled.scale <= 4) {
                scaled.m *= Pow10(4 - scaled.scale);
                scaled.scale = 0;
            } else {
                scaled.m = RoundExact(scaled.m, scaled.scale - 4);
                scaled.scale = 0;
            }
        } else {
            scaled.real *= 10000;
        }
        hr = FitInteger(scaled, out.cyVal.int64);
        break;
    }
    case VT_DECIMAL: {
        DECIMAL d;
        hr = ToDecimal(n, d);
        if (SUCCEEDED(hr))
            out.decVal = d;
        break;
    }
    default: return DISP_E_BADVARTYPE;
    }
    // The type is set last, so a failed conversion leaves out as VT_EMPTY with nothing to free.
    if (SUCCEEDED(hr))
        out.vt = vt;
    return hr;
}

} // namespace

// Overwrites without freeing, so it is meant for fresh storage or for a value whose ownership has
// moved elsewhere; VariantClear is the one that frees.
void VariantInit(VARIANT* pvarg)
{
    if (pvarg != nullptr) {
        std::memset(pvarg, 0, sizeof(VARIANT));
        pvarg->vt = VT_EMPTY;
    }
}

HRESULT VariantClear(VARIANT* pvarg)
{
    if (pvarg == nullptr)
        return E_INVALIDARG;
    // A by-reference variant only borrows what it points to, so nothing is released for it.
    if (!(pvarg->vt & (VT_BYREF | VT_ARRAY))) {
        switch (pvarg->vt) {
        case VT_BSTR: SysFreeString(pvarg->bstrVal); break;
        case VT_DISPATCH:
            if (pvarg->pdispVal != nullptr)
                pvarg->pdispVal->Release();
            break;
        case VT_UNKNOWN:
            if (pvarg->punkVal != nullptr)
                pvarg->punkVal->Release();
            break;
        default: break;
        }
    }
    // Resetting to VT_EMPTY makes a second clear harmless.
    VariantInit(pvarg);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* pvargDest, const VARIANT* pvargSrc)
{
    if (pvargDest == nullptr || pvargSrc == nullptr)
        return E_INVALIDARG;
    if (pvargDest == pvargSrc)
        return S_OK;
    if (pvargSrc->vt & VT_ARRAY)
        return DISP_E_BADVARTYPE;
    // The duplicate is complete before the destination is touched, so a failed string allocation
    // leaves the old value in place. By-reference variants are copied as they are and go on
    // pointing to the same storage.
    VARIANT copy = *pvargSrc;
    if (pvargSrc->vt == VT_BSTR && pvargSrc->bstrVal != nullptr) {
        copy.bstrVal = SysAllocStringLen(pvargSrc->bstrVal, SysStringLen(pvargSrc->bstrVal));
        if (copy.bstrVal == nullptr)
            return E_OUTOFMEMORY;
    } else if ((pvargSrc->vt == VT_DISPATCH || pvargSrc->vt == VT_UNKNOWN) && pvargSrc->punkVal != nullptr) {
        // Serves both object types through punkVal: the two pointers share storage, and IDispatch
        // derives from IUnknown. The new reference is taken before the destination releases its
        // own, so an object held by both cannot drop to zero in between.
        pvargSrc->punkVal->AddRef();
    }
    VariantClear(pvargDest);
    *pvargDest = copy;
    return S_OK;
}

HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANT* pvargSrc)
{
    if (pvarDest == nullptr || pvargSrc == nullptr)
        return E_INVALIDARG;
    if (!(pvargSrc->vt & VT_BYREF))
        return VariantCopy(pvarDest, pvargSrc);
    const VARTYPE vt = pvargSrc->vt & ~VT_BYREF;
    // Follows nested references until a plain value is reached; a null inner pointer comes back as
    // E_INVALIDARG.
    if (vt == VT_VARIANT)
        return VariantCopyInd(pvarDest, pvargSrc->pvarVal);
    VARIANT value;
    VariantInit(&value);
    // Converting a reference to its own base type reads through the pointer and yields a value
    // that owns its data, with strings duplicated. Object references are refused by Convert.
    const HRESULT hr = Convert(value, *pvargSrc, vt);
    if (FAILED(hr))
        return hr;
    VariantClear(pvarDest);
    *pvarDest = value;
    return S_OK;
}

// The locale and the flags are ignored; Convert works with the user's settings.
HRESULT VariantChangeTypeEx(VARIANT* pvargDest, const VARIANT* pvarSrc, LCID, USHORT wFlags, VARTYPE vt)
{
    if (pvargDest == nullptr || pvarSrc == nullptr)
        return E_INVALIDARG;
    pvarSrc = Deref(pvarSrc);
    if (pvarSrc == nullptr)
        return E_INVALIDARG;
    if ((vt & (VT_BYREF | VT_ARRAY)) != 0)
        return DISP_E_BADVARTYPE;
    VARIANT result;
    VariantInit(&result);
    HRESULT hr;
    // Same type means a plain copy, the one way objects get through: no QueryInterface is made
    // between VT_DISPATCH and VT_UNKNOWN.
    if (pvarSrc->vt == vt) {
        hr = VariantCopy(&result, pvarSrc);
    } else if (vt == VT_DISPATCH || vt == VT_UNKNOWN) {
        hr = DISP_E_TYPEMISMATCH;
    } else {
        hr = Convert(result, *pvarSrc, vt);
    }
    if (FAILED(hr)) {
        VariantClear(&result);
        return hr;
    }
    // The source may be the destination: clear it only now.
    VariantClear(pvargDest);
    *pvargDest = result;
    return S_OK;
}

HRESULT VariantChangeType(VARIANT* pvargDest, const VARIANT* pvarSrc, USHORT wFlags, VARTYPE vt)
{
    return VariantChangeTypeEx(pvargDest, pvarSrc, LOCALE_USER_DEFAULT, wFlags, vt);
}

HRESULT VarBstrCmp(BSTR bstrLeft, BSTR bstrRight, LCID, ULONG dwFlags)
{
    // A null BSTR is the empty string. The user's collation decides; texts it
    // finds equal (and the part after an embedded NUL) fall back to code
    // points, so the result is a total order.
    std::wstring left(bstrLeft != nullptr ? bstrLeft : L"", bstrLeft != nullptr ? SysStringLen(bstrLeft) : 0);
    std::wstring right(bstrRight != nullptr ? bstrRight : L"", bstrRight != nullptr ? SysStringLen(bstrRight) : 0);
    const locale_t loc = PlatformUserCollationLocale();
    // Folds case in the local copies only. The code point comparison below sees the folded texts
    // too, so "ABC" and "abc" come out equal.
    if (dwFlags & NORM_IGNORECASE) {
        for (wchar_t& c : left)
            c = loc ? towlower_l(static_cast<wint_t>(c), loc) : towlower(static_cast<wint_t>(c));
        for (wchar_t& c : right)
            c = loc ? towlower_l(static_cast<wint_t>(c), loc) : towlower(static_cast<wint_t>(c));
    }
    // wcscoll_l stops at the first NUL. Without a collation locale, code points alone decide.
    int c = loc ? wcscoll_l(left.c_str(), right.c_str(), loc) : 0;
    if (c == 0)
        c = std::wstring_view(left).compare(std::wstring_view(right));
    return c < 0 ? VARCMP_LT : (c > 0 ? VARCMP_GT : VARCMP_EQ);
}

// Writes pdateOut only when the text was understood.
HRESULT VarDateFromStr(LPCOLESTR strIn, LCID lcid, ULONG dwFlags, DATE* pdateOut)
{
    if (strIn == nullptr || pdateOut == nullptr)
        return E_INVALIDARG;
    COleDateTime dt;
    if (!dt.ParseDateTime(strIn, dwFlags, lcid))
        return DISP_E_TYPEMISMATCH;
    *pdateOut = dt.m_dt;
    return S_OK;
}

HRESULT VarBstrFromDate(DATE dateIn, LCID lcid, ULONG dwFlags, BSTR* pbstrOut)
{
    if (pbstrOut == nullptr)
        return E_INVALIDARG;
    const COleDateTime dt(dateIn);
    if (!dt.IsValid())
        return E_INVALIDARG;
    *pbstrOut = dt.Format(dwFlags & (VAR_TIMEVALUEONLY | VAR_DATEVALUEONLY), lcid).AllocSysString();
    return S_OK;
}

// Returns TRUE or FALSE, not an HRESULT, so SUCCEEDED must not be applied to it.
INT SystemTimeToVariantTime(const SYSTEMTIME* lpSystemTime, double* pvtime)
{
    if (lpSystemTime == nullptr || pvtime == nullptr)
        return FALSE;
    const COleDateTime dt(*lpSystemTime);
    if (dt.GetStatus() != COleDateTime::valid)
        return FALSE;
    *pvtime = dt.m_dt;
    return TRUE;
}

INT VariantTimeToSystemTime(double vtime, SYSTEMTIME* lpSystemTime)
{
    if (lpSystemTime == nullptr)
        return FALSE;
    return COleDateTime(vtime).GetAsSystemTime(*lpSystemTime);
}

// ---- COleVariant ----

COleVariant::COleVariant(const VARIANT& varSrc)
{
    // The constructors initialise first, because VARIANT's bytes start out undefined and the copy
    // or assignment that follows clears the old value; a stray type would make it free a garbage
    // pointer.
    VariantInit(this);
    if (FAILED(VariantCopy(this, &varSrc)))
        AfxThrowMemoryException();
}

// The cast selects the VARIANT constructor; without it this one would delegate to itself.
COleVariant::COleVariant(const COleVariant& varSrc) : COleVariant(static_cast<const VARIANT&>(varSrc))
{
}

COleVariant::COleVariant(LPCTSTR lpszSrc)
{
    VariantInit(this);
    *this = lpszSrc;
}

COleVariant::COleVariant(LPCTSTR lpszSrc, VARTYPE vtSrc)
{
    VariantInit(this);
    if (vtSrc != VT_BSTR)
        AfxThrowInvalidArgException();
    *this = lpszSrc;
}

COleVariant::COleVariant(const CString& strSrc)
{
    VariantInit(this);
    vt = VT_BSTR;
    bstrVal = strSrc.AllocSysString();
}

COleVariant::COleVariant(BYTE nSrc)
{
    VariantInit(this);
    vt = VT_UI1;
    bVal = nSrc;
}

COleVariant::COleVariant(short nSrc, VARTYPE vtSrc)
{
    VariantInit(this);
    // The type argument picks the meaning of the same number: as VT_BOOL any nonzero value is
    // normalised to VARIANT_TRUE, so 1 is stored as -1.
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (vtSrc == VT_I2) {
        vt = VT_I2;
        iVal = nSrc;
    } else {
        AfxThrowInvalidArgException();
    }
}

COleVariant::COleVariant(LONG lSrc, VARTYPE vtSrc)
{
    VariantInit(this);
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = lSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (vtSrc == VT_ERROR) {
        vt = VT_ERROR;
        scode = lSrc;
    } else if (vtSrc == VT_I4) {
        vt = VT_I4;
        lVal = lSrc;
    } else {
        AfxThrowInvalidArgException();
    }
}

COleVariant::COleVariant(LONGLONG nSrc)
{
    VariantInit(this);
    vt = VT_I8;
    llVal = nSrc;
}

COleVariant::COleVariant(ULONGLONG nSrc)
{
    VariantInit(this);
    vt = VT_UI8;
    ullVal = nSrc;
}

COleVariant::COleVariant(float fltSrc)
{
    VariantInit(this);
    vt = VT_R4;
    fltVal = fltSrc;
}

COleVariant::COleVariant(double dblSrc, VARTYPE vtSrc)
{
    VariantInit(this);
    if (vtSrc != VT_R8 && vtSrc != VT_DATE)
        AfxThrowInvalidArgException();
    // A DATE is a double in the same storage, so one assignment serves both types. The day count
    // is not checked for validity.
    vt = vtSrc;
    dblVal = dblSrc;
}

COleVariant::COleVariant(const COleDateTime& dateSrc)
{
    VariantInit(this);
    *this = dateSrc;
}

COleVariant& COleVariant::operator=(const COleVariant& varSrc)
{
    // The cast picks the VARIANT overload; without it the operator would call itself.
    return *this = static_cast<const VARIANT&>(varSrc);
}

COleVariant& COleVariant::operator=(const VARIANT& varSrc)
{
    if (FAILED(VariantCopy(this, &varSrc)))
        AfxThrowMemoryException();
    return *this;
}

COleVariant& COleVariant::operator=(LPCTSTR lpszSrc)
{
    VariantClear(this);
    vt = VT_BSTR;
    // A null pointer is stored as the empty string, so the type is VT_BSTR in either case. If the
    // allocation fails, the variant holds a null BSTR, which can still be cleared.
    bstrVal = SysAllocString(lpszSrc != nullptr ? lpszSrc : L"");
    if (bstrVal == nullptr)
        AfxThrowMemoryException();
    return *this;
}

COleVariant& COleVariant::operator=(LONG lSrc)
{
    VariantClear(this);
    vt = VT_I4;
    lVal = lSrc;
    return *this;
}

COleVariant& COleVariant::operator=(double dblSrc)
{
    VariantClear(this);
    vt = VT_R8;
    dblVal = dblSrc;
    return *this;
}

COleVariant& COleVariant::operator=(const COleDateTime& dateSrc)
{
    VariantClear(this);
    // An invalid or null date has no automation value.
    if (dateSrc.GetStatus() == COleDateTime::valid) {
        vt = VT_DATE;
        date = dateSrc.m_dt;
    } else if (dateSrc.GetStatus() == COleDateTime::null) {
        vt = VT_NULL;
    } else {
        vt = VT_ERROR;
        scode = DISP_E_TYPEMISMATCH;
    }
    return *this;
}

// Nothing is converted: a VT_I2 of 3 differs from a VT_I4 of 3. Types of the same width share a
// case, since their values occupy the same bytes.
bool COleVariant::operator==(const VARIANT& varSrc) const
{
    if (vt != varSrc.vt)
        return false;
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_BSTR:
        // Null and empty strings are equal. The lengths are compared first, so wmemcmp stays
        // inside both texts and covers embedded NULs.
        return SysStringLen(bstrVal) == SysStringLen(varSrc.bstrVal) &&
               std::wmemcmp(bstrVal != nullptr ? bstrVal : L"", varSrc.bstrVal != nullptr ? varSrc.bstrVal : L"",
                            SysStringLen(bstrVal)) == 0;
    case VT_I1:
    case VT_UI1: return bVal == varSrc.bVal;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL: return iVal == varSrc.iVal;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR: return lVal == varSrc.lVal;
    case VT_R4: return fltVal == varSrc.fltVal;
    case VT_R8:
    case VT_DATE: return dblVal == varSrc.dblVal;
    case VT_DECIMAL: return std::memcmp(&decVal, &varSrc.decVal, sizeof(DECIMAL)) == 0;
    default: return llVal == varSrc.llVal;  // CY, 64-bit values, objects by identity
    }
}

// Converts pSrc, or the variant itself when pSrc is null. On failure it throws and the old value
// remains, because VariantChangeTypeEx replaces the destination only after success.
void COleVariant::ChangeType(VARTYPE vartype, LPVARIANT pSrc)
{
    if (pSrc == nullptr)
        pSrc = this;
    if (pSrc == this && vt == vartype)
        return;
    const HRESULT hr = VariantChangeType(this, pSrc, 0, vartype);
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

void COleVariant::Attach(VARIANT& varSrc)
{
    // Frees the old value, then moves the bytes over without taking a reference or copying a
    // string. Emptying varSrc leaves a single owner.
    VariantClear(this);
    std::memcpy(static_cast<VARIANT*>(this), &varSrc, sizeof(VARIANT));
    VariantInit(&varSrc);
}

// The reverse of Attach: the caller now owns the value and has to clear it.
VARIANT COleVariant::Detach()
{
    VARIANT result;
    std::memcpy(&result, static_cast<VARIANT*>(this), sizeof(VARIANT));
    VariantInit(this);
    return result;
}

// ---- archive form ----

CArchive& operator<<(CArchive& ar, const COleVariant& var)
{
    // The type word comes first, as the reader needs it to know how many bytes follow. Signed and
    // unsigned types of one width share a form, and currency goes out as its raw 64-bit count.
    ar << static_cast<WORD>(var.vt);
    switch (var.vt) {
    case VT_EMPTY:
    case VT_NULL: break;
    case VT_BOOL:
    case VT_I2:
    case VT_UI2: ar << static_cast<WORD>(var.uiVal); break;
    case VT_I1:
    case VT_UI1: ar << var.bVal; break;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR: ar << static_cast<DWORD>(var.ulVal); break;
    case VT_R4: ar << var.fltVal; break;
    case VT_R8:
    case VT_DATE: ar << var.dblVal; break;
    case VT_CY:
    case VT_I8:
    case VT_UI8: ar << static_cast<ULONGLONG>(var.ullVal); break;
    case VT_DECIMAL:
        ar << var.decVal.scale << var.decVal.sign << static_cast<DWORD>(var.decVal.Hi32)
           << static_cast<ULONGLONG>(var.decVal.Lo64);
        break;
    case VT_BSTR: {
        // Built with the explicit length, so text behind an embedded NUL is not cut off.
        const CString text(var.bstrVal != nullptr ? var.bstrVal : L"", static_cast<int>(SysStringLen(var.bstrVal)));
        ar << text;
        break;
    }
    default: AfxThrowNotSupportedException();  // objects and arrays are not archived
    }
    return ar;
}

CArchive& operator>>(CArchive& ar, COleVariant& var)
{
    // The old value goes first, so var is empty if a read below throws.
    var.Clear();
    WORD vt;
    ar >> vt;
    VARIANT v;
    VariantInit(&v);
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL: break;
    case VT_BOOL:
    case VT_I2:
    case VT_UI2: {
        WORD w;
        ar >> w;
        v.uiVal = w;
        break;
    }
    case VT_I1:
    case VT_UI1: ar >> v.bVal; break;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR: {
        DWORD dw;
        ar >> dw;
        v.ulVal = dw;
        break;
    }
    case VT_R4: ar >> v.fltVal; break;
    case VT_R8:
    case VT_DATE: ar >> v.dblVal; break;
    case VT_CY:
    case VT_I8:
    case VT_UI8: {
        ULONGLONG q;
        ar >> q;
        v.ullVal = q;
        break;
    }
    case VT_DECIMAL: {
        BYTE scale, sign;
        DWORD hi;
        ULONGLONG lo;
        ar >> scale >> sign >> hi >> lo;
        // Stored data is held to the limits NumberOf expects: at most 28 places and a sign byte of
        // 0 or DECIMAL_NEG.
        if (scale > 28 || (sign != 0 && sign != DECIMAL_NEG))
            AfxThrowArchiveException(CArchiveException::badIndex);
        v.decVal.scale = scale;
        v.decVal.sign = sign;
        v.decVal.Hi32 = hi;
        v.decVal.Lo64 = lo;
        break;
    }
    case VT_BSTR: {
        CString text;
        ar >> text;
        v.bstrVal = text.AllocSysString();
        break;
    }
    // By-reference types, objects and arrays land here too, so a pointer is never taken from an
    // archive.
    default: AfxThrowArchiveException(CArchiveException::badIndex);
    }
    // The type is set once the value is complete; Attach then hands the string, if there is one,
    // to var without another copy.
    v.vt = vt;
    var.Attach(v);
    return ar;
}
