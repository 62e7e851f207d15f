// CStringT: the class library's string, in a wide (CStringW = CString) and a
// narrow (CStringA) flavour sharing one implementation.
//
// - Wide text is wchar_t (UTF-32 here). Narrow text converts to wide as UTF-8
//   when it is valid UTF-8 and as Windows-1252 (the ANSI page) otherwise;
//   wide text converts to narrow as UTF-8, so nothing is lost on the way.
// - Format follows the emulated system's printf, independent of the C
//   locale: in a wide format "%s" takes a wide string and "%S" a narrow one
//   (the reverse in a narrow format); "%e" prints a three-digit exponent.
// - Case mapping and case-insensitive comparison fold ASCII, Latin-1,
//   Latin Extended-A, Greek and Cyrillic letters, without any locale.
// - An index outside the string throws CInvalidArgException, as the class
//   library does; range arguments of Mid/Left/Right are clamped instead.
#pragma once

#include "AfxDefs.h"
#include "Bstr.h"
#include "Utf16.h"

#include <cstddef>
#include <string>
#include <type_traits>

class CStringData;

template <typename XCHAR>
class CStringT;

using CStringW = CStringT<wchar_t>;
using CStringA = CStringT<char>;
using CString = CStringW;

// Resource string look-up used by LoadString; installed by the resource
// module so that this library does not depend on it. Returns the length
// copied (0 when the string does not exist), like LoadStringW.
using AfxLoadStringHook = int (*)(UINT nID, wchar_t* pBuffer, int nBufferMax);
void AfxSetLoadStringHook(AfxLoadStringHook pfn);
AfxLoadStringHook AfxGetLoadStringHook();

namespace afx_detail {
std::wstring NarrowToWide(const char* psz, size_t n);
std::string WideToNarrow(const wchar_t* psz, size_t n);
template <typename XCHAR>
void FormatAppendV(std::basic_string<XCHAR>& out, const XCHAR* pszFormat, va_list args);
inline wchar_t FoldLower(wchar_t ch) { return PlatformCharLower(ch); }
inline wchar_t FoldUpper(wchar_t ch) { return PlatformCharUpper(ch); }
[[noreturn]] void ThrowInvalidArg();
template <typename XCHAR>
inline size_t StrLen(const XCHAR* psz)
{
    return psz == nullptr ? 0 : std::char_traits<XCHAR>::length(psz);
}
} // namespace afx_detail

template <typename XCHAR>
class CStringT {
public:
    using XCHARTYPE = XCHAR;
    using YCHAR = std::conditional_t<std::is_same_v<XCHAR, wchar_t>, char, wchar_t>;
    using PXSTR = XCHAR*;
    using PCXSTR = const XCHAR*;
    using PCYSTR = const YCHAR*;
    using StringType = std::basic_string<XCHAR>;

    CStringT() = default;
    CStringT(const CStringT&) = default;
    CStringT(CStringT&&) noexcept = default;
    CStringT(PCXSTR psz);  // an integer resource id (<= 0xFFFF) loads that string
    CStringT(PCYSTR psz);
    CStringT(const unsigned char* psz) : CStringT(reinterpret_cast<const char*>(psz)) {}
    CStringT(PCXSTR pch, int nLength);
    CStringT(PCYSTR pch, int nLength);
    explicit CStringT(XCHAR ch, int nRepeat = 1);
    explicit CStringT(const CStringT<YCHAR>& str);
    explicit CStringT(const StringType& str) : m_str(str) {}
    ~CStringT() = default;

    CStringT& operator=(const CStringT&) = default;
    CStringT& operator=(CStringT&&) noexcept = default;
    CStringT& operator=(PCXSTR psz);
    CStringT& operator=(PCYSTR psz);
    CStringT& operator=(XCHAR ch);
    CStringT& operator=(const CStringT<YCHAR>& str);

    CStringT& operator+=(const CStringT& str) { m_str += str.m_str; return *this; }
    CStringT& operator+=(PCXSTR psz) { if (psz) m_str += psz; return *this; }
    CStringT& operator+=(PCYSTR psz) { return *this += CStringT(psz); }
    CStringT& operator+=(XCHAR ch) { m_str += ch; return *this; }

    operator PCXSTR() const noexcept { return m_str.c_str(); }
    PCXSTR GetString() const noexcept { return m_str.c_str(); }
    const StringType& GetStdString() const noexcept { return m_str; }

    int GetLength() const noexcept { return static_cast<int>(m_str.size()); }
    int GetAllocLength() const noexcept { return static_cast<int>(m_str.capacity()); }
    bool IsEmpty() const noexcept { return m_str.empty(); }
    void Empty() noexcept { m_str.clear(); }
    XCHAR GetAt(int iChar) const;
    void SetAt(int iChar, XCHAR ch);
    XCHAR operator[](int iChar) const { return GetAt(iChar); }

    void Append(PCXSTR psz) { *this += psz; }
    void Append(PCXSTR pch, int nLength);
    void Append(const CStringT& str) { *this += str; }
    void AppendChar(XCHAR ch) { m_str += ch; }
    void SetString(PCXSTR psz) { *this = psz; }
    void SetString(PCXSTR pch, int nLength);
    void Truncate(int nNewLength);
    void Preallocate(int nLength);
    void FreeExtra() { m_str.shrink_to_fit(); }

    // Raw buffer access. The buffer holds at least nMinBufferLength
    // characters plus a terminator; ReleaseBuffer(-1) takes the length up to
    // the first zero.
    PXSTR GetBuffer();
    PXSTR GetBuffer(int nMinBufferLength);
    PXSTR GetBufferSetLength(int nLength);
    void ReleaseBuffer(int nNewLength = -1);
    void ReleaseBufferSetLength(int nNewLength) { ReleaseBuffer(nNewLength); }
    PXSTR LockBuffer() { return GetBuffer(); }
    void UnlockBuffer() {}

    CStringT Left(int nCount) const;
    CStringT Right(int nCount) const;
    CStringT Mid(int iFirst) const;
    CStringT Mid(int iFirst, int nCount) const;
    CStringT SpanIncluding(PCXSTR pszCharSet) const;
    CStringT SpanExcluding(PCXSTR pszCharSet) const;
    // The next token after iStart, skipping leading delimiters; iStart moves
    // past the token's delimiter. No further token: empty result, iStart -1.
    CStringT Tokenize(PCXSTR pszTokens, int& iStart) const;

    int Find(XCHAR ch, int iStart = 0) const;
    int Find(PCXSTR pszSub, int iStart = 0) const;
    int ReverseFind(XCHAR ch) const;
    int FindOneOf(PCXSTR pszCharSet) const;

    int Replace(XCHAR chOld, XCHAR chNew);
    int Replace(PCXSTR pszOld, PCXSTR pszNew);
    int Remove(XCHAR chRemove);
    int Insert(int iIndex, XCHAR ch);
    int Insert(int iIndex, PCXSTR psz);
    int Delete(int iIndex, int nCount = 1);

    CStringT& MakeLower();
    CStringT& MakeUpper();
    CStringT& MakeReverse();
    CStringT& Trim();
    CStringT& Trim(XCHAR chTarget);
    CStringT& Trim(PCXSTR pszTargets);
    CStringT& TrimLeft();
    CStringT& TrimLeft(XCHAR chTarget);
    CStringT& TrimLeft(PCXSTR pszTargets);
    CStringT& TrimRight();
    CStringT& TrimRight(XCHAR chTarget);
    CStringT& TrimRight(PCXSTR pszTargets);

    int Compare(PCXSTR psz) const;
    int CompareNoCase(PCXSTR psz) const;
    int Collate(PCXSTR psz) const { return Compare(psz); }
    int CollateNoCase(PCXSTR psz) const { return CompareNoCase(psz); }

    void Format(PCXSTR pszFormat, ...);
    void Format(UINT nFormatID, ...);
    void FormatV(PCXSTR pszFormat, va_list args);
    void AppendFormat(PCXSTR pszFormat, ...);
    void AppendFormatV(PCXSTR pszFormat, va_list args);

    BOOL LoadString(UINT nID);
    BSTR AllocSysString() const;
    BSTR SetSysString(BSTR* pbstr) const;

    static int StringLength(PCXSTR psz) { return static_cast<int>(afx_detail::StrLen(psz)); }

private:
    void AssignOther(const YCHAR* psz, size_t n);

    StringType m_str;
};

extern template class CStringT<wchar_t>;
extern template class CStringT<char>;

// Concatenation and comparison. Exact overloads keep a string compared with
// a literal from decaying into a pointer comparison.
template <typename X>
CStringT<X> operator+(const CStringT<X>& a, const CStringT<X>& b)
{
    CStringT<X> r(a);
    r += b;
    return r;
}
template <typename X>
CStringT<X> operator+(const CStringT<X>& a, const X* b)
{
    CStringT<X> r(a);
    r += b;
    return r;
}
template <typename X>
CStringT<X> operator+(const X* a, const CStringT<X>& b)
{
    CStringT<X> r(a);
    r += b;
    return r;
}
template <typename X>
CStringT<X> operator+(const CStringT<X>& a, X b)
{
    CStringT<X> r(a);
    r += b;
    return r;
}
template <typename X>
CStringT<X> operator+(X a, const CStringT<X>& b)
{
    CStringT<X> r(a);
    r += b;
    return r;
}

#define LUMBR_CSTRING_COMPARE(op) \
    template <typename X> \
    bool operator op(const CStringT<X>& a, const CStringT<X>& b) { return a.Compare(b) op 0; } \
    template <typename X> \
    bool operator op(const CStringT<X>& a, const X* b) { return a.Compare(b) op 0; } \
    template <typename X> \
    bool operator op(const X* a, const CStringT<X>& b) { return -b.Compare(a) op 0; }
LUMBR_CSTRING_COMPARE(==)
LUMBR_CSTRING_COMPARE(!=)
LUMBR_CSTRING_COMPARE(<)
LUMBR_CSTRING_COMPARE(>)
LUMBR_CSTRING_COMPARE(<=)
LUMBR_CSTRING_COMPARE(>=)
#undef LUMBR_CSTRING_COMPARE
template <typename X>
bool operator==(const CStringT<X>& a, X ch)
{
    return a.GetLength() == 1 && a.GetAt(0) == ch;
}
template <typename X>
bool operator!=(const CStringT<X>& a, X ch)
{
    return !(a == ch);
}

// Checks a format string that does not come from the program itself (a
// document, a setting) before it is used: TRUE when its conversions, in
// order, are exactly lpszExpected, one letter each: 'i' an integer (d i u o
// x X c), 'f' a floating-point value (e E f F g G a A), 's' a string. Widths
// and precisions given as '*', "%n", "%p" and unknown conversions fail.
BOOL AfxCheckFormat(LPCTSTR lpszFormat, LPCTSTR lpszExpected);

// The nth field of a text split by chSep; FALSE when there is no such field.
BOOL AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString, wchar_t chSep = L'\n');

template <typename X>
struct std::hash<CStringT<X>> {
    size_t operator()(const CStringT<X>& s) const noexcept { return std::hash<std::basic_string<X>>()(s.GetStdString()); }
};
