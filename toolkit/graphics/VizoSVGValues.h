// The value grammar of the SVG reader: numbers, lengths, colours, paints,
// declaration lists. None of these fails: bad text reads as a default.
#pragma once

#include "String.h"
#include "VizoColor.h"
#include "VizoPoint.h"
#include "VizoSVGBrush.h"
#include "VizoSVGStyle.h"

#include <vector>

class CVizoXmlElement;

using CSVGTokens = std::vector<CString>;

// A run of a text that outlives it: the splitters make these without copying
// (path data has thousands of numbers).
struct SVGTokenSpan {
    const wchar_t* text;
    int length;
};
using CSVGTokenSpans = std::vector<SVGTokenSpan>;

BOOL SVGIsWhiteSpace(wchar_t ch);
CString SVGTrim(const CString& text);
CString SVGRemoveWhiteSpace(const CString& text);
// Splits number lists; letters other than e/E become one-letter tokens.
CSVGTokens SVGSplitNumbers(const CString& text, LPCWSTR delimiters);
// The same tokens as runs of `text`, appended to `out`.
void SVGSplitNumbers(const wchar_t* text, int length, LPCWSTR delimiters, CSVGTokenSpans& out);
CSVGTokens SVGSplitTokens(const CString& text, LPCWSTR delimiters);
// A number with an optional unit (cm, mm, em, ex, in, pc, pt); `defaultValue` for empty text.
// Numbers beyond single precision read as the largest float, so that every
// value read from a file is finite.
double SVGParseNumber(const CString& text, double defaultValue = 0);
double SVGParseNumber(const wchar_t* text, int length, double defaultValue);
// A double held in float's range (NaN gives 0).
float SVGToFloat(double value);
BOOL SVGReadNumberToken(const CSVGTokens& tokens, int& index, double& value, BOOL acceptLongWords);
// Two numbers; when the second is missing the first is still consumed.
BOOL SVGReadPointToken(const CSVGTokens& tokens, int& index, CVizoPoint& point, BOOL acceptLongWords);
BOOL SVGReadNumberToken(const CSVGTokenSpans& tokens, int& index, double& value, BOOL acceptLongWords);
BOOL SVGReadPointToken(const CSVGTokenSpans& tokens, int& index, CVizoPoint& point, BOOL acceptLongWords);
// A length read from an attribute's text, by the rules of the reader below.
double SVGReadLengthText(const CString& text, double defaultValue, BOOL* absolute = nullptr, BOOL fractionRule = FALSE);
// An attribute's text; FALSE, with `text` untouched, when the element has none.
// Read straight from the parsed tree: readers ask for dozens of attributes
// per element, most of them absent.
BOOL SVGGetAttribute(CVizoXmlElement& element, LPCWSTR name, CString& text);
// Empty text when the attribute is absent.
CString SVGGetAttributeString(CVizoXmlElement& element, LPCWSTR name);
double SVGReadLengthAttribute(CVizoXmlElement& element, LPCWSTR name, double defaultValue, BOOL* absolute = nullptr,
                              BOOL fractionRule = FALSE);
CString SVGGetUrlId(const CString& text);
// An empty colour when the text names none.
CVizoColor SVGParseColor(const CString& text);
void SVGParsePaint(const CString& text, CVizoSVGBrush& brush);
// The value of one property in a declaration list; empty when absent.
CString SVGFindDeclaration(const CString& text, LPCWSTR name);
CVizoSVGStyle SVGParseDeclarations(const CString& text);
// Carriage returns dropped, each line feed with the blanks after it becomes one blank, ends trimmed.
CString SVGCollapseText(const CString& text);
// The system colour of an index, as the emulated system reports it.
COLORREF SVGGetSysColor(int index);
