// The DirectWrite layer: text formats and layouts laid out by Pango with the
// drawing layer's font set (face names mapped as GDI maps them). Sizes are
// device-independent pixels (1/96 inch). What "DWrite.dll" answers
// (DWriteCreateFactory, registered by PlatformRegisterD2DProcs).
#pragma once

#include "Unknown.h"

#include <cstdint>

using UINT32 = std::uint32_t;

// The two values are part of the public signature of DWriteCreateFactory. An object obtained from
// a factory does not record which kind was asked for.
enum DWRITE_FACTORY_TYPE { DWRITE_FACTORY_TYPE_SHARED = 0, DWRITE_FACTORY_TYPE_ISOLATED = 1 };
// Several names share a value (DEMI_BOLD and SEMI_BOLD are both 600), so a switch over this enum
// must not list both. Values between the named ones are valid too: CreateTextFormat takes 1 to
// 999, and weights below 100 are raised to 100 when the font is described to Pango.
enum DWRITE_FONT_WEIGHT {
    DWRITE_FONT_WEIGHT_THIN = 100,
    DWRITE_FONT_WEIGHT_EXTRA_LIGHT = 200,
    DWRITE_FONT_WEIGHT_ULTRA_LIGHT = 200,
    DWRITE_FONT_WEIGHT_LIGHT = 300,
    DWRITE_FONT_WEIGHT_SEMI_LIGHT = 350,
    DWRITE_FONT_WEIGHT_NORMAL = 400,
    DWRITE_FONT_WEIGHT_REGULAR = 400,
    DWRITE_FONT_WEIGHT_MEDIUM = 500,
    DWRITE_FONT_WEIGHT_DEMI_BOLD = 600,
    DWRITE_FONT_WEIGHT_SEMI_BOLD = 600,
    DWRITE_FONT_WEIGHT_BOLD = 700,
    DWRITE_FONT_WEIGHT_EXTRA_BOLD = 800,
    DWRITE_FONT_WEIGHT_ULTRA_BOLD = 800,
    DWRITE_FONT_WEIGHT_BLACK = 900,
    DWRITE_FONT_WEIGHT_HEAVY = 900,
    DWRITE_FONT_WEIGHT_EXTRA_BLACK = 950,
    DWRITE_FONT_WEIGHT_ULTRA_BLACK = 950,
};
enum DWRITE_FONT_STYLE { DWRITE_FONT_STYLE_NORMAL = 0, DWRITE_FONT_STYLE_OBLIQUE = 1, DWRITE_FONT_STYLE_ITALIC = 2 };
// The scale runs from 1 to 9 with 5 as normal, one higher than Pango's 0 to 8. UNDEFINED is
// accepted and drawn as normal.
enum DWRITE_FONT_STRETCH {
    DWRITE_FONT_STRETCH_UNDEFINED = 0,
    DWRITE_FONT_STRETCH_ULTRA_CONDENSED = 1,
    DWRITE_FONT_STRETCH_EXTRA_CONDENSED = 2,
    DWRITE_FONT_STRETCH_CONDENSED = 3,
    DWRITE_FONT_STRETCH_SEMI_CONDENSED = 4,
    DWRITE_FONT_STRETCH_NORMAL = 5,
    DWRITE_FONT_STRETCH_MEDIUM = 5,
    DWRITE_FONT_STRETCH_SEMI_EXPANDED = 6,
    DWRITE_FONT_STRETCH_EXPANDED = 7,
    DWRITE_FONT_STRETCH_EXTRA_EXPANDED = 8,
    DWRITE_FONT_STRETCH_ULTRA_EXPANDED = 9,
};
// LEADING and TRAILING follow the reading direction: with RIGHT_TO_LEFT, LEADING means the right
// edge. JUSTIFIED stretches lines only when the text wraps; otherwise it places them like LEADING.
enum DWRITE_TEXT_ALIGNMENT { DWRITE_TEXT_ALIGNMENT_LEADING = 0, DWRITE_TEXT_ALIGNMENT_TRAILING = 1, DWRITE_TEXT_ALIGNMENT_CENTER = 2, DWRITE_TEXT_ALIGNMENT_JUSTIFIED = 3 };
// Places the whole block of lines in the layout height: NEAR at the top, FAR at the bottom. A
// block taller than the box moves up by the full excess with FAR, or by half of it with CENTER.
enum DWRITE_PARAGRAPH_ALIGNMENT { DWRITE_PARAGRAPH_ALIGNMENT_NEAR = 0, DWRITE_PARAGRAPH_ALIGNMENT_FAR = 1, DWRITE_PARAGRAPH_ALIGNMENT_CENTER = 2 };
// WRAP needs a layout width above zero and small enough for Pango. Outside that range the text is
// laid out as if NO_WRAP were set.
enum DWRITE_WORD_WRAPPING { DWRITE_WORD_WRAPPING_WRAP = 0, DWRITE_WORD_WRAPPING_NO_WRAP = 1 };
enum DWRITE_READING_DIRECTION { DWRITE_READING_DIRECTION_LEFT_TO_RIGHT = 0, DWRITE_READING_DIRECTION_RIGHT_TO_LEFT = 1 };
enum DWRITE_FLOW_DIRECTION { DWRITE_FLOW_DIRECTION_TOP_TO_BOTTOM = 0 };
// Trimming starts with any value but NONE, and then only if a sign was set as well.
enum DWRITE_TRIMMING_GRANULARITY { DWRITE_TRIMMING_GRANULARITY_NONE = 0, DWRITE_TRIMMING_GRANULARITY_CHARACTER = 1, DWRITE_TRIMMING_GRANULARITY_WORD = 2 };
enum DWRITE_LINE_SPACING_METHOD { DWRITE_LINE_SPACING_METHOD_DEFAULT = 0, DWRITE_LINE_SPACING_METHOD_UNIFORM = 1 };

// The delimiter fields are stored and handed back by GetTrimming. They are also part of the key
// under which shared layouts are found, so two formats that differ only here do not share a
// layout.
struct DWRITE_TRIMMING {
    DWRITE_TRIMMING_GRANULARITY granularity;
    UINT32 delimiter;
    UINT32 delimiterCount;
};
// Positions count WCHAR units of the text, not bytes. A length that runs past the end is cut to
// the text, so a very large length means "to the end".
struct DWRITE_TEXT_RANGE {
    UINT32 startPosition;
    UINT32 length;
};
// Left and top already include the shift from alignment. A layout 200 wide with centred, unwrapped
// text 150 wide reports left 25.
struct DWRITE_TEXT_METRICS {
    FLOAT left;
    FLOAT top;
    FLOAT width; // without trailing white space
    FLOAT widthIncludingTrailingWhitespace;
    FLOAT height;
    FLOAT layoutWidth;
    FLOAT layoutHeight;
    UINT32 maxBidiReorderingDepth;
    UINT32 lineCount;
};
// Length includes the newline but trailingWhitespaceLength does not. For the first line of "ab
// \r\ncd" these are length 5, trailingWhitespaceLength 1 and newlineLength 2. The baseline is
// measured from the top of its own line, not from the top of the layout.
struct DWRITE_LINE_METRICS {
    UINT32 length;
    UINT32 trailingWhitespaceLength;
    UINT32 newlineLength;
    FLOAT height;
    FLOAT baseline;
    BOOL isTrimmed;
};
struct DWRITE_INLINE_OBJECT_METRICS {
    FLOAT width;
    FLOAT height;
    FLOAT baseline;
    BOOL supportsSideways;
};

// Objects compare against these in QueryInterface-style checks. A text layout answers to both the
// format and the layout identifier.
extern const IID IID_IDWriteFactory;
extern const IID IID_IDWriteTextFormat;
extern const IID IID_IDWriteTextLayout;
extern const IID IID_IDWriteInlineObject;
extern const IID IID_IDWriteFontCollection;

struct IDWriteFontCollection : public IUnknown {
    virtual UINT32 GetFontFamilyCount() = 0;
};

// The ellipsis sign a trimmed line ends with.
struct IDWriteInlineObject : public IUnknown {
    virtual HRESULT GetMetrics(DWRITE_INLINE_OBJECT_METRICS* metrics) = 0;
};

// The settings shared by formats and layouts. Setters reject values out of range with E_INVALIDARG
// and leave the old setting in place. On a layout a successful setter discards the computed lines,
// which are built again on the next query or drawing.
struct IDWriteTextFormat : public IUnknown {
    virtual HRESULT SetTextAlignment(DWRITE_TEXT_ALIGNMENT textAlignment) = 0;
    virtual HRESULT SetParagraphAlignment(DWRITE_PARAGRAPH_ALIGNMENT paragraphAlignment) = 0;
    virtual HRESULT SetWordWrapping(DWRITE_WORD_WRAPPING wordWrapping) = 0;
    virtual HRESULT SetReadingDirection(DWRITE_READING_DIRECTION readingDirection) = 0;
    virtual HRESULT SetFlowDirection(DWRITE_FLOW_DIRECTION flowDirection) = 0;
    virtual HRESULT SetIncrementalTabStop(FLOAT incrementalTabStop) = 0;
    // Trimming applies where a line does not fit the layout width (no wrap)
    // or the last line that fits its height; the sign (ellipsis) ends it.
    virtual HRESULT SetTrimming(const DWRITE_TRIMMING* trimmingOptions, IDWriteInlineObject* trimmingSign) = 0;
    // Uniform: every line `lineSpacing` high with its baseline `baseline`
    // below its top; 0 and 0 stack lines without leading (default: the
    // font's own line height).
    virtual HRESULT SetLineSpacing(DWRITE_LINE_SPACING_METHOD lineSpacingMethod, FLOAT lineSpacing, FLOAT baseline) = 0;
    virtual DWRITE_TEXT_ALIGNMENT GetTextAlignment() = 0;
    virtual DWRITE_PARAGRAPH_ALIGNMENT GetParagraphAlignment() = 0;
    virtual DWRITE_WORD_WRAPPING GetWordWrapping() = 0;
    virtual DWRITE_READING_DIRECTION GetReadingDirection() = 0;
    virtual DWRITE_FLOW_DIRECTION GetFlowDirection() = 0;
    virtual FLOAT GetIncrementalTabStop() = 0;
    // A sign returned here is a new object that the caller must release. It need not be the
    // pointer that was given to SetTrimming.
    virtual HRESULT GetTrimming(DWRITE_TRIMMING* trimmingOptions, IDWriteInlineObject** trimmingSign) = 0;
    virtual HRESULT GetLineSpacing(DWRITE_LINE_SPACING_METHOD* lineSpacingMethod, FLOAT* lineSpacing, FLOAT* baseline) = 0;
    virtual HRESULT GetFontCollection(IDWriteFontCollection** fontCollection) = 0;
    // The length leaves out the terminating null, so the buffer for GetFontFamilyName needs one
    // more character. The locale name pair works the same way.
    virtual UINT32 GetFontFamilyNameLength() = 0;
    virtual HRESULT GetFontFamilyName(WCHAR* fontFamilyName, UINT32 nameSize) = 0;
    virtual DWRITE_FONT_WEIGHT GetFontWeight() = 0;
    virtual DWRITE_FONT_STYLE GetFontStyle() = 0;
    virtual DWRITE_FONT_STRETCH GetFontStretch() = 0;
    virtual FLOAT GetFontSize() = 0;
    virtual UINT32 GetLocaleNameLength() = 0;
    virtual HRESULT GetLocaleName(WCHAR* localeName, UINT32 nameSize) = 0;
};

// A laid-out text: the format's settings copied at creation, plus ranges of
// underline and strikethrough.
struct IDWriteTextLayout : public IDWriteTextFormat {
    // Zero and infinity are accepted for both limits, negative numbers and NaN are not.
    virtual HRESULT SetMaxWidth(FLOAT maxWidth) = 0;
    virtual HRESULT SetMaxHeight(FLOAT maxHeight) = 0;
    virtual HRESULT SetFontWeight(DWRITE_FONT_WEIGHT fontWeight, DWRITE_TEXT_RANGE textRange) = 0;
    virtual HRESULT SetFontStyle(DWRITE_FONT_STYLE fontStyle, DWRITE_TEXT_RANGE textRange) = 0;
    virtual HRESULT SetFontSize(FLOAT fontSize, DWRITE_TEXT_RANGE textRange) = 0;
    virtual HRESULT SetUnderline(BOOL hasUnderline, DWRITE_TEXT_RANGE textRange) = 0;
    virtual HRESULT SetStrikethrough(BOOL hasStrikethrough, DWRITE_TEXT_RANGE textRange) = 0;
    virtual FLOAT GetMaxWidth() = 0;
    virtual FLOAT GetMaxHeight() = 0;
    // For a position outside every range that was set, the answer is FALSE and the range is the
    // whole text.
    virtual HRESULT GetUnderline(UINT32 currentPosition, BOOL* hasUnderline, DWRITE_TEXT_RANGE* textRange = nullptr) = 0;
    virtual HRESULT GetStrikethrough(UINT32 currentPosition, BOOL* hasStrikethrough, DWRITE_TEXT_RANGE* textRange = nullptr) = 0;
    // Can be called twice: first with no buffer to learn the line count from actualLineCount,
    // which is filled even when the call fails for lack of room, then with a buffer of that size.
    virtual HRESULT GetLineMetrics(DWRITE_LINE_METRICS* lineMetrics, UINT32 maxLineCount, UINT32* actualLineCount) = 0;
    virtual HRESULT GetMetrics(DWRITE_TEXT_METRICS* textMetrics) = 0;
    // Gives the width of the widest piece that cannot be broken at a word boundary, whatever the
    // current wrapping and maximum width are.
    virtual HRESULT DetermineMinWidth(FLOAT* minWidth) = 0;
};

struct IDWriteFactory : public IUnknown {
    virtual HRESULT GetSystemFontCollection(IDWriteFontCollection** fontCollection, BOOL checkForUpdates = FALSE) = 0;
    // fontCollection must be null (the system collection); the family is a
    // face name as GDI takes it ("Segoe UI", "Arial" ...); size in DIPs > 0.
    virtual HRESULT CreateTextFormat(const WCHAR* fontFamilyName, IDWriteFontCollection* fontCollection, DWRITE_FONT_WEIGHT fontWeight,
                                     DWRITE_FONT_STYLE fontStyle, DWRITE_FONT_STRETCH fontStretch, FLOAT fontSize, const WCHAR* localeName,
                                     IDWriteTextFormat** textFormat) = 0;
    // The text and the settings are copied, so the string and the format may change or go away
    // afterwards. A null string is allowed when the length is zero.
    virtual HRESULT CreateTextLayout(const WCHAR* string, UINT32 stringLength, IDWriteTextFormat* textFormat, FLOAT maxWidth, FLOAT maxHeight,
                                     IDWriteTextLayout** textLayout) = 0;
    // The sign takes its size from the format's font size, so the format must come from this
    // layer.
    virtual HRESULT CreateEllipsisTrimmingSign(IDWriteTextFormat* textFormat, IDWriteInlineObject** trimmingSign) = 0;
};

HRESULT WINAPI DWriteCreateFactory(DWRITE_FACTORY_TYPE factoryType, REFIID iid, IUnknown** factory);
using PFN_DWriteCreateFactory = HRESULT(WINAPI*)(DWRITE_FACTORY_TYPE, REFIID, IUnknown**);
