/*
 * Turns the text of SVG attributes into numbers, points, colours, brushes and style records.
 * Splitters cut a string into tokens, the token readers walk them with a shared index, and
 * SVGParseNumber does the conversion for them and for single lengths. Colours go from
 * SVGParsePaint to SVGParseColor, which tries hex, functions, named colours and system colours in
 * turn. Bad input raises no error: it ends as a default value, a FALSE result or an empty colour.
 * Token spans point into the caller's text, which must outlive them.
 */
#include "VizoSVGValues.h"
#include "VizoDrawManager.h"
#include "VizoXmlElement.h"
#include "XmlDom.h"
#include "XmlText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <cfloat>
#include <climits>
#include <map>
#include <mutex>

namespace {

// The test of ch matters because wcschr also finds the terminating null, which would make a null
// character a delimiter.
BOOL IsDelimiter(wchar_t ch, LPCWSTR delimiters) { return delimiters && ch && std::wcschr(delimiters, ch) != nullptr; }

BOOL IsLetter(wchar_t ch) { return (ch >= L'a' && ch <= L'z') || (ch >= L'A' && ch <= L'Z'); }

// Any other character counts as 0, so a bad digit does not reject the colour it stands in.
int HexDigit(wchar_t ch) {
    if (ch >= L'0' && ch <= L'9') return ch - L'0';
    if (ch >= L'a' && ch <= L'f') return ch - L'a' + 10;
    if (ch >= L'A' && ch <= L'F') return ch - L'A' + 10;
    return 0;
}

// Leading integer as the C library reads it, held in an int's range.
long LeadingInteger(const CString& text) {
    errno = 0;
    // Reading stops at the first character that is no digit: "50%" gives 50, "12.7" gives 12, and
    // text without a number gives 0.
    const long v = std::wcstol(text.GetString(), nullptr, 10);
    return std::max<long>(std::min<long>(v, INT_MAX), INT_MIN);
}

// The index selects an entry of the table in SVGGetSysColor. Several names may share one index.
struct SysColorName {
    const wchar_t* name;
    int index;
};

// Names must be in upper case, because SVGParseColor converts its text to upper case before the
// exact look-up.
constexpr SysColorName kSysColorNames[] = {
    {L"SCROLLBAR", 0}, {L"BACKGROUND", 1}, {L"ACTIVECAPTION", 2}, {L"INACTIVECAPTION", 3}, {L"MENU", 4},
    {L"WINDOW", 5}, {L"MENUTEXT", 7}, {L"WINDOWTEXT", 8}, {L"CAPTIONTEXT", 9}, {L"ACTIVEBORDER", 10},
    {L"INACTIVEBORDER", 11}, {L"APPWORKSPACE", 12}, {L"HIGHLIGHT", 13}, {L"HIGHLIGHTTEXT", 14}, {L"BUTTONFACE", 15},
    {L"THREEDFACE", 15}, {L"BUTTONSHADOW", 16}, {L"THREEDSHADOW", 16}, {L"GRAYTEXT", 17}, {L"BUTTONTEXT", 18},
    {L"INACTIVECAPTIONTEXT", 19}, {L"BUTTONHIGHLIGHT", 20}, {L"THREEDHIGHLIGHT", 20}, {L"THREEDDARKSHADOW", 21},
    {L"THREEDLIGHTSHADOW", 22}, {L"INFOTEXT", 23}, {L"INFOBACKGROUND", 24},
};

const std::map<CString, int>& SysColorTable() {
    // Built on first use; the language makes the initialisation of a local static run once even
    // when several threads arrive together.
    static const std::map<CString, int> table = [] {
        std::map<CString, int> t;
        for (const SysColorName& entry : kSysColorNames) t[CString(entry.name)] = entry.index;
        return t;
    }();
    return table;
}

// Display names of the table colours without blanks, in table order.
const std::vector<std::pair<CString, COLORREF>>& NamedColorKeys() {
    static const std::vector<std::pair<CString, COLORREF>> keys = [] {
        std::vector<std::pair<CString, COLORREF>> k;
        // The colour table has to be built before its count is read. SVGParseColor takes the first
        // matching name, so the order of the keys matters.
        CVizoColor::BuildNamedColors();
        for (int i = 0; i < CVizoColor::GetNamedColorCount(); ++i) {
            const COLORREF c = CVizoColor::GetNamedColor(i);
            CString name = CVizoColor(c, 1.0).ToString();
            name.Remove(L' ');
            k.emplace_back(name, c);
        }
        return k;
    }();
    return keys;
}

CSVGTokens SplitFunctionArguments(const CString& text, int nameLength) {
    // With a name length of 3, "rgb(1, 2, 3)" leaves "(1, 2, 3)". The brackets are delimiters too,
    // so the tokens are 1, 2 and 3.
    return SVGSplitNumbers(text.Mid(nameLength), L",()");
}

}  // namespace

BOOL SVGIsWhiteSpace(wchar_t ch) { return ch == L' ' || ch == L'\t' || ch == L'\n' || ch == L'\r'; }

CString SVGTrim(const CString& text) {
    CString s(text);
    s.Trim(L" \t\n\r");
    return s;
}

CString SVGRemoveWhiteSpace(const CString& text) {
    CString out;
    for (int i = 0; i < text.GetLength(); ++i)
        if (!SVGIsWhiteSpace(text[i])) out += text[i];
    return out;
}

void SVGSplitNumbers(const wchar_t* p, int n, LPCWSTR delimiters, CSVGTokenSpans& tokens) {
    int start = 0, length = 0;
    bool hasDot = false;
    // Digits, most of the text, skip the delimiter look-up unless one is a digit.
    bool digitDelimiter = false;
    for (const wchar_t* d = delimiters; d && *d; ++d) digitDelimiter = digitDelimiter || (*d >= L'0' && *d <= L'9');
    // A guess of one token per four characters, which saves most regrowth on long lists; a wrong
    // guess costs only memory or time.
    tokens.reserve(tokens.size() + static_cast<size_t>(n) / 4);
    auto flush = [&] {
        // Separators in a row reach this with length 0 and so produce no empty tokens.
        if (length > 0) tokens.push_back({p + start, length});
        length = 0;
        hasDot = false;
    };
    auto add = [&](int i) {
        if (length == 0) start = i;
        ++length;
    };
    for (int i = 0; i < n; ++i) {
        const wchar_t ch = p[i];
        if (ch >= L'0' && ch <= L'9' && !digitDelimiter) {
            add(i);
        } else if (SVGIsWhiteSpace(ch) || IsDelimiter(ch, delimiters)) {
            flush();
        } else if (ch == L'e' || ch == L'E') {
            // SVG has no path command "e", so the letter can stay in the token as the start of an
            // exponent.
            add(i);
        } else if (IsLetter(ch)) {
            flush();
            // Any other letter is a token of its own, so a path command needs no blank on either
            // side.
            tokens.push_back({p + i, 1});
        } else if (ch == L'-') {
            // A length above 0 means that a character precedes this one, so p[i - 1] is in range.
            if (length > 0 && (p[i - 1] == L'e' || p[i - 1] == L'E')) {
                add(i);  // an exponent's sign
            } else {
                flush();
                add(i);
            }
        } else if (ch == L'.') {
            // A number has one decimal point, so a second one starts the next number: "0.5.5"
            // gives 0.5 and .5.
            if (hasDot) flush();
            add(i);
            hasDot = true;
        } else {
            // Characters such as '%' stay with their number. SVGParseColor relies on this to tell
            // "50%" from "50".
            add(i);
        }
    }
    flush();
}

// Returns copies of the tokens, which remain valid after text is gone.
CSVGTokens SVGSplitNumbers(const CString& text, LPCWSTR delimiters) {
    CSVGTokenSpans spans;
    SVGSplitNumbers(text.GetString(), text.GetLength(), delimiters, spans);
    CSVGTokens tokens;
    tokens.reserve(spans.size());
    for (const SVGTokenSpan& t : spans) tokens.emplace_back(t.text, t.length);
    return tokens;
}

// Unlike SVGSplitNumbers this cuts only at blanks and delimiters, so "1-2,a" with a comma as
// delimiter gives "1-2" and "a".
CSVGTokens SVGSplitTokens(const CString& text, LPCWSTR delimiters) {
    CSVGTokens tokens;
    CString current;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t ch = text[i];
        if (SVGIsWhiteSpace(ch) || IsDelimiter(ch, delimiters)) {
            if (!current.IsEmpty()) tokens.push_back(current);
            current.Empty();
        } else {
            current += ch;
        }
    }
    if (!current.IsEmpty()) tokens.push_back(current);
    return tokens;
}

double SVGParseNumber(const CString& text, double defaultValue) { return SVGParseNumber(text.GetString(), text.GetLength(), defaultValue); }

// Reads the number in float, then scales it by a unit taken from the last two characters. For
// "1.25cm" the whole part is 1 and the fraction 25 over 100; 'c' ends the loop, and 1.25 times the
// cm factor gives about 47.24 pixels. Text without digits gives 0, and only blank text gives the
// default.
double SVGParseNumber(const wchar_t* text, int length, double defaultValue) {
    // Trimmed in place: no copy per number.
    while (length > 0 && SVGIsWhiteSpace(text[0])) ++text, --length;
    while (length > 0 && SVGIsWhiteSpace(text[length - 1])) --length;
    if (length == 0) return defaultValue;
    float integral = 0;
    unsigned fractionDigits = 0;  // the first nine digits; later ones are below float precision
    int fractionCount = 0;
    int exponent = 0;
    bool negative = false, negativeExponent = false, inFraction = false, inExponent = false;
    for (int i = 0; i < length; ++i) {
        const wchar_t ch = text[i];
        if (ch == L'+') continue;
        if (ch == L'.' || ch == L',') {
            // A comma serves as decimal point as well. A second point, or one inside the exponent,
            // ends the number.
            if (inFraction || inExponent) break;
            inFraction = true;
        } else if (ch >= L'0' && ch <= L'9') {
            const int d = ch - L'0';
            if (inExponent) {
                if (exponent < 10000) exponent = exponent * 10 + d;  // far past float's range already
            } else if (inFraction) {
                if (fractionCount < 9) {
                    fractionDigits = fractionDigits * 10 + static_cast<unsigned>(d);
                    ++fractionCount;
                }
            } else {
                integral = integral * 10.0f + static_cast<float>(d);
            }
        } else if (ch == L'e' || ch == L'E') {
            if (inExponent) break;
            // The 'e' of a unit also lands here. In "2em" the 'm' then ends the loop with the
            // exponent still 0, so the value remains 2 and the unit step makes it 32.
            inExponent = true;
        } else if (ch == L'-') {
            // An exponent must have started, so text[i - 1] exists. In "5e-3" this sign belongs to
            // the exponent, while in "-5" it comes before any digit and negates the value.
            if (inExponent && exponent == 0 && (text[i - 1] == L'e' || text[i - 1] == L'E')) negativeExponent = true;
            else if (integral == 0) negative = true;
        } else {
            break;
        }
    }
    // Powers of ten up to 1e9 are exact in float.
    static constexpr float kTens[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f};
    // fractionCount never exceeds 9, the last index of the table. Without a fraction this adds 0
    // divided by 1.
    float value = integral + static_cast<float>(fractionDigits) / kTens[fractionCount];
    // Zero is left out because zero times an infinite power of ten is not a number.
    if (exponent != 0 && value != 0) {
        const float scale = std::pow(10.0f, static_cast<float>(exponent));
        value = negativeExponent ? value / scale : value * scale;
    }
    if (negative) value = -value;
    if (std::isnan(value)) value = 0;  // an infinite mantissa under an infinite exponent
    // "1e99" overflows to infinity in float and is brought back to FLT_MAX, so callers get a
    // finite value.
    double result = std::clamp(static_cast<double>(value), -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX));
    // A unit needs at least one character before it. Other endings, such as "px", match nothing
    // below and leave the value in pixels.
    if (length > 2) {
        wchar_t unit[2] = {0, 0};
        if (text[length - 2] < 0x80 && text[length - 1] < 0x80) {
            auto lower = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; };
            unit[0] = lower(text[length - 2]);
            unit[1] = lower(text[length - 1]);
        } else {
            CString folded(text + length - 2, 2);
            folded.MakeLower();
            unit[0] = folded[0];
            unit[1] = folded[1];
        }
        auto is = [&](const wchar_t (&u)[3]) { return unit[0] == u[0] && unit[1] == u[1]; };
        // The factors assume 96 pixels per inch: cm is 96 / 2.54 and pt is 96 / 72. No font is
        // known here, so em and ex use fixed sizes; CVizoSVGText strips "em" beforehand to avoid
        // that.
        if (is(L"cm")) result *= 37.79527559055118;
        else if (is(L"mm")) result *= 3.7795275590551185;
        else if (is(L"em")) result *= 16;
        else if (is(L"ex")) result *= 7;
        else if (is(L"in")) result *= 96;
        else if (is(L"pc")) result *= 16;
        else if (is(L"pt")) result *= 1.3333333333333333;
    }
    return result;
}

float SVGToFloat(double value) {
    // std::clamp would let NaN through, and converting a double outside float's range is
    // undefined, so both are dealt with before the cast.
    if (std::isnan(value)) return 0.0f;
    return static_cast<float>(std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// On FALSE both index and value are unchanged, so the caller can look at the same token again, for
// example as a path command. With acceptLongWords a longer token that starts with a letter is
// parsed as a number; SVGSplitNumbers makes such tokens only from 'e' or 'E', as in "e5".
BOOL SVGReadNumberToken(const CSVGTokens& tokens, int& index, double& value, BOOL acceptLongWords) {
    if (index < 0 || index >= static_cast<int>(tokens.size())) return FALSE;
    const CString& token = tokens[static_cast<size_t>(index)];
    if (token.IsEmpty()) return FALSE;
    if (token.GetLength() == 1 && IsLetter(token[0])) return FALSE;
    if (!acceptLongWords && IsLetter(token[0])) return FALSE;
    value = SVGParseNumber(token, 0);
    ++index;
    return TRUE;
}

// The same rules as the overload above, applied to spans so that no string is made for each
// number.
BOOL SVGReadNumberToken(const CSVGTokenSpans& tokens, int& index, double& value, BOOL acceptLongWords) {
    if (index < 0 || index >= static_cast<int>(tokens.size())) return FALSE;
    const SVGTokenSpan& token = tokens[static_cast<size_t>(index)];
    if (token.length <= 0) return FALSE;
    if (token.length == 1 && IsLetter(token.text[0])) return FALSE;
    if (!acceptLongWords && IsLetter(token.text[0])) return FALSE;
    value = SVGParseNumber(token.text, token.length, 0);
    ++index;
    return TRUE;
}

BOOL SVGReadPointToken(const CSVGTokenSpans& tokens, int& index, CVizoPoint& point, BOOL acceptLongWords) {
    double x = 0, y = 0;
    if (!SVGReadNumberToken(tokens, index, x, acceptLongWords)) return FALSE;
    // When y is missing, index has already moved past x although point is unchanged. A caller that
    // goes on after FALSE must allow for that.
    if (!SVGReadNumberToken(tokens, index, y, acceptLongWords)) return FALSE;
    point = CVizoPoint(x, y);
    return TRUE;
}

BOOL SVGReadPointToken(const CSVGTokens& tokens, int& index, CVizoPoint& point, BOOL acceptLongWords) {
    double x = 0, y = 0;
    if (!SVGReadNumberToken(tokens, index, x, acceptLongWords)) return FALSE;
    if (!SVGReadNumberToken(tokens, index, y, acceptLongWords)) return FALSE;
    point = CVizoPoint(x, y);
    return TRUE;
}

BOOL SVGGetAttribute(CVizoXmlElement& element, LPCWSTR name, CString& text) {
    // CVizoXmlElement only ever holds an element interface.
    const auto* e = static_cast<const IXMLDOMElement*>(element.GetInterface().get());
    // On failure text keeps its old content, so callers must go by the result.
    if (!e || !name) return FALSE;
    // Kept between calls to reuse its memory, with one buffer per thread so that parallel parsing
    // does not share it.
    thread_local std::string scratch;
    std::string_view value;
    if (!e->FindAttributeUtf8(name, value, scratch)) return FALSE;
    // UTF-8 never has fewer bytes than the wide text has units, so the byte count is a sufficient
    // size. The real length is set after the conversion.
    wchar_t* buffer = text.GetBufferSetLength(static_cast<int>(value.size()));
    text.ReleaseBuffer(static_cast<int>(XmlUtf8ToWide(value, buffer)));
    return TRUE;
}

// A missing attribute and an empty one both give an empty string. Where the difference matters,
// SVGGetAttribute has to be used.
CString SVGGetAttributeString(CVizoXmlElement& element, LPCWSTR name) {
    CString text;
    SVGGetAttribute(element, name, text);
    return text;
}

double SVGReadLengthAttribute(CVizoXmlElement& element, LPCWSTR name, double defaultValue, BOOL* absolute, BOOL fractionRule) {
    return SVGReadLengthText(SVGGetAttributeString(element, name), defaultValue, absolute, fractionRule);
}

// The flag behind absolute is written only for non-empty text, so the caller must set it
// beforehand. "25%" returns 25 with the flag FALSE; "25" returns 25 with TRUE.
double SVGReadLengthText(const CString& text, double defaultValue, BOOL* absolute, BOOL fractionRule) {
    double value = SVGParseNumber(text, defaultValue);
    if (absolute && !text.IsEmpty()) {
        const BOOL hasPercent = text.Find(L'%') >= 0;
        *absolute = !hasPercent;
        // With fractionRule, 1 becomes 100 percent while 1.5 remains an absolute length.
        if (fractionRule && !hasPercent && value > 0 && value <= 1) {
            value *= 100;  // 0.5 and 50% both mean fifty percent
            *absolute = FALSE;
        }
    }
    return value;
}

CString SVGGetUrlId(const CString& text) {
    int start = text.Find(L"url(#");
    wchar_t closing = L')';
    // The skip counts are the lengths of the two openings, 5 for url(# and 6 for url('#. Both
    // "url(#a)" and "url('#a')" give "a".
    int skip = 5;
    if (start < 0) {
        start = text.Find(L"url('#");
        closing = L'\'';
        skip = 6;
    }
    if (start < 0) return CString();
    const int from = start + skip;
    const int end = text.Find(closing, from);
    // Without a closing character the rest of the text is the id.
    return end < 0 ? text.Mid(from) : text.Mid(from, end - from);
}

COLORREF SVGGetSysColor(int index) {
    // The emulated system's default scheme (no visual styles, no high contrast).
    static constexpr COLORREF kColors[] = {
        RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
        RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
        RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255),
        RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
        RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
    };
    // An index outside the table gives 0, which is black.
    return (index >= 0 && index < static_cast<int>(std::size(kColors))) ? kColors[index] : 0;
}

// An empty colour means "no colour" and is the result for "none" and for unknown names. Hex text
// of a wrong length gives opaque black instead, so the two failures look different to callers.
CVizoColor SVGParseColor(const CString& textIn) {
    CString text = SVGTrim(textIn);
    text.MakeLower();
    if (text.IsEmpty() || text == L"none") return CVizoColor();

    if (text[0] == L'#') {
        CString hex = text.Mid(1);
        // Four and eight digits carry alpha last (#rgba, #rrggbbaa), as CSS reads them.
        if (hex.GetLength() == 3 || hex.GetLength() == 4) {
            CString wide;
            // Each short digit is doubled, so "f80" becomes "ff8800" and the code below handles
            // only pairs.
            for (int i = 0; i < hex.GetLength(); ++i) wide += CString(hex[i], 2);
            hex = wide;
        }
        if (hex.GetLength() != 6 && hex.GetLength() != 8) return CVizoColor(0, 0, 0, 1);
        // The pair "80" is 8 * 16 + 0 = 128, or about 0.502 of full strength.
        auto byte = [&](int i) { return (HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0; };
        return CVizoColor(byte(0), byte(2), byte(4), hex.GetLength() == 8 ? byte(6) : 1.0);
    }

    // The longer names are tested first, since "rgb" and "hsl" are also the beginnings of "rgba"
    // and "hsla".
    const bool rgba = text.Left(4) == L"rgba", hsla = text.Left(4) == L"hsla";
    if (rgba || text.Left(3) == L"rgb") {
        const CSVGTokens args = SplitFunctionArguments(text, rgba ? 4 : 3);
        if (args.size() == (rgba ? 4u : 3u)) {
            double channel[3];
            for (int i = 0; i < 3; ++i) {
                // "50%" is read as 50 and scaled to 127 after truncation. The '%' is looked up in
                // the token itself because the integer no longer shows it.
                const long v = LeadingInteger(args[static_cast<size_t>(i)]);
                int byte;
                if (args[static_cast<size_t>(i)].Find(L'%') >= 0)
                    byte = static_cast<int>(std::clamp(std::trunc(static_cast<float>(v) * 2.55f), 0.0f, 255.0f));  // 100% is 255 in float
                else
                    byte = static_cast<int>(v & 0xFF);
                channel[i] = byte / 255.0;
            }
            return CVizoColor(channel[0], channel[1], channel[2], rgba ? SVGParseNumber(args[3], 1.0) : 1.0);
        }
    } else if (hsla || text.Left(3) == L"hsl") {
        const CSVGTokens args = SplitFunctionArguments(text, hsla ? 4 : 3);
        if (args.size() == (hsla ? 4u : 3u)) {
            double hue = SVGParseNumber(args[0]);
            if (hue < 1) hue *= 100;
            double saturation = SVGParseNumber(args[1]);
            // Percentages arrive without their sign, so "50%" is 50 and becomes 0.5, while a plain
            // 0.5 stays. Lightness follows the same rule.
            if (saturation > 1) saturation /= 100;
            double lightness = SVGParseNumber(args[2]);
            if (lightness > 1) lightness /= 100;
            const double alpha = hsla ? SVGParseNumber(args[3], 1.0) : 1.0;
            // The conversion takes hue, lightness, saturation, while the text lists saturation
            // before lightness, so the two are swapped here.
            return CVizoColor(CVizoDrawManager::HLStoRGBDeg(hue, lightness, saturation), alpha);
        }
    }

    // Both spellings then find the same entry, as "darkgrey" turns into "darkgray". Functions with
    // a wrong number of arguments also get this far and match no name.
    text.Replace(L"grey", L"gray");
    for (const auto& [name, color] : NamedColorKeys())
        if (name.CompareNoCase(text) == 0) return CVizoColor(color, 1.0);

    CString upper = text;
    upper.MakeUpper();
    const auto& sys = SysColorTable();
    auto it = sys.find(upper);
    if (it != sys.end()) return CVizoColor(SVGGetSysColor(it->second), 1.0);
    return CVizoColor();
}

void SVGParsePaint(const CString& textIn, CVizoSVGBrush& brush) {
    // The brush must be reset first, or an earlier paint would show through the branches that set
    // nothing, such as "inherit".
    brush.Destroy(TRUE);
    const CString text = SVGTrim(textIn);
    if (text.IsEmpty()) return;
    // Flags and colours are only ever set here, never cleared.
    if (text == L"none") {
        brush.m_bNone = TRUE;
    } else if (text == L"currentColor") {
        brush.m_bCurrentColor = TRUE;
    } else if (text == L"transparent") {
        // Stored as a colour with 0.0 where other colours pass 1.0, so m_bNone is not set and the
        // brush does hold a colour.
        brush.SetColor(CVizoColor(0, 0, 0, 1), 0.0);
    } else if (text != L"inherit") {
        // A reference comes first; the text is tried as a colour only when it holds no id.
        brush.m_strRefId = SVGGetUrlId(text);
        if (brush.m_strRefId.IsEmpty()) {
            const CVizoColor color = SVGParseColor(text);
            // Unknown text leaves the brush as the reset above made it.
            if (!color.IsNull()) brush.SetColor(color, 1.0);
        }
    }
}

CString SVGFindDeclaration(const CString& text, LPCWSTR name) {
    const int nameLength = static_cast<int>(std::wcslen(name));
    int from = 0;
    while (true) {
        const int at = text.Find(name, from);
        if (at < 0) return CString();
        // The next search starts one character on, so every rejected hit still makes progress and
        // the loop ends.
        from = at + 1;
        // Only a whole property name counts ("opacity" inside "fill-opacity" does not).
        if (at > 0 && !SVGIsWhiteSpace(text[at - 1]) && text[at - 1] != L';') continue;
        int i = at + nameLength;
        while (i < text.GetLength() && SVGIsWhiteSpace(text[i])) ++i;
        // The colon test rejects longer names with the same beginning: a search for "fill" passes
        // over "fill-rule:evenodd".
        if (i >= text.GetLength() || text[i] != L':') continue;
        const int valueStart = i + 1;
        const int end = text.Find(L';', valueStart);
        // The last declaration may lack its ';', and its value then runs to the end of the text.
        return SVGTrim(end < 0 ? text.Mid(valueStart) : text.Mid(valueStart, end - valueStart));
    }
}

CVizoSVGStyle SVGParseDeclarations(const CString& text) {
    // One pass that finds, for every property, what SVGFindDeclaration finds:
    // its first whole name (at the start, or after a blank or ';') followed
    // by blanks and ':'.
    struct Name {
        const wchar_t* text;
        int length;
    };
    // Names and lengths are worked out once and shared by all later calls. They must not be null,
    // as wcslen reads them.
    static const auto names = [] {
        std::array<Name, CVizoSVGStyle::PropertyCount> n{};
        for (int p = 0; p < CVizoSVGStyle::PropertyCount; ++p) {
            const LPCWSTR name = CVizoSVGStyle::GetPropertyName(p);
            n[static_cast<size_t>(p)] = {name, static_cast<int>(std::wcslen(name))};
        }
        return n;
    }();
    CVizoSVGStyle style;
    bool found[CVizoSVGStyle::PropertyCount] = {};
    const wchar_t* const t = text.GetString();
    const int n = text.GetLength();
    for (int at = 0; at < n; ++at) {
        // A name can start only at these places, which also keeps "opacity" from matching inside
        // "fill-opacity".
        if (at > 0 && !SVGIsWhiteSpace(t[at - 1]) && t[at - 1] != L';') continue;
        for (int p = 0; p < CVizoSVGStyle::PropertyCount; ++p) {
            const Name& name = names[static_cast<size_t>(p)];
            // The first character and the remaining length are checked before the full comparison,
            // so wmemcmp never reads past the end of the text.
            if (found[p] || name.text[0] != t[at] || at + name.length > n || std::wmemcmp(t + at, name.text, static_cast<size_t>(name.length)) != 0)
                continue;
            int i = at + name.length;
            while (i < n && SVGIsWhiteSpace(t[i])) ++i;
            // "fill" also matches the start of "fill-opacity", but '-' is no colon, so the inner
            // loop goes on to the longer name.
            if (i >= n || t[i] != L':') continue;
            const int valueStart = i + 1;
            const int end = text.Find(L';', valueStart);
            // Set even when the value is empty, so a later declaration of the same property is not
            // used, just as in SVGFindDeclaration.
            found[p] = true;
            style.Set(static_cast<CVizoSVGStyle::Property>(p), SVGTrim(end < 0 ? text.Mid(valueStart) : text.Mid(valueStart, end - valueStart)));
        }
    }
    return style;
}

CString SVGCollapseText(const CString& text) {
    CString out;
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        const wchar_t ch = text[i];
        // Dropped without a trace, so a CR LF pair acts like a single line feed.
        if (ch == L'\r') continue;
        // A line break and the blanks after it become one space: a break followed by an indent of
        // four still gives "a b". Runs of blanks within a line are kept.
        if (ch == L'\n') {
            while (i + 1 < n && SVGIsWhiteSpace(text[i + 1])) ++i;
            out += L' ';
            continue;
        }
        out += ch;
    }
    return SVGTrim(out);
}

// The order must be that of CVizoSVGStyle::Property, which indexes this table. A new property
// without a name here would leave a null pointer that SVGParseDeclarations passes to wcslen.
static const wchar_t* const kPropertyNames[CVizoSVGStyle::PropertyCount] = {
    L"fill", L"fill-rule", L"opacity", L"fill-opacity", L"stroke", L"stroke-width", L"stroke-dasharray",
    L"stroke-dashoffset", L"stroke-opacity", L"stroke-linecap", L"stroke-linejoin", L"clip-path", L"mask",
    L"font-family", L"font-size", L"font-weight", L"font-style", L"text-decoration", L"text-anchor", L"visibility",
    L"display", L"marker-start", L"marker-end", L"color",
};

LPCWSTR CVizoSVGStyle::GetPropertyName(int property) {
    // An unknown number gives an empty string, never null.
    return (property >= 0 && property < PropertyCount) ? kPropertyNames[property] : L"";
}

BOOL CVizoSVGStyle::IsEmpty() const {
    for (const CString& v : m_values)
        if (!v.IsEmpty()) return FALSE;
    return TRUE;
}

void CVizoSVGStyle::Merge(const CVizoSVGStyle& other) {
    // An empty entry means "not mentioned", so merging can replace a value but never clear one.
    // The record merged last wins.
    for (int p = 0; p < PropertyCount; ++p)
        if (!other.m_values[p].IsEmpty()) m_values[p] = other.m_values[p];
}
