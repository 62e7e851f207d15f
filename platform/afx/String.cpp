/*
 * Implements the string class shared by wide and narrow text, its conversions, and a few helpers
 * built on it. Both widths use one template over m_str, and if constexpr picks the branch where
 * they differ. Crossing widths goes through NarrowToWide and WideToNarrow, so narrow text is
 * produced as UTF-8 and read as UTF-8 or, failing that, as the ANSI page. Zeros inside the text
 * survive copies made with a length, while a bare pointer is read to its first zero. Resource
 * strings come through one process-wide hook, which must be set before LoadString can succeed.
 */
#include "String.h"

#include "CodePage.h"
#include "Exception.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {

// Null until a hook is set, and LoadString then returns FALSE. Being atomic, it can be set on one
// thread while another loads a string.
std::atomic<AfxLoadStringHook> g_pfnLoadString{nullptr};

// Knows the six ASCII blanks alone, so a no-break space (U+00A0) is not trimmed.
template <typename XCHAR>
bool IsSpace(XCHAR ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

// The loop ends at the set's terminator, so a zero character never matches.
template <typename XCHAR>
bool InSet(XCHAR ch, const XCHAR* pszSet)
{
    if (pszSet == nullptr)
        return false;
    for (; *pszSet != 0; ++pszSet)
        if (*pszSet == ch)
            return true;
    return false;
}

// Narrow text folds A to Z alone: bytes from 0x80 up may be parts of a multi-byte UTF-8 character,
// which folding would corrupt.
template <typename XCHAR>
XCHAR Lower(XCHAR ch)
{
    if constexpr (std::is_same_v<XCHAR, char>)
        return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch + 32) : ch;
    else
        return afx_detail::FoldLower(ch);
}

template <typename XCHAR>
XCHAR Upper(XCHAR ch)
{
    if constexpr (std::is_same_v<XCHAR, char>)
        return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch;
    else
        return afx_detail::FoldUpper(ch);
}

} // namespace

namespace afx_detail {

[[noreturn]] void ThrowInvalidArg()
{
    AfxThrowInvalidArgException();
}

std::wstring NarrowToWide(const char* psz, size_t n)
{
    if (psz == nullptr || n == 0)
        return {};
    if (n > 0x7FFFFFFF)
        ThrowInvalidArg();
    const int cb = static_cast<int>(n);
    // Valid UTF-8 is UTF-8; anything else is text of the ANSI page.
    UINT cp = CP_UTF8;
    // This first call only validates and measures. One malformed sequence makes it fail, and then
    // the whole input, not just the bad bytes, is read as ANSI: a lone byte 0xE9 is not valid
    // UTF-8, so it takes that route.
    int cch = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, psz, cb, nullptr, 0);
    if (cch <= 0) {
        cp = CP_ACP;
        cch = MultiByteToWideChar(CP_ACP, 0, psz, cb, nullptr, 0);
    }
    std::wstring w(static_cast<size_t>(std::max(cch, 0)), L'\0');
    if (cch > 0)
        MultiByteToWideChar(cp, 0, psz, cb, w.data(), cch);
    return w;
}

std::string WideToNarrow(const wchar_t* psz, size_t n)
{
    if (psz == nullptr || n == 0)
        return {};
    // A code unit yields at most 4 UTF-8 bytes, so capping n at 536870911 keeps the byte count
    // within an int.
    if (n > 0x7FFFFFFF / 4)
        ThrowInvalidArg();
    const int cch = static_cast<int>(n);
    const int cb = WideCharToMultiByte(CP_UTF8, 0, psz, cch, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(std::max(cb, 0)), '\0');
    if (cb > 0)
        WideCharToMultiByte(CP_UTF8, 0, psz, cch, s.data(), cb, nullptr, nullptr);
    return s;
}

} // namespace afx_detail

void AfxSetLoadStringHook(AfxLoadStringHook pfn)
{
    g_pfnLoadString.store(pfn);
}

AfxLoadStringHook AfxGetLoadStringHook()
{
    return g_pfnLoadString.load();
}

// A pointer whose value fits in 16 bits is taken as a string resource id and loaded instead of
// read. An id that fails to load leaves the string empty without an error. The assignment
// operators make no such check and expect a real pointer or null.
template <typename XCHAR>
CStringT<XCHAR>::CStringT(PCXSTR psz)
{
    if (psz != nullptr && IS_INTRESOURCE(psz))
        LoadString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(psz)));
    else if (psz != nullptr)
        m_str = psz;
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(PCYSTR psz)
{
    if (psz != nullptr && IS_INTRESOURCE(psz))
        LoadString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(psz)));
    else
        AssignOther(psz, afx_detail::StrLen(psz));
}

// Copies exactly nLength units, zeros included, so pch must have that many readable; a null pch is
// accepted with length 0 only.
template <typename XCHAR>
CStringT<XCHAR>::CStringT(PCXSTR pch, int nLength)
{
    if (nLength < 0)
        afx_detail::ThrowInvalidArg();
    if (pch != nullptr)
        m_str.assign(pch, static_cast<size_t>(nLength));
    else if (nLength != 0)
        afx_detail::ThrowInvalidArg();
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(PCYSTR pch, int nLength)
{
    if (nLength < 0 || (pch == nullptr && nLength != 0))
        afx_detail::ThrowInvalidArg();
    AssignOther(pch, static_cast<size_t>(nLength));
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(XCHAR ch, int nRepeat)
{
    if (nRepeat > 0)
        m_str.assign(static_cast<size_t>(nRepeat), ch);
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(const CStringT<YCHAR>& str)
{
    AssignOther(str.GetString(), static_cast<size_t>(str.GetLength()));
}

// Replaces the content with text of the other width. The helpers return a complete new string
// before m_str changes, and turn null into an empty one.
template <typename XCHAR>
void CStringT<XCHAR>::AssignOther(const YCHAR* psz, size_t n)
{
    if constexpr (std::is_same_v<XCHAR, wchar_t>)
        m_str = afx_detail::NarrowToWide(psz, n);
    else
        m_str = afx_detail::WideToNarrow(psz, n);
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator=(PCXSTR psz)
{
    if (psz == nullptr)
        m_str.clear();
    else
        m_str = StringType(psz);  // psz may point into this string
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator=(PCYSTR psz)
{
    AssignOther(psz, afx_detail::StrLen(psz));
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator=(XCHAR ch)
{
    m_str.assign(1, ch);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator=(const CStringT<YCHAR>& str)
{
    AssignOther(str.GetString(), static_cast<size_t>(str.GetLength()));
    return *this;
}

template <typename XCHAR>
XCHAR CStringT<XCHAR>::GetAt(int iChar) const
{
    if (iChar < 0 || iChar > GetLength())
        afx_detail::ThrowInvalidArg();
    return m_str.c_str()[iChar];  // the terminator itself may be read
}

// Unlike in GetAt, the terminator's position is refused, since the string cannot grow through this
// call.
template <typename XCHAR>
void CStringT<XCHAR>::SetAt(int iChar, XCHAR ch)
{
    if (iChar < 0 || iChar >= GetLength())
        afx_detail::ThrowInvalidArg();
    m_str[static_cast<size_t>(iChar)] = ch;
}

template <typename XCHAR>
void CStringT<XCHAR>::Append(PCXSTR pch, int nLength)
{
    if (nLength < 0)
        afx_detail::ThrowInvalidArg();
    if (pch != nullptr)
        m_str.append(pch, static_cast<size_t>(nLength)); // safe when pch points into m_str
}

template <typename XCHAR>
void CStringT<XCHAR>::SetString(PCXSTR pch, int nLength)
{
    if (nLength < 0 || (pch == nullptr && nLength != 0))
        afx_detail::ThrowInvalidArg();
    // The new value is built before m_str is replaced, so pch may point into this string.
    m_str = pch != nullptr ? StringType(pch, static_cast<size_t>(nLength)) : StringType();
}

template <typename XCHAR>
void CStringT<XCHAR>::Truncate(int nNewLength)
{
    if (nNewLength < 0 || nNewLength > GetLength())
        afx_detail::ThrowInvalidArg();
    m_str.resize(static_cast<size_t>(nNewLength));
}

template <typename XCHAR>
void CStringT<XCHAR>::Preallocate(int nLength)
{
    if (nLength > 0)
        m_str.reserve(static_cast<size_t>(nLength));
}

template <typename XCHAR>
typename CStringT<XCHAR>::PXSTR CStringT<XCHAR>::GetBuffer()
{
    return m_str.data();
}

// Until ReleaseBuffer is called the zero padding counts as content: "abc" after GetBuffer(10)
// holds 10 characters. The pointer goes stale on any change that reallocates the string.
template <typename XCHAR>
typename CStringT<XCHAR>::PXSTR CStringT<XCHAR>::GetBuffer(int nMinBufferLength)
{
    if (nMinBufferLength < 0)
        afx_detail::ThrowInvalidArg();
    // The writable area is the string itself; the extra length is filled
    // with zeros so that ReleaseBuffer(-1) finds the caller's end.
    if (static_cast<size_t>(nMinBufferLength) > m_str.size())
        m_str.resize(static_cast<size_t>(nMinBufferLength), XCHAR(0));
    return m_str.data();
}

template <typename XCHAR>
typename CStringT<XCHAR>::PXSTR CStringT<XCHAR>::GetBufferSetLength(int nLength)
{
    if (nLength < 0)
        afx_detail::ThrowInvalidArg();
    m_str.resize(static_cast<size_t>(nLength), XCHAR(0));
    return m_str.data();
}

template <typename XCHAR>
void CStringT<XCHAR>::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0) {
        // The search is bounded by the string's size, so a buffer filled without a zero keeps its
        // full length. With "hi" written into 10 zeroed characters, the new length is 2.
        const size_t n = std::char_traits<XCHAR>::find(m_str.data(), m_str.size(), XCHAR(0)) != nullptr
                             ? std::char_traits<XCHAR>::length(m_str.data())
                             : m_str.size();
        m_str.resize(n);
    } else {
        if (static_cast<size_t>(nNewLength) > m_str.size())
            afx_detail::ThrowInvalidArg();
        m_str.resize(static_cast<size_t>(nNewLength));
    }
}

// Counts out of range are clamped, not refused: Left(-1) is empty and Left(99) of "abc" is "abc".
// Right does the same.
template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::Left(int nCount) const
{
    nCount = std::clamp(nCount, 0, GetLength());
    return CStringT(m_str.substr(0, static_cast<size_t>(nCount)));
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::Right(int nCount) const
{
    nCount = std::clamp(nCount, 0, GetLength());
    return CStringT(m_str.substr(m_str.size() - static_cast<size_t>(nCount)));
}

// A start past the end makes the count negative, which the two-argument form turns into an empty
// result.
template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::Mid(int iFirst) const
{
    return Mid(iFirst, GetLength() - std::max(iFirst, 0));
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::Mid(int iFirst, int nCount) const
{
    iFirst = std::max(iFirst, 0);
    nCount = std::max(nCount, 0);
    if (iFirst >= GetLength())
        return CStringT();
    // Comparing with the remaining length, instead of adding iFirst and nCount, avoids int
    // overflow when the caller passes INT_MAX.
    nCount = std::min(nCount, GetLength() - iFirst);
    return CStringT(m_str.substr(static_cast<size_t>(iFirst), static_cast<size_t>(nCount)));
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::SpanIncluding(PCXSTR pszCharSet) const
{
    size_t n = 0;
    while (n < m_str.size() && InSet(m_str[n], pszCharSet))
        ++n;
    return Left(static_cast<int>(n));
}

// Also stops at an embedded zero. With a null set nothing is excluded, whereas SpanIncluding then
// returns an empty string.
template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::SpanExcluding(PCXSTR pszCharSet) const
{
    size_t n = 0;
    while (n < m_str.size() && m_str[n] != 0 && !InSet(m_str[n], pszCharSet))
        ++n;
    return Left(static_cast<int>(n));
}

// Walks the string through iStart, which the caller sets to 0 and then passes back untouched. Runs
// of delimiters are skipped, so no empty tokens come out; iStart at -1 marks the end, and calling
// again with it throws. For "a,,b" with ",", the first call returns "a" and sets 2, the second
// skips the comma at 2, returns "b" and sets 5, and the third returns an empty string and sets -1.
template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::Tokenize(PCXSTR pszTokens, int& iStart) const
{
    if (iStart < 0)
        afx_detail::ThrowInvalidArg();
    const int nLength = GetLength();
    if (iStart < nLength) {
        if (pszTokens == nullptr || *pszTokens == 0) {
            // No delimiters: the rest is one token, and the walk ends after it.
            CStringT rest = Mid(iStart);
            iStart = nLength + 1;
            return rest;
        }
        int iFrom = iStart;
        while (iFrom < nLength && InSet(m_str[static_cast<size_t>(iFrom)], pszTokens))
            ++iFrom;
        if (iFrom < nLength) {
            int iEnd = iFrom;
            while (iEnd < nLength && !InSet(m_str[static_cast<size_t>(iEnd)], pszTokens))
                ++iEnd;
            iStart = iEnd + 1;
            return Mid(iFrom, iEnd - iFrom);
        }
    }
    iStart = -1;
    return CStringT();
}

// A start equal to the length finds nothing here; the substring form allows it, because an empty
// substring matches at the very end.
template <typename XCHAR>
int CStringT<XCHAR>::Find(XCHAR ch, int iStart) const
{
    if (iStart < 0 || iStart >= GetLength())
        return -1;
    const size_t pos = m_str.find(ch, static_cast<size_t>(iStart));
    return pos == StringType::npos ? -1 : static_cast<int>(pos);
}

template <typename XCHAR>
int CStringT<XCHAR>::Find(PCXSTR pszSub, int iStart) const
{
    if (pszSub == nullptr || iStart < 0 || iStart > GetLength())
        return -1;
    const size_t pos = m_str.find(pszSub, static_cast<size_t>(iStart));
    return pos == StringType::npos ? -1 : static_cast<int>(pos);
}

template <typename XCHAR>
int CStringT<XCHAR>::ReverseFind(XCHAR ch) const
{
    const size_t pos = m_str.rfind(ch);
    return pos == StringType::npos ? -1 : static_cast<int>(pos);
}

template <typename XCHAR>
int CStringT<XCHAR>::FindOneOf(PCXSTR pszCharSet) const
{
    if (pszCharSet == nullptr || *pszCharSet == 0)
        return -1;
    const size_t pos = m_str.find_first_of(pszCharSet);
    return pos == StringType::npos ? -1 : static_cast<int>(pos);
}

template <typename XCHAR>
int CStringT<XCHAR>::Replace(XCHAR chOld, XCHAR chNew)
{
    int n = 0;
    for (auto& ch : m_str)
        if (ch == chOld) {
            ch = chNew;
            ++n;
        }
    return n;
}

// Scans the original text once and builds the result apart, so inserted text is not searched again
// and matches do not overlap: "aaa" with "aa" replaced by "b" gives "ba" and returns 1. A null or
// empty pszOld changes nothing; a null pszNew deletes the matches.
template <typename XCHAR>
int CStringT<XCHAR>::Replace(PCXSTR pszOld, PCXSTR pszNew)
{
    const size_t nOld = afx_detail::StrLen(pszOld);
    if (nOld == 0)
        return 0;
    const StringType strOld(pszOld);
    const StringType strNew = pszNew != nullptr ? StringType(pszNew) : StringType();
    StringType result;
    int n = 0;
    size_t from = 0;
    for (size_t pos; (pos = m_str.find(strOld, from)) != StringType::npos; from = pos + nOld) {
        result.append(m_str, from, pos - from);
        result += strNew;
        ++n;
    }
    if (n > 0) {
        result.append(m_str, from, StringType::npos);
        m_str.swap(result);
    }
    return n;
}

template <typename XCHAR>
int CStringT<XCHAR>::Remove(XCHAR chRemove)
{
    const size_t before = m_str.size();
    // std::remove only moves the kept characters forward; erase then cuts off the leftovers.
    m_str.erase(std::remove(m_str.begin(), m_str.end(), chRemove), m_str.end());
    return static_cast<int>(before - m_str.size());
}

template <typename XCHAR>
int CStringT<XCHAR>::Insert(int iIndex, XCHAR ch)
{
    iIndex = std::clamp(iIndex, 0, GetLength());
    m_str.insert(static_cast<size_t>(iIndex), 1, ch);
    return GetLength();
}

// An index outside the text is clamped to the nearer end. psz is copied before the insertion, so
// it may point into this string.
template <typename XCHAR>
int CStringT<XCHAR>::Insert(int iIndex, PCXSTR psz)
{
    iIndex = std::clamp(iIndex, 0, GetLength());
    if (psz != nullptr)
        m_str.insert(static_cast<size_t>(iIndex), StringType(psz));
    return GetLength();
}

// A count reaching past the end is cut: Delete(2, 99) on "abcde" leaves "ab" and returns 2, the
// new length.
template <typename XCHAR>
int CStringT<XCHAR>::Delete(int iIndex, int nCount)
{
    iIndex = std::max(iIndex, 0);
    if (nCount > 0 && iIndex < GetLength())
        m_str.erase(static_cast<size_t>(iIndex), static_cast<size_t>(std::min(nCount, GetLength() - iIndex)));
    return GetLength();
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::MakeLower()
{
    for (auto& ch : m_str)
        ch = Lower(ch);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::MakeUpper()
{
    for (auto& ch : m_str)
        ch = Upper(ch);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

// Trimming the right end first leaves fewer characters for TrimLeft to shift.
template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::Trim()
{
    return TrimRight().TrimLeft();
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::Trim(XCHAR chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::Trim(PCXSTR pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimLeft()
{
    size_t n = 0;
    while (n < m_str.size() && IsSpace(m_str[n]))
        ++n;
    m_str.erase(0, n);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimLeft(XCHAR chTarget)
{
    size_t n = 0;
    while (n < m_str.size() && m_str[n] == chTarget)
        ++n;
    m_str.erase(0, n);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimLeft(PCXSTR pszTargets)
{
    size_t n = 0;
    while (n < m_str.size() && InSet(m_str[n], pszTargets))
        ++n;
    m_str.erase(0, n);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimRight()
{
    size_t n = m_str.size();
    while (n > 0 && IsSpace(m_str[n - 1]))
        --n;
    m_str.resize(n);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimRight(XCHAR chTarget)
{
    size_t n = m_str.size();
    while (n > 0 && m_str[n - 1] == chTarget)
        --n;
    m_str.resize(n);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimRight(PCXSTR pszTargets)
{
    size_t n = m_str.size();
    while (n > 0 && InSet(m_str[n - 1], pszTargets))
        --n;
    m_str.resize(n);
    return *this;
}

template <typename XCHAR>
int CStringT<XCHAR>::Compare(PCXSTR psz) const
{
    const XCHAR* a = m_str.c_str();
    // A null psz counts as the empty string: b then points at this string's own terminator.
    const XCHAR* b = psz != nullptr ? psz : a + m_str.size();
    // Ordinal, by unsigned code unit, up to the first zero.
    for (;; ++a, ++b) {
        using U = std::make_unsigned_t<XCHAR>;
        // Plain char may be signed; without the cast, byte 0xE9 could read as -23 and sort before
        // 'A' (65).
        const auto ca = static_cast<U>(*a);
        const auto cb = static_cast<U>(*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

// Lower-casing both sides also decides the order against characters that lie between the two
// cases: 'A' (0x41) becomes 0x61 and sorts after '_' (0x5F), while Compare puts it before.
template <typename XCHAR>
int CStringT<XCHAR>::CompareNoCase(PCXSTR psz) const
{
    const XCHAR* a = m_str.c_str();
    const XCHAR* b = psz != nullptr ? psz : a + m_str.size();
    for (;; ++a, ++b) {
        using U = std::make_unsigned_t<XCHAR>;
        const auto ca = static_cast<U>(Lower(*a));
        const auto cb = static_cast<U>(Lower(*b));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

template <typename XCHAR>
void CStringT<XCHAR>::Format(PCXSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

// An id that does not load gives an empty pattern, not an exception. The arguments must match the
// codes in the resource text, which the compiler cannot check.
template <typename XCHAR>
void CStringT<XCHAR>::Format(UINT nFormatID, ...)
{
    CStringT strFormat;
    strFormat.LoadString(nFormatID);
    va_list args;
    va_start(args, nFormatID);
    FormatV(strFormat, args);
    va_end(args);
}

template <typename XCHAR>
void CStringT<XCHAR>::FormatV(PCXSTR pszFormat, va_list args)
{
    if (pszFormat == nullptr)
        afx_detail::ThrowInvalidArg();
    // The text is built apart and swapped in last, so an argument may point at this string's old
    // characters, and an exception leaves them unchanged.
    StringType out;
    afx_detail::FormatAppendV(out, pszFormat, args);
    m_str.swap(out);
}

template <typename XCHAR>
void CStringT<XCHAR>::AppendFormat(PCXSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    AppendFormatV(pszFormat, args);
    va_end(args);
}

template <typename XCHAR>
void CStringT<XCHAR>::AppendFormatV(PCXSTR pszFormat, va_list args)
{
    if (pszFormat == nullptr)
        afx_detail::ThrowInvalidArg();
    // Appending straight to m_str could move its buffer while an argument still points into it.
    StringType out;
    afx_detail::FormatAppendV(out, pszFormat, args);
    m_str += out;
}

// The hook delivers wide characters, which the narrow class converts to UTF-8. On FALSE the string
// keeps its old content.
template <typename XCHAR>
BOOL CStringT<XCHAR>::LoadString(UINT nID)
{
    AfxLoadStringHook pfn = g_pfnLoadString.load();
    if (pfn == nullptr)
        return FALSE;
    // A string table entry holds at most 4095 characters.
    std::vector<wchar_t> buffer(4097, L'\0');
    const int n = pfn(nID, buffer.data(), static_cast<int>(buffer.size()));
    if (n <= 0)
        return FALSE;
    // Keeps the copy inside the buffer even if the hook reports a greater length.
    const size_t len = std::min(static_cast<size_t>(n), buffer.size() - 1);
    if constexpr (std::is_same_v<XCHAR, wchar_t>)
        m_str.assign(buffer.data(), len);
    else
        m_str = afx_detail::WideToNarrow(buffer.data(), len);
    return TRUE;
}

// The caller owns the returned BSTR and releases it with SysFreeString. Passing the length keeps
// embedded zeros; narrow text is widened first, because a BSTR holds wide characters.
template <typename XCHAR>
BSTR CStringT<XCHAR>::AllocSysString() const
{
    BSTR bstr;
    if constexpr (std::is_same_v<XCHAR, wchar_t>) {
        bstr = SysAllocStringLen(m_str.data(), static_cast<UINT>(m_str.size()));
    } else {
        const std::wstring w = afx_detail::NarrowToWide(m_str.data(), m_str.size());
        bstr = SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
    }
    if (bstr == nullptr)
        AfxThrowMemoryException();
    return bstr;
}

template <typename XCHAR>
BSTR CStringT<XCHAR>::SetSysString(BSTR* pbstr) const
{
    if (pbstr == nullptr)
        afx_detail::ThrowInvalidArg();
    // Allocating before freeing means that an out-of-memory exception leaves *pbstr with its old
    // string. The pointer returned is the one stored there, not a second copy to free.
    BSTR bstr = AllocSysString();
    SysFreeString(*pbstr);
    *pbstr = bstr;
    return bstr;
}

// The member definitions are here and not in the header, so these instantiations supply the code
// other units link to; a further character type would need its own line.
template class CStringT<wchar_t>;
template class CStringT<char>;

// Fields count from 0, and adjacent separators enclose an empty field: for "a,,c" with ',', index
// 1 gives an empty string and TRUE, index 2 gives "c", and index 3 runs out of separators and
// returns FALSE. rString is cleared before the text is read, so lpszFullString must not point into
// it.
BOOL AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString, wchar_t chSep)
{
    rString.Empty();
    if (lpszFullString == nullptr || iSubString < 0)
        return FALSE;
    const wchar_t* p = lpszFullString;
    for (; iSubString > 0; --iSubString) {
        p = std::char_traits<wchar_t>::find(p, std::char_traits<wchar_t>::length(p), chSep);
        if (p == nullptr)
            return FALSE;
        ++p;
    }
    const wchar_t* pEnd = std::char_traits<wchar_t>::find(p, std::char_traits<wchar_t>::length(p), chSep);
    rString = CString(p, static_cast<int>(pEnd != nullptr ? pEnd - p : std::char_traits<wchar_t>::length(p)));
    return TRUE;
}

void AfxTrace(const wchar_t* format, ...)
{
    CString s;
    va_list args;
    va_start(args, format);
    s.FormatV(format, args);
    va_end(args);
    // stderr takes bytes, so the wide text becomes UTF-8 first; fputs adds no line end.
    const CStringA a(s);
    std::fputs(a.GetString(), stderr);
}

void AfxTrace(const char* format, ...)
{
    CStringA s;
    va_list args;
    va_start(args, format);
    s.FormatV(format, args);
    va_end(args);
    std::fputs(s.GetString(), stderr);
}
