// The toolkit's tag text format: typed values written as "<NAME>value</NAME>",
// nested freely. Theme styles, ribbon and visual descriptions use it.
//
// This is a text scanner, not an XML parser: no attributes, comments or
// declarations. Reading an element finds the first opening tag of that name
// anywhere in the buffer (at any depth), cuts the element out and returns
// its trimmed content, so a second read of the same name finds the next one
// and readers take nested blocks out before the plain elements of a block.
//
// Readers return TRUE when the element was found and its value accepted;
// otherwise the out value keeps what it had, so callers preset defaults. An
// element found but not accepted is still consumed.
//
// The members that take drawing resources (CVizoColor, CVizoSize, brushes,
// images, stroke styles, text formats) live with those types in the graphics
// library, which links this one.
#pragma once

#include "Object.h"
#include "String.h"
#include "WinTypes.h"

#include "VizoGridColorData.h"

#include <cstdint>
#include <type_traits>
#include <utility>

class CStringArray;
class CVizoColor;
class CVizoSize;
class CVizoBrush;
class CVizoImage;
class CVizoStrokeStyle;
class CVizoTextFormat;
class CVizoToolTipParams;
class CVizoControlRenderer;
class CVizoControlRendererParams;
class CVizoToolBarImages;

class CVizoTagManager : public CObject {
public:
    explicit CVizoTagManager(LPCTSTR lpszBuffer = nullptr);
    // A section handed on whole: taken over (or copied once), no scan for
    // its end. As with the pointer, the text ends at a first zero.
    explicit CVizoTagManager(const CString& strBuffer);
    explicit CVizoTagManager(CString&& strBuffer);
    ~CVizoTagManager() override;

    void SetBuffer(LPCTSTR lpszBuffer);
    void SetBuffer(CString&& strBuffer);
    const CString& GetBuffer() const { return m_strBuffer; }
    // An 8-bit text resource (up to its first zero byte) in the ANSI code
    // page, found through the class library's resource-handle search. FALSE,
    // buffer unchanged, for a null argument or a missing resource.
    BOOL LoadFromResource(LPCTSTR lpszResourceName, LPCTSTR lpszResourceType);

    // The raw, trimmed content of the first element of that name, removed
    // from the buffer. With bDecode, a quoted content loses its quotes and the
    // escapes \t \n \r \b and the words LT GT AMP become their characters.
    BOOL ExtractTag(LPCTSTR lpszTag, CString& strValue, BOOL bDecode = FALSE);
    // The next item of a list: as ExtractTag, but the buffer is not cut; the
    // scan starts behind the last item taken instead, so a list of n items
    // reads in one pass. Only for managers that read nothing else.
    BOOL ExtractListItem(LPCTSTR lpszTag, CString& strValue);
    // The trimmed content of the first element of that name, found as
    // ExtractTag finds it but left in the buffer.
    BOOL PeekTag(LPCTSTR lpszTag, CString& strValue) const;
    // Each item of the first list of that name, in text order, its trimmed
    // text handed to onItem in a string of its own; then the list is cut out
    // as ExtractTag cuts it. The list is scanned in place, never copied
    // whole. FALSE, buffer unchanged, without such a list. onItem must not
    // use this manager.
    template <typename Fn>
    BOOL ReadListItems(LPCTSTR lpszList, LPCTSTR lpszItem, Fn&& onItem)
    {
        using F = std::remove_reference_t<Fn>;
        return ReadListItems(
            lpszList, lpszItem, [](void* p, CString&& strItem) { (*static_cast<F*>(p))(std::move(strItem)); },
            const_cast<void*>(static_cast<const void*>(&onItem)));
    }
    using ListItemCallback = void (*)(void* pContext, CString&& strItem);
    BOOL ReadListItems(LPCTSTR lpszList, LPCTSTR lpszItem, ListItemCallback pfnItem, void* pContext);

    BOOL ReadTag(LPCTSTR lpszTag, CString& strValue);
    BOOL ReadString(LPCTSTR lpszTag, CString& strValue);  // entities decoded
    BOOL ReadBool(LPCTSTR lpszTag, BOOL& bValue);
    BOOL ReadInt(LPCTSTR lpszTag, int& nValue);
    BOOL ReadUInt(LPCTSTR lpszTag, UINT& nValue);
    BOOL ReadDWord(LPCTSTR lpszTag, DWORD& dwValue);
    BOOL ReadDouble(LPCTSTR lpszTag, double& dblValue);
    BOOL ReadColor(LPCTSTR lpszTag, COLORREF& clrValue);
    BOOL ReadColor(LPCTSTR lpszTag, CVizoColor& color);
    BOOL ReadPoint(LPCTSTR lpszTag, POINT& point);
    BOOL ReadSize(LPCTSTR lpszTag, SIZE& size);
    BOOL ReadSize(LPCTSTR lpszTag, CVizoSize& size);
    BOOL ReadRect(LPCTSTR lpszTag, RECT& rect);
    BOOL ReadBrush(LPCTSTR lpszTag, CVizoBrush& brush);
    BOOL ReadStrokeStyle(LPCTSTR lpszTag, CVizoStrokeStyle& strokeStyle);
    BOOL ReadTextFormat(LPCTSTR lpszTag, CVizoTextFormat& textFormat);
    BOOL ReadToolTipParams(LPCTSTR lpszTag, CVizoToolTipParams& params);
    BOOL ReadGridColors(LPCTSTR lpszTag, VIZO_GRID_COLOR_DATA& colors);
    BOOL ReadGridColorData(LPCTSTR lpszTag, VIZO_GRID_COLOR_DATA::ColorData& data);
    // Skins and image lists; their images come from the named PNG or bitmap
    // resource of the current resource module.
    BOOL ReadControlRendererParams(LPCTSTR lpszTag, CVizoControlRendererParams& params);
    BOOL ReadControlRenderer(LPCTSTR lpszTag, CVizoControlRenderer& renderer, LPCTSTR lpszResourceName);
    BOOL ReadToolBarImages(LPCTSTR lpszTag, CVizoToolBarImages& images, LPCTSTR lpszResourceName);

    // Parsers of one value kind over any text (scalars: the trimmed text).
    static BOOL ParseBool(const CString& strItem, BOOL& bValue);
    static BOOL ParseInt(const CString& strItem, int& nValue);
    static BOOL ParseUInt(const CString& strItem, UINT& nValue);
    static BOOL ParseDWord(const CString& strItem, DWORD& dwValue);
    static BOOL ParseDouble(const CString& strItem, double& dblValue);
    static BOOL ParseColor(const CString& strItem, COLORREF& clrValue);
    static BOOL ParseColor(const CString& strItem, CVizoColor& color);
    static BOOL ParsePoint(const CString& strItem, POINT& point);
    static BOOL ParseSize(const CString& strItem, SIZE& size);
    static BOOL ParseSize(const CString& strItem, CVizoSize& size);
    static BOOL ParseRect(const CString& strItem, RECT& rect);
    static BOOL ParseBrush(const CString& strItem, CVizoBrush& brush);
    // nResourceID -1: the id is read from the text ("RESOURCE_ID").
    static BOOL ParseImage(const CString& strItem, CVizoImage& image, int nResourceID = -1);
    static BOOL ParseStrokeStyle(const CString& strItem, CVizoStrokeStyle& strokeStyle);
    static BOOL ParseTextFormat(const CString& strItem, CVizoTextFormat& textFormat);
    static BOOL ParseToolTipParams(const CString& strItem, CVizoToolTipParams& params);
    // The grid's colours: the record's leading colours, its eight colour
    // sets and the line colours; the rest of the record keeps its defaults.
    static BOOL ParseGridColors(const CString& strItem, VIZO_GRID_COLOR_DATA& colors);
    static BOOL ParseGridColorData(const CString& strItem, VIZO_GRID_COLOR_DATA::ColorData& data);
    // The image rectangle ("RECT", else "SIZE" from 0, 0; an empty one is
    // refused), the margins, the transparent colour and the flags, over
    // fresh parameters that keep the given resource name and take the
    // recolouring pair.
    static BOOL ParseControlRendererParams(const CString& strItem, CVizoControlRendererParams& params);
    // Cleans the renderer up and creates it from the parameters read.
    static BOOL ParseControlRenderer(const CString& strItem, CVizoControlRenderer& renderer,
                                     LPCTSTR lpszResourceName);
    // Always TRUE: the list is reloaded from the resource (empty when it is
    // missing); no size, or an empty one, gives one image of the whole bitmap.
    static BOOL ParseToolBarImages(const CString& strItem, CVizoToolBarImages& images, LPCTSTR lpszResourceName);

    // Splits at every separator. A text without any separator gives no
    // items and FALSE; with bTrim the text and every piece are trimmed;
    // empty pieces are kept only with bKeepEmpty.
    static BOOL ParseString(const CString& str, const CString& strSeparator, CStringArray& items, BOOL bTrim,
                            BOOL bKeepEmpty);

    static CString DecodeEntities(const CString& str);
    static CString EncodeEntities(const CString& str);

    // The base/target recolouring of three-number colours (both -1: off).
    static COLORREF TranslateColor(COLORREF clr);

    // Writers: the element text, or an empty text when nothing is to be
    // written (a value equal to its default, an empty value not forced).
    static CString WriteTag(LPCTSTR lpszTag, const CString& strValue, BOOL bForce = FALSE);
    static CString WriteTag(LPCTSTR lpszTag, const CString& strValue, const CString& strDefault, BOOL bForce);
    static CString WriteString(LPCTSTR lpszTag, const CString& strValue, BOOL bForce);
    static CString WriteString(LPCTSTR lpszTag, const CString& strValue, const CString& strDefault = CString(),
                               BOOL bForce = FALSE);
    static CString WriteBool(LPCTSTR lpszTag, BOOL bValue, BOOL bDefault);
    static CString WriteInt(LPCTSTR lpszTag, int nValue, int nDefault);
    static CString WriteUInt(LPCTSTR lpszTag, UINT nValue, UINT nDefault);
    static CString WriteDWord(LPCTSTR lpszTag, DWORD dwValue, DWORD dwDefault);
    static CString WriteDouble(LPCTSTR lpszTag, double dblValue, double dblDefault);
    static CString WriteColor(LPCTSTR lpszTag, COLORREF clrValue, COLORREF clrDefault);
    static CString WriteColor(LPCTSTR lpszTag, const CVizoColor& color);
    static CString WriteColor(LPCTSTR lpszTag, const CVizoColor& color, const CVizoColor& colorDefault);
    static CString WritePoint(LPCTSTR lpszTag, const POINT& point, const POINT& pointDefault);
    static CString WriteSize(LPCTSTR lpszTag, const SIZE& size, const SIZE& sizeDefault);
    static CString WriteSize(LPCTSTR lpszTag, const CVizoSize& size, const CVizoSize& sizeDefault);
    static CString WriteRect(LPCTSTR lpszTag, const RECT& rect, const RECT& rectDefault);

    // Append a block holding the resource's element text to strOut.
    static void WriteBrush(CString& strOut, LPCTSTR lpszTag, const CVizoBrush& brush, BOOL bForce = FALSE);
    static void WriteStrokeStyle(CString& strOut, LPCTSTR lpszTag, const CVizoStrokeStyle& strokeStyle,
                                 BOOL bForce = FALSE);
    static void WriteTextFormat(CString& strOut, LPCTSTR lpszTag, const CVizoTextFormat& textFormat,
                                BOOL bForce = FALSE);
    // The same blocks returned as text.
    static CString WriteBrush(LPCTSTR lpszTag, const CVizoBrush& brush, BOOL bForce = FALSE);
    static CString WriteStrokeStyle(LPCTSTR lpszTag, const CVizoStrokeStyle& strokeStyle, BOOL bForce = FALSE);
    static CString WriteTextFormat(LPCTSTR lpszTag, const CVizoTextFormat& textFormat, BOOL bForce = FALSE);
    static CString FormatBrush(const CVizoBrush& brush, BOOL bForce = FALSE);
    static CString FormatImage(const CVizoImage& image, BOOL bWriteResourceID = TRUE, BOOL bForce = FALSE);
    static CString FormatStrokeStyle(const CVizoStrokeStyle& strokeStyle, BOOL bForce = FALSE);
    static CString FormatTextFormat(const CVizoTextFormat& textFormat, BOOL bForce = FALSE);

    static void WriteItem(CString& strOut, const CString& strItem);
    static void WriteTagBlock(CString& strOut, LPCTSTR lpszTag, const CString& strContent, BOOL bForce = FALSE);

    // UTF-8 <-> wide text in a new zero-filled buffer the caller frees with
    // delete[]; nLength -1 means zero-terminated. The result is the length
    // without the terminator; 0 and no buffer for an empty result.
    static int UTF8ToUnicode(LPCSTR lpszSrc, LPWSTR& lpszDst, int nLength = -1);
    static int UnicodeToUTF8(LPCWSTR lpszSrc, LPSTR& lpszDst, int nLength = -1);
    static int ConvertFromUTF8(LPCSTR lpszSrc, LPWSTR& lpszDst, int nLength = -1)
    {
        return UTF8ToUnicode(lpszSrc, lpszDst, nLength);
    }
    static int ConvertToUTF8(LPCWSTR lpszSrc, LPSTR& lpszDst, int nLength = -1)
    {
        return UnicodeToUTF8(lpszSrc, lpszDst, nLength);
    }

    static COLORREF m_clrBase;
    static COLORREF m_clrTarget;
    static BOOL m_bFormatTags;

protected:
    // Where an element stands in the buffer: [start, end) whole, its
    // untrimmed content at [contentStart, contentEnd).
    struct ElementSpan {
        size_t start, contentStart, contentEnd, end;
    };
    // Looks in [from, until) of the buffer (until: the buffer's end at most).
    BOOL FindElement(LPCTSTR lpszTag, ElementSpan& span, size_t from = 0, size_t until = SIZE_MAX) const;
    // Reads the element's value in place (a plain value through plain, one
    // with sub-elements through full over a copy), then cuts it out.
    template <typename Plain, typename Full>
    BOOL ReadElement(LPCTSTR lpszTag, Plain plain, Full full);

    CString m_strBuffer;
    size_t m_nListFrom = 0; // where ExtractListItem looks next
};
