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

BOOL SVGIsWhiteSpace(wchar_t ch);
CString SVGTrim(const CString& text);
CString SVGRemoveWhiteSpace(const CString& text);
// Splits number lists; letters other than e/E become one-letter tokens.
CSVGTokens SVGSplitNumbers(const CString& text, LPCWSTR delimiters);
CSVGTokens SVGSplitTokens(const CString& text, LPCWSTR delimiters);
// A number with an optional unit (cm, mm, em, ex, in, pc, pt); `defaultValue` for empty text.
// Numbers beyond single precision read as the largest float, so that every
// value read from a file is finite.
double SVGParseNumber(const CString& text, double defaultValue = 0);
// A double held in float's range (NaN gives 0).
float SVGToFloat(double value);
BOOL SVGReadNumberToken(const CSVGTokens& tokens, int& index, double& value, BOOL acceptLongWords);
// Two numbers; when the second is missing the first is still consumed.
BOOL SVGReadPointToken(const CSVGTokens& tokens, int& index, CVizoPoint& point, BOOL acceptLongWords);
// A length read from an attribute's text, by the rules of the reader below.
double SVGReadLengthText(const CString& text, double defaultValue, BOOL* absolute = nullptr, BOOL fractionRule = FALSE);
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
