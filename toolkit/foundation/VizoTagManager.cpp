/*
 * Reads and writes settings kept as "<TAG>value</TAG>" text. A reader owns one buffer; most Read
 * methods find an element with FindElement, convert its trimmed content and cut the element out,
 * so that a later read cannot meet it again. Content without "<" is converted where it stands,
 * while compound content is opened by a second tag manager of its own. A search takes the first
 * match at any depth, so elements that contain other tags have to be read before a plain tag of
 * the same name. The Write methods return empty text for a value equal to its default, and
 * WriteItem and WriteTagBlock join the pieces into a document. The static base and target colours
 * shift colours as they are read.
 */
#include "VizoTagManager.h"

#include "CodePage.h"
#include "Collections.h"
#include "Resources.h"
#include "VizoControlRenderer.h"
#include "VizoDrawManager.h"
#include "VizoToolBarImages.h"
#include "VizoToolTipParams.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <locale.h>
#include <string>
#include <string_view>
#include <utility>

// Shared by all tag managers. The colour shift works only while both this and m_clrTarget differ
// from -1, so set them before reading and reset them afterwards if later documents are to keep
// their own colours.
COLORREF CVizoTagManager::m_clrBase = static_cast<COLORREF>(-1);
COLORREF CVizoTagManager::m_clrTarget = static_cast<COLORREF>(-1);
// Read by WriteItem and WriteTagBlock: TRUE puts items on lines of their own with tab indents,
// FALSE writes everything on one run.
BOOL CVizoTagManager::m_bFormatTags = TRUE;

namespace {

// All 32 bits set. RGB() leaves the top byte zero and so never produces it, but a four-part colour
// of 255, 255, 255, 255 has this same value.
constexpr COLORREF kNoTagColor = static_cast<COLORREF>(-1);

struct Entity {
    const wchar_t* text;
    wchar_t ch;
};

// In this order: encoding gives each character the first entity of its rows.
// The numeric entities keep their character codes: "&#10;" is a line feed,
// "&#13;" a carriage return.
constexpr Entity kEntities[] = {
    {L"&amp;", L'&'},   {L"&lt;", L'<'},    {L"&gt;", L'>'},    {L"&quot;", L'"'}, {L"&apos;", L'\''},
    {L"&circ;", L'^'},  {L"&tilde;", L'~'}, {L"&#09;", L'\t'},  {L"&#x9;", L'\t'}, {L"&#10;", L'\n'},
    {L"&#xA;", L'\n'},  {L"&#0A;", L'\n'},  {L"&#13;", L'\r'},  {L"&#xD;", L'\r'}, {L"&#0D;", L'\r'},
};

// Only these six characters count as white space; a non-breaking space, for one, stays part of a
// value.
bool IsTagSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f';
}

// The text without its surrounding white space, as a view of the original.
std::wstring_view TrimmedView(std::wstring_view text)
{
    // The range [from, to) shrinks from both ends. For blank text the two meet and the result is
    // empty, yet its data() still points into the original text, which PiecesInPlace relies on for
    // its fallback.
    size_t from = 0, to = text.size();
    while (from < to && IsTagSpace(text[from]))
        ++from;
    while (to > from && IsTagSpace(text[to - 1]))
        --to;
    return text.substr(from, to - from);
}

// Trimmed copy, as every scalar parser sees its text.
CString Trimmed(const CString& str)
{
    // CString::Trim works in place, so the caller's string is copied first.
    CString copy(str);
    copy.Trim();
    return copy;
}

// The C run time's wide-to-long conversion on a system whose long is 32
// bits: leading white space and sign, digits up to the first other
// character, saturated on overflow.
long long TextToInt64(const CString& str)
{
    return std::wcstoll(str.GetString(), nullptr, 10);  // saturates at the 64-bit limits
}

// Clamped to the int range rather than wrapped: "3000000000" gives 2147483647. Text after the
// digits is ignored and text without digits gives 0, so "12px" is 12 and "px" is 0.
int TextToInt(const CString& str)
{
    return static_cast<int>(std::clamp<long long>(TextToInt64(str), INT_MIN, INT_MAX));
}

// The same over a number that starts at p inside a longer zero-terminated
// text: the conversion stops at the first character that is no digit, and
// what ends a piece (white space, a comma, the end) is none.
long long PieceToInt64(const wchar_t* p)
{
    return std::wcstoll(p, nullptr, 10);
}

int PieceToInt(const wchar_t* p)
{
    return static_cast<int>(std::clamp<long long>(PieceToInt64(p), INT_MIN, INT_MAX));
}

// Keeps the low eight bits instead of clamping: "300" gives 44, "256" gives 0 and "-1" gives 255.
BYTE PieceLowByte(const wchar_t* p)
{
    return static_cast<BYTE>(static_cast<unsigned long long>(PieceToInt64(p)) & 0xFF);
}

// A value without any sub-element ("<" nowhere) split at "," in place, as
// ParseString with trimming and no empty pieces would split it: the start of
// each piece (up to nMax kept) and their count. Without any piece, with
// bSingleItemFallback, the whole trimmed text is the one piece.
int PiecesInPlace(std::wstring_view text, const wchar_t** pieces, int nMax, bool bSingleItemFallback)
{
    const std::wstring_view all = TrimmedView(text);
    int n = 0;
    if (!all.empty()) {
        size_t begin = 0;
        // For "1, 2" the first pass finds the comma at 1 and takes "1"; the second starts at 2,
        // finds no comma, takes the rest as "2" and moves begin to 5, past the size of 4, which
        // ends the loop.
        while (begin <= all.size()) {
            size_t at = all.find(L',', begin);
            if (at == std::wstring_view::npos) {
                if (begin == 0)
                    break;  // no separator at all: no pieces
                at = all.size();
            }
            const std::wstring_view piece = TrimmedView(all.substr(begin, at - begin));
            if (!piece.empty()) {
                // Counting goes on after the array is full, so a caller can tell too many pieces
                // from the right number: "1,2,3" with nMax 2 stores two pointers and returns 3.
                if (n < nMax)
                    pieces[n] = piece.data();
                ++n;
            }
            begin = at + 1;
        }
    }
    // Reached for text without a comma, and also for empty text or text made of commas alone. The
    // piece then has no digits and converts to 0, so an empty colour is read as 0 where PlainInt
    // would refuse it.
    if (n == 0 && bSingleItemFallback) {
        pieces[0] = all.data();
        n = 1;
    }
    return n;
}

// atof over the text narrowed to the ANSI page, always with "." as the
// decimal point whatever the process locale says.
double TextToDouble(const CString& str)
{
    // Created once, on the first call, and kept for the life of the process.
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    std::string narrow;
    narrow.reserve(static_cast<size_t>(str.GetLength()));
    for (int i = 0; i < str.GetLength(); ++i) {
        // Characters outside 1 to 127 become "?", which no number contains, so the conversion
        // stops there just as it would at any other foreign character.
        const wchar_t ch = str.GetString()[i];
        narrow += (ch > 0 && ch < 0x80) ? static_cast<char>(ch) : '?';
    }
    // Reads as far as the text forms a number: "1.5x" gives 1.5, "1,5" gives 1, and text without a
    // number gives 0.
    return strtod_l(narrow.c_str(), nullptr, cLocale);
}


// The plain forms (no "<" in the text, so no sub-element): read in place.
BOOL PlainBool(std::wstring_view text, BOOL& bValue)
{
    // Any non-empty text is a successful read, and only "true" in any case gives TRUE: "1" and
    // "yes" set bValue to FALSE. Empty text leaves bValue as it was.
    const std::wstring_view str = TrimmedView(text);
    if (str.empty())
        return FALSE;
    // As CompareNoCase(L"TRUE") folds, without the copy it needs.
    bValue = str.size() == 4 && afx_detail::FoldLower(str[0]) == L't' && afx_detail::FoldLower(str[1]) == L'r' &&
             afx_detail::FoldLower(str[2]) == L'u' && afx_detail::FoldLower(str[3]) == L'e';
    return TRUE;
}

// On empty text the function returns FALSE and leaves nValue alone, so a caller's default survives
// an empty element. Any other text succeeds, with 0 when it holds no number.
BOOL PlainInt(std::wstring_view text, int& nValue)
{
    const std::wstring_view str = TrimmedView(text);
    if (str.empty())
        return FALSE;
    nValue = PieceToInt(str.data());
    return TRUE;
}

// Goes through 64 bits so that the upper half of the unsigned range is kept: "4294967295" reads in
// full, where PlainInt would stop at 2147483647.
BOOL PlainUInt(std::wstring_view text, UINT& nValue)
{
    const std::wstring_view str = TrimmedView(text);
    if (str.empty())
        return FALSE;
    // A 64-bit decimal cut to its low 32 bits: "-1" is 0xFFFFFFFF.
    nValue = static_cast<UINT>(static_cast<unsigned long long>(PieceToInt64(str.data())));
    return TRUE;
}

// The number of pieces picks the form: one is a ready COLORREF, three are red, green and blue,
// four add a top byte. Any other count fails before a piece is touched, which matters because
// callers store at most four pointers but pass on the full count.
BOOL ColorFromPieces(int nItems, const wchar_t* const* items, COLORREF& clrValue)
{
    switch (nItems) {
    case 1:
        // A COLORREF holds red in its low byte, so "255" is pure red and "16711680" (0xFF0000) is
        // pure blue. This form is not shifted by TranslateColor.
        clrValue = static_cast<COLORREF>(PieceToInt(items[0]));
        return TRUE;
    case 3:
        // Only the three-part form follows the base and target colours.
        clrValue = CVizoTagManager::TranslateColor(
            RGB(PieceLowByte(items[0]), PieceLowByte(items[1]), PieceLowByte(items[2])));
        return TRUE;
    case 4:
        // The fourth piece goes into bits 24 to 31: "0, 0, 255, 128" gives 0x80FF0000. The colour
        // is taken as written, without TranslateColor.
        clrValue = RGB(PieceLowByte(items[0]), PieceLowByte(items[1]), PieceLowByte(items[2])) |
                   (static_cast<COLORREF>(PieceLowByte(items[3])) << 24);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL PlainColor(std::wstring_view text, COLORREF& clrValue)
{
    const wchar_t* pieces[4];
    return ColorFromPieces(PiecesInPlace(text, pieces, 4, true), pieces, clrValue);
}

// Exactly two non-empty pieces are needed. Both outputs are written after that check, so a failed
// read changes neither.
BOOL PlainPair(std::wstring_view text, LONG& first, LONG& second)
{
    const wchar_t* pieces[2];
    if (PiecesInPlace(text, pieces, 2, false) != 2)
        return FALSE;
    first = PieceToInt(pieces[0]);
    second = PieceToInt(pieces[1]);
    return TRUE;
}

BOOL PlainPoint(std::wstring_view text, POINT& point)
{
    return PlainPair(text, point.x, point.y);
}

BOOL PlainSize(std::wstring_view text, SIZE& size)
{
    return PlainPair(text, size.cx, size.cy);
}

BOOL PlainRect(std::wstring_view text, RECT& rect)
{
    const wchar_t* pieces[4];
    if (PiecesInPlace(text, pieces, 4, false) != 4)
        return FALSE;
    rect = RECT{PieceToInt(pieces[0]), PieceToInt(pieces[1]), PieceToInt(pieces[2]), PieceToInt(pieces[3])};
    return TRUE;
}

// Sub-elements cannot exist without a "<", so this one search decides whether the in-place readers
// can be used.
bool IsPlain(const CString& str)
{
    return str.Find(L'<') < 0;
}

// The items of a compound value: the named sub-elements when all of them are
// non-empty, else what is left of the text split at ",".
BOOL ReadItems(const CString& strItem, const wchar_t* const* names, int nNames, CStringArray& items,
               BOOL bSingleItemFallback)
{
    // Works on a copy of the text, since reading the sub-elements cuts them out.
    CVizoTagManager tm(strItem);
    // Sets the limit for nNames: a caller with more than four names needs a larger array here.
    CString values[4];
    bool all = true;
    for (int i = 0; i < nNames; ++i) {
        tm.ReadTag(names[i], values[i]);
        if (values[i].IsEmpty())
            all = false;
    }
    items.RemoveAll();
    if (all) {
        for (int i = 0; i < nNames; ++i)
            items.Add(values[i]);
        return TRUE;
    }
    // With only some of the names present, those are already cut out and their values are dropped;
    // the list comes from the remaining text alone.
    CString rest = Trimmed(tm.GetBuffer());
    if (!CVizoTagManager::ParseString(rest, L",", items, TRUE, FALSE) && bSingleItemFallback)
        items.Add(rest);
    // FALSE means only that the named form was not used. The list may still be filled, so callers
    // check its size instead of this result.
    return FALSE;
}

// The compiler does not check the arguments against the format: pass strings as GetString(), never
// as a CString, and cast integers to the type the format names.
CString FormatText(const wchar_t* format, ...)
{
    CString str;
    va_list args;
    va_start(args, format);
    str.FormatV(format, args);
    va_end(args);
    return str;
}

// The skin and image-list readers over a tag manager of the value's text.
BOOL RendererParamsFrom(CVizoTagManager& tm, CVizoControlRendererParams& params);
// Declared ahead because the Read methods below call these two before the unnamed namespace is
// opened again to define them.
BOOL ToolBarImagesFrom(CVizoTagManager& tm, CVizoToolBarImages& images, LPCTSTR lpszResourceName);

} // namespace

CVizoTagManager::CVizoTagManager(LPCTSTR lpszBuffer)
{
    SetBuffer(lpszBuffer);
}

CVizoTagManager::CVizoTagManager(const CString& strBuffer)
{
    // The copy keeps the caller's string whole while reads cut elements out of the buffer.
    SetBuffer(CString(strBuffer));
}

CVizoTagManager::CVizoTagManager(CString&& strBuffer)
{
    SetBuffer(std::move(strBuffer));
}

CVizoTagManager::~CVizoTagManager() = default;

void CVizoTagManager::SetBuffer(CString&& strBuffer)
{
    m_strBuffer = std::move(strBuffer);
    // The list mark is an offset into the previous text and means nothing in the new one.
    m_nListFrom = 0;
    const int nZero = m_strBuffer.Find(L'\0');
    if (nZero >= 0)
        m_strBuffer.Truncate(nZero);
}

void CVizoTagManager::SetBuffer(LPCTSTR lpszBuffer)
{
    // Null is accepted and gives an empty buffer. No search for a zero is needed here, as a
    // zero-terminated source ends at its first one.
    m_nListFrom = 0;
    if (lpszBuffer == nullptr)
        m_strBuffer.Empty();
    else
        m_strBuffer = lpszBuffer;
}

// The buffer is replaced only at the end, so a resource that cannot be found or loaded leaves the
// old text in place. A resource with no text is not an error: it gives an empty buffer and TRUE.
BOOL CVizoTagManager::LoadFromResource(LPCTSTR lpszResourceName, LPCTSTR lpszResourceType)
{
    if (lpszResourceName == nullptr || lpszResourceType == nullptr)
        return FALSE;
    HINSTANCE hInst = PlatformFindResourceHandle(lpszResourceName, lpszResourceType);
    HRSRC hRsrc = FindResourceW(hInst, lpszResourceName, lpszResourceType);
    if (hRsrc == nullptr)
        return FALSE;
    HGLOBAL hGlobal = LoadResource(hInst, hRsrc);
    const char* pData = hGlobal == nullptr ? nullptr : static_cast<const char*>(LockResource(hGlobal));
    if (pData == nullptr)
        return FALSE;
    const DWORD nSize = SizeofResource(hInst, hRsrc);
    // The text ends at the resource's end or at a first zero byte.
    const int nLength = static_cast<int>(std::find(pData, pData + nSize, '\0') - pData);
    CString strText;
    if (nLength > 0) {
        // The first call only measures, the second fills a buffer of that size. The length is
        // passed explicitly because resource bytes need not end in a zero, and the count therefore
        // includes no terminator.
        const int nWide = MultiByteToWideChar(CP_ACP, 0, pData, nLength, nullptr, 0);
        if (nWide > 0) {
            LPWSTR pBuffer = strText.GetBufferSetLength(nWide);
            MultiByteToWideChar(CP_ACP, 0, pData, nLength, pBuffer, nWide);
            strText.ReleaseBuffer(nWide);
        }
    }
    m_strBuffer = strText;
    m_nListFrom = 0;
    return TRUE;
}

// The first whole "<...>" in [p, end): the vectorised search for its "<",
// then a compare; the C library's wcsstr walks character by character.
static const wchar_t* FindMarkup(const wchar_t* p, const wchar_t* end, const wchar_t* markup, size_t size)
{
    while (p < end && static_cast<size_t>(end - p) >= size) {
        // Limited to the places where the whole markup still fits: with 10 characters left and a
        // markup of 4 there are 7 possible starts. This also keeps the comparison below within the
        // range.
        p = std::wmemchr(p, markup[0], static_cast<size_t>(end - p) - size + 1);
        if (p == nullptr)
            return nullptr;
        // Most "<" open another name: its first letter settles it.
        if (p[1] == markup[1] && std::wmemcmp(p + 2, markup + 2, size - 2) == 0)
            return p;
        ++p;
    }
    return nullptr;
}

// Finds the first "<tag>" at or after from, however deeply it lies in other elements, and its
// matching "</tag>". The name must match exactly, including case, and an opening tag with blanks
// or attributes is not recognised. Without a match the span is left untouched.
BOOL CVizoTagManager::FindElement(LPCTSTR lpszTag, ElementSpan& span, size_t from) const
{
    if (lpszTag == nullptr || *lpszTag == 0)
        return FALSE;
    // A read of a style document asks for hundreds of tags: "<tag>" and
    // "</tag>" are built on the stack and found by the C library's search
    // over the buffer, which never holds a zero (SetBuffer cuts at one).
    const size_t tagSize = std::wcslen(lpszTag);
    // Lengths without the terminating zero: for "R" they are 3 for "<R>" and 4 for "</R>".
    const size_t openSize = tagSize + 2, closeSize = tagSize + 3;
    wchar_t local[2][80];
    std::wstring heap[2];
    wchar_t* open = local[0];
    wchar_t* close = local[1];
    // The test leaves room for the zero: a name of 76 characters gives a closing tag of 79 and
    // still fits the 80, and one of 77 goes to the heap.
    if (closeSize >= std::size(local[0])) {
        heap[0].resize(openSize);
        heap[1].resize(closeSize);
        open = heap[0].data();
        close = heap[1].data();
    }
    open[0] = L'<';
    std::wmemcpy(open + 1, lpszTag, tagSize);
    open[tagSize + 1] = L'>';
    // In the heap case this index is the string's own terminator, which may be overwritten with a
    // zero but with nothing else.
    open[openSize] = L'\0';
    close[0] = L'<';
    close[1] = L'/';
    std::wmemcpy(close + 2, lpszTag, tagSize);
    close[tagSize + 2] = L'>';
    close[closeSize] = L'\0';

    const wchar_t* const base = m_strBuffer.GetString();
    const size_t length = static_cast<size_t>(m_strBuffer.GetLength());
    if (from > length)
        return FALSE;
    const wchar_t* const end = base + length;
    const wchar_t* const found = FindMarkup(base + from, end, open, openSize);
    if (found == nullptr)
        return FALSE;
    // Same-name elements nest; anything else is skipped. A nested opening
    // is looked for only before the next closing, never on to the end of
    // the buffer. Every step moves past what it matched, so the scan ends.
    const wchar_t* pos = found + openSize;
    size_t depth = 1;
    // Traced on "<A><A>x</A></A>": from 3 the next closing is at 7 but an opening at 3 comes
    // first, so depth is 2 and the scan goes on from 6. The closing at 7 brings depth back to 1,
    // and the one at 11 matches: the content is 3 to 11 and the element ends at 15.
    for (;;) {
        const wchar_t* const nextClose = FindMarkup(pos, end, close, closeSize);
        if (nextClose == nullptr)
            return FALSE;
        if (const wchar_t* const nextOpen = FindMarkup(pos, nextClose, open, openSize)) {
            ++depth;
            pos = nextOpen + openSize;
            continue;
        }
        if (depth == 1) {
            span.start = static_cast<size_t>(found - base);
            span.contentStart = span.start + openSize;
            span.contentEnd = static_cast<size_t>(nextClose - base);
            span.end = span.contentEnd + closeSize;
            return TRUE;
        }
        --depth;
        pos = nextClose + closeSize;
    }
}

// Converts an element's content with one of two callables: plain gets a view into the buffer when
// there is no "<", full gets a copy for the compound forms. Returns FALSE both for a missing
// element and for one that does not convert.
template <typename Plain, typename Full>
BOOL CVizoTagManager::ReadElement(LPCTSTR lpszTag, Plain plain, Full full)
{
    ElementSpan span;
    if (!FindElement(lpszTag, span))
        return FALSE;
    const std::wstring_view content = TrimmedView(
        std::wstring_view(m_strBuffer.GetStdString()).substr(span.contentStart, span.contentEnd - span.contentStart));
    // A plain value is followed in the buffer by its closing tag, whose "<"
    // ends any number read from it as the end of a copy would.
    const BOOL ok = content.find(L'<') == std::wstring_view::npos
                        ? plain(content)
                        : full(CString(content.data(), static_cast<int>(content.size())));
    // Comes after the conversion because the view points into this buffer. It runs whether or not
    // the conversion succeeded, so an element with an unusable value is consumed as well.
    m_strBuffer.Delete(static_cast<int>(span.start), static_cast<int>(span.end - span.start));
    return ok;
}

BOOL CVizoTagManager::ExtractTag(LPCTSTR lpszTag, CString& strValue, BOOL bDecode)
{
    ElementSpan span;
    if (!FindElement(lpszTag, span))
        return FALSE;
    const std::wstring_view content = TrimmedView(
        std::wstring_view(m_strBuffer.GetStdString()).substr(span.contentStart, span.contentEnd - span.contentStart));
    // Copied before the deletion, which would shift the characters under the view.
    CString value(content.data(), static_cast<int>(content.size()));
    m_strBuffer.Delete(static_cast<int>(span.start), static_cast<int>(span.end - span.start));

    if (bDecode) {
        if (value.GetLength() > 1 && value[0] == L'"')
            value = value.Mid(1, value.GetLength() - 2);
        value.Replace(L"\\t", L"\t");
        value.Replace(L"\\n", L"\n");
        value.Replace(L"\\r", L"\r");
        value.Replace(L"\\b", L"\b");
        value.Replace(L"LT", L"<");
        value.Replace(L"GT", L">");
        value.Replace(L"AMP", L"&");
    }
    strValue = std::move(value);
    return TRUE;
}

// Walks through a run of equal elements, one per call, until it returns FALSE. Unlike ExtractTag
// it leaves the buffer as it is and only moves the mark. The mark is shared by all tag names, and
// cutting out text that lies before it would make it point too far along, so finish the list
// before such reads.
BOOL CVizoTagManager::ExtractListItem(LPCTSTR lpszTag, CString& strValue)
{
    ElementSpan span;
    if (!FindElement(lpszTag, span, m_nListFrom))
        return FALSE;
    const std::wstring_view content = TrimmedView(
        std::wstring_view(m_strBuffer.GetStdString()).substr(span.contentStart, span.contentEnd - span.contentStart));
    strValue = CString(content.data(), static_cast<int>(content.size()));
    // Everything before the mark has been taken: skipping it finds what
    // cutting it out would have found, without moving the rest each time.
    m_nListFrom = span.end;
    return TRUE;
}

BOOL CVizoTagManager::ReadTag(LPCTSTR lpszTag, CString& strValue)
{
    return ExtractTag(lpszTag, strValue);
}

// For text written by WriteString. Entities are decoded after trimming, so a tab or line break
// written as an entity at either end of the value survives.
BOOL CVizoTagManager::ReadString(LPCTSTR lpszTag, CString& strValue)
{
    CString value;
    if (!ReadTag(lpszTag, value))
        return FALSE;
    strValue = DecodeEntities(value);
    return TRUE;
}

// For types that are parsed from a copy. The element is cut out even if its Parse method then
// refuses the text, and a missing element leaves value unchanged.
#define LUMBR_TAG_READER(Name, Type) \
    BOOL CVizoTagManager::Read##Name(LPCTSTR lpszTag, Type& value) \
    { \
        CString item; \
        return ExtractTag(lpszTag, item) && Parse##Name(item, value); \
    }
LUMBR_TAG_READER(Double, double)
LUMBR_TAG_READER(ToolTipParams, CVizoToolTipParams)
LUMBR_TAG_READER(GridColors, VIZO_GRID_COLOR_DATA)
LUMBR_TAG_READER(GridColorData, VIZO_GRID_COLOR_DATA::ColorData)
#undef LUMBR_TAG_READER

// The common values are read where they stand, without a copy.
#define LUMBR_PLAIN_TAG_READER(Name, Type) \
    BOOL CVizoTagManager::Read##Name(LPCTSTR lpszTag, Type& value) \
    { \
        return ReadElement( \
            lpszTag, [&](std::wstring_view text) { return Plain##Name(text, value); }, \
            [&](const CString& item) { return Parse##Name(item, value); }); \
    }
LUMBR_PLAIN_TAG_READER(Bool, BOOL)
LUMBR_PLAIN_TAG_READER(Int, int)
LUMBR_PLAIN_TAG_READER(UInt, UINT)
LUMBR_PLAIN_TAG_READER(Color, COLORREF)
LUMBR_PLAIN_TAG_READER(Point, POINT)
LUMBR_PLAIN_TAG_READER(Size, SIZE)
LUMBR_PLAIN_TAG_READER(Rect, RECT)
#undef LUMBR_PLAIN_TAG_READER

BOOL CVizoTagManager::ReadControlRendererParams(LPCTSTR lpszTag, CVizoControlRendererParams& params)
{
    CString item;
    if (!ExtractTag(lpszTag, item))
        return FALSE;
    // The content is moved into the new tag manager, since item is not needed again.
    CVizoTagManager tm(std::move(item));
    return RendererParamsFrom(tm, params);
}

BOOL CVizoTagManager::ReadControlRenderer(LPCTSTR lpszTag, CVizoControlRenderer& renderer, LPCTSTR lpszResourceName)
{
    CString item;
    // The parser runs only if the element exists. As it begins by cleaning up the renderer, a
    // missing element leaves the renderer as it was.
    return ExtractTag(lpszTag, item) && ParseControlRenderer(item, renderer, lpszResourceName);
}

BOOL CVizoTagManager::ReadToolBarImages(LPCTSTR lpszTag, CVizoToolBarImages& images, LPCTSTR lpszResourceName)
{
    CString item;
    // Returning here keeps the current images, because ToolBarImagesFrom clears them first thing.
    if (!ExtractTag(lpszTag, item))
        return FALSE;
    CVizoTagManager tm(std::move(item));
    return ToolBarImagesFrom(tm, images, lpszResourceName);
}

BOOL CVizoTagManager::ReadDWord(LPCTSTR lpszTag, DWORD& dwValue)
{
    CString item;
    return ExtractTag(lpszTag, item) && ParseDWord(item, dwValue);
}

BOOL CVizoTagManager::ParseBool(const CString& strItem, BOOL& bValue)
{
    return PlainBool(strItem.GetStdString(), bValue);
}

BOOL CVizoTagManager::ParseInt(const CString& strItem, int& nValue)
{
    return PlainInt(strItem.GetStdString(), nValue);
}

BOOL CVizoTagManager::ParseUInt(const CString& strItem, UINT& nValue)
{
    return PlainUInt(strItem.GetStdString(), nValue);
}

BOOL CVizoTagManager::ParseDWord(const CString& strItem, DWORD& dwValue)
{
    UINT n = 0;
    if (!ParseUInt(strItem, n))
        return FALSE;
    dwValue = n;
    return TRUE;
}

BOOL CVizoTagManager::ParseDouble(const CString& strItem, double& dblValue)
{
    const CString str = Trimmed(strItem);
    if (str.IsEmpty())
        return FALSE;
    dblValue = TextToDouble(str);
    return TRUE;
}

BOOL CVizoTagManager::ParseColor(const CString& strItem, COLORREF& clrValue)
{
    // Most colours are plain "r, g, b": no sub-element can be there.
    if (IsPlain(strItem))
        return PlainColor(strItem.GetStdString(), clrValue);
    // Handled here rather than in ReadItems because "A" is optional and comes last in the list
    // although it is looked up first.
    CVizoTagManager tm(strItem);
    CString a, r, g, b;
    tm.ReadTag(L"A", a);
    tm.ReadTag(L"R", r);
    tm.ReadTag(L"G", g);
    tm.ReadTag(L"B", b);

    CStringArray items;
    // "<R>10</R><G>20</G><B>30</B><A>40</A>" becomes the list 10, 20, 30, 40 and so the colour
    // 0x281E140A. Without "A" there are three items, and the colour is open to TranslateColor.
    if (!r.IsEmpty() && !g.IsEmpty() && !b.IsEmpty()) {
        items.Add(r);
        items.Add(g);
        items.Add(b);
        if (!a.IsEmpty())
            items.Add(a);
    } else {
        const CString rest = Trimmed(tm.GetBuffer());
        // ParseString gives no items for text without a comma, so the whole text becomes the
        // single item, a ready COLORREF.
        if (!ParseString(rest, L",", items, TRUE, FALSE))
            items.Add(rest);
    }

    const int nItems = static_cast<int>(items.GetSize());
    const wchar_t* pieces[4];
    // The pointers refer to strings held by items, so the array must not change before
    // ColorFromPieces has run.
    for (int i = 0; i < nItems && i < 4; ++i)
        pieces[i] = items[i].GetString();
    return ColorFromPieces(nItems, pieces, clrValue);
}

BOOL CVizoTagManager::ParsePoint(const CString& strItem, POINT& point)
{
    if (IsPlain(strItem))
        return PlainPoint(strItem.GetStdString(), point);
    static const wchar_t* const names[] = {L"X", L"Y"};
    CStringArray items;
    ReadItems(strItem, names, 2, items, FALSE);
    // One check covers both forms, the named pair and the comma list; point is untouched when it
    // fails.
    if (items.GetSize() != 2)
        return FALSE;
    point.x = TextToInt(items[0]);
    point.y = TextToInt(items[1]);
    return TRUE;
}

BOOL CVizoTagManager::ParseSize(const CString& strItem, SIZE& size)
{
    if (IsPlain(strItem))
        return PlainSize(strItem.GetStdString(), size);
    static const wchar_t* const names[] = {L"WIDTH", L"HEIGHT"};
    CStringArray items;
    ReadItems(strItem, names, 2, items, FALSE);
    if (items.GetSize() != 2)
        return FALSE;
    size.cx = TextToInt(items[0]);
    size.cy = TextToInt(items[1]);
    return TRUE;
}

// Accepts four numbers, or one of three element forms tried in turn: OFFSET with SIZE, LEFTTOP
// with RIGHTBOTTOM, and the four named sides. The first form that reads completely wins, and rect
// is written only then.
BOOL CVizoTagManager::ParseRect(const CString& strItem, RECT& rect)
{
    if (IsPlain(strItem))
        return PlainRect(strItem.GetStdString(), rect);
    {
        CVizoTagManager tm(strItem);
        CString strOffset, strSize;
        POINT offset{};
        SIZE size{};
        if (tm.ExtractTag(L"OFFSET", strOffset) && tm.ExtractTag(L"SIZE", strSize) && ParsePoint(strOffset, offset) &&
            ParseSize(strSize, size)) {
            // Turns a size into right and bottom edges: offset 10, 20 with size 30, 40 gives 10,
            // 20, 40, 60. The sums are formed in 64 bits because a 32-bit signed addition could
            // overflow, which C++ leaves undefined.
            rect = RECT{offset.x, offset.y, static_cast<LONG>(static_cast<long long>(offset.x) + size.cx),
                        static_cast<LONG>(static_cast<long long>(offset.y) + size.cy)};
            return TRUE;
        }
    }
    {
        // Starts again from the full text, as the attempt above may already have cut elements out
        // of its own copy.
        CVizoTagManager tm(strItem);
        POINT leftTop{}, rightBottom{};
        if (tm.ReadPoint(L"LEFTTOP", leftTop) && tm.ReadPoint(L"RIGHTBOTTOM", rightBottom)) {
            rect = RECT{leftTop.x, leftTop.y, rightBottom.x, rightBottom.y};
            return TRUE;
        }
    }
    static const wchar_t* const names[] = {L"LEFT", L"TOP", L"RIGHT", L"BOTTOM"};
    CStringArray items;
    ReadItems(strItem, names, 4, items, FALSE);
    if (items.GetSize() != 4)
        return FALSE;
    rect = RECT{TextToInt(items[0]), TextToInt(items[1]), TextToInt(items[2]), TextToInt(items[3])};
    return TRUE;
}

// Values are gathered in a fresh object, so a tag that is missing takes the default of
// CVizoToolTipParams and not what params held before. There is no failing case.
BOOL CVizoTagManager::ParseToolTipParams(const CString& strItem, CVizoToolTipParams& params)
{
    CVizoTagManager tm(strItem);
    CVizoToolTipParams read;
    // The tag's spelling is part of the stored format and has to match the documents, not the
    // dictionary.
    tm.ReadBool(L"BALLON", read.m_bBalloonTooltip);
    tm.ReadBool(L"DRAW_ICON", read.m_bDrawIcon);
    tm.ReadBool(L"DRAW_DESCRIPTION", read.m_bDrawDescription);
    tm.ReadInt(L"MAX_DESC_WIDTH", read.m_nMaxDescrWidth);
    tm.ReadBool(L"ROUNDED_CORNERS", read.m_bRoundedCorners);
    tm.ReadBool(L"BOLD_LABEL", read.m_bBoldLabel);
    tm.ReadColor(L"COLOR_FILL", read.m_clrFill);
    tm.ReadColor(L"COLOR_FILLGRADIENT", read.m_clrFillGradient);
    tm.ReadInt(L"GRADIENT_ANGLE", read.m_nGradientAngle);
    tm.ReadColor(L"COLOR_TEXT", read.m_clrText);
    tm.ReadColor(L"COLOR_BORDER", read.m_clrBorder);
    tm.ReadBool(L"DRAW_SEPARATOR", read.m_bDrawSeparator);
    params = read;
    return TRUE;
}

BOOL CVizoTagManager::ParseControlRendererParams(const CString& strItem, CVizoControlRendererParams& params)
{
    CVizoTagManager tm(strItem);
    return RendererParamsFrom(tm, params);
}

namespace {

BOOL RendererParamsFrom(CVizoTagManager& tm, CVizoControlRendererParams& params)
{
    const COLORREF m_clrBase = CVizoTagManager::m_clrBase, m_clrTarget = CVizoTagManager::m_clrTarget;
    CVizoControlRendererParams read;
    // The resource id and name come from the caller, not from the text, so they are carried over
    // into the fresh object that replaces params at the end.
    read.m_uiBmpResID = params.m_uiBmpResID;
    read.m_strBmpResID = params.m_strBmpResID;
    read.m_clrBase = m_clrBase;
    read.m_clrTarget = m_clrTarget;

    RECT rect{};
    // The rectangle first: its own SIZE may sit inside it. The margins next,
    // so that a plain SIZE is never taken from inside one of them.
    const BOOL hasRect = tm.ReadRect(L"RECT", rect);
    RECT corners{}, sides{}, inter{};
    if (tm.ReadRect(L"CORNERS", corners))
        read.m_rectCorners = corners;
    if (tm.ReadRect(L"SIDES", sides))
        read.m_rectSides = sides;
    if (tm.ReadRect(L"INTERIOR", inter))
        read.m_rectInter = inter;
    // Without a usable RECT the image starts at the origin: a SIZE of 16, 20 gives 0, 0, 16, 20.
    // With neither, the read fails.
    if (!hasRect) {
        SIZE size{};
        if (!tm.ReadSize(L"SIZE", size))
            return FALSE;
        rect = RECT{0, 0, size.cx, size.cy};
    }
    read.m_rectImage = rect;
    // Empty means a width or height of zero or less. Up to this point params has not been changed,
    // so each failure leaves it as it came in.
    if (read.m_rectImage.IsRectEmpty())
        return FALSE;
    tm.ReadColor(L"TRANSPARENT", read.m_clrTransparent);
    tm.ReadBool(L"PREMLTCHECK", read.m_bPreMultiplyCheck);
    tm.ReadBool(L"MAPTO3D", read.m_bMapTo3DColors);
    params = read;
    return TRUE;
}

} // namespace

BOOL CVizoTagManager::ParseControlRenderer(const CString& strItem, CVizoControlRenderer& renderer,
                                           LPCTSTR lpszResourceName)
{
    // Done before parsing, so a text that turns out unusable leaves a cleaned-up renderer and not
    // the earlier one.
    renderer.CleanUp();
    // The resource name travels inside params, where RendererParamsFrom preserves it; the two
    // empty rectangles are replaced by what the text gives.
    CVizoControlRendererParams params(lpszResourceName, CRect(), CRect());
    if (!ParseControlRendererParams(strItem, params))
        return FALSE;
    return renderer.Create(params);
}

BOOL CVizoTagManager::ParseToolBarImages(const CString& strItem, CVizoToolBarImages& images, LPCTSTR lpszResourceName)
{
    CVizoTagManager tm(strItem);
    return ToolBarImagesFrom(tm, images, lpszResourceName);
}

namespace {

BOOL ToolBarImagesFrom(CVizoTagManager& tm, CVizoToolBarImages& images, LPCTSTR lpszResourceName)
{
    const COLORREF m_clrBase = CVizoTagManager::m_clrBase, m_clrTarget = CVizoTagManager::m_clrTarget;
    // Taken before Clear so that a text without SIZE can fall back on the size the images had.
    const SIZE remembered = images.GetImageSize();
    images.Clear();
    if (images.GetTransparentColor() != static_cast<COLORREF>(-1))
        images.SetTransparentColor(static_cast<COLORREF>(-1));

    SIZE size = remembered;
    tm.ReadSize(L"SIZE", size);
    BOOL bPreMultiplyCheck = TRUE, bMapTo3D = TRUE;
    tm.ReadBool(L"PREMLTCHECK", bPreMultiplyCheck);
    tm.ReadBool(L"MAPTO3D", bMapTo3D);
    // Both flags, and a size that is given, are set before LoadStr so that they are in place when
    // the bitmap is loaded.
    images.SetAutoCheckPremultiplied(bPreMultiplyCheck);
    images.SetMapTo3DColors(bMapTo3D);
    // A size without area (zero or negative) means the whole bitmap.
    const bool wholeBitmap = size.cx <= 0 || size.cy <= 0;
    if (!wholeBitmap)
        images.SetImageSize(size);
    // TRUE reports that the text was handled, not that an image was loaded; a caller that needs
    // the image has to check images itself.
    if (!images.LoadStr(lpszResourceName, nullptr, FALSE))
        return TRUE;
    // The bitmap's dimensions are known only after loading. The height is made positive because a
    // negative one marks a top-down bitmap.
    if (wholeBitmap) {
        BITMAP bm{};
        if (images.GetImageWell() && ::GetObjectW(images.GetImageWell(), sizeof(bm), &bm) != 0)
            images.SetImageSize(SIZE{bm.bmWidth, bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight}, TRUE);
    }
    COLORREF transparent = static_cast<COLORREF>(-1);
    const BOOL hasTransparent = tm.ReadColor(L"TRANSPARENT", transparent);
    if (hasTransparent && transparent != images.GetTransparentColor())
        images.SetTransparentColor(transparent);
    // The same condition as in TranslateColor: with either colour unset the image keeps its own
    // colours.
    if (m_clrBase != static_cast<COLORREF>(-1) && m_clrTarget != static_cast<COLORREF>(-1))
        images.ShiftImageColors(m_clrBase, m_clrTarget);
    // In right-to-left layout, mirrors only 32-bit images whose text names no transparent colour.
    if (CVizoToolBarImages::IsRTL() && !hasTransparent && images.GetBitsPerPixel() == 32)
        images.Mirror();
    return TRUE;
}

} // namespace

BOOL CVizoTagManager::ParseGridColorData(const CString& strItem, VIZO_GRID_COLOR_DATA::ColorData& data)
{
    CVizoTagManager tm(strItem);
    // Colours that the text does not mention get the defaults of a new ColorData; nothing of the
    // old data is kept.
    VIZO_GRID_COLOR_DATA::ColorData read;
    tm.ReadColor(L"COLOR_FILL", read.m_clrBackground);
    tm.ReadColor(L"COLOR_TEXT", read.m_clrText);
    tm.ReadColor(L"COLOR_FILLGRADIENT", read.m_clrGradient);
    tm.ReadInt(L"GRADIENT_ANGLE", read.m_nGradientAngle);
    tm.ReadColor(L"COLOR_BORDER", read.m_clrBorder);
    data = read;
    return TRUE;
}

BOOL CVizoTagManager::ParseGridColors(const CString& strItem, VIZO_GRID_COLOR_DATA& colors)
{
    CVizoTagManager tm(strItem);
    VIZO_GRID_COLOR_DATA read;
    // The groups must be read before the single colours below. Each may hold a COLOR_TEXT of its
    // own, and a search takes the first match at any depth: read earlier, the grid's COLOR_TEXT
    // could be taken out of EVEN_COLORS.
    tm.ReadGridColorData(L"EVEN_COLORS", read.m_EvenColors);
    tm.ReadGridColorData(L"ODD_COLORS", read.m_OddColors);
    tm.ReadGridColorData(L"GROUP_COLORS", read.m_GroupColors);
    tm.ReadGridColorData(L"GROUP_SEL_COLORS", read.m_GroupSelColors);
    tm.ReadGridColorData(L"SEL_COLORS", read.m_SelColors);
    tm.ReadGridColorData(L"HEADER_COLORS", read.m_HeaderColors);
    tm.ReadGridColorData(L"HEADER_SEL_COLORS", read.m_HeaderSelColors);
    tm.ReadGridColorData(L"OFFSET_COLORS", read.m_LeftOffsetColors);
    tm.ReadColor(L"COLOR_BACKGROUND", read.m_clrBackground);
    tm.ReadColor(L"COLOR_TEXT", read.m_clrText);
    tm.ReadColor(L"COLOR_HEADER", read.m_clrHeader);
    tm.ReadColor(L"COLOR_H_LINE", read.m_clrHorzLine);
    tm.ReadColor(L"COLOR_V_LINE", read.m_clrVertLine);
    tm.ReadColor(L"COLOR_PREVIEW_TEXT", read.m_clrPreviewText);
    colors = read;
    return TRUE;
}

// Splits the text at each separator. Text in which the separator does not occur yields no items
// and FALSE, not one item, so callers that accept a single value add it themselves. The old
// contents of items are lost in every case.
BOOL CVizoTagManager::ParseString(const CString& str, const CString& strSeparator, CStringArray& items, BOOL bTrim,
                                  BOOL bKeepEmpty)
{
    items.RemoveAll();
    if (str.IsEmpty())
        return FALSE;
    // Positions over the text, never copies of what is left: a list of
    // thousands of items stays linear.
    const std::wstring_view text(str.GetStdString());
    auto space = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f'; };
    auto trimmed = [&](size_t from, size_t to) {
        if (bTrim) {
            while (from < to && space(text[from]))
                ++from;
            while (to > from && space(text[to - 1]))
                --to;
        }
        return text.substr(from, to - from);
    };
    // Trims the whole text first; begin and end are then offsets into the original, and all later
    // pieces stay between them.
    const std::wstring_view all = trimmed(0, text.size());
    size_t begin = static_cast<size_t>(all.data() - text.data());
    const size_t end = begin + all.size();
    const std::wstring_view sep(strSeparator.GetStdString());
    // An empty separator would be found at every position without moving the search on, so it is
    // refused.
    if (all.empty() || sep.empty())
        return FALSE;

    auto add = [&](std::wstring_view part) {
        if (!part.empty() || bKeepEmpty)
            items.Add(CString(part.data(), static_cast<int>(part.size())));
    };
    bool found = false;
    for (size_t at = text.substr(0, end).find(sep, begin); at != std::wstring_view::npos;
         at = text.substr(0, end).find(sep, begin)) {
        found = true;
        add(trimmed(begin, at));
        // What is left is trimmed before the next search, as a list read
        // piece by piece would be.
        const std::wstring_view rest = trimmed(at + sep.size(), end);
        begin = static_cast<size_t>(rest.data() - text.data());
    }
    // What follows the last separator is a piece too: "a," gives "a" and an empty item with
    // bKeepEmpty, and just "a" without it.
    if (found)
        add(text.substr(begin, end - begin));
    return items.GetSize() > 0;
}

CString CVizoTagManager::DecodeEntities(const CString& str)
{
    // One pass: text produced by a replacement is never looked at again, so
    // "&amp;lt;" gives "&lt;" and every encoded text comes back unchanged.
    const std::wstring& in = str.GetStdString();
    std::wstring out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        bool replaced = false;
        if (in[i] == L'&') {
            for (const Entity& e : kEntities) {
                const size_t n = std::wcslen(e.text);
                // compare stops at the end of the text, so an entity cut short there simply does
                // not match.
                if (in.compare(i, n, e.text) == 0) {
                    out += e.ch;
                    i += n;
                    replaced = true;
                    break;
                }
            }
        }
        // An "&" that begins no known entity is copied like any other character, so "&nbsp;"
        // passes through unchanged.
        if (!replaced)
            out += in[i++];
    }
    return CString(out);
}

CString CVizoTagManager::EncodeEntities(const CString& str)
{
    const std::wstring& in = str.GetStdString();
    std::wstring out;
    out.reserve(in.size());
    for (wchar_t ch : in) {
        const Entity* found = nullptr;
        for (const Entity& e : kEntities) {
            // The first row wins, so a line feed is written as "&#10;" and never as "&#xA;",
            // though the decoder accepts both. A space has no entity and stays bare, so outer
            // spaces are lost to trimming when the element is read.
            if (e.ch == ch) {
                found = &e;
                break;
            }
        }
        if (found != nullptr)
            out += found->text;
        else
            out += ch;
    }
    return CString(out);
}

// Moves a colour by the distance between base and target in hue, saturation and lightness. Without
// both of them set, or for the no-colour value, it returns the colour as it is.
COLORREF CVizoTagManager::TranslateColor(COLORREF clr)
{
    if (clr == kNoTagColor || m_clrBase == kNoTagColor || m_clrTarget == kNoTagColor)
        return clr;
    double hBase, sBase, lBase, hTarget, sTarget, lTarget, h, s, l;
    CVizoDrawManager::RGBtoHSL(m_clrBase, hBase, sBase, lBase);
    CVizoDrawManager::RGBtoHSL(m_clrTarget, hTarget, sTarget, lTarget);
    CVizoDrawManager::RGBtoHSL(clr, h, s, l);
    // Only hues near the base follow the shift, so a document's contrasting colours stay put.
    if (std::abs(hBase - h) >= 0.2)
        return clr;
    // With a base hue of 0.6, a target of 0.3 and a colour of 0.65 the result is 0.35. Sums
    // outside 0 to 1 stop at the limit and do not wrap round.
    const double hue = std::clamp(h + (hTarget - hBase), 0.0, 1.0);
    const double saturation = std::clamp(s + (sTarget - sBase), 0.0, 1.0);
    // For target hues above 0.5 the colour keeps its own lightness and just hue and saturation
    // move.
    const double lightness = hTarget > 0.5 ? l : std::clamp(l + (lTarget - lBase), 0.0, 1.0);
    // The argument order changes here: RGBtoHSL delivers hue, saturation, lightness, while this
    // call takes lightness before saturation.
    return CVizoDrawManager::HLStoRGB(hue, lightness, saturation);
}

// The value goes in unencoded, which is what nested elements need. Free text that may contain "<"
// or "&" belongs in WriteString, or it could be taken for markup when read.
CString CVizoTagManager::WriteTag(LPCTSTR lpszTag, const CString& strValue, BOOL bForce)
{
    if (strValue.IsEmpty() && !bForce)
        return CString();
    return FormatText(L"<%s>%s</%s>", lpszTag, strValue.GetString(), lpszTag);
}

CString CVizoTagManager::WriteTag(LPCTSTR lpszTag, const CString& strValue, const CString&, BOOL bForce)
{
    return WriteTag(lpszTag, strValue, bForce);
}

CString CVizoTagManager::WriteString(LPCTSTR lpszTag, const CString& strValue, BOOL bForce)
{
    // The tag is added after encoding so that its own brackets stay intact: "a<b" under T gives
    // "<T>a&lt;b</T>".
    return WriteTag(lpszTag, EncodeEntities(strValue), bForce);
}

CString CVizoTagManager::WriteString(LPCTSTR lpszTag, const CString& strValue, const CString&, BOOL bForce)
{
    return WriteString(lpszTag, strValue, bForce);
}

// Writes nothing for the default. The reader leaves a missing value alone, so it has to start from
// the same default for the setting to come back.
CString CVizoTagManager::WriteBool(LPCTSTR lpszTag, BOOL bValue, BOOL bDefault)
{
    if (bValue == bDefault)
        return CString();
    return WriteTag(lpszTag, CString(bValue ? L"TRUE" : L"FALSE"));
}

CString CVizoTagManager::WriteInt(LPCTSTR lpszTag, int nValue, int nDefault)
{
    return nValue == nDefault ? CString() : WriteTag(lpszTag, FormatText(L"%d", nValue));
}

CString CVizoTagManager::WriteUInt(LPCTSTR lpszTag, UINT nValue, UINT nDefault)
{
    // "%u" keeps large values positive: 0xFFFFFFFF is written as 4294967295, which PlainUInt reads
    // back in full.
    return nValue == nDefault ? CString() : WriteTag(lpszTag, FormatText(L"%u", nValue));
}

CString CVizoTagManager::WriteDWord(LPCTSTR lpszTag, DWORD dwValue, DWORD dwDefault)
{
    return WriteUInt(lpszTag, dwValue, dwDefault);
}

CString CVizoTagManager::WriteDouble(LPCTSTR lpszTag, double dblValue, double dblDefault)
{
    // The comparison is exact, while the text holds six decimals: 0.1234567 is written as
    // 0.123457.
    return dblValue == dblDefault ? CString() : WriteTag(lpszTag, FormatText(L"%f", dblValue));
}

CString CVizoTagManager::WriteColor(LPCTSTR lpszTag, COLORREF clrValue, COLORREF clrDefault)
{
    if (clrValue == clrDefault)
        return CString();
    // Writes the three colour bytes only; a top byte is not stored, so 0x80FF0000 becomes "0, 0,
    // 255". Being the three-part form, the text is subject to TranslateColor when read.
    return WriteTag(lpszTag, FormatText(L"%d, %d, %d", GetRValue(clrValue), GetGValue(clrValue), GetBValue(clrValue)));
}

CString CVizoTagManager::WritePoint(LPCTSTR lpszTag, const POINT& point, const POINT& pointDefault)
{
    if (point.x == pointDefault.x && point.y == pointDefault.y)
        return CString();
    // The casts match "%d" whatever the width of LONG.
    return WriteTag(lpszTag, FormatText(L"%d, %d", static_cast<int>(point.x), static_cast<int>(point.y)));
}

CString CVizoTagManager::WriteSize(LPCTSTR lpszTag, const SIZE& size, const SIZE& sizeDefault)
{
    if (size.cx == sizeDefault.cx && size.cy == sizeDefault.cy)
        return CString();
    return WriteTag(lpszTag, FormatText(L"%d, %d", static_cast<int>(size.cx), static_cast<int>(size.cy)));
}

CString CVizoTagManager::WriteRect(LPCTSTR lpszTag, const RECT& rect, const RECT& rectDefault)
{
    if (rect.left == rectDefault.left && rect.top == rectDefault.top && rect.right == rectDefault.right &&
        rect.bottom == rectDefault.bottom)
        return CString();
    return WriteTag(lpszTag, FormatText(L"%d, %d, %d, %d", static_cast<int>(rect.left), static_cast<int>(rect.top),
                                        static_cast<int>(rect.right), static_cast<int>(rect.bottom)));
}

void CVizoTagManager::WriteItem(CString& strOut, const CString& strItem)
{
    if (strItem.IsEmpty())
        return;
    // The line break goes between items, never before the first, and empty items have returned
    // above, so defaults left out by the Write methods make no blank lines.
    if (m_bFormatTags && !strOut.IsEmpty())
        strOut += L"\r\n";
    strOut += strItem;
}

void CVizoTagManager::WriteTagBlock(CString& strOut, LPCTSTR lpszTag, const CString& strContent, BOOL bForce)
{
    if (strContent.IsEmpty() && !bForce)
        return;
    if (!m_bFormatTags) {
        // Emptiness has been dealt with above, so TRUE makes WriteTag write the element in any
        // case.
        strOut += WriteTag(lpszTag, strContent, TRUE);
        return;
    }
    // One tab more per nesting level, before tags only: a line break inside
    // a value is the value's own and must read back unchanged. Copied line
    // by line: a document's outer blocks hold megabytes.
    const std::wstring& in = strContent.GetStdString();
    const size_t nTag = std::wcslen(lpszTag);
    std::wstring out;
    // An estimate that allows for the added tabs; a longer result is still correct but costs a
    // reallocation.
    out.reserve(in.size() + in.size() / 8 + 2 * nTag + 12);
    out += L'<';
    out.append(lpszTag, nTag);
    out += L'>';
    if (!in.empty()) {
        // With the tag T, the content "<A>1</A>", line break, "<B>2</B>" becomes five parts on
        // four lines: "<T>", the two elements with one tab each, and "</T>". Empty content stays
        // on one line as "<T></T>".
        out += L"\r\n\t";
        size_t pos = 0;
        for (;;) {
            const size_t nl = in.find(L"\r\n", pos);
            if (nl == std::wstring::npos) {
                out.append(in, pos, std::wstring::npos);
                break;
            }
            out.append(in, pos, nl + 2 - pos);
            pos = nl + 2;
            // Looks past tabs from inner levels to the first other character. Just a "<" there
            // gets another tab, so already indented tags move one level deeper while the continued
            // line of a value is copied as it is.
            const size_t next = in.find_first_not_of(L'\t', pos);
            if (next != std::wstring::npos && in[next] == L'<')
                out += L'\t';
        }
        out += L"\r\n";
    }
    out += L"</";
    out.append(lpszTag, nTag);
    out += L'>';
    if (!strOut.IsEmpty())
        strOut += L"\r\n";
    strOut += CString(out);
}

// Allocates the result with new[] and hands it to the caller, who frees it with delete[]. A length
// of -1 means up to the terminating zero. On null, empty or unconvertible input it returns 0 with
// lpszDst null, so an old pointer passed in is overwritten, not freed.
int CVizoTagManager::UTF8ToUnicode(LPCSTR lpszSrc, LPWSTR& lpszDst, int nLength)
{
    lpszDst = nullptr;
    if (lpszSrc == nullptr || nLength < -1)
        return 0;
    const int nBytes = nLength == -1 ? static_cast<int>(std::strlen(lpszSrc)) : nLength;
    const int nChars = nBytes == 0 ? 0 : MultiByteToWideChar(CP_UTF8, 0, lpszSrc, nBytes, nullptr, 0);
    if (nChars + 1 < 2)
        return 0;
    // One extra element, and the parentheses zero the array, so the result is terminated although
    // the conversion writes no zero. The returned count leaves the terminator out.
    lpszDst = new wchar_t[static_cast<size_t>(nChars) + 1]();
    MultiByteToWideChar(CP_UTF8, 0, lpszSrc, nBytes, lpszDst, nChars);
    return nChars;
}

// The reverse of UTF8ToUnicode, with the same rules for length, ownership and failure. The result
// counts bytes, not characters: the single character U+00E9 returns 2 and allocates 3.
int CVizoTagManager::UnicodeToUTF8(LPCWSTR lpszSrc, LPSTR& lpszDst, int nLength)
{
    lpszDst = nullptr;
    if (lpszSrc == nullptr || nLength < -1)
        return 0;
    const int nChars = nLength == -1 ? static_cast<int>(std::wcslen(lpszSrc)) : nLength;
    const int nBytes = nChars == 0 ? 0 : WideCharToMultiByte(CP_UTF8, 0, lpszSrc, nChars, nullptr, 0, nullptr, nullptr);
    if (nBytes + 1 < 2)
        return 0;
    lpszDst = new char[static_cast<size_t>(nBytes) + 1]();
    WideCharToMultiByte(CP_UTF8, 0, lpszSrc, nChars, lpszDst, nBytes, nullptr, nullptr);
    return nBytes;
}
